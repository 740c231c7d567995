// templatefill.h: filling a new document from its template's prompts and numbered bookmarks, the
// user's personal information kept in the registry, and the commands that offer it and the
// address-book selection to macros.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

class CQMToken;

// The fill's entries in the template's store (abbreviation entries, type 0x8410).
inline constexpr char kFilBookmarkInfoEntry[] = "Template Bookmark Info";
inline constexpr char kFilPromptInfoEntry[] = "Template Prompt Info";
inline constexpr char kFilOldBookmarksEntry[] = "Template Bookmarks";

// Messages and strings of the fill and the personal information.
enum : UINT {
    kFilMsgCouldNotFill = 3840,
    kFilStrPersonalInfoCaption = 3844,
    kFilMsgOldTemplate = 3845,
    kFilMsgAskPersonalInfo = 3978,
    kFilStrPersonalInfoOk = 4811,
    kFilStrPersonalInfoTitle = 4812,
};
// The address-book dialog's modes.
inline constexpr int kFilABModeTemplateFill = 96400;
inline constexpr int kFilABModePersonalInfo = 80016;

// One field descriptor of the bookmark information: a field number or a field name.
enum : int {
    kFilFieldByNumber = 1,
    kFilFieldByName = 2,
};
struct FILFIELDDESC {
    int nKind = kFilFieldByNumber;
    LONG lNumber = 0;          // kFilFieldByNumber
    std::string strName;       // kFilFieldByName
};
// The fill's two lists: the field descriptors (one per bookmark, bookmark n is descriptor n) and
// the numbers that follow them.
struct FILFILLLISTS {
    std::vector<FILFIELDDESC> descriptors;
    std::vector<LONG> numbers;
};

// The field code a field number is asked by: n x 65536 + 30; number 0 is asked as 30.
[[nodiscard]] DWORD FilFieldCode(LONG lNumber);

// Parses bookmark information text (cch bytes of 8-bit text, no terminator needed): items
// separated by "|", the descriptors up to the first empty item (an item beginning with a digit a
// field number, any other a field name), then the numbers (empty items skipped). Reads nothing
// past cch; the lists are cleared first.
void FilParseBookmarkText(const char* pszText, size_t cch, FILFILLLISTS* pLists);
// Decodes an entry's data (cbData bytes) into text and parses it as FilParseBookmarkText does.
// FALSE when memory runs out (the lists are then empty).
BOOL FilParseBookmarkInfo(const BYTE* pData, LONG cbData, FILFILLLISTS* pLists);
// The current window's template store (its data-store id); 0 when it has none.
[[nodiscard]] WORD FilCurrentTemplateStore();
// The id of abbreviation entry pszName in data store wStore; 0xFFFF when there is none.
[[nodiscard]] WORD FilFindFillEntry(WORD wStore, const char* pszName);
// Reads the current template's bookmark information into the lists. Without "Template Bookmark
// Info" an older template (one with only "Template Bookmarks") is told message 3845 and the lists
// stay empty. FALSE when memory runs out.
BOOL FilLoadBookmarkInfo(FILFILLLISTS* pLists);
// Whether the fill takes the bookmarks' texts from the personal information: the template has
// bookmark information and no prompts (a prompt dialog fills the bookmarks itself).
[[nodiscard]] BOOL FilBookmarkInfoUsesPersonalInfo();
// Runs the template's prompt dialog when it has "Template Prompt Info"; the cancelled word
// (g_wFilTemplateFillCanceled) takes the dialog's stop flag, and *pfCouldNotFill is set when an
// answer could not be typed. TRUE when the dialog ran.
BOOL FilRunPromptDialog(const FILFILLLISTS& lists, BOOL* pfCouldNotFill);
// Fills bookmark n (named "n") with the personal-information field of descriptor n, for every
// descriptor: a missing bookmark is skipped, an empty field deletes the bookmark's text, a text
// that cannot be typed (or a field that cannot be read) sets *pfCouldNotFill.
void FilFillBookmarks(const FILFILLLISTS& lists, BOOL* pfCouldNotFill);
// Empties the lists.
void FilFreeFillLists(FILFILLLISTS* pLists);

// ---- Personal information ----

// One field: its name (at most kFilPiNameMax characters), its id and its text.
inline constexpr size_t kFilPiNameMax = 511;
inline constexpr size_t kFilPiBookTextMax = 255;
struct PIFIELD {
    std::string strName;
    DWORD dwId = 0;
    std::string strValue;
};
struct FILPERSONALINFO {
    BOOL fLoaded = FALSE;
    std::vector<PIFIELD> fields;
    std::string strBookName;       // at most kFilPiBookTextMax characters
    std::string strBookId;
    std::vector<BYTE> providerId;
    DWORD dwBookType = 0;
};
extern FILPERSONALINFO g_filPersonalInfo;

// What the fill keeps between its calls.
struct FILTEMPLATEFILL {
    BOOL fAskForPersonalInfo = TRUE;   // ask for an entry when the fill needs one and none is kept
};
extern FILTEMPLATEFILL g_filTemplateFill;

// The key and the values of the personal information.
inline constexpr char kFilPiKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Address Book\\10\\Personal Information";
inline constexpr char kFilPiValueFields[] = "Personal Information";
inline constexpr char kFilPiValueBookName[] = "PI Address Book Name";
inline constexpr char kFilPiValueBookId[] = "PI Address Book ID";
inline constexpr char kFilPiValueProvider[] = "PI Address Book Provider ID";
inline constexpr char kFilPiValueType[] = "PI Address Book Type";

// Loads the personal information from the registry: 1 when the field list was read (it is then
// loaded), else 0 with nothing loaded. A missing book name ends the load. Every count, name and
// value is read inside the value's size: a field that runs past it ends the list, and the fields
// before it are kept.
int FilLoadPersonalInfo();
// Writes the loaded personal information to the registry: 1, or 0 when nothing is loaded or the
// key cannot be opened or written.
int FilSavePersonalInfo();
// Frees the personal information (loaded flag, fields, book).
void FilFreePersonalInfo();
// Keeps the selection's current entry as the personal information (fields, book), saving it
// when fSave; with hControl a list box gets the entry's address added, any other control takes
// it as its text.
void FilStorePersonalInfo(const class cABSelection& selection, BOOL fSave, HWND hControl);
// Runs the address-book dialog to choose the personal information (titled 4812, OK text 4811),
// starting on the stored entry or book; on OK with a selection keeps it (FilStorePersonalInfo
// with fSave). TRUE when an entry was chosen.
BOOL FilPersonalInfoDialog(HWND hParent, int nDialog, HWND hControl, BOOL fSave);
// The personal-information field of a descriptor: its text into *pstrText; FALSE when nothing is
// loaded. A field the information does not hold reads as an empty text.
BOOL FilPersonalInfoField(const FILFIELDDESC& field, std::string* pstrText);

// ---- Commands ----
int TemplateFill(CQMToken* pToken);
int PersonalInfoDlg(CQMToken* pToken);
int AddressBookDlg(CQMToken* pToken);
int AddressBookSelectionFormatAddr(CQMToken* pToken);
int PersonalInfoFormatAddr(CQMToken* pToken);
int AddressBookSelectionGetField(CQMToken* pToken);
int PersonalInfoGetField(CQMToken* pToken);
