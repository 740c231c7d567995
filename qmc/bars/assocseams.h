// assocseams.h: the bars' look-up of the object a feature or trigger is associated with, until
// the toolbar, menu and keyboard work lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <map>
#include <string>

// The kinds BarQueryAssociatedResource asks for.
enum : int {
    kBarAssocKeyboard = 0,
    kBarAssocMenu = 1,
    kBarAssocToolbar = 2,
    kBarAssocMacro = 3,
};
inline constexpr int kBarAssocNameMax = 255;   // characters of a name, the terminator not counted

// What the stand-in answers; tests set it: the name per (feature, kind), BarAssocSeamKey.
struct BARASSOCSEAMS {
    std::map<DWORD, std::u16string> names;
};
extern BARASSOCSEAMS g_barAssocSeams;
constexpr DWORD BarAssocSeamKey(WORD wFeature, int nKind)
{
    return (DWORD(wFeature) << 8) | DWORD(nKind & 0xFF);
}

// SEAM: the name of the object of kind nKind associated with feature or trigger wFeature in the
// current document or its template chain, into pwzName (kBarAssocNameMax characters and a
// terminator); non-zero when there is one. Records the feature. The bars will walk the
// document's and its templates' associations.
BOOL BarQueryAssociatedResource(WCHAR16* pwzName, WORD wFeature, int nKind);
