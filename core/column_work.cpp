// The program's shared column work area.
#include "core/column_work.h"

ColumnWorkArea& ColumnWork()
{
    static ColumnWorkArea area;
    return area;
}
