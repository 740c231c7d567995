// docnumbers.cpp: the table of untitled numbers, one bit per number.
#include "files/docnumbers.h"

#include "platform/win/wintypes.h"

namespace {
WORD s_wTaken;   // bit n: number n is taken (bit 0 unused)
}

int SysAllocSlotNumber()
{
    for (int n = 1; n <= kFilDocNumbers; ++n) {
        if ((s_wTaken & (1u << n)) == 0) {
            s_wTaken = static_cast<WORD>(s_wTaken | (1u << n));
            return n;
        }
    }
    return 0;
}

void SysFreeSlotNumber(int nNumber)
{
    if (nNumber >= 1 && nNumber <= kFilDocNumbers)
        s_wTaken = static_cast<WORD>(s_wTaken & ~(1u << nNumber));
}

bool FilDocNumberTaken(int nNumber)
{
    return nNumber >= 1 && nNumber <= kFilDocNumbers && (s_wTaken & (1u << nNumber)) != 0;
}
