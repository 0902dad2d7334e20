// SPDX-License-Identifier: MIT
// Processes that run a student's code: each in a bubblewrap sandbox with no
// network, a private /tmp, the whole file system read-only but for its
// scratch folder, limits on CPU time, file size and processes, and a time
// limit the caller enforces. Run as root, the sandbox runs as an
// unprivileged user.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace confere {

struct Limites {
    int segundos_de_cpu = 20;
    long megabytes_de_arquivo = 64;
    long megabytes_de_memoria = 2048;  // address space; 0 leaves it to the sanitizers' own limit
    long processos = 256;
    long megabytes_no_cgroup = 1536;  // as root: the memory cgroup's limit, for the sanitized runs too
};

struct Caixa {
    std::string pasta;                  // the scratch folder, the only one it may write
    std::vector<std::string> leituras;  // folders it reads besides the system's
    bool sem_bwrap = false;             // run without the sandbox: only when asked for explicitly
    uid_t usuario = 0;                  // when root: the unprivileged user that runs the code
    gid_t grupo = 0;
};

// What a finished process did.
struct Fim {
    bool terminou = false;  // false: the time limit ended it
    int status = -1;        // its exit status, or -1 when a signal ended it
    int sinal = 0;
    std::string saida;
};

// A process in a sandbox, with pipes to its standard input and output; its
// standard error goes to a file in the scratch folder.
class Processo {
public:
    Processo(const Caixa &caixa, const Limites &limites, const std::vector<std::string> &comando,
             const std::string &arquivo_de_erros, const std::vector<std::string> &ambiente);
    ~Processo();
    Processo(const Processo &) = delete;
    Processo &operator=(const Processo &) = delete;

    bool comecou() const { return pid_ > 0; }
    bool escreve_linha(const std::string &linha) const;
    // A line from its output, without the line end; false at its end or
    // after `milissegundos`, and then `esgotou` tells which.
    bool le_linha(std::string &linha, int milissegundos, bool &esgotou);
    // Waits for its end for up to `milissegundos`, then ends it.
    Fim espera(int milissegundos);
    void encerra();

private:
    void espera_o_fim_dos_processos() const;

    pid_t pid_ = -1;
    int entrada_ = -1;
    int saida_ = -1;
    std::string lido_;
    bool fim_da_saida_ = false;
    int status_ = 0;
    bool colhido_ = false;
    std::vector<std::string> cgroups_;
    uid_t usuario_ = 0;
    long processos_ja_abertos_ = 0;
};

// Runs a command to its end or its time limit; its output is returned.
Fim executa(const Caixa &caixa, const Limites &limites, const std::vector<std::string> &comando,
            const std::string &arquivo_de_erros, int milissegundos, const std::vector<std::string> &ambiente = {});

// Whether bubblewrap is there and makes a sandbox here; when not, why.
bool bwrap_funciona(const Caixa &caixa, std::string &motivo);

}  // namespace confere
