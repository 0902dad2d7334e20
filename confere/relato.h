// SPDX-License-Identifier: MIT
// A sanitizer's report, as a sanitized run writes it on standard error,
// told in a few words a student reads.
#pragma once

#include <string>
#include <string_view>

namespace confere {

// The first report in `relato` (AddressSanitizer, LeakSanitizer or
// UndefinedBehaviorSanitizer) said in words in the user's language, then the
// sanitizer's own name for it in parentheses, then the place of the first
// frame in `fonte`, the submission's source file, as "(file:line)":
// "memory freed twice (attempting double-free) (ListaSequencial.c:21)".
// Addresses are left out, so that a report reads the same on every run.
// Empty when `relato` holds no report.
std::string resumo_do_relato(std::string_view relato, std::string_view fonte);

}  // namespace confere
