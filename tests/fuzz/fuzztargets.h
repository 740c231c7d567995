// fuzztargets.h: the fuzz targets over the readers of outside input (document files, the
// document round trip, clip and labels files, the command line, metafile bytes, print job files, picture files, QMG2 pictures) and what they share: a fresh
// engine with one document per input, and input bytes as a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct WFILE;

// Each target takes one input and answers 0. A fault it finds aborts the process (a sanitizer
// report, or FuzzCheck on a broken promise), which is what the fuzzer and the replay look for.
int FuzzDocLoad(const uint8_t* pData, size_t cb);
int FuzzDocRoundTrip(const uint8_t* pData, size_t cb);
int FuzzClipFile(const uint8_t* pData, size_t cb);
int FuzzLabelsFile(const uint8_t* pData, size_t cb);
int FuzzCommandLine(const uint8_t* pData, size_t cb);
int FuzzMetafile(const uint8_t* pData, size_t cb);
int FuzzPrintJob(const uint8_t* pData, size_t cb);
int FuzzPicture(const uint8_t* pData, size_t cb);
int FuzzQmg2Picture(const uint8_t* pData, size_t cb);

struct FUZZTARGET {
    const char* pszName;
    int (*pfn)(const uint8_t*, size_t);
};
inline constexpr FUZZTARGET kFuzzTargets[] = {
    {"docload", FuzzDocLoad},   {"roundtrip", FuzzDocRoundTrip}, {"clip", FuzzClipFile},
    {"labels", FuzzLabelsFile}, {"cmdline", FuzzCommandLine}, {"metafile", FuzzMetafile},
    {"printjob", FuzzPrintJob},
    {"picture", FuzzPicture},
    {"qmg2", FuzzQmg2Picture},
};

// Once per process: QUILLMARK_HOME and the XDG folders in a fresh folder under TMPDIR, so that
// no target touches the user's files.
void FuzzEnvironment();
// The folder FuzzEnvironment made.
const std::string& FuzzHome();
// With QM_FUZZ_TRACE set in the environment, prints what a target did with its input (the
// replay's way of showing that the seeds reach the readers); silent otherwise.
void FuzzTrace(const char* pszTarget, const char* pszWhat);
// Aborts with the message when bOk is false.
void FuzzCheck(bool bOk, const char* pszWhat);

// A fresh engine state with one new document, current; released and shut down again at the end.
class CFuzzDocument {
public:
    CFuzzDocument();
    ~CFuzzDocument();
    CFuzzDocument(const CFuzzDocument&) = delete;
    CFuzzDocument& operator=(const CFuzzDocument&) = delete;
    bool Ok() const { return m_hDoc != nullptr; }

private:
    struct DOCSTATE* m_hDoc = nullptr;
};

// A temporary file holding the bytes, positioned at its start; closed (and removed) by wclose.
WFILE* FuzzFileOf(const uint8_t* pData, size_t cb);
// Every byte of an open file.
std::vector<uint8_t> FuzzFileBytes(WFILE* pFile);

// Opens a document file into the current document as the open path does: its prefix (the
// document loader), then its text (EngLoadDocumentText). 0, or the loader's code.
int FuzzOpenDocument(WFILE* pFile);
// Writes the current document with the program's own writer into a new temporary file with the
// document header; null when the writer fails.
WFILE* FuzzSaveDocument();
// The bytes FuzzSaveDocument writes; empty when the writer fails.
std::vector<uint8_t> FuzzSaveBytes();
// Lays the current text out from the top within a step budget; false when the budget ran out.
bool FuzzLayOut(unsigned nSteps);
