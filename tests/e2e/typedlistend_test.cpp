// typedlistend_test.cpp: a typed list ends as a user ends it, and a marker typed after it picks
// it up again. Backspace at the start of an item's text (just after its number's tab) takes the
// item's number off and leaves a plain paragraph; a marker typed in
// that paragraph continues the list when it is the next number, and asks whether to resume or
// start a new list for any other number. Keys go through the real key commands.
#include "typedlistfixture.h"

#include "cmdnumbers.h"
#include "engine/codeat.h"
#include "engine/textstore.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kResumeAnswer = 0x3F3;   // the resume-or-create question: resume the list
constexpr int kCancelAnswer = 2;

struct ListEndCase {
    const char* name;
    const char* keys;                 // '\t' Tab, '\n' Enter, '\b' Backspace, '<' Left, '^' the
                                      // outline bar's body-text button
    int nAnswer;                      // the resume-or-create question's answer
    std::vector<std::string> page;    // the page's lines as drawn, spaces and tabs dropped
    int cAsked;                       // how often the question was asked
};

void PrintTo(const ListEndCase& c, std::ostream* os)
{
    *os << c.name;
}

// Types the keys, each run of characters at once, each key its own command.
void TypeListEndKeys(const std::string& keys)
{
    std::string run;
    auto flush = [&run]() {
        if (!run.empty()) {
            ASSERT_EQ(TestTypeText(run.c_str()), 0) << run;
        }
        run.clear();
    };
    for (char ch : keys) {
        if (ch != '\t' && ch != '\n' && ch != '\b' && ch != '<' && ch != '^') {
            run.push_back(ch);
            continue;
        }
        flush();
        const WORD wKey = ch == '\t'   ? kCmdTabKey
                          : ch == '\n' ? kCmdEnterKey
                          : ch == '<'  ? kCmdMoveLeft
                          : ch == '^'  ? kCmdOutlineBodyTextToggle
                                       : kCmdDeleteCharPrevious;
        ASSERT_EQ(TestSendCommandNumber(wKey), 0) << "key " << int(ch);
    }
    flush();
}

class TypedListEnd : public TypedListTest, public ::testing::WithParamInterface<ListEndCase> {
protected:
    static void Keys(const std::string& keys) { TypeListEndKeys(keys); }
    static const E2ERUN* RunOf(const std::string& text)
    {
        const std::vector<E2ERUN>& runs = E2EPagePicture::Runs();
        auto it = std::find_if(runs.begin(), runs.end(), [&](const E2ERUN& r) { return r.text == text; });
        return it != runs.end() ? &*it : nullptr;
    }
};

TEST_P(TypedListEnd, TheListEndsAndAMarkerTypedAfterItContinuesOrAsks)
{
    const ListEndCase& c = GetParam();
    ResumeCreateAnswer question;
    question.Answer(c.nAnswer != 0 ? c.nAnswer : IDCANCEL);
    Keys(c.keys);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(DrawnPageLines(), c.page);
    EXPECT_EQ(question.Asked(), size_t(c.cAsked)) << "the resume-or-create question";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedListEnd,
    ::testing::Values(
        // Backspace just after the number's tab takes the number off; the text stays.
        ListEndCase{"BackspaceAfterTheNumber", "1.\tFirst\n\bPlain", 0, {"1.First", "Plain"}, 0},
        ListEndCase{"BackspaceBeforeText", "1.\tFirst\nSecond\bkind\b\b\b\b\b\b\b\b\b\bPlain", 0,
                    {"1.First", "Plain"}, 0},
        // The next number typed where the list ended continues it without a question.
        ListEndCase{"NextNumberAfterBackspace", "1.\tFirst\n\b2.\tSecond", 0, {"1.First", "2.Second"}, 0},
        // Another number asks; resumed, the item takes the list's next number; cancelled, the
        // marker stays the text typed.
        ListEndCase{"OtherNumberResumed", "1.\tFirst\n\b5.\tSecond", kResumeAnswer, {"1.First", "2.Second"}, 1},
        ListEndCase{"OtherNumberCancelled", "1.\tFirst\n\b5.\tSecond", kCancelAnswer, {"1.First", "5.Second"}, 1},
        // An item turned into body text keeps its level style but no number: the next number
        // typed there makes it an item again, another number asks.
        ListEndCase{"NextNumberInBodyText", "1.\tFirst\n^2.\tSecond\n", 0, {"1.First", "2.Second", "3."}, 0},
        ListEndCase{"OtherNumberInBodyTextResumed", "1.\tFirst\n^5.\tSecond", kResumeAnswer,
                    {"1.First", "2.Second"}, 1},
        ListEndCase{"BodyTextKeepsTheTyping", "1.\tFirst\n^Plain", 0, {"1.First", "Plain"}, 0}),
    [](const ::testing::TestParamInfo<ListEndCase>& info) { return std::string(info.param.name); });

// The text of an item whose number Backspace took off starts at the margin, where the number
// stood, not at the number's tab stop.
TEST_F(TypedListEnd, TheTextOfAnItemWhoseNumberWentStartsAtTheMargin)
{
    Keys("1.\tFirst\n\bPlain");
    if (HasFatalFailure())
        return;
    (void)DrawnPageLines();
    const E2ERUN* pNumber = RunOf("1.");
    const E2ERUN* pPlain = RunOf("Plain");
    ASSERT_NE(pNumber, nullptr);
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(pPlain->x, pNumber->x);
    EXPECT_GT(pPlain->y, pNumber->y);
}

// A marker typed in an item turned into body text makes it an item again, its number where the
// item before has its own, its text where that item's text stands (typed as text after the tab the
// number left, the marker stood a tab stop in).
TEST_F(TypedListEnd, AMarkerTypedInBodyTextStandsWhereTheItemsNumbersStand)
{
    Keys("1.\tFirst\n^2.\tSecond");
    if (HasFatalFailure())
        return;
    (void)DrawnPageLines();
    const E2ERUN* pOne = RunOf("1.");
    const E2ERUN* pTwo = RunOf("2.");
    const E2ERUN* pFirst = RunOf("First");
    const E2ERUN* pSecond = RunOf("Second");
    ASSERT_NE(pOne, nullptr);
    ASSERT_NE(pTwo, nullptr);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pTwo->x, pOne->x);
    EXPECT_EQ(pSecond->x, pFirst->x);
    EXPECT_GT(pTwo->y, pOne->y);
}

// Undo after Backspace took an item's number off gives the item back whole, number and tab, as
// the page showed it before the Backspace, and a letter typed then goes after the tab, into the
// item; Redo takes the number off again. The Backspace opens its own undo step (in the step of the
// Enter that made the item, one Undo took back half of each); the item Enter makes shows its
// number at once (its number was drawn without its digit until the line was laid out again).
struct ListUndoCase {
    const char* name;
    const char* keys;                 // as ListEndCase; a Backspace follows them
    std::vector<std::string> item;    // the page with the item's number: after the keys, after Undo
    std::vector<std::string> off;     // the page once Backspace took the number off
    const char* typed;                // typed after Undo
    std::vector<std::string> typedPage;
};

void PrintTo(const ListUndoCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypedListUndo : public TypedListTest, public ::testing::WithParamInterface<ListUndoCase> {
protected:
    // The page's lines, the insertion point kept where it stands: the keys after go where the
    // commands before left it.
    std::vector<std::string> PageLines()
    {
        const BYTE hBack = EngMarkHere();
        std::vector<std::string> lines = DrawnPageLines();
        EngMarkGoto(hBack);
        EngMarkFree(hBack);
        return lines;
    }
};

TEST_P(TypedListUndo, UndoGivesTheNumberBackAndRedoTakesItOffAgain)
{
    const ListUndoCase& c = GetParam();
    TypeListEndKeys(c.keys);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(PageLines(), c.item) << "before Backspace";
    TypeListEndKeys("\b");
    if (HasFatalFailure())
        return;
    EXPECT_EQ(PageLines(), c.off) << "after Backspace";
    ASSERT_EQ(TestSendCommandNumber(kCmdUndo), 0);
    EXPECT_EQ(PageLines(), c.item) << "after Undo";
    ASSERT_EQ(TestSendCommandNumber(kCmdRedo), 0);
    EXPECT_EQ(PageLines(), c.off) << "after Redo";
    ASSERT_EQ(TestSendCommandNumber(kCmdUndo), 0);
    TypeListEndKeys(c.typed);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(PageLines(), c.typedPage) << "typed after Undo";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedListUndo,
    ::testing::Values(
        // Backspace in the empty item Enter made.
        ListUndoCase{"EmptyItem", "1.\tFirst\n", {"1.First", "2."}, {"1.First"}, "Second", {"1.First", "2.Second"}},
        // Backspace before the item's text.
        ListUndoCase{"BeforeText", "1.\tFirst\nSecond<<<<<<", {"1.First", "2.Second"}, {"1.First", "Second"}, "X",
                     {"1.First", "2.XSecond"}}),
    [](const ::testing::TestParamInfo<ListUndoCase>& info) { return std::string(info.param.name); });

// The paragraph-style codes and hard returns of the text, in order, each as a letter: '[' a
// style's on code, ']' its off code, '}' its end code, '/' a hard return; the cursor comes back.
std::string ListStyleCodes()
{
    std::string codes;
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(EngTextCursorOffset());
    while (!EngTextCursorAtEnd()) {
        switch (EngCodePeek()) {
        case 0x04DD: codes += '['; break;
        case 0x05DD: codes += ']'; break;
        case 0x07DD: codes += '}'; break;
        case 0xCC: codes += '/'; break;
        default: break;
        }
        if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return codes;
}

// Enter in a list item closes the item's level style by its off code, the hard return after it,
// and the next item opens its own: each item's style runs from its on code to its off code, none
// stays open into the next item.
TEST_F(TypedListEnd, EnterInAnItemClosesItsStyleAndTheNextItemOpensItsOwn)
{
    Keys("1.\tFirst\nSecond\nThird");
    if (HasFatalFailure())
        return;
    EXPECT_EQ(DrawnPageLines(), (std::vector<std::string>{"1.First", "2.Second", "3.Third"}));
    EXPECT_EQ(ListStyleCodes(), "[]/[]/[");
}

}  // namespace
