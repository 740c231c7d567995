// lineattr.h: LINEATTRREC (list 13), the text attributes in force at a line start, so that
// drawing can begin at any line without reading the text before it.
#pragma once

#include "platform/win/wintypes.h"

#include <cstring>

// Bits of LINEATTRREC::attributes.
enum : WORD {
    kLaSpellMark = 0x0008,         // as-you-go spelling marks
    kLaColourGroup2 = 0x0010,      // colourGroup2 is in force
    kLaGrammarMark = 0x0100,       // as-you-go grammar marks
    kLaUnderlineMask = 0x0E00,     // underline style 1-6, as 0x200 x style
    kLaUnderlineUnit = 0x0200,
    kLaColourGroup = 0x1000,       // colourGroup is in force
};

struct LINEATTRREC {
    WORD font;              // font word
    WORD attributes;        // kLa* bits and packed attribute flags
    WORD colour;            // colour word
    WORD secondary;         // secondary word; meaningful only with a second width source
    BYTE charSettings[4];   // character settings
    WORD charWords[2];      // character settings, 16-bit
    BYTE colourGroup[4];    // colour group, in force with kLaColourGroup
    BYTE colourGroup2[4];   // second colour group, in force with kLaColourGroup2
    WORD cellAttributes;    // attribute word a table cell gives all of its text (its format
                            // item's, column's or style's), drawn over the text's own attributes
    WORD textAttributes;    // attribute word the text's own codes have switched on before the
                            // line (a bold run that wraps onto it): the line is drawn from it
    BYTE settings;          // settings byte
};

// Whether two line-start attribute records describe the same text state: every field equal,
// except that secondary counts only when the document has a second width source
// (fSecondWidths), colourGroup only when the attributes hold 0x1000 and colourGroup2 only when
// they hold 0x10. The attributes are compared first, so the two records agree on those bits
// whenever the groups are looked at. Padding is never compared.
[[nodiscard]] inline bool DspLineAttrEqual(const LINEATTRREC& a, const LINEATTRREC& b, bool fSecondWidths)
{
    if (a.font != b.font || a.attributes != b.attributes || a.colour != b.colour ||
        a.cellAttributes != b.cellAttributes || a.textAttributes != b.textAttributes)
        return false;
    if (fSecondWidths && a.secondary != b.secondary)
        return false;
    if (std::memcmp(a.charSettings, b.charSettings, sizeof a.charSettings) != 0)
        return false;
    if (a.charWords[0] != b.charWords[0] || a.charWords[1] != b.charWords[1])
        return false;
    if ((a.attributes & kLaColourGroup) != 0 && std::memcmp(a.colourGroup, b.colourGroup, sizeof a.colourGroup) != 0)
        return false;
    if ((a.attributes & kLaColourGroup2) != 0 && std::memcmp(a.colourGroup2, b.colourGroup2, sizeof a.colourGroup2) != 0)
        return false;
    return a.settings == b.settings;
}

// The text colour (red, green, blue, shade percent) a line starts with: its colour group when
// that is in force, else full black.
inline void DspLineAttrColour(const LINEATTRREC& a, BYTE abColour[4])
{
    static constexpr BYTE kBlack[4] = {0, 0, 0, 100};
    std::memcpy(abColour, (a.attributes & kLaColourGroup) != 0 ? a.colourGroup : kBlack, 4);
}
