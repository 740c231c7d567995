// userlocale.h: a guard that sets the user's locale through the environment (LANG, with LC_ALL
// and LC_MESSAGES unset) and puts the three variables back when it goes.
#pragma once

#include "platform/win/process.h"

#include <string>

// Sets LANG (null: unset) with LC_ALL and LC_MESSAGES unset, for its lifetime.
class CScopedUserLocale {
public:
    explicit CScopedUserLocale(const char* pszLang = nullptr)
    {
        for (int i = 0; i < 3; ++i) {
            char sz[256] = {};
            m_bHad[i] = GetEnvironmentVariableA(kVars[i], sz, sizeof sz) != 0;
            m_strOld[i] = sz;
            SetEnvironmentVariableA(kVars[i], nullptr);
        }
        SetEnvironmentVariableA("LANG", pszLang);
    }
    ~CScopedUserLocale()
    {
        for (int i = 0; i < 3; ++i)
            SetEnvironmentVariableA(kVars[i], m_bHad[i] ? m_strOld[i].c_str() : nullptr);
    }
    CScopedUserLocale(const CScopedUserLocale&) = delete;
    CScopedUserLocale& operator=(const CScopedUserLocale&) = delete;

private:
    static constexpr const char* kVars[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    bool m_bHad[3] = {};
    std::string m_strOld[3];
};
