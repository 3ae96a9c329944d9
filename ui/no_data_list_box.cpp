// The list box without data.
#include "ui/no_data_list_box.h"

void TNoDataListBox::GetData(void*) {}

void TNoDataListBox::SetData(const void*) {}
