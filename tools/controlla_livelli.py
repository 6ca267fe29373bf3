#!/usr/bin/env python3
"""Checks that no include of a library runs upward.

Usage: controlla_livelli.py [SORGENTI [LIVELLI]]
  SORGENTI  the project root (default: the folder above this script)
  LIVELLI   the libraries as the build declared them, one a line:
            name TAB folders TAB excluded files TAB linked brx_ libraries
            (livelli_librerie.txt in the build folder, written by
            brx_livelli_scrivi in cmake/BrxOptions.cmake; default:
            SORGENTI/build/livelli_librerie.txt)

Two checks, each failure naming what to mend:
- the layer table of ARCHITECTURE.md ("Layers and folders": the "may use"
  column of each folder's row) allows every library link the build declares;
- every quoted include of a library's files names a file of the library
  itself or of a library it links (directly or through another).
Exit status 1 on a failure, 2 on a usage error.
"""

import os
import re
import sys

ESTENSIONI = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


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


def cartella_radice(cartella):
    return cartella.split("/")[0]


def tabella_livelli(architettura, cartelle_note):
    """Folder -> the folders its row's "may use" column names (None: everything)."""
    with open(architettura, encoding="utf-8") as f:
        testo = f.read()
    inizio = testo.find("| folder | library | may use | holds |")
    if inizio < 0:
        raise ValueError(f"{architettura}: manca la tabella \"| folder | library | may use | holds |\"")
    tabella = {}
    for riga in testo[inizio:].splitlines()[2:]:
        if not riga.startswith("|"):
            break
        colonne = [c.strip() for c in riga.strip().strip("|").split("|")]
        if len(colonne) < 3:
            continue
        cartella = re.match(r"`([^`/]+)/", colonne[0])
        if not cartella:
            continue
        usa = colonne[2]
        if "everything" in usa:
            tabella[cartella.group(1)] = None
            continue
        nomi = set()
        for parola in re.findall(r"[A-Za-z_]+(?:/[A-Za-z_]+)*", usa):
            radice = cartella_radice(parola)
            if radice in cartelle_note:
                nomi.add(radice)
        tabella[cartella.group(1)] = nomi
    return tabella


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
    if len(argv) > 3 or (len(argv) > 1 and argv[1] in ("-h", "--help")):
        print(__doc__, file=sys.stderr)
        return 2
    sorgenti = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    livelli = argv[2] if len(argv) > 2 else os.path.join(sorgenti, "build", "livelli_librerie.txt")
    if not os.path.isfile(livelli):
        print(f"{livelli}: manca (lo scrive la configurazione di CMake); uso: {argv[0]} SORGENTI LIVELLI",
              file=sys.stderr)
        return 2
    librerie = leggi_librerie(livelli)
    errori = []

    # The folder each library belongs to: the top folder of its first one.
    radice_di = {n: cartella_radice(l["cartelle"][0]) for n, l in librerie.items() if l["cartelle"]}
    cartelle_note = set(radice_di.values())
    architettura = os.path.join(sorgenti, "ARCHITECTURE.md")
    tabella = tabella_livelli(architettura, cartelle_note)

    # 1. The links against the table.
    for nome, lib in sorted(librerie.items()):
        radice = radice_di.get(nome)
        if radice not in tabella:
            errori.append(f"{nome}: la cartella {radice}/ non ha la sua riga nella tabella dei livelli di "
                          f"ARCHITECTURE.md (\"Layers and folders\"): aggiungila con la colonna \"may use\"")
            continue
        if tabella[radice] is None:
            continue
        permesse = raggiungibili(radice, tabella) | {radice}
        for collegata in lib["collegate"]:
            if collegata not in radice_di:
                continue
            if radice_di[collegata] not in permesse:
                errori.append(f"{nome} collega {collegata}: la riga di {radice}/ nella tabella dei livelli di "
                              f"ARCHITECTURE.md non permette {radice_di[collegata]}/ (colonna \"may use\"); "
                              f"togli il collegamento o, se il livello lo consente, correggi la tabella")

    # 2. The includes against the links.
    proprietaria = {}
    for nome, lib in librerie.items():
        for cartella in lib["cartelle"]:
            proprietaria[cartella] = nome
    archi = {n: l["collegate"] for n, l in librerie.items()}
    file_controllati = 0
    for nome, lib in sorted(librerie.items()):
        permesse = raggiungibili(nome, archi) | {nome}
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
                for incluso in INCLUDE.findall(testo):
                    vicino = os.path.normpath(os.path.join(cartella, incluso))
                    if os.path.isfile(os.path.join(sorgenti, vicino)):
                        bersaglio = vicino
                    elif os.path.isfile(os.path.join(sorgenti, incluso)):
                        bersaglio = os.path.normpath(incluso)
                    else:
                        continue  # generated by the build (moc, ui, autogen)
                    padrona = proprietaria.get(os.path.dirname(bersaglio))
                    if padrona is None:
                        errori.append(f"{relativo}: #include \"{incluso}\" non appartiene ad alcuna libreria")
                    elif padrona not in permesse:
                        errori.append(f"{relativo}: #include \"{incluso}\" sale di livello: {padrona} non è tra "
                                      f"le librerie che {nome} collega ({', '.join(sorted(permesse - {nome}))}); "
                                      f"sposta il codice nel livello giusto (tabella di ARCHITECTURE.md)")
    if errori:
        for e in errori:
            print(e)
        print(f"{len(errori)} errori di livello")
        return 1
    print(f"{len(librerie)} librerie, {file_controllati} file: nessun include sale di livello")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
