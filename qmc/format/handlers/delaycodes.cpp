// delaycodes.cpp: the table of delayed codes and the delay code 0xD1/0x15 both ways, with the
// due-code marker 0xD1/0x16 that a page start puts before the codes that came due.
#include "format/handlers/delaycodes.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/packetuseseams.h"
#include "engine/textstore.h"
#include "format/breaks/pagestate.h"
#include "format/codefind.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/breaks/delayed.h"
#include "format/interp/interp.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <algorithm>

namespace {

constexpr BYTE kGrowBy = 5;
constexpr WORD kDelayNoticeNoMemory = 1;
constexpr BYTE kSuppressDelayed = 0x01;    // bit of FMTSTATE::bSuppressBreak

// Makes room for one more entry: kGrowBy entries more, or as many fewer as can be had down to
// one. False (notice 1 queued) when nothing can be had or the table is at its largest.
bool GrowDelayTable()
{
    FMTPAGESTATE& s = g_fmtPg;
    const UINT cHave = s.delayedCapacity;
    UINT cMore = std::min<UINT>(kGrowBy, kFmtDelayMaxEntries - cHave);
    for (; cMore > 0; --cMore) {
        const SIZE_T cb = SIZE_T(cHave + cMore) * sizeof(FMTDELAYENTRY);
        void* p = s.delayedCodes == nullptr ? HeapAlloc(GetProcessHeap(), 0, cb)
                                            : HeapReAlloc(GetProcessHeap(), 0, s.delayedCodes, cb);
        if (p != nullptr) {
            s.delayedCodes = static_cast<FMTDELAYENTRY*>(p);
            s.delayedCapacity = BYTE(cHave + cMore);
            return true;
        }
    }
    EngQueueNoticeCode(kDelayNoticeNoMemory);
    return false;
}

int FindKey(WORD wKey)
{
    const FMTPAGESTATE& s = g_fmtPg;
    for (int i = 0; i < s.delayedCount; ++i) {
        if (s.delayedCodes[i].key == wKey)
            return i;
    }
    return -1;
}

// The entries a due-code marker lists: its count byte and as many 6-byte entries as its data
// holds; fewer when the count claims more than the data has.
UINT MarkerEntries(const FMTCODEVIEW& v)
{
    if (v.cbData < 1)
        return 0;
    return std::min<UINT>(v.pData[0], (v.cbData - 1) / kFmtDelayEntryBytes);
}

FMTDELAYENTRY MarkerEntry(const FMTCODEVIEW& v, UINT i)
{
    const BYTE* p = v.pData + 1 + i * kFmtDelayEntryBytes;
    return {WdsGetU16(p), WdsGetU16(p + 2), WdsGetU16(p + 4)};
}

// Inverts the state word of the key in the text: the list of a due-code marker before the
// cursor, else a delay code after it. The cursor returns to where it was.
void ToggleInText(WORD wKey)
{
    const DWORD dwHome = EngTextCursorOffset();
    bool bDone = false;
    const WORD awMarker[] = {kFmtCodeDueMarker};
    while (!bDone && EngFindCodesBack(awMarker, 1) == 0) {
        FMTCODEVIEW v{};
        if (!FmtHandlerCode(&v))
            break;
        for (UINT i = 0; i < MarkerEntries(v) && !bDone; ++i) {
            BYTE* p = v.pData + 1 + i * kFmtDelayEntryBytes;
            if (WdsGetU16(p) == wKey) {
                WdsPutU16(p + 2, WORD(~WdsGetU16(p + 2)));
                bDone = true;
            }
        }
    }
    EngTextMoveForwardLong(LONG(dwHome) - LONG(EngTextCursorOffset()));
    const WORD awDelay[] = {kFmtCodeDelay};
    while (!bDone && EngFindCodeInListForward(awDelay, 1) == 0) {
        // The search stops after the code: the backward search finds the same code again.
        if (EngFindCodesBack(awDelay, 1) != 0)
            break;
        FMTCODEVIEW v{};
        if (!FmtHandlerCode(&v))
            break;
        if (FmtCodeHasPacketIds(1, v.pFlags, v.cbSize) == 0 && v.cbData >= 2 && WdsGetU16(v.pFlags + 2) == wKey) {
            WdsPutU16(v.pData, WORD(~WdsGetU16(v.pData)));
            bDone = true;
        }
        EngTextMoveForwardLong(LONG(v.cbSize));
    }
    const LONG lBack = LONG(dwHome) - LONG(EngTextCursorOffset());
    if (lBack < 0)
        EngTextMoveBackLong(-lBack);
    else
        EngTextMoveForwardLong(lBack);
}

}  // namespace

int FmtDelayedCodeAdd(WORD wKey, WORD wState, WORD wDuePage)
{
    FMTPAGESTATE& s = g_fmtPg;
    if (s.delayedCount >= s.delayedCapacity && !GrowDelayTable())
        return 1;
    // Descending by due page: the new entry goes after every entry due as late or later.
    int i = 0;
    while (i < s.delayedCount && s.delayedCodes[i].duePage >= wDuePage)
        ++i;
    std::copy_backward(s.delayedCodes + i, s.delayedCodes + s.delayedCount, s.delayedCodes + s.delayedCount + 1);
    s.delayedCodes[i] = FMTDELAYENTRY{wKey, wState, wDuePage};
    ++s.delayedCount;
    return 0;
}

int FmtDelayedCodeRemove(WORD wKey, WORD* pwState)
{
    FMTPAGESTATE& s = g_fmtPg;
    const int i = FindKey(wKey);
    if (i < 0)
        return 0;
    *pwState = s.delayedCodes[i].state;
    std::copy(s.delayedCodes + i + 1, s.delayedCodes + s.delayedCount, s.delayedCodes + i);
    --s.delayedCount;
    return 1;
}

void FmtDelayedCodeToggle(WORD wKey)
{
    FMTPAGESTATE& s = g_fmtPg;
    const int i = FindKey(wKey);
    if (i >= 0)
        s.delayedCodes[i].state = WORD(~s.delayedCodes[i].state);
    else if (s.delayCodeCount != 0)
        ToggleInText(wKey);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

int FmtDelayCode(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTCODEVIEW v{};
    if (!FmtHandlerCode(&v))
        return ActIgnore;
    const DWORD dwAt = EngTextCursorOffset();
    if (FmtCodeHasPacketIds(1, v.pFlags, v.cbSize) != 0 || v.cbData < 4) {
        EngRegisterPacketUse(0, dwAt);
        return ActDeleteNested;
    }
    const WORD wKey = WdsGetU16(v.pFlags + 2);
    EngRegisterPacketUse(wKey, dwAt);
    ++g_fmtPg.delayCodeCount;
    const WORD wDue = WORD(WdsGetU16(v.pData + 2) + g_fmtPg.pageCount);
    return FmtDelayedCodeAdd(wKey, WdsGetU16(v.pData), wDue) != 0 ? ActIgnore : ActMove;
}

int FmtDelayCodeBack(BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTCODEVIEW v{};
    if (!FmtHandlerCode(&v) || FmtCodeHasPacketIds(1, v.pFlags, v.cbSize) != 0 || v.cbData < 4)
        return 0;
    const WORD wKey = WdsGetU16(v.pFlags + 2);
    EngRegisterPacketUse(wKey, EngTextCursorOffset());
    if (g_fmtPg.delayCodeCount > 0)
        --g_fmtPg.delayCodeCount;
    WORD wState = 0;
    if (FmtDelayedCodeRemove(wKey, &wState) != 0)
        WdsPutU16(v.pData, wState);
    return 0;
}

int FmtDelayCodeStep(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTCODEVIEW v{};
    if (!FmtHandlerCode(&v))
        return ActIgnore;
    // A list that no longer matches the entries due here goes with the codes it brought in;
    // the page start puts the right ones in again.
    (void)FmtDueDelayedCodes();
    if (replay == 0 && FmtDueCodesDiffer(v.pData, v.cbData) != 0)
        return ActDeleteInBracket;
    for (UINT i = 0; i < MarkerEntries(v); ++i) {
        WORD wState = 0;
        (void)FmtDelayedCodeRemove(MarkerEntry(v, i).key, &wState);
    }
    g_fmt.bSuppressBreak |= kSuppressDelayed;
    return ActMove;
}

int FmtDueCodesBack(BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTCODEVIEW v{};
    if (FmtHandlerCode(&v)) {
        for (UINT i = 0; i < MarkerEntries(v); ++i) {
            const FMTDELAYENTRY e = MarkerEntry(v, i);
            (void)FmtDelayedCodeAdd(e.key, e.state, e.duePage);
        }
    }
    g_fmt.bSuppressBreak &= BYTE(~kSuppressDelayed);
    return 0;
}
