// SPDX-License-Identifier: MIT
// The decimal mark of the user's locale, as the environment names it
// (LC_ALL, LC_NUMERIC, LANG; on Windows, the user's regional settings).
// The program's own numbers stay in the C locale: this reads the locale
// without making it the program's.
#pragma once

namespace console {

// ',' or '.', or '\0' when the environment names no locale that is
// installed, or one whose mark is neither.
char marca_decimal_do_ambiente();

}  // namespace console
