#ifndef TABFORM_ITEMS_RADIOITEM_H
#define TABFORM_ITEMS_RADIOITEM_H

#include <cstdint>

#include "tabform/items/labeleditem.h"
#include "tabform/items/valuetaken.h"

// A "RADIO" line: a label and a drop-down list of fixed choices, the values
// of the keys R0, R1, ... up to the first missing index.  The profile
// stores the index of the chosen entry.  It reads its label and value keys.
class RADIOITEM : public LABELEDITEM {
public:
    RADIOITEM(const char* line, const ITEMKEYS& named, PROFILE* profile, DLGMETRICS* metrics,
              KEYWATCH* keys = nullptr);

    int16_t AddItems(int16_t firstId, BLOCKBUF& buffer, int16_t x, int16_t y) override;
    void Save() override;
    void Load() override;

    // What an item of `line` makes of its DEFAULT, when the line holds one.
    static void TellValues(const char* line, VALUETAKEN& taken);

private:
    int16_t choiceCount;
};

#endif
