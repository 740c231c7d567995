// localecodes_test.cpp: a new default template's first codes from the regional settings: one
// code per setting with a value, in row order, the values placed as the code layouts say, read
// back with the engine's code parser.
#include "files/localecodes.h"

#include "engine/codes.h"
#include "files/apphooks.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The settings the replaced hook answers from. The hook is a plain function pointer with no
// context argument, so the table has to live at file scope; the fixture clears it before and after
// each test, so no test sees another's values.
std::map<int, std::string> s_localeSettings;

// A setting missing from the table comes back as an empty string, just as one stored as "" would.
// The text is cut to fit cbOut and is still terminated.
void LocaleFromTable(int nItem, LPSTR pszOut, int cbOut)
{
    const auto it = s_localeSettings.find(nItem);
    std::snprintf(pszOut, size_t(cbOut), "%s", it != s_localeSettings.end() ? it->second.c_str() : "");
}

// One parsed code. The data is a copy, so it outlives the block that Codes() frees.
struct LOCALECODE {
    BYTE bGroup;
    BYTE bSubgroup;
    std::vector<BYTE> data;
};

class LocaleCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The earlier hook must be saved before it is replaced, because TearDown puts it back for
        // other tests in the same process.
        m_pfnSaved = g_filAppHooks.pfnLocaleSetting;
        g_filAppHooks.pfnLocaleSetting = LocaleFromTable;
        s_localeSettings.clear();
    }
    void TearDown() override
    {
        g_filAppHooks.pfnLocaleSetting = m_pfnSaved;
        s_localeSettings.clear();
    }
    // The codes of the block, each parsed whole; the block's spare byte checked.
    static std::vector<LOCALECODE> Codes()
    {
        // Starts as a non-zero value, so the zero expected with a null block shows that the call
        // really wrote the size.
        DWORD cb = 0xDEAD;
        BYTE* p = FilInitialCodesFromLocale(&cb);
        std::vector<LOCALECODE> codes;
        if (p == nullptr) {
            EXPECT_EQ(cb, 0u);
            return codes;
        }
        // The spare byte lies just past the cb counted bytes and belongs to no code.
        EXPECT_EQ(p[cb], 0) << "a spare zero byte after the codes";
        // Each code's own total length leads to the next one, and cb - at keeps the parser inside
        // the block. After a failed parse there is no length to step by, so the walk stops.
        for (DWORD at = 0; at < cb;) {
            VARCODEVIEW v{};
            if (!EngVarCodeParse(p + at, cb - at, &v)) {
                ADD_FAILURE() << "no whole code at " << at;
                break;
            }
            EXPECT_EQ(v.bFlags, 0);
            codes.push_back({v.bGroup, v.bSubgroup, std::vector<BYTE>(v.pData, v.pData + v.cbData)});
            at += v.cbTotal;
        }
        wfree(p);
        return codes;
    }
    // Reads four bytes at i without a bounds check, so tests check the size of the data first. The
    // cast to LONG lets a stored -4 compare as -4.
    static LONG U32(const std::vector<BYTE>& d, size_t i) { return LONG(WdsGetU32(d.data() + i)); }

    void (*m_pfnSaved)(int, LPSTR, int) = nullptr;
};

TEST_F(LocaleCodes, NoSettingsGiveNoBlock)
{
    EXPECT_TRUE(Codes().empty());
    // Tests a missing hook, where the call above had a hook that knew no settings.
    g_filAppHooks.pfnLocaleSetting = nullptr;
    EXPECT_TRUE(Codes().empty());
}

// Measures are read in inches when setting 267 is "1", else in centimetres, and become 1/1200
// inch; row 1's measure also opens the code of rows 12 and 13.
TEST_F(LocaleCodes, MeasuresConvertFromTheSelectedUnit)
{
    // An inch is 2.54 cm, so "2.54" in centimetres gives 1200 and "5.08" gives 2400.
    struct ROW {
        const char* name;
        const char* pszUnit;
        const char* pszMeasure;
        LONG lExpected;
    } rows[] = {
        {"inches", "1", "1", 1200},
        {"centimetres", "0", "2.54", 1200},
        {"no measurement setting: centimetres", nullptr, "5.08", 2400},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        s_localeSettings.clear();
        // A null unit leaves the setting out of the table altogether.
        if (r.pszUnit != nullptr)
            s_localeSettings[kFilLocaleMeasurement] = r.pszUnit;
        s_localeSettings[233] = r.pszMeasure;
        s_localeSettings[278] = r.pszMeasure;
        const std::vector<LOCALECODE> codes = Codes();
        ASSERT_EQ(codes.size(), 2u);
        EXPECT_EQ(codes[0].bGroup, 0xD2);
        EXPECT_EQ(codes[0].bSubgroup, 0x00);
        ASSERT_EQ(codes[0].data.size(), 4u);
        EXPECT_EQ(U32(codes[0].data, 0), r.lExpected);
        EXPECT_EQ(codes[1].bGroup, 0xD3);
        EXPECT_EQ(codes[1].bSubgroup, 0x04);
        ASSERT_EQ(codes[1].data.size(), 12u);
        EXPECT_EQ(U32(codes[1].data, 0), r.lExpected) << "row 1's measure first";
        EXPECT_EQ(U32(codes[1].data, 4), 0) << "277 has no value";
        EXPECT_EQ(U32(codes[1].data, 8), r.lExpected);
    }
}

// A4 is 210 by 297 mm: 210 / 25.4 * 1200 is 9921.3 and 297 / 25.4 * 1200 is 14031.5, both stored
// with the fraction dropped. The lower-case "letter" row shows that the name is matched by case:
// it gets the A4 size but keeps its own spelling in the code.
TEST_F(LocaleCodes, ThePaperCodeCarriesTheNameAndItsSize)
{
    struct ROW {
        const char* pszPaper;
        LONG lWidth;
        LONG lHeight;
    } rows[] = {
        {"Letter", 10200, 13200},
        {"A4", 9921, 14031},
        {"letter", 9921, 14031},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszPaper);
        s_localeSettings = {{kFilLocalePaperName, r.pszPaper}};
        const std::vector<LOCALECODE> codes = Codes();
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0].bGroup, 0xD1);
        EXPECT_EQ(codes[0].bSubgroup, 0x11);
        const std::vector<BYTE>& d = codes[0].data;
        const size_t cbName = 2 * std::string(r.pszPaper).size();
        // A 16-bit byte count, the name at two bytes a character with no terminator, then two
        // 32-bit sizes: "Letter" takes 2 + 12 + 8 = 22 bytes.
        ASSERT_EQ(d.size(), 2 + cbName + 8);
        EXPECT_EQ(WdsGetU16(d.data()), cbName);
        EXPECT_EQ(WdsGetU16(d.data() + 2), WORD(r.pszPaper[0]));
        EXPECT_EQ(U32(d, 2 + cbName), r.lWidth);
        EXPECT_EQ(U32(d, 2 + cbName + 4), r.lHeight);
    }
}

// Every kind of row at once: the codes come in row order with the groups and values of the rows.
TEST_F(LocaleCodes, EverySettingWithAValueGivesItsCodeInRowOrder)
{
    // Eleven settings give ten codes, since the measurement unit only decides how the measures are
    // read. The map sorts by number, yet 234's code comes before 231's, so the order checked below
    // is not the table's.
    s_localeSettings = {
        {kFilLocaleMeasurement, "1"}, {234, "0.5"}, {231, "1"},   {270, "fr-CA"}, {272, "Ab"},
        {273, "7"},                   {276, "50"},  {261, "Letter"}, {280, "12"}, {281, "3"},
        {283, "-4"},
    };
    const std::vector<LOCALECODE> codes = Codes();
    std::string order;
    for (const LOCALECODE& c : codes) {
        char sz[16];
        std::snprintf(sz, sizeof sz, "%02X.%02X ", c.bGroup, c.bSubgroup);
        order += sz;
    }
    EXPECT_EQ(order, "D2.01 D1.00 D4.1C D4.00 D3.05 D3.03 D1.11 D4.24 D1.06 D3.19 ");
    ASSERT_EQ(codes.size(), 10u);
    EXPECT_EQ(U32(codes[0].data, 0), 600);
    EXPECT_EQ(U32(codes[1].data, 0), 1200);
    // Only the language part before the hyphen is kept.
    EXPECT_EQ(codes[2].data, (std::vector<BYTE>{'f', 'r'}));
    EXPECT_EQ(codes[3].data, (std::vector<BYTE>{'A', 0, 'b', 0, 0, 0})) << "16-bit text, terminated";
    EXPECT_EQ(codes[4].data, (std::vector<BYTE>{7}));
    // 50 * 256 / 100 = 128, stored low byte first.
    EXPECT_EQ(codes[5].data, (std::vector<BYTE>{128, 0})) << "50 percent is 128/256";
    // Setting 280's value goes in the second 32-bit field; the first stays zero here.
    EXPECT_EQ(U32(codes[7].data, 0), 0);
    EXPECT_EQ(U32(codes[7].data, 4), 12);
    EXPECT_EQ(codes[8].data, (std::vector<BYTE>{3}));
    EXPECT_EQ(U32(codes[9].data, 0), -4);
}

}  // namespace
