// reviewseams.h: what the page display asks of the document compare's review until it lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the colour (red, green, blue, shade) in which the review shows reviewer wReviewer's
// text, into pColour. The stand-in records its call with the number and gives the colour of
// g_cmpReviewerColours for numbers 0 to 7 (black for any other); the review will read the
// reviewers' colours from the document.
void CmpReviewerColor(WORD wReviewer, BYTE* pColour);
extern BYTE g_cmpReviewerColours[8][4];

// SEAM: whether the keyboard focus is on the review bar (one of its child windows, or its own
// focus flag). The review bar comes with the document compare; until then there is none to hold
// the focus, and the stand-in answers g_fRefSeamReviewFocus (FALSE unless a test sets it).
[[nodiscard]] BOOL RefReviewBarHasFocus();
extern BOOL g_fRefSeamReviewFocus;

// SEAM: the review notes the place where a deletion stepped over a code that it may not remove
// (the engine runs it with the cursor past the code). The document compare's review will keep
// the place; the stand-in records its call.
void RefReviewHook();
// SEAM: the review's check before a backward bracket skip: 0 lets the skip step back over the
// bracket. The document compare's review will answer for its reviewers' marks; the stand-in
// records its call and answers g_iRefSeamReviewBracketCheck (0 unless a test sets it).
[[nodiscard]] int RefReviewBracketCheck();
extern int g_iRefSeamReviewBracketCheck;
