#!/usr/bin/env python3
"""Checks that no include or link of a library runs upward.

Usage: controlla_livelli.py [SORGENTI [LIVELLI [QT]]]
  SORGENTI  the project root (default: the folder above this script)
  LIVELLI   the libraries as the build declared them, one a line:
            name TAB folders TAB excluded files TAB linked brx_ libraries
            (livelli_librerie.txt in the build folder, written by
            brx_livelli_scrivi in cmake/BrxOptions.cmake; default:
            SORGENTI/build/livelli_librerie.txt)
  QT        the folder of Qt's module headers (QtCore/, QtGui/...), to tell
            a bare <QColor> from a <QString>; default: found by qmake6, or
            in the usual places

Three checks, each failure naming what to mend:
- every library link the build declares is allowed by the library's line of
  the layer table tools/livelli.tsv ("may link", directly or through the
  lines it names), and a core library links no ui library;
- every include of a project header (quoted, or in angle brackets with the
  path from the project root) names a file of the library itself or of a
  library it links (directly or through another);
- no file of a core library includes a widget or GUI header of Qt
  (<QtWidgets/...>, <QtGui/...>, <QWidget>, <QColor>..., in quotes alike:
  "QtGui/QColor", "QWidget").
Exit status 1 on a failure, 2 on a usage error.
"""

import os
import re
import sys

import subprocess

ESTENSIONI = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]', re.MULTILINE)
# Qt's modules that draw or need a display: none of them in a core library.
MODULI_GRAFICI = ("QtGui", "QtWidgets", "QtPrintSupport", "QtSvg", "QtSvgWidgets", "QtOpenGL",
                  "QtOpenGLWidgets", "QtHelp", "QtQuick", "QtQml", "QtUiTools", "QtDesigner")
TABELLA = "tools/livelli.tsv"


def leggi_librerie(percorso):
    librerie = {}
    with open(percorso, encoding="utf-8") as f:
        for riga in f:
            riga = riga.rstrip("\n")
            if not riga:
                continue
            campi = riga.split("\t")
            if len(campi) != 4:
                raise ValueError(f"{percorso}: riga senza quattro campi: {riga!r}")
            nome, cartelle, esclusi, collegate = campi
            librerie[nome] = {
                "cartelle": [c for c in cartelle.split(",") if c],
                "esclusi": {e for e in esclusi.split(",") if e},
                "collegate": [c for c in collegate.split(",") if c],
            }
    return librerie


def tabella_livelli(percorso):
    """Library -> (layer, the libraries it may link, None for any), from tools/livelli.tsv."""
    tabella = {}
    with open(percorso, encoding="utf-8") as f:
        for n, riga in enumerate(f, 1):
            riga = riga.rstrip("\n")
            if not riga.strip() or riga.startswith("#"):
                continue
            campi = (riga.split("\t") + [""])[:3]
            nome, livello, collegabili = (c.strip() for c in campi)
            if livello not in ("core", "ui"):
                raise ValueError(f"{percorso}:{n}: livello {livello!r} di {nome}: \"core\" o \"ui\"")
            tabella[nome] = (livello, None if collegabili == "*" else
                             {c.strip() for c in collegabili.split(",") if c.strip()})
    return tabella


def cartella_qt():
    """The folder of Qt's module headers, or None."""
    try:
        uscita = subprocess.run(["qmake6", "-query", "QT_INSTALL_HEADERS"], capture_output=True, text=True,
                                timeout=30)
        if uscita.returncode == 0 and os.path.isdir(os.path.join(uscita.stdout.strip(), "QtCore")):
            return uscita.stdout.strip()
    except (OSError, subprocess.SubprocessError):
        pass
    for c in ("/usr/include/x86_64-linux-gnu/qt6", "/usr/include/aarch64-linux-gnu/qt6", "/usr/include/qt6"):
        if os.path.isdir(os.path.join(c, "QtCore")):
            return c
    return None


def modulo_grafico(incluso, qt):
    """The Qt module with a display that an include names ("QtGui/QColor", "QWidget"), or None."""
    parti = incluso.split("/")
    if len(parti) > 1:
        return parti[0] if parti[0] in MODULI_GRAFICI else None
    if qt is None or os.path.isfile(os.path.join(qt, "QtCore", incluso)):
        return None
    for m in MODULI_GRAFICI:
        if os.path.isfile(os.path.join(qt, m, incluso)):
            return m
    return None


def raggiungibili(partenza, archi):
    visti = set()
    da_fare = [partenza]
    while da_fare:
        n = da_fare.pop()
        for m in archi.get(n, ()) or ():
            if m not in visti:
                visti.add(m)
                da_fare.append(m)
    return visti


def main(argv):
    if len(argv) > 4 or (len(argv) > 1 and argv[1] in ("-h", "--help")):
        print(__doc__, file=sys.stderr)
        return 2
    sorgenti = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    livelli = argv[2] if len(argv) > 2 else os.path.join(sorgenti, "build", "livelli_librerie.txt")
    if not os.path.isfile(livelli):
        print(f"{livelli}: manca (lo scrive la configurazione di CMake); uso: {argv[0]} SORGENTI LIVELLI [QT]",
              file=sys.stderr)
        return 2
    qt = argv[3] if len(argv) > 3 and argv[3] else cartella_qt()
    if qt is None or not os.path.isdir(os.path.join(qt, "QtCore")):
        print(f"cartella delle intestazioni di Qt non trovata ({qt}): passala come terzo argomento", file=sys.stderr)
        return 2
    librerie = leggi_librerie(livelli)
    tabella = tabella_livelli(os.path.join(sorgenti, TABELLA))
    errori = []

    # 1. The links against the table.
    for nome, lib in sorted(librerie.items()):
        if nome not in tabella:
            errori.append(f"{nome}: manca la sua riga in {TABELLA}: aggiungila con il livello (core o ui) e le "
                          f"librerie che può collegare")
            continue
        livello, _ = tabella[nome]
        collegabili = {n: c for n, (_, c) in tabella.items()}
        if collegabili[nome] is None:
            permesse = None
        else:
            permesse = raggiungibili(nome, collegabili)
        for collegata in lib["collegate"]:
            if collegata not in librerie:
                continue
            if livello == "core" and tabella.get(collegata, ("ui",))[0] != "core":
                errori.append(f"{nome} collega {collegata}: una libreria core non collega librerie di finestre "
                              f"(livello ui in {TABELLA}); togli il collegamento o sposta il codice che ne ha "
                              f"bisogno in una libreria ui")
            elif permesse is not None and collegata not in permesse:
                errori.append(f"{nome} collega {collegata}: la riga di {nome} in {TABELLA} non lo permette "
                              f"(colonna \"may link\", direttamente o attraverso le righe che nomina); togli il "
                              f"collegamento o, se il livello lo consente, aggiungilo alla riga")

    # 2. The includes against the links; 3. no widget or GUI header in a core library.
    proprietaria = {}
    for nome, lib in librerie.items():
        for cartella in lib["cartelle"]:
            proprietaria[cartella] = nome
    archi = {n: l["collegate"] for n, l in librerie.items()}
    file_controllati = 0
    for nome, lib in sorted(librerie.items()):
        permesse = raggiungibili(nome, archi) | {nome}
        core = tabella.get(nome, ("ui",))[0] == "core"
        for cartella in lib["cartelle"]:
            assoluta = os.path.join(sorgenti, cartella)
            if not os.path.isdir(assoluta):
                continue
            for voce in sorted(os.listdir(assoluta)):
                relativo = f"{cartella}/{voce}"
                if not voce.endswith(ESTENSIONI) or relativo in lib["esclusi"]:
                    continue
                file_controllati += 1
                with open(os.path.join(assoluta, voce), encoding="utf-8", errors="replace") as f:
                    testo = f.read()
                for apertura, incluso in INCLUDE.findall(testo):
                    scritto = f'"{incluso}"' if apertura == '"' else f"<{incluso}>"
                    vicino = os.path.normpath(os.path.join(cartella, incluso))
                    if apertura == '"' and os.path.isfile(os.path.join(sorgenti, vicino)):
                        bersaglio = vicino
                    elif os.path.isfile(os.path.join(sorgenti, incluso)) and "/" in incluso:
                        bersaglio = os.path.normpath(incluso)
                    else:
                        # Qt, the system, or generated by the build (moc, ui, autogen). Quotes
                        # find Qt's headers too, once the project's own folders miss them.
                        modulo = modulo_grafico(incluso, qt) if core else None
                        if modulo:
                            errori.append(f"{relativo}: #include {scritto} è un'intestazione di {modulo}, che "
                                          f"{nome} (core in {TABELLA}) non usa: niente finestre né grafica nelle "
                                          f"librerie core; sposta il codice nella libreria ui della cartella")
                        continue
                    padrona = proprietaria.get(os.path.dirname(bersaglio))
                    if padrona is None:
                        errori.append(f"{relativo}: #include {scritto} non appartiene ad alcuna libreria")
                    elif padrona not in permesse:
                        errori.append(f"{relativo}: #include {scritto} sale di livello: {padrona} non è tra "
                                      f"le librerie che {nome} collega ({', '.join(sorted(permesse - {nome}))}); "
                                      f"sposta il codice nel livello giusto ({TABELLA})")
    if errori:
        for e in errori:
            print(e)
        print(f"{len(errori)} errori di livello")
        return 1
    print(f"{len(librerie)} librerie, {file_controllati} file: nessun include né collegamento sale di livello")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
