// capsseams.cpp: stand-in of the capitalisation exception document (see capsseams.h).
#include "tools/capsseams.h"

#include "engine/seamlog.h"

PRFCAPSSEAMS g_prfCapsSeams;

const WCHAR16* PrfCapsExceptionDocument(const char achLanguage[2])
{
    // Both letters are logged as one number: "US" gives 0x5553. The BYTE casts keep a char above
    // 0x7F from turning negative and spoiling the high byte.
    EngSeamRecord("PrfCapsExceptionDocument", LONG(BYTE(achLanguage[0])) << 8 | BYTE(achLanguage[1]));
    const PRFCAPSSEAMS& s = g_prfCapsSeams;
    if (s.pwzText == nullptr || s.achLanguage[0] != achLanguage[0] || s.achLanguage[1] != achLanguage[1])
        return nullptr;
    return s.pwzText;
}
