// measurecodes.cpp: the measure commands (margins, spacings, note distances and their kin), whose
// codes carry the token's parameters each in its own form, and the column definitions.
#include "commands/measurecodes.h"

#include "cmdnumbers.h"
#include "codes/collectseams.h"
#include "commands/apphooks.h"
#include "commands/cmdframe.h"
#include "commands/formatcodes.h"
#include "format/codesearch.h"
#include "commands/moves.h"
#include "commands/selection.h"
#include "commands/statusdialog.h"
#include "commands/tabseams.h"
#include "core/token.h"
#include "engine/codeat.h"
#include "engine/codelist.h"
#include "engine/codes.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "engine/windowglue.h"
#include "format/breaks/pagestate.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/state/relayout.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr UINT kMcCodeFrame = 7;            // size argument = data (flags byte first) + 7
constexpr BYTE kMcPageGroup = 0xD1;         // the page-level codes (margins, note spacing)
constexpr BYTE kMcShadeSet = 0x20;          // STYCOLLECTCONTEXT::bFlags: the shading was set
constexpr LONG kMcLeastParagraphSpacing = 120;   // 16.16

// Where each measure command reports the value in effect from; none for the others.
enum class MCVALUE : BYTE {
    None, MarginTop, MarginBottom, FootnoteSpace, EndnoteSpace, FootnoteMinimum, EndnoteMinimum,
    MarginLeft, MarginRight, AdjustLeft, AdjustRight,
};

struct MCROW {
    WORD wNumber;
    BYTE bGroup;
    BYTE bSubgroup;
    MCVALUE value;
};

constexpr MCROW kMcRows[] = {
    {0x0061, 0xD1, 0x00, MCVALUE::MarginTop},
    {0x0062, 0xD1, 0x01, MCVALUE::MarginBottom},
    {0x008C, 0xD1, 0x07, MCVALUE::FootnoteSpace},
    {0x008D, 0xD1, 0x08, MCVALUE::EndnoteSpace},
    {0x008E, 0xD1, 0x09, MCVALUE::FootnoteMinimum},
    {0x008F, 0xD1, 0x0A, MCVALUE::EndnoteMinimum},
    {0x0096, 0xD1, 0x14, MCVALUE::None},
    {0x0099, 0xD2, 0x00, MCVALUE::MarginLeft},
    {0x009A, 0xD2, 0x01, MCVALUE::MarginRight},
    {0x009D, 0xD3, 0x01, MCVALUE::None},
    {0x00A5, 0xD3, 0x07, MCVALUE::None},
    {0x00A7, 0xD3, 0x0A, MCVALUE::None},
    {0x00A8, 0xD3, 0x0B, MCVALUE::None},
    {0x00A9, 0xD3, 0x0C, MCVALUE::AdjustLeft},
    {0x00AA, 0xD3, 0x0D, MCVALUE::AdjustRight},
    {0x00C8, 0xD4, 0x24, MCVALUE::None},
    {0x00C9, 0xD4, 0x1F, MCVALUE::None},
    {0x00CC, 0xD4, 0x28, MCVALUE::None},
    {kCmdTextShade, 0xD4, 0x19, MCVALUE::None},
};

LONG McValue(MCVALUE v)
{
    const FMTSETTINGS& s = g_fmt.settings;
    switch (v) {
    case MCVALUE::MarginTop: return s.wMarginTop;
    case MCVALUE::MarginBottom: return s.wMarginBottom;
    case MCVALUE::FootnoteSpace: return s.wFootnoteSpace;
    case MCVALUE::EndnoteSpace: return s.wEndnoteSpace;
    case MCVALUE::FootnoteMinimum: return s.wFootnoteMinimum;
    case MCVALUE::EndnoteMinimum: return s.wEndnoteMinimum;
    case MCVALUE::MarginLeft: return s.wMarginLeft;
    case MCVALUE::MarginRight: return s.wMarginRight;
    case MCVALUE::AdjustLeft: return s.sMarginAdjustLeft;
    case MCVALUE::AdjustRight: return s.sMarginAdjustRight;
    default: return 0;
    }
}

// Appends cb bytes when they fit the area.
bool McPut(BYTE* ab, UINT* pcb, const BYTE* p, UINT cb)
{
    if (*pcb + cb > kEdtMeasureDataMax)
        return false;
    std::copy(p, p + cb, ab + *pcb);
    *pcb += cb;
    return true;
}

UINT McStringBytes(const WCHAR16* pwz)
{
    UINT n = 0;
    while (pwz != nullptr && pwz[n] != 0)
        ++n;
    return n;
}

void McEndSelection()
{
    CQMToken tok(kCmdSelectOff);
    CmdEndCommand(&tok);
}

// The column definition code: flags, type, spacing, count, then the entries. Given at the
// insertion point (bPass), the cursor passes it (EdtInsertCodeAndPass), so the text typed next
// is set in its columns; a definition the insertion moved back to its paragraph's start leaves
// the cursor where it was.
int McInsertColumnDefinition(const std::vector<BYTE>& data, bool bPass)
{
    std::vector<BYTE> v = data;
    const UINT wSizeArg = UINT(v.size()) + kMcCodeFrame;
    return bPass ? EdtInsertCodeAndPass(0xD2, 0x02, wSizeArg, v.data())
                 : EngInsertCode(0xD2, 0x02, wSizeArg, v.data(), nullptr, nullptr);
}

// A column width as its entry's value: a proportional width as its share of the proportional sum
// in 1/65536 (all of it at or above the sum, none for a zero width or sum), others as they are.
WORD McEntryValue(BYTE bKind, LONG lWidth, LONG lSum)
{
    if (bKind != 0)
        return WORD(lWidth);
    if (lWidth <= 0 || lSum <= 0)
        return 0;
    if (lWidth >= lSum)
        return 0xFFFF;
    return WORD((DWORD(lWidth) << 16) / DWORD(lSum));
}

// Where the new definition goes when nothing asks for the insertion point: when a definition
// stands before the insertion point and none follows it, over the text from right after that
// definition to the end. Answers true when the code went in that way; else the insertion point
// is where it was.
bool McColumnsOverRange(std::vector<BYTE>& data)
{
    const BYTE hBack = EngMarkSave();
    bool bDone = false;
    ++g_eng.cRefreshHold;
    // The search may format much of the document: the status dialog is advanced, which locks
    // the windows until the command's end.
    (void)CmdStatusDialog(kCmdStatusPoll, 0, 0);
    if (EdtFindCodeWordBack(0x02D2) == 0) {
        (void)EdtSelectOn(0, 1, 0, 0);
        static constexpr WORD kColumnDef[] = {0x02D2};
        if (EngFindNextCodeInList(kColumnDef, 1) != 0) {
            (void)FmtRefreshAtCursor(0);
            (void)McInsertColumnDefinition(data, false);
            bDone = true;
        }
        McEndSelection();
    }
    EngMarkReturn(hBack);
    EngRefreshHoldRelease();
    CmdAppRunDeferredIdle();
    return bDone;
}

} // namespace

UINT EdtMeasureCodeData(const CQMToken& tok, BYTE ab[kEdtMeasureDataMax])
{
    UINT cb = 0;
    ab[cb++] = 0;   // the flags byte
    for (UINT i = 0; i < tok.m_cParams; ++i) {
        if (!tok.HasParam(i))
            continue;
        const TOKENPARAM& p = tok.Param(i);
        BYTE field[4] = {};
        switch (p.dwType) {
        case kTpEnum:
            field[0] = tok.GetParamByte(i);
            (void)McPut(ab, &cb, field, 1);
            continue;
        case kTpTypeU:
            WdsPutU16(field, WORD(tok.ParamValue(i)));
            (void)McPut(ab, &cb, field, 2);
            continue;
        case kTpReal:
            WdsPutU32(field, DWORD(tok.GetParamFixed(i)));
            (void)McPut(ab, &cb, field, 4);
            continue;
        case kTpString: {
            const auto* pwz = static_cast<const WCHAR16*>(tok.ParamPointer(i));
            const UINT n = McStringBytes(pwz);
            std::vector<BYTE> v(2 * n + 2, 0);
            for (UINT k = 0; k < n; ++k)
                WdsPutU16(v.data() + 2 * k, pwz[k]);
            (void)McPut(ab, &cb, v.data(), UINT(v.size()));
            continue;
        }
        case kTpAnsiString: {
            const auto* psz = static_cast<const char*>(tok.ParamPointer(i));
            const UINT n = psz != nullptr ? UINT(std::strlen(psz)) : 0;
            std::vector<BYTE> v(n + 1, 0);
            std::copy(psz, psz + n, v.begin());
            (void)McPut(ab, &cb, v.data(), UINT(v.size()));
            continue;
        }
        default:
            break;
        }
        if (p.IsMeasure() || p.IsIntType()) {
            const SHORT s = p.IsIntType() ? tok.GetParamShort(i) : tok.GetParamMeasure(i);
            WdsPutU16(field, WORD(s));
            (void)McPut(ab, &cb, field, 2);
        }
    }
    return cb;
}

int CmdInsertFormatMeasureCode(CQMToken* pToken)
{
    if (g_eng.pText == nullptr)
        return 0;
    const MCROW* pRow = std::find_if(std::begin(kMcRows), std::end(kMcRows),
                                     [&](const MCROW& r) { return r.wNumber == pToken->m_wNumber; });
    if (pRow == std::end(kMcRows))
        return 1;
    if (pRow->value != MCVALUE::None) {
        pToken->SetResult(kTokResultUnits, McValue(pRow->value));
        if (!pToken->HasParam(0))
            return 0;
    }
    // Run directly (not through the executor), a spacing without its value still inserts nothing.
    if (pRow->wNumber == kCmdLineSpacing && EdtLineSpacingState(pToken) != 0)
        return 1;
    const bool bShade = pRow->wNumber == kCmdTextShade;
    if (bShade && g_pStyCollectContext != nullptr) {
        g_pStyCollectContext->bShade = pToken->HasParam(0) ? pToken->GetParamByte(0) : 0;
        g_pStyCollectContext->bFlags |= kMcShadeSet;
        return 0;
    }
    BYTE ab[kEdtMeasureDataMax];
    const UINT cb = EdtMeasureCodeData(*pToken, ab);
    const bool bOpened = bShade && g_eng.fApplyAtCursor == 0 && EngSelectStart(0, 0) != 0;
    // At the insertion point the text typed next belongs after the code, in its effect: the
    // cursor passes what went in there. Over a selection the cursor stays where the insertion
    // leaves it.
    const bool bAtInsertionPoint = !bOpened && g_eng.doc.wSelection == 0;
    const BYTE hAfter = EdtMarkInsertionPoint();
    const int r = EngInsertCode(pRow->bGroup, pRow->bSubgroup, cb + kMcCodeFrame, ab, nullptr, nullptr);
    if (bOpened)
        CmdAppEndModalState();
    if (r == 0 && bAtInsertionPoint)
        EdtPassInsertedCodes(hAfter);
    else
        EngMarkFree(hAfter);
    // A page code put in asks for its page to be laid out again at the next line end; when the
    // reformat that met it ended before one (the code went in before the page's first line and
    // the lines after it did not change), the page would keep its old body until some later
    // edit reached a line end. The page takes its definition now.
    if (r == 0 && pRow->bGroup == kMcPageGroup)
        (void)FmtRelayoutPendingPage();
    return r;
}

int EdtLineSpacingState(CQMToken* pToken)
{
    // The formatter reads a code without its value as a spacing of 0: lines without height.
    const CQMToken& tok = *pToken;
    if (!tok.HasParam(0))
        return 1;
    const LONG lSpacing = tok.Param(0).dwType == kTpReal ? tok.GetParamFixed(0) : tok.ParamValue(0);
    return lSpacing > 0 ? 0 : 1;
}

int EdtParagraphSpacingState(CQMToken* pToken)
{
    if (!pToken->HasParam(0) || pToken->Param(0).dwType != kTpReal)
        return 0;
    return pToken->GetParamFixed(0) < kMcLeastParagraphSpacing ? 1 : 0;
}

int CmdColumnsDefinition(CQMToken* pToken)
{
    if (g_eng.pText == nullptr)
        return 0;
    const CQMToken& tok = *pToken;
    const UINT cParams = tok.m_cParams;
    if (cParams < 3)
        return 0;
    const UINT cColumns = std::min<UINT>(cParams / 4, 0xFF);
    const UINT cEntries = std::min<UINT>(cColumns > 0 ? 2 * cColumns - 1 : 0, (cParams - 2) / 2);
    struct ENTRY {
        BYTE bKind;
        LONG lWidth;
    };
    std::vector<ENTRY> entries;
    LONG lSum = 0;
    for (UINT e = 0; e < cEntries; ++e) {
        const UINT i = 2 + 2 * e;
        const LONG lKind = tok.HasParam(i + 1) ? tok.ParamValue(i + 1) : 0;
        const BYTE bKind = lKind == 0 ? 0 : lKind == 2 ? 2 : 1;
        const LONG lWidth = tok.HasParam(i) ? tok.GetParamMeasure(i) : 0;
        entries.push_back({bKind, lWidth});
        if (bKind == 0)
            lSum += lWidth;
    }
    std::vector<BYTE> data(7, 0);
    data[1] = tok.HasParam(0) ? tok.GetParamByte(0) : 0;
    const DWORD dwSpacing = !tok.HasParam(1)                     ? 0
                            : tok.Param(1).dwType == kTpReal     ? DWORD(tok.GetParamFixed(1))
                                                                 : DWORD(tok.ParamValue(1)) << 16;
    WdsPutU32(data.data() + 2, dwSpacing);
    data[6] = BYTE(cColumns);
    for (const ENTRY& e : entries) {
        const WORD w = McEntryValue(e.bKind, e.lWidth, lSum);
        data.push_back(e.bKind);
        data.push_back(BYTE(w));
        data.push_back(BYTE(w >> 8));
    }
    const bool bAtCursor = g_eng.doc.wSelection != 0 || (g_eng.bMoveOptions & 0x01) != 0;
    if (bAtCursor || !McColumnsOverRange(data)) {
        (void)McInsertColumnDefinition(data, true);
    }
    return 0;
}

int CmdColumnsOff(CQMToken* /*pToken*/)
{
    if (g_eng.pText == nullptr)
        return 0;
    McEndSelection();
    const std::vector<BYTE> data = {0, 0, 0, 0, 0, 0, 1};
    const BYTE bPlace = g_eng.doc.bPlaceFlags;
    g_eng.doc.bPlaceFlags |= 0x01;
    const int r = McInsertColumnDefinition(data, false);
    g_eng.doc.bPlaceFlags = bPlace;
    return r;
}

int EdtColumnsOffState(CQMToken* /*pToken*/)
{
    const BYTE bMode = g_edtTabSeams.bEngineMode;
    return g_fmt.iColumn != 0 || bMode == 0x10 || bMode == 0x12 ? 0 : 1;
}

TOKENPARAM* EnvColumnDefine(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    const FMTPAGESTATE& s = g_fmtPg;
    if (g_fmt.iColumn == 0 || s.colType > kFmtColParallelBlockProtect)
        return nullptr;
    const UINT cEntries = std::min<UINT>(s.colCount > 0 ? 2u * s.colCount - 1 : 0, 2 * kFmtMaxColumns - 1);
    // Proportional entries share the room the fixed ones leave.
    LONG lFixed = 0;
    for (UINT e = 0; e < cEntries; ++e) {
        if (s.columnSpec[3 * e] != 0)
            lFixed += WdsGetU16(s.columnSpec + 3 * e + 1);
    }
    const LONG lRoom = std::max<LONG>(0, LONG(g_fmt.pageBodyRight) - LONG(g_fmt.pageBodyLeft) - lFixed);
    TOKENPARAM* pCells = EngParamCells(2 + 2 * cEntries, pnCount);
    if (pCells == nullptr)
        return nullptr;
    (void)pCells[0].SetInteger(s.colType, 0);
    (void)pCells[1].SetReal(LONG(s.columnSpacing), 0);
    for (UINT e = 0; e < cEntries; ++e) {
        const BYTE bKind = s.columnSpec[3 * e];
        const DWORD v = WdsGetU16(s.columnSpec + 3 * e + 1);
        const LONG lWidth = bKind == 0 ? LONG((v * DWORD(lRoom) + 0x8000) >> 16) : LONG(v);
        (void)pCells[2 + 2 * e].SetTypeX(lWidth, 0);
        (void)pCells[3 + 2 * e].SetInteger(bKind, 0);
    }
    return pCells;
}
