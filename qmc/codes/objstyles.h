// objstyles.h: the object style library: box, line, fill, border and table styles (named
// packets 'A', 'B', 'C', 'D', 'i') copied one at a time between the document and the style
// libraries, or all of one kind saved into a style file and retrieved from one.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

class CQMToken;
struct PFXAREA;

inline constexpr BYTE kStyObjBoxType = 'A';
inline constexpr BYTE kStyObjLineType = 'B';
inline constexpr BYTE kStyObjFillType = 'C';
inline constexpr BYTE kStyObjBorderType = 'D';
inline constexpr BYTE kStyObjTableType = 'i';
// The prefix flag of a packet that begins with the list of the packets it names.
inline constexpr int kStyObjFlagList = 0x01;

// An object style's counted name as its packet stores it: the signed length in bytes (0 or
// less: a built-in style known by that number) and the characters.
struct STYOBJNAME {
    SHORT nLength = 0;
    std::u16string text;
};

// Reads the counted name of packet wId of pArea into *pName. 0, or 3 when the packet is damaged:
// a list count, a name length or the name itself that does not fit inside the packet (nothing is
// read past it).
[[nodiscard]] int StyObjReadName(PFXAREA* pArea, WORD wId, STYOBJNAME* pName);
// The packet of type bType in pArea whose counted name is the same (letters compared with case
// ignored; a built-in number by its number); damaged packets are passed over. 0 when none.
[[nodiscard]] WORD StyObjFindByName(PFXAREA* pArea, BYTE bType, const STYOBJNAME& name);
// Copies every packet of type bType of pSource into pTarget with the packets it names, the ids
// inside the copies rewritten through one renumbering map. A style of the same type and name in
// the target takes the copy under its own id and keeps its uses; a packet a copy names that the
// target has by the same type and name stands for itself. 0, or 1 (no memory or a short write,
// notice 1 for the in-memory file) or 3 (a damaged packet of the source): the copies made by the
// failing packet are gone, the earlier ones stay.
[[nodiscard]] int StyCopyAllOfType(PFXAREA* pSource, PFXAREA* pTarget, BYTE bType);

// The packet type the command serves: 0 for a command that is not one of the object style
// library's.
[[nodiscard]] BYTE StyObjectStyleType(WORD wCmd);
// The one handler of the copy, save and retrieve commands of box, line, fill, border and table
// styles (dispatch type 5): it reports its failures as notices and answers 0.
int StyObjectStyleLibrary(CQMToken* pToken);

// Brings the line style of a counted name (nLength bytes of pwzName) from the style libraries
// into the bound area, with the packets it names: the personal library's first, else the shared
// one's. Nothing when neither has it (or the name is a built-in number); a failed copy queues its
// notice and leaves nothing.
void StyLineStyleFromLibrary(SHORT nLength, LPCWSTR16 pwzName);
