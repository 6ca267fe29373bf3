// The Velatrix import in the program, for the spaces around the zones: the
// two-zone sibling project imported, its unheated spaces, adjacent spaces and
// floors shown by their pages, saved, reopened unchanged and calculated.

#include "aiuti_shell.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "import/sorgente_mdb.h"
#include "tests/script_sql.h"
#include "import/ui/frm_velatrix.h"
#include "input/ui/adiacenti/frm_edifici_adiacenti.h"
#include "input/ui/ambienti/frm_ambienti_non_climatizzati.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pavimenti/frm_pavimenti.h"

#include <QComboBox>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class ImportazioneVelatrixLocali : public shell_test::AmbienteShell
{
protected:
    // The import command with the fixture project and the sibling's tables.
    void Importa(frmMain& f)
    {
        QTemporaryDir tabelle;
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRX_DATA_DIR "/../tests/import/fixtures/velatab.sql"),
                                tabelle.filePath(QStringLiteral("Velatab.mdb"))));
        int righe = -1;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<frmVelatrix*>(QApplication::activeModalWidget());
            if (!w)
                return;
            w->ScegliFile = [](const QString&) {
                return QStringLiteral(BRX_DATA_DIR "/../tests/import/fixtures/progetto_due_zone.sql");
            };
            w->CaricaDatabase = [](DatabaseSibling& db, const QString& percorso, const QStringList&,
                                   QString* errore) { return CaricaScriptSql(db, percorso, errore); };
            w->CartellaTabelleSorgente = tabelle.path();
            w->cmdOpenProj_Click();
            w->TDBImpiantoRisc->setCurrentIndex(0);
            w->btnImporta_Click();
            righe = w->vsReport->isHidden() ? -1 : w->vsReport->rowCount();
            if (w->isVisible())
                w->reject();
        });
        f.EseguiComando(50051);
        // The eleven notes and their heading, no notice of a value left out,
        // then the pages the import leaves to the user (the two general ones,
        // each zone's thermal capacity).
        EXPECT_EQ(righe, 16) << (f.MSG().NumeroRighe() ? f.MSG().TestoRiga(0).toStdString() : "");
    }

    // What the three pages show for zone "Uffici-Z01".
    void ControllaPagine(frmMain& f)
    {
        f.EseguiComando(149, QStringLiteral("Uffici-Z01"));
        ASSERT_EQ(f.ProgettoAperto().ZonaCorrente, "Uffici-Z01");
        const auto numero = [](const QString& t) { return mGlobalFunctions::LeggiNumeroLocale(t); };

        auto* ambienti = qobject_cast<frmAmbientiNonClimatizzati*>(f.Form(QStringLiteral("frmAmbientiNonClimatizzati")));
        ASSERT_NE(ambienti, nullptr);
        EXPECT_EQ(ambienti->rptAmbienteNonClimatizzato->NumeroRighe(), 2);
        ambienti->rptAmbienteNonClimatizzato->FocalizzaRiga(0);
        EXPECT_EQ(ambienti->txtDescrizione->text(), "1 - NR1");
        EXPECT_EQ(ambienti->cmbOrigineBtrx->currentText(), "Inserimento manuale");
        // Ti 20, Tu 10, Te 5.
        EXPECT_EQ(ambienti->txtBtrx->text(), mGlobal::FormattaNumeroLocale(10.0 / 15.0, "0.00"));
        EXPECT_EQ(ambienti->gridDivisori1->Testo(1, 0), "K02");
        EXPECT_DOUBLE_EQ(numero(ambienti->gridDivisori1->Testo(1, 2)), 40.0);
        EXPECT_EQ(ambienti->gridDivisori1->Testo(2, 1), "Finestra");

        auto* adiacenti = qobject_cast<frmEdificiAdiacenti*>(f.Form(QStringLiteral("frmEdificiAdiacenti")));
        ASSERT_NE(adiacenti, nullptr);
        EXPECT_EQ(adiacenti->rptEdificiAdiacenti->NumeroRighe(), 2);
        adiacenti->rptEdificiAdiacenti->FocalizzaRiga(1);
        EXPECT_EQ(adiacenti->txtDescrizione->text(), "2 - NC - 000006");
        EXPECT_EQ(adiacenti->gridDivisori->Testo(1, 1), "Sommatoria elementi divisori");
        EXPECT_DOUBLE_EQ(numero(adiacenti->gridDivisori->Testo(1, 2)), 15.0);
        EXPECT_DOUBLE_EQ(numero(adiacenti->gridDivisori->Testo(1, 3)), 0.7);
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(adiacenti->gridTemperature->Testo(m), mGlobal::FormattaNumeroLocale(15.0, "0.00"));

        auto* pavimenti = qobject_cast<frmPavimenti*>(f.Form(QStringLiteral("frmPavimenti")));
        ASSERT_NE(pavimenti, nullptr);
        EXPECT_EQ(pavimenti->rptPavimenti->NumeroRighe(), 2);
        pavimenti->rptPavimenti->FocalizzaRiga(1);
        EXPECT_EQ(pavimenti->cmbOrigineTrasmittanza->currentText(), "Da progetto");
        EXPECT_EQ(pavimenti->txtCodiceStruttura->text(), "P01-000003-112-01");
        EXPECT_EQ(pavimenti->txtDescrizione->text(), "Pavimento");
        EXPECT_DOUBLE_EQ(pavimenti->txtSuperficie->RealNumber(), 20.0);
        EXPECT_GT(pavimenti->txtTrasmittanza->RealNumber(), 0.0);
        pavimenti->rptPavimenti->FocalizzaRiga(0);
        EXPECT_EQ(pavimenti->txtCodiceStruttura->text(), "P01-000002-04-03");
    }
};

} // namespace

TEST_F(ImportazioneVelatrixLocali, ImportatoSalvatoRiapertoCalcolato)
{
    const QString percorso = Documenti() + QStringLiteral("/Importato.xml");
    StatoZona primaZona;
    {
        frmMain& f = Avvia();
        ASSERT_NO_FATAL_FAILURE(Importa(f));
        ASSERT_NO_FATAL_FAILURE(ControllaPagine(f));
        // Under Xvfb a picture of the floors page can be asked for.
        if (!qEnvironmentVariableIsEmpty("BRX_SCHERMATA")) {
            f.EseguiComando(162);
            f.resize(1400, 900);
            f.show();
            QCoreApplication::processEvents();
            f.grab().save(qEnvironmentVariable("BRX_SCHERMATA"));
        }
        // The materials of the imported structures wait for the archive save
        // (the closing asks for it): the project's layers need them.
        EXPECT_TRUE(f.ArchivioModificato(ArchivioUtente::MaterialiUtente));
        ASSERT_TRUE(f.SalvaArchiviUtente());
        primaZona = f.ProgettoAperto().Zona;
        FileScelto = percorso;
        f.EseguiComando(50004);
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    }
    // The tests' climate tables are partial: the full series of the site,
    // with the ground conductivity the import brought (the floors need it).
    {
        const XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(percorso));
        const XmlNode terreno = progetto.GetChildWithTag(QStringLiteral("Dati_Climatici"))
                                    .GetChildWithTag(QStringLiteral("Conduttivita_Terreno"))
                                    .Clone();
        ASSERT_FALSE(terreno.isNull());
        ASSERT_NO_FATAL_FAILURE(shell_test::SostituisciClima(progetto));
        const XmlNode clima = progetto.GetChildWithTag(QStringLiteral("Dati_Climatici"));
        if (const XmlNode vecchio = clima.GetChildWithTag(QStringLiteral("Conduttivita_Terreno")))
            vecchio.RemoveFromTree();
        clima.AddChildTree(terreno);
        // The thermal capacity the import cannot bring, as the user enters it.
        for (XmlNode z = progetto.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); z; z = z.NextSibling())
            shell_test::CompilaCapacitaEApporti(z);
        ASSERT_TRUE(progetto.SaveXml(percorso));
    }
    frmMain& f = Riavvia();
    f.EseguiComando(35003, percorso);
    ASSERT_EQ(f.ProgettoAperto().ListaZone, QStringList({"Uffici-Z01", "Alloggi-Z'02"}));
    ASSERT_NO_FATAL_FAILURE(ControllaPagine(f));
    const StatoZona& z = f.ProgettoAperto().Zona;
    EXPECT_EQ(z.AmbientiNonClimatizzati.Elementi, primaZona.AmbientiNonClimatizzati.Elementi);
    EXPECT_EQ(z.EdificiAdiacenti.Elementi, primaZona.EdificiAdiacenti.Elementi);
    EXPECT_EQ(z.Pavimenti.Elementi, primaZona.Pavimenti.Elementi);

    // F9 on the reopened file: the building steps of the imported project
    // run without a message (the program without its pages, as the other
    // calculation tests, so the tests' partial climate tables are not asked).
    frmMain& calcolo = Riavvia(false);
    calcolo.EseguiComando(35003, percorso);
    ASSERT_EQ(calcolo.ProgettoAperto().ListaZone, QStringList({"Uffici-Z01", "Alloggi-Z'02"}));
    ASSERT_NO_FATAL_FAILURE(shell_test::CalcolaSoloEdificio(calcolo));
    // Nothing about the spaces or the floors; the notices left are the
    // layered wall's condensation check, for the vapour pressure that the
    // installed climate data of the site lack, and the second zone's missing
    // ventilation entry (the imported file has none for it).
    for (int r = 1; r < calcolo.MSG().NumeroRighe(); ++r)
        EXPECT_TRUE(calcolo.MSG().TestoRiga(r).startsWith(QStringLiteral("La verifica igrometrica del componente M01"))
                    || calcolo.MSG().TestoRiga(r).startsWith(
                        QStringLiteral("Attenzione! zona \"Alloggi-Z'02\": non ha nessuna voce di ventilazione")))
            << calcolo.MSG().TestoRiga(r).toStdString();
}
