// The lists that keep their own rows rather than the page kit's: the
// project's components ("Strutture progetto"), the user's component archive
// ("Strutture") and the materials ("Materiali"). The same rules as every other
// list page: no row that is not an element (an empty list shows none, its
// panel blank and closed until "Aggiungi"); "Aggiungi" and "Duplica" with the shown
// element edited keep it without a question, and the keys typed at once land
// in the new row; a row added and left blank goes and is never written, into
// the project nor into the user's own archive files.

#include "aiuti_progetto_completo.h"
#include "aiuti_shell.h"

#include "app/testi_numerici.h"
#include "components/archivio_materiali.h"
#include "components/componente_editor.h"
#include "components/elenco_strutture.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/materiali/frm_materiali.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/strutture/frm_strutture.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

using shell_test::LeggiFile;

// One list: the command that shows its page, the page, the column of the
// element's code, and where its elements are written.
struct Elenco
{
    int comando;
    const char* pagina;
    int colonnaCodice;
    bool archivio;               // the user's own file, else the project
    ArchivioUtente file = ArchivioUtente::Strutture;
};

const Elenco kElenchi[] = {
    {104, "frmStruttureProgetto", 0, false},
    {107, "frmStruttureArchivio", 0, true, ArchivioUtente::Strutture},
    {106, "frmMateriali", frmMateriali::cCodice, true, ArchivioUtente::MaterialiUtente},
};

class ElenchiComponentiMateriali : public shell_test::AmbienteShell
{
protected:
    QString Progetto() const { return Documenti() + QStringLiteral("/Alloggio.xml"); }

    // The program on an empty list (a new project, empty user archives) or on
    // stored elements (a project opened from its file, the user archives
    // written by an earlier run with two elements each).
    frmMain& Inizio(bool pieno)
    {
        frmMain* f = &Riavvia();
        // The user archives an earlier case wrote are gone.
        bool tolti = false;
        for (const ArchivioUtente a : {ArchivioUtente::Strutture, ArchivioUtente::MaterialiUtente})
            tolti = QFile::remove(C().PercorsoArchivio(a)) || tolti;
        if (tolti)
            f = &Riavvia();
        if (pieno) {
            shell_test::CopiaProgettoCompleto(Progetto());
            ConComponenti(Progetto());
            f->EseguiComando(35003, Progetto());
            const QStringList codici = mElencoStrutture::Codici(C().DocStruttureProgetto);
            EXPECT_GE(codici.size(), 2);
            for (const auto& [codice, archivio] : {std::pair{"PTP1", "ARC1"}, {"MURO1", "ARC2"}})
                EXPECT_TRUE(mElencoStrutture::EsportaComponente(C().DocStruttureProgetto, C().DocArchivioStrutture,
                                                                QString::fromLatin1(codice),
                                                                QString::fromLatin1(archivio)));
            const XmlNode base = C().DocMateriali.GetChildWithTag(QStringLiteral("Materiali"));
            EXPECT_TRUE(base);
            for (int i = 0; i < 2; ++i)
                EXPECT_TRUE(mArchivioMateriali::DuplicaMateriale(C().DocMaterialiUtente, base,
                                                                 QStringLiteral("MIO%1").arg(i + 1)));
            EXPECT_TRUE(C().SalvaArchivioUtente(ArchivioUtente::Strutture));
            EXPECT_TRUE(C().SalvaArchivioUtente(ArchivioUtente::MaterialiUtente));
            f = &Riavvia();
            f->EseguiComando(35003, Progetto());
        }
        f->showNormal();
        f->resize(1400, 900);
        f->activateWindow();
        QApplication::setActiveWindow(f);
        (void)QTest::qWaitForWindowActive(f, 1000);
        QTest::qWait(20);
        return *f;
    }

    // The project's file given the components the acceptance run's editor
    // saved (two walls, a window, a floor, a thermal bridge).
    static void ConComponenti(const QString& percorso)
    {
        const XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(percorso));
        const XmlNode componenti = XmlNode::NuovoDocumento();
        ASSERT_TRUE(componenti.LoadXmlFile(QStringLiteral(BRX_TEST_FIXTURES "/../../e2e/fixtures/componenti.xml")));
        progetto.RemoveChild(QStringLiteral("Strutture"));
        int zone = 0;
        while (zone < progetto.GetNumChildren() && !progetto.GetChild(zone).TagEquals(QStringLiteral("Zone")))
            ++zone;
        ASSERT_TRUE(progetto.InsertChildTreeBefore(zone, componenti.GetRoot()));
        ASSERT_TRUE(progetto.SaveXml(percorso));
    }

    // What holds the list's elements now.
    QString Documento(const Elenco& e)
    {
        if (!e.archivio) {
            mFileOp::CostruisciProgetto(F().ProgettoAperto());
            return C().DocStruttureProgetto.GetXml();
        }
        return (e.file == ArchivioUtente::Strutture ? C().DocArchivioStrutture : C().DocMaterialiUtente).GetXml();
    }

    // The list saved as the user saves it (Ctrl+S, or the user archives'
    // command), and the file read back.
    QByteArray SalvaELeggi(const Elenco& e)
    {
        if (e.archivio) {
            F().EseguiComando(115);
            return LeggiFile(C().PercorsoArchivio(e.file));
        }
        const QString percorso = Documenti() + QStringLiteral("/Salvato.xml");
        QFile::remove(percorso);
        FileScelto = percorso;
        F().EseguiComando(50004);
        return LeggiFile(percorso);
    }
};

PannelloAttivita* Attivita(QWidget& p)
{
    return p.findChild<PannelloAttivita*>(QStringLiteral("btnGrid"));
}

QAbstractItemView* Lista(QWidget& p)
{
    return Attivita(p)->parentWidget()->findChild<QAbstractItemView*>();
}

// The rows whose element has no code: no element (a row added, not saved).
int RigheVuote(QAbstractItemView& lista, int colonna)
{
    int n = 0;
    for (int r = 0; r < lista.model()->rowCount(); ++r)
        n += lista.model()->index(r, colonna).data().toString().isEmpty() ? 1 : 0;
    return n;
}

void CliccaRiga(QAbstractItemView& lista, int riga, int colonna)
{
    const QModelIndex i = lista.model()->index(riga, colonna);
    lista.scrollTo(i);
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, lista.visualRect(i).center());
    QTest::qWait(10);
}

void Clicca(QWidget* w)
{
    ASSERT_TRUE(w && w->isVisible() && w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Keys typed one after the other into whatever holds the focus at that
// moment, a few milliseconds apart, as a consultant types on.
void Digita(const QString& testo)
{
    for (const QChar c : testo) {
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_NE(fuoco, nullptr);
        QTest::keyClicks(fuoco, QString(c));
        QTest::qWait(2);
    }
}

// The first element of an empty components list: "Aggiungi" opens its
// panel, then a thermal bridge with its linear transmittance typed by hand.
void PrimoComponente(frmStrutture& p, const QString& codice)
{
    EXPECT_FALSE(p.txtCodice->isEnabled());
    Clicca(p.btnGrid->Voce(PannelloAttivita::Aggiungi));
    ASSERT_TRUE(p.txtCodice->isEnabled());
    QTest::mouseClick(p.txtCodice, Qt::LeftButton);
    QTest::keyClicks(p.txtCodice, codice);
    p.cboComponente->setCurrentIndex(TipoStruttura::PonteTermico);
    emit p.cboComponente->activated(TipoStruttura::PonteTermico);
    QTest::mouseClick(p.txtDescrizione, Qt::LeftButton);
    QTest::keyClicks(p.txtDescrizione, QStringLiteral("Angolo"));
    p.cboOrigineDatiPonteTermico->setCurrentIndex(1);
    emit p.cboOrigineDatiPonteTermico->activated(1);
    QTest::mouseClick(p.TxtTrasmittanzaPT, Qt::LeftButton);
    QTest::keyClick(p.TxtTrasmittanzaPT, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(p.TxtTrasmittanzaPT, mGlobal::FormattaNumeroLocale(0.1, "0.000"));
    // No law check without the site's climate.
    for (int c = 0; c < p.rc->columnCount(); ++c)
        if (QTableWidgetItem* i = p.rc->item(1, c))
            i->setCheckState(Qt::Unchecked);
}

// The shown element edited as a user does: a click at the end of its
// description and a token typed; what its list must keep.
QString ModificaDescrizione(QWidget& pagina, int n)
{
    QLineEdit* e = nullptr;
    if (auto* m = qobject_cast<frmMateriali*>(&pagina))
        e = m->txtDescrizione;
    else if (auto* s = qobject_cast<frmStrutture*>(&pagina))
        e = s->txtDescrizione;
    EXPECT_TRUE(e && e->isEnabled());
    if (!e)
        return {};
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
    QTest::keyClick(e, Qt::Key_End);
    const QString token = QStringLiteral("Kq%1w").arg(n);
    QTest::keyClicks(e, token);
    return token;
}

// The list's page shown with an element being edited (the first one typed
// into an empty list's panel, or a stored one of the user's); false when the
// page has none to edit.
void MostraConElementoModificato(frmMain& f, const Elenco& e, bool primoConfermato, int n, QWidget*& pagina,
                                 QString& token)
{
    f.EseguiComando(e.comando);
    QTest::qWait(20);
    pagina = f.Form(QString::fromLatin1(e.pagina));
    ASSERT_NE(pagina, nullptr);
    QAbstractItemView& lista = *Lista(*pagina);
    if (auto* m = qobject_cast<frmMateriali*>(pagina)) {
        // A user material: one stored, else a copy of a base one, which is
        // the user's at once.
        int riga = -1;
        for (int r = 0; r < lista.model()->rowCount() && riga < 0; ++r)
            if (m->Cella(r, frmMateriali::cArchivio) == u"Utente")
                riga = r;
        if (riga < 0) {
            // The copy's code is one the user must change ("---(001)").
            CliccaRiga(lista, 0, e.colonnaCodice);
            Clicca(Attivita(*pagina)->Voce(PannelloAttivita::Duplica));
            QTest::mouseClick(m->txtCodice, Qt::LeftButton);
            QTest::keyClick(m->txtCodice, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(m->txtCodice, QStringLiteral("COPIA%1").arg(n));
            Clicca(m->PBSalva);
            ASSERT_FALSE(m->FormModificato()) << shell_test::Messaggi(f);
        } else {
            CliccaRiga(lista, riga, e.colonnaCodice);
        }
        ASSERT_EQ(m->Cella(m->RigaCorrente(), frmMateriali::cArchivio), u"Utente");
        token = ModificaDescrizione(*pagina, n);
        return;
    }
    auto* s = qobject_cast<frmStrutture*>(pagina);
    ASSERT_NE(s, nullptr);
    if (lista.model()->rowCount() == 0) {
        PrimoComponente(*s, QStringLiteral("PRIMO%1").arg(n));
        if (!primoConfermato) {
            token = QStringLiteral("PRIMO%1").arg(n);
            return;
        }
        Clicca(s->crnPulsanti()->btnSalva);
        ASSERT_EQ(lista.model()->rowCount(), 1) << shell_test::Messaggi(f);
    } else {
        // The thermal bridge, whose stored data its page's checks take as they are.
        int riga = 0;
        for (int r = 0; r < lista.model()->rowCount(); ++r)
            if (lista.model()->index(r, 3).data().toString().startsWith(QStringLiteral("Ponte")))
                riga = r;
        CliccaRiga(lista, riga, e.colonnaCodice);
    }
    token = ModificaDescrizione(*pagina, n);
}

} // namespace

// Every list, empty and with stored elements: no row without an element;
// "Aggiungi" adds one row, twice in a row still one, focused with the caret
// in the code; left blank for another row it goes, and the file written
// afterwards holds no element without its code.
TEST_F(ElenchiComponentiMateriali, NessunaRigaCheNonSiaUnElemento)
{
    for (const bool pieno : {false, true}) {
        SCOPED_TRACE(pieno ? "stored elements" : "empty lists");
        frmMain& f = Inizio(pieno);
        for (const Elenco& e : kElenchi) {
            SCOPED_TRACE(e.pagina);
            f.EseguiComando(e.comando);
            QTest::qWait(20);
            QWidget* pagina = f.Form(QString::fromLatin1(e.pagina));
            ASSERT_NE(pagina, nullptr);
            QAbstractItemView& lista = *Lista(*pagina);
            const int righe = lista.model()->rowCount();
            EXPECT_EQ(RigheVuote(lista, e.colonnaCodice), 0);
            if (!pieno && e.comando != 106)
                EXPECT_EQ(righe, 0);
            if (righe == 0) {
                // No element: the panel takes no keys until "Aggiungi", and
                // OK adds nothing.
                auto* codice = pagina->findChild<QLineEdit*>(QStringLiteral("txtCodice"));
                ASSERT_NE(codice, nullptr);
                EXPECT_FALSE(codice->isEnabled());
                Clicca(qobject_cast<PaginaInput*>(pagina)->crnPulsanti()->btnSalva);
                EXPECT_EQ(lista.model()->rowCount(), 0);
            }
            QToolButton* aggiungi = Attivita(*pagina)->Voce(PannelloAttivita::Aggiungi);
            for (int volta = 0; volta < 2; ++volta) {
                Clicca(aggiungi);
                QApplication::processEvents();
                EXPECT_EQ(lista.model()->rowCount(), righe + 1) << volta;
                EXPECT_EQ(RigheVuote(lista, e.colonnaCodice), 1) << volta;
                EXPECT_EQ(lista.currentIndex().row() >= 0
                              ? lista.model()->index(lista.currentIndex().row(), e.colonnaCodice).data().toString()
                              : QStringLiteral("-"),
                          QString());
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtCodice"));
            }
            if (righe > 0) {
                // Left blank for another row: the row goes.
                CliccaRiga(lista, 0, e.colonnaCodice);
                QTest::qWait(10);
                EXPECT_EQ(lista.model()->rowCount(), righe);
                EXPECT_EQ(RigheVuote(lista, e.colonnaCodice), 0);
                EXPECT_EQ(lista.currentIndex().row(), 0);
            }
            const QByteArray salvato = SalvaELeggi(e);
            EXPECT_FALSE(salvato.isEmpty() && (pieno || e.archivio == false));
            EXPECT_FALSE(salvato.contains("id=\"\"")) << salvato.left(400).toStdString();
            EXPECT_FALSE(salvato.contains("<Struttura>")) << salvato.left(400).toStdString();
            EXPECT_FALSE(salvato.contains("<Struttura/>"));
            EXPECT_FALSE(salvato.contains("<Materiali>"));
        }
        ChiudiSenzaDomande();
    }
}

// Every list, empty and with stored elements, the shown element edited (on
// an empty list the first one "Aggiungi" made): "Aggiungi" or
// "Duplica" clicked and a whole row typed at once. Nothing is asked, the
// edited element is kept, every key lands in the new row, and the files
// written afterwards hold both and no blank element.
TEST_F(ElenchiComponentiMateriali, AggiungiEDuplicaConElementoModificatoETastiSubito)
{
    int n = 0;
    for (const bool pieno : {false, true}) {
        SCOPED_TRACE(pieno ? "stored elements" : "empty lists");
        for (const int azione : {PannelloAttivita::Aggiungi, PannelloAttivita::Duplica}) {
            SCOPED_TRACE(azione == PannelloAttivita::Aggiungi ? "Aggiungi" : "Duplica");
            frmMain& f = Inizio(pieno);
            for (const Elenco& e : kElenchi) {
                SCOPED_TRACE(e.pagina);
                QWidget* pagina = nullptr;
                QString token;
                ++n;
                ASSERT_NO_FATAL_FAILURE(
                    MostraConElementoModificato(f, e, azione == PannelloAttivita::Duplica, n, pagina, token));
                QAbstractItemView& lista = *Lista(*pagina);
                const int righe = std::max(1, lista.model()->rowCount());
                Domande.clear();
                f.MSG().ClearReportlist();
                Clicca(Attivita(*pagina)->Voce(azione));
                // As long as the shortest code box takes.
                const QString riga = QStringLiteral("N%1 C tes").arg(n);
                ASSERT_NO_FATAL_FAILURE(Digita(riga));
                QTest::qWait(20);
                EXPECT_TRUE(Domande.empty()) << Domande.front().markup.toStdString();
                EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                // The edited element kept, a new row for the next one.
                EXPECT_TRUE(Documento(e).contains(token)) << token.toStdString() << shell_test::Messaggi(f);
                EXPECT_EQ(lista.model()->rowCount(), righe + 1);
                auto* casella = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_NE(casella, nullptr) << QApplication::focusWidget()->metaObject()->className();
                EXPECT_TRUE(pagina->isAncestorOf(casella));
                if (azione == PannelloAttivita::Aggiungi) {
                    EXPECT_EQ(casella->objectName(), QStringLiteral("txtCodice"));
                    EXPECT_EQ(casella->text().toUpper(), riga.toUpper());
                    EXPECT_EQ(RigheVuote(lista, e.colonnaCodice), 1);
                    // The new element dropped: left blank for another row, it goes.
                    Clicca(qobject_cast<PaginaInput*>(pagina)->crnPulsanti()->btnRipristina);
                    CliccaRiga(lista, 0, e.colonnaCodice);
                    QTest::qWait(10);
                    EXPECT_EQ(lista.model()->rowCount(), righe);
                    EXPECT_EQ(RigheVuote(lista, e.colonnaCodice), 0);
                } else {
                    // As after "Aggiungi": the keys name the copy, in place
                    // of its made-up code; its description is the edited one.
                    EXPECT_EQ(casella->objectName(), QStringLiteral("txtCodice"));
                    EXPECT_EQ(casella->text().toUpper(), riga.toUpper());
                    EXPECT_EQ(RigheVuote(lista, e.colonnaCodice), 0);
                }
                const QByteArray salvato = SalvaELeggi(e);
                EXPECT_TRUE(salvato.contains(token.toLatin1())) << token.toStdString();
                if (azione == PannelloAttivita::Duplica)
                    EXPECT_TRUE(salvato.toUpper().contains(riga.toUpper().toLatin1())) << shell_test::Messaggi(f);
                EXPECT_FALSE(salvato.contains("id=\"\""));
                EXPECT_FALSE(salvato.contains("<Struttura>"));
                EXPECT_FALSE(salvato.contains("<Struttura/>"));
                EXPECT_FALSE(salvato.contains("<Materiali>"));
            }
            ChiudiSenzaDomande();
        }
    }
}

// The user's archives written on leaving the program: a stored element of
// the user's edited on its page and not confirmed is written with the edit,
// whatever the answer about the project ("No" drops the project's changes,
// never the user's own archives).
TEST_F(ElenchiComponentiMateriali, ModificaDellArchivioScrittaAllUscita)
{
    int n = 100;
    for (const qint16 risposta : {DialogoAttivita::IdNo, DialogoAttivita::IdSi}) {
        SCOPED_TRACE(risposta == DialogoAttivita::IdNo ? "project not saved" : "project saved");
        for (const Elenco& e : kElenchi) {
            if (!e.archivio)
                continue;
            SCOPED_TRACE(e.pagina);
            frmMain& f = Inizio(true);
            QWidget* pagina = nullptr;
            QString token;
            ASSERT_NO_FATAL_FAILURE(MostraConElementoModificato(f, e, true, ++n, pagina, token));
            ASSERT_FALSE(Documento(e).contains(token));
            Domande.clear();
            Risposte = {risposta};
            EXPECT_TRUE(f.close());
            Risposte.clear();
            EXPECT_TRUE(LeggiFile(C().PercorsoArchivio(e.file)).contains(token.toLatin1())) << token.toStdString();
        }
    }
}

// An edit the archive page refuses (a user material's description emptied)
// stops the exit: nothing is asked about the project, the window stays with
// the caret on the field, and the message names it; the user's file keeps
// the material as it was.
TEST_F(ElenchiComponentiMateriali, ModificaRifiutataFermaLUscita)
{
    frmMain& f = Inizio(true);
    const Elenco& e = kElenchi[2];
    QWidget* pagina = nullptr;
    QString token;
    ASSERT_NO_FATAL_FAILURE(MostraConElementoModificato(f, e, true, 200, pagina, token));
    auto* m = qobject_cast<frmMateriali*>(pagina);
    ASSERT_NE(m, nullptr);
    const QByteArray prima = LeggiFile(C().PercorsoArchivio(e.file));
    QTest::keyClick(m->txtDescrizione, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m->txtDescrizione, Qt::Key_Delete);
    f.MSG().ClearReportlist();
    Domande.clear();
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(Domande.empty());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.focusWidget(), m->txtDescrizione);
    EXPECT_TRUE(QString::fromStdString(shell_test::Messaggi(f)).contains(QStringLiteral("Descrizione")))
        << shell_test::Messaggi(f);
    EXPECT_EQ(LeggiFile(C().PercorsoArchivio(e.file)), prima);
}

// Pictures for a look under a real display (BRX_SCHERMATE names the folder):
// each list with stored elements, the shown one edited, "Aggiungi" clicked
// and a row typed at once.
TEST_F(ElenchiComponentiMateriali, Schermate)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    int n = 300;
    for (const Elenco& e : kElenchi) {
        frmMain& f = Inizio(true);
        QWidget* pagina = nullptr;
        QString token;
        ASSERT_NO_FATAL_FAILURE(MostraConElementoModificato(f, e, true, ++n, pagina, token));
        Clicca(Attivita(*pagina)->Voce(PannelloAttivita::Aggiungi));
        ASSERT_NO_FATAL_FAILURE(Digita(QStringLiteral("N%1 C tes").arg(n)));
        QTest::qWait(200);
        EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/aggiungi_%1.png").arg(QLatin1String(e.pagina))));
    }
}
