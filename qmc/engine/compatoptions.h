// compatoptions.h: the document's six compatibility options (DOCSTATE::dwCompatOptions), kept
// in the document as prefix packet 127 when they differ from its default template's, and the
// PrefCompatibilityOptions command that sets them.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// Option numbers; the automation names the first four.
enum : int {
    kEngCompatMinimumHeightBoxes = 0,
    kEngCompatPositionBoxesOutsidePrintZone = 1,
    kEngCompatDisableRightHyphZone = 2,
    kEngCompatNoPrinterMetrics = 3,
};
// Modes of the command's first option parameter: copy preset set 0, 1 or 2, take preset set 3
// as the baseline (WORD97), refused (USERDEFINED); -1 gives every option parameter 0's value.
enum : LONG {
    kEngCompatQMDEFAULT = 321,
    kEngCompatQM5 = 322,
    kEngCompatWORD67 = 323,
    kEngCompatWORD97 = 324,
    kEngCompatUSERDEFINED = 325,
    kEngCompatAllOptions = -1,
};

// 1 when the nCount options of the current document from option nStart all hold nValue (an
// option holds 1 when its bit is set, else 0); 0 when the range passes the sixth option or is
// empty. The font dialogs and the printer's font selection ask whether option 3 (no printer
// metrics) is 1.
[[nodiscard]] int EngTextRunIsChar(int nStart, int nCount, int nValue);

// Packet 127: flags 8, exactly 40 bytes: the options' 32-bit words, little-endian, then zeros.
inline constexpr BYTE kEngCompatPacketType = 127;
inline constexpr BYTE kEngCompatPacketFlags = 8;
inline constexpr LONG kEngCompatPacketBytes = 40;

// The body of PrefCompatibilityOptions (0x8670). Parameter 0 is the value to give; parameters 1
// onwards, up to the first that is not filled, name options 0 to 5 or (parameter 1 only) a mode.
// Every parameter is checked before anything changes: one that is not an integer, or names no
// option or allowed mode, answers kTokBadParam (-95) with nothing changed. Then the options
// change, EdtApplyCompatibilityOption applies each that differs from the baseline (the options
// before the command, or the empty preset set 3 for mode 324), and packet 127 of the document's
// area holds the options when they differ from the default template's (its packet 127, or the
// empty set when it has none) and is deleted when they match; kTokFailed (-96) when no packet
// can be made or sized. With refresh set the current window's document is marked changed.
// 0 on success.
[[nodiscard]] int EngSetCompatibilityOptions(CQMToken* pToken, int refresh);
// The command's handler: EngSetCompatibilityOptions with refresh 1.
int EngPrefCompatibilityOptions(CQMToken* pToken);
