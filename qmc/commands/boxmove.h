// boxmove.h: the page move of a box (box command 0x013C): the box being edited takes a place on
// a page, and its code goes to the text under that place when the page is another one.
#pragma once

class CQMToken;
struct BOXREF;

// The command's parameters: a page number n (1 the first page; 0 the page the box stands on)
// and the box's place on that page, x and y (measures, 1/1200 inch from the page's top-left
// corner). A page-anchored box being edited (pRef->pBox, the current box) takes x and y as its
// place (BoxHorizontalPosition, BoxVerticalPosition). With n > 0 its code also goes to that page:
// the page is laid out, the cursor goes to the text under the point there (DspGotoPagePoint) and
// the code is moved to it (BoxMoveCurrentCode), in the box's edit, so that Save and one Undo work
// as for any change of the box. 0; 1 with nothing done for a token of fewer than three
// parameters or no box, and with the code left where it stands for a page not laid out.
int EdtMoveBoxToPage(const CQMToken& tok, BOXREF* pRef);
