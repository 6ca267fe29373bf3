// The zone general page, the sub-units and the designers in the program: a
// new user fills them through their controls, saves, opens the project
// again and calculates; the conditioned switch acts on the ribbon and tabs.

#include "engine/driver/controllo_calcolo.h"
#include "aiuti_shell.h"
#include "aiuti_pagine.h"
#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"

#include "document/zone.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/generale/frm_general.h"
#include "app/testi_numerici.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/zone/frm_dati_progettista.h"
#include "input/ui/zone/frm_subalterni.h"
#include "input/ui/zone/frm_zone_generale.h"
#include "shell/ui/area_lavoro.h"
#include "shell/mappa_comandi.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/frm_msg.h"
#include "tests/tastiera.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {

class PagineZone : public shell_test::AmbienteShell
{
protected:
    template <typename T>
    T* Pagina(const char* nome)
    {
        return qobject_cast<T*>(F().Form(QString::fromLatin1(nome)));
    }
    // The project opened in the window, the zone's general page chosen from
    // the workspace's tree.
    frmZoneGenerale* ApriZona(frmMain& f, const QString& percorso)
    {
        f.EseguiComando(35003, percorso);
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        const auto& pagine = mMappaComandi::PagineAreaLavoro();
        const auto voce = std::find_if(pagine.begin(), pagine.end(),
                                       [](const auto& p) { return p.form == QLatin1String("frmZoneGenerale"); });
        if (voce == pagine.end())
            return nullptr;
        f.Area().Mostra(voce->indirizzo);
        QApplication::processEvents();
        return Pagina<frmZoneGenerale>("frmZoneGenerale");
    }
    QStringList Messaggi()
    {
        QStringList l;
        for (int i = 0; i < F().MSG().NumeroRighe(); ++i)
            l << F().MSG().TestoRiga(i);
        return l;
    }
};

} // namespace

TEST_F(PagineZone, RiempireSalvareRiaprireCalcolare)
{
    frmMain& f = Avvia();
    auto* generale = Pagina<frmGeneral>("frmGeneral");
    auto* clima = Pagina<frmDatiClimatici>("frmDatiClimatici");
    auto* zona = Pagina<frmZoneGenerale>("frmZoneGenerale");
    auto* subalterni = Pagina<frmSubalterni>("frmSubalterni");
    auto* progettisti = Pagina<frmDatiProgettista>("frmDatiProgettista");
    ASSERT_TRUE(generale && clima && zona && subalterni && progettisti);

    shell_test::CompilaGeneraleEClima(f, QStringLiteral("Palazzina"));
    if (HasFatalFailure())
        return;

    // The zone, through its controls: the user ticks the classification and
    // takes the general page's choices, then types the rest.
    f.EseguiComando(152);
    EXPECT_EQ(f.Area().GruppoSelezionato(), 1);
    zona->cmbDestinazioneUso->setCurrentIndex(6);
    zona->cmbOrigineTempInvernale->setCurrentIndex(0);
    zona->cmbOrigineTempEstiva->setCurrentIndex(1);
    zona->txtTempEstiva->setText(QStringLiteral("27"));
    zona->FrameClassificazione->setChecked(true);
    zona->cboTipoVerifica->setCurrentIndex(1);
    zona->txtAltezzaLocale->setText(QStringLiteral("3"));
    zona->txtVolumeLordo->setText(QStringLiteral("450"));
    zona->txtSuperficie->setText(QStringLiteral("260"));
    zona->txtSuperficieUtile->setText(QStringLiteral("140"));
    zona->txtMillesimi->setText(QStringLiteral("520"));
    ASSERT_TRUE(zona->btnSalva_Click()) << Messaggi().join(QLatin1Char('\n')).toStdString();

    subalterni->txtCodice->setText(QStringLiteral("S1"));
    subalterni->txtDescrizione->setText(QStringLiteral("Ufficio"));
    ASSERT_TRUE(subalterni->PBSalva_Click());
    progettisti->txtAQENome->setText(QStringLiteral("Ing. Verdi"));
    progettisti->cboACECertificatore->setCurrentIndex(3);
    progettisti->txtACEDichiarazione->setText(QStringLiteral("Nessun conflitto di interessi"));
    EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);

    FileScelto = Documenti() + QStringLiteral("/Palazzina");
    f.EseguiComando(50004);
    const QString percorso = Documenti() + QStringLiteral("/Palazzina.xml");
    ASSERT_TRUE(QFileInfo::exists(percorso));
    // The zone's internal gains, thermal capacity and ventilation, which the
    // calculation asks of every conditioned zone (their pages have tests of
    // their own).
    {
        const XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(percorso));
        for (XmlNode z = progetto.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); z; z = z.NextSibling())
            shell_test::CompilaCapacitaApportiEVentilazione(z);
        ASSERT_TRUE(progetto.SaveXml(percorso));
    }

    frmMain& g = Riavvia();
    g.EseguiComando(35003, percorso);
    zona = Pagina<frmZoneGenerale>("frmZoneGenerale");
    subalterni = Pagina<frmSubalterni>("frmSubalterni");
    progettisti = Pagina<frmDatiProgettista>("frmDatiProgettista");
    ASSERT_TRUE(zona && subalterni && progettisti);
    EXPECT_EQ(zona->txtDescrizioneZona->text(), QStringLiteral("Nuova zona"));
    EXPECT_TRUE(zona->ckZonaClimatizzata->isChecked());
    EXPECT_EQ(zona->cmbDestinazioneUso->currentIndex(), 6);
    EXPECT_EQ(zona->cmbOrigineTempInvernale->currentIndex(), 0);
    EXPECT_EQ(zona->txtTempInvernale->text(), mGlobal::FormattaNumeroLocale(20.0, "0.00"));
    EXPECT_EQ(zona->txtTempEstiva->text(), mGlobal::FormattaNumeroLocale(27.0, "0.00"));
    EXPECT_TRUE(zona->FrameClassificazione->isChecked());
    EXPECT_EQ(zona->cboTipoVerifica->currentIndex(), 1);
    EXPECT_EQ(zona->txtAltezzaLocale->text(), mGlobal::FormattaNumeroLocale(3.0, "0.00"));
    EXPECT_EQ(zona->txtVolumeLordo->text(), mGlobal::FormattaNumeroLocale(450.0, "0.00"));
    EXPECT_EQ(zona->txtSuperficie->text(), mGlobal::FormattaNumeroLocale(260.0, "0.00"));
    EXPECT_EQ(zona->txtSuperficieUtile->text(), mGlobal::FormattaNumeroLocale(140.0, "0.00"));
    EXPECT_EQ(zona->txtMillesimi->text(), mGlobal::FormattaNumeroLocale(520.0, "0.00"));
    // A project of the national procedure carries no sub-units.
    EXPECT_EQ(subalterni->txtCodice->text(), QString());
    EXPECT_EQ(subalterni->txtDescrizione->text(), QString());
    EXPECT_EQ(progettisti->txtAQENome->text(), QStringLiteral("Ing. Verdi"));
    EXPECT_EQ(progettisti->cboACECertificatore->currentIndex(), 3);
    EXPECT_EQ(progettisti->txtACEDichiarazione->text(), QStringLiteral("Nessun conflitto di interessi"));
    EXPECT_EQ(g.ProgettoAperto().ElencoZoneClassificate, QStringList{QStringLiteral("Nuova zona")});

    // F9 on the project rebuilt from the pages (the generator page asks for
    // its generator first).
    shell_test::CompilaGeneratoreDirettiva(g);
    shell_test::SoloPassiEdificio soloEdificio;
    g.MSG().ClearReportlist();
    g.Ribbon().Azione(50008)->trigger();
    ASSERT_GE(g.MSG().NumeroRighe(), 1);
    EXPECT_TRUE(Messaggi().contains(QStringLiteral("Controllo/Calcolo OK"))) << Messaggi().join('\n').toStdString()
        << g.Area().GruppoSelezionato() << "/" << g.Area().PaginaSelezionata(g.Area().GruppoSelezionato()) << " "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("-"));
}

TEST_F(PagineZone, ClimatizzatoSpegneSezioniERibbon)
{
    frmMain& f = Avvia();
    auto* zona = Pagina<frmZoneGenerale>("frmZoneGenerale");
    ASSERT_NE(zona, nullptr);
    QTabWidget* gruppo = f.Area().Gruppo(1);
    ASSERT_NE(gruppo, nullptr);
    // The new project's zone: the page as a new zone shows it.
    EXPECT_EQ(zona->txtDescrizioneZona->text(), QStringLiteral("Nuova zona"));
    EXPECT_FALSE(zona->txtTempInvernale->isEnabled());
    EXPECT_EQ(zona->cmbDestinazioneUso->currentIndex(), -1);
    const int comandi[] = {163, 164, 155, 160, 161};
    const int schede[] = {10, 11, 3, 7, 8};
    // Annulla: nothing changes.
    Risposte = {DialogoAttivita::IdAnnulla};
    zona->ckZonaClimatizzata->setChecked(false);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_EQ(Domande.front().titolo, QStringLiteral("BRX4700"));
    ASSERT_EQ(Domande.front().pulsanti.size(), 2);
    EXPECT_EQ(Domande.front().pulsanti[0], (QPair<qint16, QString>{1, QStringLiteral("Ok")}));
    EXPECT_EQ(Domande.front().pulsanti[1], (QPair<qint16, QString>{13, QStringLiteral("Annulla")}));
    EXPECT_TRUE(zona->ckZonaClimatizzata->isChecked());
    for (int id : comandi)
        EXPECT_TRUE(f.Ribbon().Azione(id)->isEnabled()) << id;

    Risposte = {1};
    zona->ckZonaClimatizzata->setChecked(false);
    for (int id : comandi)
        EXPECT_FALSE(f.Ribbon().Azione(id)->isEnabled()) << id;
    for (int s : schede)
        EXPECT_FALSE(gruppo->isTabEnabled(s)) << s;
    EXPECT_TRUE(gruppo->isTabEnabled(2));
    EXPECT_TRUE(f.Ribbon().Azione(154)->isEnabled());
    ASSERT_TRUE(zona->btnSalva_Click());

    // Another zone is conditioned; back to the unconditioned one, no question.
    mZone::AggiungiZona(f.ProgettoAperto());
    for (int s : schede)
        EXPECT_TRUE(gruppo->isTabEnabled(s)) << s;
    Domande.clear();
    mZone::CambiaZona(f.ProgettoAperto(), QStringLiteral("Nuova zona"), false);
    EXPECT_TRUE(Domande.empty());
    for (int s : schede)
        EXPECT_FALSE(gruppo->isTabEnabled(s)) << s;
}

// The complete project's zone made unconditioned with a click on the tick,
// its two questions answered "Ok" and "Sì", then Ctrl+S: what the second
// question names as cleared (both internal temperatures, the gross volume,
// the useful area, the per-mille share) is written empty, never as 0, which
// a later reading would take for a value typed.
TEST_F(PagineZone, NonClimatizzataScriveVuotoCioCheSvuota)
{
    const QString percorso = Documenti() + QStringLiteral("/NonClimatizzata.xml");
    ASSERT_NO_FATAL_FAILURE(shell_test::CopiaProgettoCompleto(percorso));
    frmMain& f = Avvia();
    frmZoneGenerale* zona = ApriZona(f, percorso);
    ASSERT_NE(zona, nullptr);
    ASSERT_TRUE(zona->ckZonaClimatizzata->isChecked());
    ASSERT_FALSE(zona->txtTempInvernale->text().isEmpty());

    const QString dg = QStringLiteral("/Dati_Generali[1]/");
    const char* svuotati[] = {
        "Temperatura_Interna[1]/Riscaldamento[1]/Temperatura[1]",
        "Temperatura_Interna[1]/Raffrescamento[1]/Temperatura[1]",
        "Volume_Lordo[1]",
        "Superficie_Utile[1]/Valore[1]",
        "Indice_Prestazione_Energetica[1]/Quota_Millesimale[1]",
    };
    // The zone's element of the file, by its end; none: no value.
    const auto nelFile = [&](const char* fine) {
        const QMap<QString, QString> valori = shell_test::ValoriDelFile(percorso);
        for (auto it = valori.cbegin(); it != valori.cend(); ++it)
            if (it.key().startsWith(QLatin1String("/Zone[1]/")) && it.key().endsWith(dg + QLatin1String(fine)))
                return std::optional<QString>(it.value());
        return std::optional<QString>();
    };
    // The fixture holds a value in each: the click has something to clear.
    for (const char* fine : svuotati) {
        const std::optional<QString> v = nelFile(fine);
        ASSERT_TRUE(v && !v->trimmed().isEmpty()) << fine;
    }

    Domande.clear();
    Risposte = {1, DialogoAttivita::IdSi};
    tastiera::Clicca(zona->ckZonaClimatizzata);
    QApplication::processEvents();
    ASSERT_EQ(Domande.size(), 2u);
    EXPECT_FALSE(zona->ckZonaClimatizzata->isChecked());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&f), Qt::Key_S,
                    Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
    for (const char* fine : svuotati)
        EXPECT_EQ(nelFile(fine), std::optional<QString>(QString())) << fine;
}

// A conditioned zone whose file holds no winter temperature: the page shows
// the box empty, not "0,00" that a save after any edit would write as 0 °C
// (the data check names an empty one missing).
TEST_F(PagineZone, TemperaturaMancanteMostrataVuota)
{
    const QString percorso = Documenti() + QStringLiteral("/SenzaTemperatura.xml");
    ASSERT_NO_FATAL_FAILURE(shell_test::CopiaProgettoCompleto(percorso));
    {
        const XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(percorso));
        const XmlNode zona = progetto.SearchForTag(XmlNode(), QStringLiteral("Zona"));
        const XmlNode t = mCalcolo::TrovaNodo(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Temperatura_Interna"),
                                              QStringLiteral("Riscaldamento"));
        ASSERT_TRUE(t);
        t.UpdateChildContent(QStringLiteral("Temperatura"), QString());
        ASSERT_TRUE(progetto.SaveXml(percorso));
    }
    frmMain& f = Avvia();
    frmZoneGenerale* zona = ApriZona(f, percorso);
    ASSERT_NE(zona, nullptr);
    EXPECT_EQ(zona->txtTempInvernale->text(), QString());
}
