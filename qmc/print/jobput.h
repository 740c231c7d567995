// jobput.h: assembling a job record's payload: little-endian values appended to a block, and
// the writer that counts a payload, assembles it in the client's scratch buffer and frames it.
#pragma once

#include "print/jobclient.h"
#include "print/jobformat.h"

#include "platform/win/wintypes.h"

#include <cstring>
#include <limits>

// A payload written twice: first with no buffer, to count its bytes, then into the block the
// record is assembled in. The counting pass and the writing pass run the same code, so the
// size the record is framed with is the size written.
class PRNPUT {
public:
    explicit PRNPUT(BYTE* pb) : m_pb(pb) {}
    void U8(BYTE v) { Raw(&v, 1); }
    void U16(WORD v)
    {
        const BYTE b[2] = {BYTE(v), BYTE(v >> 8)};
        Raw(b, 2);
    }
    void U32(DWORD v)
    {
        const BYTE b[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
        Raw(b, 4);
    }
    void I32(LONG v) { U32(static_cast<DWORD>(v)); }
    void F32(float f)
    {
        DWORD v = 0;
        static_assert(sizeof(v) == sizeof(f));
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void F64(double d)
    {
        unsigned long long v = 0;
        static_assert(sizeof(v) == sizeof(d));
        std::memcpy(&v, &d, 8);
        U32(static_cast<DWORD>(v));
        U32(static_cast<DWORD>(v >> 32));
    }
    void Zeros(size_t cb)
    {
        if (m_pb != nullptr)
            std::memset(m_pb + m_cb, 0, cb);
        m_cb += cb;
    }
    void Raw(const void* p, size_t cb)
    {
        if (cb == 0)
            return;
        if (m_pb != nullptr)
            std::memcpy(m_pb + m_cb, p, cb);
        m_cb += cb;
    }
    void Rect(const RECT* prc)
    {
        if (prc == nullptr) {
            Zeros(16);
            return;
        }
        I32(prc->left);
        I32(prc->top);
        I32(prc->right);
        I32(prc->bottom);
    }
    // A point list: the selector, the 32-bit count, the points and 16 zero bytes. The whole list
    // goes into one record whatever its length: the count and the framing are 32-bit.
    void PointList(WORD wSel, const POINT* pPoints, LONG cPoints)
    {
        U16(wSel);
        U32(static_cast<DWORD>(cPoints));
        for (LONG i = 0; i < cPoints; ++i) {
            I32(pPoints[i].x);
            I32(pPoints[i].y);
        }
        Zeros(kPrnGfxPointListTail);
    }
    // UTF-16 text without its zero.
    void Text16(LPCWSTR psz, size_t cch)
    {
        for (size_t i = 0; i < cch; ++i)
            U16(WORD(psz[i]));
    }
    [[nodiscard]] unsigned long long Size() const { return m_cb; }

private:
    BYTE* m_pb;
    unsigned long long m_cb = 0;
};

// Writes record wType with the payload fill writes: counted, assembled in the client's scratch
// (or a block of its own the client hands out for a large one) and framed. The client's result:
// 1, 4 (no memory, also for a payload past 2^31 bytes) or 6.
template <class F>
int PrnPutAssembled(CPrintJobClient& client, WORD wType, F fill)
{
    PRNPUT count(nullptr);
    fill(count);
    if (count.Size() == 0)
        return client.PutEmptyRecord(wType);
    if (count.Size() > static_cast<unsigned long long>(std::numeric_limits<LONG>::max()))
        return kPrnJobNoMemory;
    const auto cb = static_cast<DWORD>(count.Size());
    BYTE* pb = nullptr;
    const int nScratch = client.GetScratch(&pb, cb);
    if (nScratch != kPrnJobOk)
        return nScratch;
    PRNPUT out(pb);
    fill(out);
    const int nResult = client.PutRecord(wType, pb, cb);
    client.ReleaseScratch(pb);
    return nResult;
}
