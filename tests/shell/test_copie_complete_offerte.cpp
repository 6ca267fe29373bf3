// The complete copy a killed save left beside a file is offered in the
// window's own dialog, answered with a click as the user does: a user
// archive left torn is offered once the window is up at start-up, and a
// project file left old beside the newer copy of a later save is offered
// at "Apri"; every writer of the program killed at each step of a save
// leaves, at the next reading, the old file, the new one, or the copy
// offered. With BRX_SCHERMATE naming a folder, under a real display server,
// the start-up offers of a torn archive and of a newer copy beside a whole
// one are also saved as pictures there.

#include "scrittori_programma.h"

#include "app/impostazioni_utente.h"
#include "tests/salvataggio_ucciso.h"
#include "xml/file_atomico.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using shell_test::LeggiFile;
using shell_test::ScriviFile;

// Watches for the window's next modal dialog with a button captioned
// `pulsante` and clicks it, once; `prima` sees the dialog first. Polls the
// event loop the dialog runs in: the dialog may come after other events.
// With `tutte`, every such dialog is answered and its question kept in
// `domande`, and any other dialog is kept in `altre` and closed.
class RispostaConClic
{
public:
    RispostaConClic(const QString& pulsante, std::function<void(QWidget*)> prima = {}, bool tutte = false)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, pulsante, prima, tutte] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d)
                return;
            for (QPushButton* b : d->findChildren<QPushButton*>()) {
                if (b->text() != pulsante)
                    continue;
                if (!tutte)
                    timer_.stop();
                domanda = d->findChildren<QLabel*>().isEmpty() ? QString() : TestoDi(d);
                domande << domanda;
                if (prima)
                    prima(d);
                QTest::mouseClick(b, Qt::LeftButton);
                premuto = true;
                return;
            }
            if (auto* dialogo = qobject_cast<QDialog*>(d); dialogo && tutte) {
                altre << TestoDi(d);
                dialogo->reject();
            }
        });
        timer_.start(20);
    }

    bool premuto = false;
    QString domanda;
    QStringList domande, altre;

private:
    static QString TestoDi(QWidget* d)
    {
        QStringList testi;
        for (QLabel* l : d->findChildren<QLabel*>())
            testi << l->text();
        return testi.join(u'\n');
    }
    QTimer timer_;
};

QString RighePannello(frmMain& f)
{
    QStringList r;
    for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
        r << f.MSG().TestoRiga(i);
    return r.join(u'\n');
}

// The picture of the screen, the window and the dialog on it.
void Fotografa(QWidget* dialogo, const QString& nome)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        return;
    QDir().mkpath(cartella);
    QApplication::processEvents();
    if (QScreen* schermo = dialogo->screen())
        schermo->grabWindow(0).save(cartella + u'/' + nome);
}

class CopieCompleteOfferte : public shell_test::AmbienteScrittori
{
};

} // namespace

// A user's materials archive left torn by a save killed while it rewrote the
// file in place: the start-up names it in the pane, and once the window is up
// its own dialog offers the complete copy; "Apri la copia completa" writes
// the copy into the file and the archive is read, and the start-up's row
// that refused it goes.
TEST_F(CopieCompleteOfferte, UnArchivioStrappatoEOffertoAllAvvio)
{
    QString archivio;
    {
        frmMain& f = Avvia(false);
        archivio = C().PercorsoArchivio(ArchivioUtente::MaterialiUtente);
        f.SegnaArchivioModificato(ArchivioUtente::MaterialiUtente);
        f.ProgettoAperto().ProgettoModificato = false;
        ASSERT_TRUE(f.close());
    }
    const QByteArray intero = LeggiFile(archivio);
    ASSERT_FALSE(intero.isEmpty());
    // The new content whole in the copy, the file cut half-way.
    QByteArray nuovo = intero;
    nuovo.insert(nuovo.indexOf("?>") + 2, "\n<!-- salvataggio interrotto -->");
    const QFileInfo info(archivio);
    const QString copia = info.absoluteDir().filePath(QLatin1Char('.') + info.fileName()
                                                      + mFileAtomico::MarcaCompleto + QStringLiteral("kQz4tB"));
    ScriviFile(copia, nuovo);
    ScriviFile(archivio, nuovo.left(nuovo.size() / 2));
    ASSERT_EQ(mFileAtomico::CopiaDaRecuperare(archivio), copia);

    RispostaConClic risposta(QStringLiteral("Apri la copia completa"),
                             [](QWidget* d) { Fotografa(d, QStringLiteral("archivio_offerto.png")); });
    frmMain& f = Riavvia(false);
    ASSERT_TRUE(risposta.premuto) << "no offer in the window";
    EXPECT_TRUE(risposta.domanda.contains(QDir::toNativeSeparators(copia).toHtmlEscaped())
                || risposta.domanda.contains(QDir::toNativeSeparators(copia)))
        << risposta.domanda.toStdString();
    EXPECT_EQ(LeggiFile(archivio), nuovo);
    EXPECT_FALSE(QFileInfo::exists(copia));
    EXPECT_FALSE(C().ArchivioNonCaricato(ArchivioUtente::MaterialiUtente));
    EXPECT_TRUE(RighePannello(f).contains(QStringLiteral("è stato riscritto con la copia completa")))
        << RighePannello(f).toStdString();
    // The pane says what is true now: the start-up's refusal, and the copy
    // it named, are gone with the archive read.
    EXPECT_FALSE(RighePannello(f).contains(QStringLiteral("non leggibile"))) << RighePannello(f).toStdString();
    EXPECT_EQ(RighePannello(f).count(QDir::toNativeSeparators(copia)), 0) << RighePannello(f).toStdString();
}

// Declined, the archive stays unread and unwritten, the copy beside it, and
// the pane keeps the start-up's row that names both.
TEST_F(CopieCompleteOfferte, UnArchivioStrappatoRifiutatoRestaComE)
{
    QString archivio;
    {
        frmMain& f = Avvia(false);
        archivio = C().PercorsoArchivio(ArchivioUtente::MaterialiUtente);
        f.SegnaArchivioModificato(ArchivioUtente::MaterialiUtente);
        ASSERT_TRUE(f.close());
    }
    const QByteArray nuovo = LeggiFile(archivio);
    const QFileInfo info(archivio);
    const QString copia = info.absoluteDir().filePath(QLatin1Char('.') + info.fileName()
                                                      + mFileAtomico::MarcaCompleto + QStringLiteral("kQz4tB"));
    ScriviFile(copia, nuovo);
    const QByteArray strappato = nuovo.left(nuovo.size() / 2);
    ScriviFile(archivio, strappato);

    RispostaConClic risposta(QStringLiteral("Annulla"));
    frmMain& f = Riavvia(false);
    ASSERT_TRUE(risposta.premuto);
    EXPECT_EQ(LeggiFile(archivio), strappato);
    EXPECT_TRUE(QFileInfo::exists(copia));
    EXPECT_TRUE(C().ArchivioNonCaricato(ArchivioUtente::MaterialiUtente));
    EXPECT_EQ(RighePannello(f).count(QDir::toNativeSeparators(copia)), 1) << RighePannello(f).toStdString();
}

// A project saved over a file with a second name (so written in place),
// killed before each step the save takes: "Apri" in the window then opens the
// old project or the new one with no question, or its own dialog offers the
// complete copy, the half-written file's or the newer one beside the old
// file, and the click opens the new project bound to the file. Ctrl+S then
// writes it there under both names, and the copy goes.
TEST_F(CopieCompleteOfferte, UnSalvataggioUccisoAOgniPassoLasciaIlVecchioIlNuovoOLaCopiaOfferta)
{
    using Passo = mFileAtomico::PassoSalvataggio;
    frmMain& f = Avvia(false);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const QString progetto = Documenti() + QStringLiteral("/Casa.xml");
    const QString secondo = Documenti() + QStringLiteral("/Casa (pratica).xml");
    SalvaCome(f, progetto, progetto);
    ASSERT_EQ(::link(QFile::encodeName(progetto).constData(), QFile::encodeName(secondo).constData()), 0);
    const QByteArray vecchio = LeggiFile(progetto);
    // The new project: its zone renamed, over two blocks of the copy in place.
    QByteArray nuovo = vecchio;
    ASSERT_TRUE(nuovo.contains("<Descrizione>Nuova zona</Descrizione>"));
    nuovo.replace("<Descrizione>Nuova zona</Descrizione>", "<Descrizione>Soggiorno</Descrizione>");
    nuovo.insert(nuovo.indexOf("?>") + 2, "\n<!-- " + QByteArray(100 * 1024, 'n') + " -->");
    f.TD().ImpostaRisponditore(nullptr);

    std::set<Passo> visti;
    int offerte = 0;
    bool salvato = false;
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        // The old file, older than the save, and nothing beside it.
        for (const QString& c : mFileAtomico::CopieComplete(progetto))
            QFile::remove(c);
        ScriviFile(progetto, vecchio);
        const timespec ieri{::time(nullptr) - 86400, 0};
        const timespec tempi[2] = {ieri, ieri};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(progetto).constData(), tempi, 0), 0);

        const salvataggio_ucciso::Fine fine = salvataggio_ucciso::ScriviEUccidi(progetto, nuovo, k);
        if (!fine.ucciso) {
            ASSERT_TRUE(fine.riuscito);
            break;
        }
        visti.insert(fine.passo);
        SCOPED_TRACE(int(fine.passo));
        const QByteArray ora = LeggiFile(progetto);
        const QStringList copie = mFileAtomico::CopieComplete(progetto);
        ASSERT_TRUE(ora == vecchio || ora == nuovo || !copie.isEmpty()) << "neither old nor new, and no copy";
        // A copy the file does not hold is offered, whatever the file is.
        const bool offerta = !copie.isEmpty() && LeggiFile(copie.first()) != ora;

        f.ProgettoAperto().ProgettoModificato = false;
        RispostaConClic risposta(QStringLiteral("Apri la copia completa"));
        FileScelto = progetto;
        f.EseguiComando(50002);
        ASSERT_EQ(risposta.premuto, offerta);
        EXPECT_EQ(f.ProgettoAperto().PercorsoProgetto, progetto);
        const bool nuovoAperto = offerta || ora == nuovo;
        EXPECT_EQ(f.ProgettoAperto().ListaZone,
                  QStringList{nuovoAperto ? QStringLiteral("Soggiorno") : QStringLiteral("Nuova zona")});
        EXPECT_EQ(LeggiFile(progetto), ora) << "opening writes nothing";
        if (!offerta)
            continue;
        ++offerte;
        if (ora == vecchio)
            EXPECT_TRUE(risposta.domanda.contains(QStringLiteral("una copia completa più recente, salvata il ")))
                << risposta.domanda.toStdString();
        if (salvato)
            continue;
        // Once: Ctrl+S writes the project opened from the copy into the file.
        salvato = true;
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato) << RighePannello(f).toStdString();
        EXPECT_TRUE(LeggiFile(progetto).contains("<Descrizione>Soggiorno</Descrizione>"));
        EXPECT_EQ(LeggiFile(secondo), LeggiFile(progetto));
        EXPECT_TRUE(mFileAtomico::CopieComplete(progetto).isEmpty());
    }
    // Every step of the copy in place was a place to stop, and the copy was
    // offered before the file was touched and while it was half written.
    EXPECT_EQ(visti, (std::set<Passo>{Passo::Scrittura, Passo::SincroniaProvvisorio, Passo::Attributi,
                                      Passo::RinominaCompleto, Passo::SincroniaCartella, Passo::ScritturaSulPosto,
                                      Passo::Troncamento, Passo::SincroniaSulPosto, Passo::RimozioneCompleto,
                                      Passo::Fine}));
    EXPECT_GE(offerte, 3);
}

namespace {

using Passo = mFileAtomico::PassoSalvataggio;

// How the program reads a writer's file back.
enum class Lettura {
    Apri,         // "Apri" in the window (a project)
    Archivio,     // the start-up, then the window's offers (a user archive)
    Impostazioni, // the start-up, before the window (takes a copy by itself)
    Modello,      // the print engine on the window's context (a user model)
    Nessuna,      // a file for other programs and people: never read back
};

struct Lettore
{
    const char* scrittore; // as the registry names it
    Lettura lettura;
    ArchivioUtente archivio = ArchivioUtente::Strutture;
};

// Every writer of the registry and how its file is read back: a writer
// added to the registry and missing here fails the table.
const std::vector<Lettore>& Lettori()
{
    static const std::vector<Lettore> lettori = {
        {"Salva (Ctrl+S)", Lettura::Apri},
        {"Salva con nome", Lettura::Apri},
        {"archivio delle strutture", Lettura::Archivio, ArchivioUtente::Strutture},
        {"archivio dei materiali", Lettura::Archivio, ArchivioUtente::MaterialiUtente},
        {"archivio delle opzioni", Lettura::Archivio, ArchivioUtente::Opzioni},
        {"modello", Lettura::Modello},
        {"impostazioni", Lettura::Impostazioni},
        {"documento .txw", Lettura::Nessuna},
        {"PDF", Lettura::Nessuna},
        {"RTF", Lettura::Nessuna},
        {"SICEE", Lettura::Nessuna},
        {"CENED+", Lettura::Nessuna},
    };
    return lettori;
}

constexpr int kRiempitivo = 100 * 1024; // the new content over two blocks of the copy in place

// A <Nota> under the root of an XML text, before its end tag or in the
// place of an empty root's "/>", with a long comment after it when asked.
QByteArray ConNota(const QByteArray& xml, const QByteArray& testo, bool lunga)
{
    QByteArray nota = "<Nota>" + testo + "</Nota>";
    if (lunga)
        nota += "<!-- " + QByteArray(kRiempitivo, 'n') + " -->";
    QByteArray r = xml;
    const qsizetype fine = r.lastIndexOf("</"), vuota = r.lastIndexOf("/>");
    if (fine > vuota)
        return r.insert(fine, nota);
    const qsizetype inizio = r.lastIndexOf('<', vuota);
    qsizetype dopoNome = inizio + 1;
    while (dopoNome < vuota && !QByteArray(" \t\r\n/").contains(r.at(dopoNome)))
        ++dopoNome;
    const QByteArray chiusura = ">" + nota + "</" + r.mid(inizio + 1, dopoNome - inizio - 1) + ">";
    return r.replace(vuota, 2, chiusura);
}

// One writer in the table: its file's old and new content, and what a
// save killed at the current step left.
struct CasoScrittore
{
    const shell_test::Scrittore* scrittore = nullptr;
    const Lettore* lettore = nullptr;
    QString secondo; // a second name of the file: the save writes it in place
    QByteArray vecchio, nuovo;
    bool ucciso = false;
    QByteArray ora;
    QString copia;   // the complete copy the file does not hold, if any
    int offerte = 0, piuRecenti = 0;
};

} // namespace

// Every writer of the registry saves over its file (with a second name, so
// written in place), killed before each step the save takes; the program
// then starts on what the kills left, and reads each file back as the user
// does. Each file is the old content, the new, or the complete copy is
// offered in the window's own dialog, clicked by the test: declined, the
// old content is read (a torn file is read by nobody) and nothing changes;
// accepted, the new content is read, and for any file but a project
// (bound to the copy until "Salva") the file holds it again under both
// names. The settings take the copy by themselves.
TEST_F(CopieCompleteOfferte, OgniScrittoreUccisoAOgniPassoLasciaIlVecchioIlNuovoOLaCopiaOfferta)
{
    {
        frmMain& f = Avvia(false);
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    auto tutti = TuttiGliScrittori(F());
    std::vector<CasoScrittore> casi;
    for (const shell_test::Scrittore& s : tutti->elenco) {
        if (!s.scrive)
            continue;
        SCOPED_TRACE(s.nome);
        const auto lettore = std::find_if(Lettori().begin(), Lettori().end(),
                                          [&s](const Lettore& l) { return QLatin1String(l.scrittore) == s.nome; });
        ASSERT_NE(lettore, Lettori().end()) << "a writer with no way to read it back in this table";
        CasoScrittore c;
        c.scrittore = &s;
        c.lettore = &*lettore;
        const QFileInfo info(s.bersaglio);
        c.secondo = info.absoluteDir().filePath(QStringLiteral("secondo nome di ") + info.fileName());
        QDir().mkpath(info.absolutePath());
        if (c.lettore->lettura == Lettura::Modello)
            tutti->origine.SetText(QStringLiteral("Relazione vecchia"));
        ASSERT_TRUE(s.scrivi());
        const QByteArray uscita = LeggiFile(s.bersaglio);
        ASSERT_FALSE(uscita.isEmpty());
        switch (c.lettore->lettura) {
        case Lettura::Apri:
            c.vecchio = uscita;
            c.nuovo = uscita;
            ASSERT_TRUE(c.nuovo.contains("<Descrizione>Nuova zona</Descrizione>"));
            c.nuovo.replace("<Descrizione>Nuova zona</Descrizione>", "<Descrizione>Soggiorno</Descrizione>");
            c.nuovo.insert(c.nuovo.indexOf("?>") + 2, "\n<!-- " + QByteArray(kRiempitivo, 'n') + " -->");
            break;
        case Lettura::Archivio:
            c.vecchio = ConNota(uscita, "vecchio", false);
            c.nuovo = ConNota(uscita, "nuovo", true);
            break;
        case Lettura::Impostazioni:
            c.vecchio = uscita + "\n[Uccisione]\nStato=vecchio\n";
            c.nuovo = uscita + "\n[Uccisione]\nStato=nuovo\nRiempitivo=" + QByteArray(kRiempitivo, 'n') + "\n";
            break;
        case Lettura::Modello:
            c.vecchio = uscita;
            tutti->origine.SetText(QStringLiteral("Relazione nuova ") + QString(kRiempitivo, u'n'));
            ASSERT_TRUE(s.scrivi());
            c.nuovo = LeggiFile(s.bersaglio);
            break;
        case Lettura::Nessuna:
            c.vecchio = uscita;
            c.nuovo = uscita + "\n" + QByteArray(kRiempitivo, 'n');
            break;
        }
        ASSERT_NE(c.vecchio, c.nuovo);
        casi.push_back(c);
    }
    // The print engine of the registry lives on the first start's context.
    tutti->stampe.reset();

    const QString sceltoOk = QStringLiteral("Apri la copia completa"), sceltoNo = QStringLiteral("Annulla");
    const QString piuRecente = QStringLiteral("una copia completa più recente, salvata il ");
    bool fotografata = false;
    // The program started on what the kills left; each file read back, its
    // offers answered `accetta`. True when anything was offered.
    const auto leggi = [&](bool accetta) {
        RispostaConClic risposta(
            accetta ? sceltoOk : sceltoNo,
            [&](QWidget* d) {
                QString testo;
                for (const QLabel* l : d->findChildren<QLabel*>())
                    testo += l->text();
                // One for a file that is no project: a user archive.
                if (!fotografata && testo.contains(piuRecente)
                    && testo.contains(QDir::toNativeSeparators(C().PercorsoArchivio(ArchivioUtente::Strutture)))) {
                    fotografata = true;
                    Fotografa(d, QStringLiteral("copia_piu_recente_offerta.png"));
                }
            },
            true);
        frmMain& f = Avvia(false);
        f.TD().ImpostaRisponditore(nullptr);
        bool offerto = false;
        for (CasoScrittore& c : casi) {
            if (!c.ucciso)
                continue;
            SCOPED_TRACE(c.scrittore->nome);
            const QString& file = c.scrittore->bersaglio;
            const QString nome = QDir::toNativeSeparators(file);
            const bool offerta = !c.copia.isEmpty();
            const bool prende = offerta && accetta;
            const bool strappato = c.ora != c.vecchio && c.ora != c.nuovo;
            const qsizetype prima = risposta.domande.size();
            QString letto; // what was read: "vecchio", "nuovo", or nothing
            switch (c.lettore->lettura) {
            case Lettura::Apri: {
                f.ProgettoAperto().ProgettoModificato = false;
                FileScelto = file;
                f.EseguiComando(50002);
                if (f.ProgettoAperto().PercorsoProgetto == file)
                    letto = f.ProgettoAperto().ListaZone == QStringList{QStringLiteral("Soggiorno")}
                                ? QStringLiteral("nuovo")
                                : f.ProgettoAperto().ListaZone == QStringList{QStringLiteral("Nuova zona")}
                                      ? QStringLiteral("vecchio")
                                      : QStringLiteral("altro");
                break;
            }
            case Lettura::Archivio:
                if (!C().ArchivioNonCaricato(c.lettore->archivio))
                    letto = C().DocumentoArchivio(c.lettore->archivio).GetChildContent(QStringLiteral("Nota"));
                break;
            case Lettura::Impostazioni:
                letto = C().Impostazioni().value(QStringLiteral("Uccisione/Stato")).toString();
                break;
            case Lettura::Modello: {
                shell_test::DocumentoTestoRicco d, a1, a2;
                brx::report::PannelloStampeInMemoria pannello;
                pannello.origine = &d;
                pannello.appoggio = &a1;
                pannello.appoggio2 = &a2;
                brx::report::mStampePersonalizzate stampe(C(), pannello);
                QString illeggibile;
                stampe.CaricaModello(d, C().CartellaModelliPersonalizzati, QStringLiteral("Mio modello"), &illeggibile);
                if (illeggibile.isEmpty())
                    letto = d.Text().startsWith(QStringLiteral("Relazione nuova")) ? QStringLiteral("nuovo")
                            : d.Text().startsWith(QStringLiteral("Relazione vecchia")) ? QStringLiteral("vecchio")
                                                                                     : QStringLiteral("altro");
                break;
            }
            case Lettura::Nessuna:
                continue;
            }
            // The questions that name this file: at the start-up, or at the gesture.
            qsizetype domande = 0;
            QString domanda;
            for (qsizetype i = 0; i < risposta.domande.size(); ++i)
                if ((c.lettore->lettura == Lettura::Archivio || i >= prima) && risposta.domande[i].contains(nome)) {
                    ++domande;
                    domanda = risposta.domande[i];
                }
            if (c.lettore->lettura == Lettura::Impostazioni) {
                // Taken by itself, and the file put right.
                EXPECT_EQ(domande, 0);
                EXPECT_EQ(letto, offerta || c.ora == c.nuovo ? QStringLiteral("nuovo") : QStringLiteral("vecchio"));
                if (offerta)
                    EXPECT_EQ(mFileAtomico::CopiaDaRecuperare(file), QString());
                continue;
            }
            EXPECT_EQ(domande, offerta ? 1 : 0) << risposta.domande.join(u'\n').toStdString();
            offerto = offerto || offerta;
            if (offerta && !accetta) {
                ++c.offerte;
                if (c.ora == c.vecchio) {
                    ++c.piuRecenti;
                    EXPECT_TRUE(domanda.contains(piuRecente)) << domanda.toStdString();
                }
            }
            // Never a torn file read as good.
            if (strappato && !prende)
                EXPECT_EQ(letto, QString()) << "a torn file was read";
            else
                EXPECT_EQ(letto, prende || c.ora == c.nuovo ? QStringLiteral("nuovo") : QStringLiteral("vecchio"));
            if (prende && c.lettore->lettura != Lettura::Apri) {
                EXPECT_EQ(LeggiFile(file), c.nuovo);
                EXPECT_EQ(LeggiFile(c.secondo), c.nuovo) << "both names are the same file";
                EXPECT_TRUE(mFileAtomico::CopieComplete(file).isEmpty());
            } else {
                EXPECT_EQ(LeggiFile(file), c.ora) << "reading writes nothing";
                if (offerta)
                    EXPECT_TRUE(QFileInfo::exists(c.copia));
            }
        }
        EXPECT_TRUE(risposta.altre.isEmpty()) << risposta.altre.join(u'\n').toStdString();
        return offerto;
    };

    std::set<Passo> visti;
    // What the program reads of each file after a kill: old, new or torn,
    // and whether a copy it does not hold is beside it. Steps that leave
    // the same state (the same bytes, under other times) are read once.
    std::set<QByteArray> statiLetti;
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        Chiudi();
        bool uccisi = false;
        // Each file's save runs in a child of its own, all at once.
        std::vector<salvataggio_ucciso::Figlio> figli;
        for (CasoScrittore& c : casi) {
            SCOPED_TRACE(c.scrittore->nome);
            const QString& file = c.scrittore->bersaglio;
            // The old file, older than the save, with a second name and
            // nothing beside it.
            for (const QString& copia : mFileAtomico::CopieComplete(file))
                QFile::remove(copia);
            QFile::remove(c.secondo);
            ScriviFile(file, c.vecchio);
            const timespec ieri{::time(nullptr) - 86400, 0};
            const timespec tempi[2] = {ieri, ieri};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), tempi, 0), 0);
            ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(c.secondo).constData()), 0);
            figli.push_back(salvataggio_ucciso::AvviaEUccidi(file, c.nuovo, k));
        }
        for (size_t i = 0; i < casi.size(); ++i) {
            CasoScrittore& c = casi[i];
            SCOPED_TRACE(c.scrittore->nome);
            const QString& file = c.scrittore->bersaglio;
            const salvataggio_ucciso::Fine fine = salvataggio_ucciso::Attendi(figli[i]);
            c.ucciso = fine.ucciso;
            if (!c.ucciso) {
                EXPECT_TRUE(fine.riuscito);
                EXPECT_EQ(LeggiFile(file), c.nuovo);
                continue;
            }
            uccisi = true;
            visti.insert(fine.passo);
            SCOPED_TRACE(int(fine.passo));
            c.ora = LeggiFile(file);
            c.copia = mFileAtomico::CopiaDaRecuperare(file);
            EXPECT_TRUE(c.ora == c.vecchio || c.ora == c.nuovo || !c.copia.isEmpty())
                << "neither old nor new, and no copy";
            if (!c.copia.isEmpty())
                EXPECT_EQ(LeggiFile(c.copia), c.nuovo);
        }
        if (!uccisi)
            break;
        QByteArray stato;
        for (const CasoScrittore& c : casi)
            stato += QByteArray(1, !c.ucciso ? 'f' : c.ora == c.vecchio ? 'v' : c.ora == c.nuovo ? 'n' : 's')
                     + (c.copia.isEmpty() ? '-' : 'c');
        if (!statiLetti.insert(stato).second)
            continue;
        if (leggi(false)) {
            Chiudi();
            leggi(true);
        }
    }
    EXPECT_EQ(visti, (std::set<Passo>{Passo::Scrittura, Passo::SincroniaProvvisorio, Passo::Attributi,
                                      Passo::RinominaCompleto, Passo::SincroniaCartella, Passo::ScritturaSulPosto,
                                      Passo::Troncamento, Passo::SincroniaSulPosto, Passo::RimozioneCompleto,
                                      Passo::Fine}));
    // Every reader with a window offered the copy, of a torn file and newer
    // beside the old one.
    for (const CasoScrittore& c : casi) {
        SCOPED_TRACE(c.scrittore->nome);
        if (c.lettore->lettura == Lettura::Nessuna || c.lettore->lettura == Lettura::Impostazioni)
            continue;
        EXPECT_GE(c.offerte, 2);
        EXPECT_GE(c.piuRecenti, 1);
    }
    EXPECT_TRUE(fotografata || qEnvironmentVariable("BRX_SCHERMATE").isEmpty());
}
