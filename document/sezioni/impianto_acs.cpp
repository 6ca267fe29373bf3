#include "document/sezioni/impianto_acs.h"

#include "document/pagine/elenco_elementi.h"
#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_acs.h"
#include "document/pagine/pagina_zone_generale.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/impianto_accumulo.h"
#include "document/sezioni/impianto_appendice_a.h"
#include "document/sezioni/impianto_comuni.h"

#include "app/liste_impianti.h"
#include "app/liste_ponti_termici_impianti.h"
#include "app/testi_numerici.h"

using namespace SezioniImpianto;
using Sezioni::ScriviScelta;
using Sezioni::TestoBooleano;
using Sezioni::TestoNumero;

namespace {

const QString kACS = QStringLiteral("Acqua_Calda_Sanitaria");

// A stored water constant: an empty or missing element keeps the field.
void LeggiCostante(const XmlNode& dati, const char* tag, double& valore, EsitoLettura& esito)
{
    const QString testo = dati.GetChildContent(T(tag));
    if (!testo.trimmed().isEmpty())
        valore = Sezioni::LeggiDoppio(testo, esito, T(tag));
}

// Pump data of a DHW element ("Ad_Acqua"), as the primary circuit and the
// distribution sections write them.
void ScriviPompa(const XmlNode& padre, bool presenti, int velocita, float fv, const DatiWpo& wpo)
{
    const XmlNode p = Contenitore(Contenitore(padre, "Ausiliari_Dist_ACS"), "Ad_Acqua");
    Foglia(p, "Ausiliari_Presenti", TestoBooleano(presenti));
    ScriviScelta(p, T("Variazione_Velocita_Pompa"), velocita, mArrayCombo1::ListaVelocitaPompa());
    Foglia(p, "Fattore_Variazione_Velocita_Pompa_FV", TestoNumero(fv));
    ScriviScelta(p, T("Origine_Dei_Dati"), wpo.TipoCalcolo, mArrayCombo1::ListaOriginiPotenzaPompa());
    // The pump control takes none of them at 0: emptied (by the user, or by
    // unticking the pumps) they are written empty.
    Foglia(p, "Portata_Acqua", Sezioni::NumeroOVuoto(wpo.PortataAcqua));
    Foglia(p, "Prevalenza_Richiesta", Sezioni::NumeroOVuoto(wpo.Prevalenza));
    Foglia(p, "Potenza_Elettrica_Pompa", Sezioni::NumeroOVuoto(wpo.PotenzaElettrica));
}

void LeggiDatiWpo(const XmlNode& p, DatiWpo& wpo, EsitoLettura& esito)
{
    wpo.TipoCalcolo = Scelta(p, "Origine_Dei_Dati", mArrayCombo1::ListaOriginiPotenzaPompa(), esito);
    wpo.PortataAcqua = SingoloOVuoto(p, "Portata_Acqua", esito);
    wpo.Prevalenza = SingoloOVuoto(p, "Prevalenza_Richiesta", esito);
    wpo.PotenzaElettrica = SingoloOVuoto(p, "Potenza_Elettrica_Pompa", esito);
}

} // namespace

namespace SystemInfo {

// --- Zone ----------------------------------------------------------------------------

void ScriviACSZona(const XmlNode& zona, const PaginaACSQhw& p, const PaginaZoneGenerale& generale)
{
    if (zona.GetChildWithTag(kACS))
        zona.RemoveChild(kACS);
    const XmlNode acs = zona.NewChild(kACS);

    const XmlNode dg = Contenitore(acs, "Dati_Generali_ACS");
    Foglia(dg, "Massa_Volumica_Acqua", TestoNumero(generale.ACSMassaH2O));
    Foglia(dg, "Calore_Specifico", TestoNumero(generale.ACSCaloreSpecH2O));
    Foglia(dg, "Temperatura_Erogazione", TestoNumero(generale.ACSTempErogazione));
    Foglia(dg, "Temperatura_Ingresso", TestoNumero(generale.ACSTempIngresso));

    const XmlNode fab = Contenitore(acs, "Fabbisogno_ACS");
    for (const DatiFabbisognoACS& d : p.Elementi) {
        const XmlNode z = Contenitore(fab, "Zona");
        if (ElencoElementi::Segnaposto(d, &DatiFabbisognoACS::Descrizione, PaginaACSQhw::AzzeraRecord))
            continue;
        Foglia(z, "Descrizione_Zona", d.Descrizione);
        ScriviScelta(z, T("Origine_Dei_Dati"), d.CalcoloPer, mArrayCombo1::ListaOriginiFabbisognoAcs());
        ScriviScelta(z, T("Tipo_Attivita"), d.TipoAttivita, mArrayCombo1::ListaAttivitaAcs());
        // The page takes none of the figures at 0: one emptied (typed away, or
        // by the kind's question) is written empty.
        Foglia(z, "Numero_Di_Letti", Sezioni::NumeroOVuoto(d.NumeroLetti));
        Foglia(z, "Numero_Unita", d.NumeroUnita == 0 ? QString() : QString::number(d.NumeroUnita));
        Foglia(z, "Superficie_Utile", Sezioni::NumeroOVuoto(d.SuperficieUtile));
        Foglia(z, "Vw", Sezioni::NumeroOVuoto(d.Vw));
    }

    const XmlNode er = Contenitore(acs, "Erogazione");
    ScriviScelta(er, T("Origine_Dei_Dati"), p.OrigineEtaEr, mArrayCombo1::ListaOriginiErogazioneAcs());
    Foglia(er, "Rendimento_Erogazione", TestoCampo(p.EtaErog));

    const XmlNode gn = Contenitore(acs, "Generatore_ACS");
    Foglia(gn, "Generatore_ACS_Presente", TestoBooleano(p.Generatore));
    if (p.Generatore) {
        ScriviScelta(gn, T("Origine_Dei_Dati"), p.OrigineGn, mArrayCombo::ListaOriginiRendimentoGeneratoreAcs());
        ScriviScelta(gn, T("Tipo_Apparecchio"), p.TipoApparecchio, mArrayCombo::ListaTipiApparecchioAcs());
        ScriviScelta(gn, T("Versione_Generatore"), p.Versione, p.VersioniApparecchio());
        Foglia(gn, "Eta_Gn", TestoCampo(p.EtaGn));
    }

    const XmlNode di = Contenitore(acs, "Distribuzione");
    ScriviScelta(di, T("Origine_Dei_Dati"), p.OrigineDistribuzione, mArrayCombo1::ListaOriginiDistribuzioneAcs());
    Foglia(Contenitore(di, "Inserimento_Manuale"), "Rendimento_Distribuzione", TestoCampo(p.EtaD));
    const XmlNode p30 = Contenitore(di, "Dati_Da_Prospetto_30");
    ScriviScelta(p30, T("Tipologia"), p.TipologiaSistema, mArrayCombo1::ListaSistemiDistribuzioneAcs());
    Foglia(p30, "Coefficiente_Perdita", TestoCampo(p.CoefficientePerdita));
    Foglia(p30, "Coefficiente_Recupero", TestoCampo(p.CoefficienteRecupero));

    const XmlNode ac = Contenitore(acs, "Accumulo");
    if (p.Generatore && p.OrigineGn == 1) {
        Foglia(ac, "Accumulo_Non_Compreso_In_Eta_Gn", TestoBooleano(p.Accumulo));
        if (p.Accumulo) {
            ScriviScelta(ac, T("Origine_Dei_Dati"), p.OrigineAccumulo, mArrayCombo1::ListaOriginiAccumuloAcs());
            Foglia(ac, "In_Ambiente_Non_Risc", TestoBooleano(p.AmbienteNonRiscaldato));
            Foglia(Contenitore(ac, "Inserimento_Manuale"), "Perdite_Orarie_Accumulo", TestoCampo(p.QAcc));
        }
    }
}

bool LeggiACSZona(const XmlNode& zona, PaginaACSQhw& p, PaginaZoneGenerale& generale, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Acqua_Calda_Sanitaria"));
    const XmlNode acs = zona.GetChildWithTag(kACS);
    if (!acs || acs.GetNumChildren() == 0)
        return esito.Concludi(messaggio);

    // The water constants belong to this zone: without reading them the
    // previous zone's values would be stored into this one at the next store.
    if (const XmlNode dg = acs.GetChildWithTag(T("Dati_Generali_ACS"))) {
        LeggiCostante(dg, "Massa_Volumica_Acqua", generale.ACSMassaH2O, esito);
        LeggiCostante(dg, "Calore_Specifico", generale.ACSCaloreSpecH2O, esito);
        LeggiCostante(dg, "Temperatura_Erogazione", generale.ACSTempErogazione, esito);
        LeggiCostante(dg, "Temperatura_Ingresso", generale.ACSTempIngresso, esito);
    }

    if (const XmlNode fab = acs.GetChildWithTag(T("Fabbisogno_ACS"))) {
        Sezioni::LeggiElenco(
            fab, T("Zona"), [&] { ElencoElementi::Svuota(p.Elementi, PaginaACSQhw::AzzeraRecord); },
            [&](int n) { p.AzzeraZonaVw(n); },
            [&](const XmlNode& z, int n) {
                DatiFabbisognoACS& d = p.Elementi[static_cast<std::size_t>(n)];
                d.Descrizione = z.GetChildContent(T("Descrizione_Zona"));
                d.CalcoloPer = Scelta(z, "Origine_Dei_Dati", mArrayCombo1::ListaOriginiFabbisognoAcs(), esito);
                d.TipoAttivita = Scelta(z, "Tipo_Attivita", mArrayCombo1::ListaAttivitaAcs(), esito);
                d.NumeroLetti = SingoloOVuoto(z, "Numero_Di_Letti", esito);
                d.NumeroUnita = Intero(z, "Numero_Unita", d.NumeroUnita, esito);
                d.SuperficieUtile = SingoloOVuoto(z, "Superficie_Utile", esito);
                d.Vw = SingoloOVuoto(z, "Vw", esito);
            },
            esito);
    }

    const XmlNode er = acs.GetChildWithTag(T("Erogazione"));
    if (er && er.GetNumChildren() > 0) {
        p.CambiaOrigineEtaEr(Scelta(er, "Origine_Dei_Dati", mArrayCombo1::ListaOriginiErogazioneAcs(), esito));
        p.EtaErog = CampoDaFile(er.GetChildContent(T("Rendimento_Erogazione")), esito, "Rendimento_Erogazione");
    }

    if (const XmlNode gn = acs.GetChildWithTag(T("Generatore_ACS"))) {
        if (gn.GetNumChildren() == 0) {
            p.CambiaGeneratore(false);
            p.CambiaOrigineGn(1);
            p.EtaGn.reset();
        } else {
            p.CambiaGeneratore(Sezioni::LeggiBooleanoB(gn.GetChildContent(T("Generatore_ACS_Presente"))));
            if (p.Generatore) {
                p.CambiaOrigineGn(Scelta(gn, "Origine_Dei_Dati", mArrayCombo::ListaOriginiRendimentoGeneratoreAcs(), esito));
                p.CambiaTipoApparecchio(Scelta(gn, "Tipo_Apparecchio", mArrayCombo::ListaTipiApparecchioAcs(), esito));
                const QStringList versioni = p.VersioniApparecchio();
                p.Versione = versioni.isEmpty() ? Scelta(gn, "Versione_Generatore", 0, esito)
                                                : Scelta(gn, "Versione_Generatore", versioni, esito);
                p.EtaGn = CampoDaFile(gn.GetChildContent(T("Eta_Gn")), esito, "Eta_Gn");
            }
        }
    }

    // The distribution is written whatever the heater and the origin show:
    // the parts out of view keep their stored values too.
    const XmlNode di = acs.GetChildWithTag(T("Distribuzione"));
    if (di && di.GetNumChildren() > 0) {
        LetturaBlocco(p.Generatore, esito)
            .Indice(di, "Origine_Dei_Dati", mArrayCombo1::ListaOriginiDistribuzioneAcs(), p.OrigineDistribuzione);
        const bool prospetto = p.Generatore && p.OrigineDistribuzione == 0;
        const LetturaBlocco l30(prospetto, esito);
        if (const XmlNode p30 = l30.Blocco(di, "Dati_Da_Prospetto_30"); p30 || prospetto) {
            int tipologia = p.TipologiaSistema;
            l30.Indice(p30, "Tipologia", mArrayCombo1::ListaSistemiDistribuzioneAcs(), tipologia);
            p.CambiaTipologiaSistema(tipologia);
            // Coefficients typed over the table's ones are kept.
            l30.Campo(p30, "Coefficiente_Perdita", p.CoefficientePerdita);
            l30.Campo(p30, "Coefficiente_Recupero", p.CoefficienteRecupero);
        }
        const bool manuale = p.Generatore && p.OrigineDistribuzione == 1;
        const LetturaBlocco lm(manuale, esito);
        if (const XmlNode im = Sotto(di, "Inserimento_Manuale"); im || manuale)
            lm.Campo(im, "Rendimento_Distribuzione", p.EtaD);
    }
    if (p.Generatore) {
        const XmlNode ac = acs.GetChildWithTag(T("Accumulo"));
        if (p.OrigineGn == 1 && ac && ac.GetNumChildren() > 0) {
            p.Accumulo = Sezioni::LeggiBooleanoB(ac.GetChildContent(T("Accumulo_Non_Compreso_In_Eta_Gn")));
            if (p.Accumulo) {
                p.OrigineAccumulo = Scelta(ac, "Origine_Dei_Dati", mArrayCombo1::ListaOriginiAccumuloAcs(), esito);
                p.AmbienteNonRiscaldato = Sezioni::LeggiBooleanoB(ac.GetChildContent(T("In_Ambiente_Non_Risc")));
                p.QAcc = CampoDaFile(mCalcolo::LeggiContenuto(ac, T("Inserimento_Manuale"), T("Perdite_Orarie_Accumulo")),
                                     esito, "Perdite_Orarie_Accumulo");
            }
        }
    }
    return esito.Concludi(messaggio);
}

// --- Building --------------------------------------------------------------------------

void ScriviDistribuzioneACS(const XmlNode& acs, PaginaACSDistribuzione& pagina)
{
    if (!pagina.CompattaZoneDist())
        return;
    const XmlNode sezione = Contenitore(acs, "Distribuzione");
    for (const DatiDistribuzioneACS& d : pagina.Elementi) {
        const XmlNode z = Contenitore(sezione, "Zona");
        if (ElencoElementi::Segnaposto(d, &DatiDistribuzioneACS::Descrizione, PaginaACSDistribuzione::AzzeraRecord))
            continue;
        Foglia(z, "Descrizione_Zona", d.Descrizione);
        const XmlNode r = Contenitore(z, "Rendimento_Distribuzione_ACS");
        Foglia(r, "Distribuzione_Con_Ricircolo", TestoBooleano(d.Ricircolo));
        ScriviScelta(r, T("Metodo_Di_Calcolo"), d.MetodoDiCalcolo, mArrayCombo1::ListaMetodiDistribuzioneAcs());
        ScriviAppendiceA(r, d.AppendiceA);
        const XmlNode p30 = Contenitore(r, "Dati_Da_Prospetto_30");
        ScriviScelta(p30, T("Tipo_Di_Sistema"), d.TipoDiSistema, mArrayCombo1::ListaSistemiDistribuzioneAcs());
        Foglia(p30, "Coefficiente_Perdita", TestoCampo(d.CoefficientePerdita));
        Foglia(p30, "Coefficiente_Recupero", TestoCampo(d.CoefficienteRecupero));
        ScriviPompa(z, d.PompePresenti, d.VelocitaPompa, d.FvPompa, d.Wpo);
    }
}

bool LeggiDistribuzioneACS(const XmlNode& acs, PaginaACSDistribuzione& pagina, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Distribuzione ACS"));
    LeggiElencoSecondaForma(
        acs.GetChildWithTag(T("Distribuzione")), "Zona", [&] { pagina.Elementi.assign(1, DatiDistribuzioneACS{}); },
        [&](int n) { pagina.AzzeraZonaDist(n); },
        [&](const XmlNode& z, int n) {
            if (z.GetNumChildren() == 0)
                return;
            DatiDistribuzioneACS& d = pagina.Elementi[static_cast<std::size_t>(n)];
            d.Descrizione = z.GetChildContent(T("Descrizione_Zona"));
            const XmlNode r = Richiesto(z, "Rendimento_Distribuzione_ACS", esito);
            BooleanoA(r, "Distribuzione_Con_Ricircolo", d.Ricircolo, esito);
            d.MetodoDiCalcolo = Scelta(r, "Metodo_Di_Calcolo", mArrayCombo1::ListaMetodiDistribuzioneAcs(), esito);
            // The data of the method not chosen are kept too (hidden, taken
            // when readable): the page keeps them whatever the method.
            if (d.MetodoDiCalcolo == 1) {
                const XmlNode p30 = Richiesto(z, "Dati_Da_Prospetto_30", esito);
                d.TipoDiSistema = Scelta(p30, "Tipo_Di_Sistema", mArrayCombo1::ListaSistemiDistribuzioneAcs(), esito);
                d.CoefficientePerdita = SingoloFacoltativo(p30, "Coefficiente_Perdita", esito);
                d.CoefficienteRecupero = SingoloFacoltativo(p30, "Coefficiente_Recupero", esito);
            } else if (const XmlNode p30 = Sotto(z, "Dati_Da_Prospetto_30")) {
                EsitoLettura prova{QString()};
                const int tipo = Scelta(p30, "Tipo_Di_Sistema", mArrayCombo1::ListaSistemiDistribuzioneAcs(), prova);
                const CampoSingolo perdita = SingoloFacoltativo(p30, "Coefficiente_Perdita", prova);
                const CampoSingolo recupero = SingoloFacoltativo(p30, "Coefficiente_Recupero", prova);
                if (prova.Riuscita()) {
                    d.TipoDiSistema = tipo;
                    d.CoefficientePerdita = perdita;
                    d.CoefficienteRecupero = recupero;
                    using Nota = LetturaBlocco::Nota;
                    Nota::Annota(Sotto(p30, "Tipo_Di_Sistema"), Nota::Tipo::Scelta,
                                 mArrayCombo1::ListaSistemiDistribuzioneAcs());
                    Nota::Annota(Sotto(p30, "Coefficiente_Perdita"), Nota::Tipo::Numero);
                    Nota::Annota(Sotto(p30, "Coefficiente_Recupero"), Nota::Tipo::Numero);
                } else {
                    LetturaBlocco::NonUnNumero(esito, p30, "Coefficiente_Perdita");
                    LetturaBlocco::NonUnNumero(esito, p30, "Coefficiente_Recupero");
                }
            }
            OpzioniAppendiceA opzioni;
            opzioni.TemperaturaRaffrescamento = false;
            opzioni.SoloTemperaturaManuale = true;
            if (d.MetodoDiCalcolo == 0)
                LeggiAppendiceA(z, d.AppendiceA, opzioni, esito);
            else
                LeggiAppendiceANascosta(z, d.AppendiceA, opzioni, esito);
            const XmlNode p = Richiesto(Richiesto(z, "Ausiliari_Dist_ACS", esito), "Ad_Acqua", esito);
            BooleanoA(p, "Ausiliari_Presenti", d.PompePresenti, esito);
            d.VelocitaPompa = Scelta(p, "Variazione_Velocita_Pompa", mArrayCombo1::ListaVelocitaPompa(), esito);
            d.FvPompa = Singolo(p, "Fattore_Variazione_Velocita_Pompa_FV", esito);
            LeggiDatiWpo(p, d.Wpo, esito);
        },
        esito);
    return esito.Concludi(messaggio);
}

void ScriviCircuitoPrimario(const XmlNode& acs, const PaginaACSCircuitoPrimario& pagina)
{
    const XmlNode c = Contenitore(acs, "Circuito_Primario");
    Foglia(c, "Circuito_Primario_Presente", TestoBooleano(pagina.Presente));
    if (!pagina.Presente)
        return;
    ScriviScelta(c, T("Collegamento_Serbatoio_Generatore"), pagina.Collegamento,
                 mArrayCombo1::ListaCollegamentiCircuitoPrimario());
    ScriviAppendiceA(c, pagina.AppendiceA);
    ScriviPompa(c, pagina.PompePresenti, pagina.VelocitaPompa, FattoreVelocita(pagina.VelocitaPompa), pagina.Wpo);
}

bool LeggiCircuitoPrimario(const XmlNode& acs, PaginaACSCircuitoPrimario& pagina, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Circuito_Primario"));
    const XmlNode c = acs.GetChildWithTag(T("Circuito_Primario"));
    if (!c || c.GetNumChildren() == 0)
        return esito.Concludi(messaggio);
    bool presente = pagina.Presente;
    BooleanoA(c, "Circuito_Primario_Presente", presente, esito);
    pagina.ImpostaPresente(presente);
    if (pagina.Presente) {
        pagina.Collegamento = Scelta(c, "Collegamento_Serbatoio_Generatore",
                                     mArrayCombo1::ListaCollegamentiCircuitoPrimario(), esito);
        OpzioniAppendiceA opzioni;
        opzioni.TemperaturaRaffrescamento = false;
        opzioni.Rigorosa = false;
        opzioni.DerivaTrasmittanzaDaCalcolare = false;
        opzioni.SoloTemperaturaManuale = true;
        // A connection without pipes keeps the pipe data it holds, hidden.
        if (pagina.UsaAppendiceA())
            LeggiAppendiceA(c, pagina.AppendiceA, opzioni, esito);
        else
            LeggiAppendiceANascosta(c, pagina.AppendiceA, opzioni, esito);
        const XmlNode p = Sotto(Sotto(c, "Ausiliari_Dist_ACS"), "Ad_Acqua");
        bool pompe = false;
        BooleanoA(p, "Ausiliari_Presenti", pompe, esito);
        pagina.PompePresenti = pompe;
        if (pompe) {
            pagina.VelocitaPompa = Scelta(p, "Variazione_Velocita_Pompa", mArrayCombo1::ListaVelocitaPompa(), esito);
            LeggiDatiWpo(p, pagina.Wpo, esito);
        }
    }
    return esito.Concludi(messaggio);
}

void ScriviACSImpianto(const XmlNode& progetto, PaginaACSDistribuzione& distribuzione, const PaginaAccumulo& accumulo,
                       const PaginaACSCircuitoPrimario& circuito)
{
    if (progetto.GetChildWithTag(kACS))
        progetto.RemoveChild(kACS);
    const XmlNode acs = progetto.NewChild(kACS);
    ScriviDistribuzioneACS(acs, distribuzione);
    ScriviAccumulo(acs, accumulo);
    ScriviCircuitoPrimario(acs, circuito);
}

bool LeggiACSImpianto(const XmlNode& progetto, PaginaACSDistribuzione& distribuzione, PaginaAccumulo& accumulo,
                      PaginaACSCircuitoPrimario& circuito, QString* messaggio)
{
    const XmlNode acs = progetto.GetChildWithTag(kACS);
    if (!acs || acs.GetNumChildren() == 0) {
        if (messaggio)
            messaggio->clear();
        return true;
    }
    QString m1, m2, m3;
    const bool ok1 = LeggiDistribuzioneACS(acs, distribuzione, &m1);
    const bool ok2 = LeggiAccumulo(acs, accumulo, &m2);
    const bool ok3 = LeggiCircuitoPrimario(acs, circuito, &m3);
    if (messaggio) {
        QStringList righe;
        for (const QString& m : {m1, m2, m3})
            if (!m.isEmpty())
                righe << m;
        *messaggio = righe.join(u'\n');
    }
    return ok1 && ok2 && ok3;
}

} // namespace SystemInfo
