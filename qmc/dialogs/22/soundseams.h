// soundseams.h: the sound-clip dialog and player that the context menu hands a clip to, until
// they are built.
#pragma once

#include "engine/tokenparam.h"
#include "platform/win/wintypes.h"

// SEAM: nAction 0 opens the sound-clip edit dialog for the clip that query 0x4139 answered
// (pClip, cCells cells), 1 hands it to the player; records the action.
void ObjSoundClipAction(int nAction, const TOKENPARAM* pClip, int cCells);
// SEAM: the sound-clip player hears that device dwDevice of window hFrame finished: it ends the
// window's recording or playback state and deletes its temporary recording file. Records the
// device.
void DlgSoundClipDeviceDone(HWND hFrame, DWORD dwDevice);
