// exitstepseams.h: the exit's steps of the docked tools that the main window's teardown runs, and
// the exit's release steps whose owners are not built yet.
#pragma once

#include "platform/win/wintypes.h"

// The assistant panel's exit step (assistant/vantelmgr.cpp): the placement remembers whether the
// panel was open, the manager goes (each document's panel state saved) and then the placement,
// which saves itself.
void FrmOmniguideAtExit();

// The exit's release steps whose owners are not built yet (AppExitCleanup, exitcleanup.h, runs
// them in their places). SEAM: each records its call, so the exit's order can be checked; the
// owner's issue replaces it with its own release, which clears what it released.
void AppReleaseInterfaceObject();   // SEAM: the settings dialogs' object with two interface pointers
void ObjFreeBuffers();              // SEAM: the object layer's three buffers
void ObjAppObjectTeardown();        // SEAM: the automation object, its window class and GDI objects
void AppFreeWorkBlock();            // SEAM: the application's work block
void MrgLibraryExit();              // SEAM: the merge library's exit function and its two libraries
void ObjDdeTerminate();             // SEAM: the DDE conversation service: buffers freed, DDE ended
void DlgDeleteDrawObjects();        // SEAM: the dialog framework's three DCs and GDI objects
void DlgRefCloseStep(HINSTANCE hInstance);   // SEAM: the reference dialogs' closing step
void EngFreeDocStateArray();        // SEAM: the engine's per-document state array
void MacShutdownSystem();           // SEAM: the macro system's shutdown
void MrgFreeObjects();              // SEAM: the merge layer's objects
void DlgRefFreeTexts();             // SEAM: the reference dialogs' loaded texts
void DlgRefFreeBlock();             // SEAM: the reference dialogs' block
void GfxStopShapeService();         // SEAM: the shape service, stopped when it was started
void ObjReleaseRecordObjects();     // SEAM: the objects of the object layer's shared record
void ObjSendClosingNotice();        // SEAM: the object layer's callback hears the closing notice (3)
void AppFreeLanguageLibrary();      // SEAM: the language resource library, unless it is the program
void DlgSettingsFreeLibrary();      // SEAM: the settings dialogs' library and their 76-byte record
void AppReleaseProgramObject();     // SEAM: the further program object released at the end
