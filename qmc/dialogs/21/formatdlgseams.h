// formatdlgseams.h: the format dialogs that the Format menu's launchers and commands run, until
// their dialog classes land: each records its run and answers what a test scripted.
#pragma once

#include "platform/win/wintypes.h"

struct HYPHENPROMPT;

// What a format dialog's help context is: its template number + 0x20000.
inline constexpr DWORD kDlgHelpContextBase = 0x20000;

// SEAM: the common body of the format dialogs' stand-ins. DoModal records the class name with
// the dialog's help context (template + 0x20000) and answers g_dlgRunSeams.nResult. The dialog
// classes will run their templates modally and send their commands on OK.
class CFormatDlgSeam {
public:
    CFormatDlgSeam(const char* pszClass, UINT uTemplate, UINT nCommand);
    INT_PTR DoModal();
    DWORD m_dwHelpContext;     // template + 0x20000
    UINT m_nCommand;           // the command that opened it
private:
    const char* m_pszClass;
};

// The stand-ins by class, each built with the command number that opens it.
#define QM_FORMAT_DLG_SEAM(cls, tmpl)                                                              \
    class cls : public CFormatDlgSeam {                                                            \
    public:                                                                                        \
        explicit cls(UINT nCommand) : CFormatDlgSeam(#cls, tmpl, nCommand) {}                      \
    };
QM_FORMAT_DLG_SEAM(CHdrFtrPlaceDlg, 90)
QM_FORMAT_DLG_SEAM(CHdrFtrDlg, 98)
QM_FORMAT_DLG_SEAM(CAdvanceDlg, 2)
QM_FORMAT_DLG_SEAM(CPgCondEOPDlg, 36)
QM_FORMAT_DLG_SEAM(CSuppressDialog, 219)
QM_FORMAT_DLG_SEAM(CLineSpacingDlg, 118)
QM_FORMAT_DLG_SEAM(CDelayCodesDlg, 171)
QM_FORMAT_DLG_SEAM(COverstrikeDlg, 142)
QM_FORMAT_DLG_SEAM(CParaNumDlg, 151)
QM_FORMAT_DLG_SEAM(CPgCenterDlg, 7)
QM_FORMAT_DLG_SEAM(CHighlightColorDlg, 249)
QM_FORMAT_DLG_SEAM(CPgForceDlg, 169)
QM_FORMAT_DLG_SEAM(CWatermarkNewDlg, 241)
QM_FORMAT_DLG_SEAM(CWtrShadingDlg, 331)
QM_FORMAT_DLG_SEAM(CLineHeightDlg, 115)
QM_FORMAT_DLG_SEAM(CLineHyphenDlg, 116)
QM_FORMAT_DLG_SEAM(CLineNumberingDlg, 117)
QM_FORMAT_DLG_SEAM(COtherCodesDialog, 208)
QM_FORMAT_DLG_SEAM(CHdrDistanceDlg, 213)
#undef QM_FORMAT_DLG_SEAM

// SEAM: the hyphenation dialog (template 97) over the prompt's record. Records "CHyphenDlg",
// puts the chosen break at g_dlgFormatSeams.iHyphenChoice when that is not negative and the
// result code g_dlgFormatSeams.bHyphenResult, and answers g_dlgRunSeams.nResult. The dialog will
// show the field, move the hyphen through the field rules and store the result code of the
// button pressed.
class CHyphenDlg {
public:
    explicit CHyphenDlg(HYPHENPROMPT* pPrompt) : m_pPrompt(pPrompt) {}
    INT_PTR DoModal();
private:
    HYPHENPROMPT* m_pPrompt;
};

// SEAM: the manual kerning dialog, modeless under id 104. Create records "CManualKerningDlg" and
// answers g_dlgFormatSeams.fKerningCreates; the dialog will send KerningSpacing as the user
// moves the character.
class CManualKerningDlg {
public:
    BOOL Create(HWND hParent);
};

// What the stand-ins answer besides g_dlgRunSeams; tests set it.
struct DLGFORMATSEAMS {
    int iHyphenChoice = -1;         // CHyphenDlg: the break chosen; negative leaves the choice
    BYTE bHyphenResult = 0;         // CHyphenDlg: the result code stored
    BOOL fKerningCreates = TRUE;    // CManualKerningDlg::Create's answer
};
extern DLGFORMATSEAMS g_dlgFormatSeams;

// SEAM: the common handler of the dialog commands over the launcher table: the class route
// only. A row with a launcher runs it as launcher(null, 0, number, 0) and answers 0 when it
// answered non-zero, else -97; a row without one answers -96. The dialog framework adds the
// dialog-procedure route, the kinds that pass a parameter and the macro-play rules.
class CQMToken;
int TokRunDialogCommand(CQMToken* pToken);
