// outlineset_test.cpp: the outline settings applied and remembered.
#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/outlineset.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the handler saw in the one command, copied out because the token is only inspected while it
// is being handled.
struct APPLIED {
    int cSent;
    // Kept to compare with the caller's address, not to be read as text.
    const void* pName;
    WORD wNameFlags;
    LONG lSysOrUser;
    LONG lStyle;
    char chStyleType;
    LONG lCreate;
    LONG lPrompt;
    BYTE cHoldDuring;
};
APPLIED g_applied;

// Takes the place of the real command and reads its parameters by position: name, system or user,
// style, create, prompt.
int RecordApply(CQMToken* pToken)
{
    ++g_applied.cSent;
    g_applied.pName = pToken->ParamPointer(0);
    g_applied.wNameFlags = pToken->Param(0).wFlags;
    g_applied.lSysOrUser = pToken->ParamValue(1);
    g_applied.lStyle = pToken->ParamValue(2);
    g_applied.chStyleType = static_cast<char>(pToken->Param(2).dwType);
    g_applied.lCreate = pToken->ParamValue(3);
    g_applied.lPrompt = pToken->ParamValue(4);
    // The hold count has to be sampled here, as it is back to its old value once the command
    // returns.
    g_applied.cHoldDuring = g_eng.cRefreshHold;
    return 0;
}

// Copies up to the terminator, unit by unit into char16_t; a null pointer gives an empty string.
std::u16string Text(const WCHAR16* pwz)
{
    std::u16string str;
    for (; pwz != nullptr && *pwz != 0; ++pwz)
        str.push_back(static_cast<char16_t>(*pwz));
    return str;
}

TEST(OutlineSettings, AppliedQuietlyAndRememberedInTheSetTheirSelectorNames)
{
    // Settings outlive a call, so the test starts by dropping whatever was remembered before.
    EngOutlineSettingsFree();
    CTokTestHandler apply(kCmdOutlineApply, RecordApply);
    WCHAR16 awFirst[] = {'L', 'e', 'g', 'a', 'l', 0};
    WCHAR16 awSecond[] = {'B', 'u', 'l', 'l', 'e', 't', 0};
    const BYTE cHoldBefore = g_eng.cRefreshHold;
    // 0x101 has a bit above the low byte, so the 1 expected in the command proves the upper part
    // was cut off.
    OUTLINESET first{17, awFirst, 0x101, 1, 0};
    g_applied = APPLIED{};
    EXPECT_EQ(EngOutlineSettingsApply(&first, FALSE), 0u);
    EXPECT_EQ(g_applied.cSent, 1);
    EXPECT_EQ(g_applied.pName, awFirst) << "the caller's name, borrowed";
    EXPECT_EQ(g_applied.wNameFlags & kTpfOwnership, kTpfBorrowed);
    EXPECT_EQ(g_applied.lSysOrUser, 1) << "the low byte only";
    EXPECT_EQ(g_applied.lStyle, 17);
    EXPECT_EQ(g_applied.chStyleType, 'E');
    EXPECT_EQ(g_applied.lCreate, 1);
    EXPECT_EQ(g_applied.lPrompt, 0);
    EXPECT_EQ(g_applied.cHoldDuring, cHoldBefore + 1) << "quiet while it runs";
    EXPECT_EQ(g_eng.cRefreshHold, cHoldBefore);

    // Remembered only: nothing is sent; the second set takes it.
    OUTLINESET second{3, awSecond, 0, 0, 1};
    EXPECT_EQ(EngOutlineSettingsApply(&second, TRUE), 1u);
    EXPECT_EQ(g_applied.cSent, 1);

    OUTLINESET out{};
    EngOutlineSettingsGet(&out, 0);
    EXPECT_EQ(out.dwStyleId, 17u);
    EXPECT_EQ(Text(out.pwzName), u"Legal") << "the first set keeps its own name after the working copy moved on";
    // The remembered name is a copy, so the caller's buffer need not live on.
    EXPECT_NE(out.pwzName, awFirst);
    EngOutlineSettingsGet(&out, 1);
    EXPECT_EQ(out.dwStyleId, 3u);
    EXPECT_EQ(Text(out.pwzName), u"Bullet");
    EngOutlineSettingsGet(&out, 7);
    EXPECT_EQ(out.dwStyleId, 17u) << "anything but 1 is the first set";
    EngOutlineSettingsFree();
}

}   // namespace
