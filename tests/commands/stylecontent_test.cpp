// stylecontent_test.cpp: a style's content read into the work buffer with its sizes checked
// against the buffer and the packet, and its sizes recomputed after an edit.
#include "engine/styledoctest.h"

#include "codes/stylerecord.h"
#include "commands/stylecontent.h"
#include "engine/namedpackets.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>

namespace {

using pfxbuild::BYTES;

class StyleContent : public StyleDocTest {
protected:
    WORD NewStyle(std::array<BYTES, 4> sections)
    {
        return WORD(Add('0', pfxbuild::StylePacket(3, 0, u"S", sections)));
    }
    // The work buffer filled with a mark, so that what a read left alone shows.
    static void MarkWorkBuffer() { std::fill_n(g_eng.pWorkBuffer, kEngWorkBufferSize, BYTE(0xEE)); }
    static BYTES Work(size_t n) { return BYTES(g_eng.pWorkBuffer, g_eng.pWorkBuffer + n); }
};

TEST_F(StyleContent, TheFourSectionsAreReadOneAfterAnother)
{
    const WORD s = NewStyle({BYTES{'a', 'b'}, BYTES{'c'}, BYTES{}, BYTES{'d', 'e'}});
    STYRECORD rec{};
    ASSERT_EQ(PfxReadEntryDescriptor(s, &rec), 0);
    EXPECT_EQ(EdtReadStyleContent(s, &rec), 1) << "no work buffer yet";
    ASSERT_EQ(EngAllocWorkBuffer(), 0);
    MarkWorkBuffer();
    ASSERT_EQ(EdtReadStyleContent(s, &rec), 0);
    EXPECT_EQ(Work(6), (BYTES{'a', 'b', 'c', 'd', 'e', 0xEE}));
}

TEST_F(StyleContent, SizesFromTheFileThatDoNotFitAreRefusedBeforeAnythingIsRead)
{
    const WORD s = NewStyle({BYTES{'a', 'b'}, BYTES{'c'}, BYTES{}, BYTES{'d', 'e'}});
    STYRECORD good{};
    ASSERT_EQ(PfxReadEntryDescriptor(s, &good), 0);
    ASSERT_EQ(EngAllocWorkBuffer(), 0);
    struct ROW {
        const char* name;
        void (*damage)(STYRECORD&);
    } rows[] = {
        {"larger than the work buffer", [](STYRECORD& r) { r.acbSection[1] = kEngWorkBufferSize; }},
        {"sections that wrap round 32 bits", [](STYRECORD& r) { r.acbSection[2] = 0xFFFFFFFF; }},
        {"running past the packet", [](STYRECORD& r) { r.acbSection[3] += 1; }},
        {"names running past the packet", [](STYRECORD& r) { r.cbName = 0x7FFFFFF0; }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        STYRECORD rec = good;
        row.damage(rec);
        MarkWorkBuffer();
        EXPECT_EQ(EdtReadStyleContent(s, &rec), 1);
        EXPECT_EQ(Work(8), BYTES(8, 0xEE)) << "nothing read";
    }
}

TEST(StyleContentSizes, TheFourthSectionIsWhatFollowsTheFirstThree)
{
    STYRECORD rec{};
    rec.acbSection[0] = 4;
    rec.acbSection[1] = 2;
    rec.acbSection[2] = 1;
    rec.acbSection[3] = 99;
    EXPECT_TRUE(EdtStyleContentSizes(&rec, 20));
    EXPECT_EQ(rec.acbSection[3], 13u);
    EXPECT_EQ(rec.bFlags, kEdtStyleContentRead);
    STYRECORD before = rec;
    before.bFlags = 0;
    STYRECORD after = before;
    EXPECT_FALSE(EdtStyleContentSizes(&after, 6)) << "the content is shorter than its first three sections";
    EXPECT_EQ(after.acbSection[3], before.acbSection[3]);
    EXPECT_EQ(after.bFlags, 0);
}

} // namespace
