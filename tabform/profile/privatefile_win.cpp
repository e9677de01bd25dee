/*
 * Creates files that must not exist yet and judges open ones by the owner and access list the
 * system reports for their handles. CreatePrivateFile sets the protection at creation, while
 * CreateFileLike takes what the folder gives, compares it with the model file and deletes the new
 * file on a mismatch. IsTrustedBeside and IsOwnFile compare owners with the SID in the process
 * token. A failed security query counts as a mismatch or as not trusted.
 */
#include "tabform/profile/privatefile_win.h"

#include <aclapi.h>
#include <sddl.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tabform/text/widepath_win.h"

namespace {

struct LOCALFREE {
    void operator()(void* block) const { ::LocalFree(block); }
};
using LOCALBLOCK = std::unique_ptr<void, LOCALFREE>;

// Reading, writing and removing for the owner alone, in the two forms
// (CreatePrivateFile says why).
const wchar_t* const PRIVATE_FORMS[] = {L"O:OWD:P(A;;FRFWSD;;;OW)", L"D:P(A;;FRFWSD;;;OW)"};

HANDLE CreateNew(const std::string& path, DWORD access, SECURITY_ATTRIBUTES* security)
{
    // No sharing but reading while it is written; FILE_FLAG_OPEN_REPARSE_POINT
    // with CREATE_NEW: a link planted at the name fails as a file that is there.
    return ::CreateFileW(WidePath(path.c_str()).c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_DELETE, security, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// The owner, group and list pointers handed out point into the returned block, so callers keep it
// alive while they use them. Null means the query failed; the handle needs READ_CONTROL.
LOCALBLOCK Security(HANDLE file, SECURITY_INFORMATION what, PSID* owner, PSID* group, PACL* dacl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(file, SE_FILE_OBJECT, what, owner, group, dacl, nullptr, &descriptor)
        != ERROR_SUCCESS)
        return LOCALBLOCK();
    return LOCALBLOCK(descriptor);
}

// Empty when the token cannot be opened or read, which makes IsUser answer false for every SID.
std::vector<BYTE> UserSid()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    std::vector<BYTE> buffer(256);
    DWORD size = 0;
    const bool read = ::GetTokenInformation(token, TokenUser, buffer.data(),
                                            static_cast<DWORD>(buffer.size()), &size);
    ::CloseHandle(token);
    if (!read)
        return {};
    // The SID lies inside `buffer`, so its bytes are copied out before the buffer is freed.
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    const BYTE* start = static_cast<const BYTE*>(sid);
    return std::vector<BYTE>(start, start + ::GetLengthSid(sid));
}

bool IsUser(PSID sid)
{
    std::vector<BYTE> user = UserSid();
    return sid && !user.empty() && ::EqualSid(sid, user.data());
}

bool IsWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type)
{
    return ::IsWellKnownSid(sid, type) != FALSE;
}

// The access that changes what a file holds or who may change it.
bool GrantsWriting(ACCESS_MASK mask)
{
    return (mask
            & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA | WRITE_DAC
               | WRITE_OWNER))
           != 0;
}

// True when no one but `owner`, the user and the system's own accounts may
// write through `dacl` (a missing list lets everyone).
bool OnlyOwnerWrites(PACL dacl, PSID owner)
{
    // A missing list is not an empty one: an empty list grants nobody access, runs through the
    // loop without a pass and gives true.
    if (!dacl)
        return false;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        ACE_HEADER* header = nullptr;
        if (!::GetAce(dacl, i, reinterpret_cast<void**>(&header)))
            return false;
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        auto* ace = reinterpret_cast<ACCESS_ALLOWED_ACE*>(header);
        PSID sid = &ace->SidStart;
        // An entry is harmless when it grants no writing or names an accepted account. OWNER
        // RIGHTS stands for whoever owns the file, so it counts as the owner.
        if (!GrantsWriting(ace->Mask) || ::EqualSid(sid, owner) || IsUser(sid)
            || IsWellKnown(sid, WinLocalSystemSid) || IsWellKnown(sid, WinBuiltinAdministratorsSid)
            || IsWellKnown(sid, WinCreatorOwnerRightsSid))
            continue;
        return false;
    }
    return true;
}

bool SameSid(PSID a, PSID b)
{
    return a && b && ::EqualSid(a, b);
}

// Compares byte for byte, so the same entries in another order count as different; two missing
// lists are equal.
bool SameAcl(PACL a, PACL b)
{
    if (!a || !b)
        return a == b;
    return a->AclSize == b->AclSize && std::memcmp(a, b, a->AclSize) == 0;
}

}  // namespace

HANDLE CreatePrivateFile(const std::string& path, DWORD access)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    // The second form is tried only when the first fails with ERROR_INVALID_OWNER; any other
    // error, such as a file already there, ends the loop at once.
    for (const wchar_t* form : PRIVATE_FORMS) {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(form, SDDL_REVISION_1,
                                                                    &descriptor, nullptr))
            return INVALID_HANDLE_VALUE;
        SECURITY_ATTRIBUTES security = {sizeof security, descriptor, FALSE};
        file = CreateNew(path, access, &security);
        // Taken before LocalFree, which may change the last error.
        const DWORD error = ::GetLastError();
        ::LocalFree(descriptor);
        if (file != INVALID_HANDLE_VALUE || error != ERROR_INVALID_OWNER)
            break;
        ::SetLastError(error);
    }
    return file;
}

HANDLE CreateFileLike(const std::string& path, HANDLE like, DWORD access)
{
    // READ_CONTROL lets the security be read back, DELETE lets the file be removed through this
    // same handle; the caller's `access` need not include either.
    HANDLE file = CreateNew(path, access | READ_CONTROL | DELETE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return file;
    const SECURITY_INFORMATION what =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    PSID likeOwner = nullptr, likeGroup = nullptr, owner = nullptr, group = nullptr;
    PACL likeDacl = nullptr, dacl = nullptr;
    LOCALBLOCK likeSecurity = Security(like, what, &likeOwner, &likeGroup, &likeDacl);
    LOCALBLOCK security = Security(file, what, &owner, &group, &dacl);
    if (likeSecurity && security && SameSid(owner, likeOwner) && SameSid(group, likeGroup)
        && SameAcl(dacl, likeDacl))
        return file;
    // Marked for deletion by handle, not by name, so no other file can be hit; it goes when the
    // handle closes. The error is set last, so the calls before it cannot overwrite it.
    FILE_DISPOSITION_INFO disposition = {TRUE};
    ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
    ::CloseHandle(file);
    ::SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
}

bool IsTrustedBeside(HANDLE file, HANDLE ini)
{
    PSID owner = nullptr, iniOwner = nullptr;
    PACL dacl = nullptr;
    LOCALBLOCK security = Security(file, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                   &owner, nullptr, &dacl);
    LOCALBLOCK iniSecurity = Security(ini, OWNER_SECURITY_INFORMATION, &iniOwner, nullptr, nullptr);
    if (!security || !iniSecurity)
        return false;
    // Both parts are needed: a file with the right owner is still refused when its list lets
    // another account write.
    return (IsUser(owner) || SameSid(owner, iniOwner)) && OnlyOwnerWrites(dacl, owner);
}

bool IsOwnFile(HANDLE file)
{
    PSID owner = nullptr;
    LOCALBLOCK security = Security(file, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr);
    return security && IsUser(owner);
}
