// faceenum.h: the face list's enumeration callback: each face the font library enumerates goes
// into the face combo box it was given.
#pragma once

#include "platform/win/wintypes.h"

struct OFTFACEDATA;

// Appends the face's name to the combo box pData (an HWND) with the face handle as item data.
// 1 to go on; 0 (stop) without a combo box.
int FntFaceEnumCallback(DWORD hFace, const OFTFACEDATA* pFace, void* pData);
