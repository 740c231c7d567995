// codes.cpp: the document code layout: classes, code words, the code writer and reader of
// variable-length codes, fixed-length codes, the data offset through a reader, the 0x8D
// sub-code search and the walks over raw copies of codes.
#include "engine/codes.h"

#include "platform/maker/qstr/bytetable.h"
#include "platform/maker/qstr/codesize.h"

#include <array>
#include <cstring>

namespace {

bool IsVarLead(BYTE b)
{
    return b >= kCodeVarFirst && b <= kCodeVarLast;
}

// Reads byte by byte because the size words inside a code have no alignment; the bytes 0x34 0x12
// give 0x1234. Callers must have made sure that both bytes are present.
WORD GetU16(const BYTE* p)
{
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

void PutU16(BYTE* p, UINT v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

}  // namespace

// (sub-code, total size) pairs of the sub-codes inside 0xD0 codes.
const BYTE kSubcodeSizes[] = {
    0x00, 1,  0x01, 8,  0x02, 10, 0x03, 9,  0x05, 17, 0x06, 15, 0x07, 6,  0x08, 4,
    0x0A, 6,  0x0B, 5,  0x0D, 4,  0x0E, 10, 0x0F, 1,  0x10, 11, 0x11, 4,  0x12, 4,
    0x13, 1,  0x14, 10, 0x15, 6,  0x16, 10, 0x1C, 3,  0x1D, 1,  0x1E, 1,  0x1F, 6,
    0x20, 1,  0x21, 4,  0x22, 12, 0x80, 5,  0x82, 4,  0x83, 4,  0x84, 9,  0x85, 4,
    0x86, 10, 0x87, 6,  0x88, 6,  0x89, 11, 0x8B, 3,  0x8C, 4,  0x8D, 1,
    kByteTableEnd,
};

const BYTE* EngSubRecordSizes()
{
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid and readers index it by sub-code byte without a search.
    static const std::array<BYTE, 256> s_sizes = [] {
        std::array<BYTE, 256> a{};
        for (UINT b = 0; b < a.size(); ++b)
            a[b] = b_b_table(kSubcodeSizes, BYTE(b));
        return a;
    }();
    // The table stores whatever the pair lookup answers for an absent byte, so the two constants
    // must agree, or readers would take such a sub-code for one of fixed size.
    static_assert(kEngSubRecordSized == kByteTableMissing);
    return s_sizes.data();
}

WORD EngCodeWordAt(const BYTE* p, size_t cbAvail)
{
    if (cbAvail == 0)
        return 0;
    const BYTE b = p[0];
    // 0xFF needs its own test because it lies above the first group byte yet has no second byte.
    // The length test comes last but still guards the read of p[1].
    if (b < kCodeVarFirst || b == kCodeFixedLone || cbAvail < 2)
        return b;
    const WORD w = EngMakeCodeWord(b, p[1]);
    // The mask drops the top two bits of the second byte: 0xF2 followed by 0xC5 makes 0xC5F2,
    // which becomes 0x05F2.
    if (b == kCodeAttrOn || b == kCodeAttrOff)
        return w & kCodeAttrWordMask;
    return w;
}

UINT EngVarCodeSize(const VARCODEDEF& def)
{
    if (!IsVarLead(def.bGroup))
        return 0;
    // Ids without the flag are refused because the offset calculation ignores the count then, and
    // the list would be lost silently.
    const bool bList = (def.bFlags & kVarFlagHasIds) != 0;
    if ((!bList && def.nIds != 0) || def.nIds > kVarMaxIds)
        return 0;
    // Two ids and no data put the data offset at 6 + 4 + 2 = 12, and the trailer makes the total
    // 15.
    const size_t cb = size_t{EngVarDataOffset(def.bFlags, def.nIds)} + def.cbData + def.cbExtra + kVarTrailerSize;
    return cb > kVarCodeMaxSize ? 0 : static_cast<UINT>(cb);
}

UINT EngVarCodeWrite(const VARCODEDEF& def, BYTE* pOut, size_t cbOut)
{
    const UINT cb = EngVarCodeSize(def);
    if (cb == 0 || cb > cbOut)
        return 0;
    BYTE* p = pOut;
    *p++ = def.bGroup;
    *p++ = def.bSubgroup;
    PutU16(p, cb);
    p += 2;
    *p++ = def.bFlags;
    if ((def.bFlags & kVarFlagHasIds) != 0) {
        *p++ = static_cast<BYTE>(def.nIds);
        for (UINT i = 0; i < def.nIds; ++i, p += 2)
            PutU16(p, def.pIds[i]);
    }
    PutU16(p, def.cbData);
    p += 2;
    // pData may be null when there is no data, and memcpy must not be given a null pointer even
    // for zero bytes.
    if (def.cbData != 0)
        std::memcpy(p, def.pData, def.cbData);
    p += def.cbData;
    std::memset(p, 0, def.cbExtra);
    p += def.cbExtra;
    // The trailer repeats the size and the group so that a walk coming from behind can find where
    // the code starts.
    PutU16(p, cb);
    p[2] = def.bGroup;
    return cb;
}

std::vector<BYTE> EngVarCodeMake(const VARCODEDEF& def)
{
    std::vector<BYTE> v(EngVarCodeSize(def));
    if (!v.empty())
        EngVarCodeWrite(def, v.data(), v.size());
    return v;
}

BOOL EngVarCodeParse(const BYTE* p, size_t cbAvail, VARCODEVIEW* pView)
{
    // The minimum length makes the fixed offsets up to the id count readable before the stored
    // size is known.
    if (cbAvail < kVarCodeMinSize || !IsVarLead(p[0]))
        return FALSE;
    const UINT cb = GetU16(p + kVarOffSize);
    if (cb < kVarCodeMinSize || cb > cbAvail)
        return FALSE;
    if (p[cb - 1] != p[0] || GetU16(p + cb - kVarTrailerSize) != cb)
        return FALSE;
    const BYTE bFlags = p[kVarOffFlags];
    const UINT nIds = (bFlags & kVarFlagHasIds) != 0 ? p[kVarOffIdCount] : 0;
    const UINT offData = EngVarDataOffset(bFlags, nIds);
    // This must precede the read of the data-size word: a count of 255 would put that word at
    // offset 516, possibly far outside the code.
    if (size_t{offData} + kVarTrailerSize > cb)
        return FALSE;                          // the list or the data-size word runs into the trailer
    const UINT cbData = GetU16(p + offData - 2);
    if (size_t{offData} + cbData + kVarTrailerSize > cb)
        return FALSE;
    // The view is filled only after every check has passed, so a failed parse leaves it untouched.
    // Its pointers refer into the caller's buffer and last no longer than that buffer.
    pView->bGroup = p[0];
    pView->bSubgroup = p[kVarOffSubgroup];
    pView->cbTotal = cb;
    pView->bFlags = bFlags;
    pView->nIds = nIds;
    pView->pIds = (bFlags & kVarFlagHasIds) != 0 ? p + kVarOffIds : nullptr;
    pView->cbData = cbData;
    pView->pData = p + offData;
    // Whatever the data leaves before the trailer is the extra area; the check above keeps this
    // from going below zero. With S = 20, no list and D = 6 it is 20 - 7 - 6 - 3 = 4.
    pView->cbExtra = cb - offData - cbData - kVarTrailerSize;
    pView->pExtra = p + offData + cbData;
    return TRUE;
}

UINT EngFixedCodeWrite(BYTE bLead, const BYTE* pBody, BYTE* pOut, size_t cbOut)
{
    const UINT cb = CrbctSize(bLead);
    if (cb == 0 || cb > cbOut)
        return 0;
    pOut[0] = bLead;
    if (cb == 1)
        return 1;
    // A two-byte code has no body, so pBody is not touched for it.
    if (cb > 2)
        std::memcpy(pOut + 1, pBody, cb - 2);
    pOut[cb - 1] = bLead;
    return cb;
}

int EngCodeClass(BYTE bLead)
{
    // The tests run upwards through the byte ranges, and each relies on the earlier ones having
    // returned.
    if ((bLead & 0x80) == 0)
        return kCodeClassChar;
    if (bLead < kCodeVarFirst)
        return kCodeClassSingle;
    if (bLead < kCodeFixedFirst)
        return kCodeClassVar;
    return kCodeClassFixed;
}

int EngIsPlainCodeKind(BYTE bFlags)
{
    const BYTE bKind = bFlags & kVarFlagKindMask;
    return bKind == kVarKindPairOpen || bKind == kVarKindPairClose ? 0 : 1;
}

UINT EngCodeDataOffset(const CODEPEEK& reader)
{
    // The reader stands on the subgroup byte, so every layout offset is one less from here.
    const int nFlags = reader.pfnPeekAhead(reader.pReader, kVarOffFlags - 1);
    if (nFlags < 0)
        return 0;
    if ((nFlags & kVarFlagHasIds) == 0)
        return EngVarDataOffset(static_cast<BYTE>(nFlags), 0) - 1;
    const int nIds = reader.pfnPeekAhead(reader.pReader, kVarOffIdCount - 1);
    if (nIds < 0)
        return 0;
    // Two ids give 12 - 1 = 11, the distance from the subgroup byte.
    return EngVarDataOffset(kVarFlagHasIds, static_cast<UINT>(nIds)) - 1;
}

int EngVarCodeHasSubcode8DAt(const BYTE* pCode, size_t cbCode)
{
    VARCODEVIEW v{};
    if (!EngVarCodeParse(pCode, cbCode, &v) || v.bGroup != kGroupBreak)
        return 0;
    // The length-counted block first: a 0x8D inside it is data, not a sub-code.
    if (v.cbData < 2)
        return 0;
    // L = 4 starts the walk at 6. An L that reaches the end of the data or beyond leaves the loop
    // unentered and the answer 0.
    size_t pos = size_t{2} + GetU16(v.pData);
    while (pos < v.cbData) {
        const BYTE b = v.pData[pos];
        // Tested before the size lookup, since the pairs also hold 0x8D and the walk would
        // otherwise step over it.
        if (b == kCodeSubcodeMark)
            return 1;
        UINT cb = b_b_table(kSubcodeSizes, b);
        if (cb == kByteTableMissing) {
            if (pos + 3 > v.cbData)
                return 0;
            cb = GetU16(v.pData + pos + 1);
        }
        // A size of 0 would keep the walk on the same byte for ever.
        if (cb == 0 || pos + cb > v.cbData)
            return 0;
        pos += cb;
    }
    return 0;
}

UINT EngRawCodeSize(const BYTE* p, size_t cbAvail)
{
    if (cbAvail == 0)
        return 0;
    if (p[0] < kCodeVarFirst)
        return 1;
    // ufsize is given no length, so the size word must be known to be present before the call.
    if (IsVarLead(p[0]) && cbAvail < kVarOffSize + 2)
        return 0;
    const UINT cb = ufsize(p);
    if (cb == 0 || cb > cbAvail)
        return 0;
    if (IsVarLead(p[0]) && cb < kVarCodeMinSize)
        return 0;
    return cb;
}

UINT EngRawCodeSizeBack(const BYTE* pEnd, size_t cbBefore, UINT cbChar)
{
    if (cbBefore == 0)
        return 0;
    const BYTE b = pEnd[-1];
    UINT cb = 0;
    // As a signed value only 0x01 to 0x7F is above zero; 0x00 and the function codes go on to the
    // branches below.
    if (static_cast<signed char>(b) > 0)
        cb = cbChar;
    else if (IsVarLead(b))
        cb = cbBefore >= kVarTrailerSize ? ubsize(pEnd) : 0;
    else
        cb = ubsize(pEnd);
    if (cb == 0 || cb > cbBefore)
        return 0;
    if (IsVarLead(b) && cb < kVarCodeMinSize)
        return 0;
    return cb;
}
