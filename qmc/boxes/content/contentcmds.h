// contentcmds.h: the content family's commands, checks and queries: the content type, the
// content's position inside the box, its aspect ratio, and the commands and queries of the
// content types, each handed to the record of the type it fits.
#pragma once

#include "boxes/model/boxattrs.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct BOXREF;
struct TOKENPARAM;

// Feature bars that fit a content type: text, image, equation.
inline constexpr WORD kBoxBarText = 13;
inline constexpr WORD kBoxBarImage = 14;
inline constexpr WORD kBoxBarEquation = 15;

// The content's commands on the working record (0x0130, 0x0133, 0x013F, 0x0140, 0x0145 to
// 0x0160). A type change releases the packet references the box held, frees the old type's
// record and resets the new one from no style. Answers 0, or the type handler's answer.
int BoxContentApply(BOXCONTENTATTR* pRec, BOXREF* pRef, CQMToken* pToken);
// 0 accepts, 1 refuses, 2 refuses a bad second parameter. Commands of a content type are refused
// (1) for a box of another type, else the type's own check answers.
[[nodiscard]] int BoxContentCommandValid(const BOXCONTENTATTR& rec, const CQMToken& tok);
// The content's queries: a new cell array and its count, or null with count 0 when there is no
// answer (a stored position 3, another type's query, an unknown number).
TOKENPARAM* BoxContentQuery(const BOXCONTENTATTR& rec, WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// A content type byte as the content type query answers it: 127 empty, 8 external, 1 to 7 as
// such; 0 for a byte of no known type.
[[nodiscard]] LONG BoxContentTypeNumber(BYTE bType);

// The image content's command handler and check (type 3): the image record's
// (boxes/content/image/imagecontent.h), the retrieve taking box flag 0x0001 of the box under edit.
int BoxImageContentCommand(BOXCONTENTATTR* pRec, CQMToken* pToken);
[[nodiscard]] int BoxImageContentValid(const BOXCONTENTATTR& rec, const CQMToken& tok);
// The equation content's command handler and check (type 4): the equation record's
// (boxes/content/equation/eqncontent.h) on the box under edit.
int BoxEquationContentCommand(BOXCONTENTATTR* pRec, CQMToken* pToken);
[[nodiscard]] int BoxEquationContentValid(const BOXCONTENTATTR& rec, const CQMToken& tok);
// The queries of the image and equation contents, each from its record.
TOKENPARAM* BoxTypeContentQuery(const BOXCONTENTATTR& rec, WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// SubstructureExit while the equation editor is current: closes the equation of the box under
// edit (laid out again, its text saved, the document current again). 0, or 1 when no equation is
// being edited.
int BoxEquationExit();

// Reads the image's (type 3) or the equation's (type 4) full form from the data into the record,
// which must hold that type: its record group marked changed. The form's packet references take
// no ids (the data carries none). 0; 1 for a record of another type; 3 for data that does not
// hold the form.
int BoxContentTakeData(BOXCONTENTATTR* pRec, BYTE bType, const BYTE* pData, DWORD cbData);
