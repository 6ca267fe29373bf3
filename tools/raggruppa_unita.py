#!/usr/bin/env python3
"""Groups the files of each test program into compilation units.

    raggruppa_unita.py <build folder> [--dimensione N] [-j N] [cartella ...]
    raggruppa_unita.py --verifica [cartella ...]

A test file spends most of its compile time parsing the project's headers and
instantiating the same GoogleTest and Qt templates as its neighbours; compiled
together, a group of them does that once. Files can share a unit only if
nothing of one clashes with the other (two helpers of the same name in
anonymous namespaces, a `using namespace` that makes a call ambiguous), so the
groups are found by trying them: this script checks each candidate group with
the compile command of its first file (-fsyntax-only, warnings as errors), moves
out the files the compiler complains about, and tries them again in new groups.
It writes tests/<folder>/unita.txt, one group per line; tests/CMakeLists.txt
reads it (brx_test). A file in no group is compiled alone, so a new file never
breaks the build: run this again to take it into a group. Run again, it keeps
each line that still compiles as it stands (its unit stays in the compiler
cache) and groups the files of the others and the new files in new lines.

Two files never share a unit when both define one name at file scope (in the
global namespace, a named one, or an anonymous one, which a unit makes one):
there two helpers of one name overload each other, compile without a warning,
and a test may call the other file's. --verifica checks that of the unita.txt
already written, without compiling (the CTest architettura.unita).

Needs a configured and built <build folder> (compile_commands.json and the
precompiled headers of the test programs).
"""
import argparse
import bisect
import concurrent.futures
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

RADICE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# --- Names at file scope ----------------------------------------------------------

# Files of one unit share one translation unit: their anonymous namespaces
# are one namespace, and two helpers of one name, in two files, overload each
# other (or clash) there. A call that compiled alone may then pick the other
# file's helper, silently. So no two files of a group define a name at file
# scope (the global namespace, an anonymous or a named one) alike.

PAROLE_CHIAVE = {"const", "constexpr", "consteval", "constinit", "static", "inline", "extern", "volatile",
                 "mutable", "thread_local", "unsigned", "signed", "int", "long", "short", "char", "bool",
                 "double", "float", "void", "auto", "explicit", "virtual", "noexcept", "typename", "decltype",
                 "final", "override", "register"}


# Comments, literals (raw ones included) and character constants; a digit
# separator (1'000) is no character constant.
_NON_CODICE = re.compile(r"//[^\n]*|/\*.*?\*/|\bu?8?R\"([^(\s]*)\(.*?\)\1\"|\"(?:\\.|[^\"\\\n])*\"|"
                         r"(?<![\w])'(?:\\.|[^'\\\n])*'", re.S)


def _senza_commenti(testo):
    """Comments blanked and literals emptied, lines kept."""
    def vuoto(m):
        t = m.group(0)
        segno = "" if t.startswith("/") else ('""' if t.endswith('"') else "''")
        return segno + "\n" * t.count("\n")
    return _NON_CODICE.sub(vuoto, testo)


def _senza_preprocessore(testo):
    """The text with its preprocessor lines (and their continuations) blanked, lines kept."""
    righe = testo.split("\n")
    continua = False
    for k, riga in enumerate(righe):
        if continua or riga.lstrip().startswith("#"):
            continua = riga.endswith("\\")
            righe[k] = ""
    return "\n".join(righe)


def _chiusa(testo, i, aperta, chiusa):
    livello, n = 0, len(testo)
    while i < n:
        if testo[i] == aperta:
            livello += 1
        elif testo[i] == chiusa:
            livello -= 1
            if livello == 0:
                return i + 1
        i += 1
    return n


def _nome_dichiarato(testa):
    """The name a declaration at namespace scope defines, or None (a specialization,
    a member defined out of its class, an operator, a macro, a using-directive)."""
    testa = re.sub(r"\[\[.*?\]\]|\balignas\s*\([^)]*\)", " ", testa).strip()
    while True:
        m = re.match(r"template\s*<", testa)
        if not m:
            break
        testa = testa[_chiusa(testa, m.end() - 1, "<", ">"):].strip()
    if not testa or re.match(r"(?:using\s+namespace|namespace|static_assert|friend|extern\b)", testa):
        return None
    m = re.match(r"(?:class|struct|union|enum(?:\s+(?:class|struct))?)\s+([\w:]+)\s*(.?)", testa)
    if m:
        return None if m.group(2) == "<" or "::" in m.group(1) else m.group(1)
    m = re.match(r"using\s+(\w+)\s*=", testa)
    if m:
        return m.group(1)
    if testa.startswith("using"):
        return None
    if testa.startswith("typedef"):
        nomi = re.findall(r"\w+", testa)
        return nomi[-1] if nomi else None
    # Up to the first bracket or "=" outside template arguments.
    angolo = 0
    fine = len(testa)
    for k, c in enumerate(testa):
        if c == "<":
            angolo += 1
        elif c == ">" and angolo:
            angolo -= 1
        elif angolo == 0 and c in "(={[;":
            fine = k
            break
    prima = testa[:fine]
    if re.search(r"\boperator\b", prima):
        return None
    m = re.search(r"(::\s*)?(~?\w+)\s*$", prima)
    if not m or m.group(1) or m.group(2) in PAROLE_CHIAVE or not re.match(r"[A-Za-z_]", m.group(2)):
        return None
    return m.group(2)


def nomi_del_file(percorso):
    with open(percorso, encoding="utf-8", errors="replace") as f:
        return nomi_definiti(f.read())


def nomi_definiti(sorgente):
    """{(named namespaces, name): line} of what a source defines at namespace scope:
    functions with a body, variables, classes, enumerations, aliases."""
    testo = _senza_preprocessore(_senza_commenti(sorgente))
    nomi = {}
    a_capo = [k for k, c in enumerate(testo) if c == "\n"]

    def riga(i):
        return bisect.bisect_left(a_capo, i) + 1

    def ambito(i, spazio):
        n = len(testo)
        while i < n:
            while i < n and testo[i].isspace():
                i += 1
            if i >= n:
                return n
            if testo[i] == "}":
                return i + 1
            if testo[i] == ";":
                i += 1
                continue
            m = re.compile(r"(?:inline\s+)?namespace\b\s*([\w:]*)\s*\{").match(testo, i)
            if m:
                i = ambito(m.end(), spazio + tuple(p for p in m.group(1).split("::") if p))
                continue
            m = re.compile(r'extern\s*""\s*\{').match(testo, i)
            if m:
                i = ambito(m.end(), spazio)
                continue
            # A macro called without a semicolon (Q_DECLARE_METATYPE(X)) ends there.
            m = re.compile(r"[A-Z][A-Z0-9_]*\s*\(").match(testo, i)
            if m:
                dopo = _chiusa(testo, m.end() - 1, "(", ")")
                k = dopo
                while k < n and testo[k].isspace():
                    k += 1
                if k < n and testo[k] not in "{;":
                    i = dopo
                    continue
            # The declaration up to its end: a ";" outside brackets, or the body
            # of a function (a class's or an initialiser's goes on to its ";").
            inizio, k, livello = i, i, 0
            corpo = -1
            while k < n:
                c = testo[k]
                if c in "([":
                    livello += 1
                elif c in ")]":
                    livello -= 1
                elif c == "{" and livello == 0:
                    if corpo < 0:
                        corpo = k
                    k = _chiusa(testo, k, "{", "}")
                    testa = testo[inizio:corpo]
                    funzione = re.search(r"\)\s*(?:const|noexcept|override|final|mutable|&|&&|->[^=]*|"
                                         r"requires[^=]*|\s)*$", testa) and "=" not in testa.split("(")[0]
                    if funzione:
                        break
                    continue
                elif c == ";" and livello == 0:
                    k += 1
                    break
                k += 1
            testa = testo[inizio:corpo if corpo >= 0 else k]
            nome = _nome_dichiarato(testa)
            dichiarazione = corpo < 0 and "=" not in testa.split("(")[0] \
                and re.search(r"\)\s*(?:const|noexcept|->[^;]*|\s)*;?\s*$", testa)
            if nome and not re.fullmatch(r"[A-Z][A-Z0-9_]*", nome) and nome != "main" \
                    and not dichiarazione and not (corpo < 0 and re.match(r"\s*(?:class|struct|union|enum)\b",
                                                                         testa)):
                nomi.setdefault((spazio, nome), riga(inizio + len(testa) - len(testa.lstrip())))
            i = k
        return n

    ambito(0, ())
    return nomi


# The reading of the sources checked on itself first: the names it must find,
# and what it must let pass, so that a change that blinds it fails here.
CASI = [
    ("namespace {\nQString Cella(int r, int c)\n{\n    return {};\n}\n} // namespace", {"Cella"}),
    ("static XmlNode calcola(const QString& x, bool c = false) { return {}; }", {"calcola"}),
    ("namespace aiuti {\ntemplate <typename P>\nvoid Fotografa(P& p) {}\n}", {"aiuti::Fotografa"}),
    ("namespace a::b { inline namespace c { int conta = 0; } }", {"a::b::c::conta"}),
    ("struct Finestra : public ::testing::Test {\n    void SetUp() override {}\n};\nclass Avanti;", {"Finestra"}),
    ("enum class Verso : int { Su, Giu };\nusing Righe = std::vector<int>;\ntypedef int Intero;",
     {"Verso", "Righe", "Intero"}),
    ("const QString kDati = QStringLiteral(\"a;b{\");\nconstexpr std::array<int, 2> kV{1, 2};", {"kDati", "kV"}),
    ("const auto Clic = [](int r) { return r + 1; };\nstd::function<void(int)> f = nullptr;", {"Clic", "f"}),
    ("Q_DECLARE_METATYPE(Riga)\nnamespace {\n[[maybe_unused]] bool Vuoto(int x) { return x == 0; }\n}",
     {"Vuoto"}),
    ("TEST(Suite, Nome)\n{\n    int Locale = 0;\n}\nTEST_F(Finestra, Altro) { }\nINSTANTIATE_TEST_SUITE_P(A, B, C);",
     set()),
    ("void Esterna(int);\nstruct Dopo;\nnamespace iv = mImporta;\nusing namespace std;\nusing std::string;", set()),
    ("template <>\nstruct campi::CampiDi<Riga> { };\ntemplate <> struct Stampa<int> {};", set()),
    ("void Pagina::Mostra() const { }\nbool operator==(const A& a, const B& b) { return true; }", set()),
    ("int main(int argc, char** argv) { return 0; }\n#define F(x) \\\n    void x() {}", set()),
    ("auto Somma(int a) -> int { return a; }\nQString Nome() noexcept { return {}; } int n{3};",
     {"Somma", "Nome", "n"}),
]


def prova_se_stesso():
    sbagliati = []
    for sorgente, attesi in CASI:
        trovati = {"::".join(spazio + (nome,)) for spazio, nome in nomi_definiti(sorgente)}
        if trovati != attesi:
            sbagliati.append("%r: trovati %s, attesi %s" % (sorgente, sorted(trovati), sorted(attesi)))
    return sbagliati


def conflitti(gruppo):
    """[(name, [(file, line)...])] of each name that two files of the group define alike."""
    visti = {}
    for file in gruppo:
        for (spazio, nome), r in nomi_del_file(file).items():
            visti.setdefault((spazio, nome), []).append((file, r))
    return [("::".join(spazio + (nome,)), posti) for (spazio, nome), posti in sorted(visti.items())
            if len(posti) > 1]


def comandi_dei_test(build):
    """{folder: (command, directory)} of each test program.

    Every file of a test program compiles with the program's flags; the files
    already in a unit are not in compile_commands.json, so the program's
    command is taken from any of its files (a unit's or one compiled alone)."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        voci = json.load(f)
    programmi = {}
    for v in voci:
        comando = v.get("command") or " ".join(v["arguments"])
        m = re.search(r" -o \S*CMakeFiles/test_([^/]+)\.dir/", comando)
        if m and "_intestazioni" not in comando.rsplit(" -o ", 1)[1]:
            programmi.setdefault(m.group(1), (comando, v["directory"]))
    return programmi


def escluso(file):
    """A file AUTOMOC reads (Q_OBJECT, an included .moc) stays alone."""
    with open(file, errors="ignore") as f:
        testo = f.read()
    return "Q_OBJECT" in testo or re.search(r'#include\s+"[^"]*\.moc"', testo) is not None


def prova(gruppo, comando, cartella_prove):
    """The files of the group that cannot share its unit (empty: none): those
    defining a name an earlier file of the group defines, else those the
    compiler finds fault with."""
    doppi = {f for _, posti in conflitti(gruppo) for f, _ in posti[1:]}
    if doppi:
        return doppi
    comando, directory = comando
    fd, unita = tempfile.mkstemp(suffix=".cpp", dir=cartella_prove)
    with os.fdopen(fd, "w") as f:
        for file in gruppo:
            f.write('#include "%s"\n' % file)
    base = comando.rsplit(" -o ", 1)[0]
    risultato = subprocess.run("%s -fsyntax-only -ferror-limit=0 %s" % (base, unita), shell=True,
                               cwd=directory, capture_output=True, text=True)
    os.unlink(unita)
    if risultato.returncode == 0:
        return set()
    colpevoli = set()
    for riga in risultato.stderr.splitlines():
        m = re.match(r"(/[^:]+):\d+:\d+: (error|warning):", riga)
        if m and os.path.realpath(m.group(1)) in gruppo:
            colpevoli.add(os.path.realpath(m.group(1)))
    if not colpevoli:
        # Found in a shared header: the group's second half goes out.
        colpevoli = set(gruppo[len(gruppo) // 2:])
    return colpevoli


def raggruppa(file, comando, dimensione, lavori, cartella_prove):
    """Groups (lists of files, in order) that compile together."""
    buoni = []
    da_rifare = []  # groups that lost a file: tried again as they are
    resto = list(file)
    with concurrent.futures.ThreadPoolExecutor(lavori) as esecutore:
        for _ in range(8):
            candidati = da_rifare + [resto[i:i + dimensione] for i in range(0, len(resto), dimensione)]
            da_rifare, resto = [], []
            prove = {}
            for g in candidati:
                if len(g) < 2:
                    resto.extend(g)
                else:
                    prove[esecutore.submit(prova, g, comando, cartella_prove)] = g
            if not prove:
                break
            for futuro, g in prove.items():
                colpevoli = futuro.result()
                if not colpevoli:
                    buoni.append(g)
                    continue
                rimasti = [f for f in g if f not in colpevoli]
                if len(rimasti) > 1:
                    da_rifare.append(rimasti)
                else:
                    resto.extend(rimasti)
                resto.extend(f for f in g if f in colpevoli)
            resto.sort()
            if not da_rifare and len(resto) < 2:
                break
    return sorted(buoni)


INTESTAZIONE = "# Compilation units of this test program (tools/raggruppa_unita.py).\n"


def leggi_unita(percorso):
    """The lines of an unita.txt: (its text, the files it names), comments as they stand."""
    if not os.path.exists(percorso):
        return []
    righe = []
    with open(percorso) as f:
        for riga in f:
            testo = riga.rstrip("\n")
            righe.append((testo, [] if testo.startswith("#") else testo.split()))
    return righe


def verifica(cartelle):
    """The groups of the unita.txt files already written whose files define a name alike."""
    errori = []
    for cartella in cartelle:
        percorso = os.path.join(RADICE, "tests", cartella, "unita.txt")
        for n, (_, nomi) in enumerate(leggi_unita(percorso), 1):
            gruppo = [os.path.join(RADICE, "tests", cartella, x) for x in nomi]
            gruppo = [f for f in gruppo if os.path.exists(f)]
            for nome, posti in conflitti(gruppo):
                dove = ", ".join("%s:%d" % (os.path.relpath(f, RADICE), r) for f, r in posti)
                errori.append("tests/%s/unita.txt:%d: %s è definito in più file di un'unità (%s): in un'unità "
                              "sola le definizioni si sovraccaricano e un test può chiamare quella dell'altro "
                              "file; rinomina quella di un file, o togli il file dalla riga e riesegui "
                              "tools/raggruppa_unita.py <cartella di build>" % (cartella, n, nome, dove))
    return errori


def aggiorna(cartella, sorgenti, comando, opz, cartella_prove):
    """Writes the folder's unita.txt: its lines that still hold are kept as they
    stand, the files of the others and the files new to the folder go into
    new lines after them."""
    uscita = os.path.join(RADICE, "tests", cartella, "unita.txt")
    righe = leggi_unita(uscita)
    file = sorted(f for f in sorgenti if not escluso(f))
    per_nome = {os.path.basename(f): f for f in file}
    tenute = []
    prove = []
    with concurrent.futures.ThreadPoolExecutor(opz.j) as esecutore:
        for _, nomi in righe:
            if not nomi:
                continue
            gruppo = [per_nome[x] for x in nomi if x in per_nome]
            if len(gruppo) < 2:
                continue
            prove.append((gruppo, esecutore.submit(prova, gruppo, comando, cartella_prove)))
        # A line that no longer holds goes: its files are grouped again with the new ones.
        for gruppo, futuro in prove:
            if not futuro.result():
                tenute.append(gruppo)
    presi = {f for g in tenute for f in g}
    nuovi = raggruppa(sorted(f for f in file if f not in presi), comando, opz.dimensione, opz.j, cartella_prove)
    gruppi = tenute + nuovi
    if not gruppi:
        if os.path.exists(uscita):
            os.unlink(uscita)
        return gruppi
    testo = INTESTAZIONE + "".join(" ".join(os.path.basename(x) for x in g) + "\n" for g in gruppi)
    vecchio = open(uscita).read() if os.path.exists(uscita) else None
    if testo != vecchio:
        with open(uscita, "w") as f:
            f.write(testo)
    return gruppi


def main():
    a = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    a.add_argument("build", nargs="?", help="the configured and built build folder (not with --verifica)")
    a.add_argument("cartelle", nargs="*")
    a.add_argument("--dimensione", type=int, default=8)
    a.add_argument("-j", type=int, default=os.cpu_count())
    a.add_argument("--verifica", action="store_true",
                   help="checks the unita.txt already written, without compiling: exit status 1 on a group "
                        "whose files define a name alike")
    # Options may stand between the folders, as the usage line shows them.
    opz = a.parse_intermixed_args()
    sbagliati = prova_se_stesso()
    for x in sbagliati:
        print("lettura dei sorgenti sbagliata:", x)
    if sbagliati:
        return 2
    if opz.verifica:
        cartelle = ([opz.build] if opz.build else []) + opz.cartelle
        cartelle = cartelle or sorted(d for d in os.listdir(os.path.join(RADICE, "tests"))
                                      if os.path.exists(os.path.join(RADICE, "tests", d, "unita.txt")))
        errori = verifica(cartelle)
        for e in errori:
            print(e)
        if errori:
            return 1
        print("%d cartelle: nessuna unità con due definizioni di un nome" % len(cartelle))
        return 0
    if not opz.build:
        a.error("manca la cartella di build")
    tutte = comandi_dei_test(os.path.abspath(opz.build))
    cartelle = opz.cartelle or sorted(tutte)
    with tempfile.TemporaryDirectory() as cartella_prove:
        for cartella in cartelle:
            if cartella not in tutte:
                print("%s: nessun programma di test test_%s in %s" % (cartella, cartella, opz.build))
                continue
            sorgenti = [os.path.realpath(f) for f in glob.glob(os.path.join(RADICE, "tests", cartella, "*.cpp"))]
            gruppi = aggiorna(cartella, sorgenti, tutte[cartella], opz, cartella_prove)
            soli = len(sorgenti) - sum(len(g) for g in gruppi)
            print("%s: %d files in %d units, %d alone" % (cartella, len(sorgenti) - soli, len(gruppi), soli))
    return 0


if __name__ == "__main__":
    sys.exit(main())
