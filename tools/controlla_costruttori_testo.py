#!/usr/bin/env python3
"""Finds functions and variables whose deduced type may be a string builder.

Usage: controlla_costruttori_testo.py [SORGENTI]
  SORGENTI  the project root (default: the folder above this script)

With QT_USE_QSTRINGBUILDER, `a + b` (and `a % b`) of texts is not a QString
but a QStringBuilder that holds references to its operands. A lambda without
a return type (or with one deduced again, `-> auto`, `-> decltype(...)`), or
a function or variable declared `auto`, given such a sum
keeps the builder: the texts it points to (a literal's, a call's result, an
`auto` local taken from a call, a parameter taken by value, whatever their
types are spelt) are gone when it is turned into a QString, which then reads
freed memory. Types cannot be told from the source alone, so every such
return or variable whose value is a sum outside brackets (in each branch of a
conditional; a comparison or a logical operator makes it a bool) names its
type: `-> QString`, `QString`, or the number's type for a sum of numbers.

Each one found is printed as file:line with its expression; exit status 1
when any is found, 2 when the reading fails its own cases.
"""

import os
import re
import sys

from lettura_sorgenti import esegui

ESTENSIONI = (".cpp", ".h")
CARTELLE_ESCLUSE = {".git", "fixtures"}
TESTO = re.compile(r'"|\bQString\b|\bQStringLiteral\b|\bQLatin1\w*|\bQChar\b|\bu\'|\.arg\s*\(|\btr\s*\(|'
                   r'\bQStringView\b|\bQByteArray\b')


# A comment, a raw text literal, a text literal, a character literal (with
# its prefix, u'x'; not a digit separator, 1'000, which becomes a space).
PEZZI = re.compile(
    r"(?=[/\"'R])(?://[^\n]*"
    r"|/\*.*?(?:\*/|\Z)"
    r"|(?:(?<=\bu8)|(?<=\b[uUL])|(?<![\w]))R\"(?P<d>[^()\\\s\"]{0,16})\(.*?(?:\)(?P=d)\"|\Z)"
    r"|\"(?:\\.|[^\"\\])*(?:\"|\Z)"
    r"|(?:(?<=\bu8)|(?<=\b[uUL])|(?<![0-9A-Za-z]))'(?:\\.|[^'\\])*(?:'|\Z)"
    r"|')", re.S)


def pulisci(sorgente):
    """The source with comments blanked and literals emptied, lines kept."""
    def sostituisci(m):
        t = m.group(0)
        if t[0] == "/":
            return "\n" * t.count("\n") if t[1] == "*" else ""
        if t == "'":
            return " "
        if t[0] == "R":
            return '""' + "\n" * t.count("\n")
        return t[0] * 2
    return PEZZI.sub(sostituisci, sorgente)


def chiusura(testo, i, aperta, chiusa):
    """Index just past the bracket that closes the one at i."""
    livello = 0
    n = len(testo)
    while i < n:
        if testo[i] == aperta:
            livello += 1
        elif testo[i] == chiusa:
            livello -= 1
            if livello == 0:
                return i + 1
        i += 1
    return n


# The operators that give a builder.
OPERATORI = "+%"


def ha_operatore_esterno(espressione, operatori="+%"):
    """One of the operators (+ or %) outside every bracket (not ++, +=, nor a unary one)."""
    livello = 0
    precedente = ""
    for k, c in enumerate(espressione):
        if c in "([{":
            livello += 1
        elif c in ")]}":
            livello -= 1
        elif livello == 0 and c in "+%" and c in operatori:
            dopo = espressione[k + 1:k + 2]
            if dopo in ("+", "=") or precedente in ("+", ""):
                precedente = c
                continue
            if precedente in "(,=?:!&|<>*/-%+" and precedente != "":
                precedente = c
                continue
            return True
        if not c.isspace():
            precedente = c
    return False


def rami(espressione):
    """The branches a return may give: both sides of a conditional outside
    brackets (a builder and a QString meet in a QString), or the whole."""
    livello = 0
    domanda = -1
    for k, c in enumerate(espressione):
        if c in "([{":
            livello += 1
        elif c in ")]}":
            livello -= 1
        elif livello == 0 and c == "?" and domanda < 0:
            domanda = k
        elif livello == 0 and c == ":" and domanda >= 0 and espressione[k - 1:k] != ":" \
                and espressione[k + 1:k + 2] != ":":
            return [espressione[domanda + 1:k], espressione[k + 1:]]
    return [espressione]


def senza_parentesi(espressione):
    """The expression without brackets that enclose it whole ("(a % b)" -> "a % b")."""
    e = espressione.strip()
    while e.startswith("(") and chiusura(e, 0, "(", ")") == len(e):
        e = e[1:-1].strip()
    return e


def confronto(espressione):
    """True when a comparison or a logical operator outside brackets makes the value a bool
    (not `<` or `>`, which may close a template's arguments)."""
    livello = 0
    for k, c in enumerate(espressione):
        if c in "([{":
            livello += 1
        elif c in ")]}":
            livello -= 1
        elif livello == 0 and espressione[k:k + 2] in ("==", "!=", "&&", "||", "<=", ">="):
            return True
    return False


def costruttore(espressione):
    """True when the expression's value may be a string builder: each branch a sum."""
    rami_ = [senza_parentesi(r) for r in rami(senza_parentesi(espressione))]
    return all(ha_operatore_esterno(r, OPERATORI) and not confronto(r) for r in rami_)


def ritorni(corpo):
    """The return expressions of a body, nested lambdas' left out."""
    trovati = []
    for m in re.finditer(r"\breturn\b", corpo):
        fine = corpo.find(";", m.end())
        trovati.append((m.start(), corpo[m.end():fine if fine >= 0 else len(corpo)]))
    return trovati


INTRODUTTORE = re.compile(r"\[[^\[\]]*\]\s*(?:\(|\{|mutable\b|<)")
FUNZIONE_AUTO = re.compile(r"(?:^|[;{}]\s*|\n\s*)(?:static\s+|inline\s+|constexpr\s+|\[\[nodiscard\]\]\s+)*"
                           r"(?:decltype\s*\(\s*auto\s*\)|auto)\s+(?:[\w:~]+)\s*\(")


def corpi(testo):
    """(start of the body, body, parameters) of each lambda and auto function without a return type."""
    for m in INTRODUTTORE.finditer(testo):
        # A subscript follows a name, a call or another subscript.
        k = m.start() - 1
        while k >= 0 and testo[k].isspace():
            k -= 1
        if k >= 0 and (testo[k].isalnum() or testo[k] in "_)]\""):
            parola = re.search(r"(\w+)$", testo[:k + 1])
            if not (parola and parola.group(1) in ("return", "co_return", "case")):
                continue
        i = testo.find("]", m.start()) + 1
        yield from dopo_intestazione(testo, i)
    for m in FUNZIONE_AUTO.finditer(testo):
        i = testo.find("(", m.end() - 1)
        yield from dopo_intestazione(testo, i)


TIPO_DEDOTTO = re.compile(r"\s*(?:const\s+)?(?:auto\b|decltype\s*\((?:[^()]|\([^()]*\))*\))\s*[&*]*")


def dopo_intestazione(testo, i):
    n = len(testo)
    while i < n and testo[i].isspace():
        i += 1
    if i < n and testo[i] == "<":
        i = chiusura(testo, i, "<", ">")
    while i < n and testo[i].isspace():
        i += 1
    parametri = ""
    if i < n and testo[i] == "(":
        f = chiusura(testo, i, "(", ")")
        parametri, i = testo[i + 1:f - 1], f
    # Specifiers up to the body: a return type named there is what we want,
    # unless it is deduced again (`-> auto`, `-> decltype(auto)`, `-> decltype(a + b)`).
    j = i
    while j < n and testo[j] not in "{;)=,":
        if testo.startswith("->", j):
            dedotto = TIPO_DEDOTTO.match(testo, j + 2)
            if not dedotto:
                return
            j = dedotto.end()
            continue
        j += 1
    if j >= n or testo[j] != "{":
        return
    fine = chiusura(testo, j, "{", "}")
    corpo = testo[j + 1:fine - 1]
    # Nested lambdas and local classes have returns of their own.
    yield j + 1, annulla_annidati(corpo), parametri


def annulla_annidati(corpo):
    """Blanks the inner braces' content (nested lambdas, local classes, blocks'
    are kept: a return inside an if block is still the function's)."""
    risultato = list(corpo)
    for m in INTRODUTTORE.finditer(corpo):
        k = corpo.find("]", m.start()) + 1
        a = corpo.find("{", k)
        if a < 0:
            continue
        f = chiusura(corpo, a, "{", "}")
        for x in range(a, f):
            if risultato[x] != "\n":
                risultato[x] = " "
    return "".join(risultato)


VARIABILE_AUTO = re.compile(r"\bauto\s*&{0,2}\s+(\w+)\s*(?:=(?!=)|(?=[{(]))")


def variabili_auto(testo):
    """(position, expression) of each variable declared `auto` with an initialiser."""
    for m in VARIABILE_AUTO.finditer(testo):
        fine = m.end()
        livello = 0
        while fine < len(testo):
            c = testo[fine]
            if c in "([{":
                livello += 1
            elif c in ")]}":
                if livello == 0:
                    break
                livello -= 1
            elif c in ";," and livello == 0:
                break
            fine += 1
        yield m.start(), testo[m.end():fine]


def sospetti(testo):
    """Positions and expressions of every return or `auto` variable that may hold a builder."""
    visti = set()
    for inizio, corpo, _ in corpi(testo):
        for posizione, espressione in ritorni(corpo):
            assoluta = inizio + posizione
            if assoluta not in visti and costruttore(espressione):
                visti.add(assoluta)
                yield assoluta, "return " + espressione
    for posizione, espressione in variabili_auto(testo):
        # A lambda is the variable's value, not a sum; a brace or bracket
        # initialiser holds the expression.
        if espressione.lstrip()[:1] in "{(":
            inizio = len(espressione) - len(espressione.lstrip())
            espressione = espressione[inizio + 1:chiusura(espressione, inizio, espressione[inizio],
                                                           "}" if espressione[inizio] == "{" else ")") - 1]
        if re.match(r"\s*(\[|\w+\s*\()", espressione) and not ha_operatore_esterno(espressione):
            continue
        if costruttore(espressione):
            yield posizione, "auto =" + espressione


def controlla(radice):
    trovati = []
    for cartella, sotto, file in os.walk(radice):
        sotto[:] = sorted(s for s in sotto
                          if s not in CARTELLE_ESCLUSE and not s.startswith("build"))
        for nome in sorted(file):
            if not nome.endswith(ESTENSIONI):
                continue
            percorso = os.path.join(cartella, nome)
            with open(percorso, encoding="utf-8", errors="replace") as f:
                testo = pulisci(f.read())
            for posizione, espressione in sospetti(testo):
                riga = testo.count("\n", 0, posizione) + 1
                relativo = os.path.relpath(percorso, radice)
                trovati.append(f"{relativo}:{riga}: {' '.join(espressione.split())}")
    return trovati


# The reading of the sources checked on itself first: what it must find, and
# what it must let pass, so that a change that blinds it fails here. Every
# shape a builder can hide in is a case.
CASI = [
    # A sum over a literal, a call's result, a local text.
    ('auto f = [](int c) { return QStringLiteral("Gen ") + QString::number(c); };', 1),
    ('auto f = [&](int i) { return Nome(i) + b; };', 1),
    ('auto f = [&](int i) { const QString a = Nome(i); return a + b; };', 1),
    ('auto f = [&] { QString a, c; return prefisso % a; };', 1),
    ('auto Unisci(const QStringList& l) { QByteArray x = l.join(u\',\').toUtf8(); return x + y; }', 1),
    # An `auto` local taken from a call.
    ('auto f = [&] { const auto t = Leggi().toString(); return t % b; };', 1),
    ('auto f = [&] { auto t = QString::number(n); return t + b; };', 1),
    # A parameter taken by value, of an alias type too; or by reference.
    ('auto f = [](QString a, const QString& b) { return b + a; };', 1),
    ('using Testo = QString;\nauto f = [](Testo a, const Testo& b) { return b + a; };', 1),
    ('auto f = [](const QString& a, const QString& b) { return a + b; };', 1),
    # An `auto` variable given such a sum, in each form of initialiser.
    ('const auto nome = cartella + QStringLiteral("/Casa.xml");', 1),
    ('auto nome{Cartella() + u"/Casa.xml"};', 1),
    ('const auto& nome(Cartella() % Nome());', 1),
    ('auto totale = a + b; auto f = [&](int i) { return i; };', 1),
    # A ternary of two sums, or of a sum and a sum in brackets; a sum in brackets.
    ('auto f = [&] { return vuoto ? a + QLatin1String("x") : b + QLatin1String("y"); };', 1),
    ('const auto t = vuoto ? (a + b) : (Nome() + c);', 1),
    ('auto f = [&] { return (Nome() + c); };', 1),
    # A function declared `auto`, a return inside a block, a member.
    ('auto Nome(const QString& a) { return a % QStringLiteral("x"); }', 1),
    ('connect(a, &A::b, this, [this] {\n    if (x)\n        return nome_ + tr("x");\n    return QString();\n});', 1),
    ('auto f = [](int i) { return v[i] + u\'x\'; };', 1),
    ('auto f = [&] { const QString a = Nome(); return o.a + b; };', 1),
    # A sum of numbers names its type too: the reading cannot tell.
    ('auto f = [](double a) { return a + 1.0; };', 1),
    ('auto f = [&] { QString a = Nome(); return conta(a) + 1; };', 1),
    ('auto f = [&] { const QString a = Nome(); return n + a.size(); };', 1),
    ('auto f = [](int i) -> int { return i % 3; };', 0),
    # A return type written but deduced again all the same.
    ('auto f = [&](int c) -> auto { return nome + QString::number(c); };', 1),
    ('auto f = [&]() mutable -> decltype(auto) { return nome % b; };', 1),
    ('auto f = [&]() -> const auto& { return nome + b; };', 1),
    ('auto f = [&]() -> decltype(nome + b) { return nome + b; };', 1),
    ('auto Nome(const QString& a) -> auto { return a % QStringLiteral("x"); }', 1),
    ('auto Nome(const QString& a) -> QString { return a % QStringLiteral("x"); }', 0),
    ('auto f = [](const Riga& r) -> auto& { return r.a; };', 0),
    # A comparison or a logical operator gives a bool.
    ('auto f = [](int i) { return i % 3 == 0 && i + 10 >= 2; };', 0),
    ('auto f = [&] { return (a + b) == c; };', 0),
    # A written type, a builder turned into a QString, a sum in brackets.
    ('auto f = [&](int c) -> QString { return nome + QStringLiteral(", ") + t(c); };', 0),
    ('QString Nome(const QString& a) { return a % QStringLiteral("x"); }', 0),
    ('auto f = [&] { return vuoto ? QString() : QString("a") % b; };', 0),
    ('auto f = [] { auto g = [](QString s) -> QString { return s + "x"; }; return g(QString()); };', 0),
    ('auto f = [this](int r) mutable { return QStringLiteral("%1, riga %2").arg(n).arg(r + 1); };', 0),
    ('const auto esito = Esporta(doc, cartella + QStringLiteral("/Casa.xml"), 2);', 0),
    ('for (const auto& r : righe) { const QString t = r + QStringLiteral("x"); }', 0),
    ('const auto t = QString(Cartella() + Nome());', 0),
    ('const int n = v[i] + 1; auto f = [](int i) { return i++; };', 0),
    ('auto f = [&]() -> QString { const QString a = Nome(); return a + b; };', 0),
]


def prova_se_stesso():
    sbagliati = []
    for sorgente, attesi in CASI:
        testo = pulisci(sorgente)
        n = sum(1 for _ in sospetti(testo))
        if n != attesi:
            sbagliati.append(f"{sorgente!r}: {n} trovati, attesi {attesi}")
    return sbagliati


def riferisci(radice):
    trovati = controlla(radice)
    for t in trovati:
        print(t)
    if trovati:
        print(f"{len(trovati)} ritorni o variabili senza un tipo scritto tengono una somma (con i testi, un "
              "QStringBuilder che punta a testi già distrutti): scrivere \"-> QString\" dopo i parametri (al posto "
              "di nessun tipo, di \"-> auto\" o di \"-> decltype(...)\") o \"QString\" al posto di auto (o il tipo "
              "del numero, per una somma di numeri).")
        return 1
    return 0


def main(argomenti):
    return esegui(argomenti, __file__, prova_se_stesso, riferisci)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
