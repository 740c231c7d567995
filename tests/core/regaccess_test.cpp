// regaccess_test.cpp: the typed accessors (defaults, write-back, links) and lettered lists.
#include "core/regkey.h"

#include "coretest.h"
#include "platform/win/heap.h"

#include <functional>

namespace {

using RegAccessTest = CoreRegTest;

// CSysRegKey needs the root's name in the path, while the fixture's helpers take the root as a
// handle and the rest as kSub. Both must name the same key.
constexpr const char* kPath = "HKEY_CURRENT_USER\\Software\\Acc";
constexpr const char* kSub = "Software\\Acc";

TEST_F(RegAccessTest, FixedSizeReaders)
{
    struct ROW {
        const char* name;
        // Wraps readers of different widths in one signature, so the loop below can put all of
        // them through the same steps.
        std::function<BOOL(CSysRegKey&, const char*, BOOL, DWORD*)> read;   // reads into *pdw
        DWORD dwDefault;
        DWORD cbValue;
    } rows[] = {
        {"short",
         [](CSysRegKey& k, const char* n, BOOL wb, DWORD* p) {
             // Read into a variable of the reader's own size and then widened without sign, so the
             // upper bytes of *p are zero and compare cleanly with the default.
             SHORT s = 0;
             const BOOL b = DspRegQueryShort(k, n, SHORT(0x1234), &s, wb);
             *p = WORD(s);
             return b;
         },
         0x1234, 2},
        {"dword",
         [](CSysRegKey& k, const char* n, BOOL wb, DWORD* p) { return SysRegReadDword(k, n, 0x12345678, p, wb); },
         0x12345678, 4},
        {"byte",
         [](CSysRegKey& k, const char* n, BOOL wb, DWORD* p) {
             BYTE b = 0;
             const BOOL bOk = SysRegReadByte(k, n, 0x12, &b, wb);
             *p = b;
             return bOk;
         },
         0x12, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts each row from a fresh registry. Otherwise the "A" written back by the previous
        // reader would be found and the default never used.
        SetUp();
        CSysRegKey key(kPath);
        DWORD dw = 0;
        // Missing, no write-back: the default, nothing written.
        EXPECT_TRUE(row.read(key, "A", FALSE, &dw));
        EXPECT_EQ(dw, row.dwDefault);
        // Get reports the type 0xFFFFFFFF for a value that does not exist.
        EXPECT_EQ(Get(HKEY_CURRENT_USER, kSub, "A").dwType, 0xFFFFFFFFu);
        // Missing with write-back: raw bytes of exactly the reader's size.
        EXPECT_TRUE(row.read(key, "A", TRUE, &dw));
        const STORED st = Get(HKEY_CURRENT_USER, kSub, "A");
        EXPECT_EQ(st.dwType, kSysRegTypeRaw);
        ASSERT_EQ(st.data.size(), row.cbValue);
        // Cleared first because only cbValue bytes are copied over it; on a little-endian machine
        // these are the low ones, so a two-byte 0x1234 compares as 0x1234.
        DWORD dwStored = 0;
        std::memcpy(&dwStored, st.data.data(), row.cbValue);
        EXPECT_EQ(dwStored, row.dwDefault);
        // A stored value is read, through a link too.
        SetDword(HKEY_CURRENT_USER, kSub, "Real", 0x01010101, kSysRegTypeShort);
        SetLink(HKEY_CURRENT_USER, kSub, "ToReal", u"<Acc\\Real>");
        // Cleared so that the default left by the earlier read cannot pass for the stored value.
        dw = 0;
        EXPECT_TRUE(row.read(key, "ToReal", TRUE, &dw));
        // The reader takes as many low bytes as it is wide: 0x0101 for the short, 0x01 for the
        // byte, all of 0x01010101 for the dword. Four bytes are handled apart because shifting a
        // 32-bit value by 32 is undefined.
        EXPECT_EQ(dw, 0x01010101u & (row.cbValue == 4 ? 0xFFFFFFFFu : (1u << (8 * row.cbValue)) - 1));
        // A write-back that fails is the only false.
        BlockUserRegistryWrites block;
        // Uses a new name, since "A" exists by now and would need no write-back. The next check
        // shows that the default is delivered even when the result is false.
        EXPECT_FALSE(row.read(key, "B", TRUE, &dw));
        EXPECT_EQ(dw, row.dwDefault);
        EXPECT_TRUE(row.read(key, "B", FALSE, &dw));
    }
}

TEST_F(RegAccessTest, GetValue)
{
    CSysRegKey key(kPath);
    const BYTE abDefault[4] = {1, 2, 3, 4};
    // Filled with nines to show which bytes a call leaves untouched.
    BYTE buf[4] = {9, 9, 9, 9};
    // Without a default the answer is still the size asked for, 4, but only the first byte is set
    // to zero, and nothing is stored although write-back is on.
    EXPECT_EQ(EngRegGetValue(key, "Missing", nullptr, buf, 4, TRUE), 4);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[1], 9);
    EXPECT_EQ(Get(HKEY_CURRENT_USER, kSub, "Missing").dwType, 0xFFFFFFFFu);

    EXPECT_EQ(EngRegGetValue(key, "Missing", abDefault, buf, 4, TRUE), 4);
    EXPECT_EQ(std::vector<BYTE>(buf, buf + 4), std::vector<BYTE>(abDefault, abDefault + 4));
    EXPECT_EQ(Get(HKEY_CURRENT_USER, kSub, "Missing").dwType, kSysRegTypeRaw);

    const BYTE abShort[3] = {7, 8, 9};
    SetRaw(HKEY_CURRENT_USER, kSub, "Three", REG_BINARY, abShort, 3);
    // A shorter stored value gives its own length. The buffer held 1, 2, 3, 4 from the call
    // before, so the 9 at index 2 comes from the stored bytes.
    EXPECT_EQ(EngRegGetValue(key, "Three", abDefault, buf, 4, TRUE), 3);
    EXPECT_EQ(buf[2], 9);

    BlockUserRegistryWrites block;
    // Here a failed write-back shows as length 0; the same call without write-back succeeds with
    // 4.
    EXPECT_EQ(EngRegGetValue(key, "Other", abDefault, buf, 4, TRUE), 0);
    EXPECT_EQ(EngRegGetValue(key, "Other", abDefault, buf, 4, FALSE), 4);
}

// The work buffer holds 299 characters and a terminator. A stored text of 400 does not fit, so the
// default is handed out, but the stored text is not overwritten. Cutting to the destination
// affects only the copy: with 4 bytes "default" arrives as "def" and is stored whole.
TEST_F(RegAccessTest, GetString)
{
    struct ROW {
        const char* name;
        DWORD dwType;              // 0: no value
        std::string strStored;     // stored with its terminator
        const char* pszDefault;
        DWORD cbDest;
        std::string strExpect;
        std::string strAfter;      // the stored text afterwards; "-" when still missing
    } rows[] = {
        {"missing, default", 0, "", "def", 32, "def", "def"},
        {"missing, no default", 0, "", nullptr, 32, "", ""},
        {"empty text counts as missing", kSysRegTypeText, "", "def", 32, "def", "def"},
        {"stored text", kSysRegTypeText, "value", "def", 32, "value", "value"},
        {"cut to the destination", kSysRegTypeText, "value", "def", 4, "val", "value"},
        {"default cut to the destination", 0, "", "default", 4, "def", "default"},
        {"too long for the work buffer stays", kSysRegTypeText, std::string(400, 'z'), "def", 32, "def",
         std::string(400, 'z')},
        {"destination larger than the work buffer", kSysRegTypeText, std::string(299, 'y'), "def", 1000,
         std::string(299, 'y'), std::string(299, 'y')},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        if (row.dwType != 0)
            SetText(HKEY_CURRENT_USER, kSub, "S", row.strStored, row.dwType);
        CSysRegKey key(kPath);
        // As large as the biggest cbDest in the table, and filled with a character no row expects,
        // so a missing terminator would show in the comparison.
        std::vector<char> dest(1000, '#');
        EXPECT_TRUE(EngRegGetString(key, "S", row.pszDefault, dest.data(), row.cbDest, TRUE));
        EXPECT_EQ(std::string(dest.data()), row.strExpect);
        const STORED st = Get(HKEY_CURRENT_USER, kSub, "S");
        EXPECT_EQ(st.Text(), row.strAfter + '\0');
        // A default written back gets the text type, and a value that was there before keeps the
        // type it had.
        EXPECT_EQ(st.dwType, row.dwType != 0 ? row.dwType : kSysRegTypeText);
    }
    // A link is expanded, and a long result is cut to the work buffer.
    SetText(HKEY_CURRENT_USER, kSub, "Long", std::string(500, 'q'), kSysRegTypeText);
    SetLink(HKEY_CURRENT_USER, kSub, "L", u"<Acc\\Long>");
    CSysRegKey key(kPath);
    char dest[300];
    // Unlike the directly stored text of 400, a text reached through a link is cut and not
    // replaced by the default: of 500 letters 299 remain, which with the terminator fill dest
    // exactly.
    EXPECT_TRUE(EngRegGetString(key, "L", "def", dest, sizeof(dest), TRUE));
    EXPECT_EQ(std::string(dest), std::string(299, 'q'));
}

TEST_F(RegAccessTest, Writers)
{
    CSysRegKey key(kPath);
    SetText(HKEY_CURRENT_USER, kSub, "Elsewhere", "x");
    SetLink(HKEY_CURRENT_USER, kSub, "Link", u"<Acc\\Elsewhere>");
    const std::u16string strWide = u"wide";
    const DWORD dwNum = 42;
    struct ROW {
        const char* name;
        // The calls are kept as functions and run one at a time in the loop, so each write is
        // checked before the next one is made.
        std::function<BOOL()> write;
        const char* pszValue;
        DWORD dwType;
        std::vector<BYTE> data;
    } rows[] = {
        {"text", [&] { return SysRegWriteString(key, "T", "abc", 3); }, "T", kSysRegTypeText, Bytes("abc")},
        {"16-bit text", [&] { return SysRegWriteBinary(key, "W", strWide.c_str(), 8); }, "W", kSysRegTypeWideText,
         Wide(u"wide")},
        {"value", [&] { return SysRegWriteValue(key, "N", kSysRegTypeNumber, &dwNum, 4); }, "N", kSysRegTypeNumber,
         {42, 0, 0, 0}},
        {"value through a link", [&] { return SysRegWriteValue(key, "Link", kSysRegTypeNumber, &dwNum, 4); },
         "Elsewhere", kSysRegTypeNumber, {42, 0, 0, 0}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.write());
        // Looks under pszValue, which for the last row is the link's target: the write has to
        // follow "Link" and change "Elsewhere".
        const STORED st = Get(HKEY_CURRENT_USER, kSub, row.pszValue);
        EXPECT_EQ(st.dwType, row.dwType);
        EXPECT_EQ(st.data, row.data);
    }
    SetText(HKEY_CURRENT_USER, kSub, "Locked", "x", kSysRegTypeText | kSysRegProtected);
    // The protected bit in the stored type makes the write fail.
    EXPECT_FALSE(SysRegWriteString(key, "Locked", "abc", 3));

    DWORD cb = 0;
    EXPECT_TRUE(SysRegReadFlag(key, "T", &cb));
    // The number handed back is the size in bytes: "abc" was written with length 3 and is stored
    // with its terminator, making 4.
    EXPECT_EQ(cb, 4u);
    cb = 99;
    EXPECT_FALSE(SysRegReadFlag(key, "Absent", &cb));
    // For a missing value the output keeps what the caller put there, here 99.
    EXPECT_EQ(cb, 99u);
}

TEST_F(RegAccessTest, LetteredLists)
{
    const LPCSTR first[] = {"one", "two", "three"};
    const LPCSTR second[] = {"four", "five"};
    // One more than the 26 letters that can serve as value names.
    std::vector<LPCSTR> many(27, "t");
    struct ROW {
        const char* name;
        std::vector<LPCSTR> a;
        std::vector<LPCSTR> b;
        std::vector<std::string> values;   // "a", "b", ... in order
        // The letters of the first list only: with three texts there and two in the second it is
        // still "abc", stored without a terminator. With an empty first list it is a single zero
        // byte.
        std::string strDefault;            // stored bytes of the default value
    } rows[] = {
        {"first list", {first, first + 3}, {}, {"one", "two", "three"}, "abc"},
        {"both lists", {first, first + 3}, {second, second + 2}, {"one", "two", "three", "four", "five"}, "abc"},
        {"empty first list", {}, {second, second + 2}, {"four", "five"}, std::string(1, '\0')},
        {"nothing", {}, {}, {}, std::string(1, '\0')},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        // Two leftovers that the call has to remove, the second one protected; none of the rows
        // reaches the letter z by itself.
        SetText(HKEY_CURRENT_USER, kSub, "old", "gone");
        SetText(HKEY_CURRENT_USER, kSub, "z", "gone too", kSysRegTypeText | kSysRegProtected);
        EXPECT_EQ(SysRegWriteLetteredList(kPath, GetProcessHeap(), row.a.data(), int(row.a.size()), row.b.data(),
                                          int(row.b.size())),
                  0);
        EXPECT_EQ(Get(HKEY_CURRENT_USER, kSub, "old").dwType, 0xFFFFFFFFu);
        EXPECT_EQ(Get(HKEY_CURRENT_USER, kSub, "z").dwType, 0xFFFFFFFFu);
        for (size_t i = 0; i < row.values.size(); ++i) {
            // Letters run on across the two lists, so with three texts in the first, the second
            // list's "four" is stored under d.
            const std::string strName(1, char('a' + i));
            const STORED st = Get(HKEY_CURRENT_USER, kSub, strName.c_str());
            EXPECT_EQ(st.dwType, DWORD(REG_SZ)) << strName;
            EXPECT_EQ(st.Text(), row.values[i] + '\0') << strName;
        }
        // The letter after the last one must be absent; after five values that is f.
        const std::string strNext(1, char('a' + row.values.size()));
        EXPECT_EQ(Get(HKEY_CURRENT_USER, kSub, strNext.c_str()).dwType, 0xFFFFFFFFu);
        const STORED def = Get(HKEY_CURRENT_USER, kSub, "");
        EXPECT_EQ(def.dwType, DWORD(REG_SZ));
        EXPECT_EQ(def.Text(), row.strDefault);
    }
    // More texts than letters, or a key that does not open: -1 and nothing changes.
    SetText(HKEY_CURRENT_USER, kSub, "old", "kept");
    // The limit applies to the sum, 20 + 7 = 27, though each list alone would fit. It has to be
    // checked before old values are removed, since "old" is still there afterwards.
    EXPECT_EQ(SysRegWriteLetteredList(kPath, GetProcessHeap(), many.data(), 20, many.data(), 7), -1);
    EXPECT_EQ(Get(HKEY_CURRENT_USER, kSub, "old").Text(), std::string("kept", 5));
    // Without the root's name in front the path does not open, although the key itself exists.
    EXPECT_EQ(SysRegWriteLetteredList("Software\\Acc", GetProcessHeap(), first, 3, nullptr, 0), -1);
    EXPECT_EQ(SysRegWriteLetteredList(kPath, GetProcessHeap(), many.data(), 26, nullptr, 0), 0);
    // Exactly 26 texts are accepted, and the last one lands on z. The length of 2 takes in the
    // terminator.
    EXPECT_EQ(Get(HKEY_CURRENT_USER, kSub, "z").Text(), std::string("t", 2));
}

} // namespace
