// idlejobs.h: the numbered idle jobs (2 to 24) that OnIdle runs one per call once start-up is
// complete, and that start-up and other code call directly.
#pragma once

#include "engine/enghooks.h"

// First and last job number (the engine's hooks record knows them, for the idle step it runs).
inline constexpr int kAppIdleJobFirst = kEngIdleJobFirst;
inline constexpr int kAppIdleJobLast = kEngIdleJobLast;

// Runs idle job nJob. Answers 0 for a number outside 2 to 24 (so that a round of idle work
// ends), else 1; with no current document window a job does nothing.
int AppIdleStep(int nJob);
