// SPDX-License-Identifier: MIT
// The interface as a description, one line a fact: struct aluno's size, its
// fields (offset, size, type, or missing), and whether each of the fifteen
// operations is declared with a compatible type, with the type it has.
// Included after a ListaSequencial.h: the checker's own, for the expected
// description, and a student's, in the probe built beside the submission;
// confere/interface.h reads the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace sonda {

// A type as C writes it ("int", "const Lista *", "char[30]"), or "?" for one
// the probe does not name.
template <typename T> std::string tipo()
{
    if constexpr (std::is_const<T>::value) {
        return "const " + tipo<typename std::remove_const<T>::type>();
    } else if constexpr (std::is_pointer<T>::value) {
        const std::string base = tipo<typename std::remove_pointer<T>::type>();
        return base + (base.back() == '*' ? "*" : " *");
    } else if constexpr (std::is_array<T>::value) {
        return tipo<typename std::remove_extent<T>::type>() + "[" + std::to_string(std::extent<T>::value) + "]";
    } else if constexpr (std::is_same<T, Lista>::value) {
        return "Lista";
    } else if constexpr (std::is_same<T, aluno>::value) {
        return "aluno";
    } else if constexpr (std::is_same<T, void>::value) {
        return "void";
    } else if constexpr (std::is_same<T, char>::value) {
        return "char";
    } else if constexpr (std::is_same<T, signed char>::value) {
        return "signed char";
    } else if constexpr (std::is_same<T, unsigned char>::value) {
        return "unsigned char";
    } else if constexpr (std::is_same<T, short>::value) {
        return "short";
    } else if constexpr (std::is_same<T, unsigned short>::value) {
        return "unsigned short";
    } else if constexpr (std::is_same<T, int>::value) {
        return "int";
    } else if constexpr (std::is_same<T, unsigned>::value) {
        return "unsigned int";
    } else if constexpr (std::is_same<T, long>::value) {
        return "long";
    } else if constexpr (std::is_same<T, unsigned long>::value) {
        return "unsigned long";
    } else if constexpr (std::is_same<T, long long>::value) {
        return "long long";
    } else if constexpr (std::is_same<T, unsigned long long>::value) {
        return "unsigned long long";
    } else if constexpr (std::is_same<T, float>::value) {
        return "float";
    } else if constexpr (std::is_same<T, double>::value) {
        return "double";
    } else if constexpr (std::is_same<T, long double>::value) {
        return "long double";
    } else if constexpr (std::is_same<T, bool>::value) {
        return "bool";
    } else {
        return "?";
    }
}

// "field NAME offset N size N type TYPE", the type last, as it may hold
// blanks.
template <typename T> std::string campo(const char *nome, size_t deslocamento)
{
    return std::string("field ") + nome + " offset " + std::to_string(deslocamento) + " size " +
           std::to_string(sizeof(T)) + " type " + tipo<T>() + "\n";
}

// A field's line, or "field NAME missing" where aluno has no such member:
// `tem` is callable with an aluno * only when it has one, and `descreve`,
// generic, is instantiated only then.
template <typename A, typename Tem, typename Descreve>
std::string campo_se_houver(const char *nome, Tem, Descreve descreve)
{
    if constexpr (std::is_invocable<Tem, A *>::value)
        return descreve(static_cast<A *>(nullptr));
    else
        return std::string("field ") + nome + " missing\n";
}

// A declaration as C writes it: "int remove_lista(Lista *, int)".
template <typename F> struct Declaracao {
    static std::string de(const char *) { return "?"; }
};
template <typename R, typename... Parametros> struct Declaracao<R (*)(Parametros...)> {
    static std::string de(const char *nome)
    {
        const std::string volta = tipo<R>();
        std::string texto = volta + (volta.back() == '*' ? "" : " ") + nome + "(";
        bool primeiro = true;
        ((texto += (primeiro ? "" : ", ") + tipo<Parametros>(), primeiro = false), ...);
        return texto + (primeiro ? "void)" : ")");
    }
};

// "function NAME compatible SPECIFIED" when the header gives the operation
// one of the two types it may have, as specified or as a course writes it
// (no const on the list); else "function NAME incompatible SPECIFIED;
// declared DECLARED", with the type it gives. The specified declaration is
// written with the header's own Lista and aluno, so a compatible line reads
// the same whichever header the probe is built with.
template <typename Declarado, typename Especificado, typename SemConst> std::string prototipo(const char *nome)
{
    const bool compativel = std::is_same<Declarado, Especificado>::value || std::is_same<Declarado, SemConst>::value;
    const std::string linha = std::string("function ") + nome + (compativel ? " compatible " : " incompatible ") +
                              Declaracao<Especificado>::de(nome);
    return compativel ? linha + "\n" : linha + "; declared " + Declaracao<Declarado>::de(nome) + "\n";
}

#define SONDA_CAMPO(c)                                                                                                 \
    sonda::campo_se_houver<aluno>(                                                                                     \
        #c, [](auto *a) -> decltype((void)a->c) {},                                                                    \
        [](auto *a) {                                                                                                  \
            using A = typename std::remove_pointer<decltype(a)>::type;                                                 \
            return sonda::campo<decltype(A::c)>(#c, offsetof(A, c));                                                   \
        })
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
