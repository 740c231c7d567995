// linkseams.h: the document window's prompt that the link window removes, until the document
// window work lands.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr int kVwPromptRemove = 2;

// Shows (mode 0) or removes (mode 2) the main window's prompt from a prompt record.
void VwShowPrompt(const void* pRecord, int nMode, DWORD dwFlags);
