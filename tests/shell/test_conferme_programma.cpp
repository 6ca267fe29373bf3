// Questions and small boxes in the program, answered from the keyboard and the
// mouse as a user does: the delete of an emission or DHW-needs row asks about
// the element, not the zone; the zone's "Rinomina" box takes Enter.

#include "aiuti_shell.h"

#include "app/nomi_pagine.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/zone/frm_zone_generale.h"
#include "shell/ui/frm_input_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class ConfermeProgramma : public shell_test::AmbienteShell
{
};

} // namespace

// "Elimina" in the task panel of the zone's row pages: the question names
// the selected element; answered "Annulla" it deletes nothing.
TEST_F(ConfermeProgramma, EliminaRigaChiedeDellElementoSelezionato)
{
    frmMain& f = Avvia();
    struct Caso
    {
        int comando;
        QLatin1StringView pagina;
    };
    for (const Caso& caso : {Caso{155, mPagine::EmissioneRegolazione}, Caso{164, mPagine::ACSQhw}}) {
        SCOPED_TRACE(caso.pagina.data());
        f.EseguiComando(caso.comando);
        QWidget* pagina = f.Form(QString(caso.pagina));
        ASSERT_TRUE(pagina);
        auto* attivita = pagina->findChild<PannelloAttivita*>(S("btnGrid"));
        ASSERT_TRUE(attivita);
        Domande.clear();
        QTest::mouseClick(attivita->Voce(PannelloAttivita::Elimina), Qt::LeftButton);
        ASSERT_EQ(Domande.size(), 1u);
        const QString domanda = Domande.front().markup;
        EXPECT_TRUE(domanda.contains(S("Questa operazione elimina l'elemento selezionato. Continuare?")))
            << domanda.toStdString();
        EXPECT_FALSE(domanda.contains(S("zona"))) << domanda.toStdString();
    }
}

// Rinomina: the name typed over the proposed one, Enter moves to "OK" and
// Enter again confirms; the zone takes the new name.
TEST_F(ConfermeProgramma, RinominaZonaConfermataConInvio)
{
    frmMain& f = Avvia();
    f.show();
    f.EseguiComando(152);
    auto* zona = qobject_cast<frmZoneGenerale*>(f.Form(QString(mPagine::ZoneGenerale)));
    ASSERT_TRUE(zona);
    bool vista = false;
    bool rimastaAperta = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<frmInputBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        vista = true;
        QTest::keyClicks(box->txtInput, S("Soggiorno"));
        QTest::keyClick(box->txtInput, Qt::Key_Return);
        if (box->isVisible() && box->focusWidget())
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        // Never left open: a box that ignored the keys is closed here.
        if (box->isVisible()) {
            rimastaAperta = true;
            box->close();
        }
    });
    QTest::mouseClick(zona->btnRinominaZona, Qt::LeftButton);
    ASSERT_TRUE(vista);
    EXPECT_FALSE(rimastaAperta);
    EXPECT_EQ(f.ProgettoAperto().ZonaCorrente, S("Soggiorno"));
    EXPECT_EQ(zona->txtDescrizioneZona->text(), S("Soggiorno"));
}
