// file_test.cpp: CFile on disk: what each open mode does to an existing or missing file,
// reading, writing, seeking and sizes, the errors of each, and an archive over a disk file.
#include "platform/afx/archive.h"
#include "platform/afx/file.h"
#include "platform/path.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Exercises CFile against real files, using standard streams as an independent witness. Each test
// works in a folder named after itself, prepares files with Put, acts through CFile, and compares
// the bytes on disk with Get. Open reports failure through its return value and an exception
// object supplied by the caller, while the constructor, the other operations and the static
// functions throw a CFileException pointer that the catcher must delete. The last test puts a
// CArchive on top and checks the stored size as well as the values.
class CFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The running test's name goes into the folder name, so tests that use the same file names
        // do not disturb one another.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_strDir = PathJoin(TestHome(), std::string("cfile-") + info->name());
        ASSERT_TRUE(PathEnsureDir(m_strDir));
    }

    std::string PathOf(const char* pszName) const { return PathJoin(m_strDir, pszName); }

    void Put(const char* pszName, const std::string& text) const
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before any CFile opens the same path. Binary mode keeps the bytes exactly as given.
        std::ofstream(PathOf(pszName), std::ios::binary) << text;
    }

    // Reads the whole file as raw bytes. A missing file also gives an empty string, so Exists is
    // the one to use for telling absent from empty.
    std::string Get(const char* pszName) const
    {
        std::ifstream in(PathOf(pszName), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    bool Exists(const char* pszName) const { return std::ifstream(PathOf(pszName)).good(); }

    std::string m_strDir;
};

TEST_F(CFileTest, OpenModesOnExistingAndMissingFiles)
{
    struct ROW {
        const char* name;
        UINT nFlags;
        bool bExisting;
        BOOL bOpens;
        int nCause;                      // when it does not open
        const char* pszAfterWrite;       // the file after writing "new" (null: no write)
    };
    // Writing starts at offset 0. Where the old content is kept, "new" replaces the first three
    // bytes of "oldtext" and leaves "text", giving "newtext"; where the file is truncated or newly
    // made, just "new" remains.
    const ROW rows[] = {
        {"read existing", CFile::modeRead, true, TRUE, 0, nullptr},
        {"read missing", CFile::modeRead, false, FALSE, CFileException::fileNotFound, nullptr},
        {"write existing overwrites in place", CFile::modeWrite, true, TRUE, 0, "newtext"},
        {"create truncates", CFile::modeCreate | CFile::modeWrite, true, TRUE, 0, "new"},
        {"create missing", CFile::modeCreate | CFile::modeReadWrite, false, TRUE, 0, "new"},
        {"create without truncating", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, true, TRUE, 0, "newtext"},
        {"create without truncating, missing", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, false, TRUE, 0, "new"},
        {"shared read", CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary, true, TRUE, 0, nullptr},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string strPath = PathOf("modes.qmd");
        // Removes what the previous row left behind, so that bExisting alone decides whether the
        // file is there.
        std::remove(strPath.c_str());
        if (r.bExisting)
            Put("modes.qmd", "oldtext");
        CFile file;
        CFileException error;
        // Given an exception object, Open fills it in and returns FALSE instead of throwing. The
        // object is a local here, so it is not deleted through Delete.
        ASSERT_EQ(file.Open(strPath.c_str(), r.nFlags, &error), r.bOpens);
        if (!r.bOpens) {
            EXPECT_EQ(error.m_cause, r.nCause);
            EXPECT_STREQ(error.m_strFileName, strPath.c_str());
            EXPECT_NE(error.m_lOsError, 0);
            EXPECT_EQ(file.m_hFile, CFile::hFileNull);
            continue;
        }
        EXPECT_STREQ(file.GetFilePath(), strPath.c_str());
        if (r.pszAfterWrite == nullptr) {
            char buf[16] = {};
            // Asks for 15 bytes and gets the 7 there are. The zeroed buffer and its spare last
            // byte keep the result a terminated string.
            EXPECT_EQ(file.Read(buf, sizeof buf - 1), 7u);
            EXPECT_STREQ(buf, "oldtext");
            continue;
        }
        file.Write("new", 3);
        // Closed before Get reads the file through a separate stream.
        file.Close();
        EXPECT_EQ(file.m_hFile, CFile::hFileNull);
        EXPECT_EQ(Get("modes.qmd"), r.pszAfterWrite);
    }
}

TEST_F(CFileTest, ReadWriteSeekAndLength)
{
    CFile file(PathOf("data.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.GetLength(), 10u);
    // Three back from the end of ten bytes is offset 7, so the next read finds "789".
    EXPECT_EQ(file.Seek(-3, CFile::end), 7);
    char buf[8] = {};
    EXPECT_EQ(file.Read(buf, 5), 3u);                       // fewer at the end
    EXPECT_STREQ(buf, "789");
    // Reading at the end of the file returns 0 and does not throw.
    EXPECT_EQ(file.Read(buf, 5), 0u);
    file.SeekToBegin();
    EXPECT_EQ(file.Seek(2, CFile::current), 2);
    // Drops "456789"; the length and the end position both become 4.
    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4u);
    EXPECT_EQ(file.SeekToEnd(), 4u);
    file.Flush();
    file.Close();
    EXPECT_EQ(Get("data.bin"), "0123");
}

TEST_F(CFileTest, FailuresThrowWithCauseAndName)
{
    Put("readonly.txt", "abc");
    const std::string strMissing = PathOf("missing.txt");
    // The folder is passed as an argument because a lambda that captured it would not convert to a
    // function pointer.
    struct ROW { const char* name; void (*pfn)(const std::string& dir); int nCause; };
    const ROW rows[] = {
        {"constructor on a missing file",
         [](const std::string& dir) { CFile f(PathJoin(dir, "missing.txt").c_str(), CFile::modeRead); },
         CFileException::fileNotFound},
        {"seek before the start",
         [](const std::string& dir) { CFile f(PathJoin(dir, "readonly.txt").c_str(), CFile::modeRead); f.Seek(-1, CFile::begin); },
         CFileException::badSeek},
        {"write to a file opened for reading",
         [](const std::string& dir) { CFile f(PathJoin(dir, "readonly.txt").c_str(), CFile::modeRead); f.Write("x", 1); },
         CFileException::accessDenied},
        {"remove a missing file",
         [](const std::string& dir) { CFile::Remove(PathJoin(dir, "missing.txt").c_str()); },
         CFileException::fileNotFound},
        {"rename a missing file",
         [](const std::string& dir) { CFile::Rename(PathJoin(dir, "missing.txt").c_str(), PathJoin(dir, "x.txt").c_str()); },
         CFileException::fileNotFound},
        {"open in a missing folder",
         [](const std::string& dir) { CFile f(PathJoin(dir, "no/such/file").c_str(), CFile::modeCreate | CFile::modeWrite); },
         CFileException::badPath},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Matches none of the expected causes, so a row that throws nothing fails the comparison
        // after the catch.
        int nCause = -1;
        try {
            r.pfn(m_strDir);
        } catch (CFileException* e) {
            nCause = e->m_cause;
            EXPECT_NE(std::string(e->m_strFileName).find(m_strDir), std::string::npos) << e->m_strFileName;
            e->Delete();
        }
        EXPECT_EQ(nCause, r.nCause);
    }
    // The refused write and the failed seek must not have changed the file.
    EXPECT_EQ(Get("readonly.txt"), "abc");
}

TEST_F(CFileTest, RenameAndRemove)
{
    Put("a.txt", "A");
    CFile::Rename(PathOf("a.txt").c_str(), PathOf("b.txt").c_str());
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_EQ(Get("b.txt"), "A");
    CFile::Remove(PathOf("b.txt").c_str());
    EXPECT_FALSE(Exists("b.txt"));
}

TEST_F(CFileTest, NamesOfTheOpenFile)
{
    Put("report.final.qmd", "");
    CFile file(PathOf("report.final.qmd").c_str(), CFile::modeRead);
    EXPECT_STREQ(file.GetFilePath(), PathOf("report.final.qmd").c_str());
    EXPECT_STREQ(file.GetFileName(), "report.final.qmd");
    // Only the last extension is dropped; the earlier dot belongs to the title.
    EXPECT_STREQ(file.GetFileTitle(), "report.final");
    // Abort closes the file and forgets its path as well as its handle.
    file.Abort();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    EXPECT_STREQ(file.GetFilePath(), "");
}

TEST_F(CFileTest, ArchiveOverADiskFile)
{
    {
        CFile file(PathOf("doc.bin").c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << DWORD(0x51554D4B) << CString(std::string(300, 'z').c_str()) << 3.5;
        // The archive is closed before the file because closing it writes out its buffer, which
        // needs the file still open.
        ar.Close();
        file.Close();
    }
    CFile file(PathOf("doc.bin").c_str(), CFile::modeRead);
    // Four bytes for the DWORD, then three for the string's length: 300 does not fit the one-byte
    // form, so a marker byte is followed by a two-byte count. The 300 characters and an 8-byte
    // double follow, 315 in all.
    EXPECT_EQ(file.GetLength(), 4u + 3u + 300u + 8u);
    CArchive ar(&file, CArchive::load);
    EXPECT_STREQ(ar.m_strFileName, PathOf("doc.bin").c_str());
    DWORD dw = 0;
    CString s;
    double d = 0;
    ar >> dw >> s >> d;
    EXPECT_EQ(dw, 0x51554D4Bu);
    EXPECT_EQ(s.GetLength(), 300);
    EXPECT_EQ(d, 3.5);
    BYTE by = 0;
    try {
        // All 315 bytes have been consumed, so even a single byte more must throw.
        ar >> by;
        ADD_FAILURE() << "read past the end of the file";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        EXPECT_STREQ(e->m_strFileName, PathOf("doc.bin").c_str());
        e->Delete();
    }
}

} // namespace
