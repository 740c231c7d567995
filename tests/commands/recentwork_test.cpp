// The recent-work list: insertion order, the nine-entry limit, the registry layout written and
// read back, opening an entry whose file is gone, and the menu text.
#include "commands/recentwork.h"

#include "buildpaths.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/shelltest.h"
#include "support/seamcalls.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/win/registry.h"
#include "platform/win/sysinfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr WORD kRwTestMenu = 29954;              // the document menu: File holds the recent-work pop-up
constexpr WORD kRwTestMenuWithoutList = 29956;   // a client's document menu: no such pop-up
// The list's place below HKEY_CURRENT_USER. Each entry has a subkey named by a letter, and MRUList
// holds the order of the letters.
inline constexpr char kRoot[] = "Software\\Tavix\\Omnifold\\10\\Recent Work\\Quillmark\\Last Opened";

// Fixture that runs the list against a loaded menu and the user's registry key. The entries hang
// on the menu items as RECENTWORK data, so the tests read the list back from the menu and compare
// the registry with it.
class RecentWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The resource file has to be in use before the menu is loaded.
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        m_hMenu = QmidMenuLoad(0, kRwTestMenu, 0, nullptr, 0);   // it holds the recent-work pop-up
        ASSERT_NE(m_hMenu, nullptr);
        // Adding and loading take no menu as argument and work on this global one, so it must be
        // set before any of them is called.
        g_hQmidAppMenu = m_hMenu;
        m_fSavedShown = g_appEnvSettings.fDisplayLastOpenFiles;
        g_appEnvSettings.fDisplayLastOpenFiles = 1;
        // Also deleted before the test, so that entries left behind by a run that was broken off
        // do not count.
        SysRegDeleteTree(HKEY_CURRENT_USER, kRoot);
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // The entries are removed while the menu still exists. FALSE leaves the registry alone,
        // and the key is deleted separately below.
        CmdClearRecentWork(m_hMenu, FALSE);
        g_hQmidAppMenu = nullptr;
        QmidMenuDestroy(m_hMenu, 0, 0);
        g_appEnvSettings.fDisplayLastOpenFiles = m_fSavedShown;
        SysRegDeleteTree(HKEY_CURRENT_USER, kRoot);
    }
    static int Add(const std::string& strName)
    {
        // The name alpha gives the launch path /docs/alpha.qmd, while the other three strings are
        // the name itself.
        const std::string strFile = "/docs/" + strName + ".qmd";
        return CmdAddRecentWork({strName.c_str(), strFile.c_str(), strName.c_str(), strName.c_str()});
    }
    // The persistent names in menu order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> v;
        for (int i = 0; i < QmidMenuGetCount(m_hMenu, kQmidGroupRecentWork, 0, 0); ++i)
            v.push_back(Entry(i)->strPersistent);
        return v;
    }
    const RECENTWORK* Entry(int i) const
    {
        // Looks the entry up by its place, 0 being the top. The data belongs to the menu item, so
        // the pointer should not be used after the entry is removed.
        return static_cast<const RECENTWORK*>(QmidMenuItemGetData(m_hMenu, kQmidGroupRecentWork, kQmidItemByPosition, UINT(i)));
    }
    UINT Id(int i) const
    {
        return UINT(QmidMenuItemGetID(m_hMenu, kQmidGroupRecentWork, kQmidItemByPosition, UINT(i)));
    }
    // A string value of the list's key ("" for the key itself), or "<none>".
    static std::string RegString(const std::string& strSub, const char* pszValue, DWORD* pdwType = nullptr)
    {
        // An empty subkey name stands for the list's own key, where MRUList and the values named
        // by letter are kept.
        const std::string strPath = strSub.empty() ? std::string(kRoot) : std::string(kRoot) + "\\" + strSub;
        HKEY hKey = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, strPath.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return "<none>";
        char sz[512] = {};
        DWORD cb = sizeof sz - 1, dwType = 0;
        const LSTATUS l = RegQueryValueExA(hKey, pszValue, nullptr, &dwType, reinterpret_cast<BYTE*>(sz), &cb);
        RegCloseKey(hKey);
        // The type is handed out even if the value is missing, but not if the key could not be
        // opened: the caller's variable then keeps its old content.
        if (pdwType != nullptr)
            *pdwType = dwType;
        return l == ERROR_SUCCESS ? std::string(sz) : "<none>";
    }
    // Writes an entry by hand, without going through the code under test. With fStamp off the
    // entry lacks its time stamp and is therefore incomplete. MRUList is not written.
    static void WriteEntry(const char* pszLetter, const char* pszName, bool fStamp)
    {
        // CSysRegKey is given the root as text at the front of the path, unlike the calls that
        // take the HKEY itself.
        CSysRegKey key((std::string("HKEY_CURRENT_USER\\") + kRoot + "\\" + pszLetter).c_str());
        ASSERT_TRUE(key.IsOpen());
        const std::string strFile = std::string("/docs/") + pszName;
        for (const char* pszValue : {"Persistent Name", "Full Title", "Display Name"})
            key.SetValue(pszValue, REG_SZ, reinterpret_cast<const BYTE*>(pszName), DWORD(std::strlen(pszName) + 1), FALSE, FALSE);
        key.SetValue("Launch Name", REG_SZ, reinterpret_cast<const BYTE*>(strFile.c_str()), DWORD(strFile.size() + 1), FALSE, FALSE);
        // Eight different bytes show the byte order of both halves: lowest byte first, the low
        // half reads 0x04030201 and the high half 0x08070605.
        const BYTE ab[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        if (fStamp)
            key.SetValue("Time Stamp", REG_BINARY, ab, sizeof ab, FALSE, FALSE);
    }

    HQMIDMENU m_hMenu = nullptr;
    BYTE m_fSavedShown = 0;
};

// Each new entry goes on top, so alpha is at the bottom when it is added again. The match ignores
// case, but the new spelling is the one that stays.
TEST_F(RecentWorkTest, ADocumentAddedAgainMovesToTheTopWithoutADuplicate)
{
    for (const char* psz : {"alpha", "beta", "gamma"})
        ASSERT_EQ(Add(psz), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"gamma", "beta", "alpha"}));
    ASSERT_EQ(Add("ALPHA"), 0) << "the persistent names compare without case";
    EXPECT_EQ(Names(), (std::vector<std::string>{"ALPHA", "gamma", "beta"}));
    // The letters are given out afresh from the top on each save: a is ALPHA, b is gamma and c is
    // beta.
    EXPECT_EQ(RegString("", "MRUList"), "abc");
    EXPECT_EQ(RegString("a", "Persistent Name"), "ALPHA");
    EXPECT_EQ(RegString("c", "Persistent Name"), "beta");
    EXPECT_EQ(RegString("d", "Persistent Name"), "<none>") << "the old key is made afresh";
}

TEST_F(RecentWorkTest, ATenthDocumentDropsTheBottomEntryAndIdentifiersStayDistinct)
{
    // The first nine go in without saving (each save rewrites the registry file); the tenth is added.
    for (int i = 0; i < 9; ++i) {
        const std::string strName = "doc" + std::to_string(i);
        // Each insertion goes on top, so after the loop doc8 is first and doc0 last, which makes
        // doc0 the one to be dropped.
        ASSERT_TRUE(CmdInsertRecentWork(RECENTWORK{strName, "/docs/" + strName, strName, strName, {}}));
    }
    ASSERT_EQ(Add("doc9"), 0);
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), kCmdRecentWorkMax);
    EXPECT_EQ(names.front(), "doc9");
    EXPECT_EQ(names.back(), "doc1") << "doc0, at the bottom, was dropped";
    // One flag for each possible identifier. With nine entries and nine identifiers, the new entry
    // has to take over the one that the dropped entry had.
    std::vector<bool> used(kCmdRecentWorkMax, false);
    for (int i = 0; i < QmidMenuGetCount(m_hMenu, kQmidGroupRecentWork, 0, 0); ++i) {
        const UINT uId = Id(i);
        // These two checks stop the test on failure, because the identifier is used as an index
        // into the flags right after them.
        ASSERT_GE(uId, kCmdRecentWorkFirst);
        ASSERT_LT(uId, kCmdRecentWorkFirst + kCmdRecentWorkMax);
        EXPECT_FALSE(used[uId - kCmdRecentWorkFirst]) << "identifier used twice";
        used[uId - kCmdRecentWorkFirst] = true;
    }
    EXPECT_EQ(RegString("", "MRUList"), "abcdefghi");
}

TEST_F(RecentWorkTest, SavingWritesFourStringsAStampAndALaunchNamePerLetter)
{
    ASSERT_EQ(Add("report"), 0);
    DWORD dwType = 0;
    for (const char* pszValue : {"Persistent Name", "Full Title", "Display Name"}) {
        SCOPED_TRACE(pszValue);
        EXPECT_EQ(RegString("a", pszValue, &dwType), "report");
        EXPECT_EQ(dwType, DWORD(REG_SZ));
    }
    EXPECT_EQ(RegString("a", "Launch Name"), "/docs/report.qmd");
    // The launch path is stored a second time, as a value of the list's own key named by the
    // entry's letter.
    EXPECT_EQ(RegString("", "a", &dwType), "/docs/report.qmd");
    EXPECT_EQ(dwType, DWORD(REG_SZ));
    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(kRoot) + "\\a").c_str(), 0, KEY_READ, &hKey), ERROR_SUCCESS);
    BYTE ab[16] = {};
    // Room for more than the expected eight bytes, so a longer stamp would show in cb.
    DWORD cb = sizeof ab;
    ASSERT_EQ(RegQueryValueExA(hKey, "Time Stamp", nullptr, &dwType, ab, &cb), ERROR_SUCCESS);
    RegCloseKey(hKey);
    EXPECT_EQ(dwType, DWORD(REG_BINARY));
    EXPECT_EQ(cb, 8u);
    const RECENTWORK* pEntry = Entry(0);
    // Puts the low half together from its bytes, lowest first. The fourth is widened to DWORD
    // before the shift, since a byte of 0x80 or more moved up by 24 would not fit in an int.
    EXPECT_EQ(ab[0] | ab[1] << 8 | ab[2] << 16 | DWORD(ab[3]) << 24, pEntry->ftStamp.dwLowDateTime);
    EXPECT_NE(pEntry->ftStamp.dwHighDateTime, 0u) << "a time after 1601";
}

TEST_F(RecentWorkTest, LoadingPutsATopAndSkipsAnIncompleteEntry)
{
    WriteEntry("a", "first", true);
    // Lacks the time stamp, so it must be left out without ending the load: the entry after it
    // still arrives.
    WriteEntry("b", "broken", false);
    WriteEntry("c", "third", true);
    CmdLoadRecentWork();
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "third"}));
    const RECENTWORK* pFirst = Entry(0);
    EXPECT_EQ(pFirst->strLaunch, "/docs/first");
    EXPECT_EQ(pFirst->ftStamp.dwLowDateTime, 0x04030201u);
    EXPECT_EQ(pFirst->ftStamp.dwHighDateTime, 0x08070605u);

    // Without the key there is nothing to load, and the menu must keep what it has instead of
    // being emptied.
    SysRegDeleteTree(HKEY_CURRENT_USER, kRoot);
    CmdLoadRecentWork();
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "third"})) << "no key: the menu stays";
    // Written again after the deletion above, so that the empty list below is due to the setting
    // and not to a missing key.
    WriteEntry("a", "first", true);

    CmdClearRecentWork(m_hMenu, FALSE);
    g_appEnvSettings.fDisplayLastOpenFiles = 0;
    CmdLoadRecentWork();
    EXPECT_TRUE(Names().empty()) << "recent work not shown in the menu";
    EXPECT_EQ(RegString("a", "Persistent Name"), "first") << "clearing without erasing keeps the registry";
}

// Both an empty string and a null pointer count as a missing name and are refused with -96, as is
// a menu that has no place for the list.
TEST_F(RecentWorkTest, AnEntryNeedsFourNamesAndAGroup)
{
    EXPECT_EQ(CmdAddRecentWork({"x", "", "x", "x"}), -96);
    EXPECT_EQ(CmdAddRecentWork({"x", "/x", nullptr, "x"}), -96);
    EXPECT_TRUE(Names().empty());
    // A program menu without the recent-work pop-up takes nothing.
    const HQMIDMENU hOther = QmidMenuLoad(0, kRwTestMenuWithoutList, 0, nullptr, 0);
    ASSERT_NE(hOther, nullptr);
    // Adding goes to the global menu, so exchanging it is enough to take the pop-up away.
    g_hQmidAppMenu = hOther;
    EXPECT_EQ(Add("nogroup"), -96);
    // The fixture's menu is put back before the other one is destroyed, so the global does not
    // point to a destroyed menu.
    g_hQmidAppMenu = m_hMenu;
    QmidMenuDestroy(hOther, 0, 0);
}

// A file named by its holder goes to the top under its path, whatever the holder's kind; with the
// recent-file setting off nothing is added, and a name without a path is refused.
TEST_F(RecentWorkTest, AFileByItsNameGoesToTheTopUnlessTheSettingIsOff)
{
    // The holder's pointer is not const, hence the cast.
    QMFNAME ansi{kQmfnAnsi, const_cast<char*>("/docs/letter.qmd"), nullptr};
    EXPECT_EQ(CmdAddRecentFile(&ansi), 1);
    const char16_t wsz[] = u"/docs/memo.qmd";
    QMFNAME wide{kQmfnWide, const_cast<char16_t*>(wsz), nullptr};
    EXPECT_EQ(CmdAddRecentFile(&wide), 1);
    // The full path serves as the persistent name here, and the last file added is on top.
    EXPECT_EQ(Names(), (std::vector<std::string>{"/docs/memo.qmd", "/docs/letter.qmd"}));
    EXPECT_EQ(Entry(0)->strLaunch, "/docs/memo.qmd");
    EXPECT_EQ(RegString("a", "Launch Name"), "/docs/memo.qmd") << "the list is saved";

    QMFNAME empty{kQmfnAnsi, const_cast<char*>(""), nullptr};
    EXPECT_EQ(CmdAddRecentFile(&empty), -96);
    EXPECT_EQ(CmdAddRecentFile(nullptr), -96);
    g_appEnvSettings.fDisplayLastOpenFiles = 0;
    QMFNAME other{kQmfnAnsi, const_cast<char*>("/docs/other.qmd"), nullptr};
    // The result is 1 even though nothing is added, so the return value does not tell whether the
    // list changed. The count below does.
    EXPECT_EQ(CmdAddRecentFile(&other), 1);
    EXPECT_EQ(Names().size(), 2u) << "the setting off adds nothing";
}

TEST_F(RecentWorkTest, OpeningAnEntryWhoseFileIsGoneRemovesItFromMenuAndRegistry)
{
    CShellCommandLog log({0x828C});
    DWORD dwFlagsSeen = 0;
    // Reads the flags while the command is running, as the quiet flag is already lowered when
    // CmdOpenRecentWork returns.
    log.OnCommand([&](CQMToken*) { dwFlagsSeen = WioFlags(); });
    ASSERT_EQ(Add("kept"), 0);
    ASSERT_EQ(Add("gone"), 0);
    // The identifiers are noted now because positions shift once an entry is removed. The entry
    // added last, gone, is at position 0.
    const UINT uGone = Id(0);
    const UINT uKept = Id(1);
    struct Row {
        const char* name;
        int nAnswer;
        bool fKept;
    };
    // The order matters: the third row removes the entry that the first two still need. A
    // cancelled open, -97, must not cost the entry, while -96 does.
    const Row rows[] = {{"opened", 0, true}, {"cancelled", -97, true}, {"file gone", -96, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        log.Answer(0x828C, r.nAnswer);
        dwFlagsSeen = 0;
        EXPECT_EQ(CmdOpenRecentWork(uGone), r.nAnswer);
        EXPECT_EQ(log.Take(), (std::vector<std::string>{"828C o0: V/docs/gone.qmd"}));
        EXPECT_EQ(dwFlagsSeen & kWioFlagQuiet, kWioFlagQuiet) << "raised while the open runs";
        EXPECT_EQ(WioFlags() & kWioFlagQuiet, 0u) << "and lowered after it";
        // Looked up by identifier and not by position, since after the removal the other entry
        // stands at position 0.
        EXPECT_EQ(QmidMenuItemGetData(m_hMenu, kQmidGroupRecentWork, kQmidItemCommand, uGone) != nullptr, r.fKept);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"kept"}));
    // The registry is saved again after the removal: kept moves up from letter b to a, and no
    // subkey b is left over.
    EXPECT_EQ(RegString("a", "Persistent Name"), "kept");
    EXPECT_EQ(RegString("b", "Persistent Name"), "<none>");
    EXPECT_EQ(RegString("", "MRUList"), "a");
    EXPECT_EQ(CmdOpenRecentWork(uGone), -96) << "no entry any more";
    // An unknown identifier is refused before any open command is sent.
    EXPECT_TRUE(log.Take().empty());
    EXPECT_NE(QmidMenuItemGetData(m_hMenu, kQmidGroupRecentWork, kQmidItemCommand, uKept), nullptr);
}

TEST_F(RecentWorkTest, ClearingWithEraseDeletesTheKeyAndSavesThePreferences)
{
    CShellCommandLog log({0x815A});
    ASSERT_EQ(Add("one"), 0);
    CmdClearRecentWork(m_hMenu, TRUE);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(RegString("", "MRUList"), "<none>");
    // Exactly one command is logged for the whole test, so adding the entry sent none of this kind
    // and the clearing sent it once.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"815A o1:"}));
}

TEST_F(RecentWorkTest, TheMenuTextDoublesAmpersandsAndFitsAQuarterOfTheScreen)
{
    EXPECT_EQ(CmdRecentWorkMenuText("Tom & Jerry"), "Tom && Jerry");
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    // Half of the screen is allowed up to a width of 800 and a quarter above it: 800 gives 400,
    // and 1920 gives 480.
    const int cxMax = cxScreen <= 800 ? cxScreen / 2 : cxScreen / 4;
    const std::string strLong(400, 'W');
    // The ampersand stands at the very end, behind the point where the name is cut, so nothing but
    // the letter W may come before the dots.
    const std::string strText = CmdRecentWorkMenuText(strLong + "&");
    ASSERT_GT(strText.size(), 3u);
    EXPECT_EQ(strText.substr(strText.size() - 3), "...");
    EXPECT_LT(strText.size(), strLong.size());
    EXPECT_EQ(strText.substr(0, strText.size() - 3), std::string(strText.size() - 3, 'W'));
    // Measured in the menu font, as the menu shows it.
    NONCLIENTMETRICSA ncm{};
    // The system call needs the size of the structure filled in beforehand.
    ncm.cbSize = sizeof ncm;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
    HFONT hFont = CreateFontIndirectA(&ncm.lfMenuFont);
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    SIZE size{};
    GetTextExtentPoint32A(hdc, strText.data(), int(strText.size()), &size);
    // The same text with one more W: a result of 30 characters has 27 of them before the dots, and
    // this one has 28. The result must fit while this one must not, so together they pin down the
    // longest text that fits.
    const std::string strOneMore = std::string(strText.size() - 2, 'W') + "...";
    SIZE sizeMore{};
    GetTextExtentPoint32A(hdc, strOneMore.data(), int(strOneMore.size()), &sizeMore);
    // The old font is selected back first, because a font should not be deleted while a device
    // context still holds it.
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
    DeleteObject(hFont);
    EXPECT_LE(size.cx, cxMax);
    EXPECT_GT(sizeMore.cx, cxMax) << "no more of the name would fit";
}

}  // namespace
