// cmdline_test.cpp: qualifying a command line's file names for the running instance.
#include "core/app.h"
#include "core/cmdline.h"
#include "platform/win/filedirs.h"
#include "platform/win/heap.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs each test in a folder "w" below the test home where a.qmd and "my doc.qmd" exist and
// c.qmd does not.
class QualifyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current folder belongs to the whole process, so it is saved here for TearDown to
        // restore.
        m_strOld = std::filesystem::current_path().string();
        m_strDir = TestHome() + "/w";
        std::filesystem::create_directories(m_strDir);
        std::ofstream(m_strDir + "/a.qmd") << "a";
        std::ofstream(m_strDir + "/my doc.qmd") << "b";
        // Relative names are looked up from the current folder, so the tests depend on this step.
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs.
        ASSERT_EQ(_chdir(m_strDir.c_str()), 0);
    }
    void TearDown() override { _chdir(m_strOld.c_str()); }

    // The qualified line as a string, the heap block freed; "(null)" on failure.
    static std::string Qualify(const char* psz)
    {
        // The result is a block on AppHeap that the caller owns and must free.
        LPSTR p = AppQualifyCommandLine(psz);
        if (p == nullptr)
            return "(null)";
        std::string s = p;
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a string; the block is also still freed after a mismatch.
        EXPECT_EQ(HeapSize(AppHeap(), 0, p), s.size() + 1) << "the block holds the text and its terminator only";
        HeapFree(AppHeap(), 0, p);
        return s;
    }

    std::string m_strOld;
    std::string m_strDir;
};

TEST_F(QualifyTest, TokensAreQualifiedKeptOrJoinedAsTheirKindAsks)
{
    // The expected lines show this folder without added quotes, so the test home's own path must
    // hold no blank.
    const std::string w = m_strDir;
    struct ROW {
        const char* name;
        const char* pszIn;
        std::string strOut;
    } rows[] = {
        {"readable, switch, absolute, missing", " a.qmd  -x  /srv/b.qmd c.qmd", w + "/a.qmd -x /srv/b.qmd c.qmd"},
        {"empty line", "", ""},
        {"only delimiters", " \t\r\n ", ""},
        {"tabs and line ends delimit", "a.qmd\tc.qmd\r\n-x\n", w + "/a.qmd c.qmd -x"},
        {"a colon keeps the token", "a.qmd:1 x:a.qmd", "a.qmd:1 x:a.qmd"},
        {"quoted readable name", "\"my doc.qmd\" -p", "\"" + w + "/my doc.qmd\" -p"},
        {"quoted run keeps its blanks", "\"c  d.qmd\"  a.qmd", "\"c  d.qmd\" " + w + "/a.qmd"},
        {"quote inside a token", "my\" \"doc.qmd", w + "/my\" \"doc.qmd"},
        {"unclosed quote runs to the end", "\"my doc.qmd", "\"" + w + "/my doc.qmd"},
        {"quoted switch stays", "\"-x y\"", "\"-x y\""},
        {"relative folder name", "./a.qmd", w + "/./a.qmd"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Qualify(row.pszIn), row.strOut);
    }
}

TEST_F(QualifyTest, CallersTextIsLeftIntactAndNullCountsAsEmpty)
{
    // A writable array rather than a literal, so that a change made in place would show in the
    // comparison below.
    char sz[] = "a.qmd\tc.qmd\n";
    const std::string strBefore = sz;
    // Makes sure the call succeeded, as an early failure would leave the text intact too.
    EXPECT_NE(Qualify(sz), "(null)");
    EXPECT_EQ(std::string(sz), strBefore);
    // An empty string here also rules out failure, which Qualify would report as "(null)".
    EXPECT_EQ(Qualify(nullptr), "");
}

TEST_F(QualifyTest, FolderOfAnyLengthIsTakenWhole)
{
    // Longer than the 300 characters a fixed buffer would hold.
    std::string strDeep = m_strDir;
    // Each turn adds 22 characters, so a shorter start ends at 400 to 421. The length comes from
    // many short folder names because file systems limit a single name, commonly to 255 bytes.
    while (strDeep.size() < 400)
        strDeep += "/folder-of-some-length";
    std::filesystem::create_directories(strDeep);
    std::ofstream(strDeep + "/a.qmd") << "a";
    ASSERT_EQ(_chdir(strDeep.c_str()), 0);
    EXPECT_EQ(Qualify("a.qmd"), strDeep + "/a.qmd");
}

TEST_F(QualifyTest, FolderWithABlankStaysOneArgument)
{
    const std::string strDir = m_strDir + "/My Documents";
    std::filesystem::create_directories(strDir);
    std::ofstream(strDir + "/a.qmd") << "a";
    std::ofstream(strDir + "/my doc.qmd") << "b";
    ASSERT_EQ(_chdir(strDir.c_str()), 0);
    // These rows compare arguments instead of text, so they hold however the line is quoted.
    struct ROW {
        const char* name;
        const char* pszIn;
        std::vector<std::string> args;   // what the running instance takes from the qualified line
    } rows[] = {
        {"plain name", "a.qmd", {strDir + "/a.qmd"}},
        {"plain name and a switch", "a.qmd -x", {strDir + "/a.qmd", "-x"}},
        {"quoted name", "\"my doc.qmd\"", {strDir + "/my doc.qmd"}},
        {"quote inside a token", "my\" \"doc.qmd", {strDir + "/my doc.qmd"}},
        {"two names", "a.qmd \"my doc.qmd\" c.qmd", {strDir + "/a.qmd", strDir + "/my doc.qmd", "c.qmd"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string strLine = Qualify(row.pszIn);
        // Splits the qualified line again: the blank in "My Documents" must not cut a name in two,
        // and quotes must not remain in the arguments.
        EXPECT_EQ(AppSplitCommandLine(strLine.c_str()), row.args) << strLine;
    }
    // Checks the text itself once: the quotes enclose the folder and the name together, though the
    // caller's token had none.
    EXPECT_EQ(Qualify("a.qmd"), "\"" + strDir + "/a.qmd\"");
}

} // namespace
