// textpackets.cpp: text held in prefix packets.
#include "engine/textpackets.h"

#include "core/qmexception.h"
#include "engine/brackets.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "engine/notices.h"
#include "engine/textdelete.h"
#include "platform/win/heap.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

// Bytes copied out of the text per write while a text is saved.
constexpr DWORD kSaveChunk = 4096;

// Writes the text from the top to the end (the cursor standing at the end) into the packet from
// offset lOffset. FALSE when a write falls short.
BOOL WriteTextBefore(PFXAREA* pArea, DWORD dwId, LONG lOffset, DWORD cbText)
{
    std::array<BYTE, kSaveChunk> buf{};
    for (DWORD dwDone = 0; dwDone < cbText;) {
        DWORD cb = std::min<DWORD>(kSaveChunk, cbText - dwDone);
        EngTextCopyBefore(buf.data(), dwDone, &cb);
        if (cb == 0 || writePrefixData(pArea, dwId, lOffset + LONG(dwDone), buf.data(), LONG(cb)) != LONG(cb))
            return FALSE;
        dwDone += cb;
    }
    return TRUE;
}

int SaveFailed()
{
    EngQueueNoticeCode(kEngNoticeTextNotSaved);
    return 0;
}

// Reads the 16-bit word after the cursor and moves over it. FALSE at the end of the text.
BOOL TakeWord(WORD* pw)
{
    if (EngTextEnsure(2) != 0)
        return FALSE;
    const BYTE* p = EngCurText().pGapEnd;
    *pw = WORD(p[0] | (p[1] << 8));
    EngTextMoveForward(2);
    return TRUE;
}

BOOL TakeDword(DWORD* pdw)
{
    WORD wLow = 0;
    WORD wHigh = 0;
    if (!TakeWord(&wLow) || !TakeWord(&wHigh))
        return FALSE;
    *pdw = DWORD(wLow) | (DWORD(wHigh) << 16);
    return TRUE;
}

// Packet reads from a file's prefix or an area's.
LONG PacketSize(WFILE* pFile, PFXAREA* pArea, DWORD dwId)
{
    return pFile != nullptr ? getFilePrefixSize(pFile, dwId) : getPrefixSize(pArea, dwId);
}

BOOL PacketRead(WFILE* pFile, PFXAREA* pArea, DWORD dwId, LONG lOffset, void* p, LONG cb)
{
    const LONG lRead = pFile != nullptr ? readFilePrefixData(pFile, dwId, lOffset, p, cb)
                                        : readPrefixData(pArea, dwId, lOffset, p, cb);
    return lRead == cb;
}

}   // namespace

int EngSaveTextToPacket()
{
    EngCallHook(g_engHooks.pfnRunToEnd);
    if (g_eng.bTextSaveMode == kEngTextSaveOff)
        return 1;
    PFXAREA* pArea = PfxBoundArea();
    const DWORD dwId = g_eng.doc.wTextId;
    if (pArea == nullptr || dwId == 0 || g_eng.pText == nullptr)
        return SaveFailed();
    // A packet with a child list keeps it: the text header follows the list, and the text the
    // header, so that a reader that steps over the list (as every reader of the packet does)
    // finds the header and the children keep their uses.
    LONG lList = 0;
    if ((getPrefixFlags(pArea, dwId) & kPfxFlagChildList) != 0) {
        BYTE abCount[2];
        const LONG lSize = getPrefixSize(pArea, dwId);
        if (lSize < 2 || readPrefixData(pArea, dwId, 0, abCount, 2) != 2)
            return SaveFailed();
        lList = 2 + 2 * LONG(WdsGetU16(abCount));
        if (lList > lSize)
            return SaveFailed();
    }
    const DWORD cbText = EngTextLength();
    constexpr LONG lHeader = LONG(kPfxTextHeader);
    const LONG lTextAt = lList + lHeader;
    if (cbText > DWORD(INT32_MAX - lTextAt))
        return SaveFailed();
    if (setPrefixSize(pArea, dwId, LONG(cbText) + lTextAt) != 0)
        return SaveFailed();
    // One section: its count, the text's offset from the start of the data, its length.
    BYTE abHeader[kPfxTextHeader];
    PfxTextHeaderMake(abHeader, cbText);
    WdsPutU32(abHeader + 2, DWORD(lTextAt));
    if (writePrefixData(pArea, dwId, lList, abHeader, lHeader) != lHeader)
        return SaveFailed();
    // Everything is copied from before the cursor: the cursor goes to the end and comes back.
    const DWORD dwAfter = EngTextCursorDistance();
    EngTextMoveForwardLong(LONG(dwAfter));
    const BOOL fWritten = WriteTextBefore(pArea, dwId, lTextAt, cbText);
    EngTextMoveBackLong(LONG(dwAfter));
    return fWritten ? 1 : SaveFailed();
}

void EngBracketEndMark()
{
    EngWriteBracket(kEngBrDead);
    EngTextMoveBack(kEngBracketSize);
}

int EngInsertTextCounted(const BYTE* pSource, DWORD cb, DWORD iStart)
{
    EngBracketEndMark();
    try {
        EngInsertBytes(pSource, cb, iStart);
    } catch (const CQuillmarkException&) {
        EngDeleteBytes(kEngBracketSize);
        throw;
    }
    const BYTE hStart = EngMarkSave();
    EngCallHook(g_engHooks.pfnScanToEndMark, 1);
    EngDeleteBytesChunked(kEngBracketSize);
    EngMarkSeekFree(hStart);
    return 0;
}

int PfxTextDataAdopt(LONG* plTotal, BYTE bFlags)
{
    const LONG lTotal = *plTotal;
    const BYTE hStart = EngMarkSave();
    auto damaged = [&]() {
        EngMarkSeekFree(hStart);
        return 1;
    };
    // The child list and the text header are read and checked whole before any id gets a use,
    // so that damaged data counts nothing. lRead counts from the start of the data.
    LONG lRead = 0;
    std::vector<WORD> ids;
    if ((bFlags & kPfxFlagChildList) != 0) {
        WORD cIds = 0;
        if (lTotal < 2 || !TakeWord(&cIds) || 2 + 2 * LONG(cIds) > lTotal)
            return damaged();
        lRead = 2 + 2 * LONG(cIds);
        ids.resize(cIds);
        for (WORD& wId : ids) {
            if (!TakeWord(&wId))
                return damaged();
        }
    }
    WORD cSections = 0;
    DWORD dwTextOffset = 0;
    int64_t llText = 0;
    if ((bFlags & kPfxFlagText) != 0) {
        if (lRead + 6 > lTotal || !TakeWord(&cSections) || !TakeDword(&dwTextOffset))
            return damaged();
        lRead += 6;
        if (lRead + 4 * LONG(cSections) > lTotal)
            return damaged();
        // A text of several sections is scanned whole: its length is the sum of theirs.
        for (WORD i = 0; i < cSections; ++i) {
            DWORD dwLength = 0;
            if (!TakeDword(&dwLength))
                return damaged();
            llText += dwLength;
        }
        lRead += 4 * LONG(cSections);
        if (int64_t(dwTextOffset) < lRead || int64_t(dwTextOffset) + llText > lTotal)
            return damaged();
    }
    if (PFXAREA* pArea = PfxBoundArea(); pArea != nullptr) {
        for (WORD wId : ids) {
            if (wId != 0)
                incrementPrefixCount(pArea, wId);
        }
    }
    if ((bFlags & kPfxFlagText) == 0) {
        *plTotal = 0;
        EngMarkFree(hStart);
        return 0;
    }
    EngTextMoveForwardLong(LONG(dwTextOffset) - lRead);
    const LONG lText = LONG(llText);
    if (LONG(dwTextOffset) + lText == lTotal) {
        EngCallHook(g_engHooks.pfnScanToEndMark, 1);
    } else {
        // The owner's bytes follow the text: a second end mark closes the scan at its end.
        EngTextMoveForwardLong(lText);
        EngBracketEndMark();
        EngTextMoveBackLong(lText);
        EngCallHook(g_engHooks.pfnScanToEndMark, 1);
        EngDeleteBytes(kEngBracketSize);
    }
    EngMarkFree(hStart);
    return 0;
}

BYTE* PfxReadIndexedBlock(WFILE* pFile, PFXAREA* pArea, DWORD dwId, DWORD dwBlock, LONG* plSize)
{
    *plSize = 0;
    if (pFile == nullptr && pArea == nullptr)
        return nullptr;
    const int64_t llPacket = PacketSize(pFile, pArea, dwId);
    BYTE ab[8] = {};
    if (llPacket < 4 || !PacketRead(pFile, pArea, dwId, 0, ab, 2))
        return nullptr;
    const int64_t llCountAt = 2 + 2 * int64_t(WdsGetU16(ab));
    const int64_t llEntry = llCountAt + 2 + 8 * int64_t(dwBlock);
    if (llEntry + 8 > llPacket || !PacketRead(pFile, pArea, dwId, LONG(llCountAt), ab, 2) ||
        dwBlock >= WdsGetU16(ab) || !PacketRead(pFile, pArea, dwId, LONG(llEntry), ab, 8))
        return nullptr;
    const DWORD dwOffset = WdsGetU32(ab);
    const DWORD cb = WdsGetU32(ab + 4);
    if (cb == 0 || int64_t(dwOffset) + cb > llPacket)
        return nullptr;
    BYTE* p = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, cb));
    if (p == nullptr)
        return nullptr;
    if (!PacketRead(pFile, pArea, dwId, LONG(dwOffset), p, LONG(cb))) {
        EngHeapFree(p);
        return nullptr;
    }
    *plSize = LONG(cb);
    return p;
}

WORD PfxChildByKey(PFXAREA* pArea, DWORD dwId, WORD wKey)
{
    if (pArea == nullptr || (getPrefixFlags(pArea, dwId) & kPfxFlagChildList) == 0)
        return 0;
    BYTE abCount[2] = {};
    const LONG lSize = getPrefixSize(pArea, dwId);
    if (lSize < 2 || readPrefixData(pArea, dwId, 0, abCount, 2) != 2)
        return 0;
    const WORD cIds = WdsGetU16(abCount);
    const LONG cb = 4 * LONG(cIds);
    if (cIds == 0 || 2 + cb > lSize)
        return 0;
    // Up to 15 entries are read into a local area, more into a heap block.
    constexpr WORD kLocalEntries = 15;
    BYTE abLocal[4 * kLocalEntries];
    BYTE* p = abLocal;
    if (cIds > kLocalEntries) {
        p = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, SIZE_T(cb)));
        if (p == nullptr)
            return 0;
    }
    WORD wFound = 0;
    if (readPrefixData(pArea, dwId, 2, p, cb) == cb) {
        for (WORD i = 0; i < cIds; ++i) {
            if (WdsGetU16(p + 2 * cIds + 2 * i) == wKey) {
                wFound = WdsGetU16(p + 2 * i);
                break;
            }
        }
    }
    if (p != abLocal)
        EngHeapFree(p);
    return wFound;
}

int EngPacketFlagsTest(PFXAREA* pArea, DWORD dwId)
{
    return PfxChildByKey(pArea, dwId, 1) != 0 ? 1 : 0;
}

int EngSubDocListAdd(WORD wId, WORD wFlag)
{
    if (g_eng.cSubDocNotes >= g_eng.cSubDocNotesRoom) {
        const WORD cRoom = WORD(g_eng.cSubDocNotesRoom + kEngSubDocNotesStep);
        const SIZE_T cb = SIZE_T(cRoom) * sizeof(ENGSUBDOCNOTE);
        void* p = g_eng.pSubDocNotes == nullptr ? HeapAlloc(EngHeap(), 0, cb)
                                                : HeapReAlloc(EngHeap(), 0, g_eng.pSubDocNotes, cb);
        if (p == nullptr)
            return 1;
        g_eng.pSubDocNotes = static_cast<ENGSUBDOCNOTE*>(p);
        g_eng.cSubDocNotesRoom = cRoom;
    }
    g_eng.pSubDocNotes[g_eng.cSubDocNotes++] = ENGSUBDOCNOTE{wId, wFlag};
    g_eng.bSubDocState = BYTE((g_eng.bSubDocState & ~0x01) | (wFlag != 0 ? 0x01 : 0));
    return 0;
}
