// charcode_test.cpp: the product command 0x00AD, which inserts a character code.
#include "engine/instest.h"

#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/docoptions.h"

namespace {

// Runs the character code command on a small text, once with a string parameter and once with an
// integer. The cursor stands between a and b, so the inserted code must land there.
class CharCode : public InsTest {};

TEST_F(CharCode, TheFirstCharacterOfParameter0GoesIntoA12ByteCode)
{
    Make({Ch("a"), Ch("b")}, 1);
    CQMToken token(0x00AD);
    ASSERT_TRUE(token.SetParamCount(1));
    const WCHAR16 awz[] = {0x2401, u'x', 0};
    token.SetParamString(0, awz);
    EXPECT_EQ(EdtInsertCharacterCode(&token), 0);
    // 0x2401 is stored low byte first, and the x after it is ignored.
    const BYTES code = W(0x00D4, 0, {0x01, 0x24});
    EXPECT_EQ(code.size(), 12u);
    ExpectText({Ch("a"), code, Ch("b")});

    CQMToken bad(0x00AD);
    ASSERT_TRUE(bad.SetParamCount(1));
    // An integer is refused before the text is touched.
    bad.SetParamInteger(0, 5);
    EXPECT_EQ(EdtInsertCharacterCode(&bad), kTokBadParam);
    ExpectText({Ch("a"), code, Ch("b")});
}

}  // namespace
