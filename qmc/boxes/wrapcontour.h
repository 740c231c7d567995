// wrapcontour.h: the wrap contour of a graphics box (the rectangles that cover what the box
// paints, measured by drawing it once into a bounds collector at 48 units per inch) and the
// bounds view it is drawn into.
#pragma once

#include "boxes/seams.h"
#include "platform/win/wintypes.h"

struct VIEWSTATE;

inline constexpr LONG kWrapCellsPerInch = 48;
inline constexpr BYTE kWrapTypeIgnore = 6;        // the wrap byte's low four bits: text ignores the box
inline constexpr BYTE kWrapContourFirst = 16;     // wrap bytes 16 to 31 flow around the contour
inline constexpr BYTE kWrapNone = 32;             // wrap bytes from 32 up: nothing is done
inline constexpr BYTE kBoxContentGraphic = 3;     // BOXRECORD::bContentKind whose outline is measured
inline constexpr BYTE kBoxOptionContour = 0x01;   // BOXRECORD::bOptions
inline constexpr int kEngExceptionNoMemory = 1;

// Makes sure the box's contour is up to date: a present contour is kept; wrap type 6 without the
// contour option gives an empty present contour; wrap bytes from 32 up change nothing; wrap
// bytes 16 to 31 measure the contour when the content is of kind 3 or the content record or the
// box asks for one; every other box gets the default contour.
void EngBoxWrapContour(BOXRECORD* pBox, void* pFmtCtx);
// The one rectangle {0, -1, 0, -1} that means the whole box, present. Raises
// CQuillmarkException(1) when its 8 bytes cannot be had; the contour is then absent and empty.
void EngBoxDefaultContour(WRAPCONTOUR* pContour);
// Draws the box into a bounds collector and keeps the rectangles collected: 0; 1 when the
// contour could not be made (the present flag is then clear).
[[nodiscard]] int EngBoxComputeContour(BOXRECORD* pBox, void* pFmtCtx);
// Frees a held list: present and empty.
void EngBoxFreeContour(WRAPCONTOUR* pContour);
// A zero-filled view record on the engine heap drawn through the template table: the owner as
// its parent, scales 1, zoom 100, the factor 50, windowless, the measuring size as its
// document and window size, its drawing-state stack set up with 96 and 96; null when out of
// memory. pDevice is the device the view draws on (the collector), or null.
[[nodiscard]] VIEWSTATE* EngCreateBoundsView(WORD wKind, LONG cx, LONG cy, VIEWSTATE* pOwner, void* pDevice);
// Frees a bounds view; null does nothing.
void EngFreeBoundsView(VIEWSTATE* pView);

// One sub-record of a box code as EngReadBoxSubRecord reads it.
struct BOXSUBRECORD {
    BYTE fPresent;             // 1 when a valid sub-record was read
    WORD awRect[4];            // the four words at the sub-record's offset 26
    BYTE bValue;               // the byte at 34
    WORD wValue;               // the word at 35
};
// The outputs of EngCodeDecode for the code after the cursor.
struct ENGCODEDECODED {
    BYTE bCode;
    BYTE bSubgroup;
    DWORD cbSize;
    BYTE* pData;
    BYTE* pContent;
};
inline constexpr DWORD kBoxSubRecordBytes = 37;
inline constexpr BYTE kBoxSubRecordMark0 = 69;   // the first two bytes of a valid sub-record
inline constexpr BYTE kBoxSubRecordMark1 = 2;

// Reads the sub-record of the box code after the cursor whose offset (counted from dwPos) is the
// word just before byte dwPos of the code. The present flag stays 0 when the sub-record would
// not lie inside the code (its distance from the code's first byte plus 37 beyond the code's
// size - 3) or its first two bytes are not 69 and 2. *pDecoded gets the code's decode outputs;
// the cursor does not move. 0; 1 when no code follows the cursor.
int EngReadBoxSubRecord(BOXSUBRECORD* pOut, DWORD dwPos, ENGCODEDECODED* pDecoded);
