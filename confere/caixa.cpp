// SPDX-License-Identifier: MIT
#include "caixa.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace confere {

namespace {

using Relogio = std::chrono::steady_clock;

// The steady clock keeps the deadlines right when the system's time of day is changed.
int milissegundos_desde(Relogio::time_point inicio)
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - inicio).count());
}

// How many processes the user runs now: RLIMIT_NPROC counts them all, so
// the sandbox's own allowance comes on top of them.
long processos_do_usuario(uid_t usuario)
{
    long n = 0;
    DIR *proc = opendir("/proc");
    if (proc == nullptr)
        return 0;
    while (const dirent *d = readdir(proc)) {
        // In /proc only the entries named by a number are processes.
        if (d->d_name[0] < '0' || d->d_name[0] > '9')
            continue;
        struct stat st {};
        // A process may end between readdir and stat; the stat then fails and it is not counted.
        if (stat((std::string("/proc/") + d->d_name).c_str(), &st) == 0 && st.st_uid == usuario)
            ++n;
    }
    closedir(proc);
    return n;
}

// Soft and hard limit get the same value, so an unprivileged command cannot raise it again.
void limita(int recurso, rlim_t valor)
{
    const rlimit r{valor, valor};
    setrlimit(recurso, &r);
}

// Builds the bwrap command line, or gives the command back unchanged when sem_bwrap is set. bwrap
// applies its mounts in the order given: first the whole system read-only, then empty directories
// over /home, /tmp and others, then the readable paths and the writable folder. A readable path
// under /home shows up only because it is bound after the tmpfs that hides the rest.
std::vector<std::string> comando_na_caixa(const Caixa &caixa, const std::vector<std::string> &comando,
                                          const std::vector<std::string> &ambiente)
{
    if (caixa.sem_bwrap)
        return comando;
    std::vector<std::string> c = {"bwrap", "--ro-bind", "/",    "/",       "--tmpfs", "/home",   "--tmpfs",
                                  "/root", "--tmpfs",   "/tmp", "--tmpfs", "/run",    "--tmpfs", "/var/tmp"};
    for (const std::string &l : caixa.leituras) {
        c.insert(c.end(), {"--ro-bind", l, l});
    }
    c.insert(c.end(), {"--bind", caixa.pasta, caixa.pasta, "--dev", "/dev", "--proc", "/proc", "--unshare-all",
                       "--die-with-parent", "--new-session", "--chdir", caixa.pasta, "--clearenv"});
    for (const std::string &a : ambiente) {
        // Splits at the first equals sign, so the value may hold others: A=b=c sets A to b=c.
        const size_t igual = a.find('=');
        c.insert(c.end(), {"--setenv", a.substr(0, igual), a.substr(igual + 1)});
    }
    // Ends bwrap's own options, so that a command's arguments starting with a dash are not taken
    // for them.
    c.emplace_back("--");
    c.insert(c.end(), comando.begin(), comando.end());
    return c;
}

std::vector<std::string> ambiente_basico(const Caixa &caixa, const std::vector<std::string> &extra)
{
    std::vector<std::string> a = {"PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + caixa.pasta, "TMPDIR=" + caixa.pasta,
                                  "LC_ALL=C"};
    // The extras come last: under bwrap a repeated name takes the later value, since each becomes
    // a --setenv applied in turn.
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}

// The pointers lead into the strings of textos, which must outlive them and stay unmodified. The
// closing null is what exec needs to find the end of the array.
std::vector<char *> ponteiros(std::vector<std::string> &textos)
{
    std::vector<char *> p;
    p.reserve(textos.size() + 1);
    for (std::string &t : textos)
        p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

bool escreve_em(const std::string &arquivo, const std::string &valor)
{
    // Without O_CREAT, a control file that does not exist is a failure, not a new file.
    const int fd = open(arquivo.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool escreveu = write(fd, valor.data(), valor.size()) == static_cast<ssize_t>(valor.size());
    close(fd);
    return escreveu;
}

// As root, a pids and a memory cgroup of its own (the v1 controllers): the
// processes and the memory of everything the sandbox starts, counted apart
// from every other process of the user it runs as. Empty where they cannot
// be made.
std::vector<std::string> cgroups_para(const Limites &limites)
{
    std::vector<std::string> grupos;
    if (geteuid() != 0)
        return grupos;
    static std::atomic<int> contador{0};
    // The process id and a counter keep the names apart between checkers and between sandboxes of
    // the same checker.
    const std::string nome = "/lista-confere." + std::to_string(getpid()) + "." + std::to_string(++contador);
    const std::string pids = "/sys/fs/cgroup/pids" + nome;
    // Each controller stands alone: where mkdir fails, that group is left out of the list and the
    // run goes on with the rest.
    if (mkdir(pids.c_str(), 0755) == 0) {
        escreve_em(pids + "/pids.max", std::to_string(limites.processos));
        grupos.push_back(pids);
    }
    const std::string memoria = "/sys/fs/cgroup/memory" + nome;
    if (mkdir(memoria.c_str(), 0755) == 0) {
        // Megabytes to bytes: 64 << 20 is 67108864.
        escreve_em(memoria + "/memory.limit_in_bytes", std::to_string(limites.megabytes_no_cgroup << 20));
        grupos.push_back(memoria);
    }
    return grupos;
}

// A cgroup is removed once its last process has gone, which a dying PID
// namespace takes a moment to reach.
void remove_cgroup(const std::string &grupo)
{
    // Retries only while the kernel says the group is busy, at most 200 times 5 ms, about one
    // second; any other error ends the loop.
    for (int tentativa = 0; tentativa < 200 && rmdir(grupo.c_str()) != 0 && errno == EBUSY; ++tentativa)
        usleep(5000);
}

// In the child: its limits, its user, its descriptors, then the command.
[[noreturn]] void no_filho(const Caixa &caixa, const Limites &limites, std::vector<std::string> comando,
                           std::vector<std::string> ambiente, const std::vector<std::string> &cgroups,
                           long processos_ja_abertos, int entrada, int saida, int erros)
{
    // Joins the groups while still root, before the change of user below. What the command starts
    // later inherits the membership.
    for (const std::string &g : cgroups) {
        if (!escreve_em(g + "/cgroup.procs", std::to_string(getpid())))
            _exit(126);
    }
    // Makes the child the leader of a new process group, which lets encerra kill the whole group
    // through the negative pid.
    setsid();
    dup2(entrada, STDIN_FILENO);
    dup2(saida, STDOUT_FILENO);
    dup2(erros, STDERR_FILENO);
    const int maior = static_cast<int>(sysconf(_SC_OPEN_MAX));
    // The copies made by dup2 survive the exec; everything inherited above them is closed here, up
    // to descriptor 4095.
    for (int fd = 3; fd < maior && fd < 4096; ++fd)
        close(fd);
    const bool troca_de_usuario = geteuid() == 0 && caixa.usuario != 0;
    // The groups must change before the user, because after setuid the process no longer has the
    // right to change them. Any failure exits with 126 so that the command never runs as root by
    // accident.
    if (troca_de_usuario && (setgroups(0, nullptr) != 0 || setgid(caixa.grupo) != 0 || setuid(caixa.usuario) != 0))
        _exit(126);
    std::vector<char *> argv = ponteiros(comando);
    std::vector<char *> envp = ponteiros(ambiente);
    // The limits last, with nothing allocated after them: a checker built
    // with AddressSanitizer cannot map memory under an address-space limit.
    limita(RLIMIT_CPU, static_cast<rlim_t>(limites.segundos_de_cpu));
    limita(RLIMIT_FSIZE, static_cast<rlim_t>(limites.megabytes_de_arquivo) << 20);
    limita(RLIMIT_CORE, 0);
    // The limit is the count taken before the fork plus the allowance: 40 already running and 10
    // allowed gives 50.
    limita(RLIMIT_NPROC, static_cast<rlim_t>(processos_ja_abertos + limites.processos));
    if (limites.megabytes_de_memoria > 0)
        limita(RLIMIT_AS, static_cast<rlim_t>(limites.megabytes_de_memoria) << 20);
    execvpe(argv[0], argv.data(), envp.data());
    // Reached only when execvpe fails. bwrap_funciona reads status 127 as a missing bwrap.
    _exit(127);
}

}  // namespace

// Opens the two pipes and the error file, prepares command, environment, cgroups and process
// count, then forks. The parent keeps the writing end of the command's input and the reading end
// of its output.
Processo::Processo(const Caixa &caixa, const Limites &limites, const std::vector<std::string> &comando,
                   const std::string &arquivo_de_erros, const std::vector<std::string> &ambiente)
{
    int para_ele[2];
    int dele[2];
    // Close-on-exec keeps a command started meanwhile from another thread from holding these ends
    // open, which would delay the end of file on either side.
    if (pipe2(para_ele, O_CLOEXEC) != 0)
        return;
    if (pipe2(dele, O_CLOEXEC) != 0) {
        close(para_ele[0]);
        close(para_ele[1]);
        return;
    }
    const int erros = open(arquivo_de_erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const std::vector<std::string> env = ambiente_basico(caixa, ambiente);
    const std::vector<std::string> cmd = comando_na_caixa(caixa, comando, env);
    cgroups_ = cgroups_para(limites);
    const bool troca_de_usuario = geteuid() == 0 && caixa.usuario != 0;
    usuario_ = troca_de_usuario ? caixa.usuario : getuid();
    // Counted before the fork, so the new process is not part of the baseline that encerra later
    // waits to see again.
    processos_ja_abertos_ = processos_do_usuario(usuario_);
    const long processos_ja_abertos = processos_ja_abertos_;
    pid_ = fork();
    if (pid_ == 0) {
        no_filho(caixa, limites, cmd, env, cgroups_, processos_ja_abertos, para_ele[0], dele[1],
                 erros < 0 ? STDERR_FILENO : erros);
    }
    // The parent drops the child's ends. If it kept dele[1] open, reading the output would never
    // reach end of file.
    close(para_ele[0]);
    close(dele[1]);
    if (erros >= 0)
        close(erros);
    entrada_ = para_ele[1];
    saida_ = dele[0];
    if (pid_ < 0) {
        close(entrada_);
        close(saida_);
        entrada_ = saida_ = -1;
    }
}

Processo::~Processo()
{
    // The processes must go first, as a cgroup that still holds one cannot be removed.
    encerra();
    for (const std::string &g : cgroups_)
        remove_cgroup(g);
}

// Writes the line and its newline in as many pieces as the pipe takes, and returns false if the
// command stops reading before the end.
bool Processo::escreve_linha(const std::string &linha) const
{
    if (entrada_ < 0)
        return false;
    const std::string texto = linha + "\n";
    size_t feito = 0;
    const struct sigaction ignora {
    };
    struct sigaction antes {};
    struct sigaction nova = ignora;
    // With SIGPIPE ignored, writing to a command that has gone fails with an error instead of
    // killing the checker; the former handling is put back afterwards.
    nova.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &nova, &antes);
    while (feito < texto.size()) {
        const ssize_t n = write(entrada_, texto.data() + feito, texto.size() - feito);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        feito += static_cast<size_t>(n);
    }
    sigaction(SIGPIPE, &antes, nullptr);
    return feito == texto.size();
}

// Serves lines from lido_, reading more only when it holds no newline. After "ab\ncd" arrives, the
// call returns ab and keeps cd for the next. A false result with esgotou set means time ran out;
// without it, the output has ended, and an unfinished last line stays in lido_.
bool Processo::le_linha(std::string &linha, int milissegundos, bool &esgotou)
{
    esgotou = false;
    const Relogio::time_point inicio = Relogio::now();
    for (;;) {
        const size_t fim = lido_.find('\n');
        if (fim != std::string::npos) {
            linha = lido_.substr(0, fim);
            lido_.erase(0, fim + 1);
            return true;
        }
        if (fim_da_saida_ || saida_ < 0)
            return false;
        // Recomputed on each round, so that output trickling in without a newline cannot stretch
        // the total wait.
        const int resta = milissegundos - milissegundos_desde(inicio);
        if (resta <= 0) {
            esgotou = true;
            return false;
        }
        pollfd p{saida_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the time left decides.
        if (poll(&p, 1, resta) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(saida_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fim_da_saida_ = true;
        } else {
            lido_.append(buffer, static_cast<size_t>(n));
        }
    }
}

// Closes the input, gathers the remaining output, then collects the exit status, all against one
// deadline. Past it, the process is killed and the result holds just the output read so far.
Fim Processo::espera(int milissegundos)
{
    Fim fim;
    if (pid_ <= 0)
        return fim;
    if (entrada_ >= 0) {
        // A command that reads until end of file would otherwise wait for more input and not
        // finish.
        close(entrada_);
        entrada_ = -1;
    }
    const Relogio::time_point inicio = Relogio::now();
    std::string linha;
    bool esgotou = false;
    while (!esgotou) {
        if (le_linha(linha, milissegundos - milissegundos_desde(inicio), esgotou)) {
            fim.saida += linha + "\n";
        } else if (!esgotou) {
            break;
        }
    }
    // Adds the last piece of output, which had no newline to make it a line.
    fim.saida += lido_;
    lido_.clear();
    while (!colhido_) {
        // Does not block, because the output can close well before the process exits; the loop
        // asks again every millisecond until the deadline.
        const pid_t r = waitpid(pid_, &status_, WNOHANG);
        if (r == pid_) {
            colhido_ = true;
            break;
        }
        if (r < 0 && errno != EINTR)
            break;
        if (milissegundos_desde(inicio) >= milissegundos) {
            encerra();
            return fim;
        }
        usleep(1000);
    }
    fim.terminou = colhido_;
    if (colhido_ && WIFEXITED(status_))
        fim.status = WEXITSTATUS(status_);
    if (colhido_ && WIFSIGNALED(status_))
        fim.sinal = WTERMSIG(status_);
    return fim;
}

// Kills and collects the process if that is still to be done, then closes the pipes. The colhido_
// flag and the descriptors set to -1 let the destructor call it again after espera without effect.
void Processo::encerra()
{
    if (pid_ > 0 && !colhido_) {
        kill(-pid_, SIGKILL);
        // Aimed at the pid as well, since a child that has not yet reached setsid has no group of
        // its own to kill.
        kill(pid_, SIGKILL);
        while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        colhido_ = true;
        espera_o_fim_dos_processos();
    }
    for (int *fd : {&entrada_, &saida_}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}

// The processes of a sandbox that was ended die with its PID namespace, a
// moment later: until they have gone they still count against RLIMIT_NPROC,
// and the next sandbox of the same user could not start. Waits for the
// user's count to come back, for at most two seconds (other sandboxes of
// the same user may be running).
void Processo::espera_o_fim_dos_processos() const
{
    for (int vez = 0; vez < 400 && processos_do_usuario(usuario_) > processos_ja_abertos_; ++vez)
        usleep(5000);
}

// The Processo lives only for this call, so its destructor ends the process if needed and removes
// the cgroups before the caller gets the result.
Fim executa(const Caixa &caixa, const Limites &limites, const std::vector<std::string> &comando,
            const std::string &arquivo_de_erros, int milissegundos, const std::vector<std::string> &ambiente)
{
    Processo p(caixa, limites, comando, arquivo_de_erros, ambiente);
    return p.espera(milissegundos);
}

// Tries the sandbox by running true in it, with ten seconds to finish. On failure motivo gets the
// cause, taken from the first line the attempt wrote to its error file.
bool bwrap_funciona(const Caixa &caixa, std::string &motivo)
{
    const Fim fim = executa(caixa, Limites{}, {"true"}, caixa.pasta + "/bwrap.txt", 10000);
    if (fim.terminou && fim.status == 0)
        return true;
    std::string erro;
    if (FILE *f = std::fopen((caixa.pasta + "/bwrap.txt").c_str(), "r")) {
        char linha[512] = {};
        if (std::fgets(linha, sizeof linha, f) != nullptr)
            erro = linha;
        std::fclose(f);
    }
    while (!erro.empty() && (erro.back() == '\n' || erro.back() == '\r'))
        erro.pop_back();
    // Status 127 gives plain "bwrap", the program that could not be started. Any other failure is
    // put down to user namespaces, with the error line after a colon if there is one.
    motivo = fim.status == 127 ? "bwrap" : "bwrap (user namespaces" + (erro.empty() ? "" : ": " + erro) + ")";
    return false;
}

}  // namespace confere
