#pragma once
// A project that calculates to the end (climate, two zones, heating and DHW
// plant with its generator), opened in the program, with what the general
// and climate pages ask before a calculation typed in as the user would.

#include "aiuti_shell.h"

#include "app/testi_numerici.h"
#include "document/file_progetto.h"
#include "input/ui/barra_pulsanti.h"

#include "input/ui/combo_scelta.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/zone/frm_zone_generale.h"
#include "shell/ui/frm_msg.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>

namespace shell_test {

inline QString ProgettoCompleto()
{
    return QStringLiteral(BRX_TEST_FIXTURES "/../../engine/fixtures/indici/progetto_calcolo.xml");
}

// A copy of the project at `percorso`, as this version of the program
// saves it (the calculation's fixture has no "Config").
inline void CopiaProgettoCompleto(const QString& percorso)
{
    const XmlNode progetto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(progetto.LoadXmlFile(ProgettoCompleto()));
    if (!progetto.HasChildWithTag(QStringLiteral("Config")))
        ModuloA::ScriviConfig(progetto, QString::fromLatin1(ContestoApplicazione::Versione));
    // The zone data in the form the zone pages read them.
    CompilaZone(progetto);
    // The generator page asks for the efficiencies of a water generator,
    // which the calculation by prospetto 23 does not use.
    const XmlNode dati = mCalcolo::TrovaNodo(progetto, QStringLiteral("Generatore"), QStringLiteral("Riscaldamento"),
                                             QStringLiteral("Calcolo_Rendimenti_Precalcolati"),
                                             QStringLiteral("Dati_Generali"));
    if (dati) {
        dati.UpdateChildContent(QStringLiteral("Rendimento_Termico_100_Pn"), QStringLiteral("90"));
        dati.UpdateChildContent(QStringLiteral("Rendimento_Termico_30_Pn"), QStringLiteral("92"));
    }
    ASSERT_TRUE(progetto.SaveXml(percorso));
}

// The same project with its heated zone copied as a second zone named
// `nome`; `dueStagioni`: both seasons shown, as a project saved by the program.
inline void CopiaProgettoConZonaCopiata(const QString& percorso, const QString& nome, bool dueStagioni = false)
{
    CopiaProgettoCompleto(percorso);
    const XmlNode doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.LoadXmlFile(percorso));
    const XmlNode zone = doc.GetChildWithTag(QStringLiteral("Zone"));
    const XmlNode copia = zone.FirstChild().Clone();
    copia.UpdateAttribute(QStringLiteral("id"), nome);
    copia.UpdateChildContent(QStringLiteral("Descrizione"), nome);
    zone.AddChildTree(copia);
    if (dueStagioni)
        doc.GetChildWithTag(QStringLiteral("Config"))
            .UpdateChildContent(QStringLiteral("Tipo_Di_Calcolo"), QStringLiteral("Invernale/Estivo"));
    ASSERT_TRUE(doc.SaveXml(percorso));
}

inline std::string Messaggi(frmMain& f)
{
    QStringList righe;
    for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
        righe << f.MSG().TestoRiga(i);
    return righe.join(u'\n').toStdString();
}

// The current zone's winter set-point typed on its general page and
// confirmed with its OK, as a user does. The page takes any value up to
// 99 °C; the calculation's check refuses one above 40 °C.
inline void ScriviTemperaturaInvernale(frmMain& f, double gradi)
{
    auto* zona = qobject_cast<frmZoneGenerale*>(f.Form(QStringLiteral("frmZoneGenerale")));
    ASSERT_NE(zona, nullptr);
    f.EseguiComando(152);
    QCoreApplication::processEvents();
    f.activateWindow();
    ASSERT_TRUE(zona->txtTempInvernale->isEnabled());
    QTest::mouseClick(zona->txtTempInvernale, Qt::LeftButton);
    zona->txtTempInvernale->selectAll();
    QTest::keyClicks(zona->txtTempInvernale, mGlobal::TestoNumeroLocale(gradi));
    QTest::keyClick(zona->txtTempInvernale, Qt::Key_Tab);
    QTest::mouseClick(zona->crnPulsanti()->btnSalva, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// The option "do not align the data" ticked: the project's components are
// not in this program's archives, its element lists hold their values.
inline void SenzaAllineamento(frmMain& f)
{
    XmlNode& opzioni = f.Contesto().DocOpzioni;
    if (!opzioni)
        opzioni = XmlNode::NuovoDocumento(QStringLiteral("Opzioni"));
    XmlNode calcolo = opzioni.GetChildWithTag(QStringLiteral("Calcolo"));
    if (!calcolo)
        calcolo = opzioni.NewChild(QStringLiteral("Calcolo"));
    calcolo.UpdateChildContent(QStringLiteral("Esegui_Allineamento"), QStringLiteral("False"));
}

// The altitude typed where the project chose to type it and left none: 0 m,
// as the tests' figures have it (an empty one stops the calculation).
inline void DigitaAltitudine(frmDatiClimatici& clima)
{
    if (clima.cmbOrigineAltezzaLivelloMare->currentIndex() == 0 && clima.txtHslm->text().trimmed().isEmpty())
        clima.txtHslm->setText(QStringLiteral("0"));
}

// The site moved to Bologna, as the Emilia-Romagna procedure calculates a
// comune of its region (the altitude is the caller's: DigitaAltitudine).
inline void SitoABologna(frmDatiClimatici& clima)
{
    ASSERT_GE(clima.cboRegione->ImpostaTesto(QStringLiteral("Emilia-Romagna")), 0);
    ASSERT_GE(clima.cboProvincia->ImpostaTesto(QStringLiteral("Bologna")), 0);
    clima.ValidateField(clima.cboProvincia);
    ASSERT_GE(clima.cboComune->ImpostaTesto(QStringLiteral("Bologna")), 0);
    clima.ValidateField(clima.cboComune);
    clima.cboWindSpeed->setCurrentIndex(0);
    clima.txtVelocitaVento->setText(QStringLiteral("2"));
}

inline void CompilaPagineGenerali(frmMain& f)
{
    SenzaAllineamento(f);
    auto* generale = qobject_cast<frmGeneral*>(f.Form(QStringLiteral("frmGeneral")));
    auto* clima = qobject_cast<frmDatiClimatici*>(f.Form(QStringLiteral("frmDatiClimatici")));
    ASSERT_TRUE(generale && clima);
    generale->txtDescrizioneProgetto->setText(QStringLiteral("Appartamento con cantina"));
    for (ComboScelta* c : {generale->cboAmbitoIntervento, generale->cboMetodoDiCalcolo,
                           generale->cboRiferimentoVerificaEPi, generale->cboClassificazioneEdificio})
        if (c->currentIndex() < 0)
            c->setCurrentIndex(0);
    generale->txtVolumeLordo->setText(QStringLiteral("300"));
    generale->txtSuperficie->setText(QStringLiteral("220"));
    generale->txtSuperficieUtile->setText(QStringLiteral("65"));
    ASSERT_GE(clima->cboRegione->ImpostaTesto(QStringLiteral("Piemonte")), 0);
    ASSERT_GE(clima->cboProvincia->ImpostaTesto(QStringLiteral("Torino")), 0);
    clima->ValidateField(clima->cboProvincia);
    ASSERT_GE(clima->cboComune->ImpostaTesto(QStringLiteral("Torino")), 0);
    clima->ValidateField(clima->cboComune);
    clima->cmbCategoriaTerreno->setCurrentIndex(0);
    clima->cboWindSpeed->setCurrentIndex(0);
    // The installed data have no wind for Turin: the page asks for the speed.
    clima->txtVelocitaVento->setText(QStringLiteral("2"));
    // The set-points of the current zone, typed.
    if (auto* zona = qobject_cast<frmZoneGenerale*>(f.Form(QStringLiteral("frmZoneGenerale")))) {
        if (zona->cmbDestinazioneUso->currentIndex() < 0)
            zona->cmbDestinazioneUso->setCurrentIndex(0);
        zona->cmbOrigineTempInvernale->setCurrentIndex(1);
        zona->txtTempInvernale->setText(QStringLiteral("20"));
        zona->cmbOrigineTempEstiva->setCurrentIndex(1);
        zona->txtTempEstiva->setText(QStringLiteral("26"));
        EXPECT_TRUE(zona->btnSalva_Click()) << Messaggi(f);
    }
    // The other choices of the two pages, where the project leaves none.
    for (QWidget* pagina : {static_cast<QWidget*>(generale), static_cast<QWidget*>(clima)})
        for (ComboScelta* c : pagina->findChildren<ComboScelta*>())
            if (c->isEnabled() && c->currentIndex() < 0 && c->count() > 0)
                c->setCurrentIndex(0);
    DigitaAltitudine(*clima);
}

} // namespace shell_test
