// wfs.h: the file-system functions of the maker's shared-services library.
#pragma once

#include "platform/maker/wdate/wdate.h"
#include "platform/maker/wtim/wtime.h"
#include "platform/win/wintypes.h"

// TRUE when the path names an existing file (not a folder); FALSE for a null or empty path.
BOOL WfsDoesFileExist(LPCSTR pszPath);

// What WfsDoesExist and WfsDoesExistEx find at a path. Paths have no drives here, so
// kWfsBadDrive is never answered; it keeps its number for the callers that map it.
enum : int {
    kWfsValidName = 99,        // something exists that is neither a file nor a folder (a device, a pipe)
    kWfsFile = 101,            // an existing file
    kWfsFolder = 102,          // an existing folder
    kWfsMissing = 103,         // nothing of that name, in a folder that exists
    kWfsBadDrive = 104,
    kWfsPathTooLong = 108,     // the whole path is longer than the system takes
    kWfsNameTooLong = 109,     // one of its names is longer than a folder entry can be
    kWfsPathNotFound = 110,    // a folder on the way is missing, is no folder, or cannot be searched
    kWfsInvalid = 111,         // a null or empty path
    kWfsBadName = 113,         // the path is not UTF-8 text, so it names no file of this program
};
// The flags of WfsDoesExistEx.
inline constexpr DWORD kWfsExistLinkItself = 0x1;   // a symbolic link is judged itself, not its target

// What the path names (kWfs*). A symbolic link counts by what it points at; a link that points
// nowhere is missing. With a buffer, *pszLongName gets the path completed to a full path
// (against the current folder, "." and ".." worked out), or an empty text when that does not fit
// in cbLongName bytes or the path is invalid.
[[nodiscard]] int WfsDoesExist(LPCSTR pszPath, LPSTR pszLongName = nullptr, UINT cbLongName = 0);
// WfsDoesExist with flags (kWfsExistLinkItself).
[[nodiscard]] int WfsDoesExistEx(LPCSTR pszPath, DWORD dwFlags = 0, LPSTR pszLongName = nullptr,
                                 UINT cbLongName = 0);

#include <string>

// A path cut at its last separator into its folder and its file name (either output may be
// null): "a/b.txt" gives "a" and "b.txt". A null path gives two empty texts.
void WfsPathSplit(LPCSTR pszPath, std::string* pstrFolder, std::string* pstrName);

// The path shortened to fit cxRoom: pixels in hdc's font, or characters without a DC. Whole
// middle components become "..." one after another, from the first, keeping the first
// component and the file name ("/home/.../name"); only when that still does not fit is the
// text cut at its end, ending in "...". A path that fits is answered as it is.
std::string SquashFilename(LPCSTR pszPath, HDC hdc, int cxRoom);

// The last-write time of the file at pszPath as local time into *pDate; FALSE (the record
// untouched) when the path names nothing that can be asked.
BOOL WfsGetFileWriteTime(LPCSTR pszPath, QMDATE* pDate);
// A file-system date and time as text: the date in the user's date format and the time in the
// user's time format (WdateQmdateToStr, WtimeQmtimeToStr), into pszOut (cbOut bytes with the
// terminator). Answer the length written. fFlags of the time: kWtimeNoSeconds leaves the seconds
// out of the user's time format.
int WfsDateToText(const QMDATE* pDate, LPSTR pszOut, UINT cbOut);
int WfsTimeToText(const QMDATE* pDate, LPSTR pszOut, UINT cbOut, unsigned fFlags = 0);
