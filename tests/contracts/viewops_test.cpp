// viewops_test.cpp: the view-operations list agrees with itself and with the slot table that
// docs/contracts.md gives the other subsystems.
#include "display/viewops.h"

#include "buildpaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

// Holds the slot numbers, the name and argument arrays and the table in docs/contracts.md against
// one another, without calling a slot. The first test pins six slots, the first and last among
// them, and wants 78 different names. The second reads the document line by line and uses the
// number of rows found so far as the index into both arrays. The document's rows must therefore
// stand in slot order with no gaps.
TEST(ViewOps, SlotsCarryTheirNamesInOrder)
{
    struct ROW { UINT slot; UINT number; const char* name; };
    // Samples spread over the range: a name inserted between 31 and 57 would leave the first three
    // rows right and shift the names that the last three look up.
    const ROW rows[] = {
        {0, kVopPushTransform, "PushTransform"},
        {29, kVopTextOut, "TextOut"},
        {31, kVopFillBackground, "FillBackground"},
        {57, kVopShowsCodeAsSymbol, "ShowsCodeAsSymbol"},
        {73, kVopDrawLeader, "DrawLeader"},
        {77, kVopSetHighlightColor, "SetHighlightColor"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.number, r.slot);
        EXPECT_STREQ(kViewOpNames[r.slot], r.name);
    }
    EXPECT_EQ(kViewOpCount, 78u);
    // A set drops repeats, so a name used for two slots leaves fewer than 78 entries.
    std::set<std::string> names(std::begin(kViewOpNames), std::end(kViewOpNames));
    EXPECT_EQ(names.size(), size_t(kViewOpCount));
}

TEST(ViewOps, ContractsDocumentListsEverySlotAsTheHeaderDeclaresIt)
{
    const std::string strPath = std::string(QM_SOURCE_DIR) + "/docs/contracts.md";
    std::ifstream in(strPath);
    ASSERT_TRUE(in.is_open()) << strPath;
    // Rows of the slot table: | number | `Name` | `(arguments)` | ...
    const std::regex row(R"(^\| (\d+) \| `(\w+)` \| `(\([^`]*\))` \|)");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Both the number the next row must carry and its index into the arrays.
    UINT cRows = 0;
    for (const std::string& line : lines) {
        std::smatch m;
        if (!std::regex_search(line, m, row))
            continue;
        SCOPED_TRACE(line.substr(0, 60));
        // Guards the array reads below: a 79th matching row would index past their end, so the
        // test stops instead.
        ASSERT_LT(cRows, kViewOpCount) << "more slot rows than slots";
        EXPECT_EQ(std::stoul(m[1].str()), cRows);
        EXPECT_EQ(m[2].str(), kViewOpNames[cRows]);
        // Compared character for character, parentheses and spaces included, since the captured
        // group keeps the parentheses.
        EXPECT_EQ(m[3].str(), kViewOpParams[cRows]);
        ++cRows;
    }
    // Catches rows missing at the end of the table, and also a table whose layout no longer fits
    // the pattern, which would give 0.
    EXPECT_EQ(cRows, kViewOpCount);
}

}  // namespace
