"""The reading of C++ sources shared by the checks of tools/ (controlla_*.py)."""

import os


def senza_commenti(sorgente, letterali=True):
    """The source with comments and preprocessor lines blanked, lines kept;
    literals kept as they are (a mode string tells a reading fopen), or
    emptied ("" and '') when letterali is False."""
    uscita = []
    i, n = 0, len(sorgente)
    while i < n:
        if sorgente.startswith("//", i):
            fine = sorgente.find("\n", i)
            i = n if fine < 0 else fine
        elif sorgente.startswith("/*", i):
            fine = sorgente.find("*/", i + 2)
            fine = n if fine < 0 else fine + 2
            uscita.append("\n" * sorgente.count("\n", i, fine))
            i = fine
        elif sorgente[i] in "\"'" and not (sorgente[i] == "'" and i > 0 and sorgente[i - 1].isalnum()):
            # (a digit separator, 1'000, is no character literal)
            c = sorgente[i]
            j = i + 1
            while j < n and sorgente[j] != c and sorgente[j] != "\n":
                j += 2 if sorgente[j] == "\\" else 1
            uscita.append(sorgente[i:j + 1] if letterali else c + c)
            i = j + 1
        elif sorgente[i] == "#" and sorgente[:i].rstrip(" \t")[-1:] in ("", "\n"):
            fine = sorgente.find("\n", i)
            i = n if fine < 0 else fine
        else:
            uscita.append(sorgente[i])
            i += 1
    return "".join(uscita)


def chiusura(testo, i, aperta="{", chiusa="}"):
    """Index just past the bracket that closes the one at i."""
    livello = 0
    for k in range(i, len(testo)):
        if testo[k] == aperta:
            livello += 1
        elif testo[k] == chiusa:
            livello -= 1
            if livello == 0:
                return k + 1
    return len(testo)


def radice(argomenti, script):
    """The project root: the first argument, or the folder above the script."""
    return os.path.abspath(argomenti[1] if len(argomenti) > 1
                           else os.path.join(os.path.dirname(os.path.abspath(script)), ".."))


def esegui(argomenti, script, prova_se_stesso, riferisci):
    """A check's run: its reading tried on its own cases first (exit status 2,
    naming each case read wrong, so that a change that blinds it fails), then
    riferisci(project root), which prints what it found and gives the status."""
    sbagliati = prova_se_stesso()
    for s in sbagliati:
        print("lettura sbagliata:", s)
    if sbagliati:
        return 2
    return riferisci(radice(argomenti, script))
