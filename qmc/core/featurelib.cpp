// featurelib.cpp: the program's own feature library, the component that answers which of the
// suite's optional features this installation has (the table is documented in
// docs/components.md).
#include "core/optlibs.h"

#include "platform/win/library.h"

#include <algorithm>
#include <iterator>

namespace {

// The features the product has: the equation server, structured editing, text effects, the
// graphic page borders and charts. The scrapbook (107), the help files (202: there is no help
// viewer) and Java (203) are not part of it, nor is any other number.
constexpr int kPresentFeatures[] = {
    kSysFeatureEquationServer, kSysFeatureStructured, kSysFeatureTextEffects,
    kSysFeaturePageBorders,    kSysFeatureCharts,
};

// What the callback answers for a feature the product does not have.
constexpr int kFeatureAbsent = 0;

} // namespace

int SysProductFeatureQuery(int /*nMode*/, int nFeature, int /*nValue1*/, int /*nValue2*/)
{
    // Every mode asks the same question here: a present feature is installed already, and an
    // absent one cannot be installed on demand.
    const bool bPresent = std::find(std::begin(kPresentFeatures), std::end(kPresentFeatures), nFeature) !=
                          std::end(kPresentFeatures);
    return bPresent ? kSysFeaturePresent : kFeatureAbsent;
}

void SysRegisterFeatureComponent()
{
    PlatRegisterComponent("amfeatEN.dll",
                          {{kSysFeatureCallbackEntry,
                            reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&SysProductFeatureQuery))}});
}
