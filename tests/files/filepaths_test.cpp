// filepaths_test.cpp: completing bare names with the folder of their kind, the 8.3 name test
// and the one comparison of two file names.
#include "files/filepaths.h"
#include "files/filechecks.h"
#include "files/samename.h"

#include "core/settingreaders.h"
#include "platform/com/comclass.h"
#include "platform/maker/ofob/ofob.h"
#include "platform/maker/wio/wio.h"
#include "platform/path.h"
#include "support/testhome.h"
#include "reportcheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Folders of each setting under the test's home, with the settings pointed at them.
class QualifyTest : public ReportTest {
protected:
    // The working folder and g_appFileSettings belong to the whole process, so both are saved
    // before they are changed and TearDown can put them back.
    void SetUp() override
    {
        ReportTest::SetUp();
        m_saved = g_appFileSettings;
        m_strRoot = PathJoin(TestHome(), "qualify");
        // Whatever an earlier test left under qualify goes first, so each test starts with the
        // same seven empty folders.
        std::filesystem::remove_all(m_strRoot);
        for (const char* psz : {"docs", "tpl", "addl", "gfx", "labels", "elsewhere", "cwd"})
            std::filesystem::create_directories(PathJoin(m_strRoot, psz));
        Set(g_appFileSettings.szDocuments, "docs");
        Set(g_appFileSettings.szTemplateFolder, "tpl");
        Set(g_appFileSettings.szAdditionalTemplatesFolder, "addl");
        Set(g_appFileSettings.szGraphicsFolder, "gfx");
        // This setting names a file, not a folder. The file itself is not created, and the labels
        // row expects just its folder part, labels.
        Set(g_appFileSettings.szLabelFile, "labels/mine.lab");
        std::strcpy(g_appFileSettings.szDefaultExtension, "qmd");
        g_appFileSettings.fUseDefaultExtension = 1;
        m_cwd = std::filesystem::current_path();
        std::filesystem::current_path(Dir("cwd"));
        // Folders remembered from an earlier test would otherwise answer for the current kinds,
        // which the tests expect to fall back to their settings until used.
        FilResetCurrentFolders();
        // The check asks the namespace through the broker's own item, as the program does.
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        ASSERT_EQ(OfobPublish(), S_OK);
    }
    // Undoes SetUp: the published item is revoked while COM is still initialised, and the base
    // class is torn down last.
    void TearDown() override
    {
        OfobRevoke();
        CoUninitialize();
        std::filesystem::current_path(m_cwd);
        FilResetCurrentFolders();
        g_appFileSettings = m_saved;
        ReportTest::TearDown();
    }
    void Set(char* pszSetting, const char* pszSub) { std::strcpy(pszSetting, Dir(pszSub).c_str()); }
    std::string Dir(const char* pszSub) const { return PathJoin(m_strRoot, pszSub); }
    // Runs the call with the check off. A refusal comes back as "(refused)", which equals no
    // expected path, so a refused row fails with a readable mismatch.
    static std::string Qualify(const char* pszName, int nKind)
    {
        char sz[300];
        if (FilQualifyWithFolder(pszName, sz, sizeof sz, nKind, FALSE) != 1)
            return "(refused)";
        return sz;
    }

    APPFILESETTINGS m_saved{};
    std::string m_strRoot;
    std::filesystem::path m_cwd;
};

// The table gives one name to many kinds, so the differences between results come from the kind,
// and then varies the name itself. The macros row relies on that setting being empty beforehand,
// because SetUp does not fill it.
TEST_F(QualifyTest, BareNamesTakeTheFolderAndExtensionOfTheirKind)
{
    // The expected result is a std::string because it is built from Dir() at run time.
    struct ROW { const char* name; const char* pszName; int nKind; std::string strResult; };
    const ROW rows[] = {
        {"template folder and extension", "report", kFilFolderTemplates, Dir("tpl") + "/report.qmt"},
        {"additional templates", "report", kFilFolderAdditionalTemplates, Dir("addl") + "/report.qmt"},
        {"documents with the default extension", "report", kFilFolderDocuments, Dir("docs") + "/report.qmd"},
        {"current documents not yet used: the documents", "report", kFilFolderCurrentDocuments,
         Dir("docs") + "/report.qmd"},
        {"an extension is kept", "report.txt", kFilFolderDocuments, Dir("docs") + "/report.txt"},
        {"an empty extension is kept: one trailing dot", "report.", kFilFolderDocuments, Dir("docs") + "/report."},
        {"graphics take no extension", "report", kFilFolderGraphics, Dir("gfx") + "/report"},
        {"the labels file's folder", "report", kFilFolderLabels, Dir("labels") + "/report"},
        {"kind 0: the current folder, no extension", "report", kFilFolderCurrent, Dir("cwd") + "/report"},
        {"kind 8: the current folder", "report", 8, Dir("cwd") + "/report"},
        {"kind 9: the current folder", "report", 9, Dir("cwd") + "/report"},
        {"kind 26: the current folder", "report", 26, Dir("cwd") + "/report"},
        {"an empty setting: the current folder", "report", kFilFolderMacros, Dir("cwd") + "/report"},
        {"a name with a folder keeps it", "sub/report", kFilFolderTemplates, "sub/report.qmt"},
        {"a dot in the folder is no extension", "/a.b/report", kFilFolderDocuments, "/a.b/report.qmd"},
        {"a document-management name is copied", "::ODMA\\sys\\id 7", kFilFolderDocuments, "::ODMA\\sys\\id 7"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Qualify(row.pszName, row.nKind), row.strResult);
    }
}

// With the option off, a document name without an extension still ends in a dot, so "report"
// becomes "report." in docs. The templates row shows that the option does not reach a kind with an
// extension of its own.
TEST_F(QualifyTest, DefaultExtensionOffLeavesOneDot)
{
    g_appFileSettings.fUseDefaultExtension = 0;
    EXPECT_EQ(Qualify("report", kFilFolderDocuments), Dir("docs") + "/report.");
    EXPECT_EQ(Qualify("report", kFilFolderTemplates), Dir("tpl") + "/report.qmt") << "templates keep theirs";
}

// Sets a folder for a current kind and for a plain kind, then asks for both. The plain documents
// kind must still answer docs, which shows that the second set call had no effect.
TEST_F(QualifyTest, CurrentKindsFollowTheFolderLastUsed)
{
    FilSetCurrentFolder(kFilFolderCurrentDocuments, Dir("elsewhere").c_str());
    FilSetCurrentFolder(kFilFolderDocuments, Dir("elsewhere").c_str());   // not a current kind
    EXPECT_EQ(Qualify("report", kFilFolderCurrentDocuments), Dir("elsewhere") + "/report.qmd");
    EXPECT_EQ(Qualify("report", kFilFolderDocuments), Dir("docs") + "/report.qmd");
    EXPECT_EQ(Qualify("pic", kFilFolderCurrentGraphics), Dir("gfx") + "/pic") << "unused: its setting";
}

// Tests both sides of the size limit: a buffer far too small, and one with exactly the room
// needed.
TEST_F(QualifyTest, AResultThatDoesNotFitIsRefusedEmpty)
{
    // The buffer starts full of x, so the empty string found afterwards must have been written by
    // the call. Eight bytes cannot hold even "/report.qmd", which takes 11 characters and the
    // terminator.
    char sz[8] = "xxxxxxx";
    EXPECT_EQ(FilQualifyWithFolder("report", sz, sizeof sz, kFilFolderDocuments, FALSE), 0);
    EXPECT_STREQ(sz, "");
    const std::string strFull = Dir("docs") + "/report.qmd";
    // One byte more than the path is the smallest size that fits, because the terminator counts. A
    // limit wrong by one would refuse this call.
    std::string strExact(strFull.size() + 1, 'x');
    EXPECT_EQ(FilQualifyWithFolder("report", strExact.data(), UINT(strExact.size()), kFilFolderDocuments, FALSE), 1);
    EXPECT_EQ(std::string(strExact.c_str()), strFull);
}

TEST_F(QualifyTest, TheCheckRefusesAnUnusableResultAndSaysWhy)
{
    char sz[300];
    // The file report.qmt does not exist and the call must still succeed: the check accepts a new
    // name as long as its folder is there.
    EXPECT_EQ(FilQualifyWithFolder("report", sz, sizeof sz, kFilFolderTemplates, TRUE), 1)
        << "a new name in an existing folder";
    EXPECT_EQ(TakePending().dwCode, 0u);
    // The folder docs/missing is not created, so the same name now completes to a path whose
    // folder does not exist.
    std::strcpy(g_appFileSettings.szDocuments, (Dir("docs") + "/missing").c_str());
    EXPECT_EQ(FilQualifyWithFolder("report", sz, sizeof sz, kFilFolderDocuments, TRUE), 0);
    // The pending error carries the completed path, not the bare name that was passed in. Three
    // more calls follow before the pending error is looked at again, so the 0 expected at the end
    // covers all of them.
    const PENDINGERROR e = TakePending();
    EXPECT_EQ(e.dwCode, DWORD(kFilMsgPathNotFound));
    EXPECT_EQ(e.strArg, Dir("docs") + "/missing/report.qmd");
    EXPECT_EQ(FilQualifyWithFolder("report", sz, sizeof sz, kFilFolderDocuments, FALSE), 1) << "no check, no refusal";
    // Seen from cwd, the path leads to docs, which exists. Had the documents setting been put in
    // front, the folder would be the missing one and the call would be refused.
    EXPECT_EQ(FilQualifyWithFolder("../docs/report.qmd", sz, sizeof sz, kFilFolderDocuments, TRUE), 1)
        << "a relative name with a folder is checked from the current folder";
    EXPECT_STREQ(sz, "../docs/report.qmd");
    EXPECT_EQ(FilQualifyWithFolder("::ODMA/sys/7", sz, sizeof sz, kFilFolderDocuments, TRUE), 1)
        << "a document-management name is the system's to check";
    EXPECT_EQ(TakePending().dwCode, 0u);
}

// The longest name that passes has 12 characters: eight, a dot and three. The rows sit on both
// sides of each limit, such as eight letters without a dot (1) against nine (0).
TEST(FilIsShortFileName, EightDotThreeOnly)
{
    struct ROW { const char* pszName; int nShort; };
    const ROW rows[] = {
        {"abcdefgh.txt", 1}, {"abcdefgh", 1}, {"a.b", 1}, {"abcdefgh.tx", 1},
        {"abc def.txt", 0},        // a space
        {"abcdefghijk.txt", 0},    // 11 letters before the dot
        {"abcdefghi", 0},          // a ninth character before any dot
        {"abcdefghi.t", 0},
        {"abcdefgh.txtx", 0},      // 13 characters
        {".profile", 0},           // a leading dot
        {"a.b.c", 0},              // a second dot
        {"abc.text", 0},           // four after the dot
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        EXPECT_EQ(FilIsShortFileName(row.pszName), row.nShort);
    }
}

TEST(FilSameFileName, FullPathsComparedExactly)
{
    // The full path of a relative name depends on where the test runs, so the expected path is
    // built from the current folder.
    const std::string strCwd = std::filesystem::current_path().string();
    struct ROW { const char* name; std::string strA; std::string strB; BOOL fSame; };
    const ROW rows[] = {
        {"the same path", "/d/a.qmd", "/d/a.qmd", TRUE},
        {"relative and full", "a.qmd", PathJoin(strCwd, "a.qmd"), TRUE},
        {"dots worked out", "/d/x/../a.qmd", "/d/./a.qmd", TRUE},
        {"letter case names another file", "/d/A.qmd", "/d/a.qmd", FALSE},
        {"another folder", "/d/a.qmd", "/e/a.qmd", FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        QMFNAME* pA = WioQMFNameAlloc(0, row.strA.c_str());
        QMFNAME* pB = WioQMFNameAlloc(0, row.strB.c_str());
        EXPECT_EQ(FilSameFileName(pA, pB), row.fSame);
        // The names are compared both ways round, so an answer that depends on the order of the
        // arguments would show.
        EXPECT_EQ(FilSameFileName(pB, pA), row.fSame);
        wfreeQMFNAME(pA);
        wfreeQMFNAME(pB);
    }
    // Form 4 takes a UTF-16 string and form 0 a narrow one. The two names differ in form and in
    // spelling but work out to the same path, /d/a.qmd.
    QMFNAME* pWide = WioQMFNameAlloc(4, u"/d/a.qmd");
    QMFNAME* pNarrow = WioQMFNameAlloc(0, "/d/x/../a.qmd");
    EXPECT_TRUE(FilSameFileName(pWide, pNarrow)) << "forms do not matter, only the paths";
    // A missing name is accepted as an argument and equals no file.
    EXPECT_FALSE(FilSameFileName(pWide, nullptr));
    wfreeQMFNAME(pWide);
    wfreeQMFNAME(pNarrow);
}

}  // namespace
