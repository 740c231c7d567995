// shellcmds.h: the numbers of the commands that requests from outside the program send: a
// handed-over command line, dropped files and the link window's file and macro requests.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr WORD kCmdDisplayMode = 0x01C3;
inline constexpr WORD kCmdFileNew = 0x814D;
inline constexpr WORD kCmdPrefSave = 0x815A;
inline constexpr WORD kCmdMacroFilePlay = 0x8133;
inline constexpr WORD kCmdResetKeyboardMenu = 0x8170;
inline constexpr WORD kCmdFileChangeAttributes = 0x828B;
inline constexpr WORD kCmdFileOpen = 0x828C;
inline constexpr WORD kCmdDirectoryCreate = 0x828E;
inline constexpr WORD kCmdFileRemoveDirectory = 0x828F;
inline constexpr WORD kCmdFileCopy = 0x8296;
inline constexpr WORD kCmdSetDefaultFileFormat = 0x82AB;
inline constexpr WORD kCmdFileDelete = 0x82AE;
inline constexpr WORD kCmdFileMove = 0x82AF;
inline constexpr WORD kCmdPrintDocOnDisk = 0x82B3;
inline constexpr WORD kCmdFileChangeDir = 0x82B8;
inline constexpr WORD kCmdTemplateEdit = 0x82D9;
inline constexpr WORD kCmdTemplateCreate = 0x82DA;
inline constexpr WORD kCmdExternalMacro = 0x831A;
inline constexpr WORD kCmdOleDeactivate = 0x84E0;
