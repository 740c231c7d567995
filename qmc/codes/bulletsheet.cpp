// bulletsheet.cpp: BulletDlg, PropOutlModify and the routines of the bullets and numbering
// sheet's pages.
#include "codes/bulletsheet.h"

#include "bars/controls/vscroll.h"
#include "cmdnumbers.h"
#include "codes/outlineform.h"
#include "codes/outlinepickers.h"
#include "codes/outlinerecord.h"
#include "codes/styledlg.h"
#include "commands/outlineapply.h"
#include "commands/outlinecmds.h"
#include "core/appinit.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "dialogs/21/bulnumsheet.h"
#include "dialogs/21/outlinedlgseams.h"
#include "display/driver/update.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/nametable.h"
#include "engine/outlineinfo.h"
#include "engine/outlinepackets.h"
#include "engine/pfxcontext.h"
#include "engine/reformat.h"
#include "engine/tokenparam.h"
#include "platform/win/codepage.h"
#include "platform/win/commctrl.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"

#include <cctype>
#include <string>

// Runs the bullets and numbering sheet and applies the list style chosen there. BulletDlg prepares
// the page records and window classes, shows the sheet on g_styLastListStyle, and has
// StyApplyLastListStyle turn that record into an outline command. PropOutlModify fills the same
// record from the current outline, lets its definition be edited and then applies it again. The
// page routines tie each page's picker to a hidden list of names, whose count and order the picker
// follows, and draw through the picker object held in g_styBulletPages.
CODBULLETLIST g_styBulletPages{};
STYTABEVERY g_styTabEvery{};

namespace {

constexpr int kResumeAnswer = 0x3F3;
constexpr int kCreateAnswer = 0x3F4;
constexpr int kPersonalLibrary = 1;
// The pages are set up by the first BulletDlg alone, so what is stored in them later is kept from
// one run to the next.
bool s_fPagesSet = false;
int s_nStartRequest = 0;

// Whether the document of a library's key (1 personal, 2 shared) is open, so that its context can
// be pushed.
bool LibraryOpen(int nLibrary)
{
    const int iSlot = EngSlotOfKey(BYTE(nLibrary));
    if (iSlot < 0)
        return false;
    // A slot can be found for the key and still lack its data store or its area; both are needed
    // before its context can be pushed.
    const DOCSLOT& slot = EngDocSlotTable()[iSlot];
    return slot.wDataStore != 0 && slot.pArea != nullptr;
}

// The engine texts of the records, as 16-bit strings.
const auto& Text = StyText;

// Registers a class unless one of its name is there: true when this call registered it.
bool RegisterOwn(const WNDCLASSA& wc, bool* pfThere)
{
    // Two answers are given because they differ when the class already exists: it can be used
    // (*pfThere), but this caller must not unregister it (false).
    WNDCLASSA existing{};
    if (GetClassInfoA(nullptr, wc.lpszClassName, &existing) != 0) {
        *pfThere = true;
        return false;
    }
    *pfThere = RegisterClassA(&wc) != 0;
    return *pfThere;
}

// dwKind indexes aPages directly, so it must be one of the three page kinds. The background is
// filled first, which leaves a blank item while the page has no picker object yet.
LRESULT DrawWithPicker(DWORD dwKind, DRAWITEMSTRUCT* pDraw)
{
    if (pDraw == nullptr)
        return 0;
    const HBRUSH hBrush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(pDraw->hDC, &pDraw->rcItem, hBrush);
    DeleteObject(hBrush);
    if (ArrayCtrlBmp* p = g_styBulletPages.aPages[dwKind].pPicker; p != nullptr)
        p->Draw(pDraw);
    return 1;
}

bool IsEditClass(HWND hWnd)
{
    // A longer class name is cut to 31 characters, which cannot equal either of the two short
    // names compared below.
    char sz[32] = {};
    if (GetClassNameA(hWnd, sz, int(sizeof sz)) == 0)
        return false;
    const std::string name(sz);
    auto same = [&](const char* psz) {
        const std::string other(psz);
        // Equal lengths are required first, so a name that merely begins with "edit" does not
        // match and the loop stays inside both strings.
        if (other.size() != name.size())
            return false;
        // The casts matter: std::tolower is undefined for a negative char.
        for (size_t i = 0; i < name.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(other[i])))
                return false;
        return true;
    };
    return same("edit") || same("WinEd100");
}

}  // namespace

// ---- Applying --------------------------------------------------------------------------------

void StyApplyLastListStyle()
{
    // Works on a copy, so the request recorded at the end is the one sent, whatever the command
    // does to the global meanwhile.
    const LASTLISTSTYLE last = g_styLastListStyle;
    const bool fTabs = g_styTabEvery.fOn != FALSE && g_styTabEvery.lDistance != 0;
    CQMToken tok(kCmdOutlineApply);
    // The tab distance is the last parameter, so leaving it out just makes the count one smaller.
    // Tabs are sent only when they are switched on and the distance is not 0.
    if (tok.SetParamCount(fTabs ? kOutlineApplyTabEvery + 1 : kOutlineApplyTabEvery) == 0)
        return;
    (void)tok.SetParamString(kOutlineApplyName, reinterpret_cast<LPCWSTR16>(last.name.c_str()));
    (void)tok.SetParamInteger(kOutlineApplySysOrUser, LONG(last.dwSysOrUser));
    (void)tok.SetParamTypeE(kOutlineApplySystemStyle, LONG(last.dwStyleId));
    (void)tok.SetParamInteger(kOutlineApplyCreateOrResume, last.bApplyMode);
    (void)tok.SetParamInteger(kOutlineApplyPrompt, 0);
    if (fTabs)
        (void)tok.SetParamMeasure(kOutlineApplyTabEvery, g_styTabEvery.lDistance);
    // Holds refreshes while the command runs, so that the display is updated once afterwards. The
    // release has to follow whatever Send answers, or the hold would stay in force.
    ++g_eng.cRefreshHold;
    (void)tok.Send();
    EngRefreshHoldRelease();
    DspUpdateDisplay();
    StyRecordLastListStyle(last);
}

int StyEditListDefinition(const LASTLISTSTYLE& last, int nLibrary)
{
    STYOUTLINEDLG dlg{};
    dlg.fBulletRequest = last.dwBullets != 0 ? TRUE : FALSE;
    // A system definition is edited in the personal library's context (the default template's
    // slot), where new documents take it from; with no such document open, in the document.
    if (last.dwSysOrUser != 0)
        return StyOutlineEditSystem(&dlg, last.dwStyleId, LibraryOpen(kPersonalLibrary) ? kPersonalLibrary : 0);
    // A user definition is found by name in the given library; the system branch above works by
    // number and does not look at nLibrary.
    return StyOutlineEditExisting(&dlg, reinterpret_cast<LPCWSTR16>(last.name.c_str()), nLibrary);
}

int StyLastListFromCurrent(STYOUTLINEREC* pDef)
{
    STYOUTLINEINFO info{};
    if (StyOutlineCurrentInfo(&info) == 0)
        return 0;
    const std::u16string name = Text(info.szName, kEngOutlineInfoChars);
    const WORD wId = PfxFindFontByName(reinterpret_cast<LPCWSTR16>(name.c_str()));
    // Both checks come before the global record is touched, so a failure leaves the last list
    // style as it was.
    if (wId == 0 || PfxLoadDefinitionPacket(wId, pDef) != 0)
        return 0;
    LASTLISTSTYLE& last = g_styLastListStyle;
    last = LASTLISTSTYLE{};
    const std::u16string defName = Text(pDef->szName, kStyOutlineName);
    // The definition's own name wins; the name from the current outline serves when the definition
    // carries none.
    last.name = defName.empty() ? name : defName;
    // A system definition: its flag, or a packed system number for its name.
    UINT uPacked = 0;
    const bool fPacked = PfxPackedSystemNumber(reinterpret_cast<LPCWSTR16>(last.name.c_str()), &uPacked) != 0;
    const bool fSystem = (pDef->bFlags & kOfFlagSystem) != 0 || fPacked;
    last.dwSysOrUser = fSystem ? 1 : 0;
    // A system definition's number: its packed name's, or for the numbers from 98 on the number
    // whose name text it carries.
    UINT uNumber = uPacked;
    // For a packed name, uPacked is already the number. A definition marked as system by its flag
    // alone is looked up by its name, and an unknown name gives 0.
    if (fSystem && !fPacked) {
        const BYTE bNamed = StySystemStyleNumber(reinterpret_cast<LPCWSTR16>(last.name.c_str()));
        uNumber = bNamed != kStyNoSystemStyle ? bNamed : 0;
    }
    last.dwStyleId = fSystem ? uNumber : 0;
    last.bApplyMode = kStyApplyPropertyBar;
    // All bits of kOfKindBullets must be set; having just some of them does not make a bullet
    // list.
    last.dwBullets = (pDef->bFlags & kOfKindBullets) == kOfKindBullets ? 1 : 0;
    return 1;
}

std::u16string StyListShownName(const std::u16string& name)
{
    UINT uNumber = 0;
    // A packed system name is a single character, so longer names are returned as they are. So is
    // a packed name whose number has no text.
    if (name.size() == 1 && PfxPackedSystemNumber(reinterpret_cast<LPCWSTR16>(name.c_str()), &uNumber) != 0) {
        std::u16string shown;
        // Each byte becomes one 16-bit character of the same value; the bytes are not decoded as
        // multibyte text.
        for (const char* psz = EngGetCachedString(uNumber); psz != nullptr && *psz != 0; ++psz)
            shown.push_back(char16_t(static_cast<unsigned char>(*psz)));
        if (!shown.empty())
            return shown;
    }
    return name;
}

int StyListResumeOrCreate(LASTLISTSTYLE* pRequest)
{
    STYOUTLINEINFO info{};
    // With no current outline there is nothing to resume, so a new list is created without asking.
    if (StyOutlineCurrentInfo(&info) == 0) {
        pRequest->bApplyMode = kStyApplyCreate;
        return 1;
    }
    const std::u16string current = StyListShownName(Text(info.szName, kEngOutlineInfoChars));
    // Both names are compared in shown form, since one may be packed while the other is already
    // the readable text.
    if (current != StyListShownName(pRequest->name)) {
        pRequest->bApplyMode = kStyApplyCreate;
        return 1;
    }
    // The question comes up only when the current list is the requested one. Any answer but these
    // two returns 0 with the request's mode unchanged, and the caller should not go on to apply
    // it.
    const int nAnswer = CmdRunResumeCreateDlg();
    if (nAnswer == kResumeAnswer)
        pRequest->bApplyMode = kStyApplyResume;
    else if (nAnswer == kCreateAnswer)
        pRequest->bApplyMode = kStyApplyCreate;
    else
        return 0;
    return 1;
}

// ---- Commands --------------------------------------------------------------------------------

int BulletDlg(CQMToken* /*pToken*/)
{
    if (!s_fPagesSet) {
        AppInitBulletsDefault(&g_styBulletPages);
        s_fPagesSet = true;
    }
    WNDCLASSA tab{};
    tab.style = kStyTabClassStyle;
    tab.cbWndExtra = kStyTabWindowBytes;
    tab.lpfnWndProc = DlgTabControlProc;
    tab.lpszClassName = kStyTabClass;
    bool fTabThere = false;
    const bool fTabOwn = RegisterOwn(tab, &fTabThere);
    InitCommonControls();
    WNDCLASSA outline{};
    BarVscrollOutlineClass(&outline);
    bool fOutlineThere = false;
    // When the tab class is not there this is not tried, fOutlineThere stays false and the sheet
    // is not shown.
    const bool fOutlineOwn = fTabThere && RegisterOwn(outline, &fOutlineThere);
    if (fTabThere && fOutlineThere) {
        // Only the name is cleared; the other fields, such as the apply mode, go into the sheet as
        // they were last left.
        g_styLastListStyle.name.clear();
        const HWND hActive = GetActiveWindow();
        CBulNumSheet sheet(&g_styLastListStyle, hActive != nullptr ? CWnd::FromHandle(hActive) : nullptr);
        if (sheet.DoModal() == kDlgBulNumApply)
            StyApplyLastListStyle();
    }
    // Only the classes this call registered go again.
    if (fOutlineOwn)
        UnregisterClassA(kVsOutlineClass, nullptr);
    if (fTabOwn)
        UnregisterClassA(kStyTabClass, nullptr);
    return 0;
}

int PropOutlModify(CQMToken* /*pToken*/)
{
    STYOUTLINEINFO info{};
    if (StyOutlineCurrentInfo(&info) == 0)
        return 0;
    STYOUTLINEREC def{};
    // No current outline is a quiet 0 above, but an outline whose definition cannot be found or
    // loaded is a failure.
    if (StyLastListFromCurrent(&def) == 0)
        return kTokFailed;
    // StyMatchLibraryName takes a writable string, so it gets a copy with its own terminator and
    // the name in the global stays whole. If it sets no library, nLibrary remains 0.
    std::u16string fields = g_styLastListStyle.name;
    fields.push_back(u'\0');
    int nLibrary = 0;
    (void)StyMatchLibraryName(reinterpret_cast<WCHAR16*>(fields.data()), &nLibrary);
    // Only the answer 1 leads to applying again. The mode is set once more in case the edit left
    // another one in the record.
    if (StyEditListDefinition(g_styLastListStyle, nLibrary) == 1) {
        g_styLastListStyle.bApplyMode = kStyApplyPropertyBar;
        StyApplyLastListStyle();
    }
    return 0;
}

// ---- Pages -----------------------------------------------------------------------------------

void StyBulletPageSetup(HWND hPage, STYBULLETPAGE* pPage)
{
    const HWND hPicker = GetDlgItem(hPage, int(pPage->dwPickerId));
    const HWND hNames = GetDlgItem(hPage, int(pPage->dwNamesId));
    VSDRAWPROC pfnDraw = pPage->dwKind == kStyBulletPageBullets   ? StyBulletPageDrawBullets
                         : pPage->dwKind == kStyBulletPageNumbers ? StyBulletPageDrawNumbers
                                                                  : StyBulletPageDrawText;
    (void)SendMessageA(hPicker, kVsMsgAttach, WPARAM(pPage->dwNamesId), reinterpret_cast<LPARAM>(pfnDraw));
    // The picker gets its item count from the names list here, so the names must be filled in
    // before this call. A list box error is negative and counts as 0 items.
    const LRESULT cItems = SendMessageA(hNames, LB_GETCOUNT, 0, 0);
    (void)SendMessageA(hPicker, kStyMsgPickerCount, WPARAM(cItems > 0 ? cItems : 0),
                       MAKELPARAM(kStyPickerColumns, kStyPickerRows));
    StyBulletPageHideNames(hPage);
}

void StyBulletPageHideNames(HWND hPage)
{
    // The list stays in the dialog as the picker's data. Disabling it as well as hiding it keeps
    // the keyboard focus away from it.
    const HWND hNames = GetDlgItem(hPage, int(kStyBulletNameList));
    ShowWindow(hNames, SW_HIDE);
    EnableWindow(hNames, FALSE);
}

void StyBulletPageSelectCurrent(HWND hPage)
{
    STYOUTLINEINFO info{};
    if (StyOutlineCurrentInfo(&info) == 0)
        return;
    const std::u16string name = StyListShownName(Text(info.szName, kEngOutlineInfoChars));
    const HWND hNames = GetDlgItem(hPage, int(kStyBulletNameList));
    const std::string utf8 = PlatUtf16ToUtf8(name.data(), name.size());
    // -1 searches the whole list from the top for a complete match, ignoring case. The text is
    // passed as UTF-8 bytes through the ANSI message.
    LRESULT i = SendMessageA(hNames, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(utf8.c_str()));
    // A name that is not in the list selects the first item. The index serves both lists because
    // the picker's items follow the order of the names.
    if (i < 0)
        i = 0;
    (void)SendMessageA(GetDlgItem(hPage, int(kStyBulletPickerList)), LB_SETCURSEL, WPARAM(i), 0);
}

void StyBulletPageClearNames(HWND hPage)
{
    const HWND hNames = GetDlgItem(hPage, int(kStyBulletNameList));
    // Deletes from the front until the list is empty; stopping at a failed deletion prevents an
    // endless loop.
    while (SendMessageA(hNames, LB_GETCOUNT, 0, 0) > 0)
        if (SendMessageA(hNames, LB_DELETESTRING, 0, 0) < 0)
            break;
}

BYTE StyBulletPageApplyMode(HWND hPage, int nRemembered, DWORD dwEnabled)
{
    struct BUTTON {
        int nId;
        DWORD dwEnable;
        BYTE bMode;
    };
    static constexpr BUTTON kButtons[] = {{kStyIdModePropertyBar, kStyModeEnablePropertyBar, kStyApplyPropertyBar},
                                          {kStyIdModeCreate, kStyModeEnableCreate, kStyApplyCreate},
                                          {kStyIdModeEmbed, kStyModeEnableEmbed, kStyApplyEmbed},
                                          {kStyIdModeResume, kStyModeEnableResume, kStyApplyResume}};
    for (const BUTTON& b : kButtons)
        EnableWindow(GetDlgItem(hPage, b.nId), (dwEnabled & b.dwEnable) != 0);
    const BUTTON* pChosen = nullptr;
    // The remembered button counts only while it is enabled.
    for (const BUTTON& b : kButtons)
        if (b.nId == nRemembered && (dwEnabled & b.dwEnable) != 0)
            pChosen = &b;
    if (pChosen == nullptr) {
        // The fallback order: create, embed, resume; the property bar's button is never chosen.
        for (const int nId : {kStyIdModeCreate, kStyIdModeEmbed, kStyIdModeResume}) {
            // The null test keeps the first match in the fallback order. If create is remembered
            // but only embed and resume are enabled, embed is chosen.
            for (const BUTTON& b : kButtons)
                if (b.nId == nId && (dwEnabled & b.dwEnable) != 0 && pChosen == nullptr)
                    pChosen = &b;
        }
    }
    for (const BUTTON& b : kButtons)
        CheckDlgButton(hPage, b.nId, &b == pChosen ? BST_CHECKED : BST_UNCHECKED);
    // With no button chosen, for example when only the property bar's is enabled and it was not
    // the remembered one, all are unchecked and the stored mode stays.
    const BYTE bMode = pChosen != nullptr ? pChosen->bMode : g_styLastListStyle.bApplyMode;
    g_styLastListStyle.bApplyMode = bMode;
    return bMode;
}

LRESULT StyBulletPageDrawBullets(HWND /*hDataList*/, DRAWITEMSTRUCT* pDraw)
{
    // The draw callback is not told its page, so each page has its own routine that supplies the
    // kind.
    return DrawWithPicker(kStyBulletPageBullets, pDraw);
}

LRESULT StyBulletPageDrawNumbers(HWND /*hDataList*/, DRAWITEMSTRUCT* pDraw)
{
    return DrawWithPicker(kStyBulletPageNumbers, pDraw);
}

LRESULT StyBulletPageDrawText(HWND /*hDataList*/, DRAWITEMSTRUCT* pDraw)
{
    return DrawWithPicker(kStyBulletPageText, pDraw);
}

void StySetCurrentBulletPage(int nValue)
{
    s_nStartRequest = nValue;
}

int StyTakeCurrentBulletPage()
{
    // Reading clears the request, so it holds for one opening of the sheet and later calls get 0.
    const int n = s_nStartRequest;
    s_nStartRequest = 0;
    return n;
}

int StyFindPickerChild(HWND hWnd, BOOL fFlag)
{
    if (hWnd == nullptr || !IsWindow(hWnd))
        return fFlag ? 1 : 0;
    HWND hEdit = IsEditClass(hWnd) ? hWnd : nullptr;
    // Looks at direct children only and stops at the first edit window; it does not run when hWnd
    // is itself one.
    for (HWND h = GetWindow(hWnd, GW_CHILD); hEdit == nullptr && h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        if (IsEditClass(h))
            hEdit = h;
    if (hEdit == nullptr)
        return fFlag ? 1 : 0;
    // The dialog composed is the window two levels above the edit. The answer is then 0, so fFlag
    // matters only when no edit was found: set, it gives 1, and clear, it gives 0 as well.
    TpiComposeDialog(GetParent(GetParent(hEdit)));
    return 0;
}
