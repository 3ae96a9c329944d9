// The program's string collections and the bounded queue of pending events.
#include <gtest/gtest.h>

#include "ui/pending_event_queue.h"
#include "ui/string_collections.h"

namespace {

template <class C>
std::vector<std::string> Filled(C& c, std::initializer_list<const char*> items)
{
    for (const char* s : items) c.InsertStr(s);
    std::vector<std::string> out;
    for (int i = 0; i < c.Count(); ++i) out.push_back(c.Str(i));
    return out;
}

TEST(StringCollections, DescendingAndInInsertionOrder)
{
    TDescendingStringCollection down(10, 5);
    EXPECT_EQ(Filled(down, {"BARI", "ROMA", "ASTI", "ROMA"}), (std::vector<std::string>{"ROMA", "BARI", "ASTI"}));
    TUnsortedStringCollection lines(10, 5);
    EXPECT_EQ(Filled(lines, {"riga 3", "riga 1", "riga 3", "riga 2"}),
              (std::vector<std::string>{"riga 3", "riga 1", "riga 3", "riga 2"}));
}

TEST(ColumnSortCollection, SortsByTheColumnOfItsMode)
{
    // ten characters, then columns starting at positions 12, 16 and 32
    const char* a = "0000000001 30  900             5";
    const char* b = "0000000002 45  100             7";
    const char* c = "0000000003 45  500             1";
    struct Case {
        uint16_t mode;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {1, {a, b, c}},  // ascending as the lines stand
        {2, {c, b, a}},  // descending by position 12; the tie of 45 broken by the first ten characters
        {3, {a, c, b}},  // descending by position 16
        {4, {b, a, c}},  // descending by position 32
        {7, {a, b, c}},  // any other mode is mode 1
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        TColumnSortCollection lines(10, 5);
        lines.SetSortMode(k.mode);
        EXPECT_EQ(Filled(lines, {b, c, a}), k.order);
    }
}

TEST(ColumnSortCollection, TheTwoLinesOfMode2)
{
    TColumnSortCollection lines(10, 5);
    EXPECT_EQ(lines.SortMode, 1);
    EXPECT_EQ(Filled(lines, {"0000000001 30", "0000000002 45"})[0], "0000000001 30");
    TColumnSortCollection byColumn(10, 5);
    byColumn.SetSortMode(2);
    EXPECT_EQ(Filled(byColumn, {"0000000001 30", "0000000002 45"})[0], "0000000002 45");
    // lines no longer than the cut have empty keys: they compare equal and the first one stays
    TColumnSortCollection shorter(10, 5);
    shorter.SetSortMode(4);
    EXPECT_EQ(Filled(shorter, {"1", "2", ""}), std::vector<std::string>{"1"});
}

TEST(PendingEventQueue, ATwentyFirstEventDropsTheOldest)
{
    TPendingEventQueue q(20);
    for (int i = 1; i <= 21; ++i) {
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = uint16_t(i);
        q.Enqueue(e);
    }
    ASSERT_EQ(q.Count(), 20);
    EXPECT_EQ(q.Limit(), 20);
    EXPECT_EQ(q.EventAt(0).KeyCode, 2);
    EXPECT_EQ(q.EventAt(19).KeyCode, 21);
    TEvent out;
    ASSERT_TRUE(q.Dequeue(out));
    EXPECT_EQ(out.KeyCode, 2);
    EXPECT_EQ(q.Count(), 19);
    while (q.Dequeue(out)) {
    }
    EXPECT_EQ(out.KeyCode, 21);
    out.KeyCode = 99;
    EXPECT_FALSE(q.Dequeue(out));
    EXPECT_EQ(out.KeyCode, 99);
}

TEST(PendingEventQueue, KeepsACopyOfTheEvent)
{
    TPendingEventQueue q(2);
    TEvent e;
    e.What = evCommand;
    e.Command = 3001;
    q.Enqueue(e);
    e.Command = 0;
    EXPECT_EQ(q.EventAt(0).Command, 3001);
    q.Insert(new TEvent(e));
    q.Insert(new TEvent(e));  // the first is freed: the sanitizer sees no leak
    EXPECT_EQ(q.Count(), 2);
    EXPECT_EQ(q.EventAt(0).Command, 0);
}

}  // namespace
