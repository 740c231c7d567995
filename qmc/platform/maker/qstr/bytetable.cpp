// bytetable.cpp: the byte-table lookups.
#include "platform/maker/qstr/bytetable.h"

BYTE b_b_table(const BYTE* pTable, BYTE key)
{
    for (; pTable[0] != kByteTableEnd; pTable += 2) {
        if (pTable[0] == key)
            return pTable[1];
    }
    return kByteTableMissing;
}

BYTE b_table(const BYTE* pTable, BYTE key)
{
    // The bound stops the BYTE index before 255, which would read as missing.
    for (BYTE i = 0; pTable[i] != kByteTableEnd && i < kByteTableMissing; ++i) {
        if (pTable[i] == key)
            return i;
    }
    return kByteTableMissing;
}

const BYTE* QStrTableScanCodes()
{
    static const BYTE s_abEmpty[] = {kByteTableEnd};
    return s_abEmpty;
}

int ubp_lukup(BYTE /*bCode*/, BYTE /*bSubgroup*/)
{
    return -1;
}

int ub_lukup(BYTE /*bCode*/)
{
    return -1;
}
