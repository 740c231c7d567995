// comboseams.h: stand-in for the SGML element box of the property bar.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the element box's notification (a chosen or typed element to insert or change); the
// SGML commands will insert the element. Records the notification code.
void SgcElementBoxNotify(HWND hCombo, UINT nCode);
