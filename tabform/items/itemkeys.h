#ifndef TABFORM_ITEMS_ITEMKEYS_H
#define TABFORM_ITEMS_ITEMKEYS_H

// The two keys of an item's line that the base item reads for every kind,
// as the table of line kinds names them for the item's kind; null where
// the kind has none.
struct ITEMKEYS {
    const char* value;  // names the profile key that keeps the item's value
    const char* label;  // the text shown with the item
};

// The tip shown when the mouse rests on any item's controls, read by the
// base item for every kind.
const char TIP_KEY[] = "TIP";

// What a line of a kind that keeps a value shows when the profile has no
// value for it.
const char DEFAULT_KEY[] = "DEFAULT";

#endif
