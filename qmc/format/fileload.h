// fileload.h: loading an open document file into the current document: its prefix, then its
// text, as the display's loads, the load commands and the cached opens ask for it.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;

// Loads pFile into the current document with the load flags: the prefix (EngLoadDocumentFile,
// which may change the flags and gives the file's character map), then the text and the open's
// finish (EngFinishDocumentOpen with the flags the prefix load left). 1 when there is no file or
// no current document, or either load failed (the loader's clean-up done); else 0.
[[nodiscard]] int FmtLoadFileIntoDocument(WFILE* pFile, DWORD dwFlags);

// Reports why a load failed: wCode (33327 when the open failed) is queued as the command's
// notice unless the command has queued one already (the step that failed says why first, and a
// second notice would only repeat it). pFile and dwFlags are the failed load's; the answer is
// wCode.
int EngReportLoadError(WORD wCode, WFILE* pFile, DWORD dwFlags);
