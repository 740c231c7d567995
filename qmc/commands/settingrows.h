// settingrows.h: one registry value of a settings group as a table row, and the writes of rows,
// shared by the settings saver (settingsave.cpp) and the one-setting savers (settingsavers.cpp).
#pragma once

#include "core/regkey.h"
#include "platform/win/wintypes.h"

#include <string>

// What a row's variable holds.
enum : BYTE {
    kSaveNumber,    // an integer of cbValue bytes; its low cbWidth bytes are written, low byte first
    kSaveText8,     // 8-bit text: its length plus the terminator
    kSaveText16,    // 16-bit text: its byte length plus the two-byte terminator
    kSaveBytes,     // cbWidth bytes as they lie in memory
};

// One value: its name, the program's type word, the variable and how many bytes are written.
struct SAVEROW {
    const char* pszName;
    DWORD dwType;
    BYTE bKind;
    const void* pValue;
    BYTE cbValue;   // the variable's size (numbers)
    WORD cbWidth;   // bytes written (numbers and byte rows)
};

// A number row: the variable's low `width` bytes.
#define SAVE_NUM(name, type, var, width) {name, type, kSaveNumber, &(var), BYTE(sizeof(var)), width}
#define SAVE_FLAG(name, var) SAVE_NUM(name, kSysRegTypeFlag, var, 4)
#define SAVE_SHORT(name, var) SAVE_NUM(name, kSysRegTypeShort, var, 2)
#define SAVE_BYTE(name, var) SAVE_NUM(name, kSysRegTypeByte, var, 1)
#define SAVE_LONG(name, var) SAVE_NUM(name, kSysRegTypeNumber, var, 4)
#define SAVE_TEXT8(name, var) {name, kSysRegTypeText, kSaveText8, (var), 0, 0}
#define SAVE_TEXT16(name, var) {name, kSysRegTypeWideText, kSaveText16, (var), 0, 0}

// The full path of a sub-key of HKEY_CURRENT_USER\Software\Tavix\Quillmark\10.
[[nodiscard]] std::string CmdSettingsKeyPath(const char* pszSub);
// Writes one number with the type word in `width` bytes, low byte first; TRUE when written.
BOOL CmdWriteSettingNumber(CSysRegKey& key, const char* pszName, DWORD dwType, DWORD dwValue, DWORD cbWidth);
// Writes one row; TRUE when the value was written.
BOOL CmdWriteSettingRow(CSysRegKey& key, const SAVEROW& row);
// Writes every row, whatever the earlier ones answered; TRUE when all were written.
BOOL CmdWriteSettingRows(CSysRegKey& key, const SAVEROW* pRows, size_t cRows);
template <size_t N>
BOOL CmdWriteSettingRows(CSysRegKey& key, const SAVEROW (&rows)[N])
{
    return CmdWriteSettingRows(key, rows, N);
}
