// extents.h: how far a border reaches from its rectangle: each side's line, spacings and shadow,
// the separator's room, how far a rounded corner pulls in, and whether a border draws only plain
// black lines.
#pragma once

#include "platform/win/wintypes.h"

struct BORDERDATA;
struct BORDEREDIT;

// The edit's five extents from its border record (all 0 without one): a side with its line-mask
// bit and a line style reaches its outside plus inside spacing plus the style's width; the shadow
// adds its size on the left (locations 1, 2) or right (3, 4) and its vertical size (the size
// unless the record has its own) on the top (1, 4) or bottom (2, 3); the separator takes its
// spacing on both sides plus, with its mask bit, its line's width. Sums stop at 0xFFFF.
void BoxBorderExtents(BORDEREDIT* pEdit);

// What BoxBorderSideExtents lets a caller do to the spacings first: the four inside and four
// outside spacings (left, right, top, bottom) and the separator spacing of the record, whether
// automatic spacing applies, and the caller's data.
using BOXSPACINGPROC = void (*)(WORD awInside[4], WORD awOutside[4], WORD* pwSeparator, BOOL fAuto, void* pUser);
// The four side extents through a spacing callback (null: none): each side reaches its inside plus
// outside spacing plus its line style's width when it has one, plus the shadow as above. The
// separator's extent is as BoxBorderExtents gives it.
void BoxBorderSideExtents(BORDEREDIT* pEdit, BOXSPACINGPROC pfnSpacing, void* pUser);
// The spacing callback of borders without automatic spacing values: with fAuto every spacing is 0.
void BoxClearAutoSpacing(WORD awInside[4], WORD awOutside[4], WORD* pwSeparator, BOOL fAuto, void* pUser);

// How far the diagonal point of a rounded corner lies inside for a line of width w: 0 for square
// corners, else about (r - w)(1 - 1/sqrt 2) in 16.16 fixed point, each quotient truncated.
[[nodiscard]] LONG BoxCornerInset(const BORDERDATA* pData, WORD w);

// 1 for no record; a border that does not use its own colour is plain black when every distinct
// line style of its four sides is (a missing style counts as plain); one that does when its
// colour is black at shading 100.
[[nodiscard]] int BoxBorderIsPlainBlack(const BORDERDATA* pData);
// The box border's black test: as above with the separator's style too, and a shadow, when there
// is one, black at shading 100.
[[nodiscard]] int BoxBorderPassesBlackTest(const BORDERDATA* pData);
