// SPDX-License-Identifier: MIT
#include "limpeza.h"

#include "caixa.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <mutex>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace confere {

const char *const kPrefixoDosRestos = "lista-confere.";

namespace {

const char *const kRaizesDosCgroups[] = {"/sys/fs/cgroup/pids", "/sys/fs/cgroup/memory"};

struct ProcessoVivo {
    pid_t pid = 0;
    int init = -1;  // a pidfd of the PID namespace's first process, or -1
};

struct PastaViva {
    std::string caminho;
    bool limitada = false;
};

// Everything the run has made that lives now. Its lock is held across a
// fork, so that a signal's cleanup sees each child; and, once the cleanup
// begins, for good, so that nothing new starts.
struct Registro {
    std::mutex trava;
    bool encerrando = false;
    std::vector<ProcessoVivo> processos;
    std::vector<PastaViva> pastas;
    std::vector<std::string> cgroups;
};

Registro &registro()
{
    static Registro r;
    return r;
}

bool namespace_proprio = false;

bool escreve_em(const char *arquivo, const std::string &valor)
{
    const int fd = open(arquivo, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool escreveu = write(fd, valor.data(), valor.size()) == static_cast<ssize_t>(valor.size());
    close(fd);
    return escreveu;
}

// A mount namespace of the run's own, its mounts private: what it mounts
// there is seen by the run and its sandboxes only, and goes when they end.
bool entra_num_namespace_de_montagem()
{
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0)
            return false;
    } else {
        const uid_t usuario = geteuid();
        const gid_t grupo = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        const bool mapeou =
            escreve_em("/proc/self/setgroups", "deny") &&
            escreve_em("/proc/self/uid_map", std::to_string(usuario) + " " + std::to_string(usuario) + " 1") &&
            escreve_em("/proc/self/gid_map", std::to_string(grupo) + " " + std::to_string(grupo) + " 1");
        if (!mapeou)
            return false;
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

int pidfd_de(pid_t pid)
{
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

// A process's parent, from /proc; 0 when it is not there.
pid_t pai_de(pid_t pid)
{
    FILE *f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "re");
    if (f == nullptr)
        return 0;
    char linha[512] = {};
    const bool leu = std::fgets(linha, sizeof linha, f) != nullptr;
    std::fclose(f);
    // pid (command) state ppid ...: the command may hold blanks and
    // parentheses, so the fields are counted from its last ')'.
    const char *fim = leu ? std::strrchr(linha, ')') : nullptr;
    if (fim == nullptr || std::strlen(fim) < 4)
        return 0;
    return static_cast<pid_t>(std::strtol(fim + 4, nullptr, 10));
}

// Waits until the process behind `pidfd` has ended, for at most
// `milissegundos`.
bool espera_o_fim(int pidfd, int milissegundos)
{
    pollfd p{pidfd, POLLIN, 0};
    for (;;) {
        const int r = poll(&p, 1, milissegundos);
        if (r < 0 && errno == EINTR)
            continue;
        return r > 0;
    }
}

// Every process of a cgroup SIGKILLed, again until it holds none.
void mata_o_cgroup(const std::string &grupo)
{
    for (int vez = 0; vez < 50; ++vez) {
        FILE *f = std::fopen((grupo + "/cgroup.procs").c_str(), "re");
        if (f == nullptr)
            return;
        int vivos = 0;
        char linha[32];
        while (std::fgets(linha, sizeof linha, f) != nullptr) {
            const long pid = std::strtol(linha, nullptr, 10);
            if (pid > 0) {
                kill(static_cast<pid_t>(pid), SIGKILL);
                ++vivos;
            }
        }
        std::fclose(f);
        if (vivos == 0)
            return;
        usleep(2000);
    }
}

// A cgroup is removed once its last process has gone, which a dying PID
// namespace takes a moment to reach.
bool remove_o_cgroup(const std::string &grupo, int milissegundos)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(milissegundos);
    while (rmdir(grupo.c_str()) != 0) {
        if (errno != EBUSY || std::chrono::steady_clock::now() >= limite)
            return errno == ENOENT;
        mata_o_cgroup(grupo);
        usleep(5000);
    }
    return true;
}

int remove_entrada(const char *caminho, const struct stat *, int tipo, struct FTW *ftw)
{
    if (ftw->level == 0)
        return 0;
    return tipo == FTW_DP ? rmdir(caminho) : unlink(caminho);
}

// A scratch folder's tmpfs unmounted, which frees what it held; else its
// contents removed, never following a link nor crossing into another file
// system; then the folder.
void remove_arvore(const std::string &pasta, bool montada)
{
    if (!montada || umount2(pasta.c_str(), MNT_DETACH) != 0)
        nftw(pasta.c_str(), remove_entrada, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
    rmdir(pasta.c_str());
}

void mata(const ProcessoVivo &p)
{
    if (p.init >= 0)
        syscall(SYS_pidfd_send_signal, p.init, SIGKILL, nullptr, 0);
    kill(-p.pid, SIGKILL);
    kill(p.pid, SIGKILL);
}

// At a signal: every sandbox ended at once, then waited for (two seconds
// at most in all), then the cgroups and the scratch folders removed.
void limpa_tudo(Registro &r)
{
    for (const ProcessoVivo &p : r.processos)
        mata(p);
    for (const std::string &g : r.cgroups)
        mata_o_cgroup(g);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    const auto resta = [&limite] {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now()).count();
        return static_cast<int>(ms < 0 ? 0 : ms);
    };
    for (const ProcessoVivo &p : r.processos) {
        if (p.init >= 0)
            espera_o_fim(p.init, resta());
    }
    for (const std::string &g : r.cgroups)
        remove_o_cgroup(g, resta());
    for (const PastaViva &p : r.pastas)
        remove_arvore(p.caminho, p.limitada);
}

[[noreturn]] void espera_os_sinais(sigset_t sinais)
{
    int sinal = 0;
    while (sigwait(&sinais, &sinal) != 0) {
    }
    Registro &r = registro();
    r.trava.lock();  // held until the end: nothing new starts
    r.encerrando = true;
    limpa_tudo(r);
    std::signal(sinal, SIG_DFL);
    sigset_t so_ele;
    sigemptyset(&so_ele);
    sigaddset(&so_ele, sinal);
    pthread_sigmask(SIG_UNBLOCK, &so_ele, nullptr);
    raise(sinal);
    // Reached only if the signal was ignored after all.
    // cppcheck-suppress unreachableCode
    _exit(128 + sinal);
}

// The signals that end the run, but those it was started ignoring (nohup,
// a background job of a shell without job control): they still do not.
sigset_t sinais_de_fim()
{
    sigset_t s;
    sigemptyset(&s);
    for (const int sinal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction antes {};
        if (sigaction(sinal, nullptr, &antes) == 0 && antes.sa_handler != SIG_IGN)
            sigaddset(&s, sinal);
    }
    return s;
}

// The id in a leftover's name, lista-confere.PID.SUFFIX; 0 when it is not
// one.
pid_t pid_do_nome(const char *nome)
{
    const size_t n = std::strlen(kPrefixoDosRestos);
    if (std::strncmp(nome, kPrefixoDosRestos, n) != 0)
        return 0;
    char *fim = nullptr;
    const long pid = std::strtol(nome + n, &fim, 10);
    if (fim == nome + n || *fim != '.' || fim[1] == '\0' || pid <= 0 || pid > 0x3fffffff)
        return 0;
    return static_cast<pid_t>(pid);
}

bool morto(pid_t pid)
{
    return pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH;
}

// Whether a run could have left a folder of this owner: one of the user's
// own; as root, root's or a sandbox's, whose user id no account has.
bool deixado_por_uma_execucao(uid_t dono)
{
    if (dono == geteuid())
        return true;
    return geteuid() == 0 && getpwuid(dono) == nullptr;
}

template <typename Remove> int remove_os_de_mortos(const std::string &pasta, Remove remove)
{
    int removidos = 0;
    DIR *d = opendir(pasta.c_str());
    if (d == nullptr)
        return 0;
    while (const dirent *e = readdir(d)) {
        const pid_t pid = pid_do_nome(e->d_name);
        if (pid == 0 || !morto(pid))
            continue;
        const std::string caminho = pasta + "/" + e->d_name;
        struct stat st {};
        if (lstat(caminho.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !deixado_por_uma_execucao(st.st_uid))
            continue;
        if (remove(caminho))
            ++removidos;
    }
    closedir(d);
    return removidos;
}

}  // namespace

void prepara_a_limpeza()
{
    namespace_proprio = entra_num_namespace_de_montagem();
    const sigset_t sinais = sinais_de_fim();
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
    std::thread(espera_os_sinais, sinais).detach();
    std::vector<std::string> raizes;
    if (geteuid() == 0)
        raizes.assign(std::begin(kRaizesDosCgroups), std::end(kRaizesDosCgroups));
    remove_restos(pasta_temporaria(), raizes);
}

bool pastas_limitadas()
{
    return namespace_proprio;
}

std::string pasta_temporaria()
{
    const char *tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

bool nova_pasta_de_trabalho(uid_t usuario, gid_t grupo, std::string &pasta)
{
    Registro &r = registro();
    const std::lock_guard<std::mutex> trava(r.trava);
    if (r.encerrando) {
        errno = ECANCELED;
        return false;
    }
    std::string modelo = pasta_temporaria() + "/" + kPrefixoDosRestos + std::to_string(getpid()) + ".XXXXXX";
    if (mkdtemp(modelo.data()) == nullptr)
        return false;
    PastaViva viva{modelo, false};
    const bool troca = geteuid() == 0 && usuario != 0;
    if (namespace_proprio) {
        const std::string opcoes = "size=" + std::to_string(kMegabytesDaPasta) +
                                   "m,nr_inodes=" + std::to_string(kArquivosDaPasta) + ",mode=0700" +
                                   (troca ? ",uid=" + std::to_string(usuario) + ",gid=" + std::to_string(grupo) : "");
        viva.limitada = mount("lista-confere", modelo.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opcoes.c_str()) == 0;
    }
    if (!viva.limitada && troca && chown(modelo.c_str(), usuario, grupo) != 0) {
        const int erro = errno;
        rmdir(modelo.c_str());
        errno = erro;
        return false;
    }
    r.pastas.push_back(viva);
    pasta = modelo;
    return true;
}

void remove_pasta_de_trabalho(const std::string &pasta)
{
    Registro &r = registro();
    const std::lock_guard<std::mutex> trava(r.trava);
    const auto p =
        std::find_if(r.pastas.begin(), r.pastas.end(), [&pasta](const PastaViva &v) { return v.caminho == pasta; });
    if (p == r.pastas.end())
        return;
    remove_arvore(pasta, p->limitada);
    r.pastas.erase(p);
}

bool pasta_e_limitada(const std::string &pasta)
{
    Registro &r = registro();
    const std::lock_guard<std::mutex> trava(r.trava);
    const auto p =
        std::find_if(r.pastas.begin(), r.pastas.end(), [&pasta](const PastaViva &v) { return v.caminho == pasta; });
    return p != r.pastas.end() && p->limitada;
}

pid_t inicia_processo(const std::function<void()> &no_filho)
{
    Registro &r = registro();
    const std::lock_guard<std::mutex> trava(r.trava);
    if (r.encerrando)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        no_filho();
        _exit(127);
    }
    if (pid > 0)
        r.processos.push_back(ProcessoVivo{pid, -1});
    return pid;
}

void anota_init(pid_t processo, pid_t init)
{
    const int pidfd = pidfd_de(init);
    if (pidfd < 0)
        return;
    // The process behind the descriptor is the sandbox's only if its
    // parent is `processo`: its id may have been taken by another one had it
    // ended at once. Read while it lives, /proc tells of the same process.
    if (pai_de(init) != processo || espera_o_fim(pidfd, 0)) {
        close(pidfd);
        return;
    }
    Registro &r = registro();
    const std::lock_guard<std::mutex> trava(r.trava);
    const auto p = std::find_if(r.processos.begin(), r.processos.end(),
                                [processo](const ProcessoVivo &v) { return v.pid == processo && v.init < 0; });
    if (p != r.processos.end()) {
        p->init = pidfd;
        return;
    }
    close(pidfd);
}

bool mata_processo(pid_t processo, int milissegundos)
{
    int init = -1;
    {
        Registro &r = registro();
        const std::lock_guard<std::mutex> trava(r.trava);
        for (const ProcessoVivo &p : r.processos) {
            if (p.pid == processo) {
                mata(p);
                init = p.init >= 0 ? dup(p.init) : -1;
            }
        }
    }
    if (init < 0)
        return false;
    const bool acabou = espera_o_fim(init, milissegundos);
    close(init);
    return acabou;
}

void esquece_processo(pid_t processo)
{
    Registro &r = registro();
    const std::lock_guard<std::mutex> trava(r.trava);
    const auto p = std::find_if(r.processos.begin(), r.processos.end(),
                                [processo](const ProcessoVivo &v) { return v.pid == processo; });
    if (p == r.processos.end())
        return;
    if (p->init >= 0)
        close(p->init);
    r.processos.erase(p);
}

bool cria_cgroup(const std::string &grupo)
{
    Registro &r = registro();
    const std::lock_guard<std::mutex> trava(r.trava);
    if (r.encerrando || mkdir(grupo.c_str(), 0755) != 0)
        return false;
    r.cgroups.push_back(grupo);
    return true;
}

void esquece_cgroup(const std::string &grupo)
{
    remove_o_cgroup(grupo, 1000);
    Registro &r = registro();
    const std::lock_guard<std::mutex> trava(r.trava);
    const auto g = std::find(r.cgroups.begin(), r.cgroups.end(), grupo);
    if (g != r.cgroups.end())
        r.cgroups.erase(g);
}

int remove_restos(const std::string &pasta_temp, const std::vector<std::string> &raizes_dos_cgroups)
{
    int removidos = remove_os_de_mortos(pasta_temp, [](const std::string &caminho) {
        remove_arvore(caminho, false);
        return access(caminho.c_str(), F_OK) != 0;
    });
    for (const std::string &raiz : raizes_dos_cgroups)
        removidos += remove_os_de_mortos(raiz, [](const std::string &grupo) { return remove_o_cgroup(grupo, 1000); });
    return removidos;
}

}  // namespace confere
