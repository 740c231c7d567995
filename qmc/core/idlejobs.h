// idlejobs.h: the numbered idle jobs (2 to 24) that OnIdle runs one per call once start-up is
// complete, and that start-up and other code call directly.
#pragma once

// The job numbers, kEngIdleJobFirst to kEngIdleJobLast: the engine runs the same jobs through
// its hooks record.
#include "engine/enghooks.h"

// Runs idle job nJob. Answers 0 for a number outside 2 to 24 (so that a round of idle work
// ends), else 1; with no current document window a job does nothing.
int AppIdleStep(int nJob);
