// summaryfields_test.cpp: the summary's field table (standard fields, the user's own from the
// registry and their limits), the default list, the macro commands, and the abstract and subject
// proposed from the text.
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "files/apphooks.h"
#include "files/sumfields.h"
#include "files/summary.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/heap.h"
#include "platform/win/registry.h"
#include "platform/win/winuser.h"
#include "buildpaths.h"
#include "support/currenttext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Isolates what the field table is built from: the document state, the two registry keys and the
// table itself, which outlives a test unless it is released. Each test writes its registry values
// first and loads afterwards, since loading is what reads them.
class SummaryFieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pSavedArea = g_eng.pfx.pArea;
        g_eng.pfx.pArea = newPrefixArea();
        m_dwSavedState = g_eng.doc.dwDocState;
        // FilSumLoadFields looks at this state, and bit 0x1 cuts the table down to four fields, so
        // a value left from elsewhere would change the results.
        g_eng.doc.dwDocState = 0;
        m_pfnSavedFatal = g_filAppHooks.pfnReportFatal;
        // The hook is a plain function pointer, so the lambda can capture nothing and records the
        // fatal index in the static s_fatals.
        g_filAppHooks.pfnReportFatal = [](int nIndex) { s_fatals.push_back(nIndex); };
        s_fatals.clear();
        ClearRegistry();
        FilSumReleaseFields();
    }
    void TearDown() override
    {
        // A heap failure armed by a test is lifted first, so that neither the rest of the teardown
        // nor the next test meets it.
        PlatHeapFailReset();
        FilSumReleaseFields();
        ClearRegistry();
        g_filAppHooks.pfnReportFatal = m_pfnSavedFatal;
        g_eng.doc.dwDocState = m_dwSavedState;
        freePrefixArea(g_eng.pfx.pArea);
        g_eng.pfx.pArea = m_pSavedArea;
    }
    static void ClearRegistry()
    {
        for (const char* pszKey : {kFilSumUserFieldsKey, kFilSumFieldsKey}) {
            HKEY hKey = nullptr;
            // A key that cannot be opened, such as one no test has created yet, has nothing to
            // clear and is passed over.
            if (RegOpenKeyExA(HKEY_CURRENT_USER, pszKey, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
                continue;
            char sz[64];
            DWORD cch = sizeof sz;
            // Index 0 is asked for every time because each deletion moves the remaining values
            // down; a rising index would skip every other one. The call overwrites cch with the
            // name's length, so the full size is set again before the next round.
            while (RegEnumValueA(hKey, 0, sz, &cch, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
                (void)RegDeleteValueA(hKey, sz);
                cch = sizeof sz;
            }
            RegCloseKey(hKey);
        }
    }
    // A user field's value: its data the 16-bit text, terminator included.
    static void UserField(const char* pszName, const std::u16string& strData)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kFilSumUserFieldsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &hKey, nullptr),
                  ERROR_SUCCESS);
        std::vector<BYTE> b;
        // The appended null goes into the data as two bytes, so u"Colour,0" is stored as 18 bytes:
        // eight characters and the terminator, low byte first.
        for (char16_t ch : strData + u'\0') {
            b.push_back(BYTE(ch));
            b.push_back(BYTE(ch >> 8));
        }
        ASSERT_EQ(RegSetValueExA(hKey, pszName, 0, REG_BINARY, b.data(), DWORD(b.size())), ERROR_SUCCESS);
        RegCloseKey(hKey);
    }
    static void DefaultList(const std::string& str)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kFilSumFieldsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                                  nullptr),
                  ERROR_SUCCESS);
        // The size of a REG_SZ value includes its terminator, hence the 1 added. An empty string
        // is therefore stored as a value of one byte, which differs from having no value.
        ASSERT_EQ(RegSetValueExA(hKey, "DefaultFieldList", 0, REG_SZ, reinterpret_cast<const BYTE*>(str.c_str()),
                                 DWORD(str.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(hKey);
    }
    static std::vector<WORD> TableIds()
    {
        // Collects the identifiers in table order, so the tests can check position and content
        // together.
        std::vector<WORD> v;
        for (int i = 0; i < FilSumGetFieldCount(); ++i)
            v.push_back(FilSumFieldEntry(i)->wField);
        return v;
    }
    static std::u16string EntryName(int i)
    {
        const FILSUMFIELDENTRY* p = FilSumFieldEntry(i);
        return p != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(p->pwzName)) : u"";
    }
    static std::vector<WORD> Defaults()
    {
        std::vector<WORD> v;
        for (int i = 0; i < FilSumGetDefaultCount(); ++i)
            v.push_back(FilSumDefaultAt(i));
        return v;
    }
    // The 16-bit text of a token's result block.
    static std::u16string ResultText(const CQMToken& tok)
    {
        if (tok.m_pResult == nullptr || tok.m_cbResult < kTokResultDataAt)
            return u"<none>";
        // The block holds a 16-bit character count and then the characters, low byte first. The
        // text is read by that count and not up to a terminator.
        const WORD cch = WORD(tok.m_pResult[kTokResultValueAt] | (tok.m_pResult[kTokResultValueAt + 1] << 8));
        std::u16string s;
        for (WORD i = 0; i < cch; ++i) {
            const BYTE* p = tok.m_pResult + kTokResultDataAt + 2 * i;
            s += char16_t(p[0] | (p[1] << 8));
        }
        return s;
    }
    static std::u16string CellText(const TOKENPARAM& cell)
    {
        const auto* pwz = static_cast<const char16_t*>(cell.GetPointer());
        return pwz != nullptr ? pwz : u"";
    }

    static inline std::vector<int> s_fatals;
    PFXAREA* m_pSavedArea = nullptr;
    DWORD m_dwSavedState = 0;
    void (*m_pfnSavedFatal)(int) = nullptr;
};

TEST_F(SummaryFieldsTest, TheTableHoldsTheStandardFieldsThenTheUsersOwn)
{
    // Of these eight values three are taken. The others fail one rule each: the length of the
    // value name, a number past 16 bits, a missing comma, the size of the data, a type past 65535.
    UserField("60", u"Colour,0");
    UserField("61", u"Due, when,4");                  // the last comma parts name and type
    UserField("12345678901", u"Too long a name,0");   // a value name of 11 characters
    UserField("65596", u"Past sixteen bits,0");       // 65596 would be 60 cut to 16 bits
    UserField("62", u"No comma");
    UserField("63", std::u16string(79, u'x') + u",0");   // 164 bytes with the terminator
    UserField("64", u"Type too large,70000");
    UserField("65", std::u16string(76, u'y') + u",0");   // 158 bytes: fits
    ASSERT_EQ(FilSumLoadFields(), 1);
    const std::vector<WORD> ids = TableIds();
    // 51 standard fields and the three accepted user fields.
    ASSERT_EQ(ids.size(), 54u);
    for (WORD w = 1; w <= 51; ++w)
        EXPECT_EQ(ids[w - 1], w);
    EXPECT_EQ(std::vector<WORD>(ids.begin() + 51, ids.end()), (std::vector<WORD>{60, 61, 65}));
    // Positions count from 0 and standard identifiers from 1, so position 16 is field 17 and
    // position 13, checked next, is field 14 with the date type 4.
    EXPECT_EQ(EntryName(16), u"DescriptiveName");
    EXPECT_EQ(FilSumFieldEntry(13)->dwType, 4u);
    EXPECT_EQ(EntryName(51), u"Colour");
    EXPECT_EQ(EntryName(52), u"Due, when");
    EXPECT_EQ(FilSumFieldEntry(52)->dwType, 4u);
    // The search answers a position and not an identifier: field 61 stands second after the 51
    // standard ones, at 52. A field that was turned away gives -1.
    EXPECT_EQ(FilSumFindField(61), 52);
    EXPECT_EQ(FilSumFindField(62), -1);
    EXPECT_EQ(FilSumFieldEntry(54), nullptr);
    EXPECT_TRUE(s_fatals.empty());
}

TEST_F(SummaryFieldsTest, ADocumentOpenedInMode2HasFourFields)
{
    UserField("60", u"Colour,0");
    // With this bit set the four fields come in an order of their own, and the user field from the
    // registry is left out.
    g_eng.doc.dwDocState = 0x1;
    ASSERT_EQ(FilSumLoadFields(), 1);
    EXPECT_EQ(TableIds(), (std::vector<WORD>{14, 5, 26, 1}));
}

TEST_F(SummaryFieldsTest, TheTableStopsAtAHundredAndAFailedTableIsFatal)
{
    // Sixty user fields meet room for 49 beside the 51 standard ones, so 100 to 148 get in and 149
    // to 159 are dropped. The load still answers 1: a full table is no failure.
    for (int n = 100; n < 160; ++n)
        UserField(std::to_string(n).c_str(), u"Field,0");
    ASSERT_EQ(FilSumLoadFields(), 1);
    EXPECT_EQ(FilSumGetFieldCount(), kFilSumMaxFields);
    EXPECT_EQ(TableIds().back(), 148);
    EXPECT_EQ(FilSumAddField(200, 0, reinterpret_cast<LPCWSTR16>(u"More")), -1);
    FilSumReleaseFields();
    ASSERT_EQ(FilSumLoadFields(), 1);
    EXPECT_EQ(FilSumAddField(201, 0, nullptr), -1) << "a missing name";

    // Makes the next allocation on the engine's heap fail, so the load gets no memory for its
    // table. It answers 0, reports one fatal index and leaves no table behind, not even the one
    // loaded before.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(FilSumLoadFields(), 0);
    EXPECT_EQ(s_fatals, std::vector<int>{kFilSumFatalNoTable});
    EXPECT_EQ(FilSumAddField(202, 0, reinterpret_cast<LPCWSTR16>(u"After")), -1) << "no table to add to";
}

TEST_F(SummaryFieldsTest, TheDefaultListKeepsTheFieldsTheTableHas)
{
    UserField("60", u"Colour,0");
    // The list used when the registry gives nothing usable. The rows compare order as well as
    // content.
    const std::vector<WORD> builtIn = {17, 18, 14, 39, 5, 48, 46, 2, 26, 1};
    struct ROW {
        const char* pszName;
        const char* pszList;   // null: no value
        std::vector<WORD> expected;
    };
    // 302 characters in all. It begins with a usable 5, so getting the built-in list back shows
    // that an overlong value is dropped whole and not read as far as it goes.
    const std::string strTooLong = "5," + std::string(300, '1');
    // 65553 would be field 17 if cut to 16 bits; the expected {5} shows it is dropped instead. One
    // bad entry costs only itself, and the built-in list steps in when no entry is left.
    const ROW rows[] = {
        {"a field not in the table", "5,999,17", {5, 17}},
        {"an empty list", "", builtIn},
        {"no value", nullptr, builtIn},
        {"a user field", "60, 26", {60, 26}},
        {"a number past 16 bits", "65553,5", {5}},
        {"nothing usable", "x,0,,", builtIn},
        {"a list over 259 characters", strTooLong.c_str(), builtIn},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        // Clearing takes the user field away too, so it is written again for each row, and the
        // table is released so that the load works from this row's registry.
        ClearRegistry();
        UserField("60", u"Colour,0");
        if (r.pszList != nullptr)
            DefaultList(r.pszList);
        FilSumReleaseFields();
        EXPECT_EQ(FilSumLoadDefaultList(), int(r.expected.size()));
        EXPECT_EQ(Defaults(), r.expected);
    }
}

// The settings dialog's list shows the default list's fields in order, names with identifiers.
TEST_F(SummaryFieldsTest, TheSelectedListShowsTheDefaultFieldsInOrder)
{
    UserField("60", u"Colour,0");
    DefaultList("60,5");
    FilSumReleaseFields();
    ASSERT_EQ(FilSumLoadDefaultList(), 2);
    // The expected name is taken from the table, so the test checks that list and table agree
    // without fixing the wording. FilSumFindField gives the position that FilSumFieldEntry needs.
    const FILSUMFIELDENTRY* pAuthor = FilSumFieldEntry(FilSumFindField(5));
    ASSERT_NE(pAuthor, nullptr);
    const std::u16string strAuthor = reinterpret_cast<const char16_t*>(pAuthor->pwzName);
    // The list box is created without the sorting style, so its rows keep the order they were
    // added in, which is what the test looks at.
    HWND hList = CreateWindowExA(0, "LISTBOX", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hList, nullptr);
    for (int nPass = 0; nPass < 2; ++nPass) {
        SCOPED_TRACE(nPass == 0 ? "first fill" : "filled again");
        EXPECT_EQ(FilSumFillSelectedList(hList), 2);
        ASSERT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), 2) << "a second fill starts afresh";
        char sz[64] = {};
        SendMessageA(hList, LB_GETTEXT, 0, LPARAM(sz));
        EXPECT_STREQ(sz, "Colour");
        SendMessageA(hList, LB_GETTEXT, 1, LPARAM(sz));
        EXPECT_EQ(std::u16string(sz, sz + std::strlen(sz)), strAuthor);
        // The identifier travels as item data beside the name, so a row can be traced to its field
        // without looking up the text.
        EXPECT_EQ(SendMessageA(hList, LB_GETITEMDATA, 0, 0), 60);
        EXPECT_EQ(SendMessageA(hList, LB_GETITEMDATA, 1, 0), 5);
    }
    DestroyWindow(hList);
}

TEST_F(SummaryFieldsTest, DocSummaryConfigSetsItsPositionsAndTheCount)
{
    DefaultList("");
    // An empty list brings in the built-in ten, which begin 17, 18, 14. The command below must
    // overwrite the first and third.
    ASSERT_EQ(FilSumLoadDefaultList(), 10);
    CQMToken tok(0x82A3);
    ASSERT_NE(tok.SetParamCount(3), 0);
    ASSERT_NE(tok.SetParamInteger(0, 5), 0);
    ASSERT_NE(tok.SetParamString(1, reinterpret_cast<LPCWSTR16>(u"x")), 0);
    ASSERT_NE(tok.SetParamU16(2, 26), 0);
    EXPECT_EQ(DocSummaryConfig(&tok), 0);
    // Three parameters make the list three long. Position 0 took the integer 5 and position 2 the
    // 16-bit 26, while 18 stayed where the text was given.
    EXPECT_EQ(Defaults(), (std::vector<WORD>{5, 18, 26})) << "a text leaves its position as it was";
}

TEST_F(SummaryFieldsTest, TheSetAndGetCommands)
{
    // The parameters come in pairs of identifier and value. One identifier is passed as an integer
    // and the other as 16 bits, and both are accepted here.
    CQMToken set(0x829B);
    ASSERT_NE(set.SetParamCount(4), 0);
    ASSERT_NE(set.SetParamInteger(0, 17), 0);
    ASSERT_NE(set.SetParamString(1, reinterpret_cast<LPCWSTR16>(u"Budget")), 0);
    ASSERT_NE(set.SetParamU16(2, 5), 0);
    ASSERT_NE(set.SetParamString(3, reinterpret_cast<LPCWSTR16>(u"Al")), 0);
    EXPECT_EQ(DocSumSet(&set), 0);
    EXPECT_EQ(FilSumFieldText(5), u"Al");

    struct ROW {
        const char* pszName;
        int nKind;             // 0 integer, 1 text, 2 16-bit
        LONG lField;
        int nResult;
        std::u16string strText;
    };
    // Reading is stricter than setting about the identifier: only the integer kind is taken. A
    // field the summary lacks is no error and answers with an empty text, while a number past 99
    // fails without a result.
    const ROW rows[] = {
        {"the name set before", 0, 17, 0, u"Budget"},
        {"a field the summary lacks", 0, 26, 0, u""},
        {"a text identifier", 1, 17, kTokBadParam, u"<none>"},
        {"a 16-bit identifier is no integer", 2, 17, kTokBadParam, u"<none>"},
        {"100 is past the fields", 0, 100, kTokFailed, u"<none>"},
        {"99 is the last", 0, 99, 0, u""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        CQMToken get(0x86A0);
        ASSERT_NE(get.SetParamCount(1), 0);
        if (r.nKind == 0)
            ASSERT_NE(get.SetParamInteger(0, r.lField), 0);
        else if (r.nKind == 1)
            ASSERT_NE(get.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"17")), 0);
        else
            ASSERT_NE(get.SetParamU16(0, r.lField), 0);
        EXPECT_EQ(DocSumGet(&get), r.nResult);
        EXPECT_EQ(ResultText(get), r.strText);
    }

    // A first parameter that is neither 16-bit nor integer: nothing is set.
    CQMToken bad(0x829B);
    ASSERT_NE(bad.SetParamCount(4), 0);
    // This first pair is well formed, yet field 26 stays empty below: the wrong identifier in the
    // second pair refuses the whole call before anything is written.
    ASSERT_NE(bad.SetParamInteger(0, 26), 0);
    ASSERT_NE(bad.SetParamString(1, reinterpret_cast<LPCWSTR16>(u"k")), 0);
    ASSERT_NE(bad.SetParamString(2, reinterpret_cast<LPCWSTR16>(u"5")), 0);
    ASSERT_NE(bad.SetParamString(3, reinterpret_cast<LPCWSTR16>(u"x")), 0);
    EXPECT_EQ(DocSumSet(&bad), kTokBadParam);
    EXPECT_EQ(FilSumFieldText(26), u"");
}

TEST_F(SummaryFieldsTest, DocSumSetFullMakesAUserFieldWithItsDescription)
{
    // Here the order is identifier, value, type, description. FilSumGetField gives the last three
    // back in the same order, without the identifier.
    CQMToken full(0x829C);
    ASSERT_NE(full.SetParamCount(4), 0);
    ASSERT_NE(full.SetParamInteger(0, 60), 0);
    ASSERT_NE(full.SetParamString(1, reinterpret_cast<LPCWSTR16>(u"blue")), 0);
    ASSERT_NE(full.SetParamInteger(2, 0), 0);
    ASSERT_NE(full.SetParamString(3, reinterpret_cast<LPCWSTR16>(u"Colour")), 0);
    EXPECT_EQ(DocSumSetFull(&full), 0);
    TOKENPARAM* p = FilSumGetField(60);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(CellText(p[0]), u"blue");
    EXPECT_EQ(p[1].GetValue(), 0);
    EXPECT_EQ(CellText(p[2]), u"Colour");
    EngParamArrayFree(p);
}

// ---- The proposals ----------------------------------------------------------------------------

// The word separators come from the language's resources (string 3289).
class SummaryAbstract : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs")); }
    void TearDown() override { WresReset(); }
};

TEST_F(SummaryAbstract, TheCutFallsAfterTheLastWordEndNearTheEnd)
{
    struct ROW {
        size_t cbTaken, cbWordEnd, cbKept;
    };
    // A cut needs at least 500 bytes taken and a word end no more than 125 bytes back. 600 - 475
    // is 125 and cuts, 600 - 474 is 126 and keeps all 600. A word end of 0 means none was found.
    const ROW rows[] = {
        {600, 550, 550},   // within the last 125 bytes
        {600, 475, 475},   // exactly 125 back
        {600, 474, 600},   // further back: no cut
        {499, 450, 499},   // fewer than 500 taken: no cut
        {1025, 0, 1025},   // no word end
        {500, 400, 400},
    };
    for (const ROW& r : rows)
        EXPECT_EQ(FilSumCutAbstract(r.cbTaken, r.cbWordEnd), r.cbKept) << r.cbTaken << " " << r.cbWordEnd;
}

TEST_F(SummaryAbstract, CodesBecomeTextByTheirClasses)
{
    struct ROW {
        const char* pszName;
        std::vector<BYTE> codes;
        std::u16string expected;
    };
    // Soft spaces and hard returns are dropped only before the first real character; later ones
    // become a space or U+00CC. An extended character is four bytes, 0xF0 at both ends with the
    // character between, low byte first: 3A 26 gives U+263A.
    const ROW rows[] = {
        {"characters and soft spaces", {'a', 0x80, 'b'}, u"a b"},
        {"leading soft spaces and hard returns dropped", {0x80, 0xCC, 0xB7, 0x80, 'x', 0xCC, 'y'}, u"x\u00CCy"},
        {"classes of hard returns", {'a', 0xB8, 0xCA, 0xCB}, u"a\u00CC\u00CC\u00CC"},
        {"132 is a hyphen", {'a', 0x84, 'b'}, u"a-b"},
        {"other soft-space classes", {'a', 0xB4, 0xC7, 0xCD, 0x80, 'b'}, u"a    b"},
        {"codes standing as they are", {'a', 0x81, 0xBD, 0xC6}, u"a\u0081\u00BD\u00C6"},
        {"codes from 208 dropped", {'a', 0xD0, 0xE0, 0xFF, 'b'}, u"ab"},
        {"an extended character", {'a', 0xF0, 0x3A, 0x26, 0xF0, 'b'}, u"a\u263Ab"},
        {"an extended character cut short", {'a', 0xF0, 0x3A}, u"a"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        EXPECT_EQ(FilSumCodesToText(r.codes.data(), r.codes.size()), r.expected);
    }
}

TEST_F(SummaryAbstract, CollectingStopsWhereTheKindSays)
{
    // Starts at a value no case here can give, so the checks show that the call wrote it.
    size_t cbEnd = 99;
    // Eleven bytes, with the extended character at 5 to 8 and the '!' at 9, so the last end falls
    // at 10. With room for 7, five bytes are taken, since four more would make 9; the last end is
    // then the one after the '.', at 3.
    const std::vector<BYTE> text = {'A', 'b', '.', 0x80, 'C', 0xF0, 0x3A, 0x26, 0xF0, '!', 'd'};
    EXPECT_EQ(FilSumCollectCodes(text.data(), text.size(), 1025, false, &cbEnd), text);
    EXPECT_EQ(cbEnd, 10u) << "after the '!'";
    // No room for the extended character's four bytes: the collection ends before it.
    EXPECT_EQ(FilSumCollectCodes(text.data(), text.size(), 7, false, &cbEnd),
              (std::vector<BYTE>{'A', 'b', '.', 0x80, 'C'}));
    EXPECT_EQ(cbEnd, 3u);
    struct ROW {
        const char* pszName;
        std::vector<BYTE> text;
        std::vector<BYTE> expected;
    };
    // With the flag set, collection stops before a hard return or code 135 and leaves that code
    // out. A soft space does not stop it.
    const ROW rows[] = {
        {"a hard return", {'a', 'b', 0xCC, 'c'}, {'a', 'b'}},
        {"code 135", {'a', 0x87, 'c'}, {'a'}},
        {"no stop", {'a', 0x80, 'c'}, {'a', 0x80, 'c'}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        EXPECT_EQ(FilSumCollectCodes(r.text.data(), r.text.size(), 255, true, nullptr), r.expected);
    }
    // Nothing in this text stops the collection, so the limit of 255 has to.
    const std::vector<BYTE> longText(300, 'z');
    EXPECT_EQ(FilSumCollectCodes(longText.data(), longText.size(), 255, true, nullptr).size(), 255u);
}

// A document of 600 characters in words: the abstract ends after its last sentence end.
TEST_F(SummaryAbstract, TheExtractCutsAtAWordEndAndLeavesTheCursor)
{
    std::vector<BYTE> bytes;
    std::u16string expected;
    // Each round adds five bytes, so the loop ends at exactly 540 and the '.' makes cbCut 541.
    // That lies 59 bytes before the end of the 600, within the 125 that allow a cut.
    while (bytes.size() < 540) {
        for (char c : std::string("word"))
            bytes.push_back(BYTE(c));
        bytes.push_back(0x80);
    }
    bytes.push_back('.');
    const size_t cbCut = bytes.size();
    // The filler holds soft spaces but no sentence end, so the cut has to go back to the '.' and
    // not to the last space.
    while (bytes.size() < 600)
        bytes.push_back(bytes.size() % 5 == 0 ? 0x80 : 'q');
    for (size_t i = 0; i < cbCut; ++i)
        expected += bytes[i] == 0x80 ? u' ' : char16_t(bytes[i]);
    CTestCurrentText text;
    for (BYTE b : bytes)
        EngTextPutByte(b);
    // Offset 100 is neither start nor end of the text, so the check at the end can tell a restored
    // cursor from one left where the reading stopped or began.
    EngTextMoveRawTo(100);
    TOKENPARAM* p = FilSumExtract(reinterpret_cast<LPCWSTR16>(u"not there"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(static_cast<const char16_t*>(p[0].GetPointer()), expected);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(p[1].GetPointer())), u"") << "the search found nothing";
    EngParamArrayFree(p);
    EXPECT_EQ(EngTextCursorOffset(), 100u);
}

} // namespace
