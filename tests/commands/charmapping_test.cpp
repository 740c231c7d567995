// charmapping_test.cpp: the document's map written to a map file and read back, map files that
// are refused, and the query of the map names and size.
#include "commands/seltest.h"
#include "commands/celltest.h"

#include "commands/charmapping.h"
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
    const size_t cbName = 2 * name.size() + 2;
    BYTES ab(7 + cbName + 256, bTable);
    WdsPutU16(ab.data(), WORD(ab.size()));
    ab[2] = 1;
    WdsPutU16(ab.data() + 3, 7);
    WdsPutU16(ab.data() + 5, WORD(7 + cbName));
    for (size_t i = 0; i <= name.size(); ++i)
        WdsPutU16(ab.data() + 7 + 2 * i, i < name.size() ? WORD(name[i]) : 0);
    return ab;
}

const BYTES kHeader = {0xFF, 0x51, 0x4D, 0x43, 0x10, 0, 0, 0, 0x01, 0x31, 0, 0, 0, 0, 0, 0};

std::string Narrow(LPCWSTR16 pw)
{
    std::string s;
    for (; pw != nullptr && *pw != 0; ++pw)
        s.push_back(char(*pw));
    return s;
}

class CharMapping : public Selection {
protected:
    void SetUp() override
    {
        Selection::SetUp();
        m_dir = std::filesystem::temp_directory_path() / ("qm-charmap-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        g_mrgSeams.wState = 0;
        (void)TakeNotices();
    }
    void TearDown() override
    {
        g_mrgSeams.wState = 0;
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        (void)TakeNotices();
        Selection::TearDown();
    }
    std::string Path(const char* pszName) const { return (m_dir / pszName).string(); }
    static void WriteFile(const std::string& strPath, const BYTES& bytes)
    {
        std::ofstream(strPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static BYTES ReadFile(const std::string& strPath)
    {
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
        EXPECT_EQ(CreateMapFileState(&tok), 0);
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
    want.insert(want.end(), packet.begin(), packet.end());
    EXPECT_EQ(ReadFile(Path("greek.map")), want);
    EXPECT_EQ(NameIn(Path("greek.map")), "Greek");
    EXPECT_TRUE(TakeNotices().empty());

    // The state function wants a file name in parameter 0.
    CQMToken tok(0x026D);
    EXPECT_EQ(CreateMapFileState(&tok), 1);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamInteger(0, 3);
    EXPECT_EQ(CreateMapFileState(&tok), 1);
}

TEST_F(CharMapping, RefusedMapFilesNameTheirFault)
{
    Text({{'a'}}, 0);
    const BYTES good = MapPacket(u"Cyrillic");
    const auto with = [](BYTES header, const BYTES& packet) {
        header.insert(header.end(), packet.begin(), packet.end());
        return header;
    };
    BYTES wrongType = kHeader;
    wrongType[9] = 48;
    BYTES wrongSignature = kHeader;
    wrongSignature[1] = 'X';
    BYTES farData = kHeader;
    farData[5] = 0xF0;   // 0xF010
    BYTES noTerminator = MapPacket(u"Cyrillic");
    WdsPutU16(noTerminator.data() + 5, WORD(noTerminator.size()));   // name runs to the end
    std::fill(noTerminator.begin() + 7, noTerminator.end(), 0x41);
    WdsPutU16(noTerminator.data(), WORD(noTerminator.size()));
    WdsPutU16(noTerminator.data() + 3, 7);
    BYTES tableOut = good;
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
        std::filesystem::remove(strPath);
        if (!r.file.empty())
            WriteFile(strPath, r.file);
        EXPECT_EQ(NameIn(strPath), "none");
        EXPECT_EQ(TakeNotices(), std::vector<WORD>{r.wNotice});
    }
    WriteFile(Path("good.map"), with(kHeader, good));
    EXPECT_EQ(NameIn(Path("good.map")), "Cyrillic");
}

TEST_F(CharMapping, NamesQueryAnswersBothMapsAndTheSize)
{
    Text({{'a', 'b', 'c', 'd'}}, 2);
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
    const auto size = [this] { return "F" + std::to_string(LONG(EngTextLength()) + diskPrefixSize(m_pArea) + 512); };
    EXPECT_EQ(ask(), (std::vector<std::string>{"US ASCII", "US ASCII", size()}));
    const DWORD dwId = AddMapPacket(MapPacket(u"Hebrew"));
    EXPECT_EQ(ask(), (std::vector<std::string>{"US ASCII", "Hebrew", size()}));
    // A damaged packet 6: its name cannot be read, and nothing is answered.
    BYTE ab[2];
    WdsPutU16(ab, 9999);
    ASSERT_EQ(writePrefixData(m_pArea, dwId, 0, ab, 2), 2);
    EXPECT_TRUE(ask().empty());
    (void)deleteSinglePrefix(m_pArea, dwId);

    // During a merge neither the queries nor the command act.
    (void)AddMapPacket(MapPacket(u"Thai"));
    g_mrgSeams.wState = 1;
    EXPECT_TRUE(ask().empty());
    CreateFile(Path("merge.map"));
    EXPECT_FALSE(std::filesystem::exists(Path("merge.map")));
}

} // namespace
