// Faults the walk of gestures found, each as the user met it, with the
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
// - the storage's Ust typed in the manual mode, then the formula chosen: the
//   file holds the formula's Ust, none while a figure of it is missing;
// - "No" to a question leaves the page and the file as they were (the solar
//   page's reflectance months, the generator's burner type and CO2 factor).
// - a zone not in view, with blank records between its elements, saved as
//   the zone in view is (its blank records dropped): shown and saved again,
//   the file keeps every value at its place.
// - the hot-water page's own fields beside its list of needs: "Ripristina"
//   gives back what the page's OK confirmed (an element duplicated since
//   stays in the list), and the page's OK is refused while one of them
//   stands refused, so that "Ripristina" then gives back the element and
//   the field as last confirmed, and Ctrl+S writes them.

#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"
#include "aiuti_shell.h"

#include "input/ui/accumulo/frm_accumulo.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_rend_precalcolati.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/solare/frm_st.h"
#include "xml/percorsi_xml.h"
#include "input/ui/uc_calcolo_accumulo.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/casella_numerica.h"
#include "app/numeri.h"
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

// The project with its zone copied as the second zone, both holding a blank
// record between their elements (an opaque element, an unconditioned space),
// opened and saved: no zone, in view or not, keeps in the file a blank record
// its pages drop (the element after it would be another record in the file
// than on the page); each zone shown by the ribbon's zone list and saved
// again, every value stays at its place.
TEST_F(CasiDelCammino, ZonaNonMostrataSalvataComeQuellaInVista)
{
    shell_test::CopiaProgettoConZonaCopiata(Percorso(), QStringLiteral("Seconda"), true);
    const auto vuoti = [this](const QString& zona) {
        const XmlNode doc = XmlNode::NuovoDocumento();
        int n = -1;
        if (!doc.LoadXmlFile(Percorso()))
            return n;
        n = 0;
        for (XmlNode z = doc.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); z; z = z.NextSibling())
            if (z.GetAttrValue(QStringLiteral("id")) == zona)
                for (const char* lista : {"Opachi", "Ambienti_Non_Climatizzati"})
                    for (XmlNode e = z.SearchForTag(XmlNode(), QString::fromLatin1(lista)).FirstChild(); e;
                         e = e.NextSibling())
                        n += e.GetNumChildren() == 0 ? 1 : 0;
        return n;
    };
    ASSERT_GT(vuoti(QStringLiteral("Seconda")), 0);
    frmMain& f = Apri(Avvia());
    const QString prima = f.ProgettoAperto().ZonaCorrente;
    QComboBox* zone = f.Ribbon().Combo(149);
    ASSERT_NE(zone, nullptr);
    const auto vai = [&](const QString& zona) {
        const int indice = zone->findText(zona, Qt::MatchExactly);
        ASSERT_GE(indice, 0);
        QTest::mouseClick(zone, Qt::LeftButton);
        if (QWidget* elenco = zone->view() ? zone->view()->window() : nullptr; elenco && elenco->isVisible())
            QTest::keyClick(zone->view(), Qt::Key_Escape);
        for (int passi = 0; zone->currentIndex() != indice && passi < 10; ++passi)
            QTest::keyClick(zone, indice > zone->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        Assesta();
        ASSERT_EQ(f.ProgettoAperto().ZonaCorrente, zona);
    };
    Tasto(f, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato);
    EXPECT_EQ(vuoti(prima), 0);
    EXPECT_EQ(vuoti(QStringLiteral("Seconda")), 0);
    const QMap<QString, QString> salvato = shell_test::ValoriDelFile(Percorso());
    for (const QString& zona : {QStringLiteral("Seconda"), prima}) {
        vai(zona);
        Tasto(f, Qt::Key_S, Qt::ControlModifier);
        const QMap<QString, QString> dopo = shell_test::ValoriDelFile(Percorso());
        for (auto it = salvato.cbegin(); it != salvato.cend(); ++it)
            if (!it.key().contains(QStringLiteral("/Config[1]/")))
                EXPECT_EQ(dopo.value(it.key()), it.value()) << "zona " << zona.toStdString() << ": " << it.key().toStdString();
        EXPECT_EQ(dopo.size(), salvato.size()) << zona.toStdString();
    }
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


// The storage's Ust typed in the manual mode and confirmed, then the formula
// chosen: the formula's Kboll replaces it, so the choice names it first, and
// with a figure of the formula missing the file holds no Ust (neither the one
// typed for the manual mode nor a 0); with all three the formula's.
TEST_F(CasiDelCammino, UstDellaFormulaNonQuelloDigitato)
{
    shell_test::CopiaProgettoConZonaCopiata(Percorso(), QStringLiteral("Seconda"), true);
    frmMain& f = Apri(Avvia());
    auto& acc = Mostra<frmAccumulo>(f, mPagine::RiscAccumulo);
    ucCalcoloAccumulo* uc = acc.UcCalcoloAccumulo;
    ASSERT_EQ(acc.cboOrigineDati->currentIndex(), 1);
    Risposte.push_back(DialogoAttivita::IdSi);
    tastiera::Scegli(acc.cboOrigineDati, 0);
    ASSERT_EQ(uc->cboOrigineDati->currentIndex(), 1);
    const auto N = [](double v) { return mGlobal::TestoNumeroLocale(v); };
    tastiera::Digita(uc->txtTempMedia, N(60));
    tastiera::Digita(uc->txtTempAmbiente, N(15));
    tastiera::Digita(uc->txtKBoll, N(792.5));
    Clic(acc.crnPulsanti()->btnSalva);
    // The heating storage's, right below the root (not the solar or DHW storage's).
    const auto riscaldamento = [this](const QString& coda) {
        QStringList valori;
        const QMap<QString, QString> righe = shell_test::ValoriDelFile(Percorso());
        for (auto it = righe.cbegin(); it != righe.cend(); ++it)
            if (it.key() == coda)
                valori << it.value();
        return valori;
    };
    const QString kBoll = QStringLiteral("/Accumulo[1]/Perdite_Accumulo[1]/Calcolo_KBoll[1]/KBoll[1]");
    const QString codice = QStringLiteral("/Accumulo[1]/Perdite_Accumulo[1]/Calcolo_KBoll[1]/Origine_Dei_Dati[1]/Codice[1]");
    Tasto(f, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(riscaldamento(kBoll), QStringList{QStringLiteral("792.5")});

    Domande.clear();
    Risposte.push_back(DialogoAttivita::IdSi);
    tastiera::Scegli(uc->cboOrigineDati, 0);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_TRUE(Domande.front().markup.contains(N(792.5))) << Domande.front().markup.toStdString();
    EXPECT_EQ(uc->txtKBoll->text(), QString());
    Tasto(f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(riscaldamento(codice), QStringList{QStringLiteral("1")});
    EXPECT_EQ(riscaldamento(kBoll), QStringList{QString()});

    // The surface and the thickness: no conductivity yet, no Ust.
    tastiera::Digita(uc->txtSupEsterna, N(2.5));
    tastiera::Digita(uc->txtSpessoreIso, N(0.05));
    EXPECT_EQ(uc->txtKBoll->text(), QString());
    Tasto(f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(riscaldamento(kBoll), QStringList{QString()});
    // 2.5 m² / 0.05 m × 0.04 W/(m K) = 2 W/K.
    tastiera::Digita(uc->txtConduttivita, N(0.04));
    Tasto(f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(riscaldamento(kBoll), QStringList{QStringLiteral("2")});
}

// "No" to a question gives back the page as it was before the choice, and
// the save writes it so: the solar page's reflectance months, which differ
// (so the list shows "Inserimento manuale"), after a surface chosen in the
// list; the heating generator's burner type and CO2 factor the file holds
// (an empty type, a factor not the fuel's default), after another generator
// class and another fuel.
TEST_F(CasiDelCammino, NoLasciaLaPaginaEIlFileComErano)
{
    shell_test::CopiaProgettoCompleto(Percorso());
    const QString vettore = QStringLiteral("/Calcolo_Rendimenti_Precalcolati[1]/Vettore_Energetico[1]/");
    {
        const XmlNode pieno = XmlNode::NuovoDocumento();
        ASSERT_TRUE(pieno.LoadXmlFile(QStringLiteral(BRX_TEST_FIXTURES "/../../document/fixtures/progetto/pieno.xml")));
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(Percorso()));
        const XmlNode solare = doc.GetChildWithTag(QStringLiteral("Solare_Termico"));
        ASSERT_TRUE(solare);
        ASSERT_TRUE(solare.LoadXml(pieno.GetChildWithTag(QStringLiteral("Solare_Termico")).GetXml()));
        const XmlNode riflettanza = solare.SearchForTag(XmlNode(), QStringLiteral("Riflettanza"));
        ASSERT_TRUE(riflettanza);
        const XmlNode origine = riflettanza.GetChildWithTag(QStringLiteral("Origine_Dei_Dati"));
        origine.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("1"));
        origine.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Inserimento manuale"));
        riflettanza.GetChildWithTag(QStringLiteral("Codice")).UpdateAttribute(QStringLiteral("gen"), QStringLiteral("5"));
        const XmlNode co2 = mCalcolo::TrovaNodo(doc, QStringLiteral("Generatore"), QStringLiteral("Riscaldamento"),
                                                QStringLiteral("Calcolo_Rendimenti_Precalcolati"),
                                                QStringLiteral("Vettore_Energetico"));
        ASSERT_TRUE(co2);
        co2.UpdateChildContent(QStringLiteral("Fattore_Emissione_CO2_Eq"), QStringLiteral("0.2345"));
        ASSERT_TRUE(doc.SaveXml(Percorso()));
    }
    const QString mesi = QStringLiteral("/Y[1]/Riflettanza[1]/Codice[1]");
    const QString bruciatore = QStringLiteral("/Calcolo_Rendimenti_Precalcolati[1]/Dati_Generali[1]/Tipo_Bruciatore[1]");
    frmMain& f = Apri(Avvia());
    Tasto(f, Qt::Key_S, Qt::ControlModifier);
    const QMap<QString, QString> prima = shell_test::ValoriDelFile(Percorso());
    ASSERT_EQ(prima.value(QStringLiteral("/Generatore[1]/Riscaldamento[1]") + bruciatore), QString());
    ASSERT_EQ(prima.value(QStringLiteral("/Generatore[1]/Riscaldamento[1]") + vettore + QStringLiteral("Fattore_Emissione_CO2_Eq[1]")),
              QStringLiteral("0.2345"));

    auto& solare = Mostra<frmST>(f, mPagine::ST);
    ASSERT_EQ(solare.cboRiflettanza->currentIndex(), 0);
    const QString gennaio = solare.rptRiflettanza->Testo(0, 0);
    const QString febbraio = solare.rptRiflettanza->Testo(0, 1);
    ASSERT_NE(gennaio, febbraio);
    Domande.clear();
    Risposte.push_back(DialogoAttivita::IdNo);
    solare.cboRiflettanza->setFocus(Qt::TabFocusReason);
    Tasto(f, Qt::Key_End);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_EQ(solare.cboRiflettanza->currentIndex(), 0);
    EXPECT_EQ(solare.rptRiflettanza->Testo(0, 0), gennaio);
    EXPECT_EQ(solare.rptRiflettanza->Testo(0, 1), febbraio);

    auto& generatore = Mostra<frmGeneratore>(f, mPagine::GeneratoreRiscaldamento);
    auto* precalcolati = qobject_cast<frmGeneratoreRendPrecalcolati*>(generatore.GetFiglio());
    ASSERT_NE(precalcolati, nullptr);
    for (ComboScelta* lista : {precalcolati->cmbTipoGeneratore, precalcolati->TDBtipoCombustibile}) {
        const int indice = lista->currentIndex();
        Domande.clear();
        Risposte.push_back(DialogoAttivita::IdNo);
        lista->setFocus(Qt::TabFocusReason);
        Tasto(f, Qt::Key_End);
        EXPECT_EQ(Domande.size(), 1u) << lista->objectName().toStdString();
        EXPECT_EQ(lista->currentIndex(), indice);
    }
    EXPECT_EQ(precalcolati->txtTipoBruciatore->text(), QString());

    Tasto(f, Qt::Key_S, Qt::ControlModifier);
    const QMap<QString, QString> dopo = shell_test::ValoriDelFile(Percorso());
    for (auto it = prima.cbegin(); it != prima.cend(); ++it)
        if (it.key().contains(mesi) || it.key().contains(bruciatore) || it.key().contains(vettore))
            EXPECT_EQ(dopo.value(it.key()), it.value()) << it.key().toStdString();
}
