// startseams.cpp: recording stand-ins for the document window's start-up pieces.
#include "docwnd/startseams.h"

#include "engine/seamlog.h"

// SEAM: records the kind; the view will load the system cursor and show it over its windows.
void VwSetMouseCursor(int nKind, LPCSTR /*pszSystemCursor*/)
{
    EngSeamRecord("VwSetMouseCursor", nKind);
}

// SEAM: records its making; the view will connect to the input method of the keyboard.
CIME32::CIME32()
{
    EngSeamRecord("CIME32");
}

CIME32::~CIME32() = default;

// SEAM: records the call; the view will show the document in its window and make that window's
// document current.
void VwSetCurrentDocument(DOCSTATE* /*hDoc*/)
{
    EngSeamRecord("VwSetCurrentDocument");
}

// SEAM: records the command; the view will run it as a command of its own window.
void VwRunCommand(WORD wCommand)
{
    EngSeamRecord("VwRunCommand", wCommand);
}

// SEAM: records the call; the view will title its document with the text.
void VwSetDocumentTitle(LPCSTR /*pszTitle*/)
{
    EngSeamRecord("VwSetDocumentTitle");
}
