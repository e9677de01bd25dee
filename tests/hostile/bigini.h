// A dialog of edit fields and a large INI file around its section, for the
// saves that must leave every other byte of the file as it was.
#pragma once

#include <map>
#include <string>

namespace hostile {

// The dialog: no tabs, edit fields E0 ... E11; field k has the id
// EditFieldId(k).
std::string FieldsScript();
int EditFieldId(int k);
const int FIELD_COUNT = 12;

// What each key holds after a copy tagged `tag` saved: Ek is "tag k".
std::map<std::string, std::string> TaggedValues(const std::string& tag);

// An INI text of about `bytes` bytes: [DEFAULT] with the fields' keys
// tagged "old" among other keys, then `sections` sections of other
// programs, with comments, blank lines, and spaces around keys and values.
std::string BigIni(int sections, std::size_t bytes);

// `text` without the lines of section `section` (its header up to the
// next header), byte for byte otherwise.
std::string WithoutSection(const std::string& text, const std::string& section);

}  // namespace hostile
