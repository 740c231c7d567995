// reftable.cpp: positions kept under packet numbers.
#include "dialogs/21/reftable.h"

#include <new>

// Looks the packet up by linear scan, then overwrites or appends, so indexes answered earlier stay
// valid and a failed growth leaves the table as it was.
int EngRefTableSetPosition(REFTABLE* pTable, WORD wPacket, DWORD dwPosition)
{
    for (size_t i = 0; i < pTable->size(); ++i) {
        if ((*pTable)[i].wPacket == wPacket) {
            (*pTable)[i].dwPosition = dwPosition;
            return int(i);
        }
    }
    try {
        pTable->push_back({wPacket, dwPosition});
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return int(pTable->size() - 1);
}
