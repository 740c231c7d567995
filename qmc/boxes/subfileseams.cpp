// subfileseams.cpp: stand-in for the box engine's comparison of two sub-files.
#include "boxes/subfileseams.h"

#include "engine/seamlog.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <array>

// SEAM: the box engine compares what the files show; the stand-in compares bytes.
int BoxCompareSubfiles(WFILE* pA, WFILE* pB)
{
    EngSeamRecord("BoxCompareSubfiles");
    if (pA == nullptr || pB == nullptr)
        return 1;
    std::array<BYTE, 512> abA{};
    std::array<BYTE, 512> abB{};
    for (;;) {
        const LONG cbA = wread(pA, abA.data(), DWORD(abA.size()));
        const LONG cbB = wread(pB, abB.data(), DWORD(abB.size()));
        if (cbA != cbB || cbA < 0)
            return 1;
        if (cbA == 0)
            return 0;
        if (!std::equal(abA.begin(), abA.begin() + cbA, abB.begin()))
            return 1;
    }
}
