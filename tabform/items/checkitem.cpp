#include "tabform/items/checkitem.h"

#include "tabform/layout/dlgmetrics.h"
#include "tabform/layout/dlgtemplate.h"
#include "tabform/profile/profile.h"
#include "tabform/text/controltext.h"
#include "tabform/text/dynstr.h"
#include "tabform/text/fields.h"
#include "tabform/text/linestr.h"
#include "win16/dlgapi.h"
#include "win16/styles.h"

namespace {

// The check box's record: checked and cleared by the box itself.
const uint32_t CHECK_STYLE =
    win16::WS_CHILD16 | win16::WS_VISIBLE16 | win16::WS_TABSTOP16 | win16::BS_AUTOCHECKBOX16;
const DLGRECORD CHECK_RECORD = {0, 0, 0, 0, 0, CHECK_STYLE, BUTTON_CLASS};

// A box is checked for any number but 0.
bool Checked(int16_t number)
{
    return number != 0;
}

}  // namespace

CHECKITEM::CHECKITEM(const char* line, const ITEMKEYS& named, PROFILE* profile, DLGMETRICS* metrics,
                     KEYWATCH* keys)
    : DLGITEM(line, named, profile, keys), metrics(metrics), controlId(0)
{
    height = metrics->ChoiceHeight();
    // The row's height stands in for the box drawn left of the text.  The
    // text is drawn as on a button: a TAB is not expanded.
    DYNSTR label;
    width =
        static_cast<int16_t>(height + metrics->DrawnTextWidth(Label(label), TEXTDRAWN::AS_BUTTON));
}

int16_t CHECKITEM::AddItems(int16_t firstId, BLOCKBUF& buffer, int16_t x, int16_t y)
{
    controlId = firstId;
    DLGRECORD box = CHECK_RECORD;
    box.x = x;
    box.y = y;
    box.cx = width;
    box.cy = height;
    box.id = controlId;
    AppendRecord(buffer, box);
    return 1;
}

void CHECKITEM::Load()
{
    DYNSTR text;
    SetScriptText(Window(controlId), Label(text));
    win16::SetCheck(Window(controlId), Checked(StoredNumber()));
}

void CHECKITEM::Save()
{
    DYNSTR key;
    profile->WriteInt(ValueKey(key), win16::GetCheck(Window(controlId)));
}

void CHECKITEM::TellValues(const char* text, VALUETAKEN& taken)
{
    const LINESTR line(text);
    DYNSTR value;
    if (GetField(line, DEFAULT_KEY, value))
        taken.Taken(DEFAULT_KEY, true,
                    Checked(GetIntField(line, DEFAULT_KEY, 0))
                        ? "the box is checked while the INI holds no value"
                        : "the box is unchecked while the INI holds no value");
}
