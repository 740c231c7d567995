// spoolserver_test.cpp: the spool server in this process against the client's side of the
// channel: its window and single instance, the queues it opens, the packets it takes, and the
// road of each job through Queued, Current and Printing to the client's Complete.
#include "cupsdouble.h"
#include "prntest.h"

#include "print/cups.h"
#include "print/printsettings.h"
#include "print/prnclasses.h"
#include "print/prnstatus.h"
#include "print/spooloutput.h"
#include "print/spoolserver.h"

#include "platform/win/sync.h"
#include "platform/win/waitable.h"
#include "support/testhome.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// The array starts zeroed and the command is copied without its terminator, so the zeros after it
// are what end the text.
PRNPACKET Packet(const char* pszCommand, DWORD dwClient)
{
    PRNPACKET p{};
    std::memcpy(p.data(), pszCommand, std::strlen(pszCommand));
    PrnTestPut32(p.data() + kPrnPacketClient, dwClient);
    return p;
}

// The three narrow texts also go in without terminators and rely on the zeroed packet for their
// end, so they must be shorter than their fields. The title is UTF-16 with the low byte first:
// U+20AC is stored as AC 20.
PRNPACKET PrintPacket(DWORD dwJob, const char* pszPrinter, const std::string& strFile, const char16_t* pszTitle)
{
    PRNPACKET p = Packet(kPrnCmdPrint, kTestClient);
    PrnTestPut32(p.data() + kPrnPacketJob, dwJob);
    std::memcpy(p.data() + kPrnPacketJobFile, strFile.c_str(), strFile.size());
    std::memcpy(p.data() + kPrnPacketPrinter, pszPrinter, std::strlen(pszPrinter));
    std::memcpy(p.data() + kPrnPacketPort, "FILE:", 5);
    for (size_t i = 0; pszTitle[i] != 0; ++i) {
        p[kPrnPacketTitle + 2 * i] = BYTE(pszTitle[i]);
        p[kPrnPacketTitle + 2 * i + 1] = BYTE(pszTitle[i] >> 8);
    }
    return p;
}

// The parts of a queue record the tests check, in the order the expected rows list them. The
// defaulted equality lets a whole queue be compared with one literal vector.
struct RECSEEN {
    DWORD dwJob, dwSpoolId, dwStatus, dwPosition, dwPages;
    std::string strPrinter;
    WORD wYear, wMonth, wDay;
    bool operator==(const RECSEEN&) const = default;
};

// Copies the queue's records in the order the visit meets them. The callback captures nothing, so
// the vector travels through the void pointer argument.
std::vector<RECSEEN> SsRecords(PRNQUEUE& q)
{
    std::vector<RECSEEN> v;
    PrnQueueForEach(
        q,
        [](BYTE* pSlot, PRNLIST*, DWORD, void* pv, void*) -> int {
            // The record begins four bytes into its slot, the same four that the size test adds to
            // each record.
            const BYTE* r = pSlot + 4;
            const char* pszPrinter = reinterpret_cast<const char*>(r + kPrnRecPrinter);
            // Words are stored low byte first, so EA 07 reads as 2026. The submit time is laid out
            // as a SYSTEMTIME: year at 0, month at 2, day at 6, with the day of the week at 4
            // passed over.
            const auto word = [r](size_t off) { return WORD(r[off] | r[off + 1] << 8); };
            static_cast<std::vector<RECSEEN>*>(pv)->push_back(
                {PrnTestGet32(r + kPrnRecJob), PrnTestGet32(r + kPrnRecSpoolId), PrnTestGet32(r + kPrnRecStatus),
                 PrnTestGet32(r + kPrnRecPosition), PrnTestGet32(r + kPrnRecPages),
                 std::string(pszPrinter, strnlen(pszPrinter, kPrnRecPrinterSize)), word(kPrnRecSubmitted),
                 word(kPrnRecSubmitted + 2), word(kPrnRecSubmitted + 6)});
            return kPrnVisitNext;
        },
        &v, nullptr);
    return v;
}

std::vector<DWORD> SsJobs(PRNQUEUE& q)
{
    std::vector<DWORD> v;
    for (const RECSEEN& r : SsRecords(q))
        v.push_back(r.dwJob);
    return v;
}

// The stream is a temporary, closed at the end of its statement, so the file is complete on disk
// before its path is returned. Every file gets the same content, which leaves the name as the only
// difference between them.
std::string SsMakeFile(const std::string& strName)
{
    const std::string strPath = TestHome() + "/" + strName;
    std::ofstream(strPath) << "job";
    return strPath;
}

// What a job procedure saw while it ran.
struct SEENINJOB {
    DWORD dwJob = 0;
    std::vector<DWORD> queued;
    std::vector<DWORD> current;
    bool bMutexesFree = false;
};

// Whether another thread can take every queue's mutex at once: no queue is held.
bool MutexesFreeFromAnotherThread()
{
    bool bFree = true;
    std::thread t([&bFree] {
        for (int i = 0; i < kPrnQueues; ++i) {
            // Creating a mutex under an existing name opens that mutex, so this waits on the
            // queue's own one. The zero timeout makes a held mutex show up as a failure instead of
            // a hang, and a handle that could not be had counts as not free.
            const HANDLE h = CreateMutexA(nullptr, FALSE, PrnQueueSpec(i).pszMutex);
            const bool bTaken = h != nullptr && WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
            if (bTaken)
                ReleaseMutex(h);
            if (h != nullptr)
                CloseHandle(h);
            bFree = bFree && bTaken;
        }
    });
    // The join comes before the result is read, since the thread writes to it by reference.
    t.join();
    return bFree;
}

// Runs the server and the client's side in one process. RunJob stands in for the real output
// procedure, so a test sets each job's outcome in m_results beforehand and afterwards reads from
// m_seen what the queues held during the call.
struct SpoolServerTest : PrnTest {
    void SetUp() override
    {
        PrnTest::SetUp();
        m_pServer = std::make_unique<CSpoolServer>([this](const SPOOLREQUEST& req) { return RunJob(req); });
        // The server opens first and the client's side second, so the client meets queues that
        // already exist.
        ASSERT_EQ(m_pServer->Open(), kSpoolOk);
        ASSERT_TRUE(PrnOpenStatusQueues());
    }
    void TearDown() override
    {
        // The server goes before the base fixture is torn down, while the fixture its job
        // procedure points into is still whole.
        m_pServer.reset();
        PrnTest::TearDown();
    }
    // Posts as the client does and lets the server take it.
    void Deliver(const PRNPACKET& packet)
    {
        ASSERT_TRUE(PrnPostToMailbox(packet, FALSE));
        m_pServer->Turn(0);
        EXPECT_EQ(PrnQueueGetFlag(PrnChannel().queues[kPrnSubmit]), 0u) << "taking the packet clears the busy flag";
    }
    // Called by the server for each job it works. It looks at the queues through the client's
    // mappings, so it records what a client would see at that moment. A job with no entry in
    // m_results gets a default result.
    SPOOLRESULT RunJob(const SPOOLREQUEST& req)
    {
        SEENINJOB seen;
        seen.dwJob = req.dwJob;
        seen.queued = SsJobs(PrnChannel().queues[kPrnQueued]);
        seen.current = SsJobs(PrnChannel().queues[kPrnCurrent]);
        seen.bMutexesFree = MutexesFreeFromAnotherThread();
        m_seen.push_back(seen);
        const auto it = m_results.find(req.dwJob);
        return it != m_results.end() ? it->second : SPOOLRESULT{};
    }
    std::unique_ptr<CSpoolServer> m_pServer;
    std::vector<SEENINJOB> m_seen;
    std::map<DWORD, SPOOLRESULT> m_results;
};

TEST_F(SpoolServerTest, ShowsAHiddenWindowTheProgramFindsAndRefusesASecondServer)
{
    // The search goes by title alone, and FindWindow also returns windows that are not visible,
    // which is how a hidden window can serve as the server's sign of life.
    const HWND hWnd = FindWindowA(nullptr, kPrnServerWindow);
    EXPECT_NE(hWnd, nullptr);
    EXPECT_EQ(hWnd, m_pServer->Window());
    EXPECT_FALSE(IsWindowVisible(hWnd));
    CSpoolServer second(SpoolOutputJob);
    EXPECT_EQ(second.Open(), kSpoolAlreadyRunning);
    EXPECT_EQ(FindWindowA(nullptr, kPrnServerWindow), hWnd) << "the refused server made no window";
}

TEST_F(SpoolServerTest, OpensTheSixQueuesWithTheClientsNamesSizesAndHeaders)
{
    struct ROW {
        int iQueue;
        DWORD cCapacity;
        // Least view size: the header plus, for each slot, a record and its four leading bytes.
        // History has capacity 0 and so needs the header alone.
        size_t cbLeast;
    } const rows[] = {
        {kPrnSubmit, 1, kPrnMailboxMinSize},
        {kPrnQueued, 10, kPrnHdrSize + 10 * (kPrnRecordSize + 4)},
        {kPrnCurrent, 1, kPrnHdrSize + 1 * (kPrnRecordSize + 4)},
        {kPrnPrinting, 50, kPrnHdrSize + 50 * (kPrnRecordSize + 4)},
        {kPrnComplete, 10, kPrnHdrSize + 10 * (kPrnRecordSize + 4)},
        {kPrnHistory, 0, kPrnHdrSize},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(PrnQueueSpec(row.iQueue).pszMapping);
        PRNQUEUE& mine = m_pServer->Queue(row.iQueue);
        PRNQUEUE& client = PrnChannel().queues[row.iQueue];
        EXPECT_EQ(mine.strMapping, PrnQueueSpec(row.iQueue).pszMapping);
        // A lower bound only, because views are mapped in whole pages and can be larger than asked
        // for.
        EXPECT_GE(mine.cbView, row.cbLeast);
        EXPECT_EQ(mine.cCapacity, row.cCapacity);
        EXPECT_EQ(client.cCapacity, row.cCapacity) << "the client sees the server's queue whole";
        EXPECT_EQ(PrnQueueHeader(mine, kPrnHdrFormat) & kPrnFormatMask, kPrnQueueFormat);
        EXPECT_EQ(PrnQueueHeader(mine, kPrnHdrCapacity), row.cCapacity);
        // The client writes through its own mapping and the server reads it: one memory.
        PrnQueueTouch(client);
        EXPECT_EQ(PrnQueueHeader(mine, kPrnHdrChange), PrnQueueHeader(client, kPrnHdrChange));
    }
}

// The rows build on each other: each set is the state after that packet and all those before it.
// Connecting alone registers nobody, and an unknown command leaves the set as it was.
TEST_F(SpoolServerTest, RegisteredClientsAreASet)
{
    struct ROW {
        const char* pszCommand;
        DWORD dwClient;
        std::set<DWORD> clients;
    } const rows[] = {
        {kPrnCmdConnect, 7, {}},
        {kPrnCmdRegister, 7, {7}},
        {kPrnCmdRegister, 7, {7}},      // again: nothing added
        {kPrnCmdRegister, 9, {7, 9}},
        {kPrnCmdUnregister, 7, {9}},
        {kPrnCmdUnregister, 7, {9}},    // not registered: nothing changes
        {"BOGUS", 9, {9}},
        {kPrnCmdUnregister, 9, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::string(row.pszCommand) + " " + std::to_string(row.dwClient));
        Deliver(Packet(row.pszCommand, row.dwClient));
        EXPECT_EQ(m_pServer->Clients(), row.clients);
    }
    EXPECT_TRUE(m_pServer->Idle());
}

// Packets are taken and handled by hand here, so that all three jobs are waiting in Queued and can
// be checked there before the first is worked.
TEST_F(SpoolServerTest, JobsMoveFromQueuedThroughCurrentIntoPrintingInArrivalOrder)
{
    const std::string strFirst = SsMakeFile("first.qcg");
    const std::string strSecond = SsMakeFile("second.qcg");
    const std::string strNotAJob = SsMakeFile("notes.txt");
    // Keyed by job number. Job 11 succeeds with no spool id and 3 pages, job 12 fails, and job 13
    // succeeds with spool id 640 and 2 pages.
    m_results[11] = {true, 0, 3, "", ""};
    m_results[12] = {false, 0, 0, "", "refused"};
    m_results[13] = {true, 640, 2, "", ""};
    // The mailbox takes one packet at a time; the server keeps them in order.
    ASSERT_TRUE(PrnPostToMailbox(PrintPacket(11, kPrnBuiltInPrinter, strFirst, u"First"), FALSE));
    PRNPACKET taken{};
    ASSERT_TRUE(m_pServer->TakePacket(taken));
    m_pServer->HandlePacket(taken);
    ASSERT_TRUE(PrnPostToMailbox(PrintPacket(12, "P2", strSecond, u"Second"), FALSE));
    ASSERT_TRUE(m_pServer->TakePacket(taken));
    m_pServer->HandlePacket(taken);
    ASSERT_TRUE(PrnPostToMailbox(PrintPacket(13, "P3", strNotAJob, u"Third"), FALSE));
    ASSERT_TRUE(m_pServer->TakePacket(taken));
    m_pServer->HandlePacket(taken);
    EXPECT_FALSE(m_pServer->TakePacket(taken)) << "an empty mailbox holds no packet";

    const std::vector<RECSEEN> queued = SsRecords(PrnChannel().queues[kPrnQueued]);
    EXPECT_EQ(queued, (std::vector<RECSEEN>{{11, 0, 0, 0, 0, kPrnBuiltInPrinter, 2026, 3, 15},
                                            {12, 0, 0, 0, 0, "P2", 2026, 3, 15},
                                            {13, 0, 0, 0, 0, "P3", 2026, 3, 15}}));
    EXPECT_FALSE(m_pServer->Idle());
    // Each call works one job and returns false once none is left, so the loop drains Queued.
    while (m_pServer->WorkNextJob()) {
    }

    ASSERT_EQ(m_seen.size(), 3u);
    // What is still waiting while each job runs. The job being worked has already left Queued:
    // during 11 only 12 and 13 remain, and during 13 nothing does.
    const std::vector<std::vector<DWORD>> queuedWhile = {{12, 13}, {13}, {}};
    for (size_t i = 0; i < m_seen.size(); ++i) {
        SCOPED_TRACE("job " + std::to_string(m_seen[i].dwJob));
        EXPECT_EQ(m_seen[i].dwJob, 11 + i) << "arrival order";
        EXPECT_EQ(m_seen[i].queued, queuedWhile[i]);
        EXPECT_EQ(m_seen[i].current, std::vector<DWORD>{m_seen[i].dwJob});
        EXPECT_TRUE(m_seen[i].bMutexesFree) << "no queue is held while a job is drawn";
    }
    EXPECT_TRUE(SsJobs(PrnChannel().queues[kPrnQueued]).empty());
    EXPECT_TRUE(SsJobs(PrnChannel().queues[kPrnCurrent]).empty());
    // A failed job goes into Printing as well, carrying the error status, so the client can still
    // learn of it. Spool id and pages come from the job's result: 640 and 2 for job 13.
    EXPECT_EQ(SsRecords(PrnChannel().queues[kPrnPrinting]),
              (std::vector<RECSEEN>{{11, 0, 0, 0, 3, kPrnBuiltInPrinter, 2026, 3, 15},
                                    {12, 0, kCupsJobError, 0, 0, "P2", 2026, 3, 15},
                                    {13, 640, 0, 0, 2, "P3", 2026, 3, 15}}));
    EXPECT_FALSE(std::filesystem::exists(strFirst)) << "removed after it was handed on";
    EXPECT_FALSE(std::filesystem::exists(strSecond)) << "removed after it failed";
    // This job succeeded too, and its file has the same content as the others, so it is the name
    // that spares it.
    EXPECT_TRUE(std::filesystem::exists(strNotAJob)) << "only a job file is ever removed";
    EXPECT_TRUE(m_pServer->Idle());
}

TEST_F(SpoolServerTest, ThePrintPacketsTextsAreReadWithinTheirFields)
{
    // The title mixes characters of two and three UTF-8 bytes: U+00E9 must come out as C3 A9 and
    // U+20AC as E2 82 AC.
    PRNPACKET p = PrintPacket(21, "P", "/tmp/x.qcg", u"Caf\u00e9 \u20ac");
    // A printer name that fills its whole field, with no terminator.
    std::memset(p.data() + kPrnPacketPrinter, 'A', kPrnPacketTextSize);
    const SPOOLREQUEST req = SpoolParsePrint(p);
    EXPECT_EQ(req.dwJob, 21u);
    EXPECT_EQ(req.strTitle, "Caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(req.strPrinter, std::string(kPrnPacketTextSize, 'A'));
    EXPECT_EQ(req.strPort, "FILE:");
    EXPECT_EQ(req.strJobFile, "/tmp/x.qcg");
    // Filled with a value the request does not contain, so any byte SpoolMakeRecord leaves
    // unwritten is still there to be counted.
    std::vector<BYTE> rec(kPrnRecordSize, 0xEE);
    SpoolMakeRecord(req, rec.data());
    const char* pszPrinter = reinterpret_cast<const char*>(rec.data() + kPrnRecPrinter);
    EXPECT_EQ(std::string(pszPrinter, strnlen(pszPrinter, kPrnRecPrinterSize)), req.strPrinter)
        << "the whole field fits the record's, with its end";
    EXPECT_EQ(std::count(rec.begin(), rec.end(), 0xEE), 0) << "every byte the record does not name is zero";
}

// Follows two jobs from the server's Printing queue to Complete: 31, which has no spool id, and
// 32, which CUPS lists as 77 until the test takes it off the list.
TEST_F(SpoolServerTest, TheClientsPassesMoveFinishedJobsIntoComplete)
{
    CupsDouble cups;
    cups.jobs["Office"] = {};
    // The test holds this reference itself and releases it at the end.
    ASSERT_TRUE(SUCCEEDED(PrnStatusObjectCreate(IID_IPrnStatus, reinterpret_cast<void**>(&PrnChannel().pStatus))));
    PrnChannel().nHistoryOwner = 0;
    const std::string strFile = SsMakeFile("pdf.qcg");
    m_results[31] = {true, 0, 1, "", ""};
    m_results[32] = {true, 77, 4, "", ""};
    Deliver(PrintPacket(31, kPrnBuiltInPrinter, strFile, u"Letter"));
    Deliver(PrintPacket(32, "Office", SsMakeFile("cups.qcg"), u"Memo"));
    // CUPS lists its job under the title the output hands it over with.
    SYSTEMTIME st{};
    st.wYear = 2027;
    cups.jobs["Office"] = {{77, SpoolCupsTitle("Memo", 32), kCupsJobPrinting, 1, 2, st}};
    while (m_pServer->WorkNextJob()) {
    }
    PrnReconcileJobs();      // the first pass takes the history
    PrnReconcileJobs();
    EXPECT_EQ(SsJobs(PrnChannel().queues[kPrnComplete]), std::vector<DWORD>{31})
        << "the built-in printer's spooler lists no job: done at the next pass";
    // The listing overrides what the server recorded: pages go from 4 to 2, status and position
    // are filled in, and the submit time becomes the listed one, whose month and day are 0 because
    // only the year was set.
    EXPECT_EQ(SsRecords(PrnChannel().queues[kPrnPrinting]),
              (std::vector<RECSEEN>{{32, 77, kCupsJobPrinting, 1, 2, "Office", 2027, 0, 0}}));
    // A job that CUPS no longer lists counts as finished, so the next pass moves 32 into Complete
    // behind 31.
    cups.jobs["Office"].clear();
    PrnReconcileJobs();
    EXPECT_EQ(SsJobs(PrnChannel().queues[kPrnComplete]), (std::vector<DWORD>{31, 32}));
    EXPECT_TRUE(SsJobs(PrnChannel().queues[kPrnPrinting]).empty());
    EXPECT_EQ(PrnStatusOpenCount(), 0);
    PrnChannel().pStatus->Release();
    // Cleared after the release so the channel, which outlives this test body, keeps no pointer to
    // the released object.
    PrnChannel().pStatus = nullptr;
}

}  // namespace
