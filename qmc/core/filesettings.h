// filesettings.h: the file locations' record (g_appFileSettings): the values of "Location of
// Files\<language>" and the backup values of "Shared Settings\10", which start-up's settings
// readers fill, the commands' setting writers write back and the file layer reads.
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
