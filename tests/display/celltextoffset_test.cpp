// Tests of the vertical offset of a cell's drawn text, which the selection highlighting and the
// caret add to a cell's lines.
#include "display/celltextoffset.h"

#include "display/lines/dsptables.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

namespace {

TEST(CellTextOffset, TheOffsetTheRowDrawingAppliedInPageViewOnly)
{
    const struct {
        const char* name;
        bool fView;
        WORD wViewMode;
        BYTE bCellFlags;
        WORD wApplied;
        DWORD iLine;
        LONG lOffset;
    } rows[] = {
        {"a centred cell in page view", true, kVwViewPage, 0, 300, 4, 300},
        {"its later lines move with it", true, kVwViewPage, 0, 300, 9, 300},
        {"a top-aligned cell", true, kVwViewPage, 0, 0, 4, 0},
        {"the draft view draws cells top-aligned", true, kVwViewDraft, 0, 300, 4, 0},
        {"the web view likewise", true, kVwViewWeb, 0, 300, 4, 0},
        {"a cell continued from the page before", true, kVwViewPage, kDceContinued, 300, 4, 0},
        {"no view", false, kVwViewPage, 0, 300, 4, 0},
    };
    VIEWSTATE* pSaved = g_dsp.pView;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        VIEWSTATE view{};
        view.wViewMode = r.wViewMode;
        g_dsp.pView = r.fView ? &view : nullptr;
        DSPCELL cell{};
        cell.cellFlags = r.bCellFlags;
        cell.alignKind = 1;
        cell.alignOffset = 999;   // asked for, not yet drawn: the highlight follows the drawing
        cell.appliedOffset = r.wApplied;
        cell.firstLine = 4;
        cell.lineCount = 6;
        EXPECT_EQ(DspCellTextOffset(cell, 0, r.iLine), r.lOffset);
    }
    g_dsp.pView = pSaved;
}

}  // namespace
