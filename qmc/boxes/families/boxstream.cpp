// boxstream.cpp: the bounded reader of a box's stored attributes.
#include "boxes/families/boxstream.h"

#include "core/qmexception.h"

// Takes little-endian values and byte runs from a bounded range; Need runs before p moves, so a
// refused step leaves p in place.
void BOXREADER::Need(size_t cb) const
{
    if (Left() < cb)
        throw CQuillmarkException(kBoxErrDamaged);
}

BYTE BOXREADER::Byte()
{
    Need(1);
    return *p++;
}

WORD BOXREADER::Word()
{
    Need(2);
    const WORD w = WORD(p[0] | (p[1] << 8));
    p += 2;
    return w;
}

DWORD BOXREADER::Long()
{
    // Read in its own statement because | does not fix operand order: 78 56 34 12 gives
    // 0x12345678.
    const DWORD lo = Word();
    return lo | (DWORD(Word()) << 16);
}

void BOXREADER::Skip(size_t cb)
{
    Need(cb);
    p += cb;
}

std::vector<BYTE> BOXREADER::Raw(size_t cb)
{
    Need(cb);
    std::vector<BYTE> v(p, p + cb);
    p += cb;
    return v;
}

BOXREADER BOXREADER::Sub(size_t cb)
{
    Need(cb);
    // Copies no bytes, so the buffer must outlive the sub-reader.
    BOXREADER sub{p, p + cb};
    p += cb;
    return sub;
}
