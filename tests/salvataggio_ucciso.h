#pragma once
// A save through the one writer run in a child process and killed with
// SIGKILL just before one of its steps: what every test of a save killed
// midway starts from.

#include "xml/file_atomico.h"

#include <QByteArray>
#include <QString>

#include <csignal>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace salvataggio_ucciso {

using Passo = mFileAtomico::PassoSalvataggio;

// How a save in a child process ended: killed before step `passo`, or done.
struct Fine
{
    bool ucciso = false;
    Passo passo = Passo::Fine;
    bool riuscito = false; // not killed: the save said it went well
};

// A save started in a child process: several may run at once, each on
// its own file.
struct Figlio
{
    pid_t pid = -1;
    int tubo = -1; // tells the step the child was killed at
};

// Saves `byte` at `percorso` in a child (as user `utente` of group `gruppo`
// when it is not this one) that kills itself just before the `k`-th step of
// the save, counted from 1; past the last step it finishes.
inline Figlio AvviaEUccidi(const QString& percorso, const QByteArray& byte, int k, uid_t utente = ::geteuid(),
                           gid_t gruppo = ::getegid())
{
    int tubo[2];
    if (::pipe(tubo) != 0)
        return {};
    const pid_t figlio = ::fork();
    if (figlio < 0) {
        ::close(tubo[0]);
        ::close(tubo[1]);
        return {};
    }
    if (figlio == 0) {
        ::close(tubo[0]);
        if (utente != ::geteuid()) {
            const gid_t gruppi[] = {gruppo};
            if (::setgroups(1, gruppi) != 0 || ::setgid(gruppo) != 0 || ::setuid(utente) != 0)
                ::_exit(2);
        }
        int passi = 0;
        mFileAtomico::ImpostaOsservatorePassi([&](Passo passo) {
            if (++passi != k)
                return;
            const char c = char(passo);
            if (::write(tubo[1], &c, 1) != 1)
                ::_exit(3);
            ::kill(::getpid(), SIGKILL);
        });
        ::_exit(mFileAtomico::Scrivi(percorso, byte) ? 0 : 1);
    }
    ::close(tubo[1]);
    return {figlio, tubo[0]};
}

// Waits for the child's end.
inline Fine Attendi(const Figlio& figlio)
{
    if (figlio.pid < 0)
        return {};
    char c = 0;
    const bool detto = ::read(figlio.tubo, &c, 1) == 1;
    ::close(figlio.tubo);
    int stato = 0;
    ::waitpid(figlio.pid, &stato, 0);
    Fine fine;
    fine.ucciso = WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL && detto;
    fine.passo = Passo(c);
    fine.riuscito = WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    return fine;
}

// The same, one save at a time.
inline Fine ScriviEUccidi(const QString& percorso, const QByteArray& byte, int k, uid_t utente = ::geteuid(),
                          gid_t gruppo = ::getegid())
{
    return Attendi(AvviaEUccidi(percorso, byte, k, utente, gruppo));
}

} // namespace salvataggio_ucciso
