// SPDX-License-Identifier: MIT
// The probe's description of errado.h, in a namespace of its own.
#include "descricoes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace errado {
#include "errado.h"
#include "sonda.h"
}  // namespace errado

std::string descricao_do_errado()
{
    return errado::sonda::descricao_da_interface();
}
