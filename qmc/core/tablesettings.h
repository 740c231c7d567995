// tablesettings.h: the table settings' record (g_appTableSettings): the values of the "Table of
// Authorities", "ZovezUderi", "Tables", "Shared Settings\\10" and "Outline" keys, which start-up's
// settings readers fill, the commands' setting savers write back and the tables, the ruler and
// the table dialogs read.
#pragma once

#include "platform/win/wintypes.h"

// "Table of Authorities", "ZovezUderi", "Tables", "Shared Settings\10" ("Use LRS Database"),
// "Outline".
struct APPTABLESETTINGS {
    DWORD fToaUnderlining;
    DWORD fToaDashRuns = 1;
    DWORD fExpandWithCodes = 1;
    BYTE bAutoCalc = 2;
    DWORD dwLineColor;
    WORD wShadowType;
    DWORD dwShadowWidth;
    DWORD dwShadowHeight;
    DWORD dwShadowColor;
    DWORD dwBorderColor;
    DWORD dwFillForeground;
    DWORD dwFillBackground;
    WORD wNumberType;
    BYTE bCurrencyIndex;
    BYTE bAlternatingFill;
    DWORD dwSecondaryForeground;
    DWORD dwSecondaryBackground;
    WORD wPrimarySpan;
    WORD wSecondarySpan;
    DWORD fUpdateCharts = 1;
    DWORD fIndicators;
    DWORD fDragToCreate;
    BYTE bTablePosition = 3;
    WORD wPositionFromLeft;
    DWORD fUseLrsDatabase;
    DWORD fOutlineTabEvery;
    WORD wOutlineTabValue = 300;
};
extern APPTABLESETTINGS g_appTableSettings;
