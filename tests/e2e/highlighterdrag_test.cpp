// highlighterdrag_test.cpp: the highlighter pen in the started program's document window.
// HighlightToggle without a selection switches the window's highlighter on; text then selected
// by dragging the pointer over it is highlighted when the button is let go, as the toggle over a
// selection highlights it. Without the highlighter the drag only selects.
#include "frame/docframefixture.h"

#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/startedapp.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/win/caret.h"
#include "support/namedcommands.h"
#include "support/visiblebytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr BYTE kHdHighlightOn = 0xFB;
constexpr BYTE kHdHighlightOff = 0xFC;

// The visible text's letters and spaces, a highlight's on code as '[' and its off code as ']'.
std::string HdMarkedText()
{
    const std::vector<BYTE> v = TestVisibleBytes(StartedAppRawText());
    std::string s;
    for (size_t i = 0; i < v.size();) {
        const BYTE b = v[i];
        if (b == kHdHighlightOn || b == kHdHighlightOff) {
            s += b == kHdHighlightOn ? '[' : ']';
            i += std::max<size_t>(CrbctSize(b), 1);
            continue;
        }
        if (b == 0x80 || b == 0x20)
            s += ' ';
        else if (b > 0x20 && b < 0x7F)
            s += char(b);
        ++i;
    }
    return s;
}

class HighlighterDrag : public DocFrameFixture {
protected:
    void SetUp() override
    {
        DocFrameFixture::SetUp();
        m_hFrame = OpenMaximisedFrame();
        ASSERT_NE(m_hFrame, nullptr);
        m_pInfo = FrmGetDocWndInfo(m_hFrame);
        ASSERT_NE(m_pInfo, nullptr);
        ASSERT_NE(m_pInfo->view, nullptr);
        ASSERT_NE(m_pInfo->flags, nullptr);
        m_hView = m_pInfo->view->hWnd;
        ASSERT_EQ(TestTypeText("Hello world"), 0);
        // Where the caret stands before "Hello" and before "world".
        ASSERT_EQ(TestSendCommand("PosLineBeg"), 0);
        m_ptHello = Caret();
        ASSERT_EQ(TestSendCommand("PosWordNext"), 0);
        m_ptWorld = Caret();
        ASSERT_GT(m_ptWorld.x, m_ptHello.x);
        ASSERT_EQ(TestSendCommand("PosLineEnd"), 0);
    }
    static POINT Caret()
    {
        Drain();
        POINT pt{};
        GetCaretPos(&pt);
        return pt;
    }
    // A drag from just inside the line at one caret place to another, as a user drags.
    void Drag(POINT ptFrom, POINT ptTo)
    {
        const LPARAM from = MAKELPARAM(ptFrom.x + 1, ptFrom.y + 6);
        const LPARAM to = MAKELPARAM(ptTo.x - 1, ptTo.y + 6);
        SendMessageA(m_hView, WM_MOUSEMOVE, 0, from);
        SendMessageA(m_hView, WM_LBUTTONDOWN, MK_LBUTTON, from);
        SendMessageA(m_hView, WM_MOUSEMOVE, MK_LBUTTON, to);
        SendMessageA(m_hView, WM_LBUTTONUP, 0, to);
        Drain();
    }

    HWND m_hFrame = nullptr;
    HWND m_hView = nullptr;
    DOCWNDINFO* m_pInfo = nullptr;
    POINT m_ptHello{};
    POINT m_ptWorld{};
};

TEST_F(HighlighterDrag, TextDraggedOverWithTheHighlighterOnIsHighlighted)
{
    ASSERT_EQ(TestSendCommand("HighlightToggle"), 0);
    ASSERT_NE(m_pInfo->flags->highlighterMode, 0) << "the highlighter is on";
    const std::string before = HdMarkedText();
    ASSERT_EQ(before.find("[Hello"), std::string::npos);
    Drag(m_ptHello, m_ptWorld);
    const std::string after = HdMarkedText();
    // The drag ended before "world": the word and its space are highlighted, "world" is not.
    EXPECT_EQ(after.substr(0, after.find("world") + 5), "[Hello ]world") << after;
}

TEST_F(HighlighterDrag, WithoutTheHighlighterTheDragOnlySelects)
{
    ASSERT_EQ(m_pInfo->flags->highlighterMode, 0);
    Drag(m_ptHello, m_ptWorld);
    EXPECT_NE(g_eng.doc.wSelection, 0) << "the drag selected";
    EXPECT_EQ(HdMarkedText().find('['), std::string::npos) << "and highlighted nothing";
}

}  // namespace
