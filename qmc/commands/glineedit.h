// glineedit.h: the line edit of a graphics line: opening it on a line code of the text or on a
// new line, the commands that change its copy of the line, writing the copy back, saving or
// cancelling, the state function of the line commands and the graphics-line queries.
#pragma once

#include "commands/graphicslines.h"
#include "engine/linestyles.h"
#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;
struct TOKENPARAM;

// Bits of GLINEEDIT::bState.
inline constexpr BYTE kGlEditNew = 0x02;       // the line was created in this line edit
inline constexpr BYTE kGlEditUpdated = 0x04;   // the text already holds an updated copy
inline constexpr BYTE kGlEditWritten = 0x80;   // the code writer wrote the new line's code

// The line edit: one at a time, on the heap, g_eng.pGraphicsLine while open.
struct GLINEEDIT {
    BYTE bState = 0;
    // Markers: where the earlier code stood, where the current copy stands, the end of the work
    // range.
    BYTE hEarlier = 64;
    BYTE hCurrent = 64;
    BYTE hEnd = 64;
    // The earlier code as read from the text (flags, id count, ids, data), kept for Cancel;
    // empty for a new line.
    std::vector<BYTE> earlier;
    WORD wEarlierStyle = 0;    // the earlier code's style packet
    bool fEarlierHeld = false; // the earlier code holds a use of it until the line edit closes
    GLINE line;                // the copy the attribute commands change
    LINESTYLEREC style{};      // the loaded record of line.wStyleId
    WORD wRefStyle = 0;        // the style packet the line edit holds a use of; 0 none
};

// The notices of the line edit.
inline constexpr WORD kGlNoticeNoMemory = 1;
inline constexpr WORD kGlNoticeNoLineEdit = 20;
inline constexpr WORD kGlNoticeReviewMode = 20527;
inline constexpr WORD kGlNoticeNoLine = 20528;
inline constexpr WORD kGlNoticeRevisions = 20629;

// The handler of the line commands 0x161 to 0x171 and, while a line edit is open, 0x182 to
// 0x184: create, delete, edit, edit next and previous, update display, end, the attribute
// commands, the move of a dragged line, and delete, cut and copy of the edited line. Attribute
// commands without an open line edit queue notice 20 and change nothing; delete leaves an open
// line edit open unless it names the edited line. Answers 0.
int EdtGraphicsLineCommand(CQMToken* pToken);
// The state function of the same commands: 0 allows, non-zero refuses (the 1-based parameter at
// fault, or 1).
int EdtGraphicsLineState(CQMToken* pToken);
// The graphics-line queries 0x40DF to 0x40F0, one cell each: the count and the line number
// always, the others only while a line edit is open (else no cells).
TOKENPARAM* EdtGraphicsLineQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// Opens a line edit on a new line at the insertion point (nType 1: vertical, full height,
// placed left). Answers 0; 1 when no line edit could be opened (notice queued or out of memory).
// Throws CQuillmarkException 1 when the graphics-line packet cannot be created, 5 when it cannot
// be written.
int EdtGraphicsLineCreate(int nType);
// Opens a line edit on the line code after the insertion point. Answers 0, or the notice queued
// (20528 when there is no whole line code there, 20527 and 20629 in the engine's review and
// revision modes, 1 when memory runs out); nothing is opened then.
WORD EdtGraphicsLineOpenHere();
// Moves to line number nLine (1-based) and opens a line edit on it; notice 20528 when there is
// no such line (the insertion point back where it was).
WORD EdtGraphicsLineOpen(LONG nLine);
// The text offset of line code nLine (1-based) from the top of the current text, found by a raw
// walk that leaves the cursor where it was; 0xFFFFFFFF when there is no such line.
[[nodiscard]] DWORD EdtGraphicsLineOffset(LONG nLine);
// The text colour picked while a line is edited (TextColor): red, green and blue go into the
// edited copy, which then draws in its own colour rather than its style's (the shade stays).
// False, nothing changed, without an open line edit.
bool EdtGraphicsLineTakeColor(const BYTE abRgb[3]);
// Writes the line edit's line into the text in place of the shown copy and asks for a whole
// redraw.
void EdtGraphicsLineUpdateDisplay();
// Closes the line edit: fSave writes it back and drops the earlier code, leaving the insertion
// point just after the line's code; otherwise a new line goes again and an existing one gets
// its earlier code back.
void EdtGraphicsLineEnd(BOOL fSave);

// The number of line codes in the document: the use count of the graphics-line packet less the
// line codes inside hidden packets, or the line codes of the current text inside a
// sub-document; 0 without a current text.
[[nodiscard]] LONG EdtGraphicsLineCount();
// The number of line codes before the insertion point.
[[nodiscard]] LONG EdtGraphicsLineNumberHere();
