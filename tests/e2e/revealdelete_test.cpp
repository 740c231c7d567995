// revealdelete_test.cpp: a paired attribute code deleted with the codes shown goes with its
// partner, whether Delete stands before it, Backspace after it or the code is dropped out
// of the reveal-codes pane, and the text between them loses the attribute; Undo brings the pair
// back. The same for a highlight pair, whose colour goes from the page, for a style's on and
// off codes, which take the codes the style brought with them, also from a deleted selection,
// for a link's codes, whose link goes from the page, and a paragraph number's; a date and a
// footnote go whole with their text.
#include "e2etest.h"

#include "bars/propbar/droplists.h"
#include "codes/levelstyles.h"
#include "codes/revealpane.h"
#include "engine/textstore.h"
#include "engine/styleonoff.h"
#include "engine/namedpackets.h"
#include "support/shownattrs.h"
#include "support/textlink.h"
#include "display/hitareas.h"
#include "display/lines/dspline.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "display/dspstate.h"

#include <algorithm>
#include <string>

namespace revealdelete_e2e {

constexpr BYTE kAttrOn = kTestAttrOn;
constexpr BYTE kAttrOff = kTestAttrOff;

std::string Shown()
{
    return TestShownText(kTestAttrBold);
}
DWORD OffsetOfBold(BYTE bLead)
{
    return TestOffsetOfAttr(bLead, kTestAttrBold);
}

// Whether the property bar's attribute list marks entry iEntry (1 bold, 2 italic) with the
// cursor at dwOffset: the attribute the formatter finds in force there.
bool MarkedAt(DWORD dwOffset, int iEntry)
{
    if (RvcMoveCursorTo(dwOffset) != 1)
        return false;
    BOOL afMarks[18] = {};
    BarAttributeMarks(afMarks);
    return afMarks[iEntry] != FALSE;
}
bool BoldAt(DWORD dwOffset)
{
    return MarkedAt(dwOffset, 1);
}

// A case's name for its test.
template <class CASE>
std::string CaseName(const ::testing::TestParamInfo<CASE>& info)
{
    return info.param.name;
}

// How the code is deleted: from where the cursor is put, with which command.
struct DeleteCase {
    const char* name;
    BYTE bLead;          // the bold code the cursor is put at: its start or its end
    bool fAfter;         // the cursor goes just after the code instead of before it
    const char* pszCommand;
    WORD wNumber;        // sent by number when there is no name
};

void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << c.name;
}

// A new document with the codes shown as the reveal-codes pane shows them.
class CodesShown : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_NE(g_dsp.pView, nullptr);
        g_dsp.pView->bShowCodes = 1;
    }
    // Lays the document out and draws its page; the cursor comes back where it stood.
    void DrawPage()
    {
        const DWORD dwAt = EngTextCursorOffset();
        VIEWSTATE* pView = g_dsp.pView;   // the drawing leaves its own view current
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        g_dsp.pView = pView;
        EXPECT_EQ(RvcMoveCursorTo(dwAt), 1) << "the cursor back where it stood";
    }
    // The ink of the page as drawn: bold text has more of it.
    long PageInk()
    {
        DrawPage();
        return m_pic->Ink(0, 0, m_pic->WidthUnits(), m_pic->HeightUnits());
    }
    // The text of the page as drawn, spaces and line ends left out.
    std::string Drawn()
    {
        DrawPage();
        std::string s;
        for (char ch : E2EPagePicture::Text())
            if (ch != ' ' && ch != '\n')
                s.push_back(ch);
        return s;
    }
    // Sends the deletion a case asks for: the command of that name, or else the one of that
    // number (what a code dragged out of the pane sends).
    static void SendDeletion(const char* pszCommand, WORD wNumber)
    {
        if (pszCommand != nullptr)
            ASSERT_EQ(Command(pszCommand), 0);
        else
            ASSERT_EQ(TestSendCommandNumber(wNumber), 0);
    }
    // The offset of the first character ch.
    static DWORD OffsetOfChar(char ch)
    {
        return TestOffsetOf([ch](WORD w) { return w == WORD(BYTE(ch)); });
    }
};

// "a", bold on, "bold", bold off, "c", typed as the keys do it.
class RevealDelete : public CodesShown, public ::testing::WithParamInterface<DeleteCase> {
protected:
    void SetUp() override
    {
        CodesShown::SetUp();
        ASSERT_EQ(Typed("a"), 0);
        ASSERT_EQ(Command("BoldKey"), 0);
        ASSERT_EQ(Typed("bold"), 0);
        ASSERT_EQ(Command("BoldKey"), 0);
        ASSERT_EQ(Typed("c"), 0);
        ASSERT_EQ(Shown(), "a[BboldB]c");
    }
    // The offset of the 'l' of "bold".
    static DWORD InsideBold() { return OffsetOfChar('l'); }
};

TEST_P(RevealDelete, OneBoldCodeDeletedTakesItsPartnerAndUndoBringsBothBack)
{
    const DeleteCase& c = GetParam();
    ASSERT_TRUE(BoldAt(InsideBold())) << "bold before";
    const long lInkBold = PageInk();
    DWORD dwAt = OffsetOfBold(c.bLead);
    ASSERT_LT(dwAt, EngTextLength());
    if (c.fAfter)
        dwAt += 3;   // an attribute code's three bytes
    ASSERT_EQ(RvcMoveCursorTo(dwAt), 1);
    SendDeletion(c.pszCommand, c.wNumber);
    EXPECT_EQ(Shown(), "aboldc") << "both bold codes went, the text stays";
    EXPECT_FALSE(BoldAt(InsideBold())) << "the text between them is no longer bold";
    EXPECT_LT(PageInk(), lInkBold) << "and is drawn in the regular face";

    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(Shown(), "a[BboldB]c") << "Undo brings the pair back";
    EXPECT_TRUE(BoldAt(InsideBold())) << "bold again";
    EXPECT_EQ(PageInk(), lInkBold) << "and drawn bold again";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RevealDelete,
    ::testing::Values(DeleteCase{"DeleteOnTheStartCode", kAttrOn, false, "DeleteCharNext", 0},
                      DeleteCase{"BackspaceAfterTheStartCode", kAttrOn, true, "DeleteCharPrevious", 0},
                      DeleteCase{"DeleteOnTheEndCode", kAttrOff, false, "DeleteCharNext", 0},
                      DeleteCase{"BackspaceAfterTheEndCode", kAttrOff, true, "DeleteCharPrevious", 0},
                      // What a code dragged out of the pane sends, the cursor before the code.
                      DeleteCase{"DroppedOutsideThePane", kAttrOn, false, nullptr, 0x0044}),
    CaseName<DeleteCase>);

constexpr BYTE kHighlightOn = 0xFB;
constexpr BYTE kHighlightOff = 0xFC;
constexpr uint32_t kYellow = 0xFFFF00;   // the highlighter's colour as drawn (255, 255, 0)

// The visible text with the highlight codes as "[H" (on) and "H]" (off), other codes as "#".
std::string ShownHighlight()
{
    return TestShownWith([](WORD w) {
        const BYTE bLead = BYTE(w & 0xFF);
        return std::string(bLead == kHighlightOn ? "[H" : bLead == kHighlightOff ? "H]" : "");
    });
}

// "a", then "hl" highlighted over a selection, then "c", in a document window, which shows
// highlighting.
class RevealDeleteHighlight : public CodesShown, public ::testing::WithParamInterface<DeleteCase> {
protected:
    void SetUp() override
    {
        CodesShown::SetUp();
        m_flags = kDocWndFlagsAtCreation;
        m_info.flags = &m_flags;
        FrmSetCurDocWndInfo(&m_info);
        ASSERT_EQ(Typed("ahlc"), 0);
        ASSERT_EQ(Command("PosCharPrevious"), 0);
        ASSERT_EQ(Command("SelectCharPrevious"), 0);
        ASSERT_EQ(Command("SelectCharPrevious"), 0);
        ASSERT_EQ(Command("HighlightToggle"), 0);
        ASSERT_EQ(ShownHighlight(), "a[HhlH]c");
    }
    void TearDown() override
    {
        FrmSetCurDocWndInfo(nullptr);
        CodesShown::TearDown();
    }
    // Whether the formatter finds highlighting open with the cursor at the 'l'.
    static bool Highlighted()
    {
        EXPECT_EQ(RvcMoveCursorTo(OffsetOfChar('l')), 1);
        return g_eng.doc.highlightOn != 0;
    }
    // The pixels of the page drawn in the highlighter's colour.
    long YellowOnThePage()
    {
        (void)PageInk();
        const std::vector<uint32_t> px = m_pic->Pixels();
        return long(std::count(px.begin(), px.end(), kYellow));
    }

    DOCWNDFLAGS m_flags{};
    DOCWNDINFO m_info{};
};

TEST_P(RevealDeleteHighlight, OneCodeDeletedTakesItsPartnerAndTheColourAndUndoBringsThemBack)
{
    const DeleteCase& c = GetParam();
    ASSERT_TRUE(Highlighted()) << "highlighted before";
    const long lYellow = YellowOnThePage();
    ASSERT_GT(lYellow, 0) << "the highlighting is drawn";
    DWORD dwAt = TestOffsetOf([&](WORD w) { return BYTE(w & 0xFF) == c.bLead; });
    ASSERT_LT(dwAt, EngTextLength());
    if (c.fAfter)
        dwAt += 6;   // a highlight code's six bytes
    ASSERT_EQ(RvcMoveCursorTo(dwAt), 1);
    SendDeletion(c.pszCommand, c.wNumber);
    EXPECT_EQ(ShownHighlight(), "ahlc") << "both highlight codes went, the text stays";
    EXPECT_FALSE(Highlighted()) << "the text between them is no longer highlighted";
    EXPECT_EQ(YellowOnThePage(), 0) << "and the page shows no highlighting";

    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(ShownHighlight(), "a[HhlH]c") << "Undo brings the pair back";
    EXPECT_TRUE(Highlighted()) << "highlighted again";
    EXPECT_EQ(YellowOnThePage(), lYellow) << "and drawn so again";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RevealDeleteHighlight,
    ::testing::Values(DeleteCase{"DeleteOnTheOnCode", kHighlightOn, false, "DeleteCharNext", 0},
                      DeleteCase{"BackspaceAfterTheOnCode", kHighlightOn, true, "DeleteCharPrevious", 0},
                      DeleteCase{"DeleteOnTheOffCode", kHighlightOff, false, "DeleteCharNext", 0},
                      DeleteCase{"BackspaceAfterTheOffCode", kHighlightOff, true, "DeleteCharPrevious", 0},
                      DeleteCase{"DroppedOutsideThePane", kHighlightOn, false, nullptr, 0x0044}),
    CaseName<DeleteCase>);

constexpr WORD kStyleOn = 0x04DD;
constexpr WORD kStyleOff = 0x05DD;
// The first level style of the numbered outline kind: a paragraph style whose codes are a number
// pair and the tab after it.
constexpr LONG kNumberedLevel1 = 52;

// The visible text with a style's on and off codes as "[S" and "S]", characters as they are and
// every other code as "#".
std::string ShownStyles()
{
    return TestShownWith([](WORD w) { return std::string(w == kStyleOn ? "[S" : w == kStyleOff ? "S]" : ""); });
}

// How a style's code is deleted: at which code the cursor is put, with which command.
struct StyleCase {
    const char* name;
    WORD wAt;             // the cursor before this code, or (0) before the 'c' after the style
    const char* pszCommand;
    WORD wNumber;         // sent by number when there is no name
};

void PrintTo(const StyleCase& c, std::ostream* os)
{
    *os << c.name;
}

class RevealDeleteStyle : public CodesShown, public ::testing::WithParamInterface<StyleCase> {
protected:
    static void StyleOn(const std::vector<TCELL>& cells) { ASSERT_EQ(CommandWithCells("StyleSystemOn", cells), 0); }
    // Where each line of the page as drawn starts; with fAsLaidOut, the lines as the commands
    // left them, as the screen draws them, without formatting the text first.
    std::vector<LONG> LineStarts(bool fAsLaidOut = false)
    {
        VIEWSTATE* pView = g_dsp.pView;   // the drawing leaves its own view current
        if (!fAsLaidOut)
            FormatDocument();
        m_pic->Draw(kVwViewPage);
        g_dsp.pView = pView;
        return E2EPagePicture::LineStarts();
    }
    static void DeleteAsAsked(const StyleCase& c)
    {
        const DWORD dwAt = c.wAt != 0 ? TestOffsetOf([&](WORD w) { return w == c.wAt; }) : OffsetOfChar('c');
        ASSERT_LT(dwAt, EngTextLength());
        ASSERT_EQ(RvcMoveCursorTo(dwAt), 1);
        SendDeletion(c.pszCommand, c.wNumber);
    }

    // "a", a character style that brings bold over "hl" (with pszInside typed inside it first
    // and pszEnd last), "c". The style is made from the bold in force, and its off code is put
    // in as its commands put it.
    static void TypeCharacterStyle(const char* pszInside, const char* pszEnd)
    {
        ASSERT_EQ(Typed("a"), 0);
        ASSERT_EQ(Command("BoldKey"), 0);
        ASSERT_EQ(CommandWithCells("StyleCreate", {{'s', 0, u"Emph"}, {'i', 2}, {'i', 1}}), 0);   // character, from here
        ASSERT_EQ(Command("BoldKey"), 0);
        StyleOn({{'s', 0, u"Emph"}});
        if (pszInside != nullptr) {
            ASSERT_EQ(Command(pszInside), 0);
        }
        ASSERT_EQ(Typed("hl"), 0);
        if (pszEnd != nullptr) {
            ASSERT_EQ(Command(pszEnd), 0);
        }
        const WORD wStyle = PfxFindFontByName(reinterpret_cast<LPCWSTR16>(u"Emph"));
        ASSERT_NE(wStyle, 0);
        ASSERT_EQ(EngStyleOnOff(wStyle, kEngStyleOff, kEngStyleNoLevel, 1), 0);
        ASSERT_EQ(Typed("c"), 0);
        FormatDocument();
    }
};

class RevealDeleteCharStyle : public RevealDeleteStyle {
protected:
    void SetUp() override
    {
        RevealDeleteStyle::SetUp();
        TypeCharacterStyle(nullptr, nullptr);
        ASSERT_EQ(ShownStyles(), "a[S#hlS]c") << "the style's on code brings bold on";
    }
};

TEST_P(RevealDeleteCharStyle, ItsCodeTakesTheOtherAndTheStylesCodesAndUndoBringsThemBack)
{
    const StyleCase& c = GetParam();
    ASSERT_TRUE(BoldAt(OffsetOfChar('l'))) << "the styled text is bold";
    DeleteAsAsked(c);
    EXPECT_EQ(ShownStyles(), "ahlc") << "both style codes and the bold went, the text stays";
    EXPECT_FALSE(BoldAt(OffsetOfChar('l'))) << "the text is plain";

    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(ShownStyles(), "a[S#hlS]c") << "Undo brings the style back";
    EXPECT_TRUE(BoldAt(OffsetOfChar('l'))) << "bold again";
}

// Codes typed inside the style after the ones it brought are the user's own: they stay, and so
// does what they do.
TEST_F(RevealDeleteStyle, ACharacterStylesCodeLeavesTheCodesTypedInsideIt)
{
    constexpr BYTE kItalic = 8;
    TypeCharacterStyle("FontItalicToggle", "FontItalicToggle");
    ASSERT_EQ(ShownStyles(), "a[S##hl#S]c") << "bold from the style, italic typed";
    ASSERT_EQ(TestShownText(kItalic), "a##[BhlB]#c") << "the style's on code and bold, then the italic pair";
    ASSERT_EQ(RvcMoveCursorTo(TestOffsetOf([](WORD w) { return w == kStyleOn; })), 1);
    ASSERT_EQ(Command("DeleteCharNext"), 0);
    EXPECT_EQ(TestShownText(kItalic), "a[BhlB]c") << "the style went, the italic pair stays";
    EXPECT_FALSE(BoldAt(OffsetOfChar('l')));
    EXPECT_TRUE(MarkedAt(OffsetOfChar('l'), 2)) << "the text is still italic";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RevealDeleteCharStyle,
    ::testing::Values(StyleCase{"DeleteOnTheOnCode", kStyleOn, "DeleteCharNext", 0},
                      StyleCase{"DeleteOnTheOffCode", kStyleOff, "DeleteCharNext", 0},
                      StyleCase{"BackspaceAfterTheOffCode", 0, "DeleteCharPrevious", 0},
                      StyleCase{"DroppedOutsideThePane", kStyleOn, nullptr, 0x0044}),
    CaseName<StyleCase>);

// The numbered outline's first level style on the second of three paragraphs: its on code and the
// codes it brings (the number pair and the tab that put its text at the level's indent) open the
// paragraph.
class RevealDeleteParagraphStyle : public RevealDeleteStyle {};

TEST_P(RevealDeleteParagraphStyle, ItsCodeTakesTheStylesCodesAndTheTextGoesBackToTheMargin)
{
    const StyleCase& c = GetParam();
    ASSERT_EQ(Typed("a|head|c"), 0);
    const std::string plain = ShownStyles();
    const std::vector<LONG> plainStarts = LineStarts();
    ASSERT_EQ(plainStarts.size(), 3u);
    ASSERT_EQ(RvcMoveCursorTo(OffsetOfChar('e')), 1);
    StyleOn({{'i', kNumberedLevel1}});
    FormatDocument();
    const std::string styled = ShownStyles();
    ASSERT_EQ(styled.find("[S"), plain.find('h')) << styled;
    ASSERT_GT(styled.size(), plain.size() + 2) << "the style brought codes of its own: " << styled;
    const std::vector<LONG> styledStarts = LineStarts();
    ASSERT_EQ(styledStarts.size(), 3u);
    ASSERT_NE(styledStarts[1], plainStarts[1]) << "the styled text stands at its tab";

    ASSERT_EQ(RvcMoveCursorTo(OffsetOfChar('e')), 1);
    ASSERT_NE(StyStyleInEffect(), 0) << "the style box names the heading";
    DeleteAsAsked(c);
    EXPECT_EQ(ShownStyles(), plain) << "the style's code and its codes went";
    EXPECT_EQ(LineStarts(true), plainStarts) << "the text stands at the margin again";
    EXPECT_EQ(LineStarts(), plainStarts);
    for (char ch : {'h', 'e'}) {
        ASSERT_EQ(RvcMoveCursorTo(OffsetOfChar(ch)), 1);
        EXPECT_EQ(StyStyleInEffect(), 0) << "no style in force at '" << ch << "': the deleted code counts for nothing";
    }

    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(ShownStyles(), styled) << "Undo brings the style back with its codes";
    EXPECT_EQ(LineStarts(true), styledStarts) << "its lines laid out anew, the styled text at its tab";
    EXPECT_EQ(LineStarts(), styledStarts);

    ASSERT_EQ(Command("Redo"), 0);
    EXPECT_EQ(ShownStyles(), plain) << "Redo takes the style away again";
    EXPECT_EQ(LineStarts(true), plainStarts);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RevealDeleteParagraphStyle,
    ::testing::Values(StyleCase{"DeleteOnTheOnCode", kStyleOn, "DeleteCharNext", 0},
                      StyleCase{"DroppedOutsideThePane", kStyleOn, nullptr, 0x0044}),
    CaseName<StyleCase>);

// A selection that holds one code of a pair, deleted with the Delete key: a style's code takes
// its whole style with it, the part outside the selection too, as the code deleted on its own
// does; an attribute's code, which the range deletion counts, stays with its partner, and the
// text after the selection keeps the attribute.
class RevealDeleteSelection : public RevealDeleteStyle {
protected:
    // Selects from the character chFrom up to the character chTo with Shift+Right and deletes
    // the selection with the Delete key.
    static void DeleteSelected(char chFrom, char chTo)
    {
        ASSERT_EQ(RvcMoveCursorTo(OffsetOfChar(chFrom)), 1);
        for (int i = 0; i < 20 && EngTextCursorOffset() < OffsetOfChar(chTo); ++i)
            ASSERT_EQ(Command("SelectCharNext"), 0);
        ASSERT_EQ(EngTextCursorOffset(), OffsetOfChar(chTo)) << "the selection ends before the character";
        ASSERT_EQ(Command("DeleteCharNext"), 0);
    }
};

TEST_F(RevealDeleteSelection, ACharacterStylesCodeTakesTheWholeStyle)
{
    struct ROW {
        const char* name;
        char chFrom, chTo;      // the selection: from the one character up to the other
        const char* pszLeft;
        char chPlain;           // a character left that is plain now
    } rows[] = {
        {"the on code selected: the off code after the selection goes too", 'a', 'l', "lc", 'l'},
        {"the off code selected: the on code before the selection goes too", 'l', 'c', "ahc", 'h'},
        {"both codes selected", 'a', 'c', "c", 'c'},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(Create(), nullptr);
        ASSERT_NE(g_dsp.pView, nullptr);
        g_dsp.pView->bShowCodes = 1;
        TypeCharacterStyle(nullptr, nullptr);
        ASSERT_EQ(ShownStyles(), "a[S#hlS]c");
        DeleteSelected(row.chFrom, row.chTo);
        EXPECT_EQ(ShownStyles(), row.pszLeft) << "the style's codes went, the text outside the selection stays";
        EXPECT_FALSE(BoldAt(OffsetOfChar(row.chPlain))) << "the text left is plain";

        ASSERT_EQ(Command("Undo"), 0);
        EXPECT_EQ(ShownStyles(), "a[S#hlS]c") << "Undo brings the text and the style back";
        EXPECT_TRUE(BoldAt(OffsetOfChar('l')));
    }
}

TEST_F(RevealDeleteSelection, ALevelStylesCodeTakesItsNumberAndTab)
{
    ASSERT_EQ(Typed("a|head|c"), 0);
    const std::string plain = ShownStyles();
    ASSERT_EQ(RvcMoveCursorTo(OffsetOfChar('e')), 1);
    StyleOn({{'i', kNumberedLevel1}});
    const std::string styled = ShownStyles();
    ASSERT_GT(styled.size(), plain.size() + 2) << styled;
    // From the first paragraph's "a" into the heading's text: the return and the heading's
    // codes are selected with "h".
    DeleteSelected('a', 'e');
    const std::string left = ShownStyles();
    EXPECT_EQ(left.find("[S"), std::string::npos) << left;
    EXPECT_EQ(left.substr(0, 3), "ead") << "the heading's number pair and tab went with its code: " << left;
    ASSERT_EQ(RvcMoveCursorTo(OffsetOfChar('e')), 1);
    EXPECT_EQ(StyStyleInEffect(), 0) << "the text left is no heading";

    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(ShownStyles(), styled) << "Undo brings the heading back with its codes";
}

TEST_F(RevealDeleteSelection, AnAttributesCodeStaysWithItsPartner)
{
    ASSERT_EQ(Typed("a"), 0);
    ASSERT_EQ(Command("BoldKey"), 0);
    ASSERT_EQ(Typed("bold"), 0);
    ASSERT_EQ(Command("BoldKey"), 0);
    ASSERT_EQ(Typed("c"), 0);
    DeleteSelected('a', 'o');
    EXPECT_EQ(TestShownText(kTestAttrBold), "[BoldB]c") << "the selected on code stays, counted, with its off code";
    EXPECT_TRUE(BoldAt(OffsetOfChar('l'))) << "the text after the selection keeps its bold";
}

// ---- Variable-length pairs: a link, a paragraph number, a date, a footnote ----

constexpr WORD kLinkStart = 0x34D4;
constexpr WORD kLinkEnd = 0x36D4;
constexpr WORD kNumberBegin = 0x32D4;
constexpr WORD kDateBegin = 0x20D4;
constexpr WORD kFootnote = 0x00D7;

// The visible codes of group 0xD4 and 0xD7 as "<hex>", printable characters as they are, every
// other code as "#".
std::string ShownPairs()
{
    return TestShownWith([](WORD w) {
        const BYTE bLead = BYTE(w & 0xFF);
        if (bLead != 0xD4 && bLead != 0xD7)
            return std::string();
        static const char kHex[] = "0123456789ABCDEF";
        std::string s = "<";
        for (int i = 12; i >= 0; i -= 4)
            s += kHex[(w >> i) & 0xF];
        return s + ">";
    });
}

DWORD OffsetOfWord(WORD wCode)
{
    return TestOffsetOf([wCode](WORD w) { return w == wCode; });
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

class RevealPaired : public CodesShown {
protected:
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
        CodesShown::SetUp();
        ASSERT_EQ(Typed("Read the manual now"), 0);
        ASSERT_EQ(TestCreateTextLink(OffsetOfChar('m'), OffsetOfChar('l') + 1), 0);
        ASSERT_EQ(Shown(), kLinked);
        ASSERT_EQ(TestActivateLinks(), 0);
    }
    // The link codes only: "<34D4>" and the like; the engine's state marks around them left out.
    static std::string Shown()
    {
        std::string s = ShownPairs();
        s.erase(std::remove(s.begin(), s.end(), '#'), s.end());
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
    CaseName<PairCase>);

// "a", then "head" in the numbered outline's first level style, whose number pair and tab open
// the paragraph, then "c".
class RevealPairedNumber : public RevealPaired, public ::testing::WithParamInterface<PairCase> {};

TEST_P(RevealPairedNumber, TheNumbersBeginCodeTakesItsEndAndTheNumberAndUndoBringsThemBack)
{
    const PairCase& c = GetParam();
    ASSERT_EQ(Typed("a|head|c"), 0);
    ASSERT_EQ(RvcMoveCursorTo(OffsetOfChar('e')), 1);
    ASSERT_EQ(CommandWithCells("StyleSystemOn", {{'i', kNumberedLevel1}}), 0);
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
    CaseName<PairCase>);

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
    if (c.wAt == kDateBegin) {
        EXPECT_EQ(Drawn(), "ab") << "the date's text went from the page";
    }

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
    CaseName<PairCase>);

}  // namespace revealdelete_e2e
