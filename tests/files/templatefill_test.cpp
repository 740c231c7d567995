// templatefill_test.cpp: the template fill: bookmark information read into descriptors and
// numbers, the personal information kept in the registry (round trip, damaged values), the fill
// of numbered bookmarks from it, the prompt dialog and its stop, and the five query commands.
#include "files/templatewindow.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/regkey.h"
#include "core/token.h"
#include "dialogs/25/templatedlgseams.h"
#include "display/driver/errstack.h"
#include "display/screen/viewcmds.h"
#include "engine/docslots.h"
#include "files/fillcancel.h"
#include "files/templatefill.h"
#include "engine/notices.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "merge/addrbook.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wds/datastore.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A descriptor as text: "#n" for a field number, the name otherwise.
std::vector<std::string> FillDescriptorTexts(const FILFILLLISTS& lists)
{
    // The "#" keeps a field number apart from a name, so one list of strings can check kind, value
    // and order together.
    std::vector<std::string> out;
    for (const FILFIELDDESC& d : lists.descriptors)
        out.push_back(d.nKind == kFilFieldByNumber ? "#" + std::to_string(d.lNumber) : d.strName);
    return out;
}

TEST(BookmarkInfo, TextsGiveTheirDescriptorsAndNumbers)
{
    // Items are parted by bars, and the first empty item ends the descriptors; what follows is
    // numbers. In "1|Name||3|4" the 1 becomes number 1, Name a name, the empty item ends the list,
    // and 3 and 4 go to the numbers. Text that runs out before an empty item leaves the numbers
    // empty.
    struct ROW {
        const char* name;
        std::string strText;
        // The parser may look no further than this. Six characters of "1|Name||3|4" are "1|Name",
        // so the end of the descriptors is never seen; five of "1||34|5" are "1||34", so 34 is
        // read and 5 is not.
        size_t cch;                        // bytes handed over; npos: the whole text
        // An item that starts with a digit is read as a number up to its first other character, so
        // "12abc" gives #12 and the letters are dropped.
        std::vector<std::string> descriptors;
        std::vector<LONG> numbers;
    } rows[] = {
        {"a lone bar", "|", std::string::npos, {}, {}},
        {"nothing", "", std::string::npos, {}, {}},
        {"number, name, end, two numbers", "1|Name||3|4", std::string::npos, {"#1", "Name"}, {3, 4}},
        {"no end of the descriptors", "Name|2", std::string::npos, {"Name", "#2"}, {}},
        {"a digit first is a number", "12abc|x||", std::string::npos, {"#12", "x"}, {}},
        {"empty number items are skipped", "||5||7|", std::string::npos, {}, {5, 7}},
        {"read only as far as given", "1|Name||3|4", 6, {"#1", "Name"}, {}},
        {"cut inside the numbers", "1||34|5", 5, {"#1"}, {34}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FILFILLLISTS lists;
        // A leftover 99 would show up in each row's numbers if the parser appended without
        // clearing.
        lists.numbers.push_back(99);   // the lists are cleared first
        const size_t cch = r.cch == std::string::npos ? r.strText.size() : r.cch;
        FilParseBookmarkText(r.strText.data(), cch, &lists);
        EXPECT_EQ(FillDescriptorTexts(lists), r.descriptors);
        EXPECT_EQ(lists.numbers, r.numbers);
    }
}

TEST(BookmarkInfo, FieldNumbersAreAskedByTheirCodes)
{
    // The code is the number times 65536 plus 30. Number 0 is the exception: it takes 30 in the
    // upper half as well, 30 * 65536 + 30 = 1966110.
    EXPECT_EQ(FilFieldCode(1), 1u * 65536 + 30);
    EXPECT_EQ(FilFieldCode(3), 3u * 65536 + 30);
    EXPECT_EQ(FilFieldCode(0), 1966110u);
}

// The entry's data as the store keeps it: 16-bit characters, low byte first.
std::vector<BYTE> FillEntryData(const std::string& strText, bool fTerminator = true)
{
    // "1|" becomes the bytes 31 00 7C 00, followed by 00 00 when the terminator is asked for. The
    // high byte is written as 0, so the text has to be ASCII.
    std::vector<BYTE> data;
    for (const char ch : strText) {
        data.push_back(BYTE(ch));
        data.push_back(0);
    }
    if (fTerminator) {
        data.push_back(0);
        data.push_back(0);
    }
    return data;
}

TEST(BookmarkInfo, EntryDataIsDecodedWithinItsLength)
{
    FILFILLLISTS lists;
    std::vector<BYTE> data = FillEntryData("1|Name||3|4", /*fTerminator=*/false);
    // Two more characters lie beyond the length handed over and are never read.
    const size_t cbGiven = data.size();
    // The eleven characters take 22 bytes. The added "|9" sits right behind them, so a reader
    // going by anything but the length would bring a third number, 9.
    data.insert(data.end(), {'|', 0, '9', 0});
    ASSERT_TRUE(FilParseBookmarkInfo(data.data(), LONG(cbGiven), &lists));
    EXPECT_EQ(FillDescriptorTexts(lists), (std::vector<std::string>{"#1", "Name"}));
    EXPECT_EQ(lists.numbers, (std::vector<LONG>{3, 4}));
    // An odd length leaves the last half character out.
    ASSERT_TRUE(FilParseBookmarkInfo(data.data(), 3, &lists));
    EXPECT_EQ(FillDescriptorTexts(lists), (std::vector<std::string>{"#1"}));
}

// ---- Personal information in the registry ----

class PersonalInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SysRegDeleteTree(HKEY_CURRENT_USER, "Software\\Tavix\\Address Book");
        // The personal information lives in a global as well as in the registry, so both are
        // emptied on each side of a test; clearing one alone would let old fields come back.
        FilFreePersonalInfo();
    }
    void TearDown() override
    {
        FilFreePersonalInfo();
        SysRegDeleteTree(HKEY_CURRENT_USER, "Software\\Tavix\\Address Book");
    }
    // Writes a value as the registry keeps it.
    static void Put(const char* pszName, DWORD dwType, const std::vector<BYTE>& data)
    {
        CSysRegKey key(kFilPiKey);
        ASSERT_TRUE(key.IsOpen());
        ASSERT_EQ(key.SetValue(pszName, dwType, data.data(), DWORD(data.size()), FALSE, FALSE), ERROR_SUCCESS);
    }
    static void PutText(const char* pszName, const std::string& str)
    {
        std::vector<BYTE> data(str.begin(), str.end());
        // Text values carry their ending 0 as part of the stored data.
        data.push_back(0);
        Put(pszName, kSysRegTypeText, data);
    }
    // The value's type tag and bytes.
    static std::vector<BYTE> Get(const char* pszName, DWORD* pdwType)
    {
        HKEY hKey = nullptr;
        // The key is opened by its full path through the plain registry calls and not through
        // CSysRegKey, so the test sees the type tag and bytes as stored, without the wrapper in
        // between.
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tavix\\Address Book\\10\\Personal Information", 0,
                                KEY_READ, &hKey),
                  ERROR_SUCCESS);
        DWORD cb = 0;
        // The first query passes no buffer and yields just the size; the second fills a vector of
        // exactly that size.
        EXPECT_EQ(RegQueryValueExA(hKey, pszName, nullptr, pdwType, nullptr, &cb), ERROR_SUCCESS) << pszName;
        std::vector<BYTE> data(cb);
        EXPECT_EQ(RegQueryValueExA(hKey, pszName, nullptr, pdwType, data.data(), &cb), ERROR_SUCCESS);
        RegCloseKey(hKey);
        return data;
    }
    // A "Personal Information" value: the count, then id, name and value per field.
    static std::vector<BYTE> Fields(DWORD cCount, const std::vector<PIFIELD>& fields)
    {
        // The count is written as given, not taken from the list, so a test can make it disagree
        // with the fields that follow.
        std::vector<BYTE> out;
        const auto put32 = [&out](DWORD dw) {
            // Numbers are laid out low byte first: 3 becomes 03 00 00 00.
            for (int i = 0; i < 4; ++i)
                out.push_back(BYTE(dw >> (8 * i)));
        };
        put32(cCount);
        for (const PIFIELD& f : fields) {
            put32(f.dwId);
            out.insert(out.end(), f.strName.begin(), f.strName.end());
            out.push_back(0);
            out.insert(out.end(), f.strValue.begin(), f.strValue.end());
            out.push_back(0);
        }
        return out;
    }
};

TEST_F(PersonalInfoTest, ASavedEntryLoadsBackWithItsLayoutAndTags)
{
    // A reference to the global, so after the free and the load below it shows the newly loaded
    // state.
    FILPERSONALINFO& pi = g_filPersonalInfo;
    // FilSavePersonalInfo writes nothing and returns 0 while this is not set.
    pi.fLoaded = TRUE;
    pi.fields = {{"Name", FilFieldCode(1), "Ada Lovelace"}, {"City", FilFieldCode(7), ""}, {"Phone", 42, "555"}};
    pi.strBookName = "Contacts";
    pi.strBookId = "book-7";
    // The 0 in the middle shows that the provider is kept as raw bytes with a length; handled as
    // text it would end after the third byte.
    pi.providerId = {1, 2, 3, 0, 5};
    pi.dwBookType = 0x01020304;
    ASSERT_EQ(FilSavePersonalInfo(), 1);

    DWORD dwType = 0;
    const std::vector<BYTE> value = Get(kFilPiValueFields, &dwType);
    EXPECT_EQ(dwType, 0x80000001u);
    EXPECT_EQ(value, Fields(3, pi.fields)) << "count, then id, name and value, each text ended by 0";
    // Four bytes of count, then six for each of three fields (an id of four and two ending zeros),
    // then the texts: 4 + 18 + 4 + 12 + 4 + 0 + 5 + 3 = 50.
    EXPECT_EQ(value.size(), 4u + 3 * 6 + 4 + 12 + 4 + 0 + 5 + 3);
    EXPECT_EQ(Get(kFilPiValueBookName, &dwType), (std::vector<BYTE>{'C', 'o', 'n', 't', 'a', 'c', 't', 's', 0}));
    EXPECT_EQ(dwType, 0x80000006u);
    (void)Get(kFilPiValueBookId, &dwType);
    EXPECT_EQ(dwType, 0x80000006u);
    EXPECT_EQ(Get(kFilPiValueProvider, &dwType), pi.providerId);
    EXPECT_EQ(dwType, 0x80000001u);
    EXPECT_EQ(Get(kFilPiValueType, &dwType), (std::vector<BYTE>{4, 3, 2, 1}));
    EXPECT_EQ(dwType, 0x80000002u);

    // A copy, not a reference: the next call empties the global, and the loaded fields need
    // something to be compared with.
    const FILPERSONALINFO saved = pi;
    FilFreePersonalInfo();
    EXPECT_FALSE(g_filPersonalInfo.fLoaded);
    ASSERT_EQ(FilLoadPersonalInfo(), 1);
    EXPECT_TRUE(pi.fLoaded);
    ASSERT_EQ(pi.fields.size(), saved.fields.size());
    for (size_t i = 0; i < pi.fields.size(); ++i) {
        EXPECT_EQ(pi.fields[i].strName, saved.fields[i].strName);
        EXPECT_EQ(pi.fields[i].dwId, saved.fields[i].dwId);
        EXPECT_EQ(pi.fields[i].strValue, saved.fields[i].strValue);
    }
    EXPECT_EQ(pi.strBookName, "Contacts");
    EXPECT_EQ(pi.strBookId, "book-7");
    EXPECT_EQ(pi.providerId, saved.providerId);
    EXPECT_EQ(pi.dwBookType, 0x01020304u);
}

TEST_F(PersonalInfoTest, NothingIsSavedUnlessLoadedAndNothingLoadsWithoutABookName)
{
    EXPECT_EQ(FilSavePersonalInfo(), 0);
    Put(kFilPiValueFields, kSysRegTypeRaw, Fields(1, {{"Name", 1, "x"}}));
    // The fields alone are not enough. Without a book name the load returns 0 and leaves the
    // global empty, although a well-formed field value is there.
    EXPECT_EQ(FilLoadPersonalInfo(), 0) << "no book name";
    EXPECT_FALSE(g_filPersonalInfo.fLoaded);
    EXPECT_TRUE(g_filPersonalInfo.fields.empty());
    PutText(kFilPiValueBookName, "Book");
    EXPECT_EQ(FilLoadPersonalInfo(), 1);
    EXPECT_EQ(g_filPersonalInfo.fields.size(), 1u);
}

TEST_F(PersonalInfoTest, DamagedValuesKeepTheFieldsReadBeforeTheDamage)
{
    const std::vector<PIFIELD> two = {{"Name", 1, "Ada"}, {"City", 2, "London"}};
    // The layout is 4 bytes of count, then id 4, "Name" 5, "Ada" 4, id 4, "City" 5 and "London" 7,
    // the ending zeros included: 33 bytes in all. The rows below cut at places in this layout.
    std::vector<BYTE> whole = Fields(2, two);
    struct ROW {
        const char* name;
        std::vector<BYTE> value;
        // A field counts only when its id, name and value are complete with their ends. Dropping
        // the last byte takes the end off London, so City is lost and Name stays; 22 bytes stop
        // after the C of City with the same outcome. A count too large stops at the end of the
        // data, while a count of 0 reads nothing.
        std::vector<std::string> names;
    } rows[] = {
        {"whole", whole, {"Name", "City"}},
        {"a count larger than the fields", Fields(1000000, two), {"Name", "City"}},
        {"the last value without its end", std::vector<BYTE>(whole.begin(), whole.end() - 1), {"Name"}},
        {"the last name cut", std::vector<BYTE>(whole.begin(), whole.begin() + 4 + 4 + 4 + 4 + 4 + 2), {"Name"}},
        {"an id cut", std::vector<BYTE>(whole.begin(), whole.begin() + 4 + 2), {}},
        {"shorter than the count", {1, 0}, {}},
        {"empty", {}, {}},
        {"a count of none", Fields(0, two), {}},
    };
    PutText(kFilPiValueBookName, "Book");
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Put(kFilPiValueFields, kSysRegTypeRaw, r.value);
        // The load returns 1 for damaged fields too, since the book name is there. It runs again
        // without a free in between, so each load has to replace the previous row's fields.
        EXPECT_EQ(FilLoadPersonalInfo(), 1);
        std::vector<std::string> names;
        for (const PIFIELD& f : g_filPersonalInfo.fields)
            names.push_back(f.strName);
        EXPECT_EQ(names, r.names);
    }
    // A name longer than a record holds is cut to it.
    Put(kFilPiValueFields, kSysRegTypeRaw, Fields(1, {{std::string(600, 'n'), 3, "v"}}));
    ASSERT_EQ(FilLoadPersonalInfo(), 1);
    ASSERT_EQ(g_filPersonalInfo.fields.size(), 1u);
    EXPECT_EQ(g_filPersonalInfo.fields[0].strName.size(), kFilPiNameMax);
    // The value comes through whole, so the reader goes on after the full 600 characters of the
    // name and not from where it cut it.
    EXPECT_EQ(g_filPersonalInfo.fields[0].strValue, "v");
}

// ---- The query commands ----

// The result block's kind and its text (kinds 137 and 138) or value.
struct FILLRESULT {
    // Stays 0 when the token has no usable result block.
    DWORD dwKind = 0;
    std::string strText;
};
FILLRESULT FillResultOf(const CQMToken& tok)
{
    FILLRESULT r;
    // The size is checked before any fixed offset is read, so a missing or short block gives an
    // empty result.
    if (tok.m_pResult == nullptr || tok.m_cbResult < kTokResultBaseSize)
        return r;
    const BYTE* p = tok.m_pResult;
    r.dwKind = DWORD(p[28] | p[29] << 8 | p[30] << 16 | DWORD(p[31]) << 24);
    // Two bytes at 136 are the length of a text. A number result uses the same place for its
    // four-byte value, so cLen has no meaning in the last branch.
    const size_t cLen = size_t(p[136] | p[137] << 8);
    if (r.dwKind == kTokResultAnsiText) {
        r.strText.assign(reinterpret_cast<const char*>(p + 138), cLen);
    } else if (r.dwKind == kTokResultWideText) {
        // Characters are two bytes apart and the low byte alone is kept, which is enough for the
        // ASCII texts used here.
        for (size_t i = 0; i < cLen; ++i)
            r.strText.push_back(char(p[138 + 2 * i]));
    } else {
        // The number becomes decimal text, which is why the dialog tests compare with "0" and "1".
        r.strText = std::to_string(DWORD(p[136] | p[137] << 8 | p[138] << 16 | DWORD(p[139]) << 24));
    }
    return r;
}

// A token of the command with the cells the setter makes.
struct FILLCELL {
    char cKind;       // 'i' integer, 'n' 8-bit text, 'q' 16-bit text, '-' empty
    LONG lValue;
    const char* pszText;
};
void FillSetCells(CQMToken& tok, const std::vector<FILLCELL>& cells)
{
    // An empty list skips SetParamCount, leaving a token without any cells, which is not the same
    // as one with empty cells.
    ASSERT_TRUE(cells.empty() || tok.SetParamCount(UINT(cells.size())) != 0);
    for (UINT i = 0; i < cells.size(); ++i) {
        const FILLCELL& c = cells[i];
        // A '-' matches none of the branches, so that cell stays as SetParamCount made it.
        if (c.cKind == 'i')
            (void)tok.SetParamInteger(i, c.lValue);
        else if (c.cKind == 'n')
            (void)tok.SetParamAnsiString(i, c.pszText);
        else if (c.cKind == 'q') {
            // The buffer holds 64 units, so texts for 'q' cells have to be short.
            WCHAR16 aw[64] = {};
            Q6azTowzN(aw, c.pszText, 64);
            (void)tok.SetParamString(i, aw);
        }
    }
}

class FillQueryTest : public PersonalInfoTest {
protected:
    void SetUp() override
    {
        PersonalInfoTest::SetUp();
        g_mrgABSeams = MRGABSEAMS{};
    }
    void TearDown() override
    {
        // Tests point pLastSelection and pDialogSelection at selections on their own stack.
        // Resetting the seams here keeps those pointers from outliving the test.
        g_mrgABSeams = MRGABSEAMS{};
        PersonalInfoTest::TearDown();
    }
    static int Run(WORD wNumber, int (*pfn)(CQMToken*), const std::vector<FILLCELL>& cells, FILLRESULT* pResult)
    {
        CQMToken tok(wNumber);
        FillSetCells(tok, cells);
        const int n = pfn(&tok);
        *pResult = FillResultOf(tok);
        return n;
    }
};

TEST_F(FillQueryTest, PersonalInformationAnswersByNameOrNumberAndRefusesWrongCells)
{
    FILLRESULT r;
    // Without personal information the field is an empty text and the address fails.
    EXPECT_EQ(Run(kCmdPersonalInfoGetField, PersonalInfoGetField, {{'n', 0, "Name"}}, &r), 0);
    EXPECT_EQ(r.dwKind, kTokResultAnsiText);
    EXPECT_EQ(r.strText, "");
    // The command fails with -96 but still sets a result, an empty 16-bit text, so kind and text
    // can be checked even on failure.
    EXPECT_EQ(Run(kCmdPersonalInfoFormatAddr, PersonalInfoFormatAddr, {{'q', 0, "%n"}}, &r), -96);
    EXPECT_EQ(r.dwKind, kTokResultWideText);
    EXPECT_EQ(r.strText, "");

    // Set straight into the global, so these queries need nothing from the registry.
    g_filPersonalInfo.fLoaded = TRUE;
    g_filPersonalInfo.fields = {{"Name", FilFieldCode(1), "Ada"}, {"City", FilFieldCode(4), "London"}};
    struct ROW {
        // Names match whatever their case ("name" finds Name). A number is turned into its field
        // code first, so 4 finds City. A field that is not there is a success with an empty text,
        // while number 0, no cell or a surplus cell is refused with -95.
        const char* name;
        std::vector<FILLCELL> cells;
        int nResult;
        std::string strText;
    } rows[] = {
        {"by name", {{'n', 0, "name"}}, 0, "Ada"},
        {"by 16-bit name", {{'q', 0, "City"}}, 0, "London"},
        {"by number", {{'i', 4, nullptr}}, 0, "London"},
        {"a field it lacks", {{'i', 9, nullptr}}, 0, ""},
        {"number 0", {{'i', 0, nullptr}}, -95, ""},
        {"no field", {}, -95, ""},
        {"a surplus cell", {{'n', 0, "Name"}, {'i', 1, nullptr}}, -95, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        r = FILLRESULT{};
        EXPECT_EQ(Run(kCmdPersonalInfoGetField, PersonalInfoGetField, row.cells, &r), row.nResult);
        EXPECT_EQ(r.strText, row.strText);
    }
    EXPECT_EQ(Run(kCmdPersonalInfoFormatAddr, PersonalInfoFormatAddr, {{'q', 0, "%n"}}, &r), 0);
    // The same cell that gave -96 above now yields the fields' values, name and city, on lines
    // parted by CR LF.
    EXPECT_EQ(r.strText, "Ada\r\nLondon");
    EXPECT_EQ(Run(kCmdPersonalInfoFormatAddr, PersonalInfoFormatAddr, {{'i', 1, nullptr}}, &r), -95);
}

TEST_F(FillQueryTest, SelectionQueriesFindNoSelectionWithoutAnAddressBook)
{
    FILLRESULT r;
    EXPECT_EQ(Run(kCmdAddressBookSelectionGetField, AddressBookSelectionGetField, {{'n', 0, "Name"}, {'i', 0, nullptr}}, &r),
              -95)
        << "index 0";
    // The index may be left out. With no selection the field query succeeds with an empty text,
    // whereas formatting an address returns 160.
    EXPECT_EQ(Run(kCmdAddressBookSelectionGetField, AddressBookSelectionGetField, {{'n', 0, "Name"}}, &r), 0);
    EXPECT_EQ(r.dwKind, kTokResultAnsiText);
    EXPECT_EQ(r.strText, "");
    EXPECT_EQ(Run(kCmdAddressBookSelectionFormatAddr, AddressBookSelectionFormatAddr, {{'q', 0, "%n"}}, &r), 160);
    EXPECT_EQ(r.dwKind, kTokResultWideText);

    // A selection the bridge kept answers by index.
    cABSelection sel;
    // Two entries of one field each. A field here starts with the code and then the name, the
    // reverse of PIFIELD's order.
    sel.m_entries = {{{FilFieldCode(1), "Name", "First"}}, {{FilFieldCode(1), "Name", "Second"}}};
    g_mrgABSeams.pLastSelection = &sel;
    // The first cell is the field, by number, and the second the entry, counted from 1: field 1 of
    // entry 2 is "Second".
    EXPECT_EQ(Run(kCmdAddressBookSelectionGetField, AddressBookSelectionGetField, {{'i', 1, nullptr}, {'i', 2, nullptr}}, &r),
              0);
    EXPECT_EQ(r.strText, "Second");
    // Entry 3 of two is no error: the command returns 0 and an empty text, unlike index 0, which
    // is refused.
    EXPECT_EQ(Run(kCmdAddressBookSelectionGetField, AddressBookSelectionGetField, {{'n', 0, "Name"}, {'i', 3, nullptr}}, &r),
              0);
    EXPECT_EQ(r.strText, "") << "past the selection";
    // With no index given, the first entry is used.
    EXPECT_EQ(Run(kCmdAddressBookSelectionFormatAddr, AddressBookSelectionFormatAddr, {{'q', 0, "%n"}}, &r), 0);
    EXPECT_EQ(r.strText, "First");
}

TEST_F(FillQueryTest, TheAddressBookDialogChecksItsCellsAndAnswersOk)
{
    FILLRESULT r;
    // Six cells are more than the command takes, even though all are empty, and give 161. A cell
    // of the wrong type gives -95.
    const std::vector<FILLCELL> six(6, FILLCELL{'-', 0, nullptr});
    EXPECT_EQ(Run(kCmdAddressBookDlg, AddressBookDlg, six, &r), 161);
    EXPECT_EQ(Run(kCmdAddressBookDlg, AddressBookDlg, {{'n', 0, "x"}}, &r), -95) << "a text for the selection type";
    EXPECT_EQ(Run(kCmdAddressBookDlg, AddressBookDlg, {{'i', 1, nullptr}, {'i', 0, nullptr}, {'i', 3, nullptr}}, &r), -95)
        << "a number for the book";
    // The selection type is the first cell and the book name the third; the empty second one is
    // accepted. A cancelled dialog is still a successful command, and its result value 0 tells of
    // the cancel.
    EXPECT_EQ(Run(kCmdAddressBookDlg, AddressBookDlg, {{'i', 2, nullptr}, {'-', 0, nullptr}, {'n', 0, "Work"}}, &r), 0);
    EXPECT_EQ(r.strText, "0") << "cancelled: no address book";
    EXPECT_EQ(g_mrgABSeams.lastRequest.lSelectionType, 2);
    EXPECT_EQ(g_mrgABSeams.lastRequest.strBook, "Work");
    g_mrgABSeams.nDialogAnswer = IDOK;
    EXPECT_EQ(Run(kCmdAddressBookDlg, AddressBookDlg, {}, &r), 0);
    EXPECT_EQ(r.strText, "1");
}

TEST_F(FillQueryTest, ThePersonalInformationDialogKeepsAndSavesTheChosenEntry)
{
    FILLRESULT r;
    EXPECT_EQ(Run(kCmdPersonalInfoDlg, PersonalInfoDlg, {}, &r), 0);
    EXPECT_EQ(r.strText, "0");
    // The request is recorded even though the dialog was cancelled, so the mode can be checked
    // here.
    EXPECT_EQ(g_mrgABSeams.lastRequest.nMode, kFilABModePersonalInfo);
    cABSelection sel;
    sel.m_entries = {{{FilFieldCode(1), "Name", "Grace"}}};
    sel.m_strBookName = "Team";
    g_mrgABSeams.nDialogAnswer = IDOK;
    g_mrgABSeams.pDialogSelection = &sel;
    EXPECT_EQ(Run(kCmdPersonalInfoDlg, PersonalInfoDlg, {}, &r), 0);
    EXPECT_EQ(r.strText, "1");
    // Emptying the global first means the load can get Grace only from the registry, which shows
    // that the command saved the entry and did not just keep it in memory.
    FilFreePersonalInfo();
    ASSERT_EQ(FilLoadPersonalInfo(), 1) << "saved as it was chosen";
    ASSERT_EQ(g_filPersonalInfo.fields.size(), 1u);
    EXPECT_EQ(g_filPersonalInfo.fields[0].strValue, "Grace");
    EXPECT_EQ(g_filPersonalInfo.strBookName, "Team");
}

// ---- The fill ----

// What the fill's commands did, in order: "find 1", "type Ada", "delete", ...
std::vector<std::string> g_fillLog;
std::vector<std::string> g_fillMissing;   // bookmarks that are not in the document
// When set, FillDeleteChar answers -94. The bookmark handler does not look at it, so bookmarks are
// still found.
bool g_fFillTypingRefused = false;

int FillBookmarkBlock(CQMToken* pToken)
{
    std::string strName;
    if (pToken->m_cParams > 0 && pToken->ParamPointer(0) != nullptr) {
        // The bookmark's name arrives as 16-bit text and is narrowed by dropping the high bytes;
        // the fill's names are numbers such as "1".
        const auto* pwz = static_cast<const WCHAR16*>(pToken->ParamPointer(0));
        for (size_t i = 0; pwz[i] != 0; ++i)
            strName.push_back(char(pwz[i]));
    }
    g_fillLog.push_back("find " + strName);
    // A command of the fill leaves a notice behind, which the fill drops.
    (void)EngQueueNoticeCode(4);
    // The call is logged before this, so a missing bookmark still shows as "find 2" in the log. 1
    // stands for not found, 0 for found.
    for (const std::string& s : g_fillMissing) {
        if (s == strName)
            return 1;
    }
    return 0;
}

int FillDeleteChar(CQMToken* /*pToken*/)
{
    // Logged before the answer is chosen, so a refused deletion is seen in the log too.
    g_fillLog.push_back("delete");
    return g_fFillTypingRefused ? -94 : 0;
}

int FillIgnore(CQMToken* /*pToken*/)
{
    return 0;
}

// The window of templatewindow.h, whose store holds the fill's entries.
class TemplateFillTest : public TemplateWindowTest {
protected:
    void SetUp() override
    {
        TemplateWindowTest::SetUp();
        // The handlers are plain functions and can share state with a test through globals alone,
        // so the log and the switches start afresh for each test.
        g_fillLog.clear();
        g_fillMissing.clear();
        g_fFillTypingRefused = false;
        g_dlgTemplateSeams = DLGTEMPLATESEAMS{};
        g_mrgABSeams = MRGABSEAMS{};
        // Back to the defaults, under which the user is asked for missing personal information;
        // one test turns that off.
        g_filTemplateFill = FILTEMPLATEFILL{};
        g_wFilTemplateFillCanceled = 0;
        PlatMsgBoxReset();
        SysRegDeleteTree(HKEY_CURRENT_USER, "Software\\Tavix\\Address Book");
        FilFreePersonalInfo();
    }
    void TearDown() override
    {
        FilFreePersonalInfo();
        SysRegDeleteTree(HKEY_CURRENT_USER, "Software\\Tavix\\Address Book");
        PlatMsgBoxReset();
        g_dlgTemplateSeams = DLGTEMPLATESEAMS{};
        g_mrgABSeams = MRGABSEAMS{};
        g_wFilTemplateFillCanceled = 0;
        TemplateWindowTest::TearDown();
    }
    // The fill's entries are kept in the template's store as abbreviations, found by their names.
    void AddEntry(const char* pszName, const std::vector<BYTE>& data)
    {
        (void)AddObject(kQmidResAbbreviation, pszName, data.data(), LONG(data.size()));
    }
    static void StorePersonalInfo(const std::vector<PIFIELD>& fields)
    {
        g_filPersonalInfo.fLoaded = TRUE;
        // The load needs a book name, so without this line the saved fields would never be read
        // back.
        g_filPersonalInfo.strBookName = "Book";
        g_filPersonalInfo.fields = fields;
        ASSERT_EQ(FilSavePersonalInfo(), 1);
        // The memory copy is dropped once saved, so the fill has to fetch the fields from the
        // registry itself.
        FilFreePersonalInfo();
    }
    // Runs the fill with the test's handlers for the commands it sends.
    int Fill()
    {
        // The handlers stand in for these commands while Fill runs. Typing has no handler, so
        // typed text goes into the document, which the first test checks through
        // DspIsDocumentBlank.
        CTokTestHandler block(kCmdBookmarkBlock, FillBookmarkBlock);
        CTokTestHandler del(kCmdDeleteCharNext, FillDeleteChar);
        CTokTestHandler find(kCmdBookmarkFind, FillIgnore);
        CQMToken tok(kCmdTemplateFill);
        return TemplateFill(&tok);
    }
};

TEST_F(TemplateFillTest, BookmarksTakeTheirFieldsAndAnEmptyFieldDeletesTheText)
{
    // A descriptor's place gives its bookmark: Name belongs to bookmark 1, field number 4 (Zip) to
    // bookmark 2 and City to bookmark 3.
    AddEntry(kFilBookmarkInfoEntry, FillEntryData("Name|4|City||"));
    StorePersonalInfo({{"Name", FilFieldCode(1), "Ada"}, {"City", FilFieldCode(2), ""}, {"Zip", FilFieldCode(4), "N1"}});
    g_fillMissing = {"2"};
    // The bookmark handler queues a notice at each call, three in this test, so an unchanged count
    // shows that the fill removed them.
    const DWORD cNotices = g_eng.noticeList.cRecords;
    ASSERT_TRUE(DspIsDocumentBlank());
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(g_fillLog, (std::vector<std::string>{"find 1", "find 2", "find 3", "delete"}))
        << "bookmark 2 is missing and skipped; the empty City deletes bookmark 3's text";
    EXPECT_FALSE(DspIsDocumentBlank()) << "Ada was typed at bookmark 1";
    EXPECT_EQ(g_eng.noticeList.cRecords, cNotices) << "what the fill queued is dropped";
    // A bookmark missing from the document does not count as a field that could not be filled.
    EXPECT_EQ(PlatMsgBoxCount(), 0u) << "everything could be filled";
}

TEST_F(TemplateFillTest, AFieldThatCannotBeTypedIsToldOnceAtTheEnd)
{
    AddEntry(kFilBookmarkInfoEntry, FillEntryData("1|2||"));
    // Both values are empty, so each bookmark is handled by deleting its text, and that is the
    // step the switch below makes fail.
    StorePersonalInfo({{"Name", FilFieldCode(1), ""}, {"Town", FilFieldCode(2), ""}});
    g_fFillTypingRefused = true;
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(g_fillLog, (std::vector<std::string>{"find 1", "delete", "find 2", "delete"}));
    // Two bookmarks fail but one message comes, and the fill goes on to the second after the first
    // was refused.
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_EQ(PlatMsgBoxRecords(1)[0].uType & MB_ICONMASK, UINT(MB_ICONINFORMATION));
}

TEST_F(TemplateFillTest, WithoutPersonalInformationTheUserIsAskedAndNothingIsTyped)
{
    AddEntry(kFilBookmarkInfoEntry, FillEntryData("1||"));
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(g_mrgABSeams.lastRequest.nMode, kFilABModeTemplateFill) << "the address book was offered";
    // Having no personal information differs from having an empty field: the bookmark is looked
    // up, but its text stays where an empty field would have it deleted.
    EXPECT_EQ(g_fillLog, (std::vector<std::string>{"find 1"})) << "no text to type, none deleted";
    EXPECT_EQ(PlatMsgBoxCount(), 2u) << "the question for personal information, then could-not-fill";

    // Without the setting nobody is asked.
    PlatMsgBoxReset();
    // Clearing the recorded request makes the 0 checked below mean that the address book was not
    // offered this time.
    g_mrgABSeams = MRGABSEAMS{};
    g_filTemplateFill.fAskForPersonalInfo = FALSE;
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(g_mrgABSeams.lastRequest.nMode, 0);
    // The question is gone, but the message that not everything could be filled still comes.
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
}

TEST_F(TemplateFillTest, PromptsRunTheDialogInsteadAndItsStopSetsTheCancelledWord)
{
    AddEntry(kFilBookmarkInfoEntry, FillEntryData("1|Name||8|9"));
    AddEntry(kFilPromptInfoEntry, {1, 2, 3});
    // Stored although the dialog takes over: with a name at hand, an empty log shows that the
    // personal information was left unused and was not merely missing.
    StorePersonalInfo({{"Name", FilFieldCode(1), "Ada"}});
    g_dlgTemplateSeams.fInfoStopped = TRUE;
    // A stopped dialog does not make the command fail. It returns 0, and the stop can be read from
    // FilTemplateFillCanceled alone.
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(g_dlgTemplateSeams.cInfoRuns, 1);
    EXPECT_EQ(g_dlgTemplateSeams.cInfoDescriptors, 2u);
    EXPECT_EQ(g_dlgTemplateSeams.cInfoNumbers, 2u);
    EXPECT_EQ(g_dlgTemplateSeams.cbInfoData, 3);
    EXPECT_TRUE(g_fillLog.empty()) << "the dialog fills; the personal information does not";
    EXPECT_EQ(FilTemplateFillCanceled(), 1);
    g_dlgTemplateSeams.fInfoStopped = FALSE;
    g_dlgTemplateSeams.fInfoCouldNotFill = TRUE;
    EXPECT_EQ(Fill(), 0);
    // The word is set anew by each fill, so the stop of the first run does not linger into the
    // second.
    EXPECT_EQ(FilTemplateFillCanceled(), 0);
    // The count covers both runs, so the stopped one brought no message of its own.
    EXPECT_EQ(PlatMsgBoxCount(), 1u) << "the dialog's could-not-fill is told";
}

TEST_F(TemplateFillTest, AnOlderTemplateIsToldAndATemplateWithoutEntriesFillsNothing)
{
    EXPECT_EQ(Fill(), 0);
    EXPECT_TRUE(g_fillLog.empty());
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    // The old entry stands alone here, with no bookmark information beside it, and that is what
    // brings the message.
    AddEntry(kFilOldBookmarksEntry, {0, 0});
    EXPECT_EQ(Fill(), 0);
    EXPECT_TRUE(g_fillLog.empty());
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_EQ(PlatMsgBoxRecords(1)[0].uType & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    // A lone bar gives nothing to fill.
    AddEntry(kFilBookmarkInfoEntry, FillEntryData("|"));
    // The old entry is still in the store, yet no message comes below: once bookmark information
    // exists, even empty, the template no longer counts as an older one.
    PlatMsgBoxReset();
    StorePersonalInfo({{"Name", FilFieldCode(1), "Ada"}});
    EXPECT_EQ(Fill(), 0);
    EXPECT_TRUE(g_fillLog.empty());
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

}   // namespace
