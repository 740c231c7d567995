// bytepool.h: making a BYTEPOOL, the paged byte store of the notice lists' texts.
#pragma once

#include "engine/reclists.h"

// Sets the page table to null, the page size to cbPage and the page count, table capacity,
// high-water length and length to 0. Answers the pool.
BYTEPOOL* EngBytePoolInit(BYTEPOOL* pPool, DWORD cbPage);
