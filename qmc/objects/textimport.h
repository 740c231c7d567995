// textimport.h: a plain-text file taken into a native document file.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;

// The plain-text formats the import takes.
enum : int {
    kObjTextPlain = 160,       // lines run on: a single line end is a space, a blank line ends
                               // the paragraph
    kObjTextLines = 161,       // every line end ends the line (a hard return)
};

// Converts the text of pSource (read whole from its start; UTF-8, a byte that is not part of a
// UTF-8 character taken as the Latin-1 character of that number, a leading byte-order mark and
// NUL bytes and characters no character set holds dropped) into the native file pTarget, which is written from its start: a new engine
// document takes the text through the engine's text writer (tabs as tab codes, line ends by
// nCode as above, spaces as soft spaces), is written with EngWriteDocument and released; the
// document that was current is current again. 0, or an error: kWioErrBadArg for a missing file
// or another code, the file layer's error when a file cannot be read or written, 1 when no
// document can be made or the text does not fit. The cbFirst bytes at pFirst (whole codes: the
// setting codes a new document starts with) stand before the text, so the document starts with
// them.
[[nodiscard]] int ObjImportTextFile(WFILE* pSource, int nCode, WFILE* pTarget, const BYTE* pFirst = nullptr,
                                    DWORD cbFirst = 0);
