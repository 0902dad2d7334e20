// SPDX-License-Identifier: MIT
// Runs the fuzz target over files and directories of inputs, for builds
// without libFuzzer: every machine replays the committed corpus.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t n);

namespace {

void executa_arquivo(const std::filesystem::path &caminho)
{
    // Binary mode hands the bytes over unchanged, with no newline translation on Windows.
    std::ifstream in(caminho, std::ios::binary);
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char **argv)
{
    size_t executados = 0;
    for (int k = 1; k < argc; ++k) {
        const std::filesystem::path caminho(argv[k]);
        if (std::filesystem::is_directory(caminho)) {
            // Regular files directly inside the directory are run; subdirectories are not entered,
            // and the order is unspecified.
            for (const auto &entrada : std::filesystem::directory_iterator(caminho)) {
                if (entrada.is_regular_file()) {
                    executa_arquivo(entrada.path());
                    ++executados;
                }
            }
        } else {
            executa_arquivo(caminho);
            ++executados;
        }
    }
    std::fprintf(stderr, "replayed %zu inputs without a difference from the model\n", executados);
    // A difference aborts inside the target, so status 1 here means nothing ran, as with an empty
    // directory.
    return executados > 0 ? 0 : 1;
}
