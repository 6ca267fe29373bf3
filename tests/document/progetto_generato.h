#pragma once
// A project the file can hold whole, generated: every field of every page
// state given a value its section writes and reads back, derived from the
// field's type (every switch on, a number of its own for each number, a text
// with what the file must escape for each text, a record more in every list),
// then bound by the rules below for the fields whose valid values are
// constrained (a list's entries, a text that must be a number, a text that is
// its choice's entry) or that lie behind a switch.
//
// Two switches that exclude each other (a value typed or taken from a
// structure, a calculation by one method or another) are walked one side per
// project: each of the `NumeroVarianti` projects of a procedure takes the side
// its `Variante` names (the four generator methods need all four). A field
// behind the side not taken keeps the value a new record has, which is what
// the reader leaves.

#include "campi_pagine.h"

#include "app/liste_generali.h"
#include "app/liste_ponti_termici_impianti.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "app/contesto_applicazione.h"
#include "document/sezioni/elaborati_attestati.h"
#include "document/sezioni/elaborati_relazione.h"

#include <QString>

namespace campi_pagine {

struct Generazione {
    int Procedura = 1;  // CodiceProcedura 1 .. 4
    int Variante = 0;   // the side of each pair of switches that exclude each other
    int n = 0;          // makes each number and text its own
    QString Zona;       // the name of the zone being generated
    int Lato = 0;       // alternates the side of a switch between two pages of one project
};
inline constexpr int NumeroVarianti = 4;

// A text with what the file must escape.
inline QString TestoGenerato(int& n)
{
    return QStringLiteral("Testo %1 <a & b> \"è\" 'c'").arg(n++);
}

// --- Bound fields, by state -------------------------------------------------------------
// Each rule says why the value is bound. A state without one takes the values
// of its type alone.

inline void Vincola(PaginaGenerale& p, const PaginaGenerale& prima, Generazione& g)
{
    const PaginaGenerale nuova;
    // The procedure is the generated project's own (one project for each).
    p.CodiceProcedura = g.Procedura;
    // The place of the procedure in the page's list follows its code.
    p.PosizioneProcedura = nuova.PosizioneProcedura;
    // The Emilia-Romagna data belong to that procedure (3) alone.
    if (g.Procedura != 3) {
        p.CentroStorico = nuova.CentroStorico;
        p.DestinazioneUsoEPacs = nuova.DestinazioneUsoEPacs;
        p.TestoDestinazioneUsoEPacs = nuova.TestoDestinazioneUsoEPacs;
        p.MoltiplicatoreEPacs = nuova.MoltiplicatoreEPacs;
    }
    // A typed area (origin 0) on one side, an automatic one on the other.
    p.OrigineSuperficie = g.Variante == 0 ? 0 : 1;
    p.OrigineSuperficieUtile = g.Variante == 0 ? 0 : 1;
    if (p.OrigineSuperficie != 0)
        p.Superficie = 0;
    if (p.OrigineSuperficieUtile != 0)
        p.SuperficieUtile = 0;
}

inline void Vincola(PaginaDatiClimatici& p, const PaginaDatiClimatici& prima, Generazione&)
{
    const PaginaDatiClimatici nuova;
    // Taken from the data of the reference locality when the page shows it.
    p.ZonaVentoRiferimento = nuova.ZonaVentoRiferimento;
    p.VelocitaVentoRiferimento = nuova.VelocitaVentoRiferimento;
    // Stored in the climate values' series "Pvapmae", which the climate page
    // reads back (only the page knows whether the locality lacks them).
    p.PressioneVaporeSito = nuova.PressioneVaporeSito;
    p.PressioneVaporeRichiesta = nuova.PressioneVaporeRichiesta;
}

inline void Vincola(PaginaSubalterni& p, const PaginaSubalterni& prima, Generazione& g)
{
    // Sub-units belong to the Lombardy procedure (2) alone.
    if (g.Procedura != 2)
        p = PaginaSubalterni{};
}

inline void Vincola(StatoImpiantoElaborati& e, const StatoImpiantoElaborati& prima, Generazione& g)
{
    // The report page of the procedure: Emilia-Romagna's under 3, the general
    // one under the others.
    if (g.Procedura == 3)
        e.Lex10Generale = StatoImpiantoElaborati{}.Lex10Generale;
    else
        e.Lex10Emilia = StatoImpiantoElaborati{}.Lex10Emilia;
    // The certificate pages hold the subject chosen in the gallery: stored in
    // that subject's certificate when confirmed and read when it is chosen
    // again (ConfermaAttestato, ScegliAttestato below), never by the open. The
    // building is the subject here, with the page of the procedure.
    if (g.Procedura == 3)
        e.Attestati = prima.Attestati;
    else
        e.EmiliaRomagna = prima.EmiliaRomagna;
    e.AttestatoCorrente = QStringLiteral("Edificio");
}

inline void Vincola(DatiGeneraliZona& d, const DatiGeneraliZona& prima, Generazione& g)
{
    const PaginaZoneGenerale nuova;
    // The zone's name is its Zona's id, which the zone commands give.
    d.DescrizioneZona = g.Zona;
    // Said of a zone read with no temperature: with one typed they are off.
    d.TempInvernaleAssente = false;
    d.TempEstivaAssente = false;
    // The sub-unit belongs to the Lombardy procedure alone.
    if (g.Procedura != 2) {
        d.CodiceSubalterno = nuova.Dati.CodiceSubalterno;
        d.DescrizioneSubalterno = nuova.Dati.DescrizioneSubalterno;
    }
    // A choice's text is its list entry's.
    d.TestoTipoVerifica = ModuloA::ListaTipiEdificio().value(d.IndiceTipoVerifica);
    d.TestoRipartizione = mArrayCombo1::ListaCriteriRipartizione().value(d.IndiceRipartizione);
    // A typed area (origin 0) on one side, an automatic one (its value not
    // kept) on the other.
    d.IndiceOrigineSuperficie = g.Variante == 0 ? 0 : 1;
    d.IndiceOrigineSuperficieUtile = g.Variante == 0 ? 0 : 1;
    if (d.IndiceOrigineSuperficie != 0)
        d.Superficie = 0;
    if (d.IndiceOrigineSuperficieUtile != 0)
        d.SuperficieUtile = 0;
    d.TestoOrigineSuperficie = ModuloA::ListaOriginiSuperficieDisperdente().value(d.IndiceOrigineSuperficie);
    d.TestoOrigineSuperficieUtile = ModuloA::ListaOriginiSuperficieUtile().value(d.IndiceOrigineSuperficieUtile);
    // Under the Piemonte procedure a zone is never classified: the fields of
    // the classification keep a new zone's values.
    if (g.Procedura == 4) {
        const DatiGeneraliZona& v = nuova.Dati;
        d.Classificazione = false;
        d.IndiceTipoVerifica = v.IndiceTipoVerifica;
        d.TestoTipoVerifica = v.TestoTipoVerifica;
        d.AltezzaLocale = v.AltezzaLocale;
        d.VolumeLordo = v.VolumeLordo;
        d.IndiceOrigineSuperficie = v.IndiceOrigineSuperficie;
        d.TestoOrigineSuperficie = v.TestoOrigineSuperficie;
        d.IndiceOrigineSuperficieUtile = v.IndiceOrigineSuperficieUtile;
        d.TestoOrigineSuperficieUtile = v.TestoOrigineSuperficieUtile;
        d.Superficie = v.Superficie;
        d.SuperficieUtile = v.SuperficieUtile;
        d.IndiceRipartizione = v.IndiceRipartizione;
        d.TestoRipartizione = v.TestoRipartizione;
        d.Millesimi = v.Millesimi;
        d.ServizioRaffrescamento = v.ServizioRaffrescamento;
        d.ServizioRiscaldamento = v.ServizioRiscaldamento;
        d.ServizioACS = v.ServizioACS;
        d.ServizioIlluminazione = v.ServizioIlluminazione;
    }
}

inline void Vincola(PaginaZoneGenerale& p, const PaginaZoneGenerale& prima, Generazione& g)
{
    // Set while a zone is read, not a value of the zone.
    p.DatiZonaCaricati = true;
    // The classification frame follows the procedure (off under Piemonte).
    p.FrameClassificazioneAbilitato = g.Procedura != 4;
}

inline void Vincola(DatiZonaVentilazione& d, const DatiZonaVentilazione& prima, Generazione& g)
{
    // Qop, Qos, Ns are the page's texts of positive numbers (locale form).
    d.Qop = mGlobal::TestoNumeroLocale(g.n++ + 0.5);
    d.Qos = mGlobal::TestoNumeroLocale(g.n++ + 0.5);
    d.Ns = mGlobal::TestoNumeroLocale(g.n++ + 0.5);
    // Mechanical ventilation with heat recovery: every field behind the kind.
    d.TipoVentilazione = 2;
}

inline void Vincola(PaginaVentilazione& p, const PaginaVentilazione& prima, Generazione&)
{
    // Worked out by the page from the records, not a value of the zone.
    p.PortataProgetto = PaginaVentilazione{}.PortataProgetto;
}

inline void Vincola(DatiApporto& d, const DatiApporto& prima, Generazione&)
{
    // The origin is the text of its list index.
    d.OrigineDeiDati = QStringLiteral("1");
}

inline void Vincola(DatiAmbienteNonClimatizzato& d, const DatiAmbienteNonClimatizzato& prima, Generazione&)
{
    // A page value the section does not carry: the store works it out again
    // from Ht and Hv, which are stored.
    d.Hue = 0;
}

inline void Vincola(DatiOpaco& d, const DatiOpaco& prima, Generazione& g)
{
    // The structure's code is read with the origin "from a structure" (2) only.
    d.Origine_Dei_Dati = g.Variante == 0 ? 2 : 1;
    if (d.Origine_Dei_Dati != 2)
        d.Codice_Struttura.clear();
}

inline void Vincola(DatiTrasparente& d, const DatiTrasparente& prima, Generazione& g)
{
    d.Origine_Dei_Dati = g.Variante == 0 ? 2 : 1;
    if (d.Origine_Dei_Dati != 2)
        d.Codice_Struttura.clear();
    // Worked out at the store on the way to Asol, which is stored.
    DatiTrasparente nuovo;
    PaginaInvolucroTrasparente::AzzeraRecord(nuovo);
    d.Frazione_Telaio = nuovo.Frazione_Telaio;
    d.Fattore_Schermatura_Mensile = nuovo.Fattore_Schermatura_Mensile;
}

inline void Vincola(DatiPavimento& d, const DatiPavimento& prima, Generazione& g)
{
    // The structure's code is read with the origin "from a structure" (3) only.
    d.OrigineTrasmittanza = g.Variante == 0 ? 3 : 1;
    if (d.OrigineTrasmittanza != 3)
        d.CodiceStruttura.clear();
}

inline void Vincola(DatiCapacitaTermica& d, const DatiCapacitaTermica& prima, Generazione& g)
{
    // From the table (0: the construction's characteristics) or from a
    // structure (2: its code and side); the other side's fields are not read.
    DatiCapacitaTermica nuovo;
    PaginaCapacitaTermica::AzzeraRecord(nuovo);
    d.Origine_Dei_Dati = g.Variante == 0 ? 0 : 2;
    if (d.Origine_Dei_Dati != 2) {
        d.Codice_Struttura = nuovo.Codice_Struttura;
        d.Lato = nuovo.Lato;
    } else {
        d.Intonaco = nuovo.Intonaco;
        d.Isolamento = nuovo.Isolamento;
        d.Pareti_Esterne = nuovo.Pareti_Esterne;
        d.Pavimento = nuovo.Pavimento;
        d.Numero_Piani = nuovo.Numero_Piani;
    }
}

inline void Vincola(DatiPonteTermico& d, const DatiPonteTermico& prima, Generazione& g)
{
    // The structure's code with its origin 0; the bridge's type, picture and
    // size with the catalogue's origin 0, a typed value with another.
    DatiPonteTermico nuovo;
    PaginaPontiTermici::AzzeraRecord(nuovo);
    d.OrigineDatiStruttura = g.Variante == 0 ? 0 : 1;
    if (d.OrigineDatiStruttura != 0)
        d.CodiceStruttura = nuovo.CodiceStruttura;
    d.OrigineDati = g.Variante == 0 ? 0 : 1;
    if (d.OrigineDati != 0) {
        d.TipoPonteTermico = nuovo.TipoPonteTermico;
        d.ImmaginePonteTermico = nuovo.ImmaginePonteTermico;
        d.DimensioniPonteTermico = nuovo.DimensioniPonteTermico;
    }
}

inline void Vincola(PaginaACSQhw& p, const PaginaACSQhw& prima, Generazione& g)
{
    // The distribution from the table (0: its type and coefficients) or typed
    // (1: its efficiency).
    const PaginaACSQhw nuova;
    p.OrigineDistribuzione = g.Variante == 0 ? 0 : 1;
    if (p.OrigineDistribuzione == 0) {
        p.EtaD = nuova.EtaD;
    } else {
        p.TipologiaSistema = nuova.TipologiaSistema;
        p.CoefficientePerdita = nuova.CoefficientePerdita;
        p.CoefficienteRecupero = nuova.CoefficienteRecupero;
    }
    // The storage's origin has one entry.
    p.OrigineAccumulo = 0;
}

inline void Vincola(PaginaAccumulo& p, const PaginaAccumulo& prima, Generazione& g)
{
    // The losses worked out (0: the control's values, Ust by formula 32 with
    // its three values) or typed (1: the hourly losses); the other side's
    // values are not kept.
    const PaginaAccumulo nuova(p.Tipo);
    p.OrigineDati = g.Variante == 0 ? 0 : 1;
    if (p.OrigineDati == 0) {
        p.Dati.OrigineKBoll = 0;
        p.Qls = nuova.Qls;
    } else {
        p.Dati = nuova.Dati;
    }
    // The control's copies of the page's own choices (origin, unheated room,
    // hourly losses): the page sets them again from its boxes at every OK
    // (frmAccumulo::CampiPagina) and nothing else reads them, so the file does
    // not carry them and the reader leaves them as a new page has them.
    p.Dati.OrigineAccumulo = nuova.Dati.OrigineAccumulo;
    p.Dati.InAmbienteNonRiscaldato = nuova.Dati.InAmbienteNonRiscaldato;
    p.Dati.PerditeOrarie = nuova.Dati.PerditeOrarie;
}

// A text box of the report that holds a number: the file keeps the number,
// the box shows it in the user's form.
inline QString NumeroInCasella(Generazione& g)
{
    return mGlobal::TestoNumeroLocale(g.n++ + 0.5);
}

inline void Vincola(PaginaLex10Generale& p, const PaginaLex10Generale& prima, Generazione& g)
{
    for (QString* numero : {&p.txtTempEst, &p.txtTempInt, &p.txtUmidita})
        *numero = NumeroInCasella(g);
}

inline void Vincola(PaginaLex10Emilia& p, const PaginaLex10Emilia& prima, Generazione& g)
{
    for (QString* numero : {&p.txt3TempMin, &p.txt3TempMax, &p.txt3UmRel, &p.txt4TempIntInv, &p.txt4UmRelInv,
                            &p.txt4TempIntEst, &p.txt4UmRelEst})
        *numero = NumeroInCasella(g);
    // The grid's first row is its caption, never stored.
    p.vs5bEtaBio[0] = PaginaLex10Emilia{}.vs5bEtaBio[0];
}

inline void Vincola(PaginaAttestati& p, const PaginaAttestati&, Generazione& g)
{
    p.txtPrestEnRagg = NumeroInCasella(g);
}

inline void Vincola(PaginaEmiliaRomagna& p, const PaginaEmiliaRomagna& prima, Generazione&)
{
    // The grid's first row is its caption, never stored.
    p.gridRaccomandazioni[0] = prima.gridRaccomandazioni[0];
}

inline void Vincola(PaginaSolareTermico& p, const PaginaSolareTermico& prima, Generazione& g)
{
    const PaginaSolareTermico nuova;
    // The monthly heat typed (0) or the collector's data (1).
    p.OrigineDati = g.Variante == 0 ? 0 : 1;
    // The collector by its area (0) or by the share of the need (1).
    p.CalcoloPer = g.Variante == 0 ? 0 : 1;
    if (p.CalcoloPer == 0)
        p.PercentualeFabbisogno = nuova.PercentualeFabbisogno;
    else
        p.SuperficieApertura = nuova.SuperficieApertura;
    // The loop efficiency typed (2) or from the collector's eta0 and (Ust)hx.
    p.Nloop = g.Variante == 0 ? 1 : 2;
    if (p.Nloop == 2) {
        p.RendimentoCollettore = nuova.RendimentoCollettore;
        p.CoeffScambio = nuova.CoeffScambio;
    } else {
        p.NloopDefinito = nuova.NloopDefinito;
    }
    // The obstruction count is a whole number up to 9, one grid row each.
    const std::vector<OstruzioneSolare> ostruzioni = p.Ostruzioni;
    p.ImpostaNumeroOstruzioni(2);
    for (std::size_t k = 0; k < p.Ostruzioni.size(); ++k) {
        p.Ostruzioni[k].AzimutScomparire = g.n++ + 0.5;
        p.Ostruzioni[k].AzimutApparire = g.n++ + 0.5;
        p.Ostruzioni[k].Altezza = g.n++ + 0.5;
    }
    p.NumeroOstruzioni = 2;
    // The pumps' power shows "CALC" when worked out from the share of the need.
    p.PotenzaAusiliariCalcolata = p.PotenzaAusiliari == 1 && p.CalcoloPer == 1;
    if (p.PotenzaAusiliariCalcolata)
        p.PotenzaAusiliariValore.reset();
    if (p.OrigineDati == 0) {
        // The collector's data are not read with the heat typed.
        const PaginaSolareTermico conQsol = p;
        p = nuova;
        p.Utilizzo = conQsol.Utilizzo;
        p.OrigineDati = 0;
        p.Qsolout = conQsol.Qsolout;
        p.AccumuloAcqua = conQsol.AccumuloAcqua;
        p.Vnom = conQsol.Vnom;
        p.RiscaldatoreAusiliario = conQsol.RiscaldatoreAusiliario;
        p.Integrazione = conQsol.Integrazione;
        p.Vbu = conQsol.Vbu;
        p.PerditeDistribuzione = conQsol.PerditeDistribuzione;
        p.CircolazioneForzata = conQsol.CircolazioneForzata;
        p.PotenzaAusiliari = conQsol.PotenzaAusiliari;
        p.PotenzaAusiliariValore = conQsol.PotenzaAusiliariValore;
        p.PotenzaAusiliariCalcolata = conQsol.PotenzaAusiliariCalcolata;
    } else {
        p.Qsolout = nuova.Qsolout;
    }
}

inline void Vincola(DatiWpo& w, const DatiWpo& prima, Generazione&)
{
    // Set to 1 by the pump control for its own use: not carried by the file.
    w.Fattore = DatiWpo{}.Fattore;
}

// The pipe data of Appendix A: a block that is not read with the host's
// other methods keeps what a new record has.
inline void VincolaAppendiceA(DatiAppendiceA& a, const DatiAppendiceA& nuovo)
{
    a = nuovo;
}

inline void Vincola(StratoIsolante& s, const StratoIsolante&, Generazione& g)
{
    // The origin's text is kept at its fixed width.
    s.OrigineLambdaStrato = TestoOrigineStrato(TestoGenerato(g.n));
}

inline void Vincola(DatiAppendiceA& d, const DatiAppendiceA& prima, Generazione&)
{
    // Working values of the panel, not stored.
    d.CodiceAria = prima.CodiceAria;
    d.TrasmittanzaMensile = prima.TrasmittanzaMensile;
    d.TemperaturaAmbiente = prima.TemperaturaAmbiente;
    // Every layer the record holds (a whole number up to five).
    d.NumeroStrati = MaxStratiIsolanti;
    // Origins held as numbers are list positions.
    d.OrigineLambdaG = 1;
    d.OrigineProfondita = 1;
    // The pipes in the boiler room (3): the pumps, valves and flanges there
    // are stored with that position only.
    d.PosizioneTubazioni = 3;
    // Said by the host when it works the transmittance out, not stored.
    d.TrasmittanzaDaCalcolare = prima.TrasmittanzaDaCalcolare;
    // The cooling origin's list has one entry.
    d.OrigineTempMediaRaffrescamento = 0;
    // The ground's conductivity and depth are stored for the layings that
    // take them only (pipes in a wall or buried, their transmittance worked
    // out): another laying's are written empty.
    if (!TerrenoInUso(d)) {
        d.LambdaG = 0.0f;
        d.Profondita = 0.0f;
    }
}

inline void Vincola(DatiDistribuzioneZona& d, const DatiDistribuzioneZona& prima, Generazione& g)
{
    DatiDistribuzioneZona nuovo;
    PaginaDistrRiscaldamento::AzzeraRecord(nuovo);
    // Heating and cooling both run, so both services' values are read.
    d.ModalitaFunzionamento = 0;
    // The method is its list entry's text: from the tables (their choices
    // read) or typed (the two efficiencies read, which the tables' method
    // works out instead).
    d.MetodoDiCalcolo = QString::fromLatin1(g.Variante == 0   ? MetodoDistribuzioneProspetti
                                            : g.Variante == 1 ? MetodoDistribuzioneManuale
                                                              : MetodoDistribuzioneAppendiceA);
    if (d.MetodoDiCalcolo != QLatin1String(MetodoDistribuzioneAppendiceA))
        VincolaAppendiceA(d.AppendiceA, nuovo.AppendiceA);
    if (d.MetodoDiCalcolo != QLatin1String(MetodoDistribuzioneManuale)) {
        d.RendimentoRiscaldamento = nuovo.RendimentoRiscaldamento;
        d.RendimentoRaffrescamento = nuovo.RendimentoRaffrescamento;
    }
    if (d.MetodoDiCalcolo != QLatin1String(MetodoDistribuzioneProspetti)) {
        d.TipoImpianto = nuovo.TipoImpianto;
        d.TipoIsolamento = nuovo.TipoIsolamento;
        d.NumeroPiani = nuovo.NumeroPiani;
        d.TipoDistribuzione = nuovo.TipoDistribuzione;
        d.TipologiaImpianto = nuovo.TipologiaImpianto;
        d.ValoreProspetto = nuovo.ValoreProspetto;
        d.NumeroPianiRaffrescamento = nuovo.NumeroPianiRaffrescamento;
        d.TipoDistribuzioneRaffrescamento = nuovo.TipoDistribuzioneRaffrescamento;
    }
}

inline void Vincola(DatiDistribuzioneACS& d, const DatiDistribuzioneACS& prima, Generazione& g)
{
    DatiDistribuzioneACS nuovo;
    PaginaACSDistribuzione::AzzeraRecord(nuovo);
    // Prospetto 30 (1: its type and coefficients) or Appendix A (0: its pipes).
    d.MetodoDiCalcolo = g.Variante < 2 ? 1 : 0;
    if (d.MetodoDiCalcolo != 0)
        VincolaAppendiceA(d.AppendiceA, nuovo.AppendiceA);
    // Hot water has no cooling: its pipes' cooling temperature is not read.
    d.AppendiceA.OrigineTempMediaRaffrescamento = nuovo.AppendiceA.OrigineTempMediaRaffrescamento;
    d.AppendiceA.TempMediaRaffrescamento = nuovo.AppendiceA.TempMediaRaffrescamento;
    if (d.MetodoDiCalcolo != 1) {
        d.TipoDiSistema = nuovo.TipoDiSistema;
        d.CoefficientePerdita = nuovo.CoefficientePerdita;
        d.CoefficienteRecupero = nuovo.CoefficienteRecupero;
    }
}



inline void Vincola(DatiTemperatureAcqua& d, const DatiTemperatureAcqua& prima, Generazione&)
{
    // The monthly temperatures are stored with the manual origin (1), from
    // January: the array's first place is not a month.
    d.Origine = 1;
    d.TemperatureMandata[0] = prima.TemperatureMandata[0];
    d.TemperatureRitorno[0] = prima.TemperatureRitorno[0];
    // A list position, held as a number.
    d.TipoRegolazione = 1;
}

inline void Vincola(PaginaGeneratoreRendPrecalcolati& p, const PaginaGeneratoreRendPrecalcolati& prima, Generazione& g)
{
    // The generator's type enables the power ratio (types up to 4) or the
    // flue-water difference and return temperature (type 5, condensing): one
    // side on the heating page, the other on the hot-water page.
    p.TipoGeneratore = g.Lato++ % 2 == 0 ? 1 : 5;
    p.F1Abilitato = p.TipoGeneratore <= 4;
    p.F7Abilitato = p.TipoGeneratore == 5;
    if (!p.F1Abilitato)
        p.RapportoPotenze = prima.RapportoPotenze;
    if (!p.F7Abilitato) {
        p.DT = prima.DT;
        p.TemperaturaRitorno = prima.TemperaturaRitorno;
    }
    p.TemperaturaRitornoAbilitata = p.F7Abilitato && p.DT >= 0;
}

inline void Vincola(PaginaGeneratoreAnalitico& p, const PaginaGeneratoreAnalitico&, Generazione&)
{
    // A modular generator (2) with the data of the maker's data sheet
    // (2): every choice behind them is stored.
    p.TipoGeneratore = 2;
    p.OrigineDati = 2;
}

inline void Vincola(PaginaACSCircuitoPrimario& p, const PaginaACSCircuitoPrimario& prima, Generazione&)
{
    // Hot water has no cooling: the pipes' cooling temperature is not read.
    p.AppendiceA.OrigineTempMediaRaffrescamento = prima.AppendiceA.OrigineTempMediaRaffrescamento;
    p.AppendiceA.TempMediaRaffrescamento = prima.AppendiceA.TempMediaRaffrescamento;
}

inline void Vincola(StatoGeneratori& s, const StatoGeneratori& prima, Generazione& g)
{
    // A combined generator and a dedicated hot-water one exclude each other;
    // the hot-water page is written with the dedicated one only. Its pages
    // share the heating pages' writers, so three of the four methods are
    // walked there too.
    s.Combinato = g.Variante == 3;
    s.GeneratoreACSDedicato = !s.Combinato;
    if (!s.GeneratoreACSDedicato)
        s.ACS = prima.ACS;
}

inline void Vincola(PaginaGeneratore& p, const PaginaGeneratore& prima, Generazione& g)
{
    // One calculation method per project: the other methods' pages are not
    // written.
    p.MetodoCalcolo = g.Variante % 4;
    if (p.MetodoCalcolo != 0)
        p.RendPrecalcolati = prima.RendPrecalcolati;
    if (p.MetodoCalcolo != 1)
        p.Direttiva = prima.Direttiva;
    if (p.MetodoCalcolo != 2)
        p.Analitico = prima.Analitico;
    if (p.MetodoCalcolo != 3)
        p.PompaCalore = prima.PompaCalore;
}

// --- The walk ------------------------------------------------------------------------------

template <typename T>
concept ConVincoli = requires(T& v, const T& prima, Generazione& g) { Vincola(v, prima, g); };

// Gives every field a value its section can write and read, then binds the
// constrained ones (Vincola).
template <typename T>
void Genera(T& v, Generazione& g)
{
    if constexpr (ConCampi<T>) {
        [[maybe_unused]] const T prima = v;
        PerOgniCampo(v, [&](const std::string& nome, auto& campo) {
            if (!Fisso(CampiDi<T>::Struttura, nome))
                Genera(campo, g);
        });
        if constexpr (ConVincoli<T>)
            Vincola(v, prima, g);
    } else if constexpr (std::is_same_v<T, bool>) {
        v = true;
    } else if constexpr (std::is_enum_v<T>) {
        v = static_cast<T>(static_cast<std::underlying_type_t<T>>(v) + 1);
    } else if constexpr (std::is_integral_v<T>) {
        // The second entry of a list (a new record holds the first or none).
        v = static_cast<T>(1);
    } else if constexpr (std::is_floating_point_v<T>) {
        v = static_cast<T>(g.n++ + 0.5);
    } else if constexpr (std::is_same_v<T, QString>) {
        v = TestoGenerato(g.n);
    } else if constexpr (std::is_same_v<T, QStringList>) {
        v << TestoGenerato(g.n);
    } else if constexpr (Opzionale<T>::value) {
        auto valore = v.value_or(typename T::value_type{});
        Genera(valore, g);
        v = valore;
    } else if constexpr (Serie<T>::value) {
        for (auto& e : v)
            Genera(e, g);
    } else if constexpr (Vettore<T>::value) {
        v.emplace_back();
        for (auto& e : v)
            Genera(e, g);
    } else {
        static_assert(!sizeof(T), "a field of a type campi_pagine::Genera cannot fill: teach it the type");
    }
}

// The current zone's states: its pages and the two plant pages it holds.
inline void GeneraZona(Progetto& p, Generazione& g)
{
    Genera(p.Zona, g);
    Genera(p.Impianto.ACSQhw, g);
    Genera(p.Impianto.EmissioneRegolazione, g);
}

// The whole project, its report page confirmed into the report document as
// its page's OK does (the report section writes that document).
// The building's certificate page confirmed into the certificate document,
// as its page's save does (PaginaAttestato::btnSalva_Click).
inline void ConfermaAttestato(Progetto& p, int procedura)
{
    const StatoImpiantoElaborati& e = p.ImpiantoElaborati;
    SystemInfo::SalvaAttestato(p.Contesto().DocAttestati, e.AttestatoCorrente,
                               [&](const XmlNode& elemento, QString*) {
                                   const XmlNode bozza = XmlNode::NuovoDocumento(QStringLiteral("Attestati"));
                                   if (procedura == 3)
                                       ModuloB::ScriviAttestatoEmilia(bozza, QStringLiteral("Impianto"), QString(),
                                                                      e.EmiliaRomagna);
                                   else
                                       SystemInfo::ScriviAttestato(bozza, QStringLiteral("Impianto"), QString(),
                                                                   e.Attestati);
                                   const XmlNode scritto = bozza.SearchForTag(XmlNode(), QStringLiteral("Impianto"));
                                   for (XmlNode figlio = scritto.FirstChild(); figlio; figlio = figlio.NextSibling())
                                       elemento.AddChildTree(figlio);
                                   return true;
                               });
}

// The building chosen in the certificates' gallery of an opened project: its
// page reads the subject's certificate (PaginaAttestato::GalleryClickAttestati).
inline void ScegliAttestato(Progetto& p, int procedura)
{
    StatoImpiantoElaborati& e = p.ImpiantoElaborati;
    e.AttestatoCorrente = QStringLiteral("Edificio");
    if (procedura == 3)
        ModuloB::LeggiAttestatoEmilia(p.Contesto().DocAttestati, QStringLiteral("Impianto"), QString(), e.EmiliaRomagna);
    else
        SystemInfo::LeggiAttestato(p.Contesto().DocAttestati, QStringLiteral("Impianto"), QString(), e.Attestati);
}

// The whole project, its report and certificate pages confirmed into their
// documents as their pages' OK does (their sections write those documents).
inline void GeneraProgetto(Progetto& p, Generazione& g)
{
    std::apply([&](auto&... stato) { (Genera(stato, g), ...); }, StatiPagine(p));
    if (g.Procedura == 3)
        ModuloC::ScriviRelazioneL10Emilia(p.Contesto().DocRelazioneL10, p.ImpiantoElaborati.Lex10Emilia);
    else
        ModuloB::ScriviRelazioneL10(p.Contesto().DocRelazioneL10, p.ImpiantoElaborati.Lex10Generale);
    ConfermaAttestato(p, g.Procedura);
}

} // namespace campi_pagine
