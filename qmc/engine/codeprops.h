// codeprops.h: the insertion properties of code words (CODEPROPS): one constant list per class
// and group, each ended by a record of word 0xFFFF whose properties are the list's default.
#pragma once

#include "engine/codeinsert.h"

// The properties of the code with lead byte bLead and subgroup bSubgroup (a single-byte code or
// a character is looked up with subgroup 0; a fixed-length code by its lead byte): the listed
// record of its word, or its list's end record. Never null; constant data.
const CODEPROPS* EngCodeProps(BYTE bLead, BYTE bSubgroup);
// The level of a properties record: for the rows that depend on SGML (0xD6, 0x01DF, 0x02DF)
// bLevel while SGML-active (EngSgmlActive), else bLevelNoSgml.
BYTE EngPropsLevel(const CODEPROPS* pProps);
// The level of a code word: 1 for a character (0x01-0x7F, 0x80), else EngPropsLevel of its row.
BYTE EngCodeLevel(WORD wCode);
// The raw list a lead byte looks in, ended by its 0xFFFF record (for table tests).
const CODEPROPS* EngCodePropsList(BYTE bLead);
