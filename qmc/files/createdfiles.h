// createdfiles.h: the record of a publish run (CreatedFileList): where the page goes, the folder
// of its helper files, and one CreatedFile for every file the run writes or refers to (the page,
// box graphics, the background image, the comment, footnote and endnote icons). The records name
// their files so that names stay unique, create, list and remove them. A list stays with its
// document window (CWebDocSettings::createdFiles) until the next run replaces it, so temporary
// files of a view in the browser can be removed then and an upload can walk the files.
#pragma once

#include "files/webaddress.h"
#include "platform/win/wintypes.h"

struct FTPSERVER;
struct WEBBOXIMAGEINFO;
class CreatedFileList;

// Every name and path of a record: 300 bytes with the terminator; longer names are cut.
inline constexpr int kWebNameChars = 300;

// Record kinds.
enum : int {
    kCreatedBoxGraphic = 1,
    kCreatedBackground = 2,
    kCreatedPage = 3,
    kCreatedCommentIcon = 4,
    kCreatedFootnoteIcon = 5,
    kCreatedEndnoteIcon = 6,
};

// File kinds of the extension table ("htm", "gif", "jpg", "wav", "mid", "bk!").
enum : int {
    kWebFileNone = 0,
    kWebFileHtml = 1,
    kWebFileGif = 2,
    kWebFileJpeg = 3,
    kWebFileWave = 4,
    kWebFileMidi = 5,
    kWebFileBackup = 6,
};

// The publish mode of the run in progress; link names and the list box depend on it.
enum : WORD {
    kWebModeNone = 0,       // none, or save as HTML
    kWebModePublish = 1,    // publish (both commands and the XML save)
    kWebModeView = 2,       // view in the browser
    kWebModeListing = 3,    // listing the helper files for the XML save dialog
};
extern WORD g_wWebPublishMode;

// Texts of the records and the list box.
inline constexpr UINT kWebTextNoName = 5311;         // base name without a page name
inline constexpr UINT kWebTextCommentIcon = 5314;    // base names of the icon files
inline constexpr UINT kWebTextFootnoteIcon = 5315;
inline constexpr UINT kWebTextEndnoteIcon = 5316;
inline constexpr UINT kWebTextBackground = 6453;     // list box: "Background"
inline constexpr int kWebListTabFirst = 60;          // list box tab stops
inline constexpr int kWebListTabSecond = 200;
// The check list control's messages: add an item (16-bit text), set an item's check state.
inline constexpr UINT kWebListAddItem = 0x793;
inline constexpr UINT kWebListSetCheck = 0x792;

class CreatedFile {
public:
    CreatedFile(CreatedFileList* pList, int nKind);
    // Deletes the destination file when the record is temporary (a file already gone is no
    // error).
    virtual ~CreatedFile();
    CreatedFile(const CreatedFile&) = delete;
    CreatedFile& operator=(const CreatedFile&) = delete;

    // Brings a box graphic's record up to the box's current settings.
    virtual void UpdateFromBox(const WEBBOXIMAGEINFO& info);
    // Whether the record was made for that box record (its graphic), and the opposite.
    [[nodiscard]] virtual BOOL IsForBox(const void* pBox) const;
    [[nodiscard]] virtual BOOL MatchesBoxImage(const WEBBOXIMAGEINFO& info) const;
    [[nodiscard]] virtual BOOL IsForPacket(WORD wPacket) const;
    [[nodiscard]] virtual BOOL IsNotForBox(const void* pBox) const;
    virtual void SetUserData(LONG lA, LONG lB);
    virtual BOOL GetUserData(LONG* plA, LONG* plB) const;
    // Writes the file; 1 when it was written.
    virtual int Create();
    // 1 when the run still has to write the file (neither created nor external).
    [[nodiscard]] virtual BOOL NeedsCreating() const;
    // The record's line of the list box: kind text, tab, source shortened to nWidth pixels in hdc,
    // tab, link. Empty for kinds without a line.
    virtual void GetListText(HDC hdc, int nWidth, LPSTR pszOut, int cbOut) const;
    [[nodiscard]] virtual WORD GetPacket() const;

    // The name a page written now uses for the file: publishName in publish modes 1 and 3, else
    // linkName.
    [[nodiscard]] LPCSTR GetLink() const;
    // When in use and to be uploaded: the local file (destination, else source) and the remote
    // name (publishName), 1; else 0. Both outputs kWebNameChars bytes.
    BOOL GetUploadNames(LPSTR pszLocal, LPSTR pszRemote) const;

    BOOL inUse = TRUE;             // belongs to the run; 0 marks it for the sweep
    CreatedFile* next = nullptr;
    int kind = 0;                  // kCreated*
    BOOL external = FALSE;         // the file is not produced by the run
    BOOL created = FALSE;          // the file has been written
    BOOL upload = TRUE;            // the upload sends the file
    char source[kWebNameChars] = {};        // the file the record comes from
    char destination[kWebNameChars] = {};   // full path of the file the run writes
    char linkName[kWebNameChars] = {};      // the name a locally written page uses
    char publishName[kWebNameChars] = {};   // the name a published page uses; the remote name
    int fileKind = kWebFileNone;
    BOOL temporary = FALSE;        // the destination goes with the record
    CreatedFileList* list = nullptr;   // the list the record names its files in
};

// The page: the given destination (external), else a generated page name.
class CreatedHTMLFile : public CreatedFile {
public:
    CreatedHTMLFile(CreatedFileList* pList, LPCSTR pszName);
    int Create() override;
};

// A comment, footnote or endnote icon: a GIF written from the program's resources into the
// helper folder under the name of its text; never numbered.
class CreatedIconFile : public CreatedFile {
public:
    CreatedIconFile(CreatedFileList* pList, int nKind, UINT nNameText);
    // Writes the icon's GIF resource (Part of the published graphics).
    int Create() override;
};
class CreatedCommentIconFile : public CreatedIconFile {
public:
    explicit CreatedCommentIconFile(CreatedFileList* pList);
};
class CreatedFootnoteIconFile : public CreatedIconFile {
public:
    explicit CreatedFootnoteIconFile(CreatedFileList* pList);
};
class CreatedEndnoteIconFile : public CreatedIconFile {
public:
    explicit CreatedEndnoteIconFile(CreatedFileList* pList);
};

// The document's background image, from the file named by a packet: used unchanged when it is a
// GIF or JPEG (or not found), else converted to GIF (8 bits per pixel or fewer) or JPEG.
class CreatedBackgroundFile : public CreatedFile {
public:
    // Builds the record for the file the packet names.
    CreatedBackgroundFile(CreatedFileList* pList, WORD wPacket);
    [[nodiscard]] BOOL IsForPacket(WORD wPacket) const override;
    void SetUserData(LONG lA, LONG lB) override;
    BOOL GetUserData(LONG* plA, LONG* plB) const override;
    // Converts the source into the destination's format (published graphics).
    int Create() override;
    [[nodiscard]] BOOL NeedsCreating() const override;
    void GetListText(HDC hdc, int nWidth, LPSTR pszOut, int cbOut) const override;
    [[nodiscard]] WORD GetPacket() const override;

    WORD packet = 0;
    LONG userA = 0;
    LONG userB = 0;
    WORD sourceFormat = 0;     // the source's format code (0 unknown)
};

// A box graphic, converted from the box's data or its image file.
class CreatedBoxFile : public CreatedFile {
public:
    CreatedBoxFile(CreatedFileList* pList, LPCSTR pszDestination, const WEBBOXIMAGEINFO* pInfo);
    ~CreatedBoxFile() override;
    void UpdateFromBox(const WEBBOXIMAGEINFO& info) override;
    [[nodiscard]] BOOL IsForBox(const void* pBox) const override;
    [[nodiscard]] BOOL MatchesBoxImage(const WEBBOXIMAGEINFO& info) const override;
    [[nodiscard]] BOOL IsNotForBox(const void* pBox) const override;
    // Converts the box's graphic (published graphics).
    int Create() override;
    [[nodiscard]] BOOL NeedsCreating() const override;
    void GetListText(HDC hdc, int nWidth, LPSTR pszOut, int cbOut) const override;

    WEBBOXIMAGEINFO* info = nullptr;   // the box's image settings (owned)
    WORD contents = 0;                 // the box's content type (list text)
    WORD boxNumber = 0;                // the box's number in the document
};

class CreatedFileList {
public:
    // The record of a run whose page is pszName (null: a run without a page name, in the
    // temporary-files folder).
    explicit CreatedFileList(LPCSTR pszName);
    // Clear.
    ~CreatedFileList();
    CreatedFileList(const CreatedFileList&) = delete;
    CreatedFileList& operator=(const CreatedFileList&) = delete;

    // The list is discarded: the server record and every record go; files the run made as
    // temporary go with their records, and the helper folder when it is then empty.
    void Clear();
    // Inserts the record at the head: 1; a null record records the out-of-memory error, 0.
    int Add(CreatedFile* pFile);
    // Before a run: the progress count, the packet count, the background and the icons the
    // document needs, and the helper folder when something is to be created.
    void Prepare();
    // Removes and destroys every record not in use.
    void Sweep();
    // Sets temporary on every record from the head down to and including pLast.
    void MarkTemporary(CreatedFile* pLast);
    [[nodiscard]] int CountToCreate() const;
    [[nodiscard]] int CountToUpload() const;
    // The first record for the box, the packet, or equal to pFile (same kind, source and
    // destination, ignoring case; else the one for pFile's packet); marked in use; or null.
    CreatedFile* FindForBox(const void* pBox);
    CreatedFile* FindForPacket(WORD wPacket);
    CreatedFile* FindEqual(const CreatedFile& file);
    // The background record of the file-name packet, made anew when the packet now names
    // another file than the external record kept for it.
    CreatedFile* GetBackground(WORD wPacket);
    CreatedFile* GetCommentIcon();
    CreatedFile* GetFootnoteIcon();
    CreatedFile* GetEndnoteIcon();
    // 1 when a record's destination has the file name of pszPath (folder left out, ignoring
    // case). Names are unique across kinds, so nKind only tells what the name is for.
    [[nodiscard]] BOOL NameExists(LPCSTR pszPath, int nKind) const;
    // Fills the list box with the in-use records' lines (tab stops 60 and 200), the records as
    // item data, and their upload flags as check states (not when listing for the XML dialog).
    void FillListBox(HWND hList);
    // Replaces the server record by one holding only the destination folder.
    int SetServer(LPCSTR pszFolder);

    // Names (kWebNameChars bytes out, lowercased). Page (kind 1: folder + baseName) and
    // background names (folder + sub + "/" + sub), numbered from 0 until unused.
    void MakeNumberedName(int nKind, LPSTR pszOut) const;
    // A box graphic: the graphic's bare name without blanks in the helper folder, numbered.
    void MakeBoxGraphicName(int nKind, LPCSTR pszGraphic, LPSTR pszOut) const;
    // The bare name of pszName, then "{1}", "{2}" ... until unused.
    void MakeUniqueFileName(LPCSTR pszName, int nKind, LPSTR pszOut) const;
    // An icon in the helper folder under the text; never numbered.
    void MakeIconPath(LPCSTR pszText, int nKind, LPSTR pszOut) const;

    CreatedFile* head = nullptr;
    char folder[kWebNameChars] = {};         // output folder, ending in "/"
    char baseName[kWebNameChars] = {};       // the page's name without folder and extension
    char subfolderName[kWebNameChars] = {};  // baseName without blanks: the helper folder's name
    FTPSERVER* server = nullptr;             // destination of the upload, or null
    int packetCount = 0;                     // prefix packets of type 64 in the document
    int progressCount = 1;                   // steps of the progress window

private:
    template <class ICON>
    CreatedFile* GetIcon();
};

// Forgets the box's graphic record in the current window's list (a box record is freed).
void WebForgetBoxFile(const void* pBox);

// ---- Path helpers of the published files ("/" is the folder separator); the extension and
// its kind are WebFindExtension and WebKindFromExtension of files/webaddress.h ----
// Splits a path (each output kWebNameChars bytes, any may be null); an extension of at most 5
// characters left in the name becomes the extension.
void WebSplitPath(LPCSTR pszPath, LPSTR pszDrive, LPSTR pszFolder, LPSTR pszName, LPSTR pszExtension);
// Appends the kind's extension (kind 0: nothing); with fCut the old extension goes first.
// pszName holds kWebNameChars bytes.
void WebSetExtension(LPSTR pszName, int nKind, BOOL fCut);
// Makes a folder absolute against a reference path (kWebNameChars bytes in and out).
void WebMakeAbsoluteFolder(LPSTR pszFolder, LPCSTR pszReference);
// "file://" URL of an absolute path (kWebNameChars bytes in and out); '\\' becomes '/'.
void WebFileUrl(LPSTR pszPath);
// Copies the name without a leading "@DADedadar\:Internet\" (any case).
void WebStripInternetPrefix(LPCSTR pszName, LPSTR pszOut, int cbOut);

// A deleted code no longer needs the file made for the packet wId: its record in the current
// window's list is marked not in use and the list swept (the file goes when it was temporary).
void FilForgetCreatedFile(WORD wId);
