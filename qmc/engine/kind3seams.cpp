// kind3seams.cpp: stand-ins of the engine base for the table cell index passes.
#include "engine/kind3seams.h"

#include <array>

ENGKIND3SEAMS g_engKind3Seams;

// SEAM: see kind3seams.h.
const BYTE* EngSubRecordSizes()
{
    static const std::array<BYTE, 256> s_sizes = [] {
        std::array<BYTE, 256> a{};
        a[0x81] = kEngSubRecordSized;
        a[0x84] = 2;
        a[0x85] = 2;
        a[0x88] = 4;
        a[0x89] = 9;
        return a;
    }();
    return s_sizes.data();
}
