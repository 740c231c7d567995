// webcodes.h: HTML elements as codes of group 0xD4 in the text: writing an element tree as
// codes, rebuilding elements from the codes at the cursor, finding neighbouring elements, the two
// internal commands that insert and replace an element, the formatter's steps over web codes and
// the codes a web document hides.
#pragma once

#include "files/htmlelement.h"
#include "platform/win/wintypes.h"

#include <memory>

class CQMToken;

inline constexpr BYTE kWebCodeGroup = 0xD4;
// Subgroups of the web codes.
enum : BYTE {
    kWebSubFormStart = 92,   // '\' paired with ']'
    kWebSubFormEnd = 93,     // ']'
    kWebSubSingle = 94,      // '^' an element without end code, or a legacy control
    kWebSubStart = 100,      // 'd' paired with 'e'
    kWebSubEnd = 101,        // 'e'
};
// The internal commands that insert and replace an element tree given in token form.
inline constexpr WORD kCmdWebInsertElement = 0x866D;
inline constexpr WORD kCmdWebReplaceElement = 0x866E;

// Whether (group, subgroup) is one of the five web codes.
[[nodiscard]] bool WebIsWebCode(BYTE bGroup, BYTE bSubgroup);

// Writes the element and, depth first, its children as codes at the cursor: a container as a
// paired 'd' ... 'e' (the children between them), any other element as a '^'. The cursor ends
// after the codes written for the outermost element's children, before its end code.
void WebWriteCodes(const CHTMLElement& e);

// The element of a whole web code given as its bytes (group byte first), its attributes read
// from the current document's packets, and its size: the one stored in the code, else measured.
// Null when the bytes are no whole web code.
[[nodiscard]] std::unique_ptr<CHTMLElement> WebElementFromCodeBytes(const BYTE* p, size_t cb, WORD* pcx, WORD* pcy);

// The element of the web code after the cursor, or null when that is no web code. With a child
// counter an opaque element also gathers its children from the codes that follow it; the
// cursor ends where it was.
[[nodiscard]] std::unique_ptr<CHTMLElement> WebElementFromCodeAtCursor(int* pCounter);
// The web element just before the cursor (past skip codes that are not breaks) when it matches
// the search pattern (null matches any), else the one just after it; null when neither matches. Without
// fKeep the cursor is left just before the code found.
[[nodiscard]] std::unique_ptr<CHTMLElement> WebElementAtCursor(const WEBFINDSPEC* pSpec, int fKeep, int fGather);
// The nearest matching web element back (stopping at the first form start that does not match)
// or forward (stopping at the first form end that does not match). The cursor ends just after
// the code found when fStay is 0, else just before it; where it was when none is found.
[[nodiscard]] std::unique_ptr<CHTMLElement> WebFindElementBack(const WEBFINDSPEC& spec, int fStay);
[[nodiscard]] std::unique_ptr<CHTMLElement> WebFindElementForward(const WEBFINDSPEC& spec, int fStay);

// Command 0x866D: writes the element tree of the token at the cursor. Answers 0.
struct CODEREADER;
// The children of the opaque element whose web code the reader has begun (it stands just after
// the code's group byte): each '^' or 'd' code up to the element's own 'e' code becomes a child,
// a 'd' child gathering its own; kept runs of deleted codes are passed over. The end of the
// text or a damaged code ends the walk with what was read. The reader does not move.
void WebGatherChildrenFromReader(CHTMLElement& e, const CODEREADER* pReader);

// Moves the cursor raw back (or forward) over the codes the engine skips (not line or page
// breaks) and over kept runs of deleted codes, to the code a web walk looks at.
void WebSkipBackOverSkipped();
void WebSkipOverSkipped();

int WebInsertElementCommand(CQMToken* pToken);
// Command 0x866E: replaces the element at the cursor that matches the token's tree with it.
// Answers 0, or -96 with nothing changed when no matching element is at the cursor (and, for
// now, for a container element).
int WebReplaceElementCommand(CQMToken* pToken);

// The formatter's steps over a web code (flags byte and data as the code holds them; the data
// of a code without data is null): keep the web state word, measure an unmeasured control and
// store its size in the code, and give the line the room the control takes. Both answer 0.
int WebFmtStepForward(BYTE* pFlags, BYTE* pData, UINT cbData, BYTE bSubgroup);
int WebFmtStepBack(BYTE* pFlags, const BYTE* pData, UINT cbData, BYTE bSubgroup);

// 1 when a web document hides the code (group, subgroup) from the formatter, else 0.
[[nodiscard]] int WebIsHiddenCode(BYTE bGroup, BYTE bSubgroup);
