// langnames.h: the names the utility library gives the program's two-letter language codes.
#pragma once

#include "platform/win/wintypes.h"

// The display name of a two-letter language code (case ignored) into pszName, cut to cchMax - 1
// bytes and terminated (nothing written when cchMax is 0); answers the length written (the whole
// length when pszName is null). A null, empty or
// unknown code answers 0 with an empty name.
int WutlGetLanguageName(LPCSTR pszCode, LPSTR pszName, int cchMax);
// The i-th code of the program's language table (from 0), null past its end.
[[nodiscard]] LPCSTR WutlLanguageCode(int i);
