// docdefaults.h: what a document keeps of its printer (the printer packet) and the flags a new
// document takes from the user's settings.
#pragma once

#include "platform/maker/wds/wds.h"
#include "platform/win/wintypes.h"

// The printer packet: type 35, flags 8, 713 bytes.
inline constexpr BYTE kPrnPacketType = 35;
inline constexpr BYTE kPrnPacketFlags = 0x08;
inline constexpr LONG kPrnPacketSize = 713;
inline constexpr WORD kPrnPacketTag = 0x9800;   // its first word
inline constexpr LONG kPrnPacketName = 2;       // the name, 16-bit characters
inline constexpr LONG kPrnPacketMargins = 535;  // eight 16-bit margins
inline constexpr LONG kPrnPacketFlag = 551;     // the printer flag
inline constexpr LONG kPrnPacketZero = 554;     // a zero byte

struct PRNRECORD;

// The current printer record (PrnCurrentRecord) through the hooks record; with the slot empty a
// blank record (no resolution, no name, no margins).
[[nodiscard]] PRNRECORD* EngCurrentPrinter();

// Writes a new printer packet into pArea from the current printer record (PrnCurrentRecord):
// 0x9800, the printer's name in 16-bit characters from offset 2 (cut to the room before the
// margins, zero-ended when shorter), the margins of its page format at 535 in the order left,
// right, top, bottom, bottom, top, left, right, the printer flag at 551 and 0 at 554; every
// other byte 0. Answers the packet's id, or 0 when it cannot be made (no packet is left).
[[nodiscard]] DWORD EngWritePrinterPacket(PFXAREA* pArea);

// The document flags that the user's settings decide, gathered from the current document.
struct ENGDOCFLAGS {
    BYTE bFlags;           // bits 0x06: the redline method
    WORD wRedlineChar;     // the redline character
    BYTE fRedlineCharSet;  // 1 once the character was set
    BYTE bDisplay;         // bits 0x06: how merge codes show
    BYTE bView;            // 0x01 hypertext active, 0x02 hidden text not shown
};

// Sets the flags from the settings: bits 0x06 of bFlags cleared, then "Redline Method" 1 gives
// 0x04, 2 gives 0x06, 3 gives 0x02 (others nothing); the redline character from "Redline
// Character" with fRedlineCharSet 1; bits 0x06 of bDisplay cleared, then "Merge Codes" 1 gives
// 0x02 and any value but 0 and 1 gives 0x06; bits 0x03 of bView cleared, then 0x02 when "Show
// Hidden Text" is 0 and 0x01 when "Activate Hypertext" is not 0. An SGML document's model adjusts
// them further (SgmNewDocumentFlags). Other bits stay.
void EngNewDocumentFlagsFromSettings(ENGDOCFLAGS* pFlags);
// Gathers the current document's flag fields (g_eng.doc), sets them from the settings and
// stores them back.
void EngApplyNewDocumentFlags();
