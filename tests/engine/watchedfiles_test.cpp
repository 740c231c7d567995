// watchedfiles_test.cpp: the watched files' modification times against the stored ones.
#include "engine/watchedfiles.h"

#include "platform/maker/wio/wiofind.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Compares the stored modification times of watched files with those on disk, and resolves each
// kind of watched file to a document slot. This fixture backs the entries of g_engWatched with
// real files; its test reads starting times with WioFindFirst, alters a file and asks
// FilWatchedTimesChanged. The second fixture opens files and prefix areas in the engine's slot
// table and asks FilWatchedFile. Both tables are global, so each TearDown empties the entries it
// used before the next test runs.
class WatchedFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < kEngWatchedFiles; ++i) {
            m_paths[i] = TestHome() + "/watched" + std::to_string(i) + ".qmt";
            std::ofstream(m_paths[i]) << "x";
            // Comes after the write, which would itself set the time to now. The seconds 1000,
            // 1001 and so on keep any two files apart, which the first comparison in the test
            // relies on.
            SetTime(i, 1000 + i);
            m_names[i] = WioQMFNameAlloc(0, m_paths[i].c_str());
            ASSERT_NE(m_names[i], nullptr);
            g_engWatched[i] = ENGWATCHEDFILE{m_names[i], 0};
        }
    }
    void TearDown() override
    {
        for (int i = 0; i < kEngWatchedFiles; ++i) {
            // The entry is emptied before its name is freed, so the global table never holds a
            // dangling pointer.
            g_engWatched[i] = ENGWATCHEDFILE{};
            WioQMFNameFree(m_names[i]);
            std::remove(m_paths[i].c_str());
        }
    }
    // Sets file i's modification time to the given second.
    void SetTime(int i, time_t t)
    {
        // The first element is the access time and the second the modification time; zero
        // nanoseconds make the result exact to the second.
        const timespec times[2] = {{t, 0}, {t, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, m_paths[i].c_str(), times, 0), 0);
    }
    std::string m_paths[kEngWatchedFiles];
    QMFNAME* m_names[kEngWatchedFiles] = {};
};

bool Same(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

TEST_F(WatchedFiles, AChangedTimeIsStoredAndAnswersOneOnce)
{
    FILETIME ft[2] = {};
    ASSERT_EQ(WioFindFirst(m_names[0], &ft[0]), 0);
    ASSERT_EQ(WioFindFirst(m_names[1], &ft[1]), 0);
    EXPECT_FALSE(Same(ft[0], ft[1]));
    EXPECT_EQ(FilWatchedTimesChanged(&ft[0], &ft[1]), 0);

    SetTime(1, 5000);
    // Kept to show that a change in file 1 leaves the stored time of file 0 alone, although one
    // call handles both.
    const FILETIME before0 = ft[0];
    EXPECT_EQ(FilWatchedTimesChanged(&ft[0], &ft[1]), 1);
    EXPECT_TRUE(Same(ft[0], before0));
    FILETIME now1{};
    ASSERT_EQ(WioFindFirst(m_names[1], &now1), 0);
    EXPECT_TRUE(Same(ft[1], now1));
    EXPECT_EQ(FilWatchedTimesChanged(&ft[0], &ft[1]), 0);   // stored: no change any more

    // The file's own change flag answers 1 without a new time.
    g_engWatched[0].fChanged = 1;
    EXPECT_EQ(FilWatchedTimesChanged(&ft[0], &ft[1]), 1);
    g_engWatched[0].fChanged = 0;

    // A missing file counts as unchanged and keeps its stored time.
    std::remove(m_paths[0].c_str());
    // The lookup answers -1 for a missing file and 0 for a found one, so this proves the file is
    // really gone before the comparison runs.
    EXPECT_EQ(WioFindFirst(m_names[0], &now1), -1);
    EXPECT_EQ(FilWatchedTimesChanged(&ft[0], &ft[1]), 0);
    EXPECT_TRUE(Same(ft[0], before0));
}

}   // namespace

// ---- The watched template files of the document slots ---------------------------------------

#include "engine/docslots.h"
#include "engine/enginetest.h"
#include "engine/pfxcontext.h"
#include "files/watchedfile.h"
#include "engine/notices.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/wds/wds.h"

namespace {

class WatchedFileSlots : public EngineTest {
protected:
    void TearDown() override
    {
        // These are the slots the tests open. A slot that was never opened has a null file, hence
        // the check before closing.
        for (int nSlot : {kEngSlotDefault, kEngSlotAdditional, 3}) {
            DOCSLOT& s = EngDocSlotTable()[nSlot];
            if (s.pFile != nullptr)
                wclose(s.pFile);
            freePrefixArea(s.pArea);
            s = DOCSLOT{};
        }
        // The current window info points at a local of the test, which is gone by now.
        FrmSetCurDocWndInfo(nullptr);
        EngineTest::TearDown();
    }
    // Slot nSlot with an open file and an area holding one packet of type bType.
    static void Open(int nSlot, BYTE bType)
    {
        DOCSLOT& s = EngDocSlotTable()[nSlot];
        s.pFile = wtopen(kWioRead | kWioWrite);
        s.pArea = newPrefixArea();
        ASSERT_NE(s.pFile, nullptr);
        ASSERT_NE(s.pArea, nullptr);
        // The packet's type letter marks the area, so a test can tell which slot's area a file
        // answers from.
        ASSERT_NE(newPrefix(s.pArea, bType, 0, 0), 0u);
    }
};

TEST_F(WatchedFileSlots, EachFileComesFromItsSlotWithTheSlotsAreaAttached)
{
    Open(kEngSlotDefault, 'a');
    Open(kEngSlotAdditional, 'b');
    Open(3, 'c');
    DOCWNDLINKS links{};
    DOCWNDINFO info{};
    info.binding = &links;
    struct ROW {
        const char* name;
        int nWhich;
        WORD wTemplateStore;   // the active window's template store; 0 none
        int nSlot;             // the slot answered; -1 none
    };
    // With the template store at 0 the document request falls back to the additional slot; with 3
    // it answers slot 3. The default request does not need a store.
    const ROW rows[] = {
        {"the default template", kFilWatchedDefault, 0, kEngSlotDefault},
        {"the additional template", kFilWatchedDocument, 0, kEngSlotAdditional},
        {"the window's own template", kFilWatchedDocument, 3, 3},
        {"no third watched file", 3, 0, -1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Notices of the previous row are dropped, so the codes read below belong to this row
        // alone.
        EngDropNoticesTo(0);
        links.templateStore = r.wTemplateStore;
        FrmSetCurDocWndInfo(&info);
        WFILE* pFile = FilWatchedFile(r.nWhich);
        if (r.nSlot < 0) {
            EXPECT_EQ(pFile, nullptr);
            EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{kEngNoticeNoContext}));
            continue;
        }
        DOCSLOT& s = EngDocSlotTable()[r.nSlot];
        EXPECT_EQ(pFile, s.pFile);
        // The slots were opened with 'a', 'b' and 'c' in the order default, additional, 3, so the
        // expected letter is 'a' plus 0, 1 or 2.
        EXPECT_EQ(getFilePrefixType(pFile, 1), 'a' + (r.nSlot == kEngSlotDefault ? 0 : r.nSlot == 3 ? 2 : 1))
            << "the file's prefix answers from the slot's area";
        EXPECT_TRUE(NoticeCodes().empty());
    }
}

TEST_F(WatchedFileSlots, ASlotWithoutAFileOrAreaIsMissing)
{
    // The default slot was never opened; the additional one has a file but no area.
    Open(kEngSlotAdditional, 'b');
    DOCSLOT& s = EngDocSlotTable()[kEngSlotAdditional];
    PFXAREA* pArea = s.pArea;
    // The area is only detached. The pointer is put back at the end so that TearDown frees it with
    // the slot.
    s.pArea = nullptr;
    for (int nWhich : {kFilWatchedDefault, kFilWatchedDocument}) {
        SCOPED_TRACE(nWhich);
        EngDropNoticesTo(0);
        EXPECT_EQ(FilWatchedFile(nWhich), nullptr);
        EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{kEngNoticeNoContext}));
    }
    s.pArea = pArea;
}

}  // namespace
