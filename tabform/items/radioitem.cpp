#include "tabform/items/radioitem.h"

#include "tabform/dialog/dlgmetrics.h"
#include "tabform/dialog/dlgtemplate.h"
#include "tabform/profile/profile.h"
#include "tabform/text/dynstr.h"
#include "tabform/text/fieldlist.h"
#include "win16/dlgapi.h"

namespace {

const unsigned CB_GETCURSEL16 = 0x0407;
const unsigned CB_INSERTSTRING16 = 0x040A;
const unsigned CB_SETCURSEL16 = 0x040E;

// Units of margin right of the widest choice, beside the drop-down button.
const int16_t CHOICE_MARGIN = 8;
// Units of height the dropped-down list gets per choice.
const int16_t CHOICE_ROW = 8;

} // namespace

RADIOITEM::RADIOITEM(const char* line, PROFILE* profile, DLGMETRICS* metrics)
    : LABELEDITEM(line, profile, metrics), choiceCount(0)
{
    FIELDLIST choices(itemLine, "R");
    choiceCount = choices.Count();
    int16_t widest = 0;
    DYNSTR choice;
    for (int16_t i = 0; i < choiceCount; ++i) {
        choices.GetItem(i, choice);
        const int16_t w = metrics->TextWidth(choice.Chars(), 0);
        if (w > widest)
            widest = w;
    }
    // The row's height stands in for the width of the drop-down button.
    fieldWidth = static_cast<int16_t>(widest + metrics->ChoiceHeight() + CHOICE_MARGIN);
    Arrange(metrics->ChoiceHeight());
}

int16_t RADIOITEM::AddItems(int16_t firstId, BLOCKBUF& buffer, int16_t x, int16_t y)
{
    DLGRECORD list = CHOICE_RECORD;
    list.cy = static_cast<int16_t>(metrics->ChoiceHeight() + CHOICE_ROW * choiceCount);
    return AppendLabelAndField(firstId, buffer, x, y, list);
}

void RADIOITEM::Load()
{
    ShowLabel();
    FIELDLIST choices(itemLine, "R");
    DYNSTR choice;
    for (int16_t i = 0; i < choiceCount; ++i) {
        choices.GetItem(i, choice);
        win16::SendItemMessage(dialogWindow, fieldId, win16::CTLCLASS::ComboBox, CB_INSERTSTRING16,
                               static_cast<uint16_t>(i), reinterpret_cast<intptr_t>(choice.Chars()));
    }
    DYNSTR key;
    int16_t selected = profile->GetInt(Field("VAR", key), 0);
    if (selected < 0 || selected >= choiceCount)
        selected = 0;
    win16::SendItemMessage(dialogWindow, fieldId, win16::CTLCLASS::ComboBox, CB_SETCURSEL16,
                           static_cast<uint16_t>(selected), 0);
}

void RADIOITEM::Save()
{
    // -1 when the list has no selection (it has no choices).
    const auto selected = win16::SendItemMessage(dialogWindow, fieldId, win16::CTLCLASS::ComboBox,
                                                 CB_GETCURSEL16, 0, 0);
    DYNSTR key;
    profile->WriteInt(Field("VAR", key), static_cast<int16_t>(selected));
}
