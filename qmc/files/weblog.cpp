// weblog.cpp: the conversion log of the HTML runs.
#include "files/weblog.h"

#include "core/regkey.h"
#include "files/websettings.h"
#include "platform/maker/wio/wio.h"

#include <cstring>

namespace {

WFILE* s_pWebLog = nullptr;   // the open log, or null

// The "Create Log File" value of the "Internet" key: 1 when the key or the value is missing or
// is not a DWORD (the value is never written back).
DWORD WebLogSetting()
{
    if (CSysRegKey::KeyExists(kFilInternetKey, KEY_READ) != ERROR_SUCCESS)
        return 1;
    CSysRegKey key(kFilInternetKey, KEY_READ);
    DWORD dwValue = 1;
    DWORD cb = sizeof dwValue;
    DWORD dwType = 0;
    if (!key.IsOpen() ||
        key.QueryValue(kWebLogSettingValue, &dwType, nullptr, reinterpret_cast<BYTE*>(&dwValue), &cb, TRUE) !=
            ERROR_SUCCESS ||
        dwType != REG_DWORD || cb != sizeof dwValue)
        return 1;
    return dwValue;
}

}  // namespace

void WebLogOpen()
{
    // A log left open by a run that did not close it is closed, not leaked.
    WebLogClose();
    if (WebLogSetting() == 0)
        return;
    char szPath[300] = {};
    const int cchFolder = WioGetTempFilesPath(szPath, int(sizeof szPath));
    if (cchFolder <= 0 || size_t(cchFolder) + 1 + sizeof kWebLogFileName > sizeof szPath)
        return;
    if (szPath[cchFolder - 1] != '/')
        std::strcat(szPath, "/");
    std::strcat(szPath, kWebLogFileName);
    s_pWebLog = WioFileOpen(szPath, kWioExclusive | kWioTruncate | kWioCreate | kWioWrite | kWioRead);
    if (s_pWebLog != nullptr)
        (void)WebLogWrite(kWebLogHeader);
}

int WebLogWrite(LPCSTR pszText)
{
    if (s_pWebLog == nullptr || pszText == nullptr)
        return 0;
    return int(wwrite(s_pWebLog, pszText, DWORD(std::strlen(pszText))));
}

void WebLogClose()
{
    if (s_pWebLog == nullptr)
        return;
    (void)wclose(s_pWebLog);
    s_pWebLog = nullptr;
}

BOOL WebLogIsOpen()
{
    return s_pWebLog != nullptr ? TRUE : FALSE;
}
