// attreditseams.h: stand-in for the attribute-edit context: the style or attribute record being
// edited, whose attributes, colour and font the formatting queries and the font commands use
// in place of the text's.
#pragma once

#include "platform/win/wintypes.h"

// The record being edited.
struct ENGATTREDIT {
    WORD wValue;               // attribute value word: bit n attribute n
    WORD wMask;                // attribute mask word: the attributes the record sets
    BYTE abColor[3];           // text colour red, green, blue
    BYTE bShade;               // text shade
    WORD wFontPacket;          // the record's font packet; 0 none
};

// What the stand-in answers from; tests set it.
struct ENGATTREDITSEAMS {
    BOOL fOpen;                // an attribute-edit context is open
    ENGATTREDIT record;
};
extern ENGATTREDITSEAMS g_engAttrEditSeams;

// SEAM: the open attribute-edit context, or null when none is open; answers
// g_engAttrEditSeams. The engine will keep the record while a style or attribute is edited.
[[nodiscard]] ENGATTREDIT* EngAttrEditContext();
