// tempcopies.h: the copies of documents handed to other programs (Send To): made in the
// temporary folder under a free name, listed for the whole run and deleted when the main window
// closes, after asking about a copy another program still holds.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// Copies the document's file into the temporary folder ("TEMP" from the environment, else the
// user's temporary folder) under its own file name, or with a number before the extension when
// that name is taken (report.qmd: report0.qmd, report1.qmd, ...). The copy is listed once and
// its path answered in strCopy. False, with the error in the last error and nothing listed, for
// a null or empty path, a copy that failed, or no free name up to the number 10,000.
inline constexpr UINT kFilTempCopyMaxNumber = 10000;
[[nodiscard]] bool FilMakeTempCopy(const char* pszDocPath, std::string& strCopy);

// The parts: the name after the last '/' (the whole text without one); the name with the number
// i before its extension (at its end without one); whether a file exists (anything but "not
// found" counts as existing); whether another program holds it; a copy of the file (replacing
// the target); a file deleted (FALSE when it could not be); a path with the second terminating
// zero of the shell's name lists; the list and its entries.
[[nodiscard]] std::string FilPathFileName(const std::string& strPath);
[[nodiscard]] std::string FilNumberedName(const std::string& strPath, UINT i);
[[nodiscard]] BOOL FilFileExists(const std::string& strPath);
[[nodiscard]] BOOL FilFileInUse(const std::string& strPath);
[[nodiscard]] BOOL FilCopyFile(const std::string& strFrom, const std::string& strTo);
BOOL FilDeleteFile(const std::string& strPath);
[[nodiscard]] std::string FilDoubleNulPath(const std::string& strPath);
void FilTempCopiesAdd(const std::string& strPath);
void FilTempCopiesRemove(size_t iPos);
[[nodiscard]] const std::vector<std::string>& FilTempCopies();
// The temporary folder the copies go to.
[[nodiscard]] std::string FilTempCopyFolder();
