// wordselect_test.cpp: selection by words with the writing tools' language module that start-up
// installs: a double click's word selection (SelectOn in word mode at the click), its deletion,
// the word moves, the word-extending keys and the word selection a drag extends.
#include "e2etest.h"

#include "core/exec.h"
#include "core/token.h"
#include "display/driver/services.h"
#include "display/lines/dsppage.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/markgoto.h"
#include "engine/selkinds.h"
#include "engine/textstore.h"
#include "format/cursorx.h"
#include "format/fmtstate.h"
#include "platform/maker/proofwell/loader.h"
#include "support/fakeproofwell.h"

#include <string>

namespace wordselect_e2e {

class WordSelect : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_GT(TestUseInstalledProofwell(), 0);
    }
    void TearDown() override
    {
        TestUseProofwell(false);
        EndToEnd::TearDown();
    }
    // The insertion point before character iChar of the line: the line's start, then
    // iChar character moves.
    static void ToChar(int iChar)
    {
        ASSERT_EQ(Command("PosLineBegin"), 0);
        for (int i = 0; i < iChar; ++i)
            ASSERT_EQ(Command("PosCharNext"), 0);
    }
    // The cursor's place in characters from the line's start (each typed character one code).
    DWORD Place() const { return EngTextCursorOffset() - m_dwLineStart; }
    // A marker's place in characters from the line's start.
    DWORD MarkPlace(BYTE hMark) const
    {
        const BYTE hHere = EngMarkSave();
        EngMarkGoto(hMark);
        const DWORD dw = Place();
        EngMarkGoto(hHere);
        EngMarkFree(hHere);
        return dw;
    }
    // A double click with the insertion point where the click put it and the pointer dx document
    // units to its right (left when negative): SelectOn in word mode at the point, as the
    // document window sends it.
    static int DoubleClick(LONG dx) { return Command("SelectOn", {2, FmtCursorX() + dx, 0}); }
    // What a reader sees on the page.
    std::string Shown()
    {
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        return m_pic->Text();
    }
    // Types the text and notes where its line starts.
    void Type(const char* psz)
    {
        ASSERT_EQ(Typed(psz), 0);
        ASSERT_EQ(Command("PosLineBegin"), 0);
        m_dwLineStart = EngTextCursorOffset();
    }
    // "The quick brown fox" with "quick" double-clicked.
    void DoubleClickQuick()
    {
        Type("The quick brown fox");
        ToChar(6);
        ASSERT_EQ(DoubleClick(30), 0);
        ASSERT_EQ(g_eng.doc.wSelection, kSelWord);
    }
    // Pastes the clip after the line's last space, in front of its last word.
    static void PasteBeforeTheLastWord()
    {
        ASSERT_EQ(Command("PosLineEnd"), 0);
        ASSERT_EQ(Command("PosWordPrevious"), 0);
        ASSERT_EQ(Command("Paste"), 0);
    }
    DWORD m_dwLineStart = 0;
};

// A double click selects the word under the pointer, wherever in the word the click put the
// insertion point, and Delete takes the word with one of the two spaces around it, so that the
// words left stand one space apart; at the text's top the space after the word goes, and a
// comma or a digit beside the word keeps its place.
TEST_F(WordSelect, ADoubleClickSelectsTheWordAndDeleteTakesIt)
{
    const struct {
        const char* text;
        int iClick;   // the insertion point the click gave
        LONG dx;      // the pointer beside it
        const char* left;
        const char* what;
    } rows[] = {
        {"The quick brown fox", 6, 30, "The brown fox", "inside the word"},
        {"The quick brown fox", 4, 30, "The brown fox", "at its start, the pointer on its first letter"},
        {"The quick brown fox", 9, -30, "The brown fox", "at its end, the pointer on its last letter"},
        {"The quick brown fox", 1, 30, "quick brown fox", "the first word"},
        {"The quick brown fox", 17, 30, "The quick brown", "the last word"},
        {"I don't know", 4, 30, "I know", "an apostrophe inside a word belongs to it"},
        {"say fox, jumps", 5, 30, "say, jumps", "the space before goes, the comma after stays"},
        {"fox, jumps", 1, 30, ", jumps", "a comma after the word stays"},
        {"12.5 kg", 1, 30, ".5 kg", "digits make a word"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(Create(), nullptr);
        Type(row.text);
        ToChar(row.iClick);
        ASSERT_EQ(DoubleClick(row.dx), 0);
        EXPECT_EQ(g_eng.doc.wSelection, kSelWord);
        ASSERT_EQ(Command("DeleteCharNext"), 0);
        EXPECT_EQ(g_eng.doc.wSelection, 0);
        EXPECT_EQ(Shown(), row.left);
    }
}

// The word selection's two ends lie at the word's edges. With the pointer right of the insertion
// point the anchor is the word's end and the insertion point its start; with the pointer left of
// it, the other way round.
TEST_F(WordSelect, TheSelectionSpansExactlyTheWord)
{
    Type("The quick brown fox");
    for (LONG dx : {30, -30}) {
        SCOPED_TRACE(dx);
        ToChar(6);
        ASSERT_EQ(DoubleClick(dx), 0);
        ASSERT_EQ(g_eng.doc.wSelection, kSelWord);
        EXPECT_EQ(Place(), dx > 0 ? 4u : 9u);
        EXPECT_EQ(MarkPlace(g_eng.doc.selAnchor.hMark), dx > 0 ? 9u : 4u);
        ASSERT_EQ(Command("SelectOff"), 0);
    }
}

// Ctrl+Right and Ctrl+Left stop at each word's start.
TEST_F(WordSelect, WordMovesStopAtEachWord)
{
    Type("The quick brown fox");
    ASSERT_EQ(Command("PosLineEnd"), 0);
    const DWORD dwEnd = Place();
    ASSERT_EQ(Command("PosLineBegin"), 0);
    for (DWORD dwWant : {4u, 10u, 16u, dwEnd}) {
        ASSERT_EQ(Command("PosWordNext"), 0);
        EXPECT_EQ(Place(), dwWant);
    }
    for (DWORD dwWant : {16u, 10u, 4u, 0u}) {
        ASSERT_EQ(Command("PosWordPrevious"), 0);
        EXPECT_EQ(Place(), dwWant);
    }
}

// Ctrl+Shift+Right selects word by word from the insertion point; Delete takes what it selected.
TEST_F(WordSelect, TheWordKeysExtendTheSelectionByWords)
{
    Type("The quick brown fox");
    ASSERT_EQ(Command("SelectWordNext"), 0);
    EXPECT_NE(g_eng.doc.wSelection, 0);
    EXPECT_EQ(Place(), 4u);
    ASSERT_EQ(Command("SelectWordNext"), 0);
    EXPECT_EQ(Place(), 10u);
    ASSERT_EQ(Command("DeleteCharNext"), 0);
    EXPECT_EQ(Shown(), "brown fox");
}

// A double click and a drag: the selection grows a whole word at a time, to the end of the word
// the pointer is in, and shrinks back to the clicked word when the pointer returns into it. The
// click left of the insertion point anchors the selection at the word's start.
TEST_F(WordSelect, ADragAfterADoubleClickExtendsWordByWord)
{
    Type("The quick brown fox");
    FormatDocument();
    const LONG y = DspPageTop(*PageRecord(0)) + 100;   // on the line
    ToChar(12);   // inside "brown"
    const LONG xBrown = FmtCursorX();
    ToChar(7);
    const LONG xQuick = FmtCursorX();
    ToChar(6);
    ASSERT_EQ(DoubleClick(-30), 0);
    ASSERT_EQ(Place(), 9u);
    ASSERT_EQ(PointAt(xBrown, y), 0);
    EXPECT_EQ(g_eng.doc.wSelection, kSelWord);
    EXPECT_EQ(Place(), 15u) << "to the end of \"brown\"";
    // The window's next paint makes its document current again at the insertion marker.
    FmtGotoSavedMark();
    EXPECT_EQ(Place(), 15u) << "the insertion marker followed the snapped end";
    ASSERT_EQ(PointAt(xQuick, y), 0);
    EXPECT_EQ(Place(), 9u) << "back to the end of \"quick\": the word alone";
    ASSERT_EQ(PointAt(xBrown, y), 0);
    EXPECT_EQ(Place(), 15u);
    ASSERT_EQ(Command("DeleteCharNext"), 0);
    EXPECT_EQ(Shown(), "The fox");
}

// A double-clicked word cut leaves one space where it was. A word taken with its space by the
// word key, cut and pasted in front of another word, stands one space from each neighbour.
TEST_F(WordSelect, ACutWordLeavesSingleSpacesAndPastesBetweenWords)
{
    DoubleClickQuick();
    ASSERT_EQ(Command("Cut"), 0);
    EXPECT_EQ(Shown(), "The brown fox");

    ASSERT_NE(Create(), nullptr);
    Type("The quick brown fox");
    ToChar(4);
    ASSERT_EQ(Command("SelectWordNext"), 0);   // "quick "
    ASSERT_EQ(Command("Cut"), 0);
    EXPECT_EQ(Shown(), "The brown fox");
    PasteBeforeTheLastWord();
    EXPECT_EQ(Shown(), "The brown quick fox");
}

// Ctrl+Backspace (DeleteWord) from inside a word and Ctrl+Shift+Right's selection deleted take
// the word with the space after it: the words left stand one space apart, and no clean-up takes
// a second space.
TEST_F(WordSelect, TheWordKeysDeleteAWordWithOneSpace)
{
    const struct {
        const char* keys[2];
        int iAt;
        const char* left;
    } rows[] = {
        {{"DeleteWord", nullptr}, 6, "The brown fox"},
        {{"DeleteWord", nullptr}, 1, "quick brown fox"},
        {{"SelectWordNext", "DeleteCharNext"}, 4, "The brown fox"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keys[0]);
        ASSERT_NE(Create(), nullptr);
        Type("The quick brown fox");
        ToChar(row.iAt);
        for (const char* psz : row.keys)
            if (psz != nullptr) {
                ASSERT_EQ(Command(psz), 0);
            }
        EXPECT_EQ(Shown(), row.left);
    }
}

// Text typed over a double-clicked word takes the word's place: the spaces around it stay (the
// deletion's word-space clean-up is for a word deleted, not replaced).
TEST_F(WordSelect, TextTypedOverAWordKeepsTheSpacesAroundIt)
{
    DoubleClickQuick();
    ASSERT_EQ(Typed("slow"), 0);
    EXPECT_EQ(Shown(), "The slow brown fox");
}

// A word cut with the space before it and pasted after the space before another word: the
// pasted space would double the one there, so it goes, and a space goes in after the word.
TEST_F(WordSelect, AWordCutWithItsSpaceBeforePastesWithOneSpaceEachSide)
{
    Type("The quick brown fox");
    ToChar(3);
    ASSERT_EQ(Command("SelectOn", {1}), 0);
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(Command("PosCharNext"), 0);   // " quick"
    ASSERT_EQ(Command("Cut"), 0);
    EXPECT_EQ(Shown(), "The brown fox");
    PasteBeforeTheLastWord();
    EXPECT_EQ(Shown(), "The brown quick fox");
}

}  // namespace wordselect_e2e
