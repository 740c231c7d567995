// exitsteps.h: the recorded steps of the program's exit clean-up (AppExitCleanup) that follow
// its close of the main window, in their order, for the tests that read the exit's sequence.
#pragma once

#include <string>
#include <vector>

// From the object layer's buffers (step 10) to the further program object (step 31), as a run
// without help files to quit and without a program menu records them.
inline const std::vector<std::string>& ExitStepsAfterClose()
{
    static const std::vector<std::string> s_steps = {
        "ObjFreeBuffers", "ObjAppObjectTeardown", "AppFreeWorkBlock", "MrgLibraryExit", "FrmFreeStartupTexts",
        "ObjDdeTerminate", "DlgDeleteDrawObjects", "DlgRefCloseStep", "BarDeleteGdiObjects", "EngFreeDocStateArray",
        "MacShutdownSystem", "MrgFreeObjects", "BarDeleteDrawDC", "DlgRefFreeTexts", "DlgRefFreeBlock",
        "GfxStopShapeService", "ObjReleaseRecordObjects", "ObjSendClosingNotice", "AppFreeLanguageLibrary",
        "DlgSettingsFreeLibrary", "AppReleaseProgramObject",
    };
    return s_steps;
}
