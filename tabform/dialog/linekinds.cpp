#include "tabform/dialog/linekinds.h"

#include <cstring>
#include <new>

#include "tabform/items/checkitem.h"
#include "tabform/items/edititem.h"
#include "tabform/items/radioitem.h"

namespace {

const char* const NONE[] = {nullptr};

const char* const DIALOG_KEYS[] = {DIALOG_NAME_KEY, DIALOG_CAPTION_KEY, DIALOG_OK_KEY,
                                   DIALOG_CANCEL_KEY, nullptr};

// Every kind keeps its value under the profile key that VAR names and
// shows the text of LABEL.
const ITEMKEYS VALUE_AND_LABEL = {"VAR", "LABEL"};

// The keys after NOEMPTY, and DEFAULT on every kind, are unknown to older
// copies, which pass over them.  Keys match by their first letters, so no
// key of a line is the start of another key of the same line.
const char* const EDIT_KEYS[] = {"WIDTH",  "MAXLEN",   "NOEMPTY", DEFAULT_KEY, "PASSWORD",
                                 "NUMBER", "READONLY", "BROWSE",  nullptr};
const char* const EDIT_NUMBERS[] = {"WIDTH",  "MAXLEN",   "NOEMPTY", "PASSWORD",
                                    "NUMBER", "READONLY", nullptr};
// A check box's default is 0 or 1, a list's the number of a choice.
const char* const CHOICE_KEYS[] = {DEFAULT_KEY, nullptr};

template <class ITEM>
DLGITEM* Make(const char* line, const ITEMKEYS& named, PROFILE* profile, DLGMETRICS* metrics,
              KEYWATCH* keys)
{
    return new (std::nothrow) ITEM(line, named, profile, metrics, keys);
}

const ITEMKIND* const* installedKinds = nullptr;

}  // namespace

// Neither line is in ITEM_KINDS, so a second DIALOG line inside a definition makes no control.
const LINEKIND DIALOG_LINE = {"DIALOG", DIALOG_KEYS, NONE, DIALOG_TAB_PREFIX};
const LINEKIND END_LINE = {"ENDDIALOG", NONE, NONE, nullptr};

const ITEMKIND EDIT_KIND = {{"EDIT", EDIT_KEYS, EDIT_NUMBERS, nullptr},
                            VALUE_AND_LABEL,
                            Make<EDITITEM>,
                            EDITITEM::TellValues};
const ITEMKIND CHECK_KIND = {{"CHECK", CHOICE_KEYS, CHOICE_KEYS, nullptr},
                             VALUE_AND_LABEL,
                             Make<CHECKITEM>,
                             CHECKITEM::TellValues};
const ITEMKIND RADIO_KIND = {{"RADIO", CHOICE_KEYS, CHOICE_KEYS, "R"},
                             VALUE_AND_LABEL,
                             Make<RADIOITEM>,
                             RADIOITEM::TellValues};

// ItemKindOf stops at the closing null, so a new kind goes before it.
const ITEMKIND* const ITEM_KINDS[] = {&EDIT_KIND, &CHECK_KIND, &RADIO_KIND, nullptr};

const ITEMKIND* const* ItemKinds()
{
    return installedKinds ? installedKinds : ITEM_KINDS;
}

const ITEMKIND* const* InstallItemKinds(const ITEMKIND* const* kinds)
{
    const ITEMKIND* const* replaced = ItemKinds();
    installedKinds = kinds;
    return replaced;
}

const ITEMKIND* ItemKindOf(const char* keyword)
{
    for (const ITEMKIND* const* kind = ItemKinds(); *kind; ++kind)
        if (std::strcmp((*kind)->line.keyword, keyword) == 0)
            return *kind;
    return nullptr;
}

DLGITEM* MakeItem(const ITEMKIND& kind, const char* line, PROFILE* profile, DLGMETRICS* metrics,
                  KEYWATCH* keys)
{
    return kind.make(line, kind.named, profile, metrics, keys);
}
