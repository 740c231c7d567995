// groupd3.cpp: the margin rows of group 0xD2 and the line and paragraph rows of group 0xD3 that
// the interpreter applies itself: left and right margins, line and paragraph spacing, line
// limits, style-definition runs, the style packet, line numbering, ForcePage and definitions.
#include "format/interp/internal.h"

#include "codes/styletree.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/groupseams.h"
#include "display/lines/dsppage.h"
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
constexpr UINT kD3NumberingOnAt = 7;        // its on-flag
constexpr UINT kD3NumberingStartAt = 19;    // its first number
constexpr BYTE kD3NumberingFilled = 0x01;   // data byte 2: the fields are the code's own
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
    // The web view lays its text out without page margins.
    *pwMargin = (f.bViewFlags & 0x01) != 0 ? 0 : wNew;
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
    const struct { UINT at; WORD w; } words[] = {
        {5, d.font}, {13, d.attributes}, {15, d.font}, {17, d.distance}, {kD3NumberingStartAt, f.docLineNumFirst},
    };
    for (const auto& w : words) {
        if (w.at + 2 <= cbData)
            WdsPutU16(pData + w.at, w.w);
    }
    for (UINT i = 0; i < 4; ++i) {
        if (21 + i < cbData)
            pData[21 + i] = d.color[i];
    }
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
    FmtUpdateLineLimits();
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
        StyTreeSetCurrent(f.grp.wStyleNode, kD3StyleRunCode);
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
        f.grp.wStyleNode = StyTreeStepBack(f.grp.wParaStyle);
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
        WdsPutU16(c.pData + 3, GrpFirstPacketId(c));
        if ((c.pData[kD3NumberingAt] & kD3NumberingFilled) == 0)
            FmtFillLineNumbering(c.pData, c.cbData);
        // FIXME: a code whose font index no longer names its font entry is not refreshed from
        // its font packet yet (the font list's entries carry no font id to compare).
    }
    const bool bWasOn = (f.settings.abLineNumbering[kD3NumberingOnAt - kD3NumberingAt] & 0x01) != 0;
    const FMTSETFIELD fld{f.settings.abLineNumbering, c.pData + kD3NumberingAt, kFmtLineNumberingBytes,
                          c.cbSaved >= kFmtLineNumberingBytes ? c.pSaved : nullptr};
    const int iAction = FmtApplySettingFields(c.replay, 0, &fld, 1);
    if (iAction != ActMove)
        return iAction;
    const bool bOn = (c.pData[kD3NumberingOnAt] & 0x01) != 0;
    f.lineNumFlags = BYTE((f.lineNumFlags & ~0x01) | (bOn ? 0x01 : 0));
    if (bOn) {
        if (!bWasOn)
            f.lineNumber = WdsGetU16(c.pData + kD3NumberingStartAt);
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
