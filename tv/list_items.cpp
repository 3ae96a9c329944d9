// The texts behind a list box.
#include "tv/list_items.h"

int TListItems::Search(std::string_view key) const
{
    int lo = 0, hi = Count();
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (std::string_view(At(mid)) < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}
