// SPDX-License-Identifier: MIT
// Reading and writing the class file.

#include "csv.h"

#include "idioma.h"
#include "registro.h"

#include <charconv>

namespace console {

namespace {

constexpr std::string_view cabecalho = "matricula,nome,n1,n2,n3";
constexpr size_t campos_por_registro = 5;

// Reads one record (a line, or several when a quoted field holds line
// breaks) from texto[i...], as RFC 4180 describes it, with LF or CRLF ends.
class LeitorDeRegistros {
public:
    explicit LeitorDeRegistros(std::string_view texto) : texto_(texto) {}

    bool no_fim() const { return i_ == texto_.size(); }
    long linha() const { return linha_; }

    void pula_bom()
    {
        if (texto_.substr(0, 3) == "\xef\xbb\xbf")
            i_ = 3;
    }

    // Fills `campos`; on a malformed record returns false with `falha` set.
    bool registro(std::vector<std::string> &campos, bool &algum_entre_aspas, FalhaCsv &falha)
    {
        campos.clear();
        algum_entre_aspas = false;
        while (true) {
            campos.emplace_back();
            std::string &campo = campos.back();
            if (i_ < texto_.size() && texto_[i_] == '"') {
                algum_entre_aspas = true;
                if (!entre_aspas(campo, falha))
                    return false;
            } else if (!sem_aspas(campo, falha)) {
                return false;
            }
            if (i_ == texto_.size())
                return true;
            const char c = texto_[i_];
            if (c == ',') {
                ++i_;
                continue;
            }
            if (c == '\n' || (c == '\r' && i_ + 1 < texto_.size() && texto_[i_ + 1] == '\n')) {
                fim_de_linha();
                return true;
            }
            falha = {linha_, traduz("a closing quote must be followed by a comma or the end of the line")};
            return false;
        }
    }

private:
    bool entre_aspas(std::string &campo, FalhaCsv &falha)
    {
        const long abriu = linha_;
        ++i_;
        while (i_ < texto_.size()) {
            const char c = texto_[i_];
            if (c == '"') {
                if (i_ + 1 < texto_.size() && texto_[i_ + 1] == '"') {
                    campo += '"';
                    i_ += 2;
                    continue;
                }
                ++i_;
                return true;
            }
            if (c == '\n')
                ++linha_;
            campo += c;
            ++i_;
        }
        falha = {abriu, traduz("unterminated quoted field")};
        return false;
    }

    bool sem_aspas(std::string &campo, FalhaCsv &falha)
    {
        const size_t inicio = i_;
        while (i_ < texto_.size()) {
            const char c = texto_[i_];
            if (c == ',' || c == '\n')
                break;
            if (c == '\r') {
                if (i_ + 1 < texto_.size() && texto_[i_ + 1] == '\n')
                    break;
                falha = {linha_, traduz("a CR that does not end a line (quote a field that holds one)")};
                return false;
            }
            if (c == '"') {
                falha = {linha_,
                         traduz("a quote inside an unquoted field (quote the whole field and double the quote)")};
                return false;
            }
            ++i_;
        }
        campo.assign(texto_.data() + inicio, i_ - inicio);
        return true;
    }

    // At a LF, or at the CR of a CRLF.
    void fim_de_linha()
    {
        if (texto_[i_] == '\r')
            ++i_;
        if (i_ < texto_.size() && texto_[i_] == '\n')
            ++i_;
        ++linha_;
    }

    std::string_view texto_;
    size_t i_ = 0;
    long linha_ = 1;
};

}  // namespace

namespace {

// The header line, then the records up to the end of the text, into
// `registros`; false at the first fault, with `registros` partly filled.
bool le_registros(LeitorDeRegistros &leitor, std::vector<aluno> &registros, FalhaCsv &falha)
{
    if (leitor.no_fim()) {
        falha = {1, formata(traduz("empty file; the first line must be {1}"), {cabecalho})};
        return false;
    }
    std::vector<std::string> campos;
    bool entre_aspas = false;
    if (!leitor.registro(campos, entre_aspas, falha))
        return false;
    const bool cabecalho_certo = campos.size() == campos_por_registro && campos[0] == "matricula" &&
                                 campos[1] == "nome" && campos[2] == "n1" && campos[3] == "n2" && campos[4] == "n3";
    if (!cabecalho_certo) {
        falha = {1, formata(traduz("the first line must be {1}"), {cabecalho})};
        return false;
    }
    while (!leitor.no_fim()) {
        const long linha = leitor.linha();
        if (!leitor.registro(campos, entre_aspas, falha))
            return false;
        if (campos.size() == 1 && campos[0].empty() && !entre_aspas) {
            falha = {linha, traduz("empty line")};
            return false;
        }
        if (campos.size() != campos_por_registro) {
            falha = {linha, formata(traduz("{1} fields; a record has 5 (matricula,nome,n1,n2,n3)"),
                                    {std::to_string(campos.size())})};
            return false;
        }
        if (registros.size() == CAPACIDADE_LISTA) {
            falha = {linha, formata(traduz("more than {1} records; a list holds at most {1}"),
                                    {std::to_string(CAPACIDADE_LISTA)})};
            return false;
        }
        aluno al;
        std::string motivo;
        if (!registro_de({campos[0], campos[1], campos[2], campos[3], campos[4]}, "nome", MarcaDecimal::ponto, al,
                         motivo)) {
            falha = {linha, motivo};
            return false;
        }
        registros.push_back(al);
    }
    return true;
}

}  // namespace

bool le_csv(std::string_view texto, std::vector<aluno> &registros, FalhaCsv &falha)
{
    registros.clear();
    LeitorDeRegistros leitor(texto);
    leitor.pula_bom();
    if (le_registros(leitor, registros, falha))
        return true;
    registros.clear();
    return false;
}

std::string escreve_csv(const std::vector<aluno> &registros)
{
    std::string saida;
    saida.reserve(cabecalho.size() + 1 + registros.size() * 64);
    saida += cabecalho;
    saida += '\n';
    for (const aluno &al : registros) {
        char buffer[16];
        const auto resultado = std::to_chars(buffer, buffer + sizeof buffer, al.matricula);
        saida.append(buffer, resultado.ptr);
        saida += ',';
        const std::string_view nome = nome_de(al);
        if (nome.find_first_of(",\"\r\n") == std::string_view::npos) {
            saida += nome;
        } else {
            saida += '"';
            for (const char c : nome) {
                if (c == '"')
                    saida += '"';
                saida += c;
            }
            saida += '"';
        }
        for (const float nota : {al.n1, al.n2, al.n3}) {
            saida += ',';
            acrescenta_nota(saida, nota);
        }
        saida += '\n';
    }
    return saida;
}

}  // namespace console
