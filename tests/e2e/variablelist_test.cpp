// variablelist_test.cpp: the property bar's list of document variables: filled with the
// document's variables as it drops (no styles among them), and a variable chosen there is
// inserted at the cursor, which ends behind it; the first entry (none) inserts nothing.
#include "e2etest.h"

#include "bars/bartable.h"
#include "bars/propbar/propbar.h"
#include "codes/docvars.h"
#include "core/token.h"
#include "engine/codeat.h"
#include "engine/namedpackets.h"
#include "engine/textstore.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/win/winuser.h"

#include <string>
#include <vector>

namespace {

constexpr WORD kCmdVariablesList = 0x86B8;
constexpr WORD kCmdVariableCreate = 1125;
constexpr BYTE kStyleCodeGroup = 0xDD;
constexpr BYTE kStyleOnSubgroup = 0x04;
constexpr BYTE kStyleOffSubgroup = 0x05;
constexpr WORD kSoftSpace = 0x80;

void MakeStyle(WORD wCommand, const char16_t* pszName, LONG lType)
{
    CQMToken create(wCommand);
    ASSERT_NE(create.SetParamCount(2), 0u);
    ASSERT_NE(create.SetParamString(0, reinterpret_cast<LPCWSTR16>(pszName)), 0);
    ASSERT_NE(create.SetParamInteger(1, lType), 0);
    ASSERT_EQ(create.Send(), 0);
}

// The text as a reader meets it: characters as they stand, each style's on and off codes as
// "[on id]" and "[off id]", other codes left out; and where the cursor stands, as "|".
std::string TextWithCursor()
{
    std::string s;
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(EngTextCursorOffset());
    while (!EngTextCursorAtEnd()) {
        if (EngTextCursorOffset() == dwHere)
            s += '|';
        const WORD w = EngCodePeek();
        if (w < 0x80) {
            s += char(w);
        } else if (w == kSoftSpace) {
            s += ' ';
        } else if (BYTE(w) == kStyleCodeGroup) {
            VARCODEVIEW v{};
            const bool fOn = (w >> 8) == kStyleOnSubgroup;
            if ((fOn || (w >> 8) == kStyleOffSubgroup) && EngVarCodeAtCursor(&v) && v.nIds > 0)
                s += std::string(fOn ? "[on " : "[off ") + std::to_string(v.pIds[0] | (v.pIds[1] << 8)) + "]";
        }
        if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
            break;
    }
    if (EngTextCursorOffset() == dwHere)
        s += '|';
    EngTextMoveRawTo(dwHere);
    return s;
}

class VariableList : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        m_hList = CreateWindowExA(0, "LISTBOX", "", WS_POPUP | WS_VSCROLL | LBS_HASSTRINGS, 0, 0, 160, 240, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(m_hList, nullptr);
        m_control.wCommand = kCmdVariablesList;
        m_control.hWnd = m_hList;
        m_notify.wCommand = kCmdVariablesList;
        m_notify.pControl = &m_control;
    }
    void TearDown() override
    {
        DestroyWindow(m_hList);
        EndToEnd::TearDown();
    }
    // The list as it drops: its texts.
    std::vector<std::string> Open()
    {
        m_notify.hdr.code = kBarnDropDown;
        EXPECT_EQ(BarDispatchNotify(&m_notify, &m_bar, 0), 1) << "filled, to be shown";
        std::vector<std::string> v;
        const LRESULT c = SendMessageA(m_hList, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < c; ++i) {
            char sz[64] = {};
            (void)SendMessageA(m_hList, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(sz));
            v.emplace_back(sz);
        }
        return v;
    }
    void Pick(int i)
    {
        (void)Open();
        SendMessageA(m_hList, LB_SETCURSEL, WPARAM(i), 0);
        m_notify.hdr.code = kBarnListPick;
        (void)BarDispatchNotify(&m_notify, &m_bar, 0);
    }

    HWND m_hList = nullptr;
    BARCONTROL m_control;
    BARINFO m_bar{};
    BARNOTIFY m_notify{};
};

TEST_F(VariableList, ListsTheVariablesAloneAfterTheEntryForNone)
{
    MakeStyle(kCmdVariableCreate, u"Client", 0);
    MakeStyle(TestCommandNumber("StyleCreate"), u"Quote", 3);
    MakeStyle(kCmdVariableCreate, u"Address", 0);
    EXPECT_EQ(Open(), (std::vector<std::string>{"<None>", "Client", "Address"})) << "in the order they were made, no style";
}

TEST_F(VariableList, AVariableChosenIsInsertedAndTheCursorEndsBehindIt)
{
    MakeStyle(kCmdVariableCreate, u"Client", 0);
    const WORD wClient = StyVarFindByName(reinterpret_cast<LPCWSTR16>(u"Client"));
    ASSERT_NE(wClient, 0);
    ASSERT_EQ(Typed("Dear "), 0);
    Pick(0);
    EXPECT_EQ(TextWithCursor(), "Dear |") << "the entry for none inserts nothing";
    Pick(1);
    ASSERT_EQ(Typed(","), 0);
    const std::string text = TextWithCursor();
    EXPECT_EQ(text.find("Dear [on " + std::to_string(wClient) + "]"), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 2), ",|") << "typed behind the variable: " << text;
}

// A variable is inserted whole, its style ended behind it: the text typed after it is plain,
// outside the variable, wherever it goes in (at the text's end or between two words), and the
// text after it is left as it was. Undo takes back the whole variable in one step, Redo brings it
// back whole.
struct InsertedVariableCase {
    const char* name;
    const char* pszBefore;    // typed first
    int cBack;                // characters back from the end, where the variable goes
    const char* pszWant;      // the text after "X" is typed behind the variable ("#": its id)
};

void PrintTo(const InsertedVariableCase& c, std::ostream* os)
{
    *os << c.name;
}

class InsertedVariable : public VariableList, public ::testing::WithParamInterface<InsertedVariableCase> {};

TEST_P(InsertedVariable, EndsItsStyleBehindItAndUndoTakesItBackWhole)
{
    const InsertedVariableCase& c = GetParam();
    MakeStyle(kCmdVariableCreate, u"Client", 0);
    const WORD wClient = StyVarFindByName(reinterpret_cast<LPCWSTR16>(u"Client"));
    ASSERT_NE(wClient, 0);
    ASSERT_EQ(Typed(c.pszBefore), 0);
    for (int i = 0; i < c.cBack; ++i)
        ASSERT_EQ(Command("PosCharPrevious"), 0);
    const std::vector<BYTE> before = Visible(g_eng.hDocCurrent);
    Pick(1);
    const std::vector<BYTE> with = Visible(g_eng.hDocCurrent);
    std::string want = c.pszWant;
    const std::string id = std::to_string(wClient);
    for (size_t at = want.find('#'); at != std::string::npos; at = want.find('#'))
        want.replace(at, 1, id);
    std::string withVariable = want;
    withVariable.erase(withVariable.find("X|"), 1);
    EXPECT_EQ(TextWithCursor(), withVariable) << "the cursor behind the variable";
    ASSERT_EQ(Typed("X"), 0);
    EXPECT_EQ(TextWithCursor(), want);
    FormatDocument();
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(Visible(g_eng.hDocCurrent), with) << "the typing taken back";
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(Visible(g_eng.hDocCurrent), before) << "the variable taken back whole, in one step";
    ASSERT_EQ(Command("Redo"), 0);
    EXPECT_EQ(Visible(g_eng.hDocCurrent), with) << "the variable back whole";
}

INSTANTIATE_TEST_SUITE_P(Styles, InsertedVariable,
                         ::testing::Values(InsertedVariableCase{"AtTheEnd", "Dear ", 0, "Dear [on #][off #]X|"},
                                           InsertedVariableCase{"BetweenWords", "Dear , hello", 7,
                                                                "Dear [on #][off #]X|, hello"}),
                         [](const ::testing::TestParamInfo<InsertedVariableCase>& info) { return std::string(info.param.name); });

// A name that is no variable's (a style's, or none at all) inserts nothing and reports that no
// such variable exists.
TEST_F(VariableList, InsertingANameThatNamesNoVariableInsertsNothing)
{
    MakeStyle(TestCommandNumber("StyleCreate"), u"Quote", 3);
    ASSERT_EQ(Typed("ab"), 0);
    for (const char16_t* psz : {u"Quote", u"Nobody"}) {
        EXPECT_FALSE(StyVarInsert(reinterpret_cast<LPCWSTR16>(psz)));
        EXPECT_EQ(TextWithCursor(), "ab|");
    }
}

}  // namespace
