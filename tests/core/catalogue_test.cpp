// catalogue_test.cpp: the automation names of the command space, looked up both ways.
#include "core/catalogue.h"

#include "core/cmdspace.h"
#include "core/cmdtables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace {

// One catalogue list and the number of names it must hold. The name member only labels a failing
// row in the trace; it is not looked up.
struct LISTROW {
    const char* name;
    CATLIST list;
    int cNames;
};

const LISTROW kListRows[] = {
    {"product commands", kCatProduct, 892}, {"queries", kCatQuery, 397},
    {"table 0", kCatDialog, 155},           {"table 1", kCatTable1, 57},
    {"table 2", kCatTable2, 307},           {"OLE verbs", kCatOleVerb, 1},
    {"table 4", kCatTable4, 166},           {"range of type 6", kCatRange, 12},
    {"table 9", kCatTable9, 259},           {"table 10", kCatTable10, 35},
    {"table 11", kCatTable11, 145},         {"settings variables", kCatAppSetting, 101},
    {"menu names", kCatMenu, 72},
};

} // namespace

TEST(Catalogue, ListsHoldTheirCounts)
{
    // A list added to the catalogue without a row here fails at once, instead of showing up only
    // as a wrong total.
    ASSERT_EQ(std::size(kListRows), size_t(kCatListCount));
    int cTotal = 0;
    for (const LISTROW& row : kListRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TokCatalogueListCount(row.list), row.cNames);
        cTotal += row.cNames;
    }
    // The rows add up to the whole catalogue: 892 + 397 + 155 + 57 + 307 + 1 + 166 + 12 + 259 + 35
    // + 145 + 101 + 72 = 2599. Adding a name means changing its row and both totals here.
    EXPECT_EQ(cTotal, 2599);
    EXPECT_EQ(g_cCatEntries, 2599);
    EXPECT_EQ(TokCatalogueListCount(kCatNone), 0);
}

// A name, its number and the type that TokClassifyId gives for that number. A type is not unique
// to a list: 18 belongs to envLeftChar at 0x4000 and also to FileMenu at 0xA601.
struct NAMEROW {
    const char* pszName;
    WORD wNumber;
    DWORD dwType;
};

// Names from each list, at the ends of their ranges where the lists reach them.
const NAMEROW kNameRows[] = {
    {"KeyType", 0x0002, 5},            {"BoxAddText", 0x045A, 5},
    {"envLeftChar", 0x4000, 18},       {"envGetSelTextAllEx", 0x4251, 18},
    {"FontDlg", 0x8000, 0},            {"WebFormsListPropertiesDlg", 0x80BF, 0},
    {"FileOpenDlg", 0x80DF, 1},        {"SettingsDlg", 0x80C0, 1},
    {"MacroRecordQuick", 0x8100, 2},   {"HelpHowToUseHelp", 0x823F, 2},
    {"OLEObject", 0x8240, 3},          {"PrefRevealCodes", 0x8273, 4},
    {"PosLineVeryBegin", 0x83AC, 6},   {"DDEChangeUpdateMode", 0x845D, 6},
    {"ExitQuillmark", 0x85BD, 9},      {"TableFormatDlg", 0x85BF, 10},
    {"EnvelopeCreate", 0x85FE, 11},    {"TableSplitColumnsAndRowsTool", 0x86B7, 11},
    {"envDefaultView", 0xC000, 8},     {"ToolbarName", 0xC067, 8},
    {"FileMenu", 0xA601, 18},          {"TavixOnTheWebMenu", 0xA64B, 18},
};

TEST(Catalogue, NamesMapToTheirNumbersBothWays)
{
    for (const NAMEROW& row : kNameRows) {
        SCOPED_TRACE(row.pszName);
        WORD wNumber = 0;
        ASSERT_TRUE(TokNameToNumber(row.pszName, &wNumber));
        EXPECT_EQ(wNumber, row.wNumber);
        // Classifies the number that came back from the name, not the one in the row.
        EXPECT_EQ(TokClassifyId(wNumber), row.dwType);
        ASSERT_NE(TokNumberToName(row.wNumber), nullptr);
        EXPECT_STREQ(TokNumberToName(row.wNumber), row.pszName);
    }
}

TEST(Catalogue, LookupIsExactAndCaseSensitive)
{
    struct MISSROW {
        const char* name;
        const char* pszName;
    };
    const MISSROW kMisses[] = {
        {"lower case", "keytype"},       {"upper case", "KEYTYPE"},
        {"prefix", "KeyTyp"},            {"longer", "KeyTypeX"},
        {"trailing blank", "KeyType "},  {"empty", ""},
        {"before the first", "AAAA"},    {"after the last", "zzzz"},
    };
    for (const MISSROW& row : kMisses) {
        SCOPED_TRACE(row.name);
        // A value other than 0 shows whether a miss wrote to the output; it must stay as the
        // caller left it.
        WORD wNumber = 0x1234;
        EXPECT_FALSE(TokNameToNumber(row.pszName, &wNumber));
        EXPECT_EQ(wNumber, 0x1234);
    }
    EXPECT_FALSE(TokNameToNumber(nullptr, nullptr));
    // Passing no output pointer is allowed and asks only whether the name exists.
    EXPECT_TRUE(TokNameToNumber("KeyType", nullptr));
}

// Every row: its number and its name are its own, its stored type is its number's type, and
// the name leads back to the number and the number to the name.
TEST(Catalogue, EveryEntryIsUniqueAndRoundTrips)
{
    for (int i = 0; i < g_cCatEntries; ++i) {
        const CATENTRY& e = g_catEntries[i];
        SCOPED_TRACE(e.pszName);
        // g_catEntries is in number order, while g_catByName holds indices into it in strcmp
        // order. KeyType (0x0002) thus precedes BoxAddText (0x045A) in the first and follows it in
        // the second. Row 0 has no predecessor to compare with.
        if (i > 0) {
            EXPECT_LT(g_catEntries[i - 1].wNumber, e.wNumber) << "numbers rise, so none repeats";
            EXPECT_LT(std::strcmp(g_catEntries[g_catByName[i - 1]].pszName,
                                  g_catEntries[g_catByName[i]].pszName), 0) << "names rise, so none repeats";
        }
        EXPECT_EQ(e.bType, TokClassifyId(e.wNumber));
        EXPECT_NE(TokCatalogueListOf(e.wNumber), kCatNone);
        WORD wNumber = 0;
        ASSERT_TRUE(TokNameToNumber(e.pszName, &wNumber));
        EXPECT_EQ(wNumber, e.wNumber);
        // Compares pointers, not text: the lookup must return the very string stored in the entry.
        EXPECT_EQ(TokNumberToName(e.wNumber), e.pszName);
    }
}

// A number that the catalogue does not name still has its record in its table.
TEST(Catalogue, UnnamedNumbersKeepTheirRecords)
{
    for (WORD n : {WORD(0x0000), WORD(0x0007), WORD(0x80C3), WORD(0x8272), WORD(0x86C5)}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(TokNumberToName(n), nullptr);
        // Either table may hold the record, so one hit is enough.
        const bool fRecord = TokProductEntry(n) != nullptr || TokExtEntry(n) != nullptr;
        EXPECT_TRUE(fRecord);
    }
    EXPECT_EQ(TokNumberToName(0x4005), nullptr);
    EXPECT_NE(TokEnvEntry(0x4005), nullptr);
    // From here on the numbers belong to no list either. 0xA600, for example, lies one below
    // FileMenu at 0xA601.
    EXPECT_EQ(TokNumberToName(0x047E), nullptr);
    EXPECT_EQ(TokCatalogueListOf(0x047E), kCatNone);
    EXPECT_EQ(TokCatalogueListOf(0xA600), kCatNone);
    EXPECT_EQ(TokCatalogueListOf(0xC06D), kCatNone);
}
