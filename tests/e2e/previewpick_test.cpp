// previewpick_test.cpp: a face the user rests on in the face list is shown on the selected text,
// the highlight following it; a face rested on (previewed, then taken back)
// and then chose is the face of the selected text: the preview's own font code, gone with its
// undone step, takes its packet with it, and the choice must not find that packet's old id. A
// previewed face taken back as the pointer leaves the list leaves the text selected as before,
// its highlight reaching to the insertion point again.
#include "e2etest.h"

#include "bars/featprev/featprev.h"
#include "bars/featprev/previewstep.h"
#include "core/token.h"
#include "core/undoback.h"
#include "format/breaks/linemeasure.h"
#include "format/cursorx.h"
#include "engine/markers.h"

namespace previewpick_e2e {

class PreviewPick : public EndToEnd {
protected:
    void TearDown() override
    {
        g_eng.fStateOneFlag = m_fPreviewsWere;
        EndToEnd::TearDown();
    }
    static int Face(const char16_t* pszFace)
    {
        CQMToken tok(TestCommandNumber("Font"));
        if (tok.SetParamCount(1) == 0 || tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(pszFace)) == 0)
            return -1;
        return tok.Send();
    }
    // The right end of the first line's ink, document units.
    LONG InkRight()
    {
        FormatDocument();
        for (const LINEINK& l : FirstPageLineInk(false, true))
            if (l.bInk)
                return l.right;
        return -1;
    }
    BYTE m_fPreviewsWere = g_eng.fStateOneFlag;
};

TEST_F(PreviewPick, TheFaceChosenAfterItsPreviewIsTheFaceOfTheSelection)
{
    ASSERT_EQ(Typed("Hello preview world"), 0);
    const LONG xPlain = InkRight();
    ASSERT_EQ(Command("SelectLineBegin"), 0);
    ASSERT_NE(g_eng.doc.wSelection, 0);
    const LONG xAnchor = g_eng.doc.selAnchor.x;   // the line's end: the selection was made backwards
    g_eng.fStateOneFlag = 1;   // the display setting that lets previews open
    ASSERT_NE(EngUndoBegin(nullptr, CFeaturePreview::kOpenBarList), nullptr);

    // The pointer rests on the monospaced face: the selection shows it, its highlight reaching
    // the wider text's end.
    ASSERT_EQ(g_pFeaturePreview->BeginApply(2, CFeaturePreview::kApplyDropList), 2);
    ASSERT_EQ(Face(u"DejaVu Sans Mono"), 0);
    g_pFeaturePreview->EndApply(CFeaturePreview::kApplyDropList);
    EXPECT_GT(g_eng.doc.selAnchor.x, xAnchor) << "the highlight follows the previewed text";
    const LONG xPreviewed = InkRight();
    ASSERT_GT(xPreviewed, xPlain) << "the previewed face is wider";

    // A click on it: the face box ends the preview, then sends the face.
    (void)BarEndFeaturePreview();
    ASSERT_NE(g_eng.doc.wSelection, 0) << "the revert selects the text again";
    ASSERT_EQ(Face(u"DejaVu Sans Mono"), 0);
    EXPECT_EQ(InkRight(), xPreviewed) << "the chosen face is the selection's";
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(InkRight(), xPlain) << "one undo takes the choice back";
}

TEST_F(PreviewPick, LeavingTheListTakesThePreviewBackAndTheHighlightReachesTheInsertionPointAgain)
{
    ASSERT_EQ(Typed("Hello preview world"), 0);
    const LONG xPlain = InkRight();
    ASSERT_EQ(Command("SelectLineBegin"), 0);
    const DOCSTATE& d = g_eng.doc;
    ASSERT_NE(d.wSelection, 0);
    const LONG xAnchor = d.selAnchor.x;
    const LONG xInsert = FmtCursorX();
    const DWORD iInsertLine = FmtLineIndex();
    ASSERT_NE(xAnchor, xInsert);
    ASSERT_NE(EngMarkSlot(d.hSavedInsertMark), nullptr);
    const DWORD dwInsert = EngMarkSlot(d.hSavedInsertMark)->dwDist;
    g_eng.fStateOneFlag = 1;
    ASSERT_NE(EngUndoBegin(nullptr, CFeaturePreview::kOpenBarList), nullptr);
    (void)g_pFeaturePreview->BeginApply(2, CFeaturePreview::kApplyDropList);
    ASSERT_EQ(Face(u"DejaVu Sans Mono"), 0);
    g_pFeaturePreview->EndApply(CFeaturePreview::kApplyDropList);

    // The pointer leaves the list: the revert with its redraw, as the preview's mouse hook does it.
    ASSERT_EQ(EngUndoBackTo(EngPreviewUndoMark(), TRUE), 1);
    ASSERT_NE(d.wSelection, 0) << "still selected";
    ASSERT_NE(EngMarkSlot(d.hSavedInsertMark), nullptr);
    EXPECT_EQ(EngMarkSlot(d.hSavedInsertMark)->dwDist, dwInsert) << "the insertion point where it was";
    EXPECT_EQ(d.selAnchor.x, xAnchor) << "the anchor where it was";
    EXPECT_EQ(d.xHighlight, xInsert) << "the highlight is drawn up to the insertion point";
    EXPECT_EQ(d.iHighlightLine, iInsertLine);
    (void)BarEndFeaturePreview();
    EXPECT_EQ(InkRight(), xPlain);
}

}  // namespace previewpick_e2e
