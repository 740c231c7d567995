// menurouter.cpp: the ranges of menu identifiers the main frame hands on, and the commands they
// become.
#include "frame/menurouter.h"

#include "cmdnumbers.h"
#include "commands/recentwork.h"
#include "core/app.h"
#include "core/senders.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "dialogs/21/dlgseams.h"
#include "engine/engstate.h"
#include "files/docname.h"
#include "files/sendto.h"
#include "format/cmdseams.h"
#include "engine/windowglue.h"
#include "frame/dftlist.h"
#include "frame/dftool.h"
#include "frame/dockseams.h"
#include "frame/mainframe.h"
#include "frame/mainlayout.h"
#include "bars/menus.h"
#include "bars/barrefresh.h"
#include "objects/shellseams.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace {

// Turns the identifier of a WM_COMMAND-style message into an action, by testing it against fixed
// number ranges. CmdRouteFrameCommand is the entry point: run-time list entries go to local
// helpers that look up the entry's data in the application menu, and plain command numbers become
// tokens through CmdSendMenuCommand. The list ranges lie largely inside the span of command
// numbers, so they have to be told apart first. What no range claims is offered to the menu
// library as a pop-up and then to the frame's default handling.
inline constexpr UINT kMrMenuBarHelp = 0x79F2;
inline constexpr UINT kMrMenuBarFirstChoice = 0x79F3;
inline constexpr UINT kMrMenuBarChoices = 12;
inline constexpr DWORD kMrHelpMenuBars = 554;
inline constexpr UINT kMrStrMissingEntry = 3903;   // "... %s ... cannot be found"
inline constexpr UINT kMrStrSendToSave = 4530;
inline constexpr UINT kMrStrSendToCaption = 4529;

struct MRRANGE {
    UINT uFirst;
    UINT uLast;
};
// The identifiers that are command numbers.
constexpr MRRANGE kMrCommandRanges[] = {
    {0x0001, 0x8FCF}, {0x9000, 0xA5FF}, {0xB000, 0xBFFF}, {0xD000, 0xDFFF}, {0xE500, 0xEEFF},
};

// Both ends belong to the range.
bool MrIn(UINT uId, UINT uFirst, UINT uLast)
{
    return uId >= uFirst && uId <= uLast;
}

// Looks at the number ranges alone, so it also answers true for list identifiers such as 0x7305;
// CmdIdIsCommandNumber rules those out first. An identifier in a gap, such as 0x8FD0, answers
// false.
bool MrIsCommandNumber(UINT uId)
{
    for (const MRRANGE& r : kMrCommandRanges)
        if (MrIn(uId, r.uFirst, r.uLast))
            return true;
    return false;
}

void MrMessage(UINT uText, const char* pszArg)
{
    DLGMSGBOX box{};
    DlgMsgBoxInitArgs(&box, uText, {pszArg}, MB_OK | MB_ICONEXCLAMATION);
    (void)DlgMsgBoxShow(&box);
}

// A user menu entry: a macro file to play, a user command of a template, or an entry whose kind
// this program does not know (its name is shown as missing).
void MrRunUserEntry(UINT uId)
{
    const HQMIDMENU hMenu = g_hQmidAppMenu;
    auto* pEntry = static_cast<const QMIDUSERENTRY*>(QmidMenuItemGetData(hMenu, kQmidGroupUserMenu, kQmidItemCommand, uId));
    // The second user menu group is searched only when the first has no entry for the identifier.
    if (pEntry == nullptr)
        pEntry = static_cast<const QMIDUSERENTRY*>(QmidMenuItemGetData(hMenu, kQmidGroupUserMenu2, kQmidItemCommand, uId));
    // Without an entry there is no name to show, so this ends silently, unlike the missing-entry
    // message below.
    if (pEntry == nullptr)
        return;
    if (pEntry->nKind == kQmidUserEntryMacroFile) {
        std::string strFile = pEntry->strName;
        // The name record points into strFile, a writable copy of the entry's name that outlives
        // the token's sending.
        QMFNAME name{kQmfnAnsi, strFile.data(), nullptr};
        CQMToken play(kCmdMacroFilePlay);
        play.SetInternal(kTokOriginUser);
        if (play.SetParamCount(1) != 0 && play.SetParamFileName(0, &name) != 0)
            (void)play.Send();
        return;
    }
    if (pEntry->nKind == kQmidUserEntryDocCommand || pEntry->nKind == kQmidUserEntryAppCommand) {
        const int fInDocument = pEntry->nKind == kQmidUserEntryDocCommand ? 1 : 0;
        const WORD wResId = MacFindUserFunctionId(fInDocument, pEntry->strName.c_str());
        const DWORD dwSlot = FmtCurrentWindowDocSlot();
        // A name that was not found skips the second lookup and keeps the same marker value, so
        // one test below covers a failure of either step.
        const WORD wTheta = wResId != kQmidNoUserCommand ? QmidUserThetaGetID(dwSlot, wResId) : kQmidNoUserCommand;
        if (wTheta != kQmidNoUserCommand) {
            (void)QmidUserThetaInvoke(dwSlot, wTheta);
            return;
        }
    }
    // Reached by an unknown kind and by a user command for which either lookup failed.
    MrMessage(kMrStrMissingEntry, pEntry->strName.c_str());
}

// A send-to entry: the document saved first when it has changes or no name (the user may say
// no), then a temporary copy of its file dropped on the entry's target.
void MrSendTo(UINT uId)
{
    const auto* pTarget = static_cast<const QMIDSENDTOENTRY*>(
        QmidMenuItemGetData(g_hQmidAppMenu, kQmidGroupSendTo, kQmidItemCommand, uId));
    if (pTarget == nullptr)
        return;
    std::u16string strName;
    const bool fNamed = FilDocumentName(true, &strName) && !strName.empty();
    // An unmodified document that has a name skips the question and goes straight to the target.
    if (g_eng.doc.bModified != 0 || !fNamed) {
        const std::string strText = WresLoadText(kWresModuleLanguage, kMrStrSendToSave);
        const std::string strCaption = WresLoadText(kWresModuleLanguage, kMrStrSendToCaption);
        DLGMSGBOX box{};
        DlgMsgBoxInitTextCaption(&box, strText.c_str(), strCaption.c_str(), MB_YESNO | MB_ICONQUESTION, nullptr);
        if (DlgMsgBoxShow(&box) != IDYES)
            return;
        CQMToken save(kCmdFileSaveAsDlg);
        save.SetInternal(kTokOriginUser);
        // A non-zero answer from the save ends the send-to.
        if (save.Send() != 0)
            return;
        // The name is read again because the save may have given the document a first or a
        // different one.
        if (!FilDocumentName(true, &strName) || strName.empty())
            return;
    }
    // Room for three bytes for each UTF-16 unit and a terminator: a name of 10 units gets 31
    // bytes. The string is then cut to the count the conversion returns.
    std::string strFile(strName.size() * 3 + 1, '\0');
    const std::u16string strWide = strName;
    strFile.resize(Q6wzToazN(strFile.data(), reinterpret_cast<LPCWSTR16>(strWide.c_str()), UINT(strFile.size())));
    (void)FilSendToTarget(uId, strFile.c_str(), g_hWndMain);
}

void MrMenuBarChoice(UINT uId)
{
    // Within the range the router passes, this takes 0x79F0 and 0x79F1.
    if (uId < kMrMenuBarHelp) {
        (void)CmdSendMenuCommand(kCmdMenuSelectDlg);
    } else if (uId == kMrMenuBarHelp) {
        WhlpHelpInvoke(g_hWndMain, kWhlpTopicFlags, kMrHelpMenuBars);
    } else if (uId - kMrMenuBarFirstChoice < kMrMenuBarChoices) {
        // The choices run from 0x79F3 to 0x79FE, giving indexes 0 to 11; 0x79F5 is index 2. The
        // last identifier, 0x79FF, gives 12 and selects nothing.
        std::string strName;
        BOOL fOfDocument = FALSE;
        if (BarMenuBarEntry(uId - kMrMenuBarFirstChoice, &strName, &fOfDocument)) {
            CQMToken select(kCmdMenuSelect);
            select.SetInternal(kTokOriginUser);
            if (select.SetParamCount(2) != 0 && select.SetParamAnsiString(0, strName.c_str()) != 0 &&
                select.SetParamInteger(1, fOfDocument ? 1 : 0) != 0)
                (void)select.Send();
        }
    }
    // Runs after every branch, even when no menu bar was selected.
    BarRefreshMenus();
}

}  // namespace

int CmdSendMenuCommand(WORD wNumber)
{
    // A menu command gives the document the focus back from a docked tool.
    DftList* pList = EngGetDftList(EngGetMainWnd(), FALSE);
    if (pList != nullptr && pList->m_fFocusInTool) {
        pList->ApplyState(kDftStateDocFocus);
        FrmRestoreDocFocus();
    }
    (void)VwFlushTypedChars();
    CQMToken tok(wNumber);
    tok.SetInternal(kTokOriginUser);
    return tok.Send();
}

bool CmdIdIsCommandNumber(UINT uId)
{
    // The list ranges are excluded before the number test: 0x7305 is a recent-work entry although
    // it lies in 0x0001 to 0x8FCF. 0x7309, between two lists, still counts as a command number.
    for (const auto& [uFirst, uLast] : {std::pair{kCmdIdUserEntryFirst, kCmdIdUserEntryLast},
                                        std::pair{kCmdIdRecentFirst, kCmdIdRecentLast},
                                        std::pair{kCmdIdSendToFirst, kCmdIdSendToLast},
                                        std::pair{kCmdIdWindowListFirst, kCmdIdWindowListLast},
                                        std::pair{kCmdIdMenuBarFirst, kCmdIdMenuBarLast}})
        if (MrIn(uId, uFirst, uLast))
            return false;
    return MrIsCommandNumber(uId);
}

BOOL CmdRouteFrameCommand(CMainFrame* pFrame, WPARAM wParam, LPARAM lParam)
{
    // The notification code is dropped for the range tests: a wParam of 0x00017312 gives 0x7312, a
    // user menu entry.
    const UINT uId = LOWORD(wParam);
    if (MrIn(uId, kCmdIdUserEntryFirst, kCmdIdUserEntryLast)) {
        MrRunUserEntry(uId);
        return TRUE;
    }
    if (MrIn(uId, kCmdIdRecentFirst, kCmdIdRecentLast)) {
        (void)CmdOpenRecentWork(uId);
        return TRUE;
    }
    if (MrIn(uId, kCmdIdSendToFirst, kCmdIdSendToLast)) {
        MrSendTo(uId);
        return TRUE;
    }
    if (MrIn(uId, kCmdIdWindowListFirst, kCmdIdWindowListLast))
        return pFrame != nullptr ? pFrame->DefaultCommand(wParam, lParam) : FALSE;
    if (MrIn(uId, kCmdIdMenuBarFirst, kCmdIdMenuBarLast)) {
        MrMenuBarChoice(uId);
        return TRUE;
    }
    // The retired commands also answer TRUE, so they never reach the pop-up or default handling
    // below.
    if (CmdIdIsCommandNumber(uId)) {
        // Retired commands whose identifiers still reach the frame from old menus are ignored.
        if (uId != kCmdPowerTable && uId != kCmdIntPubTable)
            (void)CmdSendMenuCommand(WORD(uId));
        return TRUE;
    }
    // This range fills the gap between the command ranges ending at 0xDFFF and starting at 0xE500,
    // so the test above cannot take its identifiers.
    if (MrIn(uId, kCmdIdUserCommandFirst, kCmdIdUserCommandLast)) {
        (void)FrmRunUserButton(uId, HIWORD(wParam));
        return TRUE;
    }
    // Without a frame the pop-up gets a null owner window, and an identifier it does not take
    // answers FALSE.
    const HWND hWndFrame = pFrame != nullptr ? pFrame->m_hWnd : nullptr;
    if (QmidMenuDisplayPopup(g_hQmidAppMenu, uId, 0, hWndFrame))
        return TRUE;
    return pFrame != nullptr ? pFrame->DefaultCommand(wParam, lParam) : FALSE;
}

UINT CmdRemoveSendToItems(HQMIDMENU hMenu)
{
    // Every item of the pop-up is a send-to entry or its separator: each goes with its data.
    UINT cRemoved = 0;
    while (QmidMenuGetCount(hMenu, kQmidGroupSendTo, 0, 0) > 0) {
        // Position 0 is deleted each time because the remaining items move up. A refused deletion
        // must end the loop, since the count would stay above zero forever.
        if (!QmidMenuItemDelete(hMenu, kQmidGroupSendTo, kQmidItemByPosition, 0))
            break;
        ++cRemoved;
    }
    return cRemoved;
}

BOOL CmdReturnFalse()
{
    return FALSE;
}
