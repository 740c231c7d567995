// groupd1.cpp: the page-level rows of group 0xD1 that the interpreter applies itself: the
// footnote separator, binding, the paper definition, double-sided printing, the subdivided page
// and the end of the delayed codes.
#include "format/interp/internal.h"

#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "format/breaks/linestart.h"
#include "format/editsupport.h"
#include "format/fmtstate.h"
#include "format/fonts/fontdoc.h"
#include "format/interp/codeview.h"
#include "format/interp/interp.h"
#include "format/interp/papercode.h"
#include "format/handlers/pagecodes.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wds/wds.h"
#include "print/paperform.h"

static_assert(kFmtPaperDescBytes == kFmtFormDescBytes && kFmtPaperDataBytes == kFmtPageDefBytes);

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr UINT kD1SeparatorList = 19;            // the layout list of note separators
constexpr UINT kD1SeparatorSaved = 4;            // the separator value kept (32-bit)
constexpr BYTE kD1BindingLast = 3;               // edges 0-3
constexpr BYTE kD1BindingOptional = 0x04;        // the edge byte's bit set unless the flag says 0
constexpr UINT kD1BindingData = 3;               // edge and width; the optional flag follows
constexpr UINT kD1FormDescSaved = 163;           // where the saved area keeps the description in force
constexpr UINT kD1PageBasesSaved = 244;          // and the two page-number bases
constexpr UINT kD1PaperSaved = 248;
constexpr WORD kD1DocDoubleSided = 0x200;
constexpr WORD kD1DocDoubleBound = 0x400;
constexpr BYTE kD1PageLayout = 0x01;

void D1PageLayoutChanged()
{
    g_fmt.grp.bPageLayout |= kD1PageLayout;
}

// A paper name as 8-bit text: cch 16-bit characters at pChars (at most 36).
std::string D1PaperName(BYTE cch, const BYTE* pChars)
{
    const UINT n = std::min<UINT>(cch, kFmtPaperNameChars);
    WCHAR16 awz[kFmtPaperNameChars + 1] = {};
    for (UINT i = 0; i < n; ++i)
        awz[i] = WdsGetU16(pChars + 2 * i);
    char sz[4 * kFmtPaperNameChars + 1] = {};
    (void)Q6wzToazN(sz, awz, sizeof sz - 1);
    return sz;
}

// The paper name of a paper descriptor.
std::string D1FormName(const BYTE* pDesc)
{
    return D1PaperName(pDesc[kFmtPaperDescNameLength], pDesc + kFmtPaperDescName);
}

// The descriptor of a resolved paper.
void D1PaperDescribe(const PRNFORM& res, BYTE bFlags, BYTE* pDesc)
{
    std::memset(pDesc, 0, kFmtPaperDescBytes);
    pDesc[kFmtPaperDescResult] = BYTE(res.lLocation);
    pDesc[kFmtPaperDescFlags] = bFlags;
    WdsPutU16(pDesc + kFmtPaperDescLength, WORD(res.lLength));
    WdsPutU16(pDesc + kFmtPaperDescWidth, WORD(res.lWidth));
    pDesc[kFmtPaperDescType] = BYTE(res.lType);
    pDesc[kFmtPaperDescLandscape] = res.lOrientation == kPrnLandscape ? 1 : 0;
    WCHAR16 awz[kFmtPaperNameChars + 1] = {};
    const UINT cch = Q6azTowzN(awz, res.szName, kFmtPaperNameChars);
    pDesc[kFmtPaperDescNameLength] = BYTE(cch);
    for (UINT i = 0; i < cch; ++i)
        WdsPutU16(pDesc + kFmtPaperDescName + 2 * i, awz[i]);
}

} // namespace

int GrpFootnoteSeparator(GROUPCALL& c)
{
    FMTSTATE& f = g_fmt;
    if (c.replay == 0) {
        if (FmtBreakBeforeSetting() != 0)
            return ActInterpretNext;
        if (c.pSaved != nullptr && c.cbSaved >= kD1SeparatorSaved)
            std::memcpy(c.pSaved, &f.noteSep, kD1SeparatorSaved);
    }
    // One separator record per code; the list exists once the document is laid out.
    if (g_eng.doc.aLists[kD1SeparatorList].cPerBlock != 0)
        FmtListAdvance(kD1SeparatorList);
    if (c.replay == 0)
        FmtFootnoteSeparatorApply(c.pFlags, c.pData);
    return ActMove;
}

int GrpBinding(GROUPCALL& c)
{
    FMTSETTINGS& s = g_fmt.settings;
    if (c.cbData < kD1BindingData)
        return c.replay == 0 ? ActIgnore : ActMove;
    const BYTE bEdge = c.pData[0];
    const WORD wWidth = WdsGetU16(c.pData + 1);
    if (c.replay == 0) {
        if (bEdge > kD1BindingLast)
            return ActIgnore;
        if (FmtBreakBeforeSetting() != 0)
            return ActInterpretNext;
    }
    const bool bSame = (s.bBindingEdge & BYTE(~kD1BindingOptional)) == bEdge && s.wBindingWidth == wWidth;
    if (bSame && FmtKeepRedundantCodes() == 0) {
        FmtPageSettingChanged();
        return ActDelete;
    }
    if (c.replay == 0 && c.pSaved != nullptr && c.cbSaved >= kD1BindingData) {
        c.pSaved[0] = s.bBindingEdge;
        WdsPutU16(c.pSaved + 1, s.wBindingWidth);
    }
    const bool bFlagOff = c.cbData > kD1BindingData && c.pData[kD1BindingData] == 0;
    s.bBindingEdge = bFlagOff ? bEdge : BYTE(bEdge | kD1BindingOptional);
    s.wBindingWidth = wWidth;
    FmtPageSettingChanged();
    return ActMove;
}

int GrpPaperDefinition(GROUPCALL& c)
{
    FMTSTATE& f = g_fmt;
    FMTSETTINGS& s = f.settings;
    if (c.cbData < kFmtPageDefBytes)
        return c.replay == 0 ? ActIgnore : ActMove;
    // The paper descriptor lives in the saved area, resolved there on the first pass.
    const bool bHasForm = c.pSaved != nullptr && c.cbSaved >= kFmtPaperSavedNeeded;
    const bool bSave = c.replay == 0 && c.pSaved != nullptr && c.cbSaved >= kD1PaperSaved;
    if (c.replay == 0) {
        const int r = FmtCheckPageDefinition();
        if (r != 0)
            return r;
        // A descriptor whose checksum the table holds is current; any other is resolved
        // against the printer again.
        if (bHasForm && FmtPaperCodeCurrent(c.pData) == 0)
            (void)FmtResolvePaperCode(c.pData, c.pSaved);
        if (bSave) {
            WdsPutU16(c.pSaved + kD1PageBasesSaved, s.awPageNumberBase[0]);
            WdsPutU16(c.pSaved + kD1PageBasesSaved + 2, s.awPageNumberBase[1]);
        }
    }
    if (c.cbData == kFmtPageDefBytes && std::equal(c.pData, c.pData + kFmtPageDefBytes, s.abPageDef) &&
        FmtKeepRedundantCodes() == 0)
        return ActDelete;

    const BYTE bFormAtEntry = s.abPageDef[0];
    if (bSave)
        std::memcpy(c.pSaved, s.abPageDef, kFmtPageDefBytes);
    std::memcpy(s.abPageDef, c.pData, kFmtPageDefBytes);
    if (bSave)
        std::memcpy(c.pSaved + kD1FormDescSaved, s.abFormDesc, kFmtFormDescBytes);
    if (bHasForm)
        std::memcpy(s.abFormDesc, c.pSaved + kFmtPaperDescSaved, kFmtFormDescBytes);
    s.awPageNumberBase[0] = s.awPageNumberBase[1] = FmtPageCounter();

    FMTGROUPSTATE& g = f.grp;
    const BYTE bForm = s.abPageDef[0];
    if (g.bPrintReduction != 0 && bForm == g.wMetricsForm)
        std::copy_n(g.awMetrics, 8, g.awViewMetrics);
    if (bForm != bFormAtEntry) {
        std::fill_n(g.awMetrics, 8, WORD(0));   // no printer's papers: no unprintable margins
        EngCallHook(g_engHooks.pfnPrnPaperMetrics, D1FormName(s.abFormDesc).c_str(), g.awMetrics);
        g.wMetricsForm = bForm;
    }
    FmtPageSettingChanged();
    D1PageLayoutChanged();
    FmtSetFontOrientation(s.abFormDesc[kFmtPaperDescLandscape]);
    return ActMove;
}

int GrpDoubleSided(GROUPCALL& c)
{
    FMTGROUPSTATE& g = g_fmt.grp;
    if (c.replay == 0 && c.cbData >= 1) {
        const BYTE b = c.pData[0];
        g.wDocSettings = WORD((g.wDocSettings & ~(kD1DocDoubleSided | kD1DocDoubleBound)) |
                              ((b & 0x01) != 0 ? kD1DocDoubleSided : 0) | ((b & 0x02) != 0 ? kD1DocDoubleBound : 0));
    }
    FMTSETTINGS& s = g_fmt.settings;
    const BYTE bNew = GrpDataByte(c, 0);
    const FMTSETFIELD fld{&s.bDoubleSided, &bNew, 1, c.cbSaved >= 1 ? c.pSaved : nullptr};
    return FmtApplySettingFields(c.replay, 0, &fld, 1);
}

int GrpSubdividePage(GROUPCALL& c)
{
    FMTSTATE& f = g_fmt;
    FMTSETTINGS& s = f.settings;
    const BYTE ab[2] = {GrpDataByte(c, 0), GrpDataByte(c, 1)};
    if (c.replay == 0) {
        if (ab[0] == s.abSubdivide[0] && ab[1] == s.abSubdivide[1] && FmtKeepRedundantCodes() == 0)
            return ActDelete;
        const int r = FmtCheckPageDefinition();
        if (r != 0)
            return r;
        // The two bytes, then the page-number base behind them.
        if (c.pSaved != nullptr && c.cbSaved >= 4) {
            c.pSaved[0] = s.abSubdivide[0];
            c.pSaved[1] = s.abSubdivide[1];
            WdsPutU16(c.pSaved + 2, s.awPageNumberBase[0]);
        }
    }
    s.awPageNumberBase[0] = FmtPageCounter();
    s.abSubdivide[0] = ab[0];
    s.abSubdivide[1] = ab[1];
    FmtPageSettingChanged();
    D1PageLayoutChanged();
    return ActMove;
}

int GrpDelayedCodesEnd(GROUPCALL& /*c*/)
{
    // The delayed codes that came due are behind: settings insert their breaks again.
    g_fmt.bSuppressBreak &= BYTE(~0x01);
    return ActMove;
}

int FmtResolvePaperCode(BYTE* pData, BYTE* pSaved)
{
    // The request: the sizes as the sheet lies, turned upright for a landscape paper.
    PRNFORM req{};
    req.lLength = WdsGetU16(pData + kFmtPaperLength);
    req.lWidth = WdsGetU16(pData + kFmtPaperWidth);
    req.lType = pData[kFmtPaperType];
    req.lOrientation = pData[kFmtPaperLandscape] == 1 ? kPrnLandscape : kPrnPortrait;
    if (pData[kFmtPaperNameLength] != 0)
        PrnFormSetName(&req, D1PaperName(pData[kFmtPaperNameLength], pData + kFmtPaperName));
    if (PrnIsLandscapeName(req))
        PrnStripLandscapeName(&req);
    else if (req.lOrientation == kPrnLandscape)
        std::swap(req.lLength, req.lWidth);

    // The request holds its sizes upright and says which way the paper lies: a matched form
    // gives the sizes, type and source, the request the orientation.
    PRNFORM res = req;
    const bool bCopy = EngCallHook(g_engHooks.pfnPrnMatchForm, 0, &res) == 0;
    if (bCopy)
        res = req;
    res.lOrientation = req.lOrientation;
    BYTE bFlags = res.lOrientation == kPrnLandscape ? 2 : 1;
    if (bCopy)
        bFlags |= 1;
    bFlags &= 0x09;

    BYTE* pDesc = pSaved + kFmtPaperDescSaved;
    D1PaperDescribe(res, bFlags, pDesc);
    const WORD wSum = FmtPaperChecksum(pDesc);
    WdsPutU16(pData + kFmtPaperChecksum, wSum);

    pData[kFmtPaperIndex] = FmtPaperTableEnter(wSum);
    return 0;
}
