// eqnengine.h: the equation engine as the box engine calls it: one request record, the layout of
// an equation's source text into its display packet, the drawing of that packet and the QMG2
// records of a saved equation.
#pragma once

#include "platform/win/wintypes.h"

struct CGIBASE;
struct EQNCONTENT;
struct WFILE;

// Operations of a request.
enum : BYTE {
    kEqnOpDraw = 1,
    kEqnOpLayOut = 2,
    kEqnOpWrite = 4,
    kEqnOpPrepare = 9,
};
// The engine's answer for success; every other value is a failure (1, 2, 3, 6, 7 and others).
inline constexpr int kEqnDone = 5;
// The size of a request's work buffer.
inline constexpr DWORD kEqnWorkBytes = 1024;

struct EQNREQUEST {
    BYTE bMode = 0;            // 0 editing or drawing, 1 measuring
    BYTE bOperation = 0;       // kEqnOp*
    WFILE* pOutput = nullptr;  // kEqnOpWrite: the file the records go to
    WORD wDisplayId = 0;       // the display packet
    DWORD cbWritten = 0;       // what was written (kEqnOpWrite)
    BYTE* pWork = nullptr;     // work buffer (kEqnWorkBytes of the private heap)
    DWORD cbWork = 0;
    DWORD cbFill = 0;          // bytes of the work buffer the engine filled
    SHORT nFontIndex = -1;     // the equation font as the font look-up found it
    WORD wFontId = 0;          // its packet
    WORD wFontSize = 0;        // 1/3600 inch
    EQNCONTENT* pRecord = nullptr;
    CGIBASE* pGi = nullptr;    // kEqnOpDraw: the device drawn on
};

// SEAM: the equation engine of the graphics editing subsystem, standing in with what the box
// engine relies on; the equation editor's own parser and renderer replace it. Lay out measures
// the record's source text (the characters of its text packet) as one line: each character half
// the font size wide, the line the font size high with a quarter of it below the baseline; it
// stores the height, width and depth in the record and writes the line's text into the work
// buffer as the display form. Draw draws that text as one line from the display packet (through
// the text-drawing object, in the equation font's entry of the font list at the equation's size).
// Write writes one QMG2 text record of it into the output. Answers
// kEqnDone, or 3 when the work buffer is missing or too small; g_eqnEngineSeams.nAnswer, when a
// test sets it, is answered instead with nothing done.
int EqnEngineEntry(EQNREQUEST* pRequest);
struct EQNENGINESEAMS {
    int nAnswer = 0;           // 0: the stand-in works; else its answer
};
extern EQNENGINESEAMS g_eqnEngineSeams;
