// boxmove.h: the page move of a box (box command 0x013C): the box being edited goes to the text
// under a page point, and a box standing on its page takes the point as its place there.
#pragma once

class CQMToken;
struct BOXREF;

// Moves the code of the box being edited (pRef->pBox, the current box) to the text under the
// page point of parameters 1 and 2 (measures: document units of the view's page stack, as the
// hit test and PositionMove take them): the pages are laid out as far as the point, the cursor
// goes to the text there (DspGotoPagePoint) and the code is moved to it (BoxMoveCurrentCode), in
// the box's edit, so that Save and one Undo work as for any change of the box. A page-anchored
// box then stands at the point on the page under it (BoxHorizontalPosition and
// BoxVerticalPosition with the point made relative to that page). Parameter 0, a character
// offset, is not read: the text under the point decides. 0; 1 with nothing done for a token of
// fewer than three parameters, no box or no page laid out under the point.
int EdtMoveBoxToPage(const CQMToken& tok, BOXREF* pRef);
