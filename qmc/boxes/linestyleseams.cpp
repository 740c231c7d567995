// linestyleseams.cpp: stand-ins for the box layer's line styles.
#include "boxes/linestyleseams.h"

#include "engine/linestyles.h"
#include "engine/seamlog.h"

#include <iterator>

BOXLINESTYLESEAMS g_boxLineStyleSeams;

namespace {
// The record a style without one of its own in the table stands for.
const LINESTYLEREC s_emptyLineStyle{};
}  // namespace

// SEAM: see linestyleseams.h.
void* BoxLoadLineStyle(WORD wPacket)
{
    EngSeamRecord("BoxLoadLineStyle", wPacket);
    if (g_boxLineStyleSeams.fLoadFails != 0)
        return nullptr;
    const auto& styles = g_boxLineStyleSeams.styles;
    const LINESTYLEREC* pRec = styles[wPacket < std::size(styles) ? wPacket : 0];
    return const_cast<LINESTYLEREC*>(pRec != nullptr ? pRec : &s_emptyLineStyle);
}

// SEAM: see linestyleseams.h.
WORD BoxLineStyleSlot(void* /*pStyle*/)
{
    return g_boxLineStyleSeams.wSlot;
}

// SEAM: see linestyleseams.h.
void BoxFreeLineStyle(void* /*pStyle*/)
{
    EngSeamRecord("BoxFreeLineStyle");
}
