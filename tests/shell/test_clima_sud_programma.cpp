// A project moved to Palermo, whose installed UNI 10349 data have neither the
// wind nor the vapour pressure: the user types them on the climate page, the
// page passes, the project is saved and opened again, and F9 calculates with
// the typed values and no message about missing climate data.

#include "aiuti_progetto_completo.h"
#include "tests/tastiera.h"

#include "app/testi_numerici.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/griglia_modificabile.h"
#include "shell/ui/barra_multifunzione.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace {

// Monthly vapour pressures of a coastal Sicilian site [Pa].
const int kPressione[12] = {1050, 1040, 1100, 1270, 1560, 1900, 2150, 2230, 2000, 1650, 1330, 1130};

class ClimaSudProgramma : public shell_test::AmbienteShell
{
protected:
    // The complete project without its shading devices: the installed
    // shading tables have no overhang factors at Palermo's latitude.
    QString FileProgetto()
    {
        const QString percorso = Documenti() + QStringLiteral("/Palermo.xml");
        shell_test::CopiaProgettoCompleto(percorso);
        const XmlNode progetto = XmlNode::NuovoDocumento();
        EXPECT_TRUE(progetto.LoadXmlFile(percorso));
        for (XmlNode zona = mCalcolo::TrovaNodo(progetto, QStringLiteral("Zone")).FirstChild(); zona;
             zona = zona.NextSibling())
            for (const char* lista : {"Opachi", "Trasparenti"})
                for (XmlNode e = mCalcolo::TrovaNodo(zona, QStringLiteral("Involucro"), QString::fromLatin1(lista))
                                     .FirstChild();
                     e; e = e.NextSibling()) {
                    e.RemoveChild(QStringLiteral("Ostruzioni"));
                    e.RemoveChild(QStringLiteral("Aggetti"));
                }
        EXPECT_TRUE(progetto.SaveXml(percorso));
        return percorso;
    }
    // The project opened, moved to Palermo, with manual wind and the twelve
    // vapour boxes (offered there) typed.
    void PalermoDigitata(frmMain& f, const QString& percorso, frmDatiClimatici*& clima)
    {
        f.EseguiComando(35003, percorso);
        ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
        clima = qobject_cast<frmDatiClimatici*>(f.Form(QStringLiteral("frmDatiClimatici")));
        ASSERT_NE(clima, nullptr);
        clima->SetCurrentTabitem();
        QCoreApplication::processEvents();
        // The stored province and town go with the region: the page asks first.
        Risposte.push_back(DialogoAttivita::IdSi);
        ASSERT_NO_FATAL_FAILURE(tastiera::Scegli(clima->cboRegione, QStringLiteral("Sicilia")));
        ASSERT_NO_FATAL_FAILURE(tastiera::Scegli(clima->cboProvincia, QStringLiteral("Palermo")));
        ASSERT_NO_FATAL_FAILURE(tastiera::Scegli(clima->cboComune, QStringLiteral("Palermo")));
        ASSERT_NO_FATAL_FAILURE(tastiera::Scegli(clima->cmbCategoriaTerreno, QStringLiteral("Sabbia o ghiaia")));
        shell_test::DigitaAltitudine(*clima);
        ASSERT_EQ(clima->cboWindSpeed->currentIndex(), 0);
        EXPECT_FALSE(clima->crnPressioneVapore->isHidden());
        tastiera::Digita(clima->txtVelocitaVento, mGlobal::FormattaNumeroLocale(3.6, "0.00"));
        for (int m = 0; m < 12; ++m)
            tastiera::Digita(clima->txtPressioneVapore[std::size_t(m)], QString::number(kPressione[m]));
    }
    static QStringList Righe(frmMain& f)
    {
        QStringList righe;
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            righe << f.MSG().TestoRiga(i);
        return righe;
    }
};

} // namespace

TEST_F(ClimaSudProgramma, PalermoConVentoEVaporeDigitatiCalcola)
{
    const QString percorso = FileProgetto();
    {
        frmMain& f = Avvia();
        frmDatiClimatici* clima = nullptr;
        ASSERT_NO_FATAL_FAILURE(PalermoDigitata(f, percorso, clima));
        f.MSG().ClearReportlist();
        QTest::mouseClick(clima->crnPulsanti()->btnSalva, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(Righe(f).isEmpty()) << shell_test::Messaggi(f);
        EXPECT_EQ(clima->rpt->Testo(9, 2), QStringLiteral("1050"));
        EXPECT_EQ(clima->rpt->Testo(9, 13), QStringLiteral("1130"));

        FileScelto = percorso;
        f.EseguiComando(50004);
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    }
    // The file keeps the typed series as the project's vapour pressure.
    {
        const XmlNode salvato = XmlNode::NuovoDocumento();
        ASSERT_TRUE(salvato.LoadXmlFile(percorso));
        const XmlNode pvap = mCalcolo::TrovaNodo(salvato, QStringLiteral("Dati_Climatici"), QStringLiteral("Valori"),
                                                 QStringLiteral("Pvapmae"));
        ASSERT_FALSE(pvap.isNull());
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(pvap.GetAttributeValue(m), QString::number(kPressione[m])) << m;
    }

    frmMain& f = Riavvia();
    f.EseguiComando(35003, percorso);
    shell_test::SenzaAllineamento(f);
    auto* clima = qobject_cast<frmDatiClimatici*>(f.Form(QStringLiteral("frmDatiClimatici")));
    ASSERT_NE(clima, nullptr);
    EXPECT_EQ(clima->cboComune->TestoCorrente(), QStringLiteral("Palermo"));
    EXPECT_EQ(clima->txtVelocitaVento->text(), mGlobal::FormattaNumeroLocale(3.6, "0.00"));
    EXPECT_FALSE(clima->crnPressioneVapore->isHidden());
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(clima->txtPressioneVapore[std::size_t(m)]->text(), QString::number(kPressione[m])) << m;

    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    QCoreApplication::processEvents();
    const QStringList righe = Righe(f);
    EXPECT_TRUE(righe.contains(QStringLiteral("Controllo/Calcolo OK"))) << shell_test::Messaggi(f);
    EXPECT_TRUE(righe.filter(QStringLiteral("interrotto")).isEmpty()) << shell_test::Messaggi(f);
    EXPECT_TRUE(righe.filter(QStringLiteral("Mancano i dati climatici")).isEmpty()) << shell_test::Messaggi(f);
    EXPECT_TRUE(righe.filter(QStringLiteral("valore non valido")).isEmpty()) << shell_test::Messaggi(f);
    // The calculation's climate is the typed one.
    const XmlNode pvap = f.Contesto().DocValoriClimatici.GetChildWithTag(QStringLiteral("Pvapmae"));
    ASSERT_FALSE(pvap.isNull());
    EXPECT_EQ(pvap.GetAttributeValue(6), QStringLiteral("2150"));
}

// Typed series emptied again, box by box, and the project saved: the file
// keeps no vapour pressure, and the page opens with the twelve boxes empty.
TEST_F(ClimaSudProgramma, SerieDelVaporeSvuotataNonTorna)
{
    const QString percorso = FileProgetto();
    {
        frmMain& f = Avvia();
        frmDatiClimatici* clima = nullptr;
        ASSERT_NO_FATAL_FAILURE(PalermoDigitata(f, percorso, clima));
        QTest::mouseClick(clima->crnPulsanti()->btnSalva, Qt::LeftButton);
        QCoreApplication::processEvents();
        for (int m = 11; m >= 0; --m)
            tastiera::Digita(clima->txtPressioneVapore[std::size_t(m)], QString());
        for (int m = 0; m < 12; ++m)
            EXPECT_TRUE(clima->txtPressioneVapore[std::size_t(m)]->text().isEmpty()) << m;
        FileScelto = percorso;
        f.EseguiComando(50004);
    }
    {
        const XmlNode salvato = XmlNode::NuovoDocumento();
        ASSERT_TRUE(salvato.LoadXmlFile(percorso));
        const XmlNode pvap = mCalcolo::TrovaNodo(salvato, QStringLiteral("Dati_Climatici"), QStringLiteral("Valori"),
                                                 QStringLiteral("Pvapmae"));
        for (int m = 0; pvap && m < pvap.NumAttributes(); ++m)
            EXPECT_TRUE(pvap.GetAttributeValue(m).isEmpty()) << m;
    }
    frmMain& f = Riavvia();
    f.EseguiComando(35003, percorso);
    auto* clima = qobject_cast<frmDatiClimatici*>(f.Form(QStringLiteral("frmDatiClimatici")));
    ASSERT_NE(clima, nullptr);
    for (int m = 0; m < 12; ++m)
        EXPECT_TRUE(clima->txtPressioneVapore[std::size_t(m)]->text().isEmpty()) << m;
}
