#!/usr/bin/env python3
"""Finds functions and variables whose deduced type may be a string builder.

Usage: controlla_costruttori_testo.py [SORGENTI]
  SORGENTI  the project root (default: the folder above this script)

With QT_USE_QSTRINGBUILDER, `a + b` of texts is not a QString but a builder
that holds references to its operands. A lambda without a return type, or a
function declared `auto`, that returns such a sum returns the builder: the
texts made inside it (QStringLiteral, a call's result, a local) are gone when
the caller turns it into a QString, which then reads freed memory. Such a
function must name its return type (`-> QString`) or return a QString; the
same holds for a variable declared `auto` and given such a sum.

A return is suspect when its expression has a `+` or `%` outside brackets and
something of text in it (a string literal, QString, QStringLiteral, QLatin1...,
QChar, .arg(, tr(), or a text the function owns: a local QString or QByteArray
(or a local `auto` given a text), or such a parameter taken by value. Each one found is printed as file:line with its expression;
exit status 1 when any is found, 2 when the reading fails its own cases.
"""

import os
import re
import sys

ESTENSIONI = (".cpp", ".h")
CARTELLE_ESCLUSE = {".git", "fixtures"}
TESTO = re.compile(r'"|\bQString\b|\bQStringLiteral\b|\bQLatin1\w*|\bQChar\b|\bu\'|\.arg\s*\(|\btr\s*\(|'
                   r'\bQStringView\b|\bQByteArray\b')


def pulisci(sorgente):
    """The source with comments blanked and literals emptied, lines kept."""
    uscita = []
    i, n = 0, len(sorgente)
    while i < n:
        c = sorgente[i]
        if sorgente.startswith("//", i):
            fine = sorgente.find("\n", i)
            fine = n if fine < 0 else fine
            i = fine
        elif sorgente.startswith("/*", i):
            fine = sorgente.find("*/", i + 2)
            fine = n if fine < 0 else fine + 2
            uscita.append("\n" * sorgente.count("\n", i, fine))
            i = fine
        elif c == 'R' and sorgente.startswith('R"', i) and (i == 0 or not (sorgente[i - 1].isalnum() or sorgente[i - 1] == '_')) \
                or sorgente.startswith('uR"', i) or sorgente.startswith('u8R"', i):
            inizio = sorgente.find('"', i)
            aperta = sorgente.find("(", inizio)
            delimitatore = ")" + sorgente[inizio + 1:aperta] + '"'
            fine = sorgente.find(delimitatore, aperta)
            fine = n if fine < 0 else fine + len(delimitatore)
            uscita.append('""' + "\n" * sorgente.count("\n", i, fine))
            i = fine
        elif c in "\"'":
            j = i + 1
            while j < n and sorgente[j] != c:
                j += 2 if sorgente[j] == "\\" else 1
            # A digit separator (1'000) is not a character literal.
            if c == "'" and i > 0 and sorgente[i - 1].isalnum() and not re.match(r"[uUL8]", sorgente[i - 1]):
                uscita.append(" ")
                i += 1
                continue
            uscita.append(c + c)
            i = j + 1
        else:
            uscita.append(c)
            i += 1
    return "".join(uscita)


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


def ha_operatore_esterno(espressione):
    """A + or % outside every bracket (not ++, +=, nor a unary +)."""
    livello = 0
    precedente = ""
    for k, c in enumerate(espressione):
        if c in "([{":
            livello += 1
        elif c in ")]}":
            livello -= 1
        elif livello == 0 and c in "+%":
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


# A text the function owns: a local (or a parameter taken by value) of a text
# type, or a local `auto` given a text; a sum over it, returned, reads it freed.
TIPO_TESTO = r"(?:QString|QByteArray)"
LOCALE_TESTO = re.compile(r"(?:^|[;{}()]|\n)\s*(?:(?:const|static|constexpr|volatile)\s+)*" + TIPO_TESTO +
                          r"\s*(?:const\s*)?&{0,2}\s*(\w+)\s*(?=[=;({\[,)])")
LOCALE_AUTO = re.compile(r"(?:^|[;{}]|\n)\s*(?:(?:const|static)\s+)*auto\s*&{0,2}\s+(\w+)\s*=(?!=)([^;]*)")
PARAMETRO_TESTO = re.compile(r"(?:^|,)\s*(?:const\s+)?" + TIPO_TESTO + r"\s+(\w+)\s*(?=,|=|$)")


def testi_propri(corpo, parametri):
    """The names of the texts a body and its by-value parameters own."""
    nomi = set(LOCALE_TESTO.findall(corpo)) | set(PARAMETRO_TESTO.findall(parametri))
    nomi |= {m.group(1) for m in LOCALE_AUTO.finditer(corpo) if TESTO.search(m.group(2))}
    return nomi


def operandi(espressione):
    """The terms of the sum outside brackets ("a + f(b) % c": a, f(b), c)."""
    termini, livello, inizio = [], 0, 0
    for k, c in enumerate(espressione):
        if c in "([{":
            livello += 1
        elif c in ")]}":
            livello -= 1
        elif livello == 0 and c in "+%" and espressione[k + 1:k + 2] not in ("+", "=") \
                and espressione[k - 1:k] != "+":
            termini.append(espressione[inizio:k])
            inizio = k + 1
    termini.append(espressione[inizio:])
    return [t.strip() for t in termini]


def nomina(espressione, nomi):
    """True when one of the names is itself a term of the sum."""
    return any(t in nomi for t in operandi(espressione))


def costruttore(espressione, propri=frozenset()):
    """True when the expression's value may be a string builder."""
    return all(ha_operatore_esterno(r) and (TESTO.search(r) or nomina(r, propri)) for r in rami(espressione))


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
    # Specifiers up to the body: a return type named there is what we want.
    j = i
    while j < n and testo[j] not in "{;)=,":
        if testo.startswith("->", j):
            return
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


VARIABILE_AUTO = re.compile(r"\bauto\s*&{0,2}\s+(\w+)\s*=(?!=)")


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
    for inizio, corpo, parametri in corpi(testo):
        propri = testi_propri(corpo, parametri)
        for posizione, espressione in ritorni(corpo):
            assoluta = inizio + posizione
            if assoluta not in visti and costruttore(espressione, propri):
                visti.add(assoluta)
                yield assoluta, "return " + espressione
    for posizione, espressione in variabili_auto(testo):
        # A lambda is the variable's value, not a sum.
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
# what it must let pass, so that a change that blinds it fails here.
CASI = [
    ('auto f = [](int c) { return QStringLiteral("Gen ") + QString::number(c); };', 1),
    ('auto f = [&](int c) -> QString { return nome + QStringLiteral(", ") + t(c); };', 0),
    ('auto f = [](double a) { return a + 1.0; };', 0),
    ('auto f = [&] { return vuoto ? QString() : QString("a") % b; };', 0),
    ('auto f = [&] { return vuoto ? a + QLatin1String("x") : b + QLatin1String("y"); };', 1),
    ('auto Nome(const QString& a) { return a % QStringLiteral("x"); }', 1),
    ('QString Nome(const QString& a) { return a % QStringLiteral("x"); }', 0),
    ('auto f = [] { auto g = [](QString s) -> QString { return s + "x"; }; return g(QString()); };', 0),
    ('connect(a, &A::b, this, [this] {\n    if (x)\n        return nome_ + tr("x");\n    return QString();\n});', 1),
    ('auto f = [this](int r) mutable { return QStringLiteral("%1, riga %2").arg(n).arg(r + 1); };', 0),
    ('auto f = [](int i) { return v[i] + u\'x\'; };', 1),
    ('const int n = v[i] + 1; auto f = [](int i) { return i++; };', 0),
    ('const auto nome = cartella + QStringLiteral("/Casa.xml");', 1),
    ('const auto esito = Esporta(doc, cartella + QStringLiteral("/Casa.xml"), 2);', 0),
    ('auto totale = a + b; auto f = [&](int i) { return i; };', 0),
    ('for (const auto& r : righe) { const QString t = r + QStringLiteral("x"); }', 0),
    # Sums over texts the function owns, with nothing of text in the expression.
    ('auto f = [&](int i) { const QString a = Nome(i); return a + b; };', 1),
    ('auto f = [&] { QString a, c; return prefisso % a; };', 1),
    ('auto Unisci(const QStringList& l) { QByteArray x = l.join(u\',\').toUtf8(); return x + y; }', 1),
    ('auto f = [](QString a, const QString& b) { return b + a; };', 1),
    ('auto f = [&] { auto t = QString::number(n); return t + b; };', 1),
    ('auto f = [&] { const auto t = Leggi().toString(); return t % b; };', 0),
    ('auto f = [&] { const QString a = Nome(); return n + a.size(); };', 0),
    ('auto f = [&] { const QString a = Nome(); return o.a + b; };', 0),
    ('auto f = [](const QString& a, const QString& b) { return a + b; };', 0),
    ('auto f = [&] { QString a = Nome(); return conta(a) + 1; };', 0),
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


def main(argomenti):
    sbagliati = prova_se_stesso()
    for s in sbagliati:
        print("lettura dei sorgenti sbagliata:", s)
    if sbagliati:
        return 2
    radice = argomenti[1] if len(argomenti) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    trovati = controlla(os.path.abspath(radice))
    for t in trovati:
        print(t)
    if trovati:
        print(f"{len(trovati)} ritorni o variabili senza un tipo scritto tengono una concatenazione di testi "
              "(un QStringBuilder che punta a testi già distrutti): scrivere \"-> QString\" o \"QString\" "
              "al posto di auto.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
