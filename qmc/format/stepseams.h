// stepseams.h: the neighbours of the formatter's steps that later formatter work builds: the
// code interpreter, the end-of-document completion, the drop-cap hooks,
// the page-code test and the line-height note.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// SEAM: the code interpreter (it runs once per code and records nothing), handed the function code byte after the cursor. It moves the code
// over (its size from the text store's code reader) with no effect but lowering interpDepth and
// answers 0 with the code word in *pResult; a soft space 0x80 raises lineBreakPoints and runs
// FmtAdvanceSoftSpace (answer 5: read again); a stray zero byte is deleted (answer 5).
int FmtInterpretCode(BYTE bCode, WORD* pResult);
// SEAM: completes the end of the document (the last page); records its call.
void FmtCompleteDocumentEnd();
// SEAM: the page-break check of the typing path; records its call.
void FmtPageBreakCheck();
// SEAM: re-establishes the formatter state of the current line (typing runs it unless the
// redraw word asks for a one-line redraw); records its call.
void FmtRemeasureLine();
// SEAM: the page-code test of the break handling: 1 when the code after the cursor is accepted.
int FmtPageCodeTest();
// SEAM: the page re-layout; records its call and clears fmtMode 0x18.
void FmtRelayoutPage();
// SEAM: the drop-cap step (1 when it took the code) and end-marker routine (1 when it wrote the
// marker): they take nothing.
int FmtDropCapStep();
int FmtDropCapEndMarker();
// SEAM: the interpreter's alignment-character hook; records the character.
void FmtAlignCharHook(WCHAR16 ch);
// SEAM: the interpreter's line-height note; takes nothing (it runs once per character).
void FmtLineHeightNote();
// SEAM: the engine's recoveries of the backward step (unbalanced code, the two structure
// recoveries, the cursor context); record their calls; the second structure recovery answers 0.
void EngUnbalancedRecovery();
void FmtStructureRecovery();
WORD FmtStructureRecovery2();
void EngCursorContextRecovery();
