// restate.h: the state codes of a run of codes handed on once each, and the ids of system
// styles as the formatter finds them.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// A step that EngRestateCodes calls for one code: its word (lead byte, then subgroup or first
// body byte), its kind (low three bits of a variable-length code's flags; 0 otherwise) and its
// bytes. A non-zero answer ends the walk with that answer.
using PFNRESTATESTEP = int (*)(void* pContext, WORD wCode, BYTE bKind, const BYTE* pCode, UINT cbCode);

// Walks the codes of a raw run [p, p + cb) (a packet's text or a record) and hands every 0xF2
// attribute code and every state code (EngIsNotStateCode answers 0) to pfnStep, each code word
// once, in the order met. The walk ends at the run's end or at a damaged code (EngRawCodeSize
// answers 0, or a variable-length code that EngVarCodeParse refuses); it never reads outside the
// run. Answers 0, or the first non-zero answer of the step.
int EngRestateCodes(const BYTE* p, size_t cb, PFNRESTATESTEP pfnStep, void* pContext);

// The id of the current document's style of a system number: the style found by its number
// (EngSystemStyleId), else one made for it (PfxStyleCreateSystem). 0 when there is none.
// FIXME: the style is made once the named-packet issue creates missing system styles; until then
// a missing style stays missing.
[[nodiscard]] WORD FmtSystemStyleId(BYTE bNumber);
