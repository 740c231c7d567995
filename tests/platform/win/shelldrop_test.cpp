// shelldrop_test.cpp: what the shell hands between items: a folder's enumeration, the drop
// targets of desktop entries and folder links, the file-list data object, the file information
// of items, the desktop entries' commands, the shell's file operations and the existence and
// in-use checks.
#include "platform/win/shell/shell.h"

#include "platform/com/dataobj.h"
#include "platform/filetest.h"
#include "platform/userdirs.h"
#include "platform/win/clipboard.h"
#include "platform/win/fileops.h"
#include "platform/win/globalmem.h"
#include "platform/win/imagelist.h"
#include "platform/win/process.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

// Checks the shell's items against real files below the fixture's folder. A path becomes an item
// list through the desktop's ParseDisplayName, the list becomes a folder object through
// BindToObject, and the folder hands out enumerations, data objects and drop targets. ShDropW
// serves the first step by widening each byte on its own, which fits ASCII paths. References are
// counted by hand: objects are released and item lists freed with ILFree. Other tests call the
// layers below directly, such as the entry command parser, the file-list blocks and the lock
// check.
std::u16string ShDropW(const std::string& str) { return std::u16string(str.begin(), str.end()); }

// Keeps one reference to the desktop folder for the length of a test. The helpers check with
// EXPECT and so carry on after a failure, which is why the tests check the pointers they return
// with ASSERT_NE.
class ShellDrop : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strRoot = TestFolder();
        ASSERT_EQ(SHGetDesktopFolder(&m_pDesktop), S_OK);
    }
    void TearDown() override { m_pDesktop->Release(); }
    // The folder object of a path.
    IShellFolder* Folder(const std::string& strPath)
    {
        // ParseDisplayName takes a writable string, so the widened path needs a named buffer.
        std::u16string ws = ShDropW(strPath);
        LPITEMIDLIST pidl = nullptr;
        EXPECT_EQ(m_pDesktop->ParseDisplayName(nullptr, nullptr, ws.data(), nullptr, &pidl, nullptr), S_OK);
        IShellFolder* pFolder = nullptr;
        EXPECT_EQ(m_pDesktop->BindToObject(pidl, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&pFolder)), S_OK);
        // Binding does not take over the item list, so it is freed here; the folder carries a
        // reference that the caller must release.
        ILFree(pidl);
        return pFolder;
    }
    // The names an enumeration hands out, in its order.
    static std::vector<std::string> Names(IShellFolder* pFolder, DWORD grfFlags)
    {
        std::vector<std::string> names;
        IEnumIDList* pEnum = nullptr;
        EXPECT_EQ(pFolder->EnumObjects(nullptr, grfFlags, reinterpret_cast<void**>(&pEnum)), S_OK);
        // The failed check above does not end the function, so a missing enumerator has to be
        // caught here.
        if (pEnum == nullptr)
            return names;
        LPITEMIDLIST pidl = nullptr;
        ULONG c = 0;
        // With one item asked for at a time, S_OK means that exactly one came and S_FALSE ends the
        // loop. Each list handed out belongs to the caller.
        while (pEnum->Next(1, &pidl, &c) == S_OK) {
            EXPECT_EQ(c, 1u);
            names.emplace_back(reinterpret_cast<const char*>(pidl) + kShItemNameOffset);
            ILFree(pidl);
        }
        pEnum->Release();
        return names;
    }
    // The item's UI object of that interface, with the answer.
    HRESULT UIObject(IShellFolder* pFolder, const std::string& strName, REFIID riid, void** ppv)
    {
        // The item is marked as a file whatever the name stands for, so the folder has to look at
        // the disk to tell a folder link, a desktop entry and a missing name apart.
        LPITEMIDLIST pidl = ShItemMake(kShItemFile, strName);
        LPCITEMIDLIST apidl[1] = {pidl};
        const HRESULT hr = pFolder->GetUIObjectOf(nullptr, 1, apidl, riid, nullptr, ppv);
        ILFree(pidl);
        return hr;
    }
    std::string m_strRoot;
    IShellFolder* m_pDesktop = nullptr;
};

TEST_F(ShellDrop, EnumerationListsTheKindsAskedForInNameOrder)
{
    std::filesystem::create_directories(m_strRoot + "/sub");
    std::filesystem::create_directories(m_strRoot + "/target");
    TestWriteFile(m_strRoot + "/b.txt", "b");
    TestWriteFile(m_strRoot + "/A.txt", "a");
    TestWriteFile(m_strRoot + "/.hidden", "h");
    std::filesystem::create_directory_symlink(m_strRoot + "/target", m_strRoot + "/link");
    IShellFolder* pFolder = Folder(m_strRoot);
    ASSERT_NE(pFolder, nullptr);
    struct Row {
        const char* name;
        DWORD grfFlags;
        std::vector<std::string> names;
    } rows[] = {
        {"other items: a link to a folder is one of them", SHCONTF_NONFOLDERS, {"A.txt", "b.txt", "link"}},
        {"folders", SHCONTF_FOLDERS, {"sub", "target"}},
        {"both", SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, {"A.txt", "b.txt", "link", "sub", "target"}},
        {"hidden names too", SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, {".hidden", "A.txt", "b.txt", "link"}},
        {"nothing asked", 0, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Names(pFolder, r.grfFlags), r.names);
    }
    // Skip, Reset and Clone keep the position.
    IEnumIDList* pEnum = nullptr;
    ASSERT_EQ(pFolder->EnumObjects(nullptr, SHCONTF_NONFOLDERS, reinterpret_cast<void**>(&pEnum)), S_OK);
    // The three items are A.txt, b.txt and link, so skipping two leaves the position at link, and
    // the clone has to start there as well.
    EXPECT_EQ(pEnum->Skip(2), S_OK);
    IEnumIDList* pClone = nullptr;
    ASSERT_EQ(pEnum->Clone(&pClone), S_OK);
    LPITEMIDLIST apidl[3] = {};
    ULONG c = 0;
    // Three are wanted but one is left, so the answer is S_FALSE with a count of 1. Just the first
    // slot is filled and needs freeing.
    EXPECT_EQ(pClone->Next(3, apidl, &c), S_FALSE);
    ASSERT_EQ(c, 1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(apidl[0]) + kShItemNameOffset, "link");
    ILFree(apidl[0]);
    // At most one item is left, so skipping five runs off the end. Reset then makes all three
    // available again.
    EXPECT_EQ(pEnum->Skip(5), S_FALSE);
    EXPECT_EQ(pEnum->Reset(), S_OK);
    EXPECT_EQ(pEnum->Next(3, apidl, &c), S_OK);
    EXPECT_EQ(c, 3u);
    for (LPITEMIDLIST p : apidl)
        ILFree(p);
    pClone->Release();
    pEnum->Release();
    pFolder->Release();
}

TEST_F(ShellDrop, TheSendToFolderIsTheUsersOwnAndNeverMadeHere)
{
    const std::string strSendTo = PlatUserConfigDir() + "/SendTo";
    std::error_code ec;
    // Clears what an earlier run may have left; with the error code, a failure does not throw.
    std::filesystem::remove_all(strSendTo, ec);
    LPITEMIDLIST pidl = nullptr;
    EXPECT_TRUE(FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_SENDTO, &pidl)));
    // The failed call must leave the pointer null, since there is no list for the caller to free.
    EXPECT_EQ(pidl, nullptr);
    EXPECT_FALSE(std::filesystem::exists(strSendTo)) << "asking does not make the folder";
    std::filesystem::create_directories(strSendTo);
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_SENDTO, &pidl), S_OK);
    std::string strPath;
    ASSERT_TRUE(ShPathFromIdList(pidl, strPath));
    EXPECT_EQ(strPath, strSendTo);
    ILFree(pidl);
    std::filesystem::remove_all(strSendTo, ec);
}

TEST_F(ShellDrop, DropTargetsOfEntriesAndFolderLinks)
{
    std::filesystem::create_directories(m_strRoot + "/outbox");
    std::filesystem::create_directories(m_strRoot + "/items");
    // The leading comment line and the keys before Exec make the reader search for its group and
    // key instead of relying on their position.
    TestWriteFile(m_strRoot + "/items/viewer.desktop",
                  "# a viewer\n[Desktop Entry]\nType=Application\nName=Viewer\nExec=/bin/true --open %f\n");
    TestWriteFile(m_strRoot + "/items/noexec.desktop", "[Desktop Entry]\nName=Nothing\n");
    TestWriteFile(m_strRoot + "/items/plain.txt", "text");
    std::filesystem::create_directory_symlink(m_strRoot + "/outbox", m_strRoot + "/items/Outbox");
    TestWriteFile(m_strRoot + "/report.qmd", "the document");
    IShellFolder* pItems = Folder(m_strRoot + "/items");
    IShellFolder* pRoot = Folder(m_strRoot);
    ASSERT_NE(pItems, nullptr);
    ASSERT_NE(pRoot, nullptr);

    void* pv = nullptr;
    // An item that exists but cannot take a drop gives E_NOINTERFACE, and so does an entry without
    // Exec. A name that is not on the disk gives E_INVALIDARG. The output pointer stays null
    // throughout.
    EXPECT_EQ(UIObject(pItems, "plain.txt", IID_IDropTarget, &pv), E_NOINTERFACE);
    EXPECT_EQ(UIObject(pItems, "noexec.desktop", IID_IDropTarget, &pv), E_NOINTERFACE);
    EXPECT_EQ(UIObject(pItems, "missing.txt", IID_IDropTarget, &pv), E_INVALIDARG);
    EXPECT_EQ(pv, nullptr);

    IDataObject* pData = nullptr;
    // The item is named relative to its folder, but the data object must list the full path. The
    // same object serves all the drops below.
    ASSERT_EQ(UIObject(pRoot, "report.qmd", IID_IDataObject, reinterpret_cast<void**>(&pData)), S_OK);
    std::vector<std::string> files;
    ASSERT_TRUE(ComDataObjectFiles(pData, files));
    EXPECT_EQ(files, std::vector<std::string>{m_strRoot + "/report.qmd"});

    // The folder link copies the file there, once: a second drop does not replace it.
    IDropTarget* pOutbox = nullptr;
    ASSERT_EQ(UIObject(pItems, "Outbox", IID_IDropTarget, reinterpret_cast<void**>(&pOutbox)), S_OK);
    // The effect goes both ways: the caller passes in what the source allows, and the target
    // writes back what it will do. Here copy, 1, goes in and comes back.
    DWORD dwEffect = 1;
    EXPECT_EQ(pOutbox->DragEnter(pData, 1, POINTL{0, 0}, &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, 1u);
    EXPECT_EQ(pOutbox->Drop(pData, 1, POINTL{0, 0}, &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, 1u);
    EXPECT_EQ(TestReadFile(m_strRoot + "/outbox/report.qmd"), "the document");
    // Different text at the destination makes an overwrite visible. The refused drop has to report
    // a failure and also set the effect to 0, so that the source does not take it for a copy.
    TestWriteFile(m_strRoot + "/outbox/report.qmd", "kept");
    dwEffect = 1;
    EXPECT_TRUE(FAILED(pOutbox->Drop(pData, 1, POINTL{0, 0}, &dwEffect)));
    EXPECT_EQ(dwEffect, 0u);
    EXPECT_EQ(TestReadFile(m_strRoot + "/outbox/report.qmd"), "kept");
    // A move alone is not offered: the target takes nothing.
    dwEffect = 2;
    // Declining is not an error: the call still succeeds, and the effect of 0 carries the refusal.
    EXPECT_EQ(pOutbox->DragEnter(pData, 1, POINTL{0, 0}, &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, 0u);
    pOutbox->Release();

    // The desktop entry runs its command with the file as one argument, never through a shell.
    IDropTarget* pViewer = nullptr;
    ASSERT_EQ(UIObject(pItems, "viewer.desktop", IID_IDropTarget, reinterpret_cast<void**>(&pViewer)), S_OK);
    dwEffect = 1;
    // This drop comes without a DragEnter before it, so the target must take its files from the
    // data object passed here.
    EXPECT_EQ(pViewer->Drop(pData, 1, POINTL{0, 0}, &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, 1u);
    EXPECT_EQ(PlatLastProcessArgvForTest(),
              (std::vector<std::string>{"/bin/true", "--open", m_strRoot + "/report.qmd"}));
    pViewer->Release();
    pData->Release();
    pItems->Release();
    pRoot->Release();
}

TEST_F(ShellDrop, DesktopEntryCommandsTakeTheFilesAsWholeArguments)
{
    // The file given, "/t/a b.qmd", holds a blank, so joining the command and splitting it again
    // would show up as an extra argument. Words are settled before codes are filled in:
    // "--file=%u" stays one word with the path inside it. %i and %c leave no argument behind, not
    // even an empty one, and %% becomes a single percent sign.
    struct Row {
        const char* name;
        const char* pszExec;
        std::vector<std::string> argv;      // empty: no command
    } rows[] = {
        {"a file code alone", "viewer %f", {"viewer", "/t/a b.qmd"}},
        {"a list code", "viewer --all %F", {"viewer", "--all", "/t/a b.qmd"}},
        {"no file code: the file comes last", "viewer --new", {"viewer", "--new", "/t/a b.qmd"}},
        {"a code inside a word", "viewer --file=%u", {"viewer", "--file=/t/a b.qmd"}},
        {"quoted words keep blanks and escapes", "\"/opt/my viewer\" \"say \\\"hi\\\"\" %f",
         {"/opt/my viewer", "say \"hi\"", "/t/a b.qmd"}},
        {"percent signs and dropped codes", "viewer 100%% %i %c %f", {"viewer", "100%", "/t/a b.qmd"}},
        {"shell characters stay plain text", "viewer ;rm $HOME %f", {"viewer", ";rm", "$HOME", "/t/a b.qmd"}},
        {"an unended quote", "\"viewer %f", {}},
        {"an empty command", "", {}},
    };
    const std::string strEntry = m_strRoot + "/entry.desktop";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The same file is overwritten for each row, so the parser must not hold on to an earlier
        // text. In the quoted row, the C++ escapes leave \" in the file, and the parser turns that
        // into a plain quote inside the word.
        TestWriteFile(strEntry, std::string("[Desktop Entry]\nExec=") + r.pszExec + "\n");
        std::vector<std::string> argv;
        EXPECT_EQ(ShDesktopEntryCommand(strEntry, {"/t/a b.qmd"}, argv), !r.argv.empty());
        if (!r.argv.empty()) {
            EXPECT_EQ(argv, r.argv);
        }
    }
    // Keys of another group do not count.
    TestWriteFile(strEntry, "[Desktop Action New]\nExec=other %f\n");
    std::vector<std::string> argv;
    EXPECT_FALSE(ShDesktopEntryCommand(strEntry, {"/t/x"}, argv));
}

TEST_F(ShellDrop, FileListBlocksAreReadWithinTheirSize)
{
    HGLOBAL h = ComMakeDropFiles({"/a/one", "/b/two"});
    ASSERT_NE(h, nullptr);
    std::vector<std::string> files;
    ASSERT_TRUE(ComReadDropFiles(h, files));
    EXPECT_EQ(files, (std::vector<std::string>{"/a/one", "/b/two"}));
    // The header is little-endian: the names start at offset 20.
    const auto* p = static_cast<const BYTE*>(GlobalLock(h));
    // Reading single bytes keeps the check independent of the host's byte order: 20, 0, 0, 0 is
    // the offset 20.
    EXPECT_EQ(p[0], 20);
    EXPECT_EQ(p[1] | p[2] | p[3], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(p + 20), "/a/one");
    GlobalUnlock(h);
    GlobalFree(h);
    // Each block breaks one rule. The offset 40 points beyond a block of 23 bytes, and the offset
    // 4 points into the 20-byte header. The fourth block ends right after "ab", so a reader
    // looking for the zero would run past it. The last one has its wide-character flag set, which
    // this reader refuses.
    struct Row {
        const char* name;
        std::vector<BYTE> bytes;
    } rows[] = {
        {"a header cut short", {20, 0, 0, 0, 0, 0}},
        {"an offset past the end", {40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'a', 0, 0}},
        {"an offset inside the header", {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'a', 0, 0}},
        {"a name without its end", {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'a', 'b'}},
        {"16-bit names", {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Movable memory is reached through a handle, so the bytes are copied between a lock and
        // an unlock before the reader locks it for itself.
        HGLOBAL hBad = GlobalAlloc(GMEM_MOVEABLE, r.bytes.size());
        std::memcpy(GlobalLock(hBad), r.bytes.data(), r.bytes.size());
        GlobalUnlock(hBad);
        // On the first row the list still holds the two names from the good block, so finding it
        // empty shows that a failed read clears it.
        EXPECT_FALSE(ComReadDropFiles(hBad, files));
        EXPECT_TRUE(files.empty());
        GlobalFree(hBad);
    }
}

TEST_F(ShellDrop, FileInformationNamesAndIcons)
{
    std::filesystem::create_directories(m_strRoot + "/dir");
    TestWriteFile(m_strRoot + "/mail.desktop", "[Desktop Entry]\nName=Mail Recipient\nExec=mailer %f\n");
    TestWriteFile(m_strRoot + "/notes.txt", "n");
    struct Row {
        const char* name;
        const char* pszFile;
        const char* pszDisplay;
        int iIcon;
    } rows[] = {
        {"a desktop entry shows its Name", "mail.desktop", "Mail Recipient", kShIconProgram},
        {"a file its name", "notes.txt", "notes.txt", kShIconDocument},
        {"a folder", "dir", "dir", kShIconFolder},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SHFILEINFOA info{};
        const DWORD_PTR dw = SHGetFileInfoA((m_strRoot + "/" + r.pszFile).c_str(), 0, &info, sizeof info,
                                            SHGFI_SYSICONINDEX | SHGFI_DISPLAYNAME | SHGFI_SMALLICON);
        // With SHGFI_SYSICONINDEX the return value is the image list itself, not a mere success
        // flag, and iIcon is an index into that list.
        EXPECT_EQ(dw, reinterpret_cast<DWORD_PTR>(PlatSystemImageList(TRUE)));
        EXPECT_STREQ(info.szDisplayName, r.pszDisplay);
        EXPECT_EQ(info.iIcon, r.iIcon);
    }
    SHFILEINFOA info{};
    // Without the icon flag the result is a plain yes or no, and a missing file gives 0.
    EXPECT_EQ(SHGetFileInfoA((m_strRoot + "/missing").c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME), 0u);
    // The icon indices checked above must fall within this count to name an image.
    EXPECT_EQ(ImageList_GetImageCount(PlatSystemImageList(TRUE)), kShIconCount);
}

TEST_F(ShellDrop, FileOperationsCopyAndDeleteFiles)
{
    TestWriteFile(m_strRoot + "/a.txt", "one");
    std::filesystem::create_directories(m_strRoot + "/into");
    // The operation takes lists of names, each ended by a zero, with one more zero to end the
    // list. The appended zero is the first and c_str() supplies the second. The structure keeps
    // bare pointers, so these strings must outlive it.
    const std::string strFrom = m_strRoot + "/a.txt" + std::string(1, '\0');
    const std::string strTo = m_strRoot + "/b.txt" + std::string(1, '\0');
    const std::string strInto = m_strRoot + "/into" + std::string(1, '\0');
    SHFILEOPSTRUCTA op{nullptr, FO_COPY, strFrom.c_str(), strTo.c_str(), FOF_NOCONFIRMATION | FOF_NOERRORUI};
    EXPECT_EQ(SHFileOperationA(&op), 0);
    EXPECT_EQ(TestReadFile(m_strRoot + "/b.txt"), "one");
    // A destination that is an existing folder receives the file under its own name, hence
    // into/a.txt.
    op.pTo = strInto.c_str();
    EXPECT_EQ(SHFileOperationA(&op), 0);
    EXPECT_EQ(TestReadFile(m_strRoot + "/into/a.txt"), "one");
    const std::string strMissing = m_strRoot + "/none.txt" + std::string(1, '\0');
    op.pFrom = strMissing.c_str();
    EXPECT_NE(SHFileOperationA(&op), 0);
    // The earlier destination b.txt is now the source, and a delete needs no destination.
    op = SHFILEOPSTRUCTA{nullptr, FO_DELETE, strTo.c_str(), nullptr, FOF_NOCONFIRMATION | FOF_NOERRORUI};
    EXPECT_EQ(SHFileOperationA(&op), 0);
    EXPECT_FALSE(std::filesystem::exists(m_strRoot + "/b.txt"));
    // The same request again: b.txt is gone by now, so the second delete has to say so instead of
    // succeeding quietly.
    EXPECT_EQ(SHFileOperationA(&op), int(ERROR_FILE_NOT_FOUND));
    op.pFrom = strInto.c_str();
    EXPECT_EQ(SHFileOperationA(&op), int(ERROR_ACCESS_DENIED)) << "a folder is not deleted";
}

TEST_F(ShellDrop, ExistenceAndInUse)
{
    const std::string strFile = m_strRoot + "/held.txt";
    TestWriteFile(strFile, "h");
    OFSTRUCT of{};
    // OF_EXIST closes the file again after the test, so the 1 is a plain yes and leaves no handle
    // to close.
    EXPECT_EQ(OpenFile(strFile.c_str(), &of, OF_EXIST), 1);
    EXPECT_EQ(OpenFile((m_strRoot + "/none").c_str(), &of, OF_EXIST), HFILE_ERROR);
    // The reason is reported twice, in the structure and as the last error, and both have to
    // agree.
    EXPECT_EQ(of.nErrCode, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    // Mode 0 is an ordinary open for reading; it is refused as a bad parameter even though the
    // file exists.
    EXPECT_EQ(OpenFile(strFile.c_str(), &of, 0), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));

    EXPECT_FALSE(PlatFileLockedByOther(strFile.c_str()));
    // The locks below belong to this open of the file, not to the process, so a check made from
    // the same process can still see them as another's.
    const int fd = open(strFile.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A shared lock is the harder case: a probe that asked for a shared lock itself would not
    // conflict with it.
    ASSERT_EQ(flock(fd, LOCK_SH), 0);
    EXPECT_TRUE(PlatFileLockedByOther(strFile.c_str())) << "a shared lock of another open";
    // The first lock has to go before the second kind is tried, or the next positive answer could
    // come from either.
    ASSERT_EQ(flock(fd, LOCK_UN), 0);
    EXPECT_FALSE(PlatFileLockedByOther(strFile.c_str()));
    // The zeroed start and length cover the whole file, and F_OFD_SETLK requires the zeroed
    // process id. A plain F_SETLK lock would belong to the process and not conflict within it. A
    // read lock suits the read-only descriptor.
    struct flock fl {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &fl), 0);
    EXPECT_TRUE(PlatFileLockedByOther(strFile.c_str())) << "a record lock of another open";
    // Closing the sole descriptor of this open drops its record lock, so no explicit unlock is
    // needed.
    close(fd);
    EXPECT_FALSE(PlatFileLockedByOther(strFile.c_str()));
    // A file that does not exist counts as not locked, not as an error.
    EXPECT_FALSE(PlatFileLockedByOther((m_strRoot + "/none").c_str()));
}

}  // namespace
