/*
 * Checks the bytes that AppendHeader and AppendRecord write into a BLOCKBUF, and the setters that
 * later fill in the header's count and size. The expected bytes are spelled out, so a change of
 * byte order, field order or control constant shows up here. The header has to come first in the
 * buffer, with the records behind it, because the setters write at fixed offsets from the start.
 * The append calls return 1 on success and 0 when memory is refused.
 */
#include "tabform/layout/dlgtemplate.h"
#include "tests/support/records.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using BYTES = std::vector<unsigned char>;

BYTES Stored(const BLOCKBUF& buffer)
{
    return BYTES(buffer.Data(), buffer.Data() + buffer.Length());
}

BYTES RecordBytes(const DLGRECORD& record)
{
    BLOCKBUF buffer;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_EQ(AppendRecord(buffer, record), 1);
    return Stored(buffer);
}

// 4 + 1 + 8 + 3 + 2 + 14 = 32 bytes. The style is 0x000800C1; its bit 0x40 is DS_SETFONT, which is
// why a point size and a face name follow the caption.
const BYTES CONSTANT_HEADER = {
    0xC1, 0x00, 0x08, 0x00,                          // style
    0x00,                                            // count
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // x, y, cx, cy
    0x00, 0x00, 0x00,                                // menu, class, caption
    0x08, 0x00,                                      // point size
    'M',  'S',  ' ',  'S',  'a',  'n',  's',  ' ',  'S', 'e', 'r', 'i', 'f', 0x00,
};

TEST(DlgTemplate, HeaderIsTheConstant32Bytes)
{
    BLOCKBUF buffer;
    ASSERT_EQ(AppendHeader(buffer), 1);
    EXPECT_EQ(Stored(buffer), CONSTANT_HEADER);
    EXPECT_EQ(DLGHEADER_SIZE, CONSTANT_HEADER.size());
    EXPECT_EQ(HeaderCount(buffer), 0);
}

TEST(DlgTemplate, HeaderFieldsAreWrittenInPlace)
{
    BLOCKBUF buffer;
    ASSERT_EQ(AppendHeader(buffer), 1);
    // With a record behind the header, a setter that appends or writes too far is noticed.
    ASSERT_EQ(AppendRecord(buffer, OK_CONTROL), 1);
    SetHeaderCount(buffer, 255);
    SetHeaderSize(buffer, 144, -2);

    // The count lies at offset 4, cx at 9 and cy at 11: 144 is 90 00 and -2 is FE FF. The position
    // at 5 to 8 stays 0.
    BYTES expected = CONSTANT_HEADER;
    expected[4] = 0xFF;
    expected[9] = 0x90;
    expected[10] = 0x00;
    expected[11] = 0xFE;
    expected[12] = 0xFF;
    const BYTES ok = RecordBytes(OK_CONTROL);
    expected.insert(expected.end(), ok.begin(), ok.end());
    EXPECT_EQ(Stored(buffer), expected);
    EXPECT_EQ(HeaderCount(buffer), 255);
}

TEST(DlgTemplate, HeaderFieldsNeedAWholeHeader)
{
    BLOCKBUF empty;
    SetHeaderCount(empty, 3);
    SetHeaderSize(empty, 1, 2);
    EXPECT_EQ(empty.Length(), 0u);
    EXPECT_EQ(HeaderCount(empty), 0);

    BLOCKBUF shortBuffer;
    // Offset 4 exists in these 8 bytes, but the buffer is shorter than a header, so the 9 must not
    // be written there nor the 5 be read as a count.
    const unsigned char part[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(shortBuffer.Append(part, sizeof part), 1);
    SetHeaderCount(shortBuffer, 9);
    EXPECT_EQ(Stored(shortBuffer), BYTES(part, part + sizeof part));
    EXPECT_EQ(HeaderCount(shortBuffer), 0);
}

struct RECORDCASE {
    const char* name;
    DLGRECORD record;
    BYTES bytes;
};

// Five words (x, y, cx, cy, id), a 4-byte style, a class code, then a 0 byte each for the empty
// text and the absent creation data: 10 + 4 + 1 + 2 = 17.
TEST(DlgTemplate, RecordsAreSeventeenBytesLittleEndian)
{
    // clang-format off
    auto with = [](DLGRECORD record, int16_t x, int16_t y, int16_t cx, int16_t cy, int16_t id) {
        record.x = x; record.y = y; record.cx = cx; record.cy = cy; record.id = id;
        return record;
    };
    // The filler differs from a tab button in the style bit 0x08000000, WS_DISABLED, hence 0x58
    // below where the tab has 0x50.
    DLGRECORD filler = with(TAB_CONTROL, 92, 0, 52, 14, -1);
    filler.style = FILLER_STYLE_BITS;
    // The edit case takes the ends of the 16-bit range: -32768 is stored as 00 80 and 32767 as FF
    // 7F.
    const RECORDCASE cases[] = {
        { "tab button", with(TAB_CONTROL, 40, 0, 52, 14, 4),
          { 0x28, 0x00, 0x00, 0x00, 0x34, 0x00, 0x0E, 0x00, 0x04, 0x00,
            0x0B, 0x00, 0x00, 0x50, 0x80, 0x00, 0x00 } },
        { "filler", filler,
          { 0x5C, 0x00, 0x00, 0x00, 0x34, 0x00, 0x0E, 0x00, 0xFF, 0xFF,
            0x0B, 0x00, 0x00, 0x58, 0x80, 0x00, 0x00 } },
        { "OK", with(OK_CONTROL, 8, 70, 56, 14, 1),
          { 0x08, 0x00, 0x46, 0x00, 0x38, 0x00, 0x0E, 0x00, 0x01, 0x00,
            0x01, 0x00, 0x01, 0x50, 0x80, 0x00, 0x00 } },
        { "Cancel", with(CANCEL_CONTROL, 80, 70, 56, 14, 2),
          { 0x50, 0x00, 0x46, 0x00, 0x38, 0x00, 0x0E, 0x00, 0x02, 0x00,
            0x00, 0x00, 0x01, 0x50, 0x80, 0x00, 0x00 } },
        { "label", with(LABEL_CONTROL, 4, 18, 300, 8, 0x123),
          { 0x04, 0x00, 0x12, 0x00, 0x2C, 0x01, 0x08, 0x00, 0x23, 0x01,
            0x00, 0x00, 0x00, 0x50, 0x82, 0x00, 0x00 } },
        { "edit", with(EDIT_CONTROL, -1, -32768, 32767, 12, 7),
          { 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F, 0x0C, 0x00, 0x07, 0x00,
            0x80, 0x00, 0x81, 0x50, 0x81, 0x00, 0x00 } },
        { "check box", with(CHECK_CONTROL, 4, 30, 60, 10, 8),
          { 0x04, 0x00, 0x1E, 0x00, 0x3C, 0x00, 0x0A, 0x00, 0x08, 0x00,
            0x03, 0x00, 0x01, 0x50, 0x80, 0x00, 0x00 } },
        { "drop-down list", with(CHOICE_CONTROL, 4, 44, 80, 60, 9),
          { 0x04, 0x00, 0x2C, 0x00, 0x50, 0x00, 0x3C, 0x00, 0x09, 0x00,
            0x03, 0x00, 0x01, 0x50, 0x85, 0x00, 0x00 } },
    };
    // clang-format on
    for (const RECORDCASE& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.bytes.size(), DLGRECORD_SIZE);
        EXPECT_EQ(RecordBytes(c.record), c.bytes);
    }
}

TEST(DlgTemplate, FailedAppendStoresNothing)
{
    // Static, so that the lambdas can read it without a capture. It outlives one run of the test,
    // so it is reset for a repeated run.
    static bool refuse;
    refuse = false;
    const BLOCKALLOC limited = {
        [](uint32_t size) -> void* { return refuse ? nullptr : std::malloc(size); },
        [](void* storage) { std::free(storage); },
    };
    BLOCKBUF buffer(limited);
    // Refusal starts after the buffer is constructed, so it is the appends that meet it.
    refuse = true;
    EXPECT_EQ(AppendHeader(buffer), 0);
    EXPECT_EQ(AppendRecord(buffer, OK_CONTROL), 0);
    EXPECT_EQ(buffer.Length(), 0u);
}

}  // namespace
