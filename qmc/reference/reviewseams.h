// reviewseams.h: what the page display and the document frames ask of the document compare's
// review until it lands.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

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

// The command a closing document window hands to a running review (token 34141).
inline constexpr WORD kRefCmdEndReview = 0x855D;
// SEAM: whether a document review is running (its review record exists). The document compare
// keeps that record; until it lands no review runs, and the stand-in answers
// g_fRefSeamReviewRunning (FALSE unless a test sets it).
[[nodiscard]] BOOL RefReviewRunning();
extern BOOL g_fRefSeamReviewRunning;
// SEAM: the review's closing step: ends the running review and frees its annotation tool; 0.
// The stand-in records its call with the token's number and answers 0.
int RefEndReview(CQMToken* pToken);
