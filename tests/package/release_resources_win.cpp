// release_resources PROGRAM...: reads back each program's manifest and
// version information through the functions that Windows' loader and
// Explorer use, and says what differs from what the release promises.
// Exit code 0 when nothing differs, 1 otherwise.
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// A setting is found by its namespace and its name together, so dpiAware is asked for in this
// namespace, and dpiAwareness and longPathAware in the 2016 one.
const wchar_t* const WINDOWS_SETTINGS_2005 =
    L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
const wchar_t* const WINDOWS_SETTINGS_2016 =
    L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";

// Windows 7, 8, 8.1 and 10 (which 11 shares).
const GUID SUPPORTED_OS[] = {
    {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}},
    {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}},
    {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}},
    {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}},
};

// Collects the findings on one program. A failed expectation is printed at once and counted but
// ends nothing, so one run lists every difference that could be checked; main adds up the counts
// for the exit code.
class CHECK {
public:
    explicit CHECK(const std::wstring& program) : program(program) {}
    void Fail(const std::string& what)
    {
        std::printf("FAIL: %ls: %s\n", program.c_str(), what.c_str());
        ++failures;
    }
    void Expect(bool holds, const std::string& what)
    {
        if (!holds)
            Fail(what);
    }
    void Say(const std::wstring& what) { std::printf("%ls: %ls\n", program.c_str(), what.c_str()); }
    int Failures() const { return failures; }

private:
    std::wstring program;
    int failures = 0;
};

// For messages only, as the comparisons use the wide text. Each UTF-16 unit outside ASCII becomes
// one '?', so a character stored as a surrogate pair gives two.
std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

// A setting of the manifest's windowsSettings, empty when there is none.
std::wstring Setting(HANDLE context, const wchar_t* space, const wchar_t* name)
{
    wchar_t value[64] = {};
    SIZE_T written = 0;
    if (!::QueryActCtxSettingsW(0, context, space, name, value, ARRAYSIZE(value), &written))
        return L"";
    return value;
}

// What QueryActCtxW tells of the context: the class's structure followed
// by what it points to; empty when it tells nothing.
std::vector<char> Query(HANDLE context, ACTIVATION_CONTEXT_INFO_CLASS what)
{
    // The first call has no buffer and is expected to fail; it is made for the size it stores. Its
    // result is not looked at, and a size still 0 means there is nothing to read.
    SIZE_T size = 0;
    ::QueryActCtxW(0, context, nullptr, what, nullptr, 0, &size);
    std::vector<char> buffer(size);
    if (size == 0 || !::QueryActCtxW(0, context, nullptr, what, buffer.data(), size, &size))
        buffer.clear();
    return buffer;
}

// Windows 10 (from 1903) and Wine give each compatibility element its
// maxversiontested, which MinGW's declaration lacks; the size tells which
// layout the list has.
struct VERSIONED_ELEMENT {
    GUID Id;
    ACTCTX_COMPATIBILITY_ELEMENT_TYPE Type;
    // The 8-byte alignment of this field pads the element from 20 bytes (GUID 16, type 4) to 32,
    // and moves the list's first element from offset 4 to 8.
    ULONGLONG MaxVersionTested;
};
struct VERSIONED_INFORMATION {
    DWORD ElementCount;
    // Declared with one element but standing for ElementCount of them, which lie in the buffer
    // behind the structure.
    VERSIONED_ELEMENT Elements[1];
};

// Works for both layouts because their members have the same names. The caller must have made sure
// that the buffer holds ElementCount elements of the chosen layout, since nothing here checks it.
template <class INFORMATION>
std::set<std::string> OsIds(const std::vector<char>& buffer)
{
    std::set<std::string> ids;
    auto* information = reinterpret_cast<const INFORMATION*>(buffer.data());
    for (DWORD at = 0; at < information->ElementCount; ++at)
        if (information->Elements[at].Type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS)
            ids.insert(std::string(reinterpret_cast<const char*>(&information->Elements[at].Id),
                                   sizeof(GUID)));
    return ids;
}

std::set<std::string> SupportedOs(HANDLE context)
{
    std::vector<char> buffer = Query(context, CompatibilityInformationInActivationContext);
    // Also catches the empty buffer of a failed query, before the count is read from it.
    if (buffer.size() < sizeof(DWORD))
        return {};
    const DWORD count = *reinterpret_cast<const DWORD*>(buffer.data());
    // The larger layout must be tried first, because a buffer that holds it also passes the
    // smaller test. With four elements it needs 8 + 4 * 32 = 136 bytes; the layout without the
    // version needs 4 + 4 * 20 = 84, so a buffer of 84 bytes fails here and is taken below.
    if (buffer.size()
        >= offsetof(VERSIONED_INFORMATION, Elements) + count * sizeof(VERSIONED_ELEMENT))
        return OsIds<VERSIONED_INFORMATION>(buffer);
    if (buffer.size() >= offsetof(ACTIVATION_CONTEXT_COMPATIBILITY_INFORMATION, Elements)
                             + count * sizeof(COMPATIBILITY_CONTEXT_ELEMENT))
        return OsIds<ACTIVATION_CONTEXT_COMPATIBILITY_INFORMATION>(buffer);
    return {};
}

void CheckManifest(const std::wstring& path, CHECK& check)
{
    ACTCTXW request = {};
    request.cbSize = sizeof request;
    // Without this flag lpResourceName is ignored.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);  // CREATEPROCESS_MANIFEST_RESOURCE_ID
    HANDLE context = ::CreateActCtxW(&request);
    // Failure is INVALID_HANDLE_VALUE, not null. No context exists then, so there is nothing to
    // query or release.
    if (context == INVALID_HANDLE_VALUE) {
        check.Fail("no manifest that the loader accepts (error " + std::to_string(::GetLastError())
                   + ")");
        return;
    }

    // Built as the same kind of byte strings that OsIds makes. Comparing whole sets reports a
    // missing system as well as an extra one, whatever their order in the manifest.
    std::set<std::string> expected;
    for (const GUID& id : SUPPORTED_OS)
        expected.insert(std::string(reinterpret_cast<const char*>(&id), sizeof id));
    check.Expect(SupportedOs(context) == expected,
                 "supportedOS is not Windows 7, 8, 8.1 and 10/11");

    check.Expect(Setting(context, WINDOWS_SETTINGS_2005, L"dpiAware") == L"true",
                 "not DPI-aware for the system DPI");
    // Windows versions that know dpiAwareness prefer it to dpiAware, so it has to be absent for
    // the setting checked above to decide.
    check.Expect(Setting(context, WINDOWS_SETTINGS_2016, L"dpiAwareness").empty(),
                 "asks for a DPI awareness beyond the system's");
    check.Expect(Setting(context, WINDOWS_SETTINGS_2016, L"longPathAware") == L"true",
                 "not long-path aware");

    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = {};
    // This structure has a fixed size, so no size is asked for first. The && keeps level from
    // being judged when the query fails.
    check.Expect(::QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &level,
                                sizeof level, nullptr)
                     && level.RunLevel == ACTCTX_RUN_LEVEL_AS_INVOKER && level.UiAccess == 0,
                 "does not run as the invoker");

    // The program's own assembly and nothing it depends on: no Common
    // Controls 6, so the classic controls without visual styles.
    std::vector<char> detail = Query(context, ActivationContextDetailedInformation);
    // A failed query counts as 0 assemblies, which fails the expectation below just as a
    // dependency does.
    const DWORD assemblies =
        detail.empty() ? 0
                       : reinterpret_cast<ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(detail.data())
                             ->ulAssemblyCount;
    check.Expect(assemblies == 1,
                 "holds " + std::to_string(assemblies) + " assemblies, not the program's alone");
    ::ReleaseActCtx(context);
}

// A text of the version information's US English, Unicode block.
std::wstring VersionText(const std::vector<char>& block, const wchar_t* name)
{
    void* value = nullptr;
    UINT length = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!::VerQueryValueW(block.data(), key.c_str(), &value, &length) || length == 0)
        return L"";
    // The value points into the block; returning a wstring copies it, so the text outlives the
    // block.
    return static_cast<const wchar_t*>(value);
}

void CheckVersion(const std::wstring& path, const std::wstring& version, CHECK& check)
{
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<char> block(size);
    if (size == 0 || !::GetFileVersionInfoW(path.c_str(), 0, size, block.data())) {
        check.Fail("no version information");
        return;
    }
    // Will point into block, which therefore has to stay unchanged while fixed is in use.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length)
        || !fixed) {
        check.Fail("no fixed version information");
        return;
    }
    // Each DWORD holds two parts, the high word first: 0x00010002 and 0x00030000 give "1.2.3". The
    // fourth part is left out of the text and must be 0.
    const std::wstring numbers = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"."
                                 + std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"."
                                 + std::to_wstring(HIWORD(fixed->dwFileVersionLS));
    check.Expect(numbers == version && LOWORD(fixed->dwFileVersionLS) == 0,
                 "file version " + Narrow(numbers) + ", not " + Narrow(version));
    check.Expect(fixed->dwProductVersionMS == fixed->dwFileVersionMS
                     && fixed->dwProductVersionLS == fixed->dwFileVersionLS,
                 "product version differs from the file version");
    for (const wchar_t* name : {L"FileVersion", L"ProductVersion"})
        check.Expect(VersionText(block, name) == version, Narrow(name) + " \""
                                                              + Narrow(VersionText(block, name))
                                                              + "\", not " + Narrow(version));
    for (const wchar_t* name : {L"ProductName", L"FileDescription"})
        check.Expect(!VersionText(block, name).empty(), "no " + Narrow(name));
    check.Say(VersionText(block, L"ProductName") + L" " + VersionText(block, L"FileVersion")
              + L", \"" + VersionText(block, L"FileDescription") + L"\"");
}

}  // namespace

int main()
{
    int count = 0;
    // Taken from the wide command line, so that paths keep letters outside the ANSI code page.
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // The count includes the program's own name, so 3 means a version and at least one program to
    // check.
    if (count < 3) {
        std::fprintf(stderr, "usage: release_resources VERSION PROGRAM...\n");
        return 2;
    }
    int failures = 0;
    for (int at = 2; at < count; ++at) {
        wchar_t full[MAX_PATH];
        ::GetFullPathNameW(arguments[at], MAX_PATH, full, nullptr);
        // Messages name the program as it was given, while the checks get its full path.
        CHECK check(arguments[at]);
        CheckManifest(full, check);
        CheckVersion(full, arguments[1], check);
        failures += check.Failures();
    }
    ::LocalFree(arguments);
    return failures == 0 ? 0 : 1;
}
