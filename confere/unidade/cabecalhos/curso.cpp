// SPDX-License-Identifier: MIT
// The probe's description of curso.h, in a namespace of its own.
#include "descricoes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace curso {
#include "curso.h"
#include "sonda.h"
}  // namespace curso

std::string descricao_do_curso()
{
    return curso::sonda::descricao_da_interface();
}
