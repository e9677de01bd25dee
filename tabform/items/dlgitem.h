#ifndef TABFORM_ITEMS_DLGITEM_H
#define TABFORM_ITEMS_DLGITEM_H

#include <cstdint>

#include "tabform/items/itemkeys.h"
#include "tabform/items/keywatch.h"
#include "tabform/text/fieldlist.h"
#include "tabform/text/linestr.h"
#include "win16/handles.h"

class BLOCKBUF;
class DYNSTR;
class PROFILE;

// What a click on one of an item's controls asks the dialog to choose for
// the item: the path of a file or of a folder, which goes into `field`.
struct PATHCHOICE {
    enum KIND { NONE, FILE, FOLDER } kind;
    HWND field;
};

// One control line of the dialog script as an item of the dialog: it
// measures itself when made, appends the template records of its controls,
// fills its controls from the profile when the dialog opens and writes
// their state back.
class DLGITEM {
public:
    // `named` is the value and label keys of the item's kind; `keys`, when
    // given, is told about every key the item looks up.
    DLGITEM(const char* line, const ITEMKEYS& named, PROFILE* profile, KEYWATCH* keys);
    virtual ~DLGITEM();
    DLGITEM(const DLGITEM&) = delete;
    DLGITEM& operator=(const DLGITEM&) = delete;

    // Appends one record per control to `buffer`, the controls numbered from
    // `firstId` up, the item's area from (x, y); returns how many.
    virtual int16_t AddItems(int16_t firstId, BLOCKBUF& buffer, int16_t x, int16_t y) = 0;
    // A notification `code` from control `id` of the item; nonzero when
    // handled.
    virtual int16_t Command(int16_t id, uint16_t code);
    // Nonzero when the item lets the dialog close with OK.
    virtual int16_t Validate();
    // Why the profile cannot keep the item's value as it stands, in
    // `reason`, and its text; null when it can.  Asked of an item that
    // passed Validate.
    virtual const char* ValueRefusal(DYNSTR& reason);
    virtual void Save() = 0;
    virtual void Load() = 0;
    // What a click on control `id` of the item asks the dialog to choose;
    // nothing by default.
    virtual PATHCHOICE PathChoice(int16_t id) const;

    // Records the windows of the running dialog's controls, indexed by
    // control id, and loads the item's controls.  `controlWindows` must
    // outlive the run of the dialog.
    void Attach(const HWND* controlWindows);

    // The item's area in dialog units.
    int16_t Width() const { return width; }
    int16_t Height() const { return height; }

    // The profile key of the item's value, in `out`: the field of its
    // kind's value key, empty when the line or the kind has none, with a
    // '?' for each letter the code page lacks; returns its text.
    const char* ValueKey(DYNSTR& out) const;
    // The item's label, likewise from its kind's label key.
    const char* Label(DYNSTR& out) const;
    // The tip for the item's controls, empty when the line has none.
    const char* Tip(DYNSTR& out) const;

protected:
    // The fields of the item's line, every one read through these.
    // The value of field `key` in `out`, empty when the line has none;
    // returns its text.
    const char* Field(const char* key, DYNSTR& out) const;
    // The window of control `id` of the item, kept since Attach.
    HWND Window(int16_t id) const { return controlWindows[id]; }
    // The value of field `key` as a number, `absent` when there is none.
    int16_t IntField(const char* key, int16_t absent) const;
    // Whether the line has a field `key`, whatever its value.
    bool HasField(const char* key) const;
    // The number stored under the value key, 0 when the stored text is
    // empty; when nothing is stored, the line's DEFAULT or else 0.
    int16_t StoredNumber();
    // The fields prefix0, prefix1, ... as a list.
    FIELDLIST List(const char* prefix) const;

    PROFILE* profile;
    int16_t height;
    int16_t width;

private:
    void Asked(const char* key, KEYWATCH::USE use) const;
    const char* NamedField(const char* key, DYNSTR& out) const;

    LINESTR itemLine;
    ITEMKEYS named;

    KEYWATCH* keys;
    const HWND* controlWindows;
};

#endif
