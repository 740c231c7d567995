// widthrec.cpp: character-map records and width records: where each character of the program's
// sets sits in a font's table, the font code that shows it, its width in document units, and the
// map cache that lets fonts with equal maps share one character-map record.
#include "format/fonts/fontcache.h"

#include "core/charmap.h"
#include "engine/engstate.h"
#include "engine/reclists.h"
#include "format/fmtstate.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

namespace {

constexpr int kFntSymbolSet = 12;         // bytes of symbol fonts: always the whole 0 to 255
constexpr int kFntSet0Offset = 32;        // set 0's characters are numbered from the space
constexpr int kFntFirstDbcsSet = 15;
constexpr int kFntFixedBitmapAt = 16;     // a fixed-pitch record's bitmap starts at this byte
// The Shift-JIS sets: characters of lead bytes 0x81, 0x82 and 0x83.
constexpr WORD kFntShiftJisCounts[3] = {188, 177, 86};
constexpr BYTE kFntShiftJisCharSet = 128;

int TotalCount(const WIDTHREC& rec)
{
    int n = 0;
    for (WORD c : rec.setCount)
        n += c;
    return n;
}

// Bytes of a fixed-pitch bitmap: each set starts on a new byte.
DWORD BitmapBytes(const WIDTHREC& rec)
{
    DWORD cb = kFntFixedBitmapAt;
    for (WORD c : rec.setCount)
        cb += (c + 7u) / 8u;
    return cb;
}

BYTE* TableAlloc(DWORD cb)
{
    return static_cast<BYTE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, std::max<DWORD>(cb, 1)));
}

WORD EntryAt(const WIDTHREC& rec, int iEntry)
{
    if (rec.table == nullptr || iEntry < 0)
        return 0;
    if (rec.wide) {
        if (static_cast<DWORD>(iEntry) * 2 + 1 >= rec.cbTable)
            return 0;
        return static_cast<WORD>(rec.table[iEntry * 2] | (rec.table[iEntry * 2 + 1] << 8));
    }
    return static_cast<DWORD>(iEntry) < rec.cbTable ? rec.table[iEntry] : 0;
}

void SetEntry(WIDTHREC& rec, int iEntry, WORD w)
{
    if (rec.table == nullptr || iEntry < 0)
        return;
    if (rec.wide) {
        if (static_cast<DWORD>(iEntry) * 2 + 1 >= rec.cbTable)
            return;
        rec.table[iEntry * 2] = static_cast<BYTE>(w);
        rec.table[iEntry * 2 + 1] = static_cast<BYTE>(w >> 8);
        return;
    }
    if (static_cast<DWORD>(iEntry) < rec.cbTable)
        rec.table[iEntry] = static_cast<BYTE>(w);
}

// The bit of the slot's character in a fixed-pitch bitmap: set after set, each on a new byte.
bool BitmapBit(const WIDTHREC& rec, int s, int c, DWORD* piByte, BYTE* pbMask)
{
    if (s < 0 || s >= kFntTableSets || c < rec.setFirst[s] || c >= rec.setFirst[s] + rec.setCount[s])
        return false;
    DWORD iByte = kFntFixedBitmapAt;
    for (int t = 0; t < s; ++t)
        iByte += (rec.setCount[t] + 7u) / 8u;
    const int i = c - rec.setFirst[s];
    *piByte = iByte + static_cast<DWORD>(i / 8);
    *pbMask = static_cast<BYTE>(1u << (i % 8));
    return *piByte < rec.cbTable;
}

// The device widths of a font converted to document units, at least 1.
std::vector<int> FontWidthsQmu(CActualFont* pFont)
{
    std::vector<int> w(kOftMaxWidths, 0);
    COFTDocument* pDoc = g_eng.fontSel.curFontDoc;
    if (pDoc == nullptr)
        return {};
    w.resize(static_cast<size_t>(pDoc->GetFontWidths(pFont, w.data(), kOftMaxWidths)));
    OFTConvert cv;
    cv.Initialize(pDoc, pFont);
    for (int& x : w)
        x = cv.ToHorzQMUs(x);
    return w;
}

void FillFromFont(AFONTREC* pFont, WIDTHREC& rec, const WIDTHREC& map)
{
    const std::vector<int> widths = FontWidthsQmu(pFont->font);
    if (widths.size() < 256)
        return;
    SetEntry(rec, 0, static_cast<WORD>(widths[0]));
    for (int s = 0; s < kFntSingleSets; ++s) {
        for (int i = 0; i < rec.setCount[s]; ++i) {
            const int slot = FntTableSlot(rec, s, rec.setFirst[s] + i);
            const WORD code = EntryAt(map, slot);
            if (code != 0)
                SetEntry(rec, slot, static_cast<WORD>(std::max(1, widths[code])));
        }
    }
    // The double-byte sets take the library's double-byte widths in order.
    size_t iDbcs = 256;
    for (int s = kFntFirstDbcsSet; s < kFntTableSets; ++s) {
        for (int i = 0; i < rec.setCount[s] && iDbcs < widths.size(); ++i, ++iDbcs)
            SetEntry(rec, FntTableSlot(rec, s, rec.setFirst[s] + i), static_cast<WORD>(std::max(1, widths[iDbcs])));
    }
}

// A variant's widths from its base font's record, where the base has the character.
void FillFromBase(AFONTREC* pFont, WIDTHREC& rec, const WIDTHREC& map, const AFONTREC* pBase, FONTCACHE* pCache)
{
    WIDTHREC base{};
    if (pBase == nullptr || pBase->widthRecIndex >= pCache->widthList->cRecords
        || !DAMcopy(pCache->widthList, pBase->widthRecIndex, &base)) {
        FillFromFont(pFont, rec, map);
        return;
    }
    for (int s = 0; s < kFntSingleSets; ++s) {
        for (int i = 0; i < rec.setCount[s]; ++i) {
            const int c = rec.setFirst[s] + i;
            const int slot = FntTableSlot(rec, s, c);
            if (EntryAt(map, slot) == 0)
                continue;
            WORD w = 0;
            if (base.fixedPitch) {
                DWORD iByte = 0;
                BYTE bMask = 0;
                if (BitmapBit(base, s, c, &iByte, &bMask) && (base.table[iByte] & bMask) != 0)
                    w = pBase->avgWidth;
            } else {
                const int baseSlot = FntTableSlot(base, s, c);
                if (baseSlot >= 0)
                    w = EntryAt(base, baseSlot);
            }
            if (w != 0)
                SetEntry(rec, slot, w);
        }
    }
    SetEntry(rec, 0, base.fixedPitch ? pBase->avgWidth : EntryAt(base, 0));
    for (int s = kFntFirstDbcsSet; s < kFntTableSets; ++s) {
        for (int i = 0; i < std::min(rec.setCount[s], base.setCount[s]); ++i) {
            const int c = rec.setFirst[s] + i;
            SetEntry(rec, FntTableSlot(rec, s, c), EntryAt(base, FntTableSlot(base, s, c)));
        }
    }
}

void FillBitmap(WIDTHREC& rec, const WIDTHREC& map)
{
    for (int s = 0; s < kFntTableSets; ++s) {
        for (int i = 0; i < rec.setCount[s]; ++i) {
            const int c = rec.setFirst[s] + i;
            DWORD iByte = 0;
            BYTE bMask = 0;
            if (EntryAt(map, FntTableSlot(map, s, c)) != 0 && BitmapBit(rec, s, c, &iByte, &bMask))
                rec.table[iByte] |= bMask;
        }
    }
}

}  // namespace

void FntResetMapCache(FONTCACHE* pCache)
{
    for (int i = 0; i < kFntMapCacheSize; ++i)
        pCache->mapCache[i] = FNTMAPCACHEENTRY{0xFFFFFFFFu, 0};
}

int FntTableSlot(const WIDTHREC& rec, int s, int c)
{
    if (s < 0 || s >= kFntTableSets || c < rec.setFirst[s] || c >= rec.setFirst[s] + rec.setCount[s])
        return -1;
    int slot = kFntTableHead;
    for (int t = 0; t < s; ++t)
        slot += rec.setCount[t];
    return slot + c - rec.setFirst[s];
}

// Entries: all ones for no character; the list marker 0xFFFFFFFE with a count and its entries
// (never made by our library, but read soundly: the list ends at the 256th entry); otherwise
// the character number in byte 0 and the set in byte 1. Sets of 18 and above are no character.
BOOL FntBuildCharMapRecord(WIDTHREC* pMap, const DWORD* pEntries, BYTE bFill)
{
    struct PLACED { int code, set, number; };
    std::vector<PLACED> placed;
    for (int code = 0; code < 256; ++code) {
        const DWORD e = pEntries[code];
        if (e == kOftMapNone)
            continue;
        auto take = [&](DWORD x) {
            const int s = static_cast<int>((x >> 8) & 0xFF);
            if (x == kOftMapNone || s >= kFntTableSets)
                return;
            placed.push_back({code, s, static_cast<int>(x & 0xFF)});
        };
        if (e != kOftMapList) {
            take(e);
            continue;
        }
        // A list: its count follows in the next entry, then its entries, within the 256.
        const int n = code + 1 < 256 ? static_cast<int>(pEntries[code + 1]) : 0;
        for (int k = 0; k < n && code + 2 + k < 256; ++k)
            take(pEntries[code + 2 + k]);
        code += 1 + std::max(0, std::min(n, 256 - code - 2));
    }
    // Pass 1: per set the lowest and the highest character number.
    int lo[kFntTableSets], hi[kFntTableSets];
    std::fill(std::begin(lo), std::end(lo), 256);
    std::fill(std::begin(hi), std::end(hi), -1);
    for (const PLACED& p : placed) {
        lo[p.set] = std::min(lo[p.set], p.number);
        hi[p.set] = std::max(hi[p.set], p.number);
    }
    lo[kFntSymbolSet] = 0;
    hi[kFntSymbolSet] = 255;
    std::memset(pMap->setCount, 0, sizeof pMap->setCount);
    std::memset(pMap->setFirst, 0, sizeof pMap->setFirst);
    for (int s = 0; s < kFntSingleSets; ++s) {
        if (hi[s] < 0)
            continue;
        pMap->setFirst[s] = static_cast<WORD>(lo[s]);
        pMap->setCount[s] = static_cast<WORD>(hi[s] - lo[s] + 1);
    }
    const DWORD cb = kFntTableHead + static_cast<DWORD>(TotalCount(*pMap));
    BYTE* pTable = TableAlloc(cb);
    if (pTable == nullptr)
        return FALSE;
    EngHeapFree(pMap->table);
    pMap->table = pTable;
    pMap->cbTable = cb;
    pMap->wide = 0;
    pMap->fixedPitch = 0;
    // Pass 2: each character's font code at its slot.
    for (const PLACED& p : placed) {
        const int slot = FntTableSlot(*pMap, p.set, p.number);
        if (slot >= 0)
            pTable[slot] = static_cast<BYTE>(p.code);
    }
    for (int c = 0; c < 256; ++c)
        pTable[FntTableSlot(*pMap, kFntSymbolSet, c)] = c < 32 ? bFill : static_cast<BYTE>(c);
    // Set 0's library numbers count from the space: the record numbers them as characters.
    if (pMap->setCount[0] != 0)
        pMap->setFirst[0] = static_cast<WORD>(pMap->setFirst[0] + kFntSet0Offset);
    return TRUE;
}

WORD FntCreateWidthRecord(WORD wIndex, AFONTREC* pFont, const WIDTHREC& map, const AFONTREC* pBase,
                          FONTCACHE* pCache, BOOL fVariant, BOOL fShiftJis)
{
    DAMLIST* pList = pCache->widthList;
    WIDTHREC rec{};
    if (wIndex == kFntNotBuilt || wIndex >= pList->cRecords) {
        if (DAMadd(pList, nullptr) == nullptr)
            return kFntBuildFailed;
        wIndex = static_cast<WORD>(pList->cRecords - 1);
    } else if (!DAMcopy(pList, wIndex, &rec)) {
        return kFntBuildFailed;
    }
    BYTE* pOld = rec.table;
    const DWORD cbOld = rec.cbTable;
    rec.fixedPitch = map.fixedPitch;
    rec.wide = rec.fixedPitch ? 0 : 1;
    std::memcpy(rec.setCount, map.setCount, sizeof rec.setCount);
    std::memcpy(rec.setFirst, map.setFirst, sizeof rec.setFirst);
    if (fShiftJis) {
        for (int i = 0; i < 3; ++i) {
            rec.setCount[kFntFirstDbcsSet + i] = kFntShiftJisCounts[i];
            rec.setFirst[kFntFirstDbcsSet + i] = 0;
        }
    }
    const DWORD cbWide = 256 + 2u * static_cast<DWORD>(TotalCount(rec));
    // The bitmap needs a byte per started set beyond a sixteenth: take whichever is more.
    const DWORD cb = rec.fixedPitch ? std::max(cbWide / 16 + 15, BitmapBytes(rec)) : cbWide;
    if (pOld == nullptr || cbOld < cb) {
        BYTE* pNew = TableAlloc(cb);
        if (pNew == nullptr)
            return kFntBuildFailed;
        EngHeapFree(pOld);
        rec.table = pNew;
        rec.cbTable = cb;
    } else {
        std::memset(rec.table, 0, cbOld);
    }
    if (rec.lockedTable != nullptr)
        rec.lockedTable = rec.table;
    if (rec.fixedPitch)
        FillBitmap(rec, map);
    else if (fVariant)
        FillFromBase(pFont, rec, map, pBase, pCache);
    else
        FillFromFont(pFont, rec, map);
    if (!DAMreplace(pList, wIndex, &rec))
        return kFntBuildFailed;
    return wIndex;
}

int FntBuildWidthRecord(AFONTREC* pFont, BOOL fVariant, const AFONTREC* pBase, FONTCACHE* pCache)
{
    COFTDocument* pDoc = g_eng.fontSel.curFontDoc;
    if (pFont->font == nullptr || pDoc == nullptr)
        return 1;
    DWORD entries[256];
    const DWORD dwMap = pDoc->GetFontMap(pFont->font, entries);
    if ((dwMap >> 16) == 0xFFFF)
        return 1;
    QMFM q{};
    if (!pDoc->GetFontMetrics(pFont->font, nullptr, &q, 0))
        return 1;
    const BOOL fShiftJis = q.bCharSet == kFntShiftJisCharSet && (q.bFlags2 & 0x01) == 0;

    // The character-map record: from the cache, or built (and cached while there is room).
    WIDTHREC map{};
    WORD iMap = kFntNotBuilt;
    for (const FNTMAPCACHEENTRY& e : std::span(pCache->mapCache, kFntMapCacheSize)) {
        if (e.map == dwMap && e.map != 0xFFFFFFFFu) {
            iMap = e.index;
            break;
        }
    }
    if (iMap == kFntNotBuilt || !DAMcopy(pCache->widthList, iMap, &map)) {
        map = WIDTHREC{};
        if (!FntBuildCharMapRecord(&map, entries, q.bDefaultChar))
            return 1;
        if (DAMadd(pCache->widthList, &map) == nullptr) {
            EngHeapFree(map.table);
            return 1;
        }
        iMap = static_cast<WORD>(pCache->widthList->cRecords - 1);
        for (FNTMAPCACHEENTRY& e : std::span(pCache->mapCache, kFntMapCacheSize)) {
            if (e.map == 0xFFFFFFFFu) {
                e = FNTMAPCACHEENTRY{dwMap, iMap};
                break;
            }
        }
    }
    // Fixed pitch: a variant stays fixed only when its base is and it has no proportional flag.
    map.fixedPitch = 0;
    if ((q.bFlags & kQmfmFixedPitch) != 0) {
        map.fixedPitch = 1;
        if (fVariant) {
            WIDTHREC base{};
            const bool fBaseRec = pBase != nullptr && pBase->widthRecIndex < pCache->widthList->cRecords
                                  && DAMcopy(pCache->widthList, pBase->widthRecIndex, &base);
            map.fixedPitch = (q.bFlags & kQmfmProportional) == 0 && (!fBaseRec || base.fixedPitch) ? 1 : 0;
        }
    }
    // The map record keeps its own flag in the list; the width record takes this one.
    pFont->mapRecIndex = iMap;
    pFont->widthRecIndex = FntCreateWidthRecord(pFont->widthRecIndex, pFont, map, pBase, pCache, fVariant, fShiftJis);
    if (!fVariant)
        pFont->mapRecIndex = kFntBuildFailed;
    return pFont->widthRecIndex == kFntBuildFailed ? 1 : 0;
}

void EngFillAsciiWidths(WIDTHREC* pRec, const CHARMAP* pMap)
{
    if (pRec->table == nullptr || pMap == nullptr || pRec->fixedPitch)
        return;
    for (int i = 1; i < kCharMapCodes; ++i) {
        const WCHAR16 ch = pMap->awForward[i];
        const int slot = FntTableSlot(*pRec, ch >> 8, ch & 0xFF);
        SetEntry(*pRec, i, slot >= 0 ? EntryAt(*pRec, slot) : 0);
    }
}

void FntMarkSpaceEntry(WIDTHREC* pRec, const CHARMAP* pMap)
{
    if (pRec->lockedTable == nullptr)
        pRec->lockedTable = pRec->table;
    EngFillAsciiWidths(pRec, pMap);
    if (pRec->fixedPitch || !pRec->wide || pMap == nullptr)
        return;
    for (int i = 1; i < kCharMapCodes; ++i)
        if (pMap->awForward[i] == ' ')
            SetEntry(*pRec, i, 0xFFFF);
}

void FntMarkSpaceEntries(FONTCACHE* pCache, const CHARMAP* pMap)
{
    for (DWORD i = 0; i < pCache->widthList->cRecords; ++i) {
        WIDTHREC rec{};
        if (!DAMcopy(pCache->widthList, i, &rec) || !rec.wide)
            continue;
        FntMarkSpaceEntry(&rec, pMap);
        (void)DAMreplace(pCache->widthList, i, &rec);
    }
}

void FntFreeWidthTables(FONTCACHE* pCache)
{
    FntForgetWidthRecords(pCache->widthList);
    for (DWORD i = 0; i < pCache->widthList->cRecords; ++i) {
        WIDTHREC rec{};
        if (DAMcopy(pCache->widthList, i, &rec))
            EngHeapFree(rec.table);
    }
    DAMreset(pCache->widthList);
}

void FntForgetWidthRecords(DAMLIST* pList)
{
    if (pList == nullptr)
        return;
    // Which records the pointers stand on is found by address alone: a pointer into a list
    // that is already gone must never be read.
    FMTSTATE& f = g_fmt;
    auto inList = [pList](const WIDTHREC* p) {
        if (p == nullptr)
            return false;
        for (DWORD i = 0; i < pList->cRecords; ++i) {
            if (EngListRecord(pList, i) == p)
                return true;
        }
        return false;
    };
    if (inList(f.widthRec) || inList(f.widthRec2)) {
        // The current font is selected again (and its record locked again) by the next font
        // selection: the open's initial font, or a font code.
        f.widthRec = nullptr;
        f.widthRec2 = nullptr;
        f.fixedPitch = 0;
        f.fixedPitch2 = 0;
    }
    if (inList(f.substRec) || inList(f.substRec2)) {
        f.substRec = nullptr;
        f.substRec2 = nullptr;
        f.substFixed = 0;
        f.substFixed2 = 0;
    }
    // The substitution's memory names fonts of the lists being emptied: it is looked up anew,
    // and the substitute font's record is locked again on its next use.
    f.substLocked = 0xFFFF;
    f.substFont = 0xFFFF;
    f.substSetKey = 0xFF;
}

namespace {

constexpr WORD kFntSpaceMarkWide = 0xFFFF;
constexpr WORD kFntSpaceMarkNarrow = 0xFF;

// The entry of document character ch (set in the high byte) in a small-capitals table.
WORD SmallCapsEntry(WCHAR16 ch, const WIDTHREC& full, const WIDTHREC& reduced, BOOL fWide)
{
    const int set = ch >> 8;
    const int c = ch & 0xFF;
    if (set >= kFntSingleSets)
        return 0;
    if (set == 0 && c == ' ')
        return fWide ? kFntSpaceMarkWide : kFntSpaceMarkNarrow;
    if (set == 0 && c >= 'a' && c <= 'z')
        return EntryAt(reduced, FntTableSlot(reduced, 0, c - 'a' + 'A'));
    return EntryAt(full, FntTableSlot(full, set, c));
}

bool BuildIfMissing(AFONTREC* pRec, const AFONTREC* pBase, FONTCACHE* pCache)
{
    if (pRec->widthRecIndex != kFntNotBuilt)
        return pRec->widthRecIndex < pCache->widthList->cRecords;
    return FntBuildWidthRecord(pRec, pBase != nullptr, pBase, pCache) == 0;
}

}  // namespace

int FntPairSmallCaps(WORD wFull, WORD wReduced, FONTCACHE* pCache, const CHARMAP* pMap)
{
    AFONTREC full{};
    AFONTREC reduced{};
    if (pMap == nullptr || wFull == wReduced || !DAMcopy(pCache->actualList, wFull, &full) ||
        !DAMcopy(pCache->actualList, wReduced, &reduced))
        return 1;
    if (!BuildIfMissing(&full, nullptr, pCache) || !BuildIfMissing(&reduced, &full, pCache))
        return 1;
    WIDTHREC wf{};
    WIDTHREC wr{};
    if (!DAMcopy(pCache->widthList, full.widthRecIndex, &wf) || !DAMcopy(pCache->widthList, reduced.widthRecIndex, &wr))
        return 1;
    // Each font's new table starts as a copy of its own and takes the paired entries.
    WIDTHREC made[2] = {wf, wr};
    for (WIDTHREC& rec : made) {
        BYTE* pTable = TableAlloc(rec.cbTable);
        if (pTable == nullptr) {
            if (made[0].table != wf.table)
                EngHeapFree(made[0].table);
            return 1;
        }
        if (rec.table != nullptr)
            std::memcpy(pTable, rec.table, rec.cbTable);
        rec.table = pTable;
        rec.lockCount = 0;
        rec.lockedTable = nullptr;
        if (!rec.fixedPitch)
            for (int i = 1; i < kCharMapCodes; ++i)
                SetEntry(rec, i, SmallCapsEntry(pMap->awForward[i], wf, wr, rec.wide));
    }
    const DWORD iFirst = pCache->widthList->cRecords;
    made[0].selfIndex = WORD(iFirst);
    made[1].selfIndex = WORD(iFirst + 1);
    if (DAMadd(pCache->widthList, &made[0]) == nullptr) {
        EngHeapFree(made[0].table);
        EngHeapFree(made[1].table);
        return 1;
    }
    if (DAMadd(pCache->widthList, &made[1]) == nullptr) {
        (void)DAMtrunc(pCache->widthList, iFirst);
        EngHeapFree(made[0].table);
        EngHeapFree(made[1].table);
        return 1;
    }
    full.pairFlags |= kFntPairFull;
    full.pairPartner = wReduced;
    full.widthRecIndex = WORD(iFirst);
    reduced.pairFlags |= kFntPairReduced;
    reduced.pairPartner = wFull;
    reduced.widthRecIndex = WORD(iFirst + 1);
    (void)DAMreplace(pCache->actualList, wFull, &full);
    (void)DAMreplace(pCache->actualList, wReduced, &reduced);
    return 0;
}
