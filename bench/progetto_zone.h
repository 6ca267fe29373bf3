#pragma once
// The projects of many zones the benches build on: the engine's calculated
// two-zone fixture with its heated zone copied, as a user duplicates a zone.

#include "app/messaggi.h"
#include "engine/driver/controllo_calcolo.h"
#include "engine/indices/indici_prestazione.h"
#include "engine/plant/passi_impianto.h"
#include "engine/stato_calcolo.h"
#include "xml/xml_node.h"

#include <QList>
#include <QString>

#include <cstdio>
#include <utility>

namespace bench {

inline XmlNode Fixture(const QString& nome)
{
    XmlNode doc = XmlNode::NuovoDocumento();
    const QString percorso = QStringLiteral(BRX_SORGENTI "/tests/engine/fixtures/") + nome;
    if (!doc.LoadXmlFile(percorso))
        std::fprintf(stderr, "impossibile leggere %s\n", percorso.toLocal8Bit().constData());
    return doc;
}

// The first heated zone copied until the project has `zone` heated zones
// ("Appartamento 2", "Appartamento 3", ...), as a user duplicates a zone.
inline void MoltiplicaZone(XmlNode& progetto, int zone)
{
    const XmlNode elenco = progetto.GetChildWithTag(QStringLiteral("Zone"));
    XmlNode modello;
    int riscaldate = 0;
    for (XmlNode z = elenco.FirstChild(); z; z = z.NextSibling())
        if (z.GetChildWithTag(QStringLiteral("Dati_Generali")).GetChildContent(QStringLiteral("Zona_Climatizzata"))
            == u"True") {
            ++riscaldate;
            if (!modello)
                modello = z;
        }
    if (!modello)
        return;
    const QString base = modello.GetAttrValue(QStringLiteral("id"));
    for (int i = riscaldate + 1; i <= zone; ++i) {
        XmlNode copia = modello.Clone();
        const QString nome = base + QStringLiteral(" %1").arg(i);
        copia.UpdateAttribute(QStringLiteral("id"), nome);
        copia.UpdateChildContent(QStringLiteral("Descrizione"), nome);
        elenco.AddChildTree(copia);
    }
}

// Each described element of a zone's envelope lists (opaque, transparent,
// thermal bridges, floors) repeated `copie` times more, its description
// numbered: a project as large as one whose rooms were each entered.
// The number of elements of the project's envelope lists after it.
inline int MoltiplicaElementi(XmlNode& progetto, int copie)
{
    int elementi = 0;
    const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"));
    for (XmlNode z = zone.FirstChild(); z; z = z.NextSibling()) {
        const XmlNode involucro = z.GetChildWithTag(QStringLiteral("Involucro"));
        for (XmlNode elenco = involucro ? involucro.FirstChild() : XmlNode(); elenco; elenco = elenco.NextSibling()) {
            if (!elenco.TagEquals(QStringLiteral("Opachi")) && !elenco.TagEquals(QStringLiteral("Trasparenti"))
                && !elenco.TagEquals(QStringLiteral("Ponti_Termici")) && !elenco.TagEquals(QStringLiteral("Pavimenti")))
                continue;
            QList<XmlNode> descritti;
            for (XmlNode e = elenco.FirstChild(); e; e = e.NextSibling())
                if (!e.GetChildContent(QStringLiteral("Descrizione")).isEmpty())
                    descritti.append(e);
            for (int k = 1; k <= copie; ++k)
                for (const XmlNode& e : std::as_const(descritti)) {
                    XmlNode copia = e.Clone();
                    copia.UpdateChildContent(QStringLiteral("Descrizione"),
                                             e.GetChildContent(QStringLiteral("Descrizione")) + QStringLiteral(" (%1)").arg(k));
                    elenco.AddChildTree(copia);
                }
            elementi += elenco.GetNumChildren();
        }
    }
    return elementi;
}

// The whole calculation of the project with the engine's tables fixture,
// as F9 runs it; the results in `risultati` ("Output_11300").
inline bool CalcolaProgetto(const XmlNode& progetto, XmlNode& risultati)
{
    mCalcolo::StatoCalcolo stato;
    RegistroMessaggi messaggi;
    const XmlNode verifiche = Fixture(QStringLiteral("indici/verifiche_indici.xml"));
    risultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    mCalcolo::AgganciCalcolo agganci;
    mCalcolo::RegistraPassiImpianto(agganci);
    mCalcolo::RegistraIndiciPrestazione(agganci, [verifiche] { return verifiche; });
    mCalcolo::AmbienteCalcolo ambiente;
    ambiente.Progetto = progetto;
    ambiente.Tabelle = Fixture(QStringLiteral("brx4700.tabe"));
    ambiente.Verifiche = verifiche;
    ambiente.Risultati = risultati;
    ambiente.Messaggi = &messaggi;
    ambiente.Stato = &stato;
    ambiente.Agganci = &agganci;
    return mCalcolo::EseguiControlloCalcolo(ambiente, true);
}

} // namespace bench
