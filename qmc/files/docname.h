// docname.h: the current document's file name, read from the name its holder keeps (the one the
// load commands, the display's loads and the saves give it).
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

// The current document's full name (its path as kept) when fFull, else its plain name (the part
// after the last '/'), into *pstr; false, *pstr untouched, when the document has no name record
// (no current document, no holder, or a holder without a name).
bool FilDocumentName(bool fFull, std::u16string* pstr);
// Whether the current document has a file name (a non-empty one).
[[nodiscard]] BOOL FilDocHasFileName();
// The current document's full name, 0-terminated; empty without a file name. The text holds
// until the next call.
[[nodiscard]] LPCWSTR16 FilDocFullName();
