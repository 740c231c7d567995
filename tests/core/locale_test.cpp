// locale_test.cpp: the suite language with its registry value and library search, the code
// tables, the text dialect, the locale texts and the international strings.
#include "core/locale.h"

#include "engine/engstate.h"
#include "progfolder.h"
#include "reference/intlsvc.h"

#include <cstring>
#include <vector>

namespace {

// Checks the suite's language functions by laying out a program folder, registry values and a user
// locale, then comparing both the result code and the text of each call. The program path decides
// which registry value and which libraries count, and the language found is kept until it is
// reset. Tests that need a new lookup therefore reset it or rebuild the fixture between table
// rows. The code table tests use no folder and depend at most on the user locale set for the row.
constexpr char kSuiteKey[] = "Software\\Tavix\\Omnifold\\10\\SuiteLanguage";

class SuiteLanguageTest : public ProgramFolderTest {
protected:
    // The buffer starts zeroed, so a call that writes nothing gives an empty string rather than
    // stray bytes. The result code is handed out only to callers that pass a pointer.
    std::string Suite(int* pnResult = nullptr)
    {
        char sz[16] = {};
        const int n = SysGetSuiteLanguage(sz);
        if (pnResult != nullptr)
            *pnResult = n;
        return sz;
    }
    // Uses the same naming function as the code under test, so the tests follow any change of
    // naming; the folding itself is pinned by ThePathBecomesALowerCaseValueName.
    std::string ProgramValueName() const { return SysSuiteLanguageValueName(m_strProgram + "quillmark"); }
    // The program's value as stored: its type and bytes, or "(none)".
    std::string StoredValue(DWORD* pdwType = nullptr)
    {
        HKEY h = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kSuiteKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
            return "(none)";
        char sz[32] = {};
        DWORD cb = sizeof sz;
        DWORD dwType = 0;
        // On entry cb is the room in sz, on return the number of bytes stored. A value that does
        // not fit makes the query fail and so reads as "(none)".
        const LONG l = RegQueryValueExA(h, ProgramValueName().c_str(), nullptr, &dwType, reinterpret_cast<BYTE*>(sz), &cb);
        RegCloseKey(h);
        if (l != ERROR_SUCCESS)
            return "(none)";
        if (pdwType != nullptr)
            *pdwType = dwType;
        // Built from the byte count, not up to the first zero, so a stored terminator stays
        // visible: "UK" comes back as three bytes.
        return std::string(sz, cb);
    }
};

TEST(SuiteLanguageName, ThePathBecomesALowerCaseValueName)
{
    EXPECT_EQ(SysSuiteLanguageValueName("/Opt/Quill.Mark/bin/QuillMark"), "_opt_quill_mark_bin_quillmark");
    // The colon and the backslash each become their own underscore, hence the double one after the
    // drive letter; the dot is replaced as well.
    EXPECT_EQ(SysSuiteLanguageValueName("C:\\Prog\\q.exe"), "c__prog_q_exe");
}

// Result 0 goes with a language that was found and written back, result 1 with the EN fallback,
// which writes nothing. The file named QQ fits the two-letter pattern and so lets the preference
// stand, while OMFD100.DLL has no letters and OMFD100FRX.DLL has three, so neither counts. An
// installed library without a preference is not enough either.
TEST_F(SuiteLanguageTest, PreferredLanguageIsKeptWhileItsLibrariesAreInstalled)
{
    struct ROW {
        const char* name;
        const char* pszPreferred;        // null: no value
        std::vector<const char*> files;  // in the program's folder
        const char* pszCode;
        int nResult;
        bool bWritten;
    } rows[] = {
        {"its own library", "FR", {"OMFD100FR.DLL", "OMFD100DE.DLL"}, "FR", 0, true},
        {"letters of the file's name compare without case", "FR", {"omfd100fr.dll"}, "FR", 0, true},
        {"the first installed language of the table", "FR", {"OMFD100DE.DLL", "OMFD100SV.DLL"}, "DE", 0, true},
        {"some library of the pattern", "FR", {"OMFD100QQ.DLL"}, "FR", 0, true},
        {"no library at all", "FR", {"OMFD100.DLL", "OMFD100FRX.DLL"}, "EN", 1, false},
        {"no preference", nullptr, {"OMFD100DE.DLL"}, "EN", 1, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The framework sets up once per test, not per row. Without this rebuild the libraries and
        // the kept language of one row would decide the next, and the "no library at all" row
        // would find the earlier files.
        TearDown();
        SetUp();
        if (row.pszPreferred != nullptr)
            SetPreferred(row.pszPreferred);
        for (const char* psz : row.files)
            Touch(m_strProgram + psz);
        // No row expects -1, so a result that was never filled in shows up as a failure.
        int nResult = -1;
        EXPECT_EQ(Suite(&nResult), row.pszCode);
        EXPECT_EQ(nResult, row.nResult);
        DWORD dwType = 0;
        if (row.bWritten) {
            // REG_SZ data is stored with its terminating zero, so the expected bytes are the two
            // letters plus one zero.
            EXPECT_EQ(StoredValue(&dwType), std::string(row.pszCode) + std::string(1, '\0'));
            EXPECT_EQ(dwType, DWORD(REG_SZ));
        } else {
            EXPECT_EQ(StoredValue(), "(none)");
        }
    }
}

TEST_F(SuiteLanguageTest, ALongInstallationPathIsSearchedAndNamedWhole)
{
    UseLongProgramFolder();
    SetPreferred("FR");
    Touch(m_strProgram + "OMFD100DE.DLL");
    int nResult = -1;
    EXPECT_EQ(Suite(&nResult), "DE");
    EXPECT_EQ(nResult, 0);
    // Makes sure the path really is longer than the classic MAX_PATH of 260, so that a lookup
    // cutting it there would miss the folder or the value name.
    EXPECT_GT(ProgramValueName().size(), 300u);
    // The count of 3 takes in the literal's own terminator, matching the bytes StoredValue
    // returns.
    EXPECT_EQ(StoredValue(), std::string("DE", 3));
}

TEST_F(SuiteLanguageTest, EachInstallationKeepsItsOwnLanguageForTheRun)
{
    const std::string strFirst = m_strProgram + "quillmark";
    const std::string strSecond = m_strOther + "quillmark";
    SetText(HKEY_CURRENT_USER, kSuiteKey, SysSuiteLanguageValueName(strFirst).c_str(), "DE");
    SetText(HKEY_CURRENT_USER, kSuiteKey, SysSuiteLanguageValueName(strSecond).c_str(), "CF");
    // A preference and its matching library are both in place, so DE below can only come from the
    // stored value, which outranks them.
    SetPreferred("FR");
    Touch(m_strProgram + "OMFD100FR.DLL");
    int nResult = -1;
    EXPECT_EQ(Suite(&nResult), "DE");
    EXPECT_EQ(nResult, 0);

    // Kept for the run: a change of the value is not seen.
    SetText(HKEY_CURRENT_USER, kSuiteKey, SysSuiteLanguageValueName(strFirst).c_str(), "SV");
    EXPECT_EQ(Suite(), "DE");

    // The kept code has to be dropped as well as the path changed, so that the next call looks up
    // the second installation's value. CF is then accepted although no library was put in that
    // folder.
    SysResetSuiteLanguageForTest();
    PlatSetProgramPathForTest(strSecond.c_str());
    EXPECT_EQ(Suite(&nResult), "CF");
    EXPECT_EQ(nResult, 0);
}

TEST_F(SuiteLanguageTest, SettingTheLanguageKeepsAndStoresIt)
{
    // With no preference, no library and no stored value the lookup ends at the EN fallback, so
    // the UK seen below must come from the setting call.
    EXPECT_EQ(Suite(), "EN");
    EXPECT_EQ(SysSetSuiteLanguage("UK"), 0);
    int nResult = -1;
    EXPECT_EQ(Suite(&nResult), "UK");
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(StoredValue(), std::string("UK", 3));
    SysResetSuiteLanguageForTest();
    // After the reset only the registry can still supply UK, which shows that the value was
    // written as well as kept.
    EXPECT_EQ(Suite(), "UK");

    // Without a program path the code is kept for the run and nothing is written.
    PlatSetProgramPathForTest("");
    EXPECT_EQ(SysSetSuiteLanguage("DE"), 1);
    EXPECT_EQ(Suite(), "DE");
}

// The low ten bits of an identifier hold the primary language and the bits above them the variant.
// 0x1409 is language 9, variant 5, which has no entry of its own and falls back to UK, while
// 0x2009, also language 9, has its own entry and gives US. A language found nowhere still yields a
// usable code, US, but with result 6.
TEST(LocaleCodes, CodeFromLocaleIdentifier)
{
    struct ROW {
        LCID lcid;
        const char* pszCode;
        int nResult;
    } rows[] = {
        {0x407, "DE", 0}, {0x409, "US", 0}, {0x809, "UK", 0}, {0xC0C, "CF", 0}, {0x816, "PO", 0},
        {0x2009, "US", 0},           // not through the English fallback
        {0x1409, "UK", 0},           // an unknown English variant
        {0x140C, "FR", 0}, {0x2C0A, "EA", 0}, {0x1407, "DE", 0}, {0x0C01, "AR", 0},
        {0x0418, "US", 6},           // a language of neither table
        {0, "EN", 0},                // the table's first entry
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.lcid);
        // Filled without a terminator, so the comparison can only match when the call writes both
        // letters and the closing zero.
        char sz[3] = {'x', 'x', 'x'};
        EXPECT_EQ(SysCodeFromLcid(row.lcid, sz), row.nResult);
        EXPECT_STREQ(sz, row.pszCode);
    }
}

// EN and EA follow the user when the user's own locale is of that language: EN is 0xC09 for en_AU
// but 0x809 for de_DE, and EA is 0x80A for es_MX but 0xC0A for de_DE. US stays 0x409 whoever the
// user is.
TEST(LocaleCodes, LocaleIdentifierFromCode)
{
    struct ROW {
        const char* pszLang;   // the user's locale
        const char* pszCode;
        LCID lcid;
    } rows[] = {
        {"de_DE", "EN", 0x809}, {"en_US", "EN", 0x409}, {"en_AU", "EN", 0xC09},
        {"de_DE", "EA", 0xC0A}, {"es_MX", "EA", 0x80A},
        {"es_MX", "US", 0x409}, {"de_DE", "CF", 0xC0C}, {"de_DE", "EJ", 0x409},
        {"fr_CA", "QQ", 0xC0C},   // unknown: the user's identifier
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::string(row.pszLang) + " " + row.pszCode);
        CScopedUserLocale userLocale(row.pszLang);
        EXPECT_EQ(SysLcidFromCode(SysPackCode(row.pszCode)), row.lcid);
    }
}

// The codes are the suite's own, not ISO ones: HR gives 0x40D, the Hebrew identifier, and HF gives
// 0x41A, the Croatian one. Empty, unknown and null codes all end at 0x409.
TEST(LocaleCodes, WritingToolsIdentifiersAndDialects)
{
    struct PROOFROW {
        const char* pszCode;
        LCID lcid;
    } proofRows[] = {{"HR", 0x40D}, {"HF", 0x41A}, {"SL", 0x41B}, {"TA", 0x41E}, {"PO", 0x816}, {"DE", 0x407},
                     {"US", 0x409}, {"", 0x409},   {"QQ", 0x409}, {"EN", 0x409}};
    for (const PROOFROW& row : proofRows) {
        SCOPED_TRACE(row.pszCode);
        EXPECT_EQ(SysProofLcid(row.pszCode), row.lcid);
    }
    EXPECT_EQ(SysProofLcid(nullptr), 0x409u);

    struct DIALECTROW {
        const char* pszCode;
        const char* pszLanguage;
        const char* pszDialect;   // null: none
    } dialectRows[] = {{"EA", "ES", "EA"}, {"EJ", "EN", "JP"}, {"BR", "PO", "BR"}, {"CT", "CS", "CT"},
                       {"EN", "EN", nullptr}, {"US", "EN", "US"}, {"DE", "DE", "DE"}, {"SV", "SV", nullptr}};
    for (const DIALECTROW& row : dialectRows) {
        SCOPED_TRACE(row.pszCode);
        // Prefilled with a value no row expects, so a code without a dialect passes only if the
        // call really stores 0.
        SYSLANGDIALECT out{0xFFFF, 0xFFFF};
        EXPECT_EQ(SysLanguageDialect(SysPackCode(row.pszCode), &out), 1);
        EXPECT_EQ(out.wLanguage, SysPackCode(row.pszLanguage));
        // The dialect need not equal the code asked for: EJ splits into EN and JP. Nor does a
        // plain language always lack one: DE names itself, while SV has none.
        EXPECT_EQ(out.wDialect, row.pszDialect == nullptr ? 0 : SysPackCode(row.pszDialect));
    }
}

// The first row sets both registry values, which is what proves the order of user before machine.
// Without either, the code comes from the locale, and only the German locale under an EN suite is
// turned into UK; the French Canadian one keeps CF.
TEST_F(SuiteLanguageTest, TextDialectFromTheSettingsElseFromTheUsersLocale)
{
    struct ROW {
        const char* name;
        const char* pszUser;       // HKEY_CURRENT_USER's value, null: none
        const char* pszMachine;    // HKEY_LOCAL_MACHINE's value
        const char* pszSuite;
        const char* pszLang;
        const char* pszDialect;
    } rows[] = {
        {"the user's setting wins", "OZ", "CE", "EN", "de_DE", "OZ"},
        {"the machine's setting", nullptr, "CE", "EN", "de_DE", "CE"},
        {"a German locale with English", nullptr, nullptr, "EN", "de_DE", "UK"},
        {"a Canadian French locale keeps its code", nullptr, nullptr, "EN", "fr_CA", "CF"},
        {"an American locale keeps its code", nullptr, nullptr, "EN", "en_US", "US"},
        {"another suite language keeps the locale's code", nullptr, nullptr, "DE", "de_DE", "DE"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        if (row.pszUser != nullptr)
            SetText(HKEY_CURRENT_USER, "SOFTWARE\\Tavix\\Proofwell\\10", "DefaultTextDialect", row.pszUser);
        if (row.pszMachine != nullptr)
            SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavix\\Proofwell\\10", "DefaultTextDialect", row.pszMachine);
        // Sets the language directly, so no library or preference is needed. It must follow SetUp,
        // which starts the row afresh.
        SysSetSuiteLanguage(row.pszSuite);
        CScopedUserLocale userLocale(row.pszLang);
        char sz[16] = {};
        EXPECT_EQ(SysGetTextDialect(sz), 0);
        EXPECT_STREQ(sz, row.pszDialect);
    }
}

class LocaleTextTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base comes first because the defaults file is written into the folder it prepares.
        // PaperSize is present but empty on purpose, and ES and EA hold different Decimal texts so
        // that the section used can be told apart.
        ProgramFolderTest::SetUp();
        Touch(SysLanguageDefaultsPath(), "[UK]\nMarginTop=1in\nPaperSize=\n[US]\nMarginTop=0.5in\n"
                                         "[ES]\nDecimal=,\n[EA]\nDecimal=EA-decimal\n");
    }
    static std::string Text(const char* pszCode, int nItem, int cb, int* pnResult)
    {
        // At least one byte is allocated so that data() points at real storage, yet cb is passed
        // unchanged, so a size of 0 still reaches the call.
        std::vector<char> buf(size_t(cb > 0 ? cb : 1), '\0');
        *pnResult = SysGetLocaleText(pszCode, nItem, buf.data(), cb);
        return *pnResult == 0 ? std::string(buf.data()) : std::string();
    }
};

// Result 1 is a missing or empty default, 3 an unknown item and 5 too little room; size 0 is
// judged first, since item 9999 then gives 5 instead of 3. Months count from 235, so 243 is
// September and 247 the thirteenth, which is empty yet succeeds. "407" needs four bytes with its
// terminator, so a size of 3 fails rather than cutting the text.
TEST_F(LocaleTextTest, ItemsFromTheDefaultsFileTheLocaleAndTheIdentifier)
{
    struct ROW {
        const char* name;
        const char* pszLang;
        const char* pszCode;
        int nItem;
        int cb;
        int nResult;
        const char* pszText;
    } rows[] = {
        {"size 0 at once", "en_US", "EN", 9999, 0, 5, ""},
        {"an item of neither table", "en_US", "EN", 9999, 80, 3, ""},
        {"EN with a German user: UK", "de_DE", "EN", 231, 80, 0, "1in"},
        {"EN with an American user: US", "en_US", "EN", 231, 80, 0, "0.5in"},
        {"a code as it is", "de_DE", "US", 231, 80, 0, "0.5in"},
        {"an empty value", "de_DE", "UK", 261, 80, 1, ""},
        {"a missing section", "de_DE", "DE", 231, 80, 1, ""},
        {"EA is ES for a modern Spanish user", "es_ES", "EA", 272, 80, 0, ","},
        {"EA stays for another user", "es_MX", "EA", 272, 80, 0, "EA-decimal"},
        {"the identifier in hexadecimal", "de_DE", "EN", 269, 80, 0, "407"},
        {"the identifier without room", "de_DE", "EN", 269, 3, 5, ""},
        {"a month of the user's locale", "en_US", "DE", 235, 80, 0, "January"},
        {"an abbreviated day", "en_US", "EN", 218, 80, 0, "Mon"},
        {"the decimal separator", "en_US", "EN", 227, 80, 0, "."},
        {"the thirteenth month is empty", "en_US", "EN", 247, 80, 0, ""},
        {"a locale text without room", "en_US", "EN", 243, 4, 5, ""},   // "September"
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CScopedUserLocale userLocale(row.pszLang);
        int nResult = -1;
        const std::string str = Text(row.pszCode, row.nItem, row.cb, &nResult);
        EXPECT_EQ(nResult, row.nResult);
        EXPECT_EQ(str, row.pszText);
    }
}

// Null reads as empty here, so a test that must tell the two apart has to check the pointer
// itself.
std::u16string WideText(const WCHAR16* pwz)
{
    std::u16string str;
    for (; pwz != nullptr && *pwz != 0; ++pwz)
        str += char16_t(*pwz);
    return str;
}

TEST_F(LocaleTextTest, IntlStringsAreHeapCopiesFromTheirSources)
{
    CScopedUserLocale userLocale("en_US");
    RefIntlSetCannotMake(false);
    struct ROW {
        int nItem;
        std::u16string strText;
    } rows[] = {
        {3, u"\xFA01/\xFA02/\xFA00"},                          // the language's date format,
        {60, u"Item 60"}, {78, u"Item 78"},                      // the international services object
        {235, u"January"}, {227, u"."}, {266, u":"},             // the locale texts
        {10, u""}, {209, u""}, {500, u""},                       // any other item
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nItem);
        LPWSTR16 pwz = SysGetIntlString(row.nItem, "EN");
        // An item without text must still come back as an allocated empty string; null is reserved
        // for the case below where the object cannot be made.
        ASSERT_NE(pwz, nullptr);
        EXPECT_EQ(WideText(pwz), row.strText);
        // Each returned string belongs to the caller and goes back to the engine heap.
        EngHeapFree(pwz);
    }

    // Item 104: items 3 to 9 (10 to 19 are empty), each ended by 0xFFFF.
    LPWSTR16 pwzJoined = SysGetIntlString(104, "EN");
    ASSERT_NE(pwzJoined, nullptr);
    std::u16string strExpected;
    strExpected += u"\xFA01/\xFA02/\xFA00" + std::u16string(1, char16_t(0xFFFF));
    // The digit is made by adding i to '0', which works only for single digits. Items 10 to 19 add
    // nothing to the expected text, not even an 0xFFFF mark.
    for (int i = 4; i <= 9; ++i)
        strExpected += u"Item " + std::u16string(1, char16_t(u'0' + i)) + char16_t(0xFFFF);
    EXPECT_EQ(WideText(pwzJoined), strExpected);
    EngHeapFree(pwzJoined);

    // Without the object its items (and the joined item) give no text at all; locale items do.
    RefIntlSetCannotMake(true);
    EXPECT_EQ(SysGetIntlString(3, "EN"), nullptr);
    EXPECT_EQ(SysGetIntlString(104, "EN"), nullptr);
    LPWSTR16 pwzMonth = SysGetIntlString(236, "EN");
    EXPECT_EQ(WideText(pwzMonth), u"February");
    EngHeapFree(pwzMonth);
    // The switch outlasts this test, so it is put back for whatever runs next.
    RefIntlSetCannotMake(false);
}

} // namespace
