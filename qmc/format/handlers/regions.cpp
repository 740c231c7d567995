// regions.cpp: region links: the region table read and written field by field, the command
// that links the selected text, the begin and end codes while formatting, and the lookups of
// the embedded-object layer.
#include "format/handlers/regions.h"

#include "cmdnumbers.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "engine/notices.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cassert>
#include <new>

namespace {

// A region code with fewer data bytes than this is refused by RgnCodeRead; a longer one is
// accepted and its further bytes are not read.
constexpr UINT kRgnCodeData = 6;           // region id, update mask, link type
// Bits of a begin code's update mask: each names the entry fields that RgnUpdateFormat may
// refresh. A mask of 0x05 refreshes the font and the attribute word and leaves the size and the
// three attribute bytes as stored.
enum : BYTE {
    kRgnUpdateFont = 0x01,
    kRgnUpdateSize = 0x02,
    kRgnUpdateAttr = 0x04,
    kRgnUpdateFontAttr = 0x08,
};

PFXAREA* RgnArea()
{
    return g_eng.pfx.pArea;
}

// Counts the characters before the terminator; a null pointer counts as an empty name, so callers
// can pass a hook's answer straight in.
UINT RgnNameLength(const WCHAR16* pwz)
{
    UINT n = 0;
    while (pwz != nullptr && pwz[n] != 0)
        ++n;
    return n;
}

// Writes the entry offset, entry count and next id at the head of the packet. The name behind them
// is not touched, so a change in the count needs no rewrite of the name.
bool RgnWriteHeader(const FMTREGIONTABLE& t)
{
    BYTE ab[kFmtRegionHeaderFixed];
    WdsPutU16(ab, t.wEntryOffset);
    WdsPutU32(ab + 2, t.cEntries);
    WdsPutU32(ab + 6, t.dwNextId);
    return writePrefixData(RgnArea(), t.wPacket, 0, ab, sizeof ab) == LONG(sizeof ab);
}

LONG RgnEntryOffset(const FMTREGIONTABLE& t, DWORD i)
{
    // Entries are packed back to back from wEntryOffset on, so entry 0 starts at that offset and
    // entry 2 lies two entry sizes behind it. FmtRegionTableRead has checked that the table's
    // count fits the packet before this product is used.
    return LONG(t.wEntryOffset + i * kFmtRegionEntrySize);
}

// The format fields of an entry as the formatting state at the cursor gives them.
void RgnFormatFields(FMTREGIONENTRY* pEntry)
{
    pEntry->wFont = g_eng.curFont.iEntry;
    pEntry->wFontSize = g_eng.curFont.wSize;
    pEntry->wAttr = g_fmt.wAttrMask;
    pEntry->abFontAttr[0] = g_fmt.bAttr;
    pEntry->abFontAttr[1] = g_eng.curFont.bFlags;
    pEntry->abFontAttr[2] = g_fmt.bCharSet;
}

// Takes the fields the update mask names from the formatting state; true when any changed.
bool RgnUpdateFormat(FMTREGIONENTRY* pEntry, BYTE bMask)
{
    // Starts from a copy of the entry so that the fields RgnFormatFields does not set keep their
    // values; only the format fields of the copy are compared below.
    FMTREGIONENTRY now = *pEntry;
    RgnFormatFields(&now);
    bool bChanged = false;
    // Stores a differing value and notes the change; equal values leave bChanged alone, so the
    // caller neither rewrites the entry nor calls the hook for an unchanged format.
    auto take = [&bChanged](auto& field, const auto& value) {
        if (field != value) {
            field = value;
            bChanged = true;
        }
    };
    if ((bMask & kRgnUpdateFont) != 0)
        take(pEntry->wFont, now.wFont);
    if ((bMask & kRgnUpdateSize) != 0)
        take(pEntry->wFontSize, now.wFontSize);
    if ((bMask & kRgnUpdateAttr) != 0)
        take(pEntry->wAttr, now.wAttr);
    if ((bMask & kRgnUpdateFontAttr) != 0) {
        // The three bytes are compared one by one, as an array member can be neither compared nor
        // assigned as a whole here.
        for (UINT k = 0; k < 3; ++k)
            take(pEntry->abFontAttr[k], now.abFontAttr[k]);
    }
    return bChanged;
}

// Records the cursor's offset, line and vertical position as the region's start. The caller still
// has to write the entry to the packet.
void RgnBeginFields(FMTREGIONENTRY* pEntry)
{
    pEntry->dwBegin = EngTextCursorOffset();
    pEntry->wBeginLine = WORD(g_fmt.cLines);
    pEntry->wBeginV = g_fmt.vPos;
}

void RgnEndFields(FMTREGIONENTRY* pEntry)
{
    const FMTSTATE& f = g_fmt;
    pEntry->dwEnd = EngTextCursorOffset();
    pEntry->wEndLine = WORD(f.cLines);
    // The bottom is the line's position plus its full height: a position of 1000 with ascent 150
    // and descent 50 gives 1200.
    pEntry->wEndBottom = WORD(f.vPos + f.lineAscent + f.lineDescent);
}

// Enters region dwId (entry i) in the open regions: its slot again when it has one, else the
// first free slot, else a new slot when bGrow (notice 1 when memory runs out).
void RgnOpen(LONG i, DWORD dwId, bool bGrow)
{
    FMTSTRUCTSTATE& s = g_fmtStruct;
    FMTOPENREGION* pFree = nullptr;
    for (FMTOPENREGION& r : s.openRegions) {
        // A region that is already open only gets its entry index refreshed. The count stays, so
        // formatting the same begin code twice does not count the region twice.
        if (r.iEntry != -1 && r.dwId == dwId) {
            r.iEntry = i;
            return;
        }
        if (r.iEntry == -1 && pFree == nullptr)
            pFree = &r;
    }
    // cOpenRegions counts the slots whose iEntry is not -1. With no free slot found, it must equal
    // the number of slots; anything else means that some code changed one without the other.
    if (pFree == nullptr && s.cOpenRegions < s.openRegions.size()) {
        assert(false && "open-region count and slots disagree");
        return;
    }
    if (pFree == nullptr) {
        if (!bGrow)
            return;
        try {
            // The new slot goes in as free (-1) and is filled below like a reused one, so the
            // count is raised in one place. The pointer is taken after push_back, which may move
            // the slots.
            s.openRegions.push_back(FMTOPENREGION{-1, 0});
        } catch (const std::bad_alloc&) {
            (void)EngQueueNoticeCode(kFmtNoticeNoMemory);
            return;
        }
        pFree = &s.openRegions.back();
    }
    *pFree = FMTOPENREGION{i, dwId};
    ++s.cOpenRegions;
}

// Frees the region's slot by setting its index to -1 and lowers the count; the vector keeps its
// length so that RgnOpen can reuse the slot. A region that is not open changes nothing.
void RgnClose(DWORD dwId)
{
    FMTSTRUCTSTATE& s = g_fmtStruct;
    for (FMTOPENREGION& r : s.openRegions) {
        if (r.iEntry != -1 && r.dwId == dwId) {
            r.iEntry = -1;
            --s.cOpenRegions;
            return;
        }
    }
}

// A region code after the cursor: its table packet (0 without ids) and data.
struct RGNCODE {
    // The parsed code with pointers into the text itself. RgnAdopt writes the packet id through
    // c.pIds, so these pointers must not be used after the text has moved.
    FMTHCODE c;
    WORD wPacket;
    DWORD dwId;
    BYTE bMask;
    BYTE bType;
};

bool RgnCodeRead(RGNCODE* p)
{
    *p = RGNCODE{};
    // The data holds the region id in bytes 0 to 3, the update mask in byte 4 and the link type in
    // byte 5, the layout that RgnCode writes.
    if (!FmtHandlerCode(&p->c) || p->c.cbData < kRgnCodeData)
        return false;
    p->wPacket = p->c.nIds != 0 ? FmtGetWord(p->c.pIds) : 0;
    p->dwId = WdsGetU32(p->c.pData);
    p->bMask = p->c.pData[4];
    p->bType = p->c.pData[5];
    return true;
}

// Builds a whole begin or end code that names one packet, the region table. The low byte of wCode
// is the code's group and the high byte its subgroup, so 0x03D1 would give group 0xD1, subgroup
// 0x03.
std::vector<BYTE> RgnCode(WORD wCode, WORD wTable, DWORD dwId, BYTE bMask, BYTE bType)
{
    BYTE data[kRgnCodeData];
    WdsPutU32(data, dwId);
    data[4] = bMask;
    data[5] = bType;
    VARCODEDEF def{BYTE(wCode), BYTE(wCode >> 8), BYTE(kVarFlagHasIds | 0x01)};
    def.pIds = &wTable;
    def.nIds = 1;
    def.pData = data;
    def.cbData = kRgnCodeData;
    return EngVarCodeMake(def);
}

// Appends entry e (its id at or above the next id) and writes the header; the packet and the
// header are as they were when a step fails.
bool RgnAppend(FMTREGIONTABLE* pTable, const FMTREGIONENTRY& e)
{
    // All changes are made to a copy of the table record; *pTable takes them only when both writes
    // have succeeded.
    FMTREGIONTABLE t = *pTable;
    // lEnd is where the packet must end to hold one more entry. A packet that already has room
    // behind its entries keeps its size.
    const LONG lEnd = RgnEntryOffset(t, t.cEntries) + LONG(kFmtRegionEntrySize);
    const LONG cbNew = std::max(t.cbPacket, lEnd);
    if (setPrefixSize(RgnArea(), t.wPacket, cbNew) != 0)
        return false;
    t.cbPacket = cbNew;
    ++t.cEntries;
    // The next id stays above every id appended here: with a next id of 5, adopting id 9 raises it
    // to 10, while adopting id 3 leaves it at 5.
    t.dwNextId = std::max(t.dwNextId, e.dwId + 1);
    // The entry is written through t, whose count is already raised; with the old count
    // FmtRegionEntryWrite would refuse the index. The header follows last, so the stored count
    // covers the entry only once its bytes are there.
    if (!FmtRegionEntryWrite(t, t.cEntries - 1, e) || !RgnWriteHeader(t)) {
        (void)RgnWriteHeader(*pTable);
        (void)setPrefixSize(RgnArea(), pTable->wPacket, pTable->cbPacket);
        return false;
    }
    *pTable = t;
    return true;
}

// The selected text's two ends as text offsets; false without a selection in this text.
bool RgnSelection(DWORD* pdwStart, DWORD* pdwEnd)
{
    const DOCSTATE& d = g_eng.doc;
    // Besides the selection flag, the anchor must differ from the cursor.
    if (d.wSelection == 0 || EngMarkCompare(d.hSelAnchor) == 0)
        return false;
    const ENGMARK* pMark = EngMarkSlot(d.hSelAnchor);
    // A mark holds its distance from the end of the text. One larger than the text length would
    // wrap the unsigned subtraction below.
    if (pMark == nullptr || pMark->dwDist > EngTextLength())
        return false;
    // In a text of 1000 bytes a distance of 400 puts the anchor at 600; with the cursor at 450 the
    // selection runs from 450 to 600, whichever end was set first.
    const DWORD dwAnchor = EngTextLength() - pMark->dwDist;
    const DWORD dwCursor = EngTextCursorOffset();
    *pdwStart = std::min(dwAnchor, dwCursor);
    *pdwEnd = std::max(dwAnchor, dwCursor);
    return *pdwStart != *pdwEnd;
}

// Moves the cursor with formatting to text offset dw.
void RgnMoveTo(DWORD dw)
{
    // A target before the cursor is given as an offset from the start of the text, any other as a
    // negative distance from its end. In a text of 1000 bytes, target 300 is passed as 300 from
    // cursor 900, but as -700 from cursor 100.
    if (EngTextCursorOffset() > dw)
        (void)FmtMoveToOffset(LONG(dw));
    else
        (void)FmtMoveToOffset(-LONG(EngTextLength() - dw));
    // The result of the formatting move is not looked at; this raw move puts the cursor at the
    // exact offset, where the callers insert or delete bytes.
    EngTextMoveRawTo(dw);
}

// The begin code's work once its table is known to be this document's own.
int RgnApplyBegin(WORD wTable, const RGNCODE& rc)
{
    // The table is read afresh from the packet, so an entry that RgnAdopt has just appended is
    // found.
    FMTREGIONTABLE t;
    FMTREGIONENTRY e{};
    if (!FmtRegionTableRead(wTable, &t))
        return ActIgnore;
    const LONG i = FmtRegionFind(t, rc.dwId, &e);
    if (i < 0)
        return ActIgnore;
    // The changed format is stored before the hook runs, so a lookup of the id from the hook reads
    // the new values. Regions that are not linked are updated without a call.
    if (RgnUpdateFormat(&e, rc.bMask)) {
        (void)FmtRegionEntryWrite(t, DWORD(i), e);
        if (e.bKind == kFmtRegionLinked)
            EngCallHook(g_engHooks.pfnRegionChanged, e.dwId);
    }
    // The position is taken on every pass, whatever the update mask says, since text before the
    // region may have moved it.
    RgnBeginFields(&e);
    (void)FmtRegionEntryWrite(t, DWORD(i), e);
    if (e.bKind == kFmtRegionLinked)
        RgnOpen(i, e.dwId, /*bGrow=*/true);
    return ActMove;
}

// A begin code pasted from another document's table: adopted into this document's own table
// when it came from this very document, else deleted.
int RgnAdopt(const RGNCODE& rc)
{
    FMTREGIONTABLE foreign;
    if (!FmtRegionTableRead(rc.wPacket, &foreign))
        return ActDelete;
    const WCHAR16* pwzName = EngCallHook(g_engHooks.pfnDocFullName, LPCWSTR16(nullptr));
    const UINT cchName = RgnNameLength(pwzName);
    // The length tests come first: a null name has length 0 and never reaches the comparison. Both
    // names must match character for character, and the document must have a file name.
    if (EngCallHook(g_engHooks.pfnDocHasFileName, FALSE) == FALSE || cchName == 0 || foreign.name.size() != cchName ||
        !std::equal(foreign.name.begin(), foreign.name.end(), pwzName))
        return ActDelete;
    WORD wOwn = FmtRegionOwnTable();
    if (wOwn == 0)
        wOwn = FmtRegionTableCreate();
    FMTREGIONTABLE own;
    if (wOwn == 0 || !FmtRegionTableRead(wOwn, &own))
        return ActIgnore;
    // An id names one entry in a table, so a second begin code with an id that is already in the
    // document's own table is not taken in.
    if (FmtRegionFind(own, rc.dwId, nullptr) >= 0)
        return ActDelete;
    FMTREGIONENTRY from{};
    FMTREGIONENTRY e{};
    e.dwId = rc.dwId;
    // The kind carries over from the foreign table's entry; an id without an entry there gets kind
    // 0. Format and position come from the cursor, not from the foreign entry.
    e.bKind = FmtRegionFind(foreign, rc.dwId, &from) >= 0 ? from.bKind : BYTE(0);
    e.bLinkType = rc.bType;
    RgnFormatFields(&e);
    RgnBeginFields(&e);
    if (!RgnAppend(&own, e)) {
        (void)EngQueueNoticeCode(kFmtNoticePacketWrite);
        return ActIgnore;
    }
    (void)deletePrefix(RgnArea(), rc.wPacket);
    (void)incrementPrefixCount(RgnArea(), wOwn);
    // The code's use of the packet has moved from the foreign table to the own one, and its id
    // word is now changed in place, which keeps the code's size.
    FmtPutWord(rc.c.pIds, wOwn);
    // rc.wPacket still holds the foreign packet id, so the own table is passed separately.
    return RgnApplyBegin(wOwn, rc);
}

// The entry of the region code after the cursor (not a Pubnet link) in its readable table: its
// index, or -1.
LONG RgnCodeEntry(RGNCODE* pCode, FMTREGIONTABLE* pTable, FMTREGIONENTRY* pEntry)
{
    if (!RgnCodeRead(pCode) || pCode->bType == kFmtRegionLinkPubnet || !FmtRegionTableRead(pCode->wPacket, pTable))
        return -1;
    return FmtRegionFind(*pTable, pCode->dwId, pEntry);
}

} // namespace

// Reads and checks the header and name of a region table. *pTable is written only when every check
// has passed; the entries themselves are left to FmtRegionEntryRead.
bool FmtRegionTableRead(WORD wPacket, FMTREGIONTABLE* pTable)
{
    PFXAREA* pArea = RgnArea();
    if (pArea == nullptr || wPacket == 0 || getPrefixType(pArea, wPacket) != kFmtRegionTableType)
        return false;
    const LONG cb = getPrefixSize(pArea, wPacket);
    BYTE ab[kFmtRegionHeaderFixed];
    if (cb < LONG(kFmtRegionHeaderMin) || readPrefixData(pArea, wPacket, 0, ab, sizeof ab) != LONG(sizeof ab))
        return false;
    FMTREGIONTABLE t;
    t.wPacket = wPacket;
    t.wEntryOffset = WdsGetU16(ab);
    t.cEntries = WdsGetU32(ab + 2);
    t.dwNextId = WdsGetU32(ab + 6);
    t.cbPacket = cb;
    if (t.wEntryOffset < kFmtRegionHeaderMin || LONG(t.wEntryOffset) > cb)
        return false;
    // The sum is taken in 64 bits because the count is a 32-bit value from the packet: a huge
    // count would wrap in 32 bits and seem to fit.
    if (uint64_t(t.wEntryOffset) + uint64_t(t.cEntries) * kFmtRegionEntrySize > uint64_t(cb))
        return false;
    // The name must end inside the header.
    const LONG cbName = LONG(t.wEntryOffset) - LONG(kFmtRegionHeaderFixed);
    std::vector<BYTE> name(size_t(cbName), 0);
    if (readPrefixData(pArea, wPacket, kFmtRegionHeaderFixed, name.data(), cbName) != cbName)
        return false;
    bool bEnded = false;
    // Reads whole characters up to the first zero one: 6 name bytes give characters at 0, 2 and 4,
    // and an odd last byte is ignored. Without a zero character the table is refused.
    for (LONG k = 0; k + 1 < cbName; k += 2) {
        const WCHAR16 ch = WdsGetU16(name.data() + k);
        if (ch == 0) {
            bEnded = true;
            break;
        }
        t.name.push_back(ch);
    }
    if (!bEnded)
        return false;
    *pTable = std::move(t);
    return true;
}

WORD FmtRegionOwnTable()
{
    PFXAREA* pArea = RgnArea();
    if (pArea == nullptr)
        return 0;
    // Walks the packets of the region table type in order of id, asking again from id + 1 until 0
    // comes back. The first one flagged as the document's own wins; tables that came in with
    // pasted text are passed over.
    for (DWORD id = getPrefix(pArea, kFmtRegionTableType, 1); id != 0; id = getPrefix(pArea, kFmtRegionTableType, id + 1)) {
        if ((getPrefixFlags(pArea, id) & kFmtRegionTableOwn) != 0)
            return WORD(id);
    }
    return 0;
}

// Decodes one entry from its fixed byte offsets, which FmtRegionEntryWrite must match. On an index
// past the count or a short read it answers false and leaves *pEntry alone.
bool FmtRegionEntryRead(const FMTREGIONTABLE& t, DWORD i, FMTREGIONENTRY* pEntry)
{
    BYTE ab[kFmtRegionEntrySize];
    if (i >= t.cEntries ||
        readPrefixData(RgnArea(), t.wPacket, RgnEntryOffset(t, i), ab, sizeof ab) != LONG(sizeof ab))
        return false;
    FMTREGIONENTRY& e = *pEntry;
    e.dwId = WdsGetU32(ab);
    e.dwBegin = WdsGetU32(ab + 4);
    e.dwEnd = WdsGetU32(ab + 8);
    e.wBeginLine = WdsGetU16(ab + 12);
    e.wBeginV = WdsGetU16(ab + 14);
    e.wEndLine = WdsGetU16(ab + 16);
    e.wEndBottom = WdsGetU16(ab + 18);
    e.wFont = WdsGetU16(ab + 20);
    e.wFontSize = WdsGetU16(ab + 22);
    e.wAttr = WdsGetU16(ab + 24);
    std::copy(ab + 26, ab + 29, e.abFontAttr);
    e.bKind = ab[29];
    e.bLinkType = ab[30];
    return true;
}

bool FmtRegionEntryWrite(const FMTREGIONTABLE& t, DWORD i, const FMTREGIONENTRY& e)
{
    BYTE ab[kFmtRegionEntrySize];
    WdsPutU32(ab, e.dwId);
    WdsPutU32(ab + 4, e.dwBegin);
    WdsPutU32(ab + 8, e.dwEnd);
    WdsPutU16(ab + 12, e.wBeginLine);
    WdsPutU16(ab + 14, e.wBeginV);
    WdsPutU16(ab + 16, e.wEndLine);
    WdsPutU16(ab + 18, e.wEndBottom);
    WdsPutU16(ab + 20, e.wFont);
    WdsPutU16(ab + 22, e.wFontSize);
    WdsPutU16(ab + 24, e.wAttr);
    std::copy(e.abFontAttr, e.abFontAttr + 3, ab + 26);
    ab[29] = e.bKind;
    ab[30] = e.bLinkType;
    // The index is checked against the count in t, not in the packet. A caller that changes the
    // number of entries must therefore pass a record with the new count.
    return i < t.cEntries &&
           writePrefixData(RgnArea(), t.wPacket, RgnEntryOffset(t, i), ab, sizeof ab) == LONG(sizeof ab);
}

// Searches from entry 0 and answers the first match. -1 stands both for an id that is not there
// and for an entry that cannot be read; *pEntry is then unchanged. pEntry may be null when only
// the index is wanted.
LONG FmtRegionFind(const FMTREGIONTABLE& t, DWORD dwId, FMTREGIONENTRY* pEntry)
{
    FMTREGIONENTRY e{};
    for (DWORD i = 0; i < t.cEntries; ++i) {
        if (!FmtRegionEntryRead(t, i, &e))
            return -1;
        if (e.dwId != dwId)
            continue;
        if (pEntry != nullptr)
            *pEntry = e;
        return LONG(i);
    }
    return -1;
}

WORD FmtRegionTableCreate()
{
    PFXAREA* pArea = RgnArea();
    const WCHAR16* pwzName = EngCallHook(g_engHooks.pfnDocFullName, LPCWSTR16(nullptr));
    const UINT cchName = RgnNameLength(pwzName);
    FMTREGIONTABLE t;
    t.wEntryOffset = WORD(kFmtRegionHeaderMin + 2 * cchName);
    t.cEntries = 0;
    t.dwNextId = 0;
    // The new packet holds the header and name with no entries yet; RgnAppend grows it. Without a
    // packet area the id stays 0 and takes the same path as a failed allocation.
    const DWORD id = pArea != nullptr ? newPrefix(pArea, kFmtRegionTableType, kFmtRegionTableOwn, t.wEntryOffset) : 0;
    if (id == 0) {
        (void)EngQueueNoticeCode(kFmtNoticeNoMemory);
        return 0;
    }
    t.wPacket = WORD(id);
    // One character more than the name, zero-filled, provides the terminator that
    // FmtRegionTableRead insists on, even for an empty name.
    std::vector<BYTE> name(2 * (size_t(cchName) + 1), 0);
    for (UINT k = 0; k < cchName; ++k)
        WdsPutU16(name.data() + 2 * k, pwzName[k]);
    // A packet that is only partly written is deleted again, so FmtRegionOwnTable cannot find an
    // unfinished table later.
    if (!RgnWriteHeader(t) ||
        writePrefixData(pArea, id, kFmtRegionHeaderFixed, name.data(), LONG(name.size())) != LONG(name.size())) {
        (void)deletePrefix(pArea, id);
        (void)EngQueueNoticeCode(kFmtNoticeNoRegionTable);
        return 0;
    }
    return WORD(id);
}

// Links the selected text: puts a begin code and an end code around it and adds an entry to the
// own table, which gains one use for each of the two codes. The answer is 0 on failure too;
// failures show only as queued notices.
int CreateRegionLink(CQMToken* pToken)
{
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    if (!RgnSelection(&dwStart, &dwEnd)) {
        (void)EngQueueNoticeCode(kFmtNoticeNoSelection);
        return 0;
    }
    WORD wTable = FmtRegionOwnTable();
    if (wTable == 0)
        wTable = FmtRegionTableCreate();
    FMTREGIONTABLE t;
    if (wTable == 0 || !FmtRegionTableRead(wTable, &t)) {
        (void)EngQueueNoticeCode(kFmtNoticeNoRegionTable);
        return 0;
    }
    FMTREGIONENTRY e{};
    // The id is used up only when RgnAppend raises the next id, so a command that fails before
    // that leaves it for the next link.
    e.dwId = t.dwNextId;
    e.bKind = kFmtRegionLinked;
    e.bLinkType = pToken != nullptr && pToken->HasParam(0) ? pToken->GetParamByte(0) : BYTE(kFmtRegionLinkOle);
    const std::vector<BYTE> begin = RgnCode(kFmtCodeRegionBegin, wTable, e.dwId, kFmtRegionUpdateAll, e.bLinkType);
    const std::vector<BYTE> end = RgnCode(kFmtCodeRegionEnd, wTable, e.dwId, 0, e.bLinkType);
    // The begin code at the selection's start, with the formatting state there.
    RgnMoveTo(dwStart);
    // The cursor must already stand at the start of the selection, as both calls read the state
    // there. The begin offset is taken before the insertion and so is the offset of the begin code
    // itself, which the undo steps below rely on.
    RgnFormatFields(&e);
    RgnBeginFields(&e);
    try {
        EngInsertBytes(begin.data(), DWORD(begin.size()), 0);
    } catch (const CQuillmarkException&) {
        (void)EngQueueNoticeCode(kFmtNoticeNoMemory);
        return 0;
    }
    (void)EngMarkDirty(LONG(begin.size()));
    // Both ends are held as offsets by now, so the selection can be switched off before the text
    // moves under it.
    CQMToken selectOff(kCmdSelectOff);
    EngCallHook(g_engHooks.pfnEndCommand, &selectOff);
    // The end code at its end, which the begin code moved on; without room the begin code goes.
    RgnMoveTo(dwEnd + DWORD(begin.size()));
    // The end code is not in the text yet, so dwEnd is the offset it will start at. For a
    // selection from 100 to 150 and a begin code of 20 bytes, the entry holds 100 and 170.
    RgnEndFields(&e);
    try {
        EngInsertBytes(end.data(), DWORD(end.size()), 0);
    } catch (const CQuillmarkException&) {
        RgnMoveTo(e.dwBegin);
        EngDeleteBytesChunked(DWORD(begin.size()));
        (void)EngQueueNoticeCode(kFmtNoticeNoMemory);
        return 0;
    }
    (void)EngMarkDirty(LONG(end.size()));
    // The entry is written once both codes are in place; when it cannot be, the codes go again.
    if (!RgnAppend(&t, e)) {
        // The cursor still stands before the end code, so that one is deleted first; then it moves
        // back to the begin code.
        EngDeleteBytesChunked(DWORD(end.size()));
        RgnMoveTo(e.dwBegin);
        EngDeleteBytesChunked(DWORD(begin.size()));
        (void)EngQueueNoticeCode(kFmtNoticePacketWrite);
        return 0;
    }
    (void)incrementPrefixCount(RgnArea(), wTable);
    (void)incrementPrefixCount(RgnArea(), wTable);
    return 0;
}

// In replay the entry is refreshed through whatever table the code names, and nothing is deleted
// or adopted. Otherwise a code without an existing packet is deleted, one naming the own table is
// applied, and one naming another packet goes to RgnAdopt. Pubnet links are stepped over in both
// cases.
int FmtRegionBegin(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    RGNCODE rc;
    // A code that cannot be read is removed, but replay steps over it and leaves the text as it
    // is.
    if (!RgnCodeRead(&rc))
        return replay != 0 ? ActMove : ActDelete;
    if (rc.bType == kFmtRegionLinkPubnet)
        return ActMove;
    if (replay != 0)
        return RgnApplyBegin(rc.wPacket, rc);
    if (rc.wPacket == 0 || getPrefixType(RgnArea(), rc.wPacket) == 0)
        return ActDelete;
    if (rc.wPacket == FmtRegionOwnTable())
        return RgnApplyBegin(rc.wPacket, rc);
    return RgnAdopt(rc);
}

// Completes the entry that FmtRegionBegin started: stores the end offset, last line and bottom,
// then takes the region out of the open ones. It uses the table the code itself names and acts the
// same in replay.
int FmtRegionEnd(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    RGNCODE rc;
    if (!RgnCodeRead(&rc) || rc.bType == kFmtRegionLinkPubnet)
        return ActMove;
    FMTREGIONTABLE t;
    FMTREGIONENTRY e{};
    if (!FmtRegionTableRead(rc.wPacket, &t))
        return ActIgnore;
    const LONG i = FmtRegionFind(t, rc.dwId, &e);
    if (i < 0)
        return ActIgnore;
    RgnEndFields(&e);
    (void)FmtRegionEntryWrite(t, DWORD(i), e);
    RgnClose(e.dwId);
    return ActMove;
}

namespace {

// Stepping back over a region code: the edge of its entry that the code marks moves to the
// cursor. Answers the entry's index, -1 when the code names no entry.
LONG RgnEdgeBack(DWORD FMTREGIONENTRY::*edge, FMTREGIONENTRY* pEntry)
{
    // The member pointer selects dwBegin or dwEnd, so one function serves both codes; the line and
    // vertical fields keep their values from the last forward pass.
    RGNCODE rc;
    FMTREGIONTABLE t;
    const LONG i = RgnCodeEntry(&rc, &t, pEntry);
    if (i < 0)
        return i;
    pEntry->*edge = EngTextCursorOffset();
    (void)FmtRegionEntryWrite(t, DWORD(i), *pEntry);
    return i;
}

}   // namespace

// Going back over the begin code leaves the region, so it is closed, the reverse of
// FmtRegionBegin.
void FmtRegionBeginBack()
{
    FMTREGIONENTRY e{};
    if (RgnEdgeBack(&FMTREGIONENTRY::dwBegin, &e) >= 0)
        RgnClose(e.dwId);
}

// Going back over the end code enters the region again, so a linked one is reopened, but only in a
// slot that is already there: without a free slot it is not recorded as open.
void FmtRegionEndBack()
{
    FMTREGIONENTRY e{};
    const LONG i = RgnEdgeBack(&FMTREGIONENTRY::dwEnd, &e);
    if (i >= 0 && e.bKind == kFmtRegionLinked)
        RgnOpen(i, e.dwId, /*bGrow=*/false);
}

// Answers 0 with the region's lines, top and bottom and the height of its page, or 1 when the own
// table or the id is not found; the outputs are not written then.
int FmtRegionLocate(DWORD dwId, WORD* pwFirstLine, WORD* pwLastLine, WORD* pwTop, WORD* pwBottom,
                    LONG* plPageBottom)
{
    FMTREGIONTABLE t;
    FMTREGIONENTRY e{};
    const WORD wTable = FmtRegionOwnTable();
    if (wTable == 0 || !FmtRegionTableRead(wTable, &t))
        return 1;
    const LONG i = FmtRegionFind(t, dwId, &e);
    if (i < 0)
        return 1;
    // Looking a region up also marks it as linked, and this is stored: from here on RgnApplyBegin
    // opens it and reports its format changes.
    e.bKind = kFmtRegionLinked;
    (void)FmtRegionEntryWrite(t, DWORD(i), e);
    // An offset with its top bit set, negative as a LONG, counts as a begin that formatting has
    // not reached yet.
    if (LONG(e.dwBegin) < 0) {
        // Formats on until the begin code has been passed, or the text ends.
        const BYTE hMark = EngMarkSave();
        while (LONG(e.dwBegin) < 0) {
            const WORD w = FmtCodeAdvance();
            if (w == 0)
                break;
            // The begin handler writes the position into the packet, not into e, so the entry is
            // read again after each begin code. If the text ends first, the values stay as last
            // read.
            if (w == kFmtCodeRegionBegin)
                (void)FmtRegionEntryRead(t, DWORD(i), &e);
        }
        EngMarkReturn(hMark);
    }
    *pwFirstLine = e.wBeginLine;
    *pwLastLine = e.wEndLine;
    *pwTop = e.wBeginV;
    *pwBottom = e.wEndBottom;
    // The bottom of the page holding the first line: its height in the view's measure.
    *plPageBottom = 0;
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    for (DWORD iPage = 0; iPage < pPages->cRecords; ++iPage) {
        const auto* p = static_cast<const DSPPAGE*>(DAMlock(pPages, iPage));
        if (p != nullptr && e.wBeginLine >= p->firstLine && e.wBeginLine - p->firstLine < p->lineCount) {
            *plPageBottom = EngCallHook(g_engHooks.pfnPageHeight, LONG(0), *p);
            break;
        }
    }
    return 0;
}

// Takes a region's entry out of the own table; the codes in the text are not touched. 1 means that
// there is no such region, kFmtNoticePacketWrite that the packet could not be read or changed.
int FmtRegionRemove(DWORD dwId)
{
    FMTREGIONTABLE t;
    const WORD wTable = FmtRegionOwnTable();
    if (wTable == 0 || !FmtRegionTableRead(wTable, &t))
        return 1;
    const LONG i = FmtRegionFind(t, dwId, nullptr);
    if (i < 0)
        return 1;
    // Every entry goes, the only one too: a region whose codes are gone must not be found.
    FMTREGIONENTRY last{};
    // The last entry is read before the packet is cut, because it will fill the gap. The order of
    // entries is not kept: removing index 1 of 4 puts entry 3 at index 1 and leaves 3 entries.
    if (!FmtRegionEntryRead(t, t.cEntries - 1, &last))
        return kFmtNoticePacketWrite;
    if (setPrefixSize(RgnArea(), wTable, RgnEntryOffset(t, t.cEntries - 1)) != 0) {
        (void)EngQueueNoticeCode(kFmtNoticePacketWrite);
        return kFmtNoticePacketWrite;
    }
    // The next id stays as it was, so a later link does not get the id of the removed region.
    FMTREGIONTABLE shrunk = t;
    --shrunk.cEntries;
    shrunk.cbPacket = RgnEntryOffset(t, t.cEntries - 1);
    // When the removed entry was itself the last one, cutting the packet was enough and there is
    // no gap to fill.
    if (DWORD(i) < shrunk.cEntries)
        (void)FmtRegionEntryWrite(shrunk, DWORD(i), last);
    if (!RgnWriteHeader(shrunk)) {
        (void)EngQueueNoticeCode(kFmtNoticePacketWrite);
        return kFmtNoticePacketWrite;
    }
    return 0;
}

// Stores a new document name in the own table, which RgnAdopt compares to recognise codes from
// this document. Without a readable own table there is nothing to rename and the answer is 0.
int FmtRegionTableRename(const WCHAR16* pwzName)
{
    FMTREGIONTABLE t;
    const WORD wTable = FmtRegionOwnTable();
    if (wTable == 0 || !FmtRegionTableRead(wTable, &t))
        return 0;
    const UINT cchName = RgnNameLength(pwzName);
    // The header grows for a longer name but does not shrink for a shorter one, whose unused room
    // is filled with zeros. The result must fit the 16-bit entry offset.
    const DWORD cbHeaderNew = std::max<DWORD>(t.wEntryOffset, kFmtRegionHeaderMin + 2 * cchName);
    if (cbHeaderNew > 0xFFFF)
        return 1;
    // Bytes in the packet behind the last entry are not counted, so the rewritten packet ends
    // right after its entries.
    const DWORD cbEntries = t.cEntries * kFmtRegionEntrySize;
    // The work buffers are sized from the tables, old and new: no entry count or name length
    // overruns them.
    std::vector<BYTE> oldBytes;
    std::vector<BYTE> newBytes;
    try {
        oldBytes.resize(size_t(t.cbPacket));
        newBytes.assign(size_t(cbHeaderNew + cbEntries), 0);
    } catch (const std::bad_alloc&) {
        (void)EngQueueNoticeCode(kFmtNoticeNoMemory);
        return 1;
    }
    PFXAREA* pArea = RgnArea();
    // The whole old packet is kept so that it can be put back if the rewrite fails.
    if (readPrefixData(pArea, wTable, 0, oldBytes.data(), t.cbPacket) != t.cbPacket)
        return kFmtNoticePacketWrite;
    WdsPutU16(newBytes.data(), WORD(cbHeaderNew));
    WdsPutU32(newBytes.data() + 2, t.cEntries);
    WdsPutU32(newBytes.data() + 6, t.dwNextId);
    for (UINT k = 0; k < cchName; ++k)
        WdsPutU16(newBytes.data() + kFmtRegionHeaderFixed + 2 * k, pwzName[k]);
    // The entries move as one block behind the new header. They hold no offsets into the packet,
    // so their bytes need no change.
    std::copy_n(oldBytes.begin() + t.wEntryOffset, cbEntries, newBytes.begin() + cbHeaderNew);
    // Resizing comes before writing, since the new contents may be longer than the old. If either
    // fails, the old size and then the old bytes are put back.
    if (setPrefixSize(pArea, wTable, LONG(newBytes.size())) != 0 ||
        writePrefixData(pArea, wTable, 0, newBytes.data(), LONG(newBytes.size())) != LONG(newBytes.size())) {
        (void)setPrefixSize(pArea, wTable, t.cbPacket);
        (void)writePrefixData(pArea, wTable, 0, oldBytes.data(), t.cbPacket);
        (void)EngQueueNoticeCode(kFmtNoticePacketWrite);
        return kFmtNoticePacketWrite;
    }
    return 0;
}
