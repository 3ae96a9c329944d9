// A VELMAR.REZ spoilt at random places (a fixed sequence, so a failure repeats): the index is read or
// refused with a status, and every key gives its object or nil, never a read or a write out of bounds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "app/bet_systems_app.h"
#include "app/help_commands.h"
#include "conditions/band_dialogs.h"
#include "conditions/filter_columns_lotto_enalotto_window.h"
#include "conditions/filter_columns_tris_dialog.h"
#include "conditions/filter_columns_totogol_window.h"
#include "conditions/filter_lists_1x2_window.h"
#include "conditions/link_commands.h"
#include "reduce/matrix_editor_dialog.h"
#include "systems/weekly_data_dialog.h"
#include "tv/framework_types.h"
#include "tv/memory_stream.h"
#include "tv/resource_file.h"
#include "tv/string_list.h"
#include "ui/combo_list.h"
#include "ui/hint_status_line.h"
#include "ui/shared_control_types.h"
#include "ui/tool_bar.h"

namespace {

// Loads the build's resource file undamaged to collect its keys, then damages fresh copies in
// memory and asks each for those same keys. The types are registered first because a stored object
// can be rebuilt only when the stream code knows its type. Since the undamaged pass checks that
// every key loads, a nil in the later rounds comes from the damage and not from a registration
// left out.
void RegisterEveryType()
{
    RegisterViews();
    RegisterDialogs();
    RegisterMenus();
    RegisterApp();
    RegisterValidate();
    RegisterStringList();
    RegisterSharedControlTypes();
    RegisterLinkDialogTypes();
    RegisterFilterColumnsTrisDialogType();
    RegisterFilterColumnsTotogolDialogType();
    RegisterFilterList1X2DialogTypes();
    RegisterBandDialogTypes();
    RegisterFilterColumnsWindowTypes();
    RegisterWeeklyDataDialogTypes();
    RegisterMatrixEditorTypes();
    RegisterShellTypes();
    RegisterHelpFileTypes();
    RegisterToolBarTypes();
    RegisterComboTypes();
}

// A file that cannot be opened gives an empty vector, not an error; the caller's size check stops
// the test then.
std::vector<uint8_t> BuiltResourceFile()
{
    std::ifstream in(VELMAR_BUILD_DIR "/VELMAR.REZ", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DamagedResourceFile, EveryKeyGivesItsObjectOrNil)
{
    RegisterEveryType();
    const std::vector<uint8_t> whole = BuiltResourceFile();
    ASSERT_GT(whole.size(), 1000u);
    std::vector<std::string> keys;
    {
        TResourceFile rez(std::make_unique<TMemoryStream>(whole));
        ASSERT_EQ(rez.Status(), stOk);
        for (int i = 0; i < rez.Count(); ++i) keys.push_back(rez.KeyAt(i));
        for (const std::string& key : keys) EXPECT_NE(rez.Get(key), nullptr) << key;
    }
    // The standard fixes what mt19937 yields for a given seed, so each run draws the same numbers.
    std::mt19937 random(4810);
    int refusedFiles = 0, nils = 0;
    for (int round = 0; round < 100; ++round) {
        std::vector<uint8_t> bytes = whole;
        const int spoils = 1 + int(random() % 6);
        for (int k = 0; k < spoils; ++k) {
            const size_t at = random() % bytes.size();
            // Either a random byte replaces the old one, perhaps with the same value, or one bit
            // is flipped, which always changes it: 0x41 with bit 3 flipped becomes 0x49.
            bytes[at] = (random() & 1) ? uint8_t(random()) : uint8_t(bytes[at] ^ (1u << (random() % 8)));
        }
        TResourceFile rez(std::make_unique<TMemoryStream>(bytes));
        if (rez.Status() != stOk) {
            ++refusedFiles;
            EXPECT_EQ(rez.Get(keys.front()), nullptr);
            continue;
        }
        // The keys come from the undamaged index, so a name spoilt in this copy is still looked
        // up.
        for (const std::string& key : keys)
            if (!rez.Get(key)) ++nils;
    }
    // the spoils reach the objects, and some reach the index
    EXPECT_GT(nils + refusedFiles, 0);
}

}  // namespace
