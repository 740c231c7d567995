// outlinepackets.cpp: outline definition packets.
#include "engine/outlinepackets.h"

#include "codes/outlinerecord.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/pfxlayout.h"
#include "format/outlinelevels.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

namespace {

// Handed to getPrefixList with a length of 1. The walks over it ask for the next id from id + 1 on
// and end at 0.
inline constexpr BYTE kOutlineTypeList[] = {kPfxTypeOutline};
// The highest counter two decimal digits can hold, since ShortName has just two characters to
// write it in.
inline constexpr int kCounterLast = 99;

// The system style the writer gives level iLevel (0 to 8) of a definition with flags bFlags
// when the level names none: only from flags of 96 or more (as a signed byte); 0 below. What a
// level without a style stands for is the kind's system style whatever the flags
// (FmtOutlineLevelNumber): the writer only leaves the entry empty below 96.
BYTE OutlineLevelSystemNumber(BYTE bFlags, int iLevel)
{
    // The signed cast turns flags of 0x80 and up negative, so they fall below the limit too: 0x60
    // (96) passes, 0xE0 (-32) gives 0.
    if (static_cast<signed char>(bFlags) < kOutlineAutoLevels)
        return 0;
    return FmtOutlineLevelNumber(bFlags, iLevel);
}

// True when an outline definition other than dwSelf is named pwzName (case ignored).
bool OutlineNameTaken(PFXAREA* pArea, DWORD dwSelf, const WCHAR16* pwzName)
{
    for (DWORD id = getPrefixList(pArea, kOutlineTypeList, 1, 1); id != 0;
         id = getPrefixList(pArea, kOutlineTypeList, 1, id + 1)) {
        // Without this a definition would clash with its own cached name.
        if (id == dwSelf)
            continue;
        // Names are compared as the cache holds them, so a renamed packet needs PfxCacheRefresh
        // before the next test. An id without a cache entry counts as no clash.
        const PFXCACHEENTRY* e = PfxCacheGet(id);
        if (e != nullptr && wwstricmp(e->szName, pwzName) == 0)
            return true;
    }
    return false;
}

// The 12-character name, made unique with a counter in characters 11 and 12 when it must be.
// False when even "99" clashes.
bool ShortName(PFXAREA* pArea, DWORD dwId, const BYTE* pName, WCHAR16* pwzOut)
{
    // Copies a fixed count of characters without looking for a terminator, so the caller must have
    // checked that the name is long enough.
    for (size_t i = 0; i < kOutlineShortChars; ++i)
        pwzOut[i] = WdsGetU16(pName + 2 * i);
    pwzOut[kOutlineShortChars] = 0;
    // The plain cut name is tried first. After that the counter overwrites the last two
    // characters, so the length stays the same: "ABCDEFGHIJKL", then "ABCDEFGHIJ01", up to
    // "ABCDEFGHIJ99".
    for (int n = 1; OutlineNameTaken(pArea, dwId, pwzOut); ++n) {
        if (n > kCounterLast)
            return false;
        pwzOut[kOutlineShortChars - 2] = WCHAR16('0' + n / 10);
        pwzOut[kOutlineShortChars - 1] = WCHAR16('0' + n % 10);
    }
    return true;
}

// Shortens one definition held whole in p (cb bytes); 0 when nothing is to be done or done.
int ShortenOne(PFXAREA* pArea, DWORD dwId, BYTE* p, LONG cb)
{
    LONG lEnd = kOutlineNameAt;   // the name's terminator
    // Testing lEnd + 1 keeps both bytes of the character inside the packet.
    while (lEnd + 1 < cb && WdsGetU16(p + lEnd) != 0)
        lEnd += 2;
    if (lEnd + 1 >= cb)
        return 0;   // no terminator inside the packet: damaged, left alone
    const LONG cbName = lEnd - kOutlineNameAt;
    if (cbName <= kOutlineLongNameBytes)
        return 0;
    WCHAR16 wz[kOutlineShortChars + 1];
    // With no free name left the definition keeps its long one, and the answer is still 0, so the
    // walk goes on to the next definition.
    if (!ShortName(pArea, dwId, p + kOutlineNameAt, wz))
        return 0;
    // Both lengths leave the terminator out. A name of 20 characters takes 40 bytes and 24 stay,
    // so 16 are removed.
    const LONG cbRemoved = cbName - LONG(2 * kOutlineShortChars);
    for (size_t i = 0; i < kOutlineShortChars; ++i) {
        p[kOutlineNameAt + 2 * i] = BYTE(wz[i]);
        p[kOutlineNameAt + 2 * i + 1] = BYTE(wz[i] >> 8);
    }
    const LONG lNewEnd = kOutlineNameAt + LONG(2 * kOutlineShortChars);
    // The move starts at the old terminator, so the terminator comes along and closes the short
    // name. The ranges may overlap, hence memmove.
    std::memmove(p + lNewEnd, p + lEnd, size_t(cb - lEnd));
    // Entry 0 is the second name's offset, the others are the level names' offsets. All count from
    // the packet's start, so those behind the cut drop by the bytes removed: with 16 removed, 100
    // becomes 84. Offsets before the old terminator still point at the right place.
    for (int i = 0; i <= kOutlineLevelNames; ++i) {
        BYTE* pOffset = p + (i == 0 ? kOutlineSecondNameAt : kOutlineLevelNamesAt + 2 * (i - 1));
        const WORD w = WdsGetU16(pOffset);
        if (LONG(w) >= lEnd) {
            pOffset[0] = BYTE(w - cbRemoved);
            pOffset[1] = BYTE((w - cbRemoved) >> 8);
        }
    }
    const LONG cbNew = cb - cbRemoved;
    // The shorter content is written first and the packet cut to it afterwards, so the tail
    // dropped is only the leftover of the old content.
    if (writePrefixData(pArea, dwId, 0, p, cbNew) != cbNew || setPrefixSize(pArea, dwId, cbNew) != 0)
        return kPfxLoadErrWrite;
    // The clash test for the definitions still to come reads the cache and must find the short
    // name there.
    PfxCacheRefresh(dwId);
    return 0;
}

// Reads packet dwId whole and lets fnFix mend it in memory and write it back: fnFix's answer,
// 0 for an empty packet, or kPfxLoadErrRead or kPfxLoadErrMemory when it cannot be read whole.
int FixWholePacket(PFXAREA* pArea, DWORD dwId, int (*fnFix)(PFXAREA*, DWORD, BYTE*, LONG))
{
    LONG cb = 0;
    BYTE* p = PfxReadWholePacket(pArea, dwId, &cb);
    // A null answer has three meanings, told apart by cb: negative is a failed read, 0 an empty
    // packet with nothing to mend, and a positive size means the buffer could not be had.
    if (p == nullptr) {
        if (cb < 0)
            return kPfxLoadErrRead;
        return cb == 0 ? 0 : kPfxLoadErrMemory;
    }
    const int nResult = fnFix(pArea, dwId, p, cb);
    // The buffer belongs to this function, so fnFix must not free it or keep a pointer into it.
    EngHeapFree(p);
    return nResult;
}

}   // namespace

// Stops at the first error and returns it; definitions shortened before that stay shortened.
// Without a bound area there is nothing to do and the answer is 0.
int PfxShortenOutlineNames()
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    for (DWORD id = getPrefixList(pArea, kOutlineTypeList, 1, 1); id != 0;
         id = getPrefixList(pArea, kOutlineTypeList, 1, id + 1)) {
        const int nResult = FixWholePacket(pArea, id, [](PFXAREA* pA, DWORD dw, BYTE* p, LONG cb) {
            // ShortenOne reads and patches the offset table without checks of its own, so a packet
            // that ends before or right at the table's end is passed over here.
            return cb > kOutlineLevelNamesAt + 2 * kOutlineLevelNames ? ShortenOne(pA, dw, p, cb) : 0;
        });
        if (nResult != 0)
            return nResult;
    }
    return 0;
}

namespace {

inline constexpr BYTE kStyleTypeList[] = {kPfxTypeStyle};
inline constexpr BYTE kKindLevelLow = 1;
inline constexpr BYTE kKindLevelHigh = 2;

// The level style ids of every outline definition (their child lists, at most eight each).
int CollectLevelIds(PFXAREA* pArea, std::vector<WORD>* pIds)
{
    // Zero entries are skipped because they name no style. An id used by several definitions is
    // listed several times, which does no harm as the list is only searched.
    for (DWORD id = getPrefixList(pArea, kOutlineTypeList, 1, 1); id != 0;
         id = getPrefixList(pArea, kOutlineTypeList, 1, id + 1)) {
        BYTE ab[2 + 2 * kOutlineLevelNames] = {};
        const LONG cbRead = readPrefixData(pArea, id, 0, ab, LONG(sizeof ab));
        if (cbRead < 0)
            return kPfxLoadErrRead;
        // The stored count is not relied on: it is capped at the number of levels, and the loop
        // below also stops at the last id that was read whole.
        const LONG nIds = cbRead >= 2 ? std::min<LONG>(WdsGetU16(ab), kOutlineLevelNames) : 0;
        for (LONG i = 0; i < nIds && 2 + 2 * i + 2 <= cbRead; ++i) {
            const WORD w = WdsGetU16(ab + 2 + 2 * i);
            if (w != 0)
                pIds->push_back(w);
        }
    }
    return 0;
}

// The offset and size of the first level code in [lFrom, lFrom + cbSection) of the packet; size 0
// when there is none or the walk meets a damaged code first.
UINT FindLevelCode(const BYTE* p, LONG lFrom, LONG cbSection, LONG* plAt)
{
    LONG at = lFrom;
    const LONG lEnd = lFrom + cbSection;
    while (at < lEnd) {
        // Stepping by whole codes keeps a data byte inside another code from being taken for the
        // start of a level code. A size of 0 must end the walk, since it could not advance.
        const UINT cbCode = EngRawCodeSize(p + at, size_t(lEnd - at));
        if (cbCode == 0)
            return 0;
        if (p[at] == kOutlineLevelCodeGroup && cbCode >= 2 && p[at + 1] == kOutlineLevelCodeSubgroup) {
            *plAt = at;
            return cbCode;
        }
        at += LONG(cbCode);
    }
    return 0;
}

// Takes the first level code out of one style held whole in p (cb bytes).
int StripOne(PFXAREA* pArea, DWORD dwId, BYTE* p, LONG cb)
{
    if (cb < kStyleNameAt)
        return 0;
    const DWORD dwText = WdsGetU32(p + kStyleTextAt);
    const DWORD cb1 = WdsGetU32(p + kStyleSection1At);
    const DWORD cb2 = WdsGetU32(p + kStyleSection2At);
    // Each size is compared with what is left instead of being added up, so huge values cannot
    // wrap round. With cb 100 and the text at 60, a first section of 30 leaves at most 10 for the
    // second.
    if (dwText < DWORD(kStyleNameAt) || dwText > DWORD(cb) || cb1 > DWORD(cb) - dwText
        || cb2 > DWORD(cb) - dwText - cb1)
        return 0;
    LONG at = 0;
    LONG lSizeField = kStyleSection1At;
    // The second section is searched only when the first gives nothing. lSizeField follows the
    // section searched, so that the right length is lowered below.
    UINT cbCode = FindLevelCode(p, LONG(dwText), LONG(cb1), &at);
    if (cbCode == 0) {
        lSizeField = kStyleSection2At;
        cbCode = FindLevelCode(p, LONG(dwText + cb1), LONG(cb2), &at);
    }
    if (cbCode == 0)
        return 0;
    std::memmove(p + at, p + at + cbCode, size_t(cb - at - LONG(cbCode)));
    // Only the length of the section that held the code changes: 30 less a code of 6 gives 24. The
    // text offset stays valid because the code lies behind it, and the second section's start
    // follows from the first one's length.
    const DWORD dwSection = WdsGetU32(p + lSizeField) - cbCode;
    for (int i = 0; i < 4; ++i)
        p[lSizeField + i] = BYTE(dwSection >> (8 * i));
    const LONG cbNew = cb - LONG(cbCode);
    if (writePrefixData(pArea, dwId, 0, p, cbNew) != cbNew || setPrefixSize(pArea, dwId, cbNew) != 0)
        return kPfxLoadErrWrite;
    // The style's content has changed, so its checksum is brought up to date; a failure there is
    // reported as a write error.
    return PfxStyleChecksumUpdate(dwId, TRUE) == 0 ? 0 : kPfxLoadErrWrite;
}

}   // namespace

int PfxOutlineStripLevelCode(int nDocumentCheck)
{
    PFXAREA* pArea = PfxBoundArea();
    if (nDocumentCheck == kOutlineStripSkipCheck || pArea == nullptr)
        return 0;
    std::vector<WORD> ids;
    // The ids are gathered before any style is touched, so that one pass over the styles is
    // enough.
    if (const int n = CollectLevelIds(pArea, &ids); n != 0)
        return n;
    for (DWORD id = getPrefixList(pArea, kStyleTypeList, 1, 1); id != 0;
         id = getPrefixList(pArea, kStyleTypeList, 1, id + 1)) {
        const PFXCACHEENTRY* e = PfxCacheGet(id);
        // A style is changed only when it is of one of the two kinds and some definition lists it
        // as a level style; other styles keep their codes.
        if (e == nullptr || (e->bKind != kKindLevelLow && e->bKind != kKindLevelHigh)
            || std::find(ids.begin(), ids.end(), WORD(id)) == ids.end())
            continue;
        if (const int nResult = FixWholePacket(pArea, id, StripOne); nResult != 0)
            return nResult;
    }
    return 0;
}

namespace {

// Stores the low byte first, as WdsGetU16 reads it back. The two bytes must exist already: this
// does not grow the vector.
void PutWordAt(std::vector<BYTE>& b, size_t at, WORD w)
{
    b[at] = BYTE(w);
    b[at + 1] = BYTE(w >> 8);
}

// An empty name still adds its two-byte terminator, so the offset stored for it points at a real,
// empty string.
void AppendName(std::vector<BYTE>& b, const WCHAR16* pwz)
{
    for (size_t i = 0; i < kStyOutlineName - 1 && pwz[i] != 0; ++i) {
        b.push_back(BYTE(pwz[i]));
        b.push_back(BYTE(pwz[i] >> 8));
    }
    b.push_back(0);
    b.push_back(0);
}

// A name from offset lAt of cb bytes, cut at 20 characters and at the end; empty when the
// offset lies outside. Answers the offset behind its terminator (cb when it has none).
LONG NameFrom(const BYTE* p, LONG cb, LONG lAt, WCHAR16* pwzOut)
{
    size_t i = 0;
    LONG at = lAt;
    if (lAt >= 0) {
        // Characters past the limit are dropped, but the walk goes on to the terminator, so the
        // offset answered is right for an overlong name as well.
        for (; at + 1 < cb; at += 2) {
            const WCHAR16 ch = WdsGetU16(p + at);
            if (ch == 0)
                break;
            if (i < kStyOutlineName - 1)
                pwzOut[i++] = ch;
        }
    }
    pwzOut[i] = 0;
    return lAt >= 0 && at + 1 < cb ? at + 2 : cb;
}

}   // namespace

// Builds the fixed part first and then appends the names in order: the name, the second name and
// the level names, with the option bytes last. Each offset is the vector's size just before its
// name is appended, so the two statements of a pair must keep their order.
LONG PfxOutlineBuildPacket(const STYOUTLINEREC* pRec, std::vector<BYTE>* pBytes)
{
    std::vector<BYTE>& b = *pBytes;
    b.assign(size_t(kOutlineNameAt), 0);
    PutWordAt(b, 0, kStyOutlineLevels);
    for (int i = 0; i < kStyOutlineLevels; ++i) {
        PutWordAt(b, 2 + 2 * size_t(i), pRec->awLevelIds[i]);
        b[size_t(21 + i)] = pRec->abCodes[i];
    }
    b[kOutlineFlagsAt] = pRec->bFlags;
    PutWordAt(b, kOutlineHeaderAt, pRec->wHeader);
    AppendName(b, pRec->szName);
    PutWordAt(b, kOutlineSecondNameAt, WORD(b.size()));
    AppendName(b, pRec->szSecond);
    for (int i = 0; i < kStyOutlineLevels; ++i) {
        PutWordAt(b, kOutlineLevelNamesAt + 2 * size_t(i), WORD(b.size()));
        AppendName(b, pRec->aszLevelNames[i]);
    }
    // No offset is stored for the options. The loader finds them right behind the last level
    // name's terminator, so nothing may be put in between.
    b.insert(b.end(), pRec->abOptions, pRec->abOptions + kStyOutlineLevels);
    return LONG(b.size());
}

DWORD PfxOutlineFindCompanion(DWORD dwDefinition)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    for (DWORD id = getPrefix(pArea, kPfxTypeOutlineCompanion, 1); id != 0;
         id = getPrefix(pArea, kPfxTypeOutlineCompanion, id + 1)) {
        BYTE ab[2] = {};
        // The word at offset 2 is the first id in the companion's list, which names the definition
        // it belongs to. The first match wins.
        if (readPrefixData(pArea, id, 2, ab, 2) == 2 && WdsGetU16(ab) == WORD(dwDefinition))
            return id;
    }
    return 0;
}

int PfxLoadDefinitionPacket(DWORD dwId, STYOUTLINEREC* pRec)
{
    *pRec = STYOUTLINEREC{};
    PFXAREA* pArea = PfxBoundArea();
    // The zeroed buffer lets a packet shorter than the fixed part load with zeros for what it
    // lacks.
    BYTE ab[kOutlineLoadBytes] = {};
    const LONG cb = pArea != nullptr ? readPrefixData(pArea, dwId, 0, ab, kOutlineLoadBytes) : -1;
    if (cb == -1)
        return commonerr;
    for (int i = 0; i < kStyOutlineLevels; ++i) {
        pRec->awLevelIds[i] = WdsGetU16(ab + 2 + 2 * i);
        pRec->abCodes[i] = ab[21 + i];
    }
    pRec->bFlags = BYTE(ab[kOutlineFlagsAt] | kOutlineFlagLoaded);
    pRec->wHeader = WdsGetU16(ab + kOutlineHeaderAt);
    NameFrom(ab, cb, kOutlineNameAt, pRec->szName);
    NameFrom(ab, cb, WdsGetU16(ab + kOutlineSecondNameAt), pRec->szSecond);
    LONG lOptions = cb;
    // Only the last level's answer survives the loop: it is the offset behind the final name,
    // where the options start. If that name has no terminator the answer is cb, and the options
    // stay 0.
    for (int i = 0; i < kStyOutlineLevels; ++i)
        lOptions = NameFrom(ab, cb, WdsGetU16(ab + kOutlineLevelNamesAt + 2 * i), pRec->aszLevelNames[i]);
    if (lOptions + kStyOutlineLevels <= cb) {
        // The options are taken all together or not at all: a single byte above the maximum leaves
        // them all 0.
        bool bValid = true;
        for (int i = 0; i < kStyOutlineLevels; ++i)
            bValid = bValid && ab[lOptions + i] <= kOutlineOptionMax;
        if (bValid)
            std::memcpy(pRec->abOptions, ab + lOptions, kStyOutlineLevels);
    }
    const DWORD dwCompanion = PfxOutlineFindCompanion(dwId);
    if (dwCompanion != 0) {
        BYTE abC[kOutlineCompanionBytes] = {};
        const LONG cbC = readPrefixData(pArea, dwCompanion, 0, abC, kOutlineCompanionBytes);
        // Six bytes cover the count, the definition's id and the ninth level's style.
        if (cbC >= 6) {
            pRec->wCompanionWord = WdsGetU16(abC + 4);
            // Skips the count word and the listed ids. With the usual count of 2 this gives 6: the
            // code is at 6, the option at 7 and the format from 8, as PfxOutlineWriteCompanion
            // lays them out.
            const LONG lBehind = 2 + 2 * LONG(WdsGetU16(abC));
            if (lBehind + 2 <= cbC) {
                pRec->bCode9 = abC[lBehind];
                pRec->bOption9 = abC[lBehind + 1];
                NameFrom(abC, cbC, lBehind + 2, pRec->szName9);
            }
        }
    }
    return 0;
}

namespace {

// The system style of a level number, found or made; 0 when there is none.
WORD LevelStyle(UINT uNumber)
{
    WCHAR16 wz[2];
    PfxPackedName(uNumber, wz);
    WORD wId = 0;
    BYTE bKind = 0;
    return PfxFontGetOrAdd(wz, &wId, &bKind) == 0 ? wId : 0;
}

}   // namespace

int PfxOutlineWriteCompanion(DWORD dwDefinition, const STYOUTLINEREC* pRec)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return kPfxErrOutlineWrite;
    // An existing companion is written over, so saving a definition again does not add a second
    // one.
    DWORD dwCompanion = PfxOutlineFindCompanion(dwDefinition);
    if (dwCompanion == 0) {
        dwCompanion = newPrefix(pArea, kPfxTypeOutlineCompanion, kOutlineCompanionFlags, kOutlineCompanionBytes);
        if (dwCompanion == 0)
            return kPfxErrOutlineWrite;
    }
    // The packet has a fixed size and starts zeroed, so the characters behind a short format are 0
    // and end it.
    std::vector<BYTE> b(size_t(kOutlineCompanionBytes), 0);
    PutWordAt(b, 0, 2);
    PutWordAt(b, 2, WORD(dwDefinition));
    PutWordAt(b, 4, pRec->wCompanionWord);
    b[6] = pRec->bCode9;
    b[7] = pRec->bOption9;
    for (size_t i = 0; i < kStyOutlineName - 1 && pRec->szName9[i] != 0; ++i)
        PutWordAt(b, 8 + 2 * i, pRec->szName9[i]);
    if (setPrefixSize(pArea, dwCompanion, kOutlineCompanionBytes) != 0
        || writePrefixData(pArea, dwCompanion, 0, b.data(), kOutlineCompanionBytes) != kOutlineCompanionBytes)
        return commonerr != 0 ? commonerr : kPfxErrOutlineWrite;
    return 0;
}

int PfxOutlineWrite(STYOUTLINEREC* pRec, WORD* pwId)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return kPfxErrOutlineWrite;
    // Fills empty entries in the caller's record, not in a copy, so the caller sees the styles
    // chosen. An entry stays 0 when the flags give no system style or the style cannot be had.
    for (int i = 0; i < kStyOutlineLevels; ++i)
        if (pRec->awLevelIds[i] == 0)
            if (const BYTE b = OutlineLevelSystemNumber(pRec->bFlags, i); b != 0)
                pRec->awLevelIds[i] = LevelStyle(b);
    if (pRec->wCompanionWord == 0)
        if (const BYTE b = OutlineLevelSystemNumber(pRec->bFlags, kStyOutlineLevels); b != 0)
            pRec->wCompanionWord = LevelStyle(b);
    std::vector<BYTE> b;
    const LONG cb = PfxOutlineBuildPacket(pRec, &b);
    if (*pwId == 0) {
        const DWORD id = newPrefix(pArea, kPfxTypeOutline, kOutlineNewFlags, cb);
        // Definition ids are kept in 16 bits, so a larger one cannot be used. commonerr is
        // returned when it is set, with a fallback that keeps a failure from reading as 0.
        if (id == 0 || id > 0xFFFF)
            return commonerr != 0 ? commonerr : kPfxErrOutlineWrite;
        *pwId = WORD(id);
    } else if (setPrefixSize(pArea, *pwId, cb) != 0) {
        return commonerr != 0 ? commonerr : kPfxErrOutlineWrite;
    }
    if (writePrefixData(pArea, *pwId, 0, b.data(), cb) != cb)
        return commonerr != 0 ? commonerr : kPfxErrOutlineWrite;
    // The companion refers to the definition by id, so it can be written only once a new
    // definition has got its own.
    const int nCompanion = PfxOutlineWriteCompanion(*pwId, pRec);
    if (nCompanion != 0)
        return nCompanion;
    PfxCacheRefresh(*pwId);
    g_eng.doc.bPfxChange |= kEngPfxChanged | kEngPfxStylesChanged;
    return 0;
}

int EngSetCurrentOutline(WORD wId)
{
    PFXAREA* pArea = PfxBoundArea();
    if (wId == 0) {
        const UINT uNumber = g_eng.fAltDefaults != 0 ? kOutlineAltDefaultNumber : kOutlineDefaultNumber;
        const int nFound = PfxFindFontByCode(uNumber, &wId);
        if (nFound != 0)
            return nFound;
    }
    BYTE ab[kOutlineCurrentBytes] = {};
    // The fixed part must be read in full before g_eng is touched, so a failure leaves the earlier
    // outline current.
    if (pArea == nullptr || readPrefixData(pArea, wId, 0, ab, kOutlineCurrentBytes) != kOutlineCurrentBytes)
        return commonerr != 0 ? commonerr : kPfxErrOutlineWrite;
    g_eng.wCurOutline = wId;
    g_eng.bCurOutlineFlags = ab[kOutlineFlagsAt];
    for (int i = 0; i < kStyOutlineLevels; ++i) {
        g_eng.awCurOutlineIds[i] = WdsGetU16(ab + 2 + 2 * i);
        g_eng.abCurOutlineCodes[i] = ab[21 + i];
    }
    // Cleared before the companion is looked up, so that a definition without one does not keep
    // the ninth level of the outline that was current before.
    g_eng.bCurOutlineCode9 = 0;
    g_eng.wCurOutlineId9 = 0;
    const DWORD dwCompanion = PfxOutlineFindCompanion(wId);
    if (dwCompanion == 0)
        return 0;
    BYTE abC[kOutlineCompanionBytes] = {};
    const LONG cbC = readPrefixData(pArea, dwCompanion, 0, abC, kOutlineCompanionBytes);
    if (cbC < 6)
        return 0;
    const LONG lBehind = 2 + 2 * LONG(WdsGetU16(abC));
    if (lBehind < cbC)
        g_eng.bCurOutlineCode9 = abC[lBehind];
    g_eng.wCurOutlineId9 = WdsGetU16(abC + 4);
    return g_eng.wCurOutlineId9;
}

void EngEnsureDefaultStyles()
{
    struct SLOT { UINT uNumber; WORD* pwId; };
    const SLOT slots[] = {{18, &g_eng.wSysStyle18}, {35, &g_eng.wSysStyle35}, {34, &g_eng.wSysStyle34}};
    // Only empty slots are looked up, so repeated calls cost little and leave ids already set
    // alone.
    for (const SLOT& s : slots)
        if (*s.pwId == 0)
            PfxFindFontByCode(s.uNumber, s.pwId);
    if (g_eng.wCurOutline == 0)
        EngSetCurrentOutline(0);
}

WORD EngOutlineLevelStyleId(int iLevel)
{
    assert(iLevel >= 0 && iLevel <= kStyOutlineLevels && "outline level out of range");
    // The ninth level, index 8, has its own field because its style comes from the companion; the
    // array holds just the first eight.
    if (iLevel == kStyOutlineLevels)
        return g_eng.wCurOutlineId9;
    return g_eng.awCurOutlineIds[iLevel];
}

BYTE EngOutlineLevelSystemNumber(int iLevel)
{
    assert(iLevel >= 0 && iLevel <= kStyOutlineLevels && "outline level out of range");
    if (g_eng.wCurOutline == 0)
        return 0;
    // Unlike OutlineLevelSystemNumber, this does not test the flags against a lower limit.
    return FmtOutlineLevelNumber(g_eng.bCurOutlineFlags, iLevel);
}

// Gives all nine levels the same code and sets the header word; names, styles, flags and options
// stay as they are.
void PfxOutlineDefInit(STYOUTLINEREC* pRec, BYTE bCode, WORD wHeader)
{
    for (BYTE& b : pRec->abCodes)
        b = bCode;
    pRec->bCode9 = bCode;
    pRec->wHeader = wHeader;
}

void PfxOutlineDefRecompute(STYOUTLINEREC* pRec)
{
    constexpr BYTE kNoCode = 0xFF;
    // Code 0xFF marks a level without a format. Emptying the format of a level with code 3 sets
    // 0xFF, and giving it a format again sets 0, not 3. Other codes are kept while the format is
    // not empty.
    auto level = [](const WCHAR16* pwzFormat, BYTE* pbCode, BYTE* pbOption) {
        if (pwzFormat[0] == 0)
            *pbCode = kNoCode;
        else if (*pbCode == kNoCode)
            *pbCode = 0;
        if (*pbOption > kOutlineOptionMax)
            *pbOption = kOutlineOptionMax;
    };
    for (int i = 0; i < kStyOutlineLevels; ++i)
        level(pRec->aszLevelNames[i], &pRec->abCodes[i], &pRec->abOptions[i]);
    level(pRec->szName9, &pRec->bCode9, &pRec->bOption9);
}
