// SPDX-License-Identifier: MIT
#include "idioma_do_ambiente.h"

#include "idioma.h"

#include <cstdlib>

#ifdef _WIN32
#include "ambiente_windows.h"
#endif

namespace console {

namespace {

// The language of the user's interface, where the system keeps one apart
// from the locale's variables; empty elsewhere.
std::string idioma_do_sistema()
{
#ifdef _WIN32
    return idioma_da_interface();
#else
    return std::string();
#endif
}

}  // namespace

std::string idioma_do_ambiente()
{
    const std::string do_sistema = idioma_do_sistema();
    return idioma_pedido({std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                          std::getenv("LANG"), do_sistema.c_str()});
}

}  // namespace console
