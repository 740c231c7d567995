// resstring.cpp: resource texts for the engine, converted to engine text.
#include "engine/resstring.h"

#include "platform/maker/qstr/convert.h"
#include "platform/maker/wres/wres.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// An empty text is still a block the caller can free, two characters long.
constexpr size_t kEngEmptyStringBytes = 4;

// FIXME: private heap. Engine strings belong in the program's private heap; until it exists
// they come from the C heap, zero-filled, and go back through EngHeapFreeString.
void* EngHeapAllocString(size_t cb)
{
    return std::calloc(1, cb);
}

void EngHeapFreeString(void* p)
{
    std::free(p);
}

}  // namespace

WCHAR16* EngLoadStringW(UINT uNumber)
{
    WCHAR16 buf[kEngMaxResStringChars + 1];
    UINT cChars = 0;
    if (LPSTR pszText = WresLoadString(kWresModuleLanguage, uNumber); pszText != nullptr) {
        cChars = Q6azTowzN(buf, pszText, kEngMaxResStringChars);
        WresFreeString(pszText);
    }
    const size_t cb = std::max(kEngEmptyStringBytes, (cChars + 1) * sizeof(WCHAR16));
    auto* pwz = static_cast<WCHAR16*>(EngHeapAllocString(cb));
    if (pwz == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::memcpy(pwz, buf, cChars * sizeof(WCHAR16));
    return pwz;
}

void EngFreeStringW(WCHAR16* pwz)
{
    EngHeapFreeString(pwz);
}
