// The long waits of the program on a large condominium (31 zones, one of a
// thousand walls, its 99-page results report), each started as the user
// starts it: its progress window shows, and its bar goes forward in steps,
// never back, to its end; making the results report and showing it again
// move it from start to end without a long leap on the way.

#include "aiuti_pagine.h"
#include "aiuti_progetto_completo.h"
#include "aiuti_shell.h"

// The condominium of the window benches; only its writer is used here.
#define BRX_SORGENTI BRX_TEST_FIXTURES "/../../.."
#include "bench/condominio.h"

#include "reports/stampe_personalizzate.h"
#include "reports/ui/richdoc/attesa_documento.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"
#include "reports/ui/stampe/frm_modelli.h"
#include "reports/ui/stampe/frm_stampa_esporta.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"
#include "shell/ui/barra_multifunzione.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace brx::report;

// What one progress window's bar showed, in order (a busy bar left out).
struct Finestra
{
    QString testo;
    QList<int> valori;
    int massimo = 0;
};

// The text of a PDF, page by page (a form feed between pages).
QString TestoPdf(const QString& percorso)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {percorso, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of a PDF with where each stands, page by page (what the file
// says of when it was made left out).
QString ParolePdf(const QString& percorso)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), percorso, QStringLiteral("-")});
    p.waitForFinished(60000);
    QStringList righe = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    righe.removeIf([](const QString& r) { return r.contains(QLatin1String("CreationDate")); });
    return righe.join(QLatin1Char('\n'));
}

// The document laid out anew, on its own, into a PDF.
bool PdfNuovo(const DocumentoTestoRicco& documento, const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter w(&file);
    w.setCreator(QStringLiteral("brx4700"));
    w.setResolution(1200);
    ImpostaPaginaDispositivo(documento, w);
    QPainter p(&w);
    return Impaginatore(documento, &w).Disegna(p);
}

// Chooses `voce` in a selector of the ribbon as the user does: its list
// opened with a click, the entry clicked.
void ScegliNelSelettore(QComboBox* selettore, const QString& voce)
{
    ASSERT_NE(selettore, nullptr);
    const int indice = selettore->findText(voce, Qt::MatchExactly);
    ASSERT_GE(indice, 0) << voce.toStdString();
    QTest::mouseClick(selettore, Qt::LeftButton, {}, selettore->rect().center());
    QApplication::processEvents();
    QAbstractItemView* elenco = selettore->view();
    ASSERT_TRUE(elenco->isVisible()) << "the list did not open";
    const QModelIndex i = selettore->model()->index(indice, selettore->modelColumn());
    elenco->scrollTo(i);
    // The pointer over the entry, then the click.
    const QPoint punto = elenco->visualRect(i).center();
    QMouseEvent moto(QEvent::MouseMove, punto, elenco->viewport()->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(elenco->viewport(), &moto);
    QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, punto);
    ASSERT_EQ(selettore->currentText(), voce);
}

// Runs `passo` on the first visible window of class T as soon as it shows
// (a modal dialog opened by the command under way).
template <typename T>
void AllaFinestra(QObject* contesto, std::function<void(T*)> passo, const QString& nome = QString())
{
    auto* timer = new QTimer(contesto);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, contesto, [timer, passo, nome] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible() && (nome.isEmpty() || d->objectName() == nome)) {
                timer->stop();
                timer->deleteLater();
                passo(d);
                return;
            }
    });
    timer->start();
}

class AtteseProgramma : public shell_test::AmbienteShell
{
protected:
    frmStampePersonalizzate& Pannello()
    {
        auto* p = qobject_cast<frmStampePersonalizzate*>(F().Form(QStringLiteral("frmStampePersonalizzate")));
        EXPECT_NE(p, nullptr);
        return *p;
    }
};

TEST_F(AtteseProgramma, OgniAttesaMostraUnaBarraCheAvanzaFinoAllaFine)
{
    frmMain& f = Avvia();
    f.resize(1280, 900);
    f.show();
    const QString percorso = QDir(Documenti()).filePath(QStringLiteral("Condominio.xml"));
    bench::Condominio condominio;
    ASSERT_TRUE(bench::ScriviCondominio(percorso, condominio));
    ASSERT_TRUE(bench::PreparaNellaFinestra(f, percorso)) << shell_test::Messaggi(f);

    // Every window at once, and each value its bar takes.
    std::vector<Finestra> finestre;
    int ultima = -1;
    AttesaDocumento::RitardoMs = 0;
    AvanzamentoEsportazione::RitardoMs = 0;
    AttesaDocumento::OsservaBarra = [&](const QString& testo, int valore, int massimo) {
        if (AttesaDocumento::VolteMostrata() != ultima) {
            ultima = AttesaDocumento::VolteMostrata();
            finestre.push_back({testo, {}, 0});
        }
        if (massimo > 0) {
            finestre.back().valori << valore;
            finestre.back().massimo = massimo;
        }
    };
    const auto ripristina = qScopeGuard([] {
        AttesaDocumento::RitardoMs = 500;
        AvanzamentoEsportazione::RitardoMs = 500;
        AttesaDocumento::OsservaBarra = nullptr;
        frmStampaEsporta::ChiediFile = nullptr;
        frmStampaEsporta::Avviso = nullptr;
    });
    const QString pdf = QDir(Documenti()).filePath(QStringLiteral("Risultati.pdf"));
    frmStampaEsporta::ChiediFile = [&](const QString&, const QString&, const QString&, QString& filtro) {
        filtro = QStringLiteral("Portable Document Format (*.pdf)");
        return pdf;
    };
    frmStampaEsporta::Avviso = [](const QString&) {};
    const QString attestato = QStringLiteral("Attestato");
    QList<int> schede;   // the tabs the pane went to
    QObject guardia;
    QString risultati;   // the results report, under the name the chooser gives it
    QString modello;   // the model previewed in the chooser
    qint64 dimensione = 0;   // of the results report's first export
    int inizioAggiornamento = -1;   // the F9 bar's moves before the shown document was merged again
    QString testoEsportato;   // the text of the results report's first export

    struct Caso
    {
        const char* nome;
        QString testo;   // of the window whose bar must reach its end
        std::function<void()> azione;
        std::function<void()> verifica;
        // The longest move of its window's bar (per mille): a part of the
        // work that tells no step of its own leaves the bar standing, then
        // leaping over its share.
        int salto = 1000;
    };
    const std::vector<Caso> casi = {
        {"apertura", QStringLiteral("Apertura del progetto in corso..."),
         [&] {
             FileScelto = percorso;
             f.ProgettoAperto().ProgettoModificato = false;
             QTest::keyClick(&f, Qt::Key_O, Qt::ControlModifier);
         },
         [&] {
             EXPECT_EQ(f.ProgettoAperto().ListaZone.size(), condominio.Zone);
             EXPECT_EQ(f.ProgettoAperto().PercorsoProgetto, percorso);
             // The file's read, a quarter of the bar, moves it on its way
             // rather than standing still and jumping past it at its end.
             QList<int> lettura;
             for (const Finestra& w : finestre)
                 if (w.testo.startsWith(QStringLiteral("Apertura del progetto")))
                     for (int v : w.valori)
                         if (v > 0 && v < 250 && !lettura.contains(v))
                             lettura << v;
             EXPECT_GE(lettura.size(), 8) << "the bar stood still while the file was read";
             // Every phase of the read moves it, the parse of the text too
             // (one call of the parser, a third of the read): no leap over
             // a tenth of the read's share, where it stood still meanwhile.
             std::sort(lettura.begin(), lettura.end());
             for (int i = 1; i < lettura.size(); ++i)
                 EXPECT_LE(lettura[i] - lettura[i - 1], 25)
                     << "the bar stood at " << lettura[i - 1] << " while the file was read, then leapt to "
                     << lettura[i];
         }},
        {"F9", QStringLiteral("Controllo/Calcolo in corso..."),
         [&] {
             f.MSG().ClearReportlist();
             QTest::keyClick(&f, Qt::Key_F9);
         },
         [&] { EXPECT_NE(shell_test::Messaggi(f).find("Controllo/Calcolo OK"), std::string::npos) << shell_test::Messaggi(f); }},
        {"quote millesimali", QStringLiteral("Controllo/Calcolo in corso..."),
         [&] {
             bool aperta = false;
             AllaFinestra<QDialog>(
                 &f,
                 [&aperta](QDialog* d) {
                     aperta = true;
                     QTest::keyClick(d, Qt::Key_Escape);
                     if (d->isVisible())
                         d->reject();
                 },
                 QStringLiteral("frmQuoteMillesimali"));
             f.Ribbon().Azione(168)->trigger();
             EXPECT_TRUE(aperta) << "the per-mille dialog did not open";
         },
         {}},
        {"zona grande", QStringLiteral("Cambio della zona in corso..."),
         [&] {
             f.Ribbon().SelezionaScheda(1);
             f.Ribbon().Azione(156)->trigger();
             ScegliNelSelettore(f.Ribbon().Combo(149), condominio.Piccola);
             ASSERT_EQ(f.ProgettoAperto().ZonaCorrente, condominio.Piccola);
             finestre.clear();
             ScegliNelSelettore(f.Ribbon().Combo(149), condominio.Grande);
         },
         [&] {
             EXPECT_EQ(f.ProgettoAperto().ZonaCorrente, condominio.Grande);
             EXPECT_GE(int(f.ProgettoAperto().Zona.InvolucroOpaco.Elementi.size()), condominio.OpachiGrande - 1);
         }},
        {"zona piccola", QStringLiteral("Cambio della zona in corso..."),
         [&] { ScegliNelSelettore(f.Ribbon().Combo(149), condominio.Piccola); },
         [&] { EXPECT_EQ(f.ProgettoAperto().ZonaCorrente, condominio.Piccola); }},
        {"anteprima del modello", AttesaDocumento::Testo(),
         [&] {
             f.Ribbon().SelezionaScheda(5);
             bool vista = false;
             AllaFinestra<frmModelli>(&f, [&](frmModelli* scelta) {
                 // The first model the procedure offers (not a utility document).
                 QListWidget* lista = scelta->ListaBase();
                 QListWidgetItem* voce = nullptr;
                 for (int i = 0; i < lista->count() && !voce; ++i)
                     if (lista->item(i)->text() != Stampe::DocumentoVuoto
                         && !lista->item(i)->text().startsWith(QStringLiteral("Util-")))
                         voce = lista->item(i);
                 if (voce) {
                     modello = voce->text();
                     finestre.clear();
                     lista->scrollToItem(voce);
                     QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(voce).center());
                     vista = scelta->VistaBase()->isVisible();
                 }
                 QTest::keyClick(scelta, Qt::Key_Escape);
                 if (scelta->isVisible())
                     scelta->reject();
             });
             f.EseguiComando(701);
             EXPECT_TRUE(vista) << "the model's preview was not shown";
         },
         {}},
        // The report written and copied into the pane once the chooser
        // closes: the bar of that wait, from the OK.
        {"rapporto dei risultati", AttesaDocumento::Testo(),
         [&] {
             shell_test::NuovoDaModello(f, brx::report::Stampe::UtilRisultati, QStringLiteral("Risultati"),
                                        [&](frmModelli&) { finestre.clear(); });
             risultati = Pannello().GetNomeStampaCorrente();
         },
         [&] {
             EXPECT_FALSE(risultati.isEmpty());
             EXPECT_TRUE(Pannello().TC_Origine().Text().contains(QStringLiteral("Zona termica: ") + condominio.Grande));
         },
         250},
        {"scheda Anteprima", AttesaDocumento::Testo(),
         [&] {
             shell_test::NuovoDaModello(f, modello, attestato);
             frmStampePersonalizzate& p = Pannello();
             QTest::mouseClick(p.Schede()->tabBar(), Qt::LeftButton, {},
                               p.Schede()->tabBar()->tabRect(SchedaStampa::Modifica).center());
             QApplication::processEvents();
             finestre.clear();
             QTest::mouseClick(p.Schede()->tabBar(), Qt::LeftButton, {},
                               p.Schede()->tabBar()->tabRect(SchedaStampa::Anteprima).center());
             QApplication::processEvents();
         },
         [&] { EXPECT_EQ(Pannello().SchedaSelezionata(), SchedaStampa::Anteprima); }},
        // The report is shown in "Anteprima" alone: the pane does not pass
        // through the editor on the way (which lays the whole text out at
        // screen size, the bar standing at its end meanwhile).
        {"documento mostrato di nuovo", AttesaDocumento::Testo(),
         [&] {
             QObject::connect(Pannello().Schede(), &QTabWidget::currentChanged, &guardia,
                              [&schede](int scheda) { schede << scheda; });
             schede.clear();
             ScegliNelSelettore(f.Ribbon().Combo(700), risultati);
             QApplication::processEvents();
         },
         [&] {
             EXPECT_EQ(Pannello().GetNomeStampaCorrente(), risultati);
             EXPECT_TRUE(Pannello().TC_Origine().Text().contains(QStringLiteral("Zona termica: ") + condominio.Piccola));
             EXPECT_FALSE(schede.contains(SchedaStampa::Modifica)) << "the pane went through \"Modifica\"";
             EXPECT_EQ(Pannello().SchedaSelezionata(), SchedaStampa::Anteprima);
             EXPECT_TRUE(Pannello().Editor()->Sospeso()) << "the editor laid the report out";
             EXPECT_TRUE(Pannello().Anteprima()->isVisible());
         },
         250},
        // The zones of the generated file shown on the way were written
        // whole by their pages (the file lacks elements they write): the
        // data are no longer those calculated, and the export asks first.
        {"esportazione", QStringLiteral("Esportazione"),
         [&] {
             Risposte = {DialogoAttivita::IdSi};
             f.EseguiComando(724);
             Risposte.clear();
         },
         [&] {
             EXPECT_TRUE(QFileInfo(pdf).size() > 0);
             testoEsportato = TestoPdf(pdf);
             EXPECT_TRUE(testoEsportato.contains(QStringLiteral("Zona termica: ") + condominio.Grande));
         }},
        // Pressed the moment the results report is chosen again, made anew
        // as it was: the export draws the pages laid out before.
        {"esportazione subito dopo la scelta", QStringLiteral("Esportazione"),
         [&] {
             dimensione = QFileInfo(pdf).size();
             ScegliNelSelettore(f.Ribbon().Combo(700), attestato);
             QApplication::processEvents();
             ASSERT_TRUE(QFile::remove(pdf));
             ScegliNelSelettore(f.Ribbon().Combo(700), risultati);
             f.EseguiComando(724);
         },
         [&] {
             EXPECT_EQ(Pannello().GetNomeStampaCorrente(), risultati);
             // The results report's pages, not the certificate's few.
             EXPECT_GT(QFileInfo(pdf).size(), dimensione / 2);
             // The same report whole, as the export of its pages laid out
             // before: no page missing, none of the document shown before.
             const QString testo = TestoPdf(pdf);
             EXPECT_EQ(testo.count(QChar(u'\f')), testoEsportato.count(QChar(u'\f'))) << "pages";
             EXPECT_TRUE(testo == testoEsportato) << "the text differs from the export of the report laid out";
             // Laid out once: the preview shows the pages the export laid
             // out, and does not lay the report out again afterwards.
             AnteprimaTestoRicco* anteprima = Pannello().Anteprima();
             const std::shared_ptr<const Impaginatore> esportate = anteprima->Impaginato();
             EXPECT_TRUE(esportate && anteprima->ImpaginatoAggiornato()) << "the export laid out pages of its own";
             for (int i = 0; i < 20; ++i)
                 QApplication::processEvents();
             EXPECT_EQ(anteprima->Impaginato(), esportate) << "the preview laid the report out again";
         }},
        // F9 with the certificate shown: the run merges it again with the
        // new figures once it is over, a good part of the wait on a large
        // project, and the bar moves meanwhile rather than stand at the
        // end of the calculation's stages.
        {"F9 con l'attestato mostrato", QStringLiteral("Controllo/Calcolo in corso..."),
         [&] {
             ScegliNelSelettore(f.Ribbon().Combo(700), attestato);
             QApplication::processEvents();
             mStampePersonalizzate& motore = Pannello().Motore();
             inizioAggiornamento = -1;
             // The refresh of the shown document starts with the print's
             // temporary files let go.
             const std::function<void()> prima = motore.EliminaFileTemporanei;
             motore.EliminaFileTemporanei = [&] {
                 if (!finestre.empty())
                     inizioAggiornamento = int(finestre.back().valori.size());
                 if (prima)
                     prima();
             };
             finestre.clear();
             f.MSG().ClearReportlist();
             QTest::keyClick(&f, Qt::Key_F9);
             motore.EliminaFileTemporanei = prima;
         },
         [&] {
             EXPECT_NE(shell_test::Messaggi(f).find("Controllo/Calcolo OK"), std::string::npos)
                 << shell_test::Messaggi(f);
             ASSERT_FALSE(finestre.empty());
             ASSERT_TRUE(finestre.front().testo.startsWith(QStringLiteral("Controllo/Calcolo")));
             ASSERT_GE(inizioAggiornamento, 0) << "the shown document was not merged again";
             const QList<int>& valori = finestre.front().valori;
             QList<int> durante;
             for (qsizetype i = inizioAggiornamento; i < valori.size(); ++i)
                 if (valori[i] < valori.back() && !durante.contains(valori[i]))
                     durante << valori[i];
             EXPECT_GE(durante.size(), 3) << "the bar stood still while the shown document was merged again";
         }},
        // The zone's winter set-point changed and F9 with the certificate
        // shown: the results report chosen and exported at once has new
        // figures, its pages not laid out yet: the export lays them out
        // with the bar moving.
        {"esportazione subito dopo un cambio", QStringLiteral("Esportazione"),
         [&] {
             ScegliNelSelettore(f.Ribbon().Combo(700), attestato);
             QApplication::processEvents();
             auto* zona = qobject_cast<frmZoneGenerale*>(f.Form(QStringLiteral("frmZoneGenerale")));
             ASSERT_TRUE(zona);
             ASSERT_EQ(f.ProgettoAperto().ZonaCorrente, condominio.Piccola);
             // (The page saves a zone with its use and the origin of its
             // set-points alone.)
             if (zona->cmbDestinazioneUso->currentIndex() < 0)
                 zona->cmbDestinazioneUso->setCurrentIndex(0);
             zona->cmbOrigineTempInvernale->setCurrentIndex(1);
             zona->txtTempInvernale->setText(zona->txtTempInvernale->text().startsWith(QStringLiteral("18"))
                                                 ? QStringLiteral("17")
                                                 : QStringLiteral("18"));
             zona->cmbOrigineTempEstiva->setCurrentIndex(1);
             if (zona->txtTempEstiva->text().isEmpty())
                 zona->txtTempEstiva->setText(QStringLiteral("26"));
             ASSERT_TRUE(zona->btnSalva_Click()) << shell_test::Messaggi(f);
             f.MSG().ClearReportlist();
             QTest::keyClick(&f, Qt::Key_F9);
             QApplication::processEvents();
             ASSERT_NE(shell_test::Messaggi(f).find("Controllo/Calcolo OK"), std::string::npos)
                 << shell_test::Messaggi(f);
             f.Ribbon().SelezionaScheda(5);
             QApplication::processEvents();
             ASSERT_TRUE(QFile::remove(pdf));
             finestre.clear();
             ScegliNelSelettore(f.Ribbon().Combo(700), risultati);
             f.EseguiComando(724);
         },
         [&] {
             EXPECT_EQ(Pannello().GetNomeStampaCorrente(), risultati);
             const QString testo = TestoPdf(pdf);
             EXPECT_TRUE(testo.contains(QStringLiteral("Zona termica: ") + condominio.Piccola));
             EXPECT_EQ(testo.count(QChar(u'\f')), testoEsportato.count(QChar(u'\f'))) << "pages";
             EXPECT_FALSE(testo == testoEsportato) << "the report exported as it was before the change";
             // The parts of the report the change left alike are taken from
             // the pages laid out before, the others laid out anew; the
             // file is what a fresh layout of the report gives, word by word
             // and place by place.
             const std::shared_ptr<const Impaginatore> esportate = Pannello().Anteprima()->Impaginato();
             ASSERT_TRUE(esportate);
             EXPECT_GT(esportate->PartiRiprese(), esportate->Parti() / 2);
             EXPECT_LT(esportate->PartiRiprese(), esportate->Parti());
             const QString nuovo = QDir(Documenti()).filePath(QStringLiteral("Risultati-nuovo.pdf"));
             ASSERT_TRUE(PdfNuovo(Pannello().Editor()->Documento(), nuovo));
             const QString parole = ParolePdf(pdf);
             EXPECT_TRUE(parole.contains(QStringLiteral("<word")));
             EXPECT_TRUE(parole == ParolePdf(nuovo)) << "the export differs from a fresh layout of the report";
         }},
    };

    const auto prova = [&](const Caso& caso) {
        SCOPED_TRACE(caso.nome);
        // The keys go to the window the user looks at.
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        finestre.clear();
        caso.azione();
        if (caso.verifica)
            caso.verifica();
        ASSERT_FALSE(finestre.empty()) << "no progress window";
        bool finita = false;
        bool primaFinita = true;
        for (const Finestra& w : finestre) {
            SCOPED_TRACE(w.testo.toStdString());
            for (int i = 1; i < w.valori.size(); ++i)
                EXPECT_GE(w.valori[i], w.valori[i - 1]) << "the bar went back at its move " << i;
            if (!w.testo.startsWith(caso.testo) || w.valori.isEmpty() || w.valori.back() != w.massimo)
                continue;
            finita = true;
            // Several steps on the way, not a jump to the end.
            QList<int> diversi = w.valori;
            diversi.erase(std::unique(diversi.begin(), diversi.end()), diversi.end());
            EXPECT_GE(diversi.size(), 4) << "the bar jumped to its end";
            // The wait the user started: no leap on its way.
            if (std::exchange(primaFinita, false))
                for (int i = 1; i < w.valori.size(); ++i)
                    EXPECT_LE(w.valori[i] - w.valori[i - 1], caso.salto)
                        << "the bar leapt from " << w.valori[i - 1] << " to " << w.valori[i] << " of " << w.massimo;
        }
        EXPECT_TRUE(finita) << "no window \"" << caso.testo.toStdString() << "\" with its bar at the end";
    };
    for (const Caso& caso : casi)
        prova(caso);

    // Back to the "Stampe" tab of the ribbon with the report shown: the
    // document is checked again, and stays in its view.
    ASSERT_EQ(Pannello().GetNomeStampaCorrente(), risultati);
    f.Ribbon().SelezionaScheda(1);
    QApplication::processEvents();
    schede.clear();
    f.Ribbon().SelezionaScheda(5);
    QApplication::processEvents();
    EXPECT_FALSE(schede.contains(SchedaStampa::Modifica)) << "the pane went through \"Modifica\"";
    EXPECT_EQ(Pannello().SchedaSelezionata(), SchedaStampa::Anteprima);
    EXPECT_TRUE(Pannello().Editor()->Sospeso()) << "the editor laid the report out";
    EXPECT_TRUE(Pannello().Anteprima()->isVisible());

    // "Nuovo" (Ctrl+N) and its question answered: the large project's
    // pages emptied with the bar moving.
    prova({"chiusura del progetto", QStringLiteral("Chiusura del progetto in corso..."),
           [&] {
               f.ProgettoAperto().ProgettoModificato = false;
               Risposte = {14};
               QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier);
           },
           [&] {
               EXPECT_TRUE(Risposte.empty()) << "the question was not asked";
               EXPECT_EQ(f.ProgettoAperto().ListaZone.size(), 1);
               EXPECT_FALSE(f.ProgettoAperto().ProgettoConNome);
           }});
}

} // namespace
