// wrap_test.cpp: the line wrap over the line fixture: a paragraph of words wider than its line
// is formatted from the top into lines broken at soft returns.
#include "format/breaks/linetest.h"

#include "engine/enginetest.h"
#include "engine/textstore.h"
#include "files/wrapline.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/state/widewidth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class Wrap : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        Page()->bodyBottom = 14000;
        g_fmt.vPos = 1200;
    }
    // Formats from the cursor to the end of the text within a step budget.
    void FormatToEnd()
    {
        int nSteps = 0;
        while (!EngTextCursorAtEnd() && nSteps < 200) {
            FmtCodeAdvance();
            ++nSteps;
        }
        ASSERT_TRUE(EngTextCursorAtEnd()) << "the step budget ran out at offset " << Cursor();
    }
    // A line that holds n of the words "aa" and the spaces between them, not n + 1.
    static void WordsPerLine(int n)
    {
        FMTSTATE& f = g_fmt;
        const WORD wWord = WORD(2 * FmtCharWidth('a'));
        f.lineLimit = WORD(n * wWord + (n - 1) * FmtWideWidth(0x20) + wWord / 2);
        f.wLimitRight = f.lineLimit;
        f.lineReserve = 0;
    }
    BYTES Text() const { return TextOf(m_pText); }
    DWORD Lines() const { return List(kDspListLines)->iCurrent; }
};

TEST_F(Wrap, AParagraphWiderThanItsLineBreaksAtItsSpaces)
{
    const BYTES sp = B(0x80);
    Make({Ch("aa"), sp, Ch("aa"), sp, Ch("aa"), sp, Ch("aa"), sp, Ch("aa"), B(0xCC)}, 0);
    g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
    WordsPerLine(2);
    FormatToEnd();
    EXPECT_EQ(Text(), Txt({Ch("aa"), sp, Ch("aa"), B(0xCF), Ch("aa"), sp, Ch("aa"), B(0xCF), Ch("aa"), B(0xCC)}));
    EXPECT_EQ(Lines(), 3u) << "two wrapped lines and the paragraph's last";
    EXPECT_EQ(g_fmt.fmtMode & kFmtModeBreakTaken, 0) << "a new line starts with no break taken";
}

// The text of a word of n characters (one's code: 'a' unless given) broken into pieces of at
// most k characters by forced breaks.
BYTES Pieces(int n, int k, const BYTES& one = BYTES{'a'})
{
    BYTES b;
    for (int i = 0; i < n; ++i) {
        if (i != 0 && i % k == 0)
            b.push_back(0xBC);
        b.insert(b.end(), one.begin(), one.end());
    }
    return b;
}

// A 16-bit character code: 0xF0, the character word, 0xF0.
BYTES Wide(WCHAR16 ch)
{
    return BYTES{0xF0, BYTE(ch), BYTE(ch >> 8), 0xF0};
}

TEST_F(Wrap, AWordWiderThanTheLineBreaksIntoPiecesThatFit)
{
    const BYTES sp = B(0x80);
    Make({Ch("aa"), sp, Ch(std::string(24, 'a')), B(0xCC)}, 0);
    g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
    WordsPerLine(2);
    const int k = g_fmt.lineLimit / FmtCharWidth('a');
    ASSERT_GT(k, 1);
    ASSERT_LT(k, 24);
    FormatToEnd();
    // The word goes to a line of its own and is cut where the next letter would pass the limit.
    EXPECT_EQ(Text(), Txt({Ch("aa"), B(0xCF), Pieces(24, k), B(0xCC)}));
    EXPECT_EQ(Lines(), DWORD(1 + (24 + k - 1) / k)) << "the first line and one line a piece";
}

// A word of 12 letters broken into pieces of 3 by an earlier, narrower line, formatted again on a
// line that holds nWords words "aa": the pieces it answers, in letters (12: the word is whole).
int ReformatBrokenWord(int nWords)
{
    FMTSTATE& f = g_fmt;
    g_eng.doc.dwDirtyStart = 0;
    g_eng.doc.dwDirtyExtent = EngTextLength();
    const WORD wWord = WORD(2 * FmtCharWidth('a'));
    f.lineLimit = WORD(nWords * wWord + (nWords - 1) * FmtWideWidth(0x20) + wWord / 2);
    f.wLimitRight = f.lineLimit;
    f.lineReserve = 0;
    return std::min(12, f.lineLimit / FmtCharWidth('a'));
}

TEST_F(Wrap, ALineThatHoldsTheWordTakesEveryForcedBreakOut)
{
    Make({Pieces(12, 3), B(0xCC)}, 0);
    ASSERT_EQ(ReformatBrokenWord(8), 12);
    FormatToEnd();
    EXPECT_EQ(Text(), Txt({Ch(std::string(12, 'a')), B(0xCC)}));
    EXPECT_EQ(Lines(), 1u);
}

TEST_F(Wrap, ALineStillTooNarrowMovesTheForcedBreaksToItsNewLimit)
{
    Make({Pieces(12, 3), B(0xCC)}, 0);
    const int k = ReformatBrokenWord(2);
    ASSERT_GT(k, 3) << "the line is wider than the pieces";
    ASSERT_LT(k, 12);
    FormatToEnd();
    EXPECT_EQ(Text(), Txt({Pieces(12, k), B(0xCC)}));
    EXPECT_EQ(Lines(), DWORD((12 + k - 1) / k));
}

// A run of 16-bit characters without a break point (a text written without spaces): the forced
// breaks go between them, measured with their 16-bit widths.
TEST_F(Wrap, ARunOf16BitCharactersBreaksIntoLinesThatFitAndWideningTakesTheBreaksOut)
{
    constexpr WCHAR16 kCh = 0x0141;
    const WORD w = FmtWideWidth(kCh);
    ASSERT_GT(w, 0);
    ASSERT_NE(w, FmtCharWidth(0xF0)) << "a byte-wide measure would cut the run elsewhere";
    // A line of nHeld characters and half of the next.
    const auto setLine = [w](int nHeld) {
        FMTSTATE& f = g_fmt;
        f.lineLimit = WORD(nHeld * w + w / 2);
        f.wLimitRight = f.lineLimit;
        f.lineReserve = 0;
    };
    const struct {
        const char* name;
        BYTES text;
        int nHeld;              // characters a line holds
        BYTES expected;         // empty: checked piece by piece
        DWORD nLines;
    } rows[] = {
        {"a run wider than the line is cut where the next character would pass the limit",
         Txt({Pieces(14, 14, Wide(kCh)), B(0xCC)}), 4, Txt({Pieces(14, 4, Wide(kCh)), B(0xCC)}), 4},
        {"a line that holds the run takes every forced break out", Txt({Pieces(12, 3, Wide(kCh)), B(0xCC)}), 12,
         Txt({Pieces(12, 12, Wide(kCh)), B(0xCC)}), 1},
        {"a wider line still too narrow moves the breaks to its new limit", Txt({Pieces(12, 3, Wide(kCh)), B(0xCC)}),
         5, Txt({Pieces(12, 5, Wide(kCh)), B(0xCC)}), 3},
        {"plain letters and 16-bit characters in one word are cut by their own widths",
         Txt({Ch("aa"), Pieces(6, 6, Wide(kCh)), B(0xCC)}), 3, BYTES{}, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Make({r.text}, 0);
        g_eng.doc.dwDirtyStart = 0;
        g_eng.doc.dwDirtyExtent = EngTextLength();
        setLine(r.nHeld);
        // The line list runs on from the row before: the row's lines are the ones it adds.
        const DWORD nBefore = Lines();
        FormatToEnd();
        if (!r.expected.empty()) {
            EXPECT_EQ(Text(), r.expected);
            EXPECT_EQ(Lines() - nBefore, r.nLines);
            continue;
        }
        // Every piece fits the line and the next character would not: widths summed piece by piece.
        const BYTES t = Text();
        WORD wPiece = 0;
        int nPieces = 1;
        for (size_t i = 0; i < t.size();) {
            if (t[i] == 0xBC || t[i] == 0xCC) {
                EXPECT_LE(wPiece, g_fmt.lineLimit) << "piece " << nPieces;
                const bool bMore = t[i] == 0xBC && i + 1 < t.size();
                if (bMore) {
                    const WORD wNext = t[i + 1] == 0xF0 ? w : FmtCharWidth(t[i + 1]);
                    EXPECT_GT(wPiece + wNext, g_fmt.lineLimit) << "piece " << nPieces << " was cut short";
                }
                wPiece = 0;
                ++nPieces;
                ++i;
            } else if (t[i] == 0xF0) {
                wPiece = WORD(wPiece + w);
                i += 4;
            } else {
                wPiece = WORD(wPiece + FmtCharWidth(t[i]));
                ++i;
            }
        }
        EXPECT_GT(nPieces, 2) << "the word was broken";
    }
}

TEST_F(Wrap, OneCharacterAtLeastStaysOnALine)
{
    const struct {
        const char* name;
        BYTES text;
        WORD wLimit;            // in widths of 'a' and 'W'
        BYTES expected;
    } rows[] = {
        // A wide first letter passes the limit alone: it stays, and the rest moves on.
        {"a first letter wider than the line stays on it", Txt({Ch("Waaa"), B(0xCC)}),
         WORD(FmtCharWidth('a') * 2), Txt({Ch("W"), B(0xBC), Ch("aa"), B(0xBC), Ch("a"), B(0xCC)})},
        // No letter fits any line: pieces would overflow again, so the word stays whole.
        {"a line narrower than every letter keeps the word whole", Txt({Ch("aaaa"), B(0xCC)}),
         WORD(FmtCharWidth('a') / 2), Txt({Ch("aaaa"), B(0xCC)})},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Make({r.text}, 0);
        g_eng.doc.dwDirtyStart = 0;
        g_eng.doc.dwDirtyExtent = EngTextLength();
        FMTSTATE& f = g_fmt;
        f.lineLimit = r.wLimit;
        f.wLimitRight = f.lineLimit;
        f.lineReserve = 0;
        FormatToEnd();
        EXPECT_EQ(Text(), r.expected);
    }
}

TEST_F(Wrap, AWiderLineTakesItsSoftReturnsBackAndWrapsAgain)
{
    const BYTES sp = B(0x80);
    const BYTES sr = B(0xCF);
    Make({Ch("aa"), sp, Ch("aa"), sr, Ch("aa"), sp, Ch("aa"), sr, Ch("aa"), B(0xCC)}, 0);
    g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
    WordsPerLine(3);
    FormatToEnd();
    EXPECT_EQ(Text(), Txt({Ch("aa"), sp, Ch("aa"), sp, Ch("aa"), sr, Ch("aa"), sp, Ch("aa"), B(0xCC)}));
    EXPECT_EQ(Lines(), 2u);
}

} // namespace
