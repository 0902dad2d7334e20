#!/bin/sh
# SPDX-License-Identifier: MIT
# Saves and loads as a user without privileges, with the program and its
# files in a fresh folder that user can reach. A save that could not stand
# for the earlier file whole is refused with its reason and exit status 1:
# the earlier file keeps its bytes, owner and mode, and nothing is left
# beside it. A save to a long name succeeds; a load of a FIFO that no one
# writes is refused at once.
#   permissoes.sh MODE LISTA [EMULATOR...]
# MODE proprio: what one user sets up alone (a read-only file, a hard link,
#   a long name, a FIFO), as this user, or as an unprivileged one when this
#   is root.
# MODE alheio: another user's file, and a file of a group the user is not
#   in; setting them up takes root, so otherwise this is skipped.
set -u
modo=$1
lista=$2
shift 2

# Users and groups by number: no account needs to exist for them.
salvador=48601 # the user who saves, also its own group
outro=48602    # another user, also its own group
turma=48603    # a group both are in
alheio=48604   # a group the saver is not in

root=0
[ "$(id -u)" = 0 ] && root=1
if [ "$modo" = alheio ] && [ "$root" = 0 ]; then
    echo "skipped: giving files to another user takes root"
    exit 77
fi
if [ "$root" = 1 ] && ! command -v setpriv >/dev/null 2>&1; then
    echo "skipped: dropping root needs setpriv (util-linux)"
    exit 77
fi

# In /tmp, which every user may reach, whatever TMPDIR is: a parent of a
# private TMPDIR would keep the saver out.
raiz=$(mktemp -d /tmp/permissoes.XXXXXX) || exit 1
trap 'rm -rf "$raiz"' EXIT
chmod 0755 "$raiz"
cp "$lista" "$raiz/lista" && chmod 0755 "$raiz/lista" || exit 1
# A shared build's library goes beside it: the saver may not reach the build.
mkdir "$raiz/lib"
ldd "$lista" 2>/dev/null | awk '$3 ~ /libListaSequencial/ {print $3}' | while read -r biblioteca; do
    cp "$biblioteca" "$raiz/lib/" && chmod 0755 "$raiz/lib/$(basename "$biblioteca")"
done
export LD_LIBRARY_PATH="$raiz/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
mkdir "$raiz/saida" "$raiz/roteiros"
# A coverage build writes its counts beside its objects, where the saver may
# not write: they go here instead.
mkdir -m 0777 "$raiz/contagens"
export GCOV_PREFIX="$raiz/contagens"

# Runs a command as the saver.
como_salvador() {
    if [ "$root" = 1 ]; then
        setpriv --reuid="$salvador" --regid="$salvador" --groups="$turma" -- "$@"
    else
        "$@"
    fi
}
if ! como_salvador true 2>"$raiz/saida/setpriv"; then
    echo "skipped: cannot run as user $salvador: $(cat "$raiz/saida/setpriv")"
    exit 77
fi

# A folder for one case, the saver's (or OWNER:GROUP's with MODE).
pasta() {
    mkdir "$raiz/$1" || exit 1
    [ "$root" = 1 ] && chown "${2:-$salvador:$salvador}" "$raiz/$1"
    chmod "${3:-0755}" "$raiz/$1"
}

# A class file of one record at FOLDER/NAME, OWNER:GROUP's with MODE.
turma_de() {
    printf 'matricula,nome,n1,n2,n3\n1,Ana,1,2,3\n' >"$raiz/$1/$2"
    [ "$root" = 1 ] && chown "${3:-$salvador:$salvador}" "$raiz/$1/$2"
    chmod "${4:-0644}" "$raiz/$1/$2"
}

falhou=0
erro() {
    echo "$caso: $*"
    falhou=1
}

# Runs SCRIPT, on standard input, in the case's folder as the saver, under
# a time limit so that a load that blocks fails instead of hanging.
#   roda CASE SCRIPT [EMULATOR...]
roda() {
    caso=$1
    printf '%s\n' "$2" >"$raiz/roteiros/$caso"
    shift 2
    status=0
    (cd "$raiz/$caso" && como_salvador timeout 10 "$@" "$raiz/lista") <"$raiz/roteiros/$caso" \
        >"$raiz/saida/$caso.out" 2>"$raiz/saida/$caso.err" || status=$?
    [ "$status" = 124 ] && erro "the program did not return within 10 s"
}

# The file's bytes, owner, group, link count and mode, to compare later.
retrato() {
    { cat "$raiz/$caso/$1" && stat -c '%u:%g %h %a' "$raiz/$caso/$1"; } 2>&1
}

# The refused save's checks: status 1, the one message, the earlier file as
# it was, and no other name in the folder than those given.
confere_recusa() {
    arquivo=$1
    antes=$2
    mensagem=$3
    shift 3
    [ "$status" = 1 ] || erro "exit status $status, expected 1"
    printf '%s\n' "$mensagem" | cmp -s - "$raiz/saida/$caso.err" || erro "stderr: $(cat "$raiz/saida/$caso.err")"
    [ "$(retrato "$arquivo")" = "$antes" ] || erro "the earlier file changed: $(retrato "$arquivo")"
    deixados=$(ls -A "$raiz/$caso" | while read -r nome; do
        for conhecido; do [ "$nome" = "$conhecido" ] && continue 2; done
        echo "$nome"
    done)
    [ -z "$deixados" ] || erro "left behind: $deixados"
}

salva='cria_lista A
insere_lista_final A 2 "Bia" 4 5 6
salva_lista A turma.csv'

# A save over CASE/turma.csv, the file FILE_OWNER's with FILE_MODE in a
# folder FOLDER_OWNER's with FOLDER_MODE (empty: the saver's, and the
# defaults), refused with REASON.
#   recusa_salvar CASE FOLDER_OWNER FOLDER_MODE FILE_OWNER FILE_MODE REASON [EMULATOR...]
recusa_salvar() {
    pasta "$1" "$2" "$3"
    turma_de "$1" turma.csv "$4" "$5"
    caso=$1
    antes=$(retrato turma.csv)
    motivo=$6
    shift 6
    roda "$caso" "$salva" "$@"
    confere_recusa turma.csv "$antes" "<stdin>:3: cannot save turma.csv: $motivo" turma.csv
}

proprio() {
    recusa_salvar so_leitura "" "" "" 0444 "is read-only for you; not replaced" "$@"

    pasta link
    turma_de link turma.csv
    ln "$raiz/link/turma.csv" "$raiz/link/copia.csv"
    caso=link
    antes=$(retrato turma.csv)
    roda link "$salva" "$@"
    confere_recusa turma.csv "$antes" \
        "<stdin>:3: cannot save turma.csv: has more than one hard link; not replaced" turma.csv copia.csv
    [ "$(retrato copia.csv)" = "$antes" ] || erro "the other name changed"

    # 250 bytes, some of them characters of two: saved new, then replaced.
    pasta nome_longo
    longo="$(printf 'n%.0s' $(seq 203))$(printf '\303\251%.0s' $(seq 21))x.csv"
    caso=nome_longo
    roda nome_longo "cria_lista A
salva_lista A $longo
insere_lista_final A 2 \"Bia\" 4 5 6
salva_lista A $longo" "$@"
    [ "$status" = 0 ] || erro "exit status $status: $(cat "$raiz/saida/$caso.err")"
    printf '0\n1\n1\n' | cmp -s - "$raiz/saida/$caso.out" || erro "stdout: $(cat "$raiz/saida/$caso.out")"
    printf 'matricula,nome,n1,n2,n3\n2,Bia,4,5,6\n' | cmp -s - "$raiz/$caso/$longo" || erro "the file holds: $(cat "$raiz/$caso/$longo")"
    [ "$(ls -A "$raiz/$caso")" = "$longo" ] || erro "the folder holds: $(ls -A "$raiz/$caso")"

    pasta fifo
    mkfifo "$raiz/fifo/turma.csv"
    [ "$root" = 1 ] && chown "$salvador:$salvador" "$raiz/fifo/turma.csv"
    caso=fifo
    roda fifo "carrega_lista A turma.csv
listas" "$@"
    [ "$status" = 1 ] || erro "exit status $status, expected 1"
    printf '<stdin>:1: cannot load turma.csv: is not a regular file; not loaded\n' | cmp -s - "$raiz/saida/$caso.err" ||
        erro "stderr: $(cat "$raiz/saida/$caso.err")"
    printf 'no lists\n' | cmp -s - "$raiz/saida/$caso.out" || erro "stdout: $(cat "$raiz/saida/$caso.out")"
    [ -p "$raiz/fifo/turma.csv" ] || erro "the FIFO is gone"
}

alheio() {
    # A folder the class shares, writable by its group, without the sticky
    # bit: its files can be renamed over by any member.
    compartilhada="$outro:$turma"
    recusa_salvar de_outro "$compartilhada" 0775 "$compartilhada" 0664 "belongs to another user; not replaced" "$@"
    recusa_salvar de_outro_so_leitura "$compartilhada" 0775 "$compartilhada" 0644 \
        "is read-only for you; not replaced" "$@"
    recusa_salvar grupo_alheio "" "" "$salvador:$alheio" 0664 "belongs to a group you are not in; not replaced" "$@"

    # The saver's own file of the class's group is replaced, and keeps both.
    pasta do_grupo "$compartilhada" 0775
    turma_de do_grupo turma.csv "$salvador:$turma" 0660
    caso=do_grupo
    roda do_grupo "$salva" "$@"
    [ "$status" = 0 ] || erro "exit status $status: $(cat "$raiz/saida/$caso.err")"
    [ "$(stat -c '%u:%g %a' "$raiz/$caso/turma.csv")" = "$salvador:$turma 660" ] ||
        erro "the new file is $(stat -c '%u:%g %a' "$raiz/$caso/turma.csv")"
    [ "$(ls -A "$raiz/$caso")" = turma.csv ] || erro "the folder holds: $(ls -A "$raiz/$caso")"
}

"$modo" "$@"
if [ "$falhou" = 0 ]; then
    echo "every case refused or saved as expected, as user $(como_salvador id -u)"
fi
exit "$falhou"
