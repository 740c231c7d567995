// applanguage.cpp: the loaded language pack's code.
#include "core/applanguage.h"

char g_szAppLanguage[4];
