// groupd3.cpp: the margin rows of group 0xD2 and the line and paragraph rows of group 0xD3 that
// the interpreter applies itself: left and right margins, line and paragraph spacing, line
// limits, style-definition runs, the style packet, line numbering, ForcePage and definitions.
#include "format/interp/internal.h"

#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/groupseams.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplinedefs.h"
#include "display/lines/dsppage.h"
#include "engine/docroutines.h"
#include "engine/fontlists.h"
#include "engine/textstore.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "format/interp/codeview.h"
#include "format/interp/interp.h"
#include "format/interp/savedarea.h"
#include "format/handlers/columndef.h"
#include "format/handlers/advance.h"
#include "format/handlers/comment.h"
#include "format/handlers/dropcapcode.h"
#include "format/handlers/endnotes.h"
#include "format/handlers/floatcell.h"
#include "format/handlers/fontcodes.h"
#include "format/handlers/gentext.h"
#include "format/handlers/justify.h"
#include "format/handlers/linestep.h"
#include "format/handlers/overstrike.h"
#include "format/handlers/spans.h"
#include "format/handlers/tabset.h"
#include "format/state/cursor.h"
#include "format/state/restore.h"
#include "platform/maker/wds/wds.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr BYTE kD3StepMarginBreak = 0x08;   // second step byte: a margin code put a break first
constexpr BYTE kD3PageBreak = 0xB4;
constexpr BYTE kD3ParaBreak = 0xB9;
constexpr BYTE kD3ProtectStyleEdit = 0x06;  // protection mode bits that delete style runs
constexpr BYTE kD3ProtectDefinitions = 0x10;
constexpr BYTE kD3DefinitionPacketType = 0x2E;
constexpr WORD kD3StyleRunCode = 0x16D3;
constexpr UINT kD3NumberingAt = 2;          // the 23-byte numbering block's place in the data
constexpr UINT kD3NumberingFontId = 0;      // the resolved font id, ahead of the block
constexpr BYTE kD3NumberingFilled = 0x01;   // data byte 2: the fields are the code's own
constexpr WORD kD3NoFontIndex = 0xFFFF;
constexpr BYTE kD3PageEventNumbering = 0x80;

bool D3InNote()
{
    const WORD w = g_eng.doc.wContextKind;
    return w == 1 || w == 2 || w == 14;
}

bool D3ColumnsOn()
{
    return g_fmt.iColumn != 0;
}

int D3Margin(GROUPCALL& c, WORD* pwMargin)
{
    return FmtApplyMarginCode(c.replay, c.pData, c.cbData, c.pSaved, c.cbSaved, pwMargin);
}

} // namespace

int FmtApplyMarginCode(int replay, BYTE* pData, UINT cbData, BYTE* pSaved, UINT cbSaved, WORD* pwMargin)
{
    FMTSTATE& f = g_fmt;
    if (cbData < 2)
        return replay == 0 ? ActIgnore : ActMove;
    if (replay == 0) {
        if (D3InNote() && D3ColumnsOn())
            return ActIgnore;
        if (D3ColumnsOn() && FmtColumnBreakBeforeCode() != 0)
            return ActInterpretNext;
        if (FmtBreakBeforeSetting() != 0) {
            f.bStepByte2 |= kD3StepMarginBreak;
            return ActInterpretNext;
        }
    }
    const WORD wNew = WdsGetU16(pData);
    if (wNew == *pwMargin && FmtKeepRedundantCodes() == 0)
        return ActDelete;
    if (replay == 0 && pSaved != nullptr && cbSaved >= 2)
        WdsPutU16(pSaved, *pwMargin);
    // The web view lays its text out without page margins. The document's own web mode says so:
    // the view flag is one for all documents, and a page-view text keeps its margins.
    *pwMargin = (g_eng.doc.bDocMode & kEngDocModeWeb) != 0 ? 0 : wNew;
    // The text area and then the line limits (which recompute the area from the margins).
    FmtSetLineLimits();
    if (D3ColumnsOn())
        FmtColumnSetBuild();
    return ActMove;
}

int FmtBreakBeforeDefinition()
{
    if ((g_fmt.bLineState & kFmtLineActive) != 0 || g_fmt.grp.bBreakPending == 0)
        return FmtBreakBeforeSetting();
    // A break this code already took over and over is refused: the code acts where it stands.
    if (!FmtBreakInFrontAllowed())
        return 0;
    EngInsertByteKeepMark(kD3ParaBreak);
    return kFmtInterpRestart;
}

void FmtFillLineNumbering(BYTE* pData, UINT cbData)
{
    const FMTSTATE& f = g_fmt;
    const DSPLINENUMDEF& d = f.docLineNumDef;
    // The appearance in force: the size of the font's own packet, no font entry yet (found from
    // the packet when the code is applied), the attribute word and the colour.
    const struct { UINT at; WORD w; } words[] = {
        {kD3NumberingAt + kFmtLnSize, 0},
        {kD3NumberingAt + kFmtLnFontIndex, kD3NoFontIndex},
        {kD3NumberingAt + kFmtLnAttrWord, d.attributes},
        {kD3NumberingAt + kFmtLnAttrLow, d.attributes},
        {kD3NumberingAt + kFmtLnAttrHigh, 0},
    };
    for (const auto& w : words) {
        if (w.at + 2 <= cbData)
            WdsPutU16(pData + w.at, w.w);
    }
    for (UINT i = 0; i < 4; ++i) {
        if (kD3NumberingAt + kFmtLnColour + i < cbData)
            pData[kD3NumberingAt + kFmtLnColour + i] = d.color[i];
    }
}

bool FmtLineNumberFont(const BYTE* pBlock, WORD* piEntry, WORD* pwFont)
{
    const ENGCURFONT& cur = g_eng.curFont;
    *piEntry = cur.iEntry;
    *pwFont = cur.wFontId;
    FONTLISTS* pLists = &g_eng.pfx.fonts;
    if (pLists->apLists[0] == nullptr)
        return false;
    WORD wPacket = WdsGetU16(pBlock + kFmtLnFontPacket);
    WORD wSize = WdsGetU16(pBlock + kFmtLnSize);
    WORD wInitialSize = 0;
    if (wPacket == 0)
        (void)PfxReadPair(g_eng.pfx.pArea, kEngInitialFontPacket, &wPacket, &wInitialSize);
    if (wSize == 0)
        wSize = wInitialSize;
    WORD iEntry = kD3NoFontIndex;
    if (wPacket == 0 || EngFontPacketList(wPacket, &iEntry, pLists, g_eng.pfx.pArea) != 0)
        return false;
    WORD wFont = 0;
    if (EngFontSizeEntry(iEntry, wSize, /*wAttrs=*/0, /*wAngle=*/0, &wFont, /*wFlags=*/0, pLists, EngCurrentView()) != 0)
        return false;
    *piEntry = iEntry;
    *pwFont = wFont;
    return true;
}

void FmtLineNumberingRefresh(bool bNewSetting)
{
    FMTSTATE& f = g_fmt;
    const BYTE* p = f.settings.abLineNumbering;
    WORD iEntry = 0;
    WORD wFont = 0;
    (void)FmtLineNumberFont(p, &iEntry, &wFont);
    DSPLINENUMDEF& d = f.docLineNumDef;
    d.font = wFont;
    d.attributes = WdsGetU16(p + kFmtLnAttrWord);
    std::memcpy(d.color, p + kFmtLnColour, sizeof d.color);
    d.distance = WdsGetU16(p + kFmtLnPosition);
    d.numberFlags = p[kFmtLnOptions];
    f.docLineNumFirst = WdsGetU16(p + kFmtLnFirst);
    f.lineNumDef.distance = d.distance;
    f.lineNumFlags = p[kFmtLnOptions];
    f.lineNumInterval = p[kFmtLnInterval];
    // The variants the attribute word asks for are realised now, on copies: the drawer then
    // finds them in the actual fonts instead of asking the font library while it draws.
    FONTCACHE cache = FntCacheOfLists(&g_eng.pfx.fonts);
    if (cache.actualList != nullptr) {
        WORD wVariant = wFont;
        WORD wMask = d.attributes;
        (void)FntApplyAttributeVariants(&wVariant, &wMask, /*fAsk=*/TRUE, &cache);
    }
    // The line that holds the code closes with a new numbering record for the drawer.
    if (bNewSetting)
        f.lineKindBits |= kDlLineNumDef;
}

int GrpMarginLeft(GROUPCALL& c)
{
    return D3Margin(c, &g_fmt.settings.wMarginLeft);
}

int GrpMarginRight(GROUPCALL& c)
{
    return D3Margin(c, &g_fmt.settings.wMarginRight);
}

int GrpLineSpacing(GROUPCALL& c)
{
    FMTSETTINGS& s = g_fmt.settings;
    BYTE abNew[4] = {};
    std::memcpy(abNew, c.pData, c.cbData < 4 ? c.cbData : 4);
    const DWORD dwNew = WdsGetU32(abNew);
    // The multiplier is kept beside the value: the value rounded to a whole number, at least 1.
    const WORD wUnit = FmtLineUnitB(dwNew);
    BYTE abUnit[2];
    WdsPutU16(abUnit, wUnit);
    const FMTSETFIELD fields[] = {
        {reinterpret_cast<BYTE*>(&s.dwLineSpacing), abNew, 4, c.cbSaved >= 6 ? c.pSaved : nullptr},
        {reinterpret_cast<BYTE*>(&s.wLineSpacingWord), abUnit, 2, c.cbSaved >= 6 ? c.pSaved + 4 : nullptr},
    };
    const int iAction = FmtApplySettingFields(c.replay, 0, fields, 2);
    if (iAction == ActMove)
        s.wLineSpacingUnit = FmtLineUnitB(s.dwLineSpacing);
    return iAction;
}

int GrpLineLimits(GROUPCALL& /*c*/)
{
    FmtHyphZoneWidths();
    return ActMove;
}

int GrpLineLimitsAll(GROUPCALL& /*c*/)
{
    FmtSetLineLimits();
    return ActMove;
}

int GrpStyleRunBegin(GROUPCALL& /*c*/)
{
    FMTSTATE& f = g_fmt;
    if ((g_eng.doc.bProtectMode & kD3ProtectStyleEdit) != 0)
        return ActDelete;
    ++f.settings.bStyleRunDepth;
    if ((f.bStyleTrack & kFmtStyleTracking) != 0 && f.grp.wStyleNode != 0) {
        EngCallHook(g_engHooks.pfnStyleTreePassCode, f.grp.wStyleNode, kD3StyleRunCode);
        EngTakePacketInUse(f.grp.wStyleNode);
        f.openStyles.push_back({f.grp.wStyleNode, BYTE(f.bStyleTrack & kFmtStyleTracking)});
    }
    f.grp.wParaStyle = f.grp.wStyleNode;
    return ActMove;
}

int GrpStyleRunEnd(GROUPCALL& /*c*/)
{
    FMTSTATE& f = g_fmt;
    if ((g_eng.doc.bProtectMode & kD3ProtectStyleEdit) != 0)
        return ActDelete;
    if (f.settings.bStyleRunDepth > 0)
        --f.settings.bStyleRunDepth;
    if ((f.bStyleTrack & kFmtStyleTracking) != 0) {
        f.grp.wStyleNode = EngCallHook(g_engHooks.pfnStyleTreeStepBack, WORD(0), f.grp.wParaStyle);
        f.grp.wParaStyle = FmtStylePop();
    }
    return ActMove;
}

int GrpParagraphSpacing(GROUPCALL& c)
{
    FMTSETTINGS& s = g_fmt.settings;
    BYTE abNew[4] = {};
    std::memcpy(abNew, c.pData, c.cbData < 4 ? c.cbData : 4);
    BYTE abSecond[2] = {};
    if (c.cbData >= 6)
        std::memcpy(abSecond, c.pData + 4, 2);
    const bool bSame = std::memcmp(abNew, &s.dwParaSpacing, 4) == 0 && std::memcmp(abSecond, &s.wParaSpacing2, 2) == 0;
    if (bSame && FmtKeepRedundantCodes() == 0)
        return ActDelete;
    // With a 16-bit value the code carries no spacing of its own: it takes the one in force.
    if (WdsGetU16(abSecond) != 0 && c.cbData >= 4) {
        WdsPutU32(abNew, s.dwParaSpacing);
        if (c.replay == 0)
            std::memcpy(c.pData, abNew, 4);
    }
    BYTE abUnit[2];
    WdsPutU16(abUnit, FmtLineUnitA(WdsGetU32(abNew)));
    BYTE* pSaved = c.cbSaved >= 8 ? c.pSaved : nullptr;
    const FMTSETFIELD fields[] = {
        {reinterpret_cast<BYTE*>(&s.wParaSpacing2), abSecond, 2, pSaved},
        {reinterpret_cast<BYTE*>(&s.dwParaSpacing), abNew, 4, pSaved != nullptr ? pSaved + 2 : nullptr},
        {reinterpret_cast<BYTE*>(&s.wParaSpacingWord), abUnit, 2, pSaved != nullptr ? pSaved + 6 : nullptr},
    };
    const int iAction = FmtApplySettingFields(c.replay, kFmtSetKeepSame, fields, 3);
    s.wParaSpacingUnit = FmtLineUnitA(s.dwParaSpacing);
    return iAction;
}

int GrpStylePacket(GROUPCALL& c)
{
    if (c.cbData < 2)
        return c.replay == 0 ? ActIgnore : ActMove;
    if (c.replay == 0)
        WdsPutU16(c.pData, GrpFirstPacketId(c));
    static const GROUPROW kRow{0xD3, 0x10, kGrSetting, 0, nullptr, 2,
                               {{0, 0, WORD(offsetof(FMTSETTINGS, wStylePacket)), 2},
                                {2, 2, WORD(offsetof(FMTSETTINGS, abStyleBlock)), kFmtStyleBlockBytes}}};
    return FmtGroupApplyFields(c, kRow);
}

int GrpLineNumbering(GROUPCALL& c)
{
    FMTSTATE& f = g_fmt;
    if (c.cbData < kD3NumberingAt + kFmtLineNumberingBytes)
        return c.replay == 0 ? ActIgnore : ActMove;
    if (c.replay == 0) {
        // The code sizes its own saved area: the numbering block in force.
        FmtSetSavedAreaLength(kFmtLineNumberingBytes, &c.pFlags, &c.pData);
        GrpRedecode(c);
        BYTE* pBlock = c.pData + kD3NumberingAt;
        WdsPutU16(pBlock + kFmtLnFontPacket, GrpFirstPacketId(c));
        if ((pBlock[kFmtLnFlags] & kD3NumberingFilled) == 0)
            FmtFillLineNumbering(c.pData, c.cbData);
        else
            WdsPutU16(pBlock + kFmtLnAttrWord, WdsGetU16(pBlock + kFmtLnAttrLow));
        // The font entry and font id the code names are brought up to date with the font list.
        WORD iEntry = kD3NoFontIndex;
        WORD wFont = 0;
        if (FmtLineNumberFont(pBlock, &iEntry, &wFont)) {
            WdsPutU16(pBlock + kFmtLnFontIndex, iEntry);
            WdsPutU16(c.pData + kD3NumberingFontId, wFont);
        }
    }
    const bool bWasOn = (f.settings.abLineNumbering[kFmtLnOptions] & kLnOn) != 0;
    const FMTSETFIELD fld{f.settings.abLineNumbering, c.pData + kD3NumberingAt, kFmtLineNumberingBytes,
                          c.cbSaved >= kFmtLineNumberingBytes ? c.pSaved : nullptr};
    const int iAction = FmtApplySettingFields(c.replay, 0, &fld, 1);
    if (iAction != ActMove)
        return iAction;
    FmtLineNumberingRefresh(/*bNewSetting=*/true);
    // Every line after a new or changed numbering gets other numbers or none: none of them may
    // be kept from its earlier layout, even where its text breaks as before.
    if (c.replay == 0)
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
    if ((f.lineNumFlags & kLnOn) != 0) {
        if (!bWasOn)
            f.lineNumber = f.lineNumRestart;
        f.bPageEvent |= kD3PageEventNumbering;
    }
    return ActMove;
}

// 1 on an odd (right-hand) page: the current page record's parity; a text laid out without
// pages stands on its first page.
BYTE GrpPageParity()
{
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return 0x01;
    return (pPage->pageFlags2 & kDp2OddPage) != 0 ? 0x01 : 0x00;
}

int GrpForcePage(GROUPCALL& c)
{
    const BYTE b = GrpDataByte(c, 0);
    if (b < 2 && b == GrpPageParity())
        return ActMove;
    if (b >= 2 && (g_fmt.breakState & kFmtBsRecheck) != 0)
        return ActMove;
    // Replay never writes: the page break went in when the code was first formatted.
    if (c.replay != 0 || !FmtBreakInFrontAllowed())
        return ActMove;
    EngInsertByteKeepMark(kD3PageBreak);
    return ActInterpretNext;
}

int GrpDefinition(GROUPCALL& c)
{
    FMTSTATE& f = g_fmt;
    const WORD wKind = g_eng.doc.wContextKind;
    if (wKind != 0 && wKind != 11 && wKind != 16)
        return c.replay == 0 ? ActIgnore : ActMove;
    if (c.replay == 0 && FmtBreakBeforeDefinition() != 0)
        return ActInterpretNext;
    const WORD wPacket = GrpFirstPacketId(c);
    const bool bDefinitionPacket = wPacket != 0 && g_eng.pfx.pArea != nullptr &&
                                   getPrefixType(g_eng.pfx.pArea, wPacket) == kD3DefinitionPacketType;
    if ((g_eng.doc.bProtectMode & kD3ProtectDefinitions) == 0 && bDefinitionPacket)
        return ActDelete;
    f.grp.bGenerateNeeded |= 0x01;
    if ((f.bStyleTrack & kFmtStyleTracking) != 0) {
        if (c.replay == 0 && c.pSaved != nullptr && c.cbSaved >= 2)
            WdsPutU16(c.pSaved, f.settings.wDefinitionPacket);
        f.settings.wDefinitionPacket = wPacket;
        return ActMove;
    }
    // Outside style tracking the code keeps no second packet: it is cleared in the code.
    if (c.replay == 0 && (c.pFlags[0] & kVarFlagHasIds) != 0 && c.pFlags[1] >= 2) {
        const WORD wSecond = WdsGetU16(c.pFlags + 4);
        if (wSecond != 0 && g_eng.pfx.pArea != nullptr)
            (void)deletePrefix(g_eng.pfx.pArea, wSecond);
        WdsPutU16(c.pFlags + 4, 0);
    }
    return ActMove;
}
