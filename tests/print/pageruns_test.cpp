// pageruns_test.cpp: the page loops of a print run over a page list built for the test: the range
// texts and the runs they select, the page run's form, two-sided and sheet calls, the range loop's
// order and sheet ends, and the booklet's sheets and sides.
#include "print/pageruns.h"

#include "format/breaks/pagetest.h"
#include "jobreader.h"
#include "fakesettings.h"

#include "core/qmexception.h"
#include "display/lines/dsppage.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "display/driver/drivers.h"
#include "engine/enghooks.h"
#include "print/jobclient.h"
#include "print/printsettings.h"
#include "platform/maker/wres/wres.h"
#include "support/dlgsupport.h"
#include "support/docpages.h"
#include "support/recordingviewops.h"
#include "support/testhome.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Everything the loops did, in order: the view's form ("form index length width orientation"),
// two-sided ("sides bits") and sheet-end ("end") operations and the print passes the page
// drivers ask the display for ("draw first-last", with " lines first-last" for a line stretch
// and " area top width height" for a limited area).
std::vector<std::string>& PrtLog()
{
    static std::vector<std::string> s_log;
    return s_log;
}

int PrtSelectForm(UINT formIndex, LONG length, LONG width, UINT orientation)
{
    PrtLog().push_back("form " + std::to_string(formIndex) + " " + std::to_string(length) + " " +
                       std::to_string(width) + " " + std::to_string(orientation));
    return 0;
}

int PrtSetDuplex(UINT bits)
{
    PrtLog().push_back("sides " + std::to_string(bits));
    return 0;
}

// With a job open, the sheet's end is written into it too (record 71), so that the job shows
// where the booklet's turn-over records stand between the sheets.
int PrtEndSheet(LONG, LONG, LONG, UINT)
{
    PrtLog().push_back("end");
    if (g_pAppPrintClient != nullptr && g_pAppPrintClient->IsJobOpen())
        (void)g_pAppPrintClient->EndPage();
    return 0;
}

// The printing-pages flag as each page driver call found it.
std::vector<int>& PrtFlagsSeen()
{
    static std::vector<int> s_flags;
    return s_flags;
}

int PrtRecordPass(const ENGPRINTPASS& pass)
{
    std::string line = "draw " + std::to_string(pass.firstPage) + "-" + std::to_string(pass.lastPage);
    if (pass.fLines)
        line += " lines " + std::to_string(pass.firstLine) + "-" + std::to_string(pass.lastLine);
    if (pass.top != kEngPassNoLimit || pass.width != kEngPassNoLimit || pass.height != kEngPassNoLimit)
        line += " area " + std::to_string(pass.top) + " " + std::to_string(pass.width) + " " + std::to_string(pass.height);
    PrtLog().push_back(line);
    PrtFlagsSeen().push_back(g_dsp.fPrintingPages);
    return 1;
}

std::vector<WCHAR16> PrtWide(const std::string& s)
{
    std::vector<WCHAR16> w(s.begin(), s.end());
    w.push_back(0);
    return w;
}

// A view whose operations record into the log (the others as the recording table has them), the
// engine's current view while the object lives, with the print passes recorded too.
class PrtView {
public:
    PrtView()
    {
        PrtLog().clear();
        PrtFlagsSeen().clear();
        RecVopReset();
        m_ops = *RecVopTable();
        m_ops.SelectForm = &PrtSelectForm;
        m_ops.SetDuplex = &PrtSetDuplex;
        m_ops.DrawPageFrame = &PrtEndSheet;
        m_view.ops = &m_ops;
        m_pSavedView = g_dsp.pView;
        g_dsp.pView = &m_view;
        m_pfnSavedPass = g_engHooks.pfnDrawPrintPass;
        g_engHooks.pfnDrawPrintPass = &PrtRecordPass;
    }
    ~PrtView()
    {
        g_engHooks.pfnDrawPrintPass = m_pfnSavedPass;
        g_dsp.pView = m_pSavedView;
        g_dsp.fPrintingPages = 0;
        RecVopReset();
    }
    PrtView(const PrtView&) = delete;
    PrtView& operator=(const PrtView&) = delete;

private:
    VIEWOPS m_ops{};
    VIEWSTATE m_view{};
    VIEWSTATE* m_pSavedView = nullptr;
    int (*m_pfnSavedPass)(const ENGPRINTPASS&) = nullptr;
};

// One stretch of page numbers: its numbering style, first number and count.
struct PRTNUMBERING {
    BYTE bStyle;
    WORD wFirst;
    WORD cPages;
};
constexpr BYTE kPrtArabic = 0;
constexpr BYTE kPrtLetters = 1;
constexpr BYTE kPrtRoman = 3;

class PageRunsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pSavedSettings = PrnCurrentSettings();
        PrnSetCurrentSettings(&m_settings);
    }
    void TearDown() override { PrnSetCurrentSettings(m_pSavedSettings); }

    // A page of its own sheet (sheet identity = index), form 1 of 11000 by 8500, no flags; odd
    // pages (by the page number) carry the odd-page bit.
    DSPPAGE& Add(WORD wNumber = 0, BYTE bStyle = kPrtArabic)
    {
        const DWORD i = EngListLaidOut(&DocPageList::List());
        DSPPAGE& p = *m_pages.Add();
        p = DSPPAGE{};
        p.numbers[0] = wNumber;
        p.numberStyles[0] = bStyle;
        p.pageFlags2 = (wNumber & 1) != 0 ? kDp2OddPage : 0;
        p.formIndex = 1;
        p.paperHeight = 11000;
        p.paperWidth = 8500;
        p.sheetId = i;
        return p;
    }
    void Pages(std::initializer_list<PRTNUMBERING> spans)
    {
        for (const PRTNUMBERING& s : spans)
            for (WORD n = 0; n < s.cPages; ++n)
                Add(WORD(s.wFirst + n), s.bStyle);
    }
    DSPPAGE& At(DWORD i) { return *m_pages.At(i); }
    // Pages 1 to n, Arabic.
    void Count(WORD n) { Pages({{kPrtArabic, 1, n}}); }

    // The runs the range texts select, as "low-high" items.
    std::vector<std::string> Runs(std::vector<std::string> texts, WORD wFlags = 0)
    {
        texts.resize(kPrnRangeKinds);
        std::vector<std::vector<WCHAR16>> wide;
        const WCHAR16* apsz[kPrnRangeKinds] = {};
        for (UINT k = 0; k < kPrnRangeKinds; ++k)
            wide.push_back(PrtWide(texts[k]));
        for (UINT k = 0; k < kPrnRangeKinds; ++k)
            apsz[k] = wide[k].data();
        PRNPAGERUNS runs;
        EXPECT_EQ(PrnBuildPageList(apsz, wFlags, &runs), 1);
        std::vector<std::string> v;
        for (const PRNPAGERUN& r : runs)
            v.push_back(std::to_string(r.wLow) + "-" + std::to_string(r.wHigh));
        return v;
    }

    // Runs the range loop over the texts and answers the code it threw (0 for none).
    int Print(std::vector<std::string> texts, WORD wFlags = 0)
    {
        texts.resize(kPrnRangeKinds);
        std::vector<std::vector<WCHAR16>> wide;
        for (const std::string& t : texts)
            wide.push_back(PrtWide(t));
        const WCHAR16* apsz[kPrnRangeKinds] = {};
        for (UINT k = 0; k < kPrnRangeKinds; ++k)
            apsz[k] = texts[k].empty() ? nullptr : wide[k].data();
        try {
            PrnPrintAdvancedRanges(apsz, wFlags, &m_dwSheets);
        } catch (const CQuillmarkException& e) {
            return e.GetCode();
        }
        return 0;
    }

    // The page run from first to last with a fresh run state (nothing sent yet, no sheet open).
    void Run(WORD wFirst, WORD wLast, WORD wBackward = 0, BOOL fForce = TRUE)
    {
        (void)PrnPrintPageRun(wFirst, wLast, &m_fSheetComplete, nullptr, 0, FALSE, fForce, nullptr, wBackward,
                              &m_bLastForm, &m_bLastSides, &m_dwSheets, &m_bLastOrientation);
    }

        static std::vector<std::string> Take()
    {
        std::vector<std::string> v = PrtLog();
        PrtLog().clear();
        return v;
    }

    PrtView m_view;
    DocPageList m_pages;
    CPrnFakeSettings m_settings;
    DWORD m_dwSheets = 0;
    BOOL m_fSheetComplete = TRUE;
    BYTE m_bLastForm = 255;
    BYTE m_bLastSides = 255;
    BYTE m_bLastOrientation = 255;

private:
    IPrintJobSettings* m_pSavedSettings = nullptr;
};

using PrtStrings = std::vector<std::string>;

// ---- The range texts ------------------------------------------------------------------------

// The book the range tests run over unless a row says otherwise: Roman front matter i to v, the
// body 1 to 10, an appendix numbered 1 to 5 again (pages 0-4, 5-14, 15-19).
TEST_F(PageRunsTest, RangeTextsSelectTheirPages)
{
    const std::string bbbb(2522, 'b');   // 2 + 26 x 2521 = 65548: past 16 bits
    struct ROW {
        const char* name;
        std::vector<std::string> texts;     // pages, secondary, chapters, volumes
        PrtStrings runs;
    };
    const ROW rows[] = {
        {"a span and a single page", {"3-5,9"}, {"7-9", "13-13"}},
        {"Roman bounds select only Roman pages", {"ii-iv"}, {"1-3"}},
        {"Roman numerals in capitals", {"II-IV"}, {"1-3"}},
        {"decimal bounds select no Roman page", {"2-4"}, {"6-8"}},
        {"occurrences pick the second run of Arabic numbering", {"2:1-2:3"}, {"15-17"}},
        {"an occurrence alone is all of that run", {"2:"}, {"15-19"}},
        {"the first occurrence alone is the body", {"1:"}, {"5-14"}},
        {"a span over two occurrences", {"1:9-2:2"}, {"13-16"}},
        {"a span ends where its numbering starts over", {"8-12"}, {"12-14"}},
        {"k:n-m stays in occurrence k", {"2:4-8"}, {"18-19"}},
        {"from the first page", {"-2"}, {"0-6"}},
        {"to the last page", {"9-"}, {"13-19"}},
        {"every page", {"-"}, {"0-19"}},
        {"from Roman front matter into the body", {"iv-2"}, {"3-6"}},
        {"spaces around a span's dash", {" 3 - 4 "}, {"7-8"}},
        {"a space separates items", {"3 5"}, {"7-7", "9-9"}},
        {"items that went past are not read again", {"9,3-4"}, {"13-13"}},
        {"a number past 16 bits is a bad item", {"70000,3"}, {"7-7"}},
        {"a repeated letter past 16 bits is a bad item", {bbbb + ",3"}, {"7-7"}},
        {"a number run into a letter is a bad item", {"3x,5"}, {"9-9"}},
        {"a third bound is a bad item", {"1-2-3,5"}, {"9-9"}},
        {"an occurrence past 254 is a bad item", {"300:1,4"}, {"8-8"}},
        {"empty items are skipped", {",,4,"}, {"8-8"}},
        {"no page matches", {"40-50"}, {}},
        {"text of only separators", {" , "}, {}},
    };
    Pages({{kPrtRoman, 1, 5}, {kPrtArabic, 1, 10}, {kPrtArabic, 1, 5}});
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Runs(r.texts), r.runs);
    }
}

// Letters count a = 1 to z = 26, then aa = 27; Roman numerals go up to y = 50000.
TEST_F(PageRunsTest, LettersAndLargeRomanNumbers)
{
    Pages({{kPrtLetters, 1, 28}});
    EXPECT_EQ(Runs({"b"}), PrtStrings{"1-1"});
    EXPECT_EQ(Runs({"z-aa"}), PrtStrings{"25-26"});
    EXPECT_EQ(Runs({"bb"}), PrtStrings{"27-27"}) << "bb = 2 + 26";
    EXPECT_EQ(Runs({"2"}), PrtStrings{}) << "decimal bounds are for Arabic pages";
    EXPECT_EQ(Runs({"ii"}), PrtStrings{}) << "Roman bounds are for Roman pages";

    DocPageList roman;   // a list of its own for the current document from here
    for (WORD n : {4, 4000, 5000, 9000, 10000, 50000})
        Add(n, kPrtRoman);
    struct ROW {
        const char* text;
        PrtStrings runs;
    };
    const ROW rows[] = {
        {"iv", {"0-0"}}, {"MQ", {"1-1"}}, {"q", {"2-2"}}, {"mw", {"3-3"}}, {"w", {"4-4"}}, {"y", {"5-5"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(Runs({r.text}), r.runs);
    }
}

// Chapter and volume texts narrow the page text; the page text counts within each chapter.
TEST_F(PageRunsTest, TextsOfSeveralNumberingsMustAllAccept)
{
    // Chapters 1, 2, 3 of three pages each, pages numbered 1 to 3 in each; volume 1, then 2 from
    // chapter 3.
    for (WORD ch = 1; ch <= 3; ++ch) {
        for (WORD n = 1; n <= 3; ++n) {
            DSPPAGE& p = Add(n);
            p.numbers[kPrnRangeChapters] = ch;
            p.numbers[kPrnRangeVolumes] = ch < 3 ? 1 : 2;
            p.numbers[kPrnRangeSecondary] = WORD(10 * ch + n);
        }
    }
    struct ROW {
        const char* name;
        std::vector<std::string> texts;
        PrtStrings runs;
    };
    const ROW rows[] = {
        {"a chapter", {"", "", "2"}, {"3-5"}},
        {"pages of a chapter", {"2-3", "", "2"}, {"4-5"}},
        {"pages of two chapters", {"1", "", "1,3"}, {"0-0", "6-6"}},
        {"a volume", {"", "", "", "2"}, {"6-8"}},
        {"a chapter of a volume", {"", "", "1", "1"}, {"0-2"}},
        {"secondary numbers", {"", "22-23"}, {"4-5"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Runs(r.texts), r.runs);
    }
}

// Without a text, the flags alone ask for the whole document; nothing else does.
TEST_F(PageRunsTest, FlagsWithoutATextTakeTheWholeDocument)
{
    Count(6);
    EXPECT_EQ(Runs({}, kPrnRangeOdd), PrtStrings{"0-5"});
    EXPECT_EQ(Runs({}, kPrnRangeEven), PrtStrings{"0-5"});
    EXPECT_EQ(Runs({}, kPrnRangeBackward), PrtStrings{"0-5"});
    EXPECT_EQ(Runs({}, 0), PrtStrings{});
}

// The reader of one item and its tokens: bounds, occurrences and flags as written.
TEST_F(PageRunsTest, ItemsAreReadWithTheirBoundsAndOccurrences)
{
    struct ROW {
        const char* text;
        WORD wLow, wHigh;
        BYTE bLowOcc, bHighOcc, bFlags;
    };
    constexpr BYTE kAny = kPrnAnyOccurrence;
    const ROW rows[] = {
        {"7", 7, 7, kAny, kAny, 0},
        {"3-9", 3, 9, kAny, kAny, 0},
        {"-9", 0, 9, kAny, kAny, kPrnItemNoLow},
        {"3-", 3, kPrnOpenBound, kAny, kAny, 0},
        {"2:3", 3, 3, 2, 2, 0},
        {"2:3-4:5", 3, 5, 2, 4, 0},
        {"0:3", 3, 3, kAny, kAny, 0},
        {"2:", 0, kPrnOpenBound, 2, 2, kPrnItemOccurrenceEnd},
        {"3-2:", 3, kPrnOpenBound, kAny, 2, kPrnItemOccurrenceEnd},
        {"iv-x", 4, 10, kAny, kAny, kPrnItemLowRoman | kPrnItemHighRoman},
        {"b-5", 2, 5, kAny, kAny, kPrnItemLowLetters},
        {"XC", 90, 90, kAny, kAny, kPrnItemLowRoman | kPrnItemHighRoman},
        {"65535", 65535, 65535, kAny, kAny, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.text);
        const std::vector<WCHAR16> w = PrtWide(r.text);
        PRNRANGEFIELD f{};
        f.pszStart = f.pszPos = w.data();
        ASSERT_EQ(PrnReadRangeItem(&f), 1);
        EXPECT_EQ(f.wLow, r.wLow);
        EXPECT_EQ(f.wHigh, r.wHigh);
        EXPECT_EQ(f.bLowOcc, r.bLowOcc);
        EXPECT_EQ(f.bHighOcc, r.bHighOcc);
        EXPECT_EQ(f.bItemFlags, r.bFlags);
        EXPECT_EQ(PrnReadRangeItem(&f), 0) << "one item only";
        EXPECT_EQ(f.bItemFlags, kPrnItemUsedUp);
    }
}

// ---- The page run ---------------------------------------------------------------------------

// The form goes to the view when forced or when the form index or orientation changes; the
// two-sided bits only in two-sided mode 1, when they change, and not from the unknown state to
// bits without bit 0.
TEST_F(PageRunsTest, FormAndTwoSidedBitsAreSentWhenTheyChange)
{
    struct PG {
        BYTE bForm, bOrientation, bSides;
    };
    const PG pages[] = {
        {1, 0, 2},   // forced; from unknown, bits 2 are not sent but kept
        {1, 0, 2},   // nothing changes
        {2, 0, 3},   // another form; bits 3
        {2, 1, 3},   // turned across
        {2, 1, 0},   // bits 0
    };
    for (const PG& pg : pages) {
        DSPPAGE& p = Add();
        p.formIndex = pg.bForm;
        p.orientation = pg.bOrientation;
        p.pageFlags2 = BYTE(pg.bSides << 1);
        p.pageFlags = kDpEdgeBottom | kDpEdgeRight;   // each page ends its sheet
    }
    struct ROW {
        const char* name;
        LONG nMode;
        PrtStrings log;
    };
    const ROW rows[] = {
        {"two-sided codes", 1,
         {"form 1 11000 8500 0", "draw 0-0", "end", "draw 1-1", "end", "form 2 11000 8500 0", "sides 3", "draw 2-2",
          "end", "form 2 11000 8500 1", "draw 3-3", "end", "sides 0", "draw 4-4", "end"}},
        {"long edge: no two-sided calls", 4,
         {"form 1 11000 8500 0", "draw 0-0", "end", "draw 1-1", "end", "form 2 11000 8500 0", "draw 2-2", "end",
          "form 2 11000 8500 1", "draw 3-3", "end", "draw 4-4", "end"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        PrtLog().clear();
        m_bLastForm = m_bLastSides = m_bLastOrientation = 255;
        m_settings.values.twoSided = r.nMode;
        Run(0, 4);
        EXPECT_EQ(Take(), r.log);
    }
    // From the unknown state, bits with bit 0 are sent.
    m_bLastForm = m_bLastSides = m_bLastOrientation = 255;
    m_settings.values.twoSided = 1;
    Run(2, 2);
    EXPECT_EQ(Take(), (PrtStrings{"form 2 11000 8500 0", "sides 3", "draw 2-2", "end"}));
    // Not forced, with the same form sent last: no form call.
    Run(2, 2, 0, /*fForce=*/FALSE);
    EXPECT_EQ(Take(), (PrtStrings{"draw 2-2", "end"}));
}

// Units end with the page that ends a sheet (forward: bottom and right edges; backward: top and
// left); a unit that reaches the last page without one leaves its sheet open. Every sheet side
// begun is counted once.
TEST_F(PageRunsTest, UnitsEndWithTheirSheets)
{
    Count(6);
    At(1).pageFlags = At(3).pageFlags = kDpEdgeBottom | kDpEdgeRight;
    At(2).pageFlags = At(4).pageFlags = kDpEdgeTop | kDpEdgeLeft;
    Run(0, 5);
    EXPECT_EQ(Take(), (PrtStrings{"form 1 11000 8500 0", "draw 0-1", "end", "draw 2-3", "end", "draw 4-5"}));
    EXPECT_EQ(m_dwSheets, 3u);
    EXPECT_FALSE(m_fSheetComplete) << "the last sheet is left open";

    // A second call continues the open sheet: it is not counted again.
    Run(5, 5, 0, FALSE);
    EXPECT_EQ(m_dwSheets, 3u);

    // Backward, each page alone; the first page of a sheet ends it.
    m_dwSheets = 0;
    m_fSheetComplete = TRUE;
    PrtLog().clear();
    Run(4, 4, kPrnRangeBackward, FALSE);
    Run(3, 3, kPrnRangeBackward, FALSE);
    Run(2, 2, kPrnRangeBackward, FALSE);
    EXPECT_EQ(Take(), (PrtStrings{"draw 4-4", "end", "draw 3-3", "draw 2-2", "end"}));
    EXPECT_EQ(m_dwSheets, 2u);
}

// A unit ending on the text's last page draws on to the end of the pages laid out; the printing
// flag is set while the drivers draw and cleared after, also when a page cannot be locked.
TEST_F(PageRunsTest, DrawingTheLastPageAndThePrintingFlag)
{
    Count(5);
    At(2).pageFlags = kDpKindLast;
    Run(0, 2);
    EXPECT_EQ(Take(), (PrtStrings{"form 1 11000 8500 0", "draw 0-4"}));
    EXPECT_EQ(PrtFlagsSeen(), std::vector<int>{1});
    EXPECT_EQ(g_dsp.fPrintingPages, 0);

    int nCode = 0;
    try {
        Run(3, 12);
    } catch (const CQuillmarkException& e) {
        nCode = e.GetCode();
    }
    EXPECT_EQ(nCode, kPrnErrPageLock) << "the list holds no record past page 7 (two blocks of four)";
    EXPECT_EQ(g_dsp.fPrintingPages, 0);
    try {
        nCode = 0;
        Run(9, 9);
    } catch (const CQuillmarkException& e) {
        nCode = e.GetCode();
    }
    EXPECT_EQ(nCode, kPrnErrPageLock) << "the first page is locked before anything is drawn";
}

// With a base clip record the clipped driver draws, taking the next clip record for each unit
// while the clip flag is set; a unit past the records is drawn with the base record alone.
TEST_F(PageRunsTest, ClippedUnitsTakeTheirClipRecordsInOrder)
{
    Count(5);
    At(0).pageFlags = At(2).pageFlags = At(3).pageFlags = kDpEdgeBottom | kDpEdgeRight;
    const PRNCLIPRANGE base{0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    const PRNCLIPRANGE clips[2] = {{10, 12, 1, 2, 3, 4}, {13, 20, 5, 6, 7, 8}};
    (void)PrnPrintPageRun(0, 4, &m_fSheetComplete, clips, 2, TRUE, TRUE, &base, 0, &m_bLastForm, &m_bLastSides,
                          &m_dwSheets, &m_bLastOrientation);
    EXPECT_EQ(Take(), (PrtStrings{"form 1 11000 8500 0", "draw 0-0 lines 10-12", "end", "draw 1-2 lines 13-20",
                               "end", "draw 3-3", "end", "draw 4-4"}))
        << "a base record without limits clips nothing but the units' lines";

    // The current page's base record: 0, the page's top, then its width and length as two 32-bit
    // values over the four 16-bit places.
    const PRNCLIPRANGE page{0, 24200, 0x0BB8, 0x0001, 11000, 0};
    (void)PrnPrintPageRun(2, 2, &m_fSheetComplete, nullptr, 0, FALSE, FALSE, &page, 0, &m_bLastForm, &m_bLastSides,
                          &m_dwSheets, &m_bLastOrientation);
    EXPECT_EQ(Take(), (PrtStrings{"draw 2-2 area 24200 68536 11000", "end"}));
}

// ---- The range loop -------------------------------------------------------------------------

TEST_F(PageRunsTest, RangeLoopPrintsUnitsInOrderAndEndsSheetsBetweenThem)
{
    Count(10);
    // Two selected pages on different sheets with a gap: the first sheet ends before the second
    // begins.
    EXPECT_EQ(Print({"2,5"}), 0);
    EXPECT_EQ(Take(), (PrtStrings{"form 1 11000 8500 0", "draw 1-1", "end", "draw 4-4"}));
    EXPECT_EQ(m_dwSheets, 2u);

    // Odd pages backward: the odd pages from the last to the first, one unit each.
    m_dwSheets = 0;
    EXPECT_EQ(Print({"-"}, kPrnRangeOdd | kPrnRangeBackward), 0);
    EXPECT_EQ(Take(), (PrtStrings{"form 1 11000 8500 0", "draw 8-8", "end", "draw 6-6", "end", "draw 4-4", "end",
                               "draw 2-2", "end", "draw 0-0"}));
    EXPECT_EQ(Print({"3-7"}, kPrnRangeEven), 0);
    EXPECT_EQ(Take(), (PrtStrings{"form 1 11000 8500 0", "draw 3-3", "end", "draw 5-5"}));

    // Pages of one sheet: no sheet end between them.
    At(4).sheetId = At(6).sheetId = 77;
    EXPECT_EQ(Print({"5,7"}), 0);
    EXPECT_EQ(Take(), (PrtStrings{"form 1 11000 8500 0", "draw 4-4", "draw 6-6"}));
}

TEST_F(PageRunsTest, RangeLoopTextsFlagsAndFailures)
{
    ASSERT_TRUE(WresTestUseModules({{kWresModuleLanguage, {{kPrnAllPagesText, "All"}}}}, "pageruns.qrs"));
    Count(4);
    struct ROW {
        const char* name;
        std::vector<std::string> texts;
        WORD wFlags;
        int nCode;
        PrtStrings log;
    };
    const ROW rows[] = {
        {"no text and no flag print nothing", {}, 0, 0, {}},
        {"the summary flag does not belong here", {"1"}, kPrnRangeSummary, kPrnErrSummaryInRange, {}},
        {"no page matches", {"9"}, 0, kPrnErrNoPageMatches, {}},
        {"the all-pages text beside a chapter text is every page", {"All", "", "0"}, 0, 0,
         {"form 1 11000 8500 0", "draw 0-3"}},
        {"a missing page text beside a chapter text is every page", {"", "", "0"}, 0, 0,
         {"form 1 11000 8500 0", "draw 0-3"}},
        {"backward over the whole document", {}, kPrnRangeBackward, 0,
         {"form 1 11000 8500 0", "draw 3-3", "end", "draw 2-2", "end", "draw 1-1", "end", "draw 0-0"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        PrtLog().clear();
        EXPECT_EQ(Print(r.texts, r.wFlags), r.nCode);
        EXPECT_EQ(Take(), r.log);
    }
    WresReset();
}

// "-" alone formats the document from the top to its end and prints every page as one run.
class PrtWholeDocumentTest : public PageTest {};

TEST_F(PrtWholeDocumentTest, AllPagesAloneFormatsTheWholeDocumentFirst)
{
    MakeTextWith(Lines('l'), 0);   // five two-inch lines to a page: pages begin at a, f and k
    PrtView view;
    const std::vector<WCHAR16> dash = PrtWide("-");
    const WCHAR16* apsz[kPrnRangeKinds] = {dash.data()};
    DWORD dwSheets = 0;
    PrnPrintAdvancedRanges(apsz, 0, &dwSheets);
    EXPECT_TRUE(EngTextCursorAtEnd()) << "formatted to the end";
    const PrtStrings log = PrtLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].rfind("form ", 0), 0u) << "the form is sent before the first page: " << log[0];
    // The draws cover the three pages, each once, in order.
    std::vector<unsigned> drawn;
    for (const std::string& line : log) {
        unsigned a = 0;
        unsigned b = 0;
        if (std::sscanf(line.c_str(), "draw %u-%u", &a, &b) == 2)
            for (unsigned i = a; i <= b; ++i)
                drawn.push_back(i);
    }
    EXPECT_EQ(drawn, (std::vector<unsigned>{0, 1, 2}));
    EXPECT_GE(dwSheets, 1u);
}

// ---- Booklets -------------------------------------------------------------------------------

class BookletTest : public PageRunsTest {
protected:
    // n booklet pages: each lies in one half of a folded sheet, so it has three of the four sheet
    // edges; one-sided.
    void Booklet(WORD n)
    {
        for (WORD i = 0; i < n; ++i)
            Add(WORD(i + 1)).pageFlags = kDpEdgeTop | kDpEdgeBottom | (i % 2 == 0 ? kDpEdgeRight : kDpEdgeLeft);
    }
    void PrintBooklet(std::vector<PRNPAGERUN> runs, WORD wFlags = kPrnRangeBooklet)
    {
        PrnPrintBooklet(runs, WORD(EngListLaidOut(&DocPageList::List()) - 1), wFlags, &m_dwSheets);
    }
};

TEST_F(BookletTest, FivePagesOnTwoSheets)
{
    Booklet(5);
    struct ROW {
        const char* name;
        WORD wFlags;
        LONG nMode;
        LONG fDuplex;
        PrtStrings log;
        DWORD dwSides;
    };
    const ROW rows[] = {
        {"fronts, then backs", kPrnRangeBooklet, 0, 0,
         {"form 1 11000 8500 0", "sides 0", "draw 0-0", "end", "draw 2-2", "end", "draw 1-1", "end", "draw 3-3",
          "draw 4-4", "end"},
         4},
        {"only even pages: the backs", kPrnRangeBooklet | kPrnRangeEven, 0, 0,
         {"form 1 11000 8500 0", "sides 0", "draw 1-1", "end", "draw 3-3", "draw 4-4", "end"}, 2},
        {"only odd pages: the fronts", kPrnRangeBooklet | kPrnRangeOdd, 0, 0,
         {"form 1 11000 8500 0", "sides 0", "draw 0-0", "end", "draw 2-2", "end"}, 2},
        {"a duplex printer: both sides of each sheet", kPrnRangeBooklet, 0, 1,
         {"form 1 11000 8500 0", "sides 0", "draw 0-0", "end", "draw 1-1", "end", "draw 2-2", "end", "draw 3-3",
          "draw 4-4", "end"},
         4},
        {"short edge", kPrnRangeBooklet | kPrnRangeOdd, 5, 0,
         {"form 1 11000 8500 0", "sides 3", "draw 0-0", "end", "draw 2-2", "end"}, 2},
        {"long edge", kPrnRangeBooklet | kPrnRangeOdd, 4, 0,
         {"form 1 11000 8500 0", "sides 1", "draw 0-0", "end", "draw 2-2", "end"}, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        PrtLog().clear();
        m_dwSheets = 0;
        m_settings.values.twoSided = r.nMode;
        m_settings.values.duplex = r.fDuplex;
        PrintBooklet({{0, 4}}, r.wFlags);
        EXPECT_EQ(Take(), r.log);
        EXPECT_EQ(m_dwSheets, r.dwSides);
    }
}

// Page 0 asking for two sides in two-sided mode 1 prints each sheet's sides together, and its
// bits are the two-sided value sent.
TEST_F(BookletTest, TwoSidedCodesOfTheFirstPagePrintBothSidesInOnePass)
{
    Booklet(4);
    for (DWORD i = 0; i < 4; ++i)
        At(i).pageFlags2 |= BYTE(3 << 1);
    m_settings.values.twoSided = 1;
    PrintBooklet({{0, 3}});
    EXPECT_EQ(Take(), (PrtStrings{"form 1 11000 8500 0", "sides 3", "draw 3-3", "draw 0-0", "end", "draw 1-1",
                               "draw 2-2", "end"}));
}

// Only the sheets that hold a selected page print, however many separate runs of sheets they
// make.
TEST_F(BookletTest, OnlyWantedSheetsPrintAndNoRunIsDropped)
{
    Booklet(12);
    PrintBooklet({{2, 2}}, kPrnRangeBooklet | kPrnRangeOdd);
    EXPECT_EQ(Take(), (PrtStrings{"form 1 11000 8500 0", "sides 0", "draw 9-9", "draw 2-2", "end"}))
        << "page 2 lies on the front of sheet 1 (slots 9 and 2)";

    // 80 sheets; every other sheet wanted makes 40 runs of sheets. Sheet i's front holds page 2i.
    DocPageList big;
    Booklet(320);
    std::vector<PRNPAGERUN> runs;
    for (WORD i = 0; i < 80; i += 2)
        runs.push_back({WORD(2 * i), WORD(2 * i)});
    PrtLog().clear();
    PrintBooklet(runs, kPrnRangeBooklet | kPrnRangeOdd);
    const PrtStrings log = Take();
    ASSERT_EQ(log.size(), 2u + 40u * 3u);
    EXPECT_EQ(log[log.size() - 2], "draw 156-156") << "the 40th run of sheets prints too";
}

// In two passes the job carries, before each back side, a turn-over record with the sheet's
// number from 1; without the fronts there is nothing to turn over.
TEST_F(BookletTest, TurnOverRecordsStandBeforeTheBacks)
{
    const std::string strFolder = TestHome() + "/jobs-booklet";
    std::filesystem::create_directories(strFolder);
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize('Q' | ('M' << 8) | ('9' << 16), "Quillmark", FALSE), 1);
    CPrintJobClient* pSaved = g_pAppPrintClient;
    g_pAppPrintClient = &client;
    struct ROW {
        const char* name;
        WORD cPages;
        WORD wFlags;
        PrtStrings records;   // records 71 (a sheet side ended) and 80 (turn sheet n over)
    };
    const ROW rows[] = {
        {"three sheets", 12, kPrnRangeBooklet,
         {"71", "71", "71", "80 1", "71", "80 2", "71", "80 3", "71"}},
        {"the backs only", 12, kPrnRangeBooklet | kPrnRangeEven, {"71", "71", "71"}},
        {"five pages on two sheets", 5, kPrnRangeBooklet, {"71", "71", "80 1", "71", "80 2", "71"}},
        {"one page: no back side", 1, kPrnRangeBooklet, {"71"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        DocPageList list;
        Booklet(r.cPages);
        ASSERT_EQ(client.OpenJobFile("Laser 5", "laserdrv", "LPT1:", "Laser device", nullptr, 0, strFolder.c_str()), 1);
        const std::string strPath = client.JobFilePath();
        PrintBooklet({{0, WORD(r.cPages - 1)}}, r.wFlags);
        ASSERT_EQ(client.CloseJobFile(FALSE, nullptr, nullptr, nullptr), 1);
        const PRNJOBREAD job = PrnReadJob(strPath);
        ASSERT_TRUE(job.ok) << job.error;
        PrtStrings records;
        for (const PRNREADRECORD& rec : job.records) {
            if (rec.wType == 71)
                records.push_back("71");
            if (rec.wType == 80 && rec.payload.size() == 2)
                records.push_back("80 " + std::to_string(rec.payload[0] | rec.payload[1] << 8));
        }
        EXPECT_EQ(records, r.records);
    }
    g_pAppPrintClient = pSaved;
}

// The booklet loop's demands on the selected pages.
TEST_F(BookletTest, PagesOfABookletMustBeAlike)
{
    struct ROW {
        const char* name;
        BYTE bFlags;
        BYTE bFlags2;
        int nCode;
    };
    const ROW rows[] = {
        {"all alike", kDpEdgeTop | kDpEdgeBottom | kDpEdgeLeft, 0, 0},
        {"other two-sided bits", kDpEdgeTop | kDpEdgeBottom | kDpEdgeLeft, 2 << 1, kPrnErrBookletSides},
        {"four edges: a whole sheet", kDpEdgeTop | kDpEdgeBottom | kDpEdgeLeft | kDpEdgeRight, 0,
         kPrnErrBookletSheet},
        {"two edges", kDpEdgeTop | kDpEdgeLeft, 0, kPrnErrBookletSheet},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        DocPageList list;
        Booklet(4);
        At(2).pageFlags = r.bFlags;
        At(2).pageFlags2 = r.bFlags2;
        PrtLog().clear();
        EXPECT_EQ(Print({"1-3"}, kPrnRangeBooklet), r.nCode);
        if (r.nCode == 0) {
            EXPECT_EQ(Take().size(), 8u) << "form, sides and the two sides of one sheet";
        }
    }
}

}  // namespace
