// boxwrap_test.cpp: text flowing around a text box on its page, as a user meets it: a paragraph
// typed first, then a box made at its start (Insert > Text Box). The lines beside the box end
// before it (or start after it, or go below it, by the box's text flow), the lines below it take
// the full width again and no word is lost; moving the box or deleting it lays the text out anew.
#include "e2etest.h"

#include "display/lines/dspbox.h"
#include "format/handlers/justify.h"
#include "docwnd/mouse.h"
#include "graphics/boxdrag.h"
#include "graphics/boxend.h"
#include "graphics/boxselect.h"
#include "graphics/seams.h"
#include "display/dspstate.h"
#include "engine/inplacetext.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The paragraph: 40 numbered phrases, about twelve full lines between one-inch margins.
std::string Paragraph()
{
    std::string s;
    for (int i = 0; i < 40; ++i)
        s += "word" + std::to_string(i) + " and more text ";
    return s;
}

// A text flow that leaves the box's text flow as the box style gives it.
constexpr LONG kStyleFlow = -1;

class BoxWrap : public EndToEnd {
protected:
    void TearDown() override
    {
        GfxEndBoxPress();
        GfxEndImageEditMode();
        EndToEnd::TearDown();
    }
    // The paragraph (in the justification given, else the default), then at its start a text box of five lines with the text flow lFlow (the
    // BoxTextFlow values), laid out and drawn.
    void MakeBox(LONG lFlow, LONG lJustification = -1)
    {
        MakeBoxOnly(lFlow);
        if (HasFatalFailure())
            return;
        if (lJustification >= 0) {
            ASSERT_EQ(Command("Justification", {lJustification}), 0);
        }
        ASSERT_EQ(Typed(Paragraph().c_str()), 0);
        LayOutAndDraw();
        ASSERT_GT(m_box.height, 1000) << "the box holds its five lines";
    }
    // The line before the box and the box, laid out and drawn; the insertion point after them.
    void MakeBoxOnly(LONG lFlow)
    {
        SideMargins(1200);
        ASSERT_EQ(Typed("Before the box.|"), 0);
        ASSERT_EQ(Command("TextBoxCreate"), 0);
        if (lFlow != kStyleFlow) {
            ASSERT_EQ(Command("BoxTextFlow", {lFlow}), 0);
        }
        ASSERT_EQ(Typed("Inside|two|three|four|five"), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
        ASSERT_EQ(GfxEndBoxEditing(), 0);
        // A click in the text beside the box leaves the box (docwnd's plain click).
        GfxEndImageEditMode();
        ASSERT_EQ(Command("PosDocBottom"), 0);
        LayOutAndDraw();
    }
    // The box's entry on the first page.
    static DSPBOX Entry()
    {
        DSPBOX box{};
        EXPECT_NE(DAMcopy(&g_eng.doc.aLists[kDspListBoxes], 0, &box), 0) << "the box stands on its page";
        return box;
    }
    // The main text's laid-out lines on its (first and only) page, top to bottom.
    static std::vector<DSPLINE> Lines()
    {
        std::vector<DSPLINE> v;
        DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
        const DSPPAGE* pPage = PageRecord(0);
        const DWORD cLines = pPage != nullptr ? std::min<DWORD>(pPage->lineCount, lines.cRecords) : 0;
        for (DWORD i = 0; i < cLines; ++i) {
            DSPLINE l{};
            if (DAMcopy(&lines, i, &l) != 0 && l.heightPage > 0 && l.width > 0)
                v.push_back(l);
        }
        return v;
    }
    // Whether the line's band and the box's overlap down the page.
    bool Beside(const DSPLINE& l) const
    {
        return l.topPage < LONG(m_box.y) + m_box.height && LONG(l.topPage) + l.heightPage > LONG(m_box.y);
    }
    // Every phrase of the paragraph is drawn, in order.
    void ExpectAllTextKept()
    {
        m_pic->Draw(kVwViewPage);
        // Lines end in a new row, not a space.
        std::string t = m_pic->Text();
        std::replace(t.begin(), t.end(), '\n', ' ');
        size_t at = 0;
        for (int i = 0; i < 40; ++i) {
            const std::string w = "word" + std::to_string(i) + " ";
            const size_t found = t.find(w, at);
            ASSERT_NE(found, std::string::npos) << w << "is drawn after the words before it";
            at = found + w.size();
        }
    }
    // Each line beside the box ends before it (fBefore) or starts after it; the lines below it
    // run to the right margin again. Answers how many lines stood beside the box.
    int ExpectLinesBesideTheBox(bool fBefore)
    {
        const std::vector<DSPLINE> lines = Lines();
        int cBeside = 0;
        bool fFullBelow = false;
        for (DWORD i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i));
            if (Beside(lines[i])) {
                ++cBeside;
                if (fBefore)
                    EXPECT_LE(CaretXAtLineEnd(i), LONG(m_box.x)) << "the line ends before the box";
                else
                    EXPECT_GE(CaretXAtLine(i, "PosLineBegin"), LONG(m_box.x) + m_box.width) << "the line starts after the box";
            } else if (lines[i].topPage >= LONG(m_box.y) + m_box.height && i + 1 < lines.size()) {
                // A full line below the box reaches past where the box's left edge stood, or
                // starts left of where its right edge stood.
                fFullBelow = fFullBelow
                             || (fBefore ? CaretXAtLineEnd(i) > LONG(m_box.x) + 1200
                                         : CaretXAtLine(i, "PosLineBegin") < LONG(m_box.x) + m_box.width - 1200);
            }
        }
        EXPECT_TRUE(fFullBelow) << "the lines below the box take the full width";
        return cBeside;
    }
    // Every line of the paragraph but its last runs to the right margin (no box beside it).
    void ExpectFullLines()
    {
        for (DWORD i = 1; i + 1 < Lines().size(); ++i)
            EXPECT_GT(CaretXAtLineEnd(i), 7000) << "line " << i << " is full again";
    }
    // The insertion point on the paragraph's first line, at its start or its end (pszMove).
    static void ToFirstParagraphLine(const char* pszMove)
    {
        ASSERT_EQ(Command("PosDocTop"), 0);
        ASSERT_EQ(Command("PosLineDown"), 0);
        ASSERT_EQ(Command(pszMove), 0);
    }
    // The selected box dragged by its body from its middle by (dx, dy), as the mouse does it.
    void DragBox(LONG dx, LONG dy)
    {
        const LONG x = m_box.x + m_box.width / 2, y = m_box.y + m_box.height / 2;
        GfxSelectBoxAt(1, x, y);
        ASSERT_NE(g_gfxSel.pSelected, nullptr);
        ASSERT_TRUE(GfxBeginBoxPress(nullptr, x, y));
        for (int i = 1; i <= 4; ++i) {
            ASSERT_TRUE(GfxDragStep(x + dx * i / 4, y + dy * i / 4, FALSE));
            if (GfxBoxDragRuns())
                g_vwMouse.buttonFlags |= kVwBtnBoxDrag;
        }
        VwCommitBoxDrag();
        GfxEndBoxPress();
        GfxEndImageEditMode();
        LayOutAndDraw();
    }
    // The text laid out to its end and drawn; the box's entry as the layout leaves it.
    void LayOutAndDraw()
    {
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        m_box = Entry();
    }
    DSPBOX m_box{};
};

// The box style's flow (the larger side) and "left of the box" put the lines beside the box at
// its left, the box standing at the right margin; every word is kept.
TEST_F(BoxWrap, LinesBesideTheBoxEndBeforeIt)
{
    for (const LONG lFlow : std::initializer_list<LONG>{kStyleFlow, 1}) {
        SCOPED_TRACE("flow " + std::to_string(lFlow));
        MakeBox(lFlow);
        if (HasFatalFailure())
            return;
        EXPECT_GE(ExpectLinesBesideTheBox(/*fBefore=*/true), 4) << "the box is five lines deep";
        ExpectAllTextKept();
        if (lFlow == kStyleFlow) {
            // Start over with the other flow.
            TearDown();
            SetUp();
        }
    }
}

// "Neither side", and "right of the box" with no room right of it: no line stands beside the
// box, the lines go on below it; every word is kept.
TEST_F(BoxWrap, LinesWithNoRoomBesideTheBoxGoBelowIt)
{
    for (const LONG lFlow : std::initializer_list<LONG>{3, 2}) {
        SCOPED_TRACE("flow " + std::to_string(lFlow));
        MakeBox(lFlow);
        if (HasFatalFailure())
            return;
        const std::vector<DSPLINE> lines = Lines();
        ASSERT_GT(lines.size(), 3u);
        int cBelow = 0;
        for (const DSPLINE& l : lines) {
            EXPECT_FALSE(Beside(l)) << "a line at " << l.topPage;
            cBelow += l.topPage >= LONG(m_box.y) + m_box.height ? 1 : 0;
        }
        EXPECT_EQ(cBelow, int(lines.size()) - 1) << "the box stands at the paragraph's top, below the first line";
        ExpectAllTextKept();
        TearDown();
        SetUp();
    }
}

// A box the text does not flow around (behind the text) leaves the lines as they were.
TEST_F(BoxWrap, TextFlowsOverABoxThatDoesNotWrap)
{
    MakeBox(14);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(m_box.wrapKind, kDbWrapNone);
    EXPECT_GT(CaretXAtLineEnd(1), LONG(m_box.x) + 1200) << "the paragraph's first line runs on over the box";
    ExpectAllTextKept();
}

// Dragged to the left margin, the box has the text start after it; dragged below the paragraph,
// no line is narrowed any more.
TEST_F(BoxWrap, AMovedBoxTakesTheTextAlong)
{
    MakeBox(kStyleFlow);
    ASSERT_FALSE(HasFatalFailure());
    DragBox(1200 - LONG(m_box.x), 600);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(m_box.x, 1200) << "the box stands at the left margin";
    EXPECT_GE(ExpectLinesBesideTheBox(/*fBefore=*/false), 4);
    ExpectAllTextKept();
    // Below the text's last line: every line runs to the right margin again.
    const std::vector<DSPLINE> lines = Lines();
    ASSERT_FALSE(lines.empty());
    DragBox(0, LONG(lines.back().topPage) + 2000 - LONG(m_box.y));
    ASSERT_FALSE(HasFatalFailure());
    ExpectFullLines();
    ExpectAllTextKept();
}

// The box's code deleted (Delete at the paragraph's start): the lines that stood beside it run to
// the right margin again.
TEST_F(BoxWrap, ADeletedBoxGivesTheLinesTheirWidthBack)
{
    MakeBox(kStyleFlow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_LE(CaretXAtLineEnd(2), LONG(m_box.x));
    ASSERT_NE(g_dsp.pView, nullptr);
    g_dsp.pView->bShowCodes = 1;
    ToFirstParagraphLine("PosLineBegin");
    ASSERT_EQ(Command("DeleteCharNext"), 0);
    g_dsp.pView->bShowCodes = 0;
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->boxCount, 0) << "the box went";
    ExpectFullLines();
    ExpectAllTextKept();
}

// Words typed at the end of a line beside the box push the words after them on: the lines stay
// beside the box, and nothing typed or pushed is lost.
TEST_F(BoxWrap, TextTypedIntoALineBesideTheBoxFlowsOnAroundIt)
{
    MakeBox(kStyleFlow);
    ASSERT_FALSE(HasFatalFailure());
    ToFirstParagraphLine("PosLineEnd");
    ASSERT_EQ(Typed(" extra words typed here"), 0);
    m_pic->Draw(kVwViewPage);
    std::string t = m_pic->Text();
    std::replace(t.begin(), t.end(), '\n', ' ');
    EXPECT_NE(t.find("extra words typed here"), std::string::npos);
    EXPECT_GE(ExpectLinesBesideTheBox(/*fBefore=*/true), 4);
    ExpectAllTextKept();
}

// Once the box is left (its text closed, a click in the text beside it), Down moves the
// insertion point a line again instead of nudging the box that was selected.
TEST_F(BoxWrap, DownMovesTheInsertionPointOnceTheBoxIsLeft)
{
    MakeBox(kStyleFlow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Command("PosDocTop"), 0);
    const DWORD dwTop = EngTextCursorOffset();
    EXPECT_EQ(Command("PosLineDown"), 0);
    EXPECT_GT(EngTextCursorOffset(), dwTop) << "the insertion point went down a line";
    EXPECT_EQ(g_eng.bBoxSelection, 0);
}

// The paragraph typed a few keys at a time after the box, each piece laid out by the typing's own
// reformat and drawn as the window does, with no full layout after it: a line that typing
// carries beside the box breaks before the box too (each key stepped back over the line's start,
// which gave the line the limits of the paragraph's start, and it ran on under the box).
TEST_F(BoxWrap, TextTypedKeyByKeyBesideTheBoxBreaksBeforeIt)
{
    for (const size_t cPiece : {size_t(2), size_t(5)}) {
        SCOPED_TRACE("keys at a time: " + std::to_string(cPiece));
        MakeBoxOnly(kStyleFlow);
        if (HasFatalFailure())
            return;
        const std::string p = Paragraph();
        for (size_t i = 0; i < p.size(); i += cPiece) {
            ASSERT_EQ(Typed(p.substr(i, cPiece).c_str()), 0);
            m_pic->Draw(kVwViewPage);
        }
        m_box = Entry();
        ASSERT_GT(m_box.height, 1000) << "the box holds its five lines";
        EXPECT_GE(ExpectLinesBesideTheBox(/*fBefore=*/true), 4) << "the box is five lines deep";
        ExpectAllTextKept();
        TearDown();
        SetUp();
    }
}

// Centred, right and full lines beside the box are aligned within the room the box leaves them,
// not across the full width: each ends before the box; a right or full line ends at the room's
// end, a centred one stands in its middle.
TEST_F(BoxWrap, AlignedLinesBesideTheBoxAlignWithinItsRoom)
{
    constexpr LONG kLeft = 1200;       // the left margin
    constexpr LONG kSlack = 250;       // a space's width and the spread's rounding
    for (const LONG lJust : {LONG(kFmtJustCenter), LONG(kFmtJustRight), LONG(kFmtJustFull)}) {
        SCOPED_TRACE("justification " + std::to_string(lJust));
        MakeBox(kStyleFlow, lJust);
        if (HasFatalFailure())
            return;
        const std::vector<DSPLINE> lines = Lines();
        int cBeside = 0;
        for (DWORD i = 1; i + 1 < lines.size(); ++i) {
            if (!Beside(lines[i]))
                continue;
            SCOPED_TRACE("line " + std::to_string(i));
            ++cBeside;
            const LONG lStart = CaretXAtLine(i, "PosLineBegin");
            const LONG lEnd = CaretXAtLineEnd(i);
            EXPECT_LE(lEnd, LONG(m_box.x)) << "the line ends before the box";
            if (lJust == kFmtJustCenter) {
                EXPECT_GT(lStart, kLeft) << "the centred line is set in from the margin";
                EXPECT_NEAR(lStart - kLeft, LONG(m_box.x) - lEnd, 2 * kSlack) << "as far as it ends before the box";
            } else {
                EXPECT_GE(lEnd, LONG(m_box.x) - kSlack) << "the line reaches the end of its room";
                if (lJust == kFmtJustFull) {
                    EXPECT_NEAR(lStart, kLeft, kSlack) << "a full line starts at the margin";
                }
            }
        }
        EXPECT_GE(cBeside, 3) << "the box is five lines deep";
        ExpectAllTextKept();
        TearDown();
        SetUp();
    }
}

}  // namespace

namespace {

// The user's way round: a paragraph of several lines typed first, then at its end a text box made
// (its code goes to the paragraph's start, on a line laid out before) and its text typed in
// place, then the box left. The box is placed on its page at once, so its text is typed inside it
// on the page; no word of the paragraph is drawn in the box's band right of its left edge.
TEST_F(BoxWrap, ABoxMadeAfterAParagraphIsPlacedAndItsTextTypedInPlace)
{
    for (const char* pszBefore : {"Before the box.|", ""}) {
        SCOPED_TRACE(std::string("text before the paragraph: '") + pszBefore + "'");
        SideMargins(1200);
        ASSERT_EQ(Typed((std::string(pszBefore) + Paragraph()).c_str()), 0);
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        ASSERT_EQ(Command("TextBoxCreate"), 0);
        m_pic->Draw(kVwViewPage);
        // The paragraph's first line, beside the box, as drawn once the box stands there.
        const auto firstLine = [] {
            const E2ERUN* pRun = E2EFirstRunWith("word0 ");
            return pRun != nullptr ? pRun->text : std::string();
        };
        const std::string strFirst = firstLine();
        ASSERT_FALSE(strFirst.empty());
        // Each key drawn as the window draws it: the box takes its text's height as it grows, and
        // the first line keeps to the room beside it.
        for (const char* pszKeys : {"B", "ox", " text", "|here"}) {
            SCOPED_TRACE(std::string("typed '") + pszKeys + "'");
            ASSERT_EQ(Typed(pszKeys), 0);
            m_pic->Draw(kVwViewPage);
            EXPECT_EQ(firstLine(), strFirst) << "the first line beside the box keeps its words";
        }
        ASSERT_NE(EngInPlaceParent(), nullptr) << "the box's text is typed in place";
        ASSERT_EQ(Command("SubstructureExit"), 0);
        ASSERT_EQ(GfxEndBoxEditing(), 0);
        GfxEndImageEditMode();
        // Drawn as the window draws it, with no layout of the whole text first.
        m_pic->Draw(kVwViewPage);
        m_box = Entry();
        ASSERT_GT(m_box.width, 0);
        // No word of the paragraph is drawn inside the box's band from its left edge on.
        const LONG lOrgX = m_pic->PageOrigin().x, lOrgY = m_pic->PageOrigin().y;
        int cBeside = 0;
        for (const E2ERUN& r : m_pic->Runs()) {
            if (r.text.find("word") == std::string::npos && r.text.find("more") == std::string::npos)
                continue;
            if (r.y <= lOrgY + LONG(m_box.y) || r.y > lOrgY + LONG(m_box.y) + m_box.height)
                continue;
            ++cBeside;
            EXPECT_LT(r.x, lOrgX + LONG(m_box.x)) << "'" << r.text << "' stands in the box";
        }
        EXPECT_GE(cBeside, 2);
        ExpectAllTextKept();
        TearDown();
        SetUp();
    }
}

}  // namespace
