// docobjseams.h: what the open and save pipelines ask of the object layer about a document
// window: its document object's path, its embedded part, its container and its links, and the
// hold of the macro state, until the object and macro work lands.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// The document object of the window hFrame takes pszPath as its path (its object's path-change
// notice runs). 0 on success.
[[nodiscard]] int ObjSetDocumentPath(HWND hFrame, const char* pszPath);
// Refreshes the embedded part of the window hFrame (null: the current window). 0 on success.
int ObjRefreshEmbeddedPart(HWND hFrame);
// Marks the object container of the window hFrame as loaded and completes pending object work.
// 0 when the window has no document, else non-zero.
[[nodiscard]] int ObjMarkContainerLoaded(HWND hFrame);
// Updates the DDE links the document of the window hFrame holds. 0 when a link could not be
// updated, else non-zero.
[[nodiscard]] int ObjRefreshLinksOnOpen(HWND hFrame);
// The macro state hold: with 1 the first nested call saves the macro state and keeps only bit
// 0x80, each call counting; with 0 the count drops and at zero the saved state comes back.
void MacSuspendFlags(int nFlag, WORD wIgnored);

// Brings the pictures of the embedded objects of the window hFrame's document up to date
// before a save.
void ObjUpdateDocumentObjects(HWND hFrame);
// Marks the document object of the window hFrame saved (its saved flag set, its watchers told).
void ObjMarkDocumentSaved(HWND hFrame);
// Saves the macro document of the macro window hFrame; 0 on success.
[[nodiscard]] int MacSaveMacroDocument(HWND hFrame);
// The kind of embedded part the window hFrame's document is (kObjPart*).
enum : int {
    kObjPartNone = 0,
    kObjPartForContainer = 1,  // edited for its container, which takes it back on save
    kObjPartOther = 2,         // a part whose container is told after the save
};
[[nodiscard]] int ObjEmbeddedPartKind(HWND hFrame);
// Hands the document of the window hFrame to its container (the container's items updated, the
// site told of the change, the part's update timer uTimer stopped when fStopTimer).
void ObjUpdateEmbeddedPart(HWND hFrame, BOOL fStopTimer, UINT uTimer);

// What the stand-ins answer; tests set it.
struct OBJDOCSEAMS {
    int nSetPathResult;        // ObjSetDocumentPath
    int nRefreshPartResult;    // ObjRefreshEmbeddedPart
    int nContainerResult = 1;  // ObjMarkContainerLoaded
    int nLinksResult = 1;      // ObjRefreshLinksOnOpen
    int nMacroSaveResult;      // MacSaveMacroDocument
    int nPartKind;             // ObjEmbeddedPartKind
};
extern OBJDOCSEAMS g_objDocSeams;

// The document object of a document window as its callers read it today: the display name it
// gives a document named by document management.
struct OBJWNDDOCOBJECT {
    std::string strDisplayName;
    // The object table: the prefix packet holding each object's data (0 for none), in order.
    std::vector<DWORD> adwDataPackets;
};
// The document object of the window hWnd; null when it has none.
[[nodiscard]] OBJWNDDOCOBJECT* ObjGetWindowDocObject(HWND hWnd);
// What ObjGetWindowDocObject's stand-in answers; tests set it.
extern OBJWNDDOCOBJECT* g_pObjSeamWndDocObject;
