// position_test.cpp: the position and size family's commands on a record (the bytes they store,
// their change masks and sub-mask, the family's check), and the reordering of a page's boxes.
#include "boxes/families/position.h"

#include "cmdnumbers.h"
#include "core/valtest.h"
#include "boxes/model/boxstate.h"
#include "engine/engstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a row starts from and what the record holds afterwards; fields the row does not name
// stay 0.
struct POSROW {
    const char* name;
    WORD wNumber;
    // The list only points at its cells; aggregate initialisation keeps them alive for as long as
    // the rows array itself. A POSROW copied out of that array would not keep them.
    std::initializer_list<TESTCELL> cells;
    // The starting values cover five fields. The height flags, offsets, sizes and masks start at 0
    // in every row, so whatever the record holds there afterwards was stored by the command.
    BYTE bAnchor;          // before
    BYTE bVert;            // before
    BYTE bHorz;            // before
    BYTE bPage;            // before, page flags
    BYTE bWidthFlags;      // before
    // After:
    BYTE bAnchorAfter, bHorzAfter, bVertAfter, bPageAfter, bWidthFlagsAfter, bHeightFlagsAfter;
    // The vertical offset holds a measure, or for a base offset a fraction in 65536ths: 0.25 gives
    // 0x4000, 0.5 gives 0x8000, and 1.5 is cut to 0xFFFF.
    WORD wHorzOffset, wVertOffset, wWidth, wHeight;
    // The change masks name the bits a command speaks for, whether or not their value moved.
    // Attaching to 5 leaves the anchor as it was and still sets 0x07.
    BYTE bAnchorChange, bPageChange;
    // One bit per group of fields: 0x4000 for the anchor, 0x2000 horizontal, 0x1000 vertical,
    // 0x0800 width, 0x0400 height, 0x0200 page flags. A relative height adds 0x0100, which makes
    // 0x0500. The stacking rows expect 0, since that command marks nothing.
    WORD wSubMask;
    // What BoxPositionValid answers for the starting record: 0 accepts, 2 is the answer for
    // horizontal position 5 and for stacking 4 of a page box, and 1 is the answer in the other
    // refused rows.
    int nValid;
};

// The record's fields as one text, so that a mismatch shows every field.
std::string Fields(const BOXPOSITIONATTR& p)
{
    std::string s;
    // Values widen to long so that BYTE fields print as numbers. They appear in decimal, so a
    // sub-mask of 0x4000 reads sub=16384. The labels horz and vert are the position flags, wflags
    // and hflags those of width and height.
    auto add = [&s](const char* n, long v) { s += std::string(n) + "=" + std::to_string(v) + " "; };
    add("anchor", p.bAnchor);
    add("horz", p.bHorzFlags);
    add("hoff", p.wHorzOffset);
    add("vert", p.bVertFlags);
    add("voff", p.wVertOffset);
    add("wflags", p.bWidthFlags);
    add("width", p.wWidth);
    add("hflags", p.bHeightFlags);
    add("height", p.wHeight);
    add("page", p.bPageFlags);
    add("anchorchg", p.bAnchorChange);
    add("pagechg", p.bPageFlagsChange);
    add("sub", p.wSubMask);
    // The column fields are not part of this text; a test that sets them has to compare them on
    // their own.
    return s;
}

// The stays on page command depends on the global g_boxEdit.bContentMode, so the mode is put to 0
// on both sides of a test. A test that sets it and stops at a failure then cannot pass its mode on
// to the next one.
class BoxPositionFamily : public ::testing::Test {
protected:
    void SetUp() override { g_boxEdit.bContentMode = 0; }
    void TearDown() override { g_boxEdit.bContentMode = 0; }
};

// Each row runs the check and then the command on a record of its own. A refusal does not hold
// back the storing: vertical alignment 9 answers 1 from the check, and the command still stores
// 0x4D, which is the 0x0D of alignment 7 with 0x40 added.
TEST_F(BoxPositionFamily, CommandsStoreTheirBytesMasksAndSubMask)
{
    // The anchor type lies under the change mask 0x07, so the rows can OR flags such as 0x08 and
    // 0x10 onto it. Some rows write a page box's result as a bare 0x08 or 0, which holds only
    // while kBoxAnchorPage is 0.
    constexpr BYTE P = kBoxAnchorPage, G = kBoxAnchorParagraph, C = kBoxAnchorChar;
    // clang-format off
    const POSROW rows[] = {
        // name, cmd, cells, anchor, vert, horz, page, wflags -> anchor, horz, vert, page, wflags, hflags,
        //   hoff, voff, width, height, anchor change, page change, sub-mask, valid
        {"stays on page set", kCmdBoxStaysOnPage, {CI(1)}, P, 0, 0, 0, 0, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0, 0x4000, 0},
        {"stays on page 2 changes nothing but its masks", kCmdBoxStaysOnPage, {CI(2)}, P | 0x08, 0, 0, 0, 0, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0, 0x4000, 1},
        {"overlap cleared", kCmdBoxOverlap, {CI(0)}, P | 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0x4000, 0},
        {"attach to page keeps stays on page", kCmdBoxAttachTo, {CI(2)}, G | 0x08, 0, 0, 0, 0, P | 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x07, 0, 0x4000, 0},
        {"attach to paragraph clears stays on page", kCmdBoxAttachTo, {CI(3)}, P | 0x08, 0, 0, 0, 0, G, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x07, 0, 0x4000, 0},
        {"attach to character clears stays on page", kCmdBoxAttachTo, {CI(64)}, P | 0x08, 0, 0, 0, 0, C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x07, 0, 0x4000, 0},
        {"attach to 5 leaves the anchor, marks the group", kCmdBoxAttachTo, {CI(5)}, G | 0x08, 0, 0, 0, 0, G | 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x07, 0, 0x4000, 0},
        {"horizontal position is absolute", kCmdBoxHorizontalPosition, {CH(2400)}, P, 0, 0x1D, 0, 0, P, 0, 0, 0, 0, 0, 2400, 0, 0, 0, 0, 0, 0x2000, 0},
        {"horizontal position of a character box is refused", kCmdBoxHorizontalPosition, {CH(2400)}, C, 0, 0, 0, 0, C, 0, 0, 0, 0, 0, 2400, 0, 0, 0, 0, 0, 0x2000, 1},
        {"columns, centre, offset on a page box", kCmdBoxHorizontalAlignment, {CI(2), CI(2), CH(600)}, P, 0, 0, 0, 0, P, 0x0A, 0, 0, 0, 0, 600, 0, 0, 0, 0, 0, 0x2000, 0},
        {"columns on a paragraph box store margins", kCmdBoxHorizontalAlignment, {CI(2), CI(3)}, G, 0, 0, 0, 0, G, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x2000, 0},
        {"full clears the width from the content", kCmdBoxHorizontalAlignment, {CI(1), CI(7), CI(0), CI(1), CI(3)}, P, 0, 0, 0, 1, P, 0x0D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x2000, 0},
        {"position 5 is refused for its value", kCmdBoxHorizontalAlignment, {CI(1), CI(5)}, P, 0, 0x0C, 0, 0, P, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x2000, 2},
        {"base offset 0.25 stores 0x4000", kCmdBoxVerticalPosition, {CJ(0.25)}, C, 0x10, 0, 0, 0, C, 0, 0x11, 0, 0, 0, 0, 0x4000, 0, 0, 0, 0, 0x1000, 0},
        {"base offset 1.5 stores 0xFFFF", kCmdBoxVerticalPosition, {CJ(1.5)}, C, 0x10, 0, 0, 0, C, 0, 0x11, 0, 0, 0, 0, 0xFFFF, 0, 0, 0, 0, 0x1000, 0},
        {"a character box outside base offset is refused", kCmdBoxVerticalPosition, {CH(1200)}, C, 0x05, 0, 0, 0, C, 0, 0x00, 0, 0, 0, 0, 1200, 0, 0, 0, 0, 0x1000, 1},
        {"a measured position is absolute, the line height bit stays", kCmdBoxVerticalPosition, {CH(1200)}, P, 0x25, 0, 0, 0, P, 0, 0x20, 0, 0, 0, 0, 1200, 0, 0, 0, 0, 0x1000, 0},
        {"bottom with an offset", kCmdBoxVerticalAlignment, {CI(4), CH(300)}, P, 0x20, 0, 0, 0, P, 0, 0x25, 0, 0, 0, 0, 300, 0, 0, 0, 0, 0x1000, 0},
        {"a paragraph box refuses vertical alignment", kCmdBoxVerticalAlignment, {CI(2)}, G, 0, 0, 0, 0, G, 0, 0x09, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1000, 1},
        {"9 is stored forced but refused", kCmdBoxVerticalAlignment, {CI(9)}, P, 0, 0, 0, 0, P, 0, 0x4D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1000, 1},
        {"12 is stored forced but refused", kCmdBoxVerticalAlignment, {CI(12)}, P, 0, 0, 0, 0, P, 0, 0x45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1000, 1},
        {"base offset with a real offset stores its fraction", kCmdBoxVerticalAlignment, {CI(8), CJ(0.5)}, C, 0, 0, 0, 0, C, 0, 0x11, 0, 0, 0, 0, 0x8000, 0, 0, 0, 0, 0x1000, 0},
        {"full only for a page box", kCmdBoxVerticalAlignment, {CI(7)}, C, 0, 0, 0, 0, C, 0, 0x0D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1000, 1},
        {"line height 1 clears 0x20", kCmdBoxChangeLineHeight, {CI(1)}, P, 0x21, 0, 0, 0, P, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1000, 0},
        {"line height 0 sets 0x20", kCmdBoxChangeLineHeight, {CI(0)}, P, 0x01, 0, 0, 0, P, 0, 0x21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1000, 0},
        {"a measured width", kCmdBoxWidth, {CH(2400)}, P, 0, 0, 0, 1, P, 0, 0, 0, 0, 0, 0, 0, 2400, 0, 0, 0, 0x0800, 0},
        {"width 2 from the content", kCmdBoxWidth, {CI(2)}, P, 0, 0, 0, 0, P, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x0800, 0},
        {"a relative height", kCmdBoxHeight, {CI(3), CH(600)}, P, 0, 0, 0, 0, P, 0, 0, 0, 0, 1, 0, 0, 0, 600, 0, 0, 0x0500, 0},
        {"a measured height", kCmdBoxHeight, {CH(1800)}, P, 0, 0, 0, 0, P, 0, 0, 0, 0, 0, 0, 0, 0, 1800, 0, 0, 0x0400, 0},
        {"suppressed", kCmdBoxSuppress, {CI(1)}, P, 0, 0, 0, 0, P, 0, 0, 0x08, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x0200, 0},
        {"suppress 0 clears", kCmdBoxSuppress, {CI(0)}, P, 0, 0, 0x08, 0, P, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x0200, 0},
        {"size not limited", kCmdBoxSizeNotLimited, {CI(1)}, P, 0, 0, 0, 0, P, 0, 0, 0x04, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x0200, 0},
        {"the anchor's 0x20", kBoxCmdAnchorFlag, {CI(1)}, P, 0, 0, 0, 0, P | 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0x4000, 0},
        {"layer 1 clears the upper layer", kBoxCmdLayer, {CI(1)}, P, 0, 0, 0x01, 0, P, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x0200, 0},
        {"layer 0 sets it", kBoxCmdLayer, {CI(0)}, P, 0, 0, 0, 0, P, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x0200, 0},
        {"stacking 4 does nothing, refused for its value", kBoxCmdStackOrder, {CI(4)}, P, 0, 0, 0x02, 0, P, 0, 0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
        {"stacking 4 of a character box is refused", kBoxCmdStackOrder, {CI(4)}, C, 0, 0, 0, 0, C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {"stacking 7 clears the order flag and stops", kBoxCmdStackOrder, {CI(7)}, P, 0, 0, 0x03, 0, P, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
    };
    // clang-format on
    for (const POSROW& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken tok(row.wNumber);
        FillToken(tok, row.cells);
        // The record starts zeroed, as does the expected one below, so a field the row does not
        // name compares equal only if the command left it alone.
        BOXPOSITIONATTR rec{};
        rec.bAnchor = row.bAnchor;
        rec.bVertFlags = row.bVert;
        rec.bHorzFlags = row.bHorz;
        rec.bPageFlags = row.bPage;
        rec.bWidthFlags = row.bWidthFlags;
        // The check has to run before BoxPositionApply, because it judges the token against the
        // record as the row describes it, and the command overwrites that. In the row for position
        // 5 the horizontal flags go from 0x0C to 0x01.
        EXPECT_EQ(BoxPositionValid(rec, tok), row.nValid);
        // The answer is 0 on the refused rows too, so a refusal can be learnt from
        // BoxPositionValid and not from here.
        EXPECT_EQ(BoxPositionApply(&rec, nullptr, tok), 0);
        BOXPOSITIONATTR want{};
        want.bAnchor = row.bAnchorAfter;
        want.bHorzFlags = row.bHorzAfter;
        want.bVertFlags = row.bVertAfter;
        want.bPageFlags = row.bPageAfter;
        want.bWidthFlags = row.bWidthFlagsAfter;
        want.bHeightFlags = row.bHeightFlagsAfter;
        want.wHorzOffset = row.wHorzOffset;
        want.wVertOffset = row.wVertOffset;
        want.wWidth = row.wWidth;
        want.wHeight = row.wHeight;
        want.bAnchorChange = row.bAnchorChange;
        want.bPageFlagsChange = row.bPageChange;
        want.wSubMask = row.wSubMask;
        // POSROW has no column fields, so the one row with five cells gets its columns here: the
        // cells 1, 7, 0, 1, 3 end in left column 1 and right column 3. Another five-cell alignment
        // row would need these same columns, or fields of its own.
        if (row.wNumber == kCmdBoxHorizontalAlignment && row.cells.size() == 5) {
            want.bLeftColumn = 1;
            want.bRightColumn = 3;
        }
        EXPECT_EQ(Fields(rec), Fields(want));
        EXPECT_EQ(rec.bLeftColumn, want.bLeftColumn);
        EXPECT_EQ(rec.bRightColumn, want.bRightColumn);
    }
}

// Inside a sub-document the box cannot be tied to a page: the command is ignored whole.
TEST_F(BoxPositionFamily, StaysOnPageIsIgnoredInASubDocument)
{
    CQMToken tok(kCmdBoxStaysOnPage);
    FillToken(tok, {CI(1)});
    BOXPOSITIONATTR rec{};
    // Set after the fixture's SetUp has put the mode to 0, so the command meets a non-zero mode in
    // this one call.
    g_boxEdit.bContentMode = 12;
    EXPECT_EQ(BoxPositionApply(&rec, nullptr, tok), 0);
    // ORing the three fields lets one comparison prove that value, change mask and sub-mask are
    // all untouched. Outside a sub-document the masks are marked even by a call that leaves the
    // value as it was.
    EXPECT_EQ(rec.bAnchor | rec.bAnchorChange | rec.wSubMask, 0);
    // The same token on the same record now takes effect, which shows that the mode, and not the
    // token, made the first call do nothing.
    g_boxEdit.bContentMode = 0;
    EXPECT_EQ(BoxPositionApply(&rec, nullptr, tok), 0);
    EXPECT_EQ(rec.bAnchor, kBoxPosStaysOnPage);
}

// ---- Reordering a page's boxes ----

struct STACKROW {
    const char* name;
    WORD wHow;
    // The list runs from the back to the front: moving b of abcd to the front puts it last, acdb,
    // and moving c to the back puts it first, cabd.
    std::vector<BOXSTACKENTRY> in;   // wOrder holds a letter naming the box
    std::string out;                 // the letters in the new order
    std::string upper;               // the letters that end in the upper layer
};

// Group 0 means ungrouped. Boxes a and c of group 7 in the list a, b, c, d are brought together as
// acbd, while b and d, both with group 0, are not treated as a pair.
BOXSTACKENTRY E(char c, BYTE bFlags = 0, WORD wGroup = 0, BYTE bWrap = 0)
{
    // The values follow the field order of BOXSTACKENTRY, where the wrap comes before the group,
    // unlike the parameters above.
    return {WORD(c), bFlags, bWrap, nullptr, wGroup, 0};
}
constexpr BYTE M = kBoxStackMarked;

// A box steps past one neighbour, or past a whole group as if it were one: a marked, then b and c
// of group 9, then d gives bcad. With a and b both marked, forward turns abc into acb: b passes c,
// and a keeps its place.
TEST(BoxStackReorder, MovesTheMarkedBoxesAndKeepsGroupsTogether)
{
    const STACKROW rows[] = {
        {"to the front", kBoxStackFront, {E('a'), E('b', M), E('c'), E('d')}, "acdb", ""},
        {"to the back", kBoxStackBack, {E('a'), E('b'), E('c', M), E('d')}, "cabd", ""},
        {"one step forward", kBoxStackForward, {E('a', M), E('b'), E('c'), E('d')}, "bacd", ""},
        {"one step back", kBoxStackBackward, {E('a'), E('b'), E('c', M), E('d')}, "acbd", ""},
        {"the top box forward stays", kBoxStackForward, {E('a'), E('b', M)}, "ab", ""},
        {"renumbering keeps the order", kBoxStackRenumber, {E('a'), E('b', M), E('c')}, "abc", ""},
        {"a marked box followed by a marked one stays", kBoxStackBackward, {E('a'), E('b', M), E('c', M)}, "bac", ""},
        {"two marked boxes forward, each one step", kBoxStackForward, {E('a', M), E('b', M), E('c')}, "acb", ""},
        {"a group's members come together behind its first", kBoxStackRenumber,
         {E('a', 0, 7), E('b'), E('c', 0, 7), E('d')}, "acbd", ""},
        {"a group moves one step as one block", kBoxStackForward,
         {E('a', M, 7), E('b', 0, 7), E('c'), E('d')}, "cabd", ""},
        {"past an unmarked group whole", kBoxStackForward,
         {E('a', M), E('b', 0, 9), E('c', 0, 9), E('d')}, "bcad", ""},
        {"back before an unmarked group whole", kBoxStackBackward,
         {E('a'), E('b', 0, 9), E('c', 0, 9), E('d', M)}, "adbc", ""},
        {"an upper box text ignores lifts the boxes above it", kBoxStackRenumber,
         {E('a'), E('b', kBoxStackUpper, 0, kBoxWrapNone), E('c'), E('d', kBoxStackUpperOn)}, "abcd", "bcd"},
        {"below it the upper bit is cleared", kBoxStackRenumber,
         {E('a', kBoxStackUpperOn), E('b', kBoxStackUpper, 0, kBoxWrapNone)}, "ab", "b"},
    };
    for (const STACKROW& row : rows) {
        SCOPED_TRACE(row.name);
        // BoxStackReorder works in place and the row is const, so it gets a copy.
        std::vector<BOXSTACKENTRY> v = row.in;
        BoxStackReorder(v, row.wHow);
        std::string order;
        std::string upper;
        for (const BOXSTACKENTRY& e : v) {
            // The letters are read back from wOrder, so the reordering must move whole entries and
            // leave that field alone, even for kBoxStackRenumber.
            order += char(e.wOrder);
            // The result is read from kBoxStackUpperOn, not from kBoxStackUpper. Once b has
            // kBoxStackUpper together with kBoxWrapNone, b and the boxes after it carry the bit; a
            // box before it loses the bit even if it came in with it.
            if ((e.bFlags & kBoxStackUpperOn) != 0)
                upper += char(e.wOrder);
        }
        EXPECT_EQ(order, row.out);
        EXPECT_EQ(upper, row.upper);
    }
}

}  // namespace
