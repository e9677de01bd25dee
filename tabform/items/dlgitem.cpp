#include "tabform/items/dlgitem.h"

#include "tabform/text/fields.h"

DLGITEM::DLGITEM(const char* line, PROFILE* profile)
    : profile(profile), itemLine(line), height(0), width(0), dialogWindow(nullptr)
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

void DLGITEM::Attach(HWND window)
{
    dialogWindow = window;
    Load();
}

const char* DLGITEM::Field(const char* key, DYNSTR& out) const
{
    GetField(itemLine, key, out);
    return out.Chars();
}
