// Test programs find their fixtures and the installed data through paths
// relative to their own folder (the same in every clone, so the compiler cache
// serves all of them): start every program there, wherever it was run from.
#include <filesystem>
#include <string>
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

// A death test of the "threadsafe" kind starts the program again by its
// argv[0]: run by a relative path ("build/tests/document/test_document"),
// that path no longer leads to it from the program's folder. The program's
// own absolute path takes its place before main, which hands argv to
// GoogleTest (glibc gives the constructors of .init_array the arguments).
void ProgrammaPerPercorsoAssoluto(int argc, char** argv, char**)
{
    if (argc < 1 || !argv || !argv[0])
        return;
    std::error_code errore;
    static const std::string programma = std::filesystem::read_symlink("/proc/self/exe", errore).string();
    if (!errore && !programma.empty())
        argv[0] = const_cast<char*>(programma.c_str());
}

[[gnu::section(".init_array"), gnu::used]] void (*const programmaAssoluto)(int, char**, char**) =
    &ProgrammaPerPercorsoAssoluto;

} // namespace
