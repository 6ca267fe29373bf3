#pragma once
// The engine's calculated project fixture, run through the whole calculation
// as the program runs it: the merges and reports are checked on its results.

#include "app/messaggi.h"
#include "engine/driver/controllo_calcolo.h"
#include "engine/indices/indici_prestazione.h"
#include "engine/plant/passi_impianto.h"
#include "engine/stato_calcolo.h"
#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"

#include <QDir>
#include <QString>

#include <functional>

#include <gtest/gtest.h>

namespace report_test {

// A file of the engine's fixtures.
inline XmlNode CaricaFixtureMotore(const QString& nome)
{
    XmlNode doc = XmlNode::NuovoDocumento();
    EXPECT_TRUE(doc.LoadXmlFile(QDir::cleanPath(QStringLiteral(BRX_TEST_FIXTURES "/../../engine/fixtures/") + nome)))
        << nome.toStdString();
    return doc;
}

// The project and the results the calculation (steps 1 to 12) wrote; false
// when the engine refused it.
inline bool CalcolaProgettoMotore(XmlNode& progetto, XmlNode& risultati, const QString& procedura = {},
                                  const std::function<void(const XmlNode&)>& modifica = {})
{
    mCalcolo::StatoCalcolo stato;
    RegistroMessaggi messaggi;
    progetto = CaricaFixtureMotore(QStringLiteral("indici/progetto_calcolo.xml"));
    // A change of the fixture before the run.
    if (modifica)
        modifica(progetto);
    // Another procedure than the fixture's national one.
    if (!procedura.isEmpty())
        mCalcolo::TrovaNodo(progetto, QStringLiteral("Edificio"), QStringLiteral("Calcolo_Prestazione_Energetica"))
            .UpdateChildContent(QStringLiteral("Codice"), procedura);
    const XmlNode verifiche = CaricaFixtureMotore(QStringLiteral("indici/verifiche_indici.xml"));
    risultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    mCalcolo::AgganciCalcolo agganci;
    mCalcolo::RegistraPassiImpianto(agganci);
    mCalcolo::RegistraIndiciPrestazione(agganci, [verifiche] { return verifiche; });
    mCalcolo::AmbienteCalcolo ambiente;
    ambiente.Progetto = progetto;
    ambiente.Tabelle = CaricaFixtureMotore(QStringLiteral("brx4700.tabe"));
    ambiente.Verifiche = verifiche;
    ambiente.Risultati = risultati;
    ambiente.Messaggi = &messaggi;
    ambiente.Stato = &stato;
    ambiente.Agganci = &agganci;
    return mCalcolo::EseguiControlloCalcolo(ambiente, true);
}

} // namespace report_test
