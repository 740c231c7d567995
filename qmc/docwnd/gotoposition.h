// gotoposition.h: the number-only command 0x032B, which places the shadow cursor at a point of
// the current view by computing the click-and-type placement there.
#pragma once

class CQMToken;

inline constexpr unsigned short kCmdGotoPositionParams = 0x032B;

// Two or four position cells (the first two: x from the left of the view's document area, y
// from the top of its page stack, document units). Finds the page and the line under the point
// and computes click and type's placement there (compute mode: nothing is inserted); with no
// page under the point the click-and-type state keeps only its kept bits. Answers 0, or -96 for
// another number of cells.
int EngGotoPositionParams(CQMToken* pToken);
