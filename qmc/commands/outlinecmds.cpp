// outlinecmds.cpp: the outline view and body-text toggles, the paragraph-number commands, the
// outline dialogs' launchers and the feature bars' owner-drawn button painter.
#include "commands/outlinecmds.h"

#include "cmdnumbers.h"
#include "codes/outline.h"
#include "codes/styseams.h"
#include "commands/apphooks.h"
#include "commands/cmdframe.h"
#include "commands/codetests.h"
#include "commands/numbering.h"
#include "core/errclasses.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "display/viewstate.h"
#include "engine/brackets.h"
#include "engine/afteredit.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/codeat.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/cmdseams.h"
#include "format/codestep.h"
#include "format/handlers/structstate.h"
#include "format/markgoto.h"
#include "format/interp/services.h"
#include "platform/win/menu.h"
#include "platform/win/msgbox.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>
#include <string>

EDTOUTLINECMD g_edtOutlineCmd{};

namespace {

inline constexpr LONG kOlWebOutlineStyle = 51;
inline constexpr UINT kOlLevels = 9;                 // level indexes 0 to 8
inline constexpr UINT kOlLeadingChars = 20;         // the leading text kept across a style change
inline constexpr BYTE kOlBreakFirst = 0xAE;         // line and page breaks
inline constexpr BYTE kOlBreakLast = 0xD0;
inline constexpr WORD kOlStyleRunEnd = 0x06DD;      // ends the passable codes of a paragraph's start
inline constexpr BYTE kOlAlignGroup = 0xE0;         // alignment codes; 0x30 to 0x3F are indents
inline constexpr BYTE kOlIndentFirst = 0x30;
inline constexpr BYTE kOlIndentLast = 0x3F;
inline constexpr BYTE kOlOutlineStateBit = 0x02;    // ENGSTATE::bOutlineState: in an outline

int OlSend(WORD wNumber, std::initializer_list<LONG> values = {})
{
    CQMToken tok(wNumber);
    if (values.size() != 0 && tok.SetParamCount(UINT(values.size())) == 0)
        return kTokFailed;
    UINT i = 0;
    for (LONG l : values)
        (void)tok.SetParamInteger(i++, l);
    return tok.Send();
}

// The outline-command mark and the status notification around a command's work.
class COutlineCommandScope {
public:
    COutlineCommandScope()
    {
        m_bSaved = g_edtOutlineCmd.fOutlineCommand;
        g_edtOutlineCmd.fOutlineCommand = 1;
        (void)EngStatusNotifyA(kEngStatusSelfSent);
    }
    ~COutlineCommandScope()
    {
        (void)EngStatusNotifyB(kEngStatusSelfSent);
        g_edtOutlineCmd.fOutlineCommand = m_bSaved;
    }
    COutlineCommandScope(const COutlineCommandScope&) = delete;
    COutlineCommandScope& operator=(const COutlineCommandScope&) = delete;

private:
    BYTE m_bSaved = 0;
};

bool OlIsBreak(WORD wCode)
{
    const BYTE bLead = BYTE(wCode);
    return bLead >= kOlBreakFirst && bLead <= kOlBreakLast;
}

bool OlIsIndent(WORD wCode)
{
    const BYTE bSub = BYTE(wCode >> 8);
    return BYTE(wCode) == kOlAlignGroup && bSub >= kOlIndentFirst && bSub <= kOlIndentLast;
}

// The paragraph belongs to an outline: its style opened it with an outline level, or the engine
// is inside an outline.
bool OlParagraphInOutline()
{
    // The formatter's style-line bit holds while a paragraph style is open, which a level style
    // stays past its item's end: a paragraph whose number was taken off is an item no more.
    const bool fStyled = (g_fmtStruct.bStyleLine & kFmtStyleLineBegin) != 0 && StyOutlineLevelAtCursor() != 0;
    return fStyled || (g_eng.bOutlineState & kOlOutlineStateBit) != 0;
}

// Moves back to just after the break that ends the previous paragraph (or to the top).
void OlBackToParagraphStart()
{
    // A line the paragraph wrapped onto starts after a soft break: the paragraph starts after the
    // hard break before it (or at the top).
    while (EngTextCursorOffset() != 0 && EngIsNotHardBreak(EngCodePeekBack()) != 0)
        (void)FmtCodeRetreat();
}

// The window's outline-icon setting: the view shows the outline family icons.
LONG OlIconSetting()
{
    return g_dsp.pView != nullptr && g_dsp.pView->wOutlineIconWidth != 0 ? 1 : 0;
}

// Walks back from the insertion point to the paragraph-number code of the paragraph and
// rewrites it: its word reset, its level the count, its fixed byte ANDed with the command's fixed
// flag. Passes characters and skip codes; false at a hard break or at the top (nothing changed).
bool OlRewriteNumberCode(BYTE bCount, bool fFixed)
{
    while (EngTextCursorOffset() != 0) {
        const WORD wBefore = EngCodePeekBack();
        if (BYTE(wBefore) == kCodeHardReturn || OlIsBreak(wBefore))
            return false;
        (void)FmtCodeRetreat();
        if (wBefore != kStyParaNumberBegin)
            continue;
        EDTVARVIEW v{};
        if (!EdtVarCodeAfter(&v) || v.cbData < kStyParaNumberData)
            return false;
        BYTE* pData = const_cast<BYTE*>(v.pData);
        pData[0] = 0;
        pData[1] = 0;
        pData[kStyParaNumberLevelAt] = bCount;
        pData[kStyParaNumberFlagsAt] &= fFixed ? 1 : 0;
        return true;
    }
    return false;
}

// Replaces the indents that follow the paragraph-number code after the cursor by cCount indents.
void OlResetIndents(UINT cCount)
{
    (void)FmtCodeAdvance();
    while (OlIsIndent(EngCodePeek()))
        if (EngDeleteCode() == 0)
            break;
    for (UINT i = 0; i < cCount; ++i)
        (void)EdtInsertNumberCode(kOlAlignGroup, kOlIndentFirst, 0, false, 0, nullptr, 0);
}

}  // namespace

int CmdViewOutline(CQMToken* /*pToken*/)
{
    if (g_eng.fOutlineLock != 0) {
        (void)CmdAppErrorSet(kErrClassNotice, kEdtOutlineLockedMessage, 0);
        return kTokFailed;
    }
    COutlineCommandScope scope;
    (void)EngNestCounter(0);
    EdtRefreshHold();
    const BYTE hMark = EngMarkSave();
    if (EngForwardToLineEnd() != 1)
        (void)FmtCodeRetreat();
    const DWORD dwFlags = StyParagraphStyleFlags();
    if (StyOutlineLevelAtCursor() == 0 && (dwFlags & kStyAllowsNumbering) != 0 && (dwFlags & kStyNoNumbering) == 0) {
        if ((g_eng.doc.bDocMode & kEngDocModeWeb) != 0) {
            const bool fNoSelection = g_eng.doc.wSelection == 0;
            if (fNoSelection)
                (void)OlSend(kCmdSelectOn, {1});
            (void)OlSend(kCmdOutlineBeginNew, {kOlWebOutlineStyle});
            if (fNoSelection)
                (void)OlSend(kCmdSelectOff);
        } else {
            (void)OlSend(kCmdOutlineParagraphNumber, {1});
        }
    }
    EngMarkReturn(hMark);
    (void)OlSend(kCmdOutlineBarSetup, {1});
    (void)OlSend(kCmdOutlineIconsDisplay, {OlIconSetting()});
    EdtRefreshRelease(1);
    (void)EngRequestRedisplay();
    (void)EngNestCounter(1);
    return 0;
}

BOOL EdtOutlineMode()
{
    return (g_styOutline.bDisplay & kStyOutlineModeSet) != 0 ? TRUE : FALSE;
}

int CmdOutlineOff(CQMToken* /*pToken*/)
{
    COutlineCommandScope scope;
    (void)OlSend(kCmdOutlineBarSetup, {0});
    return 0;
}

int CmdOutlineBarDisplay(CQMToken* pToken)
{
    if (!pToken->HasParam(0))
        return kTokBadParam;
    return pToken->ParamValue(0) != 0 ? CmdViewOutline(pToken) : CmdOutlineOff(pToken);
}

int CmdOutlineBodyTextToggle(CQMToken* /*pToken*/)
{
    COutlineCommandScope scope;
    int cCells = 0;
    TOKENPARAM* pCells = CmdAppRunEnvQuery(kCmdEnvCurrentParagraphLevel, nullptr, 0, &cCells);
    const LONG lLevel = pCells != nullptr && cCells > 0 && pCells[0].IsIntType() ? pCells[0].GetValue() : 0;
    (void)EngParamArrayFree(pCells);
    (void)OlSend(lLevel != 0 ? kCmdOutlineChangeToBodyText : kCmdOutlineParagraphNumber);
    return 0;
}

int CmdOutlineNumberDlg(CQMToken* /*pToken*/)
{
    return int(CmdAppOutlineNumberDialog());
}

int CmdOutlineInsertParagraphNumberDlg(CQMToken* /*pToken*/)
{
    (void)CmdAppInsertParagNumDialog();
    return 0;
}

int CmdRunResumeCreateDlg()
{
    if (g_cmdAppHooks.pfnResumeCreateDialog == nullptr)
        return IDCANCEL;
    return g_cmdAppHooks.pfnResumeCreateDialog();
}

int OutlineParagraphNumber(CQMToken* pToken)
{
    EngAfterEditUpdate();
    const BYTE hMark = EngMarkSave();
    const DWORD dwHere = EngTextCursorOffset();
    const LONG lLevel = pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    UINT iLevel = 0;
    bool fFixed = false;
    if (lLevel >= 1) {
        iLevel = std::min<UINT>(UINT(lLevel), kOlLevels) - 1;
        fFixed = true;
    } else {
        const int nCurrent = StyOutlineLevelAtCursor();
        iLevel = nCurrent > 0 ? std::min<UINT>(UINT(nCurrent), kOlLevels) - 1 : 0;
    }
    // The formatter's state goes back with the cursor to the paragraph's start: the number goes
    // in where the formatter stands, not where the cursor stood.
    OlBackToParagraphStart();
    if (StyOutlineNumberStyledParagraph()) {
        // A heading made before the outline came: the style stays, the number follows its codes.
        FmtRepeatUpdateFromHere();
    } else if (EngMarkGoto(hMark); OlParagraphInOutline()) {
        if (fFixed && !StyOutlineNumberingActive() && StyOutlineSetStyledItemLevel(iLevel)) {
            // An item whose level style carries its level (a typed list's) takes the level's
            // style, which brings the level's number: nothing more is written. The change laid
            // the item's lines out again and brought the formatter back to the insertion point.
            EngMarkSeekFree(hMark);
            EdtRequestLineRedraw();
            return 0;
        }
        // An automatic number away from the paragraph's start takes no levels of its own.
        OlBackToParagraphStart();
        const bool fAtStart = EngTextCursorOffset() == dwHere;
        EngMarkGoto(hMark);
        UINT cCount = (!fFixed && !fAtStart) ? 0 : iLevel;
        if (StyOutlineNumberingActive()) {
            if (pToken->HasParam(0) && lLevel == 0)
                cCount = 0;
            (void)StyOutlineInsertNumber(cCount, fFixed ? kStyParaNumberFixed : kStyParaNumberAuto);
        } else if (lLevel != 0 && OlRewriteNumberCode(BYTE(cCount), fFixed)) {
            (void)EngMarkDirtyHere();
            if (!StyOutlineNumberingActive())
                OlResetIndents(cCount);
        }
        EngMarkGoto(hMark);
        EdtRequestLineRedraw();
    } else if (const WORD wStyle = StyOutlineLevelStyle(iLevel); wStyle != 0) {
        // The style replaces the paragraph's start: its leading text is taken out and put back
        // after the style went in.
        std::vector<BYTE> text;
        (void)EdtCollectParagraphStart(&text, kOlLeadingChars, dwHere, false, true);
        StyOutlineApplyStyle(wStyle, iLevel);
        FmtRepeatUpdateFromHere();
        if (!text.empty())
            EngInsertBytes(text.data(), DWORD(text.size()), 0);
    }
    EngMarkReturn(hMark);
    return 0;
}

int OutlineInsertParagraphNumber(CQMToken* pToken)
{
    const LONG lLevel = pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    if (lLevel <= 0 || lLevel >= LONG(kOlLevels))
        return int(lLevel);
    const bool fAuto = pToken->HasParam(1) && pToken->ParamValue(1) == 1;
    const BYTE hMark = EngMarkSave();
    EngAfterEditUpdate();
    (void)StyOutlineInsertNumber(UINT(lLevel - 1), fAuto ? kStyParaNumberAuto : kStyParaNumberFixed);
    EngMarkFree(hMark);
    EdtRequestLineRedraw();
    return 0;
}

int ParagraphSetNumber(CQMToken* pToken)
{
    const LONG lLevel = pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    const LONG lStart = pToken->HasParam(1) ? pToken->ParamValue(1) : 1;
    const LONG lValue = lStart - 1;
    const BYTE data[] = {1, BYTE(lLevel), BYTE(lValue), BYTE(lValue >> 8)};
    return EdtInsertNumberCode(kEdtGroupNumSet, kEdtNumKindParagraph, 0, false, 0, data, sizeof data);
}

DWORD EdtCollectParagraphStart(std::vector<BYTE>* pOut, DWORD cbMax, DWORD dwStop, bool fFromHere, bool fDelete)
{
    if (!fFromHere)
        OlBackToParagraphStart();
    DWORD cbTaken = 0;
    while (!EngTextCursorAtEnd() && EngTextCursorOffset() < dwStop) {
        const WORD wCode = EngCodePeek();
        const BYTE bLead = BYTE(wCode);
        // Text deleted and kept for undo (a list number taken off) ends the start: what goes in
        // at the start goes in front of it, never inside it, where it would be hidden.
        BYTE bKind = 0;
        WORD wSerial = 0;
        if (EngBracketAfter(&bKind, &wSerial) && bKind == kEngBrOpen)
            break;
        if (OlIsBreak(wCode) || wCode == kOlStyleRunEnd)
            break;
        if (EngIsSkipCode(wCode) != 0) {
            (void)FmtCodeAdvance();
            continue;
        }
        const bool fChar = (bLead != 0 && EngCodeClass(bLead) == kCodeClassChar) || bLead == 0x80 || bLead == 0x81;
        if (!fChar)
            break;
        ENGCODEAT at{};
        if (!EngCodeAtCursor(&at) || at.cbSize == 0 || at.cbSize > 2 || cbTaken + at.cbSize > cbMax)
            break;
        const WORD wBytes = at.cbSize == 1 ? bLead : EngCodePeekWord();
        pOut->push_back(BYTE(wBytes));
        if (at.cbSize == 2)
            pOut->push_back(BYTE(wBytes >> 8));
        cbTaken += at.cbSize;
        if (fDelete) {
            if (EngDeleteCode() == 0)
                break;
            dwStop -= at.cbSize;
        } else {
            (void)FmtCodeAdvance();
        }
    }
    return cbTaken;
}

void EdtDrawBarButton(const DRAWITEMSTRUCT* pdis, int nKind, HBITMAP hBitmap)
{
    const RECT rcItem = pdis->rcItem;
    const int cx = rcItem.right - rcItem.left;
    const int cy = rcItem.bottom - rcItem.top;
    if (cx <= 0 || cy <= 0)
        return;
    const bool fPressed = (pdis->itemState & ODS_SELECTED) != 0;
    const bool fDisabled = (pdis->itemState & ODS_DISABLED) != 0;
    const int nShift = fPressed ? 1 : 0;
    HDC hdcMem = CreateCompatibleDC(pdis->hDC);
    HBITMAP hbmMem = CreateCompatibleBitmap(pdis->hDC, cx, cy);
    if (hdcMem == nullptr || hbmMem == nullptr) {
        if (hdcMem != nullptr)
            DeleteDC(hdcMem);
        if (hbmMem != nullptr)
            DeleteObject(hbmMem);
        return;
    }
    HGDIOBJ hOldBitmap = SelectObject(hdcMem, hbmMem);
    RECT rc{0, 0, cx, cy};
    HBRUSH hFace = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(hdcMem, &rc, hFace);
    DeleteObject(hFace);

    if (nKind == kEdtBarButtonBitmap && hBitmap != nullptr) {
        BITMAP bm{};
        HDC hdcGlyph = CreateCompatibleDC(pdis->hDC);
        if (hdcGlyph != nullptr && GetObjectA(hBitmap, sizeof bm, &bm) != 0) {
            HGDIOBJ hOldGlyph = SelectObject(hdcGlyph, hBitmap);
            const int x0 = (cx - bm.bmWidth) / 2 + nShift;
            const int y0 = (cy - bm.bmHeight) / 2 + nShift;
            const COLORREF crHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
            const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
            const COLORREF crText = GetSysColor(COLOR_BTNTEXT);
            // The glyph is the bitmap's dark pixels. A disabled glyph is embossed: the highlight
            // one pixel down and right, the shadow over it.
            for (int pass = fDisabled ? 0 : 1; pass < 2; ++pass) {
                const int d = pass == 0 ? 1 : 0;
                const COLORREF cr = pass == 0 ? crHighlight : (fDisabled ? crShadow : crText);
                for (int y = 0; y < bm.bmHeight; ++y)
                    for (int x = 0; x < bm.bmWidth; ++x) {
                        const COLORREF px = GetPixel(hdcGlyph, x, y);
                        if (px != CLR_INVALID && GetRValue(px) + GetGValue(px) + GetBValue(px) < 3 * 128)
                            SetPixelV(hdcMem, x0 + x + d, y0 + y + d, cr);
                    }
            }
            SelectObject(hdcGlyph, hOldGlyph);
        }
        if (hdcGlyph != nullptr)
            DeleteDC(hdcGlyph);
    } else if (nKind != kEdtBarButtonBitmap) {
        char szText[256] = {};
        const int cch = pdis->hwndItem != nullptr ? GetWindowTextA(pdis->hwndItem, szText, sizeof szText) : 0;
        std::string strText(szText, size_t(std::max(cch, 0)));
        UINT uFormat = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
        if (nKind == kEdtBarButtonText) {
            if (const size_t at = strText.find('&'); at != std::string::npos)
                strText.erase(at, 1);
            uFormat |= DT_NOPREFIX;
        }
        HFONT hFont = pdis->hwndItem != nullptr ? reinterpret_cast<HFONT>(SendMessageA(pdis->hwndItem, WM_GETFONT, 0, 0)) : nullptr;
        HGDIOBJ hOldFont = hFont != nullptr ? SelectObject(hdcMem, hFont) : nullptr;
        SetBkMode(hdcMem, TRANSPARENT);
        SetTextColor(hdcMem, GetSysColor(fDisabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        RECT rcText{nShift, nShift, cx + nShift, cy + nShift};
        DrawTextA(hdcMem, strText.c_str(), int(strText.size()), &rcText, uFormat);
        if (hOldFont != nullptr)
            SelectObject(hdcMem, hOldFont);
    }

    DrawEdge(hdcMem, &rc, fPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if ((pdis->itemState & ODS_FOCUS) != 0) {
        RECT rcFocus = rc;
        InflateRect(&rcFocus, -4, -4);
        DrawFocusRect(hdcMem, &rcFocus);
    }
    BitBlt(pdis->hDC, rcItem.left, rcItem.top, cx, cy, hdcMem, 0, 0, SRCCOPY);
    SelectObject(hdcMem, hOldBitmap);
    DeleteObject(hbmMem);
    DeleteDC(hdcMem);
}
