// bytetable_test.cpp: the key-value and key-list lookups of the byte tables.
#include "platform/maker/qstr/bytetable.h"

#include <gtest/gtest.h>

namespace {

// The sizes of the cell records inside table codes: (code byte, size) pairs.
const BYTE kCellSizes[] = {0x84, 9, 0x85, 4, 0x88, 6, 0x89, 11, 0xFF};
// The text codes: a plain list.
const BYTE kTextCodes[] = {0x80, 0x81, 0x83, 0x84, 0x85, 0xF0, 0xFF};

TEST(ByteTable, PairsAnswerTheValueOr255)
{
    struct ROW { const char* name; BYTE key; BYTE expected; };
    const ROW rows[] = {
        {"first key", 0x84, 9},
        {"middle key", 0x88, 6},
        {"last key", 0x89, 11},
        {"a value is never a key", 9, 255},
        {"missing key", 0x81, 255},
        {"the end key", 0xFF, 255},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(b_b_table(kCellSizes, r.key), r.expected);
    }
    const BYTE empty[] = {0xFF};
    EXPECT_EQ(b_b_table(empty, 0x84), 255);
}

TEST(ByteTable, ListsAnswerThePositionOr255)
{
    struct ROW { const char* name; BYTE key; BYTE expected; };
    const ROW rows[] = {
        {"first", 0x80, 0},
        {"third", 0x83, 2},
        {"last", 0xF0, 5},
        {"missing", 0x82, 255},
        {"the end key", 0xFF, 255},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(b_table(kTextCodes, r.key), r.expected);
    }
}

}  // namespace
