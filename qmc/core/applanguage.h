// applanguage.h: the code of the language resource pack that the settings bootstrap loaded,
// which the settings' key paths and the file locations name their language by.
#pragma once

extern char g_szAppLanguage[4];   // the loaded pack's code, upper-cased ("EN")
