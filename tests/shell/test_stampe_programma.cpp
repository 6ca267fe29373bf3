// The "Stampe" tab in the program: a document is created from the tab,
// merged for the building and for each zone through the chooser, edited,
// kept across a switch of documents and a save and open of the project,
// and exported for building and zones to PDF and RTF files.

#include "aiuti_pagine.h"
#include "aiuti_progetto_completo.h"
#include "aiuti_shell.h"

#include "app/numeri.h"
#include "app/procedura.h"
#include "app/testi_numerici.h"
#include "reports/stampe_personalizzate.h"
#include "reports/testo_documento.h"
#include "reports/ui/stampe/frm_stampa_esporta.h"
#include "reports/ui/richdoc/attesa_documento.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/stampe/frm_modelli.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "xml/percorsi_xml.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QProgressDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTabWidget>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace brx::report;

// One value per scope: the merged text names the entry it was merged for.
class ValoriPerAmbito : public InterfacciaReportData
{
public:
    void CompilaReportData(const XmlNode& d, const QString& nome) override
    {
        d.NewChild(QStringLiteral("DESCRIZIONE_AMBITO"), QStringLiteral("Valori di ") + nome);
    }
};

class StampeProgramma : public shell_test::AmbienteShell
{
protected:
    frmStampePersonalizzate& Pannello()
    {
        auto* p = qobject_cast<frmStampePersonalizzate*>(F().Form(QStringLiteral("frmStampePersonalizzate")));
        EXPECT_NE(p, nullptr);
        return *p;
    }
    void Prepara(frmStampePersonalizzate& p)
    {
        p.Motore().ReportData = &valori_;
        p.ApriSceltaModelli = nullptr;
        p.ScegliNuovoDocumento = [this](QString& nome, QString& modello) {
            nome = ProssimoNome;
            modello = Stampe::DocumentoVuoto;
            return true;
        };
    }
    QString Testo() { return Pannello().TC_Origine().Text(); }
    QStringList Selettore()
    {
        QStringList l;
        QComboBox* c = F().Ribbon().Combo(700);
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }

    // Two documents made from models one after the other, the first looked at
    // in the preview before the second is made: each keeps its own text under
    // its own name through the switches, the save and the reopening, and the
    // fields printed blank are told under the name of the document they belong to.
    void DueDocumentiDaiModelli(frmMain& f, const QString& modelloAttestato, const QString& modelloRelazione)
        {
        frmStampePersonalizzate& p = Pannello();
        f.Ribbon().SelezionaScheda(5);
        const QString attestato = QStringLiteral("Attestato"), relazione = QStringLiteral("Relazione");
        const QString titoloAttestato = QStringLiteral("ATTESTATO DI CERTIFICAZIONE ENERGETICA");
        const QString titoloRelazione = QStringLiteral("RELAZIONE TECNICA");
        // The messages of the pane about one document.
        const auto messaggiDi = [&f](const QString& documento) {
            QStringList righe;
            for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
                if (f.MSG().TestoRiga(i).startsWith(QStringLiteral("Documento \"") + documento + QStringLiteral("\"")))
                    righe << f.MSG().TestoRiga(i);
            return righe;
        };
        const auto mostrato = [&](const QString& nome) {
            f.Ribbon().Esegui(700, nome);
            EXPECT_EQ(p.GetNomeStampaCorrente(), nome);
            return Testo();
        };

        f.MSG().ClearReportlist();
        shell_test::NuovoDaModello(f, modelloAttestato, attestato);
        ASSERT_EQ(Selettore(), QStringList{attestato});
        EXPECT_EQ(p.GetNomeStampaCorrente(), attestato);
        EXPECT_TRUE(Testo().contains(titoloAttestato)) << Testo().left(300).toStdString();
        // The certificate looked at in the preview, then the second document.
        QTest::mouseClick(p.Schede()->tabBar(), Qt::LeftButton, {},
                          p.Schede()->tabBar()->tabRect(SchedaStampa::Anteprima).center());
        ASSERT_EQ(p.SchedaSelezionata(), SchedaStampa::Anteprima);
        EXPECT_FALSE(messaggiDi(attestato).isEmpty()) << "a new project leaves the certificate's own boxes blank";
        // "+" and the chooser closed with Esc: the certificate stays, shown and named.
        QTimer::singleShot(0, [] {
            if (QWidget* scelta = QApplication::activeModalWidget())
                QTest::keyClick(scelta, Qt::Key_Escape);
        });
        f.EseguiComando(701);
        EXPECT_EQ(Selettore(), QStringList{attestato});
        EXPECT_EQ(p.GetNomeStampaCorrente(), attestato);
        EXPECT_TRUE(Testo().contains(titoloAttestato));
        f.MSG().ClearReportlist();
        shell_test::NuovoDaModello(f, modelloRelazione, relazione);
        ASSERT_EQ(Selettore(), (QStringList{attestato, relazione}));
        EXPECT_EQ(p.GetNomeStampaCorrente(), relazione);
        EXPECT_TRUE(Testo().contains(titoloRelazione)) << Testo().left(300).toStdString();
        EXPECT_FALSE(Testo().contains(titoloAttestato));
        // What the report prints blank is told under its own name, never under
        // the certificate's.
        EXPECT_TRUE(messaggiDi(attestato).isEmpty()) << messaggiDi(attestato).join(u'\n').toStdString();
        EXPECT_FALSE(messaggiDi(relazione).isEmpty());

        // Switching back and forth: each shows its own text.
        EXPECT_TRUE(mostrato(attestato).contains(titoloAttestato));
        EXPECT_TRUE(mostrato(relazione).contains(titoloRelazione));
        EXPECT_TRUE(mostrato(attestato).contains(titoloAttestato));
        EXPECT_FALSE(Testo().contains(titoloRelazione));

        // Saved with the report shown, then opened again.
        mostrato(relazione);
        const QString progetto = QDir(Documenti()).filePath(QStringLiteral("modelli.xml"));
        SalvaCome(f, progetto, progetto);
        for (const QString& nome : {attestato, relazione}) {
            QByteArray rtf;
            ASSERT_TRUE(LeggiTestoNodo(p.Motore().TrovaDocumento(nome).GetChildWithTag(QStringLiteral("Testo")), rtf))
                << nome.toStdString();
            EXPECT_TRUE(rtf.contains((nome == attestato ? titoloAttestato : titoloRelazione).toUtf8())) << nome.toStdString();
            EXPECT_FALSE(rtf.contains((nome == attestato ? titoloRelazione : titoloAttestato).toUtf8())) << nome.toStdString();
        }
        Risposte = {14};
        f.EseguiComando(50001);
        FileScelto = progetto;
        f.EseguiComando(50002);
        f.Ribbon().SelezionaScheda(5);
        ASSERT_EQ(Selettore(), (QStringList{attestato, relazione}));
        f.MSG().ClearReportlist();
        EXPECT_TRUE(mostrato(attestato).contains(titoloAttestato)) << Testo().left(300).toStdString();
        EXPECT_FALSE(Testo().contains(titoloRelazione));
        EXPECT_TRUE(messaggiDi(relazione).isEmpty()) << messaggiDi(relazione).join(u'\n').toStdString();
        EXPECT_TRUE(mostrato(relazione).contains(titoloRelazione)) << Testo().left(300).toStdString();
        EXPECT_FALSE(Testo().contains(titoloAttestato));
    }

    QString ProssimoNome;
    ValoriPerAmbito valori_;
};

// The item of the context menu (or of one of its sub-menus) with the id.
QAction* VoceMenu(QMenu* menu, int id)
{
    for (QAction* a : menu->actions()) {
        if (a->data().isValid() && a->data().toInt() == id)
            return a;
        if (a->menu())
            if (QAction* trovata = VoceMenu(a->menu(), id))
                return trovata;
    }
    return nullptr;
}

QString TestoPdf(const QString& percorso)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {percorso, QStringLiteral("-")});
    p.waitForFinished(20000);
    // The PDF's font joins "fi" into one glyph.
    return QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0xFB01), QStringLiteral("fi"));
}

// Once the model chooser is open: the model clicked, the document named and
// OK pressed, as a user does; `scelto` tells whether the chooser offered it.
// Any other question is closed, a chooser without the model cancelled.
void ScegliNelSelettore(const QString& modello, const QString& nome, bool& scelto)
{
    QTimer::singleShot(0, [modello, nome, &scelto] {
        auto* scelta = qobject_cast<frmModelli*>(QApplication::activeModalWidget());
        if (!scelta) {
            if (QWidget* altro = QApplication::activeModalWidget())
                altro->close();
            return;
        }
        QListWidget* lista = scelta->ListaBase();
        const QList<QListWidgetItem*> voci = lista->findItems(modello, Qt::MatchExactly);
        if (voci.isEmpty()) {
            scelta->reject();
            return;
        }
        scelto = true;
        lista->scrollToItem(voci.front());
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(voci.front()).center());
        scelta->NomeModello()->setFocus();
        scelta->NomeModello()->selectAll();
        QTest::keyClicks(scelta->NomeModello(), nome);
        QTest::mouseClick(scelta->PulsanteOk(), Qt::LeftButton);
        if (scelta->isVisible())
            scelta->reject();
    });
}

} // namespace

TEST_F(StampeProgramma, DocumentiDaiModelliOgnunoColSuoNome)
{
    frmMain& f = Avvia();
    DueDocumentiDaiModelli(f, QStringLiteral("DPR59_09_ACE"), QStringLiteral("Relazione_Tecnica_L10_91"));
}

// The same under the Emilia-Romagna procedure, with its certificate and its
// Law 10/91 report.
TEST_F(StampeProgramma, DocumentiDaiModelliEmiliaRomagna)
{
    frmMain& f = Avvia();
    auto* generale = qobject_cast<frmGeneral*>(f.Form(QStringLiteral("frmGeneral")));
    ASSERT_TRUE(generale);
    ASSERT_TRUE(generale->cboProcedura->SelezionaItemData(3));
    generale->ScriviStato();
    Risposte.push_back(ModuloC::IdOkCambioProcedura);
    ASSERT_TRUE(ModuloC::ApplicaSceltaProcedura(C(), generale->Scelta()));
    ASSERT_EQ(C().CodiceProcedura, QStringLiteral("3"));
    DueDocumentiDaiModelli(f, QStringLiteral("Regione_Emilia_Romagna_Ace"),
                           QStringLiteral("Relazione_Tecnica_L10_91_Emilia_Romagna"));
}

// A new document stopped with "Annulla" of its progress window, once the
// model is read and once it is merged, each time in the middle of a new
// document: the project keeps the documents it had, and the pane shows the
// one it showed, on the same tab, byte for byte.
// A certificate chosen in the chooser shows the building's floor area its
// general page holds, as the results of it give it: in the chooser's preview
// of the model, and in the document's preview and editor (a merge made before
// a scope is chosen is the building's).
TEST_F(StampeProgramma, AttestatoNuovoMostraLaSuperficieDeiRisultati)
{
    frmMain& f = Avvia();
    frmStampePersonalizzate& p = Pannello();
    auto* generale = qobject_cast<frmGeneral*>(f.Form(QStringLiteral("frmGeneral")));
    ASSERT_TRUE(generale);
    ASSERT_EQ(generale->Stato().OrigineSuperficieUtile, 0) << "the floor area typed on the page";
    generale->Stato().VolumeLordo = 420;
    generale->Stato().SuperficieUtile = 140;
    generale->LeggiStato();
    ASSERT_NE(p.Motore().ReportData, nullptr);
    C().DocRisultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    ASSERT_TRUE(C().DocRisultati.LoadXml(QStringLiteral(
        "<Output_11300><EP><Classificazione><Codice>1</Codice></Classificazione><Gradi_Giorno>2617</Gradi_Giorno>"
        "<Edificio><Volume_Lordo>420</Volume_Lordo><Riscaldamento><Superficie_Utile>140</Superficie_Utile>"
        "<EPi>80</EPi></Riscaldamento></Edificio></EP></Output_11300>")));
    const QString attesa = QStringLiteral("140") + QLocale().decimalPoint() + QStringLiteral("00");
    // The row of the floor area: its caption and the figure after it.
    const auto superficie = [](const QString& t) {
        const qsizetype i = t.indexOf(QStringLiteral("Superficie calpestabile"));
        if (i < 0)
            return QString();
        const qsizetype fine = t.indexOf(QStringLiteral("Zona climatica"), i);
        return t.mid(i, fine < 0 ? 80 : fine - i);
    };
    f.Ribbon().SelezionaScheda(5);
    QString nelloSceglitore;
    shell_test::NuovoDaModello(f, QStringLiteral("DPR59_09_ACE"), QStringLiteral("Attestato"),
                               [&](brx::report::frmModelli& scelta) { nelloSceglitore = scelta.TC_base().Text(); });
    EXPECT_TRUE(superficie(nelloSceglitore).contains(attesa)) << superficie(nelloSceglitore).toStdString();
    ASSERT_EQ(p.GetNomeStampaCorrente(), QStringLiteral("Attestato"));
    QTest::mouseClick(p.Schede()->tabBar(), Qt::LeftButton, {},
                      p.Schede()->tabBar()->tabRect(SchedaStampa::Anteprima).center());
    ASSERT_EQ(p.SchedaSelezionata(), SchedaStampa::Anteprima);
    EXPECT_TRUE(superficie(p.TC_Origine().Text()).contains(attesa)) << superficie(p.TC_Origine().Text()).toStdString();
    QTest::mouseClick(p.Schede()->tabBar(), Qt::LeftButton, {},
                      p.Schede()->tabBar()->tabRect(SchedaStampa::Modifica).center());
    ASSERT_EQ(p.SchedaSelezionata(), SchedaStampa::Modifica);
    EXPECT_TRUE(superficie(p.TC_Origine().Text()).contains(attesa)) << superficie(p.TC_Origine().Text()).toStdString();
}

TEST_F(StampeProgramma, NuovoDocumentoAnnullatoLasciaIlProgettoComEra)
{
    frmMain& f = Avvia();
    frmStampePersonalizzate& p = Pannello();
    f.Ribbon().SelezionaScheda(5);
    const QString attestato = QStringLiteral("Attestato");
    shell_test::NuovoDaModello(f, QStringLiteral("DPR59_09_ACE"), attestato);
    ASSERT_EQ(Selettore(), QStringList{attestato});
    const QStringList documenti = p.Motore().ElencoDocumenti();
    const int scheda = p.SchedaSelezionata();
    QByteArray mostrato;
    ASSERT_TRUE(p.TC_Origine().SaveToBytes(mostrato, FormatoTesto::NativoSalva));

    struct Ripristino
    {
        ~Ripristino()
        {
            AvanzamentoEsportazione::RitardoMs = 500;
            frmModelli::PassoCostruzione = nullptr;
        }
    } ripristino;
    AvanzamentoEsportazione::RitardoMs = 0;
    for (int passo : {1, 2}) {
        SCOPED_TRACE(passo);
        bool cliccato = false;
        frmModelli::PassoCostruzione = [&](int n) {
            if (n != passo)
                return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QProgressDialog*>(w);
                if (!d || d->objectName() != QLatin1String("AvanzamentoEsportazione") || !d->isVisible())
                    continue;
                if (auto* b = d->findChild<QPushButton*>(); b && !cliccato) {
                    EXPECT_EQ(b->text(), QStringLiteral("Annulla"));
                    cliccato = true;
                    QTest::mouseClick(b, Qt::LeftButton);
                }
            }
        };
        bool scelto = false;
        ScegliNelSelettore(QStringLiteral("Relazione_Tecnica_L10_91"), QStringLiteral("Relazione"), scelto);
        f.EseguiComando(701);
        ASSERT_TRUE(scelto);
        EXPECT_TRUE(cliccato) << "no progress window with \"Annulla\"";
        EXPECT_EQ(Selettore(), QStringList{attestato});
        EXPECT_EQ(p.Motore().ElencoDocumenti(), documenti);
        EXPECT_EQ(p.GetNomeStampaCorrente(), attestato);
        EXPECT_EQ(p.SchedaSelezionata(), scheda);
        QByteArray dopo;
        ASSERT_TRUE(p.TC_Origine().SaveToBytes(dopo, FormatoTesto::NativoSalva));
        EXPECT_TRUE(dopo == mostrato) << Testo().left(300).toStdString();
    }
    // Without "Annulla" the same choice makes the document.
    frmModelli::PassoCostruzione = nullptr;
    shell_test::NuovoDaModello(f, QStringLiteral("Relazione_Tecnica_L10_91"), QStringLiteral("Relazione"));
    EXPECT_EQ(Selettore(), (QStringList{attestato, QStringLiteral("Relazione")}));
    EXPECT_TRUE(Testo().contains(QStringLiteral("RELAZIONE TECNICA")));
}

TEST_F(StampeProgramma, DocumentoUnitoModificatoSalvatoEEsportato)
{
    frmMain& f = Avvia();
    frmStampePersonalizzate& p = Pannello();
    Prepara(p);
    f.Ribbon().SelezionaScheda(5);
    EXPECT_EQ(f.Area().GruppoSelezionato(), 5);
    // No document yet: the shown text is read-only and the document commands wait.
    EXPECT_EQ(p.TC_Origine().EditMode(), 2);
    EXPECT_FALSE(f.Ribbon().Azione(723)->isEnabled());
    EXPECT_TRUE(f.Ribbon().Azione(735)->isEnabled());

    ProssimoNome = QStringLiteral("Relazione");
    f.EseguiComando(701);
    EXPECT_EQ(Selettore(), QStringList{QStringLiteral("Relazione")});
    EXPECT_EQ(p.GetNomeStampaCorrente(), QStringLiteral("Relazione"));
    EXPECT_EQ(p.TC_Origine().EditMode(), 0);
    EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
    EXPECT_TRUE(f.Ribbon().Azione(723)->isEnabled());

    // The user writes a line and a merge field.
    p.TC_Origine().SetSelectionStart(0);
    p.TC_Origine().SetSelectionText(QStringLiteral("Relazione per: "));
    ASSERT_TRUE(p.InserisciCampo(QStringLiteral("DESCRIZIONE_AMBITO")));

    // Two classified zones: the chooser offers the building and both.
    f.ZoneClassificateAggiornate({QStringLiteral("Zona A"), QString(), QStringLiteral("Zona B")});
    EXPECT_EQ(p.ElencoVociZone(), (QStringList{"Edificio", "Zona A", "Zona B"}));
    EXPECT_TRUE(f.Ribbon().Gruppo(5, 7)->isVisibleTo(&f.Ribbon()));

    f.Ribbon().Esegui(722, QStringLiteral("Zona A"));
    EXPECT_TRUE(Testo().contains(QStringLiteral("Valori di Zona A"))) << Testo().toStdString();
    f.Ribbon().Esegui(722, QStringLiteral("Edificio"));
    EXPECT_TRUE(Testo().contains(QStringLiteral("Valori di Edificio"))) << Testo().toStdString();

    // "Origine" shows the code, "Anteprima" is read-only, "Modifica" the values again.
    p.Schede()->setCurrentIndex(2);
    EXPECT_TRUE(Testo().contains(QStringLiteral("\u00abDESCRIZIONE_AMBITO\u00bb"))) << Testo().toStdString();
    EXPECT_FALSE(f.Ribbon().Gruppo(5, 7)->isVisibleTo(&f.Ribbon()));
    EXPECT_TRUE(f.Ribbon().Gruppo(5, 8)->isVisibleTo(&f.Ribbon()));
    p.Schede()->setCurrentIndex(1);
    EXPECT_EQ(p.TC_Origine().EditMode(), 2);
    EXPECT_FALSE(f.Ribbon().Gruppo(5, 3)->isVisibleTo(&f.Ribbon()));
    p.Schede()->setCurrentIndex(0);
    EXPECT_EQ(p.TC_Origine().EditMode(), 0);
    EXPECT_TRUE(Testo().contains(QStringLiteral("Valori di Edificio")));

    // A second document; going back finds the first as it was left.
    ProssimoNome = QStringLiteral("Altro");
    f.EseguiComando(701);
    EXPECT_EQ(Selettore(), (QStringList{"Relazione", "Altro"}));
    EXPECT_FALSE(Testo().contains(QStringLiteral("Relazione per")));
    f.Ribbon().Esegui(700, QStringLiteral("Relazione"));
    EXPECT_EQ(p.GetNomeStampaCorrente(), QStringLiteral("Relazione"));
    EXPECT_TRUE(Testo().contains(QStringLiteral("Relazione per: "))) << Testo().toStdString();

    // An edit not yet stored reaches the file through the save.
    p.TC_Origine().SetSelectionStart(-1);
    p.TC_Origine().SetSelectionText(QStringLiteral(" Fine."));
    const QString progetto = QDir(Documenti()).filePath(QStringLiteral("stampe.xml"));
    SalvaCome(f, progetto, progetto);

    Risposte = {14}; // "Continuando saranno azzerati tutti i campi."
    f.EseguiComando(50001);
    EXPECT_TRUE(Selettore().isEmpty());
    EXPECT_TRUE(Testo().trimmed().isEmpty());
    FileScelto = progetto;
    f.EseguiComando(50002);
    EXPECT_EQ(Selettore(), (QStringList{"Relazione", "Altro"}));
    f.Ribbon().SelezionaScheda(5);
    f.Ribbon().Esegui(700, QStringLiteral("Relazione"));
    EXPECT_TRUE(Testo().contains(QStringLiteral("Relazione per: "))) << Testo().toStdString();
    EXPECT_TRUE(Testo().contains(QStringLiteral("Fine."))) << Testo().toStdString();

    // Export for the building and both zones: one file each, each with its values.
    f.ZoneClassificateAggiornate({QStringLiteral("Zona A"), QStringLiteral("Zona B")});
    QTemporaryDir uscita;
    for (const QString& estensione : {QStringLiteral(".pdf"), QStringLiteral(".rtf")}) {
        QStringList proposti, preselezionati;
        frmStampaEsporta::ChiediFile = [&](const QString&, const QString& proposto, const QString&, QString& filtro) {
            proposti << QFileInfo(proposto).fileName();
            preselezionati << filtro;
            return QDir(uscita.path()).filePath(QFileInfo(proposto).fileName() + estensione);
        };
        p.StampaEsporta = [&](int azione) {
            EXPECT_EQ(azione, 1);
            frmStampaEsporta dialogo(p, f.ProgettoAperto());
            dialogo.Prepara(azione);
            for (int i = 0; i < dialogo.ListaZone->count(); ++i)
                dialogo.ListaZone->item(i)->setCheckState(Qt::Checked);
            EXPECT_TRUE(dialogo.Conferma());
        };
        f.EseguiComando(724);
        // One save dialog: the other copies go beside the first, named after their subjects.
        EXPECT_EQ(proposti, (QStringList{"Relazione_Edificio"}));
        // The dialog offers PDF first, then the kind chosen last.
        const QString pdf = QStringLiteral("Portable Document Format (*.pdf)");
        EXPECT_EQ(preselezionati, (QStringList{pdf}));
        for (const QString& voce : {QStringLiteral("Edificio"), QStringLiteral("Zona A"), QStringLiteral("Zona B")}) {
            const QString file = QDir(uscita.path()).filePath(QStringLiteral("Relazione_") + voce + estensione);
            ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
            if (estensione == QLatin1String(".pdf")) {
                const QString testo = TestoPdf(file);
                EXPECT_TRUE(testo.contains(QStringLiteral("Valori di ") + voce)) << testo.toStdString();
                EXPECT_TRUE(testo.contains(QStringLiteral("Relazione per:"))) << testo.toStdString();
            } else {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                const QByteArray rtf = f.readAll();
                EXPECT_TRUE(rtf.startsWith("{\\rtf"));
                EXPECT_TRUE(rtf.contains(QByteArray(QByteArray("Valori di ") + voce.toUtf8()))) << voce.toStdString();
            }
        }
    }
    frmStampaEsporta::ChiediFile = nullptr;
    // The shown document keeps its fields: the export merged copies.
    p.Schede()->setCurrentIndex(2);
    EXPECT_TRUE(Testo().contains(QStringLiteral("\u00abDESCRIZIONE_AMBITO\u00bb")));
}

// A project saved by an older build can hold a document whose separate
// fields share one id (text inserted into it kept its ids): opened and
// merged, each figure stands under its own caption, on the screen and in
// the exported file.
TEST_F(StampeProgramma, DocumentoConCampiDalloStessoIdUnitoCampoPerCampo)
{
    class Misure : public InterfacciaReportData
    {
    public:
        void CompilaReportData(const XmlNode& d, const QString&) override
        {
            d.NewChild(QStringLiteral("TRASMITTANZA"), QStringLiteral("0,35"));
            d.NewChild(QStringLiteral("SUPERFICIE"), QStringLiteral("120,5"));
            d.NewChild(QStringLiteral("VOLUME"), QStringLiteral("361"));
        }
    } misure;
    frmMain& f = Avvia();
    frmStampePersonalizzate& p = Pannello();
    Prepara(p);
    p.Motore().ReportData = &misure;
    f.Ribbon().SelezionaScheda(5);
    ProssimoNome = QStringLiteral("Relazione");
    f.EseguiComando(701);
    for (const char* campo : {"TRASMITTANZA", "SUPERFICIE", "VOLUME"}) {
        p.TC_Origine().SetSelectionStart(-1);
        p.TC_Origine().SetSelectionText(QString::fromLatin1(campo).toLower() + QStringLiteral(": "));
        // The field comes in with a blank after it.
        ASSERT_TRUE(p.InserisciCampo(QString::fromLatin1(campo)));
    }
    const QString progetto = QDir(Documenti()).filePath(QStringLiteral("campi.xml"));
    SalvaCome(f, progetto, progetto);
    Risposte = {14};
    f.EseguiComando(50001);

    // The file as the older build left it: the second and third field under the first one's id.
    {
        const XmlNode file = XmlNode::NuovoDocumento();
        ASSERT_TRUE(file.LoadXmlFile(progetto));
        const XmlNode testo = file.SearchForAttribute(XmlNode(), QStringLiteral("Documento"), QStringLiteral("id"),
                                                      QStringLiteral("Relazione"))
                                  .GetChildWithTag(QStringLiteral("Testo"));
        QByteArray byte;
        ASSERT_TRUE(LeggiTestoNodo(testo, byte));
        DocumentoTestoRicco d;
        ASSERT_TRUE(d.LoadFromBytes(byte, FormatoTesto::NativoCarica));
        QTextDocument* doc = d.DocumentoParte(Parte::Principale);
        const QList<int> ids = DocumentoTestoRicco::CampiInOrdine(doc);
        ASSERT_EQ(ids.size(), 3);
        const int primo = ids.first();
        for (int id : ids.mid(1)) {
            const DocumentoTestoRicco::Estensione campo = DocumentoTestoRicco::TrovaCampo(doc, id);
            QTextCursor c(doc);
            c.setPosition(campo.inizio);
            c.setPosition(campo.fine, QTextCursor::KeepAnchor);
            QTextCharFormat formato;
            formato.setProperty(ProprietaCampo::Id, primo);
            c.mergeCharFormat(formato);
        }
        ASSERT_EQ(DocumentoTestoRicco::CampiInOrdine(doc), QList<int>{primo});
        ASSERT_TRUE(d.SaveToBytes(byte, FormatoTesto::NativoSalva));
        ASSERT_TRUE(ScriviTestoNodo(testo, byte));
        ASSERT_TRUE(file.SaveXml(progetto));
    }

    FileScelto = progetto;
    f.EseguiComando(50002);
    f.Ribbon().SelezionaScheda(5);
    f.Ribbon().Esegui(700, QStringLiteral("Relazione"));
    f.Ribbon().Esegui(722, QStringLiteral("Edificio"));
    const QString atteso = QStringLiteral("trasmittanza: 0,35 superficie: 120,5 volume: 361 ");
    EXPECT_TRUE(Testo().contains(atteso)) << Testo().toStdString();
    EXPECT_FALSE(Testo().contains(u'\u00ab')) << Testo().toStdString();

    QTemporaryDir uscita;
    frmStampaEsporta::ChiediFile = [&](const QString&, const QString& proposto, const QString&, QString&) {
        return QDir(uscita.path()).filePath(QFileInfo(proposto).fileName() + QStringLiteral(".pdf"));
    };
    p.StampaEsporta = [&](int azione) {
        frmStampaEsporta dialogo(p, f.ProgettoAperto());
        dialogo.Prepara(azione);
        dialogo.ListaZone->item(0)->setCheckState(Qt::Checked);
        EXPECT_TRUE(dialogo.Conferma());
    };
    f.EseguiComando(724);
    frmStampaEsporta::ChiediFile = nullptr;
    const QString pdf = QDir(uscita.path()).filePath(QStringLiteral("Relazione_Edificio.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // The PDF's text may part a field from the text after it by a blank.
    const QString stampato = TestoPdf(pdf).remove(u' ');
    EXPECT_TRUE(stampato.contains(QString(atteso).remove(u' '))) << stampato.toStdString();
}

// Documents made in this run, picked in the selector with each tab in
// force: "Modifica" and "Anteprima" show the values, never a field's code,
// "Origine" the codes; a tab clicked again keeps what it shows.
TEST_F(StampeProgramma, DocumentoSceltoNelSelettoreMostraIValori)
{
    frmMain& f = Avvia();
    frmStampePersonalizzate& p = Pannello();
    f.Ribbon().SelezionaScheda(5);
    const QStringList documenti{QStringLiteral("Attestato"), QStringLiteral("Relazione")};
    shell_test::NuovoDaModello(f, QStringLiteral("DPR59_09_ACE"), documenti[0]);
    shell_test::NuovoDaModello(f, QStringLiteral("Relazione_Tecnica_L10_91"), documenti[1]);
    const auto codici = [&] { return Testo().count(QChar(0x00AB)); };
    const auto clicca = [&](int scheda) {
        QTest::mouseClick(p.Schede()->tabBar(), Qt::LeftButton, {}, p.Schede()->tabBar()->tabRect(scheda).center());
        ASSERT_EQ(p.SchedaSelezionata(), scheda);
    };
    for (const int scheda : {SchedaStampa::Modifica, SchedaStampa::Anteprima, SchedaStampa::Origine}) {
        SCOPED_TRACE(scheda);
        ASSERT_NO_FATAL_FAILURE(clicca(scheda));
        for (const QString& nome : {documenti[0], documenti[1], documenti[0]}) {
            SCOPED_TRACE(nome.toStdString());
            f.Ribbon().Esegui(700, nome);
            ASSERT_EQ(p.GetNomeStampaCorrente(), nome);
            // Back on the tab that was in force, whichever the document shows first.
            if (p.SchedaSelezionata() != scheda)
                ASSERT_NO_FATAL_FAILURE(clicca(scheda));
            if (scheda == SchedaStampa::Origine)
                EXPECT_GT(codici(), 0);
            else
                EXPECT_EQ(codici(), 0) << Testo().left(400).toStdString();
            ASSERT_NO_FATAL_FAILURE(clicca(scheda));
            EXPECT_EQ(codici() > 0, scheda == SchedaStampa::Origine);
        }
    }
}

TEST_F(StampeProgramma, EliminaChiedeConfermaESvuota)
{
    frmMain& f = Avvia();
    frmStampePersonalizzate& p = Pannello();
    Prepara(p);
    f.Ribbon().SelezionaScheda(5);
    // Delete with nothing chosen asks nothing.
    f.EseguiComando(702);
    EXPECT_TRUE(Domande.empty());

    ProssimoNome = QStringLiteral("Da togliere");
    f.EseguiComando(701);
    // "Annulla" keeps it.
    f.EseguiComando(702);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_TRUE(Domande.back().markup.contains(QStringLiteral("<Bold>Da togliere</Bold>")));
    EXPECT_EQ(Selettore(), QStringList{QStringLiteral("Da togliere")});
    Risposte.push_back(1957);
    f.EseguiComando(702);
    EXPECT_TRUE(Selettore().isEmpty());
    EXPECT_TRUE(p.GetNomeStampaCorrente().isEmpty());
    EXPECT_EQ(p.TC_Origine().EditMode(), 2);
    EXPECT_TRUE(p.Motore().ElencoDocumenti().isEmpty());
}

// Pictures of the tab for the developer: BRX_SCHERMATE names the folder
// (run under Xvfb); without it the test is skipped.
TEST_F(StampeProgramma, Schermate)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    frmMain& f = Avvia();
    f.resize(1400, 900);
    f.show();
    frmStampePersonalizzate& p = Pannello();
    Prepara(p);
    f.Ribbon().SelezionaScheda(5);
    ProssimoNome = QStringLiteral("Relazione tecnica");
    f.EseguiComando(701);
    TextControl& c = p.TC_Origine();
    c.SetSelectionStart(0);
    c.SetSelectionFontSize(14);
    c.SetSelectionBold(true);
    c.SetSelectionText(QStringLiteral("Relazione tecnica\r\n"));
    c.SetSelectionBold(false);
    c.SetSelectionFontSize(10);
    c.SetSelectionText(QStringLiteral("Ambito della relazione: "));
    p.InserisciCampo(QStringLiteral("DESCRIZIONE_AMBITO"));
    c.SetSelectionStart(-1);
    c.SetSelectionText(QStringLiteral("\r\n"));
    c.TableInsert(3, 2, AllaPosizione, 1);
    c.SetTableCellText(1, 1, 1, QStringLiteral("Grandezza"));
    c.SetTableCellText(1, 1, 2, QStringLiteral("Valore"));
    c.SetTableCellText(1, 2, 1, QStringLiteral("Volume lordo"));
    c.SetTableCellText(1, 2, 2, QStringLiteral("300 m³"));
    f.ZoneClassificateAggiornate({QStringLiteral("Zona giorno"), QStringLiteral("Zona notte")});
    f.Ribbon().Esegui(722, QStringLiteral("Zona notte"));
    p.Schede()->setCurrentIndex(1);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    QTest::qWait(300);
    QDir().mkpath(cartella);
    EXPECT_TRUE(f.grab().save(QDir(cartella).filePath(QStringLiteral("stampe_anteprima.png"))));
    p.Schede()->setCurrentIndex(0);
    QTest::qWait(300);
    EXPECT_TRUE(f.grab().save(QDir(cartella).filePath(QStringLiteral("stampe_modifica.png"))));
    // The print dialog for a custom document.
    frmStampaEsporta dialogo(p, f.ProgettoAperto(), &f);
    dialogo.Prepara(0);
    dialogo.show();
    QTest::qWait(300);
    EXPECT_TRUE(dialogo.grab().save(QDir(cartella).filePath(QStringLiteral("stampe_dialogo_stampa.png"))));
    dialogo.close();
}

// The program's own values behind the merge: a field of the climate data
// prints the municipality the user chose, never its code.
TEST_F(StampeProgramma, ValoriDelProgettoNelDocumento)
{
    frmMain& f = Avvia();
    shell_test::CompilaGeneraleEClima(f, QStringLiteral("Villetta"));
    if (HasFatalFailure())
        return;
    auto* clima = qobject_cast<frmDatiClimatici*>(f.Form(QStringLiteral("frmDatiClimatici")));
    ASSERT_TRUE(clima);
    ASSERT_TRUE(clima->Apply());
    frmStampePersonalizzate& p = Pannello();
    ASSERT_NE(p.Motore().ReportData, nullptr);
    p.ApriSceltaModelli = nullptr;
    p.ScegliNuovoDocumento = [](QString& nome, QString& modello) {
        nome = QStringLiteral("Dati");
        modello = Stampe::DocumentoVuoto;
        return true;
    };
    f.Ribbon().SelezionaScheda(5);
    f.EseguiComando(701);
    p.TC_Origine().SetSelectionStart(0);
    p.TC_Origine().SetSelectionText(QStringLiteral("Comune: "));
    ASSERT_TRUE(p.InserisciCampo(QStringLiteral("COMUNE")));
    f.Ribbon().Esegui(722, QStringLiteral("Edificio"));
    EXPECT_TRUE(Testo().contains(QStringLiteral("Comune: Torino"))) << Testo().toStdString();
    EXPECT_FALSE(Testo().contains(QStringLiteral("\u00abCOMUNE\u00bb"))) << Testo().toStdString();
}

TEST_F(StampeProgramma, MenuContestualeSecondoCursoreEScheda)
{
    frmMain& f = Avvia();
    frmStampePersonalizzate& p = Pannello();
    Prepara(p);
    f.Ribbon().SelezionaScheda(5);
    ProssimoNome = QStringLiteral("Con tabella");
    f.EseguiComando(701);
    p.TC_Origine().SetSelectionStart(0);
    p.TC_Origine().SetSelectionText(QStringLiteral("Prima della tabella"));
    p.TC_Origine().SetSelectionStart(-1);
    ASSERT_TRUE(p.TC_Origine().TableInsert(2, 2, brx::report::AllaPosizione, 1));
    QMenu* menu = p.MenuContestuale();
    ASSERT_NE(menu, nullptr);
    const auto voce = [&](int id) {
        QAction* a = VoceMenu(menu, id);
        EXPECT_NE(a, nullptr) << id;
        return a;
    };

    // Outside any table: the delete and split sub-menus and the properties
    // item are hidden, the insert items disabled; "Tabella..." stays.
    p.TC_Origine().SetSelectionStart(2);
    ASSERT_EQ(p.TC_Origine().TableAtCaret(), 0);
    p.PreparaMenuContestuale();
    for (const int id : {1, 821, 808})
        EXPECT_FALSE(voce(id)->isVisible()) << id;
    for (const int id : {809, 810, 811, 812})
        EXPECT_FALSE(voce(id)->isEnabled()) << id;
    EXPECT_TRUE(voce(807)->isVisible());
    EXPECT_TRUE(voce(807)->isEnabled());
    // "Modifica": no merge-field sub-menu.
    EXPECT_FALSE(qobject_cast<QMenu*>(voce(756)->parent())->menuAction()->isVisible());

    // In a cell: everything of the table menu is offered.
    p.TC_Origine().SetSelectionStart(p.TC_Origine().TableCellStart(1, 2, 2) - 1);
    ASSERT_EQ(p.TC_Origine().TableAtCaret(), 1);
    p.PreparaMenuContestuale();
    for (const int id : {1, 821, 808})
        EXPECT_TRUE(voce(id)->isVisible()) << id;
    for (const int id : {809, 810, 811, 812})
        EXPECT_TRUE(voce(id)->isEnabled()) << id;

    // A chosen item runs its command: "Riga" of "Elimina" removes the caret's row.
    voce(814)->trigger();
    EXPECT_EQ(p.TC_Origine().TableRowCount(1), 1);

    // Back outside: hidden again.
    p.TC_Origine().SetSelectionStart(2);
    p.PreparaMenuContestuale();
    for (const int id : {1, 821, 808})
        EXPECT_FALSE(voce(id)->isVisible()) << id;

    // "Origine": the merge-field sub-menu is shown.
    p.Schede()->setCurrentIndex(2);
    p.TC_Origine().SetSelectionStart(2);
    p.PreparaMenuContestuale();
    EXPECT_TRUE(qobject_cast<QMenu*>(voce(756)->parent())->menuAction()->isVisible());
    EXPECT_TRUE(voce(755)->isEnabled());
    EXPECT_FALSE(voce(756)->isEnabled());
}

TEST_F(StampeProgramma, StampaPerVoceConPiePaginaEFallimentoSegnalato)
{
    frmMain& f = Avvia();
    frmStampePersonalizzate& p = Pannello();
    Prepara(p);
    f.Ribbon().SelezionaScheda(5);
    ProssimoNome = QStringLiteral("Verbale");
    f.EseguiComando(701);
    p.TC_Origine().SetSelectionStart(0);
    p.TC_Origine().SetSelectionText(QStringLiteral("Verbale per: "));
    ASSERT_TRUE(p.InserisciCampo(QStringLiteral("DESCRIZIONE_AMBITO")));
    f.ZoneClassificateAggiornate({QStringLiteral("Zona A")});
    const QString progetto = QDir(Documenti()).filePath(QStringLiteral("verbale.xml"));
    SalvaCome(f, progetto, progetto);

    // A printer that is not there: the job is reported as failed in the
    // message pane, naming the entry.
    std::function<void(frmStampaEsporta&)> prepara;
    p.StampaEsporta = [&](int azione) {
        EXPECT_EQ(azione, 0);
        frmStampaEsporta dialogo(p, f.ProgettoAperto());
        dialogo.Prepara(azione);
        EXPECT_TRUE(dialogo.GbStampante->isVisibleTo(&dialogo));
        prepara(dialogo);
        EXPECT_TRUE(dialogo.Conferma());
    };
    prepara = [](frmStampaEsporta& d) {
        d.cboPrinter->addItem(QStringLiteral("Stampante inesistente"));
        d.cboPrinter->setCurrentIndex(d.cboPrinter->count() - 1);
        d.ListaZone->item(0)->setCheckState(Qt::Checked);
    };
    f.MSG().ClearReportlist();
    f.EseguiComando(723);
    ASSERT_EQ(f.MSG().NumeroRighe(), 1);
    EXPECT_TRUE(f.MSG().TestoRiga(0).contains(QStringLiteral("Stampa di \"Verbale_Edificio\" non riuscita")))
        << f.MSG().TestoRiga(0).toStdString();
    EXPECT_TRUE(f.MSG().TestoRiga(0).contains(QStringLiteral("Stampante inesistente")));

    // A printer that prints to a PDF file: one job per ticked entry on the
    // chosen printer, each with its own values and the footer.
    QTemporaryDir uscita;
    QStringList stampanti, file;
    frmStampaEsporta::Stampa = [&](brx::report::TextControl& tc, const QString& stampante) {
        stampanti << stampante;
        auto* documento = dynamic_cast<DocumentoTestoRicco*>(&tc);
        if (!documento)
            return false;
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        file << QDir(uscita.path()).filePath(QStringLiteral("lavoro%1.pdf").arg(file.size() + 1));
        pdf.setOutputFileName(file.back());
        return documento->StampaSu(pdf, 0, 0);
    };
    prepara = [](frmStampaEsporta& d) {
        d.cboPrinter->addItem(QStringLiteral("Ufficio"));
        d.cboPrinter->setCurrentIndex(d.cboPrinter->count() - 1);
        for (int i = 0; i < d.ListaZone->count(); ++i)
            d.ListaZone->item(i)->setCheckState(Qt::Checked);
        d.ckNumeriPagina->setChecked(true);
        d.ckNomeDocumento->setChecked(true);
    };
    f.MSG().ClearReportlist();
    f.EseguiComando(723);
    frmStampaEsporta::Stampa = nullptr;
    EXPECT_EQ(f.MSG().NumeroRighe(), 0) << (f.MSG().NumeroRighe() ? f.MSG().TestoRiga(0).toStdString() : "");
    EXPECT_EQ(stampanti, (QStringList{"Ufficio", "Ufficio"}));
    ASSERT_EQ(file.size(), 2);
    const QStringList voci{QStringLiteral("Edificio"), QStringLiteral("Zona A")};
    for (int i = 0; i < 2; ++i) {
        const QString testo = TestoPdf(file.at(i));
        EXPECT_TRUE(testo.contains(QStringLiteral("Verbale per: Valori di ") + voci.at(i))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("verbale.xml"))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("Pagina 1"))) << testo.toStdString();
    }
    // The shown document keeps its field and gains no footer.
    EXPECT_EQ(p.TC_Origine().HeaderFooter(), 0);
    p.Schede()->setCurrentIndex(2);
    EXPECT_TRUE(Testo().contains(QStringLiteral("\u00abDESCRIZIONE_AMBITO\u00bb")));
}

// The tab at the width of a 1400-pixel window: every group in view, no
// control squeezed below what it needs, every button showing an icon; the
// captions make way for the icons only while room is short, and stay the
// commands' texts and tooltips.
TEST_F(StampeProgramma, SchedaNellaLarghezzaDellaFinestra)
{
    frmMain& f = Avvia();
    f.resize(1400, 900);
    f.show();
    f.Ribbon().SelezionaScheda(5);
    QApplication::processEvents();
    QWidget* pagina = f.Ribbon().PaginaScheda(5);
    ASSERT_TRUE(pagina);
    auto* area = qobject_cast<QScrollArea*>(pagina->parentWidget() ? pagina->parentWidget()->parentWidget() : nullptr);
    ASSERT_TRUE(area);
    const auto controlla = [&](bool strettaAttesa) {
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        EXPECT_LE(pagina->minimumSizeHint().width(), area->viewport()->width()) << "the whole tab in view";
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
        bool senzaDidascalie = false;
        for (QToolButton* b : pagina->findChildren<QToolButton*>()) {
            if (!b->isVisibleTo(pagina) || !b->defaultAction())
                continue;
            const QString id = QString::number(b->defaultAction()->data().toInt());
            EXPECT_GE(b->width(), b->sizeHint().width()) << id.toStdString();
            EXPECT_FALSE(b->icon().isNull()) << "button " << id.toStdString() << " without icon";
            if (b->toolButtonStyle() == Qt::ToolButtonIconOnly && !b->defaultAction()->text().isEmpty()) {
                senzaDidascalie = true;
                EXPECT_FALSE(b->toolTip().isEmpty()) << id.toStdString();
            }
        }
        EXPECT_EQ(senzaDidascalie, strettaAttesa);
    };
    controlla(true);
    EXPECT_EQ(f.Ribbon().Azione(805)->text(), QStringLiteral("Seleziona tutto"));
    EXPECT_EQ(f.Ribbon().WidgetControllo(805)->toolTip(), QStringLiteral("Seleziona tutto"));
    EXPECT_EQ(f.Ribbon().Azione(818)->toolTip(), QStringLiteral("Interruzione di pagina"));
    // A wide window: the captions come back.
    f.resize(2600, 900);
    controlla(false);
    f.resize(1400, 900);
    controlla(true);
}

// A size typed in the font-size box is applied when the box loses the focus
// too, within the largest size the tab allows.
TEST_F(StampeProgramma, DimensioneCarattereApplicataAllUscita)
{
    frmMain& f = Avvia();
    f.resize(1400, 900);
    f.show();
    frmStampePersonalizzate& p = Pannello();
    Prepara(p);
    f.Ribbon().SelezionaScheda(5);
    ProssimoNome = QStringLiteral("Prova");
    f.EseguiComando(701);
    f.activateWindow();
    QApplication::processEvents();
    TextControl& c = p.TC_Origine();
    c.SetSelectionStart(0);
    c.SetSelectionText(QStringLiteral("Testo di prova"));
    c.SetSelectionStart(0);
    c.SetSelectionLength(5);
    QComboBox* dimensione = f.Ribbon().Combo(708);
    ASSERT_TRUE(dimensione && dimensione->lineEdit());
    struct Caso {
        const char* digitato;
        int atteso;
        const char* mostrato;
    };
    for (const Caso& k : {Caso{"14", 14, "14"}, Caso{"250", 200, "200"}}) {
        dimensione->lineEdit()->setFocus(Qt::MouseFocusReason);
        dimensione->lineEdit()->selectAll();
        QTest::keyClicks(dimensione->lineEdit(), QString::fromLatin1(k.digitato));
        f.Ribbon().WidgetControllo(720)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        c.SetSelectionStart(0);
        c.SetSelectionLength(5);
        EXPECT_EQ(c.SelectionFontSize(), k.atteso) << k.digitato;
        EXPECT_EQ(dimensione->currentText(), QString::fromLatin1(k.mostrato)) << k.digitato;
    }
}

// After an export that could not be written, the save dialog opens again in
// the last folder where a file was written, not in the one that failed.
TEST_F(StampeProgramma, EsportazioneRiapreNellUltimaCartellaRiuscita)
{
    frmMain& f = Avvia();
    frmStampePersonalizzate& p = Pannello();
    Prepara(p);
    f.Ribbon().SelezionaScheda(5);
    ProssimoNome = QStringLiteral("Relazione");
    f.EseguiComando(701);

    QTemporaryDir buona;
    const QString mancante = QDir(buona.path()).filePath(QStringLiteral("non_esiste/ancora"));
    frmStampaEsporta::CartellaEsportazione.clear();
    QStringList proposte, avvisi;
    QString risposta;
    frmStampaEsporta::ChiediFile = [&](const QString&, const QString& proposto, const QString&, QString&) {
        proposte << QFileInfo(proposto).absolutePath();
        return risposta;
    };
    frmStampaEsporta::Avviso = [&](const QString& testo) { avvisi << testo; };
    p.StampaEsporta = [&](int azione) {
        frmStampaEsporta dialogo(p, f.ProgettoAperto());
        dialogo.Prepara(azione);
        EXPECT_TRUE(dialogo.Conferma());
    };
    const struct
    {
        QString file;
        bool scritto;
    } passi[] = {{QDir(buona.path()).filePath(QStringLiteral("a.pdf")), true},
                 {QDir(mancante).filePath(QStringLiteral("b.pdf")), false},
                 {QDir(buona.path()).filePath(QStringLiteral("c.pdf")), true}};
    for (const auto& passo : passi) {
        risposta = passo.file;
        f.EseguiComando(724);
        EXPECT_EQ(QFileInfo::exists(passo.file), passo.scritto) << passo.file.toStdString();
    }
    ASSERT_EQ(proposte.size(), 3);
    // The folder that failed is never offered again.
    EXPECT_EQ(proposte[1], QDir(buona.path()).absolutePath());
    EXPECT_EQ(proposte[2], QDir(buona.path()).absolutePath());
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("Impossibile scrivere il file")});
    frmStampaEsporta::ChiediFile = nullptr;
    frmStampaEsporta::Avviso = nullptr;
}

namespace {

// The calculated project of the shell's fixtures with two opaque components,
// a window and a floor on the ground, each with the figures its page stored.
void ProgettoConComponenti(const QString& percorso)
{
    shell_test::CopiaProgettoCompleto(percorso);
    XmlNode progetto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(progetto.LoadXmlFile(percorso));
    XmlNode tutte = XmlNode::NuovoDocumento();
    ASSERT_TRUE(tutte.LoadXmlFile(
        QDir::cleanPath(QStringLiteral(BRX_TEST_FIXTURES "/../../components/fixtures/allineamento/strutture.xml"))));
    XmlNode strutture = progetto.GetRoot().GetChildWithTag(QStringLiteral("Strutture"));
    if (!strutture)
        strutture = progetto.GetRoot().NewChild(QStringLiteral("Strutture"));
    const std::pair<const char*, const char*> figure[] = {{"PPAR", "0.350"}, {"PCOP", "0.280"}, {"F01", ""}, {"PAV1", "0.500"}};
    for (XmlNode s = tutte.GetRoot().GetChildWithTag(QStringLiteral("Struttura")); s; s = s.NextSibling())
        for (const auto& [id, u] : figure)
            if (s.GetAttrValue(QStringLiteral("id")) == QLatin1String(id)) {
                const XmlNode c = s.Clone();
                const XmlNode o = c.GetChildWithTag(QStringLiteral("Dati_Componente")).GetChildWithTag(QStringLiteral("Output"));
                if (*u) {
                    o.UpdateChildContent(QStringLiteral("Trasmittanza_Termica"), QString::fromLatin1(u));
                } else {
                    o.GetChildWithTag(QStringLiteral("Serramento")).UpdateChildContent(QStringLiteral("Kw"), QStringLiteral("1.600"));
                    o.UpdateChildContent(QStringLiteral("Resistenza_Termica_Aggiuntiva"), QStringLiteral("0.180"));
                }
                ASSERT_TRUE(strutture.AddChildTree(c));
            }
    ASSERT_TRUE(progetto.SaveXml(percorso));
}

} // namespace

// The list of the fields printed blank names the document whose fields were
// merged, and stands in "Messaggi" each time that document is merged anew:
// a certificate, then the results report and the components document made
// and chosen with the certificate shown (neither has a field to fill), the
// certificate again, F9, the project opened again and F9 once more. The
// components document shows each component's own block.
TEST_F(StampeProgramma, CampiNonCompilatiColNomeDelDocumentoUnito)
{
    const QString percorso = QDir(Documenti()).filePath(QStringLiteral("Campi.xml"));
    ASSERT_NO_FATAL_FAILURE(ProgettoConComponenti(percorso));
    frmMain& f = Avvia();
    f.EseguiComando(35003, percorso);
    ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
    const auto righe = [&f] {
        QStringList r;
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            r << f.MSG().TestoRiga(i);
        return r;
    };
    const auto f9 = [&] {
        f.Ribbon().Azione(50008)->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(righe().contains(QStringLiteral("Controllo/Calcolo OK"))) << shell_test::Messaggi(f);
        f.Ribbon().SelezionaScheda(5);
        QCoreApplication::processEvents();
    };
    // The documents named by the lists of blank fields in the pane, one entry a row.
    const auto elencati = [&] {
        QStringList nomi;
        static const QRegularExpression riga(QStringLiteral("^Documento \"([^\"]*)\": campi non compilati"));
        for (const QString& r : righe())
            if (const QRegularExpressionMatch m = riga.match(r); m.hasMatch())
                nomi << m.captured(1);
        return nomi;
    };
    f9();
    frmStampePersonalizzate& p = Pannello();
    const QString attestato = QStringLiteral("Attestato");

    f.MSG().ClearReportlist();
    shell_test::NuovoDaModello(f, QStringLiteral("DPR59_09_ACE"), attestato);
    ASSERT_EQ(p.GetNomeStampaCorrente(), attestato);
    // Looked at in the preview, merged; back in the editor, merged again:
    // one row.
    QTest::mouseClick(p.Schede()->tabBar(), Qt::LeftButton, {},
                      p.Schede()->tabBar()->tabRect(SchedaStampa::Anteprima).center());
    EXPECT_EQ(elencati(), QStringList{attestato}) << shell_test::Messaggi(f);
    QTest::mouseClick(p.Schede()->tabBar(), Qt::LeftButton, {},
                      p.Schede()->tabBar()->tabRect(SchedaStampa::Modifica).center());
    EXPECT_EQ(elencati(), QStringList{attestato}) << shell_test::Messaggi(f);

    // The two utility documents made with the certificate shown: nothing of
    // the certificate posted under their names.
    for (const QString& utilita : {Stampe::UtilRisultati, Stampe::UtilComponenti}) {
        SCOPED_TRACE(utilita.toStdString());
        f.MSG().ClearReportlist();
        shell_test::NuovoDaModello(f, utilita, utilita);
        EXPECT_EQ(p.GetNomeStampaCorrente(), utilita);
        EXPECT_EQ(elencati(), QStringList()) << shell_test::Messaggi(f);
        f.MSG().ClearReportlist();
        f.Ribbon().Esegui(700, attestato);
        EXPECT_EQ(elencati(), QStringList{attestato}) << shell_test::Messaggi(f);
    }

    // Certificate -> results report -> components document -> certificate,
    // chosen in the selector.
    for (const QString& nome : {Stampe::UtilRisultati, Stampe::UtilComponenti}) {
        f.MSG().ClearReportlist();
        f.Ribbon().Esegui(700, nome);
        EXPECT_EQ(p.GetNomeStampaCorrente(), nome);
        EXPECT_EQ(elencati(), QStringList()) << nome.toStdString() << "\n" << shell_test::Messaggi(f);
        if (nome == Stampe::UtilComponenti) {
            // Each component once, with its own figures; the floor has no block.
            const QString testo = Testo();
            for (const char* titolo : {"Componente opaco PCOP", "Componente opaco PPAR", "Serramento F01"})
                EXPECT_EQ(testo.count(QString::fromLatin1(titolo)), 1) << titolo << "\n" << testo.toStdString();
            EXPECT_FALSE(testo.contains(QStringLiteral("PAV1"))) << testo.toStdString();
            const QString virgola = QLocale().decimalPoint();
            for (const QString& u : QStringList{QStringLiteral("0") + virgola + QStringLiteral("350"),
                                                QStringLiteral("0") + virgola + QStringLiteral("280"),
                                                QStringLiteral("1") + virgola + QStringLiteral("600")})
                EXPECT_TRUE(testo.contains(u)) << u.toStdString();
            EXPECT_FALSE(testo.contains(QStringLiteral("0") + virgola + QStringLiteral("500")));
            // Exported: the file holds the same blocks.
            QTemporaryDir uscita;
            frmStampaEsporta::ChiediFile = [&](const QString&, const QString& proposto, const QString&, QString&) {
                return QDir(uscita.path()).filePath(QFileInfo(proposto).fileName() + QStringLiteral(".pdf"));
            };
            f.EseguiComando(724);
            frmStampaEsporta::ChiediFile = nullptr;
            const QStringList file = QDir(uscita.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
            ASSERT_EQ(file.size(), 1);
            const QString pdf = TestoPdf(QDir(uscita.path()).filePath(file.front()));
            for (const char* titolo : {"Componente opaco PCOP", "Componente opaco PPAR", "Serramento F01"})
                EXPECT_EQ(pdf.count(QString::fromLatin1(titolo)), 1) << titolo;
            EXPECT_FALSE(pdf.contains(QStringLiteral("PAV1")));
            if (const QString copia = qEnvironmentVariable("BRX_PDF_MODELLI"); !copia.isEmpty()) {
                QDir().mkpath(copia);
                QFile::copy(QDir(uscita.path()).filePath(file.front()), QDir(copia).filePath(QStringLiteral("Util-Componenti-programma.pdf")));
            }
        }
    }
    f.MSG().ClearReportlist();
    f.Ribbon().Esegui(700, attestato);
    EXPECT_EQ(elencati(), QStringList{attestato}) << shell_test::Messaggi(f);

    // F9 with the certificate shown: told again, once.
    f.MSG().ClearReportlist();
    f9();
    EXPECT_EQ(elencati(), QStringList{attestato}) << shell_test::Messaggi(f);

    // Saved, closed and opened again: the document picked is merged for its
    // tab and told again, once (not a second time in the preview).
    SalvaCome(f, percorso, percorso);
    Risposte = {14};
    f.EseguiComando(50001);
    FileScelto = percorso;
    f.EseguiComando(50002);
    ASSERT_NO_FATAL_FAILURE(shell_test::SenzaAllineamento(f));
    f.Ribbon().SelezionaScheda(5);
    f.MSG().ClearReportlist();
    f.Ribbon().Esegui(700, attestato);
    EXPECT_EQ(p.GetNomeStampaCorrente(), attestato);
    QTest::mouseClick(p.Schede()->tabBar(), Qt::LeftButton, {},
                      p.Schede()->tabBar()->tabRect(SchedaStampa::Anteprima).center());
    EXPECT_EQ(elencati(), QStringList{attestato}) << shell_test::Messaggi(f);
    f.MSG().ClearReportlist();
    f9();
    EXPECT_EQ(elencati(), QStringList{attestato}) << shell_test::Messaggi(f);
}

namespace {

// The cell text of a table's cell (rows and columns from 1).
QString Cella(DocumentoTestoRicco& d, int t, int r, int c)
{
    return d.TableCellText(t, r, c);
}

// The font size of a cell's text: selected as a user would select it.
int PuntiDellaCella(DocumentoTestoRicco& d, int t, int r, int c)
{
    d.SetSelectionStart(d.TableCellStart(t, r, c) - 1);
    d.SetSelectionLength(d.TableCellLength(t, r, c));
    const int punti = d.SelectionFontSize();
    d.SetSelectionLength(0);
    return punti;
}

// The tables after a position of the text, in their order.
QList<int> TabelleDopo(DocumentoTestoRicco& d, qsizetype posizione)
{
    QList<std::pair<int, int>> tabelle;
    for (int t : d.TableIds())
        if (d.TableCellStart(t, 1, 1) > posizione)
            tabelle.append({d.TableCellStart(t, 1, 1), t});
    std::sort(tabelle.begin(), tabelle.end());
    QList<int> ids;
    for (const auto& [inizio, t] : tabelle)
        ids << t;
    return ids;
}

} // namespace

// The results report chosen again after another document and exported the
// moment it shows: with nothing changed, from the pages shown before; after
// a change of the project and F9, with the new figures, as the report made
// now prints on pages of its own, never as it was.
TEST_F(StampeProgramma, RapportoSceltoDiNuovoEsportaLeCifreDelCalcoloUltimo)
{
    const QString percorso = QDir(Documenti()).filePath(QStringLiteral("Rapporto.xml"));
    ASSERT_NO_FATAL_FAILURE(ProgettoConComponenti(percorso));
    frmMain& f = Avvia();
    f.resize(1280, 900);
    f.show();
    f.EseguiComando(35003, percorso);
    ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
    const auto f9 = [&] {
        f.MSG().ClearReportlist();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_F9);
        QCoreApplication::processEvents();
        ASSERT_NE(shell_test::Messaggi(f).find("Controllo/Calcolo OK"), std::string::npos) << shell_test::Messaggi(f);
        f.Ribbon().SelezionaScheda(5);
        QCoreApplication::processEvents();
    };
    ASSERT_NO_FATAL_FAILURE(f9());
    frmStampePersonalizzate& p = Pannello();
    const QString attestato = QStringLiteral("Attestato");
    shell_test::NuovoDaModello(f, Stampe::UtilRisultati, QStringLiteral("Risultati"));
    // (Under the name the chooser gives it.)
    const QString risultati = p.GetNomeStampaCorrente();
    shell_test::NuovoDaModello(f, QStringLiteral("DPR59_09_ACE"), attestato);
    ASSERT_EQ(Selettore(), (QStringList{risultati, attestato}));

    QTemporaryDir uscita;
    const QString pdf = QDir(uscita.path()).filePath(QStringLiteral("Risultati.pdf"));
    frmStampaEsporta::ChiediFile = [&](const QString&, const QString&, const QString&, QString& filtro) {
        filtro = QStringLiteral("Portable Document Format (*.pdf)");
        return pdf;
    };
    frmStampaEsporta::Avviso = [](const QString&) {};
    frmStampaEsporta::ConfermaSostituzione = [](const QString&) { return true; };
    const auto ripristina = qScopeGuard([] {
        frmStampaEsporta::ChiediFile = nullptr;
        frmStampaEsporta::Avviso = nullptr;
        frmStampaEsporta::ConfermaSostituzione = nullptr;
    });
    const auto esporta = [&] {
        QFile::remove(pdf);
        f.EseguiComando(724);
        return TestoPdf(pdf);
    };
    // The certificate, then the report, exported at once.
    const auto esportaSubito = [&] {
        f.Ribbon().Esegui(700, attestato);
        QApplication::processEvents();
        f.Ribbon().Esegui(700, risultati);
        EXPECT_EQ(p.GetNomeStampaCorrente(), risultati);
        return esporta();
    };

    // Shown whole in the preview, then exported.
    f.Ribbon().Esegui(700, risultati);
    for (int i = 0; i < 5000 && !p.Anteprima()->ImpaginatoAggiornato(); ++i)
        QTest::qWait(1);
    ASSERT_TRUE(p.Anteprima()->ImpaginatoAggiornato());
    const QString prima = esporta();
    ASSERT_TRUE(prima.contains(QStringLiteral("Qh [Wh]"))) << prima.left(500).toStdString();
    const std::shared_ptr<const Impaginatore> pagine = p.Anteprima()->Impaginato();

    // Nothing changed: the pages shown before, the same text.
    EXPECT_TRUE(esportaSubito() == prima) << "the text differs from the export of the report shown";
    EXPECT_EQ(p.Anteprima()->Impaginato(), pagine) << "the report was laid out again";

    // The zone heated to 16 °C instead of 20, and F9.
    auto* zona = qobject_cast<frmZoneGenerale*>(f.Form(QStringLiteral("frmZoneGenerale")));
    ASSERT_TRUE(zona);
    zona->txtTempInvernale->setText(QStringLiteral("16"));
    ASSERT_TRUE(zona->btnSalva_Click()) << shell_test::Messaggi(f);
    ASSERT_NO_FATAL_FAILURE(f9());
    const QString dopo = esportaSubito();
    EXPECT_TRUE(dopo != prima) << "the report exported as it was before the change";
    EXPECT_NE(p.Anteprima()->Impaginato(), pagine);
    // The report as made now, laid out on pages of its own.
    DocumentoTestoRicco copia;
    ASSERT_TRUE(copia.CopiaDa(p.TC_Origine()));
    const QString proprio = QDir(uscita.path()).filePath(QStringLiteral("Proprio.pdf"));
    QString errore;
    ASSERT_TRUE(ScriviPdf(copia, proprio, errore)) << errore.toStdString();
    EXPECT_TRUE(dopo == TestoPdf(proprio)) << "the export differs from the report made now";
}

// The components document of a calculated project, made and looked at in the
// "Stampe" tab: a walk of its fields by id reaches every field of every
// component once; beside each caption of the hygrothermal pages and in the
// layer tables stands the figure of the component it names, the outdoor
// data's origin under a caption that says it is one; the layer lists rule
// their heading with a thin line and, like the monthly tables, print their
// figures at their heading's size (so a five-decimal month stays whole).
TEST_F(StampeProgramma, DocumentoComponentiOgniCifraSottoLaSuaDidascalia)
{
    const QString percorso = QDir(Documenti()).filePath(QStringLiteral("Componenti.xml"));
    ASSERT_NO_FATAL_FAILURE(ProgettoConComponenti(percorso));
    {
        // Outdoor data typed for the window; a wall whose surface
        // accumulates a little condensate month by month.
        XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(percorso));
        for (XmlNode s = progetto.GetRoot().GetChildWithTag(QStringLiteral("Strutture")).GetChildWithTag(QStringLiteral("Struttura"));
             s; s = s.NextSibling()) {
            const XmlNode igro = s.GetChildWithTag(QStringLiteral("Dati_Componente")).GetChildWithTag(QStringLiteral("Verifica_Igrometrica"));
            if (s.GetAttrValue(QStringLiteral("id")) == QLatin1String("F01"))
                mCalcolo::TrovaNodo(igro, QStringLiteral("Condizioni_Al_Contorno"), QStringLiteral("Esterno"),
                                    QStringLiteral("Ambiente_confinante"))
                    .UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("2"));
            if (s.GetAttrValue(QStringLiteral("id")) == QLatin1String("PPAR")) {
                const XmlNode ma = mCalcolo::TrovaNodo(igro, QStringLiteral("Condensa_Interstiziale"),
                                                       QStringLiteral("Superficie_Esterna"), QStringLiteral("Ma"));
                ASSERT_TRUE(ma);
                for (int m = 0; m < 12; ++m)
                    ma.UpdateAttribute(ma.GetAttributeName(m), QString::number(0.01234 + 0.00101 * m, 'f', 5));
            }
        }
        ASSERT_TRUE(progetto.SaveXml(percorso));
    }
    frmMain& f = Avvia();
    f.EseguiComando(35003, percorso);
    ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(shell_test::Messaggi(f).find("Controllo/Calcolo OK"), std::string::npos) << shell_test::Messaggi(f);
    f.Ribbon().SelezionaScheda(5);
    frmStampePersonalizzate& p = Pannello();
    shell_test::NuovoDaModello(f, Stampe::UtilComponenti, Stampe::UtilComponenti);
    ASSERT_EQ(p.GetNomeStampaCorrente(), Stampe::UtilComponenti);
    QTest::mouseClick(p.Schede()->tabBar(), Qt::LeftButton, {},
                      p.Schede()->tabBar()->tabRect(SchedaStampa::Anteprima).center());
    ASSERT_EQ(p.SchedaSelezionata(), SchedaStampa::Anteprima);
    DocumentoTestoRicco& d = p.TC_Origine();
    const QString testo = d.Text();

    // The walk by id: every field of the text, each once, in its order.
    d.SetHeaderFooterSelect(Parte::Principale);
    QList<int> percorsi;
    for (int id = d.NextField(0); id != 0 && !percorsi.contains(id); id = d.NextField(id))
        percorsi << id;
    const QList<int> nelTesto = DocumentoTestoRicco::CampiInOrdine(d.DocumentoParte(Parte::Principale));
    EXPECT_EQ(percorsi, nelTesto);
    EXPECT_EQ(QSet<int>(nelTesto.cbegin(), nelTesto.cend()).size(), nelTesto.size()) << "an id given to two fields";

    // The components as the project holds them after the calculation.
    QHash<QString, XmlNode> strutture;
    for (XmlNode s = C().DocStruttureProgetto.GetChildWithTag(QStringLiteral("Struttura")); s; s = s.NextSibling())
        strutture.insert(s.GetAttrValue(QStringLiteral("id")), s);
    const auto igro = [&](const char* id) {
        return strutture.value(QString::fromLatin1(id))
            .GetChildWithTag(QStringLiteral("Dati_Componente"))
            .GetChildWithTag(QStringLiteral("Verifica_Igrometrica"));
    };
    ASSERT_TRUE(igro("PPAR"));
    ASSERT_TRUE(igro("F01"));
    const auto mese = [](const XmlNode& serie, int m, const char* forma) {
        return mGlobal::FormattaNumeroLocale(mGlobalFunctions::LeggiNumero(serie.GetAttributeValue(m)), forma);
    };
    const auto origine = [&](const char* id) {
        return mCalcolo::TrovaNodo(igro(id), QStringLiteral("Condizioni_Al_Contorno"), QStringLiteral("Esterno"),
                                   QStringLiteral("Ambiente_confinante"))
                           .GetChildContent(QStringLiteral("Codice"))
                       == QLatin1String("2")
                   ? QStringLiteral("Inserimento manuale")
                   : QStringLiteral("UNI 10349 - Media mensile");
    };
    EXPECT_EQ(origine("PPAR"), QStringLiteral("UNI 10349 - Media mensile"));
    EXPECT_EQ(origine("F01"), QStringLiteral("Inserimento manuale"));

    // Each hygrothermal page: its captions and the figures after them.
    struct Pagina
    {
        const char* id;
        const char* titolo;
    };
    for (const Pagina& pg : {Pagina{"PPAR", "Verifica igrometrica del componente PPAR"},
                             Pagina{"F01", "Verifica igrometrica del serramento F01"}}) {
        SCOPED_TRACE(pg.id);
        const qsizetype inizio = testo.indexOf(QString::fromUtf8(pg.titolo));
        ASSERT_GE(inizio, 0);
        const QList<int> tabelle = TabelleDopo(d, inizio);
        ASSERT_FALSE(tabelle.isEmpty());
        const int contorno = tabelle.front();
        const std::pair<const char*, QString> righe[] = {
            {"Origine della temperatura esterna di verifica", origine(pg.id)},
            {"Origine dell'umidità relativa esterna di verifica", origine(pg.id)},
        };
        for (const auto& [didascalia, attesa] : righe) {
            bool trovata = false;
            for (int r = 1; r <= d.TableRowCount(contorno); ++r)
                if (Cella(d, contorno, r, 1) == QString::fromUtf8(didascalia)) {
                    trovata = true;
                    EXPECT_EQ(Cella(d, contorno, r, 2), attesa) << didascalia;
                }
            EXPECT_TRUE(trovata) << didascalia;
        }
        // The months of the outdoor temperature, of its first table.
        const XmlNode cc = igro(pg.id).GetChildWithTag(QStringLiteral("Condizioni_Al_Contorno"));
        const XmlNode te = cc.GetChildWithTag(QStringLiteral("Temperatura_Esterna"));
        ASSERT_TRUE(te);
        bool mesi = false;
        for (int t : tabelle) {
            if (d.TableColumnCount(t) != 13 || Cella(d, t, 2, 1) != QStringLiteral("θe [°C]"))
                continue;
            mesi = true;
            for (int m = 0; m < 12; ++m)
                EXPECT_EQ(Cella(d, t, 2, m + 2), mese(te, m, "0.00")) << m;
            break;
        }
        EXPECT_TRUE(mesi);
    }

    // An origin under no unit of a figure.
    EXPECT_FALSE(testo.contains(QStringLiteral("esterna di verifica ["))) << testo.toStdString();

    // The wall's outer surface: the condensate accumulated, month by month,
    // under its caption of the interstitial table.
    {
        const XmlNode ma = mCalcolo::TrovaNodo(igro("PPAR"), QStringLiteral("Condensa_Interstiziale"),
                                               QStringLiteral("Superficie_Esterna"), QStringLiteral("Ma"));
        ASSERT_TRUE(ma);
        EXPECT_NE(mese(ma, 0, "0.00000"), mGlobal::FormattaNumeroLocale(0.0, "0.00000"));
        bool vista = false;
        for (int t : TabelleDopo(d, testo.indexOf(QStringLiteral("Verifica igrometrica del componente PPAR")))) {
            if (d.TableColumnCount(t) != 13 || Cella(d, t, 2, 1) != QStringLiteral("Aria esterna"))
                continue;
            for (int r = 1; r <= d.TableRowCount(t) && !vista; ++r) {
                if (Cella(d, t, r, 1) != QStringLiteral("Ma [kg/m²]"))
                    continue;
                vista = true;
                for (int m = 0; m < 12; ++m)
                    EXPECT_EQ(Cella(d, t, r, m + 2), mese(ma, m, "0.00000")) << m;
            }
            break;
        }
        EXPECT_TRUE(vista);
    }

    // The layer tables of the two walls: each layer's thickness and
    // resistance beside its code, in the component's order.
    QStringList stratigrafie;
    for (const char* id : {"PCOP", "PPAR"}) {
        SCOPED_TRACE(id);
        const qsizetype inizio = testo.indexOf(QStringLiteral("Componente opaco ") + QString::fromLatin1(id));
        ASSERT_GE(inizio, 0);
        int tabella = 0;
        for (int t : TabelleDopo(d, inizio))
            if (d.TableColumnCount(t) == 9 && Cella(d, t, 1, 4) == QStringLiteral("s [m]")) {
                tabella = t;
                break;
            }
        ASSERT_NE(tabella, 0);
        int r = 3;
        for (XmlNode l = mCalcolo::TrovaNodo(strutture.value(QString::fromLatin1(id)), QStringLiteral("Dati_Componente"),
                                             QStringLiteral("Layers"), QStringLiteral("Layer"));
             l; l = l.NextSibling(), ++r) {
            EXPECT_EQ(Cella(d, tabella, r, 2), l.GetChildContent(QStringLiteral("Codice")));
            EXPECT_EQ(Cella(d, tabella, r, 4),
                      mGlobal::FormattaNumeroLocale(mGlobalFunctions::LeggiNumero(l.GetChildContent(QStringLiteral("Spessore"))), "0.00000"));
            EXPECT_EQ(Cella(d, tabella, r, 9),
                      mGlobal::FormattaNumeroLocale(mGlobalFunctions::LeggiNumero(l.GetChildContent(QStringLiteral("Resistenza"))), "0.000"));
        }
        EXPECT_EQ(Cella(d, tabella, r, 3), QStringLiteral("Resistenza superficiale esterna"));
        stratigrafie << QString::fromLatin1(id);
    }
    EXPECT_EQ(stratigrafie.size(), 2);

    // The lists the program fills: the heading ruled as every other table,
    // every figure at the heading's size.
    int liste = 0;
    for (int t : d.TableIds()) {
        const bool strati = d.TableColumnCount(t) == 9 && Cella(d, t, 1, 4) == QStringLiteral("s [m]");
        const bool igrometrici = d.TableColumnCount(t) == 6 && Cella(d, t, 1, 5) == QStringLiteral("δ/μ [-]");
        const bool mensili = d.TableColumnCount(t) == 13 && Cella(d, t, 1, 2) == QStringLiteral("Gen");
        if (!strati && !igrometrici && !mensili)
            continue;
        ++liste;
        SCOPED_TRACE(Cella(d, t, 1, 1).toStdString() + " " + Cella(d, t, 2, 1).toStdString());
        if (strati || igrometrici)
            EXPECT_EQ(d.TableCellAttribute(t, 1, 1, AttributoCella::LineaSotto), 1);
        const int punti = PuntiDellaCella(d, t, 1, 2);
        for (int r = 2; r <= d.TableRowCount(t); ++r)
            for (int c = 1; c <= d.TableColumnCount(t); ++c)
                if (!Cella(d, t, r, c).isEmpty())
                    EXPECT_EQ(PuntiDellaCella(d, t, r, c), punti) << r << ", " << c << ": " << Cella(d, t, r, c).toStdString();
    }
    EXPECT_GE(liste, 6);
}

// A model that cannot be read (not a model, cut short, larger than any
// document may be) makes no document: the list and the pane stay as they
// were, and the message names the model and the cause, "danneggiato" only
// for a damaged one and the limit for one too large. A blank document made
// after a document from a model holds nothing of it.
TEST_F(StampeProgramma, ModelloIlleggibileNonCreaDocumentoEDocumentoVuotoNonTieneIlPrecedente)
{
    frmMain& f = Avvia();
    frmStampePersonalizzate& p = Pannello();
    f.Ribbon().SelezionaScheda(5);
    const QString attestato = QStringLiteral("Attestato");
    shell_test::NuovoDaModello(f, QStringLiteral("DPR59_09_ACE"), attestato);
    ASSERT_EQ(Selettore(), QStringList{attestato});
    const QString intestazioneAttestato = p.TC_Origine().Property(ProprietaIntestazioneModello);
    ASSERT_FALSE(intestazioneAttestato.isEmpty());
    ASSERT_TRUE(Testo().contains(QStringLiteral("ATTESTATO DI CERTIFICAZIONE ENERGETICA")));

    // The broken models beside copies of nothing else, in a models folder of the test's own.
    QTemporaryDir modelli;
    const QString cartellaPrima = std::exchange(C().CartellaModelli, modelli.path());
    struct Ripristina
    {
        QString& c;
        QString v;
        ~Ripristina() { c = v; }
    } ripristina{C().CartellaModelli, cartellaPrima};
    const auto scrivi = [&](const QString& nome, const QByteArray& byte) {
        QFile file(modelli.filePath(nome + QStringLiteral(".txw")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(byte);
    };
    scrivi(QStringLiteral("Testo"), "non sono un modello");
    scrivi(QStringLiteral("Troncato"), "<?xml version=\"1.0\"?><txw versione=\"1\"><parti><parte");
    {
        // Larger than the limit, without taking the disk: a file with a hole.
        QFile grande(modelli.filePath(QStringLiteral("Grande.txw")));
        ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
        ASSERT_TRUE(grande.resize(MassimaDimensioneFileTesto + 1));
    }
    struct Caso
    {
        const char* modello;
        const char* causa;  // a part of the message
        bool danneggiato;   // the message may call it damaged
    };
    const Caso casi[] = {
        {"Testo", "", false},
        {"Troncato", "danneggiato", true},
        {"Grande", "al massimo 320 MB", false},
    };
    QByteArray mostrato;
    ASSERT_TRUE(p.TC_Origine().SaveToBytes(mostrato, FormatoTesto::NativoSalva));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modello);
        const QString modello = QString::fromLatin1(c.modello);
        f.MSG().ClearReportlist();
        bool scelto = false;
        ScegliNelSelettore(modello, QStringLiteral("Nuovo"), scelto);
        f.EseguiComando(701);
        ASSERT_TRUE(scelto) << "the chooser offered " << c.modello;
        EXPECT_EQ(Selettore(), QStringList{attestato});
        EXPECT_EQ(p.Motore().ElencoDocumenti(), QStringList{attestato});
        EXPECT_EQ(p.GetNomeStampaCorrente(), attestato);
        QByteArray dopo;
        ASSERT_TRUE(p.TC_Origine().SaveToBytes(dopo, FormatoTesto::NativoSalva));
        EXPECT_TRUE(dopo == mostrato) << Testo().left(200).toStdString();
        const QString messaggi = QString::fromStdString(shell_test::Messaggi(f));
        EXPECT_TRUE(messaggi.contains(QStringLiteral("Attenzione! Il modello \"%1\" non può essere letto: ").arg(modello)))
            << messaggi.toStdString();
        EXPECT_TRUE(messaggi.contains(QStringLiteral("Il documento \"Nuovo\" non è stato creato."))) << messaggi.toStdString();
        EXPECT_TRUE(messaggi.contains(QString::fromUtf8(c.causa))) << messaggi.toStdString();
        EXPECT_EQ(messaggi.contains(QStringLiteral("danneggiato")), c.danneggiato) << messaggi.toStdString();
    }

    // A blank document after the certificate: no text, no header or footer,
    // and not the certificate's model data, on the pane and in its record.
    const QString vuoto = QStringLiteral("Vuoto");
    shell_test::NuovoDaModello(f, Stampe::DocumentoVuoto, vuoto);
    ASSERT_EQ(Selettore(), (QStringList{attestato, vuoto}));
    EXPECT_EQ(p.GetNomeStampaCorrente(), vuoto);
    DocumentoTestoRicco& o = p.TC_Origine();
    for (const int parte : {Parte::Principale, Parte::Intestazione, Parte::PiePagina}) {
        SCOPED_TRACE(parte);
        o.SetHeaderFooterSelect(parte);
        EXPECT_TRUE(o.Text().trimmed().isEmpty()) << o.Text().left(200).toStdString();
    }
    o.SetHeaderFooterSelect(Parte::Principale);
    EXPECT_NE(o.Property(ProprietaIntestazioneModello), intestazioneAttestato);
    QByteArray rtf;
    ASSERT_TRUE(LeggiTestoNodo(p.Motore().TrovaDocumento(vuoto).GetChildWithTag(QStringLiteral("Testo")), rtf));
    EXPECT_FALSE(rtf.contains("ATTESTATO")) << rtf.left(300).toStdString();
    EXPECT_FALSE(rtf.contains(intestazioneAttestato.toUtf8())) << rtf.left(300).toStdString();
    EXPECT_EQ(p.Motore().TrovaDocumento(vuoto).GetChildContent(QStringLiteral("Modello_Di_Partenza")), Stampe::DocumentoVuoto);
}

// "Modifica" shows the values whatever came before: an export of the shown
// document, "Origine" left through the tabs, "Origine" left while the ribbon
// showed another tab, a save of the project.
TEST_F(StampeProgramma, ModificaMostraSempreIValori)
{
    frmMain& f = Avvia();
    frmStampePersonalizzate& p = Pannello();
    Prepara(p);
    f.Ribbon().SelezionaScheda(5);
    ProssimoNome = QStringLiteral("Relazione");
    f.EseguiComando(701);
    p.TC_Origine().SetSelectionStart(0);
    p.TC_Origine().SetSelectionText(QStringLiteral("Relazione per: "));
    ASSERT_TRUE(p.InserisciCampo(QStringLiteral("DESCRIZIONE_AMBITO")));
    const QString valore = QStringLiteral("Valori di Edificio");
    const QString codice = QStringLiteral("\u00abDESCRIZIONE_AMBITO\u00bb");
    const auto clicScheda = [&](int scheda) {
        QTest::mouseClick(p.Schede()->tabBar(), Qt::LeftButton, {}, p.Schede()->tabBar()->tabRect(scheda).center());
        QApplication::processEvents();
    };
    clicScheda(SchedaStampa::Origine);
    clicScheda(SchedaStampa::Modifica);
    ASSERT_TRUE(Testo().contains(valore)) << Testo().toStdString();

    QTemporaryDir uscita;
    struct Passo
    {
        const char* nome;
        std::function<void()> fai;
    };
    int esportazioni = 0;
    const auto esporta = [&] {
        ++esportazioni;   // a new file each time: no question about replacing one
        frmStampaEsporta::ChiediFile = [&](const QString&, const QString& proposto, const QString&, QString&) {
            return QDir(uscita.path()).filePath(QFileInfo(proposto).fileName() + QString::number(esportazioni)
                                                + QStringLiteral(".pdf"));
        };
        p.StampaEsporta = [&](int azione) {
            frmStampaEsporta dialogo(p, f.ProgettoAperto());
            dialogo.Prepara(azione);
            for (int i = 0; i < dialogo.ListaZone->count(); ++i)
                dialogo.ListaZone->item(i)->setCheckState(Qt::Checked);
            EXPECT_TRUE(dialogo.Conferma());
        };
        f.EseguiComando(724);
        frmStampaEsporta::ChiediFile = nullptr;
        p.StampaEsporta = nullptr;
    };
    const std::vector<Passo> passi = {
        {"esportazione dall'Origine", [&] { clicScheda(SchedaStampa::Origine); esporta(); }},
        {"aggiornamento dall'Origine", [&] { clicScheda(SchedaStampa::Origine); f.EseguiComando(735); }},
        {"esportazione in PDF", esporta},
        {"Origine e ritorno", [&] { clicScheda(SchedaStampa::Origine); clicScheda(SchedaStampa::Modifica); }},
        {"Origine, un'altra scheda del nastro, Modifica",
         [&] {
             clicScheda(SchedaStampa::Origine);
             f.Ribbon().SelezionaScheda(0);
             clicScheda(SchedaStampa::Modifica);
             f.Ribbon().SelezionaScheda(5);
         }},
        {"Origine, un'altra scheda del nastro, ritorno",
         [&] {
             clicScheda(SchedaStampa::Origine);
             f.Ribbon().SelezionaScheda(0);
             f.Ribbon().SelezionaScheda(5);
             clicScheda(SchedaStampa::Modifica);
         }},
        {"Anteprima e ritorno", [&] { clicScheda(SchedaStampa::Anteprima); clicScheda(SchedaStampa::Modifica); }},
    };
    for (const Passo& passo : passi) {
        SCOPED_TRACE(passo.nome);
        passo.fai();
        if (p.SchedaSelezionata() != SchedaStampa::Modifica)
            clicScheda(SchedaStampa::Modifica);
        ASSERT_EQ(p.SchedaSelezionata(), SchedaStampa::Modifica);
        EXPECT_TRUE(Testo().contains(valore)) << Testo().toStdString();
        EXPECT_FALSE(Testo().contains(codice)) << Testo().toStdString();
    }
}

// Every way a document comes onto "Modifica" shows its fields' values, never
// their codes: "+" from each tab of the pane (the chooser's model changed
// once before OK too), the document chosen in the selector, the project
// saved and opened again. With BRX_SCHERMATE naming a folder (under Xvfb)
// the window is pictured right after the first "+".
TEST_F(StampeProgramma, ModificaMostraIValoriDaOgniVia)
{
    frmMain& f = Avvia();
    frmStampePersonalizzate& p = Pannello();
    f.resize(1400, 900);
    f.show();
    f.Ribbon().SelezionaScheda(5);
    ASSERT_EQ(p.SchedaSelezionata(), SchedaStampa::Modifica);
    const QString modello = QStringLiteral("DPR59_09_ACE");
    const QString titolo = QStringLiteral("ATTESTATO DI CERTIFICAZIONE ENERGETICA");
    const auto clicca = [&](int scheda) {
        QTest::mouseClick(p.Schede()->tabBar(), Qt::LeftButton, {}, p.Schede()->tabBar()->tabRect(scheda).center());
        ASSERT_EQ(p.SchedaSelezionata(), scheda);
    };
    int fatti = 0;
    const auto nuovo = [&](int scheda) {
        return [&, scheda] {
            if (p.SchedaSelezionata() != scheda)
                ASSERT_NO_FATAL_FAILURE(clicca(scheda));
            shell_test::NuovoDaModello(f, modello, QStringLiteral("Documento %1").arg(++fatti));
        };
    };
    const QString progetto = QDir(Documenti()).filePath(QStringLiteral("documenti.xml"));
    struct Via
    {
        const char* nome;
        std::function<void()> fai;
    };
    const Via vie[] = {
        {"\"+\" on Modifica", nuovo(SchedaStampa::Modifica)},
        {"\"+\" on Anteprima", nuovo(SchedaStampa::Anteprima)},
        {"\"+\" on Origine", nuovo(SchedaStampa::Origine)},
        {"\"+\" with another model clicked first",
         [&] {
             shell_test::NuovoDaModello(f, QStringLiteral("Relazione_Tecnica_L10_91"),
                                        QStringLiteral("Documento %1").arg(++fatti), [&](frmModelli& scelta) {
                                            QListWidget* lista = scelta.ListaBase();
                                            const QList<QListWidgetItem*> voci = lista->findItems(modello, Qt::MatchExactly);
                                            ASSERT_FALSE(voci.isEmpty());
                                            lista->scrollToItem(voci.front());
                                            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                                                              lista->visualItemRect(voci.front()).center());
                                        });
         }},
        {"chosen in the selector", [&] { f.Ribbon().Esegui(700, QStringLiteral("Documento 1")); }},
        {"the project saved, opened again, the document chosen",
         [&] {
             SalvaCome(f, progetto, progetto);
             Risposte = {14};
             f.EseguiComando(50001);
             FileScelto = progetto;
             f.EseguiComando(50002);
             f.Ribbon().SelezionaScheda(5);
             f.Ribbon().Esegui(700, QStringLiteral("Documento 2"));
         }},
    };
    for (const Via& via : vie) {
        SCOPED_TRACE(via.nome);
        via.fai();
        ASSERT_FALSE(HasFatalFailure());
        if (fatti == 1 && !qEnvironmentVariableIsEmpty("BRX_SCHERMATE")) {
            QDir().mkpath(qEnvironmentVariable("BRX_SCHERMATE"));
            QTest::qWait(300);
            EXPECT_TRUE(f.grab().save(QDir(qEnvironmentVariable("BRX_SCHERMATE")).filePath(QStringLiteral("modifica_dopo_piu.png"))));
        }
        EXPECT_EQ(p.SchedaSelezionata(), SchedaStampa::Modifica);
        EXPECT_TRUE(Testo().contains(titolo)) << Testo().left(300).toStdString();
        EXPECT_EQ(Testo().count(QChar(0x00AB)), 0) << Testo().left(600).toStdString();
    }
}
