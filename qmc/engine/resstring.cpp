// resstring.cpp: resource texts for the engine, converted to engine text.
#include "engine/resstring.h"

#include "core/appheap.h"

#include "platform/maker/qstr/convert.h"
#include "platform/maker/wres/wres.h"

#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>

namespace {

// An empty text is still a block the caller can free, two characters long.
constexpr size_t kEngEmptyStringBytes = 4;

// Engine strings live in the application's private heap, which the application object
// creates (or the first use makes) and destroys at its end.
HANDLE EngStringHeap()
{
    return AppHeap();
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
    auto* pwz = static_cast<WCHAR16*>(HeapAlloc(EngStringHeap(), HEAP_ZERO_MEMORY, cb));
    if (pwz == nullptr)
        return nullptr;   // HeapAlloc set ERROR_NOT_ENOUGH_MEMORY
    std::memcpy(pwz, buf, cChars * sizeof(WCHAR16));
    return pwz;
}

void EngFreeStringW(WCHAR16* pwz)
{
    HeapFree(EngStringHeap(), 0, pwz);
}
