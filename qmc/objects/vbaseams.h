// vbaseams.h: the macro peers as the application's host calls them, until the object layer
// lands: each document's project, the global macro document, the two Macrolex objects, the
// pending menu user-function, the application's automation interface, its peer site, and the
// host's own message filter. The projects are containers of the host layer
// (platform/vba/vbakit.h), so what reaches them is in the layer's record of calls.
#pragma once

#include "platform/com/comobj.h"
#include "platform/win/winuser.h"

class CDocument;
struct IVbaProject;

// Creates the document's project in the host (a "Document" project named by its title and
// opened empty) unless it has one; TRUE when it has one afterwards.
BOOL VbaDocCreateProject(CDocument* pDoc);
// Registers the document's project with the host; FALSE when it has none.
BOOL VbaDocRegister(CDocument* pDoc);
// Whether the document's project is live.
[[nodiscard]] BOOL VbaDocHasLiveProject(CDocument* pDoc);
// Fires a document event (IQMDocEvents member number) into the document's project.
void VbaDocFireEvent(CDocument* pDoc, LONG nDispId);
// Tells the document's project that its document became the active one.
void VbaDocBecameActive(CDocument* pDoc);
// Asks the document's project for an interface (piid: its IID), holding a reference to the
// project only for the lookup: S_OK with one reference for the caller, E_NOINTERFACE when the
// document has no project or the project refuses.
HRESULT VbaDocQueryProject(CDocument* pDoc, const void* piid, void** ppv);
// Lets go of the document's project (the document is going).
void VbaDocReleaseProject(CDocument* pDoc);
// Lets go of every document's project (the host is going).
void VbaDocReleaseProjects();

// The global macro document: a "GlobalMacros" project of the host.
class CVbaGlobalDoc {
public:
    CVbaGlobalDoc();
    ~CVbaGlobalDoc();
    CVbaGlobalDoc(const CVbaGlobalDoc&) = delete;
    CVbaGlobalDoc& operator=(const CVbaGlobalDoc&) = delete;
    // Opens its project from the macro file; TRUE when it opened.
    BOOL OpenProject(LPCSTR pszPath);
    // Fires a global event (IQMGlobalEvents member number).
    void FireEvent(LONG nDispId);
    // Closes the project; TRUE when an open project was closed.
    BOOL Close();
    BOOL m_bKeep = FALSE;             // not deleted when closed
    IVbaProject* m_pProject = nullptr;
};

// SEAM: saves the global macro document's project into the macro file at pszPath; TRUE when it
// was written. The host layer keeps no project in a file, so the stand-in only records its call
// and answers TRUE; the object layer's global-macro peer will write it.
BOOL VbaSaveGlobalMacroDoc(CVbaGlobalDoc* pMacroDoc, LPCSTR pszPath);
// SEAM: releases the dispatch the application's automation dispatch driver holds and deletes the
// driver; *ppDriver becomes null. No driver is made until automation is built: the stand-in
// records its call and clears the pointer.
void AppReleaseDispatchDriver(void** ppDriver);
// SEAM: tells the VBA host that the application is busy (TRUE) or free again (FALSE), as the
// link window's busy notices arrive; the host will pass it to its components. Records the notice.
void AppVbaHostSetBusy(BOOL fBusy);

// The Macrolex automation object.
class CMlAuto {
public:
    CMlAuto();
    ~CMlAuto();
    // A macro run of the host ended.
    void OnVbaRunEnded();
};

// The Macrolex script-engine wrapper.
class CMldll {
public:
    CMldll();
    ~CMldll();
};

// Runs the user function that a menu pick left pending (command 0x8322).
void MacRunPendingUserFunction();

// What the stand-ins answer from; tests set it.
struct OBJVBASEAMS {
    IUnknown* pPeerSiteObject;   // what the peer site answers for every interface, or null
};
extern OBJVBASEAMS g_objVbaSeams;

// The application's automation interface (one reference for the caller), or null.
IDispatch* ObjAppDispatch();
// The application's peer site asked for an interface: S_OK with one reference, else
// E_NOINTERFACE.
HRESULT ObjPeerSiteQuery(const void* piid, void** ppv);
// The host's own filter while the host's window is active; TRUE when it took the message.
BOOL ObjVbaHostFilter(MSG* pMsg);
