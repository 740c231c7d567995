// linestylecmds.h: the edit of a line style that the line-style commands drive (begin with
// create or edit, change segments, end with save or cancel), the commands' state tests and
// handlers, and the line-segment queries.
#pragma once

#include "engine/linestyles.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct DOCSTATE;
struct TOKENPARAM;

// The open line-style edit (ENGSTATE::pLineStyleEdit, engine heap through new).
struct LINESTYLEEDIT {
    DWORD dwId;                // the packet being edited
    LINESTYLEREC rec;
    BOOL fLibrary;             // the style library document was made current for the edit
    DOCSTATE* hPrevious;       // the document current before it, made current again at the end
};
// The open segment edit (ENGSTATE::pLineSegEdit).
struct LINESEGEDIT {
    size_t uNumber;            // the segment's position, 0 outermost
    BOOL fExisting;            // it edits a segment the style has
    LINESEGMENT seg;           // the values being edited
    size_t cDashes;            // with a user dash array: the room LineSegmentSetUser made
    size_t cFilled;            // the dash lengths given so far
};

// Answers of EngLineStyleBegin.
enum : int {
    kLineBeginReady = 0,
    kLineBeginNoMemory = 1,
    kLineBeginExists = 2,
    kLineBeginNoLine = 3,
};
// Notices the line-style commands queue.
inline constexpr WORD kLineNoticeNoMemory = 1;
inline constexpr WORD kLineNoticeMissing = 0x5002;
inline constexpr WORD kLineNoticeExists = 0x5006;
// Wave bits of a segment's flags: the kind in bits 7 and 6, the width in bits 2 to 5.
inline constexpr BYTE kLineSegWaveKind = 0xC0;
inline constexpr BYTE kLineSegWaveWidth = 0x3C;
// The highest built-in dash pattern.
inline constexpr LONG kLineSegPatternLast = 16;

// Opens the edit of a line style with a counted name (nLength bytes of pwzName; 0 or less a
// built-in number): kLineBeginNoLine for kLineStyleNoLine; kLineBeginExists when the document
// has the style and bReplace is not set; kLineBeginNoMemory when no edit or packet can be had.
// An existing style is loaded into the edit; otherwise a new packet (type 'B', flags 9) is made
// with the name (cut at 20 characters) or, for a number, its preset segments, and written.
int EngLineStyleBegin(SHORT nLength, LPCWSTR16 pwzName, BOOL bReplace);
// Ends the open edits without writing anything (the segment edit with them).
void EngLineStyleEditFree();

// Product commands 0x0192 to 0x01A1, 0x0432 and 0x0433: the state tests (the commands' validators:
// 0 when the command may run, 1 when its conditions fail) and the handlers.
int EngLineStyleCreateState(CQMToken* pToken);
int EngLineStyleDeleteState(CQMToken* pToken);
int EngLineStyleEndState(CQMToken* pToken);
int EngLineStyleNameState(CQMToken* pToken);
int EngLineSegmentCreateState(CQMToken* pToken);
int EngLineSegmentDeleteState(CQMToken* pToken);
int EngLineSegmentEditState(CQMToken* pToken);
int EngLineSegmentEndState(CQMToken* pToken);
int EngLineSegmentOpenState(CQMToken* pToken);
int EngLineSegmentSetQMG2State(CQMToken* pToken);
int EngLineSegmentSetUserDataState(CQMToken* pToken);

int LineStyleCreate(CQMToken* pToken);
int LineStyleDelete(CQMToken* pToken);
int LineStyleEdit(CQMToken* pToken);
int LineStyleEnd(CQMToken* pToken);
int LineStyleName(CQMToken* pToken);
int LineSegmentCreate(CQMToken* pToken);
int LineSegmentDelete(CQMToken* pToken);
int LineSegmentEdit(CQMToken* pToken);
int LineSegmentEnd(CQMToken* pToken);
int LineSegmentWidth(CQMToken* pToken);
int LineSegmentSpacing(CQMToken* pToken);
int LineSegmentColor(CQMToken* pToken);
int LineSegmentSetQMG2(CQMToken* pToken);
int LineSegmentSetUser(CQMToken* pToken);
int LineSegmentSetUserData(CQMToken* pToken);
int LineSegmentSetUserEnd(CQMToken* pToken);
int LineSegmentWavy(CQMToken* pToken);
int LineSegmentWavyWidth(CQMToken* pToken);

// The queries 0x4063 to 0x406B, 0x423A and 0x423B: one cell, none without an open segment edit
// (envLineSegmentCount: without an open line-style edit).
TOKENPARAM* envLineSegmentWidth(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
TOKENPARAM* envLineSegmentSpacing(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
TOKENPARAM* envLineSegmentRed(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
TOKENPARAM* envLineSegmentGreen(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
TOKENPARAM* envLineSegmentBlue(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
TOKENPARAM* envLineSegmentShading(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The pattern number; no cell for a user dash array.
TOKENPARAM* envLineSegmentQMG2Pattern(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// A pointer cell owning a counted block (a 32-bit byte count, then the dash count and the dash
// lengths, 16 bits each); an empty cell without a user dash array.
TOKENPARAM* envLineSegmentSetUserData(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
TOKENPARAM* envLineSegmentCount(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The wave kind: 0 none, 1 for 0x80, 2 for 0x40, 3 for 0xC0.
TOKENPARAM* envLineSegmentWavy(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
TOKENPARAM* envLineSegmentWavyWidth(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
