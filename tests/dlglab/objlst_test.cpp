// object_list: 1-based positions, fixed capacity, pointers stored not owned.
#include "dlglab/dxobjlst.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each letter has its own address, so a test can check which pointer a position holds and, through
// contents(), the order of the items.
char x = 'X', y = 'Y', z = 'Z', w = 'W';

// The list's items as one text, "XY" for X then Y.
std::string contents(object_list& list)
{
    std::string text;
    // Positions run from 1 to the count inclusive. The result of at() is dereferenced unchecked,
    // so a null within that range would crash, and the items must point to char.
    for (int16_t i = 1; i <= list.get_count(); ++i)
        text += *static_cast<char*>(list.at(i));
    return text;
}

// Drops the result of add_item, so items beyond the capacity would vanish without a failure;
// callers give the list enough slots.
void fill(object_list& list, std::vector<char*> items)
{
    for (char* item : items)
        list.add_item(item);
}

TEST(ObjectList, NewListIsEmpty)
{
    object_list list(10);
    EXPECT_EQ(0, list.get_count());
    EXPECT_EQ(nullptr, list.at(1));
    EXPECT_EQ(nullptr, list.at(0));
}

TEST(ObjectList, AddReturnsPositionsUntilFull)
{
    object_list list(2);
    EXPECT_EQ(1, list.add_item(&x));
    EXPECT_EQ(2, list.add_item(&y));
    EXPECT_EQ(0, list.add_item(&z));
    EXPECT_EQ("XY", contents(list));
    // Position 1 is valid, so the lack of room alone refuses this; the unchanged text shows that
    // nothing was shifted first.
    EXPECT_EQ(0, list.insert_item(1, &z));
    EXPECT_EQ("XY", contents(list));
}

TEST(ObjectList, AtOutsideTheItemsIsNull)
{
    object_list list(5);
    fill(list, {&x, &y});
    EXPECT_EQ(nullptr, list.at(0));
    EXPECT_EQ(nullptr, list.at(-1));
    // Within the capacity of 5 but past the 2 items: the count is the bound.
    EXPECT_EQ(nullptr, list.at(3));
    EXPECT_EQ(&y, list.at(2));
}

TEST(ObjectList, Insert)
{
    struct Case {
        int16_t position;
        int16_t expected_result;
        const char* expected;
    };
    // Positions 1 to count + 1 insert; anything else is refused rather
    // than writing outside the slots or leaving a gap.
    const Case cases[] = {
        {1, 1, "WXY"}, {2, 1, "XWY"}, {3, 1, "XYW"}, {0, 0, "XY"},
        {-1, 0, "XY"}, {4, 0, "XY"},  {5, 0, "XY"},  {6, 0, "XY"},
    };
    // A new list for each case, with three slots to spare, so a refusal comes from the position
    // and not from a full list.
    for (const Case& c : cases) {
        object_list list(5);
        fill(list, {&x, &y});
        EXPECT_EQ(c.expected_result, list.insert_item(c.position, &w)) << "position " << c.position;
        EXPECT_EQ(c.expected, contents(list)) << "position " << c.position;
    }
}

TEST(ObjectList, InsertIntoEmptyListAndUpToCapacity)
{
    object_list list(3);
    EXPECT_EQ(1, list.insert_item(1, &z));
    EXPECT_EQ(1, list.insert_item(1, &x));
    EXPECT_EQ(1, list.insert_item(2, &y));
    EXPECT_EQ("XYZ", contents(list));
    // Position 4 is count + 1, but all three slots are taken.
    EXPECT_EQ(0, list.insert_item(4, &w));
}

TEST(ObjectList, Delete)
{
    struct Case {
        int16_t position;
        const char* expected;
    };
    const Case cases[] = {{1, "YZ"}, {2, "XZ"}, {3, "XY"}, {0, "XYZ"}, {4, "XYZ"}, {-3, "XYZ"}};
    for (const Case& c : cases) {
        object_list list(3);
        fill(list, {&x, &y, &z});
        list.delete_item(c.position);
        EXPECT_EQ(c.expected, contents(list)) << "position " << c.position;
    }
}

TEST(ObjectList, DeletingMakesRoomAgain)
{
    object_list list(2);
    fill(list, {&x, &y});
    list.delete_item(1);
    // Deleting X moved Y to position 1, so Z lands at 2.
    EXPECT_EQ(2, list.add_item(&z));
    EXPECT_EQ("YZ", contents(list));
}

TEST(ObjectList, ItemsOutliveTheList)
{
    std::string* item = new std::string("kept");
    {
        object_list list(1);
        list.add_item(item);
    }
    // The list's destructor must leave the string alone: otherwise this reads freed memory and the
    // delete below frees it twice.
    EXPECT_EQ("kept", *item);
    delete item;
}

TEST(ObjectList, CapacityZeroRefusesEverything)
{
    object_list list(0);
    EXPECT_EQ(0, list.add_item(&x));
    EXPECT_EQ(0, list.insert_item(1, &x));
    EXPECT_EQ(0, list.get_count());
}

}  // namespace
