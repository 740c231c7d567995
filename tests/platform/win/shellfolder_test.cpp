// shellfolder_test.cpp: the desktop folder over the file system: parsing, attributes, names,
// renames, order, the special-folder locations and lists that are not ours.
#include "platform/win/shell/shell.h"

#include "platform/filetest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// The tests run the desktop folder against a real directory holding dir/file.txt, which the
// fixture builds before each test. Paths go in through Parse as item lists, and those lists go
// back into the same folder to be named, bound, compared or renamed, with the result checked
// against the file system. Lists are given back with ILFree and wide display strings with
// CoTaskMemFree. The last test skips parsing and hands in raw bytes that must be refused. W widens
// byte by byte, so it suits plain ASCII paths only.
std::u16string W(const std::string& str) { return std::u16string(str.begin(), str.end()); }

class ShellFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strRoot = TestFolder();
        std::filesystem::create_directories(m_strRoot + "/dir");
        TestWriteFile(m_strRoot + "/dir/file.txt", "x");
        ASSERT_EQ(SHGetDesktopFolder(&m_pDesktop), S_OK);
    }
    void TearDown() override { m_pDesktop->Release(); }
    // The caller frees the returned list. The checks inside do not stop the test, so a failed
    // parse can still return null. pulAttr goes both ways: it carries the attributes asked about
    // and comes back with those that hold.
    LPITEMIDLIST Parse(const std::string& strPath, ULONG* pulAttr = nullptr)
    {
        std::u16string ws = W(strPath);
        LPITEMIDLIST pidl = nullptr;
        ULONG cchEaten = 0;
        EXPECT_EQ(m_pDesktop->ParseDisplayName(nullptr, nullptr, ws.data(), &cchEaten, &pidl, pulAttr), S_OK) << strPath;
        EXPECT_EQ(cchEaten, ws.size());
        return pidl;
    }
    std::string m_strRoot;
    IShellFolder* m_pDesktop = nullptr;
};

TEST_F(ShellFolder, AbsolutePathsParseBelowMyComputerOneItemPerComponent)
{
    // Three attributes are asked about, and the folder bit must be cleared because the path names
    // a plain file.
    ULONG ulAttr = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_CANRENAME;
    LPITEMIDLIST pidl = Parse(m_strRoot + "/dir/file.txt", &ulAttr);
    EXPECT_EQ(ulAttr, ULONG(SFGAO_FILESYSTEM | SFGAO_CANRENAME));
    // An item starts with its two-byte size, so the byte at index 2 is its kind.
    const BYTE* pb = reinterpret_cast<const BYTE*>(pidl);
    EXPECT_EQ(pb[2], kShItemComputer);                       // the first item is My Computer
    EXPECT_EQ(reinterpret_cast<const BYTE*>(ILFindLastID(pidl))[2], kShItemFile);
    EXPECT_STREQ(reinterpret_cast<const char*>(ILFindLastID(pidl)) + kShItemNameOffset, "file.txt");
    std::string strPath;
    ASSERT_TRUE(ShPathFromIdList(pidl, strPath));
    EXPECT_EQ(strPath, m_strRoot + "/dir/file.txt");
    STRRET str{};
    ASSERT_EQ(m_pDesktop->GetDisplayNameOf(pidl, SHGDN_FORPARSING, &str), S_OK);
    ASSERT_EQ(str.uType, UINT(STRRET_WSTR));
    EXPECT_EQ(std::u16string(str.pOleStr), W(m_strRoot + "/dir/file.txt"));
    CoTaskMemFree(str.pOleStr);
    // The in-folder name comes back as an offset into the list itself. There is no string to free,
    // and it must be read before the list is freed.
    ASSERT_EQ(m_pDesktop->GetDisplayNameOf(pidl, SHGDN_INFOLDER, &str), S_OK);
    ASSERT_EQ(str.uType, UINT(STRRET_OFFSET));
    EXPECT_STREQ(reinterpret_cast<const char*>(pidl) + str.uOffset, "file.txt");
    ILFree(pidl);
    // The desktop's own parsing name is its folder.
    ASSERT_EQ(m_pDesktop->GetDisplayNameOf(nullptr, SHGDN_FORPARSING, &str), S_OK);
    ASSERT_EQ(str.uType, UINT(STRRET_WSTR));
    EXPECT_EQ(std::u16string(str.pOleStr), W(TestHome() + "/home/Desktop"));
    CoTaskMemFree(str.pOleStr);

    ulAttr = SFGAO_FOLDER;
    pidl = Parse(m_strRoot + "/dir", &ulAttr);
    EXPECT_EQ(ulAttr, ULONG(SFGAO_FOLDER));
    IShellFolder* pDir = nullptr;
    ASSERT_EQ(m_pDesktop->BindToObject(pidl, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&pDir)), S_OK);
    std::u16string wsName = u"file.txt";
    LPITEMIDLIST pChild = nullptr;
    EXPECT_EQ(pDir->ParseDisplayName(nullptr, nullptr, wsName.data(), nullptr, &pChild, nullptr), S_OK);
    // Two bytes of size, one of kind, nine for "file.txt" with its null and two for the terminator
    // make 14.
    EXPECT_EQ(ILGetSize(pChild), 2u + 1u + 9u + 2u);
    wsName = u"/etc";                                       // only the desktop and My Computer take absolute paths
    LPITEMIDLIST pAbs = nullptr;
    EXPECT_EQ(pDir->ParseDisplayName(nullptr, nullptr, wsName.data(), nullptr, &pAbs, nullptr), E_INVALIDARG);
    pDir->Release();
    ILFree(pChild);
    ILFree(pidl);

    std::u16string wsMissing = W(m_strRoot + "/dir/none");
    // The pointer starts as a non-null dummy, so the null check below proves that a failed parse
    // clears it.
    pidl = reinterpret_cast<LPITEMIDLIST>(1);
    EXPECT_EQ(m_pDesktop->ParseDisplayName(nullptr, nullptr, wsMissing.data(), nullptr, &pidl, nullptr),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(pidl, nullptr);
    // This path would resolve to an existing directory, so the refusal is for the ".." component
    // itself and not for a missing file.
    std::u16string wsUp = W(m_strRoot + "/dir/../dir");
    EXPECT_EQ(m_pDesktop->ParseDisplayName(nullptr, nullptr, wsUp.data(), nullptr, &pidl, nullptr), E_INVALIDARG);
}

TEST_F(ShellFolder, SpecialFoldersAndTheirLists)
{
    // The empty list is just its two-byte terminator. My Computer and the network each add one
    // four-byte item, which gives 6.
    struct ROW {
        const char* name;
        int nCsidl;
        HRESULT hr;
        UINT cb;                                 // size of the list, 0 when not checked
    } rows[] = {
        {"the desktop is the empty list", CSIDL_DESKTOP, S_OK, 2},
        {"My Computer", CSIDL_DRIVES, S_OK, 2 + 4},
        {"the network", CSIDL_NETWORK, S_OK, 2 + 4},
        {"the documents folder is made and parsed", CSIDL_PERSONAL, S_OK, 0},
        {"a folder with no counterpart", 11, E_INVALIDARG, 0},   // the start menu
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LPITEMIDLIST pidl = nullptr;
        EXPECT_EQ(SHGetSpecialFolderLocation(nullptr, row.nCsidl, &pidl), row.hr);
        if (row.cb != 0) {
            EXPECT_EQ(ILGetSize(pidl), row.cb);
        }
        // The location depends on the home folder, so the test checks that the path is an existing
        // directory instead of comparing text.
        if (row.nCsidl == CSIDL_PERSONAL) {
            std::string strPath;
            EXPECT_TRUE(ShPathFromIdList(pidl, strPath));
            EXPECT_TRUE(std::filesystem::is_directory(strPath));
        }
        ILFree(pidl);
    }
}

TEST_F(ShellFolder, OrderNamesAndRenames)
{
    LPITEMIDLIST pDir = Parse(m_strRoot + "/dir");
    LPITEMIDLIST pFile = Parse(m_strRoot + "/dir/file.txt");
    LPITEMIDLIST pComputer = nullptr;
    SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &pComputer);
    // CompareIDs packs a signed order into the low 16 bits of a success code. The cast to SHORT
    // brings the sign back: 0xFFFF becomes -1, where the bare masked value would be 65535 and look
    // greater.
    auto order = [this](LPCITEMIDLIST p1, LPCITEMIDLIST p2) {
        const HRESULT hr = m_pDesktop->CompareIDs(0, p1, p2);
        EXPECT_TRUE(SUCCEEDED(hr));
        return static_cast<SHORT>(hr & 0xFFFF);
    };
    EXPECT_EQ(order(pDir, pDir), 0);
    EXPECT_LT(order(pDir, pFile), 0);                        // a prefix first
    EXPECT_GT(order(pFile, pDir), 0);
    // Absolute paths parse below My Computer, so its list is also a prefix of the directory's
    // list.
    EXPECT_LT(order(pComputer, pDir), 0);

    LPITEMIDLIST pNew = nullptr;
    // The whole list goes in and a whole new list comes out. pFile keeps the old name, so both are
    // freed at the end.
    ASSERT_EQ(m_pDesktop->SetNameOf(nullptr, pFile, u"renamed.txt", 0, &pNew), S_OK);
    EXPECT_TRUE(std::filesystem::exists(m_strRoot + "/dir/renamed.txt"));
    std::string strPath;
    ASSERT_TRUE(ShPathFromIdList(pNew, strPath));
    EXPECT_EQ(strPath, m_strRoot + "/dir/renamed.txt");
    EXPECT_EQ(m_pDesktop->SetNameOf(nullptr, pComputer, u"x", 0, nullptr), E_INVALIDARG);
    for (LPITEMIDLIST p : {pDir, pFile, pComputer, pNew})
        ILFree(p);
}

TEST_F(ShellFolder, ListsThatAreNotOursAreRefused)
{
    struct ROW {
        const char* name;
        // Each item is a low-byte-first size that counts itself, a kind and a null-ended name; a
        // zero size ends the list. In {5, 0, 'F', 'a', 'b', 0, 0} the item stops after 'b', so the
        // zeros that follow are the terminator and cannot end the name.
        std::vector<BYTE> bytes;                 // with the terminator
    } rows[] = {
        {"an item too short for a name", {3, 0, 'F', 0, 0}},
        {"a name not ended inside its item", {5, 0, 'F', 'a', 'b', 0, 0}},
        {"an empty file name", {4, 0, 'F', 0, 0, 0}},
        {"a name with a separator", {6, 0, 'F', 'a', '/', 0, 0, 0}},
        {"a parent reference", {6, 0, 'F', '.', '.', 0, 0, 0}},
        {"an unknown kind", {5, 0, 'Z', 'a', 0, 0, 0}},
        {"My Computer below a file", {5, 0, 'F', 'a', 0, 4, 0, 'C', 0, 0, 0}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The list points into the row's own vector, so it must not go to ILFree.
        auto pidl = reinterpret_cast<LPCITEMIDLIST>(row.bytes.data());
        ULONG ulAttr = SFGAO_FOLDER;
        EXPECT_EQ(m_pDesktop->GetAttributesOf(1, &pidl, &ulAttr), E_INVALIDARG);
        STRRET str{};
        EXPECT_EQ(m_pDesktop->GetDisplayNameOf(pidl, SHGDN_FORPARSING, &str), E_INVALIDARG);
        std::string strPath;
        EXPECT_FALSE(ShPathFromIdList(pidl, strPath));
    }
}

}  // namespace
