// undoback_test.cpp: undoing back to a step, and the restart of outline numbering, by the
// handlers they run.
#include "cmdnumbers.h"
#include "core/seamnames.h"

#include "core/dispatch.h"
#include "core/outlineset.h"
#include "core/token.h"
#include "core/undoback.h"
#include "display/dspseams.h"
#include "engine/engstate.h"
#include "graphics/seams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One entry per run of the handler, so an empty list means Undo never ran, while {0} means it ran
// and was asked for 0 levels.
std::vector<LONG> g_undone;   // the Undo handler's level counts
int RecordUndo(CQMToken* pToken)
{
    g_undone.push_back(pToken->ParamValue(0));
    return 0;
}
int g_cSelectOn = 0;          // selections made again by the preview's revert
int RecordSelectOn(CQMToken*)
{
    ++g_cSelectOn;
    return 0;
}

// The step table holds done steps 4, 6, 7, 9 (U = 4) and the undone step 12.
void MakeSteps()
{
    // Five entries are stored and the last one counts as undone, so 5 - 1 = 4 are done and step 9
    // is the top.
    DOCSTATE& d = g_eng.doc;
    d = DOCSTATE{};
    const WORD aw[] = {4, 6, 7, 9, 12};
    d.cUndoSteps = 5;
    for (WORD i = 0; i < 5; ++i)
        d.aUndoSteps[i] = UNDOSTEP{aw[i], 1, 0, 0, 0};
    d.cRedoSteps = 1;
}

TEST(UndoBack, OnlyAShownPreviewOlderThanTheTopStepIsUndoneByTheStepsAboveIt)
{
    CTokTestHandler undo(kCmdUndo, RecordUndo);
    CTokTestHandler select(kCmdSelectOn, RecordSelectOn);
    DOCSTATE* const pOldCur = g_eng.pDocCur;
    // Built once for all rows: the recording handler undoes nothing, so the table stays the same
    // from row to row.
    MakeSteps();
    struct ROW {
        const char* name;
        bool fDocument;
        BYTE bFlags;
        WORD wStep;
        WORD wSelection;
        int nResult;
        std::vector<LONG> undone;
        bool fSelectionPath;
    } rows[] = {
        {"no current document", false, 0x02, 6, 0, 0, {}, false},
        {"not shown", true, 0x00, 6, 0, 0, {}, false},
        {"begun in a box context", true, 0x82, 6, 0, 0, {}, false},
        {"the top step itself", true, 0x02, 9, 0, 0, {}, false},
        {"an undone step is not older than the top", true, 0x02, 12, 0, 0, {}, false},
        {"steps 7 and 9 lie above step 6", true, 0x02, 6, 0, 1, {2}, false},
        {"the oldest step: three above it", true, 0x02, 4, 0, 1, {3}, false},
        {"a step the table no longer holds asks 0", true, 0x02, 5, 0, 1, {0}, false},
        {"a selection is made again after the undo", true, 0x02, 6, 1, 1, {2}, true},
    };
    // The count asked for is the number of done steps above the wanted one: step 6 sits at index 1
    // of 4, 6, 7, 9, so 3 - 1 = 2 levels. Step 5 is not found, and the call still returns 1 after
    // asking for 0.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_undone.clear();
        g_cSelectOn = 0;
        g_eng.pDocCur = row.fDocument ? &g_eng.doc : nullptr;
        g_eng.doc.wSelection = row.wSelection;
        EDTUNDOSTEP step{row.bFlags, row.wStep, 0x1234};
        EXPECT_EQ(EngUndoBackTo(&step, FALSE), row.nResult);
        // The word 0x1234 is only a marker: a refused call must leave it alone, and a call that
        // returns 1 replaces it.
        EXPECT_EQ(step.wState, row.nResult == 1 ? kEdtUndoStepSpent : 0x1234);
        EXPECT_EQ(g_undone, row.undone);
        EXPECT_EQ(g_cSelectOn, row.fSelectionPath ? 1 : 0);
    }
    // The refresh asks for redraw 4 and keeps bit 0x80 of the word.
    g_eng.pDocCur = &g_eng.doc;
    g_eng.doc.wSelection = 0;
    // The rows above pass FALSE, so the refresh is seen only here. From 0x81 the low bit goes, 4
    // comes in and 0x80 stays: 0x84.
    g_eng.redraw.flags = 0x81;
    EDTUNDOSTEP step{0x02, 6, 0};
    EngSeamCallsClear();
    EXPECT_EQ(EngUndoBackTo(&step, TRUE), 1);
    EXPECT_EQ(g_eng.redraw.flags, 0x84) << "the update is given redraw 4 with bit 0x80 kept";
    g_eng.redraw.flags = 0;
    g_eng.pDocCur = pOldCur;
    g_eng.doc = DOCSTATE{};
}

std::u16string g_numbered;
int RecordNumber(CQMToken* pToken)
{
    // Units are appended up to the terminating zero, so a second run without a clear would show as
    // "11".
    for (auto* pw = static_cast<const WCHAR16*>(pToken->ParamPointer(0)); *pw != 0; ++pw)
        g_numbered.push_back(static_cast<char16_t>(*pw));
    return pToken->m_wNumber;
}

TEST(OutlineNumbering, TheRestartRunsTheNumberingHandlerWithOne)
{
    CTokTestHandler number(kCmdOutlineSetParagraphNumber, RecordNumber);
    g_numbered.clear();
    EngOutlineRestartNumbering();
    EXPECT_EQ(g_numbered, u"1");
}

}   // namespace
