// previewpick_test.cpp: a face the user rested on in the face list (previewed, then taken back)
// and then chose is the face of the selected text: the preview's own font code, gone with its
// undone step, takes its packet with it, and the choice must not find that packet's old id.
#include "e2etest.h"

#include "bars/featprev/featprev.h"
#include "bars/featprev/previewstep.h"
#include "core/token.h"

namespace previewpick_e2e {

class PreviewPick : public EndToEnd {
protected:
    void TearDown() override
    {
        g_eng.fStateOneFlag = m_fPreviewsWere;
        EndToEnd::TearDown();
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
    g_eng.fStateOneFlag = 1;   // the display setting that lets previews open
    ASSERT_NE(EngUndoBegin(nullptr, CFeaturePreview::kOpenBarList), nullptr);

    // The pointer rests on the monospaced face: the selection shows it.
    ASSERT_EQ(g_pFeaturePreview->BeginApply(2, CFeaturePreview::kApplyDropList), 2);
    ASSERT_EQ(Face(u"DejaVu Sans Mono"), 0);
    g_pFeaturePreview->EndApply(CFeaturePreview::kApplyDropList);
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

}  // namespace previewpick_e2e
