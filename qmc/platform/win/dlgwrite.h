// dlgwrite.h: writes dialog templates in memory (the DLGTEMPLATE/DLGITEMTEMPLATE layout the
// dialog manager reads), for the resource compiler and for dialogs built at run time.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Little-endian numbers, texts as zero-terminated UTF-16, items on 4-byte boundaries.
struct DLGWRITER {
    std::vector<uint8_t> v;

    void Put16(uint32_t n);
    void Put32(uint32_t n);
    // A UTF-8 text as UTF-16 units and a terminating zero.
    void PutText(std::string_view s);
    void Align4();
    // One item: aligned, then style, extended style, rectangle, id, the class (by its
    // ordinal when nAtom is not 0, else by name), the text and no creation data.
    void Item(uint32_t dwStyle, uint32_t dwExStyle, int16_t x, int16_t y, int16_t cx, int16_t cy, uint16_t nId,
              uint16_t nAtom, std::string_view className, std::string_view text);
};
