// startedbox_test.cpp: a text box made in the started program's document window and used as a
// user uses it, with the keys and the mouse: the paragraph beside a new box wraps round it after
// every key typed in the box's text; a click on the box once it is left selects it and shows its
// handles (after Escape too) and puts nothing into the text; the Edit menu's Cut and Copy take a
// box selected so; print preview shows no handles.
#include "e2e/startedpane.h"
#include "e2e/panepixels.h"

#include "cmdnumbers.h"
#include "core/availability.h"
#include "core/previewstate.h"
#include "core/token.h"
#include "docwnd/boxhit.h"
#include "frame/docwndinfo.h"
#include "graphics/boxselect.h"
#include "graphics/selrec.h"
#include "display/lines/dspbox.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/inplacetext.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/input.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// About four full lines between the default margins.
constexpr const char* kParagraph =
    "word0 and more text word1 and more text word2 and more text word3 and more text word4 and more text "
    "word5 and more text word6 and more text word7 and more text word8 and more text word9 and more text "
    "word10 and more text word11 and more text word12 and more text";

// The letters of the text's bytes [dwFrom, dwTo): the bytes a reader sees as letters, the codes
// (groups 0xD0 to 0xEF, each as long as its size word says) passed over whole.
size_t LettersIn(const std::vector<BYTE>& raw, DWORD dwFrom, DWORD dwTo)
{
    size_t n = 0;
    for (size_t i = dwFrom; i < dwTo && i < raw.size();) {
        const BYTE b = raw[i];
        if (b >= 0xD0 && b <= 0xEF && i + 3 < raw.size()) {
            i += std::max<size_t>(size_t(raw[i + 2] | (raw[i + 3] << 8)), 1);
            continue;
        }
        n += b > 0x20 && b < 0x7F ? 1 : 0;
        ++i;
    }
    return n;
}

// A laid-out line of the document: its band down the page and the letters it holds.
struct LAIDLINE {
    DWORD textStart = 0;
    LONG top = 0, bottom = 0;   // page view, document units
    size_t cLetters = 0;
};

// The box and the lines of the document's first page, as last laid out.
struct PAGELAYOUT {
    DSPBOX box{};
    bool fBox = false;
    std::vector<LAIDLINE> lines;
};

PAGELAYOUT LayoutOfCurrent()
{
    PAGELAYOUT l;
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], 0));
    if (pPage == nullptr)
        return l;
    l.fBox = pPage->boxCount != 0 && DAMcopy(&g_eng.doc.aLists[kDspListBoxes], pPage->firstBox, &l.box) != 0;
    const std::vector<BYTE> raw = StartedAppRawText();
    for (DWORD i = pPage->firstLine; i - pPage->firstLine < pPage->lineCount; ++i) {
        DSPLINE r{};
        (void)DAMcopy(&g_eng.doc.aLists[kDspListLines], i, &r);
        l.lines.push_back({r.textStart, r.topPage, LONG(r.topPage) + r.heightPage, 0});
    }
    for (size_t i = 0; i < l.lines.size(); ++i) {
        const DWORD dwEnd = i + 1 < l.lines.size() ? l.lines[i + 1].textStart : DWORD(raw.size());
        l.lines[i].cLetters = LettersIn(raw, l.lines[i].textStart, dwEnd);
    }
    return l;
}

// The layout of the document the user sees the box in: the parent while the box's text is
// typed in place.
PAGELAYOUT LayoutOfMainText()
{
    DOCSTATE* const hText = g_eng.hDocCurrent;
    DOCSTATE* const hParent = EngInPlaceParent();
    if (hParent == nullptr)
        return LayoutOfCurrent();
    PAGELAYOUT l;
    if (EngSelectDocument(hParent) != nullptr)
        l = LayoutOfCurrent();
    (void)EngSelectDocument(hText);
    return l;
}

class StartedBox : public StartedPane {
protected:
    // What the message loop does while no key comes: the queue emptied, then the idle calls until
    // the application has no more idle work.
    void Idle()
    {
        StartedAppPumpKeys();
        for (LONG n = 0; n < 40 && m_app->App().OnIdle(n); ++n)
            StartedAppPumpKeys();
    }
    // Keys as the keyboard sends them, the program idle after each; '|' is Enter.
    void Type(const char* psz)
    {
        for (const char* p = psz; *p != '\0'; ++p) {
            if (*p == '|') {
                Press(VK_RETURN);
                continue;
            }
            const char sz[2] = {*p, '\0'};
            InputTypeText(sz);
            Idle();
        }
    }
    void Press(UINT uVk)
    {
        InputKeyPress(uVk);
        Idle();
    }
    void CtrlPress(UINT uVk)
    {
        StartedAppCtrlPress(uVk);
        Idle();
    }
    void Menu(WORD wCmd)
    {
        SendMessageA(g_hWndMain, WM_COMMAND, wCmd, 0);
        Idle();
    }
    // A line before the paragraph, the paragraph, and the insertion point back at the
    // paragraph's start, where Insert > Text Box makes the box.
    void TypeParagraphAndGoToItsStart()
    {
        ASSERT_TRUE(StartedAppType("Before the box.\r"));
        ASSERT_TRUE(StartedAppType(kParagraph));
        Idle();
        CtrlPress(VK_HOME);
        Press(VK_DOWN);
        Press(VK_HOME);
    }
    // The paragraph, and at its start a text box with a word typed in it.
    void MakeBoxWithText()
    {
        TypeParagraphAndGoToItsStart();
        Menu(kCmdTextBoxCreate);   // Insert > Text Box
        ASSERT_NE(EngInPlaceParent(), nullptr) << "the box's text is typed in place";
        Type("Inside");
    }
    // A click of the mouse at the point (document units of the window's view) of the main text.
    void ClickAt(LONG x, LONG y)
    {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        ASSERT_NE(pInfo, nullptr);
        LONG px = 0, py = 0;
        VwDocToWindow(pInfo->view, x, y, &px, &py);
        POINT pt{px, py};
        ClientToScreen(Pane(), &pt);
        // The pointer comes to rest there first, as a user's does before the press.
        InputMouseMove(pt.x, pt.y);
        Idle();
        InputMouseClick(pt.x, pt.y);
        Idle();
    }
    // A click on the middle of the box, as the page shows it.
    void ClickOnTheBox()
    {
        const PAGELAYOUT l = LayoutOfMainText();
        ASSERT_TRUE(l.fBox) << "the box stands on its page";
        ClickAt(LONG(l.box.x) + l.box.width / 2, LONG(l.box.y) + l.box.height / 2);
    }
    // How many of the selected box's handles the pane shows as the window left it: squares all
    // black where the selection frame puts them.
    int HandlesShown()
    {
        Idle();
        UpdateWindow(Pane());
        RECT rcFrame{};
        if (!GfxGetSelectionFrameRect(&rcFrame))
            return 0;
        RECT aHandles[8];
        const int n = GfxSelectionHandleRects(rcFrame, aHandles);
        const std::vector<COLORREF> px = E2EPanePixels(Pane());
        const int cx = PaneWidth();
        const int cy = int(px.size()) / std::max(cx, 1);
        int cShown = 0;
        for (int i = 0; i < n; ++i) {
            const RECT& r = aHandles[i];
            bool fBlack = r.left >= 0 && r.top >= 0 && r.right <= cx && r.bottom <= cy;
            for (LONG y = r.top; fBlack && y < r.bottom; ++y)
                for (LONG x = r.left; fBlack && x < r.right; ++x)
                    fBlack = px[size_t(y) * size_t(cx) + size_t(x)] == RGB(0, 0, 0);
            cShown += fBlack ? 1 : 0;
        }
        return cShown;
    }
    // How many solid black squares of a handle's size the pane shows anywhere, as the window
    // left it (text and rules ink no such square).
    int HandleSquaresAnywhere()
    {
        Idle();
        UpdateWindow(Pane());
        const std::vector<COLORREF> px = E2EPanePixels(Pane());
        const int cx = PaneWidth();
        const int cy = int(px.size()) / std::max(cx, 1);
        const auto black = [&](int x, int y) { return px[size_t(y) * size_t(cx) + size_t(x)] == RGB(0, 0, 0); };
        int n = 0;
        for (int y = 0; y + 8 <= cy; ++y)
            for (int x = 0; x + 8 <= cx; ++x) {
                bool fSquare = true;
                for (int dy = 0; fSquare && dy < 8; ++dy)
                    for (int dx = 0; fSquare && dx < 8; ++dx)
                        fSquare = black(x + dx, y + dy);
                n += fSquare ? 1 : 0;
            }
        return n;
    }
    // A click in the text below the box, on the paragraph's last line.
    void ClickInTheTextBelow()
    {
        const PAGELAYOUT l = LayoutOfMainText();
        ASSERT_FALSE(l.lines.empty());
        ClickAt(1300, l.lines.back().top + 60);
    }
};

// Each line beside the box holds no more letters than the room the box leaves it: the box
// stands at the right margin and takes half the width between the margins, so a line beside it
// holds about half as many letters as a full line (cFull); and some line stands beside it.
void ExpectLinesKeepBesideTheBox(const PAGELAYOUT& l, size_t cFull)
{
    ASSERT_TRUE(l.fBox) << "the box stands on its page";
    ASSERT_GT(l.box.height, 0);
    const LONG lBoxTop = l.box.y, lBoxBottom = LONG(l.box.y) + l.box.height;
    int cBeside = 0;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        const LAIDLINE& line = l.lines[i];
        if (line.bottom <= lBoxTop || line.top >= lBoxBottom || line.cLetters == 0)
            continue;
        SCOPED_TRACE("line " + std::to_string(i + 1) + " from text offset " + std::to_string(line.textStart));
        ++cBeside;
        EXPECT_LE(line.cLetters * 3, cFull * 2) << "the line runs on under the box: " << line.cLetters
                                                << " letters, a full line " << cFull;
    }
    EXPECT_GE(cBeside, 2) << "lines stand beside the box";
}

// Insert > Text Box at the start of a paragraph laid out before, then the box's text typed a key
// at a time: after each key the paragraph's lines beside the box, its first line among them,
// end before it. The first key placed the box when the line was laid out again for the key's
// update, after the line had taken its width, and the line ran on under the box.
TEST_F(StartedBox, TheLinesBesideANewBoxWrapRoundItAfterEveryKey)
{
    ASSERT_NE(Pane(), nullptr);
    TypeParagraphAndGoToItsStart();
    // The paragraph's first line, full before the box is made.
    const PAGELAYOUT before = LayoutOfCurrent();
    ASSERT_GE(before.lines.size(), 3u);
    const size_t cFull = before.lines[1].cLetters;
    ASSERT_GT(cFull, 40u);
    Menu(kCmdTextBoxCreate);   // Insert > Text Box
    ASSERT_NE(EngInPlaceParent(), nullptr) << "the box's text is typed in place";
    for (const char* pszKey : {"I", "n", "s", "i", "d", "e", "|", "t", "w", "o"}) {
        SCOPED_TRACE(std::string("after the key '") + pszKey + "'");
        Type(pszKey);
        ExpectLinesKeepBesideTheBox(LayoutOfMainText(), cFull);
        if (HasFatalFailure())
            return;
    }
}

// The box left, then a click on it: the box is selected (it shows its handles, the pointer's hit
// test has its record). The box is left with Escape, with a click in the text below it, or with
// the box text's Close.
TEST_F(StartedBox, AClickOnTheBoxSelectsItOnceTheBoxIsLeft)
{
    const struct {
        const char* name;
        std::function<void()> leave;
    } rows[] = {
        {"a click in the text", [this] { ClickInTheTextBelow(); }},
        {"a click in the text, the box selected and Escape", [this] {
             ClickInTheTextBelow();
             ClickOnTheBox();
             EXPECT_NE(g_gfxSel.pSelected, nullptr) << "the first click selected the box";
             Press(VK_ESCAPE);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("left with ") + row.name);
        ASSERT_NO_FATAL_FAILURE(MakeBoxWithText());
        row.leave();
        const std::vector<BYTE> textBefore = StartedAppRawText();
        ASSERT_NO_FATAL_FAILURE(ClickOnTheBox());
        EXPECT_EQ(StartedAppRawText(), textBefore) << "the click on the box put nothing into the text";
        EXPECT_NE(g_gfxSel.pSelected, nullptr) << "the clicked box is selected";
        EXPECT_EQ(HandlesShown(), 8) << "the box shows its eight handles";
        EXPECT_EQ(EngInPlaceParent(), nullptr) << "the box's text is not typed in";
        TearDown();
        SetUp();
    }
}

// The box codes of the current text a reader sees (deleted text kept for undo passed over): its
// boxes.
size_t BoxCodesInText()
{
    constexpr BYTE kBoxGroup = 0xDF;
    const std::vector<BYTE> raw = TestVisibleBytes(StartedAppRawText());
    size_t n = 0;
    for (size_t i = 0; i + 3 < raw.size();) {
        const BYTE b = raw[i];
        if (b >= 0xD0 && b <= 0xEF) {
            n += b == kBoxGroup ? 1 : 0;
            i += std::max<size_t>(size_t(raw[i + 2] | (raw[i + 3] << 8)), 1);
            continue;
        }
        ++i;
    }
    return n;
}

// A box selected with a click: the Edit menu offers Cut and Copy for it, and they take the box:
// Copy puts it on the clipboard, the text keeping it, so that Paste puts in a second box; Cut
// takes it out of the text onto the clipboard, and Paste brings it back.
TEST_F(StartedBox, CutAndCopyAreOfferedForABoxSelectedWithAClickAndTakeTheBox)
{
    const auto offered = [](WORD wCommand) {
        CQMToken tok(wCommand);
        return TokCheckAvailable(&tok) != 0;
    };
    for (const WORD wCommand : {kCmdEditCopy, kCmdEditCut}) {
        const bool fCut = wCommand == kCmdEditCut;
        SCOPED_TRACE(fCut ? "Cut" : "Copy");
        ASSERT_NO_FATAL_FAILURE(MakeBoxWithText());
        ClickInTheTextBelow();
        ASSERT_EQ(BoxCodesInText(), 1u);
        EXPECT_FALSE(offered(kCmdEditCut)) << "nothing is selected";
        ASSERT_NO_FATAL_FAILURE(ClickOnTheBox());
        ASSERT_NE(g_gfxSel.pSelected, nullptr) << "the clicked box is selected";
        EXPECT_TRUE(offered(kCmdEditCut)) << "Cut is offered for the selected box";
        EXPECT_TRUE(offered(kCmdEditCopy)) << "Copy is offered for the selected box";
        Menu(wCommand);
        EXPECT_EQ(BoxCodesInText(), fCut ? 0u : 1u) << (fCut ? "the box is cut out" : "the text keeps the box");
        EXPECT_EQ(g_gfxSel.pSelected == nullptr, fCut) << (fCut ? "the cut box is no longer selected" : "the box stays selected");
        // Pasted at the text's end.
        CtrlPress(VK_END);
        ASSERT_TRUE(offered(kCmdEditPaste)) << "the clipboard holds the box";
        Menu(kCmdEditPaste);
        EXPECT_EQ(BoxCodesInText(), fCut ? 1u : 2u) << "the paste put the box in";
        TearDown();
        SetUp();
    }
}

// A box selected with a click shows its handles in the editing view only: File > Print Preview
// shows the page without them, and leaving the preview shows them again on the selected box.
TEST_F(StartedBox, TheSelectedBoxsHandlesShowInTheEditingViewOnly)
{
    ASSERT_NO_FATAL_FAILURE(MakeBoxWithText());
    ClickInTheTextBelow();
    ASSERT_NO_FATAL_FAILURE(ClickOnTheBox());
    ASSERT_NE(g_gfxSel.pSelected, nullptr) << "the clicked box is selected";
    ASSERT_EQ(HandlesShown(), 8) << "the box shows its eight handles";
    ASSERT_EQ(HandleSquaresAnywhere(), 8) << "each handle is a square of its own";
    Menu(kCmdPrintPreview);   // File > Print Preview
    ASSERT_TRUE(g_appPreview.fOn) << "the preview shows";
    EXPECT_EQ(HandleSquaresAnywhere(), 0) << "the preview shows no handles";
    // A click on the box in the preview shows none either.
    ASSERT_NO_FATAL_FAILURE(ClickOnTheBox());
    EXPECT_EQ(HandleSquaresAnywhere(), 0) << "the preview shows no handles after a click on the box";
    Menu(kCmdPrintPreview);
    ASSERT_FALSE(g_appPreview.fOn) << "the preview is left";
    EXPECT_EQ(HandlesShown(), 8) << "the editing view shows the handles again";
}

}  // namespace
