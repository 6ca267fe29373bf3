// The materials editor in the program: opened from the ribbon on the
// installed archive, a user material typed and saved with the user archives,
// found again after a restart in the editor and in the browser, dragged into
// the layer grid of a wall and calculated, and the wall's section drawn.
// With BRX_SCHERMATE set, pictures of the editor and of a section drawing.

#include "aiuti_shell.h"

#include "app/testi_numerici.h"
#include "components/archivio_materiali.h"
#include "document/componenti_archivio.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/materiali/frm_disegno_componente.h"
#include "input/ui/materiali/frm_materiali.h"
#include "input/ui/materiali/frm_strumenti.h"
#include "input/ui/strutture/frm_strutture.h"
#include "shell/ui/area_lavoro.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>

namespace {

// Drives the materials editor, the two browsers and the structures page of a running main window
// through their own widgets, then checks grids, XML documents and a drawn image. The text Riga
// returns for a browser row is the text Rilascia drops on a wall's grid, so one material travels
// from the editor's boxes to a calculated transmittance. Values read before the restart are kept
// outside the first block and compared with those read after it. Numbers with decimals are typed
// and compared through L, so they follow the locale's separator.
QString L(double v, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(v, QAnyStringView(formato));
}

class PaginaMateriali : public shell_test::AmbienteShell
{
protected:
    // qobject_cast gives null when the form is absent or of another class, so callers assert the
    // result before using it.
    static frmMateriali* Editor(frmMain& f)
    {
        return qobject_cast<frmMateriali*>(f.Form(QStringLiteral("frmMateriali")));
    }
    // Both browsers are the same class and differ only by form name: the flag picks the materials
    // one or the structures one.
    static frmStrumenti* Browser(frmMain& f, bool materiali)
    {
        return qobject_cast<frmStrumenti*>(
            f.Form(materiali ? QStringLiteral("frmStrumentiMateriali") : QStringLiteral("frmStrumentiStrutture")));
    }
    static void Compila(frmMateriali& m)
    {
        m.txtCodice->setText(QStringLiteral("EPSUTE"));
        m.txtDescrizione->setText(QStringLiteral("Polistirene espanso del cantiere"));
        m.txtOrigineDati->setText(QStringLiteral("Scheda del produttore"));
        m.cbocategoria->setCurrentIndex(0);
        m.cbocolore->setCurrentIndex(1);
        m.chkISO->setChecked(true);
        m.txtConduttivitaRif->setText(L(0.035, "0.000"));
        // A 10 % increase on the reference value: 0.035 x 1.10 = 0.0385, the useful conductivity
        // the test expects after saving.
        m.txtMaggiorazione->setText(QStringLiteral("10"));
        m.CboDatiDisponibiliMu->setCurrentIndex(0);
        m.txtResVaporeMu->setText(QStringLiteral("60"));
        m.txtMassaVol->setText(QStringLiteral("25"));
        m.txtCapacitaTermSpec->setText(QStringLiteral("1450"));
        m.cboCategoriaRetino->setCurrentIndex(2);
        m.cboDisponiRetino->setCurrentIndex(0);
    }
    // The browser row of a code, by walking its groups.
    static QString Riga(GrigliaArchivio* g, const QString& codice)
    {
        // The cast is unchecked: it relies on the browser's model being a QStandardItemModel.
        auto* modello = static_cast<QStandardItemModel*>(g->model());
        for (int r = 0; r < modello->rowCount(); ++r) {
            // Groups are top-level items in column 0 and the archive rows are their children, with
            // the code in column 1.
            QStandardItem* gruppo = modello->item(r, 0);
            for (int k = 0; k < gruppo->rowCount(); ++k)
                if (gruppo->child(k, 1)->text() == codice)
                    return g->RigaArchivio(modello->indexFromItem(gruppo->child(k, 1)));
        }
        // An empty string means the code was not found; the tests use it as their presence check.
        return {};
    }
    // Imitates a drag by sending the enter event and then the drop, the order Qt uses, to the
    // centre of the target. sendEvent returns only after the event is handled, so the mime data on
    // the stack outlives both.
    static void Rilascia(QWidget* bersaglio, const QString& testo)
    {
        QMimeData dati;
        dati.setText(testo);
        const QPoint p = bersaglio->rect().center();
        QDragEnterEvent entra(p, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bersaglio, &entra);
        QDropEvent rilascio(QPointF(p), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bersaglio, &rilascio);
    }
};

TEST_F(PaginaMateriali, MaterialeUtenteSalvatoTrascinatoECalcolato)
{
    // Declared outside the block because it must survive the restart, while the window reference
    // inside must not be used after it.
    QList<QString> valori;
    {
        frmMain& f = Avvia();
        f.EseguiComando(106);
        EXPECT_EQ(f.Area().PaginaSelezionata(0), 4);
        frmMateriali* m = Editor(f);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->NumeroRighe(), C().DocMateriali.NumChildrenHavingTag(QStringLiteral("Materiali")));
        // Without this, an empty archive would satisfy the row count comparison above as 0 = 0.
        ASSERT_GT(m->NumeroRighe(), 0);
        // The browsers replace the placeholders of the docks.
        ASSERT_NE(Browser(f, true), nullptr);
        ASSERT_NE(Browser(f, false), nullptr);

        m->Aggiungi();
        Compila(*m);
        m->PBSalva_Click();
        ASSERT_TRUE(m->ModificatoXMLMateriali);
        // A user material belongs to the user archive, not to the project: saving it marks the
        // archive modified and leaves the project flag alone.
        EXPECT_TRUE(f.ArchivioModificato(ArchivioUtente::MaterialiUtente));
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
        EXPECT_FALSE(Riga(Browser(f, true)->fgUtente, QStringLiteral("EPSUTE")).isEmpty());
        valori = {m->txtDescrizione->text(), m->txtConduttivitaUtile->text(), m->txtResVaporeMu->text(),
                  m->cboCategoriaRetino->TestoCorrente(), m->cbocategoria->TestoCorrente()};
        EXPECT_EQ(valori[1], L(0.0385, "0.000"));
        // This command saves the user archives: the flag drops and the material is found again
        // after the restart.
        f.EseguiComando(115);
        EXPECT_FALSE(f.ArchivioModificato(ArchivioUtente::MaterialiUtente));
    }
    frmMain& f = Riavvia();
    f.EseguiComando(106);
    frmMateriali* m = Editor(f);
    ASSERT_NE(m, nullptr);
    // Stays -1 when no row has the code, which the assertion after the loop catches before the row
    // is selected.
    int riga = -1;
    for (int r = 0; r < m->NumeroRighe(); ++r)
        if (m->Cella(r, frmMateriali::cCodice) == u"EPSUTE")
            riga = r;
    ASSERT_GE(riga, 0);
    m->SelezionaRiga(riga);
    EXPECT_EQ(m->Cella(riga, frmMateriali::cArchivio), u"Utente");
    // The outer parentheses keep the preprocessor from splitting the braced list at its commas
    // into extra macro arguments.
    EXPECT_EQ((QList<QString>{m->txtDescrizione->text(), m->txtConduttivitaUtile->text(), m->txtResVaporeMu->text(),
                              m->cboCategoriaRetino->TestoCorrente(), m->cbocategoria->TestoCorrente()}),
              valori);

    // Dragged from the browser into a wall's layer grid, and calculated.
    const QString testo = Riga(Browser(f, true)->fgUtente, QStringLiteral("EPSUTE"));
    ASSERT_FALSE(testo.isEmpty());
    f.EseguiComando(104);
    auto* s = qobject_cast<frmStrutture*>(f.Form(QStringLiteral("frmStruttureProgetto")));
    ASSERT_NE(s, nullptr);
    shell_test::AggiungiSeVuoto(*s);
    s->cboComponente->setCurrentIndex(0);
    s->txtCodice->setText(QStringLiteral("PAR"));
    s->txtDescrizione->setText(QStringLiteral("Parete isolata"));
    s->cboGiacitura->setCurrentIndex(0);
    s->txtFattoreAssorbimentoSolare1->setText(L(0.6, "0.00"));
    Rilascia(s->rptComposizione->viewport(), testo);
    // Fatal on purpose: the lines below dereference items of row 0, which exists only if the drop
    // was accepted.
    ASSERT_EQ(s->Elemento().Strati.size(), 1);
    EXPECT_EQ(s->rptComposizione->item(0, 1)->text(), u"EPSUTE");
    // The layer's thickness in metres, the 0.1 of the resistance worked out below.
    s->rptComposizione->item(0, 5)->setText(L(0.1, "0.000"));
    s->rc->item(1, 2)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(s->PBSalva_Click());
    // R = 0.1 / 0.0385 + 0.13 + 0.04 = 2.767, U = 0.361; the browser row carries
    // the conductivity with three decimals (0.039: U = 0.366).
    const XmlNode parete = C().DocStruttureProgetto.GetChildWithTag(QStringLiteral("Struttura"));
    ASSERT_TRUE(parete);
    // The band runs from 0.359 to 0.367, so it admits both 0.361 and 0.366.
    EXPECT_NEAR(ModuloC::TrasmittanzaComponente(parete, QStringLiteral("Opaco")), 0.363, 0.004);
    // The project tab of the components browser lists it.
    EXPECT_FALSE(Riga(Browser(f, false)->fgUtente, QStringLiteral("PAR")).isEmpty());

    // The wall's section: one band, the hatch chosen above.
    const QString file = frmDisegnoComponente::CreaImgStratigrafia(C(), parete);
    ASSERT_FALSE(file.isEmpty());
    const QImage disegno(file);
    // An image that failed to load is null and has size 0 x 0, so this also proves the file is
    // readable.
    EXPECT_EQ(disegno.size(), QSize(1000, 700));
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (!cartella.isEmpty()) {
        QDir().mkpath(cartella);
        QList<mDisegnoStratigrafia::StratoDisegno> strati = {
            {L(0.015, "0.000"), QStringLiteral("INTCALCE")}, {L(0.25, "0.00"), QStringLiteral("CLS2000")},
            {L(0.10, "0.00"), QStringLiteral("EPSUTE")}, {L(0.015, "0.000"), QStringLiteral("INTCALCE")}};
        frmDisegnoComponente::Immagine(C(), 0, strati).save(cartella + QStringLiteral("/stratigrafia_parete.png"));
        frmDisegnoComponente::Immagine(C(), 4, strati).save(cartella + QStringLiteral("/stratigrafia_solaio.png"));
    }
    // The drawing is written to disk and the test deletes it itself once checked.
    QFile::remove(file);
}

TEST_F(PaginaMateriali, Schermata)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    f.resize(1400, 900);
    f.move(0, 0);
    f.show();
    f.EseguiComando(106);
    frmMateriali* m = Editor(f);
    ASSERT_NE(m, nullptr);
    m->SelezionaRiga(3);
    // The dock may be missing, hence the test; raising it brings it in front of docks tabbed with
    // it.
    if (QDockWidget* d = f.Pannello(2))
        d->raise();
    Browser(f, true)->fgBase->expandAll();
    // Runs the event loop for a while, so that pending layout and painting are done before the
    // window is grabbed.
    QTest::qWait(300);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmMateriali.png")));
}

} // namespace
