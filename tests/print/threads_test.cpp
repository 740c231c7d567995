// threads_test.cpp: the submit and status threads, the reconciliation of the jobs at the
// spooler, status reports, and a whole conversation with a server in another process.
#include "prntest.h"

#include "print/prnclasses.h"
#include "cupsdouble.h"
#include "print/prnstatus.h"

#include "platform/win/sync.h"
#include "platform/win/thread.h"
#include "platform/win/waitable.h"
#include "platform/win/winuser.h"
#include "support/testhome.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Drives the printing client's submit thread, status thread and job reconciliation against a
// shared mailbox and shared queues. Client calls hand command packets to the submit thread, which
// copies one into the mailbox and sets its flag to 1; a test acting as server reads the packet and
// sets the flag back to 0 to make room for the next. Waits in the client run on a driven clock, so
// listeners on that clock play the server's part between attempts. The reconciliation tests run
// the passes by hand on prepared records, and the last test puts the server in a spawned copy of
// the test program.
extern char** environ;

namespace {

using PrnThreadTest = PrnTest;

// The mailbox as the server sees it: its own view of the mapping, alive after the client stops.
struct SERVERSIDE {
    PRNQUEUE q;
    SERVERSIDE() { EXPECT_TRUE(PrnOpenSharedQueue(q, PrnQueueSpec(kPrnSubmit))); }
    ~SERVERSIDE() { PrnCloseSharedQueue(q); }
    // Each look is taken under the mailbox's mutex, as the client posts under it: the flag is
    // raised before the packet is copied.
    DWORD Word(size_t off)
    {
        PrnQueueLock(q);
        const DWORD dw = PrnTestGet32(q.pView + off);
        PrnQueueUnlock(q);
        return dw;
    }
    DWORD Flag() { return Word(kPrnHdrFlag); }
    std::string Command()
    {
        PrnQueueLock(q);
        std::string str = PrnTestCommand(q.pView + kPrnMailboxPacket);
        PrnQueueUnlock(q);
        return str;
    }
    // kPrnPacketJob counts from the start of the packet, so the packet's own place in the mailbox
    // is added to it.
    DWORD Job() { return Word(kPrnMailboxPacket + kPrnPacketJob); }
};

TEST_F(PrnThreadTest, TheSubmitThreadDrainsItsListBeforeItEnds)
{
    PRNSERVERWINDOW window;
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kTestClient, "Quillmark", TRUE), 1);
    SERVERSIDE server;
    // The server takes a packet whenever the client's side sleeps between its attempts.
    m_listeners.push_back(PlatClockAddListener([this, &server] {
        PrnQueueLock(server.q);
        if (PrnTestGet32(server.q.pView + kPrnHdrFlag) == 1) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_served.push_back(PrnTestCommand(server.q.pView + kPrnMailboxPacket));
            // Clearing the flag is what takes the packet: until then the submit thread may not
            // post the next one.
            PrnTestPut32(server.q.pView + kPrnHdrFlag, 0);
        }
        PrnQueueUnlock(server.q);
    }));
    ASSERT_EQ(client.EnsureServer(nullptr, "EN"), 1);
    ASSERT_EQ(client.SendPrintRequest("P1", "LPT1:", u"Letter", "/tmp/j", "EN", 77, nullptr), 1);
    ASSERT_EQ(client.Shutdown(), 1);
    // The listener holds references to locals of this test, so it has to be gone before they are
    // destroyed.
    for (int nId : m_listeners)
        PlatClockRemoveListener(nId);
    m_listeners.clear();
    EXPECT_EQ(Served(), (std::vector<std::string>{"REGCLNT", "PRINT"}));
    // Three packets were posted but two served: with no listener run after the last post, the flag
    // stays 1 and UREGCLNT is still in the mailbox.
    EXPECT_EQ(server.Flag(), 1u);
    EXPECT_EQ(server.Command(), "UREGCLNT") << "the last packet, posted before the thread ended";
    EXPECT_EQ(PrnChannel().nSubmitRunning, 0);
}

TEST_F(PrnThreadTest, APacketTheServerNeverTakesIsAbandonedAtTheStop)
{
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kTestClient, "Quillmark", TRUE), 1);
    SERVERSIDE server;
    PRNCLIENTENTRY entry{kTestClient, &client};
    ASSERT_EQ(client.RegisterClient(entry), 1);
    // Posting happens on the submit thread, so the job number may be read only once the flag is
    // up; read earlier, it could come from an empty mailbox.
    ASSERT_TRUE(PrnTestWaitUntil([&] { return server.Flag() == 1; })) << "the first packet goes into the empty mailbox";
    const DWORD dwFirst = server.Job();
    // Nobody clears the flag here, so these two packets cannot enter the mailbox and are still
    // pending when the stop comes.
    ASSERT_EQ(client.RegisterClient(entry), 1);
    ASSERT_EQ(client.RegisterClient(entry), 1);
    EXPECT_EQ(client.Shutdown(), 1) << "the stop does not wait for a server that never comes";
    EXPECT_EQ(server.Job(), dwFirst);
    EXPECT_TRUE(PrnChannel().packets.items.empty()) << "what was left is freed";
    EXPECT_EQ(PrnChannel().nSubmitRunning, 0);
}

TEST_F(PrnThreadTest, DisabledStatusLeavesTheStatusThreadUnstartedAndMarksPrintPackets)
{
    HKEY hKey = nullptr;
    // The setting must be in the registry before Initialize, which decides whether the status
    // thread is started.
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, kPrnStatusKey, &hKey), ERROR_SUCCESS);
    const DWORD dwZero = 0;
    RegSetValueExA(hKey, kPrnStatusEnabled, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwZero), 4);
    RegCloseKey(hKey);
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kTestClient, "Quillmark", TRUE), 1);
    EXPECT_EQ(client.StatusDisabled(), 1);
    EXPECT_EQ(PrnChannel().hStatusThread, nullptr);
    SERVERSIDE server;
    ASSERT_EQ(client.SendPrintRequest("P1", "LPT1:", nullptr, "/tmp/j", "EN", 5, nullptr), 1);
    ASSERT_TRUE(PrnTestWaitUntil([&] { return server.Flag() == 1; }));
    // The whole flags word is compared, so the packet may carry no other flag beside this one.
    EXPECT_EQ(server.Word(kPrnMailboxPacket + kPrnPacketFlags), kPrnFlagNoStatus);
    EXPECT_EQ(client.Shutdown(), 1);
}

TEST_F(PrnThreadTest, TheStatusThreadTakesTheHistoryOnceClientsAreListedAndStopsAtOnce)
{
    PRNSERVERWINDOW window;
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kTestClient, "Quillmark", TRUE), 1);
    PRNQUEUE& history = PrnChannel().queues[kPrnHistory];
    // Its first act raises the change counters, so every queue is reported once.
    for (int iQueue : {kPrnQueued, kPrnCurrent}) {
        const PRNQUEUE& q = PrnChannel().queues[iQueue];
        EXPECT_TRUE(PrnTestWaitUntil([&q] { return PrnQueueHeader(q, kPrnHdrChange) == 2; })) << "queue " << iQueue;
    }
    // With nobody listed the thread only waits.
    PlatClockAdvance(10000);
    EXPECT_EQ(PrnQueueGetFlag(history), 0u);
    ASSERT_EQ(client.EnsureServer(nullptr, "EN"), 1);
    // The clock moves inside the condition because the thread sleeps on it: each look gives it
    // another 100, however many timed waits it goes through first.
    EXPECT_TRUE(PrnTestWaitUntil([&] {
        PlatClockAdvance(100);
        return PrnQueueGetFlag(history) == 1;
    }));
    // The flag in the shared queue and this process's note of owning it are separate state, so
    // each is waited for.
    EXPECT_TRUE(PrnTestWaitUntil([&] {
        PlatClockAdvance(100);
        return PrnChannel().nHistoryOwner.load() == 1;
    }));
    EXPECT_EQ(client.Shutdown(), 1) << "every wait ends at the stop";
    EXPECT_EQ(PrnChannel().nStatusRunning, 0);
}

// A Printing record: job number, spooler identifier and printer.
std::vector<BYTE> Rec(DWORD dwJob, DWORD dwSpoolId, const char* pszPrinter)
{
    // Zero filling leaves status, position, pages and submission time at 0, so a value found there
    // later was put in by reconciliation. The name must fit the record's printer field with its
    // terminator.
    std::vector<BYTE> rec(kPrnRecordSize, 0);
    PrnTestPut32(rec.data() + kPrnRecJob, dwJob);
    PrnTestPut32(rec.data() + kPrnRecSpoolId, dwSpoolId);
    std::strcpy(reinterpret_cast<char*>(rec.data() + kPrnRecPrinter), pszPrinter);
    return rec;
}

struct SEEN {
    DWORD dwJob, dwId, dwStatus, dwPosition, dwPages;
    WORD wYear;
    bool operator==(const SEEN&) const = default;
};

// Reads the queue in its own order into comparable values, so one equality check covers order,
// count and contents. The visitor captures nothing and gets the vector through the untyped
// argument instead.
std::vector<SEEN> Seen(PRNQUEUE& q)
{
    std::vector<SEEN> v;
    PrnQueueForEach(
        q,
        [](BYTE* pSlot, PRNLIST*, DWORD, void* pv, void*) -> int {
            // The record begins four bytes into its slot, and the kPrnRec offsets count from
            // there.
            const BYTE* r = pSlot + 4;
            // The year is put together low byte first: 2026 is stored as EA 07, and 0xEA | 0x07 <<
            // 8 gives 2026 again.
            static_cast<std::vector<SEEN>*>(pv)->push_back(
                {PrnTestGet32(r + kPrnRecJob), PrnTestGet32(r + kPrnRecSpoolId), PrnTestGet32(r + kPrnRecStatus),
                 PrnTestGet32(r + kPrnRecPosition), PrnTestGet32(r + kPrnRecPages),
                 WORD(r[kPrnRecSubmitted] | r[kPrnRecSubmitted + 1] << 8)});
            return kPrnVisitNext;
        },
        &v, nullptr);
    return v;
}

struct ReconcileTest : PrnTest {
    void SetUp() override
    {
        PrnTest::SetUp();
        ASSERT_TRUE(PrnOpenStatusQueues());
        ASSERT_TRUE(SUCCEEDED(PrnStatusObjectCreate(IID_IPrnStatus, reinterpret_cast<void**>(&PrnChannel().pStatus))));
        PrnChannel().nHistoryOwner = 0;
        SYSTEMTIME st{};
        st.wYear = 2026;
        // The number in a job's name is the client's job number: "[OFP#0000007]" links spooler job
        // 70 to record 7. Job 42 has no tag and can be found only by its identifier, and the tag
        // of job 99 has three digits instead of seven.
        m_cups.jobs = {
            {"P1",
             {{70, "Report [OFP#0000007]", 0x10, 2, 3, st},
              {42, "Untagged", 0x20, 1, 1, st},
              {99, "Doc [OFP#123]", 0x30, 3, 0, st}}},
            {"P2", {{5, "Memo [OFP#0000011]", 0x40, 1, 2, st}}},
        };
        PRNQUEUE& printing = PrnChannel().queues[kPrnPrinting];
        // One record for each outcome: 5 names an unknown printer, 7 and 11 match by tag, 9
        // matches nothing, 0 carries spooler identifier 42, 123 meets only the short tag, and the
        // last is filler in every byte.
        for (const auto& rec : {Rec(5, 0, "Gone"), Rec(7, 0, "P1"), Rec(9, 0, "P1"), Rec(0, 42, "P1"),
                                Rec(123, 0, "P1"), Rec(11, 0, "P2"), std::vector<BYTE>(kPrnRecordSize, 'P')})
            ASSERT_TRUE(PrnQueueAppend(printing, rec.data()));
    }
    void TearDown() override
    {
        // The status object belongs to this fixture, so it is released and its pointer cleared
        // before the base class tears down the rest.
        PrnChannel().pStatus->Release();
        PrnChannel().pStatus = nullptr;
        PrnTest::TearDown();
    }
    CupsDouble m_cups;
};

TEST_F(ReconcileTest, TheHistoryOwnerMatchesPrintingRecordsWithTheSpoolerAndMovesFinishedOnes)
{
    PRNCHANNEL& ch = PrnChannel();
    const std::vector<SEEN> before = Seen(ch.queues[kPrnPrinting]);
    // The first pass only claims the history; the records are handled from the second pass on.
    PrnReconcileJobs();
    EXPECT_EQ(ch.nHistoryOwner, 1) << "the first to raise the flag owns the history";
    EXPECT_EQ(Seen(ch.queues[kPrnPrinting]), before) << "reconciling starts with the next pass";
    PrnReconcileJobs();
    const std::vector<SEEN> printing = Seen(ch.queues[kPrnPrinting]);
    // The year shows which way a record was matched: jobs 7 and 11, found by name, receive 2026,
    // while the one found by identifier 42 keeps 0 there.
    EXPECT_EQ(printing, (std::vector<SEEN>{
                            {7, 70, 0x10, 2, 3, 2026},     // matched by the number in its name
                            {0, 42, 0x20, 1, 1, 0},        // matched by its spooler identifier
                            {11, 5, 0x40, 1, 2, 2026},     // on the other printer, matched there
                        }));
    const std::vector<SEEN> complete = Seen(ch.queues[kPrnComplete]);
    // Seven records went in: three stay in Printing, three arrive here in their old order, and the
    // filler appears in neither queue.
    ASSERT_EQ(complete.size(), 3u);
    EXPECT_EQ(complete[0].dwJob, 5u) << "its printer cannot be opened";
    EXPECT_EQ(complete[1].dwJob, 9u) << "gone from its printer";
    EXPECT_EQ(complete[2].dwJob, 123u) << "a tag with seven characters names no job";
    EXPECT_EQ(PrnQueueGetGeneration(ch.queues[kPrnPrinting]), 1u) << "a filler record was purged";
    EXPECT_EQ(PrnQueueGetGeneration(ch.queues[kPrnComplete]), 0u);
    EXPECT_EQ(PrnStatusOpenCount(), 0) << "every printer opened is closed";
}

TEST_F(ReconcileTest, AProcessThatFindsTheHistoryTakenNeverReconciles)
{
    PRNCHANNEL& ch = PrnChannel();
    PrnQueueSwapFlag(ch.queues[kPrnHistory], 1);     // another client process owns it
    const std::vector<SEEN> before = Seen(ch.queues[kPrnPrinting]);
    // An owner needs two passes before any record changes, so a single pass would prove nothing;
    // three would show a wrong takeover.
    for (int i = 0; i < 3; ++i)
        PrnReconcileJobs();
    EXPECT_EQ(ch.nHistoryOwner, 0);
    EXPECT_EQ(Seen(ch.queues[kPrnPrinting]), before);
    EXPECT_EQ(PrnQueueCount(ch.queues[kPrnComplete]), 0u);
}

struct CALLS {
    std::mutex lock;
    std::vector<std::pair<int, DWORD>> calls;   // kind, record count
    DWORD dwFirstJob = 0;
};
CALLS s_calls;

void StatusCallback(int nKind, DWORD cRecords, const BYTE* pRecords, DWORD dwUser)
{
    std::lock_guard<std::mutex> guard(s_calls.lock);
    s_calls.calls.emplace_back(nKind, cRecords);
    // The records are looked at only when there are some; each call overwrites the value, so the
    // last report decides it.
    s_calls.dwFirstJob = cRecords != 0 ? PrnTestGet32(pRecords + kPrnRecJob) : 0;
    EXPECT_EQ(dwUser, 0xC0FFEEu);
}

TEST_F(PrnThreadTest, StatusIsReportedOnlyToACallbackThatWantsItAndOnlyWhenTheQueueChanged)
{
    ASSERT_TRUE(PrnOpenStatusQueues());
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kTestClient, "Quillmark", FALSE), 1);
    PRNCLIENTENTRY entry{kTestClient, &client};
    ASSERT_TRUE(PrnListAppend(PrnChannel().clients, &entry));
    {
        // StatusCallback takes this same mutex, which is not recursive, so the test must let go of
        // it before PrnNotifyStatus can call back.
        std::lock_guard<std::mutex> guard(s_calls.lock);
        s_calls.calls.clear();
    }
    PRNQUEUE& queued = PrnChannel().queues[kPrnQueued];
    ASSERT_TRUE(PrnQueueAppend(queued, Rec(31, 0, "P1").data()));

    PrnNotifyStatus(4);
    EXPECT_EQ(queued.dwLastChange, 0u) << "without a callback the counter is not even read";
    client.SetStatusCallback(StatusCallback, 0xC0FFEE, 0x02);
    PrnNotifyStatus(4);
    EXPECT_EQ(queued.dwLastChange, 0u) << "a callback that does not want Queued";
    // Kind 4 is wanted through bit 0x04. The refused attempts left dwLastChange at 0, so the
    // earlier append still counts as news here.
    client.SetStatusCallback(StatusCallback, 0xC0FFEE, 0x04);
    PrnNotifyStatus(4);
    PrnNotifyStatus(4);
    ASSERT_TRUE(PrnQueueAppend(queued, Rec(32, 0, "P1").data()));
    PrnNotifyStatus(4);
    std::lock_guard<std::mutex> guard(s_calls.lock);
    // The first call reports one record, the repeat finds the counter unchanged and reports
    // nothing, and the append of 32 brings a report of two.
    EXPECT_EQ(s_calls.calls, (std::vector<std::pair<int, DWORD>>{{4, 1}, {4, 2}}));
    EXPECT_EQ(s_calls.dwFirstJob, 31u);
}

// ---- A server in another process ----

constexpr const char* kEnvServer = "QM_TEST_PRN_SERVER_HOME";
// The first descriptor after the standard three. Reports use it because the child's standard
// output, where the test framework prints, goes to /dev/null.
constexpr int kStatusFd = 3;
constexpr auto kBound = std::chrono::seconds(20);   // reached only when the code is broken

// Reads one byte at a time so that nothing after the newline is swallowed and the next call starts
// on the next line. End of input, a read error or the time limit returns what has come so far,
// without the newline.
std::string ReadLine(int fd)
{
    std::string s;
    const auto tEnd = std::chrono::steady_clock::now() + kBound;
    while (std::chrono::steady_clock::now() < tEnd) {
        pollfd p{fd, POLLIN, 0};
        // Short polls keep the loop returning to its time limit even when the other side stays
        // silent.
        if (poll(&p, 1, 100) <= 0)
            continue;
        char ch;
        if (read(fd, &ch, 1) != 1)
            return s;
        if (ch == '\n')
            return s;
        s += ch;
    }
    return s;
}

// The server: makes the mailbox and its event, then takes three packets as they come and
// reports each command word.
TEST(PrnServerChild, TakesPacketsFromTheMailbox)
{
    const char* pszHome = std::getenv(kEnvServer);
    if (pszHome == nullptr)
        GTEST_SKIP() << "runs only as the server of PrnAcrossProcesses";
    // Client and server must share one home to meet at the same mailbox, so the child adopts the
    // parent's before it opens anything.
    setenv("QUILLMARK_HOME", pszHome, 1);
    std::error_code ec;
    std::filesystem::remove_all(TestHome(), ec);
    PRNQUEUE q;
    ASSERT_TRUE(PrnOpenSharedQueue(q, PrnQueueSpec(kPrnSubmit)));
    // The event resets itself when a wait succeeds and starts unsignalled, so a wake stands for a
    // signal sent after this point.
    const HANDLE hEvent = CreateEventA(nullptr, FALSE, FALSE, kPrnSubmitEvent);
    ASSERT_NE(hEvent, nullptr);
    ASSERT_EQ(write(kStatusFd, "ready\n", 6), 6);
    // Only a packet found raises the count; a wake with the flag at 0 simply leads to another
    // wait.
    for (int nTaken = 0; nTaken < 3;) {
        ASSERT_EQ(WaitForSingleObject(hEvent, 20000), DWORD(WAIT_OBJECT_0));
        PrnQueueLock(q);
        if (PrnTestGet32(q.pView + kPrnHdrFlag) == 1) {
            const std::string strLine = PrnTestCommand(q.pView + kPrnMailboxPacket) + "\n";
            ASSERT_EQ(write(kStatusFd, strLine.data(), strLine.size()), ssize_t(strLine.size()));
            PrnTestPut32(q.pView + kPrnHdrFlag, 0);
            ++nTaken;
        }
        PrnQueueUnlock(q);
    }
    // Staying here keeps the server's mailbox and event open while the client shuts down. Packets
    // after the third are not taken.
    ReadLine(STDIN_FILENO);                      // until the parent closes it
    CloseHandle(hEvent);
    PrnCloseSharedQueue(q);
}

TEST_F(PrnThreadTest, AClientPostsConnectRegisterAndPrintToAServerInAnotherProcess)
{
    int cmd[2], status[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. If the child inherited the
    // write end of its own input, it would never see that input end. The copies made by dup2 do
    // not carry the mark and survive.
    ASSERT_EQ(pipe2(cmd, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(status, O_CLOEXEC), 0);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, cmd[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&fa, status[1], kStatusFd);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env;
    for (char** p = environ; *p != nullptr; ++p)
        env.emplace_back(*p);
    env.push_back(std::string(kEnvServer) + "=" + TestHome());
    // Pointers are taken only after the last string is in env, since growing that vector could
    // move the strings they point into.
    std::vector<char*> envp;
    for (auto& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string strProgram = TestProgramPath();
    std::string strFilter = "--gtest_filter=PrnServerChild.*";
    char* argv[] = {strProgram.data(), strFilter.data(), nullptr};
    pid_t pid = -1;
    const int nErr = posix_spawn(&pid, strProgram.c_str(), &fa, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&fa);
    // The parent gives up the child's ends; with status[1] still open here, a child that died
    // early would not show up as end of input.
    close(cmd[0]);
    close(status[1]);
    ASSERT_EQ(nErr, 0);
    // "ready" comes after the mailbox and the event exist, so the client is not started before
    // there is something to find.
    EXPECT_EQ(ReadLine(status[0]), "ready");

    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kTestClient, "Quillmark", TRUE), 1);
    // The connection's looks are a second apart on the driven clock: each one waits here
    // until the other process has had its chance to take the packet.
    PRNQUEUE& mailbox = PrnChannel().queues[kPrnSubmit];
    m_listeners.push_back(PlatClockAddListener([&mailbox] {
        PrnTestWaitUntil(
            [&mailbox] { return mailbox.pView == nullptr || PrnTestGet32(mailbox.pView + kPrnHdrFlag) == 0; });
    }));
    EXPECT_EQ(client.Connect(), 1);
    EXPECT_EQ(ReadLine(status[0]), "CONNECT");
    EXPECT_EQ(client.RegisterClient(PRNCLIENTENTRY{kTestClient, &client}), 1);
    EXPECT_EQ(ReadLine(status[0]), "REGCLNT");
    EXPECT_EQ(client.SendPrintRequest("P1", "LPT1:", u"Title", "/tmp/j", "EN", 9, nullptr), 1);
    EXPECT_EQ(ReadLine(status[0]), "PRINT");
    EXPECT_EQ(client.Shutdown(), 1);
    for (int nId : m_listeners)
        PlatClockRemoveListener(nId);
    m_listeners.clear();

    // Closing this pipe ends the child's last ReadLine, so it has to come before waitpid.
    close(cmd[1]);
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    close(status[0]);
    // The test program exits with a code other than 0 when a check fails, which carries the
    // child's failed assertions over to this test.
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << "the server's own checks passed";
}

}  // namespace
