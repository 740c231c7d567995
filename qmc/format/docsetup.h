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
// The first formatting pass of a new document: the settings of the text's top, then its first page.
void FmtFirstPass();
// The current text, loaded whole into a blank document, starts again from its top: the first
// pass, every line laid out before decided anew, and an empty text's one line closed at once
// (nothing of it is left for a reformat to lay out).
void FmtStartTextAgain();
// Puts the formatter's settings in the state they have at the top of a text, before its first
// code: no margins, page centring, borders or line numbering, the default tab stops and the
// language's hyphenation zones. A layout that begins again at the top after a raw jump there
// starts from these, not from the settings in force where the cursor stood.
void FmtResetTopSettings();
// Makes the current document's initial codes (the on codes of its initial-codes style) the
// settings in force: margins, page margins and distances, justification, hyphenation, language
// and the settings that the setting rows keep. The codes whose effect lies beyond the settings
// (paper, tab sets, fonts) are not taken from there. FmtResetTopSettings runs it for a main text.
void FmtApplyInitialCodes();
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
