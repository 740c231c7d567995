// cmdswitch_test.cpp: the start-up command line: the scanner's split, the switch table and the
// start-up file list with its bookmark names.
#include "core/app.h"
#include "core/appstate.h"
#include "core/cmdline.h"
#include "core/errreport.h"
#include "platform/maker/wutl/wutl.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Starts and ends every test with an empty table and list, and a fresh error report.
class CmdSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        g_pAppErrorReport = AppErrorReportCreate();
        ASSERT_NE(g_pAppErrorReport, nullptr);
        AppErrorClear(g_pAppErrorReport);   // what creating it recorded about missing texts
    }
    void TearDown() override
    {
        AppErrorReportFree(g_pAppErrorReport);
        Reset();
    }
    // Clears everything these tests read back, since parsing adds to whatever is already there;
    // the table-driven tests therefore also call it between rows. The welcome flag has to be set
    // to TRUE by hand because a bare colon on the command line turns it off.
    static void Reset()
    {
        AppFreeCommandSwitches();
        AppFreeStartFiles();
        AppErrorClearFatal();
        g_fAppWelcomeScreen = TRUE;
    }
    // The list as "kind:name" entries, in list order.
    static std::vector<std::string> Files()
    {
        std::vector<std::string> files;
        // Kind 1 marks a file and kind 0 a bookmark name, so a.qmd followed by -bk=x reads as
        // 1:a.qmd, 0:x.
        for (const STARTFILE* p = g_pAppStartFiles; p != nullptr; p = p->pNext)
            files.push_back(std::to_string(p->nKind) + ":" + p->szName);
        return files;
    }
    // The given switches as "name=value" ("name" alone without a value), in table order.
    static std::vector<std::string> Switches()
    {
        std::vector<std::string> switches;
        for (int i = 0; i < kSwitchCount; ++i) {
            if (!g_appSwitches[i].fSet)
                continue;
            std::string str = kAppSwitchNames[i];
            // A switch with an empty value has a null pointer here, just like one given without a
            // value, so -t= and -t both come out as plain t.
            if (g_appSwitches[i].pszValue != nullptr)
                str += std::string("=") + g_appSwitches[i].pszValue;
            switches.push_back(str);
        }
        return switches;
    }
    // The code counts only while the class is not 0, so a code left in a cleared report is not
    // taken for a pending error.
    static DWORD PendingCode() { return g_pAppErrorReport->dwClass == 0 ? 0 : g_pAppErrorReport->dwCode; }
};

TEST(WutlScanner, SplitsAtBlanksOutsideQuotesAndNamesSwitchesUpToTheirEquals)
{
    // Tabs and line ends separate like spaces, and quotes keep the blank in my doc.qmd but are
    // themselves removed. A pair of empty quotes is still a parameter. Without a leading dash the
    // equals sign has no meaning, so x=y stays whole as a value, while a lone dash is a switch
    // with an empty name.
    const std::vector<WUTLPARAM> params = WutlSplitParams("  -l=de\t\"/w/my doc.qmd\"\r\n-newdoc -m=\"a b\" \"\" x=y -");
    ASSERT_EQ(params.size(), 7u);
    struct EXPECTED {
        bool fSwitch;
        bool fHasValue;
        const char* pszName;
        const char* pszValue;
    } expected[] = {
        {true, true, "l", "de"}, {false, true, "", "/w/my doc.qmd"}, {true, false, "newdoc", ""},
        {true, true, "m", "a b"}, {false, true, "", ""},             {false, true, "", "x=y"},
        {true, false, "", ""},
    };
    for (size_t i = 0; i < params.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(params[i].fSwitch, expected[i].fSwitch);
        EXPECT_EQ(params[i].fHasValue, expected[i].fHasValue);
        EXPECT_EQ(params[i].strName, expected[i].pszName);
        EXPECT_EQ(params[i].strValue, expected[i].pszValue);
        // The major key is the position on the line counted from 1, so -l gets 1 and the lone dash
        // 7. These keys later decide which switch wins and where a file stands in the list.
        EXPECT_EQ(params[i].dwMajor, i + 1);
        EXPECT_EQ(params[i].dwMinor, 0u);
    }
    EXPECT_TRUE(WutlSplitParams(nullptr).empty());
    EXPECT_TRUE(WutlSplitParams(" \t ").empty());
}

// Either missing argument gives -1. The block still belongs to the caller after the call and has
// to be freed here.
TEST(WutlScanner, FindParamsNeedsABlockAndACallback)
{
    EXPECT_EQ(WutlFindParams("a", nullptr, AppParamCallback), -1);
    WUTLTASKPARAM* pBlock = WutlAllocTaskParam();
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(WutlFindParams("a", pBlock, nullptr), -1);
    WutlFreeTaskParam(pBlock);
}

TEST_F(CmdSwitchTest, CommandLinesFillTheTableAndTheFileList)
{
    struct ROW {
        const char* name;
        const char* pszLine;
        std::vector<std::string> switches;
        std::vector<std::string> files;
        BOOL fFileArgument;
        BOOL fWelcome;
    } rows[] = {
        {"switches in any case, unknown ones ignored", "-L=de -NOSGML -zzz=1 -cpr=/w/old.qmd -CprOpt=o",
         {"l=de", "NoSgml", "Cpr=/w/old.qmd", "CprOpt=o"}, {}, FALSE, TRUE},
        {"the later of a switch given twice wins", "-m=first.qxm -m=second.qxm", {"m=second.qxm"}, {}, FALSE, TRUE},
        {"an empty value leaves the value null", "-t= -wi=", {"wi", "t"}, {}, FALSE, TRUE},
        {"files in order with their bookmark names", "a.qmd -bk=intro \"/w/my doc.qmd\" -bk=end",
         {}, {"1:a.qmd", "0:intro", "1:/w/my doc.qmd", "0:end"}, TRUE, TRUE},
        {"the bookmark switch never sets its record", "a.qmd -bk=x", {}, {"1:a.qmd", "0:x"}, TRUE, TRUE},
        {"a bare colon only clears the welcome screen", ": -newdoc", {"newdoc"}, {}, FALSE, FALSE},
        {"the framework's embedding switch", "-Embedding", {"Embedding"}, {}, FALSE, TRUE},
        {"an empty quoted file is dropped quietly", "\"\" -fl", {"fl"}, {}, FALSE, TRUE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        AppErrorClear(g_pAppErrorReport);
        ASSERT_TRUE(AppParseCommandSwitches(row.pszLine));
        EXPECT_EQ(Switches(), row.switches);
        EXPECT_EQ(Files(), row.files);
        // Reset does not assign this flag itself, yet rows expecting FALSE follow rows that leave
        // it TRUE, so it must be cleared by the calls made between them.
        EXPECT_EQ(g_fAppFileArgument, row.fFileArgument);
        EXPECT_EQ(g_fAppWelcomeScreen, row.fWelcome);
        EXPECT_EQ(PendingCode(), 0u);
        // Bookmark values go into the file list as kind 0 entries, so the switch's own record
        // stays unset even in the rows that give -bk.
        EXPECT_FALSE(g_appSwitches[kSwitchBk].fSet);
    }
}

TEST_F(CmdSwitchTest, TheArgumentWithTheLargerKeysWinsWhateverTheOrderOfCalls)
{
    // The last two arguments are the major and minor key. Against 5, 2 the call with 5, 1 loses on
    // the minor key, and 4, 9 loses on the major key whatever its minor key is, so 80 stays.
    AppParamCallback("dm", "80", 5, 2);
    AppParamCallback("DM", "90", 5, 1);    // earlier in the scanner's order: ignored
    AppParamCallback("dm", "70", 4, 9);
    EXPECT_STREQ(AppSwitchValue("dm"), "80");
    AppParamCallback("dm", "60", 5, 2);    // the same keys: the later call wins
    EXPECT_STREQ(AppSwitchValue("Dm"), "60");
    // The larger key wins even with nothing to store: 60 is replaced by null while the switch
    // still counts as given. A null value alone therefore does not mean that the switch was
    // absent.
    AppParamCallback("dm", "", 6, 0);      // given again without a value
    EXPECT_TRUE(AppSwitchGiven("dm"));
    EXPECT_EQ(AppSwitchValue("dm"), nullptr);
    EXPECT_FALSE(AppSwitchGiven("smin"));
    EXPECT_FALSE(AppSwitchGiven("nosuch"));
}

// A null name marks bare text. The embedding text is matched in any case and sets its switch,
// while -other becomes a file in spite of its dash, because splitting off switches is the
// scanner's work. Null and empty texts are dropped.
TEST_F(CmdSwitchTest, BareEmbeddingIsTheSwitchAndOtherBareTextsAreFiles)
{
    AppParamCallback(nullptr, "-EMBEDDING", 1, 0);
    AppParamCallback(nullptr, "-other", 2, 0);
    AppParamCallback(nullptr, nullptr, 3, 0);
    AppParamCallback("", "", 4, 0);
    EXPECT_EQ(Switches(), std::vector<std::string>{"Embedding"});
    EXPECT_EQ(Files(), std::vector<std::string>{"1:-other"});
}

// The calls come out of order and are sorted by major, then minor key: a at 1, 0, mark at 1, 1, b1
// at 2, 1, b2 at 2, 5 and c at 3, 0.
TEST_F(CmdSwitchTest, TheListStaysOrderedByItsKeys)
{
    AppParamCallback(nullptr, "c", 3, 0);
    AppParamCallback(nullptr, "a", 1, 0);
    AppParamCallback(nullptr, "b2", 2, 5);
    AppParamCallback(nullptr, "b1", 2, 1);
    AppParamCallback("bk", "mark", 1, 1);
    EXPECT_EQ(Files(), (std::vector<std::string>{"1:a", "0:mark", "1:b1", "1:b2", "1:c"}));
    // The slot is the last node standing before the given keys, the one a new node would follow.
    // Null means the new node becomes the head; 2, 3 falls between b1 and b2 and gives b1; 9, 0
    // lies past the end and gives c.
    EXPECT_EQ(AppFindFileSlot(0, 9), nullptr);
    ASSERT_NE(AppFindFileSlot(2, 3), nullptr);
    EXPECT_STREQ(AppFindFileSlot(2, 3)->szName, "b1");
    EXPECT_STREQ(AppFindFileSlot(9, 0)->szName, "c");
}

TEST_F(CmdSwitchTest, MisplacedBookmarkNamesAreReportedAndDropped)
{
    struct ROW {
        const char* name;
        const char* pszLine;
        DWORD dwCode;
        std::vector<std::string> files;
    } rows[] = {
        {"no file before it", "-bk=x a.qmd", kIdsErrBookmarkNoFile, {"1:a.qmd"}},
        {"next to another bookmark name", "a.qmd -bk=x -bk=y", kIdsErrBookmarkNextTo, {"1:a.qmd", "0:x"}},
        {"an empty value", "a.qmd -bk= b.qmd", kIdsErrBookmarkEmpty, {"1:a.qmd", "1:b.qmd"}},
        {"without a value", "a.qmd -bk", kIdsErrBookmarkEmpty, {"1:a.qmd"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        AppErrorClear(g_pAppErrorReport);
        // A misplaced bookmark name does not make parsing fail. It is only recorded in the report,
        // and the files around it and any earlier accepted name stay in the list.
        ASSERT_TRUE(AppParseCommandSwitches(row.pszLine));
        EXPECT_EQ(g_pAppErrorReport->dwClass, static_cast<DWORD>(kErrClassCommandLine));
        EXPECT_EQ(g_pAppErrorReport->dwCode, row.dwCode);
        EXPECT_EQ(Files(), row.files);
    }
}

// Covers the neighbour on the other side. With key 2 the new name would follow the file a, which
// is allowed, but it would stand directly before the bookmark name at key 3, so it is refused.
TEST_F(CmdSwitchTest, ABookmarkNameMayNotStandBeforeAnotherOne)
{
    AppParamCallback(nullptr, "a", 1, 0);
    AppParamCallback("bk", "second", 3, 0);
    AppErrorClear(g_pAppErrorReport);
    AppParamCallback("bk", "first", 2, 0);   // lands between a and the bookmark "second"
    EXPECT_EQ(PendingCode(), static_cast<DWORD>(kIdsErrBookmarkNextTo));
    EXPECT_EQ(Files(), (std::vector<std::string>{"1:a", "0:second"}));
}

TEST_F(CmdSwitchTest, NoMemoryForANodeIsFatalErrorThree)
{
    // Makes the first allocation from the application heap fail, which is the one for the list
    // node. The failure is switched off before the checks, and the list must still be empty.
    PlatHeapFailAt(AppHeap(), 1);
    EXPECT_EQ(AppAddStartFile("a.qmd", kStartFileName, 1, 0), 0);
    PlatHeapFailReset();
    EXPECT_EQ(AppErrorLastFatal(), kFatalOutOfMemory);
    EXPECT_EQ(g_pAppStartFiles, nullptr);
}

TEST_F(CmdSwitchTest, NoTaskParameterBlockIsFatalErrorFive)
{
    // Here the process heap fails instead of the application heap. Parsing stops before any
    // argument is handled, so neither -l nor a.qmd leaves a trace.
    PlatHeapFailAt(GetProcessHeap(), 1);
    EXPECT_FALSE(AppParseCommandSwitches("-l=de a.qmd"));
    PlatHeapFailReset();
    EXPECT_EQ(AppErrorLastFatal(), kFatalNoTaskParams);
    EXPECT_FALSE(AppSwitchGiven("l"));
    EXPECT_EQ(g_pAppStartFiles, nullptr);
}

// The line mixes switches with a value and one without, and the loop covers the whole table, not
// just those three. TearDown frees the switches again through Reset, so the clean-up has to cope
// with a table that is already empty.
TEST_F(CmdSwitchTest, ExitCleanUpClearsEveryRecord)
{
    ASSERT_TRUE(AppParseCommandSwitches("-l=de -fl -t=x.qwt"));
    AppFreeCommandSwitches();
    for (int i = 0; i < kSwitchCount; ++i) {
        SCOPED_TRACE(kAppSwitchNames[i]);
        EXPECT_FALSE(g_appSwitches[i].fSet);
        EXPECT_EQ(g_appSwitches[i].pszValue, nullptr);
    }
}

} // namespace
