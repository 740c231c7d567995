// internet.h: the internet functions the FTP worker calls, with Win32's names and results, over
// libcurl. A root handle (InternetOpenA) owns the connections made from it; with
// INTERNET_FLAG_ASYNC every network operation runs on the root's own worker thread, in the order
// the calls were made, and reports its steps and its end through the root's status callback
// (status 100 with an INTERNET_ASYNC_RESULT), while the call answers at once with
// ERROR_IO_PENDING. A connection keeps the login and the current remote folder between
// operations; transfers ask the server for TLS first and go on in the clear only when the server
// does not offer it. The server's last response is kept for ERROR_INTERNET_EXTENDED_ERROR.
#pragma once

#include "platform/win/filefind.h"
#include "platform/win/wintypes.h"

using HINTERNET = void*;
using INTERNET_PORT = WORD;
using INTERNET_STATUS_CALLBACK = void (*)(HINTERNET hInternet, DWORD_PTR dwContext, DWORD dwInternetStatus,
                                          LPVOID lpvStatusInformation, DWORD dwStatusInformationLength);

struct INTERNET_ASYNC_RESULT {
    DWORD_PTR dwResult;   // the operation's result: a handle, or TRUE / FALSE
    DWORD dwError;        // its error code; 0 on success
};

inline constexpr DWORD INTERNET_OPEN_TYPE_DIRECT = 1;
inline constexpr DWORD INTERNET_FLAG_ASYNC = 0x10000000;
inline constexpr DWORD INTERNET_SERVICE_FTP = 1;
inline constexpr DWORD FTP_TRANSFER_TYPE_BINARY = 2;
inline constexpr INTERNET_PORT INTERNET_DEFAULT_FTP_PORT = 21;
inline const auto INTERNET_INVALID_STATUS_CALLBACK = reinterpret_cast<INTERNET_STATUS_CALLBACK>(-1L);

// Statuses of the callback.
inline constexpr DWORD INTERNET_STATUS_RESOLVING_NAME = 10;
inline constexpr DWORD INTERNET_STATUS_NAME_RESOLVED = 11;
inline constexpr DWORD INTERNET_STATUS_CONNECTING_TO_SERVER = 20;
inline constexpr DWORD INTERNET_STATUS_CONNECTED_TO_SERVER = 21;
inline constexpr DWORD INTERNET_STATUS_SENDING_REQUEST = 30;
inline constexpr DWORD INTERNET_STATUS_REQUEST_SENT = 31;
inline constexpr DWORD INTERNET_STATUS_RECEIVING_RESPONSE = 40;
inline constexpr DWORD INTERNET_STATUS_RESPONSE_RECEIVED = 41;
inline constexpr DWORD INTERNET_STATUS_CLOSING_CONNECTION = 50;
inline constexpr DWORD INTERNET_STATUS_CONNECTION_CLOSED = 51;
inline constexpr DWORD INTERNET_STATUS_HANDLE_CREATED = 60;
inline constexpr DWORD INTERNET_STATUS_HANDLE_CLOSING = 70;
inline constexpr DWORD INTERNET_STATUS_REQUEST_COMPLETE = 100;

#ifndef ERROR_OPERATION_ABORTED
#define ERROR_OPERATION_ABORTED 995L
#endif
#ifndef ERROR_IO_PENDING
#define ERROR_IO_PENDING 997L
#endif
#define ERROR_INTERNET_OUT_OF_HANDLES 12001L
#define ERROR_INTERNET_TIMEOUT 12002L
#define ERROR_INTERNET_EXTENDED_ERROR 12003L
#define ERROR_INTERNET_INTERNAL_ERROR 12004L
#define ERROR_INTERNET_INVALID_URL 12005L
#define ERROR_INTERNET_NAME_NOT_RESOLVED 12007L
#define ERROR_INTERNET_LOGIN_FAILURE 12015L
#define ERROR_INTERNET_OPERATION_CANCELLED 12017L
#define ERROR_INTERNET_INCORRECT_HANDLE_TYPE 12018L
#define ERROR_INTERNET_CANNOT_CONNECT 12029L
#define ERROR_INTERNET_CONNECTION_ABORTED 12030L
#define ERROR_INTERNET_SECURITY_CHANNEL_ERROR 12157L
#define ERROR_FTP_TRANSFER_IN_PROGRESS 12110L

// The most a listing may hold; a longer one fails with ERROR_INSUFFICIENT_BUFFER rather than
// grow without bound.
inline constexpr size_t kInternetListingMax = 4u << 20;

HINTERNET InternetOpenA(LPCSTR lpszAgent, DWORD dwAccessType, LPCSTR lpszProxy, LPCSTR lpszProxyBypass,
                        DWORD dwFlags);
// Sets the root's callback; answers the previous one (null the first time), or
// INTERNET_INVALID_STATUS_CALLBACK for a handle that is not a root.
INTERNET_STATUS_CALLBACK InternetSetStatusCallback(HINTERNET hInternet, INTERNET_STATUS_CALLBACK lpfn);
// Logs in to an FTP server. Asynchronous: null with ERROR_IO_PENDING; the callback then gives
// the new handle (status 60) and the end (100, dwResult the handle or 0).
HINTERNET InternetConnectA(HINTERNET hInternet, LPCSTR lpszServerName, INTERNET_PORT nServerPort,
                           LPCSTR lpszUserName, LPCSTR lpszPassword, DWORD dwService, DWORD dwFlags,
                           DWORD_PTR dwContext);
BOOL FtpPutFileA(HINTERNET hConnect, LPCSTR lpszLocalFile, LPCSTR lpszNewRemoteFile, DWORD dwFlags,
                 DWORD_PTR dwContext);
// Enters a folder (relative to the current one, or absolute from '/'); the folder must exist.
BOOL FtpSetCurrentDirectoryA(HINTERNET hConnect, LPCSTR lpszDirectory);
// The current remote folder, at once (no network is needed): FALSE with
// ERROR_INSUFFICIENT_BUFFER and the size needed when it does not fit.
BOOL FtpGetCurrentDirectoryA(HINTERNET hConnect, LPSTR lpszCurrentDirectory, LPDWORD lpdwCurrentDirectory);
BOOL FtpCreateDirectoryA(HINTERNET hConnect, LPCSTR lpszDirectory);
// Lists the folder of the pattern and keeps the entries whose names match its last component
// ('*', '?', no case). The first match fills *lpFindFileData; ERROR_NO_MORE_FILES when none.
// Asynchronous: the entry is filled before the end is reported. With a null lpFindFileData the
// first match is what the first InternetFindNextFileA gives (so that an asynchronous caller
// reads it on its own thread). Operations without a context use the connection's.
HINTERNET FtpFindFirstFileA(HINTERNET hConnect, LPCSTR lpszSearchFile, LPWIN32_FIND_DATAA lpFindFileData,
                            DWORD dwFlags, DWORD_PTR dwContext);
// The next entry of a listing (at once); ERROR_NO_MORE_FILES after the last.
BOOL InternetFindNextFileA(HINTERNET hFind, LPVOID lpvFindData);
// The server's last response (the calling process's), at most *lpdwBufferLength - 1 bytes.
BOOL InternetGetLastResponseInfoA(LPDWORD lpdwError, LPSTR lpszBuffer, LPDWORD lpdwBufferLength);
// Closes a handle. Closing a root aborts its operations under way, waits for its worker and
// closes its connections; no callback comes after it answers.
BOOL InternetCloseHandle(HINTERNET hInternet);

// Parses one line of a server's listing (Unix "ls -l" or the DOS form) into an entry's name and
// folder attribute; false for a line that is no entry.
bool InternetParseListLine(const char* pszLine, size_t cch, WIN32_FIND_DATAA* pData);
