#ifndef TABFORM_ITEMS_ITEMKEYS_H
#define TABFORM_ITEMS_ITEMKEYS_H

// The two keys of an item's line that the base item reads for every kind,
// as the table of line kinds names them for the item's kind; null where
// the kind has none.
struct ITEMKEYS {
    const char* value;  // names the profile key that keeps the item's value
    const char* label;  // the text shown with the item
};

#endif
