// stylename.h: the name of the style in force at the cursor, which the bar's style box shows.
#pragma once

#include <string>

// The style in force at the cursor (StyStyleInEffectName) in UTF-8; empty when none is in force
// or no document is bound.
[[nodiscard]] std::string EdtCurrentStyleName();
