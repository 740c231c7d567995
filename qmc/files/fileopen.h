// fileopen.h: the open command: a document file named by the command's first cell loaded into
// a document window.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The open command. Cell 0 names the file: a file-name record, or a text taken as the path it
// is. The file goes through the conversion open (a foreign file is converted into a native one);
// its prefix and text go into the current document, which must be blank; the whole text is then
// formatted and shown. 0 when opened; -95 without a name; -97 when the user refused the file;
// -96 when the file cannot be opened or converted or cannot be loaded, or when there is no
// blank current document to take it.
int FileOpen(CQMToken* pToken);
