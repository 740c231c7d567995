// contextmenu.cpp: the right-button handlers of CDocClientWnd, the choice and editing of the
// context menu (menu 168) for the hit list under the pointer, and the items it carries out.
#include "docwnd/contextmenu.h"

#include "cmdnumbers.h"
#include "core/itemstatebits.h"
#include "core/token.h"
#include "display/dspstate.h"
#include "display/driver/update.h"
#include "docwnd/balloons.h"
#include "docwnd/clickandtype.h"
#include "docwnd/boxhit.h"
#include "docwnd/comments.h"
#include "docwnd/cursors.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/mouse.h"
#include "docwnd/screen.h"
#include "display/viewstate.h"
#include "docwnd/uphooks.h"
#include "docwnd/winroutines.h"
#include "docwnd/wndstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/panelayout.h"
#include "frame/selmodes.h"
#include "graphics/lineeditrec.h"
#include "graphics/selrec.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/wmt/wmtmenu.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/caret.h"
#include "platform/win/cursor.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <string>
#include <vector>

// Turns a right click, or the keyboard command that imitates one, into a context menu and carries
// out the chosen item. The press handler keeps the point and whether it fell on the icon strip or
// an open balloon. The release handler either opens a graphics menu or goes on to scan the hit
// list under the point, choose a sub-menu, edit it and track it. The choice comes back later as a
// separate command message, so the point, help context, box number and cursor mark wait for it in
// this shared state. Items listed in the command table simply send their command, and the rest are
// handled one by one.
VWCTXMENU g_vwCtx{nullptr, nullptr, nullptr, 0, 0, {}, false, 0, 0, false, false, false, -1};

namespace {

// Hit keys the menu reads.
enum : WORD {
    // The first cell of each hit record is compared with these keys. VwScanHits turns them into
    // flags, and several keys may lead to the same flag.
    kCtxGuideA = 0x00D1, kCtxGuideB = 0x01D1,
    kCtxMarginZone = 0x00D2, kCtxRightZone = 0x01D2, kCtxGuideC = 0x02D2,
    kCtxGuideD = 0x1AD1, kCtxGuideE = 0x1BD1,
    kCtxCellBorder = 0x0AD0,
    kCtxTableCell = 0x0BD0,
    kCtxNoteA = 0x00D7, kCtxNoteB = 0x02D7,
    kCtxDropCap = 0x17D3,
    kCtxInSelection = 0x17D4,
    kCtxHyperlink = 0x34D4,
    kCtxGfxLine = 0x03DF,
};
// A hit on one of these is not just flagged: VwScanHits also copies its three cells to
// savedWebHit.
constexpr WORD kCtxWebKeys[] = {0x5CD4, 0x5DD4, 0x5ED4, 0x64D4, 0x65D4};

// Commands the menu sends.
enum : WORD {
    kCtxCmdBlockColumn = 9,
    // Takes the two coordinates that VwPointCells gives and answers a flat array with three cells
    // per hit record, so six cells mean two objects under the point.
    kCtxQueryHitList = 0x4105,
    kCtxQuerySoundClip = 0x4139,
    kCtxQueryAsYouGo = 0x41F3,
};

// Items the menu edits or handles itself.
enum : UINT {
    // Ids that also have a row in kItemCommands are named here because the menu's editing refers
    // to them. VwContextMenuCommand looks in that table first, so a case in its switch is reached
    // only by an id without a row.
    kItemHelp = 30873, kItemDocSummary = 30874, kItemWebSummary = 30875, kItemCenter = 30884,
    kItemFlushRight = 30885, kItemIndent = 30886, kItemBoxEdit = 30887, kItemWatermark = 30889,
    kItemCloseSubdoc = 30890, kItemTabSet = 30894, kItemPasteSimple = 30872, kItemFont = 30880,
    kItemCommentCut = 30896, kItemCommentCopy = 30897, kItemCommentDelete = 30898,
    kItemCommentEdit = 30899, kItemCommentInfo = 30901, kItemBalloonEdit = 30902,
    kItemBalloonConvert = 30903, kItemBalloonDelete = 30904, kItemBalloonInfo = 30905,
    kItemSoundCut = 30912, kItemSoundCopy = 30913, kItemSoundDelete = 30914, kItemSoundEdit = 30915,
    kItemSoundPlay = 30916, kItemNothing = 30917, kItemIndicators = 30958, kItemFormulaBar = 30959,
    kItemTableTools = 31233, kItemTabCut = 31248, kItemTabCopy = 31249, kItemTabDelete = 31250,
    kItemTabEdit = 31251, kItemProofReplace = 31281, kItemProofReplaceAll = 31282,
    kItemSpeller = 31283, kItemProofSkip = 31286, kItemProofMark = 31287, kItemLinkEdit = 31328,
    kItemLinkOpen = 31329, kItemProofIgnore = 31345, kItemElementTree = 32183,
};
// Removed from the text menus of an SGML document. The numbers are those of kItemCenter,
// kItemFlushRight, kItemIndent, kItemTabSet, kItemPasteSimple and kItemFont.
constexpr UINT kSgmlRemoved[] = {30884, 30885, 30886, 30894, 30872, 30880};
// Removed when the document is not SGML. 32183 is kItemElementTree, which CtxEditSubMenu uses in
// SGML documents as the anchor for a separator, so there it has to stay in the menu.
constexpr UINT kNotSgmlRemoved[] = {32180, 32181, 32160, 32184, 32185, 32183, 32188, 32187};
constexpr UINT kTableNotSgmlRemoved[] = {32160, 32180, 32185, 32186, 32187};
constexpr UINT kStrElements = 1677;
constexpr UINT kStrCloseBoxText = 2725;
constexpr UINT kStrLinkEdit = 2726;
constexpr UINT kStrLinkOpen = 2727;
// The comment's information record as the menu reads it: 182 bytes from offset 4 of its packet,
// the author flag first and the first character of the author's name at 14.
constexpr WORD kCtxCommentInfoBytes = 182;
constexpr LONG kCtxCommentInfoOffset = 4;
constexpr BYTE kCtxCommentInfoAuthor = 1;
constexpr LONG kCtxCommentInfoName = 14;
constexpr int kCtxSelRectangle = 32;          // SelectOn's mode of a rectangle selection

// One row of the table that ties a menu item to the command it sends. A command of 0 cannot be
// listed, because VwMenuItemCommand answers 0 for an item without a row.
struct CtxITEMCOMMAND {
    UINT uItem;
    WORD wCommand;
};
// A row gives an item three things at once: the command sent on choice, the command whose state
// greys or checks it, and the prompt shown while it is highlighted. Different items may share a
// command: 30868, 30928 and 30944 all send 0x8106.
constexpr CtxITEMCOMMAND kItemCommands[] = {
    {30864, 0x820A}, {30865, 0x8209}, {30866, 0x8134}, {30867, 0x8138}, {30868, 0x8106}, {30928, 0x8106},
    {30944, 0x8106}, {30869, 0x8107}, {30929, 0x8107}, {30945, 0x8107}, {30870, 0x8108}, {30930, 0x8108},
    {30946, 0x8108}, {30871, 0x0017}, {30872, 0x8211}, {30874, 0x800B}, {30876, 0x8532}, {30877, 0x84F8},
    {30880, 0x8000}, {30881, 0x810C}, {31234, 0x810C}, {30882, 0x8165}, {31283, 0x8165}, {30883, 0x823C},
    {30884, 0x0054}, {30885, 0x0053}, {30886, 0x0051}, {30888, 0x8010}, {30889, 0x8064}, {30891, 0x8026},
    {30892, 0x85E7}, {30893, 0x80EE}, {30895, 0x8536}, {30931, 0x81DC}, {30932, 0x8045}, {30933, 0x8009},
    {30947, 0x85BF}, {30948, 0x85C0}, {30949, 0x85C1}, {30950, 0x8066}, {30951, 0x802A}, {30952, 0x80D4},
    {30953, 0x812F}, {30954, 0x8029}, {30955, 0x0370}, {30956, 0x810E}, {30957, 0x8142}, {30958, 0x81B4},
    {30959, 0x8149}, {30960, 0x801C}, {30961, 0x809C}, {30900, 0x81EA}, {30962, 0x81EA}, {30963, 0x8063},
    {30964, 0x80FA}, {30976, 0x8037}, {30977, 0x8044}, {30978, 0x85CC}, {31232, 0x818C}, {31233, 0x85DC},
    {31235, 0x8150}, {31289, 0x86BA}, {31331, 0x86BA}, {31330, 0x80E3}, {31346, 0x8167}, {32160, 0x80F5},
    {32180, 0x0425}, {32181, 0x0431}, {32183, 0x8595}, {32184, 0x80F8}, {32185, 0x80F9}, {32186, 0x80F2},
    {32187, 0x039E}, {32188, 0x8189},
};

bool CtxIsIn(WORD wKey, std::initializer_list<WORD> keys)
{
    return std::find(keys.begin(), keys.end(), wKey) != keys.end();
}

void CtxReleaseWebHit()
{
    // The cells are released before the flag falls, and the flag alone tells whether the saved
    // record counts. Calling this with nothing saved just repeats the release.
    for (TOKENPARAM& c : g_vwCtx.savedWebHit)
        c.Release();
    g_vwCtx.fWebHit = false;
}

// Takes a pending popup's clean-up message off the queue and pops the mapped menu.
void CtxRemovePendingPopup(HWND hWnd)
{
    MSG msg{};
    // Giving the same id as both limits leaves other messages in the queue. PM_REMOVE means the
    // window will not receive this clean-up later, so the mapped menu is popped here in its place.
    if (PeekMessageA(&msg, hWnd, kVwMsgPopupDone, kVwMsgPopupDone, PM_REMOVE))
        EngCallHook(g_wndUpHooks.pfnAppPopMappedMenu);
}

// A new hit list of a window point through the position query; null when there is none.
TOKENPARAM* CtxHitListOf(DWORD dwPacked, int* pcCells)
{
    *pcCells = 0;
    LONG x = 0;
    LONG y = 0;
    // A point that cannot be converted to cell coordinates gives null and a count of 0, and no
    // query is sent.
    if (!VwPointCells(dwPacked, &x, &y))
        return nullptr;
    TOKENPARAM args[2];
    (void)args[0].SetInteger(x, 0);
    (void)args[1].SetInteger(y, 0);
    TOKENPARAM* p = EngCallHook(g_engHooks.pfnTokEnvQuery, nullptr, kCtxQueryHitList, args, 2, pcCells);
    // An array without cells is freed here, so a caller that gets a pointer can count on at least
    // one cell. The caller owns the array and frees it with EngParamArrayFree.
    if (p != nullptr && *pcCells <= 0) {
        EngParamArrayFree(p);
        return nullptr;
    }
    return p;
}

// Sends a command with every cell of a new hit list of the right press (and, with fPoint, one
// more cell with the point) under the switches, set for that one command.
void CtxSendWithHitList(WORD wCommand, bool fSoundClip, bool fTabSet, bool fPoint)
{
    int cCells = 0;
    // The list is asked for again from the stored press point, because VwContextMenu frees its own
    // list before the menu is tracked. With no list the count is 0 and the command goes out
    // without cells.
    TOKENPARAM* pCells = CtxHitListOf(g_vwCtx.dwRightClickPoint, &cCells);
    CQMToken tok(wCommand);
    // One comment under the point gives 3 cells; with fPoint the token gets 4 parameters, and the
    // packed point takes index 3, right after the cells.
    const UINT cParams = UINT(std::max(cCells, 0)) + (fPoint ? 1u : 0u);
    if (tok.SetParamCount(cParams) != 0) {
        for (int i = 0; i < cCells; ++i)
            (void)tok.SetParamFromCell(UINT(i), pCells[i]);
        if (fPoint)
            (void)tok.SetParamInteger(UINT(cCells), LONG(g_vwCtx.dwRightClickPoint));
    }
    EngParamArrayFree(pCells);
    // The commands read these globals while they run to learn which kind of object to look for.
    // They are cleared straight after the send, since a switch left on would misdirect the next
    // comment command.
    g_vwCommentSwitch.fSoundClip = fSoundClip;
    g_vwCommentSwitch.fTabSet = fTabSet;
    (void)tok.Send();
    g_vwCommentSwitch.fSoundClip = false;
    g_vwCommentSwitch.fTabSet = false;
}

int CtxSendPlain(WORD wCommand)
{
    CQMToken tok(wCommand);
    return tok.Send();
}

void CtxReturnToProofMark()
{
    // A mark of 0 means the cursor was never moved for a proofing question. Since the mark is
    // zeroed after use, callers can call this on every path, and a second call does nothing.
    if (g_vwCtx.hProofMark == 0)
        return;
    EngMarkReturn(g_vwCtx.hProofMark);
    EngMarkFree(g_vwCtx.hProofMark);
    g_vwCtx.hProofMark = 0;
}

// The point made the insertion point, as a click would make it.
void CtxMoveToRightClick() { VwMoveToPoint(g_vwCtx.dwRightClickPoint, true); }

// Asks the proofing bridge about the word at the point, which is made the insertion point for
// the question (PositionMove). A flagged word chooses the sub-menu and its help context, and the
// cursor's former place is kept as proofMark: the menu's end or its item goes back there. An
// unflagged word puts the cursor back at once.
bool CtxProofWordAt(DWORD dwPacked, int* pnSub, DWORD* pdwHelp)
{
    CtxReturnToProofMark();   // one left from an earlier menu
    // The mark has to be taken before VwMoveToPoint, which moves the cursor away from the place to
    // be remembered.
    const BYTE hMark = EngMarkHere();
    VwMoveToPoint(dwPacked, false);
    int nProof = 0;
    DWORD dwProofHelp = 0;
    if (EngCallHook(g_wndUpHooks.pfnPrfContextMenuAt, FALSE, dwPacked, &nProof, &dwProofHelp)) {
        *pnSub = nProof;
        *pdwHelp = dwProofHelp;
        // The engine's own value for a failed mark is turned into 0, the value hProofMark uses for
        // none. In that case the menu still opens, but there is no place to go back to.
        g_vwCtx.hProofMark = hMark == kEngMarkNone ? 0 : hMark;
        return true;
    }
    // The two outputs are left untouched on this path, so the sub-menu and help context the caller
    // had already chosen stay in force.
    EngMarkReturn(hMark);
    EngMarkFree(hMark);
    return false;
}

void CtxRemoveItems(HMENU hMenu, std::initializer_list<UINT> items)
{
    // DeleteMenu fails without changing anything when the menu has no such id, so a list may name
    // items that the sub-menu at hand does not contain.
    for (UINT u : items)
        (void)DeleteMenu(hMenu, u, MF_BYCOMMAND);
}
template <size_t N>
void CtxRemoveItems(HMENU hMenu, const UINT (&items)[N])
{
    // This overload serves the constant tables, whose length the template works out. Lists in
    // braces go to the overload above.
    for (UINT u : items)
        (void)DeleteMenu(hMenu, u, MF_BYCOMMAND);
}

// The menu item 31329: the hyperlink's file, a bare name taking the current document's folder.
void CtxOpenHyperlinkTarget()
{
    // The query below gets no point as a parameter and answers for the cursor's place, so the
    // cursor must first be put on the link that was pressed.
    CtxMoveToRightClick();
    int cCells = 0;
    TOKENPARAM* pCells = EngCallHook(g_engHooks.pfnTokEnvQuery, nullptr, kCmdHypertextInfo, nullptr, 0, &cCells);
    std::string path;
    // Only a second cell of file name type gives a target. For any other answer the path stays
    // empty and the function ends without opening anything.
    if (pCells != nullptr && cCells > 1 && pCells[1].dwType == kTpFileName) {
        const auto* pName = static_cast<const QMFNAME*>(pCells[1].GetPointer());
        char sz[1024] = {};
        if (WioQMFNameToAnsi(pName, sz, int(sizeof sz)) > 0)
            path = sz;
    }
    EngParamArrayFree(pCells);
    if (path.empty())
        return;
    std::string folder;
    std::string name;
    WfsPathSplit(path.c_str(), &folder, &name);
    // A bare "b.txt" linked from a document in "C:\docs\" becomes "C:\docs\b.txt". The two parts
    // are joined without adding a separator, so the folder part must bring its own. Without a
    // document record the bare name is used as it is.
    if (folder.empty()) {
        if (const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr); pInfo != nullptr) {
            std::string docFolder;
            std::string docName;
            WfsPathSplit(static_cast<LPCSTR>(pInfo->fileName), &docFolder, &docName);
            path = docFolder + name;
        }
    }
    // The allocated name belongs to this function. It is freed after the send, whether or not the
    // token took it as its parameter.
    QMFNAME* pName = WioQMFNameAlloc(0, path.c_str());
    if (pName == nullptr)
        return;
    CQMToken open(kCmdFileOpen);
    if (open.SetParamCount(1) != 0 && open.SetParamFileName(0, pName) != 0)
        (void)open.Send();
    WioQMFNameFree(pName);
}

// Whether the single comment at the right press has an information record worth offering.
bool CtxCommentHasInformation()
{
    int cCells = 0;
    // The question moves the cursor, because VwCommentInfoOffered places it before the comment's
    // code. The list itself is only borrowed there and is freed here.
    TOKENPARAM* pCells = CtxHitListOf(g_vwCtx.dwRightClickPoint, &cCells);
    const bool fInfo = VwCommentInfoOffered(pCells, cCells);
    EngParamArrayFree(pCells);
    return fInfo;
}

} // namespace

// ---- Tables and the hit list's scan ------------------------------------------------------------

bool VwCommentInfoOffered(const TOKENPARAM* pCells, int cCells)
{
    // Counts the comment records first and goes on only for exactly one, since with two the menu
    // could not tell which is meant. Reading that one has a side effect: the cursor ends up before
    // its code.
    int cComments = 0;
    int iComment = -1;
    // Steps by whole records of three cells, so a leftover of one or two cells is ignored. A null
    // list ends the loop at once and is answered with false.
    for (int i = 0; pCells != nullptr && i + 3 <= cCells; i += 3) {
        if (WORD(pCells[i].GetValue()) == kVwKeyComment) {
            ++cComments;
            iComment = i;
        }
    }
    if (cComments != 1)
        return false;
    VWCOMMENTFIELDS f;
    // The order matters: EditObject puts the cursor before the comment's code, and
    // VwReadCommentFields reads the code after the cursor to find the packet. A failure at either
    // step, or no open prefix area, means no information item.
    if (VwSendEditObject(pCells + iComment) != 0 || !VwReadCommentFields(&f) || g_eng.pfx.pArea == nullptr)
        return false;
    BYTE ab[kCtxCommentInfoBytes] = {};
    // Reads from offset 4 of the packet. The name's first character takes bytes 14 and 15, low
    // byte first, so at least 16 bytes must arrive. With both bytes zero the name is empty and
    // nothing is offered.
    const LONG cb = readPrefixData(g_eng.pfx.pArea, f.wPacket, kCtxCommentInfoOffset, ab, sizeof ab);
    // A record too short to hold the first character of the author's name offers nothing.
    return cb >= kCtxCommentInfoName + 2 && ab[0] == kCtxCommentInfoAuthor &&
           (ab[kCtxCommentInfoName] | (ab[kCtxCommentInfoName + 1] << 8)) != 0;
}

WORD VwMenuItemCommand(UINT uItem)
{
    // A linear search in which the first matching row wins. The answer 0 means that the item has
    // no command, and callers then try another source or handle the item themselves.
    for (const CtxITEMCOMMAND& e : kItemCommands)
        if (e.uItem == uItem)
            return e.wCommand;
    return 0;
}

// The tab-set item opens a dialog from the switch and so has no row in the table. Its greying and
// check mark are taken from the tab-set command itself.
WORD VwMenuItemStateCommand(UINT uItem) { return uItem == kItemTabSet ? kCmdTabSet : 0; }

UINT VwMenuItemPromptId(UINT uItem)
{
    // Item 30864 gets the prompt of command 0x820A, while an item without a row, such as 30873, is
    // looked up under its own id.
    const WORD wCommand = VwMenuItemCommand(uItem);
    return wCommand != 0 ? wCommand : uItem;
}

void CDocClientWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hMenu)
{
    // The highlight of a context menu the window tracks goes to the menu library as the main
    // menus' does, so that the status line shows the item's prompt: that of the command the item
    // sends. A pop-up title, a separator and the closed menu pass as they are.
    const bool fItem = !(nFlags == 0xFFFF && hMenu == nullptr) && (nFlags & (MF_POPUP | MF_SEPARATOR)) == 0;
    // For a pop-up title, WM_MENUSELECT carries a position instead of a command id, so only real
    // items are translated through the table.
    const UINT uPrompt = fItem ? VwMenuItemPromptId(nItemID) : nItemID;
    (void)WmtMenuProcessing(m_hWnd, WM_MENUSELECT, MAKEWPARAM(uPrompt, nFlags), reinterpret_cast<LPARAM>(hMenu),
                            g_hQmidAppMenu);
}

void VwUpdateMenuItems(HMENU hMenu)
{
    // State is only ever added here, never taken off, which works because the menu has just been
    // loaded from the resource. This runs before CtxEditSubMenu, so items added there, such as the
    // hyperlink pair, get no state from it.
    const int c = GetMenuItemCount(hMenu);
    for (int i = 0; i < c; ++i) {
        // A separator gives 0 and a pop-up gives -1 as its id. Neither has a command, so both are
        // skipped below.
        const UINT uItem = GetMenuItemID(hMenu, i);
        WORD wCommand = VwMenuItemCommand(uItem);
        if (wCommand == 0)
            wCommand = VwMenuItemStateCommand(uItem);
        if (wCommand == 0)
            continue;
        // The default answer 0 has neither bit set, so without the hook an item stays enabled and
        // unchecked.
        const DWORD dwState = EngCallHook(g_wndUpHooks.pfnQueryCommandState, DWORD(0), wCommand);
        if ((dwState & kTokStateUnavailable) != 0)
            (void)EnableMenuItem(hMenu, uItem, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
        if ((dwState & kTokStateOn) != 0)
            (void)CheckMenuItem(hMenu, uItem, MF_BYCOMMAND | MF_CHECKED);
    }
}

void VwAddHyperlinkItems(HMENU hMenu)
{
    (void)AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    (void)AppendMenuA(hMenu, MF_STRING, kItemLinkEdit, WresLoadText(kWresModuleLanguage, kStrLinkEdit).c_str());
    (void)AppendMenuA(hMenu, MF_STRING, kItemLinkOpen, WresLoadText(kWresModuleLanguage, kStrLinkOpen).c_str());
}

// Reduces the hit list to flags and counts that the sub-menu choice and the menu's editing work
// from. Flags add up over the records, so one point can be in a table cell, in the selection and
// on a link at once. Record order matters only for web objects, where the last one found is the
// one saved. That saved record lies in g_vwCtx, outside the scan result, and stays there until
// VwContextMenuRelease or the next web hit.
void VwScanHits(const TOKENPARAM* pCells, int cRecords, bool fWeb, VWCTXSCAN* pScan)
{
    VWCTXSCAN& s = *pScan;
    s = VWCTXSCAN{};
    for (int i = 0; i < cRecords; ++i) {
        const TOKENPARAM* r = pCells + 3 * i;
        const WORD wKey = WORD(r[0].GetValue());
        // This is the record's third cell, and its meaning depends on the key. The first two guide
        // keys and the right zone become drag targets only at 1, the left margin zone at anything
        // but 0, and a cell border when bit 0x10 is set. A value of 2 therefore makes the left
        // zone a drag target but leaves the right zone a plain margin.
        const LONG lSecond = r[2].GetValue();
        if (wKey == kCtxGuideA || wKey == kCtxGuideB) {
            if (lSecond == 1)
                s.fDragTarget = true;
            else if (!fWeb)
                s.fMarginArea = true;
        } else if (wKey == kCtxMarginZone) {
            (lSecond != 0 ? s.fDragTarget : s.fLeftMargin) = true;
        } else if (wKey == kCtxRightZone) {
            (lSecond == 1 ? s.fDragTarget : s.fRightMargin) = true;
        } else if (CtxIsIn(wKey, {kCtxGuideD, kCtxGuideE, kCtxGuideC})) {
            s.fDragTarget = true;
        } else if (wKey == kCtxCellBorder) {
            s.fDragTarget = s.fDragTarget || (lSecond & 0x10) != 0;
        } else if (CtxIsIn(wKey, {0x00D6, 0x01D6, 0x02D6, 0x03D6, 0x04D6, 0x05D6})) {
            s.fHeaderArea = s.fHeaderArea || !fWeb;
        } else if (wKey == kCtxNoteA || wKey == kCtxNoteB) {
            s.fNoteArea = true;
        } else if (CtxIsIn(wKey, {0x00DF, 0x01DF, 0x02DF, kCtxGfxLine})) {
            // Graphics lines count along with boxes. From two on, CtxEditSubMenu adds items for
            // choosing among them.
            ++s.cBoxes;
        } else if (wKey == kVwKeyTabSet) {
            s.fTabSet = true;
        } else if (VwIsTextBalloonKey(wKey)) {
            s.fMarkedObject = true;
        } else if (wKey == kCtxTableCell) {
            s.fTableCell = true;
        } else if (wKey == kCtxDropCap) {
            s.fDropCap = true;
        } else if (wKey == kCtxInSelection) {
            s.fInSelection = true;
        } else if (wKey == kVwKeyComment) {
            ++s.cComments;
        } else if (wKey == kVwKeySoundClip) {
            s.fSoundClip = true;
        } else if (wKey == kCtxHyperlink) {
            s.fHyperlink = true;
        } else if (std::find(std::begin(kCtxWebKeys), std::end(kCtxWebKeys), wKey) != std::end(kCtxWebKeys)) {
            s.fWebObject = true;
            // The cells of an earlier hit are released before the new ones are assigned, and the
            // flag is set again only after all three are in place.
            CtxReleaseWebHit();
            for (int c = 0; c < 3; ++c)
                (void)g_vwCtx.savedWebHit[c].Assign(r[c], 0);
            g_vwCtx.fWebHit = true;
        }
    }
    // A comment under the point is what the click is about: no guideline drag.
    if (s.cComments > 0)
        s.fDragTarget = false;
}

// The first case that fits decides, so the order of the tests is the priority: preview, sound
// clip, single comment, tab set, table cell, left margin, header or margin area, selection and
// last plain text. The choice rests on the arguments alone. The caller may still replace it when
// the proofing bridge claims the word or the cursor is in a floating cell.
void VwChooseSubMenu(const VWCTXSCAN& s, bool fPreview, bool fInRegion, bool fCellSelection, bool fLineEdited,
                     int* pnSub, DWORD* pdwHelp)
{
    // Several comments at one point do not get the comment menu, because its items would not know
    // which to act on. They fall through to the later cases.
    const bool fOneComment = s.cComments == 1;
    auto set = [&](int nSub, DWORD dwHelp) {
        *pnSub = nSub;
        *pdwHelp = dwHelp;
    };
    if (fPreview)
        return set(kVwSubPreview, 543);
    if (s.fSoundClip)
        return set(kVwSubSoundClip, 542);
    if (fOneComment)
        return set(fInRegion ? kVwSubBalloonComment : kVwSubComment, fInRegion ? 541 : 540);
    if (s.fTabSet)
        return set(kVwSubTabSet, 552);
    // Inside a table the cell wins over margins and headers. A press in the selection gets the
    // table selection menu only when whole cells are selected; otherwise it gets the ordinary
    // selection menu.
    if (s.fTableCell) {
        if (s.fInSelection)
            return set(fCellSelection ? kVwSubTableSelection : kVwSubSelection, fCellSelection ? 539 : 534);
        return set(kVwSubTable, 538);
    }
    if (s.fLeftMargin) {
        // The later test wins: a marked object changes the help from 537 to 551, but two or more
        // comments set it to 540 even if a marked object is there too.
        DWORD dwHelp = 537;
        if (s.fMarkedObject)
            dwHelp = 551;
        if (s.cComments > 1)
            dwHelp = 540;
        return set(kVwSubLeftMargin, dwHelp);
    }
    // A header area outside the margin gets its own menu unless a line is being edited. The
    // remaining cases go on to the text menu, and because the selection is tested only in the else
    // branch, it has no say there.
    if (s.fMarginArea || s.fHeaderArea) {
        if (!fLineEdited && !s.fMarginArea)
            return set(kVwSubHeaderFooter, 536);
    } else if (s.fInSelection) {
        return set(kVwSubSelection, 534);
    }
    // Each test may overwrite the one before, so the last match counts: a drop cap inside a note
    // gives 550, not 549.
    DWORD dwHelp = 535;
    if (s.fNoteArea)
        dwHelp = 549;
    if (s.fMarginArea || s.fRightMargin || s.fHeaderArea)
        dwHelp = 537;
    if (s.fDropCap)
        dwHelp = 550;
    set(kVwSubText, dwHelp);
}

void VwEndTableTools(BOOL fKeep)
{
    // The selected tool is asked for first and handed to the release hook along with the caller's
    // keep flag. Mouse capture is then given up and the current window is redrawn without erasing
    // its background.
    EngCallHook(g_wndUpHooks.pfnTblToolsBarRelease, EngCallHook(g_wndUpHooks.pfnTblSelectedTools, 0), fKeep);
    (void)ReleaseCapture();
    if (g_vwWnd.hCurWnd != nullptr)
        InvalidateRect(g_vwWnd.hCurWnd, /*lpRect=*/nullptr, /*bErase=*/FALSE);
}

void VwContextMenuRelease()
{
    VwDestroyLastContextMenus();
    CtxReleaseWebHit();
}

// ---- Showing the menu ---------------------------------------------------------------------------

void VwDestroyLastContextMenus()
{
    VWCTXMENU& c = g_vwCtx;
    if (c.hLastElementPopup != nullptr && (c.hLastPopup == nullptr || !IsMenu(c.hLastElementPopup)))
        (void)DestroyMenu(c.hLastElementPopup);
    if (c.hLastMenu != nullptr)
        (void)DestroyMenu(c.hLastMenu);   // the sub-menus and an inserted popup go with it
    // The handles are cleared so that a repeated call, from the next menu, the failure path or
    // VwContextMenuRelease, does not destroy a menu twice.
    c.hLastMenu = nullptr;
    c.hLastPopup = nullptr;
    c.hLastElementPopup = nullptr;
}

namespace {

// Edits the chosen sub-menu before it shows.
void CtxEditSubMenu(HWND hWnd, HMENU hPopup, int nSub, const VWCTXSCAN& s)
{
    const bool fSgml = EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) != FALSE;
    const WORD wKind = VwSubdocKindForMenu();
    if (nSub == kVwSubHeaderFooter)
        CtxRemoveItems(hPopup, {kItemCloseSubdoc});
    // This compares sub-menu numbers, which are also positions in menu 168. Renumbering the
    // constants or moving a sub-menu in the resource changes which menus get the element items.
    if (nSub <= kVwSubLeftMargin) {
        if (fSgml) {
            CtxRemoveItems(hPopup, kSgmlRemoved);
            // The new pop-up goes in at position 0, and the separator goes before the element tree
            // item, which is found by its id. Once inserted, the pop-up belongs to the menu and is
            // destroyed with it.
            HMENU hElements = CreatePopupMenu();
            const std::string title = WresLoadText(kWresModuleLanguage, kStrElements);
            (void)InsertMenuA(hPopup, 0, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(hElements),
                              title.c_str());
            (void)InsertMenuA(hPopup, kItemElementTree, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
            g_vwCtx.hLastElementPopup = hElements;
        } else {
            CtxRemoveItems(hPopup, kNotSgmlRemoved);
        }
    }
    // OnRButtonUp stores the box of the hit here, and 0 means none was hit. Without a box there
    // would be nothing for the edit item to open.
    if ((nSub == kVwSubText || nSub == kVwSubLeftMargin) && g_vwCtx.wBoxUnderPointer == 0)
        CtxRemoveItems(hPopup, {kItemBoxEdit});
    if ((nSub == kVwSubText || nSub == kVwSubLeftMargin) && s.cBoxes >= 2)
        EngCallHook(g_wndUpHooks.pfnGfxAppendBoxChoiceItems, hPopup);
    if (nSub == kVwSubText) {
        const bool fToolOpen = EngCallHook(g_wndUpHooks.pfnGfxToolWindow, nullptr) != nullptr;
        // The close item stays only where there is something for it to close. Kinds 10 and 11 lose
        // it while the graphics tool window is open and otherwise get it with the text 2725; the
        // kinds not named in either test keep the label from the resource.
        if (wKind == 0 || wKind == 1 || wKind == 2 || wKind == 14 || ((wKind == 10 || wKind == 11) && fToolOpen))
            CtxRemoveItems(hPopup, {kItemCloseSubdoc});
        else if (wKind == 10 || wKind == 11)
            (void)ModifyMenuA(hPopup, kItemCloseSubdoc, MF_BYCOMMAND | MF_STRING, kItemCloseSubdoc,
                              WresLoadText(kWresModuleLanguage, kStrCloseBoxText).c_str());
        if (s.fHyperlink)
            VwAddHyperlinkItems(hPopup);
        if (VwInWebDocument()) {
            // The summary item keeps its label but takes a new id. This must come before the
            // removal below, which looks for the new id and drops the item when no web object was
            // hit.
            char sz[128] = {};
            (void)GetMenuStringA(hPopup, kItemDocSummary, sz, int(sizeof sz), MF_BYCOMMAND);
            (void)ModifyMenuA(hPopup, kItemDocSummary, MF_BYCOMMAND | MF_STRING, kItemWebSummary, sz);
            if (!s.fWebObject)
                CtxRemoveItems(hPopup, {kItemWebSummary});
        }
    }
    if (nSub == kVwSubText || nSub == kVwSubSelection) {
        // The item stays only if the hook allows it and query 0x41F3 answers 1 in its first cell.
        // When the hook refuses, the query is not sent at all, and a null or empty answer counts
        // as no.
        bool fAllowed = false;
        if (EngCallHook(g_wndUpHooks.pfnPrfAsYouGoAllows, FALSE)) {
            int cCells = 0;
            TOKENPARAM* p = EngCallHook(g_engHooks.pfnTokEnvQuery, nullptr, kCtxQueryAsYouGo, nullptr, 0, &cCells);
            fAllowed = p != nullptr && cCells > 0 && p[0].GetValue() == 1;
            EngParamArrayFree(p);
        }
        if (!fAllowed)
            CtxRemoveItems(hPopup, {kItemWatermark});
    }
    // A packet of 0 means that no comment balloon is open, so there is no comment whose
    // information could be shown.
    if (nSub == kVwSubBalloonComment && VwBalloonPacket() == 0)
        CtxRemoveItems(hPopup, {kItemBalloonInfo});
    // The test on the sub-menu comes first for a reason: CtxCommentHasInformation moves the cursor
    // to the comment, which must not happen for other menus.
    if (nSub == kVwSubComment && !CtxCommentHasInformation())
        CtxRemoveItems(hPopup, {kItemCommentInfo});
    if (nSub == kVwSubTable || nSub == kVwSubTableSelection) {
        if (fSgml)
            CtxRemoveItems(hPopup, {kItemPasteSimple});
        else
            CtxRemoveItems(hPopup, kTableNotSgmlRemoved);
        if (nSub == kVwSubTable) {
            // With two or more boxes the choice items replace the single edit item; with none the
            // edit item goes as well. Exactly one box keeps it.
            if (s.cBoxes >= 2) {
                CtxRemoveItems(hPopup, {kItemBoxEdit});
                EngCallHook(g_wndUpHooks.pfnGfxAppendBoxChoiceItems, hPopup);
            } else if (g_vwCtx.wBoxUnderPointer == 0) {
                CtxRemoveItems(hPopup, {kItemBoxEdit});
            }
            if (s.fHyperlink)
                VwAddHyperlinkItems(hPopup);
        }
        if (EngCallHook(g_wndUpHooks.pfnFrmFormulaBarFirst, FALSE, hWnd))
            (void)CheckMenuItem(hPopup, kItemFormulaBar, MF_BYCOMMAND | MF_CHECKED);
        if (EngCallHook(g_wndUpHooks.pfnFrmTableToolsDialogOpen, FALSE))
            (void)CheckMenuItem(hPopup, kItemTableTools, MF_BYCOMMAND | MF_CHECKED);
        const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
        // Without a document record or without indicators on offer the item is removed. Otherwise
        // it stays and is checked while they are shown.
        if (pInfo == nullptr || !EngCallHook(g_wndUpHooks.pfnFrmIndicatorsAvailable, FALSE))
            CtxRemoveItems(hPopup, {kItemIndicators});
        else if (pInfo->indicatorState == kIndicatorsShown)
            (void)CheckMenuItem(hPopup, kItemIndicators, MF_BYCOMMAND | MF_CHECKED);
    }
    // The spelling and grammar menus take the place of the text or table menu over a flagged word,
    // so they need the same treatment of box and hyperlink items.
    if ((nSub == kVwSubSpelling || nSub == kVwSubGrammar) && g_vwCtx.wBoxUnderPointer == 0)
        CtxRemoveItems(hPopup, {kItemBoxEdit});
    if ((nSub == kVwSubSpelling || nSub == kVwSubGrammar) && s.fHyperlink)
        VwAddHyperlinkItems(hPopup);
    if (nSub == kVwSubPreview && fSgml)
        CtxRemoveItems(hPopup, {kItemPasteSimple});
}

// Steps 8 to 10 of the context menu: sub-menu nSub of the document window's menu, its items'
// states and edits, tracked at the screen point pt with hWnd as its owner; 0.
int CtxTrackSubMenu(HWND hWnd, int nSub, DWORD dwHelp, const VWCTXSCAN& s, POINT pt)
{
    VWCTXMENU& c = g_vwCtx;
    // Kept past the end of tracking, because the help item is carried out from a later message and
    // reads the context from here.
    c.dwHelp = dwHelp;
    c.nSubMenu = nSub;
    // 8. The menu, its items' states and its edits.
    VwKillTimer(hWnd, kVwTimerMenuClean);
    // The previous menu is left alive when tracking ends and is cleaned up after a delay. The
    // timer is stopped first so that a late clean-up cannot hit the menu loaded next.
    VwDestroyLastContextMenus();
    c.hLastMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kVwContextMenu));
    c.hLastPopup = c.hLastMenu != nullptr ? GetSubMenu(c.hLastMenu, nSub) : nullptr;
    // If the menu or the sub-menu cannot be had, the cursor still has to go back, since
    // CtxProofWordAt may have moved it to the flagged word.
    if (c.hLastPopup == nullptr) {
        VwDestroyLastContextMenus();
        CtxReturnToProofMark();
        return 0;
    }
    // States come before edits: the edits may delete items or give them new ids.
    VwUpdateMenuItems(c.hLastPopup);
    CtxEditSubMenu(hWnd, c.hLastPopup, nSub, s);
    // 9. Tracked at the point with the arrow cursor.
    (void)SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (auto* pWnd = dynamic_cast<CDocClientWnd*>(CWnd::FromHandlePermanent(hWnd)))
        pWnd->m_hContextMenu = c.hLastPopup;
    c.fTracking = true;
    (void)TrackPopupMenu(c.hLastPopup, TPM_RIGHTBUTTON, pt.x, pt.y, 0, hWnd, nullptr);
    c.fTracking = false;
    // The window is looked up again instead of reusing the earlier pointer, because tracking runs
    // its own message loop and the window may be gone by now.
    if (auto* pWnd = dynamic_cast<CDocClientWnd*>(CWnd::FromHandlePermanent(hWnd)))
        pWnd->m_hContextMenu = nullptr;
    MSG msg{};
    // A choice is posted as WM_COMMAND, so finding none in the queue means the menu was dismissed.
    // Peeking without removal leaves a real choice to be dispatched, and the proof mark is then
    // left for VwContextMenuCommand to use.
    if (!PeekMessageA(&msg, hWnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE)) {
        if (g_vwWnd.hCurWnd != nullptr &&
            PeekMessageA(&msg, g_vwWnd.hCurWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE))
            g_vwCursor.dwClickTypeState |= kVwCtNoFill;
        if (c.hProofMark != 0) {
            CtxReturnToProofMark();
            (void)FmtRefreshAtCursor(0);
        }
    }
    VwSetMouseCursor(kVwCursorShowCurrent);
    // 10.
    if (nSub == kVwSubGrammar)
        EngCallHook(g_wndUpHooks.pfnPrfMenuClosed);
    (void)VwSetTimer(hWnd, kVwTimerMenuClean, kVwCtxMenuCleanMs);
    g_vwMouse.buttonFlags &= WORD(~kVwBtnRight);
    return 0;
}

} // namespace

int VwContextMenu(HWND hWnd, DWORD dwPacked)
{
    VWCTXMENU& c = g_vwCtx;
    EngCallHook(g_wndUpHooks.pfnDocMapRefresh);
    // 1. The hit list: the remembered object for a press in a region, else the point's.
    int cCells = 0;
    TOKENPARAM* pCells = nullptr;
    // For a press on the icon strip or in the balloon, the remembered object is used, because a
    // query by point would ask about the document text at that place.
    if (c.fClickInRegion) {
        pCells = VwRestoreRightClickObject(&cCells);
    } else {
        // The list is asked for the menu: links count even while hypertext is off.
        VIEWSTATE* pView = g_dsp.pView;
        const BYTE bHitFlags = pView != nullptr ? pView->bHitFlags : 0;
        if (pView != nullptr)
            pView->bHitFlags |= kVwHitForMenu;
        pCells = CtxHitListOf(dwPacked, &cCells);
        // The saved flags go back only if the same view is still current after the query, so a
        // view that has been replaced is not written to.
        if (pView != nullptr && g_dsp.pView == pView)
            pView->bHitFlags = bHitFlags;
    }
    if (pCells == nullptr)
        return 0;
    // 2. What the list holds.
    VWCTXSCAN s{};
    VwScanHits(pCells, cCells / 3, VwInWebDocument(), &s);
    // 3. A graphics line being edited: its end parts open the graphics menu at once.
    if (EngCallHook(g_engHooks.pfnGraphicEditMode, 0) == 1) {
        // Parts 11 to 14 of the edited line open the graphics menu directly, unless a change to
        // the line is pending. With a change pending, line editing is ended below and the ordinary
        // menu follows.
        const int nPart = EngCallHook(g_wndUpHooks.pfnGfxLineEditPartAt, 0, dwPacked);
        if (nPart >= 11 && nPart <= 14 && !EngCallHook(g_wndUpHooks.pfnGfxLinePendingChange, FALSE)) {
            EngParamArrayFree(pCells);
            POINT pt{VwPointX(dwPacked), VwPointY(dwPacked)};
            ClientToScreen(hWnd, &pt);
            EngCallHook(g_wndUpHooks.pfnGfxTrackContextMenu, kVwGfxMenuBox, hWnd, pt.x, pt.y);
            return 0;
        }
        if (EngCallHook(g_wndUpHooks.pfnGfxLinePendingChange, FALSE))
            EngCallHook(g_wndUpHooks.pfnEndLineEditMode);
    }
    // 4.
    EngParamArrayFree(pCells);
    if (s.cComments >= 2 || (s.cComments == 1 && !c.fClickInRegion))
        VwShowCaret(0);
    // 5. The sub-menu.
    const HWND hPreview = EngCallHook(g_wndUpHooks.pfnFrmPrintPreviewWindow, nullptr);
    const bool fCellSelection = g_eng.hDocCurrent != nullptr && (g_eng.doc.bTableState & kEngTableSelShown) != 0;
    int nSub = kVwSubText;
    DWORD dwHelp = 535;
    VwChooseSubMenu(s, hPreview != nullptr && hPreview == hWnd, c.fClickInRegion, fCellSelection,
                    EngCallHook(g_engHooks.pfnGraphicEditMode, 0) == 1, &nSub, &dwHelp);
    if (nSub == kVwSubTable) {
        // An active table tool is ended before the menu comes up. The proofing question then may
        // turn the table menu into a spelling or grammar menu, and if the word is not flagged the
        // table menu stays.
        if (EngCallHook(g_wndUpHooks.pfnTblSelectedTools, 0) != 0)
            VwEndTableTools(FALSE);
        (void)CtxProofWordAt(dwPacked, &nSub, &dwHelp);
    }
    // 6. A drag target shows its help instead of a menu.
    if (s.fDragTarget) {
        // The proofing question above may have moved the cursor. No menu follows on this path, so
        // no item will bring it back later.
        CtxReturnToProofMark();
        (void)WhlpHelpInvoke(hWnd, kVwHelpTopicFlags, kVwHelpDragTarget);
        return 0;
    }
    // 7. Text: the bridge may take a flagged word; a floating cell takes the table menu.
    if (nSub == kVwSubText && !CtxProofWordAt(dwPacked, &nSub, &dwHelp) && !s.fHyperlink &&
        (g_eng.doc.bTableCursor & kEngTableFloatingCell) != 0) {
        // Reached only for an unflagged word without a hyperlink. A flagged word keeps its
        // proofing menu, and a link keeps the text menu, to which its items are added.
        nSub = kVwSubTable;
        dwHelp = 538;
    }
    // A link overrides the help of the text, table and selection menus, while the proofing menus
    // keep the context the bridge gave them.
    if (s.fHyperlink && (nSub == kVwSubText || nSub == kVwSubTable || nSub == kVwSubSelection))
        dwHelp = 568;
    POINT pt{VwPointX(dwPacked), VwPointY(dwPacked)};
    ClientToScreen(hWnd, &pt);
    return CtxTrackSubMenu(hWnd, nSub, dwHelp, s, pt);
}

int VwTableContextMenu(HWND hWnd, POINT ptScreen)
{
    // Opens the table menu at a screen point without a hit list or a proofing question. It needs a
    // window, a current document and the cursor in a table; otherwise no menu comes up. The scan
    // result holds nothing but the table cell flag, so no link or box choice items are added.
    if (hWnd == nullptr || g_eng.hDocCurrent == nullptr || (g_eng.doc.bTableState & kEngTableIn) == 0)
        return 0;
    const bool fCellSelection = (g_eng.doc.bTableState & kEngTableSelShown) != 0;
    VWCTXSCAN s{};
    s.fTableCell = true;
    return CtxTrackSubMenu(hWnd, fCellSelection ? kVwSubTableSelection : kVwSubTable, fCellSelection ? 539 : 538, s,
                           ptScreen);
}

// ---- The right button -----------------------------------------------------------------------

LRESULT CDocClientWnd::OnRButtonDown(WPARAM wParam, LPARAM lParam)
{
    VWMOUSESTATE& m = g_vwMouse;
    VWCTXMENU& c = g_vwCtx;
    const UINT uKeys = UINT(wParam);
    // The casts to SHORT keep the sign. A point just left of the window has x = -1, which a bare
    // LOWORD would turn into 65535.
    const DWORD dwPacked = VwPackPoint(SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam)));
    // 1. A left drag ends first.
    if ((m.buttonFlags & (kVwBtnLeft | kVwBtnRight)) == kVwBtnLeft &&
        EngCallHook(g_wndUpHooks.pfnTblSelectedTools, 0) == 0)
        SendMessageA(m_hWnd, WM_LBUTTONUP, wParam, lParam);
    // 2.
    (void)VwFlushPendingRedraw();
    g_vwCursor.dwClickTypeState &= kVwClickTypeKeep;
    VWPROMPT prompt{};
    (void)VwShowPrompt(m_hWnd, &prompt, kVwPromptRemove, 0);
    // Leaving before the right-button flag is set means that the release of this press finds no
    // flag and does nothing.
    if (m.suspended)
        return 0;
    // 3.
    c.dwRightClickPoint = dwPacked;
    if (g_vwWnd.hCurWnd != m_hWnd)
        EngCallHook(g_wndUpHooks.pfnFrmActivateDocFrame, m_hWnd);
    m.buttonFlags |= kVwBtnRight;
    // 4. Shift or Ctrl: a rectangle selection dragged with the right button.
    if ((uKeys & (MK_SHIFT | MK_CONTROL)) != 0) {
        // The cursor goes to the pointer first, so that the rectangle selection starts from the
        // pressed place. Either key sets kVwBtnRightDrag2, but only Ctrl sets kVwBtnRightDrag, and
        // by that flag the release knows to make a tabular column block.
        LONG x = 0;
        LONG y = 0;
        if (VwPointCells(dwPacked, &x, &y))
            (void)TokSendIntegers(kCmdPositionMove, {x, y});
        (void)EngCallHook(g_wndUpHooks.pfnSelectAt, 0, kCtxSelRectangle, kFrmNoPoint, FALSE);
        m.buttonFlags |= kVwBtnRightDrag2;
        if ((uKeys & MK_CONTROL) != 0)
            m.buttonFlags |= kVwBtnRightDrag;
        return 0;
    }
    // 5.
    m.rightPressOnSelection = VwHitHasKind(dwPacked, kCtxInSelection);
    const LONG x = VwPointX(dwPacked);
    const LONG y = VwPointY(dwPacked);
    // The icon strip is asked first and the balloon only if the strip was not hit. The result
    // decides later whether the menu acts on the remembered object or on what lies under the
    // point.
    bool fRegion = false;
    if ((m.buttonFlags & kVwBtnIconStrip) != 0)
        fRegion = VwIconStripHitForMenu(dwPacked);
    if (!fRegion && g_vwObjBalloon.pBalloon != nullptr) {
        fRegion = VwPointInObjectBalloon(int(x), int(y)) != FALSE;
        if (!fRegion)
            VwShowCaret(0);
    }
    c.fClickInRegion = fRegion;
    CtxRemovePendingPopup(m_hWnd);
    return Default();
}

LRESULT CDocClientWnd::OnRButtonUp(WPARAM wParam, LPARAM lParam)
{
    VWMOUSESTATE& m = g_vwMouse;
    VWCTXMENU& c = g_vwCtx;
    // 1.
    if ((m.buttonFlags & kVwBtnRight) == 0)
        return 0;
    EngCallHook(g_wndUpHooks.pfnPrfPointerMoved);
    // Read before the flags are cleared, since the decision on the column block comes after that.
    const bool fCtrlDrag = (m.buttonFlags & kVwBtnRightDrag) != 0;
    m.buttonFlags &= WORD(~(kVwBtnRight | kVwBtnRightDrag2));
    if (m.suspended)
        return 0;
    // 2. A Ctrl right-drag ends as a tabular column block.
    if (fCtrlDrag) {
        m.buttonFlags &= WORD(~kVwBtnRightDrag);
        (void)CtxSendPlain(kCtxCmdBlockColumn);
        return 0;
    }
    // 3.
    CtxRemovePendingPopup(m_hWnd);
    DWORD dwPacked = VwPackPoint(SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam)));
    if (c.fFromKeyboard) {
        // A menu from the keyboard has no pointer position, so it opens at the caret, half a line
        // down. With the caret at (100, 200) and a scaled line height of 20 the point is (100,
        // 210). If the caret is outside the window, the point stays at 0, the top left corner.
        dwPacked = 0;
        if (const VIEWSTATE* pView = VwWindowView(m_hWnd)) {
            POINT caret{};
            RECT rc{};
            ::GetClientRect(m_hWnd, &rc);
            if (GetCaretPos(&caret) && PtInRect(&rc, caret)) {
                const LONG lHalf = FrmScaleY(pView, pView->lLineSize) / 2;
                dwPacked = VwPackPoint(caret.x, caret.y + lHalf);
            }
        }
    }
    // 4-5. A box that may be edited takes the graphics menu.
    LONG xCell = 0;
    LONG yCell = 0;
    TOKENPARAM record[3];
    LONG lAnswer = 0;
    // The box test applies only to a real click in the text area. A keyboard call or a press on
    // the strip or balloon leaves the answer 0 and goes on to the ordinary menu.
    if (!c.fFromKeyboard && !c.fClickInRegion && VwPointCells(dwPacked, &xCell, &yCell)) {
        TOKENPARAM cells[2];
        (void)cells[0].SetInteger(xCell, 0);
        (void)cells[1].SetInteger(yCell, 0);
        lAnswer = VwHitObjectAt(cells, record) & 0xFFFF;
    }
    // The record is read only when the answer says it was filled. Otherwise key and box are 0,
    // which later code takes to mean no box.
    const WORD wHitKey = lAnswer != 0 ? WORD(record[0].GetValue()) : 0;
    const bool fBoxHit = wHitKey == 0x00DF || wHitKey == 0x01DF || wHitKey == 0x02DF;
    // Kept in the form the record has, number plus 1, so that 0 can stand for no box. Box number 0
    // is therefore stored as 1, unlike wNumber below, which has the 1 taken off.
    const WORD wHitBox = fBoxHit ? WORD(record[1].GetValue()) : 0;
    if (lAnswer == 2) {
        const WORD wKey = wHitKey;
        // A hit record gives a box's or line's number + 1 (0 stands for none).
        const WORD wNumber = WORD(std::max<LONG>(record[1].GetValue() - 1, 0));
        POINT pt{VwPointX(dwPacked), VwPointY(dwPacked)};
        ::ClientToScreen(m_hWnd, &pt);
        const bool fLine = wKey == kCtxGfxLine;
        // The line being edited opens its menu at once; any other line or box is placed and
        // selected first, and a failed EditObject ends the release.
        if (fLine)
            EngCallHook(g_wndUpHooks.pfnGfxEndBoxEditing, 0);
        else if (EngCallHook(g_wndUpHooks.pfnEdtGetCurrentBoxNumber, WORD(0)) != wNumber)
            EngCallHook(g_wndUpHooks.pfnGfxEndBoxEditing, 0);
        if (fLine && EngCallHook(g_engHooks.pfnGraphicEditMode, 0) == 1 &&
            EngCallHook(g_wndUpHooks.pfnEdtGetCurrentBoxNumber, WORD(0)) == wNumber) {
            EngCallHook(g_wndUpHooks.pfnGfxTrackContextMenu, kVwGfxMenuLine, m_hWnd, pt.x, pt.y);
        } else {
            if (fLine)
                EngCallHook(g_wndUpHooks.pfnEndLineEditMode);
            if (VwSendEditObject(record) != 0) {
                m.buttonFlags &= WORD(~kVwBtnRight);
            } else {
                if (fLine)
                    EngCallHook(g_wndUpHooks.pfnGfxSelectLineByNumber, wNumber);
                else
                    EngCallHook(g_wndUpHooks.pfnGfxSelectBoxByNumber, wNumber);
                VwShowCaret(0);
                EngCallHook(g_wndUpHooks.pfnGfxTrackContextMenu, fLine ? kVwGfxMenuLine : kVwGfxMenuBox, m_hWnd, pt.x,
                            pt.y);
            }
        }
        for (TOKENPARAM& r : record)
            r.Release();
        return 0;
    }
    for (TOKENPARAM& r : record)
        r.Release();
    // 6-7.
    const bool fBoxEdited = EngCallHook(g_engHooks.pfnGraphicEditMode, 0) == 2;
    // While a box is being edited, the keyboard opens the box's graphics menu at the top left
    // corner of its frame. If no frame is known, the release ends without a menu.
    if (fBoxEdited && c.fFromKeyboard) {
        c.fFromKeyboard = false;
        RECT rcBox{};
        if (EngCallHook(g_wndUpHooks.pfnGfxEditedBoxFrame, FALSE, &rcBox)) {
            POINT pt{rcBox.left, rcBox.top};
            ::ClientToScreen(m_hWnd, &pt);
            EngCallHook(g_wndUpHooks.pfnGfxTrackContextMenu, kVwGfxMenuBox, m_hWnd, pt.x, pt.y);
        }
        return 0;
    }
    if (EngCallHook(g_engHooks.pfnGraphicEditMode, 0) == 1)
        EngCallHook(g_wndUpHooks.pfnEndLineEditMode);
    // Set before VwContextMenu runs, because the menu's editing tests it. The box edit item then
    // passes the same value on as its parameter.
    c.wBoxUnderPointer = wHitBox;
    if (!c.fFromKeyboard) {
        // A release too far from the press counts as a drag and opens no menu. The limit is the
        // system's double-click area: with a metric of 4, a move of 4 pixels still opens the menu
        // and one of 5 does not.
        const LONG dx = std::abs(VwPointX(dwPacked) - VwPointX(c.dwRightClickPoint));
        const LONG dy = std::abs(VwPointY(dwPacked) - VwPointY(c.dwRightClickPoint));
        if (dx > GetSystemMetrics(SM_CXDOUBLECLK) || dy > GetSystemMetrics(SM_CYDOUBLECLK))
            return 0;
    }
    (void)VwContextMenu(m_hWnd, dwPacked);
    c.fFromKeyboard = false;
    return 0;
}

int DisplayPopupMenu(CQMToken* /*pToken*/)
{
    const HWND hWnd = g_vwWnd.hCurWnd;
    if (hWnd == nullptr)
        return 0;
    // SendMessageA returns only after the handlers have run, including the tracking of the menu,
    // so the flag covers the whole sequence. The zero wParam carries no Shift or Ctrl, which keeps
    // the press from starting a rectangle selection.
    g_vwCtx.fFromKeyboard = true;
    SendMessageA(hWnd, WM_RBUTTONDOWN, 0, 0);
    SendMessageA(hWnd, WM_RBUTTONUP, 0, 0);
    g_vwCtx.fFromKeyboard = false;
    return 0;
}

// ---- Items ----------------------------------------------------------------------------------------

TOKENPARAM* VwRestoreRightClickObject(int* pcCells)
{
    *pcCells = 0;
    // The balloon's record is the default, but an icon chosen in the strip takes precedence. An
    // index at or beyond the count means that none is chosen.
    const TOKENPARAM* pFrom = g_vwObjBalloon.cells;
    const WORD iChosen = VwIconStripChosen();
    if (VwIconStripCount() != 0 && iChosen < VwIconStripCount())
        pFrom = VwIconStripArray()[iChosen].cells;
    // The caller gets its own array of three cells and must free it with EngParamArrayFree. When
    // the allocation fails, the count stays 0.
    TOKENPARAM* p = EngParamArrayAlloc(3);
    if (p == nullptr)
        return nullptr;
    for (int i = 0; i < 3; ++i)
        (void)p[i].Assign(pFrom[i], 0);
    *pcCells = 3;
    return p;
}

BOOL VwSameParentWindow(HWND hA, HWND hB)
{
    // Equal handles match even when both are null, but one null handle against a window does not.
    // Two top-level windows match as well, since GetParent gives null for both.
    return hA == hB || (hA != nullptr && hB != nullptr && GetParent(hA) == GetParent(hB)) ? TRUE : FALSE;
}

void VwCloseSubdocFromMenu()
{
    const WORD wKind = VwSubdocKindForMenu();
    // Indexed by kind minus 3, so kind 3 takes 0x00D6 and kind 8 takes 0x05D6. The order of the
    // table must follow the kinds.
    static const WORD kTitleCodes[] = {0x00D6, 0x01D6, 0x02D6, 0x03D6, 0x04D6, 0x05D6};
    switch (wKind) {
    case 1: case 2:
        EngCallHook(g_wndUpHooks.pfnFnoteLeaveNote, wKind, 0);   // the note of code 0x00D7 (kind 1) or 0x02D7 (kind 2)
        return;
    case 3: case 4: case 5: case 6: case 7: case 8:
        EngCallHook(g_wndUpHooks.pfnCmdSetSubdocTitle, kTitleCodes[wKind - 3]);
        return;
    case 10: case 11:
        // With the graphics tool window open, closing that window is the whole job, and neither
        // the exit command nor the box's edit window is used.
        if (EngCallHook(g_wndUpHooks.pfnGfxToolWindow, nullptr) != nullptr) {
            CmdCloseGraphicsToolWindow();
            return;
        }
        (void)CtxSendPlain(kCmdSubstructureExit);
        // The box's edit window takes the box over; a window that cannot be opened leaves
        // nothing to hold the box open, and its editing ends with the user in the text at it.
        if (CtxSendPlain(kCmdEditBoxDlg) != 0)
            (void)EngCallHook(g_wndUpHooks.pfnGfxEndBoxEditing, 0);
        return;
    case 12:
        // An equation box's equation: closing it lays the equation out into its box, and the
        // box's editing ends with the user in the text at it.
        if (CtxSendPlain(kCmdSubstructureExit) == 0)
            (void)EngCallHook(g_wndUpHooks.pfnGfxEndBoxEditing, 0);
        return;
    default:
        return;
    }
}

BOOL VwContextMenuCommand(HWND /*hWnd*/, WPARAM wParam, LPARAM /*lParam*/)
{
    VWCTXMENU& c = g_vwCtx;
    const UINT uItem = LOWORD(wParam);
    // 1. Items with a command.
    if (const WORD wCommand = VwMenuItemCommand(uItem); wCommand != 0) {
        // The speller must start from the user's own place, so the cursor goes back before its
        // command. Other commands run first, at the flagged word, and the cursor goes back below;
        // for the speller the mark is then already 0.
        if (uItem == kItemSpeller)
            CtxReturnToProofMark();
        (void)CtxSendPlain(wCommand);
        if (c.hProofMark != 0) {
            CtxReturnToProofMark();
            (void)FmtRefreshAtCursor(0);
        }
        return TRUE;
    }
    // 2. The menu's own items.
    if ((uItem >= 31296 && uItem <= 31327) || (uItem >= 31376 && uItem <= 31407)) {
        // Both ranges, of 32 ids each, go to the proofing bridge with their number unchanged. The
        // cursor is returned first, so the bridge acts with it at its former place.
        CtxReturnToProofMark();
        EngCallHook(g_wndUpHooks.pfnPrfContextAction, uItem);
        return TRUE;
    }
    switch (uItem) {
    case kItemHelp:
        // Help is shown only when loading the help library answers 2. The item counts as handled
        // either way.
        if (EngCallHook(g_wndUpHooks.pfnSysLoadHelpLibrary, 0) == 2)
            (void)WhlpHelpInvoke(g_vwWnd.hCurWnd, kVwHelpTopicFlags, c.dwHelp);
        return TRUE;
    case kItemBoxEdit:
        VwShowCaret(0);
        (void)TokSendIntegers(kCmdBoxEdit, {LONG(c.wBoxUnderPointer)});
        return TRUE;
    case kItemCloseSubdoc:
        VwCloseSubdocFromMenu();
        return TRUE;
    case kItemTabSet:
        (void)CtxSendPlain(kCmdTabSetDlg);
        return TRUE;
    // Comments, sound clips and tab sets share the same cut, copy and delete commands. The two
    // switches tell them apart: neither set means a comment, the first a sound clip, the second a
    // tab set.
    case kItemCommentCut: CtxSendWithHitList(kVwCmdCommentCut, false, false, false); return TRUE;
    case kItemSoundCut: CtxSendWithHitList(kVwCmdCommentCut, true, false, false); return TRUE;
    case kItemTabCut: CtxSendWithHitList(kVwCmdCommentCut, false, true, false); return TRUE;
    case kItemCommentCopy: CtxSendWithHitList(kVwCmdCommentCopy, false, false, false); return TRUE;
    case kItemSoundCopy: CtxSendWithHitList(kVwCmdCommentCopy, true, false, false); return TRUE;
    case kItemTabCopy: CtxSendWithHitList(kVwCmdCommentCopy, false, true, false); return TRUE;
    case kItemCommentDelete: CtxSendWithHitList(kCmdDeleteComment, false, false, false); return TRUE;
    case kItemSoundDelete: CtxSendWithHitList(kCmdDeleteComment, true, false, false); return TRUE;
    case kItemTabDelete: CtxSendWithHitList(kCmdDeleteComment, false, true, false); return TRUE;
    case kItemCommentEdit: CtxSendWithHitList(kCmdEditComment, false, false, false); return TRUE;
    case kItemTabEdit:
        CtxSendWithHitList(kCmdEditComment, false, true, false);
        g_vwMouse.buttonFlags |= kVwBtnObjectWindow;
        return TRUE;
    // The only item that asks for the extra cell, so the press point follows the hit records as
    // the last parameter.
    case kItemCommentInfo: CtxSendWithHitList(kCmdCommentInformation, false, false, true); return TRUE;
    // No hit list is sent for the balloon items, because the command finds its comment from the
    // open balloon or the chosen icon.
    case kItemBalloonEdit: (void)CtxSendPlain(kCmdEditComment); return TRUE;
    case kItemBalloonConvert:
        // The comment must be selected again before converting. If that fails, the command is not
        // sent, since it would not have the comment at the cursor.
        if (VwReselectBalloonComment() != 0)
            (void)CtxSendPlain(kCmdCommentConvert);
        VwShowCaret(0);
        return TRUE;
    case kItemBalloonDelete:
        (void)CtxSendPlain(kCmdDeleteComment);
        VwShowCaret(0);
        return TRUE;
    case kItemBalloonInfo:
        // The dialog is modal, so the switch stays on until it closes and is taken off right
        // after.
        g_vwCommentSwitch.fInfoFromBalloon = true;
        (void)CtxSendPlain(kCmdCommentInformation);
        g_vwCommentSwitch.fInfoFromBalloon = false;
        return TRUE;
    case kItemSoundEdit:
    case kItemSoundPlay: {
        int cCells = 0;
        TOKENPARAM* p = nullptr;
        // A chosen icon supplies the clip's record. Otherwise the hit list is asked for again and
        // its first sound clip record is copied, the loop ending as soon as the copy exists.
        if (VwIconStripChosen() < VwIconStripCount()) {
            p = VwRestoreRightClickObject(&cCells);
        } else {
            TOKENPARAM* pAll = CtxHitListOf(c.dwRightClickPoint, &cCells);
            for (int i = 0; pAll != nullptr && i + 3 <= cCells && p == nullptr; i += 3) {
                if (WORD(pAll[i].GetValue()) != kVwKeySoundClip)
                    continue;
                p = EngParamArrayAlloc(3);
                for (int k = 0; p != nullptr && k < 3; ++k)
                    (void)p[k].Assign(pAll[i + k], 0);
            }
            EngParamArrayFree(pAll);
        }
        if (p != nullptr) {
            // The clip query takes no parameters, so the cursor must stand before the clip's code
            // when it is sent. If EditObject fails, neither query nor action follows. The action
            // is 0 for editing and 1 for playing.
            if (VwSendEditObject(p) == 0) {
                (void)FmtRefreshAtCursor(0);
                int cClip = 0;
                TOKENPARAM* pClip =
                    EngCallHook(g_engHooks.pfnTokEnvQuery, nullptr, kCtxQuerySoundClip, nullptr, 0, &cClip);
                EngCallHook(g_wndUpHooks.pfnObjSoundClipAction, uItem == kItemSoundEdit ? 0 : 1, pClip, cClip);
                EngParamArrayFree(pClip);
            }
            EngParamArrayFree(p);
        }
        return TRUE;
    }
    case kItemNothing:
        return TRUE;
    case kItemProofReplace:
    case kItemProofReplaceAll:
    case kItemProofIgnore:
        // The cursor goes back before the bridge acts, and the display is refreshed only
        // afterwards, so that it shows the result of the action.
        CtxReturnToProofMark();
        EngCallHook(g_wndUpHooks.pfnPrfContextAction, uItem);
        (void)FmtRefreshAtCursor(0);
        return TRUE;
    case kItemProofSkip:
        // Skipping changes nothing in the text: the cursor returns to where it was before the
        // menu, and the display follows.
        CtxReturnToProofMark();
        DspUpdateDisplay();
        return TRUE;
    case kItemProofMark:
        CtxReturnToProofMark();
        EngCallHook(g_wndUpHooks.pfnPrfContextAction, uItem);
        return TRUE;
    case kItemLinkEdit:
        // The edit dialog is sent without parameters, so the cursor has to be on the pressed link
        // before it opens.
        CtxMoveToRightClick();
        (void)CtxSendPlain(kCmdHypertextEditDlg);
        return TRUE;
    case kItemLinkOpen:
        CtxOpenHyperlinkTarget();
        return TRUE;
    default:
        break;
    }
    if (uItem >= 2558 && uItem <= 2568) {
        EngCallHook(g_wndUpHooks.pfnGfxContextCommand, uItem);
        return TRUE;
    }
    // An unknown item still ends the menu, so a cursor moved for proofing is put back. FALSE tells
    // the caller that the item was not handled here.
    CtxReturnToProofMark();
    return FALSE;
}
