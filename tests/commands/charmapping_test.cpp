// charmapping_test.cpp: the document's map written to a map file and read back, map files that
// are refused, the query of the map names and size, and a new map chosen for the document.
#include "commands/movetest.h"
#include "commands/seltest.h"
#include "commands/celltest.h"

#include "commands/charmapping.h"
#include "commands/docwriter.h"
#include "core/charmap.h"
#include "support/seamcalls.h"
#include "merge/seams.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A map packet (packet 6) named name with the table's bytes all bTable.
BYTES MapPacket(const std::u16string& name, BYTE bTable = 0x41)
{
    // Two bytes for each character and two for the terminator: "Greek" takes 12.
    const size_t cbName = 2 * name.size() + 2;
    // Seven bytes of header, the name, then 256 bytes of table, 275 for "Greek". Everything is
    // first filled with bTable, and header and name are written over it, so the table needs no
    // step of its own.
    BYTES ab(7 + cbName + 256, bTable);
    WdsPutU16(ab.data(), WORD(ab.size()));
    ab[2] = 1;
    WdsPutU16(ab.data() + 3, 7);
    // The table starts right after the name, so its offset depends on the name's length: 7 + 12 =
    // 19 for "Greek".
    WdsPutU16(ab.data() + 5, WORD(7 + cbName));
    // Runs one step past the last character to write the terminating zero.
    for (size_t i = 0; i <= name.size(); ++i)
        WdsPutU16(ab.data() + 7 + 2 * i, i < name.size() ? WORD(name[i]) : 0);
    return ab;
}

// The 16 bytes in front of the packet in a map file. The data offset at byte 4 is 0x10, the
// header's own length, so the packet follows at once. The refusal tests change single bytes of a
// copy.
const BYTES kHeader = {0xFF, 0x51, 0x4D, 0x43, 0x10, 0, 0, 0, 0x01, 0x31, 0, 0, 0, 0, 0, 0};

// Keeps the low byte of each character, which is enough for the plain names used here. A null
// pointer gives an empty string.
std::string Narrow(LPCWSTR16 pw)
{
    std::string s;
    for (; pw != nullptr && *pw != 0; ++pw)
        s.push_back(char(*pw));
    return s;
}

// Gives each test a directory of its own, helpers to write and read map files, and an empty notice
// queue. The tests check notices exactly, so one left over from elsewhere would make them fail.
class CharMapping : public Selection {
protected:
    void SetUp() override
    {
        Selection::SetUp();
        // The process id keeps test processes that run at the same time out of each other's files.
        m_dir = std::filesystem::temp_directory_path() / ("qm-charmap-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        g_mrgSeams.wState = 0;
        (void)TakeNotices();
    }
    void TearDown() override
    {
        // One test ends with the merge state set; left so, the commands and queries of later tests
        // would do nothing.
        g_mrgSeams.wState = 0;
        StatusEnd();   // a new map is made under the status handling
        // With an error code remove_all reports a failure without throwing, so the rest of the
        // tear-down still runs.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        (void)TakeNotices();
        Selection::TearDown();
    }
    std::string Path(const char* pszName) const { return (m_dir / pszName).string(); }
    static void WriteFile(const std::string& strPath, const BYTES& bytes)
    {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a command opens it.
        std::ofstream(strPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static BYTES ReadFile(const std::string& strPath)
    {
        // A file that cannot be opened reads as empty bytes.
        std::ifstream in(strPath, std::ios::binary);
        return BYTES(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    DWORD AddMapPacket(const BYTES& bytes)
    {
        const DWORD dwId = newPrefix(m_pArea, 6, 8, LONG(bytes.size()));
        EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, bytes.data(), LONG(bytes.size())), LONG(bytes.size()));
        return dwId;
    }
    static void CreateFile(const std::string& strPath)
    {
        QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
        ASSERT_NE(pName, nullptr);
        CQMToken tok(0x026D);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamFileName(0, pName);
        // The state function is asked before the command, and 0 means that it may run.
        EXPECT_EQ(CreateMapFileState(&tok), 0);
        // The command answers 0 even when it writes nothing, as with the built-in map, so the
        // tests look for the file itself.
        EXPECT_EQ(CreateMapFile(&tok), 0);
        wfreeQMFNAME(pName);
    }
    // Query 0x413C on a file: the name, or "none" without a cell.
    static std::string NameIn(const std::string& strPath)
    {
        QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
        TOKENPARAM arg;
        (void)arg.SetFileName(pName, kTpfBorrowed);
        int cCells = 0;
        TOKENPARAM* p = EdtMapFileNameQuery(0x413C, &arg, 1, &cCells);
        // The name is copied out of the cell before the array that holds it is freed.
        const std::string s = cCells == 1 ? Narrow(static_cast<LPCWSTR16>(p[0].GetPointer())) : "none";
        EngParamArrayFree(p);
        wfreeQMFNAME(pName);
        return s;
    }
    std::filesystem::path m_dir;
};

TEST_F(CharMapping, MapFileHoldsTheHeaderAndThePacket)
{
    Text({{'a', 'b', 'c'}}, 1);
    // The built-in map: no file.
    CreateFile(Path("none.map"));
    EXPECT_FALSE(std::filesystem::exists(Path("none.map")));

    const BYTES packet = MapPacket(u"Greek");
    (void)AddMapPacket(packet);
    CreateFile(Path("greek.map"));
    BYTES want = kHeader;
    // The packet goes into the file byte for byte, with nothing between it and the header and
    // nothing after it.
    want.insert(want.end(), packet.begin(), packet.end());
    EXPECT_EQ(ReadFile(Path("greek.map")), want);
    EXPECT_EQ(NameIn(Path("greek.map")), "Greek");
    EXPECT_TRUE(TakeNotices().empty());

    // The state function wants a file name in parameter 0.
    CQMToken tok(0x026D);
    EXPECT_EQ(CreateMapFileState(&tok), 1);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamInteger(0, 3);
    // A parameter that is present but holds an integer is refused just like a missing one.
    EXPECT_EQ(CreateMapFileState(&tok), 1);
}

TEST_F(CharMapping, RefusedMapFilesNameTheirFault)
{
    Text({{'a'}}, 0);
    const BYTES good = MapPacket(u"Cyrillic");
    // The header comes in by value, so each row gets its own copy and kHeader stays as it is.
    const auto with = [](BYTES header, const BYTES& packet) {
        header.insert(header.end(), packet.begin(), packet.end());
        return header;
    };
    BYTES wrongType = kHeader;
    wrongType[9] = 48;
    BYTES wrongSignature = kHeader;
    wrongSignature[1] = 'X';
    BYTES farData = kHeader;
    // The offset 0xF010 is 61456, while header and packet together have only 297 bytes.
    farData[5] = 0xF0;   // 0xF010
    BYTES noTerminator = MapPacket(u"Cyrillic");
    WdsPutU16(noTerminator.data() + 5, WORD(noTerminator.size()));   // name runs to the end
    // Everything after the seven header bytes becomes 0x41, so no zero is left to end the name.
    std::fill(noTerminator.begin() + 7, noTerminator.end(), 0x41);
    WdsPutU16(noTerminator.data(), WORD(noTerminator.size()));
    WdsPutU16(noTerminator.data() + 3, 7);
    BYTES tableOut = good;
    // The table needs 256 bytes and this offset leaves 255. For "Cyrillic" the packet has 281
    // bytes and the table would start at 26 where 25 is right, one byte too far.
    WdsPutU16(tableOut.data() + 5, WORD(good.size() - 255));
    BYTES sizeWord = good;
    WdsPutU16(sizeWord.data(), WORD(good.size() + 1));
    const struct {
        const char* name;
        BYTES file;   // empty: no file
        WORD wNotice;
    } rows[] = {
        {"no file", {}, 13},
        {"short header", BYTES(kHeader.begin(), kHeader.begin() + 10), 18},
        {"wrong signature", with(wrongSignature, good), 19},
        {"wrong type byte", with(wrongType, good), 3},
        {"data offset past the end", with(farData, good), 18},
        {"size word not the count read", with(kHeader, sizeWord), 20481},
        {"name without terminator", with(kHeader, noTerminator), 28},
        {"table past the packet", with(kHeader, tableOut), 28},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string strPath = Path("bad.map");
        // The file of the row before is removed, or the row without a file would read it.
        std::filesystem::remove(strPath);
        if (!r.file.empty())
            WriteFile(strPath, r.file);
        EXPECT_EQ(NameIn(strPath), "none");
        // Exactly one notice is expected for each file, and taking it empties the queue for the
        // next row.
        EXPECT_EQ(TakeNotices(), std::vector<WORD>{r.wNotice});
    }
    WriteFile(Path("good.map"), with(kHeader, good));
    EXPECT_EQ(NameIn(Path("good.map")), "Cyrillic");
}

TEST_F(CharMapping, NamesQueryAnswersBothMapsAndTheSize)
{
    Text({{'a', 'b', 'c', 'd'}}, 2);
    // Turns each answered cell into text: strings as they are, other cells as their type letter
    // followed by the value, so a size reads as "F" and a number.
    const auto ask = [] {
        int cCells = 0;
        TOKENPARAM* p = EdtMapNamesQuery(0x413B, nullptr, 0, &cCells);
        std::vector<std::string> v;
        for (int i = 0; i < cCells; ++i)
            v.push_back(p[i].IsString() ? Narrow(static_cast<LPCWSTR16>(p[i].GetPointer()))
                                        : std::string(1, char(p[i].dwType)) + std::to_string(p[i].GetValue()));
        EngParamArrayFree(p);
        return v;
    };
    // Worked out anew at each use, because adding a map packet also changes the size of the prefix
    // area.
    const auto size = [this] { return "F" + std::to_string(LONG(EngTextLength()) + diskPrefixSize(m_pArea) + 512); };
    EXPECT_EQ(ask(), (std::vector<std::string>{"US ASCII", "US ASCII", size()}));
    const DWORD dwId = AddMapPacket(MapPacket(u"Hebrew"));
    EXPECT_EQ(ask(), (std::vector<std::string>{"US ASCII", "Hebrew", size()}));
    // A damaged packet 6: its name cannot be read, and nothing is answered.
    BYTE ab[2];
    // The size word no longer agrees with the packet's real length, which is enough to make the
    // name unreadable.
    WdsPutU16(ab, 9999);
    ASSERT_EQ(writePrefixData(m_pArea, dwId, 0, ab, 2), 2);
    EXPECT_TRUE(ask().empty());
    (void)deleteSinglePrefix(m_pArea, dwId);

    // During a merge neither the queries nor the command act.
    (void)AddMapPacket(MapPacket(u"Thai"));
    // A readable map packet is in place again by now, so the empty answer below is due to the
    // merge and not to the damaged packet.
    g_mrgSeams.wState = 1;
    EXPECT_TRUE(ask().empty());
    CreateFile(Path("merge.map"));
    EXPECT_FALSE(std::filesystem::exists(Path("merge.map")));
}

} // namespace

namespace {

// A map packet named name whose codes 1 to 127 read as themselves, except code 0x61, which reads
// as alpha; code 128 reads as nothing.
BYTES AlphaMapPacket(const std::u16string& name)
{
    BYTES ab = MapPacket(name, 0);
    // The offset is read back from the packet, since it moves with the length of the name.
    const size_t offTable = WdsGetU16(ab.data() + 5);
    // Entry c stands at 2 * (c - 1), so code 1 is at 0 and code 0x61 at 192. The loop stops at
    // 127, and the last of the 128 entries keeps its zero.
    for (WORD c = 1; c < 128; ++c)
        WdsPutU16(ab.data() + offTable + 2 * (c - 1), c == 0x61 ? 0x03B1 : c);
    return ab;
}

// Adds the command that chooses a new map. It may replace the whole prefix area, so packets are
// looked up through m_pArea only after Choose has renewed it.
class SetMapping : public CharMapping {
protected:
    int Choose(const std::u16string& name, LONG lLocation, const std::string& strFile = {})
    {
        CQMToken tok(0x026C);
        (void)tok.SetParamCount(strFile.empty() ? 2 : 3);
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
        (void)tok.SetParamInteger(1, lLocation);
        QMFNAME* pName = nullptr;
        // Without a file name the token has two parameters; one of the failure rows relies on the
        // third being absent.
        if (!strFile.empty()) {
            pName = WioQMFNameAlloc(kQmfnAnsi, strFile.c_str());
            (void)tok.SetParamFileName(2, pName);
        }
        // The answer is 0 for refused maps as well, so tests tell success from failure by the
        // notices and the document.
        const int n = SetDocumentMapping(&tok);
        wfreeQMFNAME(pName);
        m_pArea = g_eng.pfx.pArea;   // the command swaps the area in and frees the old one
        return n;
    }
    static BYTES MainText()
    {
        BYTES text;
        EXPECT_EQ(EdtTextInReadingOrder(&text), 0);
        return text;
    }
    BYTES Data(DWORD dwId)
    {
        // A size below zero counts as empty; cast straight to size_t it would ask for an enormous
        // buffer.
        BYTES ab(size_t(std::max<LONG>(getPrefixSize(m_pArea, dwId), 0)));
        if (!ab.empty()) {
            EXPECT_EQ(readPrefixData(m_pArea, dwId, 0, ab.data(), LONG(ab.size())), LONG(ab.size()));
        }
        return ab;
    }
    // A text packet (flags 0x02) of two pieces.
    DWORD TwoPieces(const BYTES& a, const BYTES& b)
    {
        // Two pieces, whose bytes start at 14: six bytes of header and two lengths of four bytes
        // each.
        BYTES v{2, 0, 14, 0, 0, 0};
        // Only the lowest byte of each length is filled in, so a piece must stay under 256 bytes.
        for (const BYTES* p : {&a, &b})
            v.insert(v.end(), {BYTE(p->size()), 0, 0, 0});
        v.insert(v.end(), a.begin(), a.end());
        v.insert(v.end(), b.begin(), b.end());
        const DWORD dwId = newPrefix(m_pArea, 'T', 0x02, LONG(v.size()));
        EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, v.data(), LONG(v.size())), LONG(v.size()));
        return dwId;
    }
};

TEST_F(SetMapping, ANewMapConvertsEveryTextAndKeepsEveryPacket)
{
    Text({{'a', 'b', 'c'}}, 2);
    const BYTES packet = AlphaMapPacket(u"Greek");
    BYTES file = kHeader;
    file.insert(file.end(), packet.begin(), packet.end());
    WriteFile(Path("greek.map"), file);
    const DWORD dwText = TwoPieces({'a', 'b'}, {'a'});
    const DWORD dwPlain = newPrefix(m_pArea, 40, 0x10, 3);
    // Normal and hidden counts get different values, so a copy that mixed them up or set them to 1
    // would be noticed.
    ASSERT_EQ(setPrefixCount(m_pArea, dwPlain, 3), 0);
    ASSERT_EQ(setHiddenPrefixCount(m_pArea, dwPlain, 1), 0);
    const DWORD dwUnused = newPrefix(m_pArea, 41, 0, 2);
    ASSERT_EQ(setPrefixCount(m_pArea, dwUnused, 0), 0);
    // Only calls made by the command itself may satisfy the font record check further down.
    EngSeamCallsClear();

    EXPECT_EQ(Choose(u"Greek", 1, Path("greek.map")), 0);
    EXPECT_TRUE(TakeNotices().empty());
    EXPECT_EQ(g_eng.doc.pDocCharMap->awForward[0x61], 0x03B1);
    // 'a' has no code in the new map: it becomes the extended-character code.
    const BYTES alpha{0xF0, 0x61, 0x00, 0xF0};
    EXPECT_EQ(MainText(), (BYTES{0xF0, 0x61, 0x00, 0xF0, 'b', 'c'}));
    // Each 'a' grows from one byte to four, so the piece lengths must follow: "ab" goes from 2 to
    // 5 and "a" from 1 to 4. The offset 14 stays, since the number of pieces is the same.
    EXPECT_EQ(Data(dwText), (BYTES{2, 0, 14, 0, 0, 0, 5, 0, 0, 0, 4, 0, 0, 0, 0xF0, 0x61, 0, 0xF0, 'b', 0xF0, 0x61, 0, 0xF0}));
    EXPECT_EQ(getPrefixFlags(m_pArea, dwText), 0x02);
    EXPECT_EQ(getPrefixType(m_pArea, dwPlain), 40);
    EXPECT_EQ(getPrefixFlags(m_pArea, dwPlain), 0x10);
    EXPECT_EQ(getPrefixCount(m_pArea, dwPlain), 3);
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, dwPlain), 1);
    EXPECT_NE(getPrefixType(m_pArea, dwUnused), 41) << "a packet nothing uses is not copied";
    const DWORD dwMap = getPrefix(m_pArea, 6, 0);
    ASSERT_NE(dwMap, 0u);
    EXPECT_EQ(getPrefixFlags(m_pArea, dwMap), 8);
    EXPECT_EQ(Data(dwMap), packet);
    const auto& calls = EngSeamCalls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const SEAMCALL& c) { return std::string(c.pszName) == "FntRederiveFontRecords"; }))
        << "the font records follow the map";

    // Back to the built-in map: packet 6 goes; the extended-character codes stay what they are.
    EXPECT_EQ(Choose(u"US ASCII", 0), 0);
    EXPECT_EQ(getPrefix(m_pArea, 6, 0), 0u);
    EXPECT_EQ(g_eng.doc.pDocCharMap->awForward[0x61], 0x61);
    // The extended-character code is not turned back into a plain 'a', so the text keeps its
    // four-byte form.
    EXPECT_EQ(MainText(), (BYTES{0xF0, 0x61, 0x00, 0xF0, 'b', 'c'}));
    EXPECT_EQ(getPrefixCount(m_pArea, dwPlain), 3);
}

// Every row must end with the same area, the same packet bytes, the built-in map and unchanged
// text, whether the fault lies in the file, the arguments or the document.
TEST_F(SetMapping, AFailureLeavesTheDocumentAndItsMapAsTheyWere)
{
    Text({{'a', 'b'}}, 1);
    const BYTES packet = AlphaMapPacket(u"Greek");
    BYTES wrongType = kHeader;
    wrongType[9] = 48;
    wrongType.insert(wrongType.end(), packet.begin(), packet.end());
    WriteFile(Path("wrong.map"), wrongType);
    BYTES good = kHeader;
    good.insert(good.end(), packet.begin(), packet.end());
    WriteFile(Path("greek.map"), good);

    const DWORD dwText = TwoPieces({'a'}, {'b'});
    const BYTES textBefore = Data(dwText);
    const struct {
        const char* name;
        LONG lLocation;
        std::string strFile;
        bool fDamageText;    // a piece of the text packet runs past its end
        WORD wNotice;
    } rows[] = {
        {"wrong type byte", 1, Path("wrong.map"), false, 3},
        {"no such file", 1, Path("none.map"), false, 13},
        {"external without a file name", 1, "", false, 21},
        {"a text packet that does not hold together", 1, Path("greek.map"), true, 28},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.fDamageText) {
            // Offset 10 holds the length of the second piece. It now claims 64 bytes where one is
            // present. The damage stays in the packet, so this row has to be the last.
            const BYTE abLong[4] = {0x40, 0, 0, 0};
            ASSERT_EQ(writePrefixData(m_pArea, dwText, 10, abLong, 4), 4);
        }
        // Choose reloads m_pArea from the engine, so an equal pointer afterwards shows that no new
        // area was swapped in.
        PFXAREA* pBefore = m_pArea;
        // Read after the damage, so the last row checks that the command left even the damaged
        // bytes alone.
        const BYTES dataBefore = Data(dwText);
        EXPECT_EQ(Choose(u"Greek", row.lLocation, row.strFile), 0);
        EXPECT_EQ(TakeNotices(), std::vector<WORD>{row.wNotice});
        EXPECT_EQ(m_pArea, pBefore);
        EXPECT_EQ(getPrefix(m_pArea, 6, 0), 0u);
        EXPECT_EQ(Data(dwText), dataBefore);
        EXPECT_EQ(g_eng.doc.pDocCharMap->awForward[0x61], 0x61);
        EXPECT_EQ(MainText(), (BYTES{'a', 'b'}));
    }
    // Makes sure that the last row really had a damaged packet to work on.
    EXPECT_NE(Data(dwText), textBefore) << "the last row damaged it";
}

TEST(MapPacket, NamesAreCutSoThePacketIsReadBackWhole)
{
    CHARMAP map{};
    SysCharMapSetDefault(&map);
    // Uncut, 300 characters would need 7 + 602 + 256 = 865 bytes. The packet must stop at
    // kEdtMapPacketMax and still pass the validity check, with a size word that gives the
    // shortened length.
    const std::u16string longName(300, u'n');
    const BYTES ab = EdtMapPacketBytes(&map, reinterpret_cast<LPCWSTR16>(longName.c_str()));
    EXPECT_EQ(ab.size(), size_t(kEdtMapPacketMax));
    EXPECT_TRUE(EdtMapPacketValid(ab.data(), LONG(ab.size())));
    EXPECT_EQ(WdsGetU16(ab.data()), ab.size());
}

} // namespace
