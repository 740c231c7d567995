// typedlistlevel_test.cpp: the level of an item of a list typed as a user types one ("1.", Tab,
// the item, Enter, the next). Demote (the command, or Tab in the item) makes the item a level
// deeper: its level style gives way to the next level's, which brings that level's number, and
// the item is drawn one level in; Promote (or Shift+Tab) brings it back. Each step is one Undo,
// and each paragraph keeps one level style: one on code, one number, its off code where it had
// one. The outline's number command with a level sets the item to that level once.
#include "typedlistfixture.h"

#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/namedpackets.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/breaks/linerecord.h"
#include "format/markgoto.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr WORD kLvStyleOn = 0x04DD;
constexpr WORD kLvStyleOff = 0x05DD;
constexpr WORD kLvNumberBegin = 0x32D4;
constexpr BYTE kLvLevel1Style = 52;   // the system styles of outline 45's first two levels
constexpr BYTE kLvLevel2Style = 53;

// The codes of one paragraph as a reader sees them (codes kept for undo left out): the system
// numbers of the styles its on codes list, its off codes and its paragraph numbers.
struct LVPARAGRAPH {
    std::vector<BYTE> styles;
    int cOff = 0;
    int cNumbers = 0;
    bool operator==(const LVPARAGRAPH&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LVPARAGRAPH& p)
{
    os << "{styles";
    for (BYTE b : p.styles)
        os << ' ' << int(b);
    return os << ", off " << p.cOff << ", numbers " << p.cNumbers << '}';
}

WORD LvListedId(const BYTE* p, size_t cb)
{
    VARCODEVIEW v{};
    if (!EngVarCodeParse(p, UINT(cb), &v) || v.nIds == 0)
        return 0;
    return WORD(v.pIds[0] | (v.pIds[1] << 8));
}

class TypedListLevel : public TypedListTest {
protected:
    // pszMarker Tab "First" Enter: a list's first item, the cursor in the empty second.
    void TypeFirstItem(const char* pszMarker)
    {
        ASSERT_EQ(Typed(pszMarker), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Typed("First"), 0);
        ASSERT_EQ(Command("EnterKey"), 0);
    }
    // "1." Tab "First" Enter "Second": a list of two items at level 1, the cursor after "Second".
    void TypeTwoItems()
    {
        TypeFirstItem("1.");
        ASSERT_EQ(Typed("Second"), 0);
    }
    // Sends the commands of pszNames (separated by spaces) one after another.
    static void Commands(const std::string& names)
    {
        std::istringstream is(names);
        for (std::string name; is >> name;)
            ASSERT_EQ(Command(name.c_str()), 0) << name;
    }
    // The paragraphs of the text, split at its hard returns.
    static std::vector<LVPARAGRAPH> Paragraphs()
    {
        const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
        std::vector<LVPARAGRAPH> out(1);
        for (size_t at = 0; at < text.size();) {
            const UINT cb = std::max<UINT>(1, EngRawCodeSize(text.data() + at, text.size() - at));
            const WORD w = cb > 1 ? WORD(text[at] | (text[at + 1] << 8)) : text[at];
            if (text[at] == kCodeHardReturn)
                out.emplace_back();
            else if (w == kLvStyleOn)
                out.back().styles.push_back(EngStyleSystemNumber(LvListedId(text.data() + at, cb)));
            else if (w == kLvStyleOff)
                ++out.back().cOff;
            else if (w == kLvNumberBegin)
                ++out.back().cNumbers;
            at += cb;
        }
        return out;
    }
    static std::vector<LVPARAGRAPH> Shape(BYTE bSecondStyle)
    {
        return {LVPARAGRAPH{{kLvLevel1Style}, 1, 1}, LVPARAGRAPH{{bSecondStyle}, 0, 1}};
    }
    // The page laid out and drawn: the x of the run drawn on the line of the run whose text is
    // strText, left of it (the item's number), and that number's text.
    struct NUMBERRUN {
        LONG x = -1;
        std::string text;
    };
    NUMBERRUN NumberBefore(const std::string& strText)
    {
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        const std::vector<E2ERUN>& runs = E2EPagePicture::Runs();
        auto it = std::find_if(runs.begin(), runs.end(), [&](const E2ERUN& r) { return r.text == strText; });
        if (it == runs.end())
            return {};
        NUMBERRUN number;
        for (const E2ERUN& r : runs)
            if (r.y == it->y && r.x < it->x && (number.x < 0 || r.x < number.x))
                number = {r.x, r.text};
        return number;
    }
    // The x of the drawn run whose text is strText (the page as NumberBefore last drew it); -1.
    static LONG TextX(const std::string& strText)
    {
        const std::vector<E2ERUN>& runs = E2EPagePicture::Runs();
        auto it = std::find_if(runs.begin(), runs.end(), [&](const E2ERUN& r) { return r.text == strText; });
        return it == runs.end() ? -1 : it->x;
    }
    // The runs of the page laid out afresh from the text's top: the formatter walks back to the
    // top (giving back the numbers it counted), forgets every line laid out and lays the text
    // out to its end again; the insertion point comes back.
    std::vector<E2ERUN> FreshRuns()
    {
        const BYTE hBack = EngMarkSave();
        EngTextMoveRawTo(0);
        const BYTE hTop = EngMarkSave();
        EngMarkSeek(hBack);
        EngMarkGoto(hTop);
        EngMarkFree(hTop);
        (void)EngMarkDirtyHere();
        FmtForgetLaidOutLinesFromHere();
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        std::vector<E2ERUN> runs = E2EPagePicture::Runs();
        EngMarkGoto(hBack);
        EngMarkFree(hBack);
        return runs;
    }
    static std::string RunsText(const std::vector<E2ERUN>& runs = E2EPagePicture::Runs())
    {
        std::ostringstream os;
        for (const E2ERUN& r : runs)
            os << '[' << r.text << " @" << r.x << ',' << r.y << ']';
        return os.str();
    }
};

struct LevelStepCase {
    const char* name;
    const char* demote;    // the command that demotes the second item
    const char* promote;   // the one that brings it back
    bool fAtItemStart;     // the cursor first goes to the start of the item's line
};

void PrintTo(const LevelStepCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypedListLevelSteps : public TypedListLevel, public ::testing::WithParamInterface<LevelStepCase> {};

TEST_P(TypedListLevelSteps, DemoteMakesTheItemLevelTwoAndPromoteBringsItBackEachOneUndo)
{
    TypeTwoItems();
    ASSERT_EQ(Paragraphs(), Shape(kLvLevel1Style));
    ASSERT_EQ(StyOutlineLevelAtCursor(), 1);
    const NUMBERRUN first = NumberBefore("First");
    const NUMBERRUN level1 = NumberBefore("Second");
    ASSERT_EQ(first.text, "1.") << RunsText();
    ASSERT_EQ(level1.text, "2.") << RunsText();
    ASSERT_EQ(level1.x, first.x) << "both items at level 1";
    const LONG xLevel1 = TextX("Second");
    ASSERT_EQ(TextX("First"), xLevel1);
    if (GetParam().fAtItemStart) {
        ASSERT_EQ(Command("PosLineBegin"), 0);
    }

    ASSERT_EQ(Command(GetParam().demote), 0);
    EXPECT_EQ(StyOutlineLevelAtCursor(), 2);
    EXPECT_EQ(Paragraphs(), Shape(kLvLevel2Style)) << "the level-2 style in place of the level-1 style, once";
    // Outline 45 numbers its second level with lower-case letters: the level-2 item is "a.",
    // its number one tab in (where the text of level 1 starts), its text one stop further. Laid
    // out twice, as the screen lays out a line again, it stays there.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const NUMBERRUN level2 = NumberBefore("Second");
        EXPECT_EQ(level2.text, "a.") << RunsText();
        EXPECT_EQ(level2.x, xLevel1) << "the number one level in: " << RunsText();
        EXPECT_GT(TextX("Second"), xLevel1) << "drawn one level in: " << RunsText();
        EXPECT_EQ(NumberBefore("First").text, "1.");
        EXPECT_EQ(TextX("First"), xLevel1) << "the first item stays";
    }

    ASSERT_EQ(Command(GetParam().promote), 0);
    EXPECT_EQ(StyOutlineLevelAtCursor(), 1);
    EXPECT_EQ(Paragraphs(), Shape(kLvLevel1Style));
    const NUMBERRUN back = NumberBefore("Second");
    EXPECT_EQ(back.text, "2.") << RunsText();
    EXPECT_EQ(back.x, first.x) << RunsText();
    EXPECT_EQ(TextX("Second"), xLevel1) << RunsText();

    // Undo takes back the promote alone, then the demote alone.
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(Paragraphs(), Shape(kLvLevel2Style)) << "the promote taken back";
    EXPECT_EQ(StyOutlineLevelAtCursor(), 2);
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(Paragraphs(), Shape(kLvLevel1Style)) << "the demote taken back";
    EXPECT_EQ(StyOutlineLevelAtCursor(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TypedListLevelSteps,
    ::testing::Values(LevelStepCase{"Commands", "OutlineParagraphDemote", "OutlineParagraphPromote", false},
                      LevelStepCase{"TabAtTheItemsStart", "TabKey", "ShiftTabKey", true}),
    [](const ::testing::TestParamInfo<LevelStepCase>& info) { return std::string(info.param.name); });

// The first item, ended by its off code before the break, keeps one: the level-2 style's.
TEST_F(TypedListLevel, AnEndedItemDemotedEndsWithTheNewStylesOffCode)
{
    TypeTwoItems();
    ASSERT_EQ(Command("PosLineUp"), 0);
    ASSERT_EQ(Command("OutlineParagraphDemote"), 0);
    const std::vector<LVPARAGRAPH> demoted = {LVPARAGRAPH{{kLvLevel2Style}, 1, 1}, LVPARAGRAPH{{kLvLevel1Style}, 0, 1}};
    EXPECT_EQ(Paragraphs(), demoted);
    EXPECT_EQ(StyOutlineLevelAtCursor(), 2) << "the insertion point stays in the first item";
    ASSERT_EQ(Command("OutlineParagraphPromote"), 0);
    EXPECT_EQ(Paragraphs(), Shape(kLvLevel1Style));
    EXPECT_EQ(StyOutlineLevelAtCursor(), 1);
}

// The number command with Level 2 sets the typed item's level once: one level-2 style, one number.
TEST_F(TypedListLevel, ParagraphNumberAtLevelTwoSetsTheItemsLevelOnce)
{
    TypeTwoItems();
    ASSERT_EQ(Command("OutlineParagraphNumber", {2}), 0);
    EXPECT_EQ(StyOutlineLevelAtCursor(), 2);
    EXPECT_EQ(Paragraphs(), Shape(kLvLevel2Style));
    EXPECT_EQ(NumberBefore("Second").text, "a.") << RunsText();
    ASSERT_EQ(Command("OutlineParagraphNumber", {2}), 0);
    EXPECT_EQ(Paragraphs(), Shape(kLvLevel2Style)) << "at level 2 already: nothing changes";
    ASSERT_EQ(Command("OutlineParagraphNumber", {1}), 0);
    EXPECT_EQ(Paragraphs(), Shape(kLvLevel1Style));
    EXPECT_EQ(NumberBefore("Second").text, "2.") << RunsText();
}


// Where the level change is drawn: the demoted first item (its line the first of the text) and
// a demote taken back by Undo are laid out again at once, drawn as a layout of the whole text
// afresh from its top draws them (their numbers counted once), and stay so laid out again.
TEST_F(TypedListLevel, TheFirstItemDemotedAndAnUndoneDemoteAreDrawnAsAFreshLayoutDrawsThem)
{
    TypeTwoItems();
    ASSERT_EQ(NumberBefore("Second").text, "2.") << RunsText();
    const LONG xLevel1 = TextX("Second");
    const LONG xNumber1 = NumberBefore("First").x;
    ASSERT_EQ(TextX("First"), xLevel1);
    const auto expectDrawnAfresh = [&](const char* pszStep) {
        SCOPED_TRACE(pszStep);
        (void)NumberBefore("First");
        const std::string strShown = RunsText();
        (void)NumberBefore("First");
        EXPECT_EQ(RunsText(), strShown) << "laid out again, the lines stay";
        EXPECT_EQ(strShown, RunsText(FreshRuns()));
    };

    ASSERT_EQ(Command("OutlineParagraphDemote"), 0);
    expectDrawnAfresh("the second item demoted");
    (void)NumberBefore("Second");
    const LONG xLevel2 = TextX("Second");
    ASSERT_GT(xLevel2, xLevel1) << "the second item drawn one level in: " << RunsText();

    ASSERT_EQ(Command("Undo"), 0);
    ASSERT_EQ(Paragraphs(), Shape(kLvLevel1Style));
    expectDrawnAfresh("its demote undone");
    const NUMBERRUN undone = NumberBefore("Second");
    EXPECT_EQ(undone.text, "2.") << RunsText();
    EXPECT_EQ(undone.x, xNumber1) << RunsText();
    EXPECT_EQ(TextX("Second"), xLevel1) << "the undone demote drawn at level 1: " << RunsText();

    ASSERT_EQ(Command("PosLineUp"), 0);
    ASSERT_EQ(Command("OutlineParagraphDemote"), 0);
    ASSERT_EQ(StyOutlineLevelAtCursor(), 2);
    expectDrawnAfresh("the first item demoted");
    EXPECT_EQ(NumberBefore("First").text, "a.") << RunsText();
    EXPECT_EQ(TextX("First"), xLevel2) << "the first item drawn at level 2: " << RunsText();
    EXPECT_EQ(TextX("Second"), xLevel1) << RunsText();

    ASSERT_EQ(Command("Undo"), 0);
    ASSERT_EQ(Paragraphs(), Shape(kLvLevel1Style));
    expectDrawnAfresh("the first item's demote undone");
    EXPECT_EQ(NumberBefore("First").text, "1.") << RunsText();
    EXPECT_EQ(TextX("First"), xLevel1) << RunsText();
    EXPECT_EQ(NumberBefore("Second").text, "2.") << "counted once: " << RunsText();
}

// At the top of the document (in front of the first item's style, after the outline's
// definition), Demote takes the paragraph there: the first item. The top's line update left the
// insertion point at the text's end, looking for the close of a region the style code was taken
// to open, and Demote took the last item.
TEST_F(TypedListLevel, DemoteAtTheDocumentsTopDemotesTheFirstItem)
{
    TypeTwoItems();
    ASSERT_EQ(Command("PosDocTop"), 0);
    EXPECT_LT(EngTextCursorOffset(), EngTextLength() / 2) << "at the top, not at the end";
    ASSERT_EQ(Command("OutlineParagraphDemote"), 0);
    const std::vector<LVPARAGRAPH> demoted = {LVPARAGRAPH{{kLvLevel2Style}, 1, 1}, LVPARAGRAPH{{kLvLevel1Style}, 0, 1}};
    EXPECT_EQ(Paragraphs(), demoted);
    EXPECT_EQ(StyOutlineLevelAtCursor(), 2);
    EXPECT_EQ(NumberBefore("First").text, "a.") << RunsText();
}

// The number command with a level on the first item sets its level the same way, drawn at once.
TEST_F(TypedListLevel, TheNumberCommandAtLevelTwoOnTheFirstItemIsDrawnAsAFreshLayoutDrawsIt)
{
    TypeTwoItems();
    (void)NumberBefore("First");
    const LONG xLevel1 = TextX("First");
    ASSERT_EQ(Command("PosLineUp"), 0);
    ASSERT_EQ(Command("OutlineParagraphNumber", {2}), 0);
    EXPECT_EQ(StyOutlineLevelAtCursor(), 2);
    EXPECT_EQ(NumberBefore("First").text, "a.") << RunsText();
    EXPECT_GT(TextX("First"), xLevel1) << RunsText();
    const std::string strShown = RunsText();
    EXPECT_EQ(strShown, RunsText(FreshRuns()));
}


// Enter on an empty item (its number and nothing after it) adds no item: the empty item moves
// down one line, keeping its style and its number, and the line it leaves is body text. The
// text typed next stands in the moved item, still the third. One Undo takes each Enter back.
struct EmptyItemCase {
    const char* marker;
    const char* third;   // the third item's number; null: the bullet the other items show
};

void PrintTo(const EmptyItemCase& c, std::ostream* os)
{
    *os << '"' << c.marker << '"';
}

class TypedListEmptyItem : public TypedListLevel, public ::testing::WithParamInterface<EmptyItemCase> {};

TEST_P(TypedListEmptyItem, EnterOnItMovesItDownALineWithItsNumberOneUndo)
{
    TypeFirstItem(GetParam().marker);
    ASSERT_EQ(Typed("Second"), 0);
    ASSERT_EQ(Command("EnterKey"), 0);
    const std::vector<LVPARAGRAPH> threeItems = {LVPARAGRAPH{{kLvLevel1Style}, 1, 1}, LVPARAGRAPH{{kLvLevel1Style}, 1, 1},
                                                 LVPARAGRAPH{{kLvLevel1Style}, 0, 1}};
    ASSERT_EQ(Paragraphs(), threeItems);

    ASSERT_EQ(Command("EnterKey"), 0);
    const std::vector<LVPARAGRAPH> moved = {LVPARAGRAPH{{kLvLevel1Style}, 1, 1}, LVPARAGRAPH{{kLvLevel1Style}, 1, 1},
                                            LVPARAGRAPH{}, LVPARAGRAPH{{kLvLevel1Style}, 0, 1}};
    EXPECT_EQ(Paragraphs(), moved) << "a body line before the empty item, no fourth number";
    EXPECT_EQ(StyOutlineLevelAtCursor(), 1) << "the insertion point stays in the item";
    ASSERT_EQ(Command("EnterKey"), 0);
    const std::vector<LVPARAGRAPH> movedTwice = {LVPARAGRAPH{{kLvLevel1Style}, 1, 1}, LVPARAGRAPH{{kLvLevel1Style}, 1, 1},
                                                 LVPARAGRAPH{}, LVPARAGRAPH{}, LVPARAGRAPH{{kLvLevel1Style}, 0, 1}};
    EXPECT_EQ(Paragraphs(), movedTwice);

    ASSERT_EQ(Typed("Third"), 0);
    const NUMBERRUN second = NumberBefore("Second");
    const NUMBERRUN third = NumberBefore("Third");
    ASSERT_FALSE(second.text.empty()) << RunsText();
    EXPECT_EQ(third.text, GetParam().third != nullptr ? std::string(GetParam().third) : second.text) << RunsText();
    EXPECT_EQ(third.x, second.x) << RunsText();
    const std::vector<E2ERUN>& runs = E2EPagePicture::Runs();
    const auto yOf = [&](const char* psz) {
        const auto it = std::find_if(runs.begin(), runs.end(), [&](const E2ERUN& r) { return r.text == psz; });
        return it == runs.end() ? LONG(-1) : it->y;
    };
    const LONG cyLine = yOf("Second") - yOf("First");
    ASSERT_GT(cyLine, 0) << RunsText();
    EXPECT_EQ(yOf("Third") - yOf("Second"), 3 * cyLine) << "two empty lines between: " << RunsText();

    ASSERT_EQ(Command("Undo"), 0);   // the typing
    ASSERT_EQ(Command("Undo"), 0);   // the second Enter
    EXPECT_EQ(Paragraphs(), moved);
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(Paragraphs(), threeItems) << "the first Enter on the empty item taken back alone";
}

INSTANTIATE_TEST_SUITE_P(Markers, TypedListEmptyItem,
                         ::testing::Values(EmptyItemCase{"1.", "3."}, EmptyItemCase{"*", nullptr}),
                         [](const ::testing::TestParamInfo<EmptyItemCase>& info) {
                             return std::string(info.param.third != nullptr ? "Numbered" : "Bulleted");
                         });

// Each typed marker's list numbers its deeper levels: the item demoted from level 1 (Tab at the
// start of its line) shows the second level's number, drawn one level in; the next item typed
// after it, demoted again, the third level's, and back at level 2 (Shift+Tab) the second level's
// next number.
struct DeeperLevelsCase {
    const char* marker;
    const char* first;    // the level-1 item's number
    const char* second;   // the level-2 item's
    const char* third;    // the next item's at level 3
    const char* next;     // the next item's back at level 2
};

void PrintTo(const DeeperLevelsCase& c, std::ostream* os)
{
    *os << '"' << c.marker << '"';
}

class TypedListDeeperLevels : public TypedListLevel, public ::testing::WithParamInterface<DeeperLevelsCase> {};

TEST_P(TypedListDeeperLevels, TheDemotedItemsShowTheirLevelsNumbers)
{
    const DeeperLevelsCase& r = GetParam();
    TypeFirstItem(r.marker);
    ASSERT_EQ(Typed("Second"), 0);
    Commands("PosLineBegin TabKey PosLineEnd EnterKey");
    ASSERT_EQ(Typed("Next"), 0);
    Commands("PosLineBegin TabKey");
    ASSERT_EQ(StyOutlineLevelAtCursor(), 3);

    const NUMBERRUN first = NumberBefore("First");
    EXPECT_EQ(first.text, r.first) << RunsText();
    const NUMBERRUN second = NumberBefore("Second");
    EXPECT_EQ(second.text, r.second) << RunsText();
    EXPECT_GT(second.x, first.x) << RunsText();
    const NUMBERRUN third = NumberBefore("Next");
    EXPECT_EQ(third.text, r.third) << RunsText();
    EXPECT_GT(third.x, second.x) << RunsText();

    ASSERT_EQ(Command("ShiftTabKey"), 0);
    EXPECT_EQ(StyOutlineLevelAtCursor(), 2);
    const NUMBERRUN next = NumberBefore("Next");
    EXPECT_EQ(next.text, r.next) << "back at level 2: " << RunsText();
    EXPECT_EQ(next.x, second.x) << RunsText();
}

INSTANTIATE_TEST_SUITE_P(Markers, TypedListDeeperLevels,
                         ::testing::Values(DeeperLevelsCase{"1.", "1.", "a.", "i.", "b."},
                                           DeeperLevelsCase{"i.", "i.", "A.", "1.", "B."},
                                           DeeperLevelsCase{"a.", "a.", "a.", "a.", "b."},
                                           DeeperLevelsCase{"1", "1", "1.1", "1.1.1", "1.2"}));


// In a list item Tab is the demote key, whatever stands before the insertion point: "*" typed at
// the start of an item's text and Tab demote the item one level, and the "*" stays as text (a
// marker starts or deepens a list only where the paragraph is not an item yet). One Undo takes
// the demote back, the "*" staying.
TEST_F(TypedListLevel, AMarkerTypedInAnItemStaysTextAndTabDemotesTheItem)
{
    TypeFirstItem("1.");
    ASSERT_EQ(Typed("*"), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(Typed("Sub"), 0);
    EXPECT_EQ(StyOutlineLevelAtCursor(), 2);
    EXPECT_EQ(Paragraphs(), Shape(kLvLevel2Style));
    const NUMBERRUN first = NumberBefore("First");
    const NUMBERRUN sub = NumberBefore("*Sub");
    EXPECT_EQ(first.text, "1.") << RunsText();
    EXPECT_EQ(sub.text, "a.") << "the item at level 2, the marker its text: " << RunsText();
    EXPECT_GT(sub.x, first.x) << RunsText();
    ASSERT_EQ(Command("Undo"), 0);   // the typing
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(Paragraphs(), Shape(kLvLevel1Style));
    EXPECT_EQ(NumberBefore("*").text, "2.") << RunsText();
}

}  // namespace
