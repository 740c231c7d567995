// styles.cpp: the style codes that open a style.
#include "format/interp/styles.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "engine/stylecodeseams.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "format/interp/outline.h"

namespace {

constexpr UINT kStyLevelByte = 2;
constexpr int kStyCheckEnds = 2;
constexpr BYTE kStyProtectRepair = 0x20;
constexpr BYTE kStyProtectFailed = 0x40;
constexpr BYTE kStyListLevelFirst = 0x21;
constexpr BYTE kStyListLevelLast = 0x2C;
constexpr BYTE kStyLineFlagsCleared = 0x80;
constexpr BYTE kStyMarkerFlag40 = 0x20;
constexpr BYTE kStySgmlOpen = 0x02;
constexpr BYTE kStyFinishAll = 0x00;     // 0xDD/0x00: the packet is taken in use

enum class STYSTEP { Go, Stop };

// Steps 1 to 4 of a style that opens: the check, the saved area and outline level, the packet.
// *piAction holds the action when the step says Stop.
STYSTEP StyOpen(int replay, BYTE bSub, BYTE bLineBits, int* piAction)
{
    FMTSTRUCTSTATE& s = g_fmtStruct;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c)) {
        *piAction = ActMove;
        return STYSTEP::Stop;
    }
    if (replay == 0) {
        const int iCheck = EngStyleCodeCheck();
        if (iCheck == kStyCheckEnds) {
            *piAction = iCheck;
            return STYSTEP::Stop;
        }
        if (iCheck != 0 && EngStyleCodeRepair() != 0) {
            BYTE& bMode = g_eng.doc.bProtectMode;
            if ((bMode & kStyProtectRepair) != 0)
                bMode |= kStyProtectFailed;
            *piAction = ActInterpretNext;
            return STYSTEP::Stop;
        }
        if (!FmtHandlerCode(&c)) {
            *piAction = ActMove;
            return STYSTEP::Stop;
        }
    }
    const BYTE bLevel = c.cbData > kStyLevelByte ? c.pData[kStyLevelByte] : kFmtNoOutlineLevel;
    const bool bOutline = bLevel < kFmtNoOutlineLevel;
    if (replay == 0 && !FmtHandlerSizeSaved(&c, bOutline ? kFmtOutlineSavedBytes : 0) && bOutline) {
        *piAction = ActMove;
        return STYSTEP::Stop;
    }
    s.bStyleLine |= bLineBits;
    if (bOutline) {
        s.fOutlineLevel = 1;
        s.bStyleLine |= kFmtStyleLineOutline;
        FmtAdvanceOutlineLevel(c.cbSaved >= kFmtOutlineSavedBytes ? c.pSaved : nullptr, bLevel);
    }
    const WORD wPacket = c.nIds != 0 ? FmtGetWord(c.pIds) : WORD(0);
    if (bSub == kStyFinishAll) {
        EngStylePacketUse(wPacket);
        s.bStyleLine |= kFmtStyleLinePacket;
    }
    if (bLevel >= kStyListLevelFirst && bLevel <= kStyListLevelLast) {
        s.bStyleLine |= kFmtStyleLineListLevel;
        g_fmt.bLineFlags &= BYTE(~kStyLineFlagsCleared);
    } else {
        const BYTE bKind = FmtStylePacketKind(wPacket);
        if (bKind == 'L')
            s.bStyleKind |= 0x01;
        else if (bKind == 'M')
            s.bStyleKind |= 0x02;
    }
    return STYSTEP::Go;
}

int StyOn(int replay, BYTE bSub)
{
    int iAction = ActMove;
    if (StyOpen(replay, bSub, 0, &iAction) == STYSTEP::Stop)
        return iAction;
    return EngStyleCodeFinish();
}

} // namespace

BYTE FmtStylePacketKind(WORD wPacket)
{
    const PFXCACHEENTRY* pEntry = wPacket != 0 ? PfxCacheGet(wPacket) : nullptr;
    if (pEntry == nullptr)
        return 0xFF;
    const BYTE b = pEntry->bKind;
    return (b >= 16 && b <= 126) || b == 236 || b == 237 ? b : BYTE(0xFF);
}

int FmtApplyStyleOn(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    return StyOn(replay, 0x00);
}

int FmtApplyStyleOnA(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    return StyOn(replay, 0x0A);
}

int FmtApplyStyleBegin(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    if (replay == 0 && f.wOpenStyle != 0 && (f.bSgmlState & kStySgmlOpen) == 0) {
        // A paragraph style ends its paragraph before another begins.
        EngInsertByte(kCodeHardReturn);
        return ActInterpretNext;
    }
    int iAction = ActMove;
    if (StyOpen(replay, kStyFinishAll, kFmtStyleLineBegin | kFmtStyleLinePacket, &iAction) == STYSTEP::Stop)
        return iAction;
    FMTHCODE c{};
    if (FmtHandlerCode(&c) && c.nIds != 0) {
        f.wOpenStyle = FmtGetWord(c.pIds);
        if (PfxPacketHasFlag40(f.wOpenStyle) != 0)
            f.bMarkerByte |= kStyMarkerFlag40;
    }
    return EngStyleCodeFinish();
}
