// lngclass.cpp: the language module's character kinds and class bits.
#include "platform/maker/proofwell/lngclass.h"

#include "platform/maker/qstr/charset.h"

#include <algorithm>
#include <iterator>

namespace {

// The Unicode characters that are not punctuation, by range; anything else the sets hold is
// punctuation or a symbol. Sorted by first character.
struct PWLRANGE {
    char32_t uFirst;
    char32_t uLast;
    PWLKIND kind;
};
constexpr PWLRANGE kPwlRanges[] = {
    {0x0020, 0x0020, kPwlSpace},       {0x0021, 0x0021, kPwlSentenceEnd}, {0x0027, 0x0027, kPwlApostrophe},
    {0x002E, 0x002E, kPwlSentenceEnd}, {0x0030, 0x0039, kPwlDigit},       {0x003F, 0x003F, kPwlSentenceEnd},
    {0x0041, 0x005A, kPwlLetter},      {0x0061, 0x007A, kPwlLetter},      {0x00A0, 0x00A0, kPwlSpace},
    {0x00AA, 0x00AA, kPwlLetter},      {0x00B2, 0x00B3, kPwlDigit},       {0x00B5, 0x00B5, kPwlLetter},
    {0x00B9, 0x00B9, kPwlDigit},       {0x00BA, 0x00BA, kPwlLetter},      {0x00BC, 0x00BE, kPwlDigit},
    {0x00C0, 0x00D6, kPwlLetter},      {0x00D8, 0x00F6, kPwlLetter},      {0x00F8, 0x02C1, kPwlLetter},
    {0x02C6, 0x02D1, kPwlLetter},      {0x02E0, 0x02E4, kPwlLetter},      {0x0300, 0x036F, kPwlLetter},
    // Greek: the numeral sign is a letter; the question mark ';' ends a sentence.
    {0x0370, 0x0374, kPwlLetter},      {0x0376, 0x037D, kPwlLetter},      {0x037E, 0x037E, kPwlSentenceEnd},
    {0x037F, 0x037F, kPwlLetter},      {0x0386, 0x0386, kPwlLetter},      {0x0388, 0x03F5, kPwlLetter},
    // Cyrillic, but its thousands sign.
    {0x03F7, 0x0481, kPwlLetter},      {0x0483, 0x052F, kPwlLetter},
    // Hebrew: the points are part of their letters; geresh and gershayim stand inside words.
    {0x0591, 0x05BD, kPwlLetter},      {0x05BF, 0x05BF, kPwlLetter},      {0x05C1, 0x05C2, kPwlLetter},
    {0x05C3, 0x05C3, kPwlSentenceEnd}, {0x05C4, 0x05C5, kPwlLetter},      {0x05C7, 0x05C7, kPwlLetter},
    {0x05D0, 0x05F2, kPwlLetter},      {0x05F3, 0x05F4, kPwlApostrophe},
    // Arabic: letters, the tatweel and the marks; both kinds of digits.
    {0x061F, 0x061F, kPwlSentenceEnd}, {0x0620, 0x065F, kPwlLetter},      {0x0660, 0x0669, kPwlDigit},
    {0x066E, 0x06D3, kPwlLetter},      {0x06D4, 0x06D4, kPwlSentenceEnd}, {0x06D5, 0x06D5, kPwlLetter},
    {0x06F0, 0x06F9, kPwlDigit},       {0x06FA, 0x06FA, kPwlLetter},
    {0x1E00, 0x1FBC, kPwlLetter},      {0x1FBE, 0x1FBE, kPwlLetter},      {0x1FC2, 0x1FCC, kPwlLetter},
    {0x1FD0, 0x1FDB, kPwlLetter},      {0x1FE0, 0x1FEC, kPwlLetter},      {0x1FF2, 0x1FFC, kPwlLetter},
    // The spaces of every width; the right single quote is the typographic apostrophe.
    {0x2000, 0x200B, kPwlSpace},       {0x2019, 0x2019, kPwlApostrophe},  {0x202F, 0x202F, kPwlSpace},
    {0x203C, 0x203D, kPwlSentenceEnd}, {0x2047, 0x2049, kPwlSentenceEnd}, {0x205F, 0x205F, kPwlSpace},
    {0x2070, 0x2071, kPwlDigit},       {0x2074, 0x2079, kPwlDigit},       {0x207F, 0x207F, kPwlLetter},
    {0x2080, 0x2089, kPwlDigit},       {0x2113, 0x2113, kPwlLetter},      {0x2150, 0x2189, kPwlDigit},
    // The ideographic space and full stop.
    {0x3000, 0x3000, kPwlSpace},       {0x3002, 0x3002, kPwlSentenceEnd},
    {0xFB1D, 0xFB28, kPwlLetter},      {0xFB2A, 0xFDFB, kPwlLetter},      {0xFE70, 0xFEFC, kPwlLetter},
    {0xFF01, 0xFF01, kPwlSentenceEnd}, {0xFF0E, 0xFF0E, kPwlSentenceEnd}, {0xFF10, 0xFF19, kPwlDigit},
    {0xFF1F, 0xFF1F, kPwlSentenceEnd}, {0xFF21, 0xFF3A, kPwlLetter},      {0xFF41, 0xFF5A, kPwlLetter},
    {0xFF61, 0xFF61, kPwlSentenceEnd}, {0xFF66, 0xFF9F, kPwlLetter},
};

PWLKIND UnicodeKind(char32_t u)
{
    const PWLRANGE* pEnd = std::end(kPwlRanges);
    const PWLRANGE* p = std::upper_bound(std::begin(kPwlRanges), pEnd, u,
                                         [](char32_t v, const PWLRANGE& r) { return v < r.uFirst; });
    if (p == std::begin(kPwlRanges))
        return kPwlPunct;
    --p;
    return u <= p->uLast ? p->kind : kPwlPunct;
}

// The program's own characters: tab, line ends, no-break space, object and the private ones.
PWLKIND PrivateKind(WCHAR16 ch)
{
    switch (ch) {
    case 0xF909: return kPwlSpace;          // tab
    case 0xF920: return kPwlSpace;          // no-break space
    case 0xF90D: return kPwlParagraphEnd;
    case 0xF961: return kPwlPunct;          // an object stands as a sign of its own
    default: break;
    }
    // The other control characters (soft line end 0xF90A, hard page 0xF90C, ...) separate;
    // the private-use characters are symbols of a font.
    return ch < 0xF920 ? kPwlLineEnd : kPwlPunct;
}

// Whether ch belongs to a set whose characters are words of one character.
bool WordOfOne(WCHAR16 ch)
{
    const BYTE nSet = BYTE(ch >> 8);
    return CsIsDoubleByteSet(nSet) || nSet == 11;
}

// The punctuation of the double-byte sets: CJK punctuation and brackets, the vertical and small
// forms, the full-width signs. Their other characters (ideographs, kana, syllables, full-width
// letters) are words of one character.
bool DoubleBytePunct(char32_t u)
{
    return (u >= 0x3000 && u <= 0x3004) || (u >= 0x3008 && u <= 0x3020) || u == 0x3030 ||
           (u >= 0x303D && u <= 0x303F) || u == 0x30A0 || u == 0x30FB || (u >= 0xFE10 && u <= 0xFE6F) ||
           (u >= 0xFF00 && u <= 0xFFEF);
}

// The unit a character belongs to in its window.
enum UNIT : BYTE { kUnitSpace, kUnitWord, kUnitIdeograph, kUnitPunct };

bool WordKind(PWLKIND k)
{
    return k == kPwlLetter || k == kPwlDigit;
}

UNIT UnitAt(const WCHAR16 ach[7], int i)
{
    switch (PwlCharKind(ach[i])) {
    case kPwlLetter:
    case kPwlDigit:
        return kUnitWord;
    case kPwlApostrophe:
        // Inside a word only between two word characters ("don't", "l'homme").
        return (i > 0 && i < 6 && WordKind(PwlCharKind(ach[i - 1])) && WordKind(PwlCharKind(ach[i + 1])))
                   ? kUnitWord
                   : kUnitPunct;
    case kPwlIdeograph:
        return kUnitIdeograph;
    case kPwlPunct:
    case kPwlSentenceEnd:
        return kUnitPunct;
    default:
        return kUnitSpace;
    }
}

// Opening marks a sentence's first word may stand behind.
bool Opening(WCHAR16 ch)
{
    const char32_t u = CsToUnicode(ch);
    return u == '"' || u == '\'' || u == '(' || u == '[' || u == '{' || u == 0x00AB || u == 0x00BF ||
           u == 0x00A1 || u == 0x2018 || u == 0x201C || u == 0x201E || u == 0x2039;
}

// Whether the letter at ach[4] starts a sentence: before it, over spaces and opening marks, a
// sentence end or a paragraph end.
bool SentenceStart(const WCHAR16 ach[7])
{
    for (int j = 3; j >= 0; --j) {
        const PWLKIND k = PwlCharKind(ach[j]);
        if (k == kPwlSentenceEnd || k == kPwlParagraphEnd)
            return true;
        if (k == kPwlSpace || k == kPwlLineEnd || Opening(ach[j]))
            continue;
        return false;
    }
    return false;
}

}  // namespace

PWLKIND PwlCharKind(WCHAR16 ch)
{
    if (ch == 0)
        return kPwlNone;
    if ((ch >> 8) == kCsPrivateSet)
        return PrivateKind(ch);
    const char32_t u = CsToUnicode(ch);
    const PWLKIND k = u != 0 ? UnicodeKind(u) : kPwlPunct;
    if (!WordOfOne(ch) || k == kPwlSpace || k == kPwlSentenceEnd)
        return k;
    return k == kPwlPunct && DoubleBytePunct(u) ? kPwlPunct : kPwlIdeograph;
}

DWORD PwlBoundaryClass(const WCHAR16 ach[7])
{
    const UNIT x = UnitAt(ach, 3);
    const UNIT y = UnitAt(ach, 4);
    DWORD dw = 0;
    if (y == kUnitIdeograph)
        dw |= kPwlBoundaryStart;
    if (x == kUnitIdeograph)
        dw |= kPwlBoundaryEnd;
    if (x != y) {
        if (x == kUnitWord || x == kUnitPunct)
            dw |= kPwlBoundaryEnd;
        if (y == kUnitWord || y == kUnitPunct)
            dw |= kPwlBoundaryStart;
    }
    return dw;
}

DWORD PwlCharPairClass(const WCHAR16 ach[7])
{
    const WCHAR16 ch = ach[4];
    const PWLKIND k = PwlCharKind(ch);
    const UNIT before = UnitAt(ach, 3);
    const DWORD dwWordEnd = (before == kUnitWord || before == kUnitIdeograph) ? kPwlPairWordEnd : 0;
    const DWORD dwDouble = WordOfOne(ch) ? kPwlPairDoubleByte : 0;
    switch (UnitAt(ach, 4)) {
    case kUnitIdeograph:
        return kPwlPairDoubleByte | kPwlPairWordStart | kPwlPairWordEnd | kPwlPairLetter;
    case kUnitWord:
        if (k == kPwlDigit)
            return kPwlPairDigit;
        return kPwlPairLetter | (before != kUnitWord && SentenceStart(ach) ? kPwlPairCapital : 0);
    case kUnitPunct: {
        // A full stop between digits or letters ("3.5", "e.g") ends no sentence.
        const UNIT after = UnitAt(ach, 5);
        const bool fEnds = k == kPwlSentenceEnd && after != kUnitWord && after != kUnitIdeograph;
        return kPwlPairText | dwWordEnd | (fEnds ? kPwlPairSentenceEnd : 0) | dwDouble;
    }
    case kUnitSpace:
    default:
        if (k == kPwlNone)
            return 0;
        if (k == kPwlParagraphEnd)
            return kPwlPairParagraphEnd | dwWordEnd;
        return kPwlPairSpace | dwWordEnd | dwDouble;
    }
}

DWORD PwlCharClass(WCHAR16 ch)
{
    const WCHAR16 ach[7] = {0, 0, 0, 0, ch, 0, 0};
    return PwlCharPairClass(ach);
}
