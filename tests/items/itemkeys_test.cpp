// The keys that each kind of item looks up on its line, recorded through
// its field reader over the item's whole life, are those that the table of
// line kinds lists for it: no key read that the table lacks (the checker
// would call it unread), none listed that the item never reads.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "tabform/dialog/linekinds.h"
#include "tabform/items/dlgitem.h"
#include "tabform/items/keywatch.h"
#include "tabform/layout/blockbuf.h"
#include "tests/support/fixedmetrics.h"
#include "tests/support/memprofile.h"
#include "win16/dlgapi.h"

namespace {

class ASKEDKEYS final : public KEYWATCH {
public:
    void Asked(const char* key, USE use) override
    {
        (use == LIST ? lists : use == NUMBER ? numbers : texts).insert(key);
    }

    std::set<std::string> texts, numbers, lists;
};

std::set<std::string> Listed(const char* const* keys)
{
    std::set<std::string> listed;
    for (; *keys; ++keys)
        listed.insert(*keys);
    return listed;
}

// A line of the kind with a value for every key the table names and two
// entries of its list, so that no look-up is skipped for want of a value.
std::string LineOf(const LINEKIND& kind)
{
    std::string line = kind.keyword;
    for (const char* const* key = kind.keys; *key; ++key)
        line += std::string("|") + *key + "=1";
    if (kind.listPrefix)
        line += std::string("|") + kind.listPrefix + "0=a|" + kind.listPrefix + "1=b";
    return line;
}

TEST(ItemKeys, EveryKindReadsExactlyTheKeysOfItsTable)
{
    for (const ITEMKIND* const* kind = ITEM_KINDS; *kind; ++kind) {
        const LINEKIND& line = (*kind)->line;
        SCOPED_TRACE(line.keyword);
        ASKEDKEYS asked;
        FIXEDMETRICS metrics;
        MEMPROFILE profile;
        std::unique_ptr<DLGITEM> item(
            (*kind)->make(LineOf(line).c_str(), &profile, &metrics, &asked));
        ASSERT_TRUE(item);
        BLOCKBUF records;
        const int16_t count = item->AddItems(5, records, 4, 18);
        const HWND noWindows[256] = {};  // every id, on a system without windows
        item->Attach(noWindows);
        for (int16_t id = 5; id < 5 + count; ++id)
            item->Command(id, win16::EN_CHANGE16);
        item->Validate();
        item->Save();

        std::set<std::string> read = asked.texts;
        read.insert(asked.numbers.begin(), asked.numbers.end());
        EXPECT_EQ(read, Listed(line.keys));
        EXPECT_EQ(asked.numbers, Listed(line.numericKeys));
        EXPECT_EQ(asked.lists, line.listPrefix ? std::set<std::string>{line.listPrefix}
                                               : std::set<std::string>{});
    }
}

}  // namespace
