// boxinplace_test.cpp: a text box's text is typed in place: while the user is in it the page
// stays shown with its own text, the typed words are drawn inside the box's rectangle on the
// page as they are typed, the caret stands in the box, and leaving the text (Close Box Text)
// puts the user back in the main text after the box's code.
#include "e2etest.h"

#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsppage.h"
#include "display/viewstate.h"
#include "docwnd/contextmenu.h"
#include "docwnd/hittest.h"
#include "docwnd/mouse.h"
#include "engine/inplacetext.h"
#include "engine/subdocopen.h"
#include "format/state/refresh.h"
#include "format/fmtstate.h"
#include "graphics/boxend.h"
#include "graphics/boxselect.h"
#include "graphics/seams.h"

#include <algorithm>
#include <string>

namespace {

// The box's word "Inside" drawn in the picture, each run of it inside rc (document units in the
// picture), its ink in the box, and the page's own text drawn beside it.
void ExpectTheBoxsWordInside(E2EPagePicture& pic, const RECT& rc)
{
    bool fWord = false;
    for (const E2ERUN& r : pic.Runs())
        if (r.text.find("Inside") != std::string::npos) {
            fWord = true;
            EXPECT_GE(r.x, rc.left);
            EXPECT_LT(r.x, rc.right);
            EXPECT_GT(r.y, rc.top);
            EXPECT_LE(r.y, rc.bottom);
        }
    EXPECT_TRUE(fWord) << "the box's text: " << pic.Text();
    EXPECT_NE(pic.Text().find("Text before the box."), std::string::npos) << pic.Text();
    const LONG px = E2EPagePicture::kUnitsPerPixel;
    EXPECT_GT(pic.Ink(rc.left + 3 * px, rc.top + 3 * px, rc.right - 3 * px, rc.bottom - 3 * px), 20)
        << "the word's ink in the box";
}

class BoxInPlace : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Typed("Text before the box.|"), 0);
        m_hMain = g_eng.hDocCurrent;
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        m_before = m_pic->Runs();
        ASSERT_FALSE(m_before.empty());
        // The box is made where the insertion point stands: in the paragraph after the text.
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_EQ(Command("TextBoxCreate"), 0);
        ASSERT_NE(g_eng.hDocCurrent, m_hMain) << "the user is in the box's text";
    }
    // The box's entry on the main text's first page (list 16 at the box's number 0).
    DSPBOX BoxEntry() const
    {
        DSPBOX box{};
        EXPECT_NE(DAMcopy(&m_hMain->aLists[kDspListBoxes], 0, &box), 0) << "the box stands on its page";
        return box;
    }
    POINT PageOrigin() const { return m_pic->PageOrigin(); }
    // Where the caret stands in the view once the document is laid out and the caret refreshed.
    static POINT Caret()
    {
        FormatDocument();
        return CaretNow();
    }
    // The box's rectangle in the picture, less a few pixels on each side (its border's lines).
    RECT Inside(const DSPBOX& box, LONG lInset) const
    {
        const POINT o = PageOrigin();
        return RECT{o.x + box.x + lInset, o.y + box.y + lInset, o.x + box.x + box.width - lInset,
                    o.y + box.y + box.height - lInset};
    }
    // A press at the box's room's left edge, on its line (the box's top at lTop in the view),
    // puts the insertion point before the typed "Inside": an X typed next stands there.
    void PressBeforeTheWord(const DSPBOX& box, LONG lTop)
    {
        EXPECT_TRUE(VwInPlaceTextPress(box.x + g_engInPlace.dx + 5, lTop + box.height / 2));
        ASSERT_NE(g_eng.hDocCurrent, m_hMain) << "still in the box's text";
        ASSERT_EQ(Typed("X"), 0);
        const std::vector<BYTE> inBox = Visible(g_eng.hDocCurrent);
        const std::string text(inBox.begin(), inBox.end());
        EXPECT_NE(text.find("XInside"), std::string::npos) << "typed where the press put the insertion point";
    }
    DOCSTATE* m_hMain = nullptr;
    std::vector<E2ERUN> m_before;
};

// What is typed into the new box is drawn inside the box on the page, beside the page's own
// text, as it is typed; nothing of it stands outside the box.
TEST_F(BoxInPlace, TypedTextIsDrawnInsideTheBoxOnThePage)
{
    ASSERT_EQ(Typed("Inside"), 0);
    EXPECT_NE(EngInPlaceParent(), nullptr) << "typed in place";
    m_pic->Draw(kVwViewPage);
    m_pic->Save("boxinplace");
    const DSPBOX box = BoxEntry();
    ASSERT_GT(box.width, 0);
    // The page's own text is drawn where it stood.
    bool fPageText = false;
    for (const E2ERUN& r : m_pic->Runs())
        if (r.text == m_before[0].text) {
            fPageText = true;
            EXPECT_EQ(r.x, m_before[0].x);
            EXPECT_EQ(r.y, m_before[0].y);
        }
    EXPECT_TRUE(fPageText) << "the page is shown, not the box's text alone: " << m_pic->Text();
    // The box's word, drawn inside its rectangle.
    const RECT rc = Inside(box, 0);
    ExpectTheBoxsWordInside(*m_pic, rc);
    const LONG px = kUnitsPerPixel;
    const RECT in = Inside(box, 3 * px);
    EXPECT_GT(m_pic->Ink(in.left, in.top, in.right, in.bottom), 20) << "the word's ink in the box";
    // Nothing below the box, where a text drawn on its own page's top would not stand either.
    EXPECT_EQ(m_pic->Ink(rc.left + 3 * px, rc.bottom + 4 * px, rc.right - 3 * px, rc.bottom + 60 * px), 0);
}

// Each word typed on shows in the box at the next drawing: the box's ink grows with the text.
TEST_F(BoxInPlace, TheBoxShowsEachWordAsItIsTyped)
{
    const LONG px = kUnitsPerPixel;
    long lInk = 0;
    for (const char* word : {"One", " two", " three"}) {
        SCOPED_TRACE(word);
        ASSERT_EQ(Typed(word), 0);
        m_pic->Draw(kVwViewPage);
        const RECT in = Inside(BoxEntry(), 3 * px);
        const long l = m_pic->Ink(in.left, in.top, in.right, in.bottom);
        EXPECT_GT(l, lInk) << m_pic->Text();
        lInk = l;
    }
    EXPECT_NE(m_pic->Text().find("One two three"), std::string::npos) << m_pic->Text();
}

// A box's text growing by lines as it is typed makes the box taller on the page: each line of
// the text stands inside it, none cut off below.
TEST_F(BoxInPlace, TheBoxGrowsWithTheLinesTyped)
{
    ASSERT_EQ(Typed("One"), 0);
    m_pic->Draw(kVwViewPage);
    // A text box's spacing (100 inside and 100 outside, above and below) is in its height once,
    // whatever its lines.
    constexpr LONG kSpacing = 4 * 100;
    const LONG lOneLine = BoxEntry().height - kSpacing;
    ASSERT_EQ(Typed("|Two|Three"), 0);
    m_pic->Draw(kVwViewPage);
    const DSPBOX box = BoxEntry();
    EXPECT_GT(LONG(box.height) - kSpacing, 2 * lOneLine) << "three lines tall";
    const RECT rc = Inside(box, 0);
    for (const char* word : {"One", "Two", "Three"}) {
        SCOPED_TRACE(word);
        bool fSeen = false;
        for (const E2ERUN& r : m_pic->Runs())
            if (r.text == word) {
                fSeen = true;
                EXPECT_GT(r.y, rc.top);
                EXPECT_LE(r.y, rc.bottom);
            }
        EXPECT_TRUE(fSeen) << m_pic->Text();
    }
}

// The box's first line is drawn whole: the same words typed into the box and standing on the
// page's first line take as many rows of ink in the box as on the page (a line cut at the top of
// the box's room would lose its ascenders' rows), and the room's top row above them is paper.
TEST_F(BoxInPlace, TheBoxsFirstLineIsDrawnWhole)
{
    ASSERT_EQ(Typed("Text before the box."), 0);
    DSPLINE line{};
    ASSERT_NE(DAMcopy(&m_hMain->aLists[kDspListLines], 0, &line), 0) << "the page's first line";
    m_pic->Draw(kVwViewPage);
    const DSPBOX box = BoxEntry();
    const POINT o = PageOrigin();
    const LONG px = kUnitsPerPixel;
    // The first row with ink and the count of rows with ink over the first word of the run drawn
    // in a band (document units).
    auto wordRows = [&](LONG top, LONG bottom, LONG* pFirst) {
        const auto it = std::find_if(m_pic->Runs().begin(), m_pic->Runs().end(), [&](const E2ERUN& r) {
            return r.text.rfind("Text", 0) == 0 && r.y > top && r.y <= bottom;
        });
        int n = 0;
        for (LONG y = top / px * px; it != m_pic->Runs().end() && y < bottom; y += px)
            if (m_pic->Ink(it->x + px, y, it->x + 300, y + px) > 0) {
                *pFirst = n == 0 ? y : *pFirst;
                ++n;
            }
        return n;
    };
    LONG lPageFirst = 0, lBoxFirst = 0;   // the page's first row may be its margin guide
    const int nPage = wordRows(o.y + line.topPage, o.y + line.topPage + line.heightPage, &lPageFirst);
    const LONG lRoomTop = o.y + box.y + g_engInPlace.dy;
    const int nBox = wordRows(lRoomTop, o.y + box.y + box.height - g_engInPlace.dy, &lBoxFirst);
    EXPECT_GT(nPage, 5);
    EXPECT_NEAR(nBox, nPage, 1) << "the box's line has the page line's rows";
    EXPECT_GT(lBoxFirst, lRoomTop + px) << "paper between the room's top and the line's ink";
}

// A press inside the box while its text is typed in place puts the insertion point in the text
// under the press; a press outside the box leaves the text and ends the box's editing, the user
// back in the main text.
TEST_F(BoxInPlace, APressInsideTheBoxMovesInItsTextAndOneOutsideLeavesIt)
{
    ASSERT_EQ(Typed("Inside"), 0);
    m_pic->Draw(kVwViewPage);
    const DSPBOX box = BoxEntry();
    const DSPPAGE* pPage = static_cast<const DSPPAGE*>(DAMlock(&m_hMain->aLists[kDspListPages], 0));
    ASSERT_NE(pPage, nullptr);
    const LONG lTop = LONG(pPage->absTopPage) + box.y;
    // At the room's left edge, on its line: before the "I".
    PressBeforeTheWord(box, lTop);
    if (HasFatalFailure())
        return;
    // Left of the box, in the page's text.
    EXPECT_FALSE(VwInPlaceTextPress(box.x / 2, lTop + box.height / 2));
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain) << "back in the main text";
    EXPECT_EQ(BoxCurrentInstance(), nullptr) << "the box's editing ended";
    EXPECT_FALSE(VwInPlaceTextPress(box.x + 100, lTop + box.height / 2)) << "nothing typed in place any more";
}

// Entering a box's text again, after leaving it, types in place too, and the text opened with
// its lines is laid out at the box's room: every word of a text longer than the box's width
// stands inside the box, none beside it.
TEST_F(BoxInPlace, AnEnteredTextIsLaidOutAtTheBoxsWidth)
{
    ASSERT_EQ(Typed("one two three four five six seven eight nine ten eleven twelve thirteen"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
    ASSERT_NE(BoxCurrentInstance(), nullptr) << "the box stays open for its edit";
    ASSERT_EQ(Command("BoxTextEdit"), 0);
    ASSERT_NE(EngInPlaceParent(), nullptr) << "typed in place again";
    ASSERT_EQ(Typed(" end"), 0);
    m_pic->Draw(kVwViewPage);
    const DSPBOX box = BoxEntry();
    const RECT rc = Inside(box, 0);
    std::string drawn;
    for (const E2ERUN& r : m_pic->Runs())
        if (r.y > rc.top && r.y <= rc.bottom && r.x >= rc.left) {
            drawn += r.text + " ";
            EXPECT_LT(r.x, rc.right) << r.text;
        }
    for (const char* word : {"one", "seven", "thirteen", "end"})
        EXPECT_NE(drawn.find(word), std::string::npos) << word << " in " << drawn;
    const LONG px = kUnitsPerPixel;
    EXPECT_EQ(m_pic->Ink(rc.right + 2 * px, rc.top + 2 * px, rc.right + 40 * px, rc.bottom - 2 * px), 0)
        << "nothing beside the box";
    EXPECT_GT(LONG(box.height), 300) << "the box holds the wrapped lines";
}

// The caret stands in the box: at its room's left edge before anything is typed, then after the
// typed text on the same line, never at the page's margin where the text's own page would put
// it.
TEST_F(BoxInPlace, TheCaretStandsInTheBox)
{
    m_pic->Draw(kVwViewPage);
    const DSPBOX box = BoxEntry();
    const DSPPAGE* pPage = static_cast<const DSPPAGE*>(DAMlock(&m_hMain->aLists[kDspListPages], 0));
    ASSERT_NE(pPage, nullptr);
    const LONG lTop = LONG(pPage->absTopPage) + box.y;
    const POINT p0 = Caret();
    EXPECT_GE(p0.x, LONG(box.x));
    EXPECT_LT(p0.x, LONG(box.x) + box.width / 4) << "at the start of the box's room";
    EXPECT_GE(p0.y, lTop);
    EXPECT_LT(p0.y, lTop + box.height);
    ASSERT_EQ(Typed("Some words"), 0);
    const POINT p1 = Caret();
    EXPECT_GT(p1.x, p0.x + 300) << "after the typed words";
    EXPECT_LT(p1.x, LONG(box.x) + box.width);
    EXPECT_EQ(p1.y, p0.y) << "on the same line";
}

// Close Box Text leaves the box's text: the user is back in the main text where they were when
// the box was made (at the start of the box's own paragraph, where its code went in), the box's
// editing has ended, the box keeps its text, and what is typed next goes into the main text there.
TEST_F(BoxInPlace, CloseBoxTextReturnsToTheMainTextAtTheBox)
{
    ASSERT_EQ(Typed("Inside"), 0);
    VwCloseSubdocFromMenu();
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain) << "back in the main text";
    EXPECT_EQ(EngInPlaceParent(), nullptr);
    EXPECT_EQ(g_eng.doc.wContextKind, 0);
    EXPECT_EQ(BoxCurrentInstance(), nullptr) << "the box's editing ended with it";
    ASSERT_EQ(Typed("After"), 0);
    const std::vector<BYTE> main = Visible(m_hMain);
    const std::string text(main.begin(), main.end());
    const size_t iCode = text.find(char(0xDF));
    ASSERT_NE(iCode, std::string::npos) << "the box's code stays";
    ASSERT_LT(iCode + 3, text.size());
    const size_t cbCode = size_t(BYTE(text[iCode + 2]) | BYTE(text[iCode + 3]) << 8);
    EXPECT_EQ(text.find("After"), iCode + cbCode) << "typed where the user was, right after the box's code";
    EXPECT_LT(text.find("Text"), text.find("After")) << "the text before the box stays before it";
    EXPECT_EQ(text.find("Inside"), std::string::npos) << "the box's text stays in the box";
    // The page shows the box with its text and the main text typed at it.
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    EXPECT_NE(m_pic->Text().find("Inside"), std::string::npos) << m_pic->Text();
    EXPECT_NE(m_pic->Text().find("After"), std::string::npos) << m_pic->Text();
}

// A box made in the document's first paragraph, beside its text (no Enter first), shows its
// text on the page once its editing ends, whichever way the user leaves it: a press outside the
// box or Close Box Text.
class BoxBesideTheFirstLine : public EndToEnd, public ::testing::WithParamInterface<bool> {};

TEST_P(BoxBesideTheFirstLine, ShowsItsTextOnceLeft)
{
    const bool fPress = GetParam();
    DOCSTATE* hMain = g_eng.hDocCurrent;
    ASSERT_EQ(Typed("Text before the box."), 0);
    FormatDocument();
    ASSERT_EQ(Command("TextBoxCreate"), 0);
    ASSERT_NE(g_eng.hDocCurrent, hMain) << "the user is in the box's text";
    ASSERT_EQ(Typed("Inside"), 0);
    if (fPress) {
        const DSPPAGE* pPage = static_cast<const DSPPAGE*>(DAMlock(&hMain->aLists[kDspListPages], 0));
        ASSERT_NE(pPage, nullptr);
        DSPBOX box{};
        ASSERT_NE(DAMcopy(&hMain->aLists[kDspListBoxes], 0, &box), 0);
        EXPECT_FALSE(VwInPlaceTextPress(box.x / 2, LONG(pPage->absTopPage) + box.y + box.height + 2000));
    } else {
        VwCloseSubdocFromMenu();
    }
    ASSERT_EQ(g_eng.hDocCurrent, hMain) << "back in the main text";
    EXPECT_EQ(BoxCurrentInstance(), nullptr) << "the box's editing ended";
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    m_pic->Save(fPress ? "boxfirstline-press" : "boxfirstline-close");
    DSPBOX box{};
    ASSERT_NE(DAMcopy(&hMain->aLists[kDspListBoxes], 0, &box), 0) << "the box stands on its page";
    const POINT o = m_pic->PageOrigin();
    const RECT rc{o.x + box.x, o.y + box.y, o.x + box.x + box.width, o.y + box.y + box.height};
    ExpectTheBoxsWordInside(*m_pic, rc);
}

INSTANTIATE_TEST_SUITE_P(LeftBy, BoxBesideTheFirstLine, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "APress" : "CloseBoxText"; });

// The draft view shows a box too: its border and its text stand beside the line that holds its
// code, as on the page, less the page's top margin that the draft view leaves out; the box is
// drawn whole, its bottom side below the page's last line included.
TEST_F(BoxInPlace, TheDraftViewShowsTheBoxWithItsText)
{
    ASSERT_EQ(Typed("Inside"), 0);
    VwCloseSubdocFromMenu();
    ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
    FormatDocument();
    m_pic->Draw(kVwViewDraft);
    m_pic->Save("boxdraft");
    const DSPBOX box = BoxEntry();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const POINT o = m_pic->PageOrigin();
    const LONG lTop = o.y + LONG(box.y) - pPage->bodyOffset;
    const RECT rc{o.x + box.x, lTop, o.x + box.x + box.width, lTop + box.height};
    ExpectTheBoxsWordInside(*m_pic, rc);
    const LONG px = kUnitsPerPixel;
    // Its four sides: the rows at its top and bottom and the columns at its left and right.
    EXPECT_GT(m_pic->Ink(rc.left + 20 * px, rc.top - 2 * px, rc.right - 20 * px, rc.top + 2 * px), 100) << "top";
    EXPECT_GT(m_pic->Ink(rc.left + 20 * px, rc.bottom - 3 * px, rc.right - 20 * px, rc.bottom + 2 * px), 100)
        << "bottom, below the page's last line";
    EXPECT_GT(m_pic->Ink(rc.left - 2 * px, rc.top + 5 * px, rc.left + 2 * px, rc.bottom - 5 * px), 5) << "left";
    // Nothing of it where the page view stands it, a top margin lower.
    EXPECT_EQ(m_pic->Ink(rc.left + 3 * px, rc.bottom + 4 * px, rc.right - 3 * px, rc.bottom + 60 * px), 0);
}

// In the draft view the box stands a top margin higher than on the page, and so does
// everything that places or hits it there: the caret of its text typed in place, a press that
// moves in that text, and the click that selects the box.
class BoxInPlaceDraft : public BoxInPlace {
protected:
    // The page's top margin the draft view leaves out.
    LONG DraftShiftOf() const
    {
        const DSPPAGE* pPage = static_cast<const DSPPAGE*>(DAMlock(&m_hMain->aLists[kDspListPages], 0));
        return pPage != nullptr ? LONG(pPage->bodyOffset) : 0;
    }
    // The box's top as the draft view draws it, in the view's document units.
    LONG DraftTop(const DSPBOX& box) const
    {
        const DSPPAGE* pPage = static_cast<const DSPPAGE*>(DAMlock(&m_hMain->aLists[kDspListPages], 0));
        EXPECT_NE(pPage, nullptr);
        if (pPage == nullptr)
            return 0;
        // The draft view's shift must move the box off itself for these cases to tell.
        EXPECT_GT(LONG(pPage->bodyOffset), LONG(box.height)) << "a top margin taller than the box";
        return LONG(pPage->absTopNormal) + box.y - pPage->bodyOffset;
    }
};

TEST_F(BoxInPlaceDraft, TheCaretStandsInTheDrawnBox)
{
    m_pic->Draw(kVwViewDraft);
    const DSPBOX box = BoxEntry();
    const LONG lTop = DraftTop(box);
    const POINT p0 = Caret();
    EXPECT_GE(p0.x, LONG(box.x));
    EXPECT_LT(p0.x, LONG(box.x) + box.width / 4) << "at the start of the box's room";
    EXPECT_GE(p0.y, lTop);
    EXPECT_LT(p0.y, lTop + box.height) << "inside the box the draft view draws";
    ASSERT_EQ(Typed("Some words"), 0);
    m_pic->Draw(kVwViewDraft);
    const POINT p1 = Caret();
    EXPECT_GT(p1.x, p0.x + 300) << "after the typed words";
    EXPECT_EQ(p1.y, p0.y) << "on the same line";
    // The drawn words stand on the caret's line: the same shift for both.
    const POINT o = m_pic->PageOrigin();
    bool fWords = false;
    for (const E2ERUN& r : m_pic->Runs())
        if (r.text.find("Some") != std::string::npos) {
            fWords = true;
            EXPECT_GE(r.y - o.y, lTop) << "drawn in the box";
            EXPECT_LE(r.y - o.y, lTop + box.height);
        }
    EXPECT_TRUE(fWords) << m_pic->Text();
}

TEST_F(BoxInPlaceDraft, APressInsideTheDrawnBoxMovesInItsText)
{
    ASSERT_EQ(Typed("Inside"), 0);
    m_pic->Draw(kVwViewDraft);
    const DSPBOX box = BoxEntry();
    const LONG lTop = DraftTop(box);
    PressBeforeTheWord(box, lTop);
    if (HasFatalFailure())
        return;
    // Where the page view stands the box, a top margin lower, the draft view shows the page's
    // text: the press there leaves the box.
    m_pic->Draw(kVwViewDraft);
    EXPECT_FALSE(VwInPlaceTextPress(box.x + g_engInPlace.dx + 5, lTop + DraftShiftOf() + box.height / 2));
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain) << "back in the main text";
}

TEST_F(BoxInPlaceDraft, AClickOnTheDrawnBoxSelectsIt)
{
    ASSERT_EQ(Typed("Inside"), 0);
    VwCloseSubdocFromMenu();
    ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
    ASSERT_EQ(BoxCurrentInstance(), nullptr) << "the box's editing ended";
    FormatDocument();
    m_pic->Draw(kVwViewDraft);
    const DSPBOX box = BoxEntry();
    const LONG lTop = DraftTop(box);
    const LONG x = box.x + box.width / 2;
    // The hit list at a point: the box's record (its key and number + 1), 0 without one.
    auto boxAt = [&box](LONG px, LONG py) {
        TOKENPARAM cells[2];
        cells[0].SetTypeF(px, 0);
        cells[1].SetTypeF(py, 0);
        int c = 0;
        TOKENPARAM* p = VwHitTest(0x4105, cells, 2, &c);
        LONG lBox = 0;
        for (int i = 0; p != nullptr && i + 2 < c; i += 3)
            if (WORD(p[i].GetValue()) == box.kind)
                lBox = p[i + 1].GetValue();
        if (p != nullptr)
            EngParamArrayFree(p);
        return lBox;
    };
    EXPECT_EQ(boxAt(x, lTop + DraftShiftOf() + box.height / 2), 0) << "nothing where the page view puts it";
    const LONG lBox = boxAt(x, lTop + box.height / 2);
    ASSERT_GT(lBox, 0) << "the box under a press on its drawing";
    // The press selects it as the click does: its frame is the drawn rectangle.
    GfxSelectBoxAt(WORD(lBox), x, lTop + box.height / 2);
    ASSERT_NE(g_gfxSel.pSelected, nullptr) << "the box is selected";
    EXPECT_EQ(g_gfxBoxSelect.rcDoc.top, lTop);
    EXPECT_EQ(g_gfxBoxSelect.rcDoc.bottom, lTop + box.height - 1);
    EXPECT_EQ(g_gfxBoxSelect.rcDoc.left, LONG(box.x));
    // A box record without a number: the box under the press is found the same way.
    GfxEndImageEditMode();
    GfxSelectBoxAt(0, x, lTop + box.height / 2);
    ASSERT_NE(g_gfxSel.pSelected, nullptr) << "found under the press";
    EXPECT_EQ(g_gfxBoxSelect.rcDoc.top, lTop);
    GfxEndImageEditMode();
}

}  // namespace
