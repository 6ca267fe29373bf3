/*
 * Walks an exported document and collects its broken references as readable messages.
 * IntegritaCened is the entry point: it checks the surrounding zones, then the walls and elements
 * of each thermal zone, and last hands the document to IntegritaImpianti for plants, systems,
 * branches and associations. They append to one shared list and carry on after a fault, so a
 * single run reports as much as it can. Numbers are compared as text throughout, because a
 * reference has to be written exactly like the number it names.
 */
#pragma once
// The links inside a CENED+ document: every element names an entry of its
// own zone's catalogue, every surrounding zone it names exists, every
// numbered list counts 1, 2, 3 ... without gaps, every branch names a system
// and every association a zone, branch, system and plant that exist and fit
// (the branch of that system, a plant that gives the system's service). Gives
// the faults found, empty when the document holds together.

#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"

#include <QSet>
#include <QStringList>

namespace converter_test {

// The numbers of a list's children, checked to be 1..n in order.
inline void NumeriDensi(const XmlNode& lista, const QString& dove, QStringList& errori,
                        const QString& tag = QStringLiteral("numero"))
{
    // The expected number is the position in the list, so after a gap the later entries are
    // reported too: 1, 3, 4 gives "3, expected 2" and "4, expected 3". An empty list has no fault.
    int atteso = 0;
    for (XmlNode c = lista.FirstChild(); c; c = c.NextSibling()) {
        ++atteso;
        const QString numero = c.GetChildContent(tag);
        if (numero != QString::number(atteso))
            errori << QStringLiteral("%1: %2 numero '%3', atteso %4").arg(dove, c.GetTag(), numero).arg(atteso);
    }
}

// The n-th child (1-based) of a list, none out of range.
inline XmlNode Voce(const XmlNode& lista, const QString& numero)
{
    bool ok = false;
    const int n = numero.toInt(&ok);
    // Converting the number back to text rejects spellings such as "01", which toInt reads as 1.
    // The empty node returned here tests false, and the callers rely on that to detect a missing
    // entry.
    if (!ok || n < 1 || n > lista.GetNumChildren() || numero != QString::number(n))
        return XmlNode();
    return lista.GetChild(n - 1);
}

// Follows the references between the four plant lists. Entries are looked up by position through
// Voce, which is right as long as the numbering is dense; that is why the numbering is checked
// first.
inline void IntegritaImpianti(const XmlNode& dati, QStringList& errori)
{
    const XmlNode ace = dati.GetChildWithTag(QStringLiteral("ace"));
    const XmlNode centrali = ace.GetChildWithTag(QStringLiteral("centrali_termiche"));
    const XmlNode sistemi = ace.GetChildWithTag(QStringLiteral("sistemi_impiantistici"));
    const XmlNode rami = ace.GetChildWithTag(QStringLiteral("ramificazioni"));
    const XmlNode associazioni = ace.GetChildWithTag(QStringLiteral("associazioni_zone_termiche"));
    NumeriDensi(centrali, QStringLiteral("centrali_termiche"), errori, QStringLiteral("centrale_termica"));
    NumeriDensi(sistemi, QStringLiteral("sistemi_impiantistici"), errori, QStringLiteral("sistema_impiantistico"));
    NumeriDensi(rami, QStringLiteral("ramificazioni"), errori, QStringLiteral("ramificazione"));
    NumeriDensi(associazioni, QStringLiteral("associazioni_zone_termiche"), errori,
                QStringLiteral("associazione_zona_termica"));
    // Network sections are numbered within their own system, so the count starts again at 1 for
    // each one.
    for (XmlNode s = sistemi.FirstChild(); s; s = s.NextSibling())
        NumeriDensi(s.GetChildWithTag(QStringLiteral("tratti_rete")),
                    QStringLiteral("sistema ") + s.GetChildContent(QStringLiteral("sistema_impiantistico")), errori,
                    QStringLiteral("codice_tratto"));

    // Every system has exactly one branch.
    QSet<QString> sistemiConRamo;
    for (XmlNode r = rami.FirstChild(); r; r = r.NextSibling()) {
        const QString codice = r.GetChildContent(QStringLiteral("codice_sistema"));
        if (!Voce(sistemi, codice))
            errori << QStringLiteral("ramificazione %1: codice_sistema '%2' inesistente")
                          .arg(r.GetChildContent(QStringLiteral("ramificazione")), codice);
        else if (sistemiConRamo.contains(codice))
            errori << QStringLiteral("sistema %1 con due ramificazioni").arg(codice);
        // The code is recorded after the duplicate test; recorded before it, each branch would
        // look like a second one.
        sistemiConRamo.insert(codice);
    }
    // With valid codes the set reaches the number of systems just when each system is named by a
    // branch: 3 systems and branches for 1 and 3 give 2 against 3.
    if (sistemiConRamo.size() != sistemi.GetNumChildren())
        errori << QStringLiteral("sistemi senza ramificazione");

    // Associations refer to a zone by its name, not by a number, so the names are gathered first.
    // The search restarts from the previous hit until none is left.
    QSet<QString> zone;
    for (XmlNode z = dati.SearchForTag(XmlNode(), QStringLiteral("dati_zona_termica")); z;
         z = dati.SearchForTag(z, QStringLiteral("dati_zona_termica")))
        zone.insert(z.GetChildContent(QStringLiteral("zona_termica")));
    // Heating and hot water are tracked apart: a zone may appear once in each, but not twice in
    // the same one.
    QSet<QString> riscaldate;
    QSet<QString> conAcs;
    for (XmlNode a = associazioni.FirstChild(); a; a = a.NextSibling()) {
        const QString numero = a.GetChildContent(QStringLiteral("associazione_zona_termica"));
        const QString zona = a.GetChildContent(QStringLiteral("zona_termica"));
        const QString codiceSistema = a.GetChildContent(QStringLiteral("sistema_impiantistico"));
        const XmlNode ramo = Voce(rami, a.GetChildContent(QStringLiteral("ramificazione")));
        const XmlNode sistema = Voce(sistemi, codiceSistema);
        const XmlNode centrale = Voce(centrali, a.GetChildContent(QStringLiteral("centrale_termica")));
        const QString dove = QStringLiteral("associazione ") + numero;
        if (!zone.contains(zona))
            errori << dove + QStringLiteral(": zona '") + zona + QStringLiteral("' non esportata");
        if (!ramo || !sistema || !centrale) {
            errori << dove + QStringLiteral(": ramificazione, sistema o centrale inesistente");
            // The checks below read all three entries, so an association lacking one of them stops
            // here. It is not counted as serving its zone either, which can add the heating
            // message at the end.
            continue;
        }
        // Both may exist and still not belong together: branch 4 of system 4 in an association
        // that names system 5 is caught here.
        if (ramo.GetChildContent(QStringLiteral("codice_sistema")) != codiceSistema)
            errori << dove + QStringLiteral(": la ramificazione serve un altro sistema");
        // Service 4 is hot water; any other value is treated as heating and needs a plant with the
        // heating flag.
        const bool acs = sistema.GetChildContent(QStringLiteral("servizio")) == u"4";
        if (centrale.GetChildContent(acs ? QStringLiteral("acqua_calda_sanitaria") : QStringLiteral("riscaldamento")) != u"1")
            errori << dove + QStringLiteral(": la centrale non dà il servizio del sistema");
        // A reference, so that the insertion below lands in the set chosen here and not in a copy.
        QSet<QString>& servite = acs ? conAcs : riscaldate;
        if (servite.contains(zona))
            errori << dove + QStringLiteral(": zona '") + zona + QStringLiteral("' associata due volte");
        servite.insert(zona);
    }
    // Heating is required for each exported zone. Hot water is not, so conAcs has no such count.
    if (riscaldate.size() != zone.size())
        errori << QStringLiteral("zone senza associazione di riscaldamento");
}

inline QStringList IntegritaCened(const XmlNode& dati)
{
    QStringList errori;
    const XmlNode circostanti = dati.GetChildWithTag(QStringLiteral("zone_ambiente_circostante"));
    NumeriDensi(circostanti, QStringLiteral("zone_ambiente_circostante"), errori);
    const int numCircostanti = circostanti.GetNumChildren();
    // Declared outside the zone loop because a surrounding zone may be used once in the whole
    // document, not once per thermal zone.
    QSet<QString> circostantiUsate;

    for (XmlNode z = dati.SearchForTag(XmlNode(), QStringLiteral("dati_zona_termica")); z;
         z = dati.SearchForTag(z, QStringLiteral("dati_zona_termica"))) {
        const QString zona = z.GetChildContent(QStringLiteral("zona_termica"));
        const XmlNode energia = z.GetChildWithTag(QStringLiteral("energia_netta"));
        const XmlNode pareti = energia.GetChildWithTag(QStringLiteral("pareti"));
        const XmlNode elementi = energia.GetChildWithTag(QStringLiteral("elementi"));
        NumeriDensi(pareti, zona + QStringLiteral("/pareti"), errori);
        NumeriDensi(elementi, zona + QStringLiteral("/elementi"), errori);
        const int numPareti = pareti.GetNumChildren();
        for (XmlNode p = pareti.FirstChild(); p; p = p.NextSibling()) {
            const QString codice = mCalcolo::LeggiContenuto(p, QStringLiteral("strutture"),
                                                            QStringLiteral("struttura_da_scheda_tecnica"),
                                                            QStringLiteral("codice"));
            // The code repeats the wall's own number: wall 3 must carry SST3.
            if (codice != QStringLiteral("SST") + p.GetChildContent(QStringLiteral("numero")))
                errori << zona + QStringLiteral(": codice ") + codice;
        }
        for (XmlNode e = elementi.FirstChild(); e; e = e.NextSibling()) {
            const QString numero = e.GetChildContent(QStringLiteral("numero"));
            for (const char* tag : {"parete", "parete_int", "parete_ext"}) {
                const XmlNode p = e.GetChildWithTag(QString::fromLatin1(tag));
                if (!p)
                    continue;
                const int n = p.GetContent().toInt();
                // Text that is not a number converts to 0 and fails the lower bound; the last
                // comparison refuses a padded "02".
                if (n < 1 || n > numPareti || p.GetContent() != QString::number(n))
                    errori << QStringLiteral("%1: elemento %2 %3 '%4' fuori dal catalogo")
                                  .arg(zona, numero, QString::fromLatin1(tag), p.GetContent());
            }
            // Windows face outside; opaque elements name "AE" or a surrounding zone.
            if (!e.TagEquals(QStringLiteral("elemento_opaco")))
                continue;
            const QString ambiente = e.GetChildContent(QStringLiteral("ambiente_circostante"));
            // The surrounding zone is written in two fields that must agree. The checks go on with
            // the first one even when they differ.
            if (ambiente != e.GetChildContent(QStringLiteral("zona_ambiente_circostante")))
                errori << zona + QStringLiteral(": elemento ") + numero + QStringLiteral(" ambienti diversi");
            // "AE" has no entry in the surrounding list, so it is neither range-checked nor
            // counted as used.
            if (ambiente == u"AE")
                continue;
            const int k = ambiente.toInt();
            if (k < 1 || k > numCircostanti)
                errori << zona + QStringLiteral(": elemento ") + numero + QStringLiteral(" ambiente ") + ambiente;
            if (circostantiUsate.contains(ambiente))
                errori << QStringLiteral("zona_ambiente_circostante %1 usata due volte").arg(ambiente);
            circostantiUsate.insert(ambiente);
        }
    }
    // Together with the range and duplicate checks this makes the match one to one: 3 entries with
    // 1 and 3 used give 2 against 3.
    if (circostantiUsate.size() != numCircostanti)
        errori << QStringLiteral("zone_ambiente_circostante senza elemento");
    IntegritaImpianti(dati, errori);
    return errori;
}

} // namespace converter_test
