// attributemarks_test.cpp: the property bar's attribute list marks the attributes in force at the
// insertion point, read from the text the user typed: an attribute turned on and typed with shows
// its mark and not the normal entry's; back before the attribute's code only the normal entry is
// marked.
#include "e2etest.h"

#include "bars/propbar/droplists.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace attributemarks_e2e {

// The entries of the attribute list in their order (3628 normal, then the attributes).
enum : int {
    kNormal = 0,
    kBold = 1,
    kItalic = 2,
    kUnderline = 3,
    kDoubleUnderline = 4,
    kStrikeout = 5,
    kSmallCaps = 9,
    kEntries = 18,
};

std::vector<int> MarkedEntries()
{
    BOOL afMarks[kEntries] = {};
    BarAttributeMarks(afMarks);
    std::vector<int> v;
    for (int i = 0; i < kEntries; ++i)
        if (afMarks[i])
            v.push_back(i);
    return v;
}

struct MarkCase {
    const char* name;
    std::vector<const char*> commands;   // sent before the text is typed
    std::vector<int> marked;             // the entries marked after the typed text
};

void PrintTo(const MarkCase& c, std::ostream* os)
{
    *os << c.name;
}

class AttributeMarks : public EndToEnd, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(AttributeMarks, TheAttributesTypedWithAreMarkedAndNormalOnlyWithoutThem)
{
    const MarkCase& c = GetParam();
    ASSERT_EQ(Typed("Plain "), 0);
    EXPECT_EQ(MarkedEntries(), std::vector<int>{kNormal}) << "plain text";
    for (const char* pszCommand : c.commands)
        ASSERT_EQ(Command(pszCommand), 0) << pszCommand;
    ASSERT_EQ(Typed("marked"), 0);
    EXPECT_EQ(MarkedEntries(), c.marked) << "after the text typed with the attributes";
    ASSERT_EQ(Command("PosDocTop"), 0);
    EXPECT_EQ(MarkedEntries(), std::vector<int>{kNormal}) << "at the text's start, before every code";
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, AttributeMarks,
    ::testing::Values(MarkCase{"Bold", {"BoldKey"}, {kBold}},
                      MarkCase{"Italic", {"FontItalicToggle"}, {kItalic}},
                      MarkCase{"Underline", {"FontUnderlineToggle"}, {kUnderline}},
                      // The underline entry's check reads both underline bits.
                      MarkCase{"DoubleUnderline", {"FontDoubleUnderlineToggle"}, {kUnderline, kDoubleUnderline}},
                      MarkCase{"BoldItalicStrikeout", {"BoldKey", "FontItalicToggle", "FontStrikeoutToggle"},
                               {kBold, kItalic, kStrikeout}},
                      MarkCase{"SmallCaps", {"FontSmallCapsToggle"}, {kSmallCaps}}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// An attribute switched on and off again leaves only the normal entry marked.
TEST_F(AttributeMarks, AnAttributeSwitchedOffAgainLeavesOnlyNormalMarked)
{
    ASSERT_EQ(Command("BoldKey"), 0);
    ASSERT_EQ(Typed("bold"), 0);
    ASSERT_EQ(MarkedEntries(), std::vector<int>{kBold});
    ASSERT_EQ(Command("BoldKey"), 0);
    ASSERT_EQ(Typed(" plain"), 0);
    EXPECT_EQ(MarkedEntries(), std::vector<int>{kNormal});
}

// With a selection the marks are the attributes on over all of it: an attribute on over part of
// it is mixed and not marked.
TEST_F(AttributeMarks, ASelectionMarksOnlyWhatIsOnOverAllOfIt)
{
    ASSERT_EQ(Typed("ab"), 0);
    ASSERT_EQ(Command("BoldKey"), 0);
    ASSERT_EQ(Command("FontItalicToggle"), 0);
    ASSERT_EQ(Typed("cd"), 0);
    ASSERT_EQ(Command("FontItalicToggle"), 0);
    ASSERT_EQ(Typed("ef"), 0);
    // "ef" alone: bold only.
    ASSERT_EQ(Command("SelectCharPrevious"), 0);
    ASSERT_EQ(Command("SelectCharPrevious"), 0);
    EXPECT_EQ(MarkedEntries(), std::vector<int>{kBold}) << "ef";
    // "cdef": bold over all of it, italic over a part.
    ASSERT_EQ(Command("SelectCharPrevious"), 0);
    ASSERT_EQ(Command("SelectCharPrevious"), 0);
    EXPECT_EQ(MarkedEntries(), std::vector<int>{kBold}) << "cdef";
    // "abcdef": bold over a part only: nothing is on over all of it.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(Command("SelectCharPrevious"), 0);
    EXPECT_EQ(MarkedEntries(), std::vector<int>{kNormal}) << "abcdef";
}

// Delete (and Backspace) taking the only letters typed bold and italic take their codes too: the
// letter typed there next is plain, as the text around it. Undo brings the bold italic letter
// back. Delete left the codes around nothing, and the next letter came out bold italic.
TEST_F(AttributeMarks, DeletingTheLastMarkedLetterLeavesNoAttributeToTypeWith)
{
    for (const char* pszDelete : {"DeleteCharNext", "DeleteCharPrevious"}) {
        SCOPED_TRACE(pszDelete);
        ASSERT_NE(Create(), nullptr);
        ASSERT_EQ(Typed("a"), 0);
        ASSERT_EQ(Command("BoldKey"), 0);
        ASSERT_EQ(Command("FontItalicToggle"), 0);
        ASSERT_EQ(Typed("x"), 0);
        ASSERT_EQ(Command("FontItalicToggle"), 0);
        ASSERT_EQ(Command("BoldKey"), 0);
        ASSERT_EQ(Typed("b"), 0);
        ASSERT_EQ(Command("PosCharPrevious"), 0);
        if (std::string(pszDelete) == "DeleteCharNext") {
            ASSERT_EQ(Command("PosCharPrevious"), 0);
        }
        ASSERT_EQ(Command(pszDelete), 0);
        EXPECT_EQ(VisibleLetters(), "ab");
        EXPECT_EQ(MarkedEntries(), std::vector<int>{kNormal}) << "where the letter was";
        ASSERT_EQ(Typed("y"), 0);
        EXPECT_EQ(VisibleLetters(), "ayb");
        EXPECT_EQ(MarkedEntries(), std::vector<int>{kNormal}) << "after the letter typed there";
        ASSERT_EQ(Command("Undo"), 0);
        ASSERT_EQ(Command("Undo"), 0);
        EXPECT_EQ(VisibleLetters(), "axb");
        const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
        const BYTE abMarked[] = {0xF2, 0x0C, 0xF2, 0xF2, 0x08, 0xF2, 'x', 0xF3, 0x08, 0xF3, 0xF3, 0x0C, 0xF3};
        EXPECT_NE(std::search(text.begin(), text.end(), std::begin(abMarked), std::end(abMarked)), text.end())
            << "the letter comes back bold and italic";
    }
}

}  // namespace attributemarks_e2e
