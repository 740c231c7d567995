// graphicslines_test.cpp: the graphics-line record written as a line code and read back, the
// damaged codes that are refused, and the attribute rules of a line edit.
#include "commands/graphicslines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The line code as it stands in the text, built from the 47-byte buffer.
std::vector<BYTE> GLineCode(const std::array<BYTE, kEdtLineBufferSize>& buf, UINT cbData,
                            BYTE bGroup = kEdtLineGroup, BYTE bSubgroup = kEdtLineSubgroup)
{
    // The record keeps each id low byte first, so 0x34 at offset 2 and 0x12 at offset 3 give back
    // 0x1234.
    const WORD ids[2] = {WORD(buf[2] | (buf[3] << 8)), WORD(buf[4] | (buf[5] << 8))};
    // The first six bytes of the buffer fill the header fields: flags, id count and the two ids.
    // The data starts at offset 6. The data size comes from the caller, so a test can make a
    // well-formed code that carries less than the whole layout.
    VARCODEDEF def{bGroup, bSubgroup, buf[0], ids, buf[1], buf.data() + 6, cbData, 0};
    return EngVarCodeMake(def);
}

// False means that either the envelope did not parse or the record was refused; callers cannot
// tell which.
bool GLineReadCode(const std::vector<BYTE>& code, GLINE* pLine)
{
    VARCODEVIEW view{};
    if (!EngVarCodeParse(code.data(), code.size(), &view))
        return false;
    return EdtGraphicsLineRead(view, pLine);
}

TEST(GraphicsLineCode, NewLineHasTheDefaultsAndTheCodeLayout)
{
    // The two bytes of 0x1234 differ, so a swapped order would show at offsets 2 and 3.
    const GLINE line = EdtGraphicsLineDefaults(false, 0x1234, 0x0042);
    const auto buf = EdtGraphicsLineBuffer(line);
    EXPECT_EQ(buf[0], 0x80);
    EXPECT_EQ(buf[1], 2);
    EXPECT_EQ(buf[2], 0x34);
    EXPECT_EQ(buf[3], 0x12);
    EXPECT_EQ(buf[4], 0x42);
    for (int i = 6; i < 20; ++i)
        EXPECT_EQ(buf[i], 0) << i;
    // Each block is led by its size: 16 bytes counted from offset 22 end at 37, just before the
    // next size at 38, and 5 bytes counted from offset 40 end at 44.
    EXPECT_EQ(buf[20], 16);
    EXPECT_EQ(buf[22], 0);            // horizontal, thickness from the style
    EXPECT_EQ(buf[23], 13);           // full width
    EXPECT_EQ(buf[24] | (buf[25] << 8), 1200);
    EXPECT_EQ(buf[26], 1);
    EXPECT_EQ(buf[27], 2);            // baseline
    EXPECT_EQ(buf[28] | (buf[29] << 8), 1200);
    EXPECT_EQ(buf[30] | (buf[31] << 8), 16);
    // 7800 is the text width of a 10200-wide page with margins of 1200 on both sides.
    EXPECT_EQ(buf[32] | (buf[33] << 8), 7800);
    EXPECT_EQ(buf[38], 5);
    EXPECT_EQ(buf[44], 100);
    // With true as the first argument the default thickness is 20 instead of 16.
    EXPECT_EQ(EdtGraphicsLineDefaults(true, 0, 0).wThickness, 20);

    const std::vector<BYTE> code = GLineCode(buf, kEdtLineDataSize);
    EXPECT_EQ(code.size(), 56u);
}

TEST(GraphicsLineCode, EveryFieldReadsBackWhole)
{
    GLINE line = EdtGraphicsLineDefaults(false, 7, 9);
    // Nearly all values from here on differ from the defaults, and words such as 0x0302 have
    // unequal bytes, so a field that is skipped, swapped or cut to one byte does not read back by
    // chance.
    line.bGeomFlags = kEdtLineVertical | kEdtLineThicknessGiven;
    line.bHorzPlace = kEdtPlaceSpecial;
    line.wHorzPos = 0x0302;
    line.bLeftColumn = 3;
    line.bVertPlace = kEdtPlaceSet;
    line.wVertPos = 0x0504;
    line.wThickness = 31;
    line.wLength = 0x1F40;
    line.wSpaceAbove = 60;
    line.wSpaceBelow = 0x0708;
    line.bColorFlags = kEdtLineStyleColor;
    line.bRed = 0x11;
    line.bGreen = 0x22;
    line.bBlue = 0x33;
    line.bShade = 55;
    GLINE back;
    ASSERT_TRUE(GLineReadCode(GLineCode(EdtGraphicsLineBuffer(line), kEdtLineDataSize), &back));
    EXPECT_EQ(EdtGraphicsLineBuffer(back), EdtGraphicsLineBuffer(line));
    // Comparing buffers cannot show a field that the writer itself drops, since both sides would
    // lack it; these fields are therefore checked directly.
    EXPECT_EQ(back.wStyleId, 7);
    EXPECT_EQ(back.wLinePacketId, 9);
    EXPECT_EQ(back.wSpaceBelow, 0x0708);
    EXPECT_EQ(back.bShade, 55);
}

// A code that does not hold the whole layout is damaged: nothing of it is taken.
TEST(GraphicsLineCode, DamagedCodesAreRefused)
{
    const auto good = EdtGraphicsLineBuffer(EdtGraphicsLineDefaults(false, 1, 2));
    // Only the size byte of a block changes here, by one, while the data keeps its full length.
    // The refusal thus has to come from checking the block size.
    auto badGeom = good;
    badGeom[20] = 17;
    auto badColor = good;
    badColor[38] = 4;
    struct ROW {
        const char* name;
        std::vector<BYTE> code;
    } rows[] = {
        {"data one byte short", GLineCode(good, kEdtLineDataSize - 1)},
        {"no data", GLineCode(good, 0)},
        {"geometry block size 17", GLineCode(badGeom, kEdtLineDataSize)},
        {"colour block size 4", GLineCode(badColor, kEdtLineDataSize)},
        {"another subgroup", GLineCode(good, kEdtLineDataSize, kEdtLineGroup, 2)},
        {"another group", GLineCode(good, kEdtLineDataSize, 0xDE, kEdtLineSubgroup)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        GLINE line;
        // A marker value: a refused read must leave the caller's record as it was.
        line.wLength = 1;
        EXPECT_FALSE(GLineReadCode(row.code, &line));
        EXPECT_EQ(line.wLength, 1);
    }

    // One id only: the line-packet id is not there.
    const WORD id = 1;
    // Flags, data and data size are all those of a good code, so the id count of 1 is the only
    // reason to refuse it.
    VARCODEDEF def{kEdtLineGroup, kEdtLineSubgroup, kEdtLineFlags, &id, 1, good.data() + 6,
                   kEdtLineDataSize, 0};
    GLINE line;
    EXPECT_FALSE(GLineReadCode(EngVarCodeMake(def), &line));
}

TEST(GraphicsLineAttributes, LineTypeSwitchesPlacements)
{
    GLINE line = EdtGraphicsLineDefaults(false, 0, 0);
    EdtGraphicsLineSetType(&line, 1);
    EXPECT_EQ(line.bGeomFlags & kEdtLineVertical, kEdtLineVertical);
    EXPECT_EQ(line.bVertPlace, kEdtPlaceFirst);      // baseline becomes top
    EXPECT_EQ(line.bHorzPlace, kEdtPlaceFirst);      // full width becomes left

    // The special code has a meaning for each axis, between columns across and baseline down, so a
    // change of type has to convert the two placements separately.
    line.bHorzPlace = kEdtPlaceSpecial;
    EdtGraphicsLineSetType(&line, 0);
    EXPECT_EQ(line.bGeomFlags & kEdtLineVertical, 0);
    EXPECT_EQ(line.bVertPlace, kEdtPlaceSpecial);    // top becomes baseline
    EXPECT_EQ(line.bHorzPlace, kEdtPlaceFirst);      // between columns becomes left

    const GLINE before = line;
    // Types other than 0 and 1 are ignored; 2 leaves every byte of the record unchanged.
    EdtGraphicsLineSetType(&line, 2);
    EXPECT_EQ(EdtGraphicsLineBuffer(line), EdtGraphicsLineBuffer(before));
}

TEST(GraphicsLineAttributes, PositionCodes)
{
    struct ROW {
        int nPos;
        bool bVertical;
        BYTE bCode;
    } vert[] = {{1, false, 1}, {2, false, 9},  {4, false, 5}, {7, false, 13}, {6, true, 2},
                {8, false, 0}, {3, false, 2},  {3, true, 1},  {0, true, 1}};
    // Position 3 depends on the line's direction: it gives code 2 on a horizontal line but falls
    // back to 1 on a vertical one. Position 0 also falls back to 1.
    for (const ROW& row : vert) {
        SCOPED_TRACE(testing::Message() << "vertical " << row.nPos << " on a vertical line "
                                        << row.bVertical);
        GLINE line;
        line.bGeomFlags = row.bVertical ? kEdtLineVertical : 0;
        EdtGraphicsLineSetVertical(&line, row.nPos, 333);
        EXPECT_EQ(line.bVertPlace, row.bCode);
        // The distance passed in is taken only with position 8, the one that gives code 0; for the
        // others the field holds 1200.
        EXPECT_EQ(line.wVertPos, row.nPos == 8 ? 333 : 1200);
    }
    // Positions 0 and 4 have no code of their own here and end as 1.
    const std::pair<int, BYTE> horz[] = {{2, 9}, {3, 5}, {7, 13}, {8, 0}, {9, 2}, {0, 1}, {4, 1}};
    for (const auto& [nPos, bCode] : horz) {
        SCOPED_TRACE(testing::Message() << "horizontal " << nPos);
        GLINE line;
        EdtGraphicsLineSetHorizontal(&line, nPos, 444, 3);
        EXPECT_EQ(line.bHorzPlace, bCode);
        EXPECT_EQ(line.wHorzPos, nPos == 8 ? 444 : 1200);
        // The column argument counts only with position 9; otherwise the left column is 1.
        EXPECT_EQ(line.bLeftColumn, nPos == 9 ? 3 : 1);
    }
}

// A letter page of 10200 by 13200 with one-inch margins: r = 10200 - 1200 - 1 = 8999 across,
// 13200 - 1200 - 1 = 11999 down.
TEST(GraphicsLineAttributes, DraggedLineIsFittedBetweenTheMargins)
{
    const GLINEPAGE page{10200, 13200, 1200, 1200, 1200, 1200};
    struct ROW {
        const char* name;
        bool bVertical;
        LONG nHorz, nVert;
        WORD wLength;
        WORD wHorzPos, wVertPos, wLengthAfter;
    } rows[] = {
        {"fits where dropped", false, 2000, 3000, 3000, 2000, 3000, 3000},
        {"pulled back to end at r", false, 7000, 3000, 3000, 5999, 3000, 3000},
        {"too long: at the margin and cut", false, 4000, 3000, 9000, 1200, 3000, 7799},
        {"left of the margin", false, 100, 3000, 3000, 1200, 3000, 3000},
        {"vertical pulled up", true, 500, 10000, 4000, 500, 7999, 4000},
        {"vertical too long", true, 500, 200, 12000, 500, 1200, 10799},
    };
    // Only the axis along the line is fitted. A length of 3000 dropped at 7000 would end at 10000,
    // past 8999, so it starts at 8999 - 3000 = 5999. A length of 9000 cannot fit, so it starts at
    // the margin and is cut to 8999 - 1200 = 7799. The vertical rows do the same with 11999, and
    // their horizontal 500 stays although it lies left of the margin.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        GLINE line;
        line.bGeomFlags = row.bVertical ? kEdtLineVertical : 0;
        line.wLength = row.wLength;
        EdtGraphicsLineMove(&line, row.nHorz, row.nVert, page);
        // A drag fixes both placements as set positions, even on the axis where the dropped value
        // is kept unchanged.
        EXPECT_EQ(line.bHorzPlace, kEdtPlaceSet);
        EXPECT_EQ(line.bVertPlace, kEdtPlaceSet);
        EXPECT_EQ(line.wHorzPos, row.wHorzPos);
        EXPECT_EQ(line.wVertPos, row.wVertPos);
        EXPECT_EQ(line.wLength, row.wLengthAfter);
    }
}

}  // namespace
