// groupseams.h: the table engine's and paper-form services that the formatter's group-code rows
// call: the block begin inside a table and the form check of a paper definition.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the block begin of data 0xFF while a block is open; records its call and answers 0.
int TblBlockBegin();
// SEAM: matches the 82-byte page definition at pDef (its 81-byte form description follows it)
// against the printer's forms and may rewrite the description: every form is accepted (0) and
// its description kept as it stands; records the form number.
int PrnMatchPaperForm(BYTE* pDef);
