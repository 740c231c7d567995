// wres.cpp: loading the resource file, and the texts by number.
#include "platform/maker/wres/wres.h"

#include "platform/maker/wres/resformat.h"
#include "platform/path.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace {

// A checked resource file, kept whole in memory.
struct RESFILE {
    // The module views hold offsets into these bytes, so the two belong together and the bytes
    // must not change once checked.
    std::vector<uint8_t> bytes;
    std::vector<RESMODULEVIEW> modules;
};

// The lock guards both other members. Readers copy pFile under it and then work without it, since
// their copy of the pointer keeps the file alive.
struct WRESSTATE {
    std::mutex lock;
    std::shared_ptr<const RESFILE> pFile;
    bool bTriedDefault = false;   // the default file is looked for once until WresReset
};

// A static inside the function is built on the first call, once even with several threads, so it
// is ready however early a text is asked for.
WRESSTATE& WresState()
{
    static WRESSTATE s_state;
    return s_state;
}

// No resource file of the program comes near this; a larger file is not read into memory.
constexpr off_t kWresMaxFileSize = 64 << 20;

// Reads and checks a file; nullptr with the last error set when it cannot be used.
std::shared_ptr<const RESFILE> WresReadFile(const std::string& strPath)
{
    struct stat st {};
    if (stat(strPath.c_str(), &st) != 0) {
        PlatSetLastErrorFromErrno(errno);
        return nullptr;
    }
    // Checked before the file is opened, so a folder or device is not read and an oversized file
    // takes no memory. A file of exactly 64 MiB still passes.
    if (!S_ISREG(st.st_mode) || st.st_size > kWresMaxFileSize) {
        std::fprintf(stderr, "quillmark: resource file %s refused: not a file of a usable size\n", strPath.c_str());
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    std::ifstream in(strPath, std::ios::binary);
    if (!in) {
        PlatSetLastErrorFromErrno(errno);
        return nullptr;
    }
    auto pFile = std::make_shared<RESFILE>();
    pFile->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        SetLastError(ERROR_READ_FAULT);
        return nullptr;
    }
    std::string strError;
    // WresModuleNumbers later reads the bytes at the views' offsets without bounds checks, so an
    // image that fails here must not be handed out.
    if (!ResCheckImage(pFile->bytes.data(), pFile->bytes.size(), pFile->modules, strError)) {
        std::fprintf(stderr, "quillmark: resource file %s refused: %s\n", strPath.c_str(), strError.c_str());
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return pFile;
}

// Loads the default file on first need. The lock is held during the read, so two threads asking at
// once do not both load it. The answer can be null.
std::shared_ptr<const RESFILE> WresCurrentFile()
{
    WRESSTATE& st = WresState();
    std::lock_guard<std::mutex> guard(st.lock);
    if (st.pFile == nullptr && !st.bTriedDefault) {
        // Set before the attempt, so a missing or damaged default file is tried once, not read and
        // reported again for each text.
        st.bTriedDefault = true;
        st.pFile = WresReadFile(WresDefaultPath());
    }
    return st.pFile;
}

}  // namespace

std::string WresDefaultPath()
{
    if (const char* pszVar = std::getenv(kWresPathVariable); pszVar != nullptr && *pszVar != '\0') {
        struct stat st {};
        // Only an existing folder gets the file name added. A path that does not exist is returned
        // as it stands, so loading fails there instead of falling back to the program's folder.
        if (stat(pszVar, &st) == 0 && S_ISDIR(st.st_mode))
            return PathJoin(pszVar, kWresFileName);
        return pszVar;
    }
    // The folder of the shared object (or program) that holds this code.
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(&WresDefaultPath), &info) == 0 || info.dli_fname == nullptr)
        return kWresFileName;
    std::string strModule = info.dli_fname;
    const size_t iSep = strModule.rfind(kPathSep);
    // A name without a folder leaves only the bare file name, which is then looked up in the
    // current directory.
    if (iSep == std::string::npos)
        return kWresFileName;
    return PathJoin(strModule.substr(0, iSep), kWresFileName);
}

BOOL WresUseFile(LPCSTR pszPath)
{
    // Read before the lock is taken, so other threads can go on using the old file meanwhile, and
    // a failed load changes nothing.
    std::shared_ptr<const RESFILE> pFile = WresReadFile(pszPath);
    if (pFile == nullptr)
        return FALSE;
    WRESSTATE& st = WresState();
    std::lock_guard<std::mutex> guard(st.lock);
    // The old file's memory goes only when the last thread still holding a pointer to it lets go.
    st.pFile = std::move(pFile);
    return TRUE;
}

void WresReset()
{
    WRESSTATE& st = WresState();
    std::lock_guard<std::mutex> guard(st.lock);
    st.pFile.reset();
    // Without this, a default file that had been tried once would not be looked for again.
    st.bTriedDefault = false;
}

LPSTR WresLoadString(UINT uModule, UINT uNumber)
{
    // Held while the text is copied, so a WresUseFile on another thread cannot free it under us.
    const std::shared_ptr<const RESFILE> pFile = WresCurrentFile();
    if (pFile == nullptr) {
        // Replaces whatever error WresReadFile left, so the caller sees the same code for each
        // cause of a missing file.
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    const char* pszText = nullptr;
    for (const RESMODULEVIEW& m : pFile->modules) {
        if (m.nModule == uModule) {
            pszText = ResFindText(pFile->bytes.data(), m, uNumber);
            break;
        }
    }
    if (pszText == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // The terminator is counted, so an empty text still gets a one-byte block and stays distinct
    // from NULL.
    const size_t cb = std::strlen(pszText) + 1;
    auto* pszCopy = static_cast<char*>(std::malloc(cb));
    if (pszCopy == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::memcpy(pszCopy, pszText, cb);
    return pszCopy;
}

std::vector<UINT> WresModuleNumbers(UINT uModule)
{
    std::vector<UINT> numbers;
    const std::shared_ptr<const RESFILE> pFile = WresCurrentFile();
    if (pFile == nullptr)
        return numbers;
    for (const RESMODULEVIEW& m : pFile->modules) {
        if (m.nModule != uModule)
            continue;
        // The checked index holds its numbers ascending, each entry's first word.
        numbers.reserve(m.cTexts);
        for (uint32_t i = 0; i < m.cTexts; ++i)
            {
            const uint8_t* x = pFile->bytes.data() + m.offIndex + i * kResIndexEntrySize;
            // Low byte first: 34 12 00 00 gives 0x1234. The top byte is widened to UINT before the
            // shift, as a value of 0x80 or more would run into the sign bit of an int.
            numbers.push_back(UINT(x[0] | (x[1] << 8) | (x[2] << 16) | (UINT(x[3]) << 24)));
        }
        break;
    }
    return numbers;
}

std::string WresLoadText(UINT uModule, UINT uNumber)
{
    LPSTR psz = WresLoadString(uModule, uNumber);
    // A missing text and one that is present but empty look the same to the caller.
    if (psz == nullptr)
        return std::string();
    std::string str(psz);
    WresFreeString(psz);
    return str;
}

void WresFreeString(LPSTR psz)
{
    std::free(psz);
}

LPSTR WresFormatString(LPCSTR pszFormat, const LPCSTR* ppszArgs, int cArgs)
{
    if (pszFormat == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string strOut;
    for (const char* p = pszFormat; *p != '\0'; ++p) {
        // A '%' at the very end is kept as it is. Once past this test p[1] is a real character,
        // which the cases below rely on.
        if (*p != '%' || p[1] == '\0') {
            strOut += *p;
            continue;
        }
        if (p[1] == '%') {
            strOut += '%';
            ++p;
            continue;
        }
        if (p[1] < '1' || p[1] > '9') {
            // Only the '%' is copied here; the next character goes through the loop as ordinary
            // text, so "%x" stays "%x".
            strOut += *p;
            continue;
        }
        // Just one digit is read, so "%12" is argument 1 followed by a '2'. The argument is
        // appended without being scanned, so a "%2" inside it is not replaced.
        const int i = p[1] - '1';
        if (ppszArgs != nullptr && i < cArgs && ppszArgs[i] != nullptr)
            strOut += ppszArgs[i];
        ++p;
    }
    // Taken with malloc because WresFreeString gives it back with free.
    auto* psz = static_cast<char*>(std::malloc(strOut.size() + 1));
    if (psz == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::memcpy(psz, strOut.c_str(), strOut.size() + 1);
    return psz;
}
