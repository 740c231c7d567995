// filecache_test.cpp: the open-file cache as a small state machine: the ring and its recycling,
// holds on handles that leave the ring, removal, stale entries, the transient marks of a merge
// run, and memory that runs out.
#include "files/filecache.h"

#include "files/apphooks.h"
#include "files/loadfixture.h"
#include "files/openstate.h"
#include "platform/maker/wio/wio.h"
#include "platform/path.h"
#include "platform/win/heap.h"

#include <sys/time.h>

#include <string>
#include <vector>

namespace {

std::vector<int> s_fatals;

class FileCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strDir = TestFolder();
        m_savedHooks = g_filAppHooks;
        g_filAppHooks.pfnReportFatal = [](int nIndex) { s_fatals.push_back(nIndex); };
        s_fatals.clear();
        g_filOpenState.bOpenMode = kFilOpenModeNormal;
        FilCacheFree();
        m_nBaseFds = LfOpenDescriptors();
    }
    void TearDown() override
    {
        FilCacheFree();
        PlatHeapFailReset();
        g_filOpenState.bOpenMode = kFilOpenModeNormal;
        g_filAppHooks = m_savedHooks;
    }

    std::string Path(int i) const { return PathJoin(m_strDir, "data" + std::to_string(i) + ".qmd"); }

    // File i written, opened and cached with the kind; the cache holds the caller's one hold.
    WFILE* AddFile(int i, WORD wKind = 4)
    {
        LfWriteDocFile(Path(i), "text " + std::to_string(i));
        WFILE* pFile = LfOpen(Path(i));
        EXPECT_NE(pFile, nullptr);
        EXPECT_EQ(FilCacheAdd(pFile, Path(i).c_str(), wKind), 0);
        return pFile;
    }
    // The cached paths in ring order (the slots in use).
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> v;
        const FILCACHE* p = FilCacheBlock();
        for (int i = 0; p != nullptr && i < FilCacheCount(); ++i)
            v.push_back(p->aEntries[i].pszPath != nullptr ? p->aEntries[i].pszPath : "(none)");
        return v;
    }
    WFILE* Lookup(const std::string& strPath, WORD* pwKind = nullptr)
    {
        WORD wKind = 0;
        QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
        return FilCacheLookup(&name, pwKind != nullptr ? pwKind : &wKind);
    }
    int OpenSinceStart() const { return LfOpenDescriptors() - m_nBaseFds; }

    std::string m_strDir;
    FILAPPHOOKS m_savedHooks{};
    int m_nBaseFds = 0;
};

TEST_F(FileCache, TheEleventhFileTakesTheOldestSlotWhichClosesOnceNoUserHoldsIt)
{
    std::vector<WFILE*> files;
    for (int i = 0; i < kFilCacheSlots; ++i)
        files.push_back(AddFile(i));
    ASSERT_EQ(FilCacheCount(), kFilCacheSlots);
    EXPECT_EQ(FilCacheBlock()->fFull, 1);
    EXPECT_EQ(FilCacheBlock()->iNext, 0);
    EXPECT_EQ(OpenSinceStart(), kFilCacheSlots);
    // The users of files 1 to 9 are done: a cached handle stays open. The user of file 0 still
    // reads it.
    for (int i = 1; i < kFilCacheSlots; ++i)
        EXPECT_EQ(FilCacheCloseFile(files[i]), 1);
    EXPECT_EQ(OpenSinceStart(), kFilCacheSlots) << "the cache keeps its files open";
    // A hit takes a hold too.
    ASSERT_EQ(Lookup(Path(1)), files[1]);

    // The ring recycles the slots of files 0 and 1 while they are held: neither is closed under
    // its user.
    WFILE* p10 = AddFile(10);
    WFILE* p11 = AddFile(11);
    EXPECT_EQ(Paths()[0], Path(10)) << "slot 0 recycled";
    EXPECT_EQ(Paths()[1], Path(11));
    EXPECT_EQ(FilCacheBlock()->iNext, 2);
    EXPECT_EQ(OpenSinceStart(), kFilCacheSlots + 2);
    EXPECT_TRUE(FilCacheHolds(files[0]));
    EXPECT_EQ(Lookup(Path(0)), nullptr) << "it left the ring";
    EXPECT_EQ(FilCacheCloseFile(files[0]), 1);
    EXPECT_FALSE(FilCacheHolds(files[0]));
    EXPECT_EQ(OpenSinceStart(), kFilCacheSlots + 1) << "its last holder let go: closed";
    EXPECT_EQ(FilCacheCloseFile(files[1]), 1);
    EXPECT_EQ(OpenSinceStart(), kFilCacheSlots);

    // File 2 is held by nobody: closed as its slot is taken.
    (void)FilCacheCloseFile(AddFile(12));
    EXPECT_EQ(OpenSinceStart(), kFilCacheSlots);
    EXPECT_FALSE(FilCacheHolds(files[2]));
    EXPECT_EQ(FilCacheCloseFile(p10), 1);
    EXPECT_EQ(FilCacheCloseFile(p11), 1);
    FilCacheFree();
    EXPECT_EQ(OpenSinceStart(), 0) << "freeing the cache closes every file";
    EXPECT_EQ(FilCacheBlock(), nullptr);
}

TEST_F(FileCache, RemovingTheMiddleOfAFullRingKeepsTheOrderAndOneNameRule)
{
    for (int i = 0; i < kFilCacheSlots; ++i)
        (void)FilCacheCloseFile(AddFile(i));
    // A spelling of the same file through "." finds its entry; another letter case names
    // another file here and removes nothing.
    const std::string strOther = PathJoin(m_strDir, "DATA4.QMD");
    FilCacheRemove(strOther.c_str());
    EXPECT_EQ(FilCacheCount(), kFilCacheSlots);
    const std::string strDotted = PathJoin(PathJoin(m_strDir, "."), "data4.qmd");
    FilCacheRemove(strDotted.c_str());
    std::vector<std::string> expected;
    for (int i = 0; i < kFilCacheSlots; ++i) {
        if (i != 4)
            expected.push_back(Path(i));
    }
    EXPECT_EQ(Paths(), expected);
    EXPECT_EQ(FilCacheBlock()->fFull, 0);
    EXPECT_EQ(FilCacheBlock()->iNext, 9);
    EXPECT_EQ(FilCacheBlock()->aEntries[9].wKind, kFilCacheClearedKind);
    EXPECT_EQ(FilCacheBlock()->aEntries[9].pFile, nullptr);
    EXPECT_EQ(OpenSinceStart(), 9) << "the removed entry's file is closed";
    // The freed slot is the next one taken.
    (void)FilCacheCloseFile(AddFile(20));
    EXPECT_EQ(Paths().back(), Path(20));
    EXPECT_EQ(FilCacheBlock()->fFull, 1);
}

TEST_F(FileCache, AHitAnswersTheUnrewoundHandleAndAChangedFileIsDroppedSilently)
{
    WFILE* pA = AddFile(1, 163);
    WFILE* pB = AddFile(2, 4);
    ASSERT_EQ(wseek(pA, 5, 0), 5);
    WORD wKind = 0;
    EXPECT_EQ(Lookup(Path(1), &wKind), pA);
    EXPECT_EQ(wKind, 163);
    EXPECT_EQ(wtell(pA), 5) << "not rewound";
    (void)FilCacheCloseFile(pA);
    (void)FilCacheCloseFile(pA);

    // The first file is written again an hour earlier on disk: its entry reads an old file.
    struct timeval times[2];
    gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    ASSERT_EQ(utimes(Path(1).c_str(), times), 0);
    wKind = 77;
    EXPECT_EQ(Lookup(Path(1), &wKind), nullptr);
    EXPECT_EQ(wKind, 77) << "a miss leaves the kind alone";
    EXPECT_EQ(Paths(), std::vector<std::string>{Path(2)});
    EXPECT_EQ(OpenSinceStart(), 1) << "the stale handle is closed";
    // A vanished file goes the same way.
    (void)FilCacheCloseFile(pB);
    ASSERT_EQ(std::remove(Path(2).c_str()), 0);
    EXPECT_EQ(Lookup(Path(2)), nullptr);
    EXPECT_EQ(FilCacheCount(), 0);
    EXPECT_EQ(OpenSinceStart(), 0);
}

TEST_F(FileCache, TransientEntriesLeaveAtTheEndOfAMergeRunUnlessTheRunUsedThem)
{
    struct ROW {
        const char* name;
        WORD wKind;
        BYTE bAddMode;
        bool bLookedUpInMerge;
        bool bSurvives;
    } rows[] = {
        {"kind 163 outside a merge run", 163, kFilOpenModeNormal, false, false},
        {"kind 406 outside a merge run", 406, kFilOpenModeNormal, false, false},
        {"kind 406 in open mode 1", 406, kFilOpenModeCache, false, false},
        {"kind 163 added in a merge run", 163, kFilOpenModeMerge, false, true},
        {"kind 406 looked up in a merge run", 406, kFilOpenModeNormal, true, true},
        {"another kind", 4, kFilOpenModeNormal, false, true},
    };
    int i = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        FilCacheFree();
        g_filOpenState.bOpenMode = row.bAddMode;
        WFILE* pFile = AddFile(i++, row.wKind);
        (void)AddFile(i++, 4);
        g_filOpenState.bOpenMode = kFilOpenModeMerge;
        if (row.bLookedUpInMerge) {
            EXPECT_EQ(Lookup(Path(i - 2)), pFile);
        }
        g_filOpenState.bOpenMode = kFilOpenModeNormal;
        FilCacheDropTransient();
        EXPECT_EQ(FilCacheCount(), row.bSurvives ? 2 : 1);
        EXPECT_EQ(Paths().back(), Path(i - 1)) << "the untouched entry stays";
    }
}

TEST_F(FileCache, CloseFileClosesWhatTheCacheDoesNotHold)
{
    LfWriteDocFile(Path(1), "x");
    WFILE* pFile = LfOpen(Path(1));
    ASSERT_NE(pFile, nullptr);
    EXPECT_FALSE(FilCacheHolds(pFile));
    EXPECT_EQ(FilCacheCloseFile(pFile), 0) << "wclose's result";
    EXPECT_EQ(OpenSinceStart(), 0);
}

TEST_F(FileCache, MemoryThatRunsOutIsAFatalReportAndTheFileIsNotCached)
{
    LfWriteDocFile(Path(1), "x");
    WFILE* pFile = LfOpen(Path(1));
    ASSERT_NE(pFile, nullptr);
    // The block itself.
    PlatHeapFailAt(nullptr, 1);
    EXPECT_EQ(FilCacheAdd(pFile, Path(1).c_str(), 4), -1);
    PlatHeapFailReset();
    EXPECT_EQ(s_fatals, std::vector<int>{kFilCacheFatalNoMemory});
    EXPECT_EQ(FilCacheBlock(), nullptr);
    EXPECT_FALSE(FilCacheHolds(pFile));
    // The copy of the path, with the block there and a full ring: the oldest entry stays.
    for (int i = 2; i < 2 + kFilCacheSlots; ++i)
        (void)FilCacheCloseFile(AddFile(i));
    const std::vector<std::string> before = Paths();
    PlatHeapFailAt(nullptr, 1);
    EXPECT_EQ(FilCacheAdd(pFile, Path(1).c_str(), 4), -1);
    PlatHeapFailReset();
    EXPECT_EQ(s_fatals.size(), 2u);
    EXPECT_EQ(Paths(), before) << "a failed add leaves the ring whole";
    EXPECT_EQ(FilCacheCloseFile(pFile), 0) << "still the caller's file";
}

}  // namespace
