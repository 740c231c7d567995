// regfile_test.cpp: the registry's files: values surviving a restart, the parser refusing
// damaged text, whatever it accepts written back readable, damaged files set aside, the machine
// defaults, a process killed while writing, and a change made by another process.
#include "platform/path.h"
#include "platform/userdirs.h"
#include "platform/win/regfile.h"
#include "platform/win/registry.h"
#include "platform/win/winerror.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Tests the registry's text files at two levels. RegFileParse and RegFileFormat are run directly
// on texts and trees, with RoundTripFault as the shared property check; the registry calls are run
// through Query and Set, with RegStoreDropForTest standing for a restart, since the next access
// must then read the files again. The fixture clears files, hook and environment around the tests,
// because the store, the configuration folder and the write hook are shared by the process. Two
// tests fork a child, one to be killed while writing and one to act as a second program.
std::string ReadFile(const std::string& strPath)
{
    std::ifstream f(strPath, std::ios::binary);
    std::ostringstream s;
    // A missing file gives an empty string rather than an error.
    s << f.rdbuf();
    return s.str();
}

// The stream is closed on return, so the store can read the full text right after the call.
void WriteFile(const std::string& strPath, const std::string& text)
{
    std::ofstream f(strPath, std::ios::binary | std::ios::trunc);
    f << text;
}

// Names in the configuration folder that begin with "registry".
std::vector<std::string> RegistryFiles()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PlatUserConfigDir())) {
        const std::string strName = entry.path().filename().string();
        // The lock file is left out, as it holds no registry data; temporary files and files set
        // aside do show up when their names have the prefix.
        if (strName.rfind("registry", 0) == 0 && strName != "registry.lock")
            names.push_back(strName);
    }
    // Directory order is unspecified, and callers compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
}

// The first difference between two trees, or an empty text when they hold the same keys,
// spelled the same, with the same values in the same order, types and bytes.
std::string TreeDifference(const REGKEY& a, const REGKEY& b, const std::string& strPath = "[]")
{
    if (a.strName != b.strName)
        return strPath + ": spelled \"" + a.strName + "\", then \"" + b.strName + "\"";
    if (a.values.size() != b.values.size())
        return strPath + ": " + std::to_string(a.values.size()) + " values, then " + std::to_string(b.values.size());
    for (size_t i = 0; i < a.values.size(); ++i) {
        const REGVALUE& va = a.values[i];
        const REGVALUE& vb = b.values[i];
        if (va.strName != vb.strName || va.dwType != vb.dwType || va.data != vb.data)
            return strPath + ": value " + std::to_string(i) + " \"" + va.strName + "\" differs";
    }
    if (a.subkeys.size() != b.subkeys.size())
        return strPath + ": " + std::to_string(a.subkeys.size()) + " sub-keys, then " +
               std::to_string(b.subkeys.size());
    // One end test serves both iterators because the sizes were found equal above. The map key and
    // the node's own strName are compared separately.
    for (auto ia = a.subkeys.begin(), ib = b.subkeys.begin(); ia != a.subkeys.end(); ++ia, ++ib) {
        if (ia->first != ib->first)
            return strPath + ": sub-key \"" + ia->first + "\", then \"" + ib->first + "\"";
        const std::string strDiff = TreeDifference(*ia->second, *ib->second, strPath + "\\" + ia->first);
        if (!strDiff.empty())
            return strDiff;
    }
    return std::string();
}

// What breaks the round trip for a text the reader accepts: its tree, written and read again,
// must be the same tree, and writing that gives the same text. Empty when the round trip holds
// or the reader refuses the text; *pbAccepted says which.
std::string RoundTripFault(std::string_view text, bool* pbAccepted = nullptr)
{
    REGKEY first;
    // A refusal counts as no fault, so a caller that expects acceptance has to look at *pbAccepted
    // as well.
    const bool bAccepted = RegFileParse(text, first, nullptr);
    if (pbAccepted != nullptr)
        *pbAccepted = bAccepted;
    if (!bAccepted)
        return std::string();
    const std::string strWritten = RegFileFormat(first, "HKEY_CURRENT_USER");
    REGKEY second;
    std::string strError;
    if (!RegFileParse(strWritten, second, &strError))
        return "the written text is refused: " + strError + "\n" + strWritten;
    const std::string strDiff = TreeDifference(first, second);
    if (!strDiff.empty())
        return "read back differently: " + strDiff + "\n" + strWritten;
    // Writing the second tree must give the same bytes, so a file does not change merely by being
    // loaded and saved.
    const std::string strRewritten = RegFileFormat(second, "HKEY_CURRENT_USER");
    if (strRewritten != strWritten)
        return "written twice differently:\n" + strWritten + "then\n" + strRewritten;
    return std::string();
}

// A whole file around the lines of its body.
std::string RegText(const std::string& strBody)
{
    return std::string(kRegFileHeader) + "\n" + strBody + "end\n";
}

// Gives each test an empty registry, and holds the two helpers that reach it through the
// Win32-style calls with a fresh key handle each time.
class RegFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Memory is dropped as well as the files, or keys from an earlier test would still be
        // answered from it.
        RegStoreDropForTest();
        for (const auto& entry : std::filesystem::directory_iterator(PlatUserConfigDir())) {
            // remove_all also takes a folder, such as the one a test puts in the place of the
            // temporary file.
            if (entry.path().filename().string().rfind("registry", 0) == 0)
                std::filesystem::remove_all(entry.path());
        }
    }
    void TearDown() override
    {
        // The hook, the variable and the store belong to the process, so they are reset here,
        // where it happens even after a failed assertion.
        RegSetWriteHookForTest(nullptr);
        unsetenv("QUILLMARK_DEFAULTS");
        RegStoreDropForTest();
    }
    // Returns a value's raw bytes, or a marker text when the key or the value cannot be read, so
    // that a plain comparison shows which step failed.
    static std::string Query(HKEY hRoot, const char* pszKey, const char* pszName, DWORD* pdwType = nullptr)
    {
        HKEY h = nullptr;
        if (RegOpenKeyExA(hRoot, pszKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
            return "<no key>";
        // Room for 1 MiB; a value that does not fit would come back as "<no value>".
        std::string data(1 << 20, '\0');
        DWORD cb = DWORD(data.size());
        const LSTATUS ls = RegQueryValueExA(h, pszName, nullptr, pdwType, reinterpret_cast<BYTE*>(data.data()), &cb);
        RegCloseKey(h);
        if (ls != ERROR_SUCCESS)
            return "<no value>";
        // Cut to the stored size, not at a zero byte, so terminators and embedded zeros take part
        // in comparisons.
        data.resize(cb);
        return data;
    }
    // Creates the key if needed and stores the bytes as given, adding no terminator. Creating the
    // key and setting the value are separate changes, so the key can remain when the value is
    // refused.
    static LSTATUS Set(HKEY hRoot, const char* pszKey, const char* pszName, DWORD dwType, const std::string& data)
    {
        HKEY h = nullptr;
        LSTATUS ls = RegCreateKeyA(hRoot, pszKey, &h);
        if (ls != ERROR_SUCCESS)
            return ls;
        ls = RegSetValueExA(h, pszName, 0, dwType, reinterpret_cast<const BYTE*>(data.data()), DWORD(data.size()));
        RegCloseKey(h);
        return ls;
    }
};

TEST_F(RegFileTest, ValuesSurviveARestartWithTheirExactTypeAndBytes)
{
    // All 256 byte values, including zero and bytes that are not valid UTF-8, to go through the
    // text, 16-bit and binary forms.
    std::string strAllBytes;
    for (int i = 0; i < 256; ++i)
        strAllBytes += char(i);
    struct ROW {
        const char* name;
        const char* pszKey;
        std::string strValueName;
        DWORD dwType;
        std::string data;
    };
    // The surrogate row holds, low byte first, '<', the pair D83D DE00, a lone DC00, '|' and a
    // zero unit. The pair can be written as one character, while the lone half has to survive
    // without a partner.
    const ROW rows[] = {
        {"protected 8-bit text", "Software\\Tavix\\Quillmark\\10", "Title", 0xC0000006, std::string("Caf\xC3\xA9 \"x\"\\\n\0", 12)},
        {"flag", "Software\\Tavix\\Quillmark\\10", "Flag", 0x80000009, std::string("\1\0\0\0", 4)},
        {"every byte as 8-bit text", "Bytes", "Text", 0x80000006, strAllBytes},
        {"every byte as binary", "Bytes", "Binary", REG_BINARY, strAllBytes},
        {"every byte as 16-bit text", "Bytes", "Wide", 0x80000007, strAllBytes},
        {"link with a surrogate pair and a lone one", "Links", "L", 0xC0000008,
         std::string("<\0=\xD8\0\xDE\0\xDC|\0\0\0", 12)},
        {"odd-sized link", "Links", "Odd", 0x80000008, std::string("abc", 3)},
        {"value name of quotes and escapes", "Names", "\"a\\b\"\t\x01\xFF", REG_DWORD, std::string("\4\3\2\1", 4)},
        {"default value, empty data", "Names", "", 0x8000000A, ""},
        {"key names with %, ] and a control byte", "Odd%Name]\\Sub\x1F\xC3\xA9", "v", REG_SZ, "x"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(Set(HKEY_CURRENT_USER, row.pszKey, row.strValueName.c_str(), row.dwType, row.data), ERROR_SUCCESS);
    }
    // Forgets the tree in memory, so the queries below are answered from the file.
    RegStoreDropForTest();
    // The list must hold this one name: a leftover temporary file or a file set aside would show
    // here.
    EXPECT_EQ(RegistryFiles(), std::vector<std::string>{"registry-current-user.txt"});
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DWORD dwType = 0;
        EXPECT_EQ(Query(HKEY_CURRENT_USER, row.pszKey, row.strValueName.c_str(), &dwType), row.data);
        EXPECT_EQ(dwType, row.dwType);
    }
    // Keys without values come back too.
    HKEY h = nullptr;
    // This key was not set by itself; it came into being as the parent of "10" and holds no value.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark", 0, KEY_READ, &h), ERROR_SUCCESS);
    RegCloseKey(h);

    // A person reading the file sees texts as text and other data as hex bytes.
    const std::string text = ReadFile(RegRootFilePath(HKEY_CURRENT_USER));
    // The 12 bytes of "Title" appear as a quoted text with escapes, its last byte as \x00, and the
    // four bytes of "Flag" as hex pairs.
    EXPECT_NE(text.find("[Software\\Tavix\\Quillmark\\10]\n\"Title\" C0000006 str \"Caf\xC3\xA9 \\\"x\\\"\\\\\\n\\x00\"\n"
                        "\"Flag\" 80000009 hex 01 00 00 00\n"),
              std::string::npos)
        << text.substr(0, 600);
    EXPECT_EQ(RoundTripFault(text), "");
}

// Each row has one fault, and the error must begin with the number of the line where it lies. Rows
// for duplicates name the second occurrence.
TEST_F(RegFileTest, TheParserRefusesDamagedText)
{
    const std::string strHead = std::string(kRegFileHeader) + "\n";
    struct ROW {
        const char* name;
        std::string text;
        const char* pszLine;      // the line the error names
    };
    std::string strTooDeep = "[d";
    // The opening "[d" is level 1 and the loop adds 512 more, which makes 513.
    for (int i = 1; i < 513; ++i)
        strTooDeep += "\\d";
    const ROW rows[] = {
        {"empty file", "", "line 1:"},
        {"key path 513 levels deep", strHead + strTooDeep + "]\nend\n", "line 2:"},
        {"wrong first line", "QUILLMARK REGISTRY 2\n[]\nend\n", "line 1:"},
        {"no end line", strHead + "[]\n@ 1 str \"x\"\n", "line 4:"},
        {"text after the end", strHead + "[]\nend\n[A]\n", "line 4:"},
        {"value before any key", strHead + "@ 1 str \"x\"\nend\n", "line 2:"},
        {"unknown escape", strHead + "[]\n\"a\\q\" 1 str \"x\"\nend\n", "line 3:"},
        {"unclosed quote", strHead + "[]\n\"a 1 str \"x\nend\n", "line 3:"},
        {"half a hex byte", strHead + "[]\n@ 3 hex 01 0\nend\n", "line 3:"},
        {"nine-digit type", strHead + "[]\n@ 100000000 hex\nend\n", "line 3:"},
        {"type not hex", strHead + "[]\n@ 8000000G hex\nend\n", "line 3:"},
        {"unknown data form", strHead + "[]\n@ 1 text \"x\"\nend\n", "line 3:"},
        {"text after the data", strHead + "[]\n@ 1 str \"x\" y\nend\n", "line 3:"},
        {"same value twice", strHead + "[]\n\"A\" 1 str \"x\"\n\"a\" 1 str \"y\"\nend\n", "line 4:"},
        {"same key twice", strHead + "[]\n[A\\B]\n[a\\b]\nend\n", "line 4:"},
        {"empty key level", strHead + "[A\\\\B]\nend\n", "line 2:"},
        {"key path ending in a backslash", strHead + "[A\\]\nend\n", "line 2:"},
        {"bad %-escape", strHead + "[A%4]\nend\n", "line 2:"},
        {"control byte in a text", strHead + "[]\n@ 1 str \"a\x01\"\nend\n", "line 3:"},
        {"16-bit text that is not UTF-8", strHead + "[]\n@ 80000007 wstr \"\xC3\"\nend\n", "line 3:"},
        {"cut in a \\u escape", strHead + "[]\n@ 80000007 wstr \"\\u00\"\nend\n", "line 3:"},
        {"no space after the name", strHead + "[]\n@1 str \"x\"\nend\n", "line 3:"},
        {"key name escaping a backslash", strHead + "[%5C]\nend\n", "line 2:"},
        {"key name escaping a backslash in lower case", strHead + "[]\n[A\\B%5c]\nend\n", "line 3:"},
        {"key name escaping a zero byte", strHead + "[A%00]\nend\n", "line 2:"},
        {"value name holding a zero byte", strHead + "[]\n\"a\\x00\" 1 str \"x\"\nend\n", "line 3:"},
        {"empty first key level", strHead + "[\\A]\nend\n", "line 2:"},
        {"key name of 256 bytes", strHead + "[" + std::string(256, 'k') + "]\nend\n", "line 2:"},
        {"the default value named both ways", strHead + "[]\n@ 1 str \"x\"\n\"\" 1 str \"y\"\nend\n", "line 4:"},
        {"same value spelled with an escape", strHead + "[]\n\"a\" 1 str \"x\"\n\"\\x41\" 1 str \"y\"\nend\n", "line 4:"},
        {"same key spelled with an escape", strHead + "[Key]\n[K%65Y]\nend\n", "line 3:"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        REGKEY root;
        std::string strError;
        EXPECT_FALSE(RegFileParse(row.text, root, &strError));
        // rfind with position 0 tests for a prefix, so the wording after the line number is free
        // to change.
        EXPECT_EQ(strError.rfind(row.pszLine, 0), 0u) << strError;
        EXPECT_TRUE(root.subkeys.empty() && root.values.empty()) << "a refused file leaves nothing behind";
    }

    // Hand-written files may use spaces, CR LF line ends, comments, short types and unpadded hex.
    REGKEY root;
    std::string strError;
    // "0102 03" is read as pairs of digits whatever the spaces, giving the bytes 1, 2 and 3, and
    // the type "1f" as 0x1F.
    ASSERT_TRUE(RegFileParse(strHead + "# note\r\n\r\n  [A\\B]  \r\n  \"x\"\t1f hex 0102 03\r\nend\r\n", root, &strError))
        << strError;
    // Asking for "a" must find the key spelled "A", since lookup ignores case.
    ASSERT_NE(RegFindSubKey(root, "a"), nullptr);
    REGKEY* pB = RegFindSubKey(*RegFindSubKey(root, "a"), "B");
    ASSERT_NE(pB, nullptr);
    ASSERT_EQ(pB->values.size(), 1u);
    EXPECT_EQ(pB->values[0].dwType, 0x1Fu);
    EXPECT_EQ(pB->values[0].data, (std::vector<BYTE>{1, 2, 3}));
}

// A file written by the program, for the tests below.
std::string SampleFileText()
{
    // Builds the tree by hand and formats it, so the text is exactly what the writer produces: an
    // 8-bit text, a 16-bit one with its units low byte first, and the unnamed default value.
    REGKEY tree;
    auto pKey = std::make_shared<REGKEY>();
    pKey->strName = "Key";
    pKey->values.push_back(REGVALUE{"Text", 0x80000006, {'h', 'i', 0}});
    pKey->values.push_back(REGVALUE{"Wide", 0x80000008, {'<', 0, 'x', 0, '>', 0, 0, 0}});
    pKey->values.push_back(REGVALUE{"", REG_DWORD, {1, 2, 3, 4}});
    // The name is given twice, as the map's key and in the node's strName, which TreeDifference
    // compares separately.
    tree.subkeys.emplace("Key", pKey);
    return RegFileFormat(tree, "HKEY_CURRENT_USER");
}

TEST_F(RegFileTest, EveryCutOfAFileIsRefused)
{
    // A file cut anywhere before its end line is refused: a short read never passes for a registry.
    const std::string text = SampleFileText();
    // Searched from the back, so the last "end" line is found even if a name or text held the same
    // characters.
    const size_t iEnd = text.rfind("end\n");
    // The longest cut keeps "en" of the last line. A file that lacks just the final newline is not
    // tried, as its end line is all there.
    for (size_t cb = 0; cb < iEnd + 3; ++cb) {
        REGKEY root;
        EXPECT_FALSE(RegFileParse(std::string_view(text).substr(0, cb), root, nullptr)) << "cut at " << cb;
    }
}

// One hand-written file: a name for the trace, the whole text with header and end line, and
// whether the reader must accept it.
struct HANDCASE {
    std::string name;
    std::string text;
    bool bAccepted;
};

// Files as a person might write them, at the edges of what the reader takes.
std::vector<HANDCASE> HandWrittenCases()
{
    std::string strEscaped255, strEscaped256;
    // The limit of 255 bytes counts decoded names: 255 times "%41" is 765 characters in the file
    // but 255 bytes, which is accepted, and one more "%61" makes 256.
    for (int i = 0; i < 255; ++i)
        strEscaped255 += "%41";
    strEscaped256 = strEscaped255 + "%61";
    // Accepted rows also feed the byte-changing test below, so adding one widens that test too.
    // Names that differ just in case or in escapes count as the same name and are refused as
    // duplicates.
    std::vector<HANDCASE> cases = {
        {"the root and an empty key", RegText("[]\n[Empty]\n"), true},
        {"parents without a line of their own", RegText("[A\\B\\C]\n"), true},
        {"a parent's own line after its child's", RegText("[A\\B]\n[a]\n\"v\" 4 hex 01020304\n"), true},
        {"escapes in key names", RegText("[%41b%63\\%25%7E%20]\n"), true},
        {"control bytes and DEL escaped in a key name", RegText("[%01%1F%7F%0D%0A]\n"), true},
        {"UTF-8 escaped and raw in key names", RegText("[%C3%A9\\\xC3\xA9x]\n"), true},
        {"bytes that are not UTF-8 in key names", RegText("[\xFF\xC3(\\%FE%c3]\n"), true},
        {"brackets, blanks and # in a key name", RegText("[ [A]] #b ]\n"), true},
        {"a key named end", RegText("[end]\n"), true},
        {"an escaped backslash as a key name", RegText("[%5C]\n"), false},
        {"an escaped backslash ending a key name", RegText("[Keep]\n\"v\" 4 hex 2A000000\n[X%5C]\n"), false},
        {"an escaped backslash inside a key name", RegText("[A\\B%5cC]\n"), false},
        {"an escaped zero byte in a key name", RegText("[A%00B]\n"), false},
        {"the longest key name, raw", RegText("[" + std::string(255, 'k') + "]\n"), true},
        {"the longest key name, every byte escaped", RegText("[" + strEscaped255 + "]\n"), true},
        {"a key name one byte too long, escaped", RegText("[" + strEscaped256 + "]\n"), false},
        {"a long value name", RegText("[]\n\"" + std::string(5000, 'v') + "\" 1 str \"\"\n"), true},
        {"escapes in value names", RegText("[]\n\"\\\\\\\"\\t\\n\\r\\x01\\x7F\\xFF\" 1 str \"\"\n\"@\" 1 str \"\"\n@ 1 str \"\"\n"), true},
        {"raw UTF-8 and raw bytes in names and texts", RegText("[]\n\"\xC3\xA9\xFF\" 80000006 str \"\xC3\xA9\xFF\xE2\x80\"\n"), true},
        {"an escaped zero byte in a value name", RegText("[]\n\"a\\x00\" 1 str \"\"\n"), false},
        {"value names that differ only in case", RegText("[]\n\"Name\" 1 str \"\"\n\"nAME\" 1 str \"\"\n"), false},
        {"value names that differ only in escapes", RegText("[]\n\"AB\" 1 str \"\"\n\"\\x41\\x42\" 1 str \"\"\n"), false},
        {"an empty quoted name is the default value", RegText("[]\n\"\" 1 str \"x\"\n"), true},
        {"keys that differ only in case", RegText("[Key]\n[KEY]\n"), false},
        {"keys that differ only in escapes", RegText("[A\\Key]\n[A\\%4Bey]\n"), false},
        {"every value form", RegText("[Forms]\n"
                                     "\"h\" 3 hex\n\"h2\" 3 hex 00FF10\n\"h3\" 80000006 hex 41 42 00\n"
                                     "\"s\" 4 str \"\\x01\\x02\\x03\\x04\"\n\"s0\" 1 str \"\"\n"
                                     "\"s1\" 7 str \"a\\x00b\\x00\\x00\"\n"
                                     "\"w\" 80000007 wstr \"\xF0\x9F\x98\x80 \\uD83D\\uDE00 \\uD800 \\u0000\xC2\x80\\\"\"\n"
                                     "\"w1\" 1 wstr \"ab\"\n\"w2\" 80000008 wstr \"\"\n\"w3\" C0000008 hex 3C 00 3E\n"
                                     "\"t\" 0 hex\n\"t2\" ffffffff hex\n\"t3\" c0000006 str \"x\"\n"), true},
        {"blanks, tabs, comments and CR LF", RegText("# note\r\n\r\n  [A\\B]  \r\n  \"x\"\t1f hex 0102 03\r\n"), true},
    };
    // A backslash at every place in a key path, a value name and a text: in a path only between
    // two names; raw in a quoted text never (it starts an escape), escaped always.
    const std::string strWord = "ABC";
    // Places 0 to 3 in "ABC". At 1 the path "A\BC" has two levels and is accepted; at 0 and 3 one
    // level would be empty. In a quoted text, place 3 makes the backslash escape the closing
    // quote.
    for (size_t i = 0; i <= strWord.size(); ++i) {
        const std::string strAt = std::to_string(i);
        const std::string strRaw = strWord.substr(0, i) + "\\" + strWord.substr(i);
        const std::string strEscaped = strWord.substr(0, i) + "\\\\" + strWord.substr(i);
        cases.push_back({"'\\' at " + strAt + " in a key path", RegText("[" + strRaw + "]\n"), i > 0 && i < strWord.size()});
        cases.push_back({"'\\\\' at " + strAt + " in a key path", RegText("[" + strEscaped + "]\n"), false});
        cases.push_back({"'\\' at " + strAt + " in a value name", RegText("[]\n\"" + strRaw + "\" 1 str \"\"\n"), false});
        cases.push_back({"'\\\\' at " + strAt + " in a value name", RegText("[]\n\"" + strEscaped + "\" 1 str \"\"\n"), true});
        cases.push_back({"'\\' at " + strAt + " in a text", RegText("[]\n@ 1 str \"" + strRaw + "\"\n"), false});
        cases.push_back({"'\\\\' at " + strAt + " in a 16-bit text", RegText("[]\n@ 80000007 wstr \"" + strEscaped + "\"\n"), true});
    }
    return cases;
}

TEST_F(RegFileTest, WhatTheReaderAcceptsIsWrittenBackAsItWasRead)
{
    for (const HANDCASE& row : HandWrittenCases()) {
        SCOPED_TRACE(row.name);
        bool bAccepted = false;
        // An empty fault is also the answer for a refused text, so the acceptance is checked on
        // its own in the next line.
        EXPECT_EQ(RoundTripFault(row.text, &bAccepted), "");
        EXPECT_EQ(bAccepted, row.bAccepted);
    }
    // The installation defaults and the program's own files hold too.
    EXPECT_EQ(RoundTripFault(ReadFile(RegMachineDefaultsPath())), "");
    EXPECT_EQ(RoundTripFault(SampleFileText()), "");

    // An escaped backslash is named with its line, its escape and the line itself.
    REGKEY root;
    std::string strError;
    ASSERT_FALSE(RegFileParse(RegText("[Keep]\n\"v\" 4 hex 2A000000\n[X%5C]\n"), root, &strError));
    EXPECT_EQ(strError, "line 4: the escape %5C in a key name stands for '\\', which only separates levels, "
                        "in \"[X%5C]\"");
    EXPECT_TRUE(root.subkeys.empty()) << "nothing of a refused file is kept, not even the keys before the line";
}

TEST_F(RegFileTest, EveryChangedByteThatTheReaderAcceptsIsWrittenBackAsItWasRead)
{
    // The reader's own inputs, each changed at every place by a byte or an escape that matters to
    // the format: whatever the reader accepts of them must survive a write and a second read.
    std::vector<std::string> corpus = {SampleFileText(), ReadFile(RegMachineDefaultsPath())};
    for (const HANDCASE& row : HandWrittenCases()) {
        // Cost grows with length, as each place is tried 23 ways: a text of 100 bytes means 2300
        // round trips. The limit of 400 leaves out the 5000-byte value name and the fully escaped
        // key name.
        if (row.bAccepted && row.text.size() < 400)
            corpus.push_back(row.text);
    }
    const char kBytes[] = {'\0', '\n', '\r', '"', '\\', '%', ' ', '[', ']', '@', 'x', '\x7F', '\xC3', '\xFF'};
    const char* const kInserts[] = {"%5C", "%00", "%", "\\x00", "\\u0000", "\\", "\\\\", "\n[", "\"\" "};
    int nAccepted = 0, nRefused = 0;
    // Takes a text whether or not the reader accepts it. A refusal is a good outcome here; the
    // fault is a text that is accepted and then changes or is refused on the second read.
    auto check = [&](const std::string& text) {
        bool bAccepted = false;
        const std::string strFault = RoundTripFault(text, &bAccepted);
        EXPECT_EQ(strFault, "") << "from the text\n" << text;
        // The conditional picks which of the two counters is incremented.
        ++(bAccepted ? nAccepted : nRefused);
    };
    for (const std::string& text : corpus) {
        for (size_t i = 0; i < text.size(); ++i) {
            // First a replacement, which keeps the length and can destroy a quote, bracket or
            // newline; then insertions in front of the same place, which keep the original bytes.
            for (char ch : kBytes) {
                std::string changed = text;
                changed[i] = ch;
                check(changed);
            }
            for (const char* psz : kInserts)
                check(text.substr(0, i) + psz + text.substr(i));
        }
    }
    // Both sides must be well visited for the property to mean anything.
    EXPECT_GT(nAccepted, 1000);
    EXPECT_GT(nRefused, 1000);
}

// Damage must cost neither the old bytes nor the use of the registry: the file is renamed, the
// root starts empty and later changes are saved as usual.
TEST_F(RegFileTest, ADamagedFileIsSetAsideAndTheRootStartsEmpty)
{
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "Keep", "v", REG_SZ, "x"), ERROR_SUCCESS);
    const std::string strFile = RegRootFilePath(HKEY_CURRENT_USER);
    // The second round checks that a further damaged file gets a name of its own, ".damaged-2",
    // instead of replacing the first.
    for (int nRound = 1; nRound <= 2; ++nRound) {
        SCOPED_TRACE(nRound);
        // Without this the store could go on with the tree it holds in memory.
        RegStoreDropForTest();
        // Keeps the beginning of a real file and then breaks it, so the header alone is not enough
        // to pass.
        const std::string strGarbage = ReadFile(strFile).substr(0, 60) + "\x01garbage";
        WriteFile(strFile, strGarbage);

        // The report is written during the first access after the drop, so the capture has to
        // start before the key is opened.
        testing::internal::CaptureStderr();
        HKEY h = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Keep", 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
        const std::string strReport = testing::internal::GetCapturedStderr();
        EXPECT_NE(strReport.find(strFile), std::string::npos) << strReport;
        EXPECT_NE(strReport.find("line "), std::string::npos) << "the report says where: " << strReport;

        const std::string strAside = strFile + (nRound == 1 ? ".damaged" : ".damaged-2");
        EXPECT_EQ(ReadFile(strAside), strGarbage);
        // The file was moved, not copied; otherwise the next start would meet the same damage
        // again.
        EXPECT_FALSE(std::filesystem::exists(strFile));
        char sz[16];
        EXPECT_EQ(RegEnumKeyA(HKEY_CURRENT_USER, 0, sz, sizeof(sz)), ERROR_NO_MORE_ITEMS) << "the root is empty";

        // The store goes on working and writes a sound file again.
        ASSERT_EQ(Set(HKEY_CURRENT_USER, "Keep", "v", REG_SZ, "x"), ERROR_SUCCESS);
        RegStoreDropForTest();
        EXPECT_EQ(Query(HKEY_CURRENT_USER, "Keep", "v"), std::string("x"));
    }
}

TEST_F(RegFileTest, AKeyNameEscapingABackslashIsRefusedAtTheFirstRead)
{
    // Once accepted, such a name was written back with a raw '\' and the next start lost the
    // whole file. Now the first read refuses it, names the place, and keeps the file whole.
    struct ROW {
        const char* name;
        std::string text;
        const char* pszWhere;
    };
    const ROW rows[] = {
        {"alone", RegText("[%5C]\n"), "(line 2: the escape %5C"},
        {"beside a key with a value", RegText("[Keep]\n\"v\" 4 hex 2A000000\n[X%5C]\n"), "(line 4: the escape %5C"},
    };
    const std::string strFile = RegRootFilePath(HKEY_CURRENT_USER);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        RegStoreDropForTest();
        // Removes the first row's leftover, so that the second row's file is again set aside under
        // the plain ".damaged" name checked below.
        std::filesystem::remove(strFile + ".damaged");
        WriteFile(strFile, row.text);

        testing::internal::CaptureStderr();
        // In the second row "Keep" stands before the bad line and is sound in itself, yet it must
        // not be found.
        EXPECT_EQ(Query(HKEY_CURRENT_USER, "Keep", "v"), "<no key>") << "no half of a damaged file is used";
        const std::string strReport = testing::internal::GetCapturedStderr();
        EXPECT_NE(strReport.find(strFile + " is damaged"), std::string::npos) << strReport;
        EXPECT_NE(strReport.find(row.pszWhere), std::string::npos) << strReport;
        EXPECT_EQ(ReadFile(strFile + ".damaged"), row.text) << "the file is kept aside whole";
        EXPECT_FALSE(std::filesystem::exists(strFile));
    }
}

TEST_F(RegFileTest, AChangeThatWouldMakeTheFileTooLargeToReadIsUndone)
{
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "Keep", "v", REG_SZ, "x"), ERROR_SUCCESS);
    // Written as hex, each byte takes three: this value alone would pass the reader's limit.
    const std::string strHuge(kRegFileMaxBytes / 3 + 1, '\x5A');
    testing::internal::CaptureStderr();
    // The key is created by a first change, which fits and is saved; the value is the second
    // change, and that one is refused.
    EXPECT_EQ(Set(HKEY_CURRENT_USER, "Huge", "v", REG_BINARY, strHuge), ERROR_CANTWRITE);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the change is undone"), std::string::npos);
    // The marker is "<no value>" and not "<no key>" because the key "Huge" was saved before the
    // value failed.
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Huge", "v"), "<no value>") << "memory agrees with the disk";
    EXPECT_LE(std::filesystem::file_size(RegRootFilePath(HKEY_CURRENT_USER)), kRegFileMaxBytes);

    RegStoreDropForTest();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Keep", "v"), "x");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the next start finds a sound file";
}

// Follows the machine root through its sources: the defaults file while the user has no file, then
// the user's own file once a change has created it, then defaults that are damaged.
TEST_F(RegFileTest, LocalMachineStartsFromTheInstallationDefaults)
{
    const std::string strDefaults = PathJoin(TestHome(), "hklm-defaults-test.txt");
    const std::string strDefaultsText = std::string(kRegFileHeader) +
                                        "\n[Software\\Tavix\\Quillmark\\10\\Location of Files]\n"
                                        "\"Documents\" 1 str \"$PERSONAL$\\x00\"\nend\n";
    WriteFile(strDefaults, strDefaultsText);
    // Points the store at a file of this test; TearDown removes the variable again.
    setenv("QUILLMARK_DEFAULTS", strDefaults.c_str(), 1);
    EXPECT_EQ(RegMachineDefaultsPath(), strDefaults);

    const char* pszKey = "Software\\Tavix\\Quillmark\\10\\Location of Files";
    // Ten characters and the zero byte written as \x00 in the file, so 11 bytes.
    EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, pszKey, "Documents"), std::string("$PERSONAL$\0", 11));
    EXPECT_EQ(Query(HKEY_CURRENT_USER, pszKey, "Documents"), "<no key>") << "only the machine root is seeded";
    EXPECT_FALSE(std::filesystem::exists(RegRootFilePath(HKEY_LOCAL_MACHINE))) << "nothing written before a change";

    // A change goes to the user's own file; the installation's file stays as it was.
    ASSERT_EQ(Set(HKEY_LOCAL_MACHINE, pszKey, "Pictures", REG_SZ, "$MYPICTURES$"), ERROR_SUCCESS);
    EXPECT_EQ(ReadFile(strDefaults), strDefaultsText);
    // The defaults now lack the key altogether, so finding "Documents" below proves that it came
    // from the user's file.
    WriteFile(strDefaults, std::string(kRegFileHeader) + "\n[Other]\nend\n");
    RegStoreDropForTest();
    EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, pszKey, "Pictures"), "$MYPICTURES$") << "the user's file wins once it exists";
    EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, pszKey, "Documents"), std::string("$PERSONAL$\0", 11));

    // Damaged defaults are reported and not used, and never moved: they belong to the installation.
    std::filesystem::remove(RegRootFilePath(HKEY_LOCAL_MACHINE));
    WriteFile(strDefaults, "not a registry");
    RegStoreDropForTest();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, pszKey, "Documents"), "<no key>");
    EXPECT_NE(testing::internal::GetCapturedStderr().find(strDefaults), std::string::npos);
    EXPECT_EQ(ReadFile(strDefaults), "not a registry");

    // The defaults shipped with the source tree are themselves a sound file.
    unsetenv("QUILLMARK_DEFAULTS");
    REGKEY root;
    std::string strError;
    EXPECT_TRUE(RegFileParse(ReadFile(RegMachineDefaultsPath()), root, &strError)) << strError;
}

// The child's side of the kill test: counts finished writes and, part way through the write
// after kFinishedBeforeStop of them, tells the parent and waits to be killed.
constexpr int kFinishedBeforeStop = 5;
// Kept outside the function because the hook is a plain function that receives two sizes and no
// context. The child sets the descriptors after the fork.
int s_nFinishedWrites = 0;
int s_fdTellParent = -1;
int s_fdWaitForParent = -1;

// Called with the progress of a write; equal sizes mark its end. With five writes finished, it
// stops the next one at the first call where at least half is done, for example at 150000 of
// 300000 bytes.
void StopInTheMiddleOfAWrite(size_t cbDone, size_t cbTotal)
{
    if (cbDone == cbTotal) {
        ++s_nFinishedWrites;
        return;
    }
    if (s_nFinishedWrites < kFinishedBeforeStop || cbDone * 2 < cbTotal)
        return;
    const char ch = 'w';
    // _exit ends the child without running exit handlers or flushing stream buffers copied from
    // the parent. The different codes show in the parent's message.
    if (write(s_fdTellParent, &ch, 1) != 1)
        _exit(3);
    char chIgnored;
    // The parent sends nothing on this pipe, so the read blocks until the kill. It returns 0 at
    // end of file, when the parent's end has closed.
    while (read(s_fdWaitForParent, &chIgnored, 1) != 0) {
    }
    _exit(4);                                   // the parent went away without killing us
}

TEST_F(RegFileTest, KillingTheProcessWhileItWritesLeavesThePreviousFileWhole)
{
    // The first pipe reports that the child has reached the middle of a write; the second holds it
    // there.
    int fdToParent[2], fdToChild[2];
    ASSERT_EQ(pipe(fdToParent), 0);
    ASSERT_EQ(pipe(fdToChild), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fdToParent[0]);
        // The child must give up its own copy of this end, or it would not see end of file if the
        // parent died.
        close(fdToChild[1]);
        s_fdTellParent = fdToParent[1];
        s_fdWaitForParent = fdToChild[0];
        RegSetWriteHookForTest(StopInTheMiddleOfAWrite);
        HKEY h = nullptr;
        // Creating the key is the first finished write; the blobs follow from the second on.
        if (RegCreateKeyA(HKEY_CURRENT_USER, "Crash", &h) != ERROR_SUCCESS)
            _exit(1);
        // Each write is a whole file of some 300 KB, so the hook runs many times inside it.
        std::vector<BYTE> blob(100 * 1024);
        for (DWORD n = 1; n <= 50; ++n) {
            // The first four bytes hold the number and the rest repeat it, so a mixture of two
            // writes would be noticed.
            std::fill(blob.begin(), blob.end(), BYTE(n));
            std::memcpy(blob.data(), &n, 4);
            if (RegSetValueExA(h, "Blob", 0, 0x80000001, blob.data(), DWORD(blob.size())) != ERROR_SUCCESS)
                _exit(2);
        }
        _exit(0);
    }
    // If the parent kept this write end open, its read below would hang when the child exits
    // early.
    close(fdToParent[1]);
    close(fdToChild[0]);
    char ch = 0;
    const ssize_t n = read(fdToParent[0], &ch, 1);   // ends with EOF if the child ends early
    // SIGKILL cannot be caught, so the child gets no chance to finish the write or remove its
    // temporary file.
    kill(pid, SIGKILL);
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    close(fdToParent[0]);
    close(fdToChild[1]);
    // Checked after the child has been reaped and the pipes closed, so a failure here leaves no
    // process behind.
    ASSERT_EQ(n, 1) << "the child never reached the middle of a write; status " << nStatus;
    ASSERT_TRUE(WIFSIGNALED(nStatus));

    // The killed write left its temporary file, part written, beside a whole registry file.
    const std::string strFile = RegRootFilePath(HKEY_CURRENT_USER);
    // The temporary name contains the writer's process id, so the child's pid is needed here.
    const std::string strTemp = PathJoin(PlatUserConfigDir(), RegFileTempName("registry-current-user.txt", pid));
    ASSERT_TRUE(std::filesystem::exists(strTemp));
    EXPECT_LT(std::filesystem::file_size(strTemp), std::filesystem::file_size(strFile));

    // The file holds exactly the state of the last finished write: the key and blob number 4.
    RegStoreDropForTest();
    testing::internal::CaptureStderr();
    DWORD dwType = 0;
    const std::string strBlob = Query(HKEY_CURRENT_USER, "Crash", "Blob", &dwType);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing was found damaged";
    ASSERT_EQ(strBlob.size(), 100u * 1024);
    EXPECT_EQ(dwType, 0x80000001u);
    // Write 1 made the key and writes 2 to 5 stored blobs 1 to 4. The sixth, with blob 5, was cut
    // short, so 4 is expected.
    const DWORD dwExpected = kFinishedBeforeStop - 1;     // the first finished write made the key
    DWORD dwNumber = 0;
    std::memcpy(&dwNumber, strBlob.data(), 4);
    EXPECT_EQ(dwNumber, dwExpected);
    // From offset 4 on, each byte must have the value 4.
    EXPECT_EQ(strBlob.find_first_not_of(char(dwExpected), 4), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(strTemp)) << "a dead process's temporary file is cleared on reading";
    EXPECT_EQ(RegistryFiles(), std::vector<std::string>{"registry-current-user.txt"});
}

// Two processes share one file: a change by the other must be picked up on the next use, also by
// handles already open, and must not be lost when this process saves its own change.
TEST_F(RegFileTest, AnotherProcessesChangeIsSeenOnTheNextOpen)
{
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "Shared\\Gone", "v", REG_SZ, "here"), ERROR_SUCCESS);
    // Opened before the fork, so both handles refer to the tree as it was before the child's
    // change.
    HKEY hGone = nullptr, hShared = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Shared\\Gone", 0, KEY_READ, &hGone), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Shared", 0, KEY_READ, &hShared), ERROR_SUCCESS);

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child has the parent's memory; it changes the files as a second program would.
        const bool bOk = Set(HKEY_CURRENT_USER, "Shared", "FromChild", 0x8000000B, std::string("\x2A\0", 2)) ==
                             ERROR_SUCCESS &&
                         RegDeleteKeyA(HKEY_CURRENT_USER, "Shared\\Gone") == ERROR_SUCCESS;
        // The child reports through its exit status, as a gtest failure in it would not reach the
        // parent's results.
        _exit(bOk ? 0 : 1);
    }
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);

    DWORD dwType = 0;
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Shared", "FromChild", &dwType), std::string("\x2A\0", 2));
    EXPECT_EQ(dwType, 0x8000000Bu);
    // Handles opened before the change follow the file: one finds its key again, the other
    // learns that its key is gone.
    DWORD cb = 0;
    // Without a data buffer the call just reports the size, which is enough to show that the old
    // handle finds the new value.
    EXPECT_EQ(RegQueryValueExA(hShared, "FromChild", nullptr, nullptr, nullptr, &cb), ERROR_SUCCESS);
    EXPECT_EQ(cb, 2u);
    EXPECT_EQ(RegQueryValueExA(hGone, "v", nullptr, nullptr, nullptr, &cb), ERROR_KEY_DELETED);
    RegCloseKey(hGone);
    RegCloseKey(hShared);

    // A change here after the reload keeps the other process's work.
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "Shared", "FromParent", REG_SZ, "p"), ERROR_SUCCESS);
    RegStoreDropForTest();
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Shared", "FromChild"), std::string("\x2A\0", 2));
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Shared", "FromParent"), "p");
}

TEST_F(RegFileTest, AChangeThatCannotBeWrittenIsUndone)
{
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "Undo", "v", REG_SZ, "before"), ERROR_SUCCESS);
    // A folder where the temporary file must go makes the write fail, whoever runs the test.
    const std::string strTemp = PathJoin(PlatUserConfigDir(), RegFileTempName("registry-current-user.txt", getpid()));
    ASSERT_TRUE(std::filesystem::create_directory(strTemp));

    testing::internal::CaptureStderr();
    // The key already exists, so the value is the change that meets the blocked path.
    EXPECT_EQ(Set(HKEY_CURRENT_USER, "Undo", "v", REG_SZ, "after"), ERROR_ACCESS_DENIED);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be written"), std::string::npos);
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Undo", "v"), std::string("before")) << "memory agrees with the disk";

    // With the obstacle gone the same change must succeed, which shows that a failed write does
    // not leave the store stuck.
    std::filesystem::remove(strTemp);
    EXPECT_EQ(Set(HKEY_CURRENT_USER, "Undo", "v", REG_SZ, "after"), ERROR_SUCCESS);
    // Makes the last query read the disk, so it proves that "after" was really saved.
    RegStoreDropForTest();
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Undo", "v"), std::string("after"));
}

}  // namespace
