// refreshhold.h: the deferred-refresh hold of the file layer: suspended around a message box.
#pragma once

// Carries out a held refresh and answers the hold count, which is 0 until EngRefreshHoldResume.
int EngRefreshHoldSuspend();
// Puts the hold count back.
void EngRefreshHoldResume(int nCount);
