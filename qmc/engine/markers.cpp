// markers.cpp: the marker table's chains, saving and freeing markers, comparing them with the
// cursor, moving to them without formatting, and how they follow insertions and deletions.
#include "engine/markers.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/textstore.h"

#include <algorithm>

namespace {

// The table sits in the current family's prefix block, so a handle has meaning only while that
// family is current. Slots 1 to 63 are each on one of two chains, used or free, and both chains
// run through abLink.
ENGMARKTABLE& MarkTable()
{
    return g_eng.pfx.marks;
}

bool MarkInUse(const ENGMARKTABLE& tab, BYTE h)
{
    // The range test comes first because a handle of 64 or more would index past aMarks.
    return h > 0 && h < kEngMarkSlots && (tab.aMarks[h].bFlags & kEngMarkInUse) != 0;
}

// Takes the head of the free chain onto the used chain with the given contents; 64 when the
// free chain is empty.
BYTE MarkTake(BYTE bFlags, WORD wTextId, DWORD dwDist)
{
    ENGMARKTABLE& tab = MarkTable();
    const BYTE h = tab.bFreeHead;
    if (h == kEngMarkChainEnd)
        return kEngMarkNone;
    // The free head has to move on before abLink[h] is reused for the used chain. From a new table
    // the first two takes give 1 and 2, and the used chain is then 2, 1.
    tab.bFreeHead = tab.abLink[h];
    tab.abLink[h] = tab.bUsedHead;
    tab.bUsedHead = h;
    tab.aMarks[h] = ENGMARK{BYTE(bFlags | kEngMarkInUse), wTextId, dwDist};
    ++tab.cInUse;
    g_eng.cMarksHighest = std::max(g_eng.cMarksHighest, tab.cInUse);
    return h;
}

// Whether the marker is one that edits of the current text move.
bool MarkFollowsEdits(const ENGMARK& m)
{
    return m.wTextId == g_eng.doc.wTextId && (m.bFlags & kEngMarkSuspended) == 0;
}

}  // namespace

void EngMarkTableInit(ENGMARKTABLE* pTable)
{
    *pTable = ENGMARKTABLE{};
    // Free chain 1, 2, ..., 63; the last link 0 ends it.
    for (BYTE h = 1; h < kEngMarkSlots - 1; ++h)
        pTable->abLink[h] = BYTE(h + 1);
    pTable->abLink[kEngMarkSlots - 1] = kEngMarkChainEnd;
    pTable->bFreeHead = 1;
}

ENGMARK* EngMarkSlot(BYTE h)
{
    ENGMARKTABLE& tab = MarkTable();
    if (!MarkInUse(tab, h))
        return nullptr;
    return &tab.aMarks[h];
}

BYTE EngMarkSave()
{
    if (MarkTable().bFreeHead == kEngMarkChainEnd)
        return kEngMarkNone;
    return MarkTake(0, g_eng.doc.wTextId, EngTextCursorDistance());
}

BYTE EngMarkSaveBefore()
{
    if (MarkTable().bFreeHead == kEngMarkChainEnd)
        return kEngMarkNone;
    return MarkTake(kEngMarkFollows, g_eng.doc.wTextId, EngTextCursorDistance());
}

BYTE EngMarkHere()
{
    return EngMarkSave();
}

void EngMarkFree(BYTE h)
{
    EngMarkFreeIn(&MarkTable(), h);
}

void EngMarkFreeIn(ENGMARKTABLE* pTable, BYTE h)
{
    ENGMARKTABLE& tab = *pTable;
    if (!MarkInUse(tab, h))
        return;
    // Find h's predecessor on the used chain; at most 63 links.
    BYTE* pLink = &tab.bUsedHead;
    // pLink points at the byte that names h, either bUsedHead or a link, so head and inner slots
    // unlink alike. With the used chain 3, 2, 1, freeing 2 stops at abLink[3], which then gets 1.
    // The guard ends the walk even if the links form a loop.
    for (int nGuard = 0; *pLink != kEngMarkChainEnd && *pLink != h && nGuard < kEngMarkSlots; ++nGuard)
        pLink = &tab.abLink[*pLink];
    if (*pLink != h)
        return;
    *pLink = tab.abLink[h];
    // Only now may abLink[h] be overwritten, its old value having gone to the predecessor. The
    // next save hands out this handle again, so a stale copy of it would name the new marker.
    tab.abLink[h] = tab.bFreeHead;
    tab.bFreeHead = h;
    tab.aMarks[h].bFlags &= BYTE(~kEngMarkInUse);
    --tab.cInUse;
}

uint64_t EngMarksAt(DWORD dwDist)
{
    uint64_t set = 0;
    for (BYTE h = 1; h < kEngMarkSlots; ++h) {
        const ENGMARK* pMark = EngMarkSlot(h);
        if (pMark != nullptr && MarkFollowsEdits(*pMark) && pMark->dwDist == dwDist)
            set |= uint64_t(1) << h;
    }
    return set;
}

void EngMarksPlace(uint64_t set, DWORD dwDist)
{
    for (BYTE h = 1; h < kEngMarkSlots; ++h) {
        if ((set & (uint64_t(1) << h)) == 0)
            continue;
        // The set holds handles only, so a slot freed and taken again since the set was made is
        // moved too if it lies in the current text.
        if (ENGMARK* pMark = EngMarkSlot(h); pMark != nullptr && pMark->wTextId == g_eng.doc.wTextId)
            pMark->dwDist = dwDist;
    }
}

void EngMarkReturn(BYTE h)
{
    if (EngMarkSlot(h) == nullptr)
        return;
    EngCallHook(g_engHooks.pfnMarkGoto, h);
    EngMarkFree(h);
}

void EngMarkUpdate(BYTE h)
{
    ENGMARK* pMark = EngMarkSlot(h);
    if (pMark == nullptr)
        return;
    pMark->wTextId = g_eng.doc.wTextId;
    pMark->dwDist = EngTextCursorDistance();
}

int EngMarkCompare(BYTE h)
{
    const ENGMARK* pMark = EngMarkSlot(h);
    if (pMark == nullptr)
        return 2;
    if (pMark->wTextId != g_eng.doc.wTextId)
        return 0;
    const DWORD dwCursor = EngTextCursorDistance();
    // Distances run from the end, so the larger one is nearer the start. With the cursor at 100, a
    // marker at 120 gives 1 and one at 80 gives 4.
    if (pMark->dwDist > dwCursor)
        return 1;
    if (pMark->dwDist == dwCursor)
        return 2;
    return 4;
}

void EngMarkSeek(BYTE h)
{
    const ENGMARK* pMark = EngMarkSlot(h);
    if (pMark == nullptr)
        return;
    if (pMark->wTextId != g_eng.doc.wTextId) {
        EngCallHook(g_engHooks.pfnSwitchToDocument, pMark->wTextId, /*keepLevel=*/0);
        // The hook may leave another text current, and distances from two different texts cannot
        // be compared.
        if (pMark->wTextId != g_eng.doc.wTextId)
            return;
    }
    // Read after the switch, since it must belong to the marker's text. From cursor 100, a marker
    // at 80 means 20 forward and one at 130 means 30 back.
    const DWORD dwCursor = EngTextCursorDistance();
    if (dwCursor > pMark->dwDist) {
        EngTextMoveForwardLong(LONG(dwCursor - pMark->dwDist));
        return;
    }
    EngTextMoveBackLong(LONG(pMark->dwDist - dwCursor));
}

void EngMarkSeekFree(BYTE h)
{
    // The marker is freed even when the seek could not reach its text.
    EngMarkSeek(h);
    EngMarkFree(h);
}

BYTE EngMarkCopy(BYTE h)
{
    const ENGMARK* pMark = EngMarkSlot(h);
    if (pMark == nullptr)
        return kEngMarkNone;
    const ENGMARK copy = *pMark;
    return MarkTake(copy.bFlags, copy.wTextId, copy.dwDist);
}

BYTE EngMarkSetGravity(BYTE h)
{
    ENGMARK* pMark = EngMarkSlot(h);
    if (pMark == nullptr)
        return 0;
    pMark->bFlags |= kEngMarkFollows;
    return pMark->bFlags;
}

BYTE EngMarkClearBefore(BYTE h)
{
    ENGMARK* pMark = EngMarkSlot(h);
    if (pMark == nullptr)
        return 0;
    pMark->bFlags &= BYTE(~kEngMarkFollows);
    return pMark->bFlags;
}

void EngMarkSetFlag40(BYTE h)
{
    ENGMARK* pMark = EngMarkSlot(h);
    if (pMark != nullptr)
        pMark->bFlags |= kEngMarkFound;
}

DWORD EngMarkFreezeSides()
{
    ENGMARKTABLE& tab = MarkTable();
    const DWORD dwCursor = EngTextCursorDistance();
    for (BYTE h = tab.bUsedHead; h != kEngMarkChainEnd; h = tab.abLink[h]) {
        ENGMARK& m = tab.aMarks[h];
        // With the cursor at 100, a marker at 80 gets the bit, while those at 100 and 120 lose it.
        // The bit still tells the sides apart if deletions later bring the markers to one
        // distance.
        if (m.dwDist < dwCursor)
            m.bFlags |= kEngMarkFollowsFrozen;
        else
            m.bFlags &= BYTE(~kEngMarkFollowsFrozen);
    }
    tab.bMode |= kEngMarkModeFrozen;
    return dwCursor;
}

void EngMarkThawSides()
{
    // The 0x02 bits stay behind, but insertions go by 0x01 again and the next freeze rewrites
    // them.
    MarkTable().bMode &= BYTE(~kEngMarkModeFrozen);
}

void EngMarksAdjustInsert(DWORD n)
{
    ENGMARKTABLE& tab = MarkTable();
    const DWORD dwCursor = EngTextCursorDistance();
    // Which bit keeps a marker at the insertion point in place depends on the mode.
    const BYTE bStay = (tab.bMode & kEngMarkModeFrozen) != 0 ? kEngMarkFollowsFrozen : kEngMarkFollows;
    for (BYTE h = tab.bUsedHead; h != kEngMarkChainEnd; h = tab.abLink[h]) {
        ENGMARK& m = tab.aMarks[h];
        if (!MarkFollowsEdits(m))
            continue;
        // Growing the distance keeps a marker in front of the new text. For 5 bytes at cursor 100,
        // a marker at 120 becomes 125; one at 100 becomes 105, or with the bit stays 100 and ends
        // up after the text.
        if (m.dwDist > dwCursor || (m.dwDist == dwCursor && (m.bFlags & bStay) == 0))
            m.dwDist += n;
    }
}

void EngMarksAdjustDelete(DWORD n)
{
    ENGMARKTABLE& tab = MarkTable();
    const DWORD dwCursor = EngTextCursorDistance();
    for (BYTE h = tab.bUsedHead; h != kEngMarkChainEnd; h = tab.abLink[h]) {
        ENGMARK& m = tab.aMarks[h];
        if (!MarkFollowsEdits(m) || m.dwDist <= dwCursor)
            continue;
        // Markers inside the deleted bytes collapse onto the cursor. With cursor 100 and n 10, 130
        // becomes 120 and 105 becomes 100. The first test avoids unsigned wrap-around, as for 130
        // with n 200.
        m.dwDist = m.dwDist < n ? dwCursor : std::max(m.dwDist - n, dwCursor);
    }
}
