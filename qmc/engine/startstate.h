// startstate.h: the document's start state, the formatter's state at the top of the text that
// a document keeps so that formatting can begin there again, and the handler of its start code.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// Kept in DOCSTATE::start.
struct ENGSTARTSTATE {
    WORD awFontIds[2];         // the current font record id and the initial font's packet id
    WORD awSizes[2];           // the initial font's and the SGML font's size words
    WORD wFontWord;            // the first further word of the font state
    BYTE abSettings[4];        // the formatter's four start settings bytes
    LONG lPosition;            // the sum of the formatter's two start position words
    WORD awCodeData[9];        // the start code's nine data words (subgroups below 16)
    DWORD dwNotePos;           // in a note: the text offset of its start code
};

// Copies the formatter's font ids, size words, further word, settings bytes and the sum of its
// two start positions into the current document's start state.
void EngSaveStartState();

// The start code's subgroups whose data the handler keeps, and those it marks.
inline constexpr BYTE kEngStartCodeDataBelow = 16;
inline constexpr BYTE kEngStartCodeMarkFirst = 33;
inline constexpr BYTE kEngStartCodeMarkLast = 44;
inline constexpr size_t kEngStartCodeWords = 9;
// The formatter's callback for the document's start code (cbAvail bytes of the code at pCode):
// for a subgroup below 16 copies its first nine data words into the start state; then saves the
// start state in the main text (context kind 0), or the cursor's offset in a note (kind 1); a
// subgroup of 33 to 44 sets kFmtStartCodeMarked. Answers 0, or 1 (nothing done) for a code that
// is not whole or whose data holds fewer than nine words when they are needed.
[[nodiscard]] int EngStartCodeHandler(const BYTE* pCode, size_t cbAvail);
