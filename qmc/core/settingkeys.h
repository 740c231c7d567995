// settingkeys.h: the registry keys the program's settings live under: its own root, the settings
// it shares with the suite's other programs, and the product key. Plain names, which the
// settings readers and the commands' setting savers both build their key paths from.
#pragma once

inline constexpr char kAppSettingsRoot[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10";
inline constexpr char kAppSharedSettingsKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Shared Settings\\10";
inline constexpr char kAppProductSettingsKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Products\\Quillmark\\10";
