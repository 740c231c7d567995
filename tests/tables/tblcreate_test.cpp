// tblcreate_test.cpp: a new table's codes as TableCreate writes them and read back byte by byte,
// the column widths, the refusals, the definition code's packet list and flags, its rewrite keeping
// use counts, and the pending-kind dispatch that rewrites it.
#include "tabletest.h"

#include "boxes/tablecolseams.h"
#include "codes/styletree.h"
#include "core/exec.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"
#include "tables/tblcreate.h"
#include "tables/tblnames.h"
#include "engine/keylevels.h"
#include "engine/namedentries.h"
#include "engine/pfxcontext.h"
#include "engine/tokenparam.h"
#include "tables/fmtcmds.h"
#include "codes/styseams.h"
#include "commands/substructures.h"
#include "platform/com/comtypes.h"
#include "support/seamcalls.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"

#include <string>
#include <vector>

namespace {

// One code of the text: its code word (group low, subgroup high, or the single byte), and for a
// variable-length code its flags, ids and data.
struct CODE {
    WORD wCode;
    BYTE bFlags = 0;
    std::vector<WORD> ids;
    BYTES data;
};

class TableCreateTest : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        g_fmtTbl.packetIds = {};
    }
    void TearDown() override
    {
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pArea);
        TableTextTest::TearDown();
    }
    // The text's codes from offset dwFrom (by default after the fixtures' "ab" and hard return),
    // with the characters left out.
    std::vector<CODE> Codes(DWORD dwFrom = 3) const
    {
        std::vector<CODE> v;
        const BYTES t = Text();
        for (size_t i = dwFrom; i < t.size();) {
            const BYTE b = t[i];
            if (b >= 0xD0 && b <= 0xEF) {
                VARCODEVIEW c{};
                if (!EngVarCodeParse(t.data() + i, t.size() - i, &c))
                    break;
                // A break code the formatter gave break data stands for its single byte.
                const WORD w = c.bGroup == 0xD0 ? WORD(0xD0 - c.bSubgroup) : WORD(c.bGroup | c.bSubgroup << 8);
                CODE code{w, c.bFlags, {}, BYTES(c.pData, c.pData + c.cbData)};
                for (UINT k = 0; k < c.nIds; ++k)
                    code.ids.push_back(WORD(c.pIds[2 * k] | c.pIds[2 * k + 1] << 8));
                v.push_back(code);
                i += c.cbTotal;
            } else {
                if (b >= 0x80)
                    v.push_back({b});
                ++i;
            }
        }
        return v;
    }
    static std::vector<WORD> Words(const std::vector<CODE>& v)
    {
        std::vector<WORD> w;
        for (const CODE& c : v)
            w.push_back(c.wCode);
        return w;
    }
    int Create(LONG lColumns, LONG lRows)
    {
        CQMToken t(0x0290);
        (void)t.SetParamCount(2);
        (void)t.SetParamInteger(0, lColumns);
        (void)t.SetParamInteger(1, lRows);
        return TableCreate(&t);
    }
    // The codes of the queued notices, taken off the queue.
    static std::vector<WORD> DrainNotices()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.push_back(w);
        return v;
    }
    PFXAREA* m_pArea = nullptr;
};

std::vector<WORD> Expected(int cColumns, int cRows)
{
    std::vector<WORD> w{kTblDefinitionCode};
    for (int c = 0; c < cColumns; ++c)
        w.push_back(kTblColumnCode);
    w.push_back(kTblColumnsEndCode);
    for (int r = 0; r < cRows; ++r) {
        w.push_back(kTblRowStart);
        for (int c = 1; c < cColumns; ++c)
            w.push_back(kTblCellStart);
    }
    w.push_back(kTblTableEnd);
    return w;
}

TEST_F(TableCreateTest, TheCodesOfANewTableAndTheInsertionPointInItsFirstCell)
{
    struct ROW {
        int cColumns, cRows;
    } rows[] = {{3, 2}, {1, 3}, {4, 1}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(testing::Message() << r.cColumns << " x " << r.cRows);
        Begin({Ch("ab"), B(0xCC), Ch("zz")});
        FormatTo(3);
        g_eng.doc.bModified = 0;
        ASSERT_EQ(Create(r.cColumns, r.cRows), 0);
        EXPECT_EQ(g_eng.doc.bModified & 0x05, 0x05) << "the document is marked changed";
        const std::vector<CODE> codes = Codes();
        EXPECT_EQ(Words(codes), Expected(r.cColumns, r.cRows));
        EXPECT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), 0);
        EXPECT_EQ(TblCurrentColumn(), 0);
        // The insertion point stands right after the first row start, the text after the table.
        std::vector<WORD> tail = Expected(r.cColumns, r.cRows);
        tail.erase(tail.begin(), tail.begin() + r.cColumns + 3);
        EXPECT_EQ(Words(Codes(Cursor())), tail);
        const BYTES t = Text();
        EXPECT_EQ(std::string(t.end() - 2, t.end()), "zz");
    }
}

TEST_F(TableCreateTest, EachColumnTakesItsShareOfTheTextWidth)
{
    struct ROW {
        WORD wTextWidth;
        int cColumns;
        WORD wWant;
    } rows[] = {{7800, 4, 1950}, {7800, 3, 2600}, {7801, 2, 3900}, {60, 64, 1}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.cColumns);
        Begin({Ch("ab"), B(0xCC)});
        FormatTo(3);
        g_fmt.pageBodyLeft = 1200;
        g_fmt.pageBodyRight = WORD(g_fmt.pageBodyLeft + r.wTextWidth);
        ASSERT_EQ(TblCreateTable(UINT(r.cColumns), 1, 0), 0);
        int cSeen = 0;
        for (const CODE& c : Codes()) {
            if (c.wCode != kTblColumnCode)
                continue;
            ++cSeen;
            const BYTES want = {0, BYTE(r.wWant), BYTE(r.wWant >> 8), 100, 0, 100, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 0, 0};
            EXPECT_EQ(c.data, want);
            EXPECT_EQ(c.bFlags, 0);
        }
        EXPECT_EQ(cSeen, r.cColumns);
    }
}

TEST_F(TableCreateTest, InsideATableTheNoticeIsQueuedAndNothingChanges)
{
    Begin({Ch("ab"), B(0xCC), Head(2), B(0xC5), Ch("c0"), B(0xC6), Ch("c1"), B(0xBF)});
    FormatTo(3 + 1);
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    const BYTES before = Text();
    const int cNotices = g_eng.cNotices;
    EXPECT_EQ(Create(2, 2), 0);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(g_eng.cNotices, cNotices + 1);
}

TEST_F(TableCreateTest, CountsOutOfRangeAreRefusedBeforeAnythingIsInserted)
{
    struct ROW {
        LONG lColumns, lRows;
    } rows[] = {{0, 2}, {65, 1}, {3, 0}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.lColumns);
        Begin({Ch("ab"), B(0xCC)});
        FormatTo(3);
        g_eng.doc.bModified = 0;
        EXPECT_EQ(Create(r.lColumns, r.lRows), 0);
        EXPECT_EQ(Text(), Txt({Ch("ab"), B(0xCC)}));
        EXPECT_EQ(g_eng.doc.bModified, 0);
    }
}

TEST_F(TableCreateTest, TheNewDefinitionNamesItsPacketsAndHoldsTheSettings)
{
    Begin({Ch("ab"), B(0xCC)});
    FormatTo(3);
    ASSERT_EQ(TblCreateTable(2, 1, 0), 0);
    const std::vector<CODE> codes = Codes();
    ASSERT_FALSE(codes.empty());
    const CODE& def = codes.front();
    ASSERT_EQ(def.wCode, kTblDefinitionCode);
    EXPECT_EQ(def.bFlags, 0x83);
    ASSERT_GE(def.ids.size(), 1u);
    const WORD wTable = def.ids[0];
    EXPECT_NE(wTable, 0);
    EXPECT_EQ(getPrefixType(m_pArea, wTable), 102);
    EXPECT_EQ(getPrefixCount(m_pArea, wTable), 1) << "the code's reference is its only use";
    // Settings: options, position, absolute position, colour 0, 0, 0, 100; an empty block; the
    // zero trailer: 2 + 23 bytes.
    ASSERT_EQ(def.data.size(), 2u + 23u);
    EXPECT_EQ(BYTES(def.data.begin(), def.data.begin() + 10), (BYTES{0, 0, 0, 0, 0, 0, 0, 100, 2, 0}));
}

// The assistant panel's answer for the create tests: the name it gives, and the code it was
// asked about.
std::u16string g_tctPanelName;
WORD g_wTctPanelCode = 0;
HRESULT TctPanelStyle(WORD wCode, LPWSTR16 pwzName, int cchMax)
{
    g_wTctPanelCode = wCode;
    int i = 0;
    for (; i < cchMax && i < int(g_tctPanelName.size()); ++i)
        pwzName[i] = g_tctPanelName[size_t(i)];
    pwzName[i] = 0;
    return S_OK;
}

// The name a style-name packet holds; empty when it holds none.
std::u16string NamePacketText(WORD wId)
{
    WCHAR16 sz[64] = {};
    if (StyReadNamePacket(wId, sz, 64) <= 0)
        return {};
    return std::u16string(reinterpret_cast<const char16_t*>(sz));
}

// The table's named style: the third parameter, else the assistant panel's name for a table
// definition; the style-name packet goes to slot 8 with its one use the code's.
TEST_F(TableCreateTest, ANamedStyleFromTheParameterOrThePanelGoesToTheDefinition)
{
    const struct ROW {
        const char* name;
        const char16_t* pszParam;   // the third parameter, none when null
        bool fPanel;                 // the assistant panel runs
        const char16_t* pszPanel;    // the name it gives
        const char16_t* pszStyle;    // the named style's name, none when null
    } rows[] = {
        {"the parameter's name", u"Grid", true, u"Panel", u"Grid"},
        {"the panel's name", nullptr, true, u"Panel", u"Panel"},
        {"the panel gives none", nullptr, true, u"", nullptr},
        {"no panel", nullptr, false, u"", nullptr},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Begin({Ch("ab"), B(0xCC)});
        FormatTo(3);
        g_tctPanelName = r.pszPanel;
        g_wTctPanelCode = 0;
        g_pfnEdtAskDefaultStyle = r.fPanel ? &TctPanelStyle : nullptr;
        EngSeamCallsClear();
        CQMToken t(0x0290);
        (void)t.SetParamCount(r.pszParam != nullptr ? 3 : 2);
        (void)t.SetParamInteger(0, 2);
        (void)t.SetParamInteger(1, 1);
        if (r.pszParam != nullptr)
            (void)t.SetParamString(2, reinterpret_cast<LPCWSTR16>(r.pszParam));
        EXPECT_EQ(TableCreate(&t), 0);
        g_pfnEdtAskDefaultStyle = nullptr;
        if (r.fPanel && r.pszParam == nullptr) {
            EXPECT_EQ(g_wTctPanelCode, kTblDefinitionCode);
        }
        const std::vector<CODE> codes = Codes();
        ASSERT_FALSE(codes.empty());
        ASSERT_EQ(codes.front().wCode, kTblDefinitionCode);
        const std::vector<WORD>& ids = codes.front().ids;
        const WORD wSlot8 = ids.size() >= 8 ? ids[7] : WORD(0);
        if (r.pszStyle != nullptr) {
            ASSERT_NE(wSlot8, 0);
            EXPECT_EQ(NamePacketText(wSlot8), std::u16string(r.pszStyle));
            EXPECT_EQ(getPrefixCount(m_pArea, wSlot8), 1) << "the code's reference is its only use";
        } else {
            EXPECT_EQ(wSlot8, 0);
        }
    }
}

// A table after another takes over its borders and fills, not its named style: the new table's
// own (none here) stands in slot 8, and the first table's style packet keeps its one use.
TEST_F(TableCreateTest, ATableAfterANamedStyleTableTakesOnlyItsOwnNamedStyle)
{
    Begin({Ch("ab"), B(0xCC)});
    FormatTo(3);
    CQMToken first(0x0290);
    (void)first.SetParamCount(3);
    (void)first.SetParamInteger(0, 2);
    (void)first.SetParamInteger(1, 1);
    (void)first.SetParamString(2, reinterpret_cast<LPCWSTR16>(u"Grid"));
    ASSERT_EQ(TableCreate(&first), 0);
    // Past the table's end (a row beyond the last), then the second table.
    ASSERT_EQ(TblGotoCell(9, 0), 0);
    ASSERT_FALSE(TblInTable());
    ASSERT_EQ(Create(2, 1), 0);
    std::vector<const CODE*> defs;
    const std::vector<CODE> codes = Codes();
    for (const CODE& c : codes) {
        if (c.wCode == kTblDefinitionCode)
            defs.push_back(&c);
    }
    ASSERT_EQ(defs.size(), 2u);
    const auto slot8 = [](const CODE& c) { return c.ids.size() >= 8 ? c.ids[7] : WORD(0); };
    const WORD wStyle = slot8(*defs[0]);
    ASSERT_NE(wStyle, 0);
    EXPECT_EQ(NamePacketText(wStyle), u"Grid");
    EXPECT_EQ(slot8(*defs[1]), 0) << "the first table's named style is its own";
    EXPECT_EQ(getPrefixCount(m_pArea, wStyle), 1);
}

TEST_F(TableCreateTest, TheWriterListsSlotsUpToTheHighestSetOne)
{
    struct ROW {
        const char* name;
        std::vector<std::pair<UINT, WORD>> slots;   // 1-based slot, id
        BYTE bFlags;
        std::vector<WORD> ids;
    } rows[] = {
        {"no slot", {}, 0x03, {}},
        {"only slot 1", {{1, 7}}, 0x83, {7}},
        {"slot 3 alone lists the zero slots below it", {{3, 9}}, 0x83, {0, 0, 9}},
        {"slots 1 and 8", {{1, 7}, {8, 11}}, 0x83, {7, 0, 0, 0, 0, 0, 0, 11}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Begin({Ch("ab"), B(0xCC)});
        FormatTo(3);
        TBLDEFRECORD rec{};
        for (const auto& [i, w] : r.slots)
            rec.slots[i - 1] = w;
        rec.settings[7] = 100;
        rec.formatBlock = {0x00, 0x80, 1, 2, 3};
        TblWriteTableCode(rec);
        const std::vector<CODE> codes = Codes();
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0].bFlags, r.bFlags);
        EXPECT_EQ(codes[0].ids, r.ids);
        EXPECT_EQ(codes[0].data.size(), rec.formatBlock.size() + 23);
        EXPECT_EQ(codes[0].data[8], rec.formatBlock.size());
        EXPECT_EQ(BYTES(codes[0].data.begin() + 10, codes[0].data.begin() + 15), rec.formatBlock);
    }
}

TEST_F(TableCreateTest, TheRewriteKeepsEveryPacketsUseCount)
{
    Begin({Ch("ab"), B(0xCC)});
    FormatTo(3);
    ASSERT_EQ(TblCreateTable(2, 2, 0), 0);
    const WORD wTable = Codes().front().ids.at(0);
    const LONG lBefore = getPrefixCount(m_pArea, wTable);
    // A table setting changed in the table state: the rewrite carries it into the code.
    ASSERT_TRUE(TblInTable());
    ASSERT_EQ(g_fmtTbl.packetIds[0], wTable);
    g_fmtTbl.tableAlign = 2;
    const std::vector<WORD> after = Words(Codes(Cursor()));
    EXPECT_EQ(TblRewriteTableCode(), 0);
    EXPECT_EQ(Words(Codes(Cursor())), after) << "the insertion point stays in its cell";
    const std::vector<CODE> codes = Codes();
    EXPECT_EQ(Words(codes), Expected(2, 2));
    EXPECT_EQ(codes.front().ids.at(0), wTable);
    EXPECT_EQ(codes.front().data.at(1), 2) << "the position byte";
    EXPECT_EQ(getPrefixCount(m_pArea, wTable), lBefore);
}

TEST_F(TableCreateTest, APendingTableChangeIsWrittenByTheDefinitionRewrite)
{
    Begin({Ch("ab"), B(0xCC)});
    FormatTo(3);
    ASSERT_EQ(TblCreateTable(3, 1, 0), 0);
    g_fmtTbl.tableFlags = 0x04;   // no automatic row insertion
    TblCloseEditGroup(0x100);
    EXPECT_EQ(Codes().front().data.at(0), 0x04);
}


// The name packet of the table's definition (slot 4), read whole.
TEST_F(TableCreateTest, ANewTableIsNamedAndItsNameCommandsRewriteItsDefinition)
{
    PfxBindCacheReaders(m_pArea);
    g_eng.keyIndex = ENGKEYINDEX{};
    Begin({Ch("ab"), B(0xCC)});
    FormatTo(3);
    ASSERT_EQ(Create(2, 2), 0);
    const auto names = [this](WORD* pwTable) {
        const CODE def = Codes().front();
        EXPECT_GE(def.ids.size(), 4u);
        *pwTable = def.ids.at(0);
        return def.ids.size() >= 4 ? def.ids[3] : WORD(0);
    };
    WORD wTable = 0;
    const WORD wFirst = names(&wTable);
    ASSERT_NE(wFirst, 0) << "a new table has an automatic name";
    EXPECT_EQ(getPrefixType(m_pArea, wFirst), kTblNamesTable);
    EXPECT_EQ(getPrefixCount(m_pArea, wFirst), 1);
    TBLNAMEPACKET packet;
    ASSERT_TRUE(TblReadNamePacket(m_pArea, wFirst, &packet));
    ASSERT_FALSE(packet.tableName.empty());
    EXPECT_EQ(packet.tableName.back(), u'A');
    const std::vector<TBLNAMEREC> tables = TblListNames(0);
    ASSERT_EQ(tables.size(), 1u) << "registered with the document";
    EXPECT_EQ(tables[0].bKind, kTblRefTable);
    EXPECT_EQ(tables[0].awRef[0], wTable);

    // A cell name at the insertion point (row 0, column 0).
    CQMToken add(0x02F1);
    (void)add.SetParamCount(2);
    (void)add.SetParamInteger(0, kTblRefCell);
    const std::u16string total = u"Total";
    std::vector<WCHAR16> wz(total.begin(), total.end());
    wz.push_back(0);
    (void)add.SetParamString(1, wz.data());
    EXPECT_EQ(TableNameAdd(&add), 0);
    const WORD wSecond = names(&wTable);
    EXPECT_NE(wSecond, wFirst);
    EXPECT_EQ(getPrefixType(m_pArea, wFirst), 0) << "the old packet goes with the old code";
    EXPECT_EQ(getPrefixCount(m_pArea, wSecond), 1) << "the new code's use is the only one";
    ASSERT_TRUE(TblReadNamePacket(m_pArea, wSecond, &packet));
    ASSERT_EQ(packet.entries.size(), 1u);
    EXPECT_EQ(packet.entries[0].name, u"TOTAL");
    EXPECT_EQ(packet.entries[0].bKind, kTblRefCell);
    std::vector<WCHAR16> key = {'t', 'o', 't', 'a', 'l', 0};
    BYTE abData[kEngNamedDataMax] = {};
    WORD wSerial = 0;
    EXPECT_EQ(EngNamedEntryData(g_eng.doc.bDocNumber, wTable, key.data(), abData, &wSerial), 0)
        << "the key index knows the new name";

    // Renamed with a new reference, then deleted.
    CQMToken change(0x02F3);
    (void)change.SetParamCount(3);
    const std::vector<WCHAR16> oldName = {'T', 'O', 'T', 'A', 'L', 0}, newName = {'s', 'u', 'm', 0}, ref = {'B', '2', 0};
    (void)change.SetParamString(0, oldName.data());
    (void)change.SetParamString(1, newName.data());
    (void)change.SetParamString(2, ref.data());
    EXPECT_EQ(TableNameChange(&change), 0);
    ASSERT_TRUE(TblReadNamePacket(m_pArea, names(&wTable), &packet));
    ASSERT_EQ(packet.entries.size(), 1u);
    EXPECT_EQ(packet.entries[0].name, u"SUM");
    EXPECT_EQ(packet.entries[0].ref, (std::array<WORD, 4>{1, 1, 0, 0}));

    CQMToken del(0x02F2);
    (void)del.SetParamCount(1);
    (void)del.SetParamString(0, newName.data());
    EXPECT_EQ(TableNameDelete(&del), 0);
    ASSERT_TRUE(TblReadNamePacket(m_pArea, names(&wTable), &packet));
    EXPECT_TRUE(packet.entries.empty());
    EXPECT_FALSE(packet.tableName.empty()) << "the table keeps its own name";

    EngKeyIndexFreeLevels();
    PfxBindCacheReaders(nullptr);
}

// PosTableCell with a table's name goes into that table's first cell, forward or back; a name
// that is no table's and no cell's queues notice 20556 and leaves the insertion point.
TEST_F(TableCreateTest, ACellMoveByATablesNameEntersThatTable)
{
    PfxBindCacheReaders(m_pArea);
    g_eng.keyIndex = ENGKEYINDEX{};
    Begin({Ch("ab"), B(0xCC), Ch("mid"), B(0xCC)});
    FormatTo(3);
    ASSERT_EQ(Create(2, 2), 0);
    const WORD wFirst = TblCurrentTableNumber();
    (void)TblForwardOutOfTable();
    FormatTo(EngTextLength());
    ASSERT_FALSE(TblInTable());
    ASSERT_EQ(Create(2, 2), 0);
    const WORD wSecond = TblCurrentTableNumber();
    ASSERT_NE(wFirst, wSecond);
    std::u16string firstName, secondName;
    for (const TBLNAMEREC& rec : TblListNames(0)) {
        std::u16string s;
        for (size_t i = 0; i < kTblNameMaxChars && rec.wzName[i] != 0; ++i)
            s.push_back(char16_t(rec.wzName[i]));
        (rec.awRef[0] == wFirst ? firstName : secondName) = s;
    }
    ASSERT_FALSE(firstName.empty());
    ASSERT_FALSE(secondName.empty());
    // Sent, or run by the handler itself, so that a notice the executor would report is still
    // there to be read.
    const auto move = [](const std::u16string& name, bool fSend = true) {
        std::vector<WCHAR16> wz(name.begin(), name.end());
        wz.push_back(0);
        CQMToken t(0x030A);
        (void)t.SetParamCount(1);
        (void)t.SetParamString(0, wz.data());
        return fSend ? t.Send() : PosTableCell(&t);
    };
    (void)DrainNotices();
    // The table's name as query 0x4188 answers it (GetData and the formula bar read it).
    const auto nameHere = [] {
        int n = 0;
        TOKENPARAM* p = TokRunEnvQuery(0x4188, nullptr, 0, &n);
        std::u16string s;
        if (p != nullptr && n == 1 && p[0].IsString())
            for (auto* pw = static_cast<const WCHAR16*>(p[0].GetPointer()); pw != nullptr && *pw != 0; ++pw)
                s.push_back(char16_t(*pw));
        (void)EngParamArrayFree(p);
        return s;
    };
    EXPECT_EQ(nameHere(), secondName);
    // From the second table's last cell back into the first, in lower case.
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    std::u16string lower = firstName;
    for (char16_t& ch : lower)
        ch = ch >= u'A' && ch <= u'Z' ? char16_t(ch - u'A' + u'a') : ch;
    EXPECT_EQ(move(lower), 0);
    EXPECT_EQ(TblCurrentTableNumber(), wFirst);
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
    EXPECT_EQ(nameHere(), firstName);
    // Forward into the second again, from a cell of the first.
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    EXPECT_EQ(move(secondName), 0);
    EXPECT_EQ(TblCurrentTableNumber(), wSecond);
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_TRUE(DrainNotices().empty());
    // A name of nothing: the notice, and the insertion point stays.
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    const DWORD dwHere = Cursor();
    EXPECT_EQ(move(u"Nowhere", false), 0);
    EXPECT_EQ(Cursor(), dwHere);
    EXPECT_EQ(DrainNotices(), std::vector<WORD>{20556});
    EngKeyIndexFreeLevels();
    PfxBindCacheReaders(nullptr);
}


// A name command's old name qualified with a table's name ("TABLE A.TOTAL") changes or deletes
// that table's name from anywhere, the bare name of a table renames that table, and the
// insertion point comes back where the command started; a qualifier or a name that resolves to
// nothing, or an invalid new name, queues 20592 and leaves every packet as it was.
TEST_F(TableCreateTest, NameCommandsReachTheTableTheirNameIsQualifiedWith)
{
    PfxBindCacheReaders(m_pArea);
    g_eng.keyIndex = ENGKEYINDEX{};
    Begin({Ch("ab"), B(0xCC), Ch("mid"), B(0xCC)});
    FormatTo(3);
    ASSERT_EQ(Create(2, 2), 0);
    const WORD wFirst = TblCurrentTableNumber();
    // The command's text parameters, in order.
    const auto fill = [](CQMToken& t, std::initializer_list<std::u16string> texts) {
        (void)t.SetParamCount(UINT(texts.size()));
        UINT i = 0;
        for (const std::u16string& s : texts) {
            std::vector<WCHAR16> wz(s.begin(), s.end());
            wz.push_back(0);
            (void)t.SetParamString(i++, wz.data());
        }
    };
    CQMToken add(0x02F1);
    (void)add.SetParamCount(2);
    (void)add.SetParamInteger(0, kTblRefCell);
    const std::vector<WCHAR16> total = {'T', 'o', 't', 'a', 'l', 0};
    (void)add.SetParamString(1, total.data());
    ASSERT_EQ(TableNameAdd(&add), 0);
    (void)TblForwardOutOfTable();
    FormatTo(EngTextLength());
    ASSERT_EQ(Create(2, 2), 0);
    const WORD wSecond = TblCurrentTableNumber();
    ASSERT_NE(wFirst, wSecond);
    // The first table's name packet, from its definition (the text's first code).
    const auto firstNames = [this] {
        TBLNAMEPACKET packet;
        const CODE def = Codes().front();
        EXPECT_TRUE(def.ids.size() >= 4 && TblReadNamePacket(m_pArea, def.ids[3], &packet));
        return packet;
    };
    const std::u16string firstName = firstNames().tableName;
    ASSERT_FALSE(firstName.empty());
    (void)DrainNotices();
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    DWORD dwStart = Cursor();
    const auto stayed = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Cursor(), dwStart);
        EXPECT_EQ(TblCurrentTableNumber(), wSecond);
        EXPECT_EQ(TblCurrentRow(), 1);
        EXPECT_EQ(TblCurrentColumn(), 1);
    };

    // Refusals first: nothing changes, the notice each time.
    const struct {
        const char* what;
        std::u16string oldName, newName;
    } refused[] = {
        {"a qualifier that names no table", u"Nowhere.TOTAL", u"Sum"},
        {"a name the qualified table does not hold", firstName + u".Nothing", u"Sum"},
        {"an invalid new name", firstName + u".TOTAL", u"9lives"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        CQMToken t(0x02F3);
        fill(t, {r.oldName, r.newName});
        EXPECT_EQ(TableNameChange(&t), 0);
        EXPECT_EQ(DrainNotices(), std::vector<WORD>{kTblNoticeBadName});
        ASSERT_EQ(firstNames().entries.size(), 1u);
        EXPECT_EQ(firstNames().entries[0].name, u"TOTAL");
        stayed(r.what);
    }

    // Renamed through the qualified name, from the second table, lower case and all.
    CQMToken change(0x02F3);
    fill(change, {firstName + u".total", u"Sum"});
    EXPECT_EQ(TableNameChange(&change), 0);
    ASSERT_EQ(firstNames().entries.size(), 1u);
    EXPECT_EQ(firstNames().entries[0].name, u"SUM");
    EXPECT_EQ(firstNames().entries[0].ref, (std::array<WORD, 4>{0, 0, 0, 0})) << "its reference kept";
    stayed("after the rename");
    // The first table itself renamed by its bare name.
    CQMToken rename(0x02F3);
    fill(rename, {firstName, u"Budget"});
    EXPECT_EQ(TableNameChange(&rename), 0);
    EXPECT_EQ(firstNames().tableName, u"BUDGET");
    stayed("after the table's rename");
    // Query 0x4187 lists the names of the table it is asked for, by its name or its packet
    // number, from wherever the insertion point stands; without an argument the current table's.
    CQMToken here(0x02F1);
    (void)here.SetParamCount(2);
    (void)here.SetParamInteger(0, kTblRefCell);
    const std::vector<WCHAR16> wzHere = {'H', 'e', 'r', 'e', 0};
    (void)here.SetParamString(1, wzHere.data());
    ASSERT_EQ(TableNameAdd(&here), 0);
    dwStart = Cursor();   // the second table's definition was written anew in front
    stayed("after a name of the second table");
    using LISTED = std::vector<std::pair<std::u16string, std::array<WORD, 4>>>;
    const auto listed = [](TOKENPARAM* pArg) {
        int n = 0;
        TOKENPARAM* p = TokRunEnvQuery(0x4187, pArg, pArg != nullptr ? 1 : 0, &n);
        LISTED v;
        const auto* pRecs = p != nullptr && n == 2 ? static_cast<const TBLNAMEREC*>(p[1].GetPointer()) : nullptr;
        for (LONG i = 0; pRecs != nullptr && i < p[0].GetValue(); ++i) {
            std::u16string name;
            for (size_t k = 0; k < kTblNameMaxChars && pRecs[i].wzName[k] != 0; ++k)
                name.push_back(char16_t(pRecs[i].wzName[k]));
            v.emplace_back(name, std::array<WORD, 4>{pRecs[i].awRef[0], pRecs[i].awRef[1], pRecs[i].awRef[2],
                                                     pRecs[i].awRef[3]});
        }
        (void)EngParamArrayFree(p);
        return v;
    };
    const LISTED firstNamesListed = {{u"SUM", {0, 0, 0, 0}}};
    TOKENPARAM byName{};
    const std::vector<WCHAR16> wzBudget = {'B', 'u', 'd', 'g', 'e', 't', 0};
    (void)byName.SetString(wzBudget.data(), kTpfBorrowed);
    TOKENPARAM byNumber{};
    (void)byNumber.SetTypeU(wFirst, 0);
    TOKENPARAM byNothing{};
    const std::vector<WCHAR16> wzNowhere = {'N', 'o', 'w', 'h', 'e', 'r', 'e', 0};
    (void)byNothing.SetString(wzNowhere.data(), kTpfBorrowed);
    EXPECT_EQ(listed(&byName), firstNamesListed) << "by the other table's name";
    EXPECT_EQ(listed(&byNumber), firstNamesListed) << "by its packet number";
    EXPECT_EQ(listed(nullptr), (LISTED{{u"HERE", {1, 1, 0, 0}}})) << "the current table's";
    EXPECT_TRUE(listed(&byNothing).empty()) << "a name of no table";
    stayed("after the queries");
    // Deleted through the new qualified name.
    CQMToken del(0x02F2);
    fill(del, {u"budget.SUM"});
    EXPECT_EQ(TableNameDelete(&del), 0);
    EXPECT_TRUE(firstNames().entries.empty());
    EXPECT_EQ(firstNames().tableName, u"BUDGET");
    EXPECT_TRUE(DrainNotices().empty());
    stayed("after the delete");


    EngKeyIndexFreeLevels();
    PfxBindCacheReaders(nullptr);
}

}  // namespace
