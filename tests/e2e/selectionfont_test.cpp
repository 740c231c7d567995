// selectionfont_test.cpp: a size or a face chosen for words selected with the keyboard in the
// started program changes those words alone: the change goes in at the selection's start and
// the font in force there before comes back at its end, so the text after the selection keeps
// its font (the change had no end, and the rest of the text took it too). Undo takes the change
// back whole.
#include "e2e/startedpane.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "format/fonts/fontcmds.h"
#include "platform/win/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SelectionFont : public StartedPane {
protected:
    void Press(UINT uVk)
    {
        InputKeyPress(uVk);
        Idle();
    }
    // Shift+Ctrl+Right: the selection grows by a word.
    void SelectWordRight()
    {
        InputKeyDown(VK_SHIFT);
        InputKeyDown(VK_CONTROL);
        InputKeyPress(VK_RIGHT);
        InputKeyUp(VK_CONTROL);
        InputKeyUp(VK_SHIFT);
        Idle();
    }
    // "Select these words now." with its first two words selected from the keyboard.
    void TypeAndSelectTwoWords()
    {
        InputTypeText("Select these words now.");
        Idle();
        Press(VK_HOME);
        SelectWordRight();
        SelectWordRight();
        ASSERT_NE(g_eng.doc.wSelection, 0) << "two words selected";
    }
    // The size and the face packet in force where the insertion point goes: after the first
    // character of the text (inside the selection) and at the text's end (after it).
    static std::pair<WORD, WORD> FontAt(UINT uVk)
    {
        InputKeyPress(VK_HOME);
        if (uVk == VK_RIGHT) {
            InputKeyPress(VK_RIGHT);
        } else {
            InputKeyPress(VK_END);
        }
        StartedAppPumpKeys();
        return {g_eng.curFont.wSize, FntChannelPacket(false)};
    }
    // The record of the document's first laid-out line.
    static DSPLINE FirstLine()
    {
        DSPLINE line{};
        (void)DAMcopy(&g_eng.doc.aLists[kDspListLines], 0, &line);
        return line;
    }
    // The measures of a line that its fonts decide, for a message.
    static std::string Measures(const DSPLINE& l)
    {
        return "ascent " + std::to_string(l.ascent) + ", descent " + std::to_string(l.descent) + ", height " +
               std::to_string(l.heightPage) + ", line height " + std::to_string(l.lineHeight) + ", baseline " +
               std::to_string(l.baselineScreen);
    }
};

TEST_F(SelectionFont, ASizeChosenForTwoWordsEndsWithThem)
{
    ASSERT_NO_FATAL_FAILURE(TypeAndSelectTwoWords());
    const std::vector<BYTE> before = StartedAppRawText();
    const WORD wPlain = g_eng.curFont.wSize;
    CQMToken size(kCmdFontSize);
    ASSERT_NE(size.SetParamCount(1), 0);
    ASSERT_NE(size.SetParamMeasure(0, 28 * 1200 / 72), 0);
    (void)size.Send();
    Idle();
    const WORD wLarge = FntSizeFromMeasure(28 * 1200 / 72);
    ASSERT_NE(wLarge, wPlain);
    EXPECT_EQ(FontAt(VK_RIGHT).first, wLarge) << "the selected words";
    EXPECT_EQ(FontAt(VK_END).first, wPlain) << "the text after them keeps its size";
    StartedAppCtrlPress('Z');
    Idle();
    EXPECT_EQ(FontAt(VK_RIGHT).first, wPlain) << "Undo takes the size back";
}

// A size given to the first word of a line and taken back by Undo leaves the line as it was
// typed: its ascent, height and baseline are the plain text's again, not the large word's.
TEST_F(SelectionFont, UndoOfASizeOnTheFirstWordGivesTheLineItsHeightBack)
{
    InputTypeText("Hello world and more");
    Idle();
    Press(VK_HOME);
    const DSPLINE typed = FirstLine();
    ASSERT_GT(typed.heightPage, 0);
    SelectWordRight();
    ASSERT_NE(g_eng.doc.wSelection, 0) << "the first word selected";
    CQMToken size(kCmdFontSize);
    ASSERT_NE(size.SetParamCount(1), 0);
    ASSERT_NE(size.SetParamMeasure(0, 28 * 1200 / 72), 0);
    (void)size.Send();
    Idle();
    ASSERT_GT(FirstLine().heightPage, typed.heightPage * 3 / 2) << "the large word makes the line taller";
    StartedAppCtrlPress('Z');
    Idle();
    const DSPLINE undone = FirstLine();
    EXPECT_EQ(undone.heightPage, typed.heightPage) << "typed: " << Measures(typed) << "; undone: " << Measures(undone);
    EXPECT_EQ(undone.ascent, typed.ascent);
    EXPECT_EQ(undone.descent, typed.descent);
    EXPECT_EQ(undone.baselineScreen, typed.baselineScreen);
    EXPECT_EQ(undone.lineHeight, typed.lineHeight);
}

TEST_F(SelectionFont, AFaceChosenForTwoWordsEndsWithThem)
{
    ASSERT_NO_FATAL_FAILURE(TypeAndSelectTwoWords());
    const WORD wFace = FntChannelPacket(false);
    const std::u16string strFace = u"DejaVu Sans";
    CQMToken font(kCmdFont);
    ASSERT_NE(font.SetParamCount(1), 0);
    ASSERT_NE(font.SetParamString(0, reinterpret_cast<LPCWSTR16>(strFace.c_str())), 0);
    (void)font.Send();
    Idle();
    const WORD wChosen = FontAt(VK_RIGHT).second;
    EXPECT_NE(wChosen, wFace) << "the selected words take the face";
    EXPECT_EQ(FontAt(VK_END).second, wFace) << "the text after them keeps its face";
}

}  // namespace
