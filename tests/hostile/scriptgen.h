// TABFORM scripts made to order for the hostile-input tests and the
// benchmark: a dialog named TABFORM with numbered items, each of a kind
// chosen by its number, optionally padded to an exact file size.
#pragma once

#include <cstddef>
#include <string>

namespace scriptgen {

enum class KIND { Edit, Check, Radio };

// Item n is an EDIT, CHECK or RADIO item in turn; its profile key is V<n>.
KIND KindOf(int item);
std::string KeyOf(int item);
// Template controls of an item of that kind: 2, 1 or 2.
int ControlsOf(KIND kind);
// Items 0 ... count-1 together.
int ControlsOfItems(int count);

// A stored value that item n's control takes and gives back unchanged when
// the dialog is closed with OK: a text for an edit field, 1 for a check box,
// index 2 (of its three choices) for a choice list.
std::string RoundTripValue(int item);

// A dialog of `tabs` tabs (T0, T1, ...) and `items` items spread over the
// pages, every line ended by CR LF.  With `size` nonzero the labels are
// lengthened evenly and a final comment line pads the script to exactly
// `size` bytes; `size` must leave room for the lines themselves.
std::string Script(int tabs, int items, size_t size = 0);

// The [DEFAULT] section of an INI file holding RoundTripValue for items
// 0 ... count-1 and `tab` under the dialog's name.
std::string Profile(int items, int tab);

}  // namespace scriptgen
