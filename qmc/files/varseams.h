// varseams.h: stand-in for the template-fill cancelled word that the application variables
// read.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: non-zero when the user cancelled the last template fill; answers
// g_wFilTemplateFillCanceled. The template work will set it when its fill dialog is cancelled.
[[nodiscard]] WORD FilTemplateFillCanceled();
extern WORD g_wFilTemplateFillCanceled;
