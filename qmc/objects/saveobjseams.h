// saveobjseams.h: the embedded objects of the active container as a save asks them to write
// themselves, until the object layer lands.
#pragma once

#include "objects/partseams.h"
#include "platform/win/wintypes.h"

#include <vector>

// An object's item in its container: the packet (type 112) it is kept in and its flags.
struct OBJITEM {
    WORD wPacket;
    BYTE bFlags;               // kObjItemNoWrite: the object needs no write
};
inline constexpr BYTE kObjItemNoWrite = 0x40;

// SEAM: what the stand-ins answer for one object, found by its packet.
struct OBJSAVEANSWER {
    WORD wPacket;
    int nMustWrite;            // ObjMustWriteObject: 1 yes, 0 no, -1 the question fails
    BOOL fItem;                // ObjFindObjectItem finds (or makes) its item
    BYTE bItemFlags;           // the item's flags
    BOOL fWriteFails;          // ObjWriteObjectToDocument and ObjWriteObjectToStorage fail
    OBJITEM item;              // the item handed out (filled by the stand-in)
};
// SEAM: the record the stand-ins answer from; a test sets it. Without a container the save sees
// a document without objects.
struct OBJSAVESEAMS {
    OBJCONTAINER* pContainer;          // what ObjGetActiveContainer answers
    std::vector<OBJSAVEANSWER> objects;
};
extern OBJSAVESEAMS g_objSaveSeams;

// The embedded-object container of the active document window, or null.
[[nodiscard]] OBJCONTAINER* ObjGetActiveContainer();
// Whether the object kept in packet wPacket must be written before a save: 0 with the answer
// in *pfMust, non-zero when the question fails.
[[nodiscard]] int ObjMustWriteObject(OBJCONTAINER* pContainer, WORD wPacket, BOOL* pfMust);
// The item of the object kept in packet wPacket, made when fMake and it has none; null when
// there is none.
[[nodiscard]] OBJITEM* ObjFindObjectItem(OBJCONTAINER* pContainer, WORD wPacket, BOOL fMake);
// The object writes itself into its packet of the document: 0, or non-zero when it cannot.
[[nodiscard]] int ObjWriteObjectToDocument(OBJCONTAINER* pContainer, OBJITEM* pItem);
// The object writes itself into the structured storage pStorage: 0, or non-zero.
[[nodiscard]] int ObjWriteObjectToStorage(OBJCONTAINER* pContainer, OBJITEM* pItem, void* pStorage);
