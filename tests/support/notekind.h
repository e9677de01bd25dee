// A kind of item that TABFORM does not ship, for tests of what the table
// of line kinds decides: a NOTE line shows the text of its key TEXT and
// keeps no value.  A NOTEKINDS in scope adds it to the kinds the loading
// and the checker know.
#pragma once

#include <new>
#include <vector>

#include "tabform/dialog/linekinds.h"
#include "tabform/items/dlgitem.h"
#include "tabform/layout/dlgmetrics.h"
#include "tabform/layout/dlgtemplate.h"
#include "tabform/text/dynstr.h"
#include "win16/dlgapi.h"
#include "win16/styles.h"

class NOTEITEM final : public DLGITEM {
public:
    NOTEITEM(const char* line, const ITEMKEYS& named, PROFILE* profile, DLGMETRICS* metrics,
             KEYWATCH* keys)
        : DLGITEM(line, named, profile, keys)
    {
        DYNSTR text;
        width = metrics->DrawnTextWidth(Label(text), TEXTDRAWN::AS_LABEL);
        height = metrics->LabelHeight();
    }

    int16_t AddItems(int16_t firstId, BLOCKBUF& buffer, int16_t x, int16_t y) override
    {
        id = firstId;
        AppendRecord(buffer,
                     {x, y, width, height, id,
                      win16::WS_CHILD16 | win16::WS_VISIBLE16 | win16::SS_LEFT16, STATIC_CLASS});
        return 1;
    }
    void Load() override
    {
        DYNSTR text;
        win16::SetControlText(Window(id), Label(text));
    }
    void Save() override {}

private:
    int16_t id = 0;
};

inline DLGITEM* MakeNote(const char* line, const ITEMKEYS& named, PROFILE* profile,
                         DLGMETRICS* metrics, KEYWATCH* keys)
{
    return new (std::nothrow) NOTEITEM(line, named, profile, metrics, keys);
}

inline const char* const NOTE_NO_KEYS[] = {nullptr};
inline const ITEMKIND NOTE_KIND = {
    {"NOTE", NOTE_NO_KEYS, NOTE_NO_KEYS, nullptr}, {nullptr, "TEXT"}, MakeNote, nullptr};

class NOTEKINDS {
public:
    NOTEKINDS() : kinds(ITEM_KINDS, ITEM_KINDS + ShippedCount())
    {
        kinds.push_back(&NOTE_KIND);
        kinds.push_back(nullptr);
        replaced = InstallItemKinds(kinds.data());
    }
    ~NOTEKINDS() { InstallItemKinds(replaced); }
    NOTEKINDS(const NOTEKINDS&) = delete;
    NOTEKINDS& operator=(const NOTEKINDS&) = delete;

private:
    static std::size_t ShippedCount()
    {
        std::size_t count = 0;
        while (ITEM_KINDS[count])
            ++count;
        return count;
    }

    std::vector<const ITEMKIND*> kinds;
    const ITEMKIND* const* replaced = nullptr;
};
