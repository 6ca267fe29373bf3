#!/usr/bin/env python3
"""Finds choice lists of the windows that are not the program's own list.

Usage: controlla_elenchi.py [SORGENTI]
  SORGENTI  the project root (default: the folder above this script)

Every list of the windows (the input pages, their dialogs and their grids'
cell editors, the prints' and the results' windows, the import's) is a
`ComboScelta` (input/ui/combo_scelta.h), so that letters typed into it, closed
or open, pick the entry they spell in every one alike. A plain list made
anywhere in the program's code (every folder but tests/, bench/ and tools/)
escapes that rule: a `QComboBox` or one of Qt's lists derived from it
(`QFontComboBox`) made by `new` (its type on the next line too), on the stack
or as a member (an array of them too), through a name given to it by `using`
or `typedef` (in any file), as the argument of a template that makes it
(`std::make_unique`, a helper of our own, `std::array`), or a class derived
from it. A template that only points at one (`QPointer`, `qobject_cast`,
`findChildren`, the smart pointers) makes none. The few lists that may be
plain are in AMMESSI with their reason. Each one found is printed as file:line
with what to make it instead; exit status 1 when any is found, or an admitted
list is no longer found, 2 when the reading fails its own cases.
"""

import os
import re
import sys

from lettura_sorgenti import chiusura, esegui, senza_commenti

ESTENSIONI = (".cpp", ".h")
CARTELLE_ESCLUSE = {".git", "fixtures", "tests", "bench", "tools", "data", "docs"}
# Qt's plain lists: QComboBox and the lists derived from it.
PLAIN = ("QComboBox", "QFontComboBox")
# The list class itself.
CLASSE_PROPRIA = {"input/ui/combo_scelta.h", "input/ui/combo_scelta.cpp"}
# (file, name the list is made into) -> why it may be a plain list.
AMMESSI = {
    ("shell/ui/barra_multifunzione.cpp", "combo"):
        "the ribbon's command boxes: a command (a zone or a season to show), not a value of the project",
    ("reports/ui/richdoc/barra_formato.cpp", "font_"):
        "the text editor's font chooser, Qt's list of the system's fonts: no value of the project",
    ("reports/ui/richdoc/barra_formato.cpp", "punti_"):
        "the text editor's point size, an editable box typed as a number",
    ("reports/ui/stampe/frm_stampa_esporta.cpp", "cboPrinter"):
        "the print window's printer, no value of the project; the prints' windows (reports/ui) are "
        "below the input pages, where ComboScelta lives",
}
# Templates that point at a list, or ask about its type, and make none.
SENZA_COSTRUZIONE = {"QPointer", "QScopedPointer", "QSharedPointer", "QWeakPointer", "unique_ptr", "shared_ptr",
                     "weak_ptr", "qobject_cast", "findChild", "findChildren", "is_base_of", "is_base_of_v",
                     "is_same", "is_same_v", "is_convertible", "is_convertible_v", "static_cast", "dynamic_cast",
                     "reinterpret_cast", "const_cast", "qOverload", "QOverload"}

ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*([^;]+);|\btypedef\b([^;]*?)(\w+)\s*;")


def alias(testo):
    """(name, type it stands for) of each `using name = type;` and `typedef type name;`."""
    for m in ALIAS.finditer(testo):
        yield (m.group(1), m.group(2)) if m.group(1) else (m.group(4), m.group(3))


INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.MULTILINE)


def includenti(grezzi):
    """{file: the files that include it, directly or through others} of the raw texts {path: text}."""
    diretti = {}
    for percorso, testo in grezzi.items():
        for incluso in INCLUDE.findall(testo):
            vicino = os.path.normpath(os.path.join(os.path.dirname(percorso), incluso)).replace(os.sep, "/")
            for candidato in (incluso, vicino):
                if candidato in grezzi:
                    diretti.setdefault(candidato, set()).add(percorso)
                    break
    tutti = {}
    for f in diretti:
        visti, da_fare = set(), [f]
        while da_fare:
            for g in diretti.get(da_fare.pop(), ()):
                if g not in visti:
                    visti.add(g)
                    da_fare.append(g)
        tutti[f] = visti
    return tutti


def nomi_semplici(testi, includenti_=None):
    """{file: {name: Qt list it stands for}} of the plain lists and of every
    alias of one that each file of the cleaned texts {path: text} sees: those
    it gives, and those of the files it includes (aliases of aliases too)."""
    includenti_ = includenti_ or {}
    coppie = [(percorso, nome, tipo) for percorso, testo in testi.items() for nome, tipo in alias(testo)]
    nomi = {percorso: {n: n for n in PLAIN} for percorso in testi}
    cambiato = True
    while cambiato:
        cambiato = False
        for percorso, nome, tipo in coppie:
            if nome in nomi[percorso]:
                continue
            # A pointer or a reference to one is no list made.
            spoglio = re.sub(r"\b(?:const|volatile|typename)\b|::", " ", tipo).strip()
            parola = re.fullmatch(r"(?:std\s+|\w+\s+)?(\w+)", spoglio)
            if parola and parola.group(1) in nomi[percorso]:
                for f in {percorso} | includenti_.get(percorso, set()):
                    if f in nomi:
                        nomi[f][nome] = nomi[percorso][parola.group(1)]
                cambiato = True
    return nomi


def modelli_costruzione(nomi):
    """(shape, pattern) of each way a list is made; the group "tipo" is the name as written."""
    n = r"(?P<tipo>(?:" + "|".join(sorted(map(re.escape, nomi))) + r")\b)"
    return [
        ("nuovo", re.compile(r"\bnew\s+(?:\(\s*\w+\s*\)\s*)?" + n)),        # new QComboBox(...), over lines too
        ("variabile", re.compile(r"(?<![\w:<,*&.>])" + n + r"\s+(?P<variabile>\w+)\s*[({;\[,=]")),  # lista(...); a member
        ("temporaneo", re.compile(r"(?<![\w:.>])" + n + r"\s*[({]")),             # QComboBox(this), a temporary
        ("argomento", re.compile(r"[<,]\s*(?:const\s+)?" + n + r"(?!\s*(?:[*&]|::))")),  # Crea<QComboBox>(...), array
        ("base", re.compile(r"[:,]\s*(?:public|protected|private)?\s*(?:virtual\s+)?" + n + r"(?!\s*[*&:])")),
    ]


def modello_template(testo, posizione):
    """(name, position of its "<") of the template whose argument list holds the position, or None."""
    livello = 0
    for k in range(posizione - 1, max(-1, posizione - 400), -1):
        c = testo[k]
        if c in ">)]}":
            livello += 1
        elif c in "([{;":
            if livello == 0:
                return None
            livello -= 1
        elif c == "<":
            if livello == 0:
                parola = re.search(r"(\w+)\s*$", testo[:k])
                return (parola.group(1) if parola else ""), k
            livello -= 1
    return None


def destinatario(testo, forma, m, modello):
    """The name the list is made into: the variable, the class, or what a new
    or a call's result is given to ("" when none)."""
    if forma == "variabile":
        return m.group("variabile")
    if forma == "base":
        classe = re.search(r"\b(?:class|struct)\s+(\w+)[^;{]*$", testo[:m.start()])
        return classe.group(1) if classe else ""
    if modello:
        # A variable of the template's type (std::array<QComboBox, 2> liste).
        variabile = re.match(r"\s*(\w+)\s*[;{(=\[,]", testo[chiusura(testo, modello[1], "<", ">"):])
        if variabile:
            return variabile.group(1)
    prima = testo[max(testo.rfind(";", 0, m.start()), testo.rfind("{", 0, m.start()),
                      testo.rfind("}", 0, m.start())) + 1:m.start()]
    assegnato = re.search(r"(\w+)\s*(?:\[[^\]]*\]\s*)?=[^=]*$", prima)
    return assegnato.group(1) if assegnato else ""


def costruzioni(testo, nomi):
    """(line, name the list is made into, type as written, Qt list) of each plain list made in the cleaned text."""
    trovati = {}
    for forma, modello_ in modelli_costruzione(nomi):
        for m in modello_.finditer(testo):
            tipo, prima_di = m.group("tipo"), testo[max(0, m.start() - 600):m.start()]
            if forma == "variabile" and (m.group("variabile") in ("override", "final")
                                         or re.search(r"\btypedef\s*$", prima_di)):
                continue
            testa_di_classe = re.search(r"\b(?:class|struct)\s+\w+[^;{}()]*$", prima_di)
            if forma == "base" and not testa_di_classe:
                # A constructor's initialiser of its base (Mia::Mia(p) : QComboBox(p)) is no new list.
                continue
            if forma == "temporaneo" and (testa_di_classe or re.search(
                    r"\)\s*(?:noexcept\s*)?:\s*(?:[^;{}]*,\s*)?$", prima_di)):
                # The base of a class declared, or a constructor's initialiser of it.
                continue
            modello = None
            if forma == "argomento":
                modello = modello_template(testo, m.start("tipo"))
                if modello is None or modello[0] in SENZA_COSTRUZIONE:
                    continue
            inizio = m.start("tipo")
            if inizio not in trovati:
                trovati[inizio] = (testo.count("\n", 0, inizio) + 1, destinatario(testo, forma, m, modello),
                                   tipo, nomi[tipo])
    return sorted(set(trovati.values()))


def del_programma(relativo):
    """True for a source of the program (a relative path with "/"): every
    folder but the tests', the benches', the tools', the data's and build folders."""
    parti = relativo.split("/")
    return relativo.endswith(ESTENSIONI) and len(parti) > 1 and parti[0] not in CARTELLE_ESCLUSE \
        and not parti[0].startswith(("build", ".")) and not set(parti[1:-1]) & {".git", "fixtures"}


def leggi(radice):
    """{relative path: raw text} of the program's sources."""
    grezzi = {}
    for cartella, sotto, file in os.walk(radice):
        relativa = os.path.relpath(cartella, radice).replace(os.sep, "/")
        sotto[:] = sorted(s for s in sotto if del_programma(f"{s}/x.h" if relativa == "." else f"{relativa}/{s}/x.h"))
        for nome in sorted(file):
            relativo = f"{relativa}/{nome}" if relativa != "." else nome
            if del_programma(relativo):
                with open(os.path.join(cartella, nome), encoding="utf-8", errors="replace") as f:
                    grezzi[relativo] = f.read()
    return grezzi


def esamina(grezzi):
    """The failures of the raw texts {path: text}: each plain list made, and
    each admitted one no longer found."""
    # Only the files that name a list, or an alias of one, are read closely:
    # an alias found brings in the files that name it.
    parole, testi = set(PLAIN), {}
    while True:
        parola = re.compile(r"\b(?:" + "|".join(map(re.escape, sorted(parole))) + r")\b")
        nuovi = {p: senza_commenti(t, letterali=False) for p, t in grezzi.items()
                 if p not in testi and parola.search(t)}
        if not nuovi:
            break
        testi.update(nuovi)
        parole |= {nome for testo in nuovi.values() for nome, tipo in alias(testo) if parola.search(tipo)}
    nomi = nomi_semplici(testi, includenti(grezzi))
    errori, usati = [], set()
    for percorso in sorted(testi):
        if percorso in CLASSE_PROPRIA:
            continue
        for riga, destinatario, tipo, qt in costruzioni(testi[percorso], nomi[percorso]):
            if (percorso, destinatario) in AMMESSI:
                usati.add((percorso, destinatario))
                continue
            detto = tipo if tipo == qt else f"{tipo} (un {qt})"
            errori.append(f"{percorso}:{riga}: {destinatario or 'una lista'}: {detto}, una lista semplice: farne una "
                          f"ComboScelta (input/ui/combo_scelta.h)")
    for percorso, destinatario in sorted(set(AMMESSI) - usati):
        errori.append(f"{percorso}: {destinatario}: lista ammessa che non si trova più: toglierla da AMMESSI "
                      f"(tools/controlla_elenchi.py)")
    return errori


# The reading's own cases: (source, the failures it must print, each as
# "line name [words it holds]", "-" for no name), so that a change that
# blinds it fails here.
CASI = [
    ("auto* c = new QComboBox(parent);", ["1 c"]),
    ("QComboBox lista(this);", ["1 lista"]),
    ("class Mia : public QComboBox {", ["1 Mia"]),
    ("auto l = std::make_unique<QComboBox>();", ["1 l"]),
    ("auto* c = new ComboScelta(parent);", []),
    ("QComboBox* c = nullptr;", []),
    ("void f(QComboBox& c);", []),
    ("connect(c, &QComboBox::activated, this, f);", []),
    ("for (QComboBox* c : findChildren<QComboBox*>())", []),
    ("// new QComboBox(parent) in a comment", []),
    ('s = "new QComboBox(x)";', []),
    ("QComboBox::keyPressEvent(e);", []),
    # A list made through a name given to it, here or in another file.
    ("using Lista = QComboBox;\nauto* l = new Lista(this);", ["2 l Lista QComboBox"]),
    ("typedef QComboBox Lista;\nLista scelta{this};", ["2 scelta Lista QComboBox"]),
    ('#include "input/ui/alias.h"\nusing Tua = Altra;\nauto* t = new Tua(this);', ["3 t Tua QComboBox"]),
    ('#include "alias.h"\nAltra* a = new Altra(this);', ["2 a Altra QComboBox"]),
    # The same name given to another type elsewhere is no list.
    ("struct Altra { int n; };\nAltra a{1};\nusing Lista = QString;\nLista l(x);", []),
    ("using Puntatore = QComboBox*;\nPuntatore p = nullptr;", []),
    # A new whose type is on the next line; a list made by a template.
    ("cboZone =\n    new\n        QComboBox(this);", ["3 cboZone"]),
    ("auto* c = Crea<QComboBox>(this);", ["1 c"]),
    ("template <class T> T* Fai(QWidget* p) { return new T(p); }\nelenco_ = Fai<QComboBox>(this);", ["2 elenco_"]),
    ("std::array<QComboBox, 2> liste;", ["1 liste"]),
    ("QComboBox a[3];", ["1 a"]),
    ("QPointer<QComboBox> lista;\nstd::unique_ptr<QComboBox> l;", []),
    ("auto* c = qobject_cast<QComboBox*>(w);\nstatic_assert(std::is_base_of_v<QComboBox, ComboScelta>);", []),
    # A character literal with its prefix keeps the lines after it where they are.
    ("const QChar c = u'/';\nauto* l = new QComboBox(this);", ["2 l"]),
    # Qt's lists derived from it; a constructor of a class of its own.
    ("font_ = new QFontComboBox(this);", ["1 font_ QFontComboBox"]),
    ("Mia::Mia(QWidget* p)\n    : QComboBox(p)\n{\n}", []),
    ("Mia::Mia(QWidget* p) : QComboBox(p), n_(0) {}", []),
    ("Mia::Mia(QWidget* p) : Base(p), n_(0), QComboBox(p) {}", []),
    ("class Mia : public QObject, public QComboBox {", ["1 Mia"]),
    ("Aggiungi(riga, QComboBox(this));", ["1 -"]),
    ("auto& l = *new\n    QComboBox(this);", ["2 l"]),
]
ALTRO_FILE = {"input/ui/alias.h": "using Altra = QComboBox;\n", "input/ui/altro.h": "using Lista = QComboBox;\n"}


# Every folder with windows is read; the tests', benches' and tools' are not.
LETTI = ["input/ui/prova.cpp", "import/ui/frm.h", "shell/ui/pagine_programma.cpp", "reports/ui/stampe/frm.cpp",
         "reports/ui/richdoc/barra.cpp", "results/ui/frm_risultati.cpp", "converter/ui/finestra.cpp",
         "reports/speciali/campi.cpp", "shell/strumenti/schermate.cpp"]
NON_LETTI = ["tests/shell/test_cammino.cpp", "bench/attese.cpp", "tools/genera_guida.cpp", "prova.cpp", ".git/a.h",
             "input/fixtures/a.cpp", "build-san/input/moc_a.cpp", "input/ui/testo.txt"]


def prova_se_stesso():
    """The reading's own cases: those it reads wrong."""
    sbagliati = [f"{p}: {'non letto' if p in LETTI else 'letto'}"
                 for p in LETTI + NON_LETTI if del_programma(p) != (p in LETTI)]
    for sorgente, attesi in CASI:
        trovati = [e for e in esamina({"input/ui/prova.cpp": sorgente, **ALTRO_FILE}) if "AMMESSI" not in e]
        giusti = len(trovati) == len(attesi) and all(
            t.startswith(f"input/ui/prova.cpp:{a.split()[0]}: {a.split()[1].replace('-', 'una lista')}:") and all(p in t for p in a.split()[2:])
            and "ComboScelta" in t for t, a in zip(trovati, attesi))
        if not giusti:
            sbagliati.append(f"{sorgente!r}: trovati {trovati}, attesi {attesi}")
    return sbagliati


def riferisci(radice):
    errori = esamina(leggi(radice))
    for e in errori:
        print(e)
    return 1 if errori else 0


if __name__ == "__main__":
    sys.exit(esegui(sys.argv, __file__, prova_se_stesso, riferisci))
