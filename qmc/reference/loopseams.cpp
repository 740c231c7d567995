// loopseams.cpp: recording stand-ins for the document-compare routines.
#include "reference/loopseams.h"

#include "engine/seamlog.h"

REFLOOPSEAMS g_refLoopSeams{};

// SEAM: records the call; the review marks will be drawn again.
void RefUpdateReviewMarks()
{
    EngSeamRecord("RefUpdateReviewMarks");
}

// SEAM: records the call; the compare options will open on the value.
void RefOpenCompareOptions(LPCSTR pszValue)
{
    EngSeamRecord("RefOpenCompareOptions");
    g_refLoopSeams.strOptions = pszValue != nullptr ? pszValue : "";
}
