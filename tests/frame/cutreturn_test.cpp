// cutreturn_test.cpp: a line's text cut with the keys in the started program (Shift+End selects to
// the line's end, Ctrl+X cuts): only the selected letters go, the paragraph's hard return stays
// and leaves an empty paragraph, and Ctrl+Z brings the letters back.
#include "buildpaths.h"
#include "commands/clipboard.h"
#include "frame/docwndinfo.h"
#include "frame/startedapp.h"
#include "frame/windowimage.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/input.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "support/visiblebytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr BYTE kCutHardReturn = 0xCC;

// The document as a reader sees it, each hard return written "|": codes and the runs kept for
// undo left out, soft spaces as spaces.
std::string CutReturnShown()
{
    std::string s;
    const std::vector<BYTE> bytes = TestVisibleBytes(StartedAppRawText());
    for (size_t i = 0; i < bytes.size();) {
        const BYTE b = bytes[i];
        if (b >= 0xD0 && b <= 0xEF && i + 3 < bytes.size()) {
            i += std::max<size_t>(1, bytes[i + 2] | (bytes[i + 3] << 8));
            continue;
        }
        if (b == kCutHardReturn)
            s += '|';
        else if (b == 0x80)
            s += ' ';
        else if (b >= 0x20 && b < 0x7F)
            s += char(b);
        ++i;
    }
    return s;
}

// Types text as the keyboard does, a '|' pressing Enter.
void CutReturnType(const std::string& str)
{
    std::string run;
    for (const char c : str) {
        if (c != '|') {
            run += c;
            continue;
        }
        InputTypeText(run.c_str());
        run.clear();
        InputKeyPress(VK_RETURN);
        StartedAppPumpKeys();
    }
    InputTypeText(run.c_str());
    StartedAppPumpKeys();
}

void CutReturnPress(UINT uVk)
{
    InputKeyPress(uVk);
    StartedAppPumpKeys();
}

void CutReturnShiftPress(UINT uVk)
{
    InputKeyDown(VK_SHIFT);
    InputKeyPress(uVk);
    InputKeyUp(VK_SHIFT);
    StartedAppPumpKeys();
}

// How many pixels of the main window, as the edits since the last paint left it, differ from the
// window painted whole again: what the screen shows against what a repaint shows.
size_t CutReturnPixelsUnlikeARepaint()
{
    const std::vector<uint32_t> shown = WndMainImage();
    RedrawWindow(g_hWndMain, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    const std::vector<uint32_t> repainted = WndMainImage();
    size_t c = 0;
    for (size_t i = 0; i < shown.size() && i < repainted.size(); ++i)
        c += shown[i] != repainted[i] ? 1 : 0;
    return c;
}

class CutReturnTest : public CStartedAppRestartTest {
protected:
    void TearDown() override
    {
        m_app.reset();
        // The cuts made the program's clip, which outlives the program in this process: a later
        // test starts, as a fresh process does, with nothing to paste.
        g_edtClip.bKind = 0;
        CStartedAppRestartTest::TearDown();
    }
};

// Each row types its text, walks to the line named by its keys, selects with Shift and its keys
// (End: to the line's end; Down: the line with its return; Right: a letter) and cuts with Ctrl+X.
struct CUTRETURNROW {
    const char* pszName;
    const char* pszTyped;          // '|' for Enter
    bool fCtrlHome;                // Ctrl+Home first
    std::vector<UINT> keys;        // then these moves
    std::vector<UINT> selectKeys;  // pressed with Shift
    const char* pszAfterCut;       // '|' for a hard return
};

TEST_F(CutReturnTest, CtrlXTakesTheSelectedLettersOnlyAndTheWindowShowsTheRest)
{
    const CUTRETURNROW rows[] = {
        {"the middle line's letters", "A line.|B line.|C line.", false, {VK_UP, VK_HOME}, {VK_END}, "A line.||C line."},
        {"the first line's letters", "The quick fox.|Second line here.", true, {}, {VK_END}, "|Second line here."},
        {"the middle line with its return", "A line.|B line.|C line.", false, {VK_UP, VK_HOME}, {VK_DOWN},
         "A line.|C line."},
        {"the first line with its return", "The quick fox.|Second line here.", true, {}, {VK_DOWN}, "Second line here."},
        // The space after a word cut at a line's start goes with it; the return stays.
        {"the first word of a line", "A line.|Bee cee|C line.", false, {VK_UP, VK_HOME}, {VK_RIGHT, VK_RIGHT, VK_RIGHT},
         "A line.|cee|C line."},
    };
    for (const CUTRETURNROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        StartShown();
        if (HasFatalFailure())
            return;
        CutReturnType(row.pszTyped);
        ASSERT_EQ(CutReturnShown(), row.pszTyped);
        if (row.fCtrlHome)
            StartedAppCtrlPress(VK_HOME);
        for (const UINT uVk : row.keys)
            CutReturnPress(uVk);
        for (const UINT uVk : row.selectKeys)
            CutReturnShiftPress(uVk);
        StartedAppCtrlPress('X');
        EXPECT_EQ(CutReturnShown(), row.pszAfterCut) << "the cut takes what was selected and nothing more";
        EXPECT_EQ(CutReturnPixelsUnlikeARepaint(), 0u) << "the window shows the text after the cut";
        StartedAppCtrlPress('Z');
        EXPECT_EQ(CutReturnShown(), row.pszTyped) << "undo gives the text back";
        EXPECT_EQ(CutReturnPixelsUnlikeARepaint(), 0u) << "the window shows the text after the undo";
    }
}

}  // namespace
