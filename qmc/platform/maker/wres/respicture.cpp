// respicture.cpp: pictures from rows of colour letters to packed 24-bit bitmaps.
#include "platform/maker/wres/respicture.h"

#include "platform/maker/wres/ressource.h"

#include <array>
#include <optional>

namespace {

// Size of a BITMAPINFOHEADER, and the sum of the fields ResEncodePicture writes before the pixels;
// a field added there must be counted here.
constexpr size_t kPictureHeaderSize = 40;

// Low byte first, whatever the byte order of the machine.
void PicturePut16(std::vector<uint8_t>& v, uint32_t n)
{
    v.push_back(uint8_t(n));
    v.push_back(uint8_t(n >> 8));
}

void PicturePut32(std::vector<uint8_t>& v, uint32_t n)
{
    PicturePut16(v, n & 0xFFFF);
    PicturePut16(v, n >> 16);
}

// The first word of a statement and what follows it, blanks trimmed.
void PictureSplitWord(std::string_view line, std::string_view& word, std::string_view& rest)
{
    size_t i = 0;
    while (i < line.size() && !ResIsBlank(line[i]))
        ++i;
    word = line.substr(0, i);
    while (i < line.size() && ResIsBlank(line[i]))
        ++i;
    rest = line.substr(i);
}

// The upper bound keeps an accepted letter inside the 128 entries of the colour table, which
// COLOUR indexes without a further check.
bool IsColourLetter(char ch) { return ch > ' ' && ch < 0x7F && ch != '#'; }

struct PICTURE {
    uint32_t nNumber = 0;
    // Line of the PICTURE or BUTTON statement, for the message about a missing END.
    size_t nLine = 0;
    // 0 until the first row sets the width.
    size_t cx = 0;
    // Top row first, cx values a row, each 0xRRGGBB; the height is pixels.size() / cx.
    std::vector<uint32_t> pixels;
};

}  // namespace

// pixels must hold at least cx * cy values, as the loops index it unchecked.
std::vector<uint8_t> ResEncodePicture(size_t cx, size_t cy, const std::vector<uint32_t>& pixels)
{
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels are 15 bytes and give (15 + 3)
    // / 4 * 4 = 16, while 4 pixels are 12 and stay 12.
    const size_t cbStride = (cx * 3 + 3) / 4 * 4;
    std::vector<uint8_t> v;
    v.reserve(kPictureHeaderSize + cbStride * cy);
    PicturePut32(v, kPictureHeaderSize);
    PicturePut32(v, uint32_t(cx));
    // A positive height marks the rows as stored bottom up, which the loop below must match.
    PicturePut32(v, uint32_t(cy));
    PicturePut16(v, 1);   // planes
    PicturePut16(v, 24);  // bits a pixel
    PicturePut32(v, 0);      // BI_RGB
    PicturePut32(v, uint32_t(cbStride * cy));
    // The field counts pixels a metre: 72 / 0.0254 is about 2835.
    PicturePut32(v, 2835);   // 72 pixels an inch
    PicturePut32(v, 2835);
    // No colour table follows, since 24-bit pixels carry their colours themselves.
    PicturePut32(v, 0);
    PicturePut32(v, 0);
    // Rows from the bottom up, each pixel blue, green, red.
    for (size_t y = cy; y-- > 0;) {
        for (size_t x = 0; x < cx; ++x) {
            // 0xFF8000 is written as 00 80 FF.
            const uint32_t rgb = pixels[y * cx + x];
            v.push_back(uint8_t(rgb));
            v.push_back(uint8_t(rgb >> 8));
            v.push_back(uint8_t(rgb >> 16));
        }
        for (size_t i = cx * 3; i < cbStride; ++i)
            v.push_back(0);
    }
    return v;
}

bool ResParsePictureSource(std::string_view source, std::string_view name, std::vector<RESTEXT>& texts,
                           std::string& strErrors)
{
    const size_t cbErrorsBefore = strErrors.size();
    // One entry for each 7-bit character; optional keeps a letter not yet given apart from black,
    // whose value is 0.
    std::array<std::optional<uint32_t>, 128> colours{};
    std::vector<PICTURE> pictures;
    std::optional<PICTURE> open;
    RESLINES lines{source};
    std::string_view line;
    auto fail = [&](const std::string& what) { ResAddError(strErrors, name, lines.nLine, what); };
    while (lines.NextStatement(line)) {
        std::string_view word, rest;
        PictureSplitWord(line, word, rest);
        // Inside a picture a statement is either a row or END, so COLOUR and PICTURE are not
        // recognised here, and a three-letter row spelled END closes the picture.
        if (open) {
            if (word == "END" && rest.empty()) {
                // Must be tested first: without rows cx is still 0, and the next test divides by
                // it.
                if (open->pixels.empty())
                    fail("a picture without rows");
                else if (open->pixels.size() / open->cx > kResPictureMaxSide)
                    fail("a picture of more than " + std::to_string(kResPictureMaxSide) + " rows");
                else
                    pictures.push_back(std::move(*open));
                open.reset();
                continue;
            }
            if (!rest.empty() || line.size() > kResPictureMaxSide) {
                fail("a row is one word of at most " + std::to_string(kResPictureMaxSide) + " letters");
                continue;
            }
            if (open->cx == 0)
                open->cx = line.size();
            // Equal widths keep pixels a whole number of rows, on which the height and the
            // encoder's indexing depend.
            if (line.size() != open->cx) {
                fail("a row of " + std::to_string(line.size()) + " letters in a picture " + std::to_string(open->cx) +
                     " wide");
                continue;
            }
            for (const char ch : line) {
                // Where char is signed, a byte above 0x7F would be negative as an index; as
                // unsigned it fails the size test instead.
                const auto c = static_cast<unsigned char>(ch);
                if (c >= colours.size() || !colours[c]) {
                    fail(std::string("the letter '") + ch + "' names no colour");
                    // Fills the place of the unknown letter so the row keeps its full width; the
                    // recorded error makes the result false anyway.
                    open->pixels.push_back(kResPictureTransparent);
                } else
                    open->pixels.push_back(*colours[c]);
            }
            continue;
        }
        // Rows turn letters into colours as they are read, so a COLOUR must stand before the
        // pictures that use it.
        if (word == "COLOUR") {
            std::string_view letter, value;
            PictureSplitWord(rest, letter, value);
            uint64_t rgb = 0;
            if (letter.size() != 1 || !IsColourLetter(letter[0]))
                fail("a colour's letter is one printable character other than '#'");
            else if (value.size() != 6 || !ResParseNumber(std::string("0x") + std::string(value), 0xFFFFFF, rgb))
                fail("a colour is six hexadecimal digits RRGGBB");
            else if (colours[static_cast<unsigned char>(letter[0])])
                fail(std::string("the letter '") + letter[0] + "' is given twice");
            else
                colours[static_cast<unsigned char>(letter[0])] = uint32_t(rgb);
            continue;
        }
        if (word == "PICTURE" || word == "BUTTON") {
            uint64_t n = 0;
            const bool fButton = word == "BUTTON";
            if (!ResParseNumber(rest, fButton ? kResButtonPictureBase - 1 : kResMaxNumber, n) || (fButton && n == 0)) {
                fail(fButton ? "a button's command is a number from 1 to 0xBFFF" : "a picture's number is at most 0xFFFF");
                continue;
            }
            PICTURE p;
            // Button numbers count down from the base: command 1 gets base - 1. The limit of base
            // - 1 on n keeps the result at 1 or more.
            p.nNumber = fButton ? kResButtonPictureBase - uint32_t(n) : uint32_t(n);
            p.nLine = lines.nLine;
            open = std::move(p);
            continue;
        }
        fail("COLOUR, PICTURE or BUTTON expected");
    }
    // A picture without END is reported at its opening line and not stored.
    if (open)
        ResAddError(strErrors, name, open->nLine, "a picture without its END");
    ResSortByNumber(pictures, name, "picture", strErrors);
    // The division is sound because pictures without rows were not stored. Texts are added even
    // when errors were recorded, so callers must go by the result.
    for (const PICTURE& p : pictures)
        texts.push_back(RESTEXT{p.nNumber, ResHexText(ResEncodePicture(p.cx, p.pixels.size() / p.cx, p.pixels))});
    return strErrors.size() == cbErrorsBefore;
}
