// appobjseams.h: stand-ins for the object model's application object ("QMApplication") as the
// program's exit asks it: whether it exists, whether a container holds it and lets it close,
// and its closing mark.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct OBJAPPSEAMS {
    BOOL fExists;              // the application object exists
    BOOL fHasContainer;        // a container holds it
    BOOL fContainerAllows;     // and lets the program close
    BOOL fClosing;             // the object's closing mark
    char szToldDocType[16];    // the document type the container was last told of
};
extern OBJAPPSEAMS g_objAppSeams;

// The document type a container is told of when the program closes.
inline constexpr char kObjDocTypeName[] = "QM10Doc";

[[nodiscard]] BOOL ObjAppObjectExists();
[[nodiscard]] BOOL ObjAppHasContainer();
// Asks the container whether the program may close; TRUE without a container.
[[nodiscard]] BOOL ObjAppContainerAllowsClose();
void ObjAppSetClosing(BOOL fClosing);
void ObjAppTellContainerDocType(LPCSTR pszDocType);

// Sets a document window's title, telling the object model's window object of it.
void AppSetWindowTitle(HWND hWnd, LPCSTR pszTitle);
