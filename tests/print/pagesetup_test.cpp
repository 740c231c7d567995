// pagesetup_test.cpp: the page setup between the document and the settings object. The
// document is played by the test: its system variables answer from a list of pages, the cursor
// moves between them with the page commands, and every formatting command the page setup sends
// is caught and logged. The table compares (old setup, new setup, scope) with the commands sent.
#include "print/pagesetup.h"

#include "fakesettings.h"

#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "display/viewstate.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "print/printsettings.h"
#include "support/dlgsupport.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// One page of the played document, as its system variables answer at the page's top.
struct PSTPAGE {
    // Lengths in the played document run 1200 to the inch, so the default page has one-inch
    // margins on paper of 10200 by 13200, which is 8.5 by 11 inches.
    LONG alMargins[4] = {1200, 1200, 1200, 1200};   // left, top, right, bottom
    std::string strPaper = "Letter";
    // A width of 0 plays a cursor with no paper. A nonzero lLandscape becomes kPrnLandscape in the
    // setup; width and height are answered as they stand and are not swapped for it.
    LONG lWidth = 10200, lHeight = 13200, lType = 1, lLandscape = 0;
    // The edge numbers are 0 left, 1 right, 2 top and 3 bottom, which is not the order of the
    // margins: edge 2 is the top, while margin index 2 is the right.
    LONG lBindEdge = 0, lBindOffset = 0, lAlternating = 0;
};

// The handlers read and change this state through s_pPstDoc, so one test can set up the pages,
// choose a command to fail or throw, and afterwards read what was sent.
struct PSTDOC {
    // One default page from the start, so the cursor's index 0 names a page that exists.
    std::vector<PSTPAGE> pages = std::vector<PSTPAGE>(1);
    size_t iPage = 0;                 // the cursor's page
    int iMissingMargin = -1;          // this margin variable (0 left .. 3 bottom) answers nothing
    std::vector<std::string> log;     // the commands sent, in order
    // Read in two places: PstValidator refuses this command if it was registered with the
    // validator, and PstCommand returns nFailure for it if it was not.
    WORD wFailing = 0;                // this command answers nFailure
    int nFailure = 0;
    WORD wThrowing = 0;               // this command throws
    std::vector<WORD> holdSeen;       // the refresh hold count as each margin command ran
};
// Handlers are plain functions without a context argument, so they find the running test's
// document here. SetUp points it at the fixture's m_doc and TearDown clears it after the handlers
// are gone.
PSTDOC* s_pPstDoc = nullptr;

// The page commands move iPage without a range check, so a test must give the document enough
// pages for the moves it expects.
const PSTPAGE& PstPage()
{
    return s_pPstDoc->pages[s_pPstDoc->iPage];
}

std::string PstText(const CQMToken& t, UINT i)
{
    // The count is checked first, so a command sent with no parameters, as the probe in the
    // failure test sends it, is never asked for one.
    if (i >= t.m_cParams || !t.HasParam(i))
        return "<none>";
    const auto* pwz = static_cast<const WCHAR16*>(t.ParamPointer(i));
    std::string str;
    for (; pwz != nullptr && *pwz != 0; ++pwz)
        str.push_back(char(*pwz));
    return str;
}

// Logs a command with its parameters; a command the test makes fail answers its failure.
int PstCommand(CQMToken* pTok)
{
    PSTDOC& d = *s_pPstDoc;
    const CQMToken& t = *pTok;
    const WORD w = t.m_wNumber;
    // Reads a parameter as a plain number, for the flags, edges, types and counts that are not
    // lengths.
    const auto n = [&](UINT i) { return std::to_string(t.ParamValue(i)); };
    // Lengths read as their handlers read them: the paper's as 32-bit measures, the margins'
    // and the binding's as 16-bit ones.
    const auto m = [&](UINT i) { return std::to_string(t.GetParamMeasureLong(i)); };
    const auto m16 = [&](UINT i) { return std::to_string(t.GetParamMeasure(i)); };
    std::string str;
    switch (w) {
    // Gives for example "Paper Legal 10200x16800 t1 l0": name, width by height, the paper type
    // after t and the landscape flag after l.
    case kCmdPaperSizeSelect:
        str = "Paper " + PstText(t, 0) + " " + m(1) + "x" + m(2) + " t" + n(3) + " l" + n(4);
        break;
    case kCmdEnvelopeCreate: str = "EnvelopeCreate " + PstText(t, 0); break;
    case kCmdEnvelopeSavePaperSize: str = "EnvelopeSavePaperSize"; break;
    case kCmdEnvelopeAddressPositionUpdate: str = "EnvelopeAddressPositionUpdate"; break;
    case kCmdMarginTop: str = "MarginTop " + m16(0); break;
    case kCmdMarginBottom: str = "MarginBottom " + m16(0); break;
    case kCmdMarginLeft: str = "MarginLeft " + m16(0); break;
    case kCmdMarginRight: str = "MarginRight " + m16(0); break;
    case kCmdBinding: str = "Binding " + n(0) + " " + m16(1) + " " + n(2); break;
    // The form without a parameter is logged differently from "DoubleSidedPrint 0", because an
    // unknown two-sided character is expected to send the bare command.
    case kCmdDoubleSidedPrint: str = t.m_cParams == 0 ? "DoubleSidedPrint" : "DoubleSidedPrint " + n(0); break;
    case kCmdSubdividePage: str = "SubdividePage " + n(0) + " " + n(1); break;
    case kCmdSubdividePageOff: str = "SubdividePageOff"; break;
    // The cursor moves are logged by number and really move iPage, so system variables asked for
    // after them answer from the new page.
    case kProdCmdPosDocTop: str = "42"; d.iPage = 0; break;
    case kProdCmdPosPageNext: str = "56"; ++d.iPage; break;
    case kProdCmdPosPagePrevious: str = "57"; --d.iPage; break;
    // A command that is registered but has no case above is logged with a question mark, so it
    // makes the comparison with the expected list fail instead of passing unnoticed.
    default: str = "?" + std::to_string(w); break;
    }
    // Taken before the command can throw or fail, so the hold count is known for those margin
    // commands too.
    if (w == kCmdMarginTop || w == kCmdMarginBottom || w == kCmdMarginLeft || w == kCmdMarginRight)
        d.holdSeen.push_back(g_eng.cRefreshHold);
    // Logging comes before the throw and the failure result, so a command that throws or fails in
    // its handler is the last entry of the log. One refused by PstValidator never gets here and
    // leaves no entry.
    d.log.push_back(str);
    if (w == d.wThrowing)
        throw CQuillmarkException(1);
    return w == d.wFailing ? d.nFailure : 0;
}

// A product command's failure reaches its sender through the dispatcher, as a refused
// parameter list: the command the test makes fail is refused before its handler runs.
int PstValidator(CQMToken* pTok)
{
    // Any nonzero answer refuses the command. The sender then sees the dispatcher's result and not
    // nFailure, which is why the failure test probes for the value to expect.
    return pTok->m_wNumber == s_pPstDoc->wFailing ? 1 : 0;
}

// The system variables of the cursor's page.
TOKENPARAM* PstQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    const PSTDOC& d = *s_pPstDoc;
    const PSTPAGE& p = PstPage();
    // The order must match alMargins, left, top, right, bottom, because the same index picks the
    // variable, the value and iMissingMargin.
    const WORD awMargins[4] = {kCmdEnvMarginLeft, kCmdEnvMarginTop, kCmdEnvMarginRight, kCmdEnvMarginBottom};
    for (int i = 0; i < 4; ++i) {
        if (wNumber != awMargins[i])
            continue;
        // No cells and a count still at 0 is how a variable answers nothing.
        if (i == d.iMissingMargin)
            return nullptr;
        TOKENPARAM* pCells = EngParamCells(1, pnCount);
        (void)pCells[0].SetTypeX(p.alMargins[i], 0);   // in document units, as the formatter answers
        return pCells;
    }
    // The paper answer has six cells: a zero, width, height, type, landscape flag and name. The
    // page setup picks them by position, so their order must stay.
    if (wNumber == kCmdEnvPaperSizeType) {
        std::u16string wide(p.strPaper.begin(), p.strPaper.end());
        TOKENPARAM* pCells = EngParamCells(6, pnCount);
        (void)pCells[0].SetTypeU(0, 0);
        (void)pCells[1].SetInteger(p.lWidth, 0);
        (void)pCells[2].SetInteger(p.lHeight, 0);
        (void)pCells[3].SetInteger(p.lType, 0);
        (void)pCells[4].SetInteger(p.lLandscape, 0);
        (void)pCells[5].SetString(reinterpret_cast<LPCWSTR16>(wide.c_str()), 0);
        return pCells;
    }
    // Three cells: the edge number, the offset as a length in document units, and the alternating
    // flag.
    if (wNumber == kCmdEnvBinding) {
        TOKENPARAM* pCells = EngParamCells(3, pnCount);
        (void)pCells[0].SetInteger(p.lBindEdge, 0);
        (void)pCells[1].SetTypeX(p.lBindOffset, 0);
        (void)pCells[2].SetInteger(p.lAlternating, 0);
        return pCells;
    }
    // What remains is the page number, counted from 1, or the total number of pages. With five
    // pages and iPage at 4 both answer 5, which is how the last page is recognised.
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    (void)pCells[0].SetInteger(wNumber == kCmdEnvPage ? LONG(d.iPage + 1) : LONG(d.pages.size()), 0);
    return pCells;
}

// A settings object whose page-setup dialog answers what the test says.
class CPstSettings : public CPrnFakeSettings {
public:
    // By default the dialog succeeds and is confirmed. A failing hrDialog or a result of 0 each
    // make the page setup command answer -96.
    HRESULT hrDialog = S_OK;
    LONG lDialogResult = 1;
    PRNPAGESETUP chosen{};            // what GetCurrentForm gives after the dialog
    // In the order the page setup reads them: alternating flag, two-sided character, scope.
    LONG alChosen[3] = {0, kPrnOneSided, kPrnScopeFromHere};
    // The booklet flag, which GetCurrentForm returns apart from the three values and which the
    // document's setup leaves as it was.
    LONG lFourth = 0;
    // With 2, the read that teaches the settings the document's setup still succeeds, and the read
    // after the dialog fails.
    int nFailGetFrom = 0;             // GetCurrentForm fails from this call on (1-based); 0 never
    int cGets = 0;
    // What the last SetCurrentForm was given.
    PRNPAGESETUP given{};
    // In the order of the call: alternating flag, two-sided character, booklet flag, then the two
    // apply flags.
    LONG alGiven[5] = {};
    int cSets = 0;

    HRESULT RunPageSetupDialog(LONG* pnResult) override
    {
        *pnResult = lDialogResult;
        return hrDialog;
    }
    HRESULT GetCurrentForm(PRNPAGESETUP* pOut, LONG* plValues, LONG* pfBooklet) override
    {
        // The calls are counted only while nFailGetFrom is set, so reads made earlier in a test do
        // not use up the count.
        if (nFailGetFrom != 0 && ++cGets >= nFailGetFrom)
            return E_FAIL;
        *pOut = chosen;
        // The caller's array must have room for three values.
        std::copy(std::begin(alChosen), std::end(alChosen), plValues);
        *pfBooklet = lFourth;
        return S_OK;
    }
    HRESULT SetCurrentForm(const PRNPAGESETUP* pSetup, LONG l1, LONG l2, LONG fBooklet, LONG n1, LONG n2) override
    {
        // The setup is recorded and chosen is left alone. So when the document's setup is handed
        // over before the dialog, it does not overwrite the choice the test has prepared for
        // afterwards.
        given = *pSetup;
        const LONG al[5] = {l1, l2, fBooklet, n1, n2};
        std::copy(std::begin(al), std::end(al), alGiven);
        ++cSets;
        return S_OK;
    }
    HRESULT SetDisplayUnit(LONG) override { return S_OK; }
    HRESULT SetUnitText(LPCSTR) override { return S_OK; }
};

// A page setup as the played document's page gives it.
PRNPAGESETUP PstSetupOf(const PSTPAGE& p)
{
    // Zeroing the record leaves every binding field at 0, which means no binding.
    PRNPAGESETUP s{};
    s.lMarginLeft = p.alMargins[0];
    s.lMarginTop = p.alMargins[1];
    s.lMarginRight = p.alMargins[2];
    s.lMarginBottom = p.alMargins[3];
    // One column by one row is a page that is not subdivided. The document's settings hold 0 for
    // this, so the two have to be read as equal.
    s.lColumns = s.lRows = 1;
    PrnFormSetName(&s.form, p.strPaper);
    s.form.lWidth = p.lWidth;
    s.form.lLength = p.lHeight;
    s.form.lType = p.lType;
    s.form.lOrientation = p.lLandscape != 0 ? kPrnLandscape : kPrnPortrait;
    return s;
}

// Puts the document, the fake settings object and the global engine state in place for each test
// and restores the globals afterwards, so that no test depends on what another one left behind.
class PageSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be set before a handler can run, because the handlers use the pointer without
        // checking it.
        s_pPstDoc = &m_doc;
        m_saved.wEditState = g_eng.doc.wEditState;
        m_saved.wSelection = g_eng.doc.wSelection;
        m_saved.cRefreshHold = g_eng.cRefreshHold;
        m_saved.pView = g_dsp.pView;
        m_saved.bDoubleSided = g_fmt.settings.bDoubleSided;
        m_saved.abSubdivide[0] = g_fmt.settings.abSubdivide[0];
        m_saved.abSubdivide[1] = g_fmt.settings.abSubdivide[1];
        m_saved.pageCount = g_fmtPg.pageCount;
        g_eng.doc.wEditState = 0;
        g_eng.doc.wSelection = 0;
        g_eng.cRefreshHold = 1;   // an outer hold: the release under test only counts down
        // Without a view there is no document window to post the refresh message to; the test of
        // that message supplies its own.
        g_dsp.pView = nullptr;
        g_fmt.settings.bDoubleSided = 0;
        g_fmt.settings.abSubdivide[0] = g_fmt.settings.abSubdivide[1] = 0;
        g_fmtPg.pageCount = 1;
        // These product commands are registered with PstValidator, so a failure is a refusal
        // before PstCommand runs.
        for (WORD w : {kCmdPaperSizeSelect, kCmdMarginTop, kCmdMarginBottom, kCmdMarginLeft, kCmdMarginRight,
                       kCmdBinding, kCmdDoubleSidedPrint, kCmdSubdividePage, kCmdSubdividePageOff, kProdCmdPosDocTop,
                       kProdCmdPosPageNext, kProdCmdPosPagePrevious})
            m_handlers.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{PstCommand, 0, 0, PstValidator, 0}));
        // The merge commands have no validator; their failure is the value PstCommand returns,
        // after it has logged them.
        for (WORD w : {kCmdEnvelopeCreate, kCmdEnvelopeSavePaperSize, kCmdEnvelopeAddressPositionUpdate})
            m_handlers.push_back(std::make_unique<CTokTestHandler>(w, PstCommand));
        // System variables are registered as queries; PstQuery tells them apart by number, with
        // the page number and the page total sharing its last branch.
        for (WORD w : {kCmdEnvMarginLeft, kCmdEnvMarginTop, kCmdEnvMarginRight, kCmdEnvMarginBottom,
                       kCmdEnvPaperSizeType, kCmdEnvBinding, kCmdEnvPage, kCmdTotalPages})
            m_handlers.push_back(std::make_unique<CTokTestHandler>(w, ENVENTRY{PstQuery, 0, 0}));
        PrnSetCurrentSettings(&m_settings);
    }
    void TearDown() override
    {
        // The settings pointer and the handlers go first and s_pPstDoc last, since handlers still
        // in place would need the document.
        PrnSetCurrentSettings(nullptr);
        m_handlers.clear();
        g_eng.doc.wEditState = m_saved.wEditState;
        g_eng.doc.wSelection = m_saved.wSelection;
        g_eng.cRefreshHold = m_saved.cRefreshHold;
        g_dsp.pView = m_saved.pView;
        g_fmt.settings.bDoubleSided = m_saved.bDoubleSided;
        g_fmt.settings.abSubdivide[0] = m_saved.abSubdivide[0];
        g_fmt.settings.abSubdivide[1] = m_saved.abSubdivide[1];
        g_fmtPg.pageCount = m_saved.pageCount;
        s_pPstDoc = nullptr;
    }
    int Run()
    {
        // Calls the command's function directly with an empty token. It answers 0 when the setup
        // was applied and -96 when the dialog was refused or gave no setup.
        CQMToken tok(kCmdPageSetupDlg);
        return FormatMarginsDlg(&tok);
    }

    PSTDOC m_doc;
    CPstSettings m_settings;
    std::vector<std::unique_ptr<CTokTestHandler>> m_handlers;
    // The global values as they were before SetUp changed them; a global that SetUp starts to
    // change needs a place here and a line in TearDown.
    struct {
        WORD wEditState, wSelection, cRefreshHold;
        VIEWSTATE* pView;
        BYTE bDoubleSided, abSubdivide[2];
        WORD pageCount;
    } m_saved{};
};

using PstLog = std::vector<std::string>;
// The default page as PstCommand logs it. Tests expect it twice in a row, because the paper
// command is sent two times even if the paper stays the same.
const std::string kLetter = "Paper Letter 10200x13200 t1 l0";
const std::string kLegal = "Paper Legal 10200x16800 t1 l0";

// ---- The record ----

TEST(PageSetupRecord, FieldsLieWhereTheSettingsReadThem)
{
    // The byte offsets are a fixed contract. The name starts at 44 and the height at 304, which
    // leaves 260 bytes for the name, and the height comes before the width. A field added or moved
    // in either record shows up here by name.
    struct ROW {
        const char* name;
        size_t at;
        size_t expected;
    };
    const ROW rows[] = {
        {"left margin", offsetof(PRNPAGESETUP, lMarginLeft), 4},
        {"top margin", offsetof(PRNPAGESETUP, lMarginTop), 8},
        {"right margin", offsetof(PRNPAGESETUP, lMarginRight), 12},
        {"bottom margin", offsetof(PRNPAGESETUP, lMarginBottom), 16},
        {"columns", offsetof(PRNPAGESETUP, lColumns), 20},
        {"rows", offsetof(PRNPAGESETUP, lRows), 24},
        {"left binding", offsetof(PRNPAGESETUP, lBindLeft), 28},
        {"top binding", offsetof(PRNPAGESETUP, lBindTop), 32},
        {"right binding", offsetof(PRNPAGESETUP, lBindRight), 36},
        {"bottom binding", offsetof(PRNPAGESETUP, lBindBottom), 40},
        {"paper name", offsetof(PRNPAGESETUP, form) + offsetof(PRNFORM, szName), 44},
        {"height", offsetof(PRNPAGESETUP, form) + offsetof(PRNFORM, lLength), 304},
        {"width", offsetof(PRNPAGESETUP, form) + offsetof(PRNFORM, lWidth), 308},
        {"type", offsetof(PRNPAGESETUP, form) + offsetof(PRNFORM, lType), 328},
        {"orientation", offsetof(PRNPAGESETUP, form) + offsetof(PRNFORM, lOrientation), 332},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.at, row.expected);
    }
    // The orientation ends at byte 336, so 48 more bytes belong to the record; a change among them
    // shows only in this size.
    EXPECT_EQ(sizeof(PRNPAGESETUP), 384u);
}

TEST(PageSetupRecord, InchesReadAndShowInDocumentUnits)
{
    // Shows the limits of the parser: 100 inches is the largest value accepted, a leading or
    // trailing point is allowed, and signs, commas, spaces and a second point are refused. For
    // rounding, 0.0005 inch is 0.6 units and becomes 1.
    struct ROW {
        const char* text;
        bool ok;
        LONG units;
    };
    const ROW rows[] = {
        {"1", true, 1200}, {"0.5", true, 600}, {".25", true, 300}, {"1.", true, 1200}, {"0", true, 0},
        {"100", true, 120000}, {"0.0005", true, 1},   // rounded to the nearest unit
        {"", false, 0}, {".", false, 0}, {"-1", false, 0}, {"1,5", false, 0}, {"abc", false, 0},
        {"100.001", false, 0}, {"1.2.3", false, 0}, {"1 ", false, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.text);
        // No accepted text can give a negative value, so -7 still being there proves that nothing
        // was written.
        LONG l = -7;
        EXPECT_EQ(PrnParseInches(row.text, &l), row.ok);
        EXPECT_EQ(l, row.ok ? row.units : -7) << "a refused text leaves the value alone";
    }
    EXPECT_EQ(PrnInchText(1200), "1");
    EXPECT_EQ(PrnInchText(1800), "1.5");
    EXPECT_EQ(PrnInchText(900), "0.75");
    // One unit is 0.00083 inch, shown rounded to three decimals; trailing zeros are dropped, as in
    // "1.5" for 1800.
    EXPECT_EQ(PrnInchText(1), "0.001");
    EXPECT_EQ(PrnInchText(0), "0");
}

// ---- The document's setup ----

TEST_F(PageSetupTest, TheDocumentsSetupComesFromItsVariables)
{
    PSTPAGE& p = m_doc.pages[0];
    // The values follow the order of PSTPAGE: margins, name, width, height, type, landscape,
    // binding edge, offset, alternating. Each one differs from the default or from its neighbours
    // where a mix-up would matter.
    p = {{600, 900, 1500, 1800}, "A5", 6993, 9921, 1, 1, 2, 480, 1};
    g_fmt.settings.abSubdivide[0] = 2;
    g_fmt.settings.abSubdivide[1] = 3;
    PRNDOCSETUP doc;
    PrnGetDocumentPageSetup(&doc);
    const PRNPAGESETUP& s = doc.setup;
    EXPECT_EQ(std::vector<LONG>({s.lMarginLeft, s.lMarginTop, s.lMarginRight, s.lMarginBottom}),
              std::vector<LONG>({600, 900, 1500, 1800}));
    EXPECT_EQ(PrnFormName(s.form), "A5");
    EXPECT_EQ(s.form.lWidth, 6993);
    EXPECT_EQ(s.form.lLength, 9921);
    EXPECT_EQ(s.form.lOrientation, kPrnLandscape);
    EXPECT_EQ(std::vector<LONG>({s.lBindLeft, s.lBindTop, s.lBindRight, s.lBindBottom}),
              std::vector<LONG>({0, 480, 0, 0}))
        << "edge 2 is the top edge";
    EXPECT_EQ(doc.lAlternating, 1);
    EXPECT_EQ(s.lColumns, 2);
    EXPECT_EQ(s.lRows, 3);
    EXPECT_EQ(doc.lTwoSided, kPrnOneSided);
    EXPECT_EQ(doc.lApply1, 1);
    EXPECT_EQ(doc.lApply2, 1);
}

TEST_F(PageSetupTest, TwoSidedCharacterBindingEdgeAndApplyFlags)
{
    // Each row changes one condition. Settings 1 and 3 mean long and short edge and other values
    // one-sided. The first apply flag drops to 0 past page 1; the second drops to 0 with a
    // selection or in editing states 8 and 21.
    struct ROW {
        const char* name;
        BYTE bTwoSided;
        LONG lEdge;
        WORD wPageCount, wSelection, wEditState;
        LONG lTwoSided, lBindField;   // the field (0 left, 1 top, 2 right, 3 bottom) holding 300
        LONG lApply1, lApply2;
    };
    const ROW rows[] = {
        {"one-sided, left", 0, 0, 1, 0, 0, kPrnOneSided, 0, 1, 1},
        {"long edge, right", 1, 1, 1, 0, 0, kPrnLongEdge, 2, 1, 1},
        {"short edge, bottom", 3, 3, 1, 0, 0, kPrnShortEdge, 3, 1, 1},
        {"setting 2 is one-sided; edge 7 is left", 2, 7, 1, 0, 0, kPrnOneSided, 0, 1, 1},
        {"past the first page", 0, 0, 2, 0, 0, kPrnOneSided, 0, 0, 1},
        {"with a selection", 0, 0, 1, 1, 0, kPrnOneSided, 0, 1, 0},
        {"editing state 8", 0, 0, 1, 0, 8, kPrnOneSided, 0, 1, 0},
        {"editing state 21", 0, 0, 1, 0, 21, kPrnOneSided, 0, 1, 0},
        {"editing state 9", 0, 0, 1, 0, 9, kPrnOneSided, 0, 1, 1},
        {"editing state 18", 0, 0, 1, 0, 18, kPrnOneSided, 0, 1, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_fmt.settings.bDoubleSided = row.bTwoSided;
        g_fmtPg.pageCount = row.wPageCount;
        g_eng.doc.wSelection = row.wSelection;
        g_eng.doc.wEditState = row.wEditState;
        m_doc.pages[0].lBindEdge = row.lEdge;
        m_doc.pages[0].lBindOffset = 300;
        PRNDOCSETUP doc;
        PrnGetDocumentPageSetup(&doc);
        EXPECT_EQ(doc.lTwoSided, row.lTwoSided);
        // Listed in the record's order, left, top, right, bottom. Edge 1 therefore lands at index
        // 2 and edge 2 at index 1.
        const LONG al[4] = {doc.setup.lBindLeft, doc.setup.lBindTop, doc.setup.lBindRight, doc.setup.lBindBottom};
        // All four fields are checked, so an offset written to a second field as well, or left
        // over in one, is caught.
        for (LONG i = 0; i < 4; ++i)
            EXPECT_EQ(al[i], i == row.lBindField ? 300 : 0) << "binding field " << i;
        EXPECT_EQ(doc.lApply1, row.lApply1);
        EXPECT_EQ(doc.lApply2, row.lApply2);
    }
}

TEST_F(PageSetupTest, AMissingMarginEndsTheMarginsAndNoPaperKeepsTheRecordsPaper)
{
    m_doc.pages[0].alMargins[0] = 100;
    m_doc.pages[0].alMargins[1] = 200;
    // The bottom margin does have an answer, so finding it unread shows that reading stopped at
    // the right margin and did not just skip it.
    m_doc.pages[0].alMargins[3] = 400;
    m_doc.iMissingMargin = 2;   // the right margin answers nothing
    m_doc.pages[0].lWidth = 0;  // no paper at the cursor
    PRNDOCSETUP doc;
    // Values the document cannot supply mark the fields that must stay untouched.
    doc.setup.lMarginRight = doc.setup.lMarginBottom = -1;
    PrnFormSetName(&doc.setup.form, "Kept");
    doc.setup.form.lWidth = 1234;
    PrnGetDocumentPageSetup(&doc);
    EXPECT_EQ(doc.setup.lMarginLeft, 100);
    EXPECT_EQ(doc.setup.lMarginTop, 200);
    EXPECT_EQ(doc.setup.lMarginRight, -1) << "not read";
    EXPECT_EQ(doc.setup.lMarginBottom, -1) << "the margins end at the first that answers nothing";
    EXPECT_EQ(PrnFormName(doc.setup.form), "Kept");
    EXPECT_EQ(doc.setup.form.lWidth, 1234);
}

TEST_F(PageSetupTest, TheSettingsLearnTheDocumentsSetup)
{
    // Edge 1 with an offset of 360 has to arrive as lBindRight, and the two-sided setting 3 below
    // as kPrnShortEdge.
    m_doc.pages[0] = {{600, 700, 800, 900}, "Legal", 10200, 16800, 1, 0, 1, 360, 1};
    g_fmt.settings.bDoubleSided = 3;
    // Page 4 turns the first apply flag to 0, so the two flags differ and a swap between them
    // would show.
    g_fmtPg.pageCount = 4;
    m_settings.chosen.form.lLocation = 32;   // what the settings hold beyond the document's setup
    m_settings.lFourth = 1;
    EXPECT_EQ(PrnApplyDocumentForm(&m_settings), 1);
    ASSERT_EQ(m_settings.cSets, 1);
    EXPECT_EQ(PrnFormName(m_settings.given.form), "Legal");
    EXPECT_EQ(m_settings.given.lMarginBottom, 900);
    EXPECT_EQ(m_settings.given.lBindRight, 360);
    EXPECT_EQ(m_settings.given.form.lLocation, 32) << "the record read is filled, not a new one";
    EXPECT_EQ(std::vector<LONG>(std::begin(m_settings.alGiven), std::end(m_settings.alGiven)),
              std::vector<LONG>({1, kPrnShortEdge, 1, 0, 1}))
        << "alternating, two-sided character, booklet flag, apply flags";

    // The earlier read was not counted because nFailGetFrom was still 0, so the next one counts as
    // call 1 and fails.
    m_settings.nFailGetFrom = 1;
    EXPECT_EQ(PrnApplyDocumentForm(&m_settings), 0);
    EXPECT_EQ(m_settings.cSets, 1) << "nothing set without a current form";
}

// ---- Applying a confirmed setup ----

TEST_F(PageSetupTest, TheCommandsSentForOldSetupNewSetupAndScope)
{
    // The new setup is made by editing the old one, so a row states only its difference and the
    // log shows which commands that difference causes. Scope 0 is this page and 2 the whole
    // document; most rows use 1.
    struct ROW {
        const char* name;
        std::function<void(PSTDOC&)> old;              // the document before
        std::function<void(PRNPAGESETUP&, LONG* al)> change;   // the new setup from the old one
        LONG lScope;
        PstLog expected;
    };
    const auto pages = [](size_t c, size_t iAt) {
        return [c, iAt](PSTDOC& d) {
            d.pages.resize(c);
            d.iPage = iAt;
        };
    };
    const auto none = [](PSTDOC&) {};
    // Legal is as wide as Letter, so only the name and the length need to change.
    const auto legal = [](PRNPAGESETUP& s, LONG*) {
        PrnFormSetName(&s.form, "Legal");
        s.form.lLength = 16800;
    };
    const auto envelope = [](PRNPAGESETUP& s, LONG*) {
        PrnFormSetName(&s.form, "Envelope #10");
        s.form.lWidth = 4950;
        s.form.lLength = 11400;
        s.form.lType = kPrnPaperEnvelope;
    };
    const std::string kEnvelope = "Paper Envelope #10 4950x11400 t5 l0";
    // The expected order is paper, two-sided printing, binding, margins, subdivision. The paper
    // goes out twice without a comparison; the others are sent only when they differ from the
    // document, apart from the editing state row.
    const ROW rows[] = {
        {"nothing changed: the paper all the same", none, [](PRNPAGESETUP&, LONG*) {}, 1, {kLetter, kLetter}},
        {"only the bottom margin", none, [](PRNPAGESETUP& s, LONG*) { s.lMarginBottom = 1800; }, 1,
         {kLetter, kLetter, "MarginBottom 1800"}},
        {"every margin, top bottom left right",
         none,
         [](PRNPAGESETUP& s, LONG*) {
             s.lMarginLeft = 100;
             s.lMarginTop = 200;
             s.lMarginRight = 300;
             s.lMarginBottom = 400;
         },
         1,
         {kLetter, kLetter, "MarginTop 200", "MarginBottom 400", "MarginLeft 100", "MarginRight 300"}},
        {"only the paper, one page, this page", none, legal, 0, {kLegal, kLegal}},
        {"this page on the last page", pages(5, 4), legal, 0, {kLegal, kLegal}},
        {"this page on page 2 of 5",
         [](PSTDOC& d) {
             d.pages.resize(5);
             d.iPage = 1;
             // The next page's paper is read first (56, then 57 back), then Legal is set on page
             // 2. After that 56 moves to page 3, A4 is put back there so that Legal does not run
             // on, and 57 returns. On the last page there is nothing to protect, so no moves are
             // sent.
             d.pages[2].strPaper = "A4";   // what the following pages have stays theirs
             d.pages[2].lWidth = 9921;
             d.pages[2].lHeight = 14031;
         },
         legal,
         0,
         {"56", "57", kLegal, kLegal, "56", "Paper A4 9921x14031 t1 l0", "Paper A4 9921x14031 t1 l0", "57"}},
        {"whole document from page 3", pages(4, 2), legal, 2, {kLegal, kLegal, "42", kLegal, kLegal}},
        {"landscape", none,
         [](PRNPAGESETUP& s, LONG*) {
             // The orientation alone does not turn the paper: the setup carries width and length
             // already swapped, and the command takes them as they are, giving 13200x10200 with
             // l1.
             s.form.lOrientation = kPrnLandscape;
             std::swap(s.form.lWidth, s.form.lLength);
         },
         1, {"Paper Letter 13200x10200 t1 l1", "Paper Letter 13200x10200 t1 l1"}},
        {"an envelope on a letter document", none, envelope, 1,
         {"EnvelopeCreate Envelope #10", "EnvelopeSavePaperSize", kEnvelope}},
        {"an envelope on an envelope",
         [](PSTDOC& d) {
             // The document is already an envelope, so none is created. The new paper is sent, the
             // address position is updated for it, and only then is the size saved.
             d.pages[0].strPaper = "Envelope DL";
             d.pages[0].lType = kPrnPaperEnvelope;
         },
         envelope, 1, {kEnvelope, "EnvelopeAddressPositionUpdate", "EnvelopeSavePaperSize", kEnvelope}},
        {"long edge", none, [](PRNPAGESETUP&, LONG* al) { al[1] = kPrnLongEdge; }, 1,
         {kLetter, kLetter, "DoubleSidedPrint 1"}},
        {"short edge", none, [](PRNPAGESETUP&, LONG* al) { al[1] = kPrnShortEdge; }, 1,
         {kLetter, kLetter, "DoubleSidedPrint 3"}},
        {"back to one-sided", [](PSTDOC&) { g_fmt.settings.bDoubleSided = 1; },
         [](PRNPAGESETUP&, LONG* al) { al[1] = kPrnOneSided; }, 1, {kLetter, kLetter, "DoubleSidedPrint 0"}},
        {"an unknown two-sided character goes without a parameter", none,
         [](PRNPAGESETUP&, LONG* al) { al[1] = 'x'; }, 1, {kLetter, kLetter, "DoubleSidedPrint"}},
        {"bottom binding alternating: the alternating flag is a two-sided change", none,
         [](PRNPAGESETUP& s, LONG* al) {
             // The character stays one-sided, yet the changed alternating flag sends
             // "DoubleSidedPrint 0" before "Binding 3 600 1": bottom edge, half an inch,
             // alternating.
             s.lBindBottom = 600;
             al[0] = 1;
         },
         1, {kLetter, kLetter, "DoubleSidedPrint 0", "Binding 3 600 1"}},
        {"right and top bound: top, the later of the two, wins", none,
         [](PRNPAGESETUP& s, LONG*) {
             // The binding command carries a single edge, so of two filled fields only one can be
             // sent; here it is edge 2 with 600.
             s.lBindRight = 300;
             s.lBindTop = 600;
         },
         1, {kLetter, kLetter, "Binding 2 600 0"}},
        {"binding removed", [](PSTDOC& d) { d.pages[0].lBindOffset = 480; },
         [](PRNPAGESETUP& s, LONG*) { s.lBindLeft = 0; }, 1, {kLetter, kLetter, "Binding 0 0 0"}},
        {"subdivided", none,
         [](PRNPAGESETUP& s, LONG*) {
             s.lColumns = 2;
             s.lRows = 3;
         },
         1, {kLetter, kLetter, "SubdividePage 2 3"}},
        {"subdivision off",
         [](PSTDOC&) {
             // Going back to one by one sends the separate off command, not "SubdividePage 1 1".
             g_fmt.settings.abSubdivide[0] = 2;
             g_fmt.settings.abSubdivide[1] = 2;
         },
         [](PRNPAGESETUP& s, LONG*) { s.lColumns = s.lRows = 1; }, 1, {kLetter, kLetter, "SubdividePageOff"}},
        {"editing state 18 sends every margin", [](PSTDOC&) { g_eng.doc.wEditState = 18; },
         [](PRNPAGESETUP& s, LONG*) { s.lMarginBottom = 1800; }, 1,
         {kLetter, kLetter, "MarginTop 1200", "MarginBottom 1800", "MarginLeft 1200", "MarginRight 1200"}},
        {"everything at once",
         none,
         [](PRNPAGESETUP& s, LONG* al) {
             // A margin of 0 is a real value that differs from 1200, so it is sent. The rows stay
             // at 1, which gives "SubdividePage 2 1".
             s.lMarginRight = 0;
             s.lBindLeft = 240;
             s.lColumns = 2;
             al[1] = kPrnLongEdge;
         },
         1, {kLetter, kLetter, "DoubleSidedPrint 1", "Binding 0 240 0", "MarginRight 0", "SubdividePage 2 1"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Replaces the pages, cursor and log of the previous row. The globals below need their own
        // reset, because some rows write to them and not to the document.
        m_doc = PSTDOC{};
        g_eng.doc.wEditState = 0;
        g_fmt.settings.bDoubleSided = 0;
        g_fmt.settings.abSubdivide[0] = g_fmt.settings.abSubdivide[1] = 0;
        // Must run before the setup is read, since the new setup starts from the old document.
        row.old(m_doc);
        const size_t iStart = m_doc.iPage;
        PRNDOCSETUP before;
        PrnGetDocumentPageSetup(&before);
        m_settings.chosen = before.setup;
        m_settings.alChosen[0] = before.lAlternating;
        m_settings.alChosen[1] = before.lTwoSided;
        // The scope is not a property of the document; it comes from the dialog alone.
        m_settings.alChosen[2] = row.lScope;
        row.change(m_settings.chosen, m_settings.alChosen);
        // Leaves only what Run itself sends for the comparison.
        m_doc.log.clear();
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(m_doc.log, row.expected);
        // With the whole document as scope, 42 moves the cursor to the first page and it stays
        // there, so that case is left out.
        if (row.lScope != kPrnScopeDocument) {
            EXPECT_EQ(m_doc.iPage, iStart) << "the cursor is back on its page";
        }
    }
}

TEST_F(PageSetupTest, MarginsAreSentWithTheRefreshHeldAndReleasedWhenACommandThrows)
{
    m_settings.chosen = PstSetupOf(m_doc.pages[0]);
    // Two margins differ from the document, so two margin commands run and holdSeen gets two
    // entries, each the outer hold of 1 plus one more.
    m_settings.chosen.lMarginTop = 600;
    m_settings.chosen.lMarginRight = 600;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(m_doc.holdSeen, std::vector<WORD>({2, 2})) << "held once more while the margins go";
    EXPECT_EQ(g_eng.cRefreshHold, 1) << "and released";

    m_doc.log.clear();
    m_doc.holdSeen.clear();
    // The top margin is the first one sent, so the changed right margin would follow if the
    // exception did not end the sequence.
    m_doc.wThrowing = kCmdMarginTop;
    bool bThrown = false;
    try {
        (void)PrnSendMarginCommands(PstSetupOf(m_doc.pages[0]), m_settings.chosen);
    } catch (const CQuillmarkException&) {
        bThrown = true;
    }
    EXPECT_TRUE(bThrown) << "the exception is passed on";
    EXPECT_EQ(m_doc.log, PstLog({"MarginTop 600"})) << "nothing after the command that threw";
    EXPECT_EQ(g_eng.cRefreshHold, 1) << "the hold is released on the way out";
}

TEST_F(PageSetupTest, AFailingCommandStopsTheRestWithItsResult)
{
    // What each command sends before the one that fails; a product command that fails is
    // refused by the dispatcher before its handler logs it, a merge command fails in its handler.
    struct ROW {
        // The expected logs grow with the place of the failing command in the sequence, so each
        // row shows both what ran before it and that nothing ran after it.
        const char* name;
        WORD wFailing;
        bool bEnvelope;
        PstLog expected;
    };
    const std::string kBound = "Binding 0 240 0";
    const ROW rows[] = {
        {"the first paper", kCmdPaperSizeSelect, false, {}},
        {"the envelope", kCmdEnvelopeCreate, true, {"EnvelopeCreate Envelope #10"}},
        {"the envelope's paper", kCmdEnvelopeSavePaperSize, true,
         {"EnvelopeCreate Envelope #10", "EnvelopeSavePaperSize"}},
        {"two-sided printing", kCmdDoubleSidedPrint, false, {kLetter, kLetter}},
        {"binding", kCmdBinding, false, {kLetter, kLetter, "DoubleSidedPrint 1"}},
        {"the top margin: a later margin's success does not hide it", kCmdMarginTop, false,
         {kLetter, kLetter, "DoubleSidedPrint 1", kBound}},
        {"the bottom margin", kCmdMarginBottom, false, {kLetter, kLetter, "DoubleSidedPrint 1", kBound, "MarginTop 600"}},
        {"the subdivision", kCmdSubdividePage, false,
         {kLetter, kLetter, "DoubleSidedPrint 1", kBound, "MarginTop 600", "MarginBottom 600"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_doc.wFailing = row.wFailing;
        m_doc.nFailure = 7;
        CQMToken probe(row.wFailing);
        // Sends the failing command once by itself to learn the result its sender gets: 7 from a
        // merge command's handler, or whatever the dispatcher answers for a refused product
        // command.
        const int nFailure = probe.Send();
        ASSERT_NE(nFailure, 0);
        // A merge command logs itself when probed, so the log is emptied before the real run.
        m_doc.log.clear();
        PRNPAGESETUP s = PstSetupOf(m_doc.pages[0]);
        // Both margins change, so when the top one fails there is a bottom one left that would
        // succeed and could replace the failure with 0.
        s.lMarginTop = s.lMarginBottom = 600;
        s.lBindLeft = 240;
        s.lColumns = 2;
        if (row.bEnvelope) {
            PrnFormSetName(&s.form, "Envelope #10");
            s.form.lType = kPrnPaperEnvelope;
        }
        EXPECT_EQ(PrnApplyPageSetup(s, kPrnLongEdge, 0), nFailure);
        EXPECT_EQ(m_doc.log, row.expected);
    }
    EXPECT_EQ(g_eng.cRefreshHold, 1) << "a failing margin released the hold";
}

TEST_F(PageSetupTest, ARefusedDialogOrNoSetupAfterItAnswersFailure)
{
    struct ROW {
        const char* name;
        HRESULT hr;
        LONG lResult;
        int nFailGetFrom;
    };
    // In the last row the first read, which teaches the settings the document, succeeds, and the
    // second, after the dialog, fails.
    const ROW rows[] = {
        {"cancelled", S_OK, 0, 0},
        {"the dialog failed", E_FAIL, 1, 0},
        {"no setup after the dialog", S_OK, 1, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_doc.log.clear();
        m_settings.hrDialog = row.hr;
        m_settings.lDialogResult = row.lResult;
        m_settings.nFailGetFrom = row.nFailGetFrom;
        // Both counters start afresh in each row, since the fixture's settings object serves all
        // of them.
        m_settings.cGets = 0;
        m_settings.cSets = 0;
        EXPECT_EQ(Run(), -96);
        EXPECT_TRUE(m_doc.log.empty());
        EXPECT_EQ(m_settings.cSets, 1) << "the settings learnt the document first";
    }
}

TEST_F(PageSetupTest, TheDocumentWindowGetsOneRefreshMessage)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "PstDocView";
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowExA(0, "PstDocView", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    auto pView = std::make_unique<VIEWSTATE>();
    // The window handle in the view is what the refresh message is posted to, so a real window is
    // needed to receive it.
    pView->hWnd = hWnd;
    g_dsp.pView = pView.get();
    m_settings.chosen = PstSetupOf(m_doc.pages[0]);
    // No messages are taken from the queue between the two runs, so the first refresh is still
    // waiting when the second run would post its own.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Run(), 0);
    int cRefresh = 0;
    MSG msg;
    // The filter admits only the refresh message, and PM_REMOVE takes each one out, so the loop
    // ends once they are counted.
    while (PeekMessageA(&msg, hWnd, kPrnMsgDeferredRefresh, kPrnMsgDeferredRefresh, PM_REMOVE))
        ++cRefresh;
    EXPECT_EQ(cRefresh, 1) << "not a second one while one waits";
    // The global must let go of the view before pView frees it at the end of the test.
    g_dsp.pView = nullptr;
    DestroyWindow(hWnd);
}

// ---- The settings object's dialog ----

class PageSetupDialogTest : public PageSetupTest {
protected:
    // Runs the same played document against the program's own settings object and its real dialog,
    // with a script in place of the user.
    void SetUp() override
    {
        PageSetupTest::SetUp();
        // Takes away the fake settings that the base class installed, so the program's own answer
        // instead. Releasing those as well means that no test starts with the choices of an
        // earlier one.
        PrnSetCurrentSettings(nullptr);
        PrnReleaseProgramSettings();
        std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        const std::string strDialogs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(DlgTestUseResources(strDialogs));
        m_pScript = std::make_unique<DlgTestScript>();
    }
    void TearDown() override
    {
        m_pScript.reset();
        PrnReleaseProgramSettings();
        PageSetupTest::TearDown();
    }
    // Setting a selection by message sends the dialog no change notification, so what is picked
    // here counts only when the dialog reads its boxes.
    static void Pick(HWND hDlg, int nId, int i) { SendDlgItemMessageA(hDlg, nId, CB_SETCURSEL, WPARAM(i), 0); }
    static std::string Text(HWND hDlg, int nId)
    {
        char sz[64] = {};
        GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
        return sz;
    }

    std::unique_ptr<DlgTestScript> m_pScript;
};

TEST_F(PageSetupDialogTest, TheDialogShowsTheDocumentAndSendsWhatChanged)
{
    // In inches, 900 is 0.75 and the binding offset of 600 is 0.5; these are the texts the dialog
    // has to show.
    m_doc.pages[0].alMargins[3] = 900;
    m_doc.pages[0].lBindEdge = 3;
    m_doc.pages[0].lBindOffset = 600;
    std::string strShownBottom, strShownBinding, strShownPaper;
    LRESULT nShownEdge = -1;
    // Each function is one step of the script. The first OK is refused because of the 0 columns,
    // so the same dialog must still be up for the second step to correct it.
    m_pScript->Set({
        [&](HWND hDlg) {
            strShownBottom = Text(hDlg, kPsIdMarginBottom);
            strShownBinding = Text(hDlg, kPsIdBindOffset);
            strShownPaper = Text(hDlg, kPsIdPaper);
            nShownEdge = SendDlgItemMessageA(hDlg, kPsIdBindEdge, CB_GETCURSEL, 0, 0);
            DlgTestScript::SetText(hDlg, kPsIdMarginBottom, "1.5");
            DlgTestScript::SetText(hDlg, kPsIdColumns, "0");   // refused: at least one column
            DlgTestScript::Press(hDlg, IDOK);
        },
        [&](HWND hDlg) {
            DlgTestScript::SetText(hDlg, kPsIdColumns, "2");
            Pick(hDlg, kPsIdTwoSided, 1);
            CheckRadioButton(hDlg, kPsIdScopePage, kPsIdScopeDocument, kPsIdScopeFromHere);
            DlgTestScript::Press(hDlg, IDOK);
        },
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(strShownBottom, "0.75");
    EXPECT_EQ(strShownBinding, "0.5");
    EXPECT_EQ(nShownEdge, kPsEdgeBottom);
    EXPECT_EQ(strShownPaper, "Letter");
    EXPECT_EQ(m_pScript->Overruns(), 0) << "the refused OK kept the dialog up for the second step";
    // Guards the iterator arithmetic below, which skips the two paper commands.
    ASSERT_GE(m_doc.log.size(), 2u);
    // The binding was shown but not changed, so no binding command appears among the others.
    EXPECT_EQ(PstLog(m_doc.log.begin() + 2, m_doc.log.end()),
              PstLog({"DoubleSidedPrint 1", "MarginBottom 1800", "SubdividePage 2 1"}));
    // A search that may match only at position 0 is a test for the prefix; the size that follows
    // is left open.
    EXPECT_EQ(m_doc.log[0].rfind("Paper Letter ", 0), 0u) << m_doc.log[0];

    // The settings keep the choice: the scope is their third value.
    PRNPAGESETUP setup{};
    LONG al[3] = {};
    LONG fBooklet = 0;
    ASSERT_EQ(PrnProgramSettings()->GetCurrentForm(&setup, al, &fBooklet), S_OK);
    EXPECT_EQ(setup.lMarginBottom, 1800);
    // The settings hold the complete setup, so the binding that came from the document is kept
    // although no command was sent for it.
    EXPECT_EQ(setup.lBindBottom, 600);
    EXPECT_EQ(std::vector<LONG>(std::begin(al), std::end(al)),
              std::vector<LONG>({0, kPrnLongEdge, kPrnScopeFromHere}));
}

TEST_F(PageSetupDialogTest, ThePaperComesFromThePrintersFormsAndCancelSendsNothing)
{
    LRESULT cPapers = 0;
    m_pScript->Set({[&](HWND hDlg) {
        cPapers = SendDlgItemMessageA(hDlg, kPsIdPaper, CB_GETCOUNT, 0, 0);
        DlgTestScript::Press(hDlg, IDCANCEL);
    }});
    EXPECT_EQ(Run(), -96);
    EXPECT_TRUE(m_doc.log.empty());
    EXPECT_EQ(cPapers, 18) << "the built-in printer's forms, the document's Letter among them";

    // A paper the printer does not know is offered first, and chosen from the list otherwise.
    m_doc.pages[0].strPaper = "Custom 5x7";
    // 6000 by 8400 units is 5 by 7 inches. The name is not among the printer's 18 forms, so the
    // list grows to 19.
    m_doc.pages[0].lWidth = 6000;
    m_doc.pages[0].lHeight = 8400;
    m_pScript->Set({[&](HWND hDlg) {
        cPapers = SendDlgItemMessageA(hDlg, kPsIdPaper, CB_GETCOUNT, 0, 0);
        // Starting at -1 searches the list from its top. Legal is looked up by name because the
        // added paper shifts the positions.
        const LRESULT iLegal = SendDlgItemMessageA(hDlg, kPsIdPaper, CB_FINDSTRINGEXACT, WPARAM(-1),
                                                   LPARAM("Legal"));
        Pick(hDlg, kPsIdPaper, int(iLegal));
        CheckRadioButton(hDlg, kPsIdPortrait, kPsIdLandscape, kPsIdLandscape);
        DlgTestScript::Press(hDlg, IDOK);
    }});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(cPapers, 19);
    // Only the paper was changed, so the two paper commands are all that may be sent.
    ASSERT_EQ(m_doc.log.size(), 2u);
    EXPECT_EQ(m_doc.log[0], m_doc.log[1]);
    EXPECT_EQ(m_doc.log[0].rfind("Paper Legal ", 0), 0u) << m_doc.log[0];
    EXPECT_NE(m_doc.log[0].find(" l1"), std::string::npos) << "turned to landscape: " << m_doc.log[0];
}

}   // namespace
