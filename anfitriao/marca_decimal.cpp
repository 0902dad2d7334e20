// SPDX-License-Identifier: MIT
// The user's decimal mark, read from a locale object of its own (POSIX
// newlocale) or from the regional settings (Windows).

#include "marca_decimal.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <clocale>
#include <langinfo.h>
#endif

namespace console {

namespace {

// ',' or '.' when the locale's text is exactly one of them.
char virgula_ou_ponto(const char *marca)
{
    if (marca == nullptr || marca[0] == '\0' || marca[1] != '\0')
        return '\0';
    return marca[0] == ',' || marca[0] == '.' ? marca[0] : '\0';
}

}  // namespace

char marca_decimal_do_ambiente()
{
#ifdef _WIN32
    wchar_t marca[4] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, marca, 4) <= 0 || marca[0] >= 0x80)
        return '\0';
    const char estreita[] = {static_cast<char>(marca[0]), static_cast<char>(marca[1] == L'\0' ? '\0' : '?'), '\0'};
    return virgula_ou_ponto(estreita);
#else
    const locale_t local = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (local == static_cast<locale_t>(nullptr))
        return '\0';
    const char resultado = virgula_ou_ponto(nl_langinfo_l(RADIXCHAR, local));
    freelocale(local);
    return resultado;
#endif
}

}  // namespace console
