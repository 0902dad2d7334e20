#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the reports in this folder again, as lista-confere makes them: the
# faulty module in fontes/ built with the flags a submission is built with,
# in a scratch folder named as the checker names its own, and each fault run
# with the sanitizers' options of a checked run. Each report is kept as
# FAULT.txt, the fault's name as executor.c chooses it.
#   sh refaz.sh
set -eu
aqui=$(cd "$(dirname "$0")" && pwd)
pasta=$(mktemp -d /tmp/lista-confere.XXXXXX)
trap 'rm -rf "$pasta"' EXIT
cp "$aqui"/fontes/* "$pasta"
cd "$pasta"
flags="-g -O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cc $flags -c ListaSequencial.c -o aluno.o
cc $flags -c executor.c -o executor.o
c++ -fsanitize=address,undefined aluno.o executor.o -o executor
c++ $flags ListaSequencial.cpp executor.cpp -o executor_cpp
export ASAN_OPTIONS=detect_leaks=1:hard_rss_limit_mb=256:malloc_limit_mb=256:allocator_may_return_null=1:max_allocation_size_mb=256:halt_on_error=1:symbolize=1:exitcode=86
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86
for falha in $(sed -n 's/.*strcmp(o, "\([a-z_]*\)").*/\1/p' executor.c); do
    ./executor "$falha" > /dev/null 2> "$aqui/$falha.txt" || true
done
./executor_cpp > /dev/null 2> "$aqui/delete_trocado.txt" || true
