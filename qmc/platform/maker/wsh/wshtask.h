// wshtask.h: the task resource of the shared library's shell part: the record that names where
// a program's own resources are, which the menu library's prompt service reads.
#pragma once

#include "platform/win/wintypes.h"

struct WSHTASKRESOURCE {
    WORD wStore;          // the data store of the program's own resources (0)
    UINT uPromptModule;   // the text module of the language resource library with its prompts
};
using HWSHTASK = const WSHTASKRESOURCE*;

// The text module that holds the program's menu prompts, keyed by command or pop-up identifier.
inline constexpr UINT kWshPromptModule = 0xFFF0;

// The program's task resource; never null.
[[nodiscard]] HWSHTASK WshGetTaskResource();
