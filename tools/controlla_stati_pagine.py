#!/usr/bin/env python3
"""Checks that every page state the project holds is in StatiPagineProgetto.

Usage: controlla_stati_pagine.py [SORGENTI]
  SORGENTI  the project root (default: the folder above this script)

The tests that save every field and read it back, and that a new project
resets every field, walk the page states from the list of
StatiPagineProgetto (tests/document/campi_pagine.h). A state held by Progetto
itself, or by another base of it, is in no such walk: a writer that drops one
of its fields, or a reset that forgets it, passes every test. So neither
Progetto's own members nor its other bases may hold a page state.

A page state is a type defined in document/pagine/, a type of document/ with
a ResetForm(), a member type of StatiPagineProgetto, or a type at namespace
scope in document/ holding one of these by value (a reference or a pointer
holds nothing); a name given to one of them by `using` or `typedef`, anywhere
in document/ (Progetto's own body included), is that state too. Each one found
is printed as file:line naming the member and its state; exit status 1 when
any is found, 2 when the reading fails its own cases.
"""

import os
import re
import sys

from lettura_sorgenti import chiusura, esegui, senza_commenti

PROGETTO = "document/progetto.h"
ELENCO = "tests/document/campi_pagine.h"
BASE = "StatiPagineProgetto"


def pulisci(sorgente):
    return senza_commenti(sorgente, letterali=False)


TIPO = re.compile(r"(?:^|(?<=[;{}]))\s*(?:template\s*<[^{;]*>\s*)?(struct|class)\s+(\w+)\s*(?:final\s*)?(:[^{;]*)?\{",
                  re.MULTILINE)


def tipi(testo, solo_esterni=False):
    """(name, bases, body, position of the body) of each struct or class defined;
    with solo_esterni, those at namespace scope only (not nested in another type)."""
    trovati = []
    for m in TIPO.finditer(testo):
        inizio = m.end() - 1
        fine = chiusura(testo, inizio)
        trovati.append((m.group(2), m.group(3) or "", testo[inizio + 1:fine - 1], inizio + 1, fine))
    if solo_esterni:
        trovati = [t for t in trovati
                   if not any(a[3] <= t[3] < a[4] and a is not t for a in trovati)]
    return [t[:4] for t in trovati]


def dichiarazioni(corpo):
    """(position, text) of each declaration directly in a class body: the
    bodies of its functions and nested types are left out, a brace
    initialiser kept."""
    uscita = []
    i, n, inizio = 0, len(corpo), 0
    while i < n:
        c = corpo[i]
        if c == "{":
            fine = chiusura(corpo, i)
            prima = corpo[inizio:i]
            senza_init = re.split(r"=", prima, maxsplit=1)[0]
            if "(" in senza_init or re.search(r"\b(struct|class|enum|union)\b", prima):
                # A function's body or a nested type: the declaration ends here.
                uscita.append((inizio, prima + "{}"))
                inizio = fine
            i = fine
            continue
        if c == ";":
            uscita.append((inizio, corpo[inizio:i]))
            inizio = i + 1
        i += 1
    # Access labels belong to no declaration.
    pulite = []
    for posizione, testo in uscita:
        etichetta = re.match(r"\s*(?:(?:public|private|protected)\s*:(?!:)\s*)+", testo)
        salto = etichetta.end() if etichetta else len(testo) - len(testo.lstrip())
        pulite.append((posizione + salto, testo[salto:]))
    return pulite


def membro(dichiarazione):
    """(type, name) of a data member declaration held by value, else None."""
    d = dichiarazione.strip()
    if not d or re.match(r"(using|friend|typedef|static_assert|template|struct|class|enum|union|static)\b", d):
        return None
    testa = re.split(r"=|\{", d, maxsplit=1)[0]
    if "(" in testa or "operator" in testa:
        return None
    m = re.match(r"(?:(?:mutable|inline|const|volatile)\s+)*(.*?)([&*]*)\s*(\w+)\s*(?:\[[^\]]*\]\s*)*$", testa, re.DOTALL)
    if not m or not m.group(1).strip() or m.group(2):
        return None
    tipo = m.group(1).strip()
    if tipo.endswith("&") or tipo.endswith("*"):
        return None
    return tipo, m.group(3)


def nomi_tipo(tipo):
    return set(re.findall(r"\w+", tipo))


ALIAS = re.compile(r"\busing\s+(\w+)\s*(?:\[\[[^\]]*\]\]\s*)?=\s*([^;]+);|\btypedef\b([^;]*?)(\w+)\s*(?:\[[^\]]*\]\s*)*;")


def alias(testo):
    """(name, type it stands for) of each `using name = type;` and `typedef type name;`."""
    for m in ALIAS.finditer(testo):
        yield (m.group(1), m.group(2)) if m.group(1) else (m.group(4), m.group(3))


def stati_pagina(sorgenti, origini=None):
    """The names of the page states, from the sources {relative path: cleaned text};
    origini, when given, gets the state each alias stands for."""
    stati = set()
    for percorso, testo in sorgenti.items():
        for nome, _, corpo, _ in tipi(testo):
            if percorso.startswith("document/pagine/") or re.search(r"\bResetForm\s*\(", corpo):
                stati.add(nome)
            if nome == BASE:
                for _, d in dichiarazioni(corpo):
                    m = membro(d)
                    if m:
                        stati |= nomi_tipo(m[0])
    esterni = [(nome, corpo) for percorso, testo in sorgenti.items() if percorso.startswith("document/")
               for nome, _, corpo, _ in tipi(testo, solo_esterni=True)]
    nomi_alias = [a for percorso, testo in sorgenti.items() if percorso.startswith("document/")
                  for a in alias(testo)]
    origini = {} if origini is None else origini
    cambiato = True
    while cambiato:
        cambiato = False
        for nome, tipo in nomi_alias:
            tenuti = nomi_tipo(tipo) & stati
            if nome not in stati and tenuti and nome not in (BASE, "Progetto"):
                stati.add(nome)
                origine = sorted(tenuti)[0]
                origini[nome] = origini.get(origine, origine)
                cambiato = True
        for nome, corpo in esterni:
            if nome in stati or nome in (BASE, "Progetto"):
                continue
            for _, d in dichiarazioni(corpo):
                m = membro(d)
                if m and nomi_tipo(m[0]) & stati:
                    stati.add(nome)
                    cambiato = True
                    break
    stati.discard(BASE)
    stati.discard("Progetto")
    return stati


def fuori_posto(testo, stati, origini=None):
    """(position, message) of each page state that Progetto holds outside StatiPagineProgetto;
    origini names the state an alias stands for."""
    origini = origini or {}

    def detto(s):
        return origini.get(s, s)
    trovati = []
    for nome, basi, corpo, inizio in tipi(testo):
        if nome != "Progetto":
            continue
        for base in re.findall(r"\w+", basi):
            if base in stati:
                trovati.append((inizio - 1, f"Progetto deriva dallo stato di pagina {detto(base)}"
                                            + (f" ({base})" if base in origini else "")))
        for posizione, d in dichiarazioni(corpo):
            m = membro(d)
            if not m:
                continue
            tipo, campo = m
            for s in sorted({detto(s) for s in nomi_tipo(tipo) & stati}):
                trovati.append((inizio + posizione,
                                f"Progetto::{campo} tiene lo stato di pagina {s} ({tipo})"))
    return trovati


def controlla(radice):
    sorgenti = {}
    for cartella, sotto, file in os.walk(os.path.join(radice, "document")):
        sotto.sort()
        for nome in sorted(file):
            if nome.endswith(".h"):
                percorso = os.path.join(cartella, nome)
                with open(percorso, encoding="utf-8", errors="replace") as f:
                    sorgenti[os.path.relpath(percorso, radice).replace(os.sep, "/")] = pulisci(f.read())
    return esamina(sorgenti)


def esamina(sorgenti):
    """The failures, file:line and what Progetto holds, of the cleaned sources."""
    if PROGETTO not in sorgenti:
        return [f"{PROGETTO}: non trovato"]
    origini = {}
    stati = stati_pagina(sorgenti, origini)
    testo = sorgenti[PROGETTO]
    return [f"{PROGETTO}:{testo.count(chr(10), 0, posizione) + 1}: {messaggio}"
            for posizione, messaggio in fuori_posto(testo, stati, origini)]


# The reading checked on itself first (the page states are PaginaA, PaginaB,
# StatoC, which holds PaginaA, and the member types of StatiPagineProgetto):
# what it must find, at which line of Progetto, and what it must let pass, so
# that a change that blinds it fails here.
INTESTAZIONI = {
    "document/pagine/a.h": "struct PaginaA { int x = 0; void ResetForm(); };\nstruct DatiA { int y; };",
    "document/b.h": "struct PaginaB { QString t; void ResetForm() { t.clear(); } };",
    "document/c.h": "struct StatoC {\n    PaginaA a;\n};\nstruct Vista { PaginaA& a; PaginaB* b; };",
    "document/d.h": "struct StatoD { int n; };\nstruct StatiPagineProgetto { PaginaA A; StatoD D; };",
    "document/e.h": "using AliasB = PaginaB;\ntypedef std::array<StatoC, 3> TreC;\nusing Testo = QString;\n"
                    "struct Tiene { AliasB b; };",
}
CASI = [
    ("class Progetto : public StatiPagineProgetto {\npublic:\n    QString Nome;\n};", []),
    ("class Progetto : public StatiPagineProgetto {\npublic:\n    PaginaB Nuova;\n};", [":3: Nuova PaginaB"]),
    ("class Progetto : public StatiPagineProgetto {\n    StatoC c{1};\n    StatoD d = StatoD();\n};",
     [":2: c StatoC", ":3: d StatoD"]),
    ("class Progetto : public StatiPagineProgetto {\n    std::unique_ptr<PaginaB> b;\n    QList<DatiA> l;\n};",
     [":2: b PaginaB", ":3: l DatiA"]),
    # A state held through a name given to it: in document/, in Progetto's
    # own body, an alias of an alias, a type holding one.
    ("class Progetto : public StatiPagineProgetto {\n    AliasB b;\n    TreC c;\n    Testo t;\n};",
     [":2: b PaginaB AliasB", ":3: c StatoC TreC"]),
    ("class Progetto : public StatiPagineProgetto {\n    using Mia = PaginaA;\n    typedef Mia Tua;\n"
     "    Tua t;\n    Tiene h;\n    std::optional<Mia> m;\n};",
     [":4: t PaginaA Tua", ":5: h Tiene", ":6: m PaginaA Mia"]),
    ("class Progetto : public StatiPagineProgetto, public AliasB {\n};", [":1: deriva PaginaB AliasB"]),
    ("class Progetto : public StatiPagineProgetto {\n    PaginaA& Vista() { return A; }\n"
     "    Vista V() const { PaginaB b; return {A, &b}; }\n    PaginaA* a = nullptr;\n    const PaginaB& b;\n};", []),
    ("class Progetto : public StatiPagineProgetto {\n    struct Copia { PaginaA Valori; };\n"
     "    std::unique_ptr<Copia> Ultima;\n    Vista v;\n};", []),
    ("class Progetto : public StatiPagineProgetto, public PaginaB {\n};", [":1: deriva PaginaB"]),
    ("class Progetto : public StatiPagineProgetto {\nprivate:\n    // PaginaA a;\n"
     "    std::array<PaginaA, 2> pagine_;\n    static PaginaA Vuota() { return {}; }\n};", [":4: pagine_ PaginaA"]),
]


def prova_se_stesso():
    sbagliati = []
    for sorgente, attesi in CASI:
        sorgenti = {k: pulisci(v) for k, v in INTESTAZIONI.items()}
        sorgenti[PROGETTO] = pulisci(sorgente)
        trovati = esamina(sorgenti)
        if len(trovati) != len(attesi) or not all(all(p in t for p in a.split()) for t, a in zip(trovati, attesi)):
            sbagliati.append(f"{sorgente!r}: trovati {trovati}, attesi {attesi}")
    return sbagliati


def riferisci(radice):
    trovati = controlla(radice)
    for t in trovati:
        print(t)
    if trovati:
        print(f"{len(trovati)} stati di pagina tenuti fuori da {BASE}: i test che salvano, rileggono e azzerano "
              f"ogni campo non li vedono. Spostarli fra i membri di {BASE} ({PROGETTO}) e aggiungerne il nome "
              f"alla lista di {BASE} in {ELENCO} (CAMPI_PAGINA).")
        return 1
    return 0


def main(argomenti):
    return esegui(argomenti, __file__, prova_se_stesso, riferisci)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
