// SPDX-License-Identifier: MIT
// The files of the host that runs the lista program.
#pragma once

#include "arquivos.h"

namespace console {

// The host's file system (POSIX, or Windows through the C runtime).
Arquivos &arquivos_do_sistema();

// Opens the file named `nome` (UTF-8, also on Windows, whatever its code
// page) for reading, in binary mode: its descriptor, or -1 with errno set.
int abre_para_ler(const char *nome);

}  // namespace console
