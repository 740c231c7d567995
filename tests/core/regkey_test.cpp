// regkey_test.cpp: the registry key object: paths and roots, constructors, protected values,
// reading and writing through links, sub-keys and tree deletion.
#include "core/regkey.h"

#include "coretest.h"

namespace {

using RegKeyTest = CoreRegTest;

TEST_F(RegKeyTest, PathsFindTheirRoot)
{
    // The three values share the name "v" but differ in text, so the text read back tells which
    // root and key a path reached.
    SetText(HKEY_CURRENT_USER, "Software\\X", "v", "upper");
    SetText(HKEY_LOCAL_MACHINE, "Software\\X", "v", "machine");
    SetText(HKEY_CURRENT_USER, "", "v", "root");
    // The root name and its backslash take 18 characters, so this path is exactly kSysRegMaxPath
    // long, and the row that adds one more "k" is the first length refused.
    const std::string strLong = "HKEY_CURRENT_USER\\" + std::string(kSysRegMaxPath - 18, 'k');
    // A row with a null text ends after the checks of status and access. That covers the paths
    // that fail and the longest path, which opens but has no "v" stored in it.
    struct ROW {
        const char* name;
        std::string strPath;
        LONG lStatus;
        const char* pszExpect;   // the text of "v" through the key, or null when it must not open
    } rows[] = {
        {"upper case", "HKEY_CURRENT_USER\\Software\\X", 0, "upper"},
        {"lower case", "hkey_current_user\\Software\\X", 0, "upper"},
        {"mixed case machine", "HKEY_Local_Machine\\software\\x", 0, "machine"},
        {"any separating character", "HKEY_CURRENT_USER/Software\\X", 0, "upper"},
        {"root name alone", "HKEY_CURRENT_USER", 0, "root"},
        {"no root name", "Software\\X", ERROR_BADKEY, nullptr},
        {"empty", "", ERROR_BADKEY, nullptr},
        {"longest path", strLong, 0, nullptr},
        {"one character too long", strLong + "k", ERROR_BADKEY, nullptr},
        {"root that holds nothing", "HKEY_PERFORMANCE_DATA\\X", ERROR_ACCESS_DENIED, nullptr},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The constructor reports no failure to its caller directly; the outcome is read from
        // GetStatus.
        CSysRegKey key(row.strPath.c_str());
        EXPECT_EQ(key.GetStatus(), row.lStatus);
        EXPECT_EQ(key.IsOpen(), row.lStatus == 0);
        // The access asked for is kept even when the key did not open.
        EXPECT_EQ(key.GetAccess(), kSysRegDefaultAccess);
        if (row.pszExpect == nullptr)
            continue;
        EXPECT_NE(key.GetHandle(), HKEY_CURRENT_USER);   // a handle of its own, never the root's
        char buf[32] = {};
        // The size is both input and output: capacity of the buffer before the call, bytes of the
        // value after it.
        DWORD cb = sizeof(buf);
        EXPECT_EQ(key.QueryValue("v", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &cb, TRUE), ERROR_SUCCESS);
        EXPECT_STREQ(buf, row.pszExpect);
    }
    // For an unknown or absent root name KeyExists answers ERROR_INVALID_HANDLE, while the
    // constructor records ERROR_BADKEY for the same kind of path.
    EXPECT_EQ(CSysRegKey::KeyExists("HKEY_NOWHERE\\Software", KEY_READ), ERROR_INVALID_HANDLE);
    EXPECT_EQ(CSysRegKey::KeyExists("Software\\X", KEY_READ), ERROR_INVALID_HANDLE);
    EXPECT_EQ(CSysRegKey::KeyExists("hkey_current_user\\Software\\X", KEY_READ), ERROR_SUCCESS);
    EXPECT_EQ(CSysRegKey::KeyExists("HKEY_CURRENT_USER\\Software\\Missing", KEY_READ), ERROR_FILE_NOT_FOUND);
    // Asking whether a key exists must not create it, unlike constructing a key object on the same
    // path.
    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, "Software\\Missing"));
}

TEST_F(RegKeyTest, ConstructorsSetTheirFields)
{
    {
        // Opening a missing path creates the key, and GetCreated tells the two cases apart: 1 for
        // a key made by this object, 0 for one that was there.
        CSysRegKey fresh("HKEY_CURRENT_USER\\Software\\New", KEY_ALL_ACCESS);
        EXPECT_TRUE(fresh.IsOpen());
        EXPECT_EQ(fresh.GetCreated(), 1u);
        EXPECT_EQ(fresh.GetAccess(), REGSAM(KEY_ALL_ACCESS));
        // A copy opens a handle of its own, so both objects can close theirs. It takes over the
        // created flag as well: 1, although the key already existed when the copy was made.
        CSysRegKey second(fresh);
        EXPECT_TRUE(second.IsOpen());
        EXPECT_NE(second.GetHandle(), fresh.GetHandle());
        EXPECT_EQ(second.GetCreated(), 1u);
        EXPECT_EQ(second.GetAccess(), REGSAM(KEY_ALL_ACCESS));
    }
    // Both objects above are gone by now but the key stays in the registry, so this one opens it
    // and reports 0.
    CSysRegKey again("HKEY_CURRENT_USER\\Software\\New");
    EXPECT_EQ(again.GetCreated(), 0u);

    CSysRegKey unknown("HKEY_NOWHERE\\Software", KEY_READ);
    EXPECT_FALSE(unknown.IsOpen());
    EXPECT_EQ(unknown.GetStatus(), ERROR_BADKEY);
    EXPECT_EQ(unknown.GetAccess(), REGSAM(KEY_READ));

    // An empty path below a root still yields a separate handle, so closing the object does not
    // close the predefined root handle.
    CSysRegKey onRoot(HKEY_LOCAL_MACHINE, "");
    EXPECT_TRUE(onRoot.IsOpen());
    EXPECT_NE(onRoot.GetHandle(), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(onRoot.GetCreated(), 0u);
    CSysRegKey below(HKEY_LOCAL_MACHINE, KEY_READ | KEY_WRITE, "Software\\Below");
    EXPECT_EQ(below.GetCreated(), 1u);
    EXPECT_EQ(below.GetAccess(), REGSAM(KEY_READ | KEY_WRITE));
    EXPECT_TRUE(KeyThere(HKEY_LOCAL_MACHINE, "Software\\Below"));

    // An object that was never opened has status 0 too. A status of 0 alone therefore does not
    // prove that there is an open key; IsOpen does.
    CSysRegKey none;
    EXPECT_FALSE(none.IsOpen());
    EXPECT_EQ(none.GetAccess(), kSysRegDefaultAccess);
    EXPECT_EQ(none.GetStatus(), 0);
    EXPECT_EQ(none.GetCreated(), 0u);
}

TEST_F(RegKeyTest, ProtectedValuesStay)
{
    // Protection is a bit stored together with the value's type. The reading methods split the
    // two, so the caller sees the plain type and a separate flag.
    SetText(HKEY_CURRENT_USER, "Software\\P", "Locked", "keep", kSysRegTypeText | kSysRegProtected);
    CSysRegKey key("HKEY_CURRENT_USER\\Software\\P");
    DWORD dwType = 0;
    BOOL bProtected = FALSE;
    char buf[16] = {};
    DWORD cb = sizeof(buf);
    ASSERT_EQ(key.QueryValue("Locked", &dwType, &bProtected, reinterpret_cast<BYTE*>(buf), &cb, TRUE), 0);
    EXPECT_EQ(dwType, kSysRegTypeText);
    EXPECT_TRUE(bProtected);

    char szName[16] = {};
    // The capacity for the name goes in here; the null data and size arguments below ask for the
    // name, type and flag alone.
    DWORD cchName = sizeof(szName);
    dwType = 0;
    bProtected = FALSE;
    ASSERT_EQ(key.EnumValue(0, szName, &cchName, &dwType, &bProtected, nullptr, nullptr), 0);
    EXPECT_STREQ(szName, "Locked");
    EXPECT_EQ(dwType, kSysRegTypeText);
    EXPECT_TRUE(bProtected);

    // Protection blocks deletion, and it blocks overwriting unless the last argument of SetValue
    // is TRUE.
    EXPECT_EQ(key.DeleteValue("Locked"), ERROR_ACCESS_DENIED);
    const BYTE abNew[] = {'n', 'e', 'w', 0};
    EXPECT_EQ(key.SetValue("Locked", kSysRegTypeText, abNew, sizeof(abNew), TRUE, FALSE), ERROR_ACCESS_DENIED);
    // The stored bytes include the terminator, hence 5 for "keep" and 4 for "new". The explicit
    // length keeps the zero in the expected string.
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "Software\\P", "Locked").Text(), std::string("keep", 5));
    // The forced write stores the type it was given, without the protected bit. The value is then
    // an ordinary one, which is why the DeleteValue further down succeeds.
    EXPECT_EQ(key.SetValue("Locked", kSysRegTypeText, abNew, sizeof(abNew), TRUE, TRUE), 0);
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "Software\\P", "Locked").Text(), std::string("new", 4));
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "Software\\P", "Locked").dwType, kSysRegTypeText);

    EXPECT_EQ(key.DeleteValue("Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.DeleteValue("Locked"), 0);
    // 0xFFFFFFFF is the type the helper Get reports for a value that is not there.
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "Software\\P", "Locked").dwType, 0xFFFFFFFFu);
}

TEST_F(RegKeyTest, QueryValueSizesAndLinks)
{
    // Forty characters and the terminator make the 41 bytes that the rows below report.
    SetText(HKEY_CURRENT_USER, "Software\\Q", "Long", std::string(40, 'a'), kSysRegTypeText);
    SetDword(HKEY_CURRENT_USER, "Software\\Q", "Num", 0x12345678);
    SetText(HKEY_CURRENT_USER, "Software\\Q", "Short", "hi");
    // A link whose text is longer than the caller's buffer, to a value that fits.
    SetLink(HKEY_CURRENT_USER, "Software\\Q", "ToNum", u"\"a long literal that is dropped\"<Q\\Num>");
    SetLink(HKEY_CURRENT_USER, "Software\\Q", "ToLong", u"<Q\\Long>");
    SetLink(HKEY_CURRENT_USER, "Software\\Q", "Broken", u"a long text <never closed");
    SetLink(HKEY_CURRENT_USER, "Software\\Q", "Short broken", u"<x");
    SetLink(HKEY_CURRENT_USER, "Software\\Q", "Text", u"<Q\\ToText>");
    // Two alternatives cannot become one plain value, so whoever follows a link to this one gets
    // link text back: seven characters and a terminator, 16 bytes.
    SetLink(HKEY_CURRENT_USER, "Software\\Q", "ToText", u"one|two", kSysRegTypeLink | kSysRegProtected);
    CSysRegKey key("HKEY_CURRENT_USER\\Software\\Q");

    // A plain value that does not fit gives ERROR_MORE_DATA and leaves the buffer alone. The
    // result of a followed link is cut to the buffer with status 0: ToLong fills 8 bytes and
    // reports 41, so a caller has to compare the sizes. A link that cannot be expanded also gives
    // status 0, but with the link type and with size and buffer unchanged.
    struct ROW {
        const char* name;
        const char* pszValue;
        BOOL bFollow;
        DWORD cbBuffer;
        LONG lStatus;
        DWORD dwType;
        DWORD cbReported;
        std::vector<BYTE> expect;   // the buffer's first bytes afterwards
    } rows[] = {
        {"plain too large", "Long", TRUE, 8, ERROR_MORE_DATA, kSysRegTypeText, 41, std::vector<BYTE>(8, 0xEE)},
        {"missing", "Nope", TRUE, 8, ERROR_FILE_NOT_FOUND, 0xDDDDDDDD, 8, std::vector<BYTE>(8, 0xEE)},
        {"link to a number", "ToNum", TRUE, 8, 0, kSysRegTypeNumber, 4, {0x78, 0x56, 0x34, 0x12}},
        {"link result cut to the buffer", "ToLong", TRUE, 8, 0, kSysRegTypeText, 41, Bytes(std::string(8, 'a'), false)},
        {"failed expansion", "Broken", TRUE, 8, 0, kSysRegTypeLink, 8, std::vector<BYTE>(8, 0xEE)},
        {"failed expansion of a link that fits", "Short broken", TRUE, 64, 0, kSysRegTypeLink, 64,
         std::vector<BYTE>(64, 0xEE)},
        {"short link not followed", "Short broken", FALSE, 64, 0, kSysRegTypeLink, 64, Wide(u"<x")},
        {"link not followed", "ToNum", FALSE, 8, ERROR_MORE_DATA, kSysRegTypeLink, 8, std::vector<BYTE>(8, 0xEE)},
        {"link to a link", "Text", TRUE, 64, 0, kSysRegTypeLink, 16, Wide(u"one|two")},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The buffer is larger than the biggest size passed in, 64, so the byte just past the
        // caller's size can be checked for its filler.
        std::vector<BYTE> buf(80, 0xEE);
        DWORD cb = row.cbBuffer;
        // The type and the flag start with values no successful call would give, so a row can show
        // that a failed call left them untouched.
        DWORD dwType = 0xDDDDDDDD;
        BOOL bProtected = 7;
        EXPECT_EQ(key.QueryValue(row.pszValue, &dwType, &bProtected, buf.data(), &cb, row.bFollow), row.lStatus);
        EXPECT_EQ(dwType, row.dwType);
        EXPECT_EQ(cb, row.cbReported);
        // Compares as many bytes as the row lists; what lies between them and the caller's size is
        // not checked.
        EXPECT_EQ(std::vector<BYTE>(buf.begin(), buf.begin() + row.expect.size()), row.expect);
        EXPECT_EQ(buf[row.cbBuffer], 0xEE);   // nothing past the caller's size
        if (row.lStatus == ERROR_FILE_NOT_FOUND) {
            EXPECT_EQ(bProtected, 7);
        }
    }
    // The protected bit reported is that of the value the expansion ended on.
    DWORD cb = 64;
    BOOL bProtected = FALSE;
    BYTE buf[64];
    ASSERT_EQ(key.QueryValue("Text", nullptr, &bProtected, buf, &cb, TRUE), 0);
    EXPECT_FALSE(bProtected);
    // The call before replaced the capacity with the size of its result, so it is set again.
    cb = 64;
    ASSERT_EQ(key.QueryValue("ToText", nullptr, &bProtected, buf, &cb, TRUE), 0);
    EXPECT_TRUE(bProtected);
    // Asking for the size only reports the stored size, for a link too.
    cb = 0;
    // With no buffer, a size of 0 is no error: the call succeeds and reports the 3 bytes of "hi"
    // with its terminator.
    EXPECT_EQ(key.QueryValue("Short", nullptr, nullptr, nullptr, &cb, TRUE), 0);
    EXPECT_EQ(cb, 3u);
}

TEST_F(RegKeyTest, SetValueWritesWhereTheLinkReads)
{
    const BYTE abData[] = {1, 2, 3};
    // A reference without a leading backslash counts from HKEY_CURRENT_USER\Software. With one, it
    // starts at the root named, or at HKEY_CURRENT_USER itself when the first name is no root.
    struct ROW {
        const char* name;
        std::u16string strLink;
        HKEY hRoot;            // where the data must land
        const char* pszKey;
        const char* pszValue;
    } rows[] = {
        {"relative to Software", u"<App\\Target>", HKEY_CURRENT_USER, "Software\\App", "Target"},
        {"key created when missing", u"<New\\Deep\\Target>", HKEY_CURRENT_USER, "Software\\New\\Deep", "Target"},
        {"value in Software itself", u"<Bare>", HKEY_CURRENT_USER, "Software", "Bare"},
        {"rooted", u"<\\HKEY_LOCAL_MACHINE\\Soft\\T>", HKEY_LOCAL_MACHINE, "Soft", "T"},
        {"rooted any case", u"<\\hkey_local_machine\\Soft\\T2>", HKEY_LOCAL_MACHINE, "Soft", "T2"},
        {"leading backslash, no root", u"<\\Other\\T>", HKEY_CURRENT_USER, "Other", "T"},
        {"through a second link", u"<App\\Next>", HKEY_CURRENT_USER, "Software\\App", "Final"},
    };
    // Gives the last row a second step: Link leads to Next, Next leads to Final, and the data must
    // land in Final.
    SetLink(HKEY_CURRENT_USER, "Software\\App", "Next", u"<App\\Final>");
    SetText(HKEY_CURRENT_USER, "Software\\App", "Final", "old");
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Link is rewritten in every round, and a new key object is opened on it, so no row
        // depends on the one before.
        SetLink(HKEY_CURRENT_USER, "Software\\App", "Link", row.strLink);
        CSysRegKey key("HKEY_CURRENT_USER\\Software\\App");
        ASSERT_EQ(key.SetValue("Link", REG_BINARY, abData, sizeof(abData), TRUE, FALSE), 0);
        // Looks at the target directly, without going through links, so a write that landed in the
        // wrong place cannot be hidden by a read that goes wrong in the same way.
        const STORED st = Get(row.hRoot, row.pszKey, row.pszValue);
        EXPECT_EQ(st.dwType, DWORD(REG_BINARY));
        EXPECT_EQ(st.data, std::vector<BYTE>(abData, abData + 3));
        // Reading through the link finds what was written.
        BYTE buf[8] = {};
        DWORD cb = sizeof(buf);
        DWORD dwType = 0;
        EXPECT_EQ(key.QueryValue("Link", &dwType, nullptr, buf, &cb, TRUE), 0);
        EXPECT_EQ(dwType, DWORD(REG_BINARY));
        EXPECT_EQ(cb, 3u);
        // The link itself must survive the write; just its target changes.
        EXPECT_EQ(Get(HKEY_CURRENT_USER, "Software\\App", "Link").dwType, kSysRegTypeLink);
    }

    // A link that names no target gives SetValue nowhere to write. It has to return an error and
    // must not fall back to overwriting the link.
    struct FAILROW {
        const char* name;
        std::u16string strLink;
        LONG lStatus;
    } failRows[] = {
        {"empty link", u"", ERROR_CANTOPEN},
        {"unclosed reference", u"<App\\X", LONG(0xE2D50002)},
    };
    for (const FAILROW& row : failRows) {
        SCOPED_TRACE(row.name);
        SetLink(HKEY_CURRENT_USER, "Software\\App", "Bad", row.strLink);
        CSysRegKey key("HKEY_CURRENT_USER\\Software\\App");
        EXPECT_EQ(key.SetValue("Bad", REG_BINARY, abData, sizeof(abData), TRUE, FALSE), row.lStatus);
        EXPECT_EQ(Get(HKEY_CURRENT_USER, "Software\\App", "Bad").dwType, kSysRegTypeLink);
    }

    // A protected target is not overwritten through a link, and without following the link the
    // link itself is replaced.
    SetText(HKEY_CURRENT_USER, "Software\\App", "Guarded", "g", kSysRegTypeText | kSysRegProtected);
    SetLink(HKEY_CURRENT_USER, "Software\\App", "ToGuarded", u"<App\\Guarded>");
    CSysRegKey key("HKEY_CURRENT_USER\\Software\\App");
    // The refusal comes from the protection of the target, since the link itself is not protected.
    EXPECT_EQ(key.SetValue("ToGuarded", REG_BINARY, abData, sizeof(abData), TRUE, FALSE), ERROR_ACCESS_DENIED);
    EXPECT_EQ(key.SetValue("ToGuarded", REG_BINARY, abData, sizeof(abData), FALSE, FALSE), 0);
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "Software\\App", "ToGuarded").dwType, DWORD(REG_BINARY));
}

TEST_F(RegKeyTest, SubKeys)
{
    // The parent's access differs from the default, so the tests below can tell which methods hand
    // it on: OpenSubKeyObject does, OpenSubKey and CreateSubKeyInto use the default.
    const REGSAM samParent = KEY_READ | KEY_CREATE_SUB_KEY;
    CSysRegKey parent("HKEY_CURRENT_USER\\Software\\Parent", samParent);
    CSysRegKey* pKey = nullptr;
    // OpenSubKey creates a missing key, while OpenSubKeyObject below fails on one. Both hand out a
    // new object that the caller has to give to Destroy.
    EXPECT_EQ(parent.OpenSubKey("Made", &pKey), 0);
    ASSERT_NE(pKey, nullptr);
    EXPECT_EQ(pKey->GetCreated(), 1u);
    EXPECT_EQ(pKey->GetAccess(), kSysRegDefaultAccess);
    CSysRegKey::Destroy(pKey);
    EXPECT_TRUE(KeyThere(HKEY_CURRENT_USER, "Software\\Parent\\Made"));

    // A pointer that is neither null nor valid: it shows that a failed call sets the caller's
    // variable to null.
    pKey = reinterpret_cast<CSysRegKey*>(0x1);
    EXPECT_EQ(parent.OpenSubKeyObject("Absent", &pKey), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(pKey, nullptr);
    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, "Software\\Parent\\Absent"));
    EXPECT_EQ(parent.OpenSubKeyObject("Made", &pKey), 0);
    ASSERT_NE(pKey, nullptr);
    EXPECT_TRUE(pKey->IsOpen());
    EXPECT_EQ(pKey->GetAccess(), samParent);
    // Destroy deletes the object and leaves the caller's variable alone.
    CSysRegKey* const pBefore = pKey;
    CSysRegKey::Destroy(pKey);
    EXPECT_EQ(pKey, pBefore);
    // Destroying null is allowed and does nothing.
    CSysRegKey::Destroy(nullptr);

    CSysRegKey target;
    EXPECT_EQ(parent.CreateSubKeyInto("Into", target), 0);
    EXPECT_TRUE(target.IsOpen());
    EXPECT_EQ(target.GetCreated(), 1u);
    EXPECT_EQ(target.GetAccess(), kSysRegDefaultAccess);
    const HKEY hFirst = target.GetHandle();
    // An object that is already open is refused before anything happens: it keeps its handle, and
    // the sub-key is not created.
    EXPECT_EQ(parent.CreateSubKeyInto("Other", target), ERROR_ALREADY_INITIALIZED);
    EXPECT_EQ(target.GetHandle(), hFirst);
    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, "Software\\Parent\\Other"));

    // ReopenInto does accept an open object. It closes the old key first and then opens the new
    // one, with the access given.
    EXPECT_EQ(parent.ReopenInto("Made", target, KEY_READ), 0);
    EXPECT_EQ(target.GetAccess(), REGSAM(KEY_READ));
    EXPECT_TRUE(target.IsOpen());
    EXPECT_EQ(RegCloseKey(hFirst), ERROR_INVALID_HANDLE);   // the old handle was closed
    // After a failed reopen the object is closed and holds the error; the key it had before is not
    // restored.
    EXPECT_EQ(parent.ReopenInto("Absent", target, KEY_READ), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(target.IsOpen());
    EXPECT_EQ(target.GetStatus(), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegKeyTest, DeleteSubKeyTakesTheTree)
{
    // Gone has two levels below it and a value on the middle one, and the registry does not delete
    // a key that still has sub-keys, so the walk must go from the leaves upwards.
    for (const char* psz : {"Software\\T\\Gone\\A\\A1", "Software\\T\\Gone\\A\\A2", "Software\\T\\Gone\\B",
                            "Software\\T\\Stays"})
        MakeKey(HKEY_CURRENT_USER, psz);
    SetText(HKEY_CURRENT_USER, "Software\\T\\Gone\\A", "v", "x");
    CSysRegKey key("HKEY_CURRENT_USER\\Software\\T");
    key.DeleteSubKey("Gone");
    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, "Software\\T\\Gone"));
    EXPECT_TRUE(KeyThere(HKEY_CURRENT_USER, "Software\\T\\Stays"));
    key.DeleteSubKey("Missing");   // silent
    EXPECT_TRUE(KeyThere(HKEY_CURRENT_USER, "Software\\T\\Stays"));
}

TEST_F(RegKeyTest, DeleteTreeEndsWhenNothingCanBeRemoved)
{
    for (const char* psz : {"Software\\T\\Gone\\A\\A1", "Software\\T\\Gone\\B"})
        MakeKey(HKEY_CURRENT_USER, psz);
    CSysRegKey key("HKEY_CURRENT_USER\\Software\\T");
    {
        // The block lasts until the end of this scope, so the second DeleteSubKey below runs with
        // writes allowed again.
        BlockUserRegistryWrites block;
        // A walk that keeps taking the first sub-key until none is left would never finish here,
        // because the same one is found again after every failed deletion.
        key.DeleteSubKey("Gone");   // every deletion fails: the walk must still end
    }
    EXPECT_TRUE(KeyThere(HKEY_CURRENT_USER, "Software\\T\\Gone\\A\\A1"));
    EXPECT_TRUE(KeyThere(HKEY_CURRENT_USER, "Software\\T\\Gone\\B"));
    // The same call on the same object now succeeds, so the failed attempt left nothing behind
    // that hinders it.
    key.DeleteSubKey("Gone");
    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, "Software\\T\\Gone"));
}

} // namespace
