// enghelpers.cpp: the numeric range test of a cell, pairs, the format byte of a file, bit array
// copies, the code flags, the tab leader code, the shared buffer's room and the code tables.
#include "frame/enghelpers.h"

#include "engine/bitsets.h"
#include "engine/docload.h"
#include "engine/engstate.h"
#include "engine/sharedbuf.h"
#include "engine/tokenparam.h"
#include "format/buffertrim.h"
#include "format/codetables.h"
#include "tools/prfkeylist.h"

#include <cstring>

// Gives small services over parameter cells, bit arrays, code bytes and the engine's shared state.
// Most stand alone, but the two buffer functions are layered: FrmBufferEnsureRoom trims the fill
// back to the caller's end, then FrmBufferMakeRoom slides the content up to open a gap at the
// start. FALSE from either means that the content moved.
BOOL FrmParamInRange(const TOKENPARAM& cell, LONG lLow, LONG lHigh)
{
    switch (cell.dwType) {
    case kTpCentimetres:
    case kTpInches:
    case kTpMillimetres:
    case kTpPoints: {
        // Measures are compared as doubles, so fractions count: with lHigh 10, a cell of 10.4 is
        // out of range.
        const double d = cell.GetDouble();
        return d >= double(lLow) && d <= double(lHigh);
    }
    case kTpByte:
    case kTpEnum:
    case kTpTypeE:
    case kTpTypeF:
    case kTpTypeG:
    case kTpInteger:
    case kTpTypeS:
    case kTpTypeT:
    case kTpTypeU:
    case kTpTypeW:
    case kTpTypeX: {
        const LONG l = cell.GetValue();
        return l >= lLow && l <= lHigh;
    }
    default:
        return FALSE;
    }
}

FRMPAIR* FrmSetPair(FRMPAIR* pPair, WORD wFirst, WORD wSecond)
{
    pPair->wFirst = wFirst;
    pPair->wSecond = wSecond;
    return pPair;
}

BOOL FrmReadFileByte10(WFILE* pFile, BYTE* pbValue)
{
    // Byte 10 is the header's major version, which the file reader reads the same way.
    return EngFileMajorVersion(pFile, pbValue) ? TRUE : FALSE;
}

BOOL FrmBitArrayAssign(SYSBITSET* pSet, const SYSBITSET& other)
{
    // Freeing the target first would destroy the source if both were the same set.
    if (pSet == &other)
        return TRUE;
    SysBitSetFree(pSet);
    if (other.cBits == 0)
        return TRUE;
    // The old bits are already gone here, so a failed allocation does not leave the former
    // content.
    if (SysBitSetCreate(pSet, LONG(other.cBits), 0)->pdw == nullptr)
        return FALSE;
    std::memcpy(pSet->pdw, other.pdw, pSet->cbSize < other.cbSize ? pSet->cbSize : other.cbSize);
    return TRUE;
}

BOOL FrmBitArrayEquals(const SYSBITSET& a, const SYSBITSET& b)
{
    if (a.cBits != b.cBits)
        return FALSE;
    // Testing bit by bit keeps unused bits of the last storage unit out of the comparison.
    for (DWORD i = 0; i < a.cBits; ++i)
        if ((SysBitSetTest(&a, LONG(i)) != 0) != (SysBitSetTest(&b, LONG(i)) != 0))
            return FALSE;
    return TRUE;
}

void FrmSetCodeFlags(BYTE* pCode)
{
    g_eng.bCodeFlags = BYTE((g_eng.bCodeFlags | 0x01) & ~0x30);
    WORD cb;
    // The length is the word just before pCode, copied bytewise because it may be unaligned.
    std::memcpy(&cb, pCode - sizeof cb, sizeof cb);
    if (cb == 0)
        return;
    // Only the last byte changes: 0x05 has both test bits set and becomes 0x0F.
    BYTE& bLast = pCode[cb - 1];
    if (bLast & 0x01)
        bLast |= 0x02;
    if (bLast & 0x04)
        bLast |= 0x08;
}

BYTE* FrmPutTabLeaderCode(BYTE* pOut)
{
    constexpr BYTE kTabLeaderCode = 19;
    if (g_eng.bTabSetting & 0x01)
        *pOut++ = kTabLeaderCode;
    return pOut;
}

BOOL FrmBufferMakeRoom()
{
    ENGSHAREDBUFFER& buf = g_engSharedBuffer;
    if (!buf.fActive)
        return TRUE;
    if (size_t(buf.pCapacityEnd - buf.pFillEnd) <= size_t(buf.cbGap) && EngSharedBufferGrow(&buf))
        return TRUE;
    // The ranges can overlap, hence memmove: with 100 bytes and a gap of 16, bytes 0 to 99 land at
    // 16 to 115.
    if (buf.cbGap != 0)
        std::memmove(buf.pStart + buf.cbGap, buf.pStart, size_t(buf.pFillEnd - buf.pStart));
    EngSharedBufferUpdate(&buf);
    buf.pFillEnd += buf.cbGap;
    return FALSE;
}

BOOL FrmBufferEnsureRoom(BYTE** ppEnd, WORD* pcb)
{
    ENGSHAREDBUFFER& buf = g_engSharedBuffer;
    if (!buf.fActive)
        return TRUE;
    if (buf.pFillEnd > *ppEnd)
        FmtTrimBuffer(*ppEnd);
    if (FrmBufferMakeRoom())
        return TRUE;
    *ppEnd = buf.pFillEnd;
    *pcb = WORD(buf.pFillEnd - buf.pStart);
    return FALSE;
}

void FrmLoadCodeTables(const WORD* pValues, const BYTE* pBytes)
{
    FMTCODETABLES& t = g_fmtCodeTables;
    t.wLead = pValues[0];
    for (size_t i = 0; i < 5; ++i)
        t.awValues[i] = pValues[1 + i];
    // The read order is the layout of pBytes, and no length is checked, so the caller must supply
    // every byte.
    const BYTE* p = pBytes;
    for (WORD& w : t.awFirst)
        w = *p++;
    t.bAfterFirstA = *p++;
    t.bAfterFirstB = *p++;
    for (BYTE& b : t.abSecond)
        b = *p++;
    t.bAfterSecond = *p++;
    for (WORD& w : t.awThird) {
        // Low byte first: 0x34, 0x12 gives 0x1234.
        w = WORD(p[0] | (p[1] << 8));
        p += 2;
    }
}

BOOL FrmCommandKeyListed(WORD wKey)
{
    return PrfKeyListed(wKey);
}
