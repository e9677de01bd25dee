#ifndef TABFORM_ITEMS_LABELEDITEM_H
#define TABFORM_ITEMS_LABELEDITEM_H

#include <cstdint>

#include "tabform/items/dlgitem.h"

class DLGMETRICS;
struct DLGRECORD;

// An item of two controls: a static label and a field, the label left of
// the field when both fit in two thirds of the screen's width, else above
// it.  The edit item and the choice-list item have this shape.
class LABELEDITEM : public DLGITEM {
protected:
    // Measures the label; the kind then sets `fieldWidth` and calls Arrange.
    LABELEDITEM(const char* line, const ITEMKEYS& named, PROFILE* profile, DLGMETRICS* metrics,
                KEYWATCH* keys);

    // Sets `sideBySide`, `width` and `height` for a field row of
    // `rowHeight`.
    void Arrange(int16_t rowHeight);
    // Appends the label's record and then `field`'s, placed and numbered
    // here (its cy, style and class as given); returns 2.
    int16_t AppendLabelAndField(int16_t firstId, BLOCKBUF& buffer, int16_t x, int16_t y,
                                DLGRECORD field);
    // Puts the label's text into the label control.
    void ShowLabel();

    DLGMETRICS* metrics;
    int16_t labelId;
    int16_t fieldId;
    int16_t labelWidth;
    int16_t fieldWidth;
    int16_t sideBySide;
};

#endif
