// pathtokens_test.cpp: token expansion, the registry tree copy, the file migration and the
// start-up seeding sequence, over a small seeded registry and folder tree.
#include "core/pathtokens.h"

#include "core/folders.h"
#include "coretest.h"
#include "support/testhome.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Checks that path tokens such as $PERSONAL$ turn into real folders, and that the routines built
// on that expansion copy registry trees and files and report failures as flag bits. A test seeds
// keys under HKEY_LOCAL_MACHINE with the small writers below, runs a routine, then reads back the
// destination key or the file system. Table rows in one test work on the same registry and
// folders, so what an earlier row leaves behind is still there for the next. The tree copy, the
// migration and the seeding all depend on the expansion, so a break there shows up in several
// tests at once.
class PathTokensTest : public CoreRegTest {
protected:
    // The working folder carries the name of the running test and is emptied first, so files from
    // another test or an earlier run cannot satisfy a check. m_strDocs is not created here; it is
    // just the path $PERSONAL$ is expected to expand to while no token value overrides it.
    void SetUp() override
    {
        CoreRegTest::SetUp();
        m_strDir = PathJoin(PathJoin(TestHome(), "tokens"), ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_strDir);
        fs::create_directories(m_strDir);
        m_strDocs = PathJoin(PathJoin(TestHome(), "home"), "Documents");
    }
    std::string At(const std::string& strName) const { return PathJoin(m_strDir, strName); }
    // A value stored under this key takes precedence over the folder lookup for the same token,
    // provided something is left after trimming. MigrateFiles and CopyTreeValues use that to
    // redirect a token into the test's own folder.
    static void SetToken(const char* pszToken, const std::string& strValue)
    {
        SetText(HKEY_LOCAL_MACHINE, kSysPathTokensKey, pszToken, strValue);
    }
    static void WriteFile(const std::string& strPath, const std::string& strText)
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the code under test looks for it. Binary mode keeps the bytes as given, and an
        // existing file is replaced.
        std::ofstream(strPath, std::ios::binary) << strText;
    }
    // A file that does not open yields an empty string, so comparing the answer with a non-empty
    // text also proves that the file exists.
    static std::string ReadFile(const std::string& strPath)
    {
        std::ifstream in(strPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string m_strDir;
    std::string m_strDocs;
};

TEST_F(PathTokensTest, TokenTableOrder)
{
    // No token occurs inside another, and the table keeps its order and ids.
    for (int i = 0; i < kSysPathTokenCount; ++i) {
        // Ordered pairs are compared in both directions, which also catches a duplicated token.
        // $STARTUP$ does not occur in $COMMON_STARTUP$, because the character before STARTUP there
        // is an underscore and not a dollar sign. Without this rule, replacing the shorter token
        // could tear the longer one apart.
        for (int j = 0; j < kSysPathTokenCount; ++j) {
            if (i != j) {
                EXPECT_EQ(std::string(g_sysPathTokens[i].pszToken).find(g_sysPathTokens[j].pszToken),
                          std::string::npos)
                    << g_sysPathTokens[i].pszToken << " holds " << g_sysPathTokens[j].pszToken;
            }
        }
    }
    EXPECT_STREQ(g_sysPathTokens[0].pszToken, "$ADMINTOOLS$");
    EXPECT_EQ(g_sysPathTokens[23].nFolderId, 5);
    EXPECT_STREQ(g_sysPathTokens[35].pszToken, "$WINDOWS$");
}

TEST_F(PathTokensTest, Expansion)
{
    SetToken("$PROGRAM_FILES$", "  /opt/pf  ");
    SetToken("$APPDATA$", "   ");
    SetToken("$TEMPLATES$", "");
    SetToken("$STARTUP$", "/startup");
    // This value contains its own token. If replaced text were searched again, the expansion would
    // keep growing: /fonts/$FONTS$, then /fonts//fonts/$FONTS$, and so on.
    SetToken("$FONTS$", "/fonts/$FONTS$");
    const std::string strHome = PathJoin(TestHome(), "home");
    struct ROW {
        const char* name;
        std::string strText;
        // nullopt means that nothing was replaced, which a caller can tell apart from a
        // replacement that gives an empty text.
        std::optional<std::string> expect;
        // Tells whether the call has to look folders up. Values from the registry alone spare the
        // build, but the $FONTS$ row needs one, since a token is still in the text after the
        // registry value went in.
        bool bBuildsCache;
    } rows[] = {
        {"no token", "/plain/path", std::nullopt, false},
        {"registry value, trimmed", "$PROGRAM_FILES$/x", std::string("/opt/pf/x"), false},
        {"every occurrence", "$PROGRAM_FILES$:$PROGRAM_FILES$", std::string("/opt/pf:/opt/pf"), false},
        {"replacement is not searched again", "$FONTS$", std::string("/fonts/$FONTS$"), true},
        {"white space value: the folder decides", "$APPDATA$/q", PathJoin(strHome, ".config") + "/q", true},
        {"empty value: the folder decides", "$TEMPLATES$", PathJoin(strHome, "Templates"), true},
        {"token inside another is not found", "$COMMON_STARTUP$/x", std::nullopt, true},
        {"folder without counterpart stays", "$SENDTO$/x", std::nullopt, true},
        {"folder", "$PERSONAL$/letters", PathJoin(strHome, "Documents") + "/letters", true},
        {"registry and folder", "$STARTUP$ $MYPICTURES$",
         std::string("/startup ") + PathJoin(strHome, "Pictures"), true},
        {"two folder tokens, one cache", "$PERSONAL$ $WINDOWS$", PathJoin(strHome, "Documents") + " " + PlatUserDataDir(),
         true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The counter runs on from row to row, so its growth is measured and not its value.
        // Consecutive folder rows add 1 apiece, which shows that a cache serves one call and is
        // built again for the next; two folder tokens in one text still add just 1.
        const int nBuilds = SysFolderCacheBuildCount();
        EXPECT_EQ(SysExpandPathTokens(row.strText), row.expect);
        EXPECT_EQ(SysFolderCacheBuildCount(), nBuilds + (row.bBuildsCache ? 1 : 0));
    }
}

TEST_F(PathTokensTest, CopyTreeRefusesBadPaths)
{
    SetText(HKEY_LOCAL_MACHINE, "Software\\Src\\Sub", "v", "x");
    struct ROW {
        const char* name;
        const char* pszSource;
        const char* pszDest;
        // The expected answer is a bit mask: 4 for a bad source path, 8 for a bad destination, 2
        // for a source that does not open, 1 for a destination that cannot be created. Both paths
        // are checked before the call gives up, so two bad ones answer 4 + 8 = 12.
        DWORD dwFlags;
    } rows[] = {
        {"no root name in the source", "HKLM\\Software\\Src", "HKEY_CURRENT_USER\\Software\\D", 4},
        {"nothing after the root", "HKEY_LOCAL_MACHINE\\", "HKEY_CURRENT_USER\\Software\\D", 4},
        {"no backslash", "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER\\Software\\D", 4},
        {"root name not exact", "hkey_local_machine\\Software\\Src", "HKEY_CURRENT_USER\\Software\\D", 4},
        {"bad destination", "HKEY_LOCAL_MACHINE\\Software\\Src", "HKEY_CURRENT_USER", 8},
        {"both bad", "X\\Y", "Z", 12},
        {"source text holds the destination", "HKEY_LOCAL_MACHINE\\Software\\Src", "hkey_local_machine\\software", 8},
        {"destination equals the source", "HKEY_LOCAL_MACHINE\\Software\\Src", "HKEY_LOCAL_MACHINE\\Software\\Src\\", 8},
        {"destination below the source", "HKEY_LOCAL_MACHINE\\Software\\Src", "HKEY_LOCAL_MACHINE\\SOFTWARE\\src\\Sub\\Copy",
         8},
        {"source that does not open", "HKEY_LOCAL_MACHINE\\Software\\Nowhere", "HKEY_CURRENT_USER\\Software\\D", 2},
        {"destination that cannot be made", "HKEY_LOCAL_MACHINE\\Software\\Src", "HKEY_PERFORMANCE_DATA\\D", 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The three switches are, in order, descend into sub-keys, make the folders that path
        // values name, and overwrite existing values. The overlap rows are refused because a copy
        // into its own source would meet its own output during the walk; the comparison ignores
        // case and a trailing backslash.
        EXPECT_EQ(SysRegCopyTree(row.pszSource, row.pszDest, TRUE, FALSE, FALSE), row.dwFlags);
    }
    // Covers the row whose source does not open as well: the destination key must not be created
    // before the source is known to exist.
    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, "Software\\D"));
    EXPECT_FALSE(KeyThere(HKEY_LOCAL_MACHINE, "Software\\Src\\Sub\\Copy"));
    // A destination whose text holds the source is fine.
    EXPECT_EQ(SysRegCopyTree("HKEY_LOCAL_MACHINE\\Software\\Src", "HKEY_LOCAL_MACHINE\\Software\\Src2", TRUE, FALSE,
                             FALSE),
              0u);
    // Stored text includes its ending zero, so one letter is 2 bytes. The explicit length keeps
    // that zero in the expected string. Finding the value under Sub also shows that the first
    // switch makes the copy descend.
    EXPECT_EQ(Get(HKEY_LOCAL_MACHINE, "Software\\Src2\\Sub", "v").Text(), std::string("x", 2));
}

TEST_F(PathTokensTest, CopyTreeValues)
{
    const char* pszSrc = "Software\\Src";
    const char* pszDst = "Software\\Dst";
    SetText(HKEY_LOCAL_MACHINE, pszSrc, "New", "fresh");
    SetText(HKEY_LOCAL_MACHINE, pszSrc, "OverEmpty", "fresh");
    SetText(HKEY_LOCAL_MACHINE, pszSrc, "OverZero", "fresh");
    SetText(HKEY_LOCAL_MACHINE, pszSrc, "Kept", "fresh");
    SetText(HKEY_LOCAL_MACHINE, pszSrc, "Folder", "$PERSONAL$/made");
    // The length has to be given, or the string would end at the first zero. It is 12 for
    // $PERSONAL$/m, 1 for its zero, 6 for second and 2 for the closing zeros, together 21.
    const std::string strMulti = std::string("$PERSONAL$/m\0second\0\0", 21);
    SetRaw(HKEY_LOCAL_MACHINE, pszSrc, "Multi", REG_MULTI_SZ, strMulti.data(), DWORD(strMulti.size()));
    SetText(HKEY_LOCAL_MACHINE, pszSrc, "Short", "$PE$");   // under 6 bytes: not expanded
    SetText(HKEY_LOCAL_MACHINE, pszSrc, "Typed", "$PERSONAL$", kSysRegTypeText);
    SetDword(HKEY_LOCAL_MACHINE, pszSrc, "Num", 5, REG_DWORD);
    SetText(HKEY_LOCAL_MACHINE, "Software\\Src\\Child\\Grand", "g", "grand");
    // Zero bytes of data and a lone ending zero both count as empty, so these two values are
    // filled in even with overwriting off. Kept holds real text and has to survive the first copy.
    SetRaw(HKEY_CURRENT_USER, pszDst, "OverEmpty", REG_SZ, "", 0);
    SetRaw(HKEY_CURRENT_USER, pszDst, "OverZero", REG_SZ, "", 1);
    SetText(HKEY_CURRENT_USER, pszDst, "Kept", "mine");

    // Blanks around the source path are accepted. Sub-keys are left out and overwriting is off in
    // this call, while folders are made.
    EXPECT_EQ(SysRegCopyTree("  HKEY_LOCAL_MACHINE\\Software\\Src ", "HKEY_CURRENT_USER\\Software\\Dst", FALSE, TRUE,
                             FALSE),
              0u);
    struct ROW {
        const char* pszName;
        DWORD dwType;
        // Raw bytes, zeros included. In Multi just the first string carries a token, and the 9
        // bytes after it (zero, second, two zeros) must come through unchanged.
        std::string strData;
    } rows[] = {
        {"New", REG_SZ, std::string("fresh", 6)},
        {"OverEmpty", REG_SZ, std::string("fresh", 6)},
        {"OverZero", REG_SZ, std::string("fresh", 6)},
        {"Kept", REG_SZ, std::string("mine", 5)},
        {"Folder", REG_SZ, m_strDocs + "/made" + '\0'},
        {"Multi", REG_MULTI_SZ, m_strDocs + "/m" + std::string("\0second\0\0", 9)},
        {"Short", REG_SZ, std::string("$PE$", 5)},
        {"Typed", kSysRegTypeText, std::string("$PERSONAL$", 11)},
        {"Num", REG_DWORD, std::string("\x05\0\0\0", 4)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        const STORED st = Get(HKEY_CURRENT_USER, pszDst, row.pszName);
        EXPECT_EQ(st.dwType, row.dwType);
        EXPECT_EQ(st.Text(), row.strData);
    }
    EXPECT_TRUE(fs::is_directory(m_strDocs + "/made"));
    EXPECT_TRUE(fs::is_directory(m_strDocs + "/m"));
    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, "Software\\Dst\\Child"));

    // Overwriting and recursing.
    EXPECT_EQ(SysRegCopyTree("HKEY_LOCAL_MACHINE\\Software\\Src", "HKEY_CURRENT_USER\\Software\\Dst", TRUE, FALSE, TRUE),
              0u);
    EXPECT_EQ(Get(HKEY_CURRENT_USER, pszDst, "Kept").Text(), std::string("fresh", 6));
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "Software\\Dst\\Child\\Grand", "g").Text(), std::string("grand", 6));

    // A folder that cannot be made is flagged, in a sub-key too, and the walk goes on.
    WriteFile(At("file"), "");
    SetText(HKEY_LOCAL_MACHINE, "Software\\Bad\\Deeper", "F", "$PERSONAL$/x");
    // $PERSONAL$ now names an ordinary file, so the folder $PERSONAL$/x would have to be made
    // below a file, which fails. The token is looked up during the copy, so setting it after F was
    // written is early enough.
    SetToken("$PERSONAL$", At("file"));
    SetText(HKEY_LOCAL_MACHINE, "Software\\Bad\\Deeper", "G", "plain value");
    EXPECT_EQ(SysRegCopyTree("HKEY_LOCAL_MACHINE\\Software\\Bad", "HKEY_CURRENT_USER\\Software\\Bad", TRUE, TRUE, FALSE),
              kSysCopyFolderFailed);
    // The flag reports the missing folder, yet the expanded value is still written.
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "Software\\Bad\\Deeper", "F").Text(), At("file") + "/x" + '\0');
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "Software\\Bad\\Deeper", "G").Text(), std::string("plain value", 12));
}

TEST_F(PathTokensTest, MigrateFiles)
{
    const std::string strSrc = At("src");
    const std::string strDst = At("dst");
    fs::create_directories(strSrc);
    WriteFile(PathJoin(strSrc, "a.txt"), "new a");
    WriteFile(PathJoin(strSrc, "b.txt"), "new b");
    fs::create_directories(strDst);
    WriteFile(PathJoin(strDst, "b.txt"), "old b");
    // Lies beside the source folder and not in it, as the target of the name that climbs out.
    // Because the file exists, that row cannot fail merely for want of a source.
    WriteFile(At("secret"), "s");
    const char* pszKey = "Software\\Mig";
    SetText(HKEY_LOCAL_MACHINE, pszKey, "SOURCEPATH", strSrc);
    SetToken("$PROGRAM_FILES$", strDst);
    SetText(HKEY_LOCAL_MACHINE, pszKey, "DESTINATIONPATH", "$PROGRAM_FILES$");
    SetText(HKEY_LOCAL_MACHINE, pszKey, "FILE_A", "a.txt");
    // FILE_ may stand inside the value name and not just at its start. Other lacks it and names a
    // file that does not exist, so treating it as a file entry would spoil the answer 0 below.
    SetText(HKEY_LOCAL_MACHINE, pszKey, "MY_FILE_B", "b.txt");
    SetText(HKEY_LOCAL_MACHINE, pszKey, "Other", "c.txt");
    // A key without folders still leads to its sub-keys.
    SetText(HKEY_LOCAL_MACHINE, "Software\\Mig\\NoFolders\\Deeper", "SOURCEPATH", strSrc);
    SetText(HKEY_LOCAL_MACHINE, "Software\\Mig\\NoFolders\\Deeper", "DESTINATIONPATH", At("dst2"));
    SetText(HKEY_LOCAL_MACHINE, "Software\\Mig\\NoFolders\\Deeper", "FILE_1", "a.txt");

    // The switches are descend into sub-keys, then overwrite. With both off, b.txt keeps its old
    // text and dst2 does not appear.
    EXPECT_EQ(SysMigrateFiles("HKEY_LOCAL_MACHINE\\Software\\Mig", FALSE, FALSE), 0u);
    EXPECT_EQ(ReadFile(PathJoin(strDst, "a.txt")), "new a");
    EXPECT_EQ(ReadFile(PathJoin(strDst, "b.txt")), "old b");
    EXPECT_FALSE(fs::exists(PathJoin(strDst, "c.txt")));
    EXPECT_FALSE(fs::exists(At("dst2")));

    // The flag comes from the NoFolders key, which has no paths of its own. The walk still reaches
    // Deeper below it and creates dst2.
    EXPECT_EQ(SysMigrateFiles("HKEY_LOCAL_MACHINE\\Software\\Mig", TRUE, TRUE), kSysMigrateNoFolders);
    EXPECT_EQ(ReadFile(PathJoin(strDst, "b.txt")), "new b");
    EXPECT_EQ(ReadFile(PathJoin(At("dst2"), "a.txt")), "new a");

    struct ROW {
        const char* name;
        const char* pszValue;
        std::string strData;
        DWORD dwFlags;
    } rows[] = {
        {"missing source file", "FILE_X", "none.txt", kSysMigrateNoSource},
        {"name that climbs out", "FILE_UP", std::string("..") + kPathSep + "secret", kSysMigrateCopyFailed},
        {"copy onto a folder fails", "FILE_D", "d", kSysMigrateCopyFailed},
    };
    fs::create_directories(PathJoin(strDst, "d"));
    WriteFile(PathJoin(strSrc, "d"), "file d");
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetText(HKEY_LOCAL_MACHINE, "Software\\One", "SOURCEPATH", strSrc);
        SetText(HKEY_LOCAL_MACHINE, "Software\\One", "DESTINATIONPATH", strDst);
        SetText(HKEY_LOCAL_MACHINE, "Software\\One", row.pszValue, row.strData);
        EXPECT_EQ(SysMigrateFiles("HKEY_LOCAL_MACHINE\\Software\\One", FALSE, TRUE), row.dwFlags);
        HKEY h = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\One", 0, KEY_ALL_ACCESS, &h), 0);
        // The row's value is removed before the next round; left in place, it would be processed
        // again and mix its flag into the next row's answer.
        RegDeleteValueA(h, row.pszValue);
        RegCloseKey(h);
    }

    struct FOLDERROW {
        const char* name;
        std::string strSource;
        std::string strDest;
        DWORD dwFlags;
    } folderRows[] = {
        {"source missing", At("nowhere"), strDst, kSysMigrateNoFolders},
        {"source empty", "", strDst, kSysMigrateNoFolders},
        {"destination below a file", strSrc, PathJoin(At("secret"), "x"), kSysMigrateNoFolders},
        {"destination not there yet", strSrc, At("later"), 0},
    };
    for (const FOLDERROW& row : folderRows) {
        SCOPED_TRACE(row.name);
        SetText(HKEY_LOCAL_MACHINE, "Software\\Two", "SOURCEPATH", row.strSource);
        SetText(HKEY_LOCAL_MACHINE, "Software\\Two", "DESTINATIONPATH", row.strDest);
        SetText(HKEY_LOCAL_MACHINE, "Software\\Two", "FILE_A", "a.txt");
        EXPECT_EQ(SysMigrateFiles("HKEY_LOCAL_MACHINE\\Software\\Two", FALSE, FALSE), row.dwFlags);
    }
    EXPECT_EQ(ReadFile(PathJoin(At("later"), "a.txt")), "new a");
    // Path parsing and opening report the same flags as the tree copy, so a caller can test for
    // them in one way.
    EXPECT_EQ(SysMigrateFiles("HKEY_LOCAL_MACHINE\\Software\\Absent", TRUE, FALSE), kSysCopySourceFailed);
    EXPECT_EQ(SysMigrateFiles("HKLM\\Software\\Mig", TRUE, FALSE), kSysCopyBadSource);
    EXPECT_EQ(SysMigrateFiles("HKEY_LOCAL_MACHINE\\", TRUE, FALSE), kSysCopyBadSource);
}

TEST_F(PathTokensTest, SeedUserSettings)
{
    const char* pszMachine = "Software\\Tavix\\Quillmark\\10";
    const std::string strFiles = std::string(pszMachine) + "\\Location of Files";
    SetText(HKEY_LOCAL_MACHINE, strFiles.c_str(), "Documents", "$PERSONAL$/Quillmark");
    SetText(HKEY_LOCAL_MACHINE, (std::string(pszMachine) + "\\SGML\\Catalog").c_str(), "Path", "$PERSONAL$/sgml");
    SetText(HKEY_LOCAL_MACHINE, (std::string(pszMachine) + "\\Third Party").c_str(), "Addin", "$PERSONAL$/addin");
    SetText(HKEY_LOCAL_MACHINE, (std::string(pszMachine) + "\\Print").c_str(), "NotCopied", "x");
    fs::create_directories(At("defaults"));
    WriteFile(PathJoin(At("defaults"), "normal.tpl"), "template");
    const std::string strMig = std::string(pszMachine) + "\\FileMigration\\Templates";
    SetText(HKEY_LOCAL_MACHINE, strMig.c_str(), "SOURCEPATH", At("defaults"));
    SetText(HKEY_LOCAL_MACHINE, strMig.c_str(), "DESTINATIONPATH", "$PERSONAL$/templates");
    SetText(HKEY_LOCAL_MACHINE, strMig.c_str(), "FILE_NORMAL", "normal.tpl");
    // The user already has a setting of their own, which the first seeding must leave alone and
    // the second must replace.
    SetText(HKEY_CURRENT_USER, strFiles.c_str(), "Documents", "/mine");

    // FALSE fills in what the user lacks; TRUE, further down, overwrites. Settings arrive under
    // the same key path in HKEY_CURRENT_USER with their tokens expanded, and the FileMigration
    // sub-keys are worked through in the same call.
    SysSeedUserSettings(FALSE);
    EXPECT_EQ(Get(HKEY_CURRENT_USER, strFiles.c_str(), "Documents").Text(), std::string("/mine", 6));
    EXPECT_EQ(Get(HKEY_CURRENT_USER, (std::string(pszMachine) + "\\SGML\\Catalog").c_str(), "Path").Text(),
              m_strDocs + "/sgml" + '\0');
    EXPECT_EQ(Get(HKEY_CURRENT_USER, (std::string(pszMachine) + "\\Third Party").c_str(), "Addin").Text(),
              m_strDocs + "/addin" + '\0');
    // Print is a sub-key of the machine settings too, but seeding copies chosen sub-keys and not
    // the whole tree.
    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, (std::string(pszMachine) + "\\Print").c_str()));
    EXPECT_FALSE(fs::exists(m_strDocs + "/sgml"));   // SGML paths are not made
    EXPECT_TRUE(fs::is_directory(m_strDocs + "/addin"));
    EXPECT_EQ(ReadFile(m_strDocs + "/templates/normal.tpl"), "template");

    SysSeedUserSettings(TRUE);
    EXPECT_EQ(Get(HKEY_CURRENT_USER, strFiles.c_str(), "Documents").Text(), m_strDocs + "/Quillmark" + '\0');
    EXPECT_TRUE(fs::is_directory(m_strDocs + "/Quillmark"));
}

} // namespace
