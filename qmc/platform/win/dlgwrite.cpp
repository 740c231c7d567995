// dlgwrite.cpp: the in-memory dialog template writer.
#include "platform/win/dlgwrite.h"

#include "platform/win/codepage.h"

// Builds a dialog template by appending to the byte vector v: numbers go in low byte first, texts
// as 16-bit units, and an item pads itself to a 4-byte boundary before its fields. Nothing already
// written is changed, so calls must come in the order of the layout.
void DLGWRITER::Put16(uint32_t n)
{
    v.push_back(static_cast<uint8_t>(n));
    v.push_back(static_cast<uint8_t>(n >> 8));
}

void DLGWRITER::Put32(uint32_t n)
{
    Put16(n & 0xFFFF);
    Put16(n >> 16);
}

void DLGWRITER::PutText(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const PLATUTF8CHAR c = PlatDecodeUtf8(s.data() + i, s.size() - i);
        WCHAR w[2];
        const size_t cw = PlatEncodeUtf16(c.cp, w);
        for (size_t k = 0; k < cw; ++k)
            Put16(w[k]);
        i += c.cb;
    }
    Put16(0);
}

void DLGWRITER::Align4()
{
    while (v.size() % 4 != 0)
        v.push_back(0);
}

void DLGWRITER::Item(uint32_t dwStyle, uint32_t dwExStyle, int16_t x, int16_t y, int16_t cx, int16_t cy,
                     uint16_t nId, uint16_t nAtom, std::string_view className, std::string_view text)
{
    Align4();
    Put32(dwStyle);
    Put32(dwExStyle);
    for (int16_t n : {x, y, cx, cy})
        Put16(static_cast<uint16_t>(n));
    Put16(nId);
    // 0xFFFF where a class name would start says that an ordinal follows: nAtom 0x0080 gives the
    // bytes FF FF 80 00.
    if (nAtom != 0) {
        Put16(0xFFFF);
        Put16(nAtom);
    } else {
        PutText(className);
    }
    PutText(text);
    Put16(0);                                          // no creation data
}
