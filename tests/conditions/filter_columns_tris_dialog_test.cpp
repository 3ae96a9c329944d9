// The window of the Tris filter columns on its keys and commands: the position text, appending a
// column only after a horse was marked, stepping back past an empty last column, Home, End, the
// jump to a number and the deletion of the current column.
#include "tests/conditions/condition_fixture.h"

#include "conditions/filter_columns_tris_dialog.h"
#include "conditions/filter_node_list.h"
#include "conditions/short_string.h"
#include "tv/input_line.h"
#include "tv/static_text.h"
#include "ui/panel.h"

namespace {

using K = TConditionKind;

struct Window {
    TFilterNodeList list{K::FilterColumnsTris};
    TFilterColumnsTrisDialog dialog{TRect(0, 0, 80, 22), "Colonne Filtro Tris"};
    std::vector<TInputLine*> cells;
    Window()
    {
        auto* panel = new TPanel(TRect(34, 2, 56, 17), false);
        for (int h = 0; h < 30; ++h) {
            cells.push_back(new TInputLine(TRect(h / 15 * 11, h % 15, h / 15 * 11 + 5, h % 15 + 1), 3));
            panel->Insert(cells.back());
        }
        dialog.Insert(panel);
        dialog.InputView = panel;
        for (int i = 0; i < 4; ++i)
            dialog.Insert(new TInputLine(TRect(60, 3 + i, 72, 4 + i), 9));
        for (int i = 0; i < 2; ++i)
            dialog.Insert(new TInputLine(TRect(60, 8 + i, 66, 9 + i), 3));
        SetShortTextAt(list.Node(1), 160, 3, "0");
        SetShortTextAt(list.Node(1), 164, 3, "1");
        dialog.List = &list;
        dialog.ShowCurrent();
    }
    void Key(uint16_t code, char c = 0)
    {
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = c ? uint16_t(uint8_t(c)) : code;
        dialog.HandleEvent(e);
    }
    void Command(uint16_t command)
    {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        dialog.HandleEvent(e);
    }
    std::string Position() const
    {
        auto* t = dynamic_cast<TStaticText*>(dialog.PositionText);
        return t ? t->Text : std::string();
    }
    void Type(int horse, const std::string& sign) { cells[size_t(horse - 1)]->Data = sign; }
};

TEST(FilterColumnsTrisDialog, MovesAppendsAndDrops)
{
    Window w;
    EXPECT_EQ(w.Position(), "0001 su 0001");
    // nothing marked: "+" appends nothing, nor do Home, End and "-" change the list
    w.Key(0, '+');
    w.Key(kbHome);
    w.Key(kbEnd);
    w.Key(0, '-');
    EXPECT_EQ(w.list.Count(), 1);
    // a horse marked: "+" appends a column with the same Link and value 1
    w.Type(4, "1");
    SetShortTextAt(w.list.Node(1), 160, 3, "7");
    w.dialog.SetData(w.list.Node(1).data());
    w.Type(4, "1");
    w.Command(7001);
    EXPECT_EQ(w.list.Count(), 2);
    EXPECT_EQ(w.Position(), "0002 su 0002");
    EXPECT_EQ(ShortTextAt(w.list.Node(1), 12, 3), "1");
    EXPECT_EQ(ShortTextAt(w.list.Node(2), 160, 3), "7");
    EXPECT_EQ(ShortTextAt(w.list.Node(2), 164, 3), "1");
    // back from the empty last column: it goes
    w.Key(0, '-');
    EXPECT_EQ(w.list.Count(), 1);
    EXPECT_EQ(w.Position(), "0001 su 0001");
}

TEST(FilterColumnsTrisDialog, JumpsAndDeletes)
{
    Window w;
    for (int k = 1; k <= 3; ++k) {
        w.Type(k, "2");
        w.Command(7001);
    }
    ASSERT_EQ(w.list.Count(), 4);
    w.dialog.GoToColumn = [] { return 2; };
    w.Command(11001);  // back from the empty fourth, which goes, then to the second
    EXPECT_EQ(w.list.Count(), 3);
    EXPECT_EQ(w.Position(), "0002 su 0003");
    w.dialog.GoToColumn = [] { return 9; };
    w.Command(11001);
    EXPECT_EQ(w.Position(), "0002 su 0003");
    w.Key(kbHome);
    w.Command(813);  // column 1 of three: the second shows in its place
    EXPECT_EQ(w.list.Count(), 2);
    EXPECT_EQ(w.Position(), "0001 su 0002");
    EXPECT_EQ(w.cells[1]->Data, "2");
    EXPECT_EQ(w.cells[0]->Data, "");
    w.Key(kbEnd);
    EXPECT_EQ(w.Position(), "0002 su 0002");
    // the last column is only cleared on screen
    w.Command(813);
    EXPECT_EQ(w.list.Count(), 2);
    EXPECT_EQ(w.cells[2]->Data, "");
    EXPECT_EQ(ShortTextAt(w.list.Node(2), 8, 3), "2");
}

}  // namespace
