// lineattr_test.cpp: when two line-start attribute records count as the same text state, and
// the colour a line starts with.
#include "display/lines/lineattr.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>

namespace {

// The padding row below writes the record's last byte, which must not be a field.
static_assert(offsetof(LINEATTRREC, settings) + 1 < sizeof(LINEATTRREC));

LINEATTRREC Base()
{
    LINEATTRREC r;
    std::memset(&r, 0, sizeof r);
    r.font = 3;
    r.attributes = 0x0400;
    r.colour = 7;
    r.secondary = 9;
    r.charSettings[0] = 1;
    r.charWords[0] = 100;
    r.colourGroup[0] = 0x11;
    r.colourGroup2[0] = 0x22;
    r.settings = 4;
    return r;
}

TEST(LineAttr, EqualityComparesOnlyTheFieldsInForce)
{
    struct ROW {
        const char* name;
        WORD attributes;                          // of both records
        std::function<void(LINEATTRREC&)> change; // made to the second record
        bool fSecondWidths;
        bool want;
    };
    const ROW rows[] = {
        {"the same", 0x0400, [](LINEATTRREC&) {}, true, true},
        {"another font", 0x0400, [](LINEATTRREC& r) { r.font = 4; }, false, false},
        {"other attributes", 0x0400, [](LINEATTRREC& r) { r.attributes = 0x0600; }, false, false},
        {"another colour", 0x0400, [](LINEATTRREC& r) { r.colour = 8; }, false, false},
        {"secondary without a second width source", 0x0400, [](LINEATTRREC& r) { r.secondary = 1; }, false, true},
        {"secondary with a second width source", 0x0400, [](LINEATTRREC& r) { r.secondary = 1; }, true, false},
        {"a character setting byte", 0x0400, [](LINEATTRREC& r) { r.charSettings[3] = 2; }, false, false},
        {"a character setting word", 0x0400, [](LINEATTRREC& r) { r.charWords[1] = 2; }, false, false},
        {"colour group not in force", 0x0400, [](LINEATTRREC& r) { r.colourGroup[3] = 2; }, false, true},
        {"colour group in force", 0x1400, [](LINEATTRREC& r) { r.colourGroup[3] = 2; }, false, false},
        {"second colour group not in force", 0x1400, [](LINEATTRREC& r) { r.colourGroup2[1] = 2; }, false, true},
        {"second colour group in force", 0x0410, [](LINEATTRREC& r) { r.colourGroup2[1] = 2; }, false, false},
        {"the cell's attributes", 0x0400, [](LINEATTRREC& r) { r.cellAttributes = 0x1000; }, false, false},
        {"the text's attributes", 0x0400, [](LINEATTRREC& r) { r.textAttributes = 0x1000; }, false, false},
        {"the settings byte", 0x0400, [](LINEATTRREC& r) { r.settings = 5; }, false, false},
        {"padding", 0x0400, [](LINEATTRREC& r) { reinterpret_cast<BYTE*>(&r)[sizeof r - 1] = 0xFF; }, true, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LINEATTRREC a = Base();
        a.attributes = row.attributes;
        LINEATTRREC b = a;
        row.change(b);
        EXPECT_EQ(DspLineAttrEqual(a, b, row.fSecondWidths), row.want);
        EXPECT_EQ(DspLineAttrEqual(b, a, row.fSecondWidths), row.want);
    }
}

// A line starts in its colour group only while the group is in force; otherwise in full black
// (shade 100: a shade of 0 would be white on the page).
TEST(DspLineAttrColourTest, TheGroupInForceElseFullBlack)
{
    LINEATTRREC r = Base();
    const BYTE abRed[4] = {200, 0, 0, 60};
    std::memcpy(r.colourGroup, abRed, 4);
    BYTE ab[4] = {1, 1, 1, 1};
    DspLineAttrColour(r, ab);
    EXPECT_EQ(std::memcmp(ab, "\x00\x00\x00\x64", 4), 0) << "group not in force";
    r.attributes |= kLaColourGroup;
    DspLineAttrColour(r, ab);
    EXPECT_EQ(std::memcmp(ab, abRed, 4), 0) << "group in force";
}

}  // namespace
