// Questions and small boxes in the program, answered from the keyboard and the
// mouse as a user does: the delete of an emission or DHW-needs row asks about
// the element, not the zone; Enter in the zone's "Rinomina" and "Duplica zona"
// boxes confirms.

#include "aiuti_shell.h"

#include "app/nomi_pagine.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/zone/frm_orientamento_zona.h"
#include "input/ui/zone/frm_zone_generale.h"
#include "shell/ui/frm_input_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class ConfermeProgramma : public shell_test::AmbienteShell
{
};

} // namespace

// "Elimina" in the task panel of the zone's row pages, on a row just added:
// the question names the selected element; answered "Annulla" it deletes
// nothing.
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
        // A new project's list holds no element: one added, as a user does.
        QTest::mouseClick(attivita->Voce(PannelloAttivita::Aggiungi), Qt::LeftButton);
        Domande.clear();
        QTest::mouseClick(attivita->Voce(PannelloAttivita::Elimina), Qt::LeftButton);
        ASSERT_EQ(Domande.size(), 1u);
        const QString domanda = Domande.front().markup;
        EXPECT_TRUE(domanda.contains(S("Questa operazione elimina l'elemento selezionato. Continuare?")))
            << domanda.toStdString();
        EXPECT_FALSE(domanda.contains(S("zona"))) << domanda.toStdString();
    }
}

// "Rinomina" and "Duplica zona": the name typed over the proposed one and
// Enter in the name box confirm at once, as "OK" does; the zone takes the
// name typed.
TEST_F(ConfermeProgramma, NomeDellaZonaConfermatoConInvio)
{
    struct Caso
    {
        const char* nome;
        std::function<void(frmMain&, frmZoneGenerale*)> apri;  // opens the box
        std::function<QLineEdit*()> casella;                    // the name box of the open box
        int zone;                                                // zones afterwards
    };
    const Caso casi[] = {
        {"Rinomina",
         [](frmMain&, frmZoneGenerale* zona) { QTest::mouseClick(zona->btnRinominaZona, Qt::LeftButton); },
         [] {
             auto* box = qobject_cast<frmInputBox*>(QApplication::activeModalWidget());
             return box ? box->txtInput : nullptr;
         },
         1},
        {"Duplica zona", [](frmMain& f, frmZoneGenerale*) { f.EseguiComando(165); },
         [] {
             auto* d = qobject_cast<frmOrientamentoZona*>(QApplication::activeModalWidget());
             return d ? d->txtDescrizioneZona : nullptr;
         },
         2},
    };
    bool avviato = false;
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        frmMain& f = avviato ? Riavvia() : Avvia();
        avviato = true;
        f.show();
        f.EseguiComando(152);
        auto* zona = qobject_cast<frmZoneGenerale*>(f.Form(QString(mPagine::ZoneGenerale)));
        ASSERT_TRUE(zona);
        bool vista = false;
        bool rimastaAperta = false;
        QTimer::singleShot(0, [&] {
            QLineEdit* nome = k.casella();
            if (!nome)
                return;
            vista = true;
            nome->setFocus();
            nome->selectAll();
            QTest::keyClicks(nome, S("Soggiorno"));
            QTest::keyClick(nome, Qt::Key_Return);
            // Never left open: a box that ignored Enter is closed here.
            if (QWidget* box = QApplication::activeModalWidget()) {
                rimastaAperta = true;
                box->close();
            }
        });
        k.apri(f, zona);
        ASSERT_TRUE(vista);
        EXPECT_FALSE(rimastaAperta);
        EXPECT_EQ(f.ProgettoAperto().ZonaCorrente, S("Soggiorno"));
        EXPECT_EQ(f.ProgettoAperto().ListaZone.size(), k.zone);
        EXPECT_EQ(zona->txtDescrizioneZona->text(), S("Soggiorno"));
    }
}
