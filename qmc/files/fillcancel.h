// fillcancel.h: the template fill's cancelled word, which the prompt dialog's stop sets and the
// application variable envTemplateFillCanceled reads.
#pragma once

#include "platform/win/wintypes.h"

// Non-zero when the user stopped the last template fill's prompts (FilRunPromptDialog sets it
// from the dialog's stop flag each time the dialog runs).
extern WORD g_wFilTemplateFillCanceled;
[[nodiscard]] WORD FilTemplateFillCanceled();
