// subdocseams.h: the editing layer's worker that expands a master document's subdocument link,
// and the leaving of a window's sub-document editing state, until the editing commands land.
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

// SEAM: leaves the sub-document editing state recorded for a window (a header, footer,
// watermark, note, box text or comment edited there): the title suffix removed, the recorded
// kind cleared and, when the engine is still in that kind, SubstructureExit sent. The stand-in
// records the call with the window's recorded kind and answers 1 (0 for a window without a
// record).
int CmdLeaveSubdocState(HWND hWnd, int nArgument);
