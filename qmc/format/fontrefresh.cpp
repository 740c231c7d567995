// fontrefresh.cpp: whether the current-font display refresh may wait for a later command.
#include "format/fontrefresh.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "engine/statetest.h"

namespace {

// AttributeAppearanceOn and its two companions: their attribute numbers 7 to 15 are the ones
// that leave the font display as it is.
constexpr WORD kAppearanceFirst = 0x0059;
constexpr WORD kAppearanceLast = 0x005B;
constexpr LONG kDisplayNeutralFirst = 7;
constexpr LONG kDisplayNeutralLast = 15;

}  // namespace

int FmtFontRefreshMayWait(const CQMToken* pToken)
{
    if (EngStateTest(&g_eng.dwStateFlags, kEngStateHoldFontRefresh))
        return 0;
    if (pToken->m_wNumber < kAppearanceFirst || pToken->m_wNumber > kAppearanceLast)
        return 1;
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        if (!pToken->Param(i).IsSet())
            continue;
        const LONG l = pToken->ParamValue(i);
        if (l < kDisplayNeutralFirst || l > kDisplayNeutralLast)
            return 0;
    }
    return 1;
}
