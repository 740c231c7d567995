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
// Saves the six faces under the printer's name (the old values go). FALSE when the key cannot
// be written.
BOOL BarSaveRecentFaces(const FNTRECENTFACE* pFaces, const char* pszPrinter);
