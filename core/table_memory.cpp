// The memory that agrees to every block and leaves the answer to the allocator.
#include "core/table_memory.h"

bool TableMemory::Grant(size_t)
{
    return true;
}

TableMemory& DefaultTableMemory()
{
    static TableMemory memory;
    return memory;
}
