// labels_test.cpp: labels files on disk: fixture files written by the container writer, each
// labels command with its notices, the definition packet byte for byte, the geometry checks as a
// table, the labels code, and a failing change that leaves the file as it was.
#include "engine/doctest.h"

#include "core/token.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/labels.h"
#include "engine/textstore.h"
#include "files/labelsfile.h"
#include "engine/tokenparam.h"
#include "format/handlers/labels.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"

#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using BYTES = std::vector<BYTE>;

// A definition's 102 bytes.
BYTES Definition(const std::u16string& name, WORD wFlags = 1, BYTE cCols = 3, BYTE cRows = 10)
{
    // The zero fill supplies what the rest leaves unset: the eight measurements after the first
    // two, and the name's terminator. The name field runs from byte 28 to byte 101, which is 37
    // units, so a name passed here may have at most 36 characters if it is to stay terminated.
    BYTES d(kEngLabelsDefBytes, 0);
    // Words are stored low byte first whatever the host's order: 10200 is 0x27D8 and goes in as D8
    // 27.
    auto put = [&](size_t at, WORD w) {
        d[at] = BYTE(w);
        d[at + 1] = BYTE(w >> 8);
    };
    put(0, wFlags);
    put(2, 10200);
    put(4, 13200);
    d[6] = cCols;
    d[7] = cRows;
    put(8, 3150);
    put(10, 1200);
    for (size_t i = 0; i < name.size(); ++i)
        put(28 + 2 * i, name[i]);
    return d;
}

// Gives each test a temporary folder of its own with one labels path in it. MakeFile writes that
// file without going through the labels commands, Token and Define run commands on it, and Packets
// and FileBytes read back what is on disk, so a command is judged by the file rather than by its
// own answer.
class Labels : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_hMain = Create();
        ASSERT_NE(m_hMain, nullptr);
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char szDir[] = "/tmp/qmlabelsXXXXXX";
        ASSERT_NE(mkdtemp(szDir), nullptr);
        m_dir = szDir;
        m_path = m_dir + "/sheets.lab";
        ClearNotices();
        // The formatter's label state is global and would carry over from an earlier test;
        // CurrentLabelAnswersTheLabelsInForce relies on starting with labels off.
        g_fmtLabels = FMTLABELSTATE{};
    }
    void TearDown() override
    {
        // The files go first because rmdir removes only an empty folder. The name with "~" is
        // cleared as well, and unlink on a name that is not there does no harm, so tests may
        // delete the file themselves.
        unlink(m_path.c_str());
        unlink((m_path + "~").c_str());
        rmdir(m_dir.c_str());
        DocTest::TearDown();
    }

    // A labels file written by the container writer: the packets given, type and data.
    // uses, when given, holds each packet's use count in order.
    void MakeFile(const std::vector<std::pair<BYTE, BYTES>>& packets, const std::vector<LONG>& uses = {})
    {
        PFXAREA* pArea = newPrefixArea();
        ASSERT_NE(pArea, nullptr);
        size_t i = 0;
        for (const auto& [bType, data] : packets) {
            // A packet is made at its full size first and filled from offset 0 afterwards. An id
            // of 0 means that it could not be made.
            const DWORD id = newPrefix(pArea, bType, 0, LONG(data.size()));
            ASSERT_NE(id, 0u);
            ASSERT_EQ(writePrefixData(pArea, id, 0, data.data(), LONG(data.size())), LONG(data.size()));
            // A uses list shorter than the packet list leaves the later packets with the count
            // newPrefix gave them.
            if (i < uses.size()) {
                ASSERT_EQ(setPrefixCount(pArea, id, uses[i]), 0);
            }
            ++i;
        }
        QMFNAME* pName = WioQMFNameAlloc(0, m_path.c_str());
        WFILE* pFile = createQMCFile(pName, 1, 68, 0, 0);
        WioQMFNameFree(pName);
        ASSERT_NE(pFile, nullptr);
        // The order matters: the packets must be in the file before wfsize can give the size that
        // goes into the header, and both need the file still open.
        ASSERT_EQ(savePrefix(pArea, pFile), 0);
        ASSERT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);
        ASSERT_EQ(wclose(pFile), 0);
        freePrefixArea(pArea);
    }
    // The file's packets of a type, in order.
    std::vector<BYTES> Packets(BYTE bType) const
    {
        std::vector<BYTES> v;
        QMFNAME* pName = WioQMFNameAlloc(0, m_path.c_str());
        WFILE* pFile = wopen(pName, kFilLabelsModeRead);
        WioQMFNameFree(pName);
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a vector; the EXPECT followed by a plain return does its work here.
        EXPECT_NE(pFile, nullptr);
        if (pFile == nullptr)
            return v;
        // The search begins at the id given, so id + 1 moves past the packet just read; 0 ends the
        // walk.
        for (DWORD id = getFilePrefix(pFile, bType, 0); id != 0; id = getFilePrefix(pFile, bType, id + 1)) {
            // A negative size is raised to 0 before the cast, since size_t would turn it into a
            // huge allocation. An empty packet is not read but is still added to the result, so
            // the count stays true.
            BYTES d(size_t(std::max<LONG>(getFilePrefixSize(pFile, id), 0)));
            if (!d.empty()) {
                EXPECT_EQ(readFilePrefixData(pFile, id, 0, d.data(), LONG(d.size())), LONG(d.size()));
            }
            v.push_back(d);
        }
        wclose(pFile);
        return v;
    }
    // The whole file as raw bytes, for comparing before and after a command that must change
    // nothing. A file that cannot be opened gives an empty vector.
    BYTES FileBytes() const
    {
        std::ifstream in(m_path, std::ios::binary);
        return BYTES(std::istreambuf_iterator<char>(in), {});
    }
    // A token of the command with a file name first, then the texts and integers given.
    std::unique_ptr<CQMToken> Token(WORD wNumber, std::vector<std::u16string> texts, std::vector<LONG> values = {}) const
    {
        auto tok = std::make_unique<CQMToken>(wNumber);
        // The count is set before the parameters are filled. For LabelsDefine it comes to 17: the
        // file name, the label name and the 15 values of Geometry().
        tok->SetParamCount(UINT(1 + texts.size() + values.size()));
        QMFNAME* pName = WioQMFNameAlloc(0, m_path.c_str());
        tok->SetParamFileName(0, pName);
        WioQMFNameFree(pName);
        // One index runs on through both loops, so the integers follow directly after the last
        // text. With a single text, value k is parameter k + 2.
        UINT i = 1;
        for (const std::u16string& s : texts)
            tok->SetParamString(i++, reinterpret_cast<LPCWSTR16>(s.c_str()));
        for (size_t k = 0; k < values.size(); ++k, ++i)
            tok->SetParamInteger(i, values[k]);
        return tok;
    }
    // LabelsDefine's values after the name: flags, sheet, counts, the ten measurements.
    static std::vector<LONG> Geometry()
    {
        // The layout fits its sheet with room to spare, so a test can break one rule by changing
        // one value. Across: 300 + 3 * 3000 + 2 * 150 = 9600 of 10200. Down: 600 + 10 * 1200 =
        // 12600 of 13200, with no gap between rows.
        return {1, 10200, 13200, 3, 10, 3000, 1200, 300, 600, 150, 0, 100, 100, 50, 50};
    }
    // Runs LabelsDefine's check and, when it allows, the command.
    int Define(const std::u16string& name, std::vector<LONG> values)
    {
        // Returns the check's answer, not the command's; a caller has to look at the notices or
        // the file to learn how the command itself went.
        auto tok = Token(0x0224, {name}, values);
        const int iCheck = LabelsDefineCheck(tok.get());
        if (iCheck == 0)
            LabelsDefine(tok.get());
        return iCheck;
    }

    DOCSTATE* m_hMain = nullptr;
    std::string m_dir, m_path;
};

TEST_F(Labels, CreateWritesAnEmptyContainerOfKind68)
{
    auto tok = Token(0x021E, {});
    EXPECT_EQ(LabelsFileCreate(tok.get()), 0);
    EXPECT_TRUE(NoticeCodes().empty());
    const BYTES file = FileBytes();
    // Guards the indexing below, which reaches byte 23.
    ASSERT_GE(file.size(), 28u);
    EXPECT_EQ(file[0], 0xFF);
    EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 4), "QMC");
    QMFNAME* pName = WioQMFNameAlloc(0, m_path.c_str());
    WFILE* pFile = wopen(pName, kFilLabelsModeRead);
    WioQMFNameFree(pName);
    ASSERT_NE(pFile, nullptr);
    EXPECT_TRUE(WioHasQMCHeader(pFile));
    EXPECT_EQ(getFilePrefix(pFile, kEngLabelsDefType, 0), 0u);
    wclose(pFile);
    // Bytes 20 to 23 hold the file size, low byte first, and must agree with the real length.
    EXPECT_EQ(LONG(file[20] | file[21] << 8 | file[22] << 16 | file[23] << 24), LONG(file.size())) << "the header records the size";

    // A folder that does not exist: 20497.
    m_path = m_dir + "/none/x.lab";
    auto bad = Token(0x021E, {});
    // The command answers 0 even when the file cannot be written, so the notice is the sign of
    // failure.
    EXPECT_EQ(LabelsFileCreate(bad.get()), 0);
    EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{kEngNoticeLabelsNotWritten}));
    // TearDown builds its names from m_path; without this the file made above would stay and keep
    // the folder from being removed.
    m_path = m_dir + "/sheets.lab";
}

TEST_F(Labels, DefineStoresTheDefinitionAndReplacesOneOfTheSameName)
{
    // The description packet is there to show, at the end, that replacing a definition leaves
    // packets of another type in place.
    MakeFile({{1, BYTES{'d', 0, 0, 0}}});
    EXPECT_EQ(Define(u"Address", Geometry()), 0);
    EXPECT_TRUE(NoticeCodes().empty());
    std::vector<BYTES> defs = Packets(kEngLabelsDefType);
    ASSERT_EQ(defs.size(), 1u);
    // The expected packet is spelled out by hand, so that a wrong field order or byte order in the
    // command cannot be hidden by a helper that shares it. For example, B8 0B is 3000 and 2C 01 is
    // 300. These 28 bytes end where the name begins.
    BYTES want{1, 0, 0xD8, 0x27, 0x90, 0x33, 3, 10, 0xB8, 0x0B, 0xB0, 0x04, 0x2C, 0x01, 0x58, 0x02,
               0x96, 0x00, 0x00, 0x00, 100, 0, 100, 0, 50, 0, 50, 0};
    for (char16_t c : std::u16string(u"Address"))
        want.insert(want.end(), {BYTE(c), 0});
    want.resize(kEngLabelsDefBytes, 0);
    EXPECT_EQ(defs[0], want);
    // Another letter case replaces that definition's bytes; the count stays.
    std::vector<LONG> g = Geometry();
    // Value 3 is the column count, which lands in byte 6 of the packet.
    g[3] = 2;
    EXPECT_EQ(Define(u"ADDRESS", g), 0);
    defs = Packets(kEngLabelsDefType);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0][6], 2);
    EXPECT_EQ(defs[0][28], 'A');
    // The first definition had a small 'd' here, so the capital shows that the stored name was
    // replaced along with the measurements.
    EXPECT_EQ(defs[0][30], 'D');
    EXPECT_EQ(Packets(kEngLabelsDescType).size(), 1u) << "the description stays";
}

TEST_F(Labels, ALongNameIsCutAndFindsItsDefinitionAgain)
{
    MakeFile({});
    const std::u16string longName(50, u'n');
    EXPECT_EQ(Define(longName, Geometry()), 0);
    // The second call must cut the name before looking for it. Comparing all 50 characters with
    // the stored 36 would find no match and add a second definition.
    EXPECT_EQ(Define(longName, Geometry()), 0);
    const std::vector<BYTES> defs = Packets(kEngLabelsDefType);
    ASSERT_EQ(defs.size(), 1u);
    ASSERT_EQ(defs[0].size(), kEngLabelsDefBytes);
    EXPECT_EQ(defs[0][28 + 2 * 35], 'n');
    EXPECT_EQ(defs[0][28 + 2 * 36], 0) << "the terminator inside the field";
}

TEST_F(Labels, GeometryChecksRefuseWithTheirNotice)
{
    // A refusal takes one of two forms. Sizes that do not fit together give 1 and a notice. A
    // value outside its own range gives the parameter's place counted from 1, without a notice:
    // value 3 is parameter 5, hence 6, and value 9 gives 12.
    struct ROW {
        const char* pszName;
        size_t iValue;     // index into Geometry()
        LONG lValue;
        int nWant;
        std::vector<WORD> notices;
    };
    // 3 columns of 2.5 inches (3000), gaps of 0.125 inch (150), left offset 0.25 inch (300): 9600.
    const ROW rows[] = {
        {"the sheet is wide enough", 1, 9600, 0, {}},
        {"a sheet of 9599", 1, 9599, 1, {20504}},
        {"margins as wide as the label", 11, 2900, 1, {20502}},
        {"margins as long as the label", 13, 1150, 1, {20503}},
        {"rows past the sheet", 2, 12000, 1, {20505}},
        {"no columns", 3, 0, 1, {20504}},
        {"no rows", 4, 0, 1, {20505}},
        {"a count above 255", 3, 256, 6, {}},
        {"a measure above 65535", 5, 70000, 8, {}},
        {"a negative measure", 9, -1, 12, {}},
        {"flags 4", 0, 4, 3, {}},
        {"flags 0x201 landscape", 0, 0x201, 0, {}},
        {"flags 0x401", 0, 0x401, 3, {}},
        {"flags 0", 0, 0, 3, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        ClearNotices();
        std::vector<LONG> g = Geometry();
        // Only one value differs from a layout that passes, so the result can be put down to it.
        // With sheet length 12000, for instance, the 12600 needed by the rows no longer fits.
        g[r.iValue] = r.lValue;
        auto tok = Token(0x0224, {u"L"}, g);
        EXPECT_EQ(LabelsDefineCheck(tok.get()), r.nWant);
        EXPECT_EQ(NoticeCodes(), r.notices);
    }
    // Four parameters instead of 17: too few are refused before the geometry counts.
    auto shortTok = Token(0x0224, {u"L"}, {1, 2});
    EXPECT_EQ(LabelsDefineCheck(shortTok.get()), 1);
}

TEST_F(Labels, ChangesOfAReadOnlyOrMissingFileChangeNothing)
{
    MakeFile({{2, Definition(u"A")}});
    const BYTES before = FileBytes();
    // Held open exclusively elsewhere: the commands get it only for reading.
    BOOL fReadOnly = FALSE;
    // This handle must stay open through the loop and the selection below, as it is what makes the
    // commands find the file read-only.
    WFILE* pHeld = FilOpenLabelsFile(m_path.c_str(), &fReadOnly);
    ASSERT_NE(pHeld, nullptr);
    ASSERT_FALSE(fReadOnly);
    for (WORD wNumber : {WORD(0x0224), WORD(0x0223), WORD(0x021F)}) {
        SCOPED_TRACE(wNumber);
        ClearNotices();
        if (wNumber == 0x0224)
            Define(u"B", Geometry());
        else if (wNumber == 0x0223)
            LabelsDelete(Token(wNumber, {u"A"}).get());
        else
            LabelsFileDescription(Token(wNumber, {u"text"}).get());
        EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{kEngNoticeLabelsReadOnly}));
    }
    // A read-only file can still be selected from.
    ClearNotices();
    // Selecting changes the document and not the file, so growth of the text is the proof that it
    // worked.
    const DWORD cbText = EngTextLength();
    LabelsSelect(Token(0x0221, {u"a"}).get());
    EXPECT_TRUE(NoticeCodes().empty());
    EXPECT_GT(EngTextLength(), cbText);
    FilCloseFileIfOpen(pHeld);
    EXPECT_EQ(FileBytes(), before);
    // A missing file.
    ClearNotices();
    // With the file gone the notice is a different one: not opened, rather than read-only.
    unlink(m_path.c_str());
    LabelsDelete(Token(0x0223, {u"A"}).get());
    EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{kEngNoticeLabelsNotOpened}));
}

TEST_F(Labels, DeleteRemovesTheNamedDefinitionOnly)
{
    MakeFile({{2, Definition(u"A")}, {2, Definition(u"B")}});
    // The small letter shows that deletion, too, finds a name in any letter case.
    LabelsDelete(Token(0x0223, {u"a"}).get());
    EXPECT_TRUE(NoticeCodes().empty());
    std::vector<BYTES> defs = Packets(kEngLabelsDefType);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0][28], 'B');
    // Taken after the first deletion, so that it is the failed one that must leave the file byte
    // for byte the same.
    const BYTES before = FileBytes();
    LabelsDelete(Token(0x0223, {u"C"}).get());
    EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{kEngNoticeLabelsNoName}));
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(Labels, DamagedDefinitionsAreRefused)
{
    BYTES shortDef = Definition(u"A");
    // 60 bytes instead of 102: the type says definition, but the packet ends inside the name
    // field.
    shortDef.resize(60);
    MakeFile({{2, shortDef}});
    const BYTES before = FileBytes();
    struct ROW {
        const char* pszName;
        WORD wNumber;
        WORD wNotice;
    };
    // The commands look for "X", not the damaged "A", and still stop at the short packet instead
    // of passing over it. Define reports it with a notice of its own. EngLabelsListDefinitions
    // differs: it leaves such a packet out and goes on.
    const ROW rows[] = {{"define", 0x0224, 20499}, {"delete", 0x0223, 25}, {"select", 0x0221, 25}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        ClearNotices();
        if (r.wNumber == 0x0224)
            Define(u"X", Geometry());
        else if (r.wNumber == 0x0223)
            LabelsDelete(Token(r.wNumber, {u"X"}).get());
        else
            LabelsSelect(Token(r.wNumber, {u"X"}).get());
        EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{r.wNotice}));
        EXPECT_EQ(FileBytes(), before);
    }
}

TEST_F(Labels, DescriptionReplacesTheOldOne)
{
    MakeFile({{1, BYTES{'o', 0, 'l', 0, 'd', 0, 0, 0}}, {2, Definition(u"A")}});
    LabelsFileDescription(Token(0x021F, {u"New"}).get());
    EXPECT_TRUE(NoticeCodes().empty());
    const std::vector<BYTES> desc = Packets(kEngLabelsDescType);
    ASSERT_EQ(desc.size(), 1u);
    EXPECT_EQ(desc[0], (BYTES{'N', 0, 'e', 0, 'w', 0, 0, 0}));
    EXPECT_EQ(Packets(kEngLabelsDefType).size(), 1u);
}

TEST_F(Labels, DescriptionReplacesAnOldOneOfManyUses)
{
    struct ROW {
        const char* name;
        LONG lUses;
    } rows[] = {{"two uses", 2}, {"the most uses", 65535}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The file is written anew for each row, as the command of the row before has already
        // replaced the description. The definition keeps a count of 1.
        MakeFile({{1, BYTES{'o', 0, 'l', 0, 'd', 0, 0, 0}}, {2, Definition(u"A")}}, {row.lUses, 1});
        LabelsFileDescription(Token(0x021F, {u"New"}).get());
        EXPECT_TRUE(NoticeCodes().empty());
        const std::vector<BYTES> desc = Packets(kEngLabelsDescType);
        ASSERT_EQ(desc.size(), 1u) << "the old description is gone, whatever its uses";
        EXPECT_EQ(desc[0], (BYTES{'N', 0, 'e', 0, 'w', 0, 0, 0}));
        EXPECT_EQ(Packets(kEngLabelsDefType).size(), 1u);
    }
}

TEST_F(Labels, SelectAndOffInsertTheLabelsCode)
{
    const BYTES def = Definition(u"Disk");
    // The wanted definition comes second, so taking the first one found would fail the comparison
    // of the data.
    MakeFile({{2, Definition(u"Other")}, {2, def}});
    LabelsSelect(Token(0x0221, {u"DISK"}).get());
    EXPECT_TRUE(NoticeCodes().empty());
    VARCODEVIEW v{};
    // The cursor may stand before or after the inserted code. If no code is found at it, the
    // cursor goes back 110 bytes, the length of the whole code, and looks again.
    ASSERT_TRUE(EngVarCodeAtCursor(&v) || (EngTextMoveBackLong(110), EngVarCodeAtCursor(&v)));
    EXPECT_EQ(v.bGroup, kEngLabelsGroup);
    EXPECT_EQ(v.bSubgroup, kEngLabelsSubgroup);
    EXPECT_EQ(v.cbTotal, 110u);
    EXPECT_EQ(v.bFlags, 0);
    ASSERT_EQ(v.cbData, 100u);
    // The code carries the definition without its first word, the flags: 102 - 2 = 100 bytes.
    EXPECT_EQ(BYTES(v.pData, v.pData + 100), BYTES(def.begin() + 2, def.end()));
    // A missing name.
    LabelsSelect(Token(0x0221, {u"None"}).get());
    EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{kEngNoticeLabelsNoName}));
}

TEST_F(Labels, OffInsertsAnEmptyLabel)
{
    CQMToken tok(0x0220);
    EXPECT_EQ(LabelsOff(&tok), 0);
    VARCODEVIEW v{};
    ASSERT_TRUE(EngVarCodeAtCursor(&v) || (EngTextMoveBackLong(110), EngVarCodeAtCursor(&v)));
    EXPECT_EQ(v.bGroup, kEngLabelsGroup);
    ASSERT_EQ(v.cbData, 100u);
    // Labels off has the same form as a selected label, with 100 zero bytes as its data.
    EXPECT_EQ(BYTES(v.pData, v.pData + 100), BYTES(100, 0));
    EXPECT_EQ(g_eng.bCodeInsertState & kEngInsertLabelsOff, 0) << "the bit holds only for the insertion";
}

TEST_F(Labels, FileSelectKeepsTheNameCutAt260Bytes)
{
    struct ROW {
        const char* pszName;
        std::string path;
        size_t cbWant;
    };
    const std::string longAscii = "/" + std::string(300, 'a');
    // The slash and 258 letters fill 259 bytes, so a plain cut at 260 would keep the first byte of
    // the two-byte character and drop the second. The whole character has to go, which leaves 259.
    const std::string longUtf8 = "/" + std::string(258, 'b') + "\xC3\xA9xyz";   // é at bytes 259-260
    const ROW rows[] = {{"short", "/tmp/x.lab", 10}, {"long", longAscii, 260}, {"cut before a character", longUtf8, 259}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        CQMToken tok(0x0222);
        tok.SetParamCount(1);
        QMFNAME* pName = WioQMFNameAlloc(0, r.path.c_str());
        tok.SetParamFileName(0, pName);
        WioQMFNameFree(pName);
        EXPECT_EQ(LabelsFileCheck(&tok), 0);
        EXPECT_EQ(LabelsFileSelect(&tok), 0);
        EXPECT_EQ(std::string(g_eng.szLabelsFile), r.path.substr(0, r.cbWant));
    }
}

}  // namespace

namespace {

std::u16string LabelCellText(const TOKENPARAM& cell)
{
    const LPCWSTR16 pwz = static_cast<LPCWSTR16>(cell.GetPointer());
    std::u16string s;
    // A null pointer gives an empty string, so a cell without text and a cell with an empty one
    // compare alike.
    for (UINT k = 0; pwz != nullptr && pwz[k] != 0; ++k)
        s.push_back(char16_t(pwz[k]));
    return s;
}

// The values of 17 label cells from cell 3 on: sheet, counts and the ten measures.
std::vector<LONG> LabelCellValues(const TOKENPARAM* pCells)
{
    std::vector<LONG> v;
    // Starts at 3 to pass over the file name, the label name and the flags, which the tests check
    // one by one; 14 values remain.
    for (UINT k = 3; k < 17; ++k)
        v.push_back(pCells[k].GetValue());
    return v;
}

}  // namespace

TEST_F(Labels, CurrentLabelAnswersTheLabelsInForce)
{
    // Starts at a value no query should answer, so a count left unset would show.
    int nCount = -1;
    // Before any labels code: labels off, an empty name.
    TOKENPARAM* pOff = EngQueryCurrentLabel(0x412C, nullptr, 0, &nCount);
    ASSERT_NE(pOff, nullptr);
    ASSERT_EQ(nCount, 17);
    EXPECT_EQ(LabelCellText(pOff[1]), u"");
    EXPECT_EQ(LabelCellValues(pOff), std::vector<LONG>(14, 0));
    EngParamArrayFree(pOff);

    // The flags are set to 3 so that the 0 expected in cell 2 further down proves they were not
    // taken along.
    BYTES def = Definition(u"Disk", 3);
    for (UINT k = 0; k < 10; ++k) {
        // Every measure differs from the others in both bytes, so a swapped byte or a shifted
        // field shows. Measure 3 is 103 + 256 * 3 = 871.
        def[8 + 2 * k] = BYTE(100 + k);
        def[9 + 2 * k] = BYTE(k);
    }
    MakeFile({{2, def}});
    LabelsSelect(Token(0x0221, {u"disk"}).get());
    VARCODEVIEW v{};
    // Besides checking, this puts the cursor on the code, where FmtLabelsCode needs it.
    ASSERT_TRUE(EngVarCodeAtCursor(&v) || (EngTextMoveBackLong(110), EngVarCodeAtCursor(&v)));
    // The interpreter replays the code it steps over beyond the reformat range.
    EXPECT_EQ(FmtLabelsCode(/*replay=*/1, nullptr, nullptr), 0);
    TOKENPARAM* pCells = EngQueryCurrentLabel(0x412C, nullptr, 0, &nCount);
    ASSERT_NE(pCells, nullptr);
    ASSERT_EQ(nCount, 17);
    EXPECT_EQ(pCells[0].dwType, DWORD(kTpFileName));
    EXPECT_EQ(pCells[0].GetPointer(), nullptr);
    EXPECT_EQ(LabelCellText(pCells[1]), u"Disk");
    EXPECT_EQ(pCells[2].dwType, DWORD(kTpInteger));
    EXPECT_EQ(pCells[2].GetValue(), 0) << "LabelFlags is not carried by the code";
    std::vector<LONG> want = {10200, 13200, 3, 10};
    for (UINT k = 0; k < 10; ++k)
        want.push_back(LONG(100 + k + 256 * k));
    EXPECT_EQ(LabelCellValues(pCells), want);
    EXPECT_EQ(pCells[3].dwType, DWORD(kTpTypeX));
    EXPECT_EQ(pCells[5].dwType, DWORD(kTpInteger));
    EngParamArrayFree(pCells);
}

TEST_F(Labels, ListAndDescriptionReadTheFile)
{
    BYTES shortDef = Definition(u"Short");
    shortDef.resize(60);
    // A description whose packet holds no terminator is read within the packet.
    MakeFile({{2, Definition(u"First", 0x201, 2, 5)}, {1, BYTES{'S', 0, 'e', 0, 't'}}, {2, shortDef},
              {2, Definition(u"Second", 2)}});
    TOKENPARAM name;
    QMFNAME* pName = WioQMFNameAlloc(0, m_path.c_str());
    ASSERT_EQ(name.SetFileName(pName, 0), 1);
    WioQMFNameFree(pName);

    int nCount = -1;
    TOKENPARAM* pCells = EngLabelsListDefinitions(&name, &nCount);
    ASSERT_NE(pCells, nullptr);
    // Two whole definitions at 17 cells each.
    ASSERT_EQ(nCount, 34) << "the damaged definition is left out";
    struct ROW {
        const char16_t* pszName;
        LONG lFlags;
        LONG lCols;
        LONG lRows;
    };
    const ROW rows[] = {{u"First", 0x201, 2, 5}, {u"Second", 2, 3, 10}};
    for (UINT n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        // The array is flat: the cells of definition n start at 17 * n.
        const TOKENPARAM* p = pCells + 17 * n;
        EXPECT_EQ(p[0].dwType, DWORD(kTpFileName));
        EXPECT_EQ(LabelCellText(p[1]), rows[n].pszName);
        EXPECT_EQ(p[2].dwType, DWORD(kTpEnum));
        // The list gives the low byte of the flags alone, so 0x201 comes back as 1.
        EXPECT_EQ(p[2].GetValue(), rows[n].lFlags & 0xFF);
        EXPECT_EQ(p[3].GetValue(), 10200);
        EXPECT_EQ(p[5].GetValue(), rows[n].lCols);
        EXPECT_EQ(p[6].GetValue(), rows[n].lRows);
        EXPECT_EQ(p[7].GetValue(), 3150);
    }
    EngParamArrayFree(pCells);

    TOKENPARAM* pDesc = EngLabelsReadDescription(&name, &nCount);
    ASSERT_NE(pDesc, nullptr);
    EXPECT_EQ(nCount, 1);
    // The packet's five bytes hold two whole characters and half of a third, which is dropped.
    EXPECT_EQ(LabelCellText(pDesc[0]), u"Se");
    EngParamArrayFree(pDesc);

    // No description, and no file.
    MakeFile({{2, Definition(u"First")}});
    EXPECT_EQ(EngLabelsReadDescription(&name, &nCount), nullptr);
    // A null answer comes with a count of 0, replacing the 1 left by the call before.
    EXPECT_EQ(nCount, 0);
    unlink(m_path.c_str());
    EXPECT_EQ(EngLabelsListDefinitions(&name, &nCount), nullptr);
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(EngLabelsReadDescription(&name, &nCount), nullptr);
    // The parameter serves every query above, including those on the deleted file, so it is
    // released last.
    name.Release();
}
