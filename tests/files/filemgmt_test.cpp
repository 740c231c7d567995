// filemgmt_test.cpp: the file-management commands as a table of calls on a fixture folder, the
// existence tests handed to the macro variable, the working-folder change and the inserts.
#include "files/filemgmt.h"

#include "cmdnumbers.h"
#include "core/settingreaders.h"
#include "core/shelltest.h"
#include "core/token.h"
#include "engine/enginetest.h"
#include "files/filepaths.h"
#include "objects/macvalueseams.h"
#include "platform/filetest.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/path.h"
#include "platform/win/fileops.h"
#include "platform/win/winerror.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// A folder, the documents folder of the test, holding "a.txt" ("alpha"), "b.txt" ("beta") and
// a folder "sub" with a file in it.
class FileMgmtTest : public EngineTest {
protected:
    // Order matters here: the base fixture comes first, the settings are copied before the
    // documents path is overwritten, and the current folders are reset only once that path is in
    // place, because the folder tests expect the current documents folder to be m_strDir.
    void SetUp() override
    {
        EngineTest::SetUp();
        m_saved = g_appFileSettings;
        m_strDir = TestFolder();
        // The size bound cuts a path longer than the field instead of writing past it.
        std::snprintf(g_appFileSettings.szDocuments, sizeof g_appFileSettings.szDocuments, "%s", m_strDir.c_str());
        FilResetCurrentFolders();
        TestWriteFile(At("a.txt"), "alpha");
        TestWriteFile(At("b.txt"), "beta");
        std::filesystem::create_directories(At("sub"));
        TestWriteFile(At("sub/in.txt"), "in");
        // The command state and the macro seams are globals that outlive a test, so both are put
        // to fixed values here and again in TearDown.
        g_filMgmt = FILMGMTSTATE{0, -1, FALSE};
        g_objMacValueSeams = OBJMACVALUESEAMS{};
    }
    void TearDown() override
    {
        (void)SetFileAttributesA(At("a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
        // The settings go back before the folders are reset, so that the reset no longer works
        // from this test's folder.
        g_appFileSettings = m_saved;
        FilResetCurrentFolders();
        g_filMgmt = FILMGMTSTATE{0, -1, FALSE};
        g_objMacValueSeams = OBJMACVALUESEAMS{};
        EngineTest::TearDown();
    }

public:
    // Public because the checks in the table are lambdas that reach the fixture through a const
    // FileMgmtTest&; a test body, being a derived class, may not call a protected member through a
    // reference to its base.
    std::string At(const char* pszName) const { return PathJoin(m_strDir, pszName); }

protected:
    std::string m_strDir;
    APPFILESETTINGS m_saved{};
};

// A parameter of a call: a text, a number, or nothing (a cell left empty).
struct MGMTARG {
    enum { kText, kNumber } kind;
    // Borrowed, not copied: the text must live until MgmtCall has returned. It is null for a
    // number, and only kText arguments are read through it.
    const char* pszText;
    LONG lValue;
};
MGMTARG T(const char* psz) { return {MGMTARG::kText, psz, 0}; }
MGMTARG N(LONG l) { return {MGMTARG::kNumber, nullptr, l}; }

// Sends nothing: calls the handler on a token with the arguments.
int MgmtCall(CQMToken& tok, const std::vector<MGMTARG>& args)
{
    (void)tok.SetParamCount(UINT(args.size()));
    // The parameter count is set before the cells are filled. An empty list leaves a token with no
    // parameters and skips the loop.
    for (UINT i = 0; i < args.size(); ++i) {
        if (args[i].kind == MGMTARG::kText)
            (void)tok.SetParamAnsiString(i, args[i].pszText);
        else
            (void)tok.SetParamInteger(i, args[i].lValue);
    }
    return FilFileCommand(&tok);
}

// A missing file answers false, so a negated call alone does not prove that the file is still
// there.
bool MgmtReadOnly(const std::string& strPath)
{
    const DWORD dw = GetFileAttributesA(strPath.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a failed query would
    // read as read-only.
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_READONLY) != 0;
}

} // namespace

TEST_F(FileMgmtTest, TheFileCommandsAsATableOfCalls)
{
    // The value 1 can't be mistaken for a stored result, since the codes the rows expect in that
    // cell are zero or negative.
    constexpr LONG kNoFlag = 1;   // the last-result cell is left as it was
    struct ROW {
        const char* pszName;
        WORD wNumber;
        std::vector<MGMTARG> args;
        int nResult;
        // A kNoFlag row is still compared: the cell must hold the 1 written before the call, which
        // shows that the command did not store a result.
        LONG lLastResult;          // kNoFlag: not checked
        std::function<bool(const FileMgmtTest&)> check;
    };
    auto Text = [](const std::string& strPath) { return TestReadFile(strPath); };
    // The rows share one folder and run in order, each building on what earlier ones left. The
    // replace row turns b.txt into "alpha", the move row therefore finds "alpha" in moved.txt, and
    // the delete row removes it; likewise sub becomes sub2, and "made" is created, refused a
    // second time and removed. Moving, dropping or inserting a row can break later ones.
    const std::vector<ROW> rows = {
        {"copy without a destination touches nothing", kCmdFileCopy, {T("a.txt"), T("")}, -95, kNoFlag,
         [&](const FileMgmtTest& t) { return Text(t.At("a.txt")) == "alpha"; }},
        {"copy without a source name", kCmdFileCopy, {T(""), T("c.txt")}, -95, kNoFlag,
         [&](const FileMgmtTest& t) { return !PathExists(t.At("c.txt")); }},
        {"copy of a missing source", kCmdFileCopy, {T("none.txt"), T("c.txt")}, -98, kNoFlag,
         [&](const FileMgmtTest& t) { return !PathExists(t.At("c.txt")); }},
        {"copy, relative to the documents folder", kCmdFileCopy, {T("a.txt"), T("c.txt")}, 0, 0,
         [&](const FileMgmtTest& t) { return Text(t.At("c.txt")) == "alpha"; }},
        {"copy over an existing file without the replace flag", kCmdFileCopy, {T("a.txt"), T("b.txt"), N(0)}, -96,
         -LONG(ERROR_FILE_EXISTS), [&](const FileMgmtTest& t) { return Text(t.At("b.txt")) == "beta"; }},
        {"copy with the replace flag", kCmdFileCopy, {T("a.txt"), T("b.txt"), N(1)}, 0, 0,
         [&](const FileMgmtTest& t) { return Text(t.At("b.txt")) == "alpha"; }},
        {"move renames", kCmdFileMove, {T("b.txt"), T("moved.txt")}, 0, 0,
         [&](const FileMgmtTest& t) { return !PathExists(t.At("b.txt")) && Text(t.At("moved.txt")) == "alpha"; }},
        {"move of a folder", kCmdFileMove, {T("sub"), T("sub2")}, 0, 0,
         [&](const FileMgmtTest& t) { return Text(t.At("sub2/in.txt")) == "in"; }},
        {"move of a missing source", kCmdFileMove, {T("none"), T("x")}, -98, kNoFlag, nullptr},
        {"delete of a missing file", kCmdFileDelete, {T("none.txt"), N(0)}, -98, kNoFlag, nullptr},
        {"delete of a folder is not a file's", kCmdFileDelete, {T("sub2")}, -98, kNoFlag,
         [&](const FileMgmtTest& t) { return PathExists(t.At("sub2")); }},
        {"delete", kCmdFileDelete, {T("moved.txt"), N(0)}, 0, 0,
         [&](const FileMgmtTest& t) { return !PathExists(t.At("moved.txt")); }},
        {"folder made", kCmdDirectoryCreate, {T("made")}, 0, 0,
         [&](const FileMgmtTest& t) { return std::filesystem::is_directory(t.At("made")); }},
        {"folder made twice", kCmdDirectoryCreate, {T("made"), N(0)}, -96, -LONG(ERROR_ALREADY_EXISTS), nullptr},
        {"a folder with a file in it stays", kCmdFileRemoveDirectory, {T("sub2"), N(0)}, -96,
         -LONG(ERROR_DIR_NOT_EMPTY), [&](const FileMgmtTest& t) { return PathExists(t.At("sub2/in.txt")); }},
        {"an empty folder goes", kCmdFileRemoveDirectory, {T("made")}, 0, 0,
         [&](const FileMgmtTest& t) { return !PathExists(t.At("made")); }},
        {"no folder name", kCmdDirectoryCreate, {T("")}, -95, kNoFlag, nullptr},
        {"read-only set", kCmdFileChangeAttributes, {T("a.txt"), N(0x01)}, 0, kNoFlag,
         [&](const FileMgmtTest& t) { return MgmtReadOnly(t.At("a.txt")); }},
        {"the directory bit is masked away: nothing is set", kCmdFileChangeAttributes, {T("a.txt"), N(0x10)}, 0,
         kNoFlag, [&](const FileMgmtTest& t) {
             // The row before left a.txt read-only, so this also shows that a mask ending up as
             // zero clears the bit. The existence test is needed because MgmtReadOnly is false for
             // a missing file too.
             return !MgmtReadOnly(t.At("a.txt")) && WfsDoesFileExist(t.At("a.txt").c_str());
         }},
        {"attributes ORed from every parameter", kCmdFileChangeAttributes, {T("a.txt"), N(0x02), N(0x01)}, 0,
         kNoFlag, [&](const FileMgmtTest& t) { return MgmtReadOnly(t.At("a.txt")); }},
        {"no attributes clears read-only", kCmdFileChangeAttributes, {T("a.txt")}, 0, kNoFlag,
         [&](const FileMgmtTest& t) { return !MgmtReadOnly(t.At("a.txt")); }},
        {"attributes of a missing file", kCmdFileChangeAttributes, {T("none.txt"), N(1)}, -98, kNoFlag, nullptr},
        {"another command is not handled here", kCmdFileOpen, {T("a.txt")}, -93, kNoFlag, nullptr},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Written anew for each row, so that a result left by the row before can't satisfy the
        // comparison.
        g_filMgmt.lLastResult = kNoFlag;
        CQMToken tok(row.wNumber);
        EXPECT_EQ(MgmtCall(tok, row.args), row.nResult);
        EXPECT_EQ(g_filMgmt.lLastResult, row.lLastResult) << "the last-result cell";
        // The flag, when given to a command with a result code, receives the code as an 'F' cell.
        const UINT cNames = row.wNumber == kCmdFileCopy || row.wNumber == kCmdFileMove ? 2 : 1;
        // Only rows that pass one cell beyond the names qualify. Copy of a.txt to b.txt with N(0)
        // has three arguments and two names, so cell 2 must have changed from 0 to
        // -ERROR_FILE_EXISTS; the plain copy has two arguments and is skipped.
        if (row.lLastResult != kNoFlag && row.args.size() == cNames + 1) {
            EXPECT_TRUE(tok.IsParamTypeF(cNames));
            EXPECT_TRUE(tok.Param(cNames).IsSet());
            EXPECT_EQ(tok.ParamValue(cNames), row.lLastResult);
        }
        // Rows given nullptr hold an empty std::function, and calling one would throw.
        if (row.check) {
            EXPECT_TRUE(row.check(*this));
        }
    }
}

TEST_F(FileMgmtTest, ExistenceTellsFilesFromFoldersAndHandsTheAnswerToTheMacro)
{
    struct ROW {
        const char* pszName;
        WORD wNumber;
        const char* pszPath;
        LONG lFound;
    } const rows[] = {
        {"a file is a file", kCmdFileExists, "a.txt", 1},
        {"a folder is no file", kCmdFileExists, "sub", 0},
        {"a folder is a folder", kCmdDirectoryExists, "sub", 1},
        {"a file is no folder", kCmdDirectoryExists, "a.txt", 0},
        {"nothing is neither", kCmdFileExists, "none", 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Emptied for each row so that the size check below counts the values handed over by this
        // call alone.
        g_objMacValueSeams.returned.clear();
        CQMToken tok(row.wNumber);
        ASSERT_EQ(MgmtCall(tok, {T("Found"), T(row.pszPath)}), 0);
        // Asserted, not expected, because the next line indexes through the pointer; the size
        // check below guards returned[0] in the same way.
        ASSERT_NE(tok.m_pResult, nullptr);
        EXPECT_EQ(tok.m_pResult[kTokResultKindAt], kTokResultTypeA);
        ASSERT_EQ(g_objMacValueSeams.returned.size(), 1u);
        EXPECT_EQ(g_objMacValueSeams.returned[0].dwKind, kTokResultTypeA);
        EXPECT_EQ(g_objMacValueSeams.returned[0].lValue, row.lFound);
    }
    // The variable's name comes first and the path second. One argument leaves the path out, and
    // the next token has an empty variable name; either gives -95.
    CQMToken noName(kCmdFileExists);
    EXPECT_EQ(MgmtCall(noName, {T("Found")}), -95);
    CQMToken noVariable(kCmdDirectoryExists);
    EXPECT_EQ(MgmtCall(noVariable, {T(""), T("sub")}), -95);
}

TEST_F(FileMgmtTest, ChangeDirSetsTheFoldersItsCallerSelects)
{
    const std::string strTarget = At("sub");
    // The origin is set on the token before the call, as the handler chooses the folders by it.
    auto Change = [](DWORD dwOrigin, const std::string& str) {
        CQMToken tok(kCmdFileChangeDir);
        tok.SetInternal(dwOrigin);
        return MgmtCall(tok, {T(str.c_str())});
    };
    // Without a selection, outside automation: nothing changes.
    const std::string strGraphicsBefore = FilFolderOfKind(kFilFolderCurrentGraphics);
    // Success is returned even though no folder is selected, so the two folder checks that follow
    // are what show that nothing moved.
    EXPECT_EQ(Change(kTokOriginProgram, strTarget), 0);
    EXPECT_EQ(FilFolderOfKind(kFilFolderCurrentGraphics), strGraphicsBefore);
    EXPECT_EQ(FilFolderOfKind(kFilFolderCurrentDocuments), m_strDir);

    // The selector's kinds.
    const struct {
        int nSelect;
        int nKind;
    } selections[] = {{1, kFilFolderCurrentGraphics}, {2, kFilFolderCurrentGraphicsSupplemental},
                      {3, kFilFolderCurrentFancyBorders}, {7, kFilFolderCurrentDocuments}};
    for (const auto& s : selections) {
        SCOPED_TRACE(s.nSelect);
        // Undoes the row before, so that a folder found changed was changed by this selection.
        FilResetCurrentFolders();
        FilSelectDefaultFolder(s.nSelect);
        EXPECT_EQ(Change(kTokOriginProgram, "sub"), 0) << "a relative folder is one in the documents folder";
        EXPECT_EQ(FilFolderOfKind(s.nKind), strTarget);
    }
    // Needed after the last row, where selection 7 made "sub" the current documents folder;
    // without it the comparison with m_strDir below would fail.
    FilResetCurrentFolders();
    FilSelectDefaultFolder(kFilSelectNoFolder);
    EXPECT_EQ(Change(kTokOriginProgram, strTarget), 0);
    EXPECT_EQ(FilFolderOfKind(kFilFolderCurrentDocuments), m_strDir);

    // The folder-redirect flag: the style and variable files' folder.
    g_filMgmt.fFolderRedirect = TRUE;
    // The selection is still kFilSelectNoFolder here, so it is the flag alone that sends the path
    // to the styles and variables folder.
    EXPECT_EQ(Change(kTokOriginProgram, strTarget), 0);
    EXPECT_EQ(FilFolderOfKind(kFilFolderStylesAndVariables), strTarget);
    g_filMgmt.fFolderRedirect = FALSE;

    // From the automation server: three folders at once.
    FilResetCurrentFolders();
    // Origin 2 needs no selection: the one made last was kFilSelectNoFolder, and three folders
    // change all the same.
    EXPECT_EQ(Change(2, strTarget), 0);
    EXPECT_EQ(FilFolderOfKind(kFilFolderCurrentGraphics), strTarget);
    EXPECT_EQ(FilFolderOfKind(kFilFolderCurrentGraphicsSupplemental), strTarget);
    EXPECT_EQ(FilFolderOfKind(kFilFolderCurrentDocuments), strTarget);
    EXPECT_EQ(Change(2, ""), -95);
}

TEST_F(FileMgmtTest, TheInsertsForwardToTheProductCommands)
{
    // Created before the calls, since it has to be listening for both command numbers when the
    // handler forwards them.
    CShellCommandLog log{{0x0335, 0x0336}};
    CQMToken name(kCmdInsertFilename);
    EXPECT_EQ(FilFileCommand(&name), 0);
    CQMToken path(kCmdInsertFilenameWithPath);
    EXPECT_EQ(FilFileCommand(&path), 0);
    const std::vector<std::string> lines = log.Take();
    // Stops the test unless exactly two commands were logged, as both lines are indexed next.
    ASSERT_EQ(lines.size(), 2u);
    // Only the four hex digits of the command number are compared; whatever follows them in the
    // logged line is left open.
    EXPECT_EQ(lines[0].substr(0, 4), "0335");
    EXPECT_EQ(lines[1].substr(0, 4), "0336");
}
