// place.h: the placement of the box being edited at a page point (box command 0x013C).
#pragma once

#include "boxes/model/boxlist.h"

class CQMToken;

// The most tries BoxPlaceAtPoint makes to bring a character box to its point.
inline constexpr int kBoxPlaceTries = 2;

// The body of box command 0x013C for the box being edited (pRef->pBox, the current box):
// parameter 0 a signed character offset from the cursor (the character count when the command
// arrives), parameters 1 and 2 the point (measures, 1/1200 inch from the top-left corner of the
// page the cursor stands on) where the box should stand. A sender that wants the box on another
// page puts the cursor into that page's text first. The table layer's box-edit state is
// synchronised first.
// - A page box: the cursor moves by parameter 0 characters and to the text under the point, the
//   line updates are repeated, the box's code goes to the cursor when it lies on another page
//   (on the cursor's page it keeps its place in the text) and the command is applied to its
//   attributes (the position family: the point becomes its place).
// - A paragraph box: the same move and go-to, then one try; inside a table the try stands at the
//   line under the point, and parameter 2 becomes that line's top plus the wanted depth below it.
// - A character box: up to kBoxPlaceTries tries, each from the box's code: the cursor steps over
//   it, goes to the target character (the first count plus parameter 0) and to the point again.
// A try moves the code to the cursor, applies the command, lays the code's line out again and
// ends the tries when the box's laid-out place (working.alLaidOut) is the point. Parameter 2 gets
// its first value back as an 'X' cell at the end. Answers 0; 1 with nothing done for a missing
// box or token, or a token of fewer than three parameters.
int BoxPlaceAtPoint(CQMToken* pToken, BOXREF* pRef);
