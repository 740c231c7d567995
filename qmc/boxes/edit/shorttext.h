// shorttext.h: the bounds of a short 16-bit text packet as the box engine's reader hands it
// out (BoxReadShortTextPacket, boxes/edit/lookup.h), which the page display sizes its buffer by.
#pragma once

#include "platform/win/wintypes.h"

// Longest short text packet the reader hands out.
inline constexpr UINT kBoxShortTextMax = 100;
// The default short text: the one 16-bit character 0xF920 (the page number).
inline constexpr WORD kBoxShortTextDefault = 0xF920;
