// varseams.h: stand-ins for the macro pause key and the document-management object's file name
// that the application variables read.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

struct DOCWNDINFO;

// The macro pause key: a character, or else a key number; both 0 when none is set.
struct MACPAUSEKEY {
    WCHAR16 chKey;
    WORD wKey;
};
extern MACPAUSEKEY g_macPauseKey;

// SEAM: the macro layer's pause key (g_macPauseKey); the macro player will keep it.
[[nodiscard]] MACPAUSEKEY MacPauseKey();

// The window's document-management object as the stand-in answers it: whether the window keeps
// one, the file name its file-name operation reports (no terminator needed), and the windows
// asked.
struct OBJMGMTNAMESEAMS {
    BOOL fKept = FALSE;
    std::vector<WCHAR16> name;
    std::vector<const DOCWNDINFO*> asked;
};
extern OBJMGMTNAMESEAMS g_objMgmtNameSeams;

// SEAM: the file behind the document-management document of window pInfo, as the management
// object the window keeps for it (the second of its two slots when set, else the first) reports
// it through its file-name operation (the document server's, or the storage's), its memory freed
// by the object layer: TRUE with the name, terminated, in *pName; FALSE when the window keeps no
// such object or the operation fails. The stand-in answers from g_objMgmtNameSeams and records
// the window.
[[nodiscard]] BOOL ObjDocManagementFileName(const DOCWNDINFO* pInfo, std::vector<WCHAR16>* pName);
