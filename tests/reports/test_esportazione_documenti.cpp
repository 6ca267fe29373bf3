// Exporting print documents as the user does it: the export dialog's OK
// button starts the export, the progress window's "Annulla" stops it; a
// stopped export leaves no file and no file damaged. The copies of several
// subjects go into one folder asked for once, named after their subjects.
// The PDF writer's progress hook is heard while the text is laid out, so a
// document of any size can be stopped.

#include "reports/ui/richdoc/attesa_documento.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"
#include "reports/ui/stampe/frm_stampa_esporta.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"
#include "reports/pagina_a4.h"
#include "reports/totali/stampa_totali.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "document/progetto.h"

#include "supporto_report.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextFrame>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace brx::report;

namespace {

// A text of many pages: numbered paragraphs.
QString TestoLungo(int paragrafi)
{
    QString t;
    for (int i = 1; i <= paragrafi; ++i)
        t += QStringLiteral("Paragrafo %1 della relazione, con il testo che riempie la riga.\n").arg(i);
    return t;
}

QByteArray Contenuto(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The document pane with a long custom document and the building and two
// zones in its chooser; the export dialog's steps answered by the fixture.
struct Banco
{
    // The application before any widget member.
    bool applicazione = (report_test::Applicazione(), true);
    QTemporaryDir cartella;
    RegistroMessaggi messaggi;
    std::unique_ptr<ContestoApplicazione> contesto;
    std::unique_ptr<Progetto> progetto;
    std::unique_ptr<frmStampePersonalizzate> pannello;
    QComboBox selettore;
    QListWidget zone;
    QStringList chiesti;       // the names proposed by the save dialog
    QStringList domande;       // the replace questions
    bool sostituisci = true;
    QString uscita;

    Banco()
    {
        contesto = std::make_unique<ContestoApplicazione>(cartella.filePath(QStringLiteral("impostazioni.ini")));
        contesto->ImpostaSinkMessaggi(&messaggi);
        progetto = std::make_unique<Progetto>(*contesto);
        progetto->CartellaProgetto = cartella.path();
        progetto->NomeProgetto = QStringLiteral("Casa");
        pannello = std::make_unique<frmStampePersonalizzate>(*contesto, *progetto);
        pannello->CollegaRibbon(&selettore, &zone, {}, {});
        zone.addItems({QStringLiteral("Edificio"), QStringLiteral("Zona A"), QStringLiteral("Zona B")});
        pannello->SetNomeStampaCorrente(QStringLiteral("Relazione"));
        TextControl& o = pannello->TC_Origine();
        o.SetSelectionStart(0);
        o.SetSelectionText(TestoLungo(1500));
        uscita = cartella.filePath(QStringLiteral("uscita"));
        QDir().mkpath(uscita);
        frmStampaEsporta::ChiediFile = [this](const QString&, const QString& proposto, const QString&,
                                              QString& filtro) {
            chiesti << QFileInfo(proposto).fileName();
            filtro = QStringLiteral("Portable Document Format (*.pdf)");
            // A user who keeps a file types another name for the new one.
            const QString nome = QDir(uscita).filePath(QFileInfo(proposto).fileName() + QStringLiteral(".pdf"));
            return QFileInfo::exists(nome) && !sostituisci ? nome.chopped(4) + QStringLiteral(" (nuovo).pdf") : nome;
        };
        frmStampaEsporta::ConfermaSostituzione = [this](const QString& d) {
            domande << d;
            return sostituisci;
        };
        frmStampaEsporta::Avviso = [](const QString&) {};
        AvanzamentoEsportazione::RitardoMs = 0;
    }
    ~Banco()
    {
        frmStampaEsporta::ChiediFile = nullptr;
        frmStampaEsporta::ConfermaSostituzione = nullptr;
        frmStampaEsporta::Avviso = nullptr;
        AvanzamentoEsportazione::RitardoMs = 500;
    }

    // The export dialog for the subjects given, confirmed with its OK button;
    // with `annulla`, the progress window's "Annulla" is clicked as soon as it shows.
    bool Esporta(const QStringList& soggetti, bool annulla)
    {
        frmStampaEsporta dialogo(*pannello, *progetto, pannello.get());
        dialogo.Prepara(1);
        for (int i = 0; i < dialogo.ListaZone->count(); ++i)
            dialogo.ListaZone->item(i)->setCheckState(
                soggetti.contains(dialogo.ListaZone->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
        dialogo.show();
        bool cliccato = false;
        QTimer premi;
        if (annulla) {
            premi.setInterval(0);
            QObject::connect(&premi, &QTimer::timeout, [&] {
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
            });
            premi.start();
        }
        QTest::mouseClick(dialogo.btnOk, Qt::LeftButton);
        return !annulla || cliccato;
    }

    QStringList FileInUscita() const
    {
        return QDir(uscita).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

} // namespace

TEST(EsportazioneDocumenti, AnnullataNonLasciaFileNeDanneggiaIlPrecedente)
{
    struct Caso
    {
        const char* nome;
        bool esistente;   // a file of that name was there before
        bool annulla;
    };
    const Caso casi[] = {
        {"nuovo file, annullata", false, true},
        {"file esistente, annullata", true, true},
        {"nuovo file, completata", false, false},
        {"file esistente, sostituito", true, false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Banco b;
        const QString file = QDir(b.uscita).filePath(QStringLiteral("Relazione_Edificio.pdf"));
        const QByteArray prima = "documento di prima";
        if (caso.esistente) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(prima);
        }
        ASSERT_TRUE(b.Esporta({QStringLiteral("Edificio")}, caso.annulla)) << "nessuna finestra di avanzamento";
        EXPECT_EQ(b.chiesti, QStringList{QStringLiteral("Relazione_Edificio")});
        // Nothing else in the folder: no temporary left behind.
        EXPECT_EQ(b.FileInUscita(), caso.esistente || !caso.annulla
                                        ? QStringList{QStringLiteral("Relazione_Edificio.pdf")}
                                        : QStringList());
        const QByteArray dopo = Contenuto(file);
        if (caso.annulla) {
            EXPECT_EQ(dopo, caso.esistente ? prima : QByteArray());
            EXPECT_TRUE(b.messaggi.Testi().join(u'\n').contains(QStringLiteral("annullata")))
                << b.messaggi.Testi().join(u'\n').toStdString();
        } else {
            EXPECT_TRUE(dopo.startsWith("%PDF")) << dopo.left(20).toStdString();
            EXPECT_TRUE(dopo.trimmed().endsWith("%%EOF"));
        }
        // The progress window is gone with the export.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->objectName() == QLatin1String("AvanzamentoEsportazione") && w->isVisible());
    }
}

TEST(EsportazioneDocumenti, PiuSoggettiInUnaCartellaChiestaUnaVolta)
{
    struct Caso
    {
        const char* nome;
        bool zonaAEsistente;   // "Relazione_Zona A.pdf" was there before
        bool sostituisci;      // the answer to the replace question
        QStringList chiesti;   // the save dialogs opened
        int domande;
        QStringList file;      // the folder afterwards
    };
    const QStringList tre{"Relazione_Edificio.pdf", "Relazione_Zona A.pdf", "Relazione_Zona B.pdf"};
    const Caso casi[] = {
        {"cartella vuota", false, true, {"Relazione_Edificio"}, 0, tre},
        {"un file c'era, sostituito", true, true, {"Relazione_Edificio"}, 1, tre},
        // Not replaced: that copy asks for a file of its own.
        {"un file c'era, non sostituito", true, false, {"Relazione_Edificio", "Relazione_Zona A"}, 1,
         {"Relazione_Edificio.pdf", "Relazione_Zona A (nuovo).pdf", "Relazione_Zona A.pdf", "Relazione_Zona B.pdf"}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Banco b;
        b.pannello->TC_Origine().SetText(QStringLiteral("Relazione breve."));
        const QString zonaA = QDir(b.uscita).filePath(QStringLiteral("Relazione_Zona A.pdf"));
        if (caso.zonaAEsistente) {
            QFile f(zonaA);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("vecchio");
        }
        b.sostituisci = caso.sostituisci;
        AvanzamentoEsportazione::RitardoMs = 500;
        b.Esporta({QStringLiteral("Edificio"), QStringLiteral("Zona A"), QStringLiteral("Zona B")}, false);
        EXPECT_EQ(b.chiesti, caso.chiesti);
        EXPECT_EQ(b.domande.size(), caso.domande) << b.domande.join(u'\n').toStdString();
        if (caso.domande > 0)
            EXPECT_TRUE(b.domande.front().startsWith(zonaA)) << b.domande.front().toStdString();
        EXPECT_EQ(b.FileInUscita(), caso.file);
        for (const QString& f : b.FileInUscita())
            EXPECT_EQ(Contenuto(QDir(b.uscita).filePath(f)).left(4),
                      QDir(b.uscita).filePath(f) == zonaA && !caso.sostituisci ? QByteArray("vecc") : QByteArray("%PDF"))
                << f.toStdString();
    }
}

TEST(EsportazioneDocumenti, IlPdfSiFermaMentreImpagina)
{
    // The hook is heard while the text is laid out, long before the pages:
    // stopped at its first call, the writer has laid out one slice only and
    // the target stays as it was.
    report_test::Applicazione();
    DocumentoTestoRicco d;
    float s = 0, de = 0, a = 0, b = 0;
    ModuloB::ImpostaPaginaA4(d, s, de, a, b, true);
    d.SetSelectionText(TestoLungo(6000));
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("lungo.pdf"));
    QList<QPair<int, int>> chiamate;
    QString errore;
    EXPECT_FALSE(ScriviPdf(d, file, errore, [&](int fatti, int totali) {
        chiamate.push_back({fatti, totali});
        return false;
    }));
    ASSERT_EQ(chiamate.size(), 1);
    EXPECT_LT(chiamate.front().first, 500 / 10);   // per mille: a sliver of the layout
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(errore.contains(QStringLiteral("annullata"))) << errore.toStdString();
    EXPECT_TRUE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // Let through, the hook climbs to the end, layout then pages.
    chiamate.clear();
    ASSERT_TRUE(ScriviPdf(d, file, errore, [&](int fatti, int totali) {
        chiamate.push_back({fatti, totali});
        return true;
    })) << errore.toStdString();
    ASSERT_GT(chiamate.size(), 20);
    for (int i = 1; i < chiamate.size(); ++i)
        EXPECT_GE(chiamate[i].first, chiamate[i - 1].first);
    EXPECT_EQ(chiamate.back(), (QPair<int, int>{1000, 1000}));
    EXPECT_TRUE(Contenuto(file).startsWith("%PDF"));
}

// A document that cannot be copied (a frame the writer refuses) leaves no
// earlier content in the destination to pass for the copy, and says why.
TEST(EsportazioneDocumenti, CopiaNonRiuscitaNonLasciaIlDocumentoDiPrima)
{
    Banco b;
    DocumentoTestoRicco sorgente, destinazione;
    sorgente.SetSelectionText(QStringLiteral("Risultati nuovi"));
    QTextCursor(sorgente.DocumentoParte(Parte::Principale)).insertFrame(QTextFrameFormat());
    destinazione.SetSelectionText(QStringLiteral("Risultati vecchi"));
    b.pannello->Motore().CopiaDocumento(sorgente, destinazione, true, false);
    EXPECT_FALSE(destinazione.Text().contains(QStringLiteral("vecchi")));
    const QString messaggi = b.messaggi.Testi().join(u'\n');
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Impossibile copiare il documento: il documento contiene una cornice")))
        << messaggi.toStdString();
}

TEST(EsportazioneDocumenti, LePagineNonToccanoIlDocumento)
{
    // Laying the pages out copies the document: the document itself, shown
    // in an editor, is neither changed nor told of a change (a change would
    // mark the project modified).
    Banco b;
    DocumentoTestoRicco& o = b.pannello->TC_Origine();
    const QString prima = o.Text();
    QSignalSpy cambi(&o, &DocumentoTestoRicco::TestoCambiato);
    QTemporaryDir cartella;
    QString errore;
    ASSERT_TRUE(ScriviPdf(o, cartella.filePath(QStringLiteral("copia.pdf")), errore)) << errore.toStdString();
    EXPECT_GT(o.CurrentPages(), 10);
    EXPECT_EQ(cambi.count(), 0);
    EXPECT_EQ(o.Text(), prima);
}

TEST(EsportazioneDocumenti, LEsportazioneImmediataScriveIlDocumentoMostrato)
{
    // The export commands of the utility documents write the shown document
    // itself: the file is what that document gives, and the document keeps
    // its text and its model header (left out of Word and RTF files only),
    // untouched and not told of any change.
    struct Caso
    {
        const char* filtro;
        const char* estensione;
    };
    const Caso casi[] = {
        {"Rich Text Format (*.rtf)", ".rtf"},
        {"Portable Document Format (*.pdf)", ".pdf"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.estensione);
        Banco b;
        DocumentoTestoRicco& o = b.pannello->TC_Origine();
        const QString intestazione = QStringLiteral("Risultati|1|EDIFICIO");
        o.SetProperty(ProprietaIntestazioneModello, intestazione);
        const QString file = QDir(b.uscita).filePath(QStringLiteral("Risultati") + QLatin1String(caso.estensione));
        frmStampaEsporta::ChiediFile = [&](const QString&, const QString&, const QString&, QString& filtro) {
            filtro = QString::fromLatin1(caso.filtro);
            return file;
        };
        const QString prima = o.Text();
        QSignalSpy cambi(&o, &DocumentoTestoRicco::TestoCambiato);
        {
            frmStampaEsporta dialogo(*b.pannello, *b.progetto, b.pannello.get());
            dialogo.SetupFormPrintExport(3);
        }
        const QByteArray scritto = Contenuto(file);
        if (QByteArray(caso.estensione) == ".rtf") {
            DocumentoTestoRicco atteso;
            QByteArray byte;
            ASSERT_TRUE(o.SaveToBytes(byte, FormatoTesto::NativoSalva));
            ASSERT_TRUE(atteso.LoadFromBytes(byte, FormatoTesto::NativoCarica));
            atteso.SetProperty(ProprietaIntestazioneModello, QString());
            EXPECT_EQ(scritto, ScriviRtf(atteso));
            EXPECT_FALSE(scritto.contains(intestazione.toUtf8()));
        } else {
            EXPECT_TRUE(scritto.startsWith("%PDF")) << scritto.left(20).toStdString();
            EXPECT_TRUE(scritto.trimmed().endsWith("%%EOF"));
        }
        EXPECT_EQ(o.Property(ProprietaIntestazioneModello), intestazione);
        EXPECT_EQ(o.Text(), prima);
        EXPECT_EQ(cambi.count(), 0);
        EXPECT_TRUE(b.messaggi.Testi().isEmpty()) << b.messaggi.Testi().join(u'\n').toStdString();
    }
}

TEST(EsportazioneDocumenti, IlNumeroDiPaginaNonMostraMaiIlCodice)
{
    // Both writers of a page-number footer: what a view shows before the
    // pages are laid out is a page number, never the field's code.
    Banco b;
    struct Caso
    {
        const char* nome;
        std::function<void(DocumentoTestoRicco&)> scrivi;
    };
    const Caso casi[] = {
        {"piede dell'esportazione",
         [&](DocumentoTestoRicco& d) {
             frmStampaEsporta dialogo(*b.pannello, *b.progetto);
             dialogo.AggiungiPiePagina(d, true, true, false);
         }},
        {"piede del report dei risultati",
         [&](DocumentoTestoRicco& d) { ASSERT_TRUE(frmStampa(*b.progetto).CreaAnteprimaTotali(0, false, false, false, false, d)); }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        DocumentoTestoRicco d;
        float s = 0, de = 0, a = 0, sotto = 0;
        ModuloB::ImpostaPaginaA4(d, s, de, a, sotto, true);
        caso.scrivi(d);
        ASSERT_TRUE(d.SetHeaderFooterSelect(Parte::PiePagina));
        const QString piede = d.Text();
        EXPECT_TRUE(piede.contains(QStringLiteral("Pagina 1"))) << piede.toStdString();
        EXPECT_FALSE(piede.contains(QStringLiteral("Field"))) << piede.toStdString();
    }
}
