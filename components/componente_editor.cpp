/*
 * Keeps one ComponenteEditor record consistent while a building component is edited, and derives
 * from it what to check and what to show. The choice functions store a selection and rewrite the
 * texts that depend on it; CampiDaVerificare then picks the fields to test and
 * ValidaCampoStruttura judges them one by one, sometimes writing a default or a reformatted number
 * back. SvuotaZeroRifiutato runs that same rule on a copy to decide whether a stored zero is
 * blanked. DisponiPannelli only reads the record, so its result must be computed again after a
 * change. RispostaProspetto writes picked table values straight into the fields, without going
 * through the choice functions.
 */
#include "components/componente_editor.h"

#include "app/liste_ponti_termici_impianti.h"
#include "app/liste_strutture.h"
#include "app/liste_zona.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/prospetti_finestre.h"
#include "engine/envelope/formule_involucro.h"

#include <iterator>
#include <optional>

namespace {

using namespace TipoStruttura;

// Reads an empty or non-numeric text as 0, so the rules built on it cannot tell a missing value
// from a typed zero; a rule that needs the difference must look at the text itself.
double Numero(const QString& testo)
{
    return mGlobalFunctions::LeggiNumeroLocale(testo);
}

QString Formato(double valore, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(valore, formato);
}

// A box rewritten with a pattern; an empty box stays empty.
void Riformatta(QString& testo, const char* formato)
{
    // Without this test a blank box would read as 0 and come back as "0.00", looking like a typed
    // value.
    if (!testo.trimmed().isEmpty())
        testo = Formato(Numero(testo), formato);
}

EsitoRegolaStruttura Rifiuta(int codice)
{
    EsitoRegolaStruttura e;
    e.Rifiutato = true;
    e.Codice = codice;
    return e;
}

// Zero refused with message 1, above the limit with message 2.
EsitoRegolaStruttura ZeroOltre(double valore, double limite)
{
    if (valore == 0.0)
        return Rifiuta(1);
    // The limit itself is accepted: with a limit of 1.0, the value 1.0 passes and 1.01 gets
    // message 2.
    if (valore > limite)
        return Rifiuta(2);
    return {};
}

// A list index carried by a picked value: digits of an entry of the list.
bool IndiceLista(const QString& campo, int voci, int& indice)
{
    const QString t = campo.trimmed();
    if (t.isEmpty())
        return false;
    // Refusing everything but digits keeps out signs and separators, so "-1", "+2" and "1.5" fail
    // here before any conversion.
    for (QChar ch : t)
        if (!ch.isDigit())
            return false;
    bool ok = false;
    // The conversion can still fail on a digit string too long for an int. With voci = 3, "2" is
    // accepted and "3" is refused.
    const int i = t.toInt(&ok);
    if (!ok || i < 0 || i >= voci)
        return false;
    // Written only on success, so a caller's initial -1 survives every refusal.
    indice = i;
    return true;
}

// A number carried by a picked value: "," or "." as the separator, its leading number.
double NumeroProspetto(const QString& campo)
{
    return mGlobal::ValoreIniziale(mGlobalFunctions::ConvertiVirgolaInPunto(campo));
}

} // namespace

ComponenteEditor::ComponenteEditor()
{
    // The lists must be loaded before AzzeraVideata, which looks at VociVerso to choose between 0
    // and -1 for Verso.
    VociGiacitura = mListeStrutture::ListaGiaciture();
    VociVerso = mListeStrutture::ListaVersi();
    AzzeraVideata();
}

void ComponenteEditor::AzzeraVideata()
{
    MediaTemp.clear();
    UmRel.clear();
    RicambioCost.clear();
    G.clear();
    V.clear();
    Ric1.clear();
    Ric2.clear();
    DR.clear();
    Ggl.clear();
    TrasmittanzaPT.clear();
    Rse.clear();
    Rsi.clear();
    DistanzaTelai.clear();
    Codice.clear();
    Descrizione.clear();
    Descrizione1.clear();
    FattoreAssorbimento.clear();
    TrasmittanzaCassonetto.clear();
    StrutturaLeggera = false;

    TipoSerramento = 0;
    OrigineTapparelle = 1;
    OrigineCassonetti = 1;
    TipoPavimento = 0;
    OrigineDatiPonteTermico = 0;
    OrigineDatiFinestrati = 0;
    OrigineDatiOpaco = 0;
    OrigineGgln = 0;
    // An index into an empty list would point at nothing, so the first entry is selected only when
    // there is one.
    Verso = VociVerso.isEmpty() ? -1 : 0;
    OrigineTempInt = 0;
    OrigineDatiPressInt = 0;
    ClasseUm = -1;
    TipoTapparella = -1;
    Permeabilita = -1;
    TipoVetro = -1;
    TipoPonteTermico = -1;
    Dimensioni = -1;
    ImmaginePonteTermico = 0;
    TipoComponente = -1;
    TipoSpeciale = -1;
    Giacitura = -1;

    UmCritica = QStringLiteral("80");
    // Fractions go through the locale formatter because Numero reads the box back with the
    // locale's decimal symbol; "80" above has no separator and needs no formatting.
    FShut = mGlobal::TestoNumeroLocale(0.6);
    Emissivita = mGlobal::TestoNumeroLocale(0.837);

    GiacituraVerifiche.clear();
    VerificaTrasmittanza = VerificaTrasmPeriodica = VerificaMassa = VerificaCondensa = false;
}

void ComponenteEditor::ScegliTipoComponente(int tipo, bool progetto)
{
    const QStringList& tutte = mListeStrutture::ListaGiaciture();
    // The size of the list tells whether it is already trimmed, so choosing the same kind twice
    // changes nothing and a valid position is kept.
    if (tipo == Trasparente && VociGiacitura.size() == 8) {
        VociGiacitura = tutte.mid(0, 6);
        // Positions 6 and 7 no longer exist in the six-entry list; keeping such an index would
        // leave a selection past its end.
        if (Giacitura >= 6)
            Giacitura = -1;
    } else if (tipo == Opaco && VociGiacitura.size() == 6) {
        VociGiacitura = tutte;
    }
    TipoComponente = tipo;
    GiacituraVerifiche.clear();
    // For the other kinds the outer-side list and its selection stay as they were.
    if (tipo == Opaco || tipo == Trasparente)
        CaricaListaVerso(tipo);
    // The flag decides which hygrothermal rule is active: with it set, txtMediaTemp is tested and
    // txtUmCritica is skipped.
    if (progetto && tipo == Trasparente)
        StrutturaLeggera = true;
}

void ComponenteEditor::ScegliGiacitura(int giacitura)
{
    Giacitura = giacitura;
    struct Resistenze
    {
        double rsi, rse;
    };
    // Indexed by position, so the rows must follow the order of ListaGiaciture. A negative pair
    // marks a position without table values; 0.0 cannot be that mark, because it is the real Rse
    // of positions 6 and 7. Position 2, for example, gives Rsi 0.17 and Rse 0.04.
    static const Resistenze tabella[] = {{0.13, 0.04}, {0.10, 0.04}, {0.17, 0.04}, {0.13, 0.13},
                                         {-1, -1},     {-1, -1},     {0.13, 0.0},  {0.17, 0.0}};
    // With no position or an unknown one, the choice is stored but both resistances keep their
    // text.
    if (giacitura < 0 || giacitura >= int(std::size(tabella)))
        return;
    const Resistenze r = tabella[giacitura];
    if (r.rsi < 0) {
        // Internal floors and ceilings: the user enters both by hand.
        Rsi.clear();
        Rse.clear();
        return;
    }
    Rsi = Formato(r.rsi, "0.00");
    Rse = Formato(r.rse, "0.00");
}

void ComponenteEditor::CaricaListaVerso(int tipo)
{
    // One text for the internal side, whichever way the list was filled.
    VociVerso = tipo == Trasparente ? mListeStrutture::ListaVersi().mid(0, 2) : mListeStrutture::ListaVersi();
    // A previous index 2 would not exist in the two-entry list of a window, so the selection
    // restarts at the first entry with each refill.
    Verso = 0;
}

void ComponenteEditor::ScegliOrigineCassonetti(int origine)
{
    OrigineCassonetti = origine;
    // An emptied box makes the txtTrasmittanzaCass rule refuse with message 7 until a table value
    // is written.
    if (origine == 0)
        TrasmittanzaCassonetto.clear();
}

void ComponenteEditor::ScegliTapparelle(bool presenti)
{
    Tapparelle = presenti;
    // Ticking only sets the flag; the shutter defaults are restored on unticking, so that no old
    // choice or resistance stays behind the unticked box.
    if (presenti)
        return;
    OrigineTapparelle = 1;
    TipoTapparella = -1;
    Permeabilita = -1;
    FShut = mGlobal::TestoNumeroLocale(0.6);
    DR.clear();
}

void ComponenteEditor::AggiornaResistenzaTapparelle()
{
    // With neither choice made the present DR text is kept, which protects a value typed by hand.
    if (TipoTapparella < 0 && Permeabilita < 0)
        return;
    const float r = ModuloB::TrovaResistenzaChiusura(static_cast<std::int16_t>(TipoTapparella),
                                                     static_cast<std::int16_t>(Permeabilita));
    // One of the two still to choose: no ΔR yet, not 0.
    DR = r == 0.0f ? QString() : Formato(r, "0.00");
}

void ComponenteEditor::ScegliTipoVetro(int tipo)
{
    TipoVetro = tipo;
    // Without a glazing type the g box keeps its text; clearing it is left to ScegliOrigineGgln.
    if (tipo < 0)
        return;
    Ggl = Formato(GVetro(tipo), "0.00");
}

void ComponenteEditor::ScegliOrigineGgln(int origine)
{
    OrigineGgln = origine;
    // Manual entry must not keep a glazing type whose g no longer matches the box. Going back to
    // the table changes only the origin, and g returns when a type is chosen.
    if (origine == 1) {
        TipoVetro = -1;
        Ggl.clear();
    }
}

bool ComponenteEditor::CancelloIgrometrico() const
{
    if (!VerificaCondensa)
        return false;
    if (TipoComponente != Opaco && TipoComponente != Trasparente && TipoComponente != Nessuno)
        return false;
    // An opaque component entered by hand is left out, while a window passes with either data
    // origin. A record with no kind yet also passes.
    return !(TipoComponente == Opaco && OrigineDatiOpaco == 1);
}

QString ComponenteEditor::TestoTipoVerifiche() const
{
    // The sub-kind replaces the kind as lookup text, because the limits differ by sub-kind name;
    // an index outside the list gives an empty text.
    if (TipoComponente == Speciale)
        return TipoSpeciale >= 0 ? mListeStrutture::ListaTipiSpeciale().value(TipoSpeciale) : QString();
    return TipoComponente >= 0 ? mListeStrutture::ListaTipiComponente().value(TipoComponente) : QString();
}

double GVetro(int tipoVetro)
{
    // A type without a table entry becomes 0.0, so the caller gets a number in every case.
    return ProspettiFinestre::GglnVetro(tipoVetro).value_or(0.0);
}

// --- Field rules ---------------------------------------------------------------------

EsitoRegolaStruttura ValidaCampoStruttura(ComponenteEditor& c, CampoStruttura campo, const AmbienteRegole& ambiente)
{
    using C = CampoStruttura;
    // Cases tied to a kind or an origin accept at once when that condition does not hold, so a
    // caller may pass fields that do not concern the current component. The record can be changed
    // even when the answer is a refusal.
    const int tipo = c.TipoComponente;
    const bool opaco = tipo == Opaco, trasparente = tipo == Trasparente;
    // Surface resistances count only when the component is calculated; with manual data a zero in
    // them is no error.
    const bool usaRs = (opaco && c.OrigineDatiOpaco != 1) || (trasparente && c.OrigineDatiFinestrati != 1);
    // Wraps the hygrothermal rules: a refusal also asks for the section to be opened, so the
    // failing box can be seen, while an accepted result passes through unchanged.
    const auto igrometrico = [&](EsitoRegolaStruttura e) {
        if (e.Rifiutato)
            e.ApriIgrometrica = true;
        return e;
    };

    switch (campo) {
    case C::txtCodice: {
        // Normalised before the test, so a code of spaces counts as missing and " ab1 " is stored
        // as "AB1".
        c.Codice = c.Codice.trimmed().toUpper();
        if (c.Codice.isEmpty())
            return Rifiuta(1);
        EsitoRegolaStruttura e;
        // The lookup is asked for only while no kind is chosen and no whole check is running;
        // otherwise a check could trigger a load over the record being checked.
        e.CaricaDaArchivio = tipo == Nessuno && !ambiente.ValidazioneInCorso;
        return e;
    }
    case C::txtDescrizione:
        return c.Descrizione.isEmpty() ? Rifiuta(1) : EsitoRegolaStruttura{};
    case C::cboComponente:
        return tipo < 0 ? Rifiuta(1) : EsitoRegolaStruttura{};
    case C::cboSpeciali:
        return tipo == Speciale && c.TipoSpeciale < 0 ? Rifiuta(1) : EsitoRegolaStruttura{};
    case C::cboGiacitura:
        return (opaco || trasparente || tipo == Nessuno) && c.Giacitura < 0 ? Rifiuta(1) : EsitoRegolaStruttura{};
    case C::txtRsi:
        return usaRs ? ZeroOltre(Numero(c.Rsi), 1.0) : EsitoRegolaStruttura{};
    case C::txtRse: {
        // The upper limit holds for every kind, but zero is refused only at positions 4 and 5. It
        // cannot be refused everywhere, because ScegliGiacitura itself writes 0.00 at positions 6
        // and 7.
        const double v = Numero(c.Rse);
        if (v > 1.0)
            return Rifiuta(2);
        // The internal floors and ceilings have no table value: the user must give one.
        if (v <= 0.0 && usaRs && (c.Giacitura == 4 || c.Giacitura == 5))
            return Rifiuta(1);
        return {};
    }
    case C::txtFattoreAssorbimentoSolare1: {
        // Only an outer surface takes the sun: a component against the ground
        // or an internal one (toward another room or an unheated space) has
        // no use for the factor, and the envelope never reads it there.
        const bool interna = c.Giacitura == 3 || c.Giacitura == 4 || c.Giacitura == 5;
        const bool applica = (opaco && !interna && c.Giacitura != 6 && c.Giacitura != 7)
                             || (tipo == Speciale && c.TipoSpeciale == Cassonetto);
        if (!applica)
            return {};
        const double v = Numero(c.FattoreAssorbimento);
        if (v == 0.0) {
            // An empty box is missing, a zero one is not valid. The colour of
            // the outer layer proposes a value; without one the box keeps what
            // it shows, so the message never contradicts it.
            const bool vuoto = c.FattoreAssorbimento.trimmed().isEmpty();
            // The callback is tested first because calling an empty std::function throws. The
            // proposal is written although the field is still refused: a blank box with a colour
            // value of 0.6 returns message 1 and shows 0.60, which passes on the next run. The
            // blank test above must come before this write.
            const double daColore = ambiente.FattoreDaColore ? ambiente.FattoreDaColore() : 0.0;
            if (daColore > 0.0)
                c.FattoreAssorbimento = Formato(daColore, "0.00");
            return Rifiuta(vuoto ? 1 : 2);
        }
        if (v > 1.0)
            return Rifiuta(2);
        Riformatta(c.FattoreAssorbimento, "0.00");
        return {};
    }
    case C::txtTrasmittanzaCass: {
        if (tipo == Speciale && c.TipoSpeciale != Cassonetto)
            return {};
        const double v = Numero(c.TrasmittanzaCassonetto);
        if (v == 0.0) {
            // With the table origin the box is locked, so the user cannot type the missing value
            // there; the focus goes to the origin list instead.
            if (c.OrigineCassonetti == 0) {
                EsitoRegolaStruttura e = Rifiuta(7);
                e.FuocoOrigineCassonetti = true;
                return e;
            }
            return Rifiuta(1);
        }
        if (v > 7.0)
            return Rifiuta(2);
        Riformatta(c.TrasmittanzaCassonetto, "0.000");
        return {};
    }
    case C::cboClasseUm:
        // OrigineDatiPressInt decides which boxes are tested: 0 takes ClasseUm, 1 takes UmRel, 2
        // takes RicambioCost and V, 3 takes V, Ric1 and Ric2. With 4 none of these is tested.
        if (!c.CancelloIgrometrico() || c.OrigineDatiPressInt != 0)
            return {};
        return igrometrico(c.ClasseUm < 0 ? Rifiuta(1) : EsitoRegolaStruttura{});
    case C::txtUmRel:
        if (!c.CancelloIgrometrico() || c.OrigineDatiPressInt != 1)
            return {};
        return igrometrico(ZeroOltre(Numero(c.UmRel), 100.0));
    case C::txtRicambioCost:
        if (!c.CancelloIgrometrico() || c.OrigineDatiPressInt != 2)
            return {};
        return igrometrico(ZeroOltre(Numero(c.RicambioCost), 20.0));
    case C::txtV:
        if (!c.CancelloIgrometrico() || (c.OrigineDatiPressInt != 2 && c.OrigineDatiPressInt != 3))
            return {};
        return igrometrico(Numero(c.V) == 0.0 ? Rifiuta(1) : EsitoRegolaStruttura{});
    case C::txtRic1:
    case C::txtRic2: {
        if (!c.CancelloIgrometrico() || c.OrigineDatiPressInt != 3)
            return {};
        QString& testo = campo == C::txtRic1 ? c.Ric1 : c.Ric2;
        if (Numero(testo) != 0.0)
            return {};
        // The default is written together with the refusal, so the user sees the proposed number
        // and a second run accepts it.
        testo = mGlobal::TestoNumeroLocale(campo == C::txtRic1 ? 0.2 : 0.04);
        return igrometrico(Rifiuta(1));
    }
    case C::txtUmCritica: {
        if (!c.CancelloIgrometrico() || c.StrutturaLeggera)
            return {};
        const EsitoRegolaStruttura e = ZeroOltre(Numero(c.UmCritica), 100.0);
        // Only a zero is replaced by the default; a value above 100 stays in the box for the user
        // to correct.
        if (e.Rifiutato && e.Codice == 1)
            c.UmCritica = QStringLiteral("80");
        return igrometrico(e);
    }
    case C::txtMediaTemp:
        if (!c.CancelloIgrometrico() || !c.StrutturaLeggera)
            return {};
        // Only a lower bound is tested: -40 itself passes, and so does an empty box, which reads
        // as 0.
        return igrometrico(Numero(c.MediaTemp) < -40.0 ? Rifiuta(1) : EsitoRegolaStruttura{});
    case C::cboTipoPonteTermico:
        return tipo == PonteTermico && c.OrigineDatiPonteTermico != 1 && c.TipoPonteTermico < 0 ? Rifiuta(1)
                                                                                                : EsitoRegolaStruttura{};
    case C::cboDimensioni:
        return tipo == PonteTermico && c.OrigineDatiPonteTermico != 1 && c.Dimensioni < 0 ? Rifiuta(1)
                                                                                          : EsitoRegolaStruttura{};
    case C::TxtTrasmittanzaPT: {
        if (tipo != PonteTermico || c.OrigineDatiPonteTermico != 1)
            return {};
        const double v = Numero(c.TrasmittanzaPT);
        // Zero and negative values are valid for a thermal bridge, so only the size is limited;
        // both -99 and 99 pass.
        if (v < -99.0 || v > 99.0)
            return Rifiuta(2);
        Riformatta(c.TrasmittanzaPT, "0.000");
        return {};
    }
    case C::txtDR:
        // Zero is accepted, meaning no added resistance; the limit of 1.0 applies only to a value
        // typed by hand.
        return trasparente && c.OrigineTapparelle == 1 && Numero(c.DR) > 1.0 ? Rifiuta(2) : EsitoRegolaStruttura{};
    case C::txtEmissivita: {
        if (!trasparente)
            return {};
        const double v = Numero(c.Emissivita);
        // Both ends are excluded, so 0, 1 and an empty box are all refused with message 2, while
        // the default 0.837 passes.
        return v > 0.0 && v < 1.0 ? EsitoRegolaStruttura{} : Rifiuta(2);
    }
    case C::cboTipotapparella:
        return trasparente && c.Tapparelle && c.OrigineTapparelle == 0 && c.TipoTapparella < 0 ? Rifiuta(1)
                                                                                              : EsitoRegolaStruttura{};
    case C::cboPermeabilita:
        return trasparente && c.Tapparelle && c.OrigineTapparelle == 0 && c.Permeabilita < 0 ? Rifiuta(1)
                                                                                            : EsitoRegolaStruttura{};
    case C::txtFShut:
        return trasparente && c.Tapparelle ? ZeroOltre(Numero(c.FShut), 1.0) : EsitoRegolaStruttura{};
    case C::txtggl:
        // With the table origin g is not tested here; the cboTipoVetro rule then asks for the
        // glazing type that supplies it.
        return trasparente && c.OrigineGgln != 0 ? ZeroOltre(Numero(c.Ggl), 1.0) : EsitoRegolaStruttura{};
    case C::cboTipoVetro: {
        if (!trasparente || c.OrigineGgln == 1 || c.TipoVetro >= 0)
            return {};
        EsitoRegolaStruttura e = Rifiuta(1);
        e.ApriApportiSolari = true;
        return e;
    }
    case C::txtDescrizione1:
    case C::txtG:
    case C::txtDistanzaTelai:
        return {};
    }
    // Reached only by a value outside the enumeration, since each field has its own case.
    return {};
}

// The pointer refers to a member of the record passed in, so it must not outlive that record, and
// writing through it changes the box directly.
QString* TestoNumero(ComponenteEditor& c, CampoStruttura campo)
{
    using C = CampoStruttura;
    switch (campo) {
    case C::txtRsi: return &c.Rsi;
    case C::txtRse: return &c.Rse;
    case C::txtFattoreAssorbimentoSolare1: return &c.FattoreAssorbimento;
    case C::txtTrasmittanzaCass: return &c.TrasmittanzaCassonetto;
    case C::txtUmRel: return &c.UmRel;
    case C::txtRicambioCost: return &c.RicambioCost;
    case C::txtG: return &c.G;
    case C::txtV: return &c.V;
    case C::txtRic1: return &c.Ric1;
    case C::txtRic2: return &c.Ric2;
    case C::txtUmCritica: return &c.UmCritica;
    case C::txtMediaTemp: return &c.MediaTemp;
    case C::TxtTrasmittanzaPT: return &c.TrasmittanzaPT;
    case C::txtDR: return &c.DR;
    case C::txtEmissivita: return &c.Emissivita;
    case C::txtFShut: return &c.FShut;
    case C::txtggl: return &c.Ggl;
    case C::txtDistanzaTelai: return &c.DistanzaTelai;
    // These fields hold no number. With no default label in the switch, a compiler can warn when a
    // new field is left out.
    case C::txtCodice:
    case C::txtDescrizione:
    case C::txtDescrizione1:
    case C::cboComponente:
    case C::cboSpeciali:
    case C::cboGiacitura:
    case C::cboClasseUm:
    case C::cboTipoPonteTermico:
    case C::cboDimensioni:
    case C::cboTipotapparella:
    case C::cboPermeabilita:
    case C::cboTipoVetro:
        break;
    }
    return nullptr;
}

void SvuotaZeroRifiutato(ComponenteEditor& c, CampoStruttura campo)
{
    QString* testo = TestoNumero(c, campo);
    if (!testo)
        return;
    // This reader can report that a text is not a number, which Numero would turn into 0; such a
    // text is left for the user to see.
    const std::optional<double> v = mGlobalFunctions::LeggiNumeroUtente(testo->trimmed());
    if (!v || *v != 0.0)
        return;
    // The rule may write into the record (a default after a refusal): it
    // runs on a copy.
    AmbienteRegole ambiente;
    // FattoreDaColore stays unset, so the absorption rule runs here without looking for a
    // proposal.
    ambiente.ValidazioneInCorso = true;
    ComponenteEditor prova = c;
    // On a window an emissivity of 0 is refused and its box is cleared; an Rse of 0.00 at position
    // 6 is accepted and stays.
    if (ValidaCampoStruttura(prova, campo, ambiente).Rifiutato)
        testo->clear();
}

// Walks the fields by number, so txtDistanzaTelai must remain the last enumerator and the values
// must stay consecutive; a field added after it would be skipped.
void SvuotaZeriRifiutati(ComponenteEditor& c)
{
    // The rules only read the other boxes as numbers, and an empty box reads
    // 0 as well: the order of the boxes does not matter.
    for (int i = 0; i <= static_cast<int>(CampoStruttura::txtDistanzaTelai); ++i)
        SvuotaZeroRifiutato(c, static_cast<CampoStruttura>(i));
}

QList<CampoStruttura> CampiDaVerificare(const ComponenteEditor& c, bool progetto)
{
    using C = CampoStruttura;
    if (c.TipoComponente < 0)
        return {};
    // The order of this list is the order of the checks, so it decides which refusal a caller that
    // stops at the first one reports.
    QList<C> campi{C::txtCodice, C::txtDescrizione, C::cboComponente, C::cboSpeciali};
    switch (c.TipoComponente) {
    case Opaco:
        campi << C::cboGiacitura << C::txtRsi << C::txtRse << C::txtFattoreAssorbimentoSolare1;
        // These are listed whether or not the condensation check is ticked; their rules accept
        // them at once when CancelloIgrometrico is false.
        if (progetto)
            campi << C::cboClasseUm << C::txtUmRel << C::txtRicambioCost << C::txtRic1 << C::txtRic2 << C::txtG
                  << C::txtV << C::txtUmCritica << C::txtMediaTemp;
        break;
    case Trasparente:
        campi << C::cboGiacitura << C::txtRsi << C::txtRse << C::cboTipotapparella << C::cboPermeabilita
              << C::txtFShut << C::txtDR << C::cboTipoVetro << C::txtggl;
        if (progetto)
            campi << C::cboClasseUm << C::txtUmRel << C::txtRicambioCost << C::txtG << C::txtV << C::txtRic1
                  << C::txtRic2 << C::txtUmCritica << C::txtMediaTemp;
        break;
    case PonteTermico:
        campi << C::cboTipoPonteTermico << C::cboDimensioni;
        break;
    case Speciale:
        if (c.TipoSpeciale == Cassonetto)
            campi << C::txtFattoreAssorbimentoSolare1 << C::txtTrasmittanzaCass;
        break;
    default:
        break;
    }
    return campi;
}

bool GiacituraRichiesta(const ComponenteEditor& c)
{
    const bool conPosizione = c.TipoComponente == Opaco || c.TipoComponente == Trasparente ||
                              (c.TipoComponente == Speciale && c.TipoSpeciale == Pavimento);
    if (!conPosizione)
        return false;
    if (c.VerificaTrasmittanza)
        return true;
    // A floor needs a position only for the transmittance check, handled above. The condensation
    // check alone does not require one for any kind.
    return c.TipoComponente != Speciale && (c.VerificaMassa || c.VerificaTrasmPeriodica);
}

EsitoSerramentoManuale VerificaSerramentoManuale(int tipoSerramento, const std::function<QString(int, int)>& cella)
{
    // Only a double window has a second row to test; single and coupled ones stop at row 2. With
    // type 1, a valid row 2 and an empty area in row 3, the answer is row 3, column 1.
    const int ultima = tipoSerramento == 1 ? 3 : 2;
    for (int riga = 2; riga <= ultima; ++riga) {
        // A glass area or a transmittance must be a positive number.
        if (mGlobalFunctions::LeggiNumeroLocale(cella(riga, 1)) <= 0.0)
            return {riga, 1, QStringLiteral("Inserire l'area del vetro!")};
        if (mGlobalFunctions::LeggiNumeroLocale(cella(riga, 9)) <= 0.0)
            return {riga, 9, QStringLiteral("Inserire la trasmittanza del serramento!")};
    }
    return {};
}

// --- Panel arrangement ---------------------------------------------------------------

DisposizioneStruttura DisponiPannelli(const ComponenteEditor& c, bool progetto, double limiteIrradianza)
{
    // All the flags start false and each kind turns on its own, so a record without a kind gets
    // only the default titles and the three origin-driven rows set below.
    DisposizioneStruttura d;
    d.TitoloScheda0 = d.TitoloScheda1 = QStringLiteral("Dati serramento");
    d.TitoloRisultati = QStringLiteral(" Risultati e verifiche");
    d.crnTipoTapparella = c.OrigineTapparelle == 0;
    d.crnTipoVetro = c.OrigineGgln == 0;
    d.crnUNIPT = c.OrigineDatiPonteTermico == 0;

    const bool stratigrafia = c.OrigineDatiOpaco != 1;
    const bool analitica = c.OrigineDatiFinestrati != 1;
    const bool unaVerifica =
        c.VerificaTrasmittanza || c.VerificaTrasmPeriodica || c.VerificaMassa || c.VerificaCondensa;

    switch (c.TipoComponente) {
    case Opaco:
        d.crnOriginedatiOpaco = d.crnGiacitura = true;
        d.GBoxRs = stratigrafia;
        d.GBoxVerifiche = progetto;
        d.crnOpaco = d.GBoxFattoreSolare = true;
        d.TabComposizione = stratigrafia;
        // Leaves out manual opaque data just as CancelloIgrometrico does; the window case below
        // has no such condition, again in step with that gate.
        d.TabVerificaIgrometrica = progetto && c.VerificaCondensa && stratigrafia;
        d.GBoxRisultati = true;
        d.vsVerifiche = progetto && unaVerifica;
        // With manual data there is nothing to calculate, so the results grid becomes the input
        // and its title changes to match.
        d.RisultatiModificabili = !stratigrafia;
        if (!stratigrafia)
            d.TitoloRisultati = QStringLiteral(" Dati componente");
        // A threshold of exactly 0 hides the first check column; the default of 1.0 shows it.
        d.Colonna1 = limiteIrradianza != 0.0;
        d.Colonna2 = true;
        d.Colonna3 = stratigrafia;
        break;
    case Trasparente:
        d.crnSerramentoDoppio = d.crnGiacitura = true;
        d.crnDistanzaTelai = c.TipoSerramento == 1 || c.TipoSerramento == 2;
        d.GBoxRs = analitica;
        d.GBoxVerifiche = progetto;
        d.TabSerramenti = analitica;
        // The second sheet follows the distance row: both exist only when there are two frames or
        // two panes.
        d.SecondaScheda = d.crnDistanzaTelai;
        d.TabResTapparelle = d.TabApportiSolari = true;
        d.TabVerificaIgrometrica = progetto && c.VerificaCondensa;
        d.GBoxRisultati = true;
        d.vsVerifiche = progetto && unaVerifica;
        d.RisultatiModificabili = !analitica;
        if (!analitica)
            d.TitoloRisultati = QStringLiteral(" Dati componente");
        d.Colonna3 = analitica;
        if (c.TipoSerramento == 1) {
            d.TitoloScheda0 = QStringLiteral("Dati serramento interno");
            d.TitoloScheda1 = QStringLiteral("Dati serramento esterno");
            d.EtichettaDistanza = QStringLiteral("Distanza tra i due telai [mm]");
        } else if (c.TipoSerramento == 2) {
            // The first sheet keeps the title set at the top, because only the outer pane needs
            // one of its own here.
            d.TitoloScheda1 = QStringLiteral("Dati vetro esterno");
            d.EtichettaDistanza = QStringLiteral("Distanza tra i due vetri [mm]");
        }
        break;
    case PonteTermico:
        d.fraPT = true;
        break;
    case Speciale:
        d.crnSpeciali = true;
        if (c.TipoSpeciale == Pavimento) {
            d.crnTipoPavimento = true;
            d.GBoxVerifiche = progetto;
            d.TabPavimenti = true;
            // Unlike opaque components and windows, a floor shows the checks panel even outside
            // the project's editor and with no check ticked.
            d.GBoxRisultati = d.vsVerifiche = true;
        } else if (c.TipoSpeciale == Cassonetto) {
            d.crnOpaco = d.GBoxFattoreSolare = d.GBoxTrasmittanzaCass = true;
        }
        break;
    default:
        break;
    }
    return d;
}

// --- Standard-table answers ----------------------------------------------------------

bool RispostaProspetto(ComponenteEditor& c, DestinazioneProspetto destinazione, const QString& testo)
{
    const QStringList campi = testo.split(QStringLiteral("?vlx?"));
    switch (destinazione) {
    case DestinazioneProspetto::txtDR: {
        int tipo = -1, permeabilita = -1;
        // Everything is checked before the first write, so a bad answer cannot leave DR changed
        // with the old shutter kind. The size test must come first, as it protects the accesses to
        // campi[1] and campi[2]. For example, "0,22?vlx?3?vlx?1" sets DR to 0.22, TipoTapparella
        // to 3 and Permeabilita to 1, if both indices are in their lists.
        if (campi.size() < 3 || !IndiceLista(campi[1], mListeStrutture::ListaTipiTapparella().size(), tipo) ||
            !IndiceLista(campi[2], mListeStrutture::ListaPermeabilitaTapparella().size(), permeabilita))
            return false;
        c.DR = Formato(NumeroProspetto(campi[0]), "0.00");
        c.TipoTapparella = tipo;
        c.Permeabilita = permeabilita;
        return true;
    }
    case DestinazioneProspetto::txtggl: {
        int vetro = -1;
        if (campi.size() < 2 || !IndiceLista(campi[1], ModuloB::ListaTipiVetro().size(), vetro))
            return false;
        // g comes from the answer itself and not from GVetro, so the box shows the picked value,
        // with the type stored beside it.
        c.Ggl = Formato(NumeroProspetto(campi[0]), "0.00");
        c.TipoVetro = vetro;
        return true;
    }
    case DestinazioneProspetto::cboTipoPonteTermico: {
        int famiglia = -1;
        if (!IndiceLista(testo, mArrayCombo1::ListaTipiPonteTermico().size(), famiglia))
            return false;
        c.TipoPonteTermico = famiglia;
        return true;
    }
    case DestinazioneProspetto::txtRsi:
    case DestinazioneProspetto::txtRse: {
        int conteggio = -1;
        // The first field counts the numbers that follow. The bound of 3 lets 0 to 2 through, and
        // 0 then falls to the final refusal.
        if (campi.size() < 2 || !IndiceLista(campi[0], 3, conteggio))
            return false;
        // Two numbers fill both boxes whichever one asked: "2?vlx?0.13?vlx?0.04" sets Rsi to 0.13
        // and Rse to 0.04.
        if (conteggio == 2) {
            if (campi.size() < 3)
                return false;
            c.Rsi = Formato(NumeroProspetto(campi[1]), "0.00");
            c.Rse = Formato(NumeroProspetto(campi[2]), "0.00");
            return true;
        }
        if (conteggio == 1) {
            // A single number goes only to the box that asked, and the other resistance keeps its
            // text.
            QString& bersaglio = destinazione == DestinazioneProspetto::txtRsi ? c.Rsi : c.Rse;
            bersaglio = Formato(NumeroProspetto(campi[1]), "0.00");
            return true;
        }
        return false;
    }
    case DestinazioneProspetto::txtTrasmittanzaCass:
        // This target and the one below carry no list index, so there is nothing to refuse: the
        // leading number is written and the answer is true.
        c.TrasmittanzaCassonetto = Formato(NumeroProspetto(testo), "0.000");
        return true;
    case DestinazioneProspetto::Altro:
        c.FattoreAssorbimento = Formato(NumeroProspetto(testo), "0.00");
        return true;
    }
    return false;
}
