/*
 * Replaces a picture field at the caret with an image. The drawing methods empty the field, then,
 * apart from the layer picture, insert the file already held in their slot of the shared temporary
 * print files, or else draw into that slot and insert the result. Figures come from the compiled
 * report values, the field's own text and the results document. The binding at the end hooks this
 * into the custom prints and calls EliminaFile before each compilation, because an existing slot
 * file is inserted without being compared with the new values.
 */
#include "reports/speciali/immagini_campi.h"

#include "app/contesto_applicazione.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "results/file_temporanei_stampa.h"
#include "results/ui/frm_cruscotto.h"
#include "results/ui/frm_targa_energetica.h"

#include <QFile>

namespace brx::report {

namespace {

double Numero(const QString& t)
{
    return mGlobalFunctions::LeggiNumero(QStringView(t));
}

// A number kept to three decimals, as the scale prints it.
float TreDecimali(const QString& t)
{
    // The number is formatted and read back, so 12.34567 reaches the drawing as 12.346, the figure
    // a reader sees elsewhere in the print.
    return static_cast<float>(Numero(mGlobal::FormattaNumero(Numero(t), "0.000")));
}

} // namespace

ImmaginiCampi::ImmaginiCampi(ContestoApplicazione& contesto, const CompilatoreReportData& valori, FileTemporaneiStampa& file)
    : contesto_(contesto), valori_(valori), file_(file)
{
}

// Empty when there is no report document or it has no root; the drawing then gets an empty unit.
QString ImmaginiCampi::unita() const
{
    const XmlNode r = contesto_.DocReportData ? contesto_.DocReportData.GetRoot() : XmlNode();
    return r ? r.GetChildContent(QStringLiteral("UNITA_MISURA_GRANDEZZE_EPI")) : QString();
}

// Destructive read: the field's text is returned and the field left empty, so a caller has one
// chance to keep it. Call it only once the field is known to be ours.
QString ImmaginiCampi::prendiCampo(TextControl& c)
{
    c.SetSelectionStart(c.CurrentFieldStart() - 1);
    c.SetFieldEditable(true);
    const QString testo = c.CurrentFieldText();
    c.SetCurrentFieldText(QString());
    return testo;
}

// False means either that the slot has no file yet or that the insertion failed; callers answer
// both by drawing the picture and trying once more. The one scale serves both directions.
bool ImmaginiCampi::inserisci(TextControl& c, int slot, int scala)
{
    if (!file_.Esiste(slot))
        return false;
    return c.InsertPicture(file_.Percorso(slot), -1, scala, scala);
}

bool ImmaginiCampi::Inserisci(TextControl& c, const ChiamataSpeciale& k)
{
    switch (k.routine) {
    case RoutineSpeciale::InserisciCruscotto: return InserisciCruscotto(c, k.codice);
    case RoutineSpeciale::InserisciLegendaCruscotti: return InserisciLegendaCruscotti(c);
    case RoutineSpeciale::InserisciImgFabbisogno: return InserisciImgFabbisogno(c, k.codice);
    case RoutineSpeciale::InserisciScalaEnergetica: return InserisciScalaEnergetica(c);
    case RoutineSpeciale::InserisciImgStratigrafia: return InserisciImgStratigrafia(c, k.struttura);
    // Other routines are declined with their field untouched.
    default: return false;
    }
}

// The code picks the slot, the full-scale value and the service flag. An unknown code returns
// before prendiCampo, so its field keeps its text.
bool ImmaginiCampi::InserisciCruscotto(TextControl& c, const QString& codice)
{
    const QString u = unita();
    const ValoriAttestato& a = valori_.Unione().Valori;
    int quadrante = -1;
    float massimo = 0, limite = 0, raggiungibile = 0;
    // Stays true for the global dial, which depends on no single service.
    bool servizio = true;
    QString unitaQuadrante = u;
    if (codice == QLatin1String("CRUSCOTTO_GLOBALE")) {
        quadrante = FileTemporaneiStampa::CruscottoGlobale;
        massimo = 600;
        raggiungibile = static_cast<float>(Numero(a.PrestazioneRaggiungibile));
    } else if (codice == QLatin1String("CRUSCOTTO_RAFFRESCAMENTO")) {
        quadrante = FileTemporaneiStampa::CruscottoRaffrescamento;
        massimo = 300;
        servizio = a.ServizioRaffrescamento;
        // Cooling has a fixed unit; the other dials use the project's.
        unitaQuadrante = QStringLiteral("kWh/(m²·a)");
    } else if (codice == QLatin1String("CRUSCOTTO_RISCALDAMENTO")) {
        quadrante = FileTemporaneiStampa::CruscottoRiscaldamento;
        massimo = 300;
        servizio = a.ServizioRiscaldamento;
        limite = static_cast<float>(Numero(a.EPilim));
    } else if (codice == QLatin1String("CRUSCOTTO_ACS")) {
        quadrante = FileTemporaneiStampa::CruscottoACS;
        massimo = 36;
        servizio = a.ServizioAcs;
    } else {
        return false;
    }
    // Needed even when the cached picture is used, since this call also clears the field.
    const QString testo = prendiCampo(c);
    // The dial shows the figure as the tables print it, to three decimals.
    const float valore = servizio ? TreDecimali(testo) : 0.0f;
    const int scala = quadrante == FileTemporaneiStampa::CruscottoGlobale ? 70 : 50;
    if (inserisci(c, quadrante, scala))
        return true;
    frmCruscotto cruscotto(&file_);
    if (!cruscotto.DisegnaCruscotto(1, massimo, valore, quadrante, unitaQuadrante, limite, raggiungibile))
        return false;
    return inserisci(c, quadrante, scala);
}

bool ImmaginiCampi::InserisciLegendaCruscotti(TextControl& c)
{
    prendiCampo(c);
    if (inserisci(c, FileTemporaneiStampa::LegendaCruscotti, 50))
        return true;
    frmCruscotto cruscotto(&file_);
    return cruscotto.DisegnaLegenda() && inserisci(c, FileTemporaneiStampa::LegendaCruscotti, 50);
}

bool ImmaginiCampi::InserisciImgFabbisogno(TextControl& c, const QString& codice)
{
    static const struct
    {
        // Each row ties a field code to its bar index and full scale: IMG_QILL is bar 3, drawn
        // against 70 and kept in slot PrimaBarraIndice + 3.
        const char* codice;
        int barra;
        float massimo;
    } barre[] = {{"IMG_QHND", 0, 400}, {"IMG_QCND", 1, 400}, {"IMG_QHW", 2, 400}, {"IMG_QILL", 3, 70},
                 {"IMG_EMISSIONI_CO2", 4, 100}};
    for (const auto& b : barre) {
        if (codice != QLatin1String(b.codice))
            continue;
        const QString testo = prendiCampo(c);
        // Before a calculation there is no figure: a bar at 0 would read as one.
        const XmlNode risultati = contesto_.DocRisultati ? contesto_.DocRisultati.GetRoot() : XmlNode();
        // True marks the field as handled: it stays empty, with no picture. Once the results hold
        // an EP node, an empty text no longer stops the drawing.
        if (testo.trimmed().isEmpty() && !(risultati && risultati.GetChildWithTag(QStringLiteral("EP"))))
            return true;
        const float valore = static_cast<float>(Numero(testo));
        const int slot = FileTemporaneiStampa::PrimaBarraIndice + b.barra;
        if (inserisci(c, slot, 100))
            return true;
        frmCruscotto cruscotto(&file_);
        return cruscotto.DisegnaIndiciFabbisogno(b.barra, b.massimo, valore) && inserisci(c, slot, 100);
    }
    return false;
}

bool ImmaginiCampi::InserisciScalaEnergetica(TextControl& c)
{
    const QString u = unita();
    const ValoriAttestato& a = valori_.Unione().Valori;
    const XmlNode risultati = contesto_.DocRisultati ? contesto_.DocRisultati.GetRoot() : XmlNode();
    const XmlNode ep = risultati ? risultati.GetChildWithTag(QStringLiteral("EP")) : XmlNode();
    bool sette = false;
    // Only procedure 3 can switch to seven classes, when the classification code is 2; every other
    // case keeps eight.
    if (contesto_.CodiceProcedura == QLatin1String("3")) {
        // Without results there is no classification to choose the scale by.
        if (!ep)
            return false;
        sette = Numero(ep.GetChildWithTag(QStringLiteral("Classificazione")).GetChildContent(QStringLiteral("Codice"))) == 2;
    }
    // Without the class limits of the procedure there is no scale to draw:
    // bars at 0 would read as limits.
    if (!a.ScalaDisponibile) {
        prendiCampo(c);
        // The notice takes the picture's place, and returning true lets it stand as the final
        // content.
        c.SetCurrentFieldText(QStringLiteral("Scala delle classi energetiche non disponibile"));
        return true;
    }
    std::array<float, 9> limiti{};
    for (int i = 1; i <= 8; ++i) {
        // Entry 0 of limiti stays 0. With eight classes, limiti[1] to limiti[8] take
        // LimitiScala[0] to [7]. With seven, limiti[1] to [7] take LimitiScala[1] to [7], and i =
        // 8 would point past the source, hence the bound check.
        const int sorgente = sette ? i : i - 1;
        limiti[i] = sorgente < 8 ? static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(a.LimitiScala[sorgente])) : 0.0f;
    }
    if (sette)
        limiti[8] = 0.0f;
    const float riferimento = TreDecimali(a.RiferimentoEPgl);
    QString classe = a.ClasseEnergetica;
    // Procedure 4 shows the class found under the Torino node of the results, in upper case,
    // instead of the certificate's.
    if (contesto_.CodiceProcedura == QLatin1String("4")) {
        const XmlNode to = ep.GetChildWithTag(QStringLiteral("Edificio")).GetChildWithTag(QStringLiteral("Localizzazione_Teorica_Torino"));
        classe = to.GetChildContent(QStringLiteral("Classe_Energetica_TO")).toUpper();
    }
    const float valore = TreDecimali(a.EPglScala);
    prendiCampo(c);
    if (inserisci(c, FileTemporaneiStampa::TargaEnergetica, 60))
        return true;
    frmTargaEnergetica targa(file_, &contesto_);
    return targa.DrawClasse(sette ? 7 : 8, limiti, riferimento, true, classe, valore, u)
           && inserisci(c, FileTemporaneiStampa::TargaEnergetica, 60);
}

bool ImmaginiCampi::InserisciImgStratigrafia(TextControl& c, const XmlNode& struttura)
{
    // Cleared before the checks below, so a component without layers leaves an empty field.
    prendiCampo(c);
    // Each printed component has its own layers: never the cached picture.
    if (file_.Esiste(FileTemporaneiStampa::Stratigrafia))
        QFile::remove(file_.Percorso(FileTemporaneiStampa::Stratigrafia));
    // Only an origin code of 1, after trimming, counts as a layered component.
    const bool aStrati = struttura.GetChildWithTag(QStringLiteral("Dati_Componente"))
                             .GetChildWithTag(QStringLiteral("Origine_Dei_Dati"))
                             .GetChildContent(QStringLiteral("Codice"))
                             .trimmed()
                         == QLatin1String("1");
    if (!struttura || !aStrati || !DisegnaStratigrafia)
        return false;
    // The callback draws to the path it is handed; nothing is inserted unless it reports success.
    const bool disegnata = file_.Sostituisci(FileTemporaneiStampa::Stratigrafia, [&](const QString& percorso) {
        return DisegnaStratigrafia(struttura, percorso);
    });
    return disegnata && inserisci(c, FileTemporaneiStampa::Stratigrafia, 40);
}

// --- Binding ------------------------------------------------------------------------------------

CampiStampa::CampiStampa(mStampePersonalizzate& stampe, FileTemporaneiStampa& file)
    : stampe_(stampe),
      file_(file),
      valori_(stampe.Contesto(), &stampe.StrutturaInStampa),
      eccezioni_(stampe.Contesto(), valori_, spunte_),
      immagini_(stampe.Contesto(), valori_, file)
{
    spunte_.Prepara();
    // The hook captures this object, and the print object receives plain pointers to it and to its
    // member, so it must stay at the same address while bound.
    eccezioni_.InserisciImmagine = [this](TextControl& c, const ChiamataSpeciale& k) { return immagini_.Inserisci(c, k); };
    stampe_.ReportData = this;
    stampe_.CampiSpeciali = &eccezioni_;
}

// Each pointer is cleared only if it still refers to this object, so a binding made later by
// another one survives. The print object must outlive this one.
CampiStampa::~CampiStampa()
{
    if (stampe_.ReportData == this)
        stampe_.ReportData = nullptr;
    if (stampe_.CampiSpeciali == &eccezioni_)
        stampe_.CampiSpeciali = nullptr;
}

void CampiStampa::CompilaReportData(const XmlNode& documento, const QString& nome)
{
    // Must run for every compilation: a dial left from the previous document would otherwise be
    // inserted with its old figure.
    file_.EliminaFile();
    valori_.CompilaReportData(documento, nome);
}

} // namespace brx::report
