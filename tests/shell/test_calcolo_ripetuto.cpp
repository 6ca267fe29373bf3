// F9 pressed again: a change typed anywhere the calculation reads after a
// first calculation changes the results and their mark at the second one
// (nothing of the first run is taken again for data that changed), and a
// project calculated and saved gives the file it always gave.

#include "aiuti_progetto_completo.h"
#include "tests/orologio_attese.h"
#include "tests/tastiera.h"

#include "document/file_progetto.h"
#include "document/impronta_dati.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/distribuzione/frm_distr_riscaldamento.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "input/ui/pagina_input.h"
#include "reports/ui/richdoc/attesa_documento.h"
#include "input/ui/ponti_termici/frm_ponti_termici.h"
#include "input/ui/strutture/frm_strutture.h"
#include "shell/ui/barra_multifunzione.h"

#include "app/contesto_applicazione.h"
#include "app/numeri.h"
#include "app/nomi_pagine.h"
#include "app/testi_numerici.h"

#include <QAction>
#include <QCryptographicHash>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {

using shell_test::AmbienteShell;

// The two-zone project of the end-to-end tests (its components aligned by
// the calculation), with the settings this version writes.
QString CopiaDueZone(const QString& cartella)
{
    const QString copia = cartella + QStringLiteral("/due_zone.xml");
    const XmlNode doc = XmlNode::NuovoDocumento();
    EXPECT_TRUE(doc.LoadXmlFile(QStringLiteral(BRX_TEST_FIXTURES "/../../e2e/fixtures/due_zone.xml")));
    if (!doc.HasChildWithTag(QStringLiteral("Config")))
        ModuloA::ScriviConfig(doc, QString::fromLatin1(ContestoApplicazione::Versione));
    EXPECT_TRUE(doc.SaveXml(copia));
    return copia;
}

// The results as text, without the day and time they were made.
QString TestoRisultati(const XmlNode& risultati)
{
    const XmlNode copia = risultati.Clone();
    copia.RemoveChild(QStringLiteral("Data_Elaborazione"));
    return copia.GetXml();
}

class CalcoloRipetuto : public AmbienteShell
{
protected:
    frmMain& Apri(const QString& percorso)
    {
        frmMain& f = avviato_ ? Riavvia() : Avvia();
        avviato_ = true;
        f.showNormal();
        f.resize(1400, 900);
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        f.EseguiComando(35003, percorso);
        EXPECT_EQ(f.ProgettoAperto().PercorsoProgetto, percorso);
        return f;
    }
    // F9 as the user presses it; true when the calculation ended well.
    static bool Calcola(frmMain& f)
    {
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        QCoreApplication::processEvents();
        return shell_test::Messaggi(f).find("Controllo/Calcolo OK") != std::string::npos;
    }
    template <class Pagina>
    static Pagina* Mostra(frmMain& f, QLatin1StringView nome, int comando)
    {
        f.EseguiComando(comando);
        QCoreApplication::processEvents();
        auto* pagina = qobject_cast<Pagina*>(f.Form(QString(nome)));
        if (pagina)
            pagina->activateWindow();
        return pagina;
    }
    // The page's OK.
    static void Conferma(PaginaInput* pagina)
    {
        QPushButton* ok = pagina->crnPulsanti()->btnSalva;
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
        QCoreApplication::processEvents();
    }
    // A row of the page's first visible list clicked with the mouse.
    static void CliccaRiga(QWidget* pagina, int riga)
    {
        for (GrigliaElementi* g : pagina->findChildren<GrigliaElementi*>()) {
            if (!g->isVisible())
                continue;
            QTableView* vista = g->Vista();
            for (int c = vista->model()->columnCount() - 1; c >= 0; --c) {
                if (vista->isColumnHidden(c) || vista->columnWidth(c) <= 0)
                    continue;
                const QModelIndex indice = vista->model()->index(riga, c);
                vista->scrollTo(indice);
                QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, vista->visualRect(indice).center());
                QCoreApplication::processEvents();
                EXPECT_EQ(g->RigaFocalizzata(), riga);
                return;
            }
        }
        ADD_FAILURE() << "nessun elenco visibile";
    }

private:
    bool avviato_ = false;
};

} // namespace

TEST_F(CalcoloRipetuto, UnaModificaDopoIlPrimoCalcoloCambiaIlSecondo)
{
    struct Caso
    {
        const char* nome;
        std::function<void(frmMain&)> modifica;
        bool perAllineamento = false; // reaches the zone through the alignment only
    };
    const auto L = [](double v, const char* formato) { return mGlobal::FormattaNumeroLocale(v, QString::fromLatin1(formato)); };
    const Caso casi[] = {
        {"superficie di un elemento opaco",
         [&](frmMain& f) {
             auto* p = Mostra<frmInvolucroOpaco>(f, mPagine::InvolucroOpaco, 156);
             ASSERT_NE(p, nullptr);
             CliccaRiga(p, 0);
             tastiera::Digita(p->txtSuperficie, L(55, "0.00"));
             Conferma(p);
         }},
        {"rendimento di distribuzione dell'impianto",
         [&](frmMain& f) {
             auto* p = Mostra<frmDistrRiscaldamento>(f, mPagine::DistrRiscaldamento, 201);
             ASSERT_NE(p, nullptr);
             CliccaRiga(p, 0);
             tastiera::Digita(p->TxtEtaD, L(0.8, "0.00"));
             Conferma(p);
         }},
        {"volume lordo della zona",
         [&](frmMain& f) {
             auto* p = Mostra<frmZoneGenerale>(f, mPagine::ZoneGenerale, 152);
             ASSERT_NE(p, nullptr);
             tastiera::Digita(p->txtVolumeLordo, L(510, "0.00"));
             Conferma(p);
         }},
        {"componente di progetto usato dalla zona",
         [&](frmMain& f) {
             auto* p = Mostra<frmStrutture>(f, mPagine::StruttureProgetto, 104);
             ASSERT_NE(p, nullptr);
             int riga = -1;
             for (int r = 0; r < p->rptStrutture->model()->rowCount(); ++r)
                 if (p->CodiceRiga(r) == QLatin1String("PTP1"))
                     riga = r;
             ASSERT_GE(riga, 0);
             const QModelIndex indice = p->rptStrutture->model()->index(riga, 0);
             QTest::mouseClick(p->rptStrutture->viewport(), Qt::LeftButton, Qt::NoModifier,
                               p->rptStrutture->visualRect(indice).center());
             QCoreApplication::processEvents();
             tastiera::Digita(p->TxtTrasmittanzaPT, L(0.9, "0.000"));
             ASSERT_TRUE(p->PBSalva_Click()) << shell_test::Messaggi(f);
         },
         true},
        {"comune del progetto",
         [&](frmMain& f) {
             auto* p = Mostra<frmDatiClimatici>(f, mPagine::DatiClimatici, 102);
             ASSERT_NE(p, nullptr);
             // The stored town goes with the province: the page asks first.
             Risposte.push_back(DialogoAttivita::IdSi);
             ASSERT_NO_FATAL_FAILURE(tastiera::Scegli(p->cboProvincia, QStringLiteral("Sondrio")));
             ASSERT_NO_FATAL_FAILURE(tastiera::Scegli(p->cboComune, QStringLiteral("Sondrio")));
         }},
    };
    const QString percorso = CopiaDueZone(Documenti());
    // With the alignment the run reads the current zone back into the pages;
    // without it the pages keep what the run's build wrote from them, and the
    // mark is taken from that.
    for (const bool allineamento : {true, false})
    for (const Caso& caso : casi) {
        if (caso.perAllineamento && !allineamento)
            continue;
        SCOPED_TRACE(caso.nome);
        SCOPED_TRACE(allineamento ? "con allineamento" : "senza allineamento");
        frmMain& f = Apri(percorso);
        XmlNode calcolo = C().DocOpzioni.GetChildWithTag(QStringLiteral("Calcolo"));
        if (!calcolo)
            calcolo = C().DocOpzioni.NewChild(QStringLiteral("Calcolo"));
        calcolo.RemoveChild(QStringLiteral("Esegui_Allineamento"));
        calcolo.NewChild(QStringLiteral("Esegui_Allineamento"), allineamento ? QStringLiteral("True") : QStringLiteral("False"));
        ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
        EXPECT_EQ(mImprontaDati::Letta(C().DocRisultati), mFileOp::ImprontaDatiAttuali(f.ProgettoAperto()));
        const QString primi = TestoRisultati(C().DocRisultati);
        const QString primaImpronta = mImprontaDati::Letta(C().DocRisultati);
        ASSERT_FALSE(primaImpronta.isEmpty());
        // Pressed again without a change: the same results and mark.
        ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
        EXPECT_TRUE(TestoRisultati(C().DocRisultati) == primi);
        EXPECT_EQ(mImprontaDati::Letta(C().DocRisultati), primaImpronta);
        EXPECT_EQ(mImprontaDati::Letta(C().DocRisultati), mFileOp::ImprontaDatiAttuali(f.ProgettoAperto()));

        ASSERT_NO_FATAL_FAILURE(caso.modifica(f));
        ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
        EXPECT_TRUE(TestoRisultati(C().DocRisultati) != primi);
        const QString impronta = mImprontaDati::Letta(C().DocRisultati);
        EXPECT_NE(impronta, primaImpronta);
        EXPECT_EQ(impronta, mFileOp::ImprontaDatiAttuali(f.ProgettoAperto()));
        // Saved, the results count as those of the saved data.
        const QString salvato = Documenti() + QStringLiteral("/salvato.xml");
        SalvaCome(f, Documenti() + QStringLiteral("/salvato"), salvato);
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(salvato));
        EXPECT_EQ(mImprontaDati::Letta(doc.GetChildWithTag(QStringLiteral("Output_11300"))), mImprontaDati::Calcola(doc));
    }
}

// With the options the program has when none were saved (the component
// alignment runs before every calculation), a component changed in the
// project's components list reaches, at the next F9, the zone element built
// on it: its page shows the new value, and the file saved holds it. Pressed
// again without a change, the run reads nothing into the zone pages (the
// alignment left the zone as they wrote it) nor into the components list,
// and a value typed then still reaches the calculation and the file.
TEST_F(CalcoloRipetuto, ConLAllineamentoIlComponenteCambiatoSiVedeNellaZonaENelFile)
{
    frmMain& f = Apri(CopiaDueZone(Documenti()));
    C().DocOpzioni.RemoveChild(QStringLiteral("Calcolo"));
    ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
    // The zone's thermal bridge taken from the component PTP1, shown.
    const auto psiMostrato = [&]() -> double {
        auto* p = Mostra<frmPontiTermici>(f, mPagine::PontiTermici, 159);
        if (!p)
            return -1.0;
        for (int r = 0; r < p->rptPontiTermici->Vista()->model()->rowCount(); ++r) {
            CliccaRiga(p, r);
            if (p->txtCodiceStruttura->text() == QLatin1String("PTP1"))
                return mGlobalFunctions::LeggiNumeroLocale(p->txtTrasmittanza->text());
        }
        return -1.0;
    };
    EXPECT_NEAR(psiMostrato(), 0.3, 1e-9);

    // The component's psi typed on the components page and saved there.
    auto* strutture = Mostra<frmStrutture>(f, mPagine::StruttureProgetto, 104);
    ASSERT_NE(strutture, nullptr);
    int riga = -1;
    for (int r = 0; r < strutture->rptStrutture->model()->rowCount(); ++r)
        if (strutture->CodiceRiga(r) == QLatin1String("PTP1"))
            riga = r;
    ASSERT_GE(riga, 0);
    const QModelIndex indice = strutture->rptStrutture->model()->index(riga, 0);
    QTest::mouseClick(strutture->rptStrutture->viewport(), Qt::LeftButton, Qt::NoModifier,
                      strutture->rptStrutture->visualRect(indice).center());
    QCoreApplication::processEvents();
    tastiera::Digita(strutture->TxtTrasmittanzaPT, mGlobal::FormattaNumeroLocale(0.9, "0.000"));
    ASSERT_TRUE(strutture->PBSalva_Click()) << shell_test::Messaggi(f);
    ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
    EXPECT_NEAR(psiMostrato(), 0.9, 1e-9);
    // The bridge of the zone, in the file saved: Valore and Valore_Effettivo
    // (a bridge not shared keeps the whole psi).
    const auto psiNelFile = [&](const QString& percorso) {
        const XmlNode doc = XmlNode::NuovoDocumento();
        EXPECT_TRUE(doc.LoadXmlFile(percorso));
        QStringList valori;
        for (XmlNode e = doc.SearchForTag(XmlNode(), QStringLiteral("Ponte_Termico")); e;
             e = doc.SearchForTag(e, QStringLiteral("Ponte_Termico")))
            if (e.GetChildContent(QStringLiteral("Codice_Struttura")) == QLatin1String("PTP1")) {
                const XmlNode tt = e.GetChildWithTag(QStringLiteral("Trasmittanza_Termica"));
                valori << tt.GetChildContent(QStringLiteral("Valore")) << tt.GetChildContent(QStringLiteral("Valore_Effettivo"));
            }
        return valori;
    };
    const QString salvato = Documenti() + QStringLiteral("/allineato.xml");
    SalvaCome(f, Documenti() + QStringLiteral("/allineato"), salvato);
    for (const QString& valore : psiNelFile(salvato))
        EXPECT_DOUBLE_EQ(valore.toDouble(), 0.9) << valore.toStdString();
    EXPECT_EQ(psiNelFile(salvato).size(), 2);

    // Again without a change: the zone pages are not read again, and the
    // components list keeps the component in view.
    strutture = Mostra<frmStrutture>(f, mPagine::StruttureProgetto, 104);
    ASSERT_NE(strutture, nullptr);
    for (int r = 0; r < strutture->rptStrutture->model()->rowCount(); ++r)
        if (strutture->CodiceRiga(r) == QLatin1String("PTP1"))
            riga = r;
    ASSERT_GT(riga, 0); // not the row a rebuilt list shows
    QTest::mouseClick(strutture->rptStrutture->viewport(), Qt::LeftButton, Qt::NoModifier,
                      strutture->rptStrutture->visualRect(strutture->rptStrutture->model()->index(riga, 0)).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(strutture->RigaCorrente(), riga);
    const quint64 letture = f.ProgettoAperto().LettureZona;
    ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
    EXPECT_EQ(f.ProgettoAperto().LettureZona, letture);
    EXPECT_TRUE(f.ProgettoAperto().UltimoInvolucro);
    EXPECT_EQ(strutture->RigaCorrente(), riga);
    EXPECT_EQ(strutture->CodiceRiga(strutture->RigaCorrente()), QStringLiteral("PTP1"));
    EXPECT_NEAR(psiMostrato(), 0.9, 1e-9);
    // A value typed now goes into the run and into the file.
    auto* opachi = Mostra<frmInvolucroOpaco>(f, mPagine::InvolucroOpaco, 156);
    ASSERT_NE(opachi, nullptr);
    CliccaRiga(opachi, 0);
    tastiera::Digita(opachi->txtSuperficie, mGlobal::FormattaNumeroLocale(47.25, "0.00"));
    Conferma(opachi);
    ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
    EXPECT_TRUE(C().DocProgetto.GetXml().contains(QStringLiteral("<Superficie>47.25</Superficie>")));
    f.EseguiComando(50003);
    EXPECT_TRUE(shell_test::LeggiFile(salvato).contains("<Superficie>47.25</Superficie>"));
    EXPECT_NEAR(psiMostrato(), 0.9, 1e-9);
}

// The file of a project opened, calculated and saved, set by the program as
// it wrote it: every section but the program's settings, and the results
// without their date, as one digest, with the mark the results carry. The
// number texts the opened file holds are kept as it wrote them ("0.8"), and
// so are the values of its hand-written zone that the pages do not read (a
// floor without a description, a surcharge without its list code); the
// internal gains per m² neither file gives are written empty, not 0, and
// so are the mechanical values of their natural ventilation and the boxes of
// their hot-water plant a choice left empty (pipes, pumps, the storage's
// hidden losses, a need's beds), the ground data of pipes that do not take
// them and an area an automatic origin leaves out: only those elements and
// the data mark differ from the digests before, the results not at all.
TEST_F(CalcoloRipetuto, IlFileSalvatoDopoIlCalcoloNonCambia)
{
    struct Caso
    {
        const char* nome;
        std::function<QString(const QString&)> prepara; // the file to open
        bool generali;                                  // the general pages typed first
        const char* impronta;
        const char* contenuto;
    };
    const Caso casi[] = {
        // The plant's boxes taken only above 0 that its file holds as 0 (the
        // emission efficiency of the tables' origin, the distribution's unused
        // efficiencies, pumps' and fans' figures, the Appendix A terminals and
        // pipes, the hot-water storage's hidden losses, a need's beds) are
        // written empty, and so are the blank 0.7 and 0.1 of the ground
        // under pipes that take none: the only changes from the digests
        // before, the data digest following them. The results hold each
        // zone's own summer index, limit and check.
        {"due zone", CopiaDueZone, false, "f872e63d36c67b08b761b2dedfd06d1fbe732709bfedfea2e72d870151702a06",
         "bb7a991893b9d05de023529538fb1a91f454027bf68b75a7cbf74f3ddff6c567"},
        {"progetto completo",
         [](const QString& cartella) {
             const QString percorso = cartella + QStringLiteral("/completo.xml");
             shell_test::CopiaProgettoCompleto(percorso);
             return percorso;
         },
         // Its zones keep their sections in the order the file gives them, and
         // its exposures stored with code 0 and an entry's text are saved with
         // that entry's code, as the pages show them, also in the cellar the
         // user never shows (read at the open as its pages read it); its
         // ventilation entry without a description is kept with its Hve,adj,
         // and its unheated spaces, adjacent building and floor without a
         // description, shown on their pages as elements, are written as the
         // pages hold them, every value as the file gave it; its altitude,
         // typed by hand (0 m: an empty one stops the calculation), stays so;
         // its building's Emilia-Romagna data, which the page writes only
         // under that region's procedure, stay in the building as the file
         // gave them; its natural ventilation's mechanical values, 0 in the
         // file, are written empty, and so are its plant's boxes taken only
         // above 0 that the file holds as 0, heating and hot water alike, the
         // blank ground data of pipes that take none and the dispersing area
         // its automatic origin leaves out (the only changes from the digests
         // before); its results hold each zone's own summer check; its
         // distribution's typed efficiency (0.9) hidden by the tables' method
         // is kept as stored, and its ground conductivity stored 0 is
         // written empty, as the box shows it; the blank records between its
         // zone's elements (an opaque element, an unconditioned space, ...)
         // are dropped as the pages drop them, the results unchanged.
         true, "fd29f706632fc64d436a975b52117b97541394d7aadb879ba8c60cf7c1d10e45",
         "a80fc1aeef4fba834b2a6b36fbd2decbedf381e289ad38ff2a2f9ca4d949acf9"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString percorso = caso.prepara(Documenti());
        frmMain& f = Apri(percorso);
        if (caso.generali)
            ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
        // Twice, as a user checks again before saving.
        ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
        ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
        const QString salvato = Documenti() + QStringLiteral("/salvato.xml");
        SalvaCome(f, Documenti() + QStringLiteral("/salvato"), salvato);
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(salvato));
        QString testo;
        for (XmlNode s = doc.FirstChild(); s; s = s.NextSibling())
            if (!s.TagEquals(QStringLiteral("Config")))
                testo += s.TagEquals(QStringLiteral("Output_11300")) ? TestoRisultati(s) : s.GetXml();
        EXPECT_EQ(mImprontaDati::Letta(doc.GetChildWithTag(QStringLiteral("Output_11300"))),
                  QString::fromLatin1(caso.impronta));
        EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(testo.toUtf8(), QCryptographicHash::Sha256).toHex()),
                  QString::fromLatin1(caso.contenuto));
    }
}

// F9 pressed again and again, each one soon after the last ended: each is a
// command of its own, a short one that shows no progress window, however
// long the presses together have lasted. The waits' clock is the test's: it
// stands during each F9 and moves 250 ms between presses.
TEST_F(CalcoloRipetuto, F9PremutoDiNuovoNonMostraLAttesa)
{
    frmMain& f = Apri(CopiaDueZone(Documenti()));
    ASSERT_EQ(brx::report::AttesaDocumento::RitardoMs, 500);
    orologio_attese::Finto orologio;
    orologio.Avanza(1000);
    const int prima = brx::report::AttesaDocumento::VolteMostrata();
    for (int volta = 1; volta <= 4; ++volta) {
        SCOPED_TRACE(volta);
        ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
        EXPECT_EQ(brx::report::AttesaDocumento::VolteMostrata(), prima) << "a progress window showed for a short F9";
        orologio.Avanza(250);
    }
}
