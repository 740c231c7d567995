// shelldrop.cpp: what the shell hands between items: the data object of a list of files, the
// drop targets of desktop entries (they run their command on the files) and of links to folders
// (they copy the files there), the items' file information and the shell's file operations.
#include "platform/win/shell/shell.h"

#include "platform/com/dataobj.h"
#include "platform/win/clipboard.h"
#include "platform/win/fileops.h"
#include "platform/win/imagelist.h"
#include "platform/win/process.h"
#include "platform/win/shell/shellint.h"
#include "platform/win/winerror.h"
#include "platform/win/winuser.h"

#include <cstring>
#include <fstream>
#include <new>
#include <sys/stat.h>

namespace {

// The one effect the drop targets here offer; they mask what the caller allows with it.
inline constexpr DWORD kShDropCopy = 1;                 // DROPEFFECT_COPY
inline constexpr std::streamsize kShEntryMaxBytes = 64 * 1024;

// The keys of a desktop entry's main group, read from at most kShEntryMaxBytes of the file.
struct SHDESKTOPENTRY {
    std::string strName;
    std::string strExec;
};

// The length test comes first because size() - cch would wrap for a string shorter than the
// ending. Case counts.
bool ShEndsWith(const std::string& str, const char* pszEnd)
{
    const size_t cch = std::strlen(pszEnd);
    return str.size() >= cch && str.compare(str.size() - cch, cch, pszEnd) == 0;
}

// True means that a .desktop file could be opened, not that it held either key, so callers test
// strName or strExec for themselves.
bool ShReadDesktopEntry(const std::string& strPath, SHDESKTOPENTRY& entry)
{
    if (!ShEndsWith(strPath, ".desktop"))
        return false;
    std::ifstream in(strPath, std::ios::binary);
    if (!in)
        return false;
    std::string strText(size_t(kShEntryMaxBytes), '\0');
    in.read(strText.data(), kShEntryMaxBytes);
    // A file shorter than the buffer ends the read early; gcount() gives the bytes that arrived,
    // and the zeros behind them are cut off before parsing.
    strText.resize(size_t(in.gcount()));
    bool fMain = false;
    size_t i = 0;
    while (i < strText.size()) {
        size_t iEnd = strText.find('\n', i);
        if (iEnd == std::string::npos)
            iEnd = strText.size();
        std::string strLine = strText.substr(i, iEnd - i);
        i = iEnd + 1;
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.pop_back();
        if (!strLine.empty() && strLine[0] == '[') {
            // A group header sets the flag anew, so the Name and Exec of a later group, such as an
            // action's, are skipped.
            fMain = strLine == "[Desktop Entry]";
            continue;
        }
        const size_t iEq = strLine.find('=');
        if (!fMain || iEq == std::string::npos)
            continue;
        // Blanks around the equals sign do not count: "Exec = app %f" gives the key "Exec" and the
        // value "app %f". Blanks at the end of the value stay.
        std::string strKey = strLine.substr(0, iEq);
        while (!strKey.empty() && strKey.back() == ' ')
            strKey.pop_back();
        size_t iValue = iEq + 1;
        while (iValue < strLine.size() && strLine[iValue] == ' ')
            ++iValue;
        // The whole key must match, so a localized key such as Name[de] is passed over. The first
        // value that is not empty wins.
        if (strKey == "Name" && entry.strName.empty())
            entry.strName = strLine.substr(iValue);
        else if (strKey == "Exec" && entry.strExec.empty())
            entry.strExec = strLine.substr(iValue);
    }
    return true;
}

// Splits an "Exec" value into its words: blanks separate, a double-quoted word keeps its blanks
// and takes \" \` \$ \\ as the escaped character. False for an unended quote.
bool ShSplitExec(const std::string& strExec, std::vector<std::string>& words)
{
    words.clear();
    std::string strWord;
    // Tells an empty word from no word: a pair of quotes with nothing between them makes an empty
    // word, a run of blanks makes none.
    bool fInWord = false;
    for (size_t i = 0; i < strExec.size(); ++i) {
        const char ch = strExec[i];
        if (ch == ' ' || ch == '\t') {
            if (fInWord)
                words.push_back(strWord);
            strWord.clear();
            fInWord = false;
            continue;
        }
        fInWord = true;
        // A quote may open in the middle of a word and does not end it: a"b c"d becomes the single
        // word ab cd.
        if (ch != '"') {
            strWord += ch;
            continue;
        }
        for (++i;; ++i) {
            if (i >= strExec.size())
                return false;
            if (strExec[i] == '"')
                break;
            // Before one of these four the backslash is skipped and the next character taken
            // literally, so an escaped quote does not close the word. Before another character the
            // backslash stays.
            if (strExec[i] == '\\' && i + 1 < strExec.size() && std::strchr("\"`$\\", strExec[i + 1]) != nullptr)
                ++i;
            strWord += strExec[i];
        }
    }
    if (fInWord)
        words.push_back(strWord);
    return true;
}

// The data object of a list of files: CF_HDROP in a global block, made anew for each reader.
class CShFileDataObject final : public CComObjectOf<IDataObject, IID_IDataObject> {
public:
    explicit CShFileDataObject(std::vector<std::string> paths) : m_paths(std::move(paths)) {}

    HRESULT GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override
    {
        if (pFormat == nullptr || pMedium == nullptr)
            return E_INVALIDARG;
        *pMedium = STGMEDIUM{TYMED_NULL, nullptr, nullptr};
        // The medium is already reset to TYMED_NULL, so a refused format leaves the caller nothing
        // to release.
        if (const HRESULT hr = QueryGetData(pFormat); hr != S_OK)
            return hr;
        // The medium's release pointer stays null, so by the OLE rules the reader owns this block
        // and frees it.
        pMedium->hGlobal = ComMakeDropFiles(m_paths);
        if (pMedium->hGlobal == nullptr)
            return E_OUTOFMEMORY;
        pMedium->tymed = TYMED_HGLOBAL;
        return S_OK;
    }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC* pFormat) override
    {
        if (pFormat == nullptr)
            return E_INVALIDARG;
        if (pFormat->cfFormat != CF_HDROP || pFormat->dwAspect != DVASPECT_CONTENT)
            return DV_E_FORMATETC;
        // tymed is a mask of the media the reader accepts; a global block need only be among them.
        return (pFormat->tymed & TYMED_HGLOBAL) != 0 ? S_OK : DV_E_TYMED;
    }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, void**) override { return E_NOTIMPL; }
    HRESULT DAdvise(FORMATETC*, DWORD, void*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT EnumDAdvise(void**) override { return E_NOTIMPL; }

private:
    // Private, so holders cannot delete the object or put it on the stack; it lives by its
    // reference count.
    ~CShFileDataObject() override = default;
    std::vector<std::string> m_paths;
};

// The common part of the drop targets: a drop is taken when the data offers files and the
// caller allows a copy; the target's own work runs on Drop.
class CShDropTarget : public CComObjectOf<IDropTarget, IID_IDropTarget> {
public:
    HRESULT DragEnter(IDataObject* pDataObj, DWORD, POINTL, DWORD* pdwEffect) override
    {
        if (pdwEffect == nullptr)
            return E_INVALIDARG;
        FORMATETC fmt{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        // Kept for DragOver, which gets no data object. The effect carries what the caller allows
        // on the way in and what the target takes on the way out: copy and move, 3, masked with 1
        // gives 1; move alone, 2, gives 0.
        m_fTakes = pDataObj != nullptr && pDataObj->QueryGetData(&fmt) == S_OK;
        *pdwEffect = m_fTakes ? (*pdwEffect & kShDropCopy) : 0;
        return S_OK;
    }
    HRESULT DragOver(DWORD, POINTL, DWORD* pdwEffect) override
    {
        if (pdwEffect == nullptr)
            return E_INVALIDARG;
        *pdwEffect = m_fTakes ? (*pdwEffect & kShDropCopy) : 0;
        return S_OK;
    }
    HRESULT DragLeave() override
    {
        m_fTakes = false;
        return S_OK;
    }
    // Fetches the files afresh instead of relying on m_fTakes, then hands them to Take(). A drop
    // without files or without leave to copy is no error: the effect becomes 0 and the result is
    // S_OK.
    HRESULT Drop(IDataObject* pDataObj, DWORD, POINTL, DWORD* pdwEffect) override
    {
        if (pdwEffect == nullptr)
            return E_INVALIDARG;
        m_fTakes = false;
        std::vector<std::string> files;
        if ((*pdwEffect & kShDropCopy) == 0 || !ComDataObjectFiles(pDataObj, files)) {
            *pdwEffect = 0;
            return S_OK;
        }
        const HRESULT hr = Take(files);
        *pdwEffect = SUCCEEDED(hr) ? kShDropCopy : 0;
        return hr;
    }

protected:
    explicit CShDropTarget(std::string strPath) : m_strPath(std::move(strPath)) {}
    ~CShDropTarget() override = default;
    // Does the work of one drop before Drop() returns; a failure becomes Drop()'s result, with
    // effect 0.
    virtual HRESULT Take(const std::vector<std::string>& files) = 0;
    std::string m_strPath;

private:
    bool m_fTakes = false;
};

// A desktop entry: its command runs with the files as arguments.
class CShEntryDropTarget final : public CShDropTarget {
public:
    explicit CShEntryDropTarget(std::string strPath) : CShDropTarget(std::move(strPath)) {}

private:
    HRESULT Take(const std::vector<std::string>& files) override
    {
        std::vector<std::string> argv;
        // The entry is read again at each drop, so the command is the one the file holds now, not
        // the one it held when the target was made.
        if (!ShDesktopEntryCommand(m_strPath, files, argv) || argv.empty())
            return E_FAIL;
        // The argv.empty() test above makes begin() + 1 valid. A path is an element of its own, so
        // blanks in a file name do not split it.
        const std::vector<std::string> args(argv.begin() + 1, argv.end());
        if (!PlatCreateProcessArgv(argv[0].c_str(), args, nullptr))
            return HRESULT_FROM_WIN32(GetLastError());
        return S_OK;
    }
};

// A link to a folder: the files are copied into the folder under their names; a file of that
// name already there is not replaced.
class CShFolderDropTarget final : public CShDropTarget {
public:
    explicit CShFolderDropTarget(std::string strPath) : CShDropTarget(std::move(strPath)) {}

private:
    // Copies in the order given and stops at the first failure; files copied before it stay in the
    // folder.
    HRESULT Take(const std::vector<std::string>& files) override
    {
        for (const std::string& strFile : files) {
            const size_t iSlash = strFile.rfind('/');
            // Takes the last path component: in /home/u/a.txt the last slash is at 7, so substr(8)
            // gives a.txt. A path without a slash is used whole.
            const std::string strTo = m_strPath + "/" + strFile.substr(iSlash == std::string::npos ? 0 : iSlash + 1);
            if (!CopyFileA(strFile.c_str(), strTo.c_str(), /*bFailIfExists=*/TRUE))
                return HRESULT_FROM_WIN32(GetLastError());
        }
        return S_OK;
    }
};

// lstat looks at the link itself and stat at what it points to. Both tests must pass, so a plain
// folder and a dangling link give false.
bool ShIsLinkToFolder(const std::string& strPath)
{
    struct stat st {};
    if (lstat(strPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return false;
    return stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The names of a double-zero-terminated list.
std::vector<std::string> ShNameList(LPCSTR psz)
{
    std::vector<std::string> names;
    if (psz == nullptr)
        return names;
    while (*psz != '\0') {
        names.emplace_back(psz);
        // Steps over the name and its zero. The list must end with a second zero, since nothing
        // else stops the loop.
        psz += names.back().size() + 1;
    }
    return names;
}

// Follows links, so a link to a folder counts as a folder; a path that does not exist gives false.
bool ShIsFolder(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// Turns the entry's Exec value and the files into argv, program first. The value is split before
// the paths go in, so blanks and quotes in a path are taken literally. Use argv only when the
// result is true.
bool ShDesktopEntryCommand(const std::string& strEntry, const std::vector<std::string>& files,
                           std::vector<std::string>& argv)
{
    argv.clear();
    SHDESKTOPENTRY entry;
    std::vector<std::string> words;
    if (!ShReadDesktopEntry(strEntry, entry) || !ShSplitExec(entry.strExec, words) || words.empty())
        return false;
    bool fFilesPlaced = false;
    for (const std::string& strWord : words) {
        // A file code standing alone is one argument per file.
        if (strWord == "%f" || strWord == "%F" || strWord == "%u" || strWord == "%U") {
            if (!fFilesPlaced)
                argv.insert(argv.end(), files.begin(), files.end());
            fFilesPlaced = true;
            continue;
        }
        std::string strArg;
        for (size_t i = 0; i < strWord.size(); ++i) {
            // A percent sign at the very end of a word has no code after it and stays a plain
            // character.
            if (strWord[i] != '%' || i + 1 == strWord.size()) {
                strArg += strWord[i];
                continue;
            }
            // Inside a word a file code becomes one path: with the file /a, --open=%f gives
            // --open=/a. A doubled percent sign gives a single one, and other codes, such as %i,
            // vanish.
            const char chCode = strWord[++i];
            if (chCode == '%')
                strArg += '%';
            else if (std::strchr("fFuU", chCode) != nullptr && !fFilesPlaced && !files.empty()) {
                strArg += files[0];
                fFilesPlaced = true;
            }
        }
        // A word left empty is dropped, except in first place: there it is kept so that the next
        // word cannot slip into the program's position, and the final check then refuses the
        // command.
        if (!strArg.empty() || argv.empty())
            argv.push_back(strArg);
    }
    // A command without a file code gets the files at its end: viewer -n with /a and /b becomes
    // viewer -n /a /b.
    if (!fFilesPlaced)
        argv.insert(argv.end(), files.begin(), files.end());
    return !argv.empty() && !argv[0].empty();
}

// An entry needs a non-empty Exec to become a target. Plain folders and other files give
// E_NOINTERFACE, with *ppv null.
HRESULT ShMakeDropTarget(const std::string& strPath, void** ppv)
{
    *ppv = nullptr;
    CShDropTarget* pTarget = nullptr;
    SHDESKTOPENTRY entry;
    if (ShReadDesktopEntry(strPath, entry) && !entry.strExec.empty())
        pTarget = new (std::nothrow) CShEntryDropTarget(strPath);
    else if (ShIsLinkToFolder(strPath))
        pTarget = new (std::nothrow) CShFolderDropTarget(strPath);
    else
        return E_NOINTERFACE;
    if (pTarget == nullptr)
        return E_OUTOFMEMORY;
    *ppv = static_cast<IDropTarget*>(pTarget);
    return S_OK;
}

// The object keeps its own copy of the paths, so the caller's vector need not outlive the call.
HRESULT ShMakeFileDataObject(const std::vector<std::string>& paths, void** ppv)
{
    *ppv = new (std::nothrow) CShFileDataObject(paths);
    return *ppv != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The result has two meanings: with SHGFI_SYSICONINDEX it is the system image list that iIcon
// refers to, otherwise TRUE. The tests that give 0 come before psfi is written, so the caller's
// structure is then unchanged.
DWORD_PTR SHGetFileInfoA(LPCSTR pszPath, DWORD, SHFILEINFOA* psfi, UINT cbFileInfo, UINT uFlags)
{
    if (pszPath == nullptr || psfi == nullptr || cbFileInfo < sizeof(SHFILEINFOA))
        return 0;
    struct stat st {};
    if (lstat(pszPath, &st) != 0)
        return 0;
    *psfi = SHFILEINFOA{};
    const std::string strPath = pszPath;
    SHDESKTOPENTRY entry;
    const bool fEntry = ShReadDesktopEntry(strPath, entry);
    if ((uFlags & SHGFI_DISPLAYNAME) != 0) {
        const size_t iSlash = strPath.rfind('/');
        std::string strName = fEntry && !entry.strName.empty()
                                  ? entry.strName
                                  : strPath.substr(iSlash == std::string::npos ? 0 : iSlash + 1);
        // Leaves room for the zero that memcpy copies along with the name.
        if (strName.size() >= sizeof psfi->szDisplayName)
            strName.resize(sizeof psfi->szDisplayName - 1);
        std::memcpy(psfi->szDisplayName, strName.c_str(), strName.size() + 1);
    }
    if ((uFlags & SHGFI_SYSICONINDEX) == 0)
        return TRUE;
    psfi->iIcon = fEntry ? kShIconProgram : ShIsFolder(strPath) ? kShIconFolder : kShIconDocument;
    return reinterpret_cast<DWORD_PTR>(PlatSystemImageList((uFlags & SHGFI_SMALLICON) != 0 ? TRUE : FALSE));
}

// Returns 0 or a Win32 error code. The files are handled one by one up to the first failure; what
// was done before it stays done.
int SHFileOperationA(SHFILEOPSTRUCTA* pFileOp)
{
    if (pFileOp == nullptr)
        return ERROR_INVALID_PARAMETER;
    pFileOp->fAnyOperationsAborted = FALSE;
    const std::vector<std::string> from = ShNameList(pFileOp->pFrom);
    if (from.empty())
        return ERROR_INVALID_PARAMETER;
    if (pFileOp->wFunc == FO_DELETE) {
        for (const std::string& strFile : from) {
            // ShIsFolder() follows links, so a link to a folder is refused here just like a
            // folder.
            if (ShIsFolder(strFile))
                return ERROR_ACCESS_DENIED;
            if (!DeleteFileA(strFile.c_str()))
                return int(GetLastError());
        }
        return 0;
    }
    if (pFileOp->wFunc != FO_COPY)
        return ERROR_INVALID_PARAMETER;
    const std::vector<std::string> to = ShNameList(pFileOp->pTo);
    if (to.size() != 1)
        return ERROR_INVALID_PARAMETER;
    // Several sources need a folder, or their copies would land on one name. /a/x and /a/y into
    // the folder /b become /b/x and /b/y; a single source may instead name its exact target.
    const bool fIntoFolder = ShIsFolder(to[0]);
    if (!fIntoFolder && from.size() != 1)
        return ERROR_INVALID_PARAMETER;
    for (const std::string& strFile : from) {
        if (ShIsFolder(strFile))
            return ERROR_ACCESS_DENIED;
        const size_t iSlash = strFile.rfind('/');
        const std::string strTo = fIntoFolder ? to[0] + "/" + strFile.substr(iSlash == std::string::npos ? 0 : iSlash + 1)
                                              : to[0];
        // Replaces a file of that name, unlike a drop on a link to a folder.
        if (!CopyFileA(strFile.c_str(), strTo.c_str(), /*bFailIfExists=*/FALSE))
            return int(GetLastError());
    }
    return 0;
}
