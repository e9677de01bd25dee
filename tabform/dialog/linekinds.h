#ifndef TABFORM_DIALOG_LINEKINDS_H
#define TABFORM_DIALOG_LINEKINDS_H

#include "tabform/items/itemkeys.h"
#include "tabform/items/valuetaken.h"

class DLGITEM;
class DLGMETRICS;
class KEYWATCH;
class PROFILE;

// What the program reads of each kind of script line: the table that the
// loading, the script checker and the tests share.

// A kind of line: its keyword (compared exactly), every key looked up on
// it and those of them read as numbers, each list ended by null, and the
// prefix of the numbered keys prefix0, prefix1, ... read as a list (null
// when there is none).
struct LINEKIND {
    const char* keyword;
    const char* const* keys;
    const char* const* numericKeys;
    const char* listPrefix;
};

// The keys of the DIALOG line: the dialog's name, its caption, the texts
// of OK and Cancel, the prefix of the tab titles.
const char DIALOG_NAME_KEY[] = "VAR";
const char DIALOG_CAPTION_KEY[] = "LABEL";
const char DIALOG_OK_KEY[] = "OK";
const char DIALOG_CANCEL_KEY[] = "CANCEL";
const char DIALOG_TAB_PREFIX[] = "G";

// The line that starts a definition and the one that ends it.
extern const LINEKIND DIALOG_LINE;
extern const LINEKIND END_LINE;

// The tab page of a control line, which the dialog reads as a number from
// a line of every item kind.
const char PAGE_KEY[] = "GROUP";

// A control line: its kind, read by its item, and how the item is made
// (null when it cannot be allocated).  The keys of `line` are those that
// the item reads besides the two named in `named`, which the base item
// reads (a kind that keeps no value, or shows no label, names none), the
// tip key, which the base item reads for every kind, and the page key,
// which the dialog reads.  `tellValues` (null when none has one) tells what
// an item of `line` makes of the values of the keys whose effect depends
// on them, by the item's own rules.
using MAKEITEM = DLGITEM* (*)(const char* line, const ITEMKEYS& named, PROFILE* profile,
                              DLGMETRICS* metrics, KEYWATCH* keys);
using TELLVALUES = void (*)(const char* line, VALUETAKEN& taken);
struct ITEMKIND {
    LINEKIND line;
    ITEMKEYS named;
    MAKEITEM make;
    TELLVALUES tellValues;
};

extern const ITEMKIND EDIT_KIND;
extern const ITEMKIND CHECK_KIND;
extern const ITEMKIND RADIO_KIND;

// Every item kind, ended by null.
extern const ITEMKIND* const ITEM_KINDS[];

// The item kinds that the loading and the checker know: ITEM_KINDS, or
// the table (ended by null) that a test installed in their place, for a
// kind that the program does not ship.  Installing null restores
// ITEM_KINDS; returns the table it replaces.
const ITEMKIND* const* ItemKinds();
const ITEMKIND* const* InstallItemKinds(const ITEMKIND* const* kinds);

// The kind of item made of a line with exactly this keyword; null when
// such a line makes none.
const ITEMKIND* ItemKindOf(const char* keyword);

// The item of `kind` made of `line` (null when it cannot be allocated).
DLGITEM* MakeItem(const ITEMKIND& kind, const char* line, PROFILE* profile, DLGMETRICS* metrics,
                  KEYWATCH* keys);

#endif
