// rvcvalues.cpp: the detail formatters that show plain values of a code: measures, switches,
// choices among the "~" parts of its name, counts, colours, fonts and the value lists built
// from them (tab sets, column definitions, templates).
#include "codes/rvcinternal.h"

#include "codes/codewords.h"
#include "core/unitsetting.h"
#include "dialogs/21/measuretext.h"
#include "dialogs/21/pointsize.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "files/htmlelement.h"
#include "format/fonts/cursorstate.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/heap.h"
#include "platform/win/winlocale.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// Turns the stored bytes of a document code into the readable detail of the reveal-codes text.
// RvcValueFormatter is the way in: it maps a format id to one of the formatters in the unnamed
// namespace. A formatter reads fields at fixed offsets with RvcByte and RvcWord, takes a negative
// answer as a missing field, and appends words, numbers and name parts to c.pOut. Name parts are
// cut from c.name, which uses the name up, so they are cut once and kept. The return value is 0
// except in FmtX8 and FmtX25, which can answer a show flag instead. The switches in g_rvc and the
// measure unit are shared state that changes what the same code shows.
int g_nRvcMeasureUnit = -1;

namespace {

constexpr UINT kStrColorNames = 6410;
constexpr int kUnitPoints = 4;
constexpr long kOnePointSize = 50;      // one point in 1/50 point
// Compared with the character count of the whole output text, not with a number of tabs, so text
// written before the list counts too.
constexpr int kTabListLimit = 100;
constexpr int kColumnListLimit = 70;
constexpr int kColumnCutAfter = 50;

void Sep(RVCCODE& c)
{
    RvcAppendWord(*c.pOut, kRvcWordSep);
}

void Word(RVCCODE& c, int n)
{
    RvcAppendWord(*c.pOut, n);
}

void Text(RVCCODE& c, const std::string& s)
{
    RvcAppend(*c.pOut, s);
}

void Num(RVCCODE& c, long l)
{
    RvcAppendNumber(*c.pOut, l);
}

// Part k of the name (1 = the first after the name), cutting as far as needed; the cutter moves
// only forward, so a formatter that needs parts out of order cuts them first.
struct RVCPARTS {
    std::string a[16];
    // The count is capped at 15, the last slot of the array. Building a second RVCPARTS on the
    // same name would continue after the parts already cut.
    explicit RVCPARTS(RVCNAME& n, int nCount) { RvcCutParts(n, a, nCount < 15 ? nCount : 15); }
    // An index outside 1 to 15 falls back to slot 0 instead of reading past the array.
    const std::string& operator[](int k) const { return a[(k >= 1 && k <= 15) ? k : 0]; }
};

int MeasureUnit()
{
    // A negative g_nRvcMeasureUnit means no unit of its own, so the program's unit applies. It is
    // looked up on each call, so a changed setting shows in the next measure formatted.
    return g_nRvcMeasureUnit >= 0 ? g_nRvcMeasureUnit : g_nAppUnitOfMeasure;
}

// ---- Measures ----

WORD FmtM1(RVCCODE& c)
{
    const long w = RvcWord(c, 7);
    if (w < 0)
        return 0;
    Sep(c);
    RvcAppendMeasure(*c.pOut, w);
    return 0;
}

// Same field as FmtM1, but read as a signed 16-bit value: 0xFFFF shows as minus one unit, not as
// 65535 units.
WORD FmtM2(RVCCODE& c)
{
    const long w = RvcWord(c, 7);
    if (w < 0)
        return 0;
    Sep(c);
    RvcFormatSignedMeasure(*c.pOut, WORD(w));
    return 0;
}

WORD FmtM3(RVCCODE& c)
{
    const int b7 = RvcByte(c, 7);
    const long w = RvcWord(c, 8);
    if (b7 < 0 || w < 0)
        return 0;
    Sep(c);
    // Byte 7 decides how the word at 8 is read: nonzero makes it an unsigned absolute measure,
    // zero a signed relative one.
    if (b7 != 0) {
        RvcAppendMeasure(*c.pOut, w);
        Text(c, " ");
        Word(c, kRvcWordAbsolute);
        return 0;
    }
    RvcFormatSignedMeasure(*c.pOut, WORD(w));
    Text(c, " ");
    Word(c, kRvcWordRelative);
    return 0;
}

WORD FmtM4(RVCCODE& c)
{
    const long w = RvcWord(c, 7);
    if (w < 0)
        return 0;
    RVCPARTS part(c.name, 1);
    Sep(c);
    // Zero is a value with its own wording here, so part 1 replaces the measure.
    if (w == 0)
        Text(c, part[1]);
    else
        RvcAppendMeasure(*c.pOut, w);
    // The word at 5 is the size of the data that starts at offset 7, as FmtX25 also reads it. A
    // size of 3 or more means there is data after the first word, and only then is the second
    // measure shown.
    const long n = RvcWord(c, 5);
    const long w9 = RvcWord(c, 9);
    if (n >= 3 && w9 >= 0) {
        Word(c, kRvcWordList);
        RvcAppendMeasure(*c.pOut, w9);
    }
    return 0;
}

// The locale's decimal separator, "." when it gives none.
WORD FmtM5(RVCCODE& c)
{
    const long lFraction = RvcWord(c, 7);
    const long lWhole = RvcWord(c, 9);
    if (lFraction < 0 || lWhole < 0)
        return 0;
    // The fraction is in 65535ths and is turned into hundredths. With 32768 this is 3276850 /
    // 65535 = 50, and with 65535 it is 100, which the next step carries into the whole part.
    long lHundredths = (lFraction * 100 + 50) / 65535;
    long lUnits = lWhole;
    // A fraction that rounds to a whole hundred carries into the whole part.
    if (lHundredths >= 100) {
        lHundredths -= 100;
        lUnits += 1;
    }
    // Pads to two digits first, so 5 hundredths read "05" and not "5". One trailing zero is then
    // cut: "50" becomes "5", and "00" becomes "0", so at least one decimal stays.
    std::string strDigits = (lHundredths < 10 ? "0" : "") + std::to_string(lHundredths);
    if (strDigits.size() == 2 && strDigits[1] == '0')
        strDigits.resize(1);
    Sep(c);
    Text(c, std::to_string(lUnits) + DlgDecimalSeparator() + strDigits);
    // The first two words fill 4 bytes of data from offset 7, so a size of 5 or more means a
    // further word at 11. It is shown in points whatever unit is set for measures.
    const long n = RvcWord(c, 5);
    const long w11 = RvcWord(c, 11);
    if (n >= 5 && w11 >= 0) {
        Word(c, kRvcWordList);
        Text(c, DlgFormatMeasure(LONG(w11), kUnitPoints));
    }
    return 0;
}

WORD FmtM6(RVCCODE& c)
{
    const int b7 = RvcByte(c, 7);
    if (b7 < 0)
        return 0;
    Sep(c);
    // Relies on the four words from kRvcWordLeft on being numbered in the order of the byte values
    // 0 to 3. A value above 3 adds no word, but the measure after it is still shown.
    if (b7 <= 3)
        Word(c, kRvcWordLeft + b7);
    const long w = RvcWord(c, 8);
    // A missing word (negative) and a zero one are both left out, together with their separator.
    if (w > 0) {
        Sep(c);
        RvcAppendMeasure(*c.pOut, w);
    }
    return 0;
}

// The word at 12 is shown before the one at 10, with part 1 between them, then the text stored
// from offset 17, at most 100 bytes of it.
WORD FmtM7(RVCCODE& c)
{
    const long w12 = RvcWord(c, 12);
    const long w10 = RvcWord(c, 10);
    if (w12 < 0 || w10 < 0)
        return 0;
    RVCPARTS part(c.name, 1);
    Sep(c);
    RvcAppendMeasure(*c.pOut, w12);
    Text(c, part[1]);
    RvcAppendMeasure(*c.pOut, w10);
    Sep(c);
    RvcAppendCodeText(c, 17, 100);
    return 0;
}

WORD FmtM8(RVCCODE& c)
{
    const long w = RvcWord(c, 8);
    if (w < 0)
        return 0;
    // This code replaces what was already written for it, so the opening bracket has to be written
    // again when brackets are on. The field is checked before the clearing, so a code cut short
    // keeps its earlier text.
    RvcTextClear(*c.pOut);
    if (g_rvc.fBrackets)
        Word(c, kRvcWordOpen);
    Word(c, kRvcWordPair);
    RvcAppendMeasure(*c.pOut, w);
    return 0;
}

// ---- Switches and choices ----

WORD FmtS(RVCCODE& c, int nOffset, int nMask, int nSet, int nClear)
{
    const int b = RvcByte(c, UINT(nOffset));
    if (b < 0)
        return 0;
    Sep(c);
    Word(c, (b & nMask) != 0 ? nSet : nClear);
    return 0;
}
WORD FmtS1(RVCCODE& c) { return FmtS(c, 7, 0xFF, kRvcWordOn, kRvcWordOff); }
WORD FmtS2(RVCCODE& c) { return FmtS(c, 7, 0xFF, kRvcWordYes, kRvcWordNo); }
WORD FmtS3(RVCCODE& c) { return FmtS(c, 17, 0x01, kRvcWordOn, kRvcWordOff); }

// A choice: b picks a part (a positive number) or a word (a negative number) from the table;
// values past the table take nOther.
WORD FmtChoice(RVCCODE& c, int b, std::initializer_list<int> choices, int nOther, int nParts)
{
    if (b < 0)
        return 0;
    // nParts has to cover the highest part number in choices and in nOther, since only that many
    // parts are cut.
    RVCPARTS part(c.name, nParts);
    // In FmtC2, for example, a byte of 4 picks entry 2 and shows part 2, while a byte of 7 lies
    // past the five entries and takes nOther, part 3.
    const int n = (size_t(b) < choices.size()) ? choices.begin()[b] : nOther;
    // Zero stands for no text at all, so the separator is left out too.
    if (n == 0)
        return 0;
    Sep(c);
    if (n > 0)
        Text(c, part[n]);
    else
        Word(c, -n);
    return 0;
}

WORD FmtC1(RVCCODE& c)
{
    const int b = RvcByte(c, 7);
    // Folds the byte into two cases, nonzero to part 1 and zero to part 2, and passes -1 on for a
    // missing byte. FmtC4 uses the same table with the cases the other way round.
    return FmtChoice(c, b < 0 ? -1 : (b != 0 ? 0 : 1), {1, 2}, 2, 2);
}
WORD FmtC2(RVCCODE& c) { return FmtChoice(c, RvcByte(c, 7), {-kRvcWordLeft, 1, -kRvcWordCenter, -kRvcWordRight, 2}, 3, 3); }
WORD FmtC3(RVCCODE& c)
{
    const int b = RvcByte(c, 7);
    return FmtChoice(c, b < 0 ? -1 : (b == 0 ? 0 : 1), {-kRvcWordSideBottom, 1}, 1, 1);
}
WORD FmtC4(RVCCODE& c)
{
    const int b = RvcByte(c, 7);
    return FmtChoice(c, b < 0 ? -1 : (b != 0 ? 1 : 0), {1, 2}, 2, 2);
}
WORD FmtC5(RVCCODE& c) { return FmtChoice(c, RvcByte(c, 7), {1, 2, 3, 4, 5, 6, 7}, 1, 7); }
WORD FmtC6(RVCCODE& c) { return FmtChoice(c, RvcByte(c, 7), {2, 1}, 3, 3); }
WORD FmtC7(RVCCODE& c) { return FmtChoice(c, RvcByte(c, 7), {-kRvcWordOff, 1}, 2, 2); }
WORD FmtC8(RVCCODE& c)
{
    const int b = RvcByte(c, 15);
    // Only the value 1 gives part 1; 0 and anything above 1 give part 2.
    return FmtChoice(c, b < 0 ? -1 : (b == 1 ? 0 : 1), {1, 2}, 2, 2);
}
WORD FmtC9(RVCCODE& c)
{
    const long w = RvcWord(c, 7);
    // Values above 2 end here, so no name part is cut for them and the nOther of 0 below is not
    // reached.
    if (w < 0 || w > 2)
        return 0;
    return FmtChoice(c, int(w), {1, 2, 3}, 0, 3);
}
// Adds one fixed word without a separator and reads no field, so it cannot fail on a short code.
// FmtK2 works alike.
WORD FmtK1(RVCCODE& c)
{
    Word(c, kRvcWordK1);
    return 0;
}
WORD FmtK2(RVCCODE& c)
{
    Word(c, kRvcWordK2);
    return 0;
}

// ---- Counts ----

WORD FmtN1(RVCCODE& c)
{
    const int b = RvcByte(c, 7);
    if (b < 0)
        return 0;
    Sep(c);
    // The byte counts 256ths, and 128 is added to round to the nearest percent: 85 gives 8628 /
    // 256 = 33, and 255 gives 25628 / 256 = 100.
    Num(c, (b * 100 + 128) / 256);
    Text(c, "%");
    return 0;
}
WORD FmtN2(RVCCODE& c)
{
    const int b = RvcByte(c, 7);
    if (b < 0)
        return 0;
    Sep(c);
    Num(c, b);
    Word(c, kRvcWordTimes);
    return 0;
}
// A number from a byte or a word, plus nAdd, or word 2 for 0 when fZeroOff.
WORD FmtNumber(RVCCODE& c, long lValue, long lAdd, bool fZeroOff)
{
    if (lValue < 0)
        return 0;
    Sep(c);
    // The test is on the stored value, before lAdd is added.
    if (fZeroOff && lValue == 0)
        Word(c, kRvcWordOff);
    else
        Num(c, lValue + lAdd);
    return 0;
}
WORD FmtN3(RVCCODE& c) { return FmtNumber(c, RvcByte(c, 7), 0, false); }
WORD FmtN4(RVCCODE& c) { return FmtNumber(c, RvcByte(c, 7), 1, false); }
WORD FmtN5(RVCCODE& c) { return FmtNumber(c, RvcWord(c, 12), 0, false); }
WORD FmtN6(RVCCODE& c) { return FmtNumber(c, RvcByte(c, 7), 0, false); }
// The word at 9 comes before the word at 7 in the text, the reverse of their order in the code.
WORD FmtN7(RVCCODE& c)
{
    const long w9 = RvcWord(c, 9);
    const long w7 = RvcWord(c, 7);
    if (w9 < 0 || w7 < 0)
        return 0;
    Sep(c);
    Num(c, w9);
    Word(c, kRvcWordList);
    Num(c, w7);
    return 0;
}
WORD FmtN8(RVCCODE& c)
{
    const int b7 = RvcByte(c, 7);
    const int b8 = RvcByte(c, 8);
    if (b7 < 0 || b8 < 0)
        return 0;
    Sep(c);
    // One by one is shown as off; any other pair shows both numbers.
    if (b7 == 1 && b8 == 1) {
        Word(c, kRvcWordOff);
        return 0;
    }
    Num(c, b7);
    Word(c, kRvcWordPair);
    Num(c, b8);
    return 0;
}
WORD FmtN9(RVCCODE& c) { return FmtNumber(c, RvcWord(c, 7), 0, true); }
WORD FmtN10(RVCCODE& c)
{
    const long w = RvcWord(c, 7);
    // A missing word has to be passed on as -1 explicitly, because -1 / 2 is 0 in C++ and would
    // show as off. A stored 1 also halves to 0 and does show as off.
    return FmtNumber(c, w < 0 ? -1 : w / 2, 0, true);
}
WORD FmtN11(RVCCODE& c) { return FmtNumber(c, RvcWord(c, 7), 0, false); }

// ---- Colours and fonts ----

WORD FmtColorAt(RVCCODE& c, UINT uOffset)
{
    const int r = RvcByte(c, uOffset);
    const int g = RvcByte(c, uOffset + 1);
    const int b = RvcByte(c, uOffset + 2);
    if (r < 0 || g < 0 || b < 0)
        return 0;
    RvcAppendColorName(*c.pOut, BYTE(r), BYTE(g), BYTE(b));
    return 0;
}
WORD FmtR1(RVCCODE& c) { return FmtColorAt(c, 7); }
WORD FmtR2(RVCCODE& c) { return FmtColorAt(c, 1); }
// A value of 255 in the byte after the colour suppresses the colour altogether.
WORD FmtR3(RVCCODE& c)
{
    const int b10 = RvcByte(c, 10);
    if (b10 < 0 || b10 == 255)
        return 0;
    return FmtColorAt(c, 7);
}

// The face (and style) of the font a code names: false when the word at offset 12 is 0xFFFF or
// the font-list number at offset 14 names no font.
bool FontNames(RVCCODE& c, std::u16string* pFace, std::u16string* pStyle)
{
    const long w12 = RvcWord(c, 12);
    const long w14 = RvcWord(c, 14);
    if (w12 < 0 || w14 < 0 || w12 == 0xFFFF)
        return false;
    (void)DspGetFontFaceNames(WORD(w14), pFace, pStyle);
    // The answer rests on the face alone; a font without a style name still counts as found.
    return !pFace->empty();
}

// The first name (the face) a font packet stores after its 24-byte header; empty when the packet
// is missing, not a font packet, or stores no names.
std::u16string StoredFontName(long wId)
{
    constexpr LONG kFontHeader = kEngFontHeaderBytes;
    constexpr LONG kFontNameLengthAt = kEngFontNameLengthAt;
    std::u16string str;
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    // The packet's type is checked before it is read, so the bytes of another kind of packet are
    // not taken for a font name. A wId of -1, from a missing field, ends here as well.
    if (wId <= 0 || pArea == nullptr || getPrefixType(pArea, DWORD(wId)) != kEngFontPacketType)
        return str;
    LONG cb = 0;
    BYTE* p = RvcReadPacket(WORD(wId), &cb);
    if (p == nullptr)
        return str;
    // The length of the names is read only when the whole header is there. That length is then
    // held to the bytes that follow the header: with a stored length of 40 and a packet of 44
    // bytes, 20 bytes are walked.
    if (cb >= kFontHeader) {
        const LONG cbNames = std::min<LONG>(LONG(p[kFontNameLengthAt] | (p[kFontNameLengthAt + 1] << 8)), cb - kFontHeader);
        // Walks 16-bit units, low byte first, up to the first zero. The at + 1 test keeps an odd
        // last byte from being read as half a character.
        for (LONG at = kFontHeader; at + 1 < kFontHeader + cbNames; at += 2) {
            const char16_t ch = char16_t(p[at] | (p[at + 1] << 8));
            if (ch == 0)
                break;
            str += ch;
        }
    }
    // The buffer from RvcReadPacket is released here on every path that received one, so a new
    // early return above needs its own release.
    EngHeapFree(p);
    return str;
}

void Wide(RVCCODE& c, const std::u16string& s)
{
    // The cast relies on WCHAR16 having the size and layout of char16_t.
    RvcAppendWideText(*c.pOut, reinterpret_cast<const WCHAR16*>(s.c_str()), s.size());
}

WORD FmtF1(RVCCODE& c)
{
    std::u16string strFace;
    std::u16string strStyle;
    Sep(c);
    if (!FontNames(c, &strFace, &strStyle)) {
        Word(c, kRvcWordNoFont);
        return 0;
    }
    Wide(c, strFace);
    if (!g_rvc.fDetail)
        return 0;
    if (!strStyle.empty()) {
        Text(c, " ");
        Wide(c, strStyle);
    }
    // The font asked for, when another one is used: the document's font list keeps each font
    // packet's names, so the packet the code names gives the name stored for it.
    const std::u16string strAsked = RvcListCount(c) > 0 ? StoredFontName(RvcWord(c, 6)) : std::u16string();
    // Only the start of the asked name is compared, so a stored name that adds a style is no
    // difference: used "Arial" and asked "Arial Bold" adds nothing. Used "Arial Black" and asked
    // "Arial" does differ, and the asked name is added in brackets.
    if (!strAsked.empty() && strAsked.compare(0, strFace.size(), strFace) != 0) {
        Text(c, " ");
        Word(c, kRvcWordOpen);
        Wide(c, strAsked);
        Word(c, kRvcWordClose);
    }
    return 0;
}

WORD FmtF2(RVCCODE& c)
{
    std::u16string strFace;
    std::u16string strStyle;
    Sep(c);
    const long lAsked = RvcWord(c, 10);
    if (!FontNames(c, &strFace, &strStyle) || lAsked < 0) {
        Word(c, kRvcWordNoFont);
        return 0;
    }
    RVCPARTS part(c.name, 1);
    Text(c, DlgFormatPointSize(WORD(lAsked)));
    const long lUsed = RvcWord(c, 16);
    // Sizes are in 1/50 point, and the used size is added only when it is more than one point away
    // in either direction. Asked 600 and used 650 shows 12 points alone; used 651 adds the second
    // size.
    if (lUsed >= 0 && (lUsed - lAsked > kOnePointSize || lAsked - lUsed > kOnePointSize)) {
        Text(c, " ");
        Word(c, kRvcWordOpen);
        Text(c, DlgFormatPointSize(WORD(lUsed)));
        Word(c, kRvcWordClose);
        Text(c, " ");
    }
    Text(c, part[1]);
    return 0;
}

// ---- Value lists ----

// The secondary kinds of the HTML markup codes and their texts.
struct RVCKIND {
    UINT uKind;
    UINT uText;
};
// Searched from the start to the first match, so the order does not matter (146 stands before
// 145). Kinds 144 and 146 share one text. A kind not listed here makes FmtX2 show nothing.
constexpr RVCKIND kRvcHtmlKinds[] = {
    {16, 3043}, {32, 3044}, {33, 3045}, {34, 3046}, {36, 3047}, {38, 3048}, {40, 3049}, {41, 3050},
    {42, 3051}, {43, 3052}, {44, 3053}, {47, 3054}, {48, 3055}, {49, 3056}, {50, 3057}, {51, 3058},
    {52, 3059}, {54, 3060}, {55, 3061}, {56, 3062}, {57, 3063}, {59, 3064}, {80, 3065}, {81, 3066},
    {82, 3067}, {83, 3068}, {84, 3069}, {85, 3070}, {96, 3071}, {97, 3072}, {112, 3073},
    {128, 3074}, {129, 3075}, {144, 3076}, {146, 3076}, {145, 3077}, {160, 3078}, {161, 3079},
    {162, 3080}, {163, 3081}, {164, 3082}, {165, 3083}, {166, 3084}, {176, 3085}, {177, 3086},
    {178, 3087}, {179, 3088}, {180, 3089}, {181, 3090}, {192, 3091}, {193, 3092}, {194, 3093},
    {195, 3094}, {197, 3095}, {198, 3096}, {200, 3097}, {201, 3098}, {202, 3099}, {208, 3100},
    {209, 3101}, {210, 3102}, {211, 3103}, {212, 3104}, {213, 3105}, {214, 3106}, {215, 3107},
    {216, 3108}, {217, 3109}, {240, 3110}, {242, 3111}, {243, 3112}, {244, 3113}, {245, 3114},
    {246, 3115}, {247, 3116}, {248, 3117}, {249, 3118}, {250, 3119}, {251, 3120}, {252, 3121},
};

// An input element's type, read from its attribute packet (the second listed packet when the
// code lists two, else the first): the part of the kind's text that names it, in brackets.
void AppendInputType(RVCCODE& c, const std::string& strKind)
{
    const int n = RvcListCount(c);
    if (n == 0)
        return;
    const long wPacket = RvcWord(c, n >= 2 ? 8 : 6);
    if (wPacket <= 0)
        return;
    CHTMLElement element;
    element.LoadAttributes(0, WORD(wPacket));
    // Input types 1 to 6 and 8 name parts 1, 5, 2, 3, 6, 7 and 4.
    static const int kPartOfType[9] = {0, 1, 5, 2, 3, 6, 7, 0, 4};
    const DWORD dwType = element.InputType();
    // The range test comes first because it guards the table index. Types 0 and 7 have no part and
    // add no brackets.
    if (dwType >= 9 || kPartOfType[dwType] == 0)
        return;
    // The kind's text gets a cutter of its own, so c.name is left as it was.
    RVCNAME name;
    std::snprintf(name.sz, sizeof name.sz, "%s", strKind.c_str());
    (void)RvcNextPart(name);   // the kind's own name
    std::string part[8];
    RvcCutParts(name, part, 7);
    Word(c, kRvcWordOpen);
    Text(c, part[kPartOfType[dwType]]);
    Word(c, kRvcWordClose);
}

// HTML markup: a kind number from the subgroup or the first data word; small kinds name a part
// of the code's own name, larger ones the first part of their own text.
WORD FmtX2(RVCCODE& c)
{
    long lKind = 0;
    if (c.bSub == 0x5C)
        lKind = 1;
    else if (c.bSub == 0x5D)
        lKind = 2;
    else {
        const int n = RvcListCount(c);
        // List entries are two bytes each from offset 6, followed by a size word and then the
        // data. Two entries fill 6 to 9, the size is at 10 and the kind at 12; without a list the
        // data starts at 7.
        lKind = RvcWord(c, n > 0 ? 2 * UINT(n) + 8 : 7);
    }
    if (lKind < 0)
        return 0;
    if (lKind <= 13) {
        // Kind k is part k + 2, shown after part 1. The limit of 13 fits RVCPARTS exactly: kind 13
        // needs part 15, the last it can hold.
        RVCPARTS part(c.name, int(lKind) + 2);
        Sep(c);
        Text(c, part[1]);
        Text(c, part[int(lKind) + 2]);
        return 0;
    }
    for (const RVCKIND& k : kRvcHtmlKinds) {
        if (k.uKind != UINT(lKind))
            continue;
        const std::string s = WresLoadText(kWresModuleLanguage, k.uText);
        Sep(c);
        Text(c, s.substr(0, s.find('~')));
        if (k.uKind == kWebElemInput)
            AppendInputType(c, s);
        return 0;
    }
    return 0;
}

// A tab position: relative ones as the signed distance from the margin, "+" right of it.
void TabPosition(RVCCODE& c, long lPos, bool fRelative, long lMargin)
{
    if (!fRelative) {
        RvcFormatSignedMeasure(*c.pOut, WORD(lPos));
        return;
    }
    const long lDiff = lPos - lMargin;
    if (lDiff > 0)
        Text(c, "+");
    // The difference is cut to 16 bits, and RvcFormatSignedMeasure restores the sign. Position 600
    // with margin 1200 gives -600, stored as 0xFDA8 and shown as "-" and the measure of 600. A
    // difference of zero gets no sign.
    RvcFormatSignedMeasure(*c.pOut, WORD(lDiff & 0xFFFF));
}

WORD FmtX1(RVCCODE& c)
{
    RVCPARTS part(c.name, 6);
    const int b7 = RvcByte(c, 7);
    const long lMargin = RvcWord(c, 8);
    const int nGroups = RvcByte(c, 10);
    if (b7 < 0 || lMargin < 0 || nGroups < 0)
        return 0;
    const bool fRelative = b7 != 0;
    // Kind byte to the part of its word: left, center, right, decimal, dot-decimal.
    static const int kKindPart[5] = {1, 3, 2, 4, 5};
    RVCTEXT& t = *c.pOut;
    Sep(c);
    Word(c, fRelative ? kRvcWordRelative : kRvcWordAbsolute);
    // Repeated tabs are counted on from the last position, so before any tab that is the margin
    // for relative tabs and 0 for absolute ones.
    long lPrev = fRelative ? lMargin : 0;
    int nPrevKind = 0;
    bool fFirst = true;
    // Checked after each entry, so the entry that passes the limit is still complete and the
    // ellipsis follows it. A true answer ends the whole formatter, not just the inner loop.
    auto fnCut = [&]() {
        if (t.nChars <= kTabListLimit)
            return false;
        Word(c, kRvcWordEllipsis);
        return true;
    };
    for (int i = 0; i < nGroups; ++i) {
        // Groups are three bytes from offset 11: a kind or count byte, then a word. With the high
        // bit clear the word is a tab position; with it set the word is a distance to repeat.
        const UINT uAt = 11 + 3 * UINT(i);
        const int b = RvcByte(c, uAt);
        const long p = RvcWord(c, uAt + 1);
        if (b < 0 || p < 0)
            return 0;
        if ((b & 0x80) == 0) {
            Word(c, fFirst ? kRvcWordSep : kRvcWordList);
            fFirst = false;
            TabPosition(c, p, fRelative, lMargin);
            // Kinds above 4 take part 1, the word for kind 0. The part is remembered because
            // repeated tabs take the kind of the tab before them.
            nPrevKind = (b & 0x7F) < 5 ? kKindPart[b & 0x7F] : 1;
            Text(c, part[nPrevKind]);
            lPrev = p;
            if (fnCut())
                return 0;
            continue;
        }
        // With just two groups the repeat is shown as part 6 and its distance, and the tabs are
        // not written out one by one.
        if (nGroups == 2) {
            Word(c, kRvcWordList);
            Text(c, part[6]);
            RvcAppendMeasure(t, p);
            if (fnCut())
                return 0;
            continue;
        }
        // The low seven bits are the number of repeats. After a tab at 600, a group of 0x83 with
        // distance 600 shows tabs at 1200, 1800 and 2400.
        for (int n = 0; n < (b & 0x7F); ++n) {
            lPrev += p;
            Word(c, kRvcWordList);
            TabPosition(c, lPrev & 0xFFFF, fRelative, lMargin);
            // A repeat that comes before any single tab has no kind to take over and uses part 1.
            Text(c, part[nPrevKind != 0 ? nPrevKind : 1]);
            if (fnCut())
                return 0;
        }
    }
    return 0;
}

WORD FmtX3(RVCCODE& c)
{
    RVCPARTS part(c.name, 8);
    const int nCount = RvcByte(c, 12);
    const int b7 = RvcByte(c, 7);
    if (nCount < 0 || b7 < 0)
        return 0;
    Sep(c);
    // One column is the same as no columns, so it shows as off.
    if (nCount == 1) {
        Word(c, kRvcWordOff);
        return 0;
    }
    switch (b7) {
    case 0: Text(c, part[2]); break;
    case 1: Text(c, part[1]); Text(c, part[2]); break;
    case 2: Text(c, part[3]); break;
    case 3: Text(c, part[3]); Text(c, part[4]); break;
    default: break;
    }
    Word(c, kRvcWordList);
    Text(c, part[5]);
    Sep(c);
    Num(c, nCount);
    RVCTEXT& t = *c.pOut;
    for (int i = 0; i < nCount; ++i) {
        // Tested before each column, so a column once begun is written to its end and the text can
        // pass the limit by that much.
        if (t.nChars >= kColumnListLimit) {
            if (t.nChars > kColumnCutAfter)
                Word(c, kRvcWordEllipsis);
            return 0;
        }
        // Each column takes six bytes: width word, width flag, gutter word, gutter flag. The
        // second column therefore starts at 19 and its gutter at 22.
        const UINT uAt = 13 + 6 * UINT(i);
        const long lWidth = RvcWord(c, uAt);
        const int bWidthFlag = RvcByte(c, uAt + 2);
        const long lGutter = RvcWord(c, uAt + 3);
        const int bGutterFlag = RvcByte(c, uAt + 5);
        if (lWidth < 0 || bWidthFlag < 0)
            return 0;
        Word(c, kRvcWordList);
        Text(c, part[6]);
        Word(c, kRvcWordOpen);
        // A zero flag shows part 8 in place of the measure; the gutter below follows the same
        // rule.
        if (bWidthFlag == 0)
            Text(c, part[8]);
        else
            RvcAppendMeasure(t, lWidth);
        Word(c, kRvcWordClose);
        // The last column has no gutter. Leaving before the gutter check also lets a code that
        // ends right after its last width show completely.
        if (i + 1 == nCount)
            break;
        if (lGutter < 0 || bGutterFlag < 0)
            return 0;
        Word(c, kRvcWordList);
        Text(c, part[7]);
        Word(c, kRvcWordOpen);
        if (bGutterFlag == 0)
            Text(c, part[8]);
        else
            RvcAppendMeasure(t, lGutter);
        Word(c, kRvcWordClose);
    }
    return 0;
}

WORD FmtX4(RVCCODE& c)
{
    RVCPARTS part(c.name, 7);
    const long w = RvcWord(c, 7);
    if (w < 0)
        return 0;
    // One row for each bit from bit 0 up: the part to show, then a second part that qualifies it,
    // or 0 for none. A word of 0x0005 shows part 1, the list word, then part 3 and part 6. Higher
    // bits are ignored.
    static const int kBitParts[8][2] = {{1, 0}, {2, 1}, {3, 6}, {3, 7}, {4, 6}, {4, 7}, {5, 6}, {5, 7}};
    bool fFirst = true;
    for (int i = 0; i < 8; ++i) {
        if ((w & (1 << i)) == 0)
            continue;
        if (fFirst)
            Sep(c);
        else
            Word(c, kRvcWordList);
        fFirst = false;
        Text(c, part[kBitParts[i][0]]);
        if (kBitParts[i][1] != 0) {
            Text(c, " ");
            Text(c, part[kBitParts[i][1]]);
        }
    }
    return 0;
}

WORD FmtX5(RVCCODE& c)
{
    const long w8 = RvcWord(c, 8);
    // The position byte has two places, chosen by the word at 8: byte 32 from 23 up, otherwise
    // byte 17. A missing word reads byte 17 too, but the next test ends the call.
    const int b = RvcByte(c, w8 >= 23 ? 32 : 17);
    if (w8 < 0 || b < 0)
        return 0;
    // Position byte to one word, or two separated by a blank.
    static const int kRvcWords[11][2] = {
        {kRvcWordTop, 0}, {kRvcWordLeft, 0}, {kRvcWordCenter, 0}, {kRvcWordRight, 0}, {kRvcWordSideTop, kRvcWordBottom},
        {kRvcWordLeft, 0}, {kRvcWordCenter, 0}, {kRvcWordRight, 0}, {kRvcWordSideBottom, kRvcWordBottom},
        {kRvcWordSideTop, kRvcWordInside}, {kRvcWordSideBottom, kRvcWordInside}};
    // The table has rows for 0 to 10; a larger value shows nothing, not even a separator.
    if (b > 10)
        return 0;
    Sep(c);
    Word(c, kRvcWords[b][0]);
    if (kRvcWords[b][1] != 0) {
        Text(c, " ");
        Word(c, kRvcWords[b][1]);
    }
    return 0;
}

WORD FmtX6(RVCCODE& c)
{
    const int b7 = RvcByte(c, 7);
    const int b8 = RvcByte(c, 8);
    const int b9 = RvcByte(c, 9);
    if (b7 < 0 || b8 < 0 || b9 < 0)
        return 0;
    Sep(c);
    // Byte 7 is the low half of the character and byte 8 the high half: 0x41 and 0x04 make 0x0441.
    RvcAppendWideChar(*c.pOut, WCHAR16(b7 | (b8 << 8)));
    // A character outside the single-byte set names its set and number in the detail mode.
    if (b8 != 0 && g_rvc.fDetail) {
        Sep(c);
        Num(c, b8);
        Word(c, kRvcWordList);
        Num(c, b7);
    }
    Word(c, kRvcWordPair);
    Num(c, b9);
    return 0;
}

WORD FmtX7(RVCCODE& c)
{
    const BYTE s = c.bSub;
    UINT uTemplate = 5679;
    // The low three bits are masked off because they do not choose the template; bits 0 and 1 are
    // tested on their own below. Subgroup 0x11 counts as 0x10 and takes text 5661.
    switch (s & 0xF8) {
    case 0x00: uTemplate = 5657; break;
    case 0x10: uTemplate = 5661; break;
    case 0x18: uTemplate = 5659; break;
    case 0x30: uTemplate = 5663; break;
    case 0x38: uTemplate = 5665; break;
    case 0x40: uTemplate = 5667; break;
    case 0x48: uTemplate = 5669; break;
    case 0x50: uTemplate = 5671; break;
    case 0x80: uTemplate = 5673; break;
    case 0x90: uTemplate = 5675; break;
    case 0xD0: uTemplate = 5677; break;
    default: break;
    }
    // No name part was written for this code: the cutter still stands before the name, which
    // is part 0 here, and the template's parts follow it.
    const int b4 = RvcByte(c, 4);
    // The sign is tested first because a missing byte comes back negative, and a negative number
    // such as -1 would have the 0x40 bit set.
    const bool fAuto = b4 > 0 && (b4 & 0x40) != 0;
    std::string name[10];
    name[0] = RvcNextPart(c.name);
    RvcCutParts(c.name, name, 9);
    if ((s & 0x02) != 0)
        Word(c, kRvcWordEllipsis);
    const std::string strTemplate = WresLoadText(kWresModuleLanguage, uTemplate);
    // The template is text with placeholders. Byte 1 is the name itself, byte 2 the automatic word
    // or part 1, bytes 3 to 9 are parts 2 to 8, and "a" is part 9. The letters c, l and r stand
    // for alignment words, so a template cannot hold these four letters as plain text.
    for (char ch : strTemplate) {
        const BYTE b = BYTE(ch);
        if (b == 1) {
            Text(c, name[0]);
        } else if (b == 2) {
            if (fAuto)
                Word(c, kRvcWordAuto);
            else if ((s & 0x01) == 0)
                Text(c, name[1]);
        } else if (b >= 3 && b <= 9) {
            Text(c, name[b - 1]);
        } else if (ch == 'a') {
            Text(c, name[9]);
        } else if (ch == 'c') {
            Word(c, kRvcWordCenter);
        } else if (ch == 'l') {
            Word(c, kRvcWordLeft);
        } else if (ch == 'r') {
            Word(c, kRvcWordRight);
        } else {
            char sz[2] = {ch, 0};
            Text(c, sz);
        }
    }
    return 0;
}

WORD FmtX8(RVCCODE& c)
{
    const int b1 = RvcByte(c, 1);
    const int b2 = RvcByte(c, 2);
    if (b1 < 0 || b2 < 0)
        return 0;
    RvcAppendWideChar(*c.pOut, WCHAR16(b1 | (b2 << 8)));
    // Outside the detail mode the character alone is the result, and the answer tells the caller
    // so. The detail mode adds the high byte and the low byte as numbers.
    if (!g_rvc.fDetail)
        return kRvcShowChar;
    Sep(c);
    Num(c, b2);
    Word(c, kRvcWordList);
    Num(c, b1);
    return 0;
}

WORD FmtX22(RVCCODE& c)
{
    const int b7 = RvcByte(c, 7);
    const int b8 = RvcByte(c, 8);
    if (b7 < 0 || b8 < 0)
        return 0;
    Sep(c);
    for (int b : {b7, b8}) {
        // The letters are plain ASCII in the code; anything else shows as a blank.
        RvcAppendWideChar(*c.pOut, WCHAR16(b >= 0x20 && b < 0x7F ? b : ' '));
    }
    return 0;
}

WORD FmtX23(RVCCODE& c)
{
    RVCPARTS part(c.name, 7);
    const int b7 = RvcByte(c, 7);
    const int b8 = RvcByte(c, 8);
    const int b9 = RvcByte(c, 9);
    const long w10 = RvcWord(c, 10);
    if (b7 < 0 || b8 < 0 || b9 < 0 || w10 < 0)
        return 0;
    Sep(c);
    Text(c, part[(b8 & 0x01) != 0 ? 1 : 2]);
    Word(c, kRvcWordPair);
    switch (b7) {
    case 0: Word(c, kRvcWordLeft); break;
    case 1: Text(c, part[3]); break;
    case 2: Word(c, kRvcWordCenter); break;
    case 3: Word(c, kRvcWordRight); break;
    case 4: Text(c, part[4]); break;
    default: break;
    }
    Word(c, kRvcWordPair);
    // Read as signed 16 bits: 0xFDA8 is -600 and shows part 6 with the measure of 600. The
    // negation below is done in long, so -32768 is turned round without overflow.
    const short sValue = short(WORD(w10));
    if (sValue == 0) {
        Word(c, kRvcWordTop);
    } else {
        Text(c, part[sValue < 0 ? 6 : 5]);
        RvcAppendMeasure(*c.pOut, sValue < 0 ? -long(sValue) : long(sValue));
    }
    Word(c, kRvcWordPair);
    Num(c, b9);
    Word(c, kRvcWordTimes);
    if ((b8 & 0x02) != 0) {
        Word(c, kRvcWordPair);
        Text(c, part[7]);
    }
    return 0;
}

WORD FmtX24(RVCCODE& c)
{
    RVCPARTS part(c.name, 7);
    const int b = RvcByte(c, 7);
    if (b < 0)
        return 0;
    Sep(c);
    // Bit 0 clear is off. Otherwise bits 1 and 2 choose among parts 1 to 4, so 0x0B (bits 0, 1 and
    // 3) shows part 4, followed by part 5. The texts for bits 3 and 4 are added even when the word
    // is off.
    if ((b & 0x01) == 0)
        Word(c, kRvcWordOff);
    else if ((b & 0x02) == 0)
        Text(c, part[(b & 0x04) != 0 ? 1 : 2]);
    else if ((b & 0x04) != 0)
        Text(c, part[3]);
    else
        Text(c, part[4]);
    Word(c, kRvcWordPair);
    Text(c, " ");
    Text(c, part[(b & 0x08) != 0 ? 5 : 6]);
    if ((b & 0x10) != 0) {
        Word(c, kRvcWordPair);
        Text(c, " ");
        Text(c, part[7]);
    }
    return 0;
}

// The soft line ends: a code whose stored text holds a 0x8D byte shows part 1 alone.
WORD FmtX25(RVCCODE& c)
{
    const int n = RvcListCount(c);
    // The size word follows the list when there is one, else it stands at 5; the data begins two
    // bytes after it.
    const UINT uSizeAt = n > 0 ? 6 + 2 * UINT(n) : 5;
    const long cbData = RvcWord(c, uSizeAt);
    if (cbData < 0)
        return kRvcShowPlaceOnly;
    const UINT uStart = uSizeAt + 2;
    // The stored size is held to what the code really contains, so a size that is too large cannot
    // carry the walk past the end.
    const UINT uEnd = std::min<UINT>(uStart + UINT(cbData), RvcFieldLimit(c));
    for (UINT u = uStart; u < uEnd;) {
        const int b = RvcByte(c, u);
        if (b < 0)
            break;
        if (b == 0x8D) {
            RVCPARTS part(c.name, 1);
            RvcTextClear(*c.pOut);
            if (g_rvc.fBrackets)
                Word(c, kRvcWordOpen);
            Text(c, part[1]);
            return 0;
        }
        // Walk code by code: variable-length codes by their stored size, the rest by their table.
        UINT cb = 1;
        if (b >= 0xD0 && b <= 0xEF) {
            const long w = RvcWord(c, u + 2);
            // Stepping by whole codes keeps a 0x8D inside another code's data from being taken for
            // a match. A code at 20 with a stored size of 12 leads on to 32. A size below 7 or a
            // missing one steps a single byte, so the loop still moves forward.
            cb = w >= 7 ? UINT(w) : 1;
        } else if (b >= 0xF0) {
            cb = 4;
        }
        u += cb;
    }
    return kRvcShowPlaceOnly;
}

} // namespace

// ---- Shared value routines ----

// 16-bit text stored in the code from uOffset: at most cbLimit bytes and never past the code's
// data; word 11 when the text did not end inside the limit.
void RvcAppendCodeText(RVCCODE& c, UINT uOffset, UINT cbLimit)
{
    cbLimit = std::min<UINT>(cbLimit, kRvcCodeTextMax);
    const UINT cbData = RvcFieldLimit(c);
    // Ends quietly at a zero character or at the end of the data. A limit of 100 bytes gives at
    // most 50 characters.
    for (UINT cb = 0; cb < cbLimit; cb += 2) {
        if (uOffset + cb + 2 > cbData)
            return;
        const long w = RvcWord(c, uOffset + cb);
        if (w <= 0)
            return;
        RvcAppendWideChar(*c.pOut, WCHAR16(w));
    }
    // Reached only when the limit filled up without an end. It looks at the next character and
    // adds the ellipsis only if there is one, so text that fits exactly gets none.
    if (uOffset + cbLimit + 2 <= cbData && RvcWord(c, uOffset + cbLimit) > 0)
        RvcAppendWord(*c.pOut, kRvcWordEllipsis);
}



void RvcAppendMeasure(RVCTEXT& t, long lValue)
{
    RvcAppend(t, DlgFormatMeasure(LONG(lValue), MeasureUnit()));
}

void RvcFormatSignedMeasure(RVCTEXT& t, WORD wValue)
{
    if ((wValue & 0x8000) == 0) {
        RvcAppendMeasure(t, wValue);
        return;
    }
    RvcAppend(t, "-");
    // Two's complement by hand: 0xFFFF gives 1, and 0x8000 gives 32768, which would not fit a
    // signed 16-bit value.
    RvcAppendMeasure(t, 0x10000L - long(wValue));
}

void RvcAppendColorName(RVCTEXT& t, BYTE bRed, BYTE bGreen, BYTE bBlue)
{
    // The order is tied to the resource text: row i is named by part[3 + i], after the three
    // component labels. Orange-like 255, 127, 0 is row 8 and takes part[11]. Only an exact match
    // gets a name; 254, 0, 0 is shown by its three numbers.
    static const BYTE kNamed[11][3] = {
        {0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0},
        {255, 0, 255}, {0, 255, 255}, {255, 127, 0}, {127, 127, 127}, {127, 63, 0}};
    RvcAppendWord(t, kRvcWordSep);
    RVCNAME parts;
    const std::string strNames = WresLoadText(kWresModuleLanguage, kStrColorNames);
    std::strncpy(parts.sz, strNames.c_str(), sizeof parts.sz - 1);
    std::string part[15];
    for (std::string& s : part)
        s = RvcNextPart(parts);
    // part[0] is part 1 of the text.
    for (int i = 0; i < 11; ++i) {
        if (kNamed[i][0] == bRed && kNamed[i][1] == bGreen && kNamed[i][2] == bBlue) {
            RvcAppend(t, part[3 + i]);
            return;
        }
    }
    RvcAppend(t, part[0]);
    RvcAppendNumber(t, bRed);
    RvcAppendWord(t, kRvcWordList);
    RvcAppend(t, part[1]);
    RvcAppendNumber(t, bGreen);
    RvcAppendWord(t, kRvcWordList);
    RvcAppend(t, part[2]);
    RvcAppendNumber(t, bBlue);
}

// Answers null for an id without a case here, so a caller has to test the result before calling
// it. The formatters are local to the unnamed namespace, so a new one can be reached through this
// function only after it gets a case.
RVCFORMATTER RvcValueFormatter(RVCFMT f)
{
    switch (f) {
    case kRvcFmtM1: return FmtM1;
    case kRvcFmtM2: return FmtM2;
    case kRvcFmtM3: return FmtM3;
    case kRvcFmtM4: return FmtM4;
    case kRvcFmtM5: return FmtM5;
    case kRvcFmtM6: return FmtM6;
    case kRvcFmtM7: return FmtM7;
    case kRvcFmtM8: return FmtM8;
    case kRvcFmtS1: return FmtS1;
    case kRvcFmtS2: return FmtS2;
    case kRvcFmtS3: return FmtS3;
    case kRvcFmtC1: return FmtC1;
    case kRvcFmtC2: return FmtC2;
    case kRvcFmtC3: return FmtC3;
    case kRvcFmtC4: return FmtC4;
    case kRvcFmtC5: return FmtC5;
    case kRvcFmtC6: return FmtC6;
    case kRvcFmtC7: return FmtC7;
    case kRvcFmtC8: return FmtC8;
    case kRvcFmtC9: return FmtC9;
    case kRvcFmtK1: return FmtK1;
    case kRvcFmtK2: return FmtK2;
    case kRvcFmtN1: return FmtN1;
    case kRvcFmtN2: return FmtN2;
    case kRvcFmtN3: return FmtN3;
    case kRvcFmtN4: return FmtN4;
    case kRvcFmtN5: return FmtN5;
    case kRvcFmtN6: return FmtN6;
    case kRvcFmtN7: return FmtN7;
    case kRvcFmtN8: return FmtN8;
    case kRvcFmtN9: return FmtN9;
    case kRvcFmtN10: return FmtN10;
    case kRvcFmtN11: return FmtN11;
    case kRvcFmtR1: return FmtR1;
    case kRvcFmtR2: return FmtR2;
    case kRvcFmtR3: return FmtR3;
    case kRvcFmtF1: return FmtF1;
    case kRvcFmtF2: return FmtF2;
    case kRvcFmtX1: return FmtX1;
    case kRvcFmtX2: return FmtX2;
    case kRvcFmtX3: return FmtX3;
    case kRvcFmtX4: return FmtX4;
    case kRvcFmtX5: return FmtX5;
    case kRvcFmtX6: return FmtX6;
    case kRvcFmtX7: return FmtX7;
    case kRvcFmtX8: return FmtX8;
    case kRvcFmtX22: return FmtX22;
    case kRvcFmtX23: return FmtX23;
    case kRvcFmtX24: return FmtX24;
    case kRvcFmtX25: return FmtX25;
    default: return nullptr;
    }
}
