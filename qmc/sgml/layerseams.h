// layerseams.h: the SGML editing layer's start and a document's SGML mode, as the window layer's
// commands use them, until the layer lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct SGCLAYERSEAMS {
    DWORD dwStartError;        // 0: the layer starts; else the start's Win32 error
    BOOL fDocSgmlMode;         // the current document is in SGML editing mode
    WORD wAvailability;        // the layer's stored availability word of the style commands
};
extern SGCLAYERSEAMS g_sgcLayerSeams;

// SEAM: starts the layer: reads its "SGML" settings key ("Open Dialog Default Folder"), makes its
// private heap and initialises it. Answers 0, or the Win32 error of the step that failed.
// Records its call.
[[nodiscard]] DWORD SgcLayerStart();
// SEAM: the started layer's object; the stand-in answers the address of g_sgcLayerSeams.
[[nodiscard]] void* SgcLayerObject();
// SEAM: the current document's SGML mode, and its change; the full layer keeps it in the
// document's record and builds or drops the element tree.
[[nodiscard]] BOOL SgcDocSgmlMode();
void SgcSetDocSgmlMode(BOOL fOn);
// SEAM: the availability word the layer stored for the style commands.
[[nodiscard]] WORD SgcStyleAvailability();
