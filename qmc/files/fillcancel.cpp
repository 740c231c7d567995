// fillcancel.cpp: the template fill's cancelled word.
#include "files/fillcancel.h"

WORD g_wFilTemplateFillCanceled = 0;

WORD FilTemplateFillCanceled()
{
    return g_wFilTemplateFillCanceled;
}
