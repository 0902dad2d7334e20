// SPDX-License-Identifier: MIT
// The interface as a description, one line a fact: struct aluno's fields
// (type, size, offset), its size, and whether each of the fifteen
// operations is declared with a compatible type. Included after a
// ListaSequencial.h: the checker's own, for the expected description, and a
// student's, in the probe built beside the submission.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace sonda {

template <typename T> std::string tipo()
{
    if (std::is_same<T, int32_t>::value)
        return "int32";
    if (std::is_same<T, float>::value)
        return "float";
    if (std::is_array<T>::value && std::is_same<typename std::remove_extent<T>::type, char>::value)
        return "char[" + std::to_string(std::extent<T>::value) + "]";
    return "other";
}

template <typename T> std::string campo(const char *nome, size_t deslocamento)
{
    return std::string("field ") + nome + " " + tipo<T>() + " size " + std::to_string(sizeof(T)) + " offset " +
           std::to_string(deslocamento) + "\n";
}

// The type the header gives an operation, and the two it may have: as
// specified, and as a course writes it (no const on the list).
template <typename Declarado, typename Especificado, typename SemConst> std::string prototipo(const char *nome)
{
    const bool compativel = std::is_same<Declarado, Especificado>::value || std::is_same<Declarado, SemConst>::value;
    return std::string("function ") + nome + (compativel ? " compatible\n" : " incompatible\n");
}

#define SONDA_CAMPO(c) sonda::campo<decltype(aluno::c)>(#c, offsetof(aluno, c))
#define SONDA_PROTOTIPO(f, especificado, sem_const) sonda::prototipo<decltype(&f), especificado, sem_const>(#f)

inline std::string descricao_da_interface()
{
    return "struct aluno size " + std::to_string(sizeof(aluno)) + "\n" + SONDA_CAMPO(matricula) + SONDA_CAMPO(nome) +
           SONDA_CAMPO(n1) + SONDA_CAMPO(n2) + SONDA_CAMPO(n3) +
           SONDA_PROTOTIPO(cria_lista, Lista * (*)(void), Lista * (*)(void)) +
           SONDA_PROTOTIPO(libera_lista, void (*)(Lista *), void (*)(Lista *)) +
           SONDA_PROTOTIPO(tamanho_lista, int (*)(const Lista *), int (*)(Lista *)) +
           SONDA_PROTOTIPO(lista_cheia, int (*)(const Lista *), int (*)(Lista *)) +
           SONDA_PROTOTIPO(lista_vazia, int (*)(const Lista *), int (*)(Lista *)) +
           SONDA_PROTOTIPO(insere_lista_final, int (*)(Lista *, aluno), int (*)(Lista *, aluno)) +
           SONDA_PROTOTIPO(insere_lista_inicio, int (*)(Lista *, aluno), int (*)(Lista *, aluno)) +
           SONDA_PROTOTIPO(insere_lista_ordenada, int (*)(Lista *, aluno), int (*)(Lista *, aluno)) +
           SONDA_PROTOTIPO(remove_lista, int (*)(Lista *, int32_t), int (*)(Lista *, int)) +
           SONDA_PROTOTIPO(remove_lista_otimizado, int (*)(Lista *, int32_t), int (*)(Lista *, int)) +
           SONDA_PROTOTIPO(remove_lista_inicio, int (*)(Lista *), int (*)(Lista *)) +
           SONDA_PROTOTIPO(remove_lista_final, int (*)(Lista *), int (*)(Lista *)) +
           SONDA_PROTOTIPO(consulta_lista_pos, int (*)(const Lista *, int32_t, aluno *),
                           int (*)(Lista *, int, aluno *)) +
           SONDA_PROTOTIPO(consulta_lista_mat, int (*)(const Lista *, int32_t, aluno *),
                           int (*)(Lista *, int, aluno *)) +
           SONDA_PROTOTIPO(imprime_lista, void (*)(const Lista *), void (*)(Lista *));
}

}  // namespace sonda
