// cellindex.cpp: the table cell index passes: deleting a key range, rebuilding one table's cell
// entries from its cell codes, and re-keying a whole document's tables and floating cells.
#include "codes/cellindex.h"

#include "commands/dataroutines.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/indexedit.h"
#include "engine/kind3seams.h"
#include "engine/markers.h"
#include "engine/namedentries.h"
#include "engine/pfxcontext.h"
#include "engine/predicates.h"
#include "engine/readers.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "tables/breaktests.h"
#include "tables/calc/calcrec.h"
#include "tables/cellcb.h"
#include "tables/cellindexseams.h"
#include "tables/tblcreate.h"
#include "tables/tblnav.h"
#include "tables/floatcell.h"
#include "tables/recalc.h"
#include "tables/tblnames.h"
#include "tables/tblkeys.h"
#include "tables/tblstruct.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Codes the cell pass reads.
constexpr BYTE kCixColumnGroup = 0xD4;
constexpr BYTE kCixColumnSubgroup = 0x2C;
constexpr BYTE kCixCellGroup = 0xD0;
constexpr BYTE kCixHiddenStart = 0x8D;      // single-byte codes bracketing text passed over
constexpr BYTE kCixHiddenEnd = 0x8E;
constexpr BYTE kCixStretchCode = 0xF1;      // fixed codes bracketing text passed over
constexpr BYTE kCixVarFirst = 0xD0;
constexpr BYTE kCixVarLast = 0xEF;
constexpr BYTE kCixSkipBit = 0x40;          // first data byte of a variable code: pass it over
constexpr BYTE kCixPacketListBit = 0x80;    // first data byte: a packet-id list follows
// The smallest variable code: group, subgroup, size, first data byte, size, group.
constexpr UINT kCixVarMin = 7;
// Cell records.
constexpr BYTE kCixCodeContent = 0x81;
constexpr BYTE kCixCodeFlags = 0x84;
constexpr BYTE kCixCodeSpan = 0x85;
constexpr BYTE kCixCodeFormat = 0x88;
constexpr BYTE kCixCodeNumber = 0x89;
constexpr BYTE kCixSpanNoEntry = 0x80;
constexpr BYTE kCixSpanColumns = 0x7F;
constexpr BYTE kCixFlagsFormatted = 0x40;
// The content description: its data from offset 5, 8 bytes shorter than the record.
constexpr UINT kCixContentDataAt = 5;
constexpr UINT kCixContentOverhead = 8;
constexpr BYTE kCixContentNumber = 30;
constexpr BYTE kCixContentEmpty = 35;
constexpr UINT kCixNumberLengthAt = 9;
constexpr UINT kCixNumberExtra = 11;
constexpr UINT kCixValueBytes = 8;
// The formula store's copy modes.
constexpr WORD kCixCopyFormula = 0x220;
constexpr WORD kCixCopyValue = 0x20;
// Entry flags of a cell entry the pass reads when it stores the entry.
constexpr WORD kCixCellHasValue = 0x0004;
constexpr WORD kCixCellFirst = 0x0001;
// The 11-byte records of the registration list.
constexpr BYTE kCixTableType = 102;
constexpr BYTE kCixFloatType = 103;

struct CIXCOLUMN {
    WORD wAttr;
    BYTE bAttr;
};

void CixKey(WORD* pawKey, WORD k0, WORD k1, WORD k2, WORD k3)
{
    pawKey[0] = k0;
    pawKey[1] = k1;
    pawKey[2] = k2;
    pawKey[3] = k3;
}

KEYRANGE CixRange(WORD k0, WORD k1, WORD k2Low, WORD k2High, WORD k3Low, WORD k3High, WORD wMask)
{
    KEYRANGE r{};
    r.wMask = wMask;
    CixKey(r.awLow, k0, k1, k2Low, k3Low);
    CixKey(r.awHigh, k0, k1, k2High, k3High);
    std::memcpy(r.awCur, r.awLow, sizeof r.awCur);
    return r;
}

// The entry of the key, or null; valid until the index changes.
BYTE* CixSeekEntry(const WORD* pawKey)
{
    KEYRESULT r{};
    std::memcpy(r.awKey, pawKey, sizeof r.awKey);
    if (EngKeyIndexSeek(&r) != 0 || r.bStatus != kKeyFound || r.pBlock == nullptr)
        return nullptr;
    return r.pBlock + r.offEntry;
}

WORD CixFlags(const BYTE* pEntry)
{
    return KeyGetWord(pEntry + kKeyEntryFlagsAt);
}

void CixSetFlags(BYTE* pEntry, WORD wFlags)
{
    KeyPutWord(pEntry + kKeyEntryFlagsAt, wFlags);
}

// Whether an entry of the range passes its mask (the walk starts at the range's low key).
bool CixAnyInRange(KEYRANGE range)
{
    std::memcpy(range.awCur, range.awLow, sizeof range.awCur);
    range.fPastEnd = 0;
    KEYRESULT r{};
    return EngKeyIndexNext(&range, &r) == kKeyNextFound;
}

// Deletes a table's cell entries from the index and from the formula store.
void CixDropCells(WORD wDoc, WORD wTable)
{
    KEYRANGE r = CixRange(wDoc, wTable, 0, kCixCellLast, 0, kCixCellLast, 0);
    TblDropRangeReferences(&r);
}

// The working state of one table's rebuild.
struct CIXPASS {
    WORD wDoc;
    WORD wTable;
    BOOL fAllValues;              // the table entry carries kCixAllValues
    bool fTableFormula = false;   // a formula record was written for some cell
    WORD wRow = 0xFFFF;
    WORD wColumn = 0xFFFF;
    CIXCOLUMN columns[kCixColumns]{};
    BYTE work[kCixWorkBytes];
};

// The offset B of a variable code's data after its packet-id list, or 0 when the list does not
// fit in the cb bytes of the code.
UINT CixDataStart(const BYTE* pCode, UINT cb)
{
    if ((pCode[4] & kCixPacketListBit) == 0)
        return 5;
    if (cb < 6)
        return 0;
    const UINT b = 6u + 2u * pCode[5];
    return b + 3 <= cb ? b : 0;
}

void CixColumnDefinition(CIXPASS& s, const BYTE* pCode, UINT cb)
{
    ++s.wColumn;
    if (s.wColumn >= kCixColumns)
        return;   // a column past the table's room: its cells get no entries
    const UINT b = CixDataStart(pCode, cb);
    CIXCOLUMN col{};
    if (b != 0 && b + 19 + 3 <= cb) {
        col.wAttr = WdsGetU16(pCode + b + 16);
        col.bAttr = pCode[b + 18];
    }
    s.columns[s.wColumn] = col;
}

// The cell records of a 0xD0 cell code read whole into s.work (cb bytes): each record is handled
// in its order; records are read only inside [B + 4 + L, cb - 3). Puts the records into the entry
// built behind the code and stores it.
void CixCellRecords(CIXPASS& s, UINT cb, bool fRecords, bool fFits)
{
    const WORD awKey[kKeyWords] = {s.wDoc, TblCurrentTableNumber(), s.wRow, s.wColumn};
    TBLCELLVALUES& v = g_tblCellValues;
    v.bFlags = 0;
    BYTE bSpan = 1;
    if (s.wColumn < kCixColumns) {
        v.wAttr = s.columns[s.wColumn].wAttr;
        v.bAttr = s.columns[s.wColumn].bAttr;
    } else {
        v.wAttr = 0;
        v.bAttr = 0;
    }
    if (!fRecords)
        return;
    // A cell with no room for its entry, or in a column past the table, is passed over; the
    // span record still moves the column counter so the next cells keep their columns.
    bool fEntry = fFits && s.wColumn < kCixColumns && cb + kKeyEntryMin <= kCixWorkBytes;
    BYTE* const pEntry = s.work + cb;
    const UINT cbRoom = kCixWorkBytes - std::min<UINT>(cb, kCixWorkBytes);
    if (fEntry)
        TblInitKeyEntry(pEntry, awKey);
    bool fValue = false;
    bool fFormula = false;
    const BYTE* pSizes = EngSubRecordSizes();
    const UINT b = CixDataStart(s.work, cb);
    if (b == 0 || b + 4 > cb - 3)
        return;
    const UINT cbLead = WdsGetU16(s.work + b + 2);
    const UINT offEnd = cb - 3;
    UINT off = b + 4 + cbLead;
    while (off < offEnd) {
        const BYTE* pRec = s.work + off;
        // The record's size from the engine's sub-code table (the one the formatter and the
        // cell code writer go by), or from the 16-bit size after its code byte. A size too small
        // for what it claims, or one that runs past the code, ends the cell's records.
        UINT cbRec = pSizes[pRec[0]];
        if (cbRec == kEngSubRecordSized) {
            if (off + 3 > offEnd)
                break;
            cbRec = WdsGetU16(pRec + 1);
            if (cbRec < 3)
                break;
        }
        if (cbRec == 0 || cbRec > offEnd - off)
            break;
        switch (pRec[0]) {
        case kCixCodeContent: {
            if (cbRec <= kCixContentOverhead)
                break;
            const BYTE* pData = pRec + kCixContentDataAt;
            const UINT cbData = cbRec - kCixContentOverhead;
            const bool fNumber = pData[0] == kCixContentNumber && cbData >= kCixNumberLengthAt + 2 &&
                                 cbData == UINT(WdsGetU16(pData + kCixNumberLengthAt)) + kCixNumberExtra;
            const bool fEmpty = pData[0] == kCixContentEmpty && cbData == 1;
            if (fNumber || fEmpty)
                break;
            if (fEntry && TblPutEntryRecord(pEntry, cbRoom, kCixRecFormula, pData, WORD(cbData), kCixCopyFormula) != 0)
                fEntry = false;
            fFormula = true;
            s.fTableFormula = true;
            break;
        }
        case kCixCodeNumber:
            if (!fFormula && !s.fAllValues)
                break;
            if (cbRec < 1 + kCixValueBytes)
                break;
            if (fEntry && TblPutEntryRecord(pEntry, cbRoom, kCixRecValue, pRec + 1, kCixValueBytes, kCixCopyValue) != 0)
                fEntry = false;
            fValue = true;
            break;
        case kCixCodeSpan:
            bSpan = pRec[1];
            s.wColumn = WORD(s.wColumn + (bSpan & kCixSpanColumns) - 1);
            break;
        case kCixCodeFormat:
            if (cbRec < 4)
                break;
            v.wAttr = WdsGetU16(pRec + 1);
            v.bAttr = pRec[3];
            break;
        case kCixCodeFlags:
            v.bFlags = pRec[1];
            break;
        default:
            break;
        }
        off += cbRec;
    }
    if (!fEntry || (bSpan & kCixSpanNoEntry) != 0 || (!fValue && !fFormula))
        return;
    if (v.wAttr != 0 || v.bAttr != 0 || (v.bFlags & kCixFlagsFormatted) != 0) {
        const BYTE abFormat[4] = {BYTE(v.wAttr), BYTE(v.wAttr >> 8), v.bAttr, v.bFlags};
        if (TblPutEntryRecord(pEntry, cbRoom, kCixRecFormat, abFormat, sizeof abFormat, kCixCopyValue) != 0)
            return;
    }
    WORD wFlags = CixFlags(pEntry);
    if (fValue || ((wFlags & kCixCellFirst) != 0 && (wFlags & kCixCellHasValue) != 0))
        wFlags &= WORD(~kCixRebuilt);
    if (fFormula)
        wFlags &= WORD(~kCixNoFormula);
    wFlags &= WORD(~kCixRebuild);
    CixSetFlags(pEntry, wFlags);
    (void)EngKeyIndexInsert(pEntry);
}

// Reads the table's codes from dwStart up to its end, building the cell entries.
void CixReadTable(CIXPASS& s, DWORD dwStart)
{
    CODEREADER rd;
    if (EngReaderOpenAt(&rd, LONG(dwStart)) < 0) {
        EngReaderClear(&rd);
        return;
    }
    bool fInHidden = false;        // between 0x8D and 0x8E
    bool fInStretch = false;       // between an opening and its closing 0xF1 code
    WORD wStretch = 0;             // the word of the opening 0xF1 code
    for (;;) {
        const DWORD dwPos = EngReaderOffset(&rd);
        const int nByte = EngReaderGetByte(&rd);
        if (nByte < 0)
            break;
        const BYTE bLead = BYTE(nByte);
        if (bLead < 0x80)
            continue;
        if (bLead < kCixVarFirst) {
            if (fInHidden) {
                fInHidden = bLead != kCixHiddenEnd;
                continue;
            }
            if (fInStretch)
                continue;
            if (bLead == kCixHiddenStart) {
                fInHidden = true;
                continue;
            }
            if (EngIsNotTableBreak(bLead) != 0)
                continue;
            if (TblIsNotTableEnd(bLead) == 0)
                break;
            if (TblIsNotRowBreak(bLead) == 0) {
                ++s.wRow;
                s.wColumn = 0xFFFF;
            }
            if (TblIsNotCellBreak(bLead) == 0) {
                ++s.wColumn;
                CixCellRecords(s, 0, /*fRecords=*/false, /*fFits=*/false);
            }
            continue;
        }
        // A variable or fixed code: its first bytes tell its size.
        BYTE abHead[4] = {bLead, 0, 0, 0};
        const DWORD cbHead = EdtReadStream(&rd, 3, abHead + 1);
        const UINT cbCode = cbHead == 3 ? ufsize(abHead) : 0;
        const bool fVar = bLead <= kCixVarLast;
        if (cbCode == 0 || (fVar && cbCode < kCixVarMin))
            break;   // a damaged code: nothing after it can be trusted
        if (!fVar) {
            if (bLead == kCixStretchCode && cbCode >= 4) {
                const WORD wWord = WdsGetU16(abHead + 2);
                if (!fInStretch && abHead[1] == 0) {
                    fInStretch = true;
                    wStretch = wWord;
                } else if (fInStretch && abHead[1] == 1 && wWord == wStretch) {
                    fInStretch = false;
                }
            }
            (void)EngReaderReopen(&rd, LONG(dwPos + cbCode));
            continue;
        }
        // The code whole, as far as the work buffer takes it; a longer one is only skipped.
        const bool fFits = cbCode <= kCixWorkBytes;
        std::memcpy(s.work, abHead, 4);
        const UINT cbRead = fFits ? cbCode : 5;
        if (EdtReadStream(&rd, cbRead - 4, s.work + 4) != cbRead - 4)
            break;
        // Past the end the reader has no chunk and the next read ends the walk.
        (void)EngReaderReopen(&rd, LONG(dwPos + cbCode));
        if (fInHidden || fInStretch || (s.work[4] & kCixSkipBit) != 0)
            continue;
        if (bLead == kCixColumnGroup && s.work[1] == kCixColumnSubgroup) {
            CixColumnDefinition(s, s.work, cbRead);
            continue;
        }
        const WORD wCode = WORD(bLead | (s.work[1] << 8));
        if (EngIsNotTableBreak(wCode) != 0)
            continue;
        if (TblIsNotTableEnd(wCode) == 0)
            break;
        if (TblIsNotRowBreak(wCode) == 0) {
            ++s.wRow;
            s.wColumn = 0xFFFF;
        }
        if (TblIsNotCellBreak(wCode) != 0)
            continue;
        ++s.wColumn;
        CixCellRecords(s, fFits ? cbCode : 0, /*fRecords=*/bLead == kCixCellGroup && fFits, fFits);
    }
    EngReaderClear(&rd);
}

}  // namespace

void TblRebuildCellIndex(WORD wDoc, WORD wTable)
{
    if (wTable == 0)
        return;
    const BYTE hMark = EngMarkHere();
    // The table is read from its start: a move is needed only when it is not the current one.
    if ((g_eng.doc.bTableState & kEngTableIn) == 0 || TblCurrentTableNumber() != wTable)
        TblGotoTable(wTable);
    if ((g_eng.doc.bTableState & kEngTableIn) == 0 || TblCurrentTableNumber() != wTable) {
        EngMarkReturn(hMark);
        return;
    }
    // The records are the live copy of the cells' formulas and values; the codes are read in their
    // place, so they take what the records hold first (a formula never written into its code would
    // be lost). The write-back walks the table and comes back to its start.
    TblWriteTableItemsToCodes(wDoc, wTable);
    if ((g_eng.doc.bTableState & kEngTableIn) == 0 || TblCurrentTableNumber() != wTable)
        TblGotoTable(wTable);
    const TBLCELLVALUES saved = g_tblCellValues;
    const DWORD dwStart = TblTableTextOffset();
    CixDropCells(wDoc, wTable);

    WORD awTableKey[kKeyWords];
    CixKey(awTableKey, WORD(kCixObjectClass | wDoc), 0, kCixKindTable, wTable);
    BYTE* pTable = CixSeekEntry(awTableKey);
    if (pTable == nullptr) {
        EngMarkReturn(hMark);
        return;
    }
    const WORD wTableFlags = CixFlags(pTable);
    CixSetFlags(pTable, WORD(wTableFlags & ~(kCixNoFormula | kCixRebuild)));

    const WORD wNumber = TblCurrentTableNumber();
    if (const WORD wList = TblNameListPacket(wNumber); wList != 0)
        (void)EngRebuildTableNameEntries(g_eng.doc.bDocNumber, wNumber, wList);

    auto pass = std::make_unique<CIXPASS>();
    pass->wDoc = wDoc;
    pass->wTable = wTable;
    pass->fAllValues = (wTableFlags & kCixAllValues) != 0;
    CixReadTable(*pass, dwStart);
    g_tblCellValues = saved;

    // The index changed since the first seek: find the table entry again.
    if (BYTE* pAgain = CixSeekEntry(awTableKey); pAgain != nullptr) {
        WORD wFlags = WORD(CixFlags(pAgain) | kCixRebuilt);
        if (!pass->fTableFormula)
            wFlags |= kCixNoFormula;
        CixSetFlags(pAgain, wFlags);
    }
    EngMarkReturn(hMark);
}

void TblRekeyDocument(WORD wDoc, WORD wNewFlags)
{
    const WORD wClass = WORD(kCixObjectClass | wDoc);
    const BYTE hMark = EngMarkHere();
    EngMarkSetFlag40(hMark);

    // Registration: every table and floating-cell packet has an entry unless its code is hidden;
    // new entries and those of hidden objects are flagged for the steps below.
    if (PFXAREA* pArea = PfxBoundArea(); pArea != nullptr) {
        static constexpr BYTE kTypes[] = {kCixTableType, kCixFloatType};
        UINT cObjects = 0;
        for (DWORD id = getPrefixList(pArea, kTypes, 2, 1); id != 0;
             id = id < kPfxMaxId ? getPrefixList(pArea, kTypes, 2, id + 1) : 0)
            ++cObjects;
        auto* pList = cObjects == 0 ? nullptr
                                    : static_cast<NAMELOCATION*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, cObjects * sizeof(NAMELOCATION)));
        if (pList != nullptr) {
            UINT n = 0;
            for (DWORD id = getPrefixList(pArea, kTypes, 2, 1); id != 0 && n < cObjects;
                 id = id < kPfxMaxId ? getPrefixList(pArea, kTypes, 2, id + 1) : 0)
                pList[n++].wId = WORD(id);
            TblLocateNameCodes(pList, n);
            // The main text is not scanned there: an object whose code stands in text kept for
            // undo there (cut, or a paste undone) holds its packet's uses hidden, none plain.
            for (UINT i = 0; i < n; ++i) {
                if (getHiddenPrefixCount(pArea, pList[i].wId) > 0 && getPrefixCount(pArea, pList[i].wId) <= 0)
                    pList[i].fHidden = 1;
            }
            for (UINT i = 0; i < n; ++i) {
                const WORD wKind = getPrefixType(pArea, pList[i].wId) == kCixTableType ? kCixKindTable : kCixKindFloat;
                WORD awKey[kKeyWords];
                CixKey(awKey, wClass, 0, wKind, pList[i].wId);
                const bool fFound = CixSeekEntry(awKey) != nullptr;
                if (!fFound && pList[i].fHidden == 0) {
                    (void)TblAddTableKey(g_eng.doc.bDocNumber, pList[i].wId, wKind);
                    if (CixSeekEntry(awKey) != nullptr) {
                        TblFlagKeyRange(awKey, awKey, kCixRebuild);
                        // Apart: the rebuild flag clears bit 0x800, which kCixAllValues shares.
                        if (wNewFlags != 0)
                            TblFlagKeyRange(awKey, awKey, wNewFlags);
                    }
                } else if (fFound && pList[i].fHidden != 0) {
                    TblFlagKeyRange(awKey, awKey, kCixRebuild);
                }
            }
            EngHeapFree(pList);
        }
    }

    // The dependants of flagged entries go: a floating cell's cell reference and names, a table's
    // cell entries and names.
    KEYRANGE flagged = CixRange(wClass, 0, kCixKindTable, kCixKindFloat, 0, kCixObjectLast, kCixRebuild);
    for (KEYRESULT r{}; EngKeyIndexNext(&flagged, &r) == kKeyNextFound; r = KEYRESULT{}) {
        const WORD wKind = r.awKey[2];
        const WORD wId = r.awKey[3];
        if (wKind == kCixKindFloat) {
            TblDropCellReference(wDoc, 0, 0, wId);
            EngKeyIndexDeleteEntries(wDoc, wId);
        } else if (wId != 0) {
            CixDropCells(wDoc, wId);
            EngKeyIndexDeleteEntries(wDoc, wId);
        }
    }

    // The cell-reference entries: reset on every re-key in that mode, else when one is flagged.
    if ((g_engKind3Seams.bMode & kEngModeRekeyRefs) != 0) {
        g_engKind3Seams.bChangeFlags |= kEngChangeRefsReset;
        EngResetKind3Entries();
    } else if (CixAnyInRange(CixRange(wClass, 0, kCixKindRefs, kCixKindRefs, 0, kCixObjectLast, kCixRebuild))) {
        EngResetKind3Entries();
    }

    // Rebuild, floating cells first, then tables.
    for (const WORD wKind : {kCixKindFloat, kCixKindTable}) {
        const KEYRANGE pending = CixRange(wClass, 0, wKind, wKind, 0, kCixObjectLast, kCixRebuild);
        if (!CixAnyInRange(pending))
            continue;
        const BYTE bObject = wKind == kCixKindFloat ? kEngTableFloatingCell : kEngTableIn;
        BYTE hGuard = kEngMarkNone;
        for (bool fFirst = true;; fFirst = false) {
            const bool fFound = fFirst ? (TblObjectAtCursor(bObject) != FALSE || TblFindNextObject(bObject) != 0)
                                       : TblFindNextObject(bObject) != 0;
            if (!fFound)
                break;
            // The first object found is remembered by a marker, which deletions before it do not
            // move off it; meeting it again means the search went all the way round.
            if (fFirst) {
                hGuard = EngMarkHere();
                EngMarkSetFlag40(hGuard);
            } else if (EngMarkCompare(hGuard) == 2) {
                break;
            }
            // A table is numbered by the table state, a floating cell by its begin code.
            WORD wNumber = TblCurrentTableNumber();
            if (wKind == kCixKindFloat) {
                WORD wNames = 0;
                if (!TblFloatingCellIds(&wNumber, &wNames))
                    wNumber = 0;
            }
            WORD awKey[kKeyWords];
            CixKey(awKey, wClass, 0, wKind, wNumber);
            BYTE* pEntry = CixSeekEntry(awKey);
            if (pEntry != nullptr && (CixFlags(pEntry) & kCixRebuild) != 0) {
                CixSetFlags(pEntry, WORD(CixFlags(pEntry) & ~kCixRebuild));
                if (wKind == kCixKindTable) {
                    TblRebuildCellIndex(wDoc, wNumber);
                } else {
                    if (const WORD wList = TblNameListPacket(wNumber); wList != 0)
                        (void)EngRebuildTableNameEntries(g_eng.doc.bDocNumber, wNumber, wList);
                    WORD awCell[kKeyWords];
                    CixKey(awCell, wDoc, 0, 0, wNumber);
                    TblUpdateCellKey(awCell);
                }
            }
            if (!CixAnyInRange(pending))
                break;
        }
        EngMarkFree(hGuard);
    }

    KEYRANGE refs = CixRange(wClass, 0, kCixKindRefs, kCixKindRefs, 0, kCixObjectLast, 0);
    (void)EngKeyRangeDelete(&refs);
    EngMarkReturn(hMark);
}

void TblIndexLoadedDocument()
{
    if (g_eng.pText == nullptr)
        return;
    // Every cell's record comes back, the numbers' values too: they were the cells' records when
    // the document was saved.
    TblRekeyDocument(g_eng.doc.bDocNumber, kCixAllValues);
}
