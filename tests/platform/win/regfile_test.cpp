// regfile_test.cpp: the registry's files: values surviving a restart, the parser refusing
// damaged text, damaged files set aside, the machine defaults, a process killed while writing,
// and a change made by another process.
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

std::string ReadFile(const std::string& strPath)
{
    std::ifstream f(strPath, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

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
        if (strName.rfind("registry", 0) == 0 && strName != "registry.lock")
            names.push_back(strName);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class RegFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegStoreDropForTest();
        for (const auto& entry : std::filesystem::directory_iterator(PlatUserConfigDir())) {
            if (entry.path().filename().string().rfind("registry", 0) == 0)
                std::filesystem::remove_all(entry.path());
        }
    }
    void TearDown() override
    {
        RegSetWriteHookForTest(nullptr);
        unsetenv("QUILLMARK_DEFAULTS");
        RegStoreDropForTest();
    }
    static std::string Query(HKEY hRoot, const char* pszKey, const char* pszName, DWORD* pdwType = nullptr)
    {
        HKEY h = nullptr;
        if (RegOpenKeyExA(hRoot, pszKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
            return "<no key>";
        std::string data(1 << 20, '\0');
        DWORD cb = DWORD(data.size());
        const LSTATUS ls = RegQueryValueExA(h, pszName, nullptr, pdwType, reinterpret_cast<BYTE*>(data.data()), &cb);
        RegCloseKey(h);
        if (ls != ERROR_SUCCESS)
            return "<no value>";
        data.resize(cb);
        return data;
    }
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
    RegStoreDropForTest();
    EXPECT_EQ(RegistryFiles(), std::vector<std::string>{"registry-current-user.txt"});
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DWORD dwType = 0;
        EXPECT_EQ(Query(HKEY_CURRENT_USER, row.pszKey, row.strValueName.c_str(), &dwType), row.data);
        EXPECT_EQ(dwType, row.dwType);
    }
    // Keys without values come back too.
    HKEY h = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark", 0, KEY_READ, &h), ERROR_SUCCESS);
    RegCloseKey(h);

    // A person reading the file sees texts as text and other data as hex bytes.
    const std::string text = ReadFile(RegRootFilePath(HKEY_CURRENT_USER));
    EXPECT_NE(text.find("[Software\\Tavix\\Quillmark\\10]\n\"Title\" C0000006 str \"Caf\xC3\xA9 \\\"x\\\"\\\\\\n\\x00\"\n"
                        "\"Flag\" 80000009 hex 01 00 00 00\n"),
              std::string::npos)
        << text.substr(0, 600);
}

TEST_F(RegFileTest, TheParserRefusesDamagedText)
{
    const std::string strHead = std::string(kRegFileHeader) + "\n";
    struct ROW {
        const char* name;
        std::string text;
        const char* pszLine;      // the line the error names
    };
    std::string strTooDeep = "[d";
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
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        REGKEY root;
        std::string strError;
        EXPECT_FALSE(RegFileParse(row.text, root, &strError));
        EXPECT_EQ(strError.rfind(row.pszLine, 0), 0u) << strError;
        EXPECT_TRUE(root.subkeys.empty() && root.values.empty()) << "a refused file leaves nothing behind";
    }

    // Hand-written files may use spaces, CR LF line ends, comments, short types and unpadded hex.
    REGKEY root;
    std::string strError;
    ASSERT_TRUE(RegFileParse(strHead + "# note\r\n\r\n  [A\\B]  \r\n  \"x\"\t1f hex 0102 03\r\nend\r\n", root, &strError))
        << strError;
    ASSERT_NE(RegFindSubKey(root, "a"), nullptr);
    REGKEY* pB = RegFindSubKey(*RegFindSubKey(root, "a"), "B");
    ASSERT_NE(pB, nullptr);
    ASSERT_EQ(pB->values.size(), 1u);
    EXPECT_EQ(pB->values[0].dwType, 0x1Fu);
    EXPECT_EQ(pB->values[0].data, (std::vector<BYTE>{1, 2, 3}));
}

TEST_F(RegFileTest, EveryCutOfAFileAndEveryFlippedByteIsHandled)
{
    REGKEY tree;
    auto pKey = std::make_shared<REGKEY>();
    pKey->strName = "Key";
    pKey->values.push_back(REGVALUE{"Text", 0x80000006, {'h', 'i', 0}});
    pKey->values.push_back(REGVALUE{"Wide", 0x80000008, {'<', 0, 'x', 0, '>', 0, 0, 0}});
    pKey->values.push_back(REGVALUE{"", REG_DWORD, {1, 2, 3, 4}});
    tree.subkeys.emplace("Key", pKey);
    const std::string text = RegFileFormat(tree, "HKEY_CURRENT_USER");

    // A file cut anywhere before its end line is refused: a short read never passes for a registry.
    const size_t iEnd = text.rfind("end\n");
    for (size_t cb = 0; cb < iEnd + 3; ++cb) {
        REGKEY root;
        EXPECT_FALSE(RegFileParse(std::string_view(text).substr(0, cb), root, nullptr)) << "cut at " << cb;
    }
    // A flipped byte either still parses or is refused; it never crashes or reads out of bounds.
    int nRefused = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        for (unsigned char b : {0x00, 0x0A, 0x22, 0x5C, 0xFF}) {
            std::string damaged = text;
            damaged[i] = char(b);
            REGKEY root;
            nRefused += RegFileParse(damaged, root, nullptr) ? 0 : 1;
        }
    }
    EXPECT_GT(nRefused, 0);
}

TEST_F(RegFileTest, ADamagedFileIsSetAsideAndTheRootStartsEmpty)
{
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "Keep", "v", REG_SZ, "x"), ERROR_SUCCESS);
    const std::string strFile = RegRootFilePath(HKEY_CURRENT_USER);
    for (int nRound = 1; nRound <= 2; ++nRound) {
        SCOPED_TRACE(nRound);
        RegStoreDropForTest();
        const std::string strGarbage = ReadFile(strFile).substr(0, 60) + "\x01garbage";
        WriteFile(strFile, strGarbage);

        testing::internal::CaptureStderr();
        HKEY h = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Keep", 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
        const std::string strReport = testing::internal::GetCapturedStderr();
        EXPECT_NE(strReport.find(strFile), std::string::npos) << strReport;
        EXPECT_NE(strReport.find("line "), std::string::npos) << "the report says where: " << strReport;

        const std::string strAside = strFile + (nRound == 1 ? ".damaged" : ".damaged-2");
        EXPECT_EQ(ReadFile(strAside), strGarbage);
        EXPECT_FALSE(std::filesystem::exists(strFile));
        char sz[16];
        EXPECT_EQ(RegEnumKeyA(HKEY_CURRENT_USER, 0, sz, sizeof(sz)), ERROR_NO_MORE_ITEMS) << "the root is empty";

        // The store goes on working and writes a sound file again.
        ASSERT_EQ(Set(HKEY_CURRENT_USER, "Keep", "v", REG_SZ, "x"), ERROR_SUCCESS);
        RegStoreDropForTest();
        EXPECT_EQ(Query(HKEY_CURRENT_USER, "Keep", "v"), std::string("x"));
    }
}

TEST_F(RegFileTest, LocalMachineStartsFromTheInstallationDefaults)
{
    const std::string strDefaults = PathJoin(TestHome(), "hklm-defaults-test.txt");
    const std::string strDefaultsText = std::string(kRegFileHeader) +
                                        "\n[Software\\Tavix\\Quillmark\\10\\Location of Files]\n"
                                        "\"Documents\" 1 str \"$PERSONAL$\\x00\"\nend\n";
    WriteFile(strDefaults, strDefaultsText);
    setenv("QUILLMARK_DEFAULTS", strDefaults.c_str(), 1);
    EXPECT_EQ(RegMachineDefaultsPath(), strDefaults);

    const char* pszKey = "Software\\Tavix\\Quillmark\\10\\Location of Files";
    EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, pszKey, "Documents"), std::string("$PERSONAL$\0", 11));
    EXPECT_EQ(Query(HKEY_CURRENT_USER, pszKey, "Documents"), "<no key>") << "only the machine root is seeded";
    EXPECT_FALSE(std::filesystem::exists(RegRootFilePath(HKEY_LOCAL_MACHINE))) << "nothing written before a change";

    // A change goes to the user's own file; the installation's file stays as it was.
    ASSERT_EQ(Set(HKEY_LOCAL_MACHINE, pszKey, "Pictures", REG_SZ, "$MYPICTURES$"), ERROR_SUCCESS);
    EXPECT_EQ(ReadFile(strDefaults), strDefaultsText);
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
int s_nFinishedWrites = 0;
int s_fdTellParent = -1;
int s_fdWaitForParent = -1;

void StopInTheMiddleOfAWrite(size_t cbDone, size_t cbTotal)
{
    if (cbDone == cbTotal) {
        ++s_nFinishedWrites;
        return;
    }
    if (s_nFinishedWrites < kFinishedBeforeStop || cbDone * 2 < cbTotal)
        return;
    const char ch = 'w';
    if (write(s_fdTellParent, &ch, 1) != 1)
        _exit(3);
    char chIgnored;
    while (read(s_fdWaitForParent, &chIgnored, 1) != 0) {
    }
    _exit(4);                                   // the parent went away without killing us
}

TEST_F(RegFileTest, KillingTheProcessWhileItWritesLeavesThePreviousFileWhole)
{
    int fdToParent[2], fdToChild[2];
    ASSERT_EQ(pipe(fdToParent), 0);
    ASSERT_EQ(pipe(fdToChild), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fdToParent[0]);
        close(fdToChild[1]);
        s_fdTellParent = fdToParent[1];
        s_fdWaitForParent = fdToChild[0];
        RegSetWriteHookForTest(StopInTheMiddleOfAWrite);
        HKEY h = nullptr;
        if (RegCreateKeyA(HKEY_CURRENT_USER, "Crash", &h) != ERROR_SUCCESS)
            _exit(1);
        // Each write is a whole file of some 300 KB, so the hook runs many times inside it.
        std::vector<BYTE> blob(100 * 1024);
        for (DWORD n = 1; n <= 50; ++n) {
            std::fill(blob.begin(), blob.end(), BYTE(n));
            std::memcpy(blob.data(), &n, 4);
            if (RegSetValueExA(h, "Blob", 0, 0x80000001, blob.data(), DWORD(blob.size())) != ERROR_SUCCESS)
                _exit(2);
        }
        _exit(0);
    }
    close(fdToParent[1]);
    close(fdToChild[0]);
    char ch = 0;
    const ssize_t n = read(fdToParent[0], &ch, 1);   // ends with EOF if the child ends early
    kill(pid, SIGKILL);
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    close(fdToParent[0]);
    close(fdToChild[1]);
    ASSERT_EQ(n, 1) << "the child never reached the middle of a write; status " << nStatus;
    ASSERT_TRUE(WIFSIGNALED(nStatus));

    // The killed write left its temporary file, part written, beside a whole registry file.
    const std::string strFile = RegRootFilePath(HKEY_CURRENT_USER);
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
    const DWORD dwExpected = kFinishedBeforeStop - 1;     // the first finished write made the key
    DWORD dwNumber = 0;
    std::memcpy(&dwNumber, strBlob.data(), 4);
    EXPECT_EQ(dwNumber, dwExpected);
    EXPECT_EQ(strBlob.find_first_not_of(char(dwExpected), 4), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(strTemp)) << "a dead process's temporary file is cleared on reading";
    EXPECT_EQ(RegistryFiles(), std::vector<std::string>{"registry-current-user.txt"});
}

TEST_F(RegFileTest, AnotherProcessesChangeIsSeenOnTheNextOpen)
{
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "Shared\\Gone", "v", REG_SZ, "here"), ERROR_SUCCESS);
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
    EXPECT_EQ(Set(HKEY_CURRENT_USER, "Undo", "v", REG_SZ, "after"), ERROR_ACCESS_DENIED);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be written"), std::string::npos);
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Undo", "v"), std::string("before")) << "memory agrees with the disk";

    std::filesystem::remove(strTemp);
    EXPECT_EQ(Set(HKEY_CURRENT_USER, "Undo", "v", REG_SZ, "after"), ERROR_SUCCESS);
    RegStoreDropForTest();
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Undo", "v"), std::string("after"));
}

}  // namespace
