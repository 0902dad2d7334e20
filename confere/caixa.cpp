// SPDX-License-Identifier: MIT
#include "caixa.h"

#include "limpeza.h"

#include <algorithm>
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
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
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

// What the sandbox shows of the system: /usr, read-only, with the links or
// folders at / that lead into it, the few files of /etc that the dynamic
// loader and the compiler's drivers read, a /dev of its own and a /proc of
// its PID namespace.
const std::vector<std::string> &vista_do_sistema()
{
    static const std::vector<std::string> vista = [] {
        std::vector<std::string> v = {"--ro-bind", "/usr", "/usr"};
        for (const char *nome : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
            struct stat st {};
            if (lstat(nome, &st) != 0)
                continue;
            if (S_ISLNK(st.st_mode)) {
                char alvo[4096] = {};
                const ssize_t n = readlink(nome, alvo, sizeof alvo - 1);
                if (n > 0)
                    v.insert(v.end(), {"--symlink", std::string(alvo, static_cast<size_t>(n)), nome});
            } else if (S_ISDIR(st.st_mode)) {
                v.insert(v.end(), {"--ro-bind", nome, nome});
            }
        }
        for (const char *arquivo : {"/etc/ld.so.cache", "/etc/ld.so.conf", "/etc/ld.so.conf.d", "/etc/alternatives"})
            v.insert(v.end(), {"--ro-bind-try", arquivo, arquivo});
        v.insert(v.end(), {"--dev", "/dev", "--proc", "/proc"});
        return v;
    }();
    return vista;
}

// The descriptor at which the child hands bwrap a pipe for its
// information about the sandbox.
constexpr int kFdDaInformacao = 3;

// Whether the user and group may search the folder.
bool pode_buscar(const struct stat &st, uid_t usuario, gid_t grupo)
{
    if (st.st_uid == usuario)
        return (st.st_mode & S_IXUSR) != 0;
    if (st.st_gid == grupo)
        return (st.st_mode & S_IXGRP) != 0;
    return (st.st_mode & S_IXOTH) != 0;
}

// The outermost folder on the path to `pasta` that the user and group may
// not search; empty when they reach it.
std::string primeira_fechada(const std::string &pasta, uid_t usuario, gid_t grupo)
{
    for (size_t fim = pasta.find('/', 1);; fim = pasta.find('/', fim + 1)) {
        std::string parte = pasta.substr(0, fim);
        struct stat st {};
        if (stat(parte.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return "";
        if (!pode_buscar(st, usuario, grupo))
            return parte;
        if (fim == std::string::npos)
            return "";
    }
}

// As root, the sandbox's user may not reach the folders it is to be shown
// (TMPDIR, the pieces, in a folder of mode 0700, as /root is), and bwrap,
// run by that user, finds them by their paths. So the child, still root,
// makes a mount namespace of its own where they are reached at the same
// paths: a tmpfs over the outermost folder the user may not search, and on
// it the path down to each folder, where the folder is mounted. What the
// tmpfs hides (the rest of /root, say) is hidden from the child alone, which
// is then bwrap, or the unconfined command.
struct Passagem {
    std::vector<std::string> tampas;  // the folders a tmpfs covers
    std::vector<std::string> pastas;  // the folders mounted at their own paths on them
};

Passagem passagem_para(const Caixa &caixa)
{
    Passagem p;
    std::vector<std::string> todas = caixa.leituras;
    todas.insert(todas.begin(), caixa.pasta);
    for (const std::string &pasta : todas) {
        const std::string tampa = primeira_fechada(pasta, caixa.usuario, caixa.grupo);
        if (tampa.empty())
            continue;
        p.pastas.push_back(pasta);
        if (std::find(p.tampas.begin(), p.tampas.end(), tampa) == p.tampas.end())
            p.tampas.push_back(tampa);
    }
    return p;
}

// bwrap's command line: the system's view, the scratch folder, the folders
// it reads; the root of the sandbox, /dev with it, read-only, so that only
// the scratch folder takes what the code writes.
std::vector<std::string> comando_na_caixa(const Caixa &caixa, const std::vector<std::string> &comando,
                                          const std::vector<std::string> &ambiente)
{
    if (caixa.sem_bwrap)
        return comando;
    std::vector<std::string> c = {"bwrap",
                                  "--unshare-all",
                                  "--unshare-user",
                                  "--disable-userns",
                                  "--die-with-parent",
                                  "--new-session",
                                  "--info-fd",
                                  std::to_string(kFdDaInformacao)};
    const std::vector<std::string> &vista = vista_do_sistema();
    c.insert(c.end(), vista.begin(), vista.end());
    c.insert(c.end(), {"--bind", caixa.pasta, caixa.pasta});
    for (const std::string &l : caixa.leituras)
        c.insert(c.end(), {"--ro-bind", l, l});
    c.insert(c.end(), {"--remount-ro", "/dev", "--remount-ro", "/", "--chdir", caixa.pasta, "--clearenv"});
    for (const std::string &a : ambiente) {
        const size_t igual = a.find('=');
        c.insert(c.end(), {"--setenv", a.substr(0, igual), a.substr(igual + 1)});
    }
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

std::vector<char *> ponteiros(std::vector<std::string> &textos)
{
    std::vector<char *> p(textos.size() + 1, nullptr);
    std::transform(textos.begin(), textos.end(), p.begin(), [](std::string &t) { return t.data(); });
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
    // Appended a part at a time: GCC 12 misreads "/" + std::string under
    // C++20 as an overlapping copy (-Wrestrict).
    std::string nome = "/";
    nome.append(kPrefixoDosRestos).append(std::to_string(getpid())).append(".").append(std::to_string(++contador));
    const std::string pids = "/sys/fs/cgroup/pids" + nome;
    if (cria_cgroup(pids)) {
        escreve_em(pids + "/pids.max", std::to_string(limites.processos));
        grupos.push_back(pids);
    }
    const std::string memoria = "/sys/fs/cgroup/memory" + nome;
    if (cria_cgroup(memoria)) {
        escreve_em(memoria + "/memory.limit_in_bytes", std::to_string(limites.megabytes_no_cgroup << 20));
        grupos.push_back(memoria);
    }
    return grupos;
}

// The descriptor `herdado` (or none, at -1) moved to 3, every other one
// above standard error closed.
void so_o_herdado(int herdado)
{
    int primeiro_fechado = 3;
    if (herdado >= 0) {
        dup2(herdado, kFdDaInformacao);
        primeiro_fechado = kFdDaInformacao + 1;
    }
    const int maior = static_cast<int>(sysconf(_SC_OPEN_MAX));
    for (int fd = primeiro_fechado; fd < maior && fd < 4096; ++fd)
        close(fd);
}

// Makes the folder and those above it, up to one that is there.
bool cria_o_caminho(const std::string &pasta)
{
    struct stat st {};
    if (stat(pasta.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const size_t barra = pasta.rfind('/');
    return barra != std::string::npos && barra > 0 && cria_o_caminho(pasta.substr(0, barra)) &&
           mkdir(pasta.c_str(), 0755) == 0;
}

// In the child, as root: the passage made. The folders are opened in the
// child's namespace before the tmpfs hides them.
bool monta_a_passagem(const Passagem &p)
{
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    std::vector<int> abertas;
    for (const std::string &pasta : p.pastas) {
        const int fd = open(pasta.c_str(), O_PATH | O_CLOEXEC);
        if (fd < 0)
            return false;
        abertas.push_back(fd);
    }
    for (const std::string &tampa : p.tampas) {
        if (mount("lista-confere", tampa.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0)
            return false;
    }
    for (size_t i = 0; i < abertas.size(); ++i) {
        const std::string fonte = "/proc/self/fd/" + std::to_string(abertas[i]);
        if (!cria_o_caminho(p.pastas[i]) ||
            mount(fonte.c_str(), p.pastas[i].c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
            return false;
        close(abertas[i]);
    }
    return true;
}

struct Filho {
    const Caixa &caixa;
    const Limites &limites;
    std::vector<std::string> comando;
    std::vector<std::string> ambiente;
    const std::vector<std::string> &cgroups;
    long processos_ja_abertos;
    int entrada, saida, erros, informacao;
    Passagem passagem;
    pid_t pai;
};

// In the child: its signals as a program expects them, its limits, its
// user, its descriptors, then the command.
[[noreturn]] void no_filho(Filho &f)
{
    sigset_t nenhum;
    sigemptyset(&nenhum);
    sigprocmask(SIG_SETMASK, &nenhum, nullptr);
    std::signal(SIGPIPE, SIG_DFL);
    for (const std::string &g : f.cgroups) {
        if (!escreve_em(g + "/cgroup.procs", std::to_string(getpid())))
            _exit(126);
    }
    setsid();
    dup2(f.entrada, STDIN_FILENO);
    dup2(f.saida, STDOUT_FILENO);
    dup2(f.erros, STDERR_FILENO);
    so_o_herdado(f.informacao);
    const Caixa &caixa = f.caixa;
    if (!f.passagem.pastas.empty() && !monta_a_passagem(f.passagem))
        _exit(126);
    const bool troca_de_usuario = geteuid() == 0 && caixa.usuario != 0;
    if (troca_de_usuario && (setgroups(0, nullptr) != 0 || setgid(caixa.grupo) != 0 || setuid(caixa.usuario) != 0))
        _exit(126);
    if (caixa.sem_bwrap) {
        // Unconfined, it runs where the sandbox would, and ends with the
        // checker.
        if (chdir(caixa.pasta.c_str()) != 0 || prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != f.pai)
            _exit(126);
    }
    std::vector<char *> argv = ponteiros(f.comando);
    std::vector<char *> envp = ponteiros(f.ambiente);
    // The limits last, with nothing allocated after them: a checker built
    // with AddressSanitizer cannot map memory under an address-space limit.
    const Limites &limites = f.limites;
    limita(RLIMIT_CPU, static_cast<rlim_t>(limites.segundos_de_cpu));
    limita(RLIMIT_FSIZE, static_cast<rlim_t>(limites.megabytes_de_arquivo) << 20);
    limita(RLIMIT_CORE, 0);
    limita(RLIMIT_NPROC, static_cast<rlim_t>(f.processos_ja_abertos + limites.processos));
    if (limites.megabytes_de_memoria > 0)
        limita(RLIMIT_AS, static_cast<rlim_t>(limites.megabytes_de_memoria) << 20);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
}

void fecha(int &fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// The number after "child-pid": in bwrap's information, 0 when it is not
// there.
pid_t pid_do_init(const std::string &informacao)
{
    const size_t chave = informacao.find("\"child-pid\"");
    if (chave == std::string::npos)
        return 0;
    const size_t dois_pontos = informacao.find(':', chave);
    if (dois_pontos == std::string::npos)
        return 0;
    return static_cast<pid_t>(std::strtol(informacao.c_str() + dois_pontos + 1, nullptr, 10));
}

}  // namespace

Processo::Processo(const Caixa &caixa, const Limites &limites, const std::vector<std::string> &comando,
                   const std::string &arquivo_de_erros, const std::vector<std::string> &ambiente)
    : pasta_(caixa.pasta), na_caixa_(!caixa.sem_bwrap)
{
    int para_ele[2] = {-1, -1};
    int dele[2] = {-1, -1};
    int info[2] = {-1, -1};
    if (pipe2(para_ele, O_CLOEXEC) != 0 || pipe2(dele, O_CLOEXEC) != 0 ||
        (!caixa.sem_bwrap && pipe2(info, O_CLOEXEC) != 0)) {
        for (int *fd : {&para_ele[0], &para_ele[1], &dele[0], &dele[1], &info[0], &info[1]})
            fecha(*fd);
        return;
    }
    int erros = open(arquivo_de_erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool troca_de_usuario = geteuid() == 0 && caixa.usuario != 0;
    // Where the run has no mount namespace of its own it may make none
    // here either.
    const Passagem passagem = troca_de_usuario && pastas_limitadas() ? passagem_para(caixa) : Passagem{};
    usuario_ = troca_de_usuario ? caixa.usuario : getuid();
    processos_ja_abertos_ = processos_do_usuario(usuario_);
    cgroups_ = cgroups_para(limites);
    const std::vector<std::string> env = ambiente_basico(caixa, ambiente);
    Filho filho{caixa,       limites, comando_na_caixa(caixa, comando, env), env,     cgroups_, processos_ja_abertos_,
                para_ele[0], dele[1], erros < 0 ? STDERR_FILENO : erros,     info[1], passagem, getpid()};
    pid_ = inicia_processo([&filho] { no_filho(filho); });
    fecha(para_ele[0]);
    fecha(dele[1]);
    fecha(erros);
    fecha(info[1]);
    entrada_ = para_ele[1];
    saida_ = dele[0];
    if (pid_ > 0 && info[0] >= 0)
        le_o_init(info[0]);
    fecha(info[0]);
    if (pid_ < 0) {
        fecha(entrada_);
        fecha(saida_);
    }
}

// bwrap writes, as the sandbox starts, the id of its first process, whose
// end ends the sandbox: a moment's wait, once, for what the cleanup needs.
void Processo::le_o_init(int info) const
{
    std::string lido;
    const Relogio::time_point inicio = Relogio::now();
    while (lido.find('}') == std::string::npos && lido.size() < 4096) {
        const int resta = 10000 - milissegundos_desde(inicio);
        pollfd p{info, POLLIN, 0};
        if (resta <= 0 || (poll(&p, 1, resta) < 0 && errno != EINTR))
            break;
        char buffer[512];
        const ssize_t n = read(info, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        lido.append(buffer, static_cast<size_t>(n));
    }
    const pid_t init = pid_do_init(lido);
    if (init > 0)
        anota_init(pid_, init);
}

Processo::~Processo()
{
    encerra();
    for (const std::string &g : cgroups_)
        esquece_cgroup(g);
    if (pid_ > 0)
        esquece_processo(pid_);
}

bool Processo::escreve_linha(const std::string &linha) const
{
    if (entrada_ < 0)
        return false;
    const std::string texto = linha + "\n";
    size_t feito = 0;
    // MSG_NOSIGNAL is for sockets: a pipe whose reader has gone raises
    // SIGPIPE, which is blocked here, in this thread alone, and taken back.
    sigset_t pipe_fechado;
    sigemptyset(&pipe_fechado);
    sigaddset(&pipe_fechado, SIGPIPE);
    sigset_t antes;
    pthread_sigmask(SIG_BLOCK, &pipe_fechado, &antes);
    while (feito < texto.size()) {
        const ssize_t n = write(entrada_, texto.data() + feito, texto.size() - feito);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        feito += static_cast<size_t>(n);
    }
    if (feito < texto.size()) {
        const timespec agora{0, 0};
        while (sigtimedwait(&pipe_fechado, nullptr, &agora) > 0) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &antes, nullptr);
    return feito == texto.size();
}

// Reads what is there, waiting at most `milissegundos`: false when nothing
// came (its end, or the time).
bool Processo::le_mais(int milissegundos)
{
    pollfd p{saida_, POLLIN, 0};
    const int r = poll(&p, 1, milissegundos);
    if (r <= 0)
        return r < 0 && errno == EINTR;
    char buffer[65536];
    const ssize_t n = read(saida_, buffer, sizeof buffer);
    if (n < 0)
        return errno == EINTR;
    if (n == 0) {
        fim_da_saida_ = true;
        return false;
    }
    lido_.append(buffer, static_cast<size_t>(n));
    return true;
}

bool Processo::le_linha(std::string &linha, int milissegundos, bool &esgotou, size_t maximo)
{
    esgotou = false;
    const Relogio::time_point inicio = Relogio::now();
    for (;;) {
        if (transbordou_)
            return false;
        const size_t fim = lido_.find('\n');
        if (fim != std::string::npos && fim <= maximo) {
            linha = lido_.substr(0, fim);
            lido_.erase(0, fim + 1);
            return true;
        }
        if (lido_.size() > maximo) {
            transbordou_ = true;
            lido_.clear();
            lido_.shrink_to_fit();
            return false;
        }
        if (fim_da_saida_ || saida_ < 0)
            return false;
        const int resta = milissegundos - milissegundos_desde(inicio);
        if (resta <= 0) {
            esgotou = true;
            return false;
        }
        le_mais(resta);
    }
}

Fim Processo::espera(int milissegundos)
{
    Fim fim;
    if (pid_ <= 0)
        return fim;
    fecha(entrada_);
    const Relogio::time_point inicio = Relogio::now();
    const auto guarda = [&fim, this] {
        const size_t cabe = kSaidaGuardada - std::min(kSaidaGuardada, fim.saida.size());
        fim.saida.append(lido_, 0, std::min(cabe, lido_.size()));
        fim.bytes_descartados += lido_.size() - std::min(cabe, lido_.size());
        lido_.clear();
    };
    guarda();
    while (!fim_da_saida_ && saida_ >= 0) {
        const int resta = milissegundos - milissegundos_desde(inicio);
        if (resta <= 0)
            break;
        le_mais(resta);
        guarda();
    }
    while (!colhido_) {
        const pid_t r = waitpid(pid_, &status_, WNOHANG);
        if (r == pid_) {
            colhido_ = true;
            break;
        }
        if (r < 0 && errno != EINTR)
            break;
        if (milissegundos_desde(inicio) >= milissegundos) {
            encerra();
            fim.disco_cheio = encheu_o_disco();
            return fim;
        }
        usleep(1000);
    }
    fim.terminou = colhido_;
    if (colhido_ && WIFEXITED(status_))
        fim.status = WEXITSTATUS(status_);
    if (colhido_ && WIFSIGNALED(status_))
        fim.sinal = WTERMSIG(status_);
    // bwrap ends with 128 and the signal that ended the command.
    const bool sem_espaco = fim.sinal == SIGXFSZ || (na_caixa_ && fim.status == 128 + SIGXFSZ);
    fim.disco_cheio = sem_espaco || encheu_o_disco();
    return fim;
}

// Whether what the sandbox wrote took its scratch folder to its bound, of
// space or of files. bwrap's own status does not tell a SIGXFSZ of the
// code inside from an exit: the folder does.
bool Processo::encheu_o_disco() const
{
    struct statvfs st {};
    if (!pasta_e_limitada(pasta_) || statvfs(pasta_.c_str(), &st) != 0)
        return false;
    const unsigned long long livres = static_cast<unsigned long long>(st.f_bavail) * st.f_frsize;
    return livres < (256ULL << 10) || st.f_favail < 16;
}

void Processo::encerra()
{
    if (pid_ > 0 && !colhido_) {
        const bool acabou = mata_processo(pid_, 2000);
        while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        colhido_ = true;
        if (!acabou)
            espera_o_fim_dos_processos();
    }
    fecha(entrada_);
    fecha(saida_);
}

// Where bwrap did not say which process is the sandbox's first (it is not
// there, or failed first), the processes of a sandbox that was ended may
// still be dying: until they have gone they still count against
// RLIMIT_NPROC, and the next sandbox of the same user could not start.
// Waits for the user's count to come back, for at most two seconds (other
// sandboxes of the same user may be running).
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

namespace {

std::string primeira_linha(const std::string &texto)
{
    return texto.substr(0, texto.find_first_of("\r\n"));
}

// A kernel setting as the number in its file under `proc`; -1 where there
// is none.
long ajuste_do_kernel(const std::string &proc, const char *nome)
{
    const std::string texto = le_o_comeco(proc + "/" + nome, 32);
    if (texto.empty())
        return -1;
    return std::strtol(texto.c_str(), nullptr, 10);
}

}  // namespace

Recusa classifica_a_recusa(int status, const std::string &erro, const std::string &proc)
{
    if (status == 127 && erro.find("bwrap:") == std::string::npos)
        return Recusa::falta;
    // Where namespaces are refused, bwrap fails at the first step that needs
    // them: making one, writing its maps, or, under AppArmor's restriction
    // (which lets it make one with no capability in it), setting up its
    // loopback device.
    static const char *const do_namespace[] = {"namespace", "uid map", "gid map", "RTM_NEWADDR",
                                               "Operation not permitted"};
    const bool e_do_namespace = std::any_of(std::begin(do_namespace), std::end(do_namespace),
                                            [&erro](const char *p) { return erro.find(p) != std::string::npos; });
    if (!e_do_namespace)
        return Recusa::outra;
    // As root, too: its sandboxes are made by unprivileged users.
    if (ajuste_do_kernel(proc, "kernel/apparmor_restrict_unprivileged_userns") == 1)
        return Recusa::userns_restrito;
    if (ajuste_do_kernel(proc, "user/max_user_namespaces") == 0 ||
        ajuste_do_kernel(proc, "kernel/unprivileged_userns_clone") == 0)
        return Recusa::userns_desligado;
    return Recusa::outra;
}

Recusa recusa_do_bwrap(const Caixa &caixa, std::string &motivo)
{
    const std::string arquivo = caixa.pasta + "/bwrap.txt";
    const Fim fim = executa(caixa, Limites{}, {"true"}, arquivo, 10000);
    if (fim.terminou && fim.status == 0)
        return Recusa::nenhuma;
    const std::string erro = primeira_linha(le_o_comeco(arquivo, 4096));
    motivo = erro.empty() ? "bwrap" : erro;
    return classifica_a_recusa(fim.status, erro);
}

std::string le_o_comeco(const std::string &arquivo, size_t maximo)
{
    std::string texto;
    const int fd = open(arquivo.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return texto;
    char buffer[65536];
    while (texto.size() < maximo) {
        const ssize_t n = read(fd, buffer, std::min(sizeof buffer, maximo - texto.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        texto.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return texto;
}

}  // namespace confere
