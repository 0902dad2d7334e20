// SPDX-License-Identifier: MIT
// Built beside a submission, with its header: prints its interface's
// description.
#include "ListaSequencial.h"
// The probe reads the declarations above.
#include "sonda.h"

#include <cstdio>

int main()
{
    std::fputs(sonda::descricao_da_interface().c_str(), stdout);
    return 0;
}
