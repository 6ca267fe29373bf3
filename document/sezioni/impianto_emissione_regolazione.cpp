#include "document/sezioni/impianto_emissione_regolazione.h"
#include "document/pagine/elenco_elementi.h"

#include "document/pagine/impianto_emissione_regolazione.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/impianto_comuni.h"

#include "app/liste_impianti.h"

using namespace SezioniImpianto;
using Sezioni::ScriviScelta;
using Sezioni::TestoBooleano;
using Sezioni::NumeroOVuoto;
using Sezioni::TestoNumero;

namespace SystemInfo {

void ScriviEmissioneRegolazione(const XmlNode& zona, const PaginaEmissioneRegolazione& pagina)
{
    const XmlNode sezione = Contenitore(zona, "Emissione_Regolazione");
    for (const DatiSottosistemaER& d : pagina.Elementi) {
        const XmlNode s = Contenitore(sezione, "Sottosistema");
        if (ElencoElementi::Segnaposto(d, &DatiSottosistemaER::Descrizione, PaginaEmissioneRegolazione::AzzeraRecord))
            continue;
        Foglia(s, "Riscaldamento", TestoBooleano(d.Riscaldamento));
        Foglia(s, "Raffrescamento", TestoBooleano(d.Raffrescamento));
        Foglia(s, "Descrizione", d.Descrizione);
        Foglia(s, "Volume", TestoCampo(d.Volume));
        Foglia(s, "Altezza_Locale", TestoCampo(d.AltezzaLocale));
        Foglia(s, "Potenza_Totale_Terminali", TestoCampo(d.PotenzaTotaleTerminali));
        const XmlNode e = Contenitore(s, "Emissione");
        ScriviScelta(e, T("Origine_Dei_Dati"), d.OrigineEmissione, mArrayCombo::ListaOriginiRendimentoEmissione());
        // The terminal's text is the one of the list for the entry's room height.
        const XmlNode t = ScriviScelta(e, T("Terminali"), d.Terminali, mArrayCombo::VociTerminaliEmissione(d.AltezzaLocale.value_or(0.0f)));
        const XmlNode c = Contenitore(t, "Correzioni");
        Foglia(c, "Per_Parete_Riflettente", QString::number(d.PerPareteRiflettente));
        Foglia(c, "Per_Parete_Esterna_Non_Iso", QString::number(d.PerPareteEsternaNonIso));
        Foglia(c, "Per_Temperatura_Mandata_min65", QString::number(d.PerTemperaturaMandata));
        ScriviScelta(t, T("Tipo_Pannelli"), d.TipoPannelli, mArrayCombo::ListaTipiPannelli());
        const XmlNode ct = Contenitore(e, "Carico_Termico");
        ScriviScelta(ct, T("Origine_Dei_Dati"), d.OrigineCaricoTermico, mArrayCombo::ListaOriginiCaricoTermico());
        // 0 is no efficiency typed (the tables' origin, or the box emptied).
        Foglia(e, "Rendimento_Emissione", NumeroOVuoto(d.RendimentoEmissione));
        const XmlNode a = Contenitore(e, "Ausiliari");
        Foglia(a, "Ausiliari_Presenti", TestoBooleano(d.AusiliariPresenti));
        ScriviScelta(a, T("Origine_Dei_Dati"), d.OrigineAusiliari, mArrayCombo::ListaOriginiAusiliariEmissione());
        Foglia(a, "Fabbisogni_Elettrici", TestoNumero(d.FabbisogniElettrici));
        ScriviScelta(a, T("Funzionamento_Elettroventilatore"), d.FunzionamentoVentilatore,
                     mArrayCombo::ListaFunzionamentoVentilatore());
        const XmlNode r = Contenitore(s, "Regolazione");
        ScriviScelta(r, T("Origine_Dei_Dati"), d.OrigineRegolazione, mArrayCombo::ListaOriginiRendimentoRegolazione());
        ScriviScelta(r, T("Tipo_Regolazione"), d.TipoRegolazione, mArrayCombo::ListaTipiRegolazione());
        ScriviScelta(r, T("Caratteristiche"), d.CaratteristicheRegolazione, mArrayCombo::ListaCaratteristicheRegolazione());
        // 0 is no efficiency: the box emptied, or "CALC" where the tables give it.
        Foglia(r, "Rendimento_Regolazione", NumeroOVuoto(d.RendimentoRegolazione));
    }
}

bool LeggiEmissioneRegolazione(const XmlNode& zona, PaginaEmissioneRegolazione& pagina, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Emissione_Regolazione"));
    const XmlNode sezione = Sotto(zona, "Emissione_Regolazione");
    if (!sezione)
        return esito.Concludi(messaggio);
    Sezioni::LeggiElenco(
        sezione, T("Sottosistema"), [&] { pagina.ResetForm(); }, [&](int n) { pagina.AzzeraZonaER(n); },
        [&](const XmlNode& s, int n) {
            DatiSottosistemaER& d = pagina.Elementi[static_cast<std::size_t>(n)];
            Sezioni::LeggiStagioni(s, d.Riscaldamento, d.Raffrescamento, esito);
            d.Descrizione = s.GetChildContent(T("Descrizione"));
            d.Volume = SingoloFacoltativo(s, "Volume", esito);
            d.AltezzaLocale = SingoloFacoltativo(s, "Altezza_Locale", esito);
            d.PotenzaTotaleTerminali = SingoloFacoltativo(s, "Potenza_Totale_Terminali", esito);
            const XmlNode e = Richiesto(s, "Emissione", esito);
            d.OrigineEmissione = Scelta(e, "Origine_Dei_Dati", mArrayCombo::ListaOriginiRendimentoEmissione(), esito);
            const XmlNode t = Richiesto(e, "Terminali", esito);
            d.Terminali = Sezioni::LeggiIndiceScelta(t, mArrayCombo::VociTerminaliEmissione(d.AltezzaLocale.value_or(0.0f)), esito,
                                                     T("Terminali"));
            const XmlNode c = Richiesto(t, "Correzioni", esito);
            d.PerPareteRiflettente = Intero(c, "Per_Parete_Riflettente", d.PerPareteRiflettente, esito);
            d.PerPareteEsternaNonIso = Intero(c, "Per_Parete_Esterna_Non_Iso", d.PerPareteEsternaNonIso, esito);
            d.PerTemperaturaMandata = Intero(c, "Per_Temperatura_Mandata_min65", d.PerTemperaturaMandata, esito);
            d.TipoPannelli = Scelta(t, "Tipo_Pannelli", mArrayCombo::ListaTipiPannelli(), esito);
            const XmlNode ct = Richiesto(e, "Carico_Termico", esito);
            d.OrigineCaricoTermico = Scelta(ct, "Origine_Dei_Dati", mArrayCombo::ListaOriginiCaricoTermico(), esito);
            d.RendimentoEmissione = SingoloOVuoto(e, "Rendimento_Emissione", esito);
            const XmlNode a = Richiesto(e, "Ausiliari", esito);
            d.AusiliariPresenti = Sezioni::LeggiBooleanoB(a.GetChildContent(T("Ausiliari_Presenti")));
            if (d.AusiliariPresenti) {
                d.OrigineAusiliari = Scelta(a, "Origine_Dei_Dati", mArrayCombo::ListaOriginiAusiliariEmissione(), esito);
                d.FabbisogniElettrici = Singolo(a, "Fabbisogni_Elettrici", esito);
                d.FunzionamentoVentilatore =
                    Scelta(a, "Funzionamento_Elettroventilatore", mArrayCombo::ListaFunzionamentoVentilatore(), esito);
            } else {
                // Written whether the terminal has them or not: out of view
                // they keep their stored values.
                const LetturaBlocco nascosti(false, esito);
                nascosti.Indice(a, "Origine_Dei_Dati", mArrayCombo::ListaOriginiAusiliariEmissione(), d.OrigineAusiliari);
                nascosti.Numero(a, "Fabbisogni_Elettrici", d.FabbisogniElettrici);
                nascosti.Indice(a, "Funzionamento_Elettroventilatore", mArrayCombo::ListaFunzionamentoVentilatore(),
                                d.FunzionamentoVentilatore);
            }
            const XmlNode r = Richiesto(s, "Regolazione", esito);
            d.OrigineRegolazione = Scelta(r, "Origine_Dei_Dati", mArrayCombo::ListaOriginiRendimentoRegolazione(), esito);
            d.TipoRegolazione = Scelta(r, "Tipo_Regolazione", mArrayCombo::ListaTipiRegolazione(), esito);
            d.CaratteristicheRegolazione =
                Scelta(r, "Caratteristiche", mArrayCombo::ListaCaratteristicheRegolazione(), esito);
            d.RendimentoRegolazione = SingoloOVuoto(r, "Rendimento_Regolazione", esito);
        },
        esito);
    return esito.Concludi(messaggio);
}

} // namespace SystemInfo
