// namedpackets.cpp: names, lookups, the mark bit and the checksum of named packets.
#include "engine/namedpackets.h"

#include "codes/stylerecord.h"
#include "engine/engstate.h"
#include "engine/nametable.h"
#include "engine/packchar.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/pfxlayout.h"
#include "engine/stylecreate.h"
#include "engine/textstore.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <cstring>

namespace {

// The longest name a box or table style stores: 20 characters.
inline constexpr LONG kBoxNameMaxBytes = 40;
// The type list of the lookups: styles and outline definitions.
inline constexpr BYTE kStyleTypes[] = {kPfxTypeStyle, kPfxTypeOutline};

// The first four bytes of a name; an empty name gives zeros (it is never packed).
void NameBytes(LPCWSTR16 pwz, BYTE ab[4])
{
    std::memset(ab, 0, 4);
    if (pwz == nullptr || pwz[0] == 0)
        return;
    ab[0] = BYTE(pwz[0]);
    ab[1] = BYTE(pwz[0] >> 8);
    // A one-character name has its terminator at pwz[1], so bytes 2 and 3 are then 0; the test for
    // an empty name above keeps this read inside the string.
    ab[2] = BYTE(pwz[1]);
    ab[3] = BYTE(pwz[1] >> 8);
}

// Stops after kPfxNameChars characters even when the source has no terminator, so pwzOut needs
// room for one character more than that.
void CopyCachedName(const WCHAR16* pwzSrc, WCHAR16* pwzOut)
{
    size_t i = 0;
    for (; i < kPfxNameChars && pwzSrc[i] != 0; ++i)
        pwzOut[i] = pwzSrc[i];
    pwzOut[i] = 0;
}

// Reads a 16-bit field; false unless both bytes came.
bool ReadField16(PFXAREA* pArea, DWORD dwId, LONG lAt, WORD* pw)
{
    BYTE ab[2] = {};
    if (readPrefixData(pArea, dwId, lAt, ab, 2) != 2)
        return false;
    *pw = WdsGetU16(ab);
    return true;
}

// Like ReadField16, leaves the output untouched on failure.
bool ReadField32(PFXAREA* pArea, DWORD dwId, LONG lAt, DWORD* pdw)
{
    BYTE ab[4] = {};
    if (readPrefixData(pArea, dwId, lAt, ab, 4) != 4)
        return false;
    *pdw = WdsGetU32(ab);
    return true;
}

// A box or table style's name: the signed length at 2n + 8 and the name from 2n + 10.
int BoxName(PFXAREA* pArea, DWORD dwId, WCHAR16* pwzOut)
{
    // The word n at the packet's start shifts all that follows it: with n = 3 the length is at 14
    // and the name starts at 16.
    WORD n = 0;
    WORD wLength = 0;
    if (!ReadField16(pArea, dwId, 0, &n) || !ReadField16(pArea, dwId, 2 * LONG(n) + kBoxNameLengthBase, &wLength))
        return 0;
    // The length must be read as signed to reach the built-in branch: 0xFFFF is -1 and gives the
    // character 0xFE, while 0 gives 0xFF.
    const LONG lLength = static_cast<SHORT>(wLength);
    if (lLength < 1) {
        // Lengths 0 and below name the built-in styles by one character.
        pwzOut[0] = WCHAR16((lLength - 1) & 0xFF);
        pwzOut[1] = 0;
        return 1;
    }
    // Checked before the read because ab holds only kBoxNameMaxBytes; an odd length cannot be
    // whole 16-bit characters.
    if (lLength > kBoxNameMaxBytes || (lLength & 1) != 0)
        return 0;
    BYTE ab[kBoxNameMaxBytes] = {};
    if (readPrefixData(pArea, dwId, 2 * LONG(n) + kBoxNameBase, ab, lLength) != lLength)
        return 0;
    size_t i = 0;
    // Ends at a zero character or at the stored length. At 40 bytes i reaches 20, so the
    // terminator takes the last place of a kPfxNameBuffer buffer.
    for (; LONG(2 * i) < lLength; ++i) {
        pwzOut[i] = WdsGetU16(ab + 2 * i);
        if (pwzOut[i] == 0)
            break;
    }
    pwzOut[i] = 0;
    return 1;
}

// Each step depends on the sum so far, so the bytes must be fed in text order.
void Fold(const BYTE* p, size_t cb, WORD* pwSum)
{
    for (size_t i = 0; i < cb; ++i)
        PfxStyleChecksumStep(p[i], pwSum);
}

// The tail of the checksum: the word at 2, low byte first, then the kind; 0 becomes 1.
WORD FinishChecksum(WORD wSum, WORD wLead, BYTE bKind)
{
    // Both the stored and the computed checksum end here, so the order of these three steps must
    // stay the same for the two to agree.
    PfxStyleChecksumStep(BYTE(wLead), &wSum);
    PfxStyleChecksumStep(BYTE(wLead >> 8), &wSum);
    PfxStyleChecksumStep(bKind, &wSum);
    return wSum == 0 ? WORD(1) : wSum;
}

}   // namespace

int PfxPackedSystemNumber(LPCWSTR16 pwzName, UINT* puNumber)
{
    BYTE ab[4];
    NameBytes(pwzName, ab);
    if (!EngIsPackedCharCode(ab))
        return 0;
    // The packed form alone is not enough: a number such as 130 unpacks but has no named slot, so
    // it is refused and *puNumber stays as it was.
    const UINT uNumber = EngUnpackCharCode(ab);
    if (EngCharIndexIfNamed(uNumber) == 0)
        return 0;
    *puNumber = uNumber;
    return 1;
}

void PfxPackedName(UINT uNumber, WCHAR16 wzOut[2])
{
    BYTE ab[4];
    EngPackCharCode(uNumber, ab);
    // Puts the low byte first, the reverse of how NameBytes splits a character, so that a name
    // made here can be recognised by PfxPackedSystemNumber.
    wzOut[0] = WCHAR16(ab[0] | (ab[1] << 8));
    wzOut[1] = 0;
}

void PfxSystemNameText(UINT uNumber, WCHAR16* pwzOut)
{
    if (uNumber < kPfxSystemTextFirst) {
        PfxPackedName(uNumber, pwzOut);
        return;
    }
    // Emptied first so that a slot without text leaves an empty string, which PfxFindFontByName
    // takes as having no second name to compare.
    pwzOut[0] = 0;
    const LPCSTR psz = EngGetCachedString(uNumber);
    if (psz != nullptr)
        Q6azTowzN(pwzOut, psz, UINT(kPfxNameChars));
}

int PfxFontRecordGet(DWORD dwId, WCHAR16* pwzOut)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    const int nType = getPrefixType(pArea, dwId);
    if (nType == kPfxTypeStyle || nType == kPfxTypeOutline) {
        const PFXCACHEENTRY* e = PfxCacheGet(dwId);
        if (e == nullptr)
            return 0;
        CopyCachedName(e->szName, pwzOut);
        return 1;
    }
    if (PfxIsBoxType(nType))
        return BoxName(pArea, dwId, pwzOut);
    return 0;
}

WORD PfxFindFontByName(LPCWSTR16 pwzName)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || pwzName == nullptr)
        return 0;
    // Stays empty for a name that is no system number, which switches off the second comparison
    // below. For numbers under 98 it is the packed name again, so it adds a match only from 98 on.
    WCHAR16 wzAlt[kPfxNameBuffer] = {};
    UINT uNumber = 0;
    if (PfxPackedSystemNumber(pwzName, &uNumber))
        PfxSystemNameText(uNumber, wzAlt);
    for (DWORD id = getPrefixList(pArea, kStyleTypes, 2, 1); id != 0;
         id = getPrefixList(pArea, kStyleTypes, 2, id + 1)) {
        const PFXCACHEENTRY* e = PfxCacheGet(id);
        if (e == nullptr)
            continue;
        if (wwstricmp(e->szName, pwzName) == 0)
            return WORD(id);
        // Only an outline definition, by its cached kind and its packet type alike, may match by
        // the display text; a style that merely bears that text as its name is not taken for the
        // system one.
        if (wzAlt[0] != 0 && e->bKind == kPfxKindOutline && getPrefixType(pArea, id) == kPfxTypeOutline
            && wwstricmp(e->szName, wzAlt) == 0)
            return WORD(id);
        // The answer is a WORD, so the walk does not continue beyond the ids it can hold.
        if (id >= 0xFFFF)
            break;
    }
    return 0;
}

int PfxFindFontByCode(UINT uNumber, WORD* pwId)
{
    WCHAR16 wz[2];
    PfxPackedName(uNumber, wz);
    *pwId = PfxFindFontByName(wz);
    return *pwId != 0 ? 0 : 1;
}

WORD EngSystemStyleId(BYTE bNumber)
{
    // The engine keeps the ids of the default styles once it has looked them up.
    const WORD wKnown = bNumber == 18 ? g_eng.wSysStyle18
                      : bNumber == 34 ? g_eng.wSysStyle34
                      : bNumber == 35 ? g_eng.wSysStyle35 : 0;
    if (wKnown != 0)
        return wKnown;
    WORD wId = 0;
    // The id found here is not kept in g_eng, so the lookup runs again on the next call while the
    // known id is still 0.
    PfxFindFontByCode(bNumber, &wId);
    return wId;
}

BYTE EngStyleSystemNumber(WORD wId)
{
    const PFXCACHEENTRY* e = wId != 0 ? PfxCacheGet(wId) : nullptr;
    UINT uNumber = 0;
    // The order matters: uNumber counts only after PfxPackedSystemNumber has succeeded. The limit
    // of 0xFF guards the narrowing to the BYTE answer.
    if (e == nullptr || PfxPackedSystemNumber(e->szName, &uNumber) == 0 || uNumber > 0xFF)
        return 0;
    return BYTE(uNumber);
}

int PfxFontGetOrAdd(LPCWSTR16 pwzName, WORD* pwId, BYTE* pbKind)
{
    *pwId = PfxFindFontByName(pwzName);
    if (*pwId == 0) {
        // Only a system style can be made from its name alone; an unknown user name ends here with
        // *pwId at 0.
        UINT uNumber = 0;
        if (!PfxPackedSystemNumber(pwzName, &uNumber))
            return kPfxErrNoStyle;
        WORD wId = 0;
        if (PfxStyleCreateSystem(BYTE(uNumber), &wId, 0) != 0 || wId == 0)
            return kPfxErrNoStyle;
        *pwId = wId;
        // Set only when a style was created; finding an existing one does not mark the document
        // changed.
        g_eng.doc.bPfxChange |= kEngPfxChanged | kEngPfxStylesChanged;
    }
    const PFXCACHEENTRY* e = PfxCacheGet(*pwId);
    if (e == nullptr)
        return kPfxErrNoStyle;
    *pbKind = e->bKind;
    return 0;
}

int PfxNamedPacketSetMark(DWORD dwId, int nMode)
{
    PFXAREA* pArea = PfxBoundArea();
    // Without a bound area the type is 0, which falls through to the last branch and is answered
    // as a missing packet.
    const int nType = pArea != nullptr ? getPrefixType(pArea, dwId) : 0;
    LONG lAt = 0;
    if (nType == kPfxTypeStyle) {
        lAt = kStyleFlagsAt;
    } else if (nType == kPfxTypeOutline) {
        lAt = kOutlineFlagsAt;
    } else if (PfxIsBoxType(nType)) {
        BYTE ab[2] = {};
        const LONG lRead = readPrefixData(pArea, dwId, 0, ab, 2);
        if (lRead != 2)
            return int(lRead);
        lAt = 2 * LONG(WdsGetU16(ab)) + kBoxFlagsBase;
    } else {
        return nType;
    }
    BYTE bFlags = 0;
    const LONG lRead = readPrefixData(pArea, dwId, lAt, &bFlags, 1);
    if (lRead != 1)
        return int(lRead);
    // Only the mark bit changes, the other seven are written back as read: 0x44 becomes 0x45 when
    // set, and 0x45 becomes 0x44 when cleared.
    bFlags = nMode == kPfxMarkSet ? BYTE(bFlags | kPfxFlagMark) : BYTE(bFlags & ~kPfxFlagMark);
    const LONG lWritten = writePrefixData(pArea, dwId, lAt, &bFlags, 1);
    if (lWritten != 1)
        return int(lWritten);
    // The cache entry holds its own copy of the flags, so it is refreshed once the packet has
    // really changed.
    PfxCacheRefresh(dwId);
    return 1;
}

int PfxNamedPacketMark(DWORD dwId)
{
    return PfxNamedPacketSetMark(dwId, kPfxMarkSet);
}

// The 254 is the clearing mode, not a packet id; the packet touched is dwId.
int PfxTouchPacket254(DWORD dwId)
{
    return PfxNamedPacketSetMark(dwId, kPfxMarkClear);
}

void PfxStyleChecksumStep(BYTE b, WORD* pwSum)
{
    // The bit carried to the bottom is the top bit of the old sum, before b is added: s = 0x8001
    // and b = 2 give 0x8003, shifted to 0x0006, and with the carried bit 0x0007.
    const WORD s = *pwSum;
    *pwSum = WORD((s >> 15) | WORD((b + s) << 1));
}

int PfxStyleChecksumUpdate(DWORD dwId, BOOL bRefresh)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 1;
    DWORD dwText = 0;
    DWORD adwSection[kStyRecordSections] = {};
    static constexpr LONG kSectionAt[kStyRecordSections] = {kStyleSection1At, kStyleSection2At,
                                                            kStyleSection3At, kStyleSection4At};
    if (!ReadField32(pArea, dwId, kStyleTextAt, &dwText))
        return 1;
    // Wider than the four 32-bit sizes, so their sum cannot wrap and slip past the bounds test
    // below.
    unsigned long long cbText = 0;
    for (size_t i = 0; i < kStyRecordSections; ++i) {
        if (!ReadField32(pArea, dwId, kSectionAt[i], &adwSection[i]))
            return 1;
        cbText += adwSection[i];
    }
    WORD wLead = 0;
    BYTE bKind = 0;
    if (!ReadField16(pArea, dwId, kStyleChildAt, &wLead) || readPrefixData(pArea, dwId, kStyleKindAt, &bKind, 1) != 1)
        return 1;
    // The text must lie inside the packet: the sizes come from the file.
    const LONG lSize = getPrefixSize(pArea, dwId);
    if (lSize < 0 || dwText < DWORD(kStyleNameAt) || dwText + cbText > static_cast<unsigned long long>(lSize))
        return 1;
    // The seed takes the sizes of the first two sections only; the other two count through their
    // bytes alone. PfxStyleChecksumCompute must start the same way.
    WORD wSum = WORD(adwSection[0] + adwSection[1]);
    LONG lAvail = 0;
    // The bounds test has shown that dwText is no larger than lSize, so it fits a LONG. A style
    // without text skips the lock and folds nothing.
    const BYTE* p = cbText != 0 ? lockPrefixData(pArea, dwId, LONG(dwText), &lAvail) : nullptr;
    if (cbText != 0) {
        if (p == nullptr || static_cast<unsigned long long>(lAvail) < cbText)
            return 1;
        Fold(p, size_t(cbText), &wSum);
    }
    wSum = FinishChecksum(wSum, wLead, bKind);
    BYTE ab[2] = {BYTE(wSum), BYTE(wSum >> 8)};
    if (writePrefixData(pArea, dwId, kStyleHeaderAt, ab, 2) != 2)
        return 1;
    if (bRefresh)
        PfxCacheRefresh(dwId);
    return 0;
}

WORD PfxStyleChecksumCompute(const STYRECORD* pRec, const BYTE* pText, size_t cbText)
{
    // For the sum to equal the stored one, cbText must cover all four sections, and awLead[1] must
    // be the word at offset 2, as PfxReadEntryDescriptor fills it.
    WORD wSum = WORD(pRec->acbSection[0] + pRec->acbSection[1]);
    Fold(pText, cbText, &wSum);
    return FinishChecksum(wSum, pRec->awLead[1], pRec->bKind);
}

int PfxStyleNoteFirstUse(DWORD dwId)
{
    constexpr BYTE kKindStyleFont = 2;
    constexpr BYTE kCachedInEffect = 0x40;
    constexpr BYTE kScanOther = 0x10;
    constexpr BYTE kScanStyleFont = 0x20;
    constexpr BYTE kScanInEffect = 0x40;
    PFXCACHEENTRY* p = PfxCacheGet(dwId);
    if (p == nullptr)
        return 1;
    const bool bStyleFont = p->bKind == kKindStyleFont;
    // Cleared before the test below, so the latest kind-2 style decides bit 0x20: a state of 0x70
    // becomes 0x30 if its cached flags have 0x40, else 0x10. Bit 0x10 is not cleared here.
    if (bStyleFont)
        g_eng.bScanState &= BYTE(~(kScanStyleFont | kScanInEffect));
    if ((p->bFlags & kCachedInEffect) != 0)
        g_eng.bScanState |= bStyleFont ? kScanStyleFont : kScanOther;
    // Comes after the scan bits on purpose: a style met again still updates them, though its first
    // position is kept. -1 means no position yet.
    if (p->lPosition != -1)
        return 1;
    p->lPosition = LONG(EngTextCursorOffset());
    return 0;
}

int PfxReadEntryDescriptor(DWORD dwId, STYRECORD* pRec)
{
    BYTE ab[kPfxStyleDescriptorBytes] = {};
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || readPrefixData(pArea, dwId, 0, ab, kPfxStyleDescriptorBytes) == -1)
        return commonerr;
    for (size_t i = 0; i < 3; ++i)
        pRec->awLead[i] = WdsGetU16(ab + 2 * i);
    // The packet stores where the text starts, counted from its own start; the name lies between
    // kStyleNameAt and there, so the difference is the name's length in bytes.
    pRec->cbName = WdsGetU32(ab + kStyleTextAt) - DWORD(kStyleNameAt);
    pRec->acbSection[0] = WdsGetU32(ab + kStyleSection1At);
    pRec->acbSection[1] = WdsGetU32(ab + kStyleSection2At);
    pRec->acbSection[2] = WdsGetU32(ab + kStyleSection3At);
    pRec->acbSection[3] = WdsGetU32(ab + kStyleSection4At);
    pRec->bKind = ab[kStyleKindAt];
    pRec->bFlags = ab[kStyleFlagsAt];
    pRec->wChecksum = WdsGetU16(ab + kStyleHeaderAt);
    // Rebased from the packet's start to the start of the name text, which is where abNameText
    // begins.
    pRec->wSecondName = WORD(WdsGetU16(ab + kStyleSecondNameAt) - kStyleNameAt);
    // Copies a fixed number of bytes whatever cbName says.
    std::memcpy(pRec->abNameText, ab + kStyleNameAt, kStyRecordNameText);
    return 0;
}
