// barops_test.cpp: the bar table's operations over the real bar component: settings in the
// registry, showing and hiding, the dock order, the context map, toolbars opened by name and
// closed, and the component's own answers and notifications.
#include "bars/controls/smallsvc.h"
#include "bars/barsettings.h"
#include "buildpaths.h"
#include "bars/bartable.h"
#include "dialogs/21/dlgseams.h"
#include "objects/inplaceseams.h"
#include "platform/maker/qmid/resources.h"
#include "bars/bartest.h"
#include "bars/fakebar.h"
#include "bars/exitsteps.h"
#include "bars/gridmetrics.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/hidebars.h"
#include "core/idleseams.h"
#include "core/startup.h"
#include "core/dispatch.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "format/fonts/screenfonts.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"
#include "support/seamcalls.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Widens through BYTE so that a char above 0x7F, negative where char is signed, gives 0x00E9 and
// not 0xFFE9. The vector owns the text and ends in a zero: a call may take Wide("Main").data() as
// an argument, but the pointer dies with the full expression, so text needed longer has to be kept
// in a named vector.
std::vector<WCHAR16> Wide(const char* psz)
{
    std::vector<WCHAR16> v;
    for (const char* p = psz; *p != 0; ++p)
        v.push_back(WCHAR16(BYTE(*p)));
    v.push_back(0);
    return v;
}

// Keeps the low byte of each unit, so it is faithful only for characters up to 0xFF. The text must
// end in a zero unit, since no length is passed.
std::string Narrow(const WCHAR16* pw)
{
    std::string s;
    for (; *pw != 0; ++pw)
        s += char(*pw);
    return s;
}

// Reads a little-endian word, so the bytes D5 01 give 469. Neither this nor Dword checks its
// offset, which is why the tests assert the size of a stored value before they look into it.
WORD Word(const std::vector<BYTE>& v, size_t off) { return WORD(v[off] | (v[off + 1] << 8)); }
DWORD Dword(const std::vector<BYTE>& v, size_t off)
{
    // Each byte is made a DWORD before its shift. Left as an int, a top byte of 0x80 or more would
    // be shifted into the sign bit.
    return DWORD(v[off]) | (DWORD(v[off + 1]) << 8) | (DWORD(v[off + 2]) << 16) | (DWORD(v[off + 3]) << 24);
}

// The raw value as the registry holds it; empty when missing.
std::vector<BYTE> ReadValue(const char* pszKey, const char* pszName, DWORD* pdwType = nullptr)
{
    CSysRegKey key(pszKey, kSysRegDefaultAccess);
    // 1024 bytes is the room offered to the query, and cb comes back as the size really read. Any
    // answer other than ERROR_SUCCESS gives an empty vector, so a missing value and one that
    // cannot be read look the same to the caller.
    std::vector<BYTE> v(1024);
    DWORD cb = DWORD(v.size());
    DWORD dwType = 0;
    if (key.QueryValue(pszName, &dwType, nullptr, v.data(), &cb, FALSE) != ERROR_SUCCESS)
        return {};
    // Cut to the bytes read, so that v.size() is the stored size and can be compared with
    // kBarStoredSize.
    v.resize(cb);
    if (pdwType != nullptr)
        *pdwType = dwType;
    return v;
}

void WriteValue(const char* pszKey, const char* pszName, const std::vector<BYTE>& v)
{
    CSysRegKey key(pszKey, kSysRegDefaultAccess);
    // A failed ASSERT_TRUE leaves only this helper. The test that called it is marked as failed
    // but runs on.
    ASSERT_TRUE(SysRegWriteValue(key, pszName, kBarStoredType, v.data(), DWORD(v.size())));
}

void DeleteValue(const char* pszKey, const char* pszName)
{
    // The answer is dropped on purpose: SetUp deletes the value of each slot whether or not it
    // exists.
    CSysRegKey key(pszKey, kSysRegDefaultAccess);
    (void)key.DeleteValue(pszName);
}

// A personal template (document slot 0) over a data store of its own, with bars put in it.
class BarOps : public ::testing::Test {
protected:
    // Builds the state the tests start from: an empty bar table, default settings, a writable
    // store in document slot 0 and no stored bar records. The store has to be open before its
    // number goes into the slot, and the slot is copied to m_saved before it is changed so that
    // TearDown can put it back.
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        BarTestDropTable();
        g_barSettings = BARSETTINGSSTATE{};
        m_pArea = newPrefixArea();
        m_wStore = WdsDataStoreOpenPFA(m_pArea, nullptr, kWdsModeRead | kWdsModeWrite);
        ASSERT_NE(m_wStore, 0);
        m_saved = EngDocSlotTable()[kEngSlotDefault];
        DOCSLOT& slot = EngDocSlotTable()[kEngSlotDefault];
        slot.wDataStore = m_wStore;
        std::strcpy(slot.szName, "/home/u/personal.qmt");
        // Clears what an earlier test may have stored, so that loading meets missing values. Slot
        // numbers start at 0 and value names at 1: slot 0 is "Toolbar 1 Attributes". The property
        // bar's slot has a key of its own and the plain name "Attributes".
        for (int i = 0; i < kBarSlots; ++i)
            DeleteValue(i == kBarPropertySlot ? kBarPropertyKey : kBarToolbarKey,
                        i == kBarPropertySlot ? "Attributes" : ("Toolbar " + std::to_string(i + 1) + " Attributes").c_str());
    }
    // Undoes SetUp from the inside out. The bars go while their store is still open, the slot gets
    // its old contents back before the store number in it becomes stale, and the area is freed
    // only after the store opened on it is closed.
    void TearDown() override
    {
        BarTestDropTable();
        g_barSettings = BARSETTINGSSTATE{};
        EngDocSlotTable()[kEngSlotDefault] = m_saved;
        (void)WdsDataStoreClose(m_wStore);
        freePrefixArea(m_pArea);
        // Several tests clear this flag to get past the start-up checks. Setting it here keeps
        // that from reaching the next test.
        g_fAppStartupUnfinished = TRUE;
        WresReset();
    }
    // A bar named pszName in the personal template with the given commands.
    WORD AddBar(const char* pszName, std::vector<WORD> commands)
    {
        QMIDBARRES bar;
        // Characters are widened without the BYTE step that Wide takes, so pszName should be plain
        // ASCII.
        for (const char* p = pszName; *p != 0; ++p)
            bar.name.push_back(WCHAR16(*p));
        for (WORD w : commands)
            bar.items.push_back(QMIDBARITEM{w, 0});
        const std::vector<BYTE> data = QmidBarEncode(bar);
        // The answer is the new resource's number, or kWdsNoId on failure. Tests compare it with a
        // record's wResource to see that the bar came from this store and not from the program's
        // own bars.
        return WdsAdd(m_wStore, kQmidBarResourceType, Wide(pszName).data(), -1, data.data(), LONG(data.size()));
    }
    // The property bar's record, reset and hidden, once start-up is over.
    static BARINFO& HiddenPropertyRecord()
    {
        // With the flag still set BarShowContextBar answers 0 and makes nothing, so the tests that
        // need a property bar come through here first.
        g_fAppStartupUnfinished = FALSE;
        BARINFO& prop = BarTable().aBars[kBarPropertySlot];
        BarResetRecord(&prop);
        // BarResetRecord leaves a record marked as shown, so the word has to be cleared after the
        // reset and not before it.
        prop.fShown = 0;
        return prop;
    }
    // The program's property bar of context nContext put in the personal template with the given
    // commands; its number there (kWdsNoId when the program has no such bar).
    WORD AddContextBar(int nContext, std::vector<WORD> commands)
    {
        // Store 0 holds the program's own bars, and a context's bar is numbered
        // kBarContextResourceBase plus the context. Only the name is taken from there; the
        // commands are the caller's, so a test can tell its own bar from the program's by the
        // number of items.
        WCHAR16 szName[kBarNameChars] = {};
        if (!QmidBarName(0, WORD(kBarContextResourceBase + nContext), szName, kBarNameChars))
            return kWdsNoId;
        return AddBar(Narrow(szName).c_str(), std::move(commands));
    }
    // A member and not a local of SetUp, so that it lasts through the test body and TearDown,
    // where the bar objects are still being released.
    BarComScope m_com;
    PFXAREA* m_pArea = nullptr;
    WORD m_wStore = 0;
    // The default slot as it was before SetUp put the test's store and file name into it.
    DOCSLOT m_saved{};
};

// ---- Settings ----

TEST_F(BarOps, LoadingAnEmptyRegistryWritesEveryRecordsDefaultsBack)
{
    ASSERT_EQ(BarLoadBarSettings(), 1);
    struct ROW {
        const char* pszKey;
        std::string strName;
    };
    std::vector<ROW> rows;
    // One row for each toolbar slot, then the property bar, which lies under a different key.
    // SetUp removed all of these values, so whatever is found now was written by the load.
    for (int i = 1; i <= 10; ++i)
        rows.push_back({kBarToolbarKey, "Toolbar " + std::to_string(i) + " Attributes"});
    rows.push_back({kBarPropertyKey, "Attributes"});
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.strName);
        DWORD dwType = 0;
        const std::vector<BYTE> v = ReadValue(row.pszKey, row.strName.c_str(), &dwType);
        // The offsets read below go up to 466 plus 4 bytes, so a shorter value must stop the test
        // here.
        ASSERT_EQ(v.size(), size_t(kBarStoredSize));
        EXPECT_EQ(dwType, kBarStoredType);
        EXPECT_EQ(Word(v, 0), kBarStoredSize);
        EXPECT_EQ(Dword(v, 130), 1u) << "shown";
        EXPECT_EQ(Word(v, 134), 1u) << "picture";
        EXPECT_EQ(Word(v, 136), kBarLocTop);
        EXPECT_EQ(Word(v, 154), 1u) << "rows";
        EXPECT_EQ(Word(v, 156), 1u) << "text size";
        EXPECT_EQ(Dword(v, 158), 0u) << "scroll bar";
        EXPECT_EQ(Dword(v, 162), 1u) << "tool tips";
        EXPECT_EQ(Dword(v, 466), 0u) << "large buttons";
    }
    // Slot 0 became the default toolbar: the program's bar 1 from the personal template.
    const std::vector<BYTE> first = ReadValue(kBarToolbarKey, "Toolbar 1 Attributes");
    // The template's file name is stored as bytes from offset 166, directly after the four bytes
    // of the tool tips word at 162.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&first[166])), "/home/u/personal.qmt");
    EXPECT_EQ(Narrow(BarTable().aBars[0].szName), "Main");
    EXPECT_EQ(BarTable().aBars[0].wStore, m_wStore);
    EXPECT_EQ(BarTable().aBars[1].wResource, kBarNoResource);
    EXPECT_EQ(BarTable().aBars[0].fMarkedForSave, 0u) << "written, so no longer marked";
}

TEST_F(BarOps, AStoredRecordIsReadAndABadOneIsReplacedAtOnce)
{
    // The record is built in memory and encoded with BarStoredWrite, then stored three ways:
    // whole, with a wrong size word, and far too short. The first must be read and the other two
    // replaced by defaults during the same load.
    BARINFO stored{};
    BarResetRecord(&stored);
    stored.wLocation = kBarLocBottom;
    stored.wTextSize = 5;
    stored.fScrollBar = 1;
    std::strcpy(stored.szTemplate, "/HOME/U/PERSONAL.QMT");   // names compare without case
    std::array<BYTE, kBarStoredSize> data{};
    BarStoredWrite(stored, data);
    WriteValue(kBarToolbarKey, "Toolbar 2 Attributes", std::vector<BYTE>(data.begin(), data.end()));
    // Only the low byte of the leading size word changes. The length of the value stays right, so
    // it is the word inside the data that gets this record refused, while the 100-byte value after
    // it has the wrong length as well.
    data[0] = 0xD5;    // 469: not a stored record
    WriteValue(kBarToolbarKey, "Toolbar 3 Attributes", std::vector<BYTE>(data.begin(), data.end()));
    WriteValue(kBarToolbarKey, "Toolbar 4 Attributes", std::vector<BYTE>(100, 0));

    ASSERT_EQ(BarLoadBarSettings(), 1);
    const BARINFO& second = BarTable().aBars[1];
    EXPECT_EQ(second.wLocation, kBarLocBottom);
    EXPECT_EQ(second.wStore, m_wStore) << "the template is resolved from its file name";
    EXPECT_EQ(BarTextPointSize(second.wTextSize), BarTextPointSize(1)) << "a text size of 5 makes a normal font";
    EXPECT_TRUE(g_barSettings.fAnyScrollBars) << "one stored scroll bar gives every bar one";
    for (const char* pszName : {"Toolbar 3 Attributes", "Toolbar 4 Attributes"}) {
        SCOPED_TRACE(pszName);
        const std::vector<BYTE> v = ReadValue(kBarToolbarKey, pszName);
        ASSERT_EQ(v.size(), size_t(kBarStoredSize));
        EXPECT_EQ(Word(v, 0), kBarStoredSize);
        // The damaged record carried kBarLocBottom. Finding kBarLocTop shows that nothing of it
        // was kept, not even the fields that were readable.
        EXPECT_EQ(Word(v, 136), kBarLocTop) << "the defaults went back";
    }
}

TEST_F(BarOps, SavingAllWritesOnlyTheMarkedRecordsAndTheShownWordsHideBarsSaved)
{
    // Slot 1: a docked live bar that the hide-bars mode hid; slot 2: a released bar; slot 3: not
    // marked; slot 4: a live palette whose window moved; slot 10: the property bar, hidden by
    // the mode too.
    BARINFO* pHidden = BarTestInstall(1, kBarLocTop);
    BARINFO* pReleased = BarTestInstall(2, kBarLocTop);
    BARINFO* pPalette = BarTestInstall(4, kBarLocPalette);
    ASSERT_NE(pHidden, nullptr);
    ASSERT_NE(pReleased, nullptr);
    ASSERT_NE(pPalette, nullptr);
    pHidden->fShown = 0;
    // A value that must not reach the registry. Element 1 is stored at 138 + 4, where the test
    // later expects 0 because the bar is docked.
    pHidden->alPalette[1] = 99;                 // a docked bar keeps no placement
    pReleased->fReleased = 1;
    // Copied now because closing the bar clears its record, and the window is tested after that.
    const HWND hReleased = pReleased->hWnd;
    BARINFO& unmarked = BarTable().aBars[3];
    BarResetRecord(&unmarked);
    unmarked.wLocation = kBarLocBottom;
    BARINFO& prop = BarTable().aBars[kBarPropertySlot];
    BarResetRecord(&prop);
    prop.fShown = 0;
    // The marks are set after the resets and changes above. Slot 3 is left out, so nothing may be
    // written for it.
    for (BARINFO* p : {pHidden, pReleased, pPalette, &prop})
        p->fMarkedForSave = TRUE;
    BARWNDINFO info;
    ASSERT_EQ(pPalette->pBarObject->pBar->GetBarInfo(&info), S_OK);
    // The placement is read from the live palette before saving. The stored record has to agree
    // with the window and not with whatever the record's own array held.
    const std::vector<LONG> placement(std::begin(info.alPalette), std::end(info.alPalette));
    // Removes any older value, so that finding one after the save could only mean that the
    // unmarked slot 3 was written.
    DeleteValue(kBarToolbarKey, "Toolbar 4 Attributes");

    const HIDEBARSSTATE saved = g_appHideBars;
    g_appHideBars = HIDEBARSSTATE{};
    // While the mode is active the stored shown word comes from the mode's notes and not from the
    // record. Slot 1 is noted as hidden by the mode, so 1 is stored although its record says 0;
    // slot 4 is not noted, so 0 is stored.
    g_appHideBars.fActive = TRUE;
    g_appHideBars.afToolbarsHidden[1] = TRUE;
    g_appHideBars.fPropertyBarShown = TRUE;
    // The result is kept and checked only after g_appHideBars is put back, so the global is
    // restored before any check on the save can end the test.
    const BOOL fSaved = BarSaveAllBarSettings();
    g_appHideBars = saved;
    EXPECT_TRUE(fSaved);

    struct ROW {
        const char* name;
        const char* pszKey;
        const char* pszValue;
        DWORD fShown;
    } rows[] = {
        {"hidden by the mode", kBarToolbarKey, "Toolbar 2 Attributes", 1},
        {"the property bar hidden by the mode", kBarPropertyKey, "Attributes", 1},
        {"a bar the mode did not hide", kBarToolbarKey, "Toolbar 5 Attributes", 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<BYTE> v = ReadValue(r.pszKey, r.pszValue);
        ASSERT_EQ(v.size(), size_t(kBarStoredSize));
        EXPECT_EQ(Dword(v, 130), r.fShown);
    }
    EXPECT_EQ(pHidden->fShown, 0u) << "the record's own shown word is put back";
    EXPECT_EQ(prop.fShown, 0u);
    EXPECT_EQ(Dword(ReadValue(kBarToolbarKey, "Toolbar 2 Attributes"), 138 + 4), 0u) << "docked: no placement";
    const std::vector<BYTE> vPalette = ReadValue(kBarToolbarKey, "Toolbar 5 Attributes");
    ASSERT_EQ(vPalette.size(), size_t(kBarStoredSize));
    // Four LONGs from offset 138 to 153, ending where the rows word begins at 154. They are
    // compared with the placement read before the save.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(LONG(Dword(vPalette, 138 + 4 * i)), placement[i]) << "the palette's window placement, " << i;
    EXPECT_EQ(pReleased->fCreated, 0u) << "a released bar is closed first";
    EXPECT_FALSE(IsWindow(hReleased));
    EXPECT_TRUE(ReadValue(kBarToolbarKey, "Toolbar 4 Attributes").empty()) << "an unmarked record is not written";
    for (BARINFO* p : {pHidden, pPalette, &prop})
        EXPECT_EQ(p->fMarkedForSave, 0u);
}

TEST(BarSizes, TextSizesAndButtonSizes)
{
    struct ROW {
        WORD wTextSize;
        // Only 0, 1 and 2 are sizes of their own. Other values, such as 3 and 5, fall back to the
        // 8 points of size 1, so a strange stored size still gives a usable font.
        int nPoints;
    } rows[] = {{0, 7}, {1, 8}, {2, 10}, {3, 8}, {5, 8}};
    for (const ROW& r : rows)
        EXPECT_EQ(BarTextPointSize(r.wTextSize), r.nPoints) << r.wTextSize;
    const BARBUTTONSIZE large = BarButtonSize(1);
    EXPECT_EQ(std::vector<int>({large.cxButton, large.cyButton, large.cxImage, large.cyImage}),
              std::vector<int>({40, 40, 32, 32}));
    // Only the value 1 selects large buttons. 2 is tried to show that a nonzero flag alone is not
    // enough.
    for (DWORD f : {0u, 2u}) {
        const BARBUTTONSIZE small = BarButtonSize(f);
        EXPECT_EQ(std::vector<int>({small.cxButton, small.cyButton, small.cxImage, small.cyImage}),
                  std::vector<int>({21, 20, 16, 16}))
            << f;
    }
}

TEST(BarQuickChars, AMissingValueIsWrittenFromTheTableAndAStoredOneIsRead)
{
    const std::string strKey = std::string(kAppSettingsRoot) + "\\QuickChars";
    DeleteValue(strKey.c_str(), "Characters");
    ASSERT_TRUE(AppReadQuickChars());
    std::vector<BYTE> v = ReadValue(strKey.c_str(), "Characters");
    // Sixteen words of two bytes, so offset 30 checked below is the last entry.
    ASSERT_EQ(v.size(), 32u);
    EXPECT_EQ(Word(v, 0), 0x0405);
    EXPECT_EQ(Word(v, 30), 0x0449);
    v[0] = 0x41;
    v[1] = 0x00;
    {
        // The inner block ends the key object's life before the value is read again.
        CSysRegKey key(strKey.c_str(), kSysRegDefaultAccess);
        ASSERT_TRUE(SysRegWriteValue(key, "Characters", REG_BINARY, v.data(), 32));
    }
    ASSERT_TRUE(AppReadQuickChars());
    EXPECT_EQ(g_awAppQuickChars[0], 0x41);
    // Puts the first entry back to the table's value and saves it, which tests BarSaveQuickChars
    // and also undoes the 0x41 written above for whoever reads the value next.
    g_awAppQuickChars[0] = 0x0405;
    EXPECT_TRUE(BarSaveQuickChars());
    EXPECT_EQ(Word(ReadValue(strKey.c_str(), "Characters"), 0), 0x0405);
}

// ---- Showing, hiding and the dock order ----

TEST_F(BarOps, ShowingAnAbsentOrReleasedBarKeepsTheStoredWordAndAnswersZero)
{
    // A show argument of -1 toggles. The reset record starts as shown, so the first call stores 0
    // and the second stores 1. Both answer 0 because there is no window to act on, yet the wish is
    // remembered in the record.
    BARINFO& absent = BarTable().aBars[3];
    BarResetRecord(&absent);
    EXPECT_EQ(BarShowBar(-1, &absent, FALSE), 0);
    EXPECT_EQ(absent.fShown, 0u) << "the toggle is stored";
    EXPECT_EQ(BarShowBar(-1, &absent, FALSE), 0);
    EXPECT_EQ(absent.fShown, 1u);

    BARINFO* pLive = BarTestInstall(4, kBarLocTop);
    ASSERT_NE(pLive, nullptr);
    // With a live window the answer is 1, and the call does more than hide: it takes the bar out
    // of the dock order and marks the record for saving.
    EXPECT_EQ(BarShowBar(0, pLive, FALSE), 1);
    EXPECT_FALSE(IsWindowVisible(pLive->hWnd));
    EXPECT_EQ(pLive->lDockOrder, 0) << "a hidden bar has no place";
    EXPECT_EQ(pLive->fMarkedForSave, 1u);
    EXPECT_EQ(BarShowBar(-1, pLive, FALSE), 1);
    EXPECT_TRUE(IsWindowVisible(pLive->hWnd));
    pLive->fReleased = 1;
    EXPECT_EQ(BarShowBar(0, pLive, FALSE), 0);
    EXPECT_TRUE(IsWindowVisible(pLive->hWnd)) << "a released bar's window is left alone";
}

// Start-up's own command (the new-document dialog) runs over a frame that the start-up task
// lays out when it ends: a bar shown meanwhile only asks for the idle refresh. The rest of
// start-up (the restore of the toolbars) lays the bar out at once.
TEST_F(BarOps, ABarShownWhileStartUpSendsItsOwnCommandWaitsForTheIdleRefresh)
{
    struct Row {
        const char* pszName;
        BOOL fStartupUnfinished;
        BOOL fStartupCommand;
        bool fLaidOutNow;
    };
    const Row rows[] = {
        {"while start-up runs", TRUE, FALSE, true},
        {"while start-up sends its command", TRUE, TRUE, false},
        {"once start-up is over", FALSE, FALSE, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Made anew for each row, so the layout count starts from nothing and the bar starts
        // hidden with a window.
        FakeSlot slot(2, /*fWindow=*/true, /*fVisible=*/false);
        slot.pBar->wLocation = kBarLocTop;
        g_appIdleRequests = APPIDLEREQUESTS{};
        g_fAppStartupUnfinished = row.fStartupUnfinished;
        g_fAppStartupCommand = row.fStartupCommand;
        EXPECT_EQ(BarShowBar(1, slot.pBar, FALSE), 1);
        // Cleared before the checks, so that a failing row cannot carry the flag into the next
        // one.
        g_fAppStartupCommand = FALSE;
        EXPECT_EQ(slot.bar.cRecalc, row.fLaidOutNow ? 1 : 0);
        // Exactly one of the two happens: either the bar is laid out at once or the idle request
        // is set. Both at once or neither would leave the frame laid out twice or not at all.
        EXPECT_EQ(g_appIdleRequests.fCommandStates != 0, !row.fLaidOutNow);
        EXPECT_EQ(slot.pBar->fMarkedForSave, 1u);
        EXPECT_EQ(slot.pBar->lDockOrder, 1) << "the dock order is kept either way";
    }
    g_appIdleRequests = APPIDLEREQUESTS{};
}

int g_cScrollToggles = 0;
// Starts at -1, which is neither off nor on, so a handler that never ran cannot pass for one that
// was given a state.
LONG g_lScrollState = -1;
int RecordScrollToggle(CQMToken* pToken)
{
    ++g_cScrollToggles;
    g_lScrollState = pToken->ParamValue(0);
    return 0;
}

TEST_F(BarOps, WithTheScrollBarSettingOnShowingABarTurnsItsScrollBarOn)
{
    // Puts RecordScrollToggle in the place of the command's handler. The test then counts the
    // command being sent and reads its parameter without any scroll bar having to work.
    CTokTestHandler hook(kCmdButtonBarScrollbarToggle, RecordScrollToggle);
    BARINFO* pBar = BarTestInstall(0, kBarLocTop);
    ASSERT_NE(pBar, nullptr);
    g_cScrollToggles = 0;
    // The same call is made with the setting off and then on. The first proves that the command
    // comes from the setting and not from showing the bar.
    EXPECT_EQ(BarShowBar(1, pBar, FALSE), 1);
    EXPECT_EQ(g_cScrollToggles, 0);
    g_barSettings.fAnyScrollBars = TRUE;
    EXPECT_EQ(BarShowBar(1, pBar, FALSE), 1);
    EXPECT_EQ(g_cScrollToggles, 1);
    EXPECT_EQ(g_lScrollState, 1) << "State On";
}

TEST(BarDock, SidesOfLocations)
{
    struct ROW {
        WORD wLocation;
        // The side number is also the index into BarTable().acDocked, as the next test uses it. A
        // location of 0 or any other value that is no side gives -1 and must not be used as an
        // index.
        int iSide;
    } rows[] = {{kBarLocLeft, 0}, {kBarLocTop, 1}, {kBarLocRight, 2}, {kBarLocBottom, 3}, {kBarLocPalette, 4},
                {0, -1}, {0x600, -1}, {0x2000, -1}};
    for (const ROW& r : rows)
        EXPECT_EQ(BarDockSide(r.wLocation), r.iSide) << r.wLocation;
}

TEST(BarDock, RecountAndMovingThePropertyBarToTheEnd)
{
    struct BARSET {
        int iSlot;
        WORD wLocation;
        DWORD fShown;
        LONG lOrder;     // before
    };
    struct ROW {
        const char* name;
        WORD wLocation;
        // TRUE numbers the side's shown bars afresh from 1. FALSE only moves the property bar to
        // the end of its side and closes the gap it leaves.
        BOOL fRecount;
        std::vector<BARSET> bars;
        std::vector<LONG> expected;     // the dock order of each bar after, in the same order
        // The side's count after the call. It is compared only for a recount of a real side; in
        // the other rows it is not looked at.
        DWORD cSide;
    } rows[] = {
        {"recount in slot order, hidden and other sides left out", kBarLocTop, TRUE,
         {{0, kBarLocTop, 1, 9}, {1, kBarLocBottom, 1, 9}, {2, kBarLocTop, 0, 0}, {3, kBarLocTop, 1, 9}},
         {1, 9, 0, 2}, 2},
        {"the extra slot takes its number just before the property bar", kBarLocTop, TRUE,
         {{0, kBarLocTop, 1, 0}, {kBarPropertySlot, kBarLocTop, 1, 0}, {kBarExtraSlot, kBarLocTop, 1, 0}},
         {1, 3, 2}, 3},
        {"the extra slot on another side keeps out", kBarLocTop, TRUE,
         {{kBarPropertySlot, kBarLocTop, 1, 0}, {kBarExtraSlot, kBarLocLeft, 1, 7}},
         {1, 7}, 1},
        {"a location that is no side does nothing", 0x600, TRUE, {{0, kBarLocTop, 1, 5}}, {5}, 0},
        {"the property bar moves to the end and those behind move in", kBarLocTop, FALSE,
         {{0, kBarLocTop, 1, 1}, {kBarPropertySlot, kBarLocTop, 1, 2}, {1, kBarLocTop, 1, 3}, {2, kBarLocTop, 1, 4},
          {kBarExtraSlot, kBarLocTop, 1, 5}},
         {1, 4, 2, 3, 4}, 4},
        {"a hidden property bar does not move", kBarLocTop, FALSE,
         {{kBarPropertySlot, kBarLocTop, 0, 1}, {1, kBarLocTop, 1, 2}}, {1, 2}, 4},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BarTable() = BARTABLE{};
        // Gives the top side a count for the rows that do not recount. In the move row the
        // property bar goes from 2 to 4, which is this count, and the bars numbered 3 and 4 come
        // down to 2 and 3.
        BarTable().acDocked[1] = 4;
        for (const BARSET& b : row.bars) {
            BARINFO& bar = BarTable().aBars[b.iSlot];
            // The records are only marked as created and have no window, which is enough because
            // the dock order is worked out from the records alone.
            bar.fCreated = 1;
            bar.wLocation = b.wLocation;
            bar.fShown = b.fShown;
            bar.lDockOrder = b.lOrder;
        }
        BarRecountDockOrder(row.wLocation, row.fRecount);
        std::vector<LONG> after;
        // Collected in the order of the row's list and not by slot number, so that it lines up
        // with the expected column.
        for (const BARSET& b : row.bars)
            after.push_back(BarTable().aBars[b.iSlot].lDockOrder);
        EXPECT_EQ(after, row.expected);
        if (row.fRecount && BarDockSide(row.wLocation) >= 0) {
            EXPECT_EQ(BarTable().acDocked[BarDockSide(row.wLocation)], row.cSide);
        }
    }
    // The table still holds records that claim to be created but have no window. Left there, they
    // would be taken for live bars by a later test.
    BarTable() = BARTABLE{};
}

// ---- The context bar ----

TEST(BarContext, ContextsMapToTheirBars)
{
    struct ROW {
        int nContext;
        // The number of the bar that serves the context, or -1 when it has none. Contexts can
        // share a bar: 5 uses that of 4, 7 that of 6 and 41 that of 40. Numbers outside the map,
        // such as -1 and 48, also answer -1.
        int nBar;
    } rows[] = {{0, 0}, {1, -1}, {2, 2}, {4, 4}, {5, 4}, {7, 6}, {18, -1}, {19, 19}, {22, -1}, {31, -1},
                {39, 38}, {41, 40}, {47, 47}, {48, -1}, {-1, -1}};
    for (const ROW& r : rows)
        EXPECT_EQ(BarContextBarFor(r.nContext), r.nBar) << r.nContext;
}

TEST_F(BarOps, TheContextBarIsMadeHiddenCountedAndIndexedAndFollowsTheContext)
{
    g_fAppStartupUnfinished = TRUE;
    EXPECT_EQ(BarShowContextBar(0, FALSE), 0) << "nothing during start-up";
    EXPECT_EQ(BarTable().aBars[kBarPropertySlot].fCreated, 0u);
    BARINFO& prop = HiddenPropertyRecord();
    // The personal template holds the headers' bar.
    const WORD wId = AddContextBar(4, {0x8106, 0x8107});
    ASSERT_NE(wId, kWdsNoId);

    // Cleared first, so that a cell size above 0 afterwards can only have been worked out while
    // this bar was made.
    g_barGrid = BARGRIDMETRICS{};
    // The answer is 1 only when the call creates the bar. Later calls that load another context
    // into the existing window answer 0, so 0 does not mean failure.
    EXPECT_EQ(BarShowContextBar(5, FALSE), 1);
    ASSERT_EQ(prop.fCreated, 1u);
    EXPECT_EQ(BarTable().cCreated, 1u);
    EXPECT_NE(g_dspMenu.hHighlightBrush, nullptr) << "the bars' drawing resources are made with the bar";
    EXPECT_GT(g_barGrid.cCell, 0) << "and the grid picker's metrics";
    EXPECT_FALSE(IsWindowVisible(prop.hWnd)) << "created hidden";
    // The window property holds the slot number plus 1. GetPropA answers null for a property that
    // is missing, so a plain slot 0 could not be told from a window that is no bar.
    EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropA(prop.hWnd, kBarIndexProp)), kBarPropertySlot + 1);
    EXPECT_EQ(BarFromWindow(prop.hWnd), &prop);
    EXPECT_EQ(prop.wContext, 4) << "context 5 shows the bar of 4";
    EXPECT_EQ(prop.wStore, m_wStore);
    EXPECT_EQ(prop.wResource, wId);
    BARWNDINFO info;
    ASSERT_EQ(prop.pBarObject->pBar->GetBarInfo(&info), S_OK);
    EXPECT_EQ(info.cItems, 2u);

    // A context without a bar changes nothing; the same one without force does not reload.
    (void)prop.pBarObject->pBar->DeleteItem(0x8106, 6);
    // One item was deleted just before, which makes a reload visible. The count stays at 1 while
    // the same context is asked for without force, and returns to the 2 stored in the template
    // once force is given.
    EXPECT_EQ(BarShowContextBar(18, FALSE), 0);
    EXPECT_EQ(prop.wContext, 4);
    EXPECT_EQ(BarShowContextBar(4, FALSE), 0);
    ASSERT_EQ(prop.pBarObject->pBar->GetBarInfo(&info), S_OK);
    EXPECT_EQ(info.cItems, 1u) << "not reloaded";
    EXPECT_EQ(BarShowContextBar(4, TRUE), 0);
    ASSERT_EQ(prop.pBarObject->pBar->GetBarInfo(&info), S_OK);
    EXPECT_EQ(info.cItems, 2u) << "forced: reloaded";

    // A bar the template lacks is copied into it from the program's and shown from there.
    WCHAR16 szEight[kBarNameChars] = {};
    ASSERT_TRUE(QmidBarName(0, kBarContextResourceBase + 8, szEight, kBarNameChars));
    // The check is needed for what follows: if the template already had this bar, finding it there
    // afterwards would say nothing about the copy.
    ASSERT_FALSE(QmidResExists(m_wStore, kQmidBarResourceType, szEight));
    EXPECT_EQ(BarShowContextBar(8, FALSE), 0);
    EXPECT_TRUE(QmidResExists(m_wStore, kQmidBarResourceType, szEight));
    EXPECT_EQ(prop.wStore, m_wStore);
    EXPECT_EQ(prop.wContext, 8);
    EXPECT_EQ(prop.wResource, WdsGetID(m_wStore, kQmidBarResourceType, szEight, -1));
}

// While an object is active in place, its frame hosts the property bar, which tells the window
// the object names of its controls' use; after a load the object's frame and then its view take
// the focus back, unless a dialog is modal.
TEST_F(BarOps, AnObjectActiveInPlaceHostsThePropertyBarAndTakesTheFocusBack)
{
    BARINFO& prop = HiddenPropertyRecord();
    const WORD wId = AddContextBar(0, {0x8106, 0x8107});
    ASSERT_NE(wId, kWdsNoId);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "BarOpsInPlaceHost";
    RegisterClassA(&wc);
    const HWND hFrame = CreateWindowExA(0, "BarOpsInPlaceHost", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                        nullptr, nullptr, nullptr, nullptr);
    const HWND hNotify = CreateWindowExA(0, "BarOpsInPlaceHost", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hFrame,
                                         nullptr, nullptr, nullptr);
    const HWND hView = CreateWindowExA(0, "BarOpsInPlaceHost", "", WS_CHILD | WS_VISIBLE, 0, 20, 200, 200, hFrame,
                                       nullptr, nullptr, nullptr);
    ASSERT_NE(hView, nullptr);
    // Three separate windows are given, so the checks can tell which one was used: the frame
    // becomes the bar's parent, and the view, not the frame or the notify window, ends up with the
    // focus.
    g_objInPlaceSeams.barHost = OBJINPLACEBARHOST{hFrame, hNotify, hView};
    (void)SetFocus(nullptr);

    EXPECT_EQ(BarShowContextBar(0, FALSE), 1);
    ASSERT_EQ(prop.fCreated, 1u);
    EXPECT_EQ(GetParent(prop.hWnd), hFrame) << "the bar stands in the object's frame";
    EXPECT_EQ(prop.wResource, wId);
    EXPECT_EQ(GetFocus(), hView) << "the object's view has the focus back";

    // Under a modal dialog the focus stays where it is.
    (void)SetFocus(hNotify);
    // Raised around the one call only and lowered before the check. The call is forced because
    // context 0 is already showing, and without force nothing would be loaded and the focus would
    // not be at stake.
    ++g_nDlgModalDepth;
    EXPECT_EQ(BarShowContextBar(0, TRUE), 0);
    --g_nDlgModalDepth;
    EXPECT_EQ(GetFocus(), hNotify);

    g_objInPlaceSeams.barHost = OBJINPLACEBARHOST{};
    // The bar is a child of hFrame, so it is closed through the table first. Destroying the frame
    // would take the window away while the record still named it. The other two children go with
    // the frame.
    BarTestDropTable();
    DestroyWindow(hFrame);
}

TEST_F(BarOps, AContextBarThatCannotBeFoundOrLoadedLeavesThePropertyBarAsItWas)
{
    BARINFO& prop = HiddenPropertyRecord();
    const WORD wText = AddContextBar(0, {0x8106, 0x8107, 0x8108});
    ASSERT_NE(wText, kWdsNoId);
    ASSERT_EQ(BarShowContextBar(0, FALSE), 1);
    ASSERT_EQ(prop.wResource, wText);
    // Answers -1 when the component cannot be asked, so a failure is not mistaken for an empty
    // bar.
    const auto items = [&prop] {
        BARWNDINFO info;
        return prop.pBarObject->pBar->GetBarInfo(&info) == S_OK ? int(info.cItems) : -1;
    };
    ASSERT_EQ(items(), 3);

    // The tables' bar in the template is damaged: the component refuses it and the record keeps
    // the text bar's context, template and resource.
    WCHAR16 szTables[kBarNameChars] = {};
    ASSERT_TRUE(QmidBarName(0, kBarContextResourceBase + 2, szTables, kBarNameChars));
    // The first two bytes are the name's length, 200, little-endian, and only one byte follows.
    // The store accepts this as it does any data; it is the decoding by the component that refuses
    // it.
    const BYTE abDamaged[] = {200, 0, 'x'};
    ASSERT_NE(WdsAdd(m_wStore, kQmidBarResourceType, Wide(Narrow(szTables).c_str()).data(), -1, abDamaged,
                     LONG(sizeof abDamaged)),
              kWdsNoId);
    EXPECT_EQ(BarShowContextBar(2, FALSE), 0);
    // Context, store, resource and items are all checked because they must change together or not
    // at all. A record naming the tables' bar over the text bar's buttons would make the next call
    // for that context do nothing.
    EXPECT_EQ(prop.wContext, 0) << "a failed load changes nothing";
    EXPECT_EQ(prop.wStore, m_wStore);
    EXPECT_EQ(prop.wResource, wText);
    EXPECT_EQ(items(), 3);

    // A personal template whose store takes no copy: the bar is not found there, the record
    // forgets its template and nothing is loaded.
    DOCSLOT& personal = EngDocSlotTable()[kEngSlotDefault];
    const WORD wSaved = personal.wDataStore;
    personal.wDataStore = 0x7FF0;       // no store of that number is open
    EXPECT_EQ(BarShowContextBar(4, FALSE), 0);
    // Restored directly after the call, since TearDown and the last part of the test need the real
    // store.
    personal.wDataStore = wSaved;
    EXPECT_EQ(prop.wStore, 0) << "a bar that stays unknown leaves the record without a template";
    EXPECT_EQ(prop.wContext, 0);
    EXPECT_EQ(prop.wResource, wText);
    EXPECT_EQ(items(), 3) << "nothing was loaded";

    // The next change of context finds the template again (its number no longer matches).
    EXPECT_EQ(BarShowContextBar(0, FALSE), 0);
    EXPECT_EQ(prop.wStore, m_wStore);
    EXPECT_EQ(prop.wContext, 0);
}

// ---- Toolbars by name ----

TEST_F(BarOps, TenToolbarsFillTheSlotsAndAReleasedSlotIsReused)
{
    ASSERT_NE(AddBar("Mine", {0x814D}), kWdsNoId);
    std::vector<BARINFO*> open;
    for (int i = 0; i < kBarToolbarSlots; ++i) {
        // Even turns open the personal template's "Mine" and odd turns the program's "Main", so
        // the same name is open several times. The slots are handed out by position and not by
        // name.
        BARINFO* p = BarOpenToolbar(kEngSlotDefault, Wide(i % 2 == 0 ? "Mine" : "Main").data(), FALSE, nullptr);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(p, &BarTable().aBars[i]);
        EXPECT_TRUE(IsWindowVisible(p->hWnd));
        EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropA(p->hWnd, kBarIndexProp)), i + 1);
        open.push_back(p);
    }
    EXPECT_EQ(BarTable().cCreated, DWORD(kBarToolbarSlots));
    EXPECT_EQ(BarOpenToolbar(kEngSlotDefault, Wide("Mine").data(), FALSE, nullptr), nullptr) << "an eleventh";
    EXPECT_EQ(open[0]->wResource, QmidBarFind(m_wStore, Wide("Mine").data()));

    // A released bar's slot is taken after the bar is closed.
    const HWND hOld = open[3]->hWnd;
    open[3]->fReleased = 1;
    // The release is imitated by hand, flag and count together. The count goes from 10 to 9 and
    // the next opening brings it back to 10; without this line it would end at 11.
    --BarTable().cCreated;
    BARINFO* pAgain = BarOpenToolbar(kEngSlotDefault, Wide("Main").data(), FALSE, nullptr);
    EXPECT_EQ(pAgain, open[3]);
    EXPECT_FALSE(IsWindow(hOld));
    EXPECT_EQ(BarTable().cCreated, DWORD(kBarToolbarSlots));
}

// The frame sizes a live bar through its record's layout operations: a row bar wraps its
// buttons (21 pixels wide, 2 pixels of border round them) at the width asked and answers the
// height of its rows (20 pixels each); a column bar answers its column's width. The operations
// go with the window.
TEST_F(BarOps, ALiveBarsLayoutWrapsItsRowsAtTheWidthAskedAndGoesWithTheWindow)
{
    ASSERT_NE(AddBar("Ten", {0x8101, 0x8102, 0x8103, 0x8104, 0x8105, 0x8106, 0x8107, 0x8108, 0x8109, 0x810A}),
              kWdsNoId);
    BARINFO* pRow = BarOpenToolbar(kEngSlotDefault, Wide("Ten").data(), FALSE, nullptr);
    ASSERT_NE(pRow, nullptr);
    ASSERT_NE(pRow->pLayout, nullptr) << "a live bar answers the frame's layout";
    struct {
        const char* name;
        // The room for buttons is the width less 4 pixels of border, divided by 21. A width of 214
        // leaves 210 and fits ten; 213 leaves 209 and fits nine, so a second row begins; 110 fits
        // five and 60 fits two, which makes five rows and 2 + 5 * 20 + 2 = 104 pixels.
        WORD cxAsked;
        WORD cyAnswer;
    } const rows[] = {
        {"all ten in one row", 1000, 2 + 20 + 2},
        {"exactly ten fit", 2 + 10 * 21 + 2, 2 + 20 + 2},
        {"one pixel short: the tenth wraps", 2 + 10 * 21 + 1, 2 + 2 * 20 + 2},
        {"five a row", 110, 2 + 2 * 20 + 2},
        {"two a row", 60, 2 + 5 * 20 + 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The call sizes the window as well as answering, so the window is measured after each row
        // and the rows of the table do not depend on one another.
        EXPECT_EQ(pRow->pLayout->ExtentForWidth(r.cxAsked), r.cyAnswer);
        RECT rc{};
        GetWindowRect(pRow->hWnd, &rc);
        EXPECT_EQ(rc.bottom - rc.top, r.cyAnswer) << "the window takes the height it answered";
    }

    BARINFO source{};
    BarResetRecord(&source);
    // A bar on the left side is laid out as a column, so the question is turned round: a height is
    // given and a width is answered, here one button of 21 between two borders of 2.
    source.wLocation = kBarLocLeft;
    BARINFO* pColumn = BarOpenToolbar(kEngSlotDefault, Wide("Ten").data(), FALSE, &source);
    ASSERT_NE(pColumn, nullptr);
    ASSERT_NE(pColumn->pLayout, nullptr);
    EXPECT_EQ(pColumn->pLayout->ExtentForHeight(400), 2 + 21 + 2) << "one column of buttons";

    (void)BarDetachToolbar(pRow);
    EXPECT_EQ(pRow->pLayout, nullptr) << "a closed bar is not laid out";
}

TEST_F(BarOps, AnUnknownNameLeavesTheRecordEmptyAndASourceGivesItsSettings)
{
    // A name found nowhere must leave slot 0 as if it had never been tried. A name or template
    // left in the record would make the slot look taken or be saved later.
    EXPECT_EQ(BarOpenToolbar(kEngSlotDefault, Wide("Nowhere").data(), FALSE, nullptr), nullptr);
    EXPECT_EQ(BarTable().aBars[0].szName[0], 0);
    EXPECT_EQ(BarTable().aBars[0].szTemplate[0], 0);
    EXPECT_EQ(BarTable().aBars[0].fCreated, 0u);

    BARINFO source{};
    BarResetRecord(&source);
    // Each setting differs from the defaults of a reset record, so finding it in the new bar shows
    // that it was copied from the source.
    source.wStyle = 3;
    source.wLocation = kBarLocLeft;
    source.cRows = 2;
    source.wTextSize = 2;
    source.fToolTips = 0;
    source.fLargeButtons = 1;
    BARINFO* p = BarOpenToolbar(kEngSlotDefault, Wide("Main").data(), TRUE, &source);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, &BarTable().aBars[kBarExtraSlot]);
    EXPECT_EQ(p->wStyle, 3);
    EXPECT_EQ(p->wLocation, kBarLocLeft);
    EXPECT_EQ(p->cRows, 2);
    EXPECT_EQ(p->wTextSize, 2);
    EXPECT_EQ(p->fLargeButtons, 1u);
    EXPECT_EQ(QmidTTPromptDelay(p->hWnd), -1) << "its tool tips are off";
    // The extra slot is asked for by the TRUE argument and there is only one. The call does not
    // fall back to the ordinary slots, although they are all free here.
    EXPECT_EQ(BarOpenToolbar(kEngSlotDefault, Wide("Main").data(), TRUE, nullptr), nullptr) << "the extra slot is taken";
}

TEST_F(BarOps, ClosingAPaletteStoresItsPlacementUnderItsNameAndDocksItFirst)
{
    BARINFO source{};
    BarResetRecord(&source);
    source.wLocation = kBarLocPalette;
    source.alPalette[0] = 50;
    // Element 1 is the width. It is the one looked for in the stored record below, at 138 + 4.
    source.alPalette[1] = 200;
    source.alPalette[2] = 60;
    source.alPalette[3] = 30;
    BARINFO* p = BarOpenToolbar(kEngSlotDefault, Wide("Main").data(), FALSE, &source);
    ASSERT_NE(p, nullptr);
    BARWNDINFO info;
    ASSERT_EQ(p->pBarObject->pBar->GetBarInfo(&info), S_OK);
    ASSERT_NE(info.hWndPalette, nullptr);
    EXPECT_TRUE(BarPopupOpen());
    // Both handles are copied before the closing, because the record is reset by it and could no
    // longer name the windows.
    const HWND hPalette = info.hWndPalette;
    const HWND hBar = p->hWnd;
    EXPECT_EQ(BarDetachToolbar(p), 1);
    EXPECT_FALSE(IsWindow(hBar));
    EXPECT_FALSE(IsWindow(hPalette));
    EXPECT_FALSE(BarPopupOpen());
    EXPECT_EQ(p->fCreated, 0u);
    EXPECT_EQ(p->szName[0], 0) << "the record is reset";
    EXPECT_EQ(BarTable().cCreated, 0u);
    // The value is named after the bar and not after its slot. That is what lets the bar find its
    // settings again when it is opened later, whichever slot it gets.
    const std::vector<BYTE> v = ReadValue(kBarToolbarKey, "Main");
    ASSERT_EQ(v.size(), size_t(kBarStoredSize));
    EXPECT_EQ(Word(v, 136), kBarLocPalette);
    EXPECT_EQ(LONG(Dword(v, 138 + 4)), 200) << "the width";
    EXPECT_EQ(BarDetachToolbar(p), 0) << "nothing left to close";

    // Opened again, the bar takes the settings stored under its name.
    BARINFO* pAgain = BarOpenToolbar(kEngSlotDefault, Wide("Main").data(), FALSE, nullptr);
    ASSERT_NE(pAgain, nullptr);
    // No source was given, so the location can only have come from the value stored at the
    // closing.
    EXPECT_EQ(pAgain->wLocation, kBarLocPalette);
}

TEST_F(BarOps, RestoreMakesTheStoredToolbarsOnceAndDetachAllClosesThem)
{
    g_barSettings.fAnyScrollBars = FALSE;
    // The registry is empty after SetUp, so this makes only the default toolbar. The second call
    // must leave it alone: the same window handle and a count of 1 show that it was neither made
    // again nor doubled.
    BarRestoreToolbars();
    BARINFO& first = BarTable().aBars[0];
    ASSERT_EQ(first.fCreated, 1u) << "the default toolbar";
    EXPECT_EQ(Narrow(first.szName), "Main");
    EXPECT_EQ(first.wResource, 1);
    const HWND hFirst = first.hWnd;
    BarRestoreToolbars();
    EXPECT_EQ(first.hWnd, hFirst) << "once per table";
    EXPECT_EQ(BarTable().cCreated, 1u);
    EXPECT_TRUE(BarButtonBarExists());
    BarDetachAllToolbars();
    EXPECT_FALSE(IsWindow(hFirst));
    EXPECT_FALSE(BarButtonBarExists());
}

// ---- The refresh pass and the automatic toolbars ----

int g_cQueries = 0;
LRESULT CALLBACK CountQueriesProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The message is checked before lParam is read, since only WM_NOTIFY carries an NMHDR there.
    // The query is counted and then passed on, so the bar gets the default answer.
    if (uMsg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == BARN_QUERYSTATE)
        ++g_cQueries;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST_F(BarOps, TheRefreshAsksOnlyShownUnsuspendedBarsAndNothingDuringStartUp)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = CountQueriesProc;
    wc.lpszClassName = "BarOpsQueries";
    RegisterClassA(&wc);
    const HWND hNotify = CreateWindowExA(0, "BarOpsQueries", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const std::vector<WCHAR16> main = Wide("Main");   // 10 controls and 3 gaps
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(BarTestInstall(i, kBarLocTop, nullptr, hNotify, main.data()), nullptr);
    // Of three equal bars one is suspended and one is marked as hidden. If either were asked, the
    // count would be 20 or more and not 10.
    BarTable().aBars[1].wSuspended = 1;
    BarTable().aBars[2].fShown = 0;
    // Cleared after the bars are installed, so that anything they asked while being made does not
    // count.
    g_cQueries = 0;
    g_fAppStartupUnfinished = TRUE;
    BarRefreshAll();
    EXPECT_EQ(g_cQueries, 0);
    g_fAppStartupUnfinished = FALSE;
    {
        // Between the start-up task and the last idle stage the bars wait for that stage.
        CQMApp app;
        BarRefreshAll();
        EXPECT_EQ(g_cQueries, 0) << "the staged start is not over";
        app.m_bStartupComplete = TRUE;
        BarRefreshAll();
        // Only controls ask for their state and gaps do not, so "Main" with its 10 controls and 3
        // gaps gives 10. The count was still 0 from the checks before.
        EXPECT_EQ(g_cQueries, 10) << "one bar's ten controls";
    }
    g_cQueries = 0;
    BarRefreshAll();
    EXPECT_EQ(g_cQueries, 10) << "without an application object nothing is staged";
    // The bars are dropped before the window they notify is destroyed.
    BarTestDropTable();
    DestroyWindow(hNotify);
}

TEST_F(BarOps, AutomaticBarsOpenAndCloseWithTheirConditions)
{
    g_fAppStartupUnfinished = FALSE;
    // Forgets the conditions seen earlier, so that the first run with the switch on looks at each
    // bar afresh.
    BarResetAutomaticBars();
    g_appPreview.fOn = FALSE;
    BarUpdateAutomaticBars();
    EXPECT_EQ(BarTable().cCreated, 0u) << "switched off: nothing";
    g_dwBarAutomaticToolbars = 1;
    BarUpdateAutomaticBars();
    EXPECT_EQ(BarTable().cCreated, 0u) << "the first run considers each bar; none is due";
    g_appPreview.fOn = TRUE;
    BarUpdateAutomaticBars();
    ASSERT_EQ(BarTable().cCreated, 1u);
    EXPECT_EQ(Narrow(BarTable().aBars[0].szName), "Print Preview");
    EXPECT_TRUE(IsWindowVisible(BarTable().aBars[0].hWnd));
    // Nothing changed since the last run. The pass acts on a change of condition and not on the
    // condition itself, otherwise each run would open one more "Print Preview".
    BarUpdateAutomaticBars();
    EXPECT_EQ(BarTable().cCreated, 1u) << "no change, no second bar";
    g_appPreview.fOn = FALSE;
    BarUpdateAutomaticBars();
    EXPECT_EQ(BarTable().cCreated, 0u);
    EXPECT_EQ(BarTable().aBars[0].fCreated, 0u);
    // The switch is a global and is turned off again. The reset that follows drops the conditions
    // remembered here.
    g_dwBarAutomaticToolbars = 0;
    BarResetAutomaticBars();
}

int g_cBoxHeights = 0;
LONG g_lBoxHeight = 0;
DWORD g_dwBoxHeightOrigin = 0;
int RecordBoxHeight(CQMToken* pToken)
{
    ++g_cBoxHeights;
    g_lBoxHeight = pToken->ParamValue(0);
    g_dwBoxHeightOrigin = pToken->m_dwOrigin;
    return 0;
}

TEST(BarRecovery, OnlyATableFormattedInABoxWithABoxDialogIsGivenItsHeightAgain)
{
    CTokTestHandler hook(kCmdBoxHeight, RecordBoxHeight);
    ENGEDITEDBOX* pSaved = g_eng.pEditedBox;
    ENGEDITEDBOX box{};
    struct ROW {
        const char* name;
        BOOL fRetry;
        bool bBox;
        int cHeights;
        // The calls expected, in order. When the box dialog cannot begin, no end call may follow,
        // and the height must be sent between the two.
        std::vector<std::string> seams;
    } rows[] = {
        {"the switch is off", FALSE, true, 0, {}},
        {"no box dialog can run", TRUE, false, 0, {"GfxBeginBoxDialog"}},
        {"a table formatted in a box", TRUE, true, 1,
         {"GfxBeginBoxDialog", "GfxSendTokenRecordResult", "GfxEndBoxDialog"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_cBoxHeights = 0;
        EngSeamCallsClear();
        // A null edited box is what keeps the dialog from beginning in the second row.
        g_eng.pEditedBox = r.bBox ? &box : nullptr;
        g_fBarTableFormatRetry = r.fRetry;
        // The answer repeats the switch and does not tell whether the height was sent: it is TRUE
        // in the second row too, where no box dialog ran.
        EXPECT_EQ(BarRetryTableFormatInBox(), r.fRetry);
        EXPECT_EQ(g_cBoxHeights, r.cHeights);
        std::vector<std::string> names;
        for (const SEAMCALL& c : EngSeamCalls())
            names.emplace_back(c.pszName);
        EXPECT_EQ(names, r.seams);
    }
    // Put back before the local box goes out of scope, as the engine would otherwise keep a
    // pointer into this function's frame.
    g_eng.pEditedBox = pSaved;
    g_fBarTableFormatRetry = FALSE;
    // Only the last row sends a height, so both recorded values belong to it.
    EXPECT_EQ(g_lBoxHeight, 2);
    EXPECT_EQ(g_dwBoxHeightOrigin, DWORD(kTokOriginProgram));
}

// ---- The component ----

struct NOTED {
    UINT uCode;
    LPARAM lIndex;
    WORD wCommand;
    BYTE bFlags;
};
std::vector<NOTED> g_noted;

LRESULT CALLBACK NoteWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_NOTIFY) {
        const auto* p = reinterpret_cast<const BARNOTIFY*>(lParam);
        // The fields are copied and the pointer is not kept, because the notification belongs to
        // the sender and need not outlive the message.
        g_noted.push_back(NOTED{p->hdr.code, p->lParam, p->wCommand, p->bFlags});
        // A single command is answered as unavailable and the rest with 0, so a bar notifying this
        // window meets both kinds of answer.
        return p->hdr.code == BARN_QUERYSTATE && p->wCommand == 0x8107 ? kBarStateUnavailable : 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST_F(BarOps, TheComponentAnswersItsOperationsAndReportsPresses)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = NoteWndProc;
    wc.lpszClassName = "BarOpsNotify";
    RegisterClassA(&wc);
    const HWND hNotify = CreateWindowExA(0, "BarOpsNotify", "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
    QMIDBARRES res;
    for (char ch : std::string("Mixed"))
        res.name.push_back(WCHAR16(ch));
    // Positions count gaps as well: the gap is item 1, which puts 0x8107 at 2 and 0x84E7 at 3. The
    // checks on lIndex below rely on these numbers.
    res.items = {{0x8106, 0}, {0, kBarCtlSeparator}, {0x8107, 0}, {0x84E7, kBarCtlCombo | kBarCtlCaption}};
    const std::vector<BYTE> data = QmidBarEncode(res);
    ASSERT_NE(WdsAdd(m_wStore, kQmidBarResourceType, Wide("Mixed").data(), -1, data.data(), LONG(data.size())), kWdsNoId);

    BAROBJECT object;
    BARCREATE c;
    c.wStore = m_wStore;
    c.hWndNotify = hNotify;
    c.pwszCaption = Wide("Mixed").data();
    // A named vector, so that the caption is still there when BarObjectCreate reads it.
    std::vector<WCHAR16> caption = Wide("Mixed");
    c.pwszCaption = caption.data();
    c.dwStyle = kBarLocTop | 1;
    HWND hWnd = nullptr;
    ASSERT_EQ(BarObjectCreate(&object, &c, &hWnd), S_OK);
    ASSERT_NE(hWnd, nullptr);
    ASSERT_NE(object.pInit, nullptr) << "the second interface was asked for";
    IBarWindow* pBar = object.pBar;
    EXPECT_EQ(QmidBarFromWindow(hWnd), pBar);

    int iControl = -1;
    EXPECT_EQ(pBar->FindControl(0x8107, &iControl), S_OK);
    EXPECT_EQ(iControl, 2);
    EXPECT_NE(pBar->FindControl(0x1234, &iControl), S_OK) << "an absent command";
    EXPECT_NE(pBar->FindControl(0, &iControl), S_OK) << "a gap is no control";

    // Pressing a control's face, then its drop arrow.
    BARCTLINFO ctl;
    ASSERT_EQ(pBar->GetControlInfo(2, &ctl), S_OK);
    g_noted.clear();
    // Two pixels in from the top left corner is the control's face. The press alone sends the
    // command; no release is needed.
    SendMessageA(hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(ctl.rc.left + 2, ctl.rc.top + 2));
    ASSERT_EQ(g_noted.size(), 1u);
    EXPECT_EQ(g_noted[0].uCode, UINT(BARN_COMMAND));
    EXPECT_EQ(g_noted[0].lIndex, 2);
    EXPECT_EQ(g_noted[0].wCommand, 0x8107);
    EXPECT_EQ(g_noted[0].bFlags, 0);
    ASSERT_EQ(pBar->GetControlInfo(3, &ctl), S_OK);
    SendMessageA(hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(ctl.rc.right - 2, ctl.rc.top + 2));
    // The list was not cleared between the two presses, so the second notification is entry 1.
    ASSERT_EQ(g_noted.size(), 2u);
    EXPECT_EQ(g_noted[1].wCommand, 0x84E7);
    EXPECT_EQ(g_noted[1].bFlags, kBarNotifyDropArrow);

    // Every control asks for its state; separators do not.
    g_noted.clear();
    EXPECT_EQ(pBar->UpdateControls(), S_OK);
    ASSERT_EQ(g_noted.size(), 3u);
    for (const NOTED& n : g_noted)
        EXPECT_EQ(n.uCode, UINT(BARN_QUERYSTATE));

    // Style and caption.
    EXPECT_EQ(pBar->SetStyle(kBarLocLeft | 2, 0), S_OK);
    DWORD dwStyle = 0;
    EXPECT_EQ(pBar->GetStyle(&dwStyle), S_OK);
    EXPECT_EQ(dwStyle, DWORD(kBarLocLeft | 2));
    std::strcpy(ctl.szCaption, "&Face");
    EXPECT_EQ(pBar->SetControlCaption(3, &ctl, TRUE), S_OK);
    g_noted.clear();
    // The mark stands before a capital F and a small f is offered, so letters match without regard
    // to case. A letter that no caption marks is refused.
    EXPECT_EQ(pBar->OfferMnemonic('f'), S_OK);
    ASSERT_EQ(g_noted.size(), 1u);
    EXPECT_EQ(g_noted[0].lIndex, 3);
    EXPECT_NE(pBar->OfferMnemonic('z'), S_OK);

    // Deleting by command: only something removed answers 0.
    EXPECT_EQ(pBar->DeleteItem(0x8106, 6), S_OK);
    EXPECT_NE(pBar->DeleteItem(0x8106, 6), S_OK);
    EXPECT_NE(pBar->FindControl(0x8106, &iControl), S_OK);

    // Saved under a new name and loaded back, the same controls.
    WORD wSaved = kWdsNoId;
    ASSERT_EQ(pBar->SaveBar(m_wStore, Wide("Saved").data(), &wSaved), S_OK);
    ASSERT_NE(wSaved, kWdsNoId);
    EXPECT_NE(pBar->SaveBar(0, Wide("Saved2").data(), &wSaved), S_OK) << "the program's own bars are read only";
    // Saved again under the same name after a change, the store keeps one bar of that name.
    EXPECT_EQ(pBar->DeleteItem(0, 5), S_OK);
    ASSERT_EQ(pBar->SaveBar(m_wStore, Wide("Saved").data(), &wSaved), S_OK);
    // The number found by name has to be the one just answered. An older bar left under the same
    // name could be found in its place.
    EXPECT_EQ(QmidBarFind(m_wStore, Wide("Saved").data()), wSaved);
    QMIDBARRES saved;
    ASSERT_TRUE(QmidBarLoad(m_wStore, wSaved, saved));
    EXPECT_EQ(saved.items.size(), 2u);
    ASSERT_EQ(pBar->SaveBar(m_wStore, Wide("Saved").data(), &wSaved), S_OK);
    // Loads the program's bar 1 in between, so that the two items seen after the next load must
    // have come from the store and are not left over from before.
    EXPECT_EQ(pBar->LoadBar(0, 1, 0), S_OK);
    BARWNDINFO info;
    ASSERT_EQ(pBar->GetBarInfo(&info), S_OK);
    EXPECT_EQ(Narrow(info.szName), "Main");
    ASSERT_EQ(pBar->LoadBar(m_wStore, QmidBarFind(m_wStore, Wide("Saved").data()), 0), S_OK);
    ASSERT_EQ(pBar->GetBarInfo(&info), S_OK);
    EXPECT_EQ(info.cItems, 2u);
    std::vector<WORD> commands;
    for (int i = 0; i < int(info.cItems); ++i) {
        ASSERT_EQ(pBar->GetControlInfo(i, &ctl), S_OK);
        commands.push_back(ctl.wCommand);
    }
    EXPECT_EQ(commands, (std::vector<WORD>{0x8107, 0x84E7}));
    // The number must be looked up and the bar decoded before the present items are given up, so a
    // failed load leaves the two controls in place.
    EXPECT_NE(pBar->LoadBar(m_wStore, 0x7777, 0), S_OK) << "no such bar";
    ASSERT_EQ(pBar->GetBarInfo(&info), S_OK);
    EXPECT_EQ(info.cItems, 2u) << "a failed load keeps the bar";

    // Both interfaces hold a reference to the one object. The window is destroyed once both are
    // released, and the notify window goes after it.
    object.pInit->Release();
    object.pBar->Release();
    EXPECT_FALSE(IsWindow(hWnd)) << "the window goes with the object";
    DestroyWindow(hNotify);
}

TEST(BarResources, DamagedBarsAreRefused)
{
    QMIDBARRES bar;
    bar.name = {'A', 'B'};
    bar.items = {{1, 0}, {2, 0}};
    std::vector<BYTE> v = QmidBarEncode(bar);
    QMIDBARRES out;
    ASSERT_TRUE(QmidBarDecode(v.data(), v.size(), out));
    EXPECT_EQ(out.items.size(), 2u);
    // One byte less cuts into the last item. The decoder must refuse the whole bar and not answer
    // with the items that fit.
    EXPECT_FALSE(QmidBarDecode(v.data(), v.size() - 1, out)) << "short of its last item";
    // Raises the low byte of the name's length from 2 to 200 while the data stays the same size.
    v[0] = 200;
    EXPECT_FALSE(QmidBarDecode(v.data(), v.size(), out)) << "a name longer than a bar's";
    EXPECT_FALSE(QmidBarDecode(nullptr, 0, out));
}

}  // namespace
