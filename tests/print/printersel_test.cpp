// printersel_test.cpp: changing the printer: the selection commands and the print of a file on
// another printer as tables of the commands they send, the printer-change notice, the print
// view's new resolution, the rebuild of the print view on a printer of another resolution, and
// the print objects' end at exit.
#include "engine/doctest.h"
#include "print/tokfill.h"
#include "print/fakesettings.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "display/viewstate.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "print/fontdoc.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/vgx/giinput.h"
#include "platform/maker/vgx/vgx.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/gdiinfo.h"
#include "print/jobclient.h"
#include "print/printcmds.h"
#include "print/printersel.h"
#include "print/printsettings.h"
#include "print/prnobject.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every test starts from this printer: the set-up asserts that a new document takes it, and the
// resolution rows expect 1200 dpi of it.
constexpr char kPdf[] = "Quillmark PDF";
constexpr char kSel300[] = "Sel 300";   // a printer of the test at 300 dpi

// A command the code under test sent: its number, the printer name it carried (or the current
// printer's name when command 250 ran) and whether the current printer object was to be kept.
struct SENT {
    WORD wNumber;
    // What the text holds depends on the recorder: a file path for the open, "name@port" for a
    // selection, the parameter as a number or "unset" for the close, and nothing for the print.
    std::string strText;
    BYTE bKeep = 0;
    bool operator==(const SENT&) const = default;
};
// The handlers are plain function pointers and can hold no state of their own, so the log and the
// answers below live at file scope. The set-up clears them, and each table row clears the log
// again.
std::vector<SENT> g_sent;
int g_nOpenAnswer = 0;
int g_nSelectAnswer = 0;
int g_nPrintAnswer = 0;
std::vector<int> g_refreshed;

// Reads the engine's state at the moment of the send instead of the token. A match therefore
// proves that the new name and the keep flag were already in place before command 250 went out.
int Record250(CQMToken* /*pToken*/)
{
    g_sent.push_back({kEngCmdSelectPrinter, g_eng.fontSel.curPrinterName, g_prnRelease.fKeepPrinter});
    return 0;
}
int RecordOpen(CQMToken* pToken)
{
    std::string s;
    (void)CmdTextParam(*pToken, 0, &s);
    g_sent.push_back({kCmdFileOpen, s});
    return g_nOpenAnswer;
}
int RecordSelect(CQMToken* pToken)
{
    std::string s;
    (void)CmdTextParam(*pToken, 1, &s);
    // The port is appended only when its cell is set, so "Sel 300@SEL:" and a bare "Sel 300"
    // compare as different sends and a lost port makes the row fail.
    const std::string strPort = pToken->HasParam(2) ? "@" + [&] {
        std::string p;
        (void)CmdTextParam(*pToken, 2, &p);
        return p;
    }() : "";
    g_sent.push_back({kCmdPrinterSelect, s + strPort, BYTE(pToken->ParamValue(0))});
    return g_nSelectAnswer;
}
int RecordPrint(CQMToken* /*pToken*/)
{
    g_sent.push_back({kCmdPrintFullDoc, ""});
    return g_nPrintAnswer;
}
int RecordClose(CQMToken* pToken)
{
    // An absent parameter is logged as "unset" and an explicit zero as "0", so the test can demand
    // that the zero was really passed.
    g_sent.push_back({kCmdClose, pToken->HasParam(0) ? std::to_string(pToken->ParamValue(0)) : "unset"});
    return 0;
}
void RecordRefresh(int nKind)
{
    g_refreshed.push_back(nKind);
}

using prntest::FILL;
using prntest::Ansi;

std::string TextResult(const CQMToken& tok)
{
    // A missing result block and a result of another kind both give the marker, so an empty text
    // result stays distinct from no text at all.
    if (tok.m_pResult == nullptr || WdsGetU32(tok.m_pResult + kTokResultKindAt) != kTokResultAnsiText)
        return "<no text>";
    return reinterpret_cast<const char*>(tok.m_pResult + kTokResultDataAt);
}

// A current document with its print view, on the program's own settings (fresh for each test)
// with the test's 300-dpi printer in their list.
class PrinterSelection : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // The old settings go before the printer is added and the document is created, so that
        // both work on the new settings object and not on one an earlier test changed.
        PrnReleaseProgramSettings();
        PRNPRINTERSPEC spec;
        spec.strName = kSel300;
        spec.strPort = "SEL:";
        spec.alDpi[0] = spec.alDpi[1] = spec.alDpi[2] = spec.alDpi[3] = 300;
        (void)PrnAddPrinter(spec);   // the list keeps it for the run: later tests find it there
        // Emptied so that the check of the name at the end of the set-up can pass only if creating
        // the document filled it in.
        g_eng.fontSel.curPrinterName[0] = 0;
        g_sent.clear();
        g_refreshed.clear();
        g_nOpenAnswer = g_nSelectAnswer = g_nPrintAnswer = 0;
        // The whole hook table is saved before one entry is replaced; the tear-down puts all of it
        // back.
        m_hooks = g_prnAppHooks;
        g_prnAppHooks.pfnRefreshStatusBox = RecordRefresh;
        ASSERT_NE(Create(), nullptr);
        ASSERT_NE(g_eng.doc.pPrinterView, nullptr);
        ASSERT_STREQ(g_eng.fontSel.curPrinterName, kPdf);
    }
    void TearDown() override
    {
        g_prnAppHooks = m_hooks;
        // A test that stopped half-way may have left the keep flag set, so the state is reset
        // before the document is taken down. The settings go last, after the document that used
        // them.
        g_prnRelease = PRNRELEASESTATE{};
        DocTest::TearDown();
        PrnSetCurrentSettings(nullptr);
        PrnReleaseProgramSettings();
    }
    // Looks the view up through the current document on each call, because a change of printer
    // rebuilds it. A reference held across such a command may no longer be the document's view.
    static VIEWSTATE& PrintView() { return *g_eng.doc.pPrinterView; }

    PRNAPPHOOKS m_hooks{};
};

// Fills the three cells of the select command: a 1, the name and a port. Only the pointer is
// captured, so the name must outlive the returned function; the callers pass constants and
// literals.
FILL Select(const char* pszName)
{
    return [pszName](CQMToken& t) {
        (void)t.SetParamCount(3);
        (void)t.SetParamInteger(0, 1);
        (void)t.SetParamAnsiString(1, pszName);
        (void)t.SetParamAnsiString(2, "LPT9:");
    };
}

TEST_F(PrinterSelection, SelectCommandsSendTheRebuildOnlyForAnotherPrinter)
{
    // Command 250 ends in the recorder while this object lives, so no print view is rebuilt here
    // and the rows see only the decision to send it.
    CTokTestHandler rebuild(kEngCmdSelectPrinter, Record250);
    const FILL kNone = [](CQMToken&) {};
    // One cell is counted but never filled, which must behave like a token with no cells at all.
    const FILL kUnset = [](CQMToken& t) { (void)t.SetParamCount(1); };
    const FILL kWide = [](CQMToken& t) {
        (void)t.SetParamCount(1);
        (void)t.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Sel 300"));
    };
    const FILL kZero = [](CQMToken& t) {
        (void)t.SetParamCount(1);
        (void)t.SetParamInteger(0, 0);
    };
    const FILL kFive = [](CQMToken& t) {
        (void)t.SetParamCount(1);
        (void)t.SetParamInteger(0, 5);
    };
    // The first cell holds a name that would be accepted alone, so the failure this row expects
    // can come only from the second cell.
    const FILL kTwo = [](CQMToken& t) {
        (void)t.SetParamCount(2);
        (void)t.SetParamAnsiString(0, kSel300);
        (void)t.SetParamInteger(1, 1);
    };
    // The empty name is still sent and stays in force although the command answers failure. The
    // text result is the PDF printer's name in all the by-name rows, even where the current
    // printer becomes "Sel 300", so it must not be read as the newly selected name.
    const struct {
        const char* name;
        int (*pfn)(CQMToken*);
        const char* pszBefore;   // the current printer's name before the command
        FILL fill;
        int nAnswer;
        std::vector<SENT> sent;
        const char* pszAfter;
        const char* pszText;     // the text result, or null for none
    } rows[] = {
        {"select: the current printer", PrinterSelect, kPdf, Select(kPdf), 0, {}, kPdf, nullptr},
        {"select: another printer", PrinterSelect, kPdf, Select(kSel300), 0, {{kEngCmdSelectPrinter, kSel300, 0}},
         kSel300, nullptr},
        {"select: the name compares exactly", PrinterSelect, kPdf, Select("quillmark pdf"), 0,
         {{kEngCmdSelectPrinter, "quillmark pdf", 0}}, "quillmark pdf", nullptr},
        {"select: an empty name", PrinterSelect, kPdf, Select(""), kTokFailed, {{kEngCmdSelectPrinter, "", 0}}, "",
         nullptr},
        {"by name: no parameter answers the name", PrinterSelectByName, kPdf, kNone, 0, {}, kPdf, kPdf},
        {"by name: an unset parameter", PrinterSelectByName, kPdf, kUnset, 0, {}, kPdf, kPdf},
        {"by name: an 8-bit name", PrinterSelectByName, kPdf, Ansi(kSel300), 0, {{kEngCmdSelectPrinter, kSel300, 1}},
         kSel300, kPdf},
        {"by name: a 16-bit name", PrinterSelectByName, kPdf, kWide, 0, {{kEngCmdSelectPrinter, kSel300, 1}}, kSel300,
         kPdf},
        {"by name: 0 is the system's default printer", PrinterSelectByName, kSel300, kZero, 0,
         {{kEngCmdSelectPrinter, kPdf, 1}}, kPdf, kPdf},
        {"by name: another number", PrinterSelectByName, kPdf, kFive, kTokFailed, {}, kPdf, kPdf},
        {"by name: two parameters", PrinterSelectByName, kPdf, kTwo, kTokFailed, {}, kPdf, kPdf},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_sent.clear();
        // Written straight into the engine's state, without a command, so each row starts from its
        // own printer whatever the row before it left.
        std::strcpy(g_eng.fontSel.curPrinterName, r.pszBefore);
        CQMToken tok(r.pfn == PrinterSelect ? kCmdPrinterSelect : kCmdPrinterSelectByName);
        r.fill(tok);
        EXPECT_EQ(r.pfn(&tok), r.nAnswer);
        EXPECT_EQ(g_sent, r.sent);
        EXPECT_STREQ(g_eng.fontSel.curPrinterName, r.pszAfter);
        EXPECT_EQ(TextResult(tok), r.pszText != nullptr ? r.pszText : "<no text>");
        EXPECT_EQ(g_prnRelease.fKeepPrinter, 0) << "the release flag is set only during the send";
    }
}

TEST_F(PrinterSelection, PrintToSelectsAroundThePrintAndAlwaysCloses)
{
    CTokTestHandler open(kCmdFileOpen, RecordOpen);
    CTokTestHandler select(kCmdPrinterSelect, RecordSelect);
    CTokTestHandler print(kCmdPrintFullDoc, RecordPrint);
    CTokTestHandler close(kCmdClose, RecordClose);
    const SENT kOpen{kCmdFileOpen, "/docs/a.qmd"};
    const SENT kPrint{kCmdPrintFullDoc, ""};
    const SENT kClose{kCmdClose, "0"};
    // The selection there and the one back both carry the port given to the print command, and
    // both ask for the printer object to be kept (the 1).
    const SENT kToSel{kCmdPrinterSelect, "Sel 300@SEL:", 1};
    const SENT kBack{kCmdPrinterSelect, "Quillmark PDF@SEL:", 1};
    // The undo steps depend on how far the command came. A failed open leaves nothing to close; a
    // failed selection skips the print and the way back but still closes; a failed print runs both
    // and still returns its failure.
    const struct {
        const char* name;
        const char* pszPrinter;   // null: no printer parameter
        int nOpen, nSelect, nPrint;
        int nAnswer;
        std::vector<SENT> sent;
    } rows[] = {
        {"the current printer", kPdf, 0, 0, 0, 0, {kOpen, kPrint, kClose}},
        {"no printer named", nullptr, 0, 0, 0, 0, {kOpen, kPrint, kClose}},
        {"another printer", kSel300, 0, 0, 0, 0, {kOpen, kToSel, kPrint, kBack, kClose}},
        {"the file does not open", kSel300, kTokFailed, 0, 0, kTokFailed, {kOpen}},
        {"the print fails", kSel300, 0, 0, kTokFailed, kTokFailed, {kOpen, kToSel, kPrint, kBack, kClose}},
        {"the print fails on the current printer", kPdf, 0, 0, kTokFailed, kTokFailed, {kOpen, kPrint, kClose}},
        {"the printer cannot be selected", kSel300, 0, kTokFailed, 0, kTokFailed, {kOpen, kToSel, kClose}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_sent.clear();
        g_nOpenAnswer = r.nOpen;
        g_nSelectAnswer = r.nSelect;
        g_nPrintAnswer = r.nPrint;
        // Cell 2 stays empty in all rows, and cell 1 too when no printer is named; the port sits
        // in cell 3.
        CQMToken tok(kCmdPrintTo);
        (void)tok.SetParamCount(4);
        (void)tok.SetParamAnsiString(0, "/docs/a.qmd");
        if (r.pszPrinter != nullptr)
            (void)tok.SetParamAnsiString(1, r.pszPrinter);
        (void)tok.SetParamAnsiString(3, "SEL:");
        EXPECT_EQ(PrintTo(&tok), r.nAnswer);
        EXPECT_EQ(g_sent, r.sent);
    }
    // Without a file nothing is opened.
    g_sent.clear();
    CQMToken bare(kCmdPrintTo);
    EXPECT_EQ(PrintTo(&bare), kTokFailed);
    EXPECT_TRUE(g_sent.empty());
}

TEST_F(PrinterSelection, TheNoticeRebuildsOnlyForAnotherPrinter)
{
    CTokTestHandler rebuild(kEngCmdSelectPrinter, Record250);
    CPrinterObject* pPrinter = g_eng.fontSel.curPrinter;
    ASSERT_NE(pPrinter, nullptr);
    CPrinterInfoUpdate* pNotice = pPrinter->Update();
    ASSERT_NE(pNotice, nullptr) << "the set-up registered the notice";
    // The notice ignores case, unlike the select command, for which "quillmark pdf" is another
    // printer. On a match the current name also keeps the spelling it had.
    const struct {
        const char* name;
        const char* pszSettings;   // the printer the settings select
        const char* pszCurrent;
        std::vector<SENT> sent;
        std::vector<int> refreshed;
        const char* pszAfter;
    } rows[] = {
        {"the printer in force", kPdf, kPdf, {}, {}, kPdf},
        {"the same printer in other case", kPdf, "QUILLMARK pdf", {}, {}, "QUILLMARK pdf"},
        {"another printer", kSel300, kPdf, {{kEngCmdSelectPrinter, kSel300, 1}}, {kPrnStatusBoxPrinter}, kSel300},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_sent.clear();
        g_refreshed.clear();
        ASSERT_EQ(PrnProgramSettings()->SelectPrinter(r.pszSettings), S_OK);
        // The settings and the engine's name are set apart from each other, so a row can make them
        // disagree, which is the state the notice has to detect.
        std::strcpy(g_eng.fontSel.curPrinterName, r.pszCurrent);
        EXPECT_EQ(pNotice->OnPrinterInfoChanged(), 0);
        EXPECT_EQ(g_sent, r.sent);
        EXPECT_EQ(g_refreshed, r.refreshed);
        EXPECT_STREQ(g_eng.fontSel.curPrinterName, r.pszAfter);
        EXPECT_EQ(g_prnRelease.fKeepPrinter, 0);
    }
    // Without a settings object the notice answers 1 and does nothing.
    g_sent.clear();
    PrnReleaseProgramSettings();
    EXPECT_EQ(pNotice->OnPrinterInfoChanged(), 1);
    EXPECT_TRUE(g_sent.empty());
}

// A change of printer by name goes through command 250 to a print view at the new printer's
// resolution, on the same printer object; a change by command may make a new object.
TEST_F(PrinterSelection, AChangeOfPrinterRebuildsThePrintViewAtItsResolution)
{
    // Measured once before any change: the page keeps its width in document units of 1200 to the
    // inch while the device's resolution changes under it.
    const LONG lWidth = PrintView().rcPage.right - PrintView().rcPage.left;
    ASSERT_GT(lWidth, 0);
    const DWORD dwCursor = EngTextCursorOffset();
    CPrinterObject* pBefore = g_eng.fontSel.curPrinter;
    const struct {
        const char* name;
        int (*pfn)(CQMToken*);
        FILL fill;
        const char* pszPrinter;
        LONG lDpi;
        WORD wDen;   // 1200 / dpi: one device pixel in document units
    } rows[] = {
        {"by name to 300 dpi", PrinterSelectByName, Ansi(kSel300), kSel300, 300, 4},
        {"by command back to the PDF printer", PrinterSelect, Select(kPdf), kPdf, 1200, 1},
        {"by command to 300 dpi", PrinterSelect, Select(kSel300), kSel300, 300, 4},
    };
    // No handler stands in for command 250 here, so the real rebuild runs. The rows build on one
    // another: each starts on the printer the row before selected.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CQMToken tok(r.pfn == PrinterSelect ? kCmdPrinterSelect : kCmdPrinterSelectByName);
        r.fill(tok);
        ASSERT_EQ(r.pfn(&tok), 0);
        EXPECT_STREQ(g_eng.fontSel.curPrinterName, r.pszPrinter);
        char sz[kPrnSettingsText] = {};
        ASSERT_EQ(PrnProgramSettings()->GetPrinterName(sz, sizeof sz), S_OK);
        EXPECT_STREQ(sz, r.pszPrinter) << "the settings selected it";
        const VIEWSTATE& v = PrintView();
        EXPECT_EQ(v.baseScaleH.wDen, r.wDen);
        EXPECT_EQ(v.baseScaleV.wDen, r.wDen);
        EXPECT_EQ(v.scaleH.wDen, r.wDen);
        ASSERT_NE(v.gfxBase, nullptr);
        EXPECT_EQ(v.gfxBase->lResX, r.lDpi);
        // Rounds to the nearest pixel (600 is half of 1200) and subtracts 1 for the last pixel's
        // index. A width of 10200 gives 2550 pixels and an extent of 2549 at 300 dpi, and 10199 at
        // 1200 dpi.
        EXPECT_EQ(v.gfxBase->lExtentX, (lWidth * r.lDpi + 600) / 1200 - 1);
        FNTDOCREC* pRec = FntGetDocumentFonts(g_eng.doc.pPrinterView);
        ASSERT_NE(pRec, nullptr);
        EXPECT_EQ(pRec->fontDoc->ResolutionX(), r.lDpi);
        EXPECT_EQ(g_eng.fontSel.curFontDoc, pRec->fontDoc) << "the new font document measures";
        EXPECT_EQ(v.printer, g_eng.fontSel.curPrinter);
        EXPECT_EQ(EngTextCursorOffset(), dwCursor) << "the cursor is back where it was";
        // Only the first row selects by name, so the object taken before the loop is still the
        // right one to compare with.
        if (r.pfn == PrinterSelectByName) {
            EXPECT_EQ(g_eng.fontSel.curPrinter, pBefore) << "kept through the rebuild";
        }
    }
}

TEST_F(PrinterSelection, TheNewResolutionReachesTheGraphicsDeviceAndTheFontDocument)
{
    VIEWSTATE& v = PrintView();
    const LONG lWidth = v.rcPage.right - v.rcPage.left;
    FNTDOCREC* pRec = FntGetDocumentFonts(&v);
    ASSERT_NE(pRec, nullptr);
    // 2550 by 3300 pixels at 300 to the inch make a page of 8.5 by 11 inches.
    HDC hdc = GdiCreateInfoContext(300, 300, 2550, 3300);
    ASSERT_NE(hdc, nullptr);
    const DWORD dwFlags = v.gfxBase->FlagsQuery();
    // Without a printer context only the graphics device takes the new resolution and the font
    // document goes on measuring at 1200; with one, both change.
    const struct {
        const char* name;
        LONG lDpiX, lDpiY;
        HDC hdc;
        int nFontDpi;   // what the font document measures at afterwards
    } rows[] = {
        {"no printer context", 600, 300, nullptr, 1200},
        {"a printer context", 300, 300, hdc, 300},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CPrnFakeSettings settings;
        settings.values.customDpi = 1;
        settings.values.dpiX = r.lDpiX;
        settings.values.dpiY = r.lDpiY;
        settings.values.printerDC = r.hdc;
        // One flag that must survive and one that must go are set together, so the check
        // afterwards tells a cleared bit from a cleared word.
        v.gfxBase->FlagsSet(0x10 | kGiFlagSelfCall);
        PrnApplyPrinterResolution(&settings);
        EXPECT_EQ(v.gfxBase->lResX, r.lDpiX);
        EXPECT_EQ(v.gfxBase->lResY, r.lDpiY);
        EXPECT_EQ(v.gfxBase->lExtentX, (lWidth * r.lDpiX + 600) / 1200 - 1);
        // In the first row the axes differ, 600 by 300 dpi, yet both extents come from the width
        // and the horizontal resolution: for a width of 10200 both are 5099.
        EXPECT_EQ(v.gfxBase->lExtentY, v.gfxBase->lExtentX) << "the page width on both axes";
        EXPECT_EQ(v.gfxBase->FlagsQuery(), 0x10u) << "the self-call flag is cleared, the others kept";
        EXPECT_EQ(pRec->fontDoc->ResolutionX(), r.nFontDpi);
        EXPECT_EQ(pRec->fontDoc->ResetKind(), r.hdc != nullptr ? 2 : 0);
    }
    v.gfxBase->FlagsSet(dwFlags);
    DeleteDC(hdc);
}

TEST_F(PrinterSelection, ShutdownReleasesTheSettingsAndThenTheClient)
{
    // The round with a client goes first and leaves the client pointer null, which is what the
    // second round needs. Asking for the program's settings at the top of a round makes them anew
    // after the shutdown before it.
    for (const bool fClient : {true, false}) {
        SCOPED_TRACE(fClient ? "with a client" : "without a client");
        ASSERT_NE(PrnProgramSettings(), nullptr);
        CPrinterObject* pPrinter = g_eng.fontSel.curPrinter;
        ASSERT_NE(pPrinter, nullptr);
        // Lives on the stack for one round, so the shutdown has to withdraw it: the printer object
        // outlives it and would otherwise keep a pointer to a dead notice.
        CPrinterInfoUpdate notice;
        pPrinter->RegisterUpdate(&notice);
        // The test never deletes this client; ending it is the shutdown's work, and the answer of
        // 1 or 0 tells whether there was one.
        if (fClient)
            g_pAppPrintClient = new CPrintJobClient;
        EXPECT_EQ(PrnShutdownPrinting(), fClient ? 1 : 0);
        EXPECT_EQ(g_pAppPrintClient, nullptr);
        EXPECT_EQ(PrnCurrentSettings(), nullptr) << "the program's settings object is gone";
        EXPECT_EQ(pPrinter->Update(), nullptr) << "the notice is withdrawn";
        EXPECT_EQ(pPrinter->PrinterName(), kPdf) << "the printer object keeps its own hold";
    }
}

}  // namespace
