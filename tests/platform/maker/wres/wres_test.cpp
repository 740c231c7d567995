// wres_test.cpp: the resource library: texts by module and number, missing texts, where the
// file is found, and damaged files that must be refused without a crash.
#include "buildpaths.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "support/testhome.h"
#include "wrestest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

// Builds small resource images in memory, writes them below the test home folder and drives the
// resource library over them, from the raw image check up to text lookup. The fixture puts a good
// image in use before each of its tests, and the damage tests alter copies of it and expect both
// the check and the file loader to refuse them. The file in use is state shared by the whole
// process, so the tests that choose one reset the library when done. Further tests cover the
// default path taken from an environment variable, the resource file of the build and the filling
// of numbered arguments.
std::vector<RESMODULE> WresTestModules()
{
    return {{0, {{100, "Hello"}, {101, ""}, {4034, "Größe"}}}, {0xFFFB, {{100, "Shared"}}}};
}

// The stream truncates, so a loop can write the same name again and again without leftovers of a
// longer file. It closes as the function returns, so the bytes are handed to the system before the
// caller opens the path.
std::string WresTestWriteFile(const std::string& strName, const std::vector<uint8_t>& bytes)
{
    const std::string strPath = TestHome() + "/" + strName;
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return strPath;
}

namespace {

// Gives a loaded text back through the library's own release routine, even when a failed ASSERT
// leaves the test early. A unique_ptr does not call its deleter for null, so a missing text needs
// no special case.
struct FreeString {
    void operator()(char* p) const { WresFreeString(p); }
};
using WRESTEXT = std::unique_ptr<char, FreeString>;

class Wres : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The image is kept as well as written, because the damage tests need its bytes to copy
        // and alter.
        m_image = ResWriteImage(WresTestModules());
        ASSERT_TRUE(WresUseFile(WresTestWriteFile("good.qrs", m_image).c_str()));
    }
    void TearDown() override { WresReset(); }

    // A damaged file must be refused and leave the good file in use.
    void ExpectRefused(const std::vector<uint8_t>& bytes)
    {
        // The check alone, over a block exactly the file's size, so that a sanitizer build sees
        // any read past its end.
        const std::unique_ptr<uint8_t[]> pExact(new uint8_t[bytes.size()]);
        // An empty vector may answer a null data(), which memcpy must not be given even for a
        // length of 0. The truncation test starts with exactly that case.
        if (!bytes.empty())
            std::memcpy(pExact.get(), bytes.data(), bytes.size());
        std::vector<RESMODULEVIEW> modules;
        std::string strError;
        EXPECT_FALSE(ResCheckImage(pExact.get(), bytes.size(), modules, strError));
        // Clears the error first, so that the code read below can only come from this refusal.
        SetLastError(0);
        EXPECT_FALSE(WresUseFile(WresTestWriteFile("bad.qrs", bytes).c_str()));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
        // The bad image has a file name of its own, so finding "Hello" shows that the library
        // still answers from the good one.
        WRESTEXT p(WresLoadString(kWresModuleLanguage, 100));
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p.get(), "Hello");
    }

    static void Put32(std::vector<uint8_t>& v, size_t off, uint32_t n)
    {
        // Stores the lowest byte first, as the image's fields are laid out: 4096 (0x1000) becomes
        // 00 10 00 00. The caller must leave room for four bytes at off.
        for (int i = 0; i < 4; ++i)
            v[off + i] = static_cast<uint8_t>(n >> (8 * i));
    }

    std::vector<uint8_t> m_image;
};

TEST_F(Wres, TextsByModuleAndNumber)
{
    struct ROW { const char* name; UINT module; UINT number; const char* expected; };
    const ROW rows[] = {
        {"language text", kWresModuleLanguage, 100, "Hello"},
        {"the same number in the shared module", kWresModuleShared, 100, "Shared"},
        {"UTF-8 text", kWresModuleLanguage, 4034, "Größe"},
        {"an empty text is a text", kWresModuleLanguage, 101, ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WRESTEXT p(WresLoadString(r.module, r.number));
        // The null check comes first because it is what tells the empty text 101, a valid pointer
        // to "", from a text that is missing.
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p.get(), r.expected);
    }
}

TEST_F(Wres, MissingTextsAnswerNone)
{
    struct ROW { const char* name; UINT module; UINT number; };
    // Module 0 holds 100, 101 and 4034, so 102 falls in a gap, 1 lies before the first and 65535
    // after the last. The last two rows separate a known module without the number from an unknown
    // module.
    const ROW rows[] = {
        {"number between two texts", kWresModuleLanguage, 102},
        {"number below the first", kWresModuleLanguage, 1},
        {"number past the last", kWresModuleLanguage, 65535},
        {"number of the other module only", kWresModuleShared, 4034},
        {"module the file does not hold", 7, 100},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SetLastError(0);
        EXPECT_EQ(WresLoadString(r.module, r.number), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    }
    // Releasing null must be harmless, since a failed lookup answers null.
    WresFreeString(nullptr);
}

TEST_F(Wres, DamagedFilesAreRefused)
{
    // Offsets into the image: the header, the first module entry at 16, the first index entry
    // at 16 + 2 * 12 = 40, the second at 52.
    struct ROW { const char* name; std::function<void(std::vector<uint8_t>&)> damage; };
    // In a module entry, +4 is the text count and +8 the index offset; in an index entry, +0 is
    // the number, +4 the text's offset and +8 its length. For example, length 4 for "Hello" makes
    // the check find 'o' where the terminator belongs, and 99 at offset 52 puts the second number
    // below the first, 100.
    const ROW rows[] = {
        {"wrong magic", [](auto& v) { v[0] = 'X'; }},
        {"unknown version", [](auto& v) { v[4] = 2; }},
        {"size field disagrees with the file", [](auto& v) { Put32(v, 8, 4096); }},
        {"module count past the end", [](auto& v) { v[6] = 0xFF; v[7] = 0xFF; }},
        {"index offset past the end", [](auto& v) { Put32(v, 16 + 8, 0x7FFFFFF0); }},
        {"text count past the end", [](auto& v) { Put32(v, 16 + 4, 0x10000000); }},
        {"text offset past the end", [](auto& v) { Put32(v, 40 + 4, 0xFFFFFFF0); }},
        {"text length past the end", [](auto& v) { Put32(v, 40 + 8, 0x1000); }},
        {"text length one short of its terminator", [](auto& v) { Put32(v, 40 + 8, 4); }},
        {"numbers out of order", [](auto& v) { Put32(v, 52, 99); }},
        // The last text ("Shared", index entry at 76) would have its terminator past the end.
        {"last text's terminator past the end", [](auto& v) { Put32(v, 76 + 8, 7); }},
        {"a module listed twice", [](auto& v) { v[28] = 0; v[29] = 0; }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row damages a fresh copy, so a refusal is due to that row's change alone.
        std::vector<uint8_t> bytes = m_image;
        r.damage(bytes);
        ExpectRefused(bytes);
    }
}

TEST_F(Wres, EveryTruncationIsRefused)
{
    // Runs from the empty file to one byte short; the full length is left out because that is the
    // good image.
    for (size_t cb = 0; cb < m_image.size(); ++cb) {
        SCOPED_TRACE(cb);
        ExpectRefused(std::vector<uint8_t>(m_image.begin(), m_image.begin() + cb));
    }
}

TEST_F(Wres, NoSingleByteDamageReadsOutsideTheFile)
{
    // Whatever one damaged byte does, the check either refuses the file or every text it then
    // answers lies inside the file and ends there.
    const uint8_t values[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
    for (size_t off = 0; off < m_image.size(); ++off) {
        for (uint8_t value : values) {
            std::vector<uint8_t> bytes = m_image;
            bytes[off] = value;
            std::vector<RESMODULEVIEW> modules;
            std::string strError;
            if (!ResCheckImage(bytes.data(), bytes.size(), modules, strError)) {
                // A refusal must also say why.
                EXPECT_FALSE(strError.empty());
                continue;
            }
            for (const RESMODULEVIEW& m : modules) {
                // The three numbers of module 0 and one that was never stored. Damage may have
                // changed a number in the index, so not finding one is a valid answer here.
                for (uint32_t n : {1u, 100u, 101u, 4034u}) {
                    const char* psz = ResFindText(bytes.data(), m, n);
                    if (psz == nullptr)
                        continue;
                    const auto* p = reinterpret_cast<const uint8_t*>(psz);
                    // The two bounds are asserted before memchr, because its length is the
                    // distance from p to the end and would be meaningless for a pointer outside
                    // the buffer.
                    ASSERT_GE(p, bytes.data()) << "offset " << off;
                    ASSERT_LT(p, bytes.data() + bytes.size()) << "offset " << off;
                    EXPECT_NE(std::memchr(p, 0, bytes.data() + bytes.size() - p), nullptr);
                }
            }
        }
    }
}

TEST_F(Wres, MissingFileIsReportedAndChangesNothing)
{
    EXPECT_FALSE(WresUseFile((TestHome() + "/absent.qrs").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // The failed call must leave the fixture's file in use, so its text is still found.
    WRESTEXT p(WresLoadString(kWresModuleLanguage, 100));
    EXPECT_NE(p, nullptr);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* pszName, const std::string& strValue) : m_strName(pszName)
    {
        // The old value is copied before setenv, which may invalidate the pointer getenv answered.
        // The flag keeps a variable that was set to an empty value apart from one that was not
        // set.
        if (const char* psz = std::getenv(pszName)) {
            m_bHad = true;
            m_strOld = psz;
        }
        setenv(pszName, strValue.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_bHad)
            setenv(m_strName.c_str(), m_strOld.c_str(), 1);
        else
            unsetenv(m_strName.c_str());
    }

private:
    std::string m_strName;
    std::string m_strOld;
    bool m_bHad = false;
};

TEST(WresDefault, TheVariableNamesTheFileOrItsFolder)
{
    const std::string strDir = TestHome() + "/res";
    ASSERT_TRUE(PathEnsureDir(strDir));
    const std::string strFile = strDir + "/" + kWresFileName;
    // Moves the image to the name the library looks for inside a folder, so that both rows below
    // lead to the same file.
    std::rename(WresTestWriteFile("default.qrs", ResWriteImage(WresTestModules())).c_str(), strFile.c_str());

    struct ROW { const char* name; std::string value; };
    const ROW rows[] = {{"a folder", strDir}, {"a file", strFile}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ScopedEnv env(kWresPathVariable, r.value);
        // The reset follows the change of the variable, so that the library looks for its file
        // anew instead of answering from the one opened in the row before.
        WresReset();
        EXPECT_EQ(WresDefaultPath(), strFile);
        WRESTEXT p(WresLoadString(kWresModuleShared, 100));
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p.get(), "Shared");
    }

    ScopedEnv env(kWresPathVariable, TestHome() + "/nowhere.qrs");
    WresReset();
    EXPECT_EQ(WresLoadString(kWresModuleLanguage, 100), nullptr);
    // With no file to read the error differs from the one for a text that an open file lacks.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
    WresReset();
}

TEST(WresBuilt, TheBuildsResourceFileLoads)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    struct ROW { UINT module; UINT number; };
    const ROW rows[] = {{kWresModuleLanguage, 5477}, {kWresModuleLanguage, 4034}, {kWresModuleShared, 0x8000}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.number);
        WRESTEXT p(WresLoadString(r.module, r.number));
        ASSERT_NE(p, nullptr);
        EXPECT_GT(std::strlen(p.get()), 0u);
    }
    WresReset();
}

}  // namespace

namespace {

TEST(WresFormat, NumberedArgumentsFillTheirPlaces)
{
    // The null in the middle tests "%2", while "%4" lies beyond the count of 3; both must come out
    // as nothing. The count decides and not the array, so "%1" with a count of 0 is empty too.
    const LPCSTR apsz[] = {"one", nullptr, "three"};
    struct ROW {
        const char* pszFormat;
        int cArgs;
        const char* pszExpected;
    } rows[] = {
        {"%1 and %3", 3, "one and three"},
        {"%3%1", 3, "threeone"},
        {"a null or missing argument: [%2][%4]", 3, "a null or missing argument: [][]"},
        {"100%% and %x and a last %", 3, "100% and %x and a last %"},
        {"only %1", 0, "only "},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszFormat);
        LPSTR psz = WresFormatString(row.pszFormat, apsz, row.cArgs);
        ASSERT_NE(psz, nullptr);
        EXPECT_STREQ(psz, row.pszExpected);
        WresFreeString(psz);
    }
    EXPECT_EQ(WresFormatString(nullptr, apsz, 3), nullptr);
}

} // namespace
