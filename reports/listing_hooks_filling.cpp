// Filling the listing's hook.
#include "reports/listing_hooks_filling.h"

#include "reports/column_listing.h"
#include "reports/report_commands.h"

// Connects the report commands to PrintColumnListing, passing a listing request on with option 1
// turned into true and other values into false.
void FillListingHooks()
{
    ReportCommands().PrintColumnListing = [](const std::string& dir, const std::string& name, uint16_t option,
                                             bool compact, bool given) {
        PrintColumnListing(dir, name, option == 1, compact, given);
    };
}
