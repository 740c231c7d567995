// outlineform.h: editing an outline or list definition: the working record the definition dialog
// works on (OUTLINEFORM), loaded from an outline style, its nine level entries in the dialog's
// data, the split of a level format into its text and its number, the change tracking of the
// dialog's controls, and the commit that sends only what changed as outline style commands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr int kOfLevels = 9;
// The fields hold what the definition can hold, each with its terminator: a name of 20
// characters, a description of 54 and a level format of 20. A level style is looked up by name,
// so it keeps a style list entry's whole text (42 characters).
inline constexpr size_t kOfNameChars = 21;
inline constexpr size_t kOfDescriptionChars = 55;
inline constexpr size_t kOfFormatChars = 21;
inline constexpr size_t kOfStyleChars = 43;
// The number part of a split format: at most 21 characters.
inline constexpr size_t kOfNumberMax = 21;
inline constexpr size_t kOfNumberChars = kOfNumberMax + 1;
// The field separator of a style list entry.
inline constexpr WCHAR16 kOfFieldSeparator = 0xF909;
// The system styles of the levels when a definition names none: 68 + level - 1.
inline constexpr UINT kOfDefaultLevelStyle = 68;
// A level entry's style number when the style is named.
inline constexpr BYTE kOfStyleNamed = 0xFF;

// Flags byte (as the definition's): numbers only, single level, the kind in the top three bits.
inline constexpr BYTE kOfFlagSystem = 0x02;
inline constexpr BYTE kOfFlagNumbersOnly = 0x04;
inline constexpr BYTE kOfFlagSingleLevel = 0x08;
inline constexpr BYTE kOfKindMask = 0xE0;
inline constexpr BYTE kOfKindBullets = 0x60;
// The flags of a definition made for a bullet list: bullets, single level.
inline constexpr BYTE kOfBulletRequestFlags = 0x68;

// The program-wide working record.
struct OUTLINEFORM {
    WCHAR16 szName[kOfNameChars];
    WCHAR16 szDescription[kOfDescriptionChars];
    BYTE bFlags;
    DWORD dwFormatsPresent;                         // 1 when any level has a format
    WCHAR16 aszFormats[kOfLevels][kOfFormatChars];
    DWORD dwStylesPresent;
    WCHAR16 aszStyles[kOfLevels][kOfStyleChars];    // a name, or a packed system style number
    DWORD dwLibraryWarning;                         // the style's library lacks its ready flag
    DWORD dwEditingExisting;
    BYTE abLeadingZeros[kOfLevels];
};
extern OUTLINEFORM g_styOutlineForm;
// The nine joined formats while the dialog runs.
extern WCHAR16 g_aszStyOutlineWorkFormats[kOfLevels][kOfFormatChars];

// One level of the dialog.
struct STYOUTLINELEVEL {
    BYTE bLeadingZeros;
    WCHAR16 szFormat[kOfFormatChars];      // the whole format
    WCHAR16 szBefore[kOfFormatChars];      // the text before the number
    WCHAR16 szNumber[kOfNumberChars];      // the number part
    BYTE bStyleNumber;                     // a system style number, kOfStyleNamed when named
    WCHAR16 szStyle[kOfStyleChars];
};

// The general change bits of the dialog.
inline constexpr DWORD kOfChangeGeneral = 0x04;
inline constexpr DWORD kOfChangeNumbersOnly = 0x08;
inline constexpr DWORD kOfChangeName = 0x10;
inline constexpr DWORD kOfChangeDescription = 0x20;
inline constexpr DWORD kOfChangeType = 0x40;
inline constexpr DWORD kOfAllLevels = (1u << kOfLevels) - 1;

// The dialog's data: its fields, its nine levels and what changed.
struct STYOUTLINEDLG {
    WCHAR16 szName[kOfNameChars];
    WCHAR16 szDescription[kOfDescriptionChars];
    BYTE bFlags;
    int cLevels;                  // 1 for a single-level definition, else 9
    DWORD dwFormatsPresent;
    DWORD dwStylesPresent;
    DWORD dwChanged;              // kOfChange*
    DWORD dwFormatsChanged;       // one bit per level, level 1 the lowest
    DWORD dwStylesChanged;
    DWORD dwZerosChanged;
    BOOL fBulletRequest;          // the caller asked for a bullet list
    BYTE bLibrary;                // 0 the document, 1 personal, 2 shared library
    STYOUTLINELEVEL aLevels[kOfLevels];
};

// The dialog's controls that StyOutlineFormNoteChange knows.
enum : int {
    kOfIdName = 1001,
    kOfIdDescription = 1004,
    kOfIdTypeOutline = 1007,
    kOfIdTypeBullets = 1008,
    kOfIdAllFormats = 1011,
    kOfIdBefore = 1013,
    kOfIdNumber = 1015,
    kOfIdLevelStyle = 1017,
    kOfIdLeadingZeros = 1028,
    kOfIdGeneral = 1029,
    kOfIdNumbersOnly = 1034,
};

// Messages of the library warning.
inline constexpr UINT kIdsOfLibraryWarning = 2349;
inline constexpr UINT kIdsOfLibraryWarningCaption = 2352;


// Fills pForm from query 0x414F for the style (a name, or with pwzName null the system number
// uNumber) of the library: 0, or 1 when the style is not found or the user cancels the library
// warning.
int StyOutlineFormLoad(OUTLINEFORM* pForm, LPCWSTR16 pwzName, UINT uNumber, int nLibrary);

// Fills the dialog's fields from g_styOutlineForm; fExisting for a style being edited.
void StyOutlineFormInitDialog(STYOUTLINEDLG* pDlg, BOOL fExisting);
// Sets the change bits of control nId; iLevel (0 to 8) names the level of the level controls.
void StyOutlineFormNoteChange(STYOUTLINEDLG* pDlg, int nId, int iLevel);
// Sends what changed, in order, stopping at the first command that fails: 1, or 0 with
// g_styOutlineForm put back as it was.
int StyOutlineFormCommit(STYOUTLINEDLG* pDlg);

// Splits the level's format into the text before the number and the number part; joins them
// again into szFormat.
void StyOutlineFormatSplit(STYOUTLINELEVEL* pLevel);
// The index of a format's last number placeholder ('1', 'a', 'A', 'i', 'I', '0', 'O', 'F'; one
// other than '1' only where no letter stands beside it), -1 when it has none.
[[nodiscard]] int StyOutlineFindPlaceholder(LPCWSTR16 pwzFormat);
void StyOutlineFormatJoin(STYOUTLINELEVEL* pLevel);
// Joins the nine levels into the working block.
void StyOutlineFormatsToWork(STYOUTLINEDLG* pDlg);
// Copies nine format slots into nine buffers of kOfFormatChars characters.
void StyOutlineFormatsCopy(const WCHAR16 (*paszSlots)[kOfFormatChars], WCHAR16* const apDest[kOfLevels]);

// Runs the definition dialog around an open outline style edit (OutlineStyleEditBegin ...
// OutlineStyleEditEnd, saved on OK and cancelled otherwise): of the named style of a library, of
// a system definition, or of a new style whose name goes to pwzOutName (kOfNameChars). The
// dialog's result, 1 for OK.
int StyOutlineEditExisting(STYOUTLINEDLG* pDlg, LPCWSTR16 pwzName, int nLibrary);
int StyOutlineEditSystem(STYOUTLINEDLG* pDlg, UINT uNumber, int nLibrary);
int StyOutlineEditNew(STYOUTLINEDLG* pDlg, WCHAR16* pwzOutName);

// The definition-editing object the formatter runs between its own OutlineStyleEditBegin and
// OutlineStyleEditEnd on the outline style pwzName of the document: the dialog on its working
// record, whose changes on OK are committed into the open edit.
void StyOutlineEditorRun(LPCWSTR16 pwzName);

// The library of a style list entry: the entry's fields are separated by 0xF909, each separator
// is replaced by a terminator, and the fourth field (a file name) is compared, case ignored,
// with the file names of the personal and the shared library: 1, 2, or 0 for neither (also
// the answer in *pnLibrary).
int StyMatchLibraryName(WCHAR16* pwzEntry, int* pnLibrary);
// 1 for a character above 0xFF or one that is no letter A-Z in either case; 0 for a letter.
[[nodiscard]] int StyIsNotLetter(WCHAR16 ch);
// Four texts from uFirst on (at most 9 characters each) into four slots of 10 characters, each
// with its first character upper-cased; a missing text leaves its slot empty.
void StyLoadNumberWords(UINT uFirst, WCHAR16 (*paszOut)[10]);
