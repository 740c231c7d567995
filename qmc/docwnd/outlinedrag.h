// outlinedrag.h: the document window's side of the outline family drag of the margin icons.
#pragma once

class CQMToken;

// The drag's start: the outline commands are handed a token without parameters.
void VwOutlineDragStart();
// The drop or the cancel: the outline commands are handed the token the release built (first
// cell 2: cancelled; else 1, 7, the point's x and y and, over text, its text position).
void VwOutlineDragEnd(CQMToken* pToken);
