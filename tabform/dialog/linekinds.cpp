/*
 * Ties each script keyword to the keys read from its line and, for items, to the function that
 * makes one; MODALDLG::CreateItem looks the keyword up through ItemKindOf and calls that function.
 */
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

const char* const EDIT_KEYS[] = {"VAR", "LABEL", "WIDTH", "MAXLEN", "NOEMPTY", nullptr};
const char* const EDIT_NUMBERS[] = {"WIDTH", "MAXLEN", "NOEMPTY", nullptr};
const char* const CHECK_KEYS[] = {"VAR", "LABEL", nullptr};
const char* const RADIO_KEYS[] = {"VAR", "LABEL", nullptr};

// Each instantiation fits MAKEITEM, so a table can hold it; nothrow makes a failed allocation
// null, and AddItem then leaves the line out.
template <class ITEM>
DLGITEM* Make(const char* line, PROFILE* profile, DLGMETRICS* metrics, KEYWATCH* keys)
{
    return new (std::nothrow) ITEM(line, profile, metrics, keys);
}

}  // namespace

// Neither line is in ITEM_KINDS, so a second DIALOG line inside a definition makes no control.
const LINEKIND DIALOG_LINE = {"DIALOG", DIALOG_KEYS, NONE, DIALOG_TAB_PREFIX};
const LINEKIND END_LINE = {"ENDDIALOG", NONE, NONE, nullptr};

const ITEMKIND EDIT_KIND = {{"EDIT", EDIT_KEYS, EDIT_NUMBERS, nullptr}, Make<EDITITEM>};
const ITEMKIND CHECK_KIND = {{"CHECK", CHECK_KEYS, NONE, nullptr}, Make<CHECKITEM>};
const ITEMKIND RADIO_KIND = {{"RADIO", RADIO_KEYS, NONE, "R"}, Make<RADIOITEM>};

// ItemKindOf stops at the closing null, so a new kind goes before it.
const ITEMKIND* const ITEM_KINDS[] = {&EDIT_KIND, &CHECK_KIND, &RADIO_KIND, nullptr};

const ITEMKIND* ItemKindOf(const char* keyword)
{
    for (const ITEMKIND* const* kind = ITEM_KINDS; *kind; ++kind)
        if (std::strcmp((*kind)->line.keyword, keyword) == 0)
            return *kind;
    return nullptr;
}
