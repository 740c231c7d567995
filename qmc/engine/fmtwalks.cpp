// fmtwalks.cpp: the engine base's walks for the formatter: the walk while the walk option is on
// and the skip over codes that an insertion may pass.
#include "engine/enghooks.h"
#include "engine/fmtsupport.h"

#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/textstore.h"

#include <algorithm>

namespace {

constexpr WORD kCodeWalkEnd = 0x08E2;   // a forward walk stops before this word

}  // namespace

int EngWalkWhileOption(WORD* pwLast)
{
    if (pwLast != nullptr)
        *pwLast = 0;
    int cPassed = 0;
    // The formatter may turn the option off as it passes a code, so it is read before each step.
    while ((g_eng.bEditOptions2 & kEngEdit2WalkOption) != 0) {
        WORD w = 0;
        if ((g_eng.bPairFlags & kEngPairBack) != 0) {
            if (EngTextCursorOffset() == 0)
                break;
            // FmtCodeRetreat answers the code now after the cursor: the one it passed.
            w = EngCodeRetreat();
        } else {
            w = EngCodePeek();
            if (g_eng.bAtEnd || w == kCodeWalkEnd)
                break;
            (void)EngCodeAdvance();
        }
        ++cPassed;
        if (pwLast != nullptr)
            *pwLast = w;
    }
    return cPassed;
}

int EngSkipPermitted()
{
    constexpr WORD kCodeStopDD = 0x02DD;
    constexpr BYTE kClassText = 1;
    constexpr BYTE kLevelCursor = 1;
    if (g_eng.fSkipPermittedRunning != 0)
        return 0;
    g_eng.fSkipPermittedRunning = 1;
    const BYTE hStart = EngMarkHere();
    WORD w = 0;
    for (;;) {
        w = EngCodePeek();
        if (g_eng.bAtEnd || w == kCodeStopDD)
            break;
        if (EngCodeAllowedHere(BYTE(w & 0xFF), BYTE(w >> 8)) == 0)
            break;
        (void)EngCodeAdvance();
    }
    int iResult = 0;
    if (!g_eng.bAtEnd && EngCodePermissionClass(w) != kClassText) {
        EngMarkFree(hStart);
        iResult = EngInsertWalkStop(w, 0, kLevelCursor);
    } else {
        EngMarkReturn(hStart);
    }
    g_eng.fSkipPermittedRunning = 0;
    return iResult;
}

int EngInsertObjectRecord(WORD wNumber, BYTE* pRecord, int bMark)
{
    constexpr BYTE kObjectGroup = 0xD3;
    constexpr BYTE kObjectSubgroup = 14;       // the code 0x0ED3
    constexpr BYTE kObjectFlags = 0x80;        // the record carries a packet list
    constexpr BYTE kObjectFlagsSgml = 0x87;
    constexpr BYTE kObjectIds = 10;            // the list's length; the first id is the object's
    std::fill(pRecord, pRecord + kEngObjectRecordSize, BYTE(0));
    pRecord[0] = EngCallHook(g_engHooks.pfnSgmlEditingActive, FALSE) ? kObjectFlagsSgml : kObjectFlags;
    pRecord[1] = kObjectIds;
    pRecord[2] = BYTE(wNumber & 0xFF);
    pRecord[3] = BYTE(wNumber >> 8);
    pRecord[kEngObjectRecordSize - 1] = 1;
    if (bMark != 0)
        EngKeepInsertionMark(0);
    // The size argument counts the code's whole size less 2: the record and 7 bytes of frame.
    const int iResult = EngInsertCode(kObjectGroup, kObjectSubgroup, kEngObjectRecordSize + 7, pRecord,
                                      /*pHook=*/nullptr, /*pHookArg=*/nullptr);
    EngCallHook(g_engHooks.pfnRefreshAtCursor, 0, 0);
    return iResult;
}
