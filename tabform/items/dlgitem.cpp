#include "tabform/items/dlgitem.h"

#include "tabform/profile/profile.h"
#include "tabform/text/decimal.h"
#include "tabform/text/fields.h"
#include "tabform/text/scriptencoding.h"

DLGITEM::DLGITEM(const char* line, const ITEMKEYS& named, PROFILE* profile, KEYWATCH* keys)
    : profile(profile), height(0), width(0), itemLine(line), named(named), keys(keys),
      controlWindows(nullptr)
{
}

DLGITEM::~DLGITEM() = default;

int16_t DLGITEM::Command(int16_t, uint16_t)
{
    return 0;
}

int16_t DLGITEM::Validate()
{
    return 1;
}

const char* DLGITEM::ValueRefusal(DYNSTR&)
{
    return nullptr;
}

PATHCHOICE DLGITEM::PathChoice(int16_t) const
{
    return {PATHCHOICE::NONE, nullptr};
}

void DLGITEM::Attach(const HWND* windows)
{
    // Stored first, because Load reaches the controls through Window().
    controlWindows = windows;
    Load();
}

const char* DLGITEM::Field(const char* key, DYNSTR& out) const
{
    Asked(key, KEYWATCH::TEXT);
    GetField(itemLine, key, out);
    // The text belongs to `out` and lasts no longer than it.
    return out.Chars();
}

const char* DLGITEM::ValueKey(DYNSTR& out) const
{
    // A key stays in the code page: a letter it lacks is a '?', as the
    // file's own code page would have it.
    NamedField(named.value, out);
    return out.Assign(Unmarked(out.Chars()).c_str()).Chars();
}

const char* DLGITEM::Label(DYNSTR& out) const
{
    return NamedField(named.label, out);
}

const char* DLGITEM::Tip(DYNSTR& out) const
{
    return Field(TIP_KEY, out);
}

const char* DLGITEM::NamedField(const char* key, DYNSTR& out) const
{
    if (key)
        return Field(key, out);
    out.Assign("");
    return out.Chars();
}

int16_t DLGITEM::IntField(const char* key, int16_t absent) const
{
    Asked(key, KEYWATCH::NUMBER);
    return GetIntField(itemLine, key, absent);
}

bool DLGITEM::HasField(const char* key) const
{
    Asked(key, KEYWATCH::TEXT);
    DYNSTR value;
    return GetField(itemLine, key, value) != nullptr;
}

// Without a DEFAULT the profile reads the number itself, as it always did.
// With one, the stored text is read with the default's number in its place,
// so that an empty stored value (which the system's number reading may
// answer with the default) reads as 0 and only a missing one as the
// default.
int16_t DLGITEM::StoredNumber()
{
    DYNSTR key;
    ValueKey(key);
    if (!HasField(DEFAULT_KEY))
        return profile->GetInt(key.Chars(), 0);
    DYNSTR stored;
    AppendDecimal(stored, IntField(DEFAULT_KEY, 0));
    return ReadInt16(profile->GetString(key.Chars(), stored));
}

FIELDLIST DLGITEM::List(const char* prefix) const
{
    Asked(prefix, KEYWATCH::LIST);
    return FIELDLIST(itemLine, prefix);
}

void DLGITEM::Asked(const char* key, KEYWATCH::USE use) const
{
    if (keys)
        keys->Asked(key, use);
}
