/*
 * Fills the pages of the current zone, its emission and the heating pipes from the sibling's
 * database, and adds a separate hot water zone. The stages share StatoImportazioneVelatrix, which
 * carries the connection, the plant codes, the zone row and its totals, so those must be set
 * beforehand. A stage resets its page, runs its queries and writes into the last row of the page,
 * adding rows when there are several groups. Unreadable data ends the stage with false and a
 * message, while unknown codes only add a line to Avvisi. ImportaFasiZonaImpianto chains the zone
 * stages; ImportaTubazioni and ImportaZonaACS are called on their own, and the latter changes
 * ZonaCorrente.
 */
#include "import/fasi_zona_velatrix.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/apporti_interni.h"
#include "document/pagine/impianto_distribuzione.h"
#include "document/pagine/impianto_emissione_regolazione.h"
#include "document/componenti_archivio.h"
#include "document/pagine/pagina_apporti_termici.h"
#include "document/pagine/pagina_ponti_termici.h"
#include "document/pagine/pagina_ventilazione.h"
#include "document/pagine/ventilazione_calcoli.h"
#include "document/pagine/impianto_acs.h"
#include "document/pagine/pagina_zone_generale.h"
#include "document/progetto.h"
#include "document/zone.h"
#include "engine/plant/tabelle_emissione_regolazione.h"
#include "import/conversioni_velatrix.h"
#include "import/database_sibling.h"
#include "import/fasi_comuni_velatrix.h"
#include "import/fasi_involucro_velatrix.h"
#include "import/importazione_velatrix.h"

#include <cmath>

using namespace mImportaVelatrix::fasi;

namespace {


// A number the stage cannot do without: a text that is no number is reported.
bool Numero(const RigaSibling& r, const QString& colonna, double* valore)
{
    // The flag starts true, so a read that leaves it alone counts as a success. The output is
    // written even when the result is false, so callers must test the result before using the
    // number.
    bool ok = true;
    *valore = Valore(r, colonna, &ok);
    return ok;
}

// Rounds to two decimals in double and narrows to float only at the end, so 12.346 gives 12.35.
// Halves go away from zero, as std::round does.
float Due(double v) { return float(std::round(v * 100.0) / 100.0); }

// A room's volume beyond any building (a million m³) or below zero is a fault
// of the sibling's file: it would give a negative or infinite air flow.
constexpr double kVolumeLocaleMassimo = 1.0e6;

} // namespace

namespace mImportaVelatrix {

// Adds up the power the terminals must cover, one margin group at a time. The margin is a
// percentage applied to QT and QM only, while QR is subtracted and never increased. With QT 1000,
// QV 500, QM 100, QR 200, QVA 50 and a margin of 10, the group gives 110 + 1450 = 1560. An empty
// list gives 0.
float PotenzaTerminali(const QList<PerditeGruppo>& gruppi)
{
    // Every margin group counts: the rooms of each group with their own margin.
    float p = 0.0f;
    for (const PerditeGruppo& g : gruppi) {
        // The sums arrive as double but are narrowed first, so the whole calculation runs in
        // single precision; doing it in double could change the last digits.
        const float qt = float(g.QT), qv = float(g.QV), qm = float(g.QM), qr = float(g.QR), qva = float(g.QVA);
        p += (qt + qm) * float(g.Margine) / 100.0f + (qt + qv + qm - qr + qva);
    }
    return p;
}

// Gathers the zone's rooms into groups with the same category, air changes and ventilation plant,
// then writes one ventilation row per group. Nothing is written to the rows until all the rooms
// have been read and checked. A zone without ventilated rooms keeps the freshly reset page and
// still succeeds.
bool ImportaVentilazione(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    PaginaVentilazione& pagina = progetto.Zona.Ventilazione;
    pagina.ResetForm();
    DatabaseSibling& db = *stato.ConnessioneProgetto;
    // The zone name is trimmed for messages only. The query gets it untrimmed, because it has to
    // match the text stored in the rooms table.
    const QString fase = QStringLiteral("ventilazione della zona \"%1\"").arg(Zona(stato).trimmed());
    std::vector<RigaSibling> locali;
    // The ORDER BY is part of the grouping below, which compares a room only with the last group:
    // rooms of one group must come out next to each other, or the same ventilation would be split
    // over several rows.
    if (!db.Esegui(QStringLiteral("SELECT DatGenLocale.Mkey, DatGenLocale.CatL, DatGenLocale.Voll, "
                                  "IDatGenLocale.VentNaturale, IDatGenLocale.ImpVentilazione, IDatGenLocale.VentForzata "
                                  "FROM DatGenLocale INNER JOIN IDatGenLocale ON DatGenLocale.Mkey = IDatGenLocale.Mkey "
                                  "WHERE DatGenLocale.Impianto=? AND DatGenLocale.Zona=? "
                                  "ORDER BY DatGenLocale.CatL, IDatGenLocale.VentNaturale, "
                                  "IDatGenLocale.ImpVentilazione, IDatGenLocale.VentForzata"),
                   {stato.CodiceImpiantoRisc, Zona(stato)}, &locali))
        return ErroreDatabase(progetto, stato, fase);

    // One future row of the page: the first four values are the key that its rooms share, Volume
    // is their running sum.
    struct Gruppo
    {
        QString CatL, Impianto;
        double Naturale = 0, Forzata = 0, Volume = 0;
    };
    QList<Gruppo> gruppi;
    for (const RigaSibling& r : locali) {
        double naturale = 0, forzata = 0, volume = 0;
        if (!Numero(r, QStringLiteral("VentNaturale"), &naturale))
            return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("VentNaturale"), r);
        if (!Numero(r, QStringLiteral("VentForzata"), &forzata))
            return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("VentForzata"), r);
        // Rooms with no air change are dropped before their volume is read, so a bad volume in
        // such a room does not stop the import.
        if (naturale == 0.0 && forzata == 0.0)
            continue;
        if (!Numero(r, QStringLiteral("Voll"), &volume))
            return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("Voll"), r);
        // Both limits are themselves accepted: 0 and exactly one million pass.
        if (volume < 0.0 || volume > kVolumeLocaleMassimo)
            return Fallisci(progetto, stato,
                            QStringLiteral("Importazione da Velatrix, %1: il volume del locale \"%2\" nella tabella "
                                           "DatGenLocale (Voll = \"%3\") non è ammesso: deve essere compreso fra 0 e "
                                           "%4 m³. L'importazione del progetto verrà interrotta!")
                                .arg(fase, r.Testo(QStringLiteral("Mkey")).trimmed(), r.Testo(QStringLiteral("Voll")),
                                     mGlobal::TestoNumero(kVolumeLocaleMassimo)));
        const QString cat = r.Testo(QStringLiteral("CatL"));
        const QString impianto = r.Testo(QStringLiteral("ImpVentilazione")).trimmed();
        // Category and air changes must match exactly, while the plant code is compared trimmed
        // and without regard to case. Rooms of 40 and 60 m³ with the same key and 0.5 natural
        // changes become one group of 100 m³; a third room with 0.3 opens a new group.
        const bool nuovo = gruppi.isEmpty() || gruppi.last().CatL != cat || gruppi.last().Naturale != naturale
                           || gruppi.last().Forzata != forzata
                           || gruppi.last().Impianto.compare(impianto, Qt::CaseInsensitive) != 0;
        // The new group starts with volume 0 because the line after adds the room's volume for new
        // and existing groups alike.
        if (nuovo)
            gruppi.append(Gruppo{cat, impianto, naturale, forzata, 0.0});
        gruppi.last().Volume += volume;
    }
    for (int n = 0; n < gruppi.size(); ++n) {
        const Gruppo& g = gruppi.at(n);
        // The reset page already has the row for the first group, so a row is added only from the
        // second one on.
        if (n > 0)
            pagina.AggiungiRiga();
        DatiZonaVentilazione& d = pagina.Elementi.back();
        d.Descrizione = QStringLiteral("Ventilazione %1").arg(n + 1);
        // Stays true unless CategoriaZona reports a category it does not know; the row is then
        // kept and the user is warned.
        bool nota = true;
        d.DestinazioneUso = mImportaVelatrix::CategoriaZona(g.CatL, &nota);
        if (!nota)
            stato.Avvisi << QStringLiteral("Ventilazione della zona \"%1\": categoria \"%2\" dei locali (tabella "
                                           "DatGenLocale, colonna CatL) non prevista, importata come E.1 (1) nella "
                                           "voce \"%3\"; da controllare.")
                                .arg(Zona(stato).trimmed(), g.CatL.trimmed(), d.Descrizione);
        // Rounded once, after summing, so that the rounding errors of single rooms do not add up.
        d.Volume = Due(g.Volume);
        d.Bve = 1.0f;
        // Natural ventilation takes precedence: a group that has both rates is imported as
        // natural, and its forced rate and plant are not used.
        if (g.Naturale > 0.0) {
            d.TipoVentilazione = 0;
            d.TassoRicambioAria = Due(g.Naturale);
        } else {
            // Every mechanical ventilation comes in as double flow.
            d.TipoVentilazione = 2;
            d.TassoRicambioAria = Due(g.Forzata);
            d.SistemaVentilazione = 0;
            d.CoefficienteK = mVentilazione::CoefficienteKSistema(0);
            std::vector<RigaSibling> imp;
            if (!db.Esegui(QStringLiteral("SELECT EffRecInv FROM ImpiantiVentilazione WHERE mkey=?"), {g.Impianto}, &imp))
                return ErroreDatabase(progetto, stato, fase);
            // A plant code without a row in ImpiantiVentilazione is no error: the recovery
            // efficiency keeps the value the page gave the row.
            if (!imp.empty()) {
                double eff = 0;
                if (!Numero(imp.front(), QStringLiteral("EffRecInv"), &eff))
                    return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("EffRecInv"), imp.front());
                // The sibling stores a percentage and the page wants a fraction. Two decimals of
                // the fraction are whole percent points, so 72.4 becomes 0.72. Zero or a negative
                // value means no recovery.
                d.RendimentoRecuperatore = eff > 0.0 ? Due(eff / 100.0) : 0.0f;
            }
        }
        d.OrigineTassoRicambio = 1;
        // The design flow belongs to the page, not to the row: it is handed to the calculation,
        // stored back and then used for the flows of this row. With several groups the page ends
        // up holding the figure of the last one.
        float portata = pagina.PortataProgetto;
        mVentilazione::CalcolaPortataProgetto(d.DestinazioneUso, d.OrigineTassoRicambio, d.TipoVentilazione, d.Volume,
                                              d.TassoRicambioAria, d.CoefficienteK, d.RendimentoRecuperatore, {},
                                              portata);
        pagina.PortataProgetto = portata;
        // Has to come last for the row, since it works from the row's data and the design flow
        // just obtained.
        PaginaVentilazione::CalcolaPortate(d, portata);
    }
    return true;
}

// Fills one internal gains row with the standard origin, by running the page's own text-based
// calculation on a set of form fields and reading the results back as numbers.
bool ImportaApportiTermici(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    PaginaApportiTermici& pagina = progetto.Zona.ApportiTermici;
    pagina.ResetForm();
    // Without floor area there is nothing to calculate, and the page stays as reset. The area must
    // therefore be in the state before this stage runs.
    if (stato.SuperficieZona == 0.0f)
        return true;
    mApportiInterni::CampiApporto c;
    c.Origine = mApportiInterni::OrigineStandard;
    // A missing zone row is passed on as an empty category, and CategoriaZona decides what that
    // gives.
    c.Uso = mImportaVelatrix::CategoriaZona(stato.rsZone ? stato.rsZone->Testo(QStringLiteral("categoria")) : QString());
    c.NumeroUnita = QStringLiteral("1");
    // The fields hold text in the local number format; the results are read back with
    // LeggiNumeroLocale for the same reason. Mixing in another format could misread the decimal
    // separator.
    c.Area = mGlobal::TestoNumeroLocale(double(stato.SuperficieZona));
    // The origin is applied to the fields before the calculation, which works on what this step
    // leaves in them.
    mApportiInterni::CambiaOrigine(c);
    mApportiInterni::CalcolaApportiInterni(c);
    DatiApporto& d = pagina.Elementi.back();
    const auto num = [](const QString& t) { return float(mGlobalFunctions::LeggiNumeroLocale(t)); };
    d.Descrizione = QStringLiteral("Apporti termici");
    d.OrigineDeiDati = QString::number(c.Origine);
    d.DestinazioneUso = c.Uso;
    d.NumeroUnita = 1;
    // Taken straight from the state rather than from the text field, so formatting cannot cost it
    // any digits.
    d.SuperficieUtileDiPavimento = stato.SuperficieZona;
    d.ApportiInterni = num(c.ApportiInterni);
    // The rows the standard origin leaves empty stay empty.
    const auto noto = [&num](const QString& t) { return t.trimmed().isEmpty() ? CampoSingolo() : CampoSingolo(num(t)); };
    d.ApportiGlobali = noto(c.Globali);
    d.ApportiOccupanti = noto(c.Occupanti);
    d.ApportiApparecchiature = noto(c.Apparecchiature);
    return true;
}

// Sizes the zone's terminals from the summed losses of its rooms, then translates the terminal and
// regulation codes of the zone row into the page's list positions. Unknown codes become -1 with a
// warning and do not stop the import.
bool ImportaEmissioneRegolazione(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    PaginaEmissioneRegolazione& pagina = progetto.Impianto.EmissioneRegolazione;
    pagina.ResetForm();
    DatabaseSibling& db = *stato.ConnessioneProgetto;
    const QString fase = QStringLiteral("emissione della zona \"%1\"").arg(Zona(stato).trimmed());
    std::vector<RigaSibling> righe;
    // Rooms are summed per margin, because PotenzaTerminali applies a different percentage to each
    // group; one sum over the whole zone would lose that link.
    if (!db.Esegui(QStringLiteral("SELECT Sum(IDatGenLocale.QTrasmissione) AS QT, Sum(IDatGenLocale.QVentilazione) AS QV, "
                                  "Sum(IDatGenLocale.QMaggiorazione) AS QM, Sum(IDatGenLocale.QRecuperato) AS QR, "
                                  "Sum(IDatGenLocale.QViciniAssenti) AS QVA, IDatGenLocale.Margine AS Margine "
                                  "FROM DatGenLocale INNER JOIN IDatGenLocale ON DatGenLocale.Mkey = IDatGenLocale.Mkey "
                                  "WHERE DatGenLocale.Impianto=? AND DatGenLocale.Zona=? GROUP BY IDatGenLocale.Margine"),
                   {stato.CodiceImpiantoRisc, Zona(stato)}, &righe))
        return ErroreDatabase(progetto, stato, fase);
    QList<PerditeGruppo> gruppi;
    for (const RigaSibling& r : righe) {
        PerditeGruppo g;
        // Pairs each column name with the field it fills, so the same name serves for reading and
        // for the error message.
        for (auto [colonna, valore] : {std::pair{"QT", &g.QT}, {"QV", &g.QV}, {"QM", &g.QM}, {"QR", &g.QR},
                                       {"QVA", &g.QVA}, {"Margine", &g.Margine}})
            if (!Numero(r, QString::fromLatin1(colonna), valore))
                return ValoreNonNumerico(progetto, stato, fase, QString::fromLatin1(colonna), r);
        gruppi << g;
    }
    const float p = PotenzaTerminali(gruppi);
    // Written as a negation so that a NaN is refused too, along with zero and negative loads. A
    // zone without load keeps the reset page, and its zone row is not even read.
    if (!(p > 0.0f))
        return true;
    const RigaSibling& z = *stato.rsZone;
    DatiSottosistemaER& d = pagina.Elementi.back();
    d.Descrizione = QStringLiteral("Emissione/Regolazione 1");
    d.Volume = stato.VolumeLordoZona;
    // A fixed height, which also enters the regulation efficiency lookup at the end of this stage.
    d.AltezzaLocale = 3.0f;
    // Scaled down by 1000 and kept to three decimals: 12345.6 becomes 12.346. toFloat reads the C
    // number format, so the text needs a point as its decimal separator.
    d.PotenzaTotaleTerminali = mGlobal::FormattaNumero(double(p) / 1000.0, "0.000").toFloat();
    d.OrigineEmissione = 0;
    d.RendimentoEmissione = 0.0f;
    // A code beyond the lists (2^31 would wrap onto 0, the first terminal) is
    // left for the user to choose, as any other unknown code.
    const std::optional<std::int16_t> codiceTerminale = mImportaVelatrix::CodiceSibling(Valore(z, QStringLiteral("terminale")));
    const std::int16_t terminale =
        codiceTerminale ? mImportaVelatrix::ConvertiTerminale(*codiceTerminale) : std::int16_t(-1);
    d.Terminali = terminale;
    if (terminale < 0)
        stato.Avvisi << QStringLiteral("Emissione della zona \"%1\": terminale \"%2\" non previsto, da scegliere a mano.")
                            .arg(Zona(stato).trimmed(), z.Testo(QStringLiteral("terminale")));
    // Only terminals from position 5 on get a panel type here; the others keep the one set by the
    // reset, which the efficiency lookup below still receives.
    if (terminale > 4)
        d.TipoPannelli = 0;
    // Rooms up to 4 m: the fan-coil units ask for their electric need.
    d.AusiliariPresenti = terminale == 2;
    if (d.AusiliariPresenti) {
        d.OrigineAusiliari = 0;
        d.FabbisogniElettrici = 40.0f;
        d.FunzionamentoVentilatore = 1;
    }
    d.OrigineRegolazione = 0;
    const std::optional<std::int16_t> codiceRegolazione =
        mImportaVelatrix::CodiceSibling(Valore(z, QStringLiteral("SRegolazione")));
    // The sibling counts regulation types from 1 and the page from 0, so codes 1 to 6 become 0 to
    // 5. Code 0, code 7 and unusable codes all end as -1.
    const int regolazione = codiceRegolazione ? int(*codiceRegolazione) - 1 : -1;
    d.TipoRegolazione = regolazione >= 0 && regolazione <= 5 ? regolazione : -1;
    if (d.TipoRegolazione < 0)
        stato.Avvisi << QStringLiteral("Emissione della zona \"%1\": tipo di regolazione \"%2\" non previsto, da "
                                       "scegliere a mano.")
                            .arg(Zona(stato).trimmed(), z.Testo(QStringLiteral("SRegolazione")));
    // Unlike the two codes above, an unusable TProdotto is treated as code 0 and gives no warning.
    d.CaratteristicheRegolazione =
        mImportaVelatrix::ConvertiCaratteristicheRegolazione(
            mImportaVelatrix::CodiceSibling(Valore(z, QStringLiteral("TProdotto"))).value_or(std::int16_t(0)));
    // The lookup runs only for regulation types from position 2 on and with a known terminal;
    // otherwise the efficiency is 0. Its codes start at 1, hence the added ones: sibling
    // regulation code 3 is stored as 2 and looked up as 3.
    d.RendimentoRegolazione =
        d.TipoRegolazione >= 2 && d.Terminali >= 0
            ? mCalcolo::RendimentoRegolazioneProspetto20(d.AltezzaLocale.value_or(0.0f), std::int16_t(d.Terminali + 1),
                                                         std::int16_t(d.TipoPannelli + 1),
                                                         std::int16_t(d.TipoRegolazione + 1),
                                                         std::int16_t(d.CaratteristicheRegolazione + 1))
            : 0.0f;
    return true;
}

// Writes one row per thermal bridge code and kappa, with the lengths of all the zone's rooms added
// together. The other data come from the project's components, which must therefore be in
// DocStruttureProgetto before this stage.
bool ImportaPontiTermiciZona(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    PaginaPontiTermici& pagina = progetto.Zona.PontiTermici;
    pagina.ResetForm();
    const QString fase = QStringLiteral("ponti termici della zona \"%1\"").arg(Zona(stato).trimmed());
    std::vector<RigaSibling> gruppi;
    if (!stato.ConnessioneProgetto->Esegui(
            QStringLiteral("SELECT trim(ISupDispRighe.Stru) AS Stru, ISupDispRighe.kappa AS kappa, "
                           "Sum(ISupDispRighe.AreaV) AS Lunghezza "
                           "FROM (ISupDispRighe INNER JOIN DatGenLocale ON ISupDispRighe.Mkey = DatGenLocale.Mkey) "
                           "INNER JOIN IDatGenLocale ON DatGenLocale.Mkey = IDatGenLocale.Mkey "
                           "WHERE DatGenLocale.impianto=? AND DatGenLocale.Zona=? AND ISupDispRighe.TipoStru='PT' "
                           "GROUP BY trim(ISupDispRighe.Stru), ISupDispRighe.kappa"),
            {stato.CodiceImpiantoRisc, Zona(stato)}, &gruppi))
        return ErroreDatabase(progetto, stato, fase);
    const XmlNode componenti = progetto.Contesto().DocStruttureProgetto;
    for (std::size_t i = 0; i < gruppi.size(); ++i) {
        const RigaSibling& r = gruppi[i];
        double lunghezza = 0;
        // The message names AreaV, the real column of the sibling's table, because Lunghezza
        // exists only as an alias in this query.
        if (!Numero(r, QStringLiteral("Lunghezza"), &lunghezza))
            return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("AreaV"), r);
        if (i > 0)
            pagina.AggiungiRiga();
        DatiPonteTermico& d = pagina.Elementi.back();
        d.OrigineDatiStruttura = 0;
        d.CodiceStruttura = r.Testo(QStringLiteral("Stru")).trimmed();
        // A code that is not found among the components only adds a warning; the row stays, with
        // its code and length, for the user to complete.
        if (!ModuloC::LeggiDatiPonteTermico(componenti, d.CodiceStruttura, d))
            stato.Avvisi << QStringLiteral("Ponti termici della zona \"%1\": \"%2\" non è un ponte termico dei "
                                           "componenti del progetto.")
                                .arg(Zona(stato).trimmed(), d.CodiceStruttura);
        d.Lunghezza = mGlobal::Arrotonda(float(lunghezza), 2);
        // Runs after both the component data and the length are in place, since the derived values
        // depend on the row's contents.
        PaginaPontiTermici::CalcolaValoriDerivati(d);
    }
    return true;
}

// Runs the zone's stages in order and stops at the first that fails. Pages filled by earlier
// stages are not rolled back, so on false the caller must give up the import and not use the
// partial zone.
bool ImportaFasiZonaImpianto(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    return ImportaVentilazione(progetto, stato) && ImportaApportiTermici(progetto, stato)
           && ImportaEmissioneRegolazione(progetto, stato)
           && ImportaOpachi(progetto, stato)
           && ImportaTrasparenti(progetto, stato)
           && ImportaPontiTermiciZona(progetto, stato);
}

// Imports the pipes as a single distribution entry with a manually given efficiency, taken from
// the plant's FEN row. A plant without such a row leaves the page reset and counts as success.
bool ImportaTubazioni(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    PaginaDistrRiscaldamento& pagina = progetto.Impianto.DistrRiscaldamento;
    pagina.ResetForm();
    std::vector<RigaSibling> righe;
    if (!stato.ConnessioneProgetto->Esegui(QStringLiteral("SELECT Nd FROM FEN WHERE mkey=?"),
                                           {stato.CodiceImpiantoRisc}, &righe))
        return ErroreDatabase(progetto, stato, QStringLiteral("tubazioni"));
    if (righe.empty())
        return true;
    double nd = 0;
    if (!Numero(righe.front(), QStringLiteral("Nd"), &nd))
        return ValoreNonNumerico(progetto, stato, QStringLiteral("tubazioni"), QStringLiteral("Nd"), righe.front());
    DatiDistribuzioneZona& d = pagina.Elementi.back();
    d.Descrizione = QStringLiteral("Tubazione impianto - ") + stato.CodiceImpiantoRisc;
    d.ModalitaFunzionamento = 1;
    d.MetodoDiCalcolo = QString::fromLatin1(MetodoDistribuzioneManuale);
    // With the manual method the choices behind a tabulated efficiency do not apply, so these
    // lists are left without a selection and the table value is 0.
    d.TipoImpianto = d.TipoIsolamento = d.NumeroPiani = d.TipoDistribuzione = -1;
    d.TipologiaImpianto = 0;
    d.NumeroPianiRaffrescamento = d.TipoDistribuzioneRaffrescamento = -1;
    d.ValoreProspetto = 0.0f;
    // Stored exactly as the sibling gives it, with no change of scale and no range check.
    d.RendimentoRiscaldamento = float(nd);
    return true;
}

// Adds a zone for domestic hot water, makes it current and fills its general page and its demand
// page. From here on progetto.Zona refers to this new zone, so the stages of the heated zones must
// be finished first.
bool ImportaZonaACS(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    DatabaseSibling& db = *stato.ConnessioneProgetto;
    const QString nome = QStringLiteral("Zona ACS");
    // The order matters: the zone is added first, and the check and the renaming then address it
    // through ZonaCorrente, which must hold its provisional name. Any of the three failing stops
    // the import.
    if (!mZone::AggiungiZona(progetto) || !mZone::VerificaNomeZona(progetto, nome, progetto.ZonaCorrente)
        || !mZone::RinominaZona(progetto, progetto.ZonaCorrente, nome))
        return Fallisci(progetto, stato,
                        QStringLiteral("Importazione da Velatrix: non è stato possibile aggiungere la zona \"Zona ACS\". "
                                       "L'importazione del progetto verrà interrotta!"));
    // Updated only after the renaming, which still needed the old name to find the zone.
    progetto.ZonaCorrente = nome;
    PaginaZoneGenerale& generale = progetto.Zona.ZoneGenerale;
    generale.ResetForm();
    generale.Dati.DescrizioneZona = nome;
    const QString fase = QStringLiteral("zona ACS");
    std::vector<RigaSibling> righe;
    if (!db.Esegui(QStringLiteral("SELECT Cuso1 FROM InfoGenerali"), {}, &righe))
        return ErroreDatabase(progetto, stato, fase);
    const QString uso = righe.empty() ? QString() : righe.front().Testo(QStringLiteral("Cuso1")).trimmed();
    bool nota = true;
    // An empty or missing Cuso1 takes the use of the first zone without a warning; only a text
    // that is present but unknown is reported.
    const std::int16_t destinazione =
        uso.isEmpty() ? stato.DestinazioneUsoPrimaZona : mImportaVelatrix::CategoriaZona(uso, &nota);
    if (!nota)
        stato.Avvisi << QStringLiteral("Zona \"%1\": categoria \"%2\" della tabella InfoGenerali (colonna Cuso1) non "
                                       "prevista, importata come E.1 (1); da controllare.")
                            .arg(nome, uso);
    // For this and the two temperature origins the page's change method runs first and the index
    // is stored afterwards; the classification follows once all three are set.
    generale.CambiaDestinazioneUso(destinazione);
    generale.Dati.IndiceDestinazioneUso = destinazione;
    generale.CambiaOrigineTempInvernale(0);
    generale.Dati.IndiceOrigineTempInvernale = 0;
    generale.CambiaOrigineTempEstiva(0);
    generale.Dati.IndiceOrigineTempEstiva = 0;
    generale.CambiaClassificazione(false, progetto.Generale);

    PaginaACSQhw& acs = progetto.Impianto.ACSQhw;
    acs.ResetForm();
    // Reuses the vector of the previous query, so it relies on Esegui replacing the old rows and
    // not appending to them.
    if (!db.Esegui(QStringLiteral("SELECT * FROM AcquaCalda WHERE impianto=?"), {stato.CodiceImpiantoACS}, &righe))
        return ErroreDatabase(progetto, stato, fase);
    // A plant without hot water data still leaves the new zone in the project, with its demand
    // page as reset.
    if (righe.empty())
        return true;
    const RigaSibling& r = righe.front();
    DatiFabbisognoACS& d = acs.Elementi.back();
    d.Descrizione = QStringLiteral("Zona 1");
    double calcolo = 0;
    if (!Numero(r, QStringLiteral("Calcolo"), &calcolo))
        return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("Calcolo"), r);
    // The range is tested before truncating, so 1.7 counts as 1, while 2.5 and -0.5 both give -1
    // and end in the default branch.
    d.CalcoloPer = calcolo >= 0 && calcolo <= 2 ? int(calcolo) : -1;
    d.NumeroUnita = 1;
    double v = 0;
    // Only the columns of the chosen method are read, so unreadable text in those of the other
    // methods does not stop the import.
    switch (d.CalcoloPer) {
    case 0:
        if (!Numero(r, QStringLiteral("superficie"), &v))
            return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("superficie"), r);
        d.SuperficieUtile = float(v);
        break;
    case 1:
        if (!Numero(r, QStringLiteral("tipoEdificio"), &v))
            return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("tipoEdificio"), r);
        d.TipoAttivita = int(v);
        if (!Numero(r, QStringLiteral("numPersone"), &v))
            return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("numPersone"), r);
        d.NumeroLetti = float(v);
        break;
    case 2:
        if (!Numero(r, QStringLiteral("Vw"), &v))
            return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("Vw"), r);
        d.Vw = float(v);
        break;
    default:
        stato.Avvisi << QStringLiteral("Zona ACS: modalità di calcolo del fabbisogno \"%1\" non prevista, da scegliere "
                                       "a mano.")
                            .arg(r.Testo(QStringLiteral("Calcolo")));
        break;
    }
    // The emission efficiency of the zone, typed even when it is the standard's 0.95.
    if (!Numero(r, QStringLiteral("RendimentoErogazione"), &v))
        return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("RendimentoErogazione"), r);
    // The origin is switched to the typed value before the efficiency is written, so the number
    // from the sibling is the last one assigned.
    acs.CambiaOrigineEtaEr(1);
    acs.OrigineEtaEr = 1;
    acs.EtaErog = v;
    return true;
}

} // namespace mImportaVelatrix
