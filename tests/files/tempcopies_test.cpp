// tempcopies_test.cpp: the temporary copies of documents: their names in the temporary folder,
// the run's list, a copy that fails, and their deletion at close with the question about a copy
// another program holds.
#include "files/tempcopies.h"

#include "files/tempclose.h"
#include "buildpaths.h"
#include "platform/filetest.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Each test runs against a private TEMP folder below the test's own folder, so both the copies and
// the names already taken there are under its control. SetUp points TEMP at that folder and
// empties the process-wide list of copies, and TearDown undoes both, since list and environment
// outlive a single test. The tests make copies through the fixture and compare three things: the
// returned path, the list and the files on disk. The closing test runs the deletion repeatedly on
// one list, so each pass starts from what the previous one left.
class TempCopies : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strRoot = TestFolder();
        m_strTemp = m_strRoot + "/temp";
        std::filesystem::create_directories(m_strTemp);
        const char* pszOld = std::getenv("TEMP");
        // Whether TEMP was set is kept apart from its text, so that TearDown can tell an unset
        // variable from an empty one. The text itself is copied because the later setenv may
        // invalidate the pointer from getenv.
        m_fHadTemp = pszOld != nullptr;
        if (m_fHadTemp)
            m_strOldTemp = pszOld;
        setenv("TEMP", m_strTemp.c_str(), 1);
        TempCopiesClear();
        PlatMsgBoxReset();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    }
    void TearDown() override
    {
        TempCopiesClear();
        if (m_fHadTemp)
            setenv("TEMP", m_strOldTemp.c_str(), 1);
        else
            unsetenv("TEMP");
        PlatMsgBoxReset();
        WresReset();
    }
    static void TempCopiesClear()
    {
        // The loop ends only because each removal shortens the list; index 0 is valid as long as
        // the list is not empty.
        while (!FilTempCopies().empty())
            FilTempCopiesRemove(0);
    }
    std::string Copy(const std::string& strDoc)
    {
        std::string strCopy;
        // A failed copy is reported but does not stop the test, so the caller then goes on with
        // whatever path was left in the string.
        EXPECT_TRUE(FilMakeTempCopy(strDoc.c_str(), strCopy)) << strDoc;
        return strCopy;
    }
    std::string m_strRoot;
    std::string m_strTemp;
    std::string m_strOldTemp;
    bool m_fHadTemp = false;
};

TEST_F(TempCopies, NamesTakeTheFirstFreeNumberBeforeTheExtension)
{
    struct Row {
        const char* name;
        const char* pszPath;
        UINT i;
        const char* pszNumbered;
    } rows[] = {
        {"before the extension", "/t/report.qmd", 0, "/t/report0.qmd"},
        {"the last period counts", "/t/a.b.qmd", 12, "/t/a.b12.qmd"},
        {"no extension: at the end", "/t/report", 1, "/t/report1"},
        {"a period of the folder is no extension", "/t/v1.2/report", 3, "/t/v1.2/report3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FilNumberedName(r.pszPath, r.i), r.pszNumbered);
    }
    EXPECT_EQ(FilPathFileName("/t/report.qmd"), "report.qmd");
    EXPECT_EQ(FilPathFileName("report.qmd"), "report.qmd");

    // With report.qmd already in the temporary folder the copies are report0 and report1.
    TestWriteFile(m_strTemp + "/report.qmd", "someone else's");
    const std::string strDoc = m_strRoot + "/report.qmd";
    TestWriteFile(strDoc, "first");
    // The plain name is tried first and numbering starts at 0: report.qmd is taken, so the first
    // copy is report0.qmd, and that file in turn pushes the second copy to report1.qmd.
    EXPECT_EQ(Copy(strDoc), m_strTemp + "/report0.qmd");
    TestWriteFile(strDoc, "second");
    EXPECT_EQ(Copy(strDoc), m_strTemp + "/report1.qmd");
    EXPECT_EQ(TestReadFile(m_strTemp + "/report0.qmd"), "first");
    EXPECT_EQ(TestReadFile(m_strTemp + "/report1.qmd"), "second");
    EXPECT_EQ(TestReadFile(m_strTemp + "/report.qmd"), "someone else's");
    const std::string strBare = m_strRoot + "/notes";
    TestWriteFile(strBare, "n");
    EXPECT_EQ(Copy(strBare), m_strTemp + "/notes");
    EXPECT_EQ(Copy(strBare), m_strTemp + "/notes0");
    EXPECT_EQ(FilTempCopies(), (std::vector<std::string>{m_strTemp + "/report0.qmd", m_strTemp + "/report1.qmd",
                                                         m_strTemp + "/notes", m_strTemp + "/notes0"}));
    FilTempCopiesAdd(m_strTemp + "/notes");
    EXPECT_EQ(FilTempCopies().size(), 4u) << "no path is listed twice";
}

TEST_F(TempCopies, AFailedCopyIsNeitherListedNorHandedOn)
{
    // Starting with text in the string shows that a failure clears it, not merely that it leaves
    // it alone.
    std::string strCopy = "stale";
    EXPECT_FALSE(FilMakeTempCopy((m_strRoot + "/gone.qmd").c_str(), strCopy));
    EXPECT_TRUE(strCopy.empty());
    EXPECT_FALSE(FilMakeTempCopy(nullptr, strCopy));
    EXPECT_TRUE(FilTempCopies().empty());
    // A temporary "folder" that is a file makes every name look taken: the numbers end.
    const std::string strDoc0 = m_strRoot + "/memo0.qmd";
    // The source exists here, so the failure can only come from the destination.
    TestWriteFile(strDoc0, "m");
    TestWriteFile(m_strRoot + "/notafolder", "f");
    setenv("TEMP", (m_strRoot + "/notafolder").c_str(), 1);
    EXPECT_FALSE(FilMakeTempCopy(strDoc0.c_str(), strCopy));
    EXPECT_TRUE(FilTempCopies().empty());
    // Without TEMP the user's temporary folder takes the copies.
    unsetenv("TEMP");
    const std::string strDoc = m_strRoot + "/memo.qmd";
    TestWriteFile(strDoc, "m");
    ASSERT_TRUE(FilMakeTempCopy(strDoc.c_str(), strCopy));
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // copy's path begins with that folder.
    EXPECT_EQ(strCopy.rfind(FilTempCopyFolder() + "/", 0), 0u) << strCopy;
    EXPECT_EQ(strCopy.rfind(TestHome(), 0), 0u) << "below the test's home";
}

TEST_F(TempCopies, ClosingAsksOnceAboutACopyInUse)
{
    EXPECT_EQ(FilDeleteTempCopies(), IDYES);
    EXPECT_EQ(PlatMsgBoxCount(), 0u) << "no copies, no question";

    std::vector<std::string> copies;
    for (const char* psz : {"a.qmd", "b.qmd", "c.qmd", "d.qmd"}) {
        TestWriteFile(m_strRoot + "/" + psz, psz);
        copies.push_back(Copy(m_strRoot + "/" + psz));
    }
    std::filesystem::remove(copies[0]);      // deleted meanwhile: nothing to ask
    const int fd = open(copies[1].c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The lock belongs to this open descriptor, so a separate open of b conflicts with it even
    // within one process. It is advisory and would not itself prevent deletion; fd has to stay
    // open through both passes below.
    ASSERT_EQ(flock(fd, LOCK_SH), 0);        // another program holds b

    PlatMsgBoxQueueAnswer(IDNO);
    EXPECT_EQ(FilDeleteTempCopies(), IDNO);
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    const MSGBOXRECORD box = PlatMsgBoxRecords(1).at(0);
    EXPECT_EQ(box.strText, "The temporary copy " + copies[1] +
                               " is still in use by another program.\n\n"
                               "Do you want to close anyway and leave the copy in place?");
    EXPECT_EQ(box.strCaption, "Temporary Copy In Use");
    EXPECT_EQ(box.uType, 0x2034u);
    // After No, the vanished a has left the list, while b, c and d remain for another attempt.
    EXPECT_EQ(FilTempCopies(), (std::vector<std::string>{copies[1], copies[2], copies[3]}));
    EXPECT_TRUE(std::filesystem::exists(copies[2])) << "later copies stay after No";

    PlatMsgBoxReset();
    PlatMsgBoxQueueAnswer(IDYES);
    EXPECT_EQ(FilDeleteTempCopies(), IDYES);
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
    // Yes passes over b alone: c and d are deleted and unlisted, and b stays listed so that a
    // later pass can retry it.
    EXPECT_EQ(FilTempCopies(), std::vector<std::string>{copies[1]});
    EXPECT_TRUE(std::filesystem::exists(copies[1]));
    EXPECT_FALSE(std::filesystem::exists(copies[2]));
    EXPECT_FALSE(std::filesystem::exists(copies[3]));

    // Closing the descriptor drops the lock, so the last pass deletes b without a question.
    close(fd);
    PlatMsgBoxReset();
    EXPECT_EQ(FilDeleteTempCopies(), IDYES);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    EXPECT_TRUE(FilTempCopies().empty());
    EXPECT_FALSE(std::filesystem::exists(copies[1]));
}

}  // namespace
