// tempclose.cpp: the temporary copies deleted when the main window closes, asking about a copy
// another program still holds.
#include "files/tempclose.h"

#include "dialogs/21/dlgseams.h"
#include "files/tempcopies.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"

#include <string>

namespace {

inline constexpr UINT kIdsTempInUse1 = 4526;     // before the path
inline constexpr UINT kIdsTempInUse2 = 4527;     // after the path
inline constexpr UINT kIdsTempInUseAsk = 4528;   // the question
inline constexpr UINT kIdsTempInUseCaption = 2057;
inline constexpr UINT kTempInUseStyle = MB_TASKMODAL | MB_ICONEXCLAMATION | MB_YESNO;   // 0x2034

}  // namespace

int FilDeleteTempCopies()
{
    const std::vector<std::string>& list = FilTempCopies();
    for (size_t i = 0; i < list.size();) {
        const std::string strPath = list[i];
        // A copy deleted meanwhile is done with: nothing to ask about.
        if (!FilFileExists(strPath)) {
            FilTempCopiesRemove(i);
            continue;
        }
        if (FilFileInUse(strPath)) {
            const std::string strText = WresLoadText(kWresModuleLanguage, kIdsTempInUse1) + " " + strPath + " " +
                                        WresLoadText(kWresModuleLanguage, kIdsTempInUse2) + "\n\n" +
                                        WresLoadText(kWresModuleLanguage, kIdsTempInUseAsk);
            const std::string strCaption = WresLoadText(kWresModuleLanguage, kIdsTempInUseCaption);
            DLGMSGBOX box{};
            DlgMsgBoxInitTextCaption(&box, strText.c_str(), strCaption.c_str(), kTempInUseStyle, nullptr);
            if (DlgMsgBoxShow(&box) == IDNO)
                return IDNO;
            ++i;
            continue;
        }
        // A file that cannot be deleted leaves the list without a word.
        (void)FilDeleteFile(strPath);
        FilTempCopiesRemove(i);
    }
    return IDYES;
}
