#ifndef TABFORM_ITEMS_CHECKITEM_H
#define TABFORM_ITEMS_CHECKITEM_H

#include <cstdint>

#include "tabform/items/dlgitem.h"
#include "tabform/items/valuetaken.h"

class DLGMETRICS;

// A "CHECK" line: one automatic check box whose text is the label.  The
// profile stores 1 when it is checked, 0 when not.  It reads its label and value keys.
class CHECKITEM : public DLGITEM {
public:
    CHECKITEM(const char* line, const ITEMKEYS& named, PROFILE* profile, DLGMETRICS* metrics,
              KEYWATCH* keys = nullptr);

    int16_t AddItems(int16_t firstId, BLOCKBUF& buffer, int16_t x, int16_t y) override;
    void Save() override;
    void Load() override;

    // What an item of `line` makes of its DEFAULT, when the line holds one.
    static void TellValues(const char* line, VALUETAKEN& taken);

protected:
    DLGMETRICS* metrics;
    int16_t controlId;
};

#endif
