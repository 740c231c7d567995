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
};

// SEAM: the first resource of type wType in store wStore, its name into pwzName (cchName
// characters with the terminator); kQmidResNone when there is none. Records the type. The menu
// library will walk the store's resources of the type in number order.
[[nodiscard]] WORD QmidResFindFirst(WORD wStore, WORD wType, WCHAR16* pwzName, int cchName);
// SEAM: the resource after wPrevious, as QmidResFindFirst. Records the type.
[[nodiscard]] WORD QmidResFindNext(WORD wStore, WORD wType, WORD wPrevious, WCHAR16* pwzName, int cchName);
// SEAM: copies resource wId of type wType, named pwzName, from store wSource into store wTarget;
// the id it has there, or kQmidResNone. Records the id; copies nothing.
[[nodiscard]] WORD QmidResCopy(WORD wTarget, WORD wSource, const WCHAR16* pwzName, WORD wId, WORD wType);
// SEAM: associates resource wId of store wStore, of kind nKind, with feature wFeature (0 the main
// window, 1 the equation editor). Records the feature; changes nothing.
BOOL QmidAssociationSet(WORD wStore, int nKind, WORD wFeature, WORD wId);
