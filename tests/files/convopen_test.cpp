// convopen_test.cpp: the conversion open: files of every kind (a document, text, HTML, a picture,
// spreadsheet and structured codes, bytes no converter reads) against the format detected, the
// status, the notices and the file answered; the open's retries and the read-only question; the
// kept source; the text import; the confirmation; the loaders' marks and the namespace-item open.
#include "engine/doctest.h"

#include "core/charmap.h"
#include "dialogs/21/runseams.h"
#include "dialogs/23/runseams.h"
#include "dialogs/25/convdlgseams.h"
#include "engine/codes.h"
#include "engine/docload.h"
#include "engine/docroutines.h"
#include "engine/docselect.h"
#include "engine/docslots.h"
#include "engine/textstore.h"
#include "engine/watchedfiles.h"
#include "files/apphooks.h"
#include "files/convopen.h"
#include "files/filecache.h"
#include "files/loaders.h"
#include "files/fakeitem.h"
#include "engine/notices.h"
#include "frame/convconfirm.h"
#include "graphics/pickseams.h"
#include "merge/dataimportseams.h"
#include "merge/docwrite.h"
#include "objects/textimport.h"
#include "platform/filetest.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/path.h"
#include "platform/win/msgbox.h"
#include "sgml/importseams.h"

#include "support/boxcreatehook.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// What the fakes of the application's hooks answer and saw.
struct HOOKLOG {
    int nAskAnswer = 0;                // the read-only question's answer
    std::vector<std::string> asked;    // the paths it was asked for
    std::vector<int> reports;          // the message numbers reported
    std::vector<std::string> reportTexts;
    BOOL fQuiet = FALSE;               // a macro runs without prompts
    std::vector<DWORD> openModes;      // the modes the namespace open was given
    int nFailOpens = 0;                // that many namespace opens fail with nFailError first
    int nFailError = 0;
    DOCSTATE* hSwitchTo = nullptr;     // the question makes this document current
};
HOOKLOG g_hookLog;

WFILE* FakeOpenPath(const char* pszPath, DWORD dwMode, WORD* pwKind)
{
    g_hookLog.openModes.push_back(dwMode);
    if (g_hookLog.nFailOpens > 0) {
        --g_hookLog.nFailOpens;
        commonerr = g_hookLog.nFailError;
        return nullptr;
    }
    WFILE* pFile = WioFileOpen(pszPath, dwMode);
    if (pwKind != nullptr)
        *pwKind = pFile != nullptr ? pFile->wKind : 0;
    return pFile;
}
int FakeAsk(LPCSTR pszPath)
{
    g_hookLog.asked.emplace_back(pszPath);
    if (g_hookLog.hSwitchTo != nullptr)
        (void)EngSelectDocument(g_hookLog.hSwitchTo);
    return g_hookLog.nAskAnswer;
}
void FakeReport(int /*nClass*/, int nCode, DWORD /*dwStyle*/, const char* pszArg)
{
    g_hookLog.reports.push_back(nCode);
    g_hookLog.reportTexts.emplace_back(pszArg != nullptr ? pszArg : "");
}
BOOL FakeQuiet()
{
    return g_hookLog.fQuiet;
}
INT_PTR RunImportDialog(UINT nIdd)
{
    CImportDataDlg dlg(nIdd);
    return dlg.DoModal();
}

// A 1x1 GIF picture, a page of HTML, bytes with a NUL that no converter reads, a wave sound.
const std::string kGif("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 13);
const std::string kHtml = "<!DOCTYPE html>\n<html><body><p>Hello</p></body></html>\n";
const std::string kUnknown("\x01\x02\x00\x03 data", 9);
const std::string kWave = std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + std::string(20, '\0');

class ConvOpen : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_strDir = TestFolder();
        m_savedHooks = g_filAppHooks;
        g_filAppHooks.pfnOpenNamespacePath = FakeOpenPath;
        g_filAppHooks.pfnAskOpenReadOnly = FakeAsk;
        g_filAppHooks.pfnReportError = FakeReport;
        g_filAppHooks.pfnMacroRunsQuietly = FakeQuiet;
        g_filAppHooks.pfnConfirmConversion = FrmConfirmConversion;
        g_filAppHooks.pfnRunImportDataDialog = RunImportDialog;
        g_filAppHooks.pfnSuspendRefreshHold = nullptr;
        g_hookLog = HOOKLOG{};
        g_filConvOpen = FILCONVOPEN{};
        g_dlgConvSeams = DLGCONVSEAMS{IDOK, 0};
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_mrgDataImportSeams = MRGDATAIMPORTSEAMS{};
        g_sgmImportSeams = SGMIMPORTSEAMS{};
        g_gfxPickSeams = GFXPICKSEAMS{};
        g_gfxPickSeams.styles = {{1, "Figure"}, {6, "Watermark Image"}};
        ASSERT_NE(Create(), nullptr);
        DropNotices();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        for (WFILE* pFile : m_files)
            wclose(pFile);
        if (g_filConvOpen.pKeptSource != nullptr)
            wclose(g_filConvOpen.pKeptSource);
        g_filConvOpen = FILCONVOPEN{};
        g_filAppHooks = m_savedHooks;
        g_dlgConvSeams = DLGCONVSEAMS{IDOK, 0};
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_mrgDataImportSeams = MRGDATAIMPORTSEAMS{};
        g_sgmImportSeams = SGMIMPORTSEAMS{};
        g_gfxPickSeams = GFXPICKSEAMS{};
        DocTest::TearDown();
    }

    std::string Path(const std::string& strName) const { return PathJoin(m_strDir, strName); }
    WFILE* Keep(WFILE* pFile)
    {
        if (pFile != nullptr)
            m_files.push_back(pFile);
        return pFile;
    }
    // A document file of the program: one packet of type 200 and the text bytes.
    std::string WriteDocument(const std::string& strName, const std::string& strText)
    {
        const std::string strPath = Path(strName);
        QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
        WFILE* pFile = createQMCFile(pName, 1, 10, 2, 1);
        wfreeQMFNAME(pName);
        EXPECT_NE(pFile, nullptr);
        if (pFile == nullptr)
            return strPath;
        PFXAREA* pArea = newPrefixArea();
        const DWORD dwId = newPrefix(pArea, 200, 0x08, 0);
        EXPECT_EQ(writePrefixData(pArea, dwId, 0, "P", 1), 1);
        EXPECT_EQ(savePrefix(pArea, pFile), 0);
        freePrefixArea(pArea);
        EXPECT_EQ(wwrite(pFile, strText.data(), DWORD(strText.size())), LONG(strText.size()));
        EXPECT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);
        EXPECT_EQ(wclose(pFile), 0);
        return strPath;
    }
    std::string WriteBytes(const std::string& strName, const std::string& bytes)
    {
        const std::string strPath = Path(strName);
        TestWriteFile(strPath, bytes);
        return strPath;
    }
    WFILE* Open(const std::string& strPath, DWORD dwMode, int* pnStatus, int fCache = 0)
    {
        QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
        return Keep(FilOpenWithConversion(&name, dwMode, pnStatus, fCache));
    }
    // The notices queued since the last call, oldest first, each with its text when it has one.
    static std::vector<std::string> Notices()
    {
        std::vector<std::string> v;
        WORD wCode = 0;
        char sz[512];
        while (EngPopNotice(&wCode, sz, sizeof sz, FALSE) != 0)
            v.insert(v.begin(), std::to_string(wCode) + (sz[0] != '\0' ? std::string(" ") + sz : ""));
        return v;
    }
    static void DropNotices() { (void)Notices(); }
    // The seam calls among the names given, "Name(value)", since the last clear.
    static std::string CallsOf(std::initializer_list<const char*> names)
    {
        std::string s;
        for (const SEAMCALL& c : EngSeamCalls())
            for (const char* p : names)
                if (std::string(c.pszName) == p)
                    s += (s.empty() ? "" : " ") + std::string(p) + "(" + std::to_string(c.lValue) + ")";
        EngSeamCallsClear();
        return s;
    }
    // The text a native file holds, as a new document loads it.
    std::vector<BYTE> LoadedText(WFILE* pFile)
    {
        EXPECT_EQ(wseek(pFile, 0, 0), 0);
        DOCSTATE* hBack = Create();
        EXPECT_NE(hBack, nullptr);
        DWORD dwFlags = 0;
        EXPECT_EQ(EngLoadDocumentFile(pFile, nullptr, &dwFlags), 0);
        EXPECT_EQ(EngLoadDocumentText(pFile), 0);
        return AllText();
    }
    static bool Holds(const std::vector<BYTE>& text, const std::vector<BYTE>& part)
    {
        return std::search(text.begin(), text.end(), part.begin(), part.end()) != text.end();
    }

    std::string m_strDir;
    std::vector<WFILE*> m_files;
    FILAPPHOOKS m_savedHooks{};
    CTestBoxCreate m_boxCreate;
};

const char* const kRoadSeams[] = {"COpenConvDlg", "MrgImportDataFile", "MrgImportCleanup",
                                  "CImportDataDlg", "SgmImportFile", "BoxCreate", "GfxSendTokenRecordResult"};

std::string RoadCalls()
{
    std::string s;
    for (const SEAMCALL& c : EngSeamCalls())
        for (const char* p : kRoadSeams)
            if (std::string(c.pszName) == p)
                s += (s.empty() ? "" : " ") + std::string(p) + "(" + std::to_string(c.lValue) + ")";
    EngSeamCallsClear();
    return s;
}

// ---- The open road, file by file ------------------------------------------------------------

TEST_F(ConvOpen, EachKindOfFileTakesItsRoad)
{
    enum ANSWER { kNone, kFile, kImported };
    struct ROW {
        const char* name;
        std::string bytes;          // the file's bytes; empty: a document file of the program
        WORD wForced;
        BOOL fLoading;
        INT_PTR nConfirm;           // the conversion dialog's answer
        int nImport;                // what the data import answers
        ANSWER answer;
        int nStatus;
        WORD wDetected;
        std::vector<std::string> notices;
        BOOL fCancelled;
        std::string calls;
    };
    const std::string strPathMark = "<path>";
    const ROW rows[] = {
        {"a document file passes unread", "", 0, FALSE, IDOK, 0, kFile, 0, 4, {}, FALSE, ""},
        {"plain text, confirmed", "one\ntwo\n", 0, FALSE, IDOK, 0, kFile, 0, 161, {}, FALSE, "COpenConvDlg(161)"},
        {"plain text, cancelled", "one\ntwo\n", 0, FALSE, IDCANCEL, 0, kNone, 1, 0, {"4"}, TRUE, "COpenConvDlg(161)"},
        {"an HTML page without the converter", kHtml, 0, FALSE, IDOK, 0, kNone, -1, 6, {"4"}, TRUE, ""},
        {"a picture outside the load commands", kGif, 0, FALSE, IDOK, 0, kNone, 1, 550, {"3"}, FALSE, ""},
        // The test's box creation makes no box: the box commands find none (20523) and the
        // picture is refused with the conversion notice, the open left as it stood.
        {"a picture while the load commands run", kGif, 0, TRUE, IDOK, 0, kNone, 1, 550, {"3"}, FALSE,
         "BoxCreate(-1) GfxSendTokenRecordResult(319)"},
        {"bytes no converter reads", kUnknown, 0, FALSE, IDOK, 0, kNone, 1, 0xFFFD, {"7 " + strPathMark}, FALSE, ""},
        {"rich text has no converter", "{\\rtf1 hello}", 0, FALSE, IDOK, 0, kNone, 1, 0xFFFD, {"7 " + strPathMark},
         FALSE, ""},
        {"a sound the converter cannot take", kWave, 0, FALSE, IDOK, 0, kNone, -1, 417, {"3"}, FALSE, ""},
        {"forced 0xFFFF keeps the unknown code", kUnknown, 0xFFFF, FALSE, IDOK, 0, kNone, 1, 0, {"3"}, FALSE, ""},
        {"forced 0xFFFE: out of memory", kUnknown, 0xFFFE, FALSE, IDOK, 0, kNone, 1, 0xFFFE, {"33327"}, FALSE, ""},
        {"a forced text code is not confirmed", "words", 160, FALSE, IDCANCEL, 0, kFile, 0, 160, {}, FALSE, ""},
        {"a spreadsheet without a data source", "a,b\n", 836, FALSE, IDOK, kMrgImportFailed, kNone, 1, 836, {"3"},
         FALSE, "MrgImportDataFile(836) MrgImportCleanup(0)"},
        {"a spreadsheet the user must choose for", "a,b\n", 836, FALSE, IDOK, kMrgImportChoose, kNone, 0, 836, {"3"},
         TRUE, "MrgImportDataFile(836) CImportDataDlg(0)"},
        {"a spreadsheet imported", "a,b\n", 836, FALSE, IDOK, kMrgImportMade, kImported, 0, 836, {}, FALSE,
         "MrgImportDataFile(836)"},
        {"kept spreadsheet codes take the general conversion", "a,b\n", 836, FALSE, IDOK, 0, kNone, -1, 836, {"3"},
         FALSE, ""},
        {"a structured file without the importer", "<doc/>", 222, FALSE, IDOK, 0, kNone, -1, 222, {"3"}, FALSE, ""},
    };
    int i = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string strName = "f" + std::to_string(i++);
        const std::string strPath = row.bytes.empty() ? WriteDocument(strName + ".qmd", "text")
                                                      : WriteBytes(strName + ".dat", row.bytes);
        g_filConvOpen = FILCONVOPEN{};
        g_filConvOpen.wForcedFormat = row.wForced;
        g_filConvOpen.fLoading = row.fLoading;
        g_filConvOpen.fSpreadsheetDirect = std::string(row.name).find("kept") != std::string::npos;
        g_dlgConvSeams = DLGCONVSEAMS{row.nConfirm, 0};
        g_mrgDataImportSeams.nResult = row.nImport;
        g_mrgDataImportSeams.pFile = row.nImport == kMrgImportMade ? wtopen(kWioRead | kWioWrite) : nullptr;
        g_dlgRunSeams.nResult = IDOK;
        DropNotices();
        EngSeamCallsClear();

        int nStatus = 99;
        WFILE* pFile = Open(strPath, kWioRead, &nStatus);

        EXPECT_EQ(pFile != nullptr, row.answer != kNone);
        if (row.answer == kImported) {
            EXPECT_EQ(pFile, g_mrgDataImportSeams.pFile) << "the import's file is answered";
        } else if (pFile == nullptr) {
            wclose(g_mrgDataImportSeams.pFile);
        }
        EXPECT_EQ(nStatus, row.nStatus);
        EXPECT_EQ(g_filConvOpen.wDetectedFormat, row.wDetected);
        std::vector<std::string> want = row.notices;
        for (std::string& s : want)
            if (s.find(strPathMark) != std::string::npos)
                s.replace(s.find(strPathMark), strPathMark.size(), strPath);
        EXPECT_EQ(Notices(), want);
        EXPECT_EQ(g_filConvOpen.fOpenCancelled, row.fCancelled);
        EXPECT_EQ(RoadCalls(), row.calls);
        if (row.fLoading) {
            EXPECT_EQ(CTestBoxCreate::State().strStyle, "Figure") << "the box style reset to row 0";
        }
        if (g_filConvOpen.pKeptSource != nullptr) {
            wclose(g_filConvOpen.pKeptSource);
            g_filConvOpen.pKeptSource = nullptr;
        }
    }
}

// The native file is answered as it stands: unread (at its start), marked with its format, and
// open with the mode asked for.
TEST_F(ConvOpen, ADocumentFileIsAnsweredWithoutBeingRead)
{
    const std::string strPath = WriteDocument("native.qmd", "native text");
    int nStatus = 99;
    WFILE* pFile = Open(strPath, kWioRead | kWioWrite, &nStatus);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(nStatus, 0);
    EXPECT_EQ(wtell(pFile), 0);
    EXPECT_EQ(pFile->wKind, kWioKindDocument);
    EXPECT_EQ(FilSourceFormatCode(pFile), kFilFmtNative);
    EXPECT_EQ(wflags(pFile) & kWioFlagWritable, kWioFlagWritable);
    EXPECT_EQ(g_filConvOpen.pKeptSource, nullptr);
    EXPECT_EQ(g_hookLog.openModes, (std::vector<DWORD>{kWioRead | kWioWrite | 0x4000000 | 0x80}))
        << "a writer opens exclusively, asking for the document kind";
}

// A text file comes back as a temporary native file whose text is the file's; the source stays
// open for the window, or is closed when a file is inserted or the result is cached; a read-only
// request leaves the temporary file unwritable.
TEST_F(ConvOpen, ATextFileBecomesANativeFileAndItsSourceIsKeptUnlessInsertedOrCached)
{
    struct ROW {
        const char* name;
        BOOL fInsert;
        int fCache;
        BOOL fCacheMode;
        BOOL fReadOnly;
        bool fKept;
    } rows[] = {
        {"an open keeps the source", FALSE, 0, FALSE, FALSE, true},
        {"an insert closes it", TRUE, 0, FALSE, FALSE, false},
        {"the cache flag closes it", FALSE, 1, FALSE, FALSE, false},
        {"cache mode closes it", FALSE, 0, TRUE, FALSE, false},
        {"read-only: kept, and the result unwritable", FALSE, 0, FALSE, TRUE, true},
    };
    const std::string strPath = WriteBytes("letter.txt", "Dear reader,\r\nthank you.\r\n");
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_filConvOpen = FILCONVOPEN{};
        g_filConvOpen.fInsertMode = row.fInsert;
        g_filConvOpen.fCacheMode = row.fCacheMode;
        g_filConvOpen.fReadOnly = row.fReadOnly;
        int nStatus = 99;
        WFILE* pFile = Open(strPath, kWioRead | kWioWrite, &nStatus, row.fCache);
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(nStatus, 0);
        EXPECT_EQ(FilSourceFormatCode(pFile), kFilFmtTextLines);
        EXPECT_EQ(wtell(pFile), 0) << "rewound for the loader";
        EXPECT_TRUE(WioHasQMCHeader(pFile));
        EXPECT_EQ(g_filConvOpen.pKeptSource != nullptr, row.fKept);
        if (g_filConvOpen.pKeptSource != nullptr) {
            char sz[kFilPathMax] = {};
            ASSERT_GT(WioQMFNameToAnsi(wfilename(g_filConvOpen.pKeptSource), sz, sizeof sz), 0);
            EXPECT_EQ(std::string(sz), PathAbsolute(strPath));
            wclose(g_filConvOpen.pKeptSource);
            g_filConvOpen.pKeptSource = nullptr;
        }
        EXPECT_EQ((wflags(pFile) & kWioFlagWritable) != 0, row.fReadOnly == FALSE);
        if (row.fReadOnly) {
            EXPECT_EQ(wwrite(pFile, "x", 1), -1);
            EXPECT_EQ(commonerr, kWioErrAccess);
        }
        const std::vector<BYTE> text = LoadedText(pFile);
        const std::string strWant = "Dear";
        EXPECT_TRUE(Holds(text, std::vector<BYTE>(strWant.begin(), strWant.end())));
        EXPECT_EQ(std::count(text.begin(), text.end(), kCodeHardReturn), 2);
        // Asked to cache, the conversion is found again by its source's name, with its format.
        const bool bCached = row.fCache != 0 || row.fCacheMode != FALSE;
        QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
        WORD wKind = 0;
        WFILE* pHit = FilCacheLookup(&name, &wKind);
        EXPECT_EQ(pHit, bCached ? pFile : nullptr);
        if (pHit != nullptr) {
            EXPECT_EQ(wKind, kFilFmtTextLines);
            EXPECT_EQ(FilCacheCloseFile(pHit), 1) << "the lookup's hold";
        }
        if (bCached) {
            // The open's hold goes back and the entry closes the file with it.
            EXPECT_EQ(FilCacheCloseFile(pFile), 1);
            FilCacheRemove(strPath.c_str());
            m_files.erase(std::remove(m_files.begin(), m_files.end(), pFile), m_files.end());
        }
    }
}

// A converter's failure shows its own text (message 2805) and queues notice 3; the file-to-file
// conversion leaves no temporary file behind.
TEST_F(ConvOpen, AConverterFailureShowsItsTextAndLeavesNoFileBehind)
{
    struct ROW {
        const char* name;
        std::string bytes;
        WORD wForced;
        int nStatus;
    } rows[] = {
        {"the general conversion", kWave, 0, -1},
        {"a file-to-file conversion", "words", 230, -1},
    };
    char szText[2048];
    ASSERT_GT(WcvtQueryErrorString(kWcvtErrCannotConvert, szText, sizeof szText), 0);
    char szTemp[kFilPathMax] = {};
    ASSERT_GT(WioGetTempFilesPath(szTemp, sizeof szTemp), 0);
    auto count = [&] {
        size_t c = 0;
        for (const auto& e : std::filesystem::directory_iterator(szTemp))
            c += e.path().extension() == ".tmp" ? 1 : 0;
        return c;
    };
    int i = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string strPath = WriteBytes("c" + std::to_string(i++) + ".dat", row.bytes);
        g_filConvOpen = FILCONVOPEN{};
        g_filConvOpen.wForcedFormat = row.wForced;
        g_hookLog.reports.clear();
        g_hookLog.reportTexts.clear();
        const size_t cBefore = count();
        int nStatus = 99;
        EXPECT_EQ(Open(strPath, kWioRead, &nStatus), nullptr);
        EXPECT_EQ(nStatus, row.nStatus);
        EXPECT_EQ(g_hookLog.reports, std::vector<int>{kFilMsgConverterError});
        EXPECT_EQ(g_hookLog.reportTexts, std::vector<std::string>{szText});
        EXPECT_EQ(Notices(), std::vector<std::string>{"3"});
        EXPECT_EQ(count(), cBefore);
        EXPECT_EQ(g_filConvOpen.pKeptSource, nullptr);
    }
}

// A macro running without prompts opens a text file without the question.
TEST_F(ConvOpen, AMacroWithoutPromptsIsNotAsked)
{
    g_hookLog.fQuiet = TRUE;
    g_dlgConvSeams = DLGCONVSEAMS{IDCANCEL, 0};
    int nStatus = 99;
    WFILE* pFile = Open(WriteBytes("quiet.txt", "words"), kWioRead, &nStatus);
    EXPECT_NE(pFile, nullptr);
    EXPECT_EQ(RoadCalls(), "");
    EXPECT_EQ(g_filConvOpen.wDetectedFormat, kFilFmtTextLines);
}

// ---- Opening the name ------------------------------------------------------------------------

TEST_F(ConvOpen, AMissingFileIsTriedTwiceAndItsErrorQueued)
{
    int nStatus = 99;
    EXPECT_EQ(Open(Path("missing.txt"), kWioRead, &nStatus), nullptr);
    EXPECT_EQ(nStatus, 1);
    EXPECT_EQ(g_hookLog.openModes, (std::vector<DWORD>{0x81, 0x40000081}));
    EXPECT_EQ(Notices(), std::vector<std::string>{"12"});
    EXPECT_FALSE(g_filConvOpen.fOpenCancelled);

    // The next open starts without the results of this one.
    g_filConvOpen.fOpenCancelled = TRUE;
    g_filConvOpen.wDetectedFormat = 565;
    int nNext = 99;
    EXPECT_NE(Open(WriteDocument("next.qmd", "x"), kWioRead, &nNext), nullptr);
    EXPECT_FALSE(g_filConvOpen.fOpenCancelled);
    EXPECT_EQ(g_filConvOpen.wDetectedFormat, kFilFmtNative);

    // An empty name opens nothing and asks nothing.
    g_hookLog.openModes.clear();
    EXPECT_EQ(Open("", kWioRead, &nStatus), nullptr);
    EXPECT_EQ(nStatus, 1);
    EXPECT_TRUE(g_hookLog.openModes.empty());
    EXPECT_EQ(FilOpenWithConversion(nullptr, kWioRead, &nStatus, 0), nullptr);
}

TEST_F(ConvOpen, AFileThatCannotBeWrittenMayBeOpenedReadOnly)
{
    struct ROW {
        const char* name;
        int nError;            // what the first open fails with
        DWORD dwMode;
        BOOL fDoNotAsk;
        int nAnswer;
        bool fAsked;
        bool fOpened;
        std::vector<std::string> notices;
        BOOL fCancelled;
    } rows[] = {
        {"yes opens it read-only", kWioErrAccess, kWioRead | kWioWrite, FALSE, 1, true, true, {}, FALSE},
        {"no cancels", kWioErrAccess, kWioRead | kWioWrite, FALSE, 0, true, false, {"4"}, TRUE},
        {"not asked with the do-not-ask flag", kWioErrAccess, kWioRead | kWioWrite, TRUE, 1, false, false, {"4"}, FALSE},
        {"not asked for a reader", kWioErrAccess, kWioRead, FALSE, 1, false, false, {"4"}, FALSE},
        {"error 7 cancels", 7, kWioRead | kWioWrite, FALSE, 1, false, false, {"7"}, TRUE},
    };
    const std::string strPath = WriteDocument("locked.qmd", "locked");
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_filConvOpen = FILCONVOPEN{};
        g_filConvOpen.fDoNotAsk = row.fDoNotAsk;
        g_hookLog = HOOKLOG{};
        g_hookLog.nFailOpens = 1;
        g_hookLog.nFailError = row.nError;
        g_hookLog.nAskAnswer = row.nAnswer;
        int nStatus = 99;
        WFILE* pFile = Open(strPath, row.dwMode, &nStatus);
        EXPECT_EQ(pFile != nullptr, row.fOpened);
        EXPECT_EQ(!g_hookLog.asked.empty(), row.fAsked);
        if (pFile != nullptr) {
            EXPECT_EQ(g_hookLog.openModes.back(), DWORD(kWioRead | 0x80)) << "opened again with mode 1";
            EXPECT_EQ(wflags(pFile) & kWioFlagWritable, 0u);
            EXPECT_EQ(nStatus, 0);
        }
        EXPECT_EQ(Notices(), row.notices);
        EXPECT_EQ(g_filConvOpen.fOpenCancelled, row.fCancelled);
    }
}

// A question that made another document current leaves the one that was current when the open
// began current again.
TEST_F(ConvOpen, TheDocumentCurrentAtTheStartIsCurrentAgain)
{
    DOCSTATE* hFirst = g_eng.hDocCurrent;
    DOCSTATE* hOther = Create();
    ASSERT_NE(hOther, nullptr);
    ASSERT_NE(EngSelectDocument(hFirst), nullptr);
    g_hookLog.nFailOpens = 1;
    g_hookLog.nFailError = kWioErrAccess;
    g_hookLog.nAskAnswer = 1;
    g_hookLog.hSwitchTo = hOther;
    int nStatus = 99;
    EXPECT_NE(Open(WriteDocument("switch.qmd", "x"), kWioRead | kWioWrite, &nStatus), nullptr);
    EXPECT_EQ(g_hookLog.asked.size(), 1u);
    EXPECT_EQ(g_eng.hDocCurrent, hFirst);
}

// A namespace item's name opens the plain path the item tells.
TEST_F(ConvOpen, ANamespaceItemOpensThePathItNames)
{
    const std::string strPath = WriteDocument("item.qmd", "item text");
    CFakeNameItem item(u"@DADedadar\\Docs\\item.qmd");
    item.props[kOfobPropFileName] = std::u16string(strPath.begin(), strPath.end());
    QMFNAME name{kQmfnItem, static_cast<IMoniker*>(&item), nullptr};
    int nStatus = 99;
    WFILE* pFile = Keep(FilOpenWithConversion(&name, kWioRead, &nStatus, 0));
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(nStatus, 0);
    EXPECT_EQ(pFile->wKind, kWioKindDocument);
    EXPECT_EQ(item.Refs(), 1u) << "the open's own reference was given back";
    EXPECT_TRUE(g_hookLog.openModes.empty()) << "no path was opened through the namespace";

    // An item without a path, and a missing file, open nothing.
    IMoniker* pItem = WioQMFNameToMoniker(&name);
    ASSERT_EQ(pItem, static_cast<IMoniker*>(&item));
    EXPECT_EQ(item.Refs(), 2u);
    item.props[kOfobPropFileName] = u"/no/such/folder/item.qmd";
    WORD wKind = 1;
    EXPECT_EQ(WioMonikerOpen(pItem, kWioRead, &wKind), nullptr);
    EXPECT_EQ(commonerr, kWioErrNoPath);
    EXPECT_EQ(wKind, 0);
    item.props.clear();
    EXPECT_EQ(WioMonikerOpen(pItem, kWioRead, nullptr), nullptr);
    EXPECT_EQ(commonerr, kWioErrBadArg);
    pItem->Release();
    QMFNAME plain{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
    EXPECT_EQ(WioQMFNameToMoniker(&plain), nullptr);
}

// ---- The text import -------------------------------------------------------------------------

TEST_F(ConvOpen, TheTextImportWritesTheTextAsADocument)
{
    const BYTE kTab[] = {0xE0, 0x11};
    struct ROW {
        const char* name;
        std::string bytes;
        int nCode;
        std::string want;          // the visible characters, '|' for a hard return, '>' a tab
    } rows[] = {
        {"every line end ends a line", "a b\r\nc\nd\re", kObjTextLines, "a b|c|d|e"},
        {"run-on lines join, a blank line ends the paragraph", "one\ntwo\n\nthree\n", kObjTextPlain, "one two||three|"},
        {"a tab and a byte-order mark", "\xEF\xBB\xBFx\ty", kObjTextLines, "x>y"},
        {"UTF-8 and stray Latin-1 bytes", "\xC3\xA9t\xE9", kObjTextLines, "\xC3\xA9t\xC3\xA9"},
        {"control characters and NULs dropped", std::string("p\0q\x01r", 5), kObjTextLines, "pqr"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DOCSTATE* hWas = g_eng.hDocCurrent;
        WFILE* pSource = Keep(wtopen(kWioRead | kWioWrite));
        ASSERT_EQ(wwrite(pSource, row.bytes.data(), DWORD(row.bytes.size())), LONG(row.bytes.size()));
        WFILE* pTarget = Keep(wtopen(kWioRead | kWioWrite));
        ASSERT_EQ(ObjImportTextFile(pSource, row.nCode, pTarget), 0);
        EXPECT_EQ(g_eng.hDocCurrent, hWas) << "the current document is current again";
        const std::vector<BYTE> text = LoadedText(pTarget);
        std::string seen;
        for (size_t i = 0; i < text.size();) {
            const BYTE b = text[i];
            if (b == kCodeHardReturn) {
                seen += '|';
                ++i;
            } else if (b == kTab[0] && i + 1 < text.size() && text[i + 1] == kTab[1]) {
                seen += '>';
                i += std::max<size_t>(1, text[i + 2] | text[i + 3] << 8);
            } else if (b == kCodeExtChar && i + 3 < text.size()) {
                const WCHAR16 wz[2] = {WCHAR16(text[i + 1] | text[i + 2] << 8), 0};
                char sz[8] = {};
                (void)TpiQmToAnsiBuff(wz, sz, sizeof sz);
                seen += sz;
                i += 4;
            } else if (b == kCodeSoftSpace) {
                seen += ' ';
                ++i;
            } else if (b >= 0x20 && b < 0x80) {
                seen += char(b);
                ++i;
            } else if (b >= 0xD0 && b <= 0xEF && i + 3 < text.size()) {
                i += std::max<size_t>(1, text[i + 2] | text[i + 3] << 8);
            } else {
                // A character the map holds as one byte.
                const WCHAR16 wz[2] = {WCHAR16(g_eng.doc.pDocCharMap != nullptr ? g_eng.doc.pDocCharMap->awForward[b] : b), 0};
                char sz[8] = {};
                (void)TpiQmToAnsiBuff(wz, sz, sizeof sz);
                seen += sz;
                ++i;
            }
        }
        EXPECT_EQ(seen, row.want);
    }
    // Refused: a code that is not text, a missing file.
    WFILE* pTarget = Keep(wtopen(kWioRead | kWioWrite));
    EXPECT_EQ(ObjImportTextFile(pTarget, 226, pTarget), kWioErrBadArg);
    EXPECT_EQ(ObjImportTextFile(nullptr, kObjTextLines, pTarget), kWioErrBadArg);
}

// ---- A converted document's first settings --------------------------------------------------

// The default template's text starts with a left margin and a paper code, then its own words and
// another margin code; the codes as the template's file holds them.
std::vector<BYTE> TemplateSettingCode(BYTE bGroup, BYTE bSubgroup, DWORD dwValue)
{
    const BYTE ab[4] = {BYTE(dwValue), BYTE(dwValue >> 8), BYTE(dwValue >> 16), BYTE(dwValue >> 24)};
    VARCODEDEF def{};
    def.bGroup = bGroup;
    def.bSubgroup = bSubgroup;
    def.pData = ab;
    def.cbData = sizeof ab;
    return EngVarCodeMake(def);
}

// A file that becomes a document of its own (an open, a conversion load) starts with the
// setting codes the default template's text starts with, as a new document would: the margins,
// the paper. The template's words and the codes after them stay out, and an insertion into a
// document in use takes none, so the document's settings stay where they are; a document of ours
// keeps its own. The open leaves the cursor after the codes the text starts with.
TEST_F(ConvOpen, AConvertedDocumentStartsWithTheDefaultTemplatesSettings)
{
    const std::vector<BYTE> margin = TemplateSettingCode(0xD2, 0x00, 1200);
    const std::vector<BYTE> paper = TemplateSettingCode(0xD1, 0x00, 1440);
    ASSERT_FALSE(margin.empty());
    ASSERT_FALSE(paper.empty());
    std::vector<BYTE> settings = margin;
    settings.insert(settings.end(), paper.begin(), paper.end());
    std::string strWords = "Boilerplate";
    const std::vector<BYTE> later = TemplateSettingCode(0xD2, 0x01, 2400);
    std::string strTemplateText(settings.begin(), settings.end());
    strTemplateText += strWords;
    strTemplateText.append(later.begin(), later.end());
    // A template whose first code is cut short gives nothing.
    std::string strDamaged(margin.begin(), margin.begin() + 6);
    strDamaged += "x";

    DOCSLOT& slot = EngDocSlotTable()[kEngSlotDefault];
    WFILE* const pSlotWas = slot.pFile;
    struct ROW {
        const char* name;
        const std::string* pTemplateText;   // null: no default template
        bool fOpenRoad;                     // the conversion open, else the conversion loader
        bool fInsert;                       // an insertion or a retrieve
        bool fNative;                       // the source is a document of ours
        const char* pszLead;                // the setting codes the document starts with
    } rows[] = {
        {"an open starts with the settings", &strTemplateText, true, false, false, "D2.00=1200 D1.00=1440"},
        {"a conversion load starts with them", &strTemplateText, false, false, false, "D2.00=1200 D1.00=1440"},
        {"an insertion takes none", &strTemplateText, true, true, false, ""},
        {"a retrieve takes none", &strTemplateText, false, true, false, ""},
        {"no default template: none", nullptr, true, false, false, ""},
        {"a damaged first code: none", &strDamaged, false, false, false, ""},
        {"a document of ours keeps its own", &strTemplateText, true, false, true, "D2.01=2400"},
    };
    const std::string strSource = WriteBytes("notes.txt", "First paragraph.\n\nSecond one.\n");
    const std::string strNative =
        WriteDocument("notes.qmd", std::string(later.begin(), later.end()) + "First paragraph.");
    int i = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        WFILE* pTemplate = nullptr;
        if (row.pTemplateText != nullptr) {
            const std::string strPath = WriteDocument("default" + std::to_string(i++) + ".qmt", *row.pTemplateText);
            pTemplate = Keep(WioFileOpen(strPath.c_str(), kWioRead));
            ASSERT_NE(pTemplate, nullptr);
            ASSERT_EQ(wseek(pTemplate, 5, 0), 5);
        }
        slot.pFile = pTemplate;
        g_filConvOpen = FILCONVOPEN{};
        std::vector<BYTE> text;
        if (row.fOpenRoad) {
            g_filConvOpen.fInsertMode = row.fInsert ? TRUE : FALSE;
            int nStatus = 99;
            WFILE* pFile = Open(row.fNative ? strNative : strSource, kWioRead, &nStatus);
            ASSERT_NE(pFile, nullptr);
            EXPECT_EQ(nStatus, 0);
            ASSERT_NE(Create(), nullptr);
            DWORD dwFlags = 0;
            ASSERT_EQ(EngLoadDocumentFile(pFile, nullptr, &dwFlags), 0);
            EXPECT_EQ(EngFinishDocumentOpen(pFile, dwFlags, nullptr), 0);
        } else {
            WFILE* pFile = Keep(WioFileOpen(strSource.c_str(), kWioRead));
            ASSERT_NE(pFile, nullptr);
            ASSERT_NE(Create(), nullptr);
            EXPECT_EQ(EngFinishDocumentOpen(pFile, kEngOpenPlainText | (row.fInsert ? kEngLoadRetrieve : 0), nullptr), 0);
        }
        text = AllText();
        if (g_filConvOpen.pKeptSource != nullptr) {
            wclose(g_filConvOpen.pKeptSource);
            g_filConvOpen.pKeptSource = nullptr;
        }
        slot.pFile = pSlotWas;
        if (pTemplate != nullptr) {
            EXPECT_EQ(wtell(pTemplate), 5) << "the template's file keeps its place";
        }
        // The setting codes the text starts with, by group, subgroup and value (the formatter
        // may give a code room of its own as it lays the text out).
        std::string strLead;
        size_t cbLead = 0;
        VARCODEVIEW view{};
        while (cbLead < text.size() && text[cbLead] >= 0xD0 && text[cbLead] <= 0xD4
               && EngVarCodeParse(text.data() + cbLead, text.size() - cbLead, &view) && view.cbData == 4) {
            const DWORD dw = DWORD(view.pData[0]) | DWORD(view.pData[1]) << 8 | DWORD(view.pData[2]) << 16
                             | DWORD(view.pData[3]) << 24;
            char sz[32];
            std::snprintf(sz, sizeof sz, "%s%02X.%02X=%u", strLead.empty() ? "" : " ", view.bGroup, view.bSubgroup,
                          unsigned(dw));
            strLead += sz;
            cbLead += view.cbTotal;
        }
        EXPECT_EQ(strLead, row.pszLead);
        // The cursor stands after the settings, so what is typed first takes them.
        EXPECT_EQ(EngTextCursorOffset(), cbLead);
        EXPECT_FALSE(Holds(text, std::vector<BYTE>(strWords.begin(), strWords.end()))) << "no boilerplate";
        if (!row.fNative) {
            EXPECT_FALSE(Holds(text, {0xD2, 0x01})) << "no code after the template's words";
        }
        const std::string strFirst = "First";
        ASSERT_GE(text.size(), cbLead + strFirst.size());
        EXPECT_TRUE(std::equal(strFirst.begin(), strFirst.end(), text.begin() + long(cbLead))) << "the text follows";
    }
    slot.pFile = pSlotWas;
}

// ---- The confirmation ------------------------------------------------------------------------

TEST_F(ConvOpen, OnlyDoubtfulFormatsAreConfirmed)
{
    struct ROW {
        const char* name;
        int nFormat;
        INT_PTR nAnswer;
        int nChosen;
        int nResult;
        int nFormatAfter;
        bool fAsked;
    } rows[] = {
        {"format 0 always asks", 0, IDOK, 161, 1, 161, true},
        {"plain text asks; OK", kWcvtTextLines, IDOK, 0, 1, kWcvtTextLines, true},
        {"plain text asks; cancel", kWcvtText, IDCANCEL, 0, 0, kWcvtText, true},
        {"a picture is taken as it is", kWcvtGif, IDCANCEL, 0, 1, kWcvtGif, false},
        {"HTML is taken as it is", kWcvtHtml, IDCANCEL, 0, 1, kWcvtHtml, false},
        {"codes 2 to 4 are taken", 3, IDCANCEL, 0, 1, 3, false},
        {"a code the service does not class is taken", 33, IDCANCEL, 0, 1, 33, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_dlgConvSeams = DLGCONVSEAMS{row.nAnswer, row.nChosen};
        int nFormat = row.nFormat;
        EngSeamCallsClear();
        EXPECT_EQ(FrmConfirmConversion("/d/file.txt", &nFormat), row.nResult);
        EXPECT_EQ(nFormat, row.nFormatAfter);
        EXPECT_EQ(!CallsOf({"COpenConvDlg"}).empty(), row.fAsked);
    }
}

// ---- The loaders -----------------------------------------------------------------------------

// The two loaders the document open's flags choose load the file whole: a native file as it
// stands, another one converted first; what cannot be converted answers the notice that says so.
TEST_F(ConvOpen, TheLoadersTakeTheWholeFileConvertingItFirst)
{
    struct ROW {
        const char* name;
        std::string bytes;         // empty: a document file holding "native"
        bool fPlainLoader;
        WORD wSourceFormat;        // the mark an open left on the record
        int nResult;
        std::string want;          // the text as bytes; '|' a hard return, ' ' a soft space
    } rows[] = {
        {"a native file through the conversion loader", "", false, 0, 0, "native"},
        {"text through the conversion loader", "ab\ncd", false, 0, 0, "ab|cd"},
        {"run-on text through the plain-text loader", "ab\ncd", true, 160, 0, "ab cd"},
        {"ended lines through the plain-text loader", "ab\ncd", true, 0, 0, "ab|cd"},
        {"HTML the importer refuses", kHtml, false, 0, 4, ""},
        {"a sound no converter takes", kWave, false, 0, 3, ""},
    };
    int i = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string strName = "l" + std::to_string(i++);
        const std::string strPath = row.bytes.empty() ? WriteDocument(strName + ".qmd", "native")
                                                      : WriteBytes(strName + ".dat", row.bytes);
        WFILE* pFile = Keep(WioFileOpen(strPath.c_str(), kWioRead));
        ASSERT_NE(pFile, nullptr);
        pFile->wSourceFormat = row.wSourceFormat;
        ASSERT_NE(Create(), nullptr);
        const int nResult = row.fPlainLoader ? FilPlainTextLoad(pFile, 0, nullptr) : FilConvertLoad(pFile, 0, nullptr);
        EXPECT_EQ(nResult, row.nResult);
        std::string seen;
        for (BYTE b : AllText()) {
            if (b == kCodeHardReturn)
                seen += '|';
            else if (b == kCodeSoftSpace)
                seen += ' ';
            else if (b >= 0x20 && b < 0x7F)
                seen += char(b);
        }
        EXPECT_EQ(seen, row.want);
    }
}

// ---- The loaders' marks and flags ------------------------------------------------------------

TEST_F(ConvOpen, TheRecordKeepsItsSourceFormatTemplateMarkAndWritableFlag)
{
    WFILE* pFile = Keep(wtopen(kWioRead | kWioWrite));
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(FilSourceFormatCode(pFile), 0);
    EXPECT_EQ(FilIsTemplateFile(pFile), FALSE);
    FilSetTemplateFile(pFile, TRUE);
    EXPECT_EQ(FilIsTemplateFile(pFile), TRUE);
    FilSetTemplateFile(pFile, FALSE);
    EXPECT_EQ(FilIsTemplateFile(pFile), FALSE);
    EXPECT_EQ(FilSourceFormatCode(nullptr), 0);
    EXPECT_EQ(FilIsTemplateFile(nullptr), FALSE);

    EXPECT_EQ(wflags(pFile), kWioFlagWritable);
    ASSERT_EQ(wSetFlags(pFile, 0x0200), 0);
    EXPECT_EQ(wflags(pFile), 0x0200u) << "the other bits are kept, writing is off";
    EXPECT_EQ(wwrite(pFile, "x", 1), -1);
    ASSERT_EQ(wSetFlags(pFile, 0x0200 | kWioFlagWritable), 0);
    EXPECT_EQ(wwrite(pFile, "x", 1), 1);
    EXPECT_EQ(wSetFlags(nullptr, 0), -1);
    EXPECT_EQ(wflags(nullptr), 0u);
}

}  // namespace
