// wtime.cpp: the shared library's time text over the locale's time picture.
#include "platform/maker/wtim/wtime.h"

#include "platform/win/winlocale.h"

#include <cctype>
#include <string>

std::string WtimePictureWithoutSeconds(const std::string& pic)
{
    std::string out;
    size_t i = 0;
    while (i < pic.size()) {
        const char ch = pic[i];
        if (ch == '\'') {
            const size_t iEnd = pic.find('\'', i + 1);
            const size_t iStop = iEnd == std::string::npos ? pic.size() : iEnd + 1;
            out.append(pic, i, iStop - i);
            i = iStop;
            continue;
        }
        if (ch != 's') {
            out += ch;
            ++i;
            continue;
        }
        while (i < pic.size() && pic[i] == 's')
            ++i;
        // The separator that led up to the seconds goes with them; a picture that starts with
        // the seconds loses the separator after them instead.
        if (!out.empty() && out.back() != '\'' && !std::isalpha(static_cast<unsigned char>(out.back())))
            out.pop_back();
        else if (out.empty() && i < pic.size() && pic[i] != '\'' && !std::isalpha(static_cast<unsigned char>(pic[i])))
            ++i;
    }
    return out;
}

int WtimeQmtimeToStr(const QMDATE* pTime, char* pszOut, size_t cbOut, unsigned fFlags)
{
    if (pTime == nullptr || pszOut == nullptr || cbOut == 0)
        return 0;
    char szPic[80] = {};
    std::string pic = "HH:mm:ss";
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, szPic, int(sizeof szPic)) != 0 && szPic[0] != '\0')
        pic = szPic;
    if ((fFlags & kWtimeNoSeconds) != 0)
        pic = WtimePictureWithoutSeconds(pic);
    const std::string out = WdateFormatPicture(pic, *pTime);
    const size_t cb = out.size() < cbOut ? out.size() : cbOut - 1;
    out.copy(pszOut, cb);
    pszOut[cb] = '\0';
    return int(cb);
}
