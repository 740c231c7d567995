// startseams.h: the file layer's pieces that start-up calls and whose own work is not built yet.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
// TemplateFill: prompts for the template's fields and fills them into the document.
int TemplateFill(CQMToken* pToken);
