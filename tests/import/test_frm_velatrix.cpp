// The import window headless: both modes, the project and plant choice, the
// multipliers, the keys, and an import through the real climate page.
#include "supporto_import.h"
#include "applicazione_widget.h"

#include "app/simboli_locale.h"
#include "components/elenco_strutture.h"
#include "document/pagine/pagina_dati_climatici.h"
#include "import/ui/frm_velatrix.h"
#include "import/ui/pagine_importazione.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/emissione/frm_emissione_regolazione.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/materiali/frm_materiali.h"
#include "components/archivio_materiali.h"
#include "input/ui/ventilazione/frm_ventilazione.h"
#include "app/numeri.h"
#include <QGroupBox>
#include <functional>
#include <QLineEdit>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QStandardPaths>
#include <QTimer>

using namespace import_test;

namespace {

QStringList Voci(const QComboBox* c)
{
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemText(i);
    return v;
}

// Grabs the window into the folder named by BRX_SCHERMATE_VELATRIX (under Xvfb).
void Schermata(QWidget& w, const char* nome)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE_VELATRIX");
    if (cartella.isEmpty())
        return;
    w.show();
    QTest::qWait(200);
    w.grab().save(cartella + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png"));
}

class Finestra : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Applicazione();
        finestra = std::make_unique<frmVelatrix>(a.c(), a.p(), pagine);
        finestra->CaricaDatabase = [this](DatabaseSibling& db, const QString& percorso, const QStringList&,
                                          QString* errore) {
            ++caricamenti;
            return CaricaScriptSql(db, percorso, errore);
        };
        finestra->ScegliFile = [this](const QString&) { return scelto; };
    }

    AmbienteImport a;
    PagineImportazioneVelatrix pagine{nullptr};
    std::unique_ptr<frmVelatrix> finestra;
    QString scelto;
    int caricamenti = 0;
};

} // namespace

TEST_F(Finestra, ModoProgettoSceltaDelProgettoEImpianti)
{
    finestra->setProperty("CosaImporto", 1);
    EXPECT_EQ(finestra->CosaImporto, 1);
    EXPECT_EQ(finestra->windowTitle(), "Importa da Velatrix");
    EXPECT_EQ(finestra->width(), 800);
    EXPECT_FALSE(finestra->crnImportazione->isHidden());
    EXPECT_TRUE(finestra->crnImportazioneArchivi->isHidden());
    EXPECT_FALSE(finestra->TDBImpiantoRisc->isEnabled());
    EXPECT_FALSE(finestra->btnImporta->isEnabled());
    EXPECT_TRUE(finestra->fpImportaMateriali->isChecked());

    scelto = Fixture("progetto_due_zone.sql");
    finestra->cmdOpenProj_Click();
    EXPECT_EQ(Voci(finestra->TDBImpiantoRisc),
              QStringList({"R01 :: Centrale termica", "R03 :: Combinato", "R04 :: Senza tipo"}));
    EXPECT_EQ(Voci(finestra->TDBImpiantoACS), QStringList({"R02 :: Solo ACS", "R03 :: Combinato"}));
    EXPECT_TRUE(finestra->TDBImpiantoRisc->isEnabled());
    EXPECT_TRUE(finestra->btnImporta->isEnabled());
    EXPECT_EQ(finestra->TDBImpiantoRisc->currentIndex(), -1);
    EXPECT_TRUE(finestra->Stato().CodiceImpiantoRisc.isEmpty());
    finestra->TDBImpiantoRisc->setCurrentIndex(0);
    finestra->TDBImpiantoACS->setCurrentIndex(1);
    EXPECT_EQ(finestra->Stato().CodiceImpiantoRisc, "R01");
    EXPECT_EQ(finestra->Stato().CodiceImpiantoACS, "R03");

    // Another project: both codes must be picked again.
    finestra->cmdOpenProj_Click();
    EXPECT_TRUE(finestra->Stato().CodiceImpiantoRisc.isEmpty());
    EXPECT_TRUE(finestra->Stato().CodiceImpiantoACS.isEmpty());
}

TEST_F(Finestra, FileRifiutatiENonValidi)
{
    finestra->ImpostaModo(1);
    // The tables database, in any case: refused without a word.
    scelto = QStringLiteral("/tmp/cartella/VELATAB.MDB");
    finestra->cmdOpenProj_Click();
    EXPECT_EQ(caricamenti, 0);
    EXPECT_FALSE(finestra->TDBImpiantoRisc->isEnabled());
    EXPECT_TRUE(a.messaggi.Testi().isEmpty());

    // A file that cannot be read: a message naming it and the reason, and
    // the project read before cannot be imported any more.
    scelto = Fixture("progetto_due_zone.sql");
    finestra->cmdOpenProj_Click();
    ASSERT_TRUE(finestra->btnImporta->isEnabled());
    scelto = Fixture("manca.sql");
    finestra->cmdOpenProj_Click();
    ASSERT_EQ(a.messaggi.Testi(TipoMessaggio::Errore).size(), 1);
    EXPECT_TRUE(a.messaggi.Testi(TipoMessaggio::Errore).first().contains("manca.sql"));
    EXPECT_FALSE(finestra->btnImporta->isEnabled());

    // No version row, or no version table: the sibling's message.
    for (const char* f : {"versione_vuota.sql", "non_progetto.sql"}) {
        a.messaggi.ClearReportlist();
        scelto = Fixture("progetto_due_zone.sql");
        finestra->cmdOpenProj_Click();
        ASSERT_TRUE(finestra->btnImporta->isEnabled());
        scelto = Fixture(f);
        finestra->cmdOpenProj_Click();
        EXPECT_TRUE(a.messaggi.Contiene("Il file selezionato non è un progetto Velatrix valido.",
                                        TipoMessaggio::Errore))
            << f;
        EXPECT_EQ(finestra->TDBImpiantoRisc->count(), 0);
        EXPECT_FALSE(finestra->TDBImpiantoRisc->isEnabled());
        EXPECT_FALSE(finestra->btnImporta->isEnabled());
        EXPECT_EQ(finestra->Stato().ConnessioneProgetto, nullptr);
    }
    // Import does nothing without a plant.
    const QStringList zone = a.p().ListaZone;
    finestra->btnImporta_Click();
    EXPECT_EQ(a.p().ListaZone, zone);
    EXPECT_TRUE(finestra->vsReport->isHidden());
}

TEST_F(Finestra, MoltiplicatoriTenutiTraUnoEUnoEMezzo)
{
    SimboliLocale::Temporanei it(SimboliLocale::Italiani());
    finestra->ImpostaModo(1);
    EXPECT_EQ(finestra->txtCoeffVE->text(), "1,00");
    const std::pair<const char*, const char*> casi[] = {
        {"1,25", "1,25"}, {"1.25", "1,00"}, {"1,51", "1,00"}, {"0,99", "1,00"}, {"", "1,00"}, {"1,5", "1,5"}};
    for (auto [testo, atteso] : casi) {
        finestra->txtCoeffOR->setText(QString::fromLatin1(testo));
        EXPECT_EQ(finestra->txtCoeffOR->text(), QString::fromLatin1(atteso)) << testo;
    }
}

TEST_F(Finestra, TastiInvioEdEsc)
{
    finestra->ImpostaModo(1);
    finestra->show();
    QApplication::setActiveWindow(finestra.get());
    finestra->txtCoeffVE->setFocus(Qt::TabFocusReason);
    QTest::keyClick(finestra.get(), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), finestra->txtCoeffVE);
    QTest::keyClick(finestra.get(), Qt::Key_Escape);
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(finestra->result(), QDialog::Rejected);
}

TEST_F(Finestra, ModoArchivi)
{
    // No tables folder: said plainly, nothing to import.
    finestra->CartellaTabelleSorgente.clear();
    finestra->setProperty("CosaImporto", 0);
    EXPECT_EQ(finestra->windowTitle(), "Importa archivi da Velatrix");
    EXPECT_EQ(finestra->width(), 500);
    EXPECT_GE(finestra->height(), 250);
    EXPECT_FALSE(finestra->ErroreTabelle().isEmpty());
    EXPECT_FALSE(finestra->GBoxArchivi->isEnabled());
    EXPECT_FALSE(finestra->btnImportaArchivi->isEnabled());

    // A folder without the tables database: the file is named.
    QTemporaryDir cartella;
    finestra->CartellaTabelleSorgente = cartella.path();
    finestra->ImpostaModo(0);
    EXPECT_TRUE(finestra->ErroreTabelle().contains("Velatab.mdb"));

    // Found whatever its case.
    ASSERT_TRUE(QFile::copy(Fixture("archivi.sql"), cartella.filePath("VELATAB.MDB")));
    EXPECT_EQ(TrovaVelatab(cartella.path()), cartella.filePath("VELATAB.MDB"));
    finestra->ImpostaModo(0);
    EXPECT_TRUE(finestra->ErroreTabelle().isEmpty()) << finestra->ErroreTabelle().toStdString();
    EXPECT_TRUE(finestra->GBoxArchivi->isEnabled());
    EXPECT_EQ(Voci(finestra->cboInizioS), QStringList({"Dall'inizio", "S001", "S002"}));
    EXPECT_EQ(Voci(finestra->cboFineS), QStringList({"Alla fine", "S001", "S002"}));
    EXPECT_EQ(Voci(finestra->cboInizioM), QStringList({"Dall'inizio", "M01"}));
    EXPECT_EQ(finestra->cboFineM->currentIndex(), 0);
    EXPECT_FALSE(finestra->chkMateriali->isChecked());
    EXPECT_FALSE(finestra->cboInizioM->isEnabled());
    finestra->chkMateriali->setChecked(true);
    EXPECT_TRUE(finestra->cboInizioM->isEnabled());
    EXPECT_TRUE(finestra->cboFineM->isEnabled());
    EXPECT_FALSE(finestra->cboInizioS->isEnabled());
    finestra->chkMateriali->setChecked(false);
    EXPECT_FALSE(finestra->cboFineM->isEnabled());
    Schermata(*finestra, "velatrix_archivi");
}

// Through the window and the real climate page: the municipality is taken
// from the right province (Samone is in Torino and in Trento).
TEST_F(Finestra, ImportazioneConLaPaginaDelClima)
{
    frmDatiClimatici clima(a.c(), a.p().DatiClimatici);
    clima.CodiceProcedura = [] { return 1; };
    PagineImportazioneVelatrix conPagine([&clima](const QString& nome) -> QWidget* {
        return nome == QLatin1String("frmDatiClimatici") ? &clima : nullptr;
    });
    frmVelatrix w(a.c(), a.p(), conPagine);
    w.CaricaDatabase = finestra->CaricaDatabase;
    w.ScegliFile = finestra->ScegliFile;
    // The materials of the structures come from the sibling's tables.
    QTemporaryDir tabelle;
    ASSERT_TRUE(QFile::copy(Fixture("velatab.sql"), tabelle.filePath("Velatab.mdb")));
    w.CartellaTabelleSorgente = tabelle.path();
    w.ImpostaModo(1);
    Schermata(w, "velatrix_progetto");
    scelto = Fixture("progetto_due_zone.sql");
    w.cmdOpenProj_Click();
    w.TDBImpiantoRisc->setCurrentIndex(0);
    w.btnImporta_Click();
    ASSERT_FALSE(w.vsReport->isHidden()) << a.messaggi.Testi().join(u'\n').toStdString();
    // The twelve notices, then the pages the import leaves to the user.
    ASSERT_EQ(w.vsReport->rowCount(), 16);
    EXPECT_TRUE(w.crnImportazione->isHidden());
    EXPECT_EQ(w.vsReport->item(0, 0)->text(), mImportaVelatrix::AvvisiImportazione().first());
    EXPECT_TRUE(w.vsReport->item(12, 0)->text().contains("Progetto > Generale"));
    EXPECT_TRUE(w.vsReport->item(13, 0)->text().contains("Impianto > Generatore"));
    EXPECT_TRUE(w.vsReport->item(14, 0)->text().contains("(Zone termiche > Capacità termica)"));
    EXPECT_TRUE(w.vsReport->item(15, 0)->text().contains("(Zone termiche > Capacità termica)"));
    EXPECT_EQ(a.p().ListaZone, QStringList({"Uffici-Z01", "Alloggi-Z'02"}));
    EXPECT_EQ(clima.cboRegione->currentText(), "Piemonte");
    EXPECT_EQ(clima.cboProvincia->currentText(), "Torino");
    EXPECT_EQ(clima.cboComune->currentText(), "Samone");
    EXPECT_EQ(a.p().DatiClimatici.Comune, "Samone");
    EXPECT_DOUBLE_EQ(a.p().DatiClimatici.Latitudine, 45.4506);
    EXPECT_EQ(a.p().DatiClimatici.Lrif, "TORINO");
    Schermata(w, "velatrix_avvisi");

    // The zone pages show what the import stored for the first zone.
    mZone::CambiaZona(a.p(), QStringLiteral("Uffici-Z01"), false);
    frmVentilazione ventilazione(a.c(), a.p().Zona.Ventilazione);
    EXPECT_EQ(ventilazione.rptZonaVentilazione->NumeroRecord(), 2);
    EXPECT_EQ(ventilazione.txtDescrizione->text(), "Ventilazione 1");
    EXPECT_DOUBLE_EQ(mGlobalFunctions::LeggiNumeroLocale(ventilazione.txtTassoRicambio->text()), 2.0);
    EXPECT_TRUE(ventilazione.FrameRecuperatore->isChecked());
    frmEmissioneRegolazione emissione(a.c(), a.p().Impianto.EmissioneRegolazione);
    EXPECT_EQ(emissione.txtDescrizioneZ->text(), "Emissione/Regolazione 1");
    EXPECT_DOUBLE_EQ(emissione.txtPotenzaTotaleTerminali->RealNumber(), 3.24);
    EXPECT_EQ(emissione.cboTipoTerminali->currentText(), "Termoconvettori");
    Schermata(ventilazione, "velatrix_ventilazione");
}

// A failed import closes the window and leaves the open project alone.
TEST_F(Finestra, ImportazioneFallitaChiudeLaFinestra)
{
    ASSERT_TRUE(mZone::RinominaZona(a.p(), a.p().ZonaCorrente, QStringLiteral("Mia")));
    a.p().ProgettoModificato = false;
    finestra->ImpostaModo(1);
    finestra->show();
    scelto = Fixture("progetto_due_zone.sql");
    finestra->cmdOpenProj_Click();
    ASSERT_TRUE(finestra->Stato().ConnessioneProgetto);
    ASSERT_TRUE(finestra->Stato().ConnessioneProgetto->EseguiScript("UPDATE ParametriClimatici SET locRP='Nessuna'"));
    finestra->TDBImpiantoRisc->setCurrentIndex(0);
    finestra->btnImporta_Click();
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(finestra->result(), QDialog::Rejected);
    EXPECT_EQ(a.p().ListaZone, QStringList({"Mia"}));
    EXPECT_TRUE(a.messaggi.Contiene(mImportaVelatrix::MessaggioDatiClimatici(), TipoMessaggio::Errore));
}

// The materials an import brings into the user's archive appear in the open
// materials editor and the archive is marked for the save; a material being
// edited is not thrown away by it.
TEST_F(Finestra, EditorMaterialiAggiornatoDopoLImportazione)
{
    const auto codici = [](const frmMateriali& m) {
        QStringList c;
        for (int r = 0; r < m.NumeroRighe(); ++r)
            c << m.Cella(r, frmMateriali::cCodice);
        return c;
    };
    for (bool modificato : {false, true}) {
        SCOPED_TRACE(modificato);
        AmbienteImport b;
        frmMateriali materiali(b.c());
        ASSERT_FALSE(codici(materiali).contains("ISO01"));
        if (modificato)
            QTest::keyClicks(materiali.findChild<QLineEdit*>(QStringLiteral("txtDescrizione")), QStringLiteral("x"));
        ASSERT_EQ(materiali.FormModificato(), modificato);
        const QStringList prima = codici(materiali);
        QList<std::pair<bool, bool>> segnati;
        PagineImportazioneVelatrix conMateriali([&materiali](const QString& nome) -> QWidget* {
            return nome == QLatin1String("frmMateriali") ? &materiali : nullptr;
        });
        conMateriali.SegnaArchivi = [&segnati](bool m, bool s) { segnati.append({m, s}); };
        frmVelatrix w(b.c(), b.p(), conMateriali);
        w.CaricaDatabase = finestra->CaricaDatabase;
        w.ScegliFile = [](const QString&) { return Fixture("progetto_due_zone.sql"); };
        QTemporaryDir tabelle;
        ASSERT_TRUE(QFile::copy(Fixture("velatab.sql"), tabelle.filePath("Velatab.mdb")));
        w.CartellaTabelleSorgente = tabelle.path();
        w.ImpostaModo(1);
        w.cmdOpenProj_Click();
        w.TDBImpiantoRisc->setCurrentIndex(0);
        w.btnImporta_Click();
        ASSERT_FALSE(w.vsReport->isHidden()) << b.messaggi.Testi().join(u'\n').toStdString();
        ASSERT_TRUE(mArchivioMateriali::CercaInArchivio(b.c().DocMaterialiUtente, QStringLiteral("ISO01")));
        EXPECT_TRUE(segnati.contains(std::make_pair(true, false)));
        if (modificato) {
            EXPECT_EQ(codici(materiali), prima);
            EXPECT_TRUE(materiali.FormModificato());
        } else {
            EXPECT_TRUE(codici(materiali).contains("ISO01"));
        }
    }
}

// The archives mode copies the ticked archives and marks them for the save.
TEST_F(Finestra, ImportazioneArchiviDallaFinestra)
{
    QList<std::pair<bool, bool>> segnati;
    pagine.SegnaArchivi = [&segnati](bool materiali, bool strutture) { segnati.append({materiali, strutture}); };
    QTemporaryDir cartella;
    ASSERT_TRUE(QFile::copy(Fixture("velatab.sql"), cartella.filePath("Velatab.mdb")));
    finestra->CartellaTabelleSorgente = cartella.path();
    finestra->ImpostaModo(0);
    ASSERT_TRUE(finestra->ErroreTabelle().isEmpty()) << finestra->ErroreTabelle().toStdString();
    finestra->chkStrutture->setChecked(true);
    finestra->cboInizioS->setCurrentIndex(finestra->cboInizioS->findText(QStringLiteral("B01")));
    finestra->cboFineS->setCurrentIndex(finestra->cboFineS->findText(QStringLiteral("B02")));
    finestra->show();
    finestra->btnImportaArchivi_Click();
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(mElencoStrutture::Codici(a.c().DocArchivioStrutture), QStringList({"B01", "B02"}));
    EXPECT_EQ(finestra->EsitoArchivi.StruttureImportate, 2);
    ASSERT_EQ(segnati.size(), 1);
    EXPECT_EQ(segnati.front(), std::make_pair(false, true));
}

// A refused file is told in the window too: the overwrite option stays in
// sight, whole, as every other control of the window.
TEST_F(Finestra, SovrascriviRestaDopoUnFileRifiutato)
{
    finestra->ImpostaModo(1);
    finestra->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    const auto intero = [&](QWidget* w) {
        const QRect r(w->mapTo(finestra.get(), QPoint(0, 0)), w->size());
        return w->isVisible() && w->height() >= w->minimumSizeHint().height()
               && finestra->rect().contains(r) && !w->visibleRegion().isEmpty();
    };
    ASSERT_TRUE(intero(finestra->chkSovrascrivi));
    // An empty database, as a copy that failed leaves it: a refusal of several lines.
    QTemporaryDir cartella;
    const QString vuoto = cartella.filePath(QStringLiteral("Progetto_copiato_male_dalla_chiavetta_di_un_collega.mdb"));
    {
        QFile f(vuoto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const QString& f : {Fixture("manca_con_un_nome_molto_lungo_di_una_cartella_di_rete_che_non_esiste_piu.sql"),
                             Fixture("non_progetto.sql"), vuoto}) {
        SCOPED_TRACE(f.toStdString());
        scelto = f;
        // The message box the refusal opens is closed as the user would.
        QTimer::singleShot(0, [] {
            if (QWidget* m = QApplication::activeModalWidget())
                QTest::keyClick(m, Qt::Key_Escape);
        });
        finestra->cmdOpenProj->click();
        QApplication::processEvents();
        EXPECT_TRUE(intero(finestra->chkSovrascrivi)) << finestra->chkSovrascrivi->geometry().height();
        EXPECT_TRUE(intero(finestra->fpImportaMateriali));
        EXPECT_TRUE(intero(finestra->btnImporta));
    }
    Schermata(*finestra, "velatrix_rifiuto");
    // Brought back to its opening size 800x450 with the refusal still shown:
    // by the user, and by the window opened again at its own size. The size
    // asked stops at the least that keeps every control whole.
    const struct
    {
        const char* nome;
        std::function<void()> riduci;
    } riduzioni[] = {
        {"ridotta dall'utente", [&] { finestra->resize(800, 450); }},
        {"riaperta", [&] { finestra->setProperty("CosaImporto", 1); }},
        {"stretta dall'utente", [&] { finestra->resize(620, 450); }},
    };
    for (const auto& r : riduzioni) {
        SCOPED_TRACE(r.nome);
        r.riduci();
        QApplication::processEvents();
        EXPECT_TRUE(intero(finestra->chkSovrascrivi)) << finestra->chkSovrascrivi->geometry().height();
        EXPECT_TRUE(intero(finestra->fpImportaMateriali));
        EXPECT_TRUE(intero(finestra->lblProgetto)) << finestra->lblProgetto->geometry().height();
        EXPECT_TRUE(intero(finestra->btnImporta));
        EXPECT_GE(finestra->height(), finestra->layout()->totalHeightForWidth(finestra->width()));
    }
    finestra->resize(800, 450);
    Schermata(*finestra, "importa_800x450_rifiuto_breve");
}

namespace {

// A control is whole when it is shown at least as tall as it needs (a text
// that wraps: as tall as its lines at its width), inside the window and not
// covered.
bool Intero(QWidget& finestra, QWidget* w)
{
    const QRect r(w->mapTo(&finestra, QPoint(0, 0)), w->size());
    const int serve = w->hasHeightForWidth() ? w->heightForWidth(w->width()) : w->minimumSizeHint().height();
    return w->isVisible() && w->height() >= serve && finestra.rect().contains(r) && !w->visibleRegion().isEmpty();
}

QString ControlliNonInteri(QWidget& finestra, std::initializer_list<QWidget*> controlli)
{
    QStringList tagliati;
    for (QWidget* w : controlli)
        if (!Intero(finestra, w))
            tagliati << QStringLiteral("%1 (%2 px)").arg(w->objectName().isEmpty() ? w->metaObject()->className()
                                                                                   : w->objectName())
                            .arg(w->height());
    return tagliati.join(QStringLiteral(", "));
}

// Files mdbtools refuses, each with its own lines: an empty file, as a copy
// that failed leaves it, a text file given the extension, and an Access
// header over empty pages (three lines, the longest refusal).
QStringList FileRifiutati(const QTemporaryDir& cartella)
{
    const QString base = cartella.filePath(QStringLiteral("Progetto_copiato_male_dalla_chiavetta_di_un_collega"));
    QStringList file;
    for (const auto& [nome, contenuto] : {std::pair{"_vuoto.mdb", QByteArray()},
                                          std::pair{"_testo.mdb", QByteArray("Relazione tecnica, bozza\n")},
                                          std::pair{"_testata.mdb", MdbConSoloTestata()}}) {
        QFile f(base + QString::fromLatin1(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
        file << f.fileName();
    }
    return file;
}

} // namespace

// The real refusal of mdbtools, as the program shows the window over its main
// window at its usual size: every control stays whole and the refusal is read
// in full, in Italian, in both windows (a project, the tables folder).
TEST(FinestraMdbtools, RifiutoRealeLasciaInteriTuttiIControlli)
{
    Applicazione();
    if (QStandardPaths::findExecutable(QStringLiteral("mdb-tables")).isEmpty())
        GTEST_SKIP() << "mdbtools non installato";
    AmbienteImport a;
    PagineImportazioneVelatrix pagine{nullptr};
    QWidget principale;
    principale.resize(1400, 900);
    principale.show();
    QTemporaryDir cartella;
    const QStringList rifiutati = FileRifiutati(cartella);

    // A project.
    {
        frmVelatrix finestra(a.c(), a.p(), pagine, &principale);
        QString scelto;
        finestra.ScegliFile = [&scelto](const QString&) { return scelto; };
        finestra.setProperty("CosaImporto", 1);
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        for (const QString& f : rifiutati) {
            SCOPED_TRACE(f.toStdString());
            a.messaggi.ClearReportlist();
            scelto = f;
            QTimer::singleShot(0, [] {
                if (QWidget* m = QApplication::activeModalWidget())
                    QTest::keyClick(m, Qt::Key_Escape);
            });
            QTest::mouseClick(finestra.cmdOpenProj, Qt::LeftButton);
            QTest::qWait(50);
            const QString rifiuto = finestra.lblProgetto->text();
            ASSERT_TRUE(rifiuto.contains(QStringLiteral("non è un database Access"))) << rifiuto.toStdString();
            EXPECT_TRUE(a.messaggi.Contiene(rifiuto, TipoMessaggio::Errore)) << rifiuto.toStdString();
            EXPECT_EQ(ControlliNonInteri(finestra, {finestra.lblIntestazione, finestra.cmdOpenProj,
                                                    finestra.lblProgetto, finestra.GBoxImpianto, finestra.txtCoeffVE,
                                                    finestra.txtCoeffOR, finestra.fpImportaMateriali,
                                                    finestra.chkSovrascrivi, finestra.btnImporta}),
                      QString());
        }
        Schermata(finestra, "velatrix_rifiuto_mdbtools");
        // The longest refusal still shown, the window brought back to its
        // opening size 800x450: by the user, and opened again at its size.
        for (const auto& [nome, riduci] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
                 {"ridotta dall'utente", [&] { finestra.resize(800, 450); }},
                 {"riaperta", [&] { finestra.setProperty("CosaImporto", 1); }}}) {
            SCOPED_TRACE(nome);
            riduci();
            QApplication::processEvents();
            EXPECT_EQ(ControlliNonInteri(finestra, {finestra.lblIntestazione, finestra.cmdOpenProj,
                                                    finestra.lblProgetto, finestra.GBoxImpianto, finestra.txtCoeffVE,
                                                    finestra.txtCoeffOR, finestra.fpImportaMateriali,
                                                    finestra.chkSovrascrivi, finestra.btnImporta}),
                      QString());
        }
        finestra.resize(800, 450);
        Schermata(finestra, "importa_800x450");
    }

    // The tables folder, its tables database refused.
    for (const QString& f : rifiutati) {
        SCOPED_TRACE(f.toStdString());
        QTemporaryDir tabelle;
        ASSERT_TRUE(QFile::copy(f, tabelle.filePath(QStringLiteral("Velatab.mdb"))));
        frmVelatrix finestra(a.c(), a.p(), pagine, &principale);
        finestra.CartellaTabelleSorgente = tabelle.path();
        finestra.setProperty("CosaImporto", 0);
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        QTest::qWait(50);
        const QString rifiuto = finestra.ErroreTabelle();
        ASSERT_TRUE(rifiuto.contains(QStringLiteral("non è un database Access"))) << rifiuto.toStdString();
        EXPECT_EQ(finestra.lblTabelle->text(), rifiuto);
        EXPECT_EQ(ControlliNonInteri(finestra, {finestra.lblIntestazioneArchivi, finestra.lblTabelle,
                                                finestra.cmdCartellaTabelle, finestra.GBoxArchivi,
                                                finestra.chkStrutture, finestra.chkMateriali,
                                                finestra.btnImportaArchivi}),
                  QString());
        Schermata(finestra, QStringLiteral("velatrix_tabelle_rifiutate%1").arg(f.mid(f.lastIndexOf(u'_'))
                                                                                   .chopped(4)).toLatin1().constData());
    }

    // The tables folder chosen once the window is open, its tables database
    // refused: the window grows to the refusal and keeps its introduction.
    {
        QTemporaryDir tabelle;
        ASSERT_TRUE(QFile::copy(rifiutati.last(), tabelle.filePath(QStringLiteral("Velatab.mdb"))));
        frmVelatrix finestra(a.c(), a.p(), pagine, &principale);
        finestra.ScegliCartella = [&tabelle](const QString&) { return tabelle.path(); };
        finestra.setProperty("CosaImporto", 0);
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        QTest::mouseClick(finestra.cmdCartellaTabelle, Qt::LeftButton);
        QTest::qWait(50);
        const QString rifiuto = finestra.ErroreTabelle();
        ASSERT_TRUE(rifiuto.contains(QStringLiteral("non è un database Access"))) << rifiuto.toStdString();
        EXPECT_EQ(finestra.lblTabelle->text(), rifiuto);
        EXPECT_EQ(ControlliNonInteri(finestra, {finestra.lblIntestazioneArchivi, finestra.lblTabelle,
                                                finestra.cmdCartellaTabelle, finestra.GBoxArchivi,
                                                finestra.chkStrutture, finestra.chkMateriali,
                                                finestra.btnImportaArchivi}),
                  QString());
        Schermata(finestra, "velatrix_tabelle_rifiutate_dopo");
    }
}
