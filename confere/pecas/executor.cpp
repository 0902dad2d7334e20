// SPDX-License-Identifier: MIT
// The runner, linked with a student's module inside the sandbox: it runs the
// programs the checker sends, one step at a time, and answers what each step
// did (protocolo.h). It knows no model and judges nothing.
//
// Standard output and standard error are scratch files that each step
// starts empty, so that whatever an operation writes is seen as that
// operation's; the answers go to the descriptor that was standard output.
// Standard error is a file of the scratch folder, erros.passo, so that a
// sanitizer's report, written there as the process ends, outlives it.
#include "protocolo.h"

#include <cstdio>
#include <fcntl.h>
#include <sanitizer/asan_interface.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

// The sanitizers' allocator, which GCC's headers do not declare.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
extern "C" int __sanitizer_get_ownership(const volatile void *p);
extern "C" size_t __sanitizer_get_allocated_size(const volatile void *p);
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)

namespace {

using protocolo::Leitura;
using protocolo::Lida;
using protocolo::Observacao;
using protocolo::Op;
using protocolo::Passo;

int canal = -1;
std::string nonce;

void escreve(const std::string &linha)
{
    const std::string texto = linha + "\n";
    size_t feito = 0;
    while (feito < texto.size()) {
        const ssize_t n = write(canal, texto.data() + feito, texto.size() - feito);
        if (n <= 0)
            _exit(3);
        feito += static_cast<size_t>(n);
    }
}

void responde(const std::string &tipo, const std::string &resto)
{
    escreve(tipo + " " + protocolo::etiqueta(nonce, tipo + " " + resto) + " " + resto);
}

// What one step writes on a standard stream: a scratch file the stream
// points to, emptied before the step.
class Captura {
public:
    // `fd` becomes the stream's descriptor, and is closed.
    Captura(std::FILE *fluxo, int fd) : fluxo_(fluxo)
    {
        if (fd < 0 || dup2(fd, fileno(fluxo_)) < 0)
            _exit(4);
        close(fd);
    }
    // Emptied only when something was written: a file's truncation costs
    // more than the step it follows.
    void esvazia() const
    {
        std::fflush(fluxo_);
        if (lseek(fileno(fluxo_), 0, SEEK_END) == 0)
            return;
        if (ftruncate(fileno(fluxo_), 0) != 0 || lseek(fileno(fluxo_), 0, SEEK_SET) != 0)
            _exit(4);
    }
    // The bytes written since it was emptied, the first kSaidaGuardada of them.
    size_t escrito(std::string &inicio) const
    {
        std::fflush(fluxo_);
        const off_t fim = lseek(fileno(fluxo_), 0, SEEK_END);
        const size_t total = fim > 0 ? static_cast<size_t>(fim) : 0;
        inicio.assign(std::min(total, protocolo::kSaidaGuardada), '\0');
        const ssize_t lidos = inicio.empty() ? 0 : pread(fileno(fluxo_), inicio.data(), inicio.size(), 0);
        inicio.resize(lidos > 0 ? static_cast<size_t>(lidos) : 0);
        return total;
    }

private:
    std::FILE *fluxo_;
};

// A copy that the sanitizers do not check: a module may poison the records
// past its list's end, which the checker reads and writes all the same.
void copia_crua(void *destino, const void *origem, size_t n)
{
    auto *d = static_cast<volatile unsigned char *>(destino);
    const auto *o = static_cast<const volatile unsigned char *>(origem);
    for (size_t i = 0; i < n; ++i)
        d[i] = o[i];
}

// Whether the list's block holds the count and the 100 records after it:
// a heap block by its size, any other by its bytes being addressable.
bool cabe_uma_lista(const Lista *li, size_t deslocamento)
{
    const size_t tamanho = deslocamento + CAPACIDADE_LISTA * sizeof(aluno);
    if (__sanitizer_get_ownership(li) != 0)
        return __sanitizer_get_allocated_size(li) >= tamanho;
    return __asan_region_is_poisoned(const_cast<Lista *>(li), tamanho) == nullptr;
}

// The lists of one program, and how they are read back.
class Execucao {
public:
    Execucao(Leitura leitura, size_t deslocamento) : leitura_(leitura), deslocamento_(deslocamento) {}

    Observacao passo(const Passo &p)
    {
        Observacao o;
        Lista *li = p.lista < protocolo::kListas ? listas_[p.lista] : nullptr;
        switch (p.op) {
        case Op::cria: cria(p.lista, o); break;
        case Op::libera:
            libera_lista(li);
            if (p.lista < protocolo::kListas)
                listas_[p.lista] = nullptr;
            break;
        case Op::tamanho: o.resultado = tamanho_lista(li); break;
        case Op::cheia: o.resultado = lista_cheia(li); break;
        case Op::vazia: o.resultado = lista_vazia(li); break;
        case Op::insere_final: o.resultado = insere_lista_final(li, p.registro); break;
        case Op::insere_inicio: o.resultado = insere_lista_inicio(li, p.registro); break;
        case Op::insere_ordenada: o.resultado = insere_lista_ordenada(li, p.registro); break;
        case Op::remove: o.resultado = remove_lista(li, p.valor); break;
        case Op::remove_otimizado: o.resultado = remove_lista_otimizado(li, p.valor); break;
        case Op::remove_inicio: o.resultado = remove_lista_inicio(li); break;
        case Op::remove_final: o.resultado = remove_lista_final(li); break;
        case Op::consulta_pos:
        case Op::consulta_mat: consulta(p, li, o); break;
        case Op::imprime: imprime_lista(li); break;
        case Op::define: define(li, p.estado); break;
        }
        return o;
    }

    Lida le(int s) const
    {
        Lida l;
        const Lista *li = listas_[s];
        l.existe = li != nullptr;
        if (!l.existe || leitura_ == Leitura::nenhuma)
            return l;
        if (leitura_ == Leitura::memoria) {
            le_da_memoria(li, l);
        } else {
            le_pelos_leitores(li, l);
        }
        return l;
    }

    void libera_tudo()
    {
        for (Lista *&li : listas_) {
            libera_lista(li);
            li = nullptr;
        }
    }

private:
    void cria(int s, Observacao &o)
    {
        if (s >= protocolo::kListas)
            return;
        Lista *nova = cria_lista();
        o.resultado = nova != nullptr ? 1 : 0;
        for (int outra = 0; outra < protocolo::kListas; ++outra) {
            if (nova != nullptr && outra != s && listas_[outra] == nova)
                o.mesma_que = outra;
        }
        // The slot's earlier list, if any, stays allocated: the program
        // released it first when it meant to.
        listas_[s] = nova;
    }

    static void consulta(const Passo &p, Lista *li, Observacao &o)
    {
        aluno al = protocolo::sentinela();
        o.resultado =
            p.op == Op::consulta_pos ? consulta_lista_pos(li, p.valor, &al) : consulta_lista_mat(li, p.valor, &al);
        o.tem_registro = true;
        o.registro = al;
    }

    void define(Lista *li, const std::vector<aluno> &estado) const
    {
        if (li == nullptr || leitura_ != Leitura::memoria || !cabe_uma_lista(li, deslocamento_))
            return;
        auto *bloco = reinterpret_cast<unsigned char *>(li);
        const auto qtd = static_cast<int32_t>(estado.size());
        copia_crua(bloco, &qtd, sizeof qtd);
        for (size_t k = 0; k < estado.size(); ++k)
            copia_crua(bloco + deslocamento_ + k * sizeof(aluno), &estado[k], sizeof(aluno));
        // The records of the list may be read, whatever the module's own
        // bookkeeping had poisoned before.
        __asan_unpoison_memory_region(bloco, deslocamento_ + estado.size() * sizeof(aluno));
    }

    void le_da_memoria(const Lista *li, Lida &l) const
    {
        if (!cabe_uma_lista(li, deslocamento_)) {
            l.legivel = false;
            return;
        }
        const auto *bloco = reinterpret_cast<const unsigned char *>(li);
        copia_crua(&l.qtd, bloco, sizeof l.qtd);
        if (l.qtd < 0 || l.qtd > CAPACIDADE_LISTA)
            return;
        l.registros.resize(static_cast<size_t>(l.qtd));
        for (size_t k = 0; k < l.registros.size(); ++k)
            copia_crua(&l.registros[k], bloco + deslocamento_ + k * sizeof(aluno), sizeof(aluno));
    }

    static void le_pelos_leitores(const Lista *li, Lida &l)
    {
        l.qtd = tamanho_lista(li);
        for (int32_t pos = 1; pos <= l.qtd && pos <= CAPACIDADE_LISTA; ++pos) {
            aluno al = protocolo::sentinela();
            if (consulta_lista_pos(li, pos, &al) != 1)
                l.falhas.push_back(pos);
            l.registros.push_back(al);
        }
    }

    Lista *listas_[protocolo::kListas] = {};
    Leitura leitura_;
    size_t deslocamento_;
};

// Where the list keeps its records: after the count, at the first offset
// the alignment allows or the next, found as the place where an inserted
// record lands in a list whose count was set to 0 first. 0 when neither
// holds it. The list is not released: libera_lista is one of the
// operations under test, and this runner ends by SIGKILL, with no leak
// check.
size_t deslocamento_dos_dados()
{
    Lista *li = cria_lista();
    if (li == nullptr || !cabe_uma_lista(li, sizeof(int32_t)))
        return 0;
    aluno al = referencia::preenchido(0);
    al.matricula = 0x5a17c3e1;
    std::memcpy(al.nome, "sonda", 6);
    al.n1 = 1.25f;
    using Insercao = int (*)(Lista *, aluno);
    static const Insercao insercoes[] = {insere_lista_final, insere_lista_inicio, insere_lista_ordenada};
    for (const Insercao insere : insercoes) {
        const int32_t zero = 0;
        copia_crua(li, &zero, sizeof zero);
        insere(li, al);
        for (const size_t d : {sizeof(int32_t), 2 * sizeof(int32_t)}) {
            if (!cabe_uma_lista(li, d))
                continue;
            aluno lido;
            copia_crua(&lido, reinterpret_cast<unsigned char *>(li) + d, sizeof lido);
            if (lido.matricula == al.matricula && std::memcmp(lido.nome, al.nome, 6) == 0)
                return d;
        }
    }
    return 0;
}

// A program's line: how lists are read back, the offset of the records,
// whether its lists are released at its end, then its steps.
void executa(const std::string &linha, const Captura &saida, const Captura &erros)
{
    const Leitura leitura = static_cast<Leitura>(linha[0]);
    char *fim = nullptr;
    const auto deslocamento = static_cast<size_t>(std::strtoul(linha.c_str() + 1, &fim, 10));
    const bool libera = std::strtol(fim, &fim, 10) != 0;
    const std::string passos(fim);
    std::vector<Passo> programa;
    if (!protocolo::programa_de_texto(passos, programa))
        _exit(2);
    Execucao e(leitura, deslocamento);
    for (size_t k = 0; k < programa.size(); ++k) {
        escreve("i " + std::to_string(k));
        saida.esvazia();
        erros.esvazia();
        Observacao o = e.passo(programa[k]);
        o.passo = static_cast<int>(k);
        o.bytes_de_saida = saida.escrito(o.saida);
        o.bytes_de_erros = erros.escrito(o.erros);
        // The list the step was on in full, the others (and a list the
        // checker wrote itself) as a hash.
        for (int s = 0; s < protocolo::kListas; ++s) {
            o.listas[s] = e.le(s);
            if (s != programa[k].lista || programa[k].op == Op::define)
                protocolo::resume(o.listas[s]);
        }
        responde("f", protocolo::observacao_em_texto(o));
    }
    escreve("i fim");
    if (libera)
        e.libera_tudo();
    responde("e", std::to_string(programa.size()));
}

}  // namespace

int main()
{
    canal = dup(STDOUT_FILENO);
    if (canal < 0)
        return 2;
    (void)fcntl(canal, F_SETFD, FD_CLOEXEC);
    const Captura saida(stdout, memfd_create("saida", MFD_CLOEXEC));
    const Captura erros(stderr, open("erros.passo", O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!protocolo::sozinho())
        return 5;
    escreve("pronto");
    char buffer[1 << 16];
    std::string linha;
    const auto le_linha = [&]() {
        linha.clear();
        for (;;) {
            if (std::fgets(buffer, sizeof buffer, stdin) == nullptr)
                return !linha.empty();
            linha += buffer;
            if (!linha.empty() && linha.back() == '\n') {
                linha.pop_back();
                return true;
            }
        }
    };
    if (!le_linha())
        return 0;
    nonce = linha;
    while (le_linha()) {
        if (linha == "sonda") {
            responde("sonda", std::to_string(deslocamento_dos_dados()));
        } else if (linha.size() > 2) {
            executa(linha, saida, erros);
        } else {
            return 2;
        }
    }
    return 0;
}
