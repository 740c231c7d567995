// seams.cpp: stand-ins for editing-layer state and routines whose own work is not built yet.
#include "commands/seams.h"

#include "engine/seamlog.h"
#include "platform/maker/qstr/wstr.h"

#include <algorithm>
#include <map>
#include <utility>

EDTSEAMS g_edtSeams{};

// SEAM: the editing layer keeps the settings in the frame's view and redraws it; the stand-in
// keeps them per frame, on until set.
namespace {
std::map<std::pair<HWND, int>, BOOL>& VisibilityStates()
{
    static std::map<std::pair<HWND, int>, BOOL> s_states;
    return s_states;
}
}  // namespace

BOOL CmdGetVisibilityState(HWND hFrame, int iSetting)
{
    const auto it = VisibilityStates().find({hFrame, iSetting});
    return it != VisibilityStates().end() ? it->second : TRUE;
}

void CmdSetVisibilityState(HWND hFrame, int iSetting, BOOL fOn)
{
    VisibilityStates()[{hFrame, iSetting}] = fOn;
}

void EdtNoteLineCode(WORD wCode)
{
    EngSeamRecord("EdtNoteLineCode", wCode);
}

// SEAM: see seams.h.
BOOL EdtUndoLocked()
{
    return g_edtSeams.fUndoLocked;
}

// SEAM: see seams.h.
BOOL EdtUndoBlocked()
{
    return g_edtSeams.fUndoBlocked;
}

// SEAM: see seams.h.
BOOL EdtCode34D4Switch()
{
    return g_edtSeams.fSwitch34D4;
}

// SEAM: see seams.h.
WORD CmdInputMode() { return g_edtSeams.wInputMode; }

void CmdEndInputMode()
{
    EngSeamRecord("CmdEndInputMode", g_edtSeams.wInputMode);
    g_edtSeams.wInputMode = 0;
}
