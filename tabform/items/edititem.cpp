#include "tabform/items/edititem.h"

#include <cstring>

#include "tabform/layout/dlgmetrics.h"
#include "tabform/layout/dlgtemplate.h"
#include "tabform/profile/profile.h"
#include "tabform/text/ansitext.h"
#include "tabform/text/asciichar.h"
#include "tabform/text/controltext.h"
#include "tabform/text/fields.h"
#include "tabform/text/linestr.h"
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

// A key that sets one style of the field when its number is not 0, and
// what the field does with the key set and not set.
struct FIELDFLAG {
    const char* key;
    uint32_t style;
    const char* on;
    const char* off;
};
const char PASSWORD_KEY[] = "PASSWORD";
const char NUMBER_KEY[] = "NUMBER";
const char READONLY_KEY[] = "READONLY";
const FIELDFLAG FLAGS[] = {
    {PASSWORD_KEY, win16::ES_PASSWORD16, "what is typed is hidden", "what is typed is shown"},
    {NUMBER_KEY, win16::ES_NUMBER32, "only digits can be typed or pasted", "any text can be typed"},
    {READONLY_KEY, win16::ES_READONLY16, "the field cannot be changed and OK never writes it",
     "the field can be changed"},
};

bool FlagSet(int16_t number)
{
    return number != 0;
}

const char BROWSE_KEY[] = "BROWSE";

// The button that BROWSE asks for, by its value compared exactly, and what
// becomes of it.  A field that cannot be changed gets none, nor one for
// digits only, which would refuse every path chosen.
struct BROWSEBUTTON {
    PATHCHOICE::KIND kind;
    const char* happens;
};
BROWSEBUTTON BrowseButton(const char* asked, bool readOnly, bool digitsOnly)
{
    PATHCHOICE::KIND kind = PATHCHOICE::NONE;
    if (std::strcmp(asked, "FILE") == 0)
        kind = PATHCHOICE::FILE;
    else if (std::strcmp(asked, "DIR") == 0)
        kind = PATHCHOICE::FOLDER;
    else
        return {kind, "only FILE and DIR, in capitals, give a button: the field has none"};
    if (readOnly)
        return {PATHCHOICE::NONE, "a read-only field has no button"};
    if (digitsOnly)
        return {PATHCHOICE::NONE,
                "a field for digits only (NUMBER) has no button: it would refuse every path"};
    return {kind, kind == PATHCHOICE::FILE ? "a button beside the field opens File Open"
                                           : "a button beside the field opens the folder picker"};
}

// The default as the field shows it, as the INI's own values read: the
// system's profile reading drops the blanks at the end of a default text,
// and (Wine's) the quotes around it.  Dropped here first, the same on every
// system, so that the profile hands back the very default it was given and
// knows the key was absent, which OK then writes.  Returns whether
// anything was dropped.
bool DefaultShown(DYNSTR& text)
{
    const int16_t length = static_cast<int16_t>(text.Length());
    int16_t kept = length;
    while (kept > 0 && text.CharAt(static_cast<int16_t>(kept - 1)) == ' ')
        text.CharAt(--kept) = '\0';
    const char first = text.CharAt(0);
    if (kept >= 2 && (first == '"' || first == '\'')
        && text.CharAt(static_cast<int16_t>(kept - 1)) == first) {
        text.CharAt(static_cast<int16_t>(kept - 1)) = '\0';
        text.Assign(DYNSTR(text.Chars() + 1));
        kept = -1;
    }
    return kept != length;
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
    DYNSTR asked;
    browse = BrowseButton(Field(BROWSE_KEY, asked), Flag(READONLY_KEY), Flag(NUMBER_KEY)).kind;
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
    for (const FIELDFLAG& flag : FLAGS)
        if (Flag(flag.key))
            field.style |= flag.style;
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
    Field(DEFAULT_KEY, written);
    DefaultShown(written);
    AnsiToUtf8(written.Chars(), value);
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
    return !Flag(NUMBER_KEY) || std::strcmp(text.Chars(), value.Chars()) == 0
           || AllDigits(text.Chars());
}

bool EDITITEM::ReadField(DYNSTR& text)
{
    return ReadGrowing(text, FIRST_ROOM, [this](char* buffer, int16_t room) {
        return GetControlTextUtf8(Window(fieldId), buffer, room);
    });
}

bool EDITITEM::Flag(const char* key) const
{
    return FlagSet(IntField(key, 0));
}

bool EDITITEM::ReadOnly() const
{
    return Flag(READONLY_KEY);
}

bool EDITITEM::Hidden() const
{
    return Flag(PASSWORD_KEY);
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

void EDITITEM::TellValues(const char* text, VALUETAKEN& taken)
{
    const LINESTR line(text);
    auto flag = [&line](const char* key) { return FlagSet(GetIntField(line, key, 0)); };
    DYNSTR value;
    for (const FIELDFLAG& each : FLAGS)
        if (GetField(line, each.key, value))
            taken.Taken(each.key, true, flag(each.key) ? each.on : each.off);
    if (GetField(line, DEFAULT_KEY, value) && DefaultShown(value))
        taken.Taken(DEFAULT_KEY, false,
                    "the field shows it as the INI reads its values, without the blanks at its "
                    "end and the quotes around it");
    if (GetField(line, BROWSE_KEY, value)) {
        const BROWSEBUTTON button =
            BrowseButton(value.Chars(), flag(READONLY_KEY), flag(NUMBER_KEY));
        taken.Taken(BROWSE_KEY, button.kind != PATHCHOICE::NONE, button.happens);
    }
}
