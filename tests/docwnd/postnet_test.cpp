// POSTNET bar codes: the ZIP rule, the inserted code and its merge form, the state function and
// the ZIP field of the bar-code dialog.
#include "cmdnumbers.h"
#include "docwnd/postnet.h"
#include "engine/instest.h"

#include "buildpaths.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "core/viewroutines.h"
#include "support/seamcalls.h"
#include "engine/tokenparam.h"
#include "platform/win/cursor.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/win32.h"

#include <string>
#include <vector>

namespace {

// Checks POSTNET bar codes from the ZIP text to the bytes in the document. A token's parameters,
// or the selection's text when there are none, pass the ZIP rule, and the digits become a 0x30D4
// code that the tests rebuild byte by byte with BarCode. The state function is asked the same
// cases without inserting anything. The dialog tests work on the ZIP field with its key filter,
// its clean-up of hyphens and its message. Texts pass through Wide, which widens each character
// and adds the closing zero that the functions stop at.
std::vector<WCHAR16> Wide(const std::string& s)
{
    std::vector<WCHAR16> w(s.begin(), s.end());
    w.push_back(0);
    return w;
}

// Valid are 5, 9 or 11 digits, with hyphens only after the fifth and the ninth. The first may be
// missing while the second stands, as in 123456789-01. A wrong count, a doubled hyphen, a trailing
// blank or a letter makes the text invalid, and so does the empty text.
TEST(PostnetZip, ValidAndInvalidTexts)
{
    struct Row {
        const char* pszText;
        int nValid;
    };
    const Row rows[] = {
        {"12345", 1},        {"12345-6789", 1},    {"123456789", 1},     {"12345-6789-01", 1},
        {"123456789-01", 1}, {"12345678901", 1},   {"1234", 0},          {"123456", 0},
        {"12345-678", 0},    {"12345-6789-1", 0},  {"12345-6789-01x", 0}, {"12345 ", 0},
        {"1234a", 0},        {"", 0},              {"12345--6789", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszText);
        EXPECT_EQ(VwIsValidZip(Wide(r.pszText).data()), r.nValid);
    }
    std::vector<WCHAR16> w = Wide("12345");
    // The low byte is still that of '3', so a check that looked at the low byte alone would accept
    // this text.
    w[2] = 0x0133;   // '3' with a high byte
    EXPECT_EQ(VwIsValidZip(w.data()), 0);
}

class PostnetTest : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // Some tests set a selection in the shared engine state; it is cleared before the base
        // class takes its own part down.
        g_eng.doc.wSelection = 0;
        InsTest::TearDown();
    }
    // Builds the whole code expected for a run of digits, so the tests can compare complete texts.
    static BYTES BarCode(const std::string& digits)
    {
        const size_t c = digits.size();
        const UINT wWidth = UINT(c) * 280 + 356;
        // The value c + 5 counts the bytes after its own word: two of width, the pair 152 and 0,
        // the digits and a closing zero. The width goes low byte first: 9 digits give 9 * 280 +
        // 356 = 2876, stored as 0x3C, 0x0B.
        BYTES data = {0, 0, BYTE(c + 5), 0, BYTE(wWidth), BYTE(wWidth >> 8), 152, 0};
        data.insert(data.end(), digits.begin(), digits.end());
        data.push_back(0);
        return W(0x30D4, 0, data);
    }
    // The merge field codes asked for, by the length of their names.
    static std::vector<LONG> FieldCalls()
    {
        std::vector<LONG> v;
        for (const SEAMCALL& c : EngSeamCalls()) {
            if (std::string(c.pszName) == "MrgInsertFieldCode")
                v.push_back(c.lValue);
        }
        return v;
    }
    // A pair with a text becomes a string parameter and its number is ignored; a pair with a null
    // text becomes an integer parameter. An empty list sends a token without parameters.
    static int Send(std::initializer_list<std::pair<const char*, LONG>> params)
    {
        CQMToken tok(0x0203);
        EXPECT_NE(tok.SetParamCount(UINT(params.size())), 0);
        UINT i = 0;
        for (const auto& [psz, l] : params) {
            if (psz != nullptr)
                (void)tok.SetParamString(i++, Wide(psz).data());
            else
                (void)tok.SetParamInteger(i++, l);
        }
        return VwBarcodePOSTNET(&tok);
    }
};

TEST_F(PostnetTest, AZipTextInsertsTheBarCodeOfItsDigits)
{
    Make({Ch("a")}, 1);
    EXPECT_EQ(Send({{"12345-6789", 0}}), 0);
    ExpectText({Ch("a"), BarCode("123456789")});
    const BYTES code = BarCode("123456789");
    // The data starts at index 7 of the code. For 9 digits it is 8 + 9 + 1 = 18 bytes, and 3 more
    // close the code, 28 in all.
    EXPECT_EQ(code.size(), 9u + 16u + 3u) << "the data-size word and the flags byte come on top of c + 16";
    EXPECT_EQ(code[7 + 4], 0x3C);
    EXPECT_EQ(code[7 + 5], 0x0B) << "width 2876";
}

TEST_F(PostnetTest, OtherCharactersAreSkipped)
{
    Make({}, 0);
    std::vector<WCHAR16> w = Wide("1a2-3 4");
    // As with the ZIP rule, the whole character counts and not its low byte. The four digits that
    // remain are no valid ZIP, yet they are inserted, so the caller has to apply the rule
    // beforehand.
    w[1] = 0x0135;   // '5' with a high byte: no digit
    ASSERT_EQ(VwInsertPostnetCode(w.data()), 0);
    ExpectText({BarCode("1234")});
}

TEST_F(PostnetTest, AMergeFieldNameWithOneInsertsTheMergeForm)
{
    Make({Ch("a")}, 1);
    EXPECT_EQ(Send({{"ZipField", 0}, {nullptr, 1}}), 0);
    EXPECT_EQ(FieldCalls(), std::vector<LONG>{8}) << "the field named by its 8-character name";
    const BYTES text = Text();
    // The codes are searched for because other bytes stand around them in the merge form; the
    // plain bar code must be absent.
    const BYTES open = W(0x94DE, 0, {1, 1});
    const BYTES field = W(0x4CDE, 0, {1, 1});
    EXPECT_NE(std::search(text.begin(), text.end(), open.begin(), open.end()), text.end());
    EXPECT_NE(std::search(text.begin(), text.end(), field.begin(), field.end()), text.end());
    const BYTES bar = BarCode("12345");
    EXPECT_EQ(std::search(text.begin(), text.end(), bar.begin(), bar.end()), text.end());
}

TEST_F(PostnetTest, AZipTextWithOneIsStillThePlainBarCode)
{
    Make({}, 0);
    // A valid ZIP wins over the 1, which asks for the merge form only when the text is not a ZIP.
    EXPECT_EQ(Send({{"12345", 0}, {nullptr, 1}}), 0);
    ExpectText({BarCode("12345")});
    EXPECT_TRUE(FieldCalls().empty());
    EXPECT_EQ(Send({{"1", 0}, {"2", 0}, {"3", 0}, {"4", 0}}), 2) << "four parameters: nothing, 4 - 2";
    ExpectText({BarCode("12345")});
}

// The selection's text through query 0x4119, answered by the test.
struct SelectedText {
    // Static, so it outlasts a test and may be left at 1 or 2; a test sets it before it relies on
    // an answer.
    static inline int s_nCells = 2;
    static TOKENPARAM* Answer(WORD, TOKENPARAM*, int, int* pnCount)
    {
        TOKENPARAM* p = EngParamArrayAlloc(size_t(s_nCells));
        *pnCount = s_nCells;
        // The text is in the second cell. With one cell p[1] would lie outside the array, so
        // nothing is set.
        if (s_nCells == 2)
            (void)p[1].SetString(Wide("98765").data(), 0);
        return p;
    }
};

TEST_F(PostnetTest, WithoutParametersTheSelectionsTextIsUsed)
{
    CTokTestHandler query(kCmdEnvSelectedText, ENVENTRY{&SelectedText::Answer, 0, 0});
    Make({Ch("x")}, 1);
    EXPECT_EQ(Send({}), 0);
    ExpectText({Ch("x")});   // no selection: nothing
    // From here on a selection exists, so the number of cells in the answer decides.
    g_eng.doc.wSelection = 1;
    SelectedText::s_nCells = 1;
    EXPECT_EQ(Send({}), 0);
    ExpectText({Ch("x")});   // one cell: nothing
    SelectedText::s_nCells = 2;
    EXPECT_EQ(Send({}), 0);
    ExpectText({Ch("x"), BarCode("98765")});
}

// 0 means that the command has something to insert, 1 that it has not. A text that is no ZIP
// passes only with a second parameter of 1, as a field name; an integer in first place fails with
// or without it.
TEST_F(PostnetTest, StateFunctionByParameters)
{
    CTokTestHandler query(kCmdEnvSelectedText, ENVENTRY{&SelectedText::Answer, 0, 0});
    struct Row {
        const char* pszName;
        std::vector<std::pair<const char*, LONG>> params;
        int nState;
    };
    const std::vector<Row> rows = {
        {"zip", {{"12345", 0}}, 0},
        {"no zip", {{"1234", 0}}, 1},
        {"integer", {{nullptr, 12345}}, 1},
        {"field name with 1", {{"Name", 0}, {nullptr, 1}}, 0},
        {"field name with 0", {{"Name", 0}, {nullptr, 0}}, 1},
        {"zip with 0", {{"123456789", 0}, {nullptr, 0}}, 0},
        {"integer with 1", {{nullptr, 5}, {nullptr, 1}}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        CQMToken tok(0x0203);
        ASSERT_NE(tok.SetParamCount(UINT(r.params.size())), 0);
        for (UINT i = 0; i < r.params.size(); ++i) {
            if (r.params[i].first != nullptr)
                (void)tok.SetParamString(i, Wide(r.params[i].first).data());
            else
                (void)tok.SetParamInteger(i, r.params[i].second);
        }
        EXPECT_EQ(VwBarcodePOSTNETState(&tok), r.nState);
    }
    CQMToken none(0x0203);
    EXPECT_EQ(VwBarcodePOSTNETState(&none), 1) << "no selection";
    g_eng.doc.wSelection = 1;
    SelectedText::s_nCells = 2;
    EXPECT_EQ(VwBarcodePOSTNETState(&none), 0);
    // The state call changes the token it is given, so a later user of the same token finds the
    // text in it.
    EXPECT_EQ(none.m_cParams, 1u) << "the selection's text became the first parameter";
    SelectedText::s_nCells = 1;
    // A new token is needed, as the first one now carries a parameter and would not ask for the
    // selection.
    CQMToken again(0x0203);
    EXPECT_EQ(VwBarcodePOSTNETState(&again), 1);
}

// Hyphens are removed in the buffer itself. The result is 1 for 5, 9 or 11 digits, 3848 for
// another count and 3846 for a foreign character. 1234-5678 is closed up to eight digits and still
// gives 3848; after 3846 the buffer's content is left unchecked.
TEST(PostnetField, DigitsOnlyClosesUpHyphens)
{
    struct Row {
        const char* pszText;
        int nResult;
        const char* pszDigits;
    };
    const Row rows[] = {
        {"12345", 1, "12345"},          {"12345-6789", 1, "123456789"}, {"12345-6789-01", 1, "12345678901"},
        {"1234-5678", 3848, "12345678"}, {"123a5", 3846, nullptr},       {"--", 3848, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszText);
        std::string s = r.pszText;
        EXPECT_EQ(VwZipDigitsOnly(s.data(), int(s.size())), r.nResult);
        if (r.pszDigits != nullptr) {
            // The string object keeps its old length, so the comparison reads up to the zero
            // written after the last digit.
            EXPECT_STREQ(s.c_str(), r.pszDigits);
        }
    }
}

// A dialog with the ZIP field as item 25; the field's own procedure logs its characters.
class PostnetFieldTest : public ::testing::Test {
protected:
    // Static because a window procedure has no object to work on; SetUp empties it for each test.
    static inline std::string s_typed;
    static LRESULT CALLBACK FieldProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        // Logs what gets past the filter, since a dropped character does not reach this procedure.
        if (uMsg == WM_CHAR)
            s_typed += char(wParam);
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "PostnetTestDlg";
        (void)RegisterClassA(&wc);
        wc.lpfnWndProc = FieldProc;
        wc.lpszClassName = "PostnetTestField";
        (void)RegisterClassA(&wc);
        m_hDlg = CreateWindowExA(0, "PostnetTestDlg", "", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        // For a child window the menu argument is its item number, by which the functions find the
        // field in the dialog.
        m_hField = CreateWindowExA(0, "PostnetTestField", "", WS_CHILD, 0, 0, 100, 20, m_hDlg,
                                   reinterpret_cast<HMENU>(kZipFieldItem), nullptr, nullptr);
        s_typed.clear();
        PlatMsgBoxReset();
    }
    void TearDown() override
    {
        DestroyWindow(m_hDlg);
        PlatMsgBoxReset();
        WresReset();
    }
    HWND m_hDlg = nullptr;
    HWND m_hField = nullptr;
};

TEST_F(PostnetFieldTest, TheKeyFilterBeepsAtAndDropsOtherCharacters)
{
    VwZipFieldSubclass(m_hDlg, kZipFieldItem);
    // The count of beeps runs on through the process, so only the difference is compared.
    const size_t cBeeps = PlatBeeps().size();
    // Digits, the hyphen and the backspace pass. The a and the Z are dropped with a beep each,
    // which makes two.
    for (char ch : std::string("1-a\b9Z"))
        (void)SendMessageA(m_hField, WM_CHAR, WPARAM(BYTE(ch)), 0);
    EXPECT_EQ(s_typed, "1-\b9");
    EXPECT_EQ(PlatBeeps().size(), cBeeps + 2);
    VwZipFieldRestore(m_hDlg, kZipFieldItem);
    (void)SendMessageA(m_hField, WM_CHAR, 'x', 0);
    EXPECT_EQ(s_typed, "1-\b9x") << "the field's own procedure is back";
}

TEST_F(PostnetFieldTest, TheCheckShowsItsMessageAndGivesTheDigitsAsWideText)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    WCHAR16 aw[kZipFieldReadMax + 1] = {};
    // An empty field gives 0 and no message, although messages are asked for: the box count is
    // still 0 further down.
    EXPECT_EQ(VwZipFieldCheck(m_hDlg, kZipFieldItem, aw, TRUE), 0) << "empty";
    SetWindowTextA(m_hField, "1234-5678");
    // The last argument decides about the message alone; the error number is the same with and
    // without it.
    EXPECT_EQ(VwZipFieldCheck(m_hDlg, kZipFieldItem, aw, FALSE), 3848);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    EXPECT_EQ(VwZipFieldCheck(m_hDlg, kZipFieldItem, aw, TRUE), 3848);
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    const MSGBOXRECORD box = PlatMsgBoxRecords(1)[0];
    EXPECT_EQ(box.uType & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    EXPECT_EQ(box.strText, "A ZIP code has 5, 9 or 11 digits.");
    EXPECT_EQ(box.strCaption, "POSTNET Bar Code");
    SetWindowTextA(m_hField, "12345-6789");
    EXPECT_EQ(VwZipFieldCheck(m_hDlg, kZipFieldItem, aw, TRUE), 1);
    // Nine digits and the closing zero make the ten characters compared.
    EXPECT_EQ(std::vector<WCHAR16>(aw, aw + 10), Wide("123456789"));
}

}  // namespace
