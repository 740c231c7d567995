// revealmouse.cpp: the reveal-codes pane's mouse: the hit test that maps a point to a document
// position and a code, the click, drag and release, the double click's edit routes, the hints
// and the context menu; the caret of a pane with a focus window; the keys it forwards.
#include "codes/revealpane.h"

#include "boxes/model/boxlist.h"
#include "boxes/model/boxstate.h"
#include "cmdnumbers.h"
#include "codes/codedesc.h"
#include "codes/codewords.h"
#include "codes/revealsettings.h"
#include "codes/rvcdesc.h"
#include "codes/rvcinternal.h"
#include "codes/seams.h"
#include "codes/stylerecord.h"
#include "commands/selection.h"
#include "commands/substructures.h"
#include "core/availability.h"
#include "core/charrecipient.h"
#include "core/errreport.h"
#include "core/hints.h"
#include "core/linkwnd.h"
#include "core/settings.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "dialogs/24/runseams.h"
#include "display/driver/drawsetup.h"
#include "display/driver/enginelink.h"
#include "docwnd/ime.h"
#include "docwnd/wndstate.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/namedpackets.h"
#include "engine/readers.h"
#include "engine/reformat.h"
#include "codes/rvcruns.h"
#include "engine/textstore.h"
#include "files/fileopen.h"
#include "format/fonts/screenfonts.h"
#include "frame/dftlist.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/seams.h"
#include "graphics/boxend.h"
#include "graphics/editmode.h"
#include "graphics/gfxseams.h"
#include "platform/maker/wres/wres.h"
#include "sgml/seams.h"
#include "tables/barstate.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/win32.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The error a double click on protected text reports (class 4).
inline constexpr int kRvcErrProtected = 20588;
// The context menu and its items.
inline constexpr UINT kRvcContextMenu = 122;
inline constexpr UINT kRvcItemFirst = 100;
inline constexpr UINT kRvcItemHelp = 112;
// The hint of a row without a name of its own.
inline constexpr int kRvcHintNoRow = 6377;
// The command that places the cursor: its one cell is the distance from the end of the text.
inline constexpr WORD kRvcPlaceCommand = 0x033A;
// The command that deletes the code after the cursor.
inline constexpr WORD kRvcDeleteNextCode = 0x0044;
// The no-hit value of the hit test.
inline constexpr DWORD kRvcNoCode = 0xFFFF0000;
// Help: the context menu's topics, and the help assistant's requests about a point and answers.
inline constexpr DWORD kRvcHelpPaneContext = 0x40001004;
inline constexpr DWORD kRvcHelpPaneTopic = 512;
inline constexpr DWORD kRvcHelpEditorContext = 0x40101002;
inline constexpr DWORD kRvcHelpEditorTopic = 560;
inline constexpr WPARAM kRvcHelpPointRequest = 4098;
inline constexpr WPARAM kRvcHelpCharRequest = 4106;
inline constexpr BYTE kRvcHelpWithContext = 0x10;
inline constexpr LRESULT kRvcHelpAnswerCode = 16;
inline constexpr LRESULT kRvcHelpAnswerKey = 1;
inline constexpr LRESULT kRvcHelpAnswerTopic = 32;
inline constexpr char kRvcHelpEditorKey[] = "StylesEditor";
// What a pane with a focus window tells its frame when it takes or loses the focus.
inline constexpr WPARAM kRvcFocusChangedCommand = 0x01004071;
// The period of the prompt's timer.
inline constexpr UINT kRvcHintTickMs = 250;
// The entry-descriptor flag of a style packet that holds a document variable.
inline constexpr BYTE kRvcStyleIsVariable = 0x80;

struct RVCMOUSESTATE {
    int nState = 0;            // 0 idle, 1 dragging a code, 2 selecting text, 3 on a code that does not drag
    int nClicks = 0;
    DWORD dwLastClickTime = 0;
    POINT ptLastClick{};
    HWND hLastClickWnd = nullptr;
    DWORD dwLastHit = kRvcNoCode;
    POINT ptLastHit{-1, -1};
    HWND hLastHitWnd = nullptr;
    RECT rcHit{};              // the last code's rectangle; empty when none
    DWORD dwHitPos = 0;
    DWORD dwClickPos = 0;
    WORD wHitKey = 0;          // the code word of the last code hit
    int iHitRow = -1;          // its description row
    POINT ptDown{};
    RECT rcButton{};           // the dragged button's place
    BOOL fBeforeCode = FALSE;
    BYTE bRefused = 0;
    BYTE bButtonShape = 0;     // the dragged button's shape (kRvcShape*)
    // The drag's picture: the button's image and outline, the pane's pixels under the image and
    // where the image stands (client coordinates of the pane).
    HBITMAP hbmImage = nullptr;
    HBITMAP hbmUnder = nullptr;
    HRGN hrgnButton = nullptr;
    POINT ptImage{};
};
RVCMOUSESTATE s_rvcMouse;

WORD MouseGetW(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

int MouseRowPitch()
{
    return std::max(g_dspReveal.rcRowHeight, 8) + 1;
}

// One item of a row, the runs inside a button folded into it.
struct RVCROWITEM {
    BYTE kind;
    LONG x;        // left (a continued button: 0)
    LONG right;    // right end (a continued button: 0x7FFF)
    const BYTE* p; // the record
};

std::vector<RVCROWITEM> MouseRowItems(const RVCROW& row, LONG lWidth)
{
    std::vector<RVCROWITEM> items;
    const BYTE* p = row.p;
    LONG lLabelRight = -1;
    size_t i = 0;
    const LONG lA = std::max(g_dspReveal.rcCodeInset, 3);
    const LONG lB = std::max(g_dspReveal.rcLineHeight, 3);
    while (i < row.cb) {
        const BYTE k = p[i];
        if (k == kRvcListRun) {
            const LONG x = MouseGetW(p + i + 2);
            const UINT n = MouseGetW(p + i + 4);
            if (n != 0 && !(x < lLabelRight))
                items.push_back(RVCROWITEM{k, x, x + RvcRunWidth(p[i + 1], p + i + 6, n), p + i});
            i += 6 + n;
            continue;
        }
        if (k == kRvcListButton || k == kRvcListSelEnd) {
            const WORD wLeft = MouseGetW(p + i + 2);
            const WORD wRight = MouseGetW(p + i + 4);
            lLabelRight = wRight == kRvcContinued ? 0x7FFFFFFF : LONG(wRight);
            items.push_back(RVCROWITEM{k, wLeft == kRvcContinued ? 0 : LONG(wLeft),
                                    wRight == kRvcContinued ? std::max<LONG>(lWidth, 0x7FFF) : LONG(wRight), p + i});
            i += 6;
            continue;
        }
        const LONG x = MouseGetW(p + i + 1);
        items.push_back(RVCROWITEM{k, x, x + (k == kRvcListCursor ? lA + 1 : lB + 1), p + i});
        i += 3;
    }
    return items;
}

// The code word at a text offset: the byte, and for a variable-length code its subgroup above it.
WORD MouseCodeWordAt(DWORD dwOffset)
{
    CODEREADER r;
    if (EngReaderOpenAt(&r, LONG(dwOffset)) < 0)
        return 0;
    const int b = EngReaderPeekByteAt(&r, 0);
    if (b < 0)
        return 0;
    if (b >= 0xD0 && b <= 0xEF)
        return WORD(b | (EngReaderPeekByteAt(&r, 1) << 8));
    return WORD(b);
}

bool MouseHasFocusWindow(HWND hWnd)
{
    const auto* pRec = reinterpret_cast<const RCWSTATE*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    return pRec != nullptr && pRec->hFocusWnd != nullptr;
}

int MouseSend(WORD wCommand)
{
    CQMToken tok(wCommand);
    return tok.Send();
}

}  // namespace

void RvcClearHitCache()
{
    s_rvcMouse.dwLastHit = kRvcNoCode;
    s_rvcMouse.ptLastHit = POINT{-1, -1};
    s_rvcMouse.hLastHitWnd = nullptr;
    s_rvcMouse.rcHit = RECT{};
}

namespace {
void DragFree();
}  // namespace

void RvcMouseForgetWindow(HWND hWnd)
{
    if (s_rvcMouse.hLastHitWnd == hWnd)
        RvcClearHitCache();
    if (s_rvcMouse.hLastClickWnd == hWnd) {
        s_rvcMouse.hLastClickWnd = nullptr;
        s_rvcMouse.nClicks = 0;
        if (GetCapture() == hWnd)
            ReleaseCapture();
        s_rvcMouse.nState = 0;
        DragFree();
    }
}

DWORD RvcHitPosition()
{
    return s_rvcMouse.dwHitPos;
}

int RvcMouseState()
{
    return s_rvcMouse.nState;
}

BYTE RvcMoveRefused()
{
    return s_rvcMouse.bRefused;
}

DWORD RvcHitTest(HWND hWnd, int x, int y)
{
    auto* pRec = reinterpret_cast<RCWSTATE*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (pRec == nullptr || pRec->pList == nullptr || pRec->cbList == 0)
        return kRvcNoCode;
    const POINT pt{x, y};
    if (hWnd == s_rvcMouse.hLastHitWnd &&
        ((pt.x == s_rvcMouse.ptLastHit.x && pt.y == s_rvcMouse.ptLastHit.y) || PtInRect(&s_rvcMouse.rcHit, pt)))
        return s_rvcMouse.dwLastHit;
    // A refresh waiting is run first, so the point is tested against what the pane shows.
    if ((pRec->bFlags & kRcwFlagUpToDate) == 0 && pRec->hFrame != nullptr) {
        const int nSkip = pRec->skipRefresh;
        pRec->skipRefresh = 0;
        RvcRefreshPane();
        pRec->skipRefresh = nSkip;
    }
    s_rvcMouse.hLastHitWnd = hWnd;
    s_rvcMouse.ptLastHit = pt;
    s_rvcMouse.rcHit = RECT{};
    s_rvcMouse.dwLastHit = kRvcNoCode;
    s_rvcMouse.wHitKey = 0;
    s_rvcMouse.iHitRow = -1;
    const int nPitch = MouseRowPitch();
    const int iRow = std::max(0, y / nPitch);
    const std::vector<RVCROW> rows = RvcListRows(pRec->pList, pRec->cbList);
    if (iRow >= int(rows.size()) || iRow >= pRec->rowsLaidOut) {
        s_rvcMouse.dwHitPos = EngTextLength();
        return kRvcNoCode;
    }
    const RVCROW& row = rows[size_t(iRow)];
    const LONG lx = x + pRec->originX;
    const std::vector<RVCROWITEM> items = MouseRowItems(row, pRec->width + pRec->originX);
    // The walk counts descriptions as the layout showed them, but always in the plain mode.
    const BOOL fDetail = g_rvc.fDetail;
    g_rvc.fDetail = FALSE;
    CODEREADER r;
    DWORD dwResult = kRvcNoCode;
    DWORD dwPos = row.dwNext;
    char sz[kRvcDescBufferSize];
    if (EngReaderOpenAt(&r, LONG(row.dwStart)) < 0)
        EngReaderClear(&r);
    for (size_t k = 0; k < items.size(); ++k) {
        const RVCROWITEM& it = items[k];
        const bool bLast = k + 1 == items.size();
        const LONG lEnd = bLast ? it.right : std::max(it.right, items[k + 1].x);
        const bool bHere = lx < lEnd || (k == 0 && lx < it.x);
        DWORD dw = 0, dwBefore = 0;
        if (it.kind == kRvcListRun) {
            const UINT n = MouseGetW(it.p + 4);
            const BYTE bSet = it.p[1];
            const BYTE* pBytes = it.p + 6;
            UINT uTaken = 0;
            LONG xChar = it.x;
            bool bFound = false;
            while (uTaken < n && RvcNextShown(r, sz, dw, dwBefore)) {
                const UINT cb = std::max(1u, RvcRunBytes(sz));
                const UINT cbHere = std::min(cb, n - uTaken);
                const LONG w = RvcRunWidth(bSet, pBytes + uTaken, cbHere);
                if (bHere && lx < xChar + w) {
                    dwPos = lx < xChar + w / 2 ? dwBefore : EngReaderOffset(&r);
                    bFound = true;
                    break;
                }
                xChar += w;
                uTaken += cb;
            }
            if (bFound || bHere) {
                if (!bFound)
                    dwPos = EngReaderOffset(&r);
                dwResult = kRvcNoCode;
                break;
            }
            continue;
        }
        if (it.kind == kRvcListButton) {
            const bool bContinued = MouseGetW(it.p + 2) == kRvcContinued;
            if (!bContinued && RvcNextShown(r, sz, dw, dwBefore)) {
                if (bHere) {
                    dwPos = dwBefore;
                    // The answer for a code is its description's: table row and display flags.
                    dwResult = dw;
                    s_rvcMouse.wHitKey = MouseCodeWordAt(dwBefore);
                    s_rvcMouse.iHitRow = int(dw >> 16) == 0xFFFF ? -1 : int(dw >> 16);
                    s_rvcMouse.rcHit = RECT{int(it.x - pRec->originX), iRow * nPitch + 1,
                                         int(std::min<LONG>(it.right, pRec->width + pRec->originX) - pRec->originX),
                                         iRow * nPitch + nPitch};
                    s_rvcMouse.rcButton = s_rvcMouse.rcHit;
                    s_rvcMouse.bButtonShape = it.p[1];
                    break;
                }
                continue;
            }
            if (bHere) {
                dwPos = EngReaderOffset(&r);
                break;
            }
            continue;
        }
        if (it.kind == kRvcListDiamond) {
            if (RvcNextShown(r, sz, dw, dwBefore) && bHere) {
                dwPos = lx < it.x + (it.right - it.x) / 2 ? dwBefore : EngReaderOffset(&r);
                break;
            }
            continue;
        }
        // The cursor block and the selection-end marker stand between descriptions.
        if (bHere) {
            dwPos = EngReaderOffset(&r);
            break;
        }
    }
    g_rvc.fDetail = fDetail;
    s_rvcMouse.dwHitPos = dwPos;
    if (dwResult >= kRvcNoCode)
        s_rvcMouse.rcHit = RECT{};
    s_rvcMouse.dwLastHit = dwResult;
    return dwResult;
}

int RvcMoveCursorTo(DWORD dwOffset)
{
    s_rvcMouse.bRefused = 0;
    const DWORD dwLength = EngTextLength();
    if (dwOffset > dwLength)
        dwOffset = dwLength;
    const DWORD dwFromEnd = dwLength - dwOffset;
    CQMToken tok(kRvcPlaceCommand);
    if (tok.SetParamCount(1) != 0) {
        (void)tok.SetParamInteger(0, LONG(dwFromEnd));
        (void)tok.Send();
    }
    // The command first finishes the edit in progress, which may change the text (an empty pair
    // of codes left behind goes): the place is its distance from the end, as the command takes
    // it, and the click's positions move with the text; the pane shows the text as it is now.
    const DWORD dwNewLength = EngTextLength();
    if (dwNewLength != dwLength) {
        const auto Moved = [&](DWORD dw) {
            const DWORD dwDist = dw <= dwLength ? dwLength - dw : 0;
            return dwNewLength >= dwDist ? dwNewLength - dwDist : 0;
        };
        s_rvcMouse.dwClickPos = Moved(s_rvcMouse.dwClickPos);
        s_rvcMouse.dwHitPos = Moved(s_rvcMouse.dwHitPos);
        dwOffset = dwNewLength >= dwFromEnd ? dwNewLength - dwFromEnd : 0;
        s_rvcMouse.ptLastHit = POINT{-1, -1};   // the next hit test reads the new rows
        s_rvcMouse.rcHit = RECT{};
        RvcRefreshPane();
    }
    if (EngTextCursorOffset() == dwOffset) {
        // The place command draws nothing of its own, so the executor asks nothing of the bars:
        // the position box, the ruler and the property bar follow the cursor from here, as after
        // a click in the document.
        EngAfterCommandCodes();
        return 1;
    }
    if ((g_eng.doc.wProtect & 0x80) != 0)
        s_rvcMouse.bRefused |= kRvcRefusedProtected;
    if ((g_eng.doc.wSelection & 0x01) != 0)
        s_rvcMouse.bRefused |= kRvcRefusedSelection;
    return 0;
}

namespace {

// The byte n bytes into the code at the anchor (the code the edit route acts on); -1 outside.
int MouseAnchorByte(LONG n)
{
    CODEREADER r;
    if (EngReaderOpenAt(&r, LONG(s_rvcMouse.dwClickPos)) < 0)
        return -1;
    return EngReaderPeekByteAt(&r, n);
}

// The page-format code that a subdivision or paper code at dwOffset belongs to: the nearest
// paper-size (D1/11) or subdivided-page (D1/14) code before it in the text; 0 when neither is.
WORD MousePageFormatBefore(DWORD dwOffset)
{
    CODEREADER r;
    if (EngReaderOpenAt(&r, 0) < 0)
        return 0;
    WORD wFound = 0;
    while (EngReaderOffset(&r) < dwOffset) {
        const DWORD dwAt = EngReaderOffset(&r);
        const int b = EngReaderPeekByteAt(&r, 0);
        if (b < 0)
            break;
        if (b == 0xD1) {
            const int nSub = EngReaderPeekByteAt(&r, 1);
            if (nSub == 0x11 || nSub == 0x14)
                wFound = WORD(b | (nSub << 8));
        }
        RvcSkipCode(nullptr, &r);
        if (EngReaderOffset(&r) <= dwAt)
            (void)EngReaderReopen(&r, LONG(dwAt) + 1);
    }
    return wFound;
}

}  // namespace

WORD RvcHelpCommandOf(WORD wEdit, DWORD dwCodePos)
{
    if ((wEdit & 0xFF) == 0xDD && (wEdit >> 8) <= 0x0B)
        return kCmdStyleCodes;
    switch (wEdit) {
    case 0x00DF: case 0x01DF: case 0x02DF:
        return kCmdGraphicEditBox;
    case 0x03DF:
        return kCmdLineEditDlg;
    case 0x15D1: case 0x16D1: case 0x17D1:
        return kCmdDelayCodes;
    case 0x16D3: {
        static const WORD kMark[] = {kCmdMarkTableOfContents, kCmdMarkList, kCmdMarkIndex, kCmdMarkTableOfAuthorities};
        CODEREADER r;
        const int nKind = EngReaderOpenAt(&r, LONG(dwCodePos)) >= 0 ? EngReaderPeekByteAt(&r, 10) : -1;
        return nKind >= 0 && nKind <= 3 ? kMark[nKind] : wEdit;
    }
    default:
        return wEdit;
    }
}

int RvcEditStyleCode(DWORD dwCodePos)
{
    // Not while a document is being opened: its styles are still being read in.
    if (g_filOpenDoc.fOpening)
        return 0;
    CODEREADER r;
    if (EngReaderOpenAt(&r, LONG(dwCodePos)) < 0)
        return 0;
    if (EngReaderPeekByteAt(&r, 5) > 0) {
        const UINT uPacket = EngReaderPeekWordAt(&r, 6);
        STYRECORD rec{};
        if (uPacket != 0 && PfxReadEntryDescriptor(uPacket, &rec) == 0) {
            WCHAR16 wzName[kStyRecordNameText / 2 + 1] = {};
            const size_t cbName = std::min<size_t>(rec.cbName, kStyRecordNameText);
            size_t n = 0;
            for (size_t i = 0; i + 1 < cbName && n + 1 < sizeof wzName / sizeof wzName[0]; i += 2) {
                const WCHAR16 wc = WCHAR16(rec.abNameText[i] | (rec.abNameText[i + 1] << 8));
                if (wc == 0)
                    break;
                wzName[n++] = wc;
            }
            UINT uSystem = 0;
            if ((rec.bFlags & kRvcStyleIsVariable) != 0)
                StyVarEditByName(wzName);
            else if (PfxPackedSystemNumber(wzName, &uSystem) != 0)
                StyEditSystemStyle(uSystem);
            else
                StyEditStyleByName(wzName);
        }
    }
    if (const HWND hDoc = FrmCurDocWnd(); hDoc != nullptr)
        SendMessageA(hDoc, WM_SETFOCUS, 0, 0);
    return 0;
}

int RvcEditCodeByKey(WORD wKey)
{
    // The styles: the style the code names opens in its editor.
    if ((wKey & 0xFF) == 0xDD && (wKey >> 8) <= 0x0B)
        return RvcEditStyleCode(s_rvcMouse.dwClickPos);
    switch (wKey) {
    case 0x15D1: {
        CQMToken tok(kCmdDelayCodes);
        if (tok.SetParamCount(1) == 0)
            return kTokFailed;
        CODEREADER r;
        if (EngReaderOpenAt(&r, LONG(s_rvcMouse.dwClickPos)) < 0)
            return kTokFailed;
        (void)tok.SetParamInteger(0, LONG(EngReaderPeekWordAt(&r, 12)));
        return tok.Send();
    }
    case 0x16D3: {
        static const WORD kMark[] = {kCmdMarkTableOfContents, kCmdMarkList, kCmdMarkIndex, kCmdMarkTableOfAuthorities};
        static const WORD kDefine[] = {kCmdTOCDefineDlg, kCmdListDefineDlg, kCmdIndexDefineDlg, kCmdTOADefineDlg};
        const int nKind = MouseAnchorByte(10);
        if (nKind < 0 || nKind > 3)
            return kTokFailed;
        (void)MouseSend(kMark[nKind]);
        return MouseSend(kDefine[nKind]);
    }
    case 0x0ED1: {
        // The footnotes' separator line: its dialog, run modally.
        CFnoteLineDlg dlg;
        (void)dlg.DoModal();
        return 0;
    }
    case 0x1DD1:
        // Decided from the document itself: the page-format code this one follows.
        switch (MousePageFormatBefore(s_rvcMouse.dwClickPos)) {
        case 0x11D1: return MouseSend(kCmdLabelsDlg);
        case 0x14D1: return MouseSend(kCmdSubdividePageDlg);
        default: return kTokFailed;
        }
    case 0x00CF: case 0x00D0: case 0x00D1: case 0x00D2: case 0x00D3: case 0x00D4: {
        // A header's, footer's or watermark's code: its own command opens it for editing (its
        // product command alone takes no Action and is refused), and names it in the window's
        // title and shows its bar as the menu's Edit does.
        // A watermark's is opened with the screen's refresh held, released once it is open.
        static const WORD kEdit[] = {kCmdHeaderA, kCmdHeaderB, kCmdFooterA, kCmdFooterB, kCmdWatermarkA, kCmdWatermarkB};
        CQMToken tok(kEdit[wKey - 0x00CF]);
        if (tok.SetParamCount(1) == 0)
            return kTokFailed;
        (void)tok.SetParamInteger(0, kEdtSubEdit);
        if (wKey == 0x00D3 || wKey == 0x00D4) {
            const CEngRefreshHold hold;
            return tok.Send();
        }
        return tok.Send();
    }
    case 0x03DF: {
        (void)MouseSend(kCmdPosCharPrevious);
        const int n = MouseSend(kCmdLineEditDlg);
        (void)MouseSend(kCmdPosCharNext);
        return n;
    }
    case 0x00DF: case 0x01DF: case 0x02DF: {
        // A box's code: the box edit command for the box it carries (numbered from 1); the
        // box's dialog follows when that left the box open for editing.
        CQMToken tok(kCmdGraphicEditBox);
        CODEREADER r;
        if (EngReaderOpenAt(&r, LONG(s_rvcMouse.dwClickPos)) >= 0 && EngReaderGetByte(&r) == 0xDF) {
            const DWORD dwBox = BoxGetNumber(&r);
            if (dwBox != kBoxNoNumber && tok.SetParamCount(1) != 0)
                (void)tok.SetParamInteger(0, LONG(dwBox + 1));
        }
        const int n = tok.Send();
        if (BoxLists().wCurrentBox != 0)
            return MouseSend(kCmdEditBoxDlg);
        return n;
    }
    case 0x24E1:
        // SGML markup: the characters dialog, in SGML documents only.
        return SgcIsSgmlDocument() ? MouseSend(kCmdQMCharactersDlg) : kTokFailed;
    case 0x26E1: {
        // An element with attributes: the SGML layer edits them.
        const int nCount = MouseAnchorByte(5);
        if (!SgcIsSgmlDocument() || nCount <= 0)
            return kTokFailed;
        CODEREADER r;
        if (EngReaderOpenAt(&r, LONG(s_rvcMouse.dwClickPos)) < 0)
            return kTokFailed;
        SgcEditElementAttributes(BYTE(nCount), WORD(EngReaderPeekWordAt(&r, 6)));
        return 0;
    }
    case 0x801F: {
        // A tab code: its subgroup chooses the tab settings or the other codes' dialog, or nothing.
        const int nSub = MouseAnchorByte(1);
        if (nSub < 0)
            return kTokFailed;
        if ((nSub & 0x01) != 0 || nSub == 248)
            return MouseSend(kCmdTabSetDlg);
        const int nKind = nSub & 0xF8;
        if (nKind <= 7 || (nKind >= 48 && nKind <= 63))
            return MouseSend(kCmdTabSetDlg);
        if ((nKind >= 64 && nKind <= 79) || (nKind >= 128 && nKind <= 135))
            return kTokFailed;
        return MouseSend(kCmdInsertOtherCodesDlg);
    }
    case 0x8B00:
        (void)MouseSend(kCmdPosCharPrevious);
        return MouseSend(0x8B00);
    default:
        break;
    }
    return kTokFailed;
}

namespace {

// Prompt texts with a rule of their own.
inline constexpr int kRvcHintTab = 5656;              // leads the tab prompt, the tab's own text follows
inline constexpr int kRvcHintMergePrefix = 6199;       // leads the merge codes' prompts (6199-6355)
inline constexpr int kRvcHintMergeLast = 6355;
inline constexpr int kRvcHintSpellRange = 6195;        // these two take the range number
inline constexpr int kRvcHintGrammarRange = 6197;

std::string HintFirstPart(const std::string& s)
{
    return s.substr(0, s.find('~'));
}

}  // namespace

std::string RvcHintText(int iRow, DWORD dwHit, DWORD dwCodePos)
{
    if (iRow < 0 || iRow >= int(kRvcCodeDescRows))
        return WresLoadText(kWresModuleLanguage, kRvcHintNoRow);
    CODEREADER r;
    const bool bCode = EngReaderOpenAt(&r, LONG(dwCodePos)) >= 0;
    // A style's on code is prompted for as its description names it: by its style's kind.
    const RVCDESC& row = RvcCodeDescTable[size_t(bCode ? RvcNameRowAt(iRow, &r) : iRow)];
    int nId = int(row.wName) + 1;
    if ((row.wKey & 0xFF) == 0xE0 || nId == kRvcHintTab) {
        // The tab's prompt names the tab as its description does.
        std::string s = WresLoadText(kWresModuleLanguage, kRvcHintTab);
        if (bCode) {
            char sz[kRvcDescBufferSize];
            const BOOL fDetail = g_rvc.fDetail;
            g_rvc.fDetail = FALSE;
            (void)RvcFormatCodeText(nullptr, sz, &r);
            g_rvc.fDetail = fDetail;
            s += RvcCodeWord(7);
            s += sz;
        }
        return s;
    }
    // A soft end the program may delete (its text holds 0x8D: the description is not a plain
    // row end then) has a prompt of its own, the next text.
    if ((nId == 5694 || nId == 5697 || nId == 5700) && (dwHit & kRvcItemSelects) == 0)
        ++nId;
    if (nId == kRvcHintSpellRange || nId == kRvcHintGrammarRange) {
        std::string s = WresLoadText(kWresModuleLanguage, UINT(nId));
        if (bCode)
            s += std::to_string(EngReaderPeekWordAt(&r, 7));
        return s;
    }
    if ((row.wKey & 0xFF) == 0xDE && nId >= kRvcHintMergePrefix && nId <= kRvcHintMergeLast)
        return WresLoadText(kWresModuleLanguage, kRvcHintMergePrefix) +
               HintFirstPart(WresLoadText(kWresModuleLanguage, UINT(nId - 1)));
    return WresLoadText(kWresModuleLanguage, UINT(nId));
}

namespace {

// Two clicks or more: the edit route of the code or text under the point.
void MouseEditRoute(HWND hWnd, int nClicks)
{
    if ((s_rvcMouse.bRefused & kRvcRefusedProtected) != 0) {
        if (g_pAppErrorReport != nullptr)
            AppErrorSet(g_pAppErrorReport, kErrClassStartup, kRvcErrProtected, 0);
        return;
    }
    if (s_rvcMouse.dwLastHit >= kRvcNoCode || s_rvcMouse.iHitRow < 0) {
        CmdSelectOn(nClicks == 2 ? 2 : nClicks == 3 ? 4 : 8, 0);
        RvcRefreshPane();
        return;
    }
    const DWORD dwEdit = RvcCodeDescFlags(s_rvcMouse.iHitRow) & 0xFFFF;
    if (dwEdit == 0 || dwEdit == 0xFFFF)
        return;
    if (s_rvcMouse.fBeforeCode) {
        // Past the code with the screen's refresh held, so the steps show once at the end.
        {
            const CEngRefreshHold hold;
            const DWORD dwBefore = EngTextCursorOffset();
            const WORD wSelBefore = g_eng.doc.wSelection;
            (void)MouseSend(kCmdMoveRight);
            if (EngTextCursorOffset() == dwBefore && g_eng.doc.wSelection == wSelBefore)
                (void)MouseSend(kCmdMoveRight);
        }
        s_rvcMouse.fBeforeCode = FALSE;
        if (auto* pRec = reinterpret_cast<RCWSTATE*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)); pRec != nullptr)
            pRec->skipRefresh = 0;
    }
    if (RvcCodeDescEditsByKey(s_rvcMouse.iHitRow) != 0)
        (void)RvcEditCodeByKey(WORD(dwEdit));
    else
        (void)MouseSend(WORD(dwEdit));
    RvcInvalidateCurrentPane();
}

// The help prompt of the code under the point.
void MouseShowHint(HWND hWnd)
{
    if (g_appRevealSettings.fHelpPrompts == 0 || s_rvcMouse.dwLastHit >= kRvcNoCode) {
        (void)AppHideHint();
        return;
    }
    const std::string strHint = RvcHintText(s_rvcMouse.iHitRow, s_rvcMouse.dwLastHit, s_rvcMouse.dwHitPos);
    if (strHint.empty()) {
        (void)AppHideHint();
        return;
    }
    // The prompt belongs to the document window and stands below the code: its rectangle in that
    // window's client coordinates.
    RECT rcCode = s_rvcMouse.rcHit;
    if (g_vwWnd.hCurWnd != nullptr)
        MapWindowPoints(hWnd, g_vwWnd.hCurWnd, reinterpret_cast<POINT*>(&rcCode), 2);
    (void)AppShowHint(hWnd, -1, strHint.c_str(), 0, 0, &rcCode, 0);
    // A prompt waiting for its delay is asked for again on the timer's ticks, so it shows while
    // the mouse rests on the code.
    if (g_appHint.nState == kAppHintPending)
        (void)SetTimer(hWnd, kRvcHintTimer, kRvcHintTickMs, nullptr);
}

// A tick of the prompt's timer: the code under the mouse is asked for again; the timer stops
// once the prompt shows or the mouse is no longer over a code of the pane.
void MouseHintTick(HWND hWnd)
{
    POINT pt{};
    RECT rc{};
    GetClientRect(hWnd, &rc);
    const bool fInside = GetCursorPos(&pt) && ScreenToClient(hWnd, &pt) && PtInRect(&rc, pt);
    if (!fInside || s_rvcMouse.nState != 0 || MouseHasFocusWindow(hWnd)) {
        KillTimer(hWnd, kRvcHintTimer);
        return;
    }
    (void)RvcHitTest(hWnd, pt.x, pt.y);
    MouseShowHint(hWnd);
    if (g_appHint.nState != kAppHintPending)
        KillTimer(hWnd, kRvcHintTimer);
}

// ---- The drag's picture ----

// A bitmap of cx by cy holding the pane's pixels at (x, y), or null.
HBITMAP DragCopyFromPane(HDC hdcPane, int x, int y, int cx, int cy)
{
    HDC hdcMem = CreateCompatibleDC(hdcPane);
    HBITMAP hbm = hdcMem != nullptr ? CreateCompatibleBitmap(hdcPane, cx, cy) : nullptr;
    if (hbm != nullptr) {
        HGDIOBJ hOld = SelectObject(hdcMem, hbm);
        BitBlt(hdcMem, 0, 0, cx, cy, hdcPane, x, y, SRCCOPY);
        SelectObject(hdcMem, hOld);
    }
    if (hdcMem != nullptr)
        DeleteDC(hdcMem);
    return hbm;
}

void DragPutToPane(HDC hdcPane, HBITMAP hbm, int x, int y, int cx, int cy)
{
    HDC hdcMem = CreateCompatibleDC(hdcPane);
    if (hdcMem == nullptr)
        return;
    HGDIOBJ hOld = SelectObject(hdcMem, hbm);
    BitBlt(hdcPane, x, y, cx, cy, hdcMem, 0, 0, SRCCOPY);
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
}

void DragFree()
{
    RVCMOUSESTATE& m = s_rvcMouse;
    if (m.hbmImage != nullptr)
        DeleteObject(m.hbmImage);
    if (m.hbmUnder != nullptr)
        DeleteObject(m.hbmUnder);
    if (m.hrgnButton != nullptr)
        DeleteObject(m.hrgnButton);
    m.hbmImage = nullptr;
    m.hbmUnder = nullptr;
    m.hrgnButton = nullptr;
}

// At the press: the button's image as the pane shows it with its outline, and in its place the
// empty slot (a sunken rounded rectangle), which is the first background under the image. Bitmaps
// that cannot be made leave the drag without a picture.
void DragStart(HWND hWnd)
{
    RVCMOUSESTATE& m = s_rvcMouse;
    DragFree();
    const RECT rc = m.rcButton;
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    if (cx <= 0 || cy <= 0)
        return;
    HDC hdc = GetDC(hWnd);
    if (hdc == nullptr)
        return;
    m.hbmImage = DragCopyFromPane(hdc, rc.left, rc.top, cx, cy);
    // The outline, from the painter drawn into a scratch picture of the button's size.
    if (m.hbmImage != nullptr) {
        HDC hdcScratch = CreateCompatibleDC(hdc);
        HBITMAP hbmScratch = hdcScratch != nullptr ? CreateCompatibleBitmap(hdc, cx, cy) : nullptr;
        if (hbmScratch != nullptr) {
            HGDIOBJ hOld = SelectObject(hdcScratch, hbmScratch);
            const DWORD dwShape = m.bButtonShape == kRvcShapeStart ? kRvcItemPairStart
                                  : m.bButtonShape == kRvcShapeEnd ? kRvcItemPairEnd
                                                                   : 0;
            m.hrgnButton = RvcDrawButton(hdcScratch, 0, -1, cx - 1, dwShape, TRUE);
            SelectObject(hdcScratch, hOld);
            DeleteObject(hbmScratch);
        }
        if (hdcScratch != nullptr)
            DeleteDC(hdcScratch);
    }
    // The slot the code leaves.
    HGDIOBJ hOldBrush = SelectObject(hdc, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    RoundRect(hdc, rc.left, rc.top, rc.right, rc.bottom, 4, 4);
    HPEN hShadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN hLight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    SelectObject(hdc, hShadow);
    MoveToEx(hdc, rc.left + 2, rc.bottom - 3, nullptr);
    LineTo(hdc, rc.left + 2, rc.top + 2);
    LineTo(hdc, rc.right - 2, rc.top + 2);
    SelectObject(hdc, hLight);
    MoveToEx(hdc, rc.left + 2, rc.bottom - 3, nullptr);
    LineTo(hdc, rc.right - 3, rc.bottom - 3);
    LineTo(hdc, rc.right - 3, rc.top + 1);
    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
    DeleteObject(hShadow);
    DeleteObject(hLight);
    m.hbmUnder = DragCopyFromPane(hdc, rc.left, rc.top, cx, cy);
    m.ptImage = POINT{rc.left, rc.top};
    ReleaseDC(hWnd, hdc);
    if (m.hbmUnder == nullptr)
        DragFree();
}

// The image follows the mouse: the pixels under it are put back, those at the new place kept,
// and the image drawn there inside the button's outline.
void DragMove(HWND hWnd, int x, int y)
{
    RVCMOUSESTATE& m = s_rvcMouse;
    if (m.hbmImage == nullptr || m.hbmUnder == nullptr)
        return;
    const int cx = m.rcButton.right - m.rcButton.left;
    const int cy = m.rcButton.bottom - m.rcButton.top;
    const POINT pt{m.rcButton.left + x - m.ptDown.x, m.rcButton.top + y - m.ptDown.y};
    if (pt.x == m.ptImage.x && pt.y == m.ptImage.y)
        return;
    HDC hdc = GetDC(hWnd);
    if (hdc == nullptr)
        return;
    DragPutToPane(hdc, m.hbmUnder, m.ptImage.x, m.ptImage.y, cx, cy);
    HDC hdcMem = CreateCompatibleDC(hdc);
    if (hdcMem != nullptr) {
        HGDIOBJ hOld = SelectObject(hdcMem, m.hbmUnder);
        BitBlt(hdcMem, 0, 0, cx, cy, hdc, pt.x, pt.y, SRCCOPY);
        SelectObject(hdcMem, hOld);
        DeleteDC(hdcMem);
    }
    if (m.hrgnButton != nullptr) {
        HRGN hClip = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(hClip, m.hrgnButton, nullptr, RGN_COPY);
        OffsetRgn(hClip, pt.x, pt.y);
        SelectClipRgn(hdc, hClip);
        DeleteObject(hClip);
    }
    DragPutToPane(hdc, m.hbmImage, pt.x, pt.y, cx, cy);
    SelectClipRgn(hdc, nullptr);
    ReleaseDC(hWnd, hdc);
    m.ptImage = pt;
}

// The release: the pixels under the image go back and the picture is freed.
void DragEnd(HWND hWnd)
{
    RVCMOUSESTATE& m = s_rvcMouse;
    if (m.hbmUnder != nullptr) {
        if (HDC hdc = GetDC(hWnd); hdc != nullptr) {
            DragPutToPane(hdc, m.hbmUnder, m.ptImage.x, m.ptImage.y, m.rcButton.right - m.rcButton.left,
                          m.rcButton.bottom - m.rcButton.top);
            ReleaseDC(hWnd, hdc);
        }
    }
    DragFree();
}

void MouseOnDown(HWND hWnd, WPARAM wParam, int x, int y)
{
    if (DspPaintSuppressed() != 0 || AppModalFlag())
        return;
    auto* pRec = reinterpret_cast<RCWSTATE*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (pRec == nullptr)
        return;
    if (pRec->hFocusWnd != nullptr && GetFocus() != hWnd)
        SetFocus(pRec->hFocusWnd);
    (void)AppHideHint();
    // Clicks count as the document window counts them: same window, in time, in the rectangle.
    const DWORD dwNow = GetMessageTime() != 0 ? DWORD(GetMessageTime()) : GetTickCount();
    const bool bAgain = s_rvcMouse.hLastClickWnd == hWnd && dwNow - s_rvcMouse.dwLastClickTime <= GetDoubleClickTime() &&
                        std::abs(x - s_rvcMouse.ptLastClick.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                        std::abs(y - s_rvcMouse.ptLastClick.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    s_rvcMouse.nClicks = bAgain ? s_rvcMouse.nClicks + 1 : 1;
    s_rvcMouse.dwLastClickTime = dwNow;
    s_rvcMouse.ptLastClick = POINT{x, y};
    s_rvcMouse.hLastClickWnd = hWnd;
    if (s_rvcMouse.nClicks >= 2) {
        MouseEditRoute(hWnd, s_rvcMouse.nClicks);
        return;
    }
    // A graphics line or a box being edited ends before the click acts on the text: the pane's
    // place and the box's handles cannot both hold the cursor.
    switch (AppGraphicEditMode()) {
    case kGfxEditLine: AppEndLineEditMode(); break;
    case kGfxEditBox: (void)GfxEndBoxEditing(); break;
    default: break;
    }
    if ((wParam & MK_SHIFT) == 0) {
        if (g_eng.doc.wSelection != 0) {
            FrmEndSelection();
            RvcRefreshPane();
        }
    } else if (g_eng.doc.wSelection == 0) {
        CmdSelectOn(1, 0);
        RvcRefreshPane();
    }
    RvcClearHitCache();
    const DWORD dwHit = RvcHitTest(hWnd, x, y);
    s_rvcMouse.dwClickPos = s_rvcMouse.dwHitPos;
    s_rvcMouse.ptDown = POINT{x, y};
    SetCapture(hWnd);
    const bool bText = dwHit >= kRvcNoCode;
    if (bText || (dwHit & kRvcItemSelects) != 0) {
        s_rvcMouse.nState = bText ? 2 : 3;
        s_rvcMouse.fBeforeCode = FALSE;
        if (RvcMoveCursorTo(s_rvcMouse.dwHitPos) != 0 && !bText)
            s_rvcMouse.fBeforeCode = TRUE;
        if (!bText || pRec->hFocusWnd != nullptr)
            RvcInvalidateCurrentPane();
        RvcRefreshPane();
        return;
    }
    s_rvcMouse.nState = 1;
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    DragStart(hWnd);
}

void MouseOnMove(HWND hWnd, WPARAM /*wParam*/, int x, int y)
{
    switch (s_rvcMouse.nState) {
    case 0:
        if (!MouseHasFocusWindow(hWnd)) {
            (void)RvcHitTest(hWnd, x, y);
            MouseShowHint(hWnd);
        }
        return;
    case 2: {
        // A small shake of the hand selects nothing, except in the styles editor's codes, where
        // every move counts.
        const int nH = std::max(g_dspReveal.rcRowHeight, 8);
        if (!StyCodesSessionOpen() && std::abs(x - s_rvcMouse.ptDown.x) <= 3 && std::abs(y - s_rvcMouse.ptDown.y) <= nH / 4)
            return;
        RvcClearHitCache();
        (void)RvcHitTest(hWnd, x, y);
        if (s_rvcMouse.dwHitPos == EngTextCursorOffset())
            return;
        if (g_eng.doc.wSelection == 0)
            CmdSelectOnQuiet(1, 0);
        (void)RvcMoveCursorTo(s_rvcMouse.dwHitPos);
        RvcRefreshPane();
        return;
    }
    case 1:
        DragMove(hWnd, x, y);
        return;
    default:
        return;
    }
}

void MouseOnUp(HWND hWnd, int x, int y)
{
    if (s_rvcMouse.nState == 1) {
        DragEnd(hWnd);
        auto* pRec = reinterpret_cast<RCWSTATE*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        RECT rc{};
        GetClientRect(hWnd, &rc);
        // The drop place is the button's top left moved by the mouse: inside the pane widened by a
        // row upwards and three quarters of the button to the left, the code stays.
        const int cxButton = s_rvcMouse.rcButton.right - s_rvcMouse.rcButton.left;
        const POINT ptImage{s_rvcMouse.rcButton.left + x - s_rvcMouse.ptDown.x, s_rvcMouse.rcButton.top + y - s_rvcMouse.ptDown.y};
        rc.top -= MouseRowPitch();
        rc.left -= cxButton * 3 / 4;
        const bool bInside = PtInRect(&rc, ptImage) != 0;
        const int nMoved = RvcMoveCursorTo(s_rvcMouse.dwClickPos);
        if (bInside) {
            s_rvcMouse.fBeforeCode = nMoved != 0;
        } else if ((s_rvcMouse.bRefused & kRvcRefusedSelection) == 0 && nMoved != 0) {
            (void)MouseSend(kRvcDeleteNextCode);
            s_rvcMouse.fBeforeCode = FALSE;
        }
        if (pRec != nullptr)
            pRec->bChanges |= kRcwRepaintWhole;
        RvcInvalidateCurrentPane();
        RvcRefreshPane();
    }
    ReleaseCapture();
    s_rvcMouse.nState = 0;
    // The cursor may have gone into a table, out of one or to another cell: the bars that show
    // the table's state follow, as after a click in the document.
    (void)TblUpdatePropertyBarState(0);
}

void MouseContextMenu(HWND hWnd, int x, int y)
{
    if (s_rvcMouse.nState == 1)
        return;
    (void)AppHideHint();
    HMENU hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kRvcContextMenu));
    if (hMenu == nullptr)
        return;
    HMENU hPopup = GetSubMenu(hMenu, 0);
    static const WORD kItemCommands[] = {kCmdEditCut,  kCmdEditCopy,   kCmdEditPaste,         kCmdDeleteCharNext,
                                         kCmdFontDlg,  kCmdQuickFormatToggle, kCmdQMSpeller,  kCmdCenter,
                                         kCmdFlushRight, kCmdIndent,   kCmdPrefRevealCodesDlg, kCmdRevealCodes,
                                         0,            0x86BA};
    for (UINT i = 0; i < sizeof kItemCommands / sizeof kItemCommands[0]; ++i) {
        if (kItemCommands[i] == 0)
            continue;
        CQMToken probe(kItemCommands[i]);
        const bool bOn = TokCheckAvailable(&probe) != 0;
        EnableMenuItem(hPopup, kRvcItemFirst + i, MF_BYCOMMAND | (bOn ? MF_ENABLED : MF_GRAYED));
    }
    POINT pt{x, y};
    ClientToScreen(hWnd, &pt);
    const UINT uItem = UINT(TrackPopupMenu(hPopup, TPM_RIGHTBUTTON | TPM_RETURNCMD, pt.x, pt.y, 0, hWnd, nullptr));
    DestroyMenu(hMenu);
    if (uItem < kRvcItemFirst || uItem >= kRvcItemFirst + sizeof kItemCommands / sizeof kItemCommands[0])
        return;
    if (uItem == kRvcItemHelp) {
        // The pane's help topic, or the styles editor's while it is open.
        if (StyEditorWindow() != nullptr)
            (void)WhlpHelpInvoke(hWnd, kRvcHelpEditorContext, kRvcHelpEditorTopic);
        else
            (void)WhlpHelpInvoke(hWnd, kRvcHelpPaneContext, kRvcHelpPaneTopic);
        return;
    }
    (void)MouseSend(kItemCommands[uItem - kRvcItemFirst]);
}

// The help assistant's question about a point of the pane (request 4098 with a context): over a
// code, the help command of its edit half (answer 16); elsewhere the styles editor's help key
// (answer 1) or the pane's topic (answer 32). 0: not a question the pane answers.
LRESULT MouseHelpRequest(HWND hWnd, LINKHELPREQ* pReq)
{
    if (pReq == nullptr || pReq->cbSize < offsetof(LINKHELPREQ, szTopic) + sizeof pReq->szTopic ||
        (pReq->bFlags & kRvcHelpWithContext) == 0)
        return 0;
    POINT pt = pReq->ptScreen;
    ScreenToClient(hWnd, &pt);
    RvcClearHitCache();
    const DWORD dwHit = RvcHitTest(hWnd, pt.x, pt.y);
    if (dwHit < kRvcNoCode && s_rvcMouse.iHitRow >= 0) {
        pReq->dwCommand = RvcHelpCommandOf(WORD(RvcCodeDescFlags(s_rvcMouse.iHitRow) & 0xFFFF), s_rvcMouse.dwHitPos);
        return kRvcHelpAnswerCode;
    }
    if (StyEditorWindow() != nullptr) {
        std::snprintf(pReq->szTopic, sizeof pReq->szTopic, "%s", kRvcHelpEditorKey);
        return kRvcHelpAnswerKey;
    }
    pReq->dwContext = kRvcHelpPaneTopic;
    return kRvcHelpAnswerTopic;
}

// The frame hears that the pane's focus changed, so it brings its bars up to date.
void MouseTellFrameOfFocus(HWND hWnd)
{
    const auto* pRec = reinterpret_cast<const RCWSTATE*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (pRec != nullptr && pRec->hFrame != nullptr)
        PostMessageA(pRec->hFrame, WM_COMMAND, kRvcFocusChangedCommand, 0);
}

// Keys typed in the pane go on to the document window; the pane follows.
void MouseForward(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo != nullptr && pInfo->paneWnd != nullptr)
        SendMessageA(pInfo->paneWnd, uMsg, wParam, lParam);
    RvcRefreshPane();
}

}  // namespace

void CodUpdateRevealCaret()
{
    if (RvcRefreshPending())
        RvcRefreshPane();
}

BOOL RvcPaneMouseMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* plResult)
{
    const int x = short(LOWORD(lParam));
    const int y = short(HIWORD(lParam));
    *plResult = 0;
    switch (uMsg) {
    case WM_LBUTTONDOWN:
        MouseOnDown(hWnd, wParam, x, y);
        return TRUE;
    case WM_MOUSEMOVE:
        MouseOnMove(hWnd, wParam, x, y);
        return TRUE;
    case WM_LBUTTONUP:
        MouseOnUp(hWnd, x, y);
        return TRUE;
    case WM_RBUTTONUP:
        MouseContextMenu(hWnd, x, y);
        return TRUE;
    case WM_TIMER:
        if (wParam != kRvcHintTimer)
            return FALSE;
        MouseHintTick(hWnd);
        return TRUE;
    case WM_SETCURSOR: {
        if (AppModalFlag()) {
            SetCursor(LoadCursorA(nullptr, IDC_WAIT));
            return TRUE;
        }
        // Over a code of a laid-out row the arrow shows (a code is clicked, dragged or edited,
        // not typed into); elsewhere the window's own cursor.
        POINT pt{};
        if (LOWORD(lParam) != HTCLIENT || !GetCursorPos(&pt) || !ScreenToClient(hWnd, &pt))
            return FALSE;
        if (RvcHitTest(hWnd, pt.x, pt.y) >= kRvcNoCode || s_rvcMouse.iHitRow < 0)
            return FALSE;
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        *plResult = TRUE;
        return TRUE;
    }
    case WM_SETFOCUS: {
        if (!MouseHasFocusWindow(hWnd))
            return TRUE;
        const int h = std::max(g_dspReveal.rcRowHeight, 8);
        CreateCaret(hWnd, reinterpret_cast<HBITMAP>(1), std::max(1, g_dspReveal.rcCodeInset - 2), std::max(1, h - 8));
        InvalidateRect(hWnd, /*lpRect=*/nullptr, /*bErase=*/FALSE);
        SetCaretPos(0, 8 - h);
        ShowCaret(hWnd);
        // Characters from the character map and the other sources come to the pane now.
        QMCharSetRecipient(hWnd, RegisterWindowMessageA(kDspCharMessageName));
        MouseTellFrameOfFocus(hWnd);
        return TRUE;
    }
    case WM_KILLFOCUS:
        if (MouseHasFocusWindow(hWnd)) {
            HideCaret(hWnd);
            DestroyCaret();
            MouseTellFrameOfFocus(hWnd);
        }
        return TRUE;
    case WM_GETDLGCODE:
        if (StyMarkingModeActive() || MouseHasFocusWindow(hWnd)) {
            *plResult = DLGC_WANTCHARS;
            return TRUE;
        }
        return FALSE;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_INPUTLANGCHANGE:
    case WM_IME_CHAR:
        MouseForward(uMsg, wParam, lParam);
        return TRUE;
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION: {
        // The input method's support object first; what it does not take gets the default
        // handling. The pane follows either way.
        const BOOL fTaken = g_pAppIme != nullptr && (uMsg == WM_IME_COMPOSITION ? g_pAppIme->OnComposition(hWnd, wParam, lParam)
                                                                             : g_pAppIme->OnEndComposition(hWnd));
        if (!fTaken)
            *plResult = DefWindowProcA(hWnd, uMsg, wParam, lParam);
        RvcRefreshPane();
        return TRUE;
    }
    default:
        if (const UINT uChar = RegisterWindowMessageA(kDspCharMessageName); uChar != 0 && uMsg == uChar) {
            MouseForward(uMsg, wParam, lParam);
            return TRUE;
        }
        if (const UINT uHelp = WutlLinkHelpMessage(); uHelp != 0 && uMsg == uHelp) {
            if (wParam == kRvcHelpCharRequest) {
                MouseForward(uMsg, wParam, lParam);
                return TRUE;
            }
            if (wParam != kRvcHelpPointRequest)
                return FALSE;
            *plResult = MouseHelpRequest(hWnd, reinterpret_cast<LINKHELPREQ*>(lParam));
            return TRUE;
        }
        return FALSE;
    }
}
