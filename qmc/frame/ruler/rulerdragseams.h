// rulerdragseams.h: the marker drags of the ruler (begin, end, cancel, feedback), as the margin
// scale's mouse and the document window's Esc ask for them, until the ruler's editing is built.
#pragma once

#include "platform/win/wintypes.h"

struct RULERMARKER;

// The drag under way: its mode (0 none, 1 single, 2 moving, 3 proportional), the marker of its
// first drag record, and the gap drag (a drag that grabbed the gap between two text columns by
// the right edge before it; the offset is the press x less the edge's pixel x).
struct FRMRULERDRAG {
    int nMode;
    RULERMARKER* pMarker;
    BOOL fGapDrag;
    int xGapOffset;
};
extern FRMRULERDRAG g_frmRulerDrag;

// What the stand-ins answer; tests set them.
struct FRMRULERDRAGSEAMS {
    RULERMARKER* pGapEdge;     // the right edge FrmHitColumnGap finds, or null
    DWORD dwUpdateAtEnd;       // the ruler update word when FrmEndMarkerDrag last ran
};
extern FRMRULERDRAGSEAMS g_frmRulerDragSeams;

// Whether a marker drag runs (a drag mode is set).
[[nodiscard]] inline BOOL FrmRulerDragActive() { return g_frmRulerDrag.nMode != 0 ? TRUE : FALSE; }

// SEAM: starts a marker drag of pMarker (from the ruler, or with fFromDoc from the document
// window): the drag record is made, the marker flagged as dragged and the feedback drawn. The
// stand-in sets the single mode and the marker's dragged flag and records the marker's kind.
void FrmBeginMarkerDrag(HWND hWnd, RULERMARKER* pMarker, BOOL fFromDoc);
// SEAM: starts a gap drag by the right edge pEdge at the press x: the gap flag and offset are
// set, then a marker drag of the edge starts. The stand-in takes the offset as 0 and records x.
void FrmBeginGapDrag(HWND hWnd, RULERMARKER* pEdge, int x, BOOL fFromDoc);
// SEAM: the right edge that begins the gap between two text columns under the point, or null;
// the stand-in answers g_frmRulerDragSeams.pGapEdge.
[[nodiscard]] RULERMARKER* FrmHitColumnGap(int x, int y, BOOL fLoose);
// SEAM: ends the drag at the pointer: from the ruler the change is sent as commands (in preview
// mode tentatively, the records kept); fSendUnchanged sends it even where nothing moved. The
// stand-in keeps the ruler update word it finds, ends the drag outside preview mode and records x.
void FrmEndMarkerDrag(HWND hWnd, int x, int y, BOOL fPreview, BOOL fSendUnchanged);
// SEAM: erases the guide lines and frees the drag records (from the ruler also ends the readout
// and repaints the scale). The stand-in clears the drag and the dragged flag and records the call.
void FrmEraseDragFeedback(HWND hWnd, BOOL fFromDoc);
// SEAM: draws the drag feedback (guide lines, readout) again; records the call.
void FrmDrawDragFeedback(HWND hWnd, HDC hdc, BOOL fFirst, BOOL fFromDoc);
