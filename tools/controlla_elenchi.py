#!/usr/bin/env python3
"""Finds choice lists of the windows that are not the program's own list.

Usage: controlla_elenchi.py [SORGENTI]
  SORGENTI  the project root (default: the folder above this script)

Every list of the input pages, of their dialogs and of their grids' cell
editors is a `ComboScelta` (input/ui/combo_scelta.h), so that letters typed
into it, closed or open, pick the entry they spell in every one alike. A plain
`QComboBox` made in the window folders (input/ui, import/ui, shell/ui), or a
class of them derived from it, escapes that rule: each one found is printed as
file:line; exit status 1 when any is found, 2 when the reading fails its own
cases.
"""

import os
import re
import sys

from lettura_sorgenti import esegui, senza_commenti

CARTELLE = ("input/ui", "import/ui", "shell/ui")
ESTENSIONI = (".cpp", ".h")
# The list class itself, and the ribbon's command boxes (a command, not a
# value of the project: a zone or a season to show).
AMMESSI = {"input/ui/combo_scelta.h", "input/ui/combo_scelta.cpp", "shell/ui/barra_multifunzione.cpp"}

COSTRUZIONE = re.compile(
    r"\bnew\s+QComboBox\b"                           # new QComboBox(...)
    r"|\bQComboBox\s+\w+\s*[({;]"                    # QComboBox lista(...); on the stack
    r"|\bmake_unique\s*<\s*QComboBox\s*>"           # std::make_unique<QComboBox>
    r"|:\s*(?:public|protected|private)?\s*QComboBox\b(?!\s*[*&:])"  # a class of its own
)


def trovati(testo):
    """The line numbers of the plain lists made in the text."""
    righe = []
    for numero, riga in enumerate(senza_commenti(testo, letterali=False).split("\n"), 1):
        if COSTRUZIONE.search(riga):
            righe.append(numero)
    return righe


def prova_se_stesso():
    """The reading's own cases: those it reads wrong."""
    casi = [
        ("auto* c = new QComboBox(parent);", [1]),
        ("QComboBox lista(this);", [1]),
        ("class Mia : public QComboBox {", [1]),
        ("auto l = std::make_unique<QComboBox>();", [1]),
        ("auto* c = new ComboScelta(parent);", []),
        ("QComboBox* c = nullptr;", []),
        ("void f(QComboBox& c);", []),
        ("connect(c, &QComboBox::activated, this, f);", []),
        ("for (QComboBox* c : findChildren<QComboBox*>())", []),
        ("// new QComboBox(parent) in a comment", []),
        ('s = "new QComboBox(x)";', []),
        ("QComboBox::keyPressEvent(e);", []),
    ]
    return [testo for testo, attesi in casi if trovati(testo) != attesi]


def riferisci(radice):
    errori = []
    for cartella in CARTELLE:
        for base, _, file in os.walk(os.path.join(radice, cartella)):
            for nome in sorted(file):
                if not nome.endswith(ESTENSIONI):
                    continue
                percorso = os.path.join(base, nome)
                relativo = os.path.relpath(percorso, radice).replace(os.sep, "/")
                if relativo in AMMESSI:
                    continue
                with open(percorso, encoding="utf-8", errors="replace") as f:
                    for riga in trovati(f.read()):
                        errori.append(f"{relativo}:{riga}: a plain QComboBox; make it a ComboScelta")
    for e in errori:
        print(e)
    return 1 if errori else 0


if __name__ == "__main__":
    sys.exit(esegui(sys.argv, __file__, prova_se_stesso, riferisci))
