// SPDX-License-Identifier: MIT
// What a run of the checker makes on the machine (sandboxes, scratch
// folders, cgroups) is registered here while it lives, so that it is all
// ended and removed however the run ends: at its normal end by its owner,
// at SIGINT, SIGTERM or SIGHUP by the thread that waits for them, and, after
// a SIGKILL, by the next run, which finds it by the dead process's id in
// its name.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace confere {

// The prefix of the names of scratch folders and cgroups:
// lista-confere.PID.SUFFIX, PID the run's own.
extern const char *const kPrefixoDosRestos;

// Called first in main, before any thread starts:
// - a mount namespace of the run's own, where it can make one (as root,
//   a mount namespace; as another user, with a user namespace that maps
//   the user to itself), so that each scratch folder is a tmpfs of its own,
//   bounded, that vanishes with the run;
// - SIGINT, SIGTERM and SIGHUP blocked in every thread and awaited by a
//   thread of their own, which ends every sandbox, removes what the run
//   made, and raises the signal again;
// - what dead runs left in TMPDIR and in the cgroups removed.
void prepara_a_limpeza();

// Whether the scratch folders are tmpfs of their own, bounded.
bool pastas_limitadas();

// A new scratch folder, TMPDIR/lista-confere.PID.XXXXXX: a tmpfs of
// kMegabytesDaPasta and kArquivosDaPasta where the run has its mount
// namespace, owned by `usuario` and `grupo` as root. False, with errno,
// when it cannot be made or the run is ending.
bool nova_pasta_de_trabalho(uid_t usuario, gid_t grupo, std::string &pasta);

// Removes a scratch folder made by nova_pasta_de_trabalho, its tmpfs and
// everything in it.
void remove_pasta_de_trabalho(const std::string &pasta);

// Whether a registered scratch folder is a tmpfs of its own.
bool pasta_e_limitada(const std::string &pasta);

// Forks with the registry locked, so that no signal's cleanup misses the
// child: the child runs `no_filho`, which must not return; the parent gets
// the child's pid, registered until esquece_processo. -1 when the fork
// fails or the run is ending.
pid_t inicia_processo(const std::function<void()> &no_filho);

// The sandbox's first process in its PID namespace: when it ends, the
// kernel has ended every other process of the namespace.
void anota_init(pid_t processo, pid_t init);

// Ends a registered process, its process group and its PID namespace at
// once, and waits, at most `milissegundos`, until every process of the
// namespace has gone. True when they have.
bool mata_processo(pid_t processo, int milissegundos);

void esquece_processo(pid_t processo);

// Makes a cgroup, registered: removed by the cleanup should the run end
// before esquece_cgroup removes it.
bool cria_cgroup(const std::string &grupo);
void esquece_cgroup(const std::string &grupo);

// Removes what dead runs left: scratch folders in `pasta_temporaria` and
// cgroups under each of `raizes_dos_cgroups`, named by the id of a process
// that no longer exists. Another user's are left alone but by root.
// Returns how many it removed.
int remove_restos(const std::string &pasta_temporaria, const std::vector<std::string> &raizes_dos_cgroups);

// Where the scratch folders go: TMPDIR, else /tmp.
std::string pasta_temporaria();

}  // namespace confere
