// filechecks_test.cpp: whether a typed name can be used for opening and for saving, the
// read-only question, and the messages that say why a name cannot be used.
#include "files/filechecks.h"

#include "core/appseams.h"
#include "platform/com/comclass.h"
#include "platform/maker/ofob/ofob.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/path.h"
#include "platform/win/msgbox.h"
#include "support/testhome.h"
#include "reportcheck.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// What the fake broker item answers for the two properties the check reads; a negative value
// answers no property at all (the item does not know it).
struct FAKEITEMSTATE {
    // Both numbers start at -1, so an item made before a test sets them knows neither property. 0
    // and above are handed to the check unchanged.
    LONG lExists = -1;
    LONG lAttributes = -1;
    // CreateInstance then fails with E_OUTOFMEMORY before any item exists, so strLastName keeps
    // what it held.
    bool fRefuseToMake = false;    // the factory makes no item
    std::string strLastName;       // the name the check gave the item
};
// The check makes its item inside the call, where a test cannot reach it. Test and item therefore
// share this global: the numbers are set before the call and the name is read after it.
FAKEITEMSTATE g_item;

// A broker item that answers from g_item.
class CFakeItem final : public IOfobProps, public IMoniker {
public:
    // The two bases sit at different addresses, so the pointer is cast to the matching base before
    // it is stored. IUnknown goes through IOfobProps every time, because COM compares objects by
    // their IUnknown pointer.
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IMoniker)
            *ppv = static_cast<IMoniker*>(this);
        else if (riid == IID_IUnknown || riid == IID_IOfobProps)
            *ppv = static_cast<IOfobProps*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_cRef; }
    // The new count is kept in a local because m_cRef must not be read once the object has deleted
    // itself.
    ULONG Release() override
    {
        const ULONG c = --m_cRef;
        if (c == 0)
            delete this;
        return c;
    }
    HRESULT Access(DWORD dwOp, DWORD, DWORD, DWORD dwPropId, VARIANT* pvar) override
    {
        if (dwOp == kOfobWrite) {
            // Only a name written as an array of 16-bit units is recorded. Other writes succeed
            // without effect.
            if (dwPropId == kOfobPropName && pvar->vt == (VT_ARRAY | VT_I2)) {
                const auto* pw = static_cast<const char16_t*>(pvar->parray->pvData);
                g_item.strLastName.clear();
                // The copy runs to the terminating zero, so the writer must supply one. Each unit
                // is cut to a char, which is right for ASCII paths only.
                for (; *pw != 0; ++pw)
                    g_item.strLastName += char(*pw);
            }
            return S_OK;
        }
        const LONG l = dwPropId == kFilPropExists ? g_item.lExists
                       : dwPropId == kFilPropAttributes ? g_item.lAttributes : -1;
        // The variant is made empty before the early return, so a caller that clears it after a
        // failure clears something valid.
        VariantInit(pvar);
        if (l < 0)
            return DISP_E_MEMBERNOTFOUND;
        pvar->vt = VT_I4;
        pvar->lVal = l;
        return S_OK;
    }
    HRESULT PropertyType(DWORD, VARTYPE* pvt) override
    {
        *pvt = VT_EMPTY;
        return S_OK;
    }
    HRESULT Connect(ULONG_PTR, DWORD, IUnknown*) override { return S_OK; }
    HRESULT Disconnect(ULONG_PTR, DWORD) override { return S_OK; }
    HRESULT BindToStorage(IBindCtx*, IMoniker*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT GetDisplayName(IBindCtx*, IMoniker*, LPOLESTR*) override { return E_NOTIMPL; }

private:
    // Private, so an item cannot live on the stack or be deleted directly; Release is the way it
    // ends.
    ~CFakeItem() = default;
    // Starts at 1 for the creator. CreateInstance gives that reference up again.
    std::atomic<ULONG> m_cRef{1};
};

// A single static object that is never deleted, so its counts are constants and QueryInterface
// hands out the pointer without counting.
class CFakeItemFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!(riid == IID_IUnknown || riid == IID_IClassFactory)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown*, REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (g_item.fRefuseToMake)
            return E_OUTOFMEMORY;
        auto* pItem = new CFakeItem;
        // The count goes from 1 to 2 here and back to 1 with the Release below, which leaves the
        // caller's reference. If riid is not known it goes from 1 to 0 and the item deletes
        // itself.
        const HRESULT hr = static_cast<IMoniker*>(pItem)->QueryInterface(riid, ppv);
        static_cast<IMoniker*>(pItem)->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};
CFakeItemFactory g_itemFactory;

// A folder with a file and a sub-folder, the fake item published, a fresh report.
class FileCheckTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // gtest makes a new fixture for each test, but this global lives on, so the last test's
        // answers have to be wiped here.
        g_item = FAKEITEMSTATE{};
        g_appSeams.dwInputState = 0;
        m_strDir = PathJoin(TestHome(), "checks");
        // Files left by an earlier run would turn "new.qmd" or "nodir" into existing names.
        std::filesystem::remove_all(m_strDir);
        // Makes "checks" and "sub" in one call. It has to come before the file below, since a
        // stream does not create folders.
        std::filesystem::create_directories(At("sub"));
        std::ofstream(At("file.qmd")) << "x";
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        ASSERT_EQ(CoRegisterClassObject(CLSID_OfobItem, &g_itemFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                        &m_dwCookie),
                  S_OK);
    }
    void TearDown() override
    {
        // The class is revoked while COM is still initialised, the reverse of the order in SetUp.
        CoRevokeClassObject(m_dwCookie);
        CoUninitialize();
        g_appSeams.dwInputState = 0;
        ReportTest::TearDown();
    }
    std::string At(const char* pszName) const { return PathJoin(m_strDir, pszName); }

    std::string m_strDir;
    DWORD m_dwCookie = 0;
};

TEST_F(FileCheckTest, AnExistingItemIsValidUnlessItIsAFolder)
{
    const std::string strPath = At("file.qmd");
    g_item.lExists = 1;
    g_item.lAttributes = 0x20;
    EXPECT_EQ(FilCheckFileName(strPath.c_str(), TRUE, TRUE), 0);
    EXPECT_EQ(g_item.strLastName, strPath) << "the item is made over the path";
    EXPECT_EQ(TakePending().dwCode, 0u);

    // The path is still a plain file on disk, so the folder verdict can only come from the item's
    // attributes.
    g_item.lAttributes = 0x11;
    EXPECT_EQ(FilCheckFileName(strPath.c_str(), FALSE, TRUE), 1);
    const PENDINGERROR e = TakePending();
    EXPECT_EQ(e.dwCode, DWORD(kFilMsgIsFolder));
    EXPECT_EQ(e.dwClass, DWORD(kFilCheckErrClass));
    EXPECT_EQ(e.dwStyle, kFilCheckErrStyle);
    EXPECT_EQ(e.strArg, strPath);

    // The report flag is TRUE here, and still the refusal gives 1 with no message.
    g_item.fRefuseToMake = true;
    EXPECT_EQ(FilCheckFileName(At("new.qmd").c_str(), FALSE, TRUE), 1) << "no item can be made";
    EXPECT_EQ(TakePending().dwCode, 0u) << "and nothing is said";
}

TEST_F(FileCheckTest, OtherwiseTheFileSystemDecides)
{
    // The item now denies that the name exists, so the answers below depend on what is on disk.
    g_item.lExists = 0;
    struct ROW {
        const char* name;
        std::string strPath;
        BOOL fCheckForOpen;
        int nAnswer;
        int nMessage;
    };
    // In the row that is not UTF-8, 0xC3 opens a two-byte sequence and "(" cannot continue it. The
    // file.qmd row sets the two sources against each other: the file is on disk, the item answers
    // 0, and the result is 1 without a message.
    const ROW rows[] = {
        {"a new name", At("new.qmd"), FALSE, 0, 0},
        {"a new name to open", At("new.qmd"), TRUE, 1, kFilMsgFileMissing},
        {"a device: a valid name", "/dev/null", TRUE, 0, 0},
        {"a folder", At("sub"), FALSE, 1, kFilMsgIsFolder},
        {"a missing folder on the way", At("nodir/new.qmd"), FALSE, 1, kFilMsgPathNotFound},
        {"a name too long", At(std::string(300, 'n').c_str()), FALSE, 1, kFilMsgBadName},
        {"not UTF-8", At("bad\xC3("), FALSE, 1, kFilMsgBadName},
        {"a file the namespace does not know: any other answer", At("file.qmd"), FALSE, 1, 0},
        {"empty", "", FALSE, 1, kFilMsgBadName},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FilCheckFileName(row.strPath.c_str(), row.fCheckForOpen, TRUE), row.nAnswer);
        const PENDINGERROR e = TakePending();
        EXPECT_EQ(e.dwCode, DWORD(row.nMessage));
        if (row.nMessage != 0) {
            EXPECT_EQ(e.strArg, row.strPath);
        }
        // The same name is checked again with reporting off. The answer must not change, only the
        // message goes away.
        EXPECT_EQ(FilCheckFileName(row.strPath.c_str(), row.fCheckForOpen, FALSE), row.nAnswer);
        EXPECT_EQ(TakePending().dwCode, 0u) << "nothing is reported unless asked";
    }
}

TEST_F(FileCheckTest, AMissingFileIsNotReportedWhileAMacroRunsWithoutPrompts)
{
    g_item.lExists = 0;
    // The answer stays 1 in both halves of this test. Quiet without bit 0x10 suppresses the
    // message, quiet with it does not.
    g_appSeams.dwInputState = kAppInputQuiet | 0x01;
    EXPECT_EQ(FilCheckFileName(At("new.qmd").c_str(), TRUE, TRUE), 1);
    EXPECT_EQ(TakePending().dwCode, 0u);
    g_appSeams.dwInputState = kAppInputQuiet | 0x10;   // bit 0x10 set: prompts are shown
    EXPECT_EQ(FilCheckFileName(At("new.qmd").c_str(), TRUE, TRUE), 1);
    EXPECT_EQ(TakePending().dwCode, DWORD(kFilMsgFileMissing));
}

TEST_F(FileCheckTest, SavePathsAreUsableMissingOrRefused)
{
    // The answers differ from FilCheckFileName: 2 for something that is there and usable, 0 for a
    // free name, 1 for refused. An empty name also has another message here, kFilMsgInvalidPath.
    struct ROW { const char* name; std::string strPath; int nAnswer; int nMessage; };
    const ROW rows[] = {
        {"an existing file", At("file.qmd"), 2, 0},
        {"a device", "/dev/null", 2, 0},
        {"nothing there yet", At("new.qmd"), 0, 0},
        {"a folder", At("sub"), 1, kFilMsgIsFolder},
        {"a missing folder on the way", At("nodir/new.qmd"), 1, kFilMsgPathNotFound},
        {"no name", "", 1, kFilMsgInvalidPath},
        {"a name too long: refused without a message", At(std::string(300, 'n').c_str()), 1, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FilCheckSavePath(row.strPath.c_str()), row.nAnswer);
        const PENDINGERROR e = TakePending();
        EXPECT_EQ(e.dwCode, DWORD(row.nMessage));
        if (row.nMessage != 0) {
            EXPECT_EQ(e.strArg, row.strPath);
            EXPECT_EQ(e.dwStyle, kFilCheckErrStyle);
        }
    }
}

TEST(FilAskOpenReadOnly, AsksYesOrNoUnlessAMacroRunsWithoutPrompts)
{
    // There is no fixture, so the test clears the box records and the input state itself, before
    // and after.
    PlatMsgBoxReset();
    g_appSeams.dwInputState = 0;
    // The answer is queued before the call because the box is answered inside it.
    PlatMsgBoxQueueAnswer(IDYES);
    EXPECT_EQ(FilAskOpenReadOnly("/d/locked.qmd"), 1);
    PlatMsgBoxQueueAnswer(IDNO);
    EXPECT_EQ(FilAskOpenReadOnly("/d/locked.qmd"), 0);
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(2);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].uType, UINT(MB_YESNO | MB_ICONQUESTION));

    // Nothing is queued for this call or the quiet one below. The count of 2 at the end shows that
    // neither opened a box, though they answer 0 and 1.
    EXPECT_EQ(FilAskOpenReadOnly("::ODMA\\sys\\7"), 0) << "a document-management name is not asked about";
    g_appSeams.dwInputState = kAppInputQuiet;
    EXPECT_EQ(FilAskOpenReadOnly("/d/locked.qmd"), 1);
    EXPECT_EQ(PlatMsgBoxCount(), 2u) << "no further box";
    g_appSeams.dwInputState = 0;
    PlatMsgBoxReset();
}

}  // namespace
