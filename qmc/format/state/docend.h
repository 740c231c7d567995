// docend.h: completing the end of the document: the last line, column and page of the text
// closed although no break ends them.
#pragma once

#include "platform/win/wintypes.h"

// Bit of DOCSTATE::bFmtFlags: the end of the document is being completed. The forward step's
// end-of-text path does not reflow while it is set, and the line-end checks keep the breaks the
// completion puts in.
inline constexpr BYTE kFmtStepDocEnd = 0x40;

// Run by the forward step at the end of the text. In an SGML document the model closes its open
// elements first. With no reformat range (dwDirtyStart 0) the last line stands as it was laid out:
// its record goes into the line list. Otherwise the completion pass puts closing codes in after
// the cursor (the column end 0xBF while columns are on, then the hard page 0xC7), formats over
// them, so that the last line is stored and its column and page records are closed, steps back
// over them with formatting to where the text ends and takes out what they became: the text is
// as it was. Then the reformat range is empty (dwDirtyStart and dwDirtyExtent 0). Either way the
// current page record, on which the text ends, gets the page kind kDpKindLast.
// kFmtStepDocEnd is set for the whole of it; a completion inside a completion does nothing.
// A text without display lists (measured, not laid out) has nothing to close.
void FmtCompleteDocumentEnd();

// Bits of FmtFinishLoad's flags.
inline constexpr BYTE kFmtLoadNoPass = 0x20;   // the loaded text is not formatted through
// Bit of FMTSTATE::bPageFlags that FmtFinishLoad sets while the page layout changed (fmtMode 0x10).
inline constexpr BYTE kFmtPageLayoutPending = 0x08;

// After a document was loaded: unless bFlags has kFmtLoadNoPass, the text is formatted through,
// from the top (an empty text only gets the at-top mark, DOCSTATE::bDocFlags 0x40) to its end,
// where the step completes the document; then the formatter's temporary block is freed
// (FmtFreeTempBlock), the load-done mark set (g_fmtPg.loadDone) and, with fmtMode 0x10,
// kFmtPageLayoutPending set in g_fmt.bPageFlags. 0, or 1 when the pass ran out of steps before
// the end of the text (the marks are set all the same).
int FmtFinishLoad(BYTE bFlags);
