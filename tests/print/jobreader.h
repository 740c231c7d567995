// jobreader.h: reads a print job file back for tests through the spool process's reader: the 68
// bytes before the records, every record as its type and payload, and the 24-byte summary at the
// end. A file that does not hold together is reported with what and where.
#pragma once

#include "print/jobformat.h"
#include "print/prnpacket.h"
#include "print/spooljob.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct PRNREADRECORD {
    WORD wType = 0;
    std::vector<BYTE> payload;
    size_t offset = 0;   // where the record's 6-byte header starts in the file
};

struct PRNJOBREAD {
    bool ok = false;
    std::string error;                 // why the file could not be read, when !ok
    std::vector<BYTE> file;            // every byte of the file
    std::vector<BYTE> header;          // bytes 0 to 67: the header and the 40 zero bytes
    std::vector<PRNREADRECORD> records;
    BYTE summary[24] = {};

    // The i-th u32 word of the summary (0 pages, 1 records 65, 2 records 82, 3 flags, 4 and 5
    // the paper).
    DWORD SummaryWord(size_t i) const
    {
        const BYTE* p = summary + 4 * i;
        return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
    }
    DWORD HeaderWord(size_t off) const
    {
        const BYTE* p = header.data() + off;
        return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
    }
    std::vector<WORD> Types() const
    {
        std::vector<WORD> v;
        for (const PRNREADRECORD& r : records)
            v.push_back(r.wType);
        return v;
    }
    // The first record of a type, or null.
    const PRNREADRECORD* Find(WORD wType) const
    {
        for (const PRNREADRECORD& r : records) {
            if (r.wType == wType)
                return &r;
        }
        return nullptr;
    }
};

// Parses a job file's bytes with the spool process's reader, which checks the header, every
// record's framing and length and the summary; the records are copied out for the tests.
inline PRNJOBREAD PrnParseJob(std::vector<BYTE> bytes)
{
    PRNJOBREAD job;
    SPOOLJOBDATA d;
    const BOOL fOk = SpoolParseJob(bytes, &d, &job.error);
    job.file = std::move(bytes);
    if (!fOk)
        return job;
    const std::vector<BYTE>& f = job.file;
    job.header.assign(f.begin(), f.begin() + kPrnJobFirstRecord);
    std::memcpy(job.summary, f.data() + f.size() - kPrnJobSummarySize, kPrnJobSummarySize);
    for (const SPOOLREC& rec : d.records) {
        PRNREADRECORD r;
        r.wType = rec.wType;
        r.offset = rec.off - kPrnRecordHdrSize;
        r.payload.assign(f.begin() + rec.off, f.begin() + rec.off + rec.cb);
        job.records.push_back(std::move(r));
    }
    job.ok = true;
    return job;
}

// Reads and parses the job file at a path.
inline PRNJOBREAD PrnReadJob(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    if (!in) {
        PRNJOBREAD job;
        job.error = "cannot open " + strPath;
        return job;
    }
    return PrnParseJob(std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Reads a payload's fields in order, little-endian; reading past the end fails the test's
// expectations through ok.
struct PRNPAYLOAD {
    const std::vector<BYTE>& bytes;
    size_t pos = 0;
    bool ok = true;
    explicit PRNPAYLOAD(const std::vector<BYTE>& b) : bytes(b) {}
    bool Has(size_t cb) { return ok = ok && cb <= bytes.size() - pos; }
    BYTE U8() { return Has(1) ? bytes[pos++] : 0; }
    WORD U16()
    {
        if (!Has(2))
            return 0;
        const WORD w = WORD(bytes[pos] | bytes[pos + 1] << 8);
        pos += 2;
        return w;
    }
    DWORD U32()
    {
        if (!Has(4))
            return 0;
        const DWORD dw = DWORD(bytes[pos]) | DWORD(bytes[pos + 1]) << 8 | DWORD(bytes[pos + 2]) << 16 |
                         DWORD(bytes[pos + 3]) << 24;
        pos += 4;
        return dw;
    }
    float F32()
    {
        const DWORD dw = U32();
        float f;
        std::memcpy(&f, &dw, sizeof f);
        return f;
    }
    std::vector<BYTE> Bytes(size_t cb)
    {
        if (!Has(cb))
            return {};
        std::vector<BYTE> v(bytes.begin() + pos, bytes.begin() + pos + cb);
        pos += cb;
        return v;
    }
    // cch UTF-16 characters.
    std::u16string Text16(size_t cch)
    {
        std::u16string s;
        for (size_t i = 0; i < cch && ok; ++i)
            s.push_back(char16_t(U16()));
        return s;
    }
    // An 8-bit text of cb bytes, its zero included when it has one.
    std::string Text8(size_t cb)
    {
        const std::vector<BYTE> v = Bytes(cb);
        return std::string(v.begin(), v.end());
    }
    bool AtEnd() const { return ok && pos == bytes.size(); }
    size_t Left() const { return bytes.size() - pos; }
};
