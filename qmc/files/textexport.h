// textexport.h: a native document file read as plain text, the reader the conversion service
// runs to convert a document to plain text.
#pragma once

#include <string>

struct WFILE;

// Reads the document file's text (from the document-area offset of its header to its end) as
// UTF-8: characters through the file's character map (the default map without one), the space
// codes as spaces, the hyphen character as "-", tabs as "\t" and hard returns as "\r\n"; every
// other code is stepped over whole. The file's position is left at its end. 0, or
// kWcvtErrDamaged for a file without the header or with a code that runs past its end,
// kWcvtErrRead when it cannot be read, kWcvtErrCannotConvert for a double-byte character map.
int FilReadNativeText(WFILE* pFile, std::string* pText);
