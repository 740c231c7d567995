// subcodeedit_test.cpp: editing the sub-codes of a break code already in the text.
#include "../breaks/linetest.h"

#include "engine/redrawflags.h"
#include "format/breaks/breakcodes.h"
#include "format/handlers/subcodeedit.h"

namespace {


BYTES BreakGroup(UINT k, const BYTES& brk)
{
    return FmtBreakGroupMake(k, brk.data(), UINT(brk.size()));
}

class SubcodeEdit : public LineTest {
protected:
    BYTES Text() const { return TextOf(m_pText); }
    // The text "ab", the break, "cd", with the cursor after the break.
    void MakeWith(const BYTES& brk) { Make({Ch("ab"), brk, Ch("cd")}, DWORD(2 + brk.size())); }
};

TEST_F(SubcodeEdit, ASingleByteBreakBecomesAGroupAndBackAgain)
{
    MakeWith({0xC6});                                        // a cell end, index 10
    g_eng.doc.bModified = 0;
    g_eng.redraw.flags = 0;
    const BYTES add{0, 0x8C, 0x34, 0x12, 0, 0x1D, 0xFF};
    EXPECT_EQ(FmtBreakSubCodesEdit(0, add.data(), UINT(add.size())), 0);
    const BYTES group = BreakGroup(10, {0x8C, 0x34, 0x12, 0x8C, 0x1D, 0x20});
    EXPECT_EQ(Text(), Txt({Ch("ab"), group, Ch("cd")}));
    EXPECT_EQ(Cursor(), 2 + group.size()) << "the cursor ends after the code";
    EXPECT_EQ(g_eng.doc.bModified, 0x05);
    EXPECT_EQ(g_eng.redraw.flags & kRedrawRangeMask, kRedrawRangeOpen) << "the line is drawn again";

    // Replacing keeps the place; removing both leaves the single byte.
    const BYTES replace{0, 0x8C, 0x78, 0x56, 0xFF};
    EXPECT_EQ(FmtBreakSubCodesEdit(0, replace.data(), UINT(replace.size())), 0);
    EXPECT_EQ(Text(), Txt({Ch("ab"), BreakGroup(10, {0x8C, 0x78, 0x56, 0x8C, 0x1D, 0x20}), Ch("cd")}));
    const BYTES remove{1, 0x1D, 1, 0x8C, 0xFF};
    EXPECT_EQ(FmtBreakSubCodesEdit(0, remove.data(), UINT(remove.size())), 0);
    EXPECT_EQ(Text(), Txt({Ch("ab"), B(0xC6), Ch("cd")}));
    EXPECT_EQ(Cursor(), 3u);
}

// In a sub-document the edit marks its own record and the document at the top of its family.
TEST_F(SubcodeEdit, InASubDocumentItsRecordAndTheTopDocumentAreMarked)
{
    DOCSTATE top{};
    DOCSTATE middle{};
    middle.hParent = &top;
    MakeWith({0xC6});
    g_eng.doc.bModified = 0;
    g_eng.doc.hParent = &middle;
    const BYTES add{0, 0x8C, 0x34, 0x12, 0xFF};
    EXPECT_EQ(FmtBreakSubCodesEdit(0, add.data(), UINT(add.size())), 0);
    g_eng.doc.hParent = nullptr;
    EXPECT_EQ(g_eng.doc.bModified, 0x03) << "the sub-document's change bits";
    EXPECT_EQ(top.bModified, 0x05) << "the family's document changed";
    EXPECT_EQ(middle.bModified, 0);
}

TEST_F(SubcodeEdit, AStoredSizeSubcodeTakesItsSizeWords)
{
    MakeWith({0xC6});
    // Sub-code 0x09 of 9 bytes: the size, a counted block of one byte, the size.
    const BYTES add{0, 0x09, 9, 0, 1, 0, 30, 0xFF};
    EXPECT_EQ(FmtBreakSubCodesEdit(0, add.data(), UINT(add.size())), 0);
    EXPECT_EQ(Text(), Txt({Ch("ab"), BreakGroup(10, {0x09, 9, 0, 1, 0, 30, 9, 0, 0x09, 0x20}), Ch("cd")}));
}

TEST_F(SubcodeEdit, TypesItDoesNotHandleAnswerOneAndTheRestGoesOn)
{
    struct ROW {
        const char* name;
        BYTES edits;
        int result;
        BYTES brk;                  // the break data after the edit
    };
    const ROW rows[] = {
        {"the terminator", {0, 0x20, 0xFF}, 1, {}},
        {"an unknown stored type", {0, 0x30, 6, 0, 0xFF}, 1, {}},
        {"a payload cut short", {0, 0x8C, 1}, 1, {}},
        {"edits before a bad one stay", {0, 0x1D, 0, 0x20, 0xFF}, 1, {0x1D}},
        {"no end byte: the list's size ends it", {0, 0x1D}, 0, {0x1D}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MakeWith({0xC6});
        EXPECT_EQ(FmtBreakSubCodesEdit(0, r.edits.data(), UINT(r.edits.size())), r.result);
        BYTES brk = r.brk;
        brk.push_back(0x20);
        const BYTES code = brk.size() == 1 ? BYTES{0xC6} : BreakGroup(10, brk);
        EXPECT_EQ(Text(), Txt({Ch("ab"), code, Ch("cd")}));
    }
}

TEST_F(SubcodeEdit, NoBreakBeforeTheCursorChangesNothing)
{
    Make({Ch("abcd")}, 2);
    const BYTES edits{0, 0x1D, 0xFF};
    g_eng.redraw.flags = 0;
    EXPECT_EQ(FmtBreakSubCodesEdit(0, edits.data(), UINT(edits.size())), 2);
    EXPECT_EQ(Text(), Txt({Ch("abcd")}));
    EXPECT_EQ(g_eng.redraw.flags, 0) << "nothing to draw again";
    EXPECT_EQ(Cursor(), 2u);
}

}  // namespace
