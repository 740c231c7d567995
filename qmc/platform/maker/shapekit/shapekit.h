// shapekit.h: the shapes library's start. Its shapes are drawn by the graphics code; the
// library keeps only the language its names are given in.
#pragma once

#include "platform/win/wintypes.h"

// Starts the library for a language code ("EN"); TRUE. A null code keeps the one before.
BOOL SuiteInit(LPCSTR pszLanguage);
// The language the library was started with, empty before.
[[nodiscard]] LPCSTR SuiteLanguage();
