// sgmlqueries.h: the SGML system-variable queries: whether the current document is an SGML
// document (0x41FE), and the queries the SGML layer answers (0x41FB to 0x41FD, 0x41FF to 0x4204
// and 0x4245), which outside an SGML document answer no cells.
#pragma once

#include "platform/win/wintypes.h"

struct TOKENPARAM;

// envSGMLActive: one cell of type 'C', 1 in an SGML document and 0 otherwise; no cells when the
// cell cannot be allocated.
TOKENPARAM* envSGMLActive(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The SGML layer's queries: in an SGML document the answer of SgcAnswerSgmlQuery, otherwise no
// cells and a count of 0.
TOKENPARAM* SgcForwardSgmlQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// SEAM: the SGML layer's answer to query wNumber (the current element's language, root element,
// data types, attribute prompts, display switches, chaining); the SGML editing layer builds the
// values. Records its call with the number and answers no cells.
TOKENPARAM* SgcAnswerSgmlQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
