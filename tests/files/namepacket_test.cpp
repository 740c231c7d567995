// namepacket_test.cpp: file names in prefix packets: long and short forms, the layouts of both
// modes, embedded copies, limits, damaged packets, failures part way, reading straight from a
// document file, and random names written and read back.
#include "files/fakeitem.h"

#include "core/app.h"
#include "core/filname.h"
#include "engine/engstate.h"
#include "files/namepacket.h"
#include "files/namesetter.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/win/heap.h"
#include "support/seamcalls.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <array>
#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace {

using BYTES = std::vector<BYTE>;

// A short-name source that upper-cases the name and keeps its first eight characters after the
// last '/', as an 8.3 file system would; names of eight characters or fewer keep their form.
DWORD UpperEightSource(LPCSTR pszLong, LPSTR pszShort, DWORD cch)
{
    // Only the part after the last '/' is changed: "/d/longname.qmd" has the leaf "longname.qmd",
    // which becomes "longna~1" and then "LONGNA~1", giving "/d/LONGNA~1". A text without '/' is
    // treated as all leaf.
    std::string s = pszLong;
    const size_t iSlash = s.rfind('/');
    std::string leaf = iSlash == std::string::npos ? s : s.substr(iSlash + 1);
    // The dot counts as a character and the extension gets no treatment of its own: "a.b" has
    // three characters and stays whole, while a leaf of nine loses its end.
    if (leaf.size() > 8)
        leaf = leaf.substr(0, 6) + "~1";
    // toupper is undefined for negative values, and the bytes of a UTF-8 name can be negative as
    // char, hence the cast.
    for (char& c : leaf)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    s = (iSlash == std::string::npos ? "" : s.substr(0, iSlash + 1)) + leaf;
    // Follows the Windows convention for such calls: a buffer that is too small is left untouched
    // and the answer is the size needed with the terminator; on success the answer is the length
    // without it.
    if (s.size() + 1 > cch)
        return DWORD(s.size() + 1);
    std::memcpy(pszShort, s.c_str(), s.size() + 1);
    return DWORD(s.size());
}

// A short-name source that fails, as for a file that does not exist.
DWORD FailingSource(LPCSTR, LPSTR, DWORD) { return 0; }

class NamePacketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        // The source is shared by the whole program, so the former one is kept and put back in
        // TearDown. With this one the short forms do not depend on the machine's file system.
        m_pfnSaved = FilSetShortNameSource(&UpperEightSource);
    }
    void TearDown() override
    {
        // Comes first, so that a test which stopped with a failing allocation still armed does not
        // disturb the clean-up after it.
        PlatHeapFailReset();
        (void)FilSetShortNameSource(m_pfnSaved);
        freePrefixArea(m_pArea);
    }
    BYTES Data(DWORD dwId) const
    {
        // A packet that does not exist has size -1, which gives an empty vector here instead of a
        // huge one.
        const LONG cb = getPrefixSize(m_pArea, dwId);
        BYTES b(size_t(cb > 0 ? cb : 0), 0);
        if (cb > 0) {
            EXPECT_EQ(readPrefixData(m_pArea, dwId, 0, b.data(), cb), cb);
        }
        return b;
    }
    // The packet ids the area holds, of any type.
    std::vector<DWORD> Ids() const
    {
        std::vector<DWORD> v;
        // Type 255 matches every type, and getPrefix answers the first id at or after the one
        // given, or 0 at the end. Going on from dw + 1 therefore lists the ids in rising order,
        // and two lists can be compared directly.
        for (DWORD dw = getPrefix(m_pArea, 255, 1); dw != 0; dw = getPrefix(m_pArea, 255, dw + 1))
            v.push_back(dw);
        return v;
    }
    // The name a packet loads as, in 8-bit text; "?" when none.
    std::string Load(DWORD dwId, int nMode) const
    {
        FILNAMEHOLDER h{};
        char sz[700];
        // The conversion runs only after a successful load. The holder is destroyed on both ways
        // out, so a failed load has to leave it in a state that can be destroyed.
        const bool f = FilNameLoadFromPacket(&h, m_pArea, dwId, nMode) && FilNameToAnsi(&h, sz, sizeof sz);
        FilNameDestroy(&h);
        return f ? sz : "?";
    }
    static BYTES Text16(const std::u16string& s)
    {
        // Low byte first and with a two-byte terminator, as the packets hold text: "ab" gives 61
        // 00 62 00 00 00, six bytes.
        BYTES b;
        for (char16_t c : s) {
            b.push_back(BYTE(c));
            b.push_back(BYTE(c >> 8));
        }
        b.push_back(0);
        b.push_back(0);
        return b;
    }
    static BYTES Words(std::initializer_list<WORD> words)
    {
        // The same low-byte-first order as Text16, but without a terminator, so that Cat can put
        // an index in front of a text.
        BYTES b;
        for (WORD w : words) {
            b.push_back(BYTE(w));
            b.push_back(BYTE(w >> 8));
        }
        return b;
    }
    static BYTES Cat(BYTES a, const BYTES& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    PFXAREA* m_pArea = nullptr;
    FILSHORTNAMEPROC m_pfnSaved = nullptr;
};

TEST_F(NamePacketTest, LongAndShortFormsByTheirDifference)
{
    CFakeNameItem item(u"@DADedadar\\Docs\\x");
    QMFNAME itemName{kQmfnItem, &item, nullptr};
    struct ROW {
        const char* name;
        QMFNAME rec;
        FILSHORTNAMEPROC pfn;
        WORD wCode;
        std::u16string longForm;
        std::u16string shortForm;
    };
    // The answer is 0 when both forms agree apart from letter case, and then the short buffer
    // receives the long form's spelling: "/d/A.B" from the source is dropped for "/d/a.b". A
    // source that answers 0 has the same effect. The item's text has no '/', so the source
    // shortens it as one leaf to "@DADED~1".
    const ROW rows[] = {
        {"empty", {kQmfnAnsi, const_cast<char*>(""), nullptr}, &UpperEightSource, kFilNameNoName, u"", u""},
        {"no text", {kQmfnAnsi, nullptr, nullptr}, &UpperEightSource, kFilNameNoName, u"", u""},
        {"a short form that differs", {kQmfnAnsi, const_cast<char*>("/d/longname.qmd"), nullptr}, &UpperEightSource,
         kFilNameTagLong, u"/d/longname.qmd", u"/d/LONGNA~1"},
        {"the same ignoring case keeps the long case", {kQmfnWide, const_cast<char16_t*>(u"/d/a.b"), nullptr},
         &UpperEightSource, 0, u"/d/a.b", u"/d/a.b"},
        {"no short form: the long one", {kQmfnOem, const_cast<char*>("/d/Long Name.qmd"), nullptr}, &FailingSource, 0,
         u"/d/Long Name.qmd", u"/d/Long Name.qmd"},
        {"this system's own source", {kQmfnAnsi, const_cast<char*>("/d/Long Name.qmd"), nullptr}, nullptr, 0,
         u"/d/Long Name.qmd", u"/d/Long Name.qmd"},
        {"a namespace item", itemName, &UpperEightSource, kFilNameTagItem, u"@DADedadar\\Docs\\x", u"@DADED~1"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        (void)FilSetShortNameSource(r.pfn);
        WCHAR16 awLong[kFilLongNameUnits];
        WCHAR16 awShort[kFilShortNameUnits];
        EXPECT_EQ(FilNameGetLongAndShort(&r.rec, awLong, kFilLongNameUnits, awShort, kFilShortNameUnits), r.wCode);
        EXPECT_EQ(std::u16string(awLong, awLong + std::char_traits<char16_t>::length(reinterpret_cast<char16_t*>(awLong))),
                  r.longForm);
        EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(awShort)), r.shortForm);
    }
}

TEST_F(NamePacketTest, ModeZeroKeepsTheLongNameInAChild)
{
    const QMFNAME name{kQmfnAnsi, const_cast<char*>("/d/longname.qmd"), nullptr};
    const DWORD dwId = FilStoreNamePacket(m_pArea, 22, 8, 0, &name, kFilNameModeChild);
    ASSERT_NE(dwId, 0u);
    EXPECT_EQ(getPrefixType(m_pArea, dwId), 22);
    // The caller's flag 8 is kept, and the writer adds 0x01, the bit that says the data begins
    // with an index of children.
    EXPECT_EQ(getPrefixFlags(m_pArea, dwId), 8 | 0x01);
    const BYTES data = Data(dwId);
    ASSERT_GE(data.size(), 6u);
    // The index starts with the count in bytes 0 and 1; the first child's id follows in bytes 2
    // and 3, low byte first.
    const WORD wChild = WORD(data[2] | (data[3] << 8));
    // Six bytes of index, namely the count 1, the child's id and its tag, and then the short name
    // with its terminator. The long name is in the child alone.
    EXPECT_EQ(data, Cat(Words({1, wChild, kFilNameTagLong}), Text16(u"/d/LONGNA~1")));
    EXPECT_EQ(getPrefixType(m_pArea, wChild), kFilPktLongNameChild);
    EXPECT_EQ(Data(wChild), Text16(u"/d/longname.qmd"));
    EXPECT_EQ(Load(dwId, kFilNameModeChild), "/d/longname.qmd");
    // The two are the name's packet and its child.
    EXPECT_EQ(Ids().size(), 2u) << "no long-name record in mode 0";
}

TEST_F(NamePacketTest, ModeOneKeepsTheLongNameInARecordAndDropsItOnceStale)
{
    const QMFNAME name{kQmfnAnsi, const_cast<char*>("/d/longname.qmd"), nullptr};
    const DWORD dwId = FilStoreNamePacket(m_pArea, 22, 0, 0, &name, kFilNameModeRecord);
    ASSERT_NE(dwId, 0u);
    EXPECT_EQ(getPrefixFlags(m_pArea, dwId), 0) << "no index";
    // Eleven characters and a terminator make 24 bytes. In this mode the packet holds nothing but
    // this text, so a reader that knows no records still finds a name.
    const BYTES shortText = Text16(u"/d/LONGNA~1");
    EXPECT_EQ(Data(dwId), shortText);
    const DWORD dwRecord = getPrefix(m_pArea, kFilPktLongNameRecord, 1);
    ASSERT_NE(dwRecord, 0u);
    EXPECT_EQ(getPrefixFlags(m_pArea, dwRecord), kFilLongNameRecordFlags);
    // The record's ten-byte head: the count 1, the id and the type of the packet it belongs to,
    // then the short text's length as a 32-bit value in two words, here 24 and 0. The short text
    // is repeated after it, so that a later change of the packet can be noticed.
    const BYTES head = Cat(Words({1, WORD(dwId), 22}), Words({WORD(shortText.size()), 0}));
    EXPECT_EQ(Data(dwRecord), Cat(Cat(head, shortText), Text16(u"/d/longname.qmd")));
    EXPECT_EQ(Load(dwId, kFilNameModeRecord), "/d/longname.qmd");
    EXPECT_EQ(Load(dwId, kFilNameModeChild), "/d/LONGNA~1") << "mode 0 does not look for records";
    // The packet rewritten with another short name: its record is stale and goes at the next
    // mode-1 load.
    const BYTES other = Text16(u"/d/OTHERN~1");
    // The new text is also 24 bytes long, so the length cannot give the record away: only
    // comparing the short texts shows that it is stale.
    ASSERT_EQ(setPrefixSize(m_pArea, dwId, LONG(other.size())), 0);
    ASSERT_EQ(writePrefixData(m_pArea, dwId, 0, other.data(), LONG(other.size())), LONG(other.size()));
    EXPECT_EQ(Load(dwId, kFilNameModeChild), "/d/OTHERN~1");
    // Ten bytes of head, 24 of short text and 32 of long text, 66 in all: the record is untouched.
    // This has to be checked before the mode-1 load below, which deletes it.
    EXPECT_EQ(getPrefixSize(m_pArea, dwRecord), LONG(head.size() + shortText.size() + 32)) << "mode 0 deletes nothing";
    EXPECT_EQ(Load(dwId, kFilNameModeRecord), "/d/OTHERN~1");
    EXPECT_EQ(getPrefixSize(m_pArea, dwRecord), -1) << "the stale record is deleted";
}

TEST_F(NamePacketTest, PacketLayoutsByTypeAndForm)
{
    CFakeNameItem item(u"@DADedadar\\Docs\\memo");
    const QMFNAME itemName{kQmfnItem, &item, nullptr};
    const QMFNAME same{kQmfnWide, const_cast<char16_t*>(u"/d/a.b"), nullptr};
    const QMFNAME ansi{kQmfnAnsi, const_cast<char*>("/d/longname.qmd"), nullptr};
    const QMFNAME oem{kQmfnOem, const_cast<char*>("/d/\xC3\xBC"), nullptr};
    const QMFNAME empty{kQmfnWide, const_cast<char16_t*>(u""), nullptr};
    const QMFNAME ole{kQmfnOleObject, const_cast<char16_t*>(u"obj"), nullptr};
    struct ROW {
        const char* name;
        const QMFNAME* pName;
        BYTE bType;
        int nMode;
        BYTE bFlags;                 // expected
        // The child's id is known only once the packet has been made, so the loop writes EE EE
        // over the real id before it compares.
        BYTES data;                  // expected, with the child id as 0xEEEE
        const char* pszLoaded;       // the mode's load of it
    };
    // Types 7, 12 and 89 are split into a short and a long form where the two differ; 30 and 31
    // take the whole name as one text. The item's child is tagged as an item and not as a long
    // name, and so the load answers the short form.
    const ROW rows[] = {
        {"a name whose forms agree: no child", &same, 89, 0, 0, Text16(u"/d/a.b"), "/d/a.b"},
        {"a namespace item in mode 0", &itemName, 7, 0, 0x01,
         Cat(Words({1, 0xEEEE, kFilNameTagItem}), Text16(u"@DADED~1")), "@DADED~1"},
        {"another type holds the whole 8-bit name", &ansi, 30, 0, 0, Text16(u"/d/longname.qmd"), "/d/longname.qmd"},
        {"another type holds the whole OEM name", &oem, 31, 0, 0, Text16(u"/d/\u00FC"), "/d/\xC3\xBC"},
        {"low byte of the type decides", &ansi, BYTE(0x0C), 0, 0x01,
         Cat(Words({1, 0xEEEE, kFilNameTagLong}), Text16(u"/d/LONGNA~1")), "/d/longname.qmd"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const DWORD dwId = FilStoreNamePacket(m_pArea, r.bType, 0, 0, r.pName, r.nMode);
        ASSERT_NE(dwId, 0u);
        EXPECT_EQ(getPrefixFlags(m_pArea, dwId), r.bFlags);
        BYTES data = Data(dwId);
        // Only a packet with the index bit has an id in bytes 2 and 3; in the others these bytes
        // are the second character of the text and must stay.
        if ((r.bFlags & 0x01) != 0 && data.size() >= 4) {
            const WORD wChild = WORD(data[2] | (data[3] << 8));
            EXPECT_EQ(getPrefixType(m_pArea, wChild), kFilPktLongNameChild);
            data[2] = data[3] = 0xEE;
        }
        EXPECT_EQ(data, r.data);
        EXPECT_EQ(Load(dwId, r.nMode), r.pszLoaded);
    }
    // Counted after the rows above have stored theirs, so that a packet or child left by one of
    // the refused names below would show.
    const size_t nPackets = Ids().size();
    EXPECT_EQ(FilStoreNamePacket(m_pArea, 24, 0, 0, &empty, 0), 0u) << "an empty name";
    EXPECT_EQ(FilStoreNamePacket(m_pArea, 30, 0, 0, &empty, 0), 0u) << "an empty name of another type";
    EXPECT_EQ(FilStoreNamePacket(m_pArea, 30, 0, 0, &ole, 0), 0u) << "a form another type cannot hold";
    EXPECT_EQ(FilStoreNamePacket(m_pArea, 24, 0, 0, nullptr, 0), 0u);
    EXPECT_EQ(Ids().size(), nPackets) << "no packet for any of them";
}

TEST_F(NamePacketTest, ATextPastSixHundredBytesLoadsCutAndEnded)
{
    // The load stops at 600 bytes, of which two are the terminator: 299 of the 320 characters come
    // back.
    const std::u16string longText(320, u'n');            // 640 bytes and a terminator
    const BYTES bytes = Text16(longText);
    const DWORD dwId = newPrefix(m_pArea, 30, 0, LONG(bytes.size()));
    ASSERT_EQ(writePrefixData(m_pArea, dwId, 0, bytes.data(), LONG(bytes.size())), LONG(bytes.size()));
    FILNAMEHOLDER h{};
    ASSERT_TRUE(FilNameLoadFromPacket(&h, m_pArea, dwId));
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(h.pName->pValue)), std::u16string(299, u'n'));
    FilNameDestroy(&h);
    // A text that ends within the limit keeps every character, ended or not.
    const BYTES open = {'a', 0, 'b', 0};
    // Four bytes for two characters, with no terminator in the packet: the load has to add one.
    const DWORD dwOpen = newPrefix(m_pArea, 24, 0, 4);
    ASSERT_EQ(writePrefixData(m_pArea, dwOpen, 0, open.data(), 4), 4);
    EXPECT_EQ(Load(dwOpen, kFilNameModeChild), "ab");
}

TEST_F(NamePacketTest, DamagedIndexesAndRecordsNameNothing)
{
    // An index whose count runs past the packet.
    const BYTES badIndex = Cat(Words({40, 3, 0x9801}), Text16(u"x"));
    // Each child takes an id word and a tag word, so a count of 40 needs 2 + 40 * 4 = 162 bytes,
    // while the packet has ten.
    const DWORD dwBad = newPrefix(m_pArea, 24, 0x01, LONG(badIndex.size()));
    ASSERT_EQ(writePrefixData(m_pArea, dwBad, 0, badIndex.data(), LONG(badIndex.size())), LONG(badIndex.size()));
    EXPECT_EQ(Load(dwBad, kFilNameModeChild), "?");
    FILNAMEHOLDER h{};
    EXPECT_FALSE(FilNameLoadFromPacket(&h, m_pArea, dwBad, kFilNameModeRecord));
    EXPECT_EQ(h.pName, nullptr);
    // A long-name child that names its own packet is not followed.
    const DWORD dwSelf = newPrefix(m_pArea, 24, 0x01, 0);
    const BYTES self = Cat(Words({1, WORD(dwSelf), 0x9801}), Text16(u"own"));
    ASSERT_EQ(writePrefixData(m_pArea, dwSelf, 0, self.data(), LONG(self.size())), LONG(self.size()));
    // The index itself is well formed, so the text behind it still answers.
    EXPECT_EQ(Load(dwSelf, kFilNameModeChild), "own");
    // A long-name record whose short length runs past it: the packet keeps its short name.
    const QMFNAME name{kQmfnAnsi, const_cast<char*>("/d/longname.qmd"), nullptr};
    const DWORD dwId = FilStoreNamePacket(m_pArea, 22, 0, 0, &name, kFilNameModeRecord);
    const DWORD dwRecord = getPrefix(m_pArea, kFilPktLongNameRecord, 1);
    ASSERT_NE(dwRecord, 0u);
    // Low word first, this is the length 0x7FFFFFF0, close to the largest signed 32-bit value.
    // Adding 16 to it would already overflow, so a bounds check has to compare without such a sum.
    // Offset 6 is the length's place after the three words of count, id and type.
    const BYTES huge = Words({0xFFF0, 0x7FFF});
    ASSERT_EQ(writePrefixData(m_pArea, dwRecord, 6, huge.data(), 4), 4);
    EXPECT_EQ(Load(dwId, kFilNameModeRecord), "/d/LONGNA~1");
}

// Every allocation of the writer made to fail in turn: a failed write leaves the area as it
// was; a write that answers a packet loads back the name, the long one unless only the
// long-name record failed.
TEST_F(NamePacketTest, AFailurePartWayLeavesNothingBehind)
{
    // An array with an address of its own: the last check below compares pointers to tell the rows
    // with this name from the embedded one.
    char szSource[] = "/d/longname.qmd";
    const std::string strFile = TestHome() + "/embedme.bin";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // writer reads it.
    std::ofstream(strFile) << std::string(3000, 'e');
    const QMFNAME longName{kQmfnAnsi, szSource, nullptr};
    const QMFNAME embedName{kQmfnAnsi, const_cast<char*>(strFile.c_str()), nullptr};
    struct ROW { const char* name; const QMFNAME* pName; BYTE bEmbed; int nMode; };
    const ROW rows[] = {
        {"mode 0", &longName, 0, kFilNameModeChild},
        {"mode 1", &longName, 0, kFilNameModeRecord},
        {"embedded", &embedName, 1, kFilNameModeChild},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        int nFailed = 0;
        int nAnswered = 0;
        // A low nth hits an allocation of the store; once nth is past the last one, nothing fails
        // and the store succeeds. Each pass starts with a new area, so that every failure meets
        // the same state.
        for (unsigned nth = 1; nth <= 40; ++nth) {
            freePrefixArea(m_pArea);
            m_pArea = newPrefixArea();
            const QMFNAME keep{kQmfnAnsi, const_cast<char*>("/before"), nullptr};
            // The area must not be empty beforehand: a clean-up that removed too much would take
            // this packet along and change the list of ids.
            ASSERT_NE(FilStoreNamePacket(m_pArea, 30, 0, 0, &keep, 0), 0u);
            const std::vector<DWORD> before = Ids();
            PlatHeapFailAt(nullptr, nth);
            const DWORD dwId = FilStoreNamePacket(m_pArea, 22, 0, r.bEmbed, r.pName, r.nMode);
            // Disarmed at once, since the checks below allocate too and must not use up the
            // failure.
            PlatHeapFailReset();
            if (dwId == 0) {
                ++nFailed;
                EXPECT_EQ(Ids(), before) << "allocation " << nth;
                continue;
            }
            ++nAnswered;
            const std::string strLoaded = Load(dwId, r.nMode);
            // In mode 1 a record that cannot be made does not fail the name. The packet stays with
            // its short text, and the load can then answer only that.
            if (r.nMode == kFilNameModeRecord && getPrefix(m_pArea, kFilPktLongNameRecord, 1) == 0)
                EXPECT_EQ(strLoaded, "/d/LONGNA~1") << "only the record went, allocation " << nth;
            else
                EXPECT_EQ(strLoaded, r.pName->pValue == szSource ? std::string(szSource) : strFile) << "allocation " << nth;
        }
        // Both outcomes have to occur: without a failure nothing was tested, and without a success
        // the 40 passes did not reach past the last allocation.
        EXPECT_GT(nFailed, 0);
        EXPECT_GT(nAnswered, 0);
    }
}

TEST_F(NamePacketTest, AnEmbeddedCopyComesFirstAndHoldsTheFile)
{
    const std::string strFile = TestHome() + "/embedded-source.dat";
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += char(i * 7);
    // Binary mode matters, because i * 7 runs through all 256 byte values, line ends and zeros
    // among them, as 7 is odd.
    std::ofstream(strFile, std::ios::binary) << bytes;
    const QMFNAME name{kQmfnAnsi, const_cast<char*>(strFile.c_str()), nullptr};
    const DWORD dwId = FilStoreNamePacket(m_pArea, 25, 0, 1, &name, kFilNameModeChild);
    ASSERT_NE(dwId, 0u);
    const BYTES data = Data(dwId);
    ASSERT_GE(data.size(), 10u);
    const WORD wEmbed = WORD(data[2] | (data[3] << 8));
    const WORD wLong = WORD(data[4] | (data[5] << 8));
    // With two children the ids come first and their tags follow in the same order, ten bytes in
    // all: 2 for the count, 4 for the ids and 4 for the tags. A reader needs the count to find
    // where the tags begin.
    EXPECT_EQ(BYTES(data.begin(), data.begin() + 10), Words({2, wEmbed, wLong, kFilNameTagEmbedded, kFilNameTagLong}));
    EXPECT_EQ(getPrefixType(m_pArea, wEmbed), kFilPktEmbeddedFile);
    const BYTES copy = Data(wEmbed);
    EXPECT_EQ(std::string(copy.begin(), copy.end()), bytes);
    // The loader has to choose the child by its tag: the first one holds the file's bytes, not a
    // name.
    EXPECT_EQ(Load(dwId, kFilNameModeChild), strFile);
    // A file that cannot be read fails the whole name and leaves nothing.
    const std::vector<DWORD> before = Ids();
    const std::string strMissing = TestHome() + "/no-such-file.dat";
    const QMFNAME missing{kQmfnAnsi, const_cast<char*>(strMissing.c_str()), nullptr};
    EXPECT_EQ(FilStoreNamePacket(m_pArea, 25, 0, 1, &missing, kFilNameModeChild), 0u);
    EXPECT_EQ(Ids(), before);
}

TEST_F(NamePacketTest, AnEmbeddedFileNameHoldsASpaceAndTheOpenFilesBytes)
{
    const std::string strFile = TestHome() + "/open-source.dat";
    std::string bytes;
    for (int i = 0; i < 4500; ++i)
        bytes += char('a' + i % 26);
    std::ofstream(strFile, std::ios::binary) << bytes;
    const QMFNAME path{kQmfnAnsi, const_cast<char*>(strFile.c_str()), nullptr};
    WFILE* pSource = wopen(&path, kWioRead);
    ASSERT_NE(pSource, nullptr);
    // Moves the read position away from the start, so that a copy made from the current position
    // would lack its first 100 bytes.
    ASSERT_EQ(wseek(pSource, 100, 0), 100) << "the copy starts from the beginning all the same";
    // The third member carries the address of the open file's pointer, and the text is null: this
    // form has no name of its own.
    QMFNAME embedded{kQmfnEmbedded, nullptr, &pSource};
    FILNAMEHOLDER h{};
    FilNameAttach(&h, &embedded);
    const DWORD dwId = FilNameStoreInPacket(&h, m_pArea, 0, 25, 0x04);
    FilNameDestroy(&h);
    ASSERT_NE(dwId, 0u);
    EXPECT_EQ(getPrefixFlags(m_pArea, dwId), 0x04 | 0x01);
    const BYTES data = Data(dwId);
    ASSERT_EQ(data.size(), 10u);
    const WORD wChild = WORD(data[2] | (data[3] << 8));
    // The count 1, the child's id, the tag 1, then a single space and the terminator as the text.
    EXPECT_EQ(data, Words({1, wChild, 1, 0x0020, 0x0000}));
    const BYTES copy = Data(wChild);
    EXPECT_EQ(std::string(copy.begin(), copy.end()), bytes);
    // Storing the packet and destroying the holder both leave the file open, so closing it is
    // still the caller's task.
    EXPECT_EQ(wclose(pSource), 0);
    // A source that cannot be read fails the packet, which leaves nothing.
    const std::vector<DWORD> before = Ids();
    const std::string strWriteOnly = TestHome() + "/wo.dat";
    const QMFNAME out{kQmfnAnsi, const_cast<char*>(strWriteOnly.c_str()), nullptr};
    WFILE* pWriteOnly = wopen(&out, kWioWrite | kWioCreate);
    ASSERT_NE(pWriteOnly, nullptr);
    // The file must have content: with nothing in it there would be nothing to fail on when it is
    // read.
    ASSERT_EQ(wwrite(pWriteOnly, "abc", 3), 3);
    QMFNAME broken{kQmfnEmbedded, nullptr, &pWriteOnly};
    EXPECT_EQ(FilStoreEmbeddedFilePacket(m_pArea, 25, 0, &broken), 0u);
    EXPECT_EQ(Ids(), before);
    EXPECT_EQ(wclose(pWriteOnly), 0);
}

TEST_F(NamePacketTest, StoringIntoAPacketReplacesItsDataChildrenAndRecords)
{
    FILNAMEHOLDER h;
    FilNameInitForm(&h, kQmfnAnsi, "/d/firstlong.qmd");
    // The id 0 asks for a new packet. The later calls pass dwId and thereby rewrite that packet,
    // whose id stays the same.
    const DWORD dwId = FilNameStoreInPacket(&h, m_pArea, 0, 22, 0, 0, kFilNameModeRecord);
    ASSERT_NE(dwId, 0u);
    FilNameSet(&h, kQmfnAnsi, "/d/secondlong.qmd");
    EXPECT_EQ(FilNameStoreInPacket(&h, m_pArea, dwId, 22, 0, 0, kFilNameModeRecord), dwId);
    EXPECT_EQ(Load(dwId, kFilNameModeRecord), "/d/secondlong.qmd");
    EXPECT_EQ(Ids().size(), 2u) << "the packet and one long-name record";
    // Mode 0 into the same packet: the record goes, a child comes.
    EXPECT_EQ(FilNameStoreInPacket(&h, m_pArea, dwId, 22, 0, 0, kFilNameModeChild), dwId);
    // The record of the earlier mode has to go as well, or a mode-1 load would find two sources
    // for one name.
    EXPECT_EQ(getPrefix(m_pArea, kFilPktLongNameRecord, 1), 0u);
    EXPECT_EQ(Load(dwId, kFilNameModeChild), "/d/secondlong.qmd");
    // The leaf has five characters, so its short form "SHORT" differs in case alone and no child
    // is made.
    FilNameSet(&h, kQmfnAnsi, "/d/short");
    EXPECT_EQ(FilNameStoreInPacket(&h, m_pArea, dwId, 22), dwId);
    EXPECT_EQ(Ids(), std::vector<DWORD>{dwId}) << "the former child went with the data";
    EXPECT_EQ(FilNameStoreInPacket(&h, m_pArea, dwId, 23), 0u) << "a packet of another type is not replaced";
    FilNameDestroy(&h);
}

TEST_F(NamePacketTest, ADocumentFilesPacketReadsTheSameLayouts)
{
    const QMFNAME longName{kQmfnAnsi, const_cast<char*>("/d/longname.qmd"), nullptr};
    const QMFNAME plain{kQmfnAnsi, const_cast<char*>("/d/plain"), nullptr};
    const DWORD dwChild = FilStoreNamePacket(m_pArea, 22, 0, 0, &longName, kFilNameModeChild);
    const DWORD dwPlain = FilStoreNamePacket(m_pArea, 30, 0, 0, &plain, kFilNameModeChild);
    const BYTES badIndex = Words({9, 1});
    // The count 9 needs an index of 2 + 9 * 4 = 38 bytes, but the packet has four.
    const DWORD dwBad = newPrefix(m_pArea, 24, 0x01, 4);
    ASSERT_EQ(writePrefixData(m_pArea, dwBad, 0, badIndex.data(), 4), 4);
    const std::string strPath = TestHome() + "/names.qmd";
    const QMFNAME file{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
    WFILE* f = createQMCFile(&file, 1, 10, 2, 1);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(savePrefix(m_pArea, f), 0);
    // Runs after savePrefix, because the header is given the file's final size.
    ASSERT_EQ(updateFileHeader(f, wfsize(f)), 0);
    ASSERT_EQ(wclose(f), 0);
    // Closed and opened again for reading, so that the rows below see what the file holds and not
    // the area in memory.
    f = wopen(&file, kWioRead);
    ASSERT_NE(f, nullptr);
    struct ROW { const char* name; DWORD dwId; BOOL f; const char* psz; };
    const ROW rows[] = {
        {"a long-name child is followed", dwChild, TRUE, "/d/longname.qmd"},
        {"a plain packet", dwPlain, TRUE, "/d/plain"},
        {"an index past the packet", dwBad, FALSE, ""},
        {"a missing packet", 900, FALSE, ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FILNAMEHOLDER h;
        FilNameConstruct(&h);
        EXPECT_EQ(FilNameLoadFromFilePacket(&h, f, r.dwId), r.f);
        if (r.f) {
            // Whatever form the name was stored from, here 8-bit text, it comes back as 16-bit
            // text that belongs to the holder, and FilNameDestroy releases it.
            EXPECT_EQ(h.pName->wForm, kQmfnWide);
            EXPECT_TRUE(h.fOwnsText);
            char sz[300];
            ASSERT_TRUE(FilNameToAnsi(&h, sz, sizeof sz));
            EXPECT_STREQ(sz, r.psz);
        }
        FilNameDestroy(&h);
    }
    EXPECT_EQ(wclose(f), 0);
}

TEST_F(NamePacketTest, APacketOfTheCurrentDocumentNamesItselfInEightBits)
{
    PFXAREA* pSaved = g_eng.pfx.pArea;
    // FilPacketNameToAnsi takes an id and no area: it reads the current document's, so the test's
    // area stands in for it.
    g_eng.pfx.pArea = m_pArea;
    const QMFNAME name{kQmfnWide, const_cast<char16_t*>(u"/d/\u00FCber.qmd"), nullptr};
    const DWORD dwId = FilStoreNamePacket(m_pArea, 7, 0, 0, &name, kFilNameModeChild);
    ASSERT_NE(dwId, 0u);
    LPCSTR psz = FilPacketNameToAnsi(WORD(dwId));
    ASSERT_NE(psz, nullptr);
    // The literal is split because a hex escape takes every hex digit that follows: joined up, the
    // "be" of "ber" would become part of \xBC.
    EXPECT_STREQ(psz, "/d/\xC3\xBC" "ber.qmd");
    EXPECT_EQ(FilPacketNameToAnsi(900), nullptr);
    // TearDown frees m_pArea, so the global pointer must not keep pointing to it.
    g_eng.pfx.pArea = pSaved;
}

// Random names of forms 0, 2 and 4 in both modes, with and without an embedded copy, with short
// forms that differ (a long-name child or record) and that do not, come back as written.
TEST_F(NamePacketTest, RandomNamesComeBackAsWritten)
{
    const std::string strFile = TestHome() + "/rnd-embed.bin";
    std::ofstream(strFile) << "embedded bytes";
    // A fixed seed gives the same 300 names in every run, so a failure can be repeated from the
    // number in the trace.
    std::mt19937 rng(20261216);
    // The last three characters take two, two and three bytes in UTF-8, so lengths in bytes and in
    // characters differ. The picks below use size - 1 to leave out the literal's terminator.
    const char16_t kAlphabet[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJ0123456789 ._-\u00FC\u00E9\u4E2D";
    const BYTE kTypes[] = {7, 12, 22, 24, 25, 36, 50, 51, 64, 88, 89, 30, 111 + 1};
    for (int i = 0; i < 300; ++i) {
        // A folder that exists when the copy is embedded, then a leaf of 1 to 40 characters.
        const bool fEmbed = rng() % 3 == 0;
        std::u16string leaf;
        const size_t cch = 1 + rng() % 40;
        for (size_t k = 0; k < cch; ++k)
            leaf += kAlphabet[rng() % (std::size(kAlphabet) - 1)];
        const std::u16string wide = u"/r" + std::u16string(1, char16_t(u'0' + i % 10)) + u"/" + leaf;
        std::string utf8;
        // UTF-8 written out by hand, independent of the code under test. U+00FC becomes C3 BC and
        // U+4E2D becomes E4 B8 AD. The alphabet has no surrogates, so three bytes are the most
        // needed.
        for (char16_t c : wide) {
            if (c < 0x80)
                utf8 += char(c);
            else if (c < 0x800)
                utf8 += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
            else
                utf8 += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
        }
        const WORD wForm = std::array<WORD, 3>{kQmfnAnsi, kQmfnOem, kQmfnWide}[rng() % 3];
        const int nMode = int(rng() % 2);
        const BYTE bType = kTypes[rng() % std::size(kTypes)];
        const std::string strName = fEmbed ? strFile : utf8;
        // The file's path is widened byte by byte, which gives the right text for a path in ASCII.
        const std::u16string wName = fEmbed ? std::u16string(strFile.begin(), strFile.end()) : wide;
        // The record only points at strName or wName, so both have to live until the packet is
        // stored and checked.
        const QMFNAME name{wForm, wForm == kQmfnWide ? static_cast<void*>(const_cast<char16_t*>(wName.c_str()))
                                                     : static_cast<void*>(const_cast<char*>(strName.c_str())),
                           nullptr};
        SCOPED_TRACE("name " + std::to_string(i) + ": " + strName + " form " + std::to_string(wForm) + " mode " +
                     std::to_string(nMode) + " type " + std::to_string(bType) + (fEmbed ? " embedded" : ""));
        const DWORD dwId = FilStoreNamePacket(m_pArea, bType, 0, fEmbed ? 1 : 0, &name, nMode);
        ASSERT_NE(dwId, 0u);
        EXPECT_EQ(Load(dwId, nMode), strName);
        // The short form the test's source gives differs from the long one when more than the
        // letters' case changed.
        char szShort[400];
        (void)UpperEightSource(strName.c_str(), szShort, sizeof szShort);
        // The source counts bytes: a leaf of nine or more shrinks to eight, so the length alone
        // already tells. One of eight or fewer changes in case only, and the loop below then finds
        // no difference.
        bool fDiffers = std::strlen(szShort) != strName.size();
        for (size_t k = 0; !fDiffers && k < strName.size(); ++k)
            fDiffers = std::tolower(static_cast<unsigned char>(szShort[k])) != std::tolower(static_cast<unsigned char>(strName[k]));
        const bool fLongForm = FilIsNamePacketType(bType) && fDiffers;
        // The index bit stands for children of either kind. An embedded copy sets it in both
        // modes, a long name only in mode 0, because mode 1 puts it in a record outside the
        // packet.
        EXPECT_EQ((getPrefixFlags(m_pArea, dwId) & 0x01) != 0, fEmbed || (fLongForm && nMode == kFilNameModeChild));
        bool fRecord = false;
        // The area is shared by all 300 passes and still holds the records of earlier names. The
        // packet id in bytes 2 and 3 of each record tells whether it belongs to this one.
        for (DWORD dw = getPrefix(m_pArea, kFilPktLongNameRecord, 1); dw != 0; dw = getPrefix(m_pArea, kFilPktLongNameRecord, dw + 1))
            fRecord = fRecord || WORD(Data(dw)[2] | (Data(dw)[3] << 8)) == dwId;
        EXPECT_EQ(fRecord, fLongForm && nMode == kFilNameModeRecord);
    }
}

}  // namespace
namespace {

// An object's or a link's name is written by the object layer's writers, with the record the
// name carries; the packet they make is the name's packet.
TEST_F(NamePacketTest, ObjectAndLinkNamesGoToTheObjectLayersWriters)
{
    static const WCHAR kName[] = u"Object 1";
    int object = 0;
    for (const WORD wForm : {WORD(kQmfnOleObject), WORD(kQmfnDdeLink)}) {
        SCOPED_TRACE(wForm);
        EngSeamCallsClear();
        QMFNAME name{};
        name.wForm = wForm;
        name.pValue = const_cast<WCHAR*>(kName);
        name.pAux = &object;
        FILNAMEHOLDER h{};
        h.pName = &name;
        // The name record is on the stack, so the holder is told that it does not own it;
        // FilNameDestroy must not free it.
        h.fBorrowed = TRUE;
        const DWORD dwId = FilNameStoreInPacket(&h, m_pArea, 0, 22, 0);
        EXPECT_NE(dwId, 0u);
        EXPECT_EQ(getPrefixType(m_pArea, dwId), 22);
        const char* pszWriter = wForm == kQmfnOleObject ? "ObjStoreObjectNamePacket" : "ObjStoreLinkNamePacket";
        const auto& calls = EngSeamCalls();
        // The calls were cleared at the top of the pass, so this counts for one name: its own
        // writer ran exactly once.
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [&](const SEAMCALL& c) { return std::strcmp(c.pszName, pszWriter) == 0; }), 1);
        FilNameDestroy(&h);
    }
}

TEST_F(NamePacketTest, TheTruncatedNameIsTheFilePart)
{
    FILNAMEHOLDER h;
    FilNameInitForm(&h, kQmfnAnsi, "/docs/letter.qmd");
    LPWSTR16 pwz = FilNameTruncated(&h);
    ASSERT_NE(pwz, nullptr);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(pwz)), u"letter.qmd");
    // The text is a new block from the application's heap that the caller has to free; it does not
    // belong to the holder.
    HeapFree(AppHeap(), 0, pwz);
    FilNameDestroy(&h);
    EXPECT_EQ(FilNameTruncated(nullptr), nullptr);
}

}  // namespace
