// listentry.cpp: the commands a chosen palette or drop-list entry stands for, and the column
// definition of n evenly spaced columns.
#include "bars/propbar/listentry.h"

#include "cmdnumbers.h"
#include "core/exec.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/ruler/doctabbar.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulerframe.h"
#include "frame/seams.h"
#include "core/idleseams.h"
#include "merge/envelopeseams.h"
#include "platform/maker/qstr/convert.h"
#include "print/paper.h"
#include "engine/tokenparam.h"
#include "tables/tblcreate.h"
#include "tables/barstate.h"
#include "display/dspstate.h"

#include <array>

int g_barZoomMode = 0;

namespace {

// The drop-cap dialog (extended command 0x85E7), which has no automation name.
constexpr WORD kCmdDropCapDialog = 0x85E7;
// The half inch the gutter starts at, and the smallest gutter that is still halved.
constexpr LONG kGutterStart = 600;
constexpr LONG kGutterLeastHalved = 76;
constexpr LONG kWidthFallback = 600;
constexpr LONG kOne = 0x10000;

// The attribute toggles of texts 3629 to 3645, in text order.
constexpr std::array<WORD, 17> kAttributeToggles = {
    kCmdBoldKey, kCmdFontItalicToggle, kCmdFontUnderlineToggle, kCmdFontDoubleUnderlineToggle,
    kCmdFontStrikeoutToggle, kCmdFontRedlineToggle, kCmdFontOutlineToggle, kCmdFontShadowToggle,
    kCmdFontSmallCapsToggle, kCmdFontSubscriptToggle, kCmdFontSuperscriptToggle, kCmdFontFineToggle,
    kCmdFontSmallToggle, kCmdFontLargeToggle, kCmdFontVeryLargeToggle, kCmdFontExtraLargeToggle,
    kCmdFontHiddenToggle,
};
// The box order commands of texts 3652 to 3657.
constexpr std::array<WORD, 6> kBoxOrder = {
    kCmdBoxToFront, kCmdBoxToBack, kCmdBoxForwardOne, kCmdBoxBackwardOne, kCmdBoxAboveText, kCmdBoxBelowText,
};
// The justification texts and the value each stands for.
struct JUSTIFYTEXT {
    WORD wText;
    LONG lValue;
};
constexpr std::array<JUSTIFYTEXT, 6> kJustifyTexts = {{
    {5381, 0}, {4840, 1}, {5383, 2}, {5382, 3}, {4843, 4}, {3623, 5},
}};

bool HaveDocument()
{
    return g_eng.hDocCurrent != nullptr;
}

bool InTable()
{
    return HaveDocument() && (g_eng.doc.bTableState & kEngTableIn) != 0;
}

// Builds, marks as the user's, sends and destroys one token.
void SendPlain(WORD wCommand)
{
    CQMToken tok(wCommand);
    tok.SetInternal(kTokOriginUser);
    (void)tok.Send();
}

void SendReal(WORD wCommand, LONG lFixed)
{
    CQMToken tok(wCommand);
    tok.SetInternal(kTokOriginUser);
    if (tok.SetParamCount(1) != 0)
        (void)tok.SetParamReal(0, lFixed);
    (void)tok.Send();
}

void SendInteger(WORD wCommand, LONG lValue)
{
    CQMToken tok(wCommand);
    tok.SetInternal(kTokOriginUser);
    if (tok.SetParamCount(1) != 0)
        (void)tok.SetParamInteger(0, lValue);
    (void)tok.Send();
}

void Zoom(WORD wPercent)
{
    if (FrmDocWndHasPanes())
        return;
    CmdBeginWaitCursor();
    CQMToken tok(kCmdDisplayZoom);
    tok.SetInternal(kTokOriginUser);
    if (tok.SetParamCount(1) != 0)
        (void)tok.SetParamU16(0, wPercent);
    (void)tok.Send();
    CmdEndWaitCursor();
    g_barZoomMode = 0;
}

// DropCapBegin, the one change, DropCapEnd with State 1.
void DropCapChange(WORD wCommand, LONG lFixed)
{
    SendPlain(kCmdDropCapBegin);
    SendReal(wCommand, lFixed);
    SendInteger(kCmdDropCapEnd, 1);
}

void Justify(LONG lValue)
{
    if (InTable())
        SendInteger(kCmdTableCellJustification, lValue);
    else
        SendInteger(kCmdJustification, lValue);
    SendPlain(kCmdTableFormat);
}

// The type new tabs get on the current window's ruler (when it has one); the bars' states follow
// at idle.
void SetNewTabType(int nType)
{
    if (const DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr && pInfo->rulerFrame != nullptr) {
        if (const FRMRULERFRAME* pRuler = FrmRulerFrameInfo(pInfo->rulerFrame); pRuler != nullptr && pRuler->hTabRow != nullptr)
            (void)FrmTabBarSetNewType(pRuler->hTabRow, nType);
    }
    AppRequestIdleUiUpdate(0);
}

// The selected text made a table: 0 split at tabs, 1 parallel columns, 2 merge data records.
void ConvertToTable(LONG lType)
{
    ++g_eng.cRefreshHold;
    (void)EngBatchBegin();
    CmdBeginWaitCursor();
    {
        CQMToken tok(kCmdTableConvertFrom);
        tok.SetInternal(kTokOriginUser);
        if (tok.SetParamCount(lType == 0 ? 2 : 1) != 0) {
            (void)tok.SetParamInteger(0, lType);
            if (lType == 0)
                (void)tok.SetParamInteger(1, '\t');
        }
        (void)tok.Send();
    }
    CmdEndWaitCursor();
    TblApplyNewTableDefaults();
    EngRefreshHoldRelease();
    SendPlain(kCmdTableFormat);
    (void)EngBatchEnd();
    if (HWND hFrame = FrmCurDocWnd(); hFrame != nullptr)
        (void)FrmRedrawRuler(hFrame);
    TblUpdatePropertyBarState(0);
}

// The envelope's address entries: a stored return or mailing address, no return address, or one
// from the address book.
void EnvelopeAddress(WORD wValue)
{
    if (wValue >= kBarEntryReturnFirst && wValue < kBarEntryReturnFirst + kBarEnvelopeAddressMax) {
        MrgEnvelopeSelectReturnText();
        MrgEnvelopeIncludeReturn(TRUE);
        MrgEnvelopeInsertStoredAddress(0, wValue - kBarEntryReturnFirst);
        MrgEnvelopeReturnPosition();
    } else if (wValue == kBarEntryNoReturn) {
        MrgEnvelopeIncludeReturn(FALSE);
        MrgEnvelopeSelectReturnText();
        MrgEnvelopeReturnPosition();
    } else if (wValue == kBarEntryReturnBook) {
        MrgEnvelopeSelectReturnText();
        SendPlain(kCmdAddressBookInsertAddr);
    } else if (wValue >= kBarEntryMailingFirst && wValue < kBarEntryMailingFirst + kBarEnvelopeAddressMax) {
        MrgEnvelopeSelectMailingText();
        MrgEnvelopeInsertStoredAddress(1, wValue - kBarEntryMailingFirst);
    } else if (wValue == kBarEntryMailingBook) {
        MrgEnvelopeSelectMailingText();
        SendPlain(kCmdAddressBookInsertAddr);
    }
}

// Entry n of the envelope-size palette: the printer's form it listed becomes the document's
// paper, in the orientation of the paper at the cursor (landscape when there is none), and the
// envelope's addresses and paper size follow it. A form the printer no longer reports changes
// nothing.
void EnvelopeSize(int n)
{
    PRNFORM form{};
    if (n < 0 || n >= g_cBarEnvelopeForms || PrnGetFormByIndex(g_barEnvelopeForms[n], &form) == 0)
        return;
    LONG lOrientation = 1;
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(kCmdEnvPaperSizeType, nullptr, 0, &cCells);
    if (pCells != nullptr && cCells > 4 && pCells[4].IsSet())
        lOrientation = pCells[4].GetValue() & 0xFF;
    (void)EngParamArrayFree(pCells);
    const std::string strName = PrnFormName(form);
    std::vector<WCHAR16> wide(strName.size() + 1, 0);
    (void)Q6azTowz(wide.data(), strName.c_str());
    CQMToken tok(kCmdPaperSizeSelect);
    tok.SetInternal(kTokOriginUser);
    if (tok.SetParamCount(5) == 0)
        return;
    (void)tok.SetParamString(0, wide.data());
    // The sizes as 32-bit numbers, as the page setup sends them: a 16-bit measure cell cannot
    // hold a long paper.
    (void)tok.SetParamTypeE(1, form.lWidth);
    (void)tok.SetParamTypeE(2, form.lLength);
    (void)tok.SetParamInteger(3, form.lType);
    (void)tok.SetParamInteger(4, lOrientation);
    (void)tok.Send();
    SendPlain(kCmdEnvelopeAddressPositionUpdate);
    SendPlain(kCmdEnvelopeSavePaperSize);
}

void ApplyEntry(WORD wValue, WORD wHigh)
{
    // Tagged entries first: their low word is not a text number.
    if (wValue == kBarEntryCustomSpacing) {
        SendReal(kCmdLineSpacing, LONG(DWORD(wHigh) << 8));
        return;
    }
    if (wValue == kBarEntryCustomZoom) {
        Zoom(wHigh);
        return;
    }
    if (wValue >= kBarTextSpacing10 && wValue <= kBarTextSpacing20) {
        static constexpr LONG kSpacings[] = {kOne, kOne + kOne / 2, 2 * kOne};
        SendReal(kCmdLineSpacing, kSpacings[wValue - kBarTextSpacing10]);
        return;
    }
    if (wValue >= kBarTextDropCapSize2 && wValue < kBarTextDropCapSize2 + 8) {
        // Texts 3610 to 3617 are drop caps of 2 to 9 lines.
        DropCapChange(kCmdDropCapCharacterSize, LONG(wValue - 3608) * kOne);
        return;
    }
    if (wValue >= 3629 && wValue < 3629 + kAttributeToggles.size()) {
        SendPlain(kAttributeToggles[wValue - 3629]);
        return;
    }
    if (wValue >= 3652 && wValue < 3652 + kBoxOrder.size()) {
        SendPlain(kBoxOrder[wValue - 3652]);
        return;
    }
    for (const JUSTIFYTEXT& j : kJustifyTexts) {
        if (j.wText == wValue) {
            Justify(j.lValue);
            return;
        }
    }
    if (wValue >= kBarTextColumns2 && wValue <= kBarTextColumns5) {
        const int n = wValue - kBarTextColumns2 + 2;
        if (g_eng.pText != nullptr)
            FmtGotoSavedMark();
        if (BarTextColumnCount() != n)
            BarApplyColumns(WORD(n));
        return;
    }
    if (wValue >= kBarTextZoom50 && wValue <= kBarTextZoom200) {
        static constexpr WORD kPercents[] = {50, 75, 100, 150, 200};
        Zoom(kPercents[wValue - kBarTextZoom50]);
        return;
    }
    switch (wValue) {
    case 3598:
        SendPlain(kCmdTabClearAll);
        return;
    case 3599:
        SendPlain(kCmdRulerBarShow);
        return;
    case kBarTextDropCapSizeDlg:
        SendInteger(kCmdDropCapDialog, 0);
        return;
    case kBarTextDropCapLeft:
        DropCapChange(kCmdDropCapHorizontalAdjustment, 0);
        return;
    case kBarTextDropCapMargin:
        DropCapChange(kCmdDropCapHorizontalAdjustment, 100 * kOne);
        return;
    case kBarTextDropCapPosDlg:
        SendInteger(kCmdDropCapDialog, 2);
        return;
    case kBarTextSpacingDlg:
        SendPlain(kCmdLineSpacingDlg);
        return;
    case 3628:
        SendPlain(kCmdAttributeNormal);
        return;
    case 5284:
        SendPlain(kCmdFontShadowToggle);
        return;
    case kBarTextColumnsOff:
        if (BarTextColumnCount() >= 2)
            SendPlain(kCmdColumnsOff);
        return;
    case kBarTextColumnsDlg:
        SendPlain(kCmdColumnDefineDlg);
        return;
    case kBarTextColumnBreak:
        if (BarTextColumnCount() >= 2)
            SendPlain(kCmdHardColumnBreak);
        return;
    case kBarTextZoomMargin:
        SendPlain(kCmdZoomToMarginWidth);
        g_barZoomMode = 1;
        return;
    case kBarTextZoomPageWidth:
        SendPlain(kCmdZoomToPageWidth);
        g_barZoomMode = 2;
        return;
    case kBarTextZoomFullPage:
        SendPlain(kCmdZoomToFullPage);
        g_barZoomMode = 3;
        return;
    case kBarTextZoomDlg:
        SendPlain(kCmdZoomDlg);
        g_barZoomMode = 0;
        return;
    case kBarEntryPageSetup:
        SendPlain(kCmdPageSetupDlg);
        return;
    default:
        break;
    }
    if (wValue >= 3590 && wValue <= 3597) {
        SetNewTabType(wValue - 3590);
        return;
    }
    if (wValue >= 3601 && wValue <= 3603) {
        ConvertToTable(wValue - 3601);
        return;
    }
    // The list's last entry asks for the conversion's dialog (it fell through to the envelope's
    // address entries and did nothing a user could see).
    if (wValue == 3604) {
        (void)EngBatchBegin();
        SendPlain(kCmdTableConvertDlg);
        (void)EngBatchEnd();
        return;
    }
    if (wValue >= kBarEntryEnvelopeSizeFirst && wValue < kBarEntryEnvelopeSizeFirst + kBarEnvelopeSizeMax) {
        EnvelopeSize(wValue - kBarEntryEnvelopeSizeFirst);
        return;
    }
    EnvelopeAddress(wValue);
}

}  // namespace

int BarTextColumnCount()
{
    if (!HaveDocument() || g_fmt.iColumn == 0)
        return 0;
    return g_fmtPg.colCount;
}

int BarApplyListItem(WORD wValue, WORD wHigh)
{
    ApplyEntry(wValue, wHigh);
    AppRefreshDocWindow(FrmCurDocWnd());
    return 1;
}

BARCOLUMNFIT BarFitColumns(int nColumns, LONG lRoom)
{
    const LONG n = nColumns > 0 ? nColumns : 1;
    LONG lGutter = kGutterStart;
    LONG lWidth = (lRoom - (n - 1) * lGutter) / n;
    while (lWidth < 1 && lGutter >= kGutterLeastHalved) {
        lGutter /= 2;
        lWidth = (lRoom - (n - 1) * lGutter) / n;
    }
    if (lWidth < 1)
        lWidth = kWidthFallback;
    return BARCOLUMNFIT{lWidth, lGutter};
}

void BarApplyColumns(WORD nColumns)
{
    if (!HaveDocument())
        return;
    const int n = nColumns;
    const bool fWeb = (g_eng.doc.bDocMode & kEngDocModeWeb) != 0;
    if (!fWeb && n < 2) {
        SendPlain(kCmdColumnsOff);
        return;
    }
    if (n < 1)
        return;
    CQMToken tok(kCmdColumnsDefinition);
    tok.SetInternal(kTokOriginUser);
    if (tok.SetParamCount(UINT(4 * n)) == 0)
        return;
    LONG lWidth = 0, lGutter = 0, lLastExtra = 0;
    if (!fWeb) {
        const bool fOn = BarTextColumnCount() != 0;
        (void)tok.SetParamInteger(0, fOn ? g_fmtPg.colType : 0);
        (void)tok.SetParamReal(1, fOn ? LONG(g_fmtPg.columnSpacing) : 0);
        const BARCOLUMNFIT fit = BarFitColumns(n, LONG(g_fmt.pageBodyRight) - LONG(g_fmt.pageBodyLeft));
        lWidth = fit.lWidth;
        lGutter = fit.lGutter;
    } else {
        // A web page: fixed gutters of ten view units, the remainder going to the last column.
        (void)tok.SetParamInteger(0, 1);
        (void)tok.SetParamReal(1, 0);
        lGutter = LONG(WORD(VwMulViewUnit(10)));
        const LONG lPage = g_dsp.pView != nullptr ? g_dsp.pView->lDocWidth : 0;
        const LONG lRoom = lPage - (n - 1) * lGutter;
        lWidth = lRoom / n;
        lLastExtra = lRoom % n;
    }
    UINT i = 2;
    for (int c = 0; c < n; ++c) {
        (void)tok.SetParamTypeX(i++, c == n - 1 ? lWidth + lLastExtra : lWidth);
        (void)tok.SetParamInteger(i++, 0);
        if (c + 1 < n) {
            (void)tok.SetParamTypeX(i++, lGutter);
            (void)tok.SetParamInteger(i++, 1);
        }
    }
    (void)tok.Send();
}
