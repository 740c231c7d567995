// prnthreads.cpp: the print client's two threads: the submit thread, which empties the packet
// list into the spool process's mailbox, and the status thread, which reports the queues to
// the clients' status callbacks and, in the process that owns the history, reconciles the
// jobs at the spooler with the Printing queue and moves finished ones into Complete.
#include "print/prnqueues.h"

#include "print/jobclient.h"
#include "print/prnclasses.h"

#include "platform/win/sync.h"
#include "platform/win/thread.h"
#include "platform/win/waitable.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kPtSubmitRetryMs = 500;
constexpr DWORD kPtStatusTickMs = 100;
constexpr DWORD kPtIdleTicks = 30;
constexpr DWORD kPtPassTicks = 10;
constexpr int kPtNotifyRounds = 5;
constexpr DWORD kPtMaxJobs = 100;
constexpr char kPtJobTag[] = "[OFP#";
constexpr size_t kPtJobTagMinInside = 10;     // more characters than this between the brackets

// Waits nTicks x 100 ms on the platform clock; false at once when the thread is told to stop.
bool PtStatusWait(DWORD nTicks)
{
    PRNCHANNEL& ch = PrnChannel();
    for (DWORD i = 0; i < nTicks; ++i) {
        if (ch.nStatusStop)
            return false;
        if (WaitForSingleObject(ch.hStatusStop, kPtStatusTickMs) == WAIT_OBJECT_0)
            return false;
    }
    return !ch.nStatusStop;
}

bool PtClientsEmpty()
{
    PRNCHANNEL& ch = PrnChannel();
    std::lock_guard<std::mutex> guard(ch.clientLock);
    return ch.clients.items.empty();
}

// A record's printer name, read within its field.
std::string PtRecordPrinter(const BYTE* pRec)
{
    const char* p = reinterpret_cast<const char*>(pRec + kPrnRecPrinter);
    return std::string(p, strnlen(p, kPrnRecPrinterSize));
}

// One job at the spooler, as the reconciliation compares it.
struct PRNSPOOLJOB {
    DWORD dwId = 0;
    DWORD dwJob = 0;         // the client's job number from the document's name, 0 when none
    DWORD dwStatus = 0;
    DWORD dwPosition = 0;
    DWORD dwPagesPrinted = 0;
    SYSTEMTIME stSubmitted{};
};

// The client's job number from a spooler document name "...[OFP#nnnnnnn]": the name ends in
// ']', the last '[' before it is followed by "OFP#", and more than ten characters lie between
// the brackets; the digits after '#' are the number.
DWORD PtJobFromDocument(const char* pszName, size_t cchMax)
{
    const size_t cch = strnlen(pszName, cchMax);
    if (cch == 0 || pszName[cch - 1] != ']')
        return 0;
    const std::string strName(pszName, cch - 1);
    const size_t nOpen = strName.rfind('[');
    if (nOpen == std::string::npos || strName.compare(nOpen, std::strlen(kPtJobTag), kPtJobTag) != 0)
        return 0;
    if (strName.size() - nOpen - 1 <= kPtJobTagMinInside)
        return 0;
    DWORD dwJob = 0;
    for (size_t i = nOpen + std::strlen(kPtJobTag); i < strName.size() && strName[i] >= '0' && strName[i] <= '9'; ++i)
        dwJob = dwJob * 10 + DWORD(strName[i] - '0');
    return dwJob;
}

// Lists the printer's jobs within what the spooler reported: at most 100, and every text
// pointer checked against the buffer before it is read.
std::vector<PRNSPOOLJOB> PtListJobs(IPrnStatus* pStatus, HANDLE hPrinter)
{
    std::vector<PRNSPOOLJOB> jobs;
    BYTE abProbe[4] = {};
    DWORD cbNeeded = 0;
    DWORD cReturned = 0;
    BOOL bOk = FALSE;
    pStatus->EnumJobs(hPrinter, 0, kPtMaxJobs, 1, abProbe, sizeof abProbe, &cbNeeded, &cReturned, &bOk);
    if (cbNeeded < sizeof(JOB_INFO_1))
        return jobs;
    std::vector<BYTE> buf(cbNeeded);
    bOk = FALSE;
    cReturned = 0;
    DWORD cbAgain = 0;
    pStatus->EnumJobs(hPrinter, 0, kPtMaxJobs, 1, buf.data(), DWORD(buf.size()), &cbAgain, &cReturned, &bOk);
    if (!bOk)
        return jobs;
    cReturned = std::min<DWORD>({cReturned, kPtMaxJobs, DWORD(buf.size() / sizeof(JOB_INFO_1))});
    const BYTE* pBegin = buf.data();
    const BYTE* pEnd = buf.data() + buf.size();
    for (DWORD i = 0; i < cReturned; ++i) {
        JOB_INFO_1 info;
        std::memcpy(&info, pBegin + i * sizeof(JOB_INFO_1), sizeof info);
        PRNSPOOLJOB job;
        job.dwId = info.JobId;
        job.dwStatus = info.Status;
        job.dwPosition = info.Position;
        job.dwPagesPrinted = info.PagesPrinted;
        job.stSubmitted = info.Submitted;
        const BYTE* pDoc = reinterpret_cast<const BYTE*>(info.pDocument);
        if (pDoc != nullptr && pDoc >= pBegin && pDoc < pEnd)
            job.dwJob = PtJobFromDocument(reinterpret_cast<const char*>(pDoc), size_t(pEnd - pDoc));
        jobs.push_back(job);
    }
    return jobs;
}

struct PRNMATCHCONTEXT {
    const std::vector<PRNSPOOLJOB>* pJobs = nullptr;
    std::string strPrinter;
};

void PtTakeJob(BYTE* pRec, const PRNSPOOLJOB& job, bool bWithIdAndTime)
{
    if (bWithIdAndTime)
        PrnPut32(pRec + kPrnRecSpoolId, job.dwId);
    PrnPut32(pRec + kPrnRecStatus, job.dwStatus);
    PrnPut32(pRec + kPrnRecPosition, job.dwPosition);
    PrnPut32(pRec + kPrnRecPages, job.dwPagesPrinted);
    if (!bWithIdAndTime)
        return;
    const WORD aw[8] = {job.stSubmitted.wYear,   job.stSubmitted.wMonth,  job.stSubmitted.wDayOfWeek,
                        job.stSubmitted.wDay,    job.stSubmitted.wHour,   job.stSubmitted.wMinute,
                        job.stSubmitted.wSecond, job.stSubmitted.wMilliseconds};
    for (int i = 0; i < 8; ++i) {
        pRec[kPrnRecSubmitted + 2 * i] = BYTE(aw[i]);
        pRec[kPrnRecSubmitted + 2 * i + 1] = BYTE(aw[i] >> 8);
    }
}

// The second visit: each record not processed yet is matched with this printer's jobs.
int PtMatchVisitor(BYTE* pSlot, PRNLIST*, DWORD, void* pv1, void*)
{
    const PRNMATCHCONTEXT& ctx = *static_cast<const PRNMATCHCONTEXT*>(pv1);
    DWORD dwFlags = PrnGet32(pSlot);
    if ((dwFlags & kPrnSlotProcessed) != 0)
        return kPrnVisitNext;
    BYTE* pRec = pSlot + 4;
    const DWORD dwJob = PrnGet32(pRec + kPrnRecJob);
    const DWORD dwId = PrnGet32(pRec + kPrnRecSpoolId);
    const bool bSamePrinter = PtRecordPrinter(pRec) == ctx.strPrinter;
    for (const PRNSPOOLJOB& job : *ctx.pJobs) {
        if (dwJob != 0 && (job.dwJob == dwJob || (job.dwId == dwId && bSamePrinter))) {
            PrnPut32(pSlot, dwFlags | kPrnSlotProcessed);
            PtTakeJob(pRec, job, true);
            return kPrnVisitChanged;
        }
        if (dwJob == 0 && job.dwId == dwId) {
            PrnPut32(pSlot, dwFlags | kPrnSlotProcessed);
            PtTakeJob(pRec, job, false);
            return kPrnVisitChanged;
        }
    }
    if (!bSamePrinter)
        return kPrnVisitNext;
    // Gone from the spooler: the job has finished.
    PrnPut32(pSlot, dwFlags | kPrnSlotProcessed | kPrnSlotStale);
    if (dwJob != 0)
        (void)PrnQueueAppend(PrnChannel().queues[kPrnComplete], pRec);
    return kPrnVisitChanged;
}

// The first visit: each Printing record with a job number has its printer's jobs looked at.
int PtJobCheckVisitor(BYTE* pSlot, PRNLIST*, DWORD, void*, void*)
{
    PRNCHANNEL& ch = PrnChannel();
    if ((PrnGet32(pSlot) & kPrnSlotProcessed) != 0)
        return kPrnVisitNext;
    BYTE* pRec = pSlot + 4;
    const DWORD dwJob = PrnGet32(pRec + kPrnRecJob);
    if (dwJob == 0)
        return kPrnVisitNext;
    const std::string strPrinter = PtRecordPrinter(pRec);
    HANDLE hPrinter = nullptr;
    BOOL bOk = FALSE;
    if (ch.pStatus != nullptr)
        ch.pStatus->OpenPrinter(strPrinter.c_str(), &hPrinter, &bOk);
    if (!bOk) {
        PrnPut32(pSlot, PrnGet32(pSlot) | kPrnSlotStale);
        if (!strPrinter.empty())
            (void)PrnQueueAppend(ch.queues[kPrnComplete], pRec);
        return kPrnVisitChanged;
    }
    const std::vector<PRNSPOOLJOB> jobs = PtListJobs(ch.pStatus, hPrinter);
    PRNMATCHCONTEXT ctx{&jobs, strPrinter};
    // The Printing queue's mutex is held by this thread already; taking it again is allowed.
    PrnQueueForEach(ch.queues[kPrnPrinting], PtMatchVisitor, &ctx, nullptr);
    BOOL bClosed = FALSE;
    ch.pStatus->ClosePrinter(hPrinter, &bClosed);
    PrnPut32(pSlot, PrnGet32(pSlot) | kPrnSlotProcessed);
    return kPrnVisitNext;
}

bool PtAllFiller(const BYTE* pRec, DWORD cb)
{
    for (DWORD i = 0; i < cb; ++i) {
        if (pRec[i] != kPrnFiller)
            return false;
    }
    return true;
}

int PtPurgeVisitor(BYTE* pSlot, PRNLIST*, DWORD, void* pv1, void* pv2)
{
    const DWORD cbRecord = *static_cast<const DWORD*>(pv2);
    if ((PrnGet32(pSlot) & kPrnSlotStale) != 0)
        return kPrnVisitRemove;
    if (cbRecord != 0 && PtAllFiller(pSlot + 4, cbRecord)) {
        *static_cast<bool*>(pv1) = true;
        return kPrnVisitRemove;
    }
    return kPrnVisitNext;
}

}  // namespace

void PrnPurgeQueue(PRNQUEUE& q)
{
    bool bFiller = false;
    DWORD cbRecord = q.cbRecord;
    PrnQueueLock(q);
    PrnQueueForEach(q, PtPurgeVisitor, &bFiller, &cbRecord);
    if (bFiller)
        PrnQueueSetGeneration(q, PrnQueueGetGeneration(q) + 1);
    PrnQueueUnlock(q);
}

DWORD WINAPI PrnSubmitThread(LPVOID)
{
    PRNCHANNEL& ch = PrnChannel();
    ch.nSubmitRunning = 1;
    PRNPACKET packet{};
    bool bInHand = false;
    int nFailuresAfterStop = 0;
    for (;;) {
        if (!bInHand) {
            WaitForSingleObject(ch.hPacketMutex, INFINITE);
            bInHand = PrnListTake(ch.packets, packet.data());
            ReleaseMutex(ch.hPacketMutex);
            nFailuresAfterStop = 0;
        }
        if (bInHand) {
            if (PrnPostToMailbox(packet, FALSE)) {
                bInHand = false;
                continue;
            }
            if (!ch.nSubmitStop)
                continue;                        // the server is busy: try again at once
            // Stopping: one pause and one more try; a server that left the mailbox full for
            // two rounds is not emptying it, and the rest of the list is freed at the stop.
            if (++nFailuresAfterStop == 1) {
                Sleep(kPtSubmitRetryMs);
                continue;
            }
            break;
        }
        if (ch.nSubmitStop) {
            // A packet queued between the look at the list and the look at the stop request
            // is still sent: the stop is set only after the last packet was queued.
            WaitForSingleObject(ch.hPacketMutex, INFINITE);
            const bool bEmpty = ch.packets.items.empty();
            ReleaseMutex(ch.hPacketMutex);
            if (bEmpty)
                break;
            continue;
        }
        WaitForSingleObject(ch.hSubmitWake, INFINITE);
    }
    ch.nSubmitRunning = 0;
    return 0;
}

DWORD WINAPI PrnStatusThread(LPVOID)
{
    PRNCHANNEL& ch = PrnChannel();
    ch.nStatusRunning = 1;
    for (int iQueue : {kPrnComplete, kPrnQueued, kPrnCurrent, kPrnPrinting})
        PrnQueueTouch(ch.queues[iQueue]);
    while (!ch.nStatusStop) {
        if (PtClientsEmpty()) {
            if (!PtStatusWait(kPtIdleTicks))
                break;
            continue;
        }
        bool bGoOn = true;
        for (int i = 0; i < kPtNotifyRounds && bGoOn; ++i) {
            PrnNotifyStatus(4);
            PrnNotifyStatus(8);
            bGoOn = PtStatusWait(kPtPassTicks);
        }
        if (!bGoOn)
            break;
        PrnReconcileJobs();
        if (!PtStatusWait(kPtPassTicks))
            break;
    }
    ch.nStatusRunning = 0;
    return 0;
}

void PrnNotifyStatus(int nKind)
{
    PRNCHANNEL& ch = PrnChannel();
    int iQueue = 0;
    DWORD dwBit = 0;
    switch (nKind) {
    case 4:
        iQueue = kPrnQueued;
        dwBit = 0x04;
        break;
    case 6:
        iQueue = kPrnPrinting;
        dwBit = 0x08;
        break;
    case 7:
        iQueue = kPrnComplete;
        dwBit = 0x02;
        break;
    case 8:
        iQueue = kPrnCurrent;
        dwBit = 0x01;
        break;
    default:
        return;
    }
    struct WANTED {
        PRNSTATUSCALLBACK pfn;
        DWORD dwUser;
    };
    std::vector<WANTED> wanted;
    {
        std::lock_guard<std::mutex> guard(ch.clientLock);
        for (const std::vector<BYTE>& item : ch.clients.items) {
            PRNCLIENTENTRY e;
            std::memcpy(&e, item.data() + 4, sizeof e);
            if (e.pClient != nullptr && e.pClient->StatusCallback() != nullptr &&
                (e.pClient->StatusInterest() & dwBit) != 0)
                wanted.push_back({e.pClient->StatusCallback(), e.pClient->StatusUser()});
        }
    }
    if (wanted.empty())
        return;
    PRNQUEUE& q = ch.queues[iQueue];
    if (!PrnQueueChanged(q, true))
        return;
    DWORD cb = 0;
    PrnQueueSnapshot(q, nullptr, &cb, 0);
    std::vector<BYTE> buf(cb);
    PrnQueueSnapshot(q, buf.data(), &cb, 0);
    const DWORD cRecords = PrnGet32(buf.data());
    for (const WANTED& w : wanted)
        w.pfn(nKind, cRecords, buf.data() + 4, w.dwUser);
}

void PrnReconcileJobs()
{
    PRNCHANNEL& ch = PrnChannel();
    if (!ch.nHistoryOwner) {
        // The first client process to raise the flag keeps the history; it starts with the next pass.
        if (PrnQueueSwapFlag(ch.queues[kPrnHistory], 1) == 0)
            ch.nHistoryOwner = 1;
        PrnNotifyStatus(6);
        PrnNotifyStatus(7);
        return;
    }
    PRNQUEUE& printing = ch.queues[kPrnPrinting];
    PrnPurgeQueue(printing);
    PrnPurgeQueue(ch.queues[kPrnComplete]);
    if (PrnQueueCount(printing) != 0) {
        // Printing before Complete, as everywhere both are held.
        PrnQueueLock(printing);
        PrnQueueForEach(printing, PtJobCheckVisitor, nullptr, nullptr);
        PrnQueueRemoveStale(printing);
        PrnQueueClearMarks(printing);
        PrnQueueUnlock(printing);
    }
    PrnNotifyStatus(6);
    PrnNotifyStatus(7);
}
