// sumdocs.h: the document summary printed on its own or saved as a document of its own, both
// through a temporary engine document of "name: value" lines built with the ordinary editing
// commands.
#pragma once

#include "engine/engstate.h"
#include "platform/win/wintypes.h"

class CQMToken;

// The summary document's layout.
inline constexpr LONG kSumDocTabStop = 3000;       // one relative tab stop, 1/1200 inch (2.5")
inline constexpr LONG kSumDocNameAttribute = 12;   // the appearance attribute around each name
inline constexpr BYTE kSumDocPageBreak = 199;      // between an appended file and the summary

// Builds the summary of hRead (made current while its records are read) into hTarget, at its
// cursor: one relative tab stop at 3000; per record its name (a user field's description, else
// the standard name) under appearance attribute 12, ": ", an indent, the value (a date as the
// date text, a space and the time text; a multi-line value with an indent after each hard return
// in it, 204 or 0xF90A) and two hard returns; two more after the last. The commands go to their
// handlers directly, so a macro being recorded does not take them. hTarget is current
// afterwards when the build ran. 1 (nothing built, hRead current) when hRead has no summary or
// a document cannot be made current; else 0.
int FilSumBuildDocument(DOCSTATE* hRead, DOCSTATE* hTarget);

// DocSummaryPrint (33442): prints the current document's summary as a document of its own
// (product command 249 on a temporary document); nothing without a summary. Without a default
// printer message 278 is shown first (caption 5477, information) and the print is sent all the
// same. The temporary document goes and the previous one is current again. Answers 0.
int DocSummaryPrint(CQMToken* pToken);
// DocSummarySaveAs (33441): Filename, ExportType, AppendReplace. With AppendReplace 0 the file
// is loaded first (product command 238, the window's own file left alone) and the summary
// follows a page break (code 199) at its end; with 1 the file is replaced by the summary alone.
// Saved through product command 239 in the summary's save mode. 0; -95 without a file name;
// -96 when the temporary document cannot be made or the append's load fails.
int DocSummarySaveAs(CQMToken* pToken);
