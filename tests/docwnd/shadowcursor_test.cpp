// shadowcursor_test.cpp: the shadow cursor's commands: the on/off toggle with its registry value
// and the options with their checks and the colour's complement.
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "docwnd/shadowcursor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

// Builds command tokens by hand, runs them through the show command and the options command, and
// checks the answer, the shared globals and, for the show command, the registry value. Both
// commands work on state that outlives a test: g_vwShadow, g_appDisplaySettings and the stored
// value. SetUp therefore resets the shadow cursor before it copies the settings, and TearDown puts
// the copy back before it resets again. The token readers take the answer out of the raw result
// block by offset.
class ShadowCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VwShadowCursorReset();
        m_saved = g_appDisplaySettings;
    }
    void TearDown() override
    {
        g_appDisplaySettings = m_saved;
        VwShadowCursorReset();
    }
    static DWORD StoredState()
    {
        CSysRegKey key(kVwShadowKey);
        // 0xDEAD is neither 0 nor 1, so a value that was not stored cannot pass for either state.
        DWORD dw = 0xDEAD;
        SysRegReadDword(key, kVwShadowValue, 0xDEAD, &dw, FALSE);
        return dw;
    }
    // The token's result value and kind.
    static LONG ResultValue(const CQMToken& tok)
    {
        // The -1 stays when the token holds no result; no row expects it, so a missing answer
        // fails the test.
        LONG l = -1;
        if (tok.m_pResult != nullptr)
            std::memcpy(&l, tok.m_pResult + kTokResultValueAt, sizeof l);
        return l;
    }
    static DWORD ResultKind(const CQMToken& tok)
    {
        DWORD dw = 0;
        if (tok.m_pResult != nullptr)
            std::memcpy(&dw, tok.m_pResult + kTokResultKindAt, sizeof dw);
        return dw;
    }
    APPDISPLAYSETTINGS m_saved{};
};

TEST_F(ShadowCommandTest, ShowSetsTogglesAndStoresTheStateAnsweringTheOneBefore)
{
    // The rows are one sequence, not separate cases: each dwBefore is the dwAfter of the row above
    // (1, 0, 1, 0, 1, 1), and the first relies on the reset leaving the cursor on. Reordering them
    // breaks the test.
    const struct {
        const char* name;
        std::optional<LONG> param;
        DWORD dwBefore;
        DWORD dwAfter;
    } rows[] = {
        {"no parameter toggles off", std::nullopt, 1, 0},
        {"no parameter again toggles back on", std::nullopt, 0, 1},
        {"0 turns it off", 0, 1, 0},
        {"any non-zero value turns it on", 7, 0, 1},
        {"1 when on stays on", 1, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken tok(0x8536);
        if (row.param) {
            tok.SetParamCount(1);
            tok.SetParamInteger(0, *row.param);
        }
        EXPECT_EQ(VwShadowCursorShowCommand(&tok), 0);
        EXPECT_EQ(ResultValue(tok), static_cast<LONG>(row.dwBefore));
        EXPECT_EQ(ResultKind(tok), static_cast<DWORD>(kTokResultTypeA));
        EXPECT_EQ(g_vwShadow.dwOn, row.dwAfter);
        EXPECT_EQ(StoredState(), row.dwAfter);
        // The last row turns on a cursor that is already on and still wants 0, so a repeated
        // command must not move the count.
        EXPECT_EQ(g_vwShadow.cSuspend, row.dwAfter != 0 ? 0 : 1) << "off suspends, on resumes";
    }
    CQMToken text(0x8536);
    text.SetParamCount(1);
    text.SetParamAnsiString(0, "on");
    EXPECT_EQ(VwShadowCursorShowCommand(&text), -95);
    // The refused text leaves the state the last row set.
    EXPECT_EQ(g_vwShadow.dwOn, 1u);
}

TEST_F(ShadowCommandTest, OptionsAreCheckedThenStoredAndMarkedForSaving)
{
    struct OPT {
        std::optional<LONG> state, snap, shape, red, green, blue;
    };
    // The stored mode is the state plus 1, so state 2 gives 3. Red 255 is 0x0000FF as a colour
    // value, and its complement is 0xFFFFFF - 0x0000FF = 0xFFFF00. Refused rows expect the
    // starting values in every field.
    const struct {
        const char* name;
        OPT opt;
        int nResult;
        BYTE bMode;
        BYTE bSnap;
        BYTE bShape;
        DWORD dwColor;
    } rows[] = {
        {"everything: red kept as its complement", {2, 4, 5, 255, 0, 0}, 0, 3, 4, 5, 0xFFFF00},
        {"text only, no colour", {0, 8, 0, {}, {}, {}}, 0, 1, 8, 0, 0x3F3F3F},
        {"white space", {1, {}, {}, {}, {}, {}}, 0, 2, 2, 0, 0x3F3F3F},
        {"snap 3", {{}, 3, {}, {}, {}, {}}, -95, 2, 2, 0, 0x3F3F3F},
        {"shape 6", {{}, {}, 6, {}, {}, {}}, -95, 2, 2, 0, 0x3F3F3F},
        {"state 3", {3, {}, {}, {}, {}, {}}, -95, 2, 2, 0, 0x3F3F3F},
        {"two colours of three", {{}, {}, {}, 1, 2, {}}, -95, 2, 2, 0, 0x3F3F3F},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Here each row starts from default settings with mode 2, so the rows do not depend on
        // each other.
        g_appDisplaySettings = APPDISPLAYSETTINGS{};
        g_appDisplaySettings.bShadowMode = 2;
        g_vwShadow.fSettingsChanged = FALSE;
        CQMToken tok(0x854C);
        tok.SetParamCount(6);
        const std::optional<LONG> ints[] = {row.opt.state, row.opt.snap, row.opt.shape};
        // A parameter left out of the row stays unset although the count is 6, which is how an
        // omitted option reaches the command.
        for (UINT i = 0; i < 3; ++i)
            if (ints[i])
                tok.SetParamInteger(i, *ints[i]);
        const std::optional<LONG> colours[] = {row.opt.red, row.opt.green, row.opt.blue};
        for (UINT i = 0; i < 3; ++i)
            if (colours[i])
                tok.SetParamEnum(3 + i, *colours[i]);
        EXPECT_EQ(VwShadowCursorOptionsCommand(&tok), row.nResult);
        EXPECT_EQ(g_appDisplaySettings.bShadowMode, row.bMode);
        EXPECT_EQ(g_appDisplaySettings.bShadowSnap, row.bSnap);
        EXPECT_EQ(g_appDisplaySettings.bShadowShape, row.bShape);
        EXPECT_EQ(g_appDisplaySettings.dwShadowColor, row.dwColor);
        EXPECT_EQ(g_vwShadow.fSettingsChanged, row.nResult == 0 ? TRUE : FALSE);
    }
    CQMToken wrongType(0x854C);
    wrongType.SetParamCount(1);
    // The number 1 is a valid state, so only the enum type can cause the refusal.
    wrongType.SetParamEnum(0, 1);
    EXPECT_EQ(VwShadowCursorOptionsCommand(&wrongType), -95) << "State must be an integer";
}

}  // namespace
