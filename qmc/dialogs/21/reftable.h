// reftable.h: reference tables: positions kept under packet numbers (a counter's references
// registered with the place of the box it numbers).
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct REFTABLEENTRY {
    WORD wPacket;
    DWORD dwPosition;          // a text position
};
using REFTABLE = std::vector<REFTABLEENTRY>;

// Stores dwPosition under wPacket: the packet's entry takes it, or a new entry is appended.
// Answers the entry's index, or -1 when the table cannot grow.
int EngRefTableSetPosition(REFTABLE* pTable, WORD wPacket, DWORD dwPosition);
