// A zone as other programs write it: choices stored by their description
// alone, and a general section that lacks parts. The pages show each choice
// as its list names it (the calculation reads the same text), name the one
// they cannot show, and never write a code beside another code's description.

#include "app/liste_zona.h"
#include "document/pagine/stato_zona.h"
#include "document/sezioni/sezione_dati_generali_zona.h"
#include "document/sezioni/sezione_involucro.h"
#include "document/sezioni/sezione_ventilazione.h"
#include "xml/percorsi_xml.h"

#include <gtest/gtest.h>

namespace {

XmlNode Zona(const QString& testo)
{
    XmlNode doc = XmlNode::NuovoDocumento();
    EXPECT_TRUE(doc.LoadXml(QStringLiteral("<Zone><Zona id=\"Z\">") + testo + QStringLiteral("</Zona></Zone>")));
    return doc.GetRoot().GetChildWithTag(QStringLiteral("Zona"));
}

QString Stagioni()
{
    return QStringLiteral("<Riscaldamento>True</Riscaldamento><Raffrescamento>True</Raffrescamento>");
}

TEST(ScelteSenzaCodice, OgniSceltaSiMostraConLaVoceDelSuoTesto)
{
    const XmlNode zona = Zona(
        QStringLiteral("<Involucro><Opachi>"
                       "<Opaco>%1<Descrizione>Parete</Descrizione><Esposizione><Descrizione>Sud</Descrizione></Esposizione></Opaco>"
                       "<Opaco>%1<Descrizione>Tetto</Descrizione><Esposizione><Codice></Codice>"
                       "<Descrizione>Orizzontale (copertura)</Descrizione></Esposizione></Opaco>"
                       "<Opaco>%1<Descrizione>Altra</Descrizione><Esposizione><Codice>3</Codice>"
                       "<Descrizione>Nord</Descrizione></Esposizione></Opaco>"
                       "<Opaco>%1<Descrizione>Minuscola</Descrizione><Esposizione><Descrizione>nord/est</Descrizione>"
                       "</Esposizione></Opaco>"
                       "</Opachi><Trasparenti>"
                       "<Trasparente>%1<Descrizione>Finestra</Descrizione><Esposizione><Descrizione>Sud/Ovest</Descrizione>"
                       "</Esposizione></Trasparente>"
                       "</Trasparenti></Involucro>"
                       "<Ventilazione><Zona_Ventilazione>%1<Descrizione>Alloggio</Descrizione>"
                       "<Tipo_Ventilazione><Descrizione>Naturale</Descrizione></Tipo_Ventilazione></Zona_Ventilazione></Ventilazione>")
            .arg(Stagioni()));
    const QStringList& esposizioni = ModuloB::ListaEsposizioni();

    PaginaInvolucroOpaco opachi;
    QString messaggio;
    Involucro::LeggiOpachi(zona, opachi, &messaggio);
    ASSERT_EQ(opachi.Elementi.size(), 4u);
    EXPECT_EQ(opachi.Elementi[0].Esposizione, esposizioni.indexOf(QStringLiteral("Sud")));
    EXPECT_EQ(opachi.Elementi[1].Esposizione, esposizioni.indexOf(QStringLiteral("Orizzontale (copertura)")));
    EXPECT_EQ(opachi.Elementi[2].Esposizione, 2);
    // In another letter case, as the calculation takes it.
    EXPECT_EQ(opachi.Elementi[3].Esposizione, esposizioni.indexOf(QStringLiteral("Nord/Est")));
    EXPECT_FALSE(messaggio.contains(QStringLiteral("Esposizione"))) << messaggio.toStdString();

    PaginaInvolucroTrasparente trasparenti;
    messaggio.clear();
    Involucro::LeggiTrasparenti(zona, trasparenti, &messaggio);
    ASSERT_EQ(trasparenti.Elementi.size(), 1u);
    EXPECT_EQ(trasparenti.Elementi[0].Esposizione, esposizioni.indexOf(QStringLiteral("Sud/Ovest")));
    EXPECT_FALSE(messaggio.contains(QStringLiteral("Esposizione"))) << messaggio.toStdString();

    PaginaVentilazione ventilazione;
    messaggio.clear();
    Ventilazione::LeggiVentilazione(zona, ventilazione, &messaggio);
    ASSERT_EQ(ventilazione.Elementi.size(), 1u);
    EXPECT_EQ(ventilazione.Elementi[0].TipoVentilazione, ModuloB::ListaTipiVentilazione().indexOf(QStringLiteral("Naturale")));
    EXPECT_FALSE(messaggio.contains(QStringLiteral("Tipo Ventilazione"))) << messaggio.toStdString();

    // Written back with the code of the entry shown beside its text.
    XmlNode scritto = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
    const XmlNode involucro = scritto.GetRoot().NewChild(QStringLiteral("Involucro"));
    Involucro::ScriviOpachi(involucro, opachi);
    const XmlNode primo = involucro.SearchForTag(XmlNode(), QStringLiteral("Opaco"));
    EXPECT_EQ(mCalcolo::LeggiContenuto(primo, QStringLiteral("Esposizione"), QStringLiteral("Codice")),
              QString::number(esposizioni.indexOf(QStringLiteral("Sud")) + 1));
    EXPECT_EQ(mCalcolo::LeggiContenuto(primo, QStringLiteral("Esposizione"), QStringLiteral("Descrizione")),
              QStringLiteral("Sud"));
}

// A text that is no entry of the list in any letter case is not shown as another
// entry, nor silently: the reading names it (the calculation refuses it too).
TEST(ScelteSenzaCodice, UnTestoCheNonEUnaVoceVieneNominato)
{
    const XmlNode zona = Zona(QStringLiteral("<Involucro><Opachi><Opaco>%1<Descrizione>Parete</Descrizione>"
                                             "<Esposizione><Descrizione>Sud-Est</Descrizione></Esposizione></Opaco>"
                                             "</Opachi></Involucro>")
                                  .arg(Stagioni()));
    PaginaInvolucroOpaco opachi;
    QString messaggio;
    EXPECT_FALSE(Involucro::LeggiOpachi(zona, opachi, &messaggio));
    ASSERT_EQ(opachi.Elementi.size(), 1u);
    EXPECT_EQ(opachi.Elementi[0].Esposizione, -1);
    EXPECT_TRUE(messaggio.contains(QStringLiteral("\"Sud-Est\""))) << messaggio.toStdString();
}

// A general section without its classification: the apportionment is no
// choice, and is written as none, not as code 0 with another entry's text.
TEST(ScelteSenzaCodice, UnaSezioneIncompletaNonScriveCodiciETestiDiscordi)
{
    const XmlNode zona = Zona(QStringLiteral("<Dati_Generali><Zona_Climatizzata>True</Zona_Climatizzata>"
                                             "<Destinazione_Uso><Codice>1</Codice></Destinazione_Uso>"
                                             "</Dati_Generali>"));
    StatoZona stato;
    stato.ResetForm();
    mZone::LeggiDatiGeneraliZona(zona, stato.ZoneGenerale, QStringLiteral("1"));
    XmlNode scritto = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
    mZone::ScriviDatiGeneraliZona(scritto.GetRoot(), stato.ZoneGenerale, QStringLiteral("1"));
    const XmlNode dg = scritto.GetRoot().GetChildWithTag(QStringLiteral("Dati_Generali"));
    ASSERT_TRUE(dg);
    // Every choice written: its code names the entry its text is, or neither is there.
    for (const char* percorso : {"Limiti", "Superficie_Disperdente/Origine_Dei_Dati",
                                 "Superficie_Utile/Origine_Dei_Dati", "Indice_Prestazione_Energetica/Modalita"}) {
        SCOPED_TRACE(percorso);
        XmlNode scelta = dg;
        for (const QString& parte : QString::fromLatin1(percorso).split(u'/'))
            scelta = scelta.GetChildWithTag(parte);
        ASSERT_TRUE(scelta);
        const QString codice = scelta.GetChildContent(QStringLiteral("Codice"));
        const QString testo = scelta.GetChildContent(QStringLiteral("Descrizione"));
        if (codice == QLatin1String("0") || codice.isEmpty())
            EXPECT_EQ(testo, QString());
    }
}

} // namespace
