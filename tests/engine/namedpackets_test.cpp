// namedpackets_test.cpp: named packets: packed system numbers, names of every named type, the
// lookups by name and number with the addition of a missing system style, the mark bit and the
// style checksum, over small prefixes built field by field.
#include "engine/pfxbuild.h"

#include "codes/stylerecord.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/nametable.h"
#include "engine/packchar.h"
#include "engine/pfxcache.h"
#include "support/seamcalls.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "support/testhome.h"

#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace pfxbuild;
// Declared here so that it overloads, rather than hides behind, a PutName of another file in a
// unity batch.
using pfxbuild::PutName;
using pfxbuild::Outline;
using pfxbuild::StylePacket;

LPCWSTR16 Wide16(const char16_t* psz)
{
    return reinterpret_cast<LPCWSTR16>(psz);
}

// The low seven bits go into byte 0 and the eighth into byte 1, each with 0x80 set; byte 1 stays 0
// when there is nothing for it. 200 is 0xC8: byte 0 is 0x48 | 0x80 = 0xC8 and byte 1 is 1 | 0x80 =
// 0x81. Unpacking gives 0x48 + (1 << 7) = 200.
TEST(PackedNames, PackUnpackAndForm)
{
    struct ROW { const char* name; UINT number; std::array<BYTE, 4> bytes; UINT unpacked; };
    const ROW rows[] = {
        {"16", 16, {0x90, 0x00, 0x00, 0x00}, 16},
        {"200 takes a high byte", 200, {0xC8, 0x81, 0x00, 0x00}, 200},
        {"127, the last without one", 127, {0xFF, 0x00, 0x00, 0x00}, 127},
        {"128", 128, {0x80, 0x81, 0x00, 0x00}, 128},
        {"only the low byte is packed", 0x110, {0x90, 0x00, 0x00, 0x00}, 16},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Nonzero filler shows that bytes 2 and 3 are cleared by the packing; read as 16-bit text,
        // they are the terminator.
        BYTE ab[4] = {1, 2, 3, 4};
        EXPECT_EQ(EngPackCharCode(r.number, ab), r.bytes[1]);
        EXPECT_EQ((std::array<BYTE, 4>{ab[0], ab[1], ab[2], ab[3]}), r.bytes);
        EXPECT_EQ(EngIsPackedCharCode(ab), 1);
        EXPECT_EQ(EngUnpackCharCode(ab), r.unpacked);
    }
    struct FORM { const char* name; std::array<BYTE, 4> bytes; int packed; };
    // A packed number needs 0x80 in byte 0, a byte 1 that is 0 or has 0x80, and zeros in bytes 2
    // and 3. Each of the first four rows breaks one of these conditions.
    const FORM forms[] = {
        {"byte 0 without 0x80", {0x10, 0x00, 0x00, 0x00}, 0},
        {"byte 1 neither 0 nor with 0x80", {0x90, 0x01, 0x00, 0x00}, 0},
        {"byte 2 set", {0x90, 0x00, 0x41, 0x00}, 0},
        {"byte 3 set", {0x90, 0x81, 0x00, 0x01}, 0},
        {"plain", {0x90, 0x81, 0x00, 0x00}, 1},
    };
    for (const FORM& f : forms) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(EngIsPackedCharCode(f.bytes.data()), f.packed);
    }
}

// A prefix area with the name table of slot 16 ("Heading 1") and slot 100 ("Legal").
class NamedPackets : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        // The table is reset before the resource file is exchanged, so that names loaded for an
        // earlier test do not answer here.
        EngNameTableReset();
        // Each slot takes two consecutive texts, the short name and then the long one, starting at
        // 2059 for slot 16. Slot 100 is therefore at 2059 + 2 * 84 = 2227.
        const std::vector<RESMODULE> modules = {{0, {
            {2059, "Heading 1"}, {2060, "Heading of level 1"},   // slot 16
            {2227, "Legal"}, {2228, "Legal numbering"},          // slot 100
        }}};
        const std::vector<uint8_t> image = ResWriteImage(modules);
        const std::string strPath = TestHome() + "/names.qrs";
        std::ofstream(strPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        ASSERT_TRUE(WresUseFile(strPath.c_str()));
        g_eng.doc.bPfxChange = 0;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        EngNameTableReset();
        WresReset();
        PfxAreaTest::TearDown();
    }
    // A box style with no children, its signed name length at 8 and the name from 10.
    DWORD AddBox(BYTE bType, SHORT nLength, const std::u16string& name, BYTE bFlags = 0)
    {
        BYTES b = Box(0, bFlags);
        PutWord(b, 8, WORD(nLength));
        PutName(b, 10, name);
        return Add(bType, b);
    }
    // Reads the stored packet itself, so a test can tell a change in the packet from one in the
    // cache.
    BYTE Byte(DWORD id, LONG at)
    {
        BYTE b = 0;
        EXPECT_EQ(readPrefixData(m_pArea, id, at, &b, 1), 1);
        return b;
    }
};

TEST_F(NamedPackets, SystemNameText)
{
    WCHAR16 wz[kPfxNameBuffer];
    PfxSystemNameText(16, wz);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(wz)), Packed(16));
    // 97 still yields the packed number as text, while 100 below yields the name from the table.
    PfxSystemNameText(97, wz);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(wz)), Packed(97));
    PfxSystemNameText(100, wz);
    EXPECT_EQ(Utf8(wz), "Legal");
    PfxSystemNameText(101, wz);   // an empty slot
    EXPECT_EQ(wz[0], 0);
}

TEST_F(NamedPackets, RecordNamesOfEveryNamedType)
{
    const DWORD style = Add('0', Style(1, 0, 7, u"Body Text"));
    const DWORD outline = Add('1', Outline(0, 0, u"Legal"));
    const DWORD plain = AddBox('B', 8, u"Dash");
    const DWORD zero = AddBox('A', 0, u"");
    const DWORD minus2 = AddBox('i', -2, u"");
    // 42 is even, so it is the limit of 40 bytes that rejects it and not the check for odd
    // lengths.
    const DWORD tooLong = AddBox('C', 42, u"");
    const DWORD odd = AddBox('D', 3, u"ab");
    // 40 is within the limit, but the packet has no such bytes after offset 10, so the check
    // against the packet's size has to catch it.
    const DWORD pastEnd = AddBox('B', 40, u"");
    BYTES unterminated = Box(0, 0);
    PutWord(unterminated, 8, 4);
    PutName(unterminated, 10, u"Ab", false);
    const DWORD noTerminator = Add('B', unterminated);
    // The bytes are those of a valid style; the packet type alone makes the lookup refuse it.
    const DWORD other = Add('9', Style(1, 0, 0, u"X"));
    const DWORD shortBox = Add('A', BYTES{1});
    struct ROW { const char* name; DWORD id; int result; std::u16string text; };
    // A length of 0 or below stands for a one-character name, 0xFF plus the length: 0 gives 0x00FF
    // and -2 gives 0x00FD.
    const ROW rows[] = {
        {"style: the cached name", style, 1, u"Body Text"},
        {"outline definition", outline, 1, u"Legal"},
        {"box style", plain, 1, u"Dash"},
        {"length 0 gives 0x00FF", zero, 1, u"\u00FF"},
        {"length -2 gives 0x00FD", minus2, 1, u"\u00FD"},
        {"a name above 40 bytes is damage", tooLong, 0, u""},
        {"an odd length is damage", odd, 0, u""},
        {"a name past the packet's end", pastEnd, 0, u""},
        {"a name without its terminator ends at its length", noTerminator, 1, u"Ab"},
        {"another type", other, 0, u""},
        {"a short read", shortBox, 0, u""},
        {"a missing packet", 99, 0, u""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The buffer starts with a character that no row expects, so a call that answers 1 without
        // writing is noticed.
        WCHAR16 wz[kPfxNameBuffer] = {0x55};
        ASSERT_EQ(PfxFontRecordGet(r.id, wz), r.result);
        if (r.result == 1) {
            EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(wz)), r.text);
        }
    }
}

TEST_F(NamedPackets, FindByNameIgnoresCaseAndWalksInIdOrder)
{
    const DWORD box = AddBox('B', 8, u"Body");   // not a style: never found
    const DWORD first = Add('0', Style(1, 0, 0, u"Body"));
    const DWORD second = Add('1', Outline(0, 0, u"BODY"));
    ASSERT_NE(box, 0u);
    EXPECT_EQ(PfxFindFontByName(Wide16(u"bOdY")), first);
    EXPECT_EQ(PfxFindFontByName(Wide16(u"Missing")), 0);
    // Without a cache entry (a header too short to decode) a packet is skipped.
    ASSERT_EQ(setPrefixSize(m_pArea, first, 4), 0);
    // The cached entry has to go after the packet was cut to 4 bytes; while it stayed, the lookup
    // could still answer with the old name.
    PfxCacheDrop(first);
    EXPECT_EQ(PfxFindFontByName(Wide16(u"body")), second);
}

// A packed number is first turned into its system text, here 100 into "Legal", and is then looked
// for without regard to case. A '0' packet of that name does not count, but a '1' packet does.
TEST_F(NamedPackets, PackedNumberFindsOutlineUnderItsSystemText)
{
    const DWORD style = Add('0', Style(1, 0, 0, u"Legal"));
    EXPECT_EQ(PfxFindFontByName(reinterpret_cast<LPCWSTR16>(Packed(100).c_str())), 0)
        << "a style stored under the text is not the system style";
    const DWORD outline = Add('1', Outline(0, 0, u"legal"));
    EXPECT_EQ(PfxFindFontByName(reinterpret_cast<LPCWSTR16>(Packed(100).c_str())), outline);
    // The plain text matches both packets, and the style wins because it has the lower id.
    EXPECT_EQ(PfxFindFontByName(Wide16(u"Legal")), style);
    WORD wId = 0xFFFF;
    // This lookup returns a status, 0 for found and 1 for not found, and hands the id out through
    // the pointer. On failure the id is set to 0, so the 0xFFFF or an earlier id does not survive.
    EXPECT_EQ(PfxFindFontByCode(100, &wId), 0);
    EXPECT_EQ(wId, outline);
    EXPECT_EQ(PfxFindFontByCode(101, &wId), 1);
    EXPECT_EQ(wId, 0);
}

TEST_F(NamedPackets, GetOrAddCreatesOnlyMissingSystemStyles)
{
    const DWORD named = Add('0', Style(2, 0, 0, u"Quote"));
    // Ids are given out in sequence, so the created packet can be named in advance. This holds as
    // long as none of the earlier rows adds a packet, which the type check in the loop confirms.
    const DWORD made = named + 1;   // the system style built next
    WORD wId = 0;
    BYTE bKind = 0;
    struct ROW { const char* name; std::u16string text; int result; DWORD id; BYTE kind; BYTE change;
                 size_t creates; };
    // The creating row must stay last: once its packet exists, the check that nothing was made
    // would fail for the rows that add nothing. 130 lies in the unnamed range 127 to 235, so it is
    // refused although it packs correctly.
    const ROW rows[] = {
        {"found by name", u"quote", 0, named, 2, 0, 0},
        {"a missing text name adds nothing", u"Nothing", kPfxErrNoStyle, 0, 0, 0, 0},
        {"a packed 130 is no system name", Packed(130), kPfxErrNoStyle, 0, 0, 0, 0},
        {"a missing system style is created", Packed(16), 0, made, 1,
         kEngPfxChanged | kEngPfxStylesChanged, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The change flags are cleared per row, so a row sees what its own call sets and nothing
        // left by the one before.
        g_eng.doc.bPfxChange = 0;
        EngSeamCallsClear();
        bKind = 0;
        EXPECT_EQ(PfxFontGetOrAdd(reinterpret_cast<LPCWSTR16>(r.text.c_str()), &wId, &bKind), r.result);
        EXPECT_EQ(wId, r.id);
        EXPECT_EQ(bKind, r.kind);
        EXPECT_EQ(g_eng.doc.bPfxChange, r.change);
        EXPECT_EQ(getPrefixType(m_pArea, made) == '0', r.creates != 0) << "the system style's packet was made";
    }
    // A creation that fails (a system number without a built-in definition) answers 0x5002 and
    // leaves the flags.
    g_eng.doc.bPfxChange = 0;
    EXPECT_EQ(PfxFontGetOrAdd(reinterpret_cast<LPCWSTR16>(Packed(127).c_str()), &wId, &bKind), kPfxErrNoStyle);
    EXPECT_EQ(g_eng.doc.bPfxChange, 0);
}

TEST_F(NamedPackets, MarkBitOfEachFlagByte)
{
    const DWORD style = Add('0', Style(1, 0x40, 0, u"S"));
    const DWORD outline = Add('1', Outline(0x20, 0, u"O"));
    const DWORD box = Add('C', Box(3, 0x10));
    struct ROW { const char* name; DWORD id; LONG at; BYTE before; };
    // Each flag byte starts with a different bit set, which shows that marking and unmarking keep
    // the other bits. The box has n = 3, so its flag byte is at 2 * 3 + 7 = 13.
    const ROW rows[] = {
        {"style: byte 27", style, 27, 0x40},
        {"outline definition: byte 18", outline, 18, 0x20},
        {"box style: byte 2n + 7", box, 13, 0x10},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(PfxNamedPacketMark(r.id), 1);
        EXPECT_EQ(Byte(r.id, r.at), r.before | kPfxFlagMark);
        ASSERT_NE(PfxCacheGet(r.id), nullptr);
        EXPECT_EQ(PfxCacheGet(r.id)->bFlags, r.before | kPfxFlagMark) << "the cache follows";
        // This call takes the mark bit away again, in the packet and in the cache alike.
        EXPECT_EQ(PfxTouchPacket254(r.id), 1);
        EXPECT_EQ(Byte(r.id, r.at), r.before);
        EXPECT_EQ(PfxCacheGet(r.id)->bFlags, r.before);
    }
    const DWORD nine = Add('9', Style(1, 0, 0, u"S"));
    // For a type without a mark bit the answer is the type character itself, so callers must
    // compare with 1 and not merely test for nonzero.
    EXPECT_EQ(PfxNamedPacketMark(nine), '9');
    EXPECT_EQ(Byte(nine, 27), 0) << "another type is left alone";
    // A box whose flag byte lies past its end: the read fails, nothing is written.
    const DWORD broken = Add('A', BYTES{0x40, 0x00});
    EXPECT_NE(PfxNamedPacketMark(broken), 1);
    // The size is checked because a write to the missing flag byte could have lengthened the
    // packet.
    EXPECT_EQ(getPrefixSize(m_pArea, broken), 2);
}

// An independent model of the checksum to compare with. It covers the four sections, then the lead
// word low byte first, then the kind; the name is not part of it. A result of 0 becomes 1.
WORD Reference(const std::array<BYTES, 4>& sections, WORD wLead, BYTE bKind)
{
    // The sum starts from the sizes of the first two sections alone; the other two contribute just
    // their bytes. The sections of the next test give 4 + 1 = 5.
    WORD s = WORD(sections[0].size() + sections[1].size());
    // The byte is added and the sum shifted left by one, while the top bit of the old value, not
    // of the new sum, enters at the bottom. From 5, byte 0x41 gives (0x41 + 5) << 1 = 0x8C.
    auto step = [&](BYTE b) { s = WORD((s >> 15) | WORD((b + s) << 1)); };
    for (const BYTES& sec : sections)
        for (BYTE b : sec)
            step(b);
    step(BYTE(wLead));
    step(BYTE(wLead >> 8));
    step(bKind);
    return s == 0 ? 1 : s;
}

TEST_F(NamedPackets, ChecksumOverPacketAndRecordAgree)
{
    WORD s = 0x8001;
    PfxStyleChecksumStep(0x10, &s);
    // 0x10 + 0x8001 = 0x8011, shifted to 0x10022 and cut to 0x0022; the old top bit makes it
    // 0x0023.
    EXPECT_EQ(s, WORD(((0x8001 >> 15) | ((0x10 + 0x8001) << 1)) & 0xFFFF));

    const std::array<BYTES, 4> sections = {BYTES{0x41, 0xDD, 0x0A, 0x05}, BYTES{0x42}, BYTES{0x43, 0x44},
                                           BYTES{}};
    const DWORD id = Add('0', StylePacket(2, 0x1234, u"Quote", sections));
    ASSERT_EQ(PfxStyleChecksumUpdate(id, TRUE), 0);
    BYTE ab[2] = {};
    ASSERT_EQ(readPrefixData(m_pArea, id, 28, ab, 2), 2);
    // The checksum is stored at bytes 28 and 29, low byte first.
    const WORD wStored = WORD(ab[0] | (ab[1] << 8));
    EXPECT_EQ(wStored, Reference(sections, 0x1234, 2));
    EXPECT_EQ(PfxCacheGet(id)->wHeader, wStored) << "the cache was refreshed";

    STYRECORD rec{};
    ASSERT_EQ(PfxReadEntryDescriptor(id, &rec), 0);
    EXPECT_EQ(rec.awLead[1], 0x1234);
    // Unlike the length in a box style, this one includes the terminator: five characters and a 0
    // make 12 bytes.
    EXPECT_EQ(rec.cbName, 12u);
    EXPECT_EQ(rec.acbSection[0], 4u);
    EXPECT_EQ(rec.acbSection[2], 2u);
    EXPECT_EQ(rec.bKind, 2);
    EXPECT_EQ(rec.wChecksum, wStored);
    EXPECT_EQ(rec.wSecondName, 12);
    EXPECT_EQ(rec.abNameText[0], 'Q');
    BYTES text;
    for (const BYTES& sec : sections)
        text.insert(text.end(), sec.begin(), sec.end());
    // Computing from the descriptor and the joined sections must give what was stored from the
    // packet. The record already holds the checksum at this point, so that field must not enter
    // the sum.
    EXPECT_EQ(PfxStyleChecksumCompute(&rec, text.data(), text.size()), wStored);
}

TEST_F(NamedPackets, ChecksumOfZeroIsStoredAsOneAndDamageWritesNothing)
{
    // Empty sections, word 0 and kind 0 fold to 0.
    const DWORD zero = Add('0', StylePacket(0, 0, u"Z", {}));
    ASSERT_EQ(PfxStyleChecksumUpdate(zero, FALSE), 0);
    EXPECT_EQ(Byte(zero, 28), 1);
    EXPECT_EQ(Byte(zero, 29), 0);

    // Section sizes reaching past the packet's end: nothing read past it, nothing written.
    BYTES b = StylePacket(1, 0, u"D", {BYTES{1, 2}, BYTES{}, BYTES{}, BYTES{}});
    // The sizes add up to 0x1FFEF, more than 16 bits hold, so a bounds check on a wrapped sum
    // would work with the wrong total.
    PutWord(b, 10, 0xFFF0);
    PutWord(b, 12, 0xFFFF);
    // A known value in the checksum field, so that a write despite the damage would show.
    PutWord(b, 28, 0x7777);
    const DWORD damaged = Add('0', b);
    EXPECT_EQ(PfxStyleChecksumUpdate(damaged, TRUE), 1);
    EXPECT_EQ(Byte(damaged, 28), 0x77);
    // Eight bytes end well before the checksum field at 28.
    const DWORD shortStyle = Add('0', BYTES(8, 0));
    EXPECT_EQ(PfxStyleChecksumUpdate(shortStyle, TRUE), 1);
}

TEST_F(NamedPackets, EntryDescriptorOfAShortPacketAndAFailedRead)
{
    STYRECORD rec{};
    // A leftover value that the read has to clear, although the packet ends before the kind.
    rec.bKind = 9;
    const DWORD tiny = Add('0', BYTES{1, 0, 2, 0});
    ASSERT_EQ(PfxReadEntryDescriptor(tiny, &rec), 0);
    EXPECT_EQ(rec.awLead[0], 1);
    EXPECT_EQ(rec.awLead[1], 2);
    EXPECT_EQ(rec.bKind, 0) << "what the packet lacks reads as 0";
    EXPECT_NE(PfxReadEntryDescriptor(77, &rec), 0) << "a missing packet passes on the error";
}

}   // namespace
