// wshload.cpp: the shared library's second try at loading a library.
#include "platform/maker/wsh/wshload.h"

#include "platform/seamhook.h"
#include "platform/win/registry.h"

// SEAM: the shared library looks in its own folders; here every component is found by the first
// load already, so the second try only records the call and fails as the first did, leaving
// the first try's last error.
HMODULE WshLoadLibrary(LPCSTR /*pszName*/)
{
    EngSeamRecord("WshLoadLibrary");
    return nullptr;
}

BYTE WshGetCountryID()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kWshCountryKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return 0;
    DWORD dwValue = 0;
    DWORD cb = sizeof dwValue;
    DWORD dwType = 0;
    const LSTATUS lStatus =
        RegQueryValueExA(hKey, kWshCountryValue, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue), &cb);
    RegCloseKey(hKey);
    if (lStatus != ERROR_SUCCESS || cb != sizeof dwValue)
        return 0;
    return static_cast<BYTE>(dwValue & 0xFF);
}
