// SPDX-License-Identifier: MIT
#include "relato.h"

#include "idioma.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace confere {

namespace {

using console::para_traduzir;

// Where the report begins and the sanitizer's message on its first line.
struct Inicio {
    // npos stands for "no report found"; resumo_do_relato tests it before it uses the other two
    // fields.
    size_t onde = std::string_view::npos;
    // Chooses the table that explains the message: erros_do_ubsan when true, especies_do_asan when
    // false.
    bool comportamento_indefinido = false;  // UndefinedBehaviorSanitizer's
    // A view into the text given to inicio_do_relato, not a copy, so it is valid only as long as
    // that text is.
    std::string_view mensagem;
};

bool comeca_com(std::string_view texto, std::string_view prefixo)
{
    // substr stops at the end of `texto`, so a text shorter than the prefix compares unequal
    // instead of being read past its end.
    return texto.substr(0, prefixo.size()) == prefixo;
}

bool contem(std::string_view texto, std::string_view parte)
{
    return texto.find(parte) != std::string_view::npos;
}

// "==123==ERROR: AddressSanitizer: heap-buffer-overflow on ..." (and
// "==123==AddressSanitizer: hard rss limit exhausted ..."): the message after
// the sanitizer's name, or empty for another line.
std::string_view mensagem_do_asan(std::string_view linha)
{
    if (!comeca_com(linha, "=="))
        return {};
    // Skips the "==" just matched; the digits that follow are the process number.
    size_t i = 2;
    while (i < linha.size() && std::isdigit(static_cast<unsigned char>(linha[i])) != 0)
        ++i;
    // With i still at 2 there was no digit, which turns away the ruler of "=" signs that
    // AddressSanitizer prints above its report.
    if (i == 2 || !comeca_com(linha.substr(i), "=="))
        return {};
    std::string_view resto = linha.substr(i + 2);
    // The word is optional: "==123==ERROR: AddressSanitizer: x" and "==123==AddressSanitizer: x"
    // both leave "AddressSanitizer: x" for the search below.
    if (comeca_com(resto, "ERROR: "))
        resto.remove_prefix(7);
    // The space after the colon is part of the name, so what is left begins right at the message,
    // as the prefix search in especies_do_asan needs.
    constexpr std::string_view sanitizadores[] = {"AddressSanitizer: ", "LeakSanitizer: "};
    const auto nome = std::find_if(std::begin(sanitizadores), std::end(sanitizadores),
                                   [resto](std::string_view n) { return comeca_com(resto, n); });
    return nome != std::end(sanitizadores) ? resto.substr(nome->size()) : std::string_view{};
}

// Goes line by line and stops at the first line that either sanitizer's form fits, so later
// reports in the same text do not change the summary.
Inicio inicio_do_relato(std::string_view relato)
{
    constexpr std::string_view erro_de_execucao = ": runtime error: ";
    for (size_t linha = 0; linha < relato.size();) {
        // A last line without a line end makes find return npos; min turns that into the end of
        // the text.
        const size_t fim = std::min(relato.find('\n', linha), relato.size());
        const std::string_view texto = relato.substr(linha, fim - linha);
        const std::string_view asan = mensagem_do_asan(texto);
        if (!asan.empty())
            return {linha, false, asan};
        const size_t ub = texto.find(erro_de_execucao);
        // UndefinedBehaviorSanitizer puts the place before the marker and the message after it.
        // From "a.c:27:12: runtime error: division by zero" the message is "division by zero",
        // while `linha` keeps the start of the line, so lugar_no_fonte can still find the place.
        if (ub != std::string_view::npos)
            return {linha, true, texto.substr(ub + erro_de_execucao.size())};
        // Steps over the line end. After a last line without one this is size + 1, which ends the
        // loop as well.
        linha = fim + 1;
    }
    return {};
}

enum class Acesso { leitura, escrita, outro };

// Whether the faulty access read or wrote, as the report's second line says.
Acesso acesso(std::string_view relato)
{
    // Two wordings are looked for: "READ of size 4" comes with a bad access to known memory,
    // "caused by a READ memory access" with a SEGV. The smaller position is the one found first,
    // and npos, the largest size_t, loses to any real position.
    const size_t leitura = std::min(relato.find("READ of size"), relato.find("caused by a READ memory access"));
    const size_t escrita = std::min(relato.find("WRITE of size"), relato.find("caused by a WRITE memory access"));
    // Two different texts cannot begin at the same position, so equal values mean that both are
    // npos and the report names no access.
    if (leitura == escrita)
        return Acesso::outro;
    return leitura < escrita ? Acesso::leitura : Acesso::escrita;
}

// The words for a read, a write, or an access the report does not say.
const char *conforme(Acesso a, const char *leitura, const char *escrita, const char *outro)
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when Acesso gains a value.
    switch (a) {
    case Acesso::leitura: return leitura;
    case Acesso::escrita: return escrita;
    case Acesso::outro: break;
    }
    return outro;
}

// The words for the block the access missed: past its end or before its
// start (older sanitizers say "to the right of" and "to the left of").
const char *fora_do_bloco(std::string_view relato, Acesso a)
{
    if (contem(relato, "bytes after") || contem(relato, "bytes to the right of")) {
        // para_traduzir hands the English text on as it is; resumo_do_relato translates the chosen
        // words once, at its end.
        return conforme(a, para_traduzir("reading past the end of a block"),
                        para_traduzir("writing past the end of a block"),
                        para_traduzir("access past the end of a block"));
    }
    if (contem(relato, "bytes before") || contem(relato, "bytes to the left of")) {
        return conforme(a, para_traduzir("reading before the start of a block"),
                        para_traduzir("writing before the start of a block"),
                        para_traduzir("access before the start of a block"));
    }
    // Reached when the report does not say on which side of the block the address lies.
    return para_traduzir("access outside a block");
}

// A kind of AddressSanitizer's or LeakSanitizer's report: its name, which
// starts the message, and the words for it.
struct Especie {
    // Compared letter by letter with the start of the message and then shown in parentheses, so it
    // must stay exactly as the sanitizer writes it and is not translated.
    std::string_view nome;
    // cppcheck-suppress unusedStructMember ; called through the table below
    const char *(*palavras)(std::string_view relato, Acesso a);
};

// No name here is the start of another, so the order of the entries does not change which one is
// found. "dynamic-stack-buffer-overflow" needs its own entry because the comparison is made at the
// start of the message, where "stack-buffer-overflow" does not match it.
constexpr Especie especies_do_asan[] = {
    {"heap-buffer-overflow", fora_do_bloco},
    {"heap-use-after-free",
     [](std::string_view, Acesso a) {
         return conforme(a, para_traduzir("reading a block already freed"),
                         para_traduzir("writing to a block already freed"),
                         para_traduzir("access to a block already freed"));
     }},
    {"attempting double-free", [](std::string_view, Acesso) { return para_traduzir("memory freed twice"); }},
    {"attempting free on address which was not malloc()-ed",
     [](std::string_view, Acesso) { return para_traduzir("free of an address that malloc did not return"); }},
    {"alloc-dealloc-mismatch",
     [](std::string_view, Acesso) {
         // For example, memory from malloc released with delete.
         return para_traduzir("memory freed in a way that does not match how it was allocated");
     }},
    {"new-delete-type-mismatch",
     [](std::string_view, Acesso) {
         // For example, an object deleted with a size other than the one it was allocated with.
         return para_traduzir("memory freed in a way that does not match how it was allocated");
     }},
    {"stack-buffer-overflow",
     [](std::string_view, Acesso a) {
         return conforme(a, para_traduzir("reading outside a local array"),
                         para_traduzir("writing outside a local array"), para_traduzir("access outside a local array"));
     }},
    {"stack-buffer-underflow",
     [](std::string_view, Acesso a) {
         return conforme(a, para_traduzir("reading outside a local array"),
                         para_traduzir("writing outside a local array"), para_traduzir("access outside a local array"));
     }},
    {"dynamic-stack-buffer-overflow",
     [](std::string_view, Acesso a) {
         return conforme(a, para_traduzir("reading outside a local array"),
                         para_traduzir("writing outside a local array"), para_traduzir("access outside a local array"));
     }},
    {"global-buffer-overflow",
     [](std::string_view, Acesso a) {
         return conforme(a, para_traduzir("reading outside a global array"),
                         para_traduzir("writing outside a global array"),
                         para_traduzir("access outside a global array"));
     }},
    {"stack-use-after-return",
     [](std::string_view, Acesso) { return para_traduzir("use of a local variable that no longer exists"); }},
    {"stack-use-after-scope",
     [](std::string_view, Acesso) { return para_traduzir("use of a local variable that no longer exists"); }},
    {"stack-overflow",
     [](std::string_view, Acesso) { return para_traduzir("the stack ran out, as in a recursion that never ends"); }},
    {"SEGV on unknown address",
     [](std::string_view relato, Acesso a) {
         // The sanitizer adds this hint when the address is close to zero, as when a field is
         // reached through a null pointer: the address is then the field's offset, not 0 itself.
         if (contem(relato, "address points to the zero page")) {
             return conforme(a, para_traduzir("reading through a null pointer"),
                             para_traduzir("writing through a null pointer"),
                             para_traduzir("access through a null pointer"));
         }
         return conforme(a, para_traduzir("reading from an invalid address"),
                         para_traduzir("writing to an invalid address"), para_traduzir("access to an invalid address"));
     }},
    {"FPE on unknown address",
     [](std::string_view, Acesso) { return para_traduzir("an arithmetic error, such as a division by zero"); }},
    {"detected memory leaks", [](std::string_view, Acesso) { return para_traduzir("memory leak"); }},
    {"hard rss limit exhausted", [](std::string_view, Acesso) { return para_traduzir("more memory than allowed"); }},
    {"rss-limit-exceeded", [](std::string_view, Acesso) { return para_traduzir("more memory than allowed"); }},
    {"out of memory", [](std::string_view, Acesso) { return para_traduzir("more memory than allowed"); }},
    {"allocation-size-too-big", [](std::string_view, Acesso) { return para_traduzir("more memory than allowed"); }},
    {"requested allocation size", [](std::string_view, Acesso) { return para_traduzir("more memory than allowed"); }},
    {"calloc-overflow", [](std::string_view, Acesso) { return para_traduzir("more memory than allowed"); }},
    {"memcpy-param-overlap",
     [](std::string_view, Acesso) { return para_traduzir("copying between areas that overlap"); }},
    {"strcpy-param-overlap",
     [](std::string_view, Acesso) { return para_traduzir("copying between areas that overlap"); }},
    {"strncpy-param-overlap",
     [](std::string_view, Acesso) { return para_traduzir("copying between areas that overlap"); }},
    {"negative-size-param",
     [](std::string_view, Acesso) { return para_traduzir("a negative size passed to a function"); }},
};

// The kind of an AddressSanitizer message the table does not know: its
// first words, before an address or a parenthesis.
std::string_view nome_desconhecido(std::string_view mensagem)
{
    // Cuts at whichever mark comes first: "unknown-crash on address 0x10" gives "unknown-crash".
    // With none of the three, min is npos and the whole message is kept.
    return mensagem.substr(0, std::min({mensagem.find(" on "), mensagem.find(" ("), mensagem.find(": ")}));
}

// A kind of UndefinedBehaviorSanitizer's report: a part of its message, and
// the words for it.
struct Erro {
    // Looked for anywhere in the message, since values and types may stand before it, as in "index
    // 100 out of bounds for type 'int [100]'".
    std::string_view parte;
    // cppcheck-suppress unusedStructMember ; read through the table below
    const char *palavras;
};

// The first entry whose part is found wins, so a new part that contains or overlaps an older one
// must be placed with care. The words are plain text, not functions as in Especie, because these
// messages already say whether memory was loaded or stored. "negation of" has its own entry
// because negating the smallest int is reported without the word "overflow".
constexpr Erro erros_do_ubsan[] = {
    {"member access within null pointer", para_traduzir("access through a null pointer")},
    {"reference binding to null pointer", para_traduzir("access through a null pointer")},
    {"store to null pointer", para_traduzir("writing through a null pointer")},
    {"load of null pointer", para_traduzir("reading through a null pointer")},
    {"null pointer passed as argument", para_traduzir("a null pointer passed to a function that does not take one")},
    {"null pointer returned from function", para_traduzir("a null pointer returned where none may be")},
    {"offset to null pointer", para_traduzir("arithmetic on a null pointer")},
    {"pointer index expression", para_traduzir("arithmetic that moves a pointer out of its memory")},
    {"signed integer overflow", para_traduzir("integer overflow")},
    {"negation of", para_traduzir("integer overflow")},
    {"out of bounds for type", para_traduzir("an index outside an array")},
    {"misaligned address", para_traduzir("access at a misaligned address")},
    {"division by zero", para_traduzir("a division by zero")},
    {"shift exponent", para_traduzir("a shift by more bits than the type has")},
    {"left shift of", para_traduzir("a shift by more bits than the type has")},
    {"which is not a valid value for type", para_traduzir("reading a value its type cannot hold")},
    {"is outside the range of representable values", para_traduzir("a number converted to a type that cannot hold it")},
    {"without returning a value", para_traduzir("a function ended without returning its value")},
    {"variable length array bound", para_traduzir("a local array whose size is not positive")},
};

// The message without its addresses ("0x6020000000d4"), which change from
// run to run.
std::string sem_enderecos(std::string_view mensagem)
{
    std::string texto;
    for (size_t i = 0; i < mensagem.size(); ++i) {
        // "0x" is sought at each position, so an address is removed wherever it stands in the
        // message.
        if (comeca_com(mensagem.substr(i), "0x")) {
            size_t fim = i + 2;
            while (fim < mensagem.size() && std::isxdigit(static_cast<unsigned char>(mensagem[fim])) != 0)
                ++fim;
            // Removing an address between two spaces would leave both, so the second goes with it:
            // "misaligned address 0x7f01 for type 'int'" becomes "misaligned address for type
            // 'int'".
            if (!texto.empty() && texto.back() == ' ' && fim < mensagem.size() && mensagem[fim] == ' ')
                ++fim;
            // The loop's own ++i then lands on the first character to keep; fim is at least i + 2,
            // so the scan always moves forward.
            i = fim - 1;
            continue;
        }
        texto += mensagem[i];
    }
    // An address at the end of the message leaves the space that came before it.
    while (!texto.empty() && texto.back() == ' ')
        texto.pop_back();
    return texto;
}

bool digito(char c)
{
    // isdigit takes an unsigned char value or EOF; the cast keeps bytes above 127, such as those
    // of accented letters in a path, from reaching it as negative numbers.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// "file:line" of the first place in `relato` that names `fonte`, as a
// frame ("in f /path/ListaSequencial.c:21") or UndefinedBehaviorSanitizer's
// first line ("ListaSequencial.c:27:12: runtime error") names it; empty when
// none does.
std::string lugar_no_fonte(std::string_view relato, std::string_view fonte)
{
    // An empty name would be found at every position, so it is answered here as "no place".
    if (fonte.empty())
        return {};
    for (size_t i = relato.find(fonte); i != std::string_view::npos; i = relato.find(fonte, i + 1)) {
        // The name must begin a path component or a word: with "Lista.c" as `fonte`,
        // "/tmp/Lista.c:21" counts and "MinhaLista.c:21" does not.
        const bool inteiro =
            i == 0 || relato[i - 1] == '/' || relato[i - 1] == ' ' || relato[i - 1] == '\n' || relato[i - 1] == '(';
        size_t fim = i + fonte.size();
        // The size test comes first because it guards the two reads after it, at fim and fim + 1.
        // A mention without ":" and a digit is passed over and the search goes on.
        if (!inteiro || fim + 1 >= relato.size() || relato[fim] != ':' || !digito(relato[fim + 1]))
            continue;
        ++fim;
        const size_t linha = fim;
        while (fim < relato.size() && digito(relato[fim]))
            ++fim;
        // Stops after the line number, so a column is dropped: "ListaSequencial.c:27:12" gives
        // "ListaSequencial.c:27".
        return std::string(fonte) + ":" + std::string(relato.substr(linha, fim - linha));
    }
    return {};
}

}  // namespace

// For "ListaSequencial.c:27:12: runtime error: load of null pointer of type 'int'" the
// untranslated result is "reading through a null pointer (load of null pointer of type 'int')
// (ListaSequencial.c:27)".
std::string resumo_do_relato(std::string_view relato, std::string_view fonte)
{
    const Inicio inicio = inicio_do_relato(relato);
    if (inicio.onde == std::string_view::npos)
        return {};
    // Drops what was written before the report, so that a program's own output cannot supply the
    // access or the place.
    const std::string_view depois = relato.substr(inicio.onde);
    const char *palavras = nullptr;
    std::string nome;
    if (inicio.comportamento_indefinido) {
        const auto erro = std::find_if(std::begin(erros_do_ubsan), std::end(erros_do_ubsan),
                                       [&inicio](const Erro &e) { return contem(inicio.mensagem, e.parte); });
        // A message no entry matches still gets general words, and its own text follows in
        // parentheses.
        palavras = erro != std::end(erros_do_ubsan) ? erro->palavras : para_traduzir("undefined behaviour");
        // This sanitizer gives its errors no short name, so the message itself serves as one.
        nome = sem_enderecos(inicio.mensagem);
    } else {
        const auto especie = std::find_if(std::begin(especies_do_asan), std::end(especies_do_asan),
                                          [&inicio](const Especie &e) { return comeca_com(inicio.mensagem, e.nome); });
        const bool conhecida = especie != std::end(especies_do_asan);
        // The function gets the text from the report's first line on, not just the message,
        // because the hints it looks for stand on later lines.
        palavras = conhecida ? especie->palavras(depois, acesso(depois)) : para_traduzir("a memory error");
        nome = conhecida ? std::string(especie->nome) : std::string(nome_desconhecido(inicio.mensagem));
    }
    std::string resumo = std::string(console::traduz(palavras)) + " (" + nome + ")";
    const std::string lugar = lugar_no_fonte(depois, fonte);
    if (!lugar.empty())
        resumo += " (" + lugar + ")";
    return resumo;
}

}  // namespace confere
