// coretest.h: what the core tests share: an empty registry per test, small value helpers, and a
// way to make the store refuse every change to HKEY_CURRENT_USER.
#pragma once

#include "core/regkey.h"
#include "platform/path.h"
#include "platform/userdirs.h"
#include "platform/win/registry.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// Every test starts from an empty registry (HKEY_LOCAL_MACHINE from an empty defaults file) and
// leaves none behind: the store files go and the defaults file the process had comes back, so a
// later test in the same process sees the registry it would see alone.
class CoreRegTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DropRegistry();
        // A test may run SetUp again for each row; the value kept is the one from before the first.
        if (!m_bDefaultsKept) {
            const char* psz = std::getenv("QUILLMARK_DEFAULTS");
            m_bHadDefaults = psz != nullptr;
            m_strOldDefaults = psz != nullptr ? psz : "";
            m_bDefaultsKept = true;
        }
        m_strDefaults = PathJoin(PlatUserConfigDir(), "no-defaults.txt");
        setenv("QUILLMARK_DEFAULTS", m_strDefaults.c_str(), 1);
    }
    void TearDown() override
    {
        DropRegistry();
        if (m_bHadDefaults)
            setenv("QUILLMARK_DEFAULTS", m_strOldDefaults.c_str(), 1);
        else
            unsetenv("QUILLMARK_DEFAULTS");
    }
    static void DropRegistry()
    {
        RegStoreDropForTest();
        for (const auto& entry : std::filesystem::directory_iterator(PlatUserConfigDir())) {
            if (entry.path().filename().string().rfind("registry", 0) == 0)
                std::filesystem::remove_all(entry.path());
        }
    }

    // Creates (or opens) a key below a root with all rights and closes it again.
    static void MakeKey(HKEY hRoot, const char* pszSubKey)
    {
        HKEY h = nullptr;
        ASSERT_EQ(RegCreateKeyExA(hRoot, pszSubKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
                  ERROR_SUCCESS)
            << pszSubKey;
        RegCloseKey(h);
    }
    static void SetRaw(HKEY hRoot, const char* pszSubKey, const char* pszName, DWORD dwType, const void* pData,
                       DWORD cb)
    {
        HKEY h = nullptr;
        ASSERT_EQ(RegCreateKeyExA(hRoot, pszSubKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(h, pszName, 0, dwType, static_cast<const BYTE*>(pData), cb), ERROR_SUCCESS);
        RegCloseKey(h);
    }
    static void SetText(HKEY hRoot, const char* pszSubKey, const char* pszName, const std::string& str,
                        DWORD dwType = REG_SZ)
    {
        SetRaw(hRoot, pszSubKey, pszName, dwType, str.c_str(), DWORD(str.size() + 1));
    }
    // A link: the text as 16-bit characters with a terminator.
    static void SetLink(HKEY hRoot, const char* pszSubKey, const char* pszName, const std::u16string& str,
                        DWORD dwType = kSysRegTypeLink)
    {
        SetRaw(hRoot, pszSubKey, pszName, dwType, str.c_str(), DWORD((str.size() + 1) * sizeof(char16_t)));
    }
    static void SetDword(HKEY hRoot, const char* pszSubKey, const char* pszName, DWORD dw,
                         DWORD dwType = kSysRegTypeNumber)
    {
        SetRaw(hRoot, pszSubKey, pszName, dwType, &dw, sizeof(dw));
    }
    // Type and bytes of a stored value; type 0xFFFFFFFF when it is missing.
    struct STORED {
        DWORD dwType = 0xFFFFFFFF;
        std::vector<BYTE> data;
        std::string Text() const { return std::string(data.begin(), data.end()); }
    };
    static STORED Get(HKEY hRoot, const char* pszSubKey, const char* pszName)
    {
        STORED st;
        HKEY h = nullptr;
        if (RegOpenKeyExA(hRoot, pszSubKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
            return st;
        DWORD cb = 0;
        DWORD dwType = 0;
        if (RegQueryValueExA(h, pszName, nullptr, &dwType, nullptr, &cb) == ERROR_SUCCESS) {
            st.data.resize(cb);
            if (RegQueryValueExA(h, pszName, nullptr, &dwType, st.data.data(), &cb) == ERROR_SUCCESS)
                st.dwType = dwType;
        }
        RegCloseKey(h);
        return st;
    }
    static bool KeyThere(HKEY hRoot, const char* pszSubKey)
    {
        HKEY h = nullptr;
        if (RegOpenKeyExA(hRoot, pszSubKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
            return false;
        RegCloseKey(h);
        return true;
    }
    static std::vector<BYTE> Bytes(const std::string& str, bool bTerminator = true)
    {
        std::vector<BYTE> v(str.begin(), str.end());
        if (bTerminator)
            v.push_back(0);
        return v;
    }
    static std::vector<BYTE> Wide(const std::u16string& str, bool bTerminator = true)
    {
        std::vector<BYTE> v(reinterpret_cast<const BYTE*>(str.data()),
                            reinterpret_cast<const BYTE*>(str.data() + str.size()));
        if (bTerminator)
            v.insert(v.end(), 2, 0);
        return v;
    }

    std::string m_strDefaults;

private:
    bool m_bDefaultsKept = false;
    bool m_bHadDefaults = false;
    std::string m_strOldDefaults;
};

// While it lives, every change to HKEY_CURRENT_USER fails: a folder stands where the store
// writes its temporary file.
class BlockUserRegistryWrites {
public:
    BlockUserRegistryWrites()
        : m_strDir(RegRootFilePath(HKEY_CURRENT_USER) + ".tmp." + std::to_string(long(getpid())))
    {
        std::filesystem::create_directories(m_strDir);
    }
    ~BlockUserRegistryWrites() { std::filesystem::remove_all(m_strDir); }

private:
    std::string m_strDir;
};
