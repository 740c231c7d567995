// templatestores.h: the template stores: the engine's slot table (engine/docslots.h) seen as
// the templates that documents use: referencing a template by path, writing a store back into
// its file, tying a document to its template (prefix packet 22), the fixed stores' opens and the
// first-use set-up of a new fixed template (seeding and description).
#pragma once

#include "platform/maker/wds/wds.h"

#include <string>

// Prefix packets of a template and of the documents that use one.
inline constexpr BYTE kFilTemplateNamePacket = 22;     // the document's template, a file-name packet
inline constexpr BYTE kFilTemplateNameFlags = 8;
inline constexpr BYTE kFilDescriptionPacket = 117;     // the template's 16-bit description
inline constexpr BYTE kFilDescriptionFlags = 8;

// Store states (DOCSLOT::dwOpenMode) that the stores set themselves.
inline constexpr DWORD kFilStoreTakenOver = 3;         // FilAllocTemplateSlot
inline constexpr DWORD kFilStoreBeingMade = 11;        // a template being created, no file yet
inline constexpr DWORD kFilStoreWriteBack = 0x2;       // the file was opened for writing

// Resource texts: the stores' descriptions and the fixed templates' names.
enum : int {
    kIdsStoreDefault = 4510,
    kIdsStoreStartup = 4511,
    kIdsStoreSystem = 4512,
    kIdsStoreXml = 5285,
    kIdsStartupTemplateName = 4837,
    kIdsXmlTemplateFolder = 5286,
    kIdsXmlTemplateName = 5287,
};

// The store holding pszPath (records 0 to 14, FilSameFileName), its use count raised; otherwise
// the path opened into a general record (EngOpenDocumentSlot -1, which counts the use); when that
// fails, store 0 with its count raised, and 0 is answered.
[[nodiscard]] int FilReferenceTemplate(const char* pszPath);
// Gives up one use of store iStore: at 0 the store is flushed with its area freed, and the fixed
// stores 0 to 2 are opened again at once from the same path.
void FilReleaseTemplate(int iStore);
// The first free record from 2 to 13 takes the data store, the area and the path, with state
// kFilStoreTakenOver and one use; -1 when none is free or the path does not fit.
[[nodiscard]] int FilAllocTemplateSlot(WORD wStore, PFXAREA* pArea, const char* pszPath);
// Writes store iStore back and closes it. A free record, or one being edited, is left alone.
// A store opened for writing (state bit 0x2) writes its prefix and the old file's text into a
// new file beside the old one, which replaces it in one rename once whole; when the new file
// cannot be written the old one stays as it was, and when only the rename fails the new file
// stays beside it. Any other store just closes. The record keeps its name only when the area
// stays (fFreeArea FALSE). 0, or -1 when the write-back failed (the store is closed all the same).
int FilFlushTemplateStore(int iStore, BOOL fFreeArea);
// Closes the data store of the record (0 to 13) whose area is pArea and frees its id; the
// record keeps its file and area. The record, or -1 when none holds the area.
int FilCloseStoreByArea(PFXAREA* pArea);
// The window hFrame closes: each record it edits lets go of the window's document. Its data
// store and its file close (the area is the document's, which frees it), and its use goes;
// with fReopen a record other documents still use opens its file again in place with their
// uses; any other is free again (a record being made without a file always).
void FilReleaseEditedTemplates(HWND hFrame, BOOL fReopen);
// Gives record iStore the area pArea (also as its file's prefix) and opens a data store over it.
// The new store's id; 0 for -1, a record out of range or a store that cannot be opened.
WORD FilReopenStoreWithArea(int iStore, PFXAREA* pArea);
// Marks a store changed, so that its flush writes it back: kind 1 the default template's store;
// kind 2 the current window's store for a structured document, else store 1. Other kinds mark
// nothing.
void FilMarkTemplateModified(int nKind);
// Whether record iStore holds a store with changes not yet written: its change mark or its data
// store's modified mark. FALSE for a free record or one out of range.
[[nodiscard]] BOOL FilTemplateStoreChanged(int iStore);
// Whether a template that window hFrame edits has changes not yet written (FALSE when the
// window edits none).
[[nodiscard]] BOOL FilEditedTemplateChanged(HWND hFrame);
// Marks store iStore modified, reopens its data store, sets state -1 and writes text nString
// (16-bit, terminated) into packet 117 of its area, made with flags 8 when missing; an empty
// text writes nothing. 0, or -1 for a free record or when the packet cannot be written.
int FilResetStoreDescription(int iStore, int nString);
// 0 for a read-only file; 1 for a path a store holds while it is edited; otherwise 1 when the
// file can be opened for writing (and is closed again), else 0.
[[nodiscard]] int FilTemplateIsEditable(const char* pszPath);
// Ties the current document to the template named by packet 22 of the document file pszPath
// (null: none): a template moved away is looked for by its file name in the default, then the
// additional template folder; without one, store 2 (fSgml) or 0. The window's store changes
// (the old store released, FilReleaseTemplate), packet 22 of the current document is replaced
// by one naming the store's path, and the context-changed notice runs. With fSgml and a current
// feature bar, feature bars 138, 124, 137 and 167 are closed, the current one last. Answers the
// store.
int FilAssociateTemplateFromFile(const char* pszPath, BOOL fSgml);
// The template that packet dwPacket (type 22) of the open document file pFile names: its path as
// the packet gives it when that file exists; else, unless the file lies in that folder already,
// the template of the same file name in the default template folder when it exists there, else
// (unless it lies in the additional folder) that name in the additional template folder, used
// without a check. false when the packet holds no name that can be read.
[[nodiscard]] bool FilAttachedTemplatePath(WFILE* pFile, DWORD dwPacket, std::string* pstrPath);
// Opens the structured documents' template (file 5287 in folder 5286 of the default template
// folder, the folder made when missing) into store 2. The store, or -1.
int FilEnsureXmlTemplate();
// Opens the template named by text 4837 in the default template folder into store 4. The store,
// or -1.
int FilOpenStartupTemplate();
// Sets up fixed store nSlot (0 to 4) whose template file was just made: seeds it and gives it
// its description nTextId (0: none).
void FilSlotFirstUse(int nSlot, int nTextId);
// Associates resource wId of store wStore with feature or trigger wFeature as entry nKind
// (kQmidAssocToolbar, kQmidAssocMenu, kQmidAssocKeyboard or kQmidAssocMacro), leaving the other
// entries unchanged. 1 when the menu library took it; 0, and nothing set, for another kind.
int FilSetAssociation(WORD wStore, int nKind, WORD wId, WORD wFeature);
// The current document's character map becomes the built-in one.
void FilSetDefaultCharMap();

// ---- What start-up, the settings and the engine's refresh call ----

// Start-up's stage 4: FilOpenStartupTemplate when the default template (store 0) is open and
// the start-up template's file is there. A missing one is not made here: the first document is
// shown by then, and making a template from a document of its own would leave the formatter
// set up for that document.
void FilLoadDefaultTemplate();
// Opens the file pszPath as a template (a store holding it, else a general record) and loads it
// into the current document with the template flags dwFlags, as start-up applies a template
// store; the document keeps the store's use. 0 when it was applied, 1 when it could not be.
[[nodiscard]] int FilOpenAsTemplate(LPCSTR pszPath, DWORD dwFlags);
// Store nSlot (0 the default template, 1 the additional objects template) follows a changed
// setting: the store is written back and closed, then pszFile opened there; when that fails
// pszPrevious is opened again. The store keeps its users' count.
void FilReopenTemplateSlot(int nSlot, const char* pszFile, const char* pszPrevious);
// The watched template stores (the default one and the current document's) read their data
// again from their files, when they hold no change of the program's own and nobody edits them;
// one whose file no longer reads keeps what it has. nMode is the refresh's and not used here.
void FilReloadWatchedData(int nMode);
