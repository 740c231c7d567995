// loaders.h: the loaders the document open's flags choose for a file of another format and for
// plain text, and what the document loader asks about the file it loads.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct WFILE;
struct CHARMAP;

// Loads a file of another format into the current document, whole: prefix and text (the caller
// reads no text after it). A native document file (the conversion open's temporary file) is
// loaded as it stands; any other file is converted first into a temporary native file
// (FilConvertIntoTemp, by its source format, else by what its first bytes show), which is loaded
// and closed. The packets are read at once, never left in a file that goes. 0, the document
// loader's code, or the notice that tells why the file did not convert (3, 4, 36). A converted file
// starts with the default template's settings unless it is retrieved (kEngLoadRetrieve,
// kFilLoadRetrieve or the engine's retrieve flag) into a document in use.
int FilConvertLoad(WFILE* pFile, DWORD dwFlags, const CHARMAP* pMap);
// Loads a plain-text file into the current document, whole, through the text import
// (ObjImportTextFile, format 160 when the file's source format says so, else 161) and the
// document loader; a native document file is loaded as it stands. 0, the loader's code, or the
// notice 3 when the text could not be imported.
int FilPlainTextLoad(WFILE* pFile, DWORD dwFlags, const CHARMAP* pMap);

// The format the file the record reads came from, as the opens marked it (the conversion open's
// detected or forced code: 4 a native document); 0 when no open marked it or for null.
[[nodiscard]] int FilSourceFormatCode(WFILE* pFile);
// Whether the file record was opened as a template (FilSetTemplateFile, convopen.h).
[[nodiscard]] BOOL FilIsTemplateFile(WFILE* pFile);

// The setting codes of the current default template's initial codes (margins, paper, language
// and the rest of its initial-codes style's codes, as far as they run in setting codes,
// EngTemplateSettingCodesSize): what a new document starts with, given to a document converted
// from another format too as the codes its text starts with. A template of an older make, whose
// style has none, gives the setting codes its text starts with (read from its open file without
// moving its position). Empty without a default template, or when it has none or they cannot be
// read.
[[nodiscard]] std::vector<BYTE> FilDefaultTemplateSettings();
