#!/bin/sh
# SPDX-License-Identifier: MIT
# A save onto a full disk is refused with the system's reason, the earlier
# file stays byte for byte as it was, and no temporary file is left. The
# disk is a 64 KiB tmpfs, so this needs root; otherwise it is skipped.
#   disco_cheio.sh LISTA SCRATCH_FOLDER [EMULATOR...]
set -u
lista=$1
pasta=$2
shift 2
if [ "$(id -u)" != 0 ]; then
    echo "skipped: mounting a small tmpfs needs root"
    exit 77
fi
rm -rf "$pasta"
mkdir -p "$pasta/disco" || exit 1
if ! mount -t tmpfs -o size=64k tmpfs "$pasta/disco" 2>"$pasta/mount.err"; then
    echo "skipped: cannot mount a tmpfs here: $(cat "$pasta/mount.err")"
    exit 77
fi
trap 'umount "$pasta/disco"' EXIT
cd "$pasta" || exit 1

cat > antes.lista <<'SCRIPT'
cria_lista A
insere_lista_final A 1 "Ana" 1 2 3
salva_lista A disco/turma.csv
SCRIPT
"$@" "$lista" antes.lista > antes.out 2>&1 || { echo "the first save failed:"; cat antes.out; exit 1; }
cp disco/turma.csv turma-antes.csv

# Fill every block that is left.
dd if=/dev/zero of=disco/enche bs=1024 2>/dev/null
[ -s disco/enche ] || { echo "could not fill the disk"; exit 1; }

cat > depois.lista <<'SCRIPT'
carrega_lista A disco/turma.csv
insere_lista_final A 2 "Bia Bia Bia Bia Bia Bia Bia" 4 5 6
insere_lista_final A 3 "Caio Caio Caio Caio Caio Cai" 7 8 9
salva_lista A disco/turma.csv
tamanho_lista A
SCRIPT
status=0
"$@" "$lista" depois.lista > depois.out 2> depois.err || status=$?
falhou=0
if [ "$status" != 1 ]; then echo "exit status $status, expected 1"; falhou=1; fi
printf '1\n1\n1\n3\n' | cmp -s - depois.out || { echo "stdout:"; cat depois.out; falhou=1; }
grep -qx 'depois.lista:4: cannot save disco/turma.csv: No space left on device' depois.err ||
    { echo "stderr:"; cat depois.err; falhou=1; }
cmp disco/turma.csv turma-antes.csv || { echo "the earlier file changed"; falhou=1; }
restos=$(ls -A disco | grep -v -x -e turma.csv -e enche)
[ -z "$restos" ] || { echo "left behind: $restos"; falhou=1; }
[ "$falhou" = 0 ] && echo "refused on a full disk; the earlier file is intact and nothing was left"
exit "$falhou"
