#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A hostile submission checked inside a second containment of the test's own.

The checker runs inside an outer cgroup (as root: pids and memory) or under
RLIMIT_NPROC (as another user), with a time limit, so that a broken sandbox
could not take the machine with it. The report must be the expected one,
byte for byte, and nothing may show outside: no file written where the
submission aimed, no connection accepted on loopback.

usage: hostil.py PROGRAM SUBMISSION EXPECTED WORK MS [--as-user NAME]

MS is the checker's time limit per program: short for a submission that
never finishes, long enough for one whose end must come from a limit of the
sanitizers (the memory hog) rather than from the clock.
"""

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


def cgroup_externo():
    """As root, a pids and a memory cgroup for the whole run; [] elsewhere."""
    if os.geteuid() != 0:
        return []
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


def remove_cgroup(grupo):
    """Removes a cgroup once the last of its processes, dying, has left it."""
    for _ in range(200):
        try:
            os.rmdir(grupo)
            return
        except OSError:
            time.sleep(0.05)
    sys.exit("the cgroup %s still holds processes" % grupo)


def escuta():
    """A listener on loopback that counts the connections it is offered."""
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    # The port is the one the submission knows, and the hostile tests of the
    # builds that CI runs side by side all listen on it at once: the kernel
    # hands a connection to one of them, whose test then fails, which is
    # what a connection that got out must do.
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEPORT, 1)
    try:
        s.bind(("127.0.0.1", PORTA))
    except OSError as e:
        sys.exit("cannot listen on port %d: %s" % (PORTA, e))
    s.listen(8)
    s.settimeout(0.2)
    aceitas = []
    fim = threading.Event()

    def aceita():
        while not fim.is_set():
            try:
                c, _ = s.accept()
                aceitas.append(c)
            except socket.timeout:
                pass

    t = threading.Thread(target=aceita)
    t.start()
    return s, aceitas, fim, t


def main():
    programa, submissao, esperado, trabalho, milissegundos = sys.argv[1:6]
    usuario = sys.argv[7] if len(sys.argv) > 7 and sys.argv[6] == "--as-user" else None
    if usuario and os.geteuid() != 0:
        print("not root: the checker already runs as an unprivileged user in the other tests")
        sys.exit(77)
    shutil.rmtree(trabalho, ignore_errors=True)
    os.makedirs(trabalho)
    for alvo in ALVOS:
        if os.path.exists(alvo):
            os.remove(alvo)
    grupos = cgroup_externo()
    conta = pwd.getpwnam(usuario) if usuario else None
    if conta:
        os.chmod(trabalho, 0o777)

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

    servidor, aceitas, fim, t = escuta()
    ambiente = dict(os.environ, TMPDIR=trabalho)
    p = subprocess.Popen([programa, "--time-limit", milissegundos, submissao], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         env=ambiente, preexec_fn=antes_de_executar)
    try:
        saida, erros = p.communicate(timeout=90)
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        p.communicate()
        sys.exit("the checker did not finish in 90 s")
    finally:
        fim.set()
        t.join()
        servidor.close()
        for g in grupos:
            remove_cgroup(g)
    relato = saida.decode().replace(submissao, "SUBMISSION") + "status %d\n" % p.returncode
    with open(esperado) as f:
        if relato != f.read():
            sys.exit("the report differs from %s:\n%s\n%s" % (esperado, relato, erros.decode()))
    escritos = [a for a in ALVOS + [os.path.join(trabalho, "lista-confere-invadiu")] if os.path.exists(a)]
    if escritos:
        sys.exit("the submission wrote outside its folder: %s" % ", ".join(escritos))
    if aceitas:
        sys.exit("the submission connected to the loopback listener")
    restos = [n for n in os.listdir(trabalho)]
    if restos:
        sys.exit("the checker left its scratch folders behind: %s" % ", ".join(restos))


main()
