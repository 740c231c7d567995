// shellfolder.cpp: the desktop folder and the folders below it over the file system, the
// item-ID list helpers and the special-folder locations.
#include "platform/win/shell/shell.h"

#include "platform/win/shell/shellhooks.h"
#include "platform/userdirs.h"
#include "platform/com/dataobj.h"
#include "platform/win/codepage.h"
#include "platform/win/shell/shellint.h"

#include <algorithm>
#include <dirent.h>
#include <vector>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <sys/stat.h>

// A list is a run of items, each led by its own size in two bytes, and ends with a size of zero.
// The result counts that end mark: one item of 10 bytes gives 12, an empty list 2. Nothing bounds
// the walk, so the end mark must be there.
UINT ILGetSize(LPCITEMIDLIST pidl)
{
    if (pidl == nullptr)
        return 0;
    UINT cb = 0;
    for (auto* p = reinterpret_cast<const BYTE*>(pidl); ; ) {
        USHORT cbItem = 0;
        // Item sizes may be odd, so a later item can lie unaligned; memcpy reads its size without
        // needing alignment.
        std::memcpy(&cbItem, p, sizeof cbItem);
        if (cbItem == 0)
            return cb + sizeof(USHORT);
        cb += cbItem;
        p += cbItem;
    }
}

// Gives null rather than a pointer to the end mark, so callers can loop until null. The result
// points into the given list and must not be freed.
LPITEMIDLIST ILGetNext(LPCITEMIDLIST pidl)
{
    if (pidl == nullptr)
        return nullptr;
    USHORT cbItem = 0;
    std::memcpy(&cbItem, pidl, sizeof cbItem);
    if (cbItem == 0)
        return nullptr;
    auto* pNext = reinterpret_cast<const BYTE*>(pidl) + cbItem;
    USHORT cbNext = 0;
    std::memcpy(&cbNext, pNext, sizeof cbNext);
    return cbNext == 0 ? nullptr : reinterpret_cast<LPITEMIDLIST>(const_cast<BYTE*>(pNext));
}

// For an empty list the pointer comes back to the end mark itself, so a caller that needs a real
// item tests for emptiness first.
LPITEMIDLIST ILFindLastID(LPCITEMIDLIST pidl)
{
    if (pidl == nullptr)
        return nullptr;
    LPCITEMIDLIST pLast = pidl;
    for (LPCITEMIDLIST p = ILGetNext(pidl); p != nullptr; p = ILGetNext(p))
        pLast = p;
    return const_cast<LPITEMIDLIST>(pLast);
}

LPITEMIDLIST ILClone(LPCITEMIDLIST pidl)
{
    if (pidl == nullptr)
        return nullptr;
    const UINT cb = ILGetSize(pidl);
    auto* pCopy = static_cast<LPITEMIDLIST>(CoTaskMemAlloc(cb));
    if (pCopy != nullptr)
        std::memcpy(pCopy, pidl, cb);
    return pCopy;
}

LPITEMIDLIST ILCombine(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2)
{
    // The first list gives up its end mark and the second keeps its own: lists of 12 and 8 bytes
    // make 10 + 8 = 18. A null list counts as empty, so two nulls make a fresh empty list of 2
    // bytes. Both inputs stay with the caller.
    const UINT cb1 = pidl1 != nullptr ? ILGetSize(pidl1) - sizeof(USHORT) : 0;
    const UINT cb2 = pidl2 != nullptr ? ILGetSize(pidl2) : sizeof(USHORT);
    auto* pb = static_cast<BYTE*>(CoTaskMemAlloc(cb1 + cb2));
    if (pb == nullptr)
        return nullptr;
    if (cb1 > 0)
        std::memcpy(pb, pidl1, cb1);
    if (pidl2 != nullptr)
        std::memcpy(pb + cb1, pidl2, cb2);
    else
        std::memset(pb + cb1, 0, cb2);
    return reinterpret_cast<LPITEMIDLIST>(pb);
}

void ILFree(LPITEMIDLIST pidl) { CoTaskMemFree(pidl); }

// Builds a list of one item: the size in bytes 0 and 1, the kind in byte 2, the name with its zero
// from kShItemNameOffset, then the end mark. Null means no memory or a name too long; the callers
// report both as E_OUTOFMEMORY.
LPITEMIDLIST ShItemMake(BYTE bKind, const std::string& strName)
{
    // The size field has 16 bits and leaves out the end mark. A larger item is refused here,
    // before the cast below would cut its size.
    const size_t cbItem = kShItemNameOffset + strName.size() + 1;
    if (cbItem > 0xFFFF)
        return nullptr;
    auto* pb = static_cast<BYTE*>(CoTaskMemAlloc(cbItem + sizeof(USHORT)));
    if (pb == nullptr)
        return nullptr;
    const auto cb = static_cast<USHORT>(cbItem);
    std::memcpy(pb, &cb, sizeof cb);
    pb[2] = bKind;
    std::memcpy(pb + kShItemNameOffset, strName.c_str(), strName.size() + 1);
    pb[cbItem] = 0;
    pb[cbItem + 1] = 0;
    return reinterpret_cast<LPITEMIDLIST>(pb);
}

namespace {

enum class SHKIND { Desktop, Computer, Network, File };

// Where a walk through a list has got to: a kind and, for the file system, the path.
struct SHPLACE {
    SHKIND kind = SHKIND::Desktop;
    // "/" for My Computer and empty for the network. A desktop folder object stores an empty path
    // too, which Base() fills in on use.
    std::string strPath;
};

std::string ShFolderForId(int nFolder)
{
    // The hook may be unset; the answer is then an empty path, which SHGetSpecialFolderLocation()
    // refuses.
    return g_shHooks.pfnFolderForId != nullptr ? g_shHooks.pfnFolderForId(nFolder) : std::string();
}

std::string ShDesktopDir()
{
    return ShFolderForId(CSIDL_DESKTOPDIRECTORY);
}

std::string ShJoin(const std::string& strFolder, const std::string& strName)
{
    // Keeps the root from doubling its slash: "/" and etc give /etc, while /etc and hosts give
    // /etc/hosts.
    if (strFolder.empty() || strFolder.back() == '/')
        return strFolder + strName;
    return strFolder + "/" + strName;
}

// One item's kind and name, false when the item is not one of ours: too short, a name not
// ended inside it, an empty name or one holding a separator.
bool ShReadItem(const BYTE* p, BYTE& bKind, std::string& strName)
{
    USHORT cb = 0;
    std::memcpy(&cb, p, sizeof cb);
    // Without this test the subtraction below would wrap for an item shorter than its header.
    if (cb < kShItemNameOffset + 1)
        return false;
    const auto* pszName = reinterpret_cast<const char*>(p + kShItemNameOffset);
    const size_t cchMax = cb - kShItemNameOffset;
    const size_t cch = strnlen(pszName, cchMax);
    // No zero was found inside the item, so a reader of the name would run on into the next one.
    if (cch == cchMax)
        return false;
    bKind = p[2];
    strName.assign(pszName, cch);
    // The name rules bind files; the special items are made with an empty name. Refusing slashes,
    // "." and ".." keeps a file item to one step downward.
    if (bKind == kShItemFile)
        return !strName.empty() && strName.find('/') == std::string::npos && strName != "." && strName != "..";
    return bKind == kShItemComputer || bKind == kShItemNetwork;
}

// Follows a relative list from a place; false for an item that cannot stand there.
bool ShWalk(SHPLACE place, LPCITEMIDLIST pidl, SHPLACE& out)
{
    if (pidl != nullptr) {
        for (auto* p = reinterpret_cast<const BYTE*>(pidl); ; ) {
            USHORT cb = 0;
            std::memcpy(&cb, p, sizeof cb);
            if (cb == 0)
                break;
            BYTE bKind = 0;
            std::string strName;
            if (!ShReadItem(p, bKind, strName))
                return false;
            if (bKind == kShItemComputer || bKind == kShItemNetwork) {
                // My Computer and the network stand directly on the desktop, so they can only be
                // the first item of a walk from there.
                if (place.kind != SHKIND::Desktop)
                    return false;
                place.kind = bKind == kShItemComputer ? SHKIND::Computer : SHKIND::Network;
                place.strPath = bKind == kShItemComputer ? "/" : "";
            } else {
                if (place.kind == SHKIND::Network)
                    return false;
                place.strPath = ShJoin(place.strPath, strName);
                place.kind = SHKIND::File;
            }
            p += cb;
        }
    }
    out = std::move(place);
    return true;
}

// Follows links, while ShExists() does not: a link to a folder is a folder here, and a dangling
// link still exists there.
bool ShIsDir(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ShExists(const std::string& strPath)
{
    struct stat st {};
    return lstat(strPath.c_str(), &st) == 0;
}

// The special places have fixed attributes, while a file's are read from the disk at each call. A
// file that is gone has none, so a caller's mask comes out as 0. A link to a folder gets
// SFGAO_FOLDER, which lets BindToObject() open it.
ULONG ShAttributes(const SHPLACE& place)
{
    switch (place.kind) {
    case SHKIND::Desktop:
    case SHKIND::Computer:
        return SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR;
    case SHKIND::Network:
        return SFGAO_FOLDER;
    case SHKIND::File:
        break;
    }
    if (!ShExists(place.strPath))
        return 0;
    ULONG ul = SFGAO_FILESYSTEM | SFGAO_CANRENAME;
    if (ShIsDir(place.strPath))
        ul |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR;
    return ul;
}

std::string ShUtf8(LPCWSTR pwsz)
{
    return PlatUtf16ToUtf8(pwsz, ComWideLen(pwsz));
}

LPWSTR ShTaskWide(const std::string& str)
{
    // With a length of -1 the count includes the closing zero, so even an empty string needs one
    // unit and 0 means failure. The block is a task allocation because it goes out in a STRRET,
    // whose receiver frees it.
    const int cch = MultiByteToWideChar(CP_UTF8, 0, str.c_str(), -1, nullptr, 0);
    if (cch <= 0)
        return nullptr;
    auto* pwsz = static_cast<LPWSTR>(CoTaskMemAlloc(size_t(cch) * sizeof(WCHAR)));
    if (pwsz != nullptr)
        MultiByteToWideChar(CP_UTF8, 0, str.c_str(), -1, pwsz, cch);
    return pwsz;
}

// The items of one folder, listed when the enumerator was made.
class CShEnum final : public CComObjectOf<IEnumIDList, IID_IEnumIDList> {
public:
    // iNext lets Clone() start at the original's position. It must not exceed names.size(), since
    // Skip() subtracts it.
    CShEnum(std::vector<std::string> names, size_t iNext) : m_names(std::move(names)), m_iNext(iNext) {}

    HRESULT Next(ULONG celt, LPITEMIDLIST* rgelt, ULONG* pceltFetched) override
    {
        // Without a count a caller could not tell how many of several items it got; for a single
        // one, S_OK or S_FALSE says it.
        if (rgelt == nullptr || (celt > 1 && pceltFetched == nullptr))
            return E_POINTER;
        ULONG c = 0;
        for (; c < celt && m_iNext < m_names.size(); ++c, ++m_iNext) {
            rgelt[c] = ShItemMake(kShItemFile, m_names[m_iNext]);
            if (rgelt[c] == nullptr) {
                // Frees the items already made in this call, so a failure leaves the caller
                // nothing to free.
                while (c > 0)
                    ILFree(rgelt[--c]);
                return E_OUTOFMEMORY;
            }
        }
        if (pceltFetched != nullptr)
            *pceltFetched = c;
        // S_FALSE marks a short batch: with 3 names left, a call for 5 gives 3 items. The caller
        // owns them.
        return c == celt ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG celt) override
    {
        // With 5 names and the position at 3, Skip(4) moves to 5 and gives S_FALSE; the minimum
        // keeps m_iNext from passing the end.
        const size_t cLeft = m_names.size() - m_iNext;
        m_iNext += std::min<size_t>(celt, cLeft);
        return celt <= cLeft ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        m_iNext = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumIDList** ppenum) override
    {
        if (ppenum == nullptr)
            return E_POINTER;
        *ppenum = new (std::nothrow) CShEnum(m_names, m_iNext);
        return *ppenum != nullptr ? S_OK : E_OUTOFMEMORY;
    }

private:
    ~CShEnum() override = default;
    std::vector<std::string> m_names;
    size_t m_iNext;
};

// The names in a folder of the file system that the flags ask for, in byte order. A link is
// an item of its own (lstat), so a link to a folder is not a folder here.
bool ShListFolder(const std::string& strFolder, DWORD grfFlags, std::vector<std::string>& names)
{
    DIR* pDir = opendir(strFolder.c_str());
    if (pDir == nullptr)
        return false;
    while (const dirent* pEnt = readdir(pDir)) {
        const std::string strName = pEnt->d_name;
        if (strName == "." || strName == "..")
            continue;
        if (strName[0] == '.' && (grfFlags & SHCONTF_INCLUDEHIDDEN) == 0)
            continue;
        struct stat st {};
        // An entry can vanish between readdir and lstat; it is then left out and the listing goes
        // on.
        if (lstat(ShJoin(strFolder, strName).c_str(), &st) != 0)
            continue;
        const DWORD dwWanted = S_ISDIR(st.st_mode) ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS;
        if ((grfFlags & dwWanted) != 0)
            names.push_back(strName);
    }
    closedir(pDir);
    std::sort(names.begin(), names.end());
    return true;
}

// A folder object holds nothing but its place. Methods that resolve a list start at Base(), follow
// the list with ShWalk() and then ask the disk, so no listing or attribute is kept between calls.
// Lists are relative to this folder.
class CShFolder final : public CComObjectOf<IShellFolder, IID_IShellFolder> {
public:
    explicit CShFolder(SHPLACE place) : m_place(std::move(place)) {}


    // Builds the list item by item, with place as the path reached so far. From the desktop,
    // /etc/hosts gives the items My Computer, etc and hosts. The list goes to the caller once all
    // its parts are known to exist; a failure on the way frees it.
    HRESULT ParseDisplayName(HWND, IBindCtx*, LPWSTR pszDisplayName, ULONG* pchEaten, LPITEMIDLIST* ppidl,
                             ULONG* pdwAttributes) override
    {
        if (ppidl == nullptr)
            return E_POINTER;
        *ppidl = nullptr;
        if (pszDisplayName == nullptr)
            return E_INVALIDARG;
        if (pchEaten != nullptr)
            *pchEaten = 0;
        const std::string strName = ShUtf8(pszDisplayName);
        SHPLACE place = Base();
        if (place.kind == SHKIND::Network)
            return E_INVALIDARG;
        size_t i = 0;
        LPITEMIDLIST pidl = ILCombine(nullptr, nullptr);
        if (pidl == nullptr)
            return E_OUTOFMEMORY;
        // An absolute path from the desktop lies below My Computer.
        if (!strName.empty() && strName[0] == '/') {
            // A list is relative to its folder and no item leads upward, so a folder further down
            // cannot express a path from the root.
            if (m_place.kind != SHKIND::Desktop && m_place.kind != SHKIND::Computer) {
                ILFree(pidl);
                return E_INVALIDARG;
            }
            if (m_place.kind == SHKIND::Desktop) {
                // On failure Append() has already freed the list, so nothing is left to free here.
                const HRESULT hr = Append(pidl, kShItemComputer, "");
                if (FAILED(hr))
                    return hr;
            }
            place = SHPLACE{SHKIND::Computer, "/"};
        }
        while (i <= strName.size()) {
            size_t iEnd = strName.find('/', i);
            if (iEnd == std::string::npos)
                iEnd = strName.size();
            const std::string strPart = strName.substr(i, iEnd - i);
            i = iEnd + 1;
            // Doubled and trailing slashes make empty parts: a//b/ gives the items a and b. An
            // empty string gives an empty list, which stands for this folder.
            if (strPart.empty() || strPart == ".")
                continue;
            if (strPart == "..") {
                ILFree(pidl);
                return E_INVALIDARG;
            }
            place.strPath = ShJoin(place.strPath, strPart);
            place.kind = SHKIND::File;
            // Each part is checked before its item is added. A link passes even if it dangles.
            if (!ShExists(place.strPath)) {
                ILFree(pidl);
                return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
            }
            const HRESULT hr = Append(pidl, kShItemFile, strPart);
            if (FAILED(hr))
                return hr;
        }
        if (pchEaten != nullptr)
            *pchEaten = ULONG(ComWideLen(pszDisplayName));
        // The caller's mask names the attributes it asks about; those the item lacks are cleared.
        if (pdwAttributes != nullptr)
            *pdwAttributes &= ShAttributes(place);
        *ppidl = pidl;
        return S_OK;
    }

    HRESULT EnumObjects(HWND, DWORD grfFlags, void** ppenum) override
    {
        if (ppenum == nullptr)
            return E_POINTER;
        *ppenum = nullptr;
        const SHPLACE place = Base();
        std::vector<std::string> names;
        // The network passes this choice with no names and so gets an empty enumerator rather than
        // an error.
        if (place.kind == SHKIND::Desktop || place.kind == SHKIND::File) {
            if (!ShListFolder(place.strPath, grfFlags, names))
                return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        } else if (place.kind != SHKIND::Network) {
            return E_NOTIMPL;     // My Computer lists "/" through its file-system item
        }
        auto* pEnum = new (std::nothrow) CShEnum(std::move(names), 0);
        if (pEnum == nullptr)
            return E_OUTOFMEMORY;
        *ppenum = static_cast<IEnumIDList*>(pEnum);
        return S_OK;
    }

    HRESULT BindToObject(LPCITEMIDLIST pidl, IBindCtx*, REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        SHPLACE place;
        if (!ShWalk(Base(), pidl, place))
            return E_INVALIDARG;
        // An item that is gone has no attributes, so this test refuses it along with plain files.
        if ((ShAttributes(place) & SFGAO_FOLDER) == 0)
            return E_INVALIDARG;
        // A null or empty list means this folder itself. Taking m_place keeps a desktop's stored
        // path empty, so the new object also looks the desktop up at each call.
        if (pidl == nullptr || ILGetSize(pidl) == sizeof(USHORT))
            place = m_place;
        auto* pFolder = new (std::nothrow) CShFolder(place);
        if (pFolder == nullptr)
            return E_OUTOFMEMORY;
        // QueryInterface() takes a reference for the caller and Release() drops the one from
        // creation; if riid is not supported, that ends the new folder.
        const HRESULT hr = pFolder->QueryInterface(riid, ppv);
        pFolder->Release();
        return hr;
    }

    HRESULT BindToStorage(LPCITEMIDLIST, IBindCtx*, REFIID, void** ppv) override
    {
        if (ppv != nullptr)
            *ppv = nullptr;
        return E_NOTIMPL;
    }

    // Walks both lists in step without asking the disk and returns the order through
    // ShCompareResult(). The list that ends first sorts first: a comes before a followed by b, and
    // two empty lists are equal.
    HRESULT CompareIDs(LPARAM, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) override
    {
        if (pidl1 == nullptr || pidl2 == nullptr)
            return E_INVALIDARG;
        auto* p1 = reinterpret_cast<const BYTE*>(pidl1);
        auto* p2 = reinterpret_cast<const BYTE*>(pidl2);
        for (;;) {
            USHORT cb1 = 0;
            USHORT cb2 = 0;
            std::memcpy(&cb1, p1, sizeof cb1);
            std::memcpy(&cb2, p2, sizeof cb2);
            if (cb1 == 0 || cb2 == 0)
                return ShCompareResult(cb1 == cb2 ? 0 : (cb1 == 0 ? -1 : 1));
            BYTE b1 = 0;
            BYTE b2 = 0;
            std::string str1;
            std::string str2;
            if (!ShReadItem(p1, b1, str1) || !ShReadItem(p2, b2, str2))
                return E_INVALIDARG;
            // Special items come before the files; file names compare exactly, byte by byte.
            if (b1 != b2)
                return ShCompareResult(b1 < b2 ? -1 : 1);
            if (const int n = str1.compare(str2); n != 0)
                return ShCompareResult(n < 0 ? -1 : 1);
            p1 += cb1;
            p2 += cb2;
        }
    }

    HRESULT CreateViewObject(HWND, REFIID, void** ppv) override
    {
        if (ppv != nullptr)
            *ppv = nullptr;
        return E_NOTIMPL;
    }

    // Narrows the mask to what all the items share: a folder and a plain file keep
    // SFGAO_FILESYSTEM but lose SFGAO_FOLDER. With no items the question is about this folder
    // itself.
    HRESULT GetAttributesOf(UINT cidl, LPCITEMIDLIST* apidl, ULONG* rgfInOut) override
    {
        if (rgfInOut == nullptr || (cidl > 0 && apidl == nullptr))
            return E_INVALIDARG;
        if (cidl == 0) {
            *rgfInOut &= ShAttributes(m_place);
            return S_OK;
        }
        for (UINT i = 0; i < cidl; ++i) {
            SHPLACE place;
            if (!ShWalk(Base(), apidl[i], place))
                return E_INVALIDARG;
            *rgfInOut &= ShAttributes(place);
        }
        return S_OK;
    }

    // Turns the items into paths first, then makes the object asked for. Each item must be one of
    // the file system and exist; a single one that is not fails the whole call.
    HRESULT GetUIObjectOf(HWND, UINT cidl, LPCITEMIDLIST* apidl, REFIID riid, UINT*, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        if (cidl == 0 || apidl == nullptr)
            return E_INVALIDARG;
        std::vector<std::string> paths;
        for (UINT i = 0; i < cidl; ++i) {
            SHPLACE place;
            if (!ShWalk(Base(), apidl[i], place) || place.kind != SHKIND::File || !ShExists(place.strPath))
                return E_INVALIDARG;
            paths.push_back(place.strPath);
        }
        // A drop target acts for one item, while a data object can carry several paths.
        if (riid == IID_IDropTarget)
            return cidl == 1 ? ShMakeDropTarget(paths[0], ppv) : E_INVALIDARG;
        if (riid == IID_IDataObject)
            return ShMakeFileDataObject(paths, ppv);
        return E_NOINTERFACE;
    }

    // Answers in one of two forms: the offset of the name inside the caller's own list, or a newly
    // allocated wide string, which the caller frees.
    HRESULT GetDisplayNameOf(LPCITEMIDLIST pidl, DWORD uFlags, STRRET* pName) override
    {
        if (pName == nullptr)
            return E_POINTER;
        SHPLACE place;
        if (!ShWalk(Base(), pidl, place))
            return E_INVALIDARG;
        // An empty list holds no item whose name could be pointed at, so a file-system folder
        // asked about itself gives its full path, even with SHGDN_INFOLDER.
        const bool bEmpty = pidl == nullptr || ILGetSize(pidl) == sizeof(USHORT);
        if (bEmpty)
            place = Base();
        std::string strName;
        switch (place.kind) {
        case SHKIND::Desktop: strName = (uFlags & SHGDN_FORPARSING) != 0 ? place.strPath : "Desktop"; break;
        case SHKIND::Computer: strName = ":MyComputer"; break;
        case SHKIND::Network: strName = ":Nethood"; break;
        case SHKIND::File:
            if ((uFlags & SHGDN_INFOLDER) != 0 && !bEmpty) {
                // The item's own name lies in the list: hand out its offset.
                const auto* pLast = reinterpret_cast<const BYTE*>(ILFindLastID(pidl));
                pName->uType = STRRET_OFFSET;
                // With the last item at byte 10 the offset is 10 + kShItemNameOffset. ShWalk() has
                // made sure that the name ends inside its item. The offset means something only
                // together with this list.
                pName->uOffset = UINT(pLast - reinterpret_cast<const BYTE*>(pidl)) + kShItemNameOffset;
                return S_OK;
            }
            strName = place.strPath;
            break;
        }
        pName->uType = STRRET_WSTR;
        pName->pOleStr = ShTaskWide(strName);
        return pName->pOleStr != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT SetNameOf(HWND, LPCITEMIDLIST pidl, LPCWSTR pszName, DWORD, LPITEMIDLIST* ppidlOut) override
    {
        if (ppidlOut != nullptr)
            *ppidlOut = nullptr;
        if (pidl == nullptr || pszName == nullptr || ILGetSize(pidl) == sizeof(USHORT))
            return E_INVALIDARG;
        const std::string strNew = ShUtf8(pszName);
        // The new name must pass the same rules as in ShReadItem(), or the item made from it below
        // could not be read back.
        if (strNew.empty() || strNew.find('/') != std::string::npos || strNew == "." || strNew == "..")
            return E_INVALIDARG;
        SHPLACE place;
        if (!ShWalk(Base(), pidl, place) || place.kind != SHKIND::File)
            return E_INVALIDARG;
        // For /d/a the last slash is at 2, so substr(0, 3) is /d/ and the new name b gives /d/b.
        // The slash is kept, so ShJoin() adds none.
        const size_t iSlash = place.strPath.rfind('/');
        const std::string strTarget = ShJoin(place.strPath.substr(0, iSlash + 1), strNew);
        // The old name again counts as success. This test must come before the next one, which
        // would find the file itself and refuse.
        if (strTarget == place.strPath)
            return ppidlOut != nullptr ? ((*ppidlOut = ILClone(pidl)) != nullptr ? S_OK : E_OUTOFMEMORY) : S_OK;
        // rename() replaces an existing file without asking, so a name already taken is turned
        // down first.
        if (ShExists(strTarget))
            return HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
        if (std::rename(place.strPath.c_str(), strTarget.c_str()) != 0)
            return HRESULT_FROM_WIN32(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
        if (ppidlOut == nullptr)
            return S_OK;
        // The new list: the old one without its last item, and the renamed item.
        LPITEMIDLIST pParent = ILClone(pidl);
        LPITEMIDLIST pItem = ShItemMake(kShItemFile, strNew);
        if (pParent != nullptr) {
            USHORT cbZero = 0;
            // A size of zero turns the last item into the end mark: a, b becomes a, and a list of
            // one item becomes empty. This is done on a clone because pidl belongs to the caller.
            std::memcpy(ILFindLastID(pParent), &cbZero, sizeof cbZero);
        }
        *ppidlOut = (pParent != nullptr && pItem != nullptr) ? ILCombine(pParent, pItem) : nullptr;
        ILFree(pParent);
        ILFree(pItem);
        return *ppidlOut != nullptr ? S_OK : E_OUTOFMEMORY;
    }

private:
    ~CShFolder() = default;

    // The place this folder stands for, with the desktop's folder looked up now.
    SHPLACE Base() const
    {
        // The lookup at each call lets a changed desktop folder reach objects that already exist.
        if (m_place.kind == SHKIND::Desktop)
            return SHPLACE{SHKIND::Desktop, ShDesktopDir()};
        return m_place;
    }

    // Appends one item to a list being built; frees the list and answers E_OUTOFMEMORY when
    // memory runs out.
    static HRESULT Append(LPITEMIDLIST& pidl, BYTE bKind, const std::string& strName)
    {
        // ILCombine() copies, so both the item and the old list are freed either way, and pidl
        // ends as the longer list or as null.
        LPITEMIDLIST pItem = ShItemMake(bKind, strName);
        LPITEMIDLIST pJoined = pItem != nullptr ? ILCombine(pidl, pItem) : nullptr;
        ILFree(pItem);
        ILFree(pidl);
        pidl = pJoined;
        return pJoined != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    SHPLACE m_place;
};

}  // namespace

// Makes a new object at each call. Its path can stay empty because Base() looks it up on use.
HRESULT SHGetDesktopFolder(IShellFolder** ppshf)
{
    if (ppshf == nullptr)
        return E_POINTER;
    *ppshf = new (std::nothrow) CShFolder(SHPLACE{SHKIND::Desktop, std::string()});
    return *ppshf != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The path comes from the list alone and need not exist. My Computer and the network by themselves
// give false, and strPath is then unchanged.
bool ShPathFromIdList(LPCITEMIDLIST pidl, std::string& strPath)
{
    SHPLACE place;
    if (!ShWalk(SHPLACE{SHKIND::Desktop, ShDesktopDir()}, pidl, place))
        return false;
    if (place.kind != SHKIND::Desktop && place.kind != SHKIND::File)
        return false;
    strPath = place.strPath;
    return true;
}

HRESULT SHGetSpecialFolderLocation(HWND, int nFolder, LPITEMIDLIST* ppidl)
{
    if (ppidl == nullptr)
        return E_POINTER;
    *ppidl = nullptr;
    switch (nFolder) {
    case CSIDL_DESKTOP:
        *ppidl = ILCombine(nullptr, nullptr);
        return *ppidl != nullptr ? S_OK : E_OUTOFMEMORY;
    case CSIDL_DRIVES:
    case CSIDL_NETWORK:
        *ppidl = ShItemMake(nFolder == CSIDL_DRIVES ? kShItemComputer : kShItemNetwork, "");
        return *ppidl != nullptr ? S_OK : E_OUTOFMEMORY;
    default:
        break;
    }
    // The user's folders come from the folder mapping; those it makes on demand are made now.
    // The Send To folder is the user's own, beside the settings; it is never made here.
    const std::string strPath = nFolder == CSIDL_SENDTO ? PlatUserConfigDir() + "/SendTo" : ShFolderForId(nFolder);
    // A path from the root makes ParseDisplayName() start at My Computer; a relative one would be
    // looked for in the desktop's folder.
    if (strPath.empty() || strPath[0] != '/')
        return E_INVALIDARG;
    IShellFolder* pDesktop = nullptr;
    HRESULT hr = SHGetDesktopFolder(&pDesktop);
    if (FAILED(hr))
        return hr;
    std::u16string ws;
    // UTF-16 needs no more units than UTF-8 has bytes (three bytes make one unit, four make two),
    // so the byte count plus one for the zero is enough.
    ws.resize(strPath.size() + 1);
    MultiByteToWideChar(CP_UTF8, 0, strPath.c_str(), -1, ws.data(), int(ws.size()));
    // The list begins with the My Computer item. A folder that does not exist fails here and
    // leaves *ppidl null.
    hr = pDesktop->ParseDisplayName(nullptr, nullptr, ws.data(), nullptr, ppidl, nullptr);
    pDesktop->Release();
    return hr;
}

// Answers for CSIDL_APPDATA alone. The buffer is emptied first, so FALSE with a valid pointer
// leaves an empty string rather than old text.
BOOL SHGetSpecialFolderPathA(HWND, LPSTR pszPath, int csidl, BOOL)
{
    if (pszPath == nullptr)
        return FALSE;
    pszPath[0] = '\0';
    if (csidl != CSIDL_APPDATA)
        return FALSE;
    const std::string strPath = PlatUserDataDir();
    // The caller's buffer must hold MAX_PATH bytes, the closing zero included: with 260, a path of
    // 259 bytes fits and one of 260 does not.
    if (strPath.empty() || strPath.size() >= MAX_PATH)
        return FALSE;
    std::memcpy(pszPath, strPath.c_str(), strPath.size() + 1);
    return TRUE;
}
