// internal.h: declarations shared only inside the framework's directory.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>
#include <string>

// afxstr.cpp
// UTF-8 of cch 16-bit units; an unpaired surrogate becomes U+FFFD.
std::string AfxUtf16ToUtf8(const WCHAR* pwch, size_t cch);

// afxmsgbox.cpp
// Names the application for the captions of its message boxes.
void AfxSetAppName(LPCTSTR lpszAppName);
