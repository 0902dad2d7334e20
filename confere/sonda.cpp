// SPDX-License-Identifier: MIT
// Built beside a submission, with its header: prints its interface's
// description.
#include "sonda.h"
#include "ListaSequencial.h"

#include <cstdio>

int main()
{
    std::fputs(sonda::descricao_da_interface().c_str(), stdout);
    return 0;
}
