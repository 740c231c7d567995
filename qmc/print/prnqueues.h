// prnqueues.h: the channel between the print client and the spool process: the six named
// queues in shared memory (the mailbox, four queues of job status records and the history
// control word), the in-process lists that feed them, and the process-wide state the client's
// submit and status threads share.
#pragma once

#include "print/prnpacket.h"

#include "platform/win/wintypes.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// Little-endian 32-bit words of shared memory, files and packets.
inline DWORD PrnGet32(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

inline void PrnPut32(BYTE* p, DWORD v)
{
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
    p[2] = BYTE(v >> 16);
    p[3] = BYTE(v >> 24);
}

inline void PrnPut16(BYTE* p, WORD v)
{
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
}

// Copies a text into a zero-filled field of cbField bytes, cut so that its terminator fits;
// nothing for a null text.
inline void PrnPutText(BYTE* p, size_t cbField, LPCSTR psz)
{
    if (psz == nullptr || cbField == 0)
        return;
    const size_t cch = strnlen(psz, cbField - 1);
    for (size_t i = 0; i < cch; ++i)
        p[i] = BYTE(psz[i]);
}

// PRNQUEUEHDR, the first 28 bytes of every queue's memory and backing file (32-bit words).
inline constexpr size_t kPrnHdrFormat = 0;
inline constexpr size_t kPrnHdrUsed = 4;
inline constexpr size_t kPrnHdrCapacity = 8;
inline constexpr size_t kPrnHdrChange = 12;
inline constexpr size_t kPrnHdrExtra = 16;
inline constexpr size_t kPrnHdrFlag = 20;
inline constexpr size_t kPrnHdrGeneration = 24;
inline constexpr size_t kPrnHdrSize = 28;
inline constexpr DWORD kPrnQueueFormat = 0x600;
inline constexpr DWORD kPrnFormatMask = 0xF00;

// PRNSTATUSREC, the job status record, as far as the client reads or writes it.
inline constexpr DWORD kPrnRecordSize = 1229;
inline constexpr size_t kPrnRecJob = 27;             // job number given by the client
inline constexpr size_t kPrnRecSpoolId = 355;        // job identifier at the spooler
inline constexpr size_t kPrnRecStatus = 359;
inline constexpr size_t kPrnRecPosition = 363;
inline constexpr size_t kPrnRecPages = 367;
inline constexpr size_t kPrnRecSubmitted = 371;      // SYSTEMTIME, 16 bytes
inline constexpr size_t kPrnRecPrinter = 939;        // zero-terminated within its 290 bytes
inline constexpr size_t kPrnRecPrinterSize = 290;
inline constexpr BYTE kPrnFiller = 'P';

// A slot is a 32-bit flag word and the record; the flag bits are the client's own marks.
inline constexpr DWORD kPrnSlotProcessed = 0x1;
inline constexpr DWORD kPrnSlotStale = 0x2;
// Where the mailbox keeps its packet, and the least its mapping must hold.
inline constexpr size_t kPrnMailboxPacket = 32;
inline constexpr size_t kPrnMailboxMinSize = kPrnMailboxPacket + kPrnPacketSize;

// Visitor answers.
enum : int {
    kPrnVisitNext = 2,
    kPrnVisitStop3 = 3,
    kPrnVisitStop4 = 4,
    kPrnVisitStop5 = 5,
    kPrnVisitRemove = 6,
    kPrnVisitRemoveStop = 7,
    kPrnVisitChanged = 8,
};

// PRNLIST: an in-process list of fixed-size elements, each kept as a flag word and the element
// (the slot layout of the shared queues), counted in blocks of a few elements.
struct PRNLIST {
    DWORD cbElement = 0;
    WORD cPerBlock = 0;
    std::deque<std::vector<BYTE>> items;      // oldest first; each holds the flag word first
};

// A visitor gets the slot (flag word, then the record or element), the list being visited (null
// for the shared slots), the running index and the two user values.
using PRNVISITOR = int (*)(BYTE* pSlot, PRNLIST* pList, DWORD iIndex, void* pv1, void* pv2);

[[nodiscard]] BOOL PrnListAppend(PRNLIST& list, const void* pElement);
[[nodiscard]] BOOL PrnListTake(PRNLIST& list, void* pElement);
void PrnListClear(PRNLIST& list);
int PrnListForEach(PRNLIST& list, PRNVISITOR pfn, void* pv1, void* pv2);
// Blocks the list holds now (its elements in blocks of cPerBlock).
[[nodiscard]] size_t PrnListBlocks(const PRNLIST& list);

// PRNQUEUE: the in-process object of one queue.
struct PRNQUEUE {
    std::string strMapping;
    HANDLE hMapping = nullptr;
    std::string strFile;
    HANDLE hFile = INVALID_HANDLE_VALUE;
    BYTE* pView = nullptr;
    size_t cbView = 0;              // the bytes the mapping holds, which every access stays within
    std::string strMutex;
    HANDLE hMutex = nullptr;
    DWORD cbRecord = 0;
    DWORD cCapacity = 0;
    DWORD cbExtra = 0;
    DWORD dwLastChange = 0;
    PRNLIST overflow;               // used only when its block size is not 0
};

// How a queue is opened; the six are listed in PrnOpenStatusQueues.
struct PRNQUEUESPEC {
    const char* pszMapping = nullptr;
    const char* pszMutex = nullptr;
    const char* pszFile = nullptr;        // backing file name, or null
    const char* pszPathValue = nullptr;   // registry value holding the backing file's path
    const char* pszCountValue = nullptr;  // registry value holding the capacity, or null
    DWORD dwFormat = kPrnQueueFormat;
    DWORD cbRecord = kPrnRecordSize;
    DWORD cMax = 0;
    DWORD cMin = 0;
    DWORD cDefault = 0;
    DWORD cbExtra = 0;
    WORD cOverflowBlock = 0;
    BOOL bInitialise = FALSE;
    size_t cbMinimum = 0;                 // the least the mapping holds (the mailbox's packet)
};

[[nodiscard]] BOOL PrnOpenSharedQueue(PRNQUEUE& q, const PRNQUEUESPEC& spec);
void PrnCloseSharedQueue(PRNQUEUE& q);
// Makes sure the backing file is there with a header of this format and capacity, reading and
// writing the registry's count and path; may change q.cCapacity; fills q.strFile.
[[nodiscard]] BOOL PrnPrepareBackingFile(PRNQUEUE& q, const PRNQUEUESPEC& spec);
void PrnQueueLock(PRNQUEUE& q);
void PrnQueueUnlock(PRNQUEUE& q);
[[nodiscard]] BOOL PrnQueueAppend(PRNQUEUE& q, const BYTE* pRecord);
int PrnQueueForEach(PRNQUEUE& q, PRNVISITOR pfn, void* pv1, void* pv2);
BOOL PrnQueueSnapshot(PRNQUEUE& q, BYTE* pBuffer, DWORD* pcb, DWORD cLimit);
[[nodiscard]] DWORD PrnQueueCount(PRNQUEUE& q);
[[nodiscard]] DWORD PrnQueueGetFlag(PRNQUEUE& q);
DWORD PrnQueueSwapFlag(PRNQUEUE& q, DWORD dwValue);
[[nodiscard]] DWORD PrnQueueGetGeneration(PRNQUEUE& q);
void PrnQueueSetGeneration(PRNQUEUE& q, DWORD dwValue);
void PrnQueueTouch(PRNQUEUE& q);
[[nodiscard]] bool PrnQueueChanged(PRNQUEUE& q, bool bRemember);
void PrnQueueClearMarks(PRNQUEUE& q);
void PrnQueueRemoveStale(PRNQUEUE& q);
// A header word of the queue's memory (no lock taken; for the owner of the lock and for tests).
[[nodiscard]] DWORD PrnQueueHeader(const PRNQUEUE& q, size_t off);

// The six queues, their names and the registry of the backing files.
enum PRNQUEUEID : int { kPrnComplete, kPrnPrinting, kPrnQueued, kPrnCurrent, kPrnSubmit, kPrnHistory, kPrnQueues };
inline constexpr char kPrnStatusKey[] = "Software\\Tavix\\Spoolcore\\10\\PrintStatusFiles";
inline constexpr char kPrnStatusEnabled[] = "PrintStatusEnabled";
inline constexpr char kPrnSubmitEvent[] = "JobSubmitPrintProcessEvent";
[[nodiscard]] const PRNQUEUESPEC& PrnQueueSpec(int iQueue);

class CPrintJobClient;
// A client-list element: the client identifier and the client object.
struct PRNCLIENTENTRY {
    DWORD dwClient = 0;
    CPrintJobClient* pClient = nullptr;
};
struct IPrnStatus;

// The process-wide state of the channel.
struct PRNCHANNEL {
    PRNQUEUE queues[kPrnQueues];
    PRNLIST packets{kPrnPacketSize, 3, {}};
    HANDLE hPacketMutex = nullptr;
    PRNLIST clients{sizeof(PRNCLIENTENTRY), 3, {}};
    std::mutex clientLock;                // the main thread changes the list the status thread reads
    HANDLE hSubmitWake = nullptr;         // unnamed, auto-reset
    HANDLE hSubmitEvent = nullptr;        // "JobSubmitPrintProcessEvent"
    HANDLE hStatusStop = nullptr;         // wakes the status thread's waits at a stop
    IPrnStatus* pStatus = nullptr;
    std::atomic<LONG> nSubmitStop{0};
    std::atomic<LONG> nSubmitRunning{0};
    std::atomic<LONG> nStatusStop{0};
    std::atomic<LONG> nStatusRunning{0};
    std::atomic<LONG> nHistoryOwner{0};
    HANDLE hSubmitThread = nullptr;
    HANDLE hStatusThread = nullptr;
};
PRNCHANNEL& PrnChannel();

[[nodiscard]] BOOL PrnOpenStatusQueues();
void PrnCloseStatusQueues();
// Appends the packet to the packet list under its mutex and wakes the submit thread.
[[nodiscard]] BOOL PrnQueuePacket(const PRNPACKET& packet);
// Puts the packet into the mailbox: up to 5 attempts 100 ms apart.
[[nodiscard]] BOOL PrnPostToMailbox(const PRNPACKET& packet, BOOL bForce);

// A text value of the registry key (REG_SZ, up to MAX_PATH - 1 bytes) into str: TRUE when it
// is there and not empty.
[[nodiscard]] bool PrnRegReadText(HKEY hKey, LPCSTR pszName, std::string& str);

// The threads (prnthreads.cpp).
DWORD WINAPI PrnSubmitThread(LPVOID);
DWORD WINAPI PrnStatusThread(LPVOID);
void PrnNotifyStatus(int nKind);
void PrnReconcileJobs();
// Removes stale and all-filler records of a queue, raising its generation when filler was found.
void PrnPurgeQueue(PRNQUEUE& q);
