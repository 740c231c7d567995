// sgmlactive.h: whether the engine keeps the SGML tree told of code changes.
#pragma once

// Bits of the words the test reads.
inline constexpr unsigned kEngStateNoSgml = 0x2080;   // ENGSTATE::dwStateFlags
inline constexpr unsigned kVwFlagsNoSgml = 0x0A;      // the view flags (VwViewFlags)
inline constexpr unsigned kEngEditStateNoSgml = 0x01; // ENGSTATE::bEditState

// 1 when the current document is an SGML document, its SGML pending word is 0, the engine state
// word has neither bit of 0x2080, the view flags have neither bit of 0x0A and bit 0x01 of the
// edit state byte is clear; else 0. Code writing and deletion tell the SGML tree of a code only
// while it holds.
[[nodiscard]] int EngSgmlActive();
