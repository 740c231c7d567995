// recentwork.cpp: the recent-work list in the main menu and in the registry.
#include "commands/recentwork.h"

#include "cmdnumbers.h"
#include "core/envsettings.h"
#include "core/regkey.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/codepage.h"
#include "platform/win/wingdi.h"
#include "platform/win/registry.h"
#include "platform/win/sysinfo.h"

#include <chrono>
#include <memory>
#include <vector>

namespace {

// Keeps the recent documents as items of one menu group, which is the working list, and mirrors
// them in the registry. Each item carries its own heap copy of a RECENTWORK; its position gives
// the rank, newest first, while its command identifier is just any free number of the range.
// Adding a document inserts it in the menu and then rewrites the whole registry key from the menu.
// Loading goes the other way, and opening finds an entry by identifier and drops it when the open
// fails.
inline constexpr char kRwParentPath[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Omnifold\\10\\Recent Work\\Quillmark";
inline constexpr char kRwLastOpened[] = "Last Opened";
inline constexpr char kRwPersistent[] = "Persistent Name";
inline constexpr char kRwLaunch[] = "Launch Name";
inline constexpr char kRwTitle[] = "Full Title";
inline constexpr char kRwDisplay[] = "Display Name";
inline constexpr char kRwStamp[] = "Time Stamp";
inline constexpr char kRwMruList[] = "MRUList";
// A registry string longer than this is no name of ours: the entry is skipped.
inline constexpr DWORD kRwMaxValue = 4096;
inline constexpr int kRwNarrowScreen = 800;
inline constexpr char kRwEllipsis[] = "...";
inline constexpr int kRwOpenCancelled = -97;   // the user cancelled the open

HQMIDMENU RwMenu()
{
    return g_hQmidAppMenu;
}

// The current time as a FILETIME: 100-ns ticks since 1 January 1601, UTC.
FILETIME RwNow()
{
    constexpr ULONGLONG kTicksTo1970 = 116444736000000000ULL;
    const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds divided by 100 give FILETIME ticks, so one second after the start of 1970 adds
    // 10,000,000 to the base.
    const ULONGLONG ull = kTicksTo1970 + ULONGLONG(std::chrono::duration_cast<std::chrono::nanoseconds>(since1970).count() / 100);
    return FILETIME{DWORD(ull), DWORD(ull >> 32)};
}

// The width of a text in the menu font, in pixels.
int RwTextWidth(HDC hdc, const std::string& str)
{
    SIZE size{};
    GetTextExtentPoint32A(hdc, str.data(), int(str.size()), &size);
    return size.cx;
}

// In Windows menu text a single ampersand marks the access key and disappears; "R&D" becomes
// "R&&D", which shows as "R&D".
std::string RwDoubleAmpersands(const std::string& str)
{
    std::string out;
    for (char ch : str) {
        out += ch;
        if (ch == '&')
            out += '&';
    }
    return out;
}

// The entries' identifiers in use.
bool RwIdInUse(HQMIDMENU hMenu, UINT uId)
{
    return QmidMenuItemQuery(hMenu, kQmidGroupRecentWork, kQmidItemCommand, uId) >= 0;
}

// The entry of the item at a position of the list; null past its end.
const RECENTWORK* RwEntryAt(HQMIDMENU hMenu, int iPos)
{
    return static_cast<const RECENTWORK*>(QmidMenuItemGetData(hMenu, kQmidGroupRecentWork, kQmidItemByPosition, UINT(iPos)));
}

// Callers take a negative count to mean that the group cannot be used, and leave before changing
// anything.
int RwCount(HQMIDMENU hMenu)
{
    return QmidMenuGetCount(hMenu, kQmidGroupRecentWork, 0, 0);
}

// Identifiers come free in any order as items are removed, so the lowest unused one is searched
// for each time. 0 means that all are taken.
UINT RwFirstFreeId(HQMIDMENU hMenu)
{
    for (UINT u = 0; u < kCmdRecentWorkMax; ++u)
        if (!RwIdInUse(hMenu, kCmdRecentWorkFirst + u))
            return kCmdRecentWorkFirst + u;
    return 0;
}

// dwFlags decides how uItem is read: as a position in the group or as a command identifier.
void RwRemoveItem(HQMIDMENU hMenu, DWORD dwFlags, UINT uItem)
{
    (void)QmidMenuItemDelete(hMenu, kQmidGroupRecentWork, dwFlags, uItem);
}

// The size includes the terminating zero, so "abc" is stored as 4 bytes. RwGetString refuses a
// value whose last byte is not zero.
bool RwSetString(CSysRegKey& key, const char* pszName, const std::string& str)
{
    const auto* p = reinterpret_cast<const BYTE*>(str.c_str());
    return key.SetValue(pszName, REG_SZ, p, DWORD(str.size() + 1), FALSE, FALSE) == ERROR_SUCCESS;
}

// A REG_SZ value without its terminator; false when it is missing, of another type, too long or
// not terminated inside its size.
bool RwGetString(CSysRegKey& key, const char* pszName, std::string* pstr)
{
    DWORD dwType = 0;
    DWORD cb = 0;
    if (key.QueryValue(pszName, &dwType, nullptr, nullptr, &cb, FALSE) != ERROR_SUCCESS)
        return false;
    // Refusing a size of 0 also keeps the look at buf[cb - 1] below inside the buffer.
    if (dwType != REG_SZ || cb == 0 || cb > kRwMaxValue)
        return false;
    std::vector<BYTE> buf(cb);
    // The value can change between the two queries, so a size other than the one first reported
    // counts as a failure.
    if (key.QueryValue(pszName, &dwType, nullptr, buf.data(), &cb, FALSE) != ERROR_SUCCESS || cb != buf.size())
        return false;
    if (buf[cb - 1] != 0)
        return false;
    // The assignment stops at the first zero byte, so anything behind an embedded zero is dropped.
    pstr->assign(reinterpret_cast<const char*>(buf.data()));
    return true;
}

bool RwGetStamp(CSysRegKey& key, FILETIME* pft)
{
    BYTE ab[8] = {};
    DWORD dwType = 0;
    DWORD cb = sizeof ab;
    if (key.QueryValue(kRwStamp, &dwType, nullptr, ab, &cb, FALSE) != ERROR_SUCCESS)
        return false;
    if (dwType != REG_BINARY || cb != sizeof ab)
        return false;
    // The bytes are stored lowest first: 01 02 00 00 gives 0x0201, or 513. The fourth byte is
    // widened to DWORD before its shift, since shifting it as an int could reach the sign bit.
    pft->dwLowDateTime = DWORD(ab[0] | ab[1] << 8 | ab[2] << 16 | DWORD(ab[3]) << 24);
    pft->dwHighDateTime = DWORD(ab[4] | ab[5] << 8 | ab[6] << 16 | DWORD(ab[7]) << 24);
    return true;
}

// Reads the entry of one letter; false when any of its five values cannot be read.
bool RwReadEntry(CSysRegKey& root, const char* pszLetter, RECENTWORK* pEntry)
{
    CSysRegKey* pSub = nullptr;
    if (root.OpenSubKeyObject(pszLetter, &pSub) != ERROR_SUCCESS || pSub == nullptr)
        return false;
    // The opened key object belongs to this function from here on, so every return below releases
    // it.
    std::unique_ptr<CSysRegKey> sub(pSub);
    // Reading stops at the first value that fails and leaves *pEntry partly filled, so the caller
    // must discard the entry on false.
    return RwGetString(*sub, kRwPersistent, &pEntry->strPersistent) && RwGetString(*sub, kRwLaunch, &pEntry->strLaunch) &&
           RwGetString(*sub, kRwTitle, &pEntry->strTitle) && RwGetString(*sub, kRwDisplay, &pEntry->strDisplay) &&
           RwGetStamp(*sub, &pEntry->ftStamp);
}

bool RwWriteEntry(CSysRegKey& root, const char* pszLetter, const RECENTWORK& e)
{
    CSysRegKey sub;
    if (root.CreateSubKeyInto(pszLetter, sub) != ERROR_SUCCESS)
        return false;
    const DWORD lo = e.ftStamp.dwLowDateTime, hi = e.ftStamp.dwHighDateTime;
    // This byte order must match the one in which RwGetStamp puts the two halves together.
    const BYTE ab[8] = {BYTE(lo), BYTE(lo >> 8), BYTE(lo >> 16), BYTE(lo >> 24),
                        BYTE(hi), BYTE(hi >> 8), BYTE(hi >> 16), BYTE(hi >> 24)};
    // Besides the subkey's five values, the root key gets a value named after the letter that
    // holds the launch name. The first failure ends the chain and leaves what was already written.
    return RwSetString(sub, kRwPersistent, e.strPersistent) && RwSetString(sub, kRwLaunch, e.strLaunch) &&
           RwSetString(sub, kRwTitle, e.strTitle) && RwSetString(sub, kRwDisplay, e.strDisplay) &&
           sub.SetValue(kRwStamp, REG_BINARY, ab, sizeof ab, FALSE, FALSE) == ERROR_SUCCESS &&
           RwSetString(root, pszLetter, e.strLaunch);
}

void RwClearMenu(HQMIDMENU hMenu)
{
    while (RwCount(hMenu) > 0) {
        // Without this return a refused deletion would leave the count unchanged and the loop
        // would never end.
        if (!QmidMenuItemDelete(hMenu, kQmidGroupRecentWork, kQmidItemByPosition, 0))
            return;
    }
}

}  // namespace

const std::string& CmdRecentWorkKeyPath()
{
    static const std::string s_strPath = std::string(kRwParentPath) + "\\" + kRwLastOpened;
    return s_strPath;
}

std::string CmdRecentWorkMenuText(const std::string& strDisplay)
{
    const std::string strFull = RwDoubleAmpersands(strDisplay);
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    // The limit is half of a narrow screen but only a quarter of a wider one: 800 pixels allow
    // 400, 1024 allow 256 and 1920 allow 480.
    const int cxMax = cxScreen <= kRwNarrowScreen ? cxScreen / 2 : cxScreen / 4;
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    // When the metrics cannot be read no font is made, and the text is measured in the device
    // context's default font.
    HFONT hFont = SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0) ? CreateFontIndirectA(&ncm.lfMenuFont) : nullptr;
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = hFont != nullptr && hdc != nullptr ? SelectObject(hdc, hFont) : nullptr;
    std::string strText = strFull;
    // Without a device context nothing can be measured, and the full text is returned however wide
    // it is.
    if (hdc != nullptr && RwTextWidth(hdc, strFull) > cxMax) {
        // Whole characters of the display name are dropped from its end until the shortened text
        // with its ellipsis fits; a doubled ampersand and a UTF-8 sequence stay whole.
        std::string strCut = strDisplay;
        // This stays the result when not even one character fits beside the ellipsis.
        strText = kRwEllipsis;
        while (!strCut.empty()) {
            size_t cb = strCut.size() - 1;
            // UTF-8 continuation bytes have the form 10xxxxxx. For a name ending in C3 A9 the walk
            // starts on A9, steps back to C3 and cuts there, so both bytes go together.
            while (cb > 0 && (BYTE(strCut[cb]) & 0xC0) == 0x80)
                --cb;
            strCut.resize(cb);
            const std::string strTry = RwDoubleAmpersands(strCut) + kRwEllipsis;
            if (RwTextWidth(hdc, strTry) <= cxMax) {
                strText = strTry;
                break;
            }
        }
    }
    // The font has to be out of the device context before it can be deleted, hence the order of
    // these three steps.
    if (hOld != nullptr)
        SelectObject(hdc, hOld);
    if (hdc != nullptr)
        DeleteDC(hdc);
    if (hFont != nullptr)
        DeleteObject(hFont);
    return strText;
}

// Puts a copy of the entry into the menu only; the registry is left to the caller. The entry must
// not be a menu item's own record, because removing a duplicate can free that record before it is
// copied.
BOOL CmdInsertRecentWork(const RECENTWORK& entry)
{
    const HQMIDMENU hMenu = RwMenu();
    if (RwCount(hMenu) < 0)
        return FALSE;
    // An identifier is picked before any removal, and 0 stands for a full list. If a full list
    // holds the same document, removing that item makes room and the last item stays; otherwise
    // the last item goes. Either way the second search then finds the identifier just released.
    UINT uId = RwCount(hMenu) < int(kCmdRecentWorkMax) ? RwFirstFreeId(hMenu) : 0;
    // The same document again moves to the top rather than standing twice.
    for (int i = 0; i < RwCount(hMenu); ++i) {
        const RECENTWORK* pOld = RwEntryAt(hMenu, i);
        // Documents are matched by persistent name without regard to case, so names differing only
        // in their titles still count as the same one.
        if (pOld != nullptr && lstrcmpiA(pOld->strPersistent.c_str(), entry.strPersistent.c_str()) == 0) {
            RwRemoveItem(hMenu, kQmidItemByPosition, UINT(i));
            break;
        }
    }
    if (uId == 0 && RwCount(hMenu) >= int(kCmdRecentWorkMax))
        RwRemoveItem(hMenu, kQmidItemByPosition, kCmdRecentWorkMax - 1);
    if (uId == 0)
        uId = RwFirstFreeId(hMenu);
    if (uId == 0)
        return FALSE;
    // The menu takes over the copy together with the function that frees it. Only when the
    // insertion fails is it still ours to delete.
    auto* pCopy = new RECENTWORK(entry);
    if (!QmidMenuItemInsert(hMenu, kQmidGroupRecentWork, kCmdRecentWorkItemFlags, 0, uId, 0,
                            CmdRecentWorkMenuText(entry.strDisplay).c_str(), pCopy, QmidFreeItemData<RECENTWORK>)) {
        delete pCopy;
        return FALSE;
    }
    return TRUE;
}

int CmdAddRecentWork(const RECENTWORKNAMES& names)
{
    // All four names are required, and the check must precede building the entry because a
    // std::string cannot be made from a null pointer.
    for (const char* psz : {names.pszPersistent, names.pszLaunch, names.pszTitle, names.pszDisplay})
        if (psz == nullptr || *psz == '\0')
            return kTokFailed;
    RECENTWORK entry{names.pszPersistent, names.pszLaunch, names.pszTitle, names.pszDisplay, RwNow()};
    if (!CmdInsertRecentWork(entry))
        return kTokFailed;
    // The save reports nothing back, so an answer of 0 says that the menu holds the entry, not
    // that the registry does.
    CmdSaveRecentWork();
    return 0;
}

int CmdAddRecentFile(const QMFNAME* pName)
{
    // With the setting off nothing is added, yet the answer is 1, the same as for success.
    if (g_appEnvSettings.fDisplayLastOpenFiles == 0)
        return 1;
    char szPath[4 * MAX_PATH];
    if (pName == nullptr || WioQMFNameToAnsi(pName, szPath, int(sizeof szPath)) == 0)
        return kTokFailed;
    // A file has no separate title or display name here, so its path serves as all four names.
    const RECENTWORKNAMES names{szPath, szPath, szPath, szPath};
    return CmdAddRecentWork(names) == 0 ? 1 : kTokFailed;
}

void CmdLoadRecentWork()
{
    const HQMIDMENU hMenu = RwMenu();
    if (g_appEnvSettings.fDisplayLastOpenFiles == 0 || RwCount(hMenu) < 0)
        return;
    CSysRegKey parent(kRwParentPath);
    CSysRegKey* pRoot = nullptr;
    if (!parent.IsOpen() || parent.OpenSubKeyObject(kRwLastOpened, &pRoot) != ERROR_SUCCESS || pRoot == nullptr)
        return;
    std::unique_ptr<CSysRegKey> root(pRoot);
    // The menu is cleared only once the stored list has been opened; if the key is missing, the
    // current items stay.
    RwClearMenu(hMenu);
    std::vector<RECENTWORK> entries;
    for (UINT i = 0; i < kCmdRecentWorkMax; ++i) {
        // Index 0 is "a" and index 2 is "c", which limits the list to 26 entries before the names
        // stop being letters. An unreadable entry is skipped without ending the scan.
        const char szLetter[2] = {char('a' + i), 0};
        RECENTWORK e;
        if (RwReadEntry(*root, szLetter, &e))
            entries.push_back(std::move(e));
    }
    // Each insertion goes to the top, so stored entries a, b, c are inserted as c, b, a to leave a
    // first.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        (void)CmdInsertRecentWork(*it);
}

void CmdSaveRecentWork()
{
    const HQMIDMENU hMenu = RwMenu();
    if (RwCount(hMenu) < 0)
        return;
    CSysRegKey parent(kRwParentPath);
    if (!parent.IsOpen())
        return;
    // The old key is removed whole so that no entries of a longer list survive. After shrinking
    // from five entries to three, the subkeys d and e would otherwise be loaded again.
    parent.DeleteSubKey(kRwLastOpened);
    CSysRegKey root;
    if (parent.CreateSubKeyInto(kRwLastOpened, root) != ERROR_SUCCESS)
        return;
    std::string strMru;
    for (int i = 0; i < RwCount(hMenu); ++i) {
        const RECENTWORK* pEntry = RwEntryAt(hMenu, i);
        const char szLetter[2] = {char('a' + i), 0};
        // A failure ends the save here, with the earlier letters written and no MRUList value.
        if (pEntry == nullptr || !RwWriteEntry(root, szLetter, *pEntry))
            return;
        strMru += szLetter;
    }
    (void)RwSetString(root, kRwMruList, strMru);
}

void CmdClearRecentWork(HQMIDMENU hMenu, BOOL fErase)
{
    RwClearMenu(hMenu);
    // Without fErase only the menu is emptied, and CmdLoadRecentWork can fill it again from the
    // registry.
    if (!fErase)
        return;
    CSysRegKey parent(kRwParentPath);
    if (parent.IsOpen())
        parent.DeleteSubKey(kRwLastOpened);
    CQMToken save(kCmdPrefSave);
    (void)save.Send();
}

int CmdOpenRecentWork(UINT uId)
{
    const HQMIDMENU hMenu = RwMenu();
    const auto* pEntry = static_cast<const RECENTWORK*>(QmidMenuItemGetData(hMenu, kQmidGroupRecentWork, kQmidItemCommand, uId));
    if (pEntry == nullptr)
        return kTokFailed;
    // The path gets a buffer of its own because the file name structure takes a writable pointer,
    // and because the menu item may be replaced while the open runs.
    std::string strFile = pEntry->strLaunch;
    QMFNAME name{kQmfnAnsi, strFile.data(), nullptr};
    CQMToken open(kCmdFileOpen);
    open.SetInternal(kTokOriginUser);
    int nResult = kTokFailed;
    // The earlier state of the quiet flag is remembered so that it is cleared afterwards only if
    // it was off before; a caller's own quiet mode survives.
    const bool bWasQuiet = (WioFlagsSet(kWioFlagQuiet) & kWioFlagQuiet) != 0;
    // The parameter calls answer non-zero on success. If either fails, nothing is sent and
    // kTokFailed stands as the result.
    if (open.SetParamCount(1) != 0 && open.SetParamFileName(0, &name) != 0)
        nResult = open.Send();
    if (!bWasQuiet)
        (void)WioFlagsClear(kWioFlagQuiet);
    // A document that is gone leaves the list; a cancelled open keeps it.
    if (nResult != 0 && nResult != kRwOpenCancelled) {
        // The item is removed by identifier, since its position may have shifted during the open.
        RwRemoveItem(hMenu, kQmidItemCommand, uId);
        CmdSaveRecentWork();
    }
    return nResult;
}
