// docroutines_test.cpp: the default level strings of the numbering styles, in a plain and in a
// web document.
#include "commands/docroutines.h"

#include "engine/engstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LevelStrings : public ::testing::Test {
protected:
    void SetUp() override { m_bSavedMode = g_eng.doc.bDocMode; }
    void TearDown() override
    {
        g_eng.doc.bDocMode = m_bSavedMode;
        g_edtUserLevelStrings.clear();
    }
    // The level strings split at their terminators; characters above 0xFF as "<set/number>".
    static std::vector<std::string> Levels(int nStyle)
    {
        std::vector<WCHAR16> out{1, 2, 3};
        EdtGetLevelStrings(nStyle, &out);
        std::vector<std::string> levels;
        std::string cur;
        for (WCHAR16 ch : out) {
            if (ch == 0) {
                levels.push_back(cur);
                cur.clear();
            } else if (ch > 0xFF) {
                cur += "<" + std::to_string(ch >> 8) + "/" + std::to_string(ch & 0xFF) + ">";
            } else {
                cur += char(ch);
            }
        }
        EXPECT_TRUE(cur.empty()) << "unterminated tail";
        return levels;
    }
    BYTE m_bSavedMode = 0;
};

using LEVELS = std::vector<std::string>;

TEST_F(LevelStrings, BuiltInStylesOfAPlainDocument)
{
    g_eng.doc.bDocMode = 0;
    const LEVELS paragraph = {"1.", "a.", "i.", "(1)", "(a)", "(i)", "1)", "a)", "i)"};
    struct ROW {
        int nStyle;
        LEVELS levels;
    } rows[] = {
        {45, paragraph},
        {51, paragraph},
        {46, {"I.", "A.", "1.", "a.", "(1)", "(a)", "i)", "a)", "1)"}},
        {47, {"1", "1.1", "1.1.1", "1.1.1.1", "1.1.1.1.1", "1.1.1.1.1.1", "1.1.1.1.1.1.1",
              "1.1.1.1.1.1.1.1", "1.1.1.1.1.1.1.1.1"}},
        {117, {"1", "1.0", "1.0.0", "1.0.0.0", "1.0.0.0.0", "1.0.0.0.0.0", "1.0.0.0.0.0.0",
               "1.0.0.0.0.0.0.0", "1.0.0.0.0.0.0.0.0"}},
        {48, {"<4/0>", "<4/1>", "-", "<4/2>", "*", "+", "<4/3>", "x", "<4/10>"}},
        {49, {"", "", "", "", "", "1.", "a.", "1)", "a)"}},
        {98, LEVELS(9, "<4/3>")},
        {100, LEVELS(9, "<6/96>")},
        {107, LEVELS(9, "<5/8>")},
        {109, LEVELS(9, "A.")},
        {237, LEVELS(9, "F")},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nStyle);
        EXPECT_EQ(Levels(row.nStyle), row.levels);
    }
    EXPECT_EQ(Levels(50)[3], "1.0.0.0");
}

TEST_F(LevelStrings, WebDocumentNumbersPlainlyAndBulletsPlainly)
{
    g_eng.doc.bDocMode = kEngDocModeWeb;
    for (int nStyle : {45, 46, 47, 50, 51, 108, 116, 117, 236, 237}) {
        SCOPED_TRACE(nStyle);
        EXPECT_EQ(Levels(nStyle), LEVELS(9, "1."));
    }
    LEVELS bullets = {"<4/0>", "<5/24>"};
    bullets.resize(9, "<4/2>");
    for (int nStyle : {48, 98, 107}) {
        SCOPED_TRACE(nStyle);
        EXPECT_EQ(Levels(nStyle), bullets);
    }
    EXPECT_EQ(Levels(109), LEVELS(9, "A."));
    EXPECT_EQ(Levels(110), LEVELS(9, "I."));
}

TEST_F(LevelStrings, OtherStylesGiveTheUserDefinedStrings)
{
    g_edtUserLevelStrings = {'Q', 0, 'R', 'S', 0};
    for (BYTE bMode : {BYTE(0), BYTE(kEngDocModeWeb)}) {
        g_eng.doc.bDocMode = bMode;
        SCOPED_TRACE(int(bMode));
        EXPECT_EQ(Levels(44), (LEVELS{"Q", "RS"}));
        EXPECT_EQ(Levels(97), (LEVELS{"Q", "RS"}));
    }
}

}  // namespace
