// numlist_test.cpp: a format type chosen from the format list and the number-type commands
// sent for an edited number type, with the type and currency tables set for each case; the
// number-type sheet's starting page.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"
#include "tables/langtables.h"
#include "tables/ui/numlist.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_nlSent;

// Notes a command as its number in four hex digits and its parameters in decimal, so type 4 chosen
// for a cell reads "02C6 4".
int NlRecord(CQMToken* p)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%04X", p->m_wNumber);
    std::string s = sz;
    for (DWORD i = 0; i < p->m_cParams; ++i)
        s += " " + std::to_string(p->ParamValue(i));
    g_nlSent.push_back(s);
    return 0;
}

class NumberTypeList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two runs of nine commands are hooked: the cell family from 02C6 and the column family
        // from 02D0, each with the type first and the digits next. 02CF lies between them and is
        // left alone.
        for (WORD w = 0x02C6; w <= 0x02CE; ++w)
            m_hooks.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{NlRecord, 0, 0, nullptr, 0}));
        for (WORD w = 0x02D0; w <= 0x02D8; ++w)
            m_hooks.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{NlRecord, 0, 0, nullptr, 0}));
        m_hooks.push_back(std::make_unique<CTokTestHandler>(kCmdTableFormat, CMDENTRY{NlRecord, 0, 0, nullptr, 0}));
        m_hooks.push_back(std::make_unique<CTokTestHandler>(kCmdTableNumberTypeDlg, NlRecord));
        // The type and currency tables are globals that outlive the test, so they are kept here
        // and put back in TearDown. Of the currencies only 0 and 3 are kept; a test that changes
        // another must save it too.
        m_savedTypes.assign(g_tblNumTypes, g_tblNumTypes + kTblNumTypes);
        m_savedCurrency = g_tblCurrencies[0].bFormat;
        m_savedCurrency3 = g_tblCurrencies[3].bFormat;
        // Currency (4): two digits, currency 0; general (0): no digits.
        g_tblNumTypes[4].wFormat = 0x2402;
        g_tblNumTypes[4].bExtra = 0x00;
        g_tblNumTypes[0].wFormat = 0x0000;
        g_tblNumTypes[0].bExtra = 0;
        g_tblCurrencies[3].bFormat = 0x80;
        g_nlSent.clear();
        g_eng.doc.bTableState = kEngTableIn;
        g_eng.doc.bTableCursor = kEngTableIn;
    }
    void TearDown() override
    {
        for (int i = 0; i < kTblNumTypes; ++i)
            g_tblNumTypes[i] = m_savedTypes[size_t(i)];
        g_tblCurrencies[0].bFormat = m_savedCurrency;
        g_tblCurrencies[3].bFormat = m_savedCurrency3;
        g_eng.doc.bTableState = 0;
        g_eng.doc.bTableCursor = 0;
        for (TBLNUMEDIT& e : g_tblNumEdits)
            e = TBLNUMEDIT{};
        m_hooks.clear();
    }
    std::vector<std::unique_ptr<CTokTestHandler>> m_hooks;
    std::vector<TBLNUMTYPE> m_savedTypes;
    BYTE m_savedCurrency = 0;
    BYTE m_savedCurrency3 = 0;
};

using SENT = std::vector<std::string>;

TEST_F(NumberTypeList, CurrencyFromTheListSendsItsDigitsOnlyWhenTheyDiffer)
{
    // SetUp gives type 4 two digits. A bFormat of 0x82 also means 2, so no digits command goes
    // out; 0x80 means 0 and 0x83 means 3, and these are sent as 02C7 between the type and the
    // closing 02E2.
    const struct {
        BYTE bCurrencyDigits;
        SENT sent;
    } rows[] = {
        {0x82, {"02C6 4", "02E2"}},            // the currency's digits are the type's
        {0x80, {"02C6 4", "02C7 0", "02E2"}},  // none for this currency
        {0x83, {"02C6 4", "02C7 3", "02E2"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.bCurrencyDigits));
        g_tblCurrencies[0].bFormat = r.bCurrencyDigits;
        g_nlSent.clear();
        TblChooseFormatType(4);
        EXPECT_EQ(g_nlSent, r.sent);
    }
    g_nlSent.clear();
    TblChooseFormatType(kTblNumListDialog);
    EXPECT_EQ(g_nlSent, SENT{"85C0"}) << "the list's last entry opens the dialog";
}

TEST_F(NumberTypeList, AnEditedTypeSendsEachSettingThatDiffersFromTheDefaults)
{
    g_tblCurrencies[0].bFormat = 0x82;
    // Currency with thousands, negative in parentheses, currency 3 (no digits) but two digits kept.
    g_tblNumEdits[kTblNumFamilyColumn] = TBLNUMEDIT{WORD(0x2402 | 0x0010 | 0x0040), 0x03};
    // The digits are compared with those of the chosen currency: currency 3 has 0, so the edited 2
    // goes out as 02D1 although the type's own default is 2. It follows 02D8, the currency.
    TblSendNumberTypeCommands(kTblNumFamilyColumn);
    EXPECT_EQ(g_nlSent, (SENT{"02D0 4", "02D5 1", "02D4 1", "02D8 3", "02D1 2", "02E2"}));
    // The defaults themselves: the format alone.
    g_nlSent.clear();
    g_tblNumEdits[kTblNumFamilyCell] = TblNumberTypeDefaults(0);
    TblSendNumberTypeCommands(kTblNumFamilyCell);
    EXPECT_EQ(g_nlSent, (SENT{"02C6 0", "02E2"}));
}

TEST_F(NumberTypeList, TheSheetOpensOnTheTablePageForTheWholeTable)
{
    // The arguments after the flag are the row range, the column range and the table's row and
    // column counts. Rows 0 to 4 of 5 with columns 0 to 2 of 3 give page 2, column 1 alone page 1,
    // and a part of the rows page 0. Without the flag even the full ranges give page 0.
    EXPECT_EQ(TblNumberTypeStartPage(true, 0, 4, 0, 2, 5, 3), 2);
    EXPECT_EQ(TblNumberTypeStartPage(true, 0, 4, 1, 1, 5, 3), 1) << "a whole column";
    EXPECT_EQ(TblNumberTypeStartPage(true, 1, 2, 0, 2, 5, 3), 0);
    EXPECT_EQ(TblNumberTypeStartPage(false, 0, 4, 0, 2, 5, 3), 0);
}

// The property bar's format list: the entry for differing types first, the ten format types'
// names, the entry that opens the number-type dialog last; choosing an entry sends its type, and
// the first entry sends nothing.
TEST_F(NumberTypeList, TheFormatListShowsTheTypesAndSendsTheOneChosen)
{
    ASSERT_TRUE(WresUseFile((std::string(QM_BINARY_DIR) + "/quillmark.qrs").c_str()));
    for (int i = 0; i < kTblNumTypes; ++i) {
        // TearDown copies back whole records, so the names are restored along with the formats.
        const std::string name = "Type " + std::to_string(i);
        g_tblNumTypes[i].strName = TBLTEXT(name.begin(), name.end());
    }
    g_tblCurrencies[0].bFormat = 0x82;
    // Without LBS_SORT the list keeps the order in which entries are added, which the checks by
    // index rely on.
    const HWND hList = CreateWindowExA(0, "LISTBOX", "", WS_POPUP, 0, 0, 100, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hList, nullptr);
    TblFillFormatTypeList(hList, TRUE);
    ASSERT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), kTblNumTypes + 2);
    const auto text = [&](int i) {
        // LB_GETTEXT takes no buffer size, so an entry must stay below 64 characters to fit with
        // its ending zero.
        char sz[64] = {};
        (void)SendMessageA(hList, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(sz));
        return std::string(sz);
    };
    EXPECT_EQ(text(0), "Cells Differ");
    EXPECT_EQ(text(1), "Type 0");
    EXPECT_EQ(text(10), "Type 9");
    EXPECT_EQ(text(11), "Other...");
    // Entry 0 is the one for differing cells, so the types sit one place further down: entry 5
    // carries type 4 as its item data.
    EXPECT_EQ(SendMessageA(hList, LB_GETITEMDATA, 5, 0), 4);
    const struct {
        int iEntry;
        SENT sent;
    } rows[] = {
        {5, {"02C6 4", "02E2"}},
        {1, {"02C6 0", "02E2"}},
        {0, {}},
        {11, {"85C0"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.iEntry);
        g_nlSent.clear();
        (void)SendMessageA(hList, LB_SETCURSEL, WPARAM(r.iEntry), 0);
        // LB_SETCURSEL sends no selection notice, so the choice has to be carried out by a call of
        // its own.
        TblChooseFormatType(hList, TRUE);
        EXPECT_EQ(g_nlSent, r.sent);
    }
    DestroyWindow(hList);
    WresReset();
}

}  // namespace
