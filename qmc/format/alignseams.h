// alignseams.h: the formatter's services that the alignment codes' layout step asks for and
// that the formatter does not keep yet: the leftmost tab position, the format record's second
// angle, the paragraph's wrap record and the overlap record.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins below answer; tests set them.
struct FMTALIGNSEAMS {
    WORD wLeftmostTab;             // the leftmost tab position; 0: the column's left limit
    SHORT sAngle2;                 // the current format record's second angle, degrees
    BYTE fWrapRecord;              // the paragraph keeps a wrap record
    WORD wWrapStart, wWrapEnd;     // what the last FmtWrapRecordSet stored
};
extern FMTALIGNSEAMS g_fmtAlignSeams;

// SEAM: the leftmost position a back tab can reach on the line; the full routine derives it from
// the tab set's origin and the page's smallest margin. Answers g_fmtAlignSeams.wLeftmostTab, or
// the column's left limit when that is 0.
[[nodiscard]] WORD FmtLeftmostTabPosition();
// SEAM: the second angle of the formatter's current format record, in degrees.
[[nodiscard]] SHORT FmtFormatRecordAngle2();
// SEAM: whether the formatter keeps a wrap record for the paragraph (text flowing round a box).
[[nodiscard]] BOOL FmtWrapRecordKept();
// SEAM: gives the paragraph's wrap record its start and end; records the start.
void FmtWrapRecordSet(WORD wStart, WORD wEnd);
// The overlap an alignment code causes when it aims left of text already laid out.
struct FMTALIGNOVERLAP {
    BYTE bKind;                    // 2: an alignment code
    BYTE bFirst;                   // 1
    WORD cItems;                   // the line's items before the code
    WORD wFrom, wFrom2, wFromChars;   // the line position, text end and column before the code
    WORD wTarget;                  // where the code aims
    WORD wZero;
};
// SEAM: updates the formatter's overlap record and queues it for the overlap pass; pFill (null
// outside the layout of a changed line) first fills it, the extent measured through the current
// view. Records the target.
void FmtOverlapQueue(const FMTALIGNOVERLAP* pFill, WORD wTarget);
