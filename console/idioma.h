// SPDX-License-Identifier: MIT
// The language of the console's messages. The code writes English message
// ids; a GNU message catalogue (made by msgfmt from po/<language>.po and built
// into the program, so every build reads it the same way) translates them.
// Without a catalogue, or in the C locale, the ids are the messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// The variables GNU gettext reads, as the environment holds them, and the
// language of the system's user interface ("pt_BR"), where the system has
// one apart from these (Windows). Null or empty: not set.
struct VariaveisDeIdioma {
    const char *language;
    const char *lc_all;
    const char *lc_messages;
    const char *lang;
    const char *idioma_da_interface;
};

// The catalogue these variables ask for, as GNU gettext chooses it: the
// locale is LC_ALL, else LC_MESSAGES, else LANG, else the language of the
// user interface; in the C or POSIX locale
// the messages are English. Otherwise LANGUAGE, a list separated by colons,
// comes before the locale. The first entry with a catalogue wins ("pt_BR"),
// its codeset and modifier aside; with none, the result is empty (English).
// Unlike GNU gettext, a Portuguese entry without a catalogue of its own
// ("pt", "pt_PT") takes the Brazilian one rather than English.
std::string idioma_pedido(const VariaveisDeIdioma &variaveis);

// Makes `idioma` ("pt_BR", or empty for English) the language of every
// message from now on; false, and English, when there is no such catalogue.
bool usa_idioma(std::string_view idioma);

// The language in use: "pt_BR", or empty for English.
const std::string &idioma_em_uso();

// The translation of a message id, or the id itself.
const char *traduz(const char *id);

// The translation of `id` in `contexto`, for a short id that means one thing
// in one place ("." as the decimal mark of a table).
const char *traduz_no_contexto(const char *contexto, const char *id);

// The translation of `singular` or `plural`, as `n` asks in the language.
const char *traduz_plural(const char *singular, const char *plural, std::size_t n);

// Marks a message id that is translated where it is shown (a table's help
// texts); it returns the id unchanged.
constexpr const char *para_traduzir(const char *id)
{
    return id;
}

}  // namespace console
