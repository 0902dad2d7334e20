// SPDX-License-Identifier: MIT
// Processes that run a student's code: each in a bubblewrap sandbox that
// shows it the system's programs, headers and libraries, read-only, and its
// scratch folder, and nothing else: no network, no other file of the host.
// Limits on CPU time, file size and processes, a time limit the caller
// enforces, its output read in bounded memory. Run as root, the sandbox runs
// as an unprivileged user.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

namespace confere {

// A scratch folder's bounds, where it is a tmpfs of its own (see
// limpeza.h): its size and how many files and folders it may hold.
constexpr long kMegabytesDaPasta = 48;
constexpr long kArquivosDaPasta = 2048;

// The most of a run's output kept for the report; the rest is counted and
// dropped.
constexpr size_t kSaidaGuardada = size_t{64} << 10;
// The longest line le_linha reads: a longer one ends the read, as an
// overflow.
constexpr size_t kLinhaMaisLonga = size_t{1} << 20;

struct Limites {
    int segundos_de_cpu = 20;
    long megabytes_de_arquivo = kMegabytesDaPasta;
    long megabytes_de_memoria = 2048;  // address space; 0 leaves it to the sanitizers' own limit
    long processos = 256;
    long megabytes_no_cgroup = 1536;  // as root: the memory cgroup's limit, for the sanitized runs too
};

struct Caixa {
    std::string pasta;                  // the scratch folder, the only one it may write
    std::vector<std::string> leituras;  // folders it reads besides the system's, read-only
    bool sem_bwrap = false;             // run without the sandbox: only when asked for explicitly
    uid_t usuario = 0;                  // when root: the unprivileged user that runs the code
    gid_t grupo = 0;
};

// What a finished process did.
struct Fim {
    bool terminou = false;  // false: the time limit ended it
    int status = -1;        // its exit status, or -1 when a signal ended it
    int sinal = 0;
    std::string saida;                         // its first kSaidaGuardada bytes
    unsigned long long bytes_descartados = 0;  // what it wrote beyond them
    bool disco_cheio = false;                  // it filled its scratch folder, or a file reached its limit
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
    // A line from its output, without the line end; false at its end, after
    // `milissegundos` (then `esgotou`), or at a line longer than `maximo`
    // (then transbordou()).
    bool le_linha(std::string &linha, int milissegundos, bool &esgotou, size_t maximo = kLinhaMaisLonga);
    bool transbordou() const { return transbordou_; }
    // Waits for its end for up to `milissegundos`, then ends it.
    Fim espera(int milissegundos);
    void encerra();
    // Whether what it wrote took its scratch folder to its bound, of space
    // or of files, while it still runs.
    bool encheu_o_disco() const;

private:
    void le_o_init(int info) const;
    bool le_mais(int milissegundos);
    void espera_o_fim_dos_processos() const;

    pid_t pid_ = -1;
    int entrada_ = -1;
    int saida_ = -1;
    std::string lido_;
    bool fim_da_saida_ = false;
    bool transbordou_ = false;
    int status_ = 0;
    bool colhido_ = false;
    std::vector<std::string> cgroups_;
    std::string pasta_;
    bool na_caixa_ = false;
    uid_t usuario_ = 0;
    long processos_ja_abertos_ = 0;
};

// Runs a command to its end or its time limit; its output is returned.
Fim executa(const Caixa &caixa, const Limites &limites, const std::vector<std::string> &comando,
            const std::string &arquivo_de_erros, int milissegundos, const std::vector<std::string> &ambiente = {});

// Why bubblewrap makes no sandbox here.
enum class Recusa {
    nenhuma,
    falta,             // bwrap is not installed
    userns_restrito,   // Ubuntu's AppArmor restriction on unprivileged user namespaces
    userns_desligado,  // user namespaces are turned off for unprivileged users
    outra,             // bwrap said why: a permission, a mount
};

// Whether bubblewrap makes a sandbox here (Recusa::nenhuma); when not,
// why, with bwrap's own words in `motivo`.
Recusa recusa_do_bwrap(const Caixa &caixa, std::string &motivo);

// Which refusal bwrap's first line of errors means, given the kernel's
// settings in `proc` (/proc/sys there: its AppArmor restriction and the
// user namespace settings).
Recusa classifica_a_recusa(int status, const std::string &erro, const std::string &proc = "/proc/sys");

// At most the first `maximo` bytes of a file from the submission's side.
std::string le_o_comeco(const std::string &arquivo, size_t maximo = kSaidaGuardada);

}  // namespace confere
