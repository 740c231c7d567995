// docsetup.h: what the formatter and the font layer do for a document the engine creates,
// opens a scan context for, or releases.
#pragma once

#include "format/fonts/fontdoc.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

struct SCANCTX;
struct DOCSTATE;

// What the stand-ins answer; tests set it.
struct FMTDOCSEAMS {
    BOOL fFailScanPrepare;     // FmtPrepareScanContext fails
};
extern FMTDOCSEAMS g_fmtDocSeams;

// The initial fonts of the current document (its lists in the prefix context): the map cache
// emptied, the main font (FntSetupInitialFont) and the second font set up. 1, or 0 when the
// main font cannot be set up.
int FmtFontSetupDefault();
// Prepares a new document's SGML data while SGML editing is active.
void FmtSgmlDocumentSetup();
// Resets the formatter's running line, column and table state for the current document, a new
// one or a sub-document just made current: no columns, alignment, table or segment records in
// force, and the text's first line record in hand (an empty record while its line list has none).
void FmtResetDocFormatting();
// The first formatting pass of a new document.
void FmtFirstPass();
// The current text's first page set up from the page definition in force, and the formatter at
// its body's top with the first line record in hand opening there.
void FmtBeginFirstPage();
// Checks the first record of a screen scan context's line block and rebuilds it when it does
// not carry the percentage 100.
void FmtScanRebuildFirst(SCANCTX* pScan);
// Prepares a scan context's working record (the copy of the first line record, kind 0 screen or
// 1 printer). FALSE when it cannot.
[[nodiscard]] BOOL FmtPrepareScanContext(SCANCTX* pScan, int kind);
// The current document's font list, which a printer scan context reads.
[[nodiscard]] DAMLIST* FntDocumentFontList();
