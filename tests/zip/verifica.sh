#!/bin/sh
# SPDX-License-Identifier: MIT
# The Windows release ZIP as its users meet it:
#   verifica.sh ZIP FONTE TRABALHO
# unzips ZIP (made by `cpack --preset zip`) into TRABALHO, made anew, checks
# what it holds, and under wine runs its programs and programs built against
# it: lista_demo.exe and lista.exe copied alone into a folder, a C program
# built with MinGW-w64 against the static library and against the DLL
# (through pkg-config and through the CMake package, each kind by its own
# name), and one built for MSVC's ABI against ListaSequencial.lib. FONTE is
# the source tree (the expected outputs). Needs python3, pkg-config, wine,
# the x86_64-w64-mingw32 compilers, clang, lld-link and llvm-dlltool.
set -eu
zip=$1 fonte=$2 trabalho=$3
cmake=${CMAKE:-cmake}
mingw=x86_64-w64-mingw32

rm -rf "$trabalho"
mkdir -p "$trabalho"
# wine turns the names of a non-UTF-8 locale into the wrong characters; its
# prefix lives here, made on first use.
export LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEPREFIX="$trabalho/wineprefix" WINEDEBUG=-all
unset LANGUAGE LC_MESSAGES WINEPATH || true

falha() {
    echo "verifica.sh: $*" >&2
    exit 1
}

# A Windows program's output with CR LF line ends made LF.
sem_cr() {
    tr -d '\r'
}

# --- what the ZIP holds -------------------------------------------------------------------

# One folder at the top, named as the file; no symbolic link; no
# share/locale; every file a user is promised.
raiz=$(basename "$zip" .zip)
python3 - "$zip" "$raiz" "$fonte/cmake/liblistasequencial1.symbols" "$trabalho" <<'EOF'
import re, stat, sys, zipfile
arquivo, raiz, simbolos, destino = sys.argv[1:]
funcoes = re.findall(r"^ ([A-Za-z_]\w*)@Base ", open(simbolos).read(), re.M)
prometidos = [
    "README.md", "README.pt-BR.md", "LICENSE", "CHANGELOG.md", "lista.html", "doc/console.md",
    "bin/lista.exe", "bin/lista_demo.exe", "bin/libListaSequencial.dll",
    "include/ListaSequencial.h",
    "lib/libListaSequencial_static.a", "lib/libListaSequencial.dll.a", "lib/ListaSequencial.lib",
    "lib/pkgconfig/listasequencial.pc", "lib/pkgconfig/listasequencial_static.pc",
    "lib/cmake/ListaSequencial/ListaSequencialConfig.cmake",
    "lib/cmake/ListaSequencial/ListaSequencialTargets.cmake",
    "lib/cmake/ListaSequencial/ListaSequencial_staticTargets.cmake",
    "share/doc/ListaSequencial/man/index.html",
    "share/doc/ListaSequencial/man/lista.1.html",
    "share/doc/ListaSequencial/man/lista_demo.1.html",
    "share/doc/ListaSequencial/man/ListaSequencial.3.html",
    "share/doc/ListaSequencial/man/pt_BR/index.html",
    "share/doc/ListaSequencial/man/pt_BR/lista.1.html",
] + ["share/doc/ListaSequencial/man/%s.3.html" % f for f in funcoes]
erros = []
nomes = set()
with zipfile.ZipFile(arquivo) as z:
    for info in z.infolist():
        nome = info.filename
        if not nome.startswith(raiz + "/"):
            erros.append("outside the folder %s/: %s" % (raiz, nome))
            continue
        relativo = nome[len(raiz) + 1:]
        nomes.add(relativo.rstrip("/"))
        if stat.S_ISLNK(info.external_attr >> 16):
            erros.append("a symbolic link: " + relativo)
        if relativo.startswith("share/locale"):
            erros.append("a catalogue outside lista.exe: " + relativo)
    erros += ["missing: " + p for p in prometidos if p not in nomes]
    if not erros:
        z.extractall(destino)
for erro in erros:
    print(erro, file=sys.stderr)
sys.exit(1 if erros else 0)
EOF
echo "the ZIP: every promised file in $raiz/, no symbolic link, no share/locale"
z=$trabalho/$raiz

# --- the programs, alone in a folder ----------------------------------------------------------

# They import no DLL of this project or of the compiler's runtime.
sozinhos=$trabalho/sozinhos
mkdir -p "$sozinhos"
for programa in lista.exe lista_demo.exe; do
    cp "$z/bin/$programa" "$sozinhos/"
    importadas=$("$mingw-objdump" -p "$sozinhos/$programa" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '\n' ' ')
    case $importadas in
    *[Ll]ista[Ss]equencial* | *libstdc++* | *libgcc* | *libwinpthread*) falha "$programa imports $importadas" ;;
    esac
    echo "$programa imports only $importadas"
done

status=0
(cd "$sozinhos" && wine lista_demo.exe < /dev/null > demo.raw 2> demo.err) || status=$?
[ "$status" -eq 0 ] || { cat "$sozinhos/demo.err" >&2; falha "lista_demo.exe exited $status"; }
sem_cr < "$sozinhos/demo.raw" | head -c "$(wc -c < "$fonte/referencia/demo.expected")" | cmp - "$fonte/referencia/demo.expected"
echo "lista_demo.exe: the $(wc -l < "$fonte/referencia/demo.expected") expected lines, then: $(tail -n 1 "$sozinhos/demo.raw" | sem_cr)"

# lista.exe runs a script that loads a class with accented names, saves it
# under an accented name, and has a line it refuses, whose message begins
# with the script's name: the class saved is the one loaded, byte for byte,
# and the name in the message is the script's, in UTF-8.
turma=$fonte/tests/console/casos/csv_round_trip/turma.csv.expected
grep -q 'José Conceição' "$turma" || falha "$turma has no accented name"
roda_aula() { # $1: the script's name
    aula=$trabalho/aula_$(printf '%s' "$1" | od -An -tx1 | tr -d ' \n')
    mkdir -p "$aula"
    cp "$turma" "$aula/turma.csv"
    cp "$sozinhos/lista.exe" "$aula/"
    printf '%s\n' 'carrega_lista t turma.csv' 'salva_lista t saída_Łódź.csv' 'mostre t' > "$aula/$1"
    status=0
    (cd "$aula" && wine lista.exe "$1" < /dev/null > saida.txt 2> erros.txt) || status=$?
    [ "$status" -eq 1 ] || { echo "lista.exe $1 exited $status, not 1:"; cat "$aula/erros.txt"; return 1; }
    cmp "$aula/saída_Łódź.csv" "$turma" || return 1
    sem_cr < "$aula/erros.txt" | grep -q "^$1:3: " || { echo "no line begins with $1:3: in"; cat "$aula/erros.txt"; return 1; }
    echo "lista.exe $1: the class saved as loaded, and \"$1:3:\" in UTF-8 in its message"
}
roda_aula aula.lista || falha "lista.exe with a script named in ASCII"
# A name outside the ANSI code page reaches lista.exe whole through Windows'
# wide (UTF-16) command line.
roda_aula aula_Łódź.lista || falha "lista.exe with a script named outside Windows-1252"

# --- C programs built against the unzipped tree ---------------------------------------------

# Each output is examples/exemplo_c.expected; a program built against the
# DLL stops at start (wine's status 53) without the DLL beside it, and runs
# with it.
confere_exemplo() { # $1: the folder, $2: the program
    status=0
    (cd "$1" && wine "$2" < /dev/null > "$2.out" 2> "$2.err") || status=$?
    [ "$status" -eq 0 ] || { cat "$1/$2.err" >&2; falha "$1/$2 exited $status"; }
    sem_cr < "$1/$2.out" | cmp - "$fonte/examples/exemplo_c.expected"
}
confere_com_a_dll() { # $1: the folder, $2: the program
    status=0
    (cd "$1" && wine "$2" < /dev/null > /dev/null 2>&1) || status=$?
    [ "$status" -eq 53 ] || falha "$1/$2 ran with no DLL beside it (status $status): it does not use the DLL"
    cp "$z/bin/libListaSequencial.dll" "$1/"
    confere_exemplo "$1" "$2"
}

# Through pkg-config, each kind by its name, from the tree's own .pc files.
pc() {
    PKG_CONFIG_LIBDIR=$z/lib/pkgconfig PKG_CONFIG_PATH='' pkg-config "$@"
}
for nome in listasequencial_static listasequencial; do
    pasta=$trabalho/pkg-config/$nome
    mkdir -p "$pasta"
    # shellcheck disable=SC2046
    "$mingw-gcc" -std=c99 -Wall -Wextra -Werror "$fonte/examples/exemplo.c" $(pc --cflags --libs "$nome") -o "$pasta/exemplo.exe"
done
confere_exemplo "$trabalho/pkg-config/listasequencial_static" exemplo.exe
confere_com_a_dll "$trabalho/pkg-config/listasequencial" exemplo.exe
echo "a C program through pkg-config: listasequencial_static runs alone, listasequencial with the DLL"

# Through the CMake package: ListaSequencial::ListaSequencial_static and
# ListaSequencial::ListaSequencial.
cm=$trabalho/cmake
"$cmake" -S "$fonte/tests/alvos_instalados" -B "$cm" -DCMAKE_TOOLCHAIN_FILE="$fonte/cmake/mingw-w64-x86_64.cmake" \
    -DListaSequencial_DIR="$z/lib/cmake/ListaSequencial" "-DLISTASEQUENCIAL_ALVOS=ListaSequencial_static;ListaSequencial" \
    -DCMAKE_C_FLAGS="-Wall -Wextra -Werror" > "$cm.log" 2>&1 || { cat "$cm.log"; falha "configuring against the CMake package"; }
"$cmake" --build "$cm" >> "$cm.log" 2>&1 || { cat "$cm.log"; falha "building against the CMake package"; }
confere_exemplo "$cm" exemplo_ListaSequencial_static.exe
confere_com_a_dll "$cm" exemplo_ListaSequencial.exe
echo "a C program through the CMake package: ListaSequencial_static runs alone, ListaSequencial with the DLL"

# ListaSequencial.lib imports each function of the symbols file from the
# DLL, and nothing else.
llvm-nm "$z/lib/ListaSequencial.lib" | sed -n 's/^.* __imp_//p' | sort > "$trabalho/importa.txt"
sed -n 's/^ \([A-Za-z_][A-Za-z0-9_]*\)@Base .*/\1/p' "$fonte/cmake/liblistasequencial1.symbols" | sort |
    diff - "$trabalho/importa.txt" || falha "ListaSequencial.lib does not import exactly the functions of the symbols file"
echo "ListaSequencial.lib imports the $(wc -l < "$trabalho/importa.txt") functions of the symbols file"

# For MSVC's ABI: clang and lld-link against ListaSequencial.lib; msvcrt.dll
# is its C runtime, through an import library of the two functions it calls.
msvc=$trabalho/msvc
mkdir -p "$msvc"
printf '%s\n' 'LIBRARY msvcrt.dll' 'EXPORTS' '    printf' '    exit' > "$msvc/msvcrt.def"
llvm-dlltool -m i386:x86-64 -d "$msvc/msvcrt.def" -l "$msvc/msvcrt.lib"
clang --target=x86_64-pc-windows-msvc -ffreestanding -std=c99 -Wall -Wextra -Werror -O1 -DLISTASEQUENCIAL_SHARED \
    -I"$z/include" -c "$fonte/tests/zip/abi_msvc.c" -o "$msvc/abi_msvc.obj"
lld-link /nologo /entry:inicio /subsystem:console /nodefaultlib "$msvc/abi_msvc.obj" "$z/lib/ListaSequencial.lib" \
    "$msvc/msvcrt.lib" /out:"$msvc/abi_msvc.exe"
status=0
(cd "$msvc" && wine abi_msvc.exe < /dev/null > /dev/null 2>&1) || status=$?
[ "$status" -eq 53 ] || falha "abi_msvc.exe ran with no DLL beside it (status $status)"
cp "$z/bin/libListaSequencial.dll" "$msvc/"
(cd "$msvc" && wine abi_msvc.exe < /dev/null > abi_msvc.out 2> abi_msvc.err) || { cat "$msvc/abi_msvc.err" >&2; falha "abi_msvc.exe failed"; }
sem_cr < "$msvc/abi_msvc.out" | cmp - "$fonte/tests/zip/abi_msvc.expected"
echo "a C program for MSVC's ABI, against ListaSequencial.lib: $(head -n 1 "$msvc/abi_msvc.out" | sem_cr)"

echo "$(basename "$zip"): $(($(wc -c < "$zip") / 1000)) kB"
