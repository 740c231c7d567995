// stylecodes.h: the codes that switch a style on and off keep the style's content checksum of
// when their text was expanded; these routines tell whether the style changed since.
#pragma once

#include "platform/win/wintypes.h"

// Whether the style wId changed since a code recorded *pwChecksum. 0 while style texts are held
// from expansion (g_eng.fStyleExpandHeld), and 0 when the style's cached checksum (its cache
// entry's header word) equals the recorded one; 1 when it differs, the new checksum then stored
// in *pwChecksum; with a cache entry *pwFlags and *pbKind take its flag byte and kind. 2 when
// the style has no cache entry: *pwFlags 0 and the kind from the styles subsystem.
int EngStyleCodeChanged(WORD wId, WORD* pwChecksum, WORD* pwFlags, BYTE* pbKind);

// Inserts at the cursor, from the style packet wId (read whole, at most 65,535 bytes), the
// sections of the style's text that the kind selects: kinds 0 and 10 sections 1 and 2, kind 4
// section 1, kind 6 section 2, kind 8 section 3 and then, after stepping over the two codes that
// follow it, section 4, any other kind sections 3 and 4. Sections lie one after another from the
// text offset at 6 with their sizes at 10, 14, 18 and 22. The cursor returns to where it was,
// before what was inserted. 0, or 1 with nothing inserted when the packet cannot be read or its
// sections lie outside it.
int EngInsertStyleSection(WORD wId, BYTE bKind);

struct ENGCODEAT;

// Steps forward over the codes after the cursor that may be skipped (EngIsSkipCode), adding
// their bytes to *pdwOffset, until the code 140 (0x8C) or a code that may not be skipped. The
// cursor stays in front of the code it stopped at. Answers that code's word; 0 at the end.
WORD EngSkipCodesUntil140(DWORD* pdwOffset);

// The three ways a style's text is expanded again at its code.
enum : int {
    kEngApplyStyleOn = 0,         // the code that switches a style on: the sections its kind selects
    kEngApplyStyleOff = 1,        // a paired style's off code: section 2
    kEngApplyStyleNumbered = 2,   // a numbered paragraph: its outline code, then sections 3 and 4
};
// Expands the text of the style that the style code after the cursor lists (its first id) again
// at the code: the style's 184-byte header is loaded (a packet that is no style, or cannot be
// read: nothing happens, answer 1); the cursor passes the code and the codes after it that may
// be skipped (EngSkipCodesUntil140), inserts there the sections of the variant (the on code's
// by the style's kind, kEngApplyStyleOff kind 6, kEngApplyStyleNumbered kind 8 after the outline
// code, EngInsertOutlineCode, written while a numbering character of 33 to 44 in the code's third
// data byte sets the numbering state: 3 for '"' and '#', else 1), and goes back to the code;
// reformatting is requested from the code on (EngMarkDirtyHere) and the code at the cursor is
// decoded into *pCode. Answers 0, or 1 with nothing changed.
int EngApplyStyleAtCursor(int nVariant, ENGCODEAT* pCode);

// Finishes the style code after the cursor for the formatter and answers its action. A style code
// 0x0ADD that names a system style by its number (its third data byte, 16 and above) is brought
// up to date: the number is resolved to the document's style (EngStyleCodeResolve, which makes a
// missing system style), and when the pair was written by its number alone (its listed id the
// number itself, as EngInsertStylePairByNumber leaves it) and nothing stands yet between the code
// and its off code 0x0BDD, the style's first and second sections are brought in there
// (EngInsertStyleSection) and the style's checksum recorded in the code. That answers ActInterpretNext (5): the code is read
// again with its text behind it. Every other case answers 0 (move over the code).
[[nodiscard]] int EngStyleCodeFinish();

// Writes the 0x0ADD/0x0BDD pair of system style bNumber after the cursor (EngInsertCodePairDD0A),
// the number also in the on code's third data byte, so that the formatter brings the style's
// codes in between (EngStyleCodeFinish). The cursor stays in front of the pair.
void EngInsertStylePairByNumber(BYTE bNumber);

// The formatting step at the style code after the cursor (decoded in *pCode). Unless the scan
// state's bit 0x04 holds the step off, a style whose checksum changed (EngStyleCodeAction
// deciding action 2) has its text expanded again (EngApplyStyleAtCursor: the off variant for a
// closing code of a pair, the numbered one for a code naming a numbering character, else the on
// variant). Then the scan state records the step (bit 0x80 set, 0x04 cleared) and the code's data
// offset is noted (EngNoteCodeDataOffset). dwPosition is the code's text offset. Answers the
// expansion's answer, 0 when none ran.
int EngStyleCodeStep(ENGCODEAT* pCode, DWORD dwPosition);
