// loopseams.h: the as-you-go proofing steps of start-up and idle time, until the proofing work
// lands.
#pragma once

// Applies the pending as-you-go proofing options.
void PrfApplyPendingOptions();
// Updates the as-you-go proofing of the current paragraph.
void PrfUpdateCurrentParagraph();
