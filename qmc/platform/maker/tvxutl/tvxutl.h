// tvxutl.h: the maker's utility library as the online topics call it: the product's box name
// and the address of a product page on the product's web site, opened in the browser.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// The product's box name (the edition the product was sold as).
inline constexpr char kTvxBoxName[] = "Quillmark Standard";
// The site the product's online pages live on.
inline constexpr char kTvxProductSite[] = "https://quillmark.org/online/";

// Copies the box name into pszOut (cchMax characters with the terminator, cut when longer);
// answers its length.
int BOXIDGetBoxName(LPSTR pszOut, int cchMax);

// The address of a product page: kTvxProductSite, the product code, '/', the topic, then
// "?lang=", the language, "&box=", the box name and "&from=", the place, each value with every
// character other than letters, digits, '-', '.', '_' and '~' written as %XX. Empty texts stay
// empty; null counts as empty.
std::string WebProductUrl(LPCSTR pszLanguage, LPCSTR pszBoxName, LPCSTR pszProduct, LPCSTR pszTopic,
                          LPCSTR pszPlace);
// Opens the page that WebProductUrl names for the arguments in the browser. The numeric
// arguments are kept for the library's callers and not read. 0 when it was opened, 1 when the
// product code or the topic is missing or the address could not be opened.
int WEBSendProductURL(int nFlags, LPCSTR pszLanguage, int nReserved1, LPCSTR pszBoxName, LPCSTR pszProduct,
                      LPCSTR pszTopic, int nReserved2, LPCSTR pszPlace, int nReserved3, int nReserved4);
