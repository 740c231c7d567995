// qmidmenu_test.cpp: the menu library's menus: loading by number, pop-ups by identifier, shortcut
// texts from the associated keyboard, the item operations, the system menus' ties and a pop-up
// shown by identifier.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "platform/maker/qmid/keyboard.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/cursor.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises the menu library on menus from the program's store: loading, finding pop-ups, shortcut
// texts, item changes, system menus and showing a pop-up. An item is named by the menu handle, its
// pop-up's identifier (0 for the bar), and a position or a command chosen by the flags. The
// fixture loads the keyboard before the menu, which takes its shortcut texts from it. Most results
// are read back through the window-system menu, so both views are held against each other. A test
// that destroys one of the fixture's handles must clear or replace it for TearDown.
constexpr WORD kMenuDocument = 29954;       // the document template's menu bar
constexpr UINT kPopupFile = 0xA601;
constexpr UINT kPopupEdit = 0xA602;
constexpr UINT kPopupWindow = 0xA61E;
constexpr UINT kPopupRecent = 42509;

// A search by command also goes down into the sub-menus, so passing the bar is enough to reach an
// item of any pop-up. A missing item gives an empty string.
std::string QmenuText(HMENU hMenu, UINT uItem, UINT uFlags = MF_BYCOMMAND)
{
    char sz[128] = {};
    GetMenuStringA(hMenu, uItem, sz, int(sizeof sz), uFlags);
    return sz;
}

// Counts the item data that the menus free.
struct QMENUDATA {
    // Points at a counter in the test, so the data must be freed before that test returns.
    int* pcFreed;
    ~QMENUDATA() { ++*pcFreed; }
};

class QmidMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        m_hKeyboard = QmidKeyboardLoad(0, kQmidDefaultKeyboard, 0, 0);
        ASSERT_NE(m_hKeyboard, nullptr);
        // The keyboard is handed over at load, so the items have their shortcuts from the start.
        m_hMenu = QmidMenuLoad(0, kMenuDocument, 0, m_hKeyboard, 0);
        ASSERT_NE(m_hMenu, nullptr);
    }
    void TearDown() override
    {
        // The menu goes before the keyboard it is tied to, and the store is closed last.
        QmidMenuDestroy(m_hMenu, 0, 0);
        QmidKeyboardDestroy(m_hKeyboard);
        WresReset();
    }
    HMENU Bar() const { return QmidMenuGetWindowsHMENU(m_hMenu, 0, 0); }

    HQMIDKEYBOARD m_hKeyboard = nullptr;
    HQMIDMENU m_hMenu = nullptr;
};

TEST_F(QmidMenuTest, LoadsOnlyTheProgramsOwnMenusAndFindsPopupsByIdentifier)
{
    struct ROW { const char* name; WORD wStore; WORD wResource; bool bLoads; } rows[] = {
        {"the document menu of store 0", 0, kMenuDocument, true},
        {"a number no menu has", 0, 4711, false},
        {"a template's store", 1, kMenuDocument, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const HQMIDMENU h = QmidMenuLoad(r.wStore, r.wResource, 0, nullptr, 0);
        EXPECT_EQ(h != nullptr, r.bLoads);
        // A refused load leaves nothing to destroy; a loaded one is a second copy beside the
        // fixture's menu.
        if (h != nullptr) {
            EXPECT_TRUE(QmidMenuDestroy(h, 0, 0));
        }
    }
    const HMENU hWindow = QmidMenuGetWindowsHMENU(m_hMenu, kPopupWindow, 0);
    ASSERT_NE(hWindow, nullptr);
    EXPECT_EQ(GetMenuItemID(hWindow, 0), UINT(kCmdWindowCascade)) << "the Window pop-up's first item is Cascade";
    EXPECT_EQ(GetSubMenu(Bar(), 0), QmidMenuGetWindowsHMENU(m_hMenu, kPopupFile, 0));
    EXPECT_NE(QmidMenuGetWindowsHMENU(m_hMenu, kPopupRecent, 0), nullptr) << "a pop-up inside a pop-up";
    EXPECT_EQ(QmidMenuGetWindowsHMENU(m_hMenu, 0xBEEF, 0), nullptr);

    // The way back from a window-system handle to the identifier. Zero means that the menu is not
    // one of this library's.
    EXPECT_EQ(QmidMenuGetIDFromWindowsHMENU(m_hMenu, hWindow), kPopupWindow);
    const HMENU hStranger = CreatePopupMenu();
    EXPECT_EQ(QmidMenuGetIDFromWindowsHMENU(m_hMenu, hStranger), 0u) << "a menu the library did not build";
    // The library does not know this menu, so the test has to destroy it.
    DestroyMenu(hStranger);
    // An empty pop-up counts 0 and a missing one -1, so callers can tell them apart.
    EXPECT_EQ(QmidMenuGetCount(m_hMenu, kPopupRecent, 0, 0), 0);
    EXPECT_EQ(QmidMenuGetCount(m_hMenu, 0xBEEF, 0, 0), -1) << "a pop-up that does not exist";
}

TEST_F(QmidMenuTest, ItemsShowTheAssociatedKeyboardsShortcutsAfterABackspace)
{
    // The library puts \b between caption and shortcut. A command without a key gets neither, as
    // the last row shows.
    struct ROW { UINT uCommand; const char* withKeys; const char* without; } rows[] = {
        {kCmdFileSave, "&Save\bCtrl+S", "&Save"},
        {kCmdFileSaveAsDlg, "Save &As...\bF3", "Save &As..."},
        {kCmdExitQuillmarkInterface, "E&xit\bAlt+F4", "E&xit"},
        {kCmdWindowTileVertical, "Tile &Vertically", "Tile &Vertically"},   // a command the keyboard has no key for
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.withKeys);
        EXPECT_EQ(QmenuText(Bar(), r.uCommand), r.withKeys);
    }
    // Taking the keyboard away strips the texts and tying it again brings them back, so the
    // caption itself must be kept without its shortcut.
    ASSERT_TRUE(QmidMenuAssociateKeyboard(m_hMenu, nullptr));
    for (const ROW& r : rows)
        EXPECT_EQ(QmenuText(Bar(), r.uCommand), r.without);
    ASSERT_TRUE(QmidMenuAssociateKeyboard(m_hMenu, m_hKeyboard));
    for (const ROW& r : rows)
        EXPECT_EQ(QmenuText(Bar(), r.uCommand), r.withKeys);
    // An item inserted later takes its shortcut too; a keyboard destroyed takes them away.
    ASSERT_TRUE(QmidMenuItemInsert(m_hMenu, kPopupEdit, kQmidItemByPosition, 0, kCmdSelectAll, 0, "Select &All", nullptr));
    EXPECT_EQ(QmenuText(Bar(), kCmdSelectAll), "Select &All\bCtrl+A");
    QmidKeyboardDestroy(m_hKeyboard);
    // Cleared so that TearDown does not pass on a handle that is already destroyed.
    m_hKeyboard = nullptr;
    EXPECT_EQ(QmidMenuAssociatedKeyboard(m_hMenu), nullptr);
    EXPECT_EQ(QmenuText(Bar(), kCmdFileSave), "&Save");
    EXPECT_FALSE(QmidMenuAssociateKeyboard(nullptr, nullptr));
}

TEST_F(QmidMenuTest, SwappingAnItemLeavesTheNewCommandAtTheOldPlace)
{
    // Puts a known item at position 2, so the swap below has a fixed place to check.
    ASSERT_TRUE(QmidMenuItemInsert(m_hMenu, kPopupEdit, kQmidItemByPosition, 2, kCmdHardPageBreak, 0, "&Page Break",
                                   nullptr));
    const int cBefore = QmidMenuGetCount(m_hMenu, kPopupEdit, 0, 0);
    // The position has to be read before the insertion shifts the old item.
    const int iPos = QmidMenuItemQuery(m_hMenu, kPopupEdit, kQmidItemCommand, kCmdHardPageBreak);
    ASSERT_EQ(iPos, 2);
    // With both flags set the number is read as a position. The new item takes 2 and the old one
    // moves to 3, which is why the removal below goes by command.
    ASSERT_TRUE(QmidMenuItemInsert(m_hMenu, kPopupEdit, kQmidItemCommand | kQmidItemByPosition, UINT(iPos),
                                   kCmdHardPageBreakInsert, 0, "&Page Break", nullptr));
    ASSERT_TRUE(QmidMenuItemRemove(m_hMenu, kPopupEdit, kQmidItemCommand, kCmdHardPageBreak));
    EXPECT_EQ(QmidMenuGetCount(m_hMenu, kPopupEdit, 0, 0), cBefore);
    EXPECT_EQ(QmidMenuItemGetID(m_hMenu, kPopupEdit, kQmidItemByPosition, 2), int(kCmdHardPageBreakInsert));
    EXPECT_EQ(QmidMenuItemQuery(m_hMenu, kPopupEdit, kQmidItemCommand, kCmdHardPageBreak), -1);
    EXPECT_FALSE(QmidMenuItemRemove(m_hMenu, kPopupEdit, kQmidItemCommand, kCmdHardPageBreak)) << "gone already";
}

TEST_F(QmidMenuTest, ItemOperationsAnswerFactsAndRefuseWhatIsMissing)
{
    // The counter shows who owns the item data at each step: it stays 0 after a Remove, is 1 after
    // a Delete and 2 after the menu is destroyed.
    int cFreed = 0;
    auto* pKept = new QMENUDATA{&cFreed};
    auto* pFreed = new QMENUDATA{&cFreed};
    ASSERT_TRUE(QmidMenuItemInsert(m_hMenu, kPopupRecent, kQmidItemByPosition, 0, 0x7300, 0, "one", pKept,
                                   QmidFreeItemData<QMENUDATA>));
    // Also inserted at 0, so "two" comes first and pushes "one" to position 1.
    ASSERT_TRUE(QmidMenuItemInsert(m_hMenu, kPopupRecent, kQmidItemByPosition, 0, 0x7301, 0, "two", pFreed,
                                   QmidFreeItemData<QMENUDATA>));
    // Position 99 lies past the end, so the separator is appended and lands at 2.
    ASSERT_TRUE(QmidMenuItemInsert(m_hMenu, kPopupRecent, kQmidItemSeparator, 99, 0, 0, nullptr, nullptr));
    // A missing item gives -1 for both identifier and position, while a separator is found and has
    // identifier 0. In the last row the search starts at the bar and finds a nested pop-up by its
    // identifier; 10 is its place inside the pop-up that holds it.
    struct ROW { const char* name; UINT uSub; DWORD dwFlags; UINT uItem; int id; int pos; void* pData; } rows[] = {
        {"first by position", kPopupRecent, kQmidItemByPosition, 0, 0x7301, 0, pFreed},
        {"by command", kPopupRecent, kQmidItemCommand, 0x7300, 0x7300, 1, pKept},
        {"a separator", kPopupRecent, 0, 2, 0, 2, nullptr},
        {"past the end", kPopupRecent, kQmidItemByPosition, 3, -1, -1, nullptr},
        {"a command not there", kPopupRecent, kQmidItemCommand, 0x7305, -1, -1, nullptr},
        {"a pop-up not there", 0xBEEF, kQmidItemByPosition, 0, -1, -1, nullptr},
        {"a pop-up by its identifier", 0, kQmidItemCommand, kPopupRecent, int(kPopupRecent), 10, nullptr},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(QmidMenuItemGetID(m_hMenu, r.uSub, r.dwFlags, r.uItem), r.id);
        EXPECT_EQ(QmidMenuItemQuery(m_hMenu, r.uSub, r.dwFlags, r.uItem), r.pos);
        EXPECT_EQ(QmidMenuItemGetData(m_hMenu, r.uSub, r.dwFlags, r.uItem), r.pData);
    }
    EXPECT_FALSE(QmidMenuItemInsert(m_hMenu, 0xBEEF, kQmidItemByPosition, 0, 1, 0, "x", nullptr));
    // Without the position flag the number names the command to insert before, and there is no
    // fallback to the end when it is absent.
    EXPECT_FALSE(QmidMenuItemInsert(m_hMenu, kPopupRecent, kQmidItemCommand, 0x7305, 1, 0, "x", nullptr))
        << "before a command that is not there";

    // Remove hands the data back; Delete frees it; destroying the menu frees what is left.
    ASSERT_TRUE(QmidMenuItemRemove(m_hMenu, kPopupRecent, kQmidItemCommand, 0x7300));
    EXPECT_EQ(cFreed, 0);
    ASSERT_TRUE(QmidMenuItemDelete(m_hMenu, kPopupRecent, kQmidItemCommand, 0x7301));
    EXPECT_EQ(cFreed, 1);
    ASSERT_TRUE(QmidMenuItemInsert(m_hMenu, kPopupRecent, kQmidItemByPosition, 0, 0x7300, 0, "one", pKept,
                                   QmidFreeItemData<QMENUDATA>));
    // The menu still holds pKept, so destroying it raises the count from 1 to 2.
    ASSERT_TRUE(QmidMenuDestroy(m_hMenu, 0, 0));
    EXPECT_EQ(cFreed, 2);
    EXPECT_FALSE(QmidMenuDestroy(m_hMenu, 0, 0)) << "a destroyed handle is refused";
    EXPECT_EQ(QmidMenuGetWindowsHMENU(m_hMenu, 0, 0), nullptr);
    EXPECT_EQ(QmidMenuGetCount(m_hMenu, 0, 0, 0), -1);
    // Loads a new menu because TearDown destroys m_hMenu, and the old handle is already spent.
    m_hMenu = QmidMenuLoad(0, kMenuDocument, 0, nullptr, 0);
}

LRESULT CALLBACK QmenuOwnerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Several tests call this, so the class may be registered already; the result is not checked and
// the window is created from the class that exists.
HWND QmenuMakeOwner()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = QmenuOwnerProc;
    wc.lpszClassName = "QmidMenuOwnerTest";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                           nullptr, nullptr);
}

TEST_F(QmidMenuTest, SystemItemsShowTheirCommandsShortcutsAndKeepSendingSystemCommands)
{
    const HWND hWnd = QmenuMakeOwner();
    ASSERT_NE(hWnd, nullptr);
    // With FALSE this is the window's own copy of the system menu, so the changed texts stay with
    // this window.
    const HMENU hSystem = GetSystemMenu(hWnd, FALSE);
    ASSERT_NE(hSystem, nullptr);
    // The document window's table: size, move, minimize, maximize, next, previous, close,
    // arrange (a system command itself), restore, task list.
    const WORD table[kQmidSystemTableSize] = {0x8001, 0x8002, 0x8003, 0x8004, 0x8005, 0x8006, kCmdClose,
                                               0xF110, 0x8009, 0x800A};
    ASSERT_TRUE(QmidMenuSystemSubMenuAdd(m_hMenu, hSystem, kQmidSystemDocument, table));
    EXPECT_EQ(QmenuText(hSystem, SC_CLOSE), "&Close\bCtrl+F4");
    // Only the caption changes. The identifier has to stay SC_CLOSE, or Windows would no longer
    // treat the item as its own Close.
    EXPECT_EQ(GetMenuItemID(hSystem, UINT(GetMenuItemCount(hSystem) - 1)), UINT(SC_CLOSE)) << "it keeps its system command";
    EXPECT_EQ(QmidMenuSystemCommand(m_hMenu, hSystem, SC_CLOSE), kCmdClose);
    EXPECT_EQ(QmidMenuSystemCommand(m_hMenu, hSystem, SC_RESTORE), 0x8009);
    EXPECT_EQ(QmidMenuSystemCommand(m_hMenu, hSystem, 0xF110), 0) << "a system command in the table ties nothing";
    // The main frame's table ties Close to the exit command instead.
    WORD main[kQmidSystemTableSize] = {};
    main[6] = kCmdExitQuillmarkInterface;
    ASSERT_TRUE(QmidMenuSystemSubMenuAdd(m_hMenu, hSystem, kQmidSystemMain, main));
    EXPECT_EQ(QmenuText(hSystem, SC_CLOSE), "&Close\bAlt+F4");
    EXPECT_EQ(QmidMenuSystemCommand(m_hMenu, hSystem, SC_RESTORE), 0);
    // System menus follow the associated keyboard as well: the shortcut disappears without adding
    // the table again.
    ASSERT_TRUE(QmidMenuAssociateKeyboard(m_hMenu, nullptr));
    EXPECT_EQ(QmenuText(hSystem, SC_CLOSE), "&Close");
    EXPECT_FALSE(QmidMenuSystemSubMenuAdd(m_hMenu, nullptr, kQmidSystemMain, main));
    DestroyWindow(hWnd);
}

TEST_F(QmidMenuTest, DisplayPopupTracksTheNamedPopupForTheWindowAndRefusesAnUnknownOne)
{
    const HWND hWnd = QmenuMakeOwner();
    ASSERT_NE(hWnd, nullptr);
    HMENU hShown = nullptr;
    // Answers in place of a user: it notes which pop-up is shown and picks Copy. It refers to the
    // local hShown, so it must be taken out again before the test ends.
    PlatMenuSetChooser([&](HMENU hMenu, HWND) {
        hShown = hMenu;
        return UINT(kCmdEditCopy);
    });
    // Runs while the chooser is set, so a pop-up shown by mistake would leave its handle in
    // hShown.
    EXPECT_FALSE(QmidMenuDisplayPopup(m_hMenu, 0xBEEF, 0, hWnd));
    EXPECT_EQ(hShown, nullptr) << "nothing shown";
    EXPECT_TRUE(QmidMenuDisplayPopup(m_hMenu, kPopupEdit, 0, hWnd));
    PlatMenuSetChooser({});
    EXPECT_EQ(hShown, QmidMenuGetWindowsHMENU(m_hMenu, kPopupEdit, 0));
    MSG msg{};
    // The choice waits in the window's queue as WM_COMMAND, so it is fetched with a filter for
    // that one message.
    ASSERT_TRUE(PeekMessageA(&msg, hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), kCmdEditCopy) << "the choice arrives as the item's command";
    DestroyWindow(hWnd);
}

// A pop-up of the bar the window shows opens below its bar item, as the bar opens it; one that
// is no item of the bar (a sub-menu) opens at the pointer.
TEST_F(QmidMenuTest, DisplayPopupOpensABarsPopupBelowItsItemAndAnyOtherAtThePointer)
{
    const HWND hWnd = QmenuMakeOwner();
    ASSERT_NE(hWnd, nullptr);
    // The bar must belong to the window, as the place of its items is asked for through that
    // window.
    ASSERT_TRUE(SetMenu(hWnd, Bar()));
    ShowWindow(hWnd, SW_SHOW);
    const HMENU hEdit = QmidMenuGetWindowsHMENU(m_hMenu, kPopupEdit, 0);
    // The bar item's rectangle is asked for by index, while only the pop-up's handle is known, so
    // the index is searched for here.
    int iEdit = -1;
    for (int i = 0; i < GetMenuItemCount(Bar()); ++i)
        if (GetSubMenu(Bar(), i) == hEdit)
            iEdit = i;
    ASSERT_GE(iEdit, 0);
    RECT rcItem{};
    ASSERT_TRUE(GetMenuItemRect(hWnd, Bar(), UINT(iEdit), &rcItem));
    // A known pointer position, which the row for the nested pop-up expects back unchanged.
    SetCursorPos(150, 90);
    struct ROW {
        UINT uPopup;
        POINT ptExpected;
    };
    // The Edit pop-up is expected at the lower left corner of its bar item. GetMenuItemRect gives
    // screen coordinates, the same kind the pointer position uses, so both rows compare alike.
    const ROW rows[] = {
        {kPopupEdit, POINT{rcItem.left, rcItem.bottom}},
        {kPopupRecent, POINT{150, 90}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.uPopup);
        PlatMenuChooseNext(0);
        ASSERT_TRUE(QmidMenuDisplayPopup(m_hMenu, row.uPopup, 0, hWnd));
        const std::vector<PLATMENUTRACK> tracks = PlatMenuTracks(1);
        ASSERT_EQ(tracks.size(), 1u);
        EXPECT_EQ(tracks[0].hMenu, QmidMenuGetWindowsHMENU(m_hMenu, row.uPopup, 0));
        EXPECT_EQ(tracks[0].x, row.ptExpected.x);
        EXPECT_EQ(tracks[0].y, row.ptExpected.y);
    }
    // Destroying a window also destroys the menu attached to it. The bar belongs to m_hMenu, which
    // TearDown still has to destroy, so it is detached first.
    SetMenu(hWnd, nullptr);
    DestroyWindow(hWnd);
}

// The property bar's menu buttons each drop the one pop-up of their menu, whose items are commands
// of the table or box they stand for.
TEST_F(QmidMenuTest, TheMenuButtonsMenusHoldTheirPopups)
{
    // The lists give the exact order, separators included, so an item moved, added or dropped in
    // the store fails the row.
    struct ROW {
        WORD wMenu;
        UINT uPopup;
        std::vector<UINT> commands;   // the pop-up's items, separators as 0
    } rows[] = {
        {17, 42528, {0x80C4, 0, 0x812F, 0x8029, 0, 0x8104, 0x811C, 0x810E, 0, 0x8169, 0x816A, 0x8184, 0x8537, 0x8191, 0x8192, 0, 0x8612, 0x8665, 0x8647, 0x8666, 0, 0x85C1}},
        {18, 42534, {0x85D5, 0x807D, 0x8085, 0x8086, 0, 0x8084, 0x8087, 0x807A}},
        {22, 42568, {0x8180, 0x8181, 0x8182, 0x8183}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wMenu);
        const HQMIDMENU h = QmidMenuLoad(0, r.wMenu, 0, nullptr, 0);
        ASSERT_NE(h, nullptr);
        const HMENU hPopup = QmidMenuGetWindowsHMENU(h, r.uPopup, 0);
        ASSERT_NE(hPopup, nullptr);
        std::vector<UINT> items;
        // GetMenuItemID returns 0 for a separator, which matches the zeros in the table, and -1
        // for an item that opens a sub-menu, so these pop-ups must be flat.
        for (int i = 0; i < GetMenuItemCount(hPopup); ++i)
            items.push_back(GetMenuItemID(hPopup, i));
        EXPECT_EQ(items, r.commands);
        EXPECT_TRUE(QmidMenuDestroy(h, 0, 0));
    }
}

}  // namespace
