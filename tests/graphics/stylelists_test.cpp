// stylelists_test.cpp: the built-in entries of the border, fill and line style lists: a style id
// found at its list position and the position named from the language resource library.
#include "graphics/stylelists.h"

#include "buildpaths.h"
#include "graphics/pickseams.h"
#include "platform/maker/wres/wres.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Names come from the resource file, so it must load before a test body runs; a failed load ends
// the test in SetUp. TearDown clears the seams and resources, so a box style list set in one test
// does not reach the next.
class GfxStyleLists : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs")); }
    void TearDown() override
    {
        g_gfxPickSeams = GFXPICKSEAMS{};
        WresReset();
    }
    // The buffer starts as "unchanged", so an empty result proves that GfxGetStyleName wrote to
    // it. cbBuffer may not exceed the 64 bytes of sz; a size of 7 leaves room for six characters
    // and the terminator.
    static std::string Name(int nRow, int nPosition, int cbBuffer = 64)
    {
        char sz[64] = "unchanged";
        GfxGetStyleName(nRow, nPosition, sz, cbBuffer);
        return sz;
    }
};

TEST_F(GfxStyleLists, AStyleIdIsFoundAtItsPlaceAndNamedByIt)
{
    // Ids and positions are separate numbers: border id 5 stands at position 4. The unknown id 99
    // falls back to position 0, the same place as kGfxStyleNone.
    struct ROW {
        const char* name;
        WORD wRow;
        LONG lId;
        int nPosition;
        UINT uText;     // the name the position gives
    } rows[] = {
        {"the single border", kGfxRowBorderStyles, 1, 2, 2612},
        {"the thick border", kGfxRowBorderStyles, 5, 4, 2614},
        {"no border", kGfxRowBorderStyles, kGfxStyleNone, 0, 2610},
        {"a border id no entry has", kGfxRowBorderStyles, 99, 0, 2610},
        {"the 5 % fill", kGfxRowFillStyles, 11, 1, 2644},
        {"black at 40 %", kGfxRowFillStyles, 3, 5, 2648},
        {"the single line", kGfxRowLineStyles, 0, 1, 2661},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GfxFindStyleIndex(row.wRow, row.lId), row.nPosition);
        const std::string strText = WresLoadText(kWresModuleLanguage, row.uText);
        // Without this stop, a missing text would match an equally empty name and the row would
        // pass.
        ASSERT_FALSE(strText.empty());
        EXPECT_EQ(Name(row.wRow, row.nPosition), strText);
    }
}

TEST_F(GfxStyleLists, APositionOutsideItsRowOrWithoutANameGivesAnEmptyName)
{
    EXPECT_EQ(Name(kGfxRowBorderStyles, 1), "") << "a built-in entry without a name";
    EXPECT_EQ(Name(kGfxRowFillStyles, 32), "") << "past the row";
    EXPECT_EQ(Name(kGfxRowLineStyles, -1), "");
    EXPECT_EQ(GfxFindStyleIndex(kGfxRowBoxStyles, 2), 0) << "no built-in box entries here";
    // A short buffer takes a whole character's worth of the name.
    EXPECT_EQ(Name(kGfxRowBorderStyles, 2, 7), WresLoadText(kWresModuleLanguage, 2612).substr(0, 6));
}

TEST_F(GfxStyleLists, TheBoxRowAnswersFromTheBoxStyleList)
{
    // Row -1 reads this list as well. With two entries, position 2 is the first past the end.
    g_gfxPickSeams.styles = {{0, "Figure"}, {1, "Table"}};
    EXPECT_EQ(Name(kGfxRowBoxStyles, 1), "Table");
    EXPECT_EQ(Name(-1, 0), "Figure");
    EXPECT_EQ(Name(kGfxRowBoxStyles, 2), "");
}

} // namespace
