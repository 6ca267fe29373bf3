// The ventilation page: the panel's arrangement, the UNI 10339 look-up
// through the controls, Save with its refusals, the ISO 13789 picker, the
// spin arrows and the season filter of the grid.
#include "supporto_input.h"

#include "app/liste_zona.h"
#include "document/pagine/pagina_ventilazione.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/verificatore_campi.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/ventilazione/frm_ventilazione.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace input_test;

namespace {

// Operates the ventilation page by its combos, boxes and buttons and checks the arrangement, the
// computed figures and the stored record. Choices of use, kind and origin decide which controls
// are shown or locked; volume, area and room then feed the table look-up, and Save turns the boxes
// into a record with flows and a transfer coefficient. The page and the tests share one list of
// records, so a test can read a result or prepare a case there directly. Rooms are found by their
// text in the list for the given use, with -1 when absent. Order matters: volume before room, and
// kind before the origin of k.
int Ambiente(int uso, const char* testo)
{
    return int(ModuloB::ListaAmbientiDestinazione(uso).indexOf(QString::fromUtf8(testo)));
}

// The page works on the records in "stato" and calls back into two flags held here, so it is
// declared last and destroyed first. Each test starts with one blank entry and no messages.
class Ventilazione : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pagina = std::make_unique<frmVentilazione>(*c, stato);
        // The lambda reads the member each time it is called, so a test can turn the zone into an
        // unconditioned one later. The page is not told of the change and must be asked to
        // refresh.
        pagina->ZonaClimatizzata = [this] { return climatizzata; };
        pagina->SegnalaModifica = [this] { modificato = true; };
        pagina->resize(1200, 900);
        // Checks of isVisible and of keyboard focus need a window that is really shown and active,
        // not just constructed.
        MostraAttiva(*pagina);
        // The first entry, opened as the user does.
        AggiungiSeVuoto(*pagina);
        c.messaggi.ClearReportlist();
    }

    // The visible state of the panel, to compare arrangements.
    QString Stato() const
    {
        // Joins name, visibility and enabled state of each control into one text, so two
        // arrangements compare with a single equality and a failure prints the control that
        // differs.
        QStringList s;
        for (QWidget* w : {static_cast<QWidget*>(pagina->cmbOrigineDatoQve), pagina->crnAmbiente, pagina->crnArea,
                           pagina->crnCalcoloEnergia, static_cast<QWidget*>(pagina->txtTassoRicambio),
                           pagina->FrameSempliceFlusso, static_cast<QWidget*>(pagina->FrameRecuperatore),
                           static_cast<QWidget*>(pagina->FrameVentilazioneNotturna),
                           static_cast<QWidget*>(pagina->cmbSistemaVentilazione), static_cast<QWidget*>(pagina->txtK),
                           static_cast<QWidget*>(pagina->txtBve)})
            s << QStringLiteral("%1:%2%3").arg(w->objectName()).arg(w->isVisibleTo(pagina.get())).arg(w->isEnabled());
        // The origin's first entry and the air change caption depend on use and kind, so they
        // belong to the arrangement as much as visibility does.
        s << QString::number(pagina->cmbOrigineDatoQve->currentIndex()) << pagina->cmbOrigineDatoQve->itemText(0)
          << pagina->lblRicambioAria->text();
        return s.join(QLatin1Char(' '));
    }

    // A table entry: description, use, kind, volume, origin 0, area, room.
    void Tabella(int uso, int tipo, const char* ambiente, double area, double volume)
    {
        // Volume and area go in before the room, because choosing the room starts the look-up and
        // with an empty volume nothing is worked out. The origin is set to 0 before the room for
        // the same reason of order: the rooms belong to the table.
        pagina->txtDescrizione->setText(QStringLiteral("Voce"));
        pagina->cmbDestinazioneUso->setCurrentIndex(uso);
        pagina->cmbTipoVentilazione->setCurrentIndex(tipo);
        pagina->txtVolume->setText(Locale(volume, "0.00"));
        pagina->cmbOrigineDatoQve->setCurrentIndex(0);
        pagina->txtArea->setText(Locale(area, "0.00"));
        const int a = Ambiente(uso, ambiente);
        // A fatal assertion here only leaves this helper; the calling test goes on. The room text
        // is printed so that a misspelt name is easy to find.
        ASSERT_GE(a, 0) << ambiente;
        pagina->cmbAmbiente->setCurrentIndex(a);
    }

    void KFisso()
    {
        // The origin comes first: the system list is usable with origin 0 and is disabled and
        // cleared with origin 1. A change to double flow clears both choices, so this must be
        // called after the kind is set.
        pagina->cmbOrigineDatoK->setCurrentIndex(0);
        pagina->cmbSistemaVentilazione->setCurrentIndex(0);
    }

    // Holds error messages only, in the order raised, and accumulates until the report list is
    // cleared.
    QStringList Errori() const { return c.messaggi.Testi(TipoMessaggio::Errore); }

    ContestoProva c;
    PaginaVentilazione stato;
    bool climatizzata = true;
    bool modificato = false;
    std::unique_ptr<frmVentilazione> pagina;
};

} // namespace

TEST_F(Ventilazione, GrigliaEPannelloComeProgettati)
{
    GrigliaElementi* g = pagina->rptZonaVentilazione;
    // Eight cells are columns 0 to 7: the hidden season tags in 0, the season ticks after it, and
    // the entry's own data from 3 on.
    EXPECT_EQ(g->NumeroCelle(), 8);
    EXPECT_TRUE(g->ConStagioni());
    EXPECT_EQ(g->NumeroRecord(), 1);
    const auto* m = g->Vista()->model();
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Descrizione"));
    EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Destinazione d'uso"));
    EXPECT_EQ(m->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Tipo ventilazione"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("Riscaldamento"));
    // Column 0 carries the tags that the season filter reads, such as "<e>", and is not meant for
    // the user's eyes.
    EXPECT_TRUE(g->Vista()->isColumnHidden(0));
    EXPECT_EQ(pagina->lblZonaVentilazione->text(), QStringLiteral("Ventilazione  UNI/TS 11300-1:2008 12"));
    EXPECT_EQ(pagina->FrameRecuperatore->title(), QStringLiteral("Recuperatore di calore"));
    EXPECT_EQ(pagina->FrameVentilazioneNotturna->title(), QStringLiteral("Ventilazione notturna (free-cooling)"));
    EXPECT_EQ(pagina->txtDescrizione->maxLength(), 64);
    for (CasellaNumerica* n : {pagina->txtVolume, pagina->txtArea, pagina->txtTassoRicambio, pagina->txtK,
                               pagina->txtBve, pagina->txtRendimentoRecuperatore, pagina->txtRicambioAriaExtra})
        EXPECT_EQ(n->maxLength(), 9) << n->objectName().toStdString();
    EXPECT_EQ(pagina->crnPulsanti()->btnSalva->text(), QStringLiteral("OK"));
    // Fourteen uses mean indices 0 to 13. The tests below address uses by index, so a change in
    // this list would shift their meaning.
    EXPECT_EQ(pagina->cmbDestinazioneUso->count(), 14);
    EXPECT_EQ(pagina->cmbTipoVentilazione->itemText(2),
              QStringLiteral("Meccanica a doppio flusso UNI/TS 11300-1:2008 12.1.1"));
}

TEST_F(Ventilazione, DisposizioneNonDipendeDallOrdineDelleScelte)
{
    // Use then kind, kind then use, and a detour through other choices.
    const auto scegli = [this](std::initializer_list<std::pair<ComboScelta*, int>> passi) {
        // Going back to the stored blank entry first gives each sequence the same starting point;
        // otherwise one sequence would inherit the choices of the one before.
        pagina->btnRipristina_Click();
        for (const auto& [combo, indice] : passi)
            combo->setCurrentIndex(indice);
        return Stato();
    };
    ComboScelta* uso = pagina->cmbDestinazioneUso;
    ComboScelta* tipo = pagina->cmbTipoVentilazione;
    ComboScelta* origine = pagina->cmbOrigineDatoQve;
    ComboScelta* ok = pagina->cmbOrigineDatoK;
    // The three sequences end on the same four values: use 3, kind 2, origin 0 and origin of k 1.
    // The origin of k comes after the last change of kind in each, since switching to double flow
    // clears it.
    const QString a = scegli({{uso, 3}, {tipo, 2}, {origine, 0}, {ok, 1}});
    const QString b = scegli({{origine, 0}, {tipo, 2}, {uso, 3}, {ok, 1}});
    // The detour goes through use 11, which locks the origin on manual entry, and through single
    // flow. Coming back must release the lock and leave no trace in the arrangement.
    const QString d = scegli({{tipo, 0}, {uso, 11}, {origine, 1}, {tipo, 1}, {uso, 3}, {ok, 0}, {tipo, 2}, {origine, 0}, {ok, 1}});
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, d);
}

TEST_F(Ventilazione, OrigineBloccataPerE63EPerE8Meccanica)
{
    // E.6 (3): whatever the kind, manual entry, locked; no rooms.
    for (int tipo : {0, 1, 2}) {
        // From the second pass on, the use is already 11, so it is this change of kind that has to
        // keep the origin locked.
        pagina->cmbTipoVentilazione->setCurrentIndex(tipo);
        pagina->cmbDestinazioneUso->setCurrentIndex(11);
        EXPECT_EQ(pagina->cmbOrigineDatoQve->currentIndex(), 1) << tipo;
        EXPECT_FALSE(pagina->cmbOrigineDatoQve->isEnabled());
        EXPECT_FALSE(pagina->crnAmbiente->isVisible());
        // The room list is emptied as well as hidden, so no room of the former use can remain
        // selected.
        EXPECT_EQ(pagina->cmbAmbiente->count(), 0);
        EXPECT_TRUE(pagina->txtTassoRicambio->isEnabled());
    }
    // E.8 natural: the origin is free; the standard source gives n = 0.3.
    pagina->cmbDestinazioneUso->setCurrentIndex(13);
    pagina->cmbTipoVentilazione->setCurrentIndex(0);
    EXPECT_TRUE(pagina->cmbOrigineDatoQve->isEnabled());
    pagina->cmbOrigineDatoQve->setCurrentIndex(0);
    EXPECT_EQ(pagina->cmbOrigineDatoQve->currentText(), QStringLiteral("UNI/TS 11300-1:2008 12.1.1"));
    // Here the source supplies the rate without a room or an area, and the box is locked because
    // its value is not the user's.
    EXPECT_EQ(pagina->txtTassoRicambio->text(), Locale(0.3, "0.00"));
    EXPECT_FALSE(pagina->txtTassoRicambio->isEnabled());
    EXPECT_FALSE(pagina->crnAmbiente->isVisible());
    EXPECT_EQ(pagina->lblRicambioAria->text(), frmVentilazione::DidascaliaRicambio);
    // E.8 mechanical: forced to manual entry.
    pagina->cmbTipoVentilazione->setCurrentIndex(1);
    // The origin had been 0 just before; the change of kind moves it to 1 and locks it there.
    EXPECT_EQ(pagina->cmbOrigineDatoQve->currentIndex(), 1);
    EXPECT_FALSE(pagina->cmbOrigineDatoQve->isEnabled());
    EXPECT_TRUE(pagina->txtTassoRicambio->isEnabled());
    EXPECT_EQ(pagina->txtTassoRicambio->text(), Locale(0.3, "0.00")); // the typed value starts from the box
    // Back to natural: free again.
    pagina->cmbTipoVentilazione->setCurrentIndex(0);
    EXPECT_TRUE(pagina->cmbOrigineDatoQve->isEnabled());
}

TEST_F(Ventilazione, CambioDiTipoEOrigineDiK)
{
    pagina->cmbDestinazioneUso->setCurrentIndex(3);
    // E.2 natural, table: 60 % caption; the standard source the air change
    // is worked out with is the UNI 10339 table the panel shows, not the
    // conventional air change of a dwelling, and is named so (as stored).
    pagina->cmbTipoVentilazione->setCurrentIndex(0);
    pagina->cmbOrigineDatoQve->setCurrentIndex(0);
    EXPECT_EQ(pagina->lblRicambioAria->text(), frmVentilazione::DidascaliaRicambioNaturale);
    EXPECT_TRUE(pagina->lblRicambioAria->text().contains(QStringLiteral("(affollamento pari al 60%)")));
    EXPECT_EQ(pagina->cmbOrigineDatoQve->itemText(0), QStringLiteral("UNI 10339 prospetti III e VIII"));
    EXPECT_TRUE(pagina->crnAmbiente->isVisible() && pagina->crnArea->isVisible() && pagina->crnCalcoloEnergia->isVisible());
    // With natural ventilation the factor is held at 1 and cannot be edited; single flow then
    // opens the same box with that 1 as starting value.
    EXPECT_FALSE(pagina->txtBve->isEnabled());
    EXPECT_EQ(pagina->txtBve->text(), Locale(1, "0.00"));
    // To single flow: the same list, same index, plain caption, frames shown, bve enabled with its 1.
    pagina->cmbTipoVentilazione->setCurrentIndex(1);
    EXPECT_EQ(pagina->cmbOrigineDatoQve->itemText(0), QStringLiteral("UNI 10339 prospetti III e VIII"));
    EXPECT_EQ(pagina->cmbOrigineDatoQve->currentIndex(), 0);
    EXPECT_EQ(pagina->lblRicambioAria->text(), frmVentilazione::DidascaliaRicambio);
    EXPECT_TRUE(pagina->FrameSempliceFlusso->isVisible() && pagina->FrameVentilazioneNotturna->isVisible());
    EXPECT_FALSE(pagina->FrameRecuperatore->isVisible());
    EXPECT_TRUE(pagina->txtBve->isEnabled());
    EXPECT_EQ(pagina->txtBve->text(), Locale(1, "0.00"));

    // Double flow clears origin of k and system; then single flow keeps the choice made.
    for (int origineK : {0, 1}) {
        SCOPED_TRACE(origineK);
        // Each pass returns to double flow first, which empties the origin of k, the system and k.
        // The choice made in the first pass therefore cannot help the second one to succeed.
        pagina->cmbTipoVentilazione->setCurrentIndex(2);
        EXPECT_TRUE(pagina->FrameRecuperatore->isVisible());
        EXPECT_EQ(pagina->cmbOrigineDatoK->currentIndex(), -1);
        EXPECT_EQ(pagina->cmbSistemaVentilazione->currentIndex(), -1);
        EXPECT_TRUE(pagina->txtK->text().isEmpty());
        pagina->cmbOrigineDatoK->setCurrentIndex(origineK);
        // Only origin 0 works with a system; with origin 1 the list is disabled and k is typed.
        if (origineK == 0)
            pagina->cmbSistemaVentilazione->setCurrentIndex(1);
        // This switch must keep the choice, unlike the one into double flow. The two directions
        // are deliberately checked in one loop.
        pagina->cmbTipoVentilazione->setCurrentIndex(1);
        if (origineK == 0) {
            EXPECT_TRUE(pagina->cmbSistemaVentilazione->isEnabled());
            EXPECT_FALSE(pagina->txtK->isEnabled());
            // System 1 brings its own k of 0.6 into a locked box.
            EXPECT_EQ(pagina->txtK->text(), Locale(0.6, "0.00"));
        } else {
            EXPECT_FALSE(pagina->cmbSistemaVentilazione->isEnabled());
            EXPECT_EQ(pagina->cmbSistemaVentilazione->currentIndex(), -1);
            EXPECT_TRUE(pagina->txtK->isEnabled());
            // The arrows have to follow the box: editable k means usable arrows.
            EXPECT_TRUE(pagina->UpDownK->isEnabled());
        }
    }
}

TEST_F(Ventilazione, SuperficieSenzaVolumeChiedeIlVolume)
{
    pagina->txtDescrizione->setText(QStringLiteral("Ufficio"));
    pagina->cmbDestinazioneUso->setCurrentIndex(3);
    pagina->cmbTipoVentilazione->setCurrentIndex(1);
    pagina->cmbOrigineDatoQve->setCurrentIndex(0);
    // Selecting the room would normally start the look-up, but the volume has been left blank. The
    // page stays silent at this point, since the user may not have reached that box yet.
    pagina->cmbAmbiente->setCurrentIndex(0);
    // Choosing the room with an empty volume: no look-up, no error.
    EXPECT_TRUE(Errori().isEmpty());
    EXPECT_TRUE(pagina->txtTassoRicambio->text().isEmpty());
    c.messaggi.ClearReportlist();
    pagina->txtArea->setFocus();
    QApplication::processEvents();
    // Key events are used because leaving the box is expected to react to the user's typing, and
    // because key presses are what set the modified flag checked at the end.
    QTest::keyClicks(pagina->txtArea, QStringLiteral("25"));
    pagina->txtDescrizione->setFocus(Qt::MouseFocusReason); // the user clicks on it
    QApplication::processEvents();
    // A second round handles events that were posted while the first was running.
    QApplication::processEvents();
    // The message names the volume; the focus stays where the user clicked.
    ASSERT_EQ(Errori(), QStringList{StandardDi(*pagina, pagina->txtVolume, 1)});
    // The error concerns another box, but the page must not pull the user away from the one just
    // clicked.
    EXPECT_EQ(QApplication::focusWidget(), pagina->txtDescrizione);
    EXPECT_EQ(pagina->txtArea->text(), QStringLiteral("25"));
    EXPECT_TRUE(modificato); // key presses mark the project
}

TEST_F(Ventilazione, RicambioDaTabellaNeiCampi)
{
    // One row is a full scenario: the choices and sizes to enter, then the four texts expected for
    // air change, flow per person, flow per area and crowding.
    struct Caso {
        const char* nome;
        int uso, tipo;
        const char* ambiente;
        double area, volume;
        QString n, qop, qos, ns;
    };
    const QString t = QStringLiteral("---");
    const QString e = QStringLiteral("Estrazioni");
    // The rate is the flow per person times crowding times area, divided by volume: 39.6 x 0.06 x
    // 20 / 60 = 0.792, shown as 0.79. Natural ventilation takes 60 %, so 0.4752 shows as 0.48. In
    // the public rooms the flow per person falls from 19.8 to 14.4 as the size grows. The kitchen
    // uses flow per area, 59.4 x 10 / 30 = 19.8, and the service room gets 8 directly, marked as
    // extraction.
    const Caso casi[] = {
        {"uffici meccanica", 3, 1, "Uffici singoli", 20, 60, Locale(0.79, "0.00"), Locale(39.6, "0.00"), t, Locale(0.06, "0.00")},
        {"uffici naturale", 3, 0, "Uffici singoli", 20, 60, Locale(0.48, "0.00"), Locale(39.6, "0.00"), t, Locale(0.06, "0.00")},
        {"pubblico A 10", 5, 1, "Platee,loggioni,aree per il pubblico,sale cinematografiche,sale teatrali,sale per riunioni senza fumatori",
         10, 30, Locale(9.9, "0.00"), Locale(19.8, "0.00"), t, Locale(1.5, "0.00")},
        {"pubblico A 20", 5, 1, "Platee,loggioni,aree per il pubblico,sale cinematografiche,sale teatrali,sale per riunioni senza fumatori",
         20, 60, Locale(8.55, "0.00"), Locale(17.1, "0.00"), t, Locale(1.5, "0.00")},
        {"pubblico A 30", 5, 1, "Platee,loggioni,aree per il pubblico,sale cinematografiche,sale teatrali,sale per riunioni senza fumatori",
         30, 90, Locale(7.2, "0.00"), Locale(14.4, "0.00"), t, Locale(1.5, "0.00")},
        {"palcoscenici", 5, 1, "Palcoscenici,studi TV", 40, 120, Locale(15.3, "0.00"), Locale(30.6, "0.00"), t, Locale(1.5, "0.00")},
        {"cucina", 0, 1, "Altro: Cucina", 10, 30, Locale(19.8, "0.00"), t, Locale(59.4, "0.00"), t},
        {"servizi", 3, 1, "Servizi", 12, 36, Locale(8, "0.00"), e, e, t},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        // Clears the panel between rows, so a figure left by the previous room cannot pass for the
        // result of this one.
        pagina->btnRipristina_Click();
        Tabella(k.uso, k.tipo, k.ambiente, k.area, k.volume);
        EXPECT_EQ(pagina->txtTassoRicambio->text(), k.n);
        EXPECT_EQ(pagina->txtQop->text(), k.qop);
        EXPECT_EQ(pagina->txtQos->text(), k.qos);
        EXPECT_EQ(pagina->txtIndiceAffollamento->text(), k.ns);
    }
    // The list is not cleared inside the loop, so this covers every row at once.
    EXPECT_TRUE(Errori().isEmpty());
    // The crowded rooms say "effettiva".
    EXPECT_EQ(pagina->lblPortataAriaEsterna->text(), frmVentilazione::DidascaliaQop);
    pagina->cmbDestinazioneUso->setCurrentIndex(5);
    // The caption depends on the room and not on the use alone, so it is read after the room is
    // chosen.
    pagina->cmbAmbiente->setCurrentIndex(1);
    EXPECT_EQ(pagina->lblPortataAriaEsterna->text(), frmVentilazione::DidascaliaQope);
}

TEST_F(Ventilazione, SalvaUfficioConPortataDiProgetto)
{
    Tabella(3, 1, "Uffici singoli", 20, 60);
    KFisso();
    pagina->txtBve->setText(Locale(1, "0.00"));
    ASSERT_TRUE(pagina->btnSalva_Click()) << Errori().join(QLatin1Char('\n')).toStdString();
    // Save starts from the rounded rate in the box: 0.79 x 60 = 47.4, not the 47.52 of the
    // unrounded look-up.
    EXPECT_FLOAT_EQ(pagina->PortataProgetto(), 47.4f);
    const DatiZonaVentilazione& d = stato.Elementi[0];
    EXPECT_EQ(d.Descrizione, QStringLiteral("Voce"));
    EXPECT_EQ(d.DestinazioneUso, 3);
    EXPECT_EQ(d.Ambiente, 0);
    EXPECT_FLOAT_EQ(d.TassoRicambioAria, 0.79f);
    EXPECT_FLOAT_EQ(d.Area, 20.0f);
    // The placeholder is kept as text in the record, which tells "no figure" apart from a zero.
    EXPECT_EQ(d.Qos, QStringLiteral("---"));
    // The stored flow is per second while the page works per hour: 47.4 / 3600 = 0.013167.
    EXPECT_NEAR(d.QveDes, 47.4 / 3600.0, 1e-7);
    // The coefficient is 1200 times the flow per second: 1200 x 0.013167 = 15.8.
    EXPECT_NEAR(d.Hveadj, 1200.0 * 47.4 / 3600.0, 1e-4);
    EXPECT_TRUE(modificato);
    // The row's cells.
    GrigliaElementi* g = pagina->rptZonaVentilazione;
    EXPECT_EQ(g->Testo(0, 3), QStringLiteral("Voce"));
    EXPECT_EQ(g->Testo(0, 4), ModuloB::ListaDestinazioniUso().at(3));
    EXPECT_EQ(g->Testo(0, 5), Locale(60, "0.00"));
    EXPECT_EQ(g->Testo(0, 6), Locale(0.79, "0.00"));
    EXPECT_EQ(g->Testo(0, 7), ModuloB::ListaTipiVentilazione().at(1));

    // Double flow with recovery: (1 - 0.6) x 47.4 x 1.
    pagina->cmbTipoVentilazione->setCurrentIndex(2);
    pagina->cmbAmbiente->setCurrentIndex(0);
    // Needed a second time, because the switch to double flow has just cleared the origin of k and
    // the system.
    KFisso();
    // The frame is ticked before the efficiency goes in; while it is unticked the box inside is
    // disabled.
    pagina->FrameRecuperatore->setChecked(true);
    pagina->txtRendimentoRecuperatore->setText(Locale(0.6, "0.00"));
    ASSERT_TRUE(pagina->btnSalva_Click()) << Errori().join(QLatin1Char('\n')).toStdString();
    // With an efficiency of 0.6 the remaining 40 % of the flow is 18.96.
    EXPECT_NEAR(pagina->PortataProgetto(), 0.4 * 47.4, 1e-4);
}

TEST_F(Ventilazione, AmbienteNonDisponibileRifiutaIlSalvataggio)
{
    pagina->txtBve->setText(Locale(1, "0.00"));
    Tabella(2, 1, "Auditori (grandi)", 50, 300);
    KFisso();
    const QString attesa = QStringLiteral("Tasso di ricambio d'aria non disponibile. Inserire il valore manualmente.");
    // Exactly one message, raised by the look-up when the room was chosen. Setting k afterwards
    // must not repeat it.
    ASSERT_EQ(Errori(), QStringList{attesa});
    for (QLineEdit* e : {pagina->txtQop, pagina->txtQos, pagina->txtIndiceAffollamento,
                         static_cast<QLineEdit*>(pagina->txtTassoRicambio)})
        EXPECT_EQ(e->text(), QStringLiteral("---"));
    // A copy by value, not a reference, because a reference would compare the record with itself
    // after the refused save.
    const DatiZonaVentilazione prima = stato.Elementi[0];
    c.messaggi.ClearReportlist();
    EXPECT_FALSE(pagina->btnSalva_Click());
    EXPECT_EQ(Errori().size(), 1);
    EXPECT_EQ(stato.Elementi[0], prima);
    // A missing table figure must not end up as a negative coefficient in the record.
    EXPECT_GE(stato.Elementi[0].Hveadj, 0.0f);
    // Manual entry: the box becomes empty, enabled; no message.
    c.messaggi.ClearReportlist();
    pagina->cmbOrigineDatoQve->setCurrentIndex(1);
    // The placeholder has to disappear on the change to manual entry, or the user would start from
    // a text that is not a number.
    EXPECT_EQ(pagina->txtTassoRicambio->text(), QString());
    EXPECT_TRUE(pagina->txtTassoRicambio->isEnabled());
    EXPECT_TRUE(Errori().isEmpty());
    pagina->txtTassoRicambio->setText(Locale(2, "0.00"));
    ASSERT_TRUE(pagina->btnSalva_Click()) << Errori().join(QLatin1Char('\n')).toStdString();
    // The typed rate times the volume: 2 x 300 = 600.
    EXPECT_FLOAT_EQ(pagina->PortataProgetto(), 600.0f);
    // The room chosen earlier is not stored with a manual rate: -1 stands for no room.
    EXPECT_EQ(stato.Elementi[0].Ambiente, -1);
}

TEST_F(Ventilazione, VentilazioneNotturnaSoloPerIlRaffrescamento)
{
    pagina->txtDescrizione->setText(QStringLiteral("Notte"));
    pagina->cmbDestinazioneUso->setCurrentIndex(0);
    pagina->cmbTipoVentilazione->setCurrentIndex(1);
    pagina->txtVolume->setText(Locale(100, "0.00"));
    pagina->txtBve->setText(Locale(1, "0.00"));
    pagina->cmbOrigineDatoQve->setCurrentIndex(1);
    pagina->txtTassoRicambio->setText(Locale(0.5, "0.00"));
    KFisso();
    pagina->FrameVentilazioneNotturna->setChecked(true);
    pagina->txtRicambioAriaExtra->setText(Locale(2, "0.00"));
    // A new entry counts for both seasons: refused.
    EXPECT_FALSE(pagina->btnSalva_Click());
    EXPECT_EQ(Errori(), QStringList{frmVentilazione::MessaggioNotturnaRiscaldamento});
    // The description was filled in on the page but is still blank in the record, so the refusal
    // came before anything was written.
    EXPECT_TRUE(stato.Elementi[0].Descrizione.isEmpty());
    // Cooling alone: stored with the figures of the night flow.
    stato.Elementi[0].Riscaldamento = false;
    c.messaggi.ClearReportlist();
    ASSERT_TRUE(pagina->btnSalva_Click()) << Errori().join(QLatin1Char('\n')).toStdString();
    const DatiZonaVentilazione& d = stato.Elementi[0];
    EXPECT_TRUE(d.VentilazioneNotturna);
    // The ordinary flow is 0.5 x 100 = 50 per hour and is weighted by 0.67: 50 / 3600 x 0.67 =
    // 0.009306.
    EXPECT_NEAR(d.QveDes, 50.0 / 3600.0 * 0.67, 1e-7);
    // The extra night flow is 2 x 100 = 200 per hour with the remaining weight of 0.33: 200 / 3600
    // x 0.33 = 0.018333.
    EXPECT_NEAR(d.QveExtra, 100.0 * 2.0 / 3600.0 * 0.33, 1e-7);
    // The two weighted parts together, 0.009306 + 0.018333 = 0.027639, times 1200 give 33.1667.
    EXPECT_NEAR(d.Hveadj, 33.1667, 1e-3);
    EXPECT_EQ(pagina->rptZonaVentilazione->Testo(0, 0), QStringLiteral("<e>"));
    // Ticking heating again in the grid is refused too.
    c.messaggi.ClearReportlist();
    // Emitting the grid's signal stands for a click on the heating tick of row 0, column 1. The
    // rule has to hold on this path too, since it changes a stored entry without going through
    // Save.
    emit pagina->rptZonaVentilazione->SpuntaRichiesta(0, 1, true);
    EXPECT_FALSE(stato.Elementi[0].Riscaldamento);
    EXPECT_EQ(Errori(), QStringList{frmVentilazione::MessaggioNotturnaRiscaldamento});
}

TEST_F(Ventilazione, Prospetto13789SoloPerZoneNonClimatizzate)
{
    pagina->cmbDestinazioneUso->setCurrentIndex(3);
    pagina->cmbTipoVentilazione->setCurrentIndex(0);
    pagina->cmbOrigineDatoQve->setCurrentIndex(1);
    EXPECT_FALSE(pagina->btnRicambioAria13789->isEnabled());
    climatizzata = false;
    // Changing the flag in the test sends no signal, so the button keeps its old state until this
    // call reads the callback again.
    pagina->AggiornaPulsante13789();
    EXPECT_TRUE(pagina->btnRicambioAria13789->isEnabled());
    // Both conditions are needed, an unconditioned zone and manual entry. With the table as origin
    // the rate box is not the user's to fill.
    pagina->cmbOrigineDatoQve->setCurrentIndex(0);
    EXPECT_FALSE(pagina->btnRicambioAria13789->isEnabled());
    pagina->cmbOrigineDatoQve->setCurrentIndex(1);
    EXPECT_TRUE(pagina->btnRicambioAria13789->isEnabled());

    // The installed table: five values, each link gives its air change.
    pagina->btnRicambioAria13789_Click();
    const QString testo = pagina->Prospetto->TestoMarkup();
    // The closing quote after 1, 3 and 10 matters: a search for "valore:1" alone would also be
    // satisfied by "valore:10".
    for (const char* v : {"valore:0.1", "valore:0.5", "valore:1\"", "valore:3\"", "valore:10\""})
        EXPECT_TRUE(testo.contains(QString::fromLatin1(v))) << v;
    pagina->Prospetto->close();
    // The picker's result is handed over directly, as text with a decimal comma, together with the
    // box to fill. The box then shows it with two decimals.
    pagina->Prospetto_RitornaRisultato(pagina->txtTassoRicambio, QStringLiteral("0,5"));
    EXPECT_EQ(pagina->txtTassoRicambio->text(), Locale(0.5, "0.00"));
    pagina->Prospetto_RitornaRisultato(pagina->txtTassoRicambio, QStringLiteral("10"));
    EXPECT_EQ(pagina->txtTassoRicambio->text(), Locale(10, "0.00"));
    // Text that is not a number is written as zero instead of leaving the 10 from the call before.
    pagina->Prospetto_RitornaRisultato(pagina->txtTassoRicambio, QStringLiteral("abc"));
    EXPECT_EQ(pagina->txtTassoRicambio->text(), Locale(0, "0.00"));
}

TEST_F(Ventilazione, FrecceDiBveKERendimento)
{
    pagina->cmbTipoVentilazione->setCurrentIndex(1);
    struct Caso {
        double prima;
        bool su;
        double dopo;
        bool cambia;
    };
    // The limit is tested on the value before the step of 0.1, not after it: 1 does not go up and
    // 0 does not go down, but 0.95 is still below 1 and reaches 1.05.
    const Caso casi[] = {{1, true, 1, false}, {0, false, 0, false}, {0.95, true, 1.05, true}, {0.5, false, 0.4, true}};
    for (const Caso& k : casi) {
        pagina->txtBve->setText(Locale(k.prima, "0.00"));
        // Read back after formatting, so the unchanged cases compare the box with its own text.
        const QString prima = pagina->txtBve->text();
        pagina->Freccia(pagina->txtBve, k.su);
        if (k.cambia)
            EXPECT_NEAR(pagina->txtBve->RealNumber(), k.dopo, 1e-6) << k.prima;
        else
            EXPECT_EQ(pagina->txtBve->text(), prima);
    }
    // The field check judges the result when the box is left.
    pagina->txtBve->setText(Locale(1.05, "0.00"));
    // True here goes with an error: the check finds 1.05 out of range, which the arrows are
    // allowed to produce.
    EXPECT_TRUE(pagina->Verificatore().ValidateField(pagina->txtBve));
    EXPECT_EQ(Errori(), QStringList{StandardDi(*pagina, pagina->txtBve, 2)});
}

TEST_F(Ventilazione, CaricamentoEFiltroStagioni)
{
    // Three records as a file would give them; the second cooling only, with
    // "<i>" in its description.
    stato.Elementi.clear();
    for (int i = 0; i < 3; ++i) {
        DatiZonaVentilazione d;
        // Brings the record to its defaults first, so fields not set below, the cooling season
        // among them, have defined values.
        PaginaVentilazione::AzzeraRecord(d);
        d.Descrizione = i == 1 ? QStringLiteral("Raffrescamento <i> estivo") : QStringLiteral("Voce %1").arg(i);
        d.DestinazioneUso = 0;
        d.TipoVentilazione = 2;
        d.OrigineTassoRicambio = 1;
        d.Volume = 100.0f;
        d.TassoRicambioAria = 0.5f;
        d.OrigineK = 1;
        d.CoefficienteK = 0.8f;
        // Only record 0 has recovery. The page derives the tick of the recovery frame from this
        // figure: ticked for 0.6, unticked for 0.
        d.RendimentoRecuperatore = i == 0 ? 0.6f : 0.0f;
        d.Bve = 1.0f;
        d.Riscaldamento = i != 1;
        stato.Elementi.push_back(d);
    }
    QString filtro = QStringLiteral("<i> <e>");
    // Captured by reference so that the page sees each new value of the variable the next time the
    // filter is applied.
    pagina->FiltroElementi = [&filtro] { return filtro; };
    // The records were put in place behind the page's back; this call makes it rebuild the grid
    // and load the first entry.
    pagina->ZonaCaricata();
    EXPECT_EQ(pagina->rptZonaVentilazione->NumeroRighe(), 3);
    EXPECT_EQ(pagina->txtDescrizione->text(), QStringLiteral("Voce 0"));
    EXPECT_TRUE(pagina->FrameRecuperatore->isChecked());
    EXPECT_EQ(pagina->txtRendimentoRecuperatore->text(), Locale(0.6, "0.00"));
    EXPECT_TRUE(pagina->txtK->isEnabled());
    EXPECT_FALSE(pagina->cmbSistemaVentilazione->isEnabled());
    // The heating filter matches the season tag only.
    filtro = QStringLiteral("<i>");
    pagina->Action(0);
    // Records 0 and 2 remain. A search through the row's whole text would wrongly keep record 1 as
    // well, because its description contains "<i>".
    EXPECT_EQ(pagina->rptZonaVentilazione->NumeroRighe(), 2);
    // Record numbers and visible rows differ while a filter is on; -1 means the record has no row
    // at present.
    EXPECT_EQ(pagina->rptZonaVentilazione->RigaDiRecord(1), -1);
    filtro = QStringLiteral("<e>");
    pagina->Action(0);
    EXPECT_EQ(pagina->rptZonaVentilazione->NumeroRighe(), 3);
    // Loading the second entry: no recovery, frame unticked.
    pagina->rptZonaVentilazione->FocalizzaRiga(1);
    EXPECT_EQ(pagina->txtDescrizione->text(), QStringLiteral("Raffrescamento <i> estivo"));
    EXPECT_FALSE(pagina->FrameRecuperatore->isChecked());
    EXPECT_FALSE(pagina->txtRendimentoRecuperatore->isEnabled());
}

// A picture of an office zone with a double-flow entry, for a look under a
// real display server. Runs only when BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1400x900x24"
//       test_input --gtest_filter='SchermateVentilazione.*'
TEST(SchermateVentilazione, UfficioADoppioFlusso)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    // An unset variable and an empty one both read as an empty string, so either skips the test.
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    ContestoProva c(true);
    PaginaVentilazione stato;
    frmVentilazione pagina(*c, stato);
    pagina.resize(1400, 900);
    MostraAttiva(pagina);
    // A naturally ventilated service room first, then the open-space office.
    pagina.txtDescrizione->setText(QStringLiteral("Servizi igienici"));
    pagina.cmbDestinazioneUso->setCurrentIndex(3);
    pagina.cmbTipoVentilazione->setCurrentIndex(0);
    pagina.txtVolume->setText(mGlobal::FormattaNumeroLocale(36.0, "0.00"));
    pagina.cmbOrigineDatoQve->setCurrentIndex(1);
    pagina.txtTassoRicambio->setText(mGlobal::FormattaNumeroLocale(2.0, "0.00"));
    EXPECT_TRUE(pagina.btnSalva_Click()) << c.messaggi.Testi().join(u'\n').toStdString();
    // Opens a second entry for the office; without it the next values would overwrite the service
    // room just saved.
    pagina.AggiungiRiga();
    pagina.txtDescrizione->setText(QStringLiteral("Uffici open space piano primo"));
    pagina.cmbDestinazioneUso->setCurrentIndex(3);
    pagina.cmbTipoVentilazione->setCurrentIndex(2);
    pagina.txtVolume->setText(mGlobal::FormattaNumeroLocale(540.0, "0.00"));
    // Entered after the kind, since the box is locked for natural ventilation and opens with the
    // mechanical kinds.
    pagina.txtBve->setText(mGlobal::FormattaNumeroLocale(1.0, "0.00"));
    pagina.cmbOrigineDatoQve->setCurrentIndex(0);
    pagina.txtArea->setText(mGlobal::FormattaNumeroLocale(180.0, "0.00"));
    // Chosen once use, volume, origin and area are in place, so the look-up has what it needs for
    // 180 of area in 540 of volume.
    pagina.cmbAmbiente->setCurrentIndex(1);
    pagina.cmbOrigineDatoK->setCurrentIndex(0);
    pagina.cmbSistemaVentilazione->setCurrentIndex(0);
    pagina.FrameRecuperatore->setChecked(true);
    pagina.txtRendimentoRecuperatore->setText(mGlobal::FormattaNumeroLocale(0.65, "0.00"));
    EXPECT_TRUE(pagina.btnSalva_Click()) << c.messaggi.Testi().join(u'\n').toStdString();
    // Lets layout and painting settle before the picture is taken.
    QTest::qWait(150);
    // The result of the save is checked, so a folder that cannot be written to fails the test
    // instead of silently giving no picture.
    EXPECT_TRUE(pagina.grab().save(cartella + QStringLiteral("/frmVentilazione.png")));
}
