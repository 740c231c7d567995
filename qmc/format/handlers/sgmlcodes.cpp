// sgmlcodes.cpp: SGML element codes in a document without an SGML model.
#include "format/handlers/sgmlcodes.h"

#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "engine/inshandlers.h"
#include "format/handlers/structstate.h"
#include "format/handlers/syncrun.h"
#include "format/interp/interp.h"
#include "format/state/widewidth.h"

namespace {

// Handles SGML element codes both ways: the forward handlers measure a shown element's mark as
// text and move the shared shown-code depth, and the step back gives the width back and moves the
// depth the other way. That depth, the SGML state bits and the element count live in the global
// formatter state, so a change to a forward step needs the matching change in the backward switch.
// An element end reads its display bit from its saved area, an element begin from its own data.
constexpr UINT kSgmEndSaved = 25;
constexpr UINT kSgmEndDisplayByte = 14;
constexpr BYTE kSgmShown = 0x01;
constexpr BYTE kSgmClosed = 0x02;          // bSgmlState: an element has just closed
constexpr BYTE kSgmResizeFailed = 0x80;
constexpr WORD kSgmStateBit100 = 0x0100;
constexpr int kSgmResizeAction = 2;
constexpr WORD kSgmOpenElementWord = 0x20E1;   // an element begin on the open-code stack

enum : BYTE {
    kSgmBegin = 0x20,
    kSgmEndA = 0x21,
    kSgmEnd = 0x22,
    kSgmEndB = 0x23,
    kSgmMarkStar = 0x2A,
    kSgmMarkPlus = 0x2B,
    kSgmMarkComma = 0x2C,
    kSgmMarkMinus = 0x2D,
};

// The flags byte after an element begin's name, or 0 when the data ends with the name.
BYTE SgmBeginFlags(const FMTHCODE& c)
{
    // For the name AB, i stops at the terminator at offset 4, so the flags byte is at 6: seven
    // data bytes yield it, six yield 0. Empty or unterminated data also yields 0.
    UINT i = 0;
    while (i + 1 < c.cbData && FmtGetWord(c.pData + i) != 0)
        i += 2;
    return i + 2 < c.cbData ? c.pData[i + 2] : 0;
}

void SgmDepth(int iStep)
{
    // The depth stops at zero, because a further decrement would wrap the byte to 255.
    BYTE& b = g_fmt.shownCodeDepth;
    if (iStep > 0)
        ++b;
    else if (b != 0)
        --b;
}

void SgmElementClosedBack()
{
    FMTSTRUCTSTATE& s = g_fmtStruct;
    g_fmt.bSgmlState &= BYTE(~kSgmClosed);
    if (s.cSgmlElements != 0)
        --s.cSgmlElements;
}

} // namespace

int FmtSgmlElementCode(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return ActMove;
    if ((SgmBeginFlags(c) & kSgmShown) != 0) {
        (void)FmtAdvanceWideChar(' ');
        SgmDepth(+1);
    }
    return ActMove;
}

bool FmtSgmlFindOpenElement(DWORD* pdwOffset)
{
    WORD i = 0;
    const int iFound = EngCodeStackFind(kSgmOpenElementWord, pdwOffset, &i);
    return iFound == 2 || iFound == 4;
}

int FmtSgmlElementEndCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return ActMove;
    // Only a pass with replay 0 may resize the saved area; a failure leaves before the depth or
    // the element count changes.
    if (replay == 0 && !FmtHandlerSizeSaved(&c, kSgmEndSaved)) {
        f.bSgmlState |= kSgmResizeFailed;
        return kSgmResizeAction;
    }
    // The length is tested again because a replay skips the sizing above.
    if (c.cbSaved > kSgmEndDisplayByte && (c.pSaved[kSgmEndDisplayByte] & kSgmShown) != 0) {
        (void)FmtAdvanceWideChar('#');
        SgmDepth(-1);
    }
    // The closing copies after the end follow the codes recorded after the open element begin.
    DWORD dwBegin = 0;
    if (replay == 0 && FmtSgmlFindOpenElement(&dwBegin))
        (void)FmtSyncRunFromRecord(dwBegin, kFmtSyncNoPlace, kFmtSyncSgml);
    f.bSgmlState |= kSgmClosed;
    ++g_fmtStruct.cSgmlElements;
    return ActMove;
}

void FmtSgmlBack()
{
    FMTSTATE& f = g_fmt;
    FMTSTRUCTSTATE& s = g_fmtStruct;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return;
    // The subgroup is the high byte of the code word: 0x20E1 gives 0x20, an element begin.
    const BYTE bSub = BYTE(c.wCode >> 8);
    // The mark codes keep their shown bit in the last data byte; the length test guards empty
    // data.
    const bool bShown = c.cbData != 0 && (c.pData[c.cbData - 1] & kSgmShown) != 0;
    switch (bSub) {
    case kSgmBegin:
        if ((SgmBeginFlags(c) & kSgmShown) != 0) {
            FmtRetreatWideChar(' ');
            SgmDepth(-1);
        }
        SgmElementClosedBack();
        return;
    case kSgmEndA:
    case kSgmEndB:
        f.bSgmlState |= kSgmClosed;
        return;
    case kSgmEnd:
        if (c.cbSaved > kSgmEndDisplayByte && (c.pSaved[kSgmEndDisplayByte] & kSgmShown) != 0) {
            FmtRetreatWideChar('#');
            // The forward pass lowered the depth at this end, so going back raises it.
            SgmDepth(+1);
        }
        SgmElementClosedBack();
        return;
    case kSgmMarkStar:
    case kSgmMarkComma:
        if (bShown) {
            FmtRetreatWideChar(bSub == kSgmMarkStar ? '*' : ',');
            SgmDepth(-1);
        }
        if (bSub == kSgmMarkComma)
            s.wSgmlStateWord &= WORD(~kSgmStateBit100);
        return;
    case kSgmMarkPlus:
    case kSgmMarkMinus:
        if (bShown) {
            FmtRetreatWideChar(bSub == kSgmMarkPlus ? '+' : '-');
            SgmDepth(+1);
        }
        if (bSub == kSgmMarkMinus)
            s.wSgmlStateWord |= kSgmStateBit100;
        return;
    default:
        return;
    }
}
