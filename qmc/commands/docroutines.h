// docroutines.h: small whole-document and editing routines other commands call: the default
// level strings of the numbering styles, the text written as codes, codes put before a line's text,
// the guarded deletion of the code at the insertion point, the marker helpers, the change-group
// reset and the copy of a text run.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

// The nine level strings of the user-defined numbering (one terminated string per level, one
// after another), which EdtGetLevelStrings answers for a style it has no strings of its own for.
extern std::vector<WCHAR16> g_edtUserLevelStrings;

// The nine level strings of numbering style nStyle (one per outline level), written into *pOut
// one after another, each with its 0 terminator; characters of the program's character sets as
// set << 8 | number. With bit 0x01 of the document's mode byte set the numbered styles give "1."
// nine times and the bullet styles a plain bullet list. A style without strings of its own gives
// g_edtUserLevelStrings as it stands.
void EdtGetLevelStrings(int nStyle, std::vector<WCHAR16>* pOut);

// Writes the 16-bit string pwzText as codes at the insertion point, which ends after them, and
// answers the number of bytes written: a space as the soft space 0x80, 0xFB16 as the hard return
// 0xCC, 0xFB1B as 0xC7, 0xF909, 0xFC42 and 0xFC45 as the 10-byte tab code 0xE0/0x11, 0xFC3B as the
// hard left tab code 0xE0/0x10, any other character through the document's character map (or
// as 0xF0, the character, 0xF0). Null writes nothing.
DWORD EdtWriteTextCodes(LPCWSTR16 pwzText);

// Deletes the code after the insertion point (EngDeleteCode) with the silent counter and the
// undo recorder's change nesting raised, unless it is the deletion bracket 0xF1 or 0xE2/0x01 or
// 0xE2/0x02, which stay. Answers the code word deleted; 0 when nothing was, or at the end of the
// text.
WORD EdtDeleteCodeHere();

// Puts the n code bytes of pList before the text the insertion point stands in: first back over
// the codes that do not stand for text (EngCodePermissionClass 2) up to a hard break, the code
// 0xDD/0x06 or the top of the text, then each byte b as a code there in order: 0x80 and 0x81 as
// the single-byte codes, any other b as the code 0xE0 with subgroup b (no data). The insertion
// point ends after the same text as before, the written codes before it. Answers the bytes
// written.
DWORD EdtInsertCodeBytes(const BYTE* pList, UINT n);

// The style packet of numbering level nLevel (0 to 8; above 8 counts as 8, below 0 as 0) of the
// current outline definition: the level's entry of the outline table when it is set and still
// names a style or outline packet; else the system style the level stands for (the ninth level's
// through the formatter's table), found by its packed name or created. 0 when the level names no
// system style or it can be neither found nor made.
[[nodiscard]] WORD EdtGetLevelFont(int nLevel);

// Walks forward from the insertion point: skip codes (EngIsSkipCode) are passed raw, every other
// code goes through the formatter's step (FmtCodeAdvance). Stops in front of the code 0xD4/0x3C
// when fStop is set, and just after it when the step reports it (fStop clear). Answers 1 when it
// stopped at the code, 0 at the end of the text.
int EdtSkipToCode3CD4(BOOL fStop);

// With the silent counter raised, walks forward raw from the insertion point to the next style
// code (group 0xDD, an even subgroup): a code whose style is marked deleted (flag 0x02 of its
// cached flags) is deleted and the walk goes on, a paragraph style (flag 0x01) is passed, any
// other ends the walk with the insertion point in front of it. Answers that style's packet id;
// 0 at the end of the text (the insertion point there). A style code without a packet id, or
// one whose packet has no cache entry, is passed.
[[nodiscard]] WORD EdtFindLiveStyleCode();

// Frees the marker *pbMark holds (nothing when it is not in use), takes a new one at the
// insertion point into *pbMark and sets its flag 0x40. Answers the new handle: 64 (the
// no-marker value, no flag set) when every slot is in use.
BYTE EdtRenewMark(BYTE* pbMark);
// Clear flag 0x40 or 0x08 of marker h; a handle not in use changes nothing.
void EdtMarkClearFlag40(BYTE h);
void EdtMarkClearFlag08(BYTE h);
// Every marker in use of the current family's table that lies in text wOld (its text id) moves
// to text wNew; the others stay. Answers the markers changed.
int EdtMarksRenumberDocument(WORD wOld, WORD wNew);

// Closes the open change group so that the next change starts a new undo step: clears the
// engine's change-group word, marks the document changed and runs the change flush
// (VwFlushDocumentChanged), which opens the step unless updates are suspended.
void EdtResetChangeGroup();

struct TEXTBUF;

// In text pText (current or not), inserts at text offset dwTo a copy of the cb bytes that stood
// at dwFrom, in pieces through a heap buffer of at most 1,024 bytes; a destination inside the
// run copies the run as it stood before. The run is cut at the end of the text; an offset past
// the end copies nothing. The text's cursor keeps its place among the old bytes (before the copy
// when the copy goes in at it), and the current text stays current. Answers the bytes copied; 0 with notice 2 queued when the buffer
// cannot be had. Throws CQuillmarkException(1), as the insertion does, when no room is left.
DWORD EdtCopyTextRun(TEXTBUF* pText, DWORD dwFrom, DWORD dwTo, DWORD cb);
