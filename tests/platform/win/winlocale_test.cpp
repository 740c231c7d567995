// winlocale_test.cpp: the user's locale from the environment, locale information with its
// buffer rules, the code page, and private-profile files.
#include "platform/userdirs.h"
#include "platform/win/process.h"
#include "platform/win/profile.h"
#include "platform/win/winlocale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

// Sets the three locale variables for one test and puts them back afterwards.
class LocaleEnvTest : public ::testing::Test {
protected:
    // Saves the three variables before clearing them, so the locale of the machine that runs the
    // tests decides no answer. The order matters: cleared first, the old values would be lost and
    // TearDown could not put them back.
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            char sz[256] = {};
            // The call answers the number of characters copied, so 0 stands for an unset and for
            // an empty variable alike. An empty one is therefore put back as unset, which the
            // locale lookup treats the same way.
            m_bHad[i] = GetEnvironmentVariableA(kVars[i], sz, sizeof sz) != 0;
            m_strOld[i] = sz;
        }
        SetLocaleVars(nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        // A null value removes the variable, so one that SetUp did not find is not left behind as
        // an empty string.
        for (int i = 0; i < 3; ++i)
            SetEnvironmentVariableA(kVars[i], m_bHad[i] ? m_strOld[i].c_str() : nullptr);
    }
    // A null argument removes its variable. All three are written on every call, so nothing
    // carries over from an earlier row.
    static void SetLocaleVars(const char* pszAll, const char* pszMessages, const char* pszLang)
    {
        SetEnvironmentVariableA("LC_ALL", pszAll);
        SetEnvironmentVariableA("LC_MESSAGES", pszMessages);
        SetEnvironmentVariableA("LANG", pszLang);
    }
    // Fetches one locale text and checks the count that comes with it. The count includes the
    // closing zero: "Monday" answers 7 and an empty text answers 1, so n above 0 holds for empty
    // texts too. On a failed call both checks report, and the caller gets an empty string.
    static std::string Info(LCID lcid, LCTYPE type)
    {
        char sz[128] = {};
        const int n = GetLocaleInfoA(lcid, type, sz, sizeof sz);
        EXPECT_GT(n, 0) << std::hex << type;
        EXPECT_EQ(size_t(n), std::strlen(sz) + 1);
        return sz;
    }
    // The index ties a name to its entries in m_bHad and m_strOld. SetLocaleVars names the
    // variables itself, so a change here must be made there as well.
    static constexpr const char* kVars[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    bool m_bHad[3] = {};
    std::string m_strOld[3];
};

// The first variable that is neither unset nor empty decides, in the order LC_ALL, LC_MESSAGES,
// LANG. With en_GB, fr_CA.UTF-8 and de_DE the answer is 0x809, from LC_ALL alone. What follows the
// dot or the @ does not change the answer. "C" in LC_ALL still wins over a German LANG and gives
// 0x409, as does an unknown name.
TEST_F(LocaleEnvTest, UserLocaleComesFromTheFirstVariableSet)
{
    struct ROW {
        const char* pszAll;
        const char* pszMessages;
        const char* pszLang;
        LCID lcid;
    } rows[] = {
        {nullptr, nullptr, nullptr, 0x409},
        {nullptr, nullptr, "de_DE.UTF-8", 0x407},
        {nullptr, "fr_CA.UTF-8", "de_DE.UTF-8", 0xC0C},
        {"en_GB", "fr_CA.UTF-8", "de_DE", 0x809},
        {"", "", "es_ES.UTF-8@euro", 0xC0A},      // an empty variable counts as not set
        {"C", nullptr, "de_DE", 0x409},
        {"POSIX", nullptr, nullptr, 0x409},
        {"C.UTF-8", nullptr, nullptr, 0x409},
        {"de_BE.UTF-8", nullptr, nullptr, 0x407},  // a known language elsewhere: its first entry
        {"xx_YY", nullptr, nullptr, 0x409},
        {"pt_PT", nullptr, nullptr, 0x816},
        {"en_JM", nullptr, nullptr, 0x2009},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::string(row.pszAll ? row.pszAll : "-") + "/" + (row.pszMessages ? row.pszMessages : "-") +
                     "/" + (row.pszLang ? row.pszLang : "-"));
        SetLocaleVars(row.pszAll, row.pszMessages, row.pszLang);
        EXPECT_EQ(GetUserDefaultLCID(), row.lcid);
    }
    // The way back gives the bare name without an encoding. An unknown LCID gives null here, not
    // the 0x409 fallback that unknown names get.
    EXPECT_STREQ(PlatLocaleNameFromLcid(0xC0C), "fr_CA");
    EXPECT_EQ(PlatLocaleNameFromLcid(0x1234), nullptr);
    EXPECT_EQ(GetACP(), 65001u);
}

TEST_F(LocaleEnvTest, EnglishUnitedStatesTextsHaveWin32sMeaning)
{
    // The machine may or may not have the locale: these answers are the same either way.
    struct ROW {
        // Days count from Monday, so LOCALE_SDAYNAME1 + 6 is Sunday, and the first day of the
        // week, "6", is Sunday by the same count from 0. The thirteenth month is a valid question
        // with an empty answer, not an error.
        LCTYPE type;
        const char* pszText;
    } rows[] = {
        {LOCALE_SDAYNAME1, "Monday"},        {LOCALE_SDAYNAME1 + 6, "Sunday"},
        {LOCALE_SABBREVDAYNAME1 + 2, "Wed"}, {LOCALE_SMONTHNAME1, "January"},
        {LOCALE_SMONTHNAME1 + 11, "December"}, {LOCALE_SABBREVMONTHNAME1 + 8, "Sep"},
        {LOCALE_SMONTHNAME13, ""},           {LOCALE_SABBREVMONTHNAME13, ""},
        {LOCALE_SDECIMAL, "."},              {LOCALE_STHOUSAND, ","},
        {LOCALE_SGROUPING, "3;0"},           {LOCALE_SCURRENCY, "$"},
        {LOCALE_S1159, "AM"},                {LOCALE_S2359, "PM"},
        {LOCALE_SDATE, "/"},                 {LOCALE_STIME, ":"},
        {LOCALE_IMEASURE, "1"},              {LOCALE_IFIRSTDAYOFWEEK, "6"},
        {LOCALE_IDEFAULTANSICODEPAGE, "65001"}, {LOCALE_ILANGUAGE, "0409"},
        {LOCALE_IPOSSYMPRECEDES, "1"},       {LOCALE_IPOSSEPBYSPACE, "0"},
        {LOCALE_SLIST, ","},
    };
    SetLocaleVars(nullptr, nullptr, "en_US.UTF-8");
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.type);
        // Asked twice: through the user default, which LANG has just made en_US, and by the
        // explicit 0x409 with LOCALE_NOUSEROVERRIDE. Both ways must give the same text.
        EXPECT_EQ(Info(LOCALE_USER_DEFAULT, row.type), row.pszText);
        EXPECT_EQ(Info(0x409, row.type | LOCALE_NOUSEROVERRIDE), row.pszText);
    }
}

TEST_F(LocaleEnvTest, BufferRulesAndErrors)
{
    // Eight bytes are chosen to fit "January" and its zero exactly, while "September" needs ten.
    char sz[8] = {};
    // A null buffer with size 0 asks for the size needed and writes nothing.
    EXPECT_EQ(GetLocaleInfoA(0x409, LOCALE_SMONTHNAME1, nullptr, 0), 8);   // "January" and its 0
    SetLastError(0);
    EXPECT_EQ(GetLocaleInfoA(0x409, LOCALE_SMONTHNAME1 + 8, sz, sizeof sz), 0);   // "September"
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(GetLocaleInfoA(0x409, LOCALE_SMONTHNAME1, sz, sizeof sz), 8);
    EXPECT_STREQ(sz, "January");
    // An unknown locale and an unknown type both answer 0; only the last error tells them apart.
    EXPECT_EQ(GetLocaleInfoA(0x1234, LOCALE_SMONTHNAME1, sz, sizeof sz), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetLocaleInfoA(0x409, 0x7777, sz, sizeof sz), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FLAGS));
    // Null is accepted only together with size 0. With a size of 4 it is a bad argument, not a
    // question about the size.
    EXPECT_EQ(GetLocaleInfoA(0x409, LOCALE_SDECIMAL, nullptr, 4), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(PrivateProfile, ReadsValuesSectionsAndKeys)
{
    // The file goes into the per-user data folder because the bare-name lookup at the end of the
    // test must find the same file.
    const std::string strPath = PlatUserDataDir() + "/profile-test.ini";
    // The stream is a temporary, so it is closed, and its text written out, at the end of this
    // statement, before the first read.
    std::ofstream(strPath) << "; a comment\n"
                              "[EN]\n"
                              "  MarginTop = 1in  \n"
                              "Quoted=\"  spaced \"\n"
                              "Empty=\n"
                              "[uk]\n"
                              "margintop=2.5cm\n";
    struct ROW {
        const char* name;
        const char* pszSection;
        const char* pszKey;
        const char* pszDefault;
        // The answer leaves out the final zero. A value cut to 4 bytes keeps 3 characters, "2.5".
        // A list ends with two zeros, so 4 bytes leave room for "EN" only, and the answer is 2.
        DWORD nSize;
        // Lists hold zeros between their names, so their expected texts are built with an explicit
        // length; a plain literal would stop at the first zero.
        std::string strText;
        DWORD dwAnswer;
    } rows[] = {
        {"a value, trimmed", "EN", "MarginTop", "x", 64, "1in", 3},
        {"names compare without case", "UK", "MARGINTOP", "x", 64, "2.5cm", 5},
        {"quotes go", "EN", "Quoted", "", 64, "  spaced ", 9},
        {"an empty value is a value", "EN", "Empty", "dflt", 64, "", 0},
        {"a missing key gives the default", "EN", "Nothing", "dflt  ", 64, "dflt", 4},
        {"a missing section gives the default", "DE", "MarginTop", nullptr, 64, "", 0},
        {"a value cut to the buffer", "UK", "MarginTop", "", 4, "2.5", 3},
        {"section names", nullptr, nullptr, "", 64, std::string("EN\0uk\0", 6), 6},
        {"key names", "EN", nullptr, "", 64, std::string("MarginTop\0Quoted\0Empty\0", 23), 23},
        {"a cut list keeps both ends", nullptr, nullptr, "", 4, std::string("EN", 2), 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        char sz[64];
        // Filled with a letter so that the zero checked at sz[n] must have been written by the
        // call.
        std::memset(sz, 'Z', sizeof sz);
        const DWORD n = GetPrivateProfileStringA(row.pszSection, row.pszKey, row.pszDefault, sz, row.nSize,
                                                 strPath.c_str());
        EXPECT_EQ(n, row.dwAnswer);
        // Built from the count, so zeros inside a list are compared too. For "EN" and "uk" that is
        // 6 characters, and sz[6] below is the second zero that ends the list.
        EXPECT_EQ(std::string(sz, n), row.strText);
        EXPECT_EQ(sz[n], '\0');
    }
    // A name without a folder is looked for in the per-user data folder.
    char sz[16] = {};
    EXPECT_EQ(GetPrivateProfileStringA("uk", "MarginTop", "", sz, sizeof sz, "profile-test.ini"), 5u);
    SetLastError(0);
    // A missing file still gives the default and its length, so only the last error shows that no
    // file was read.
    EXPECT_EQ(GetPrivateProfileStringA("uk", "MarginTop", "none", sz, sizeof sz, "missing.ini"), 4u);
    EXPECT_STREQ(sz, "none");
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

} // namespace
