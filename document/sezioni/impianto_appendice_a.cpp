#include "document/sezioni/impianto_appendice_a.h"
#include "document/testi_memorizzati.h"

#include "document/pagine/impianto_appendice_a.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/impianto_comuni.h"
#include "document/pagine/impianto_liste.h"

#include "app/liste_impianti.h"
#include "app/liste_opzioni.h"

#include <algorithm>
#include <cmath>

using namespace SezioniImpianto;
using Sezioni::ScriviScelta;
using Sezioni::ScriviSceltaTesto;
using Sezioni::TestoBooleano;
using Sezioni::NumeroOVuoto;
using Sezioni::TestoNumero;

namespace {

// A list position held as a Single: Codice is the value plus one in its
// number form, Descrizione the list text (empty for -1).
void ScriviOrigineSingolo(const XmlNode& padre, float origine, const QStringList& lista)
{
    const XmlNode o = Contenitore(padre, "Origine_Dei_Dati");
    o.NewChild(T("Codice"), TestoNumero(origine + 1.0f));
    QString descrizione;
    if (origine != -1.0f && std::isfinite(origine))
        descrizione = mListe::VoceLista(lista, static_cast<int>(std::lround(origine)));
    o.NewChild(T("Descrizione"), descrizione);
}

QString VoceTipoTubazioni(int posizione, int tipo)
{
    if (posizione < 0 || tipo < 0)
        return {};
    const auto voci = mArrayCombo::VociTipiPosaTubazioni(static_cast<qint16>(posizione));
    return voci ? mListe::VoceLista(*voci, tipo) : QString();
}

} // namespace

namespace SystemInfo {

void ScriviAppendiceA(const XmlNode& padre, const DatiAppendiceA& d)
{
    const XmlNode a = Contenitore(padre, "Appendice_A");
    const XmlNode t = Contenitore(a, "Trasmittanza_Tubazioni_Dati_Calcolo");
    ScriviScelta(t, T("Origine_Dei_Dati"), d.OrigineTrasmittanza, ListeImpianto::ListaOriginiTrasmittanzaTubazioni());
    ScriviSceltaTesto(t, T("Tipo_Tubazioni"), d.TipoTubazioni >= 0 ? d.TipoTubazioni + 1 : 0,
                      VoceTipoTubazioni(d.PosizioneTubazioni, d.TipoTubazioni));
    // The pipe's figures, its length and a transmittance typed are boxes the
    // panel takes only above 0: 0 is the box emptied (by the user, or by a
    // choice of the installation or of the connection), written empty. The
    // ground's conductivity and depth are written only for the layings that
    // take them: another one, the blank record's included, writes them empty
    // (the panel shows their defaults again when a laying takes them).
    Foglia(t, "Diametro_Esterno_Tubi", Sezioni::NumeroOVuoto(d.DiametroEsterno));
    const bool terreno = TerrenoInUso(d);
    const XmlNode c = Contenitore(t, "Conduttivita_Materiale_Intorno_Tubo");
    ScriviOrigineSingolo(c, d.OrigineLambdaG, ListeImpianto::ListaOriginiLambdaG());
    Foglia(c, "LambdaG", terreno ? Sezioni::NumeroOVuoto(d.LambdaG) : QString());
    const XmlNode z = Contenitore(t, "Profondita_Incasso_z");
    ScriviOrigineSingolo(z, d.OrigineProfondita, ListeImpianto::ListaOriginiProfonditaIncasso());
    Foglia(z, "Valore_Profondita_z", terreno ? Sezioni::NumeroOVuoto(d.Profondita) : QString());
    Foglia(t, "Interasse_Tubazioni", Sezioni::NumeroOVuoto(d.Interasse));
    const int strati = std::clamp(static_cast<int>(std::lround(std::isfinite(d.NumeroStrati) ? d.NumeroStrati : 0.0f)),
                                  0, MaxStratiIsolanti);
    Foglia(t, "Numero_Strati_Isolanti", strati == 0 ? QString() : QString::number(strati));
    for (int k = 0; k < strati; ++k) {
        const StratoIsolante& s = d.Strati[static_cast<std::size_t>(k)];
        const XmlNode e = Contenitore(t, "Strato");
        Foglia(e, "Strato_Numero", QString::number(s.NumeroStrato));
        Foglia(e, "Spessore_Isolante", TestoNumero(s.SpessoreStrato));
        Foglia(e, "Origine_Dei_Dati", TestoOrigineStrato(s.OrigineLambdaStrato));
        Foglia(e, "Lambda_Isolante", TestoNumero(s.LambdaStrato));
    }
    Foglia(t, "Trasmittanza_Elementi", Sezioni::NumeroOVuoto(d.Trasmittanza));
    const XmlNode sg = Contenitore(t, "Singolarita");
    Foglia(sg, "Staffe_Presenti", TestoBooleano(d.StaffePresenti));
    Foglia(sg, "Lunghezza_Equivalente", TestoNumero(d.LunghezzaStaffe));
    const XmlNode ct = Contenitore(sg, "In_Centrale_Termica");
    Foglia(ct, "Pompe_Di_Circolazione", QString::number(d.NumeroPompe));
    Foglia(ct, "Valvole_Miscelatrici", QString::number(d.NumeroValvole));
    Foglia(ct, "Flangia", QString::number(d.NumeroFlange));
    Foglia(ct, "Lunghezza_Equivalente", TestoNumero(d.LunghezzaEquivalente));
    Foglia(ct, "Trasmittanza_Equivalente", TestoNumero(d.TrasmittanzaEquivalente));

    Foglia(a, "Lunghezza_Elementi", Sezioni::NumeroOVuoto(d.Lunghezza));
    ScriviScelta(a, T("Posizione_Tubazioni"), d.PosizioneTubazioni, mArrayCombo::ListaPosizioniTubazioni());
    Foglia(a, "Fattore_Di_Correzione_Btrx", TestoCampo(d.FattoreBtrx));
    Foglia(a, "Percentuale_Di_Utilizzo_Recupero",
           d.PercentualeRecupero == kRecuperoVuoto ? QString() : QString::number(d.PercentualeRecupero));
    const XmlNode tm = Contenitore(a, "Dati_Temperatura_Media");
    const XmlNode r = Contenitore(tm, "Riscaldamento");
    ScriviSceltaTesto(r, T("Origine_Dei_Dati"), d.OrigineTempMedia >= 0 ? d.OrigineTempMedia + 1 : 0,
                      d.OrigineTempMedia == -1 ? QString() : d.DescrizioneOrigineTempMedia);
    const XmlNode a4 = Contenitore(r, "Appendice_A4");
    // The terminals' temperatures: a box emptied (another method, or typed
    // away) is written empty, a 0 °C typed as 0.
    Foglia(a4, "Temperatura_Mandata", TestoCampo(d.TemperaturaMandata));
    Foglia(a4, "Temperatura_Ritorno", TestoCampo(d.TemperaturaRitorno));
    // The terminals' power and exponent are taken only above 0: 0 is the box
    // emptied (another method, the primary circuit's tick), written empty.
    Foglia(a4, "Potenza_Termica_Unita_Terminali", NumeroOVuoto(d.PotenzaUnitaTerminali));
    Foglia(a4, "Esponente_Curva", NumeroOVuoto(d.EsponenteCurvaTerminali));
    const XmlNode pa1 = Contenitore(r, "Prospetto_A1");
    ScriviScelta(pa1, T("Terminali"), d.TerminaleProspettoA1, mArrayCombo::ListaTerminaliCircuito());
    Foglia(r, "Temp_Media", TestoCampo(d.TempMediaRiscaldamento));
    const XmlNode f = Contenitore(tm, "Raffrescamento");
    ScriviScelta(f, T("Origine_Dei_Dati"), d.OrigineTempMediaRaffrescamento,
                 ListeImpianto::ListaOriginiTempMediaRaffrescamento());
    Foglia(f, "Temp_Media", TestoNumero(d.TempMediaRaffrescamento));
}

namespace {

// The list a stored mean-temperature origin is read by. A host that offers
// the manual entry alone stores it as the first entry of that one-entry list
// (code 1); a file that gives it the full list's code, or another method of
// the full list by its text, is read by the full list.
const QStringList& ListaTemperaturaMediaLetta(const XmlNode& scelta, const OpzioniAppendiceA& opzioni)
{
    const QStringList& completa = ListeImpianto::ListaOriginiTempMedia();
    const QStringList& manuale = mArrayCombo::ListaMetodiTemperaturaMediaManuale();
    if (!opzioni.SoloTemperaturaManuale)
        return completa;
    const QString codice = scelta.GetChildContent(T("Codice"));
    const QString descrizione = scelta.GetChildContent(T("Descrizione"));
    const Sezioni::SceltaMemorizzata comeManuale = Sezioni::LeggiScelta(codice, descrizione, manuale);
    const Sezioni::SceltaMemorizzata comeCompleta = Sezioni::LeggiScelta(QString(), descrizione, completa);
    const bool altroMetodo = comeCompleta.indice >= 0 && completa.at(comeCompleta.indice) != manuale.first();
    // A code the manual list does not have is one of the whole list.
    return comeManuale.nonValida || comeManuale.codiceIgnoto || altroMetodo ? completa : manuale;
}

} // namespace

void LeggiAppendiceA(const XmlNode& proprietario, DatiAppendiceA& d, const OpzioniAppendiceA& opzioni,
                     Sezioni::EsitoLettura& esito)
{
    // A strict reader reports the containers it needs; the primary circuit
    // reads a missing one as an empty element.
    const auto trova = [&](const XmlNode& nodo, const char* tag) {
        return opzioni.Rigorosa ? Richiesto(nodo, tag, esito) : Sotto(nodo, tag);
    };
    const auto scelta = [&](const XmlNode& nodo, const char* tag, int voci) {
        return opzioni.Rigorosa ? Scelta(nodo, tag, voci, esito) : SceltaFacoltativa(nodo, tag, voci, esito);
    };
    const auto sceltaLista = [&](const XmlNode& nodo, const char* tag, const QStringList& voci) {
        return opzioni.Rigorosa ? Scelta(nodo, tag, voci, esito) : SceltaFacoltativa(nodo, tag, voci, esito);
    };

    const XmlNode a = trova(proprietario, "Appendice_A");
    if (!a)
        return;
    const XmlNode t = trova(a, "Trasmittanza_Tubazioni_Dati_Calcolo");
    d.OrigineTrasmittanza = scelta(t, "Origine_Dei_Dati", 2);
    // The longest pipe-type list has four entries; the position is read later.
    d.TipoTubazioni = scelta(t, "Tipo_Tubazioni", 4);
    d.DiametroEsterno = SingoloOVuoto(t, "Diametro_Esterno_Tubi", esito);
    const XmlNode c = trova(t, "Conduttivita_Materiale_Intorno_Tubo");
    d.OrigineLambdaG = static_cast<float>(scelta(c, "Origine_Dei_Dati", 2));
    d.LambdaG = SingoloOVuoto(c, "LambdaG", esito);
    const XmlNode z = trova(t, "Profondita_Incasso_z");
    d.OrigineProfondita = static_cast<float>(scelta(z, "Origine_Dei_Dati", 2));
    d.Profondita = SingoloOVuoto(z, "Valore_Profondita_z", esito);
    d.Interasse = SingoloOVuoto(t, "Interasse_Tubazioni", esito);

    // At most five layers fit the record: a larger count is clamped, and the
    // walk stops where the layers end.
    const float letti = SingoloOVuoto(t, "Numero_Strati_Isolanti", esito);
    const long arrotondati = std::lround(letti);
    int strati = static_cast<int>(std::clamp(arrotondati, 0L, static_cast<long>(MaxStratiIsolanti)));
    if (arrotondati != strati)
        esito.Segnala(QStringLiteral("\"Numero_Strati_Isolanti\" fuori dai limiti (%1), letti al più %2 strati")
                          .arg(arrotondati)
                          .arg(MaxStratiIsolanti));
    d.NumeroStrati = static_cast<float>(strati);
    XmlNode s = Sotto(t, "Strato");
    if (s) {
        for (int k = 0; k < strati; ++k) {
            if (!s || s.GetTag() != T("Strato")) {
                esito.Segnala(QStringLiteral("%1 strati isolanti dichiarati, %2 presenti").arg(strati).arg(k));
                break;
            }
            StratoIsolante& st = d.Strati[static_cast<std::size_t>(k)];
            st.NumeroStrato = Intero(s, "Strato_Numero", st.NumeroStrato, esito);
            st.SpessoreStrato = Singolo(s, "Spessore_Isolante", esito);
            st.OrigineLambdaStrato = TestoOrigineStrato(s.GetChildContent(T("Origine_Dei_Dati")));
            st.LambdaStrato = Singolo(s, "Lambda_Isolante", esito);
            s = s.NextSibling();
        }
    } else if (strati > 0) {
        esito.Segnala(QStringLiteral("%1 strati isolanti dichiarati, nessuno presente").arg(strati));
    }
    d.Trasmittanza = SingoloOVuoto(t, "Trasmittanza_Elementi", esito);
    d.Lunghezza = SingoloOVuoto(a, "Lunghezza_Elementi", esito);
    d.PosizioneTubazioni = sceltaLista(a, "Posizione_Tubazioni", mArrayCombo::ListaPosizioniTubazioni());
    d.FattoreBtrx = SingoloFacoltativo(a, "Fattore_Di_Correzione_Btrx", esito);
    if (const XmlNode r = a.GetChildWithTag(T("Percentuale_Di_Utilizzo_Recupero"));
        r && r.GetContent().trimmed().isEmpty())
        d.PercentualeRecupero = kRecuperoVuoto;
    else
        d.PercentualeRecupero = Intero(a, "Percentuale_Di_Utilizzo_Recupero", d.PercentualeRecupero, esito);

    if (const XmlNode sg = Sotto(t, "Singolarita")) {
        d.StaffePresenti = Sezioni::LeggiBooleanoB(sg.GetChildContent(T("Staffe_Presenti")));
        if (d.StaffePresenti)
            d.LunghezzaStaffe = Singolo(sg, "Lunghezza_Equivalente", esito);
        if (d.PosizioneTubazioni == 3) {
            const auto campo = [&](const char* tag) {
                return mCalcolo::LeggiContenuto(sg, T("In_Centrale_Termica"), T(tag));
            };
            d.NumeroPompe = Sezioni::LeggiIntero16(campo("Pompe_Di_Circolazione"), d.NumeroPompe, esito,
                                                  T("Pompe_Di_Circolazione"));
            d.NumeroValvole = Sezioni::LeggiIntero16(campo("Valvole_Miscelatrici"), d.NumeroValvole, esito,
                                                    T("Valvole_Miscelatrici"));
            d.NumeroFlange = Sezioni::LeggiIntero16(campo("Flangia"), d.NumeroFlange, esito, T("Flangia"));
            d.LunghezzaEquivalente = Sezioni::LeggiSingolo(campo("Lunghezza_Equivalente"), esito, T("Lunghezza_Equivalente"));
            d.TrasmittanzaEquivalente =
                Sezioni::LeggiSingolo(campo("Trasmittanza_Equivalente"), esito, T("Trasmittanza_Equivalente"));
        }
    }

    const XmlNode tm = trova(a, "Dati_Temperatura_Media");
    if (opzioni.TemperaturaRiscaldamento) {
        const XmlNode h = trova(tm, "Riscaldamento");
        const XmlNode o = trova(h, "Origine_Dei_Dati");
        d.OrigineTempMedia =
            Sezioni::LeggiIndiceScelta(o, ListaTemperaturaMediaLetta(o, opzioni), esito, T("Origine_Dei_Dati"));
        d.DescrizioneOrigineTempMedia = o.GetChildContent(T("Descrizione"));
        const XmlNode a4 = trova(h, "Appendice_A4");
        d.TemperaturaMandata = SingoloFacoltativo(a4, "Temperatura_Mandata", esito);
        d.TemperaturaRitorno = SingoloFacoltativo(a4, "Temperatura_Ritorno", esito);
        d.PotenzaUnitaTerminali = SingoloOVuoto(a4, "Potenza_Termica_Unita_Terminali", esito);
        d.EsponenteCurvaTerminali = SingoloOVuoto(a4, "Esponente_Curva", esito);
        const XmlNode pa1 = trova(h, "Prospetto_A1");
        d.TerminaleProspettoA1 = sceltaLista(pa1, "Terminali", mArrayCombo::ListaTerminaliCircuito());
        d.TempMediaRiscaldamento = SingoloFacoltativo(h, "Temp_Media", esito);
    }
    if (opzioni.TemperaturaRaffrescamento) {
        const XmlNode f = trova(tm, "Raffrescamento");
        d.OrigineTempMediaRaffrescamento = scelta(f, "Origine_Dei_Dati", 1);
        d.TempMediaRaffrescamento = Singolo(f, "Temp_Media", esito);
    }
    if (opzioni.DerivaTrasmittanzaDaCalcolare)
        DerivaTrasmittanzaDaCalcolare(d);
}

void LeggiAppendiceANascosta(const XmlNode& proprietario, DatiAppendiceA& d, const OpzioniAppendiceA& opzioni,
                             Sezioni::EsitoLettura& esito)
{
    const XmlNode memorizzata = Sotto(proprietario, "Appendice_A");
    if (!memorizzata)
        return;
    // What the record holds already, written as the file has it, stays as
    // it is: the read would only give it the form the page works out.
    const XmlNode scritta = XmlNode::NuovoDocumento(proprietario.GetTag());
    ScriviAppendiceA(scritta, d);
    if (mTestiMemorizzati::TestoFigli({memorizzata})
        == mTestiMemorizzati::TestoFigli({scritta.GetChildWithTag(memorizzata.GetTag())})) {
        SezioniImpianto::LetturaBlocco::Nota::Annota(memorizzata, SezioniImpianto::LetturaBlocco::Nota::Tipo::Record);
        return;
    }
    DatiAppendiceA letto = d;
    Sezioni::EsitoLettura prova{QString()};
    LeggiAppendiceA(proprietario, letto, opzioni, prova);
    if (!prova.Riuscita()) {
        // The rest of the record is the user's still: taken, so that the
        // save changes only what could not be read, which is named.
        esito.AvvisaNonLetti(prova, QStringLiteral("i dati dell'Appendice A"));
        d = letto;
        return;
    }
    // Taken only when it is written back as the file holds it: a form the
    // readers take otherwise (a choice by its description alone) is not
    // put in place of the record.
    const XmlNode riscritta = XmlNode::NuovoDocumento(proprietario.GetTag());
    ScriviAppendiceA(riscritta, letto);
    if (mTestiMemorizzati::ValoriNonRiscritti({memorizzata}, {riscritta.GetChildWithTag(memorizzata.GetTag())},
                                              QString(), 0)
            .numero
        == 0) {
        d = letto;
        SezioniImpianto::LetturaBlocco::Nota::Annota(memorizzata, SezioniImpianto::LetturaBlocco::Nota::Tipo::Record);
    }
}

void DerivaTrasmittanzaDaCalcolare(DatiAppendiceA& d)
{
    if (d.OrigineTrasmittanza != 0 || d.TipoTubazioni != 0 || d.PosizioneTubazioni == 4 || d.PosizioneTubazioni == -1) {
        d.TrasmittanzaDaCalcolare = false;
    } else if (d.PosizioneTubazioni == 1 || d.PosizioneTubazioni == 2) {
        d.TrasmittanzaDaCalcolare = true;
    } else if (d.DescrizioneOrigineTempMedia == QLatin1String("Inserimento manuale")) {
        d.TrasmittanzaDaCalcolare = false;
    } else if (d.OrigineTempMedia == 0) {
        d.TrasmittanzaDaCalcolare = true;
    } else if (d.OrigineTempMedia == 2) {
        d.TrasmittanzaDaCalcolare = false;
    }
}

} // namespace SystemInfo
