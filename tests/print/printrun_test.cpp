// printrun_test.cpp: the print commands against the commands they send, the settings read into a
// print token, the clip ranges of a selection, the job's name and title, and the print run over a
// page list built for the test: the job it writes, the quality byte, an engine exception that
// aborts the job, and a refused submission.
#include "print/printrun.h"
#include "print/prnobject.h"

#include "fakesettings.h"
#include "engine/doctest.h"
#include "jobreader.h"
#include "prntest.h"

#include "cmdnumbers.h"
#include "core/app.h"
#include "core/brokerseams.h"
#include "core/dispatch.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "dialogs/25/prepdocdlg.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "display/driver/drivers.h"
#include "engine/enghooks.h"
#include "engine/pagefind.h"
#include "files/summary.h"
#include "engine/notices.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/seamhook.h"
#include "platform/win/filedirs.h"
#include "platform/win/msgbox.h"
#include "print/jobclient.h"
#include "support/dlgsupport.h"
#include "support/docpages.h"
#include "support/recordingviewops.h"
#include "support/testhome.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The current document's summary for a test: a prefix area of its own (the engine's own put
// back afterwards) whose summary holds the descriptive name given, none when it is empty.
class SummaryName {
public:
    // The engine's own prefix area is only set aside, not copied, so whatever a test writes into
    // the summary lands in the new area and disappears with it.
    SummaryName()
    {
        m_pSavedArea = g_eng.pfx.pArea;
        g_eng.pfx.pArea = newPrefixArea();
    }
    ~SummaryName()
    {
        // The test's area is freed while the engine still points to it, and only then is the saved
        // pointer put back; the other order would free the engine's own area.
        freePrefixArea(g_eng.pfx.pArea);
        g_eng.pfx.pArea = m_pSavedArea;
        WORD w = 0;
        // Takes every waiting notice off the queue, so none raised while the summary was in use
        // reaches a later test that counts or reads notices.
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0) {
        }
    }
    SummaryName(const SummaryName&) = delete;
    SummaryName& operator=(const SummaryName&) = delete;

    // Deletes the old summary before looking at the name, so an empty name leaves no summary at
    // all and not one with an empty field. A failed assertion in here returns only from this
    // method; the calling test goes on.
    void Set(const std::u16string& strName)
    {
        (void)FilSumDeletePacket();
        if (strName.empty())
            return;
        // The token's number selects the summary field to set, and its single cell carries the
        // value as 16-bit text.
        CQMToken tok(kFilSumDescriptiveName);
        ASSERT_NE(tok.SetParamCount(1), 0);
        ASSERT_NE(tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(strName.c_str())), 0);
        ASSERT_EQ(FilSumSetField(&tok), 0);
    }

private:
    PFXAREA* m_pSavedArea = nullptr;
};


// ---- Settings the test sets ----

struct RUNSETTINGS {
    // The action picks the command to send: 1 the full document, 2 the current page, 3 multiple
    // pages, 4 the selection, 5 the summary; the tests expect an unknown value such as 9 to act
    // like 1.
    LONG action = 1;
    LONG reverse = 0;
    LONG summary = 0;
    LONG fromDisk = 0;
    LONG booklet = 0;
    LONG graphicsOff = 0;
    std::string source;
    // In the order of the four text cells: pages, secondary pages, chapters, volumes. The getters
    // below rely on these positions.
    std::string ranges[kPrnRangeKinds];
};

// Answers the print settings from the plain struct, so a table row can replace them all with one
// assignment; whatever is not overridden here falls to the shared fake settings.
class CRunSettings : public CPrnFakeSettings {
public:
    RUNSETTINGS run;
    // The comma operator stores the value and then yields S_OK as the result, a form the one-line
    // getters and the setter share.
    HRESULT GetPrintAction(LONG* pn) override { return *pn = run.action, S_OK; }
    // The value is kept where the getter reads it, so a print action stored by a command takes
    // effect when the same command asks for the action.
    HRESULT SetPrintAction(LONG n) override { return run.action = n, S_OK; }
    HRESULT GetReverseOrder(LONG* pf) override { return *pf = run.reverse, S_OK; }
    HRESULT GetPrintSummary(LONG* pf) override { return *pf = run.summary, S_OK; }
    HRESULT GetPrintFromDisk(LONG* pf) override { return *pf = run.fromDisk, S_OK; }
    HRESULT GetGraphicsFlag(LONG* pf) override { return *pf = run.graphicsOff, S_OK; }
    HRESULT GetSourceFileName(LPSTR psz, DWORD cch) override { return Text(run.source, psz, cch); }
    HRESULT GetPageRangeText(LPSTR psz, DWORD cch) override { return Text(run.ranges[0], psz, cch); }
    HRESULT GetSecondaryRangeText(LPSTR psz, DWORD cch) override { return Text(run.ranges[1], psz, cch); }
    HRESULT GetChapterRangeText(LPSTR psz, DWORD cch) override { return Text(run.ranges[2], psz, cch); }
    HRESULT GetVolumeRangeText(LPSTR psz, DWORD cch) override { return Text(run.ranges[3], psz, cch); }
    // Writes the booklet flag alone. The page set-up and the other number stay as the caller had
    // them, so code that starts to read those needs more from this fake.
    HRESULT GetCurrentForm(PRNPAGESETUP*, LONG*, LONG* pfBooklet) override { return *pfBooklet = run.booklet, S_OK; }

private:
    static HRESULT Text(const std::string& str, LPSTR psz, DWORD cch)
    {
        // Cuts the text to leave room for the terminator: "plan" into a buffer of 3 gives "pl".
        // The size must be at least 1, since the subtraction is unsigned.
        const size_t cb = std::min<size_t>(str.size(), cch - 1);
        std::copy(str.begin(), str.begin() + cb, psz);
        psz[cb] = 0;
        return S_OK;
    }
};

// ---- The commands sent, as text ----

std::vector<std::string>& Sent()
{
    // A function's static, so the log exists from its first use whatever the order in which static
    // objects are built.
    static std::vector<std::string> s_sent;
    return s_sent;
}

// Keeps the low byte of each unit, which is enough for the plain ASCII texts compared here; a null
// pointer gives an empty string.
std::string Narrow16(const WCHAR16* pwz)
{
    std::string str;
    for (; pwz != nullptr && *pwz != 0; ++pwz)
        str += char(*pwz);
    return str;
}

// "name(p0,p1,...)": a text as it is, a file name as its path, a number in decimal, "_" for an
// empty cell; no parentheses without cells.
std::string Describe(const char* pszName, const CQMToken& token)
{
    std::string str = pszName;
    if (token.m_cParams == 0)
        return str;
    str += "(";
    for (UINT i = 0; i < token.m_cParams; ++i) {
        if (i != 0)
            str += ",";
        // Whether the cell is set is asked before its type. An unset cell prints "_" while a cell
        // holding an empty text prints nothing, so "(-,,,,0" shows three texts that were set but
        // are empty.
        if (!token.HasParam(i)) {
            str += "_";
        } else if (token.ParamIsString(i)) {
            str += Narrow16(static_cast<const WCHAR16*>(token.ParamPointer(i)));
        } else if (token.ParamIsFileName(i)) {
            char sz[260] = {};
            (void)WioQMFNameToAnsi(static_cast<const QMFNAME*>(token.ParamPointer(i)), sz, sizeof sz);
            str += sz;
        } else {
            // Whatever is neither a text nor a file name is taken to be a number.
            str += std::to_string(token.ParamValue(i));
        }
    }
    return str + ")";
}

// What the product handler saw of the preparing-to-print notice and the main window.
struct PRODUCTSEEN {
    // Filled in while a product command runs, since the notice is gone and the main window enabled
    // again by the time the sending command returns.
    std::string message;        // the notice's message; empty without a notice
    bool bMainDisabled = false;
};
PRODUCTSEEN& Seen()
{
    static PRODUCTSEEN s_seen;
    return s_seen;
}

template <int N>
int Record(CQMToken* pToken)
{
    // The template argument is the index into this table, because a handler is a bare function and
    // cannot be told which command it serves. The order must match the numbers used in
    // SentCommands.
    static const char* const s_apszNames[] = {"PrePrint", "PostPrint", "249", "251", "252", "253", "258",
                                              "PrintFullDoc", "PrintPage", "PrintMultiplePages", "PrintSelection",
                                              "PrintDocOnDisk", "DocSummaryPrint"};
    Sent().push_back(Describe(s_apszNames[N], *pToken));
    // Indexes 2 to 6 are the product commands, the ones that run between the two triggers. The
    // triggers, the user's commands and the summary leave the last observation untouched.
    if (N >= 2 && N <= 6) {
        const CPrepDocPrintDlg* pDlg = PrnPrepareDialog();
        Seen().message = pDlg != nullptr ? Narrow16(pDlg->Message()) : "";
        Seen().bMainDisabled = g_hWndMain != nullptr && !IsWindowEnabled(g_hWndMain);
    }
    return 0;
}

// Every command the print commands send answers through Record while it lives; with
// bUserCommands the user's print commands too.
class SentCommands {
public:
    // Pass false to let the user's print commands run for real and watch the products they send;
    // pass true to stop at the user's commands, as the tests of QMPrint do.
    explicit SentCommands(bool bUserCommands = true)
        : m_handlers{{kPrnTriggerPrePrint, &Record<0>},
                     {kPrnTriggerPostPrint, &Record<1>},
                     {kPrnProductWholeDocument, &Record<2>},
                     {kPrnProductPageRanges, &Record<3>},
                     {kPrnProductCurrentPage, &Record<4>},
                     {kPrnProductDocumentOnDisk, &Record<5>},
                     {kPrnProductSelectedText, &Record<6>},
                     {kCmdDocSummaryPrint, &Record<12>}}
    {
        // Both logs start empty with each object, so building one at the top of a row is all the
        // clearing a row needs.
        Sent().clear();
        Seen() = PRODUCTSEEN{};
        if (!bUserCommands)
            return;
        m_user.emplace_back(std::make_unique<CTokTestHandler>(kCmdPrintFullDoc, &Record<7>));
        m_user.emplace_back(std::make_unique<CTokTestHandler>(kCmdPrintPage, &Record<8>));
        m_user.emplace_back(std::make_unique<CTokTestHandler>(kCmdPrintMultiplePages, &Record<9>));
        m_user.emplace_back(std::make_unique<CTokTestHandler>(kCmdPrintSelection, &Record<10>));
        m_user.emplace_back(std::make_unique<CTokTestHandler>(kCmdPrintDocOnDisk, &Record<11>));
    }

private:
    struct HANDLER {
        // Wraps the handler so that the array can be built in place from pairs of a number and a
        // function.
        HANDLER(WORD w, TOKHANDLER pfn) : handler(w, pfn) {}
        CTokTestHandler handler;
    };
    // The size must equal the number of pairs in the constructor: with fewer the array would not
    // compile, as HANDLER has no default constructor.
    HANDLER m_handlers[8];
    std::vector<std::unique_ptr<CTokTestHandler>> m_user;
};

// A token with text cells (an empty string leaves the cell empty).
void FillTexts(CQMToken* pToken, const std::vector<std::string>& texts, std::vector<std::vector<WCHAR16>>* pKeep)
{
    ASSERT_TRUE(pToken->SetParamCount(UINT(texts.size())));
    for (UINT i = 0; i < texts.size(); ++i) {
        // The cell is counted but left unset, so in these tables "" stands for a missing cell and
        // not for a set, empty text.
        if (texts[i].empty())
            continue;
        // The caller's store owns the 16-bit text for as long as the token is used. When the outer
        // vector grows it moves the inner ones, whose characters stay in place, so pointers handed
        // to earlier cells remain good.
        pKeep->emplace_back(texts[i].begin(), texts[i].end());
        // The cells take zero-terminated text, and a vector copied from a string's characters has
        // no terminator of its own.
        pKeep->back().push_back(0);
        (void)pToken->SetParamString(i, pKeep->back().data());
    }
}

// Puts the test's settings in the place of the current ones and restores the settings, the main
// window and the document window's record afterwards, so a test may change all of these freely.
class PrintCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pSavedSettings = PrnCurrentSettings();
        PrnSetCurrentSettings(&m_settings);
        m_hSavedMain = g_hWndMain;
    }
    void TearDown() override
    {
        // Comes first, while the test's main window is still the current one, so that a notice
        // left up by a test that stopped early does not reach the next test.
        PrnShowPrepareDialog(0, nullptr);
        g_hWndMain = m_hSavedMain;
        FrmSetCurDocWndInfo(nullptr);
        // The settings are a member of the fixture and die with it, so the global pointer must
        // leave them here.
        PrnSetCurrentSettings(m_pSavedSettings);
        WresReset();
    }
    CRunSettings m_settings;
    IPrintJobSettings* m_pSavedSettings = nullptr;
    HWND m_hSavedMain = nullptr;
};

// The resource file with the program's texts and its dialog templates.
bool UseProgramResources()
{
    std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
    // The extra parentheses around the first iterator keep the compiler from reading the line as
    // the declaration of a function.
    const std::string strDialogs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DlgTestUseResources(strDialogs);
}

// Uses a window class the system provides, so nothing has to be registered, and does not ask for
// the window to be visible.
HWND MakeWindow(const char* pszTitle)
{
    return CreateWindowExA(0, "STATIC", pszTitle, WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                           nullptr);
}

TEST_F(PrintCommandsTest, EachCommandSendsItsProductBetweenTheTriggers)
{
    ASSERT_TRUE(UseProgramResources());
    g_hWndMain = MakeWindow("main");
    const HWND hFrame = MakeWindow("frame");
    DOCWNDINFO info{};
    info.frameWnd = hFrame;
    FrmSetCurDocWndInfo(&info);
    // Two commands drop the cells they were given and two hand them on to their product, unset
    // cells included, which is why "2-4" with a gap arrives as "(2-4,_,1,_)".
    struct ROW {
        const char* name;
        WORD wCommand;
        std::vector<std::string> params;
        std::string product;
    } rows[] = {
        {"whole document", kCmdPrintFullDoc, {}, "249"},
        {"current page, without its cells", kCmdPrintPage, {"7"}, "252"},
        {"selected text, without its cells", kCmdPrintSelection, {"x"}, "258"},
        {"page ranges, cells copied", kCmdPrintMultiplePages, {"2-4", "", "1", ""}, "251(2-4,_,1,_)"},
        {"document on disk, cells copied", kCmdPrintDocOnDisk, {"plan.qmd", "-"}, "253(plan.qmd,-)"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // With the user's commands left real, sending the token runs the print command itself;
        // only the triggers, the products and the summary end in the recorder.
        SentCommands sent(/*bUserCommands=*/false);
        CQMToken token(row.wCommand);
        std::vector<std::vector<WCHAR16>> keep;
        if (!row.params.empty())
            FillTexts(&token, row.params, &keep);
        EXPECT_EQ(token.Send(), 0);
        EXPECT_EQ(Sent(), (std::vector<std::string>{"PrePrint", row.product, "PostPrint"}));
        // The notice stood with text 4780 over the disabled main window while the product ran.
        EXPECT_EQ(Seen().message, "Preparing the document for printing...");
        EXPECT_TRUE(Seen().bMainDisabled);
        // Checks the way back: after the send the notice is gone and the main window takes input
        // again.
        EXPECT_EQ(PrnPrepareDialog(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(g_hWndMain));
    }
    // A minimised document frame prints without the notice.
    ShowWindow(hFrame, SW_MINIMIZE);
    // A second object of this kind clears what the last row recorded, so the empty message below
    // can only come from this send.
    SentCommands sent(/*bUserCommands=*/false);
    CQMToken token(kCmdPrintFullDoc);
    EXPECT_EQ(token.Send(), 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"PrePrint", "249", "PostPrint"}));
    EXPECT_EQ(Seen().message, "");
    EXPECT_FALSE(Seen().bMainDisabled);
    DestroyWindow(hFrame);
    DestroyWindow(g_hWndMain);
}

TEST_F(PrintCommandsTest, QMPrintSendsWhatTheSettingsAsk)
{
    // The eight cells after the command's name are four range texts, then odd-even, summary,
    // booklet and direction. The full document needs them as soon as one of the flags is set:
    // reverse order turns it into "(-,,,,0,0,0,1)", all pages in backward direction.
    struct ROW {
        const char* name;
        RUNSETTINGS settings;
        // Of the values used here only 2 and 3 choose pages, becoming 2 for the odd and 4 for the
        // even ones. The setting 4 is not the cell value 4: it leaves the document whole.
        LONG lTwoSided;
        // One cell is an action to store before printing, none means the stored action, and two
        // make the command do nothing while it still answers 0.
        std::vector<LONG> params;   // QMPrint's cells
        std::string sent;           // empty: nothing
    } rows[] = {
        {"full document", {}, 0, {}, "PrintFullDoc"},
        {"full document backward: all pages", {.reverse = 1}, 0, {}, "PrintMultiplePages(-,,,,0,0,0,1)"},
        {"full document, even pages", {}, 3, {}, "PrintMultiplePages(-,,,,4,0,0,0)"},
        {"full document, odd pages", {}, 2, {}, "PrintMultiplePages(-,,,,2,0,0,0)"},
        {"full document, long edge stays whole", {}, 4, {}, "PrintFullDoc"},
        {"full document with summary", {.summary = 1}, 0, {}, "PrintMultiplePages(-,,,,0,1,0,0)"},
        {"full document as booklet", {.booklet = 1}, 0, {}, "PrintMultiplePages(-,,,,0,0,1,0)"},
        {"multiple pages take the texts",
         {.action = 3, .ranges = {"2-4", "", "1", "ii"}},
         0,
         {},
         "PrintMultiplePages(2-4,,1,ii,0,0,0,0)"},
        {"current page", {.action = 2}, 0, {}, "PrintPage"},
        {"selection", {.action = 4}, 0, {}, "PrintSelection"},
        {"summary", {.action = 5}, 0, {}, "DocSummaryPrint"},
        {"an unknown action", {.action = 9}, 0, {}, "PrintFullDoc"},
        {"the action given is stored", {.action = 1}, 0, {2}, "PrintPage"},
        {"from disk", {.fromDisk = 1, .source = "/docs/plan.qmd"}, 0, {}, "PrintDocOnDisk(/docs/plan.qmd,-,,,,0,0,0,0)"},
        {"two cells do nothing", {}, 0, {1, 2}, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_settings.run = row.settings;
        m_settings.values.twoSided = row.lTwoSided;
        SentCommands sent;
        CQMToken token(kCmdQMPrint);
        ASSERT_TRUE(token.SetParamCount(UINT(row.params.size())));
        for (UINT i = 0; i < row.params.size(); ++i)
            (void)token.SetParamInteger(i, row.params[i]);
        // Called directly and not sent, so the log holds only what the command itself sends on.
        EXPECT_EQ(QMPrint(&token), 0);
        EXPECT_EQ(Sent(), row.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.sent});
    }
}

TEST_F(PrintCommandsTest, FillPrintParamsReadsTheSettings)
{
    m_settings.run.ranges[0] = "1-9";
    m_settings.run.ranges[3] = "2";
    // Indexed by the two-sided mode: 2 gives 2, 3 gives 4, and the remaining modes from 0 to 5 ask
    // for no odd or even pages.
    const LONG aExpectedOddEven[] = {0, 0, 2, 4, 0, 0};
    for (LONG lMode = 0; lMode <= 5; ++lMode) {
        // Only the last of the three kinds takes the texts from the settings; with 0 and 1 the
        // page range must be "-" and the other three texts empty, although two are set.
        for (int nKind : {0, 1, kPrnRangeKindTexts}) {
            SCOPED_TRACE("two-sided mode " + std::to_string(lMode) + ", range kind " + std::to_string(nKind));
            m_settings.values.twoSided = lMode;
            // The three flags change at different modes, so a cell filled from the wrong setting
            // shows up. Mode 3 with the texts must give "P(_,1-9,,,2,4,1,0,1)".
            m_settings.run.summary = lMode & 1;
            m_settings.run.booklet = lMode == 4;
            m_settings.run.reverse = lMode >= 3;
            CQMToken token(kCmdPrintMultiplePages);
            // One cell more than the parameters need: the fill starts at cell 1, and the "_" in
            // front shows that it left cell 0 alone.
            ASSERT_TRUE(token.SetParamCount(1 + kPrnPrintParams));
            // The caller supplies the room for the texts, one row for each range kind, and it
            // stays alive until the token has been described.
            WCHAR16 aBuf[kPrnRangeKinds][kPrnRangeText] = {};
            PrnFillPrintParams(&m_settings, nKind, &token, 1, aBuf);
            const std::string texts = nKind == kPrnRangeKindTexts ? "1-9,,,2" : "-,,,";
            EXPECT_EQ(Describe("P", token), "P(_," + texts + "," + std::to_string(aExpectedOddEven[lMode]) + "," +
                                                std::to_string(lMode & 1) + "," + (lMode == 4 ? "1" : "0") + "," +
                                                (lMode >= 3 ? "1" : "0") + ")");
        }
    }
}

TEST_F(PrintCommandsTest, PageRangesWithoutAnythingSetPrintNothing)
{
    struct ROW {
        const char* name;
        std::vector<std::string> texts;
        // Empty means that the token keeps no cells at all; otherwise there are four values,
        // written to consecutive cells from the odd-even one on.
        std::vector<LONG> flags;   // OddEvenPages, PrintSummary, PrintBooklet, Direction
        std::vector<std::string> sent;
    } rows[] = {
        {"nothing set", {"", "", "", ""}, {0, 0, 0, 0}, {}},
        {"no cells at all", {}, {}, {}},
        {"only the summary", {"", "", "", ""}, {0, 1, 0, 0}, {"DocSummaryPrint"}},
        {"an odd-even value other than 2 or 4", {"", "", "", ""}, {3, 0, 0, 0}, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SentCommands sent;
        const DWORD dwSheets = g_dwPrnSheets = 77;   // a run would set it to 0
        CQMToken token(kPrnProductPageRanges);
        std::vector<std::vector<WCHAR16>> keep;
        std::vector<std::string> texts = row.texts;
        FillTexts(&token, texts, &keep);
        if (!row.flags.empty()) {
            // Widens the token from the four texts to the full set, since the flags lie behind the
            // texts.
            ASSERT_TRUE(token.SetParamCount(kPrnPrintParams));
            for (UINT i = 0; i < row.flags.size(); ++i)
                (void)token.SetParamInteger(kPrnParamOddEven + i, row.flags[i]);
        }
        EXPECT_EQ(PrnPrintPageRanges(&token), 0);
        EXPECT_EQ(Sent(), row.sent);
        // The counter still holds its marker, which proves that no run began, even in the row that
        // prints the summary.
        EXPECT_EQ(g_dwPrnSheets, dwSheets);
    }
}

// ---- A document on disk ----

class DiskPrintTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_settings.values.initResult = S_OK;   // the documents made here take a printer object over it
        m_pSavedSettings = PrnCurrentSettings();
        PrnSetCurrentSettings(&m_settings);
    }
    void TearDown() override
    {
        // The document is taken down under the settings that were current before, and the global
        // pointer has left the fixture's member before that dies.
        PrnSetCurrentSettings(m_pSavedSettings);
        DocTest::TearDown();
    }
    CRunSettings m_settings;
    IPrintJobSettings* m_pSavedSettings = nullptr;
};

// A file that does not open prints nothing, not even the summary of the empty temporary
// document; the open's notice stands and everything is put back.
TEST_F(DiskPrintTest, AFileThatDoesNotOpenPrintsNothing)
{
    DOCSTATE* hDoc = Create();
    ASSERT_NE(hDoc, nullptr);
    ASSERT_EQ(g_eng.hDocCurrent, hDoc);
    // The folder itself is missing, so the open must fail whatever files other tests have left in
    // the test's home.
    const std::string strMissing = TestHome() + "/no-such-folder/report.qmd";
    for (LONG lSummary : {0, 1}) {
        SCOPED_TRACE(lSummary != 0 ? "with the summary flag" : "pages");
        m_settings.run.summary = lSummary;
        SentCommands sent;
        CQMToken token(kPrnProductDocumentOnDisk);
        std::vector<std::vector<WCHAR16>> keep;
        FillTexts(&token, {strMissing}, &keep);
        // This send ends in the recorder and only shows that the token carries the path. The
        // command under test is called directly further down, with the log cleared in between.
        EXPECT_EQ(token.Send(), 0);
        EXPECT_EQ(Sent(), (std::vector<std::string>{"253(" + strMissing + ")"}));
        Sent().clear();
        EXPECT_EQ(PrnPrintDocumentOnDisk(&token), 0);
        // Neither pages nor a summary may be sent, also in the round whose settings ask for the
        // summary.
        EXPECT_EQ(Sent(), std::vector<std::string>{});
        EXPECT_EQ(g_eng.hDocCurrent, hDoc);
        EXPECT_EQ(g_prnRelease.fPrintingTempDoc, 0);
        const std::vector<WORD> notices = NoticeCodes();
        EXPECT_FALSE(notices.empty());
        // Emptied so that the notice demanded in the second round must come from that round's own
        // open.
        while (EngPopNotice(nullptr, nullptr, 0, FALSE) != 0) {
        }
    }
}

// After a run, a document manager's document has the sheet counter overwritten with the copies
// (the manager is told of them); any other document, and one printed from disk, keeps the run's.
TEST_F(DiskPrintTest, TheManagersDocumentCountsItsCopies)
{
    ASSERT_NE(Create(), nullptr);
    CPrintJobClient* pSavedClient = g_pAppPrintClient;
    g_pAppPrintClient = nullptr;   // the runs open no job
    m_settings.values.copies = 3;
    // The copies replace the counter only when the name has the manager's prefix and no file from
    // disk is printing. The third row has the prefix but also the flag, so it keeps the run's 0.
    struct ROW {
        const char* name;
        const char* managementName;
        BOOL fTempDocument;
        DWORD dwSheets;
    } rows[] = {
        {"a manager's document", "@DADedadar\\::ODMA\\dms\\1", FALSE, 3},
        {"a document on disk", "/docs/plan.qmd", FALSE, 0},
        {"a manager's window while a file from disk prints", "@DADedadar\\::ODMA\\dms\\1", TRUE, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DOCWNDINFO info{};
        info.managementName = row.managementName;
        FrmSetCurDocWndInfo(&info);
        g_prnRelease.fPrintingTempDoc = row.fTempDocument ? 1 : 0;
        // Neither 0 nor 3, so both expected values must have been written by the command.
        g_dwPrnSheets = 77;
        CQMToken token(kPrnProductWholeDocument);
        EXPECT_EQ(PrnPrintWholeDocument(&token), 0);
        EXPECT_EQ(g_dwPrnSheets, row.dwSheets);
        // The record is a local of this round, so the global pointer has to let go of it before
        // the round ends.
        FrmSetCurDocWndInfo(nullptr);
    }
    g_prnRelease.fPrintingTempDoc = 0;
    g_pAppPrintClient = pSavedClient;
}

// ---- The job's name and title ----

TEST_F(PrintCommandsTest, JobNameAndTitle)
{
    SummaryName summary;
    const std::string strOdma = "@DADedadar\\::ODMA\\dms/42/7";
    // A name with the manager's prefix is turned whichever source it came from: one row takes it
    // from the summary and has no file. The last row has the prefix inside the path and not at its
    // start, so it stays as it is.
    struct ROW {
        const char* name;
        std::u16string summary;     // field 17; empty: none
        const char* file;           // the printed file's name; null: none
        std::string display;        // the document manager's display name of the turned name
        std::u16string title;
    } rows[] = {
        {"the summary's name first", u"Quarterly report", "/docs/q.qmd", "", u"Quarterly report"},
        {"else the file's name", u"", "/docs/q.qmd", "", u"/docs/q.qmd"},
        {"else nothing", u"", nullptr, "", u""},
        {"a manager's item turns its slashes", u"", strOdma.c_str(), "", u"@DADedadar\\::ODMA\\dms\\42\\7"},
        {"and takes its display name", u"", strOdma.c_str(), "Budget 2026", u"Budget 2026"},
        {"the prefix in any case", u"@dadEDADAR\\::odma\\a/b", nullptr, "", u"@dadEDADAR\\::odma\\a\\b"},
        {"not a manager's item keeps its slashes", u"", "/x/@DADedadar/y", "", u"/x/@DADedadar/y"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        summary.Set(row.summary);
        PrnSetPrintedFileName(row.file);
        // Without this the display name of one row would still answer in the rows after it.
        g_sysBrokerSeams.attributes.clear();
        // The display name is filed under the turned name, ending in "\42\7", while the file's
        // name ends in "/42/7". It is found only if the slashes are turned before the manager is
        // asked.
        if (!row.display.empty())
            g_sysBrokerSeams.attributes[{"@DADedadar\\::ODMA\\dms\\42\\7", kPrnOdmaDisplayName}] = row.display;
        EXPECT_EQ(PrnJobTitle(), row.title);
    }
    // The name is cut to the buffer.
    summary.Set(u"Quarterly");
    // Filled with ones, so a missing terminator would show. Five units leave room for four
    // characters and the zero: "Quarterly" becomes "Quar".
    WCHAR16 wz[5] = {1, 1, 1, 1, 1};
    PrnGetJobName(wz, 5);
    EXPECT_EQ(Narrow16(wz), "Quar");
    g_sysBrokerSeams.attributes.clear();
    PrnSetPrintedFileName(nullptr);
}

// The job of a document printed from its window is named as the user knows the document: a
// saved one by its file's name, an untitled one by the name its window's title shows, so that
// its PDF is not named by the job's number.
TEST_F(PrintCommandsTest, AWindowsDocumentNamesTheJob)
{
    SummaryName summary;
    // The title carries a state in brackets after the name; the job takes "Document3" alone.
    const HWND hFrame = MakeWindow("Document3 (unmodified)");
    // The window's file gives its last part only, "Memo.qmd", while a file printed from disk keeps
    // its whole path. While one prints, the window is not consulted at all: without a printed name
    // the title is empty.
    struct ROW {
        const char* name;
        std::u16string summary;
        const char* printedFile;    // a document printed from disk; null: none
        const char* windowFile;     // the window's document's file; "" when never saved
        bool bTempDoc;              // a document from disk is printing
        std::u16string title;
    } rows[] = {
        {"an untitled document: its window's name", u"", nullptr, "", false, u"Document3"},
        {"a saved document: its file's name", u"", nullptr, "/data/letters/Memo.qmd", false, u"Memo.qmd"},
        {"the summary's name first", u"Quarterly report", nullptr, "/data/letters/Memo.qmd", false,
         u"Quarterly report"},
        {"a document from disk keeps its own file", u"", "/docs/q.qmd", "/data/letters/Memo.qmd", true,
         u"/docs/q.qmd"},
        {"nor takes the window's name without one", u"", nullptr, "/data/letters/Memo.qmd", true, u""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        summary.Set(row.summary);
        PrnSetPrintedFileName(row.printedFile);
        g_prnRelease.fPrintingTempDoc = row.bTempDoc ? TRUE : FALSE;
        DOCWNDINFO info{};
        info.frameWnd = hFrame;
        info.fileName = row.windowFile;
        FrmSetCurDocWndInfo(&info);
        EXPECT_EQ(PrnJobTitle(), row.title);
        // Cleared in each round because the record lives only as long as the round.
        FrmSetCurDocWndInfo(nullptr);
    }
    g_prnRelease.fPrintingTempDoc = FALSE;
    PrnSetPrintedFileName(nullptr);
    DestroyWindow(hFrame);
}

// ---- The clip ranges of a selection ----

// A line list of its own for the current document while the test runs.
class DocLineList {
public:
    // Takes a plain copy of the list's header, which keeps the engine's lines reachable while an
    // empty list stands in its place.
    DocLineList() : m_saved(g_eng.doc.aLists[kDspListLines])
    {
        List() = DAMLIST{};
        (void)DAMinit(&List(), sizeof(DSPLINE), 8 * sizeof(DSPLINE));
    }
    ~DocLineList()
    {
        // Resets the test's list while it is still the one in the document. After the saved header
        // is back, the same call would throw away the engine's own lines.
        DAMreset(&List());
        List() = m_saved;
    }
    // A copy would reset the list and put the saved header back a second time.
    DocLineList(const DocLineList&) = delete;
    DocLineList& operator=(const DocLineList&) = delete;
    // Appends at the end, so the tests add their lines in rising order of offset to match a real
    // document's list.
    void Add(DWORD dwStart)
    {
        auto* p = static_cast<DSPLINE*>(EngListNext(&List()));
        *p = DSPLINE{};
        p->textStart = dwStart;
    }
    static DAMLIST& List() { return g_eng.doc.aLists[kDspListLines]; }

private:
    DAMLIST m_saved;
};

// Pages of two lines each (line i starts at text offset 100 i); two logical pages to a sheet, so
// every second page ends its sheet.
class ClipRangesTest : public ::testing::Test {
protected:
    // Needs at least one page, because the last one is marked after the loop. Twelve pages make 24
    // lines, with offsets 0 to 2300, on six sheets.
    void Build(DWORD cPages)
    {
        for (DWORD i = 0; i < 2 * cPages; ++i)
            m_lines.Add(100 * i);
        for (DWORD i = 0; i < cPages; ++i) {
            DSPPAGE& p = *m_pages.Add();
            p = DSPPAGE{};
            p.firstLine = 2 * i;
            p.lineCount = 2;
            // An even page holds the top and left edges of a sheet and the odd page after it the
            // bottom and right ones, so only the pair together covers a sheet.
            p.pageFlags = (i % 2 == 0) ? BYTE(kDpEdgeTop | kDpEdgeLeft) : BYTE(kDpEdgeBottom | kDpEdgeRight);
        }
        m_pages.At(cPages - 1)->pageFlags |= kDpKindLast;
    }
    // The units as "first-last:start-end" (the offsets put together from their two words).
    std::vector<std::string> Units(PRNSELEND start, PRNSELEND end, UINT* pcCapacity, WORD* pwFirst, WORD* pwLast)
    {
        PRNCLIPRANGE* pClips = nullptr;
        UINT cClips = 0;
        EXPECT_EQ(PrnBuildClipRanges(start, end, &pClips, &cClips, pcCapacity, pwFirst, pwLast), 1);
        std::vector<std::string> v;
        for (UINT i = 0; i < cClips; ++i) {
            const PRNCLIPRANGE& c = pClips[i];
            // Each offset is split into a low word and a high word; joining them again gives the
            // numbers the tables show.
            v.push_back(std::to_string(c.dwFirstLine) + "-" + std::to_string(c.dwLastLine) + ":" +
                        std::to_string(c.wStartWord1 | DWORD(c.wStartWord2) << 16) + "-" +
                        std::to_string(c.wEndWord1 | DWORD(c.wEndWord2) << 16));
        }
        // The array comes from the engine's heap and belongs to the caller, who frees it once the
        // units are copied into text.
        EngHeapFree(pClips);
        return v;
    }
    DocLineList m_lines;
    DocPageList m_pages;
};

TEST_F(ClipRangesTest, OneUnitPerPhysicalSheet)
{
    Build(12);
    struct ROW {
        const char* name;
        PRNSELEND start, end;
        std::vector<std::string> units;
        // The room for units comes in steps of 5, so five or fewer fit at once and the sixth sheet
        // raises it to 10.
        UINT cCapacity;
        WORD wFirst, wLast;
    } rows[] = {
        {"inside one page", {1, 120}, {1, 150}, {"1-1:120-150"}, 5, 0, 0},
        {"across the two pages of one sheet", {1, 130}, {3, 340}, {"1-3:130-340"}, 5, 0, 1},
        {"across two sheets", {2, 205}, {5, 510}, {"2-3:205-400", "4-5:400-510"}, 5, 1, 2},
        {"over six sheets: the array grows once",
         {0, 10},
         {23, 2350},
         {"0-3:10-400", "4-7:400-800", "8-11:800-1200", "12-15:1200-1600", "16-19:1600-2000", "20-23:2000-2350"},
         10,
         0,
         11},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        UINT cCapacity = 0;
        // No row expects 99, so a page number the function failed to write cannot pass.
        WORD wFirst = 99;
        WORD wLast = 99;
        EXPECT_EQ(Units(row.start, row.end, &cCapacity, &wFirst, &wLast), row.units);
        EXPECT_EQ(cCapacity, row.cCapacity);
        EXPECT_EQ(wFirst, row.wFirst);
        EXPECT_EQ(wLast, row.wLast);
    }
}

TEST_F(ClipRangesTest, ALineOnNoPageStopsTheWalk)
{
    Build(2);
    m_lines.Add(400);   // line 4 lies past the pages' lines
    // A pointer that is not null and counts that are not 0 show that a failed walk clears them
    // itself; the caller then has nothing to free.
    PRNCLIPRANGE* pClips = reinterpret_cast<PRNCLIPRANGE*>(1);
    UINT cClips = 9;
    UINT cCapacity = 9;
    WORD wFirst = 0;
    WORD wLast = 0;
    EXPECT_EQ(PrnBuildClipRanges({0, 0}, {4, 410}, &pClips, &cClips, &cCapacity, &wFirst, &wLast), 0);
    EXPECT_EQ(pClips, nullptr);
    EXPECT_EQ(cClips, 0u);
}

// ---- The current page and the pages its stretch covers ----

// Four pages of two lines each (line i starts at text offset 100 i), two to a sheet; the normal
// view stacks them 11000 apart, the page view 12000 apart, each 11000 high.
class PageSpanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both functions under test take the view mode from the current view, so a blank view of
        // the test's own is put there and each row sets its mode.
        m_pSavedView = g_dsp.pView;
        g_dsp.pView = &m_view;
    }
    void TearDown() override { g_dsp.pView = m_pSavedView; }
    void Build(DWORD cPages, WORD wTopOffset)
    {
        for (DWORD i = 0; i < 2 * cPages; ++i)
            m_lines.Add(100 * i);
        for (DWORD i = 0; i < cPages; ++i) {
            DSPPAGE& p = *m_pages.Add();
            p = DSPPAGE{};
            p.firstLine = 2 * i;
            p.lineCount = 2;
            // The two views stack the same pages differently. Page 2 starts at 22000 in the normal
            // view and at 24000 in the page view, where 1000 units lie between one page and the
            // next.
            p.absTopNormal = 11000 * i;
            p.absTopPage = 12000 * i;
            p.pageHeightNormal = 11000;
            p.pageHeightPage = 11000;
            p.topOffset = wTopOffset;
            // Each page gets a width of its own, so the width reported tells which page was found:
            // 8502 is page 2.
            p.paperWidth = WORD(8500 + i);
            p.paperHeight = 11000;
            p.pageFlags = (i % 2 == 0) ? BYTE(kDpEdgeTop | kDpEdgeLeft) : BYTE(kDpEdgeBottom | kDpEdgeRight);
        }
        m_pages.At(cPages - 1)->pageFlags |= kDpKindLast;
    }
    VIEWSTATE m_view{};
    VIEWSTATE* m_pSavedView = nullptr;
    DocLineList m_lines;
    DocPageList m_pages;
};

TEST_F(PageSpanTest, ThePageOfAPositionAndItsSpan)
{
    Build(4, 300);
    struct ROW {
        const char* name;
        WORD wViewMode;
        DWORD dwPos;
        LONG lTop, lWidth;   // the page found
        WORD wFirst, wLast;  // the span from its top over its length
    } rows[] = {
        {"normal view, first line of page 1", kVwViewDraft, 200, 11000 - 300, 8501, 0, 1},
        {"normal view, inside page 2", kVwViewDraft, 550, 22000 - 300, 8502, 1, 2},
        {"page view widens to the sheet", kVwViewPage, 250, 12000 - 300, 8501, 0, 1},
        {"page view, last page", kVwViewPage, 790, 36000 - 300, 8503, 2, 3},
        {"past the text's end: the last page", kVwViewDraft, 5000, 33000 - 300, 8503, 2, 3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_view.wViewMode = row.wViewMode;
        // Set to -1 so that the zero and the other results must have been written by the call.
        LONG l0 = -1, lTop = -1, lWidth = -1, lLength = -1;
        ASSERT_EQ(EngFindPageOfPosition(row.dwPos, &l0, &lTop, &lWidth, &lLength), 1);
        EXPECT_EQ(l0, 0);
        EXPECT_EQ(lTop, row.lTop);
        EXPECT_EQ(lWidth, row.lWidth);
        EXPECT_EQ(lLength, 11000);
        WORD wFirst = 99, wLast = 99;
        EngGetPageSpan(lTop, lLength, &wFirst, &wLast);
        EXPECT_EQ(wFirst, row.wFirst);
        EXPECT_EQ(wLast, row.wLast);
    }
}

TEST_F(PageSpanTest, SpansWithoutTopOffsetAndAtTheEdges)
{
    Build(4, 0);
    // The bottom of a span is exclusive: 11000 units from 11000 end where page 2 begins and cover
    // page 1 alone, and one unit more takes page 2 in. The page view widens to both pages of a
    // sheet, and a stretch outside all pages falls to the nearest one.
    struct ROW {
        const char* name;
        WORD wViewMode;
        LONG lTop, lHeight;
        WORD wFirst, wLast;
    } rows[] = {
        {"exactly one page", kVwViewDraft, 11000, 11000, 1, 1},
        {"one unit into the next", kVwViewDraft, 11000, 11001, 1, 2},
        {"page view, one page widened", kVwViewPage, 24000, 11000, 2, 3},
        {"above the first page", kVwViewDraft, -5000, 100, 0, 0},
        {"below the last page", kVwViewDraft, 90000, 100, 3, 3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_view.wViewMode = row.wViewMode;
        WORD wFirst = 99, wLast = 99;
        EngGetPageSpan(row.lTop, row.lHeight, &wFirst, &wLast);
        EXPECT_EQ(wFirst, row.wFirst);
        EXPECT_EQ(wLast, row.wLast);
    }
}

TEST_F(PageSpanTest, AnEmptyPageListFindsNothing)
{
    // The two functions treat an empty list differently: the search answers 0 and leaves the top
    // as it was, while the span, which has no answer to give, writes 0 for both pages.
    LONG l0 = 5, lTop = 5, lWidth = 5, lLength = 5;
    EXPECT_EQ(EngFindPageOfPosition(0, &l0, &lTop, &lWidth, &lLength), 0);
    EXPECT_EQ(lTop, 5);
    WORD wFirst = 9, wLast = 9;
    EngGetPageSpan(0, 100, &wFirst, &wLast);
    EXPECT_EQ(wFirst, 0);
    EXPECT_EQ(wLast, 0);
}

// ---- The print run ----

// The page drivers' calls as "draw first-last" and "clip first-last", and the quality byte each
// call found; an exception thrown at the call given.
struct DRIVERLOG {
    std::vector<std::string> calls;
    std::vector<int> quality;
    // An index into the calls, counted from 0; with -1 no call throws.
    int nThrowAt = -1;
};
DRIVERLOG& Drivers()
{
    static DRIVERLOG s_log;
    return s_log;
}

int RecordPass(const ENGPRINTPASS& pass)
{
    const std::string span = std::to_string(pass.firstPage) + "-" + std::to_string(pass.lastPage);
    // A pass without limits and without lines draws whole pages; as soon as one of these is set it
    // counts as clipped and its three limits are logged too.
    if (pass.top == kEngPassNoLimit && pass.width == kEngPassNoLimit && pass.height == kEngPassNoLimit && !pass.fLines)
        Drivers().calls.push_back("draw " + span);
    else
        Drivers().calls.push_back("clip " + span + " base " + std::to_string(pass.top) + " " +
                                  std::to_string(pass.width) + " " + std::to_string(pass.height));
    // Read during the call, because the run changes the byte for the drawing and puts the old
    // value back before the test can look.
    Drivers().quality.push_back(g_eng.bPrintQuality);
    // The call is logged before this check, so the one that throws is still in the list: with 1
    // the list ends after the second call.
    if (int(Drivers().calls.size()) - 1 == Drivers().nThrowAt)
        throw CQuillmarkException(1);
    return 1;
}

// A print client talking to a server played by the test, the test's settings as the current
// ones, a print view whose operations record, and three pages, each its own sheet.
class PrintRunTest : public PrnTest {
protected:
    void SetUp() override
    {
        PrnTest::SetUp();
        ASSERT_TRUE(PrnOpenStatusQueues());
        ASSERT_EQ(m_client.Initialize(kTestClient, "Quillmark", FALSE), 1);
        m_pSavedClient = g_pAppPrintClient;
        g_pAppPrintClient = &m_client;
        m_pSavedSettings = PrnCurrentSettings();
        PrnSetCurrentSettings(&m_settings);
        RecVopReset();
        // The view gets a table of operations that only log their calls, and the tag makes this
        // view appear there as "print".
        m_view.ops = RecVopTable();
        RecVopTag(&m_view, "print");
        m_pSavedView = g_dsp.pView;
        m_pSavedQuality = g_eng.bPrintQuality;
        m_pfnSavedPass = g_engHooks.pfnDrawPrintPass;
        g_engHooks.pfnDrawPrintPass = &RecordPass;
        Drivers() = DRIVERLOG{};
        for (DWORD i = 0; i < 3; ++i) {
            DSPPAGE& p = *m_pages.Add();
            p = DSPPAGE{};
            // All four edges on one page make it a sheet of its own, which is why the run is
            // expected to draw the pages one at a time.
            p.pageFlags = kDpEdgeTop | kDpEdgeBottom | kDpEdgeLeft | kDpEdgeRight;
            p.formIndex = 1;
            // At 1200 units to the inch this is 11 inches high and 8.5 wide.
            p.paperHeight = 13200;
            p.paperWidth = 10200;
            p.sheetId = i;
            p.numbers[0] = WORD(i + 1);
        }
        m_pages.At(2)->pageFlags |= kDpKindLast;
        // Leaves the queue empty, so the notice the exception test takes off it must come from its
        // own run.
        while (EngPopNotice(&m_wNotice, nullptr, 0, FALSE) != 0) {
        }
    }
    void TearDown() override
    {
        // The globals are put back before the base class ends its part, while the client and the
        // settings they pointed to still exist as members.
        g_engHooks.pfnDrawPrintPass = m_pfnSavedPass;
        g_dsp.pView = m_pSavedView;
        g_eng.bPrintQuality = m_pSavedQuality;
        PrnSetCurrentSettings(m_pSavedSettings);
        g_pAppPrintClient = m_pSavedClient;
        RecVopReset();
        PrnTest::TearDown();
    }
    static std::vector<std::string> Commands()
    {
        std::vector<std::string> v;
        // The packets are taken, not just read, so each call returns what arrived since the one
        // before.
        for (const PRNPACKET& p : PrnTestTakePackets())
            v.push_back(PrnTestCommand(p.data()));
        return v;
    }
    // Lists the job files lying in the temporary folder. That folder is not the test's alone, so
    // tests that count the files remove older ones first.
    static std::vector<std::string> JobFiles()
    {
        char sz[MAX_PATH] = {};
        GetTempPathA(sizeof sz, sz);
        std::vector<std::string> v;
        for (const auto& e : std::filesystem::directory_iterator(sz))
            if (e.path().extension() == ".qcg")
                v.push_back(e.path().string());
        return v;
    }
    void Run(WORD wFirst, WORD wLast, const PRNCLIPRANGE* pBase = nullptr)
    {
        PRNJOBRANGE range{};
        range.wFirst = wFirst;
        range.wLast = wLast;
        DWORD dwSheets = 0;
        // The current view is another one than the view printed, so the tests can see that the run
        // puts the screen's view back.
        g_dsp.pView = &m_screen;
        // Without a base the run draws whole pages; with one it goes through the clipped driver.
        PrnRunJob(&m_view, &range, pBase, &dwSheets);
    }

    PRNSERVERWINDOW m_server;
    CPrintJobClient m_client;
    CPrintJobClient* m_pSavedClient = nullptr;
    CRunSettings m_settings;
    IPrintJobSettings* m_pSavedSettings = nullptr;
    VIEWSTATE m_view{};
    VIEWSTATE m_screen{};
    VIEWSTATE* m_pSavedView = nullptr;
    BYTE m_pSavedQuality = 0;
    int (*m_pfnSavedPass)(const ENGPRINTPASS&) = nullptr;
    DocPageList m_pages;
    WORD m_wNotice = 0;
};

TEST_F(PrintRunTest, AJobOfThePagesIsWrittenAndPrinted)
{
    for (const std::string& f : JobFiles())
        std::filesystem::remove(f);
    SummaryName summary;
    summary.Set(u"Minutes");
    // The low four bits hold the text's quality and the high four the graphics'. With graphics the
    // low part is copied up, 0x02 to 0x22; without them the high part is cleared, 0x33 to 0x03.
    struct ROW {
        const char* name;
        LONG graphicsOff;
        BYTE bQuality;
        int nQualitySeen;
    } rows[] = {
        {"graphics at the text's quality", 0, 0x02, 0x22},
        {"graphics left out", 1, 0x33, 0x03},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Drivers() = DRIVERLOG{};
        m_settings.run.graphicsOff = row.graphicsOff;
        g_eng.bPrintQuality = row.bQuality;
        Run(0, 2);
        EXPECT_EQ(Drivers().calls, (std::vector<std::string>{"draw 0-0", "draw 1-1", "draw 2-2"}));
        EXPECT_EQ(Drivers().quality, std::vector<int>(3, row.nQualitySeen));
        EXPECT_EQ(g_eng.bPrintQuality, row.bQuality);
        EXPECT_EQ(g_dsp.pView, &m_screen);
        EXPECT_FALSE(g_fPrnOutputJobActive);
        // The view is prepared once for the whole job, not once for each of the three pages.
        EXPECT_EQ(RecVopLogOf({"BeginDraw", "PrepareDC", "EndDraw"}),
                  (std::vector<std::string>{"BeginDraw(print)", "PrepareDC()", "EndDraw()"}));
        RecVopReset();
        // The reset drops the tag together with the log, and the second row expects the view's
        // name again.
        RecVopTag(&m_view, "print");
        std::vector<std::string> commands = Commands();
        EXPECT_NE(std::find(commands.begin(), commands.end(), "PRINT"), commands.end());
        const std::vector<std::string> files = JobFiles();
        ASSERT_EQ(files.size(), 1u);
        const PRNJOBREAD job = PrnReadJob(files[0]);
        ASSERT_TRUE(job.ok) << job.error;
        std::vector<WORD> types;
        std::u16string title;
        for (const PRNREADRECORD& r : job.records) {
            types.push_back(r.wType);
            // The title is stored as 16-bit units with the low byte first; the condition on i + 1
            // leaves a single odd byte at the end out.
            if (r.wType == 64)
                for (size_t i = 0; i + 1 < r.payload.size(); i += 2)
                    title += char16_t(r.payload[i] | r.payload[i + 1] << 8);
        }
        // 128, 129 and the title follow the submission's records; the last reset (69) comes after
        // the pages.
        const auto at = [&](WORD w) { return std::find(types.begin(), types.end(), w) - types.begin(); };
        // Searches from the back and turns the result into an index from the front; a type that
        // does not occur gives -1, which makes the comparison below fail.
        const auto last = [&](WORD w) { return types.rend() - std::find(types.rbegin(), types.rend(), w) - 1; };
        ASSERT_LT(at(128), std::ptrdiff_t(types.size()));
        EXPECT_EQ(at(129), at(128) + 1);
        EXPECT_EQ(at(64), at(129) + 1);
        EXPECT_GT(last(69), at(64));
        EXPECT_NE(title.find(u"Minutes"), std::u16string::npos);
        // Removed so that the next row again finds exactly one job file.
        std::filesystem::remove(files[0]);
    }
}

TEST_F(PrintRunTest, TheCurrentPageGoesThroughTheClippedDriver)
{
    // For the current page the fields of a clip range carry other things: the last line holds the
    // top, the first word the width, and two words the height. 70000 is split into 4464 and 1, and
    // 4464 + 65536 makes 70000 again.
    PRNCLIPRANGE base{};
    base.dwLastLine = 4000;
    base.wStartWord1 = 10200;
    base.wStartWord2 = WORD(70000);
    base.wEndWord2 = WORD(70000 >> 16);
    Run(1, 1, &base);
    EXPECT_EQ(Drivers().calls, (std::vector<std::string>{"clip 1-1 base 4000 10200 70000"}));
    for (const std::string& f : JobFiles())
        std::filesystem::remove(f);
}

TEST_F(PrintRunTest, AnEngineExceptionAbortsTheJob)
{
    for (const std::string& f : JobFiles())
        std::filesystem::remove(f);
    (void)Commands();
    // With graphics off the run would draw at 0x03, so finding 0x13 afterwards proves that the
    // byte is restored on the way out through the exception as well.
    g_eng.bPrintQuality = 0x13;
    m_settings.run.graphicsOff = 1;
    Drivers().nThrowAt = 1;
    Run(0, 2);
    // Drawing ended at the second page, the screen view came back, the job went without a PRINT.
    EXPECT_EQ(Drivers().calls, (std::vector<std::string>{"draw 0-0", "draw 1-1"}));
    EXPECT_EQ(RecVopLogOf({"BeginDraw", "PrepareDC", "EndDraw"}),
              (std::vector<std::string>{"BeginDraw(print)", "PrepareDC()", "EndDraw()"}));
    EXPECT_EQ(g_dsp.pView, &m_screen);
    EXPECT_EQ(g_eng.bPrintQuality, 0x13);
    EXPECT_FALSE(g_dsp.fPrintingPages);
    EXPECT_FALSE(g_fPrnOutputJobActive);
    // The client must be free for the next job, and the half-written file must be gone, as no
    // PRINT command is sent that would hand it over.
    EXPECT_FALSE(m_client.IsJobOpen());
    EXPECT_TRUE(JobFiles().empty());
    const std::vector<std::string> commands = Commands();
    EXPECT_EQ(std::find(commands.begin(), commands.end(), "PRINT"), commands.end());
    WORD wCode = 0;
    // The exception does not leave the run; its code, 1, comes back as a notice to the user.
    ASSERT_EQ(EngPopNotice(&wCode, nullptr, 0, FALSE), 1);
    EXPECT_EQ(wCode, 1);
}

TEST_F(PrintRunTest, ARefusedSubmissionLeavesTheViewUnused)
{
    DestroyWindow(m_server.hWnd);
    // The window is already destroyed, so the handle is cleared to keep the member from using it
    // again when the fixture ends.
    m_server.hWnd = nullptr;
    g_eng.bPrintQuality = 0x21;
    m_settings.run.graphicsOff = 1;
    // Reset before and after the run, so that whatever message box the refusal raises leaves no
    // state behind for other tests.
    PlatMsgBoxReset();
    Run(0, 2);
    PlatMsgBoxReset();
    EXPECT_TRUE(Drivers().calls.empty());
    // The refusal comes before the view is touched: not even the begin and end of the drawing
    // appear in the log.
    EXPECT_TRUE(RecVopLogOf({"BeginDraw", "PrepareDC", "EndDraw"}).empty());
    EXPECT_EQ(g_dsp.pView, &m_screen);
    EXPECT_EQ(g_eng.bPrintQuality, 0x21);
    EXPECT_FALSE(g_fPrnOutputJobActive);
}

}  // namespace
