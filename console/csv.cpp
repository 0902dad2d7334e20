// SPDX-License-Identifier: MIT
// Reading and writing the class file.

#include "csv.h"

#include "codificacao.h"
#include "idioma.h"
#include "palavras.h"
#include "registro.h"
#include "texto.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <utility>

namespace console {

namespace {

constexpr size_t campos_por_registro = 5;
constexpr std::string_view palavras_do_cabecalho[campos_por_registro] = {"matricula", "nome", "n1", "n2", "n3"};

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

bool comeca_com(std::string_view texto, std::string_view inicio)
{
    return texto.substr(0, inicio.size()) == inicio;
}

std::string em_hexadecimal(char byte)
{
    char texto[8];
    std::snprintf(texto, sizeof texto, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(byte)));
    return texto;
}

// A file that is no CSV text, known by its first bytes.
bool e_texto(std::string_view texto, FalhaCsv &falha)
{
    if (comeca_com(texto, "\xFF\xFE") || comeca_com(texto, "\xFE\xFF")) {
        falha = {1, traduz("a UTF-16 file (Excel's Unicode Text), not UTF-8; save it as CSV UTF-8")};
        return false;
    }
    struct Planilha {
        std::string_view inicio;
        std::string_view extensoes;
    };
    // A zip (xlsx, ods) and an OLE2 compound file (xls).
    const Planilha planilhas[] = {{"PK\x03\x04", ".xlsx, .ods"}, {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", ".xls"}};
    const Planilha *planilha = std::find_if(std::begin(planilhas), std::end(planilhas),
                                            [texto](const Planilha &p) { return comeca_com(texto, p.inicio); });
    if (planilha == std::end(planilhas))
        return true;
    // Translators: {1} is the extensions of the spreadsheet's files, as ".xlsx, .ods".
    falha = {1, formata(traduz("a spreadsheet ({1}), not CSV; save it as CSV UTF-8"), {planilha->extensoes})};
    return false;
}

// A refusal at the character that follows `antes`, the UTF-8 text before
// it: its line, and its column in characters.
FalhaCsv falha_em(std::string_view antes, std::string motivo)
{
    const size_t inicio_da_linha = antes.rfind('\n') + 1;  // 0 on the first line
    return {1 + static_cast<long>(std::count(antes.begin(), antes.end(), '\n')), std::move(motivo),
            1 + static_cast<long>(caracteres(antes.substr(inicio_da_linha)))};
}

// The line of the byte at `offset`.
long linha_de(std::string_view texto, size_t offset)
{
    return 1 + static_cast<long>(std::count(texto.begin(), texto.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The text in UTF-8, after its BOM: as it is, or converted from
// Windows-1252 when it has no BOM and no UTF-8 beyond ASCII.
bool em_utf8(std::string_view texto, std::string &convertido, std::string_view &utf8, LeituraCsv &leitura,
             FalhaCsv &falha)
{
    leitura.dialeto.bom = comeca_com(texto, bom);
    if (leitura.dialeto.bom)
        texto.remove_prefix(bom.size());
    const size_t invalido = primeiro_byte_fora_do_utf8(texto);
    if (invalido == std::string_view::npos) {
        utf8 = texto;
        return true;
    }
    // Everything before the first byte that is not UTF-8 is.
    const std::string_view antes = texto.substr(0, invalido);
    if (leitura.dialeto.bom) {
        falha = falha_em(antes, traduz("not UTF-8, though the file starts with UTF-8's byte order mark"));
        return false;
    }
    if (tem_utf8_de_varios_bytes(texto)) {
        falha = falha_em(antes, formata(traduz("the byte {1} is not UTF-8, but other characters of the file are: "
                                               "it mixes two encodings; save it again as CSV UTF-8"),
                                        {em_hexadecimal(texto[invalido])}));
        return false;
    }
    size_t indefinido = 0;
    if (!de_windows_1252(texto, convertido, indefinido)) {
        falha = falha_em(
            convertido, formata(traduz("neither UTF-8 nor Windows-1252 (the byte {1} is no character of Windows-1252)"),
                                {em_hexadecimal(texto[indefinido])}));
        return false;
    }
    leitura.windows_1252 = true;
    // With no UTF-8 sequence in the text, its first byte past ASCII is the
    // first that is not UTF-8, and the first converted.
    leitura.linha_convertida = linha_de(texto, invalido);
    utf8 = convertido;
    return true;
}

// The letter of U+00C0 to U+00FF in lower case without its accent, or '?'
// for the few that are no accented Latin letter (Æ, ×, ß, ÷...). The block
// repeats itself 32 code points later in lower case.
constexpr std::string_view sem_acento = "aaaaaa?ceeeeiiii?nooooo?ouuuuy??";

// A header word as it is compared: ASCII letters in lower case, and
// accented Latin letters without their accents (Matrícula, MATRICULA).
std::string sem_caixa_nem_acento(std::string_view palavra)
{
    std::string dobrada;
    for (size_t i = 0; i < palavra.size();) {
        char32_t c = 0;
        const size_t n = sequencia_utf8(palavra, i, c);
        if (n == 0) {
            dobrada += palavra[i++];
            continue;
        }
        const char letra = c >= 0xC0 && c <= 0xFF ? sem_acento[(c - 0xC0) % 32] : '?';
        if (c >= 'A' && c <= 'Z') {
            dobrada += static_cast<char>(c - 'A' + 'a');
        } else if (letra != '?') {
            dobrada += letra;
        } else {
            dobrada.append(palavra, i, n);
        }
        i += n;
    }
    return dobrada;
}

// The empty columns that a spreadsheet adds after n3 are left out.
void sem_colunas_vazias_depois_de_n3(std::vector<std::string> &campos)
{
    while (campos.size() > campos_por_registro && campos.back().empty())
        campos.pop_back();
}

bool e_o_cabecalho(std::vector<std::string> campos)
{
    sem_colunas_vazias_depois_de_n3(campos);
    if (campos.size() != campos_por_registro)
        return false;
    for (size_t k = 0; k < campos_por_registro; ++k) {
        if (sem_caixa_nem_acento(campos[k]) != palavras_do_cabecalho[k])
            return false;
    }
    return true;
}

// The first line of a text, without its line end.
std::string_view primeira_linha(std::string_view texto)
{
    std::string_view linha = texto.substr(0, texto.find('\n'));
    if (!linha.empty() && linha.back() == '\r')
        linha.remove_suffix(1);
    return linha;
}

// The separator that a header that is not ours seems to use.
char separador_aparente(std::string_view linha)
{
    return std::count(linha.begin(), linha.end(), ';') > std::count(linha.begin(), linha.end(), ',') ? ';' : ',';
}

// The header line decides the separator: the one that splits it into the
// five names.
bool le_cabecalho(std::string_view texto, char &separador, LeituraCsv &leitura, FalhaCsv &falha)
{
    if (texto.empty()) {
        falha = {1, formata(traduz("empty file; the first line must be {1}"), {cabecalho()})};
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
    if (!com_virgula.motivo.empty()) {
        falha = com_virgula;
        return false;
    }
    const std::string_view linha = primeira_linha(texto);
    falha = {1, formata(traduz("the first line must be {1} (in any case, with or without accents), not {2}"),
                        {cabecalho(separador_aparente(linha)), cita(linha)})};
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
            falha = {linha, formata(arquivo.marca == ','
                                        ? traduz("{1} {2} has a decimal point, but this file's grades have a decimal "
                                                 "comma (from line {3} on)")
                                        : traduz("{1} {2} has a decimal comma, but this file's grades have a decimal "
                                                 "point (from line {3} on)"),
                                    {palavras_do_cabecalho[k], cita(campos[k]), std::to_string(arquivo.linha)})};
            return false;
        }
    }
    return true;
}

// The mark that escreve_csv puts before a name that a spreadsheet would
// evaluate.
constexpr char apostrofo = '\'';

// A line that holds nothing: no field has text, none is quoted.
bool e_vazia(const std::vector<std::string> &campos, bool algum_entre_aspas)
{
    return !algum_entre_aspas &&
           std::all_of(campos.begin(), campos.end(), [](const std::string &campo) { return campo.empty(); });
}

// The records after the header, up to the end of the text, into
// `registros`; false at the first fault, with `registros` partly filled.
bool le_registros(LeitorDeRegistros &leitor, std::vector<aluno> &registros, LeituraCsv &leitura, FalhaCsv &falha)
{
    std::vector<std::string> campos;
    bool entre_aspas = false;
    MarcaDoArquivo marca;
    long primeira_vazia = 0;  // only empty lines may follow one
    while (!leitor.no_fim()) {
        const long linha = leitor.linha();
        if (!leitor.registro(campos, entre_aspas, falha))
            return false;
        if (e_vazia(campos, entre_aspas)) {
            if (primeira_vazia == 0)
                primeira_vazia = linha;
            continue;
        }
        if (primeira_vazia != 0) {
            falha = {primeira_vazia, traduz("empty line")};
            return false;
        }
        sem_colunas_vazias_depois_de_n3(campos);
        if (campos.size() != campos_por_registro) {
            // Translators: {2} is the number of fields of a record, {3} the header.
            falha = {linha, formata(traduz_plural("{1} field; a record has {2} ({3})",
                                                  "{1} fields; a record has {2} ({3})", campos.size()),
                                    {std::to_string(campos.size()), std::to_string(campos_por_registro), cabecalho()})};
            return false;
        }
        if (registros.size() == CAPACIDADE_LISTA) {
            falha = {linha, formata(traduz("more than {1} records; a list holds at most {1}"),
                                    {std::to_string(CAPACIDADE_LISTA)})};
            return false;
        }
        if (!confere_marcas(campos, linha, marca, falha))
            return false;
        std::string_view nome = campos[1];
        if (!nome.empty() && nome.front() == apostrofo)
            nome.remove_prefix(1);
        aluno al;
        std::string motivo;
        if (!registro_de({campos[0], nome, campos[2], campos[3], campos[4]}, palavras_do_cabecalho[1],
                         MarcaDecimal::qualquer, al, motivo)) {
            falha = {linha, motivo};
            return false;
        }
        registros.push_back(al);
    }
    leitura.dialeto.marca_decimal = marca.marca != '\0' ? marca.marca : leitura.dialeto.separador == ';' ? ',' : '.';
    return true;
}

void acrescenta_entre_aspas(std::string &saida, std::string_view campo)
{
    saida += '"';
    for (const char c : campo) {
        if (c == '"')
            saida += '"';
        saida += c;
    }
    saida += '"';
}

// A field as every dialect writes it: quoted when it holds either separator,
// a quote or a line break.
void acrescenta_campo(std::string &saida, std::string_view campo)
{
    if (campo.find_first_of(",;\"\r\n") == std::string_view::npos) {
        saida += campo;
    } else {
        acrescenta_entre_aspas(saida, campo);
    }
}

// Whether a spreadsheet would evaluate a cell that starts as `nome` does
// (as OWASP lists them, with the full-width forms of = + - @), or it starts
// with the mark that le_csv drops.
bool pede_apostrofo(std::string_view nome)
{
    constexpr std::string_view inicios[] = {"=",
                                            "+",
                                            "-",
                                            "@",
                                            "\t",
                                            "\r",
                                            std::string_view(&apostrofo, 1),
                                            "\xEF\xBC\x9D",
                                            "\xEF\xBC\x8B",
                                            "\xEF\xBC\x8D",
                                            "\xEF\xBC\xA0"};
    return std::any_of(std::begin(inicios), std::end(inicios),
                       [nome](std::string_view inicio) { return comeca_com(nome, inicio); });
}

void acrescenta_nome(std::string &saida, std::string_view nome)
{
    if (!pede_apostrofo(nome)) {
        acrescenta_campo(saida, nome);
        return;
    }
    std::string marcado(1, apostrofo);
    marcado += nome;
    acrescenta_entre_aspas(saida, marcado);
}

}  // namespace

std::string cabecalho(char separador)
{
    std::string linha;
    for (const std::string_view palavra : palavras_do_cabecalho) {
        if (!linha.empty())
            linha += separador;
        linha += palavra;
    }
    return linha;
}

const Dialeto *dialeto_chamado(std::string_view nome)
{
    const auto achado = std::find_if(std::begin(dialetos_com_nome), std::end(dialetos_com_nome),
                                     [nome](const DialetoComNome &d) { return d.nome == nome; });
    return achado == std::end(dialetos_com_nome) ? nullptr : achado->dialeto;
}

std::string_view nome_do_dialeto(const Dialeto &dialeto)
{
    const auto achado = std::find_if(std::begin(dialetos_com_nome), std::end(dialetos_com_nome),
                                     [&dialeto](const DialetoComNome &d) { return d.dialeto == &dialeto; });
    return achado == std::end(dialetos_com_nome) ? std::string_view() : achado->nome;
}

bool le_csv(std::string_view texto, std::vector<aluno> &registros, FalhaCsv &falha, LeituraCsv *leitura)
{
    registros.clear();
    LeituraCsv lida;
    std::string convertido;
    std::string_view utf8;
    char separador = ',';
    if (!e_texto(texto, falha) || !em_utf8(texto, convertido, utf8, lida, falha) ||
        !le_cabecalho(utf8, separador, lida, falha))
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
    saida.reserve(64 * (registros.size() + 1));
    if (dialeto.bom)
        saida += bom;
    saida += cabecalho(dialeto.separador);
    saida += fim;
    for (const aluno &al : registros) {
        char buffer[16];
        const auto resultado = std::to_chars(buffer, buffer + sizeof buffer, al.matricula);
        saida.append(buffer, resultado.ptr);
        saida += dialeto.separador;
        acrescenta_nome(saida, nome_de(al));
        for (const float n : {al.n1, al.n2, al.n3}) {
            saida += dialeto.separador;
            acrescenta_campo(saida, nota_curta(n, std::string_view(&dialeto.marca_decimal, 1)));
        }
        saida += fim;
    }
    return saida;
}

std::string escreve_tabela(const std::vector<std::vector<std::string>> &linhas, const Dialeto &dialeto)
{
    const std::string_view fim = dialeto.crlf ? "\r\n" : "\n";
    std::string saida;
    if (dialeto.bom)
        saida += bom;
    for (const std::vector<std::string> &linha : linhas) {
        for (size_t i = 0; i < linha.size(); ++i) {
            if (i > 0)
                saida += dialeto.separador;
            acrescenta_nome(saida, linha[i]);
        }
        saida += fim;
    }
    return saida;
}

}  // namespace console
