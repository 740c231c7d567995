// qmg2text.cpp: the text records of QMG2 pictures: text lines, text blocks and text along a path,
// laid out from their text data (document codes) and drawn through the text-drawing object; the
// text's own pen and fill codes.
#include "boxes/qmg2/qmg2draw.h"

#include "boxes/textdraw/textdraw.h"
#include "engine/codes.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Characters held before Draw forces a run out. The flush adds a terminating zero, so the string
// handed on is at most 100 units long.
inline constexpr size_t kWordBuffer = 99;
// Bit positions are the attribute numbers carried by the on and off codes: number 11 sets 0x0800
// and number 14 sets 0x4000.
inline constexpr WORD kAttrDoubleUnderline = 1u << 11;
inline constexpr WORD kAttrUnderline = 1u << 14;

WORD TextLe16(const BYTE* p)
{
    // Built byte by byte, so p needs no alignment; the caller makes sure that two bytes are there.
    return WORD(p[0] | (p[1] << 8));
}

// The record type a text attribute code (group 0xE1) mirrors, with the data size it needs
// (0: the record's own checks decide).
struct MIRROR {
    BYTE bType;
    // When not 0, the group's data must have exactly this size; a longer one is refused as well.
    WORD cbData;
};
bool MirrorOf(BYTE bSub, MIRROR* pm)
{
    // Indexed by bSub - 0x0C, so the order of the entries is the mapping: 0x12 picks entry 6, the
    // pen size with 4 data bytes. The last entry, for 0x1B, has no record type; ApplyGroup handles
    // its single byte before the type would be used.
    static constexpr MIRROR kTable[] = {
        {kQmg2PenColor, 4},        {kQmg2PenColor16, 8},  {kQmg2PenBack, 4},       {kQmg2PenBack16, 8},
        {kQmg2PenStyle, 2},        {kQmg2PenPattern, 2},  {kQmg2PenSize, 4},       {kQmg2PenSize32, 8},
        {kQmg2BrushGradient, 0},   {kQmg2BrushGradient32, 0}, {kQmg2BrushColor, 0}, {kQmg2BrushColor16, 0},
        {kQmg2BrushBack, 4},       {kQmg2BrushBack16, 8}, {kQmg2BrushPattern, 2},  {0, 1},
    };
    if (bSub < 0x0C || bSub > 0x1B)
        return false;
    *pm = kTable[bSub - 0x0C];
    return true;
}

// One code of the text data.
struct CODE {
    // Other is the default and means the code is stepped over by its size without any effect.
    enum Kind { Char, Space, WordEnd, HardEnd, SoftEnd, AttrOn, AttrOff, Group, Other } kind = Other;
    WCHAR16 ch = 0;
    BYTE bGroup = 0, bSub = 0;
    // Points into the text data itself and owns nothing, so the data must outlive the code.
    const BYTE* pData = nullptr;   // a group's data
    WORD cbData = 0;
    size_t cb = 0;                 // the code's size
};

// Reads the code at pos; false when the data is damaged there (the text ends).
bool ReadCode(const BYTE* p, size_t cb, size_t pos, CODE* c)
{
    *c = CODE{};
    // The caller guarantees pos < cb. From here the first byte decides the form: below 0x80 a
    // character, 0x80 to 0xCF a single-byte code, and from 0xD0 on a code whose size has to be
    // worked out.
    const BYTE b = p[pos];
    if (b < 0x80) {
        c->kind = CODE::Char;
        c->ch = b;
        c->cb = 1;
        return true;
    }
    if (b < 0xD0) {
        c->cb = 1;
        if (b == 0x80 || b == 0x81) {
            c->kind = CODE::Space;
            c->ch = ' ';
        } else if (b == 0x83 || b == 0x84) {
            c->kind = CODE::Char;
            c->ch = '-';
        } else if (b == 0x88 || b == 0x89) {
            c->kind = CODE::WordEnd;
        } else if (b == 0xB9 || b == 0xCC) {
            c->kind = CODE::HardEnd;
        } else if (b == 0xBC || b == 0xCF) {
            c->kind = CODE::SoftEnd;
        }
        return true;
    }
    // A size of 0 or one reaching past the data counts as damage. This check also keeps the
    // position of every accepted code within the data, on which the loops of the layout rely.
    const UINT n = EngRawCodeSize(p + pos, cb - pos);
    if (n == 0 || n > cb - pos)
        return false;
    c->cb = n;
    if (b == 0xF0) {
        if (n < 3)
            return false;
        c->kind = CODE::Char;
        // The character is the little-endian word after the lead byte: F0 41 26 gives 0x2641.
        c->ch = TextLe16(p + pos + 1);
        return true;
    }
    if (b == 0xF2 || b == 0xF3) {
        if (n < 2)
            return false;
        // Bit 7 of the second byte turns the code into one without effect. Otherwise its low five
        // bits are the attribute number, kept in ch for Apply to shift by.
        c->kind = (p[pos + 1] & 0x80) != 0 ? CODE::Other : (b == 0xF2 ? CODE::AttrOn : CODE::AttrOff);
        c->ch = WORD(p[pos + 1] & 0x1F);
        return true;
    }
    // The remaining codes from 0xF0 up stay Other; only their size matters, so that the walk lands
    // on the next code.
    if (b >= 0xF0)
        return true;
    // A group: the data after the head, its length in the word before it.
    if (n < 8)
        return false;
    // With bit 7 of byte 4 clear the data starts at 7. With it set, byte 5 counts two-byte entries
    // that come first: a count of 2 puts the data at 8 + 4 = 12 and its length word at 10. The
    // count comes from the file, so the offset is checked against n before the length word is
    // read.
    const size_t at = (p[pos + 4] & 0x80) == 0 ? 7 : 8 + 2 * size_t(p[pos + 5]);
    if (at + kVarTrailerSize > n)
        return false;
    const WORD cbData = TextLe16(p + pos + at - 2);
    // The stated length has to leave room for the trailer; later code can then trust cbData
    // without looking at the record size again.
    if (cbData > n - at - kVarTrailerSize)
        return false;
    c->kind = CODE::Group;
    c->bGroup = b;
    c->bSub = p[pos + 1];
    c->pData = p + pos + at;
    c->cbData = cbData;
    return true;
}

// A measured line.
struct LINE {
    // Draw walks the codes up to this position, so both passes cover the same codes.
    size_t end = 0;            // position after the line's last code
    LONG width = 0;            // characters and spaces
    // The part of width that comes from characters; width - nonSpace is what the spaces take
    // before any spreading.
    LONG nonSpace = 0;
    int spaces = 0;
    LONG height = 0;           // the largest ascent plus descent on the line
    LONG fig[3] = {};          // baseline figures of the tallest font
    // soft tells a line ended by a soft end from one ended by a hard end, tabStop turns off
    // spreading, and last marks a line cut short by damaged data.
    bool soft = false, tabStop = false, last = false;
    int justify = 0;           // the justification in force over the line
};

// The layout of one text data record.
class LAYOUT {
public:
    // Keeps only pointers: data must stay alive and unchanged while the layout exists, and
    // s->pText must not be null, which the callers check first.
    LAYOUT(QMG2RENDER* s, const std::vector<BYTE>& data) : m_s(s), m_td(s->pText), m_p(data.data()), m_cb(data.size()) {}

    // Set-up: the prologue's font settings, or the first font-size code later. False when the
    // prologue's font cannot be had.
    bool Setup(LONG lLineWidth)
    {
        // A width of 0 means there is no measure to align to: Draw then starts at the indent and
        // neither centres, right-aligns nor spreads.
        m_lineWidth = lLineWidth;
        TextDrawSetAttributes(m_td, 0);
        // Without a prologue descriptor this still succeeds, and the font is left to the codes in
        // the text.
        if (!m_s->fontDescriptor.empty()) {
            OFTFontDescriptor d;
            if (!DescriptorOf(m_s->fontDescriptor.data(), m_s->fontDescriptor.size(), &d))
                return false;
            // A character height of 0 is raised to 1.
            m_td->wSize = m_td->wSize2 = std::max<WORD>(1, m_s->wCharHeight);
            if (TextDrawSetFace(m_td, d) != 0)
                return false;
        }
        return true;
    }
    [[nodiscard]] bool More() const { return !m_fEnded && m_pos < m_cb; }
    [[nodiscard]] bool Ended() const { return m_fEnded; }

    // Measures the line from the position on (the state after it is not kept: drawing walks the
    // same codes again from the same state).
    LINE Measure()
    {
        // Measuring runs codes through Apply, which changes fonts, sizes and layout settings. They
        // are saved here and put back at the end so that Draw starts from the state the line began
        // with.
        SAVED saved = Save();
        LINE line;
        size_t pos = m_pos;
        while (pos < m_cb) {
            CODE c;
            if (!ReadCode(m_p, m_cb, pos, &c)) {
                line.last = true;
                break;
            }
            pos += c.cb;
            // Text on a path has no line breaks; turning them into spaces makes the whole text one
            // line.
            if (m_fPath && (c.kind == CODE::HardEnd || c.kind == CODE::SoftEnd))
                c.kind = CODE::Space;
            // The position is already past the end code, so the next line begins after it.
            if (c.kind == CODE::HardEnd || c.kind == CODE::SoftEnd) {
                line.soft = c.kind == CODE::SoftEnd;
                break;
            }
            // A code that ends the text stops the measuring behind itself. Draw meets the same
            // code, gets the same answer and sets the ended flag.
            if (!Apply(c, &line))
                break;
            LONG w = 0;
            // A character whose width cannot be had adds neither width nor height.
            if (c.kind == CODE::Char && TextDrawCharWidth(m_td, c.ch, &w) == 0) {
                line.width += w;
                line.nonSpace += w;
                Heights(&line);
            } else if (c.kind == CODE::Space && TextDrawCharWidth(m_td, ' ', &w) == 0) {
                line.width += w;
                ++line.spaces;
                Heights(&line);
            }
        }
        line.end = pos;
        // Taken before Restore, so it is the value after the last code of the line: a
        // justification code in mid-line governs the text before it too.
        line.justify = m_justify;
        Restore(saved);
        return line;
    }

    // Draws the measured line with its baseline at lBaseline (x from the line's alignment).
    void Draw(const LINE& line, LONG lBaseline, int nHAlign)
    {
        // Remembered so that the end of this method can tell whether the line moved on; without
        // that test a line of no codes could repeat forever in the block's loop.
        m_pos0 = m_pos;
        LONG x = m_x;
        const int justify = line.justify;
        // Centring uses the room right of the indent: width 6000, indent 1000 and a line of 2000
        // give 1000 + 2500 - 1000 = 2500. Right alignment gives 6000 - 2000 = 4000. The caller's
        // alignment and the text's own justification code both lead here.
        if (m_lineWidth > 0 && (nHAlign == 1 || justify == 2))
            x = m_x + (m_lineWidth - m_x) / 2 - line.width / 2;
        else if (m_lineWidth > 0 && (nHAlign == 2 || justify == 3))
            x = m_lineWidth - line.width;
        // Full justification spreads the room left over the spaces; no spaces, no spread.
        LONG perSpace = 0, remainder = 0;
        // Justification 1 leaves hard-ended lines, such as the last of a paragraph, unspread; 4
        // spreads them as well.
        if ((justify == 4 || (justify == 1 && line.soft)) && !line.tabStop && line.spaces > 0 && m_lineWidth > 0) {
            const LONG room = m_lineWidth - m_x - line.nonSpace - (line.width - line.nonSpace);
            if (room > 0) {
                // The division's remainder goes out one unit at a time to the first spaces: room
                // 1000 over 3 spaces gives 334, 333, 333, which fills the line exactly.
                perSpace = room / line.spaces;
                remainder = room % line.spaces;
            }
        }
        std::vector<WCHAR16> word;
        LONG xWord = x;
        // Draws the collected characters as one string. Positions go to the text object in 16.16,
        // and the x it hands back, not a sum of single widths, becomes the start of whatever
        // follows. An empty buffer draws nothing, so flushing twice does no harm.
        const auto flush = [&]() {
            if (word.empty())
                return;
            word.push_back(0);
            LONG lx = xWord << 16;
            const WORD wAttrs = m_attrs;
            TextDrawString(m_td, &lx, lBaseline << 16, word.data(), 0);
            const LONG w = (lx >> 16) - xWord;
            Underline(wAttrs, xWord, w, lBaseline);
            word.clear();
            x = xWord + w;
            xWord = x;
        };
        while (m_pos < line.end && !m_fEnded) {
            CODE c;
            if (!ReadCode(m_p, m_cb, m_pos, &c)) {
                m_fEnded = true;
                break;
            }
            m_pos += c.cb;
            if (c.kind == CODE::Char) {
                if (word.empty())
                    xWord = x;
                word.push_back(c.ch);
                // A longer word is drawn in pieces; since the flush moves x on, the next piece
                // joins the one before.
                if (word.size() >= kWordBuffer)
                    flush();
                continue;
            }
            // The pending run must be drawn before any other code acts, or a font, colour or
            // attribute change would reach back over characters that came before it.
            flush();
            if (c.kind == CODE::Space) {
                LONG w = 0;
                TextDrawCharWidth(m_td, ' ', &w);
                w += perSpace + (remainder > 0 ? 1 : 0);
                remainder = std::max<LONG>(0, remainder - 1);
                // Gaps between words are underlined only when the text asks for it. The width
                // includes the spread, so the line has no breaks in justified text.
                if (m_ulSpaces)
                    Underline(m_attrs, x, w, lBaseline);
                x += w;
                xWord = x;
                continue;
            }
            // A hard end takes the indent back to 0; a soft end falls through to Apply, which
            // leaves the indent as it is for the continuing line.
            if (c.kind == CODE::HardEnd) {
                m_x = 0;
                continue;
            }
            // The null line marks the drawing pass, in which colour and pen codes take effect.
            if (!Apply(c, nullptr))
                m_fEnded = true;
        }
        // Draws a last word that no space or end code follows.
        flush();
        // Damaged data ends the text where it begins; a line always moves the position on.
        if (line.last || line.end <= m_pos0)
            m_fEnded = true;
        m_pos = std::max(m_pos, line.end);
    }

    // Draws the measured text along the text path: each character placed at its distance along
    // the path (from lStart), turned with the path, its baseline lBaseline off it.
    void DrawAlongPath(const LINE& line, LONG lStart, LONG lBaseline, WORD wPathFlags, double dLength,
                       const CTFMMATRIX* pTextMatrix)
    {
        CGIBASE* gi = m_s->pGi;
        // The middle of the whole run, about which flag 0x0100 mirrors the positions.
        const double dCentre = lStart + line.width / 2.0;
        double pos = lStart;
        while (m_pos < line.end && !m_fEnded) {
            CODE c;
            if (!ReadCode(m_p, m_cb, m_pos, &c)) {
                m_fEnded = true;
                break;
            }
            m_pos += c.cb;
            if (c.kind == CODE::HardEnd || c.kind == CODE::SoftEnd)
                c.kind = CODE::Space;
            if (c.kind != CODE::Char && c.kind != CODE::Space) {
                if (!Apply(c, nullptr))
                    m_fEnded = true;
                continue;
            }
            LONG w = 0;
            // No width, no advance: the character is left out and the next one takes its place.
            if (TextDrawCharWidth(m_td, c.ch, &w) != 0)
                continue;
            double at = pos;
            pos += w;
            // Mirrors the character's stretch about the middle: with start 100 and width 300 the
            // middle is 250, and a first character 50 wide moves from 100 to 500 - 100 - 50 = 350,
            // the far end of the run.
            if ((wPathFlags & 0x0100) != 0)
                at = 2 * dCentre - at - w;
            // Flag 0x4000 wraps distances round the path. fmod keeps the sign, hence the second
            // one: on a length of 1000, -50 becomes 950. Without the flag, characters that fall
            // before the path's start are not drawn, though pos has moved on past them.
            if ((wPathFlags & 0x4000) != 0 && dLength > 0)
                at = std::fmod(std::fmod(at, dLength) + dLength, dLength);
            else if (at < 0)
                continue;
            if (c.kind == CODE::Space)
                continue;
            POINT pt{};
            double dAngle = 0;
            if (gi->TextPathChar(w, at, 0, 0, &pt, &dAngle) != 0)
                continue;
            // Each character gets a transform of its own, popped after it, so turns do not add up
            // from one character to the next.
            gi->TfmPush();
            gi->TfmTranslate(0, 0, pt.x, pt.y);
            gi->TfmRotateAngle(dAngle);
            if ((wPathFlags & 0x0200) != 0)
                gi->TfmScale(0, 0, 1, -1);
            // Moves the origin to the middle of the character, so that the mirroring and the
            // text's own matrix that follow work about its centre and not its left edge.
            gi->TfmTranslate(0, 0, w / 2.0, lBaseline);
            if ((wPathFlags & 0x0100) != 0)
                gi->TfmScale(0, 0, -1, 1);
            if (pTextMatrix != nullptr)
                gi->TfmSet(1, 0, pTextMatrix);
            const WCHAR16 one[2] = {c.ch, 0};
            // Half the width back from the centred origin: a width of 51 starts at -25.
            LONG lx = LONG(-(w / 2)) * 65536;
            TextDrawString(m_td, &lx, 0, one, 0);
            Underline(m_attrs, -(w / 2), w, 0);
            gi->TfmPop();
        }
        // A path carries a single line, so nothing is left to lay out afterwards.
        m_fEnded = true;
    }

    LONG m_lineWidth = 0;
    LONG m_x = 0;
    // Line spacing in 16.16, 1.0 to begin with. The block drawing reads it after each line, so a
    // spacing code counts from the line it stands in.
    LONG m_spacing = 0x10000;
    // Has to be set before Measure, which reads it to decide whether end codes break the line.
    bool m_fPath = false;

private:
    // The text object's font state together with the layout's own settings. A new setting that
    // Apply changes and later lines depend on must be added here, in Save and in Restore, or
    // measuring would leak it into drawing.
    struct SAVED {
        WORD face, attrs, size, size2;
        WORD textAttrs;
        int justify;
        LONG x, spacing;
        bool ulSpaces, ulTabs, ended;
    };
    SAVED Save() const
    {
        return SAVED{m_td->wFace, m_td->wAttrs, m_td->wSize, m_td->wSize2, m_attrs, m_justify, m_x, m_spacing,
                     m_ulSpaces, m_ulTabs, m_fEnded};
    }
    void Restore(const SAVED& v)
    {
        m_td->wFace = v.face;
        m_td->wSize = v.size;
        m_td->wSize2 = v.size2;
        m_td->wAttrs = v.attrs;
        // The fields above are written directly, so the font has to be selected again to match
        // them.
        TextDrawSelectFont(m_td);
        m_attrs = v.textAttrs;
        m_justify = v.justify;
        m_x = v.x;
        m_spacing = v.spacing;
        m_ulSpaces = v.ulSpaces;
        m_ulTabs = v.ulTabs;
        m_fEnded = v.ended;
    }

    void Heights(LINE* line)
    {
        ENGFONTRECORD r;
        if (TextDrawGetMetrics(m_td, &r) != 0)
            return;
        const LONG h = LONG(r.wAscent) + r.wDescent;
        // Taken for each character, as fonts can change within a line. Only a strictly taller font
        // replaces the figures, so all three belong to one font. Ascent 900, descent 300 and
        // internal leading 200 give height 1200 and a first figure of 900 - 40 = 860.
        if (h > line->height) {
            line->height = h;
            line->fig[0] = LONG(r.wAscent) - r.wInternalLeading / 5;
            line->fig[1] = r.wHeight;
            line->fig[2] = LONG(r.wAscent) - r.wInternalLeading;
        }
    }

    // Underlines of a run under attribute bits 11 (double) and 14 (single), on the text outline.
    void Underline(WORD wAttrs, LONG x, LONG w, LONG b)
    {
        if ((wAttrs & (kAttrUnderline | kAttrDoubleUnderline)) == 0 || w <= 0)
            return;
        CGIBASE* gi = m_s->pGi;
        ENGFONTRECORD r{};
        TextDrawGetMetrics(m_td, &r);
        const LONG q = r.wHeight / 3;
        WORD cx = 0, cy = 0;
        // The outline's pen size is read here and put back after the lines, and the current
        // attributes go back to the shape slots, so an underline leaves the pen as it found it.
        gi->PenQuerySize(kGiSlotTextOutline, &cx, &cy);
        gi->AttrsSetCur(0, kGiSlotTextFill);
        gi->AttrsSetCur(1, kGiSlotTextOutline);
        gi->PenSetSize(kGiSlotTextOutline, 0, 0);
        const auto line = [&](LONG y, UINT uFlags) {
            const POINT pts[2] = {{x, y}, {x + w, y}};
            gi->Polyline(uFlags, pts, 2);
        };
        // The double underline wins when both bits are set. Offsets follow a third of the font
        // height: height 960 gives q = 320 and lines at b + 21 and b + 41, or b + 22 for the
        // single one.
        if ((wAttrs & kAttrDoubleUnderline) != 0) {
            const LONG y1 = b + q / 16 + 1;
            LONG y2 = b + q / 8 + 1;
            // Keeps the two lines apart in small fonts: height 48 gives q = 16 and offsets 2 and
            // 3, and the second is moved to 4.
            if (y2 < y1 + 2)
                y2 = y1 + 2;
            line(y1, 0x8000);
            line(y2, 0x8001);
        } else {
            line(b + q / 16 + 2, 0xA001);
        }
        gi->PenSetSize(kGiSlotTextOutline, cx, cy);
        gi->AttrsSetCur(0, kGiSlotShapeFill);
        gi->AttrsSetCur(1, kGiSlotShapeOutline);
    }

    // Applies a code that is not a character; false when the text ends at it.
    bool Apply(const CODE& c, LINE* pLine)
    {
        switch (c.kind) {
        case CODE::AttrOn:
        case CODE::AttrOff: {
            // Numbers 16 to 31 shift out of the 16 bits and give 0, so they change nothing.
            const WORD bit = WORD(1u << c.ch);
            m_attrs = c.kind == CODE::AttrOn ? WORD(m_attrs | bit) : WORD(m_attrs & ~bit);
            // The size attributes (bits 0 to 6) and the font attributes go to the text object.
            TextDrawSetAttributes(m_td, m_attrs);
            return true;
        }
        case CODE::Group:
            return ApplyGroup(c, pLine);
        default:
            return true;
        }
    }

    // Data too short for a known group answers false, which ends the text there; unknown groups
    // and sub-codes answer true and are passed over.
    bool ApplyGroup(const CODE& c, LINE* pLine)
    {
        const BYTE* d = c.pData;
        const WORD n = c.cbData;
        if (c.bGroup == 0xD3) {
            if (c.bSub == 0x01) {
                if (n < 4)
                    return false;
                // A 16.16 factor, low byte first: 0x00018000 is one and a half.
                m_spacing = LONG(DWORD(d[0]) | (DWORD(d[1]) << 8) | (DWORD(d[2]) << 16) | (DWORD(d[3]) << 24));
            } else if (c.bSub == 0x05) {
                if (n < 1)
                    return false;
                m_justify = d[0];
            }
            return true;
        }
        if (c.bGroup == 0xD4) {
            switch (c.bSub) {
            case 0x02:
            case 0x03:
                if (n < 1)
                    return false;
                m_ulSpaces = m_ulTabs = (d[0] & 1) != 0;
                return true;
            case 0x04: {
                if (n < 3)
                    return false;
                // Bit 0 of the first byte makes the signed value an absolute indent, otherwise it
                // is added to the present one. The result never goes below 0: 500 with -800 gives
                // 0.
                const LONG v = SHORT(TextLe16(d + 1));
                m_x = std::max<LONG>(0, (d[0] & 1) != 0 ? v : m_x + v);
                return true;
            }
            case 0x1A: {
                OFTFontDescriptor desc;
                if (!DescriptorOf(d, n, &desc))
                    return false;
                TextDrawSetFace(m_td, desc);
                return true;
            }
            case 0x1B:
                if (n < 4)
                    return false;
                // The size is the second word of the data, and 0 or a negative one becomes 1.
                TextDrawSetSize(m_td, WORD(std::max<LONG>(1, SHORT(TextLe16(d + 2)))));
                return true;
            default:
                return true;
            }
        }
        if (c.bGroup == 0xE0) {
            // Recorded only while measuring; the drawing pass finds the mark in the measured line.
            if (c.bSub >= 0x40 && pLine != nullptr)
                pLine->tabStop = true;
            if (c.bSub >= 0x30 && c.bSub <= 0x3F) {
                if (n < 2)
                    return false;
                m_x = TextLe16(d);
            }
            return true;
        }
        if (c.bGroup == 0xE1) {
            MIRROR m;
            if (!MirrorOf(c.bSub, &m))
                return true;
            // Also guarantees the one byte that sub-code 0x1B reads just below.
            if (m.cbData != 0 && n != m.cbData)
                return false;
            if (c.bSub == 0x1B)
                return TextAttributeByte(d[0]);
            // Held back while measuring because Restore does not bring colours and pens back: the
            // start of the line would otherwise be drawn with attributes that come later in it.
            if (pLine == nullptr) {
                const std::vector<BYTE> body(d, d + n);
                BoxQmg2ApplyAttribute(m_s, m.bType, body, kGiSlotTextFill, kGiSlotTextOutline);
            }
            return true;
        }
        return true;
    }

    bool TextAttributeByte(BYTE b)
    {
        m_attrByte = BYTE(b | 0x80);
        CGIBASE* gi = m_s->pGi;
        // Bit 0 concerns the fill and bit 1 the outline. Where the caller's mode turns fills or
        // outlines off, that slot is left alone.
        if (m_s->nBrushMode != 1)
            gi->ColorSetTran(kGiSlotTextFill, 0, (b & 0x01) != 0 ? 0xFFFF : 0);
        if (m_s->nPenMode != 1)
            gi->ColorSetTran(kGiSlotTextOutline, 0, (b & 0x02) != 0 ? 0xFFFF : 0);
        return true;
    }

    // A font descriptor of the text: the font library's 22 descriptor bytes, then the face name
    // in 8-bit characters, zero-ended or to the end of the data.
    static bool DescriptorOf(const BYTE* p, size_t cb, OFTFontDescriptor* pDesc)
    {
        *pDesc = OFTFontDescriptor{};
        // At least one byte must follow the descriptor bytes, or there is no face name to read.
        if (cb <= size_t(kOftDescBytes))
            return false;
        std::memcpy(pDesc->desc, p, kOftDescBytes);
        size_t i = 0;
        for (; i < cb - kOftDescBytes && i < size_t(kOftFaceChars) && p[kOftDescBytes + i] != 0; ++i)
            pDesc->szFace[i] = p[kOftDescBytes + i];
        pDesc->szFace[i] = 0;
        pDesc->nSizeUnits = kOftSizeUnitsQMU;
        // A name that begins with its zero is empty and makes the descriptor unusable.
        return i > 0;
    }

    QMG2RENDER* m_s;
    TEXTDRAW* m_td;
    const BYTE* m_p;
    size_t m_cb;
    size_t m_pos = 0;
    size_t m_pos0 = 0;         // where the line being drawn began
    WORD m_attrs = 0;
    BYTE m_attrByte = 0;
    int m_justify = 0;
    bool m_ulSpaces = false, m_ulTabs = false;
    bool m_fEnded = false;
};

// The first text data sub-record's body; the other sub-records are skipped. False when a header
// cannot be read (the stop flag is set).
bool FirstTextData(QMG2RENDER* s, DWORD cSub, std::vector<BYTE>* pData, bool* pfFound)
{
    *pfFound = false;
    // The stream can only be read in order, so each sub-record is read or skipped to its end, also
    // after the text has been found. On success the stream stands behind the last one.
    for (DWORD i = 0; i < cSub; ++i) {
        QMG2HEADER sub;
        if (!BoxQmg2ReadSubHeader(s, &sub)) {
            return false;
        }
        // A text data record with an empty body does not count as found; a later one can still
        // supply the text.
        if (sub.bType == kQmg2TextData && !*pfFound && sub.cbBody > 0) {
            if (BoxQmg2ReadBody(&s->stream, sub, pData) != 0)
                return false;
            *pfFound = true;
            if (BoxQmg2SkipSubRecords(&s->stream, sub.cSub) != 0)
                return false;
            continue;
        }
        if (BoxQmg2SkipRecord(&s->stream, sub) != 0) {
            s->wFlags |= kQmg2Stop;
            return false;
        }
    }
    return true;
}

// The height a line takes in a block, with its spacing: h / 16 + spacing x (h + h / 16), h the
// line's height (h + h / 16 when the product overflows).
LONG LineAdvance(const LINE& line, LONG lSpacing)
{
    const LONG h = line.height;
    // Worked in 64 bits because the factor comes from the file. Height 160 at spacing 1.5: 10 +
    // 1.5 x 170 = 265.
    const long long step = (static_cast<long long>(lSpacing) * (h + h / 16)) >> 16;
    return h / 16 + (step > 0x7FFFFFFF ? h + h / 16 : LONG(step));
}

}  // namespace

int BoxQmg2DrawTextBlock(QMG2RENDER* s, const QMG2HEADER& h)
{
    std::vector<BYTE> body;
    // When the record cannot be used, its sub-records are still skipped, so that the caller's next
    // header read starts at a header.
    if (BoxQmg2ReadBody(&s->stream, h, &body) != 0)
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    QMG2CURSOR c(body, s->stream.bPrecision);
    QMG2OBJECT o;
    RECT rc{};
    if (BoxQmg2ReadObject(&c, &o))
        rc = c.Rect();
    // A frame without width or height draws nothing.
    if (!c.Ok() || rc.left >= rc.right || rc.top >= rc.bottom)
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    CGIBASE* gi = s->pGi;
    if ((s->wFlags & kQmg2TextFrames) != 0) {
        const int nPushed = BoxQmg2ObjectTransformBegin(s, o);
        gi->RectSqr(kGiShapeOutline, rc.left, rc.top, rc.right, rc.bottom);
        BoxQmg2ObjectTransformEnd(s, nPushed);
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    }
    std::vector<BYTE> data;
    bool fFound = false;
    // From here all sub-records have been consumed, so the returns below need no skipping.
    if (!FirstTextData(s, h.cSub, &data, &fFound))
        return 1;
    if (!fFound || s->pText == nullptr)
        return 0;
    // Transform, attributes and text state are pushed before the layout changes them and popped in
    // reverse order, so codes in the text do not affect later records.
    gi->TfmPush();
    if (o.HasTransform())
        gi->TfmSet(1, 0, &o.matrix);
    gi->TfmTranslate(0, 0, rc.left, rc.top);
    gi->AttrsPush();
    TextDrawPush(s->pText);
    TextDrawRunBegin(s->pText);
    LAYOUT layout(s, data);
    if (layout.Setup(rc.right - rc.left)) {
        LONG y = 0;
        const LONG yMax = rc.bottom - rc.top;
        // The test is on a line's top, so a line that starts inside the frame is drawn even if it
        // reaches past the bottom: with yMax 1000 and an advance of 400, lines at 0, 400 and 800
        // are drawn. The loop ends because each Draw moves the position on or ends the text.
        while (layout.More() && y <= yMax && (s->wFlags & kQmg2Stop) == 0) {
            const LINE line = layout.Measure();
            layout.Draw(line, y + line.fig[0], 0);
            y += LineAdvance(line, layout.m_spacing);
        }
    }
    TextDrawRunEnd(s->pText);
    TextDrawPop(s->pText);
    gi->AttrsPop();
    gi->TfmPop();
    return 0;
}

int BoxQmg2DrawTextLine(QMG2RENDER* s, const QMG2HEADER& h)
{
    QMG2DRAWABLE d;
    if (!BoxQmg2ReadDrawable(s, h, &d))
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    QMG2CURSOR& c = *d.cur;
    const QMG2OBJECT& o = d.object;
    const WORD wLineFlags = c.U16();
    const POINT pt = c.Point();
    const BYTE bH = c.U8();
    const BYTE bV = c.U8();
    const LONG lAngle = c.I32();
    if (!c.Ok())
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    std::vector<BYTE> data;
    bool fFound = false;
    if (!FirstTextData(s, h.cSub, &data, &fFound))
        return 1;
    if (!fFound || s->pText == nullptr)
        return 0;
    CGIBASE* gi = s->pGi;
    TextDrawPush(s->pText);
    TextDrawRunBegin(s->pText);
    LAYOUT layout(s, data);
    // Width 0 leaves the alignment to the shift below. Only the first line of the data is measured
    // and drawn.
    if (layout.Setup(0)) {
        const LINE line = layout.Measure();
        gi->TfmPush();
        if (o.HasTransform())
            gi->TfmSet(1, 0, &o.matrix);
        gi->TfmTranslate(0, 0, pt.x, pt.y);
        if (lAngle != 0)
            gi->TfmRotateAngle(lAngle / 65536.0);
        // Bit 0x4000 flips horizontally and 0x8000 vertically; with neither set the scaling is
        // left out.
        if ((wLineFlags & 0xC000) != 0)
            gi->TfmScale(1, 0, (wLineFlags & 0x4000) != 0 ? -1 : 1, (wLineFlags & 0x8000) != 0 ? -1 : 1);
        // 1 centres the text on the reference point and 2 ends it there; other values start it
        // there.
        const LONG dx = bH == 1 ? -line.width / 2 : bH == 2 ? -line.width : 0;
        if (dx != 0)
            gi->TfmTranslate(0, 0, dx, 0);
        // The baseline below the reference point by the alignment's figure (y grows downwards).
        LONG b = 0;
        // With a first figure of 860 and a height of 1200, values 0 and 1 put the baseline 860
        // below the point and value 4 puts it 340 above. Values not listed leave the baseline on
        // the point itself.
        if (bV == 0 || bV == 1)
            b = line.fig[0];
        else if (bV == 2)
            b = line.fig[1];
        else if (bV == 4)
            b = line.fig[0] - line.height;
        // The frame's top is the baseline less the first figure, so it shows the measured box
        // under the same alignment as the text.
        if ((s->wFlags & kQmg2TextFrames) != 0)
            gi->RectSqr(kGiShapeOutline, 0, b - line.fig[0], line.width, b - line.fig[0] + line.height);
        else
            layout.Draw(line, b, 0);
        gi->TfmPop();
    }
    TextDrawRunEnd(s->pText);
    TextDrawPop(s->pText);
    return 0;
}

namespace {

// The path's own shapes and attributes among the sub-records, up to the first text record (the
// rest skipped). False when a header cannot be read.
bool IsPathShape(BYTE t)
{
    // Compares ranges of type codes, so it depends on the numeric order of the record constants.
    return (t >= kQmg2Polyline && t <= kQmg2Arc) || t == kQmg2Capsule || (t >= kQmg2PenColor && t <= kQmg2BrushPattern);
}
bool DrawPathShapes(QMG2RENDER* s, DWORD cSub)
{
    bool fText = false;
    for (DWORD i = 0; i < cSub; ++i) {
        QMG2HEADER sub;
        if (!BoxQmg2ReadSubHeader(s, &sub)) {
            return false;
        }
        // Stays set once a text record has been met, so shapes after the text are not drawn.
        fText = fText || sub.bType == kQmg2TextLine || sub.bType == kQmg2TextBlock;
        if (!fText && IsPathShape(sub.bType) && (s->wFlags & kQmg2Stop) == 0)
            BoxQmg2DrawRecord(s, sub);
        else if (BoxQmg2SkipRecord(&s->stream, sub) != 0)
            return false;
    }
    return true;
}

}  // namespace

int BoxQmg2DrawTextPath(QMG2RENDER* s, const QMG2HEADER& h)
{
    QMG2DRAWABLE d;
    if (!BoxQmg2ReadDrawable(s, h, &d))
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    QMG2CURSOR& c = *d.cur;
    const WORD wPathFlags = c.U16();
    // The offset word is optional; a record that ends before it is valid and counts as offset 0.
    const bool fOffset = c.Left() >= 2;
    const WORD wOffset = fOffset ? c.U16() : 0;
    if (!c.Ok())
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    if ((s->wFlags & kQmg2TextFrames) != 0)
        return DrawPathShapes(s, h.cSub) ? 0 : 1;
    CGIBASE* gi = s->pGi;
    // Under this flag the shapes are also drawn as ordinary picture content. That pass uses up the
    // sub-records, so the stream goes back to the first one for the collecting pass.
    if ((wPathFlags & 0x8000) != 0) {
        const LONG lSubs = wtell(s->stream.pFile);
        if (!DrawPathShapes(s, h.cSub) || wseek(s->stream.pFile, lSubs, 0) != lSubs)
            return 1;
    }
    // The shapes collect the path; the first text record is set along it.
    gi->TextPathOpen(nullptr);
    // Mode 4 keeps fills out while the shapes are collected. The caller's mode comes back either
    // at the text record or, if none is reached, after the loop.
    const int nSavedMode = s->nBrushMode;
    s->nBrushMode = 4;
    s->pPathMatrix.reset();
    s->wFlags |= kQmg2PathCollect;
    int r = 0;
    DWORD i = 0;
    for (; i < h.cSub; ++i) {
        QMG2HEADER sub;
        if (!BoxQmg2ReadSubHeader(s, &sub)) {
            r = 1;
            break;
        }
        if (sub.bType != kQmg2TextLine && sub.bType != kQmg2TextBlock) {
            BoxQmg2DrawRecord(s, sub);
            continue;
        }
        // The path has to be closed and collecting switched off before the text is drawn, or the
        // text's own drawing would be treated as part of the path.
        gi->TextPathClose();
        s->wFlags &= ~WORD(kQmg2PathCollect);
        s->nBrushMode = nSavedMode;
        std::vector<BYTE> tb;
        std::vector<BYTE> data;
        bool fFound = false;
        if (BoxQmg2ReadBody(&s->stream, sub, &tb) != 0 || !FirstTextData(s, sub.cSub, &data, &fFound)) {
            r = 1;
            break;
        }
        // Counts the text record as consumed, for the final skip: with 5 sub-records and the text
        // as the third, i becomes 3 and two remain to be skipped.
        ++i;
        QMG2CURSOR tc(tb, s->stream.bPrecision);
        QMG2OBJECT to;
        if (!fFound || s->pText == nullptr || !BoxQmg2ReadObject(&tc, &to))
            break;
        const double dLength = gi->TextPathLength();
        TextDrawPush(s->pText);
        TextDrawRunBegin(s->pText);
        LAYOUT layout(s, data);
        layout.m_fPath = true;
        const bool fWide = fOffset || (wPathFlags & 0x4000) != 0;
        if (layout.Setup(fWide ? LONG(std::min(dLength, 32767.0)) : 0)) {
            const LINE line = layout.Measure();
            // The offset is a fraction of the path in 65536ths, rounded to the nearest unit:
            // 0x8000 on a length of 2000 gives 1000. The result is capped at 32767.
            LONG x = LONG(std::min(32767.0, std::floor(wOffset / 65536.0 * dLength + 0.5)));
            if ((wPathFlags & 0x18) == 0x08)
                x -= line.width / 2;
            else if ((wPathFlags & 0x18) == 0x10)
                x -= line.width;
            const int nV = wPathFlags & 0x07;
            // The same choice of baseline figures as for a text line, here measured off the path.
            const LONG b = nV == 0 || nV == 1 ? line.fig[0] : nV == 2 ? line.fig[1] : nV == 4 ? line.fig[0] - line.height : 0;
            layout.DrawAlongPath(line, x, b, wPathFlags, dLength, to.HasTransform() ? &to.matrix : nullptr);
        }
        TextDrawRunEnd(s->pText);
        TextDrawPop(s->pText);
        break;
    }
    // Still set only when the loop ended without reaching a text record, through a failed header
    // or because there was none; the closing steps are then made up here.
    if ((s->wFlags & kQmg2PathCollect) != 0) {
        gi->TextPathClose();
        s->wFlags &= ~WORD(kQmg2PathCollect);
        s->nBrushMode = nSavedMode;
    }
    // After a failure the stream's position is unknown, so skipping is tried only when everything
    // went well.
    if (r == 0 && i < h.cSub && BoxQmg2SkipSubRecords(&s->stream, h.cSub - i) != 0)
        r = 1;
    // Reached by every way out once the path has been opened, so neither the matrix nor the path
    // is left for the next text path.
    s->pPathMatrix.reset();
    gi->TextPathDelete();
    return r;
}
