// followingparagraphs_test.cpp: a justification, margin or line spacing given in one paragraph of
// three holds until a code of its word gives it anew, so the paragraphs after it change on the
// screen at once with it. The command goes through the executor, whose display update is all the
// layout it gets: the page is drawn from the line records that leaves, with no layout of the
// whole document in between (which would lay the lines out again and hide stale records).
#include "e2etest.h"

#include "commands/celltest.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "engine/codeat.h"
#include "engine/textstore.h"

#include <ostream>
#include <string>
#include <vector>

namespace followingparagraphs {

constexpr const char* kThreeParagraphs = "First paragraph.|Second paragraph.|Third paragraph.";
constexpr char kFirstLetters[] = {'F', 'S', 'T'};
constexpr DWORD kLines = 3;
constexpr LONG kMargin = 2400;
// The side bearings of the first and last letters and the rounding of widths to whole pixels, in
// document units (1/1200 inch).
constexpr LONG kInkSlack = 120;
// Ink this far from where it stood has plainly moved.
constexpr LONG kAway = 10 * kInkSlack;

enum class EFFECT { kCentre, kRight, kMargin, kDoubleSpacing };

struct FollowCase {
    const char* name;
    const char* pszCommand;
    std::vector<TCELL> cells;   // the command's parameters (Send); none for a key's command
    DWORD iFrom;                // the paragraph the insertion point stands in (0 the first)
    EFFECT effect;
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

// One line as the page shows it: its record and the ink drawn across its band.
struct SHOWNLINE {
    DSPLINE rec{};
    LONG inkLeft = -1, inkRight = -1;
};

class FollowingParagraphs : public EndToEndOwnFormatter, public ::testing::WithParamInterface<FollowCase> {
protected:
    // The page drawn from the records as they stand, and its first three lines.
    std::vector<SHOWNLINE> Shown()
    {
        m_pic->Draw(kVwViewPage);
        const VIEWSTATE& v = m_pic->View();
        const LONG x = v.draw.pageX + v.draw.pageLeft;
        const LONG y = v.draw.pageY + v.draw.pageTop;
        const DSPPAGE* pPage = PageRecord(0);
        EXPECT_NE(pPage, nullptr);
        std::vector<SHOWNLINE> v3;
        if (pPage == nullptr)
            return v3;
        const DSPPAGE page = *pPage;
        EXPECT_GE(page.lineCount, kLines);
        for (DWORD i = 0; i < kLines && i < page.lineCount; ++i) {
            SHOWNLINE s;
            s.rec = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
            EXPECT_TRUE(m_pic->LineInkSpan(s.rec, x, y, page.pageWidth, true, &s.inkLeft, &s.inkRight)) << "line " << i;
            v3.push_back(s);
        }
        return v3;
    }
    // The first letter at or after the offset, before any hard return; 0 when a hard return or
    // the text's end comes first.
    static char FirstLetterFrom(DWORD dwFrom)
    {
        const DWORD dwHere = EngTextCursorOffset();
        EngTextMoveRawTo(dwFrom);
        char c = 0;
        while (!EngTextCursorAtEnd()) {
            const WORD w = EngCodePeek();
            if (w == 0xCC)
                break;
            if (w >= 'A' && w <= 'z') {
                c = char(w);
                break;
            }
            const WORD cb = VwGetCurrentCodeSize();
            if (cb == 0)
                break;
            EngTextMoveRawTo(EngTextCursorOffset() + cb);
        }
        EngTextMoveRawTo(dwHere);
        return c;
    }
};

TEST_P(FollowingParagraphs, TheParagraphsAfterTheCodeChangeAtOnce)
{
    const FollowCase& c = GetParam();
    // The document window's view, through which the executor's display update draws.
    m_pic->Draw(kVwViewPage);
    ASSERT_EQ(Typed(kThreeParagraphs), 0);
    const std::vector<SHOWNLINE> before = Shown();
    ASSERT_EQ(before.size(), kLines);
    for (const SHOWNLINE& s : before)
        ASSERT_NEAR(s.inkLeft, s.rec.innerLeft, kInkSlack) << "typed at the left limit";

    ASSERT_EQ(Command("PosDocTop"), 0);
    for (DWORD i = 0; i < c.iFrom; ++i)
        ASSERT_EQ(Command("PosLineDown"), 0);
    ASSERT_EQ(CommandWithCells(c.pszCommand, c.cells), 0);

    const std::vector<SHOWNLINE> after = Shown();
    ASSERT_EQ(after.size(), kLines);
    for (DWORD i = 0; i < kLines; ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        const SHOWNLINE& was = before[i];
        const SHOWNLINE& now = after[i];
        // The records stand for the text as it is now, the code's bytes in it.
        EXPECT_EQ(FirstLetterFrom(now.rec.textStart), kFirstLetters[i]) << "the record starts its own paragraph";
        if (i < c.iFrom) {
            EXPECT_NEAR(now.inkLeft, was.inkLeft, kInkSlack) << "a paragraph before the code stays";
            EXPECT_EQ(now.rec.innerLeft, was.rec.innerLeft);
            EXPECT_EQ(now.rec.heightPage, was.rec.heightPage);
            continue;
        }
        const LONG lLeft = now.rec.innerLeft, lRight = now.rec.innerRight;
        switch (c.effect) {
        case EFFECT::kCentre:
            EXPECT_GT(now.inkLeft, was.inkLeft + kAway) << "moved in from the left";
            EXPECT_NEAR((now.inkLeft + now.inkRight) / 2, (lLeft + lRight) / 2, kInkSlack) << "centred";
            break;
        case EFFECT::kRight:
            EXPECT_GT(now.inkLeft, was.inkLeft + kAway) << "moved in from the left";
            EXPECT_NEAR(now.inkRight, lRight, kInkSlack) << "ends at the right limit";
            break;
        case EFFECT::kMargin:
            EXPECT_EQ(LONG(now.rec.innerLeft), kMargin) << "laid out at the new margin";
            EXPECT_NEAR(now.inkLeft - was.inkLeft, kMargin - LONG(was.rec.innerLeft), kInkSlack) << "drawn there";
            break;
        case EFFECT::kDoubleSpacing:
            EXPECT_EQ(now.rec.heightPage, 2 * was.rec.heightPage) << "double spaced";
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FollowingParagraphs,
    ::testing::Values(FollowCase{"CentreFromTheTop", "JustifyCenter", {}, 0, EFFECT::kCentre},
                      FollowCase{"CentreFromTheSecondParagraph", "JustifyCenter", {}, 1, EFFECT::kCentre},
                      FollowCase{"RightFromTheTop", "JustifyRight", {}, 0, EFFECT::kRight},
                      FollowCase{"RightFromTheSecondParagraph", "JustifyRight", {}, 1, EFFECT::kRight},
                      FollowCase{"MarginFromTheTop", "MarginLeft", {{'m', kMargin}}, 0, EFFECT::kMargin},
                      FollowCase{"MarginFromTheSecondParagraph", "MarginLeft", {{'m', kMargin}}, 1, EFFECT::kMargin},
                      FollowCase{"SpacingFromTheTop", "LineSpacing", {{'j', 0x20000}}, 0, EFFECT::kDoubleSpacing},
                      FollowCase{"SpacingFromTheSecondParagraph", "LineSpacing", {{'j', 0x20000}}, 1,
                                 EFFECT::kDoubleSpacing}),
    [](const ::testing::TestParamInfo<FollowCase>& i) { return std::string(i.param.name); });

// A later code of the word gives the setting anew: the paragraphs from it on keep its setting
// when an earlier one is given above. The third paragraph is right-aligned first; the centre
// code given at the top centres the first two and leaves the third at the right.
class LaterCodeOfTheWord : public FollowingParagraphs {};

TEST_F(LaterCodeOfTheWord, StopsTheEarlierCodesEffect)
{
    m_pic->Draw(kVwViewPage);
    ASSERT_EQ(Typed("First paragraph.|Second paragraph.|"), 0);
    ASSERT_EQ(Command("JustifyRight"), 0);
    ASSERT_EQ(Typed("Third paragraph."), 0);
    const std::vector<SHOWNLINE> before = Shown();
    ASSERT_EQ(before.size(), kLines);
    ASSERT_NEAR(before[2].inkRight, before[2].rec.innerRight, kInkSlack) << "the third paragraph at the right";

    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(Command("JustifyCenter"), 0);
    const std::vector<SHOWNLINE> after = Shown();
    ASSERT_EQ(after.size(), kLines);
    for (DWORD i = 0; i < 2; ++i) {
        const DSPLINE& r = after[i].rec;
        EXPECT_NEAR((after[i].inkLeft + after[i].inkRight) / 2, (r.innerLeft + r.innerRight) / 2, kInkSlack)
            << "line " << i << " centred";
    }
    EXPECT_NEAR(after[2].inkRight, after[2].rec.innerRight, kInkSlack) << "the third paragraph stays at the right";
    EXPECT_NEAR(after[2].inkLeft, before[2].inkLeft, kInkSlack);
    for (DWORD i = 0; i < kLines; ++i)
        EXPECT_EQ(FirstLetterFrom(after[i].rec.textStart), kFirstLetters[i]) << "line " << i;
}

// The same after the settings were given one by one from the keys: centre at the top, right from
// the second paragraph, then full justification at the top. The right code still holds for the
// second and third paragraphs; the first (one short line, which full justification leaves at
// the left) goes back to the left.
TEST_F(LaterCodeOfTheWord, KeepsItsParagraphsAfterSettingsGivenInTurn)
{
    m_pic->Draw(kVwViewPage);
    ASSERT_EQ(Typed(kThreeParagraphs), 0);
    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(Command("JustifyCenter"), 0);
    ASSERT_EQ(Command("PosLineDown"), 0);
    ASSERT_EQ(Command("JustifyRight"), 0);
    const std::vector<SHOWNLINE> right = Shown();
    ASSERT_EQ(right.size(), kLines);
    EXPECT_NEAR((right[0].inkLeft + right[0].inkRight) / 2, (right[0].rec.innerLeft + right[0].rec.innerRight) / 2,
                kInkSlack) << "the first paragraph centred";
    for (DWORD i = 1; i < kLines; ++i)
        EXPECT_NEAR(right[i].inkRight, right[i].rec.innerRight, kInkSlack) << "line " << i << " at the right";

    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(Command("JustifyFull"), 0);
    const std::vector<SHOWNLINE> full = Shown();
    ASSERT_EQ(full.size(), kLines);
    EXPECT_NEAR(full[0].inkLeft, full[0].rec.innerLeft, kInkSlack) << "the first paragraph at the left";
    for (DWORD i = 1; i < kLines; ++i) {
        EXPECT_NEAR(full[i].inkRight, full[i].rec.innerRight, kInkSlack) << "line " << i << " stays at the right";
        EXPECT_NEAR(full[i].inkLeft, right[i].inkLeft, kInkSlack) << "line " << i;
    }
    for (DWORD i = 0; i < kLines; ++i)
        EXPECT_EQ(FirstLetterFrom(full[i].rec.textStart), kFirstLetters[i]) << "line " << i;
}

}  // namespace followingparagraphs

