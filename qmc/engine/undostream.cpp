// undostream.cpp: the deletion buffer's slots, their page buffers and temporary files, and the
// undo recorder that writes deleted codes into the open slot. The stream's layout is given once,
// in undostream.h.
#include "engine/undostream.h"

#include "core/charmap.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/pairdelete.h"
#include "engine/rangedelete.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"
#include "platform/win/clock.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"

#include <cassert>
#include <cstring>

namespace {

static_assert(kUndoPageSize == 128 && kUndoFileHeaderSize == 16, "the stream's page and header sizes are fixed");

// The failure count's bits that stop full pages from being written.
constexpr BYTE kFailureMask = 0x0F;

// The 16-byte header of a stream file, field by field: 0xFF "QMC", u32 offset 16 of the pages,
// product 1, file type 0, versions 2 and 1, u16 0, u16 16.
void MakeFileHeader(BYTE (&ab)[kUndoFileHeaderSize])
{
    ab[0] = 0xFF;
    ab[1] = 'Q';
    ab[2] = 'M';
    ab[3] = 'C';
    ab[4] = BYTE(kUndoFileHeaderSize);
    ab[5] = ab[6] = ab[7] = 0;
    ab[8] = 1;      // product
    ab[9] = 0;      // file type
    ab[10] = 2;     // major version
    ab[11] = 1;     // minor version
    ab[12] = ab[13] = 0;
    ab[14] = BYTE(kUndoFileHeaderSize);
    ab[15] = 0;
}

DELSLOT& RingSlot()
{
    DELBUFFER& u = g_eng.undo;
    assert(u.iRing < kUndoSlots && "ring index out of range");
    return u.aSlots[u.iRing];
}

bool SlotFailed()
{
    return (g_eng.undo.cFailures & kFailureMask) != 0;
}

// True when the current document has a character map other than the default one.
bool DocHasOwnMap()
{
    const CHARMAP* pMap = g_eng.doc.pDocCharMap;
    if (pMap == nullptr)
        return false;
    CHARMAP def{};
    SysCharMapSetDefault(&def);
    return SysCharMapEqual(pMap, &def) == 0;
}

// Writes one byte at the slot's write position and advances.
void PutRaw(DELSLOT& slot, BYTE b)
{
    assert(slot.iPagePos < kUndoPageSize && "write position past the page");
    slot.abPage[slot.iPagePos] = b;
    EngUndoRecordAdvance(&slot);
}

// The open slot for one more recorded byte, or null when the group's stream was abandoned.
DELSLOT* OpenForBytes()
{
    DELSLOT* pSlot = nullptr;
    UINT iPos = 0;
    (void)EngUndoRecordOpen(&pSlot, &iPos);
    if (SlotFailed())
        return nullptr;
    return pSlot;
}

// Records b with its separator. With bMayEndItem an open item of another separator or another
// attribute mask is ended first; the bytes that continue one code pass false, so that a code is
// never cut by an item end.
void RecordOne(BYTE b, BYTE bSep, bool bMayEndItem)
{
    if (!EngRecordingOn())
        return;
    DELSLOT* pSlot = OpenForBytes();
    if (pSlot == nullptr)
        return;
    DELBUFFER& u = g_eng.undo;
    if (bMayEndItem && u.fItemOpen && (u.bItemSep != bSep || u.wItemAttr != g_fmt.wAttrMask)) {
        EngUndoStepWriteEnd(pSlot);
        if (SlotFailed())
            return;
    }
    if (!u.fItemOpen) {
        u.fItemOpen = 1;
        u.bItemSep = bSep;
        u.wItemAttr = g_fmt.wAttrMask;
    }
    PutRaw(*pSlot, b);
    if (b >= kUndoEscape && !SlotFailed())
        PutRaw(*pSlot, kUndoEscape);
    if (!SlotFailed())
        PutRaw(*pSlot, bSep);
}

// Records the n bytes after the cursor, the first with bFirstSep and the others with 255; only
// the first may end the open item. The cursor comes back. Stops at the end of the text.
void RecordText(DWORD n, BYTE bFirstSep, bool bMayEndItem)
{
    DWORD cMoved = 0;
    for (DWORD i = 0; i < n; ++i) {
        if (EngTextEnsure(1) != 0)
            break;
        const BYTE b = *g_eng.pText->pGapEnd;
        if (EngTextMoveForward(1) != 0)
            break;
        ++cMoved;
        RecordOne(b, i == 0 ? bFirstSep : BYTE(kUndoSepFollows), bMayEndItem && i == 0);
    }
    EngTextMoveBackLong(LONG(cMoved));
}

BYTE FirstSeparator()
{
    return (g_eng.wUndoChange & kUndoGrouped) != 0 ? BYTE(kUndoSepStays) : BYTE(kUndoSepFollows);
}

}  // namespace

// ---- The recorder state byte --------------------------------------------------------------

int EngRecordingOn()
{
    return (g_eng.wUndoChange & kUndoNestMask) == 0 ? 1 : 0;
}

void EngRecorderRaise()
{
    assert((g_eng.wUndoChange & kUndoNestMask) != kUndoNestMask && "recorder nesting overflows");
    ++g_eng.wUndoChange;
}

void EngRecorderLower()
{
    if ((g_eng.wUndoChange & kUndoNestMask) != 0)
        --g_eng.wUndoChange;
}

void EngUndoMarkStepPending()
{
    g_eng.undo.fStepPending = 1;
}

// ---- Stream storage ------------------------------------------------------------------------

int EngUndoRecordOpen(DELSLOT** ppSlot, UINT* piPos)
{
    DELBUFFER& u = g_eng.undo;
    DELSLOT& slot = RingSlot();
    int nOpened = 0;
    if ((slot.bFlags & kDelSlotOpen) == 0) {
        // A new group starts in this slot: the oldest deletion goes.
        EngUndoRecordClose(&slot);
        u.cFailures = 0;
        u.fItemOpen = 0;
        slot.bFlags = kDelSlotOpen;
        if (DocHasOwnMap() && EngUndoRecordStart(&slot) != 0)
            EngUndoRecordAbandon(&slot);
        nOpened = 1;
    }
    u.fStepPending = 1;
    if (ppSlot != nullptr)
        *ppSlot = &slot;
    if (piPos != nullptr)
        *piPos = slot.iPagePos;
    return nOpened;
}

void EngUndoRecordAdvance(DELSLOT* pSlot)
{
    if (++pSlot->iPagePos < kUndoPageSize)
        return;
    // All 128 bytes of the page are filled: it goes to the file, unless the stream failed.
    pSlot->iPagePos = 0;
    if (SlotFailed())
        return;
    if (pSlot->pFile == nullptr && EngUndoFileCreate(pSlot) != 0) {
        EngUndoRecordAbandon(pSlot);
        return;
    }
    const LONG lOffset = LONG(kUndoFileHeaderSize + kUndoPageSize * pSlot->cPages);
    if (pSlot->cPages == 0xFFFF || wseek(pSlot->pFile, lOffset, 0) != lOffset ||
        wwrite(pSlot->pFile, pSlot->abPage, kUndoPageSize) != LONG(kUndoPageSize)) {
        EngUndoRecordAbandon(pSlot);
        return;
    }
    ++pSlot->cPages;
}

void EngUndoRecordPutByte(BYTE b)
{
    if (!EngRecordingOn())
        return;
    DELSLOT* pSlot = OpenForBytes();
    if (pSlot != nullptr)
        PutRaw(*pSlot, b);
}

int EngUndoFileCreate(DELSLOT* pSlot)
{
    WFILE* pFile = wtopen(kWioRead | kWioWrite);
    if (pFile == nullptr)
        return 1;
    BYTE abHeader[kUndoFileHeaderSize];
    MakeFileHeader(abHeader);
    if (wwrite(pFile, abHeader, kUndoFileHeaderSize) != LONG(kUndoFileHeaderSize)) {
        wclose(pFile);
        return 1;
    }
    pSlot->pFile = pFile;
    return 0;
}

void EngUndoRecordClose(DELSLOT* pSlot)
{
    if (pSlot->pFile != nullptr)
        (void)wclose(pSlot->pFile);   // a temporary: removed, whatever the last write did
    freePrefixArea(pSlot->pArea);
    EngHeapFree(pSlot->pMapBlock);
    *pSlot = DELSLOT{};
}

void EngUndoRecordAbandon(DELSLOT* pSlot)
{
    // The group goes on in this slot, recording nothing, until its step is closed.
    const BYTE bOpen = pSlot->bFlags & kDelSlotOpen;
    EngUndoRecordClose(pSlot);
    pSlot->bFlags = bOpen;
    ++g_eng.undo.cFailures;
    g_eng.undo.fItemOpen = 0;
}

int EngUndoRecordStart(DELSLOT* pSlot)
{
    PFXAREA* pDocArea = g_eng.pfx.pArea;
    const DWORD dwMapId = pDocArea != nullptr ? getPrefix(pDocArea, kCharMapPacketType, 1) : 0;
    if (dwMapId > 0xFFFF)
        return 1;
    auto* pBlock = static_cast<BYTE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, kUndoMapBlockSize));
    if (pBlock == nullptr)
        return 1;
    PFXAREA* pArea = newPrefixArea();
    if (pArea == nullptr) {
        EngHeapFree(pBlock);
        return 1;
    }
    if (dwMapId != 0 && copyPrefixPacket(pDocArea, dwMapId, pArea, 0) != 0) {
        freePrefixArea(pArea);
        EngHeapFree(pBlock);
        return 1;
    }
    pBlock[0] = g_eng.doc.pDocCharMap != nullptr ? g_eng.doc.pDocCharMap->bKind : 0;
    pBlock[1] = BYTE(dwMapId & 0xFF);
    pBlock[2] = BYTE(dwMapId >> 8);
    pSlot->pMapBlock = pBlock;
    pSlot->pArea = pArea;
    return 0;
}

WORD EngUndoRecordAddPacket(WORD wId)
{
    if (!EngRecordingOn() || wId == 0)
        return 0;
    DELSLOT* pSlot = OpenForBytes();
    if (pSlot == nullptr)
        return 0;
    if (pSlot->pArea == nullptr)
        pSlot->pArea = newPrefixArea();
    // The copy keeps the id, so codes restored from the stream name the same packet in it.
    if (pSlot->pArea == nullptr || g_eng.pfx.pArea == nullptr ||
        copyPrefixPacket(g_eng.pfx.pArea, wId, pSlot->pArea, 0) != 0) {
        EngUndoRecordAbandon(pSlot);
        return 0;
    }
    return wId;
}

void EngUndoBufferFree()
{
    for (DELSLOT& slot : g_eng.undo.aSlots)
        EngUndoRecordClose(&slot);
    g_eng.undo = DELBUFFER{};
}

// ---- The recorder ----------------------------------------------------------------------------

void EngRecordByte(BYTE b, BYTE bSep)
{
    RecordOne(b, bSep, /*bMayEndItem=*/true);
}

void EngRecordTextBytes(DWORD n, BYTE bFlags)
{
    if (!EngRecordingOn())
        return;
    RecordText(n, (bFlags & kUndoGrouped) != 0 ? BYTE(kUndoSepStays) : BYTE(kUndoSepFollows), /*bMayEndItem=*/true);
}

void EngUndoSaveDeletedCode(WORD wCode, DWORD cbSize)
{
    if (!EngRecordingOn())
        return;
    const BYTE bFirstSep = FirstSeparator();
    const bool bVar = (wCode & 0xFF) >= kCodeVarFirst && (wCode & 0xFF) <= kCodeVarLast;
    VARCODEVIEW view{};
    if (!bVar || !EngVarCodeAtCursor(&view) || view.nIds == 0 || view.cbTotal != cbSize) {
        // No packet list to replace, or a damaged code: its bytes as they stand.
        EngRecordTextBytes(cbSize, BYTE(g_eng.wUndoChange & kUndoGrouped));
        return;
    }
    const UINT nIds = view.nIds;
    RecordText(kVarOffIds, bFirstSep, /*bMayEndItem=*/true);
    UINT i = 0;
    for (; i < nIds; ++i) {
        // Read again for each id: copying a packet may move the text. Should the code no longer
        // read back, the rest of it is recorded as it stands, so the stream keeps a whole code.
        if (!EngVarCodeAtCursor(&view) || view.nIds != nIds)
            break;
        const WORD wId = WORD(view.pIds[2 * i] | (view.pIds[2 * i + 1] << 8));
        const WORD wCopy = EngUndoRecordAddPacket(wId);
        RecordOne(BYTE(wCopy & 0xFF), kUndoSepFollows, /*bMayEndItem=*/false);
        RecordOne(BYTE(wCopy >> 8), kUndoSepFollows, /*bMayEndItem=*/false);
    }
    const DWORD cbDone = kVarOffIds + 2 * i;
    EngTextMoveForward(cbDone);
    RecordText(cbSize - cbDone, kUndoSepFollows, /*bMayEndItem=*/false);
    EngTextMoveBack(cbDone);
}

void EngUndoStepWriteEnd(DELSLOT* pSlot)
{
    DELBUFFER& u = g_eng.undo;
    const WORD wMask = u.fItemOpen ? u.wItemAttr : g_fmt.wAttrMask;
    u.fItemOpen = 0;
    if (SlotFailed())
        return;
    PutRaw(*pSlot, BYTE(wMask & 0xFF));
    if (!SlotFailed())
        PutRaw(*pSlot, BYTE(wMask >> 8));
    if (!SlotFailed())
        PutRaw(*pSlot, kUndoStepEnd);
}

// ---- Recorder mode switches --------------------------------------------------------------------

void EngRecorderGroupOn()
{
    g_eng.wUndoChange |= kUndoGrouped;
    (void)EngDeleteStep();
}

void EngRecorderGroupOff()
{
    g_eng.wUndoChange &= WORD(~kUndoGrouped);
    (void)EngDeleteStep();
}

void EngSetReformatFlag()
{
    g_eng.bDeleteMode |= kEngDeleteModeS;
    g_eng.wUndoChange &= WORD(~kUndoGrouped);
    (void)EngDeleteStep();
}

void EngSetReformatGrouped()
{
    g_eng.bDeleteMode |= kEngDeleteModeS;
    g_eng.wUndoChange |= kUndoGrouped;
    (void)EngDeleteStep();
}

void EngFreeRecorderStores()
{
    EngPairTableFree();
    EngUndoBufferFree();
}

int EngWaitRecorderTick(BOOL fStep)
{
    const WORD wLevel = g_eng.wUndoChange & kUndoNestMask;
    if (fStep)
        (void)EngDeleteStep();
    else
        g_eng.wUndoChange &= WORD(~kUndoGrouped);
    // A recorder that never moves must not hang the program: the wait has two bounds.
    const ULONGLONG ullStart = GetTickCount64();
    int nJob = kEngIdleJobFirst;
    for (UINT i = 0; i < kEngRecorderWaitSteps; ++i) {
        if ((g_eng.wUndoChange & kUndoNestMask) != wLevel)
            return 0;
        if (GetTickCount64() - ullStart >= kEngRecorderWaitMs)
            return 1;
        (void)EngCallHook(g_engHooks.pfnIdleStep, 0, nJob);
        nJob = nJob == kEngIdleJobLast ? kEngIdleJobFirst : nJob + 1;
    }
    return (g_eng.wUndoChange & kUndoNestMask) != wLevel ? 0 : 1;
}
