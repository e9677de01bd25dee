#ifndef TABFORM_ITEMS_EDITITEM_H
#define TABFORM_ITEMS_EDITITEM_H

#include <cstdint>

#include "tabform/items/labeleditem.h"
#include "tabform/items/valuetaken.h"
#include "tabform/text/dynstr.h"

// An "EDIT" line: a label and a one-line edit field whose text the profile
// stores as a string.  Besides its label and value keys it reads WIDTH
// (in capital X, default 8), MAXLEN (0: no limit), NOEMPTY (nonzero: OK
// refused while empty), DEFAULT (the text shown when the profile has
// none), PASSWORD (nonzero: the text is hidden), NUMBER (nonzero: only
// digits may be typed or pasted), READONLY (nonzero: the text cannot be
// changed and is never written back) and BROWSE (FILE or DIR: a button
// beside the field chooses a file's or a folder's path for it; none on a
// field that is read-only or takes digits only).  The
// field's text is carried in UTF-8, read and set through the
// wide-character functions, so that it keeps every letter.
class EDITITEM : public LABELEDITEM {
public:
    EDITITEM(const char* line, const ITEMKEYS& named, PROFILE* profile, DLGMETRICS* metrics,
             KEYWATCH* keys = nullptr);
    ~EDITITEM() override;

    int16_t AddItems(int16_t firstId, BLOCKBUF& buffer, int16_t x, int16_t y) override;
    // Follows every change of the field's text (EN_CHANGE).
    int16_t Command(int16_t id, uint16_t code) override;
    int16_t Validate() override;
    const char* ValueRefusal(DYNSTR& reason) override;
    void Save() override;
    void Load() override;
    PATHCHOICE PathChoice(int16_t id) const override;
    // Nonzero when `text` (UTF-8) may stand in the field; every text may.  The hook
    // through which a derived item filters what is typed and what is read
    // from the profile.
    virtual int16_t AcceptText(const char* text);

    // What an item of `line` makes of the values of PASSWORD, NUMBER,
    // READONLY and BROWSE, each that the line holds.
    static void TellValues(const char* line, VALUETAKEN& taken);

private:
    // The whole text of the field into `text`; false when there was no
    // memory to read it.
    bool ReadField(DYNSTR& text);
    // Whether the field may show `text` after a change.
    bool TakesChange(const DYNSTR& text);
    // Whether the number of field `key` sets what it names (it is not 0).
    bool Flag(const char* key) const;
    bool ReadOnly() const;
    // A password field: what is typed is shown as marks.
    bool Hidden() const;

    PATHCHOICE::KIND browse;  // what the button beside the field chooses
    DYNSTR value;             // the last text accepted for the field, UTF-8
};

#endif
