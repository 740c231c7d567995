// pagesetup.cpp: the page setup between the document and the settings object: the setup read
// from the system variables at the cursor, handed to the settings before their dialog, and a
// confirmed setup sent back as the program's own formatting commands at the cursor.
#include "print/pagesetup.h"

#include "bars/barrefresh.h"
#include "core/exec.h"
#include "core/locale.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "core/unitsetting.h"
#include "display/driver/update.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/tokenparam.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "platform/maker/qstr/convert.h"
#include "platform/win/winuser.h"
#include "print/printdlgcmds.h"
#include "print/printersel.h"
#include "print/printsettings.h"

#include "cmdnumbers.h"
#include "display/dspstate.h"

#include <functional>
#include <vector>

namespace {

constexpr int kPsIntlDecimal = 227;       // the language's decimal separator
constexpr WORD kPsMarginEditState = 18;   // the state in which every margin is sent

// The editing states in which a setup may not be applied from the cursor on (apply flag 2).
bool PsRestrictedEditState(WORD wState)
{
    return (wState >= 1 && wState <= 8) || wState == 11 || wState == 14 || wState == 21;
}

// The cells a query answers, freed with the holder.
class CPsCells {
public:
    explicit CPsCells(WORD wQuery) { m_pCells = TokRunEnvQuery(wQuery, nullptr, 0, &m_cCells); }
    ~CPsCells()
    {
        if (m_pCells != nullptr)
            (void)EngParamArrayFree(m_pCells);
    }
    CPsCells(const CPsCells&) = delete;
    CPsCells& operator=(const CPsCells&) = delete;

    [[nodiscard]] bool Has(int i) const { return m_pCells != nullptr && i < m_cCells && m_pCells[i].IsSet(); }
    // A cell's number: a length in a unit of measure converted to 1/1200 inch, any other cell
    // (the document-unit cells included) its value; 0 when absent.
    [[nodiscard]] LONG Long(int i) const
    {
        if (!Has(i))
            return 0;
        const TOKENPARAM& cell = m_pCells[i];
        switch (cell.dwType) {
        case kTpCentimetres:
        case kTpInches:
        case kTpMillimetres:
        case kTpPoints: return cell.GetMeasureLong();
        default: return cell.GetValue();
        }
    }
    [[nodiscard]] std::string Ansi(int i) const
    {
        if (!Has(i) || !m_pCells[i].IsString())
            return {};
        return PrnAnsiFromWide(static_cast<LPCWSTR16>(m_pCells[i].GetPointer()));
    }

private:
    TOKENPARAM* m_pCells = nullptr;
    int m_cCells = 0;
};

// Sends a command with the parameters the filler gives; the dispatcher's result.
int PsSend(WORD wCommand, const std::function<void(CQMToken&)>& fill = {})
{
    CQMToken tok(wCommand);
    if (fill)
        fill(tok);
    return tok.Send();
}

// PaperSizeSelect: the name (16-bit), width, height, type and the landscape flag.
int PsSendPaper(const PRNPAGESETUP& s)
{
    const std::string strName = PrnFormName(s.form);
    std::vector<WCHAR16> wide(strName.size() + 1, 0);
    (void)Q6azTowz(wide.data(), strName.c_str());
    return PsSend(kCmdPaperSizeSelect, [&](CQMToken& t) {
        (void)t.SetParamCount(5);
        (void)t.SetParamString(0, wide.data());
        // The sizes as 32-bit numbers: a 16-bit measure cell cannot hold a long paper.
        (void)t.SetParamTypeE(1, s.form.lWidth);
        (void)t.SetParamTypeE(2, s.form.lLength);
        (void)t.SetParamInteger(3, s.form.lType);
        (void)t.SetParamInteger(4, s.form.lOrientation == kPrnLandscape ? 1 : 0);
    });
}

// The edge the Binding command takes and its offset: the last of left, right, top and bottom
// that holds a value; the left edge with offset 0 when none does.
void PsBindingOf(const PRNPAGESETUP& s, LONG* plEdge, LONG* plOffset)
{
    *plEdge = 0;
    *plOffset = 0;
    const LONG alOffsets[4] = {s.lBindLeft, s.lBindRight, s.lBindTop, s.lBindBottom};
    for (LONG lEdge = 0; lEdge < 4; ++lEdge) {
        if (alOffsets[lEdge] > 0) {
            *plEdge = lEdge;
            *plOffset = alOffsets[lEdge];
        }
    }
}

// The settings' current setup after their dialog: the record, the scope, the alternating flag,
// the two-sided character and the fourth value (the booklet flag, kept as read).
struct PSCONFIRMED {
    PRNPAGESETUP setup{};
    LONG lAlternating = 0;
    LONG lTwoSided = kPrnOneSided;
    LONG lScope = kPrnScopeFromHere;
    LONG lFourth = 0;
};

bool PsReadConfirmed(IPrintJobSettings* pSettings, PSCONFIRMED* pOut)
{
    LONG alValues[3] = {};
    if (pSettings->GetCurrentForm(&pOut->setup, alValues, &pOut->lFourth) != S_OK)
        return false;
    pOut->lAlternating = alValues[0];
    pOut->lTwoSided = alValues[1];
    pOut->lScope = alValues[2];
    return true;
}

// Whether the cursor's page has pages after it (envPage below TotalPages).
bool PsPagesFollow()
{
    const CPsCells page(kCmdEnvPage);
    const CPsCells total(kCmdTotalPages);
    if (!page.Has(0) || !total.Has(0))
        return false;
    return total.Long(0) > 1 && page.Long(0) < total.Long(0);
}

// Applies the confirmed setup for its scope; the last apply's result.
int PsApplyForScope(const PSCONFIRMED& c)
{
    const auto apply = [&] { return PrnApplyPageSetup(c.setup, c.lTwoSided, c.lAlternating); };
    switch (c.lScope) {
    case kPrnScopeFromHere:
        return apply();
    case kPrnScopeDocument: {
        if (const int nResult = apply(); nResult != 0)
            return nResult;
        (void)PsSend(kProdCmdPosDocTop);
        return apply();
    }
    case kPrnScopePage: {
        if (!PsPagesFollow())
            return apply();
        // This page only: the pages after it keep the setup they have now, which the top of the
        // next page gives; it is set there again after the new one is set here.
        (void)PsSend(kProdCmdPosPageNext);
        PRNDOCSETUP kept;
        PrnGetDocumentPageSetup(&kept);
        (void)PsSend(kProdCmdPosPagePrevious);
        if (const int nResult = apply(); nResult != 0)
            return nResult;
        (void)PsSend(kProdCmdPosPageNext);
        const int nResult = PrnApplyPageSetup(kept.setup, kept.lTwoSided, kept.lAlternating);
        (void)PsSend(kProdCmdPosPagePrevious);
        return nResult;
    }
    default:
        return 1;   // no scope the settings know: nothing applied
    }
}

// Posts the document window's deferred refresh unless one is waiting already.
void PsPostDeferredRefresh()
{
    const VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || pView->hWnd == nullptr || pView->hWnd == kVwReducedWindow)
        return;
    MSG msg{};
    if (PeekMessageA(&msg, pView->hWnd, kPrnMsgDeferredRefresh, kPrnMsgDeferredRefresh, PM_NOREMOVE))
        return;
    (void)PostMessageA(pView->hWnd, kPrnMsgDeferredRefresh, 0, 0);
}

}   // namespace

void PrnGetDocumentPageSetup(PRNDOCSETUP* pDoc)
{
    PRNPAGESETUP& s = pDoc->setup;
    // 1. Margins, as far as the variables answer; and the two apply flags.
    const std::pair<WORD, LONG PRNPAGESETUP::*> margins[] = {{kCmdEnvMarginLeft, &PRNPAGESETUP::lMarginLeft},
                                                             {kCmdEnvMarginTop, &PRNPAGESETUP::lMarginTop},
                                                             {kCmdEnvMarginRight, &PRNPAGESETUP::lMarginRight},
                                                             {kCmdEnvMarginBottom, &PRNPAGESETUP::lMarginBottom}};
    for (const auto& [wQuery, pField] : margins) {
        const CPsCells cells(wQuery);
        if (!cells.Has(0))
            break;
        s.*pField = cells.Long(0);
    }
    pDoc->lApply1 = g_fmtPg.pageCount > 1 ? 0 : 1;
    pDoc->lApply2 = g_eng.doc.wSelection != 0 || PsRestrictedEditState(g_eng.doc.wEditState) ? 0 : 1;
    // 2. The paper. Without a paper at the cursor (no sizes) the record keeps the one it holds,
    // so that the settings never take an empty paper from a document that names none.
    const CPsCells paper(kCmdEnvPaperSizeType);
    if (paper.Long(1) > 0 && paper.Long(2) > 0) {
        s.form.lWidth = paper.Long(1);
        s.form.lLength = paper.Long(2);
        s.form.lType = paper.Long(3);
        s.form.lOrientation = paper.Long(4) == 1 ? kPrnLandscape : kPrnPortrait;
        PrnFormSetName(&s.form, paper.Ansi(5));
    }
    // 3. The two-sided character.
    const BYTE bTwoSided = g_fmt.settings.bDoubleSided;
    pDoc->lTwoSided = bTwoSided == 1 ? kPrnLongEdge : bTwoSided == 3 ? kPrnShortEdge : kPrnOneSided;
    // 4. The binding: its edge's field takes the offset.
    const CPsCells binding(kCmdEnvBinding);
    s.lBindLeft = s.lBindTop = s.lBindRight = s.lBindBottom = 0;
    if (binding.Has(0)) {
        const LONG lOffset = binding.Long(1);
        switch (binding.Long(0)) {
        case 1: s.lBindRight = lOffset; break;
        case 2: s.lBindTop = lOffset; break;
        case 3: s.lBindBottom = lOffset; break;
        default: s.lBindLeft = lOffset; break;
        }
        pDoc->lAlternating = binding.Long(2) == 1 ? 1 : 0;
    }
    // 5. The subdivision; a page that was never subdivided is one column by one row.
    s.lColumns = g_fmt.settings.abSubdivide[0] != 0 ? g_fmt.settings.abSubdivide[0] : 1;
    s.lRows = g_fmt.settings.abSubdivide[1] != 0 ? g_fmt.settings.abSubdivide[1] : 1;
}

int PrnApplyDocumentForm(IPrintJobSettings* pSettings)
{
    if (pSettings == nullptr)
        return 0;
    PRNDOCSETUP doc;
    LONG alValues[3] = {};
    LONG fBooklet = 0;
    if (pSettings->GetCurrentForm(&doc.setup, alValues, &fBooklet) != S_OK)
        return 0;
    PrnGetDocumentPageSetup(&doc);
    (void)pSettings->SetCurrentForm(&doc.setup, doc.lAlternating, doc.lTwoSided, fBooklet, doc.lApply1,
                                    doc.lApply2);
    return 1;
}

int PrnSendBindingCommands(const PRNDOCSETUP& current, const PRNPAGESETUP& newSetup, LONG lTwoSided,
                           LONG lAlternating)
{
    const PRNPAGESETUP& cur = current.setup;
    const bool bBindingChanged = cur.lBindLeft != newSetup.lBindLeft || cur.lBindTop != newSetup.lBindTop ||
                                 cur.lBindRight != newSetup.lBindRight || cur.lBindBottom != newSetup.lBindBottom;
    const bool bTwoSidedChanged = current.lTwoSided != lTwoSided || current.lAlternating != lAlternating;
    int nResult = 0;
    if (bTwoSidedChanged) {
        const LONG lFlags = lTwoSided == kPrnOneSided ? 0 : lTwoSided == kPrnLongEdge ? 1 : 3;
        const bool bKnown = lTwoSided == kPrnOneSided || lTwoSided == kPrnLongEdge || lTwoSided == kPrnShortEdge;
        nResult = PsSend(kCmdDoubleSidedPrint, [&](CQMToken& t) {
            if (!bKnown)
                return;
            (void)t.SetParamCount(1);
            (void)t.SetParamInteger(0, lFlags);
        });
        if (nResult != 0)
            return nResult;
    }
    if (bBindingChanged) {
        LONG lEdge = 0;
        LONG lOffset = 0;
        PsBindingOf(newSetup, &lEdge, &lOffset);
        nResult = PsSend(kCmdBinding, [&](CQMToken& t) {
            (void)t.SetParamCount(3);
            (void)t.SetParamInteger(0, lEdge);
            (void)t.SetParamMeasure(1, lOffset);
            (void)t.SetParamInteger(2, lAlternating);
        });
    }
    return nResult;
}

int PrnSendMarginCommands(const PRNPAGESETUP& current, const PRNPAGESETUP& newSetup)
{
    const std::pair<WORD, LONG PRNPAGESETUP::*> margins[] = {{kCmdMarginTop, &PRNPAGESETUP::lMarginTop},
                                                             {kCmdMarginBottom, &PRNPAGESETUP::lMarginBottom},
                                                             {kCmdMarginLeft, &PRNPAGESETUP::lMarginLeft},
                                                             {kCmdMarginRight, &PRNPAGESETUP::lMarginRight}};
    const bool bAll = g_eng.doc.wEditState == kPsMarginEditState;
    bool bAnyChanged = false;
    for (const auto& [wCommand, pField] : margins)
        bAnyChanged = bAnyChanged || current.*pField != newSetup.*pField;
    if (!bAnyChanged)
        return 0;
    int nResult = 0;
    bool bSent = false;
    {
        const CEngRefreshHold hold;
        for (const auto& [wCommand, pField] : margins) {
            if (!bAll && current.*pField == newSetup.*pField)
                continue;
            const LONG lValue = newSetup.*pField;
            bSent = true;
            nResult = PsSend(wCommand, [&](CQMToken& t) {
                (void)t.SetParamCount(1);
                (void)t.SetParamMeasure(0, lValue);
            });
            // A margin that fails ends the margins, so that a later one's success cannot hide it.
            if (nResult != 0)
                break;
        }
    }
    if (bSent)
        DspUpdateDisplay();
    return nResult;
}

int PrnSendSubdivide(LONG lColumns, LONG lRows)
{
    if (lColumns == 1 && lRows == 1)
        return PsSend(kCmdSubdividePageOff);
    return PsSend(kCmdSubdividePage, [&](CQMToken& t) {
        (void)t.SetParamCount(2);
        (void)t.SetParamEnum(0, lColumns);
        (void)t.SetParamEnum(1, lRows);
    });
}

int PrnApplyPageSetup(const PRNPAGESETUP& newSetup, LONG lTwoSided, LONG lAlternating)
{
    // 1. The setup in force here, to compare with; the printer's resolution.
    PRNDOCSETUP current;
    PrnGetDocumentPageSetup(&current);
    PrnApplyPrinterResolution(PrnProgramSettings());
    // 2. The paper, or a new envelope.
    const bool bEnvelope = newSetup.form.lType == kPrnPaperEnvelope;
    const bool bWasEnvelope = current.setup.form.lType == kPrnPaperEnvelope;
    int nResult = 0;
    if (!bEnvelope || bWasEnvelope) {
        nResult = PsSendPaper(newSetup);
    } else {
        const std::string strName = PrnFormName(newSetup.form);
        std::vector<WCHAR16> wide(strName.size() + 1, 0);
        (void)Q6azTowz(wide.data(), strName.c_str());
        nResult = PsSend(kCmdEnvelopeCreate, [&](CQMToken& t) {
            (void)t.SetParamCount(1);
            (void)t.SetParamString(0, wide.data());
        });
    }
    if (nResult != 0)
        return nResult;
    // 3. An envelope's addresses and its paper for the merge.
    if (bEnvelope) {
        if (bWasEnvelope && (nResult = PsSend(kCmdEnvelopeAddressPositionUpdate)) != 0)
            return nResult;
        if ((nResult = PsSend(kCmdEnvelopeSavePaperSize)) != 0)
            return nResult;
    }
    // 4. The paper again: this code is the one that stays at the cursor.
    if ((nResult = PsSendPaper(newSetup)) != 0)
        return nResult;
    // 5. to 7. Two-sided printing and binding, margins, subdivision.
    if ((nResult = PrnSendBindingCommands(current, newSetup, lTwoSided, lAlternating)) != 0)
        return nResult;
    if ((nResult = PrnSendMarginCommands(current.setup, newSetup)) != 0)
        return nResult;
    if (current.setup.lColumns != newSetup.lColumns || current.setup.lRows != newSetup.lRows)
        return PrnSendSubdivide(newSetup.lColumns, newSetup.lRows);
    return 0;
}

int FormatMarginsDlg(CQMToken* /*pToken*/)
{
    IPrintJobSettings* pSettings = PrnProgramSettings();
    if (pSettings == nullptr)
        return kTokFailed;
    // 1. The settings learn the document; the dialog runs with the bars' refresh held.
    (void)PrnApplyDocumentForm(pSettings);
    PrnSetUnits(pSettings);
    LONG lResult = 0;
    BarRefreshCustomization(0);
    const HRESULT hr = pSettings->RunPageSetupDialog(&lResult);
    BarRefreshCustomization(1);
    // 2. The confirmed setup.
    PSCONFIRMED confirmed;
    if (hr != S_OK || lResult != 1 || !PsReadConfirmed(pSettings, &confirmed))
        return kTokFailed;
    // 3. and 4. Applied for its scope; 5. the window refreshed.
    const int nResult = PsApplyForScope(confirmed);
    PsPostDeferredRefresh();
    return nResult;
}
