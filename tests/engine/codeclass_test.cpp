// codeclass_test.cpp: the class of a code byte at the edges of the variable-length range.
#include "engine/codeclass.h"

#include <gtest/gtest.h>

namespace {

TEST(EngCodeClassOfByte, OnlyVariableLengthCodesHaveTheClass)
{
    const struct {
        BYTE b;
        BYTE bClass;
        int answer;
    } rows[] = {
        {0xD0, kEngCodeClassVariable, 0}, {0xEF, kEngCodeClassVariable, 0}, {0xDF, kEngCodeClassVariable, 0},
        {0xCF, 0, 1}, {0xF0, 0, 1}, {0x41, 0, 1}, {0x00, 0, 1}, {0xFF, 0, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.b));
        BYTE bClass = 0x55;
        EXPECT_EQ(EngCodeClassOfByte(r.b, &bClass), r.answer);
        EXPECT_EQ(bClass, r.bClass);
    }
}

}  // namespace
