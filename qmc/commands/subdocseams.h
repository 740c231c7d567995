// subdocseams.h: the editing layer's worker that expands a master document's subdocument link,
// until the editing commands land.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct EDTSUBDOCSEAMS {
    int nExpandAnswer;         // EdtExpandSubdoc's answer
};
extern EDTSUBDOCSEAMS g_edtSubdocSeams;

// SEAM: expands the subdocument link code at the cursor into its file's text between a start and
// an end code, nested links staying condensed. The stand-in records the link's file-name packet
// id, leaves the text as it is and answers g_edtSubdocSeams.nExpandAnswer (0 success).
int EdtExpandSubdoc(int nLevel);
