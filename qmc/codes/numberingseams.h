// numberingseams.h: the styles' paragraph-numbering builder as QuickBullets hands it a typed
// pattern, until the styles work lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// A typed numbering pattern: what QuickBullets recognised at the start of a paragraph.
struct STYNUMBERPATTERN {
    LPCWSTR16 pwzText;         // the typed text, opener included
    BOOL fOpener;              // it begins with an opener ("(", "-", ":", ";", "~")
    int cchPattern;            // characters of the pattern, opener included, separator excluded
    int nKind;                 // 0 number, 1 a-z, 2 A-Z, 3 i, 4 I, 5 bullet, 6 outline style
    LONG lNumber;              // the number, letter (1 for a) or roman number's value
    int cLeadingZeros;         // leading zeros of a number
    BOOL fOutline;             // an outline style: groups of a letter or digit and a terminator
    WORD wBullet;              // a bullet: character set << 8 | number in the set
};

// SEAM: builds paragraph numbering from the pattern at the insertion point. The stand-in records
// the pattern's kind and keeps a copy of the pattern (its text not kept) in g_styLastPattern.
void StyBuildParagraphNumbering(const STYNUMBERPATTERN* pPattern);
extern STYNUMBERPATTERN g_styLastPattern;
