// restoreseams.h: what the backward restore hands to the formatter's later code handlers and
// to the neighbours it tells of a change.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the backward entry of the handler of code wCode (headers, notes, boxes, tables, borders,
// columns, styles, structure and inline codes): the full handlers take their own state back out
// of the code. The codes of format/handlers/ go to their backward entries (FmtHandlerBack); for
// the others the stand-in records the code word and answers result kind 0.
int FmtCodeHandlerBack(WORD wCode, BYTE* pFlags, BYTE* pData);

// SEAM: a notice of the backward restore to a neighbour (the kRn* numbers of
// format/state/restoretables.h: page settings, outline, redraw, font metrics, SGML model, paper,
// position listener); the neighbours act on them when they are built. The page settings notice
// recomputes the text area and the line limits (FmtSetLineLimits); the others record notice << 16
// | code word.
void FmtRestoreNotice(BYTE bNotice, WORD wCode);

