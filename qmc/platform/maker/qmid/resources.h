// resources.h: the menu library's resources in its stores: the toolbars, menus and keyboards of
// the program's own store (0, the language resource library) and of the templates' data stores,
// walked by type, looked up by name, copied from one store into another and deleted; and the
// associations a store keeps between a feature (an editing context, a trigger) and the toolbar,
// menu, keyboard and macro that serve it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

// Resource types of the template objects.
enum : WORD {
    kQmidResToolbar = 0x8004,
    kQmidResMenu = 0x8005,
    kQmidResKeyboard = 0x8006,
    kQmidResMacro = 0x8009,
    kQmidResUserItem = 0x800A,
    kQmidResAbbreviation = 0x8410,
    // A store's association table (one resource of this type, named "Associations").
    kQmidResAssociations = 0x8FA0,
};
// The store that names the program's own resources.
inline constexpr WORD kQmidProgramResources = 0;
// No resource (also the end of a walk).
inline constexpr WORD kQmidResNone = 0xFFFF;
// The language texts that name the program's own menus and keyboards, keyed by resource number.
inline constexpr UINT kQmidMenuNamesModule = 0xFFF1;
inline constexpr UINT kQmidKeyboardNamesModule = 0xFFF2;

// The bytes of resource wId of type wType in store wStore into out: in store 0 the language
// resource library's resource of that number, in a data store the resource's extended data when
// its type is wType. false when there is none.
[[nodiscard]] bool QmidResourceData(WORD wStore, WORD wType, WORD wId, std::vector<BYTE>& out);
// The name of resource wId of type wType in store wStore into pwzName (cchName characters with
// the terminator); false (an empty text when there is room) when there is none. In store 0 a
// menu or keyboard without a name in the names modules is not a resource the library lists.
bool QmidResourceName(WORD wStore, WORD wType, WORD wId, WCHAR16* pwzName, int cchName);

// The first resource of type wType in store wStore, its name into pwzName (cchName characters
// with the terminator); kQmidResNone when there is none. Store 0 is walked in number order, a
// data store in the order its resources were added (their ids).
[[nodiscard]] WORD QmidResFindFirst(WORD wStore, WORD wType, WCHAR16* pwzName, int cchName);
// The resource after wPrevious, as QmidResFindFirst.
[[nodiscard]] WORD QmidResFindNext(WORD wStore, WORD wType, WORD wPrevious, WCHAR16* pwzName, int cchName);
// Copies resource wId of type wType from store wSource into data store wTarget under the name
// pwzName, replacing a resource of that type and name there; the copy's id, or kQmidResNone
// when the source has no such resource, the target is store 0 or no data store, or the store
// refuses the name. The associations of the source are not copied: they name features, not
// resources.
[[nodiscard]] WORD QmidResCopy(WORD wTarget, WORD wSource, const WCHAR16* pwzName, WORD wId, WORD wType);
// Whether store wStore has a resource of type wType named pwzName (names compared exactly).
[[nodiscard]] BOOL QmidResExists(WORD wStore, WORD wType, const WCHAR16* pwzName);
// The number of the resource of type wType named pwzName in store wStore; kQmidResNone when none.
[[nodiscard]] WORD QmidResFind(WORD wStore, WORD wType, const WCHAR16* pwzName);
// Deletes the resource of type wType named pwzName from data store wStore. FALSE when there is
// none, or for store 0, whose resources are the program's.
BOOL QmidResDelete(WORD wStore, WORD wType, const WCHAR16* pwzName);

// ---- Associations ----
// The kinds of an association entry, as QmidAssociationSet's record indexes them.
enum : int {
    kQmidAssocToolbar = 0,
    kQmidAssocMenu = 1,
    kQmidAssocKeyboard = 2,
    kQmidAssocMacro = 3,
};
// An association entry's id: a resource id, or one of these.
inline constexpr LONG kQmidAssocUnchanged = -1;
inline constexpr LONG kQmidAssocClear = -2;
// The id an association table keeps for "nothing associated" (kQmidAssocClear as a word).
inline constexpr WORD kQmidAssocNone = 0xFFFE;
// What one feature or trigger is associated with: a toolbar, a menu, a keyboard and a macro, each
// a resource id (or kQmidAssocUnchanged, kQmidAssocClear) with the store that holds it; the
// association is written into that store.
struct QMIDASSOCENTRY {
    LONG lId = kQmidAssocUnchanged;
    WORD wStore = 0;
};
struct QMIDASSOCSET {
    QMIDASSOCENTRY entries[4];     // indexed by kQmidAssocToolbar .. kQmidAssocMacro
};
// Sets the associations of feature or trigger wFeature (features: editing contexts; triggers 257
// to 269) from the record: each entry's id into its store's table, kQmidAssocUnchanged leaving
// that entry, kQmidAssocClear clearing it. FALSE when an entry names store 0 or no store, or a
// table cannot be written (entries before it are written).
BOOL QmidAssociationSet(WORD wFeature, const QMIDASSOCSET* pSet);

// QmidAssociationQuery's answer: four (store, resource) pairs, in this order: the menu, the
// keyboard, the toolbar and the macro. kQmidResNone where nothing is associated.
inline constexpr int kQmidAssocPairMenu = 0;
inline constexpr int kQmidAssocPairKeyboard = 1;
inline constexpr int kQmidAssocPairToolbar = 2;
inline constexpr int kQmidAssocPairMacro = 3;
struct QMIDASSOCPAIR {
    WORD wStore = 0;
    WORD wResource = kQmidResNone;
};
struct QMIDASSOCRESULT {
    QMIDASSOCPAIR pairs[4];
};
// The kinds of a query: each clears the bit of the one pair it asks for (a set bit i leaves pair
// i unanswered).
inline constexpr int kQmidAskToolbar = 11;
inline constexpr int kQmidAskMenu = 14;
inline constexpr int kQmidAskKeyboard = 13;
inline constexpr int kQmidAskMacro = 7;
// Answers the associations of feature wContext over the cStores stores of pwStores: each pair
// comes from the first store in the list whose table associates the feature with a resource of
// that kind that the store still holds. FALSE (every pair kQmidResNone) without a list or out
// record.
BOOL QmidAssociationQuery(int cStores, const WORD* pwStores, WORD wContext, QMIDASSOCRESULT* pOut, int nAskMask);
