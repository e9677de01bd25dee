// A list whose slots cannot be allocated stays empty and refuses items.
// (The Win32 build tells the user with a message box; its test drives it.)
#include "dlglab/dxobjlst.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectListFailure, NegativeCapacityGivesAnEmptyListThatRefusesItems)
{
    char item = 'x';
    object_list list(-1);
    EXPECT_EQ(0, list.get_count());
    EXPECT_EQ(0, list.add_item(&item));
    EXPECT_EQ(0, list.insert_item(1, &item));
    EXPECT_EQ(nullptr, list.at(1));
    list.delete_item(1);
    EXPECT_EQ(0, list.get_count());
}

}  // namespace
