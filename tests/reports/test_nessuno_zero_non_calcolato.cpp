// What the calculation did not compute is never shown or printed as 0:
// projects calculated by the engine (a combined boiler, an analytic boiler, a
// heat pump, solar thermal, the indices' project), their months without
// heating need and the services they lack; every monthly grid of the results
// viewer, as the viewer registers them, for the building and for every zone,
// and every table the results report prints with all its sections on. A 0 is
// a figure only for a quantity of energy or a coefficient, which the
// calculation adds up from nothing; an efficiency, a ratio, a temperature or
// a time of 0 is one that was not calculated.

#include "reports/totali/stampa_totali.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "results/markup_testo.h"
#include "results/report_mensili.h"

#include "app/contesto_applicazione.h"
#include "app/numeri.h"
#include "document/progetto.h"

#include "progetto_calcolato.h"
#include "supporto_report.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace brx::report;

namespace {

struct Calcolato
{
    XmlNode progetto;
    XmlNode risultati;
    bool ok = false;
    QString messaggi;
};

// The engine's project with the generators or solar plants of the variants
// fixture in place of its own, calculated as F9 does.
Calcolato Calcola(const QString& file, const QStringList& varianti)
{
    Calcolato c;
    c.progetto = report_test::CaricaFixtureMotore(file);
    const XmlNode elenco = report_test::CaricaFixtureMotore(QStringLiteral("impianto/varianti.xml"));
    for (const QString& v : varianti)
        for (XmlNode e = elenco.FirstChild(); e; e = e.NextSibling())
            if (e.GetAttrValue(QStringLiteral("id")) == v) {
                c.progetto.RemoveChild(e.GetTag());
                mCalcolo::CopiaNodo(e, c.progetto);
            }
    c.risultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    const XmlNode verifiche = report_test::CaricaFixtureMotore(
        file.startsWith(QLatin1String("indici/")) ? QStringLiteral("indici/verifiche_indici.xml")
                                                  : QStringLiteral("verifiche.xml"));
    mCalcolo::StatoCalcolo stato;
    RegistroMessaggi messaggi;
    mCalcolo::AgganciCalcolo agganci;
    mCalcolo::RegistraPassiImpianto(agganci);
    mCalcolo::RegistraIndiciPrestazione(agganci, [verifiche] { return verifiche; });
    mCalcolo::AmbienteCalcolo ambiente;
    ambiente.Progetto = c.progetto;
    ambiente.Tabelle = report_test::CaricaFixtureMotore(QStringLiteral("brx4700.tabe"));
    ambiente.Verifiche = verifiche;
    ambiente.Risultati = c.risultati;
    ambiente.Messaggi = &messaggi;
    ambiente.Stato = &stato;
    ambiente.Agganci = &agganci;
    c.ok = mCalcolo::EseguiControlloCalcolo(ambiente, true);
    c.messaggi = messaggi.Testi().join(u'\n');
    return c;
}

// A cell that reads as a number of 0, in the user's locale.
bool Zero(const QString& cella)
{
    if (cella.trimmed().isEmpty())
        return false;
    bool ok = false;
    const double v = QLocale().toDouble(cella.trimmed(), &ok);
    return ok && v == 0.0;
}

// The units of what the calculation adds up: energies and heat transfer
// coefficients, whose 0 is a figure.
bool Quantita(const QString& unita)
{
    static const QSet<QString> quantita{QStringLiteral("Wh"), QStringLiteral("kWh"), QStringLiteral("KWh"),
                                        QStringLiteral("MJ"), QStringLiteral("W/K")};
    return quantita.contains(unita.trimmed());
}

// Every zone the results name.
QStringList ZoneDeiRisultati(const XmlNode& nodo)
{
    QStringList zone;
    for (XmlNode f = nodo.FirstChild(); f; f = f.NextSibling()) {
        if (f.GetTag() == u"Zona" && !f.GetAttrValue(QStringLiteral("id")).isEmpty()
            && !zone.contains(f.GetAttrValue(QStringLiteral("id"))))
            zone << f.GetAttrValue(QStringLiteral("id"));
        for (const QString& z : ZoneDeiRisultati(f))
            if (!zone.contains(z))
                zone << z;
    }
    return zone;
}

// How many months of monthly series of the results the calculation left at
// 0 where the series is an efficiency (tag "Eta...") or the generator room's
// temperature: what the screens and the prints must not show as 0.
int MesiNonCalcolati(const XmlNode& nodo)
{
    int n = 0;
    for (XmlNode f = nodo.FirstChild(); f; f = f.NextSibling()) {
        const QString tag = f.GetTag();
        if ((tag.startsWith(QLatin1String("Eta")) || tag == QLatin1String("Tagn")) && f.NumAttributes() == 12)
            for (int m = 0; m < 12; ++m)
                n += mGlobalFunctions::LeggiNumero(f.GetAttributeValue(m)) == 0.0 ? 1 : 0;
        n += MesiNonCalcolati(f);
    }
    return n;
}

struct Progetto_
{
    const char* nome;
    const char* file;
    QStringList varianti;
};

const Progetto_ kProgetti[] = {
    {"caldaia combinata a rendimenti precalcolati", "impianto/progetto_impianto.xml", {}},
    {"caldaia combinata analitica", "impianto/progetto_impianto.xml", {QStringLiteral("analitico")}},
    {"pompa di calore", "impianto/progetto_impianto.xml", {QStringLiteral("pompa_di_calore")}},
    {"generatore a direttiva e solare termico", "impianto/progetto_impianto.xml",
     {QStringLiteral("direttiva"), QStringLiteral("calcolato")}},
    {"progetto degli indici", "indici/progetto_calcolo.xml", {}},
};

} // namespace

TEST(NessunoZeroNonCalcolato, GriglieDeiRisultati)
{
    report_test::Applicazione();
    int nonCalcolati = 0, valori = 0, griglie = 0;
    for (const Progetto_& p : kProgetti) {
        SCOPED_TRACE(p.nome);
        const Calcolato c = Calcola(QString::fromLatin1(p.file), p.varianti);
        ASSERT_TRUE(c.ok) << c.messaggi.toStdString();
        nonCalcolati += MesiNonCalcolati(c.risultati);
        QStringList zone = ZoneDeiRisultati(c.risultati);
        ASSERT_FALSE(zone.isEmpty());
        // Every grid the viewer registers, for every zone (a building grid
        // reads the same whatever the zone).
        for (qint16 id = mReportMensili::PrimoReport; id <= mReportMensili::UltimoReportId; ++id) {
            const mReportMensili::DefinizioneReport* report = mReportMensili::Report(id);
            ASSERT_NE(report, nullptr) << id;
            for (const QString& zona : report->diZona ? zone : QStringList{QString()}) {
                ++griglie;
                const std::vector<mReportMensili::RigaReport> righe =
                    mReportMensili::CostruisciRighe(*report, c.risultati, zona);
                const auto didascaliaDi = [](const mReportMensili::RigaReport& r) {
                    return r.didascaliaMarkup ? mMarkup::InTestoSemplice(r.didascalia) : r.didascalia;
                };
                // The shares of a whole ("Rapporto ...") add up to 1 in a month
                // they were calculated for: there a share of 0 is a figure.
                std::array<double, 12> quote{};
                for (const mReportMensili::RigaReport& r : righe)
                    if (didascaliaDi(r).startsWith(QLatin1String("Rapporto")))
                        for (int m = 0; m < 12; ++m)
                            quote[static_cast<std::size_t>(m)] +=
                                QLocale().toDouble(r.mesi[static_cast<std::size_t>(m)].trimmed());
                for (const mReportMensili::RigaReport& r : righe) {
                    const QString didascalia = didascaliaDi(r);
                    const QString unita = r.unitaMarkup ? mMarkup::InTestoSemplice(r.unita) : r.unita;
                    const bool quota = didascalia.startsWith(QLatin1String("Rapporto"));
                    for (int m = 0; m < 12; ++m) {
                        const QString& cella = r.mesi[static_cast<std::size_t>(m)];
                        if (quota && std::abs(quote[static_cast<std::size_t>(m)] - 1.0) < 1e-4)
                            continue;
                        if (!Quantita(unita))
                            EXPECT_FALSE(Zero(cella)) << id << " " << zona.toStdString() << " "
                                                      << didascalia.toStdString() << " [" << unita.toStdString()
                                                      << "] mese " << m + 1 << ": " << cella.toStdString();
                        valori += !cella.isEmpty() && !Quantita(unita) ? 1 : 0;
                    }
                }
            }
        }
    }
    // The projects do hold months the calculation left without an
    // efficiency, and the grids still show the efficiencies it gave.
    EXPECT_GT(nonCalcolati, 0);
    EXPECT_GT(valori, 0);
    EXPECT_GE(griglie, 8 * static_cast<int>(std::size(kProgetti)));
}

TEST(NessunoZeroNonCalcolato, SezioniDelReportDeiRisultati)
{
    report_test::Applicazione();
    // A bracketed unit at the end of a caption.
    static const QRegularExpression unitaDidascalia(QStringLiteral("\\[([^\\]]*)\\]\\s*$"));
    int valori = 0, righe = 0;
    for (const Progetto_& p : kProgetti) {
        SCOPED_TRACE(p.nome);
        const Calcolato c = Calcola(QString::fromLatin1(p.file), p.varianti);
        ASSERT_TRUE(c.ok) << c.messaggi.toStdString();

        QTemporaryDir cartella;
        ContestoApplicazione contesto(cartella.filePath(QStringLiteral("impostazioni.ini")));
        Progetto progetto(contesto);
        progetto.CartellaProgetto = cartella.path();
        progetto.NomeProgetto = QStringLiteral("Casa");
        contesto.DocZone = XmlNode::NuovoDocumento();
        ASSERT_TRUE(contesto.DocZone.LoadXml(c.progetto.GetChildWithTag(QStringLiteral("Zone")).GetXml()));
        contesto.DocRisultati = c.risultati;
        DocumentoTestoRicco d;
        frmStampa stampa(progetto);
        // Every section the report has, switched on.
        ASSERT_TRUE(stampa.CreaAnteprimaTotali(3, true, true, true, true, d));
        // Every monthly table it printed: caption, total, twelve months.
        for (const int id : d.TableIds()) {
            if (d.TableColumnCount(id) < 14)
                continue;
            for (int riga = 1; riga <= d.TableRowCount(id); ++riga) {
                const QString didascalia = d.TableCellText(id, riga, 1);
                if (didascalia.trimmed().isEmpty())
                    continue;
                ++righe;
                const QRegularExpressionMatch u = unitaDidascalia.match(didascalia);
                const bool quantita = u.hasMatch() && Quantita(u.captured(1));
                for (int k = 3; k <= 14; ++k) {
                    const QString cella = d.TableCellText(id, riga, k);
                    if (!quantita)
                        EXPECT_FALSE(Zero(cella)) << "tabella " << id << " " << didascalia.toStdString() << " mese "
                                                  << k - 2 << ": " << cella.toStdString();
                    valori += !cella.isEmpty() && !quantita ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(righe, 0);
    EXPECT_GT(valori, 0);
}
