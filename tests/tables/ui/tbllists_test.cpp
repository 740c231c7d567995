// tbllists_test.cpp: the predefined table styles' names and their lookup, the current table's
// style as the lists keep it, and the style applied from it.
#include "tables/tabletest.h"

#include "support/dlgsupport.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/tokenparam.h"
#include "tables/tablerecord.h"
#include "tables/ui/tbllists.h"

#include <string>
#include <vector>

namespace {

// Checks how a table style is held as a number with a name, and how the one in g_tblCurrentStyle
// reaches the apply command. The fixture resets that global before and after each test; a test
// then sets it directly or lets TblTakeStyleParam or TblUpdateCurrentStyle change it. The last
// test routes the command to TlRecord, which adds each token it gets to this vector as one line of
// text.
std::vector<std::string> g_tlSent;

int TlRecord(CQMToken* p)
{
    std::string s = "TableApplyStyle";
    for (DWORD i = 0; i < p->m_cParams; ++i) {
        if (p->ParamIsString(i)) {
            s += " \"";
            // Narrowing each unit to char keeps the text right only for ASCII, which the names
            // used here are.
            for (const auto* pw = static_cast<const WCHAR16*>(p->ParamPointer(i)); pw != nullptr && *pw != 0; ++pw)
                s += char(*pw);
            s += "\"";
        } else {
            // Integers stay unquoted, so the recorded line shows whether a style went out as a
            // number or as a name.
            s += " " + std::to_string(p->ParamValue(i));
        }
    }
    g_tlSent.push_back(s);
    return 0;
}

std::string Narrow(const std::u16string& s)
{
    return std::string(s.begin(), s.end());
}

class TableStyleLists : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        // A fatal failure here keeps the test body from running, but TearDown still runs.
        ASSERT_TRUE(DlgTestUseResources(""));
        g_tblCurrentStyle = TBLCURRENTSTYLE{};
        g_tlSent.clear();
    }
    void TearDown() override
    {
        g_tblCurrentStyle = TBLCURRENTSTYLE{};
        TableTextTest::TearDown();
        WresReset();
    }
};

TEST_F(TableStyleLists, OnlyThePredefinedStylesAndNoneHaveNames)
{
    // Numbers count from 0 and names from 1, so 17 reads "Table Style 18" and 43 is the last
    // predefined one.
    const struct {
        int nNumber;
        const char* name;
    } rows[] = {
        {0, "Table Style 1"}, {17, "Table Style 18"}, {43, "Table Style 44"},
        {44, ""},   // past the last predefined style: no other text is read
        {45, ""}, {127, "<None>"}, {-1, ""}, {126, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nNumber);
        EXPECT_EQ(Narrow(TblBuiltinStyleName(r.nNumber)), r.name);
    }
}

TEST_F(TableStyleLists, ANameIsFoundAmongThePredefinedStylesWithoutRegardToCase)
{
    const struct {
        const char16_t* name;
        int nNumber;
    } rows[] = {
        {u"Table Style 1", 0}, {u"TABLE style 44", 43}, {u"<none>", 127}, {u"Table Style 45", -1}, {u"", -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(Narrow(r.name));
        EXPECT_EQ(TblFindBuiltinName(r.name), r.nNumber);
    }
}

TEST_F(TableStyleLists, TheCurrentStyleComesFromTheStyleCell)
{
    TOKENPARAM cell{};
    const WCHAR16 wzName[] = {'M', 'i', 'n', 'e', 0};
    ASSERT_NE(cell.SetString(wzName, 0), 0);
    TblTakeStyleParam(&cell);
    // 45 marks a style known by its own name: a string cell gives this number and keeps its text.
    EXPECT_EQ(g_tblCurrentStyle.bNumber, 45);
    EXPECT_EQ(Narrow(g_tblCurrentStyle.strName), "Mine");
    cell.Release();
    const struct {
        LONG lValue;
        int nNumber;
        const char* name;
    } rows[] = {{7, 7, "Table Style 8"}, {0, 0, "Table Style 1"}, {44, 127, "<None>"}, {-3, 127, "<None>"}};
    // An integer from 0 to 43 is taken as it is; 44 and -3 lie outside that range and become 127.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lValue);
        ASSERT_NE(cell.SetInteger(r.lValue, 0), 0);
        TblTakeStyleParam(&cell);
        EXPECT_EQ(g_tblCurrentStyle.bNumber, r.nNumber);
        EXPECT_EQ(Narrow(g_tblCurrentStyle.strName), r.name);
    }
    TblTakeStyleParam(nullptr);
    EXPECT_EQ(g_tblCurrentStyle.bNumber, 127) << "no table: no style";
}

TEST_F(TableStyleLists, ATableWithoutAStyleHasNoneUnlessTheListsKeepTheirs)
{
    Begin({Ch("ab"), B(0xCC), Head(2), B(0xC5), Ch("x"), B(0xC6), Ch("y"), B(0xBF), Ch("z")});
    FormatTo(4);
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_TRUE(TblInTable());
    g_tblLayout.stylePacket = 0;
    // Starting at -1 shows that the query itself writes the 0.
    int cCells = -1;
    EXPECT_EQ(TblQueryTableStyle(kCmdEnvTableStyle, nullptr, 0, &cCells), nullptr);
    EXPECT_EQ(cCells, 0);
    g_tblCurrentStyle = TBLCURRENTSTYLE{5, u"Table Style 6", false};
    TblUpdateCurrentStyle();
    EXPECT_EQ(g_tblCurrentStyle.bNumber, 127);
    // Differs from the first case only in the flag: with false the style falls back to 127, with
    // true it stays 5.
    g_tblCurrentStyle = TBLCURRENTSTYLE{5, u"Table Style 6", true};
    TblUpdateCurrentStyle();
    EXPECT_EQ(g_tblCurrentStyle.bNumber, 5) << "the lists keep the style they show";
}

TEST_F(TableStyleLists, TheChosenStyleIsAppliedByNumberOrByName)
{
    CTokTestHandler apply(kCmdTableApplyStyle, CMDENTRY{TlRecord, 0, 0, nullptr, 0});
    g_tblCurrentStyle = TBLCURRENTSTYLE{12, u"Table Style 13", true};
    EXPECT_EQ(TblApplyChosenStyle(TRUE, FALSE, FALSE), 0);
    // For 45 the name is sent in place of the number, while 127 still goes as a number. The first
    // two arguments of TblApplyChosenStyle follow as the second and third parameters.
    g_tblCurrentStyle = TBLCURRENTSTYLE{45, u"Mine", true};
    EXPECT_EQ(TblApplyChosenStyle(FALSE, TRUE, FALSE), 0);
    g_tblCurrentStyle = TBLCURRENTSTYLE{127, u"<None>", true};
    EXPECT_EQ(TblApplyChosenStyle(FALSE, FALSE, FALSE), 0);
    EXPECT_EQ(g_tlSent, (std::vector<std::string>{"TableApplyStyle 12 1 0", "TableApplyStyle \"Mine\" 0 1",
                                                 "TableApplyStyle 127 0 0"}));
}

}  // namespace
