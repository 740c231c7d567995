// dlgsource.h: the text form of dialog templates (res/en/dialogs.txt) and its compiler into
// the bytes of Win32 in-memory templates (DLGTEMPLATE and DLGITEMTEMPLATE records). Used by the
// build's resource compiler and by tests; the syntax is in res/en/README.md.
#pragma once

#include "platform/maker/wres/resformat.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Dialog templates live in the binary-resource module of resource type 5.
inline constexpr uint16_t kResDialogType = 5;
inline constexpr uint16_t kResDialogModule = 0x100 + kResDialogType;

// One compiled template: its number and the bytes of its in-memory layout.
struct RESDIALOG {
    uint32_t nNumber;
    std::vector<uint8_t> bytes;
};

// Compiles every DIALOG ... END block of a source, in number order. False with
// "name:line: what" messages in strErrors for a bad line, an unknown style name, a number out
// of range, an unfinished block or a number given twice.
bool ResCompileDialogs(std::string_view source, std::string_view name, std::vector<RESDIALOG>& dialogs,
                       std::string& strErrors);

// The texts of the dialog module: each template as hexadecimal byte pairs, the form in which
// the resource file keeps binary resources.
std::vector<RESTEXT> ResDialogTexts(const std::vector<RESDIALOG>& dialogs);

// A control id as a source writes it: the standard ids by their names (IDOK, IDCANCEL, ...),
// any other id as its decimal number.
[[nodiscard]] std::string ResControlIdText(uint16_t nId);
