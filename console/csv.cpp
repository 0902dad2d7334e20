// SPDX-License-Identifier: MIT
// Reading and writing the class file.

#include "csv.h"

#include "codificacao.h"
#include "idioma.h"
#include "palavras.h"
#include "registro.h"

#include <algorithm>
#include <cstdio>

#include <charconv>

namespace console {

namespace {

constexpr std::string_view cabecalho = "matricula,nome,n1,n2,n3";
constexpr size_t campos_por_registro = 5;

constexpr std::string_view bom = "\xef\xbb\xbf";

// Reads one record (a line, or several when a quoted field holds line
// breaks) from texto[i...], as RFC 4180 describes it with `separador`
// between the fields, with LF or CRLF ends.
class LeitorDeRegistros {
public:
    LeitorDeRegistros(std::string_view texto, char separador) : texto_(texto), separador_(separador) {}

    bool no_fim() const { return i_ == texto_.size(); }
    long linha() const { return linha_; }
    // Whether the last record read ended in CR LF.
    bool terminou_em_crlf() const { return crlf_; }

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
            if (c == separador_) {
                ++i_;
                continue;
            }
            if (c == '\n' || (c == '\r' && i_ + 1 < texto_.size() && texto_[i_ + 1] == '\n')) {
                fim_de_linha();
                return true;
            }
            falha = {linha_, separador_ == ','
                                 ? traduz("a closing quote must be followed by a comma or the end of the line")
                                 : traduz("a closing quote must be followed by a semicolon or the end of the line")};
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
            if (c == separador_ || c == '\n')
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
        crlf_ = texto_.compare(i_, 2, "\r\n") == 0;
        i_ += crlf_ ? 2 : 1;
        ++linha_;
    }

    std::string_view texto_;
    char separador_;
    size_t i_ = 0;
    long linha_ = 1;
    bool crlf_ = false;
};

}  // namespace

namespace {

bool e_o_cabecalho(const std::vector<std::string> &campos)
{
    return campos.size() == campos_por_registro && campos[0] == "matricula" && campos[1] == "nome" &&
           campos[2] == "n1" && campos[3] == "n2" && campos[4] == "n3";
}

// The line of the byte at `offset`.
long linha_de(std::string_view texto, size_t offset)
{
    return 1 + static_cast<long>(std::count(texto.begin(), texto.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The text in UTF-8, after its BOM: as it is, or converted from
// Windows-1252 when it has no BOM and is not UTF-8.
bool em_utf8(std::string_view texto, std::string &convertido, std::string_view &utf8, LeituraCsv &leitura,
             FalhaCsv &falha)
{
    leitura.dialeto.bom = texto.substr(0, bom.size()) == bom;
    if (leitura.dialeto.bom)
        texto.remove_prefix(bom.size());
    const size_t invalido = primeiro_byte_fora_do_utf8(texto);
    if (invalido == std::string_view::npos) {
        utf8 = texto;
        return true;
    }
    if (leitura.dialeto.bom) {
        falha = {linha_de(texto, invalido), traduz("not UTF-8, though the file starts with UTF-8's byte order mark")};
        return false;
    }
    size_t indefinido = 0;
    if (!de_windows_1252(texto, convertido, indefinido)) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(texto[indefinido])));
        falha = {
            linha_de(texto, indefinido),
            formata(traduz("neither UTF-8 nor Windows-1252 (the byte {1} is no character of Windows-1252)"), {byte})};
        return false;
    }
    leitura.windows_1252 = true;
    utf8 = convertido;
    return true;
}

// The header line decides the separator: the one that splits it into the
// five names.
bool le_cabecalho(std::string_view texto, char &separador, LeituraCsv &leitura, FalhaCsv &falha)
{
    if (texto.empty()) {
        falha = {1, formata(traduz("empty file; the first line must be {1}"), {cabecalho})};
        return false;
    }
    std::vector<std::string> campos;
    bool entre_aspas = false;
    FalhaCsv com_virgula;
    for (const char candidato : {',', ';'}) {
        LeitorDeRegistros leitor(texto, candidato);
        FalhaCsv &desta = candidato == ',' ? com_virgula : falha;
        if (leitor.registro(campos, entre_aspas, desta) && e_o_cabecalho(campos)) {
            separador = candidato;
            leitura.dialeto.separador = candidato;
            leitura.dialeto.crlf = leitor.terminou_em_crlf();
            return true;
        }
    }
    // A line that is not even CSV is reported as such.
    falha = com_virgula.motivo.empty() ? FalhaCsv{1, formata(traduz("the first line must be {1}"), {cabecalho})}
                                       : com_virgula;
    return false;
}

// The decimal mark a grade's text uses, or 0 when it has none.
char marca_de(std::string_view nota)
{
    const size_t onde = nota.find_first_of(".,");
    return onde == std::string_view::npos ? '\0' : nota[onde];
}

// The file's decimal mark, as its first grade with a fractional part set it.
struct MarcaDoArquivo {
    char marca = '\0';
    long linha = 0;
};

bool confere_marcas(const std::vector<std::string> &campos, long linha, MarcaDoArquivo &arquivo, FalhaCsv &falha)
{
    for (size_t k = 2; k < campos_por_registro; ++k) {
        const char marca = marca_de(campos[k]);
        if (marca == '\0')
            continue;
        if (arquivo.marca == '\0') {
            arquivo = {marca, linha};
            continue;
        }
        if (marca != arquivo.marca) {
            std::string n = "n";
            n += std::to_string(k - 1);
            falha = {linha, formata(arquivo.marca == ','
                                        ? traduz("{1} {2} has a decimal point, but this file's grades have a decimal "
                                                 "comma (from line {3} on)")
                                        : traduz("{1} {2} has a decimal comma, but this file's grades have a decimal "
                                                 "point (from line {3} on)"),
                                    {n, cita(campos[k]), std::to_string(arquivo.linha)})};
            return false;
        }
    }
    return true;
}

// The records after the header, up to the end of the text, into
// `registros`; false at the first fault, with `registros` partly filled.
bool le_registros(LeitorDeRegistros &leitor, std::vector<aluno> &registros, LeituraCsv &leitura, FalhaCsv &falha)
{
    std::vector<std::string> campos;
    bool entre_aspas = false;
    MarcaDoArquivo marca;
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
        if (!confere_marcas(campos, linha, marca, falha))
            return false;
        aluno al;
        std::string motivo;
        if (!registro_de({campos[0], campos[1], campos[2], campos[3], campos[4]}, "nome", MarcaDecimal::qualquer, al,
                         motivo)) {
            falha = {linha, motivo};
            return false;
        }
        registros.push_back(al);
    }
    leitura.dialeto.marca_decimal = marca.marca != '\0' ? marca.marca : leitura.dialeto.separador == ';' ? ',' : '.';
    return true;
}

// A field as the dialect writes it: quoted when it holds the separator, a
// quote or a line break, with each quote doubled.
void acrescenta_campo(std::string &saida, std::string_view campo, char separador)
{
    const char especiais[] = {separador, '"', '\r', '\n', '\0'};
    if (campo.find_first_of(especiais) == std::string_view::npos) {
        saida += campo;
        return;
    }
    saida += '"';
    for (const char c : campo) {
        if (c == '"')
            saida += '"';
        saida += c;
    }
    saida += '"';
}

}  // namespace

const Dialeto *dialeto_chamado(std::string_view nome)
{
    if (nome == "rfc4180")
        return &rfc4180;
    if (nome == "br")
        return &dialeto_br;
    return nullptr;
}

bool le_csv(std::string_view texto, std::vector<aluno> &registros, FalhaCsv &falha, LeituraCsv *leitura)
{
    registros.clear();
    LeituraCsv lida;
    std::string convertido;
    std::string_view utf8;
    char separador = ',';
    if (!em_utf8(texto, convertido, utf8, lida, falha) || !le_cabecalho(utf8, separador, lida, falha))
        return false;
    LeitorDeRegistros leitor(utf8, separador);
    std::vector<std::string> campos;
    bool entre_aspas = false;
    leitor.registro(campos, entre_aspas, falha);  // the header, read above
    if (!le_registros(leitor, registros, lida, falha)) {
        registros.clear();
        return false;
    }
    if (leitura != nullptr)
        *leitura = lida;
    return true;
}

std::string escreve_csv(const std::vector<aluno> &registros, const Dialeto &dialeto)
{
    const std::string_view fim = dialeto.crlf ? "\r\n" : "\n";
    std::string saida;
    saida.reserve(bom.size() + cabecalho.size() + 2 + registros.size() * 64);
    if (dialeto.bom)
        saida += bom;
    for (const std::string_view nome : {"matricula", "nome", "n1", "n2", "n3"}) {
        if (nome != "matricula")
            saida += dialeto.separador;
        saida += nome;
    }
    saida += fim;
    for (const aluno &al : registros) {
        char buffer[16];
        const auto resultado = std::to_chars(buffer, buffer + sizeof buffer, al.matricula);
        saida.append(buffer, resultado.ptr);
        saida += dialeto.separador;
        acrescenta_campo(saida, nome_de(al), dialeto.separador);
        for (const float n : {al.n1, al.n2, al.n3}) {
            saida += dialeto.separador;
            acrescenta_campo(saida, nota_curta(n, std::string_view(&dialeto.marca_decimal, 1)), dialeto.separador);
        }
        saida += fim;
    }
    return saida;
}

}  // namespace console
