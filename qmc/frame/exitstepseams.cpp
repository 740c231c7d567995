// exitstepseams.cpp: stand-ins for the exit's release steps of owners not built yet.
#include "frame/exitstepseams.h"

#include "engine/seamlog.h"

// SEAM: the exit's release steps of owners not built yet (exitstepseams.h); each records its call.
void AppReleaseInterfaceObject() { EngSeamRecord("AppReleaseInterfaceObject"); }
void ObjFreeBuffers() { EngSeamRecord("ObjFreeBuffers"); }
void ObjAppObjectTeardown() { EngSeamRecord("ObjAppObjectTeardown"); }
void AppFreeWorkBlock() { EngSeamRecord("AppFreeWorkBlock"); }
void MrgLibraryExit() { EngSeamRecord("MrgLibraryExit"); }
void ObjDdeTerminate() { EngSeamRecord("ObjDdeTerminate"); }
void DlgDeleteDrawObjects() { EngSeamRecord("DlgDeleteDrawObjects"); }
void DlgRefCloseStep(HINSTANCE /*hInstance*/) { EngSeamRecord("DlgRefCloseStep"); }
void EngFreeDocStateArray() { EngSeamRecord("EngFreeDocStateArray"); }
void MacShutdownSystem() { EngSeamRecord("MacShutdownSystem"); }
void MrgFreeObjects() { EngSeamRecord("MrgFreeObjects"); }
void DlgRefFreeTexts() { EngSeamRecord("DlgRefFreeTexts"); }
void DlgRefFreeBlock() { EngSeamRecord("DlgRefFreeBlock"); }
void GfxStopShapeService() { EngSeamRecord("GfxStopShapeService"); }
void ObjReleaseRecordObjects() { EngSeamRecord("ObjReleaseRecordObjects"); }
void ObjSendClosingNotice() { EngSeamRecord("ObjSendClosingNotice"); }
void AppFreeLanguageLibrary() { EngSeamRecord("AppFreeLanguageLibrary"); }
void DlgSettingsFreeLibrary() { EngSeamRecord("DlgSettingsFreeLibrary"); }
void AppReleaseProgramObject() { EngSeamRecord("AppReleaseProgramObject"); }
