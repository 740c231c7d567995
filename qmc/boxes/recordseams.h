// recordseams.h: what the print view's graphics-record hooks ask of the box engine's graphics
// records until it lands: the engine's own choice and player, the reader of a record's bytes,
// the mapping of a picture's rectangle onto the view, and the picture-alternative flag.
#pragma once

#include "display/viewstate.h"
#include "platform/win/wintypes.h"

#include <vector>

// SEAM: the box engine's reader of one graphics record. The stand-in holds the record's bytes,
// which each VWGFXALT addresses by offset and size; the box engine will read them from the
// document's graphics packet.
struct GFXRECORDREADER {
    std::vector<BYTE> bytes;
    BOOL fFailRead = FALSE;         // every read fails (a damaged packet)
};

// What the stand-ins answer and saw; tests set and read it.
struct BOXRECORDSEAMS {
    int nEngineChoice = -1;          // BoxChooseRecord's answer
    int nPlayed = 0;                 // BoxPlayRecord calls
    int nLastPlayedKind = -1;
    RECT rcMapped{};                 // the last rectangle BoxMapRectToView was given
    int nMapped = 0;
};
extern BOXRECORDSEAMS g_boxRecordSeams;

// SEAM: set by the box drawing while a picture is drawn in place of its alternative; the box
// engine will set and clear it around each box.
extern BOOL g_boxPictureAlternative;

// SEAM: the box engine's own choice among a picture's representations: an index or -1. The
// stand-in answers g_boxRecordSeams.nEngineChoice when it is in range, else -1.
[[nodiscard]] int BoxChooseRecord(GFXRECORDREADER* pReader, const VWGFXALT* pAlts, int nAlts);
// SEAM: the box engine's player of a record the printer does not play itself; the stand-in
// counts the call and answers 1.
int BoxPlayRecord(GFXRECORDREADER* pReader, const VWGFXALT* pRecord, int nKind);
// SEAM: reads cb bytes at dwOffset of the record into pv: 1, or 0 when they are not all there.
// The box engine will read from the graphics packet through its sub-file.
[[nodiscard]] int BoxReadRecordBytes(GFXRECORDREADER* pReader, DWORD dwOffset, void* pv, DWORD cb);
// Two points of two 16.16 fixed-point values each (x1, y1, x2, y2) as a rectangle of whole
// units, each value rounded to the nearest.
[[nodiscard]] RECT BoxFixedPointsToInt(const LONG alFixed[4]);
// SEAM: sets the drawing view's transform so that the rectangle fills its viewport; the stand-in
// keeps the rectangle. The box engine will set the graphics device's transform.
void BoxMapRectToView(VIEWSTATE* pView, const RECT& rc);
