// textimport.cpp: ObjImportTextFile, a plain-text file written into a native document file
// through a scratch engine document.
#include "objects/textimport.h"

#include "commands/docroutines.h"
#include "core/qmexception.h"
#include "engine/codewriter.h"
#include "engine/doccreate.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "merge/docwrite.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"

#include <string>

namespace {

// The characters the text writer turns into codes of their own.
constexpr WCHAR16 kHardReturnChar = 0xFB16;
constexpr WCHAR16 kTabChar = 0xF909;
// What TpiAnsiToQm answers for a character no character set holds.
constexpr WCHAR16 kNoDocumentChar = 0xFFFF;
// The header of the native file the import writes: a document of the program.
constexpr BYTE kProduct = 1;
constexpr BYTE kKindDocument = 10;
constexpr BYTE kMajor = 2;
constexpr BYTE kMinor = 1;
constexpr DWORD kReadChunk = 65536;

// The whole file from its start, or the file layer's error.
int ReadWhole(WFILE* pFile, std::string* pBytes)
{
    if (wseek(pFile, 0, 0) < 0)
        return commonerr != 0 ? commonerr : kWioErrIo;
    char ab[kReadChunk];
    for (;;) {
        const LONG cb = wread(pFile, ab, sizeof ab);
        if (cb < 0)
            return commonerr != 0 ? commonerr : kWioErrIo;
        if (cb == 0)
            return 0;
        pBytes->append(ab, size_t(cb));
    }
}

// The code point of the UTF-8 character at bytes[i] and its length, or 0 when the bytes there
// are not one well-formed character (overlong forms, surrogates and values past 0x10FFFF
// included).
UINT DecodeUtf8(const std::string& bytes, size_t i, DWORD* pdwChar)
{
    const auto b0 = BYTE(bytes[i]);
    UINT cb = 0;
    DWORD dw = 0;
    if (b0 < 0x80) {
        *pdwChar = b0;
        return 1;
    }
    if ((b0 & 0xE0) == 0xC0) {
        cb = 2;
        dw = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        cb = 3;
        dw = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        cb = 4;
        dw = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + cb > bytes.size())
        return 0;
    for (UINT k = 1; k < cb; ++k) {
        const auto b = BYTE(bytes[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        dw = dw << 6 | (b & 0x3F);
    }
    static constexpr DWORD kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (dw < kMin[cb] || dw > 0x10FFFF || (dw >= 0xD800 && dw <= 0xDFFF))
        return 0;
    *pdwChar = dw;
    return cb;
}

// The file's bytes as the text writer's document characters: line ends (CR LF, LF or CR) as hard returns,
// or, for run-on text, a single line end as a space and a run of them as that many hard returns;
// tabs as tab codes; other control characters dropped.
std::u16string TextOf(const std::string& bytes, int nCode)
{
    std::u16string text;
    size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < bytes.size()) {
        const char ch = bytes[i];
        if (ch == '\r' || ch == '\n') {
            // One line end: CR LF, or a lone CR or LF.
            int cEnds = 0;
            while (i < bytes.size() && (bytes[i] == '\r' || bytes[i] == '\n')) {
                i += bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
                ++cEnds;
            }
            if (nCode == kObjTextPlain && cEnds == 1 && i < bytes.size()) {
                text.push_back(u' ');
                continue;
            }
            text.append(size_t(cEnds), char16_t(kHardReturnChar));
            continue;
        }
        if (ch == '\t') {
            text.push_back(char16_t(kTabChar));
            ++i;
            continue;
        }
        DWORD dwChar = 0;
        UINT cb = DecodeUtf8(bytes, i, &dwChar);
        if (cb == 0) {
            dwChar = BYTE(ch);       // not UTF-8: the Latin-1 character of that byte
            cb = 1;
        }
        i += cb;
        if (dwChar < 0x20 || dwChar == 0x7F)
            continue;
        // The document character of the character; one the character sets have no place for
        // cannot be written.
        const WCHAR16 wChar = TpiAnsiToQm(UINT(dwChar));
        if (wChar != kNoDocumentChar)
            text.push_back(char16_t(wChar));
    }
    return text;
}

// Writes the text into a new document and that document into the file. The new document is
// current while this runs; the caller releases it.
int WriteThroughDocument(const BYTE* pFirst, DWORD cbFirst, const std::u16string& text, WFILE* pTarget)
{
    if (pFirst != nullptr && cbFirst != 0) {
        // The first codes go in after the cursor, which is then moved past them.
        (void)EngInsertRawBytes(pFirst, cbFirst);
        EngTextMoveRawTo(EngTextCursorOffset() + cbFirst);
    }
    try {
        (void)EdtWriteTextCodes(reinterpret_cast<LPCWSTR16>(text.c_str()));
    } catch (const CQuillmarkException&) {
        return 1;
    }
    if (wseek(pTarget, 0, 0) < 0 || addQMCHeader(pTarget, kProduct, kKindDocument, kMajor, kMinor) != 0)
        return commonerr != 0 ? commonerr : kWioErrIo;
    if (const int n = EngWriteDocument(0, pTarget, FALSE, FALSE); n != 0)
        return n;
    const LONG lSize = wfsize(pTarget);
    if (lSize < 0 || updateFileHeader(pTarget, lSize) != 0)
        return commonerr != 0 ? commonerr : kWioErrIo;
    return 0;
}

}  // namespace

int ObjImportTextFile(WFILE* pSource, int nCode, WFILE* pTarget, const BYTE* pFirst, DWORD cbFirst)
{
    if (pSource == nullptr || pTarget == nullptr || (nCode != kObjTextPlain && nCode != kObjTextLines))
        return kWioErrBadArg;
    std::string bytes;
    if (const int n = ReadWhole(pSource, &bytes); n != 0)
        return n;
    const std::u16string text = TextOf(bytes, nCode);
    DOCSTATE* hWas = g_eng.hDocCurrent;
    DOCSTATE* hDoc = EngCreateDocument(0);
    if (hDoc == nullptr)
        return 1;
    const int nResult = WriteThroughDocument(pFirst, cbFirst, text, pTarget);
    EngReleaseDocument(hDoc);
    if (hWas != nullptr)
        (void)EngSelectDocument(hWas);
    return nResult;
}
