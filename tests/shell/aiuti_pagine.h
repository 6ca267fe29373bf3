#pragma once
// Shared by the shell tests that go through the real pages: the project's
// own data typed on the general and climate pages, as a user starts.

#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/generale/frm_general.h"
#include "shell/ui/frm_main.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace shell_test {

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
}

} // namespace shell_test
