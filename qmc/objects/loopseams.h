// loopseams.h: the macro system's start, its input inhibition, the embedded parts and the macro
// dialog editor's filter, as the message loop calls them, until the object layer lands.
#pragma once

#include "platform/win/winuser.h"

inline constexpr BYTE kObjPendingSize = 0x04;   // bit of the container's state byte 41

// What the stand-ins answer from; tests set it.
struct OBJLOOPSEAMS {
    BOOL fInputInhibited;       // the macro system does not allow input now
    BOOL fMacSystemWindow;      // the macro library's system window exists
    BYTE bContainerState41;     // the active container object's state byte 41; 0 without one
    BOOL fDlgEditorRuns;        // the macro dialog editor runs
    BOOL fDlgEditorTakes;       // its filter takes a message
};
extern OBJLOOPSEAMS g_objLoopSeams;

// Whether input is inhibited (the macro system's InhibitInput state).
[[nodiscard]] BOOL ObjInputInhibited();
// Starts the macro system's DDE server.
void MacStartSystemWindow(BOOL fSystemWindowExists);
// Applies the active container object's pending size change.
void ObjApplyPendingSize();
// The macro dialog editor's filter while it runs; TRUE when it took the message.
BOOL MacDlgEditorFilter(MSG* pMsg);
