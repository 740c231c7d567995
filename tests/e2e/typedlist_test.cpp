// typedlist_test.cpp: a list typed into a new document as the keyboard types it: a marker and the
// Tab key start a numbered outline at the paragraph, and each Enter starts the next item in the
// same level style; typed without the Tab the marker stays text. Keys are typed one at a time,
// with the page laid out and drawn after each as the screen does, or all at once; in a new
// document, or after a margin set at the document's start (as a template's first codes stand).
// Each item's number is drawn at the line's start and its text at the next tab stop.
#include "e2etest.h"

#include "commands/autoformat.h"
#include "commands/celltest.h"
#include "docwnd/docchange.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/textstore.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr WORD kOutlineDefinitionCode = 0x0ED3;
constexpr WORD kParagraphStyleCode = 0x04DD;
constexpr BYTE kSystemNumbersOutline = 45;   // the outline "1." starts
constexpr BYTE kSystemLevel1Style = 52;      // its first level's style (outline kind 0x20)

// What the document holds after the keys: each paragraph's leading paragraph style (its system
// number, 0 for none or a user style) and the system numbers of the outline definitions met.
struct LISTSHAPE {
    std::vector<BYTE> paragraphStyles;
    std::vector<BYTE> outlines;
};

WORD FirstListedId()
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.nIds == 0)
        return 0;
    return WORD(v.pIds[0] | (v.pIds[1] << 8));
}

LISTSHAPE ReadShape()
{
    LISTSHAPE shape;
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(EngTextCursorOffset());
    bool fParagraphStart = true;
    BYTE bStyle = 0;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (w == kOutlineDefinitionCode)
            shape.outlines.push_back(EngStyleSystemNumber(FirstListedId()));
        if (fParagraphStart && w == kParagraphStyleCode)
            bStyle = EngStyleSystemNumber(FirstListedId());
        if (w > 0x20 && w < 0x80 && fParagraphStart) {
            shape.paragraphStyles.push_back(bStyle);
            fParagraphStart = false;
        }
        if (w == kCodeHardReturn) {
            fParagraphStart = true;
            bStyle = 0;
        }
        if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return shape;
}

struct TypedListCase {
    const char* name;
    const char* keys;                 // '\t' the Tab key, '\n' the Enter key
    bool fDrawEachKey;                // the page laid out and drawn after every key
    std::vector<std::string> page;    // the page's lines as drawn, spaces and tabs dropped
    std::vector<BYTE> styles;         // each paragraph's leading style
    std::vector<BYTE> outlines;       // the outline definitions in the text
    LONG lMarginLeft = 0;             // a left margin set first, the cursor after it (0 none)
};

// A failing case is named by its name, not by its bytes.
void PrintTo(const TypedListCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr LONG kNoMargin = 0;
constexpr LONG kInchAndAHalf = 1800;

// The option that reads typed markers as lists, and no marker remembered from before.
void QuickBulletsOn()
{
    g_eng.bAutoFlags2 |= kEngAuto2QuickBullets;
    g_edtAuto = EDTAUTOSTATE{};
    g_edtAuto.nLastBulletKind = -1;
}

void QuickBulletsOff()
{
    g_eng.bAutoFlags2 &= BYTE(~kEngAuto2QuickBullets);
    g_edtAuto = EDTAUTOSTATE{};
}

// A document typed into with the option on, for cases of kind P.
template <class P>
class QuickBulletsTyping : public EndToEnd, public ::testing::WithParamInterface<P> {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        QuickBulletsOn();
    }
    void TearDown() override
    {
        QuickBulletsOff();
        EndToEnd::TearDown();
    }
};

class TypedList : public QuickBulletsTyping<TypedListCase> {
protected:
    void Key(const std::string& run, char chCommand)
    {
        if (!run.empty()) {
            ASSERT_EQ(Typed(run.c_str()), 0) << run;
        }
        if (chCommand != 0) {
            ASSERT_EQ(Command(chCommand == '\t' ? "TabKey" : "EnterKey"), 0);
        }
        if (GetParam().fDrawEachKey) {
            FormatDocument();
            m_pic->Draw(kVwViewPage);
        }
    }
    // A left margin at the document's start, with the cursor after it, where the typing goes.
    void MarginFirst(LONG lMargin)
    {
        CQMToken margin(TestCommandNumber("MarginLeft"));
        FillTokenCells(margin, {{'m', lMargin}});
        ASSERT_EQ(margin.Send(), 0);
        ASSERT_EQ(Command("PosDocBottom"), 0);
    }
    void Keys(const std::string& keys)
    {
        std::string run;
        for (char ch : keys) {
            const bool fCommand = ch == '\t' || ch == '\n';
            if (!fCommand)
                run.push_back(ch);
            if (fCommand || GetParam().fDrawEachKey) {
                Key(run, fCommand ? ch : 0);
                run.clear();
            }
            if (HasFatalFailure())
                return;
        }
        Key(run, 0);
    }
};

// The first tab stop in force right of x (document units from the page's left edge); -1 for none.
LONG NextStopAfter(LONG x)
{
    const LONG lOrigin = g_fmt.tabRelative != 0 ? LONG(g_fmt.wParaLeft) : 0;
    for (const SHORT stop : g_fmt.tabStops) {
        if (stop < 0)
            break;
        if (lOrigin + stop > x)
            return lOrigin + stop;
    }
    return -1;
}

// Checks that each page line of a list is the item's number at the line's start (the left margin
// when one was set), then its text at the first tab stop after the number, drawn as runs of their
// own.
void ExpectNumberThenTextAtTheNextStop(const std::vector<std::string>& page, LONG lMarginLeft)
{
    const std::vector<E2ERUN>& runs = E2EPagePicture::Runs();
    for (size_t iLine = 0; iLine < page.size(); ++iLine) {
        SCOPED_TRACE(page[iLine]);
        const std::string number = std::to_string(iLine + 1) + ".";
        const std::string text = page[iLine].substr(number.size());
        auto itNumber = std::find_if(runs.begin(), runs.end(), [&](const E2ERUN& r) { return r.text == number; });
        ASSERT_NE(itNumber, runs.end()) << "the number drawn apart from the text";
        auto itText = std::find_if(runs.begin(), runs.end(), [&](const E2ERUN& r) { return r.text == text; });
        ASSERT_NE(itText, runs.end()) << "the text drawn apart from the number";
        if (lMarginLeft != kNoMargin) {
            EXPECT_EQ(itNumber->x, lMarginLeft) << "the number at the margin";
        }
        EXPECT_EQ(itText->y, itNumber->y) << "on the number's line";
        EXPECT_EQ(itText->x, NextStopAfter(itNumber->x)) << "at the first tab stop after the number";
    }
}

TEST_P(TypedList, TheMarkerStartsAListWhoseItemsKeepTheirLevelStyle)
{
    if (GetParam().lMarginLeft != kNoMargin)
        MarginFirst(GetParam().lMarginLeft);
    if (HasFatalFailure())
        return;
    Keys(GetParam().keys);
    if (HasFatalFailure())
        return;
    // Each item on a line of its own, its number drawn before it.
    EXPECT_EQ(DrawnPageLines(), GetParam().page);
    if (!GetParam().outlines.empty())
        ExpectNumberThenTextAtTheNextStop(GetParam().page, GetParam().lMarginLeft);
    const LISTSHAPE shape = ReadShape();
    EXPECT_EQ(shape.paragraphStyles, GetParam().styles) << "each paragraph's leading level style";
    EXPECT_EQ(shape.outlines, GetParam().outlines) << "the outline definitions in the text";
}

constexpr BYTE L1 = kSystemLevel1Style;
constexpr BYTE kNumbers = kSystemNumbersOutline;

INSTANTIATE_TEST_SUITE_P(
    Markers, TypedList,
    ::testing::Values(
        TypedListCase{"TwoItems", "1.\tFirst\nSecond", false, {"1.First", "2.Second"}, {L1, L1}, {kNumbers}},
        TypedListCase{"TwoItemsDrawnEachKey", "1.\tFirst\nSecond", true, {"1.First", "2.Second"}, {L1, L1}, {kNumbers}},
        TypedListCase{"ThreeItemsDrawnEachKey", "1.\tOne\nTwo\nThree", true, {"1.One", "2.Two", "3.Three"}, {L1, L1, L1},
                      {kNumbers}},
        // Without the Tab the marker is text on the page: no outline, no level style.
        TypedListCase{"NoTabNoList", "1.First\nSecond", true, {"1.First", "Second"}, {0, 0}, {}},
        // The list's number and level style go in after the margin, which stays in force for the
        // whole first line.
        TypedListCase{"TwoItemsAfterAMargin", "1.\tFirst\nSecond", false, {"1.First", "2.Second"}, {L1, L1},
                      {kNumbers}, kInchAndAHalf},
        TypedListCase{"ThreeItemsAfterAMarginDrawnEachKey", "1.\tOne\nTwo\nThree", true, {"1.One", "2.Two", "3.Three"},
                      {L1, L1, L1}, {kNumbers}, kInchAndAHalf}),
    [](const ::testing::TestParamInfo<TypedListCase>& info) { return std::string(info.param.name); });

// A bullet typed at a paragraph's start and the Tab key start a bullet list: each item is drawn
// after the bullet the typed key stands for (the screen gets the bullet's character set and index,
// lead byte first), never after the key itself, and the list is one outline, a bullet one.
struct TypedBulletCase {
    const char* name;
    const char* keys;
    std::string bullet;   // as the line drawer hands it to the screen
};

void PrintTo(const TypedBulletCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypedBullet : public QuickBulletsTyping<TypedBulletCase> {
protected:
    void TypeKeys(const std::string& keys)
    {
        std::string run;
        for (char ch : keys) {
            if (ch != '\t' && ch != '\n') {
                run.push_back(ch);
                continue;
            }
            if (!run.empty()) {
                ASSERT_EQ(Typed(run.c_str()), 0) << run;
            }
            run.clear();
            ASSERT_EQ(Command(ch == '\t' ? "TabKey" : "EnterKey"), 0);
        }
        if (!run.empty()) {
            ASSERT_EQ(Typed(run.c_str()), 0) << run;
        }
    }
};

TEST_P(TypedBullet, TheTypedKeyBecomesTheBulletOfEveryItem)
{
    const TypedBulletCase& c = GetParam();
    TypeKeys(c.keys);
    if (HasFatalFailure())
        return;
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    const std::vector<E2ERUN>& runs = E2EPagePicture::Runs();
    std::string drawn;
    for (const E2ERUN& r : runs)
        drawn += "[" + r.text + "]";
    SCOPED_TRACE(drawn);
    for (const char* item : {"First", "Second"}) {
        auto itText = std::find_if(runs.begin(), runs.end(), [&](const E2ERUN& r) { return r.text == item; });
        ASSERT_NE(itText, runs.end()) << item << " drawn as a run of its own";
        auto itBullet = std::find_if(runs.begin(), runs.end(),
                                     [&](const E2ERUN& r) { return r.text == c.bullet && r.y == itText->y; });
        ASSERT_NE(itBullet, runs.end()) << item << "'s bullet drawn on its line";
        EXPECT_LT(itBullet->x, itText->x) << item << " after its bullet";
    }
    const std::string typedKey(1, c.keys[0]);
    EXPECT_EQ(std::count_if(runs.begin(), runs.end(), [&](const E2ERUN& r) { return r.text == typedKey; }), 0)
        << "the key typed is drawn nowhere";
    const LISTSHAPE shape = ReadShape();
    EXPECT_EQ(shape.outlines, std::vector<BYTE>{0}) << "one outline, a list style of the document's own";
}

INSTANTIATE_TEST_SUITE_P(
    Bullets, TypedBullet,
    ::testing::Values(TypedBulletCase{"Star", "*\tFirst\nSecond", std::string{"\x06\x22"}},
                      TypedBulletCase{"Plus", "+\tFirst\nSecond", std::string{"\x05\x48"}},
                      TypedBulletCase{"Greater", ">\tFirst\nSecond", std::string{"\x06\x1b"}}),
    [](const ::testing::TestParamInfo<TypedBulletCase>& info) { return std::string(info.param.name); });

}  // namespace
