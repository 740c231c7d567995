// tblkeys.cpp: the key-index upkeep of the table engine: document and table deletion, dropping
// a box of records, renumbering after row and column changes, moving records on split and join.
#include "tables/tblkeys.h"

#include "tables/calc/calcrec.h"
#include "tables/calc/refadjust.h"
#include "engine/engstate.h"
#include "engine/indexedit.h"
#include "engine/namedentries.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/wds/wds.h"
#include "tables/tblnames.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

using TKKEY = std::array<WORD, kKeyWords>;

// The cursor starts at the low key and fPastEnd at 0, so a walk or delete given this range begins
// at the first key of the box. With the default mask 0, entries are not filtered by their flag
// word.
KEYRANGE TkBox(const TKKEY& low, const TKKEY& high, WORD wMask = 0)
{
    KEYRANGE r{};
    r.wMask = wMask;
    std::memcpy(r.awLow, low.data(), sizeof r.awLow);
    std::memcpy(r.awHigh, high.data(), sizeof r.awHigh);
    std::memcpy(r.awCur, low.data(), sizeof r.awCur);
    return r;
}

// Deletes a box of entries (mask 0) and then the long texts of the same box.
void TkDeleteBox(const TKKEY& low, const TKKEY& high, bool fLongTexts)
{
    // The record delete gets r by pointer, so the long texts below get a newly built range and do
    // not depend on the state in which r was left.
    KEYRANGE r = TkBox(low, high);
    (void)EngKeyRangeDelete(&r);
    if (fLongTexts)
        CalcDeleteLongTexts(TkBox(low, high));
}

}  // namespace

void EngKeyIndexDeleteDocument(WORD wDocWord)
{
    const WORD w = wDocWord;
    // The plain class stops at kCalcLast in the last three words, while the classes below run to
    // 0xFFFF. A plain-class key with a word above kCalcLast therefore stays in the index.
    TkDeleteBox({w, 0, 0, 0}, {w, kCalcLast, kCalcLast, kCalcLast}, true);
    for (const WORD bClass : {WORD(1), WORD(3), WORD(4), WORD(0xFF)}) {
        // The class goes into the high byte: document 5 with class 3 gives 0x0305. This needs a
        // document word whose high byte is 0.
        const WORD w2 = WORD(w | (bClass << 8));
        TkDeleteBox({w2, 0, 0, 0}, {w2, 0xFFFF, 0xFFFF, 0xFFFF}, false);
    }
    const WORD wTables = WORD(w | kCalcClassTables);
    // These entries hold 0 in the second word, the kind in the row word and the packet id in the
    // fourth, so one box per kind covers all ids.
    for (const WORD wRow : {kCalcTableRow, kCalcFloatRow, kCalcTableExtraRow})
        TkDeleteBox({wTables, 0, wRow, 0}, {wTables, 0, wRow, 0xFFFF}, false);
    CalcFreeTextList(BYTE(w & 0xFF));
}

void TblDropRangeReferences(KEYRANGE* pRange)
{
    // The walk stays valid across the drops: each drop is of the entry just delivered, and the
    // next step seeks afresh from the cursor key past it.
    std::memcpy(pRange->awCur, pRange->awLow, sizeof pRange->awCur);
    // With the cursor set back to the low key, this lets a range that was already walked to its
    // end be passed in again.
    pRange->fPastEnd = 0;
    // The keys are collected first and dropped only after the walk has ended, so changes a drop
    // makes to the index cannot disturb the cursor.
    std::vector<TKKEY> keys;
    KEYRESULT r{};
    while (EngKeyIndexNext(pRange, &r) == kKeyNextFound)
        keys.push_back({r.awKey[0], r.awKey[1], r.awKey[2], r.awKey[3]});
    for (const TKKEY& k : keys)
        TblDropCellReference(k[0], k[1], k[2], k[3]);
    // Long texts without a record of their own (the record went before them) go as well.
    if (pRange->wMask == 0)
        CalcDeleteLongTexts(*pRange);
}

// The two bits work independently. Records carry the table id in the second key word and go as a
// box. The class entries carry it in the fourth word and are sought one at a time. A floating
// cell's entry is not touched here; TblReleaseTable removes that one.
void TblDeleteTableKeys(WORD wDocWord, WORD wTable, UINT uWhat)
{
    if ((uWhat & kTblKeysRecords) != 0)
        TkDeleteBox({wDocWord, wTable, 0, 0}, {wDocWord, wTable, kCalcLast, kCalcLast}, true);
    if ((uWhat & kTblKeysEntries) != 0) {
        const WORD wTables = WORD(wDocWord | kCalcClassTables);
        for (const WORD wRow : {kCalcTableRow, kCalcTableExtraRow}) {
            KEYRESULT seek{{wTables, 0, wRow, wTable}, nullptr, 0, 0};
            // A seek can succeed without an exact match, so the entry is removed only when the
            // status says found and a block is given. A table without such an entry is no error.
            if (EngKeyIndexSeek(&seek) == 0 && seek.bStatus == kKeyFound && seek.pBlock != nullptr)
                EngKeyIndexRemoveEntry(seek.pBlock, seek.offEntry);
        }
    }
}

// Works in three stages: copy the entries and texts out, delete the source box, then insert the
// copies under their new keys. Nothing is written before the source is gone, so rows 5 to 9 can
// move to 6 to 10 without one record overwriting the next.
void TblMoveCellRecords(const WORD* pawLow, const WORD* pawHigh, WORD wTable, int nRows, int nColumns)
{
    struct TAKEN {
        TKKEY key;
        std::vector<BYTE> entry;
    };
    KEYRANGE range = TkBox({pawLow[0], pawLow[1], pawLow[2], pawLow[3]}, {pawHigh[0], pawHigh[1], pawHigh[2], pawHigh[3]});
    std::vector<TAKEN> taken;
    KEYRESULT r{};
    while (EngKeyIndexNext(&range, &r) == kKeyNextFound) {
        const BYTE* pEntry = r.pBlock + r.offEntry;
        // r points into an index block, which the delete and the inserts below change, so the
        // whole entry is copied by its own length.
        taken.push_back({{r.awKey[0], r.awKey[1], r.awKey[2], r.awKey[3]},
                         std::vector<BYTE>(pEntry, pEntry + KeyEntryLength(pEntry))});
    }
    const std::vector<TKKEY> texts = CalcLongTextKeys(range);
    // The target key of a source key; false when it falls outside a table's box.
    auto target = [&](const TKKEY& k, TKKEY* pTo) {
        // The sum is made in long so that a result below 0 or above the limit is seen and not
        // wrapped into a WORD. Row 2 moved by -3 gives -1 and is refused; as a WORD it would be
        // 0xFFFF.
        const long lRow = long(k[2]) + nRows;
        const long lColumn = long(k[3]) + nColumns;
        if (lRow < 0 || lColumn < 0 || lRow > kCalcLast || lColumn > kCalcLast)
            return false;
        *pTo = {k[0], wTable, WORD(lRow), WORD(lColumn)};
        return true;
    };
    // The long texts first, taken up whole before any is written back.
    struct TEXT {
        TKKEY to;
        std::vector<BYTE> bytes;
    };
    std::vector<TEXT> movedTexts;
    for (const TKKEY& k : texts) {
        DWORD dwText = 0;
        WORD cbText = 0;
        TKKEY to{};
        // The find gives an offset and a length in the document's text store. The bytes are copied
        // out at once, before the delete below changes the store.
        if (target(k, &to) && CalcLongTextFind(k.data(), &dwText, &cbText) != 0) {
            const LONGTEXTSTORE* pStore = CalcLongTextStore(BYTE(k[0] & 0xFF), FALSE);
            movedTexts.push_back({to, std::vector<BYTE>(pStore->bytes.begin() + dwText,
                                                         pStore->bytes.begin() + dwText + cbText)});
        }
        // The old text goes even when its target lies outside the limits, so a text that cannot
        // move is dropped just as its record is.
        CalcLongTextDelete(k.data());
    }
    // The walk above has run the cursor of range to its end, so the delete works on a copy rewound
    // to the low key.
    KEYRANGE del = range;
    std::memcpy(del.awCur, del.awLow, sizeof del.awCur);
    del.fPastEnd = 0;
    (void)EngKeyRangeDelete(&del);
    for (TAKEN& t : taken) {
        TKKEY to{};
        if (!target(t.key, &to))
            continue;
        // An entry begins with its key words, two bytes each. Only these are replaced; the rest of
        // the entry moves unchanged.
        for (UINT i = 0; i < kKeyWords; ++i)
            KeyPutWord(t.entry.data() + 2 * i, to[i]);
        (void)EngKeyIndexInsert(t.entry.data());
    }
    // The length fits a WORD because it was read as one by CalcLongTextFind.
    for (const TEXT& t : movedTexts)
        (void)CalcLongTextWrite(t.to.data(), t.bytes.data(), WORD(t.bytes.size()));
}

// The column word of the key is ignored. With row 4, fAfter set and a count of 2, r is 5: the
// record of row 5 moves to row 7 and row 4 stays. References are adjusted while the records still
// stand under their old keys.
void TblRenumberRowsInsert(const WORD* pawCellKey, WORD cCount, BOOL fAfter)
{
    const WORD d = pawCellKey[0];
    const WORD t = pawCellKey[1];
    const WORD r = WORD(pawCellKey[2] + (fAfter != FALSE ? 1 : 0));
    if (cCount == 0)
        return;
    CalcAdjustTableRefs(d, t, FALSE, r, WORD(kCalcLast - cCount), kCalcLast, kCalcAdjustInsert);
    const WORD awLow[kKeyWords] = {d, t, r, 0};
    const WORD awHigh[kKeyWords] = {d, t, kCalcLast, kCalcLast};
    TblMoveCellRecords(awLow, awHigh, t, cCount, 0);
}

void TblRenumberRowsDelete(const WORD* pawCellKey, WORD cCount)
{
    const WORD d = pawCellKey[0];
    const WORD t = pawCellKey[1];
    const WORD r = pawCellKey[2];
    if (cCount == 0)
        return;
    // The sum is made in DWORD so that a large count is clamped to kCalcLast and does not wrap.
    // Row 3 with a count of 2 gives 5, the first row that stays.
    const WORD rEnd = WORD(std::min<DWORD>(DWORD(r) + cCount, kCalcLast));
    CalcAdjustTableRefs(d, t, FALSE, r, rEnd, kCalcLast, kCalcAdjustDelete);
    // The deleted rows must go before the move, since the later rows take over their keys: here
    // rows 3 and 4 go, then row 5 becomes row 3.
    TkDeleteBox({d, t, r, 0}, {d, t, WORD(rEnd - 1), kCalcLast}, true);
    const WORD awLow[kKeyWords] = {d, t, rEnd, 0};
    const WORD awHigh[kKeyWords] = {d, t, kCalcLast, kCalcLast};
    TblMoveCellRecords(awLow, awHigh, t, -int(cCount), 0);
}

void TblRenumberColumnsInsert(const WORD* pawCellKey, WORD cCount, BOOL fAfter)
{
    const WORD d = pawCellKey[0];
    const WORD t = pawCellKey[1];
    const WORD c = WORD(pawCellKey[3] + (fAfter != FALSE ? 1 : 0));
    // A count above kCalcLast is refused because kCalcLast - cCount, used below as a limit and as
    // the box's last column, would wrap.
    if (cCount == 0 || cCount > kCalcLast)
        return;
    CalcAdjustTableRefs(d, t, TRUE, c, WORD(kCalcLast - cCount), kCalcLast, kCalcAdjustInsert);
    // The row words span the whole table and only the column word is narrowed, so the shift takes
    // in column c onward in each row.
    const WORD awLow[kKeyWords] = {d, t, 0, c};
    const WORD awHigh[kKeyWords] = {d, t, kCalcLast, WORD(kCalcLast - cCount)};
    TblMoveCellRecords(awLow, awHigh, t, 0, cCount);
}

void TblRenumberColumnsDelete(const WORD* pawCellKey, WORD cCount)
{
    const WORD d = pawCellKey[0];
    const WORD t = pawCellKey[1];
    const WORD c = pawCellKey[3];
    if (cCount == 0)
        return;
    const WORD cEnd = WORD(std::min<DWORD>(DWORD(c) + cCount, kCalcLast));
    CalcAdjustTableRefs(d, t, TRUE, c, cEnd, kCalcLast, kCalcAdjustDelete);
    // As with rows, the columns are cleared before later ones move onto their keys. Deleting
    // column 2 alone gives cEnd 3: column 2 is cleared in all rows, then column 3 becomes column
    // 2.
    TkDeleteBox({d, t, 0, c}, {d, t, kCalcLast, WORD(cEnd - 1)}, true);
    const WORD awLow[kKeyWords] = {d, t, 0, cEnd};
    const WORD awHigh[kKeyWords] = {d, t, kCalcLast, kCalcLast};
    TblMoveCellRecords(awLow, awHigh, t, 0, -int(cCount));
}

void TblRekeyDroppedColumn(WORD wTable, WORD wColumn)
{
    if (wTable == 0)
        return;
    // The row word is a filler, as the column delete reads only the document, table and column.
    // The document is the current one.
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, 0, wColumn};
    TblRenumberColumnsDelete(awKey, 1);
}

void TblSplitCellData(WORD wDocWord, WORD wFirst, WORD wNew, WORD wSplitRow)
{
    // A split at row 0 would leave the first table no rows, and wSplitRow - 1 below would wrap.
    if (wSplitRow == 0 || wSplitRow > kCalcLast)
        return;
    CalcAdjustTableRefs(wDocWord, wFirst, FALSE, 0, WORD(wSplitRow - 1), 64, kCalcAdjustClamp);
    const WORD awLow[kKeyWords] = {wDocWord, wFirst, wSplitRow, 0};
    const WORD awHigh[kKeyWords] = {wDocWord, wFirst, kCalcLast, kCalcLast};
    // Subtracting the split row makes it row 0 of the new table: with a split at 4, row 6 becomes
    // row 2. The references of the new table are clamped only after this, when the records already
    // stand under wNew.
    TblMoveCellRecords(awLow, awHigh, wNew, -int(wSplitRow), 0);
    CalcAdjustTableRefs(wDocWord, wNew, FALSE, 0, WORD(0x7FFF - wSplitRow), kCalcLast, kCalcAdjustClamp);
}

void TblJoinCellData(WORD wDocWord, WORD wFirst, WORD wSecond, WORD cRows)
{
    CalcAdjustTableRefs(wDocWord, wSecond, FALSE, 0, WORD(kCalcLast - cRows), kCalcLast, kCalcAdjustInsert);
    const WORD awLow[kKeyWords] = {wDocWord, wSecond, 0, 0};
    const WORD awHigh[kKeyWords] = {wDocWord, wSecond, kCalcLast, kCalcLast};
    // With cRows 3, row 0 of the second table becomes row 3 of the first. The cleanup below must
    // follow, because it deletes whatever is still keyed to wSecond.
    TblMoveCellRecords(awLow, awHigh, wFirst, cRows, 0);
    TblDeleteTableKeys(wDocWord, wSecond, kTblKeysRecords | kTblKeysEntries | 0x02);
}

void TblReleaseTable(WORD wPacket)
{
    if (wPacket == 0)
        return;
    const BYTE bDoc = g_eng.doc.bDocNumber;
    // The packet may be a table or a floating cell, and its kind is not asked: the keys of both
    // are cleared, and the kind that does not apply simply finds nothing.
    TblDeleteTableKeys(bDoc, wPacket, kTblKeysRecords | kTblKeysEntries);
    // Packet ids are unique in a document: the same id as a floating cell's key.
    TblDropCellReference(bDoc, 0, 0, wPacket);
    const CALCKEY floatKey{WORD(bDoc | kCalcClassTables), 0, kCalcFloatRow, wPacket};
    DWORD dwFlags = 0;
    if (CalcSeekKey(floatKey, &dwFlags)) {
        // CalcSeekKey only tells whether the entry exists; this second seek supplies the block and
        // offset that the removal needs.
        KEYRESULT seek{{floatKey[0], floatKey[1], floatKey[2], floatKey[3]}, nullptr, 0, 0};
        if (EngKeyIndexSeek(&seek) == 0 && seek.bStatus == kKeyFound && seek.pBlock != nullptr)
            EngKeyIndexRemoveEntry(seek.pBlock, seek.offEntry);
    }
    // The named entries that belong to this packet go last, found by their owner id.
    EngKeyIndexDeleteEntries(bDoc, wPacket);
}

void TblReleaseCellReference(WORD wNameList)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        pArea = g_eng.pfx.pArea;
    TBLNAMEPACKET list;
    // Fails quietly at each step: no list, no packet area, an unreadable packet or a list without
    // its own name leaves the index as it is.
    if (wNameList == 0 || pArea == nullptr || !TblReadNamePacket(pArea, wNameList, &list) || list.tableName.empty())
        return;
    // Names are unique in a document: the entry of the list's name is the one its table made.
    std::vector<WCHAR16> wz(list.tableName.begin(), list.tableName.end());
    // The lookup takes the name as a zero-terminated string, which the copied characters do not
    // include.
    wz.push_back(0);
    BYTE abData[kEngNamedDataMax] = {};
    WORD wSerial = 0;
    const BYTE bDoc = g_eng.doc.bDocNumber;
    if (EngNamedEntryData(bDoc, 0, wz.data(), abData, &wSerial) != 0)
        return;
    if (abData[0] != kEngNameRefTable && abData[0] != kEngNameRefFloat)
        return;
    // The owner's id follows the kind byte, low byte first: 0x34, 0x12 gives 0x1234.
    const WORD wOwner = WORD(abData[1] | abData[2] << 8);
    if (wOwner != 0)
        EngKeyIndexDeleteEntries(bDoc, wOwner);
}

// ---- Name-code location ----

namespace {

// The bytes of a text: a packet's data, or the whole current text for packet 0.
std::vector<BYTE> TextOf(PFXAREA* pArea, WORD wPacket)
{
    std::vector<BYTE> v;
    if (wPacket == 0) {
        // The copy takes the text before the cursor, so the cursor is moved to the end for it and
        // then back to this saved offset. Callers find the insertion point where it was.
        const DWORD dwAt = EngTextCursorOffset();
        const DWORD cb = EngTextLength();
        (void)EngTextMoveForwardLong(LONG(cb - dwAt));
        v.resize(cb);
        // c goes in as the buffer's capacity and comes back as the number of bytes copied, to
        // which the vector is then cut.
        DWORD c = cb;
        EngTextCopyBefore(v.data(), 0, &c);
        v.resize(c);
        EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwAt));
        return v;
    }
    const LONG lSize = pArea != nullptr ? getPrefixSize(pArea, wPacket) : -1;
    if (lSize <= 0)
        return v;
    v.resize(size_t(lSize));
    // A short read gives an empty text, so the scanner never parses a partly filled buffer.
    if (readPrefixData(pArea, wPacket, 0, v.data(), lSize) != lSize)
        v.clear();
    return v;
}

// The ids a child-list packet names: its first 50 bytes read as a count and ids.
std::vector<WORD> ChildIds(PFXAREA* pArea, WORD wPacket)
{
    BYTE ab[50] = {};
    const LONG lSize = std::min<LONG>(getPrefixSize(pArea, wPacket), sizeof ab);
    std::vector<WORD> ids;
    if (lSize < 2 || readPrefixData(pArea, wPacket, 0, ab, lSize) != lSize)
        return ids;
    // The stored count is limited to the ids really present: a 6-byte packet that claims 5 ids
    // yields (6 - 2) / 2 = 2. The 50-byte buffer holds at most 24.
    const UINT c = std::min<UINT>(KeyGetWord(ab), UINT(lSize - 2) / 2);
    for (UINT i = 0; i < c; ++i)
        if (const WORD w = KeyGetWord(ab + 2 + 2 * i); w != 0)
            ids.push_back(w);
    return ids;
}

// Follows one id: a text packet is scanned, a child list's text packets are.
void FollowId(PFXAREA* pArea, NAMELOCATION* pItems, std::vector<BYTE>* pVisited, WORD wId, UINT cItems, BOOL fHidden)
{
    const int nFlags = getPrefixFlags(pArea, wId);
    if (nFlags < 0)
        return;
    if ((nFlags & kTblPfxFlagText) != 0) {
        TblScanStreamForNames(pItems, pVisited, wId, cItems, fHidden);
    } else if ((nFlags & kPfxFlagChildList) != 0) {
        // Only one level is followed: a child that is itself a list, not a text, is passed over.
        for (const WORD w : ChildIds(pArea, wId))
            if (getPrefixFlags(pArea, w) > 0 && (getPrefixFlags(pArea, w) & kTblPfxFlagText) != 0)
                TblScanStreamForNames(pItems, pVisited, w, cItems, fHidden);
    }
}

}  // namespace

void TblScanStreamForNames(NAMELOCATION* pItems, std::vector<BYTE>* pVisited, WORD wPacket, UINT cItems, BOOL fHidden)
{
    // The packet is marked before its codes are followed, so texts that name each other end the
    // recursion. The array is shared, so a text is scanned once, in the mode in which it was first
    // reached.
    if (pVisited == nullptr || wPacket >= pVisited->size() || (*pVisited)[wPacket] != 0)
        return;
    (*pVisited)[wPacket] = 1;
    PFXAREA* pArea = PfxBoundArea() != nullptr ? PfxBoundArea() : g_eng.pfx.pArea;
    const std::vector<BYTE> text = TextOf(pArea, wPacket);
    const size_t cb = text.size();
    // 0 is ordinary text, 1 is inside a 0xF1 region, 2 is between 0x8D and 0x8E. The regions do
    // not nest: a start mark is heeded only in state 0.
    int nState = 0;
    WORD wRegion = 0;
    size_t off = 0;
    while (off < cb) {
        const BYTE b = text[off];
        if (b < 0xD0) {
            if (nState == 0 && b == 0x8D)
                nState = 2;
            else if (nState == 2 && b == 0x8E)
                nState = 0;
            ++off;
            continue;
        }
        if (b >= 0xF0) {
            if (b == 0xF1 && off + 3 < cb) {
                // Subgroup byte 0 opens a region and 1 closes it, but only with the same word:
                // after F1 00 05 00, the bytes F1 01 05 00 end the region and F1 01 06 00 does
                // not.
                const WORD wValue = WORD(text[off + 2] | (text[off + 3] << 8));
                if (nState == 0 && text[off + 1] == 0) {
                    nState = 1;
                    wRegion = wValue;
                } else if (nState == 1 && text[off + 1] == 1 && wValue == wRegion) {
                    nState = 0;
                }
            }
            const BYTE bSize = CrbctSize(b);
            // A code without a usable size counts as one byte, so the scan always moves forward.
            off += bSize == 0 || bSize == 0xFF ? 1 : bSize;
            continue;
        }
        // A variable-length code: its total size after the subgroup byte.
        if (off + 5 > cb)
            break;
        // The size covers the whole code from its first byte. A stored 0 is raised to 1, or the
        // loop would never leave this offset.
        const size_t cbCode = std::max<size_t>(KeyGetWord(text.data() + off + 2), 1);
        const BYTE bFlags = text[off + 4];
        // Ids are read only outside regions and from codes with 0x80 set and 0x40 clear; the
        // others are stepped over by their size.
        if (nState != 0 || (bFlags & 0x40) != 0 || (bFlags & 0x80) == 0 || off + 6 > cb) {
            off += cbCode;
            continue;
        }
        const BYTE bSub = text[off + 1];
        const bool fTableCode = b == 0xD4 && (bSub == 0x2A || bSub == 0x44);
        const UINT cIds = text[off + 5];
        WORD wFirst = 0;
        // Id i fills bytes 6 + 2i and 7 + 2i of the code and must end within both code and text. A
        // 12-byte code thus yields at most three ids, whatever its count byte says.
        for (UINT i = 0; i < cIds && off + 8 + 2 * i <= std::min(cb, off + cbCode); ++i) {
            const WORD wId = KeyGetWord(text.data() + off + 6 + 2 * i);
            if (wId == 0)
                continue;
            if (fTableCode) {
                // Only slot 0 can supply the first id. When that slot is empty, a match in a later
                // slot reports 0.
                if (wFirst == 0 && i == 0)
                    wFirst = wId;
                // A match may be on any id of the list. When two items look for the same id, only
                // the earlier one is filled; a later match in plain mode overwrites the place
                // already stored.
                for (UINT k = 0; k < cItems; ++k) {
                    if (pItems[k].wId != wId)
                        continue;
                    if (fHidden != FALSE) {
                        pItems[k].fHidden = 1;
                    } else {
                        pItems[k].wTextPacket = wPacket;
                        pItems[k].wFirstNamed = wFirst;
                        pItems[k].dwOffset = DWORD(off);
                    }
                    break;
                }
            }
            // Ids of all codes are followed, not just those of table codes, and the hidden mode
            // passes on to the texts they name.
            if (pArea != nullptr)
                FollowId(pArea, pItems, pVisited, wId, cItems, fHidden);
        }
        off += cbCode;
    }
}

void TblLocateNameCodes(NAMELOCATION* pItems, UINT cItems)
{
    PFXAREA* pArea = PfxBoundArea() != nullptr ? PfxBoundArea() : g_eng.pfx.pArea;
    if (pArea == nullptr)
        return;
    // The count asked for id 0 is taken as the number of ids, which sizes the visited array and
    // ends the loop. Packet 0, the main text, is left out.
    const LONG cIds = getPrefixCount(pArea, 0);
    if (cIds <= 0)
        return;
    std::vector<BYTE> visited(size_t(cIds), 0);
    for (LONG id = 1; id < cIds; ++id) {
        const int nFlags = getPrefixFlags(pArea, DWORD(id));
        if (nFlags <= 0)
            continue;
        // One plain use is enough to have the packet scanned in plain mode, which fills an item's
        // place and leaves its hidden flag alone.
        const BOOL fHidden = getHiddenPrefixCount(pArea, DWORD(id)) > 0 && getPrefixCount(pArea, DWORD(id)) <= 0;
        if ((nFlags & kTblPfxFlagText) != 0) {
            TblScanStreamForNames(pItems, &visited, WORD(id), cItems, fHidden);
        } else if ((nFlags & kPfxFlagChildList) != 0) {
            // The children are scanned in the mode worked out for the list packet, not from their
            // own use counts.
            for (const WORD w : ChildIds(pArea, WORD(id)))
                if (getPrefixFlags(pArea, w) > 0 && (getPrefixFlags(pArea, w) & kTblPfxFlagText) != 0)
                    TblScanStreamForNames(pItems, &visited, w, cItems, fHidden);
        }
    }
}
