// filesave_test.cpp: the save pipeline on documents made in the test, saved and read back: round
// trips over many text blocks, the header, the original backup, read-only targets, passwords of
// each mode, foreign saves and their temporary files, failing commits, notices queued during the
// save, a save under a new name against a copy, and the temporary copy.
#include "engine/doctest.h"

#include "core/token.h"
#include "engine/codeover.h"
#include "engine/docpassword.h"
#include "engine/enghooks.h"
#include "engine/textstore.h"
#include "files/apphooks.h"
#include "files/backup.h"
#include "files/docname.h"
#include "files/holder.h"
#include "files/filesave.h"
#include "files/loadcmds.h"
#include "files/loadfixture.h"
#include "files/openstate.h"
#include "files/textexport.h"
#include "display/viewstate.h"
#include "frame/attachedframe.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/seams.h"
#include "engine/notices.h"
#include "objects/saveobjseams.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wds/wds.h"
#include "platform/path.h"
#include "platform/userdirs.h"
#include "platform/win/msgbox.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Every slot's backup bit: this run wrote them all.
constexpr WORD kSaveAllBackups = 0x1FF;

// The current document window as the hooks show it to the file layer.
struct SAVEWINDOW {
    // The file the window holds open between saves. Whoever closes it must also set this to null,
    // because TearDown closes whatever is still here.
    WFILE* pOpenFile = nullptr;
    // The source of a converted document: the foreign file it came from, held beside the native
    // file in pOpenFile.
    WFILE* pKeptFile = nullptr;
    std::string strPath;
    WORD wFormat = 4;
    HWND hFrame = nullptr;
};
// The hooks are lambdas without captures, so what they read and write has to live at namespace
// scope. SetUp resets it for each test.
SAVEWINDOW s_win;

// One question put to the user, by its message numbers and box style. The text argument of the
// hook is not recorded.
struct SAVEASKED {
    UINT uText;
    UINT uCaption;
    UINT uStyle;
};
std::vector<SAVEASKED> s_saveAsked;
// The answer the question hook gives. It stays the same until a test sets another, so a test can
// also use it to make an unexpected question visible.
int s_nAnswer = IDYES;
// Errors the file layer reported, as code and text; a null text is stored as an empty string.
std::vector<std::pair<int, std::string>> s_reported;
BOOL s_fBackup = FALSE;

// Replaces the application's hooks so that the save pipeline works on s_win instead of a real
// window, and questions and errors are recorded instead of shown. Tests then compare the
// pipeline's error code, the files on disk, the document's state and s_win.
class FileSave : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_strDir = TestFolder();
        // All hooks are copied before the first one is replaced, so TearDown can restore them in
        // one assignment.
        m_savedHooks = g_filAppHooks;
        s_win = SAVEWINDOW{};
        s_saveAsked.clear();
        s_reported.clear();
        s_nAnswer = IDYES;
        s_fBackup = FALSE;
        g_filAppHooks.pfnWindowFile = [] { return s_win.pOpenFile; };
        // Just swaps the pointer. The former file is not closed here, so closing it is left to the
        // save, which the descriptor count in a later test confirms.
        g_filAppHooks.pfnSetWindowFile = [](WFILE* pFile) -> BOOL {
            s_win.pOpenFile = pFile;
            return TRUE;
        };
        g_filAppHooks.pfnWindowKeptFile = [] { return s_win.pKeptFile; };
        g_filAppHooks.pfnSetWindowKeptFile = [](WFILE* pFile) { s_win.pKeptFile = pFile; };
        // Describes the window to the save. The path and format come from s_win, so a test changes
        // what the save sees by changing s_win first.
        g_filAppHooks.pfnSaveWindowInfo = [](FILSAVEWINDOW* p) -> BOOL {
            std::snprintf(p->szPath, sizeof p->szPath, "%s", s_win.strPath.c_str());
            p->wFileFormat = s_win.wFormat;
            p->wDocumentNumber = 1;
            p->hFrame = s_win.hFrame;
            return TRUE;
        };
        g_filAppHooks.pfnSetWindowPath = [](LPCSTR psz) { s_win.strPath = psz; };
        g_filAppHooks.pfnAskSaveMessage = [](UINT uText, UINT uCaption, const char*, UINT uStyle) {
            s_saveAsked.push_back({uText, uCaption, uStyle});
            return s_nAnswer;
        };
        g_filAppHooks.pfnReportError = [](int, int nCode, DWORD, const char* psz) {
            s_reported.emplace_back(nCode, psz != nullptr ? psz : "");
        };
        g_filAppHooks.pfnOriginalBackup = [] { return s_fBackup; };
        g_filAppHooks.pfnAskMessage = nullptr;
        // The converter reads native text through the program's own reader here. Some tests put
        // another reader in its place for a while; the former one is kept for TearDown.
        m_pfnReader = WcvtSetNativeTextReader(FilReadNativeText);
        g_filOpenState = FILOPENSTATE{};
        g_filSaveState = FILSAVESTATE{};
        // Each test starts with a new, empty document that has no name.
        ASSERT_NE(Create(), nullptr);
    }
    void TearDown() override
    {
        // The files are closed before s_win is cleared, since it holds the only pointers the
        // fixture has to them.
        for (WFILE* pFile : {s_win.pOpenFile, s_win.pKeptFile}) {
            if (pFile != nullptr)
                (void)wclose(pFile);
        }
        s_win = SAVEWINDOW{};
        // The name is freed before the state is overwritten, or its pointer would be lost.
        wfreeQMFNAME(g_filOpenState.pCurrentName);
        g_filOpenState = FILOPENSTATE{};
        g_filSaveState = FILSAVESTATE{};
        (void)WcvtSetNativeTextReader(m_pfnReader);
        g_filAppHooks = m_savedHooks;
        DocTest::TearDown();
    }

    // n runs of 60 letters, over several text blocks for large n.
    static std::string Lines(int n)
    {
        // Letter j of run i is (i + j) % 26 after a. Run 0 starts with a and ends with h; run 1
        // starts with b and ends with i. Neighbouring runs therefore differ, and a lost or swapped
        // piece of text shows. There is no space anywhere, so the whole text is one word.
        std::string str;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < 60; ++j)
                str += char('a' + (i + j) % 26);
        }
        return str;
    }
    // Inserts the text at the cursor in pieces the text store takes, the cursor after it.
    static void Type(const std::string& str)
    {
        // For 3000 runs, 180,000 bytes, this makes 44 pieces: 43 of 4096 bytes and a last one of
        // 3872, which the min works out.
        for (size_t i = 0; i < str.size(); i += 4096) {
            const DWORD cb = DWORD(std::min<size_t>(4096, str.size() - i));
            EngInsertBytes(reinterpret_cast<const BYTE*>(str.data() + i), cb, 0);
            // Moving past the piece puts the next one behind it and keeps the text in order.
            EngTextMoveForward(cb);
        }
    }
    static std::string DocBytes()
    {
        const std::vector<BYTE> v = AllText();
        return std::string(v.begin(), v.end());
    }
    // Runs the pipeline with the command number, a target path (none: empty) and a format
    // (-1: none).
    static WORD Save(WORD wCommand, const std::string& strPath, int nFormat = -1)
    {
        // With no path and no format the token has no parameters at all, which is how the tests
        // save a document under the name it has. A format without a path sends an empty name in
        // front of it, because the format is the second parameter.
        CQMToken tok(wCommand);
        if (!strPath.empty() || nFormat >= 0) {
            EXPECT_EQ(tok.SetParamCount(nFormat >= 0 ? 2 : 1), 1);
            // The name borrows the string's characters without copying them; strPath outlives the
            // call.
            const QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
            EXPECT_EQ(tok.SetParamFileName(0, &name), 1);
            if (nFormat >= 0) {
                EXPECT_EQ(tok.SetParamInteger(1, nFormat), 1);
            }
        }
        (void)FilSaveDocument(&tok);
        // The result is the error the pipeline left in its state, not the return value of the
        // command. 0 means the save succeeded.
        return g_filSaveState.wSaveError;
    }
    // The plain text a native file holds, read through the program's own reader.
    static std::string FileText(const std::string& strPath, const std::string& strPassword = "")
    {
        // Opens the file separately from the window's own handle, so what is compared is what has
        // reached the disk.
        WFILE* pFile = LfOpen(strPath);
        EXPECT_NE(pFile, nullptr) << strPath;
        if (pFile == nullptr)
            return {};
        // A protected file has to be opened with its password before the reader can make sense of
        // the text. Without a password the file is read as it is.
        if (!strPassword.empty()) {
            WORD wFlags = 0;
            WORD wStatus = 0;
            const DWORD dwAnswer = EngOpenFilePassword(pFile, reinterpret_cast<const BYTE*>(strPassword.data()),
                                                       UINT(strPassword.size()), &wFlags, &wStatus);
            EXPECT_EQ(dwAnswer, 0u) << "the password opens the file";
        }
        std::string str;
        EXPECT_EQ(FilReadNativeText(pFile, &str), 0);
        (void)wclose(pFile);
        return str;
    }
    // Opens the file into a new document (the load command) and makes it the window's.
    void OpenIntoWindow(const std::string& strPath)
    {
        CQMToken tok(0x00ED);
        (void)tok.SetParamCount(1);
        const QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
        (void)tok.SetParamFileName(0, &name);
        ASSERT_EQ(FilOpenFileCommand(&tok), 0);
        // The load command made this document, not Create, so it is added to the fixture's list by
        // hand.
        m_docs.push_back(g_eng.hDocCurrent);
        ASSERT_NE(s_win.pOpenFile, nullptr) << "the window keeps the file";
        // From here on the window hook reports this path, so that a save without a target concerns
        // this file.
        s_win.strPath = strPath;
    }
    // Counts all entries directly in the folder, of whatever name, so an expected 1 means that
    // nothing lies beside the target, whatever a leftover might be called.
    static int FilesIn(const std::string& strDir)
    {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(strDir)) {
            (void)e;
            ++n;
        }
        return n;
    }
    // Narrows the name unit by unit, which is right for the ASCII paths of the tests. A document
    // without a name gives an empty string.
    static std::string DocName()
    {
        std::u16string str;
        if (!FilDocumentName(true, &str))
            return {};
        return std::string(str.begin(), str.end());
    }

    std::string m_strDir;
    FILAPPHOOKS m_savedHooks{};
    WCVTNATIVETEXTREADER m_pfnReader = nullptr;
};

// Follows one large document through a save, a look at the raw header, a fresh load and a save
// over itself.
TEST_F(FileSave, ManyBlocksRoundTripThroughTheHeaderAndTheLoad)
{
    const std::string strText = Lines(3000);   // 180,000 bytes: many text blocks
    Type(strText);
    ASSERT_EQ(EngTextLength(), strText.size());
    // Both low bits are set by hand, so finding them clear after the save shows that the save
    // cleared them.
    g_eng.doc.bModified = 3;
    const std::string strPath = PathJoin(m_strDir, "big.qmd");
    const WORD cNotices = g_eng.cNotices;
    EXPECT_EQ(Save(kFilCmdSaveAs, strPath), 0);
    EXPECT_EQ(g_eng.cNotices, cNotices) << "no notice";
    EXPECT_EQ(g_eng.doc.bModified & 3, 0) << "the document is saved";
    const std::string strFile = TestReadFile(strPath);
    ASSERT_GE(strFile.size(), 28u);
    EXPECT_EQ(strFile.substr(0, 4), std::string("\xFFQMC", 4));
    EXPECT_EQ(strFile.substr(8, 4), std::string("\x01\x0A\x02\x01", 4)) << "product, kind, versions";
    // Puts four bytes together, lowest first: 1C 00 00 00 gives 28. Each char goes through BYTE
    // first, because a signed char of 0x80 or more would fill the upper bits with ones.
    const auto Dword = [&](size_t i) {
        return DWORD(BYTE(strFile[i])) | DWORD(BYTE(strFile[i + 1])) << 8 | DWORD(BYTE(strFile[i + 2])) << 16
               | DWORD(BYTE(strFile[i + 3])) << 24;
    };
    EXPECT_GE(Dword(4), 28u) << "the document area follows the header";
    EXPECT_EQ(Dword(20), DWORD(strFile.size())) << "the size is recorded";
    const std::string strRead = FileText(strPath);
    // EXPECT_TRUE on the comparison keeps 180,000 characters out of the log when it fails; the
    // message gives the lengths and the first differing position instead.
    EXPECT_TRUE(strRead == strText) << "the text reads back: " << strRead.size() << " bytes of " << strText.size()
                                    << ", first difference at "
                                    << std::mismatch(strRead.begin(), strRead.end(), strText.begin(), strText.end()).first - strRead.begin();
    EXPECT_EQ(DocName(), strPath) << "the document takes the name";
    ASSERT_NE(s_win.pOpenFile, nullptr) << "the written file stays open for the next save";
    EXPECT_EQ(std::string(static_cast<const char*>(wfilename(s_win.pOpenFile)->pValue)), strPath);
    EXPECT_EQ(FilesIn(m_strDir), 1) << "no shadow or temporary file is left";
    // Opened again, the text is the same.
    (void)wclose(s_win.pOpenFile);
    // The pointer is cleared after the close. Otherwise the assertion in OpenIntoWindow could pass
    // on the old pointer, and TearDown would close the file again.
    s_win.pOpenFile = nullptr;
    OpenIntoWindow(strPath);
    // Laid out again, lines wrap inside the one long word at the formatter's own line breaks.
    std::string strDoc = DocBytes();
    // The load may have put soft line breaks into the text that were not typed, so they are taken
    // out before the comparison.
    std::erase_if(strDoc, [](char ch) { return EngIsNotSoftBreak(BYTE(ch)) == 0; });
    EXPECT_TRUE(strDoc == strText) << "the text opens again: " << strDoc.size() << " bytes";
    // Saved over itself, the document is read in whole before its own file is rewritten.
    CursorTo(0);
    // One letter in front moves all the old text on by a byte. A save that wrote over its file
    // while still reading from it would mix old and new bytes, and the comparison would show it.
    Type("Z");
    EXPECT_EQ(Save(kFilCmdSaveAs, std::string()), 0);
    const std::string strAgain = FileText(strPath);
    EXPECT_TRUE(strAgain == "Z" + strText) << "saved over itself: " << strAgain.size() << " bytes";
    EXPECT_EQ(FilesIn(m_strDir), 1);
}

// The backup option is on in all three rows, so the outcome depends just on whether the document
// has a name and whether the save is a timed one.
TEST_F(FileSave, OriginalBackupOnlyForANamedDocumentSavedNormally)
{
    struct ROW {
        const char* name;
        bool fNamed;
        bool fTimed;
        bool fBackup;
    } rows[] = {
        {"named, saved over itself", true, false, true},
        {"untitled", false, false, false},
        {"timed backup", true, true, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string strDir = TestFolder();
        const std::string strPath = PathJoin(strDir, "letter.qmd");
        // The letter exists before each save, also in the untitled row. When no backup appears
        // there, it is not for want of a file to back up.
        LfWriteDocFile(strPath, "previousletter");
        s_fBackup = TRUE;
        if (row.fNamed) {
            OpenIntoWindow(strPath);
        } else {
            ASSERT_NE(Create(), nullptr);
        }
        Type("new");
        // Set after the document is opened, so that it applies to the save alone.
        g_filSaveState.fTimedBackup = row.fTimed ? TRUE : FALSE;
        // The timed backup writes its own file; the others write the letter.
        const std::string strTarget = row.fTimed ? PathJoin(strDir, "timed.bk1") : strPath;
        // The timed target exists beforehand too, so a save that wrongly made a backup would have
        // something to rename or copy to timed.BK!.
        if (row.fTimed)
            LfWriteDocFile(strTarget, "oldbackup");
        // The named row passes no path and saves over its own file. The other two have to name
        // their target.
        EXPECT_EQ(Save(kFilCmdSaveAs, row.fNamed && !row.fTimed ? std::string() : strTarget), 0);
        const std::string strBackup = PathJoin(strDir, row.fTimed ? "timed.BK!" : "letter.BK!");
        EXPECT_EQ(std::filesystem::exists(strBackup), row.fBackup);
        if (row.fBackup) {
            EXPECT_EQ(FileText(strBackup), "previousletter") << "the backup holds the previous file";
        }
        // Only the start is compared because the rest differs by row: the named documents hold
        // "newpreviousletter", the untitled one just "new".
        EXPECT_EQ(FileText(strTarget).substr(0, 3), "new");
        std::filesystem::remove(strBackup);
        // The list holds references, so setting pFile to null clears the members of s_win. With a
        // list of plain pointers the closed files would stay in s_win and be closed again.
        for (WFILE*& pFile : {std::ref(s_win.pOpenFile), std::ref(s_win.pKeptFile)}) {
            if (pFile != nullptr)
                (void)wclose(pFile);
            pFile = nullptr;
        }
        // SetUp runs once for the whole table, so each row has to clear the window path and the
        // save state for the next.
        s_win.strPath.clear();
        g_filSaveState = FILSAVESTATE{};
    }
}

// The save must refuse the target before it touches the folder: one notice, the old content, and
// no new file of any kind.
TEST_F(FileSave, AReadOnlyTargetFailsBeforeAnyWrite)
{
    const std::string strPath = PathJoin(m_strDir, "locked.qmd");
    LfWriteDocFile(strPath, "lockedtext");
    ASSERT_EQ(chmod(strPath.c_str(), 0444), 0);
    // With the backup option on, the single file counted at the end also shows that the refusal
    // came before the backup step.
    s_fBackup = TRUE;
    Type("other");
    const WORD cNotices = g_eng.cNotices;
    EXPECT_EQ(Save(kFilCmdSaveAs, strPath), kFilSaveErrReadOnly);
    ASSERT_EQ(g_eng.cNotices, cNotices + 1);
    WORD wCode = 0;
    char sz[8];
    // Taking the notice out shows which error was queued; the count above shows that there was
    // just one.
    ASSERT_EQ(EngPopNotice(&wCode, sz, sizeof sz, FALSE), 1);
    EXPECT_EQ(wCode, kFilSaveErrReadOnly);
    EXPECT_EQ(FileText(strPath), "lockedtext");
    EXPECT_EQ(FilesIn(m_strDir), 1) << "no backup, no shadow";
}

// A typed password comes through the save state, a kept one through the open state. Both follow
// the document's mode when it has one. Without a mode they part: the typed password is written in
// 768, the kept one in 512.
TEST_F(FileSave, PasswordsAreWrittenInTheModeTheDocumentAsks)
{
    struct ROW {
        const char* name;
        bool fTyped;
        WORD wDocMode;
        WORD wWritten;
    } rows[] = {
        {"typed, document in 512", true, 512, 512},
        {"typed, document in 768", true, 768, 768},
        {"typed, no mode yet", true, 0, 768},
        {"kept, document in 768", false, 768, 768},
        {"kept, document in 512", false, 512, 512},
        {"kept, no mode yet", false, 0, 512},
    };
    const std::string strPassword = "SECRET";
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(Create(), nullptr);
        // Forty runs make 2400 bytes, enough that a stretch of readable text would be found in the
        // file if the cipher missed it.
        const std::string strText = Lines(40);
        Type(strText);
        g_filOpenState.wDocPasswordKind = row.wDocMode;
        if (row.fTyped) {
            // The password is its length and its bytes, copied without a terminator, so the length
            // has to be set along with them.
            g_filSaveState.cbNewPassword = WORD(strPassword.size());
            std::memcpy(g_filSaveState.abNewPassword, strPassword.data(), strPassword.size());
        } else {
            g_filOpenState.cbDocPassword = WORD(strPassword.size());
            std::memcpy(g_filOpenState.abDocPassword, strPassword.data(), strPassword.size());
        }
        const std::string strPath = PathJoin(TestFolder(), "secret.qmd");
        EXPECT_EQ(Save(kFilCmdSaveAs, strPath), 0);
        const std::string strFile = TestReadFile(strPath);
        ASSERT_GE(strFile.size(), 28u);
        // The mode is a word at offset 24, low byte first: 00 02 is 512 and 00 03 is 768.
        EXPECT_EQ(WORD(BYTE(strFile[24]) | BYTE(strFile[25]) << 8), row.wWritten) << "the cipher mode";
        EXPECT_EQ(strFile.find(strText.substr(0, 30)), std::string::npos) << "the text is enciphered";
        EXPECT_TRUE(FileText(strPath, strPassword) == strText) << "the password reads it back";
        // A length of 0 means that no typed password is waiting. If it stayed, the next save would
        // take it for a new one.
        EXPECT_EQ(g_filSaveState.cbNewPassword, 0) << "the typed password is used once";
        if (row.fTyped) {
            EXPECT_EQ(g_filSaveState.wPasswordKind, 2) << "the typed password is stored";
            // The typed password has moved to the open state, where a later save finds it as the
            // kept one.
            EXPECT_EQ(g_filOpenState.cbDocPassword, strPassword.size());
        }
        ASSERT_NE(s_win.pOpenFile, nullptr);
        std::string strKept;
        // No password is given here, unlike in FileText above, so this read succeeds only if the
        // save left its own handle unlocked.
        EXPECT_EQ(FilReadNativeText(s_win.pOpenFile, &strKept), 0);
        EXPECT_TRUE(strKept == strText) << "the kept file is unlocked for the next read";
        (void)wclose(s_win.pOpenFile);
        s_win.pOpenFile = nullptr;
        // The passwords and modes of this row must not reach the next one, whose result depends on
        // which of the two states holds a password.
        g_filOpenState = FILOPENSTATE{};
        g_filSaveState = FILSAVESTATE{};
    }
}

// Saves once with a password and once without, under the same name, and expects the second file to
// carry no trace of protection.
TEST_F(FileSave, ARemovedPasswordWritesTheFileAnewWithoutIt)
{
    const std::string strPath = PathJoin(m_strDir, "was-secret.qmd");
    const std::string strPassword = "gone";
    g_filSaveState.cbNewPassword = WORD(strPassword.size());
    std::memcpy(g_filSaveState.abNewPassword, strPassword.data(), strPassword.size());
    Type("plainagain");
    // The first save has to succeed and give the document its name, since the second one names no
    // target.
    ASSERT_EQ(Save(kFilCmdSaveAs, strPath), 0);
    ASSERT_EQ(DocName(), strPath);
    s_win.strPath = strPath;
    // The password is removed: its length is 0, its text still there.
    g_filOpenState.cbDocPassword = 0;
    // No path is passed, so the protected file itself is replaced. The document in memory holds
    // the plain text, which is why the new file can be written without the password.
    EXPECT_EQ(Save(kFilCmdSaveAs, std::string()), 0);
    const std::string strFile = TestReadFile(strPath);
    ASSERT_GE(strFile.size(), 28u);
    // Bytes 12 and 13 of the header are both 0 in a file without protection.
    EXPECT_EQ(strFile[12], 0) << "no protection in the header";
    EXPECT_EQ(strFile[13], 0);
    EXPECT_EQ(FileText(strPath), "plainagain") << "read without a password";
    EXPECT_EQ(FilesIn(m_strDir), 1);
}

// The question depends on the format of the target, not on the document alone: plain text cannot
// carry the password, the native formats can.
TEST_F(FileSave, AProtectedDocumentAsksBeforeAFormatWithoutPassword)
{
    // The window's file is protected: a plain-text save asks 2379 first.
    const std::string strPath = PathJoin(m_strDir, "prot.qmd");
    const std::string strPassword = "pw";
    g_filSaveState.cbNewPassword = WORD(strPassword.size());
    std::memcpy(g_filSaveState.abNewPassword, strPassword.data(), strPassword.size());
    Type("protected");
    ASSERT_EQ(Save(kFilCmdSaveAs, strPath), 0);
    // Makes sure the window's file really is protected; without that there would be no reason to
    // ask and the rest would test nothing.
    ASSERT_NE(EngGetDocPasswordBlock(s_win.pOpenFile), nullptr);
    const std::string strText = PathJoin(m_strDir, "plain.txt");
    // Answering no must cancel the save. The answer stays no for the native saves further down,
    // where a question that should not be asked would cancel them as well.
    s_nAnswer = IDNO;
    const WORD cNotices = g_eng.cNotices;
    EXPECT_EQ(Save(kFilCmdSaveAs, strText, 160), kFilSaveErrCancelled);
    ASSERT_EQ(s_saveAsked.size(), 1u);
    EXPECT_EQ(s_saveAsked[0].uText, 2379u);
    EXPECT_EQ(s_saveAsked[0].uCaption, 4077u);
    EXPECT_EQ(s_saveAsked[0].uStyle, 36u);
    EXPECT_EQ(g_eng.cNotices, cNotices + 1) << "notice 36";
    EXPECT_FALSE(std::filesystem::exists(strText)) << "nothing written";
    // Native targets keep the password: no question. The compound format writes the ordinary
    // native file (minor version 1).
    for (const int nFormat : {4, 6}) {
        SCOPED_TRACE(nFormat);
        s_saveAsked.clear();
        const std::string strCopy = PathJoin(m_strDir, "copy" + std::to_string(nFormat) + ".qmd");
        // Saved as copies, so the protected file stays the window's file and both formats start
        // from the same state.
        EXPECT_EQ(Save(kFilCmdSaveCopy, strCopy, nFormat), 0);
        EXPECT_TRUE(s_saveAsked.empty());
        const std::string strFile = TestReadFile(strCopy);
        ASSERT_GE(strFile.size(), 28u);
        EXPECT_EQ(strFile[11], 1) << "the minor version";
        EXPECT_EQ(FileText(strCopy, strPassword), "protected");
    }
}

// One format converts and three fail. A failed conversion must leave the old target as it was, and
// in all four rows both the temporary folder and the target's folder end with as many files as
// before.
TEST_F(FileSave, ForeignSavesConvertAndLeaveNoTemporaryFile)
{
    struct ROW {
        const char* name;
        int nFormat;
        WORD wError;
        const char* pszAfter;  // the target afterwards
    } rows[] = {
        {"plain text", 160, 0, "ConvertedWords"},
        {"a format without converter", 230, kFilSaveErrConvert, "old target"},
        {"compound foreign: no converter", 69, kFilSaveErrConvert, "old target"},
        {"HTML without the converter", 226, kFilSaveErrConvert, "old target"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(Create(), nullptr);
        Type("ConvertedWords");
        const std::string strDir = TestFolder();
        const std::string strPath = PathJoin(strDir, "out.txt");
        // The target exists beforehand with known content, so a save that emptied or replaced it
        // before the conversion succeeded would be noticed.
        TestWriteFile(strPath, "old target");
        // Counted before the save, because the temporary folder may already hold files that have
        // nothing to do with this test.
        const int nTemp = FilesIn(PlatTempDir());
        s_reported.clear();
        EXPECT_EQ(Save(kFilCmdSaveAs, strPath, row.nFormat), row.wError);
        EXPECT_EQ(TestReadFile(strPath), row.pszAfter);
        EXPECT_EQ(FilesIn(PlatTempDir()), nTemp) << "the temporary file is gone";
        EXPECT_EQ(FilesIn(strDir), 1) << "no shadow beside the target";
        // The two failures that come from a missing converter show a message to the user; the HTML
        // one returns the same error without any message.
        if (row.nFormat == 230 || row.nFormat == 69) {
            ASSERT_EQ(s_reported.size(), 1u);
            EXPECT_EQ(s_reported[0].first, 2805) << "the converter's text is shown";
            EXPECT_FALSE(s_reported[0].second.empty());
        }
        if (row.nFormat == 226) {
            EXPECT_TRUE(s_reported.empty()) << "no converter text for HTML";
        }
        if (s_win.pOpenFile != nullptr)
            (void)wclose(s_win.pOpenFile);
        // The closed file is cleared from the window, so the next row starts without one and
        // TearDown does not close it twice.
        s_win.pOpenFile = nullptr;
    }
}

// A reader that queues a notice and then reads as the program's own does: every call succeeds.
int NoticingReader(WFILE* pFile, std::string* pText)
{
    (void)EngQueueNoticeCode(9);
    // The reader itself reports success, so if the save fails, the queued notice is the reason.
    return FilReadNativeText(pFile, pText);
}

// A reader that makes another document current while it converts, as a converter that opens a
// document of its own may.
DOCSTATE* s_hConverterDoc = nullptr;
// The window and document that SwitchingReader makes current. They are globals because the reader
// is a plain function with no argument to pass them in.
DOCWNDINFO* s_pConverterWindow = nullptr;
int SwitchingReader(WFILE* pFile, std::string* pText)
{
    // Changes both the current window and the current document, so the save has to put both back.
    FrmSetCurDocWndInfo(s_pConverterWindow);
    (void)EngSelectDocument(s_hConverterDoc);
    return FilReadNativeText(pFile, pText);
}

// After a foreign save the saved window's document is current again, whatever the converter
// made current.
TEST_F(FileSave, AForeignSaveMakesTheSavedWindowCurrentAgain)
{
    // Created first, so that hSaved, created after it, is the current document and receives the
    // typed text.
    s_hConverterDoc = Create();
    DOCSTATE* hSaved = Create();
    ASSERT_NE(s_hConverterDoc, nullptr);
    ASSERT_NE(hSaved, nullptr);
    Type("KeptWords");
    // A window record showing the document, listed under the handle.
    CAttachedFrameStage frames;
    // Ties a document to a view and the view to a window record, then lists the record. The
    // records are locals of the test and are held by pointer, so the globals that point to them
    // are cleared before it ends.
    const auto window = [&frames](DOCWNDINFO& info, VIEWSTATE& view, DOCSTATE* hDoc) {
        view.hDoc = hDoc;
        info.view = &view;
        (void)frames.Add(&info);
    };
    VIEWSTATE view{}, otherView{};
    DOCWNDINFO info{}, other{};
    window(info, view, hSaved);
    window(other, otherView, s_hConverterDoc);
    FrmSetCurDocWndInfo(&info);
    s_pConverterWindow = &other;
    // Through this handle the save finds the window it has to make current again.
    s_win.hFrame = info.frameWnd;
    const auto savedSelect = g_engHooks.pfnSelectWindowDocument;
    // Selects the document directly, without a real window. The former hook is restored by hand
    // below, because the fixture's own TearDown puts back g_filAppHooks but not this one.
    g_engHooks.pfnSelectWindowDocument = [](HWND, DOCSTATE* hDoc) { (void)EngSelectDocument(hDoc); };
    (void)WcvtSetNativeTextReader(SwitchingReader);
    const std::string strPath = PathJoin(m_strDir, "out.txt");
    EXPECT_EQ(Save(kFilCmdSaveAs, strPath, 160), 0);
    EXPECT_EQ(TestReadFile(strPath), "KeptWords");
    // The reader left the other document current, so finding hSaved here shows that the save
    // switched back.
    EXPECT_EQ(g_eng.hDocCurrent, hSaved) << "the saved document is current again";
    EXPECT_EQ(FrmCurDocWndInfo(), &info);
    (void)WcvtSetNativeTextReader(FilReadNativeText);
    g_engHooks.pfnSelectWindowDocument = savedSelect;
    // The records are about to go out of scope, so the current window must not point to one of
    // them any longer.
    FrmSetCurDocWndInfo(nullptr);
    s_pConverterWindow = nullptr;
    s_win.hFrame = nullptr;
}

// Two ways for a save to go wrong late, after there is something to write: a notice queued during
// the conversion and a commit that fails. In both the file on disk must stay the former one.
TEST_F(FileSave, ANoticeDuringTheSaveOrAFailedCommitKeepsTheFormerFile)
{
    const std::string strPath = PathJoin(m_strDir, "keep.txt");
    TestWriteFile(strPath, "former");
    Type("replacement");
    (void)WcvtSetNativeTextReader(NoticingReader);
    EXPECT_NE(Save(kFilCmdSaveAs, strPath, 160), 0) << "a queued notice fails the save";
    EXPECT_EQ(TestReadFile(strPath), "former");
    // The name is taken over only by a save that succeeds; otherwise the document would claim a
    // file that does not hold its text.
    EXPECT_NE(DocName(), strPath) << "the document did not take the name";
    (void)WcvtSetNativeTextReader(FilReadNativeText);

    // A named document whose commit fails: the file keeps its content, the document is modified.
    const std::string strDoc = PathJoin(m_strDir, "doc.qmd");
    LfWriteDocFile(strDoc, "firststate");
    OpenIntoWindow(strDoc);
    Type("more");
    // Cleared after the typing, so a modified bit found later was set by the failed save and not
    // by the typed text.
    g_eng.doc.bModified = 0;
    // Just one commit fails, which lets the same document be saved again below without any other
    // change.
    WioFailNextCommitForTest();
    const WORD cNotices = g_eng.cNotices;
    EXPECT_EQ(Save(kFilCmdSaveAs, std::string()), kWioErrIo);
    EXPECT_EQ(g_eng.cNotices, cNotices + 1) << "the error is queued";
    EXPECT_EQ(FileText(strDoc), "firststate");
    EXPECT_EQ(g_eng.doc.bModified & 1, 1) << "modified again";
    // The next save lands.
    EXPECT_EQ(Save(kFilCmdSaveAs, std::string()), 0);
    // The loaded document has its cursor at the start, so the typed word stands before the old
    // text. The failed save lost neither.
    EXPECT_EQ(FileText(strDoc), "morefirststate");
    // The two files are keep.txt and doc.qmd. A shadow left by the failed commit would be a third.
    EXPECT_EQ(FilesIn(m_strDir), 2);
}

// The same document is saved first as a copy and then under a new name. The copy must change
// nothing about the document or its window; the new name changes the document's name, the window's
// path and file, and the backup bit.
TEST_F(FileSave, ACopyLeavesTheDocumentAndAnotherNameTakesOver)
{
    const std::string strA = PathJoin(m_strDir, "a.qmd");
    LfWriteDocFile(strA, "alpha");
    OpenIntoWindow(strA);
    // Remembered so that the copy can be shown to leave the very same open file in place, not one
    // opened again under the same name.
    WFILE* pA = s_win.pOpenFile;
    EngSeamCallsClear();
    g_filBackup.wBackupBits = kSaveAllBackups;   // every slot's backup written by this run
    const std::string strCopy = PathJoin(m_strDir, "copy.qmd");
    EXPECT_EQ(Save(kFilCmdSaveCopy, strCopy), 0);
    EXPECT_EQ(FileText(strCopy), "alpha");
    EXPECT_EQ(DocName(), strA) << "979 keeps the name";
    EXPECT_EQ(s_win.pOpenFile, pA) << "and the window's file";
    EXPECT_EQ(s_win.strPath, strA);
    EXPECT_EQ(g_filBackup.wBackupBits, kSaveAllBackups) << "and the timed backup";

    const std::string strB = PathJoin(m_strDir, "b.qmd");
    // Counted while a.qmd is the open file. An equal count after the save means that one file was
    // closed for the one that was opened; one more would mean that a.qmd had leaked.
    const int nFds = LfOpenDescriptors();
    EXPECT_EQ(Save(kFilCmdSaveAs, strB), 0);
    EXPECT_EQ(DocName(), strB) << "239 takes the new name";
    EXPECT_EQ(s_win.strPath, strB);
    ASSERT_NE(s_win.pOpenFile, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(wfilename(s_win.pOpenFile)->pValue)), strB);
    EXPECT_EQ(LfOpenDescriptors(), nFds) << "the old file was closed, the new one kept";
    // Only the bit of this document goes. For document number 1 the mask ~2 turns 0x1FF into
    // 0x1FD, and the backups of the other slots stay.
    EXPECT_EQ(g_filBackup.wBackupBits, kSaveAllBackups & ~(1u << g_eng.doc.bDocNumber))
        << "the document's own backup goes";
    // The fixture does not reset the backup state, so the bits set here are cleared for the tests
    // that follow.
    g_filBackup = FILBACKUPSTATE{};
    EXPECT_EQ(FileText(strA), "alpha");
}

// Unlike an ordinary save, the temporary copy must not mark the document as saved, since the
// user's own file has not been written.
TEST_F(FileSave, TheTemporaryCopyHoldsTheDocumentAndKeepsItsModifiedBits)
{
    Type("publishedtext");
    g_eng.doc.bModified = 3;
    // The file comes back open and is the caller's to close. Closing it also deletes it, as the
    // check after wclose shows.
    WFILE* pFile = FilSaveTemporaryCopy();
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(g_eng.doc.bModified, 3);
    std::string str;
    EXPECT_EQ(FilReadNativeText(pFile, &str), 0);
    EXPECT_EQ(str, "publishedtext");
    // The name is copied into a string while the file is open, because it is needed after the
    // close.
    const std::string strTemp = static_cast<const char*>(wfilename(pFile)->pValue);
    EXPECT_EQ(wclose(pFile), 0);
    EXPECT_FALSE(std::filesystem::exists(strTemp));
    // Without a temporary folder the copy fails (and says so in the publish log when one is open).
    const std::string strTempDir = PlatTempDir();
    std::filesystem::remove_all(strTempDir);
    // A plain file in place of the folder makes the failure certain: the folder is not merely
    // missing and cannot simply be created again.
    TestWriteFile(strTempDir, "a file, not a folder");
    EXPECT_EQ(FilSaveTemporaryCopy(), nullptr);
    std::filesystem::remove(strTempDir);
    // The folder is put back because later tests count and write files in it.
    std::filesystem::create_directories(strTempDir);
}

}  // namespace

namespace {

// The target comes as a UTF-16 string parameter instead of a file name, and the save must accept
// it. Neither the document's name nor the window's file may change.
TEST_F(FileSave, TheSummarysSaveTakesAWideNameAndLeavesTheDocumentAlone)
{
    Type("summaryform");
    const std::string strPath = PathJoin(m_strDir, "summary.qmd");
    // Widens the path character by character, which is right for an ASCII path.
    const std::u16string strWide(strPath.begin(), strPath.end());
    CQMToken tok(kFilCmdSaveAs);
    ASSERT_EQ(tok.SetParamCount(1), 1);
    ASSERT_EQ(tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(strWide.c_str())), 1);
    // This flag makes the difference: a save with the same command but without it gives the
    // document the name and keeps the file open.
    g_filSaveState.fSummarySave = TRUE;
    EXPECT_EQ(FilSaveDocument(&tok), 0);
    EXPECT_EQ(FileText(strPath), "summaryform");
    EXPECT_EQ(DocName(), "") << "the form takes no name";
    EXPECT_EQ(s_win.pOpenFile, nullptr) << "and the written file is not kept";
    EXPECT_EQ(FilesIn(m_strDir), 1);
}

}  // namespace

namespace {

// The target is the very file the window holds open as its source, so the save has to replace a
// file that is in use, and must do so only once the conversion has worked.
TEST_F(FileSave, AForeignSaveOverTheConvertedSourceReplacesItOnlyWhenConverted)
{
    struct ROW {
        const char* name;
        int nFormat;
        WORD wError;
        const char* pszAfter;
    } rows[] = {
        {"converted", 160, 0, "newtext"},
        {"no converter", 230, kFilSaveErrConvert, "oldsource"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(Create(), nullptr);
        const std::string strDir = TestFolder();
        const std::string strPath = PathJoin(strDir, "source.txt");
        TestWriteFile(strPath, "oldsource");
        // The document came from the text file: the window keeps the source and the native
        // file it was converted into, and the document has the source's name.
        s_win.pKeptFile = WioFileOpen(strPath.c_str(), kWioRead | kWioWrite | kWioExclusive);
        ASSERT_NE(s_win.pKeptFile, nullptr);
        // A temporary file plays the part of the native file the source was converted into.
        s_win.pOpenFile = wtopen(kWioRead | kWioWrite);
        ASSERT_NE(s_win.pOpenFile, nullptr);
        s_win.strPath = strPath;
        // The new name is handed over to the document's holder; the test does not free it
        // afterwards.
        FilHolderReplaceName(g_eng.doc.pHolder, WioQMFNameAlloc(kQmfnAnsi, strPath.c_str()));
        Type("newtext");
        // Both rows save to the document's own path. With format 160 the new text replaces the
        // source; with 230 there is no converter and "oldsource" must survive.
        EXPECT_EQ(Save(kFilCmdSaveAs, strPath, row.nFormat), row.wError);
        EXPECT_EQ(TestReadFile(strPath), row.pszAfter);
        EXPECT_EQ(FilesIn(strDir), 1) << "no shadow is left";
        for (WFILE*& pFile : {std::ref(s_win.pOpenFile), std::ref(s_win.pKeptFile)}) {
            if (pFile != nullptr)
                (void)wclose(pFile);
            pFile = nullptr;
        }
        std::filesystem::remove(strPath);
    }
}

// An embedded object that cannot write itself: the save asks 7209. Yes writes the document
// without the object, which is gone from the document afterwards, and the box that showed it no
// longer lists it; no leaves the target unwritten and the document as it was.
TEST_F(FileSave, AnObjectThatCannotBeWrittenIsAskedAboutBeforeTheDocumentGoesWithoutIt)
{
    OBJCONTAINER container{};
    for (const int nAnswer : {IDYES, IDNO}) {
        SCOPED_TRACE(nAnswer == IDYES ? "yes" : "no");
        DOCSTATE* hDoc = Create();
        ASSERT_NE(hDoc, nullptr);
        Type("objecttext");
        PFXAREA* pArea = g_eng.pfx.pArea;
        const BYTE kObject[] = {1, 2, 3, 4};
        // The object is a packet of type 112 with four known bytes, so its removal or its return
        // can be checked in the document's own storage.
        const DWORD idObject = newPrefix(pArea, 112, 0, 0);
        ASSERT_EQ(writePrefixData(pArea, idObject, 0, kObject, sizeof kObject), LONG(sizeof kObject));
        // A box packet lists the object: count 1, its number, the entry's value.
        const BYTE abBox[] = {1, 0, BYTE(idObject), BYTE(idObject >> 8), 0x34, 0x12};
        // The box packet refers to the object by number, low byte first. A removed object must
        // therefore be taken out of this list too, or the box would point to a packet that is
        // gone.
        const DWORD idBox = newPrefix(pArea, 0x40, 0x01, 0);
        ASSERT_EQ(writePrefixData(pArea, idBox, 0, abBox, sizeof abBox), LONG(sizeof abBox));
        g_objSaveSeams = {};
        g_objSaveSeams.pContainer = &container;
        // Announces the object to the save under the same number as its packet.
        g_objSaveSeams.objects.push_back({WORD(idObject), 1, TRUE, 0, TRUE});
        s_nAnswer = nAnswer;
        s_saveAsked.clear();
        // Each answer has its own target, so a file written in the yes round cannot be taken for
        // one written in the no round.
        const std::string strPath = PathJoin(m_strDir, nAnswer == IDYES ? "yes.qmd" : "no.qmd");

        const WORD wError = Save(kFilCmdSaveAs, strPath);
        // One object leads to one question, whichever answer it gets.
        ASSERT_EQ(s_saveAsked.size(), 1u);
        EXPECT_EQ(s_saveAsked[0].uText, 7209u);
        EXPECT_EQ(s_saveAsked[0].uCaption, 5477u);
        EXPECT_EQ(s_saveAsked[0].uStyle, 0x2024u);
        BYTE abNow[8] = {};
        if (nAnswer == IDYES) {
            EXPECT_EQ(wError, 0);
            EXPECT_EQ(FileText(strPath), "objecttext");
            // A size of -1 means that the packet no longer exists.
            EXPECT_EQ(getPrefixSize(pArea, idObject), -1) << "the object is gone";
            // Two bytes are read because the count comes first in the box. abNow starts as zeros,
            // so the length is asserted as well: a read that failed would otherwise look like a
            // count of 0.
            ASSERT_EQ(readPrefixData(pArea, idBox, 0, abNow, 2), 2);
            EXPECT_EQ(abNow[0] | (abNow[1] << 8), 0) << "the box lists nothing";
        } else {
            EXPECT_NE(wError, 0);
            EXPECT_FALSE(std::filesystem::exists(strPath)) << "nothing written";
            // After a no, the packet must have its type and its four bytes again, under the same
            // number.
            EXPECT_EQ(getPrefixType(pArea, idObject), 112);
            ASSERT_EQ(readPrefixData(pArea, idObject, 0, abNow, sizeof kObject), LONG(sizeof kObject));
            EXPECT_TRUE(std::equal(kObject, kObject + sizeof kObject, abNow));
            ASSERT_EQ(readPrefixData(pArea, idBox, 0, abNow, sizeof abBox), LONG(sizeof abBox));
            EXPECT_TRUE(std::equal(abBox, abBox + sizeof abBox, abNow)) << "the box lists it again";
        }
        // The seams point to container, a local of this test, so they are cleared at the end of
        // each round.
        g_objSaveSeams = {};
        for (WFILE*& pFile : {std::ref(s_win.pOpenFile), std::ref(s_win.pKeptFile)}) {
            if (pFile != nullptr)
                (void)wclose(pFile);
            pFile = nullptr;
        }
        // The document is released here by hand, so the fixture has to forget the handle as well.
        EngReleaseDocument(hDoc);
        Forget(hDoc);
    }
}

}  // namespace
