/*
 * Stores the distribution page's zones in the project's XML and reads them back. The writer
 * compacts the list, then puts out each zone with all its blocks, including those of methods and
 * services not in use. The reader settles the choices that decide what the page shows before the
 * blocks that depend on them, and reads those through LetturaBlocco as shown or hidden, so that
 * hidden values survive a load and a save. Several blocks are found by tag search, so the order in
 * which ScriviZona appends them matters to LeggiZona. Faults from all zones gather in one
 * EsitoLettura.
 */
#include "document/sezioni/impianto_distribuzione.h"
#include "document/pagine/elenco_elementi.h"

#include "document/pagine/impianto_distribuzione.h"
#include "document/sezioni/impianto_appendice_a.h"
#include "document/sezioni/impianto_comuni.h"

#include "app/funzioni_generali.h"
#include "app/liste_impianti.h"
#include "app/liste_opzioni.h"
#include "app/liste_ponti_termici_impianti.h"

using namespace SezioniImpianto;
using Sezioni::ScriviScelta;
using Sezioni::ScriviSceltaTesto;
using Sezioni::TestoBooleano;
using Sezioni::NumeroOVuoto;
using Sezioni::TestoNumero;

namespace {

// The floors class is a position in the list of the record's plant type.
QStringList VociPiani(int tipoImpianto)
{
    // The range check protects the narrowing to qint16: 65536 would otherwise become 0 and give
    // the floors of the first plant type. With -1, no type chosen, the list is empty as well.
    if (tipoImpianto < 0 || tipoImpianto > 32767)
        return {};
    return mArrayCombo::VociNumeroPiani(static_cast<qint16>(tipoImpianto)).value_or(QStringList());
}

// Everything is appended to z, so it must be a new, empty element. No block is skipped because of
// a choice: the values of a hidden one go out with the rest, which is what lets LeggiZona find
// them again.
void ScriviZona(const XmlNode& z, const DatiDistribuzioneZona& d)
{
    Foglia(z, "Descrizione", d.Descrizione);
    ScriviScelta(z, T("Modalita_Funzionamento"), d.ModalitaFunzionamento, mArrayCombo1::ListaModalitaFunzionamento());
    // The efficiencies, pumps' and fans' figures are boxes the page takes only
    // above 0: one a choice emptied is written empty, never as 0.
    const XmlNode r = Contenitore(z, "Rendimento_Distribuzione");
    // A method text the list does not hold is written with code 0, not as
    // the first method.
    const QStringList& metodi = mArrayCombo1::ListaMetodiDistribuzione();
    // Positions count from 0 and codes from 1: the first method is written as 1, and the -1 of an
    // unknown text becomes 0. The text is written beside the code, and it is the text that
    // LeggiZona goes by.
    const int posizione = static_cast<int>(metodi.indexOf(d.MetodoDiCalcolo));
    ScriviSceltaTesto(r, T("Metodo_Di_Calcolo"), posizione + 1, d.MetodoDiCalcolo);
    Foglia(r, "Circuito_Primario", TestoBooleano(d.CircuitoPrimario));
    // Has to be appended before Inserimento_Manuale. Both hold a "Riscaldamento" and a
    // "Raffrescamento" at the same depth, and with the Prospetti method LeggiZona searches from
    // Rendimento_Distribuzione and takes the first one found.
    const XmlNode vp = Contenitore(r, "Valori_Da_Prospetti");
    const XmlNode h = Contenitore(vp, "Riscaldamento");
    ScriviScelta(h, T("Tipo_Impianto"), d.TipoImpianto, mArrayCombo1::ListaTipiImpianto());
    ScriviScelta(h, T("Tipo_Isolamento"), d.TipoIsolamento, mArrayCombo1::ListaIsolamentoDistribuzione());
    // The floor classes change with the plant type, so the list is built from the type held by
    // this same record.
    ScriviScelta(h, T("Numero_Piani"), d.NumeroPiani, VociPiani(d.TipoImpianto));
    ScriviScelta(h, T("Tipo_Distribuzione"), d.TipoDistribuzione, mArrayCombo1::ListaTipiDistribuzione());
    ScriviScelta(h, T("Tipologia_Impianto"), d.TipologiaImpianto, mArrayCombo1::ListaCorrezioniDistribuzione());
    Foglia(h, "Valore", NumeroOVuoto(d.ValoreProspetto));
    const XmlNode c = Contenitore(vp, "Raffrescamento");
    ScriviScelta(c, T("Numero_Piani"), d.NumeroPianiRaffrescamento, mArrayCombo1::ListaNumeroPianiRaffrescamento());
    ScriviScelta(c, T("Tipo_Distribuzione"), d.TipoDistribuzioneRaffrescamento,
                 mArrayCombo1::ListaTipiDistribuzioneRaffrescamento());
    // Appendice_A becomes the last child at this moment, so the place of this call puts it between
    // Valori_Da_Prospetti and Inserimento_Manuale.
    SystemInfo::ScriviAppendiceA(r, d.AppendiceA);
    const XmlNode im = Contenitore(r, "Inserimento_Manuale");
    Foglia(im, "Riscaldamento", NumeroOVuoto(d.RendimentoRiscaldamento));
    Foglia(im, "Raffrescamento", NumeroOVuoto(d.RendimentoRaffrescamento));

    const XmlNode aus = Contenitore(z, "Ausiliari_Distribuzione");
    const XmlNode p = Contenitore(aus, "Ad_Acqua");
    Foglia(p, "Ausiliari_Presenti", TestoBooleano(d.PompePresenti));
    ScriviScelta(p, T("Funzionamento_Pompa"), d.FunzionamentoPompa, mArrayCombo1::ListaFunzionamentoPompa());
    ScriviScelta(p, T("Variazione_Velocita_Pompa"), d.VelocitaPompa, mArrayCombo1::ListaVelocitaPompa());
    // Goes through TestoNumero, not NumeroOVuoto like the figures below, so the rule of the
    // emptied box does not apply to the speed factor.
    Foglia(p, "Fattore_Variazione_Velocita_Pompa_FV", TestoNumero(d.FvPompa));
    ScriviScelta(p, T("Origine_Dei_Dati"), d.Wpo.TipoCalcolo, mArrayCombo1::ListaOriginiPotenzaPompa());
    Foglia(p, "Portata_Acqua", NumeroOVuoto(d.Wpo.PortataAcqua));
    Foglia(p, "Prevalenza_Richiesta", NumeroOVuoto(d.Wpo.Prevalenza));
    Foglia(p, "Potenza_Elettrica_Pompa", NumeroOVuoto(d.Wpo.PotenzaElettrica));
    const XmlNode f = Contenitore(aus, "Ad_Aria");
    Foglia(f, "Ausiliari_Presenti", TestoBooleano(d.VentilatoriPresenti));
    ScriviScelta(f, T("Funzionamento_Elettroventilatore"), d.FunzionamentoVentilatore,
                 mArrayCombo1::ListaFunzionamentoVentilatoreDistribuzione());
    ScriviScelta(f, T("Variazione_Velocita_Elettroventilatore"), d.VelocitaVentilatore,
                 mArrayCombo1::ListaVelocitaVentilatore());
    Foglia(f, "Fattore_Variazione_Velocita_Elettroventilatore_FV", TestoNumero(d.FvVentilatore));
    ScriviScelta(f, T("Origine_Dei_Dati"), d.OrigineWvn, mArrayCombo1::ListaOriginiPotenzaVentilatore());
    ScriviScelta(f, T("Conosco_Rendimento"), d.ConoscoRendimento, mArrayCombo1::ListaRendimentoVentilatoreNoto());
    const XmlNode con = Contenitore(f, "Con_Rendimento");
    Foglia(con, "Portata_Aria", NumeroOVuoto(d.PortataAria));
    Foglia(con, "Pressione_Totale", NumeroOVuoto(d.PressioneTotale));
    Foglia(con, "Rendimento_Elettroventilatore", NumeroOVuoto(d.RendimentoElettroventilatore));
    const XmlNode senza = Contenitore(f, "Senza_Rendimento");
    ScriviScelta(senza, T("Tipo_Ventilatore"), d.TipoVentilatore, mArrayCombo1::ListaTipiVentilatore());
    Foglia(senza, "Corrente_Assorbita", NumeroOVuoto(d.CorrenteAssorbita));
    Foglia(senza, "Tensione", NumeroOVuoto(d.Tensione));
    Foglia(senza, "CosFi", NumeroOVuoto(d.CosFi));
    // Sits directly under Ad_Aria, outside Con_Rendimento and Senza_Rendimento, and the reader
    // looks for it there whichever of the two is in use.
    Foglia(f, "Potenza_Elettrica_Ventilatore", NumeroOVuoto(d.PotenzaElettricaVentilatore));
}

// On entry d should hold the page's blank values, because a hidden value that is missing or
// unreadable leaves its field untouched. The order of the reads matters: each choice comes before
// the blocks it shows or hides.
void LeggiZona(const XmlNode& z, DatiDistribuzioneZona& d, EsitoLettura& esito)
{
    d.Descrizione = z.GetChildContent(T("Descrizione"));
    d.ModalitaFunzionamento = Scelta(z, "Modalita_Funzionamento", mArrayCombo1::ListaModalitaFunzionamento(), esito);
    // Index 0 runs both services, 1 heating alone and 2 cooling alone. A missing or invalid mode
    // gives -1, which also counts as both, so both are read as shown.
    const bool riscaldamento = d.ModalitaFunzionamento != 2;
    const bool raffrescamento = d.ModalitaFunzionamento != 1;

    const XmlNode r = Richiesto(z, "Rendimento_Distribuzione", esito);
    const XmlNode metodo = Richiesto(r, "Metodo_Di_Calcolo", esito);
    // The method is recognised by its text, not its code. A text equal to none of the three method
    // constants makes every method block hidden, and their readable values are still kept.
    d.MetodoDiCalcolo = metodo.GetChildContent(T("Descrizione"));
    BooleanoA(r, "Circuito_Primario", d.CircuitoPrimario, esito);

    const bool prospetti = d.MetodoDiCalcolo == QLatin1String(MetodoDistribuzioneProspetti);
    const bool appendice = d.MetodoDiCalcolo == QLatin1String(MetodoDistribuzioneAppendiceA);
    {
        // The service the zone does not run keeps its stored choices too,
        // and so does a method not chosen (hidden, taken when readable).
        const LetturaBlocco lh(prospetti && riscaldamento, esito);
        // With another method the search is narrowed to Valori_Da_Prospetti, so that the elements
        // of the same name under Inserimento_Manuale are not taken for the ones wanted here.
        const XmlNode vp = prospetti ? r : Sotto(r, "Valori_Da_Prospetti");
        const XmlNode h = lh.Blocco(vp, "Riscaldamento");
        // A shown block is read even when its element is missing, so that its values go through
        // the reporting path. A hidden block that is missing is skipped and its fields keep their
        // blanks.
        if (h || (prospetti && riscaldamento)) {
            lh.Indice(h, "Tipo_Impianto", mArrayCombo1::ListaTipiImpianto(), d.TipoImpianto);
            lh.Indice(h, "Tipo_Isolamento", mArrayCombo1::ListaIsolamentoDistribuzione(), d.TipoIsolamento);
            // Must follow the read of Tipo_Impianto: built earlier, the list would belong to the
            // blank record's type and the stored floor class would be checked against the wrong
            // count.
            const QStringList piani = VociPiani(d.TipoImpianto);
            // When the plant type has no list of floors, -1 is passed instead of a count of 0.
            lh.Indice(h, "Numero_Piani", piani.isEmpty() ? -1 : static_cast<int>(piani.size()), d.NumeroPiani);
            lh.Indice(h, "Tipo_Distribuzione", mArrayCombo1::ListaTipiDistribuzione(), d.TipoDistribuzione);
            lh.Indice(h, "Tipologia_Impianto", mArrayCombo1::ListaCorrezioniDistribuzione(), d.TipologiaImpianto);
            lh.Numero(h, "Valore", d.ValoreProspetto);
        }
        // Visibility is decided per service: with the Prospetti method and mode 1, the heating
        // block is read as shown and this one as hidden.
        const LetturaBlocco lc(prospetti && raffrescamento, esito);
        const XmlNode c = lc.Blocco(vp, "Raffrescamento");
        if (c || (prospetti && raffrescamento)) {
            lc.Indice(c, "Numero_Piani", mArrayCombo1::ListaNumeroPianiRaffrescamento(), d.NumeroPianiRaffrescamento);
            lc.Indice(c, "Tipo_Distribuzione", mArrayCombo1::ListaTipiDistribuzioneRaffrescamento(),
                      d.TipoDistribuzioneRaffrescamento);
        }
    }
    // The temperature options follow the services the zone runs. Rigorosa and
    // DerivaTrasmittanzaDaCalcolare keep their default of true, so missing containers are reported
    // and the transmittance flag is worked out again.
    SystemInfo::OpzioniAppendiceA opzioni;
    opzioni.TemperaturaRiscaldamento = riscaldamento;
    opzioni.TemperaturaRaffrescamento = raffrescamento;
    opzioni.SoloTemperaturaManuale = d.CircuitoPrimario;
    if (appendice) {
        SystemInfo::LeggiAppendiceA(z, d.AppendiceA, opzioni, esito);
    } else {
        SystemInfo::LeggiAppendiceANascosta(z, d.AppendiceA, opzioni, esito);
    }
    // The typed efficiencies are written whatever the method: another
    // method, or the service the section does not run, hides them but keeps
    // them as stored.
    const bool manuale = d.MetodoDiCalcolo == QLatin1String(MetodoDistribuzioneManuale);
    // The container is required as soon as the manual method is chosen, but each efficiency in it
    // is shown only if its own service runs: with mode 1 the heating figure is read as shown and
    // the cooling one as hidden.
    const XmlNode im = LetturaBlocco(manuale, esito).Blocco(z, "Inserimento_Manuale");
    LetturaBlocco(manuale && riscaldamento, esito).Numero(im, "Riscaldamento", d.RendimentoRiscaldamento);
    LetturaBlocco(manuale && raffrescamento, esito).Numero(im, "Raffrescamento", d.RendimentoRaffrescamento);

    const XmlNode aus = Richiesto(z, "Ausiliari_Distribuzione", esito);
    const XmlNode p = Richiesto(aus, "Ad_Acqua", esito);
    // Read before the block below, whose visibility it sets. If it is missing or no Boolean, the
    // fault is reported and the value already in d decides.
    BooleanoA(p, "Ausiliari_Presenti", d.PompePresenti, esito);
    {
        const LetturaBlocco l(d.PompePresenti, esito);
        l.Indice(p, "Funzionamento_Pompa", mArrayCombo1::ListaFunzionamentoPompa(), d.FunzionamentoPompa);
        l.Indice(p, "Variazione_Velocita_Pompa", mArrayCombo1::ListaVelocitaPompa(), d.VelocitaPompa);
        l.Numero(p, "Fattore_Variazione_Velocita_Pompa_FV", d.FvPompa);
        // Ad_Acqua and Ad_Aria each hold an Origine_Dei_Dati, so the search has to start from p
        // and not from their common parent.
        l.Indice(p, "Origine_Dei_Dati", mArrayCombo1::ListaOriginiPotenzaPompa(), d.Wpo.TipoCalcolo);
        l.Numero(p, "Portata_Acqua", d.Wpo.PortataAcqua);
        l.Numero(p, "Prevalenza_Richiesta", d.Wpo.Prevalenza);
        l.Numero(p, "Potenza_Elettrica_Pompa", d.Wpo.PotenzaElettrica);
    }
    const XmlNode f = Richiesto(aus, "Ad_Aria", esito);
    BooleanoA(f, "Ausiliari_Presenti", d.VentilatoriPresenti, esito);
    {
        const LetturaBlocco l(d.VentilatoriPresenti, esito);
        l.Indice(f, "Funzionamento_Elettroventilatore", mArrayCombo1::ListaFunzionamentoVentilatoreDistribuzione(),
                 d.FunzionamentoVentilatore);
        l.Indice(f, "Variazione_Velocita_Elettroventilatore", mArrayCombo1::ListaVelocitaVentilatore(),
                 d.VelocitaVentilatore);
        l.Indice(f, "Origine_Dei_Dati", mArrayCombo1::ListaOriginiPotenzaVentilatore(), d.OrigineWvn);
        // Has to be read before lcon and lsenza are built, since both fix their visibility from it
        // at construction.
        l.Indice(f, "Conosco_Rendimento", mArrayCombo1::ListaRendimentoVentilatoreNoto(), d.ConoscoRendimento);
        l.Numero(f, "Fattore_Variazione_Velocita_Elettroventilatore_FV", d.FvVentilatore);
        // Both ways of giving the fan's power are written: the one not in use
        // keeps its values as well.
        const LetturaBlocco lcon(d.VentilatoriPresenti && d.ConoscoRendimento == 0, esito);
        const XmlNode con = lcon.Blocco(f, "Con_Rendimento");
        if (con || (d.VentilatoriPresenti && d.ConoscoRendimento == 0)) {
            lcon.Numero(con, "Portata_Aria", d.PortataAria);
            lcon.Numero(con, "Pressione_Totale", d.PressioneTotale);
            lcon.Numero(con, "Rendimento_Elettroventilatore", d.RendimentoElettroventilatore);
        }
        const LetturaBlocco lsenza(d.VentilatoriPresenti && d.ConoscoRendimento != 0, esito);
        const XmlNode senza = lsenza.Blocco(f, "Senza_Rendimento");
        if (senza || (d.VentilatoriPresenti && d.ConoscoRendimento != 0)) {
            // Passed as optional: a missing fan type gives -1 without a report even when the block
            // is shown.
            lsenza.Indice(senza, "Tipo_Ventilatore", static_cast<int>(mArrayCombo1::ListaTipiVentilatore().size()),
                          d.TipoVentilatore, true);
            lsenza.Numero(senza, "Corrente_Assorbita", d.CorrenteAssorbita);
            lsenza.Numero(senza, "Tensione", d.Tensione);
            lsenza.Numero(senza, "CosFi", d.CosFi);
        }
    }
    // Read without a LetturaBlocco, so neither the fans' tick nor the way of giving the power has
    // a part in it; an empty element gives 0.
    d.PotenzaElettricaVentilatore = SingoloOVuoto(f, "Potenza_Elettrica_Ventilatore", esito);
}

} // namespace

namespace SystemInfo {

void ScriviDistribuzione(const XmlNode& progetto, PaginaDistrRiscaldamento& pagina)
{
    // Compaction comes before the loop because it works on the list about to be written. When it
    // returns false nothing is appended, not even the Distribuzione element.
    if (!pagina.CompattaZoneD())
        return;
    const XmlNode sezione = Contenitore(progetto, "Distribuzione");
    for (const DatiDistribuzioneZona& d : pagina.Elementi) {
        const XmlNode z = Contenitore(sezione, "Zona");
        // A placeholder still gets its Zona, left without children, so that the zones after it
        // keep their positions when read back.
        if (!ElencoElementi::Segnaposto(d, &DatiDistribuzioneZona::Descrizione, PaginaDistrRiscaldamento::AzzeraRecord))
            ScriviZona(z, d);
    }
}

bool LeggiDistribuzione(const XmlNode& progetto, PaginaDistrRiscaldamento& pagina, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Distribuzione"));
    // The returned flag is not used. A project without a Distribuzione element leaves the page
    // with one zeroed record, and the list reader adds no fault for it.
    LeggiElencoSecondaForma(
        progetto.GetChildWithTag(T("Distribuzione")), "Zona",
        [&] { pagina.Elementi.assign(1, DatiDistribuzioneZona{}); }, [&](int n) { pagina.AzzeraZonaDist(n); },
        [&](const XmlNode& z, int n) {
            // A Zona without children is a placeholder: it keeps the blank values from
            // AzzeraZonaDist, and skipping LeggiZona avoids a report for each element it lacks.
            if (z.GetNumChildren() > 0)
                LeggiZona(z, pagina.Elementi[static_cast<std::size_t>(n)], esito);
        },
        esito);
    return esito.Concludi(messaggio);
}

} // namespace SystemInfo
