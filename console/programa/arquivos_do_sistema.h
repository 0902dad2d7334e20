// SPDX-License-Identifier: MIT
// The files of the host that runs the lista program.
#pragma once

#include "arquivos.h"

namespace console {

// The host's file system (POSIX, or Windows through the C runtime).
Arquivos &arquivos_do_sistema();

}  // namespace console
