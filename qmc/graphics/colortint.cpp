// colortint.cpp: the lightening of one colour component.
#include "graphics/colortint.h"

#include "display/screen/screenops.h"

#include <algorithm>

void GfxLightenComponent(WORD* pwComponent, UINT uPercent)
{
    // 0 is no tint here (the display reads it as white): the component stays as it is.
    if (pwComponent == nullptr || uPercent == 0 || uPercent >= 100)
        return;
    const UINT c = *pwComponent & 0xFF;
    *pwComponent = WORD(std::min<UINT>(DspTint(c, uPercent), 255));
}
