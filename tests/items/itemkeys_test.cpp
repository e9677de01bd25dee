// The keys that each kind of item looks up on its line, recorded through
// its field reader over the item's whole life, are those that the table of
// line kinds lists for it, its value and label keys among them: no key
// read that the table lacks (the checker would call it unread), none
// listed that the item never reads.  A kind that keeps no value, made for
// the test, is held to the same.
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
#include "tests/support/notekind.h"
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

// Every key the table names for the kind's item to read.
std::set<std::string> KeysOf(const ITEMKIND& kind)
{
    std::set<std::string> keys = Listed(kind.line.keys);
    for (const char* key : {kind.named.value, kind.named.label})
        if (key)
            keys.insert(key);
    keys.insert(TIP_KEY);
    return keys;
}

// The value the line below gives the value and label keys.
const char VALUE[] = "Key";
const char LABEL[] = "Label";
const char TIP[] = "Tip";

// A line of the kind with a value for every key the table names and two
// entries of its list, so that no look-up is skipped for want of a value.
std::string LineOf(const ITEMKIND& kind)
{
    std::string line = kind.line.keyword;
    for (const char* const* key = kind.line.keys; *key; ++key)
        line += std::string("|") + *key + "=1";
    if (kind.named.value)
        line += std::string("|") + kind.named.value + '=' + VALUE;
    if (kind.named.label)
        line += std::string("|") + kind.named.label + '=' + LABEL;
    line += std::string("|") + TIP_KEY + '=' + TIP;
    const char* prefix = kind.line.listPrefix;
    if (prefix)
        line += std::string("|") + prefix + "0=a|" + prefix + "1=b";
    return line;
}

TEST(ItemKeys, EveryKindReadsExactlyTheKeysOfItsTable)
{
    NOTEKINDS withNote;
    for (const ITEMKIND* const* kind = ItemKinds(); *kind; ++kind) {
        const LINEKIND& line = (*kind)->line;
        SCOPED_TRACE(line.keyword);
        ASKEDKEYS asked;
        FIXEDMETRICS metrics;
        MEMPROFILE profile;
        std::unique_ptr<DLGITEM> item(
            MakeItem(**kind, LineOf(**kind).c_str(), &profile, &metrics, &asked));
        ASSERT_TRUE(item);
        BLOCKBUF records;
        const int16_t count = item->AddItems(5, records, 4, 18);
        const HWND noWindows[256] = {};  // every id, on a system without windows
        item->Attach(noWindows);
        for (int16_t id = 5; id < 5 + count; ++id)
            item->Command(id, win16::EN_CHANGE16);
        item->Validate();
        item->Save();
        // What the base item reads under the kind's value and label keys, as
        // the dialog's refusal of a value names the item.
        DYNSTR text;
        EXPECT_STREQ(item->ValueKey(text), (*kind)->named.value ? VALUE : "");
        EXPECT_STREQ(item->Label(text), (*kind)->named.label ? LABEL : "");
        // and the tip, which the dialog asks of every item.
        EXPECT_STREQ(item->Tip(text), TIP);

        std::set<std::string> read = asked.texts;
        read.insert(asked.numbers.begin(), asked.numbers.end());
        EXPECT_EQ(read, KeysOf(**kind));
        EXPECT_EQ(asked.numbers, Listed(line.numericKeys));
        EXPECT_EQ(asked.lists, line.listPrefix ? std::set<std::string>{line.listPrefix}
                                               : std::set<std::string>{});
    }
}

}  // namespace
