// namespaces_test.cpp: virtual paths, item-ID lists, the registered namespaces, plain names
// and patterns, display names and renames, over a temporary folder tree.
#include "core/namespaces.h"
#include "core/nspath.h"

#include "platform/filetest.h"
#include "platform/win/heap.h"
#include "platform/win/registry.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// Widens one byte to one UTF-16 unit, with no decoding. Callers keep the result in a named
// variable when the pointer must outlive the statement.
std::u16string W(const std::string& str)
{
    return std::u16string(str.begin(), str.end());   // the tests' names are ASCII
}

// Narrows by dropping the high byte of each unit, so it suits ASCII text only. A null pointer
// gives an empty string, which lets callers pass a tail or output that was never set.
std::string A(LPCWSTR pwsz)
{
    std::string str;
    for (; pwsz != nullptr && *pwsz != 0; ++pwsz)
        str += static_cast<char>(*pwsz);
    return str;
}

std::string DesktopDir() { return TestHome() + "/home/Desktop"; }

// A fresh tree: a folder below the test folder and one on the desktop.
class Namespaces : public ::testing::Test {
protected:
    // Each test starts from the same files, an empty namespace key and an unloaded table. The
    // tests compare whole paths, so a leftover file or registration would change their results.
    void SetUp() override
    {
        m_strRoot = TestFolder();
        std::filesystem::create_directories(m_strRoot + "/docs/sub");
        TestWriteFile(m_strRoot + "/docs/report.txt", "report");
        // The desktop folder lies outside m_strRoot and is shared by the tests of this fixture.
        // Clearing it first removes what an earlier test left there, such as letter.qmd.
        std::filesystem::remove_all(DesktopDir());
        std::filesystem::create_directories(DesktopDir() + "/Notes");
        TestWriteFile(DesktopDir() + "/Notes/todo.txt", "todo");
        // The keys and the loaded table are separate state: deleting the keys does not empty a
        // table that is already loaded, so both steps are needed before a test registers its own
        // namespaces.
        RegDeleteTreeForTest();
        SysNamespaceTableReset();
    }
    void TearDown() override
    {
        // Cleaning up here as well keeps the registrations of the last test in this fixture from
        // reaching tests outside it, which do not run this SetUp.
        RegDeleteTreeForTest();
        SysNamespaceTableReset();
    }

    // The path must stay the parent of the keys that AddNamespace and NamespaceRootsByNameShape
    // create, or their entries would survive into the next test.
    static void RegDeleteTreeForTest()
    {
        RegDeleteKeyTree(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavix\\Omnifold\\10\\Virtual Namespaces");
    }
    // RegDeleteKeyA refuses a key that still has subkeys, so the children go first, by recursion.
    // A key that does not exist ends the call quietly, which is the normal case when a test
    // registered nothing.
    static void RegDeleteKeyTree(HKEY hRoot, const char* pszKey)
    {
        HKEY hKey = nullptr;
        if (RegOpenKeyExA(hRoot, pszKey, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
            return;
        char szName[260];
        // The index stays 0 because each pass deletes the child it found and the next one moves
        // into its place. Counting upwards would skip every second child.
        while (RegEnumKeyA(hKey, 0, szName, sizeof szName) == ERROR_SUCCESS)
            RegDeleteKeyTree(hKey, szName);
        RegCloseKey(hKey);
        RegDeleteKeyA(hRoot, pszKey);
    }
    // Writes one registration. A null pszLocation leaves the value out altogether, and dwShowType
    // changes only the type label, since the same four bytes of dwShow are stored either way. Call
    // it before the table is first asked for, or reset the table afterwards.
    static void AddNamespace(const char* pszName, const char* pszLocation, DWORD dwShow, const char* pszTip = "tip",
                             DWORD dwShowType = REG_DWORD)
    {
        const std::string strKey = std::string("SOFTWARE\\Tavix\\Omnifold\\10\\Virtual Namespaces\\") + pszName;
        HKEY hKey = nullptr;
        // A failed ASSERT leaves only this helper, not the test that called it, and it compiles
        // here because the function returns void.
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, strKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                                  nullptr),
                  ERROR_SUCCESS);
        // The stored size counts the terminator, and the loading test depends on that: "abc" is
        // stored as 4 bytes and "ab" as 3, which lie on either side of the loader's limit.
        if (pszLocation != nullptr)
            RegSetValueExA(hKey, "Location", 0, REG_SZ, reinterpret_cast<const BYTE*>(pszLocation),
                           DWORD(std::strlen(pszLocation) + 1));
        RegSetValueExA(hKey, "Tooltip", 0, REG_SZ, reinterpret_cast<const BYTE*>(pszTip), DWORD(std::strlen(pszTip) + 1));
        RegSetValueExA(hKey, "ShowOnToolbar", 0, dwShowType, reinterpret_cast<const BYTE*>(&dwShow), sizeof dwShow);
        RegCloseKey(hKey);
    }

    // The virtual (or plain) path of a path's list, and its tail; "error" on failure.
    static std::string RoundTrip(const std::string& strPath, BOOL bPlain, std::string* pstrTail = nullptr)
    {
        // Both pointers start as null so that a result the call does not set reads as empty and
        // can be passed to the free functions.
        LPITEMIDLIST pidl = nullptr;
        LPWSTR pszTail = nullptr;
        const std::u16string ws = W(strPath);
        if (FAILED(SysIdListFromPath(ws.c_str(), &pidl, &pszTail)))
            return "error";
        if (pstrTail != nullptr)
            *pstrTail = A(pszTail);
        LPWSTR pszOut = nullptr;
        // The output is an allocation of its own, so the list can be freed before the text is
        // read. bPlain selects a file system path instead of a virtual one.
        const HRESULT hr = SysNamespacePathFromIdList(pidl, nullptr, &pszOut, bPlain);
        ILFree(pidl);
        CoTaskMemFree(pszTail);
        const std::string str = SUCCEEDED(hr) ? A(pszOut) : "error";
        CoTaskMemFree(pszOut);
        return str;
    }

    std::string m_strRoot;
};

// Asks twice, as the function expects: a null buffer yields the needed count, then a buffer of
// that size is filled. phr receives the result of the last call made, so a failure while measuring
// is reported too.
std::string VirtualOf(const std::string& strPath, HRESULT* phr = nullptr)
{
    const std::u16string ws = W(strPath);
    UINT cch = 0;
    HRESULT hr = SysVirtualPathFromPath(ws.c_str(), nullptr, &cch);
    if (phr != nullptr)
        *phr = hr;
    if (FAILED(hr))
        return "error";
    // The count includes the terminator, so the buffer ends in a zero unit. Reading it through
    // c_str() stops there and leaves that unit out of the result.
    std::u16string out(cch, u'\0');
    hr = SysVirtualPathFromPath(ws.c_str(), out.data(), &cch);
    if (phr != nullptr)
        *phr = hr;
    return SUCCEEDED(hr) ? A(out.c_str()) : "error";
}

TEST_F(Namespaces, PlainPathsBecomeVirtualPathsByTheirShape)
{
    // The shape is judged in order of the rows' kinds: root, desktop prefix, absolute path,
    // address, name with colons. The desktop prefix must end at a separator, so the folder with an
    // added "X" falls under My Computer. substr(1) drops the leading slash, because the prefix
    // already ends in a backslash.
    struct ROW {
        const char* name;
        std::string strPath;
        std::string strExpected;
    } rows[] = {
        {"a virtual path stays as it is", "@daDEDADAR\\:MyComputer\\x", "@daDEDADAR\\:MyComputer\\x"},
        {"a path on the desktop", DesktopDir() + "/Notes/todo.txt", "@DADedadar\\Notes/todo.txt"},
        {"the desktop folder itself", DesktopDir(), "@DADedadar\\"},
        {"a folder whose name only begins like the desktop's", DesktopDir() + "X/a",
         "@DADedadar\\:MyComputer\\" + (DesktopDir() + "X/a").substr(1)},
        {"any other absolute path", "/usr/share/a.txt", "@DADedadar\\:MyComputer\\usr/share/a.txt"},
        {"an address", "http://example.org/x", "@DADedadar\\:internet\\http://example.org/x"},
        {"a registered name", "::ODMA\\doc1", "@DADedadar\\::ODMA\\doc1"},
        {"a relative path", "docs/a.txt", "error"},
        {"an empty text", "", "error"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VirtualOf(row.strPath), row.strExpected);
    }
    // A usable count does not help a null path: the call fails before any size is worked out for
    // it.
    UINT cch = 5;
    EXPECT_EQ(SysVirtualPathFromPath(nullptr, nullptr, &cch), E_FAIL);
}

TEST_F(Namespaces, VirtualPathSizeIsTheFixedPartPlusTheRest)
{
    // The fixed part is the prefix plus one terminator. For My Computer that is 11 units for the
    // root and its backslash, 12 for ":MyComputer\" and 1 for the zero, making 24. "/a/b" loses
    // its slash and adds 3, so 27 are needed. An address keeps its whole text.
    struct ROW {
        const char* name;
        const char16_t* pszPath;
        UINT cchFixed;                           // with the terminator
        UINT cchRest;
    } rows[] = {
        {"My Computer", u"/a/b", 24, 3},
        {"an address", u"ftp://h", 22, 7},
        {"a registered name", u"::X", 12, 3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        UINT cch = 0;
        ASSERT_EQ(SysVirtualPathFromPath(row.pszPath, nullptr, &cch), S_OK);
        EXPECT_EQ(cch, row.cchFixed + row.cchRest);
        std::u16string out(cch, u'\0');
        // One unit too few must be refused. The short count has its own variable so that the
        // failing call cannot disturb cch, which the next call still needs.
        UINT cchShort = cch - 1;
        EXPECT_EQ(SysVirtualPathFromPath(row.pszPath, out.data(), &cchShort), E_OUTOFMEMORY);
        EXPECT_EQ(SysVirtualPathFromPath(row.pszPath, out.data(), &cch), S_OK);
        // out was sized from the measured count, so this checks that a successful fill leaves the
        // count at the same value.
        EXPECT_EQ(out.size(), cch);
    }
}

TEST_F(Namespaces, IdListFromPathKeepsWhatExistsAndHandsBackTheRest)
{
    // The list covers the longest existing part and the tail holds the rest without the separator
    // between them: ".../docs/new/deeper.txt" gives ".../docs" and "new/deeper.txt". Root names
    // match in any case and come back in their standard spelling. Either kind of slash is
    // accepted, and slashes are written between file names.
    struct ROW {
        const char* name;
        std::string strPath;
        std::string strVirtual;                  // of the list
        std::string strTail;
    } rows[] = {
        {"an existing file", m_strRoot + "/docs/report.txt",
         "@DADedadar\\:MyComputer\\" + m_strRoot.substr(1) + "/docs/report.txt", ""},
        {"two missing components", m_strRoot + "/docs/new/deeper.txt",
         "@DADedadar\\:MyComputer\\" + m_strRoot.substr(1) + "/docs", "new/deeper.txt"},
        {"a pattern is cut before parsing", m_strRoot + "/docs/*.txt",
         "@DADedadar\\:MyComputer\\" + m_strRoot.substr(1) + "/docs", "*.txt"},
        {"a virtual path below My Computer", "@DADedadar\\:MyComputer\\" + m_strRoot.substr(1) + "/docs/sub",
         "@DADedadar\\:MyComputer\\" + m_strRoot.substr(1) + "/docs/sub", ""},
        {"a desktop item by its virtual path", "@DADedadar\\Notes\\todo.txt", "@DADedadar\\Notes/todo.txt", ""},
        {"a missing file on the desktop", "@DADedadar/Notes/gone.txt", "@DADedadar\\Notes", "gone.txt"},
        {"the desktop alone", "@DADedadar", "@DADedadar\\", ""},
        {"My Computer alone", "@dadedadar\\:mycomputer", "@DADedadar\\:MyComputer\\", ""},
        {"the network alone", "@DADedadar\\:Nethood", "@DADedadar\\:Nethood\\", ""},
        {"the root of the file system", "/", "@DADedadar\\:MyComputer\\", ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::string strTail;
        EXPECT_EQ(RoundTrip(row.strPath, FALSE, &strTail), row.strVirtual);
        EXPECT_EQ(strTail, row.strTail);
    }
}

TEST_F(Namespaces, IdListFromPathRefusesWhatHasNoExistingPart)
{
    // The error tells where the parse stopped. MK_E_SYNTAX means that not even the first component
    // exists, and REGDB_E_KEYMISSING that the namespace has no key. "@DADedadarX" fails because
    // the root must be followed by a separator or the end of the text.
    struct ROW {
        const char* name;
        std::u16string wsPath;
        HRESULT hr;
    } rows[] = {
        {"a missing name at the root", u"/no-such-folder-anywhere/x", MK_E_SYNTAX},
        {"a missing item on the desktop", u"@DADedadar\\Nowhere", MK_E_SYNTAX},
        {"a server on the network", u"@DADedadar\\:Nethood\\server\\share", E_INVALIDARG},
        {"an unregistered namespace", u"@DADedadar\\:Seekwell\\x", REGDB_E_KEYMISSING},
        {"an empty text", u"", E_INVALIDARG},
        {"a root with a letter after it", u"@DADedadarX", E_INVALIDARG},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The pointer starts as a non-null dummy, so the check below proves that a failing call
        // clears it instead of leaving it untouched.
        LPITEMIDLIST pidl = reinterpret_cast<LPITEMIDLIST>(1);
        EXPECT_EQ(SysIdListFromPath(row.wsPath.c_str(), &pidl, nullptr), row.hr);
        EXPECT_EQ(pidl, nullptr);
    }
}

TEST_F(Namespaces, RelativePathsAreTakenAgainstTheCurrentFolder)
{
    // The current folder belongs to the whole process, so the guard is in place before it is
    // changed.
    CwdGuard cwd;
    std::filesystem::current_path(m_strRoot + "/docs");
    EXPECT_EQ(RoundTrip("report.txt", TRUE), m_strRoot + "/docs/report.txt");
}

TEST_F(Namespaces, PlainPathsOfLists)
{
    EXPECT_EQ(RoundTrip("@DADedadar\\Notes\\todo.txt", TRUE), DesktopDir() + "/Notes/todo.txt");
    EXPECT_EQ(RoundTrip("@DADedadar", TRUE), DesktopDir());
    // My Computer and the network are places in the shell, not folders on disk, so asking for a
    // plain path fails, while the desktop has a real folder behind it.
    EXPECT_EQ(RoundTrip("@DADedadar\\:MyComputer", TRUE), "error");
    EXPECT_EQ(RoundTrip("@DADedadar\\:Nethood", TRUE), "error");
    // A text to append goes after one separator.
    LPITEMIDLIST pidl = nullptr;
    const std::u16string ws = W(m_strRoot + "/docs");
    ASSERT_EQ(SysIdListFromPath(ws.c_str(), &pidl, nullptr), S_OK);
    LPWSTR pszOut = nullptr;
    ASSERT_EQ(SysNamespacePathFromIdList(pidl, u"new.txt", &pszOut, TRUE), S_OK);
    EXPECT_EQ(A(pszOut), m_strRoot + "/docs/new.txt");
    CoTaskMemFree(pszOut);
    ILFree(pidl);
    // The root's virtual path already ends in a backslash, so the appended "etc" must not get a
    // second separator, unlike "new.txt" after "/docs" above.
    ASSERT_EQ(SysIdListFromPath(u"/", &pidl, nullptr), S_OK);
    ASSERT_EQ(SysNamespacePathFromIdList(pidl, u"etc", &pszOut, FALSE), S_OK);
    EXPECT_EQ(A(pszOut), "@DADedadar\\:MyComputer\\etc");
    CoTaskMemFree(pszOut);
    ILFree(pidl);
}

TEST_F(Namespaces, ListHelpersMeasureWalkJoinAndOrder)
{
    // A null list measures 0, not the 2 bytes of an empty list's terminator.
    EXPECT_EQ(SysIdListSize(nullptr), 0u);
    LPITEMIDLIST pA = ShItemMake(kShItemFile, "a");          // 2 + 1 + 2 = 5 bytes
    LPITEMIDLIST pBc = ShItemMake(kShItemFile, "bc");        // 6 bytes
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pBc, nullptr);
    // The size of a list includes its closing two-byte zero, hence 5 + 2 = 7 for a single item.
    EXPECT_EQ(SysIdListSize(pA), 5u + 2u);
    // Joining copies both lists and keeps one terminator: 7 and 8 bytes become 5 + 6 + 2 = 13. The
    // originals stay with the caller, so all three lists are freed below.
    LPITEMIDLIST pJoined = SysIdListConcat(pA, pBc);
    EXPECT_EQ(SysIdListSize(pJoined), 5u + 6u + 2u);
    // Next and Last return pointers into the joined list, not copies, so only pJoined itself may
    // be freed.
    EXPECT_EQ(reinterpret_cast<BYTE*>(SysIdListNext(pJoined)) - reinterpret_cast<BYTE*>(pJoined), 5);
    EXPECT_EQ(SysIdListLast(pJoined), SysIdListNext(pJoined));
    EXPECT_EQ(SysIdListNext(SysIdListLast(pJoined)), nullptr);
    // Out of memory is thrown as the error code.
    PlatHeapFailAt(ComTaskHeap(), 1);
    // The inner handler checks the value of the code and rethrows it, because EXPECT_THROW can
    // only check the type.
    EXPECT_THROW(
        {
            try {
                SysIdListConcat(pA, pBc);
            } catch (HRESULT hr) {
                EXPECT_EQ(hr, E_OUTOFMEMORY);
                throw;
            }
        },
        HRESULT);
    // The failure must be switched off before the lists below are built, since they need task
    // memory again.
    PlatHeapFailReset();
    ILFree(pJoined);
    ILFree(pA);
    ILFree(pBc);

    // Level by level through real folders, a shorter list first.
    auto listOf = [](const std::string& strPath) {
        // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The caller
        // owns the list returned.
        LPITEMIDLIST pidl = nullptr;
        const std::u16string ws = W(strPath);
        EXPECT_EQ(SysIdListFromPath(ws.c_str(), &pidl, nullptr), S_OK) << strPath;
        return pidl;
    };
    LPITEMIDLIST pDocs = listOf(m_strRoot + "/docs");
    LPITEMIDLIST pSub = listOf(m_strRoot + "/docs/sub");
    LPITEMIDLIST pReport = listOf(m_strRoot + "/docs/report.txt");
    LPITEMIDLIST pDesk = listOf("@DADedadar\\Notes");
    EXPECT_EQ(SysIdListCompare(pDocs, pDocs), 0);
    // A folder sorts before what lies in it: the lists agree on every level until the shorter one
    // ends.
    EXPECT_LT(SysIdListCompare(pDocs, pSub), 0);
    EXPECT_GT(SysIdListCompare(pSub, pDocs), 0);
    EXPECT_LT(SysIdListCompare(pReport, pSub), 0);          // "report.txt" before "sub"
    // Only inequality is checked for lists from different branches, so no order between desktop
    // items and file system folders is promised here.
    EXPECT_NE(SysIdListCompare(pDesk, pDocs), 0);
    for (LPITEMIDLIST p : {pDocs, pSub, pReport, pDesk})
        ILFree(p);
}

TEST_F(Namespaces, RegisteredNamespacesLoadOnceAndNameTheirLists)
{
    // The tooltip is 100 characters long on purpose, as the table keeps only the first 80, which
    // is checked further down.
    AddNamespace(":Seekwell", (m_strRoot + "/docs").c_str(), 1, std::string(100, 't').c_str());
    AddNamespace(":Hidden", (m_strRoot + "/docs/sub").c_str(), 0);
    AddNamespace(":Browser", (m_strRoot + "/docs").c_str(), 2);
    AddNamespace("::ODMA", (m_strRoot + "/docs").c_str(), 5);
    AddNamespace(":Short", "abc", 1);            // 4 bytes with the terminator: more than 3
    AddNamespace(":Tiny", "ab", 1);              // 3 bytes: not loaded
    AddNamespace(":Binary", (m_strRoot + "/docs").c_str(), 1, "tip", REG_BINARY);
    AddNamespace(":OnlyOdma", (m_strRoot + "/docs").c_str(), 3);
    AddNamespace(":NoLocation", nullptr, 1);
    // This first request loads the table, so the registrations had to be written before it.
    // ShowOnToolbar is resolved during loading: 0 hides, 1 shows, 2 and 3 depend on an optional
    // component, and larger values show.
    const auto& table = SysNamespaceTable();
    struct ROW {
        const char* name;
        const char* pszName;
        bool bPresent;
        bool bShown;
    } rows[] = {
        {"shown", ":Seekwell", true, true},
        {"hidden by 0", ":Hidden", true, false},
        {"only with the browser control, which is absent", ":Browser", true, false},
        {"above 3 shows", "::ODMA", true, true},
        {"a location of more than 3 bytes", ":Short", true, true},
        {"no location: not loaded", ":NoLocation", false, false},
        {"a location of 3 bytes: not loaded", ":Tiny", false, false},
        {"shown by 4 binary bytes", ":Binary", true, true},
        {"only with ODMA, which is absent", ":OnlyOdma", true, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const SYSNAMESPACE* pFound = nullptr;
        for (const SYSNAMESPACE& ns : table)
            if (ns.strName == row.pszName)
                pFound = &ns;
        // Entries that were not loaded must be missing altogether, while hidden ones stay in the
        // table without the shown flag.
        ASSERT_EQ(pFound != nullptr, row.bPresent);
        if (pFound != nullptr) {
            EXPECT_EQ((pFound->dwFlags & kSysNsShown) != 0, row.bShown);
            EXPECT_EQ(pFound->hImage, -1);
        }
    }
    for (const SYSNAMESPACE& ns : table) {
        if (ns.strName == ":Seekwell") {
            EXPECT_EQ(ns.strTooltip.size(), 80u);
        }
    }
    // No document management here: asking hides "::ODMA".
    EXPECT_EQ(SysOdmaAvailable(TRUE), 0);
    // The question above changes the loaded table itself, so it is read again here. The row that
    // expects "::ODMA" to be shown has to run before that.
    for (const SYSNAMESPACE& ns : SysNamespaceTable()) {
        if (ns.strName == "::ODMA") {
            EXPECT_EQ(ns.dwFlags & kSysNsShown, 0u);
        }
    }

    // A list inside a namespace is named through it; it has no plain path then.
    SysNamespaceTableReset();
    // Several of the names above share the /docs location, so it would be unclear which one names
    // a list. With the keys gone and the table reset, one namespace is left to match.
    RegDeleteTreeForTest();
    AddNamespace(":Seekwell", (m_strRoot + "/docs").c_str(), 1);
    EXPECT_EQ(RoundTrip(m_strRoot + "/docs/sub", FALSE), "@DADedadar\\:Seekwell\\sub");
    // The namespace's own folder gets no trailing backslash, unlike "@DADedadar\:MyComputer\".
    EXPECT_EQ(RoundTrip(m_strRoot + "/docs", FALSE), "@DADedadar\\:Seekwell");
    EXPECT_EQ(RoundTrip(m_strRoot + "/docs/sub", TRUE), "error");
    // And a path through the namespace finds the same folder.
    EXPECT_EQ(RoundTrip("@DADedadar\\:seekwell\\sub", FALSE), "@DADedadar\\:Seekwell\\sub");
    EXPECT_EQ(RoundTrip("@DADedadar\\:Seekwell\\sub\\missing.txt", FALSE), "@DADedadar\\:Seekwell\\sub");
}

TEST_F(Namespaces, AMissingKeyLeavesTheTableEmpty)
{
    // SetUp has deleted the key, so this loads from nothing: the result is an empty table, not an
    // error.
    EXPECT_TRUE(SysNamespaceTable().empty());
}

TEST_F(Namespaces, NamespaceRootsByNameShape)
{
    AddNamespace(":Seekwell", (m_strRoot + "/docs").c_str(), 1);
    {
        HKEY hKey = nullptr;
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavix\\Omnifold\\10\\Virtual Namespaces\\:Special", 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
        // A numeric Location is taken as a special-folder number rather than a path, so this
        // namespace leads to the desktop folder.
        const DWORD dwCsidl = CSIDL_DESKTOPDIRECTORY;
        RegSetValueExA(hKey, "Location", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwCsidl), sizeof dwCsidl);
        RegCloseKey(hKey);
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavix\\Omnifold\\10\\Virtual Namespaces\\:Binary", 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
        // The key and its value exist here, but the type is neither text nor number. That gives
        // REGDB_E_INVALIDVALUE, where a missing key gives REGDB_E_KEYMISSING.
        const BYTE ab[2] = {1, 2};
        RegSetValueExA(hKey, "Location", 0, REG_BINARY, ab, sizeof ab);
        RegCloseKey(hKey);
    }
    // The consumed count ends after the namespace name, before any separator: "@DADedadar\" is 11
    // units and ":Seekwell" 9, so 20, and "\sub" is left over. It is also set when the lookup
    // fails, and is 0 if the text has neither shape.
    struct ROW {
        const char* name;
        std::u16string wsName;
        HRESULT hr;
        UINT cchConsumed;
        std::string strPlain;                    // of the root list
    } rows[] = {
        {"a registered text location", u":Seekwell", S_OK, 9, m_strRoot + "/docs"},
        {"inside a virtual path", u"@DADedadar\\:Seekwell\\sub", S_OK, 20, m_strRoot + "/docs"},
        {"a special-folder number", u":Special", S_OK, 8, DesktopDir()},
        {"My Computer", u":MyComputer", S_OK, 11, "error"},
        {"no key", u":Unknown", REGDB_E_KEYMISSING, 8, ""},
        {"a location of another type", u":Binary", REGDB_E_INVALIDVALUE, 7, ""},
        {"neither shape", u"Seekwell", E_INVALIDARG, 0, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LPITEMIDLIST pidl = nullptr;
        // Starting at 99 shows that the count is written in every row, including the failing ones.
        UINT cch = 99;
        EXPECT_EQ(SysNamespaceRoot(row.wsName.c_str(), &pidl, &cch), row.hr);
        EXPECT_EQ(cch, row.cchConsumed);
        if (SUCCEEDED(row.hr)) {
            // The roots lie in registered namespaces, so their plain paths come from the shell.
            std::string strPlain;
            EXPECT_EQ(ShPathFromIdList(pidl, strPlain) ? strPlain : "error", row.strPlain);
        }
        ILFree(pidl);
    }
}

TEST(PlainFileName, PatternsAndQueriesAreNotPlainNames)
{
    // 0 marks a wildcard pattern or a well-formed query, 1 a plain name. A text that breaks the
    // query syntax counts as a name: in Name = "a.txt" & "b.txt" the second value has no field and
    // operator of its own, so the result is 1. Tabs and line breaks separate words as spaces do.
    struct ROW {
        const char16_t* pszName;
        int nExpected;
    } rows[] = {
        {u"*.txt", 0},
        {u"report?.txt", 0},
        {u"report.txt", 1},
        {u"Size > \"1000\"", 0},
        {u"\"report.txt\"", 1},
        {u"Name = \"a.txt\"", 0},
        {u"Name > \"a\"", 0},
        {u"name=\"a\" & size >= \"2\"", 0},
        {u"Name = \"a.txt\" & \"b.txt\"", 1},
        {u"\"unclosed", 1},
        {u"Name = \"a\" \"b\"", 1},              // a misplaced value is a syntax error
        {u"Colour = \"red\"", 1},                // an unknown word: its value stands alone
        {u"Colour Name = \"x\"", 0},             // an unknown word skips to what follows
        {u"Name = \"a\" &", 1},
        {u"Modified\t<=\n\"2020\"", 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(A(row.pszName));
        EXPECT_EQ(SysIsPlainFileName(row.pszName), row.nExpected);
    }
}

TEST_F(Namespaces, DisplayNamesAndRenamesGoThroughTheFolders)
{
    const std::u16string wsPath = W(m_strRoot + "/docs/report.txt");
    CSysWideString name;
    ASSERT_EQ(SysNamespaceGetDisplayName(wsPath.c_str(), SHGDN_INFOLDER, &name), S_OK);
    // The holder converts its text in place. An in-folder name arrives as an offset into the item,
    // GetWide turns it into wide text and GetAnsi into narrow text, and GetKind follows each step,
    // so the order of these checks matters.
    EXPECT_EQ(name.GetKind(), UINT(CSysWideString::kOffset));
    EXPECT_EQ(A(name.GetWide()), "report.txt");
    EXPECT_EQ(name.GetKind(), UINT(CSysWideString::kWide));
    EXPECT_STREQ(name.GetAnsi(), "report.txt");
    EXPECT_EQ(name.GetKind(), UINT(CSysWideString::kAnsi));
    // Detach returns wide task memory even though the holder was last converted to narrow text.
    // The caller frees it.
    LPWSTR pszDetached = name.Detach();
    EXPECT_EQ(A(pszDetached), "report.txt");
    CoTaskMemFree(pszDetached);

    CSysWideString full;
    ASSERT_EQ(SysNamespaceGetDisplayName(wsPath.c_str(), SHGDN_FORPARSING, &full), S_OK);
    EXPECT_EQ(full.GetKind(), UINT(CSysWideString::kWide));
    EXPECT_EQ(A(full.GetWide()), m_strRoot + "/docs/report.txt");
    EXPECT_EQ(SysNamespaceGetDisplayName(W(m_strRoot + "/docs/none").c_str(), 0, &full),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));

    LPITEMIDLIST pidlNew = nullptr;
    // The rename returns a list for the new name, which the caller frees. The old list or path no
    // longer leads to the file.
    ASSERT_EQ(SysNamespaceSetName(nullptr, wsPath.c_str(), u"final.txt", 0, &pidlNew), S_OK);
    EXPECT_FALSE(std::filesystem::exists(m_strRoot + "/docs/report.txt"));
    // The old content under the new name shows that the file was moved, not created afresh.
    EXPECT_EQ(TestReadFile(m_strRoot + "/docs/final.txt"), "report");
    LPWSTR pszPlain = nullptr;
    ASSERT_EQ(SysNamespacePathFromIdList(pidlNew, nullptr, &pszPlain, TRUE), S_OK);
    EXPECT_EQ(A(pszPlain), m_strRoot + "/docs/final.txt");
    CoTaskMemFree(pszPlain);
    ILFree(pidlNew);
    // A name that is taken, or one with a separator, is refused and nothing moves.
    const std::u16string wsFinal = W(m_strRoot + "/docs/final.txt");
    // "sub" is the folder SetUp made beside the file, so the name is taken. Passing null for the
    // new list is allowed when the caller does not need it.
    EXPECT_EQ(SysNamespaceSetName(nullptr, wsFinal.c_str(), u"sub", 0, nullptr), HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(SysNamespaceSetName(nullptr, wsFinal.c_str(), u"a/b", 0, nullptr), E_INVALIDARG);
    EXPECT_TRUE(std::filesystem::exists(m_strRoot + "/docs/final.txt"));
}

TEST(WideString, LongTextsTakeTaskMemoryAndAnsiIsCut)
{
    std::u16string wsLong(300, u'x');
    STRRET str{};
    str.uType = STRRET_WSTR;
    // Text in a STRRET_WSTR is task memory that passes to the receiver, so the test does not free
    // it after Set.
    str.pOleStr = ComTaskStrDup(wsLong.c_str());
    CSysWideString holder;
    ASSERT_TRUE(holder.Set(str, nullptr, FALSE));
    // The narrow form is cut to 259 characters, which with the terminator makes 260, while the
    // source has 300.
    EXPECT_EQ(std::strlen(holder.GetAnsi()), 259u);

    STRRET shortStr{};
    shortStr.uType = STRRET_CSTR;
    std::strcpy(shortStr.cStr, "abc");
    CSysWideString inlineHolder;
    inlineHolder.Set(shortStr, nullptr, FALSE);
    LPWSTR psz = inlineHolder.Detach();          // an inline text is copied out
    EXPECT_EQ(A(psz), "abc");
    CoTaskMemFree(psz);

    std::string strLong(200, 'y');
    STRRET longStr{};
    longStr.uType = STRRET_CSTR;
    // 200 characters and the terminator fit the 260 bytes of cStr. Widened they take 201 * 2 = 402
    // bytes, too many for the holder's inline space, whereas "abc" needs only 8.
    std::strcpy(longStr.cStr, strLong.c_str());
    CSysWideString longHolder;
    longHolder.Set(longStr, nullptr, FALSE);
    EXPECT_EQ(A(longHolder.GetWide()), strLong);  // 402 bytes: task memory, freed by the holder
}

TEST(ShellServices, SmallAnswersOfTheAbsentPieces)
{
    // The dummy value shows that the output is cleared although no drive mapping is found.
    LPWSTR psz = reinterpret_cast<LPWSTR>(1);
    EXPECT_EQ(SysUncFromMappedDrive(u"/mnt/x", &psz), 1u);
    EXPECT_EQ(psz, nullptr);
    const UINT uMsg = SysConnectionMessage();
    // Registered window messages have numbers from 0xC000 up. Registering the same text again
    // returns the same number, so the comparison below also confirms the text used.
    EXPECT_GE(uMsg, 0xC000u);
    EXPECT_EQ(SysConnectionMessage(), uMsg);
    EXPECT_EQ(RegisterWindowMessageA("OFNotifyConnectionLinkMessage"), uMsg);
    EXPECT_EQ(SysShellWndCall4(nullptr), 0);
}

TEST_F(Namespaces, ParseNamespacePathOpensVirtualAndPlainPaths)
{
    struct ROW {
        const char* name;
        std::string strPath;
        bool bOpens;
    } rows[] = {
        {"a plain path", m_strRoot + "/docs/report.txt", true},
        {"a virtual path", "@DADedadar\\:MyComputer\\" + m_strRoot.substr(1) + "/docs/report.txt", true},
        {"a desktop item", "@DADedadar\\Notes\\todo.txt", true},
        {"a missing file", "@DADedadar\\Notes\\gone.txt", false},
        {"nothing of it exists", "@DADedadar\\Gone\\gone.txt", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting at 7 proves that the kind is reset to 0 even when the file cannot be opened.
        WORD wKind = 7;
        WFILE* pFile = SysParseNamespacePath(row.strPath.c_str(), kWioRead | kWioDocKind, 0, &wKind);
        EXPECT_EQ(pFile != nullptr, row.bOpens);
        EXPECT_EQ(wKind, 0);                     // none of these is a document of ours
        if (pFile != nullptr)
            wclose(pFile);
        else
            EXPECT_NE(commonerr, 0);
    }
    // A document of ours reached through a desktop path reports its kind.
    TestWriteFile(DesktopDir() + "/Notes/letter.qmd", std::string("\xFFQMC", 4) + "rest");
    // The kind is reported only because kWioDocKind is passed along with the read flag, and it
    // must survive the way through the virtual path.
    WORD wDocKind = 0;
    WFILE* pDoc = SysParseNamespacePath("@DADedadar\\Notes\\letter.qmd", kWioRead | kWioDocKind, 0, &wDocKind);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(wDocKind, kWioKindDocument);
    wclose(pDoc);
    // Through the generic entry, call 259.
    WORD wKind = 0;
    // The arguments hold only a pointer to the text, so the string is a named variable that
    // outlives the call.
    const std::string strPath = "@DADedadar\\Notes\\todo.txt";
    SYSPARSEARGS args{strPath.c_str(), kWioRead, 0, &wKind};
    // The generic entry returns an integer that carries the file pointer. The caller owns that
    // file and closes it as if it had called the parser directly.
    auto* pFile = reinterpret_cast<WFILE*>(SysShellWndCall(kSysShellCallParse, &args));
    ASSERT_NE(pFile, nullptr);
    wclose(pFile);
}

}  // namespace
