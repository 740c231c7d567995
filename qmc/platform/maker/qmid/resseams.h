// resseams.h: the menu library's walk over the toolbars, menus and keyboards of a store (the
// program's own resources, or a template's data store), its copy of one into another store and
// its associations of a store's resources with features. Stand-ins until the menu library is
// built.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Resource types of the template objects.
enum : WORD {
    kQmidResToolbar = 0x8004,
    kQmidResMenu = 0x8005,
    kQmidResKeyboard = 0x8006,
    kQmidResMacro = 0x8009,
    kQmidResAbbreviation = 0x8410,
};
// The store that names the program's own resources.
inline constexpr WORD kQmidProgramResources = 0;
// No resource (also the end of a walk).
inline constexpr WORD kQmidResNone = 0xFFFF;
// The association kinds of QmidAssociationSet.
enum : int {
    kQmidAssocToolbar = 0,
    kQmidAssocMenu = 1,
    kQmidAssocKeyboard = 2,
    kQmidAssocMacro = 3,
};
// An association entry's id: a resource id, or one of these.
inline constexpr LONG kQmidAssocUnchanged = -1;
inline constexpr LONG kQmidAssocClear = -2;
// What one feature or trigger is associated with: a toolbar, a menu, a keyboard and a macro, each
// a resource id (or kQmidAssocUnchanged, kQmidAssocClear) with its store.
struct QMIDASSOCENTRY {
    LONG lId = kQmidAssocUnchanged;
    WORD wStore = 0;
};
struct QMIDASSOCSET {
    QMIDASSOCENTRY entries[4];     // indexed by kQmidAssocToolbar .. kQmidAssocMacro
};

// What the stand-ins below answer; tests set it.
struct QMIDRESSEAMS {
    BOOL fExists = FALSE;          // QmidResExists
    WORD wCopyId = kQmidResNone;   // QmidResCopy: the copy's id
    BOOL fDeleteSucceeds = TRUE;   // QmidResDelete
    QMIDASSOCSET lastSet;          // the record the last QmidAssociationSet was given
    WORD wLastFeature = 0;
    int cSets = 0;                 // how many QmidAssociationSet calls there were
};
extern QMIDRESSEAMS g_qmidResSeams;

// SEAM: the first resource of type wType in store wStore, its name into pwzName (cchName
// characters with the terminator); kQmidResNone when there is none. Records the type. The menu
// library will walk the store's resources of the type in number order.
[[nodiscard]] WORD QmidResFindFirst(WORD wStore, WORD wType, WCHAR16* pwzName, int cchName);
// SEAM: the resource after wPrevious, as QmidResFindFirst. Records the type.
[[nodiscard]] WORD QmidResFindNext(WORD wStore, WORD wType, WORD wPrevious, WCHAR16* pwzName, int cchName);
// SEAM: copies resource wId of type wType, named pwzName, from store wSource into store wTarget;
// the id it has there, or kQmidResNone. Records the id; copies nothing and answers
// g_qmidResSeams.wCopyId.
[[nodiscard]] WORD QmidResCopy(WORD wTarget, WORD wSource, const WCHAR16* pwzName, WORD wId, WORD wType);
// SEAM: whether store wStore has a resource of type wType named pwzName. Records the type and
// answers g_qmidResSeams.fExists; the menu library will look the name up in the store.
[[nodiscard]] BOOL QmidResExists(WORD wStore, WORD wType, const WCHAR16* pwzName);
// SEAM: deletes the resource of type wType named pwzName from store wStore. Records the type and
// answers g_qmidResSeams.fDeleteSucceeds; the menu library will remove it from the store.
BOOL QmidResDelete(WORD wStore, WORD wType, const WCHAR16* pwzName);
// SEAM: sets the associations of feature or trigger wFeature (features 0 the main window, 1 the
// equation editor, ...; triggers 257 to 269) from the record: each entry's id with its store,
// kQmidAssocUnchanged leaving that entry, kQmidAssocClear clearing it. Records the feature and
// keeps the record in g_qmidResSeams; changes nothing.
BOOL QmidAssociationSet(WORD wFeature, const QMIDASSOCSET* pSet);
