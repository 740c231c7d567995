// partseams.h: the embedded parts of the object layer as their close calls them, until the
// object layer lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/globalmem.h"
#include "platform/win/winuser.h"

#include <string>
#include <vector>

// SEAM: the part record: what its close reads and changes.
struct OBJPART {
    const char* pszName;            // for the record of calls
    BOOL fActive;                   // active in place
    BOOL fViewOpen;                 // its view is open
    BOOL fClosed;                   // the close ran once
    BOOL fLink;                     // a link, whose children are not its own
    BOOL fUnsaved;                  // its object data is not saved
    HGLOBAL hNotesRecord;           // the notes record it came from, or null
    BOOL fHasObject;
    HWND hWndDoc;                   // the window whose document the object belongs to
    int cSiteRefs;                  // references to its site
    BOOL fExtraRef;                 // the extra reference an open part holds
    std::vector<OBJPART*> children;
    // The part's update timer and what the frame's update reads.
    WORD wPartNumber;               // the timer's identifier is this plus 257
    BOOL fRestartTimer;             // the next tick restarts the timer and does nothing else
    BOOL fTimerRunning;
    BOOL fTopPart;                  // the window's top part: its children follow its updates
    BOOL fChanged;                  // a child part changed since the last update
};

// The site is held around the close.
void ObjPartSiteAddRef(OBJPART* pPart);
void ObjPartSiteRelease(OBJPART* pPart);
// Deactivates a part active in place.
void ObjPartDeactivate(OBJPART* pPart);
// Tells the object to close in phase 1 or 2.
void ObjPartCloseObject(OBJPART* pPart, int nPhase);
// Releases the object's client.
void ObjPartReleaseClient(OBJPART* pPart);
// SEAM: the part's container updates all its items in its server document and the part's
// client site hears of three view changes (1, 2, 4); the object layer will run them, the stand-in
// records the call.
void ObjPartUpdateItems(OBJPART* pPart);
// Releases the extra reference of an open part.
void ObjPartReleaseExtra(OBJPART* pPart);

// SEAM: the in-place object container that a document window's shared record holds
// (DOCWNDLINKS::inPlaceContainer): the part edited in place for a container document, and that
// document's name, as the window helpers read them.
struct OBJCONTAINER {
    OBJPART* pPart;                 // null when no part is edited
    const char* pszContainerName;   // the container document's name
};
// Sets the window title of the part's object from the document's name and the container's;
// answers 1. The object layer words the title; the stand-in records the call.
int ObjSetPartTitle(OBJPART* pPart, const char* pszDocName, const char* pszContainerName);
// The two names of the last ObjSetPartTitle, "document|container"; tests read it.
extern std::string g_strObjSeamPartTitle;
// Tells every sub-part of a document window's part that has an automation site the document's
// number and name.
void AppNotifyPartNames(HWND hWndDoc, int nNumber, const WCHAR16* pwszName);

class CQMToken;
// MacroEditControlBar: shows the macro-editing feature bar of the current document window.
int MacroEditControlBar(CQMToken* pToken);

// SEAM: deactivates the in-place object part of document window hFrame; records the call. The
// object layer will deactivate the part active in the window.
void ObjDeactivateWindowPart(HWND hFrame);
// SEAM: releases the parts of an in-place object container (their objects closed, their sites
// released); records the call. The object layer will release each part.
void ObjReleaseContainerParts(OBJCONTAINER* pContainer);
