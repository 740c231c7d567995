// boxstyleseams.cpp: the stand-in state routine of the box-style commands.
#include "graphics/boxstyleseams.h"

#include "core/token.h"

std::set<WORD> g_gfxBoxStyleSeams;

// SEAM: see boxstyleseams.h.
int GfxBoxStyleCommandState(const CQMToken* pToken)
{
    return pToken != nullptr && g_gfxBoxStyleSeams.count(pToken->m_wNumber) != 0 ? 1 : 0;
}
