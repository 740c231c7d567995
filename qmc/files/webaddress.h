// webaddress.h: whether a text is an internet address, and the published files' extension table
// the test reads.
#pragma once

#include "platform/win/wintypes.h"

// The kinds of the published files' extension table: 1 page ("htm", "html"), 2 "gif", 3 "jpg",
// 4 "wav", 5 "mid", 6 "bk!"; 0 none.
// The extension of a name: what follows the last '.' that comes after every '/' and '\', unless
// that dot is the name's first character; null when there is none.
[[nodiscard]] const char* WebFindExtension(const char* pszName);
// The kind of the name's extension in the table (compared without regard to case); 0 none.
[[nodiscard]] int WebKindFromExtension(const char* pszName);
// 1 when the text is taken for an internet address: a known scheme ("ftp://", "file://",
// "gopher://", "http://", "mailto:", "news:", "telnet:", "wais:", case ignored), a "://" or "//"
// anywhere; 0 for a document-management name ("::ODMA"); otherwise 1 when it has a ':' that is
// not its second character, more than one '.', or an extension of the table. 0 for null.
[[nodiscard]] int WebIsAddress(const char* pszText);
