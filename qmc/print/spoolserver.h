// spoolserver.h: the spool process's side of the print channel: its hidden window, the one
// instance per user, the six shared queues, the command packets taken from the mailbox, the
// registered clients and the jobs, each moved from Queued through Current into Printing while
// its file is read, drawn and handed on (spooloutput.h).
#pragma once

#include "print/prnpacket.h"
#include "print/prnqueues.h"

#include "platform/win/wintypes.h"

#include <deque>
#include <functional>
#include <set>
#include <string>

// One PRINT packet as the spool process works on it; texts read within their fields.
struct SPOOLREQUEST {
    DWORD dwClient = 0;
    DWORD dwJob = 0;
    DWORD dwFlags = 0;
    std::string strJobFile;
    std::string strPrinter;
    std::string strPort;
    std::string strTitle;        // UTF-8 from the packet's UTF-16 title
    std::string strLanguage;
    SYSTEMTIME stSubmitted{};    // local time the packet was taken
};

// What handing a job on came to.
struct SPOOLRESULT {
    bool fOk = false;
    DWORD dwSpoolId = 0;         // the spooler's job identifier (0 for a PDF file)
    DWORD dwPages = 0;           // pages drawn
    std::string strOutput;       // the PDF file written (the built-in printer)
    std::string strError;        // why the job failed
};

using SPOOLJOBPROC = std::function<SPOOLRESULT(const SPOOLREQUEST&)>;

// The command word of a packet, read within its field.
[[nodiscard]] std::string SpoolPacketCommand(const PRNPACKET& packet);
// The fields of a PRINT packet, each text cut at its field's end.
[[nodiscard]] SPOOLREQUEST SpoolParsePrint(const PRNPACKET& packet);
// The status record of a job as Queued, Current and Printing hold it: the job number, the
// printer and the submitted time; every other byte zero.
void SpoolMakeRecord(const SPOOLREQUEST& req, BYTE* pRecord);

inline constexpr char kSpoolInstanceMutex[] = "Spoolhost100Instance";
inline constexpr char kSpoolWindowClass[] = "Spoolhost100Window";
// With /selfdestruct the process ends this long after the last client and job went.
inline constexpr DWORD kSpoolIdleMs = 5000;
inline constexpr DWORD kSpoolTurnMs = 100;
// Blocks up to this size come from the process's heap, and are kept there when freed.
inline constexpr int kSpoolHeapBlockLimit = 256 << 20;

// Results of CSpoolServer::Open and of the program.
enum : int { kSpoolOk = 0, kSpoolAlreadyRunning = 1, kSpoolCannotOpen = 2, kSpoolBadArguments = 3 };

// The server. One lives for the spool program's run; tests make their own with a job procedure
// of their own in place of the output.
class CSpoolServer {
public:
    explicit CSpoolServer(SPOOLJOBPROC fnJob);
    ~CSpoolServer();
    CSpoolServer(const CSpoolServer&) = delete;
    CSpoolServer& operator=(const CSpoolServer&) = delete;

    // Takes the instance lock, opens the six queues as the client opens them, the submit event
    // and the hidden window "Spoolhost 100". kSpoolAlreadyRunning when another server of this
    // user holds the lock; kSpoolCannotOpen when a queue, the event or the window fails.
    [[nodiscard]] int Open();
    void Close();

    // Takes the mailbox's packet when its busy flag is set: copies it from offset 32 and clears
    // the flag, both under the Submit queue's mutex. False when the mailbox holds none.
    bool TakePacket(PRNPACKET& packet);
    // CONNECT needs nothing more than its taking; REGCLNT and UREGCLNT keep the client set;
    // PRINT queues the job. Anything else is ignored.
    void HandlePacket(const PRNPACKET& packet);
    // Works on the oldest job: its record goes from Queued into Current, the job procedure runs
    // with no queue's mutex held, the job file is removed, then the record goes into Printing
    // with the spooler's identifier, status, position and pages. False when no job waits.
    bool WorkNextJob();
    // One turn of the loop: waits up to dwWaitMs for the submit event, takes what the mailbox
    // holds, then works one job.
    void Turn(DWORD dwWaitMs);
    // Turns until the process is told to end, or with bSelfDestruct until no client and no job
    // have been left for dwIdleMs.
    void Run(bool bSelfDestruct, DWORD dwIdleMs);

    [[nodiscard]] bool Idle() const { return m_clients.empty() && m_jobs.empty(); }
    [[nodiscard]] const std::set<DWORD>& Clients() const { return m_clients; }
    [[nodiscard]] size_t WaitingJobs() const { return m_jobs.size(); }
    [[nodiscard]] HWND Window() const { return m_hWnd; }
    [[nodiscard]] PRNQUEUE& Queue(int iQueue) { return m_queues[iQueue]; }

private:
    void QueueJob(const PRNPACKET& packet);
    void MoveToPrinting(const BYTE* pRecord);

    SPOOLJOBPROC m_fnJob;
    PRNQUEUE m_queues[kPrnQueues];
    HANDLE m_hInstance = nullptr;
    HANDLE m_hEvent = nullptr;
    HWND m_hWnd = nullptr;
    bool m_bOpen = false;
    std::set<DWORD> m_clients;
    std::deque<SPOOLREQUEST> m_jobs;     // in arrival order
    bool m_bQuit = false;
};

// The spool program: "/L<language>" and "/selfdestruct" as the client starts it. Exported, so
// the small program beside the application calls it in the shared library.
extern "C" __attribute__((visibility("default"))) int SpoolServerMain(int argc, char** argv);
