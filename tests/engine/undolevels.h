// undolevels.h: makes and drops entries of the current document's undo step table (the bracket
// table) for tests, as the editing layer's undo levels will: ascending by step number.
#pragma once

#include "engine/engstate.h"

#include <gtest/gtest.h>

#include <algorithm>

// Adds an entry for the serial with the two counts, keeping the table ascending. An entry the
// serial already has gets the counts.
inline UNDOSTEP& UndoLevelMake(WORD wSerial, WORD cBrackets = 0, WORD cBefore = 0)
{
    DOCSTATE& d = g_eng.doc;
    UNDOSTEP* pBegin = d.aUndoSteps;
    UNDOSTEP* pEnd = d.aUndoSteps + d.cUndoSteps;
    UNDOSTEP* p = std::lower_bound(pBegin, pEnd, wSerial,
                                   [](const UNDOSTEP& s, WORD w) { return s.wStep < w; });
    if (p == pEnd || p->wStep != wSerial) {
        EXPECT_LT(d.cUndoSteps, kEngUndoSteps) << "undo step table full";
        std::move_backward(p, pEnd, pEnd + 1);
        *p = UNDOSTEP{wSerial, 0, 0, 0, 0};
        ++d.cUndoSteps;
    }
    p->cBrackets = cBrackets;
    p->cBefore = cBefore;
    return *p;
}

// Removes the serial's entry; nothing when it has none.
inline void UndoLevelDrop(WORD wSerial)
{
    DOCSTATE& d = g_eng.doc;
    UNDOSTEP* pEnd = d.aUndoSteps + d.cUndoSteps;
    UNDOSTEP* p = std::find_if(d.aUndoSteps, pEnd, [wSerial](const UNDOSTEP& s) { return s.wStep == wSerial; });
    if (p == pEnd)
        return;
    std::move(p + 1, pEnd, p);
    --d.cUndoSteps;
    d.iUndoStepLast = 0;
}

// The serial's entry, or null.
inline const UNDOSTEP* UndoLevel(WORD wSerial)
{
    const DOCSTATE& d = g_eng.doc;
    for (WORD i = 0; i < d.cUndoSteps; ++i) {
        if (d.aUndoSteps[i].wStep == wSerial)
            return &d.aUndoSteps[i];
    }
    return nullptr;
}
