// Test programs find their fixtures and the installed data through paths
// relative to their own folder (the same in every clone, so the compiler cache
// serves all of them): start every program there, wherever it was run from.
#include <filesystem>
#include <system_error>

namespace {

struct CartellaDelProgramma
{
    CartellaDelProgramma()
    {
        std::error_code errore;
        const std::filesystem::path programma = std::filesystem::read_symlink("/proc/self/exe", errore);
        if (!errore && programma.has_parent_path())
            std::filesystem::current_path(programma.parent_path(), errore);
    }
};

const CartellaDelProgramma cartella;

} // namespace
