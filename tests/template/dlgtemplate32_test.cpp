/*
 * Checks win16::ConvertDialogTemplate on templates written by hand, field by field. Template16 and
 * Template32 write the same dialog in the 16-bit and in the Win32 layout, Convert runs the
 * converter on the first, and SameBytes compares the result with the second. Tests of bad input
 * expect an empty result, which is how the converter reports a rejected template. The two builders
 * belong together: a field changed in one alone makes the comparisons fail.
 */
#include "tests/template/fields.h"
#include "tests/template/samebytes.h"
#include "win16/dlgtemplate32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using BYTES = std::vector<unsigned char>;

BYTES Convert(const BYTES& template16)
{
    return win16::ConvertDialogTemplate(template16.data(), template16.size());
}

// A dialog with a font, a menu by ordinal and two controls: a button with
// a text and the given creation data, then an edit field.
BYTES Template16(const BYTES& creationData, unsigned count = 2)
{
    // The count is a parameter of its own, so that a test can claim more or fewer controls than
    // the two written below.
    FIELDS t;
    t.Long(0x80C800C0)
        .Byte(count)  // style with DS_SETFONT, count
        .Word(1)
        .Word(2)
        .Word(300)
        .Word(200)  // x, y, cx, cy
        .Byte(0xFF)
        .Word(7)          // menu 7
        .Text("")         // class
        .Text("Caption")  // caption
        .Word(8)
        .Text("MS Sans Serif");  // font
    t.Word(4)
        .Word(5)
        .Word(40)
        .Word(14)
        .Word(1)
        .Long(0x50010001)
        .Byte(0x80)
        .Text("OK")
        .Byte(static_cast<unsigned>(creationData.size()));
    t.Run(creationData);
    // Position -4, -5 and id -1. Template32 expects the same words, so negative values must pass
    // through unchanged.
    t.Word(0xFFFC)
        .Word(0xFFFB)
        .Word(40)
        .Word(12)
        .Word(0xFFFF)
        .Long(0x50810080)
        .Byte(0x81)
        .Text("")
        .Byte(0);
    return t.bytes;
}

BYTES Template32(const BYTES& creationData, unsigned countedData)
{
    FIELDS t;
    // Unlike the 16-bit header, this one has a zero extended style after the style, a count of a
    // whole word, 0xFFFF as the mark before the menu ordinal, and texts of WCHARs.
    t.Long(0x80C800C0)
        .Long(0)
        .Word(2)
        .Word(1)
        .Word(2)
        .Word(300)
        .Word(200)
        .Word(0xFFFF)
        .Word(7)
        .WideText("")
        .WideText("Caption")
        .Word(8)
        .WideText("MS Sans Serif");
    // The header ends at byte 70, so two zeros bring the first control to 72.
    t.AlignToLong()
        .Long(0x50010001)
        .Long(0)
        .Word(4)
        .Word(5)
        .Word(40)
        .Word(14)
        .Word(1)
        .Word(0xFFFF)
        .Word(0x80)
        .WideText("OK")
        .Word(countedData);
    t.Run(creationData);
    // Zeros fill the run up to its count: 3 bytes counted as 4 get one. A countedData below the
    // size of the data would cut the run instead.
    t.bytes.resize(t.bytes.size() + countedData - creationData.size());
    t.AlignToLong()
        .Long(0x50810080)
        .Long(0)
        .Word(0xFFFC)
        .Word(0xFFFB)
        .Word(40)
        .Word(12)
        .Word(0xFFFF)
        .Word(0xFFFF)
        .Word(0x81)
        .WideText("")
        .Word(0);
    return t.bytes;
}

TEST(ConvertDialogTemplate, CreationDataIsCopiedAndPaddedToWholeWords)
{
    struct CASE {
        BYTES data;
        unsigned counted;  // the Win32 count: odd runs are padded by one 0
    };
    const CASE cases[] = {
        {{}, 0},
        {{0xA1}, 2},
        {{0xA1, 0xA2}, 2},
        {{0xA1, 0xA2, 0xA3}, 4},
        {{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6}, 6},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.data.size());
        EXPECT_TRUE(SameBytes(Convert(Template16(c.data)), Template32(c.data, c.counted)));
    }
}

TEST(ConvertDialogTemplate, BytesAfterTheLastControlAreIgnored)
{
    BYTES padded = Template16({0x11});
    padded.insert(padded.end(), {0xFF, 0x80, 0x00, 0x12});
    EXPECT_TRUE(SameBytes(Convert(padded), Template32({0x11}, 2)));
}

TEST(ConvertDialogTemplate, EveryTruncatedTemplateIsRejected)
{
    const BYTES whole = Template16({0x11, 0x22, 0x33});
    // Without this, a converter that rejects every template would pass the loop below.
    ASSERT_FALSE(Convert(whole).empty());
    // The longest cut lacks just the last 0 byte, the edit field's creation data count, and must
    // still be rejected.
    for (size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        // A block of exactly this size, so that a read past it is caught.
        std::unique_ptr<unsigned char[]> block(new unsigned char[size ? size : 1]);
        std::copy(whole.begin(), whole.begin() + size, block.get());
        EXPECT_TRUE(win16::ConvertDialogTemplate(block.get(), size).empty());
    }
}

TEST(ConvertDialogTemplate, MoreControlsCountedThanStoredAreRejected)
{
    // The third record would start exactly where the bytes end.
    EXPECT_TRUE(Convert(Template16({}, 3)).empty());
    EXPECT_TRUE(Convert(Template16({}, 255)).empty());
    EXPECT_TRUE(win16::ConvertDialogTemplate(nullptr, 100).empty());
}

TEST(ConvertDialogTemplate, FewerControlsCountedThanStoredConvertTheCountedOnes)
{
    const BYTES converted = Convert(Template16({}, 1));
    // Without creation data the first control ends at byte 102 of 130. The 28 bytes cut off are 2
    // of padding and 26 of the edit field.
    BYTES expected = Template32({}, 0);
    // One control: the edit field record and its alignment are not there.
    expected.resize(expected.size() - 28);
    // The low byte of the count word, which follows the two 4-byte styles.
    expected[8] = 1;
    EXPECT_TRUE(SameBytes(converted, expected));
}

TEST(ConvertDialogTemplate, ClassCodesBecomeAtomsAndOtherBytesStartClassNames)
{
    struct CASE {
        BYTES class16;
        BYTES class32;
    };
    // The high bit decides: 0x82, 0x85 and 0xFF are codes and become 0xFFFF plus the code as a
    // word, while 0x7F, just below the limit, starts a name.
    const CASE cases[] = {
        {{0x82}, {0xFF, 0xFF, 0x82, 0x00}}, {{0x85}, {0xFF, 0xFF, 0x85, 0x00}},
        {{0xFF}, {0xFF, 0xFF, 0xFF, 0x00}}, {{'B', 'u', 0}, {'B', 0, 'u', 0, 0, 0}},
        {{0x7F, 0}, {0x7F, 0, 0, 0}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.class16[0]);
        FIELDS t16;
        // Style 0 lacks DS_SETFONT, so neither layout has a point size or a face name.
        t16.Long(0).Byte(1).Word(0).Word(0).Word(0).Word(0).Text("").Text("").Text("");
        t16.Word(0).Word(0).Word(0).Word(0).Word(9).Long(0x50000000);
        t16.Run(c.class16).Text("").Byte(0);

        FIELDS t32;
        t32.Long(0).Long(0).Word(1).Word(0).Word(0).Word(0).Word(0).Word(0).Word(0).Word(0);
        t32.AlignToLong().Long(0x50000000).Long(0).Word(0).Word(0).Word(0).Word(0).Word(9);
        t32.Run(c.class32).Word(0).Word(0);
        EXPECT_TRUE(SameBytes(Convert(t16.bytes), t32.bytes));
    }
}

}  // namespace
