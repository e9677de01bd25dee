// Any bytes as a TABFORM script, loaded as the program loads it: the
// definition found, the tabs and items made and placed on their pages, the
// template built and converted to the Win32 form, the items loaded and
// saved without a window, everything freed.  Fixed-width metrics and a
// profile in memory stand in for the screen and the INI file.
//
// An input whose first byte is 1 or 2 makes one allocation fail: its second
// byte n picks the n-th allocation of template storage (1) or of a text
// block (2), and the script is the bytes after these two.  The loading may
// then fail, but only as "no memory" or "not found".
//
// Whatever the bytes, what the loading produced must agree with itself:
// ids, slots and pages, the item list, the records stored and the header's
// count, and the converted template.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "fuzz/scratchscript.h"
#include "tabform/dialog/modaldlg.h"
#include "tabform/items/dlgitem.h"
#include "tabform/layout/dlgtemplate.h"
#include "tabform/text/textheap.h"
#include "tests/support/fixedmetrics.h"
#include "tests/support/memprofile.h"
#include "tests/support/records.h"
#include "win16/dlgtemplate32.h"

namespace {

// ------------------------------------------------- allocations that fail

enum FAULT : uint8_t { NO_FAULT = 0, TEMPLATE_FAULT = 1, TEXT_FAULT = 2 };

int allocationsLeft;  // the allocation that finds this at 0 fails

bool NextAllocationFails()
{
    return allocationsLeft-- == 0;
}

void* FaultyTemplateAlloc(uint32_t size)
{
    return NextAllocationFails() ? nullptr : std::malloc(size);
}

const BLOCKALLOC FAULTY_TEMPLATE = {FaultyTemplateAlloc, std::free};

void* FaultyTextAlloc(std::size_t size)
{
    return NextAllocationFails() ? nullptr : std::malloc(size);
}

// ---------------------------------------------------------------- checks

uint16_t Word(const unsigned char* at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

// Ids below the items' own belong to no item; every item id to an item on
// a page that exists, each item's ids one unbroken run.
void CheckSlots(const MODALDLG& dialog)
{
    const int first = dialog.FirstItemId();
    const int end = first + dialog.ItemControlCount();
    const int pages = dialog.TabCount() > 0 ? dialog.TabCount() : 1;
    Require(dialog.TabCount() >= 0 && first == dialog.TabCount() + 3);
    Require(dialog.ItemControlCount() >= 0 && end <= MODALDLG::SLOT_COUNT);
    std::set<const DLGITEM*> finished;
    const DLGITEM* current = nullptr;
    for (int id = 0; id < MODALDLG::SLOT_COUNT; ++id) {
        const ITEMSLOT& slot = dialog.Slot(id);
        if (id < first || id >= end) {
            Require(slot.item == nullptr);
            continue;
        }
        Require(slot.item != nullptr && slot.page >= 0 && slot.page < pages);
        if (slot.item != current) {
            Require(finished.insert(slot.item).second);
            current = slot.item;
        }
    }
}

// The item list holds the items of the slots in script order, each with
// the run of ids that points to it.
void CheckItemList(const MODALDLG& dialog)
{
    int next = dialog.FirstItemId();
    for (const ITEMENTRY& entry : dialog.Items()) {
        Require(entry.item != nullptr && entry.firstId == next && entry.idCount > 0);
        for (int id = entry.firstId; id < entry.firstId + entry.idCount; ++id)
            Require(dialog.Slot(id).item == entry.item);
        next += entry.idCount;
    }
    Require(next == dialog.FirstItemId() + dialog.ItemControlCount());
}

// The header as appended, with the builder's count and size; the item
// records first with their ids in order, then OK, Cancel, the tab buttons
// left to right and at most one filler.
void CheckTemplate(const MODALDLG& dialog)
{
    const BLOCKBUF& bytes = dialog.Template();
    const unsigned count = HeaderCount(bytes);
    Require(bytes.Length() == DLGHEADER_SIZE + count * DLGRECORD_SIZE);
    const unsigned char* header = bytes.Data();
    Require(Word(header) == 0x00C1 && Word(header + 2) == 0x0008);
    Require(Word(header + 5) == 0 && Word(header + 7) == 0);
    Require(header[13] == 0 && header[14] == 0 && header[15] == 0 && Word(header + 16) == 8);
    Require(std::memcmp(header + 18, "MS Sans Serif", 14) == 0);

    const int items = dialog.ItemControlCount(), tabs = dialog.TabCount();
    Require(count == unsigned(items + 2 + tabs) || count == unsigned(items + 3 + tabs));
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char* at = header + DLGHEADER_SIZE + i * DLGRECORD_SIZE;
        Require(at[15] == 0 && at[16] == 0);
        const RECORD record = RecordAt(at);
        const int n = int(i);
        if (n < items)
            Require(record.id == dialog.FirstItemId() + n);
        else if (n < items + 2)
            Require(record.id == n - items + 1 && record.classCode == BUTTON_CLASS);
        else if (n < items + 2 + tabs)
            Require(record.id == n - items + 1 && record.style == TAB_STYLE);
        else
            Require(record.id == -1 && record.style == FILLER_STYLE_BITS && tabs > 0);
    }
}

// The Win32 form holds as many controls and the same size.
void CheckConversion(const MODALDLG& dialog)
{
    const BLOCKBUF& bytes = dialog.Template();
    const std::vector<unsigned char> converted =
        win16::ConvertDialogTemplate(bytes.Data(), bytes.Length());
    Require(converted.size() >= 18);
    Require(Word(&converted[8]) == HeaderCount(bytes));
    Require(Word(&converted[14]) == Word(bytes.Data() + 9));
    Require(Word(&converted[16]) == Word(bytes.Data() + 11));
}

// Each item once, as the runtime takes them: loaded, validated, saved, on
// a system without windows.
void RunItems(const MODALDLG& dialog)
{
    static const HWND noWindows[MODALDLG::SLOT_COUNT] = {};
    for (const ITEMENTRY& entry : dialog.Items()) {
        entry.item->Attach(noWindows);
        entry.item->Command(entry.firstId, 0x0300);
        entry.item->Validate();
        entry.item->Save();
    }
}

void Load(FAULT fault, const char* path)
{
    FIXEDMETRICS metrics;
    MEMPROFILE profile;
    const BLOCKALLOC& storage =
        fault == TEMPLATE_FAULT ? FAULTY_TEMPLATE : BLOCKBUF::DefaultAllocator();
    if (fault == TEXT_FAULT)
        SetTextAllocator(FaultyTextAlloc);
    {
        MODALDLG dialog(&profile, nullptr, nullptr, path, "TABFORM", nullptr, &metrics, storage);
        switch (dialog.Status()) {
        case MODALDLG::LOADED:
            CheckSlots(dialog);
            CheckItemList(dialog);
            CheckTemplate(dialog);
            CheckConversion(dialog);
            RunItems(dialog);
            break;
        case MODALDLG::NOT_FOUND:
            Require(dialog.Template().Length() == 0);
            break;
        case MODALDLG::NO_MEMORY:
            Require(fault != NO_FAULT);
            break;
        default:
            Require(false);
        }
    }
    SetTextAllocator(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const SCRATCHSCRIPT scratch("loading_fuzz");
    FAULT fault = NO_FAULT;
    if (size >= 2 && (data[0] == TEMPLATE_FAULT || data[0] == TEXT_FAULT)) {
        fault = static_cast<FAULT>(data[0]);
        allocationsLeft = data[1];
        data += 2;
        size -= 2;
    }
    Load(fault, scratch.Write(data, size));
    return 0;
}
