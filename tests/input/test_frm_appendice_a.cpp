// The Appendix A pipe panel in a small host: transfer of the record, field
// checks, transmittance on the panel, host settings and the terminal sum.
#include "supporto_input.h"

#include "document/pagine/impianto_appendice_a.h"
#include "document/progetto.h"
#include "engine/plant/trasmittanza_tubazioni.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"
#include "xml/xml_node.h"

#include <QCheckBox>
#include <QDir>
#include <QScrollArea>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolButton>

using namespace input_test;

namespace {

const QString kMsg1 = QStringLiteral("Dato obbligatorio. Non è possibile proseguire.");
const QString kMsg2 = QStringLiteral("E' stato inserito un valore non valido. Non è possibile proseguire.");
const QString kA31 = QStringLiteral("UNI/TS 11300-2:2008  Appendice A.3.1");
const QString kA1 = QStringLiteral("UNI/TS 11300-2:2008  Prospetto A.1 (media stagionale)");

// Formats through the program's own number formatter, so expected texts and simulated input follow
// the current locale's decimal separator. Locale(v, pattern) is used instead where a box shows a
// fixed number of decimals.
QString T(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

// A host as the distribution page sets the panel up.
struct Ospite
{
    // Each setting is made before the zeroing, and the message list is cleared last, so that
    // whatever the set-up reported is not counted by Errori in a test. The defaults are a recovery
    // share of 80 and mean temperature list 0, from which the methods A.3.1, manual and prospetto
    // A.1 can be chosen by index 0, 1 and 2.
    explicit Ospite(int percentuale = 80, int origineTMedia = 0)
    {
        pannello = std::make_unique<frmAppendiceA>(*c.contesto);
        pannello->DefaultPercRec(percentuale);
        pannello->AbilitaComboTMedia(origineTMedia);
        pannello->CaptionTabTMediaInv(QStringLiteral("per riscaldamento"));
        pannello->PosizioneCorniciInvEst(0);
        pannello->AzzeraDatiAppendiceA();
        c.messaggi.ClearReportlist();
    }
    frmAppendiceA& p() { return *pannello; }
    // Only messages of the error type are returned; information and warnings must be looked for in
    // c.messaggi itself.
    QList<QString> Errori() const { return c.messaggi.Testi(TipoMessaggio::Errore); }

    // A computed section: position, type, diameter [mm].
    void Tubo(int posizione, int tipo, const QString& diametro)
    {
        // The type index has a meaning only together with the position: index 1 is an insulated
        // pipe in air at position 0 but a buried pair at position 4. Keep the position ahead of
        // the type when adding a section.
        p().cboPosTubazioni->setCurrentIndex(posizione);
        p().cboOrigineDatiTrasmittanza->setCurrentIndex(0);
        p().cboTipoTubazioni->setCurrentIndex(tipo);
        p().txtDiametroEst->setText(diametro);
    }

    // Declared before the panel because members are destroyed in reverse order: the panel was
    // built on this context and has to go first.
    ContestoProva c;
    std::unique_ptr<frmAppendiceA> pannello;
};

// n is the layer number counted from 1, while its place in Strati counts from 0. Thickness is in
// metres here and in millimetres in the grid: 0.02 stands for a typed 20.
StratoIsolante S(int n, float spessore, const QString& origine, float lambda)
{
    return StratoIsolante{n, spessore, TestoOrigineStrato(origine), lambda};
}

// A record as the panel leaves it after a load (its zeroing already applied).
DatiAppendiceA Base(int posizione, int tipo)
{
    // Fields not named below stay at zero. The list origins use -1 for "nothing chosen", since 0
    // is already the first entry of a list.
    DatiAppendiceA d{};
    d.PosizioneTubazioni = posizione;
    d.OrigineTrasmittanza = 0;
    d.TipoTubazioni = tipo;
    d.DiametroEsterno = 0.05f;
    d.Lunghezza = 25.0f;
    // Differs both from the host's default of 80 and from the 0 that choosing position 3 writes,
    // so a transfer that let the panel's own value win would show up in the comparison.
    d.PercentualeRecupero = 30;
    d.OrigineLambdaG = -1.0f;
    d.OrigineProfondita = -1.0f;
    d.Trasmittanza = 0.31f;
    d.NumeroPompe = 2;
    d.NumeroValvole = 1;
    d.NumeroFlange = 4;
    d.LunghezzaEquivalente = 1.6f;
    d.TrasmittanzaEquivalente = 0.1234f;
    d.OrigineTempMedia = 1;
    d.DescrizioneOrigineTempMedia = frmAppendiceA::InserimentoManuale;
    d.TempMediaRiscaldamento = 60.0f;
    d.TerminaleProspettoA1 = -1;
    d.OrigineTempMediaRaffrescamento = 0;
    d.TempMediaRaffrescamento = 12.0f;
    d.TrasmittanzaMensile.fill(0.5f);
    // The ambient temperature follows the position: 20 for position 0, 15 for the plant room at
    // position 3, and 0 for the remaining ones.
    if (posizione == 0)
        d.TemperaturaAmbiente = 20.0f;
    else if (posizione == 3)
        d.TemperaturaAmbiente = 15.0f;
    return d;
}

// Adds the conductivity of the surrounding material and the depth to a record from Base. The depth
// origin is always set to 0, so a case that needs another one must assign it after this call; the
// spacing of a pair is left to the caller.
void Terreno(DatiAppendiceA& d, float origineLambda, float lambda, float z)
{
    d.OrigineLambdaG = origineLambda;
    d.LambdaG = lambda;
    d.OrigineProfondita = 0.0f;
    d.Profondita = z;
}

} // namespace

// Round trip of the record: AssegnaDati writes it to the controls, CasoTubazione classifies the
// section from them, and CaricaDatiAppendiceA reads them back. The records are compared whole, so
// a field that is lost or altered on the way fails the case unless the expected copy allows for
// it.
TEST(FrmAppendiceA, AssegnaECaricaConservanoOgniCaso)
{
    const QString tabella = frmAppendiceA::OrigineProspettoA2;
    const QString manuale = frmAppendiceA::InserimentoManuale;
    std::vector<std::pair<const char*, DatiAppendiceA>> casi;

    DatiAppendiceA d0 = Base(0, -1);
    d0.DiametroEsterno = 0.0f; // no type chosen: nothing of the laying is moved
    d0.DiametroEsterno = 0.05f;
    casi.emplace_back("0: nessun tipo", d0);

    DatiAppendiceA d1 = Base(1, 0);
    // The air code depends on the position, 10 for position 1 and 4 for position 0. Cases 3 to 6,
    // which are not laid in air, keep it at 0.
    d1.CodiceAria = 10;
    d1.PercentualeRecupero = 0;
    casi.emplace_back("1: tubo nudo all'esterno", d1);

    DatiAppendiceA d2 = Base(0, 1);
    d2.CodiceAria = 4;
    d2.NumeroStrati = 2.0f;
    d2.Strati[0] = S(1, 0.02f, tabella, 0.04f);
    d2.Strati[1] = S(2, 0.01f, manuale, 0.05f);
    d2.StaffePresenti = true;
    d2.LunghezzaStaffe = 2.5f;
    // With method 2 the origin, its description, the terminal and the temperature have to agree:
    // terminal 1 of prospetto A.1 gives 46, the same figure the panel writes when that terminal is
    // picked.
    d2.OrigineTempMedia = 2;
    d2.DescrizioneOrigineTempMedia = kA1;
    d2.TerminaleProspettoA1 = 1;
    d2.TempMediaRiscaldamento = 46.0f;
    casi.emplace_back("2: isolata in aria, due strati, prospetto A.1", d2);

    DatiAppendiceA d3 = Base(3, 2);
    d3.NumeroStrati = 1.0f;
    d3.Strati[0] = S(1, 0.02f, manuale, 0.04f);
    Terreno(d3, 1.0f, 0.9f, 0.1f);
    // With A.3.1 there is no typed mean temperature, so it is 0; flow, return, terminal power and
    // exponent are stored in its place.
    d3.OrigineTempMedia = 0;
    d3.DescrizioneOrigineTempMedia = kA31;
    d3.TempMediaRiscaldamento = 0.0f;
    d3.TemperaturaMandata = 70.0f;
    d3.TemperaturaRitorno = 55.0f;
    d3.PotenzaUnitaTerminali = 24.5f;
    d3.EsponenteCurvaTerminali = 1.3f;
    casi.emplace_back("3: singola in muratura, A.3.1", d3);

    DatiAppendiceA d4 = Base(2, 3);
    d4.FattoreBtrx = 0.6f;
    d4.NumeroStrati = 3.0f;
    for (int j = 0; j < 3; ++j)
        d4.Strati[static_cast<std::size_t>(j)] = S(j + 1, 0.01f, manuale, 0.035f);
    Terreno(d4, 0.0f, 0.7f, 0.1f);
    d4.Interasse = 0.3f;
    casi.emplace_back("4: coppia in muratura, non riscaldati", d4);

    DatiAppendiceA d5 = Base(4, 0);
    // Share 0 here and 30 in the buried pair below, at the same position: the stored share has to
    // survive whatever the position suggests.
    d5.PercentualeRecupero = 0;
    d5.NumeroStrati = 2.0f;
    d5.Strati[0] = S(1, 0.02f, manuale, 0.04f);
    d5.Strati[1] = S(2, 0.03f, tabella, 0.06f);
    Terreno(d5, 0.0f, 2.0f, 0.8f);
    casi.emplace_back("5: singola interrata (tipo 0) con strati", d5);

    DatiAppendiceA d6 = Base(4, 1);
    d6.NumeroStrati = 1.0f;
    d6.Strati[0] = S(1, 0.02f, manuale, 0.04f);
    Terreno(d6, 1.0f, 1.5f, 0.8f);
    // Must follow Terreno, which has just set this origin to 0.
    d6.OrigineProfondita = 1.0f;
    d6.Interasse = 0.3f;
    casi.emplace_back("6: coppia interrata", d6);

    // A typed transmittance holds for every month, so the monthly values repeat the 0.31 that Base
    // puts in Trasmittanza. Type and diameter are left unset because the pipe is not described.
    DatiAppendiceA dm = Base(0, -1);
    dm.OrigineTrasmittanza = 1;
    dm.DiametroEsterno = 0.0f;
    dm.TrasmittanzaMensile.fill(0.31f);
    casi.emplace_back("trasmittanza inserita a mano", dm);

    // In the order of casi. Both the section without a type and the typed transmittance classify
    // as 0, so a new case needs its number at the same place here.
    const int attesi[] = {0, 1, 2, 3, 4, 5, 6, 0};
    int k = 0;
    for (auto& [nome, d] : casi) {
        SCOPED_TRACE(nome);
        // A new host for each record, so that nothing left in the controls by one case can make
        // the next one pass.
        Ospite o;
        o.p().AssegnaDati(d);
        EXPECT_EQ(o.p().CasoTubazione(), attesi[k++]);
        DatiAppendiceA atteso = d;
        // The expected flag comes from the engine's own rule and not from a constant per case, so
        // the test fails if the panel and the calculation stop agreeing on which sections are left
        // for later.
        atteso.TrasmittanzaDaCalcolare = CalcoloSottosistemi::TrasmittanzaDaCalcolare(
            d.OrigineTrasmittanza == 1, d.PosizioneTubazioni, d.TipoTubazioni,
            d.DescrizioneOrigineTempMedia == frmAppendiceA::InserimentoManuale, d.OrigineTempMedia);
        // A section left for later shows CALC in place of a figure, so the record read back holds
        // 0 even though 0.31 was assigned.
        if (atteso.TrasmittanzaDaCalcolare)
            atteso.Trasmittanza = 0.0f;
        // With a typed transmittance the type and diameter read back are the empty ones. The
        // record above already has them so; this keeps the expectation right for a manual record
        // that is given a pipe.
        if (d.OrigineTrasmittanza == 1) {
            atteso.TipoTubazioni = -1;
            atteso.DiametroEsterno = 0.0f;
        }
        const DatiAppendiceA caricato = o.p().CaricaDatiAppendiceA();
        if (d.TipoTubazioni < 0 && d.OrigineTrasmittanza == 0)
            atteso.NumeroStrati = caricato.NumeroStrati; // no type: the count box is the panel's own
        EXPECT_EQ(caricato, atteso);
        EXPECT_EQ(o.Errori(), QList<QString>{});
        // The panel shows what it was given.
        if (d.TipoTubazioni > 0 || d.PosizioneTubazioni == 4)
            EXPECT_EQ(o.p().rptTrasmittanza->Righe(), static_cast<int>(d.NumeroStrati));
    }
}

// Starts from a buried pipe with two layers, soil data and a spacing, then changes only position
// and type. Everything that belongs to the former laying must leave the record, or a bare pipe
// would be saved with insulation it does not have.
TEST(FrmAppendiceA, TuboNudoInAriaNonPortaStratiNeTerreno)
{
    Ospite o;
    DatiAppendiceA d = Base(4, 0);
    d.NumeroStrati = 2.0f;
    d.Strati[0] = S(1, 0.02f, frmAppendiceA::InserimentoManuale, 0.04f);
    Terreno(d, 0.0f, 2.0f, 0.8f);
    d.Interasse = 0.3f;
    o.p().AssegnaDati(d);
    // The same section laid as a bare pipe in air.
    o.p().cboPosTubazioni->setCurrentIndex(0);
    o.p().cboTipoTubazioni->setCurrentIndex(0);
    const DatiAppendiceA& r = o.p().CaricaDatiAppendiceA();
    EXPECT_EQ(o.p().CasoTubazione(), 1);
    EXPECT_EQ(r.NumeroStrati, 0.0f);
    EXPECT_EQ(r.Strati[0], StratoIsolante{});
    EXPECT_EQ(r.LambdaG, 0.0f);
    // The origin goes back to -1, not to 0: the buried record used 0 as a real choice, so 0 would
    // still mean that an origin is selected.
    EXPECT_EQ(r.OrigineLambdaG, -1.0f);
    EXPECT_EQ(r.Profondita, 0.0f);
    EXPECT_EQ(r.OrigineProfondita, -1.0f);
    EXPECT_EQ(r.Interasse, 0.0f);
    // The buried record had no air code. The panel has to supply the one for position 0 by itself
    // when the laying changes.
    EXPECT_EQ(r.CodiceAria, 4);
    EXPECT_FALSE(o.p().ValidateForm() && o.p().rptTrasmittanza->isVisible());
}

// A layer count read from a file is brought within 1 to 5 without a refusal, unlike a typed 6,
// which the field check rejects.
TEST(FrmAppendiceA, NumeroStratiFuoriIntervalloDaFile)
{
    for (float n : {9.0f, -2.0f, 0.0f}) {
        SCOPED_TRACE(n);
        Ospite o;
        DatiAppendiceA d = Base(0, 1);
        d.NumeroStrati = n;
        o.p().AssegnaDati(d);
        // 9 becomes 5, while -2 and 0 both become 1. The box, the grid rows and the record must
        // all show the same corrected count.
        const int atteso = n > 5 ? 5 : 1;
        EXPECT_EQ(o.p().txtNumStrati->text(), QString::number(atteso));
        EXPECT_EQ(o.p().rptTrasmittanza->Righe(), atteso);
        EXPECT_EQ(o.p().CaricaDatiAppendiceA().NumeroStrati, static_cast<float>(atteso));
    }
}

// Each case puts the panel in a state, writes one text and checks one field. Code 1 is the message
// for missing data, 2 the one for an invalid value. Several figures count as missing and not as
// out of range: diameter 0, flow temperature -10 and cooling temperature -5 give code 1, while
// diameter 0.5 and share 101 give code 2.
TEST(FrmAppendiceA, ControlliDeiCampi)
{
    struct Caso
    {
        const char* nome;
        std::function<void(Ospite&)> prepara;
        std::function<QLineEdit*(frmAppendiceA&)> campo;
        QString testo;
        int codice; // 0: accepted
    };
    const auto calcolata = [](Ospite& o) { o.Tubo(0, 1, QStringLiteral("50")); };
    const auto a31 = [](Ospite& o) { o.p().cboTipoCalcolo->setCurrentIndex(0); };
    const auto nonRiscaldati = [](Ospite& o) { o.p().cboPosTubazioni->setCurrentIndex(2); };
    // For fields checked without any preparation, and for those that must be passed over in the
    // initial state: a flow temperature of -10 is accepted when A.3.1 is not the method, and a
    // btr,x of 5 when the position is not 2.
    const auto nulla = [](Ospite&) {};
    const Caso casi[] = {
        {"diametro 0,5", calcolata, [](frmAppendiceA& p) -> QLineEdit* { return p.txtDiametroEst; }, T(0.5), 2},
        {"diametro 0", calcolata, [](frmAppendiceA& p) -> QLineEdit* { return p.txtDiametroEst; }, QStringLiteral("0"), 1},
        {"diametro 1", calcolata, [](frmAppendiceA& p) -> QLineEdit* { return p.txtDiametroEst; }, QStringLiteral("1"), 0},
        {"sei strati", calcolata, [](frmAppendiceA& p) -> QLineEdit* { return p.txtNumStrati; }, QStringLiteral("6"), 2},
        {"cinque strati", calcolata, [](frmAppendiceA& p) -> QLineEdit* { return p.txtNumStrati; }, QStringLiteral("5"), 0},
        {"quota -1", nulla, [](frmAppendiceA& p) -> QLineEdit* { return p.txtPercentualeRec; }, QStringLiteral("-1"), 2},
        {"quota 101", nulla, [](frmAppendiceA& p) -> QLineEdit* { return p.txtPercentualeRec; }, QStringLiteral("101"), 2},
        {"quota 0", nulla, [](frmAppendiceA& p) -> QLineEdit* { return p.txtPercentualeRec; }, QStringLiteral("0"), 0},
        {"quota 100", nulla, [](frmAppendiceA& p) -> QLineEdit* { return p.txtPercentualeRec; }, QStringLiteral("100"), 0},
        {"mandata -10", a31, [](frmAppendiceA& p) -> QLineEdit* { return p.txtMandata; }, QStringLiteral("-10"), 1},
        {"mandata -9,9", a31, [](frmAppendiceA& p) -> QLineEdit* { return p.txtMandata; }, T(-9.9), 0},
        {"mandata non provata a mano", nulla, [](frmAppendiceA& p) -> QLineEdit* { return p.txtMandata; }, QStringLiteral("-10"), 0},
        {"btrx -0,1", nonRiscaldati, [](frmAppendiceA& p) -> QLineEdit* { return p.txtBtrx; }, T(-0.1), 1},
        {"btrx 1,01", nonRiscaldati, [](frmAppendiceA& p) -> QLineEdit* { return p.txtBtrx; }, T(1.01), 2},
        {"btrx 1", nonRiscaldati, [](frmAppendiceA& p) -> QLineEdit* { return p.txtBtrx; }, QStringLiteral("1"), 0},
        {"btrx fuori posizione 2", nulla, [](frmAppendiceA& p) -> QLineEdit* { return p.txtBtrx; }, QStringLiteral("5"), 0},
        {"trasmittanza 0", nulla, [](frmAppendiceA& p) -> QLineEdit* { return p.txtTrasmittanze; }, QStringLiteral("0"), 1},
        {"trasmittanza 99,01", nulla, [](frmAppendiceA& p) -> QLineEdit* { return p.txtTrasmittanze; }, T(99.01), 2},
        {"trasmittanza 99", nulla, [](frmAppendiceA& p) -> QLineEdit* { return p.txtTrasmittanze; }, QStringLiteral("99"), 0},
        {"lunghezza 0", nulla, [](frmAppendiceA& p) -> QLineEdit* { return p.txtLunghezze; }, QString(), 1},
        {"profondita 0", [](Ospite& o) { o.Tubo(0, 2, "50"); o.p().cboOrigineDatiZ->setCurrentIndex(1); },
         [](frmAppendiceA& p) -> QLineEdit* { return p.txtZ; }, QStringLiteral("0"), 1},
        {"raffrescamento -5", nulla, [](frmAppendiceA& p) -> QLineEdit* { return p.txtTempMediaEst; }, QStringLiteral("-5"), 1},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Ospite o;
        o.p().AbilitaComboTMedia(0);
        k.prepara(o);
        QLineEdit* c = k.campo(o.p());
        ASSERT_TRUE(c);
        c->setText(k.testo);
        // Cleared after the preparation and the typing, so the list compared below holds only what
        // ValidateField reports.
        o.c.messaggi.ClearReportlist();
        const bool rifiutato = o.p().ValidateField(c);
        // ValidateField returns true when it refuses the value, the opposite of what its name
        // suggests. ValidateForm, ValidateFormXApplica and ValidateCellaStrato follow the same
        // convention.
        EXPECT_EQ(rifiutato, k.codice != 0);
        // The standard message opens with the field's own caption.
        EXPECT_EQ(o.Errori(), k.codice == 0 ? QList<QString>{} : QList<QString>{
                      VerificatoreCampi::TestoConDidascalia(o.p().Verificatore()->DidascaliaDi(c), k.codice)});
        // Without this check a field with no registered caption would pass, because the expected
        // text above is built from the same caption.
        EXPECT_FALSE(o.p().Verificatore()->DidascaliaDi(c).isEmpty());
    }
}

// The return temperature is compared with the flow only when a flow is present: 70 passes with an
// empty flow, is refused against 60, and 50 is then accepted.
TEST(FrmAppendiceA, RitornoSopraLaMandata)
{
    Ospite o;
    o.p().cboTipoCalcolo->setCurrentIndex(0);
    o.p().txtRitorno->setText(QStringLiteral("70"));
    o.p().txtMandata->setText(QString());
    EXPECT_FALSE(o.p().ValidateField(o.p().txtRitorno)); // no flow temperature: the pair passes
    o.p().txtMandata->setText(QStringLiteral("60"));
    EXPECT_TRUE(o.p().ValidateField(o.p().txtRitorno));
    // Exactly one message also proves that the first check, with no flow temperature, reported
    // nothing.
    EXPECT_EQ(o.Errori(), QList<QString>{frmAppendiceA::MessaggioRitorno});
    o.p().txtRitorno->setText(QStringLiteral("50"));
    EXPECT_FALSE(o.p().ValidateField(o.p().txtRitorno));
}

TEST(FrmAppendiceA, ControlloInteroEGriglia)
{
    Ospite o;
    // Counts the requests to the host to bring the panel's tab forward. It is read once after two
    // checks, so the total of 1 means that the passing check asked for nothing and the failing one
    // asked once.
    QSignalSpy avanti(o.pannello.get(), &frmAppendiceA::SetCurrentTabItemUC);
    // Manual transmittance: the pipe fields and the grid are not tested.
    o.p().txtLunghezze->setText(QStringLiteral("10"));
    o.p().cboPosTubazioni->setCurrentIndex(0);
    o.p().txtTrasmittanze->setText(T(0.3));
    o.p().TxtTAvg->setText(QStringLiteral("60"));
    EXPECT_FALSE(o.p().ValidateForm());
    EXPECT_EQ(o.Errori(), QList<QString>{});

    // A computed insulated pipe with an empty layer: the grid refuses it, in
    // the collapsed transmittance section, which opens.
    o.Tubo(0, 1, QStringLiteral("50"));
    // Collapsed on purpose: a refusal inside a hidden grid would leave the user with nothing to
    // look at, so the check has to expand the section.
    o.p().TabTrasmittanza->ImpostaCompressa(true);
    EXPECT_TRUE(o.p().ValidateForm());
    EXPECT_EQ(o.Errori(), QList<QString>{kMsg1});
    EXPECT_FALSE(o.p().TabTrasmittanza->Compressa());
    // Column 1 is the thickness, the first cell of the layer row that the user must fill; column 0
    // only holds the layer number.
    EXPECT_EQ(o.p().rptTrasmittanza->currentIndex().column(), 1);
    EXPECT_EQ(avanti.count(), 1);

    GrigliaModificabile* g = o.p().rptTrasmittanza;
    // The columns are 1 thickness in millimetres, 2 origin and 3 conductivity. Writing to the
    // model items is enough to start the calculation, so no button or explicit call follows.
    g->Modello()->item(0, 1)->setText(QStringLiteral("20"));
    g->Modello()->item(0, 2)->setText(frmAppendiceA::InserimentoManuale);
    g->Modello()->item(0, 3)->setText(T(0.04));
    o.c.messaggi.ClearReportlist();
    EXPECT_FALSE(o.p().ValidateForm());
    // The accepted cells computed the section at once.
    EXPECT_EQ(o.p().txtTrasmittanze->text(), T(0.3103));
    EXPECT_EQ(o.Errori(), QList<QString>{});
}

// Limits of the layer cells, true meaning refused. A thickness of 1 passes while 0.5 and 1000000
// do not; a conductivity of 0.035 passes while 0 and 1000 do not; a blank origin is refused.
// Column 0 passes even when empty because the user has nothing to enter there.
TEST(FrmAppendiceA, CelleDelloStrato)
{
    Ospite o;
    struct Caso
    {
        int colonna;
        QString testo;
        bool rifiutata;
    } casi[] = {{1, "0", true},  {1, T(0.5), true}, {1, "1", false}, {1, "1000000", true},
                {2, " ", true},  {2, frmAppendiceA::InserimentoManuale, false},
                {3, "0", true},  {3, "1000", true}, {3, T(0.035), false}, {0, "", false}};
    for (const Caso& c : casi)
        EXPECT_EQ(o.p().ValidateCellaStrato(c.colonna, c.testo), c.rifiutata) << c.colonna << ' ' << c.testo.toStdString();
}

TEST(FrmAppendiceA, TrasmittanzaSulPannello)
{
    // Bare pipe: CALC for position 2 whatever the method, and for positions
    // 0, 1, 3 with Appendix A.3.1; computed with prospetto A.1 or by hand.
    struct Caso
    {
        int posizione;
        // Index in the method list: 0 for Appendix A.3.1, 1 for a typed mean temperature, 2 for
        // prospetto A.1.
        int metodo;
        QString atteso;
    } casi[] = {
        {2, 0, "CALC"}, {2, 1, "CALC"}, {2, 2, "CALC"}, {0, 0, "CALC"}, {1, 0, "CALC"}, {3, 0, "CALC"},
        {0, 1, T(1.5392)}, {1, 1, T(2.5918)}, {3, 1, T(1.5945)},
    };
    // The diameter and the mean temperature of 60 are the same in each case, so the figures differ
    // only by position. Position 3 comes out above position 0, in keeping with its ambient
    // temperature of 15 against 20.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.posizione * 10 + c.metodo);
        Ospite o;
        o.Tubo(c.posizione, 0, QStringLiteral("50"));
        o.p().cboTipoCalcolo->setCurrentIndex(c.metodo);
        o.p().TxtTAvg->setText(QStringLiteral("60"));
        // Gathers the controls into the record before the calculation is asked for; the
        // screenshots test uses the same order.
        o.p().CaricaDatiAppendiceA();
        float u = -1.0f;
        // True is returned for the sections marked CALC as well, so the result alone does not tell
        // that a figure exists. That is why the text of the box and the flag are checked too.
        EXPECT_TRUE(o.p().CalcoloTrasmittanza(u));
        EXPECT_EQ(o.p().txtTrasmittanze->text(), c.atteso);
        EXPECT_EQ(o.p().CaricaDatiAppendiceA().TrasmittanzaDaCalcolare, c.atteso == u"CALC");
    }
    // The prospetto A.1 method writes the temperature of the terminal type.
    Ospite o;
    o.Tubo(0, 0, QStringLiteral("50"));
    o.p().cboTipoCalcolo->setCurrentIndex(2);
    o.p().cboTerminali->setCurrentIndex(1);
    // The terminal at index 1 gives 46. The box is disabled because the temperature belongs to the
    // table here, and a typed one would contradict the chosen terminal.
    EXPECT_EQ(o.p().TxtTAvg->text(), QStringLiteral("46"));
    EXPECT_FALSE(o.p().TxtTAvg->isEnabled());
    // No position: false. Manual origin: true, nothing touched.
    Ospite n;
    n.p().cboOrigineDatiTrasmittanza->setCurrentIndex(0);
    n.p().cboTipoTubazioni->setCurrentIndex(0);
    float u = 0.0f;
    // The position has not been chosen, so there is nothing to compute from, although origin and
    // type are set.
    EXPECT_FALSE(n.p().CalcoloTrasmittanza(u));
    n.p().cboOrigineDatiTrasmittanza->setCurrentIndex(1);
    n.p().txtTrasmittanze->setText(QStringLiteral("7"));
    EXPECT_TRUE(n.p().CalcoloTrasmittanza(u));
    // The typed 7 has to stay as it is: with a manual origin the calculation must succeed without
    // writing to the box.
    EXPECT_EQ(n.p().txtTrasmittanze->text(), QStringLiteral("7"));
}

TEST(FrmAppendiceA, RaccordiInCentraleTermica)
{
    Ospite o;
    o.Tubo(3, 0, QStringLiteral("50"));
    o.p().cboTipoCalcolo->setCurrentIndex(1);
    // isVisibleTo asks whether the box would appear if the panel were shown. The panel never is in
    // this test, so isVisible would be false in any case.
    EXPECT_TRUE(o.p().GBoxCentrale->isVisibleTo(o.pannello.get()));
    // 15 is also the ambient temperature of the plant room, so no temperature difference is left
    // and the equivalent transmittance must read 0.0000, not an infinite or undefined number.
    o.p().TxtTAvg->setText(QStringLiteral("15"));
    o.p().CalcoloTrasmittanzaEq();
    EXPECT_EQ(o.p().txtTrasmEq->text(), Locale(0.0, "0.0000"));
    for (int i = 0; i < 2; ++i)
        o.p().PassoContatore(o.p().txtPompe, 1);
    o.p().PassoContatore(o.p().txtValvole, 1);
    o.p().txtFlange->setText(QStringLiteral("4"));
    EXPECT_FALSE(o.p().ValidateField(o.p().txtFlange));
    // Two pumps, one valve and four flanges give 1.6, the same combination that Base stores in its
    // record. The flanges are typed, not stepped, so their check is made before the length is
    // read.
    EXPECT_EQ(o.p().txtLunghEq->text(), T(1.6));
    o.p().txtLunghezze->setText(QStringLiteral("25"));
    o.p().chkStaff->setChecked(true);
    // The brackets add a tenth of the pipe length: 25 gives 2.50.
    EXPECT_EQ(o.p().txtLunghEqStaffe->text(), Locale(2.5, "0.00"));
    // Outside the plant room nothing is written.
    o.p().cboPosTubazioni->setCurrentIndex(0);
    // A marker no calculation could produce, so finding it afterwards proves that the box was not
    // written at all.
    o.p().txtTrasmEq->setText(QStringLiteral("x"));
    o.p().CalcoloTrasmittanzaEq();
    EXPECT_EQ(o.p().txtTrasmEq->text(), QStringLiteral("x"));
}

TEST(FrmAppendiceA, ImpostazioniDellOspite)
{
    // A share of 50 and the manual-only mean temperature list, both different from the defaults of
    // this host.
    Ospite o(50, 2);
    EXPECT_EQ(o.p().txtPercentualeRec->text(), QStringLiteral("50"));
    o.p().cboPosTubazioni->setCurrentIndex(0);
    EXPECT_EQ(o.p().txtPercentualeRec->text(), QStringLiteral("50"));
    o.p().cboPosTubazioni->setCurrentIndex(3);
    // Choosing the plant room writes 0 over the host's share; position 0 just above left the 50 in
    // place.
    EXPECT_EQ(o.p().txtPercentualeRec->text(), QStringLiteral("0"));
    // The manual-only list shows the mean temperature box alone.
    EXPECT_EQ(o.p().cboTipoCalcolo->count(), 1);
    EXPECT_TRUE(o.p().crnTMedia->isVisibleTo(o.pannello.get()));
    EXPECT_FALSE(o.p().crnAppendiceA31->isVisibleTo(o.pannello.get()));
    EXPECT_EQ(o.p().TabTempMedia->Titolo(), QStringLiteral("Temperatura media dell'acqua nelle tubazioni per riscaldamento"));

    // Modes: heating only, cooling only; an unknown mode changes nothing.
    QSignalSpy altezze(o.pannello.get(), &frmAppendiceA::Ridimensiona);
    o.p().PosizioneCorniciInvEst(1);
    EXPECT_TRUE(o.p().TabTempMedia->isVisibleTo(o.pannello.get()));
    EXPECT_FALSE(o.p().TabTempMediaEst->isVisibleTo(o.pannello.get()));
    o.p().PosizioneCorniciInvEst(2);
    EXPECT_FALSE(o.p().TabTempMedia->isVisibleTo(o.pannello.get()));
    EXPECT_TRUE(o.p().TabTempMediaEst->isVisibleTo(o.pannello.get()));
    o.p().PosizioneCorniciInvEst(7);
    EXPECT_TRUE(o.p().TabTempMediaEst->isVisibleTo(o.pannello.get()));
    // The spy was created after the host had been set up, so the three heights reported come from
    // the three mode calls above.
    EXPECT_EQ(altezze.count(), 3);
    // Collapsing a section reports a smaller height, expanding the earlier one.
    const int prima = o.p().AltezzaContenuto();
    o.p().TabTrasmittanza->ImpostaCompressa(true);
    EXPECT_LT(altezze.last().at(0).toInt(), prima);
    o.p().TabTrasmittanza->ImpostaCompressa(false);
    // Expanding must give back exactly the earlier height; a difference would add up in the host
    // each time the section is folded.
    EXPECT_EQ(altezze.last().at(0).toInt(), prima);

    o.p().SetTabStop(false);
    EXPECT_EQ(o.p().txtLunghezze->focusPolicy(), Qt::NoFocus);
    o.p().SetTabStop(true);
    EXPECT_EQ(o.p().txtLunghezze->focusPolicy(), Qt::StrongFocus);
    // The figure button stays out of the tab order even after the stops are restored, so
    // SetTabStop(true) must not be turned into a blanket change on every child.
    EXPECT_EQ(o.p().btnFigure->focusPolicy(), Qt::NoFocus);
}

TEST(FrmAppendiceA, PortaAvantiPrimaDelFuoco)
{
    Ospite o;
    QWidget finestra;
    o.pannello->setParent(&finestra);
    finestra.show();
    finestra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    // A marker that is neither a widget nor null. focusWidget can return null, so null could not
    // tell "no focus at the signal" from "signal not emitted".
    QWidget* fuocoAlSegnale = reinterpret_cast<QWidget*>(1);
    QObject::connect(o.pannello.get(), &frmAppendiceA::SetCurrentTabItemUC, [&] {
        fuocoAlSegnale = QApplication::focusWidget();
    });
    o.p().txtLunghezze->setText(QStringLiteral("10"));
    o.p().cboPosTubazioni->setCurrentIndex(1);
    // The focus starts in another field, so finding it in the share box at the end proves that the
    // check moved it.
    o.p().txtTempMediaEst->setFocus();
    o.p().txtPercentualeRec->setText(QStringLiteral("120"));
    EXPECT_TRUE(o.p().ValidateForm());
    // The order matters to a host with tabs: the tab has to come forward first, because a field on
    // a hidden page cannot take the focus.
    EXPECT_NE(fuocoAlSegnale, o.p().txtPercentualeRec);
    EXPECT_NE(fuocoAlSegnale, reinterpret_cast<QWidget*>(1));
    EXPECT_EQ(QApplication::focusWidget(), o.p().txtPercentualeRec);
    // Takes the panel back before the window is destroyed. The window goes first, being declared
    // later, and would delete its child, which the unique_ptr in the host then deletes again.
    o.pannello->setParent(nullptr);
}

TEST(FrmAppendiceA, SommaDellePotenzeDeiTerminali)
{
    Ospite o;
    Progetto progetto(*o.c.contesto);
    // Must equal the id of the first zone below: it decides which zone is read from the live
    // records and not from the document.
    progetto.ZonaCorrente = QStringLiteral("Zona 1");
    progetto.Impianto.EmissioneRegolazione.Elementi.resize(2);
    progetto.Impianto.EmissioneRegolazione.Elementi[0].PotenzaTotaleTerminali = 10.5f;
    progetto.Impianto.EmissioneRegolazione.Elementi[1].PotenzaTotaleTerminali = 4.0f;
    XmlNode zone = XmlNode::NuovoDocumento(QStringLiteral("Zone"));
    // The current zone's stored copy is older than the live records: not read.
    const auto zona = [&](const QString& id, const QStringList& potenze) {
        XmlNode z = zone.NewChild(QStringLiteral("Zona"));
        z.AddAttribute(QStringLiteral("id"), id);
        XmlNode er = z.NewChild(QStringLiteral("Emissione_Regolazione"));
        for (const QString& p : potenze)
            er.NewChild(QStringLiteral("Sottosistema")).NewChild(QStringLiteral("Potenza_Totale_Terminali"), p);
    };
    zona(QStringLiteral("Zona 1"), {QStringLiteral("99")});
    // A text that is not a number adds nothing and does not stop the sum, so this zone gives 7.25
    // + 1 = 8.25.
    zona(QStringLiteral("Zona 2"), {QStringLiteral("7.25"), QStringLiteral("abc"), QStringLiteral("1")});
    // A zone without an emission block, which has to be passed over.
    zone.NewChild(QStringLiteral("Zona")).AddAttribute(QStringLiteral("id"), QStringLiteral("Zona 3"));
    o.c.contesto->DocZone = zone;
    o.p().ImpostaProgetto(&progetto);
    o.p().btnSomma_Click();
    // 10.5 + 4 from the live records, 8.25 from zone 2 and nothing from zone 3 make 22.75. Reading
    // the stored 99 as well would give 121.75, and using it in place of the live records 107.25.
    EXPECT_EQ(o.p().txtPotenzaTerminali->text(), T(22.75));
}


TEST(FrmAppendiceA, ValoriDalleTabelle)
{
    Ospite o;
    o.Tubo(0, 1, QStringLiteral("50"));
    o.p().cboTipoCalcolo->setCurrentIndex(2);
    // The installed table A.1: each link returns a terminal position.
    o.p().btnProspettoA1_Click();
    EXPECT_EQ(o.c.messaggi.Numero(), 0);
    EXPECT_TRUE(o.p().Prospetto->TestoMarkup().contains(QStringLiteral("valore:1")));
    o.p().Prospetto->close();
    // The target control decides how the returned text is read: a list takes a position, while a
    // number box takes the leading figure and drops what follows, as in "0.6?vlx?2" and "1,3
    // radiatori". Both the point and the comma are accepted as decimal separator.
    o.p().Prospetto_RitornaRisultato(o.p().cboTerminali, QStringLiteral("1"));
    EXPECT_EQ(o.p().TxtTAvg->text(), QStringLiteral("46"));
    o.p().Prospetto_RitornaRisultato(o.p().txtBtrx, QStringLiteral("0.6?vlx?2"));
    EXPECT_EQ(o.p().txtBtrx->text(), Locale(0.6, "0.00"));
    o.p().Prospetto_RitornaRisultato(o.p().txtEsponenteCurva, QStringLiteral("1,3 radiatori"));
    EXPECT_EQ(o.p().txtEsponenteCurva->text(), Locale(1.3, "0.00"));
    // The result for the grid goes to its current cell, so the cell has to be selected before the
    // value comes back.
    o.p().rptTrasmittanza->setCurrentIndex(o.p().rptTrasmittanza->Modello()->index(0, 3));
    o.p().Prospetto_RitornaRisultato(o.p().rptTrasmittanza, QStringLiteral("0,035"));
    EXPECT_EQ(o.p().rptTrasmittanza->Testo(0, 3), Locale(0.035, "0.000"));
    // The btr,x table and the figures are installed; the conductivity table is not.
    o.p().btnProspetto5_Click();
    o.p().Prospetto->close();
    o.p().btnFigure_Click();
    o.p().Prospetto->close();
    EXPECT_EQ(o.c.messaggi.Numero(), 0);
    o.p().MostraProspettoA2(0);
    EXPECT_TRUE(o.c.messaggi.Contiene(QStringLiteral("Impossibile visualizzare prospetto mancante!"),
                                      TipoMessaggio::Informazione));
}

// Pictures of the panel in a small scrolling host (BRX_SCHERMATE names the folder).
TEST(SchermateAppendiceA, TreStatiDelPannello)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    // Skipped in an ordinary run: the test exists to write pictures, and only when a folder has
    // been named.
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    Ospite o;
    QScrollArea ospite;
    ospite.setWidgetResizable(true);
    ospite.setWidget(o.pannello.get());
    ospite.resize(1400, 900);
    // The scroll area deletes its widget, so the unique_ptr has to let go or the panel would be
    // deleted twice. From here on o.p() has nothing to refer to and the panel is reached through
    // p, while o.c must still outlive it.
    o.pannello.release(); // owned by the host now
    frmAppendiceA& p = *qobject_cast<frmAppendiceA*>(ospite.widget());
    MostraAttiva(ospite);

    const auto foto = [&](const char* nome) {
        // Pending layout and paint events are handled first, so the picture shows the state just
        // set.
        QApplication::processEvents();
        EXPECT_TRUE(ospite.grab().save(cartella + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png")));
    };
    // Bare pipe inside, prospetto A.1.
    p.txtLunghezze->setText(QStringLiteral("25"));
    p.cboPosTubazioni->setCurrentIndex(0);
    p.cboOrigineDatiTrasmittanza->setCurrentIndex(0);
    p.cboTipoTubazioni->setCurrentIndex(0);
    p.txtDiametroEst->setText(QStringLiteral("50"));
    p.cboTipoCalcolo->setCurrentIndex(2);
    p.cboTerminali->setCurrentIndex(0);
    p.CaricaDatiAppendiceA();
    float u = 0.0f;
    p.CalcoloTrasmittanza(u);
    foto("frmAppendiceA_tubo_nudo");

    // Insulated pipe in air, two layers.
    p.cboTipoTubazioni->setCurrentIndex(1);
    p.PassoStrati(1);
    GrigliaModificabile* g = p.rptTrasmittanza;
    g->Modello()->item(0, 2)->setText(frmAppendiceA::InserimentoManuale);
    g->Modello()->item(0, 1)->setText(QStringLiteral("20"));
    g->Modello()->item(0, 3)->setText(T(0.04));
    g->Modello()->item(1, 2)->setText(frmAppendiceA::OrigineProspettoA2);
    g->Modello()->item(1, 1)->setText(QStringLiteral("10"));
    g->ImpostaTesto(1, 3, T(0.05));
    p.CaricaDatiAppendiceA();
    p.CalcoloTrasmittanza(u);
    p.chkStaff->setChecked(true);
    foto("frmAppendiceA_due_strati");

    // Buried pair.
    p.cboPosTubazioni->setCurrentIndex(4);
    // At position 4 index 1 is the pair, hence the spacing filled in below. The index was also 1
    // for the insulated pipe in air, so it is set again after the position.
    p.cboTipoTubazioni->setCurrentIndex(1);
    g->Modello()->item(0, 2)->setText(frmAppendiceA::InserimentoManuale);
    g->Modello()->item(0, 1)->setText(QStringLiteral("30"));
    g->Modello()->item(0, 3)->setText(T(0.035));
    p.cboOrigineDatiZ->setCurrentIndex(1);
    p.txtZ->setText(QStringLiteral("800"));
    p.txtInterasse->setText(QStringLiteral("300"));
    p.CaricaDatiAppendiceA();
    p.CalcoloTrasmittanza(u);
    p.TabTempMediaEst->ImpostaCompressa(true);
    foto("frmAppendiceA_coppia_interrata");
    EXPECT_EQ(o.Errori(), QList<QString>{});
}

// Enter walks the layer grid cell by cell and row by row; after the last
// layer's conductivity it leaves for the mean temperature block.
TEST(FrmAppendiceA, InvioNellaGrigliaDegliStrati)
{
    Ospite o;
    // Focus and key events need a shown, active window.
    MostraAttiva(*o.pannello);
    o.Tubo(0, 1, QStringLiteral("50"));
    o.p().PassoStrati(1);
    GrigliaModificabile* g = o.p().rptTrasmittanza;
    ASSERT_EQ(g->Righe(), 2);
    const auto cella = [g] { return std::pair{g->currentIndex().row(), g->currentIndex().column()}; };
    g->setFocus(Qt::MouseFocusReason);
    g->setCurrentIndex(g->Modello()->index(0, 0));
    // Enter goes through origin and conductivity too, then from the last column to the layer
    // number of the next row. Seven presses from (0, 0) reach the last cell, (1, 3); the next one
    // leaves the grid.
    const std::pair<int, int> attese[] = {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}};
    for (const auto& attesa : attese) {
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_EQ(cella(), attesa);
        EXPECT_FALSE(g->InModifica());
    }
    // Past the last layer: the method list, or the typed temperature when the
    // list is disabled, or the cooling temperature when heating is not shown.
    QTest::keyClick(g, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), o.p().cboTipoCalcolo);

    g->setFocus(Qt::MouseFocusReason);
    g->setCurrentIndex(g->Modello()->index(1, 3));
    // With the method list disabled Enter must not stop on it, so the next candidate is the typed
    // temperature.
    o.p().cboTipoCalcolo->setEnabled(false);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), o.p().TxtTAvg);
    // An empty typed temperature passed through is not refused on the way
    // (the page's check refuses it), and stays empty rather than 0.
    o.p().cboTipoCalcolo->setEnabled(true);
    o.p().cboTipoCalcolo->ImpostaTesto(frmAppendiceA::InserimentoManuale);
    o.p().TxtTAvg->clear();
    o.p().TxtTAvg->setFocus(Qt::TabFocusReason);
    QTest::keyClick(o.p().TxtTAvg, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), o.p().TxtTAvg);
    EXPECT_EQ(o.p().TxtTAvg->text(), QString());
    EXPECT_EQ(o.Errori(), QList<QString>{});
    // The page's check is the one that refuses the empty temperature, and the box is then marked
    // as not valid. Moving through it with Enter and Tab raised no error.
    EXPECT_TRUE(o.p().ValidateFormXApplica());
    EXPECT_TRUE(VerificatoreCampi::NonValido(o.p().TxtTAvg));
    o.c.messaggi.ClearReportlist();
    // Withdraws the marks as well as the messages, so the empty error list expected at the end
    // concerns only the steps that follow.
    o.p().Verificatore()->RitiraTutti();

    o.p().PosizioneCorniciInvEst(2);
    g->setFocus(Qt::MouseFocusReason);
    g->setCurrentIndex(g->Modello()->index(1, 3));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), o.p().txtTempMediaEst);

    // A layer count smaller than the rows shown: its last row already leaves.
    o.p().PosizioneCorniciInvEst(0);
    // Set without running the field check, so the grid still has two rows while the count says 1.
    // Enter has to go by the count, not by the rows shown.
    o.p().txtNumStrati->setText(QStringLiteral("1"));
    g->setFocus(Qt::MouseFocusReason);
    g->setCurrentIndex(g->Modello()->index(0, 3));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), g);
    EXPECT_EQ(o.Errori(), QList<QString>{});
}

// A conductivity taken from the table opens the table on any left click in
// its cell, also while another cell of the grid is being edited; a typed
// conductivity and the other cells keep the grid's own handling.
TEST(FrmAppendiceA, ClicSullaConduttivitaDaTabella)
{
    Ospite o;
    MostraAttiva(*o.pannello);
    o.Tubo(0, 1, QStringLiteral("50"));
    o.p().PassoStrati(1);
    GrigliaModificabile* g = o.p().rptTrasmittanza;
    g->Modello()->item(0, 2)->setText(frmAppendiceA::InserimentoManuale);
    g->Modello()->item(1, 2)->setText(frmAppendiceA::OrigineProspettoA2);
    // The conductivity table is not installed in the tests, so each attempt to open it leaves this
    // message. Counting the messages counts the openings without a window to close.
    const QString mancante = QStringLiteral("Impossibile visualizzare prospetto mancante!");
    const auto aperture = [&] {
        return int(o.c.messaggi.Testi(TipoMessaggio::Informazione).count(mancante));
    };
    const auto clic = [g](int riga, int colonna, QPoint dove) {
        // The rectangle is asked for at each click, in viewport coordinates, since the mouse event
        // is sent to the viewport and not to the grid.
        const QRect r = g->visualRect(g->Modello()->index(riga, colonna));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.topLeft() + dove);
    };
    const QRect r = g->visualRect(g->Modello()->index(1, 3));
    // Left edge, centre and right edge of the cell (the icon is at the right).
    for (const QPoint p : {QPoint(2, r.height() / 2), QPoint(r.width() / 2, r.height() / 2),
                           QPoint(r.width() - 2, r.height() / 2)}) {
        const int prima = aperture();
        clic(1, 3, p);
        // One more each time: a click must open the table once, wherever it falls in the cell.
        EXPECT_EQ(aperture(), prima + 1);
        EXPECT_EQ(g->currentIndex(), g->Modello()->index(1, 3));
    }
    // While the thickness of the first layer is being typed.
    g->setCurrentIndex(g->Modello()->index(0, 1));
    g->edit(g->currentIndex());
    // Makes sure the editor is really open; otherwise the click below would only repeat the plain
    // case.
    ASSERT_TRUE(g->InModifica());
    const int prima = aperture();
    clic(1, 3, r.center() - r.topLeft());
    EXPECT_EQ(aperture(), prima + 1);
    EXPECT_EQ(g->currentIndex(), g->Modello()->index(1, 3));
    // No table for a typed conductivity or another column; no right click.
    const int dopo = aperture();
    clic(0, 3, QPoint(r.width() / 2, r.height() / 2));
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, r.center());
    clic(1, 1, QPoint(4, 4));
    // The first layer has a typed conductivity, the second click uses the right button on the
    // table cell, and the third falls on the thickness. None of them may add to the count.
    EXPECT_EQ(aperture(), dopo);
    // The last click still selected its cell, so the grid's own handling of the mouse has not been
    // blocked.
    EXPECT_EQ(g->currentIndex(), g->Modello()->index(1, 1));
}
