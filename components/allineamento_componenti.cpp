// Recalculation of every component of the project: opaque components from
// their layers and the current materials archives, windows from their panes,
// gaps and sashes, slab-on-ground floors; then their law checks.

#include "components/allineamento.h"
#include "components/allineamento_comune.h"
#include "components/allineamento_passi.h"
#include "components/calcolo_componente.h"

#include "components/physics/stratigrafia.h"
#include "components/physics/vetri_en673.h"
#include "document/testi_memorizzati.h"

#include <QHash>
#include <QList>

#include <optional>
#include <vector>

using namespace mAllineamentoStrutture::Comune;
using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

namespace mAllineamentoStrutture {

namespace Passi {

// Common wording for a component that cannot be calculated. The optional detail, usually the error
// text of a calculation, is appended after a space; without it the sentence ends at the
// exclamation mark.
void ComponenteNonDefinito(AmbienteAllineamento& ambiente, const QString& codice, const QString& dettaglio)
{
    QString testo = QStringLiteral("Il componente ") + codice + QStringLiteral(" non è correttamente definito!");
    if (!dettaglio.isEmpty())
        testo += u' ' + dettaglio;
    Errore(ambiente.Messaggi, testo);
}

} // namespace Passi

namespace {

using Passi::ComponenteNonDefinito;

// --- Opaque components ----------------------------------------------------------

// One archive layer: the material's current data fill the layer record and
// are written back into the layer element.
bool StratoDaArchivio(AmbienteAllineamento& a, const XmlNode& layer, const QString& codice, StratoStratigrafia& st)
{
    XmlNode materiale;
    // An unknown code posts two messages: the first names the material, the second the component
    // that uses it, since the material alone would not tell the user where to look.
    if (!CercaMateriale(materiale, st.CodiceMateriale, a.Archivi)) {
        Errore(a.Messaggi, QStringLiteral("Il materiale ") + st.CodiceMateriale + QStringLiteral(" non esiste in archivio!"));
        ComponenteNonDefinito(a, codice);
        return false;
    }
    auto testo = [&](const char* tag) { return materiale.GetChildContent(QLatin1String(tag)); };
    st.Categoria = testo("Categoria");
    st.Densita = Singolo(testo("Massa_Volumica"));
    const double spessoreMateriale = Numero(testo("Spessore"));
    // A positive thickness in the archive overrides the layer's own. With 0.12 in the archive and
    // 0.10 in the layer, 0.12 is used and written back below; with 0 in the archive, the layer
    // keeps 0.10.
    st.Spessore = spessoreMateriale > 0.0 ? spessoreMateriale : Numero(layer.GetChildContent(QStringLiteral("Spessore")));
    const float conduttivitaMateriale = Singolo(testo("ConduttivitaCalcolo"));
    st.Conduttanza = Singolo(testo("Conduttanza"));
    // A material without conductivity is described by its conductance, and an equivalent
    // conductivity is derived from it: conductance 5 with thickness 0.2 gives 1.0. It depends on
    // the thickness, which therefore has to be settled first.
    st.Conduttivita = conduttivitaMateriale == 0.0f ? static_cast<float>(st.Conduttanza * st.Spessore)
                                                    : conduttivitaMateriale;
    st.CapacitaTermica = Singolo(testo("Capacita_Termica_Specifica"));
    st.Intonaco = Vero(testo("Intonaco"));
    double mu = Numero(testo("ResVapDry"));
    LeggiMuMateriale(materiale, mu);
    st.Mu = mu;
    // The material's own conductivity: a conductance layer has its resistance from the conductance.
    st.Resistenza = CalcolaResistenzaStrato(conduttivitaMateriale, st.Conduttanza, st.Spessore);

    // From here on the layer element is rewritten. The conductivity stored is the material's own,
    // so a conductance layer keeps 0 there, while the equivalent value lives only in the record
    // handed to the calculation.
    layer.UpdateChildContent(QStringLiteral("Categoria"), st.Categoria);
    layer.UpdateChildContent(QStringLiteral("Descrizione"), testo("Descrizione"));
    layer.UpdateChildContent(QStringLiteral("Intonaco"), st.Intonaco ? QStringLiteral("True") : QStringLiteral("False"));
    // As the layer grid shows it: a fourth decimal (EPS 0.0375) is kept beside the resistance it gives.
    Scrivi(layer, QStringLiteral("ConduttivitaCalcolo"), conduttivitaMateriale,
           mCalcoloComponente::FormatoConduttivita(conduttivitaMateriale));
    ScriviDoppio(layer, QStringLiteral("Spessore"), st.Spessore, "0.00000");
    Scrivi(layer, QStringLiteral("Conduttanza"), st.Conduttanza, "0.000");
    Scrivi(layer, QStringLiteral("Massa_Volumica"), st.Densita, "0.000");
    Scrivi(layer, QStringLiteral("Capacita_Termica"), st.CapacitaTermica, "0");
    layer.UpdateChildContent(QStringLiteral("ResVapDry"), mGlobal::TestoNumero(mu));
    ScriviDoppio(layer, QStringLiteral("Sd"), CalcolaSd(st.Spessore, mu), "0.00000");
    Scrivi(layer, QStringLiteral("Resistenza"), st.Resistenza, "0.000");
    return true;
}

// A layer described in the component itself ("#" code): read, not rewritten.
void StratoDelComponente(const XmlNode& layer, StratoStratigrafia& st)
{
    // No archive is consulted, so the figures stored in the layer are the sole source and a
    // changed material cannot affect it.
    auto numero = [&](const char* tag) { return Numero(layer.GetChildContent(QLatin1String(tag))); };
    st.Densita = static_cast<float>(numero("Massa_Volumica"));
    st.Spessore = numero("Spessore");
    st.Conduttivita = static_cast<float>(numero("ConduttivitaCalcolo"));
    st.Conduttanza = static_cast<float>(numero("Conduttanza"));
    // Unlike in StratoDaArchivio, the derived conductivity is in place before the resistance is
    // calculated and is what CalcolaResistenzaStrato receives. Conductance 5 and thickness 0.2
    // give conductivity 1.0.
    if (st.Conduttivita == 0.0f)
        st.Conduttivita = static_cast<float>(st.Conduttanza * st.Spessore);
    st.CapacitaTermica = static_cast<float>(numero("Capacita_Termica"));
    // A layer without the Intonaco element counts as not being plaster.
    st.Intonaco = layer.HasChildWithTag(QStringLiteral("Intonaco")) && Vero(layer.GetChildContent(QStringLiteral("Intonaco")));
    st.Mu = numero("ResVapDry");
    st.Resistenza = CalcolaResistenzaStrato(st.Conduttivita, st.Conduttanza, st.Spessore);
}

// Replaces the stored EN ISO 13786 results by those of this run: never two.
void SostituisciRisultati13786(const XmlNode& output, const XmlNode& doc13786)
{
    // Repeats until no such child is left, so a component that holds several stored copies also
    // ends up with one at most.
    const QString tag = QStringLiteral("Risultati_13786");
    while (output.RemoveChild(tag)) {
    }
    // If the calculation left no Output in the exchange document, the function ends here with the
    // old results already removed.
    const XmlNode risultati = doc13786.GetChildWithTag(QStringLiteral("Output"));
    if (!risultati)
        return;
    // Renamed before insertion, because the component already has an Output of its own and the
    // results must be found under a different tag.
    risultati.SetTag(tag);
    // The position is worked out after the removals above, which may have shifted the children.
    // RicalcolaOpaco has already checked that this node exists.
    const XmlNode ptt = output.GetChildWithTag(QStringLiteral("Periodic_Thermal_Transmittance"));
    output.InsertChildTreeAfter(mCalcolo::PosizioneNodo(QStringLiteral("Periodic_Thermal_Transmittance"), ptt) - 1,
                                risultati);
}

// Works in two ways. With origin 1 it rebuilds the layer list, runs the dynamic calculation,
// stores the results and, if requested, runs the hygrometric check. With another origin it reads
// the stored results. Both ways end in VerificheLeggeOpaco, whose answer is the result. A false
// return can leave layers already rewritten, since each archive layer is written as it is read.
bool RicalcolaOpaco(AmbienteAllineamento& a, const XmlNode& struttura, const QString& codice, const QString& tipo,
                    const XmlNode& doc13786)
{
    const XmlNode dati = struttura.GetChildWithTag(QStringLiteral("Dati_Componente"));
    if (!dati) {
        ComponenteNonDefinito(a, codice);
        return false;
    }
    const XmlNode output = dati.GetChildWithTag(QStringLiteral("Output"));
    ValoriVerificaOpaco valori;
    valori.Origine = Codice(LeggiContenuto(dati, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")));
    // Only the law checks run for this component: neither its layers nor its stored results are
    // recalculated, and the materials archives are not read.
    if (valori.Origine != 1) {
        // Results typed by the user (or no origin chosen): the stored ones.
        valori.Trasmittanza = mGlobal::ArrotondaBancario(SingoloFiglio(output, QStringLiteral("Trasmittanza_Termica")), 3);
        valori.MassaSuperficiale = SingoloFiglio(output, QStringLiteral("Massa_Superficiale"));
        valori.TrasmittanzaPeriodica = Singolo(LeggiContenuto(output, QStringLiteral("Periodic_Thermal_Transmittance"),
                                                              QStringLiteral("Value")));
        return VerificheLeggeOpaco(a.Verifiche, struttura, codice, tipo, valori);
    }

    XmlNode layer = TrovaNodo(dati, QStringLiteral("Layers"), QStringLiteral("Layer"));
    // TrovaNodo gives the first layer, so a null node means there is nothing to calculate; the
    // message asks for at least one material.
    if (!layer) {
        Errore(a.Messaggi, QStringLiteral("Il componente ") + codice
                               + QStringLiteral(" non è correttamente definito! Inserire almeno un materiale."));
        return false;
    }
    // Checked before anything is written, so a malformed component is not half rewritten.
    if (!output || !output.GetChildWithTag(QStringLiteral("Periodic_Thermal_Transmittance"))) {
        Errore(a.Messaggi, QStringLiteral("E' stata rilevata un'incongruenza nell'elaborazione del componente con codice: ")
                               + codice
                               + QStringLiteral("! Verificare i dati inseriti ed eseguire il salvataggio del componente."));
        return false;
    }

    DatiStratigrafia stratigrafia;
    QStringList elenco;
    // Walks the siblings of the first layer in document order and skips other tags. That order is
    // the one the calculation receives.
    for (; layer; layer = layer.NextSibling()) {
        if (!layer.TagEquals(QStringLiteral("Layer")))
            continue;
        StratoStratigrafia st;
        st.CodiceMateriale = layer.GetChildContent(QStringLiteral("Codice"));
        // A code starting with "#" marks a layer described in the component itself. Any other
        // code, an empty one included, is searched for in the archives and fails if absent.
        if (!st.CodiceMateriale.startsWith(u'#')) {
            if (!StratoDaArchivio(a, layer, codice, st))
                return false;
        } else {
            StratoDelComponente(layer, st);
        }
        // Must come before the next line, which moves the record away and may leave its texts
        // empty. The text carries what the condensation check needs from the layer.
        elenco.append(TestoStratoCondensa(st.CodiceMateriale, st.Spessore, st.Mu, st.Conduttanza, st.Conduttivita));
        stratigrafia.Strati.push_back(std::move(st));
    }
    // The surface resistances come from the component's data, not from its Output, where they are
    // copied again with the results.
    stratigrafia.Rsi = SingoloFiglio(dati, QStringLiteral("Rsi"));
    stratigrafia.Rse = SingoloFiglio(dati, QStringLiteral("Rse"));

    RisultatiStratigrafia r;
    QString errore;
    // The areal heat capacities go into the zones' thermal capacity: a
    // component whose dynamic characteristics cannot be computed stops here
    // instead of handing on zeros.
    if (!CalcolaCaratteristicheDinamiche(stratigrafia, r, a.Archivi, doc13786, &errore)) {
        ComponenteNonDefinito(a, codice, errore);
        return false;
    }

    // Results are written only once the calculation has succeeded: a failure above leaves the
    // component's stored Output as it was, although its layers may be new.
    ScriviDoppio(output, QStringLiteral("Spessore"), r.SpessoreTotale, "0.00000");
    Scrivi(output, QStringLiteral("Massa_Superficiale"), r.MassaSuperficiale, "0.000");
    Scrivi(output, QStringLiteral("Massa_Frontale"), r.MassaFrontale, "0.000");
    Scrivi(output, QStringLiteral("Massa_Totale"), r.MassaTotale, "0.000");
    Scrivi(output, QStringLiteral("Rsi"), stratigrafia.Rsi, "0.000");
    Scrivi(output, QStringLiteral("Resistenza_Materiali"), r.SommaResistenze, "0.000");
    Scrivi(output, QStringLiteral("Rse"), stratigrafia.Rse, "0.000");
    Scrivi(output, QStringLiteral("Resistenza"), r.ResistenzaTotale, "0.000");
    Scrivi(output, QStringLiteral("Trasmittanza_Termica"), r.Trasmittanza, "0.000");
    const XmlNode capacita = Figlio(output, QStringLiteral("Capacita_Termica_Specifica"));
    Scrivi(capacita, QStringLiteral("Internal"), r.CapacitaTermicaInterna, "0.000");
    Scrivi(capacita, QStringLiteral("External"), r.CapacitaTermicaEsterna, "0.000");
    const XmlNode ptt = output.GetChildWithTag(QStringLiteral("Periodic_Thermal_Transmittance"));
    Scrivi(ptt, QStringLiteral("Value"), r.TrasmittanzaPeriodica, "0.000");
    Scrivi(ptt, QStringLiteral("DecrementFactor"), r.FattoreAttenuazione, "0.000");
    Scrivi(ptt, QStringLiteral("TimeShift"), r.Sfasamento, "0.000");
    // Runs after the Periodic_Thermal_Transmittance values are written, and uses that same node to
    // find its place in the Output.
    SostituisciRisultati13786(output, doc13786);

    if (Vero(LeggiContenuto(dati, QStringLiteral("Verifiche"), QStringLiteral("Verifica_Igrometrica")))) {
        // VerificaIgrometrica wants the outermost layer first, while the component lists them the
        // other way round: layers A, B, C are handed over as C, B, A.
        QStringList esternoPrima;
        for (qsizetype i = elenco.size() - 1; i >= 0; --i)
            esternoPrima.append(elenco[i]);
        // A copy, because VerificaIgrometrica rounds its argument in place and the calculated sum
        // should stay as it is.
        float resistenza = r.SommaResistenze;
        VerificaIgrometrica(a, struttura, resistenza, esternoPrima);
    }

    // The law checks receive the figures of this run directly, not the texts just written with 3
    // decimals.
    valori.Trasmittanza = r.Trasmittanza;
    valori.MassaSuperficiale = r.MassaSuperficiale;
    valori.TrasmittanzaPeriodica = r.TrasmittanzaPeriodica;
    return VerificheLeggeOpaco(a.Verifiche, struttura, codice, tipo, valori);
}

// --- Windows --------------------------------------------------------------------------

// The highest pane count a glazing of the editor can have.
constexpr int MassimoLastre = 3;

// Working data of one window, passed through the functions below so that each can read the
// component and name it in a message. It holds a reference to the environment, so it must not
// outlive the call that created it. The member output stays null until the component's data are
// known to exist.
struct Finestra
{
    AmbienteAllineamento& a;
    QString codice;
    XmlNode dati;
    XmlNode output;
    float rsi = 0.0f;
    float rse = 0.0f;
};

// Origin 1 means that the glazing is calculated from its panes; the callers treat other values as
// a typed transmittance, and CalcolaFinestra also tests for 2.
int OrigineVetro(const Finestra& f, const QString& sezione)
{
    return Codice(LeggiContenuto(f.dati, sezione, QStringLiteral("Vetro"), QStringLiteral("Origine_Dei_Dati"),
                                 QStringLiteral("Codice")));
}

int NumeroLastre(const Finestra& f, const QString& sezione)
{
    return Codice(LeggiContenuto(f.dati, sezione, QStringLiteral("Numero_Lastre")));
}

// The glazing U of a sash: computed from its panes and gaps (origin 1, to 3
// decimals, written back) or as typed. `emissivitaUltima` is the emissivity of
// the last pane of a computed glazing.
std::optional<float> UgSezione(Finestra& f, const QString& sezione, float* emissivitaUltima = nullptr)
{
    const XmlNode vetro = TrovaNodo(f.dati, sezione, QStringLiteral("Vetro"));
    // For a typed glazing the function returns here, before the optional emissivity is touched. A
    // caller that asked for it must supply its own value in that case.
    if (OrigineVetro(f, sezione) != 1)
        return SingoloFiglio(vetro, QStringLiteral("Trasmittanza_Termica"));

    const int n = NumeroLastre(f, sezione);
    // The count comes from stored text and drives the loops below, so it is bounded first: 0 would
    // leave no last pane for emissivita.back(), and 4 exceeds MassimoLastre.
    if (n < 1 || n > MassimoLastre) {
        ComponenteNonDefinito(f.a, f.codice, QStringLiteral("Numero di lastre non valido (") + sezione + QStringLiteral(")."));
        return std::nullopt;
    }
    std::vector<float> conduttivita, spessori, emissivita, intercapedini;
    std::vector<int> gas;
    // Pane and gap tags are numbered from 1. A count of 3 needs Vetro_1 to Vetro_3 and, in the
    // second loop, Intercapedine_1 and Intercapedine_2; a missing one ends the calculation with a
    // message.
    for (int i = 1; i <= n; ++i) {
        const XmlNode lastra = vetro.GetChildWithTag(QStringLiteral("Vetro_") + QString::number(i));
        if (!lastra) {
            ComponenteNonDefinito(f.a, f.codice, QStringLiteral("Manca la lastra ") + QString::number(i)
                                                     + QStringLiteral(" (") + sezione + QStringLiteral(")."));
            return std::nullopt;
        }
        const QString codiceVetro = lastra.GetChildContent(QStringLiteral("Codice"));
        float lambda = SingoloFiglio(lastra, QStringLiteral("ConduttivitaCalcolo"));
        // A pane without a material code keeps its stored conductivity. The test is needed because
        // LeggiConduttivitaVetro answers false to an empty code, which would be taken for an
        // error.
        if (!codiceVetro.isEmpty()) {
            if (!LeggiConduttivitaVetro(codiceVetro, lambda, f.a.Archivi, f.a.Messaggi)) {
                ComponenteNonDefinito(f.a, f.codice);
                return std::nullopt;
            }
            // The element gets 3 decimals, but the calculation below goes on with the archive
            // value as read.
            Scrivi(lastra, QStringLiteral("ConduttivitaCalcolo"), lambda, "0.000");
        }
        conduttivita.push_back(lambda);
        spessori.push_back(SingoloFiglio(lastra, QStringLiteral("Spessore")));
        emissivita.push_back(SingoloFiglio(lastra, QStringLiteral("Emissivita_Superficie_Esterna")));
    }
    // One gap fewer than the panes, so single glazing skips this loop and passes empty gap and gas
    // lists to CalcolaUg.
    for (int j = 1; j < n; ++j) {
        const XmlNode gap = vetro.GetChildWithTag(QStringLiteral("Intercapedine_") + QString::number(j));
        if (!gap) {
            ComponenteNonDefinito(f.a, f.codice, QStringLiteral("Manca l'intercapedine ") + QString::number(j)
                                                     + QStringLiteral(" (") + sezione + QStringLiteral(")."));
            return std::nullopt;
        }
        intercapedini.push_back(SingoloFiglio(gap, QStringLiteral("Spessore")));
        QString nomeGas = gap.GetChildContent(QStringLiteral("Tipo_Gas"));
        gas.push_back(TrovaIndiceGas(nomeGas));
    }
    QString errore;
    const std::optional<float> ug =
        CalcolaUg(f.rsi, f.rse, n, conduttivita, spessori, intercapedini, emissivita, gas, &errore);
    if (!ug) {
        ComponenteNonDefinito(f.a, f.codice, errore);
        return std::nullopt;
    }
    // From here on the glazing U is the one stored, to 3 decimals.
    const float arrotondato = Riletto(*ug, "0.000");
    Scrivi(vetro, QStringLiteral("Trasmittanza_Termica"), arrotondato, "0.000");
    // Set only after a successful calculation. The last pane is the one with the highest number,
    // so with 2 panes the value comes from Vetro_2.
    if (emissivitaUltima)
        *emissivitaUltima = emissivita.back();
    return arrotondato;
}

// The window U of a sash from its stored areas, frame, panel and spacer and a glazing U.
std::optional<float> UwSezione(Finestra& f, const QString& sezione, float ug)
{
    // Only the glazing transmittance is new; areas, perimeter, panel, frame and spacer figures are
    // those already stored in the Output section of the sash. Without that section there is
    // nothing to combine, and the window fails with a message.
    const XmlNode o = f.output.GetChildWithTag(sezione);
    if (!o) {
        ComponenteNonDefinito(f.a, f.codice, QStringLiteral("Mancano i risultati del serramento (") + sezione
                                                 + QStringLiteral(")."));
        return std::nullopt;
    }
    DatiSerramento d;
    d.Ag = SingoloFiglio(o, QStringLiteral("Ag"));
    d.Af = SingoloFiglio(o, QStringLiteral("Af"));
    d.Ap = SingoloFiglio(o, QStringLiteral("Ap"));
    d.Lg = SingoloFiglio(o, QStringLiteral("Lg"));
    d.Up = SingoloFiglio(o, QStringLiteral("Kp"));
    d.Uf = SingoloFiglio(o, QStringLiteral("Kf"));
    // AzzeraDistanziatore must have run before this for a sash with fewer than 2 panes, so that
    // the zero it writes is what gets read here.
    d.Psi = SingoloFiglio(o, QStringLiteral("Kl"));
    d.Ug = ug;
    return CalcolaUw(d);
}

void ScriviTrasmittanzaFinestra(const Finestra& f, float u, bool formaGenerale)
{
    if (formaGenerale)
        ScriviGenerale(f.output, QStringLiteral("Trasmittanza_Termica"), u);
    else
        Scrivi(f.output, QStringLiteral("Trasmittanza_Termica"), u, "0.000");
    // The resistance follows from the transmittance just stored: 1.25 gives 0.8. A transmittance
    // of 0 gives resistance 0 instead of a division by zero.
    Scrivi(f.output, QStringLiteral("Resistenza"), u != 0.0f ? 1.0f / u : 0.0f, "0.000");
}

// The total transmittance with the shutter closed part of the time.
bool CorrezioneChiusure(Finestra& f, float u, float& totale)
{
    // The added resistance is read from the Output and the closed fraction from the component's
    // data; both are left unchanged here.
    const float deltaR = SingoloFiglio(f.output, QStringLiteral("Resistenza_Termica_Aggiuntiva"));
    const float frazione = Singolo(LeggiContenuto(f.dati, QStringLiteral("Resistenza_Termica_Aggiuntiva"),
                                                  QStringLiteral("F_Shut")));
    totale = 0.0f;
    // A transmittance of 0 or less skips the correction, and the total is stored as 0.
    if (u > 0.0f) {
        const float chiusa = 1.0f / u + deltaR;
        // With u = 2 and an added resistance of 0.15 the closed window has 0.5 + 0.15 = 0.65,
        // which is valid. An added resistance of -0.5 would bring it to 0 and is refused. Written
        // as a negation, the test also refuses a value that is not a number.
        if (!(chiusa > 0.0f)) {
            ComponenteNonDefinito(f.a, f.codice, QStringLiteral("Resistenza termica aggiuntiva delle chiusure non valida."));
            return false;
        }
        totale = mGlobal::ArrotondaBancario(TrasmittanzaConChiusure(u, frazione, deltaR), 3);
    }
    Scrivi(f.output, QStringLiteral("Trasmittanza_Totale"), totale, "0.000");
    return true;
}

// With a single pane there is no spacer between panes, so its linear transmittance must not count
// in UwSezione. A missing section is passed over here and reported by UwSezione if the calculation
// gets that far.
void AzzeraDistanziatore(const Finestra& f, const QString& sezione)
{
    if (const XmlNode o = f.output.GetChildWithTag(sezione))
        o.UpdateChildContent(QStringLiteral("Kl"), QStringLiteral("0"));
}

// Recomputes the window; `ricalcolato` tells whether its results were rewritten.
bool CalcolaFinestra(Finestra& f, int tipoSerramento, bool& ricalcolato, float& totale)
{
    // Returning true with ricalcolato still false means that the stored results stand; totale is
    // then not set, and the caller has to read it from the component.
    ricalcolato = false;
    const QString singolo = QStringLiteral("Serramento");
    const QString interno = QStringLiteral("Serramento_Interno");
    const QString esterno = QStringLiteral("Serramento_Esterno");
    if (tipoSerramento == 1) {
        // Done before the origin is examined, so the stored spacer value is cleared for a single
        // pane even when the glazing is typed and nothing else is recalculated.
        if (NumeroLastre(f, singolo) < 2)
            AzzeraDistanziatore(f, singolo);
        // With a typed glazing the single window is left with the results it holds.
        if (OrigineVetro(f, singolo) != 1)
            return true;
        const std::optional<float> ug = UgSezione(f, singolo);
        if (!ug)
            return false;
        const std::optional<float> uw = UwSezione(f, singolo, *ug);
        if (!uw)
            return false;
        const XmlNode o = f.output.GetChildWithTag(singolo);
        Scrivi(o, QStringLiteral("Kg"), *ug, "0.000");
        Scrivi(o, QStringLiteral("Kw"), *uw, "0.000");
        ScriviTrasmittanzaFinestra(f, *uw, false);
        ricalcolato = true;
        return CorrezioneChiusure(f, *uw, totale);
    }
    // A window type other than 1, 2 or 3 is not an error: it keeps its stored results and still
    // reaches the law checks.
    if (tipoSerramento != 2 && tipoSerramento != 3)
        return true;
    // Both glazings typed leaves nothing to recalculate. If just one is typed the calculation goes
    // on, and UgSezione supplies the typed value for that sash and a calculated one for the other.
    if (OrigineVetro(f, interno) == 2 && OrigineVetro(f, esterno) == 2)
        return true;

    if (NumeroLastre(f, interno) < 2)
        AzzeraDistanziatore(f, interno);
    const std::optional<float> ugInterno = UgSezione(f, interno);
    if (!ugInterno)
        return false;
    // Only type 2 needs this for the outer sash: a coupled window goes through UwSezione with the
    // inner section alone, so the outer spacer is not read.
    if (tipoSerramento == 2 && NumeroLastre(f, esterno) < 2)
        AzzeraDistanziatore(f, esterno);
    float emissivita = 0.0f;
    // Remembered because UgSezione fills the emissivity only for a calculated glazing, and the
    // coupled window below needs to know whether it did.
    const bool esternoCalcolato = OrigineVetro(f, esterno) == 1;
    const std::optional<float> ugEsterno = UgSezione(f, esterno, &emissivita);
    if (!ugEsterno)
        return false;
    const float distanza = SingoloFiglio(f.dati, QStringLiteral("Distanza"));
    QString errore;

    if (tipoSerramento == 2) {
        // Each sash first gets its own window transmittance, and the two are then combined across
        // the distance between them. The inner results are written before the outer sash is
        // examined, so a failure there leaves them updated.
        const std::optional<float> uwInterno = UwSezione(f, interno, *ugInterno);
        if (!uwInterno)
            return false;
        const XmlNode oi = f.output.GetChildWithTag(interno);
        Scrivi(oi, QStringLiteral("Kg"), *ugInterno, "0.000");
        Scrivi(oi, QStringLiteral("Kw"), *uwInterno, "0.000");
        const std::optional<float> uwEsterno = UwSezione(f, esterno, *ugEsterno);
        if (!uwEsterno)
            return false;
        const XmlNode oe = f.output.GetChildWithTag(esterno);
        Scrivi(oe, QStringLiteral("Kg"), *ugEsterno, "0.000");
        Scrivi(oe, QStringLiteral("Kw"), *uwEsterno, "0.000");
        const std::optional<float> u = CalcolaDoppioSerramento(f.rsi, f.rse, *uwInterno, *uwEsterno, distanza, &errore);
        if (!u) {
            ComponenteNonDefinito(f.a, f.codice, errore);
            return false;
        }
        ScriviTrasmittanzaFinestra(f, *u, false);
        ricalcolato = true;
        return CorrezioneChiusure(f, *u, totale);
    }

    // Coupled window: one frame, two glazings.
    float emissivitaIntercapedine = esternoCalcolato ? emissivita : 0.837f;
    // The two glazings and the gap between them are reduced to one equivalent glazing
    // transmittance. The gap takes the emissivity of the outer sash's last pane if that glazing
    // was calculated, otherwise the fixed value set above.
    const std::optional<float> ugAccoppiato = CalcolaDoppioSerramentoEmissivita(
        *ugInterno, *ugEsterno, f.rsi, f.rse, distanza, emissivitaIntercapedine, &errore);
    if (!ugAccoppiato) {
        ComponenteNonDefinito(f.a, f.codice, errore);
        return false;
    }
    const std::optional<float> uw = UwSezione(f, interno, *ugAccoppiato);
    if (!uw)
        return false;
    // Only Kw is stored: the glazing value used for it covers both sashes together, so writing it
    // as Kg of the inner one would misstate that glazing.
    Scrivi(f.output.GetChildWithTag(interno), QStringLiteral("Kw"), *uw, "0.000");
    ScriviTrasmittanzaFinestra(f, *uw, true);
    ricalcolato = true;
    return CorrezioneChiusure(f, *uw, totale);
}

// Recalculates the window when its data have origin 1, then runs the law checks for every origin
// on the total transmittance, either new or stored. A failed calculation returns before the
// checks.
bool RicalcolaSerramento(AmbienteAllineamento& a, const XmlNode& struttura, const QString& codice, const QString& tipo)
{
    // The output node starts null and is taken only after the component's data have been checked,
    // since it lies inside them.
    Finestra f{a, codice, struttura.GetChildWithTag(QStringLiteral("Dati_Componente")), XmlNode()};
    if (!f.dati) {
        ComponenteNonDefinito(a, codice);
        return false;
    }
    f.output = Figlio(f.dati, QStringLiteral("Output"));
    f.rsi = SingoloFiglio(f.dati, QStringLiteral("Rsi"));
    f.rse = SingoloFiglio(f.dati, QStringLiteral("Rse"));
    const int origine = Codice(LeggiContenuto(f.dati, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")));
    const int tipoSerramento = Codice(LeggiContenuto(f.dati, QStringLiteral("Tipo_Serramento"), QStringLiteral("Codice")));

    bool ricalcolato = false;
    float totale = 0.0f;
    if (origine == 1) {
        if (!CalcolaFinestra(f, tipoSerramento, ricalcolato, totale))
            return false;
        if (Vero(LeggiContenuto(f.dati, QStringLiteral("Verifiche"), QStringLiteral("Verifica_Igrometrica")))) {
            // Read back from the Output, which holds the right figure whether CalcolaFinestra
            // rewrote it or left the stored one. Windows have no layers, hence the empty list.
            float resistenza = SingoloFiglio(f.output, QStringLiteral("Resistenza"));
            VerificaIgrometrica(a, struttura, resistenza, {});
        }
    }
    // Covers data of another origin as well as the cases in which CalcolaFinestra succeeded
    // without recalculating; without it the law checks would be given 0.
    if (!ricalcolato)
        totale = SingoloFiglio(f.output, QStringLiteral("Trasmittanza_Totale"));
    return VerificheLeggeSerramento(a.Verifiche, struttura, codice, tipo, totale, tipoSerramento);
}

// The material of a code and the archive it was found in.
XmlNode MaterialeBase(const QString& codice, const ArchiviMateriali& archivi)
{
    // The user archive is replaced by a null node, so a hit can only come from the base archive;
    // the caller needs to know which one answered.
    return CercaMateriale(codice, ArchiviMateriali{archivi.Materiali, XmlNode()});
}
XmlNode MaterialeUtente(const QString& codice, const ArchiviMateriali& archivi)
{
    return CercaMateriale(codice, ArchiviMateriali{XmlNode(), archivi.MaterialiUtente});
}

} // namespace

bool LeggiConduttivitaIsolante(float& conduttivita, const QString& codice, bool mostraMessaggi,
                               const ArchiviMateriali& archivi, SinkMessaggi* messaggi)
{
    if (codice.isEmpty())
        return false;
    auto segnala = [&](const QString& testo) {
        if (mostraMessaggi)
            Errore(messaggi, testo);
    };
    // The base archive has precedence. A code found there that is not insulating ends the search,
    // even if the user archive holds an insulating material under the same code.
    XmlNode materiale = MaterialeBase(codice, archivi);
    if (materiale) {
        if (!Vero(materiale.GetChildContent(QStringLiteral("Isolante")))) {
            segnala(QStringLiteral("Il materiale inserito non è un isolante!"));
            conduttivita = 0.0f;
            return false;
        }
    } else {
        materiale = MaterialeUtente(codice, archivi);
        if (!materiale) {
            segnala(QStringLiteral("Inserire un codice materiale valido!"));
            return false;
        }
        if (!Vero(materiale.GetChildContent(QStringLiteral("Isolante")))) {
            segnala(QStringLiteral("Il materiale ") + codice + QStringLiteral(" non è un isolante!"));
            conduttivita = 0.0f;
            return false;
        }
    }
    // Brought to the 3 decimals of the display, so that the figure used matches the one shown:
    // 0.0364 becomes 0.036.
    conduttivita = Riletto(SingoloFiglio(materiale, QStringLiteral("ConduttivitaCalcolo")), "0.000");
    return true;
}

bool LeggiConduttivitaVetro(const QString& codice, float& conduttivita, const ArchiviMateriali& archivi,
                            SinkMessaggi* messaggi)
{
    if (codice.isEmpty())
        return false;
    const XmlNode materiale = CercaMateriale(codice, archivi);
    if (!materiale) {
        Errore(messaggi, QStringLiteral("Inserire un codice materiale valido!"));
        return false;
    }
    // The category is compared exactly with "VET". On failure the caller's conductivity is
    // untouched, and UgSezione adds a second message that names the component.
    if (materiale.GetChildContent(QStringLiteral("Categoria")) != u"VET") {
        Errore(messaggi, QStringLiteral("Il materiale inserito non è un vetro!"));
        return false;
    }
    // Handed over as read, without the rounding applied to insulating materials.
    conduttivita = SingoloFiglio(materiale, QStringLiteral("ConduttivitaCalcolo"));
    return true;
}

namespace {

// --- Components already recalculated ------------------------------------------------
//
// A wall or window whose element, materials, limits and climate are exactly
// those it had when it was last recalculated would be recalculated to the
// same element: it is left as it stands and its messages are posted again.
// The comparison is of the whole content, never a digest, so a changed
// component is always recalculated.

using Passi::StessoContenuto;

// One message as it was posted, with the sink it went to, so that a skipped component can repeat
// it in the same place.
struct RigaRegistrata
{
    QString testo;
    qint16 tipo = 0;
    bool verifiche = false; // posted to the checks' sink, not the alignment's
};

// Passes the messages on and keeps them, to post them again when the
// component is not recalculated.
class MessaggiRegistrati : public SinkMessaggi
{
public:
    // The list is held by reference and belongs to the ComponenteRicalcolato being filled, which
    // must outlive this object.
    MessaggiRegistrati(SinkMessaggi* destinazione, QList<RigaRegistrata>& righe, bool verifiche)
        : destinazione_(destinazione), righe_(righe), verifiche_(verifiche)
    {
    }
    void Messaggio(const QString& testo, qint16 tipo) override
    {
        // Recorded first and then forwarded, so the user sees the messages of a recalculated
        // component at once and the next run can repeat them.
        righe_.append({testo, tipo, verifiche_});
        Sink(destinazione_).Messaggio(testo, tipo);
    }
    // Forwarded but not recorded: the messages kept so far stay in the list.
    void ClearReportlist() override { Sink(destinazione_).ClearReportlist(); }

private:
    SinkMessaggi* destinazione_;
    QList<RigaRegistrata>& righe_;
    bool verifiche_;
};

struct ComponenteRicalcolato
{
    // Has to be a separate copy. If it were the live element, a later edit would change both sides
    // of the comparison and go unnoticed.
    XmlNode copia; // the element as the recalculation left it
    QList<RigaRegistrata> messaggi;
};

// What a recalculation reads besides the component itself.
struct DatiDiCalcolo
{
    // Refers to the live document and is compared as a node, while the four below are clones
    // compared by content. Opening another project therefore invalidates the memory even if the
    // components look alike.
    XmlNode strutture; // the project's components document (same element)
    XmlNode materiali;
    XmlNode materialiUtente;
    XmlNode limiti;
    XmlNode clima;
    QString procedura;
    QString proceduraLimiti;
    QString annoLimiti;
    bool edificioPubblico = false;
    float irradianzaLimite = 0.0f;
};

bool StessiDati(const DatiDiCalcolo& d, const AmbienteAllineamento& a)
{
    const TabelleVerifiche& v = a.Verifiche;
    // The short comparisons stand first, so a changed procedure or limit year is found before
    // whole archives are compared.
    return d.strutture == a.StruttureProgetto && d.procedura == v.CodiceProcedura
           && d.proceduraLimiti == v.Limiti.ProceduraLimitiU && d.annoLimiti == v.Limiti.AnnoLimitiU
           && d.edificioPubblico == v.Limiti.EdificioPubblico && d.irradianzaLimite == v.IrradianzaLimite
           && StessoContenuto(d.materiali, a.Archivi.Materiali)
           && StessoContenuto(d.materialiUtente, a.Archivi.MaterialiUtente)
           && StessoContenuto(d.limiti, v.Limiti.Verifiche) && StessoContenuto(d.clima, v.ValoriClimatici);
}

DatiDiCalcolo CopiaDati(const AmbienteAllineamento& a)
{
    const TabelleVerifiche& v = a.Verifiche;
    // The values follow the order in which DatiDiCalcolo declares its fields. Several neighbours
    // share a type, so a field moved in one place only would still compile and swap their
    // contents. The archives are cloned because a material edited in place would otherwise be
    // compared with itself.
    return {a.StruttureProgetto, a.Archivi.Materiali.Clone(), a.Archivi.MaterialiUtente.Clone(),
            v.Limiti.Verifiche.Clone(), v.ValoriClimatici.Clone(), v.CodiceProcedura, v.Limiti.ProceduraLimitiU,
            v.Limiti.AnnoLimitiU, v.Limiti.EdificioPubblico, v.IrradianzaLimite};
}

// The components of the last project recalculated, in memory for the next run.
struct MemoriaComponenti
{
    // Empty until the first run and after DimenticaComponentiRicalcolati; an empty value makes the
    // next run recalculate everything.
    std::optional<DatiDiCalcolo> dati;
    // Looked up by component code, but a hit counts only if the stored copy also has the same
    // content as the element.
    QHash<QString, ComponenteRicalcolato> componenti;
};

MemoriaComponenti& Memoria()
{
    // One memory for the whole process, so it survives from one alignment to the next and is
    // shared by every environment.
    static MemoriaComponenti memoria;
    return memoria;
}

} // namespace

void DimenticaComponentiRicalcolati()
{
    Memoria() = MemoriaComponenti();
}

bool RicalcolaComponenti(AmbienteAllineamento& ambiente)
{
    MemoriaComponenti& memoria = Memoria();
    // Any change in the common inputs discards all remembered components, because each of them may
    // depend on it. The new inputs are recorded at once, before the components are recalculated.
    if (!memoria.dati || !StessiDati(*memoria.dati, ambiente)) {
        memoria.componenti.clear();
        memoria.dati = CopiaDati(ambiente);
    }
    // Collects this run's components apart, leaving the old memory unchanged while the loop
    // searches it.
    QHash<QString, ComponenteRicalcolato> ricalcolati;

    // The EN ISO 13786 exchange document, rebuilt for every opaque component.
    const XmlNode doc13786 = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    for (XmlNode struttura = ambiente.StruttureProgetto.FirstChild(); struttura; struttura = struttura.NextSibling()) {
        // A blank record (no children) is no component.
        if (!struttura.TagEquals(QStringLiteral("Struttura")) || struttura.GetNumChildren() == 0)
            continue;
        // The code is read by position, as the first attribute of the element.
        const QString codice = struttura.GetAttributeValue(0);
        const QString tipo = TestoTipoComponente(struttura);
        bool ok = true;
        if (tipo == u"Opaco" || tipo == u"Trasparente") {
            const auto fatto = memoria.componenti.constFind(codice);
            // The code alone is not enough: an edited component keeps its code, and two elements
            // could share one. Only equal content allows the recalculation to be skipped.
            if (fatto != memoria.componenti.cend() && StessoContenuto(fatto->copia, struttura)) {
                // Repeated in the order recorded, each to the sink it first went to. Without this,
                // a warning would vanish from the second run although its cause is still there.
                for (const RigaRegistrata& r : fatto->messaggi)
                    Sink(r.verifiche ? ambiente.Verifiche.Messaggi : ambiente.Messaggi).Messaggio(r.testo, r.tipo);
                // Carried into the new table, which replaces the old one at the end; otherwise the
                // component would be skipped in this run and recalculated in the next.
                ricalcolati.insert(codice, *fatto);
                continue;
            }
            ComponenteRicalcolato nuovo;
            SinkMessaggi* messaggi = ambiente.Messaggi;
            SinkMessaggi* messaggiVerifiche = ambiente.Verifiche.Messaggi;
            // Both recorders append to the same list, so the order between alignment messages and
            // law-check messages is kept as well.
            MessaggiRegistrati registro(messaggi, nuovo.messaggi, false);
            MessaggiRegistrati registroVerifiche(messaggiVerifiche, nuovo.messaggi, true);
            ambiente.Messaggi = &registro;
            ambiente.Verifiche.Messaggi = &registroVerifiche;
            {
                // A figure calculated again to the same value keeps the component's text.
                const mTestiMemorizzati::TestiConservati conservati(struttura);
                // The braces end the life of conservati before the clone below is taken, so the
                // remembered copy is made when the element has its final texts.
                ok = tipo == u"Opaco" ? RicalcolaOpaco(ambiente, struttura, codice, tipo, doc13786)
                                      : RicalcolaSerramento(ambiente, struttura, codice, tipo);
            }
            // The recorders are local to this block, so the environment must get its own sinks
            // back before they go out of scope. This happens after a failed recalculation too.
            ambiente.Messaggi = messaggi;
            ambiente.Verifiche.Messaggi = messaggiVerifiche;
            // A failed component is not remembered: its element may be partly rewritten, and it
            // has to be calculated again.
            if (ok) {
                nuovo.copia = struttura.Clone();
                ricalcolati.insert(codice, std::move(nuovo));
            }
        } else if (tipo == u"Pavimento") {
            // A floor also reads the project's ground and wind: always recalculated.
            const mTestiMemorizzati::TestiConservati conservati(struttura);
            // Floors are not entered in the table. The inputs compared by StessiDati do not
            // include the project document, so a change in its ground data would go unnoticed.
            ok = Passi::RicalcolaPavimentoSuTerreno(ambiente, struttura, codice);
        }
        if (!ok) {
            // The run ends with the component that failed, and the memory is emptied, so the next
            // run recalculates every wall and window, those already done here included.
            memoria.componenti.clear();
            return false;
        }
    }
    // Only the components of this run are kept.
    memoria.componenti = std::move(ricalcolati);
    return true;
}

bool Passi::StessoContenuto(const XmlNode& a, const XmlNode& b)
{
    return a.StessoContenuto(b);
}

} // namespace mAllineamentoStrutture
