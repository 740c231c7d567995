// enghelpers.cpp: the numeric range test of a cell, pairs, the format byte of a file and bit
// array copies.
#include "frame/enghelpers.h"

#include "engine/bitsets.h"
#include "engine/docload.h"
#include "engine/tokenparam.h"

#include <cstring>

BOOL FrmParamInRange(const TOKENPARAM& cell, LONG lLow, LONG lHigh)
{
    switch (cell.dwType) {
    case kTpCentimetres:
    case kTpInches:
    case kTpMillimetres:
    case kTpPoints: {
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
    if (pSet == &other)
        return TRUE;
    SysBitSetFree(pSet);
    if (other.cBits == 0)
        return TRUE;
    if (SysBitSetCreate(pSet, LONG(other.cBits), 0)->pdw == nullptr)
        return FALSE;
    std::memcpy(pSet->pdw, other.pdw, pSet->cbSize < other.cbSize ? pSet->cbSize : other.cbSize);
    return TRUE;
}

BOOL FrmBitArrayEquals(const SYSBITSET& a, const SYSBITSET& b)
{
    if (a.cBits != b.cBits)
        return FALSE;
    for (DWORD i = 0; i < a.cBits; ++i)
        if ((SysBitSetTest(&a, LONG(i)) != 0) != (SysBitSetTest(&b, LONG(i)) != 0))
            return FALSE;
    return TRUE;
}
