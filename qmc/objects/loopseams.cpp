// loopseams.cpp: recording stand-ins for the object layer's routines the message loop calls.
#include "objects/loopseams.h"

#include "engine/seamlog.h"

OBJLOOPSEAMS g_objLoopSeams{};

// SEAM: the macro system will keep this state.
BOOL ObjInputInhibited()
{
    return g_objLoopSeams.fInputInhibited;
}

// SEAM: records the argument; the DDE server will answer macro requests.
void MacStartSystemWindow(BOOL fSystemWindowExists)
{
    EngSeamRecord("MacStartSystemWindow", fSystemWindowExists);
}

// SEAM: records the call and takes the pending bit; the object will get its new size.
void ObjApplyPendingSize()
{
    EngSeamRecord("ObjApplyPendingSize");
    g_objLoopSeams.bContainerState41 &= static_cast<BYTE>(~kObjPendingSize);
}

// SEAM: records the message; the editor will steer its dialog with it.
BOOL MacDlgEditorFilter(MSG* pMsg)
{
    EngSeamRecord("MacDlgEditorFilter", static_cast<LONG>(pMsg->message));
    return g_objLoopSeams.fDlgEditorTakes;
}
