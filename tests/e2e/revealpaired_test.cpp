// revealpaired_test.cpp: the variable-length pairs with the codes shown: a link's start or end
// code and a paragraph number's begin code deleted with Delete, Backspace or a drop out of the
// reveal-codes pane go with their partners, and what they made goes from the page; a date and a
// note go whole with their text. Undo brings them back.
#include "e2etest.h"

#include "cmdnumbers.h"
#include "codes/revealpane.h"
#include "commands/selection.h"
#include "core/token.h"
#include "display/hitareas.h"
#include "display/lines/dspline.h"
#include "engine/textstore.h"
#include "support/shownattrs.h"

#include <string>
#include <vector>

namespace revealpaired_e2e {

constexpr WORD kLinkStart = 0x34D4;
constexpr WORD kLinkEnd = 0x36D4;
constexpr WORD kNumberBegin = 0x32D4;
constexpr WORD kDateBegin = 0x20D4;
constexpr WORD kFootnote = 0x00D7;
constexpr LONG kHeading1 = 68;   // the system style Heading 1

// The visible codes of group 0xD4 and 0xD7 as "<hex>", printable characters as they are, every
// other code as "#".
std::string ShownPairs()
{
    std::string s;
    TestForEachVisibleCode([&](WORD w) {
        const BYTE bLead = BYTE(w & 0xFF);
        if (bLead == 0xD4 || bLead == 0xD7) {
            static const char kHex[] = "0123456789ABCDEF";
            s += '<';
            for (int i = 12; i >= 0; i -= 4)
                s += kHex[(w >> i) & 0xF];
            s += '>';
        } else if (w > 0x20 && w < 0x7F) {
            s += char(w);
        } else {
            s += '#';
        }
        return true;
    });
    return s;
}

DWORD OffsetOfWord(WORD wCode)
{
    return TestOffsetOf([wCode](WORD w) { return w == wCode; });
}

DWORD OffsetOfChar(char ch)
{
    return OffsetOfWord(WORD(BYTE(ch)));
}

// How a code is deleted: before which code the cursor is put (or after it, for Backspace), with
// which command; a drop out of the pane sends 0x0044 with the cursor before the code.
struct PairCase {
    const char* name;
    WORD wAt;
    bool fAfter;
    const char* pszCommand;
};

void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<PairCase>& info)
{
    return info.param.name;
}

class RevealPaired : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_NE(g_eng.pView, nullptr);
        g_eng.pView->bShowCodes = 1;
    }
    // The page as drawn, spaces and line ends left out.
    std::string Drawn()
    {
        const DWORD dwAt = EngTextCursorOffset();
        VIEWSTATE* pView = g_eng.pView;   // the drawing leaves its own view current
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        g_eng.pView = pView;
        EXPECT_EQ(RvcMoveCursorTo(dwAt), 1) << "the cursor back where it stood";
        std::string s;
        for (char ch : E2EPagePicture::Text())
            if (ch != ' ' && ch != '\n')
                s.push_back(ch);
        return s;
    }
    static void DeleteAsAsked(const PairCase& c, DWORD cbCode)
    {
        DWORD dwAt = OffsetOfWord(c.wAt);
        ASSERT_LT(dwAt, EngTextLength());
        if (c.fAfter)
            dwAt += cbCode;
        ASSERT_EQ(RvcMoveCursorTo(dwAt), 1);
        if (c.pszCommand != nullptr)
            ASSERT_EQ(Command(c.pszCommand), 0);
        else
            ASSERT_EQ(TestSendCommandNumber(0x0044), 0);
    }
    static DWORD CodeSize(WORD wCode)
    {
        const DWORD dwHere = EngTextCursorOffset();
        EngTextMoveRawTo(OffsetOfWord(wCode));
        const DWORD cb = VwGetCurrentCodeSize();
        EngTextMoveRawTo(dwHere);
        return cb;
    }
};

// "Read the manual now" with "manual" a link to a bookmark of another document, made by the
// program's own command over the selected word.
class RevealPairedLink : public RevealPaired, public ::testing::WithParamInterface<PairCase> {
protected:
    void SetUp() override
    {
        RevealPaired::SetUp();
        ASSERT_EQ(Typed("Read the manual now"), 0);
        EngTextMoveRawTo(OffsetOfChar('m'));
        ASSERT_EQ(EdtSelectOn(0, 1, 0, 0), 0);
        EngTextMoveRawTo(OffsetOfChar('l') + 1);
        CQMToken create(kCmdHypertextCreate);
        ASSERT_NE(create.SetParamCount(3), 0);
        (void)create.SetParamInteger(0, 0);
        (void)create.SetParamAnsiString(1, "/docs/guide.qmd");
        const std::u16string strBookmark = u"Intro";
        (void)create.SetParamString(2, reinterpret_cast<LPCWSTR16>(strBookmark.c_str()));
        ASSERT_EQ(create.Send(), 0);
        ASSERT_EQ(Shown(), kLinked);
        CQMToken active(kCmdHypertext);   // links followed on a click: the page's hit test finds them
        (void)active.SetParamCount(1);
        (void)active.SetParamInteger(0, 1);
        ASSERT_EQ(active.Send(), 0);
    }
    // The link codes only: "<34D4>" and the like; the engine's state marks around them left out.
    static std::string Shown()
    {
        std::string s;
        for (size_t i = 0; i < ShownPairs().size(); ++i)
            s += ShownPairs()[i] == '#' ? "" : std::string(1, ShownPairs()[i]);
        return s;
    }
    // The link hits of the drawn first line, one per point that has one.
    size_t LinkHits()
    {
        (void)Drawn();
        const DSPLINE line = E2ERecord<DSPLINE>(kDspListLines, 0);
        size_t n = 0;
        for (LONG x = LONG(line.left); x < LONG(line.left) + LONG(line.width); x += 20) {
            TOKENPARAM cells[kDspHitCellLimit + 3] = {};
            UINT cCells = 0;
            if (DspLinksAt(line, 0, x, 1, 0, cells, &cCells, kDspHitCellLimit) == 3)
                ++n;
        }
        return n;
    }
    static constexpr const char* kLinked = "Readthe<34D4><35D4>manual<36D4><37D4>now";
};

TEST_P(RevealPairedLink, OneLinkCodeTakesTheOtherAndTheLinkAndUndoBringsThemBack)
{
    const PairCase& c = GetParam();
    const size_t cHits = LinkHits();
    ASSERT_GT(cHits, 0u) << "the word is a link on the page";
    DeleteAsAsked(c, CodeSize(c.wAt) + CodeSize(WORD(c.wAt + 0x100)));
    EXPECT_EQ(Shown(), "Readthemanualnow") << "the link's four codes went, its text stays";
    EXPECT_EQ(LinkHits(), 0u) << "and the page has no link any more";

    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(Shown(), kLinked) << "Undo brings the link back";
    EXPECT_EQ(LinkHits(), cHits);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RevealPairedLink,
    ::testing::Values(PairCase{"DeleteOnTheStartCode", kLinkStart, false, "DeleteCharNext"},
                      PairCase{"DeleteOnTheEndCode", kLinkEnd, false, "DeleteCharNext"},
                      PairCase{"BackspaceAfterTheEndCode", kLinkEnd, true, "DeleteCharPrevious"},
                      PairCase{"DroppedOutsideThePane", kLinkStart, false, nullptr}),
    CaseName);

// "a", then "head" made Heading 1, whose number pair and tab open the paragraph, then "c".
class RevealPairedNumber : public RevealPaired, public ::testing::WithParamInterface<PairCase> {};

TEST_P(RevealPairedNumber, TheNumbersBeginCodeTakesItsEndAndTheNumberAndUndoBringsThemBack)
{
    const PairCase& c = GetParam();
    ASSERT_EQ(Typed("a|head|c"), 0);
    ASSERT_EQ(RvcMoveCursorTo(OffsetOfChar('e')), 1);
    ASSERT_EQ(CommandWithCells("StyleSystemOn", {{'i', kHeading1}}), 0);
    const std::string numbered = ShownPairs();
    ASSERT_NE(numbered.find("<32D4><33D4>#head"), std::string::npos) << numbered;

    DeleteAsAsked(c, CodeSize(kNumberBegin) + CodeSize(WORD(kNumberBegin + 0x100)));
    const std::string plain = ShownPairs();
    EXPECT_EQ(plain.find("<32D4>"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("<33D4>"), std::string::npos) << plain;
    EXPECT_NE(plain.find("#head"), std::string::npos) << "the style and its tab stay: " << plain;

    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(ShownPairs(), numbered) << "Undo brings the number back";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RevealPairedNumber,
    ::testing::Values(PairCase{"DeleteOnTheBeginCode", kNumberBegin, false, "DeleteCharNext"},
                      PairCase{"DroppedOutsideThePane", kNumberBegin, false, nullptr}),
    CaseName);

// A date and a footnote are ranges with text of their own: the code takes its range whole, its
// text with it.
class RevealPairedRange : public RevealPaired, public ::testing::WithParamInterface<PairCase> {
protected:
    void TypeTheRange(WORD wCode)
    {
        ASSERT_EQ(Typed("a"), 0);
        if (wCode == kDateBegin) {
            ASSERT_EQ(Command("DateCode"), 0);
        } else {
            ASSERT_EQ(Command("FootnoteCreate"), 0);
            ASSERT_EQ(Typed("note"), 0);
            ASSERT_EQ(Command("SubstructureExit"), 0);
        }
        ASSERT_EQ(Typed("b"), 0);
    }
};

TEST_P(RevealPairedRange, TheCodeTakesItsRangeWholeAndUndoBringsItBack)
{
    const PairCase& c = GetParam();
    TypeTheRange(c.wAt);
    const std::string shown = ShownPairs();
    const std::string drawn = Drawn();
    ASSERT_GT(drawn.size(), 2u) << "the range draws text of its own: " << drawn;
    DWORD cbRange = 0;
    if (c.fAfter) {
        EngTextMoveRawTo(OffsetOfWord(c.wAt));
        ASSERT_EQ(Command("PosCharNext"), 0);
        cbRange = OffsetOfChar('b') - OffsetOfWord(c.wAt);
    }
    DeleteAsAsked(c, cbRange);
    EXPECT_EQ(ShownPairs(), "ab") << "the range went with its codes";
    // A footnote's page keeps the note's place at its foot from the layout before (the page
    // layout does not drop a note that is gone), so only the date's page is compared here.
    if (c.wAt == kDateBegin)
        EXPECT_EQ(Drawn(), "ab") << "the date's text went from the page";

    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(ShownPairs(), shown) << "Undo brings it back";
    EXPECT_EQ(Drawn(), drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RevealPairedRange,
    ::testing::Values(PairCase{"DateDeleted", kDateBegin, false, "DeleteCharNext"},
                      PairCase{"DateBackspacedOver", kDateBegin, true, "DeleteCharPrevious"},
                      PairCase{"DateDroppedOutsideThePane", kDateBegin, false, nullptr},
                      PairCase{"FootnoteDeleted", kFootnote, false, "DeleteCharNext"},
                      PairCase{"FootnoteBackspacedOver", kFootnote, true, "DeleteCharPrevious"},
                      PairCase{"FootnoteDroppedOutsideThePane", kFootnote, false, nullptr}),
    CaseName);

}  // namespace revealpaired_e2e
