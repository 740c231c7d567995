// docfiles_test.cpp: the document-file library: the headers of the files it makes, opening or
// replacing a document file, the output file's name checks, committing a temporary file,
// rewriting a prefix, exporting, closing with the size, and its small services.
#include "engine/doctest.h"

#include "core/charmap.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/docload.h"
#include "engine/docroutines.h"
#include "engine/docslots.h"
#include "engine/docpassword.h"
#include "engine/reformat.h"
#include "files/apphooks.h"
#include "files/convopen.h"
#include "files/docfiles.h"
#include "files/filecache.h"
#include "files/loaders.h"
#include "files/namesetter.h"
#include "merge/docwrite.h"
#include "platform/maker/tpi/tpi.h"
#include "format/codequeryseams.h"
#include "platform/filetest.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/msgbox.h"
#include "platform/win/process.h"
#include "tools/writetargetseams.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// A holder over a kind-0 name, destroyed with the object.
struct HOLDER {
    // Zeroed before FilNameConstruct runs, so Path can test pName for null on a holder that was
    // never given a name.
    FILNAMEHOLDER h{};
    explicit HOLDER(const std::string& strPath = {})
    {
        // The holder has to be constructed before a name is copied into it. An empty strPath
        // leaves it without a name, which is how the tests pass a holder that a function is to
        // fill.
        FilNameConstruct(&h);
        if (!strPath.empty())
            FilNameSetCopy(&h, kQmfnAnsi, strPath.c_str());
    }
    ~HOLDER() { FilNameDestroy(&h); }
    std::string Path() const
    {
        // The buffer starts as zeros, so a holder without a name gives the empty string instead of
        // stray bytes.
        char sz[kFilPathMax] = {};
        if (h.pName != nullptr)
            (void)WioQMFNameToAnsi(h.pName, sz, sizeof sz);
        return sz;
    }
};

// An owned name record for the functions that take a bare QMFNAME. The destructor frees the record
// the constructor allocated, so pass the pointer p and do not copy the object: two copies would
// free one record twice.
struct NAME {
    QMFNAME* p;
    explicit NAME(const std::string& strPath) : p(WioQMFNameAlloc(kQmfnAnsi, strPath.c_str())) {}
    ~NAME() { wfreeQMFNAME(p); }
};

// Every byte of an open file, its position kept.
std::string FileBytes(WFILE* pFile)
{
    // The position is saved first and set back at the end, so a test can look at an open file in
    // the middle of its work without moving the next read or write.
    const LONG lPos = wtell(pFile);
    // A negative answer of wfsize is raised to 0; converted to size_t as it stands it would ask
    // for a huge string.
    std::string s(size_t(std::max<LONG>(wfsize(pFile), 0)), '\0');
    EXPECT_EQ(wseek(pFile, 0, 0), 0);
    if (!s.empty()) {
        EXPECT_EQ(wread(pFile, s.data(), DWORD(s.size())), LONG(s.size()));
    }
    wseek(pFile, lPos, 0);
    return s;
}

// Reads a little-endian 32-bit number at offset i; the bytes F0 FF 00 00 give 0xFFF0. The BYTE
// casts keep a signed char from spreading its sign, and the top byte is widened to DWORD before
// the shift so that it does not run into the sign bit of an int. The caller makes sure that i + 3
// lies inside the string.
DWORD U32(const std::string& s, size_t i)
{
    return BYTE(s[i]) | BYTE(s[i + 1]) << 8 | BYTE(s[i + 2]) << 16 | DWORD(BYTE(s[i + 3])) << 24;
}

// The product, kind and versions of a header, as "1 10 2 1".
std::string Numbers(const std::string& bytes)
{
    // The size is tested first, because the bytes at the header offsets are read without another
    // check. A short or foreign file gives a text that no set of numbers can equal, so a
    // comparison fails with a readable message.
    if (bytes.size() < size_t(kQmcHeaderSize) || bytes.compare(0, 4, "\xFFQMC") != 0)
        return "no header";
    return std::to_string(BYTE(bytes[kQmcOffProduct])) + " " + std::to_string(BYTE(bytes[kQmcOffKind])) + " " +
           std::to_string(BYTE(bytes[kQmcOffMajor])) + " " + std::to_string(BYTE(bytes[kQmcOffMinor]));
}

// True for a folder as well as for a file, since stat succeeds on both.
bool Exists(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0;
}

// A document file at strPath: the header, a prefix with one type-200 packet holding strPacket,
// then the text bytes.
void WriteDocFile(const std::string& strPath, const std::string& strPacket, const std::string& strText)
{
    NAME name(strPath);
    // The ASSERT macros return from this helper alone. After a failure here the calling test is
    // marked as failed but goes on running.
    WFILE* pFile = createQMCFile(name.p, 1, 10, 2, 1);
    ASSERT_NE(pFile, nullptr);
    PFXAREA* pArea = newPrefixArea();
    const DWORD dwId = newPrefix(pArea, 200, 0x08, 0);
    ASSERT_NE(dwId, 0u);
    ASSERT_EQ(writePrefixData(pArea, dwId, 0, strPacket.data(), LONG(strPacket.size())), LONG(strPacket.size()));
    // The order makes the layout: createQMCFile has put the header in place, the packets follow
    // it, and the text is written where savePrefix leaves the position. The size goes into the
    // header last, when wfsize counts all of it.
    ASSERT_EQ(savePrefix(pArea, pFile), 0);
    freePrefixArea(pArea);
    ASSERT_EQ(wwrite(pFile, strText.data(), DWORD(strText.size())), LONG(strText.size()));
    ASSERT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);
    ASSERT_EQ(wclose(pFile), 0);
}

// The data of the first packet of type bType in a document file, "" without one.
std::string PacketOfFile(const std::string& strPath, BYTE bType)
{
    // The file is opened anew from its path, so the answer shows what reached the disk and not
    // what some open handle or prefix area still holds.
    WFILE* pFile = WioFileOpen(strPath.c_str(), kWioRead);
    EXPECT_NE(pFile, nullptr);
    if (pFile == nullptr)
        return {};
    PFXAREA* pArea = newPrefixArea();
    std::string s;
    if (loadFilePrefixes(pArea, pFile) == 0) {
        const DWORD dwId = getPrefix(pArea, bType, 1);
        // An id of 0 means there is no such packet; its size is then taken as 0 and nothing is
        // read. A missing packet and an empty one therefore look the same to the caller.
        const LONG lSize = dwId != 0 ? getPrefixSize(pArea, dwId) : 0;
        s.resize(size_t(std::max<LONG>(lSize, 0)));
        if (lSize > 0) {
            EXPECT_EQ(readPrefixData(pArea, dwId, 0, s.data(), lSize), lSize);
        }
    }
    freePrefixArea(pArea);
    wclose(pFile);
    return s;
}

// The text of a document file: from the document-area offset of its header to its end.
std::string TextOfFile(const std::string& strPath)
{
    const std::string bytes = TestReadFile(strPath);
    if (bytes.size() < size_t(kQmcHeaderSize))
        return "no header";
    const DWORD dwText = U32(bytes, kQmcOffDocArea);
    // An offset equal to the size is a document with no text and gives an empty string. One beyond
    // the size is caught here, because substr would throw.
    return dwText <= bytes.size() ? bytes.substr(dwText) : "bad offset";
}

// The fixture for the document-file tests. It gives each test a folder and scripted answers for
// the seams, and puts back the global state that the tests change, so that no test depends on the
// one before it.
class DocFiles : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_strDir = TestFolder();
        // The settings are global and several tests write to them, so a copy is kept here for
        // TearDown to put back.
        m_savedFileSettings = g_appFileSettings;
        g_fndWriteTargetSeams = FNDWRITETARGETSEAMS{};
        g_fmtCodeQuerySeams = FMTCODEQUERYSEAMS{};
        PlatMsgBoxReset();
        FilTemplateStoresClear();
    }
    void TearDown() override
    {
        // Kept files are closed here, before the base class takes the engine down. A test that
        // closes a kept file itself must also take it off the list, or it would be closed a second
        // time.
        for (WFILE* pFile : m_files)
            wclose(pFile);
        g_appFileSettings = m_savedFileSettings;
        g_fndWriteTargetSeams = FNDWRITETARGETSEAMS{};
        PlatMsgBoxReset();
        // Undoes the program path set by the program folder test, so that later tests see the real
        // one again.
        PlatSetProgramPathForTest(nullptr);
        (void)WioFlagValueSet(kFilPasswordFlag, nullptr, 0);
        DocTest::TearDown();
    }
public:
    // Public because the makers in the table of the first test call it through a DocFiles
    // reference. A derived test class may not reach a protected member through a reference to its
    // base.
    std::string Path(const std::string& strName) const { return PathJoin(m_strDir, strName); }

protected:
    // Keeps an open file to close at the end; answers it.
    WFILE* Keep(WFILE* pFile)
    {
        // Null is passed through without being listed, so a test can wrap the creating call in
        // Keep and check the result afterwards.
        if (pFile != nullptr)
            m_files.push_back(pFile);
        return pFile;
    }
    // Loads the answers that the write-target check will give, in order, and starts again at the
    // first. Script({0, 1}) makes the first check answer 0 and the second 1, with cAnswers at 2.
    // The list must fit into anAnswers, as its length is not checked.
    void Script(std::initializer_list<int> answers)
    {
        int i = 0;
        for (int n : answers)
            g_fndWriteTargetSeams.anAnswers[i++] = n;
        g_fndWriteTargetSeams.cAnswers = i;
        g_fndWriteTargetSeams.iNext = 0;
    }

    std::string m_strDir;
    // Open files owned by the fixture until TearDown; they are put in through Keep.
    std::vector<WFILE*> m_files;
    APPFILESETTINGS m_savedFileSettings{};
};

// Runs the creating functions through one table. A maker returns the open file, whose header
// numbers are compared with the text in the row, and no maker may queue a notice.
TEST_F(DocFiles, EachKindOfFileGetsItsHeaderNumbers)
{
    struct ROW {
        const char* name;
        // Takes the fixture as a parameter, so the lambdas need no capture and still reach the
        // test folder through Path.
        std::function<WFILE*(DocFiles&)> make;
        std::string numbers;
        bool fOnlyHeader;
    } rows[] = {
        {"named document", [](DocFiles& t) { HOLDER h(t.Path("named.qmd")); return FilCreateNamedDocFile(&h.h); },
         "1 10 2 1", true},
        {"document with no password",
         [](DocFiles& t) { NAME n(t.Path("prot.qmd")); return FilCreateDocFileProtected(n.p, nullptr, 0, 0, 512); },
         "1 10 2 1", true},
        {"document of version 0",
         [](DocFiles& t) { NAME n(t.Path("v0.qmd")); return FilCreateDocFileProtectedV0(n.p, nullptr, 0, 0, 512); },
         "1 10 2 0", true},
        {"scratch", [](DocFiles&) { return FilCreateScratchDocFile(nullptr, 0, 0, 512); }, "1 10 2 0", true},
        {"temporary document", [](DocFiles&) { return FilCreateTempDocFile(nullptr, 0, 0); }, "1 10 2 1", true},
        {"work file", [](DocFiles& t) { HOLDER h(t.Path("work.qmw")); return FilCreateWorkFile(&h.h, FALSE); },
         "1 22 2 0", true},
        {"prefix-only file",
         [](DocFiles& t) {
             // One packet of 4 bytes is put into the area, so the finished file must be longer
             // than its bare header. The last check of the loop relies on that.
             PFXAREA* pArea = newPrefixArea();
             (void)newPrefix(pArea, 7, 0, 4);
             NAME n(t.Path("labels.qml"));
             WFILE* pFile = FilCreatePrefixFile(n.p, pArea, nullptr);
             // The area still belongs to the maker after the call, with or without a file, so it
             // is freed here.
             freePrefixArea(pArea);
             return pFile;
         },
         "1 68 0 0", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        WFILE* pFile = Keep(row.make(*this));
        ASSERT_NE(pFile, nullptr);
        const std::string bytes = FileBytes(pFile);
        EXPECT_EQ(Numbers(bytes), row.numbers);
        // For the header-only kinds just the length is checked. The recorded size is compared for
        // the prefix-only file, which is complete as soon as it has been made.
        if (row.fOnlyHeader) {
            EXPECT_EQ(bytes.size(), size_t(kQmcHeaderSize)) << "nothing but the header";
        } else {
            EXPECT_GT(bytes.size(), size_t(kQmcHeaderSize));
            EXPECT_EQ(U32(bytes, kQmcOffSize), bytes.size()) << "the size is recorded";
        }
    }
    EXPECT_TRUE(NoticeCodes().empty());
}

TEST_F(DocFiles, AWorkFileWithTheTemporaryFlagIsMadeUnderANewNameInTheTemporaryFolder)
{
    HOLDER h(Path("given.qmw"));
    // With TRUE the holder is an output too: the call replaces the given name by the one it chose,
    // and the checks below read that new name from h.
    WFILE* pFile = Keep(FilCreateWorkFile(&h.h, TRUE));
    ASSERT_NE(pFile, nullptr);
    char szTemp[kFilPathMax];
    ASSERT_GT(WioGetTempFilesPath(szTemp, sizeof szTemp), 0);
    EXPECT_EQ(PathParent(h.Path()), std::string(szTemp));
    EXPECT_TRUE(Exists(h.Path()));
    // The name handed in serves neither as the file nor as a leftover; nothing was created in the
    // test folder under it.
    EXPECT_FALSE(Exists(Path("given.qmw")));
    EXPECT_EQ(Numbers(TestReadFile(h.Path())), "1 22 2 0");
}

TEST_F(DocFiles, CreationFailuresAnswerNullAndTheNamedOnesQueueTheFileError)
{
    // The folder "missing" is never made, so creation fails on the path and not on the file name.
    HOLDER noFolder(Path("missing/doc.qmd"));
    EXPECT_EQ(FilCreateNamedDocFile(&noFolder.h), nullptr);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kWioErrNoPath});
    EXPECT_EQ(FilCreateWorkFile(&noFolder.h, FALSE), nullptr);
    // Notices add up within a test. The second failure must add exactly one more code to the one
    // already queued, which is why the list now holds two.
    EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{kWioErrNoPath, kWioErrNoPath}));
    NAME name(Path("missing/prefix.qml"));
    PFXAREA* pArea = newPrefixArea();
    EXPECT_EQ(FilCreatePrefixFile(name.p, pArea, nullptr), nullptr);
    freePrefixArea(pArea);
    // Still two: the failed prefix file added nothing, although it met the same missing folder.
    EXPECT_EQ(NoticeCodes().size(), 2u) << "the prefix file leaves reporting to its caller";
}

// Files written while it lives stop growing at cbMax bytes, as on a full disk: a write past it
// fails instead of raising SIGXFSZ.
class FILESIZELIMIT {
public:
    explicit FILESIZELIMIT(rlim_t cbMax)
    {
        // Without this the first write past the limit would end the test process, as that is the
        // default action of SIGXFSZ. With the signal ignored the write returns an error that the
        // code under test can handle.
        m_pfnOld = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit lim = m_saved;
        // Lowers the soft limit and leaves the hard one alone, since a process without privileges
        // could not raise a hard limit again. The soft limit may not exceed the hard one, hence
        // the min.
        lim.rlim_cur = std::min(cbMax, m_saved.rlim_max);
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    // The limit is lifted before the old handler comes back, so no write in between can raise the
    // signal with its default action in force.
    ~FILESIZELIMIT()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_pfnOld);
    }

private:
    rlimit m_saved{};
    void (*m_pfnOld)(int) = nullptr;
};

TEST_F(DocFiles, AFileWhoseHeaderCannotBeWrittenIsRemoved)
{
    NAME name(Path("source.qmd"));
    // Made before the limit is set, because its own header has to be written in full.
    WFILE* pSource = Keep(createQMCFile(name.p, 1, 10, 2, 1));
    ASSERT_NE(pSource, nullptr);
    {
        // Half a header fits, so a file can be created but its header write fails. The limit holds
        // for the whole process; the inner block ends it before the folder is examined.
        const FILESIZELIMIT limit(kQmcHeaderSize / 2);
        EXPECT_EQ(FilCreateTempCopyFile(pSource), nullptr);
        EXPECT_EQ(FilCreateTempDocFile(nullptr, 0, 0), nullptr);
        HOLDER work(Path("work.qmw"));
        EXPECT_EQ(FilCreateWorkFile(&work.h, FALSE), nullptr);
    }
    // Counts the test folder alone. The copy of source.qmd would lie beside its source and
    // work.qmw is named in this folder, so either one would show up here if it had been left
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_strDir), {}), 1) << "only the source is left";
}

TEST_F(DocFiles, APrefixFileClosesTheOldHandleFirst)
{
    const std::string strPath = Path("old.qml");
    NAME name(strPath);
    WFILE* pOld = createQMCFile(name.p, 1, 68, 0, 0);   // held exclusively until closed
    ASSERT_NE(pOld, nullptr);
    PFXAREA* pArea = newPrefixArea();
    const DWORD dwId = newPrefix(pArea, 201, 0x08, 3);
    ASSERT_EQ(writePrefixData(pArea, dwId, 0, "abc", 3), 3);
    // The call takes pOld over and closes it, so the test neither keeps nor closes that handle.
    WFILE* pNew = Keep(FilCreatePrefixFile(name.p, pArea, pOld));
    freePrefixArea(pArea);
    ASSERT_NE(pNew, nullptr) << "the old handle no longer holds the file";
    ASSERT_EQ(wclose(pNew), 0);
    // The file was closed by hand to be read back from disk. Emptying the list keeps TearDown from
    // closing the same handle again.
    m_files.clear();
    EXPECT_EQ(PacketOfFile(strPath, 201), "abc");
}

TEST_F(DocFiles, ATemporaryDocumentWithAPasswordTakesTheDefaultModeAndLeavesThePasswordWithTheFlag)
{
    // Static because the flag keeps this very address, as the check of WioFlagValue shows by
    // comparing pointers. The bytes must still be there when TearDown takes the value away, after
    // the test body has ended.
    static const BYTE abPassword[] = {'s', 'e', 'c', 'r', 'e', 't'};
    WFILE* pFile = Keep(FilCreateTempDocFile(abPassword, sizeof abPassword, kFilPasswordEntered));
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(EngGetFileCipherMode(pFile), kFilCipherModeDirect) << "no window keeps a file";
    EXPECT_EQ(pFile->cbPassword, sizeof abPassword);
    EXPECT_EQ(WioFlagValue(kFilPasswordFlag), abPassword);
    EXPECT_NE(WioFlags() & kFilPasswordFlag, 0u);
}

TEST_F(DocFiles, ATemporaryCopyLiesBesideTheOpenFileAndCarriesItsPassword)
{
    static const BYTE abPassword[] = {'p', 'w'};
    NAME name(Path("source.qmd"));
    // Mode 768 is given explicitly, while other tests pass 512. The copy must show 768 too, which
    // proves that the mode comes from the source file.
    WFILE* pSource = Keep(FilCreateDocFileProtected(name.p, abPassword, sizeof abPassword, 0, 768));
    ASSERT_NE(pSource, nullptr);
    WFILE* pCopy = FilCreateTempCopyFile(pSource);
    ASSERT_NE(pCopy, nullptr);
    char szCopy[kFilPathMax];
    // The name is fetched while the copy is open, because wfilename needs the handle. It is used
    // again after wclose to see that closing does not delete the file.
    ASSERT_GT(WioQMFNameToAnsi(wfilename(pCopy), szCopy, sizeof szCopy), 0);
    EXPECT_EQ(PathParent(szCopy), m_strDir);
    EXPECT_EQ(Numbers(FileBytes(pCopy)), "1 10 2 1");
    EXPECT_EQ(EngGetFileCipherMode(pCopy), 768);
    EXPECT_EQ(pCopy->cbPassword, sizeof abPassword);
    EXPECT_EQ(wclose(pCopy), 0);
    EXPECT_TRUE(Exists(szCopy)) << "the caller commits or deletes it";
}

TEST_F(DocFiles, OpenOrReplaceKeepsDocumentsAndReplacesOnlyWhenAsked)
{
    // A row gives what lies at the path beforehand, whether replacing is allowed, and what must be
    // there afterwards. "doc" stands for a real document made by WriteDocFile; other text is
    // written as it is.
    struct ROW {
        const char* name;
        std::string content;       // "" no file
        BOOL fReplace;
        bool fOpened;
        std::vector<WORD> notices;
        std::string after;         // the file's header numbers afterwards, or its bytes
    } rows[] = {
        {"a document, kept", "doc", FALSE, true, {}, "1 10 2 1"},
        {"another kind, not replaced", "plain text", FALSE, false, {kFilNoticeCannotConvert}, "plain text"},
        {"another kind, replaced", "plain text", TRUE, true, {}, "1 10 2 1"},
        {"a document, replaced by a new one", "doc", TRUE, true, {}, "1 10 2 1"},
        {"missing, not replaced", "", FALSE, false, {}, "missing"},
        {"missing, made", "", TRUE, true, {}, "1 10 2 1"},
    };
    int i = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts a fresh engine for the row, so that its notices are compared without those of the
        // rows before. Only EngineTest::SetUp is repeated; running the fixture's own SetUp would
        // also save the settings again and ask for the folder anew.
        EngStateShutdown();
        EngineTest::SetUp();
        const std::string strPath = Path("file" + std::to_string(i++) + ".qmd");
        if (row.content == "doc")
            WriteDocFile(strPath, "P", "text");
        else if (!row.content.empty())
            TestWriteFile(strPath, row.content);
        NAME name(strPath);
        WFILE* pFile = FilOpenOrReplaceDocFile(name.p, row.fReplace);
        EXPECT_EQ(pFile != nullptr, row.fOpened);
        if (pFile != nullptr)
            wclose(pFile);
        EXPECT_EQ(NoticeCodes(), row.notices);
        const std::string bytes = Exists(strPath) ? TestReadFile(strPath) : "missing";
        // The first byte decides how the file is described: 0xFF means a header, shown as its
        // numbers, and anything else is compared as plain bytes.
        EXPECT_EQ(bytes.compare(0, 1, "\xFF") == 0 ? Numbers(bytes) : bytes, row.after);
        // The header numbers are the same for the old and the new document. The length tells them
        // apart, because the old file also held a packet and text while a new one is the bare
        // header.
        if (row.fReplace && row.content == "doc") {
            EXPECT_EQ(bytes.size(), size_t(kQmcHeaderSize)) << "a new file, not the old one";
        }
    }
}

TEST_F(DocFiles, ABareNameIsCompletedWithTheFolderOfKind21)
{
    // The hook is called without any context argument and the lambda may capture nothing, so
    // folder and record are static. They are set again at the start in case the test runs more
    // than once in one process.
    static std::string s_strFolder;
    static std::vector<int> s_kinds;
    s_strFolder = m_strDir;
    s_kinds.clear();
    const auto savedHooks = g_filAppHooks;
    g_filAppHooks.pfnQualifyWithFolder = [](LPCSTR pszName, LPSTR pszResult, UINT cbResult, int nKind, BOOL) {
        s_kinds.push_back(nKind);
        // A name with a slash already has a folder and is taken unchanged; a bare one such as
        // "bare.qmd" is put into the test folder.
        const std::string str = std::strchr(pszName, '/') != nullptr ? pszName : PathJoin(s_strFolder, pszName);
        // The terminating zero needs room as well. If the result does not fit, the hook answers 0
        // and leaves the buffer alone.
        if (str.size() + 1 > cbResult)
            return 0;
        std::strcpy(pszResult, str.c_str());
        return 1;
    };
    NAME bare("bare.qmd");
    WFILE* pFile = FilReplaceDocFile(bare.p);
    ASSERT_NE(pFile, nullptr);
    wclose(pFile);
    EXPECT_TRUE(Exists(Path("bare.qmd")));

    PFXAREA* pArea = newPrefixArea();
    const DWORD dwId = newPrefix(pArea, 200, 0x08, 0);
    ASSERT_EQ(writePrefixData(pArea, dwId, 0, "new", 3), 3);
    // The token carries the bare name in parameter 0, and the last argument of
    // FilReplaceFilePrefix names that parameter.
    CQMToken tok(0x1234);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamFileName(0, bare.p);
    FilReplaceFilePrefix(pArea, &tok, 0);
    freePrefixArea(pArea);
    EXPECT_EQ(PacketOfFile(Path("bare.qmd"), 200), "new");
    // One entry comes from replacing the document and one from replacing its prefix, so both ways
    // complete a bare name and both ask with kind 21.
    EXPECT_EQ(s_kinds, (std::vector<int>{21, 21}));
    g_filAppHooks = savedHooks;
}

TEST_F(DocFiles, TheOutputFileFollowsTheAnswersOfTheNameChecks)
{
    // A row scripts one run through the name checks. In row "c" the first check refuses the bare
    // name, the extension is added, and the second check answers 1 for "c.qmd"; the state is then
    // renamed, and newName must hold the extended name.
    struct ROW {
        const char* name;
        const char* file;
        std::initializer_list<int> answers;
        int nReplace;              // FndAskReplaceOrRename's answer
        BOOL fNoExtension;         // Use Default Document Extension off
        int nState;
        const char* made;          // the file made, "" none
    } rows[] = {
        {"go ahead", "a.qmd", {1}, 0, FALSE, kFilOutputMade, "a.qmd"},
        {"refused, extension setting off", "b", {0}, 0, TRUE, kFilOutputRefused, ""},
        {"refused, retried with the extension", "c", {0, 1}, 0, FALSE, kFilOutputRenamed, "c.qmd"},
        {"refused, the extended name answers 6", "d", {0, 6}, 0, FALSE, kFilOutputRenamed, "d.qmd"},
        {"refused, the extended name refused too", "e", {0, 0}, 0, FALSE, kFilOutputRefused, ""},
        {"refused with the extension: replace or rename cancelled", "f.QMD", {0}, -1, FALSE, kFilOutputCancelled, ""},
        {"answer 7", "g.qmd", {7}, 0, FALSE, kFilOutputRefused, ""},
        {"cancelled", "h.qmd", {-1}, 0, FALSE, kFilOutputCancelled, ""},
        {"renamed", "i.qmd", {2}, 0, FALSE, kFilOutputRenamed, "renamed.qmd"},
        {"another answer uses the name", "j.qmd", {5}, 0, FALSE, kFilOutputMade, "j.qmd"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Loading the script sets the reading position back to the first answer, so answers left
        // unused by one row cannot slip into the next.
        Script(row.answers);
        g_fndWriteTargetSeams.nReplaceAnswer = row.nReplace;
        const std::string strRenamed = Path("renamed.qmd");
        // The name that answer 2 switches to. It is set for all rows, but only the row "renamed"
        // expects a file under it.
        std::strcpy(g_fndWriteTargetSeams.szNewName, strRenamed.c_str());
        // The row's flag says that the extension is off while the setting says that it is on,
        // hence the reversal.
        g_appFileSettings.fUseDefaultExtension = row.fNoExtension ? 0 : 1;
        HOLDER name(Path(row.file));
        HOLDER newName;
        int nState = -99;
        WFILE* pFile = FilCreateOutputFile(&name.h, &newName.h, &nState, kFilOutputDirect, nullptr, 0, 0);
        EXPECT_EQ(nState, row.nState);
        // A file may come back only in the rows that name one; refused and cancelled outputs must
        // answer null.
        EXPECT_EQ(pFile != nullptr, *row.made != '\0');
        if (pFile != nullptr) {
            char sz[kFilPathMax];
            ASSERT_GT(WioQMFNameToAnsi(wfilename(pFile), sz, sizeof sz), 0);
            EXPECT_EQ(std::string(sz), Path(row.made));
            wclose(pFile);
        }
        if (row.nState == kFilOutputRenamed && *row.made != '\0') {
            EXPECT_EQ(newName.Path(), Path(row.made));
        }
    }
    // The second check of an extended name asks no question.
    EngSeamCallsClear();
    Script({0, 1});
    g_appFileSettings.fUseDefaultExtension = 1;
    HOLDER name(Path("k"));
    HOLDER newName;
    int nState = 0;
    WFILE* pFile = FilCreateOutputFile(&name.h, &newName.h, &nState, 0, nullptr, 0, 0);
    EXPECT_EQ(pFile, nullptr) << "renamed without the direct flag: no file";
    // The recorded value is 0 for the first check and 1 for the check of the extended name, which
    // is how the second one is told to stay silent.
    EXPECT_EQ(SeamValues("FndCheckWriteTarget"), (std::vector<LONG>{0, 1}));
}

TEST_F(DocFiles, TheOutputFileTakesTheMinorVersionOfTheSaveFormatAndItsPasswordMode)
{
    static const BYTE abPassword[] = {'k', 'e', 'y'};
    // Pairs the index of the save format setting with the way the file is made. The minor version
    // is expected to follow the index when the file is made directly: 1 for index 1, and 2 for
    // indexes 0 and 2.
    struct ROW {
        const char* name;
        WORD wIndex;               // Default save file format index
        DWORD dwFlags;
        std::string numbers;
        WORD wMode;
    } rows[] = {
        {"native save format, made directly", 1, kFilOutputDirect, "1 10 2 1", 512},
        {"compound save format, made directly", 0, kFilOutputDirect, "1 10 2 2", 512},
        {"older save format, made directly", 2, kFilOutputDirect, "1 10 2 2", 512},
        {"through the conversion open", 1, 0, "1 10 2 1", 768},
    };
    int i = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_appFileSettings.wSaveFormatIndex = row.wIndex;
        const std::string strPath = Path("out" + std::to_string(i++) + ".qmd");
        // Just the conversion row needs a file beforehand. The direct rows start from a path with
        // nothing at it.
        if (row.dwFlags == 0)
            WriteDocFile(strPath, "P", "");   // the conversion open opens what is there
        HOLDER name(strPath);
        HOLDER newName;
        int nState = -1;
        EngSeamCallsClear();
        // The record of the conversion open is global. It is cleared for each row, so that a
        // format found there was set by this row's call.
        g_filConvOpen = FILCONVOPEN{};
        WFILE* pFile = FilCreateOutputFile(&name.h, &newName.h, &nState, row.dwFlags, abPassword, sizeof abPassword,
                                           kFilPasswordEntered);
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(nState, kFilOutputMade);
        EXPECT_EQ(Numbers(FileBytes(pFile)), row.numbers);
        EXPECT_EQ(EngGetFileCipherMode(pFile), row.wMode);
        // Through the conversion open the file that was there is opened as the native document
        // it is (marked with format 4); made directly, a new file carries no source format.
        EXPECT_EQ(FilSourceFormatCode(pFile), row.dwFlags == 0 ? kFilFmtNative : 0);
        EXPECT_EQ(g_filConvOpen.wDetectedFormat, row.dwFlags == 0 ? kFilFmtNative : 0);
        wclose(pFile);
    }
    // The last row left the index at 1, which is the native format. The next two steps try an
    // index with another format and one that falls back to the native format.
    EXPECT_EQ(FilGetSaveFormatSetting(), kFilFormatNative);
    g_appFileSettings.wSaveFormatIndex = 4;
    EXPECT_EQ(FilGetSaveFormatSetting(), 69);
    g_appFileSettings.wSaveFormatIndex = 40;
    EXPECT_EQ(FilGetSaveFormatSetting(), kFilFormatNative);
}

TEST_F(DocFiles, CommittingReplacesTheTargetOrLeavesItAndRemovesTheTemporaryFile)
{
    // A row combines the outcome of the work, the state of the target and the kind of temporary
    // file. Whatever the result, the temporary file must be gone; the target has the new contents
    // only where the result is 1.
    struct ROW {
        const char* name;
        BOOL fSuccess;
        int nTarget;               // 0 a file, 1 missing, 2 a read-only file, 3 a folder
        bool fTemporaryOpen;       // the temporary file is a nameless one of wtopen
        int nResult;
    } rows[] = {
        {"work done", TRUE, 0, false, 1},
        {"work done, no target yet", TRUE, 1, false, 1},
        {"work done into a file that removes itself", TRUE, 0, true, 1},
        {"work failed", FALSE, 0, false, 0},
        {"target read-only", TRUE, 2, false, 0},
        {"target cannot be replaced", TRUE, 3, false, 0},
    };
    int i = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string strTarget = Path("target" + std::to_string(i++));
        if (row.nTarget == 0 || row.nTarget == 2)
            TestWriteFile(strTarget, "old contents");
        if (row.nTarget == 2)
            chmod(strTarget.c_str(), 0444);
        if (row.nTarget == 3) {
            // A folder at the target path lets the replacement itself fail, as a file cannot be
            // moved over a folder.
            ASSERT_EQ(mkdir(strTarget.c_str(), 0700), 0);
        }
        WFILE* pTemp = nullptr;
        if (row.fTemporaryOpen) {
            pTemp = wtopen(kWioRead | kWioWrite);
        } else {
            char szTemp[kFilPathMax];
            ASSERT_GT(WioTempFileName(m_strDir.c_str(), "tmp", szTemp, sizeof szTemp), 0);
            pTemp = WioFileOpen(szTemp, kWioRead | kWioWrite);
        }
        ASSERT_NE(pTemp, nullptr);
        char szTemp[kFilPathMax];
        // The path is asked from the handle, which works for both kinds of temporary file. It must
        // be taken before the commit, since the handle is given away there.
        ASSERT_GT(WioQMFNameToAnsi(wfilename(pTemp), szTemp, sizeof szTemp), 0);
        ASSERT_EQ(wwrite(pTemp, "new contents", 12), 12);
        NAME target(strTarget);

        // The call takes pTemp over on success and on failure alike, so the test does not close it
        // in any row.
        EXPECT_EQ(FilCommitTempFile(row.fSuccess, target.p, pTemp), row.nResult);

        EXPECT_FALSE(Exists(szTemp)) << "the temporary file is moved or removed";
        if (row.nResult == 1)
            EXPECT_EQ(TestReadFile(strTarget), "new contents");
        else if (row.nTarget == 0 || row.nTarget == 2)
            EXPECT_EQ(TestReadFile(strTarget), "old contents");
        else if (row.nTarget == 3) {
            EXPECT_TRUE(PathIsFolder(strTarget));
        }
        if (row.nTarget == 2)
            chmod(strTarget.c_str(), 0644);
    }
}

TEST_F(DocFiles, ReplacingThePrefixKeepsTheTextByteForByte)
{
    const std::string strPath = Path("doc.qmd");
    std::string text;
    // The pattern repeats after 251 bytes, which does not divide evenly into blocks of a power of
    // two. A block that is lost, doubled or swapped therefore changes the bytes; position 1000,
    // for example, holds 1000 - 753 = 247.
    for (int k = 0; k < 3000; ++k)
        text.push_back(char(k % 251));   // more than two copy blocks, every byte value but a few
    WriteDocFile(strPath, "old packet", text);
    PFXAREA* pArea = newPrefixArea();
    const DWORD dwId = newPrefix(pArea, 200, 0x08, 0);
    const std::string strNew(700, 'n');   // a larger prefix moves the text
    ASSERT_EQ(writePrefixData(pArea, dwId, 0, strNew.data(), LONG(strNew.size())), LONG(strNew.size()));
    NAME name(strPath);
    // The name sits in parameter 1 of two, so this also shows that the index argument is obeyed
    // and not just the first parameter read.
    CQMToken tok(0x1234);
    (void)tok.SetParamCount(2);
    (void)tok.SetParamFileName(1, name.p);
    ASSERT_TRUE(tok.ParamIsFileName(1));

    FilReplaceFilePrefix(pArea, &tok, 1);
    freePrefixArea(pArea);

    EXPECT_EQ(PacketOfFile(strPath, 200), strNew);
    // The text is found through the offset in the header. The packet grew from 10 to 700 bytes, so
    // the check holds only if the text was moved and the offset was changed with it.
    EXPECT_EQ(TextOfFile(strPath), text);
    const std::string bytes = TestReadFile(strPath);
    EXPECT_EQ(Numbers(bytes), "1 10 2 1");
    EXPECT_EQ(U32(bytes, kQmcOffSize), bytes.size());
    EXPECT_EQ(std::filesystem::directory_entry(m_strDir).exists() ? std::distance(std::filesystem::directory_iterator(m_strDir), {}) : 0, 1)
        << "nothing is left beside the file";
}

TEST_F(DocFiles, AFailedPrefixReplacementThrowsAndLeavesTheFileAsItWas)
{
    const std::string strPath = Path("damaged.qmd");
    WriteDocFile(strPath, "packet", "the text");
    // The header names a document area past the file's end: the text cannot be copied.
    std::string bytes = TestReadFile(strPath);
    // The two low bytes of the offset become F0 FF. With zeros above them, as in a file this
    // small, that reads as 0xFFF0 = 65520, far past the end of the file.
    bytes[kQmcOffDocArea] = char(0xF0);
    bytes[kQmcOffDocArea + 1] = char(0xFF);
    TestWriteFile(strPath, bytes);
    PFXAREA* pArea = newPrefixArea();
    (void)newPrefix(pArea, 200, 0x08, 4);
    NAME name(strPath);
    CQMToken tok(0x1234);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamFileName(0, name.p);
    ASSERT_TRUE(tok.ParamIsFileName(0));

    // The error comes as an exception and not as a return value, so reaching the line after the
    // call is itself the failure.
    try {
        FilReplaceFilePrefix(pArea, &tok, 0);
        ADD_FAILURE() << "no exception";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), kWioErrDamaged);
    }
    freePrefixArea(pArea);
    // The comparison is with the damaged bytes, so the file must not even have been repaired; the
    // replacement gave up before it touched the target.
    EXPECT_EQ(TestReadFile(strPath), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_strDir), {}), 1) << "nothing left beside it";
}

TEST_F(DocFiles, WithoutAFileNameTheReplacementMarksATemplateStore)
{
    // A row gives bit 0 of the document state and the integer parameter, and the store that must
    // be marked. The same value leads to different stores: 1 means store 2 with the bit set and
    // store 0 without it.
    struct ROW {
        const char* name;
        DWORD dwDocState;
        LONG lValue;
        int nStore;
    } rows[] = {
        {"document state bit 0, value 1", 0x1, 1, 2},
        {"document state bit 0, value 2", 0x1, 2, -1},
        {"value 1", 0, 1, 0},
        {"value 2, not structured", 0, 2, 1},
        {"value 3", 0, 3, -1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Both kinds of mark are cleared, the library's and the one in the document slot, or a
        // store marked by an earlier row would count for this one.
        FilTemplateStoresClear();
        for (int iStore = 0; iStore < 3; ++iStore)
            EngDocSlotTable()[iStore].fChanged = 0;
        g_eng.doc.dwDocState = row.dwDocState;
        EXPECT_EQ(FilPrefixStoreFor(row.lValue), row.nStore);
        CQMToken tok(0x1234);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamInteger(0, row.lValue);
        // The parameter is an integer and not a file name, so no file is written and the prefix
        // area may be null.
        FilReplaceFilePrefix(nullptr, &tok, 0);
        for (int iStore = 0; iStore < 3; ++iStore) {
            // Looks at all three stores, so a wrong extra mark is noticed too. With nStore at -1
            // no index matches and all of them must stay unmarked.
            EXPECT_EQ(FilTemplateStoreModified(iStore) != 0, iStore == row.nStore) << "store " << iStore;
            EXPECT_EQ(EngDocSlotTable()[iStore].fChanged != 0, iStore == row.nStore) << "the store's own mark";
        }
    }
    // The state was set directly in the global engine data, so it is put back to 0 by hand.
    g_eng.doc.dwDocState = 0;
}

TEST_F(DocFiles, ExportingConvertsIntoAnotherFileOrReportsWhyNot)
{
    const std::string strSource = Path("source.qmd");
    WriteDocFile(strSource, "P", "Hello");
    // Besides the notices, a row tells what is left at the target. Without a converter the target
    // has already been created and stays as an empty file, while a missing folder leaves nothing
    // at all.
    struct ROW {
        const char* name;
        std::string target;
        WORD wFormat;
        std::vector<WORD> notices;
        std::string written;       // the target's bytes afterwards, "missing" when there is none
    } rows[] = {
        {"to plain text", Path("out.txt"), kWcvtText, {}, "Hello"},
        {"to a format without a converter", Path("out.htm"), kWcvtHtml, {kFilNoticeCannotConvert}, ""},
        {"into a missing folder", Path("none/out.txt"), kWcvtText, {kWioErrNoPath}, "missing"},
        {"onto itself", strSource, kWcvtText, {}, "keep"},
        {"no format", Path("nothing.txt"), 0, {}, "missing"},
    };
    // The error report as the library hands it over: class, message, style and the text.
    static std::vector<std::string> s_reports;
    const auto savedHooks = g_filAppHooks;
    g_filAppHooks.pfnReportError = [](int nClass, int nCode, DWORD dwStyle, const char* pszArg) {
        s_reports.push_back(std::to_string(nClass) + " " + std::to_string(nCode) + " " + std::to_string(dwStyle) +
                            " " + pszArg);
    };
    // The text is asked from the conversion library itself, so the expected report follows its
    // wording and is not written out here.
    char szNoConverter[80];
    ASSERT_GT(WcvtQueryErrorString(kWcvtErrCannotConvert, szNoConverter, sizeof szNoConverter), 0);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngStateShutdown();
        EngineTest::SetUp();
        s_reports.clear();
        const std::string strBefore = TestReadFile(strSource);
        // The source is opened anew for each row and not closed here, because the export takes the
        // handle over.
        WFILE* pFile = WioFileOpen(strSource.c_str(), kWioRead);
        ASSERT_NE(pFile, nullptr);
        HOLDER target(row.target);
        // The answer is 0 in failing rows as well; what went wrong is seen in the notices and the
        // error report.
        EXPECT_EQ(FilExportDocFile(pFile, &target.h, row.wFormat), 0);
        EXPECT_EQ(NoticeCodes(), row.notices);
        if (row.written == "keep")
            EXPECT_EQ(TestReadFile(strSource), strBefore);
        else
            EXPECT_EQ(Exists(row.target) ? TestReadFile(row.target) : "missing", row.written);
        const bool fConverterError = row.wFormat == kWcvtHtml;
        EXPECT_EQ(s_reports, fConverterError ? std::vector<std::string>{"4 2805 64 " + std::string(szNoConverter)}
                                             : std::vector<std::string>{});
    }
    g_filAppHooks = savedHooks;
}

TEST_F(DocFiles, ClosingAnUpdatedFileRecordsItsSizeOrReportsWhyItCannot)
{
    WFILE* pFile = FilCreateScratchDocFile(nullptr, 0, 0, 0);
    ASSERT_NE(pFile, nullptr);
    ASSERT_EQ(wwrite(pFile, "0123456789", 10), 10);
    const std::string strPath = Path("updated.qmd");
    NAME name(strPath);
    WFILE* pNamed = createQMCFile(name.p, 1, 10, 2, 1);
    ASSERT_NE(pNamed, nullptr);
    ASSERT_EQ(wwrite(pNamed, "0123456789", 10), 10);
    EXPECT_EQ(FilCloseUpdatedFile(pNamed), 0);
    // The recorded size covers the whole file, the header and the 10 bytes written after it.
    EXPECT_EQ(U32(TestReadFile(strPath), kQmcOffSize), DWORD(kQmcHeaderSize + 10));
    wclose(pFile);
    EXPECT_TRUE(NoticeCodes().empty());

    // A file without the header cannot take its size: the error is reported and the file closed.
    const std::string strPlain = Path("plain.txt");
    TestWriteFile(strPlain, "no header here, only text");
    // Opened exclusively so that the second exclusive open below can succeed only after this
    // handle has been released. That is how the test sees that a failed close still closes the
    // file.
    WFILE* pPlain = WioFileOpen(strPlain.c_str(), kWioRead | kWioWrite | kWioExclusive);
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(FilCloseUpdatedFile(pPlain), kWioErrDamaged);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kWioErrDamaged});
    WFILE* pAgain = WioFileOpen(strPlain.c_str(), kWioRead | kWioWrite | kWioExclusive);
    EXPECT_NE(pAgain, nullptr) << "the file was closed";
    wclose(pAgain);
    EXPECT_EQ(FilCloseUpdatedFile(nullptr), kWioErrBadArg);
}

TEST_F(DocFiles, TheProgramFolderAndTheKeywordFileBesideIt)
{
    const std::string strProgram = Path("bin/quillmark");
    // Only the folder is created. The program file itself need not exist, since its path is merely
    // split.
    std::filesystem::create_directories(Path("bin"));
    PlatSetProgramPathForTest(strProgram.c_str());
    char sz[kFilPathMax];
    ASSERT_GT(FilGetModuleFolder(sz, sizeof sz), 0);
    EXPECT_EQ(std::string(sz), Path("bin") + "/");

    // Takes at most the first two characters of the language code. strnlen stops at a terminating
    // zero, so a shorter code is not read past its end.
    const std::string strLanguage(g_szAppLanguage, strnlen(g_szAppLanguage, 2));
    // First without the file, to see the null and the notice; then the file is created under the
    // name made of QM, the language and .QRS, and the same call finds it.
    EXPECT_EQ(FilOpenKeywordFile(), nullptr);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kWioErrNotFound});
    TestWriteFile(Path("bin/QM" + strLanguage + ".QRS"), "keywords");
    WFILE* pFile = FilOpenKeywordFile();
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(FileBytes(pFile), "keywords");
    wclose(pFile);

    PlatSetProgramPathForTest("quillmark");
    ASSERT_GT(FilGetModuleFolder(sz, sizeof sz), 0);
    EXPECT_STREQ(sz, "quillmark") << "a name without a folder stays whole";
}

TEST_F(DocFiles, NamePacketsOfTypes50And51AreKeptOrFailTheLoad)
{
    ASSERT_NE(Create(), nullptr);
    HOLDER name(Path("data.dat"));
    // Puts the name into a packet of type 50 of the current document, the type that check A reads;
    // check B is for type 51.
    const DWORD dwId = FilNameStoreInPacket(&name.h, g_eng.pfx.pArea, 0, 50);
    ASSERT_NE(dwId, 0u);
    EXPECT_EQ(FilCheckNamePacketA(dwId), 0);
    char sz[kFilPathMax];
    ASSERT_GT(WioQMFNameToAnsi(FilCheckedNameA(), sz, sizeof sz), 0);
    EXPECT_EQ(std::string(sz), Path("data.dat"));
    EXPECT_EQ(FilCheckNamePacketB(dwId + 100), 1) << "no such packet";
    // This packet exists but has no data, which must fail the same way as an id that does not
    // exist.
    const DWORD dwEmpty = newPrefix(g_eng.pfx.pArea, 51, 0, 0);
    EXPECT_EQ(FilCheckNamePacketB(dwEmpty), 1) << "a packet without a name";
    EXPECT_EQ(FilCheckNamePacketA(dwEmpty), 1);
    ASSERT_GT(WioQMFNameToAnsi(FilCheckedNameA(), sz, sizeof sz), 0);
    EXPECT_EQ(std::string(sz), Path("data.dat")) << "a failed check keeps the name before";
}

TEST_F(DocFiles, AFileIsMissingOnlyWhenNothingOfItsNameIsInAnExistingFolder)
{
    TestWriteFile(Path("there.qmd"), "x");
    std::filesystem::create_directories(Path("sub"));
    // The answer 1 means that the folder is there and the name is not in it. An existing folder
    // counts as present, and a path through a missing folder answers 0, so a caller cannot read 0
    // as proof that the file exists.
    struct ROW {
        std::string path;
        int nMissing;
    } rows[] = {
        {Path("there.qmd"), 0},
        {Path("gone.qmd"), 1},
        {Path("sub"), 0},
        {Path("nowhere/gone.qmd"), 0},   // a folder on the way is missing: not this answer
    };
    for (const ROW& row : rows) {
        NAME name(row.path);
        EXPECT_EQ(FilFileIsMissing(name.p), row.nMissing) << row.path;
    }
    EXPECT_EQ(FilFileIsMissing(nullptr), 0);
    // A cached file is there while it is; once gone its entry is dropped and the file missing.
    const std::string strCached = Path("cached.qmd");
    TestWriteFile(strCached, "y");
    NAME cached(strCached);
    WFILE* pFile = WioFileOpen(strCached.c_str(), kWioRead);
    ASSERT_NE(pFile, nullptr);
    // The cache keeps the open file from here on, so the test does not close pFile; FilCacheFree
    // at the end empties the cache.
    ASSERT_EQ(FilCacheAdd(pFile, strCached.c_str(), 4), 0);
    EXPECT_EQ(FilFileIsMissing(cached.p), 0);
    EXPECT_TRUE(FilCacheHolds(pFile)) << "the question gives its hold back and leaves the entry";
    // The file is deleted while the cache still has it open, which this platform allows. The next
    // question must therefore look at the disk and not trust the entry.
    std::filesystem::remove(strCached);
    EXPECT_EQ(FilFileIsMissing(cached.p), 1);
    FilCacheFree();
}

TEST_F(DocFiles, SmallServices)
{
    // Codes 1 to 3 are quarter turns in tenths of a degree, so code 2 gives 1800. Codes outside
    // that range, negative ones included, count as no rotation.
    for (const auto& [nCode, nTenths] : std::vector<std::pair<int, int>>{{1, 900}, {2, 1800}, {3, 2700}, {0, 0}, {4, 0}, {-1, 0}})
        EXPECT_EQ(FilRotationToTenths(nCode), nTenths) << nCode;

    // Groups of 3, 0, 6 and 1 items (the rest empty) run on as one bit stream.
    WORD awCounts[kFilFieldGroups] = {3, 0, 6, 1};
    const BYTE abFlags[] = {1, 0, 7, /* group 2 */ 0, 0, 1, 1, 0, 1, /* group 3 */ 1};
    BYTE abOut[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    // The ten flags fill bits from the lowest upwards, and any nonzero flag, such as the 7, sets
    // one bit. Bits 0, 2, 5 and 6 make 1 + 4 + 32 + 64 = 0b01100101 in the first byte; bits 8 and
    // 9 make 0b11 in the second. The empty group 1 takes no bits, and the answer 2 is the number
    // of bytes used.
    EXPECT_EQ(FilPackFieldFlags(abOut, awCounts, abFlags), 2);
    EXPECT_EQ(abOut[0], 0b01100101);
    EXPECT_EQ(abOut[1], 0b00000011);
    EXPECT_EQ(abOut[2], 0xEE) << "nothing written past the bits";

    static const WCHAR16 kText[] = {'t', 'e', 'x', 't', 0};
    struct KIND {
        int nKind;
        LONG lCode;
    } kinds[] = {{1, 36}, {2, 83}, {3, 165}, {4, 130}, {5, 0}};
    // A row maps a kind to the code number that is asked for. The answer is turned round on the
    // way back: a query answering 0 gives 1, and one answering 1 gives 0.
    for (const KIND& k : kinds) {
        EngSeamCallsClear();
        g_fmtCodeQuerySeams.nAnswer = 0;
        EXPECT_EQ(FilQueryCodeKind(k.nKind, kText, nullptr), 1);
        EXPECT_EQ(SeamValues("FmtCodeQuery"), std::vector<LONG>{k.lCode});
        g_fmtCodeQuerySeams.nAnswer = 1;
        EXPECT_EQ(FilQueryCodeKind(k.nKind, kText, nullptr), 0);
    }

    char szLocal[8];
    // Starts as a non-null pointer, so that the null found afterwards must have been stored by the
    // call.
    void* pHandle = &szLocal;
    // The buffer holds 8 characters, so the path is cut to the 7 characters of "/a/long" and the
    // terminating zero.
    EXPECT_EQ(FilResolveDocumentPath("/a/long/name", szLocal, sizeof szLocal, nullptr, &pHandle), 1);
    EXPECT_STREQ(szLocal, "/a/long");
    EXPECT_EQ(pHandle, nullptr);
}

TEST_F(DocFiles, AMacroNameBecomesANameRecordAfterTheMergeIsAsked)
{
    EXPECT_EQ(FilMacroNameToQMFName(nullptr), nullptr);
    EngSeamCallsClear();
    const std::u16string name = u"/docs/letter.qmd";
    QMFNAME* pName = FilMacroNameToQMFName(name.c_str());
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(SeamValues("MrgResolveDataSourceName").size(), 1u) << "the merge may name a data source";
    char sz[64] = {};
    ASSERT_GT(WioQMFNameToAnsi(pName, sz, sizeof sz), 0);
    EXPECT_STREQ(sz, "/docs/letter.qmd");
    // The caller owns the returned record and has to free it.
    wfreeQMFNAME(pName);
}

TEST_F(DocFiles, ConfirmingACodeActionAsksOnlyWithTheOptionOn)
{
    ASSERT_NE(Create(), nullptr);
    g_eng.bEditOptions &= BYTE(~kEngEditConfirmCodeDelete);
    // With the option off the answer is 0 without any message box, the same answer a Yes gives
    // below. A caller can therefore treat 0 as leave to go ahead in both cases.
    EXPECT_EQ(FilConfirmCodeAction(0x12D4, 0), 0);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);

    g_eng.bEditOptions |= kEngEditConfirmCodeDelete;
    struct ROW {
        int nAnswer;
        int nResult;
    } rows[] = {{IDYES, 0}, {IDNO, 1}};
    for (const ROW& row : rows) {
        // Drops the box recorded for the previous answer, so that the single record found below
        // belongs to this row.
        PlatMsgBoxReset();
        PlatMsgBoxQueueAnswer(row.nAnswer);
        EXPECT_EQ(FilConfirmCodeAction(0x12D4, 0), row.nResult);
        const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].uType, 0x2124u);
    }
    g_eng.bEditOptions &= BYTE(~kEngEditConfirmCodeDelete);
}

// ---- Writing the current document ----

class DocWrite : public DocFiles {
protected:
    // A document file made here, written with the current document.
    WFILE* NewDocFile(const std::string& strName)
    {
        // The name record is freed when the function returns, while the file stays open in the
        // fixture's list.
        NAME name(Path(strName));
        return Keep(createQMCFile(name.p, 1, 10, 2, 1));
    }
    // The text of the file as a new document loads it.
    std::vector<BYTE> LoadedText(WFILE* pFile)
    {
        // Replaces the current document, so anything needed from the old one must be read before
        // the call. The checks are EXPECT because an ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_EQ(wseek(pFile, 0, 0), 0);
        DOCSTATE* hBack = Create();
        EXPECT_NE(hBack, nullptr);
        CHARMAP* pMap = nullptr;
        DWORD dwFlags = 0;
        EXPECT_EQ(EngLoadDocumentFile(pFile, &pMap, &dwFlags), 0);
        SysCharMapFree(pMap);
        // The text is the file's tail from the document area on.
        const std::string bytes = FileBytes(pFile);
        // The tail length is the file size less the offset of the document area; a file of 300
        // bytes whose text starts at 120 has a tail of 180. The header and packets were taken in
        // by the load before.
        EXPECT_EQ(EngReadFileTail(pFile, DWORD(bytes.size()) - U32(bytes, kQmcOffDocArea)), 0);
        return AllText();
    }
};

TEST_F(DocWrite, WithoutAFileTheWriteAnswers12)
{
    ASSERT_NE(Create(), nullptr);
    g_eng.doc.bModified = 0x07;
    EXPECT_EQ(EngWriteDocument(0, nullptr, FALSE, FALSE), kEngWriteNoFile);
    // Without a file nothing was written, so the document must still count as modified; the bits
    // are left as they were.
    EXPECT_EQ(g_eng.doc.bModified, 0x07);
    EXPECT_EQ(FilSaveToOpenFile(nullptr, NewDocFile("x.qmd")), kWioErrBadArg);
}

TEST_F(DocWrite, AWrittenDocumentLoadsBackWithItsTextAndPackets)
{
    struct ROW {
        const char* name;
        // The second size, 9 * 2048 + 77 = 18509 bytes, is not a whole number of 2048-byte blocks,
        // so the write has to handle a partly filled last block.
        size_t cbText;
        BOOL fSigned;
    } rows[] = {
        {"a short text", 40, FALSE},
        {"a text of many blocks", 9 * 2048 + 77, FALSE},
        {"signed", 300, TRUE},
    };
    int i = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DOCSTATE* hDoc = Create();
        ASSERT_NE(hDoc, nullptr);
        std::vector<BYTE> text;
        for (size_t k = 0; k < row.cbText; ++k)
            text.push_back(BYTE('a' + k % 26));
        EngInsertBytes(text.data(), DWORD(text.size()), 0);
        // Taken before the write, because LoadedText makes a new document current and AllText
        // would then show that one.
        const std::vector<BYTE> before = AllText();
        const DWORD dwPacket = newPrefix(g_eng.pfx.pArea, 201, 0x08, 5);
        ASSERT_EQ(writePrefixData(g_eng.pfx.pArea, dwPacket, 0, "hello", 5), 5);
        g_eng.doc.bModified = 0x0F;
        WFILE* pFile = NewDocFile("doc" + std::to_string(i++) + ".qmd");
        ASSERT_NE(pFile, nullptr);

        ASSERT_EQ(EngWriteDocument(0, pFile, FALSE, row.fSigned), 0);
        EXPECT_EQ(g_eng.doc.bModified, 0x0C) << "bits 0x01 and 0x02 cleared, the others kept";
        // The write leaves the size in the header to its caller, so it is recorded here, after the
        // last byte has been written.
        ASSERT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);

        EXPECT_EQ(LoadedText(pFile), before);
        // The engine now holds the document made by LoadedText, so this prefix area was filled
        // from the file and not by newPrefix above.
        const DWORD dwBack = getPrefix(g_eng.pfx.pArea, 201, 1);
        ASSERT_NE(dwBack, 0u);
        char ab[5] = {};
        EXPECT_EQ(readPrefixData(g_eng.pfx.pArea, dwBack, 0, ab, 5), 5);
        EXPECT_EQ(std::string(ab, 5), "hello");
    }
}

TEST_F(DocWrite, TheUnreadTailOfTheSourceFileIsWrittenWithoutBeingReadIn)
{
    DOCSTATE* hDoc = Create();
    ASSERT_NE(hDoc, nullptr);
    const BYTE abFront[] = {'f', 'r', 'o', 'n', 't'};
    EngInsertBytes(abFront, sizeof abFront, 0);
    std::vector<BYTE> want = AllText();
    // Three blocks of a source file wait unread behind the text.
    const DWORD cbBlock = g_eng.pText->cbBlock;
    std::string tail;
    // The tail is an exact multiple of the block size, so the three blocks attached below cover it
    // completely.
    for (DWORD k = 0; k < 3 * cbBlock; ++k)
        tail.push_back(char('A' + k % 26));
    const std::string strSource = Path("source.bin");
    TestWriteFile(strSource, tail);
    WFILE* pSource = Keep(WioFileOpen(strSource.c_str(), kWioRead));
    ASSERT_NE(pSource, nullptr);
    EngTextAttachFile(pSource, 3);
    ASSERT_EQ(g_eng.pText->cBlocksAfter, 3u);
    // The expected text is the front followed by the raw tail. Loading the written file must give
    // both as one text, with nothing lost at the seam.
    want.insert(want.end(), tail.begin(), tail.end());

    WFILE* pFile = NewDocFile("tail.qmd");
    ASSERT_EQ(FilSaveToOpenFile(hDoc, pFile), 0);
    // An unchanged count shows that the blocks went from the source file to the new one without
    // becoming part of the text in memory.
    EXPECT_EQ(g_eng.pText->cBlocksAfter, 3u) << "the tail was not read in to be written";
    ASSERT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);
    EXPECT_EQ(LoadedText(pFile), want);
}

// ---- The conversion service's reader of native documents ----

TEST_F(DocWrite, ANativeDocumentConvertsToPlainText)
{
    DOCSTATE* hDoc = Create();
    ASSERT_NE(hDoc, nullptr);
    // Characters, a soft space, a tab code, a hard return and a character the map cannot hold.
    std::vector<BYTE> text = {'H', 'i', 0x80, 't', 'o'};
    text.push_back(kCodeHardReturn);
    const WCHAR16 wExt = 0x0141;   // character 0x41 of set 1
    // The character takes four bytes: the code, the low byte 0x41, the high byte 0x01, and the
    // code again to close it.
    const BYTE abExt[] = {kCodeExtChar, BYTE(wExt), BYTE(wExt >> 8), kCodeExtChar};
    text.insert(text.end(), abExt, abExt + 4);
    const WCHAR16 awzExt[2] = {wExt, 0};
    char szExt[16];
    // The expected form of the character comes from the text library, so the test does not depend
    // on the character set in use.
    ASSERT_GT(TpiQmToAnsiBuff(awzExt, szExt, sizeof szExt), 0u);
    EngInsertBytes(text.data(), DWORD(text.size()), 0);
    WFILE* pFile = NewDocFile("native.qmd");
    ASSERT_EQ(EngWriteDocument(0, pFile, FALSE, FALSE), 0);
    ASSERT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);

    WFILE* pOut = Keep(wtopen(kWioRead | kWioWrite));
    ASSERT_EQ(WcvtConvertWFP(pFile, kWcvtNative, pOut, kWcvtText, 0, nullptr), 0);
    // The soft space 0x80 becomes an ordinary blank and the hard return becomes CR and LF, while
    // the codes around the extended character disappear.
    EXPECT_EQ(FileBytes(pOut), "Hi to\r\n" + std::string(szExt));

    // Serves as the target of all the refused conversions to come. Its size is checked at the end
    // of each group, so a single byte written by any of them would show.
    WFILE* pOther = Keep(wtopen(kWioRead | kWioWrite));
    EXPECT_EQ(WcvtConvertWFP(pFile, kWcvtNative, pOther, kWcvtHtml, 0, nullptr), kWcvtErrCannotConvert);
    // The other direction is refused as well: the native format can be read here but not written.
    EXPECT_EQ(WcvtConvertWFP(pOther, kWcvtText, pFile, kWcvtNative, 0, nullptr), kWcvtErrCannotConvert);
    WFILE* pPlain = Keep(wtopen(kWioRead | kWioWrite));
    ASSERT_EQ(wwrite(pPlain, "not a document", 14), 14);
    EXPECT_EQ(WcvtConvertWFP(pPlain, kWcvtNative, pOther, kWcvtText, 0, nullptr), kWcvtErrDamaged);
    EXPECT_EQ(wfsize(pOther), 0);

    // A code that runs past the end of the text, or a document area past the file's end, is a
    // damaged document: nothing is written.
    const std::string strCut = Path("cut.qmd");
    // The length 6 is given explicitly because the bytes end in a zero, which would be cut off if
    // the string were built from the literal alone.
    WriteDocFile(strCut, "P", std::string("ab\xD4\x01\xFF\x00", 6));
    std::string strHigh = TestReadFile(strCut);
    WFILE* pCut = Keep(WioFileOpen(strCut.c_str(), kWioRead));
    EXPECT_EQ(WcvtConvertWFP(pCut, kWcvtNative, pOther, kWcvtText, 0, nullptr), kWcvtErrDamaged);
    // Sets the third byte of the little-endian offset, which adds 0x10000 to it. The file is far
    // shorter than that, so the text would have to start beyond its end.
    strHigh[kQmcOffDocArea + 2] = 1;   // 64 KB further on
    const std::string strHighPath = Path("high.qmd");
    TestWriteFile(strHighPath, strHigh);
    WFILE* pHigh = Keep(WioFileOpen(strHighPath.c_str(), kWioRead));
    EXPECT_EQ(WcvtConvertWFP(pHigh, kWcvtNative, pOther, kWcvtText, 0, nullptr), kWcvtErrDamaged);
    EXPECT_EQ(wfsize(pOther), 0);
}

}  // namespace
