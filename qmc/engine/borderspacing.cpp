// borderspacing.cpp: see borderspacing.h.
#include "engine/borderspacing.h"

namespace {

constexpr WORD kAutoOutside = 200;   // 1/6 inch
constexpr WORD kAutoInside = 100;    // 1/12 inch, for contents that run up to the frame
constexpr BYTE kCtText = 1;
constexpr BYTE kCtLinkedText = 2;
constexpr BYTE kCtEquation = 4;

}  // namespace

void EngAutoBorderSpacing(WORD awInside[4], WORD awOutside[4], WORD* /*pwSeparator*/, BOOL fAuto, void* pUser)
{
    if (!fAuto)
        return;
    const BYTE bType = pUser != nullptr ? *static_cast<const BYTE*>(pUser) : 0;
    const bool fText = bType == kCtText || bType == kCtLinkedText || bType == kCtEquation;
    for (UINT i = 0; i < 4; ++i) {
        awOutside[i] = kAutoOutside;
        awInside[i] = fText ? kAutoInside : 0;
    }
}
