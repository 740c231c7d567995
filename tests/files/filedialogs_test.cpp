// filedialogs_test.cpp: the file dialogs' configuration read back from a real broker object: the
// remembered 52-byte record and the flag rules on a real registry store, the browse set-up by
// pattern, the save type list and the format of a chosen type, the registry lists of recent
// values, the answers given to the component; and the open and insert dialog commands, whose
// dialog is a scripted object around the broker's own (the sent tokens caught by test handlers).
#include "bars/barrefresh.h"
#include "buildpaths.h"
#include "files/filedialogs.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/startup.h"
#include "core/token.h"
#include "files/brokerui.h"
#include "files/fileopen.h"
#include "files/filepaths.h"
#include "files/reportcheck.h"
#include "platform/com/comclass.h"
#include "platform/com/variant.h"
#include "platform/maker/ofob/ofobint.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/codepage.h"
#include "reference/recordsort.h"
#include "support/dlgsupport.h"
#include "support/seamcalls.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Written without the root, which SysRegDeleteTree takes as its own argument. It must name the
// same key as kFilDlgSettingsKey, or the deletes would leave an old record in place.
constexpr char kSettingsSubKey[] = "Software\\Tavix\\Quillmark\\10\\Open Dialog Settings";

std::string Text(UINT n)
{
    return WresLoadText(0, n);
}

std::string Narrow(const std::u16string& ws)
{
    return PlatUtf16ToUtf8(ws.c_str(), ws.size());
}

// A property as the test compares it: "res:N" for a component resource, "int:N" for a number,
// else the text; "" when unset.
std::string Prop(SYSBROKEROBJ* pDlg, DWORD dwPropId)
{
    // The variant is set up first so that the clear at the end is valid whichever branch ran. A
    // failed read and an unset property both come out as "".
    VARIANT var;
    VariantInit(&var);
    if (FAILED(SysBrokerObjGet(pDlg, dwPropId, &var)))
        return "";
    std::string str;
    RECT rc{};
    LONG l = 0;
    std::u16string ws;
    // The order of the tests matters. A resource reference travels in a rectangle: left is the
    // number, bottom the tag, top 0 and right 160. {4099, 0, 160, tag} gives "res:4099"; another
    // top or right adds "?", so the comparison with the expected text fails.
    if (var.vt == VT_I4 && SUCCEEDED(SysVariantGetInt(&var, &l)))
        str = "int:" + std::to_string(l);
    else if (SUCCEEDED(SysVariantGetRect(&var, &rc)) && rc.bottom == kFilComponentResourceTag)
        str = "res:" + std::to_string(rc.left) + (rc.top == 0 && rc.right == 160 ? "" : "?");
    else if (SUCCEEDED(SysVariantGetWholeText(&var, ws)))
        str = Narrow(ws);
    VariantClear(&var);
    return str;
}

// Writes the settings value with cb bytes of the record (52 is the right size).
void PutSettings(const char* pszValue, const FILDLGSETTINGS& s, DWORD cb, DWORD dwType = REG_BINARY)
{
    // Thirteen 4-byte fields make the 52 bytes: flags at 0, position at 4 to 19, view mode at 20,
    // sort at 24, size at 28 to 43, the two views at 44 and 48. This order is the stored layout
    // and must not follow a change of the struct.
    const LONG al[13] = {LONG(s.dwFlags), s.rcPosition.left, s.rcPosition.top, s.rcPosition.right,
                         s.rcPosition.bottom, s.lViewMode, s.lSort, s.rcSize.left, s.rcSize.top,
                         s.rcSize.right, s.rcSize.bottom, s.lView1, s.lView2};
    // At least 52 bytes are allocated so that the loop below fits even when cb is 4 or 51. Only cb
    // of them are written to the registry; with 53 the last one is zero.
    std::vector<BYTE> bytes(std::max<DWORD>(cb, 52), 0);
    // Each field is laid out lowest byte first: 0x80400 becomes 00 04 08 00.
    for (int i = 0; i < 13; ++i)
        for (int k = 0; k < 4; ++k)
            bytes[size_t(4 * i + k)] = BYTE(DWORD(al[i]) >> (8 * k));
    CSysRegKey key(kFilDlgSettingsKey);
    // In a helper, ASSERT leaves only the helper. The test that called it runs on, marked as
    // failed.
    ASSERT_TRUE(key.IsOpen());
    ASSERT_EQ(key.SetValue(pszValue, dwType, bytes.data(), cb, FALSE, TRUE), ERROR_SUCCESS);
}

std::vector<BYTE> GetSettingsBytes(const char* pszValue)
{
    CSysRegKey key(kFilDlgSettingsKey);
    // Larger than the record on purpose, so that a value of the wrong size is returned with its
    // real length. A value that cannot be read gives an empty vector, which tests take as not
    // written.
    BYTE ab[100] = {};
    DWORD cb = sizeof ab;
    if (key.QueryValue(pszValue, nullptr, nullptr, ab, &cb, FALSE) != ERROR_SUCCESS)
        return {};
    return {ab, ab + cb};
}

// Puts four bytes back together, lowest first. There is no bounds check, so callers assert the
// size of 52 before they use it.
DWORD At(const std::vector<BYTE>& b, size_t i)
{
    return DWORD(b[i]) | DWORD(b[i + 1]) << 8 | DWORD(b[i + 2]) << 16 | DWORD(b[i + 3]) << 24;
}

// ---- The scripted dialog: the broker's own object, whose run is the test's ------------------------

struct SCRIPTSTEP {
    // One step serves one run of the dialog. Its fields are applied in Run, after the properties
    // the program set have been recorded.
    LONG lAnswer = 0;                           // 1 OK, 0 cancelled
    std::vector<std::string> chosen;            // paths
    LONG lClosedBy = 0;                         // 139283 written when not 0
    std::string strEndFolder;                   // the folder the user went to, when not empty
    // 0 is a real answer, a clear check box, so -1 has to stand for "not written".
    LONG lCheck = -1;                           // 139270 written when not -1
};
// Indexed by g_cRuns, so a test that sets a second script must also put g_cRuns back to 0.
std::vector<SCRIPTSTEP> g_script;
int g_cRuns = 0;
// Copied while the dialog runs, since the program may change the object or let it go afterwards. A
// property that could not be read has no entry, and looking it up with [] yields "".
std::vector<std::map<DWORD, std::string>> g_seenAtRun;   // chosen properties at each run
LONG_PTR g_lContextAtRun = -1;
int g_nHoldAtRun = -1;                           // the bars' customisation holds open at the last run
std::string g_strOwnerAnswer;                    // what the owner answered for 139279 at the last run
const DWORD kWatched[] = {kOfobDlgFlags, kOfobDlgTitle, kOfobDlgButton, kOfobDlgName, kOfobDlgTypeList,
                          kOfobDlgType, kOfobDlgDefaultExt, kOfobDlgFolder};

// Takes over the references in the vector it is given and releases them when it ends. Next adds a
// reference of its own for each item handed out, so the caller's pointers outlive the enumerator.
class CEnumPaths final : public CComObjectOf<IEnumMoniker, IID_IEnumMoniker> {
public:
    explicit CEnumPaths(std::vector<IMoniker*> items) : m_items(std::move(items)) {}
    HRESULT Next(ULONG celt, IMoniker** rgelt, ULONG* pcFetched) override
    {
        ULONG c = 0;
        // With three items and requests for two, the first call gives two and S_OK, the second
        // gives one and S_FALSE.
        while (c < celt && m_i < m_items.size()) {
            rgelt[c] = m_items[m_i++];
            rgelt[c++]->AddRef();
        }
        if (pcFetched != nullptr)
            *pcFetched = c;
        return c == celt ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG) override { return E_NOTIMPL; }
    HRESULT Reset() override
    {
        m_i = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumMoniker**) override { return E_NOTIMPL; }

private:
    ~CEnumPaths() override
    {
        for (IMoniker* p : m_items)
            p->Release();
    }
    std::vector<IMoniker*> m_items;
    size_t m_i = 0;
};

// Leaves the storage of properties to a real broker dialog, so what the program writes is
// converted and read back as usual. Only running the dialog and listing the chosen items are
// replaced by the script.
class CScriptedDialog final : public CComObjectOf<IOfobFileDialog, IID_IOfobProps, IID_IOfobFileDialog> {
public:
    // The inner dialog is made by a direct call. Going through the registered class would reach
    // the scripted factory while it is published, and each dialog would make another.
    CScriptedDialog() { (void)OfobFileDialogCreate(IID_IOfobFileDialog, reinterpret_cast<void**>(&m_pInner)); }
    HRESULT Access(DWORD dwOp, DWORD a, DWORD b, DWORD dwPropId, VARIANT* pvar) override
    {
        return m_pInner->Access(dwOp, a, b, dwPropId, pvar);
    }
    HRESULT PropertyType(DWORD dwPropId, VARTYPE* pvt) override { return m_pInner->PropertyType(dwPropId, pvt); }
    HRESULT Connect(ULONG_PTR c, DWORD f, IUnknown* p) override
    {
        // The owner is noted on the way through, so that Run can question it, and the inner object
        // still gets the connection.
        if (c == kOfobOwnerConnect)
            m_pOwner = p;
        return m_pInner->Connect(c, f, p);
    }
    HRESULT Disconnect(ULONG_PTR c, DWORD f) override { return m_pInner->Disconnect(c, f); }
    HRESULT Run(HWND, DWORD, LONG* plResult) override
    {
        std::map<DWORD, std::string> seen;
        for (DWORD id : kWatched) {
            VARIANT var;
            VariantInit(&var);
            std::u16string ws;
            LONG l = 0;
            if (SUCCEEDED(m_pInner->GetProperty(id, &var))) {
                if (SUCCEEDED(SysVariantGetInt(&var, &l)))
                    seen[id] = "int:" + std::to_string(l);
                else if (SUCCEEDED(SysVariantGetWholeText(&var, ws)))
                    seen[id] = Narrow(ws);
            }
            VariantClear(&var);
        }
        // The snapshot is stored before the step writes anything, so it shows the program's set-up
        // and not the script's results.
        g_seenAtRun.push_back(seen);
        g_lContextAtRun = g_filDialogs.lContext;
        g_nHoldAtRun = BarCustomizationHoldDepth();
        g_strOwnerAnswer = AskOwner(kFilAskAppName);
        // A run beyond the end of the script gets a default step, which cancels. A command that
        // keeps showing the dialog therefore comes to an end.
        const SCRIPTSTEP step = size_t(g_cRuns) < g_script.size() ? g_script[size_t(g_cRuns)] : SCRIPTSTEP{};
        ++g_cRuns;
        // Paths count only with OK. After a cancel the enumeration is empty, even if the step
        // lists some.
        m_chosen = step.lAnswer == 1 ? step.chosen : std::vector<std::string>{};
        if (step.lClosedBy != 0)
            PutInt(kOfobDlgClosedBy, step.lClosedBy);
        if (step.lCheck != -1)
            PutInt(kOfobDlgCheck, step.lCheck);
        if (!step.strEndFolder.empty()) {
            // The folder goes in as the broker's client writes a path: as the path's item-ID list.
            SYSBROKEROBJ wrap{};
            (void)SysBrokerObjInit(&wrap, nullptr, m_pInner);
            // Widens byte by byte, which is right only for ASCII, so the test folder's path has to
            // be ASCII.
            const std::u16string ws(step.strEndFolder.begin(), step.strEndFolder.end());
            (void)SysBrokerObjSetWide(&wrap, kOfobPropPlainPath, ws.c_str());
            SysBrokerObjRelease(&wrap);
            VARIANT var;
            VariantInit(&var);
            // The old flags are read first and the folder-changed bit is added to them. Writing
            // the bit alone would wipe those the program set.
            LONG lFlags = 0;
            if (SUCCEEDED(m_pInner->GetProperty(kOfobDlgFlags, &var)))
                (void)SysVariantGetInt(&var, &lFlags);
            VariantClear(&var);
            PutInt(kOfobDlgFlags, lFlags | LONG(kFilDlgFolderChanged));
        }
        *plResult = step.lAnswer;
        // A cancelled run succeeds as a call too; the user's answer travels in plResult.
        return S_OK;
    }
    HRESULT EnumItems(DWORD, IUnknown** ppEnum) override
    {
        // The references that OfobItemCreate gives are passed on to the enumerator, so nothing is
        // released here. A path for which no item can be made is left out.
        std::vector<IMoniker*> items;
        for (const std::string& str : m_chosen) {
            std::u16string ws(str.begin(), str.end());
            IMoniker* p = nullptr;
            if (SUCCEEDED(OfobItemCreate(ws.c_str(), IID_IMoniker, reinterpret_cast<void**>(&p))))
                items.push_back(p);
        }
        *ppEnum = new CEnumPaths(std::move(items));
        return S_OK;
    }
    HRESULT Reserved9() override { return E_NOTIMPL; }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT GetProperty(DWORD dwPropId, VARIANT* pvar) override { return m_pInner->GetProperty(dwPropId, pvar); }
    HRESULT PutProperty(DWORD dwPropId, const VARIANT* pvar) override { return m_pInner->PutProperty(dwPropId, pvar); }

private:
    // What the component's owner answers for a property ("none" without an owner or an answer).
    std::string AskOwner(DWORD dwPropId)
    {
        // The interface is asked for afresh and released after the one read, so the dialog keeps
        // no hold on its owner.
        IOfobProps* pProps = nullptr;
        if (m_pOwner == nullptr ||
            FAILED(m_pOwner->QueryInterface(IID_IOfobProps, reinterpret_cast<void**>(&pProps))))
            return "none";
        VARIANT var;
        VariantInit(&var);
        std::u16string ws;
        const HRESULT hr = pProps->Access(kOfobRead, 0, 0, dwPropId, &var);
        pProps->Release();
        const std::string str = SUCCEEDED(hr) && SUCCEEDED(SysVariantGetWholeText(&var, ws)) ? Narrow(ws) : "none";
        VariantClear(&var);
        return str;
    }
    void PutInt(DWORD dwPropId, LONG l)
    {
        VARIANT var;
        VariantInit(&var);
        (void)SysVariantPutInt(&var, l);
        (void)m_pInner->PutProperty(dwPropId, &var);
    }
    ~CScriptedDialog() override
    {
        if (m_pInner != nullptr)
            m_pInner->Release();
    }
    IOfobFileDialog* m_pInner = nullptr;
    IUnknown* m_pOwner = nullptr;              // not AddRef'd: the owner lives as long as the process
    // Filled by Run and read by EnumItems, so it is empty until the dialog has been run.
    std::vector<std::string> m_chosen;
};

HRESULT MakeScripted(REFIID riid, void** ppv)
{
    // The Release below gives up the creator's reference and leaves the one from QueryInterface
    // with the caller. If the interface is not known, it ends the object.
    auto* p = new CScriptedDialog;
    const HRESULT hr = p->QueryInterface(riid, ppv);
    p->Release();
    return hr;
}
// Static, because the class registration refers to it for as long as the test runs.
CComMakerFactory g_scriptedFactory(MakeScripted);

// ---- The fixture ----------------------------------------------------------------------------------

class FileDialogTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // The program's settings are globals. They are copied here and put back in TearDown, so a
        // test may change them freely.
        m_savedFiles = g_appFileSettings;
        m_savedEnv = g_appEnvSettings;
        m_savedOpen = g_filOpenDoc;
        g_filDialogs = FILDIALOGSTATE{};
        // Without this, a record stored by an earlier test would feed its flags and rectangles
        // into the next dialog.
        SysRegDeleteTree(HKEY_CURRENT_USER, kSettingsSubKey);
        std::strcpy(g_appFileSettings.szDefaultExtension, "qmd");
        std::strcpy(g_appFileSettings.szSaveFormat, "Beta");
        g_appFileSettings.fUseDefaultExtension = 1;
        g_appFileSettings.fExplorerDialogs = 1;
        g_appFileSettings.fUseOdma = 1;
        g_appFileSettings.wSaveFormatIndex = 1;
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        // Whatever is still published is withdrawn and the broker's factories are flushed before
        // the real classes are published, so that m_dlg is made by those.
        OfobRevoke();
        SysBrokerFlushFactories();
        ASSERT_EQ(OfobPublish(), S_OK);
        ASSERT_TRUE(SUCCEEDED(SysBrokerObjCreate(&m_dlg, nullptr)));
        g_script.clear();
        g_cRuns = 0;
        g_seenAtRun.clear();
    }
    void TearDown() override
    {
        // Objects go first, then the class registrations, then COM itself. The reverse would
        // release an object after COM was shut down.
        SysBrokerObjRelease(&m_dlg);
        // The cookie is set only in tests that called UseScriptedDialog.
        if (m_dwScripted != 0)
            (void)CoRevokeClassObject(m_dwScripted);
        SysBrokerFlushFactories();
        OfobRevoke();
        CoUninitialize();
        g_appFileSettings = m_savedFiles;
        g_appEnvSettings = m_savedEnv;
        g_filOpenDoc = m_savedOpen;
        g_filDialogs = FILDIALOGSTATE{};
        ReportTest::TearDown();
    }
    // From here on every dialog the program makes is the scripted one.
    void UseScriptedDialog()
    {
        // The real class has to be withdrawn first so that the class ID leads to the scripted
        // factory. m_dlg, made in SetUp, remains a real broker dialog, and tests use it afterwards
        // to read the stored record.
        OfobRevoke();
        SysBrokerFlushFactories();
        ASSERT_EQ(CoRegisterClassObject(CLSID_OfobFileDialog, &g_scriptedFactory, CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &m_dwScripted),
                  S_OK);
    }
    std::string File(const char* pszName)
    {
        const std::string str = TestHome() + "/" + pszName;
        std::ofstream(str) << "x";
        return str;
    }
    // Cuts off the "int:" that Prop puts in front. If the flags were never set, Prop gives "" and
    // substr throws, which fails the test.
    LONG Flags() { return std::stol(Prop(&m_dlg, kOfobDlgFlags).substr(4)); }

    SYSBROKEROBJ m_dlg{};
    DWORD m_dwScripted = 0;
    APPFILESETTINGS m_savedFiles{};
    APPENVSETTINGS m_savedEnv{};
    FILOPENDOC m_savedOpen{};
};

// ---- The remembered record and the flag rules -----------------------------------------------------

TEST_F(FileDialogTest, OpenFlagsFollowTheRulesOnWhatWasStored)
{
    // dwStored is what the registry holds and dwCaller what the command asks for. fStored tells a
    // record with flags 0 from no record at all.
    struct ROW {
        const char* name;
        DWORD dwStored;
        bool fStored;
        DWORD dwCaller;
        DWORD fExplorer;
        DWORD fOdma;
        DWORD dwExpected;
    };
    // 0x80000 and 0x400 are the ground value, 0x80400. Stored 0x8804 with caller 0x8004 shows the
    // copying: 0x8000 and 0x4 are asked for and stay, 0x800 is not and goes, which gives 0x88404.
    // Document management needs both the caller's 0x10000 and the setting, which gives 0x90400.
    const ROW rows[] = {
        {"nothing stored: the rules alone", 0, false, 0, 1, 1, 0x80400},
        {"0x2, 0x100 and 0x200 cleared, 0x400 set", 0x302, true, 0, 1, 1, 0x80400},
        {"caller keeps 0x400 clear", 0x400, true, 0x10000000, 1, 1, 0x80000},
        {"caller's 0x8000, 0x4, 0x800 copied", 0x8804, true, 0x8004, 1, 1, 0x88404},
        {"stored 0x8000 dropped when not asked", 0x8000, true, 0, 1, 1, 0x80400},
        {"caller's 0x300 added", 0, true, 0x300, 1, 1, 0x80700},
        {"check box shown when asked", 0, true, 0x1, 1, 1, 0x80401},
        {"check box hidden when not asked", 0x1, true, 0, 1, 1, 0x80400},
        {"old style without explorer dialogs", 0, true, 0, 0, 1, 0x80440},
        {"old style cleared with them", 0x40, true, 0, 1, 1, 0x80400},
        {"document management asked and on", 0, true, 0x10000, 1, 1, 0x90400},
        {"document management asked but off", 0x10000, true, 0x10000, 1, 0, 0x80400},
        {"document management on but not asked", 0x10000, true, 0, 1, 1, 0x80400},
        {"a folder change of the last run is not an input", 0x1000, true, 0, 1, 1, 0x80400},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Clears the previous row's record; otherwise the row with nothing stored would still find
        // one.
        SysRegDeleteTree(HKEY_CURRENT_USER, kSettingsSubKey);
        if (r.fStored) {
            FILDLGSETTINGS s{};
            s.dwFlags = r.dwStored;
            PutSettings(kFilDlgPositionValue, s, 52);
        }
        g_appFileSettings.fExplorerDialogs = r.fExplorer;
        g_appFileSettings.fUseOdma = r.fOdma;
        // A new object for each row, because properties set by the row before would stay on the
        // old one.
        SysBrokerObjRelease(&m_dlg);
        ASSERT_TRUE(SUCCEEDED(SysBrokerObjCreate(&m_dlg, nullptr)));
        // Left unset, so the flags compared below must have been written by the loader. Dialog and
        // record have to agree.
        FILDLGSETTINGS s;
        FilLoadOpenDialogSettings(&m_dlg, &s, r.dwCaller, FALSE);
        EXPECT_EQ(DWORD(Flags()), r.dwExpected);
        EXPECT_EQ(s.dwFlags, r.dwExpected);
    }
}

TEST_F(FileDialogTest, SaveFlagsFollowTheRules)
{
    struct ROW {
        const char* name;
        DWORD dwStored;
        DWORD dwCaller;
        DWORD dwExpected;
    };
    // The ground value 0x100B80 is 0x100000, 0x800, 0x200, 0x100 and 0x80. The caller's 0x8000
    // makes it 0x108B80 and the caller's 0x1 makes it 0x100B81, while a stored 0x1 alone changes
    // nothing.
    const ROW rows[] = {
        {"save bits set, 0x400 and 0x4 cleared", 0x404, 0, 0x100B80},
        {"caller's default extension copied", 0, 0x8000, 0x108B80},
        {"password check box", 0, 0x1, 0x100B81},
        {"an open's check box is not kept", 0x1, 0, 0x100B80},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FILDLGSETTINGS stored{};
        stored.dwFlags = r.dwStored;
        // This is the value the open tests use as well, so bits left by an open can reach a save
        // and have to be filtered out.
        PutSettings(kFilDlgPositionValue, stored, 52);
        SysBrokerObjRelease(&m_dlg);
        ASSERT_TRUE(SUCCEEDED(SysBrokerObjCreate(&m_dlg, nullptr)));
        FILDLGSETTINGS s;
        FilLoadSaveDialogSettings(&m_dlg, &s, r.dwCaller);
        EXPECT_EQ(DWORD(Flags()), r.dwExpected);
    }
    // m_dlg is the last row's object, whose caller did not ask for the check box. The labels are
    // set all the same.
    EXPECT_EQ(Prop(&m_dlg, kOfobDlgCheckLabel), Text(kFilStrPasswordLabel));
    EXPECT_EQ(Prop(&m_dlg, kOfobDlgSummaryLabel), Text(kFilStrSummaryLabel));
}

TEST_F(FileDialogTest, TheRecordGivesRectanglesAndViewsOnlyWhenWholeAndSet)
{
    // An all-zero rectangle and a zero view count as not given, so these two fields must leave
    // their properties unset even when the record is accepted.
    FILDLGSETTINGS s{};
    s.rcPosition = {10, 20, 410, 320};
    s.lViewMode = 3;
    s.lSort = 5;
    s.rcSize = {0, 0, 0, 0};                   // not given
    s.lView1 = 7;
    s.lView2 = 0;                              // not given
    struct ROW {
        const char* name;
        DWORD cb;
        DWORD dwType;
        bool fTaken;
    };
    // The record is taken whole or not at all: 51 and 53 bytes are both refused. Of the types,
    // binary and the program's raw type pass.
    const ROW rows[] = {
        {"52 bytes", 52, REG_BINARY, true},
        {"one byte short", 51, REG_BINARY, false},
        {"one byte long", 53, REG_BINARY, false},
        {"the program's raw type", 52, kSysRegTypeRaw, true},
        {"a number", 4, REG_DWORD, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        PutSettings(kFilDlgPositionValue, s, r.cb, r.dwType);
        SysBrokerObjRelease(&m_dlg);
        ASSERT_TRUE(SUCCEEDED(SysBrokerObjCreate(&m_dlg, nullptr)));
        FILDLGSETTINGS got;
        FilLoadOpenDialogSettings(&m_dlg, &got, 0, FALSE);
        RECT rc{};
        // The read of the rectangle itself must fail when the record is refused, which is stronger
        // than finding zeros in it.
        EXPECT_EQ(SUCCEEDED(SysBrokerObjGetRect(&m_dlg, kOfobDlgPosition, &rc)), r.fTaken);
        if (r.fTaken) {
            EXPECT_EQ(rc.left, 10);
            EXPECT_EQ(rc.bottom, 320);
        }
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgSize), "");
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgView1), r.fTaken ? "int:7" : "");
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgView2), "");
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgViewMode), r.fTaken ? "int:3" : "");
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgSort), r.fTaken ? "int:5" : "");
    }
    // The one-shot view reset makes the view mode 2 once.
    PutSettings(kFilDlgPositionValue, s, 52);
    // The stored view mode is 3, so a 2 can only come from this flag. The second load on the same
    // object goes back to 3.
    g_filDialogs.fViewResetPending = TRUE;
    FILDLGSETTINGS got;
    FilLoadOpenDialogSettings(&m_dlg, &got, 0, FALSE);
    EXPECT_EQ(Prop(&m_dlg, kOfobDlgViewMode), "int:2");
    EXPECT_FALSE(g_filDialogs.fViewResetPending);
    FilLoadOpenDialogSettings(&m_dlg, &got, 0, FALSE);
    EXPECT_EQ(Prop(&m_dlg, kOfobDlgViewMode), "int:3");
}

TEST_F(FileDialogTest, StoringWritesTheFieldsInOrderWithoutTheSaveBit)
{
    FILDLGSETTINGS s{};
    // Loading first gives the dialog and the record the save flags 0x100B80. Stored, they must
    // read 0xB80.
    FilLoadSaveDialogSettings(&m_dlg, &s, 0);
    // The numbers 1 to 12 are all different, so two fields written in each other's place would
    // show.
    const RECT rcPos{1, 2, 3, 4};
    const RECT rcSize{5, 6, 7, 8};
    ASSERT_TRUE(SUCCEEDED(SysBrokerObjSetRect(&m_dlg, kOfobDlgPosition, &rcPos)));
    ASSERT_TRUE(SUCCEEDED(SysBrokerObjSetRect(&m_dlg, kOfobDlgSize, &rcSize)));
    ASSERT_TRUE(SUCCEEDED(SysBrokerObjSetInt(&m_dlg, kOfobDlgViewMode, 9)));
    ASSERT_TRUE(SUCCEEDED(SysBrokerObjSetInt(&m_dlg, kOfobDlgSort, 10)));
    ASSERT_TRUE(SUCCEEDED(SysBrokerObjSetInt(&m_dlg, kOfobDlgView1, 11)));
    ASSERT_TRUE(SUCCEEDED(SysBrokerObjSetInt(&m_dlg, kOfobDlgView2, 12)));
    // TRUE selects the value for folder dialogs; the ordinary position value must stay missing.
    FilStoreDialogSettings(&m_dlg, &s, TRUE);
    const std::vector<BYTE> b = GetSettingsBytes(kFilDlgFolderPositionValue);
    ASSERT_EQ(b.size(), 52u);
    EXPECT_EQ(At(b, 0), 0x000B80u) << "0x100000 is never stored";
    // The size, 5 to 8, comes after view mode 9 and sort 10, because the stored layout puts those
    // two between the rectangles.
    const DWORD expected[12] = {1, 2, 3, 4, 9, 10, 5, 6, 7, 8, 11, 12};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(At(b, size_t(4 + 4 * i)), expected[i]) << "field at " << 4 + 4 * i;
    EXPECT_TRUE(GetSettingsBytes(kFilDlgPositionValue).empty()) << "only the matching value is written";
}

// ---- The browse set-up ----------------------------------------------------------------------------

TEST_F(FileDialogTest, BrowseSetUpByPattern)
{
    // These two extensions have to be set and switched on before the set-up runs; only then do
    // "*.mfm" and "*.mdt" get an entry of their own at the end of the list.
    std::strcpy(g_appFileSettings.szFormExtension, "mfm");
    std::strcpy(g_appFileSettings.szDataExtension, "mdt");
    g_appFileSettings.fUseFormExtension = 1;
    g_appFileSettings.fUseDataExtension = 1;
    char szLast[kFilPathMax];
    // The registry path is asked from the program, so the table need not spell it out.
    ASSERT_TRUE(FilLastOpenedValuePath(szLast, sizeof szLast));
    const std::string strLast = szLast;
    const std::string strPattern = Text(kFilStrPatternTypes);
    struct ROW {
        const char* name;
        const char* pszPattern;
        std::string strList;
        std::string strType;
        std::string strName;
        std::string strLastValue;
    };
    // Known patterns select a component resource or a bracketed entry; an unknown one such as
    // "*.txt" falls back to type res:0 and the name "*.*". "*.DB" is treated as unknown too, since
    // the database test minds the case. The two database rows expect no remembered folder value.
    const ROW rows[] = {
        {"all files", "*.*", Text(kFilStrOpenTypes), "res:0", "*.*", strLast},
        {"merge forms", "*.frm", "res:4099", "res:4099", "*.frm", strLast},
        {"merge data", "*.dat", "res:4098", "res:4098", "*.dat", strLast},
        {"templates", "*.QMT", "res:4097", "res:4097", "*.QMT", strLast},
        {"macros", "*.qxm", "res:4100", "res:4100", "*.qxm", kFilLastMacrosValue},
        {"class files", "*.class", "res:14", "res:14", "*.*", kFilLastClassValue},
        {"databases", "*.db", strPattern, "(*.db)", "*.db", ""},
        {"tables", "*.tbw", strPattern, "(*.tbw)", "*.tbw", ""},
        {"the database pattern in other case", "*.DB", strPattern, "res:0", "*.*", strLast},
        {"a merge form extension", "*.mfm", strPattern + "|" + Text(kFilStrMergeFormType) + " (*.mfm)",
         Text(kFilStrMergeFormType) + " (*.mfm)", "*.mfm", strLast},
        {"a merge data extension", "*.mdt", strPattern + "|" + Text(kFilStrMergeDataType) + " (*.mdt)",
         Text(kFilStrMergeDataType) + " (*.mdt)", "*.mdt", strLast},
        {"another pattern", "*.txt", strPattern, "res:0", "*.*", strLast},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SysBrokerObjRelease(&m_dlg);
        ASSERT_TRUE(SUCCEEDED(SysBrokerObjCreate(&m_dlg, nullptr)));
        // The name "x.qmd" is passed in each row but does not appear in the name field, which
        // shows the pattern or "*.*".
        FilSetupBrowseRequest(&m_dlg, "/some/folder", "x.qmd", r.pszPattern, "Title", "Go", 0x8004, 0, FALSE);
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgTypeList), r.strList);
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgType), r.strType);
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgName), r.strName);
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgLastFolderKey), r.strLastValue);
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgFolder), "/some/folder");
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgTitle), "Title");
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgButton), "Go");
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgDefaultExt), r.pszPattern) << "flag 0x8000 gives the pattern";
        EXPECT_EQ(DWORD(Flags()) & kFilDlgMultiple, 0u) << "a browse never chooses several";
    }
}

TEST_F(FileDialogTest, BrowseSetUpForGraphicsAndFolders)
{
    FilSetupBrowseRequest(&m_dlg, "/f", "", "*.*", "T", "B", 0, kFilKindGraphics, FALSE);
    const std::string strList = Prop(&m_dlg, kOfobDlgTypeList);
    char sz[100];
    // The length is asserted before the search, because an empty name would be found in any list
    // and prove nothing.
    ASSERT_GT(WcvtQueryTypeNameAndExt(kWcvtPng, sz, sizeof sz), 0);
    EXPECT_NE(strList.find(sz), std::string::npos) << strList;
    ASSERT_GT(WcvtQueryTypeNameAndExt(kWcvtGif, sz, sizeof sz), 0);
    EXPECT_NE(strList.find(sz), std::string::npos) << strList;
    EXPECT_EQ(Prop(&m_dlg, kOfobDlgLastFolderKey), kFilLastGraphicsValue);
    EXPECT_EQ(Prop(&m_dlg, kOfobDlgDefaultExt), "") << "no default extension without 0x8000";

    SysBrokerObjRelease(&m_dlg);
    ASSERT_TRUE(SUCCEEDED(SysBrokerObjCreate(&m_dlg, nullptr)));
    // With the folder argument TRUE, the merge-form pattern no longer selects its resource: both
    // list and type are res:0.
    FilSetupBrowseRequest(&m_dlg, "/f", "", "*.frm", "T", "B", 0x100, 0, TRUE);
    EXPECT_EQ(Prop(&m_dlg, kOfobDlgTypeList), "res:0");
    EXPECT_EQ(Prop(&m_dlg, kOfobDlgType), "res:0");
    EXPECT_EQ(DWORD(Flags()) & 0x300u, 0x100u) << "the caller's folder bit";
}

// ---- Type lists and formats -----------------------------------------------------------------------

// A provider of four codes; code 13 has no name.
int FourCodes(WORD* pw, int c, DWORD)
{
    // Answers the full count of 4 whatever the buffer holds. A null buffer asks for the count
    // alone, and c limits how many codes are written.
    const WORD codes[] = {10, 11, 12, 13};
    for (int i = 0; pw != nullptr && i < c && i < 4; ++i)
        pw[i] = codes[i];
    return 4;
}
int NameFour(int nFormat, LPSTR psz, int cb)
{
    // The bytes EF BC A2 are the full-width B in UTF-8. The literal is split before "eta" because
    // "e" is a hex digit and would be read as part of the escape. Code 13 has an empty name and so
    // answers length 0.
    const char* pszName = nFormat == 10   ? "Delta (*.d)"
                          : nFormat == 11 ? "\xEF\xBC\xA2" "eta (*.b)"    // a full-width B
                          : nFormat == 12 ? "Alpha (*.a)"
                                          : "";
    std::snprintf(psz, size_t(cb), "%s", pszName);
    // The length of the whole name, even if the buffer was too small for it.
    return int(std::strlen(pszName));
}
// A provider with nothing to offer, for checking that the outputs are emptied.
int NoCodes(WORD*, int, DWORD)
{
    return 0;
}

TEST_F(FileDialogTest, TheTypeListIsSortedIgnoringWidthWithTheCodesInListOrder)
{
    std::vector<WORD> codes;
    std::string strNames;
    // Four codes are offered and three counted: the one without a name is left out.
    EXPECT_EQ(FilBuildTypeList(FourCodes, NameFour, &codes, &strNames, 0), 3);
    // A sort by bytes would put the full-width B, which starts with 0xEF, behind Delta. Ignoring
    // width places it between Alpha and Delta, and the codes 12, 11, 10 move along with their
    // names.
    EXPECT_EQ(strNames, "Alpha (*.a)|\xEF\xBC\xA2" "eta (*.b)|Delta (*.d)");
    EXPECT_EQ(codes, (std::vector<WORD>{12, 11, 10}));
    // Both outputs still hold the first result here, so empty ones show that the call cleared
    // them.
    EXPECT_EQ(FilBuildTypeList(NoCodes, NameFour, &codes, &strNames, 0), 0);
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(strNames.empty());
    // The same comparison on its own: full-width "Beta" sorts before "Delta" and is equal to the
    // plain "Beta".
    EXPECT_LT(FilCompareTypeNames("\xEF\xBC\xA2" "eta", "Delta"), 0);
    EXPECT_EQ(FilCompareTypeNames("\xEF\xBC\xA2" "eta", "Beta"), 0);
    EXPECT_GT(FilCompareTypeNames("Delta", "Beta"), 0);
}

TEST_F(FileDialogTest, TheChosenTypeGivesTheFormat)
{
    // Types count from 1, so type 1 is codes[0], which is 12, and type 3 is codes[2], which is 10.
    const std::vector<WORD> codes{12, 11, 10};
    struct ROW {
        const char* name;
        LONG nType;
        WORD wIndex;
        BOOL fSelection;
        bool fList;
        WORD wExpected;
    };
    // Type 0 means the format follows the save format index: 0 to 4 give 6, 4, 3, 67 and 69, and
    // an index outside gives 4. Type 4 is beyond the three codes and is handled as type 0, so
    // index 3 gives 67. A selection or a missing list gives 4 whatever the index.
    const ROW rows[] = {
        {"first type", 1, 1, FALSE, true, 12},
        {"third type", 3, 1, FALSE, true, 10},
        {"type 0, index 0", 0, 0, FALSE, true, 6},
        {"type 0, index 1", 0, 1, FALSE, true, 4},
        {"type 0, index 2", 0, 2, FALSE, true, 3},
        {"type 0, index 3", 0, 3, FALSE, true, 67},
        {"type 0, index 4", 0, 4, FALSE, true, 69},
        {"type 0, an index past the table", 0, 9, FALSE, true, 4},
        {"a type past the list as type 0", 4, 3, FALSE, true, 67},
        {"a selection is always native", 2, 3, TRUE, true, 4},
        {"no list", 2, 3, FALSE, false, 4},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_appFileSettings.wSaveFormatIndex = r.wIndex;
        EXPECT_EQ(FilSaveFormatOfType(r.nType, r.fList ? codes : std::vector<WORD>{}, r.fSelection), r.wExpected);
    }
}

TEST_F(FileDialogTest, TheProvidersOfferTheirCodesWhenTheServiceNamesThem)
{
    WORD aw[8] = {};
    const int cNative = FilQueryFileTypes(aw, 8, kFilKindNativeTypes | 0x8006);
    // The vector takes as many codes as were answered, so the count must not exceed the 8 the
    // buffer holds.
    std::vector<WORD> native(aw, aw + cNative);
    for (WORD w : native)
        EXPECT_TRUE(w == 4 || w == 6 || w == 7) << w;
    char sz[100];
    // Whether the service knows a name depends on what it offers at the time, so the test ties the
    // two together: code 4 is listed once if it has a name and not at all otherwise. Code 7 is
    // held to the same rule below.
    EXPECT_EQ(std::count(native.begin(), native.end(), WORD(4)), WcvtQueryTypeName(4, sz, sizeof sz) > 0 ? 1 : 0);
    EXPECT_EQ(std::count(native.begin(), native.end(), WORD(7)), WcvtQueryTypeName(7, sz, sizeof sz) > 0 ? 1 : 0);
    EXPECT_EQ(FilQueryFileTypes(nullptr, 0, kFilKindNativeTypes), cNative) << "a null buffer answers the count";
    const int cPictures = FilQueryFileTypes(aw, 8, kFilKindGraphics);
    for (int i = 0; i < cPictures; ++i)
        EXPECT_TRUE(aw[i] == 551 || aw[i] == 550 || aw[i] == 563) << aw[i];
    // Without one of the special kinds, the answer is the conversion service's own count.
    EXPECT_EQ(FilQueryFileTypes(nullptr, 0, 0x8006), WcvtQueryToTypes(nullptr, 0));
}

TEST_F(FileDialogTest, TheSaveSetUpSelectsTheProposedType)
{
    // The end of a display entry comes from the resources; the rows put it after the format name
    // to build the text they expect.
    const std::string strEnd = Text(kFilStrDisplayEntryEnd);
    struct ROW {
        const char* name;
        const char* pszSaveFormat;
        DWORD dwFlags;
        const char* pszFilter;
        std::string strList;
        std::string strType;
    };
    const std::string strSorted = "Alpha (*.a)|\xEF\xBC\xA2" "eta (*.b)|Delta (*.d)";
    // Delta is third in the sorted list, hence "int:3". A format that is not in the list is shown
    // as text instead of a number. With 0x8000 the caller's own filter is quoted in front of the
    // entry's pattern, as "*.dx" before "*.d", but the document filter "*.qmd" is not.
    const ROW rows[] = {
        {"the proposed type found", "Delta", 0, "*.qmd", strSorted, "int:3"},
        {"a trailing parenthesis ignored", "Alpha (", 0, "*.qmd", strSorted, "int:1"},
        {"own filter quoted into the entry", "Delta", 0x8000, "*.dx",
         "Alpha (*.a)|\xEF\xBC\xA2" "eta (*.b)|Delta (\"*.dx\";*.d)", "int:3"},
        {"the document filter is not quoted", "Delta", 0x8000, "*.qmd", strSorted, "int:3"},
        {"not found: the display entry", "Gamma", 0, "*.qmd", strSorted, "Gamma (" + strEnd},
        {"not found with own filter", "Gamma", 0x8000, "*.gx", strSorted, "Gamma (\"*.gx\"" + strEnd},
        {"a selection: one entry", "Gamma", 0x4, "*.qmd", "Gamma (" + strEnd, "Gamma (" + strEnd},
        {"a selection as a web page", "Gamma", 0x4, "*.htm", Text(kFilStrHtmlType), Text(kFilStrHtmlType)},
        {"macros", "Delta", 0, "*.qxm", Text(kFilStrMacroTypes), ""},
        {"printer files", "Delta", 0, "*.prn", Text(kFilStrPrintTypes), Text(kFilStrPrintTypes)},
        {"sounds", "Delta", 0, "*.wav", "res:0", "res:0"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::strcpy(g_appFileSettings.szSaveFormat, r.pszSaveFormat);
        SysBrokerObjRelease(&m_dlg);
        ASSERT_TRUE(SUCCEEDED(SysBrokerObjCreate(&m_dlg, nullptr)));
        std::vector<WORD> codes;
        FilSetupSaveTypeList(&m_dlg, "/docs", "", r.pszFilter, "Save File", "Save", r.dwFlags, FALSE, FourCodes,
                             NameFour, 0, &codes);
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgTypeList), r.strList);
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgType), r.strType);
        // The web filter appears in one row only, the selection, and that is the one expected to
        // lose kFilDlgSaveAlways.
        const bool fWeb = std::strcmp(r.pszFilter, "*.htm") == 0;
        EXPECT_EQ((DWORD(Flags()) & kFilDlgSaveAlways) != 0, !fWeb) << "a web selection clears 0x100000";
    }
}

TEST_F(FileDialogTest, TheSaveNameFieldAndPassword)
{
    struct ROW {
        const char* name;
        const char* pszTarget;
        const char* pszFilter;
        const char* pszTitle;
        const char* pszExpected;
    };
    // The title takes part in the decision: "/d/letter" gets ".qmd" under "Save File" and stays
    // bare under "Save As". A target of "*.*" or none gives way to the filter, and without a
    // filter the field shows "*.qmd".
    const ROW rows[] = {
        {"the target", "/d/letter.txt", "*.qmd", "Save As", "/d/letter.txt"},
        {"a bare target under a File title", "/d/letter", "*.qmd", "Save File", "/d/letter.qmd"},
        {"a bare target under another title", "/d/letter", "*.qmd", "Save As", "/d/letter"},
        {"all files: the filter", "*.*", "*.txt", "Save As", "*.txt"},
        {"no target: the filter", "", "*.txt", "Save As", "*.txt"},
        {"nothing: documents", "", "", "Save As", "*.qmd"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SysBrokerObjRelease(&m_dlg);
        ASSERT_TRUE(SUCCEEDED(SysBrokerObjCreate(&m_dlg, nullptr)));
        std::vector<WORD> codes;
        FilSetupSaveTypeList(&m_dlg, "/docs", r.pszTarget, r.pszFilter, r.pszTitle, "Save", 0, TRUE, FourCodes,
                             NameFour, 0, &codes);
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgName), r.pszExpected);
        // The password argument is TRUE in each row, so the check box must start set.
        EXPECT_EQ(Prop(&m_dlg, kOfobDlgCheck), "int:1");
    }
    // "*.*" without the default extension setting asks the dialog to add the filter's.
    g_appFileSettings.fUseDefaultExtension = 0;
    std::vector<WORD> codes;
    FilSetupSaveTypeList(&m_dlg, "/docs", "", "*.*", "Save", "Save", 0, FALSE, FourCodes, NameFour, 0, &codes);
    EXPECT_NE(DWORD(Flags()) & kFilDlgDefaultExt, 0u);
}

// ---- Save runs through the scripted dialog ---------------------------------------------------------

TEST_F(FileDialogTest, TheSaveRunAnswersTheChosenPathNameAndFormat)
{
    // Has to come before the run, since the save function makes its own dialog object from the
    // registered class.
    UseScriptedDialog();
    const std::string strPath = TestHome() + "/new name.qmd";
    g_script = {{1, {strPath}, 0}};
    char szFolder[kFilPathMax] = "/start";
    char szTarget[kFilPathMax] = "";
    char szChosen[kFilPathMax] = "";
    WORD wFormat = 0;
    BOOL fPassword = FALSE;
    // Index 3 turns type 0 into format 67. That is none of the provider's codes, so 67 shows that
    // the index decided and not the list.
    g_appFileSettings.wSaveFormatIndex = 3;
    EXPECT_EQ(FilRunSaveFileDialog(nullptr, szFolder, szTarget, "*.qmd", szChosen, 0, "Save File", "Save", 0,
                                   &wFormat, 0, &fPassword, FourCodes, NameFour, 0x8006),
              1);
    // The two outputs differ: szChosen receives the full path, szTarget only the file name.
    EXPECT_EQ(std::string(szChosen), strPath);
    EXPECT_EQ(std::string(szTarget), "new name.qmd");
    EXPECT_EQ(wFormat, 67) << "the proposed type is shown as text, which is type 0";
    EXPECT_FALSE(fPassword);
    ASSERT_EQ(g_seenAtRun.size(), 1u);
    EXPECT_EQ(g_seenAtRun[0][kOfobDlgFolder], "/start");

    // Cancelled: 0, nothing chosen.
    g_script = {{0, {}, 0}};
    g_cRuns = 0;
    // The first run left a path here. It is emptied so that the check after the cancel would
    // notice anything written.
    std::strcpy(szChosen, "");
    // szTarget now holds a bare name without a folder, and both providers are null.
    EXPECT_EQ(FilRunSaveFileDialog(nullptr, szFolder, szTarget, "*.qmd", szChosen, 0, "Save File", "Save", 0,
                                   &wFormat, 0, &fPassword, nullptr, nullptr, 0x8006),
              0);
    EXPECT_EQ(std::string(szChosen), "");
    // The folder comes from a target that names one.
    std::strcpy(szTarget, "/docs/sub/x.qmd");
    // Puts the script back at its cancelling step, so this run too looks only at the set-up and
    // the folder.
    g_cRuns = 0;
    g_seenAtRun.clear();
    (void)FilRunSaveFileDialog(nullptr, szFolder, szTarget, "*.qmd", szChosen, 0, "Save File", "Save", 0, &wFormat,
                               0, &fPassword, nullptr, nullptr, 0x8006);
    // The folder named in the target replaces "/start", both in the caller's buffer and in the
    // dialog.
    EXPECT_EQ(std::string(szFolder), "/docs/sub");
    ASSERT_EQ(g_seenAtRun.size(), 1u);
    EXPECT_EQ(g_seenAtRun[0][kOfobDlgFolder], "/docs/sub");
}

TEST_F(FileDialogTest, ACancelledSaveInAnotherFolderDropsTheTargetAndKeepsTheFolder)
{
    UseScriptedDialog();
    const std::string strFolder = TestHome() + "/went";
    std::filesystem::create_directories(strFolder);
    // Remembered folders outlast a test. They are cleared here so that the folder found below
    // comes from this run, and again at the end for the tests that follow.
    FilResetCurrentFolders();
    // Answer 0 with an end folder: the user moved to another folder and then cancelled.
    g_script = {{0, {}, 0, strFolder}};
    char szFolder[kFilPathMax] = "/start";
    char szTarget[kFilPathMax] = "draft.qmd";
    char szChosen[kFilPathMax] = "";
    WORD wFormat = 0;
    EXPECT_EQ(FilRunSaveFileDialog(nullptr, szFolder, szTarget, "*.qmd", szChosen, 0, "Save", "Save", 0, &wFormat, 0,
                                   nullptr, nullptr, nullptr, 0),
              0);
    // A bare target belonged to the folder the dialog started in, so it is dropped after the move,
    // while the new folder is handed back and remembered.
    EXPECT_EQ(std::string(szTarget), "");
    EXPECT_EQ(std::string(szFolder), strFolder);
    EXPECT_EQ(FilFolderOfKind(kFilFolderCurrentDocuments), strFolder);
    // The stored folder change is not taken as one by the next dialog.
    const std::vector<BYTE> b = GetSettingsBytes(kFilDlgPositionValue);
    ASSERT_EQ(b.size(), 52u);
    // The run has stored its record, and the save bit must not be in it.
    EXPECT_EQ(At(b, 0) & kFilDlgSaveAlways, 0u);
    FILDLGSETTINGS s;
    // m_dlg is the real object made in SetUp, so it holds nothing from the scripted run and takes
    // its flags from the stored record.
    FilLoadOpenDialogSettings(&m_dlg, &s, 0, FALSE);
    EXPECT_EQ(DWORD(Flags()) & kFilDlgFolderChanged, 0u);
    FilResetCurrentFolders();
}

TEST_F(FileDialogTest, TheOpenRunAnswersTheNameRecordPathAndReadOnlyFlag)
{
    UseScriptedDialog();
    const std::string strFile = File("chosen.qmd");
    struct ROW {
        const char* name;
        SCRIPTSTEP step;
        DWORD dwKind;
        int nExpected;
        DWORD dwResult;
        std::string strCurrentKind;           // "docs", "gfx" or "" (none remembered)
    };
    const std::string strWent = TestHome() + "/went";
    std::filesystem::create_directories(strWent);
    // The read-only answer comes from the check box the step writes: 1 gives
    // kFilOpenResultReadOnly, 0 or not written gives 0. A changed folder is remembered even after
    // a cancel, and for pictures it goes to the graphics folder instead of the documents folder.
    const ROW rows[] = {
        {"chosen", {1, {strFile}, 0, "", 0}, 0, 1, 0, ""},
        {"chosen read-only", {1, {strFile}, 0, "", 1}, 0, 1, kFilOpenResultReadOnly, ""},
        {"chosen in another folder", {1, {strFile}, 0, strWent, -1}, 0, 1, 0, "docs"},
        {"cancelled in another folder", {0, {}, 0, strWent, -1}, 0, 0, 0, "docs"},
        {"a picture in another folder", {1, {strFile}, 0, strWent, -1}, kFilKindGraphics, 1, 0, "gfx"},
        {"cancelled", {0, {}, 0, "", -1}, 0, 0, 0, ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FilResetCurrentFolders();
        g_script = {r.step};
        g_cRuns = 0;
        // The hold depth is never expected to be -1, so this value would show that the dialog did
        // not run.
        g_nHoldAtRun = -1;
        EngSeamCallsClear();
        char szFolder[kFilPathMax] = "/start";
        char szPath[kFilPathMax] = "";
        char szName[kFilPathMax] = "";
        QMFNAME* pName = nullptr;
        // Starts at a value no row expects, so the run must write the result even when it is 0.
        DWORD dwResult = 0xFF;
        EXPECT_EQ(FilRunOpenFileDialog(nullptr, szFolder, szPath, &pName, "*.*", szName, "Open", "Open", 0, &dwResult,
                                       r.dwKind),
                  r.nExpected);
        EXPECT_EQ(dwResult, r.dwResult);
        EXPECT_EQ(std::string(szName), "*.*") << "the name field read back";
        if (r.nExpected == 1) {
            ASSERT_NE(pName, nullptr);
            EXPECT_EQ(pName->wForm, kQmfnItem);
            EXPECT_EQ(std::string(szPath), strFile);
        } else {
            EXPECT_EQ(pName, nullptr);
        }
        // The name record belongs to the caller and is freed here. After a cancel the pointer is
        // null.
        wfreeQMFNAME(pName);
        const bool fWent = !r.step.strEndFolder.empty();
        EXPECT_EQ(std::string(szFolder), fWent ? strWent : std::string("/start"));
        // Each line compares two truth values, so it also fails if the folder of the wrong kind
        // was changed.
        EXPECT_EQ(FilFolderOfKind(kFilFolderCurrentDocuments) == strWent, r.strCurrentKind == "docs");
        EXPECT_EQ(FilFolderOfKind(kFilFolderCurrentGraphics) == strWent, r.strCurrentKind == "gfx");
        // The bars' customisation is held while the dialog runs, and only then.
        EXPECT_EQ(g_nHoldAtRun, 1);
        EXPECT_EQ(BarCustomizationHoldDepth(), 0);
    }
    FilResetCurrentFolders();
}

TEST_F(FileDialogTest, TheRecordFormKeepsItsContextWhileItRuns)
{
    UseScriptedDialog();
    g_script = {{0, {}, 0}};
    char szFolder[kFilPathMax] = "/f";
    char szPath[kFilPathMax] = "";
    char szName[kFilPathMax] = "";
    QMFNAME* pName = nullptr;
    DWORD dwResult = 0;
    // The same arguments as the plain call, gathered in a record; the context is passed
    // separately.
    const FILOPENDLGREQUEST req{nullptr, szFolder, szPath, &pName, "*.*", szName, "T", "B", 0x800, &dwResult};
    // A value other than 0, so that a run which merely resets the context to 0 afterwards would be
    // caught.
    g_filDialogs.lContext = 5;
    EXPECT_EQ(FilRunOpenFileDialogEx(&req, 77), 0);
    EXPECT_EQ(g_lContextAtRun, 77);
    EXPECT_EQ(g_strOwnerAnswer, "Quillmark");
    EXPECT_EQ(g_filDialogs.lContext, 5) << "the value before comes back";
    ASSERT_EQ(g_seenAtRun.size(), 1u);
    // Skips the "int:" that the snapshot puts before a number.
    const DWORD dwFlags = DWORD(std::stol(g_seenAtRun[0][kOfobDlgFlags].substr(4)));
    EXPECT_EQ(dwFlags & (kFilDlgOpenAlways | kFilDlgCallerOption), kFilDlgOpenAlways | kFilDlgCallerOption);
}

// ---- The open and insert commands ------------------------------------------------------------------

struct SENTOPEN {
    // These values are noted at the moment of sending, because the command puts the folder back
    // and clears the read-only request before it returns.
    std::string strCwd;                         // the process's folder when it was sent
    std::string strPath;
    BOOL fReadOnly;
    UINT cParams;
    LONG lParam1;
};
std::vector<SENTOPEN> g_sent;
// Answers in the order of sending; a send beyond the end is answered 0, which the commands take as
// success.
std::vector<int> g_answers;
int g_cEvents = 0;

std::string PathOfCell(CQMToken* pToken)
{
    // Each thing that does not fit gives "?", which no expected path equals, so a wrong parameter
    // shows up as a failed comparison and not as a crash.
    if (!pToken->ParamIsFileName(0))
        return "?";
    const QMFNAME* pName = static_cast<const QMFNAME*>(pToken->ParamPointer(0));
    if (pName == nullptr || pName->wForm != kQmfnItem)
        return "?";
    IOfobProps* pProps = nullptr;
    // For this form of name the value is a COM object, and its path is read as a property through
    // IOfobProps.
    if (FAILED(static_cast<IUnknown*>(pName->pValue)->QueryInterface(IID_IOfobProps,
                                                                     reinterpret_cast<void**>(&pProps))))
        return "?";
    VARIANT var;
    VariantInit(&var);
    std::u16string ws;
    const HRESULT hr = pProps->Access(kOfobRead, 0, 0, kOfobPropFileName, &var);
    pProps->Release();
    if (FAILED(hr) || FAILED(SysVariantGetWholeText(&var, ws)))
        return "?";
    VariantClear(&var);
    return Narrow(ws);
}

int CatchSent(CQMToken* pToken)
{
    // The second parameter is read only if there is one. -1 marks its absence, since 0 is what the
    // insert sends.
    SENTOPEN s{std::filesystem::current_path().string(), PathOfCell(pToken), g_filOpenDoc.fReadOnlyRequest, UINT(pToken->m_cParams),
               pToken->m_cParams > 1 ? pToken->ParamValue(1) : -1};
    g_sent.push_back(s);
    // Taken after the push, so the first send gets g_answers[0].
    const size_t i = g_sent.size() - 1;
    return i < g_answers.size() ? g_answers[i] : 0;
}

int CatchEvent(CQMToken*)
{
    ++g_cEvents;
    return 0;
}

// The open command changes the process's current folder. It is saved first and restored last here,
// so a test that stops halfway does not leave later ones in another folder.
class DialogCommandTest : public FileDialogTest {
protected:
    void SetUp() override
    {
        m_cwd = std::filesystem::current_path();
        FileDialogTest::SetUp();
        UseScriptedDialog();
        g_sent.clear();
        g_answers.clear();
        g_cEvents = 0;
    }
    void TearDown() override
    {
        FileDialogTest::TearDown();
        std::filesystem::current_path(m_cwd);
    }
    std::filesystem::path m_cwd;
};

TEST_F(DialogCommandTest, OpenDialogCancelledOpensNothing)
{
    CTokTestHandler open(kCmdFileOpen, CatchSent);
    CTokTestHandler event(0x8325, CatchEvent);
    g_script = {{0, {}, 0}};
    CQMToken tok(kCmdFileOpenDlg);
    // -97 is the answer for a cancelled dialog; compare the 0 when files were opened.
    EXPECT_EQ(FileOpenDlg(&tok), -97);
    EXPECT_TRUE(g_sent.empty());
    EXPECT_EQ(g_cRuns, 1);
    EXPECT_EQ(g_cEvents, 1) << "the application event before the dialog";
    EXPECT_EQ(g_strOwnerAnswer, "Quillmark") << "the component can ask the program through its owner";
    ASSERT_EQ(g_seenAtRun.size(), 1u);
    EXPECT_EQ(g_seenAtRun[0][kOfobDlgTitle], Text(kFilStrOpenTitle));
    EXPECT_EQ(g_seenAtRun[0][kOfobDlgButton], Text(kFilStrOpenButton));
    EXPECT_EQ(g_seenAtRun[0][kOfobDlgTypeList], Text(kFilStrOpenTypes));
    EXPECT_EQ(g_seenAtRun[0][kOfobDlgDefaultExt], "*.qmd");
    EXPECT_EQ(g_seenAtRun[0][kOfobDlgName], "") << "the name starts empty with the default extension";
    const DWORD dwFlags = DWORD(std::stol(g_seenAtRun[0][kOfobDlgFlags].substr(4)));
    EXPECT_EQ(dwFlags & (kFilDlgMultiple | kFilDlgDefaultExt | kFilDlgOpenAlways),
              kFilDlgMultiple | kFilDlgDefaultExt | kFilDlgOpenAlways);
    EXPECT_EQ(WioFlags() & kWioFlagQuiet, 0u) << "the quiet flag is cleared again";
}

TEST_F(DialogCommandTest, OpenDialogOpensEveryChosenFileInTurn)
{
    CTokTestHandler open(kCmdFileOpen, CatchSent);
    CTokTestHandler event(0x8325, CatchEvent);
    const std::string a = File("one.qmd"), b = File("two.qmd"), c = File("three.qmd");
    const std::string strDocs = TestHome() + "/docs";
    std::filesystem::create_directories(strDocs);
    // A documents folder that exists and differs from the current one, so the change of folder can
    // be seen in the sent record.
    std::strcpy(g_appFileSettings.szDocuments, strDocs.c_str());
    const std::string strBefore = std::filesystem::current_path().string();
    // Closing by the read-only button is one answer for the whole selection, so all three files
    // must be sent with the request set.
    g_script = {{1, {a, b, c}, kOfobClosedReadOnly}};
    CQMToken tok(kCmdFileOpenDlg);
    EXPECT_EQ(FileOpenDlg(&tok), 0);
    EXPECT_EQ(std::filesystem::current_path().string(), strBefore) << "the caller's folder comes back";
    ASSERT_EQ(g_sent.size(), 3u);
    EXPECT_EQ(g_sent[0].strCwd, strDocs) << "the documents folder while the files open";
    EXPECT_EQ(g_sent[0].strPath, a);
    EXPECT_EQ(g_sent[1].strPath, b);
    EXPECT_EQ(g_sent[2].strPath, c);
    for (const SENTOPEN& s : g_sent)
        EXPECT_TRUE(s.fReadOnly) << "closed by 12289: read-only";
    EXPECT_FALSE(g_filOpenDoc.fReadOnlyRequest) << "cleared when the command ends";
    EXPECT_EQ(g_cRuns, 1);

    g_sent.clear();
    g_cRuns = 0;
    // The same command closed in the ordinary way: the read-only request of the first run must not
    // carry over.
    g_script = {{1, {a}, 0}};
    EXPECT_EQ(FileOpenDlg(&tok), 0);
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_FALSE(g_sent[0].fReadOnly);
}

TEST_F(DialogCommandTest, OpenDialogAtTheDocumentLimitReportsAndStops)
{
    CTokTestHandler open(kCmdFileOpen, CatchSent);
    CTokTestHandler event(0x8325, CatchEvent);
    const std::string a = File("one.qmd"), b = File("two.qmd"), c = File("three.qmd");
    g_script = {{1, {a, b, c}, 0}, {0, {}, 0}};
    // The second file meets the document limit, -94. The third is not sent, and the cancelling
    // step in the script stays unused because the dialog does not return. The command still
    // answers 0.
    g_answers = {0, -94, 0};
    CQMToken tok(kCmdFileOpenDlg);
    EXPECT_EQ(FileOpenDlg(&tok), 0);
    EXPECT_EQ(g_sent.size(), 2u) << "the files beyond the limit are not opened";
    EXPECT_EQ(g_cRuns, 1) << "the dialog is not shown again";
    const PENDINGERROR e = TakePending();
    EXPECT_EQ(e.dwCode, DWORD(kFilMsgTooManyDocuments));
    // The message names the file that met the limit, without its folder.
    EXPECT_EQ(e.strArg, "two.qmd");
}

TEST_F(DialogCommandTest, AFailedOpenShowsTheDialogAgain)
{
    CTokTestHandler open(kCmdFileOpen, CatchSent);
    CTokTestHandler event(0x8325, CatchEvent);
    const std::string a = TestHome() + "/vanished.qmd";
    g_script = {{1, {a}, 0}, {0, {}, 0}};
    // Unlike -94, an ordinary failure brings the dialog back. The second step cancels it, so the
    // command ends with -97 after two runs and one send.
    g_answers = {-96};
    CQMToken tok(kCmdFileOpenDlg);
    EXPECT_EQ(FileOpenDlg(&tok), -97);
    EXPECT_EQ(g_cRuns, 2);
    EXPECT_EQ(g_sent.size(), 1u);
}

TEST_F(DialogCommandTest, InsertDialogSendsTheFileUntilOneGoesIn)
{
    CTokTestHandler insert(kCmdFileInsert, CatchSent);
    const std::string a = File("insert.qmd");
    struct ROW {
        const char* name;
        std::vector<SCRIPTSTEP> script;
        std::vector<int> answers;
        int nExpected;
        int cRuns;
        size_t cSent;
    };
    // An answer other than 0 counts as a failed insert and brings the dialog back. With {5, 0} the
    // first send fails and the second goes in: two runs, two sends, result 0.
    const ROW rows[] = {
        {"cancelled", {{0, {}, 0}}, {}, kFilInsertDlgCancelled, 1, 0},
        {"inserted", {{1, {a}, 0}}, {0}, 0, 1, 1},
        {"a failed insert shows it again", {{1, {a}, 0}, {1, {a}, 0}}, {5, 0}, 0, 2, 2},
        {"failed, then cancelled", {{1, {a}, 0}, {0, {}, 0}}, {-96}, kFilInsertDlgCancelled, 2, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_script = r.script;
        g_answers = r.answers;
        g_sent.clear();
        g_cRuns = 0;
        g_seenAtRun.clear();
        // Set beforehand, so that finding it FALSE shows the insert cleared it. A plain cancel
        // sends nothing, and the flag is then not checked.
        g_filOpenDoc.fReadOnlyRequest = TRUE;
        CQMToken tok(kCmdEquationRetrieveDlg);
        EXPECT_EQ(EquationRetrieveDlg(&tok), r.nExpected);
        EXPECT_EQ(g_cRuns, r.cRuns);
        ASSERT_EQ(g_sent.size(), r.cSent);
        for (const SENTOPEN& s : g_sent) {
            EXPECT_EQ(s.strPath, a);
            // The insert passes the name and a second parameter of 0.
            EXPECT_EQ(s.cParams, 2u);
            EXPECT_EQ(s.lParam1, 0);
        }
        if (r.cSent > 0) {
            EXPECT_FALSE(g_filOpenDoc.fReadOnlyRequest);
        }
        ASSERT_FALSE(g_seenAtRun.empty());
        EXPECT_EQ(g_seenAtRun[0][kOfobDlgTitle], Text(kFilStrInsertTitle));
        EXPECT_EQ(g_seenAtRun[0][kOfobDlgButton], Text(kFilStrInsertButton));
        EXPECT_EQ(g_seenAtRun[0][kOfobDlgName], "*.*");
    }
}

// ---- The same commands through the dialog of our own, scripted ----------------------------------------

class RealDialogTest : public FileDialogTest {
protected:
    void SetUp() override
    {
        m_cwd = std::filesystem::current_path();
        FileDialogTest::SetUp();
        // The dialog shown here is a real one and reads from the built resource file. It is loaded
        // after the base set-up and dropped again in TearDown.
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        g_sent.clear();
        g_answers.clear();
        g_cEvents = 0;
        // The documents folder is the test's own, with one known file in it, so the dialog has
        // something to find.
        m_strFolder = TestHome() + "/real";
        std::filesystem::create_directories(m_strFolder);
        std::ofstream(m_strFolder + "/letter.qmd") << "x";
        std::strcpy(g_appFileSettings.szDocuments, m_strFolder.c_str());
        FilResetCurrentFolders();
    }
    void TearDown() override
    {
        FilResetCurrentFolders();
        FileDialogTest::TearDown();
        std::filesystem::current_path(m_cwd);
        WresReset();                         // the next tests read the default resources again
    }
    static DlgTestScript::Step Type(const std::string& str)
    {
        // The text is captured by value, because the step runs later, when the dialog is open and
        // the argument may be gone.
        return [str](HWND hDlg) {
            DlgTestScript::SetText(hDlg, kFilDlgName, str);
            DlgTestScript::Press(hDlg, IDOK);
        };
    }
    std::filesystem::path m_cwd;
    std::string m_strFolder;
    DlgTestScript m_script;
};

TEST_F(RealDialogTest, OpenDialogOpensATypedName)
{
    CTokTestHandler open(kCmdFileOpen, CatchSent);
    CTokTestHandler event(0x8325, CatchEvent);
    // One step is enough: the typed name is accepted at once, so the dialog must appear exactly
    // once, which the count and the captions confirm.
    m_script.Set({Type(m_strFolder + "/letter.qmd")});
    CQMToken tok(kCmdFileOpenDlg);
    EXPECT_EQ(FileOpenDlg(&tok), 0);
    EXPECT_EQ(m_script.StepsRun(), 1u);
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0].strPath, m_strFolder + "/letter.qmd");
    EXPECT_EQ(m_script.Captions(), std::vector<std::string>{Text(kFilStrOpenTitle)});
}

TEST_F(RealDialogTest, InsertDialogCancelledAndShownAgainAfterAFailedInsert)
{
    CTokTestHandler insert(kCmdFileInsert, CatchSent);
    m_script.Set({DlgTestScript::Step([](HWND hDlg) { DlgTestScript::Press(hDlg, IDCANCEL); })});
    CQMToken tok(kCmdEquationRetrieveDlg);
    EXPECT_EQ(EquationRetrieveDlg(&tok), kFilInsertDlgCancelled);
    EXPECT_TRUE(g_sent.empty());

    // The first insert fails and the second succeeds, so the script needs two steps, one for each
    // showing of the dialog.
    g_answers = {-96, 0};
    m_script.Set({Type(m_strFolder + "/letter.qmd"), Type(m_strFolder + "/letter.qmd")});
    EXPECT_EQ(EquationRetrieveDlg(&tok), 0);
    EXPECT_EQ(m_script.StepsRun(), 2u) << "a failed insert shows the dialog again";
    ASSERT_EQ(g_sent.size(), 2u);
    EXPECT_EQ(g_sent[1].strPath, m_strFolder + "/letter.qmd");
    EXPECT_EQ(g_sent[1].lParam1, 0);
    EXPECT_EQ(m_script.Captions().front(), Text(kFilStrInsertTitle));
}

TEST_F(RealDialogTest, SaveDialogAnswersTheTypedNameAndThePasswordBox)
{
    // The box and the name are set before OK is pressed, since that ends the dialog and its values
    // are read then.
    m_script.Set({[&](HWND hDlg) {
        CheckDlgButton(hDlg, kFilDlgCheck, BST_CHECKED);
        DlgTestScript::SetText(hDlg, kFilDlgName, m_strFolder + "/fresh.qmd");
        DlgTestScript::Press(hDlg, IDOK);
    }});
    char szFolder[kFilPathMax] = "";
    std::snprintf(szFolder, sizeof szFolder, "%s", m_strFolder.c_str());
    char szTarget[kFilPathMax] = "";
    char szChosen[kFilPathMax] = "";
    WORD wFormat = 0;
    BOOL fPassword = FALSE;
    // No format providers are given, and kFilDlgShowCheck asks for the password box that the step
    // ticks.
    g_appFileSettings.wSaveFormatIndex = 0;
    EXPECT_EQ(FilRunSaveFileDialog(nullptr, szFolder, szTarget, "*.qmd", szChosen, 0, "Save As", "Save", 0,
                                   &wFormat, kFilDlgShowCheck, &fPassword, nullptr, nullptr, 0x8006),
              1);
    EXPECT_EQ(std::string(szChosen), m_strFolder + "/fresh.qmd");
    EXPECT_TRUE(fPassword);
    EXPECT_EQ(m_script.Captions(), std::vector<std::string>{"Save As"});
}

// ---- Registry lists of recent values ----------------------------------------------------------------

constexpr char kMruKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Test MRU";
// The same key as above without its root, for SysRegDeleteTree. The two must be changed together,
// or entries would survive from row to row.
constexpr char kMruSubKey[] = "Software\\Tavix\\Quillmark\\10\\Test MRU";

std::map<std::string, std::string> ReadMru()
{
    std::map<std::string, std::string> m;
    CSysRegKey key(kMruKey);
    // Values that do not exist are left out of the map, so comparing whole maps also finds an
    // entry too many among these names.
    for (const char* psz : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "MRUList"}) {
        char sz[1024] = {};
        DWORD cb = sizeof sz;
        if (key.QueryValue(psz, nullptr, nullptr, reinterpret_cast<BYTE*>(sz), &cb, FALSE) == ERROR_SUCCESS)
            m[psz] = sz;
    }
    return m;
}

TEST(FilRegistryMru, KeepsTheMostRecentValueFirst)
{
    // 400 characters are more than the copying buffer takes, while ReadMru's own buffer would hold
    // them.
    const std::string strLong(400, 'L');
    using MAP = std::map<std::string, std::string>;
    struct ROW {
        const char* name;
        MAP before;
        const char* pszValue;
        MAP after;
    };
    // For "D", the old c, b and a move to d, c and b, and D becomes a. "c" is found as "C"
    // whatever its case, so it trades places with a and the order becomes the full "abcdefghi". If
    // the value is already first nothing is written, not even MRUList. The over-long b is lost and
    // not moved to c.
    const ROW rows[] = {
        {"a new value moves the others up", {{"a", "A"}, {"b", "B"}, {"c", "C"}}, "D",
         {{"a", "D"}, {"b", "A"}, {"c", "B"}, {"d", "C"}, {"MRUList", "abcd"}}},
        {"an empty key", {}, "X", {{"a", "X"}, {"MRUList", "a"}}},
        {"found under another letter swaps with a", {{"a", "A"}, {"b", "B"}, {"c", "C"}}, "c",
         {{"a", "c"}, {"b", "B"}, {"c", "A"}, {"MRUList", "abcdefghi"}}},
        {"already first writes nothing", {{"a", "A"}, {"b", "B"}}, "a", {{"a", "A"}, {"b", "B"}}},
        {"a full list pushes h to i",
         {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", "6"}, {"g", "7"}, {"h", "8"}},
         "9",
         {{"a", "9"}, {"b", "1"}, {"c", "2"}, {"d", "3"}, {"e", "4"}, {"f", "5"}, {"g", "6"}, {"h", "7"}, {"i", "8"},
          {"MRUList", "abcdefghi"}}},
        {"a value too long for the buffer is not copied", {{"a", "A"}, {"b", strLong}}, "N",
         {{"a", "N"}, {"b", "A"}, {"MRUList", "ab"}}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SysRegDeleteTree(HKEY_CURRENT_USER, kMruSubKey);
        {
            // The inner block closes the key before the function under test opens it. The stored
            // size counts the terminating zero.
            CSysRegKey key(kMruKey);
            for (const auto& [strName, strValue] : r.before)
                ASSERT_EQ(key.SetValue(strName.c_str(), REG_SZ, reinterpret_cast<const BYTE*>(strValue.c_str()),
                                       DWORD(strValue.size() + 1), FALSE, TRUE),
                          ERROR_SUCCESS);
        }
        EXPECT_EQ(FilAddToRegistryMru(r.pszValue, kMruKey), 0);
        EXPECT_EQ(ReadMru(), r.after);
    }
    SysRegDeleteTree(HKEY_CURRENT_USER, kMruSubKey);
}

// ---- The program's answers to the component ----------------------------------------------------------

TEST(FilDialogAnswers, AnswersItsFourPropertiesAndNothingElse)
{
    // These are the program's globals and there is no fixture to restore them, so the test copies
    // them here and puts them back at its end.
    const HWND hSaved = g_filDialogs.hWndOwnerRecord;
    const BOOL fSavedLog = g_fAppActivityLog;
    char szSavedPath[sizeof g_szAppActivityLogFile];
    std::memcpy(szSavedPath, g_szAppActivityLogFile, sizeof szSavedPath);
    g_filDialogs.hWndOwnerRecord = reinterpret_cast<HWND>(LONG_PTR(0x1234));
    g_fAppActivityLog = TRUE;
    std::strcpy(g_szAppActivityLogFile, "/var/log/qm.log");
    struct ROW {
        const char* name;
        DWORD dwProp;
        bool fAnswered;
        std::string strExpected;
    };
    // 0x1234 is 4660 in decimal. 139280 is the number after the application name's, so this row
    // checks that the answers do not spread to neighbouring numbers.
    const ROW rows[] = {
        {"owner window", kFilAskOwnerWindow, true, "int:4660"},
        {"application name", kFilAskAppName, true, "Quillmark"},
        {"log on", kFilAskLogOn, true, "int:1"},
        {"log path", kFilAskLogPath, true, "/var/log/qm.log"},
        {"a neighbour", 139280, false, ""},
        {"the flags", kOfobDlgFlags, false, ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        VARIANT var;
        VariantInit(&var);
        EXPECT_EQ(FilAnswerDialogProperty(r.dwProp, &var) != FALSE, r.fAnswered);
        std::string str;
        LONG l = 0;
        std::u16string ws;
        if (var.vt == VT_I4 && SUCCEEDED(SysVariantGetInt(&var, &l)))
            str = "int:" + std::to_string(l);
        else if (SUCCEEDED(SysVariantGetWholeText(&var, ws)))
            str = Narrow(ws);
        if (!r.fAnswered) {
            // A refusal must leave the variant untouched as well as answer FALSE.
            EXPECT_EQ(var.vt, VT_EMPTY);
        }
        EXPECT_EQ(str, r.strExpected);
        VariantClear(&var);
    }
    // Logging switched off is still an answer, the number 0, and not a refusal.
    g_fAppActivityLog = FALSE;
    VARIANT var;
    VariantInit(&var);
    ASSERT_TRUE(FilAnswerDialogProperty(kFilAskLogOn, &var));
    EXPECT_EQ(var.lVal, 0);
    // Through the owner record: reads answered, other reads and writes refused.
    IOfobProps* pOwner = FilDialogOwner();
    VariantInit(&var);
    EXPECT_EQ(pOwner->Access(kOfobRead, 0, 0, kFilAskLogOn, &var), S_OK);
    EXPECT_EQ(pOwner->Access(kOfobRead, 0, 0, 139280, &var), DISP_E_MEMBERNOTFOUND);
    // The write names a property that can be read, so the refusal is due to the operation and not
    // to the number.
    EXPECT_EQ(pOwner->Access(kOfobWrite, 0, 0, kFilAskLogOn, &var), E_NOTIMPL);
    g_filDialogs.hWndOwnerRecord = hSaved;
    g_fAppActivityLog = fSavedLog;
    std::memcpy(g_szAppActivityLogFile, szSavedPath, sizeof szSavedPath);
}

// ---- The record sort the type list stands on ----------------------------------------------------------

int CompareFirstByte(const void* pA, const void* pB)
{
    // Compares one unsigned byte and ignores the rest of the record, so the other bytes show
    // whether records were moved whole.
    return int(*static_cast<const BYTE*>(pA)) - int(*static_cast<const BYTE*>(pB));
}

TEST(RefRecordSort, SortsWholeRecordsInPlace)
{
    struct ROW {
        const char* name;
        std::string strIn;
        WORD cbRecord;
        std::string strOut;
    };
    // "b2a1x" with records of 2 bytes holds two whole ones; the fifth byte is not a full record
    // and must stay at the end, giving "a1b2x".
    const ROW rows[] = {
        {"three-byte records", "c33a11b22", 3, "a11b22c33"},
        {"a trailing part stays", "b2a1x", 2, "a1b2x"},
        {"one record", "z9", 2, "z9"},
        {"empty", "", 4, ""},
        {"already sorted", "a1b2c3", 2, "a1b2c3"},
        {"reversed", "e5d4c3b2a1", 2, "a1b2c3d4e5"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WFILE* pFile = wtopen(kWioRead | kWioWrite | kWioTemporary);
        ASSERT_NE(pFile, nullptr);
        ASSERT_EQ(wwrite(pFile, r.strIn.data(), DWORD(r.strIn.size())), LONG(r.strIn.size()));
        EXPECT_EQ(RefSortRecordFile(pFile, r.cbRecord, CompareFirstByte), 0);
        std::string strOut(r.strIn.size(), '\0');
        // Goes back to the start, since writing and sorting leave the file position elsewhere.
        ASSERT_EQ(wseek(pFile, 0, 0), 0);
        EXPECT_EQ(wread(pFile, strOut.data(), DWORD(strOut.size())), LONG(strOut.size()));
        EXPECT_EQ(strOut, r.strOut);
        (void)wclose(pFile);
    }
    WFILE* pFile = wtopen(kWioRead | kWioWrite | kWioTemporary);
    ASSERT_NE(pFile, nullptr);
    // Arguments that cannot be used are answered with 1, where a sorted file, even an empty one,
    // answers 0.
    EXPECT_EQ(RefSortRecordFile(pFile, 0, CompareFirstByte), 1) << "no record size";
    EXPECT_EQ(RefSortRecordFile(pFile, 2, nullptr), 1) << "no comparison";
    EXPECT_EQ(RefSortRecordFile(nullptr, 2, CompareFirstByte), 1) << "no file";
    (void)wclose(pFile);
}

}  // namespace
