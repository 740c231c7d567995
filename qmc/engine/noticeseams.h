// noticeseams.h: the engine's notice step for a deletion bracket, until the engine's notices act
// on brackets.
#pragma once

// SEAM: the engine's notice step for a deletion bracket (code 0xF1); records the notice flags
// (ENGSTATE::bNoticeFlags) it runs with. The engine's notices will act on the bracket.
void EngNoticeStep();
