#ifndef TABFORM_DIALOG_DLGITEMS_H
#define TABFORM_DIALOG_DLGITEMS_H

#include "tabform/dialog/modaldlg.h"

class DLGITEM;

// Calls action(item, id) for every item of the dialog once, in script
// order, with the first control id of the item; an item owns consecutive
// ids, so it is taken where it differs from the one taken last. Stops when
// the action returns false; returns false then, else true.
template <class ACTION>
bool ForEachItem(const MODALDLG& dialog, ACTION action)
{
    const DLGITEM* previous = nullptr;
    const int end = dialog.FirstItemId() + dialog.ItemControlCount();
    for (int id = dialog.FirstItemId(); id < end && id < MODALDLG::SLOT_COUNT; ++id) {
        DLGITEM* item = dialog.Slot(id).item;
        if (!item || item == previous)
            continue;
        previous = item;
        if (!action(item, id))
            return false;
    }
    return true;
}

#endif
