#include "document/sezioni/sezione_dati_generali_zona.h"

#include "document/pagine/pagina_zone_generale.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/sezioni_comuni.h"

#include "app/liste_generali.h"
#include "app/liste_ponti_termici_impianti.h"
#include "app/liste_zona.h"
#include "app/numeri.h"

using namespace Sezioni;

namespace {

const QString kCodice = QStringLiteral("Codice");

void ScriviTempoAttivazione(const XmlNode& padre, const QString& tag)
{
    const XmlNode stagione = padre.NewChild(tag);
    ScriviSceltaTesto(stagione, QStringLiteral("Origine_Dei_Dati"), 1, QStringLiteral("UNI/TS 11300-1:2008"));
    stagione.NewChild(QStringLiteral("Valore"), QStringLiteral("24"));
}

// A stored number shown with two decimals and taken back as a Single.
float DueDecimali(const QString& testo, EsitoLettura& esito, const QString& tag)
{
    const float v = LeggiSingolo(testo, esito, tag);
    return static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(TestoFormato(v, "0.00"))));
}


void LeggiTemperatura(const XmlNode& dg, const QString& stagione, const QStringList& origini, int& indice,
                      float& temperatura, bool& assente, EsitoLettura& esito)
{
    // The season block of the internal temperatures; the other blocks of the
    // same name (activation time, services) never stand in for it.
    const XmlNode nodo = mCalcolo::TrovaNodo(dg, QStringLiteral("Temperatura_Interna"), stagione);
    const XmlNode origine = nodo.GetChildWithTag(QStringLiteral("Origine_Dei_Dati"));
    // A temperature stored without its origin is still the zone's: left
    // unread, the page would hold 0 °C and write it back on the next zone
    // change.
    if (origine) {
        indice = LeggiIndiceScelta(origine, origini, esito, stagione);
    } else {
        indice = -1;
        esito.Segnala(QStringLiteral("manca \"Temperatura_Interna/%1/Origine_Dei_Dati\"").arg(stagione));
    }
    const QString testo = nodo.GetChildContent(QStringLiteral("Temperatura"));
    assente = testo.trimmed().isEmpty();
    temperatura = DueDecimali(testo, esito, QStringLiteral("Temperatura"));
}

QString TestoTemperatura(float temperatura, bool assente)
{
    return assente && temperatura == 0.0f ? QString() : TestoNumero(temperatura);
}

// A choice of the page with the text it keeps: no text beside no choice, so
// that a code and its description never disagree.
void SceltaDellaPagina(const XmlNode& padre, const QString& tag, int indice, const QString& testo)
{
    ScriviSceltaTesto(padre, tag, indice >= 0 ? indice + 1 : 0, indice >= 0 ? testo : QString());
}

} // namespace

namespace mZone {

void ScriviDatiGeneraliZona(const XmlNode& zona, const PaginaZoneGenerale& pagina, const QString& codiceProcedura)
{
    const DatiGeneraliZona& d = pagina.Dati;
    const XmlNode dg = zona.NewChild(QStringLiteral("Dati_Generali"));
    dg.NewChild(QStringLiteral("Zona_Climatizzata"), TestoBooleano(d.Climatizzata));
    if (codiceProcedura == QLatin1String("2")) {
        const XmlNode sub = dg.NewChild(QStringLiteral("Subalterno"));
        sub.NewChild(kCodice, d.CodiceSubalterno);
        sub.NewChild(QStringLiteral("Descrizione"), d.DescrizioneSubalterno);
    }
    ScriviScelta(dg, QStringLiteral("Destinazione_Uso"), d.IndiceDestinazioneUso, ModuloB::ListaDestinazioniUso());

    const XmlNode ti = dg.NewChild(QStringLiteral("Temperatura_Interna"));
    const XmlNode risc = ti.NewChild(QStringLiteral("Riscaldamento"));
    ScriviScelta(risc, QStringLiteral("Origine_Dei_Dati"), d.IndiceOrigineTempInvernale,
                 ListaOriginiTemperaturaInvernale());
    risc.NewChild(QStringLiteral("Temperatura"), TestoTemperatura(d.TempInvernale, d.TempInvernaleAssente));
    const XmlNode raff = ti.NewChild(QStringLiteral("Raffrescamento"));
    ScriviScelta(raff, QStringLiteral("Origine_Dei_Dati"), d.IndiceOrigineTempEstiva, ListaOriginiTemperaturaEstiva());
    raff.NewChild(QStringLiteral("Temperatura"), TestoTemperatura(d.TempEstiva, d.TempEstivaAssente));

    const XmlNode tempo = dg.NewChild(QStringLiteral("Tempo_Di_Attivazione"));
    ScriviTempoAttivazione(tempo, QStringLiteral("Riscaldamento"));
    ScriviTempoAttivazione(tempo, QStringLiteral("Raffrescamento"));

    dg.NewChild(QStringLiteral("Classificazione"), TestoBooleano(d.Classificazione));
    SceltaDellaPagina(dg, QStringLiteral("Limiti"), d.IndiceTipoVerifica, d.TestoTipoVerifica);
    dg.NewChild(QStringLiteral("Altezza_Media_Locale"), d.AltezzaLocale > 0.0f ? TestoNumero(d.AltezzaLocale) : QString());
    // The page takes none of these figures at 0: one emptied (typed away, or
    // by the classification's or an origin's question) is written empty, an
    // area its automatic origin leaves out too (the 0 an earlier file holds
    // there is no value the page would drop: the zone's open keeps no part
    // for it).
    dg.NewChild(QStringLiteral("Volume_Lordo"), NumeroOVuoto(d.VolumeLordo));
    const XmlNode sd = dg.NewChild(QStringLiteral("Superficie_Disperdente"));
    SceltaDellaPagina(sd, QStringLiteral("Origine_Dei_Dati"), d.IndiceOrigineSuperficie, d.TestoOrigineSuperficie);
    sd.NewChild(QStringLiteral("Valore"), NumeroOVuoto(d.Superficie));
    const XmlNode su = dg.NewChild(QStringLiteral("Superficie_Utile"));
    SceltaDellaPagina(su, QStringLiteral("Origine_Dei_Dati"), d.IndiceOrigineSuperficieUtile,
                      d.TestoOrigineSuperficieUtile);
    su.NewChild(QStringLiteral("Valore"), NumeroOVuoto(d.SuperficieUtile));
    const XmlNode ipe = dg.NewChild(QStringLiteral("Indice_Prestazione_Energetica"));
    SceltaDellaPagina(ipe, QStringLiteral("Modalita"), d.IndiceRipartizione, d.TestoRipartizione);
    ipe.NewChild(QStringLiteral("Quota_Millesimale"), NumeroOVuoto(d.Millesimi));
    const XmlNode ace = dg.NewChild(QStringLiteral("Classificazione_En_Globale_Edificio"));
    ace.NewChild(QStringLiteral("Riscaldamento"), TestoBooleano(d.ServizioRiscaldamento));
    ace.NewChild(QStringLiteral("Raffrescamento"), TestoBooleano(d.ServizioRaffrescamento));
    ace.NewChild(QStringLiteral("Acqua_Calda_Sanitaria"), TestoBooleano(d.ServizioACS));
    ace.NewChild(QStringLiteral("Illuminazione"), TestoBooleano(d.ServizioIlluminazione));
}

bool LeggiDatiGeneraliZona(const XmlNode& zona, PaginaZoneGenerale& pagina, const QString& codiceProcedura,
                           QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Dati_Generali"));
    const XmlNode dg = zona.SearchForTag(XmlNode(), QStringLiteral("Dati_Generali"));
    if (!dg)
        return esito.Concludi(messaggio);
    DatiGeneraliZona& d = pagina.Dati;
    pagina.DatiZonaCaricati = false;

    const XmlNode climatizzata = dg.SearchForTag(XmlNode(), QStringLiteral("Zona_Climatizzata"));
    d.Climatizzata = true;
    if (climatizzata)
        LeggiBooleanoA(climatizzata.GetContent(), d.Climatizzata, esito, QStringLiteral("Zona_Climatizzata"));

    if (codiceProcedura == QLatin1String("2")) {
        const XmlNode sub = dg.SearchForTag(XmlNode(), QStringLiteral("Subalterno"));
        d.CodiceSubalterno = sub.GetChildContent(kCodice);
        d.DescrizioneSubalterno = sub.GetChildContent(QStringLiteral("Descrizione"));
    }

    const XmlNode uso = dg.SearchForTag(XmlNode(), QStringLiteral("Destinazione_Uso"));
    if (uso)
        d.IndiceDestinazioneUso = LeggiIndiceScelta(uso, ModuloB::ListaDestinazioniUso(), esito,
                                                    QStringLiteral("Destinazione_Uso"));
    else
        esito.Segnala(QStringLiteral("manca \"Destinazione_Uso\""));

    LeggiTemperatura(dg, QStringLiteral("Riscaldamento"), ListaOriginiTemperaturaInvernale(),
                     d.IndiceOrigineTempInvernale, d.TempInvernale, d.TempInvernaleAssente, esito);
    LeggiTemperatura(dg, QStringLiteral("Raffrescamento"), ListaOriginiTemperaturaEstiva(),
                     d.IndiceOrigineTempEstiva, d.TempEstiva, d.TempEstivaAssente, esito);

    const XmlNode classificazione = dg.GetChildWithTag(QStringLiteral("Classificazione"));
    if (!classificazione) {
        d.VolumeLordo = 0.0f;
        d.Superficie = 0.0f;
        d.SuperficieUtile = 0.0f;
        d.Millesimi = 0.0f;
        d.IndiceOrigineSuperficie = -1;
        d.IndiceOrigineSuperficieUtile = -1;
        d.IndiceRipartizione = -1;
    } else {
        if (codiceProcedura == QLatin1String("4")) {
            d.Classificazione = false;
            pagina.FrameClassificazioneAbilitato = false;
        } else {
            LeggiBooleanoA(classificazione.GetContent(), d.Classificazione, esito, QStringLiteral("Classificazione"));
        }
        if (!d.Classificazione && codiceProcedura != QLatin1String("4")) {
            // A zone stored as not classified keeps the apportionment it was
            // stored with (none, or the page's default), so that saving it
            // again writes what was read.
            const QString ipe = QStringLiteral("Indice_Prestazione_Energetica");
            const QString codice = mCalcolo::LeggiContenuto(dg, ipe, QStringLiteral("Modalita"), kCodice);
            if (!codice.isEmpty()) {
                d.IndiceRipartizione = IndiceDaCodice(
                    codice, static_cast<int>(mArrayCombo1::ListaCriteriRipartizione().size()), esito, ipe);
                d.TestoRipartizione =
                    mCalcolo::LeggiContenuto(dg, ipe, QStringLiteral("Modalita"), QStringLiteral("Descrizione"));
            }
        }
        if (d.Classificazione) {
            using mCalcolo::LeggiContenuto;
            const QString origine = QStringLiteral("Origine_Dei_Dati");
            d.IndiceTipoVerifica = LeggiIndiceScelta(dg.GetChildWithTag(QStringLiteral("Limiti")),
                                                     ModuloA::ListaTipiEdificio(), esito, QStringLiteral("Limiti"));
            d.TestoTipoVerifica = TestoLista(ModuloA::ListaTipiEdificio(), d.IndiceTipoVerifica);
            d.AltezzaLocale = DueDecimali(LeggiContenuto(dg, QStringLiteral("Altezza_Media_Locale")), esito,
                                          QStringLiteral("Altezza_Media_Locale"));
            d.VolumeLordo = DueDecimali(LeggiContenuto(dg, QStringLiteral("Volume_Lordo")), esito,
                                        QStringLiteral("Volume_Lordo"));

            const QString sd = QStringLiteral("Superficie_Disperdente");
            d.IndiceOrigineSuperficie = LeggiIndiceScelta(mCalcolo::TrovaNodo(dg, sd, origine),
                                                          ModuloA::ListaOriginiSuperficieDisperdente(), esito, sd);
            d.TestoOrigineSuperficie = TestoLista(ModuloA::ListaOriginiSuperficieDisperdente(), d.IndiceOrigineSuperficie);
            d.Superficie = d.IndiceOrigineSuperficie == 0
                               ? DueDecimali(LeggiContenuto(dg, sd, QStringLiteral("Valore")), esito, sd)
                               : 0.0f;

            const QString su = QStringLiteral("Superficie_Utile");
            d.IndiceOrigineSuperficieUtile = LeggiIndiceScelta(mCalcolo::TrovaNodo(dg, su, origine),
                                                               ModuloA::ListaOriginiSuperficieUtile(), esito, su);
            d.TestoOrigineSuperficieUtile =
                TestoLista(ModuloA::ListaOriginiSuperficieUtile(), d.IndiceOrigineSuperficieUtile);
            d.SuperficieUtile = d.IndiceOrigineSuperficieUtile == 0
                                    ? DueDecimali(LeggiContenuto(dg, su, QStringLiteral("Valore")), esito, su)
                                    : 0.0f;

            const QString ipe = QStringLiteral("Indice_Prestazione_Energetica");
            d.IndiceRipartizione = LeggiIndiceScelta(mCalcolo::TrovaNodo(dg, ipe, QStringLiteral("Modalita")),
                                                     mArrayCombo1::ListaCriteriRipartizione(), esito, ipe);
            d.TestoRipartizione = TestoLista(mArrayCombo1::ListaCriteriRipartizione(), d.IndiceRipartizione);
            d.Millesimi = DueDecimali(LeggiContenuto(dg, ipe, QStringLiteral("Quota_Millesimale")), esito, ipe);

            const XmlNode ace = dg.SearchForTag(XmlNode(), QStringLiteral("Classificazione_En_Globale_Edificio"));
            if (ace) {
                const auto servizio = [&](const char* tag, bool& valore) {
                    const QString t = QString::fromLatin1(tag);
                    LeggiBooleanoA(ace.GetChildContent(t), valore, esito, t);
                };
                servizio("Riscaldamento", d.ServizioRiscaldamento);
                servizio("Raffrescamento", d.ServizioRaffrescamento);
                servizio("Acqua_Calda_Sanitaria", d.ServizioACS);
                servizio("Illuminazione", d.ServizioIlluminazione);
            }
        }
    }
    pagina.DatiZonaCaricati = true;
    return esito.Concludi(messaggio);
}

} // namespace mZone
