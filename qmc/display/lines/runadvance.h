// runadvance.h: the pen's advance along a display line, run by run, on a line whose text area may
// be rotated: the text runs move the pen by their advance along the area's angle, the other runs
// hand their values to the line state.
#pragma once

#include "platform/win/wintypes.h"

// A run of the line's run list: kind, flags, then its 16-bit values.
struct DSPRUN {
    BYTE bKind;                // 0, 1 and 4 are not text
    BYTE bFlags;               // kDspRunNotText: not text whatever its kind; kDspRunFlag04 carried
    SHORT nFirst;              // goes to the line's pending-run word for a run that is not text
    SHORT nSecond;
    SHORT nAdvance;            // g: how far the run moves the pen
    SHORT anAfter[2];          // the two values after the advance
};
inline constexpr BYTE kDspRunNotText = 0x02;
inline constexpr BYTE kDspRunFlag04 = 0x04;

// The text area the line lies in.
struct DSPRUNAREA {
    BYTE bFlags;               // kDspAreaRotated; bits kDspAreaDirection
    WORD wAngle;               // tenths of a degree, 0 to 3599
};
inline constexpr BYTE kDspAreaRotated = 0x20;
inline constexpr BYTE kDspAreaDirection = 0x18;

// The line's state as the runs move along it.
struct DSPRUNLINE {
    WORD wFlags;               // kDspLineAdvances, kDspLineRotated
    WORD wPendingRun;          // 0xFFFF: none
    SHORT x, y;                // the pen
    LONG lHeight;              // the line's height (L)
    // What the last run that is not text handed on.
    SHORT nAdvance;
    SHORT anAfter[2];
    BYTE bRunFlag04;
};
inline constexpr WORD kDspLineAdvances = 0x4000;   // the line's runs move the pen
inline constexpr WORD kDspLineRotated = 0x1000;    // the line lies in a rotated area
inline constexpr WORD kDspNoPendingRun = 0xFFFF;
// The view kind of a print view.
inline constexpr WORD kDspRunPrintView = 6;

// Moves the pen of the line over one run (wViewKind: the kind of the view drawing the line). The
// pending-run word becomes 0xFFFF; a line without kDspLineAdvances does nothing more, nor does
// one of a print view without kDspLineRotated or without a rotated area. A run of kind 0, 1 or 4
// or with kDspRunNotText hands its advance, the two values after it, its flag 0x04 and its first
// value (into the pending-run word) to the line and leaves the pen. A text run moves the pen right
// by its advance on a line without kDspLineRotated or in an area that is not rotated; in a rotated
// area along the area's angle (each coordinate computed in floating point and truncated to 16
// bits), the print view adding the line's height across the direction of the text.
void DspAdvanceRun(DSPRUNLINE* pLine, const DSPRUN& run, const DSPRUNAREA* pArea, WORD wViewKind);
