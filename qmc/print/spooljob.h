// spooljob.h: the spool process's reading of a print job file (jobreader.cpp): the checked payload
// reader, the records found in the file and the pages they fall into, and the job's facts
// (SPOOLJOBINFO).
// CSpoolJob (spoolrender.h) owns one SPOOLJOBDATA; the renderer and the tests read it.
#pragma once

#include "print/spoolrender.h"

#include <cstring>
#include <string>
#include <vector>

// Reads a payload's fields in order, little-endian. A read past the end gives zeros and clears
// ok for good, so a caller may read a whole record and test ok once.
struct SPOOLIN {
    const BYTE* p = nullptr;
    size_t cb = 0;
    size_t pos = 0;
    bool ok = true;

    SPOOLIN() = default;
    SPOOLIN(const BYTE* pData, size_t cbData) : p(pData), cb(cbData) {}

    bool Has(size_t n)
    {
        if (ok && n > cb - pos)
            ok = false;
        return ok;
    }
    BYTE U8() { return Has(1) ? p[pos++] : 0; }
    WORD U16()
    {
        if (!Has(2))
            return 0;
        const WORD w = WORD(p[pos] | p[pos + 1] << 8);
        pos += 2;
        return w;
    }
    DWORD U32()
    {
        if (!Has(4))
            return 0;
        const DWORD dw = DWORD(p[pos]) | DWORD(p[pos + 1]) << 8 | DWORD(p[pos + 2]) << 16 | DWORD(p[pos + 3]) << 24;
        pos += 4;
        return dw;
    }
    LONG I32() { return LONG(U32()); }
    float F32()
    {
        const DWORD dw = U32();
        float f;
        std::memcpy(&f, &dw, sizeof f);
        return f;
    }
    double F64()
    {
        const DWORD lo = U32();
        const DWORD hi = U32();
        const unsigned long long u = (static_cast<unsigned long long>(hi) << 32) | lo;
        double d;
        std::memcpy(&d, &u, sizeof d);
        return d;
    }
    // n bytes in place; null (and !ok) when fewer remain.
    const BYTE* Bytes(size_t n)
    {
        if (!Has(n))
            return nullptr;
        const BYTE* pAt = p + pos;
        pos += n;
        return pAt;
    }
    void Skip(size_t n) { (void)Bytes(n); }
    [[nodiscard]] size_t Left() const { return ok ? cb - pos : 0; }
    [[nodiscard]] bool AtEnd() const { return ok && pos == cb; }
};

// One record of the file: its type and where its payload lies.
struct SPOOLREC {
    WORD wType = 0;
    size_t off = 0;   // the payload's offset in the file (the 6-byte header is before it)
    DWORD cb = 0;     // the payload's length
};

// One page: the records after the previous page's record 71 up to and including its own, and
// the paper it is printed on (the last record 75 or 102 before its end).
struct SPOOLPAGE {
    size_t iFirst = 0;      // index into SPOOLJOBDATA::records
    size_t iEnd = 0;        // one past the page's record 71
    int cxPaper = 0;        // the paper as it lies, in the job's device units
    int cyPaper = 0;
    bool fLandscape = false;
};

// The job's 24-byte summary as six words (pages, records 65, records 82, flags, paper).
inline constexpr size_t kSpoolSummaryWords = 6;

struct SPOOLJOBDATA {
    std::vector<BYTE> bytes;          // the whole file
    std::vector<SPOOLREC> records;
    std::vector<SPOOLPAGE> pages;
    SPOOLJOBINFO info;
    DWORD adwSummary[kSpoolSummaryWords] = {};
    std::u16string strTitle16;        // record 64's title, when the job has one

    [[nodiscard]] SPOOLIN Payload(const SPOOLREC& r) const { return SPOOLIN(bytes.data() + r.off, r.cb); }
};

// Parses and checks a job file's bytes into *pData. FALSE with the reason (what and where) in
// *pError when the header, the record framing, a payload's length or inner counts, or the
// summary do not agree with the bytes; nothing outside the bytes is read.
BOOL SpoolParseJob(std::vector<BYTE> bytes, SPOOLJOBDATA* pData, std::string* pError);

// The job number a job file's name carries ("610f4c6d.qcg": year digit 6, month 1, seconds
// 0x0f4c6d: 161002605); 0 for a name of another form.
[[nodiscard]] DWORD SpoolJobNumberFromName(const std::string& strPath);

// A paper size of records 75 and 102 (1/1200 inch) in device units at nDpi.
[[nodiscard]] int SpoolPaperToDevice(LONG lQmu, int nDpi);
