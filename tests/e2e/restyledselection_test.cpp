// restyledselection_test.cpp: two words selected with Shift+Ctrl+Right in the started program
// and then made bold, italic or underlined, given another size or face or case, or shown in a face
// previewed from the property bar's face list: the highlight follows the text to its new width.
// After each change the pane shows what the same words selected afresh from the keyboard show
// (the highlight ends where the selected text now ends), and what a repaint of the whole pane
// shows (the highlight a whole redraw paints is the one the selection paints itself).
#include "e2e/startedpane.h"
#include "e2e/panepixels.h"

#include "bars/featprev/featprev.h"
#include "bars/featprev/previewstep.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "format/fonts/fontcmds.h"
#include "platform/win/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class RestyledSelection : public StartedPane {
protected:
    void TearDown() override
    {
        g_eng.fStateOneFlag = m_fPreviewsWere;
        StartedPane::TearDown();
    }
    // Two words of the line selected: forwards the first two from the line's start, backwards
    // the two before the last (the anchor after them, where a wider text moves it along).
    void SelectTwoWords()
    {
        InputKeyPress(VK_HOME);
        Idle();
        if (m_fBackwards) {
            for (int i = 0; i < 3; ++i)
                StartedAppCtrlPress(VK_RIGHT);
            Idle();
        }
        SelectWord(m_fBackwards ? VK_LEFT : VK_RIGHT);
        SelectWord(m_fBackwards ? VK_LEFT : VK_RIGHT);
        ASSERT_NE(g_eng.doc.wSelection, 0) << "two words selected";
    }
    // The pane as the last change's own display update left it, the pending paints done.
    std::vector<COLORREF> AsLeft()
    {
        Idle();
        UpdateWindow(Pane());
        return E2EPanePixels(Pane());
    }
    // What the change left equals a whole repaint, and the same words selected afresh.
    void ExpectHighlightFollowsText(const char* pszAfter)
    {
        SCOPED_TRACE(pszAfter);
        const std::vector<COLORREF> shown = AsLeft();
        const E2EUNLIKE whole = E2EPaneUnlike(shown, E2EPaneRepainted(Pane(), false), PaneWidth());
        EXPECT_EQ(whole.c, 0u) << "unlike a whole repaint in rows " << whole.yFirst << " to " << whole.yLast
                               << ", columns " << whole.xFirst << " to " << whole.xLast;
        if (g_eng.doc.wSelection == 0)
            return;   // the change undone with its selection
        InputKeyPress(VK_HOME);   // the selection goes
        Idle();
        ASSERT_NO_FATAL_FAILURE(SelectTwoWords());
        const E2EUNLIKE afresh = E2EPaneUnlike(shown, AsLeft(), PaneWidth());
        EXPECT_EQ(afresh.c, 0u) << "unlike the words selected afresh in rows " << afresh.yFirst << " to "
                                << afresh.yLast << ", columns " << afresh.xFirst << " to " << afresh.xLast;
    }
    static void SendFace(const char16_t* pszFace)
    {
        CQMToken tok(kCmdFont);
        ASSERT_NE(tok.SetParamCount(1), 0);
        ASSERT_NE(tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(pszFace)), 0);
        (void)tok.Send();
    }
    static void SendCommand(WORD wCommand)
    {
        CQMToken tok(wCommand);
        (void)tok.Send();
    }
    static void SendSize(LONG lPoints)
    {
        CQMToken tok(kCmdFontSize);
        ASSERT_NE(tok.SetParamCount(1), 0);
        ASSERT_NE(tok.SetParamMeasure(0, lPoints * 1200 / 72), 0);
        (void)tok.Send();
    }
    BYTE m_fPreviewsWere = g_eng.fStateOneFlag;
    bool m_fBackwards = false;
};

// The two words selected forwards or backwards (the anchor after them).
class RestyledSelectionWay : public RestyledSelection, public ::testing::WithParamInterface<bool> {};

// Each change made to the two selected words, then taken back with Ctrl+Z (a case conversion
// changes their width as an attribute does).
TEST_P(RestyledSelectionWay, TheHighlightFollowsTheTextAfterAnAttributeAFontOrASize)
{
    struct ROW {
        const char* name;
        std::function<void()> change;
    };
    const ROW rows[] = {
        {"Ctrl+B", [] { StartedAppCtrlPress('B'); }},
        {"Ctrl+I", [] { StartedAppCtrlPress('I'); }},
        {"Ctrl+U", [] { StartedAppCtrlPress('U'); }},
        {"a larger size", [] { SendSize(28); }},
        {"a wider face", [] { SendFace(u"DejaVu Sans Mono"); }},
        {"upper case", [] { SendCommand(kCmdConvertCaseUppercase); }},
        {"lower case", [] { SendCommand(kCmdConvertCaseLowercase); }},
    };
    ASSERT_NE(Pane(), nullptr);
    InputTypeText("Select these words now.");
    Idle();
    m_fBackwards = GetParam();
    ASSERT_NO_FATAL_FAILURE(SelectTwoWords());
    ExpectHighlightFollowsText("the words selected");
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        row.change();
        ExpectHighlightFollowsText("the change made");
        StartedAppCtrlPress('Z');
        ExpectHighlightFollowsText("the change undone");
        ASSERT_NO_FATAL_FAILURE(SelectTwoWords());
    }
}

INSTANTIATE_TEST_SUITE_P(, RestyledSelectionWay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Backwards" : "Forwards"; });

// A face previewed from the face list (the pointer resting on it), the pointer leaving the list
// (the preview taken back), the list closed.
TEST_F(RestyledSelection, TheHighlightFollowsAPreviewedFaceAndItsRevert)
{
    ASSERT_NE(Pane(), nullptr);
    InputTypeText("Select these words now.");
    Idle();
    m_fBackwards = true;
    ASSERT_NO_FATAL_FAILURE(SelectTwoWords());
    const std::vector<COLORREF> selected = AsLeft();
    g_eng.fStateOneFlag = 1;   // the display setting that lets previews open
    ASSERT_NE(EngUndoBegin(nullptr, CFeaturePreview::kOpenBarList), nullptr);
    ASSERT_EQ(g_pFeaturePreview->BeginApply(2, CFeaturePreview::kApplyDropList), 2);
    ASSERT_NO_FATAL_FAILURE(SendFace(u"DejaVu Sans Mono"));
    g_pFeaturePreview->EndApply(CFeaturePreview::kApplyDropList);
    // Selecting afresh would end the preview: the words selected afresh in that face, chosen,
    // are compared with it at the end.
    const std::vector<COLORREF> previewed = AsLeft();
    {
        const E2EUNLIKE whole = E2EPaneUnlike(previewed, E2EPaneRepainted(Pane(), false), PaneWidth());
        EXPECT_EQ(whole.c, 0u) << "the preview: unlike a whole repaint in rows " << whole.yFirst << " to "
                               << whole.yLast << ", columns " << whole.xFirst << " to " << whole.xLast;
    }
    // The pointer leaves the list: the preview is taken back, the words selected again.
    (void)EngUndoBackTo(EngPreviewUndoMark(), TRUE);
    ASSERT_NE(g_eng.doc.wSelection, 0) << "the revert selects the words again";
    {
        const std::vector<COLORREF> shown = AsLeft();
        const E2EUNLIKE whole = E2EPaneUnlike(shown, E2EPaneRepainted(Pane(), false), PaneWidth());
        EXPECT_EQ(whole.c, 0u) << "the revert: unlike a whole repaint in rows " << whole.yFirst << " to "
                               << whole.yLast << ", columns " << whole.xFirst << " to " << whole.xLast;
        const E2EUNLIKE before = E2EPaneUnlike(shown, selected, PaneWidth());
        EXPECT_EQ(before.c, 0u) << "the revert: unlike the words selected before the preview, in rows "
                                << before.yFirst << " to " << before.yLast << ", columns " << before.xFirst
                                << " to " << before.xLast;
    }
    (void)BarEndFeaturePreview();
    ExpectHighlightFollowsText("the list closed");
    // The face chosen, the words selected afresh: the pane the preview showed.
    ASSERT_NO_FATAL_FAILURE(SendFace(u"DejaVu Sans Mono"));
    InputKeyPress(VK_HOME);
    Idle();
    ASSERT_NO_FATAL_FAILURE(SelectTwoWords());
    const E2EUNLIKE chosen = E2EPaneUnlike(previewed, AsLeft(), PaneWidth());
    EXPECT_EQ(chosen.c, 0u) << "the preview unlike the face chosen, in rows " << chosen.yFirst << " to "
                            << chosen.yLast << ", columns " << chosen.xFirst << " to " << chosen.xLast;
}

}  // namespace
