// The clip file routines: writing with error reports, finishing, reading the code stream through
// the 256-byte buffer, delayed formats, nested saved states and the proofing file's path.
#include "docwnd/clipfile.h"
#include "platform/afx/oledrop.h"

#include "commands/cmdseams.h"
#include "core/errreport.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "objects/clipseams.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"
#include "platform/win/registry.h"

#include <string>
#include <vector>

namespace {

class ClipFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedClip = g_vwClip;
        g_vwClip.pCurrentClip = nullptr;
        g_vwClip.pPendingClip = nullptr;
        g_vwClip.cDelayedFormats = 0;
        g_vwClip.pSaved = nullptr;
        g_objClipSeams = OBJCLIPSEAMS{};
        g_pEdtSeamReadClip = nullptr;
        m_pSavedReport = g_pAppErrorReport;
        g_pAppErrorReport = &m_report;
        AppErrorClearFatal();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        for (WFILE* p : m_files)
            (void)wclose(p);
        PlatHeapFailReset();
        g_pAppErrorReport = m_pSavedReport;
        g_vwClip = m_savedClip;
    }
    // A temporary clip file: the document header, then the code stream of cb bytes 0, 1, 2, ...
    WFILE* Clip(size_t cb)
    {
        WFILE* p = createQMCFile(nullptr, 1, 10, 2, 1);
        EXPECT_NE(p, nullptr);
        std::vector<BYTE> ab(cb);
        for (size_t i = 0; i < cb; ++i)
            ab[i] = BYTE(i);
        if (cb != 0) {
            EXPECT_EQ(wwrite(p, ab.data(), DWORD(cb)), LONG(cb));
        }
        m_files.push_back(p);
        return p;
    }
    WFILE* Raw(std::vector<BYTE> ab)
    {
        WFILE* p = wtopen(kWioRead | kWioWrite);
        EXPECT_EQ(wwrite(p, ab.data(), DWORD(ab.size())), LONG(ab.size()));
        m_files.push_back(p);
        return p;
    }
    std::vector<std::string> SeamNames() const
    {
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls())
            v.push_back(std::string(c.pszName) + " " + std::to_string(c.lValue));
        return v;
    }
    ERRORREPORT m_report{};
    ERRORREPORT* m_pSavedReport = nullptr;
    VWCLIPSTATE m_savedClip{};
    std::vector<WFILE*> m_files;
};

// A stream whose writes fail.
LONG FailWrite(WFILE*, const void*, DWORD) { return -1; }
LONG NoRead(WFILE*, void*, DWORD) { return 0; }
LONG NoSize(WFILE*) { return 0; }
void NoClose(WFILE*) {}
const WIOSTREAM kFailingStream = {NoRead, FailWrite, NoSize, NoClose};

TEST_F(ClipFileTest, AFailedWriteIsReportedOnceAndStopsTheWriter)
{
    const BYTE ab[4] = {1, 2, 3, 4};
    EXPECT_EQ(VwFileWrite(nullptr, ab, 4), 1) << "no file";
    WFILE* pGood = Clip(0);
    EXPECT_EQ(VwFileWrite(pGood, ab, 0), 0) << "nothing to write";
    EXPECT_EQ(VwFileWrite(pGood, ab, 4), 0);
    EXPECT_EQ(m_report.dwClass, 0u);

    WFILE* pBad = WioStreamOpen(&kFailingStream, nullptr, kWioRead | kWioWrite);
    ASSERT_NE(pBad, nullptr);
    m_files.push_back(pBad);
    EXPECT_EQ(VwFileWrite(pBad, ab, 4), 1);
    EXPECT_EQ(m_report.dwClass, 4u);
    EXPECT_EQ(m_report.dwCode, DWORD(kErrClipWrite));
    (void)AppErrorReport(&m_report, FALSE);
    g_vwClip.pCurrentClip = pBad;
    EXPECT_EQ(VwClipWrite(ab, 4), 1);
    EXPECT_EQ(m_report.dwCode, DWORD(kErrClipWrite)) << "each failed write reports";
}

TEST_F(ClipFileTest, FinishingRecordsTheSizeAndHandsTheClipOver)
{
    EXPECT_EQ(VwClipFinish(), 0) << "no clip";
    EXPECT_TRUE(SeamNames().empty());
    WFILE* p = Clip(50);
    g_vwClip.pCurrentClip = p;
    EXPECT_EQ(VwClipFinish(), 0);
    BYTE ab[4] = {};
    ASSERT_EQ(wseek(p, kQmcOffSize, 0), kQmcOffSize);
    ASSERT_EQ(wread(p, ab, 4), 4);
    EXPECT_EQ(ab[0] | ab[1] << 8, kQmcHeaderSize + 50);
    EXPECT_EQ(SeamNames(), std::vector<std::string>{"ObjClipHandOver 0"});
    EngSeamCallsClear();

    g_objClipSeams.nHandOver = 1;
    EXPECT_EQ(VwClipFinish(), 1);
    EXPECT_EQ(m_report.dwCode, DWORD(kErrClipHandOver));
    (void)AppErrorReport(&m_report, FALSE);
    EngSeamCallsClear();

    g_objClipSeams.fDragging = TRUE;
    EXPECT_EQ(VwClipFinish(), 0) << "the header's result during a drag";
    EXPECT_TRUE(SeamNames().empty()) << "a drag's clip is not handed over";
    EXPECT_EQ(m_report.dwClass, 0u);
    WFILE* pRaw = Raw({1, 2, 3});
    g_vwClip.pCurrentClip = pRaw;
    EXPECT_EQ(VwClipFinish(), -1) << "a file without the header";

    WFILE* pOther = Clip(0);
    EXPECT_EQ(VwClipForget(pOther), pOther);
    EXPECT_EQ(g_vwClip.pCurrentClip, pRaw) << "another file is not forgotten";
    EXPECT_EQ(VwClipForget(pRaw), pRaw);
    EXPECT_EQ(g_vwClip.pCurrentClip, nullptr);
}

TEST_F(ClipFileTest, ACodeStreamOf300BytesComesIn256AndThen44)
{
    ASSERT_EQ(VwClipReadOpen(Clip(300)), 0);
    int fEnd = -1;
    std::vector<BYTE> got;
    std::vector<int> ends;
    while (got.size() < 300) {
        got.push_back(VwClipReadByte(&fEnd));
        ends.push_back(fEnd);
    }
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], BYTE(i)) << "byte " << i;
    EXPECT_EQ(ends[254], -1) << "untouched inside the buffer";
    EXPECT_EQ(ends[255], 0) << "the refill after 256 bytes brought 44 more";
    EXPECT_EQ(ends[298], 0);
    EXPECT_EQ(ends[299], 1) << "the refill after the last byte ends the stream";
    fEnd = 0;
    EXPECT_EQ(VwClipReadByte(&fEnd), 1);
    EXPECT_EQ(fEnd, 1) << "reading on stays at the end";
}

TEST_F(ClipFileTest, ReadOpenRefusesWhatCannotBeRead)
{
    EXPECT_EQ(VwClipReadOpen(nullptr), 1) << "no current clip to open";
    EXPECT_EQ(SeamNames(), std::vector<std::string>{"EdtOpenClipForRead 0"});
    EXPECT_EQ(VwClipReadOpen(Raw({0xFF, 'Q', 'M', 'C', 28, 0})), 1) << "short header";
    WFILE* pOutside = Clip(10);
    ASSERT_EQ(WioSetDocAreaOffset(pOutside, 5000), 0);
    EXPECT_EQ(VwClipReadOpen(pOutside), 1) << "offset outside the file";
    EXPECT_EQ(VwClipReadOpen(Clip(0)), 1) << "no data";
    int fEnd = 0;
    EXPECT_EQ(VwClipReadByte(&fEnd), 1);
    EXPECT_EQ(fEnd, 1);

    g_pEdtSeamReadClip = Clip(3);
    EXPECT_EQ(VwClipReadOpen(nullptr), 0) << "the current clip opened for reading";
    EXPECT_EQ(g_vwClip.pCurrentClip, g_pEdtSeamReadClip);
    EXPECT_EQ(VwClipReadByte(&fEnd), 0);
    g_vwClip.pCurrentClip = nullptr;
    fEnd = 0;
    EXPECT_EQ(VwClipReadByte(&fEnd), 1) << "no clip";
    EXPECT_EQ(fEnd, 1) << "no clip ends the reading";
}

TEST_F(ClipFileTest, FormatsWaitForADataSourceNineAtMost)
{
    for (UINT u = 1; u <= 9; ++u)
        EXPECT_EQ(VwAnnounceFormat(nullptr, 100 + u), 1);
    EXPECT_EQ(VwAnnounceFormat(nullptr, 110), 0);
    EXPECT_EQ(VwAnnounceFormat(nullptr, 111), 0);
    EXPECT_EQ(g_vwClip.cDelayedFormats, 9);
    EXPECT_EQ(g_vwClip.auDelayedFormats[8], 109u);
    COleDataSource source;
    EXPECT_EQ(VwAnnounceFormat(&source, 49), 1);
    EXPECT_EQ(source.Formats(), std::vector<UINT>{49}) << "the source renders it on request";
    EXPECT_EQ(g_vwClip.cDelayedFormats, 9);
}

TEST_F(ClipFileTest, SavedStatesNestAndClosePendingClips)
{
    VwClipStateRestore();   // nothing saved: nothing happens
    WFILE* pOuterClip = Clip(1);
    WFILE* pOuterPending = Clip(1);
    g_vwClip.pCurrentClip = pOuterClip;
    g_vwClip.pPendingClip = pOuterPending;
    (void)VwAnnounceFormat(nullptr, 7);
    g_vwClip.cbUnread = 5;
    ASSERT_EQ(VwClipStateSave(), 1);
    EXPECT_EQ(g_vwClip.pPendingClip, nullptr);
    EXPECT_EQ(g_vwClip.cDelayedFormats, 0);
    EXPECT_EQ(g_vwClip.pCurrentClip, pOuterClip) << "the current clip stays until changed";

    g_vwClip.pCurrentClip = Clip(1);
    ASSERT_EQ(VwClipStateSave(), 1);
    WFILE* pInnerPending = wtopen(kWioRead | kWioWrite);   // closed by the restore
    g_vwClip.pPendingClip = pInnerPending;
    VwClipStateRestore();
    EXPECT_EQ(g_vwClip.pCurrentClip, m_files.back());
    EXPECT_EQ(g_vwClip.pPendingClip, nullptr);
    VwClipStateRestore();
    EXPECT_EQ(g_vwClip.pCurrentClip, pOuterClip);
    EXPECT_EQ(g_vwClip.pPendingClip, pOuterPending);
    EXPECT_EQ(g_vwClip.cDelayedFormats, 1);
    EXPECT_EQ(g_vwClip.cbUnread, 5u);
    EXPECT_EQ(g_vwClip.pSaved, nullptr);

    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(VwClipStateSave(), 0);
    EXPECT_EQ(AppErrorLastFatal(), 3);
    EXPECT_EQ(g_vwClip.pPendingClip, pOuterPending) << "nothing saved, nothing cleared";
}

TEST_F(ClipFileTest, ANewClipGetsThePrefixArea)
{
    PFXAREA* pArea = newPrefixArea();
    g_objClipSeams.fNoFile = TRUE;
    EXPECT_EQ(VwClipWritePrefix(nullptr, pArea, 0), 1);
    EXPECT_EQ(g_vwClip.pCurrentClip, nullptr);
    g_objClipSeams.fNoFile = FALSE;
    EXPECT_EQ(VwClipCreateWithPrefix(pArea), 0);
    ASSERT_NE(g_vwClip.pCurrentClip, nullptr);
    m_files.push_back(g_vwClip.pCurrentClip);
    EXPECT_GT(wfsize(g_vwClip.pCurrentClip), 0);
    EXPECT_TRUE(WioHasQMCHeader(g_vwClip.pCurrentClip)) << "the current clip is a document file";

    WFILE* p = Raw({});
    EXPECT_EQ(VwClipWritePrefix(p, pArea, 1), 0);
    EXPECT_TRUE(WioHasQMCHeader(p)) << "option 1 writes the document header first";
    freePrefixArea(pArea);
}

TEST_F(ClipFileTest, TheProofingFileNameTakesTheLanguageAndTheFolder)
{
    auto Path = [](const char* pszLanguage) {
        QMFNAME* pName = VwProofDictPath(pszLanguage);
        char sz[512] = {};
        EXPECT_NE(pName, nullptr);
        WioQMFNameToAnsi(pName, sz, sizeof sz);
        WioQMFNameFree(pName);
        return std::string(sz);
    };
    HKEY hKey = nullptr;
    (void)RegDeleteKeyA(HKEY_LOCAL_MACHINE, kVwProofwellSubKey);
    EXPECT_EQ(Path("en"), "pw10en.icr") << "no Location value: the bare name";
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kVwProofwellSubKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                              nullptr),
              ERROR_SUCCESS);
    const char szFolder[] = "/opt/proofwell";
    ASSERT_EQ(RegSetValueExA(hKey, "Location", 0, REG_SZ, reinterpret_cast<const BYTE*>(szFolder), sizeof szFolder),
              ERROR_SUCCESS);
    RegCloseKey(hKey);
    EXPECT_EQ(Path("de"), "/opt/proofwell/pw10de.icr");
    (void)RegDeleteKeyA(HKEY_LOCAL_MACHINE, kVwProofwellSubKey);
}

}  // namespace
