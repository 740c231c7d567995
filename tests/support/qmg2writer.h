// qmg2writer.h: QMG2 pictures built byte by byte for the tests: record bodies, records with
// their sub-records, the 16-byte header and the start record, and a temporary file holding
// the bytes.
#pragma once

#include "platform/maker/wio/wio.h"
#include "platform/win/wintypes.h"

#include <initializer_list>
#include <vector>

namespace qmg2w {

using Bytes = std::vector<BYTE>;

// A record body, little-endian.
class Body {
public:
    Body& U8(BYTE b)
    {
        m_b.push_back(b);
        return *this;
    }
    Body& U16(WORD w)
    {
        m_b.push_back(BYTE(w));
        m_b.push_back(BYTE(w >> 8));
        return *this;
    }
    Body& U32(DWORD d)
    {
        U16(WORD(d));
        return U16(WORD(d >> 16));
    }
    Body& I32(LONG l) { return U32(DWORD(l)); }
    // Coordinates in 16-bit precision, or 32-bit ones as 16.16 values of whole units.
    Body& C16(SHORT s) { return U16(WORD(s)); }
    Body& C32(LONG l) { return U32(DWORD(l) << 16); }
    Body& Raw(const Bytes& b)
    {
        m_b.insert(m_b.end(), b.begin(), b.end());
        return *this;
    }
    Body& Rgbt(BYTE r, BYTE g, BYTE b, BYTE t = 0) { return U8(r).U8(g).U8(b).U8(t); }
    [[nodiscard]] const Bytes& Get() const { return m_b; }
    operator Bytes() const { return m_b; }

private:
    Bytes m_b;
};

// A variable-length count in its shortest form.
inline void Count(Bytes* p, DWORD v)
{
    if (v < 0xFF) {
        p->push_back(BYTE(v));
    } else if (v <= 0x7FFF) {
        p->push_back(0xFF);
        p->push_back(BYTE(v));
        p->push_back(BYTE(v >> 8));
    } else {
        const WORD first = WORD(0x8000 | (v >> 16));
        p->insert(p->end(), {0xFF, BYTE(first), BYTE(first >> 8), BYTE(v), BYTE(v >> 8)});
    }
}

// A record: class, type, body and sub-records (each a whole record's bytes).
inline Bytes Rec(BYTE bType, const Bytes& body, const std::vector<Bytes>& subs, BYTE bClass = 1)
{
    Bytes out{bClass, bType};
    Count(&out, DWORD(subs.size()));
    Count(&out, DWORD(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    for (const Bytes& s : subs)
        out.insert(out.end(), s.begin(), s.end());
    return out;
}
inline Bytes Rec(BYTE bType, const Bytes& body, std::initializer_list<Bytes> subs = {}, BYTE bClass = 1)
{
    return Rec(bType, body, std::vector<Bytes>(subs), bClass);
}

// The 16-byte header with the first record right after it.
inline Bytes Header()
{
    return Bytes{0xFF, 'Q', 'M', 'C', 16, 0, 0, 0, 1, 22, 2, 0, 0, 0, 0, 0};
}

// The start record: units per inch, precision, viewport and image rectangles, the prologue.
inline Bytes Start(BYTE bPrecision, RECT rcView, RECT rcImage, const std::vector<Bytes>& prologue = {},
                   WORD wUnitsX = 1200, WORD wUnitsY = 1200)
{
    Body b;
    b.U16(wUnitsX).U16(wUnitsY).U8(bPrecision);
    for (const RECT& rc : {rcView, rcImage}) {
        for (LONG v : {rc.left, rc.top, rc.right, rc.bottom}) {
            if (bPrecision == 1)
                b.C32(v);
            else
                b.C16(SHORT(v));
        }
    }
    return Rec(1, b, prologue);
}

inline Bytes End()
{
    return Rec(2, {});
}

// A whole file: header, start record (prologue), the records, the end record.
inline Bytes File(BYTE bPrecision, RECT rcImage, const std::vector<Bytes>& records,
                  const std::vector<Bytes>& prologue = {})
{
    Bytes out = Header();
    const Bytes start = Start(bPrecision, rcImage, rcImage, prologue);
    out.insert(out.end(), start.begin(), start.end());
    for (const Bytes& r : records)
        out.insert(out.end(), r.begin(), r.end());
    const Bytes end = End();
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

// A temporary file holding the bytes, at its start; wclose removes it.
inline WFILE* TempFile(const Bytes& bytes)
{
    WFILE* pFile = wtopen(kWioRead | kWioWrite);
    if (pFile == nullptr)
        return nullptr;
    if (!bytes.empty() && wwrite(pFile, bytes.data(), DWORD(bytes.size())) != LONG(bytes.size())) {
        wclose(pFile);
        return nullptr;
    }
    wseek(pFile, 0, 0);
    return pFile;
}

}  // namespace qmg2w
