// SPDX-License-Identifier: MIT
// The program that runs inside the sandbox, linked with a student's module:
// it reads programs of operations, one a line in hexadecimal, runs each with
// the differential harness against the model, and answers one line each:
// "ok", or "dif " and the harness's description of the first difference.
// A line that starts with "r " compares only the operations' results, not
// the lists read back.
// Whatever the module prints goes to the null device; the answers go to the
// descriptor that was standard output.
#include "diferencial.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int valor_hexadecimal(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool le_programa(const std::string &linha, std::vector<uint8_t> &programa)
{
    programa.clear();
    if (linha.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < linha.size(); i += 2) {
        const int alto = valor_hexadecimal(linha[i]);
        const int baixo = valor_hexadecimal(linha[i + 1]);
        if (alto < 0 || baixo < 0)
            return false;
        programa.push_back(static_cast<uint8_t>(alto * 16 + baixo));
    }
    return true;
}

// The answers' channel: a copy of standard output, which then points to the
// null device, so that imprime_lista cannot write into the answers.
std::FILE *canal_de_respostas()
{
    const int copia = dup(STDOUT_FILENO);
    const int nulo = open("/dev/null", O_WRONLY);
    if (copia < 0 || nulo < 0 || dup2(nulo, STDOUT_FILENO) < 0)
        return nullptr;
    close(nulo);
    return fdopen(copia, "w");
}

}  // namespace

int main()
{
    std::FILE *respostas = canal_de_respostas();
    if (respostas == nullptr)
        return 2;
    std::vector<uint8_t> programa;
    char buffer[65536];
    while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
        std::string linha(buffer);
        while (!linha.empty() && (linha.back() == '\n' || linha.back() == '\r'))
            linha.pop_back();
        const bool so_resultados = linha.rfind("r ", 0) == 0;
        if (!le_programa(so_resultados ? linha.substr(2) : linha, programa))
            return 2;
        const std::string diferenca = diferencial::executa_programa(programa.data(), programa.size(), !so_resultados);
        std::fflush(stdout);
        if (diferenca.empty()) {
            std::fputs("ok\n", respostas);
        } else {
            std::fprintf(respostas, "dif %s\n", diferenca.c_str());
        }
        std::fflush(respostas);
    }
    return 0;
}
