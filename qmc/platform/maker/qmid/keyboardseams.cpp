// keyboardseams.cpp: stand-ins of the menu library's keyboard lookups (see keyboardseams.h).
#include "platform/maker/qmid/keyboardseams.h"

#include <cstring>

// Answers the two current-keyboard lookups from one settable list, in which an entry's position is
// the key index that the first lookup returns and the second accepts.
QMIDKEYBOARDSEAMS g_qmidKeyboardSeams{};

int QmidKeyboardMenuIndexFind(WORD wNumber)
{
    const auto& keys = g_qmidKeyboardSeams.keys;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].first == wNumber)
            return int(i);
    }
    return -1;
}

int QmidKeyboardAccelBuildText(int iKey, char* pszBuffer, int cchMax)
{
    const auto& keys = g_qmidKeyboardSeams.keys;
    // A -1 from the lookup ends here, before the buffer is touched.
    if (iKey < 0 || size_t(iKey) >= keys.size() || cchMax <= 0)
        return 0;
    const std::string& s = keys[size_t(iKey)].second;
    const size_t cch = s.size() < size_t(cchMax - 1) ? s.size() : size_t(cchMax - 1);
    std::memcpy(pszBuffer, s.data(), cch);
    pszBuffer[cch] = '\0';
    return int(cch);
}
