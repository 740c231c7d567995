// reviewseams.cpp: stand-ins of the review for the page display.
#include "reference/reviewseams.h"

#include "core/token.h"
#include "engine/seamlog.h"

#include <cstring>

BYTE g_cmpReviewerColours[8][4] = {};

// SEAM: see reviewseams.h.
void CmpReviewerColor(WORD wReviewer, BYTE* pColour)
{
    EngSeamRecord("CmpReviewerColor", wReviewer);
    if (wReviewer < 8)
        std::memcpy(pColour, g_cmpReviewerColours[wReviewer], 4);
    else
        std::memset(pColour, 0, 4);
}

BOOL g_fRefSeamReviewFocus = FALSE;

// SEAM: see reviewseams.h.
BOOL RefReviewBarHasFocus()
{
    return g_fRefSeamReviewFocus;
}

// SEAM: see reviewseams.h.
void RefReviewHook()
{
    EngSeamRecord("RefReviewHook");
}

int g_iRefSeamReviewBracketCheck = 0;

// SEAM: see reviewseams.h.
int RefReviewBracketCheck()
{
    EngSeamRecord("RefReviewBracketCheck");
    return g_iRefSeamReviewBracketCheck;
}

BOOL g_fRefSeamReviewRunning = FALSE;

// SEAM: see reviewseams.h.
BOOL RefReviewRunning()
{
    return g_fRefSeamReviewRunning;
}

// SEAM: see reviewseams.h.
int RefEndReview(CQMToken* pToken)
{
    EngSeamRecord("RefEndReview", pToken != nullptr ? pToken->m_wNumber : 0);
    return 0;
}
