// resformat_test.cpp: reading the text sources of the resources, and the resource compiler
// that the build runs on them.
#include "buildpaths.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace {

// Checks the path of resource texts from source lines to a loaded string. ResParseSource is called
// directly on good and bad sources, then the rescomp tool is run as a separate process on files
// written to the test home. The file it produces is opened with WresUseFile and read back through
// WresLoadString. The parser collects its messages in a string, whereas the tool is judged by its
// exit status and by the files it leaves.
TEST(ResSource, LinesBecomeNumberedTexts)
{
    struct ROW { const char* name; const char* source; std::vector<RESTEXT> expected; };
    const ROW rows[] = {
        {"plain", "4034 An internal error occurred.\n", {{4034, "An internal error occurred."}}},
        {"comments and blank lines", "# note\n\n   # indented note\n1 one\n", {{1, "one"}}},
        {"hexadecimal number, tabs, CRLF", "0x8000\tShared\r\n", {{0x8000, "Shared"}}},
        {"escapes", "7 a\\nb\\tc\\\\d\n", {{7, "a\nb\tc\\d"}}},
        {"blanks at the ends need \\s", "8   \\s x \\s  \n", {{8, "  x  "}}},
        {"character escape", "9 caf\\u00E9 \\u2014\n", {{9, "café —"}}},
        {"number alone is an empty text", "10\n", {{10, ""}}},
        {"sorted by number, last line without newline", "20 b\n3 a", {{3, "a"}, {20, "b"}}},
        {"UTF-8 as it stands", "11 Größe 日本\n", {{11, "Größe 日本"}}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<RESTEXT> texts;
        std::string strErrors;
        EXPECT_TRUE(ResParseSource(r.source, "t.txt", texts, strErrors)) << strErrors;
        // Stops the test on a wrong count, since the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(texts.size(), r.expected.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].nNumber, r.expected[i].nNumber);
            EXPECT_EQ(texts[i].strText, r.expected[i].strText);
        }
    }
}

// A single bad line fails the whole source. Line numbers count from 1 and include blank lines, so
// the bad escape after two empty lines is reported at t.txt:3.
TEST(ResSource, BadLinesAreReportedWithTheirLine)
{
    struct ROW { const char* name; const char* source; const char* where; };
    const ROW rows[] = {
        {"no number", "ok 1\n", "t.txt:1:"},
        {"number too large", "1 a\n65536 b\n", "t.txt:2:"},
        {"letters in the number", "12a b\n", "t.txt:1:"},
        {"unknown escape", "\n\n5 a\\qb\n", "t.txt:3:"},
        {"short character escape", "5 \\u12\n", "t.txt:1:"},
        {"lone backslash", "5 a\\\n", "t.txt:1:"},
        {"not UTF-8", "5 \xC3(\n", "t.txt:1:"},
        {"number given twice", "5 a\n5 b\n", "text 5 is given twice"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<RESTEXT> texts;
        std::string strErrors;
        EXPECT_FALSE(ResParseSource(r.source, "t.txt", texts, strErrors));
        EXPECT_NE(strErrors.find(r.where), std::string::npos) << strErrors;
    }
}

// Binary mode keeps the bytes exactly as given. The unnamed stream is closed at the end of its
// statement, so the text is written out before the path is handed to the compiler.
std::string WriteText(const std::string& strName, const std::string& strText)
{
    const std::string strPath = TestHome() + "/" + strName;
    std::ofstream(strPath, std::ios::binary) << strText;
    return strPath;
}

// Any failure of stat counts as absent, not only a file that does not exist.
bool Exists(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0;
}

TEST(ResCompiler, WritesALoadableFileOrNothing)
{
    // QM_BINARY_DIR is a string literal, joined to the rest of the path when compiled.
    const std::string strTool = QM_BINARY_DIR "/tools/rescomp/rescomp";
    ASSERT_TRUE(Exists(strTool));
    const std::string strGood = WriteText("good.txt", "1 first\n2 second\n");
    const std::string strShared = WriteText("shared.txt", "0x8000 shared\n");
    const std::string strBad = WriteText("bad.txt", "1 first\nnonsense\n");
    const std::string strOut = TestHome() + "/out.qrs";

    // The failing run comes first because both runs share strOut: an output left by a good run
    // would defeat the checks that nothing was written. Its expected messages are discarded.
    const std::string strBadRun = strTool + " -o " + strOut + " 0=" + strBad + " 2>/dev/null";
    EXPECT_NE(std::system(strBadRun.c_str()), 0);
    EXPECT_FALSE(Exists(strOut));
    // The temporary name must be gone as well, so a failed run leaves no partial output behind.
    EXPECT_FALSE(Exists(strOut + ".tmp"));

    // Each argument pairs a module number with a source, so one output file holds the texts of
    // several modules.
    const std::string strRun = strTool + " -o " + strOut + " 0=" + strGood + " 0xFFFB=" + strShared;
    ASSERT_EQ(std::system(strRun.c_str()), 0);
    ASSERT_TRUE(WresUseFile(strOut.c_str()));
    // Finds the text compiled under 0xFFFB, which ties the number on the command line to
    // kWresModuleShared.
    char* psz = WresLoadString(kWresModuleShared, 0x8000);
    ASSERT_NE(psz, nullptr);
    EXPECT_STREQ(psz, "shared");
    // The loaded string belongs to the caller and goes back through WresFreeString.
    WresFreeString(psz);
    // WresLoadString takes no file argument, so the file chosen above is state kept between calls
    // and is dropped here.
    WresReset();
}

}  // namespace
