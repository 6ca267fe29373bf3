// Every page and editor of the real window, and the dialogs the pages open,
// as a user goes through them with a project open: a number box given a
// value it refuses and left with a click on the next box lets the focus go
// there, so that the next keys land where the user clicked, and the refused
// box keeps its value marked; the mouse wheel over a list or number box
// without the focus scrolls the page and never changes the box, nor a list
// chosen with the mouse nor a number box clicked into when the page scrolls
// them under the pointer; a box reached with Tab and clicked holds what is
// typed, and two decimal separators are refused and marked; keys on a
// read-only grid cell change nothing; Tab follows the boxes on screen; a key
// a number box refuses is told, naming the box.

#include "aiuti_progetto_completo.h"

#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/pagina_metodo_generatore.h"
#include "input/ui/strutture/dialoghi_strati.h"
#include "input/ui/strutture/editor_serramento.h"
#include "input/ui/strutture/frm_infissi.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/strutture/frm_import_export_stru.h"
#include "input/ui/zone/frm_ordina_zone.h"
#include "input/ui/zone/frm_orientamento_zona.h"
#include "input/ui/zone/frm_quote_millesimali.h"
#include "input/ui/verificatore_campi.h"
#include "app/nomi_pagine.h"
#include "app/procedura.h"
#include "input/ui/attestati/pagina_attestato.h"
#include "shell/mappa_comandi.h"
#include "shell/ui/area_lavoro.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QRadioButton>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <set>

namespace {

// A page, or one editor or method of it, put on screen.
struct Vista
{
    QString nome;
    std::function<QWidget*(frmMain&)> mostra;
};

// The dialog a view showed last: closed before the next view shows, as a
// user closes a dialog before going on.
QPointer<QDialog>& DialogoAperto()
{
    static QPointer<QDialog> dialogo;
    return dialogo;
}

void ChiudiDialogo()
{
    if (QDialog* d = DialogoAperto())
        delete d;
}

QWidget* Pagina(frmMain& f, const mMappaComandi::PaginaAreaLavoro& p)
{
    ChiudiDialogo();
    f.Area().Mostra(p.indirizzo);
    QTest::qWait(20);
    QWidget* pagina = f.Form(p.form);
    // An empty list's panel takes keys once "Aggiungi" gives it an element.
    if (pagina)
        shell_test::AggiungiSeVuoto(*pagina);
    return pagina;
}

// Every workspace page, each method of the generator pages, each kind of
// component in the two structure editors.
std::vector<Vista> Viste()
{
    std::vector<Vista> viste;
    std::set<QString> visti;
    for (const auto& p : mMappaComandi::PagineAreaLavoro()) {
        if (!visti.insert(p.form).second)
            continue;
        const QString nome = p.form;
        if (nome.startsWith(QLatin1String("frmGeneratore"))) {
            for (int m = 0; m < frmGeneratore::NumeroMetodi; ++m)
                viste.push_back({nome + QStringLiteral(" metodo %1").arg(m), [p, m](frmMain& f) -> QWidget* {
                                     auto* g = qobject_cast<frmGeneratore*>(Pagina(f, p));
                                     if (!g || m >= g->cmbMetodoCalcolo->count())
                                         return nullptr;
                                     g->cmbMetodoCalcolo->setCurrentIndex(m);
                                     QTest::qWait(20);
                                     QWidget* metodo = g->PaginaMetodo(m);
                                     return metodo && metodo->isVisible() ? g : nullptr;
                                 }});
        } else if (nome.startsWith(QLatin1String("frmStrutture"))) {
            for (int t = 0; t < 4; ++t)
                viste.push_back({nome + QStringLiteral(" tipo %1").arg(t), [p, t](frmMain& f) -> QWidget* {
                                     auto* s = qobject_cast<frmStrutture*>(Pagina(f, p));
                                     if (!s || t >= s->cboComponente->count())
                                         return nullptr;
                                     s->cboComponente->setCurrentIndex(t);
                                     QTest::qWait(20);
                                     return s;
                                 }});
        } else {
            viste.push_back({nome, [p](frmMain& f) { return Pagina(f, p); }});
        }
    }
    // The dialogs the input pages open, shown over the page that opens them
    // and made active as their modal showing makes them.
    const auto dialogo = [](frmMain& f, QDialog* d) -> QWidget* {
        DialogoAperto() = d;
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        d->activateWindow();
        QApplication::setActiveWindow(d);
        (void)QTest::qWaitForWindowActive(d, 1000);
        QTest::qWait(20);
        (void)f;
        return d;
    };
    const auto pagina = [](frmMain& f, QLatin1StringView nome) -> QWidget* {
        ChiudiDialogo();
        for (const auto& p : mMappaComandi::PagineAreaLavoro())
            if (p.form == nome)
                return Pagina(f, p);
        return nullptr;
    };
    viste.push_back({QStringLiteral("frmInfissi"), [=](frmMain& f) -> QWidget* {
                         QWidget* strutture = pagina(f, mPagine::StruttureProgetto);
                         auto* editor = strutture ? strutture->findChild<EditorSerramento*>() : nullptr;
                         if (!editor)
                             return nullptr;
                         return dialogo(f, new frmInfissi(f.Contesto(), DatiAutocomposizione{}, editor));
                     }});
    viste.push_back({QStringLiteral("frmLimitaTrasmittanza"), [=](frmMain& f) -> QWidget* {
                         QWidget* strutture = pagina(f, mPagine::StruttureProgetto);
                         if (!strutture)
                             return nullptr;
                         const QList<StratoLimite> strati{{QStringLiteral("LAT"), QStringLiteral("Laterizio"), 0.8f, 0.0f, 0.25f},
                                                          {QStringLiteral("EPS"), QStringLiteral("Isolante"), 0.035f, 0.0f, 0.05f}};
                         return dialogo(f, new frmLimitaTrasmittanza(f.Contesto(), strati, 0.3f, 0.13f, 0.04f, strutture));
                     }});
    viste.push_back({QStringLiteral("frmCalcoloConduttivita"), [=](frmMain& f) -> QWidget* {
                         QWidget* materiali = pagina(f, mPagine::Materiali);
                         return materiali ? dialogo(f, new frmCalcoloConduttivita(f.Contesto(), materiali)) : nullptr;
                     }});
    viste.push_back({QStringLiteral("frmOrientamentoZona"), [=](frmMain& f) -> QWidget* {
                         ChiudiDialogo();
                         auto* d = new frmOrientamentoZona(f.ProgettoAperto(), &f);
                         d->ImpostaAzione(frmOrientamentoZona::AzioneDuplicazione, QStringLiteral("Copia"));
                         return dialogo(f, d);
                     }});
    viste.push_back({QStringLiteral("frmQuoteMillesimali"), [=](frmMain& f) -> QWidget* {
                         ChiudiDialogo();
                         return dialogo(f, new frmQuoteMillesimali(f.ProgettoAperto(), &f));
                     }});
    viste.push_back({QStringLiteral("frmOrdinaZone"), [=](frmMain& f) -> QWidget* {
                         ChiudiDialogo();
                         return dialogo(f, new frmOrdinaZone(f.ProgettoAperto(), &f));
                     }});
    viste.push_back({QStringLiteral("frmImportExportStru"), [=](frmMain& f) -> QWidget* {
                         QWidget* strutture = pagina(f, mPagine::StruttureProgetto);
                         if (!strutture)
                             return nullptr;
                         return dialogo(f, new frmImportExportStru(f.Contesto(), QStringLiteral("Importazione"),
                                                                   f.Contesto().DocArchivioStrutture, strutture));
                     }});
    // The certificate and report pages of the regional procedures, hosted
    // where those procedures host them (last: the procedure stays).
    struct Regionale
    {
        const char* nome;
        const char* procedura;
        int posto;
        FormElaborato form;
    };
    for (const Regionale r : {Regionale{"frmPiemonte", "4", 0, FormElaborato::Piemonte},
                              Regionale{"frmEmiliaRomagna", "3", 0, FormElaborato::EmiliaRomagna},
                              Regionale{"frmLex10Emilia", "3", 1, FormElaborato::Lex10Emilia}})
        viste.push_back({QString::fromLatin1(r.nome), [r](frmMain& f) -> QWidget* {
                             ChiudiDialogo();
                             // The window active again, as after a dialog closes.
                             f.activateWindow();
                             QApplication::setActiveWindow(&f);
                             (void)QTest::qWaitForWindowActive(&f, 1000);
                             f.Contesto().CodiceProcedura = QString::fromLatin1(r.procedura);
                             f.OspitaFormElaborato(r.posto, r.form);
                             if (auto* attestato = qobject_cast<PaginaAttestato*>(f.Form(QString::fromLatin1(r.nome))))
                                 attestato->GalleryClickAttestati(QStringLiteral("Edificio"), true);
                             f.Area().Mostra({4, r.posto});
                             QTest::qWait(20);
                             QWidget* pagina = f.Form(QString::fromLatin1(r.nome));
                             return pagina && pagina->isVisible() ? pagina : nullptr;
                         }});
    return viste;
}

// The outermost scrolling area brings the widget into view, as the user
// scrolls to it before pointing at it.
void PortaInVista(QWidget* w)
{
    QScrollArea* esterna = nullptr;
    for (QWidget* a = w->parentWidget(); a; a = a->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(a))
            esterna = area;
    if (esterna)
        esterna->ensureWidgetVisible(w, 20, 60);
    QApplication::processEvents();
}

template<class T>
QList<T*> Visibili(QWidget* radice)
{
    QList<T*> elenco;
    for (T* w : radice->findChildren<T*>())
        if (w->isVisible() && w->isEnabled())
            elenco << w;
    std::sort(elenco.begin(), elenco.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->mapTo(a->window(), QPoint()), pb = b->mapTo(b->window(), QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return elenco;
}

// The wheel turned by some notches over the widget's centre, as the window
// system delivers it: to the widget under the pointer, from which the
// application hands an unaccepted wheel up to its parents.
void Rotella(QWidget* w, int scatti)
{
    QWidget* finestra = w->window();
    const QPoint inFinestra = w->mapTo(finestra, w->rect().center());
    QWidget* sotto = finestra->childAt(inFinestra);
    if (!sotto)
        sotto = finestra;
    const QPoint locale = sotto->mapFrom(finestra, inFinestra);
    QWheelEvent evento(QPointF(locale), QPointF(sotto->mapToGlobal(locale)), QPoint(), QPoint(0, 120 * scatti),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Straight to notify: sendEvent would make it the program's own event,
    // which is never handed up.
    QSpontaneKeyEvent::setSpontaneous(&evento);
    QCoreApplication::instance()->notify(sotto, &evento);
    QApplication::processEvents();
}

// The wheel turned by one notch at a point of the window, to whatever is
// under it then.
void RotellaNelPunto(QWidget* finestra, QPoint inFinestra, int scatti)
{
    QWidget* sotto = finestra->childAt(inFinestra);
    if (!sotto)
        sotto = finestra;
    const QPoint locale = sotto->mapFrom(finestra, inFinestra);
    QWheelEvent evento(QPointF(locale), QPointF(sotto->mapToGlobal(locale)), QPoint(), QPoint(0, 120 * scatti),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&evento);
    QCoreApplication::instance()->notify(sotto, &evento);
    QApplication::processEvents();
}

// Another enabled item of a closed list chosen with the mouse, as a user
// opens it and clicks the item: false when there is none or it did not take.
bool SceltaColMouse(QComboBox* c)
{
    if (c->isEditable() || c->count() < 2)
        return false;
    int voce = -1;
    for (int i = 0; i < c->count() && voce < 0; ++i)
        if (i != c->currentIndex() && (c->model()->flags(c->model()->index(i, 0)) & Qt::ItemIsEnabled))
            voce = i;
    if (voce < 0)
        return false;
    QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    QApplication::processEvents();
    QAbstractItemView* vista = c->view();
    if (!vista->isVisible())
        return false;
    vista->scrollTo(c->model()->index(voce, 0));
    const QPoint punto = vista->visualRect(c->model()->index(voce, 0)).center();
    QMouseEvent moto(QEvent::MouseMove, punto, vista->viewport()->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(vista->viewport(), &moto);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QApplication::processEvents();
    if (vista->isVisible())
        c->hidePopup();
    return c->currentIndex() == voce;
}

// The box reached with Tab from the widget before it in the focus chain, as
// a user walks the page; false when the keyboard does not lead there (the
// box then gets the focus as Tab gives it).
bool TabVerso(QWidget* casella)
{
    QWidget* prima = casella->previousInFocusChain();
    while (prima && prima != casella
           && !((prima->focusPolicy() & Qt::TabFocus) && prima->isVisible() && prima->isEnabled()
                && prima->window() == casella->window()))
        prima = prima->previousInFocusChain();
    if (prima && prima != casella) {
        prima->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QTest::keyClick(prima, Qt::Key_Tab);
        QApplication::processEvents();
    }
    if (QApplication::focusWidget() == casella)
        return true;
    casella->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    return false;
}

QString Stato(QWidget* w)
{
    if (auto* lista = qobject_cast<QComboBox*>(w))
        return QString::number(lista->currentIndex()) + u'|' + lista->currentText();
    if (auto* numero = qobject_cast<QAbstractSpinBox*>(w))
        return numero->text();
    return {};
}

QString Nome(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

std::vector<int> Scorrimenti(const QWidget* w)
{
    std::vector<int> valori;
    for (const QWidget* a = w->parentWidget(); a; a = a->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(a))
            valori.push_back(area->verticalScrollBar()->value());
    return valori;
}

bool PuoScendere(const QWidget* w)
{
    for (const QWidget* a = w->parentWidget(); a; a = a->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(a))
            if (area->verticalScrollBar()->value() < area->verticalScrollBar()->maximum())
                return true;
    return false;
}

class CampiDiTutteLePagine : public shell_test::AmbienteShell
{
protected:
    frmMain& Apri()
    {
        const QString percorso = Documenti() + QStringLiteral("/Alloggio.xml");
        shell_test::CopiaProgettoCompleto(percorso);
        frmMain& f = Avvia();
        f.showNormal();
        f.resize(1400, 900);
        f.EseguiComando(35003, percorso);
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        QTest::qWait(50);
        return f;
    }
};

} // namespace

// On each view with two number boxes or more: each box given "0", then a
// value past every limit, until it refuses one; the next box clicked and
// typed into. The typed key is in the clicked box, the refused box keeps
// its text and is marked, and nothing typed went into it.
TEST_F(CampiDiTutteLePagine, ValoreRifiutatoNonTrattieneIlFuoco)
{
    frmMain& f = Apri();
    int rifiutati = 0;
    std::set<QString> vistoRifiutare;
    for (const Vista& v : Viste()) {
        SCOPED_TRACE(v.nome.toStdString());
        QWidget* radice = v.mostra(f);
        if (!radice)
            continue;
        const QList<CasellaNumerica*> caselle = Visibili<CasellaNumerica>(radice);
        for (qsizetype i = 0; i + 1 < caselle.size(); ++i) {
            CasellaNumerica* campo = caselle[i];
            CasellaNumerica* prossimo = caselle[i + 1];
            if (campo->isReadOnly() || prossimo->isReadOnly() || !campo->isVisible() || !prossimo->isVisible()
                || !campo->isEnabled() || !prossimo->isEnabled())
                continue;
            SCOPED_TRACE(Nome(campo).toStdString() + " -> " + Nome(prossimo).toStdString());
            const QString originale = campo->text();
            const QString originaleProssimo = prossimo->text();
            for (const char* cattivo : {"0", "99999999"}) {
                const int messaggi = f.MSG().NumeroRighe();
                const int segnali = f.MSG().NumeroSegnali();
                PortaInVista(campo);
                QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, campo->rect().center());
                QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(campo, QString::fromLatin1(cattivo));
                PortaInVista(prossimo);
                QTest::mouseClick(prossimo, Qt::LeftButton, Qt::NoModifier, prossimo->rect().center());
                QTest::qWait(10);
                const bool rifiutato = VerificatoreCampi::NonValido(campo);
                if (!rifiutato) {
                    campo->setText(originale);
                    prossimo->setText(originaleProssimo);
                    continue;
                }
                ++rifiutati;
                vistoRifiutare.insert(v.nome);
                // Told with an error; a box refused before has its earlier row
                // taken back, so that the cause stands once.
                EXPECT_GT(f.MSG().NumeroSegnali(), segnali) << cattivo << ": refused without a message";
                EXPECT_GE(f.MSG().NumeroRighe(), std::max(messaggi, 1)) << cattivo;
                const QString rifiuto = campo->text();
                // The next keys go where the user clicked.
                ASSERT_EQ(QApplication::focusWidget(), prossimo)
                    << cattivo << ": the focus went to "
                    << (QApplication::focusWidget() ? Nome(QApplication::focusWidget()).toStdString() : "nothing");
                // One digit: every box takes it, whatever its length.
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
                QTest::qWait(10);
                EXPECT_EQ(prossimo->text(), QStringLiteral("1")) << cattivo;
                EXPECT_EQ(campo->text(), rifiuto) << cattivo;
                EXPECT_TRUE(VerificatoreCampi::NonValido(campo)) << cattivo;
                EXPECT_EQ(QApplication::focusWidget(), prossimo) << cattivo;
                campo->setText(originale);
                prossimo->setText(originaleProssimo);
                if (originale != rifiuto)
                    EXPECT_FALSE(VerificatoreCampi::NonValido(campo)) << "new content keeps the mark";
                break;
            }
        }
    }
    // Views where users met the fault, and others that refuse some value.
    for (const char* nome : {"frmGeneratoreRiscaldamento metodo 1", "frmGeneratoreRiscaldamento metodo 2",
                             "frmGeneratoreACS metodo 1", "frmMateriali", "frmGeneral", "frmDatiClimatici",
                             "frmZoneGenerale", "frmStruttureProgetto tipo 0", "frmStruttureProgetto tipo 1",
                             "frmStruttureArchivio tipo 0", "frmACSQhw", "frmRiscAccumuloSolare"})
        EXPECT_TRUE(vistoRifiutare.count(QString::fromLatin1(nome))) << nome;
    EXPECT_GT(rifiutati, 10);
}

// Each list and number box of each view, without the focus: the wheel turned
// down and up over it leaves it as it was; the page scrolls instead.
TEST_F(CampiDiTutteLePagine, RotellaSoloSullaCasellaColFuoco)
{
    frmMain& f = Apri();
    int caselle = 0;
    int scorse = 0;
    for (const Vista& v : Viste()) {
        SCOPED_TRACE(v.nome.toStdString());
        QWidget* radice = v.mostra(f);
        if (!radice)
            continue;
        QList<QWidget*> elenco;
        for (QComboBox* c : Visibili<QComboBox>(radice))
            elenco << c;
        for (QAbstractSpinBox* c : Visibili<QAbstractSpinBox>(radice))
            elenco << c;
        for (QWidget* casella : elenco) {
            if (!casella->isVisible())
                continue;
            SCOPED_TRACE(Nome(casella).toStdString());
            PortaInVista(casella);
            if (QWidget* fuoco = QApplication::focusWidget())
                fuoco->clearFocus();
            const QString prima = Stato(casella);
            const std::vector<int> scorrimento = Scorrimenti(casella);
            const bool puoScendere = PuoScendere(casella);
            Rotella(casella, -1);
            EXPECT_EQ(Stato(casella), prima) << "wheel down";
            if (puoScendere) {
                EXPECT_NE(Scorrimenti(casella), scorrimento) << "the page did not scroll";
                ++scorse;
            }
            Rotella(casella, 1);
            EXPECT_EQ(Stato(casella), prima) << "wheel up";
            ++caselle;
        }
    }
    EXPECT_GT(caselle, 100);
    EXPECT_GT(scorse, 10);
}

// Each list of each view chosen with the mouse, which leaves it the focus,
// and each number box clicked into; then the wheel turned with the pointer
// 50 px above it: the page scrolls, the box comes under the pointer for the
// next notches, and it keeps the value the user gave it.
TEST_F(CampiDiTutteLePagine, RotellaSullaPaginaDopoLaSceltaColMouse)
{
    frmMain& f = Apri();
    int liste = 0;
    int numeri = 0;
    for (const Vista& v : Viste()) {
        SCOPED_TRACE(v.nome.toStdString());
        QWidget* radice = v.mostra(f);
        if (!radice)
            continue;
        QList<QWidget*> elenco;
        for (QComboBox* c : Visibili<QComboBox>(radice))
            elenco << c;
        for (QAbstractSpinBox* c : Visibili<QAbstractSpinBox>(radice))
            elenco << c;
        for (QWidget* casella : elenco) {
            if (!casella->isVisible() || !casella->isEnabled())
                continue;
            SCOPED_TRACE(Nome(casella).toStdString());
            PortaInVista(casella);
            if (auto* lista = qobject_cast<QComboBox*>(casella)) {
                if (!SceltaColMouse(lista) || !lista->isVisible())
                    continue;
                ++liste;
            } else {
                auto* numero = qobject_cast<QAbstractSpinBox*>(casella);
                if (numero->isReadOnly())
                    continue;
                QTest::mouseClick(numero, Qt::LeftButton, {}, QPoint(numero->width() / 3, numero->height() / 2));
                QApplication::processEvents();
                ++numeri;
            }
            const QString scelto = Stato(casella);
            QWidget* finestra = casella->window();
            const QPoint sopra = casella->mapTo(finestra, casella->rect().center()) - QPoint(0, 50);
            for (int scatto = 0; scatto < 6; ++scatto)
                RotellaNelPunto(finestra, sopra, -1);
            EXPECT_EQ(Stato(casella), scelto) << "the wheel over the page changed the box";
            for (int scatto = 0; scatto < 6; ++scatto)
                RotellaNelPunto(finestra, sopra, 1);
            EXPECT_EQ(Stato(casella), scelto) << "the wheel over the page changed the box";
        }
    }
    EXPECT_GT(liste, 50);
}

// Each number box of each view that the user can type in, reached with Tab
// (which selects its text) and clicked at its left edge: what is typed is
// what it holds, never digits in front of the old text; a second decimal
// separator stays as typed and the box is refused and marked on leaving it.
TEST_F(CampiDiTutteLePagine, TabClicEDigitazione)
{
    frmMain& f = Apri();
    int caselle = 0;
    int rifiutate = 0;
    for (const Vista& v : Viste()) {
        SCOPED_TRACE(v.nome.toStdString());
        QWidget* radice = v.mostra(f);
        if (!radice)
            continue;
        for (CasellaNumerica* casella : Visibili<CasellaNumerica>(radice)) {
            if (!casella->isVisible() || !casella->isEnabled() || casella->isReadOnly())
                continue;
            SCOPED_TRACE(Nome(casella).toStdString());
            const QString originale = casella->text();
            const bool decimali = casella->Filtro().AllowDecimal();
            // With the separator of the system's settings.
            const QString virgola = casella->Filtro().LocDecimal();
            const QString digitato =
                decimali && casella->maxLength() >= 3 ? QStringLiteral("2") + virgola + u'5' : QStringLiteral("7");
            const QString dueVirgole = QStringLiteral("1") + virgola + u'2' + virgola + u'5';
            PortaInVista(casella);
            TabVerso(casella);
            if (QApplication::focusWidget() != casella)
                continue;
            QTest::mouseClick(casella, Qt::LeftButton, {}, QPoint(3, casella->height() / 2));
            QTest::keyClicks(casella, digitato);
            EXPECT_EQ(casella->text(), digitato) << "it held " << originale.toStdString();
            ++caselle;
            if (decimali && casella->maxLength() >= 5 && casella->TestoNonNumericoAmmesso() && casella->isVisible()) {
                QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(casella, dueVirgole);
                EXPECT_EQ(casella->text(), dueVirgole);
                QTest::keyClick(casella, Qt::Key_Tab);
                QTest::qWait(10);
                EXPECT_TRUE(VerificatoreCampi::NonValido(casella)) << "two separators taken";
                EXPECT_EQ(casella->text(), dueVirgole);
                ++rifiutate;
            }
            if (QWidget* fuoco = QApplication::focusWidget())
                fuoco->clearFocus();
            casella->setText(originale);
        }
    }
    EXPECT_GT(caselle, 100);
    EXPECT_GT(rifiutate, 50);
}

// Keys typed on each read-only cell of each grid that takes typing: the
// current cell and every cell's text stay as they were.
TEST_F(CampiDiTutteLePagine, TastiSulleCelleDiSolaLettura)
{
    frmMain& f = Apri();
    int celle = 0;
    std::set<QString> griglie;
    for (const Vista& v : Viste()) {
        SCOPED_TRACE(v.nome.toStdString());
        QWidget* radice = v.mostra(f);
        if (!radice)
            continue;
        for (QTableView* vista : Visibili<QTableView>(radice)) {
            if (vista->editTriggers() == QAbstractItemView::NoEditTriggers || !vista->model())
                continue;
            SCOPED_TRACE(Nome(vista).toStdString());
            const QAbstractItemModel* m = vista->model();
            const auto testi = [m] {
                QStringList t;
                for (int r = 0; r < m->rowCount(); ++r)
                    for (int k = 0; k < m->columnCount(); ++k)
                        t << m->index(r, k).data().toString();
                return t;
            };
            for (int r = 0; r < std::min(m->rowCount(), 4); ++r)
                for (int k = 0; k < m->columnCount(); ++k) {
                    const QModelIndex cella = m->index(r, k);
                    if (vista->isColumnHidden(k) || (cella.flags() & Qt::ItemIsEditable)
                        || !(cella.flags() & Qt::ItemIsSelectable))
                        continue;
                    PortaInVista(vista);
                    vista->setFocus(Qt::OtherFocusReason);
                    vista->setCurrentIndex(cella);
                    QApplication::processEvents();
                    if (vista->currentIndex() != cella || !vista->hasFocus())
                        continue;
                    // The beginning of another row's text in the column: a
                    // search would go there.
                    QString tasti = QStringLiteral("0,8");
                    for (int altra = 0; altra < m->rowCount(); ++altra) {
                        const QString testo = m->index(altra, k).data().toString().trimmed();
                        if (altra != r && !testo.isEmpty() && !testo.startsWith(cella.data().toString().left(1))) {
                            tasti = testo.left(2);
                            break;
                        }
                    }
                    const QStringList prima = testi();
                    QTest::keyClicks(vista, tasti);
                    QApplication::processEvents();
                    EXPECT_EQ(vista->currentIndex(), cella) << "row " << r << " column " << k;
                    EXPECT_EQ(testi(), prima) << "row " << r << " column " << k;
                    ++celle;
                    griglie.insert(v.nome + u'/' + Nome(vista));
                }
        }
    }
    QStringList nomi(griglie.begin(), griglie.end());
    EXPECT_GT(celle, 20) << nomi.join(u' ').toStdString();
    EXPECT_GE(griglie.size(), 3u) << nomi.join(u' ').toStdString();
    // The layer grid of both components editors, where archive layers have
    // read-only cells.
    for (const char* nome : {"frmStruttureProgetto tipo 0/rptComposizione", "frmStruttureArchivio tipo 0/rptComposizione"})
        EXPECT_TRUE(griglie.count(QString::fromLatin1(nome))) << nome << " in " << nomi.join(u' ').toStdString();
}

namespace {

// The box a focused widget belongs to: the list, number or date box, or the
// grid, whose part has the focus.
QWidget* CasellaDi(QWidget* w, const QWidget* radice)
{
    QWidget* casella = w;
    for (QWidget* p = w; p && p != radice; p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractItemView*>(p))
            casella = p;
    return casella;
}

// True when `b` comes after `a` in reading order, within the group both
// belong to: the two pieces of their closest common holder that hold them
// stand one below the other, or side by side with `b` on the right.
bool DopoSulloSchermo(const QWidget* a, const QWidget* b)
{
    if (a->isAncestorOf(b))
        return true;
    const QWidget* comune = a->parentWidget();
    while (comune && !comune->isAncestorOf(b))
        comune = comune->parentWidget();
    if (!comune)
        return false;
    const auto pezzo = [comune](const QWidget* w) {
        while (w->parentWidget() != comune)
            w = w->parentWidget();
        return w->geometry();
    };
    const QRect ra = pezzo(a), rb = pezzo(b);
    constexpr int tolleranza = 2;
    if (rb.top() >= ra.bottom() - tolleranza)
        return true;
    const bool stessaRiga = rb.top() < ra.bottom() - tolleranza && ra.top() < rb.bottom() - tolleranza;
    return stessaRiga && rb.left() >= ra.right() - tolleranza;
}

// Where a box stands and what it is called, for a failure message.
std::string Descrivi(const QWidget* w, const QWidget* radice)
{
    const QPoint p = w->mapTo(radice, QPoint());
    return QString(Nome(w) + QStringLiteral(" (%1,%2)").arg(p.x()).arg(p.y())).toStdString();
}

} // namespace

// Every view's Tab chain, walked with Tab and Shift+Tab from its first box on
// screen: each box Tab brings comes after the one before in reading order
// (top to bottom, left to right, a group's boxes together), and every box
// the user can reach is in the chain. Grids are left with one Tab as any box
// (their cells are walked with the arrows).
TEST_F(CampiDiTutteLePagine, OrdineTabComeSulloSchermo)
{
    frmMain& f = Apri();
    int passi = 0;
    std::set<QString> viste;
    for (const Vista& v : Viste()) {
        SCOPED_TRACE(v.nome.toStdString());
        QWidget* radice = v.mostra(f);
        if (!radice)
            continue;
        QApplication::processEvents();
        for (QAbstractItemView* g : radice->findChildren<QAbstractItemView*>())
            g->setTabKeyNavigation(false);
        // A widget that hands its focus to a part (a tab widget to its tab
        // bar, a number box to its text) is reached as that part.
        QList<QWidget*> caselle;
        for (QWidget* w : radice->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            QWidget* parte = w;
            while (parte->focusProxy())
                parte = parte->focusProxy();
            QWidget* casella = CasellaDi(parte, radice);
            // Of a group of options one is a box: Tab reaches the one chosen,
            // the arrows the others.
            if (auto* opzione = qobject_cast<QRadioButton*>(casella); opzione && !opzione->isChecked()
                && opzione->autoExclusive()) {
                bool scelta = false;
                for (QRadioButton* altra : opzione->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                    scelta = scelta || (altra->isChecked() && altra->autoExclusive());
                if (scelta)
                    continue;
            }
            if (casella->isVisible() && casella->isEnabled() && !caselle.contains(casella))
                caselle << casella;
        }
        if (caselle.size() < 2)
            continue;
        QWidget* primo = *std::min_element(caselle.begin(), caselle.end(), [radice](QWidget* a, QWidget* b) {
            const QPoint pa = a->mapTo(radice, QPoint()), pb = b->mapTo(radice, QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        // The chain one way from the first box, until it leaves the view or comes back.
        const auto cammina = [&](Qt::Key tasto) {
            QList<QWidget*> catena;
            primo->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            // A grid whose cells Tab walks (a cell editor that closes on Tab
            // opens the next cell's) is one box, left when its cells end.
            int celle = 0;
            for (int i = 0; i < 3 * caselle.size() + 10; ++i) {
                QWidget* fuoco = QApplication::focusWidget();
                if (!fuoco)
                    break;
                QTest::keyClick(fuoco, tasto);
                QApplication::processEvents();
                QWidget* dopo = QApplication::focusWidget();
                if (!dopo || !radice->isAncestorOf(dopo))
                    break;
                QWidget* casella = CasellaDi(dopo, radice);
                if (qobject_cast<QAbstractItemView*>(casella) && casella == (catena.isEmpty() ? primo : catena.last())
                    && ++celle < 500) {
                    --i;
                    continue;
                }
                if (casella == primo || catena.contains(casella))
                    break;
                catena << casella;
            }
            return catena;
        };
        // In a dialog Tab goes round: the chain from its first box is walked
        // whole forwards, the step back to that box is the round's end.
        QList<QWidget*> indietro = radice->isWindow() ? QList<QWidget*>() : cammina(Qt::Key_Backtab);
        std::reverse(indietro.begin(), indietro.end());
        const QList<QWidget*> avanti = cammina(Qt::Key_Tab);
        QList<QWidget*> catena = indietro;
        catena << primo;
        for (QWidget* w : avanti)
            if (!catena.contains(w))
                catena << w;
        // A page's chain leaves the page at both ends: every step goes on in
        // reading order. A dialog's goes round (its first box on screen may
        // stand lower, beside a taller one): the round closed, exactly one
        // step goes back, from its last box to its first.
        std::vector<std::string> aRitroso;
        const qsizetype passiCatena = radice->isWindow() && catena.size() > 1 ? catena.size() : catena.size() - 1;
        for (qsizetype i = 0; i < passiCatena; ++i) {
            QWidget* da = catena[i];
            QWidget* a = catena[(i + 1) % catena.size()];
            if (!DopoSulloSchermo(da, a))
                aRitroso.push_back("Tab goes from " + Descrivi(da, radice) + " to " + Descrivi(a, radice));
            ++passi;
        }
        std::string passiIndietro;
        for (const std::string& riga : aRitroso)
            passiIndietro += riga + '\n';
        const std::size_t ammessi = radice->isWindow() ? 1 : 0;
        EXPECT_LE(aRitroso.size(), ammessi) << v.nome.toStdString() << ":\n" << passiIndietro;
        // Every box that holds a value (the buttons beside them may open a
        // question on the way, which ends the walk).
        for (QWidget* w : caselle) {
            const bool pulsante =
                qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w);
            if (w->isVisible() && w->isEnabled() && !pulsante)
                EXPECT_TRUE(catena.contains(w)) << v.nome.toStdString() << ": Tab never reaches " << Descrivi(w, radice);
        }
        viste.insert(v.nome);
        if (QWidget* fuoco = QApplication::focusWidget())
            fuoco->clearFocus();
    }
    EXPECT_GT(passi, 200);
    // The generator's water temperatures, where users met the fault.
    EXPECT_TRUE(viste.count(QStringLiteral("frmGeneratoreRiscaldamento metodo 1")));
    // The dialogs the pages open and the regional certificate and report pages.
    for (const char* dialogo : {"frmInfissi", "frmLimitaTrasmittanza", "frmCalcoloConduttivita", "frmOrientamentoZona",
                                "frmQuoteMillesimali", "frmImportExportStru", "frmPiemonte", "frmEmiliaRomagna",
                                "frmLex10Emilia"})
        EXPECT_TRUE(viste.count(QString::fromLatin1(dialogo))) << dialogo;
}

// Each number box of each view, of every kind (integers, decimals, signed or
// not), given the keys it refuses: a letter (every box), a minus (a box for
// no negative value), a decimal point (a box for integers). Each key is
// refused where the user sees it: a tip under the box and a message that
// names the box say why; the digits typed with it are taken.
TEST_F(CampiDiTutteLePagine, TastoRifiutatoSiVedeInOgniCasella)
{
    struct Tasto
    {
        const char* digitato; // the refused key first, then digits
        const char* accettato;
        const char* perche;
        std::function<bool(const CasellaNumerica&)> rifiuta;
    };
    const Tasto tasti[] = {
        {"x50", "50", "la casella ammette solo cifre.", [](const CasellaNumerica&) { return true; }},
        {"-50", "50", "la casella non ammette valori negativi.",
         [](const CasellaNumerica& c) { return !c.Filtro().AllowNegative(); }},
        {"5.0", "50", "la casella ammette solo numeri interi.",
         [](const CasellaNumerica& c) { return !c.Filtro().AllowDecimal(); }},
    };
    frmMain& f = Apri();
    std::map<std::string, int> provate;
    std::set<std::string> tipi;
    for (const Vista& v : Viste()) {
        SCOPED_TRACE(v.nome.toStdString());
        QWidget* radice = v.mostra(f);
        if (!radice)
            continue;
        for (CasellaNumerica* casella : Visibili<CasellaNumerica>(radice)) {
            if (!casella->isVisible() || !casella->isEnabled() || casella->isReadOnly()
                || (casella->maxLength() > 0 && casella->maxLength() < 2))
                continue;
            SCOPED_TRACE(Nome(casella).toStdString());
            const QString originale = casella->text();
            for (const Tasto& t : tasti) {
                if (!t.rifiuta(*casella))
                    continue;
                SCOPED_TRACE(t.digitato);
                PortaInVista(casella);
                QTest::mouseClick(casella, Qt::LeftButton, Qt::NoModifier, casella->rect().center());
                QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(casella, Qt::Key_Delete);
                f.MSG().ClearReportlist();
                QTest::keyClicks(casella, QString::fromLatin1(t.digitato));
                EXPECT_EQ(casella->text(), QString::fromLatin1(t.accettato));
                const QString perche = QStringLiteral("il carattere \"%1\" non è stato accettato: ")
                                           .arg(QChar::fromLatin1(t.digitato[t.digitato[0] == '5' ? 1 : 0]))
                    + QString::fromUtf8(t.perche);
                EXPECT_TRUE(QToolTip::isVisible());
                EXPECT_TRUE(QToolTip::text().contains(perche.mid(1))) << QToolTip::text().toStdString();
                ASSERT_GE(f.MSG().NumeroRighe(), 1) << "refused without a word";
                const QString riga = f.MSG().TestoRiga(f.MSG().NumeroRighe() - 1);
                // "<the box's caption>: il carattere ...".
                EXPECT_GT(riga.indexOf(QStringLiteral(": ") + perche), 0) << riga.toStdString();
                ++provate[t.digitato];
                tipi.insert(std::string(casella->Filtro().AllowNegative() ? "signed " : "")
                            + (casella->Filtro().AllowDecimal() ? "decimal" : "integer"));
            }
            if (QWidget* fuoco = QApplication::focusWidget())
                fuoco->clearFocus();
            casella->setText(originale);
        }
    }
    ChiudiDialogo();
    EXPECT_GT(provate["x50"], 100);
    EXPECT_GT(provate["-50"], 100);
    EXPECT_GT(provate["5.0"], 5);
    for (const char* tipo : {"integer", "decimal", "signed decimal"})
        EXPECT_TRUE(tipi.count(tipo)) << tipo;
}

// The generator page in the program's window under a real display server:
// the water temperatures walked with Tab, the boiler's power given "-50".
// Runs only when BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1400x900x24" \
//     test_shell --gtest_filter='CampiDiTutteLePagine.Schermata'
TEST_F(CampiDiTutteLePagine, Schermata)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Apri();
    const auto foto = [&](const QString& nome) {
        QApplication::processEvents();
        QTest::qWait(300);
        f.grab().save(cartella + QLatin1Char('/') + nome);
    };
    for (const Vista& v : Viste()) {
        if (!v.nome.startsWith(QLatin1String("frmGeneratore")))
            continue;
        QWidget* radice = v.mostra(f);
        std::cout << v.nome.toStdString() << (radice ? " shown" : " not shown") << '\n';
        if (!radice)
            continue;
        const QString metodo = QString(v.nome).replace(u' ', u'_');
        if (auto* mandata = radice->findChild<CasellaNumerica*>(QStringLiteral("txtTempMandataProgetto"));
            mandata && mandata->isVisible()) {
            PortaInVista(mandata);
            QTest::mouseClick(mandata, Qt::LeftButton, Qt::NoModifier, mandata->rect().center());
            QStringList passi{Nome(mandata)};
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                passi << Nome(CasellaDi(QApplication::focusWidget(), radice));
            }
            std::cout << v.nome.toStdString() << " Tab: " << passi.join(QStringLiteral(" -> ")).toStdString() << '\n';
            foto(QStringLiteral("tab_generatore_%1.png").arg(metodo));
        }
        CasellaNumerica* potenza = nullptr;
        for (CasellaNumerica* c : Visibili<CasellaNumerica>(radice))
            if (!potenza && !c->isReadOnly() && !c->Filtro().AllowNegative() && c->objectName().contains(QStringLiteral("Pot")))
                potenza = c;
        if (potenza) {
            PortaInVista(potenza);
            QTest::mouseClick(potenza, Qt::LeftButton, Qt::NoModifier, potenza->rect().center());
            QTest::keyClick(potenza, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(potenza, QStringLiteral("-50"));
            foto(QStringLiteral("meno_generatore_%1.png").arg(metodo));
        }
    }
}
