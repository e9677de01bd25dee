#ifndef TABFORM_ITEMS_LABELEDITEM_H
#define TABFORM_ITEMS_LABELEDITEM_H

#include <cstdint>

#include "tabform/items/dlgitem.h"

class DLGMETRICS;
struct DLGRECORD;

// An item of two controls: a static label and a field, the label left of
// the field when both fit in two thirds of the screen's width, else above
// it.  The edit item and the choice-list item have this shape; a button
// may follow the field on its row, which then counts as the field's.
class LABELEDITEM : public DLGITEM {
protected:
    // Measures the label; the kind then sets `fieldWidth` and calls Arrange.
    LABELEDITEM(const char* line, const ITEMKEYS& named, PROFILE* profile, DLGMETRICS* metrics,
                KEYWATCH* keys);

    // Sets `sideBySide`, `width` and `height` for a field row of
    // `rowHeight`, the button's room included when `buttonWidth` is set.
    void Arrange(int16_t rowHeight);
    // Appends the label's record, then `field`'s and, when given,
    // `button`'s right of the field, each placed and numbered here (cy,
    // style and class as given); returns how many.
    int16_t AppendLabelAndField(int16_t firstId, BLOCKBUF& buffer, int16_t x, int16_t y,
                                DLGRECORD field, const DLGRECORD* button = nullptr);
    // Puts the label's text into the label control.
    void ShowLabel();

    DLGMETRICS* metrics;
    int16_t labelId;
    int16_t fieldId;
    int16_t labelWidth;
    int16_t fieldWidth;
    int16_t buttonWidth;  // 0: no button beside the field
    int16_t sideBySide;
};

#endif
