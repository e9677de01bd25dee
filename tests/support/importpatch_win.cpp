/*
 * Swaps one function pointer in the running program's import address table for as long as an
 * IMPORTPATCH lives. The constructor walks the PE headers in memory to find the entry, saves the
 * pointer it holds and writes the replacement over it; the destructor writes the saved pointer
 * back. When the search finds no entry, both leave the table alone.
 */
#include "tests/support/importpatch.h"

#include <cstring>

namespace ui {

namespace {

template <class T>
T* At(BYTE* base, DWORD offset)
{
    return reinterpret_cast<T*>(base + offset);
}

// The import table entry of the running program for `function` of `dll`;
// null when there is none.
void** ImportSlot(const char* dll, const char* function)
{
    BYTE* base = reinterpret_cast<BYTE*>(::GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = At<IMAGE_NT_HEADERS>(base, dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return nullptr;
    for (auto* module = At<IMAGE_IMPORT_DESCRIPTOR>(base, imports.VirtualAddress); module->Name;
         ++module) {
        // Names survive only in the list at OriginalFirstThunk, since the loader overwrites the
        // FirstThunk list with addresses. A descriptor without the former cannot be searched.
        if (::lstrcmpiA(At<char>(base, module->Name), dll) != 0 || module->OriginalFirstThunk == 0)
            continue;
        auto* name = At<IMAGE_THUNK_DATA>(base, module->OriginalFirstThunk);
        auto* entry = At<IMAGE_THUNK_DATA>(base, module->FirstThunk);
        // Both lists run in parallel: the name at index n belongs to the address at index n.
        for (; name->u1.AddressOfData; ++name, ++entry) {
            // An import by ordinal carries no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                continue;
            const auto* byName =
                At<IMAGE_IMPORT_BY_NAME>(base, static_cast<DWORD>(name->u1.AddressOfData));
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&entry->u1.Function);
        }
    }
    return nullptr;
}

// Writes `value` into an import table entry, which the loader leaves
// read-only.
void WriteSlot(void** slot, void* value)
{
    DWORD previous = 0;
    ::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &previous);
    *slot = value;
    ::VirtualProtect(slot, sizeof *slot, previous, &previous);
}

}  // namespace

IMPORTPATCH::IMPORTPATCH(const char* dll, const char* function, const void* replacement)
    : slot(ImportSlot(dll, function))
{
    if (!slot)
        return;
    original = *slot;
    WriteSlot(slot, const_cast<void*>(replacement));
}

IMPORTPATCH::~IMPORTPATCH()
{
    if (slot)
        WriteSlot(slot, original);
}

}  // namespace ui
