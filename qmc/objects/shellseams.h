// shellseams.h: the object layer's and the macro layer's services that dropped files and the
// link window reach, until that work lands: inserting a dropped file, the prefix-packet
// handlers, the macro server and macro names.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// What the stand-ins answer from; tests set it.
struct OBJSHELLSEAMS {
    BOOL fInsertSucceeds;        // ObjInsertDroppedFile answers non-zero
    BOOL fMacServerExists;       // the macro server object has been made
    BOOL fMacServerFails;        // the macro server cannot be created
    LONG lMacServerResult;       // what the macro server answers a request
    const BYTE* pResultBlock;    // the result block the server leaves on an external request
    WORD cbResultBlock;
    int nMacServerMode;          // 1: file mode
    BOOL fMacroNameResolves;     // MacResolveMacroName finds the name
    WORD wUserFunctionId;        // MacFindUserFunctionId's answer (0xFFFF: none)
    DWORD dwMacServerFlags;      // the macro server's flag word
    LPARAM lPendingExit;         // the exit request the server keeps (0: none)
};
extern OBJSHELLSEAMS g_objShellSeams;

// Inserts a dropped file into the document of hContainer (a document frame) through the object
// model; non-zero on success.
int ObjInsertDroppedFile(HWND hContainer, LPCSTR pszFile);
// The object layer's handlers of a prefix packet added to or removed from a document, by the
// packet's type letter ('p' embedded objects, 's' sound clips).
void ObjPacketAdded(char chType, WPARAM wPacket, LPARAM lDocument);
void ObjPacketRemoved(char chType, WPARAM wPacket, LPARAM lDocument);

// The macro server object: made on first use (FALSE when it cannot be).
BOOL MacEnsureServer();
[[nodiscard]] BOOL MacServerExists();
// Hands a request to the macro server (0x40B with its token, 0x40C, 0x414, 0x41B); its answer.
LRESULT MacServerRequest(UINT uRequest, CQMToken* pToken, LPARAM lParam);
// The macro server's mode: 1 in file mode.
[[nodiscard]] int MacServerMode();
// Resolves a macro name to its file (in place in pszName, of cchName characters); FALSE when
// it names none.
BOOL MacResolveMacroName(char* pszName, int cchName);
// The menu-library resource id of the user function of that name in the current window's
// document (fInDocument 1) or the default one; 0xFFFF when there is none.
[[nodiscard]] WORD MacFindUserFunctionId(int fInDocument, LPCSTR pszName);

// The macro server's flag word: non-zero while a client holds the server and its exit is
// pending on that client.
[[nodiscard]] DWORD MacServerFlagWord();
// Keeps a decoded token record as the server's pending exit request.
void MacServerStorePendingExit(LPARAM lRecord);
// The command number a decoded Macrolex token record carries.
[[nodiscard]] WORD MacTokenRecordCommand(LPARAM lRecord);
inline constexpr UINT kMacRunServerTokenRequest = 0x40B;
// Runs a decoded token record the DDE macro server posted (the token is number 33562, origin
// macro); the record's command's result.
LRESULT MacRunServerToken(CQMToken* pToken, LPARAM lRecord);
