#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# lista-confere's speed: one right submission on one core, its build
# included, and a class of 60 (the test submissions, over and over) on four.
#   bench/confere.sh [LISTA_CONFERE]      (default: build/lista-confere)
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
programa=${1:-$raiz/build/lista-confere}
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
submissoes=$trabalho/submissoes
cmake -DDESTINO="$submissoes" -P "$raiz/confere/testes/monta_submissoes.cmake"

segundos() {  # the wall-clock seconds of a command, its status ignored
    local inicio fim
    inicio=$(date +%s.%N)
    "$@" > /dev/null 2>&1 || true
    fim=$(date +%s.%N)
    echo "$fim - $inicio" | bc
}

echo "one right submission, one core: $(segundos taskset -c 0 "$programa" "$submissoes/referencia_c") s"
mkdir "$trabalho/turma"
corretas=(referencia_c hostil_escrita hostil_conexao)
erradas=(ordenada_fora_por_um sem_teste_de_nulo cheia_sobrescrita otimizado_sem_decremento consulta_pos_do_zero
    vazamento_em_libera leitura_alem_do_fim aluno_mudado nao_compila)
for i in $(seq 1 60); do
    if [ $((i % 4)) -eq 0 ]; then
        fonte=${erradas[$(((i / 4) % ${#erradas[@]}))]}
    else
        fonte=${corretas[$((i % ${#corretas[@]}))]}
    fi
    cp -r "$submissoes/$fonte" "$trabalho/turma/$(printf '20260%02d' "$i")-Aluno_$i"
done
echo "a class of 60 (45 right, 15 with a planted fault), four cores:" \
    "$(segundos taskset -c 0-3 "$programa" --jobs 4 --csv "$trabalho/turma.csv" --turma "$trabalho/turma") s"
