// The program's shared column work area.
#include "app/helpers/column_work.h"

ColumnWorkArea& ColumnWork()
{
    static ColumnWorkArea area;
    return area;
}
