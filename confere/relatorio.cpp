// SPDX-License-Identifier: MIT
#include "relatorio.h"

#include "idioma.h"
#include "palavras.h"
#include "texto.h"
#include "visivel.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace confere {

using console::formata;
using console::traduz;

std::string estado_dito(Estado estado)
{
    // nao_executado shares the return after the switch, which also gives an answer for a value
    // outside the enumerators.
    switch (estado) {
    case Estado::passa: return traduz("passes");
    case Estado::falha: return traduz("fails");
    case Estado::trava: return traduz("crashes");
    case Estado::nao_termina: return traduz("does not finish");
    case Estado::nao_executado: break;
    }
    return traduz("not run");
}

std::string numa_linha(std::string_view texto)
{
    return console::visivel(texto_visivel(texto));
}

std::string resumo_da_submissao(const Resultado &r)
{
    // The order matters: a check that broke off is told before the other fields are looked at, and
    // the count of operations is given only for a module that was found and compiled.
    if (!r.nao_conferido.empty())
        return formata(traduz("could not be checked: {1}"), {numa_linha(r.nao_conferido)});
    if (r.sem_modulo)
        return sem_modulo_dito(r.arquivo);
    if (!r.compilou)
        return traduz("does not compile");
    const auto passam = static_cast<size_t>(r.passam());
    // `passam` both selects the plural form and fills {1}: 1 gives "1 of 15 operations passes", 3
    // gives "3 of 15 operations pass".
    return formata(console::traduz_plural("{1} of {2} operations passes", "{1} of {2} operations pass", passam),
                   {std::to_string(passam), std::to_string(std::size(operacoes_do_modulo))});
}

namespace {

// How many C or C++ files the folder holds.
size_t fontes_na_pasta(const std::string &pasta)
{
    size_t fontes = 0;
    // A folder that cannot be opened counts as holding none. Entries are judged by name alone, and
    // subfolders are not entered.
    if (DIR *d = opendir(pasta.c_str())) {
        while (const dirent *e = readdir(d)) {
            if (e_fonte(e->d_name))
                ++fontes;
        }
        closedir(d);
    }
    return fontes;
}

}  // namespace

std::string sem_modulo_dito(const std::string &caminho)
{
    struct stat st {};
    // The || stops at the first call that fails, so errno still holds that call's reason when
    // strerror reads it.
    if (stat(caminho.c_str(), &st) != 0 || access(caminho.c_str(), R_OK) != 0)
        return std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return traduz("not a C or C++ file");
    const size_t fontes = fontes_na_pasta(caminho);
    // Zero has its own sentence, so the plural forms below start at one.
    if (fontes == 0)
        return traduz("the folder holds no C or C++ file");
    // The names are not compared here: the sentence relies on the caller having already found no
    // module, as resumo_da_submissao does through sem_modulo.
    return formata(console::traduz_plural("the folder holds {1} C or C++ file, and it is not named ListaSequencial",
                                          "the folder holds {1} C or C++ files, and none of them is named "
                                          "ListaSequencial",
                                          fontes),
                   {std::to_string(fontes)});
}

}  // namespace confere
