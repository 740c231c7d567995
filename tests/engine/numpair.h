// numpair.h: the bytes of a number display pair as tests expect them, spelled out.
#pragma once

#include "engine/codetext.h"

// The begin code of the level, the text, the end code.
inline BYTES NumberPair(BYTE bLevel, BYTES text = {})
{
    BYTES v = {0xDA, 0x0C, 0x0B, 0x00, 0x03, 0x01, 0x00, bLevel, 0x0B, 0x00, 0xDA};
    v.insert(v.end(), text.begin(), text.end());
    const BYTES end = {0xDA, 0x0D, 0x0A, 0x00, 0x03, 0x00, 0x00, 0x0A, 0x00, 0xDA};
    v.insert(v.end(), end.begin(), end.end());
    return v;
}
