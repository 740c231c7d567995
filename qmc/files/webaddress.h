// webaddress.h: whether a text is an internet address or a local file, the published files'
// extension table the tests read, and the text helpers over paths and file URLs.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <string_view>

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

// 1 when the text names a local file: a "file://" prefix (case ignored); with a ':', exactly
// when its first ':' is the second character; without one, when it holds no "//", at most one
// '.' and an extension of the table. 0 for null.
[[nodiscard]] int WebIsFileAddress(const char* pszText);
// 1 when the text begins with "ftp://" or "http://" (case ignored).
[[nodiscard]] int WebIsFtpOrHttp(const char* pszText);
// The number of '.' characters of the text (0 for null).
[[nodiscard]] int WebCountDots(const char* pszText);
// Empties strAnchor; when strAddress is an address (WebIsAddress), the part after its first '#'
// moves to strAnchor and the address ends before that '#'.
void WebSplitAnchor(std::string& strAddress, std::string& strAnchor);
// The "file://" URL of an absolute path ("/a/b" gives "file:///a/b"); any other text is answered
// as it is. The characters a URL gives a meaning to (' ', '#', '?', '%') and control characters
// of the path are written as %XX, so an anchor appended after '#' stays apart from the path.
[[nodiscard]] std::string WebFileUrl(std::string_view path);

// The parts of a path: drive (always empty: native paths have none), folder (up to and with
// the last '/'), name, and extension (without its dot). The extension is what follows the
// name's last '.' that is not its first character, when that part with its dot is at most five
// characters ("page.html", "a.jpeg"); otherwise the name keeps it ("notes.backup").
struct WEBPATHPARTS {
    std::string strDrive;
    std::string strFolder;
    std::string strName;
    std::string strExtension;
};
[[nodiscard]] WEBPATHPARTS WebSplitPath(std::string_view path);
// Kind 0 changes nothing; with fCut the old extension (WebFindExtension) goes first; then a kind
// of the table appends "." and its extension.
void WebSetExtension(std::string& strName, int nKind, bool fCut);
// Completes a folder against a reference path: a final '/' is added; an absolute folder stays;
// a relative one is put after the reference's folder ("pics" against "/web/a.htm" gives
// "/web/pics/").
void WebMakeAbsoluteFolder(std::string& strFolder, std::string_view reference);
// The name without a leading "@DADedadar\:Internet\" (case ignored); its backslashes are a
// namespace's, not a path's.
[[nodiscard]] std::string WebStripInternetPrefix(std::string_view name);
inline constexpr char kWebInternetPrefix[] = "@DADedadar\\:Internet\\";
