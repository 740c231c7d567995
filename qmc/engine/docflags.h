// docflags.h: the tests of bit 0x01 of the current document's flags (kEngDocFlagCreated: the
// document was made for a screen view), which some commands read to tell a document on the
// screen from one made for other work.
#pragma once

// True when a document is current and its flag bit 0x01 is clear; false without one.
[[nodiscard]] bool EngIsDocFlagClear();
// True when a document is current and its flag bit 0x01 is set; false without one.
[[nodiscard]] bool EngIsDocFlagSet();
