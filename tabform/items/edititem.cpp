#include "tabform/items/edititem.h"

#include <cstring>

#include "tabform/layout/dlgmetrics.h"
#include "tabform/layout/dlgtemplate.h"
#include "tabform/profile/profile.h"
#include "tabform/text/ansitext.h"
#include "tabform/text/asciichar.h"
#include "tabform/text/controltext.h"
#include "tabform/text/readgrowing.h"
#include "win16/dlgapi.h"
#include "win16/styles.h"

namespace {

// The field's record: bordered, its text scrolled sideways as it grows.
const uint32_t FIELD_STYLE = win16::WS_CHILD16 | win16::WS_VISIBLE16 | win16::WS_BORDER16
                             | win16::WS_TABSTOP16 | win16::ES_AUTOHSCROLL16;
const DLGRECORD EDIT_RECORD = {0, 0, 0, 0, 0, FIELD_STYLE, EDIT_CLASS};

// The button beside a field that chooses a path: "...", with room for its
// text and a margin on each side.
const uint32_t BROWSE_STYLE =
    win16::WS_CHILD16 | win16::WS_VISIBLE16 | win16::WS_TABSTOP16 | win16::BS_PUSHBUTTON16;
const DLGRECORD BROWSE_RECORD = {0, 0, 0, 0, 0, BROWSE_STYLE, BUTTON_CLASS};
const char BROWSE_TEXT[] = "...";
const int16_t BROWSE_MARGIN = 12;

// What BROWSE asks for, by its value compared exactly; nothing for any
// other value.
PATHCHOICE::KIND BrowseKind(const char* value)
{
    if (std::strcmp(value, "FILE") == 0)
        return PATHCHOICE::FILE;
    if (std::strcmp(value, "DIR") == 0)
        return PATHCHOICE::FOLDER;
    return PATHCHOICE::NONE;
}

bool AllDigits(const char* text)
{
    for (; *text; ++text)
        if (!IsDigitChar(*text))
            return false;
    return true;
}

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
    : LABELEDITEM(line, named, profile, metrics, keys), browse(PATHCHOICE::NONE)
{
    fieldWidth = metrics->TextWidth(FieldSample(IntField("WIDTH", DEFAULT_WIDTH)).Chars(), 0);
    // A field that cannot be changed gets no button to change it.
    DYNSTR asked;
    browse = BrowseKind(Field("BROWSE", asked));
    if (ReadOnly())
        browse = PATHCHOICE::NONE;
    if (browse != PATHCHOICE::NONE)
        buttonWidth = static_cast<int16_t>(
            metrics->DrawnTextWidth(BROWSE_TEXT, TEXTDRAWN::AS_BUTTON) + BROWSE_MARGIN);
    Arrange(metrics->EditHeight());
}

EDITITEM::~EDITITEM() = default;

int16_t EDITITEM::AddItems(int16_t firstId, BLOCKBUF& buffer, int16_t x, int16_t y)
{
    DLGRECORD field = EDIT_RECORD;
    field.cy = metrics->EditHeight();
    if (Hidden())
        field.style |= win16::ES_PASSWORD16;
    if (IntField("NUMBER", 0) != 0)
        field.style |= win16::ES_NUMBER32;
    if (ReadOnly())
        field.style |= win16::ES_READONLY16;
    if (browse == PATHCHOICE::NONE)
        return AppendLabelAndField(firstId, buffer, x, y, field);
    DLGRECORD button = BROWSE_RECORD;
    button.cy = metrics->EditHeight();
    return AppendLabelAndField(firstId, buffer, x, y, field, &button);
}

void EDITITEM::Load()
{
    ShowLabel();
    if (browse != PATHCHOICE::NONE)
        win16::SetControlText(Window(static_cast<int16_t>(fieldId + 1)), BROWSE_TEXT);
    // The line's default stands until the profile gives a value, an empty
    // one included.
    DYNSTR written;
    AnsiToUtf8(Field(DEFAULT_KEY, written), value);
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
    if (TakesChange(text)) {
        value.Assign(text);
    } else {
        // Raises a further EN_CHANGE at once, which reads the restored text.
        SetControlTextUtf8(Window(fieldId), value.Chars());
        win16::AlertBeep(0);
    }
    return 1;
}

// A field for digits refuses a change that leaves other characters in it:
// the field itself refuses them typed, not pasted.  The text it shows
// already (a stored one may hold others) stays, as a longer stored text
// does in a field whose typing is limited.
bool EDITITEM::TakesChange(const DYNSTR& text)
{
    if (!AcceptText(text.Chars()))
        return false;
    return IntField("NUMBER", 0) == 0 || std::strcmp(text.Chars(), value.Chars()) == 0
           || AllDigits(text.Chars());
}

bool EDITITEM::ReadField(DYNSTR& text)
{
    return ReadGrowing(text, FIRST_ROOM, [this](char* buffer, int16_t room) {
        return GetControlTextUtf8(Window(fieldId), buffer, room);
    });
}

bool EDITITEM::ReadOnly() const
{
    return IntField("READONLY", 0) != 0;
}

bool EDITITEM::Hidden() const
{
    return IntField("PASSWORD", 0) != 0;
}

// A read-only field is never written back, so it refuses nothing: the
// user could not change what it shows.
int16_t EDITITEM::Validate()
{
    if (IntField("NOEMPTY", 0) == 0 || ReadOnly())
        return 1;
    return value.Length() != 0;
}

const char* EDITITEM::ValueRefusal(DYNSTR& reason)
{
    if (ReadOnly())
        return nullptr;
    return profile->ValueRefusal(value.Chars(), Hidden() ? PROFILE::HIDDEN : PROFILE::SHOWN,
                                 reason);
}

// A read-only field leaves the stored value as it is, byte for byte.
void EDITITEM::Save()
{
    if (ReadOnly())
        return;
    DYNSTR key;
    profile->WriteString(ValueKey(key), value.Chars());
}

PATHCHOICE EDITITEM::PathChoice(int16_t id) const
{
    if (browse == PATHCHOICE::NONE || id != fieldId + 1)
        return {PATHCHOICE::NONE, nullptr};
    return {browse, Window(fieldId)};
}

int16_t EDITITEM::AcceptText(const char*)
{
    return 1;
}
