// notes.h: the note codes 0xD7/0x00 (footnotes) and 0xD7/0x02, which open a note kept outside
// the running text, and the running note numbers at the cursor.
#pragma once

#include "platform/win/wintypes.h"

// Inside the reformat range the code must name its packet (else ActDelete); a second packet is
// released unless the style tree keeps it; in the web view the code keeps the note-style byte
// in the last of a 5-byte saved area; the note record takes the packet ids, the flag byte and the
// ten state bytes of the data. In both modes the note number rises into the record, the packet
// is registered at the code and the note flags (and in the web view the display change) are set.
int FmtNoteCode(int replay, BYTE* pFlags, BYTE* pData);

// The footnote code 0xD7/0x00 (the code after the cursor): FmtConvertNoteCode.
int FmtFootnoteCode(int replay, BYTE* pFlags, BYTE* pData);
// A footnote that may not stand where it is met (the web view, parallel columns, a table row that
// is a header row or may span pages) becomes an endnote, inside the reformat range: the first
// such note of a document queues notice 0x5072; the note's text packet is copied, the code is
// replaced by the pair 0x02D7 (flags 0x83, the copy's id) and 0x03D7 before the cursor's text,
// and the number display at the top of the new note's text turns from footnote (0x24) to endnote
// number (0x25); answers ActInterpretNext, so the new code is met at once. A code without its
// text packet (no id list, or a first id 0) answers ActDeleteNested. Otherwise the ordinary step:
// in the main text the note of its first packet is placed at the foot of the page being
// formatted (FmtPlaceFootnote), replayed or not; then the engine's note handler
// (EngApplyNoteCode) runs, whose action is answered. A copy that cannot be made leaves the
// footnote as it is.
int FmtConvertNoteCode(int replay, BYTE* pFlags, BYTE* pData);

// The running number of the notes of one code word (0x00D7 footnotes, 0x02D7 endnotes) at the
// cursor: the number of the last such note at or before it, 0 before the first. The numbering
// codes of the note's kind (7 for footnotes, 8 for endnotes) count: the nearest set-value code
// (group 0xD8) before the cursor makes the next note take the value it gives, and each
// increment (0xDB) or decrement (0xDC) after it moves the numbers by one. Walks the text back raw
// to that code or the text's top and comes back, leaving the cursor and the running measures as
// they were. Any other code word counts plainly.
[[nodiscard]] DWORD FmtRunningNoteNumber(WORD wNoteCode);

// The number of each note, kept by its text packet (per document's packets) for the note's own
// text, which is laid out apart from the running text: recorded where the running text meets the
// note's code and where a note is opened, read by the number display at the note's top.
void FmtRecordNoteNumber(WORD wPacket, WORD wNumber);
// The number recorded for the note of text packet wPacket; 0 when none was.
[[nodiscard]] WORD FmtNoteNumberOfText(WORD wPacket);
// The note number a footnote or endnote number display after the cursor shows when it stands in
// a note-number style (the 0x0ADD code of system style 16, 17, 36 or 37 before it, past attribute
// codes): in the running text (16, 17) the running number of the note whose code holds it, in a
// note's text (36, 37) the note's recorded number. 0 for a display in no such style, and for a
// note whose number is not known. The cursor comes back.
[[nodiscard]] WORD FmtNoteNumberForDisplay();
