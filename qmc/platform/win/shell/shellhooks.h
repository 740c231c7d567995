// shellhooks.h: what the shell's folders ask of the program, through a record of routine
// pointers the program fills at start-up: where the shell's special folders are (the program's
// folder services map the shell's folder ids). An empty slot answers as its comment says.
#pragma once

#include <string>

struct SHHOOKS {
    // The path of the folder a shell folder id names (SysFolderForId, core/folders.h), the
    // documents and pictures folders made when they are missing; empty when the id has no
    // counterpart here, and from an empty slot.
    std::string (*pfnFolderForId)(int nFolder);
};

inline SHHOOKS g_shHooks{};
