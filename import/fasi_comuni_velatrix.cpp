/*
 * Reads numbers from the sibling's rows, reports the errors that stop an import, and checks stored
 * numbers against allowed ranges. The error helpers all end in Fallisci, whose false result a
 * stage returns directly, and they share the ErroreSegnalato flag of the import state.
 * VerificaNumeriSibling walks the constant tables of columns, runs one query per column and passes
 * each value to Motivo; the first reason found is made into a full message by Rifiuto. It only
 * returns that text and posts nothing itself.
 */
#include "import/fasi_comuni_velatrix.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/messaggi.h"
#include "app/testi_numerici.h"
#include "document/progetto.h"
#include "import/database_sibling.h"
#include "import/importazione_velatrix.h"

#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace mImportaVelatrix::fasi {

// The value goes through its text form and is read with a decimal point, so "1.5" is a number and
// "1,5" is not. A return of 0 is ambiguous: only valido tells a refused text from a Null or a real
// zero.
double Valore(const RigaSibling& r, const QString& colonna, bool* valido)
{
    const QVariant v = r.Valore(colonna);
    // Set to true first, so a caller can use the same flag for several columns without resetting
    // it.
    if (valido)
        *valido = true;
    if (!v.isValid())
        return 0.0;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) {
        if (valido)
            *valido = false;
        return 0.0;
    }
    return d;
}

bool Fallisci(Progetto& p, StatoImportazioneVelatrix& stato, const QString& testo)
{
    // The message list gets every error as plain text. The dialog opens only for the first one,
    // and only where the context has dialogs.
    ContestoApplicazione& c = p.Contesto();
    c.Messaggi().Messaggio(testo, TipoMessaggio::Errore);
    // The dialog reads markup: names from the sibling's file are shown as typed.
    if (c.Dialoghi && !stato.ErroreSegnalato)
        ModuloC::MostraMessaggio(c, ModuloA::CodificaEntitaXml(testo), 1, false, 2);
    // Set even when no dialog was shown, so later failures of the same import go to the message
    // list alone.
    stato.ErroreSegnalato = true;
    return false;
}

// Call it right after the query that failed: the cause is taken from the connection's last error,
// which the next failing query replaces. ConnessioneProgetto must not be null.
bool ErroreDatabase(Progetto& p, StatoImportazioneVelatrix& stato, const QString& fase)
{
    return Fallisci(p, stato,
                    QStringLiteral("Importazione da Velatrix, %1: il progetto non può essere letto (%2). "
                                   "L'importazione del progetto verrà interrotta!")
                        .arg(fase, stato.ConnessioneProgetto->ErroreProgetto()));
}

// colonna serves twice, as the name in the message and as the key under which the offending text
// is looked up in r.
bool ValoreNonNumerico(Progetto& p, StatoImportazioneVelatrix& stato, const QString& fase, const QString& colonna,
                       const RigaSibling& r)
{
    return Fallisci(p, stato,
                    QStringLiteral("Importazione da Velatrix, %1: il valore di %2 non è un numero (\"%3\"). "
                                   "L'importazione del progetto verrà interrotta!")
                        .arg(fase, colonna, r.Testo(colonna)));
}

namespace {

// Where a number is stored and the range a building may give it.
struct ColonnaNumerica
{
    const char* tabella;
    const char* colonna;
    // Both limits are themselves allowed: with a range from -60 to 150, 150 passes and 150.5 is
    // refused.
    double minimo;
    double massimo;
};

// Volumes up to 10^7 m³, areas up to 10^6 m², transmittances up to
// 100 W/m²K, temperatures from -60 to 150 °C, powers up to 10^9 W.
constexpr ColonnaNumerica kColonneLocali[] = {
    {"DatGenLocale", "Voll", 0.0, 1.0e6},
    {"IDatGenLocale", "Temp", -60.0, 150.0},
    {"IDatGenLocale", "AumentoPT", 0.0, 100.0},
    {"IDatGenLocale", "VentNaturale", 0.0, 1.0e6},
    {"IDatGenLocale", "VentForzata", 0.0, 1.0e6},
    {"IDatGenLocale", "QTrasmissione", -1.0e9, 1.0e9},
    {"IDatGenLocale", "QVentilazione", -1.0e9, 1.0e9},
    {"IDatGenLocale", "QMaggiorazione", -1.0e9, 1.0e9},
    {"IDatGenLocale", "QRecuperato", -1.0e9, 1.0e9},
    {"IDatGenLocale", "QViciniAssenti", -1.0e9, 1.0e9},
    {"IDatGenLocale", "Margine", 0.0, 1000.0},
    {"ISupDispRighe", "kappa", 0.0, 100.0},
    {"ISupDispRighe", "AreaV", 0.0, 1.0e6},
    {"ISupDispRighe", "Pd", 0.0, 1.0e5},
    {"ISupDisp", "Temp", -60.0, 150.0},
};
constexpr ColonnaNumerica kColonneImpianto[] = {
    {"ITotImpianti", "Volume", 0.0, 1.0e7},
    {"ITotImpianti", "Stot", 0.0, 1.0e7},
    {"ITotImpianti", "volumiLoc", 0.0, 1.0e7},
};
// These rows are keyed by plant and zone together: the plant's code fills the first six characters
// of mkey and the zone's code follows.
constexpr ColonnaNumerica kColonneZone[] = {
    {"IImpiantoZona", "TotVolume", 0.0, 1.0e7},
    {"IImpiantoZona", "TotAc", 0.0, 1.0e6},
};
// Tables of named items (zones, shading, components, systems): the key names
// the item in the message.
struct ColonnaDiVoce
{
    ColonnaNumerica colonna;
    // Column that identifies the row; the query returns it under the alias "voce" for the message.
    const char* chiave;
    // Italian word put before the key, as in: zona "Z01".
    const char* voce;
};
constexpr ColonnaDiVoce kColonneVoci[] = {
    {{"ZoneTermiche", "TempInvernale", -60.0, 150.0}, "mkey", "zona"},
    {{"ZoneTermiche", "TempEstiva", -60.0, 150.0}, "mkey", "zona"},
    {{"ISchermature", "Distanza", 0.0, 1000.0}, "Mkey", "ombreggiatura"},
    {{"ISchermature", "Altezza", 0.0, 1000.0}, "Mkey", "ombreggiatura"},
    {{"ISchermature", "Angolo", -360.0, 360.0}, "Mkey", "ombreggiatura"},
    {{"ISchermature", "Ao", 0.0, 1000.0}, "Mkey", "ombreggiatura"},
    {{"ISchermature", "Bo", 0.0, 1000.0}, "Mkey", "ombreggiatura"},
    {{"ISchermature", "Ho", 0.0, 1000.0}, "Mkey", "ombreggiatura"},
    {{"ISchermature", "Cv", 0.0, 1000.0}, "Mkey", "ombreggiatura"},
    {{"ISchermature", "Dv", 0.0, 1000.0}, "Mkey", "ombreggiatura"},
    {{"ISchermature", "Bv", 0.0, 1000.0}, "Mkey", "ombreggiatura"},
    {{"tStrutture", "kappa", 0.0, 100.0}, "Mkey", "componente"},
    {{"tRigheStruttura", "spessore", 0.0, 100.0}, "mkey", "componente"},
    {{"tSerramenti", "distanzatelai", 0.0, 1.0e4}, "mkey", "componente"},
    {{"tSerramenti", "DR", 0.0, 100.0}, "mkey", "componente"},
    {{"tRigheSerramenti", "Ag", 0.0, 1.0e4}, "mkey", "componente"},
    {{"tRigheSerramenti", "Af", 0.0, 1.0e4}, "mkey", "componente"},
    {{"tRigheSerramenti", "Ap", 0.0, 1.0e4}, "mkey", "componente"},
    {{"tRigheSerramenti", "Lg", 0.0, 1.0e5}, "mkey", "componente"},
    {{"tRigheSerramenti", "Ug", 0.0, 100.0}, "mkey", "componente"},
    {{"tRigheSerramenti", "Uf", 0.0, 100.0}, "mkey", "componente"},
    {{"tRigheSerramenti", "Up", 0.0, 100.0}, "mkey", "componente"},
    {{"tRigheSerramenti", "Ul", 0.0, 100.0}, "mkey", "componente"},
    {{"tRigheSerramenti", "Uw", 0.0, 100.0}, "mkey", "componente"},
    {{"ImpiantiVentilazione", "EffRecInv", 0.0, 100.0}, "mkey", "impianto di ventilazione"},
    {{"AcquaCalda", "superficie", 0.0, 1.0e7}, "impianto", "impianto"},
    {{"AcquaCalda", "numPersone", 0.0, 1.0e6}, "impianto", "impianto"},
    {{"AcquaCalda", "Vw", 0.0, 1.0e9}, "impianto", "impianto"},
    {{"AcquaCalda", "RendimentoErogazione", 0.0, 1.0}, "impianto", "impianto"},
    {{"FEN", "Nd", 0.0, 1.0}, "mkey", "impianto"},
};
constexpr ColonnaNumerica kColonneClima[] = {
    {"ParametriClimatici", "CondTerr", 0.0, 100.0},
    {"ParametriClimatici", "VVentI", 0.0, 100.0},
    {"ParametriClimatici", "TinvEff", -60.0, 60.0},
};

// Why a stored value is refused; empty when it is Null or a plain finite
// number within the range.
QString Motivo(const QVariant& v, double minimo, double massimo)
{
    if (!v.isValid())
        return QString();
    // Text and numbers take separate paths because a column without a declared type can hold
    // either, row by row.
    double d = 0.0;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        static const QRegularExpression forma(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
        const QString t = v.toString().trimmed();
        // An empty text reads as nothing, as the stages read it.
        if (t.isEmpty())
            return QString();
        bool ok = false;
        d = t.toDouble(&ok);
        // The shape alone is not enough: "1e999" matches the pattern but does not fit a double.
        if (!forma.match(t).hasMatch() || !ok || !std::isfinite(d))
            return QStringLiteral("non è un numero");
    } else {
        bool ok = false;
        d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return QStringLiteral("non è un numero");
    }
    // Reached only with a finite d. A NaN would slip through here, since both comparisons are
    // false for it.
    if (d < minimo || d > massimo)
        return QStringLiteral("è fuori dall'intervallo ammesso (da %1 a %2)")
            .arg(mGlobal::TestoNumero(minimo), mGlobal::TestoNumero(massimo));
    return QString();
}

// motivo completes the sentence after the quoted value. The five texts are put in by a single arg
// call, so a "%1" inside a value from the file is not taken for a placeholder.
QString Rifiuto(const QString& dove, const ColonnaNumerica& c, const QString& valore, const QString& motivo)
{
    return QStringLiteral("Importazione da Velatrix, %1: il valore di %2 nella tabella %3 (\"%4\") %5. "
                          "L'importazione del progetto verrà interrotta!")
        .arg(dove, QString::fromLatin1(c.colonna), QString::fromLatin1(c.tabella), valore, motivo);
}

} // namespace

// Checks rooms, zones, plant totals, named items and climate in that order and stops at the first
// value refused, so one call names one problem at most.
QString VerificaNumeriSibling(DatabaseSibling& db, const QString& impianto)
{
    std::vector<RigaSibling> righe;
    // Names in the queries come from the tables above, never from the file.
    const auto esegui = [&](const QString& sql, const QVariantList& parametri) {
        righe.clear();
        return db.Esegui(sql, parametri, &righe);
    };
    for (const ColonnaNumerica& c : kColonneLocali) {
        const QString t = QString::fromLatin1(c.tabella), col = QString::fromLatin1(c.colonna);
        // DatGenLocale holds the plant's code, so its own columns are read directly, while the
        // other tables reach it through a join on the room key. Sorting by zone and room makes the
        // refusal name the first room in that order.
        const QString sql =
            t.compare(QLatin1String("DatGenLocale"), Qt::CaseInsensitive) == 0
                ? QStringLiteral("SELECT d.Zona AS zona, d.Mkey AS locale, d.%1 AS valore FROM DatGenLocale d "
                                 "WHERE d.Impianto=? ORDER BY d.Zona, d.Mkey").arg(col)
                : QStringLiteral("SELECT d.Zona AS zona, d.Mkey AS locale, t.%2 AS valore FROM %1 t INNER JOIN "
                                 "DatGenLocale d ON t.Mkey = d.Mkey WHERE d.Impianto=? ORDER BY d.Zona, d.Mkey")
                      .arg(t, col);
        // A query that cannot run is passed over, so an empty result means that no bad value was
        // found, not that each column exists.
        if (!esegui(sql, {impianto}))
            continue;
        for (const RigaSibling& r : righe) {
            // Each query returns the checked column as "valore", so one loop body fits all
            // columns; the real table and column names for the message come from c.
            const QString motivo = Motivo(r.Valore(QStringLiteral("valore")), c.minimo, c.massimo);
            if (!motivo.isEmpty())
                return Rifiuto(QStringLiteral("zona \"%1\", locale \"%2\"")
                                   .arg(r.Testo(QStringLiteral("zona")).trimmed(), r.Testo(QStringLiteral("locale")).trimmed()),
                               c, r.Testo(QStringLiteral("valore")), motivo);
        }
    }
    for (const ColonnaNumerica& c : kColonneZone) {
        // substr counts from 1: "A1    Z01" splits into the plant "A1    " and the zone "Z01". The
        // plant's code must be padded to six characters as well, or a short one would never equal
        // the cut key.
        if (!esegui(QStringLiteral("SELECT substr(mkey,7) AS zona, %1 AS valore FROM IImpiantoZona WHERE substr(mkey,1,6)=?")
                        .arg(QString::fromLatin1(c.colonna)),
                    {ChiaveFissa(impianto)}))
            continue;
        for (const RigaSibling& r : righe) {
            const QString motivo = Motivo(r.Valore(QStringLiteral("valore")), c.minimo, c.massimo);
            if (!motivo.isEmpty())
                return Rifiuto(QStringLiteral("zona \"%1\"").arg(r.Testo(QStringLiteral("zona")).trimmed()), c,
                               r.Testo(QStringLiteral("valore")), motivo);
        }
    }
    for (const ColonnaNumerica& c : kColonneImpianto) {
        // Here the whole mkey is the plant's code, so it is compared with impianto as given,
        // without cutting or padding.
        if (!esegui(QStringLiteral("SELECT %1 AS valore FROM ITotImpianti WHERE mkey=?").arg(QString::fromLatin1(c.colonna)),
                    {impianto}))
            continue;
        for (const RigaSibling& r : righe) {
            const QString motivo = Motivo(r.Valore(QStringLiteral("valore")), c.minimo, c.massimo);
            if (!motivo.isEmpty())
                return Rifiuto(QStringLiteral("impianto \"%1\"").arg(impianto.trimmed()), c,
                               r.Testo(QStringLiteral("valore")), motivo);
        }
    }
    for (const ColonnaDiVoce& v : kColonneVoci) {
        const ColonnaNumerica& c = v.colonna;
        // No plant is asked for: these tables are read whole, so a value outside its range stops
        // the check whichever item it belongs to. The key column appears twice in the text, and
        // arg fills both places.
        if (!esegui(QStringLiteral("SELECT %1 AS voce, %2 AS valore FROM %3 ORDER BY %1")
                        .arg(QString::fromLatin1(v.chiave), QString::fromLatin1(c.colonna), QString::fromLatin1(c.tabella)),
                    {}))
            continue;
        for (const RigaSibling& r : righe) {
            const QString motivo = Motivo(r.Valore(QStringLiteral("valore")), c.minimo, c.massimo);
            if (!motivo.isEmpty())
                return Rifiuto(QStringLiteral("%1 \"%2\"").arg(QString::fromUtf8(v.voce), r.Testo(QStringLiteral("voce")).trimmed()),
                               c, r.Testo(QStringLiteral("valore")), motivo);
        }
    }
    for (const ColonnaNumerica& c : kColonneClima) {
        // The climate has no key in this query; each row of the table is checked, and the message
        // names only the climate data.
        if (!esegui(QStringLiteral("SELECT %1 AS valore FROM ParametriClimatici").arg(QString::fromLatin1(c.colonna)), {}))
            continue;
        for (const RigaSibling& r : righe) {
            const QString motivo = Motivo(r.Valore(QStringLiteral("valore")), c.minimo, c.massimo);
            if (!motivo.isEmpty())
                return Rifiuto(QStringLiteral("dati climatici"), c, r.Testo(QStringLiteral("valore")), motivo);
        }
    }
    return QString();
}

QString Zona(const StatoImportazioneVelatrix& s)
{
    // The code comes back as stored, blanks included, because the stages bind it against padded
    // keys; they trim it only for messages. Without a zone recordset the result is empty.
    return s.rsZone ? s.rsZone->Testo(QStringLiteral("mkey")) : QString();
}

} // namespace mImportaVelatrix::fasi
