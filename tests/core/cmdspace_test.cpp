// cmdspace_test.cpp: the dispatch type of command numbers, the shapes and contents of the
// command tables, and the registry of stand-in handlers.
#include "core/cmdspace.h"

#include "core/cmdtables.h"
#include "core/placeholders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace {

struct CLASSIFYROW {
    WORD wNumber;
    DWORD dwType;
};

// Both edges of every range, the dynamic ranges that lie inside others, and the numbers past
// the last range.
const CLASSIFYROW kClassifyRows[] = {
    {0x0000, 5},  {0x0002, 5},  {0x047D, 5},  {0x047E, 18}, {0x4000, 18}, {0x7FFF, 18},
    {0x8000, 0},  {0x80BF, 0},  {0x80C0, 1},  {0x80FF, 1},  {0x8100, 2},  {0x823F, 2},
    {0x8240, 3},  {0x8271, 3},  {0x8272, 4},  {0x8332, 4},  {0x8333, 6},  {0x8491, 6},
    {0x8492, 9},  {0x85BD, 9},  {0x85BE, 10}, {0x85FD, 10}, {0x85FE, 11}, {0x86C5, 11},
    {0x86C6, 12}, {0x8B31, 12}, {0x8B32, 13}, {0x8B64, 14}, {0x8BAA, 15}, {0x8BDC, 16},
    {0x8C0E, 17}, {0x8C53, 17}, {0x8C54, 18}, {0x8FFF, 18}, {0x9000, 7},  {0xA5FF, 7},
    {0xA600, 18}, {0xA601, 18}, {0xAFFF, 18}, {0xB000, 7},  {0xBFFF, 7},  {0xC000, 8},
    {0xC06C, 8},  {0xC06D, 18}, {0xCFFF, 18}, {0xD000, 7},  {0xDFFF, 7},  {0xE000, 18},
    {0xE4FF, 18}, {0xE500, 7},  {0xEEFF, 7},  {0xEF00, 18}, {0xFFFF, 18},
};

TEST(CommandSpace, ClassifyGivesTheTypeOfEachRange)
{
    for (const CLASSIFYROW& row : kClassifyRows) {
        char szName[16];
        std::snprintf(szName, sizeof szName, "0x%04X", row.wNumber);
        SCOPED_TRACE(szName);
        EXPECT_EQ(TokClassifyId(row.wNumber), row.dwType);
    }
}

// Over the whole space every number has a type from 0 to 18, and each table's type covers
// exactly as many numbers as the table has records.
TEST(CommandSpace, EachTypeCoversItsTableSize)
{
    DWORD cByType[19] = {};
    for (DWORD n = 0; n <= 0xFFFF; ++n) {
        const DWORD dwType = TokClassifyId(WORD(n));
        ASSERT_LE(dwType, 18u) << "number " << n;
        ++cByType[dwType];
    }
    EXPECT_EQ(cByType[kTokTypeProduct], 1150u);
    EXPECT_EQ(cByType[kTokTypeDialog], 192u);
    EXPECT_EQ(cByType[kTokTypeBatchDialog], 64u);
    EXPECT_EQ(cByType[kTokTypeExt2], 320u);
    EXPECT_EQ(cByType[kTokTypeOleVerb], 50u);
    EXPECT_EQ(cByType[kTokTypeExt4], 193u);
    EXPECT_EQ(cByType[kTokTypeExt9], 300u);
    EXPECT_EQ(cByType[kTokTypeBatchExt10], 64u);
    EXPECT_EQ(cByType[kTokTypeExt11], 200u);
    EXPECT_EQ(cByType[kTokTypeAppSetting], 0x6Du);
    EXPECT_EQ(cByType[kTokTypeDynamic], 0x1600u + 0x1000u + 0x1000u + 0xA00u);
}

} // namespace

namespace {

struct TABLEROW {
    DWORD dwType;
    WORD wFirst;
    WORD cRecords;
};

const TABLEROW kTableRows[] = {
    {0, 0x8000, 192}, {1, 0x80C0, 64}, {2, 0x8100, 320}, {4, 0x8272, 193},
    {9, 0x8492, 300}, {10, 0x85BE, 64}, {11, 0x85FE, 200},
};

// The product commands the macro recorder leaves out.
const WORD kNeverRecorded[] = {
    7, 9, 11, 12, 16, 19, 25, 26, 38, 39, 41, 42, 43, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60,
    61, 64, 65, 68, 69, 70, 71, 86, 152, 166, 173, 174, 194, 196, 213, 214, 236, 237, 238, 239,
    241, 243, 244, 249, 250, 251, 252, 253, 258, 260, 261, 281, 282, 283, 284, 285, 286, 289,
    316, 321, 345, 349, 353, 354, 355, 356, 357, 359, 369, 381, 382, 383, 384, 385, 387, 388,
    389, 451, 455, 456, 459, 476, 477, 478, 479, 480, 481, 482, 483, 484, 489, 490, 491, 492,
    495, 555, 556, 625, 626, 627, 632, 646, 650, 670, 671, 677, 678, 703, 704, 738, 756, 757,
    776, 777, 820, 821, 822, 828, 890, 908, 909, 918, 959, 974, 1009, 1010, 1036, 1062, 1063,
};

} // namespace

// The seven extended tables sit where their dispatch types say, one record per number.
TEST(CommandTables, ExtendedTablesCoverTheirTypesRanges)
{
    ASSERT_EQ(std::size(kTableRows), size_t(kXCmdTableCount));
    for (const TABLEROW& row : kTableRows) {
        SCOPED_TRACE("type " + std::to_string(row.dwType));
        const XCMDTABLE* pTable = TokExtTableOfType(row.dwType);
        ASSERT_NE(pTable, nullptr);
        EXPECT_EQ(pTable->wFirst, row.wFirst);
        EXPECT_EQ(pTable->cRecords, row.cRecords);
        const WORD wLast = WORD(row.wFirst + row.cRecords - 1);
        EXPECT_EQ(TokClassifyId(row.wFirst), row.dwType);
        EXPECT_EQ(TokClassifyId(wLast), row.dwType);
        EXPECT_NE(TokClassifyId(WORD(wLast + 1)), row.dwType);
        EXPECT_EQ(TokExtEntry(row.wFirst), &pTable->pRecords[0]);
        EXPECT_EQ(TokExtEntry(wLast), &pTable->pRecords[row.cRecords - 1]);
    }
    for (DWORD dwType : {3u, 5u, 6u, 7u, 8u, 12u, 17u, 18u})
        EXPECT_EQ(TokExtTableOfType(dwType), nullptr) << "type " << dwType;
    EXPECT_EQ(TokExtEntry(0x8240), nullptr);     // OLE verbs have no record
    EXPECT_EQ(TokExtEntry(0x8333), nullptr);     // nor the range handled as one
    EXPECT_EQ(TokExtEntry(0x0050), nullptr);
}

// The flag words come from the record of the table of the type asked for; a type without a
// table, or a number outside the table of that type, gives 0 and reads nothing outside it.
TEST(CommandTables, TableFlagsReadTheRecordOfTheGivenType)
{
    for (const TABLEROW& row : kTableRows) {
        const XCMDTABLE* pTable = TokExtTableOfType(row.dwType);
        ASSERT_NE(pTable, nullptr);
        for (WORD i = 0; i < row.cRecords; ++i) {
            const WORD wNumber = WORD(row.wFirst + i);
            ASSERT_EQ(TokTableFlagsA(wNumber, row.dwType), pTable->pRecords[i].dwFlagsA) << wNumber;
            ASSERT_EQ(TokTableFlagsB(wNumber, row.dwType), pTable->pRecords[i].dwFlagsB) << wNumber;
        }
    }
    EXPECT_EQ(TokTableFlagsA(0x8272, 4), TokExtTableOfType(4)->pRecords[0].dwFlagsA);
    EXPECT_EQ(TokTableFlagsA(0x0050, 5), 0u);
    EXPECT_EQ(TokTableFlagsB(0x0050, 5), 0u);
    EXPECT_EQ(TokTableFlagsA(0x8240, 3), 0u);
    // Numbers outside the table of the type given: below its first, past its last.
    EXPECT_EQ(TokExtEntryOfType(0x80FF, 2), nullptr);
    EXPECT_EQ(TokExtEntryOfType(0x8240, 2), nullptr);
    EXPECT_EQ(TokExtEntryOfType(0xFFFF, 11), nullptr);
    EXPECT_EQ(TokTableFlagsB(0xFFFF, 11), 0u);
}

TEST(CommandTables, NullCommandRunsTheRetiredStub)
{
    const XCMDENTRY* pNull = TokExtEntry(kTokNullCommand);
    ASSERT_NE(pNull, nullptr);
    EXPECT_EQ(pNull, &TokExtTableOfType(kTokTypeExt4)->pRecords[0]);
    EXPECT_EQ(pNull->pfnHandler, &TokRetiredCommandStub);
    EXPECT_EQ(TokRetiredCommandStub(nullptr), 0);
}

TEST(CommandTables, EveryExtendedRecordHasAHandler)
{
    for (const XCMDTABLE& t : g_xcmdTables) {
        for (WORD i = 0; i < t.cRecords; ++i)
            EXPECT_NE(t.pRecords[i].pfnHandler, nullptr) << "number " << (t.wFirst + i);
    }
}

TEST(CommandTables, NeverRecordedSetIsExactlyTheListedProductCommands)
{
    std::set<WORD> listed(std::begin(kNeverRecorded), std::end(kNeverRecorded));
    ASSERT_EQ(listed.size(), 133u);
    int cFlagged = 0;
    for (WORD n = 0; n <= kTokProductLast; ++n) {
        const bool fListed = listed.count(n) != 0;
        EXPECT_EQ(TokIsNeverRecorded(n) != FALSE, fListed) << "number " << n;
        cFlagged += TokIsNeverRecorded(n) ? 1 : 0;
    }
    EXPECT_EQ(cFlagged, 133);
    // The bit is the record's own: SelectDelete's update class 8 in flags A leaves it recorded.
    EXPECT_EQ(TokProductEntry(0x0017)->dwFlagsA & kCmdAUpdateClass, 8u);
    EXPECT_FALSE(TokIsNeverRecorded(0x0017));
    EXPECT_TRUE(TokIsNeverRecorded(0x0032));        // MoveRight
    EXPECT_FALSE(TokIsNeverRecorded(0x0002));       // KeyType
    EXPECT_FALSE(TokIsNeverRecorded(0x4000));       // a query has no such bit
}

// Product commands 0 to 2 are run by the executor itself; the query and launcher tables
// have one record per number of their ranges and nothing beyond.
TEST(CommandTables, ProductQueryAndLauncherTablesEndWithTheirRanges)
{
    EXPECT_EQ(TokProductEntry(0x0000), &g_cmdEntries[0]);
    EXPECT_EQ(TokProductEntry(kTokProductLast), &g_cmdEntries[kCmdEntryCount - 1]);
    EXPECT_EQ(TokProductEntry(kTokProductLast + 1), nullptr);
    for (WORD n : {0, 1, 2})
        EXPECT_EQ(g_cmdEntries[n].pfnHandler, nullptr) << n;

    EXPECT_EQ(TokEnvEntry(0x4000), &g_envEntries[0]);
    EXPECT_EQ(TokEnvEntry(kTokQueryLast), &g_envEntries[kEnvEntryCount - 1]);
    EXPECT_EQ(TokEnvEntry(kTokQueryLast + 1), nullptr);
    EXPECT_EQ(TokEnvEntry(0x3FFF), nullptr);

    EXPECT_EQ(TokDialogLaunch(0x8000), &g_dlgLaunch[0]);
    EXPECT_EQ(TokDialogLaunch(0x80BF), &g_dlgLaunch[kDlgLaunchCount - 1]);
    EXPECT_EQ(TokDialogLaunch(0x80C0), nullptr);
    EXPECT_EQ(TokDialogLaunch(0x7FFF), nullptr);
    for (const DLGLAUNCH& d : g_dlgLaunch)
        EXPECT_EQ(d.wZero, 0);
}

// The registry of stand-ins and the tables agree: every stand-in is used, each by the kind of
// command it is written for, and each answers as a stand-in of its kind must. The summary
// printed at the end shows how many commands each part of the program still owes.
TEST(CommandTables, PlaceholderRegistryMatchesTheTables)
{
    std::map<TOKHANDLER, int> uses;
    for (const CMDENTRY& e : g_cmdEntries) {
        const PLACEHOLDER* p = TokFindPlaceholder(e.pfnHandler);
        if (p == nullptr)
            continue;
        EXPECT_TRUE(p->fProduct) << p->pszOwner << " stands in for an extended command";
        ++uses[e.pfnHandler];
    }
    for (const XCMDTABLE& t : g_xcmdTables) {
        for (WORD i = 0; i < t.cRecords; ++i) {
            const PLACEHOLDER* p = TokFindPlaceholder(t.pRecords[i].pfnHandler);
            if (p == nullptr)
                continue;
            EXPECT_FALSE(p->fProduct) << "number " << (t.wFirst + i) << " has a product stand-in";
            ++uses[t.pRecords[i].pfnHandler];
        }
    }
    EXPECT_EQ(TokFindPlaceholder(nullptr), nullptr);
    EXPECT_EQ(TokFindPlaceholder(&TokRetiredCommandStub), nullptr);

    std::set<TOKHANDLER> seen;
    std::map<std::string, int> owed;
    for (int i = 0; i < g_cPlaceholders; ++i) {
        const PLACEHOLDER& p = g_placeholders[i];
        SCOPED_TRACE(p.pszOwner);
        EXPECT_TRUE(seen.insert(p.pfnHandler).second) << "listed twice";
        EXPECT_GT(uses[p.pfnHandler], 0) << "no command uses it";
        EXPECT_EQ(p.pfnHandler(nullptr), p.fProduct ? 0 : kTokFailed);
        owed[std::string(p.pszDir) + " (" + p.pszOwner + ")"] += uses[p.pfnHandler];
    }
    for (const auto& [strWho, c] : owed)
        std::printf("  %-48s %4d commands without their handler\n", strWho.c_str(), c);
}
