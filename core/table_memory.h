// Where the program-wide tables take their memory: every block is asked for here, and a block that
// cannot be had is reported to the caller instead of being used.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

class TableMemory {
public:
    virtual ~TableMemory() = default;
    // Whether a block of this many bytes may be taken; tests give a memory that runs out.
    virtual bool Grant(size_t bytes);
};

TableMemory& DefaultTableMemory();

// A zero-filled T, or nullptr when the memory refuses it or the allocation fails.
template <class T>
std::unique_ptr<T> AllocateTable(TableMemory& memory)
{
    if (!memory.Grant(sizeof(T)))
        return nullptr;
    try {
        return std::unique_ptr<T>(new T());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
