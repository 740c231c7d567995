// cmdgen_test.cpp: the build's generator of the command tables refuses a damaged command
// table with the line at fault, so bad data stops the build instead of reaching the program.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// A file that cannot be opened gives an empty vector and no error, so callers check a size, a row
// index or an expected line before they rely on the result.
std::vector<std::string> ReadLines(const std::string& strPath)
{
    std::ifstream in(strPath);
    std::vector<std::string> lines;
    for (std::string s; std::getline(in, s);)
        lines.push_back(s);
    return lines;
}

// The index of the row for a number ("0x8000"), or -1.
int RowOf(const std::vector<std::string>& lines, const std::string& strNumber)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        // The match is tried at position 0 only, and the added blank keeps a number from matching
        // a longer first column.
        if (lines[i].rfind(strNumber + " ", 0) == 0)
            return int(i);
    }
    return -1;
}

// Columns count from 0. The line is split at whitespace and joined again with single blanks, so
// "0x9000 7 Foo" with column 2 set to "Bar" becomes "0x9000 7 Bar". A column past the last one
// leaves the values as they were.
std::string ReplaceColumn(const std::string& strLine, int iColumn, const std::string& strValue)
{
    std::istringstream ss(strLine);
    std::string s, strOut;
    for (int i = 0; ss >> s; ++i)
        strOut += (i ? " " : "") + (i == iColumn ? strValue : s);
    return strOut;
}

struct RUN {
    int nExit;
    std::string strMessage;
};

// Writes the lines to a table in the test home, runs the generator on it and returns its exit code
// with the text of its error output. The file names are the same for each run, so a caller that
// wants the generated header must read it before the next run.
RUN RunGenerator(const std::vector<std::string>& lines)
{
    const std::string strIn = TestHome() + "/commands.tbl";
    const std::string strOut = TestHome() + "/cmdtables_data.cpp";
    const std::string strErr = TestHome() + "/cmdgen.err";
    {
        // The inner block closes the stream, and so flushes it, before the generator starts;
        // otherwise the generator could read a table cut short.
        std::ofstream o(strIn, std::ios::trunc);
        for (const std::string& s : lines)
            o << s << "\n";
    }
    const std::string strHeader = TestHome() + "/cmdnumbers.h";
    // The single quotes keep a path with blanks together as one argument when the shell splits the
    // line.
    const std::string strCmd = std::string("'") + QM_BINARY_DIR + "/tools/cmdgen/cmdgen' '" + strIn +
                               "' '" + strOut + "' '" + strHeader + "' 2>'" + strErr + "'";
    const int nStatus = std::system(strCmd.c_str());
    std::ifstream err(strErr);
    std::stringstream ss;
    ss << err.rdbuf();
    // WEXITSTATUS yields 0 to 255, so -1 cannot be mistaken for an exit code when the run did not
    // end by exiting.
    return {WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1, ss.str()};
}

struct DAMAGEROW {
    const char* name;
    const char* pszNumber;                                  // the row the damage is made on
    // Receives a copy of the table and the index of the row; it may add or remove lines.
    std::function<void(std::vector<std::string>&, int)> damage;
    const char* pszMessage;                                 // part of the expected complaint
};

} // namespace

TEST(CommandGenerator, AcceptsTheCommandTable)
{
    const std::vector<std::string> lines = ReadLines(std::string(QM_SOURCE_DIR) + "/qmc/core/cmddata/commands.tbl");
    // Stops here when the table could not be read, since ReadLines would then have given no lines.
    ASSERT_GT(lines.size(), 3000u);
    const RUN run = RunGenerator(lines);
    EXPECT_EQ(run.nExit, 0) << run.strMessage;
}

TEST(CommandGenerator, TheHeaderNamesTheNumbersOfTheTableItReads)
{
    std::vector<std::string> lines = ReadLines(std::string(QM_SOURCE_DIR) + "/qmc/core/cmddata/commands.tbl");
    const int iSelectOn = RowOf(lines, "0x0003");
    const int iQuery = RowOf(lines, "0x405A");
    const int iUnnamed = RowOf(lines, "0x0007");
    // RowOf gives -1 for a missing row, which would index outside the vector below.
    ASSERT_GE(iSelectOn, 0);
    ASSERT_GE(iQuery, 0);
    ASSERT_GE(iUnnamed, 0);
    lines[iSelectOn] = ReplaceColumn(lines[iSelectOn], 2, "PickText");
    lines[iUnnamed] = ReplaceColumn(lines[iUnnamed], 2, "BlockRectangleQuiet");
    ASSERT_EQ(RunGenerator(lines).nExit, 0);
    const std::vector<std::string> header = ReadLines(TestHome() + "/cmdnumbers.h");
    // Compares whole lines, so type, spacing and number must match exactly.
    const auto Has = [&](const std::string& s) { return std::find(header.begin(), header.end(), s) != header.end(); };
    EXPECT_TRUE(Has("inline constexpr unsigned short kCmdPickText = 0x0003;"));
    EXPECT_TRUE(Has("inline constexpr unsigned short kCmdBlockRectangleQuiet = 0x0007;"));
    EXPECT_TRUE(Has("inline constexpr unsigned short kCmdEnvFont = 0x405A;"));   // envFont, first letter raised
    EXPECT_TRUE(Has("inline constexpr unsigned short kCmdSelectOff = 0x0005;"));
    // The blank after the name limits the search to this one constant; a longer name that merely
    // starts the same does not count.
    for (const std::string& s : header)
        EXPECT_EQ(s.find("kCmdSelectOn "), std::string::npos) << "a renamed row keeps its old constant: " << s;
}

TEST(CommandGenerator, RefusesDamagedTables)
{
    const std::vector<std::string> original = ReadLines(std::string(QM_SOURCE_DIR) + "/qmc/core/cmddata/commands.tbl");
    // Each row breaks one rule. Numbers 0x8100 to 0x823F make 320 rows, so erasing 0x8150 leaves
    // 319; 0x100000000 is one more than 32 bits can hold; "keyType" differs from "KeyType" as a
    // name, but raising its first letter gives the same constant.
    const DAMAGEROW kRows[] = {
        {"a gap in a table", "0x8150", [](auto& l, int i) { l.erase(l.begin() + i); }, "has 319 rows, needs 320"},
        {"rows out of order", "0x8150", [](auto& l, int i) { std::swap(l[i], l[i + 1]); }, "numbers must rise"},
        {"a name used twice", "0x0003", [](auto& l, int i) { l[i] = ReplaceColumn(l[i], 2, "KeyType"); }, "also on line"},
        {"two names making one constant", "0x0003", [](auto& l, int i) { l[i] = ReplaceColumn(l[i], 2, "keyType"); },
         "makes the constant kCmdKeyType"},
        {"a type that is not the range's", "0x8000", [](auto& l, int i) { l[i] = ReplaceColumn(l[i], 1, "1"); }, "has dispatch type 0"},
        {"an extended command without handler", "0x8100", [](auto& l, int i) { l[i] = ReplaceColumn(l[i], 3, "-"); }, "needs a handler"},
        {"a record for a number without one", "0x8240", [](auto& l, int i) { l[i] = ReplaceColumn(l[i], 4, "0"); }, "has no record"},
        {"a bad flag word", "0x0003", [](auto& l, int i) { l[i] = ReplaceColumn(l[i], 4, "0xZZ"); }, "bad flagsA"},
        {"a flag word past 32 bits", "0x0003", [](auto& l, int i) { l[i] = ReplaceColumn(l[i], 5, "0x100000000"); }, "bad flagsB"},
        {"a missing column", "0x0003", [](auto& l, int i) { l[i] = l[i].substr(0, l[i].rfind(' ')); }, "expected 10 columns"},
        {"a validator on an extended command", "0x8100", [](auto& l, int i) { l[i] = ReplaceColumn(l[i], 6, "Check"); }, "only product commands"},
        {"launcher columns outside table 0", "0x8100", [](auto& l, int i) { l[i] = ReplaceColumn(l[i], 8, "5"); }, "only dialog commands"},
        {"a number outside every range", "0x0003", [](auto& l, int i) { l.insert(l.begin() + i, "0x9000 7 Foo - - - - - - -"); }, "outside every"},
    };
    for (const DAMAGEROW& row : kRows) {
        SCOPED_TRACE(row.name);
        // A fresh copy for each row keeps one damage from hiding or causing the complaint of the
        // next.
        std::vector<std::string> lines = original;
        const int i = RowOf(lines, row.pszNumber);
        ASSERT_GE(i, 0);
        row.damage(lines, i);
        const RUN run = RunGenerator(lines);
        // Asks for exactly 1, because a shell that cannot find the generator also ends with a
        // nonzero code, 127.
        EXPECT_EQ(run.nExit, 1);
        EXPECT_NE(run.strMessage.find(row.pszMessage), std::string::npos) << run.strMessage;
        EXPECT_NE(run.strMessage.find("commands.tbl:"), std::string::npos) << run.strMessage;
    }
}
