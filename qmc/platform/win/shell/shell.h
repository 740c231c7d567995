// shell.h: the shell's namespace as the program reaches it: item-ID lists, the folder interface
// (IShellFolder) of the desktop and of the folders below it, and the special-folder locations.
// The namespace is the file system: the desktop holds the user's desktop folder's items, and
// "My Computer" holds the file system from "/". There is no network below the network item.
#pragma once

#include "platform/com/comobj.h"
#include "platform/win/winerror.h"

#include <string>
#include <vector>

// An item-ID list: items of a 16-bit size (the size word included) and their bytes, ended by
// a 16-bit 0. An empty list (the terminator alone) names the desktop.
#pragma pack(push, 1)
struct SHITEMID {
    USHORT cb;
    BYTE abID[1];
};
struct ITEMIDLIST {
    SHITEMID mkid;
};
#pragma pack(pop)
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;

// Our items: a kind byte, then the item's name in UTF-8 with its terminator.
inline constexpr BYTE kShItemComputer = 'C';     // My Computer, only directly on the desktop
inline constexpr BYTE kShItemNetwork = 'N';      // the network, only directly on the desktop
inline constexpr BYTE kShItemFile = 'F';         // one path component (a file or folder)
inline constexpr UINT kShItemNameOffset = 3;     // the name's offset inside an item

// Special folders.
#define CSIDL_DESKTOP 0x0000
#define CSIDL_PERSONAL 0x0005
#define CSIDL_SENDTO 0x0009
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_DRIVES 0x0011
#define CSIDL_NETWORK 0x0012
#define CSIDL_APPDATA 0x001A

// Attributes.
#define SFGAO_CANRENAME 0x00000010L
#define SFGAO_FOLDER 0x20000000L
#define SFGAO_FILESYSTEM 0x40000000L
#define SFGAO_HASSUBFOLDER 0x80000000L
#define SFGAO_FILESYSANCESTOR 0x10000000L

// What EnumObjects lists: folders, other items, and names beginning with '.'.
#define SHCONTF_FOLDERS 0x0020
#define SHCONTF_NONFOLDERS 0x0040
#define SHCONTF_INCLUDEHIDDEN 0x0080

// The items of a folder, one relative list (task memory, the caller frees it) at a time.
struct IEnumIDList : IUnknown {
    // Hands out up to celt lists; S_FALSE when fewer were left.
    virtual HRESULT Next(ULONG celt, LPITEMIDLIST* rgelt, ULONG* pceltFetched) = 0;
    virtual HRESULT Skip(ULONG celt) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumIDList** ppenum) = 0;
protected:
    ~IEnumIDList() = default;
};
inline constexpr IID IID_IEnumIDList = {0x000214F2, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Display-name flags.
#define SHGDN_NORMAL 0x0000
#define SHGDN_INFOLDER 0x0001
#define SHGDN_FOREDITING 0x1000
#define SHGDN_FORADDRESSBAR 0x4000
#define SHGDN_FORPARSING 0x8000

// A name handed out by a folder: a 16-bit text in task memory, an 8-bit text at an offset in
// the item-ID list it was asked for, or an 8-bit text held inline.
#define STRRET_WSTR 0
#define STRRET_OFFSET 1
#define STRRET_CSTR 2
struct STRRET {
    UINT uType;
    union {
        LPWSTR pOleStr;
        UINT uOffset;
        char cStr[260];
    };
};

#define HRESULT_FROM_WIN32(x) \
    (static_cast<HRESULT>(x) <= 0 ? static_cast<HRESULT>(x) : QM_HR((static_cast<DWORD>(x) & 0xFFFF) | 0x80070000u))
// A comparison's answer: the short result in the code part of a success.
#define ShCompareResult(n) QM_HR(static_cast<USHORT>(static_cast<SHORT>(n)))

// The folder operations. The slots that no caller uses answer E_NOTIMPL.
struct IShellFolder : IUnknown {
    // Parses a path below this folder ('/' separates; on the desktop an absolute path is a
    // path below My Computer) into a list relative to this folder; every component must exist.
    virtual HRESULT ParseDisplayName(HWND hwnd, IBindCtx* pbc, LPWSTR pszDisplayName, ULONG* pchEaten,
                                     LPITEMIDLIST* ppidl, ULONG* pdwAttributes) = 0;
    // The folder's items in name order (bytes compared), as an IEnumIDList: folders with
    // SHCONTF_FOLDERS, the rest with SHCONTF_NONFOLDERS. A link is an item of its own whatever
    // it points at, as a shortcut is; names beginning with '.' only with SHCONTF_INCLUDEHIDDEN.
    virtual HRESULT EnumObjects(HWND hwnd, DWORD grfFlags, void** ppenumIDList) = 0;
    // The folder that a relative list names (IID_IShellFolder only).
    virtual HRESULT BindToObject(LPCITEMIDLIST pidl, IBindCtx* pbc, REFIID riid, void** ppv) = 0;
    virtual HRESULT BindToStorage(LPCITEMIDLIST pidl, IBindCtx* pbc, REFIID riid, void** ppv) = 0;
    // Orders two relative lists item by item; a shorter list that is a prefix sorts first.
    virtual HRESULT CompareIDs(LPARAM lParam, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) = 0;
    virtual HRESULT CreateViewObject(HWND hwndOwner, REFIID riid, void** ppv) = 0;
    // Keeps in *rgfInOut the attributes every list has.
    virtual HRESULT GetAttributesOf(UINT cidl, LPCITEMIDLIST* apidl, ULONG* rgfInOut) = 0;
    // IID_IDropTarget for one item: a desktop-entry file (".desktop" with an "Exec" key) runs its
    // command on the dropped files, a link to a folder copies them there; other items have none
    // (E_NOINTERFACE). IID_IDataObject for one or more files of this folder: their paths as
    // CF_HDROP.
    virtual HRESULT GetUIObjectOf(HWND hwndOwner, UINT cidl, LPCITEMIDLIST* apidl, REFIID riid, UINT* rgfReserved,
                                  void** ppv) = 0;
    // The list's name: with SHGDN_INFOLDER the last item's own name (an offset into the list),
    // else its full path (for parsing; the desktop's is its folder).
    virtual HRESULT GetDisplayNameOf(LPCITEMIDLIST pidl, DWORD uFlags, STRRET* pName) = 0;
    // Renames the item the relative list names to pszName in its folder and answers the new
    // list (task memory) when ppidlOut is not null.
    virtual HRESULT SetNameOf(HWND hwnd, LPCITEMIDLIST pidl, LPCWSTR pszName, DWORD uFlags, LPITEMIDLIST* ppidlOut) = 0;
protected:
    ~IShellFolder() = default;
};
inline constexpr IID IID_IShellFolder = {0x000214E6, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The desktop folder, one reference for the caller.
HRESULT SHGetDesktopFolder(IShellFolder** ppshf);
// The absolute list of a special folder (task memory): the desktop, My Computer, the network,
// or a folder of the user's (documents, desktop folder ...) that exists. E_INVALIDARG for a
// number with no folder here, the parse's error when the folder does not exist.
HRESULT SHGetSpecialFolderLocation(HWND hwndOwner, int nFolder, LPITEMIDLIST* ppidl);

// The list helpers of the shell: size with the terminator (0 for null), the next item (null
// at the end), the last item, a copy, and two lists joined (null when memory runs out).
UINT ILGetSize(LPCITEMIDLIST pidl);
LPITEMIDLIST ILGetNext(LPCITEMIDLIST pidl);
LPITEMIDLIST ILFindLastID(LPCITEMIDLIST pidl);
LPITEMIDLIST ILClone(LPCITEMIDLIST pidl);
LPITEMIDLIST ILCombine(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2);
void ILFree(LPITEMIDLIST pidl);
// One item of the given kind and name as a one-item list (task memory).
LPITEMIDLIST ShItemMake(BYTE bKind, const std::string& strName);
// The plain path of an absolute list, false for the lists that have none (My Computer, the
// network and what is below it).
bool ShPathFromIdList(LPCITEMIDLIST pidl, std::string& strPath);

// The path of a special folder into pszPath (MAX_PATH bytes). CSIDL_APPDATA is the user's data
// folder (PlatUserDataDir, below QUILLMARK_HOME when it is set), made when missing whatever
// fCreate says; other folders are not answered here (FALSE). FALSE too when the path does not fit.
BOOL SHGetSpecialFolderPathA(HWND hwndOwner, LPSTR pszPath, int csidl, BOOL fCreate);

// ---- File information ----

#define SHGFI_SMALLICON 0x000000001
#define SHGFI_DISPLAYNAME 0x000000200
#define SHGFI_SYSICONINDEX 0x000004000
struct SHFILEINFOA {
    HICON hIcon;
    int iIcon;               // index in the system image list
    DWORD dwAttributes;
    char szDisplayName[MAX_PATH];
    char szTypeName[80];
};
// The system image list's small stock icons, by index.
inline constexpr int kShIconDocument = 0;
inline constexpr int kShIconFolder = 1;
inline constexpr int kShIconProgram = 2;
inline constexpr int kShIconCount = 3;
// With SHGFI_DISPLAYNAME the item's name as the user sees it: a desktop entry's "Name", else
// the file name. With SHGFI_SYSICONINDEX the index of its stock icon (a desktop entry is a
// program, a folder or a link to one a folder, anything else a document) and the answer is the
// system image list (small icons with SHGFI_SMALLICON); otherwise TRUE. 0 for a path that does
// not exist or a null record.
DWORD_PTR SHGetFileInfoA(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi, UINT cbFileInfo, UINT uFlags);

// A desktop entry's command for these files, as a program and its arguments, never for a
// shell: "Exec" split as desktop entries quote it, %f %F %u %U taking the files (each one
// argument), %% a percent sign, other field codes dropped; without a file code the files come
// last. False when the file is not a desktop entry with a command.
bool ShDesktopEntryCommand(const std::string& strEntry, const std::vector<std::string>& files,
                           std::vector<std::string>& argv);

// ---- File operations ----

#define FO_MOVE 0x0001
#define FO_COPY 0x0002
#define FO_DELETE 0x0003
#define FOF_SILENT 0x0004
#define FOF_NOCONFIRMATION 0x0010
#define FOF_NOERRORUI 0x0400
struct SHFILEOPSTRUCTA {
    HWND hwnd;
    UINT wFunc;
    LPCSTR pFrom;            // names each ended by a 0, the list by a second 0
    LPCSTR pTo;              // the same form; one name for FO_COPY
    WORD fFlags;
    BOOL fAnyOperationsAborted;
    void* hNameMappings;
    LPCSTR lpszProgressTitle;
};
// FO_COPY copies each file of pFrom to pTo (a folder receives them under their names, else pTo
// is the new file, replaced when it exists); FO_DELETE deletes each file. Only files: a folder
// is refused. Asks nothing and shows nothing here. 0 on success, else the error of the first
// file that failed (the rest are not tried).
int SHFileOperationA(SHFILEOPSTRUCTA* pFileOp);
