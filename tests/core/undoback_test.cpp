// undoback_test.cpp: undoing back to a step, and the restart of outline numbering, by the
// handlers they run.
#include "core/seamnames.h"

#include "commands/undoseams.h"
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

std::vector<LONG> g_undone;   // the Undo handler's level counts
int RecordUndo(CQMToken* pToken)
{
    g_undone.push_back(pToken->ParamValue(0));
    return 0;
}

TEST(UndoBack, OnlyAnUndoableStepBelowTheCountIsUndoneByItsLevelsPosition)
{
    CTokTestHandler undo(kCmdUndo, RecordUndo);
    g_edtUndoSeams = EDTUNDOSEAMS{};
    g_edtUndoSeams.cCurrent = 6;
    g_edtUndoSeams.awPosition[2] = 4;
    g_edtUndoSeams.awPosition[3] = 0;
    DOCSTATE* const pOldCur = g_eng.pDocCur;
    g_eng.pDocCur = &g_eng.doc;
    struct ROW {
        const char* name;
        BOOL fUndoOn;
        BYTE bFlags;
        WORD wLevel;
        WORD wSelection;
        int nResult;
        std::vector<LONG> undone;
        bool fSelectionPath;
    } rows[] = {
        {"undo is off", FALSE, 0x02, 2, 0, 0, {}, false},
        {"not undoable", TRUE, 0x00, 2, 0, 0, {}, false},
        {"excluded", TRUE, 0x82, 2, 0, 0, {}, false},
        {"a level past the count", TRUE, 0x02, 6, 0, 0, {}, false},
        {"six less position four", TRUE, 0x02, 2, 0, 1, {2}, false},
        {"a position of 0 undoes 0", TRUE, 0x02, 3, 0, 1, {0}, false},
        {"a selection undoes by its own path", TRUE, 0x02, 2, 1, 1, {}, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_undone.clear();
        EngSeamCallsClear();
        g_edtUndoSeams.fUndoOn = row.fUndoOn;
        g_eng.doc.wSelection = row.wSelection;
        EDTUNDOSTEP step{row.bFlags, row.wLevel, 0x1234};
        EXPECT_EQ(EngUndoBackTo(&step, FALSE), row.nResult);
        EXPECT_EQ(step.wState, row.nResult == 1 ? kEdtUndoStepSpent : 0x1234);
        EXPECT_EQ(g_undone, row.undone);
        const std::vector<std::string> names = SeamNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "BarSelectionUndo"), row.fSelectionPath ? 1 : 0);
    }
    // The refresh asks for redraw 4 and keeps bit 0x80 of the word.
    g_eng.doc.wSelection = 0;
    g_eng.redraw.flags = 0x81;
    EDTUNDOSTEP step{0x02, 2, 0};
    EngSeamCallsClear();
    EXPECT_EQ(EngUndoBackTo(&step, TRUE), 1);
    EXPECT_EQ(g_eng.redraw.flags, 0x84) << "the update is given redraw 4 with bit 0x80 kept";
    g_eng.redraw.flags = 0;
    g_eng.pDocCur = pOldCur;
    g_edtUndoSeams = EDTUNDOSEAMS{};
}

std::u16string g_numbered;
int RecordNumber(CQMToken* pToken)
{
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
