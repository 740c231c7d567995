// seams.h: stand-ins for formatter routines whose own work is not built yet.
#pragma once

// What the stand-ins answer from; tests read it.
struct FMTSEAMS {
    int cGotoSavedMark;        // FmtGotoSavedMark calls so far
};
extern FMTSEAMS g_fmtSeams;

// Returns the cursor to the mark the formatter saved before a feature-bar command ran.
void FmtGotoSavedMark();
