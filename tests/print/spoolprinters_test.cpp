// spoolprinters_test.cpp: the CUPS printers in the settings object's printer list, with their
// papers, margins, resolutions and abilities as CUPS reports them.
#include "cupsdouble.h"

#include "print/cups.h"
#include "print/paper.h"
#include "print/printsettings.h"
#include "print/prnclasses.h"

#include <gtest/gtest.h>

namespace {

// Puts a set of made-up CUPS printers behind the settings object and asks it for names, papers,
// margins and resolutions. The printer list is a snapshot: a change to the double shows only after
// PrnRefreshPrinterList(), so SetUp fills the double before refreshing, and the tests refresh
// after each change. TearDown takes CUPS away and refreshes once more, so these printers do not
// stay in the list for later tests.
struct SpoolPrintersTest : ::testing::Test {
    void SetUp() override
    {
        CUPSPRINTER office;
        office.strName = "Office";
        office.fColour = true;
        office.fDuplex = true;
        // Each paper is a name, width and length in twelve-hundredths of an inch, then the left,
        // top, right and bottom margins.
        office.media = {{"A4", 9921, 14031, 300, 200, 100, 400}, {"Letter", 10200, 13200, 0, 0, 0, 0}};
        office.resolutions = {150, 300, 600, 1200};
        CUPSPRINTER mono;
        mono.strName = "Mono";
        mono.media = {{"A5", 6992, 9921, 0, 0, 0, 0}};
        mono.resolutions = {300, 600};
        CUPSPRINTER clash;
        clash.strName = kPrnBuiltInPrinter;     // never a second printer of that name
        // The last two entries, one with the built-in printer's name and one default-constructed,
        // must not add anything to the list.
        m_cups.printers = {office, mono, clash, CUPSPRINTER{}};
        PrnRefreshPrinterList();
        ASSERT_TRUE(SUCCEEDED(PrnSettingsObjectCreate(IID_IPrintJobSettings, reinterpret_cast<void**>(&m_p))));
    }
    void TearDown() override
    {
        m_p->Release();
        CupsSetAccess(nullptr);
        PrnRefreshPrinterList();
    }
    CupsDouble m_cups;
    IPrintJobSettings* m_p = nullptr;
};

TEST_F(SpoolPrintersTest, TheListHoldsTheBuiltInPrinterAndTheCupsPrinters)
{
    EXPECT_EQ(PrnPrinterNames(), (std::vector<std::string>{kPrnBuiltInPrinter, "Office", "Mono"}));
    char sz[kPrnSettingsText] = {};
    ASSERT_EQ(m_p->GetDefaultPrinterName(sz, sizeof sz), S_OK);
    EXPECT_STREQ(sz, kPrnBuiltInPrinter) << "CUPS names no default";
    // Index 1 is Mono; erasing the first entry further down removes Office.
    m_cups.printers[1].fDefault = true;
    PrnRefreshPrinterList();
    ASSERT_EQ(m_p->GetDefaultPrinterName(sz, sizeof sz), S_OK);
    EXPECT_STREQ(sz, "Mono") << "CUPS's default";
    m_cups.printers.erase(m_cups.printers.begin());
    PrnRefreshPrinterList();
    EXPECT_EQ(PrnPrinterNames(), (std::vector<std::string>{kPrnBuiltInPrinter, "Mono"}));
    EXPECT_EQ(m_p->SelectPrinter("Office"), E_FAIL) << "gone from CUPS";
    CupsSetAccess(nullptr);
    PrnRefreshPrinterList();
    EXPECT_EQ(PrnPrinterNames(), std::vector<std::string>{kPrnBuiltInPrinter}) << "without CUPS";
}

TEST_F(SpoolPrintersTest, ACupsPrinterBringsItsPapersMarginsAndAbilities)
{
    ASSERT_EQ(m_p->SelectPrinter("Office"), S_OK);
    char sz[kPrnSettingsText] = {};
    ASSERT_EQ(m_p->GetPortName(sz, sizeof sz), S_OK);
    EXPECT_STREQ(sz, "Office");
    LONG fColour = 0;
    LONG fDuplex = 0;
    m_p->GetColorCapable(&fColour);
    m_p->GetDuplexCapable(&fDuplex);
    EXPECT_EQ(fColour, 1);
    EXPECT_EQ(fDuplex, 1);
    std::vector<std::string> names;
    PRNFORM form{};
    LONG fFound = 0;
    for (LONG i = 0; m_p->GetFormByIndex(i, &form, &fFound) == S_OK && fFound; ++i)
        names.push_back(PrnFormName(form));
    EXPECT_EQ(names, (std::vector<std::string>{"A4", "Letter"}));
    // Asks for the first form again, because the loop went on calling with the same structure
    // until no form was found.
    ASSERT_EQ(m_p->GetFormByIndex(0, &form, &fFound), S_OK);
    EXPECT_EQ(form.lWidth, 9921);
    EXPECT_EQ(form.lLength, 14031);

    // Turning the paper moves each margin on by one side: the portrait bottom of 400 becomes the
    // landscape left, left becomes top, top becomes right and right becomes bottom. A paper the
    // printer lacks still succeeds, with zero margins.
    struct ROW {
        const char* pszName;
        LONG lOrientation;
        std::array<LONG, 4> alMargins;   // left, top, right, bottom
    } const rows[] = {
        {"A4", kPrnPortrait, {300, 200, 100, 400}},
        {"A4", kPrnLandscape, {400, 300, 200, 100}},     // turned a quarter
        {"a4", kPrnPortrait, {300, 200, 100, 400}},      // names compare without case
        {"Letter", kPrnPortrait, {0, 0, 0, 0}},
        {"B5", kPrnPortrait, {0, 0, 0, 0}},              // not the printer's
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::string(row.pszName) + " " + std::to_string(row.lOrientation));
        PRNFORM f{};
        PrnFormSetName(&f, row.pszName);
        f.lOrientation = row.lOrientation;
        // Starts at -1 so that the zero margins expected for Letter and B5 must really be written
        // by the call.
        std::array<LONG, 4> al{-1, -1, -1, -1};
        ASSERT_EQ(m_p->GetUnprintableMargins(al.data(), &f), S_OK);
        EXPECT_EQ(al, row.alMargins);
    }
}

TEST_F(SpoolPrintersTest, TheResolutionCodesSpreadOverTheResolutionsCupsReports)
{
    // With four resolutions each code gets its own. With two, neighbouring codes share: -1 and -2
    // give 300, -3 and -4 give 600.
    struct ROW {
        const char* pszPrinter;
        std::array<LONG, 4> alDpi;   // codes -1 (draft) to -4 (high)
    } const rows[] = {
        {"Office", {150, 300, 600, 1200}},
        {"Mono", {300, 300, 600, 600}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszPrinter);
        ASSERT_EQ(m_p->SelectPrinter(row.pszPrinter), S_OK);
        for (LONG lCode = -1; lCode >= -4; --lCode) {
            ASSERT_EQ(m_p->SetResolution(lCode), S_OK);
            LONG lX = 0;
            LONG lY = 0;
            PrnSettingsDpi(m_p, &lX, &lY);
            // Turns the codes -1 to -4 into the indexes 0 to 3.
            EXPECT_EQ(lX, row.alDpi[size_t(-lCode - 1)]) << "code " << lCode;
            EXPECT_EQ(lY, lX);
        }
    }
}

}  // namespace
