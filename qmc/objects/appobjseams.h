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
    BOOL fObjectUnusable;      // the application object made at start-up says it is unusable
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
// The object model's application record, made by the settings bootstrap (in-process, its
// fields in order).
inline constexpr int kObjAppTitleMax = 65;
inline constexpr int kObjAppFormats = 4;
inline constexpr int kObjAppMessages = 4;
struct OBJAPPRECORD {
    char szTitle[kObjAppTitleMax + 1];
    RECT rcInPlace;                  // emptied
    RECT rcClip;                     // emptied
    void* pDocuments;                // the lists, emptied
    void* pLinks;
    UINT acfFormats[kObjAppFormats]; // "Link", "Embed Source", "Object Descriptor",
                                     // "Link Source Descriptor"
    UINT auMessages[kObjAppMessages];// "QMWin61_AN", "QMWin61_BCN", "QMWin61_DSN", "QMWin61_NPN"
    BOOL fHasObject;                 // the application object was made on it
    DWORD dwState;                   // kObjAppState* bits
};
enum : DWORD {
    kObjAppStateUsable = 0x1,        // the application object is usable
    kObjAppStateStartupFailed = 0x2, // the start-up task failed
};
// The record of this run; null until start-up made it.
extern OBJAPPRECORD* g_pObjAppRecord;

// Sets a zero-filled record up: the title (at most 65 characters), empty rectangles and lists,
// the four clipboard formats and the four window messages. FALSE when a registration fails.
BOOL ObjAppRecordInit(OBJAPPRECORD* pRecord, LPCSTR pszTitle);
// Makes the application object ("QMApplication") on the record and marks the record as having
// one; the record's state tells whether it is usable. FALSE when it cannot be made.
BOOL ObjAppCreateObject(OBJAPPRECORD* pRecord);
// Deletes the record's application object and clears its mark.
void ObjAppDeleteObject(OBJAPPRECORD* pRecord);
