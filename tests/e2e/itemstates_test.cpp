// itemstates_test.cpp: the menu items of the switches a user flips show the state the switch is
// in: each command run in a document turns its item's check on and then off again, and the
// status bar's prompt for the item names what choosing it would do.
#include "e2etest.h"

#include "cmdnumbers.h"
#include "core/itemstate.h"
#include "frame/featbar/prompts.h"
#include "platform/maker/wres/wres.h"

#include <string>

namespace itemstates_e2e {

struct SwitchCase {
    const char* name;
    const char* pszCommand;     // the command the user runs
    WORD wCommand;
    UINT uWhileOn;              // the prompt's argument while the switch is on
    UINT uWhileOff;
};

void PrintTo(const SwitchCase& c, std::ostream* os)
{
    *os << c.name;
}

bool Checked(WORD wCommand)
{
    return (TokQueryCommandState(wCommand) & kTokStateOn) != 0;
}

// The prompt the status bar shows for the item.
std::string Prompt(WORD wCommand)
{
    char sz[256] = {};
    return FrmGetPromptText(wCommand, sz, int(sizeof sz)) != 0 ? std::string(sz) : std::string();
}

class ItemStates : public EndToEnd, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ItemStates, RunningTheSwitchFlipsItsCheckAndItsPrompt)
{
    const SwitchCase& c = GetParam();
    ASSERT_EQ(Typed("Some text"), 0);
    const bool fBefore = Checked(c.wCommand);
    const std::string strBefore = Prompt(c.wCommand);
    const std::string strArgument = WresLoadText(kWresModuleLanguage, fBefore ? c.uWhileOn : c.uWhileOff);
    ASSERT_FALSE(strArgument.empty());
    EXPECT_NE(strBefore.find(strArgument), std::string::npos) << strBefore;
    ASSERT_EQ(Command(c.pszCommand), 0);
    EXPECT_NE(Checked(c.wCommand), fBefore) << "the switch flipped its item's check";
    const std::string strAfter = Prompt(c.wCommand);
    const std::string strOther = WresLoadText(kWresModuleLanguage, fBefore ? c.uWhileOff : c.uWhileOn);
    EXPECT_NE(strAfter.find(strOther), std::string::npos) << strAfter;
    ASSERT_EQ(Command(c.pszCommand), 0);
    EXPECT_EQ(Checked(c.wCommand), fBefore) << "and back";
}

// Block protection opened at the insertion point checks its item, and the prompt offers to turn
// it off.
TEST_F(EndToEnd, BlockProtectionChecksItsItemOnceOpened)
{
    ASSERT_EQ(Typed("Some text"), 0);
    EXPECT_FALSE(Checked(kCmdBlockProtectToggle));
    const std::string strTurnOn = WresLoadText(kWresModuleLanguage, 5562);
    const std::string strTurnOff = WresLoadText(kWresModuleLanguage, 5563);
    EXPECT_NE(Prompt(kCmdBlockProtectToggle).find(strTurnOn), std::string::npos) << Prompt(kCmdBlockProtectToggle);
    ASSERT_EQ(Command("BlockProtectToggle"), 0);
    EXPECT_TRUE(Checked(kCmdBlockProtectToggle));
    EXPECT_NE(Prompt(kCmdBlockProtectToggle).find(strTurnOff), std::string::npos) << Prompt(kCmdBlockProtectToggle);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ItemStates,
    ::testing::Values(SwitchCase{"hidden text", "ShowHiddenText", kCmdShowHiddenText, 5560, 5561},
                      SwitchCase{"table gridlines", "TableGridLinesToggle", kCmdTableGridLinesToggle, 5560, 5561},
                      SwitchCase{"typeover", "TypeoverKey", kCmdTypeoverKey, 5563, 5562}));

}  // namespace itemstates_e2e
