#!/usr/bin/env python3
"""Checks that the program writes files through xml/file_atomico.h alone.

Usage: controlla_scritture.py [SORGENTI]
  SORGENTI  the project root (default: the folder above this script)

A file written in place is lost when the disk fills or the program dies
halfway: every writer of the program goes through mFileAtomico
(xml/file_atomico.h), which writes beside the target and takes its place only
when everything went well. This check lists every call of the program's code
that writes a file by another way: a QFile (or any device but a QBuffer)
opened for writing or with a mode the call does not spell (held in a variable,
a member or a parameter, given by a function: it may be a writing one),
QSaveFile, a C or C++ stream opened for writing or with such a mode, a copy or
a rename of a file, an image or a PDF saved to a path, QTemporaryFile,
QSettings, QLockFile. The few calls that may do so are listed in ECCEZIONI
below with their reason; any other fails naming its file and line, and an
exception that matches nothing any more fails too.

The program's code is every .cpp and .h of the tree but tests/, bench/ and
tools/ (the test programs, the benchmarks and the generators of the installed
data, which write no file of the user).
Exit status 1 on a failure, 2 when the reading fails its own cases.
"""

import os
import re
import sys

from lettura_sorgenti import chiusura, esegui, senza_commenti

ESTENSIONI = (".cpp", ".h")
CARTELLE_ESCLUSE = {".git", "fixtures", "tests", "bench", "tools"}
ATOMICO = ("xml/file_atomico.h", "xml/file_atomico.cpp")

# (file, kind of call) -> why it may write without mFileAtomico.
ECCEZIONI = {
    ("app/cartelle.cpp", "QTemporaryFile"):
        "makes the empty temporary whose name a print file gets; the print's "
        "temporary files are deleted by their owner, never the user's",
    ("certificates/dati_sicee.cpp", "QTemporaryFile"):
        "the SICEE export writes its temporary with mFileAtomico's own steps "
        "(ModelloTemporaneo, ScriviEScarica) and checks it against the schema before "
        "it takes the target's place",
    ("certificates/dati_sicee.cpp", "rename"):
        "the export refused by the schema is kept beside the target as "
        "<name>.invalid.xml, never over the user's file",
    ("input/ui/materiali/frm_disegno_componente.cpp", "QTemporaryFile"):
        "the section drawing of a print, a temporary its caller deletes at once",
    ("input/ui/materiali/frm_disegno_componente.cpp", "save"):
        "the section drawing of a print, into that temporary",
    ("reports/speciali/campi_speciali.cpp", "QTemporaryFile"):
        "the tick-box images of a print, temporaries deleted by their owner",
    ("results/ui/pittore_disegno.cpp", "QImageWriter"):
        "the dashboard's and the energy label's pictures, into the print's "
        "temporary files (FileTemporaneiStampa::Sostituisci)",
    ("shell/ui/guida.cpp", "copy"):
        "the help collection copied into a temporary folder of its own, where "
        "the help engine may write its index",
    ("shell/ui/pagina_stampe.cpp", "copy"):
        "the section drawing copied into the print's temporary file",
    ("import/ui/frm_velatrix.cpp", "QSettings"):
        "reads the sibling program's settings, and only when its files are "
        "regular files; it sets no value",
    ("document/file_progetto.cpp", "QLockFile"):
        "the lock beside the project file, made and removed whole by Qt; it holds "
        "no data",
    ("converter/strumenti/schermata_convertitore.cpp", "save"):
        "a developer's tool (screenshot of the converter), not the program",
    ("shell/strumenti/genera_icone.cpp", "save"):
        "a developer's tool (the ribbon icons of data/), not the program",
    ("shell/strumenti/schermate.cpp", "save"):
        "a developer's tool (screenshots), not the program",
    ("shell/strumenti/schermate_comuni.h", "save"):
        "a developer's tool (screenshots), not the program",
}

MODI_SCRITTURA = r"(?:WriteOnly|ReadWrite|Append|Truncate|NewOnly)"


def costruzione(classe):
    """An object of the class made (a variable, a temporary, new, make_unique,
    a class derived from it), not the name in a declaration or a pointer's type."""
    return re.compile(r"\b" + classe + r"\s+\w+\s*[({;]|\b" + classe + r"\s*[({]|<\s*" + classe +
                      r"\s*>\s*\(|\bnew\s+" + classe + r"\b|\bpublic\s+" + classe + r"\b")
# (kind, pattern): each match is one call that writes a file.
CHIAMATE = [
    ("QSaveFile", costruzione("QSaveFile")),
    ("QTemporaryFile", costruzione("QTemporaryFile")),
    ("QSettings", costruzione("QSettings")),
    ("QLockFile", costruzione("QLockFile")),
    ("QImageWriter", costruzione("QImageWriter")),
    ("QTextDocumentWriter", costruzione("QTextDocumentWriter")),
    ("QPdfWriter", re.compile(r"\bQPdfWriter\s*(?:\w+\s*)?[({]\s*(?!&)[^)}]")),
    ("setOutputFileName", re.compile(r"\bsetOutputFileName\s*\(")),
    ("ofstream", re.compile(r"\bstd\s*::\s*(?:w?ofstream|w?fstream|basic_ofstream)\b")),
    ("fopen", re.compile(r"\b(?:std\s*::\s*)?(?:fopen|freopen|fdopen)\s*(?=\()")),
    # A device's open (a member's, or an unqualified one in a class of its
    # own) and the system's: the arguments are read by aperta_in_scrittura.
    ("open", re.compile(r"(?:(?P<oggetto>[\w\]\)]+)\s*(?:\.|->)\s*|\b(?P<classe>\w+)\s*::\s*|"
                        r"(?<![\w.>:~])(?P<sistema>::\s*)?)(?P<funzione>open|openat|creat)\s*(?=\()")),
    ("open", MODO_NEL_COSTRUTTORE := re.compile(r"\b(?P<tipo>\w+)\s+\w+\s*\((?:[^;(){}]|\([^;(){}]*\))*\b(?:QIODevice|QFile|QFileDevice)"
                        r"\s*::\s*" + MODI_SCRITTURA + r"\b")),
    ("copy", re.compile(r"\b(?:QFile\s*::\s*copy|std\s*::\s*filesystem\s*::\s*copy(?:_file)?)\s*\(|"
                        r"(?<![\w])(?P<oggettoc>\w+)\s*(?:\.|->)\s*copy\s*\(")),
    ("rename", re.compile(r"\b(?:QFile\s*::\s*rename|std\s*::\s*filesystem\s*::\s*rename|std\s*::\s*rename)\s*\(|"
                          r"(?<![\w:])rename\s*\(|(?P<oggettor>\w+)\s*(?:\.|->)\s*rename\s*\(")),
    ("link", re.compile(r"\bQFile\s*::\s*link\s*\(|(?P<oggettol>\w+)\s*(?:\.|->)\s*link\s*\(")),
    # To a path; to a device, the device's own opening is what writes.
    ("save", re.compile(r"(?:\.|->)\s*save\s*\(\s*[^)\s&]")),
]
# The words (one of them) each kind of call cannot be written without.
PAROLE = {"ofstream": ("fstream",), "fopen": ("open",), "open": ("open", "creat")}
# Devices in memory: opened for writing, they write no file.
IN_MEMORIA = re.compile(r"\b(?:QBuffer)\b")
# Objects whose copy, rename or link is no file's (a list's copy, a dir's rename is).
OGGETTI_FILE = re.compile(r"\b(?:QFile|QTemporaryFile|QSaveFile|QDir|QFileDevice)\b")


def pulisci(sorgente):
    return senza_commenti(sorgente, letterali=True)


def tipo_di(testo, nome, prima_di):
    """The declared type of a variable of the file, its last declaration before
    the position ("QBuffer b(&x)" -> "QBuffer"), or ""."""
    tipo = ""
    for m in re.finditer(r"\b([\w:]+(?:<[^;<>]*>)?)\s*[&*]?\s+" + re.escape(nome) + r"\s*(?:[({;=,)]|$)",
                         testo[:prima_di]):
        if m.group(1) not in ("return", "else", "delete"):
            tipo = m.group(1)
    return tipo


def in_memoria(testo, oggetto, prima_di):
    if not oggetto:
        return False
    return bool(IN_MEMORIA.search(tipo_di(testo, oggetto, prima_di)))


def di_un_file(testo, oggetto, prima_di):
    """True when the object whose copy, rename or link is called may be a file."""
    if not oggetto:
        return True
    tipo = tipo_di(testo, oggetto, prima_di)
    return bool(OGGETTI_FILE.search(tipo)) or tipo in ("auto", "")  and bool(re.search(
        r"\b" + re.escape(oggetto) + r"\s*=\s*[^;]*\b(?:QFile|QTemporaryFile|QSaveFile|QDir)\b", testo))


MODO_LETTURA = re.compile(r"\bReadOnly\b")
MODO_SCRITTURA = re.compile(r"\b" + MODI_SCRITTURA + r"\b")
# The words a read-only mode may be spelt with beside ReadOnly.
PAROLE_LETTURA = {"QIODevice", "QIODeviceBase", "QFile", "QFileDevice", "OpenMode", "OpenModeFlag", "ReadOnly",
                  "Text", "Unbuffered", "ExistingOnly", "AutoCloseHandle", "DontCloseHandle", "FileHandleFlags"}
# Streams that only read: their open takes a path.
SOLO_LETTURA = re.compile(r"\b(?:w?ifstream|basic_ifstream)\b")


def argomenti(testo, aperta):
    """The arguments of the call whose bracket opens at aperta, split at the commas outside brackets."""
    fine = chiusura(testo, aperta, "(", ")")
    parti, livello, inizio = [], 0, aperta + 1
    for k in range(aperta + 1, fine - 1):
        c = testo[k]
        if c in "([{":
            livello += 1
        elif c in ")]}":
            livello -= 1
        elif c == "," and livello == 0:
            parti.append(testo[inizio:k])
            inizio = k + 1
    parti.append(testo[inizio:fine - 1])
    return [p.strip() for p in parti if p.strip()]


def aperta_in_scrittura(testo, m):
    """True when the open matched at m may write: a writing mode written in the
    call, or a mode the text does not spell (held in a variable, a member, a
    parameter, a call's result), which the check cannot tell from a writing one."""
    g = m.groupdict()
    if g.get("oggetto") is None:
        # A declaration or a definition (bool open(OpenMode m), bool Mio::open(...)) is no call.
        prima = re.search(r"(\w+|[&*>])\s*$", testo[:m.start()])
        if prima and prima.group(1) not in ("return", "co_return", "if", "while", "not", "and", "or", "else"):
            return False
    parti = argomenti(testo, m.end())
    if g.get("sistema") is not None or g["funzione"] != "open" or any("O_" in p for p in parti):
        # The system's: its flags after the path.
        if g["funzione"] == "creat":
            return True
        if g.get("oggetto") is not None or len(parti) < 2:
            return False
        bandiere = " ".join(parti[1:2] if g["funzione"] == "open" else parti[2:3])
        if re.search(r"\bO_(?:WRONLY|RDWR|CREAT|TRUNC|APPEND)\b", bandiere):
            return True
        return not all(p.startswith("O_") for p in re.findall(r"\w+", bandiere))
    if not parti:
        return False
    oggetto = re.sub(r"\W+$", "", g.get("oggetto") or "")
    if oggetto and (in_memoria(testo, oggetto, m.start()) or SOLO_LETTURA.search(tipo_di(testo, oggetto, m.start()))):
        return False
    tutto = " ".join(parti)
    if MODO_SCRITTURA.search(tutto):
        return True
    modo = next((p for p in parti if MODO_LETTURA.search(p)), None)
    return modo is None or not set(re.findall(r"\w+", modo)) <= PAROLE_LETTURA


def modo_fopen(testo, m):
    """True when the fopen matched at m may write: its mode (the second argument)
    is no literal "r" or "rb" (a mode held in a variable may be any)."""
    parti = argomenti(testo, m.end())
    modo = parti[1] if len(parti) > 1 else ""
    letterale = re.fullmatch(r'"([^"]*)"', modo)
    return not (letterale and re.fullmatch(r"r[bte]*", letterale.group(1)))


def scritture(testo):
    """(position, kind, text) of each call of the source that writes a file."""
    trovati = {}
    for tipo, modello in CHIAMATE:
        # Most files name none of the calls: a pattern runs only where its word is.
        if not any(p in testo for p in PAROLE.get(tipo, (tipo,))) and modello is not MODO_NEL_COSTRUTTORE:
            continue
        if modello is MODO_NEL_COSTRUTTORE and not MODO_SCRITTURA.search(testo):
            continue
        for m in modello.finditer(testo):
            g = m.groupdict()
            if tipo == "fopen" and not modo_fopen(testo, m):
                continue
            if tipo == "open":
                if g.get("funzione") is not None and not aperta_in_scrittura(testo, m):
                    continue
                if g.get("tipo") is not None:
                    # A stream or device built over memory, or a declaration's mode.
                    if IN_MEMORIA.search(g["tipo"]) or g["tipo"] in ("QDataStream", "QTextStream"):
                        continue
                    if g["tipo"] in ("return", "if", "while"):
                        continue
            if tipo in ("copy", "rename", "link"):
                oggetto = g.get("oggettoc") or g.get("oggettor") or g.get("oggettol")
                if oggetto is not None and not di_un_file(testo, oggetto, m.start()):
                    continue
            riga_inizio = testo.rfind("\n", 0, m.start()) + 1
            chiave = (riga_inizio, tipo)
            if chiave not in trovati:
                fine = testo.find("\n", m.start())
                trovati[chiave] = (m.start(), tipo, testo[riga_inizio:fine if fine >= 0 else len(testo)].strip())
    return sorted(trovati.values())


def controlla(radice):
    trovati, usate = [], set()
    for cartella, sotto, file in os.walk(radice):
        if cartella == radice:
            sotto[:] = sorted(s for s in sotto if s not in CARTELLE_ESCLUSE and not s.startswith("build"))
        else:
            sotto[:] = sorted(s for s in sotto if s not in (".git", "fixtures"))
        for nome in sorted(file):
            if not nome.endswith(ESTENSIONI):
                continue
            percorso = os.path.join(cartella, nome)
            relativo = os.path.relpath(percorso, radice).replace(os.sep, "/")
            if relativo in ATOMICO:
                continue
            with open(percorso, encoding="utf-8", errors="replace") as f:
                testo = pulisci(f.read())
            for posizione, tipo, riga in scritture(testo):
                if (relativo, tipo) in ECCEZIONI:
                    usate.add((relativo, tipo))
                    continue
                numero = testo.count("\n", 0, posizione) + 1
                trovati.append(f"{relativo}:{numero}: {tipo}: {riga}")
    superflue = [f"{f}: {t}: eccezione che non trova più nessuna chiamata: toglierla da ECCEZIONI "
                 f"(tools/controlla_scritture.py)" for f, t in sorted(set(ECCEZIONI) - usate)]
    return trovati, superflue


# The reading checked on itself first: (source, kinds it must find), so that
# a change that blinds it fails here.
CASI = [
    ('QFile f(p);\nif (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;', ["open"]),
    ('QFile f(p);\nf.open(QFile::ReadOnly);', []),
    ('auto f = std::make_unique<QFile>(p);\nf->open(QIODevice::Append);', ["open"]),
    ('QBuffer b(&dati);\nb.open(QIODevice::WriteOnly);', []),
    ('QDataStream s(&dati, QIODevice::WriteOnly);', []),
    ('QFile f(p, QIODevice::ReadWrite);', ["open"]),
    ('QSaveFile s(percorso);\ns.commit();', ["QSaveFile"]),
    ('#include <QSaveFile>\n// QSaveFile is not used: see file_atomico.h', []),
    ('std::ofstream o(nome);', ["ofstream"]),
    ('FILE* f = fopen(nome, "wb");', ["fopen"]),
    ('FILE* f = std::fopen(nome, "r");', []),
    ('int d = ::open(nome, O_WRONLY | O_CREAT, 0644);', ["open"]),
    ('QFile::copy(a, b);', ["copy"]),
    ('QFile sorgente(a);\nsorgente.copy(b);', ["copy"]),
    ('const QStringList altra = lista;\nauto c = elenco.copy(0);', []),
    ('QFile::rename(a, b);', ["rename"]),
    ('QDir().rename(a, b);', ["rename"]),
    ('const QString nuovo = vecchio;\nmodello.rename(nuovo);', []),
    ('QDir cartella(c);\ncartella.rename(a, b);', ["rename"]),
    ('immagine.save(percorso, "PNG");', ["save"]),
    ('p.save();\np.restore();', []),
    ('w->grab().save(percorso);', ["save"]),
    ('QPdfWriter w(percorso);', ["QPdfWriter"]),
    ('QPdfWriter w(&uscita);', []),
    ('QImageWriter scrittore(percorso, "png");', ["QImageWriter"]),
    ('QTemporaryFile t;\nt.open();', ["QTemporaryFile"]),
    ('class QLockFile;\nstd::unique_ptr<QLockFile> blocco;', []),
    ('auto b = std::make_unique<QLockFile>(percorso);', ["QLockFile"]),
    ('class Provvisorio : public QTemporaryFile {};', ["QTemporaryFile"]),
    ('QBuffer b(&byte);\nb.open(QIODevice::WriteOnly);\nimg.save(&b, "PNG");', []),
    ('class A {\n    void f() { QDataStream s(&c_, QIODevice::WriteOnly); }\n};', []),
    ('stampante.setOutputFileName(nome);', ["setOutputFileName"]),
    ('QSettings s(a, b);\ns.setValue(k, v);', ["QSettings"]),
    # A mode the call does not spell (a variable's, a call's, a parameter's) may
    # be a writing one: the line of the open is named.
    ('const auto modo = QIODevice::WriteOnly | QIODevice::Truncate;\nQFile f(p);\nf.open(modo);', ["open:3"]),
    ('QFile f(p);\nif (!f.open(Modo()))\n    return;', ["open:2"]),
    ('QIODevice::OpenMode modo = QIODevice::ReadOnly;\nQFile f(p);\nf.open(modo);', ["open:3"]),
    ('QFile f(p);\nf.open(QIODevice::ReadOnly | modo);', ["open:2"]),
    ('void Scrivi(QFile& f, QIODevice::OpenMode m)\n{\n    f.open(m);\n}', ["open:3"]),
    ('file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);', []),
    ('std::ifstream in;\nin.open(nome);', []),
    ('dialogo->open();', []),
    ('int fd = ::open(nome, bandiere, 0644);', ["open:1"]),
    ('int fd = ::open(nome, O_RDONLY | O_CLOEXEC);', []),
    ('int fd = ::creat(nome, 0644);', ["open:1"]),
    ('FILE* f = fopen(nome, modo);', ["fopen:1"]),
    ('if (FILE* f = fopen(nome, modo)) {\n    puts("r");\n}', ["fopen:1"]),
    ('FILE* f = fopen("dati.txt", "rb");', []),
    # The open of a device class of its own, unqualified or its base's.
    ('class Dev : public QIODevice {\n    Dev() { open(QIODevice::WriteOnly); }\n};', ["open:2"]),
    ('bool Dev::open(OpenMode modo)\n{\n    return QIODevice::open(modo);\n}', ["open:3"]),
    ('class Dev : public QIODevice {\n    bool open(OpenMode modo) override;\n    Dev() { open(QIODevice::ReadOnly); }\n};', []),
]


def prova_se_stesso():
    sbagliati = []
    for sorgente, attesi in CASI:
        # A kind alone, or a kind and the line it must be named at.
        testo = pulisci(sorgente)
        trovati = sorted({t if ":" not in " ".join(attesi) else f"{t}:{testo.count(chr(10), 0, p) + 1}"
                          for p, t, _ in scritture(testo)})
        if trovati != sorted(set(attesi)):
            sbagliati.append(f"{sorgente!r}: trovati {trovati}, attesi {attesi}")
    return sbagliati


def riferisci(radice):
    trovati, superflue = controlla(radice)
    for t in trovati + superflue:
        print(t)
    if trovati:
        print(f"{len(trovati)} chiamate scrivono un file senza passare da xml/file_atomico.h: scriverlo con "
              "mFileAtomico::Scrivi (un file lasciato a metà da un disco pieno o da un'interruzione perde i "
              "dati dell'utente), o, se non è un file dell'utente, aggiungere la chiamata a ECCEZIONI in "
              "tools/controlla_scritture.py con il suo motivo. Un modo d'apertura che la chiamata non scrive (tenuto "
              "in una variabile, dato da una funzione) conta come scrittura: per un file soltanto letto scrivere "
              "QIODevice::ReadOnly (o \"r\" a fopen) nella chiamata.")
    return 1 if trovati or superflue else 0


def main(argomenti):
    return esegui(argomenti, __file__, prova_se_stesso, riferisci)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
