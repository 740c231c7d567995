// opaquecontent_test.cpp: the child ids that a box's content override section takes while the
// content family is kept byte for byte: text and linked text sections count the ids of their text
// change form, other types and sections without their type group take none.
#include "boxes/families/families.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BoxOpaqueContent, OverrideSectionsOfTextTypesCountTheirTextIds)
{
    struct ROW {
        const char* name;
        std::vector<BYTE> section;   // sub-mask, then its groups
        size_t cIds;
    };
    const ROW rows[] = {
        {"text, stream on", {0x00, 0x60, 0x01, 4, 0, 0x00, 0x80, 0x01, 0x01}, 1},
        {"linked text, stream and file on", {0x00, 0x60, 0x02, 4, 0, 0x00, 0x80, 0x05, 0x05}, 2},
        {"flags group first", {0x00, 0xE0, 0x01, 0x01, 0x01, 4, 0, 0x00, 0x80, 0x04, 0x04}, 1},
        {"text, stream off", {0x00, 0x60, 0x01, 4, 0, 0x00, 0x80, 0x01, 0x00}, 0},
        {"image type", {0x00, 0x60, 0x03, 4, 0, 0x00, 0x80, 0x01, 0x01}, 0},
        {"no type group", {0x00, 0x20, 4, 0, 0x00, 0x80, 0x01, 0x01}, 0},
        {"type group only", {0x00, 0x40, 0x01}, 0},
        {"cut short", {0x00, 0x60}, 0},
        {"text section past the bytes", {0x00, 0x60, 0x01, 4, 0, 0x00, 0x80}, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BoxOpaqueIdCount(kBoxOpaqueContent, row.section, /*fFull=*/false), row.cIds);
    }
}

}  // namespace
