// sendto_test.cpp: the Send To entries: collected from the user's Send To folder into the menu
// library's send-to group (limit, order, items without a drop target, an empty folder), their
// measure and drawing, their release, and the drop of a document's temporary copy.
#include "files/sendto.h"

#include "bars/menus.h"

#include "frame/menurouter.h"
#include "files/tempcopies.h"
#include "buildpaths.h"
#include "platform/filetest.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/wres/wres.h"
#include "platform/userdirs.h"
#include "platform/win/dcwindow.h"
#include "platform/win/winuser.h"
#include "platform/win/menu.h"
#include "platform/win/msgbox.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A drop target that records what it was handed.
class SendToFakeTarget final : public CComObjectOf<IDropTarget, IID_IDropTarget> {
public:
    // One record for each DragEnter or Drop. DragOver and DragLeave leave no trace, so the tests
    // check only the order and arguments of those two calls.
    struct CALL {
        std::string strWhat;
        DWORD grfKeyState;
        LONG x;
        LONG y;
        DWORD dwEffect;
        std::vector<std::string> files;
    };
    SendToFakeTarget() = default;
    HRESULT DragEnter(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        // Logged before the effect is changed, so a refused call still records the effect the
        // caller offered. Refusal is signalled by a zero effect together with S_OK, not by an
        // error code.
        Log("DragEnter", pData, grfKeyState, pt, *pdwEffect);
        if (!m_fTakes)
            *pdwEffect = 0;
        return S_OK;
    }
    HRESULT DragOver(DWORD, POINTL, DWORD*) override { return S_OK; }
    HRESULT DragLeave() override { return S_OK; }
    HRESULT Drop(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        Log("Drop", pData, grfKeyState, pt, *pdwEffect);
        return S_OK;
    }
    std::vector<CALL> m_calls;
    bool m_fTakes = true;

private:
    // Private, so a test cannot put the target on the stack or delete it directly; it has to be
    // created with new and given up through Release.
    ~SendToFakeTarget() override = default;
    void Log(const char* psz, IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD dwEffect)
    {
        // The file list starts empty and is filled while the data object is still at hand. The
        // result is ignored because a failed read shows up later as a wrong list in the
        // comparison.
        CALL call{psz, grfKeyState, pt.x, pt.y, dwEffect, {}};
        (void)ComDataObjectFiles(pData, call.files);
        m_calls.push_back(call);
    }
};

class SendTo : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strRoot = TestFolder();
        // This folder lies under the user's configuration directory, not under the test's own
        // root, so it is wiped here and again in TearDown to keep one test's entries out of the
        // next.
        m_strSendTo = PlatUserConfigDir() + "/SendTo";
        std::error_code ec;
        std::filesystem::remove_all(m_strSendTo, ec);
        std::filesystem::create_directories(m_strSendTo);
        std::filesystem::create_directories(m_strRoot + "/temp");
        // The tests look for the document's temporary copies in this folder, so it has to exist
        // and TEMP has to point at it before anything is sent.
        setenv("TEMP", (m_strRoot + "/temp").c_str(), 1);
        PlatMsgBoxReset();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        m_hMenu = QmidMenuLoad(0, 29954, 0, nullptr, 0);   // the document menu holds Send To
        ASSERT_NE(m_hMenu, nullptr);
        g_hQmidAppMenu = m_hMenu;
    }
    void TearDown() override
    {
        // Order matters here: the entries are released and taken out while the menu still exists,
        // the global handle is cleared, and only then is the menu destroyed.
        BarFreeSendToEntries(m_hMenu);
        g_barSendTo = BARSENDTO{};
        FilSendToFreeMenu(m_hMenu);
        (void)CmdRemoveSendToItems(m_hMenu);
        g_hQmidAppMenu = nullptr;
        QmidMenuDestroy(m_hMenu, 0, 0);
        // The list outlives a single test, and tests compare its whole contents or its size.
        // Removing index 0 until nothing is left needs no index bookkeeping while the list
        // shrinks.
        while (!FilTempCopies().empty())
            FilTempCopiesRemove(0);
        std::error_code ec;
        std::filesystem::remove_all(m_strSendTo, ec);
        unsetenv("TEMP");
        PlatMsgBoxReset();
        WresReset();
    }
    // The file name and the display name are given separately because the first settles the
    // enumeration number and the second the place in the menu.
    void Entry(const std::string& strFile, const std::string& strName)
    {
        TestWriteFile(m_strSendTo + "/" + strFile, "[Desktop Entry]\nName=" + strName + "\nExec=/bin/true %f\n");
    }
    // The group's items as "id name" (0 for the separator), top first.
    std::vector<std::string> Items()
    {
        std::vector<std::string> v;
        for (int i = 0; i < QmidMenuGetCount(m_hMenu, kQmidGroupSendTo, 0, 0); ++i) {
            const auto* p = static_cast<const SENDTOITEM*>(
                QmidMenuItemGetData(m_hMenu, kQmidGroupSendTo, kQmidItemByPosition, UINT(i)));
            // An item without data yields its identifier and a trailing blank, which is why the
            // separator is expected as "0 ".
            v.push_back(std::to_string(QmidMenuItemGetID(m_hMenu, kQmidGroupSendTo, kQmidItemByPosition, UINT(i))) +
                        " " + (p != nullptr ? p->info.szDisplayName : ""));
        }
        return v;
    }
    std::string m_strRoot;
    std::string m_strSendTo;
    HQMIDMENU m_hMenu = nullptr;
};

TEST_F(SendTo, EntriesAreSortedByNameAndKeepTheirEnumerationNumbers)
{
    Entry("a.desktop", "zeta");
    Entry("b.desktop", "Alpha");
    TestWriteFile(m_strSendTo + "/c.txt", "no drop target");
    Entry("d.desktop", "beta");
    std::filesystem::create_directories(m_strSendTo + "/folder");     // folders are not listed
    // The result counts entries without the separator, so it is 3 while the group holds four
    // items.
    EXPECT_EQ(FilSendToBuildMenu(m_hMenu), 3u);
    // Identifiers are 31360 plus the position in the folder's enumeration, fixed before sorting.
    // a.desktop is 0, b.desktop is 1, c.txt uses up 2 although it gets no item, and d.desktop is
    // 3, hence 31363 for beta. Sorting by display name then moves the items but leaves their
    // numbers alone.
    EXPECT_EQ(Items(), (std::vector<std::string>{"31361 Alpha", "31363 beta", "31360 zeta", "0 "}));
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE;
    ASSERT_TRUE(GetMenuItemInfoA(QmidMenuGetWindowsHMENU(m_hMenu, kQmidGroupSendTo, 0), 0, TRUE, &mii));
    EXPECT_EQ(mii.fType & MFT_OWNERDRAW, UINT(MFT_OWNERDRAW));
    EXPECT_EQ(QmidMenuItemGetID(m_hMenu, kQmidGroupSendTo, kQmidItemByPosition, 3), 0) << "the separator";
    const auto* pEntry = static_cast<const SENDTOITEM*>(
        QmidMenuItemGetData(m_hMenu, kQmidGroupSendTo, kQmidItemByPosition, 0));
    ASSERT_NE(pEntry, nullptr);
    // The top item is Alpha, which came from the second file, so this also checks that the target
    // path travelled with its name through the sort.
    EXPECT_EQ(pEntry->strTarget, m_strSendTo + "/b.desktop");
    EXPECT_EQ(pEntry->cchName, 5u);
    EXPECT_EQ(pEntry->cxIcon, GetSystemMetrics(SM_CXSMICON));
    EXPECT_NE(pEntry->pDropTarget, nullptr);
    EXPECT_NE(pEntry->hFont, nullptr);
}

// The entries are built when their pop-up first opens in the menu in force (the main frame's
// WM_INITMENUPOPUP through BarInitMenuPopup), once; another pop-up builds nothing; the menus'
// release frees them and takes them out, and the next opening reads the folder again.
TEST_F(SendTo, TheEntriesAreBuiltWhenTheirPopupFirstOpensAndReadAgainAfterTheRelease)
{
    Entry("a.desktop", "Alpha");
    const HMENU hPopup = QmidMenuGetWindowsHMENU(m_hMenu, kQmidGroupSendTo, 0);
    const HMENU hFile = QmidMenuGetWindowsHMENU(m_hMenu, 0xA601, 0);
    ASSERT_NE(hPopup, nullptr);
    ASSERT_NE(hFile, nullptr);
    // The menu in force is shared state, so the old handle is kept and put back once the two
    // openings have been tried. The later calls pass the menu themselves and don't depend on it.
    const HQMIDMENU hSavedMenu = g_barMenu.hMenu;
    g_barMenu.hMenu = m_hMenu;
    BarInitMenuPopup(hFile, 0, FALSE);
    EXPECT_TRUE(Items().empty()) << "another pop-up";
    BarInitMenuPopup(hPopup, 3, FALSE);
    EXPECT_EQ(Items(), (std::vector<std::string>{"31360 Alpha", "0 "}));
    g_barMenu.hMenu = hSavedMenu;
    // Added after the build, so it must stay out of the menu until the release: the count remains
    // 2, Alpha and the separator.
    Entry("b.desktop", "Beta");
    EXPECT_FALSE(BarSendToOnPopup(m_hMenu, hPopup)) << "built once";
    EXPECT_EQ(Items().size(), 2u);
    BarFreeMenuEntries(m_hMenu);
    EXPECT_TRUE(Items().empty());
    // The record of the built menu has to go together with the items; the next opening must see
    // the menu as not yet built.
    EXPECT_EQ(g_barSendTo.hBuilt, nullptr);
    EXPECT_TRUE(BarSendToOnPopup(m_hMenu, hPopup));
    EXPECT_EQ(Items(), (std::vector<std::string>{"31360 Alpha", "31361 Beta", "0 "}));
    EXPECT_FALSE(BarSendToOnPopup(nullptr, hPopup));
}

TEST_F(SendTo, OnlyTheFirstSixteenItemsAreConsidered)
{
    for (int i = 0; i < 17; ++i) {
        // The leading zero makes name order equal number order. Without it "e10" would sort before
        // "e2", and the checks on the first and last entry would not hold.
        const std::string strNum = (i < 10 ? "0" : "") + std::to_string(i);
        Entry("e" + strNum + ".desktop", "Entry " + strNum);
    }
    EXPECT_EQ(FilSendToBuildMenu(m_hMenu), 16u);
    const std::vector<std::string> items = Items();
    // Sixteen entries plus the separator. Their identifiers run from 31360 to 31375, and the
    // seventeenth file, e16, is left out.
    ASSERT_EQ(items.size(), 17u);
    EXPECT_EQ(items[0], "31360 Entry 00");
    EXPECT_EQ(items[15], "31375 Entry 15");
    EXPECT_EQ(items[16], "0 ");
}

TEST_F(SendTo, AnEmptyOrMissingFolderGivesNoEntriesAndNoSeparator)
{
    // The folder is not empty here, but its one file yields no entry, and a separator must not
    // appear on its own.
    TestWriteFile(m_strSendTo + "/readme.txt", "no drop target");
    EXPECT_EQ(FilSendToBuildMenu(m_hMenu), 0u);
    EXPECT_TRUE(Items().empty());
    std::filesystem::remove_all(m_strSendTo);
    EXPECT_EQ(FilSendToBuildMenu(m_hMenu), 0u);
    EXPECT_TRUE(Items().empty());
}

TEST_F(SendTo, MeasureDrawAndRelease)
{
    Entry("mail.desktop", "Mail Recipient");
    ASSERT_EQ(FilSendToBuildMenu(m_hMenu), 1u);
    auto* pEntry = static_cast<SENDTOITEM*>(QmidMenuItemGetData(m_hMenu, kQmidGroupSendTo, kQmidItemCommand, 31360));
    ASSERT_NE(pEntry, nullptr);
    // Width and height start at zero for the call to fill in; the entry itself is passed as the
    // item data.
    MEASUREITEMSTRUCT mis{ODT_MENU, 0, 31360, 0, 0, reinterpret_cast<ULONG_PTR>(pEntry)};
    FilSendToMeasureItem(nullptr, &mis);
    HDC hScreen = GetDC(nullptr);
    // The text must be measured in the entry's own font, or the extent would not match the one
    // behind the item's width.
    const HGDIOBJ hOld = SelectObject(hScreen, pEntry->hFont);
    SIZE size{};
    GetTextExtentPoint32A(hScreen, "Mail Recipient", 14, &size);
    SelectObject(hScreen, hOld);
    ReleaseDC(nullptr, hScreen);
    EXPECT_GT(size.cx, 0);
    // Text width plus two icon widths: text 80 wide with a 16 wide icon gives 112. The height is
    // the larger of text and icon.
    EXPECT_EQ(mis.itemWidth, UINT(size.cx + 2 * pEntry->cxIcon));
    EXPECT_EQ(mis.itemHeight, UINT(std::max<LONG>(size.cy, pEntry->cyIcon)));

    // The item's background: the highlight when selected, the menu colour otherwise.
    hScreen = GetDC(nullptr);
    HDC hDC = CreateCompatibleDC(hScreen);
    // Made from the screen's context, because a bitmap compatible with a fresh memory context
    // would be monochrome and could not hold the colours compared below.
    HBITMAP hBmp = CreateCompatibleBitmap(hScreen, 200, 30);
    ReleaseDC(nullptr, hScreen);
    SelectObject(hDC, hBmp);
    // Both states are drawn on the same bitmap, selected first, so the second pass must paint over
    // the highlight completely.
    for (UINT uState : {UINT(ODS_SELECTED), 0u}) {
        SCOPED_TRACE(uState);
        DRAWITEMSTRUCT dis{ODT_MENU, 0, 31360, ODA_DRAWENTIRE, uState, nullptr, hDC, RECT{0, 0, 200, 30},
                           reinterpret_cast<ULONG_PTR>(pEntry)};
        FilSendToDrawItem(&dis);
        EXPECT_EQ(GetPixel(hDC, 198, 1), GetSysColor(uState != 0 ? COLOR_HIGHLIGHT : COLOR_MENU));
    }
    // The context goes first, since a bitmap should not be deleted while it is still selected into
    // one.
    DeleteDC(hDC);
    DeleteObject(hBmp);

    // This releases what the entry holds but leaves the entry and its menu item in place, so
    // pEntry can still be read. Its fields have to be checked before the items are removed.
    FilSendToFreeMenu(m_hMenu);
    EXPECT_EQ(pEntry->pDropTarget, nullptr);
    EXPECT_EQ(pEntry->hFont, nullptr);
    EXPECT_EQ(CmdRemoveSendToItems(m_hMenu), 2u) << "the entry and the separator";
}

TEST_F(SendTo, TheTargetReceivesATemporaryCopy)
{
    auto* pFake = new SendToFakeTarget();
    auto* pEntry = new SENDTOITEM{};
    pEntry->pDropTarget = pFake;
    // The entry gets a reference of its own. The test keeps the one from new until its final
    // Release, so the recorded calls stay readable throughout.
    pFake->AddRef();
    ASSERT_TRUE(QmidMenuItemInsert(m_hMenu, kQmidGroupSendTo, kQmidItemOwnerDraw | kQmidItemByPosition, 0, 31360, 0,
                                   "Fake", pEntry, QmidFreeItemData<SENDTOITEM>));
    const std::string strDoc = m_strRoot + "/report.qmd";
    TestWriteFile(strDoc, "the text");
    EXPECT_TRUE(FilSendToTarget(31360, strDoc.c_str()));
    // Sending the same document again must not reuse the first copy, which still exists: the
    // second is named report0.qmd.
    EXPECT_TRUE(FilSendToTarget(31360, strDoc.c_str()));
    const std::string strFirst = m_strRoot + "/temp/report.qmd";
    const std::string strSecond = m_strRoot + "/temp/report0.qmd";
    ASSERT_EQ(pFake->m_calls.size(), 4u);
    const char* apszWhat[] = {"DragEnter", "Drop", "DragEnter", "Drop"};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const SendToFakeTarget::CALL& c = pFake->m_calls[i];
        EXPECT_EQ(c.strWhat, apszWhat[i]);
        EXPECT_EQ(c.grfKeyState, 1u);
        EXPECT_EQ(c.x, 0);
        EXPECT_EQ(c.y, 0);
        EXPECT_EQ(c.dwEffect, 1u);
        // Each send makes a DragEnter and a Drop with the same copy, so calls 0 and 1 carry the
        // first file and calls 2 and 3 the second.
        EXPECT_EQ(c.files, std::vector<std::string>{i < 2 ? strFirst : strSecond});
    }
    EXPECT_EQ(TestReadFile(strSecond), "the text");

    // A target that refuses on DragEnter gets no Drop.
    pFake->m_calls.clear();
    pFake->m_fTakes = false;
    EXPECT_FALSE(FilSendToTarget(31360, strDoc.c_str()));
    ASSERT_EQ(pFake->m_calls.size(), 1u);
    EXPECT_EQ(pFake->m_calls[0].strWhat, "DragEnter");

    // A copy that cannot be made is reported and nothing is dropped.
    pFake->m_calls.clear();
    pFake->m_fTakes = true;
    // Compared with the count before the call, so the check does not depend on how many copies the
    // earlier sends left.
    const size_t cCopies = FilTempCopies().size();
    EXPECT_FALSE(FilSendToTarget(31360, (m_strRoot + "/gone.qmd").c_str()));
    EXPECT_TRUE(pFake->m_calls.empty());
    EXPECT_EQ(FilTempCopies().size(), cCopies);
    // The records were last reset in SetUp, so a count of one also shows that the refused drop
    // above raised no message.
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_EQ(PlatMsgBoxRecords(1).at(0).strCaption, "Send To");
    EXPECT_EQ(FilSendToTarget(31361, strDoc.c_str()), FALSE) << "an identifier without an entry";
    pFake->Release();
}

TEST_F(SendTo, AFolderLinkInTheSendToFolderReceivesTheCopy)
{
    std::filesystem::create_directories(m_strRoot + "/outbox");
    // A link to a folder is listed and works as a target, unlike the plain folder in the sorting
    // test.
    std::filesystem::create_directory_symlink(m_strRoot + "/outbox", m_strSendTo + "/Outbox");
    ASSERT_EQ(FilSendToBuildMenu(m_hMenu), 1u);
    const std::string strDoc = m_strRoot + "/memo.qmd";
    TestWriteFile(strDoc, "memo");
    EXPECT_TRUE(FilSendToTarget(31360, strDoc.c_str()));
    EXPECT_EQ(TestReadFile(m_strRoot + "/outbox/memo.qmd"), "memo");
    // The copy in the outbox does not use up the temporary one, which stays on the list after the
    // drop.
    EXPECT_EQ(FilTempCopies(), std::vector<std::string>{m_strRoot + "/temp/memo.qmd"});
}

}  // namespace
