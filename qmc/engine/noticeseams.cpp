// noticeseams.cpp: the engine's notice step for a deletion bracket (stand-in).
#include "engine/noticeseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"

// SEAM: see noticeseams.h.
void EngNoticeStep()
{
    EngSeamRecord("EngNoticeStep", g_eng.bNoticeFlags);
}
