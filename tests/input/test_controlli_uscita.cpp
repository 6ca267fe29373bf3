// Checks at leaving a field, as a user meets them: a field is checked when the
// user leaves it for another field of the page, never when a popup, a menu, a
// dialog or another window takes the focus; the message names the field; a
// field the user did not work in is never checked on the way.
#include "supporto_input.h"

#include "document/pagine/pagina_dati_climatici.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/verificatore_campi.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

using namespace input_test;

namespace {

QString ConNome(const char* nome, int codice)
{
    QString testo = Standard(codice);
    testo[0] = testo[0].toLower();
    return QString::fromUtf8(nome) + QStringLiteral(": ") + testo;
}

class UscitaClima : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pagina = std::make_unique<frmDatiClimatici>(*c, stato);
        pagina->CodiceProcedura = [] { return 1; };
        MostraAttiva(*pagina);
        c.messaggi.ClearReportlist();
    }
    QList<QString> Errori() const { return c.messaggi.Testi(TipoMessaggio::Errore); }
    // Leaves the focused field with Tab and lets the focus settle.
    void Tab(QWidget* da)
    {
        QTest::keyClick(da, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    ContestoProva c;
    PaginaDatiClimatici stato;
    std::unique_ptr<frmDatiClimatici> pagina;
};

// A small page: two mandatory fields with captions from their labels.
struct PaginaDueCampi
{
    explicit PaginaDueCampi(ContestoApplicazione& contesto) : verificatore(contesto, &finestra)
    {
        auto* l = new QVBoxLayout(&finestra);
        auto* etichettaA = new QLabel(QStringLiteral("&Codice"), &finestra);
        a = new QLineEdit(&finestra);
        etichettaA->setBuddy(a);
        b = new QLineEdit(&finestra);
        lista = new ComboScelta(&finestra);
        lista->Riempi({QStringLiteral("uno"), QStringLiteral("due")});
        l->addWidget(etichettaA);
        l->addWidget(a);
        l->addWidget(b);
        l->addWidget(lista);
        verificatore.Regola(a, [this] { return a->text().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); });
        verificatore.Regola(b, [this] { return b->text().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); });
        verificatore.Didascalia(b, QStringLiteral("Descrizione"));
        verificatore.Regola(lista,
                            [this] { return lista->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); });
        verificatore.Didascalia(lista, QStringLiteral("Tipo"));
        MostraAttiva(finestra);
    }
    QWidget finestra;
    VerificatoreCampi verificatore;
    QLineEdit* a = nullptr;
    QLineEdit* b = nullptr;
    ComboScelta* lista = nullptr;
};

void Attendi()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(UscitaClima, AprireEChiudereOgniListaSenzaSceglierNonDaMessaggi)
{
    int aperte = 0;
    for (ComboScelta* lista : pagina->findChildren<ComboScelta*>()) {
        if (!lista->isEnabled() || !lista->isVisible())
            continue;
        // Clicked open with the mouse, closed without choosing.
        QTest::mouseClick(lista, Qt::LeftButton);
        Attendi();
        lista->showPopup();
        Attendi();
        EXPECT_TRUE(lista->view()->isVisible());
        QTest::keyClick(lista->view(), Qt::Key_Escape);
        Attendi();
        EXPECT_FALSE(lista->view()->isVisible());
        // Walked into with Tab and opened from the keyboard.
        lista->setFocus(Qt::TabFocusReason);
        Attendi();
        QTest::keyClick(lista, Qt::Key_F4);
        Attendi();
        lista->hidePopup();
        Attendi();
        ++aperte;
    }
    EXPECT_GE(aperte, 8);
    EXPECT_EQ(Errori(), QList<QString>{});
}

TEST_F(UscitaClima, TabFuoriDaRegioneVuotaUnSoloMessaggioCheLaNomina)
{
    pagina->cboRegione->setFocus(Qt::TabFocusReason);
    Attendi();
    Tab(pagina->cboRegione);
    const QList<QString> errori = Errori();
    ASSERT_EQ(errori.size(), 1) << errori.join(u'|').toStdString();
    EXPECT_EQ(errori.first(), ConNome("Regione", 1));
    EXPECT_EQ(errori.first(), QStringLiteral("Regione: dato obbligatorio. Non è possibile proseguire."));
    for (const QString& e : errori)
        EXPECT_FALSE(e.contains(QStringLiteral("Latitudine"))) << e.toStdString();
    // The field is marked and lets the focus go on.
    EXPECT_NE(QApplication::focusWidget(), pagina->cboRegione);
    EXPECT_TRUE(VerificatoreCampi::NonValido(pagina->cboRegione));
}

TEST_F(UscitaClima, MessaggiDiApplyNominanoIlCampo)
{
    EXPECT_FALSE(pagina->Apply());
    EXPECT_EQ(Errori(), QList<QString>{ConNome("Regione", 1)});
}

TEST(UscitaCampo, DidascaliaDallEtichettaOImpostata)
{
    ContestoProva c;
    PaginaDueCampi p(*c);
    EXPECT_EQ(p.verificatore.DidascaliaDi(p.a), QStringLiteral("Codice"));
    EXPECT_EQ(p.verificatore.DidascaliaDi(p.b), QStringLiteral("Descrizione"));

    // Without one: the label before it on its grid row or its row of widgets.
    auto* gruppo = new QWidget(&p.finestra);
    auto* griglia = new QGridLayout(gruppo);
    auto* volume = new QLineEdit;
    auto* nudo = new QLineEdit;
    griglia->addWidget(new QLabel(QStringLiteral("Volume lordo [m³]:")), 0, 0);
    griglia->addWidget(volume, 0, 1);
    griglia->addWidget(nudo, 1, 1);
    auto* riga = new QHBoxLayout;
    auto* rendimento = new QLineEdit;
    riga->addWidget(new QLabel(QStringLiteral("Rendimento, &eta;<sub>ve</sub>")));
    riga->addWidget(rendimento);
    riga->addWidget(new QLabel(QStringLiteral("[-]")));
    griglia->addLayout(riga, 2, 0, 1, 2);
    EXPECT_EQ(p.verificatore.DidascaliaDi(volume), QStringLiteral("Volume lordo [m³]"));
    EXPECT_EQ(p.verificatore.DidascaliaDi(rendimento), QStringLiteral("Rendimento, ηve"));
    EXPECT_EQ(p.verificatore.DidascaliaDi(nudo), QString());
    // A field without a name gets the message as it stands.
    EXPECT_EQ(VerificatoreCampi::TestoConDidascalia(QString(), 1), Standard(1));
    // Apply names the first invalid field.
    c.messaggi.ClearReportlist();
    EXPECT_FALSE(p.verificatore.Verifica({p.a, p.b}));
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{ConNome("Codice", 1)});
    // A rule that sends the user to another field names that field.
    auto* totale = new QLineEdit(&p.finestra);
    p.verificatore.Regola(totale, [&p] {
        EsitoCampo e = EsitoCampo::Standard(1);
        e.Fuoco = p.b;
        return e;
    });
    c.messaggi.ClearReportlist();
    EXPECT_TRUE(p.verificatore.ValidateField(totale));
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{ConNome("Descrizione", 1)});
}

TEST(UscitaCampo, MenuDialogoEAltraFinestraNonControllanoIlCampo)
{
    ContestoProva c;
    PaginaDueCampi p(*c);
    // Walked into with Shift+Tab.
    p.b->setFocus();
    QTest::keyClick(p.b, Qt::Key_Backtab);
    Attendi();
    ASSERT_EQ(QApplication::focusWidget(), p.a);

    // The field's own context menu.
    QMenu menu(p.a);
    menu.addAction(QStringLiteral("voce"));
    menu.popup(p.a->mapToGlobal(QPoint(2, 2)));
    Attendi();
    menu.close();
    Attendi();

    // A dialog of the page.
    QDialog dialogo(&p.finestra);
    auto* campoDialogo = new QLineEdit(&dialogo);
    (new QVBoxLayout(&dialogo))->addWidget(campoDialogo);
    dialogo.show();
    dialogo.activateWindow();
    campoDialogo->setFocus(Qt::OtherFocusReason);
    Attendi();
    dialogo.hide();
    Attendi();

    // Another window.
    QWidget altra;
    auto* campoAltra = new QLineEdit(&altra);
    (new QVBoxLayout(&altra))->addWidget(campoAltra);
    MostraAttiva(altra);
    campoAltra->setFocus(Qt::OtherFocusReason);
    Attendi();
    altra.hide();
    MostraAttiva(p.finestra);
    Attendi();
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{});

    // Leaving it for a field of the page checks it, once.
    ASSERT_EQ(QApplication::focusWidget(), p.a);
    p.b->setFocus(Qt::MouseFocusReason);
    Attendi();
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{ConNome("Codice", 1)});
    EXPECT_EQ(QApplication::focusWidget(), p.b);
    EXPECT_TRUE(VerificatoreCampi::NonValido(p.a));
    // Still empty: going back to it and leaving it again tells again.
    c.messaggi.ClearReportlist();
    p.a->setFocus(Qt::MouseFocusReason);
    Attendi();
    p.b->setFocus(Qt::MouseFocusReason);
    Attendi();
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{ConNome("Codice", 1)});
    EXPECT_EQ(QApplication::focusWidget(), p.b);
}

TEST(UscitaCampo, UnCampoNonToccatoNonEControllato)
{
    ContestoProva c;
    PaginaDueCampi p(*c);
    // Focused by the program, left by the user without typing: not the user's field yet.
    p.b->setFocus(Qt::OtherFocusReason);
    Attendi();
    p.a->setFocus(Qt::MouseFocusReason);
    Attendi();
    // A list clicked and left without a choice.
    QTest::mouseClick(p.lista, Qt::LeftButton);
    Attendi();
    p.lista->hidePopup();
    p.a->setFocus(Qt::MouseFocusReason);
    Attendi();
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{});

    // Typing in it makes it the user's: emptied again and left, it is checked.
    p.b->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(p.b, QStringLiteral("x"));
    QTest::keyClick(p.b, Qt::Key_Backspace);
    p.a->setFocus(Qt::MouseFocusReason);
    Attendi();
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{ConNome("Descrizione", 1)});
    EXPECT_EQ(QApplication::focusWidget(), p.a);
    EXPECT_TRUE(VerificatoreCampi::NonValido(p.b));
}
