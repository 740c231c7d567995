// weblog_test.cpp: the conversion log of the HTML runs: its file and first line, lines written
// as they stand, the "Create Log File" switch, and a second open that closes the first log.
#include "files/weblog.h"

#include "core/regkey.h"
#include "files/websettings.h"
#include "platform/filetest.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class WebLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SysRegDeleteTree(HKEY_CURRENT_USER, kWebLogTestSubKey);
        std::filesystem::remove(LogPath());
    }
    void TearDown() override
    {
        WebLogClose();
        SysRegDeleteTree(HKEY_CURRENT_USER, kWebLogTestSubKey);
    }
    static std::string LogPath()
    {
        char szTemp[300] = {};
        (void)WioGetTempFilesPath(szTemp, int(sizeof szTemp));
        return PathJoin(szTemp, kWebLogFileName);
    }
    static void SetCreateLog(DWORD dwValue)
    {
        CSysRegKey key(kFilInternetKey);
        ASSERT_TRUE(key.IsOpen());
        ASSERT_EQ(key.SetValue(kWebLogSettingValue, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue,
                               FALSE, FALSE),
                  ERROR_SUCCESS);
    }
    static constexpr char kWebLogTestSubKey[] = "Software\\Tavix\\Quillmark\\10\\Internet";
};

TEST_F(WebLogTest, ALogHoldsItsFirstLineAndEveryTextAsItStands)
{
    WebLogOpen();
    ASSERT_TRUE(WebLogIsOpen());
    EXPECT_EQ(WebLogWrite("\r\nGraphic Conversion\r\n"), 22);
    EXPECT_EQ(WebLogWrite("  Source: "), 10);
    EXPECT_EQ(WebLogWrite("pic.gif"), 7) << "no terminator is added";
    EXPECT_EQ(WebLogWrite(nullptr), 0);
    WebLogClose();
    EXPECT_FALSE(WebLogIsOpen());
    EXPECT_EQ(WebLogWrite("after"), 0) << "a closed log drops the line";
    EXPECT_EQ(TestReadFile(LogPath()),
              "---- Quillmark 10 HTML Conversion Log File ----\r\n\r\nGraphic Conversion\r\n  Source: pic.gif");
    // A missing setting is on and is not written back.
    EXPECT_NE(CSysRegKey::KeyExists(kFilInternetKey, KEY_READ), ERROR_SUCCESS);
}

TEST_F(WebLogTest, TheSwitchOffMakesNoLogAndDropsEveryLine)
{
    SetCreateLog(0);
    WebLogOpen();
    EXPECT_FALSE(WebLogIsOpen());
    EXPECT_EQ(WebLogWrite("line"), 0);
    WebLogClose();
    EXPECT_FALSE(std::filesystem::exists(LogPath()));
    SetCreateLog(1);
    WebLogOpen();
    EXPECT_TRUE(WebLogIsOpen());
}

TEST_F(WebLogTest, ASecondOpenClosesTheFirstLogAndStartsAnew)
{
    WebLogOpen();
    (void)WebLogWrite("first run");
    // The run did not close its log: the next open closes it (the text reaches the disk) and
    // starts the file again with its first line.
    WebLogOpen();
    ASSERT_TRUE(WebLogIsOpen());
    (void)WebLogWrite("second run");
    WebLogClose();
    EXPECT_EQ(TestReadFile(LogPath()), std::string(kWebLogHeader) + "second run");
}

}  // namespace
