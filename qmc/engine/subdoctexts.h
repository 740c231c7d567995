// subdoctexts.h: the texts of headers, footers, notes and other sub-documents as a whole: the
// limit on a text's length and the height of a header or footer.
#pragma once

#include "platform/win/wintypes.h"

// The longest text a sub-document of limited length keeps, in bytes.
inline constexpr DWORD kEngSubDocTextLimit = 6144;
// The notice queued when such a text stays too long.
inline constexpr WORD kEngNoticeTextTooLong = 0x508F;

// 0 when the current text is at most kEngSubDocTextLimit bytes. Otherwise goes to the top and,
// with ENGSTATE::fTrimTopCodes set, removes the codes at the top until a character (or the end)
// stands there; then formats the text to its end and, when it is still longer than the limit,
// queues notice kEngNoticeTextTooLong and answers 1; else 0.
[[nodiscard]] int EngCheckTextLimit();

// Formats the open header or footer text to its end and measures its height against the page
// definition record (0, and *plOverflow 0, without one): v = b - (m - b) of the record's bottom
// value b and the formatter's text-height measure m. With fLimited set and v above the record's
// minimum height, *plOverflow receives v, else 0. After the formatter's spacing adjustment of v
// the answer is v less the spacing allowance when v exceeds the allowance and the difference
// exceeds the minimum height; otherwise the minimum height.
[[nodiscard]] LONG EngMeasureHeaderHeight(int fLimited, LONG* plOverflow);

// Frees the proofing bridge object and, when it says it left temporary files behind, deletes
// every file "pw*.tmp" in the temporary folder (PlatTempDir). Answers how many were deleted.
int EngCleanupTempFiles();

// Where a note's layout starts, as EngNoteLayoutBegin fills it.
struct ENGNOTELAYOUT {
    LONG lStart;               // the start position used
    LONG lOffset;              // the offset d
};
// One of the page's four headers as a note's layout sees it.
struct ENGNOTEHEADER {
    BYTE bOption;              // the header record's option byte; 0 for none
    LONG lHeight;              // its height; 0 for none
    LONG lRecord;              // the header list record; -1 for none
};
// What EngNoteLayoutBegin is asked to place.
struct ENGNOTELAYOUTREQ {
    LONG lStart;               // the start position
    LONG lAltStart;            // the start used when lOffset is not 0
    LONG lOffset;              // d
    BYTE bStep;                // e: 0 places the text in the note area
    ENGNOTELAYOUT* pLayout;    // receives the start and d
    BYTE fNoMargins;           // the header offsets and the header area are not allowed for
    ENGNOTEHEADER aHeaders[4]; // filled from the page definition's four headers
};
// Bits of EngNoteLayoutBegin's answer.
inline constexpr int kEngNoteInNoteArea = 0x01;   // the step byte was 0
inline constexpr int kEngNoteInColumns = 0x02;    // columns are active

// Sets the engine's vertical layout window (ENGSTATE::yLayoutTop, yLayoutBottom) and step
// counter for a note or sub-document text and fills the request's layout record and header
// table. With a step byte e the window starts at s plus the text area's top (less the column
// record's top when the page definition's column bit 0x01 is set) and ends there too; without
// one it spans the note area, widened by the two header offsets unless fNoMargins is set. The
// start is raised to the header area's bottom where the page keeps header room, unless
// fNoMargins is set or columns are active with column mode bits. In columns the step picks the
// column: column (v + e - 1) mod count + 1, e becomes the quotient. Answers kEngNote* bits.
int EngNoteLayoutBegin(ENGNOTELAYOUTREQ& req);
