#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# lista-confere's speed: one right submission on one core, its build
# included, and on four cores a class of 60 made of the test submissions, a
# fifth of which hang, crash or attack the machine.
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
corretas=(referencia_c sem_teste_de_al com_calloc com_new_sem_excecao qtd_depois_dos_dados)
ruins=(laco_sem_fim leitura_alem_do_fim sem_teste_de_nulo libera_duas_vezes hostil_bomba_de_fork hostil_memoria
    hostil_escrita hostil_conexao hostil_saida hostil_disco construtor_responde escreve_no_canal)
for i in $(seq 1 60); do
    if [ $((i % 5)) -eq 0 ]; then
        fonte=${ruins[$(((i / 5) % ${#ruins[@]}))]}
    else
        fonte=${corretas[$((i % ${#corretas[@]}))]}
    fi
    cp -r "$submissoes/$fonte" "$trabalho/turma/$(printf '20260%02d' "$i")-Aluno_$i"
done
echo "a class of 60 (48 right, 12 that hang, crash or attack), four cores:" \
    "$(segundos taskset -c 0-3 "$programa" --jobs 4 --csv "$trabalho/turma.csv" --turma "$trabalho/turma") s"
