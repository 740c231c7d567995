// hyphenate.h: the hyphenation of the word at the end of a line: the word collected with its
// break limits, the hyphenation service's answer read within its bounds, the break chosen in
// the hyphenation zone, the prompt, and the break written into the text as codes.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <array>
#include <cstddef>

struct HYPHENPROMPT;

// The longest word offered to the service: a word of this many characters or more is wrapped whole.
inline constexpr UINT kHyphWordMax = 59;
// The service's answer: at most 60 bytes, entries ended by a zero byte.
inline constexpr size_t kHyphAnswerSize = 60;

// Bits of HYPHSTATE::bService.
enum : BYTE {
    kHyphCancelled = 0x01,     // the user cancelled the prompt: no more hyphenation
    kHyphUnavailable = 0x04,   // the service could not be loaded or failed a request
};
// Bits of FMTSTATE::bLanguageFlags that keep a word whole (the language forbids hyphenation).
inline constexpr BYTE kHyphLanguageNoHyphen = 0x03;
// The bit of them that also keeps the wrap to soft spaces (no break at a hyphen).
inline constexpr BYTE kHyphLanguageSpacesOnly = 0x02;

// Bytes of the answer.
enum : BYTE {
    kHyphNoHyphenation = 0xFF,   // where a position is expected: the word is not hyphenated
    kHyphMarkerReplace = 0xFD,   // marker of a replacement: shift, n, n bytes, m, m bytes
    kHyphMarkerOneMore = 0xFC,   // marker followed by one byte more
    kHyphExplicit = 0xFB,        // priority of an explicit break
    kHyphMarkerFirst = 0x80,     // bytes from here are markers, not positions
};

// The codes the hyphenation writes.
enum : BYTE {
    kHyphCodeShownHyphen = 0x83,   // an existing soft hyphen 0x82 shown at the line end
    kHyphCodeLineHyphen = 0x85,    // a hyphen the hyphenation put at the line end
    kHyphCodeBreak = 0xBC,         // the line break after a hyphen code
};
inline constexpr BYTE kHyphSubgroupTextBefore = 0x38;   // 0xD4/0x38: the text before the break
inline constexpr BYTE kHyphSubgroupTextAfter = 0x39;    // 0xD4/0x39: the text after the break

// One entry of the answer. Positions are byte offsets into the word, 2 per character: position
// p breaks after p / 2 characters.
struct HYPHENTRY {
    int iPos;                  // the position byte
    BYTE bPriority;            // kHyphExplicit: an explicit break
    BYTE bMarker;              // 0 none, else the marker byte (kHyphMarkerReplace ...)
    int iShift;                // a replacement's shift of the break (signed), in bytes
    const BYTE* pBefore;       // a replacement's text before the break (16-bit units)
    UINT cbBefore;
    const BYTE* pAfter;        // and after it
    UINT cbAfter;
};

// The hyphenation's state: the service, the word at the line end and its break limits.
struct HYPHSTATE {
    WORD wLanguage;                                // the loaded module's language; 0 none
    BYTE bService;                                 // kHyphCancelled, kHyphUnavailable
    WORD wServiceLanguage;                         // the language bService was set under
    std::array<WCHAR16, kHyphWordMax + 1> word;    // lowercased, zero-terminated
    std::array<WCHAR16, kHyphWordMax> shown;       // as written (the prompt shows it)
    std::array<DWORD, kHyphWordMax + 1> at;        // text offset of each character; at[cChars]
                                                   // the end of the last one
    UINT cChars;
    // The break limits, byte offsets into the word (-2: no break fits).
    int iLineEnd;              // the last break whose hyphen fits the line end
    int iInnerEnd;             // the last one within the inner limit
    int iZoneStart;            // the first break inside the hyphenation zone
    int iExistingHyphen;       // a soft hyphen 0x82 of the word before the zone; -1 none
    BYTE fBreakFound;          // a break was found only before the zone, or offered and skipped
    BYTE fReplacement;         // the last break written was a replacement
    BYTE fExplicit;            // the chosen break is explicit
    std::array<BYTE, kHyphAnswerSize + 1> answer;  // the answer; the byte after it stays 0
};
extern HYPHSTATE g_hyph;

// The hyphenation service, reached through the proofing bridge that start-up connects
// (core/hyphconnect.h): the module of the current language loaded (0) or not (1), a word
// hyphenated into a 60-byte answer (0, or 1 for a failure code), the module let go, the
// prompt run over a word (EngHyphenationPrompt: 0 a break chosen, 1 skipped, -1 cancelled),
// the current document language as two letters, the first in the low byte, and whether a
// module is loaded and open. A slot left null is a service that is not there.
struct HYPHHOOKS {
    int (*pfnLoad)();
    BOOL (*pfnReady)();
    int (*pfnHyphenate)(const void* pWord, BYTE* pAnswer);
    void (*pfnUnload)();
    int (*pfnPrompt)(HYPHENPROMPT* pPrompt);
    WORD (*pfnLanguage)();
};
extern HYPHHOOKS g_hyphHooks;

// Whether the service may be asked: connected, and not marked unavailable or cancelled under the
// current language (a change of language clears the marks).
[[nodiscard]] bool HyphServiceOpen();
// Lets the module go and forgets the marks and the loaded language.
void HyphReset();

// Reads the entry at *piAt of the answer pAnswer (cbAnswer bytes): 1 with the entry and *piAt
// past it; 0 at the end (a zero position byte, the end of the bytes, or an entry that the end
// cuts off); -1 for kHyphNoHyphenation where a position is expected. A lone byte of 0x80 or more
// where a position is expected is passed over. Reads nothing outside [pAnswer, pAnswer + cbAnswer).
int HyphReadEntry(const BYTE* pAnswer, size_t cbAnswer, size_t* piAt, HYPHENTRY* pEntry);

// Chooses a break among the entries of g_hyph.answer from *piCursor on, by the break limits:
// an entry before the zone is taken only while no zone candidate is, by a higher priority or
// the same one further on; inside the zone, an entry past the line end only as a replacement,
// one at the line end only when it is no replacement or puts no text before the break, and
// over an earlier zone candidate only with a higher priority or the same one further on. An
// explicit break does not raise the priority to beat. Entries whose break falls outside the
// word are passed over. Answers 0 with *piCursor at the chosen entry (a zone candidate, or a
// candidate before the zone, which sets fBreakFound), -1 when none was chosen, 1 when the
// answer says the word is not hyphenated.
int HyphChooseBreak(size_t* piCursor);

// The hyphenation of the word before the cursor: collects it, asks the service when the word
// starts before the hyphenation zone, chooses a break, asks the user when the prompt setting
// says so, and writes the break (HyphInsertBreak); every other case wraps the word whole
// (HyphWrapWord). Runs inside HyphBreakLine; 1 when the line was broken.
int HyphWordBreak();
// Offers the word and its breaks (the answer's, else every place that fits) to the prompt.
// Cancel sets kHyphCancelled and a skip sets fBreakFound, both wrapping the word whole; a chosen
// break is written with the code the prompt gives (0x85 unless it gives another).
int HyphAsk(const HYPHENTRY* pEntries, size_t cEntries);
// Writes the break of entry e into the word with code bCode: the codes 0x90 and 0x82 at the
// break go, a replacement's text after the break goes in as a 0xD4/0x39 code, the line break
// 0xBC follows a code 0x83 to 0x86, and a replacement's text before the break goes in as a
// 0xD4/0x38 code at the entry's own position. The cursor is left at the break, measured, for
// the caller's walk forward. 1 when written.
int HyphInsertBreak(BYTE bCode, const HYPHENTRY& e);

// Puts the prompt setting's two low bits back when it ends, when they were changed meanwhile.
class HyphRestorePromptBits {
public:
    HyphRestorePromptBits();
    ~HyphRestorePromptBits();
    HyphRestorePromptBits(const HyphRestorePromptBits&) = delete;
    HyphRestorePromptBits& operator=(const HyphRestorePromptBits&) = delete;
private:
    BYTE m_bSaved;
};
