// filesettings.h: the "Location of Files" settings record (the folders and extensions of the
// file layer, with the backup values), which start-up's readers fill (core/settingreaders.h)
// and the file layer, the settings and the window's path qualifying read.
#pragma once

#include "platform/win/wintypes.h"

// "Location of Files\<language>" and the backup values of "Shared Settings\10".
inline constexpr int kAppPathMax = 300;
struct APPFILESETTINGS {
    DWORD fUpdateQuickList = 1;
    char szDocuments[kAppPathMax];
    char szSaveFormat[51];
    WORD wSaveFormatIndex = 1;
    DWORD fUseDefaultExtension = 1;
    DWORD fKeepOriginalFormat;
    char szDefaultExtension[6];
    char szTemplateExtension[6] = "qmt";   // without its dot
    char szTemplateFolder[kAppPathMax];
    char szAdditionalTemplatesFolder[kAppPathMax];
    char szTemplateFile[kAppPathMax];
    char szAdditionalObjectsTemplate[kAppPathMax];
    DWORD fUpdateDefaultTemplate;
    char szSpreadsheetFolder[kAppPathMax];
    char szSpreadsheetSupplemental[kAppPathMax];
    char szDatabaseFolder[kAppPathMax];
    char szDatabaseSupplemental[kAppPathMax];
    char szLabelFile[kAppPathMax];
    WORD wLabelsToDisplay = 2;
    char szGraphicsFolder[kAppPathMax];
    char szGraphicsSupplemental[kAppPathMax];
    char szFancyBordersFolder[kAppPathMax];
    char szBackupFolder[kAppPathMax];
    char szMacroFolder[kAppPathMax];
    char szMacroSupplemental[kAppPathMax];
    DWORD fUseFormExtension = 1;
    char szFormExtension[6];
    DWORD fUseDataExtension = 1;
    char szDataExtension[6];
    DWORD fUseOdma = 1;
    DWORD fTimedBackup = 1;
    WORD wBackupMinutes = 10;
    DWORD fOriginalBackup;
    DWORD fExplorerDialogs = 1;
};
extern APPFILESETTINGS g_appFileSettings;
