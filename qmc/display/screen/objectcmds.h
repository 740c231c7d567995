// objectcmds.h: the commands that open or paste an object at a place in the text (EditObject,
// PasteObject) and the moves they make to a code of the text.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// Object codes: the group byte low, the subgroup high.
enum : WORD {
    kDspObjSubstruct = 209,        // 0xD1/0: a substructure (and 465, subgroup 1)
    kDspObjSubstruct1 = 465,
    kDspObjHeader = 214,           // 0xD6/0-3: headers, footers and watermarks
    kDspObjFooter = 470,
    kDspObjWatermark = 726,
    kDspObjWatermark2 = 982,
    kDspObjNote = 215,             // 0xD7/0 and 0xD7/2: the two kinds of notes
    kDspObjNote2 = 727,
    kDspObjBox = 223,              // 0xDF/0-2: boxes
    kDspObjBox1 = 479,
    kDspObjBoxPasted = 735,
    kDspObjObject = 991,           // 0xDF/3: an embedded object
};

// Commands the object commands send.
inline constexpr WORD kDspCmdBoxSelectEdit = 283;    // box command: select and edit box n
inline constexpr WORD kDspCmdBoxPosition = 316;      // box command: position at (x, y)
inline constexpr WORD kDspCmdObjectEdit = 355;       // object command: object n
inline constexpr WORD kDspCmdNoteEdit = 0x0104;      // open the note at the cursor (0x0105 the other kind)
inline constexpr WORD kDspCmdNoteEdit2 = 0x0105;

// Code kinds of the moves to a code (EdtGotoCodeOfKind).
inline constexpr int kDspCodeKindHeader = 8;
inline constexpr int kDspCodeKindNote = 9;
inline constexpr int kDspCodeKindNote2 = 10;

// The answer for a refused object code or a code not found.
inline constexpr int kDspObjRefused = 1;

// Whether the code is one of the margin-icon codes (1235, 2516, 3796, 4052, 5331, 7636, 12756,
// 15060, 15316).
[[nodiscard]] bool DspIsMarginIconCode(WORD wCode);

// EditObject (0x0181): opens the object whose code is the first parameter, at or by the second
// (a position or a number; the third is a margin icon's code count):
// - 209, 465: only while a substructure is edited: SubstructureExit when another one is the
//   current one, else the saved one resumed;
// - 214, 470, 726, 982: to the header, footer or watermark code at the position (kind 8), opened;
// - 215, 727: unless that kind of note (sub-document kind 1, or 2) is being edited already, to
//   its note code (kind 9, or 10) and 0x0104 (0x0105) sent;
// - 223, 479, 735: box command 283 with the second parameter; 991: object command 355 with it;
// - a margin-icon code: DspGotoIconCode with the first three parameters.
// A successful move closes the screen-update deferral (FrmEndDeferredUpdate). Answers the step's
// result; kDspObjRefused for any other code, a missing first parameter or a code not found.
int EditObject(CQMToken* pToken);

// PasteObject (0x0185): pastes at the insertion point through the paste command of the token's
// own number (ObjPasteCommand). Unless it fails or the box engine refused the drop, the cursor
// steps back over the pasted code: a pasted box (735) while no other box is selected is selected
// (box command 283 with its number + 1), box command 299 runs, and the box goes to the drop
// marker's point (g_dspScreen.trackRect's left and top): during a drag (a mode owns the cursor)
// by the box engine's placement, else by box command 316 with the point; an object (991) gets
// object command 355 with its number + 1 and is placed at the point. The cursor then returns to
// where it was (a marker) and the view to its scroll position. Answers the paste's answer.
int PasteObject(CQMToken* pToken);

// Moves the insertion point until the code of kind iKind stands at the position: FALSE when it
// does, TRUE when it is not there.
[[nodiscard]] BOOL DspGotoCodeAt(WORD wCode, DWORD dwPosition, int iKind);
// Moves to the formatted position (the document's character count dwPosition, from the top)
// and then steps forwards over at most cCount codes until the code wCode is found, leaving the
// cursor before it: 1 when found, 0 otherwise (also at the end of the text).
int DspGotoIconCode(WORD wCode, DWORD dwPosition, UINT cCount);
// The first margin-icon code of the line whose codes lie between the text offsets dwStart and
// dwEnd, told as DspGotoIconCode finds it again: the code, the formatted position of the line's
// start and the count of codes from that position through the icon code. The cursor returns
// where it was. false when the line holds none.
struct DSPICONREF {
    WORD wCode;
    DWORD dwPosition;
    UINT cCount;
};
[[nodiscard]] bool DspFindLineIcon(DWORD dwStart, DWORD dwEnd, DSPICONREF* pRef);
