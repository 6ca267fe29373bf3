// Pictures of the zone general page (classified non-residential, and
// unconditioned), the sub-units page under procedure "2" and the designers
// page, for a look under a real display server. Runs only when
// BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb
//   xvfb-run -s "-screen 0 1400x900x24" test_input --gtest_filter='SchermateZone.*'
#include "supporto_input.h"

#include "document/file_progetto.h"
#include "document/progetto.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/zone/frm_dati_progettista.h"
#include "input/ui/zone/frm_subalterni.h"
#include "input/ui/zone/frm_zone_generale.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>

using namespace input_test;

namespace {

void FotografaPagina(PaginaInput& pagina, const QString& file)
{
    pagina.resize(1400, 900);
    MostraAttiva(pagina);
    QTest::qWait(100);
    EXPECT_TRUE(pagina.grab().save(file));
    pagina.hide();
}

} // namespace

TEST(SchermateZone, PagineDellaZonaEDegliEdifici)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    ContestoProva c(true);
    Progetto progetto(*c);
    mFileOp::NuovoProgetto(progetto);
    c.contesto->CodiceProcedura = QStringLiteral("2");
    progetto.Generale.ClassificazioneEdificio = 1;
    progetto.Generale.OrigineSuperficie = 0;
    progetto.Generale.OrigineSuperficieUtile = 1;

    frmSubalterni subalterni(progetto);
    const std::pair<const char*, const char*> voci[] = {
        {"A1", "Ufficio al piano terra"}, {"A2", "Ufficio al primo piano"}, {"C1", "Autorimessa"}};
    bool primo = true;
    for (const auto& [codice, descrizione] : voci) {
        if (!primo)
            subalterni.btnGrid->Clic(PannelloAttivita::Aggiungi);
        primo = false;
        subalterni.txtCodice->setText(QString::fromLatin1(codice));
        subalterni.txtDescrizione->setText(QString::fromLatin1(descrizione));
        EXPECT_TRUE(subalterni.PBSalva_Click());
    }
    subalterni.rptSubalterni->FocalizzaRiga(1);
    FotografaPagina(subalterni, cartella + QStringLiteral("/frmSubalterni.png"));

    frmZoneGenerale zona(progetto);
    zona.txtDescrizioneZona->setText(progetto.ZonaCorrente);
    zona.UcRitornaValore(QString(), QString()); // hidden picker: nothing
    zona.btnSub_Click();
    zona.UcRitornaValore(QStringLiteral("A2"), QStringLiteral("Ufficio al primo piano"));
    zona.cmbOrigineTempInvernale->setCurrentIndex(0);
    zona.cmbOrigineTempEstiva->setCurrentIndex(0);
    zona.cmbDestinazioneUso->setCurrentIndex(2);
    zona.FrameClassificazione->setChecked(true);
    zona.txtAltezzaLocale->setText(mGlobal::TestoNumeroLocale(3.2));
    zona.txtVolumeLordo->setText(QStringLiteral("1250"));
    zona.txtSuperficie->setText(QStringLiteral("640"));
    zona.txtMillesimi->setText(QStringLiteral("385"));
    EXPECT_TRUE(zona.btnSalva_Click()) << c.messaggi.Testi().join(u'\n').toStdString();
    // Shown as stored, with the numbers formatted.
    zona.btnRipristina_Click();
    FotografaPagina(zona, cartella + QStringLiteral("/frmZoneGenerale_classificata.png"));
    EXPECT_TRUE(zona.Corpo()->grab().save(cartella + QStringLiteral("/frmZoneGenerale_intera.png")));

    c.dialoghi.Si = true;
    zona.ckZonaClimatizzata->setChecked(false);
    FotografaPagina(zona, cartella + QStringLiteral("/frmZoneGenerale_non_climatizzata.png"));

    frmDatiProgettista progettisti(progetto);
    progettisti.txtAQENome->setText(QStringLiteral("Ing. Laura Verdi"));
    progettisti.TxtAQEIndirizzo->setText(QStringLiteral("Via Po 12, 10123 Torino"));
    progettisti.txtAQETelefono->setText(QStringLiteral("011 555 0101 - l.verdi@esempio.it"));
    progettisti.txtAQETitolo->setText(QStringLiteral("Ingegnere"));
    progettisti.txtAQEOrdine->setText(QStringLiteral("Ordine degli Ingegneri di Torino n. 1234"));
    progettisti.txtAQERuolo->setText(QStringLiteral("Progettista"));
    progettisti.cboACECertificatore->setCurrentIndex(3);
    progettisti.txtACENOme->setText(QStringLiteral("Certificazioni Alpine Srl"));
    progettisti.txtACEDichiarazione->setText(QStringLiteral("Nessun coinvolgimento nella progettazione"));
    FotografaPagina(progettisti, cartella + QStringLiteral("/frmDatiProgettista.png"));
}
