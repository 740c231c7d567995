// codesize_test.cpp: the code sizes from either side of a code and the fixed-code size table.
#include "platform/maker/qstr/codesize.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A fixed-length code of the given size: lead byte, filler, lead byte again (the lone 0xFF is
// one byte).
std::vector<BYTE> FixedCode(BYTE bLead, size_t cb)
{
    // cb must be at least 1, since front() and back() need an element. With 1, both writes hit the
    // same byte, which gives the lone 0xFF.
    std::vector<BYTE> v(cb, 0x41);
    v.front() = bLead;
    v.back() = bLead;
    return v;
}

TEST(CodeSize, FixedLengthCodesHaveTheirSizeFromBothSides)
{
    struct ROW { const char* name; BYTE lead; WORD size; };
    const ROW rows[] = {
        {"extended character", 0xF0, 4}, {"bracket", 0xF1, 5},
        {"attribute on", 0xF2, 3},        {"attribute off", 0xF3, 3},
        {"one data byte F4", 0xF4, 3},    {"one data byte F5", 0xF5, 3},
        {"two data bytes F6", 0xF6, 4},   {"two data bytes F7", 0xF7, 4},
        {"two data bytes F8", 0xF8, 4},   {"three data bytes F9", 0xF9, 5},
        {"three data bytes FA", 0xFA, 5}, {"long value FB", 0xFB, 6},
        {"long value FC", 0xFC, 6},       {"six data bytes FD", 0xFD, 8},
        {"six data bytes FE", 0xFE, 8},   {"lone FF", 0xFF, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<BYTE> code = FixedCode(r.lead, r.size);
        // ufsize takes the address of the code's first byte, while ubsize takes the address just
        // past its last byte and looks backwards. Equal answers let text be walked in either
        // direction.
        EXPECT_EQ(ufsize(code.data()), r.size);
        EXPECT_EQ(ubsize(code.data() + code.size()), r.size);
        EXPECT_EQ(CrbctSize(r.lead), r.size);
    }
}

TEST(CodeSize, TableCoversTheFixedLeadBytesOnly)
{
    EXPECT_EQ(crbct[kCrbctFirst], 0xF0);
    EXPECT_EQ(crbct[kCrbctLast], 0xFF);
    // The table is its header and then one size byte for each lead byte from 0xF0 to 0xFF, 16 in
    // all.
    EXPECT_EQ(sizeof(crbct), size_t{kCrbctSizes} + 0xFF - 0xF0 + 1);
    // 0 means "not a fixed-length code"; a caller must not step by it.
    EXPECT_EQ(CrbctSize(0xEF), 0) << "a variable-length group is outside the table";
    EXPECT_EQ(CrbctSize(0xD0), 0);
    EXPECT_EQ(CrbctSize(0x80), 0);
}

TEST(CodeSize, SingleByteAndVariableLengthCodes)
{
    // A variable-length code repeats its 16-bit size at both ends: after the first two bytes, and
    // just before the closing lead byte. The last row is the 10 bytes of an empty code plus the
    // data AB CD, hence 0x0C = 12.
    struct ROW { const char* name; std::vector<BYTE> code; WORD size; };
    const ROW rows[] = {
        {"soft space", {0x80}, 1},
        {"last single-byte code", {0xCF}, 1},
        {"hard return", {0xCC}, 1},
        {"empty variable-length code", {0xD4, 0x5F, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0xD4}, 10},
        {"last group with data", {0xEF, 0x01, 0x0C, 0x00, 0x00, 0x02, 0x00, 0xAB, 0xCD, 0x0C, 0x00, 0xEF}, 12},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ufsize(r.code.data()), r.size);
        EXPECT_EQ(ubsize(r.code.data() + r.code.size()), r.size);
    }
}

TEST(CodeSize, SizeOverAPageIsReadLittleEndian)
{
    // 0x0134 is 308, too large for one byte. The low byte 0x34 comes first in both copies; read
    // the other way round, the size would be 0x3401.
    std::vector<BYTE> code(0x0134, 0);
    code[0] = code.back() = 0xD1;
    code[2] = code[code.size() - 3] = 0x34;
    code[3] = code[code.size() - 2] = 0x01;
    EXPECT_EQ(ufsize(code.data()), 0x0134);
    EXPECT_EQ(ubsize(code.data() + code.size()), 0x0134);
}

TEST(CodeSize, BeforeAOneByteCodeIsOneByte)
{
    // What lies before the last byte must not matter: the bytes there look like a size.
    struct ROW { const char* name; BYTE last; };
    const ROW rows[] = {{"empty code", 0x00}, {"single-byte code", 0x80}, {"break code", 0xCF}, {"lone FF", 0xFF}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Read as the tail of a variable-length code, 0x30 0x00 would give a size of 48. The last
        // byte alone has to decide that the code is one byte long.
        const BYTE bytes[] = {0x30, 0x00, r.last};
        EXPECT_EQ(ubsize(bytes + 3), 1);
    }
}

}  // namespace
