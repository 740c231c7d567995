// quickfonts_test.cpp: the recent-fonts history: its registry values, the default list, moving
// to the front and dropping the oldest, and reading stored values of any size safely.
#include "bars/propbar/quickfonts.h"

#include "core/regkey.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/registry.h"
#include "support/dlgsupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kParent[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10";
constexpr char kSubKey[] = "RazazOvezo History List";

// A record naming a face and a size (1/3600 inch), the rest as the history's defaults.
QUICKFONT HistFont(const char* pszFace, WORD wSize)
{
    QUICKFONT qf = QfEmpty();
    std::strncpy(reinterpret_cast<char*>(qf.data()), pszFace, kQfFaceBytes - 1);
    QfSetWord(&qf, kQfSize, wSize);
    return qf;
}

std::string FaceOf(const QUICKFONT& qf)
{
    return std::string(reinterpret_cast<const char*>(qf.data()), strnlen(reinterpret_cast<const char*>(qf.data()), kQfFaceBytes));
}

// The stored value of entry n: its type and bytes; an empty vector when it is missing.
std::vector<BYTE> Stored(int n, DWORD* pdwType = nullptr)
{
    CSysRegKey key(kQuickFontsKey);
    DWORD cb = 0;
    const std::string strName = "QuickFont" + std::to_string(n);
    if (key.QueryValue(strName.c_str(), pdwType, nullptr, nullptr, &cb, FALSE) != ERROR_SUCCESS)
        return {};
    std::vector<BYTE> data(cb);
    (void)key.QueryValue(strName.c_str(), pdwType, nullptr, data.data(), &cb, FALSE);
    return data;
}

void Store(int n, const std::vector<BYTE>& data)
{
    CSysRegKey key(kQuickFontsKey);
    ASSERT_TRUE(SysRegWriteValue(key, ("QuickFont" + std::to_string(n)).c_str(), kSysRegTypeRaw, data.data(), DWORD(data.size())));
}

std::vector<BYTE> Bytes(const QUICKFONT& qf, size_t cb = kQuickFontBytes)
{
    std::vector<BYTE> v(qf.begin(), qf.end());
    v.resize(cb, 0x5A);   // past the record: bytes that must never be read into it
    return v;
}

// A default list resource (RT_RCDATA 24) from hexadecimal byte pairs; none for an empty text.
void UseDefaultList(const std::string& strHex)
{
    std::vector<RESMODULE> modules;
    if (!strHex.empty()) {
        RESMODULE data{kWresFirstDataType + 10, {}};
        std::string strErrors;
        ASSERT_TRUE(ResParseSource("24 " + strHex + "\n", "rcdata", data.texts, strErrors)) << strErrors;
        modules.push_back(data);
    }
    ASSERT_TRUE(WresTestUseModules(modules, "quickfonts-test.qrs"));
}

// One default-list entry: attribute word, red, green, blue, pitch and family, character set,
// output precision, font type (words), size, then the name with its terminator.
std::string Entry(WORD wAttrs, BYTE bRed, WORD wSize, const std::string& name)
{
    std::string s;
    auto word = [&s](WORD w) {
        char sz[8];
        std::snprintf(sz, sizeof sz, "%02X %02X ", w & 0xFF, w >> 8);
        s += sz;
    };
    word(wAttrs);
    word(bRed);
    for (int i = 0; i < 6; ++i)
        word(WORD(i + 1));
    word(wSize);
    for (char c : name) {
        char sz[4];
        std::snprintf(sz, sizeof sz, "%02X ", BYTE(c));
        s += sz;
    }
    return s + "00 ";
}

class QuickFontsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        g_quickFonts = QUICKFONTS{};
        CSysRegKey parent(kParent);
        parent.DeleteSubKey(kSubKey);
    }
    static void StoreHistory(std::initializer_list<QUICKFONT> fonts)
    {
        int n = 1;
        for (const QUICKFONT& qf : fonts)
            Store(n++, Bytes(qf));
    }
};

TEST_F(QuickFontsTest, AddingMovesAnEqualEntryToTheFrontAndDropsTheOldestPastTen)
{
    UseDefaultList("FF");
    StoreHistory({HistFont("A", 600), HistFont("B", 600), HistFont("C", 600), HistFont("D", 600), HistFont("E", 600)});
    // A never-loaded history loads first: the new font lands on top of the stored ones.
    FntAddQuickFont(HistFont("New", 720));
    ASSERT_EQ(g_quickFonts.cFonts, 6);
    EXPECT_EQ(FaceOf(g_quickFonts.aFonts[0]), "New");
    EXPECT_EQ(FaceOf(g_quickFonts.aFonts[5]), "E");
    // Equal to entry 3 ("C"): it moves to the front, 0 to 2 one down, the count stays.
    FntAddQuickFont(HistFont("C", 600));
    ASSERT_EQ(g_quickFonts.cFonts, 6);
    const char* order[] = {"C", "New", "A", "B", "D", "E"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(FaceOf(g_quickFonts.aFonts[i]), order[i]) << i;
    // A record equal but for one byte is another font.
    QUICKFONT bold = HistFont("C", 600);
    QfSetWord(&bold, kQfAttrs, kQfAttrBold);
    FntAddQuickFont(bold);
    EXPECT_EQ(g_quickFonts.cFonts, 7);
    // Distinct fonts up to ten, then the oldest goes.
    for (int i = 0; i < 4; ++i)
        FntAddQuickFont(HistFont(("F" + std::to_string(i)).c_str(), 500));
    ASSERT_EQ(g_quickFonts.cFonts, kQuickFontsMax);
    EXPECT_EQ(FaceOf(g_quickFonts.aFonts[9]), "D") << "E, the oldest, was dropped";
    EXPECT_EQ(FaceOf(g_quickFonts.aFonts[0]), "F3");
}

TEST_F(QuickFontsTest, SavedValuesAreTheRecordsAndAShorterHistoryLeavesNoStaleValues)
{
    for (int i = 0; i < 4; ++i)
        g_quickFonts.aFonts[i] = HistFont(("S" + std::to_string(i)).c_str(), WORD(500 + i));
    g_quickFonts.cFonts = 4;
    ASSERT_TRUE(FntSaveRazazOvezo());
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        DWORD dwType = 0;
        EXPECT_EQ(Stored(n, &dwType), Bytes(g_quickFonts.aFonts[n - 1]));
        EXPECT_EQ(dwType, kSysRegTypeRaw);
    }
    g_quickFonts.cFonts = 2;
    ASSERT_TRUE(FntSaveRazazOvezo());
    EXPECT_EQ(Stored(2), Bytes(g_quickFonts.aFonts[1]));
    EXPECT_TRUE(Stored(3).empty());
    EXPECT_TRUE(Stored(4).empty());
    // An empty history writes nothing, so it never erases a stored one.
    g_quickFonts = QUICKFONTS{};
    EXPECT_TRUE(FntSaveRazazOvezo());
    EXPECT_FALSE(Stored(1).empty());
}

TEST_F(QuickFontsTest, ReadingStopsAtTheFirstValueMissingOrTooShort)
{
    UseDefaultList("FF");
    const QUICKFONT a = HistFont("A", 600);
    QUICKFONT b = HistFont("B", 600);
    // A long face name without its terminator ends inside its field.
    std::memset(b.data(), 'x', kQfFaceBytes);
    struct Row {
        const char* name;
        std::vector<std::vector<BYTE>> values;   // entries 1, 2, ... (empty: missing)
        int cExpected;
    } rows[] = {
        {"entry 3 missing, entry 4 there", {Bytes(a), Bytes(b), {}, Bytes(a)}, 2},
        {"a value longer than a record is cut", {Bytes(a, 200)}, 1},
        {"a value of 139 bytes keeps the underline defaults", {Bytes(a, 139)}, 1},
        {"a value of 138 bytes ends the reading", {Bytes(a), Bytes(a, 138), Bytes(b)}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Reset();
        for (size_t i = 0; i < r.values.size(); ++i)
            if (!r.values[i].empty())
                Store(int(i + 1), r.values[i]);
        EXPECT_TRUE(FntLoadRazazOvezo());
        ASSERT_EQ(g_quickFonts.cFonts, r.cExpected);
        for (int i = 0; i < r.cExpected; ++i) {
            const QUICKFONT& got = g_quickFonts.aFonts[i];
            EXPECT_EQ(got[kQfFaceBytes - 1], 0) << "the face ends inside its field";
            EXPECT_EQ(got[kQfUnderline], 0);
            EXPECT_EQ(got[kQfUnderlineColor + 3], kQfUnderlineTextColor) << "nothing past 144 (or past the value) read";
        }
    }
    EXPECT_EQ(FaceOf(g_quickFonts.aFonts[0]), "A");
}

TEST_F(QuickFontsTest, ANewKeyTakesTheDefaultListAndSavesIt)
{
    struct Row {
        const char* name;
        std::string strList;     // the resource; empty: none
        BOOL fAnswer;
        std::vector<std::string> faces;
    } rows[] = {
        {"two entries", Entry(kQfAttrBold, 0x80, 600, "Liberation Sans") + Entry(0, 0, 500, "Mono") + "FF", TRUE,
         {"Liberation Sans", "Mono"}},
        {"an empty list", "FF", FALSE, {}},
        {"an entry cut short by the resource's end", Entry(0, 0, 600, "One") + "00 10 00 00", TRUE, {"One"}},
        {"a name longer than its field", Entry(0, 0, 600, std::string(130, 'n')) + "FF", FALSE, {}},
        {"no default list", "", FALSE, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Reset();
        UseDefaultList(r.strList);
        EXPECT_EQ(FntLoadRazazOvezo(), r.fAnswer);
        ASSERT_EQ(g_quickFonts.cFonts, r.faces.size());
        for (size_t i = 0; i < r.faces.size(); ++i) {
            EXPECT_EQ(FaceOf(g_quickFonts.aFonts[i]), r.faces[i]);
            // The loaded list is what the registry holds now.
            EXPECT_EQ(Stored(int(i + 1)), Bytes(g_quickFonts.aFonts[i]));
        }
        EXPECT_TRUE(Stored(int(r.faces.size() + 1)).empty()) << "nothing else saved";
    }
    // The first entry's fields, each the low byte of its word.
    Reset();
    UseDefaultList(Entry(kQfAttrBold | kQfAttrItalic, 0x80, 600, "Face") + "FF");
    ASSERT_TRUE(FntLoadRazazOvezo());
    const QUICKFONT& qf = g_quickFonts.aFonts[0];
    EXPECT_EQ(QfWord(qf, kQfAttrs), kQfAttrBold | kQfAttrItalic);
    EXPECT_EQ(QfWord(qf, kQfSize), 600);
    const BYTE expected[] = {0x80, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, kQfUnderlineTextColor};
    for (size_t i = 0; i < sizeof expected; ++i)
        EXPECT_EQ(qf[kQfColor + i], expected[i]) << "byte " << kQfColor + i;
}

}  // namespace
