// docobjseams.cpp: stand-ins of the object layer's document services for the open and save
// pipelines.
#include "objects/docobjseams.h"

#include "engine/seamlog.h"

OBJDOCSEAMS g_objDocSeams{};

// SEAM: the object layer will tell the document's automation object and its OLE item the new
// path; the stand-in records the call and answers the test's value.
int ObjSetDocumentPath(HWND /*hFrame*/, const char* /*pszPath*/)
{
    EngSeamRecord("ObjSetDocumentPath");
    return g_objDocSeams.nSetPathResult;
}

// SEAM: the object layer will draw the window's embedded part again for its container; the
// stand-in records the call and answers the test's value.
int ObjRefreshEmbeddedPart(HWND /*hFrame*/)
{
    EngSeamRecord("ObjRefreshEmbeddedPart");
    return g_objDocSeams.nRefreshPartResult;
}

// SEAM: the object layer will set the container's loaded flag (0x4) and run the object work
// that waited for the load; the stand-in records the call and answers the test's value.
int ObjMarkContainerLoaded(HWND /*hFrame*/)
{
    EngSeamRecord("ObjMarkContainerLoaded");
    return g_objDocSeams.nContainerResult;
}

// SEAM: the object layer will update the DDE links of the prefix packets 115 and send the
// link-update command; the stand-in records the call and answers the test's value.
int ObjRefreshLinksOnOpen(HWND /*hFrame*/)
{
    EngSeamRecord("ObjRefreshLinksOnOpen");
    return g_objDocSeams.nLinksResult;
}

// SEAM: the macro system will save its state word and keep bit 0x80 while held; the stand-in
// records the flag.
void MacSuspendFlags(int nFlag, WORD /*wIgnored*/)
{
    EngSeamRecord("MacSuspendFlags", nFlag);
}

// SEAM: the object layer will ask each embedded object of the document for a fresh picture;
// the stand-in records the call.
void ObjUpdateDocumentObjects(HWND /*hFrame*/)
{
    EngSeamRecord("ObjUpdateDocumentObjects");
}

// SEAM: the object layer will set the document object's saved flag and tell its automation
// clients; the stand-in records the call.
void ObjMarkDocumentSaved(HWND /*hFrame*/)
{
    EngSeamRecord("ObjMarkDocumentSaved");
}

// SEAM: the macro system will write the macro window's document into its macro file; the
// stand-in records the call and answers the test's value.
int MacSaveMacroDocument(HWND /*hFrame*/)
{
    EngSeamRecord("MacSaveMacroDocument");
    return g_objDocSeams.nMacroSaveResult;
}

// SEAM: the object layer will read the window's part record (QMPart); the stand-in answers the
// test's kind.
int ObjEmbeddedPartKind(HWND /*hFrame*/)
{
    return g_objDocSeams.nPartKind;
}

// SEAM: the frame's part update will update the container's items, tell the part's site and
// stop its update timer; the stand-in records the timer.
void ObjUpdateEmbeddedPart(HWND /*hFrame*/, BOOL /*fStopTimer*/, UINT uTimer)
{
    EngSeamRecord("ObjUpdateEmbeddedPart", LONG(uTimer));
}

OBJWNDDOCOBJECT* g_pObjSeamWndDocObject = nullptr;

// SEAM: the object layer will answer the window's document object with its object table and
// DDE link list; the stand-in records the call and answers the test's object.
OBJWNDDOCOBJECT* ObjGetWindowDocObject(HWND /*hWnd*/)
{
    EngSeamRecord("ObjGetWindowDocObject");
    return g_pObjSeamWndDocObject;
}
