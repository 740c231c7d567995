// loadseams.h: stand-ins for the file layer's loaders and watched-file data that the engine's
// document opening calls, and what the document loader asks about the file it loads, until the
// files work lands; and the one comparison of two file names.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;
struct CHARMAP;

// What the stand-ins answer; tests set it.
struct FILLOADSEAMS {
    int nConvertError;         // FilConvertLoad answers it
    int nPlainTextError;       // FilPlainTextLoad answers it
    int nSourceFormat;         // the source-format code FilSourceFormatCode answers
    BOOL fTemplate;            // whether FilIsTemplateFile answers true
    int nOpenFileLoad;         // FilLoadOpenFile answers it
};
extern FILLOADSEAMS g_filLoadSeams;

// SEAM: loads a file of another format through the conversion service into the current
// document; 0 or an error code. Records its call with the flags.
int FilConvertLoad(WFILE* pFile, DWORD dwFlags, const CHARMAP* pMap);
// SEAM: loads a plain-text file into the current document; 0 or an error code. Records its call
// with the flags.
int FilPlainTextLoad(WFILE* pFile, DWORD dwFlags, const CHARMAP* pMap);
// SEAM: loads an open file into the current document with the load flags (prefix, then text)
// and formats it for display; 0 or an error code. Records its call with the flags.
int FilLoadOpenFile(WFILE* pFile, DWORD dwFlags);

struct QMFNAME;
// The one comparison of two file names: TRUE when both are given, both complete to full paths
// (against the current folder, "." and ".." worked out) and those are the same text exactly, as
// this file system tells files apart; FALSE for a name without a path.
[[nodiscard]] BOOL FilSameFileName(const QMFNAME* pA, const QMFNAME* pB);

// SEAM: the source-format code of the file the record reads (0 the program's own current
// format); the file layer will tell it from the file's header and converter. Answers
// g_filLoadSeams.nSourceFormat.
[[nodiscard]] int FilSourceFormatCode(WFILE* pFile);
// SEAM: whether the file record is marked as a template; the file layer will mark it when it
// opens a template. Answers g_filLoadSeams.fTemplate.
[[nodiscard]] BOOL FilIsTemplateFile(WFILE* pFile);
