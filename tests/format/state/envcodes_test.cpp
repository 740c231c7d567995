// envcodes_test.cpp: the formatting-state queries of the codes beside the cursor (envLeftCode,
// envRightCode) over a text.
#include "format/fonts/envqueries.h"

#include "engine/tokenparam.h"
#include "format/state/steptest.h"

#include <gtest/gtest.h>

namespace {

// Each row's two parts form the text, with the cursor at their join, and both queries are checked
// against it.
class EnvCodeQueries : public StepTest {};

TEST_F(EnvCodeQueries, TheCodesBesideTheCursor)
{
    // A character or soft space answers 0. A 0xD0 code answers 208 less its subgroup: 5 gives 203
    // on the left, 10 gives 198 on the right.
    struct ROW {
        const char* name;
        BYTES before;
        BYTES after;
        LONG lLeft;
        LONG lRight;
    } rows[] = {
        {"characters", Ch("a"), Ch("b"), 0, 0},
        {"a soft space and a 16-bit character", B(0x80), Ext(0x0152), 0, 0},
        {"a 0xD0 break gives 208 less its subgroup", V(0xD0, 0x05), V(0xD0, 0x0A), 203, 198},
        {"another function code gives its word", B(0xCC), B(0x84), 0xCC, 0x84},
        {"skip codes before the cursor are passed", Txt({B(0xCC), B(0x88)}), Ch("b"), 0xCC, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The length of the first part is the join's offset, so the cursor splits no code.
        Make({row.before, row.after}, DWORD(row.before.size()));
        int n = 0;
        TOKENPARAM* p = FmtEnvQuery(0x4002, nullptr, 0, &n);
        ASSERT_EQ(n, 1);
        EXPECT_EQ(p[0].GetValue(), row.lLeft);
        EngParamArrayFree(p);
        EXPECT_EQ(Cursor(), row.before.size()) << "the cursor stays";
        // The same pointer is reused, so the first array had to be freed before this query.
        p = FmtEnvQuery(0x4003, nullptr, 0, &n);
        ASSERT_EQ(n, 1);
        EXPECT_EQ(p[0].GetValue(), row.lRight);
        EngParamArrayFree(p);
    }
}

}  // namespace
