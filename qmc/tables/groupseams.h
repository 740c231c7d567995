// groupseams.h: the table engine's service that the formatter's group-code rows call: the block
// begin inside a table.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the block begin of data 0xFF while a block is open; records its call and answers 0.
int TblBlockBegin();
