// linestyles_test.cpp: line style segments and their total thickness, the built-in presets and
// the packet laid out byte for byte.
#include "engine/pfxbuild.h"

#include "engine/linestyles.h"
#include "engine/namedpackets.h"
#include "support/seamcalls.h"

#include <string>
#include <vector>

namespace {

using namespace pfxbuild;

// Checks line styles in three stages: a record edited in memory, the packet bytes it becomes, and
// the lookups that find such packets again. The segment tests need no packet area; the packet
// tests work on m_pArea, where packets made early in a test are what its later lookups meet.
// PfxGetTypeBPacket goes furthest, since it may also make a built-in or bring in a library's
// style.
TEST(LineStyleSegments, TotalIsWidthsAndSpacingsBetween)
{
    LINESTYLEREC r{};
    LINESEGMENT* s = EngLineStyleSegmentInsert(&r, 0);
    EXPECT_EQ(s->wWidth, 16);
    EXPECT_EQ(s->wSpacing, 16);
    EXPECT_EQ(s->bShading, 100);
    EXPECT_EQ(r.wTotal, 16);
    EngLineStyleSegmentInsert(&r, 1);
    // Goes between the two existing segments and brings its own spacing, so the total climbs 16,
    // 48, 80.
    EngLineStyleSegmentInsert(&r, 1);
    r.segments[1].wWidth = 32;
    // Writing wWidth directly leaves wTotal as it was, so whoever changes a width has to add the
    // difference: 32 - 16 = 16.
    r.wTotal = WORD(r.wTotal + 16);
    EXPECT_EQ(r.wTotal, 96) << "16 + 16 + 32 + 16 + 16";
    EngLineStyleSegmentRemove(&r, 1);
    EXPECT_EQ(r.wTotal, 48) << "the width and the spacing that went with it";
    // An index past the two remaining segments removes nothing.
    EngLineStyleSegmentRemove(&r, 5);
    EXPECT_EQ(r.segments.size(), 2u);
    EngLineStyleSegmentRemove(&r, 1);   // the last: the spacing before it goes
    EXPECT_EQ(r.wTotal, 16);
    EngLineStyleSegmentRemove(&r, 0);
    EXPECT_EQ(r.wTotal, 0);
    EXPECT_TRUE(r.segments.empty());
    EngLineStyleSegmentInsert(&r, 9);   // clamped to the count
    EXPECT_EQ(r.segments.size(), 1u);
}

TEST(LineStyleSegments, Presets)
{
    struct ROW { SHORT number; size_t count; WORD total; WORD width0; BYTE red0; BYTE pattern0; };
    const ROW rows[] = {
        {0, 1, 16, 16, 0, 0},   {-1, 2, 48, 16, 0, 0},  {-2, 1, 16, 16, 0, 4},
        {-4, 1, 80, 80, 0, 0},  {-5, 1, 160, 160, 0, 0}, {-7, 2, 112, 16, 0, 0},
        {-8, 3, 48, 16, 255, 0}, {-9, 3, 48, 16, 127, 0}, {-10, 1, 32, 32, 0, 0},
        {-11, 2, 80, 32, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.number);
        LINESTYLEREC r{};
        EngLineStylePreset(row.number, &r);
        // nNameLength doubles as the style number: zero or below is a preset, above zero it is the
        // byte length of a name.
        EXPECT_EQ(r.nNameLength, row.number);
        ASSERT_EQ(r.segments.size(), row.count);
        EXPECT_EQ(r.wTotal, row.total);
        EXPECT_EQ(r.segments[0].wWidth, row.width0);
        EXPECT_EQ(r.segments[0].bRed, row.red0);
        EXPECT_EQ(r.segments[0].bPattern, row.pattern0);
        // In the three-segment presets the second segment's blue equals the first one's red (255
        // for -8, 127 for -9).
        if (row.count == 3) {
            EXPECT_EQ(r.segments[1].bBlue, row.red0);
            EXPECT_EQ(r.segments[2].bBlue, 0);
        }
    }
}

class LineStylePackets : public PfxAreaTest {};

TEST_F(LineStylePackets, LaidOutByteForByteAndSizedExactly)
{
    LINESTYLEREC r{};
    r.nNameLength = 4;
    r.szName[0] = 'A';
    r.szName[1] = 'b';
    r.bStyle = 3;
    r.bLine = 5;
    EngLineStyleSegmentInsert(&r, 0);
    LINESEGMENT* s = EngLineStyleSegmentInsert(&r, 1);
    s->bFlags = kLineSegUserDashes;
    s->dashes = {7, 9};
    // Starts with 100 bytes of 0xEE, more than the 49 the style needs, so leftovers or a packet
    // that fails to shrink would show.
    const DWORD id = Add('B', BYTES(100, 0xEE));
    // Offset 7 is the flag byte: child list, size and name field take two bytes each, then comes
    // the style byte at 6. Writing the style has to preserve this 0x01.
    BYTE bMark = 0x01;
    ASSERT_EQ(writePrefixData(m_pArea, id, 7, &bMark, 1), 1);
    ASSERT_EQ(EngLineStyleWrite(id, &r), 0);
    // A segment's length leaves out its own two bytes: the first takes 13 and says 11, the second
    // takes 16 and says 14. User dashes replace the two closing bytes by a count and a word per
    // dash: 13 - 2 + 1 + 4 = 16.
    const BYTES expected = {
        0, 0,                 // empty child list
        45, 0,                // size less 4
        6, 0,                 // name field L + 2
        3, 0x01,              // style byte, flag byte kept
        4, 0, 'A', 0, 'b', 0, // L and the name
        33, 0,                // segment area: 4 + 13 + 16
        5, 48, 0, 2,          // line byte, total 16 + 16 + 16, count
        11, 0, 0, 16, 0, 16, 0, 0, 0, 0, 100, 0, 0,
        14, 0, 1, 16, 0, 16, 0, 0, 0, 0, 100, 2, 7, 0, 9, 0,
    };
    BYTES got(size_t(getPrefixSize(m_pArea, id)), 0);
    ASSERT_EQ(got.size(), 49u);
    ASSERT_EQ(readPrefixData(m_pArea, id, 0, got.data(), LONG(got.size())), 49);
    EXPECT_EQ(got, expected);
    WCHAR16 wz[kPfxNameBuffer];
    ASSERT_EQ(PfxFontRecordGet(id, wz), 1);
    EXPECT_EQ(Utf8(wz), "Ab");
}

TEST_F(LineStylePackets, FoundByNameOrNumberAndQueriedForTheirNumber)
{
    LINESTYLEREC named{};
    named.nNameLength = 4;
    named.szName[0] = 'A';
    named.szName[1] = 'b';
    EngLineStyleSegmentInsert(&named, 0);
    const DWORD idNamed = Add('B', BYTES{});
    ASSERT_EQ(EngLineStyleWrite(idNamed, &named), 0);
    // Added ahead of the built-ins, so a search that meets this packet has to carry on past it to
    // reach -8 or 0.
    Add('B', BYTES{5, 0, 1});                 // damaged: its length lies past its end
    const DWORD id8 = Add('B', BYTES{});
    ASSERT_EQ(EngLineStyleMakeBuiltIn(id8, -8), 0);
    const DWORD id0 = Add('B', BYTES{});
    ASSERT_EQ(EngLineStyleMakeBuiltIn(id0, 0), 0);

    LINESTYLEREC preset{};
    EngLineStylePreset(-8, &preset);
    BYTES got(size_t(getPrefixSize(m_pArea, id8)), 0);
    ASSERT_EQ(readPrefixData(m_pArea, id8, 0, got.data(), LONG(got.size())), LONG(got.size()));
    EXPECT_EQ(got, EngLineStyleBuildPacket(&preset, 0)) << "the built-in style holds its preset";

    // The length picks the kind of search: above zero it goes with a name, zero or below it is a
    // built-in number and needs no text. A length of 2 bytes covers only the 'A', so it misses the
    // stored two-character name.
    struct ROW { const char* name; SHORT length; const char16_t* text; DWORD want; };
    const ROW rows[] = {
        {"a name, case ignored", 4, u"aB", idNamed},
        {"a longer name", 6, u"Abc", 0},
        {"the length counts, not the text", 2, u"Ab", 0},
        {"built-in -8", -8, nullptr, id8},
        {"built-in 0", 0, nullptr, id0},
        {"a number the area lacks", -9, nullptr, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EngLineStyleFind(r.length, reinterpret_cast<LPCWSTR16>(r.text)), r.want);
    }
    // A built-in answers its number without the sign, 8 for -8. A named style and a missing id
    // share one answer, so the result alone cannot tell them apart.
    EXPECT_EQ(EngLineStyleQueryNumber(idNamed), kLineStyleNamedNumber);
    EXPECT_EQ(EngLineStyleQueryNumber(id8), 8);
    EXPECT_EQ(EngLineStyleQueryNumber(id0), 0);
    EXPECT_EQ(EngLineStyleQueryNumber(999), kLineStyleNamedNumber) << "a missing packet";
}

TEST_F(LineStylePackets, GetTypeBMakesBuiltInsAndAsksTheLibraryForNames)
{
    // Empties the call record, so the later check sees only calls made from here on.
    EngSeamCallsClear();
    EXPECT_EQ(PfxGetTypeBPacket(kLineStyleNoLine, nullptr, FALSE), 0u);
    EXPECT_EQ(EngLineStyleFind(kLineStyleNoLine, nullptr), 0u) << "no packet made for the no-line number";

    const DWORD id4 = PfxGetTypeBPacket(-4, nullptr, FALSE);
    ASSERT_NE(id4, 0u);
    EXPECT_EQ(EngLineStyleQueryNumber(id4), 4);
    EXPECT_EQ(PfxGetTypeBPacket(-4, nullptr, TRUE), id4) << "made once; numbers stay in the document";
    EXPECT_EQ(PfxGetTypeBPacket(0, nullptr, FALSE), 0u) << "0 is not made on demand";
    EXPECT_EQ(PfxGetTypeBPacket(-12, nullptr, FALSE), 0u) << "beyond the built-in numbers";
    EXPECT_TRUE(SeamCallNames().empty()) << "built-ins come from the presets, not the library";
    EXPECT_EQ(getPrefix(m_pArea, kPfxTypeLineStyle, 1), id4);
    // The search starts just after id4, so 0 means no second line style packet follows.
    EXPECT_EQ(getPrefix(m_pArea, kPfxTypeLineStyle, id4 + 1), 0u) << "-4 written once";

    const char16_t kName[] = u"Ab";
    const LPCWSTR16 pwzName = reinterpret_cast<LPCWSTR16>(kName);
    EXPECT_EQ(PfxGetTypeBPacket(4, pwzName, FALSE), 0u) << "no library is open";
    EXPECT_EQ(getPrefix(m_pArea, kPfxTypeLineStyle, id4 + 1), 0u) << "nothing was made";
    LINESTYLEREC named{};
    named.nNameLength = 4;
    named.szName[0] = 'A';
    named.szName[1] = 'b';
    const DWORD idNamed = Add('B', BYTES{});
    ASSERT_EQ(EngLineStyleWrite(idNamed, &named), 0);
    EngSeamCallsClear();
    EXPECT_EQ(PfxGetTypeBPacket(4, pwzName, FALSE), idNamed);
    EXPECT_TRUE(SeamCallNames().empty()) << "a style the document has needs no library";

    // With the templates asked too, the document's own style still answers first.
    EXPECT_EQ(PfxGetTypeBPacket(4, pwzName, TRUE), idNamed);
    EXPECT_TRUE(SeamCallNames().empty());
    // A name found nowhere (no template is open) answers 0.
    const char16_t kOther[] = u"Zz";
    EXPECT_EQ(PfxGetTypeBPacket(4, reinterpret_cast<LPCWSTR16>(kOther), TRUE), 0u);

    // A name the personal library has is brought into the document once, then found there.
    pfxbuild::TemplateSlot personal(0);
    LINESTYLEREC zz{};
    zz.nNameLength = 4;
    zz.szName[0] = 'Z';
    zz.szName[1] = 'z';
    // EngLineStyleWrite takes no area, so the library's packet is built as bytes and written into
    // that area by hand.
    const std::vector<BYTE> packet = EngLineStyleBuildPacket(&zz, kLineStyleFlags);
    const DWORD idLib = newPrefix(personal.Area(), kPfxTypeLineStyle, kLineStyleFlags, 0);
    ASSERT_EQ(writePrefixData(personal.Area(), idLib, 0, packet.data(), LONG(packet.size())), LONG(packet.size()));
    // The personal library is asked even when the last argument is FALSE.
    const DWORD idBrought = PfxGetTypeBPacket(4, reinterpret_cast<LPCWSTR16>(kOther), FALSE);
    ASSERT_NE(idBrought, 0u);
    EXPECT_EQ(getPrefixType(m_pArea, idBrought), kPfxTypeLineStyle) << "the copy is the document's";
    EXPECT_EQ(EngLineStyleFind(4, reinterpret_cast<LPCWSTR16>(kOther)), idBrought);
    EXPECT_EQ(PfxGetTypeBPacket(4, reinterpret_cast<LPCWSTR16>(kOther), FALSE), idBrought) << "brought once";
}

}   // namespace
