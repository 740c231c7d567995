// docholds.h: the hold counts that caption drawing and a file routine raise around their
// formatting, and the document list record, until the boxes and files work lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the two hold counts; their owners raise them.
extern LONG g_lBoxCaptionHold;
extern LONG g_lFilFormatHold;

// SEAM: a document list record: the list it holds (built by the file layer), or null.
struct FILDOCLISTREC {
    void* pList;
};
// Builds a document list from the source; null when it cannot. Whoever holds it frees it.
void* FilBuildDocList(const void* pSource);
void FilFreeDocList(void* pList);
