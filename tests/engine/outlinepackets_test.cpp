// outlinepackets_test.cpp: outline definitions at load: over-long names cut and made unique, the
// offsets behind them moved, the counter's limit and damaged names left alone.
#include "engine/pfxbuild.h"

#include "codes/outlinerecord.h"
#include "engine/codes.h"
#include "engine/namedpackets.h"
#include "engine/outlinepackets.h"
#include "engine/resetdefaults.h"
#include "engine/packchar.h"
#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "format/outlinelevels.h"

#include <string>
#include <vector>

namespace {

using namespace pfxbuild;
// Declared here so that it overloads, rather than hides behind, a PutName of another file in a
// unity batch.
using pfxbuild::PutName;
using pfxbuild::Outline;
using pfxbuild::StylePacket;

// Fixture for tests that look at packets as raw bytes. Going around the loader lets a test check
// the stored layout itself: where the names lie, what the offset words hold and what the last
// bytes are.
class OutlinePackets : public PfxAreaTest {
protected:
    BYTES Read(DWORD id)
    {
        // The buffer takes the size the area reports, and the read must return exactly that many
        // bytes, so a short read fails the test here and not as a confusing mismatch in the
        // caller.
        BYTES b(size_t(getPrefixSize(m_pArea, id)), 0);
        EXPECT_EQ(readPrefixData(m_pArea, id, 0, b.data(), LONG(b.size())), LONG(b.size()));
        return b;
    }
    // The names a definition's offsets point at: the second name, then the eight level names.
    std::vector<std::u16string> OffsetNames(const BYTES& b)
    {
        std::vector<std::u16string> v;
        for (size_t i = 0; i <= 8; ++i) {
            // The second name's offset word is at 29 and the level names' words follow at 31, 33
            // and so on to 45. The last one ends at byte 47, where the definition's own name
            // begins.
            const size_t at = i == 0 ? 29 : 31 + 2 * (i - 1);
            // The words are stored low byte first and count from the start of the packet, the same
            // base NameAt uses for the first name at 47.
            v.push_back(NameAt(b, size_t(b[at] | (b[at + 1] << 8))));
        }
        return v;
    }
};

// One name per level, in level order. The lengths differ from level to level, so an offset that
// was moved by the wrong amount tends to land inside a neighbouring name.
const std::vector<std::u16string> kLevels = {u"one", u"two", u"three", u"four", u"five", u"six", u"seven",
                                             u"eight"};

TEST_F(OutlinePackets, LongNamesAreCutAndMadeUnique)
{
    const DWORD taken = Add('1', OutlineDefinition(0x20, u"Fifteen chars", u"x", kLevels));   // 13: left
    // These 12 characters are exactly what the cut of the next name, "Legal outlines!", would
    // leave. That makes the next definition clash and forces the counter: 10 characters are kept
    // and two digits added, giving "Legal outl01", again 12.
    const DWORD exact = Add('1', OutlineDefinition(0x20, u"Legal outlin", u"x", kLevels));
    const DWORD clash = Add('1', OutlineDefinition(0x20, u"Legal outlines!", u"Second", kLevels));
    const DWORD plain = Add('1', OutlineDefinition(0x20, u"Bullets for lists", u"S2", kLevels));
    // The size has to be taken before the names are shortened. The clashing name drops from 15
    // characters to 12, and at two bytes each the packet must lose 6 bytes.
    const LONG cbBefore = getPrefixSize(m_pArea, clash);
    ASSERT_EQ(PfxShortenOutlineNames(), 0);

    struct ROW { const char* name; DWORD id; std::u16string result; std::u16string second; };
    const ROW rows[] = {
        {"13 characters (26 bytes) is cut", taken, u"Fifteen char", u"x"},
        {"12 characters stay", exact, u"Legal outlin", u"x"},
        {"a clash takes the counter", clash, u"Legal outl01", u"Second"},
        {"no clash", plain, u"Bullets for ", u"S2"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const BYTES b = Read(r.id);
        EXPECT_EQ(NameAt(b, 47), r.result);
        // The order has to match OffsetNames: the second name first, then the levels. These
        // strings lie behind the shortened name, so their offsets must fall by the bytes removed:
        // 2 for the 13-character name, 10 for the 17-character one and 0 for the one that already
        // fits.
        std::vector<std::u16string> expected = {r.second};
        expected.insert(expected.end(), kLevels.begin(), kLevels.end());
        EXPECT_EQ(OffsetNames(b), expected) << "offsets follow the moved names";
        EXPECT_EQ(b[b.size() - 1], 3) << "the option bytes move with them";
        // The shortened name must reach the cache as well as the packet. This is an ASSERT because
        // the next line reads through the pointer.
        ASSERT_NE(PfxCacheGet(r.id), nullptr);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(PfxCacheGet(r.id)->szName)), r.result);
    }
    EXPECT_EQ(getPrefixSize(m_pArea, clash), cbBefore - 6) << "15 characters became 12";
}

TEST_F(OutlinePackets, LevelStylesLoseTheirFirstLevelCode)
{
    const BYTES level = EngVarCodeMake(VARCODEDEF{kOutlineLevelCodeGroup, kOutlineLevelCodeSubgroup, 0});
    const BYTES other = EngVarCodeMake(VARCODEDEF{kOutlineLevelCodeGroup, 0x05, 0});
    // An empty code would make the before and after columns equal, and the rows that expect a
    // removal would then pass without testing anything.
    ASSERT_FALSE(level.empty());
    auto cat = [](std::initializer_list<BYTES> parts) {
        BYTES b;
        for (const BYTES& p : parts)
            b.insert(b.end(), p.begin(), p.end());
        return b;
    };
    // The arrays hold the style's four sections, so index 0 is section 1. With bLevel false the
    // style still contains the code, but no level of the definition refers to it.
    struct ROW { const char* name; BYTE bKind; bool bLevel; std::array<BYTES, 4> before; std::array<BYTES, 4> after; };
    // In the first row section 1 holds the level code twice and section 3 holds it once, and a
    // single copy goes. Section 2 has its turn when section 1 contains no level code, as the
    // second row shows.
    const std::vector<ROW> rows = {
        {"only the first code of section 1", 1, true, {cat({BYTES{'A'}, other, level, level}), BYTES{'B'}, level, {}},
         {cat({BYTES{'A'}, other, level}), BYTES{'B'}, level, {}}},
        {"else the first of section 2", 2, true, {BYTES{'A'}, cat({BYTES{'B'}, level}), {}, {}},
         {BYTES{'A'}, BYTES{'B'}, {}, {}}},
        {"section 3 is not looked at", 2, true, {BYTES{'A'}, {}, level, {}}, {BYTES{'A'}, {}, level, {}}},
        {"kind 3 keeps it", 3, true, {level, {}, {}, {}}, {level, {}, {}, {}}},
        {"not a level style", 1, false, {level, {}, {}, {}}, {level, {}, {}, {}}},
    };
    BYTES def = OutlineDefinition(0, u"Def", u"", kLevels);
    std::vector<DWORD> styles;
    // The styles are added before the definition because the definition has to carry their packet
    // ids.
    for (const ROW& r : rows)
        styles.push_back(Add('0', StylePacket(r.bKind, 7, u"S", r.before)));
    // The level ids are words starting at byte 2, so rows 0 to 4 go to offsets 2, 4, 6, 8 and 10.
    // The row that is not a level style writes 0 in its slot.
    for (size_t i = 0; i < rows.size(); ++i)
        PutWord(def, 2 + 2 * i, rows[i].bLevel ? WORD(styles[i]) : 0);
    Add('1', def);
    // This call has to come before the real one: once the codes are stripped, nothing would be
    // left to show that this argument leaves the styles as they were.
    EXPECT_EQ(PfxOutlineStripLevelCode(kOutlineStripSkipCheck), 0);
    EXPECT_EQ(Read(styles[0]), StylePacket(1, 7, u"S", rows[0].before)) << "check 2 leaves every style";

    ASSERT_EQ(PfxOutlineStripLevelCode(0), 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        // The expected packet goes into the area too, so that its checksum can be brought up to
        // date in place and both packets compared as whole byte strings. It is added after the
        // stripping, and the definition does not refer to it.
        const DWORD want = Add('0', StylePacket(rows[i].bKind, 7, u"S", rows[i].after));
        // The rows change nothing beyond the first two sections, so comparing those is enough. A
        // style that was not changed must keep the checksum it was built with, and its expected
        // packet is therefore not updated either.
        const bool bChanged = rows[i].before[0] != rows[i].after[0] || rows[i].before[1] != rows[i].after[1];
        if (bChanged) {
            ASSERT_EQ(PfxStyleChecksumUpdate(want, TRUE), 0);
        }
        EXPECT_EQ(Read(styles[i]), Read(want));
        if (bChanged) {
            EXPECT_EQ(PfxCacheGet(styles[i])->wHeader, PfxCacheGet(want)->wHeader) << "the cache was refreshed";
        }
    }
}

TEST_F(OutlinePackets, StrippingLeavesDamagedLevelStylesAlone)
{
    const BYTES level = EngVarCodeMake(VARCODEDEF{kOutlineLevelCodeGroup, kOutlineLevelCodeSubgroup, 0});
    // Section 1 holds a complete level code that would otherwise be removed. What protects this
    // style is the size written for section 2, not the lack of a code.
    BYTES pastEnd = StylePacket(1, 0, u"P", {level, {}, {}, {}});
    PutWord(pastEnd, 14, 0x4000);              // section 2 runs past the packet
    // The last byte of the code is dropped, so the section begins like a level code but ends
    // before the code is complete. Removing a full code's length here would reach beyond the
    // section.
    BYTES cutCode = StylePacket(1, 0, u"C", {BYTES(level.begin(), level.end() - 1), {}, {}, {}});
    const DWORD a = Add('0', pastEnd);
    const DWORD b = Add('0', cutCode);
    BYTES def = OutlineDefinition(0, u"Def", u"", kLevels);
    PutWord(def, 2, WORD(a));
    PutWord(def, 4, WORD(b));
    Add('1', def);
    // Nine id words behind the count word would need 2 + 18 = 20 bytes. The call must still return
    // 0 and not read ids from beyond the packet.
    Add('1', BYTES{9, 0});                     // a definition claiming nine ids in two bytes
    ASSERT_EQ(PfxOutlineStripLevelCode(0), 0);
    EXPECT_EQ(Read(a), pastEnd);
    EXPECT_EQ(Read(b), cutCode);
}

TEST_F(OutlinePackets, ACounterBeyond99LeavesTheName)
{
    // "Outline nam" + "e" and every counter 01 to 99 are taken.
    Add('1', OutlineDefinition(0x20, u"Outline name", u"", {}));
    for (int n = 1; n <= 99; ++n) {
        // Nine characters, then "a", then two digits make 12, from "Outline na01" to "Outline
        // na99". These are the names the counter would produce for "Outline name long", whose
        // plain cut "Outline name" is taken as well.
        std::u16string s = u"Outline n";
        s += char16_t('a');
        // Both digits are written even below 10, so n = 7 gives "07". Without the leading zero the
        // name would not match the two-digit form the counter uses.
        s += char16_t('0' + n / 10);
        s += char16_t('0' + n % 10);
        Add('1', OutlineDefinition(0x20, s, u"", {}));
    }
    const DWORD last = Add('1', OutlineDefinition(0x20, u"Outline name long", u"2nd", kLevels));
    ASSERT_EQ(PfxShortenOutlineNames(), 0);
    const BYTES b = Read(last);
    // With no free name left, the full 17 characters stay and the call still reports 0. The second
    // name must then be found where it was, because nothing in front of it has shrunk.
    EXPECT_EQ(NameAt(b, 47), u"Outline name long");
    EXPECT_EQ(OffsetNames(b)[0], u"2nd");
}

TEST_F(OutlinePackets, ANameWithoutTerminatorIsLeftAlone)
{
    BYTES b(47, 0);
    // The last argument leaves out the terminator, so the name stops only where the packet does.
    // At 27 characters it is well over the limit of 12 and would be cut if its end could be found.
    PutName(b, 47, u"A name that runs to the end", false);
    const DWORD id = Add('1', b);
    ASSERT_EQ(PfxShortenOutlineNames(), 0);
    EXPECT_EQ(Read(id), b);
}

}   // namespace

namespace {

// Copies at most 20 characters and then writes the terminator, so the target needs room for up to
// 21 units. A longer string is cut without notice; the names used here are shorter.
void SetName(WCHAR16* pwz, const std::u16string& s)
{
    size_t i = 0;
    for (; i < s.size() && i < 20; ++i)
        pwz[i] = WCHAR16(s[i]);
    pwz[i] = 0;
}

std::u16string Str(const WCHAR16* pwz)
{
    return std::u16string(reinterpret_cast<const char16_t*>(pwz));
}

// Gives each level its own id and code, so a value read from the wrong level shows up. The record
// starts zeroed, which leaves the companion's fields empty until a test fills them.
STYOUTLINEREC Definition()
{
    STYOUTLINEREC r{};
    for (int i = 0; i < 8; ++i) {
        r.awLevelIds[i] = WORD(30 + i);
        r.abCodes[i] = BYTE(0x10 + i);
        // The options run 0, 1, 2, 3, 0, 1, 2, 3 and so stay within the highest value the loader
        // accepts. A test that wants a bad option has to patch the packet.
        r.abOptions[i] = BYTE(i % 4);
        SetName(r.aszLevelNames[i], kLevels[size_t(i)]);
    }
    // 0x61 has bit 0x10 clear, which lets the loading test see that bit being added (0x71). It is
    // also 97, above the limit of 96 from which a write fills empty levels.
    r.bFlags = 0x61;
    r.wHeader = 0xBEEF;
    SetName(r.szName, u"Legal");
    SetName(r.szSecond, u"Legal numbering");
    return r;
}

TEST_F(OutlinePackets, ADefinitionReadsBackAsItWasBuilt)
{
    const STYOUTLINEREC r = Definition();
    std::vector<BYTE> b;
    // A name takes two bytes per character plus two for its terminator: 12 for "Legal" and 32 for
    // "Legal numbering". The level names add 80, so the packet is 47 + 124 + 8 option bytes = 179
    // bytes long.
    size_t cbNames = 2 * (5 + 1) + 2 * (15 + 1);
    for (const std::u16string& s : kLevels)
        cbNames += 2 * (s.size() + 1);
    ASSERT_EQ(PfxOutlineBuildPacket(&r, &b), LONG(47 + cbNames + 8));
    EXPECT_EQ(b[0], 8);
    // The fixed part follows from the level count: a count word and eight id words put the flags
    // at 2 + 16 = 18. The eight codes fill 21 to 28, just before the offset words.
    EXPECT_EQ(b[18], 0x61);
    EXPECT_EQ(b[21], 0x10);
    EXPECT_EQ(NameAt(b, 47), u"Legal");
    const DWORD id = Add('1', b);
    // A companion built by hand, so that loading is tested apart from writing. The count word and
    // two child words take 6 bytes, which puts the code at 6, the option at 7 and the name at 8.
    BYTES c(14, 0);
    PutWord(c, 0, 2);            // two children:
    PutWord(c, 2, WORD(id));     // the definition it belongs to
    PutWord(c, 4, 0x1234);       // and the word at 4
    c[6] = 0x77;                 // behind the child list: code, option, name
    c[7] = 2;
    PutName(c, 8, u"Ninth");
    const DWORD companion = Add('7', c);
    EXPECT_EQ(PfxOutlineFindCompanion(id), companion);
    EXPECT_EQ(PfxOutlineFindCompanion(id + 50), 0u);

    STYOUTLINEREC back{};
    ASSERT_EQ(PfxLoadDefinitionPacket(id, &back), 0);
    EXPECT_EQ(back.bFlags, 0x71) << "flag 0x10 added";
    EXPECT_EQ(back.wHeader, 0xBEEF);
    EXPECT_EQ(back.awLevelIds[7], 37);
    EXPECT_EQ(back.abCodes[3], 0x13);
    EXPECT_EQ(Str(back.szName), u"Legal");
    EXPECT_EQ(Str(back.szSecond), u"Legal numbering");
    EXPECT_EQ(Str(back.aszLevelNames[2]), u"three");
    EXPECT_EQ(back.abOptions[3], 3);
    EXPECT_EQ(back.wCompanionWord, 0x1234);
    EXPECT_EQ(back.bCode9, 0x77);
    EXPECT_EQ(back.bOption9, 2);
    EXPECT_EQ(Str(back.szName9), u"Ninth");
}

TEST_F(OutlinePackets, OptionsAndOffsetsFromAFileAreChecked)
{
    STYOUTLINEREC r = Definition();
    std::vector<BYTE> b;
    PfxOutlineBuildPacket(&r, &b);
    BYTES bad = b;
    bad[bad.size() - 1] = 4;                  // one option above 3: none taken
    // Byte 29 holds the second name's offset. Only that name may come back empty; the level names
    // have offsets of their own and must still load, which the check of "eight" shows.
    PutWord(bad, 29, 0xF000);                 // the second name far outside
    const DWORD id = Add('1', bad);
    BYTES cut(b.begin(), b.end() - 3);        // the options do not fit
    const DWORD shortId = Add('1', cut);
    STYOUTLINEREC back{};
    ASSERT_EQ(PfxLoadDefinitionPacket(id, &back), 0);
    EXPECT_EQ(back.abOptions[3], 0);
    EXPECT_EQ(back.szSecond[0], 0);
    EXPECT_EQ(Str(back.aszLevelNames[7]), u"eight");
    EXPECT_EQ(back.szName9[0], 0) << "no companion";
    // The record is deliberately reused. The load before left the second name empty, so finding
    // "Legal numbering" now proves that it was read from this packet. The options are dropped
    // together, although five of the eight are still there.
    ASSERT_EQ(PfxLoadDefinitionPacket(shortId, &back), 0);
    EXPECT_EQ(back.abOptions[1], 0);
    EXPECT_EQ(Str(back.szSecond), u"Legal numbering");
    EXPECT_NE(PfxLoadDefinitionPacket(99, &back), 0) << "a missing definition";
}

}   // namespace

namespace {

class OutlineWrite : public OutlinePackets {
protected:
    void SetUp() override
    {
        OutlinePackets::SetUp();
        // Cleared after the base set-up so that the change bits seen later come from the test's
        // own write. The first test compares the field for equality and would fail on a leftover
        // bit.
        g_eng.doc.bPfxChange = 0;
    }
    void TearDown() override
    {
        OutlinePackets::TearDown();
    }
};

TEST_F(OutlineWrite, ANewDefinitionAndItsCompanion)
{
    STYOUTLINEREC r = Definition();
    r.bFlags = 0x20;   // below 96: the levels are left as they are
    r.awLevelIds[2] = 0;
    r.bCode9 = 5;
    SetName(r.szName9, u"Nine");
    WORD wId = 0;
    // An id of 0 asks for a new packet, and the id it was given comes back through the pointer. A
    // nonzero id, as further down, rewrites that definition in place.
    ASSERT_EQ(PfxOutlineWrite(&r, &wId), 0);
    EXPECT_EQ(getPrefixType(m_pArea, wId), '1');
    EXPECT_EQ(getPrefixFlags(m_pArea, wId), 9);
    const DWORD companion = PfxOutlineFindCompanion(wId);
    ASSERT_NE(companion, 0u);
    // 55 is the character code of '7', the type under which the companion built by hand was added
    // above.
    EXPECT_EQ(getPrefixType(m_pArea, companion), 55);
    EXPECT_EQ(getPrefixFlags(m_pArea, companion), 9);
    EXPECT_EQ(getPrefixSize(m_pArea, companion), 50);
    EXPECT_EQ(g_eng.doc.bPfxChange, kEngPfxChanged | kEngPfxStylesChanged);
    STYOUTLINEREC back{};
    ASSERT_EQ(PfxLoadDefinitionPacket(wId, &back), 0);
    EXPECT_EQ(back.awLevelIds[2], 0);
    EXPECT_EQ(Str(back.szName), u"Legal");
    EXPECT_EQ(back.bCode9, 5);
    EXPECT_EQ(Str(back.szName9), u"Nine");
    EXPECT_EQ(PfxCacheGet(wId)->bKind, kPfxKindOutline);

    // Written again under its id: the same packet and companion, no new ones.
    SetName(r.szName, u"Legal 2");
    WORD wSame = wId;
    ASSERT_EQ(PfxOutlineWrite(&r, &wSame), 0);
    EXPECT_EQ(wSame, wId);
    EXPECT_EQ(PfxOutlineFindCompanion(wId), companion);
    // Looks for a packet of the companion type from the next id on. The answer 0 shows that the
    // second write reused the companion and did not add another.
    EXPECT_EQ(getPrefix(m_pArea, 55, companion + 1), 0u);
    EXPECT_EQ(Str(PfxCacheGet(wId)->szName), u"Legal 2");
}

TEST_F(OutlineWrite, LevelsWithoutAStyleGetTheirSystemStyles)
{
    // For this kind the level at index i stands for system number 52 + i. Index 1 is therefore 53,
    // which exists here, and index 2 is 54, which does not; the ninth level has number 111.
    const DWORD level41 = Add('0', Style(1, 0, 0, Packed(53)));   // kind 0x60: levels from 52
    const DWORD ninth = Add('0', Style(1, 0, 0, Packed(111)));
    STYOUTLINEREC r = Definition();
    r.bFlags = 0x61;   // 97
    r.awLevelIds[1] = 0;
    r.awLevelIds[2] = 0;   // 54 is missing and is made from its built-in definition
    WORD wId = 0;
    ASSERT_EQ(PfxOutlineWrite(&r, &wId), 0);
    // The write fills the caller's record as well as the packet, which is why r is checked first
    // and the stored definition is loaded afterwards. Only slots holding 0 are replaced.
    EXPECT_EQ(r.awLevelIds[0], 30) << "a level with a style keeps it";
    EXPECT_EQ(r.awLevelIds[1], level41);
    ASSERT_NE(r.awLevelIds[2], 0);
    EXPECT_EQ(getPrefixType(m_pArea, r.awLevelIds[2]), '0');
    WORD wMade = 0;
    EXPECT_EQ(PfxFindFontByCode(54, &wMade), 0);
    EXPECT_EQ(wMade, r.awLevelIds[2]);
    EXPECT_EQ(r.wCompanionWord, ninth);
    STYOUTLINEREC back{};
    ASSERT_EQ(PfxLoadDefinitionPacket(wId, &back), 0);
    EXPECT_EQ(back.awLevelIds[1], level41);
    EXPECT_EQ(back.wCompanionWord, ninth);
}

}   // namespace

namespace {

// The current outline lives in the global engine state, so it is cleared both before and after a
// test. Otherwise a definition chosen in one test would count as already current in the next.
class CurrentOutline : public OutlineWrite {
protected:
    void SetUp() override
    {
        OutlineWrite::SetUp();
        Clear();
    }
    void TearDown() override
    {
        Clear();
        OutlineWrite::TearDown();
    }
    static void Clear()
    {
        g_eng.wCurOutline = 0;
        g_eng.bCurOutlineFlags = 0;
        g_eng.bCurOutlineCode9 = 0;
        g_eng.wCurOutlineId9 = 0;
        g_eng.wSysStyle18 = g_eng.wSysStyle34 = g_eng.wSysStyle35 = 0;
        g_eng.fAltDefaults = 0;
    }
    // Writes a definition whose name carries a system number, so that the lookup of the system
    // definition can find it. The last argument becomes the companion's word at 4, the value
    // EngSetCurrentOutline returns.
    WORD Write(UINT uNumber, BYTE bCode9, WORD wWord4)
    {
        STYOUTLINEREC r = Definition();
        SetName(r.szName, Packed(uNumber));
        r.bCode9 = bCode9;
        r.wCompanionWord = wWord4;
        WORD wId = 0;
        EXPECT_EQ(PfxOutlineWrite(&r, &wId), 0);
        return wId;
    }
};

TEST_F(CurrentOutline, TheResetRowsSharingItsBitMakeTheSystemDefinitionCurrent)
{
    const WORD w51 = Write(51, 7, 0x4321);
    struct ROW {
        const char* name;
        WORD wMask;
        bool bOutline;
    } rows[] = {
        {"0x0200 shares the outline row's bit", 0x0200, true},
        {"0x0100 none", 0x0100, false},
        {"0x0002 none", 0x0002, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // An earlier row may have made the definition current, so it is taken back before each
        // reset. Rows without the shared bit must leave it at 0.
        g_eng.wCurOutline = 0;
        EngResetDefaults(row.wMask);
        EXPECT_EQ(g_eng.wCurOutline == w51, row.bOutline);
    }
}

TEST_F(CurrentOutline, SystemDefinitionByDefaultsAndCompanion)
{
    const WORD w51 = Write(51, 7, 0x4321);
    const WORD w45 = Write(45, 8, 0x0045);
    // An id of 0 asks for the system definition: number 51 normally, number 45 once fAltDefaults
    // is set. The answer is the companion's word, not the id of the definition.
    EXPECT_EQ(EngSetCurrentOutline(0), 0x4321);
    EXPECT_EQ(g_eng.wCurOutline, w51);
    EXPECT_EQ(g_eng.bCurOutlineFlags, 0x61);
    EXPECT_EQ(g_eng.awCurOutlineIds[7], 37);
    EXPECT_EQ(g_eng.abCurOutlineCodes[2], 0x12);
    EXPECT_EQ(g_eng.bCurOutlineCode9, 7);
    // The outline style table: eight levels from the definition, the ninth from the companion.
    EXPECT_EQ(EngOutlineLevelStyleId(7), 37);
    EXPECT_EQ(EngOutlineLevelStyleId(8), 0x4321);
    g_eng.fAltDefaults = 1;
    EXPECT_EQ(EngSetCurrentOutline(0), 0x0045);
    EXPECT_EQ(g_eng.wCurOutline, w45);
    // Without a companion the answer is 0.
    ASSERT_EQ(setPrefixType(m_pArea, PfxOutlineFindCompanion(w51), '.'), 0);
    EXPECT_EQ(EngSetCurrentOutline(w51), 0);
    EXPECT_EQ(g_eng.wCurOutline, w51);
    // The definition chosen before had code 8 here. Without a companion the field must be emptied,
    // or the ninth level would keep the values of the previous outline.
    EXPECT_EQ(g_eng.bCurOutlineCode9, 0);
    EXPECT_EQ(EngOutlineLevelStyleId(8), 0) << "no ninth level without a companion";
    // A missing definition leaves the current one.
    EXPECT_NE(EngSetCurrentOutline(99), 0);
    EXPECT_EQ(g_eng.wCurOutline, w51);
}

TEST_F(CurrentOutline, EmptyLevelsStandForTheSystemStylesOfTheFlags)
{
    // The first eight numbers count up from a base picked by the high bits of the flags, and the
    // ninth comes from elsewhere. Flags 0x5F, for example, give 60 to 67 and then 112. With no
    // current definition the list is all zeros.
    struct ROW {
        const char* name;
        WORD wCurrent;
        BYTE bFlags;
        BYTE abWant[9];
    } rows[] = {
        {"flags 0x60: 52 on, the ninth from the table", 1, 0x60, {52, 53, 54, 55, 56, 57, 58, 59, 111}},
        {"the Headings outline's flags 0x00: 68 on", 1, 0x00, {68, 69, 70, 71, 72, 73, 74, 75, 113}},
        {"kind 0x40 below 96: 60 on", 1, 0x5F, {60, 61, 62, 63, 64, 65, 66, 67, 112}},
        {"kind 0x80, negative as a signed byte: 82 on", 1, 0x80, {82, 83, 84, 85, 86, 87, 88, 89, 114}},
        {"no current definition", 0, 0x60, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.wCurOutline = row.wCurrent;
        g_eng.bCurOutlineFlags = row.bFlags;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(EngOutlineLevelSystemNumber(i), row.abWant[i]) << "level " << i;
    }
}

TEST_F(CurrentOutline, EnsureDefaultStylesFillsOnlyWhatIsMissing)
{
    const DWORD s18 = Add('0', Style(1, 0, 0, Packed(18)));
    const DWORD s35 = Add('0', Style(1, 0, 0, Packed(35)));
    const WORD w51 = Write(51, 0, 0);
    // No packet with id 500 is made here. That the value survives shows that a slot which is
    // already filled is not looked up again.
    g_eng.wSysStyle34 = 500;   // already known: kept
    EngEnsureDefaultStyles();
    EXPECT_EQ(g_eng.wSysStyle18, s18);
    EXPECT_EQ(g_eng.wSysStyle35, s35);
    EXPECT_EQ(g_eng.wSysStyle34, 500);
    EXPECT_EQ(g_eng.wCurOutline, w51);
    g_eng.wCurOutline = 3;
    EngEnsureDefaultStyles();
    EXPECT_EQ(g_eng.wCurOutline, 3) << "a current definition stays";
}

}   // namespace
