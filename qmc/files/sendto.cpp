// sendto.cpp: the Send To entries of the File menu: collected from the user's Send To folder,
// measured and drawn as owner-drawn items, and the drop of a document's temporary copy.
#include "files/sendto.h"

#include "files/tempcopies.h"
#include "platform/com/comalloc.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/codepage.h"
#include "platform/win/dcwindow.h"
#include "platform/win/msgbox.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <strings.h>
#include <vector>

namespace {

// Lists the items of the user's Send To folder as owner-drawn menu items and hands a temporary
// copy of a file to the drop target of the chosen one. FilSendToBuildMenu collects the entries
// from the shell, sorts them and gives each to the menu as item data; the measure and draw
// handlers get that data back, and a drop finds it again by identifier. Drops look in
// g_hQmidAppMenu, whichever menu the build was given. The entries share one menu font, which
// FilSendToFreeMenu deletes once after releasing the drop targets.
inline constexpr DWORD kSendToKeyState = 0x0001;        // MK_LBUTTON
inline constexpr DWORD kSendToEffectCopy = 1;           // DROPEFFECT_COPY
inline constexpr UINT kIdsSendToCaption = 4529;
inline constexpr UINT kIdsSendToCopyFailed = 4531;      // "%s" the document's path

// A folder's answer as 8-bit text; the 16-bit text it handed out is freed.
std::string SendToStrRet(STRRET& str, LPCITEMIDLIST pidl)
{
    // uType tells which member of the union is filled; an unknown kind gives an empty text, which
    // SendToCollect takes as a reason to stop.
    switch (str.uType) {
    case STRRET_WSTR: {
        std::string strOut;
        if (str.pOleStr != nullptr) {
            const int cb = WideCharToMultiByte(CP_UTF8, 0, str.pOleStr, -1, nullptr, 0, nullptr, nullptr);
            if (cb > 0) {
                // With a length of -1 the count includes the closing zero, so the buffer must hold
                // it for the second call and is cut afterwards: "abc" gives cb 4 and a string of
                // 3.
                strOut.resize(size_t(cb));
                WideCharToMultiByte(CP_UTF8, 0, str.pOleStr, -1, strOut.data(), cb, nullptr, nullptr);
                strOut.resize(size_t(cb - 1));
            }
            CoTaskMemFree(str.pOleStr);
            str.pOleStr = nullptr;
        }
        return strOut;
    }
    case STRRET_OFFSET:
        // The name lies inside the item list itself, uOffset bytes from its start, so pidl may be
        // freed only after this copy is made.
        return reinterpret_cast<const char*>(pidl) + str.uOffset;
    case STRRET_CSTR:
        return std::string(str.cStr, strnlen(str.cStr, sizeof str.cStr));
    default:
        return std::string();
    }
}

// The widened text of an 8-bit path, for ParseDisplayName.
std::u16string SendToWide(const std::string& str)
{
    // A UTF-8 text never needs more UTF-16 units than it has bytes, so one unit per byte plus the
    // closing zero is enough.
    std::u16string ws(str.size() + 1, u'\0');
    const int cch = MultiByteToWideChar(CP_UTF8, 0, str.c_str(), -1, reinterpret_cast<LPWSTR>(ws.data()), int(ws.size()));
    // The closing zero stays part of the string's size: a two-byte "é" gets a buffer of 3 and ends
    // with 2 units. A failed conversion leaves one zero, an empty text.
    ws.resize(cch > 0 ? size_t(cch) : 1);
    return ws;
}

// The Send To folder, bound from the desktop; null when there is none.
IShellFolder* SendToFolder()
{
    LPITEMIDLIST pidl = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_SENDTO, &pidl)))
        return nullptr;
    IShellFolder* pDesktop = nullptr;
    IShellFolder* pFolder = nullptr;
    if (SUCCEEDED(SHGetDesktopFolder(&pDesktop))) {
        // The folder holds its own reference, so the desktop can be released at once; the caller
        // releases the folder.
        if (FAILED(pDesktop->BindToObject(pidl, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&pFolder))))
            pFolder = nullptr;
        pDesktop->Release();
    }
    ILFree(pidl);
    return pFolder;
}

// The font the system uses for menus, as a new object that the caller must delete, or null.
HFONT SendToMenuFont()
{
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0))
        return nullptr;
    return CreateFontIndirectA(&ncm.lfMenuFont);
}

// The entries of the folder's items, in enumeration order; the drop-less items left out.
// Collecting stops at the first entry whose file information fails.
std::vector<SENDTOITEM*> SendToCollect(IShellFolder* pFolder, HFONT hFont)
{
    std::vector<SENDTOITEM*> entries;
    IEnumIDList* pEnum = nullptr;
    // EnumObjects may succeed without an enumerator when there is nothing to list, hence the
    // separate null test.
    if (FAILED(pFolder->EnumObjects(nullptr, SHCONTF_NONFOLDERS, reinterpret_cast<void**>(&pEnum))) || pEnum == nullptr)
        return entries;
    const int cxIcon = GetSystemMetrics(SM_CXSMICON);
    const int cyIcon = GetSystemMetrics(SM_CYSMICON);
    // The identifier advances with every item read, also one that is then left out, so the limit
    // of 16 counts items read and not entries kept. If the second of three items takes no drop,
    // the entries get 31360 and 31362.
    for (UINT uId = kFilSendToFirstId; uId < kFilSendToFirstId + kFilSendToMaxEntries; ++uId) {
        LPITEMIDLIST pidl = nullptr;
        ULONG cFetched = 0;
        if (pEnum->Next(1, &pidl, &cFetched) != S_OK || cFetched != 1)
            break;
        STRRET name{};
        std::string strPath;
        if (SUCCEEDED(pFolder->GetDisplayNameOf(pidl, SHGDN_FORPARSING, &name)))
            strPath = SendToStrRet(name, pidl);
        auto* pEntry = new SENDTOITEM{};
        pEntry->strTarget = strPath;
        // With SHGFI_SYSICONINDEX the answer is the system's own image list, which must not be
        // destroyed; iIcon is the index into it.
        const DWORD_PTR dwList = SHGetFileInfoA(strPath.c_str(), 0, &pEntry->info, sizeof pEntry->info,
                                                SHGFI_SYSICONINDEX | SHGFI_DISPLAYNAME | SHGFI_SMALLICON);
        if (strPath.empty() || dwList == 0) {
            delete pEntry;
            ILFree(pidl);
            break;
        }
        pEntry->himl = reinterpret_cast<HIMAGELIST>(dwList);
        // Every entry borrows the same handle, so no single entry may delete it.
        pEntry->hFont = hFont;
        pEntry->cxIcon = cxIcon;
        pEntry->cyIcon = cyIcon;
        pEntry->cchName = UINT(strnlen(pEntry->info.szDisplayName, sizeof pEntry->info.szDisplayName));
        pEntry->uId = uId;
        LPCITEMIDLIST apidl[1] = {pidl};
        if (FAILED(pFolder->GetUIObjectOf(nullptr, 1, apidl, IID_IDropTarget, nullptr,
                                          reinterpret_cast<void**>(&pEntry->pDropTarget))) ||
            pEntry->pDropTarget == nullptr) {
            pEntry->pDropTarget = nullptr;
            delete pEntry;     // no drop target: not offered, its identifier stays unused
        } else {
            entries.push_back(pEntry);
        }
        ILFree(pidl);
    }
    pEnum->Release();
    return entries;
}

// The entry stored as item data under a command identifier; callers take null to mean that no
// entry has this identifier.
SENDTOITEM* SendToEntry(HQMIDMENU hMenu, UINT uId)
{
    return static_cast<SENDTOITEM*>(QmidMenuItemGetData(hMenu, kQmidGroupSendTo, kQmidItemCommand, uId));
}

}  // namespace

UINT FilSendToBuildMenu(HQMIDMENU hMenu)
{
    IShellFolder* pFolder = SendToFolder();
    if (pFolder == nullptr)
        return 0;
    // The font comes first because each entry stores its handle; without it nothing is collected
    // and the menu stays as it was.
    const HFONT hFont = SendToMenuFont();
    std::vector<SENDTOITEM*> entries;
    if (hFont != nullptr)
        entries = SendToCollect(pFolder, hFont);
    pFolder->Release();
    if (entries.empty()) {
        if (hFont != nullptr)
            DeleteObject(hFont);
        return 0;
    }
    // Equal names keep the folder's order. Identifiers stay with their entries, so after sorting
    // they need not ascend: "Mail" 31360 and "desktop" 31361 appear as 31361, 31360.
    std::stable_sort(entries.begin(), entries.end(), [](const SENDTOITEM* a, const SENDTOITEM* b) {
        return strcasecmp(a->info.szDisplayName, b->info.szDisplayName) < 0;
    });
    // The separator first, then the entries at the top, last first: the sorted entries end up
    // above the separator.
    UINT cInserted = 0;
    if (QmidMenuItemInsert(hMenu, kQmidGroupSendTo, kQmidItemSeparator | kQmidItemByPosition, 0, 0, 0, nullptr,
                           nullptr)) {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            // An inserted entry belongs to the menu, which frees it through QmidFreeItemData; its
            // slot is set to null so that the clean-up loop below does not delete it too. A failed
            // insertion ends the loop and leaves that entry and those sorted before it to the
            // clean-up.
            if (!QmidMenuItemInsert(hMenu, kQmidGroupSendTo, kQmidItemOwnerDraw | kQmidItemByPosition, 0, (*it)->uId,
                                    0, (*it)->info.szDisplayName, *it, QmidFreeItemData<SENDTOITEM>))
                break;
            *it = nullptr;
            ++cInserted;
        }
    }
    // Entries not inserted are freed here; the font stays when any entry holds it.
    for (SENDTOITEM* pEntry : entries)
        delete pEntry;
    if (cInserted == 0)
        DeleteObject(hFont);
    return cInserted;
}

// Sizes one item. For a 16 by 16 icon and a name of 80 by 13 the item becomes 112 wide and 16
// high.
void FilSendToMeasureItem(HWND hWnd, MEASUREITEMSTRUCT* pmis)
{
    if (pmis == nullptr)
        return;
    const auto* pEntry = reinterpret_cast<const SENDTOITEM*>(pmis->itemData);
    if (pEntry == nullptr)
        return;
    HDC hDC = GetDC(hWnd);
    // A fresh window context has another font selected, so the menu font must go in before
    // measuring, and out again before the context is released.
    const HGDIOBJ hOld = SelectObject(hDC, pEntry->hFont);
    SIZE size{};
    GetTextExtentPoint32A(hDC, pEntry->info.szDisplayName, int(pEntry->cchName), &size);
    SelectObject(hDC, hOld);
    ReleaseDC(hWnd, hDC);
    pmis->itemWidth = UINT(size.cx + 2 * pEntry->cxIcon);
    pmis->itemHeight = UINT(std::max<LONG>(pEntry->cyIcon, size.cy));
}

void FilSendToDrawItem(const DRAWITEMSTRUCT* pdis)
{
    if (pdis == nullptr || pdis->itemData == 0)
        return;
    const auto* pEntry = reinterpret_cast<const SENDTOITEM*>(pdis->itemData);
    const HDC hDC = pdis->hDC;
    const RECT rc = pdis->rcItem;
    const bool fSelected = (pdis->itemState & ODS_SELECTED) != 0;
    const bool fDisabled = (pdis->itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
    const COLORREF crBack = GetSysColor(fSelected ? COLOR_HIGHLIGHT : COLOR_MENU);
    const COLORREF crText = GetSysColor(fSelected ? (fDisabled ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT)
                                                  : (fDisabled ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    const COLORREF crOldBack = SetBkColor(hDC, crBack);
    const COLORREF crOldText = SetTextColor(hDC, crText);
    const HGDIOBJ hOldFont = SelectObject(hDC, pEntry->hFont);
    SIZE size{};
    GetTextExtentPoint32A(hDC, pEntry->info.szDisplayName, int(pEntry->cchName), &size);
    // The two icon widths reserved by the measuring hold the icon with half a width on either
    // side: with 16 pixels the icon covers 8 to 24 and the text starts at 32.
    const int xText = rc.left + 2 * pEntry->cxIcon;
    const int yText = rc.top + (rc.bottom - rc.top - size.cy) / 2;
    // ETO_OPAQUE fills the whole item rectangle with the background colour, so this must come
    // before the icon, which it would otherwise paint over.
    ExtTextOutA(hDC, xText, yText, ETO_OPAQUE, &rc, pEntry->info.szDisplayName, pEntry->cchName, nullptr);
    // A disabled item that is not selected shows its name embossed over the gray one.
    if (fDisabled && !fSelected)
        (void)DrawStateA(hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(pEntry->info.szDisplayName),
                         WPARAM(pEntry->cchName), xText, yText, size.cx, size.cy, DST_TEXT | DSS_DISABLED);
    const int xIcon = rc.left + pEntry->cxIcon / 2;
    const int yIcon = rc.top + (rc.bottom - rc.top - pEntry->cyIcon) / 2;
    // A disabled item's icon is left out: the gray name marks it.
    if (!fDisabled)
        (void)ImageList_Draw(pEntry->himl, pEntry->info.iIcon, hDC, xIcon, yIcon, ILD_TRANSPARENT);
    // The context belongs to the caller and gets its former font and colours back; the shared font
    // must also not stay selected, since it could not be deleted properly then.
    SelectObject(hDC, hOldFont);
    SetTextColor(hDC, crOldText);
    SetBkColor(hDC, crOldBack);
}

void FilSendToFreeMenu(HQMIDMENU hMenu)
{
    HFONT hFont = nullptr;
    // Walks the whole identifier range, because left-out items leave gaps in it.
    for (UINT uId = kFilSendToFirstId; uId < kFilSendToFirstId + kFilSendToMaxEntries; ++uId) {
        SENDTOITEM* pEntry = SendToEntry(hMenu, uId);
        if (pEntry == nullptr)
            continue;
        if (pEntry->hFont != nullptr)
            hFont = pEntry->hFont;
        // Each entry gives up the shared handle and the last one seen is deleted once after the
        // loop. With both fields null, a second call finds nothing to release and FilSendToDrop
        // refuses the entry.
        pEntry->hFont = nullptr;
        if (pEntry->pDropTarget != nullptr)
            pEntry->pDropTarget->Release();
        pEntry->pDropTarget = nullptr;
    }
    if (hFont != nullptr)
        DeleteObject(hFont);
}

// Goes from the desktop to the folder and from there to the file, since the file's name is parsed
// relative to its folder. Each step runs only if the one before succeeded, and whatever was
// obtained is released on the way out.
IDataObject* FilGetFileDataObject(const std::string& strFolder, const std::string& strFile)
{
    IShellFolder* pDesktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&pDesktop)))
        return nullptr;
    IDataObject* pData = nullptr;
    LPITEMIDLIST pidlFolder = nullptr;
    std::u16string wsFolder = SendToWide(strFolder);
    IShellFolder* pFolder = nullptr;
    if (SUCCEEDED(pDesktop->ParseDisplayName(nullptr, nullptr, reinterpret_cast<LPWSTR>(wsFolder.data()), nullptr,
                                             &pidlFolder, nullptr)) &&
        SUCCEEDED(pDesktop->BindToObject(pidlFolder, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&pFolder)))) {
        std::u16string wsFile = SendToWide(strFile);
        LPITEMIDLIST pidlFile = nullptr;
        if (SUCCEEDED(pFolder->ParseDisplayName(nullptr, nullptr, reinterpret_cast<LPWSTR>(wsFile.data()), nullptr,
                                                &pidlFile, nullptr))) {
            LPCITEMIDLIST apidl[1] = {pidlFile};
            if (FAILED(pFolder->GetUIObjectOf(nullptr, 1, apidl, IID_IDataObject, nullptr, reinterpret_cast<void**>(&pData))))
                pData = nullptr;
            ILFree(pidlFile);
        }
        pFolder->Release();
    }
    ILFree(pidlFolder);
    pDesktop->Release();
    return pData;
}

BOOL FilSendToDrop(UINT uId, IDataObject* pDataObj)
{
    const SENDTOITEM* pEntry = SendToEntry(g_hQmidAppMenu, uId);
    if (pEntry == nullptr || pEntry->pDropTarget == nullptr || pDataObj == nullptr)
        return FALSE;
    IDropTarget* pTarget = pEntry->pDropTarget;
    pTarget->AddRef();     // the drop may run code that rebuilds the menu
    const POINTL pt{0, 0};
    DWORD dwEffect = kSendToEffectCopy;
    BOOL fDropped = FALSE;
    // A target can answer success and still refuse by setting the effect to 0, so both are tested,
    // here and after the drop.
    if (SUCCEEDED(pTarget->DragEnter(pDataObj, kSendToKeyState, pt, &dwEffect)) && dwEffect != 0) {
        // DragEnter has overwritten the effect with its own choice; Drop must again be told which
        // effects are allowed.
        dwEffect = kSendToEffectCopy;
        fDropped = SUCCEEDED(pTarget->Drop(pDataObj, kSendToKeyState, pt, &dwEffect)) && dwEffect != 0;
    }
    pTarget->Release();
    return fDropped;
}

BOOL FilSendToTarget(UINT uId, const char* pszFile, HWND hWndOwner)
{
    // Tested before the copy is made, so that an unknown identifier leaves no temporary file
    // behind.
    if (SendToEntry(g_hQmidAppMenu, uId) == nullptr || pszFile == nullptr)
        return FALSE;
    std::string strCopy;
    if (!FilMakeTempCopy(pszFile, strCopy)) {
        std::string strText = WresLoadText(kWresModuleLanguage, kIdsSendToCopyFailed);
        // The path is put in as plain text, not through a format call, so percent signs in it stay
        // as they are.
        if (const size_t iAt = strText.find("%s"); iAt != std::string::npos)
            strText.replace(iAt, 2, pszFile);
        const std::string strCaption = WresLoadText(kWresModuleLanguage, kIdsSendToCaption);
        MessageBoxA(hWndOwner, strText.c_str(), strCaption.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The slash stays with the folder: "/tmp/a/b.doc" splits into "/tmp/a/" and "b.doc". Without a
    // slash iSlash + 1 wraps to 0, giving an empty folder and the whole text as the file.
    const size_t iSlash = strCopy.rfind('/');
    IDataObject* pData = FilGetFileDataObject(strCopy.substr(0, iSlash + 1), strCopy.substr(iSlash + 1));
    if (pData == nullptr)
        return FALSE;
    const BOOL fDropped = FilSendToDrop(uId, pData);
    // Gives up only this function's reference; a target that still needs the data holds its own.
    pData->Release();
    return fDropped;
}
