#!/bin/sh
# SPDX-License-Identifier: MIT
# The library as a user project meets it, built from scratch in TRABALHO:
#   instalacao.sh arvore      FONTE CONSTRUCAO TRABALHO CC CXX SHARED [PKG_CONFIG]
#       installs the build CONSTRUCAO and builds the examples against the
#       installed tree, through find_package (ListaSequencial::ListaSequencial,
#       and the library's own target, ListaSequencial::ListaSequencial_static
#       for a static build) and through pkg-config (listasequencial or
#       listasequencial_static);
#   instalacao.sh fonte       FONTE CONSTRUCAO TRABALHO CC CXX SHARED
#       builds the examples with the library's source tree inside them,
#       through add_subdirectory and through FetchContent;
#   instalacao.sh projeto_pai FONTE CONSTRUCAO TRABALHO CC CXX SHARED
#       builds and installs a parent project that installs its own targets
#       over the library, and uses it through its own package.
# SHARED is 1 when CONSTRUCAO builds a shared library, and the projects build
# one as well. Every example's output must be its .expected file. cmake is
# $CMAKE.
set -eu
modo=$1 fonte=$2 construcao=$3 trabalho=$4 cc=$5 cxx=$6 pkg_config=${8:-}
cmake=${CMAKE:-cmake}
compiladores="-DCMAKE_C_COMPILER=$cc -DCMAKE_CXX_COMPILER=$cxx"

rm -rf "$trabalho"
mkdir -p "$trabalho"

configura() { # $1: source, $2: build folder, then options
    origem=$1 destino=$2
    shift 2
    # shellcheck disable=SC2086
    "$cmake" -S "$origem" -B "$destino" $compiladores "$@" > "$destino.log" 2>&1 || { cat "$destino.log"; exit 1; }
    "$cmake" --build "$destino" >> "$destino.log" 2>&1 || { cat "$destino.log"; exit 1; }
}

confere_exemplos() { # $1: the folder holding exemplo_c and exemplo_cpp
    "$1/exemplo_c" | cmp - "$fonte/examples/exemplo_c.expected"
    "$1/exemplo_cpp" | cmp - "$fonte/examples/exemplo_cpp.expected"
    echo "examples: $(basename "$1")"
}

compartilhada=OFF alvo=ListaSequencial_static nome_pc=listasequencial_static
if [ "$7" = 1 ]; then
    compartilhada=ON alvo=ListaSequencial nome_pc=listasequencial
fi

case $modo in
arvore)
    prefixo=$trabalho/prefixo
    "$cmake" --install "$construcao" --prefix "$prefixo" > "$trabalho/install.log"
    configura "$fonte/examples" "$trabalho/find_package" -DLISTASEQUENCIAL_VIA=find_package -DCMAKE_PREFIX_PATH="$prefixo"
    confere_exemplos "$trabalho/find_package"
    # Each kind of the library by its own name: the CMake target and the
    # pkg-config name are ListaSequencial and listasequencial for the
    # shared one, ListaSequencial_static and listasequencial_static for the
    # static one.
    configura "$fonte/tests/alvos_instalados" "$trabalho/alvo" -DCMAKE_PREFIX_PATH="$prefixo" \
        -DLISTASEQUENCIAL_ALVOS="$alvo"
    "$trabalho/alvo/exemplo_$alvo" | cmp - "$fonte/examples/exemplo_c.expected"
    echo "examples: against ListaSequencial::$alvo"
    if [ -n "$pkg_config" ]; then
        pc=$(find "$prefixo" -name "$nome_pc.pc")
        [ -n "$pc" ] || { echo "no $nome_pc.pc installed under $prefixo"; exit 1; }
        pc=$(dirname "$pc")
        flags=$(PKG_CONFIG_PATH=$pc "$pkg_config" --cflags --libs "$nome_pc")
        rpath=""
        if [ $compartilhada = ON ]; then
            rpath="-Wl,-rpath,$(PKG_CONFIG_PATH=$pc "$pkg_config" --variable=libdir "$nome_pc")"
        fi
        mkdir -p "$trabalho/pkg-config"
        # shellcheck disable=SC2086
        "$cc" -std=c99 -Wall -Wextra -Werror "$fonte/examples/exemplo.c" $flags $rpath -o "$trabalho/pkg-config/exemplo_c"
        # shellcheck disable=SC2086
        "$cxx" -std=c++17 -Wall -Wextra -Werror "$fonte/examples/exemplo.cpp" $flags $rpath -o "$trabalho/pkg-config/exemplo_cpp"
        confere_exemplos "$trabalho/pkg-config"
    fi
    ;;
fonte)
    for via in add_subdirectory FetchContent; do
        configura "$fonte/examples" "$trabalho/$via" -DLISTASEQUENCIAL_VIA=$via -DBUILD_SHARED_LIBS=$compartilhada
        confere_exemplos "$trabalho/$via"
    done
    ;;
projeto_pai)
    configura "$fonte/examples/projeto_pai" "$trabalho/build" -DBUILD_SHARED_LIBS=$compartilhada \
        -DCMAKE_C_FLAGS="-Wall -Wextra -Werror"
    "$cmake" --install "$trabalho/build" --prefix "$trabalho/prefixo" > "$trabalho/install.log"
    "$trabalho/prefixo/bin/pauta_media" | cmp - "$fonte/examples/projeto_pai/pauta_media.expected"
    configura "$fonte/examples/projeto_pai/consumidor" "$trabalho/consumidor" -DCMAKE_PREFIX_PATH="$trabalho/prefixo"
    "$trabalho/consumidor/consumidor" | cmp - "$fonte/examples/projeto_pai/pauta_media.expected"
    echo "projeto_pai: installed with the library, and used through its own package"
    ;;
*)
    echo "instalacao.sh: unknown mode $modo" >&2
    exit 2
    ;;
esac
