// errtext.cpp: the error texts behind FormatMessageA.
#include "platform/win/errtext.h"

#include "platform/win/winerror.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Turns an error code into its English text: a fixed table pairs codes with sentences, and
// FormatMessageA searches it, adds a line end and copies what fits into the caller's buffer.
// System codes and internet codes share the one table, so either source flag finds both. A failure
// answers 0 and sets the last error.
struct ERRTEXT {
    DWORD dwCode;
    const char* pszText;
};

// Searched from the front, so the order of the entries does not matter to the code, but a code
// entered twice would answer with its first text. Texts are kept without the line end.
constexpr ERRTEXT kErrTexts[] = {
    {0, "The operation completed successfully."},
    {2, "The system cannot find the file specified."},
    {3, "The system cannot find the path specified."},
    {4, "The system cannot open the file."},
    {5, "Access is denied."},
    {6, "The handle is invalid."},
    {8, "Not enough memory resources are available to process this command."},
    {18, "There are no more files."},
    {29, "The system cannot write to the specified device."},
    {30, "The system cannot read from the specified device."},
    {32, "The process cannot access the file because it is being used by another process."},
    {80, "The file exists."},
    {87, "The parameter is incorrect."},
    {112, "There is not enough space on the disk."},
    {122, "The data area passed to a system call is too small."},
    {123, "The filename, directory name, or volume label syntax is incorrect."},
    {145, "The directory is not empty."},
    {183, "Cannot create a file when that file already exists."},
    {995, "The I/O operation has been aborted."},
    {1460, "This operation returned because the timeout period expired."},
    {12001, "No more handles could be generated at this time."},
    {12002, "The operation timed out."},
    {12003, "An extended error was returned from the server."},
    {12004, "An internal error occurred."},
    {12005, "The URL is invalid."},
    {12007, "The server name could not be resolved."},
    {12015, "The login attempt failed."},
    {12017, "The operation was canceled."},
    {12018, "The type of handle supplied is incorrect for this operation."},
    {12029, "A connection with the server could not be established."},
    {12030, "The connection with the server was terminated abnormally."},
    {12110, "The requested operation cannot be made on the FTP session handle because an operation is already in progress."},
    {12157, "A secure connection with the server could not be established."},
};

} // namespace

DWORD WINAPI FormatMessageA(DWORD dwFlags, LPCVOID /*lpSource*/, DWORD dwMessageId, DWORD /*dwLanguageId*/,
                            LPSTR lpBuffer, DWORD nSize, va_list* /*Arguments*/)
{
    // One of the two source flags is enough, and other flag bits are ignored. A size of 0 has to
    // be refused here, because nSize - 1 below would wrap round to a huge count.
    if ((dwFlags & (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_FROM_HMODULE)) == 0 || lpBuffer == nullptr ||
        nSize == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const auto it = std::find_if(std::begin(kErrTexts), std::end(kErrTexts),
                                 [dwMessageId](const ERRTEXT& e) { return e.dwCode == dwMessageId; });
    if (it == std::end(kErrTexts)) {
        SetLastError(317);   // ERROR_MR_MID_NOT_FOUND
        return 0;
    }
    const std::string strText = std::string(it->pszText) + "\r\n";
    // One byte is kept for the terminator. Code 5 makes 19 characters with its line end; with
    // nSize 10 the caller gets the 9 characters "Access is", the answer 9 and no error.
    const size_t cch = std::min<size_t>(strText.size(), nSize - 1);
    std::memcpy(lpBuffer, strText.data(), cch);
    lpBuffer[cch] = '\0';
    return static_cast<DWORD>(cch);
}
