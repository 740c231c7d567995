// gditext.h: what the text files of GDI share: decoding the 8-bit and 16-bit texts of the
// calls into characters, and the font a DC draws with.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

struct DCOBJ;
struct REALFONT;

// The characters of a text of c bytes (UTF-8; a byte that does not start valid UTF-8 stands for
// itself) or c 16-bit units (UTF-16). pUnits, when given, receives the bytes or units of each.
std::u32string GdiDecodeA(LPCSTR psz, int c, std::vector<int>* pUnits);
std::u32string GdiDecodeW(LPCWSTR psz, int c, std::vector<int>* pUnits);
// The DC's font realised at its device size; null when it cannot be loaded.
REALFONT* GdiDcFont(DCOBJ& dc);
// A character's advance on the DC in device pixels, with the DC's character extra.
int GdiCharAdvance(DCOBJ& dc, REALFONT& f, char32_t ch);
