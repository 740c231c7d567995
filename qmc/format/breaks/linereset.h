// linereset.h: the line attributes at a line start, re-opening a line after a change and the
// reset at the top of a document or sub-document.
#pragma once

#include "display/lines/lineattr.h"
#include "platform/win/wintypes.h"

// The text attributes in force at the cursor, as a line-attribute record (list 13): the font
// word, the attribute word and the text colour with its shade as the colour group.
void FmtBuildLineAttr(LINEATTRREC* pOut);
// Re-opens the line record after a change: with fRebuild the line attributes are built and, when
// they differ from the current record of list 13 (DspLineAttrEqual), appended as a new record
// (the line is then changed); without it the change is the line's kind bit 0x01. A page or
// column end (wFlags 0x0C) recomputes the limits. The opened record goes into the line list; a
// hard kind clears the current paragraph record. Answers the low bit of bKind.
int FmtReopenLine(BYTE bKind, WORD wFlags, BYTE fRebuild);
// Resets the formatter for formatting from the top of the current document or sub-document:
// the note separator line (list 19) takes its defaults, the line record is cleared, the line
// attributes go into the current record of list 13, the page's absTopNormal is cleared, flags
// with any of 0x0C recompute the line limits, and the line record is opened with the flags. The
// first argument is not read.
void FmtResetPageDefaults(int iUnused, int iFlags);
