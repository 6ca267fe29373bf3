// Two faults the walk of gestures found, each as the user met it, with the
// real keys, clicks and commands on the calculated fixtures:
// - a project description typed and the page left for another (F9 pressed
//   there stops on a list of the general page the fixture leaves empty): the
//   description was confirmed, so "Ripristina" on the general page gives it
//   back, not the project as last written, and Ctrl+S writes it;
// - an older file's list entry with two blanks between words ("UNI/TS
//   11300-2:2008  Prospetto 30"): a save without changes, after the program
//   started again on a file saved with another edit, keeps it as it was;
// - a plant value the page keeps out of view (a distribution efficiency
//   typed before another method was chosen, the water heater's distribution
//   of a zone without one) is written by every save, and Ctrl+S on the file
//   opened again keeps it;
// - the hot-water page's own fields beside its list of needs: "Ripristina"
//   gives back what the page's OK confirmed (an element duplicated since
//   stays in the list), and the page's OK is refused while one of them
//   stands refused, so that "Ripristina" then gives back the element and
//   the field as last confirmed, and Ctrl+S writes them.

#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"
#include "aiuti_shell.h"

#include "input/ui/barra_pulsanti.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
#include "input/ui/generale/frm_general.h"
#include "document/pagine/impianto_campi.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/verificatore_campi.h"
#include "app/testi_numerici.h"
#include "input/ui/sezione_comprimibile.h"
#include "shell/comandi_ribbon.h"
#include "shell/pagine.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "tests/tastiera.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using shell_test::AmbienteShell;

// The pause between two gestures: posted events and deferred deletions done.
void Assesta()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void Clic(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    Assesta();
}

// The value of the file's elements whose path ends with `coda`.
QStringList Valori(const QString& file, const QString& coda)
{
    QStringList valori;
    const QMap<QString, QString> righe = shell_test::ValoriDelFile(file);
    for (auto it = righe.cbegin(); it != righe.cend(); ++it)
        if (it.key().endsWith(coda))
            valori << it.value();
    return valori;
}

class CasiDelCammino : public AmbienteShell
{
protected:
    QString Percorso() { return Documenti() + QStringLiteral("/Cammino.xml"); }

    // The project opened from the recent files, the window in front.
    frmMain& Apri(frmMain& f)
    {
        f.EseguiComando(mComandiRibbon::IdFileRecente, Percorso());
        f.show();
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        Assesta();
        EXPECT_EQ(f.ProgettoAperto().PercorsoProgetto, Percorso());
        return f;
    }

    // The page brought forward by its ribbon button.
    template <typename T>
    T& Mostra(frmMain& f, QLatin1StringView nome)
    {
        for (const mPagine::DescrittorePagina& d : mPagine::Pagine())
            if (d.nome == nome && !d.comandi.empty())
                f.Ribbon().Azione(d.comandi.front())->trigger();
        Assesta();
        auto* pagina = qobject_cast<T*>(f.FormCreata(nome));
        EXPECT_TRUE(pagina && pagina->isVisible()) << nome.data();
        return *pagina;
    }

    static void Tasto(frmMain& f, Qt::Key tasto, Qt::KeyboardModifiers modificatori = {})
    {
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w ? w : &f, tasto, modificatori);
        Assesta();
    }

    // The box clicked, its text typed over (none: emptied), Tab.
    static void Digita(frmMain& f, QLineEdit* casella, const QString& testo)
    {
        Clic(casella);
        QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
        if (testo.isEmpty())
            QTest::keyClick(casella, Qt::Key_Delete);
        else
            QTest::keyClicks(casella, testo);
        Tasto(f, Qt::Key_Tab);
    }

    // The values of the zone's elements whose path ends with `coda`.
    QStringList DellaZona(const QString& zona, const QString& coda)
    {
        QStringList valori;
        const QMap<QString, QString> righe = shell_test::ValoriDelFile(Percorso());
        for (auto it = righe.cbegin(); it != righe.cend(); ++it)
            if (it.key().contains(QStringLiteral("/Zona[@id=%1]/").arg(zona)) && it.key().endsWith(coda))
                valori << it.value();
        return valori;
    }
};

// Typed, left with Tab, confirmed by leaving the page and by F9 on another
// page: the confirmed description is what "Ripristina" gives back and what
// is saved.
TEST_F(CasiDelCammino, RipristinaRidaLaDescrizioneConfermata)
{
    shell_test::CopiaProgettoConZonaCopiata(Percorso(), QStringLiteral("Seconda"), true);
    frmMain& f = Apri(Avvia());
    const QString descrizione = QStringLiteral("Cammino 54360");
    auto& generale = Mostra<frmGeneral>(f, mPagine::General);
    ASSERT_NE(generale.txtDescrizioneProgetto->text(), descrizione);
    Clic(generale.txtDescrizioneProgetto);
    generale.txtDescrizioneProgetto->selectAll();
    QTest::keyClicks(generale.txtDescrizioneProgetto, descrizione);
    Tasto(f, Qt::Key_Tab);
    Mostra<PaginaInput>(f, mPagine::InvolucroOpaco);
    Tasto(f, Qt::Key_F9);
    Mostra<frmGeneral>(f, mPagine::General);
    Clic(generale.crnPulsanti()->btnRipristina);
    EXPECT_EQ(generale.txtDescrizioneProgetto->text(), descrizione);
    Tasto(f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    EXPECT_EQ(Valori(Percorso(), QStringLiteral("/Edificio[1]/Nome[1]")), QStringList{descrizione});
}

// The dedicated water heater ticked and saved, the program started again on
// the file and Ctrl+S pressed: every value stays as the file held it, the
// older text of the distribution's origin too.
TEST_F(CasiDelCammino, SalvataggioSenzaModificheTieneLaVoceConDueSpazi)
{
    shell_test::CopiaProgettoCompleto(Percorso());
    const QString coda = QStringLiteral("/Acqua_Calda_Sanitaria[1]/Distribuzione[1]/Origine_Dei_Dati[1]/Descrizione[1]");
    const QStringList vecchia{QStringLiteral("UNI/TS 11300-2:2008  Prospetto 30")};
    ASSERT_EQ(Valori(Percorso(), coda), vecchia);
    frmMain& f = Apri(Avvia());
    auto& acs = Mostra<frmACSQhw>(f, mPagine::ACSQhw);
    ASSERT_FALSE(acs.chkGeneratore->isChecked());
    Clic(acs.chkGeneratore);
    ASSERT_TRUE(acs.chkGeneratore->isChecked());
    Tasto(f, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato);
    EXPECT_EQ(Valori(Percorso(), coda), vecchia);

    frmMain& g = Apri(Riavvia());
    const QMap<QString, QString> prima = shell_test::ValoriDelFile(Percorso());
    Tasto(g, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Valori(Percorso(), coda), vecchia);
    const QMap<QString, QString> dopo = shell_test::ValoriDelFile(Percorso());
    for (auto it = prima.cbegin(); it != prima.cend(); ++it)
        if (!it.key().contains(QStringLiteral("/Config[1]/")))
            EXPECT_EQ(dopo.value(it.key()), it.value()) << it.key().toStdString();
}

// The values a plant page holds out of view, each stored as the program
// writes it, the project opened and Ctrl+S pressed: the file keeps every one
// (the page gives it back when the user shows its block again).
TEST_F(CasiDelCammino, ValoriFuoriVistaRestanoAlSalvataggio)
{
    struct Nascosto
    {
        const char* cosa;
        QStringList percorso;   // below the root, the first element of each tag
        QString valore;
    };
    const QString acs = QStringLiteral("Acqua_Calda_Sanitaria");
    const std::vector<Nascosto> casi = {
        {"heating distribution, table method: the typed heating efficiency",
         {QStringLiteral("Distribuzione"), QStringLiteral("Zona"), QStringLiteral("Rendimento_Distribuzione"),
          QStringLiteral("Inserimento_Manuale"), QStringLiteral("Riscaldamento")},
         QStringLiteral("0.9")},
        {"heating distribution, table method, heating only: the typed cooling efficiency",
         {QStringLiteral("Distribuzione"), QStringLiteral("Zona"), QStringLiteral("Rendimento_Distribuzione"),
          QStringLiteral("Inserimento_Manuale"), QStringLiteral("Raffrescamento")},
         QStringLiteral("0.95")},
        {"a zone's hot water without its own heater: the typed distribution efficiency",
         {QStringLiteral("Zone"), QStringLiteral("Zona"), acs, QStringLiteral("Distribuzione"),
          QStringLiteral("Inserimento_Manuale"), QStringLiteral("Rendimento_Distribuzione")},
         QStringLiteral("0.85")},
        {"a zone's hot water without its own heater: the loss coefficient typed over the table's",
         {QStringLiteral("Zone"), QStringLiteral("Zona"), acs, QStringLiteral("Distribuzione"),
          QStringLiteral("Dati_Da_Prospetto_30"), QStringLiteral("Coefficiente_Perdita")},
         QStringLiteral("0.1")},
    };
    shell_test::CopiaProgettoCompleto(Percorso());
    {
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(Percorso()));
        for (const Nascosto& c : casi) {
            XmlNode n = doc;
            for (const QString& tag : c.percorso)
                n = n.GetChildWithTag(tag);
            ASSERT_FALSE(n.isNull()) << c.cosa;
            n.SetContent(c.valore);
        }
        ASSERT_TRUE(doc.SaveXml(Percorso()));
    }
    const auto letto = [&](const Nascosto& c) {
        const XmlNode doc = XmlNode::NuovoDocumento();
        if (!doc.LoadXmlFile(Percorso()))
            return QStringLiteral("(non letto)");
        XmlNode n = doc;
        for (const QString& tag : c.percorso)
            n = n.GetChildWithTag(tag);
        return n.isNull() ? QStringLiteral("(manca)") : n.GetContent();
    };
    const QString versione = QStringLiteral("/Config[1]/Version[1]");
    const QStringList prima = Valori(Percorso(), versione);
    frmMain& f = Apri(Avvia());
    Tasto(f, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato);
    // Written by this save: the file names this program's version.
    ASSERT_NE(Valori(Percorso(), versione), prima);
    for (const Nascosto& c : casi)
        EXPECT_EQ(letto(c).toDouble(), c.valore.toDouble()) << c.cosa << ": \"" << letto(c).toStdString() << "\"";
    // The zone's own water heater ticked again: its distribution shows the
    // stored origin and coefficient; the typed efficiency chosen by keys
    // shows the stored one and empties the coefficient ("Sì" to the question
    // that names it); Ctrl+S writes both.
    auto& pagina = Mostra<frmACSQhw>(f, mPagine::ACSQhw);
    ASSERT_FALSE(pagina.chkGeneratore->isChecked());
    Clic(pagina.chkGeneratore);
    ASSERT_TRUE(pagina.chkGeneratore->isChecked());
    EXPECT_EQ(pagina.cboACSOrigineDatiDistribuzione->currentIndex(), 0);
    EXPECT_EQ(CampiNumerici::DaTestoUtente(pagina.txtACSCoefficientePerdita->text()), std::optional<double>(0.1));
    const std::size_t domande = Domande.size();
    Risposte.assign(1, DialogoAttivita::IdSi);
    tastiera::Scegli(pagina.cboACSOrigineDatiDistribuzione, 1);
    Risposte.clear();
    Assesta();
    ASSERT_EQ(Domande.size(), domande + 1);
    EXPECT_TRUE(Domande.back().markup.contains(QStringLiteral("(0.1)")) || Domande.back().markup.contains(QStringLiteral("(0,1)")))
        << Domande.back().markup.toStdString();
    EXPECT_EQ(CampiNumerici::DaTestoUtente(pagina.txtEtaD->text()), std::optional<double>(0.85))
        << pagina.txtEtaD->text().toStdString();
    Tasto(f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    for (std::size_t i = 0; i + 1 < casi.size(); ++i)
        EXPECT_EQ(letto(casi[i]).toDouble(), casi[i].valore.toDouble())
            << "dopo la scelta: " << casi[i].cosa << ": \"" << letto(casi[i]).toStdString() << "\"";
    EXPECT_EQ(letto(casi.back()), QString()) << "emptied by the user's \"Sì\"";
}

// The water heater's loss coefficient typed and confirmed with OK, an entry
// of the needs duplicated, the coefficient emptied (refused), then
// "Ripristina": the coefficient OK confirmed shows again, no refusal stands,
// the copy stays in the list, and Ctrl+S writes both.
TEST_F(CasiDelCammino, RipristinaDopoDuplicaRidaIlCampoConfermato)
{
    shell_test::CopiaProgettoCompleto(Percorso());
    frmMain& f = Apri(Avvia());
    auto& acs = Mostra<frmACSQhw>(f, mPagine::ACSQhw);
    const QString zona = f.ProgettoAperto().ZonaCorrente;
    if (!acs.chkGeneratore->isChecked())
        Clic(acs.chkGeneratore);
    ASSERT_TRUE(acs.chkGeneratore->isChecked());
    ASSERT_EQ(acs.cboACSOrigineDatiDistribuzione->currentIndex(), 0);
    ASSERT_TRUE(acs.txtACSCoefficientePerdita->isVisible() && acs.txtACSCoefficientePerdita->isEnabled());
    const int voci = acs.rptZVolumeW->NumeroRighe();
    ASSERT_GT(voci, 0);
    Digita(f, acs.txtACSCoefficientePerdita, mGlobal::TestoNumeroLocale(39.87));
    ASSERT_FALSE(VerificatoreCampi::NonValido(acs.txtACSCoefficientePerdita));
    Clic(acs.crnPulsanti()->btnSalva);
    QToolButton* duplica = acs.btnGrid->Voce(PannelloAttivita::Duplica);
    ASSERT_TRUE(duplica && duplica->isEnabled());
    QTest::mouseClick(duplica, Qt::LeftButton, {}, duplica->rect().center());
    Assesta();
    ASSERT_EQ(acs.rptZVolumeW->NumeroRighe(), voci + 1);
    Digita(f, acs.txtACSCoefficientePerdita, QString());
    ASSERT_TRUE(VerificatoreCampi::NonValido(acs.txtACSCoefficientePerdita));
    Clic(acs.crnPulsanti()->btnRipristina);
    EXPECT_EQ(CampiNumerici::DaTestoUtente(acs.txtACSCoefficientePerdita->text()), std::optional<double>(39.87))
        << acs.txtACSCoefficientePerdita->text().toStdString();
    EXPECT_EQ(acs.rptZVolumeW->NumeroRighe(), voci + 1) << "the copy is gone";
    Tasto(f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato) << "a refusal still stops the save";
    EXPECT_EQ(DellaZona(zona, QStringLiteral("/Dati_Da_Prospetto_30[1]/Coefficiente_Perdita[1]")),
              QStringList{QStringLiteral("39.87")});
    EXPECT_EQ(DellaZona(zona, QStringLiteral("]/Vw[1]")).size(), voci + 1);
}

// A need's volume typed while the delivery efficiency beside the list stands
// refused: the page's OK is refused, and "Ripristina" gives back the volume
// and the efficiency as last confirmed; Ctrl+S writes them.
TEST_F(CasiDelCammino, RipristinaDopoOKRifiutatoRidaLaPaginaConfermata)
{
    shell_test::CopiaProgettoCompleto(Percorso());
    frmMain& f = Apri(Avvia());
    auto& acs = Mostra<frmACSQhw>(f, mPagine::ACSQhw);
    const QString zona = f.ProgettoAperto().ZonaCorrente;
    ASSERT_GT(acs.rptZVolumeW->NumeroRighe(), 0);
    ASSERT_TRUE(acs.txtACSVw->isVisible() && acs.txtACSVw->isEnabled());
    ASSERT_TRUE(acs.txtACSEtaErog->isVisible() && acs.txtACSEtaErog->isEnabled());
    const QString volume = acs.txtACSVw->text();
    const QString rendimento = acs.txtACSEtaErog->text();
    const QStringList volumi = DellaZona(zona, QStringLiteral("]/Vw[1]"));
    const QStringList rendimenti = DellaZona(zona, QStringLiteral("/Rendimento_Erogazione[1]"));
    ASSERT_FALSE(rendimenti.isEmpty());
    Digita(f, acs.txtACSEtaErog, QString());
    ASSERT_TRUE(VerificatoreCampi::NonValido(acs.txtACSEtaErog));
    Digita(f, acs.txtACSVw, mGlobal::TestoNumeroLocale(0.8409));
    ASSERT_NE(acs.txtACSVw->text(), volume);
    Clic(acs.crnPulsanti()->btnSalva);
    EXPECT_EQ(QApplication::focusWidget(), acs.txtACSEtaErog) << "the OK names the refused field";
    Clic(acs.crnPulsanti()->btnRipristina);
    EXPECT_EQ(acs.txtACSVw->text(), volume) << "the volume OK refused shows";
    EXPECT_EQ(acs.txtACSEtaErog->text(), rendimento);
    Tasto(f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato) << "a refusal still stops the save";
    EXPECT_EQ(DellaZona(zona, QStringLiteral("]/Vw[1]")), volumi);
    EXPECT_EQ(DellaZona(zona, QStringLiteral("/Rendimento_Erogazione[1]")), rendimenti);
}

} // namespace
