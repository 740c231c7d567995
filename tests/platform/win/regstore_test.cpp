// regstore_test.cpp: keys, values, handles and status codes of the registry store.
#include "platform/userdirs.h"
#include "platform/win/registry.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every test starts from an empty registry: nothing in memory, no files.
class RegStoreTest : public ::testing::Test {
protected:
    // Both halves are needed. With only the files removed, keys already loaded would survive in
    // memory; with only the memory dropped, the next access could load what an earlier test had
    // written.
    void SetUp() override
    {
        RegStoreDropForTest();
        for (const auto& entry : std::filesystem::directory_iterator(PlatUserConfigDir())) {
            // rfind with position 0 can match only at the start of the name, so this is a prefix
            // test. Other entries in the configuration directory are left alone.
            if (entry.path().filename().string().rfind("registry", 0) == 0)
                std::filesystem::remove_all(entry.path());
        }
    }
    void TearDown() override { RegStoreDropForTest(); }

    // Creates or opens a key with all rights; fails the test when it cannot.
    HKEY Key(HKEY hParent, const char* pszSubKey, DWORD* pdwDisposition = nullptr)
    {
        // Stays null when the call fails, and the caller then goes on with a null handle. The
        // check is an EXPECT because the ASSERT macros return without a value and so cannot be
        // used in a function that returns one.
        HKEY h = nullptr;
        EXPECT_EQ(RegCreateKeyExA(hParent, pszSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                  &h, pdwDisposition),
                  ERROR_SUCCESS)
            << pszSubKey;
        return h;
    }
    // Stores the terminator along with the text, so "red" takes 4 bytes. The status is returned
    // unchecked because several tests call this expecting it to fail.
    static LSTATUS SetText(HKEY h, const char* pszName, const char* pszText)
    {
        return RegSetValueExA(h, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszText),
                              DWORD(std::strlen(pszText) + 1));
    }
    static std::string GetText(HKEY h, const char* pszName)
    {
        char buf[256] = {};
        // One byte is held back from the store. As the buffer starts zeroed, even a value saved
        // without a terminator ends in a zero and can be turned into a string.
        DWORD cb = sizeof(buf) - 1;
        // Every failure gives the same marker, so a value too long for the buffer reads as missing
        // too. Tests that care about the exact status call RegQueryValueExA themselves.
        if (RegQueryValueExA(h, pszName, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &cb) != ERROR_SUCCESS)
            return "<missing>";
        return std::string(buf);
    }
    static std::vector<std::string> SubKeys(HKEY h)
    {
        std::vector<std::string> names;
        // The list ends at the first index that fails, normally the one past the last sub-key. The
        // cap of 100 keeps a store that never reports the end from hanging the test, and it also
        // limits how many names can be returned.
        for (DWORD i = 0; i < 100; ++i) {
            char sz[256];
            if (RegEnumKeyA(h, i, sz, sizeof(sz)) != ERROR_SUCCESS)
                break;
            names.emplace_back(sz);
        }
        return names;
    }
};

TEST_F(RegStoreTest, CreateMakesEveryLevelAndReportsWhetherTheKeyIsNew)
{
    DWORD dwDisp = 0;
    HKEY h = Key(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10", &dwDisp);
    EXPECT_EQ(dwDisp, DWORD(REG_CREATED_NEW_KEY));
    RegCloseKey(h);

    // Differs from the first path in case and by a trailing backslash, and must still lead to the
    // same four-level key. The disposition is what proves that no second key was made beside the
    // first.
    h = Key(HKEY_CURRENT_USER, "SOFTWARE\\tavix\\QuillMark\\10\\", &dwDisp);
    EXPECT_EQ(dwDisp, DWORD(REG_OPENED_EXISTING_KEY)) << "names match whatever their case";
    RegCloseKey(h);

    HKEY hTavix = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\TAVIX", 0, KEY_READ, &hTavix), ERROR_SUCCESS);
    EXPECT_EQ(SubKeys(hTavix), std::vector<std::string>{"Quillmark"}) << "names keep the case they were made with";
    RegCloseKey(hTavix);

    HKEY hMissing = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nobody", 0, KEY_READ, &hMissing), ERROR_FILE_NOT_FOUND);
    // Level 10 exists but 11 below it does not. Opening fails at the missing last level and,
    // unlike creating, does not add it.
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\11", &hMissing), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegStoreTest, EmptyOrNullSubKeyOpensASecondHandleThatOutlivesTheFirst)
{
    struct ROW {
        const char* name;
        LSTATUS (*open)(HKEY, HKEY*);
    };
    // The lambdas capture nothing, so they convert to plain function pointers. That lets calls
    // with different parameter lists share one signature and one test body.
    const ROW rows[] = {
        {"RegOpenKeyExA empty", [](HKEY h, HKEY* p) { return RegOpenKeyExA(h, "", 0, KEY_ALL_ACCESS, p); }},
        {"RegOpenKeyExA null", [](HKEY h, HKEY* p) { return RegOpenKeyExA(h, nullptr, 0, KEY_ALL_ACCESS, p); }},
        {"RegOpenKeyA null", [](HKEY h, HKEY* p) { return RegOpenKeyA(h, nullptr, p); }},
        {"RegCreateKeyA empty", [](HKEY h, HKEY* p) { return RegCreateKeyA(h, "", p); }},
        {"RegCreateKeyExA empty", [](HKEY h, HKEY* p) {
             return RegCreateKeyExA(h, "", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, p, nullptr);
         }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each round finds the key left by the round before, with the old value still in it.
        // Writing row.name as the text makes every round's value different, so a stale one cannot
        // pass for the new one.
        HKEY hFirst = Key(HKEY_CURRENT_USER, "Second");
        HKEY hSecond = nullptr;
        ASSERT_EQ(row.open(hFirst, &hSecond), ERROR_SUCCESS);
        EXPECT_NE(hSecond, hFirst);
        EXPECT_EQ(SetText(hFirst, "Name", row.name), ERROR_SUCCESS);
        // The first handle is closed before the read, so the second one has to keep working by
        // itself and not as an alias of the first.
        EXPECT_EQ(RegCloseKey(hFirst), ERROR_SUCCESS);
        EXPECT_EQ(GetText(hSecond, "Name"), row.name) << "the second handle names the same key";
        EXPECT_EQ(RegCloseKey(hSecond), ERROR_SUCCESS);
    }
    // A second handle on a predefined root is a handle of its own.
    HKEY hRoot = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "", 0, KEY_READ, &hRoot), ERROR_SUCCESS);
    EXPECT_NE(hRoot, HKEY_CURRENT_USER);
    // The list also shows that opening the root with an empty name added no key to it.
    EXPECT_EQ(SubKeys(hRoot), std::vector<std::string>{"Second"});
    EXPECT_EQ(RegCloseKey(hRoot), ERROR_SUCCESS);
}

TEST_F(RegStoreTest, ValuesKeepTheirTypeAndBytesExactly)
{
    struct ROW {
        const char* name;
        DWORD dwType;
        std::string data;
    };
    // The lengths are spelled out where the data holds zero bytes, since building a std::string
    // from a bare literal would stop at the first zero. The types include values far outside the
    // usual small constants, and all 32 bits must come back unchanged.
    const ROW rows[] = {
        {"protected 8-bit text", 0xC0000006, std::string("Letter\0", 7)},
        {"yes/no flag", 0x80000009, std::string("\1\0\0\0", 4)},
        {"raw record with zeros", 0x80000001, std::string("\0\xff\0\x10", 4)},
        {"REG_SZ without terminator", REG_SZ, "abc"},
        {"empty binary", REG_BINARY, ""},
        {"16-bit text, lone surrogate", 0x80000007, std::string("A\0\x00\xD8\0\0", 6)},
        {"every bit of the type", 0xFFFFFFFF, "x"},
        {"protected link, odd size", 0xC0000008, std::string("\x22\0<", 3)},
    };
    HKEY h = Key(HKEY_CURRENT_USER, "Types");
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(RegSetValueExA(h, row.name, 0, row.dwType, reinterpret_cast<const BYTE*>(row.data.data()),
                                 DWORD(row.data.size())),
                  ERROR_SUCCESS);
        DWORD dwType = 0;
        BYTE buf[16] = {};
        DWORD cb = sizeof(buf);
        ASSERT_EQ(RegQueryValueExA(h, row.name, nullptr, &dwType, buf, &cb), ERROR_SUCCESS);
        EXPECT_EQ(dwType, row.dwType);
        // Comparing exactly cb bytes checks length and content together. The REG_SZ row has to
        // return 3 bytes for "abc", with no terminator added, and the empty row has to return 0.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), cb), row.data);
    }
    RegCloseKey(h);
}

// The size argument works both ways: it carries the buffer's capacity in and the value's size out.
// That is why cb is set again before each call that passes a buffer.
TEST_F(RegStoreTest, BufferSizesFollowTheQueryConventions)
{
    HKEY h = Key(HKEY_CURRENT_USER, "Sizes");
    const BYTE data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_EQ(RegSetValueExA(h, "Ten", 0, 0x8000000B, data, sizeof(data)), ERROR_SUCCESS);

    DWORD dwType = 0, cb = 0;
    EXPECT_EQ(RegQueryValueExA(h, "Ten", nullptr, &dwType, nullptr, &cb), ERROR_SUCCESS) << "size only";
    EXPECT_EQ(cb, 10u);
    EXPECT_EQ(dwType, 0x8000000Bu);

    BYTE buf[10] = {};
    cb = 4;
    dwType = 0;
    // Room for 4 bytes against a value of 10. The call fails but overwrites cb with 10, so a
    // caller can allocate that much and ask again.
    EXPECT_EQ(RegQueryValueExA(h, "Ten", nullptr, &dwType, buf, &cb), ERROR_MORE_DATA);
    EXPECT_EQ(cb, 10u) << "the size needed";
    EXPECT_EQ(dwType, 0x8000000Bu) << "the type is reported with ERROR_MORE_DATA too";

    cb = sizeof(buf);
    EXPECT_EQ(RegQueryValueExA(h, "ten", nullptr, nullptr, buf, &cb), ERROR_SUCCESS);
    EXPECT_EQ(std::memcmp(buf, data, sizeof(data)), 0);

    // A buffer without a size is refused, because its capacity would be unknown. Leaving out both
    // is a different case, which the deletion test uses to probe a key's state.
    EXPECT_EQ(RegQueryValueExA(h, "Ten", nullptr, nullptr, buf, nullptr), ERROR_INVALID_PARAMETER);
    cb = sizeof(buf);
    EXPECT_EQ(RegQueryValueExA(h, "Eleven", nullptr, nullptr, buf, &cb), ERROR_FILE_NOT_FOUND);
    // Null data is an error here because the size claims 4 bytes to read from it.
    EXPECT_EQ(RegSetValueExA(h, "Null", 0, REG_BINARY, nullptr, 4), ERROR_NOACCESS);
    RegCloseKey(h);
}

TEST_F(RegStoreTest, ValueNamesMatchWithoutCaseAndKeepTheFirstSpelling)
{
    HKEY h = Key(HKEY_CURRENT_USER, "Names");
    ASSERT_EQ(SetText(h, "Colour", "red"), ERROR_SUCCESS);
    // Replaces the data of the value above instead of adding another, so the key ends up with two
    // values: "Colour" and the default one.
    ASSERT_EQ(SetText(h, "COLOUR", "blue"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(h, nullptr, "default"), ERROR_SUCCESS);
    EXPECT_EQ(GetText(h, "colour"), "blue");
    EXPECT_EQ(GetText(h, ""), "default") << "null and empty both name the default value";

    char szName[32];
    // On input the count is the buffer's capacity including the terminator; on output it is the
    // length without it, 6 for "Colour". It has to be reset before the next call, or that call
    // would see a buffer of 6.
    DWORD cchName = sizeof(szName);
    ASSERT_EQ(RegEnumValueA(h, 0, szName, &cchName, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(szName, "Colour");
    EXPECT_EQ(cchName, 6u);
    cchName = sizeof(szName);
    // Index 2 is past the end only if both spellings share one entry. Had "COLOUR" become a value
    // of its own, it would be found here.
    EXPECT_EQ(RegEnumValueA(h, 2, szName, &cchName, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    EXPECT_EQ(RegDeleteValueA(h, "cOLOUR"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(h, "Colour"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetText(h, "Colour"), "<missing>");
    RegCloseKey(h);
}

TEST_F(RegStoreTest, DeletingAKeyWithSubKeysFailsAndChangesNothing)
{
    HKEY hParent = Key(HKEY_CURRENT_USER, "Tree");
    HKEY hChild = Key(hParent, "Child");
    ASSERT_EQ(SetText(hParent, "P", "parent"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(hChild, "C", "child"), ERROR_SUCCESS);
    const std::string strFile = RegRootFilePath(HKEY_CURRENT_USER);
    // This call throws when the file does not exist, so the test also relies on the changes above
    // having reached the disk without an explicit flush.
    const auto stampBefore = std::filesystem::last_write_time(strFile);
    const auto cbBefore = std::filesystem::file_size(strFile);

    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "tree"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(GetText(hParent, "P"), "parent");
    EXPECT_EQ(GetText(hChild, "C"), "child");
    EXPECT_EQ(SubKeys(hParent), std::vector<std::string>{"Child"});
    EXPECT_EQ(std::filesystem::last_write_time(strFile), stampBefore) << "the file was not rewritten";
    EXPECT_EQ(std::filesystem::file_size(strFile), cbBefore);

    // The leaf goes; its handle then answers ERROR_KEY_DELETED instead of touching freed memory.
    EXPECT_EQ(RegDeleteKeyA(hParent, "CHILD"), ERROR_SUCCESS);
    // With every output null the query asks only whether the value can be reached, which is enough
    // to show the state of the key.
    EXPECT_EQ(RegQueryValueExA(hChild, "C", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(SetText(hChild, "C", "again"), ERROR_KEY_DELETED);
    // The null buffer is reported although the key is deleted too: arguments are checked before
    // the key's state. The call after it passes a real buffer and gets the deleted status.
    EXPECT_EQ(RegEnumKeyA(hChild, 0, nullptr, 0), ERROR_INVALID_PARAMETER);
    char sz[8];
    EXPECT_EQ(RegEnumKeyA(hChild, 0, sz, sizeof(sz)), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteKeyA(hParent, "Child"), ERROR_FILE_NOT_FOUND);
    // A handle to a deleted key is still an open handle. It must be closed like any other, and
    // closing it succeeds.
    EXPECT_EQ(RegCloseKey(hChild), ERROR_SUCCESS);

    // A key made again under the old name is a new key: the old handle stays deleted.
    HKEY hOld = Key(hParent, "Again");
    HKEY hNew = nullptr;
    ASSERT_EQ(RegDeleteKeyA(hParent, "Again"), ERROR_SUCCESS);
    hNew = Key(hParent, "Again");
    // Both handles were obtained through the same path, yet only the newer one works. A handle is
    // therefore tied to the key it was opened on and does not look its name up again.
    EXPECT_EQ(SetText(hOld, "x", "y"), ERROR_KEY_DELETED);
    EXPECT_EQ(SetText(hNew, "x", "y"), ERROR_SUCCESS);
    RegCloseKey(hOld);
    RegCloseKey(hNew);

    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED) << "a root is never deleted";
    // Null is not taken as an empty name here, unlike in the open calls: the empty name above
    // names the key itself and is denied, while null is a bad argument.
    EXPECT_EQ(RegDeleteKeyA(hParent, nullptr), ERROR_INVALID_PARAMETER);
    RegCloseKey(hParent);
}

TEST_F(RegStoreTest, EnumerationAndKeyInfo)
{
    HKEY h = Key(HKEY_CURRENT_USER, "Enum");
    // Made out of order and in mixed case, so that neither creation order nor plain byte order
    // would give the expected list. Only the names matter, so each handle is closed at once.
    for (const char* psz : {"beta", "Alpha", "GAMMA", "a_b", "aZ"})
        RegCloseKey(Key(h, psz));
    // Letters fold to upper case for ordering, so '_' (0x5F) sorts after 'Z' (0x5A).
    EXPECT_EQ(SubKeys(h), (std::vector<std::string>{"Alpha", "aZ", "a_b", "beta", "GAMMA"}));

    char sz[8];
    DWORD cch = 5;                                   // "Alpha" needs 6 with its terminator
    EXPECT_EQ(RegEnumKeyExA(h, 0, sz, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    cch = 6;
    EXPECT_EQ(RegEnumKeyExA(h, 0, sz, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(cch, 5u);
    cch = sizeof(sz);
    // Five sub-keys take the indexes 0 to 4, so 5 is the first one past the end.
    EXPECT_EQ(RegEnumKeyExA(h, 5, sz, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    // Index 1 is "aZ", which needs 3 bytes with its terminator. This older call takes the size by
    // value, so it cannot report the length needed.
    EXPECT_EQ(RegEnumKeyA(h, 1, sz, 2), ERROR_MORE_DATA);

    const BYTE big[40] = {};
    ASSERT_EQ(RegSetValueExA(h, "Longest name", 0, REG_BINARY, big, 7), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(h, "Big", 0, 0x80000001, big, sizeof(big)), ERROR_SUCCESS);

    // Values come in the order they were first set; a too-small data buffer gets the size needed.
    char szName[32];
    DWORD cchName = sizeof(szName), dwType = 0, cbData = 3;
    BYTE data[64];
    // Index 1 is "Big", set second, although it would come first by name. Its name fits, so the
    // failure comes from the data alone: 40 bytes against room for 3.
    EXPECT_EQ(RegEnumValueA(h, 1, szName, &cchName, nullptr, &dwType, data, &cbData), ERROR_MORE_DATA);
    EXPECT_EQ(cbData, 40u);
    // Now the reverse: the data has ample room, but "Longest name" needs 13 bytes with its
    // terminator and only 3 are offered.
    cchName = 3;
    cbData = sizeof(data);
    EXPECT_EQ(RegEnumValueA(h, 0, szName, &cchName, nullptr, &dwType, data, &cbData), ERROR_MORE_DATA)
        << "a name that does not fit";
    cchName = sizeof(szName);
    EXPECT_EQ(RegEnumValueA(h, 0, szName, &cchName, nullptr, &dwType, data, &cbData), ERROR_SUCCESS);
    EXPECT_STREQ(szName, "Longest name");
    EXPECT_EQ(dwType, DWORD(REG_BINARY));
    EXPECT_EQ(cbData, 7u);

    // Each maximum is taken on its own: the longest name (12) belongs to one value and the largest
    // data (40) to the other. Name lengths leave out the terminator, so a caller sizing a buffer
    // from them has to add one.
    DWORD cSubKeys = 0, cchMaxSubKey = 0, cValues = 0, cchMaxValueName = 0, cbMaxValue = 0;
    ASSERT_EQ(RegQueryInfoKeyA(h, nullptr, nullptr, nullptr, &cSubKeys, &cchMaxSubKey, nullptr, &cValues,
                               &cchMaxValueName, &cbMaxValue, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(cSubKeys, 5u);
    EXPECT_EQ(cchMaxSubKey, 5u);
    EXPECT_EQ(cValues, 2u);
    EXPECT_EQ(cchMaxValueName, 12u);
    EXPECT_EQ(cbMaxValue, 40u);
    RegCloseKey(h);
}

TEST_F(RegStoreTest, DefaultValueOfASubKey)
{
    HKEY h = Key(HKEY_CLASSES_ROOT, ".qmd");
    // Creates the missing levels "shell" and "open" on the way. The text is measured up to its
    // terminator, 18 characters plus one, so the 3 passed in does not cut it and the size read
    // back is 19.
    EXPECT_EQ(RegSetValueA(h, "shell\\open", REG_SZ, "Quillmark.Document", 3), ERROR_SUCCESS)
        << "the size given is not used";
    char buf[64] = {};
    LONG cb = sizeof(buf);
    ASSERT_EQ(RegQueryValueA(h, "Shell\\Open", buf, &cb), ERROR_SUCCESS);
    EXPECT_STREQ(buf, "Quillmark.Document");
    EXPECT_EQ(cb, 19);
    cb = 4;
    EXPECT_EQ(RegQueryValueA(h, "shell\\open", buf, &cb), ERROR_MORE_DATA);
    EXPECT_EQ(cb, 19);

    // A key without a default value reads as an empty text; a missing key is not found.
    cb = sizeof(buf);
    // "shell" exists only because it was a level on the path to "open", and nothing ever gave it a
    // default value. The size of 1 counts the lone terminator.
    EXPECT_EQ(RegQueryValueA(h, "shell", buf, &cb), ERROR_SUCCESS);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(cb, 1);
    EXPECT_EQ(RegQueryValueA(h, "nothing", buf, &cb), ERROR_FILE_NOT_FOUND);
    const DWORD dw = 7;
    ASSERT_EQ(RegSetValueExA(h, nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), 4), ERROR_SUCCESS);
    cb = sizeof(buf);
    // A null sub-key reads the default value of h itself, which has just become a REG_DWORD. This
    // call returns text only, so another type is an error and not a conversion.
    EXPECT_EQ(RegQueryValueA(h, nullptr, buf, &cb), ERROR_INVALID_DATA);
    EXPECT_EQ(RegSetValueA(h, "x", REG_BINARY, "x", 2), ERROR_INVALID_PARAMETER);
    RegCloseKey(h);
}

TEST_F(RegStoreTest, ClosedOrUnknownHandlesAnswerInvalidHandle)
{
    HKEY hClosed = Key(HKEY_CURRENT_USER, "Closed");
    ASSERT_EQ(RegCloseKey(hClosed), ERROR_SUCCESS);
    // A number picked by hand, not obtained from any open or create call. Together with hClosed it
    // covers a handle that was never valid and one that no longer is.
    const HKEY hUnknown = reinterpret_cast<HKEY>(uintptr_t(0x7777));
    for (HKEY h : {hClosed, hUnknown}) {
        // The remaining arguments are well formed, so the handle is the only thing each call can
        // object to. Nothing is opened, and hOut therefore needs no closing.
        char sz[16];
        DWORD cch = sizeof(sz), cb = 0;
        HKEY hOut = nullptr;
        // For hClosed this is a second close. It has to report the error and not succeed quietly.
        EXPECT_EQ(RegCloseKey(h), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegOpenKeyExA(h, "", 0, KEY_READ, &hOut), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegCreateKeyA(h, "x", &hOut), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegQueryValueExA(h, "x", nullptr, nullptr, nullptr, &cb), ERROR_INVALID_HANDLE);
        EXPECT_EQ(SetText(h, "x", "y"), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteValueA(h, "x"), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteKeyA(h, "x"), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegEnumKeyExA(h, 0, sz, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegEnumValueA(h, 0, sz, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegQueryInfoKeyA(h, nullptr, nullptr, nullptr, &cb, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr),
                  ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegFlushKey(h), ERROR_INVALID_HANDLE);
    }
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS) << "closing a root is allowed and changes nothing";
    EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(RegStoreTest, AccessRightsOfAHandleAreEnforced)
{
    RegCloseKey(Key(HKEY_CURRENT_USER, "Rights\\Existing"));
    HKEY hRead = nullptr, hWrite = nullptr, hOut = nullptr;
    // Two handles on one key with different rights. The checks below show that rights belong to
    // the handle: what one is refused, the other may do at the same moment.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Rights", 0, KEY_READ, &hRead), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Rights", 0, KEY_SET_VALUE, &hWrite), ERROR_SUCCESS);
    EXPECT_EQ(SetText(hRead, "x", "y"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueA(hRead, "x"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCreateKeyExA(hRead, "New", 0, nullptr, 0, KEY_READ, nullptr, &hOut, nullptr), ERROR_ACCESS_DENIED)
        << "making a sub-key needs KEY_CREATE_SUB_KEY";
    EXPECT_EQ(RegCreateKeyExA(hRead, "existing", 0, nullptr, 0, KEY_READ, nullptr, &hOut, nullptr), ERROR_SUCCESS)
        << "opening one that exists does not";
    RegCloseKey(hOut);
    EXPECT_EQ(SetText(hWrite, "x", "y"), ERROR_SUCCESS);
    // KEY_SET_VALUE alone does not include reading, not even of a value this same handle has just
    // written. The text is then read back through hRead.
    EXPECT_EQ(RegQueryValueExA(hWrite, "x", nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
    EXPECT_EQ(GetText(hRead, "x"), "y");
    RegCloseKey(hRead);
    RegCloseKey(hWrite);

    HKEY hGeneric = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Rights", 0, GENERIC_WRITE, &hGeneric), ERROR_SUCCESS);
    EXPECT_EQ(SetText(hGeneric, "g", "w"), ERROR_SUCCESS) << "GENERIC_WRITE stands for KEY_WRITE";
    RegCloseKey(hGeneric);
}

TEST_F(RegStoreTest, SubKeyPathsAreChecked)
{
    struct ROW {
        const char* name;
        const char* pszSubKey;
        LSTATUS lsCreate;
    };
    // The string is 256 bytes long, and skipping its first character gives the 255-byte name, so
    // the two rows sit on either side of the limit.
    const std::string strLong(256, 'k');
    std::string strDeep = "d";
    // Starts from one level and appends 511 more, which makes exactly 512. One further level below
    // gives the first depth that is refused.
    for (int i = 1; i < 512; ++i)
        strDeep += "\\d";
    const std::string strTooDeep = strDeep + "\\d";
    // The rows hold pointers into the strings above, which must stay alive and unchanged while the
    // table is in use.
    const ROW rows[] = {
        {"leading backslash", "\\Software", ERROR_BAD_PATHNAME},
        {"empty level", "A\\\\B", ERROR_BAD_PATHNAME},
        {"trailing backslash", "A\\B\\", ERROR_SUCCESS},
        {"name of 256 bytes", strLong.c_str(), ERROR_INVALID_PARAMETER},
        {"name of 255 bytes", strLong.c_str() + 1, ERROR_SUCCESS},
        {"512 levels", strDeep.c_str(), ERROR_SUCCESS},
        {"513 levels", strTooDeep.c_str(), ERROR_INVALID_PARAMETER},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Reset for every row, so a refused path leaves it null and only handles really obtained
        // are closed.
        HKEY h = nullptr;
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, row.pszSubKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                                  nullptr),
                  row.lsCreate);
        if (h != nullptr)
            RegCloseKey(h);
    }
}

TEST_F(RegStoreTest, EachRootIsItsOwnTreeAndFile)
{
    const HKEY roots[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT, HKEY_USERS, HKEY_CURRENT_CONFIG};
    // All roots are written before any is read. If two of them shared a tree, the later write
    // would replace the earlier text and the second loop would find the wrong path.
    for (HKEY hRoot : roots) {
        HKEY h = Key(hRoot, "Same");
        ASSERT_EQ(SetText(h, "Root", RegRootFilePath(hRoot).c_str()), ERROR_SUCCESS);
        RegCloseKey(h);
    }
    for (HKEY hRoot : roots) {
        const std::string strFile = RegRootFilePath(hRoot);
        SCOPED_TRACE(strFile);
        HKEY h = nullptr;
        ASSERT_EQ(RegOpenKeyExA(hRoot, "Same", 0, KEY_READ, &h), ERROR_SUCCESS);
        EXPECT_EQ(GetText(h, "Root"), strFile);
        EXPECT_TRUE(std::filesystem::exists(strFile));
        RegCloseKey(h);
    }

    // The performance and dynamic-data roots are names only: nothing opens or is made below them.
    for (HKEY hRoot : {HKEY_PERFORMANCE_DATA, HKEY_DYN_DATA}) {
        // The two calls fail differently: opening finds nothing, while creating is denied. With no
        // file behind these roots, their path is empty.
        HKEY h = nullptr;
        EXPECT_EQ(RegOpenKeyExA(hRoot, "Anything", 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(RegCreateKeyA(hRoot, "Anything", &h), ERROR_ACCESS_DENIED);
        EXPECT_EQ(SetText(hRoot, "x", "y"), ERROR_ACCESS_DENIED);
        EXPECT_EQ(RegRootFilePath(hRoot), "");
    }
}

TEST_F(RegStoreTest, ThreadsChangingTheStoreAtOnceLoseNothing)
{
    constexpr int kThreads = 4, kValues = 5;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The threads use separate keys but share the parent "Threads" and the root's single file,
        // so an update that wrote back an old copy of the tree would lose another thread's values.
        // Nothing is asserted inside; a failed call shows up later as a missing key or value.
        threads.emplace_back([t] {
            HKEY h = nullptr;
            const std::string strKey = "Threads\\T" + std::to_string(t);
            if (RegCreateKeyA(HKEY_CURRENT_USER, strKey.c_str(), &h) != ERROR_SUCCESS)
                return;
            for (int i = 0; i < kValues; ++i) {
                // Gives every thread and index a number of its own, for example 304 for thread 3
                // and value 4, so data stored under the wrong key is noticed too.
                const DWORD dw = DWORD(t * 100 + i);
                RegSetValueExA(h, ("V" + std::to_string(i)).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), 4);
            }
            RegCloseKey(h);
        });
    }
    // All writers must have finished before the store is dropped from memory, and their
    // std::thread objects must be joined before they are destroyed.
    for (std::thread& th : threads)
        th.join();
    RegStoreDropForTest();                     // what reached the file, not only memory
    for (int t = 0; t < kThreads; ++t) {
        HKEY h = nullptr;
        ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, ("Threads\\T" + std::to_string(t)).c_str(), &h), ERROR_SUCCESS);
        for (int i = 0; i < kValues; ++i) {
            DWORD dw = 0, cb = 4;
            ASSERT_EQ(RegQueryValueExA(h, ("V" + std::to_string(i)).c_str(), nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(&dw), &cb),
                      ERROR_SUCCESS);
            EXPECT_EQ(dw, DWORD(t * 100 + i));
        }
        RegCloseKey(h);
    }
}

}  // namespace
