#pragma once
// Shared by the shell tests that go through the real pages: the project's
// own data typed on the general and climate pages, as a user starts.

#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_direttiva.h"
#include "input/ui/generatori/uc_temp_acqua.h"
#include "reports/ui/stampe/frm_modelli.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_main.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QLineEdit>

#include <functional>

#include <gtest/gtest.h>

namespace shell_test {

// The zone picked in the ribbon's zone list with the keyboard, as a user
// moves through the closed list after clicking it (the list that opens is
// closed again with Esc).
inline void ScegliZonaConLaTastiera(frmMain& f, const QString& zona)
{
    QComboBox* lista = f.Ribbon().Combo(149);
    ASSERT_NE(lista, nullptr);
    const int indice = lista->findText(zona);
    ASSERT_GE(indice, 0);
    QTest::mouseClick(lista, Qt::LeftButton);
    if (QWidget* popup = lista->view() ? lista->view()->window() : nullptr; popup && popup->isVisible())
        QTest::keyClick(lista->view(), Qt::Key_Escape);
    while (lista->currentIndex() != indice) {
        const int prima = lista->currentIndex();
        QTest::keyClick(lista, indice > prima ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(lista->currentIndex(), prima);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(f.ProgettoAperto().ZonaCorrente, zona);
}

// A project description and sizes, and Turin's climate with the first ground
// category and wind speed. Fails the test when a page is missing.
inline void CompilaGeneraleEClima(frmMain& f, const QString& descrizione)
{
    auto* generale = qobject_cast<frmGeneral*>(f.Form(QStringLiteral("frmGeneral")));
    auto* clima = qobject_cast<frmDatiClimatici*>(f.Form(QStringLiteral("frmDatiClimatici")));
    ASSERT_TRUE(generale && clima);
    generale->txtDescrizioneProgetto->setText(descrizione);
    generale->txtVolumeLordo->setText(QStringLiteral("900"));
    generale->txtSuperficie->setText(QStringLiteral("500"));
    generale->txtSuperficieUtile->setText(QStringLiteral("280"));
    ASSERT_GE(clima->cboRegione->ImpostaTesto(QStringLiteral("Piemonte")), 0);
    ASSERT_GE(clima->cboProvincia->ImpostaTesto(QStringLiteral("Torino")), 0);
    clima->ValidateField(clima->cboProvincia);
    ASSERT_GE(clima->cboComune->ImpostaTesto(QStringLiteral("Torino")), 0);
    clima->ValidateField(clima->cboComune);
    clima->cmbCategoriaTerreno->setCurrentIndex(0);
    clima->cboWindSpeed->setCurrentIndex(0);
    // The installed data have no wind for Turin: the page asks for the speed.
    clima->txtVelocitaVento->setText(QStringLiteral("2"));
}

// The heating generator of a new project (Directive 92/42, the default
// method) typed in: a standard boiler on natural gas, water at 70 / 50.
inline void CompilaGeneratoreDirettiva(frmMain& f)
{
    auto* host = qobject_cast<frmGeneratore*>(f.Form(QStringLiteral("frmGeneratoreRiscaldamento")));
    ASSERT_TRUE(host);
    host->cmbMetodoCalcolo->setCurrentIndex(1);
    auto* d = qobject_cast<frmGeneratoreDirettiva*>(host->PaginaMetodo(1));
    ASSERT_TRUE(d);
    d->txtDescrizione->setText(QStringLiteral("Caldaia"));
    d->TDBtipoGeneratore->setCurrentIndex(0);
    d->TDBUbicazioneGeneratore->setCurrentIndex(2);
    d->TDBtipoBruciatore->setCurrentIndex(1);
    d->TDBtipoCombustibile->setCurrentIndex(0);
    d->TempAcqua->cmbOrigineTemperatureAcqua->setCurrentIndex(1);
    d->TempAcqua->txtTempMandata->setText(QStringLiteral("70"));
    d->TempAcqua->txtTempRitorno->setText(QStringLiteral("50"));
    d->txtPotenzaTermicaUtile->setText(QStringLiteral("24"));
    d->txtPotenzaUtileIntermedia->setText(QStringLiteral("7"));
    d->txtRendPotenzaNominale->setText(QStringLiteral("90"));
    d->txtRendPotenzaIntermedia->setText(QStringLiteral("92"));
    d->txtFrazionePerditeCaricoNullo->setText(QStringLiteral("0.75"));
    d->txtPerditeCaricoNullo->setText(QStringLiteral("120"));
    d->txtPotAuxPn->setText(QStringLiteral("80"));
    d->txtPotAuxPint->setText(QStringLiteral("30"));
    d->txtPotAuxPo->setText(QStringLiteral("15"));
    ASSERT_TRUE(host->Apply());
}

// "+" on the tab and the model chooser as a person drives it: the model
// clicked in the list, the name typed over the proposed one, OK. The chooser
// is modal: it is driven once it shows. `scelto`, when given, sees the
// chooser with the model clicked, before the name is typed.
inline void NuovoDaModello(frmMain& f, const QString& modello, const QString& nome,
                           const std::function<void(brx::report::frmModelli&)>& scelto = {})
{
    bool guidato = false;
    QTimer::singleShot(0, [&] {
        auto* scelta = qobject_cast<brx::report::frmModelli*>(QApplication::activeModalWidget());
        if (!scelta) {
            if (QWidget* altro = QApplication::activeModalWidget())
                altro->close();
            return;
        }
        const QList<QListWidgetItem*> voci = scelta->ListaBase()->findItems(modello, Qt::MatchExactly);
        if (voci.isEmpty()) {
            scelta->reject();
            return;
        }
        QListWidget* lista = scelta->ListaBase();
        lista->scrollToItem(voci.front());
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(voci.front()).center());
        if (scelto)
            scelto(*scelta);
        scelta->NomeModello()->setFocus();
        scelta->NomeModello()->selectAll();
        QTest::keyClicks(scelta->NomeModello(), nome);
        QTest::mouseClick(scelta->PulsanteOk(), Qt::LeftButton);
        guidato = scelta->result() == QDialog::Accepted;
        if (!guidato)   // the name was refused: the chooser would wait for ever
            scelta->reject();
    });
    f.EseguiComando(701);
    EXPECT_TRUE(guidato) << "the chooser offered " << modello.toStdString();
}

} // namespace shell_test
