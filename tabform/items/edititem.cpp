#include "tabform/items/edititem.h"

#include "tabform/layout/dlgmetrics.h"
#include "tabform/layout/dlgtemplate.h"
#include "tabform/profile/profile.h"
#include "tabform/text/controltext.h"
#include "tabform/text/readgrowing.h"
#include "win16/dlgapi.h"
#include "win16/styles.h"

namespace {

// The field's record: bordered, its text scrolled sideways as it grows.
const uint32_t FIELD_STYLE = win16::WS_CHILD16 | win16::WS_VISIBLE16 | win16::WS_BORDER16
                             | win16::WS_TABSTOP16 | win16::ES_AUTOHSCROLL16;
const DLGRECORD EDIT_RECORD = {0, 0, 0, 0, 0, FIELD_STYLE, EDIT_CLASS};

// The field's width in capital X when the line gives none.
const int16_t DEFAULT_WIDTH = 8;

// The field is read with room for this many characters, doubled while the
// text may have been cut, up to the most that a string can reserve.
const int16_t FIRST_ROOM = 100;

// The sample text whose width is the field's: `count` capital X.
DYNSTR FieldSample(int16_t count)
{
    DYNSTR sample(count > 0 ? count : 0);
    for (int16_t i = 0; i < count; ++i)
        sample.AppendChar('X');
    return sample;
}

}  // namespace

EDITITEM::EDITITEM(const char* line, const ITEMKEYS& named, PROFILE* profile, DLGMETRICS* metrics,
                   KEYWATCH* keys)
    : LABELEDITEM(line, named, profile, metrics, keys)
{
    fieldWidth = metrics->TextWidth(FieldSample(IntField("WIDTH", DEFAULT_WIDTH)).Chars(), 0);
    Arrange(metrics->EditHeight());
}

EDITITEM::~EDITITEM() = default;

int16_t EDITITEM::AddItems(int16_t firstId, BLOCKBUF& buffer, int16_t x, int16_t y)
{
    DLGRECORD field = EDIT_RECORD;
    field.cy = metrics->EditHeight();
    return AppendLabelAndField(firstId, buffer, x, y, field);
}

void EDITITEM::Load()
{
    ShowLabel();
    DYNSTR key;
    profile->GetString(ValueKey(key), value);
    if (!AcceptText(value.Chars()))
        value.Assign("");
    // The template makes every field empty: an empty value is there already,
    // without the text set and its change notified and read back.
    if (value.Length() != 0)
        SetControlTextUtf8(Window(fieldId), value.Chars());
    // Set after the text, so a longer stored text is shown whole and only
    // typing is limited.
    const int16_t limit = IntField("MAXLEN", 0);
    if (limit != 0)
        win16::LimitText(Window(fieldId), static_cast<uint16_t>(limit));
}

int16_t EDITITEM::Command(int16_t, uint16_t code)
{
    if (code != win16::EN_CHANGE16)
        return 0;
    DYNSTR text;
    if (!ReadField(text))
        return 1;
    if (AcceptText(text.Chars())) {
        value.Assign(text);
    } else {
        // Raises a further EN_CHANGE at once, which reads the restored text.
        SetControlTextUtf8(Window(fieldId), value.Chars());
        win16::AlertBeep(0);
    }
    return 1;
}

bool EDITITEM::ReadField(DYNSTR& text)
{
    return ReadGrowing(text, FIRST_ROOM, [this](char* buffer, int16_t room) {
        return GetControlTextUtf8(Window(fieldId), buffer, room);
    });
}

int16_t EDITITEM::Validate()
{
    if (IntField("NOEMPTY", 0) == 0)
        return 1;
    return value.Length() != 0;
}

const char* EDITITEM::ValueRefusal(DYNSTR& reason)
{
    return profile->ValueRefusal(value.Chars(), reason);
}

void EDITITEM::Save()
{
    DYNSTR key;
    profile->WriteString(ValueKey(key), value.Chars());
}

int16_t EDITITEM::AcceptText(const char*)
{
    return 1;
}
