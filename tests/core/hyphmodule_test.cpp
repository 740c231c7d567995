// hyphmodule_test.cpp: the writing tools' hyphenation module: its answers written within their
// size, its installation beside the registry's folder, and words hyphenated by the system's
// English patterns through the loader the line end uses.
#include "core/hyphmodule.h"

#include "buildpaths.h"
#include "core/folders.h"
#include "core/optlibs.h"
#include "core/regkey.h"
#include "format/state/cursor.h"
#include "progfolder.h"
#include "engine/engstate.h"
#include "platform/maker/wres/wres.h"
#include "platform/userdirs.h"
#include "platform/win/library.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using HMBYTES = std::vector<BYTE>;

constexpr char kHyphModSubKey[] = "Software\\Tavix\\Proofwell\\10";
constexpr char kHyphModUSPatterns[] = "/usr/share/hyphen/hyph_en_US.dic";

void HyphModSetLocation(const std::string* pstrFolder)
{
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kHyphModSubKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    if (pstrFolder == nullptr)
        (void)RegDeleteValueA(h, kSysProofLocationValue);
    else
        ASSERT_EQ(RegSetValueExA(h, kSysProofLocationValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(pstrFolder->c_str()),
                                 DWORD(pstrFolder->size() + 1)),
                  ERROR_SUCCESS);
    RegCloseKey(h);
}

std::string HyphModLocation()
{
    std::string str;
    (void)SysRegReadTextAt(kSysProofKey, kSysProofLocationValue, MAX_PATH, /*bFollowLinks=*/TRUE, &str);
    return str;
}

std::string HyphModFirstLine(const std::string& strPath)
{
    std::ifstream in(strPath);
    std::string s;
    std::getline(in, s);
    return s;
}

TEST(HyphModuleAnswer, BreaksBecomeEntriesWithinTheAnswersSize)
{
    const struct {
        const char* name;
        HMBYTES priority;        // per character: odd, a break after it
        size_t cbOut;
        HMBYTES expected;        // the answer up to and with its zero
    } rows[] = {
        {"no break", {0, 2, 0, 4, 0}, 60, {0}},
        {"odd digits are breaks, the position after the character", {0, 3, 0, 0, 5, 0, 0}, 60, {4, 3, 10, 5, 0}},
        {"a break after the last character is none", {0, 1, 0, 3}, 60, {4, 1, 0}},
        {"an entry that leaves no room for the zero is left out", {1, 0, 3, 0, 5, 0}, 6, {2, 1, 6, 3, 0}},
        {"an answer of one byte holds its zero only", {1, 0, 3, 0}, 1, {0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HMBYTES out(row.cbOut + 4, 0xEE);
        const size_t cb = SysHyphenWriteAnswer(row.priority.data(), row.priority.size(), out.data(), row.cbOut);
        ASSERT_EQ(cb + 1, row.expected.size());
        EXPECT_EQ(HMBYTES(out.begin(), out.begin() + long(cb + 1)), row.expected);
        for (size_t i = row.cbOut; i < out.size(); ++i)
            EXPECT_EQ(out[i], 0xEE) << "byte " << i << " past the answer";
    }
    // Positions are single bytes below the markers: breaks past character 63 are not given.
    HMBYTES priority(80, 0);
    priority[62] = 1;
    priority[63] = 1;
    priority[70] = 1;
    HMBYTES out(60, 0xEE);
    ASSERT_EQ(SysHyphenWriteAnswer(priority.data(), priority.size(), out.data(), out.size()), 2u);
    EXPECT_EQ(out[0], 126);
    EXPECT_EQ(out[2], 0);
}

// A break with a changed spelling that adds letters becomes a replacement entry after the kept
// characters; one that keeps no character or the whole word is not offered.
TEST(HyphModuleAnswer, ChangedSpellingsBecomeReplacementEntries)
{
    // "schiffahrt": broken after its sixth character, with "f" added at the next line's start.
    const HMBYTES priority = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    std::vector<SYSHYPHENREP> reps(priority.size());
    reps[4] = {6, u"", u"f"};
    HMBYTES out(60, 0xEE);
    const HMBYTES expected = {12, 1, 0xFD, 0, 0, 2, 'f', 0, 0};
    ASSERT_EQ(SysHyphenWriteAnswer(priority.data(), priority.size(), out.data(), out.size(), &reps), expected.size() - 1);
    EXPECT_EQ(HMBYTES(out.begin(), out.begin() + long(expected.size())), expected);

    const struct {
        const char* name;
        SYSHYPHENREP rep;
        size_t cbOut;
        HMBYTES expected;
    } rows[] = {
        {"text before the hyphen too", {6, u"x", u"f"}, 60, {12, 1, 0xFD, 0, 2, 'x', 0, 2, 'f', 0, 0}},
        {"the whole word kept: no break", {10, u"", u"f"}, 60, {0}},
        {"an entry whose texts do not fit leaves the answer empty", {6, u"ff", u"f"}, 12, {0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        reps[4] = row.rep;
        HMBYTES o(row.cbOut + 2, 0xEE);
        const size_t cb = SysHyphenWriteAnswer(priority.data(), priority.size(), o.data(), row.cbOut, &reps);
        EXPECT_EQ(HMBYTES(o.begin(), o.begin() + long(cb + 1)), row.expected);
        EXPECT_EQ(o[row.cbOut], 0xEE) << "nothing is written past the answer";
    }
}

class HyphModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!SysHyphenModuleBuilt())
            GTEST_SKIP() << "built without libhyphen";
        if (!SysFileExists(kHyphModUSPatterns))
            GTEST_SKIP() << "the English patterns are not installed (hyphen-en-us)";
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        PlatMsgBoxReset();
        HyphModSetLocation(nullptr);
        // A started program (an earlier test's start-up) leaves its modules in the default tools'
        // folder, and installation keeps module files it finds: each test starts with none.
        RemoveDefaultModules();
        g_eng.wDocLanguage = WORD('U' | ('S' << 8));
        m_strPatterns = TestHome() + "/hyphmodule-patterns/";
        ASSERT_TRUE(SysMakeFolderTree(m_strPatterns));
    }
    void TearDown() override
    {
        EngUnloadHyphenation();
        for (const char* psz : {"PW10LDUS.dll", "PW10LDEN.dll", "PW10LDUK.dll", "PW10LDCE.dll", "PW10LDOZ.dll",
                                "PW10LDEJ.dll"})
            PlatUnregisterComponent(psz);
        HyphModSetLocation(nullptr);
        RemoveDefaultModules();
        g_eng.wDocLanguage = 0;
        PlatMsgBoxReset();
        WresReset();
    }
    static void RemoveDefaultModules()
    {
        std::error_code ec;
        std::filesystem::remove_all(PlatUserDataDir() + "/" + kSysHyphenToolsFolder, ec);
        ASSERT_FALSE(ec) << ec.message();
    }
    // The English patterns under the name given, in the test's pattern folder.
    void CopyPatterns(const char* pszName)
    {
        std::ifstream in(kHyphModUSPatterns, std::ios::binary);
        std::ofstream out(m_strPatterns + pszName, std::ios::binary);
        out << in.rdbuf();
    }
    // The module's answer for a word, through the loader.
    static HMBYTES Hyphenate(const std::u16string& word, int* pnResult)
    {
        std::vector<WCHAR16> w(word.begin(), word.end());
        w.push_back(0);
        HMBYTES answer(kHyOutputCapacity, 0xEE);
        *pnResult = EngHyphenateWord(w.data(), answer.data());
        const auto itZero = std::find(answer.begin(), answer.end(), 0);
        return HMBYTES(answer.begin(), itZero == answer.end() ? answer.end() : itZero + 1);
    }
    std::string m_strPatterns;
};

TEST_F(HyphModule, InstallationWritesModulesForThePatternsThereAre)
{
    // Only US English patterns: the English codes get modules, the others none.
    CopyPatterns("hyph_en_US.dic");
    EXPECT_EQ(SysInstallHyphenModules(m_strPatterns), 6);
    const std::string strFolder = PlatUserDataDir() + "/" + kSysHyphenToolsFolder;
    EXPECT_EQ(HyphModLocation(), strFolder) << "the tools' folder is set when none was";
    EXPECT_EQ(HyphModFirstLine(strFolder + "PW10LDUS.dll"), m_strPatterns + "hyph_en_US.dic");
    EXPECT_EQ(HyphModFirstLine(strFolder + "PW10LDUK.dll"), m_strPatterns + "hyph_en_US.dic")
        << "British English falls back on the US patterns";
    EXPECT_FALSE(SysFileExists(strFolder + "PW10LDFR.dll"));

    // British patterns are taken where there are some; a folder the registry names is kept, and
    // a module file already in it too.
    const std::string strOwn = TestHome() + "/hyphmodule-own/";
    ASSERT_TRUE(SysMakeFolderTree(strOwn));
    { std::ofstream(strOwn + "PW10LDUS.dll") << "mine.dic\n"; }
    HyphModSetLocation(&strOwn);
    CopyPatterns("hyph_en_GB.dic");
    EXPECT_EQ(SysInstallHyphenModules(m_strPatterns), 6);
    EXPECT_EQ(HyphModLocation(), strOwn);
    EXPECT_EQ(HyphModFirstLine(strOwn + "PW10LDUK.dll"), m_strPatterns + "hyph_en_GB.dic");
    EXPECT_EQ(HyphModFirstLine(strOwn + "PW10LDUS.dll"), "mine.dic");

    // No patterns at all: nothing is installed.
    EXPECT_EQ(SysInstallHyphenModules(TestHome() + "/hyphmodule-none/"), 0);
}

TEST_F(HyphModule, WordsAreHyphenatedByThePatterns)
{
    CopyPatterns("hyph_en_US.dic");
    ASSERT_EQ(SysInstallHyphenModules(m_strPatterns), 6);
    ASSERT_EQ(EngLoadHyphenation(), 0);
    ASSERT_TRUE(EngHyphenationReady());
    const struct {
        const char* name;
        std::u16string word;
        HMBYTES expected;
    } rows[] = {
        // hy-phen-ation
        {"two breaks with their priorities", u"hyphenation", {4, 3, 12, 5, 0}},
        // in-ter-na-tion-al-iza-tion
        {"a long word", u"internationalization", {4, 1, 10, 1, 14, 1, 22, 1, 26, 1, 32, 1, 0}},
        {"a short word has none", u"cat", {0}},
        {"a character the patterns cannot spell: not hyphenated", u"hyph\xD800nation", {0xFF, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int nResult = -1;
        EXPECT_EQ(Hyphenate(row.word, &nResult), row.expected);
        EXPECT_EQ(nResult, 0);
    }
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

// Patterns with a changed spelling at a break: one that adds a letter (the old German
// "schiffahrt", schiff-fahrt) gives the replacement entry the hyphenation writes; one that takes
// a letter away ("zucker" as zuk-ker) is not offered.
TEST_F(HyphModule, APatternThatAddsLettersGivesAReplacement)
{
    std::ofstream(m_strPatterns + "hyph_en_US.dic") << "UTF-8\nLEFTHYPHENMIN 1\nRIGHTHYPHENMIN 1\nf1f/ff=f,1,2\nc1k/k=k,1,1\n";
    ASSERT_EQ(SysInstallHyphenModules(m_strPatterns), 6);
    ASSERT_EQ(EngLoadHyphenation(), 0);
    // The entry holds zero bytes of its texts: the answer is compared as far as the entry goes.
    const struct {
        std::u16string word;
        HMBYTES expected;
    } rows[] = {
        {u"schiffahrt", {12, 1, 0xFD, 0, 0, 2, 'f', 0, 0}},
        {u"zucker", {0}},
    };
    for (const auto& row : rows) {
        std::vector<WCHAR16> w(row.word.begin(), row.word.end());
        w.push_back(0);
        HMBYTES answer(kHyOutputCapacity, 0xEE);
        EXPECT_EQ(EngHyphenateWord(w.data(), answer.data()), 0);
        EXPECT_EQ(HMBYTES(answer.begin(), answer.begin() + long(row.expected.size())), row.expected);
    }
}

TEST_F(HyphModule, AModuleWhosePatternsAreMissingDoesNotOpen)
{
    CopyPatterns("hyph_en_US.dic");
    ASSERT_EQ(SysInstallHyphenModules(m_strPatterns), 6);
    ASSERT_EQ(std::remove((m_strPatterns + "hyph_en_US.dic").c_str()), 0);
    EXPECT_EQ(EngLoadHyphenation(), 1);
    EXPECT_FALSE(EngHyphenationReady());
    int nResult = -1;
    EXPECT_EQ(Hyphenate(u"hyphenation", &nResult), HMBYTES{0});
    EXPECT_EQ(nResult, 1) << "no module is open";
    ASSERT_EQ(PlatMsgBoxCount(), 1u) << "the open's failure is shown with the module's name";
    EXPECT_NE(PlatMsgBoxRecords(1)[0].strText.find("PW10LDUS.dll"), std::string::npos);
}

} // namespace

namespace {

// The zones a new text starts with come from the suite language's defaults: a whole percent
// is taken in the zone codes' unit, anything else leaves the zone as it was.
class HyphZoneDefaults : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        g_fmtHyphZoneDefaults = FMTHYPHZONES{};
        ProgramFolderTest::TearDown();
    }
};

TEST_F(HyphZoneDefaults, TheLanguagesZonesAreTakenAsTheTextsFirst)
{
    const struct {
        const char* name;
        const char* pszFile;
        int cTaken;
        BYTE bLeft, bRight;
    } rows[] = {
        {"both zones", "[US]\nLeftHZone=7\nRightHZone=0\n", 2, 18, 0},
        {"none given: the program's own", "[US]\nMarginTop=1\n", 0, 26, 10},
        {"a value that is no whole percent below 100", "[US]\nLeftHZone=100\nRightHZone=4x\n", 0, 26, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_fmtHyphZoneDefaults = FMTHYPHZONES{};
        Touch(SysLanguageDefaultsPath(), row.pszFile);
        SysSetSuiteLanguage("US");
        EXPECT_EQ(SysLoadHyphenZoneDefaults(), row.cTaken);
        EXPECT_EQ(g_fmtHyphZoneDefaults.bLeft, row.bLeft);
        EXPECT_EQ(g_fmtHyphZoneDefaults.bRight, row.bRight);
    }
}

} // namespace
