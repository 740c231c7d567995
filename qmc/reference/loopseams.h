// loopseams.h: the review bar's marks and the compare options, as the idle jobs and start-up
// call them, until the document-compare work lands.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// What the stand-ins answer from; tests set it.
struct REFLOOPSEAMS {
    WORD cReview;               // the review count
    BOOL fReviewBarDue;
    BOOL fReviewBarActive;
    std::string strOptions;     // the value the compare options were last opened with
};
extern REFLOOPSEAMS g_refLoopSeams;

void RefUpdateReviewMarks();
// Opens the compare options with the value of the command line's switch.
void RefOpenCompareOptions(LPCSTR pszValue);
