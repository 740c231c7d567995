// ctxmaps_test.cpp: context menus with their command maps: loading pushes a map only when all
// of it is there and sound, picks are answered from the most recent map, popping unwinds.
#include "core/ctxmaps.h"

#include "buildpaths.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/resmenu.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "platform/win/menu.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The token numbers the recording handler has received, in the order they were sent. The vector
// outlives a test, so SetUp empties it.
std::vector<WORD> s_sent;

// Keeps the number and answers 0, so a pick can be checked by the command it sent and not only by
// its return value.
int RecordCommand(CQMToken* pToken)
{
    s_sent.push_back(pToken->m_wNumber);
    return 0;
}

class CtxMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_sent.clear();
        // The stack of mapped menus belongs to the program, not to the fixture. It is emptied
        // first, so that a non-null top in a test means that the test pushed it.
        while (AppTopMappedMenu() != nullptr)
            AppPopMappedMenu();
    }
    void TearDown() override
    {
        while (AppTopMappedMenu() != nullptr)
            AppPopMappedMenu();
        WresReset();
    }
    // These handlers catch the commands named in the maps of CtxMapFileTest below. They are
    // members, so they stay installed for the whole of a test.
    CTokTestHandler m_pageWidth{0x8136, RecordCommand};
    CTokTestHandler m_marginWidth{0x8156, RecordCommand};
    CTokTestHandler m_other{0x8200, RecordCommand};
};

TEST_F(CtxMapTest, TheDocumentMenuSendsTheCommandsOfItsMap)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    const HMENU hPopup = AppLoadMappedMenu(nullptr, 7300);
    ASSERT_NE(hPopup, nullptr);
    EXPECT_EQ(GetMenuItemCount(hPopup), 3);
    ASSERT_NE(AppTopMappedMenu(), nullptr);
    // The pointer refers to the entry on the stack, so it is used only before the pop below.
    const MENUMAP* pMap = AppTopMappedMenu();
    ASSERT_EQ(pMap->cEntries, 3);
    const WORD awCommands[3] = {0x8106, 0x8107, 0x8108};   // cut, copy, paste
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pMap->aEntries[i].wItem, i + 1);
        EXPECT_EQ(pMap->aEntries[i].wCommand, awCommands[i]);
    }
    // The arguments start with the item identifier, and the answer is 1 when the top map has that
    // item, 0 when it has not.
    EXPECT_EQ(AppMappedMenuCommand(2, 0), 1);
    EXPECT_EQ(AppMappedMenuCommand(9, 0), 0) << "not in the map: left to the window";
    // The handle is copied out before the pop, so that the check afterwards needs nothing from the
    // map.
    const HMENU hMenu = AppTopMappedMenu()->hMenu;
    AppPopMappedMenu();
    EXPECT_FALSE(IsMenu(hMenu)) << "popping destroys the menu";
    EXPECT_EQ(AppMappedMenuCommand(2, 0), 0) << "no map";
    AppPopMappedMenu();   // an empty stack: nothing
    EXPECT_EQ(AppTopMappedMenu(), nullptr);
}

// Menus 10 to 16, each with one pop-up, and maps whose soundness the rows vary.
class CtxMapFileTest : public CtxMapTest {
protected:
    void SetUp() override
    {
        CtxMapTest::SetUp();
        std::string strMenus;
        for (int n = 10; n <= 16; ++n)
            strMenus += "MENU " + std::to_string(n) + "\n POPUP \"P\"\n  MENUITEM \"a\" 1\n END\nEND\n";
        strMenus += "MENU 17\n MENUITEM \"no pop-up\" 1\nEND\n";
        std::vector<RESMENU> menus;
        std::string strErrors;
        ASSERT_TRUE(ResParseMenuSource(strMenus, "test", menus, strErrors)) << strErrors;
        // A map starts with its entry count, low byte first: 45 00 is 69. An entry is 05 00 00 82,
        // item 5 and command 0x8200, so this map is 2 + 69 * 4 = 278 bytes long.
        std::string strMap69 = "45 00";
        for (int i = 0; i < 69; ++i)
            strMap69 += " 05 00 00 82";
        // 46 00 is 70 and 70 whole entries follow, so the length agrees with the count and the
        // number of entries is the reason for refusing it.
        std::string strMap70 = "46 00";
        for (int i = 0; i < 70; ++i)
            strMap70 += " 05 00 00 82";
        // After the count come pairs of words, item then command. In map 10, 01 00 36 81 is item 1
        // with 0x8136, and 02 00 00 00 is item 2 with command 0.
        const std::vector<RESTEXT> maps = {
            {10, "02 00 01 00 36 81 02 00 00 00"},   // 1 ZoomToPageWidth, 2 nothing
            {11, "02 00 01 00 07 81 02 00"},         // claims two entries, holds one and a half
            {12, strMap69},                          // full: every entry 5 -> 0x8200
            {13, strMap70},                          // one entry too many
            {14, "01"},                              // not even a count
            {15, "01 00 01 00 56 81"},               // 1 ZoomToMarginWidth
            {17, "01 00 01 00 08 81"},               // a map for a menu without a pop-up
        };
        // A map is stored under the number of its menu. Menu 16 is written without a map, and 18
        // has neither menu nor map.
        const std::vector<uint8_t> image = ResWriteImage(
            {RESMODULE{kResModuleMenus, ResMenusAsTexts(menus)}, RESMODULE{0x10A, maps}});
        const std::string strPath = PathJoin(TestHome(), "ctxmaps.qrs");
        std::ofstream(strPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        ASSERT_TRUE(WresUseFile(strPath.c_str()));
    }
};

TEST_F(CtxMapFileTest, OnlyWholeSoundMapsArePushed)
{
    struct ROW { const char* name; UINT uMenu; bool fPushed; };
    const ROW rows[] = {
        {"sound map", 10, true},
        {"shorter than its count", 11, false},
        {"69 entries fit", 12, true},
        {"70 entries do not", 13, false},
        {"no count", 14, false},
        {"no map", 16, false},
        {"no pop-up", 17, false},
        {"no menu", 18, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Taken before the load, so that a menu left behind by a refused load shows as a higher
        // count.
        const size_t cMenus = MenuCount();
        const HMENU hPopup = AppLoadMappedMenu(nullptr, row.uMenu);
        EXPECT_EQ(hPopup != nullptr, row.fPushed);
        EXPECT_EQ(AppTopMappedMenu() != nullptr, row.fPushed);
        if (!row.fPushed) {
            EXPECT_EQ(MenuCount(), cMenus) << "a loaded menu is released again";
        }
        // Runs for refused rows too, where the stack is empty and the pop must change nothing.
        AppPopMappedMenu();
        EXPECT_EQ(MenuCount(), cMenus);
    }
}

TEST_F(CtxMapFileTest, NestedMapsAnswerFromTheMostRecent)
{
    ASSERT_NE(AppLoadMappedMenu(nullptr, 10), nullptr);
    // Item 1 is in both maps, with 0x8136 in the outer one and 0x8156 in this inner one, so the
    // command sent tells which map answered.
    ASSERT_NE(AppLoadMappedMenu(nullptr, 15), nullptr);
    EXPECT_EQ(AppMappedMenuCommand(1, 0), 1);
    EXPECT_EQ(s_sent, std::vector<WORD>{0x8156}) << "the inner menu's map";
    // Item 2 is in the outer map but not in the inner one: the search stops at the top map and
    // does not fall through.
    EXPECT_EQ(AppMappedMenuCommand(2, 0), 0);
    AppPopMappedMenu();
    s_sent.clear();
    EXPECT_EQ(AppMappedMenuCommand(1, 0), 1);
    EXPECT_EQ(AppMappedMenuCommand(2, 0), 1) << "command 0 takes the pick and sends nothing";
    EXPECT_EQ(s_sent, std::vector<WORD>{0x8136});
    AppPopMappedMenu();

    ASSERT_NE(AppLoadMappedMenu(nullptr, 12), nullptr);
    EXPECT_EQ(AppMappedMenuCommand(5, 0), 1);
    EXPECT_EQ(s_sent.back(), 0x8200) << "the first of equal identifiers answers";
}

}  // namespace
