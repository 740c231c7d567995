// boottest.h: what a test that runs InitInstance needs for the settings bootstrap: the
// installation's resource folder (the build's, where the language pack is made) while it runs,
// and the bootstrap's windows and records let go of afterwards.
#pragma once

#include "buildpaths.h"
#include "core/settings.h"
#include "platform/maker/wres/wres.h"

#include <cstdlib>
#include <string>

class CBootResources {
public:
    // The build's resource folder, or a resource file of the test's own.
    explicit CBootResources(const char* pszResources = QM_BINARY_DIR)
    {
        setenv("QUILLMARK_RESOURCES", pszResources, 1);
        WresReset();   // the file is looked for afresh, where the variable now points
    }
    ~CBootResources()
    {
        unsetenv("QUILLMARK_RESOURCES");
        AppFreeSettings();
        WresReset();
    }
    CBootResources(const CBootResources&) = delete;
    CBootResources& operator=(const CBootResources&) = delete;
};
