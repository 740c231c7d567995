// soundseams.cpp: stand-in for the sound-clip dialog and player.
#include "dialogs/22/soundseams.h"

#include "engine/seamlog.h"

// SEAM: see soundseams.h.
void ObjSoundClipAction(int nAction, const TOKENPARAM*, int) { EngSeamRecord("ObjSoundClipAction", nAction); }

// SEAM: see soundseams.h.
void DlgSoundClipDeviceDone(HWND, DWORD dwDevice) { EngSeamRecord("DlgSoundClipDeviceDone", LONG(dwDevice)); }
