// recentfaces.h: the property bar's list of recently used faces of a printer, kept in the
// registry under the printer's name.
#pragma once

#include "engine/fontsel.h"

// Whether the device knows a face (a face it does not know is skipped when loading).
using BARFACEKNOWN = bool (*)(const char* pszFace, void* pContext);

// Loads the six faces of a printer from the registry key "Power Bar Last Selected - " + the
// printer name, under HKEY_CURRENT_USER's Software, Tavix, Quillmark, 10, Power Bar: value names
// are the slot digit "0" to "5" followed by the face name; at most six values are read. Empty
// entries where nothing is stored or the face is unknown. Answers how many were loaded.
int BarLoadRecentFaces(FNTRECENTFACE* pFaces, const char* pszPrinter, BARFACEKNOWN pfnKnown, void* pContext);
// Saves the faces in use under the printer's name: the printer's key is deleted and made again
// under its parent (opened with access 0x2001F), one value per face in use named by its slot
// digit and the face, holding the one byte "0" as type 0x80000006; *pfChanged is cleared and
// the answer is TRUE. A whole path ("HKEY_CURRENT_USER\..." and the printer's name) of 260
// characters or more writes nothing, nor does a key that cannot be opened: FALSE, *pfChanged
// kept, so a later release tries again.
BOOL BarSavePrinterChoices(const FNTRECENTFACE* pFaces, BYTE* pfChanged, const char* pszPrinter);
