// Two faults the walk of gestures found, each as the user met it, with the
// real keys, clicks and commands on the calculated fixtures:
// - a project description typed and the page left for another (F9 pressed
//   there stops on a list of the general page the fixture leaves empty): the
//   description was confirmed, so "Ripristina" on the general page gives it
//   back, not the project as last written, and Ctrl+S writes it;
// - an older file's list entry with two blanks between words ("UNI/TS
//   11300-2:2008  Prospetto 30"): a save without changes, after the program
//   started again on a file saved with another edit, keeps it as it was.

#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"
#include "aiuti_shell.h"

#include "input/ui/barra_pulsanti.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/pagina_input.h"
#include "shell/comandi_ribbon.h"
#include "shell/pagine.h"
#include "shell/ui/barra_multifunzione.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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

} // namespace
