// wtime.cpp: the shared library's time text over the locale's time picture.
#include "platform/maker/wtim/wtime.h"

#include "platform/win/winlocale.h"

#include <string>

int WtimeQmtimeToStr(const QMDATE* pTime, char* pszOut, size_t cbOut)
{
    if (pTime == nullptr || pszOut == nullptr || cbOut == 0)
        return 0;
    char szPic[80] = {};
    std::string pic = "HH:mm:ss";
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, szPic, int(sizeof szPic)) != 0 && szPic[0] != '\0')
        pic = szPic;
    const std::string out = WdateFormatPicture(pic, *pTime);
    const size_t cb = out.size() < cbOut ? out.size() : cbOut - 1;
    out.copy(pszOut, cb);
    pszOut[cb] = '\0';
    return int(cb);
}
