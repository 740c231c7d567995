// regkey.h: CSysRegKey, the one way the program reaches the registry: a key opened on a path
// that begins with a root name, the program's own value types with their protected bit, link
// values expanded on reading and written through on writing, and the typed accessors that
// settings groups read and write single values with.
#pragma once

#include "platform/win/registry.h"
#include "platform/win/wintypes.h"

#include <memory>
#include <string>

class CSysRegLinkResolver;

// The access almost every key is opened with: KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE.
inline constexpr REGSAM kSysRegDefaultAccess = 0x2001F;

// The program's own value types. Bit 0x80000000 marks them; they are stored as they are.
inline constexpr DWORD kSysRegTypeRaw = 0x80000001;      // raw bytes: defaults, fixed records
inline constexpr DWORD kSysRegTypeNumber = 0x80000002;   // 32-bit number
inline constexpr DWORD kSysRegTypeText = 0x80000006;     // 8-bit text with its terminator
inline constexpr DWORD kSysRegTypeWideText = 0x80000007; // 16-bit text with its terminator
inline constexpr DWORD kSysRegTypeLink = 0x80000008;     // 16-bit link text, expanded on reading
inline constexpr DWORD kSysRegTypeFlag = 0x80000009;     // yes/no
inline constexpr DWORD kSysRegTypeByte = 0x8000000A;     // 8-bit choice or number
inline constexpr DWORD kSysRegTypeShort = 0x8000000B;    // 16-bit number
// A stored type carrying this bit is protected: not deleted, not overwritten unless forced. It
// is taken off every type reported to a caller and reported on its own.
inline constexpr DWORD kSysRegProtected = 0x40000000;

// The longest key path the key object accepts (in characters); a longer one is refused.
inline constexpr size_t kSysRegMaxPath = 199;

#ifndef ERROR_ALREADY_INITIALIZED
#define ERROR_ALREADY_INITIALIZED 1247L
#endif

// Finds the root name a path begins with (the seven predefined roots, letters compared
// without regard to case, in a fixed order) and where its sub-key starts: right after the
// name, skipping one separating character unless the name ends the path. Null for an empty or
// null path and for one that begins with no root name.
HKEY SysRegSplitRootPath(LPCSTR pszPath, LPCSTR* ppszSubKey);

// Deletes a sub-key and everything below it, depth first. Silent: a key that does not open is
// left alone, and an entry that cannot be removed is stepped over (so the walk always ends),
// in which case its parent stays too.
void SysRegDeleteTree(HKEY hKey, LPCSTR pszSubKey);

// One open registry key. Objects made with new are deleted through Destroy (or delete); on the
// stack they close their handle when they go out of scope. One thread at a time.
class CSysRegKey {
public:
    // No key: null handle, default access, status 0.
    CSysRegKey();
    // Creates or opens the key that a path such as "HKEY_CURRENT_USER\Software\X" names. A path
    // that is only a root name gives a second handle on the root. A path with no root name, or
    // longer than kSysRegMaxPath, leaves the handle null with status ERROR_BADKEY. The access
    // mask is kept either way.
    explicit CSysRegKey(LPCSTR pszPath, REGSAM samDesired = kSysRegDefaultAccess);
    // Creates or opens a sub-key of an open key; an empty or null sub-key opens a second handle
    // on hRoot itself.
    CSysRegKey(HKEY hRoot, LPCSTR pszSubKey);
    CSysRegKey(HKEY hRoot, REGSAM samDesired, LPCSTR pszSubKey);
    // A second handle on the other object's key, with its access mask and created flag.
    CSysRegKey(const CSysRegKey& other);
    CSysRegKey& operator=(const CSysRegKey&) = delete;
    virtual ~CSysRegKey();

    // Deletes the object the variable points at (if any). The variable itself is not touched.
    static void Destroy(CSysRegKey* const& pKey);
    // 6 when the path names no root, else the status of opening the key with that access (the
    // key is closed again at once).
    static LONG KeyExists(LPCSTR pszPath, REGSAM samDesired);

    bool IsOpen() const { return m_hKey != nullptr; }
    HKEY GetHandle() const { return m_hKey; }
    DWORD GetCreated() const { return m_dwCreated; }
    REGSAM GetAccess() const { return m_samDesired; }
    LONG GetStatus() const { return m_lStatus; }

    // Reads a value. The type is reported without the protected bit, the bit on its own. A
    // plain value that does not fit answers 234 with the size needed. With bFollowLinks a link
    // is expanded: as much of the result as fits is copied, *pcbData gets the result's full
    // size, and the type is that of the value the expansion ended on; when the expansion
    // fails the buffer keeps what it held and the link type is reported. Any pointer may be
    // null.
    LONG QueryValue(LPCSTR pszName, DWORD* pdwType, BOOL* pbProtected, BYTE* pData, DWORD* pcbData,
                    BOOL bFollowLinks);
    // Writes a value. A protected value answers 5 unless bForce. When the value is a link and
    // bFollowLinks is set, the data goes to the value the link finally names (its key created
    // when missing); a link that names nothing writes nothing and answers the resolver's error.
    LONG SetValue(LPCSTR pszName, DWORD dwType, const BYTE* pData, DWORD cbData, BOOL bFollowLinks, BOOL bForce);
    // 2 for a missing value (nothing else is done), 5 for a protected one, else the deletion's
    // status.
    LONG DeleteValue(LPCSTR pszName);
    // RegEnumValueA on the index, with the protected bit taken off the type and reported alone.
    LONG EnumValue(DWORD dwIndex, LPSTR pszName, DWORD* pcchName, DWORD* pdwType, BOOL* pbProtected, BYTE* pData,
                   DWORD* pcbData);

    // A new object on the sub-key, created when missing (default access); its status, or 8 and
    // a null object when no object could be made.
    LONG OpenSubKey(LPCSTR pszSubKey, CSysRegKey** ppKey);
    // A new object on an existing sub-key with this key's access; the open's status and no
    // object when it does not open.
    LONG OpenSubKeyObject(LPCSTR pszSubKey, CSysRegKey** ppKey);
    // Creates or opens the sub-key into a target object that holds no handle yet (1247 when it
    // does).
    LONG CreateSubKeyInto(LPCSTR pszSubKey, CSysRegKey& target);
    // Closes the target's handle, then opens the sub-key into it with the access.
    LONG ReopenInto(LPCSTR pszSubKey, CSysRegKey& target, REGSAM samDesired);
    // Deletes the sub-key with everything below it.
    void DeleteSubKey(LPCSTR pszSubKey);

    // Makes the link resolver on first use; true when it is ready. A resolver that failed to
    // initialise is not tried again, so links through this key are then never expanded.
    BOOL GetLinkResolver();
    // The resolver's last error, 0 when there is no resolver.
    DWORD GetLinkError() const;

private:
    void OpenPath(HKEY hRoot, LPCSTR pszSubKey);
    LONG SetThroughLink(DWORD dwType, const BYTE* pData, DWORD cbData);

    HKEY m_hKey = nullptr;
    DWORD m_dwCreated = 0;
    REGSAM m_samDesired = kSysRegDefaultAccess;
    LONG m_lStatus = 0;
    std::unique_ptr<CSysRegLinkResolver> m_pResolver;
    BOOL m_bResolverReady = FALSE;
};

// Typed accessors over one open key object and a value name. Every read follows links.

// True and the value's size when it exists.
BOOL SysRegReadFlag(CSysRegKey& key, LPCSTR pszName, DWORD* pcbData);
// Read 2, 4 or 1 bytes into *pDest; when that fails the default goes there and, with
// bWriteBack, is written as kSysRegTypeRaw of that size. False only when that write fails.
BOOL DspRegQueryShort(CSysRegKey& key, LPCSTR pszName, SHORT nDefault, SHORT* pDest, BOOL bWriteBack);
BOOL SysRegReadDword(CSysRegKey& key, LPCSTR pszName, DWORD dwDefault, DWORD* pDest, BOOL bWriteBack);
BOOL SysRegReadByte(CSysRegKey& key, LPCSTR pszName, BYTE bDefault, BYTE* pDest, BOOL bWriteBack);
// Reads up to cb bytes. When that fails the default (cb bytes) is copied in and, with
// bWriteBack, written as kSysRegTypeRaw; with no default the first byte becomes 0 and nothing is
// written. Answers the bytes read (cb when the default stands), 0 when the write-back fails.
WORD EngRegGetValue(CSysRegKey& key, LPCSTR pszName, const void* pDefault, void* pDest, DWORD cb, BOOL bWriteBack);
// Reads a text of at most cbDest bytes (cbDest at most 300) with its terminator. A missing or
// empty value gives the default (or an empty text), written back as kSysRegTypeText when asked;
// a value too long for 300 bytes gives the default too but is never overwritten. False only
// when the write-back fails.
BOOL EngRegGetString(CSysRegKey& key, LPCSTR pszName, LPCSTR pszDefault, LPSTR pszDest, DWORD cbDest,
                     BOOL bWriteBack);
// Reads a text value of at most cbMax bytes (its terminator included) from the key at a path
// such as "HKEY_LOCAL_MACHINE\SOFTWARE\X", opened with KEY_READ; a missing key is never created.
// True with the text up to its first terminator; false for a missing key or value, a value
// longer than cbMax, or an empty path. With bFollowLinks a link value is expanded first.
BOOL SysRegReadTextAt(LPCSTR pszKeyPath, LPCSTR pszName, DWORD cbMax, BOOL bFollowLinks, std::string* pstrText);

// Writers; all follow links and never force. True on success.
BOOL SysRegWriteString(CSysRegKey& key, LPCSTR pszName, LPCSTR pszText, DWORD cchText);
BOOL SysRegWriteBinary(CSysRegKey& key, LPCSTR pszName, LPCWSTR pszText, DWORD cbText);
BOOL SysRegWriteValue(CSysRegKey& key, LPCSTR pszName, DWORD dwType, const void* pData, DWORD cbData);

// Replaces every value of the key at the path with the texts of two lists, named "a", "b", ...
// as REG_SZ; the default value becomes the letters of the first list (no terminator), or an
// empty text when it is empty. The new values are prepared (from hHeap) before anything is
// deleted, so a failure leaves the key as it was. -1 when the key does not open, the lists hold
// more than 26 texts together, or memory runs out; the status of listing the old values when
// that fails; 0 on success.
LONG SysRegWriteLetteredList(LPCSTR pszPath, HANDLE hHeap, const LPCSTR* ppszFirst, int nFirst,
                             const LPCSTR* ppszSecond, int nSecond);
