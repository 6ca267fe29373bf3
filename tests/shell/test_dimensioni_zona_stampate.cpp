// The sizes of a zone on paper: a project of two heated zones opened in the
// program and calculated with F9; every installed model that is made for the
// zones and prints a size (the certificates of every procedure that offers
// them, the Piemonte one, which classifies no zone, aside) is made from the
// chooser and exported to PDF for one zone, as the
// "Esporta" window does it. The zone's volume, dispersing area, S/V and
// useful area are those its general page holds, never blank and never the
// building's.

#include "aiuti_pagine.h"
#include "aiuti_progetto_completo.h"
#include "aiuti_shell.h"

#include "app/procedura.h"
#include "reports/stampe_personalizzate.h"
#include "reports/ui/stampe/frm_modelli.h"
#include "reports/ui/stampe/frm_stampa_esporta.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"
#include "shell/ui/barra_multifunzione.h"
#include "xml/percorsi_xml.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <map>
#include <set>

namespace {

using namespace brx::report;

struct MisureZona
{
    const char* nome;
    double volume, superficie, utile;
};

// Two zones of other sizes than the building's (300 m³, 220 m², 65 m²) and
// than each other, their areas typed on their pages.
const MisureZona kZone[] = {{"Appartamento", 270.0, 216.0, 90.0}, {"Mansarda", 240.0, 168.0, 80.0}};

const char* const kCodiciDimensioni[] = {"VOLUME_LORDO", "SUPERFICIE_ESTERNA", "RAPPORTO_SV", "SUPERFICIE_UTILE"};

QString TestoPdf(const QString& percorso)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {percorso, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A number as the documents print it in the user's locale: no grouping.
QString Cifra(double valore, int decimali)
{
    return QString::number(valore, 'f', decimali).replace(u'.', QLocale().decimalPoint());
}

// The installed models a zone can be printed with that print a size: read
// from the models folder, their scope from their own header.
std::set<QString> ModelliDiZonaConDimensioni()
{
    std::set<QString> modelli;
    static const QRegularExpression intestazione(QStringLiteral("<proprieta numero=\"6\">([^<]*)</proprieta>"));
    const QDir cartella(QStringLiteral(BRX_DATA_DIR "/Modelli"));
    for (const QString& file : cartella.entryList({QStringLiteral("*.txw")}, QDir::Files)) {
        QFile f(cartella.filePath(file));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const QString testo = QString::fromUtf8(f.readAll());
        const QRegularExpressionMatch m = intestazione.match(testo);
        if (!m.hasMatch() || !AmbitoDaIntestazione(m.captured(1)).zona)
            continue;
        bool stampa = false;
        for (const char* codice : kCodiciDimensioni)
            stampa = stampa || testo.contains(QLatin1String(codice));
        if (stampa)
            modelli.insert(QFileInfo(file).completeBaseName());
    }
    return modelli;
}

class DimensioniZonaStampate : public shell_test::AmbienteShell
{
protected:
    frmStampePersonalizzate& Pannello()
    {
        auto* p = qobject_cast<frmStampePersonalizzate*>(F().Form(QStringLiteral("frmStampePersonalizzate")));
        EXPECT_NE(p, nullptr);
        return *p;
    }

    // The installed models the chooser offers under the procedure in force.
    QStringList Offerti(frmMain& f)
    {
        QStringList voci;
        QTimer::singleShot(0, [&voci] {
            auto* scelta = qobject_cast<frmModelli*>(QApplication::activeModalWidget());
            if (!scelta) {
                if (QWidget* altro = QApplication::activeModalWidget())
                    altro->close();
                return;
            }
            for (int i = 0; i < scelta->ListaBase()->count(); ++i)
                voci << scelta->ListaBase()->item(i)->text();
            scelta->reject();
        });
        f.EseguiComando(701);
        return voci;
    }

    void F9(frmMain& f)
    {
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        QCoreApplication::processEvents();
        bool ok = false;
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            ok = ok || f.MSG().TestoRiga(i) == QLatin1String("Controllo/Calcolo OK");
        EXPECT_TRUE(ok) << shell_test::Messaggi(f);
    }

    // The shown document exported to PDF for the zone alone; its text.
    QString EsportaPerZona(frmMain& f, const QString& zona)
    {
        frmStampePersonalizzate& p = Pannello();
        QTemporaryDir uscita;
        QString scritto;
        frmStampaEsporta::ChiediFile = [&](const QString&, const QString& proposto, const QString&, QString&) {
            return QDir(uscita.path()).filePath(QFileInfo(proposto).fileName() + QStringLiteral(".pdf"));
        };
        p.StampaEsporta = [&](int azione) {
            frmStampaEsporta dialogo(p, f.ProgettoAperto());
            dialogo.Prepara(azione);
            bool trovata = false;
            for (int i = 0; i < dialogo.ListaZone->count(); ++i) {
                const bool questa = dialogo.ListaZone->item(i)->text() == zona;
                trovata = trovata || questa;
                dialogo.ListaZone->item(i)->setCheckState(questa ? Qt::Checked : Qt::Unchecked);
            }
            EXPECT_TRUE(trovata) << zona.toStdString();
            EXPECT_TRUE(dialogo.Conferma());
        };
        f.EseguiComando(724);
        frmStampaEsporta::ChiediFile = nullptr;
        p.StampaEsporta = nullptr;
        const QStringList file = QDir(uscita.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        EXPECT_EQ(file.size(), 1) << file.join(u' ').toStdString();
        if (file.size() != 1)
            return {};
        if (const QString copia = qEnvironmentVariable("BRX_PDF_MODELLI"); !copia.isEmpty()) {
            QDir().mkpath(copia);
            QFile::remove(QDir(copia).filePath(file.front()));
            QFile::copy(QDir(uscita.path()).filePath(file.front()), QDir(copia).filePath(file.front()));
        }
        return TestoPdf(QDir(uscita.path()).filePath(file.front()));
    }
};

} // namespace

TEST_F(DimensioniZonaStampate, OgniModelloDiZonaStampaLeDimensioniDellaZona)
{
    std::set<QString> modelli = ModelliDiZonaConDimensioni();
    ASSERT_FALSE(modelli.empty());

    const QString percorso = QDir(Documenti()).filePath(QStringLiteral("Due zone.xml"));
    ASSERT_NO_FATAL_FAILURE(shell_test::CopiaProgettoConZonaCopiata(percorso, QString::fromLatin1(kZone[1].nome)));
    {
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(percorso));
        for (XmlNode zona = doc.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); zona; zona = zona.NextSibling())
            for (const MisureZona& z : kZone)
                if (zona.GetChildContent(QStringLiteral("Descrizione")) == QLatin1String(z.nome)) {
                    const XmlNode dg = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));
                    dg.UpdateChildContent(QStringLiteral("Volume_Lordo"), QString::number(z.volume));
                    for (const auto& [tag, valore] : {std::pair{"Superficie_Disperdente", z.superficie},
                                                      std::pair{"Superficie_Utile", z.utile}}) {
                        const XmlNode area = dg.GetChildWithTag(QString::fromLatin1(tag));
                        const XmlNode origine = area.GetChildWithTag(QStringLiteral("Origine_Dei_Dati"));
                        origine.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("1"));
                        origine.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Inserimento manuale"));
                        area.UpdateChildContent(QStringLiteral("Valore"), QString::number(valore));
                    }
                }
        ASSERT_TRUE(doc.SaveXml(percorso));
    }

    frmMain& f = Avvia();
    f.EseguiComando(35003, percorso);
    ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));

    std::set<QString> stampati;
    int documento = 0;
    for (const char* procedura : {"1", "3", "4"}) {
        SCOPED_TRACE(procedura);
        if (C().CodiceProcedura != QLatin1String(procedura)) {
            auto* generale = qobject_cast<frmGeneral*>(f.Form(QStringLiteral("frmGeneral")));
            ASSERT_TRUE(generale);
            // The Emilia-Romagna procedure calculates a comune of its region.
            if (QLatin1String(procedura) == QLatin1String("3")) {
                auto* clima = qobject_cast<frmDatiClimatici*>(f.Form(QStringLiteral("frmDatiClimatici")));
                ASSERT_TRUE(clima);
                shell_test::SitoABologna(*clima);
                shell_test::DigitaAltitudine(*clima);
            }
            ASSERT_TRUE(generale->cboProcedura->SelezionaItemData(QString::fromLatin1(procedura).toInt()));
            generale->ScriviStato();
            Risposte.push_back(ModuloC::IdOkCambioProcedura);
            ASSERT_TRUE(ModuloC::ApplicaSceltaProcedura(C(), generale->Scelta()));
            ASSERT_EQ(C().CodiceProcedura, QLatin1String(procedura));
        }
        f.Ribbon().SelezionaScheda(5);
        // The Piemonte procedure classifies no zone: what it alone offers is
        // never a zone's document.
        if (QLatin1String(procedura) == QLatin1String("4")) {
            for (const QString& modello : Offerti(f))
                if (!stampati.count(modello))
                    modelli.erase(modello);
            continue;
        }
        F9(f);
        for (const QString& modello : Offerti(f)) {
            if (!modelli.count(modello))
                continue;
            SCOPED_TRACE(modello.toStdString());
            const QString nome = QStringLiteral("Documento %1").arg(++documento);
            shell_test::NuovoDaModello(f, modello, nome);
            ASSERT_EQ(Pannello().GetNomeStampaCorrente(), nome);
            const QString testo = EsportaPerZona(f, QString::fromLatin1(kZone[1].nome));
            const MisureZona& z = kZone[1];
            // The ratio as the indices make it of typed areas: four decimals.
            const double sv = std::round(z.superficie / z.volume * 10000.0) / 10000.0;
            const std::map<QString, QString> attese{{QStringLiteral("VOLUME_LORDO"), Cifra(z.volume, 2)},
                                                    {QStringLiteral("SUPERFICIE_ESTERNA"), Cifra(z.superficie, 2)},
                                                    {QStringLiteral("RAPPORTO_SV"), Cifra(sv, 3)},
                                                    {QStringLiteral("SUPERFICIE_UTILE"), Cifra(z.utile, 2)}};
            QFile f(QDir(QStringLiteral(BRX_DATA_DIR "/Modelli")).filePath(modello + QStringLiteral(".txw")));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString sorgente = QString::fromUtf8(f.readAll());
            for (const auto& [codice, cifra] : attese)
                if (sorgente.contains(codice))
                    EXPECT_TRUE(testo.contains(cifra)) << codice.toStdString() << " " << cifra.toStdString() << "\n"
                                                        << testo.left(4000).toStdString();
            // Never the building's volume.
            EXPECT_FALSE(testo.contains(Cifra(300.0, 2))) << testo.left(4000).toStdString();
            stampati.insert(modello);
        }
    }
    // Every such model was offered under a procedure that certifies zones.
    EXPECT_EQ(stampati, modelli);
}

