// Placeholder until the filter of a column file is built: the choice counts as cancelled.
#include "expand/column_file_filter.h"

bool FilterColumnFile(int, const std::string&, ExpansionRunState&, ColumnFileWriter*)
{
    return false;
}
