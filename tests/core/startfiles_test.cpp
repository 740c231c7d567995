// startfiles_test.cpp: the command line's files and bookmarks opened after start-up.
#include "cmdnumbers.h"
#include "core/seamnames.h"

#include "core/app.h"
#include "core/cmdline.h"
#include "core/dispatch.h"
#include "core/errreport.h"
#include "core/shellcmds.h"
#include "core/startfiles.h"
#include "core/subdocswitch.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One command as its handler saw it. The WIO flags and the suppression count are copied during the
// send, because AppOpenStartFiles has put both back by the time the test looks.
struct SENTFILE {
    WORD wNumber;
    std::string strName;
    DWORD dwWioFlags;
    int nSuppressed;
};
std::vector<SENTFILE> g_sentFiles;
std::vector<std::string> g_failing;   // names whose open or find fails

// Handles both the file-open and the bookmark-find command. The record is made before the failure
// is decided, so a name that fails still appears among those sent.
int RecordStartFile(CQMToken* pToken)
{
    SENTFILE s{pToken->m_wNumber, "", WioFlags(), static_cast<int>(g_pAppErrorReport->fSuppress)};
    if (pToken->m_wNumber == kCmdFileOpen) {
        // The two commands carry their name differently: file-open points to a QMFNAME whose
        // pValue is char text, the bookmark find points straight at zero-terminated 16-bit text.
        s.strName = static_cast<const char*>(static_cast<const QMFNAME*>(pToken->ParamPointer(0))->pValue);
    } else {
        for (auto* pw = static_cast<const WCHAR16*>(pToken->ParamPointer(0)); *pw != 0; ++pw)
            s.strName.push_back(static_cast<char>(*pw));
    }
    g_sentFiles.push_back(s);
    if (std::find(g_failing.begin(), g_failing.end(), s.strName) == g_failing.end())
        return 0;
    // An extended command fails by its answer, a product command by the engine error it leaves.
    if (pToken->m_wNumber == kCmdFileOpen)
        return kTokFailed;
    // The handler still answers 0 here; the failure shows through the queued engine error alone.
    DspPushError(1, nullptr);
    return 0;
}

class StartFilesTest : public ::testing::Test {
protected:
    ERRORREPORT m_report{};
    void SetUp() override
    {
        g_pAppErrorReport = &m_report;
        g_sentFiles.clear();
        g_failing.clear();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // A failed ASSERT can leave the test before AppOpenStartFiles has emptied the list, so
        // whatever is still queued is dropped here.
        AppFreeStartFiles();
        g_pAppErrorReport = nullptr;
        g_failing.clear();
    }
    // No argument gives an empty string, which is what the rows without an error expect.
    static std::string Arg0(const ERRORREPORT& r)
    {
        return r.cArgs > 0 ? std::string(reinterpret_cast<const char*>(r.args[0].abText)) : "";
    }
};

TEST_F(StartFilesTest, FilesOpenAndTheirBookmarksAreFoundOrSkipped)
{
    CTokTestHandler open(kCmdFileOpen, RecordStartFile);
    CTokTestHandler find(kCmdBookmarkFind, RecordStartFile);
    // In each row list is what gets queued and sent is what must reach the handlers. With b.qmd
    // failing, two entries are queued but one name is sent, since the bookmark goes with its file.
    struct ROW {
        const char* name;
        std::vector<std::pair<const char*, int>> list;   // name, kind
        std::vector<std::string> failing;
        int cOpened;
        std::vector<std::string> sent;
        DWORD dwCode;                                      // the error recorded, 0 none
        const char* pszArg;
    } rows[] = {
        {"a file and its bookmark", {{"a.qmd", 1}, {"intro", 0}}, {}, 1, {"a.qmd", "intro"}, 0, ""},
        {"a file that does not open takes its bookmark with it",
         {{"b.qmd", 1}, {"intro", 0}},
         {"b.qmd"},
         0,
         {"b.qmd"},
         kIdsErrStartFileOpen,
         "b.qmd"},
        {"a bookmark that is not there", {{"a.qmd", 1}, {"nowhere", 0}}, {"nowhere"}, 1, {"a.qmd", "nowhere"},
         kIdsErrStartBookmark, "nowhere"},
        {"two files", {{"a.qmd", 1}, {"c.qmd", 1}}, {}, 2, {"a.qmd", "c.qmd"}, 0, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_report = ERRORREPORT{};
        g_sentFiles.clear();
        EngSeamCallsClear();
        g_failing = row.failing;
        // Counts 1, 2 and so on afresh for each row, so no two entries of a list share a number.
        DWORD dwMinor = 0;
        for (const auto& [pszName, nKind] : row.list)
            ASSERT_NE(AppAddStartFile(pszName, nKind, 1, ++dwMinor), 0);
        EXPECT_EQ(AppOpenStartFiles(), row.cOpened);
        EXPECT_EQ(g_pAppStartFiles, nullptr) << "the list ends empty";
        std::vector<std::string> sent;
        for (const SENTFILE& s : g_sentFiles) {
            sent.push_back(s.strName);
            EXPECT_EQ(s.nSuppressed, 1) << "the report is suppressed for the send";
            if (s.wNumber == kCmdFileOpen) {
                // The bit must be up while a file opens and down again once AppOpenStartFiles
                // returns, which is checked after this loop.
                EXPECT_EQ(s.dwWioFlags & 0x40000000u, 0x40000000u);
            }
        }
        EXPECT_EQ(sent, row.sent);
        EXPECT_EQ(WioFlags() & 0x40000000u, 0u);
        EXPECT_EQ(m_report.fSuppress, 0u) << "put back";
        EXPECT_EQ(m_report.dwCode, row.dwCode);
        EXPECT_EQ(Arg0(m_report), row.pszArg);
    }
}

}   // namespace
