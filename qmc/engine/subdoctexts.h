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

// ---- Headers, footers and watermarks; leaving every sub-document ----------------------------

// The option byte bit of a header code whose second id holds the text (with header state 0x01).
inline constexpr BYTE kEngHeaderSecondId = 0x80;
// Bits raised in ENGSTATE::bFmtState when the header code's option byte was written back.
inline constexpr BYTE kEngHeaderOptionChanged = 0x05;

// Opens the text of the header, footer or watermark code (0xD6) after the cursor as a
// sub-document of kind subgroup + 3 (subgroup 6 gives 21): the page list given a block, the text
// height h taken from the page definition (kinds 3, 4: text-area bottom less top margin; 5, 6:
// page length less text-area top less bottom margin; 7, 8, 21: page length less both margins),
// the packet (the code's second id with header state bit 0x01, option bit 0x80 and more than
// one id; else its first) opened, made the current note, added to the note list and its text
// inserted; page defaults reset with (1, 8), the text area set from the top margin to h below
// it, reset with (1, 0), the cursor at the top and the code's option byte kept. 1 on success;
// 0 for no such code or a failed block, open or insertion (a sub-document opened here is then
// released and the parent is current).
[[nodiscard]] int EngOpenHeaderFooterHere();
// Leaves the open header, footer or watermark: measured (limited unless the kind is a footer's,
// 5 or 6), its first line's extents synchronised, saved and parked; the parent current and the
// entry selected; a changed option byte written back into the 0xD6 code after the cursor
// (formatter bits kEngHeaderOptionChanged raised); the header record the header list points to
// filled; reformat flag 0x08 raised and the header's document released, the cursor back at its
// place. 1; 0 when the text cannot be saved (the header stays open and current) or the parent
// cannot be selected.
[[nodiscard]] int EngCloseHeaderFooter();

// Leaves every sub-document above the current one by its kind: 9 and 19 save the text and select
// the parent; 1 to 8, 10, 11, 13, 14, 18 and 21 release a held refresh, save, select the parent
// and raise reformat flag 0x08 there; 12 selects the parent and raises the flag without saving;
// any other kind (16 among them) ends the walk. Each round keeps bit 0x80 of the redraw request
// and sets the rest to 4. The sub-documents stay open (a text that cannot be saved stays only
// there, with notice 26). At the end a held refresh is released once more and the document
// reached is selected again.
void EngLeaveAllSubDocs();
