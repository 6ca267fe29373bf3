#pragma once
// The generated project of many zones bench/calc computes, and the
// calculation as the program runs it on the documents of an application
// context (component alignment, the twelve steps, plant and indices).
// Shared with the test that keeps the figures of the calculation unchanged.

#include "components/allineamento.h"
#include "engine/climate/parametri_climatici.h"
#include "engine/driver/controllo_calcolo.h"
#include "engine/indices/indici_prestazione.h"
#include "engine/plant/passi_impianto.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <utility>

namespace bench {

inline QString serie(const QString& tag, double base, double passo)
{
    static const char* mesi[] = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
    QString s = QStringLiteral("<%1").arg(tag);
    for (int m = 0; m < 12; ++m)
        s += QStringLiteral(" %1=\"%2\"").arg(QString::fromLatin1(mesi[m])).arg(base + passo * m);
    return s + QStringLiteral("/>");
}

inline QString flag(bool r, bool c)
{
    return QStringLiteral("<Riscaldamento>%1</Riscaldamento><Raffrescamento>%2</Raffrescamento>")
        .arg(r ? QStringLiteral("True") : QStringLiteral("False"), c ? QStringLiteral("True") : QStringLiteral("False"));
}

// A project of `zone` conditioned zones on the given climate values, with the
// plant of `impianto` (a project whose first conditioned zone lends its general
// data, hot water, emission and regulation to every zone).
inline XmlNode GeneraProgetto(int zone, const XmlNode& valoriClimatici, const XmlNode& impianto)
{
    static const char* esposizioni[] = {"Orizzontale (copertura)", "Orizzontale (pavimento)", "Nord", "Nord/Est", "Est",
                                        "Sud/Est", "Sud", "Sud/Ovest", "Ovest", "Nord/Ovest"};
    // Walls of the project's wall component: vertical exposures only.
    auto daProgettoOpaco = [](int i) { return i % 3 == 0 && i % 10 >= 2; };
    const QString daProgetto = QStringLiteral("<Origine_Dei_Dati><Codice>3</Codice><Descrizione>Da progetto</Descrizione></Origine_Dei_Dati>");
    QString xml;
    xml.reserve(zone * 60000);
    xml += QStringLiteral("<dataroot><Edificio><Calcolo_Prestazione_Energetica><Codice>1</Codice><Riferimento>Nazionale</Riferimento>"
                          "</Calcolo_Prestazione_Energetica><fpel>0.187</fpel><FemCO2>0.4332</FemCO2></Edificio>"
                          "<Dati_Climatici><Valori/><Zona_Climatica>E</Zona_Climatica>"
                          "<Conduttivita_Terreno><Origine_Dei_Dati><Codice>1</Codice><Descrizione>Da categoria</Descrizione></Origine_Dei_Dati>"
                          "<Categoria_Terreno><Codice>1</Codice><Descrizione>Argilla o limo</Descrizione></Categoria_Terreno><Valore>2</Valore>"
                          "</Conduttivita_Terreno><Velocita_Vento><Origine_Dei_Dati><Codice>1</Codice><Descrizione>Da zona</Descrizione>"
                          "</Origine_Dei_Dati><Zona_Di_Vento>1</Zona_Di_Vento><Valore>4</Valore></Velocita_Vento>"
                          "<Latitudine_Progetto>45.4667</Latitudine_Progetto><Gradi_Giorno>2404</Gradi_Giorno>"
                          "</Dati_Climatici><Zone>");
    for (int z = 1; z <= zone; ++z) {
        const QString nome = QStringLiteral("Zona %1").arg(z);
        xml += QStringLiteral("<Zona id=\"%1\"><Descrizione>%1</Descrizione><Dati_Generali><Zona_Climatizzata>True</Zona_Climatizzata>"
                              "<Temperatura_Interna><Riscaldamento><Temperatura>20</Temperatura></Riscaldamento>"
                              "<Raffrescamento><Temperatura>26</Temperatura></Raffrescamento></Temperatura_Interna></Dati_Generali><Involucro><Opachi>")
                   .arg(nome);
        for (int i = 0; i < 30; ++i)
            xml += QStringLiteral("<Opaco>%11<Codice_Struttura>%1</Codice_Struttura><Descrizione>Opaco %2</Descrizione><Superficie>%3</Superficie>"
                                  "<Trasmittanza_Termica><Valore>%4</Valore></Trasmittanza_Termica>"
                                  "<Maggiorazione_Ponti_Termici><Maggiorazione>10</Maggiorazione></Maggiorazione_Ponti_Termici>"
                                  "<Esposizione><Codice>%5</Codice><Descrizione>%6</Descrizione></Esposizione><Asol>%7</Asol>"
                                  "<Ostruzioni><Distanza>%8</Distanza><Altezza>4</Altezza><Angolo>0</Angolo></Ostruzioni>"
                                  "<Aggetti><Orizzontale_Distanza>0</Orizzontale_Distanza><Orizzontale_Profondita>0</Orizzontale_Profondita>"
                                  "<Orizzontale_Angolo>%9</Orizzontale_Angolo><Verticale_Distanza>0</Verticale_Distanza>"
                                  "<Verticale_Profondita>0</Verticale_Profondita><Verticale_Angolo>0</Verticale_Angolo></Aggetti>"
                                  "<Fr>0.5</Fr><Rse>0.04</Rse><hr>4.5</hr><Dter>11</Dter>%10</Opaco>")
                       .arg(daProgettoOpaco(i) ? QStringLiteral("PPAR") : QStringLiteral("M%1").arg(i % 7))
                       .arg(i)
                       .arg(5 + i % 11)
                       .arg(0.25 + 0.01 * (i % 9))
                       .arg(i % 10 + 1)
                       .arg(QString::fromLatin1(esposizioni[i % 10]))
                       .arg(0.1 + 0.01 * i)
                       .arg(i % 3 == 0 ? 10 : 0)
                       .arg(i % 4 == 0 ? 30 : 0)
                       .arg(flag(true, i % 5 != 0))
                       .arg(daProgettoOpaco(i) ? daProgetto : QString());
        xml += QStringLiteral("</Opachi><Trasparenti>");
        for (int i = 0; i < 20; ++i)
            xml += QStringLiteral("<Trasparente>%10<Codice_Struttura>%1</Codice_Struttura><Descrizione>Finestra %2</Descrizione>"
                                  "<Numero_Serramenti>%3</Numero_Serramenti><Superficie_Serramento>1.8</Superficie_Serramento>"
                                  "<Superficie_Vetro>1.3</Superficie_Vetro><Trasmittanza_Termica><Valore>1.8</Valore></Trasmittanza_Termica>"
                                  "<Chiusure_Oscuranti><Resistenza_Termica_Addizionale>0.15</Resistenza_Termica_Addizionale></Chiusure_Oscuranti>"
                                  "<Esposizione><Codice>%4</Codice><Descrizione>%5</Descrizione></Esposizione>%6"
                                  "<Ostruzioni><Distanza>0</Distanza><Altezza>0</Altezza><Angolo>%7</Angolo></Ostruzioni>"
                                  "<Aggetti><Orizzontale_Distanza>1</Orizzontale_Distanza><Orizzontale_Profondita>0.8</Orizzontale_Profondita>"
                                  "<Orizzontale_Angolo>0</Orizzontale_Angolo><Verticale_Distanza>0</Verticale_Distanza>"
                                  "<Verticale_Profondita>0</Verticale_Profondita><Verticale_Angolo>%8</Verticale_Angolo></Aggetti>"
                                  "<Fr>0.5</Fr><Rse>0.04</Rse><hr>4.5</hr><Dter>11</Dter>%9</Trasparente>")
                       .arg(i % 4 == 0 ? QStringLiteral("F01") : QStringLiteral("F%1").arg(i % 3))
                       .arg(i)
                       .arg(1 + i % 2)
                       .arg(i % 8 + 3)
                       .arg(QString::fromLatin1(esposizioni[2 + i % 8]))
                       .arg(serie(QStringLiteral("Asol"), 0.6, 0.01))
                       .arg(i % 2 == 0 ? 15 : 0)
                       .arg(i % 5 == 0 ? 45 : 0)
                       .arg(flag(true, true))
                       .arg(i % 4 == 0 ? daProgetto : QString());
        xml += QStringLiteral("</Trasparenti><Ponti_Termici>");
        for (int i = 0; i < 10; ++i)
            xml += QStringLiteral("<Ponte_Termico><Codice_Struttura>PT%1</Codice_Struttura><Trasmittanza_Termica><Valore>0.1</Valore>"
                                  "<Valore_Effettivo>%2</Valore_Effettivo></Trasmittanza_Termica><Lunghezza_PT>%3</Lunghezza_PT>%4</Ponte_Termico>")
                       .arg(i)
                       .arg(0.05 + 0.01 * i)
                       .arg(4 + i)
                       .arg(flag(true, true));
        xml += QStringLiteral("</Ponti_Termici><Pavimenti>");
        for (int i = 0; i < 5; ++i)
            xml += QStringLiteral("<Pavimento><Codice_Struttura>PV%1</Codice_Struttura><Trasmittanza_Termica><Valore>0.6</Valore></Trasmittanza_Termica>"
                                  "<Superficie>%2</Superficie><Btrg>%3</Btrg>%4</Pavimento>")
                       .arg(i)
                       .arg(10 + i)
                       .arg(i % 2 == 0 ? 0.5 : 0.0)
                       .arg(flag(true, true));
        xml += QStringLiteral("</Pavimenti><Edifici_Adiacenti><Edificio><Hia>4</Hia>%1%2</Edificio></Edifici_Adiacenti>"
                              "<Capacita_Termica><Elemento><Superficie>80</Superficie><Capacita>165</Capacita>%2</Elemento></Capacita_Termica>"
                              "<Ambienti_Non_Climatizzati><Ambiente><Superficie>12</Superficie><Fattore_Di_Correzione_Btrx><Origine_Dei_Dati>"
                              "<Codice>2</Codice></Origine_Dei_Dati></Fattore_Di_Correzione_Btrx><Hu>5.5</Hu>%2</Ambiente></Ambienti_Non_Climatizzati>"
                              "</Involucro><Ventilazione><Zona_Ventilazione><Hveadj>35</Hveadj>%2</Zona_Ventilazione></Ventilazione>"
                              "<Apporti_Termici_Interni><Apporto><Superficie_Utile_Di_Pavimento>80</Superficie_Utile_Di_Pavimento>"
                              "<Apporti_Interni>360</Apporti_Interni>%2</Apporto></Apporti_Termici_Interni></Zona>")
                   .arg(serie(QStringLiteral("Temperatura_Media_Mensile"), 16.0, 0.5), flag(true, true));
    }
    xml += QStringLiteral("</Zone></dataroot>");
    XmlNode progetto = XmlNode::NuovoDocumento();
    if (!progetto.LoadXml(xml))
        return {};
    const XmlNode valori = progetto.GetChildWithTag(QStringLiteral("Dati_Climatici")).GetChildWithTag(QStringLiteral("Valori"));
    for (XmlNode f = valoriClimatici.FirstChild(); f; f = f.NextSibling())
        valori.AddChildTree(f);

    // The plant: the building's sections, then each zone's own part.
    XmlNode modello;
    for (XmlNode z = mCalcolo::TrovaNodo(impianto, QStringLiteral("Zone")).FirstChild(); z; z = z.NextSibling())
        if (mCalcolo::LeggiContenuto(z, QStringLiteral("Dati_Generali"), QStringLiteral("Zona_Climatizzata")) == u"True") {
            modello = z;
            break;
        }
    if (!modello)
        return {};
    progetto.RemoveChild(QStringLiteral("Edificio"));
    progetto.InsertChildTreeBefore(0, impianto.GetChildWithTag(QStringLiteral("Edificio")));
    for (const char* sezione : {"Distribuzione", "Accumulo", "Generatore", "Acqua_Calda_Sanitaria", "Solare_Termico"})
        progetto.AddChildTree(impianto.GetChildWithTag(QString::fromLatin1(sezione)));
    // One generator for the whole building: its power grows with the zones.
    const XmlNode generatore = progetto.GetChildWithTag(QStringLiteral("Generatore"));
    for (XmlNode p = generatore.SearchForTag(XmlNode(), QStringLiteral("Potenza_Termica_Utile")); p;
         p = generatore.SearchForTag(p, QStringLiteral("Potenza_Termica_Utile")))
        p.SetContent(QString::number(p.GetContent().toDouble() * zone));
    for (XmlNode z = progetto.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); z; z = z.NextSibling()) {
        z.RemoveChild(QStringLiteral("Dati_Generali"));
        z.InsertChildTreeBefore(1, modello.GetChildWithTag(QStringLiteral("Dati_Generali")));
        z.AddChildTree(modello.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria")));
        z.AddChildTree(modello.GetChildWithTag(QStringLiteral("Emissione_Regolazione")));
    }
    return progetto;
}

// The climate values of the tables' reference locality MILANO, as the climate
// page applies them; none when the tables lack them (the sink says why).
inline XmlNode ValoriClimaticiMilano(const XmlNode& tabelle, SinkMessaggi& messaggi)
{
    const XmlNode valori = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    mParametriClimatici::DatiSito sito;
    sito.Localita1 = sito.Localita2 = sito.LocalitaTemperature = QStringLiteral("MILANO");
    sito.Latitudine = 45.4667f;
    sito.Altitudine = 122.0f;
    sito.ZonaGeografica = 1;
    sito.ZonaClimatica = QStringLiteral("E");
    if (!mParametriClimatici::RicostruisciValoriClimatici(tabelle, sito, valori, messaggi))
        return {};
    return valori;
}

// The test components name their positions after the short limit table of
// the tests; the installed table names them in full.
inline void GiacitureComplete(const XmlNode& strutture)
{
    const std::pair<const char*, const char*> giaciture[] = {
        {"Strutture opache verticali", "Verticale verso l'esterno o verso locali non riscaldati"},
        {"Coperture", "Copertura"},
        {"Pavimenti", "Pavimento verso l'esterno o verso locali non riscaldati"},
        {"Chiusure trasparenti", "Verso l'esterno o verso locali non riscaldati"},
    };
    for (XmlNode g = strutture.SearchForTag(XmlNode(), QStringLiteral("Giacitura")); g;
         g = strutture.SearchForTag(g, QStringLiteral("Giacitura")))
        for (const auto& [breve, completa] : giaciture)
            if (g.GetNumChildren() == 0 && g.GetContent() == QString::fromUtf8(breve))
                g.SetContent(QString::fromUtf8(completa));
}

// The documents of an application context, as the program holds them after
// opening the project, and the hooks it registers at start-up.
struct CalcoloProgramma
{
    QTemporaryDir cartella;
    std::unique_ptr<ContestoApplicazione> contesto;
    mCalcolo::StatoCalcolo stato;
    mCalcolo::AgganciCalcolo agganci;
    mCalcolo::AmbienteCalcolo ambiente;

    CalcoloProgramma(const XmlNode& progetto, const XmlNode& strutture, const XmlNode& materiali, const XmlNode& materialiUtente,
                     const XmlNode& verifiche, const XmlNode& tabelle)
    {
        contesto = std::make_unique<ContestoApplicazione>(cartella.filePath(QStringLiteral("impostazioni.ini")));
        ContestoApplicazione& c = *contesto;
        c.DocProgetto = progetto;
        c.DocStruttureProgetto = strutture;
        c.DocMateriali = materiali;
        c.DocMaterialiUtente = materialiUtente;
        c.DocVerifiche = verifiche;
        c.DocTabelle = tabelle;
        c.DocValoriClimatici = mCalcolo::TrovaNodo(progetto, QStringLiteral("Dati_Climatici"), QStringLiteral("Valori")).Clone();
        // The zones document is the project's own "Zone" element, as after opening
        // a project (and as the alignment leaves it after every run): not a copy.
        c.DocZone = mCalcolo::TrovaNodo(progetto, QStringLiteral("Zone"));
        const XmlNode edificio = progetto.GetChildWithTag(QStringLiteral("Edificio"));
        c.CodiceProcedura = mCalcolo::LeggiContenuto(edificio, QStringLiteral("Calcolo_Prestazione_Energetica"), QStringLiteral("Codice"));
        c.ProceduraLimitiU = mCalcolo::LeggiContenuto(edificio, QStringLiteral("Verifica_Trasmittanza_Termica"), QStringLiteral("Codice"));
        c.AnnoLimitiU = mCalcolo::LeggiContenuto(edificio, QStringLiteral("Verifica_Trasmittanza_Termica"), QStringLiteral("Riferimento"));
        // A project that names no limit set takes the national one in force.
        if (c.ProceduraLimitiU.isEmpty())
            c.ProceduraLimitiU = QStringLiteral("1");
        if (c.AnnoLimitiU.isEmpty())
            c.AnnoLimitiU = QStringLiteral("2010");

        mCalcolo::RegistraPassiImpianto(agganci);
        mCalcolo::RegistraIndiciPrestazione(agganci, [verifiche] { return verifiche; });
        mAllineamentoStrutture::RegistraAllineamento(agganci);
        ambiente.Contesto = &c;
        ambiente.Progetto = progetto;
        ambiente.Tabelle = tabelle;
        ambiente.Verifiche = verifiche;
        ambiente.Risultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
        ambiente.StruttureProgetto = strutture;
        ambiente.Stato = &stato;
        ambiente.Agganci = &agganci;
    }

    bool Calcola(SinkMessaggi& messaggi, bool silenzioso = false)
    {
        ambiente.Messaggi = &messaggi;
        return mCalcolo::EseguiControlloCalcolo(ambiente, silenzioso);
    }
};

} // namespace bench
