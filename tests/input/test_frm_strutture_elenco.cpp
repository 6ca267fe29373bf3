// The component list of the components editor through its controls: Save
// storing what the editor shows and a new editor (a reopened project) showing
// it again, for every kind; the refused duplicate code; the list commands,
// the export to the archive, the import, the drop of a browser row, the
// search and the check icons.

#include "supporto_input.h"

#include "tests/tastiera.h"

#include "app/testi_numerici.h"
#include "components/elenco_strutture.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/strutture/frm_stru_pavimenti.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/strutture/selettore_archivio_strutture.h"
#include "input/ui/strutture/sotto_editori.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QMap>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include "input/ui/barra_pulsanti.h"
#include <functional>
#include <QLineEdit>
#include <QLabel>
#include <QTest>
#include "input/ui/strutture/editor_serramento.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include <QTableWidget>

using namespace input_test;

namespace {

QString N(double v, const char* formato)
{
    return Locale(v, formato);
}

// Every field of the editor by name: texts, choices, ticks, grid cells.
QMap<QString, QString> Campi(const frmStrutture& f)
{
    QMap<QString, QString> m;
    // The sub-editors make their controls when first needed: made here, so
    // that their fields are compared whatever kind was shown.
    f.frmSerramenti1->Prepara();
    f.frmSerramenti2->Prepara();
    f.frmStruPav->Prepara();
    for (const QLineEdit* e : f.findChildren<QLineEdit*>()) {
        // The window editors show stored numbers as numbers; their own tests
        // compare them.
        if (e->objectName().isEmpty() || e->objectName() == QLatin1String("txtCerca") || !e->parentWidget()
            || qobject_cast<const QComboBox*>(e->parentWidget()) || f.frmSerramenti1->isAncestorOf(e)
            || f.frmSerramenti2->isAncestorOf(e))
            continue;
        m.insert(e->objectName(), e->text());
    }
    for (const QComboBox* c : f.findChildren<QComboBox*>())
        if (!c->objectName().isEmpty() && !f.frmSerramenti1->isAncestorOf(c) && !f.frmSerramenti2->isAncestorOf(c))
            m.insert(c->objectName(), QString::number(c->currentIndex()) + QLatin1Char('|') + c->currentText());
    for (const QCheckBox* c : f.findChildren<QCheckBox*>())
        if (!c->objectName().isEmpty())
            m.insert(c->objectName(), QString::number(c->isChecked()));
    for (const QTableWidget* t : {f.rptComposizione, f.rc, f.vscontorno})
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (const QTableWidgetItem* i = t->item(r, c))
                    m.insert(QStringLiteral("%1[%2,%3]").arg(t->objectName()).arg(r).arg(c),
                             i->text() + QLatin1Char('|') + QString::number(i->checkState()));
    return m;
}

class ElencoStrutture : public ::testing::Test
{
protected:
    ContestoProva contesto{true};
    std::unique_ptr<frmStrutture> progetto;

    void SetUp() override
    {
        (*contesto).DocStruttureProgetto = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
        XmlNode a = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
        a.NewChild(QStringLiteral("Versione"), QStringLiteral("1.00"));
        (*contesto).DocArchivioStrutture = a;
        progetto = Nuovo(true);
    }

    std::unique_ptr<frmStrutture> Nuovo(bool diProgetto)
    {
        auto f = std::make_unique<frmStrutture>(*contesto, diProgetto);
        f->resize(1300, 900);
        // An empty list's first component, opened as the user does.
        AggiungiSeVuoto(*f);
        return f;
    }

    // The project written and read again: a new editor on the stored text.
    std::unique_ptr<frmStrutture> Riapri()
    {
        const QString testo = (*contesto).DocStruttureProgetto.GetXml();
        XmlNode d = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
        EXPECT_TRUE(d.LoadXml(testo));
        (*contesto).DocStruttureProgetto = d;
        return Nuovo(true);
    }

    static int Riga(const frmStrutture& f, const QString& codice)
    {
        for (int r = 0; r < f.RigheMostrate(); ++r)
            if (f.CodiceRiga(r) == codice)
                return r;
        return -1;
    }

    static void Seleziona(frmStrutture& f, const QString& codice)
    {
        const int r = Riga(f, codice);
        ASSERT_GE(r, 0) << codice.toStdString();
        f.rptStrutture->setCurrentIndex(f.rptStrutture->model()->index(r, 0));
    }

    static void Nuovo(frmStrutture& f, int tipo, const QString& codice, const QString& descrizione)
    {
        // A blank row focused is the new component's; otherwise one is added.
        if (!f.CodiceRiga(f.RigaCorrente()).isEmpty())
            f.btnGrid->Clic(PannelloAttivita::Aggiungi);
        f.cboComponente->setCurrentIndex(tipo);
        f.txtCodice->setText(codice);
        f.txtDescrizione->setText(descrizione);
        f.txtDescrizione1->setText(descrizione + QStringLiteral(" (nota)"));
    }

    struct Caso
    {
        QString codice;
        std::function<void(frmStrutture&)> compila;
    };

    // One component of each kind typed in the editor, as a user fills it.
    static std::vector<Caso> OgniTipo()
    {
        return {
            {QStringLiteral("M30"),
             [](frmStrutture& f) {
                 Nuovo(f, TipoStruttura::Opaco, QStringLiteral("M30"), QStringLiteral("Muratura"));
                 f.cboGiacitura->setCurrentIndex(0);
                 f.txtFattoreAssorbimentoSolare1->setText(N(0.6, "0.00"));
                 // No irradiance threshold: the periodic check comes ticked; not asked here.
                 f.rc->item(1, 2)->setCheckState(Qt::Unchecked);
                 f.rptComposizione->setRowCount(2);
                 // Materials defined in place: the context has no materials archive.
                 const QStringList strati[2] = {
                     {QString(), QStringLiteral("#INT01"), QStringLiteral("Intonaco di calce"), QStringLiteral("Si"),
                      N(0.7, "0.000"), N(0.015, "0.000"), QString(), N(1400, "0"), N(1000, "0"), QStringLiteral("10")},
                     {QString(), QStringLiteral("#LAT30"), QStringLiteral("Laterizio"), QStringLiteral("No"),
                      N(0.25, "0.000"), N(0.3, "0.000"), QString(), N(800, "0"), N(840, "0"), QStringLiteral("7")}};
                 for (int r = 0; r < 2; ++r)
                     for (int c = 0; c < 10; ++c)
                         f.rptComposizione->setItem(r, c, new QTableWidgetItem(strati[r].at(c)));
             }},
            {QStringLiteral("F1"),
             [](frmStrutture& f) {
                 Nuovo(f, TipoStruttura::Trasparente, QStringLiteral("F1"), QStringLiteral("Finestra"));
                 f.cboGiacitura->setCurrentIndex(0);
                 f.cboTipoSerramento->setCurrentIndex(1);
                 // Each window of the double window: one 4 mm pane of 1 m².
                 for (frmSerramenti* s : {f.frmSerramenti1, f.frmSerramenti2}) {
                     auto* e = qobject_cast<EditorSerramento*>(s);
                     ASSERT_NE(e, nullptr);
                     e->cboNumLastre->setCurrentIndex(0);
                     e->txtAg->setText(QStringLiteral("1"));
                     e->ConfermaCellaVetri(1, 4, QStringLiteral("4"));
                 }
                 f.cboTipoVetro->setCurrentIndex(1);
                 f.txtDistanzaTelai->setText(N(0.12, "0.00"));
                 f.fpTapparelle->setChecked(true);
                 f.cboOrigineDatiTapparelle->setCurrentIndex(1);
                 f.txtDR->setText(N(0.15, "0.00"));
             }},
            {QStringLiteral("PT1"),
             [](frmStrutture& f) {
                 Nuovo(f, TipoStruttura::PonteTermico, QStringLiteral("PT1"), QStringLiteral("Angolo"));
                 f.cboOrigineDatiPonteTermico->setCurrentIndex(1);
                 f.TxtTrasmittanzaPT->setText(N(0.25, "0.000"));
             }},
            {QStringLiteral("CAS"),
             [](frmStrutture& f) {
                 Nuovo(f, TipoStruttura::Speciale, QStringLiteral("CAS"), QStringLiteral("Cassonetto"));
                 f.cboSpeciali->setCurrentIndex(TipoStruttura::Cassonetto);
                 f.txtFattoreAssorbimentoSolare1->setText(N(0.6, "0.00"));
                 f.cboOriginecassonetti->setCurrentIndex(1);
                 f.txtTrasmittanzaCass->setText(N(1.5, "0.000"));
             }},
            {QStringLiteral("PAV"),
             [](frmStrutture& f) {
                 Nuovo(f, TipoStruttura::Speciale, QStringLiteral("PAV"), QStringLiteral("Pavimento"));
                 f.cboSpeciali->setCurrentIndex(TipoStruttura::Pavimento);
                 f.cboTipoPavimento->setCurrentIndex(0);
                 // A slab typed by hand: the floor editor checks its boxes.
                 auto* e = dynamic_cast<frmStruPavimentiEditor*>(f.frmStruPav);
                 ASSERT_NE(e, nullptr);
                 e->cboOrigineDatiOR->setCurrentIndex(1);
                 e->cboOrigineDatiVE->setCurrentIndex(1);
                 e->Casella(CampoPavimento::AreaPav)->setText(N(50, "0"));
                 e->Casella(CampoPavimento::PerimetroPav)->setText(N(30, "0"));
                 e->Casella(CampoPavimento::SpessoreMuroVE)->setText(N(0.3, "0.0"));
                 // Empty boxes come back as 0: every stored box is filled.
                 for (CampoPavimento c : {CampoPavimento::RsiOR, CampoPavimento::RsiVE})
                     e->Casella(c)->setText(N(0.17, "0.00"));
                 for (CampoPavimento c : {CampoPavimento::RseOR, CampoPavimento::RseVE})
                     e->Casella(c)->setText(N(0.04, "0.00"));
                 for (CampoPavimento c : {CampoPavimento::CapTermicaOR, CampoPavimento::CapTermicaVE})
                     e->Casella(c)->setText(N(60, "0"));
                 e->Casella(CampoPavimento::ResPavimento)->setText(N(2, "0"));
             }},
        };
    }
};

// One component of each kind typed, saved, the project reopened: the list
// and every field of the editor come back as they were.
TEST_F(ElencoStrutture, OgniTipoSalvatoERiapertoTornaComeEra)
{
    frmStrutture& p = *progetto;
    const std::vector<Caso> casi = OgniTipo();
    QMap<QString, QMap<QString, QString>> visti;
    for (const Caso& c : casi) {
        c.compila(p);
        const bool salvato = p.PBSalva_Click();
        EXPECT_TRUE(salvato) << c.codice.toStdString() << ": " << QStringList(contesto.messaggi.Testi()).join(QStringLiteral(" / ")).toStdString();
        contesto.messaggi.ClearReportlist();
        visti.insert(c.codice, Campi(p));
        EXPECT_EQ(p.CodiceRiga(p.RigaCorrente()), c.codice);
    }
    EXPECT_EQ(mElencoStrutture::Codici((*contesto).DocStruttureProgetto),
              (QStringList{QStringLiteral("M30"), QStringLiteral("F1"), QStringLiteral("PT1"), QStringLiteral("CAS"),
                           QStringLiteral("PAV")}));

    std::unique_ptr<frmStrutture> r = Riapri();
    ASSERT_EQ(r->RigheMostrate(), 5);
    EXPECT_EQ(r->CodiceRiga(0), QStringLiteral("M30"));
    EXPECT_EQ(r->rptStrutture->model()->index(3, 3).data().toString(), QStringLiteral("Cassonetto"));
    EXPECT_EQ(r->rptStrutture->model()->index(3, 4).data().toString(), N(1.5, "0.000"));
    for (const Caso& c : casi) {
        Seleziona(*r, c.codice);
        const QMap<QString, QString> dopo = Campi(*r);
        const QMap<QString, QString>& prima = visti[c.codice];
        for (auto it = prima.begin(); it != prima.end(); ++it) {
            // The layers' material columns are read again from the materials
            // archive by code (this context has none): the codes come back.
            if (it.key().startsWith(QLatin1String("rptComposizione")) && !it.key().endsWith(QLatin1String(",1]")))
                continue;
            EXPECT_EQ(dopo.value(it.key()), it.value()) << c.codice.toStdString() << " " << it.key().toStdString();
        }
    }
    EXPECT_TRUE(contesto.messaggi.Testi(TipoMessaggio::Errore).isEmpty());
}

namespace {

// Every widget under a page by its path of names (the class and its place
// among its siblings where it has none): what it shows, whether it is hidden
// or enabled, and how Tab and clicks reach it.
QMap<QString, QString> StatoWidget(const QWidget& radice)
{
    QMap<QString, QString> m;
    std::function<void(const QWidget*, const QString&)> visita = [&](const QWidget* w, const QString& percorso) {
        QString v = QStringLiteral("%1 %2 %3|").arg(w->isHidden()).arg(w->isEnabled()).arg(int(w->focusPolicy()));
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            v += e->text();
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            v += QString::number(c->currentIndex()) + QLatin1Char(' ') + c->currentText();
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            v += QString::number(b->isChecked()) + QLatin1Char(' ') + b->text();
        else if (const auto* g = qobject_cast<const QGroupBox*>(w))
            v += QString::number(g->isChecked()) + QLatin1Char(' ') + g->title();
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            v += l->text();
        else if (const auto* t = qobject_cast<const QTableWidget*>(w))
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (const QTableWidgetItem* i = t->item(r, c))
                        v += QStringLiteral("[%1,%2]%3 %4").arg(r).arg(c).arg(i->text()).arg(int(i->checkState()));
        m.insert(percorso, v);
        QHash<QString, int> contati;
        for (const QObject* o : w->children()) {
            const auto* figlio = qobject_cast<const QWidget*>(o);
            if (!figlio || figlio->isWindow())
                continue;
            const QString nome = figlio->objectName().isEmpty() ? QString::fromLatin1(figlio->metaObject()->className())
                                                                : figlio->objectName();
            visita(figlio, percorso + QLatin1Char('/') + nome + QLatin1Char('#') + QString::number(contati[nome]++));
        }
    };
    visita(&radice, QStringLiteral("."));
    return m;
}

} // namespace

// The window and floor editors make their controls when first needed. Each
// stored component, shown after every other one, in a page whose
// sub-editors were made at once and in one whose were made late: the same
// page widget by widget, the same values named by the choice guard, the same
// stored bytes, and a key typed into a sub-editor made late marks the
// component edited as in the other.
TEST_F(ElencoStrutture, SottoEditoriFattiTardiComeFattiSubito)
{
    for (const Caso& c : OgniTipo()) {
        c.compila(*progetto);
        ASSERT_TRUE(progetto->PBSalva_Click()) << c.codice.toStdString();
    }
    const QString salvato = (*contesto).DocStruttureProgetto.GetXml();
    const QStringList codici = mElencoStrutture::Codici((*contesto).DocStruttureProgetto);
    ASSERT_EQ(codici.size(), int(OgniTipo().size()));

    struct Pagina
    {
        ContestoProva* contesto = nullptr;
        std::unique_ptr<frmStrutture> f;
    };
    // One context for each way, its documents given afresh to each page.
    ContestoProva contestoSubito(true), contestoTardi(true);
    const auto apri = [&](bool subito) {
        Pagina p;
        p.contesto = subito ? &contestoSubito : &contestoTardi;
        XmlNode d = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
        EXPECT_TRUE(d.LoadXml(salvato));
        (**p.contesto).DocStruttureProgetto = d;
        (**p.contesto).DocArchivioStrutture = (*contesto).DocArchivioStrutture.Clone();
        if (subito) {
            mSottoEditoriStrutture::CreaSerramenti = [](QWidget* g) -> frmSerramenti* { return new EditorSerramento(g); };
            mSottoEditoriStrutture::CreaStruPavimenti = [](QWidget* g) -> frmStruPavimenti* {
                return new frmStruPavimentiEditor(dynamic_cast<PaginaInput&>(*g).Contesto(), g);
            };
        }
        p.f = std::make_unique<frmStrutture>(**p.contesto, true);
        mSottoEditoriStrutture::CreaSerramenti = nullptr;
        mSottoEditoriStrutture::CreaStruPavimenti = nullptr;
        p.f->resize(1300, 900);
        return p;
    };
    for (const QString& codice : codici) {
        SCOPED_TRACE(codice.toStdString());
        Pagina subito = apri(true);
        Pagina tardi = apri(false);
        ASSERT_TRUE(qobject_cast<EditorSerramento*>(subito.f->frmSerramenti1)->Pronto());
        for (Pagina* p : {&subito, &tardi}) {
            for (const QString& altro : codici)
                if (altro != codice)
                    Seleziona(*p->f, altro);
            Seleziona(*p->f, codice);
        }
        EXPECT_EQ(tardi.f->ValoriMostrati(), subito.f->ValoriMostrati());
        for (frmStrutture* f : {subito.f.get(), tardi.f.get()}) {
            f->frmSerramenti1->Prepara();
            f->frmSerramenti2->Prepara();
            f->frmStruPav->Prepara();
        }
        const QMap<QString, QString> attesi = StatoWidget(*subito.f);
        const QMap<QString, QString> visti = StatoWidget(*tardi.f);
        int diversi = 0;
        for (auto it = attesi.begin(); it != attesi.end() && diversi < 10; ++it)
            if (visti.value(it.key(), QStringLiteral("(manca)")) != it.value()) {
                ++diversi;
                ADD_FAILURE() << it.key().toStdString() << ": " << visti.value(it.key(), QStringLiteral("(manca)")).toStdString()
                              << " where made at once: " << it.value().toStdString();
            }
        EXPECT_EQ(visti.size(), attesi.size());

        ASSERT_TRUE(subito.f->PBSalva_Click());
        ASSERT_TRUE(tardi.f->PBSalva_Click());
        EXPECT_EQ((**tardi.contesto).DocStruttureProgetto.GetXml(), (**subito.contesto).DocStruttureProgetto.GetXml());

        for (Pagina* p : {&subito, &tardi}) {
            auto* e = qobject_cast<EditorSerramento*>(p->f->frmSerramenti1);
            ASSERT_NE(e, nullptr);
            QTest::keyClicks(e->txtAg, QStringLiteral("1"));
            EXPECT_TRUE(p->f->ModificheNonSalvate()) << (p == &subito ? "made at once" : "made late");
        }
    }
}

TEST_F(ElencoStrutture, CodiceGiaEsistenteRifiutatoERinomina)
{
    frmStrutture& p = *progetto;
    for (const char* codice : {"PT1", "PT2"}) {
        Nuovo(p, TipoStruttura::PonteTermico, QString::fromLatin1(codice), QStringLiteral("Ponte"));
        p.cboOrigineDatiPonteTermico->setCurrentIndex(1);
        p.TxtTrasmittanzaPT->setText(N(0.1, "0.000"));
        ASSERT_TRUE(p.PBSalva_Click());
    }
    const QString prima = (*contesto).DocStruttureProgetto.GetXml();
    // A new component with a taken code.
    Nuovo(p, TipoStruttura::PonteTermico, QStringLiteral("PT1"), QStringLiteral("Altro"));
    p.cboOrigineDatiPonteTermico->setCurrentIndex(1);
    p.TxtTrasmittanzaPT->setText(N(0.1, "0.000"));
    EXPECT_FALSE(p.PBSalva_Click());
    EXPECT_EQ(contesto.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{QStringLiteral("Codice componente già esistente!")});
    EXPECT_EQ((*contesto).DocStruttureProgetto.GetXml(), prima);
    // An existing one given the other's code.
    contesto.messaggi.ClearReportlist();
    p.btnGrid->Clic(PannelloAttivita::Elimina); // the blank row
    Seleziona(p, QStringLiteral("PT2"));
    p.txtCodice->setText(QStringLiteral("PT1"));
    EXPECT_FALSE(p.PBSalva_Click());
    EXPECT_EQ(contesto.messaggi.Numero(), 1);
    // ... and a free code: the element keeps its place and is renamed.
    p.txtCodice->setText(QStringLiteral("PT9"));
    EXPECT_TRUE(p.PBSalva_Click());
    EXPECT_EQ(mElencoStrutture::Codici((*contesto).DocStruttureProgetto),
              (QStringList{QStringLiteral("PT1"), QStringLiteral("PT9")}));
    EXPECT_EQ(p.CodiceRiga(1), QStringLiteral("PT9"));

    // A row whose element is gone: stored as new, and said so.
    mElencoStrutture::EliminaComponente((*contesto).DocStruttureProgetto, QStringLiteral("PT9"));
    contesto.messaggi.ClearReportlist();
    EXPECT_TRUE(p.PBSalva_Click());
    EXPECT_EQ(contesto.messaggi.Testi(TipoMessaggio::Avviso).size(), 1);
    EXPECT_EQ(mElencoStrutture::Codici((*contesto).DocStruttureProgetto),
              (QStringList{QStringLiteral("PT1"), QStringLiteral("PT9")}));
}

TEST_F(ElencoStrutture, ComandiDellElenco)
{
    {
        // An empty list shows no row, its panel closed until "Aggiungi" (the
        // fixture's editor shows the row it made), OK storing nothing.
        frmStrutture vuoto(*contesto, true);
        EXPECT_EQ(vuoto.RigheMostrate(), 0);
        EXPECT_FALSE(vuoto.txtCodice->isEnabled());
        EXPECT_TRUE(vuoto.PBSalva_Click());
        EXPECT_EQ(vuoto.RigheMostrate(), 0);
        for (const int comando : {PannelloAttivita::Elimina, PannelloAttivita::Duplica, PannelloAttivita::Esporta})
            EXPECT_FALSE(vuoto.btnGrid->Abilitato(comando)) << comando;
    }
    frmStrutture& p = *progetto;
    for (const char* codice : {"A", "B"}) {
        if (p.CodiceRiga(p.RigaCorrente()).isEmpty())
            p.cboComponente->setCurrentIndex(TipoStruttura::PonteTermico);
        else
            Nuovo(p, TipoStruttura::PonteTermico, {}, {});
        p.txtCodice->setText(QString::fromLatin1(codice));
        p.txtDescrizione->setText(QStringLiteral("Ponte ") + QString::fromLatin1(codice));
        p.cboOrigineDatiPonteTermico->setCurrentIndex(1);
        p.TxtTrasmittanzaPT->setText(N(0.1, "0.000"));
        ASSERT_TRUE(p.PBSalva_Click());
    }
    EXPECT_TRUE(p.btnGrid->Abilitato(PannelloAttivita::Duplica));
    // Duplicate: a free code, appended, loaded.
    Seleziona(p, QStringLiteral("A"));
    p.btnGrid->Clic(PannelloAttivita::Duplica);
    EXPECT_EQ(p.CodiceRiga(2), QStringLiteral("===(001)"));
    EXPECT_EQ(p.RigaCorrente(), 2);
    EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("Ponte A"));
    // Move up: document and rows together, the moved component stays shown.
    p.btnGrid->Clic(PannelloAttivita::SpostaSu);
    EXPECT_EQ(mElencoStrutture::Codici((*contesto).DocStruttureProgetto),
              (QStringList{QStringLiteral("A"), QStringLiteral("===(001)"), QStringLiteral("B")}));
    EXPECT_EQ(p.CodiceRiga(1), QStringLiteral("===(001)"));
    EXPECT_EQ(p.RigaCorrente(), 1);
    Seleziona(p, QStringLiteral("A"));
    p.btnGrid->Clic(PannelloAttivita::SpostaSu); // first row: nothing
    EXPECT_EQ(p.CodiceRiga(0), QStringLiteral("A"));
    // Delete asks, and a refusal keeps everything.
    contesto.dialoghi.Si = false;
    p.btnGrid->Clic(PannelloAttivita::Elimina);
    EXPECT_EQ(p.RigheMostrate(), 3);
    contesto.dialoghi.Si = true;
    Seleziona(p, QStringLiteral("B"));
    p.btnGrid->Clic(PannelloAttivita::Elimina);
    EXPECT_EQ(mElencoStrutture::Codici((*contesto).DocStruttureProgetto),
              (QStringList{QStringLiteral("A"), QStringLiteral("===(001)")}));
    EXPECT_EQ(p.CodiceRiga(p.RigaCorrente()), QStringLiteral("===(001)"));
    // A component the zones still name: the question says where.
    p.RiferimentiComponente = [](const QString& c) {
        return c == QLatin1String("A") ? QStringList{QStringLiteral("Zona 1: Opachi")} : QStringList{};
    };
    Seleziona(p, QStringLiteral("A"));
    contesto.dialoghi.Si = false;
    p.btnGrid->Clic(PannelloAttivita::Elimina);
    ASSERT_FALSE(contesto.dialoghi.Richieste.isEmpty());
    EXPECT_TRUE(contesto.dialoghi.Richieste.last().testo.contains(QStringLiteral("Zona 1: Opachi")));
    EXPECT_EQ(p.RigheMostrate(), 2);
    // Clear: no row left, the panel blank and closed until "Aggiungi".
    contesto.dialoghi.Si = true;
    p.btnGrid->Clic(PannelloAttivita::Azzera);
    EXPECT_EQ(p.RigheMostrate(), 0);
    EXPECT_TRUE(p.txtCodice->text().isEmpty());
    EXPECT_FALSE(p.txtCodice->isEnabled());
    EXPECT_FALSE(p.btnGrid->Voce(PannelloAttivita::Elimina)->isEnabled());
    EXPECT_TRUE(mElencoStrutture::Codici((*contesto).DocStruttureProgetto).isEmpty());
}

// "Aggiungi" twice makes one blank row, not two; left blank for another row
// it goes; the document never gets a component for it.
TEST_F(ElencoStrutture, RigaAggiuntaELasciataVuotaSparisce)
{
    frmStrutture& p = *progetto;
    p.cboComponente->setCurrentIndex(TipoStruttura::PonteTermico);
    p.txtCodice->setText(QStringLiteral("A"));
    p.txtDescrizione->setText(QStringLiteral("Ponte A"));
    p.cboOrigineDatiPonteTermico->setCurrentIndex(1);
    p.TxtTrasmittanzaPT->setText(N(0.1, "0.000"));
    ASSERT_TRUE(p.PBSalva_Click());
    ASSERT_EQ(p.RigheMostrate(), 1);
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    ASSERT_EQ(p.RigheMostrate(), 2);
    EXPECT_EQ(p.RigaCorrente(), 1);
    EXPECT_TRUE(p.CodiceRiga(1).isEmpty());
    Seleziona(p, QStringLiteral("A"));
    QCoreApplication::processEvents();
    EXPECT_EQ(p.RigheMostrate(), 1);
    EXPECT_EQ(p.CodiceRiga(p.RigaCorrente()), QStringLiteral("A"));
    EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("Ponte A"));
    EXPECT_EQ(mElencoStrutture::Codici((*contesto).DocStruttureProgetto), QStringList{QStringLiteral("A")});
    // The last component deleted: no row left either.
    p.btnGrid->Clic(PannelloAttivita::Elimina);
    EXPECT_EQ(p.RigheMostrate(), 0);
    EXPECT_TRUE(mElencoStrutture::Codici((*contesto).DocStruttureProgetto).isEmpty());
}

TEST_F(ElencoStrutture, RicercaFiltraLeRighe)
{
    frmStrutture& p = *progetto;
    for (const char* codice : {"MURO1", "MURO2", "TETTO"}) {
        if (!p.CodiceRiga(p.RigaCorrente()).isEmpty())
            p.btnGrid->Clic(PannelloAttivita::Aggiungi);
        p.cboComponente->setCurrentIndex(TipoStruttura::PonteTermico);
        p.txtCodice->setText(QString::fromLatin1(codice));
        p.txtDescrizione->setText(QStringLiteral("Elemento ") + QString::fromLatin1(codice));
        p.cboOrigineDatiPonteTermico->setCurrentIndex(1);
        p.TxtTrasmittanzaPT->setText(N(0.1, "0.000"));
        ASSERT_TRUE(p.PBSalva_Click());
    }
    // The italic "Cerca" filters nothing.
    EXPECT_TRUE(p.txtCerca->font().italic());
    EXPECT_EQ(p.txtCerca->text(), QStringLiteral("Cerca"));
    MostraAttiva(p);
    QTest::mouseClick(p.txtCerca, Qt::LeftButton);
    EXPECT_FALSE(p.txtCerca->font().italic());
    QTest::keyClicks(p.txtCerca, QStringLiteral("muro"));
    EXPECT_EQ(p.RigheMostrate(), 2);
    EXPECT_TRUE(p.PbIcs->isVisible());
    p.txtCerca->setText(QStringLiteral("nulla"));
    EXPECT_EQ(p.RigheMostrate(), 0);
    EXPECT_FALSE(p.crnPulsanti()->btnSalva->isEnabled());
    p.PbIcs->click();
    EXPECT_EQ(p.RigheMostrate(), 3);
    EXPECT_TRUE(p.txtCerca->font().italic());
}

TEST_F(ElencoStrutture, EsportaImportaETrascina)
{
    frmStrutture& p = *progetto;
    std::unique_ptr<frmStrutture> a = Nuovo(false);
    p.EditorArchivio = [&a] { return a.get(); };
    int archivioSegnato = 0;
    a->ArchivioModificato = [&] { ++archivioSegnato; };
    Nuovo(p, TipoStruttura::PonteTermico, QStringLiteral("PT1"), QStringLiteral("Angolo"));
    p.cboOrigineDatiPonteTermico->setCurrentIndex(1);
    p.TxtTrasmittanzaPT->setText(N(0.3, "0.000"));
    p.rc->item(1, 0)->setCheckState(Qt::Checked);
    // The transmittance check runs at save: it needs the site's zone.
    (*contesto).DocValoriClimatici = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    (*contesto).DocValoriClimatici.NewChild(QStringLiteral("Zona_Climatica"), QStringLiteral("E"));
    ASSERT_TRUE(p.PBSalva_Click());
    ASSERT_TRUE(p.btnGrid->Abilitato(PannelloAttivita::Esporta));

    // The picker: a taken or empty code is refused with its message.
    EXPECT_TRUE(mSelettoreArchivioStrutture::ControllaCodice(*contesto, QStringLiteral("  ")).isEmpty());
    EXPECT_EQ(contesto.messaggi.Testi(TipoMessaggio::Errore).last(), QStringLiteral("Inserire il codice del componente!"));
    QString risposta = QStringLiteral("PT<A>");
    p.ScegliCodiceArchivio = [&](bool esportazione) { return esportazione ? risposta : QStringLiteral("PT<A>"); };
    p.btnGrid->Clic(PannelloAttivita::Esporta);
    const XmlNode esportato = mElencoStrutture::Trova((*contesto).DocArchivioStrutture, QStringLiteral("PT<A>"));
    ASSERT_TRUE(esportato);
    EXPECT_FALSE(esportato.GetChildWithTag(QStringLiteral("Dati_Componente")).GetChildWithTag(QStringLiteral("Verifiche")));
    EXPECT_EQ((*contesto).DocArchivioStrutture.GetRoot().GetChild(0).GetTag(), QStringLiteral("Versione"));
    EXPECT_EQ(a->CodiceRiga(a->RigaCorrente()), QStringLiteral("PT<A>"));
    EXPECT_EQ(a->txtDescrizione->text(), QStringLiteral("Angolo"));
    EXPECT_GE(archivioSegnato, 1);
    ASSERT_FALSE(contesto.dialoghi.Richieste.isEmpty());
    EXPECT_TRUE(contesto.dialoghi.Richieste.last().testo.endsWith(QStringLiteral("PT&#x003c;A&#x003e;")));
    EXPECT_EQ(mSelettoreArchivioStrutture::ControllaCodice(*contesto, QStringLiteral(" pt<a> ")), QString());
    EXPECT_TRUE(contesto.messaggi.Testi(TipoMessaggio::Errore).last().contains(QStringLiteral("PT<A> è già presente")));

    // Import into a new component: the archive's code goes into the empty box.
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    p.btnImporta->click();
    EXPECT_EQ(p.txtCodice->text(), QStringLiteral("PT<A>"));
    EXPECT_EQ(p.cboComponente->currentIndex(), TipoStruttura::PonteTermico);
    EXPECT_EQ(p.TxtTrasmittanzaPT->text(), N(0.3, "0.000"));
    // ... and a code typed first stays.
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    p.txtCodice->setText(QStringLiteral("MIO"));
    p.btnImporta->click();
    EXPECT_EQ(p.txtCodice->text(), QStringLiteral("MIO"));
    EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("Angolo"));

    // Drop: a row of the archive tab loads, any other text does nothing.
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    EXPECT_FALSE(p.RilasciaSuCodice(QStringLiteral("Ponte termico\tPT<A>\tAngolo\t0,300\tStrutture\tProgetto")));
    EXPECT_TRUE(p.txtCodice->text().isEmpty());
    EXPECT_TRUE(p.RilasciaSuCodice(QStringLiteral("Ponte termico\tpt<a>\tAngolo\t0,300\tStrutture\tBase")));
    EXPECT_EQ(p.txtCodice->text(), QStringLiteral("PT<A>"));
    EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("Angolo"));
}

TEST_F(ElencoStrutture, IconeDelleVerificheNellElenco)
{
    XmlNode doc = (*contesto).DocStruttureProgetto;
    XmlNode s = doc.GetRoot().NewChild(QStringLiteral("Struttura"));
    s.AddAttribute(QStringLiteral("id"), QStringLiteral("M1"));
    s.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Muro"));
    XmlNode t = s.NewChild(QStringLiteral("Tipo_Di_Componente"));
    t.NewChild(QStringLiteral("Codice"), QStringLiteral("1"));
    t.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Opaco"));
    XmlNode d = s.NewChild(QStringLiteral("Dati_Componente"));
    XmlNode v = d.NewChild(QStringLiteral("Verifiche"));
    v.NewChild(QStringLiteral("Trasmittanza_Termica"), QStringLiteral("True"));
    v.NewChild(QStringLiteral("Massa"), QStringLiteral("True"));
    v.NewChild(QStringLiteral("Sfasamento"), QStringLiteral("False"));
    v.NewChild(QStringLiteral("Verifica_Igrometrica"), QStringLiteral("True"));
    XmlNode o = d.NewChild(QStringLiteral("Output"));
    o.NewChild(QStringLiteral("Verifica_Trasmittanza")).NewChild(QStringLiteral("Verifica"), QStringLiteral("Positiva"));
    XmlNode ig = d.NewChild(QStringLiteral("Verifica_Igrometrica"));
    ig.NewChild(QStringLiteral("Condensa_Superficiale")).NewChild(QStringLiteral("Esito")).NewChild(QStringLiteral("Verifica"), QStringLiteral("Negativa"));

    const auto r = mElencoStrutture::RigaDi(s, true);
    using I = mElencoStrutture::RigaElencoStrutture::Icona;
    EXPECT_EQ(r.Icone[5], I::Positiva);
    EXPECT_EQ(r.Suggerimenti[5], QStringLiteral("Verifica positiva"));
    EXPECT_EQ(r.Icone[6], I::NonRichiesta); // ticked, no outcome
    EXPECT_EQ(r.Testi[7], QStringLiteral("-"));
    EXPECT_EQ(r.Icone[8], I::Negativa);
    EXPECT_EQ(r.Icone[9], I::NonRichiesta);
    // Transmittance ticked without outcome: an empty cell.
    o.RemoveChild(QStringLiteral("Verifica_Trasmittanza"));
    EXPECT_EQ(mElencoStrutture::RigaDi(s, true).Icone[5], I::Nessuna);
    // The archive has no check cells.
    EXPECT_TRUE(mElencoStrutture::RigaDi(s, false).Testi[5].isEmpty());
    // The U column: the figure the component holds, none when it holds none.
    EXPECT_EQ(mElencoStrutture::RigaDi(s, true).Testi[4], QString());
    o.NewChild(QStringLiteral("Trasmittanza_Termica"), QStringLiteral("0.35"));
    EXPECT_EQ(mElencoStrutture::RigaDi(s, true).Testi[4], mGlobal::FormattaNumeroLocale(0.35, "0.000"));
    o.UpdateChildContent(QStringLiteral("Trasmittanza_Termica"), QStringLiteral("0"));
    EXPECT_EQ(mElencoStrutture::RigaDi(s, true).Testi[4], mGlobal::FormattaNumeroLocale(0.0, "0.000"));
    // A window typed by hand and not yet aligned: no total with its closures,
    // the Uw of its frame stored; then its U once computed.
    XmlNode finestra = XmlNode::NuovoDocumento(QStringLiteral("Struttura"));
    finestra.AddAttribute(QStringLiteral("id"), QStringLiteral("FIN1"));
    XmlNode tf = finestra.NewChild(QStringLiteral("Tipo_Di_Componente"));
    tf.NewChild(QStringLiteral("Codice"), QStringLiteral("2"));
    tf.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Trasparente"));
    XmlNode of = finestra.NewChild(QStringLiteral("Dati_Componente")).NewChild(QStringLiteral("Output"));
    of.NewChild(QStringLiteral("Trasmittanza_Totale"));
    of.NewChild(QStringLiteral("Serramento")).NewChild(QStringLiteral("Kw"), QStringLiteral("1.600"));
    for (const bool progetto : {true, false})
        EXPECT_EQ(mElencoStrutture::RigaDi(finestra, progetto).Testi[4], mGlobal::FormattaNumeroLocale(1.6, "0.000"));
    of.UpdateChildContent(QStringLiteral("Trasmittanza_Totale"), QStringLiteral("1.450"));
    EXPECT_EQ(mElencoStrutture::RigaDi(finestra, true).Testi[4], mGlobal::FormattaNumeroLocale(1.45, "0.000"));

    std::unique_ptr<frmStrutture> p = Nuovo(true);
    EXPECT_EQ(p->RigheMostrate(), 1);
    EXPECT_EQ(p->txtDescrizione->text(), QStringLiteral("Muro"));
    EXPECT_FALSE(p->rptStrutture->isColumnHidden(9));
    std::unique_ptr<frmStrutture> a = Nuovo(false);
    EXPECT_TRUE(a->rptStrutture->isColumnHidden(5));
    EXPECT_EQ(a->rptStrutture->model()->columnCount(), 10);
}

TEST_F(ElencoStrutture, RiferimentiEMarkup)
{
    XmlNode zone = XmlNode::NuovoDocumento(QStringLiteral("Zone"));
    XmlNode z = zone.NewChild(QStringLiteral("Zona"));
    z.NewChild(QStringLiteral("Nome"), QStringLiteral("Piano terra"));
    XmlNode op = z.NewChild(QStringLiteral("Involucro")).NewChild(QStringLiteral("Opachi"));
    op.NewChild(QStringLiteral("Opaco")).NewChild(QStringLiteral("Codice_Struttura"), QStringLiteral("M1"));
    op.NewChild(QStringLiteral("Opaco")).NewChild(QStringLiteral("Codice_Struttura"), QStringLiteral("M12"));
    EXPECT_EQ(mElencoStrutture::Riferimenti(zone, QStringLiteral("M1")), QStringList{QStringLiteral("Zona Piano terra: Opachi")});
    EXPECT_TRUE(mElencoStrutture::Riferimenti(zone, QStringLiteral("M2")).isEmpty());

    // The zones document names a zone by its "id": the warning names it.
    XmlNode z2 = zone.NewChild(QStringLiteral("Zona"));
    z2.AddAttribute(QStringLiteral("id"), QStringLiteral("Soggiorno"));
    z2.NewChild(QStringLiteral("Involucro"))
        .NewChild(QStringLiteral("Trasparenti"))
        .NewChild(QStringLiteral("Trasparente"))
        .NewChild(QStringLiteral("Codice_Struttura"), QStringLiteral("F1"));
    EXPECT_EQ(mElencoStrutture::Riferimenti(zone, QStringLiteral("F1")),
              QStringList{QStringLiteral("Zona Soggiorno: Trasparenti")});
    EXPECT_EQ(mElencoStrutture::ProteggiMarkup(QStringLiteral("a<b>&'\"")),
              QStringLiteral("a&#x003c;b&#x003e;&#x0026;&#x0027;&#x0022;"));
}

} // namespace

namespace {

// Answers the question about unsaved edits with one chosen button.
class Risposta : public InterfacciaDialoghi
{
public:
    explicit Risposta(qint16 id) : id_(id) {}
    qint16 MostraDialogo(const RichiestaDialogo& r) override
    {
        domande << r.testo;
        return id_;
    }
    QStringList domande;

private:
    qint16 id_;
};

// A value typed over the field's text, as the keys bring it, then Tab.
void DigitaSopra(QLineEdit* casella, const QString& testo)
{
    casella->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(casella, testo);
    QTest::keyClick(casella, Qt::Key_Tab);
    QApplication::processEvents();
}

QString TrasmittanzaSalvata(const XmlNode& doc, const QString& codice)
{
    const XmlNode s = mElencoStrutture::Trova(doc, codice);
    return s ? s.GetXml() : QString();
}

} // namespace

// "Applica" on the project's components stores what it calculated: the row
// shows it and nothing is left to confirm. Edits typed afterwards and not
// confirmed are stored by every action that leaves the component (duplicate,
// move, add, another row, search), nothing asked: keys typed on at once
// would answer a question.
TEST_F(ElencoStrutture, ApplicaMemorizzaEUscitaConfermaSenzaDomande)
{
    frmStrutture& p = *progetto;
    MostraAttiva(p);
    for (const char* codice : {"A", "B"}) {
        Nuovo(p, TipoStruttura::PonteTermico, QString::fromLatin1(codice), QStringLiteral("Ponte ") + codice);
        p.cboOrigineDatiPonteTermico->setCurrentIndex(1);
        p.TxtTrasmittanzaPT->setText(N(0.1, "0.000"));
        ASSERT_TRUE(p.PBSalva_Click());
    }
    const QString primaA = TrasmittanzaSalvata((*contesto).DocStruttureProgetto, QStringLiteral("A"));
    Risposta risposta(ModuloC::IdAnnulla);
    (*contesto).Dialoghi = &risposta;
    Seleziona(p, QStringLiteral("A"));
    DigitaSopra(p.TxtTrasmittanzaPT, N(0.25, "0.000"));
    DigitaSopra(p.txtDescrizione, QStringLiteral("Ponte A rivisto"));
    EXPECT_TRUE(p.ModificheNonSalvate());
    QTest::mouseClick(p.PBApplica, Qt::LeftButton);
    EXPECT_FALSE(p.ModificheNonSalvate());
    const int a = Riga(p, QStringLiteral("A"));
    ASSERT_GE(a, 0);
    EXPECT_EQ(p.rptStrutture->model()->index(a, 1).data().toString(), QStringLiteral("Ponte A rivisto"));
    EXPECT_NE(TrasmittanzaSalvata((*contesto).DocStruttureProgetto, QStringLiteral("A")), primaA);

    struct Caso
    {
        const char* azione;
        std::function<void()> esegui;
        int righe; // after the action
    };
    const auto clic = [&p](int comando) { return [&p, comando] { p.btnGrid->Clic(comando); }; };
    const auto rigaB = [&p] { Seleziona(p, QStringLiteral("B")); };
    const auto cerca = [&p] {
        QTest::mouseClick(p.txtCerca, Qt::LeftButton);
        QTest::keyClicks(p.txtCerca, QStringLiteral("B"));
    };
    const Caso casi[] = {
        {"sposta giù", clic(PannelloAttivita::SpostaGiu), 2},
        {"altra riga", rigaB, 2},
        {"ricerca", cerca, 2},
        {"duplica", clic(PannelloAttivita::Duplica), 3},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.azione);
        p.PbIcs->click();
        Seleziona(p, QStringLiteral("A"));
        ASSERT_FALSE(p.ModificheNonSalvate());
        const QString descrizione = QStringLiteral("Ponte A, ") + QString::fromLatin1(k.azione);
        DigitaSopra(p.txtDescrizione, descrizione);
        k.esegui();
        QApplication::processEvents();
        EXPECT_TRUE(risposta.domande.isEmpty());
        EXPECT_EQ(mElencoStrutture::Codici((*contesto).DocStruttureProgetto).size(), k.righe);
        EXPECT_NE(TrasmittanzaSalvata((*contesto).DocStruttureProgetto, QStringLiteral("A")).indexOf(descrizione), -1);
    }
    (*contesto).Dialoghi = &contesto.dialoghi;
}

// A choice clicked in the panel that its OK refuses (a new row has no code
// yet), then "Ripristina" clicked as the user does: the panel shows the row's
// stored component again (a new row's: blank) and nothing is left to
// confirm, so the user is never held on the page.
TEST_F(ElencoStrutture, RipristinaCliccatoLiberaIlComponenteRifiutato)
{
    frmStrutture& p = *progetto;
    MostraAttiva(p);
    Nuovo(p, TipoStruttura::PonteTermico, QStringLiteral("A"), QStringLiteral("Ponte A"));
    p.cboOrigineDatiPonteTermico->setCurrentIndex(1);
    p.TxtTrasmittanzaPT->setText(N(0.1, "0.000"));
    ASSERT_TRUE(p.PBSalva_Click());
    const QString salvato = (*contesto).DocStruttureProgetto.GetXml();
    struct Caso
    {
        const char* riga;
        std::function<void()> mostra;
        QString codice; // shown after Ripristina
    };
    const Caso casi[] = {
        {"riga nuova", [&p] { p.btnGrid->Clic(PannelloAttivita::Aggiungi); }, QString()},
        {"componente A", [&p] { Seleziona(p, QStringLiteral("A")); }, QStringLiteral("A")},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.riga);
        k.mostra();
        QApplication::processEvents();
        ASSERT_FALSE(p.ModificheNonSalvate());
        const QString tipo = p.cboComponente->currentText();
        tastiera::ScegliDallElenco(p.cboComponente, TipoStruttura::Trasparente);
        if (!k.codice.isEmpty())
            tastiera::Digita(p.txtCodice, QString());
        ASSERT_TRUE(p.ModificheNonSalvate());
        // OK refuses the component without a code.
        QTest::mouseClick(p.crnPulsanti()->btnSalva, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(p.ModificheDaConfermare());
        EXPECT_EQ((*contesto).DocStruttureProgetto.GetXml(), salvato);
        QTest::mouseClick(p.crnPulsanti()->btnRipristina, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(p.ModificheNonSalvate());
        EXPECT_FALSE(p.ModificheDaConfermare());
        EXPECT_TRUE(p.ConfermaUscitaComponente());
        EXPECT_EQ(p.txtCodice->text(), k.codice);
        EXPECT_EQ(p.cboComponente->currentText(), tipo);
        EXPECT_EQ((*contesto).DocStruttureProgetto.GetXml(), salvato);
    }
}

// A component imported from the archive into a new row is shown, not stored
// yet: "Applica", or a click on another row, stores it like any edit, nothing
// asked, and its row shows it.
TEST_F(ElencoStrutture, ComponenteImportatoMemorizzatoAlCambioRiga)
{
    frmStrutture& p = *progetto;
    MostraAttiva(p);
    std::unique_ptr<frmStrutture> a = Nuovo(false);
    Nuovo(*a, TipoStruttura::PonteTermico, QStringLiteral("PTA"), QStringLiteral("Angolo dell'archivio"));
    a->cboOrigineDatiPonteTermico->setCurrentIndex(1);
    a->TxtTrasmittanzaPT->setText(N(0.2, "0.000"));
    ASSERT_TRUE(a->PBSalva_Click());
    Nuovo(p, TipoStruttura::PonteTermico, QStringLiteral("PT1"), QStringLiteral("Angolo"));
    p.cboOrigineDatiPonteTermico->setCurrentIndex(1);
    p.TxtTrasmittanzaPT->setText(N(0.3, "0.000"));
    ASSERT_TRUE(p.PBSalva_Click());
    p.ScegliCodiceArchivio = [](bool) { return QStringLiteral("PTA"); };

    for (const bool applica : {true, false}) {
        SCOPED_TRACE(applica ? "Applica, then another row" : "another row");
        if (const XmlNode importato = mElencoStrutture::Trova((*contesto).DocStruttureProgetto, QStringLiteral("PTA"))) {
            Seleziona(p, QStringLiteral("PTA"));
            p.btnGrid->Clic(PannelloAttivita::Elimina);
        }
        Risposta risposta(11);
        (*contesto).Dialoghi = &risposta;
        p.btnGrid->Clic(PannelloAttivita::Aggiungi);
        QTest::mouseClick(p.btnImporta, Qt::LeftButton);
        ASSERT_EQ(p.txtCodice->text(), QStringLiteral("PTA"));
        EXPECT_TRUE(p.ModificheNonSalvate());
        risposta.domande.clear();
        if (applica) {
            QTest::mouseClick(p.PBApplica, Qt::LeftButton);
            EXPECT_FALSE(p.ModificheNonSalvate());
            EXPECT_TRUE(mElencoStrutture::Trova((*contesto).DocStruttureProgetto, QStringLiteral("PTA")));
        }
        const QRect prima = p.rptStrutture->visualRect(p.rptStrutture->model()->index(Riga(p, QStringLiteral("PT1")), 1));
        QTest::mouseClick(p.rptStrutture->viewport(), Qt::LeftButton, {}, prima.center());
        QApplication::processEvents();
        EXPECT_TRUE(risposta.domande.isEmpty());
        EXPECT_TRUE(mElencoStrutture::Trova((*contesto).DocStruttureProgetto, QStringLiteral("PTA")));
        EXPECT_EQ(p.CodiceRiga(p.RigaCorrente()), QStringLiteral("PT1"));
        // Stored, the row shows it.
        const int r = Riga(p, QStringLiteral("PTA"));
        ASSERT_GE(r, 0);
        EXPECT_EQ(p.rptStrutture->model()->index(r, 1).data().toString(), QStringLiteral("Angolo dell'archivio"));
        (*contesto).Dialoghi = &contesto.dialoghi;
    }
}

// An opaque component with layers changed to another kind: the layers would
// be lost, so the change is asked; "Annulla" keeps the kind and the layers.
TEST_F(ElencoStrutture, CambioTipoConStratiChiesto)
{
    frmStrutture& p = *progetto;
    MostraAttiva(p);
    Nuovo(p, TipoStruttura::Opaco, QStringLiteral("M1"), QStringLiteral("Muro"));
    p.rptComposizione->setRowCount(1);
    const QStringList strato = {QString(), QStringLiteral("#LAT30"), QStringLiteral("Laterizio"), QStringLiteral("No"),
                                N(0.25, "0.000"), N(0.3, "0.000"), QString(), N(800, "0"), N(840, "0"),
                                QStringLiteral("7")};
    for (int c = 0; c < 10; ++c)
        p.rptComposizione->setItem(0, c, new QTableWidgetItem(strato.at(c)));
    struct Caso
    {
        const char* risposta;
        qint16 id;
        int tipo;
    };
    const Caso casi[] = {{"annulla", ModuloC::IdAnnulla, TipoStruttura::Opaco},
                         {"ok", 11, TipoStruttura::Speciale}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.risposta);
        Risposta risposta(k.id);
        (*contesto).Dialoghi = &risposta;
        p.cboComponente->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p.cboComponente, Qt::Key_End);
        QApplication::processEvents();
        ASSERT_EQ(risposta.domande.size(), 1) << risposta.domande.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(risposta.domande.first().contains(QStringLiteral("strati")));
        EXPECT_EQ(p.cboComponente->currentIndex(), k.tipo);
        if (k.tipo == TipoStruttura::Opaco) {
            EXPECT_EQ(p.rptComposizione->item(0, 1)->text(), QStringLiteral("#LAT30"));
            EXPECT_TRUE(p.crnOpaco->isVisibleTo(&p));
        }
        (*contesto).Dialoghi = &contesto.dialoghi;
    }
    // Without layers the kind changes without a question.
    std::unique_ptr<frmStrutture> q = Nuovo(true);
    MostraAttiva(*q);
    Nuovo(*q, TipoStruttura::Opaco, QStringLiteral("M2"), QStringLiteral("Muro senza strati"));
    Risposta risposta(ModuloC::IdAnnulla);
    (*contesto).Dialoghi = &risposta;
    q->cboComponente->setFocus(Qt::TabFocusReason);
    QTest::keyClick(q->cboComponente, Qt::Key_End);
    EXPECT_TRUE(risposta.domande.isEmpty());
    EXPECT_EQ(q->cboComponente->currentIndex(), TipoStruttura::Speciale);
    (*contesto).Dialoghi = &contesto.dialoghi;
}

// The law checks of a project component are part of it as its boxes are: a
// check ticked from the keyboard is stored by "Applica", by OK and by a click
// on another row (nothing asked, nothing dropped), and the component shown
// again has it ticked.
TEST_F(ElencoStrutture, SpuntaDelleVerificheMemorizzataComeUnaCasella)
{
    ContestoApplicazione& c = *contesto;
    c.ProceduraLimitiU = QStringLiteral("1");
    c.AnnoLimitiU = QStringLiteral("2010");
    c.IrradianzaLimite = 290.0f;
    c.DocValoriClimatici = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    c.DocValoriClimatici.NewChild(QStringLiteral("Zona_Climatica"), QStringLiteral("E"));
    c.DocValoriClimatici.NewChild(QStringLiteral("Massima_insolazione"))
        .AddAttribute(QStringLiteral("Valore"), QStringLiteral("320"));
    frmStrutture& p = *progetto;
    MostraAttiva(p);
    // Two walls given by their figures, no check ticked.
    for (const char* codice : {"A", "B"}) {
        Nuovo(p, TipoStruttura::Opaco, QString::fromLatin1(codice), QStringLiteral("Muro ") + codice);
        p.cboGiacitura->setCurrentIndex(0);
        p.txtFattoreAssorbimentoSolare1->setText(N(0.6, "0.00"));
        p.cboOrigineDatiOpaco->setCurrentIndex(1);
        const std::pair<int, double> righe[] = {{0, 0.3}, {2, 0.13}, {3, 2}, {4, 0.04}, {5, 2.17}, {6, 0.46}};
        for (const auto& [r, v] : righe)
            p.vsRisultati->item(r, 2)->setText(N(v, "0.00"));
        for (int k = 0; k < 4; ++k)
            if (p.rc->item(1, k))
                p.rc->item(1, k)->setCheckState(Qt::Unchecked);
        ASSERT_TRUE(p.PBSalva_Click()) << QStringList(contesto.messaggi.Testi()).join(QStringLiteral(" / ")).toStdString();
    }
    const auto verificaSalvata = [this] {
        const XmlNode s = mElencoStrutture::Trova((*contesto).DocStruttureProgetto, QStringLiteral("A"));
        const XmlNode v = s.GetChildWithTag(QStringLiteral("Dati_Componente")).GetChildWithTag(QStringLiteral("Verifiche"));
        return v ? v.GetChildContent(QStringLiteral("Trasmittanza_Termica")) : QString();
    };
    ASSERT_EQ(verificaSalvata(), QStringLiteral("False"));

    struct Caso
    {
        const char* comando;
        std::function<void()> esegui;
    };
    const Caso casi[] = {
        {"Applica", [&p] { QTest::mouseClick(p.PBApplica, Qt::LeftButton); }},
        {"OK", [&p] { QTest::mouseClick(p.crnPulsanti()->btnSalva, Qt::LeftButton); }},
        {"clic su un'altra riga",
         [&p] {
             const QRect b = p.rptStrutture->visualRect(p.rptStrutture->model()->index(Riga(p, QStringLiteral("B")), 1));
             QTest::mouseClick(p.rptStrutture->viewport(), Qt::LeftButton, {}, b.center());
         }},
    };
    Risposta risposta(ModuloC::IdAnnulla);
    (*contesto).Dialoghi = &risposta;
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.comando);
        for (const bool spuntata : {true, false}) {
            Seleziona(p, QStringLiteral("A"));
            QApplication::processEvents();
            ASSERT_FALSE(p.ModificheNonSalvate());
            ASSERT_EQ(p.rc->item(1, 0)->checkState() == Qt::Checked, !spuntata);
            // The "Trasmittanza" check, ticked or taken away with the space bar.
            p.rc->setFocus(Qt::TabFocusReason);
            p.rc->setCurrentCell(1, 0);
            QTest::keyClick(p.rc->viewport(), Qt::Key_Space);
            QApplication::processEvents();
            ASSERT_EQ(p.rc->item(1, 0)->checkState() == Qt::Checked, spuntata);
            EXPECT_TRUE(p.ModificheNonSalvate());
            k.esegui();
            QApplication::processEvents();
            EXPECT_TRUE(risposta.domande.isEmpty()) << risposta.domande.join(QStringLiteral(" / ")).toStdString();
            EXPECT_FALSE(p.ModificheNonSalvate());
            EXPECT_EQ(verificaSalvata(), spuntata ? QStringLiteral("True") : QStringLiteral("False"));
            Seleziona(p, QStringLiteral("B"));
            Seleziona(p, QStringLiteral("A"));
            QApplication::processEvents();
            EXPECT_EQ(p.rc->item(1, 0)->checkState() == Qt::Checked, spuntata);
        }
    }
    (*contesto).Dialoghi = &contesto.dialoghi;
}
