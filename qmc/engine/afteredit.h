// afteredit.h: the update after an edit that keeps the deletion brackets and the revision pair
// around what the edit changed.
#pragma once

// Bit of ENGSTATE::bDisplayBits raised while the after-edit update writes its closing brackets.
inline constexpr unsigned char kEngDisplayAfterEdit = 0x02;

// The post-edit update, in twelve steps (afteredit.cpp). Reads and restores bit 0x01 (bracket
// mode) of the document's selection-mode byte; inside a display batch it only lets the
// outermost batch mark the edited word for proofing. When the current serial is above the open
// serial it leaves, around the edit, a kind-3 bracket of the open serial, kind 2, a marker
// (with the current author's revision pair around it in bracket mode), kind 3 and a kind-2
// bracket of the open serial, and returns the cursor to the marker. The loop that steps over
// kind-3 brackets ends as soon as a step leaves the cursor where it was.
void EngAfterEditUpdate();

// Steps 1 and 3 to 12 of the update, inside a batch too: the step of the running command is
// opened when the document changed, and the cursor is left inside a kind-2/kind-3 pair of it, so
// that what is inserted next is taken out again when the step is undone. For an edit inside a
// batch that inserts where the batch's closing update will not stand (a code rewritten at its
// own place).
void EngBracketEditHere();
