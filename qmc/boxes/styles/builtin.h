// builtin.h: the predefined fill style ('C') and border style ('D') written again into a packet
// that a watched refresh finds without a named definition.
#pragma once

#include "platform/win/wintypes.h"

// Rewrites fill style packet dwId as the predefined fill its stored name numbers (0 to -11),
// keeping its two flag bytes. Nothing for a packet that is missing, damaged or named by the user.
void BoxMakeBuiltInContent(DWORD dwId);
// Rewrites border style packet dwId as the numbered style its stored name gives (0 to 14),
// keeping its reserved and style flag bytes; likewise nothing for any other packet.
void BoxMakeBuiltInAttributes(DWORD dwId);
