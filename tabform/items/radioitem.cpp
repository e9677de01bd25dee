#include "tabform/items/radioitem.h"

#include "tabform/layout/dlgmetrics.h"
#include "tabform/layout/dlgtemplate.h"
#include "tabform/profile/profile.h"
#include "tabform/text/controltext.h"
#include "tabform/text/decimal.h"
#include "tabform/text/dynstr.h"
#include "tabform/text/fieldlist.h"
#include "tabform/text/fields.h"
#include "win16/dlgapi.h"
#include "win16/styles.h"

namespace {

// The list's record: a closed box that drops down its fixed choices.
const uint32_t LIST_STYLE =
    win16::WS_CHILD16 | win16::WS_VISIBLE16 | win16::WS_TABSTOP16 | win16::CBS_DROPDOWNLIST16;
const DLGRECORD CHOICE_RECORD = {0, 0, 0, 0, 0, LIST_STYLE, COMBOBOX_CLASS};

// Units of margin right of the widest choice, beside the drop-down button.
const int16_t CHOICE_MARGIN = 8;
// Units of height the dropped-down list gets per choice.
const int16_t CHOICE_ROW = 8;

// The entry shown for the number `number` of a list of `count`: the first
// for a number that is no entry's.
int16_t ShownChoice(int16_t number, int16_t count)
{
    return number >= 0 && number < count ? number : 0;
}

}  // namespace

RADIOITEM::RADIOITEM(const char* line, const ITEMKEYS& named, PROFILE* profile, DLGMETRICS* metrics,
                     KEYWATCH* keys)
    : LABELEDITEM(line, named, profile, metrics, keys), choiceCount(0)
{
    FIELDLIST choices = List("R");
    choiceCount = choices.Count();
    int16_t widest = 0;
    DYNSTR choice;
    for (int16_t i = 0; i < choiceCount; ++i) {
        choices.GetItem(i, choice);
        const int16_t w = metrics->DrawnTextWidth(choice.Chars(), TEXTDRAWN::AS_LIST_ENTRY);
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
    FIELDLIST choices = List("R");
    DYNSTR choice;
    for (int16_t i = 0; i < choiceCount; ++i) {
        choices.GetItem(i, choice);
        InsertScriptChoice(Window(fieldId), i, choice.Chars());
    }
    win16::SelectChoice(Window(fieldId), ShownChoice(StoredNumber(), choiceCount));
}

void RADIOITEM::Save()
{
    // -1 when the list has no selection (it has no choices).
    DYNSTR key;
    profile->WriteInt(ValueKey(key), win16::SelectedChoice(Window(fieldId)));
}

void RADIOITEM::TellValues(const char* text, VALUETAKEN& taken)
{
    const LINESTR line(text);
    DYNSTR value;
    if (!GetField(line, DEFAULT_KEY, value))
        return;
    const int16_t count = FIELDLIST(line, "R").Count();
    const int16_t number = GetIntField(line, DEFAULT_KEY, 0);
    if (count == 0) {
        taken.Taken(DEFAULT_KEY, false, "the list has no entries: none is chosen");
        return;
    }
    const int16_t shown = ShownChoice(number, count);
    DYNSTR happens;
    if (shown != number)
        AppendDecimal(happens.Assign("no entry has that number, 0 to "),
                      static_cast<int16_t>(count - 1))
            .Append(": ");
    AppendDecimal(happens.Append("entry "), shown)
        .Append(" is chosen while the INI holds no value");
    taken.Taken(DEFAULT_KEY, shown == number, happens.Chars());
}
