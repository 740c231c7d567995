// attreditseams.cpp: stand-in for the attribute-edit context.
#include "engine/attreditseams.h"

ENGATTREDITSEAMS g_engAttrEditSeams{};

ENGATTREDIT* EngAttrEditContext()
{
    return g_engAttrEditSeams.fOpen ? &g_engAttrEditSeams.record : nullptr;
}
