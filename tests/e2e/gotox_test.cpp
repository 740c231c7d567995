// gotox_test.cpp: the moves to a horizontal position within a line, as a user makes them: a click
// inside a word, Up and Down between lines of different alignments, Home and End on a centred or
// right-aligned line. Each lands on the place nearest the position where the line is drawn.
#include "e2etest.h"

#include "core/exec.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "format/cursorx.h"
#include "format/state/refresh.h"
#include "display/dspstate.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace gotox_e2e {

// A paragraph of words long enough to wrap: its first line reaches across the page.
constexpr const char* kLongText =
    "The quick brown fox jumps over the lazy dog while the farmer watches from the barn door and "
    "wonders whether the dog will ever wake up before the sun goes down.|";
// The short paragraph given the alignment under test.
constexpr const char* kShortText = "aaa bbb ccc ddd eee|";

// One place of a line: its text offset and where the caret stands there.
struct PLACE {
    DWORD dwOffset;
    LONG x;
};

class GotoX : public EndToEnd {
protected:
    // A left line, the short paragraph with justification lKind (0 left, 2 centre, 3 right), then
    // the long left paragraph; laid out, the cursor at the top.
    void TypeParagraphs(LONG lKind)
    {
        ASSERT_EQ(Typed("a first line|"), 0);
        ASSERT_EQ(Command("Justification", {lKind}), 0);
        ASSERT_EQ(Typed(kShortText), 0);
        ASSERT_EQ(Command("Justification", {0}), 0);
        ASSERT_EQ(Typed(kLongText), 0);
        FormatDocument();
        ASSERT_EQ(Command("PosDocTop"), 0);
    }
    // A new document typed as TypeParagraphs does; the places of its short line, where the
    // cursor stands at the start.
    std::vector<PLACE> ShortLineIn(LONG lKind)
    {
        TearDown();
        SetUp();
        TypeParagraphs(lKind);
        EXPECT_EQ(Command("PosLineDown"), 0);
        return LinePlaces();
    }
    // The places of the cursor's line from its start, stepped with the character moves; the cursor
    // ends at the line's start again.
    static std::vector<PLACE> LinePlaces()
    {
        std::vector<PLACE> v;
        EXPECT_EQ(Command("PosLineBegin"), 0);
        const LONG y = CaretY();
        for (int i = 0; i < 400; ++i) {
            FmtRefreshCaret();
            if (CaretY() != y)
                break;
            v.push_back({EngTextCursorOffset(), CaretX()});
            const DWORD dwBefore = EngTextCursorOffset();
            if (Command("PosCharNext") != 0 || EngTextCursorOffset() == dwBefore)
                break;
        }
        // The step onto the next line passed the line's end (its return): that place is not one.
        EXPECT_EQ(Command("PosCharPrevious"), 0);
        EXPECT_EQ(Command("PosLineBegin"), 0);
        return v;
    }
    // The offset of the place nearest x (a tie takes the later one).
    static DWORD Nearest(const std::vector<PLACE>& places, LONG x)
    {
        DWORD dw = places.front().dwOffset;
        LONG lBest = std::abs(places.front().x - x);
        for (const PLACE& p : places) {
            if (std::abs(p.x - x) <= lBest) {
                lBest = std::abs(p.x - x);
                dw = p.dwOffset;
            }
        }
        return dw;
    }
    static LONG CaretX()
    {
        LONG x = 0, y = 0;
        DWORD d = 0;
        FmtCaretPosition(&x, &y, &d);
        return x;
    }
    static LONG CaretY()
    {
        LONG x = 0, y = 0;
        DWORD d = 0;
        FmtCaretPosition(&x, &y, &d);
        return y;
    }
    // The pointer put at (x, y) of the page, as a click sends it.
    static int ClickAt(LONG x, LONG y)
    {
        CQMToken t(0x0180);
        (void)t.SetParamCount(2);
        (void)t.SetParamInteger(0, x);
        (void)t.SetParamInteger(1, y);
        return TokExecProductCommand(&t);
    }
};

struct ALIGNCASE {
    const char* name;
    LONG lKind;
};
constexpr ALIGNCASE kAlignments[] = {{"left", 0}, {"centred", 2}, {"right-aligned", 3}};

// A click inside a character puts the insertion point at its nearer edge: before it in its left
// part, after it in its right part, after spaces as before them, wherever the line is drawn.
TEST_F(GotoX, AClickGoesToTheNearerEdgeOfTheCharacterUnderIt)
{
    for (const ALIGNCASE& c : kAlignments) {
        SCOPED_TRACE(c.name);
        const std::vector<PLACE> places = ShortLineIn(c.lKind);
        ASSERT_EQ(places.size(), std::string(kShortText).size()) << "every character of the line and its end";
        const LONG y = CaretY() + 50;
        // Characters after none, one, two and three spaces.
        for (size_t i : {size_t(1), size_t(5), size_t(9), size_t(13)}) {
            const LONG w = places[i + 1].x - places[i].x;
            ASSERT_GT(w, 10);
            for (const LONG lPercent : {30, 70}) {
                SCOPED_TRACE("character " + std::to_string(i) + " at " + std::to_string(lPercent) + "%");
                ASSERT_EQ(ClickAt(places[i].x + w * lPercent / 100, y), 0);
                EXPECT_EQ(EngTextCursorOffset(), places[lPercent < 50 ? i : i + 1].dwOffset);
            }
        }
    }
}

// Up from a long left line to the short line of another alignment goes to the short line's place
// nearest the column left, as the lines are drawn; Down goes back to the place it came from. Home
// and End on the short line go to where its text starts and ends.
TEST_F(GotoX, DownAndUpKeepTheDrawnColumnAcrossAlignments)
{
    for (const ALIGNCASE& c : kAlignments) {
        SCOPED_TRACE(c.name);
        const std::vector<PLACE> shortLine = ShortLineIn(c.lKind);
        ASSERT_GE(shortLine.size(), 10u);
        ASSERT_EQ(Command("PosLineEnd"), 0);
        FmtRefreshCaret();
        EXPECT_EQ(EngTextCursorOffset(), shortLine.back().dwOffset) << "End: before the return";
        EXPECT_EQ(CaretX(), shortLine.back().x);
        ASSERT_EQ(Command("PosLineBegin"), 0);
        FmtRefreshCaret();
        EXPECT_EQ(EngTextCursorOffset(), shortLine.front().dwOffset) << "Home: the line's start";
        EXPECT_EQ(CaretX(), shortLine.front().x);

        // The long paragraph's first line, just below the short line.
        ASSERT_EQ(Command("PosLineDown"), 0);
        const std::vector<PLACE> longLine = LinePlaces();
        ASSERT_GT(longLine.size(), 20u);
        int cChecked = 0;
        for (size_t i = 0; i < longLine.size(); i += 3) {
            const PLACE& from = longLine[i];
            if (from.x <= shortLine.front().x || from.x >= shortLine.back().x)
                continue;
            SCOPED_TRACE("from the place at " + std::to_string(from.x));
            ++cChecked;
            ASSERT_EQ(Command("PosLineBegin"), 0);
            while (EngTextCursorOffset() < from.dwOffset)
                ASSERT_EQ(Command("PosCharNext"), 0);
            ASSERT_EQ(Command("PosLineUp"), 0);
            EXPECT_EQ(EngTextCursorOffset(), Nearest(shortLine, from.x));
            ASSERT_EQ(Command("PosLineDown"), 0);
            EXPECT_EQ(EngTextCursorOffset(), from.dwOffset) << "back at the goal column";
        }
        EXPECT_GE(cChecked, 5) << "the long line passes over the short line's text";
    }
}

// On a spread (Full) line the caret stands where the screen draws the text: at each word's start
// the caret's x and the word's ink are as far apart as at the line's first word, however many
// widened spaces came before; a click inside a late word lands on the character under it.
TEST_F(GotoX, OnASpreadLineTheCaretStandsAtTheDrawnText)
{
    // The view measures ten units a pixel across, as the picture does: the spread is in whole
    // pixels of the view the line is laid out for.
    ASSERT_NE(g_dsp.pView, nullptr);
    g_dsp.pView->scaleH = {1, WORD(kUnitsPerPixel), 1};
    const std::string text =
        "Internationalization characteristically overcomplicates straightforward responsibilities "
        "notwithstanding extraordinarily incomprehensible counterproductive misunderstandings.";
    ASSERT_EQ(Command("Justification", {1}), 0);
    ASSERT_EQ(Typed((text + "|").c_str()), 0);
    FormatDocument();
    ASSERT_EQ(Command("PosDocTop"), 0);
    const std::vector<PLACE> places = LinePlaces();
    ASSERT_GT(places.size(), 40u);
    ASSERT_LT(places.size(), text.size()) << "the paragraph wraps: its first line is spread";

    m_pic->Draw(kVwViewPage);
    const VIEWSTATE& v = m_pic->View();
    const DSPPAGE page = *PageRecord(0);
    const auto line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine);
    const LONG x0 = v.draw.pageX + v.draw.pageLeft;
    const LONG y0 = v.draw.pageY + v.draw.pageTop + line.topPage;
    const std::vector<long> cols = m_pic->InkColumns(x0, y0 + kUnitsPerPixel, x0 + page.pageWidth, y0 + line.heightPage);
    // The words' ink starts: ink after a gap of four pixels or more (a space).
    std::vector<LONG> inkStarts;
    int cBlank = 4;
    for (size_t i = 2; i + 2 < cols.size(); ++i) {
        if (cols[i] == 0) {
            ++cBlank;
            continue;
        }
        if (cBlank >= 4)
            inkStarts.push_back(LONG(i) * kUnitsPerPixel);
        cBlank = 0;
    }
    std::vector<LONG> caretStarts;
    for (size_t i = 0; i < places.size(); ++i)
        if (i == 0 || text[i - 1] == ' ')
            caretStarts.push_back(places[i].x);
    ASSERT_GE(caretStarts.size(), 4u);
    ASSERT_EQ(inkStarts.size(), caretStarts.size()) << "one ink run a word";
    const LONG lOffset = inkStarts[0] - caretStarts[0];
    for (size_t w = 1; w < caretStarts.size(); ++w)
        EXPECT_NEAR(inkStarts[w] - caretStarts[w], lOffset, 3 * kUnitsPerPixel) << "word " << w;

    // A click in the right half of the third character of the line's last word.
    size_t iLast = 0;
    for (size_t i = 1; i < places.size(); ++i)
        if (text[i - 1] == ' ')
            iLast = i;
    const size_t i = iLast + 2;
    ASSERT_LT(i + 1, places.size());
    ASSERT_EQ(ClickAt((places[i].x * 3 + places[i + 1].x * 7) / 10, CaretY() + 50), 0);
    EXPECT_EQ(EngTextCursorOffset(), places[i + 1].dwOffset);
}

}  // namespace gotox_e2e
