// loadseams.h: what the document loader asks the file layer about the file it loads, until the
// file layer's detection of source formats and templates lands.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;

// Test control of the stand-ins.
struct FILLOADSEAMS {
    int nSourceFormat;     // the source-format code FilSourceFormatCode answers
    BOOL fTemplate;        // whether FilIsTemplateFile answers true
};
extern FILLOADSEAMS g_filLoadSeams;

// SEAM: the source-format code of the file the record reads (0 the program's own current
// format); the file layer will tell it from the file's header and converter. Answers
// g_filLoadSeams.nSourceFormat.
[[nodiscard]] int FilSourceFormatCode(WFILE* pFile);
// SEAM: whether the file record is marked as a template; the file layer will mark it when it
// opens a template. Answers g_filLoadSeams.fTemplate.
[[nodiscard]] BOOL FilIsTemplateFile(WFILE* pFile);
