// settingvalue_test.cpp: the value in force of a setting as the data bytes of the code that gives
// it, read from the formatter's state: the handlers' own settings and the setting rows of the
// margin and paragraph groups, each field at its data offset; nothing for codes that keep no
// value, or a buffer too small for it.
#include "format/fmtstate.h"
#include "format/settingvalue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SettingValue : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = g_fmt;
        FMTSTATE& f = g_fmt;
        f.justifyKind = 3;
        f.hyphenation = 1;
        f.settings.wMarginLeft = 0x0960;
        f.settings.wMarginRight = 0x04B0;
        f.settings.dwLineSpacing = 0x00018000;
        f.settings.sFirstIndent = -600;
        f.settings.sMarginAdjustLeft = 0x0258;
        f.settings.wLineHeight = 0x0102;
        f.settings.wLineHeight2 = 0x0304;
    }
    void TearDown() override { g_fmt = m_saved; }
    FMTSTATE m_saved{};
};

TEST_F(SettingValue, GivesTheValueInForceAsTheCodesData)
{
    const struct {
        const char* name;
        WORD wCode;
        std::vector<BYTE> value;
    } rows[] = {
        {"justification", 0x05D3, {3}},
        {"hyphenation", 0x06D3, {1}},
        {"left margin", 0x00D2, {0x60, 0x09}},
        {"right margin", 0x01D2, {0xB0, 0x04}},
        {"line spacing 1.5", 0x01D3, {0x00, 0x80, 0x01, 0x00}},
        {"first-line indent, negative", 0x0BD3, {0xA8, 0xFD}},
        {"left margin adjustment", 0x0CD3, {0x58, 0x02}},
        {"line height, two fields", 0x00D3, {0x02, 0x01, 0x04, 0x03}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        BYTE ab[16] = {};
        const UINT cb = FmtValueInForce(r.wCode, ab, sizeof ab);
        EXPECT_EQ(std::vector<BYTE>(ab, ab + cb), r.value);
        EXPECT_TRUE(FmtRestoresByValue(r.wCode));
        BYTE abShort[1] = {};
        if (r.value.size() > 1) {
            EXPECT_EQ(FmtValueInForce(r.wCode, abShort, sizeof abShort), 0u) << "a buffer too small";
        }
    }
}

TEST_F(SettingValue, KeepsNoValueForOtherCodes)
{
    const struct {
        const char* name;
        WORD wCode;
    } rows[] = {
        {"tab set (its own handler)", 0x04D3},
        {"column definition", 0x02D2},
        {"page margin (page level)", 0x00D1},
        {"font", 0x1AD4},
        {"a character", 0x0061},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        BYTE ab[16] = {};
        EXPECT_EQ(FmtValueInForce(r.wCode, ab, sizeof ab), 0u);
        EXPECT_FALSE(FmtRestoresByValue(r.wCode));
    }
}

}  // namespace
