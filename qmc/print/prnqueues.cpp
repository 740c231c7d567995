// prnqueues.cpp: the shared queues between the print client and the spool process, the
// backing files of the two that outlive the programs, the in-process lists and the mailbox.
#include "print/prnqueues.h"

#include "platform/path.h"
#include "platform/win/filehandle.h"
#include "platform/win/filemap.h"
#include "platform/win/registry.h"
#include "platform/win/shell/shell.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"
#include "platform/win/waitable.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

namespace {

constexpr DWORD kPrnRegAccess = 0x2001F;
constexpr DWORD kPqMailboxAttempts = 5;
constexpr DWORD kPqMailboxRetryMs = 100;
constexpr DWORD kPqFillerPiece = 260;

// A slot is a 4-byte mark word followed by the record. List elements have the same layout, which
// lets one visitor serve both the shared slots and the overflow list.
size_t PqSlotSize(const PRNQUEUE& q) { return size_t(q.cbRecord) + 4; }

// The memory holds the header, then the extra area, then the slots. With 100-byte records and no
// extra area, slot 2 starts 2 * 104 = 208 bytes after the header. The index is not checked, so
// callers keep it within the capacity.
BYTE* PqSlot(PRNQUEUE& q, DWORD i) { return q.pView + kPrnHdrSize + q.cbExtra + size_t(i) * PqSlotSize(q); }

DWORD PqHdr(const PRNQUEUE& q, size_t off) { return PrnGet32(q.pView + off); }
void PqSetHdr(PRNQUEUE& q, size_t off, DWORD v) { PrnPut32(q.pView + off, v); }
// The change word is how other users of the queue notice an update; PrnQueueChanged compares it
// with the value it last remembered. Reading and writing it are two steps, so the caller must hold
// the queue's lock.
void PqBump(PRNQUEUE& q) { PqSetHdr(q, kPrnHdrChange, PqHdr(q, kPrnHdrChange) + 1); }

// Zeroes the queue's memory and writes a fresh header.
void PqQueueInitialise(PRNQUEUE& q)
{
    std::memset(q.pView, 0, q.cbView);
    PqSetHdr(q, kPrnHdrFormat, kPrnQueueFormat);
    PqSetHdr(q, kPrnHdrCapacity, q.cCapacity);
    PqSetHdr(q, kPrnHdrChange, 1);
    PqSetHdr(q, kPrnHdrExtra, q.cbExtra);
}

// The used count, under the lock. The header is written by other processes too: a count past
// the capacity would send every later access outside the slots, so such a header counts as
// damaged and the queue starts again empty.
DWORD PqQueueUsed(PRNQUEUE& q)
{
    const DWORD cUsed = PqHdr(q, kPrnHdrUsed);
    // A count equal to the capacity is valid and means that the shared area is full.
    if (cUsed <= q.cCapacity)
        return cUsed;
    PqQueueInitialise(q);
    return 0;
}

void PqFillSlot(BYTE* pSlot, DWORD cbRecord)
{
    PrnPut32(pSlot, 0);
    std::memset(pSlot + 4, kPrnFiller, cbRecord);
}

// Removes slot i of the shared area: the records after it move down, and the freed last slot
// takes the oldest overflow record or becomes filler.
void PqRemoveSlot(PRNQUEUE& q, DWORD i, DWORD& cUsed)
{
    // The caller holds the lock and has checked that i is below cUsed, so at least one record is
    // present and cUsed - 1 cannot wrap.
    PqBump(q);
    const size_t cbSlot = PqSlotSize(q);
    std::memmove(PqSlot(q, i), PqSlot(q, i + 1), size_t(cUsed - i - 1) * cbSlot);
    BYTE* pLast = PqSlot(q, cUsed - 1);
    // With overflow waiting, the shared count stays as it is. For example, with 3 slots in use and
    // 2 overflow records, removing slot 0 moves two slots down, puts the older overflow record
    // into slot 2 and leaves 3 used and 1 waiting. A visiting loop then meets that record in the
    // shared area.
    if (!q.overflow.items.empty()) {
        std::vector<BYTE>& oldest = q.overflow.items.front();
        PrnPut32(pLast, 0);
        std::memcpy(pLast + 4, oldest.data() + 4, q.cbRecord);
        q.overflow.items.pop_front();
        return;
    }
    PqFillSlot(pLast, q.cbRecord);
    // cUsed is the caller's own variable, passed by reference. It has to shrink together with the
    // header's count, or the loop in PrnQueueForEach would go on into the filler.
    --cUsed;
    PqSetHdr(q, kPrnHdrUsed, cUsed);
}

// Visits list elements from iFirst on; fnChanged runs for each removal or change.
int PqListVisit(PRNLIST& list, PRNVISITOR pfn, void* pv1, void* pv2, DWORD iIndex, bool* pbStopped,
              const std::function<void()>& fnChanged)
{
    *pbStopped = false;
    // The loop header does not advance i, because after an erase the next element already stands
    // at i. The number given to the visitor does advance each time, so it counts visits and is not
    // a position in the list.
    for (size_t i = 0; i < list.items.size();) {
        const int r = pfn(list.items[i].data(), &list, iIndex++, pv1, pv2);
        switch (r) {
        case kPrnVisitStop3:
        case kPrnVisitStop4:
        case kPrnVisitStop5:
            *pbStopped = true;
            return r;
        case kPrnVisitRemove:
        case kPrnVisitRemoveStop:
            list.items.erase(list.items.begin() + std::ptrdiff_t(i));
            if (fnChanged)
                fnChanged();
            if (r == kPrnVisitRemoveStop) {
                *pbStopped = true;
                return r;
            }
            continue;
        case kPrnVisitChanged:
            if (fnChanged)
                fnChanged();
            ++i;
            continue;
        default:
            ++i;
            continue;
        }
    }
    return 0;
}

bool PqRegReadDword(HKEY hKey, LPCSTR pszName, DWORD* pdw)
{
    DWORD dwType = 0;
    DWORD cb = sizeof(DWORD);
    BYTE ab[4] = {};
    // The type and size are checked as well as the result, so a value stored as text or with
    // another length counts as missing. *pdw is then left untouched.
    if (RegQueryValueExA(hKey, pszName, nullptr, &dwType, ab, &cb) != ERROR_SUCCESS || dwType != REG_DWORD ||
        cb != sizeof(DWORD))
        return false;
    *pdw = PrnGet32(ab);
    return true;
}

void PqRegWriteDword(HKEY hKey, LPCSTR pszName, DWORD dw)
{
    BYTE ab[4];
    PrnPut32(ab, dw);
    RegSetValueExA(hKey, pszName, 0, REG_DWORD, ab, sizeof ab);
}

// Writes a new backing file: the header (format word, 0, capacity, zeros) and filler for
// every slot and the extra area.
bool PqWriteFreshFile(const std::string& strPath, const PRNQUEUESPEC& spec, DWORD cCapacity)
{
    // Share mode 0 makes this open fail while another handle to the file is open, so callers must
    // close theirs first. CREATE_ALWAYS discards whatever the file held.
    const HANDLE hFile = CreateFileA(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    BYTE abHdr[kPrnHdrSize] = {};
    PrnPut32(abHdr + kPrnHdrFormat, spec.dwFormat);
    PrnPut32(abHdr + kPrnHdrCapacity, cCapacity);
    DWORD cbDone = 0;
    bool bOk = WriteFile(hFile, abHdr, sizeof abHdr, &cbDone, nullptr) && cbDone == sizeof abHdr;
    BYTE abFill[kPqFillerPiece];
    std::memset(abFill, kPrnFiller, sizeof abFill);
    // The filler covers the slots with their mark words and the extra area, written in pieces of
    // at most 260 bytes: 600 bytes go out as 260, 260 and 80. A short write clears bOk and ends
    // the loop.
    size_t cbLeft = size_t(cCapacity) * (size_t(spec.cbRecord) + 4) + spec.cbExtra;
    while (bOk && cbLeft != 0) {
        const DWORD cb = DWORD(std::min<size_t>(cbLeft, kPqFillerPiece));
        bOk = WriteFile(hFile, abFill, cb, &cbDone, nullptr) && cbDone == cb;
        cbLeft -= cb;
    }
    CloseHandle(hFile);
    return bOk;
}

// The row order is the queue numbering: PrnOpenStatusQueues opens row i into queues[i], and
// kPrnSubmit indexes the same array. The mapping and mutex names are how separate processes meet
// on one queue, so a name changed on one side only gives two unconnected queues. Rows without a
// file name live in memory backed by the system's paging file.
const PRNQUEUESPEC s_pqSpecs[kPrnQueues] = {
    {"VOD100CompleteJobObject", "VOD100CompleteJobMutex", "VOD100JCM.{PB", "PrintStatusCompleteJobs",
     "PrintStatusCompleteCount", kPrnQueueFormat, kPrnRecordSize, 50, 1, 10, 0, 0, FALSE, 0},
    {"VOD100PrintingJobObject", "VOD100PrintingJobMutex", "VOD100JPR.{PB", "PrintStatusPrintingJobs", nullptr,
     kPrnQueueFormat, kPrnRecordSize, 0, 0, 50, 0, 0, FALSE, 0},
    {"VOD100QueuedJobObject", "VOD100QueuedJobMutex", nullptr, nullptr, nullptr, kPrnQueueFormat, kPrnRecordSize, 0,
     0, 10, 0, 3, TRUE, 0},
    {"VOD100CurrentJobObject", "VOD100CurrentJobMutex", nullptr, nullptr, nullptr, kPrnQueueFormat, kPrnRecordSize,
     0, 0, 1, 0, 0, TRUE, 0},
    {"VOD100SubmitJobObject", "VOD100SubmitJobMutex", nullptr, nullptr, nullptr, kPrnQueueFormat, kPrnRecordSize, 0,
     0, 1, 0, 0, TRUE, kPrnMailboxMinSize},
    {"VOD100HistoryControlObject", "VOD100HistoryControlMutex", nullptr, nullptr, nullptr, kPrnQueueFormat, 0, 0, 0,
     0, 0, 0, TRUE, 0},
};

}  // namespace

bool PrnRegReadText(HKEY hKey, LPCSTR pszName, std::string& str)
{
    char sz[MAX_PATH] = {};
    DWORD dwType = 0;
    // One byte is held back for the terminator, since registry text may be stored without one. A
    // value longer than 259 bytes makes the query fail and reads as missing, and so does empty
    // text.
    DWORD cb = sizeof sz - 1;
    if (RegQueryValueExA(hKey, pszName, nullptr, &dwType, reinterpret_cast<BYTE*>(sz), &cb) != ERROR_SUCCESS ||
        dwType != REG_SZ)
        return false;
    sz[std::min<DWORD>(cb, sizeof sz - 1)] = '\0';
    str = sz;
    return !str.empty();
}

// ---- Lists ----

BOOL PrnListAppend(PRNLIST& list, const void* pElement)
{
    try {
        // The new element starts with a zero mark word, and its record stays all zero when
        // pElement is null. Otherwise pElement must supply cbElement bytes, which are copied.
        std::vector<BYTE> item(size_t(list.cbElement) + 4, 0);
        if (pElement != nullptr)
            std::memcpy(item.data() + 4, pElement, list.cbElement);
        list.items.push_back(std::move(item));
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes a FALSE result here, so no exception leaves while a caller
        // such as PrnQueueAppend holds the queue's mutex.
        return FALSE;
    }
    return TRUE;
}

BOOL PrnListTake(PRNLIST& list, void* pElement)
{
    if (list.items.empty())
        return FALSE;
    if (pElement != nullptr)
        std::memcpy(pElement, list.items.front().data() + 4, list.cbElement);
    list.items.pop_front();
    return TRUE;
}

void PrnListClear(PRNLIST& list) { list.items.clear(); }

int PrnListForEach(PRNLIST& list, PRNVISITOR pfn, void* pv1, void* pv2)
{
    bool bStopped = false;
    return PqListVisit(list, pfn, pv1, pv2, 0, &bStopped, {});
}

size_t PrnListBlocks(const PRNLIST& list)
{
    if (list.cPerBlock == 0)
        return 0;
    // Rounds up to whole blocks: 7 elements at 3 per block give (7 + 2) / 3 = 3. The test above
    // keeps a block size of 0 from dividing.
    return (list.items.size() + list.cPerBlock - 1) / list.cPerBlock;
}

// ---- Opening and closing ----

BOOL PrnPrepareBackingFile(PRNQUEUE& q, const PRNQUEUESPEC& spec)
{
    // q.cCapacity must already hold the default, as PrnOpenSharedQueue sets it. It is replaced
    // only when the spec names a count value, and the final value decides both the size of the
    // file and whether an existing one is accepted.
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    if (spec.pszCountValue != nullptr) {
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kPrnStatusKey, 0, nullptr, 0, kPrnRegAccess, nullptr, &hKey,
                            &dwDisposition) != ERROR_SUCCESS)
            return FALSE;
        DWORD cCount = spec.cDefault;
        if (dwDisposition == REG_CREATED_NEW_KEY || !PqRegReadDword(hKey, spec.pszCountValue, &cCount)) {
            cCount = spec.cDefault;
            PqRegWriteDword(hKey, spec.pszCountValue, cCount);
        }
        RegCloseKey(hKey);
        // The limits apply only to the value used now; the registry keeps what it held. With a
        // maximum of 50, a stored 200 gives 50 slots, and a limit of 0 means no limit on that
        // side.
        if (spec.cMax != 0 && cCount > spec.cMax)
            cCount = spec.cMax;
        if (spec.cMin != 0 && cCount < spec.cMin)
            cCount = spec.cMin;
        q.cCapacity = cCount;
    }
    // When the block above has just created the key, this call reports it as existing. The path is
    // still made afresh then, because reading the missing path value fails.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kPrnStatusKey, 0, nullptr, 0, kPrnRegAccess, nullptr, &hKey,
                        &dwDisposition) != ERROR_SUCCESS)
        return FALSE;
    std::string strPath;
    bool bMakePath = dwDisposition == REG_CREATED_NEW_KEY || spec.pszPathValue == nullptr ||
                     !PrnRegReadText(hKey, spec.pszPathValue, strPath);
    bool bInitialise = false;
    if (!bMakePath) {
        HANDLE hFile = CreateFileA(strPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (hFile == INVALID_HANDLE_VALUE) {
            // The remembered file cannot be opened, so a new one is tried at the same path. If
            // that fails too, the path itself is given up and the one in the application data
            // folder is used.
            hFile = CreateFileA(strPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            bInitialise = true;
            bMakePath = hFile == INVALID_HANDLE_VALUE;
        }
        if (hFile != INVALID_HANDLE_VALUE) {
            BYTE abHdr[kPrnHdrSize] = {};
            DWORD cbRead = 0;
            const BOOL bRead = ReadFile(hFile, abHdr, sizeof abHdr, &cbRead, nullptr);
            // A file is kept only if its whole header can be read and both the masked format word
            // and the capacity match. A changed job count therefore starts an empty file, because
            // the old one has the wrong size for it. A file just created above is empty and fails
            // this test as well.
            const bool bSound = bRead && cbRead == sizeof abHdr &&
                                (PrnGet32(abHdr + kPrnHdrFormat) & kPrnFormatMask) == spec.dwFormat &&
                                PrnGet32(abHdr + kPrnHdrCapacity) == q.cCapacity;
            if (!bSound)
                bInitialise = true;
            // This handle was opened without sharing, so it has to be closed before
            // PqWriteFreshFile or PrnOpenSharedQueue opens the same path.
            CloseHandle(hFile);
        }
    }
    if (bMakePath) {
        char szFolder[MAX_PATH] = {};
        if (!SHGetSpecialFolderPathA(nullptr, szFolder, CSIDL_APPDATA, TRUE)) {
            RegCloseKey(hKey);
            return FALSE;
        }
        strPath = PathJoin(szFolder, spec.pszFile);
        if (spec.pszPathValue != nullptr)
            RegSetValueExA(hKey, spec.pszPathValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(strPath.c_str()),
                           DWORD(strPath.size() + 1));
        bInitialise = true;
    }
    RegCloseKey(hKey);
    q.strFile = strPath;
    if (bInitialise && !PqWriteFreshFile(strPath, spec, q.cCapacity))
        return FALSE;
    return TRUE;
}

BOOL PrnOpenSharedQueue(PRNQUEUE& q, const PRNQUEUESPEC& spec)
{
    // Every handle is reset before the first return, so PrnCloseSharedQueue can be called after
    // any failure. The old values are overwritten without being closed, so an open queue must be
    // closed before it is opened again.
    q.hMapping = nullptr;
    q.hFile = INVALID_HANDLE_VALUE;
    q.hMutex = nullptr;
    q.pView = nullptr;
    q.cbView = 0;
    if (spec.pszMapping == nullptr)
        return FALSE;
    q.strMapping = spec.pszMapping;
    q.strMutex = spec.pszMutex != nullptr ? spec.pszMutex : "";
    q.cbRecord = spec.cbRecord;
    q.cbExtra = spec.cbExtra;
    q.cCapacity = spec.cDefault;
    q.dwLastChange = 0;

    bool bCreated = false;
    // An existing mapping is joined as it stands, without touching the backing file or the
    // registry. Only when there is none does this process prepare the file and create the mapping.
    q.hMapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, spec.pszMapping);
    if (q.hMapping == nullptr) {
        if (spec.pszFile != nullptr) {
            if (!PrnPrepareBackingFile(q, spec))
                return FALSE;
            q.hFile = CreateFileA(q.strFile.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            if (q.hFile == INVALID_HANDLE_VALUE)
                return FALSE;
        }
        // The size is the header, the extra area and all slots, raised to cbMinimum where the spec
        // asks for more. That is how the one-slot mailbox gets room for a whole packet.
        const size_t cbWanted = std::max(kPrnHdrSize + q.cbExtra + size_t(q.cCapacity) * PqSlotSize(q), spec.cbMinimum);
        // For a queue without a file, hFile is still INVALID_HANDLE_VALUE, which makes Windows
        // back the mapping with the paging file.
        q.hMapping = CreateFileMappingA(q.hFile, nullptr, PAGE_READWRITE, 0, DWORD(cbWanted), spec.pszMapping);
        if (q.hMapping == nullptr) {
            PrnCloseSharedQueue(q);
            return FALSE;
        }
        // Another process may have created the mapping since the open attempt above. The error
        // code tells the two cases apart and must be read before another call can change it.
        bCreated = GetLastError() != ERROR_ALREADY_EXISTS;
    }
    q.cbView = PlatFileMappingSize(q.hMapping);
    q.pView = static_cast<BYTE*>(MapViewOfFile(q.hMapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (q.pView == nullptr || q.cbView < kPrnHdrSize + q.cbExtra) {
        PrnCloseSharedQueue(q);
        return FALSE;
    }
    if (spec.pszMutex != nullptr) {
        q.hMutex = CreateMutexA(nullptr, FALSE, spec.pszMutex);
        if (q.hMutex == nullptr) {
            PrnCloseSharedQueue(q);
            return FALSE;
        }
    }
    // A mapping another process made may hold fewer slots than this side's capacity: never
    // reach past its end.
    const size_t cFit = (q.cbView - kPrnHdrSize - q.cbExtra) / PqSlotSize(q);
    q.cCapacity = DWORD(std::min<size_t>(q.cCapacity, cFit));
    q.overflow.cbElement = q.cbRecord;
    q.overflow.cPerBlock = spec.cOverflowBlock;
    PrnListClear(q.overflow);
    // Only the side that created the mapping clears it, so joining a queue in use keeps its
    // records. Specs without bInitialise keep what their backing file brought.
    if (spec.bInitialise && bCreated) {
        PrnQueueLock(q);
        PqQueueInitialise(q);
        PrnQueueUnlock(q);
    }
    return TRUE;
}

void PrnCloseSharedQueue(PRNQUEUE& q)
{
    // Each handle is tested and then reset, so closing twice is harmless. Records still waiting in
    // the overflow list belong to this process alone and are lost here.
    if (q.pView != nullptr)
        UnmapViewOfFile(q.pView);
    q.pView = nullptr;
    q.cbView = 0;
    if (q.hMapping != nullptr)
        CloseHandle(q.hMapping);
    q.hMapping = nullptr;
    if (q.hFile != INVALID_HANDLE_VALUE)
        CloseHandle(q.hFile);
    q.hFile = INVALID_HANDLE_VALUE;
    if (q.hMutex != nullptr)
        CloseHandle(q.hMutex);
    q.hMutex = nullptr;
    PrnListClear(q.overflow);
}

// ---- Access under the queue's mutex ----

void PrnQueueLock(PRNQUEUE& q)
{
    // Without a view or a mutex this does nothing. A Win32 mutex can be taken again by the thread
    // that owns it, but each lock needs its own unlock before another process can enter.
    if (q.pView != nullptr && q.hMutex != nullptr)
        WaitForSingleObject(q.hMutex, INFINITE);
}

void PrnQueueUnlock(PRNQUEUE& q)
{
    if (q.pView != nullptr && q.hMutex != nullptr)
        ReleaseMutex(q.hMutex);
}

BOOL PrnQueueAppend(PRNQUEUE& q, const BYTE* pRecord)
{
    if (q.pView == nullptr)
        return FALSE;
    BOOL bOk = TRUE;
    PrnQueueLock(q);
    DWORD cUsed = PqQueueUsed(q);
    PqBump(q);
    // A free slot is used first, then the overflow list if the queue has one, and otherwise the
    // oldest record is pushed out: with 3 slots holding A, B and C, adding D leaves B, C and D and
    // the count stays 3. A queue with neither slots nor overflow only has its change word raised.
    if (cUsed < q.cCapacity) {
        BYTE* pSlot = PqSlot(q, cUsed);
        PrnPut32(pSlot, 0);
        std::memcpy(pSlot + 4, pRecord, q.cbRecord);
        PqSetHdr(q, kPrnHdrUsed, cUsed + 1);
    } else if (q.overflow.cPerBlock != 0) {
        bOk = PrnListAppend(q.overflow, pRecord);
    } else if (q.cCapacity != 0) {
        // Full: the oldest record goes and the new one takes the last slot.
        std::memmove(PqSlot(q, 0), PqSlot(q, 1), size_t(q.cCapacity - 1) * PqSlotSize(q));
        BYTE* pSlot = PqSlot(q, q.cCapacity - 1);
        PrnPut32(pSlot, 0);
        std::memcpy(pSlot + 4, pRecord, q.cbRecord);
    }
    PrnQueueUnlock(q);
    return bOk;
}

int PrnQueueForEach(PRNQUEUE& q, PRNVISITOR pfn, void* pv1, void* pv2)
{
    if (q.pView == nullptr)
        return 0;
    // The lock is held through all visitor calls, so a slow visitor holds up the other processes.
    // A visitor should remove records through its return code: cUsed is a local copy and would not
    // follow a change made by calling another queue function.
    PrnQueueLock(q);
    DWORD cUsed = PqQueueUsed(q);
    DWORD iIndex = 0;
    int nResult = 0;
    bool bStopped = false;
    for (DWORD i = 0; i < cUsed && !bStopped;) {
        const int r = pfn(PqSlot(q, i), nullptr, iIndex++, pv1, pv2);
        switch (r) {
        case kPrnVisitStop3:
        case kPrnVisitStop4:
        case kPrnVisitStop5:
            nResult = r;
            bStopped = true;
            break;
        case kPrnVisitRemove:
        case kPrnVisitRemoveStop:
            PqRemoveSlot(q, i, cUsed);
            if (r == kPrnVisitRemoveStop) {
                nResult = r;
                bStopped = true;
            }
            break;
        case kPrnVisitChanged:
            PqBump(q);
            ++i;
            break;
        default:
            ++i;
            break;
        }
    }
    // The overflow list is visited only if the shared part was not stopped, and iIndex carries on
    // so the numbering runs through both. The lambda raises the queue's change word for changes
    // made in the list.
    if (!bStopped)
        nResult = PqListVisit(q.overflow, pfn, pv1, pv2, iIndex, &bStopped, [&q] { PqBump(q); });
    PrnQueueUnlock(q);
    return nResult;
}

BOOL PrnQueueSnapshot(PRNQUEUE& q, BYTE* pBuffer, DWORD* pcb, DWORD cLimit)
{
    if (pcb == nullptr)
        return FALSE;
    if (q.pView == nullptr) {
        if (pBuffer != nullptr && *pcb >= 4)
            PrnPut32(pBuffer, 0);
        *pcb = 4;
        return TRUE;
    }
    PrnQueueLock(q);
    const DWORD cUsed = PqQueueUsed(q);
    DWORD cCount = cUsed + DWORD(q.overflow.items.size());
    if (cLimit != 0 && cCount > cLimit)
        cCount = cLimit;
    // A null buffer asks for the size only. The count can change once the lock is released, so the
    // later copying call must pass the size of its buffer in *pcb.
    if (pBuffer == nullptr) {
        *pcb = cCount * q.cbRecord + 4;
        PrnQueueUnlock(q);
        return TRUE;
    }
    // The buffer was sized by an earlier call; the queue may have grown since, so only what
    // fits in the *pcb bytes given is written.
    if (*pcb < 4) {
        PrnQueueUnlock(q);
        return FALSE;
    }
    // With 100-byte records and 350 bytes given, (350 - 4) / 100 = 3 records are written, and *pcb
    // comes back as 304. The test avoids dividing by zero for a queue without records.
    if (q.cbRecord != 0)
        cCount = std::min<DWORD>(cCount, (*pcb - 4) / q.cbRecord);
    PrnPut32(pBuffer, cCount);
    BYTE* p = pBuffer + 4;
    for (DWORD i = 0; i < cCount; ++i, p += q.cbRecord) {
        // Shared slots come first, then the overflow elements from index i - cUsed. Both have the
        // mark word in front, which the copy skips.
        const BYTE* pSlot = i < cUsed ? PqSlot(q, i) : q.overflow.items[i - cUsed].data();
        std::memcpy(p, pSlot + 4, q.cbRecord);
    }
    *pcb = cCount * q.cbRecord + 4;
    PrnQueueUnlock(q);
    return TRUE;
}

DWORD PrnQueueCount(PRNQUEUE& q)
{
    if (q.pView == nullptr)
        return 0;
    PrnQueueLock(q);
    const DWORD c = PqQueueUsed(q) + DWORD(q.overflow.items.size());
    PrnQueueUnlock(q);
    return c;
}

namespace {

DWORD PqReadWord(PRNQUEUE& q, size_t off)
{
    if (q.pView == nullptr)
        return 0;
    PrnQueueLock(q);
    const DWORD dw = PqHdr(q, off);
    PrnQueueUnlock(q);
    return dw;
}

// Reading the old value and writing the new one under one lock lets a caller learn whether it was
// the one that changed the word. The change word is not raised.
DWORD PqSwapWord(PRNQUEUE& q, size_t off, DWORD dwValue)
{
    if (q.pView == nullptr)
        return 0;
    PrnQueueLock(q);
    const DWORD dw = PqHdr(q, off);
    PqSetHdr(q, off, dwValue);
    PrnQueueUnlock(q);
    return dw;
}

}  // namespace

DWORD PrnQueueGetFlag(PRNQUEUE& q) { return PqReadWord(q, kPrnHdrFlag); }
DWORD PrnQueueSwapFlag(PRNQUEUE& q, DWORD dwValue) { return PqSwapWord(q, kPrnHdrFlag, dwValue); }
DWORD PrnQueueGetGeneration(PRNQUEUE& q) { return PqReadWord(q, kPrnHdrGeneration); }
void PrnQueueSetGeneration(PRNQUEUE& q, DWORD dwValue) { PqSwapWord(q, kPrnHdrGeneration, dwValue); }

void PrnQueueTouch(PRNQUEUE& q)
{
    if (q.pView == nullptr)
        return;
    PrnQueueLock(q);
    PqBump(q);
    PrnQueueUnlock(q);
}

bool PrnQueueChanged(PRNQUEUE& q, bool bRemember)
{
    if (q.pView == nullptr)
        return false;
    PrnQueueLock(q);
    DWORD dwChange = PqHdr(q, kPrnHdrChange);
    // Zero stands for "nothing remembered yet", the value that opening gives dwLastChange.
    // Replacing a zero from a fresh file or a wrapped counter with 1 makes the first call after
    // opening report a change.
    if (dwChange == 0) {
        dwChange = 1;
        PqSetHdr(q, kPrnHdrChange, dwChange);
    }
    PrnQueueUnlock(q);
    const bool bChanged = dwChange != q.dwLastChange;
    // Without bRemember the call only looks, and the same change is reported again next time. The
    // remembered value belongs to this process, so each side notices updates on its own.
    if (bRemember)
        q.dwLastChange = dwChange;
    return bChanged;
}

void PrnQueueClearMarks(PRNQUEUE& q)
{
    if (q.pView == nullptr)
        return;
    PrnQueueLock(q);
    const DWORD cUsed = PqQueueUsed(q);
    for (DWORD i = 0; i < cUsed; ++i)
        PrnPut32(PqSlot(q, i), 0);
    for (std::vector<BYTE>& item : q.overflow.items)
        PrnPut32(item.data(), 0);
    PrnQueueUnlock(q);
}

void PrnQueueRemoveStale(PRNQUEUE& q)
{
    // Going through PrnQueueForEach covers the overflow list too and raises the change word for
    // each record removed.
    PrnQueueForEach(
        q,
        [](BYTE* pSlot, PRNLIST*, DWORD, void*, void*) -> int {
            return (PrnGet32(pSlot) & kPrnSlotStale) != 0 ? kPrnVisitRemove : kPrnVisitNext;
        },
        nullptr, nullptr);
}

DWORD PrnQueueHeader(const PRNQUEUE& q, size_t off)
{
    // The whole 4-byte word must lie inside the header. The read takes no lock, so the value may
    // already be out of date when it is returned.
    if (q.pView == nullptr || off + 4 > kPrnHdrSize)
        return 0;
    return PqHdr(q, off);
}

// ---- The six queues ----

PRNCHANNEL& PrnChannel()
{
    // The channel is made on first use and not deleted, so code that runs during program exit can
    // still reach it.
    static auto* s_p = new PRNCHANNEL;
    return *s_p;
}

const PRNQUEUESPEC& PrnQueueSpec(int iQueue) { return s_pqSpecs[iQueue]; }

BOOL PrnOpenStatusQueues()
{
    PRNCHANNEL& ch = PrnChannel();
    for (int i = 0; i < kPrnQueues; ++i) {
        if (PrnOpenSharedQueue(ch.queues[i], s_pqSpecs[i]))
            continue;
        // Queue i is closed along with the earlier ones, which is harmless because the failed open
        // reset its handles. Later queues are left alone, since this call has not set their
        // fields.
        for (int j = 0; j <= i; ++j)
            PrnCloseSharedQueue(ch.queues[j]);
        return FALSE;
    }
    return TRUE;
}

void PrnCloseStatusQueues()
{
    PRNCHANNEL& ch = PrnChannel();
    for (PRNQUEUE& q : ch.queues)
        PrnCloseSharedQueue(q);
}

// ---- Packets ----

BOOL PrnQueuePacket(const PRNPACKET& packet)
{
    PRNCHANNEL& ch = PrnChannel();
    if (ch.hPacketMutex != nullptr)
        WaitForSingleObject(ch.hPacketMutex, INFINITE);
    const BOOL bOk = PrnListAppend(ch.packets, packet.data());
    if (ch.hPacketMutex != nullptr)
        ReleaseMutex(ch.hPacketMutex);
    // The event is set after the mutex is released, so the woken thread does not run straight into
    // a lock still held here. A packet that could not be stored wakes nobody.
    if (bOk && ch.hSubmitWake != nullptr)
        SetEvent(ch.hSubmitWake);
    return bOk;
}

BOOL PrnPostToMailbox(const PRNPACKET& packet, BOOL bForce)
{
    PRNCHANNEL& ch = PrnChannel();
    PRNQUEUE& q = ch.queues[kPrnSubmit];
    // The packet goes past the mailbox's one record slot: only a mapping made for it holds it.
    if (q.pView == nullptr || q.cbView < kPrnMailboxMinSize)
        return FALSE;
    for (DWORD nAttempt = 0; nAttempt < kPqMailboxAttempts; ++nAttempt) {
        bool bPosted = false;
        PrnQueueLock(q);
        // A nonzero flag means the mailbox is taken, and bForce overwrites its packet regardless.
        // Flag and packet are written under one lock, so a reader that takes the lock does not see
        // half a packet.
        if (bForce || PqHdr(q, kPrnHdrFlag) == 0) {
            PqSetHdr(q, kPrnHdrFlag, 1);
            std::memcpy(q.pView + kPrnMailboxPacket, packet.data(), packet.size());
            bPosted = true;
        }
        PrnQueueUnlock(q);
        if (bPosted) {
            if (ch.hSubmitEvent != nullptr)
                SetEvent(ch.hSubmitEvent);
            return TRUE;
        }
        // The wait comes after the unlock, so the other side can get in and empty the mailbox.
        // Five attempts at 100 ms each give up after about half a second, not counting time spent
        // waiting for the lock.
        Sleep(kPqMailboxRetryMs);
    }
    return FALSE;
}
