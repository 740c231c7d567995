// cmdseams.h: formatter routines the command frame calls, built by later formatter work.
#pragma once

#include "platform/win/wintypes.h"

// The region codes the line-update step looks for.
inline constexpr WORD kFmtCodeRegionOpen = 0x04DD;
inline constexpr WORD kFmtCodeRegionClose = 0x07DD;
// Bits of ENGSTATE::bRevealCodes while the reveal-codes display is shown.
inline constexpr BYTE kFmtRevealShown = 0x03;
// One line update, with the proofing hold (class 1) raised throughout. Unless edit-state bit
// kEngEditStateLineUpdate is set: stops when the line is valid (EngLineSettle); otherwise steps
// forward over attribute codes and skip codes and stops, back where it was, unless 0x04DD is
// reached, which it steps over. Then, with the direction bit set on entry, searches back for
// 0x04DD and goes to the line start, from where at the top it looks for 0x07DD forwards, else
// steps back one code while reveal codes are shown; with it clear looks for 0x07DD forwards.
// Finishes the edit (EngFinishEdit). A stop leaves out the search and the finish.
void FmtLineUpdateStep();
// The line-update repeat loop: EngWalkWhileOption, FmtLineUpdateStep, then over attribute
// codes (forward when the line is not valid and no lines are formatted; else back, and forward
// again when that moved); another pass, direction bit cleared, while EngAfterEditSkipMarked
// answers 1.
void FmtRepeatUpdate();
// FmtFinishEditReset, then FmtRepeatUpdate.
void FmtRepeatUpdateFromHere();
// Makes the sub-document entry numbered n current again after a command left it.
void FmtSelectSubDocEntry(int n);
// 1 when the cursor stands on a hypertext link: inside the run between a hypertext begin code
// (0xD4/0x34) and its end code (0xD4/0x36) that the formatter passed on its way to the cursor.
[[nodiscard]] int FmtAtHypertext();

// The document slot of the current document window; 0 without a window or its binding.
[[nodiscard]] DWORD FmtCurrentWindowDocSlot();
