// fileopen.h: the open command and its pipeline: a file named by a token checked, opened,
// loaded into a new window (or a blank untitled one) and the window dressed.
#pragma once

#include "platform/win/wintypes.h"

#include <unistd.h>

#include <string>

class CQMToken;

// What the open pipeline keeps between its steps and its callers (the open dialog sets the
// read-only request, the settings the do-not-ask flag); main thread only.
struct FILOPENDOC {
    BOOL fReadOnlyRequest;     // open the next file read-only; cleared when the open command ends
    BOOL fDoNotAskReadOnly;    // a file that cannot be written opens read-only without a question
    BOOL fTemplateAttached;    // the opened document names a template other than the default
    int iAttachedTemplate;     // the template store the document uses (0: the default template)
    BYTE cLoadNesting;         // raised while the load command and the dressing run
    BOOL fOpening;             // the pipeline runs
};
extern FILOPENDOC g_filOpenDoc;

// Messages and strings of the open.
enum : UINT {
    kFilMsgTooManyDocuments = 3806,   // "^0": the file name
    kFilStrReadOnlySuffix = 4501,     // the title suffix of a read-only document
    kFilStrMappingFile = 3447,        // the character-mapping file of plain-text files
};
// The most documents open at once.
inline constexpr int kFilMaxOpenDocuments = 9;
// The documents open now: one per document window that made its document's record (a second
// window of a document and a document active in place count no more).
[[nodiscard]] int FilOpenDocumentCount();
// The application event sent at the end of every successful open.
inline constexpr WORD kFilEventDocumentOpened = 0x8326;

// Whether one of template stores 0 to 14 holds the path with a data store open.
[[nodiscard]] bool FilTemplateStoreHolds(const std::string& strPath);
// The merge role of the document just loaded into the current window (the merge-kind query):
// the data source attached and the window's role set; true when the role replaces the default
// view.
bool FilSetLoadedMergeRole();

// The open pipeline. Parameter 0 names the file (a file-name record, or a text taken as the
// path it is); parameter 1, an integer, forces the import format (0 detect, 0xFFFF keep the
// detected one). 0 opened (a template handed to TemplateSelect, or a file taken by the data
// import, counts); -94 with nine documents open (message 3806 naming the file); -95 without a
// file name; -96 when the file cannot be found, opened or loaded; -97 when the user refused it.
// The process's current folder is the current documents folder while it runs and is restored
// on every path after the -94 return.
int FilOpenDocument(CQMToken* pToken);
// The open command (0x828C): parameter 0 a text without '/', ':' or '\' is joined to the current
// documents folder; the pipeline runs with the file layer's quiet flag raised while a macro
// plays; afterwards the read-only request is cleared and a signature that did not verify is
// shown. The pipeline's result.
int FileOpen(CQMToken* pToken);

// The path a token's cell names: a file-name record, an 8-bit text or an engine text. Empty when
// the cell holds none of them.
[[nodiscard]] std::string FilTokenPath(const CQMToken& tok, UINT i);
// The current window's pane drawn again at once (invalidated and updated).
void FilRefreshCurrentPane();
// Queues an error of the file commands (class 4) with one text argument in the error report.
void FilReportText(int nCode, const std::string& strArg);
// Closes a document window as a close without saving: a window that took no document, or a new
// one that cannot be kept, goes without a question.
void FilCloseWindowUnsaved(HWND hFrame);
// Adds a file to the program's recent lists and the desktop's recent documents, unless an
// automation client drives the program without a user.
void FilAddToRecentLists(LPCSTR pszPath);

// The process's current folder for the life of the object, restored at its end.
class CFilCurrentFolder {
public:
    CFilCurrentFolder()
    {
        char sz[4096];
        if (getcwd(sz, sizeof sz) != nullptr)
            m_strSaved = sz;
    }
    ~CFilCurrentFolder() { Restore(); }
    CFilCurrentFolder(const CFilCurrentFolder&) = delete;
    CFilCurrentFolder& operator=(const CFilCurrentFolder&) = delete;
    void Enter(const std::string& strFolder)
    {
        if (!strFolder.empty())
            (void)chdir(strFolder.c_str());
    }
    void Restore()
    {
        if (!m_strSaved.empty())
            (void)chdir(m_strSaved.c_str());
    }

private:
    std::string m_strSaved;
};
