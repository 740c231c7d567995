// namespaces.h: virtual paths (rooted at "@DADedadar"), plain paths and the shell's item-ID
// lists, converted into one another; the table of registered virtual namespaces; whether a
// typed name is one file or a search pattern; and the display-name holder of the shell's names.
#pragma once

#include "platform/win/shell/shell.h"

#include <string>
#include <vector>

// The root of every virtual path, and the names of the two special roots.
inline constexpr char16_t kSysVirtualRoot[] = u"@DADedadar";
inline constexpr size_t kSysVirtualRootLen = 10;
inline constexpr char kSysNamespacesKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Tavix\\Omnifold\\10\\Virtual Namespaces";

// The plain path's virtual path into pszOut (*pcch characters with the terminator): a text
// already beginning with "@DADedadar" (any case) as it is; an absolute path inside the user's
// desktop folder "@DADedadar\" and the part below it; any other absolute path
// "@DADedadar\:MyComputer\" and the path without its leading "/"; a text holding "://"
// "@DADedadar\:internet\" and the text; a text beginning with "::" "@DADedadar\" and the text.
// E_FAIL for any other shape (null included). With a null pszOut, *pcch gets the size needed
// and the answer is S_OK; E_OUTOFMEMORY when *pcch is smaller than that size.
HRESULT SysVirtualPathFromPath(LPCWSTR pszPath, LPWSTR pszOut, UINT* pcch);

// The item-ID list (task memory) of the longest leading part of a virtual or plain path that
// exists; the components cut off (the missing ones, and a last component that is a pattern)
// come back joined by "/" in *ppszTail (task memory, null when nothing was cut; ppszTail may be
// null). A root alone answers at once. A relative plain path is taken against the current
// folder. MK_E_SYNTAX when nothing exists, E_INVALIDARG for an empty name or a root with no
// counterpart here (the network's servers), the namespace root's error for a registered root.
HRESULT SysIdListFromPath(LPCWSTR pszPath, LPITEMIDLIST* ppidl, LPWSTR* ppszTail);

// The list's virtual path (bPlain FALSE) or plain path (bPlain TRUE) in task memory, with
// pszAppend (may be null) after one separator. A list inside a registered namespace gives
// "@DADedadar\" + its name + the rest; E_INVALIDARG when a plain path is asked for such a
// list, for My Computer, for the network, and for a list that is not ours.
HRESULT SysNamespacePathFromIdList(LPCITEMIDLIST pidl, LPCWSTR pszAppend, LPWSTR* ppszOut, BOOL bPlain);

// The root list of a namespace named ":Name" or "@DADedadar\:Name" (more components may
// follow); *pcchConsumed gets the characters up to the name's end. ":MyComputer" and
// ":Nethood" are the special folders; another name needs its key below the namespaces' key:
// REGDB_E_KEYMISSING without it, REGDB_E_INVALIDVALUE when its "Location" is neither a text
// nor a number; E_INVALIDARG for a name of neither shape.
HRESULT SysNamespaceRoot(LPCWSTR pszName, LPITEMIDLIST* ppidl, UINT* pcchConsumed);

// One registered namespace.
inline constexpr DWORD kSysNsShown = 0x1;        // shown on the toolbar
struct SYSNAMESPACE {
    std::string strName;                         // ":Seekwell", "::ODMA"
    std::string strLocation;                     // the root's plain path (empty when it has none)
    std::string strTooltip;                      // at most 80 characters
    INT_PTR hImage = -1;                         // -1: no image made yet
    DWORD dwFlags = 0;                           // kSysNsShown
};
// The table, loaded from the registry on first use; a missing key leaves it empty.
const std::vector<SYSNAMESPACE>& SysNamespaceTable();
// Drops the loaded table so the next use loads it again (tests change the registry).
void SysNamespaceTableReset();

// The shell's name of one item as the folder gave it (a STRRET) with the list it refers to.
class CSysWideString {
public:
    enum : UINT { kWide = 0, kOffset = 1, kAnsi = 2 };

    CSysWideString() = default;
    CSysWideString(const CSysWideString&) = delete;
    CSysWideString& operator=(const CSysWideString&) = delete;
    virtual ~CSysWideString();

    // Takes a folder's answer; with bOwnList the list is copied (task memory) so an offset
    // stays readable after the caller frees its own. FALSE when that copy cannot be made.
    BOOL Set(const STRRET& str, LPCITEMIDLIST pidl, BOOL bOwnList);
    // The text as 16-bit text: kinds 1 and 2 become kind 0 (task memory above 256 bytes).
    LPCWSTR GetWide();
    // The text as 8-bit text: kind 0 becomes kind 2 (cut to 259 bytes and the terminator).
    LPCSTR GetAnsi();
    // Hands out the 16-bit text as task memory (a copy when it was inline) and empties the holder.
    LPWSTR Detach();
    UINT GetKind() const { return m_str.uType; }

private:
    void FreeWide();

    STRRET m_str{};
    WCHAR m_awchInline[128] = {};                // 256 bytes for short texts
    bool m_bOwnList = false;
    LPITEMIDLIST m_pidl = nullptr;
};

// The display name (GetDisplayNameOf with the flags) of the item a path names.
HRESULT SysNamespaceGetDisplayName(LPCWSTR pszPath, DWORD dwFlags, CSysWideString* pName);
// Renames the item a path names to pszNewName (SetNameOf) and answers its new absolute list
// (task memory) in *ppidlNew when that is not null.
HRESULT SysNamespaceSetName(HWND hWnd, LPCWSTR pszPath, LPCWSTR pszNewName, DWORD dwFlags, LPITEMIDLIST* ppidlNew);

// 1 when the last component of a typed name names one file, 0 for a pattern ("*", "?") or an
// attribute query ("Size > \"1000\"").
int SysIsPlainFileName(LPCWSTR pszName);
// Network drives have no counterpart here: always 1, *ppszUnc null.
DWORD SysUncFromMappedDrive(LPCWSTR pszPath, LPWSTR* ppszUnc);
// No document-management system here: 0, and the "::ODMA" entry is hidden from the toolbar.
int SysOdmaAvailable(BOOL bFullCheck);
// The web-browser control does not exist here: 0.
int SysBrowserControlInstalled();
// The registered message "OFNotifyConnectionLinkMessage", registered on first use.
UINT SysConnectionMessage();

// The shell-window services' generic entry: call 259 opens a file by a virtual or plain path
// (SysParseNamespacePath, pArgs a SYSPARSEARGS); any other call answers 0.
struct SYSPARSEARGS {
    const char* pszPath;
    DWORD dwMode;
    DWORD dwReserved;
    WORD* pwKind;
};
inline constexpr UINT kSysShellCallParse = 259;
LONG_PTR SysShellWndCall(UINT nCall, void* pArgs);
// Call 4 of the shell-window services; no caller needs it and it answers 0.
LONG_PTR SysShellWndCall4(void* pArgs);

// Item-ID list helpers: size with the terminator (0 for null), next and last item, two lists
// joined in new task memory (throws E_OUTOFMEMORY as an HRESULT when memory runs out), and an
// order of two absolute lists level by level through the folders (shorter first: <0, 0, >0).
UINT SysIdListSize(LPCITEMIDLIST pidl);
LPITEMIDLIST SysIdListNext(LPCITEMIDLIST pidl);
LPITEMIDLIST SysIdListLast(LPCITEMIDLIST pidl);
LPITEMIDLIST SysIdListConcat(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2);
int SysIdListCompare(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2);
// The folder an absolute list names, bound from the desktop one item at a time; null on failure.
IShellFolder* SysIdListFolder(LPCITEMIDLIST pidl);
