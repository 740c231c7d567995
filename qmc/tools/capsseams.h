// capsseams.h: the capitalisation exception document of a language, which initial capitals reads
// its exception words from, until the proofing tools keep their language files.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Options of the find engine's search through the exception document.
inline constexpr UINT kFndExceptionSearch = 320;

// What the stand-ins answer; tests set it.
struct PRFCAPSSEAMS {
    char achLanguage[2];             // the language that has an exception document; 0 none
    const WCHAR16* pwzText;          // its text (words set apart by non-word characters)
};
extern PRFCAPSSEAMS g_prfCapsSeams;

// SEAM: the text of the capitalisation exception document of a two-letter language code; null
// when the language has none (or it cannot be read). The proofing tools will name the file from
// the language and open it into a temporary document. Records its call.
[[nodiscard]] const WCHAR16* PrfCapsExceptionDocument(const char achLanguage[2]);
