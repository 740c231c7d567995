// macroproject_test.cpp: the macro-project packet between the document's prefix and the macro
// host (host present and withdrawn), the storage holder over global memory, and the count of
// linked objects.
#include "core/app.h"
#include "core/appids.h"
#include "core/vbahost.h"
#include "engine/engstate.h"
#include "files/macroproject.h"
#include "frame/activedocstage.h"
#include "frame/frmseams.h"
#include "objects/docobjseams.h"
#include "objects/vbaseams.h"
#include "platform/afx/doc.h"
#include "platform/com/comclass.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/vba/vbakit.h"
#include "platform/win/winuser.h"
#include "support/seamcalls.h"
#include "support/curdocwnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using MPBYTES = std::vector<BYTE>;

// The image a file brought in its packet 61 (its bytes mean nothing to the program).
const MPBYTES kMacroImage{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 1, 2, 3, 4, 5, 6, 7, 8};

MPBYTES MacroPacketBytes(PFXAREA* pArea, DWORD dwId)
{
    const LONG l = getPrefixSize(pArea, dwId);
    if (l <= 0)
        return {};
    MPBYTES v(size_t(l), 0);
    if (readPrefixData(pArea, dwId, 0, v.data(), l) != l)
        return {};
    return v;
}

int MacroPacketCount(PFXAREA* pArea)
{
    int c = 0;
    for (DWORD id = getPrefix(pArea, kObjProjectPacketType, 1); id != 0;
         id = getPrefix(pArea, kObjProjectPacketType, id + 1))
        ++c;
    return c;
}

int MacroSeamCount(const char* pszName)
{
    return int(std::count_if(EngSeamCalls().begin(), EngSeamCalls().end(),
                             [&](const SEAMCALL& c) { return std::string(c.pszName) == pszName; }));
}

bool MacroKitSaw(const char* pszName)
{
    const std::vector<std::string> names = VbaKitCallNames();
    return std::find(names.begin(), names.end(), pszName) != names.end();
}

// An application with its main window, the host runtime published (withdrawn for fHost
// false), an active document and an empty prefix area for the current document; everything
// put back when it goes.
class MacroProjectEnv {
public:
    explicit MacroProjectEnv(bool fHost)
    {
        EXPECT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        EXPECT_TRUE(SUCCEEDED(VbaKitPublishRuntime(kClsidVbaRuntime)));
        if (!fHost) {
            EXPECT_EQ(VbaKitWithdrawRuntime(), S_OK);
        }
        VbaKitTestReset();
        m_doc.SetTitle("letter");
        // The document is the active view's, in a main frame of the test's own.
        m_pStage = std::make_unique<CActiveDocStage>(&m_doc);
        EXPECT_TRUE(m_pStage->Ok());
        m_pSavedArea = g_eng.pfx.pArea;
        g_eng.pfx.pArea = newPrefixArea();
        EXPECT_NE(g_eng.pfx.pArea, nullptr);
        VbaKitCallsClear();
        EngSeamCallsClear();
    }
    ~MacroProjectEnv()
    {
        ObjReleaseProjectStorage(&m_doc);
        VbaDocReleaseProjects();
        AppReleaseVbaHost();
        m_app.CloseGlobalMacroDoc();
        freePrefixArea(g_eng.pfx.pArea);
        g_eng.pfx.pArea = m_pSavedArea;
        m_pStage.reset();
        VbaKitWithdrawRuntime();
        VbaKitTestReset();
        EXPECT_EQ(VbaKitLiveObjects(), 0) << "every object of the host layer was released";
        CoUninitialize();
    }
    MacroProjectEnv(const MacroProjectEnv&) = delete;
    MacroProjectEnv& operator=(const MacroProjectEnv&) = delete;

    // Packet 61 as a file brings it: the image under flags 8.
    static DWORD AddFilePacket(const MPBYTES& image)
    {
        const DWORD dwId = newPrefix(g_eng.pfx.pArea, kObjProjectPacketType, kObjProjectPacketFlags, 0);
        EXPECT_NE(dwId, 0u);
        if (!image.empty()) {
            EXPECT_EQ(writePrefixData(g_eng.pfx.pArea, dwId, 0, image.data(), LONG(image.size())),
                      LONG(image.size()));
        }
        return dwId;
    }

    CQMApp m_app;
    CDocument m_doc;
    std::unique_ptr<CActiveDocStage> m_pStage;
    PFXAREA* m_pSavedArea = nullptr;
};

TEST(MacroProject, APacketAFileBroughtIsKeptAndSavedBackUnchangedWithOrWithoutTheHost)
{
    struct ROW {
        const char* name;
        bool fHost;
        int nLoad;           // ObjLoadProjectPacket's answer
        int nSave;           // ObjSaveProjectPacket's answer
        bool fProject;       // the document has a project afterwards
    };
    const ROW rows[] = {
        // Without the runtime nothing is loaded: there is no host to load into, and no project
        // to save.
        {"host withdrawn", false, 1, 0, false},
        // The host makes the document's project, but the image does not open as a storage: the
        // project stays empty; the save cannot make a storage and fails before it writes.
        {"host present", true, 0, 1, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MacroProjectEnv env(r.fHost);
        const DWORD dwId = MacroProjectEnv::AddFilePacket(kMacroImage);
        EXPECT_EQ(ObjLoadProjectPacket(dwId), r.nLoad);
        EXPECT_EQ(VbaDocHasLiveProject(&env.m_doc) != FALSE, r.fProject);
        EXPECT_FALSE(MacroKitSaw("ProjectLoad")) << "no storage opened, so the project is never asked to load";
        EXPECT_EQ(ObjSaveProjectPacket(g_eng.pfx.pArea), r.nSave);
        EXPECT_FALSE(MacroKitSaw("ProjectSave"));
        EXPECT_EQ(MacroKitSaw("ProjectIsDirty"), r.fProject) << "only a project is asked whether it changed";
        EXPECT_EQ(MacroPacketCount(g_eng.pfx.pArea), 1);
        EXPECT_EQ(MacroPacketBytes(g_eng.pfx.pArea, dwId), kMacroImage);
        EXPECT_EQ(getPrefixFlags(g_eng.pfx.pArea, dwId), kObjProjectPacketFlags);
    }
}

TEST(MacroProject, ADocumentWithoutAMacroProjectWritesNoPacket)
{
    for (bool fHost : {true, false}) {
        SCOPED_TRACE(fHost ? "host present" : "host withdrawn");
        MacroProjectEnv env(fHost);
        EXPECT_EQ(env.m_app.InitVbaHost() != FALSE, fHost);
        EXPECT_EQ(ObjSaveProjectPacket(g_eng.pfx.pArea), 0);
        EXPECT_EQ(MacroPacketCount(g_eng.pfx.pArea), 0);
        EXPECT_EQ(getPrefixCount(g_eng.pfx.pArea, 0), 1) << "the area stays empty";
    }
}

TEST(MacroProject, NothingToLoadWithoutADocumentOrWithAnEmptyPacket)
{
    MacroProjectEnv env(true);
    const DWORD dwEmpty = MacroProjectEnv::AddFilePacket({});
    EXPECT_EQ(ObjLoadProjectPacket(dwEmpty), 1);
    EXPECT_EQ(ObjLoadProjectPacket(dwEmpty + 7), 1) << "a packet that is not there";
    EXPECT_EQ(MacroSeamCount("VbaDocCreateProject"), 0) << "no project is opened for nothing";
    const DWORD dwId = MacroProjectEnv::AddFilePacket(kMacroImage);
    // The document window closes: no view, no active document.
    SendMessageA(GetParent(env.m_pStage->m_hChild), WM_MDIDESTROY, reinterpret_cast<WPARAM>(env.m_pStage->m_hChild), 0);
    EXPECT_EQ(ObjLoadProjectPacket(dwId), 1);
    EXPECT_EQ(MacroSeamCount("VbaDocCreateProject"), 0);
}

TEST(MacroProject, APacketThatReadsShortLoadsNothing)
{
    MacroProjectEnv env(true);
    // The area's packet 61 stays in its file until first read; the file is then cut short, so
    // the read gives less than the packet's recorded size.
    PFXAREA* pSource = newPrefixArea();
    ASSERT_NE(pSource, nullptr);
    MPBYTES big(4096);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = BYTE(i * 7);
    const DWORD dwSource = newPrefix(pSource, kObjProjectPacketType, kObjProjectPacketFlags, 0);
    ASSERT_EQ(writePrefixData(pSource, dwSource, 0, big.data(), LONG(big.size())), LONG(big.size()));
    WFILE* pFile = wtopen(3);
    ASSERT_NE(pFile, nullptr);
    ASSERT_EQ(savePrefix(pSource, pFile), 0);
    freePrefixArea(pSource);
    ASSERT_EQ(wseek(pFile, 0, 0), 0);
    ASSERT_EQ(loadFilePrefixesOnDemand(g_eng.pfx.pArea, pFile), 0);
    ASSERT_EQ(WioStreamSetSize(pFile, 64, 0), 0);
    ASSERT_EQ(getPrefixSize(g_eng.pfx.pArea, dwSource), LONG(big.size()));

    EXPECT_EQ(ObjLoadProjectPacket(dwSource), 0);
    EXPECT_EQ(MacroSeamCount("VbaDocCreateProject"), 0) << "the project is never opened for a part of its image";
    EXPECT_FALSE(VbaDocHasLiveProject(&env.m_doc));
    (void)wclose(pFile);
}

TEST(MacroStorage, TheHolderOwnsItsBufferAndHandsTheBytesBack)
{
    CMemoryStorage mem;
    EXPECT_EQ(mem.AllocBuffer(0), nullptr);
    BYTE* pb = mem.AllocBuffer(5);
    ASSERT_NE(pb, nullptr);
    std::copy_n("image", 5, pb);
    // No compound file opens in the buffer; the bytes stay with the holder.
    IStorage* pStorage = reinterpret_cast<IStorage*>(1);
    EXPECT_EQ(mem.OpenFromBuffer(&pStorage), STG_E_UNIMPLEMENTEDFUNCTION);
    EXPECT_EQ(pStorage, nullptr);
    EXPECT_FALSE(mem.HasStorage());
    SIZE_T cb = 0;
    const BYTE* pBytes = nullptr;
    ASSERT_EQ(mem.GetBytes(&cb, &pBytes), S_OK);
    ASSERT_EQ(cb, 5u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pBytes), cb), "image");
    mem.Release();
    EXPECT_EQ(mem.GetBytes(&cb, &pBytes), E_UNEXPECTED) << "released: nothing is held";

    // A new storage fails as a whole and leaves the holder empty.
    pStorage = reinterpret_cast<IStorage*>(1);
    EXPECT_EQ(mem.CreateNew(&pStorage), STG_E_UNIMPLEMENTEDFUNCTION);
    EXPECT_EQ(pStorage, nullptr);
    EXPECT_EQ(mem.GetBytes(&cb, &pBytes), E_UNEXPECTED);
}

TEST(MacroStorage, AByteArrayOverGlobalMemoryFreesItOnlyWhenTold)
{
    for (BOOL fDelete : {FALSE, TRUE}) {
        SCOPED_TRACE(fDelete);
        HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, 3);
        ASSERT_NE(hMem, nullptr);
        ILockBytes* pBytes = nullptr;
        ASSERT_EQ(CreateILockBytesOnHGlobal(hMem, fDelete, &pBytes), S_OK);
        HGLOBAL hGot = nullptr;
        ASSERT_EQ(GetHGlobalFromILockBytes(pBytes, &hGot), S_OK);
        EXPECT_EQ(hGot, hMem);
        ULONGLONG cb = 0;
        ASSERT_EQ(pBytes->GetSize(&cb), S_OK);
        EXPECT_EQ(cb, 3u);
        EXPECT_EQ(pBytes->Release(), 0u);
        // A freed block answers size 0; a kept one is still there to free.
        EXPECT_EQ(GlobalSize(hMem), fDelete ? 0u : 3u);
        if (!fDelete) {
            EXPECT_EQ(GlobalFree(hMem), nullptr);
        }
    }
}

TEST(MacroLinks, CountsTheObjectsWhoseDataPacketIsInUse)
{
    PFXAREA* pSaved = g_eng.pfx.pArea;
    g_eng.pfx.pArea = newPrefixArea();
    const DWORD dwUsed = newPrefix(g_eng.pfx.pArea, 40, 0, 4);
    const DWORD dwUnused = newPrefix(g_eng.pfx.pArea, 40, 0, 4);
    const DWORD dwTwice = newPrefix(g_eng.pfx.pArea, 40, 0, 4);
    ASSERT_EQ(setPrefixCount(g_eng.pfx.pArea, dwUnused, 0), 0);
    ASSERT_EQ(setPrefixCount(g_eng.pfx.pArea, dwTwice, 2), 0);
    OBJWNDDOCOBJECT table{"", {dwUsed, dwUnused, 0, dwTwice, dwTwice + 40}};
    TestCurrentDocWnd current(HWND(0x1234));
    struct ROW {
        const char* name;
        OBJWNDDOCOBJECT* pTable;
        int nExpected;
    };
    OBJWNDDOCOBJECT empty{};
    const ROW rows[] = {
        {"used, unused, none, used twice, missing", &table, 2},
        {"no objects", &empty, 0},
        {"no table", nullptr, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_pObjSeamWndDocObject = r.pTable;
        EXPECT_EQ(ObjCountLinkedObjects(), r.nExpected);
    }
    current.Set(nullptr);
    g_pObjSeamWndDocObject = &table;
    EXPECT_EQ(ObjCountLinkedObjects(), 0) << "without a document window";
    g_pObjSeamWndDocObject = nullptr;
    freePrefixArea(g_eng.pfx.pArea);
    g_eng.pfx.pArea = pSaved;
}

} // namespace
