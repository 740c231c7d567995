// typingpath_test.cpp: the typing fast path: the edit-mode word's change and test routines and
// the line check that decides whether only the typed part of a line needs drawing.
#include "format/fonts/typingpath.h"

#include "engine/engstate.h"

#include <gtest/gtest.h>

namespace {

class TypingPath : public ::testing::Test {
protected:
    void SetUp() override { g_eng.dwModeFlags = 0; }
    void TearDown() override { g_eng.dwModeFlags = 0; }
};

TEST_F(TypingPath, ChangeModeFlagsClearsResetsAndRespectsTheLocks)
{
    struct ROW {
        const char* name;
        DWORD dwBefore;
        DWORD dwBits;
        DWORD dwAnswer;
        DWORD dwAfter;
    } rows[] = {
        {"clears the given bits", 0x1A0, 0x120, ~DWORD(0x120), 0x080},
        {"clearing 0x10 sets 0x4000 first", 0x30, 0x10, ~DWORD(0x10), 0x4020},
        {"another line: 0x10000 is not 0x10", 0x10130, 0x10120, ~DWORD(0x10120), 0x10},
        {"clearing 0x4000 with 0x10 leaves it clear", 0x4010, 0x4010, ~DWORD(0x4010), 0},
        {"0 resets the word and sets 0x02", 0x80830, 0, 0, kEngModeBusy},
        {"locked by 0x01: nothing", 0x31, 0x30, 0, 0x31},
        {"locked by 0x02: nothing, not even a reset", 0x32, 0, 0, 0x32},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.dwModeFlags = row.dwBefore;
        EXPECT_EQ(FmtChangeModeFlags(row.dwBits), row.dwAnswer);
        EXPECT_EQ(g_eng.dwModeFlags, row.dwAfter);
    }
}

TEST_F(TypingPath, TestModeFlagsAnswersOnlyForAnUnlockedWord)
{
    g_eng.dwModeFlags = 0x30;
    EXPECT_EQ(FmtTestModeFlags(0x20), 1);
    EXPECT_EQ(FmtTestModeFlags(0x0C), 0);
    g_eng.dwModeFlags = 0x32;
    EXPECT_EQ(FmtTestModeFlags(0x20), 0);
    g_eng.dwModeFlags = 0x31;
    EXPECT_EQ(FmtTestModeFlags(0x21), 0);
}

}  // namespace
