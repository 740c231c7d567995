// rvcdesclimits.h: how long a code's description is at most, and the buffer that holds it.
#pragma once

#include <cstddef>

// Characters a description holds at most (an escape counts as one character), and the size of
// the out buffer that holds them with their escapes and the terminator.
inline constexpr int kRvcDescChars = 256;
inline constexpr size_t kRvcDescBufferSize = 3 * kRvcDescChars + 1;
