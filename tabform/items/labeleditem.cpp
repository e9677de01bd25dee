#include "tabform/items/labeleditem.h"

#include "tabform/layout/dlgmetrics.h"
#include "tabform/layout/dlgtemplate.h"
#include "tabform/text/controltext.h"
#include "tabform/text/dynstr.h"
#include "win16/dlgapi.h"
#include "win16/styles.h"

namespace {

// The label's record: plain text, left-aligned.
const uint32_t LABEL_STYLE = win16::WS_CHILD16 | win16::WS_VISIBLE16 | win16::SS_LEFT16;
const DLGRECORD LABEL_RECORD = {0, 0, 0, 0, 0, LABEL_STYLE, STATIC_CLASS};

// Units between two parts of the item: the label and its field, beside or
// above it, and the field and its button.
const int16_t PART_GAP = 1;
// Units a label beside its field stands lower than the field's top, so
// that their texts share a line.
const int16_t LABEL_DROP = 1;

}  // namespace

LABELEDITEM::LABELEDITEM(const char* line, const ITEMKEYS& named, PROFILE* profile,
                         DLGMETRICS* metrics, KEYWATCH* keys)
    : DLGITEM(line, named, profile, keys), metrics(metrics), labelId(0), fieldId(0), labelWidth(0),
      fieldWidth(0), buttonWidth(0), sideBySide(0)
{
    DYNSTR label;
    labelWidth = metrics->DrawnTextWidth(Label(label), TEXTDRAWN::AS_LABEL);
}

void LABELEDITEM::Arrange(int16_t rowHeight)
{
    // 16-bit arithmetic as the layout always had; the comparison is strict.
    const int16_t row =
        buttonWidth ? static_cast<int16_t>(fieldWidth + PART_GAP + buttonWidth) : fieldWidth;
    const int16_t limit = static_cast<int16_t>(static_cast<int16_t>(2 * metrics->MaxWidth()) / 3);
    sideBySide = static_cast<int16_t>(labelWidth + row) < limit;
    if (sideBySide) {
        width = static_cast<int16_t>(labelWidth + row + PART_GAP);
        height = rowHeight;
    } else {
        width = labelWidth > row ? labelWidth : row;
        height = static_cast<int16_t>(metrics->LabelHeight() + rowHeight + PART_GAP);
    }
}

int16_t LABELEDITEM::AppendLabelAndField(int16_t firstId, BLOCKBUF& buffer, int16_t x, int16_t y,
                                         DLGRECORD field, const DLGRECORD* button)
{
    labelId = firstId;
    fieldId = static_cast<int16_t>(firstId + 1);
    const int16_t labelHeight = metrics->LabelHeight();

    DLGRECORD label = LABEL_RECORD;
    label.x = x;
    label.y = sideBySide ? static_cast<int16_t>(y + LABEL_DROP) : y;
    label.cx = labelWidth;
    label.cy = labelHeight;
    label.id = labelId;
    // A label tells the mouse only when it has a tip to show: a plain one
    // lets the mouse through to the dialog.
    DYNSTR tip;
    if (*Tip(tip))
        label.style |= win16::SS_NOTIFY32;

    field.x = sideBySide ? static_cast<int16_t>(x + labelWidth + PART_GAP) : x;
    field.y = sideBySide ? y : static_cast<int16_t>(y + labelHeight + PART_GAP);
    field.cx = fieldWidth;
    field.id = fieldId;

    AppendRecord(buffer, label);
    AppendRecord(buffer, field);
    if (!button)
        return 2;
    DLGRECORD beside = *button;
    beside.x = static_cast<int16_t>(field.x + fieldWidth + PART_GAP);
    beside.y = field.y;
    beside.cx = buttonWidth;
    beside.id = static_cast<int16_t>(fieldId + 1);
    AppendRecord(buffer, beside);
    return 3;
}

void LABELEDITEM::ShowLabel()
{
    DYNSTR label;
    SetScriptText(Window(labelId), Label(label));
}
