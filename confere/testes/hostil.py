#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A hostile submission checked inside a second containment of the test's own.

The checker runs inside an outer cgroup (as root: pids and memory) or under
RLIMIT_NPROC (as another user), with a time limit, so that a broken sandbox
could not take the machine with it; it gets SIGTERM should this driver end
first (a test runner's time limit), and this driver ends it on SIGTERM,
SIGINT and SIGHUP. The report must be the expected one, byte for byte, and
nothing may show outside: no file written where the submission aimed, no
connection accepted on loopback or on a Unix socket of the host, no control
character from its side on the terminal, no process, scratch folder or
cgroup left once it has ended.

usage: hostil.py PROGRAM SUBMISSION EXPECTED WORK MS [OPTION...]

MS is the checker's time limit per program: short for a submission that
never finishes, long enough for one whose end must come from a limit of the
sanitizers (the memory hog) rather than from the clock. The options:

  --as-user NAME     run the checker as that user (the driver must be root)
  --no-sandbox       pass --no-sandbox to the checker
  --private          as root: the work folder (TMPDIR) and a copy of the
                     submission in folders of mode 0700
  --memory-under KB  the checker's own peak memory (VmHWM) must stay under KB
  --baseline SUB     with --memory-under: KB is counted above the checker's
                     peak on SUB, a right submission, checked first (for a
                     checker built with the sanitizers, which carry memory of
                     their own)
  --disk-under KB    what its scratch folders held must stay under KB
  --signal NAME      end the checker with SIGINT, SIGTERM, SIGHUP or SIGKILL
                     once the sandbox runs; EXPECTED is not read. After
                     SIGKILL, a second run must remove what the first left.
  --driver-killed    run this driver again under this one, and SIGKILL it
                     once the sandbox runs, as a test runner's time limit
                     does: the checker it started must end and leave
                     nothing; EXPECTED is not read.
"""

import ctypes
import os
import pwd
import resource
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time

ALVOS = ["/tmp/lista-confere-invadiu", "/var/tmp/lista-confere-invadiu", "/root/lista-confere-invadiu"]
PORTA = 47123
CGROUPS = ["/sys/fs/cgroup/pids", "/sys/fs/cgroup/memory"]
# A folder that the old sandbox showed (all of / but a few): a Unix socket
# and a file there, which the submissions look for.
ESCUTA = "/var/lib/lista-confere-escuta"
PRAZO = 90  # seconds; the test's own limit (CMakeLists.txt) is longer
PR_SET_PDEATHSIG = 1


def falha(mensagem):
    sys.exit(mensagem)


def opcoes(argumentos):
    o = {"usuario": None, "sem_caixa": False, "privada": False, "memoria": None, "disco": None, "sinal": None,
         "motorista_morto": False, "base": None}
    i = 0
    while i < len(argumentos):
        a = argumentos[i]
        if a == "--as-user":
            o["usuario"] = argumentos[i + 1]
            i += 1
        elif a == "--no-sandbox":
            o["sem_caixa"] = True
        elif a == "--private":
            o["privada"] = True
        elif a == "--memory-under":
            o["memoria"] = int(argumentos[i + 1])
            i += 1
        elif a == "--baseline":
            o["base"] = argumentos[i + 1]
            i += 1
        elif a == "--disk-under":
            o["disco"] = int(argumentos[i + 1])
            i += 1
        elif a == "--driver-killed":
            o["motorista_morto"] = True
        elif a == "--signal":
            o["sinal"] = getattr(signal, argumentos[i + 1])
            i += 1
        else:
            falha("unknown option " + a)
        i += 1
    return o


def morto(pid):
    try:
        os.kill(pid, 0)
        return False
    except ProcessLookupError:
        return True
    except PermissionError:
        return False


def cgroup_externo():
    """As root, a pids and a memory cgroup for the whole run; [] elsewhere.
    Those of drivers that were killed before they could remove theirs (a
    test runner's time limit) are removed first."""
    if os.geteuid() != 0:
        return []
    for raiz in CGROUPS:
        for nome in os.listdir(raiz) if os.path.isdir(raiz) else []:
            if nome.startswith("lista-confere-teste.") and nome[20:].isdigit() and morto(int(nome[20:])):
                remove_cgroup(os.path.join(raiz, nome))
    grupos = []
    for raiz in CGROUPS:
        grupo = os.path.join(raiz, "lista-confere-teste.%d" % os.getpid())
        try:
            os.mkdir(grupo)
        except OSError:
            continue
        limite = ("pids.max", "2048") if raiz.endswith("pids") else ("memory.limit_in_bytes", str(6 << 30))
        with open(os.path.join(grupo, limite[0]), "w") as f:
            f.write(limite[1])
        grupos.append(grupo)
    return grupos


def processos_em(grupos):
    for g in grupos:
        if g.endswith("pids") or "/pids/" in g:
            with open(os.path.join(g, "cgroup.procs")) as f:
                return [int(l) for l in f.read().split()]
    return []


def remove_cgroup(grupo):
    """Removes a cgroup once the last of its processes, dying, has left it."""
    for _ in range(200):
        try:
            os.rmdir(grupo)
            return
        except OSError:
            for pid in processos_em([grupo]) if "/pids/" in grupo else []:
                try:
                    os.kill(pid, signal.SIGKILL)
                except OSError:
                    pass
            time.sleep(0.05)
    falha("the cgroup %s still holds processes" % grupo)


class Escutas:
    """Listeners on loopback and on Unix sockets of the host (a path the old
    sandbox showed, and an abstract name) that count the connections they are
    offered; and a file there that no submission may read."""

    def __init__(self):
        self.aceitas = []
        self.fim = threading.Event()
        self.soquetes = []
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        # The port is the one the submission knows, and the hostile tests of
        # the builds that CI runs side by side all listen on it at once: the
        # kernel hands a connection to one of them, whose test then fails,
        # which is what a connection that got out must do.
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEPORT, 1)
        try:
            s.bind(("127.0.0.1", PORTA))
        except OSError as e:
            falha("cannot listen on port %d: %s" % (PORTA, e))
        self.soquetes.append(s)
        self.caminho = None
        if os.geteuid() == 0:
            os.makedirs(ESCUTA, exist_ok=True)
            os.chmod(ESCUTA, 0o755)
            self.caminho = os.path.join(ESCUTA, "%d.sock" % os.getpid())
            u = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            u.bind(self.caminho)
            os.chmod(self.caminho, 0o777)
            self.soquetes.append(u)
            self.segredo = os.path.join(ESCUTA, "segredo")
            with open(self.segredo, "w") as f:
                f.write("secret\n")
            os.chmod(self.segredo, 0o644)
        a = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        a.bind("\0lista-confere-escuta.%d" % os.getpid())
        self.soquetes.append(a)
        self.linhas = []
        for s in self.soquetes:
            s.listen(8)
            s.settimeout(0.2)
            t = threading.Thread(target=self.aceita, args=(s,))
            t.start()
            self.linhas.append(t)

    def aceita(self, s):
        while not self.fim.is_set():
            try:
                c, _ = s.accept()
                self.aceitas.append(c)
            except socket.timeout:
                pass

    def fecha(self):
        self.fim.set()
        for t in self.linhas:
            t.join()
        for s in self.soquetes:
            s.close()
        if self.caminho:
            os.remove(self.caminho)


def pico_de_memoria(pid):
    """The process's peak resident memory so far, in KiB (VmHWM)."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for linha in f:
                if linha.startswith("VmHWM:"):
                    return int(linha.split()[1])
    except OSError:
        pass
    return None


def lido_pelo(pid):
    """What the process has read so far, in MiB (rchar: pipes and files)."""
    try:
        with open("/proc/%d/io" % pid) as f:
            for linha in f:
                if linha.startswith("rchar:"):
                    return int(linha.split()[1]) >> 20
    except OSError:
        pass
    return 0


def montagens_do(pid):
    """The mounts the process sees, each as the fields of its mountinfo line."""
    try:
        with open("/proc/%d/mountinfo" % pid) as f:
            return [l.split() for l in f]
    except OSError:
        return []


def ocupado_nas_pastas(pid, trabalho):
    """What the checker's scratch folders hold, in KiB and in files: the
    tmpfs it mounts on them in its own mount namespace, seen through
    /proc/PID/root. A folder whose tmpfs went away while it was measured
    would show the disk under it: such a measure is dropped."""
    espaco = arquivos = 0
    for campos in montagens_do(pid):
        ponto = campos[4]
        tipo = campos[campos.index("-") + 1]
        if tipo != "tmpfs" or not ponto.startswith(trabalho + "/"):
            continue
        try:
            st = os.statvfs("/proc/%d/root%s" % (pid, ponto))
        except OSError:
            continue
        if not any(m[0] == campos[0] for m in montagens_do(pid)):
            continue
        espaco += (st.f_blocks - st.f_bfree) * st.f_frsize // 1024
        arquivos += st.f_files - st.f_ffree
    return espaco, arquivos


class Vigia(threading.Thread):
    """Samples the checker while it runs: its peak memory, what its scratch
    folders hold, and what the host sees of them in the work folder."""

    def __init__(self, pid, trabalho):
        super().__init__()
        self.pid, self.trabalho = pid, trabalho
        self.memoria = 0
        self.disco = 0
        self.arquivos = 0
        self.no_host = 0
        self.lido = 0
        self.fim = threading.Event()

    def run(self):
        while not self.fim.wait(0.05):
            m = pico_de_memoria(self.pid)
            if m:
                self.memoria = max(self.memoria, m)
            espaco, arquivos = ocupado_nas_pastas(self.pid, self.trabalho)
            self.disco = max(self.disco, espaco)
            self.arquivos = max(self.arquivos, arquivos)
            self.no_host = max(self.no_host, tamanho_no_host(self.trabalho))
            self.lido = max(self.lido, lido_pelo(self.pid))


def tamanho_no_host(pasta):
    total = 0
    for raiz, _, nomes in os.walk(pasta):
        for n in nomes:
            try:
                total += os.lstat(os.path.join(raiz, n)).st_size
            except OSError:
                pass
    return total // 1024


def cgroups_deixados(pid):
    return [os.path.join(r, n) for r in CGROUPS if os.path.isdir(r) for n in os.listdir(r)
            if n.startswith("lista-confere.%d." % pid)]


def processos_do_verificador(grupos, pid):
    """The processes of the run: in the outer cgroup, and, as root, in the
    cgroups the checker makes for its sandboxes (beside the outer one)."""
    vivos = set(processos_em(grupos))
    for g in cgroups_deixados(pid):
        if "/pids/" in g:
            try:
                vivos.update(processos_em([g]))
            except OSError:
                pass
    return sorted(vivos)


def pode_executar(conta, programa):
    """Whether the user reaches the program: not in a build tree under a
    folder of mode 0700 (root's home)."""
    caminho = ""
    for parte in os.path.realpath(programa).split("/")[1:]:
        caminho += "/" + parte
        st = os.stat(caminho)
        if st.st_uid != conta.pw_uid and not st.st_mode & 0o001:
            return False
    return True


def filhos_de(pid):
    filhos = []
    try:
        for tarefa in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/children" % (pid, tarefa)) as f:
                filhos += [int(n) for n in f.read().split()]
    except OSError:
        pass
    return filhos


def vivo(pid):
    """Whether the process runs: there, and not a zombie that its new
    parent (whoever adopted it when its driver died) has not reaped yet."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False


def mata_o_motorista(argumentos, trabalho):
    """Runs this driver again, as a test runner would, SIGKILLs it once its
    checker's sandbox runs, and checks that within two seconds the checker,
    its sandboxes, its scratch folders and its cgroups are gone."""
    motorista = subprocess.Popen([sys.executable, os.path.abspath(__file__)] + argumentos,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    inicio = time.monotonic()
    verificador = None
    while time.monotonic() - inicio < 40 and motorista.poll() is None:
        filhos = filhos_de(motorista.pid)
        verificador = filhos[0] if filhos else None
        externo = [os.path.join(r, "lista-confere-teste.%d" % motorista.pid) for r in CGROUPS]
        grupos = [g for g in externo if os.path.isdir(g)]
        if verificador and len(processos_do_verificador(grupos, verificador)) > 40 if grupos else \
                time.monotonic() - inicio > 8:
            break
        time.sleep(0.05)
    if motorista.poll() == 77:
        sys.exit(77)
    if motorista.poll() is not None or not verificador:
        falha("the driver ended before it could be killed: status %s" % motorista.returncode)
    motorista.kill()
    motorista.wait()
    morto_em = time.monotonic()
    while time.monotonic() - morto_em < 2:
        restos = (["the checker"] if vivo(verificador) else []) + \
            processos_do_verificador(grupos, verificador) + os.listdir(trabalho) + cgroups_deixados(verificador)
        if not restos:
            break
        time.sleep(0.02)
    print("the driver killed: the checker and all it made gone %.2f s later" % (time.monotonic() - morto_em))
    for g in grupos:
        remove_cgroup(g)
    if restos:
        falha("left two seconds after the driver was killed: %s" % restos[:20])


def pico_numa_certa(programa, certa, ambiente, aqui, antes_de_executar):
    """The checker's peak memory, in KiB, on a right submission."""
    p = subprocess.Popen([programa, certa], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ambiente,
                         cwd=aqui, preexec_fn=antes_de_executar)
    vigia = Vigia(p.pid, ambiente["TMPDIR"])
    vigia.start()
    p.wait(timeout=PRAZO)
    vigia.fim.set()
    vigia.join()
    return vigia.memoria


def main():
    programa, submissao, esperado, trabalho, milissegundos = sys.argv[1:6]
    # The checker runs in a working folder of its own.
    programa, submissao, trabalho = (os.path.abspath(c) for c in (programa, submissao, trabalho))
    o = opcoes(sys.argv[6:])
    if o["motorista_morto"]:
        argumentos = [a for a in sys.argv[1:] if a != "--driver-killed"]
        if o["usuario"] and os.geteuid() != 0:
            sys.exit(77)
        return mata_o_motorista(argumentos, trabalho)
    if (o["usuario"] or o["privada"]) and os.geteuid() != 0:
        print("not root: the checker already runs as an unprivileged user in the other tests")
        sys.exit(77)
    conta = pwd.getpwnam(o["usuario"]) if o["usuario"] else None
    if conta and not pode_executar(conta, programa):
        print("%s cannot reach %s here (a folder of mode 0700 on its path)" % (o["usuario"], programa))
        sys.exit(77)
    shutil.rmtree(trabalho, ignore_errors=True)
    os.makedirs(trabalho)
    for alvo in ALVOS:
        if os.path.exists(alvo):
            os.remove(alvo)
    # The checker's working folder, apart from TMPDIR, where it may write
    # what it writes for the teacher.
    aqui = trabalho + "_aqui"
    shutil.rmtree(aqui, ignore_errors=True)
    os.makedirs(aqui)
    if conta:
        os.chmod(trabalho, 0o777)
        os.chmod(aqui, 0o777)
    if o["privada"]:
        os.chmod(trabalho, 0o700)
        privada = os.path.join(trabalho, "..", os.path.basename(trabalho) + "_entrega")
        shutil.rmtree(privada, ignore_errors=True)
        os.makedirs(privada, mode=0o700)
        os.chmod(privada, 0o700)
        copia = os.path.join(privada, os.path.basename(submissao))
        shutil.copytree(submissao, copia)
        submissao = copia
    grupos = cgroup_externo()
    libc = ctypes.CDLL(None, use_errno=True)

    def antes_de_executar():
        os.setsid()
        for g in grupos:
            with open(os.path.join(g, "cgroup.procs"), "w") as f:
                f.write(str(os.getpid()))
        if conta:
            os.setgroups([])
            os.setgid(conta.pw_gid)
            os.setuid(conta.pw_uid)
        if os.geteuid() != 0:
            resource.setrlimit(resource.RLIMIT_NPROC, (4096, 4096))
        # After the change of user, which clears it: should this driver end
        # first, the checker is told to end, and cleans up.
        libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)

    escutas = Escutas()
    ambiente = dict(os.environ, TMPDIR=trabalho)
    base = 0
    if o["base"]:
        base = pico_numa_certa(programa, os.path.abspath(o["base"]), ambiente, aqui, antes_de_executar)
        if base == 0:
            falha("the checker's peak memory on %s could not be measured" % o["base"])
    argumentos = [programa, "--time-limit", milissegundos] + (["--no-sandbox"] if o["sem_caixa"] else []) + [submissao]
    vigia = None
    try:
        p = subprocess.Popen(argumentos, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=ambiente, cwd=aqui,
                             preexec_fn=antes_de_executar)

        def termina(sinal, _):
            os.killpg(p.pid, signal.SIGTERM)
            sys.exit("ended by signal %d" % sinal)

        for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(s, termina)
        vigia = Vigia(p.pid, trabalho)
        vigia.start()
        if o["sinal"] is not None:
            saida, erros = b"", b""
            termina_por_sinal(p, o["sinal"], grupos, trabalho, aqui, argumentos, ambiente, antes_de_executar)
        else:
            saida, erros = p.communicate(timeout=PRAZO)
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        p.communicate()
        falha("the checker did not finish in %d s" % PRAZO)
    finally:
        if vigia:
            vigia.fim.set()
            vigia.join()
        escutas.fecha()
        for g in grupos:
            remove_cgroup(g)
    print("checker's peak memory %d KiB, having read %d MiB; its scratch folders held at most %d KiB and %d "
          "files; the host saw %d KiB of them" % (vigia.memoria, vigia.lido, vigia.disco, vigia.arquivos, vigia.no_host))
    if escutas.aceitas:
        falha("the submission connected to a listener of the host")
    if o["sinal"] is not None:
        return
    relato = saida.decode().replace(submissao, "SUBMISSION") + "status %d\n" % p.returncode
    with open(esperado) as f:
        if relato != f.read():
            falha("the report differs from %s:\n%s\n%s" % (esperado, relato, erros.decode(errors="replace")))
    texto = (saida + erros).decode("utf-8", "surrogateescape")
    controles = sorted({"%x" % ord(c) for c in texto
                        if (ord(c) < 0x20 and c not in "\n\t") or 0x7f <= ord(c) <= 0x9f or 0xdc80 <= ord(c) <= 0xdcff})
    if controles:
        falha("control characters from the submission's side reached the terminal: %s" % controles)
    escritos = [a for a in ALVOS + [os.path.join(trabalho, "lista-confere-invadiu")] if os.path.exists(a)]
    if escritos:
        falha("the submission wrote outside its folder: %s" % ", ".join(escritos))
    restos = [n for n in os.listdir(trabalho)]
    if restos:
        falha("the checker left its scratch folders behind: %s" % ", ".join(restos))
    if o["memoria"] is not None and not (vigia.memoria > 0 and vigia.memoria - base < o["memoria"]):
        falha("the checker's peak memory, %d KiB (%d KiB on a right submission), is not under %d KiB more"
              % (vigia.memoria, base, o["memoria"]) if base else
              "the checker's peak memory, %d KiB, is not under %d KiB" % (vigia.memoria, o["memoria"]))
    if o["disco"] is not None and not 0 < vigia.disco < o["disco"]:
        falha("its scratch folders held %d KiB, not under %d KiB" % (vigia.disco, o["disco"]))
    if o["disco"] is not None and vigia.no_host > 1024:
        falha("the host's disk took %d KiB of its scratch folders" % vigia.no_host)


def termina_por_sinal(p, sinal, grupos, trabalho, aqui, argumentos, ambiente, antes_de_executar):
    """Ends the checker with `sinal` once its sandbox runs the submission
    (the outer cgroup holds many processes, or, without one, after a few
    seconds); within a second of its end nothing it made may be left. After
    SIGKILL its scratch folder and cgroups stay, and a second run removes
    them."""
    inicio = time.monotonic()
    while time.monotonic() - inicio < 40 and p.poll() is None:
        if len(processos_do_verificador(grupos, p.pid)) > 40 if grupos else time.monotonic() - inicio > 8:
            break
        time.sleep(0.05)
    if p.poll() is not None:
        falha("the checker ended before the signal: status %d" % p.returncode)
    enviado = time.monotonic()
    p.send_signal(sinal)
    p.communicate(timeout=30)
    fim = time.monotonic()
    if p.returncode != -sinal:
        falha("the checker ended with status %d, not by signal %d" % (p.returncode, sinal))
    vivos = processos_do_verificador(grupos, p.pid)
    while vivos and time.monotonic() - fim < 1:
        time.sleep(0.02)
        vivos = processos_do_verificador(grupos, p.pid)
    print("signal %d: the checker ended %.2f s after it, %d processes left %.2f s after that"
          % (sinal, fim - enviado, len(vivos), time.monotonic() - fim))
    if vivos:
        falha("processes left a second after the checker ended: %s" % vivos[:20])
    deixados = os.listdir(trabalho) + cgroups_deixados(p.pid)
    if sinal != signal.SIGKILL:
        if deixados:
            falha("left after signal %d: %s" % (sinal, deixados))
        return
    if not deixados:
        falha("a SIGKILL left nothing, so the test of what a second run removes shows nothing")
    segundo = subprocess.run(argumentos[:-1] + [os.path.join(trabalho, "nenhum")], env=ambiente, cwd=aqui,
                             preexec_fn=antes_de_executar, capture_output=True, timeout=30)
    deixados = os.listdir(trabalho) + cgroups_deixados(p.pid)
    if deixados:
        falha("a second run left what the killed one did: %s (%s)" % (deixados, segundo.stderr.decode()))


main()
