// spoolserver.cpp: the spool process's side of the channel: the packets it takes from the
// mailbox, the clients it keeps, and the road of each job through the shared queues.
#include "print/spoolserver.h"

#include "print/cups.h"
#include "print/jobclient.h"
#include "print/spooloutput.h"

#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "platform/win/fileops.h"
#include "platform/win/process.h"
#include "platform/win/sync.h"
#include "platform/win/waitable.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

std::string SsText(const PRNPACKET& packet, size_t off, size_t cbField)
{
    const char* p = reinterpret_cast<const char*>(packet.data() + off);
    return std::string(p, strnlen(p, cbField));
}

void SsPutSystemTime(BYTE* p, const SYSTEMTIME& st)
{
    const WORD aw[8] = {st.wYear, st.wMonth, st.wDayOfWeek, st.wDay, st.wHour, st.wMinute, st.wSecond,
                        st.wMilliseconds};
    for (int i = 0; i < 8; ++i)
        PrnPut16(p + 2 * i, aw[i]);
}

// The job file names the client makes end in ".qcg": a packet naming any other file does not
// get it deleted, whoever wrote the packet.
bool SsIsJobFileName(const std::string& strPath)
{
    static constexpr char kSuffix[] = ".qcg";
    const size_t cch = sizeof kSuffix - 1;
    return strPath.size() > cch && strPath.compare(strPath.size() - cch, cch, kSuffix) == 0;
}

// Copies out the first record of a queue whose job number is dwJob.
struct SSFIND {
    DWORD dwJob = 0;
    BYTE* pRecord = nullptr;
    bool bFound = false;
};

int SsRemoveJobVisitor(BYTE* pSlot, PRNLIST*, DWORD, void* pv1, void*)
{
    auto& find = *static_cast<SSFIND*>(pv1);
    if (PrnGet32(pSlot + 4 + kPrnRecJob) != find.dwJob)
        return kPrnVisitNext;
    if (find.pRecord != nullptr)
        std::memcpy(find.pRecord, pSlot + 4, kPrnRecordSize);
    find.bFound = true;
    return kPrnVisitRemoveStop;
}

// Removes the job's record from the queue, copying it to pRecord when given.
bool SsRemoveJob(PRNQUEUE& q, DWORD dwJob, BYTE* pRecord)
{
    SSFIND find{dwJob, pRecord, false};
    PrnQueueForEach(q, SsRemoveJobVisitor, &find, nullptr);
    return find.bFound;
}

LRESULT CALLBACK SsWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

std::string SpoolPacketCommand(const PRNPACKET& packet)
{
    return SsText(packet, kPrnPacketVerb, kPrnPacketVerbSize);
}

SPOOLREQUEST SpoolParsePrint(const PRNPACKET& packet)
{
    SPOOLREQUEST req;
    req.dwClient = PrnGet32(packet.data() + kPrnPacketClient);
    req.dwJob = PrnGet32(packet.data() + kPrnPacketJob);
    req.dwFlags = PrnGet32(packet.data() + kPrnPacketFlags);
    req.strJobFile = SsText(packet, kPrnPacketJobFile, kPrnPacketTextSize);
    req.strPrinter = SsText(packet, kPrnPacketPrinter, kPrnPacketTextSize);
    req.strPort = SsText(packet, kPrnPacketPort, kPrnPacketTextSize);
    req.strLanguage = SsText(packet, kPrnPacketLanguage, kPrnPacketTextSize);
    // The title is UTF-16 in its 260 bytes; the client ends it within 129 characters, but a
    // packet that does not is read to its field's end and no further.
    std::vector<WCHAR> title;
    for (size_t i = 0; i < kPrnPacketTextSize / 2; ++i) {
        const WCHAR ch = WCHAR(packet[kPrnPacketTitle + 2 * i] | packet[kPrnPacketTitle + 2 * i + 1] << 8);
        if (ch == 0)
            break;
        title.push_back(ch);
    }
    req.strTitle = PlatUtf16ToUtf8(title.data(), title.size());
    GetLocalTime(&req.stSubmitted);
    return req;
}

void SpoolMakeRecord(const SPOOLREQUEST& req, BYTE* pRecord)
{
    std::memset(pRecord, 0, kPrnRecordSize);
    PrnPut32(pRecord + kPrnRecJob, req.dwJob);
    PrnPutText(pRecord + kPrnRecPrinter, kPrnRecPrinterSize, req.strPrinter.c_str());
    SsPutSystemTime(pRecord + kPrnRecSubmitted, req.stSubmitted);
}

CSpoolServer::CSpoolServer(SPOOLJOBPROC fnJob) : m_fnJob(std::move(fnJob)) {}

CSpoolServer::~CSpoolServer() { Close(); }

int CSpoolServer::Open()
{
    if (m_bOpen)
        return kSpoolOk;
    // One server per user: the lock is a named mutex, shared by every process of the user.
    m_hInstance = CreateMutexA(nullptr, FALSE, kSpoolInstanceMutex);
    if (m_hInstance == nullptr)
        return kSpoolCannotOpen;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(m_hInstance);
        m_hInstance = nullptr;
        return kSpoolAlreadyRunning;
    }
    m_bOpen = true;
    for (int i = 0; i < kPrnQueues; ++i) {
        if (!PrnOpenSharedQueue(m_queues[i], PrnQueueSpec(i))) {
            Close();
            return kSpoolCannotOpen;
        }
    }
    m_hEvent = CreateEventA(nullptr, FALSE, FALSE, kPrnSubmitEvent);
    WNDCLASSA wc{};
    wc.lpfnWndProc = SsWndProc;
    wc.lpszClassName = kSpoolWindowClass;
    RegisterClassA(&wc);
    // Hidden: the window is only there for the program's FindWindowA.
    m_hWnd = CreateWindowExA(0, kSpoolWindowClass, kPrnServerWindow, WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr);
    if (m_hEvent == nullptr || m_hWnd == nullptr) {
        Close();
        return kSpoolCannotOpen;
    }
    return kSpoolOk;
}

void CSpoolServer::Close()
{
    if (!m_bOpen)
        return;
    if (m_hWnd != nullptr && IsWindow(m_hWnd)) {
        const HWND hWnd = m_hWnd;
        m_hWnd = nullptr;
        DestroyWindow(hWnd);
    }
    m_hWnd = nullptr;
    if (m_hEvent != nullptr)
        CloseHandle(m_hEvent);
    m_hEvent = nullptr;
    for (PRNQUEUE& q : m_queues)
        PrnCloseSharedQueue(q);
    if (m_hInstance != nullptr)
        CloseHandle(m_hInstance);
    m_hInstance = nullptr;
    m_bOpen = false;
}

bool CSpoolServer::TakePacket(PRNPACKET& packet)
{
    PRNQUEUE& q = m_queues[kPrnSubmit];
    // The packet lies past the mailbox's one slot: a mapping too small for it holds none.
    if (q.pView == nullptr || q.cbView < kPrnMailboxMinSize)
        return false;
    bool bTaken = false;
    PrnQueueLock(q);
    if (PrnGet32(q.pView + kPrnHdrFlag) != 0) {
        std::memcpy(packet.data(), q.pView + kPrnMailboxPacket, packet.size());
        PrnPut32(q.pView + kPrnHdrFlag, 0);
        bTaken = true;
    }
    PrnQueueUnlock(q);
    return bTaken;
}

void CSpoolServer::HandlePacket(const PRNPACKET& packet)
{
    const std::string strCommand = SpoolPacketCommand(packet);
    const DWORD dwClient = PrnGet32(packet.data() + kPrnPacketClient);
    if (strCommand == kPrnCmdRegister) {
        m_clients.insert(dwClient);
        return;
    }
    if (strCommand == kPrnCmdUnregister) {
        m_clients.erase(dwClient);
        return;
    }
    if (strCommand == kPrnCmdPrint)
        QueueJob(packet);
    // CONNECT asks only that the packet be taken, which has cleared the busy flag.
}

void CSpoolServer::QueueJob(const PRNPACKET& packet)
{
    SPOOLREQUEST req = SpoolParsePrint(packet);
    std::vector<BYTE> record(kPrnRecordSize);
    SpoolMakeRecord(req, record.data());
    (void)PrnQueueAppend(m_queues[kPrnQueued], record.data());
    m_jobs.push_back(std::move(req));
}

void CSpoolServer::MoveToPrinting(const BYTE* pRecord)
{
    (void)PrnQueueAppend(m_queues[kPrnPrinting], pRecord);
}

bool CSpoolServer::WorkNextJob()
{
    if (m_jobs.empty())
        return false;
    const SPOOLREQUEST req = m_jobs.front();
    m_jobs.pop_front();

    // Queued to Current: the record is put into Current before it leaves Queued, so a client
    // looking in between sees the job twice rather than not at all. One queue's mutex at a time.
    std::vector<BYTE> record(kPrnRecordSize);
    SpoolMakeRecord(req, record.data());
    (void)PrnQueueAppend(m_queues[kPrnCurrent], record.data());
    SsRemoveJob(m_queues[kPrnQueued], req.dwJob, nullptr);

    // No queue's mutex is held while the job is read, drawn and handed on.
    SPOOLRESULT result;
    if (m_fnJob)
        result = m_fnJob(req);
    else
        result.strError = "no output for the job";

    // The file goes before the record moves on, so a job the client sees in Printing has left
    // nothing behind.
    if (SsIsJobFileName(req.strJobFile))
        DeleteFileA(req.strJobFile.c_str());
    PrnPut32(record.data() + kPrnRecSpoolId, result.fOk ? result.dwSpoolId : 0);
    PrnPut32(record.data() + kPrnRecStatus, result.fOk ? 0 : kCupsJobError);
    PrnPut32(record.data() + kPrnRecPosition, 0);
    PrnPut32(record.data() + kPrnRecPages, result.dwPages);
    // Current to Printing, the same way round: into Printing first.
    MoveToPrinting(record.data());
    SsRemoveJob(m_queues[kPrnCurrent], req.dwJob, nullptr);
    if (!result.fOk)
        OutputDebugStringA(("Spoolhost: job " + std::to_string(req.dwJob) + " failed: " + result.strError + "\n").c_str());

    return true;
}

void CSpoolServer::Turn(DWORD dwWaitMs)
{
    if (m_hEvent != nullptr && dwWaitMs != 0)
        WaitForSingleObject(m_hEvent, dwWaitMs);
    PRNPACKET packet{};
    // The flag, not the event, says whether a packet waits: an event set before this process
    // opened it, or one taken by a second waiter, loses no packet.
    while (TakePacket(packet))
        HandlePacket(packet);
    WorkNextJob();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            m_bQuit = true;
            continue;
        }
        DispatchMessageA(&msg);
    }
}

void CSpoolServer::Run(bool bSelfDestruct, DWORD dwIdleMs)
{
    ULONGLONG tIdleSince = GetTickCount64();
    while (!m_bQuit) {
        Turn(kSpoolTurnMs);
        if (!Idle()) {
            tIdleSince = GetTickCount64();
            continue;
        }
        if (bSelfDestruct && GetTickCount64() - tIdleSince >= dwIdleMs)
            break;
    }
}

int SpoolServerMain(int argc, char** argv)
{
    // Each page is drawn into an image of some 30 MB, which the PDF writer copies once more.
    // Blocks that large are fresh mappings by default, every page of them faulting in anew and
    // handed back at their free; kept in the heap, the next page reuses the same memory.
    (void)mallopt(M_MMAP_THRESHOLD, kSpoolHeapBlockLimit);
    (void)mallopt(M_TRIM_THRESHOLD, 2 * kSpoolHeapBlockLimit);
    bool bSelfDestruct = false;
    for (int i = 1; i < argc; ++i) {
        const std::string strArg = argv[i] != nullptr ? argv[i] : "";
        if (strArg == "/selfdestruct")
            bSelfDestruct = true;
        // "/L<language>": the language of the process's own texts; it shows none today.
        else if (strArg.rfind("/L", 0) != 0)
            return kSpoolBadArguments;
    }
    CSpoolServer server(SpoolOutputJob);
    const int nOpen = server.Open();
    if (nOpen != kSpoolOk)
        return nOpen;
    server.Run(bSelfDestruct, kSpoolIdleMs);
    server.Close();
    return kSpoolOk;
}
