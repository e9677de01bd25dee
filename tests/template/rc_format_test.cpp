// Our template bytes against the 16-bit dialog resources that the resource
// compiler makes of the same dialogs (dialogs.rc).
#include "tabform/layout/dlgtemplate.h"
#include "tests/support/records.h"
#include "tests/template/resfile.h"
#include "tests/template/samebytes.h"

#include <gtest/gtest.h>

namespace {

// Changes its own copy, so the shared control constants keep their values; style and class stay
// those of the constant.
DLGRECORD Placed(DLGRECORD record, int16_t x, int16_t y, int16_t cx, int16_t cy, int16_t id)
{
    record.x = x;
    record.y = y;
    record.cx = cx;
    record.cy = cy;
    record.id = id;
    return record;
}

struct BUILTDIALOG {
    uint16_t name;
    int16_t cx, cy;
    std::vector<DLGRECORD> records;
};

// The header is appended before the setters run, because they leave a buffer without a whole
// header untouched. The count is one byte, so a dialog can have at most 255 records.
RESBYTES Build(const BUILTDIALOG& dialog)
{
    BLOCKBUF buffer;
    EXPECT_EQ(AppendHeader(buffer), 1);
    for (const DLGRECORD& record : dialog.records)
        EXPECT_EQ(AppendRecord(buffer, record), 1);
    SetHeaderCount(buffer, static_cast<uint8_t>(dialog.records.size()));
    SetHeaderSize(buffer, dialog.cx, dialog.cy);
    return RESBYTES(buffer.Data(), buffer.Data() + buffer.Length());
}

TEST(ResourceCompiler16, TemplatesEqualTheCompiledDialogs)
{
    // The two tabs and the filler cover the top row of dialog 101 without a gap: 0 to 40, 40 to 92
    // and 92 to 144, the dialog's width.
    DLGRECORD filler = Placed(TAB_CONTROL, 92, 0, 52, 14, -1);
    filler.style = FILLER_STYLE_BITS;
    // The records must stand in the order of the compiled controls, since the templates are
    // compared as whole byte strings.
    const BUILTDIALOG dialogs[] = {
        {101,
         144,
         102,
         {Placed(LABEL_CONTROL, 4, 18, 40, 8, 5), Placed(EDIT_CONTROL, 48, 18, 72, 12, 6),
          Placed(CHECK_CONTROL, 4, 34, 60, 10, 7), Placed(CHOICE_CONTROL, 4, 48, 88, 60, 8),
          Placed(OK_CONTROL, 8, 70, 56, 14, 1), Placed(CANCEL_CONTROL, 80, 70, 56, 14, 2),
          Placed(TAB_CONTROL, 0, 0, 40, 14, 3), Placed(TAB_CONTROL, 40, 0, 52, 14, 4), filler}},
        {102,
         88,
         52,
         {Placed(LABEL_CONTROL, 4, 4, 30, 8, 3), Placed(EDIT_CONTROL, 36, 4, 48, 12, 4),
          Placed(OK_CONTROL, 8, 20, 28, 14, 1), Placed(CANCEL_CONTROL, 52, 20, 28, 14, 2)}},
    };
    const DIALOGRESOURCES compiled = ReadDialogs16("dialogs16.res");
    for (const BUILTDIALOG& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        // An unreadable resource file gives an empty map; the test stops here before at() would
        // throw.
        ASSERT_EQ(compiled.count(dialog.name), 1u);
        EXPECT_TRUE(SameBytes(Build(dialog), compiled.at(dialog.name)));
    }
}

}  // namespace
