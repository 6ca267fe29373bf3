#include "document/pagine/pagina_ambienti_non_climatizzati.h"
#include "document/pagine/elenco_elementi.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/sezione_involucro.h"
#include "document/sezioni/impianto_comuni.h"
#include "document/sezioni/sezioni_comuni.h"

#include "app/liste_generali.h"
#include "app/liste_zona.h"

using namespace Sezioni;

namespace {

const QString kOrigine = QStringLiteral("Origine_Dei_Dati");
const QString kVersoZona = QStringLiteral("Elementi_Divisori_Verso_Ambiente_Non_Climatizzato");
const QString kVersoEsterno = QStringLiteral("Elementi_Divisori_Tra_Ambiente_Non_Climatizzato_Ed_Esterno");
const QString kVersoEdificio = QStringLiteral("Elementi_Divisori_Verso_Edificio_Adiacente");

QString Testo(const char* tag) { return QString::fromLatin1(tag); }

// A group of dividing elements: one "Elemento" per element with an area.
void ScriviDivisori(const XmlNode& padre, const QString& tag, const ElencoDivisori& divisori)
{
    const XmlNode gruppo = padre.NewChild(tag);
    for (const ElementoDivisorio& d : divisori) {
        if (!d.Presente())
            continue;
        const XmlNode e = gruppo.NewChild(QStringLiteral("Elemento"));
        e.NewChild(QStringLiteral("Codice_Struttura"), d.CodiceStruttura);
        e.NewChild(QStringLiteral("Descrizione"), d.Descrizione);
        e.NewChild(QStringLiteral("Superficie"), TestoNumero(d.Superficie));
        e.NewChild(QStringLiteral("Trasmittanza_Termica"), TestoFormato(d.Trasmittanza, "0.000"));
    }
}

// Reads a group into positions 0 to 9 (later elements are ignored); the
// positions that receive nothing stay empty.
void LeggiDivisori(const XmlNode& record, const QString& tag, ElencoDivisori& divisori, EsitoLettura& esito)
{
    const XmlNode gruppo = record.SearchForTag(XmlNode(), tag);
    if (!gruppo)
        return;
    divisori = ElencoDivisori{};
    int posizione = 0;
    for (XmlNode e = gruppo.SearchForTag(XmlNode(), QStringLiteral("Elemento")); e && posizione < MaxElementiDivisori;
         e = e.NextSibling(), ++posizione) {
        ElementoDivisorio& d = divisori[static_cast<std::size_t>(posizione)];
        d.CodiceStruttura = e.GetChildContent(QStringLiteral("Codice_Struttura"));
        d.Descrizione = e.GetChildContent(QStringLiteral("Descrizione"));
        d.Superficie = LeggiSingolo(e, QStringLiteral("Superficie"), esito, QStringLiteral("Superficie"));
        d.Trasmittanza = LeggiSingolo(e, QStringLiteral("Trasmittanza_Termica"), esito,
                                      QStringLiteral("Trasmittanza_Termica"));
    }
}

// Monthly attributes read by position, the first into January.
void LeggiMensili(const XmlNode& nodo, std::array<float, 12>& valori, EsitoLettura& esito, const QString& tag)
{
    const int attributi = qMin(12, nodo.NumAttributes());
    for (int m = 0; m < attributi; ++m)
        valori[static_cast<std::size_t>(m)] = LeggiSingolo(nodo.GetAttributeValue(m), esito, tag);
}

} // namespace

namespace Involucro {

// --- Ambienti_Non_Climatizzati ----------------------------------------------------

void ScriviAmbientiNonClimatizzati(const XmlNode& involucro, const PaginaAmbientiNonClimatizzati& pagina)
{
    const XmlNode sezione = involucro.NewChild(QStringLiteral("Ambienti_Non_Climatizzati"));
    for (const DatiAmbienteNonClimatizzato& d : pagina.Elementi) {
        const XmlNode e = sezione.NewChild(QStringLiteral("Ambiente"));
        if (ElencoElementi::Segnaposto(d, &DatiAmbienteNonClimatizzato::Descrizione, PaginaAmbientiNonClimatizzati::AzzeraRecord))
            continue;
        e.NewChild(QStringLiteral("Riscaldamento"), TestoBooleano(d.Riscaldamento));
        e.NewChild(QStringLiteral("Raffrescamento"), TestoBooleano(d.Raffrescamento));
        e.NewChild(QStringLiteral("Descrizione"), d.Descrizione);
        ScriviDivisori(e, kVersoZona, d.DivisoriVersoZona);
        e.NewChild(QStringLiteral("Superficie"), TestoNumero(d.Superficie));
        e.NewChild(QStringLiteral("Hiu"), TestoNumero(d.Hiu));
        const XmlNode btrx = e.NewChild(QStringLiteral("Fattore_Di_Correzione_Btrx"));
        ScriviScelta(btrx, kOrigine, d.OrigineBtrx, ModuloB::ListaOriginiBtrx());
        ScriviScelta(btrx, QStringLiteral("Ambiente_confinante"), d.AmbienteConfinante,
                     ModuloB::ListaTipiAmbienteNonClimatizzato());
        btrx.NewChild(QStringLiteral("Valore"), TestoNumero(d.Btrx));
        // The elements toward outside are kept whatever the origin: only the
        // analytic origin uses them, but a space switched to another origin
        // must not lose them at the next store.
        ScriviDivisori(e, kVersoEsterno, d.DivisoriVersoEsterno);
        e.NewChild(QStringLiteral("Volume"), TestoNumero(d.Volume));
        e.NewChild(QStringLiteral("Tasso_Ricambio_Aria"), TestoNumero(d.TassoRicambioAria));
        e.NewChild(QStringLiteral("Ht"), TestoNumero(d.Ht));
        e.NewChild(QStringLiteral("Hv"), TestoNumero(d.Hv));
        e.NewChild(QStringLiteral("Hu"), TestoNumero(d.Hu));
        e.NewChild(QStringLiteral("Zona_Non_Climatizzata"), d.ZonaNonClimatizzata);
    }
}

bool LeggiAmbientiNonClimatizzati(const XmlNode& zona, PaginaAmbientiNonClimatizzati& pagina, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Ambienti_Non_Climatizzati"));
    const XmlNode sezione = zona.SearchForTag(XmlNode(), QStringLiteral("Ambienti_Non_Climatizzati"));
    if (!sezione)
        return esito.Concludi(messaggio);
    LeggiElenco(
        sezione, QStringLiteral("Ambiente"), [&] { pagina.ResetForm(); }, [&](int n) { pagina.AzzeraElemento(n); },
        [&](const XmlNode& e, int n) {
            DatiAmbienteNonClimatizzato& d = pagina.Elementi[static_cast<std::size_t>(n)];
            const auto numero = [&](const char* tag) { return LeggiSingolo(e, Testo(tag), esito, Testo(tag)); };
            LeggiStagioni(e, d.Riscaldamento, d.Raffrescamento, esito);
            d.Descrizione = e.GetChildContent(QStringLiteral("Descrizione"));
            LeggiDivisori(e, kVersoZona, d.DivisoriVersoZona, esito);
            LeggiDivisori(e, kVersoEsterno, d.DivisoriVersoEsterno, esito);
            const XmlNode btrx = e.SearchForTag(XmlNode(), QStringLiteral("Fattore_Di_Correzione_Btrx"));
            if (btrx) {
                if (const XmlNode origine = btrx.SearchForTag(XmlNode(), kOrigine))
                    d.OrigineBtrx = LeggiIndiceScelta(origine, ModuloB::ListaOriginiBtrx(), esito,
                                                      QStringLiteral("Fattore_Di_Correzione_Btrx"));
                if (const XmlNode tipo = btrx.SearchForTag(XmlNode(), QStringLiteral("Ambiente_confinante")))
                    d.AmbienteConfinante = LeggiIndiceScelta(tipo, ModuloB::ListaTipiAmbienteNonClimatizzato(),
                                                             esito, QStringLiteral("Ambiente_confinante"));
                d.Btrx = LeggiSingolo(btrx, QStringLiteral("Valore"), esito,
                                      QStringLiteral("Fattore_Di_Correzione_Btrx"));
            } else {
                esito.Segnala(QStringLiteral("manca \"Fattore_Di_Correzione_Btrx\""));
            }
            d.ZonaNonClimatizzata = mCalcolo::LeggiContenuto(e, QStringLiteral("Zona_Non_Climatizzata"));
            d.Volume = numero("Volume");
            d.TassoRicambioAria = numero("Tasso_Ricambio_Aria");
            d.Superficie = numero("Superficie");
            d.Hiu = numero("Hiu");
            d.Ht = numero("Ht");
            d.Hv = numero("Hv");
            d.Hu = numero("Hu");
        },
        esito);
    return esito.Concludi(messaggio);
}

// --- Edifici_Adiacenti ----------------------------------------------------------------

void ScriviEdificiAdiacenti(const XmlNode& involucro, const PaginaEdificiAdiacenti& pagina)
{
    const XmlNode sezione = involucro.NewChild(QStringLiteral("Edifici_Adiacenti"));
    const QStringList& mesi = ModuloA::NomiMesiBrevi();
    for (const DatiEdificioAdiacente& d : pagina.Elementi) {
        const XmlNode e = sezione.NewChild(QStringLiteral("Edificio"));
        if (ElencoElementi::Segnaposto(d, &DatiEdificioAdiacente::Descrizione, PaginaEdificiAdiacenti::AzzeraRecord))
            continue;
        e.NewChild(QStringLiteral("Riscaldamento"), TestoBooleano(d.Riscaldamento));
        e.NewChild(QStringLiteral("Raffrescamento"), TestoBooleano(d.Raffrescamento));
        e.NewChild(QStringLiteral("Descrizione"), d.Descrizione);
        ScriviDivisori(e, kVersoEdificio, d.Divisori);
        e.NewChild(QStringLiteral("Temperatura_Costante_Mensile"), SezioniImpianto::TestoCampo(d.TemperaturaCostante));
        const XmlNode t = e.NewChild(QStringLiteral("Temperatura_Media_Mensile"));
        for (int m = 0; m < 12; ++m)
            t.AddAttribute(mesi.at(m), TestoNumero(d.TemperatureMensili[static_cast<std::size_t>(m)]));
        e.NewChild(QStringLiteral("Superficie"), TestoNumero(d.Superficie));
        e.NewChild(QStringLiteral("Hia"), TestoNumero(d.Hia));
    }
}

bool LeggiEdificiAdiacenti(const XmlNode& zona, PaginaEdificiAdiacenti& pagina, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Edifici_Adiacenti"));
    const XmlNode sezione = zona.SearchForTag(XmlNode(), QStringLiteral("Edifici_Adiacenti"));
    if (!sezione)
        return esito.Concludi(messaggio);
    LeggiElenco(
        sezione, QStringLiteral("Edificio"), [&] { pagina.ResetForm(); }, [&](int n) { pagina.AzzeraElemento(n); },
        [&](const XmlNode& e, int n) {
            DatiEdificioAdiacente& d = pagina.Elementi[static_cast<std::size_t>(n)];
            LeggiStagioni(e, d.Riscaldamento, d.Raffrescamento, esito);
            d.Descrizione = e.GetChildContent(QStringLiteral("Descrizione"));
            LeggiDivisori(e, kVersoEdificio, d.Divisori, esito);
            d.TemperaturaCostante = SezioniImpianto::SingoloFacoltativo(e, "Temperatura_Costante_Mensile", esito);
            if (const XmlNode t = e.GetChildWithTag(QStringLiteral("Temperatura_Media_Mensile")))
                LeggiMensili(t, d.TemperatureMensili, esito, QStringLiteral("Temperatura_Media_Mensile"));
            d.Superficie = LeggiSingolo(e, QStringLiteral("Superficie"), esito, QStringLiteral("Superficie"));
            d.Hia = LeggiSingolo(e, QStringLiteral("Hia"), esito, QStringLiteral("Hia"));
        },
        esito);
    return esito.Concludi(messaggio);
}

} // namespace Involucro
