// selrec.h: the graphics editor's record of the selected boxes and of the shape editor, with its
// bits and the shape handle kinds: plain records, which the document window's hit tests read and
// store and the graphics commands keep.
#pragma once

#include "platform/win/wintypes.h"

struct BOXRECORD;

// Bits of GFXSELBOX::bEditorFlags, the box editor's flags.
inline constexpr BYTE kGfxEditMoving = 0x02;     // a box drag is running
inline constexpr BYTE kGfxEditRotation = 0x40;   // the edited shape is in rotation mode
inline constexpr BYTE kGfxEditStarted = 0x80;    // editing of the box (its text) has started
inline constexpr int kGfxMaxSelected = 8;

// What the shape editor's handle test answers (GfxShapeHandleAt).
enum : int {
    kGfxShapeNone = 0,        // on no handle
    kGfxShapeNode = 1,        // a node handle (reshaping)
    kGfxShapeOther = 2,       // another handle kind
    kGfxShapeRotation = 3,    // the rotation handle
    kGfxShapeSizing = 4,      // a sizing handle 0 to 7
};
struct GFXSHAPEHIT {
    int nKind;                // kGfxShape*
    int nHandle;
};
// The shape editor of a box: whether it is active on the box, how the shape is turned (kind 2,
// 3 or 4 of its orientation, 0 none) and mirrored, and its rectangle (document units).
struct GFXSHAPE {
    const BOXRECORD* pBox;    // the box whose shape is edited; null none
    BYTE bOrientation;
    BOOL fMirrorX;
    BOOL fMirrorY;
    RECT rcShape;
    GFXSHAPEHIT hit;          // what the stand-in's handle test answers
};
// SEAM: the graphics editor's selected-box record and the box state the hit test stores; tests
// fill it. The editor will keep it as boxes are selected, moved and edited.
struct GFXSELBOX {
    BYTE bState;               // 1 while a box is selected for editing
    BYTE bEditorFlags;         // kGfxEdit* bits
    const BOXRECORD* pSelected;   // the selected box; null none
    const BOXRECORD* pEdited;     // the box whose frame is edited; null none
    BOOL fBoxTextEdited;       // the text of a box is being edited
    int cSelected;             // boxes selected together (more than 1: a group)
    const BOXRECORD* apSelected[kGfxMaxSelected];
    BOOL fGroupFrame;          // the group stands on one page: one frame of handles round it
                               // sizes its boxes together
    WORD wBoxState;            // the engine's box state that VwBoxHitState's caller stores
    LONG lSelectedNumber;      // the selected box's number + 1, as hit lists give it; 0 none
    const void* hSelectedDoc;  // the document of the selected box (a DOCSTATE handle)
    DWORD dwSelectedLine;      // the selected box's anchor line in the line list
    GFXSHAPE shape;            // the shape editor
};
extern GFXSELBOX g_gfxSel;
