#include "tabform/dialog/modaldlg.h"

#include <cstring>
#include <new>

#include "tabform/dialog/linekinds.h"
#include "tabform/items/dlgitem.h"
#include "tabform/layout/dlgtemplate.h"
#include "tabform/layout/int16.h"
#include "tabform/text/fieldlist.h"
#include "tabform/text/fields.h"
#include "tabform/text/scriptencoding.h"

namespace {

bool KeywordIs(const LINESTR& line, const char* keyword)
{
    DYNSTR found;
    GetKeyword(line, found);
    return std::strcmp(found.Chars(), keyword) == 0;
}

// The watch of a loading that nobody watches.
class NOWATCH final : public LOADWATCH {
public:
    void Passed(const LINESTR&) override {}
    void Found(const LINESTR&) override {}
    void Loaded(const LINESTR&, int16_t, int16_t) override {}
    void Ended(const LINESTR*) override {}
};

NOWATCH unwatched;

// Units of room around the items of a page: left of them, above the first
// (below the tab strip), between two, below the last and right of the
// widest.
const int16_t ITEM_MARGIN = 4;

}  // namespace

MODALDLG::MODALDLG(PROFILE* profile, HWND parentWindow, HINSTANCE instance, const char* scriptPath,
                   const char* dialogName, const char* resourceType, DLGMETRICS* measure,
                   const BLOCKALLOC& templateStorage, LOADWATCH* watch)
    : profile(profile), instance(instance), parentWindow(parentWindow), dialogName(dialogName),
      script(instance, scriptPath, resourceType), dialogTemplate(templateStorage), slots(),
      controlWindows(), items(), itemCount(0), tabs(nullptr), tabCount(0), itemControlCount(0),
      firstItemId(0), dialogWindow(nullptr), controlFont(nullptr), currentTab(-1),
      status(NOT_FOUND), measure(measure), templateStorage(templateStorage),
      watch(watch ? watch : &unwatched)
{
    script.Rewind();
    if (!FindDefinition())
        return;
    // Every text of the definition is measured between these two.
    measure->BeginLoading();
    if (CreateTabs()) {
        firstItemId = Int16(tabCount + TAB_ID_BASE);
        itemControlCount = 0;
        LoadControls();
        BuildTemplate();
    }
    measure->EndLoading();
}

MODALDLG::~MODALDLG()
{
    delete[] tabs;
    tabs = nullptr;
    DeleteControlFont();
    DeleteItems();
    // The members go in reverse order: template, dialog line, script, name.
}

bool MODALDLG::FindDefinition()
{
    LINESTR line;
    DYNSTR name;
    while (script.NextLine(line)) {
        if (KeywordIs(line, DIALOG_LINE.keyword)) {
            GetField(line, DIALOG_NAME_KEY, name);
            // The name asked for is in the code page: a letter it lacks is a
            // '?' there, as in a key.
            if (Unmarked(name.Chars()) == dialogName.Chars()) {
                status = LOADED;
                dialogLine.Assign(line);
                watch->Found(line);
                return true;
            }
        }
        watch->Passed(line);
    }
    return false;
}

bool MODALDLG::CreateTabs()
{
    AppendHeader(dialogTemplate);
    FIELDLIST titles(dialogLine, DIALOG_TAB_PREFIX);
    // Keys past the last id that a tab button can have are not read.
    tabCount = titles.Count() < MAX_TABS ? titles.Count() : MAX_TABS;
    tabs = new (std::nothrow) TABINFO[tabCount > 0 ? tabCount : 1]();
    if (!tabs) {
        status = NO_MEMORY;
        return false;
    }
    for (int16_t i = 0; i < tabCount; ++i) {
        TABINFO& tab = tabs[i];
        titles.GetItem(i, tab.title);
        tab.tabWidth = TextWidth(tab.title.Chars(), 1);
        tab.tabHeight = ButtonHeight();
        tab.pageWidth = tab.tabWidth;
        tab.pageHeight = Int16(tab.tabHeight + ITEM_MARGIN);
        tab.itemX = ITEM_MARGIN;
        tab.nextItemY = Int16(tab.tabHeight + ITEM_MARGIN);
    }
    if (tabCount == 0) {
        TABINFO& page = tabs[0];
        page.pageWidth = ITEM_MARGIN;
        page.pageHeight = ITEM_MARGIN;
        page.itemX = ITEM_MARGIN;
        page.nextItemY = ITEM_MARGIN;
    }
    return true;
}

// Every item has at least one control, so once the last id is taken no
// later line can add one: the rest of the definition is still read up to
// ENDDIALOG and told to the watch, but no item is made and measured only
// to be left out.
void MODALDLG::LoadControls()
{
    LINESTR line;
    while (script.NextLine(line)) {
        if (KeywordIs(line, END_LINE.keyword)) {
            watch->Ended(&line);
            return;
        }
        const int16_t firstId = Int16(firstItemId + itemControlCount);
        const int16_t count = firstId < SLOT_COUNT ? AddItem(line, firstId) : 0;
        watch->Loaded(line, firstId, count);
        itemControlCount = Int16(itemControlCount + count);
    }
    watch->Ended(nullptr);
}

int16_t MODALDLG::AddItem(const LINESTR& line, int16_t firstId)
{
    DLGITEM* item = CreateItem(line);
    if (!item)
        return 0;
    const int16_t page = PageOf(line);
    const TABINFO& tab = tabs[page];
    // The records wait aside until the item's ids are known to fit in the
    // slots; a line whose controls would not fit is left out.
    BLOCKBUF records(templateStorage);
    const int16_t count = item->AddItems(firstId, records, tab.itemX, tab.nextItemY);
    if (count <= 0 || firstId + count > SLOT_COUNT) {
        delete item;
        return 0;
    }
    // Records lost here leave the template short, which BuildTemplate finds.
    dialogTemplate.Append(records.Data(), records.Length());
    GrowPage(page, item->Width(), item->Height());
    for (int16_t k = 0; k < count; ++k)
        slots[firstId + k] = {page, item};
    items[itemCount++] = {item, firstId, count};
    return count;
}

DLGITEM* MODALDLG::CreateItem(const LINESTR& line)
{
    DYNSTR keyword;
    GetKeyword(line, keyword);
    const ITEMKIND* kind = ItemKindOf(keyword.Chars());
    return kind ? MakeItem(*kind, line.Chars(), profile, this, nullptr) : nullptr;
}

int16_t MODALDLG::PageOf(const LINESTR& line) const
{
    if (tabCount == 0)
        return 0;
    int16_t page = GetIntField(line, PAGE_KEY, 0);
    if (page >= tabCount)
        page = Int16(tabCount - 1);
    if (page < 0)
        page = 0;
    return page;
}

void MODALDLG::GrowPage(int16_t page, int16_t width, int16_t height)
{
    TABINFO& tab = tabs[page];
    const int16_t needed = Int16(width + 2 * ITEM_MARGIN);
    if (needed > tab.pageWidth)
        tab.pageWidth = needed;
    tab.pageHeight = Int16(tab.pageHeight + height + ITEM_MARGIN);
    tab.nextItemY = Int16(tab.nextItemY + height + ITEM_MARGIN);
}

IDRANGE MODALDLG::ItemIds() const
{
    const int end = firstItemId + itemControlCount;
    return IDRANGE(firstItemId, end < SLOT_COUNT ? end : SLOT_COUNT);
}

void MODALDLG::DeleteItems()
{
    for (const ITEMENTRY& entry : Items())
        delete entry.item;
    itemCount = 0;
}

int16_t MODALDLG::TextWidth(const char* text, int16_t padded)
{
    return measure->TextWidth(text, padded);
}

int16_t MODALDLG::DrawnTextWidth(const char* text, TEXTDRAWN drawn)
{
    return measure->DrawnTextWidth(text, drawn);
}

int16_t MODALDLG::LabelHeight()
{
    return measure->LabelHeight();
}

int16_t MODALDLG::EditHeight()
{
    return measure->EditHeight();
}

int16_t MODALDLG::ButtonHeight()
{
    return measure->ButtonHeight();
}

int16_t MODALDLG::ChoiceHeight()
{
    return measure->ChoiceHeight();
}

int16_t MODALDLG::MaxWidth()
{
    return measure->MaxWidth();
}

int16_t MODALDLG::MaxHeight()
{
    return measure->MaxHeight();
}
