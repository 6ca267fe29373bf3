"""The reading of C++ sources shared by the checks of tools/ (controlla_*.py)."""

import os
import re


# A comment, a text or character literal (not a digit separator, 1'000; a
# prefix, u'x', is part of it) up to its end or its line's, a preprocessor line.
PEZZI = re.compile(r"(?:^|(?=[/\"'#]))(?://[^\n]*|/\*.*?(?:\*/|\Z)|\"(?:\\.|[^\"\\\n])*(?:\"|(?=\n)|\Z)"
                   r"|(?:(?<=\bu)|(?<=\bU)|(?<=\bL)|(?<=\bu8)|(?<![^\W_]))'(?:\\.|[^'\\\n])*(?:'|(?=\n)|\Z)"
                   r"|^[ \t]*#[^\n]*)", re.S | re.M)


def senza_commenti(sorgente, letterali=True):
    """The source with comments and preprocessor lines blanked, lines kept;
    literals kept as they are (a mode string tells a reading fopen), or
    emptied ("" and '') when letterali is False."""
    def sostituisci(m):
        t = m.group(0)
        if t[0] == "/":
            return "\n" * t.count("\n") if t[1] == "*" else ""
        if t[0] in "\"'":
            return t if letterali else t[0] * 2
        return ""
    return PEZZI.sub(sostituisci, sorgente)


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
