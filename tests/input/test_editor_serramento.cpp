// The window editor through its controls: Uw from typed figures, Ug from the
// panes with the host's surface resistances, the frame and spacer tables as
// the lists are chosen, the field checks, the glass grid's rules, and the
// stored window read back into a fresh editor and through the components
// editor's save and load.

#include "supporto_input.h"

#include "../tastiera.h"

#include "app/numeri.h"
#include "components/elemento_struttura.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/strutture/editor_serramento.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/verificatore_campi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

#include <optional>
#include <string>

using namespace input_test;

namespace {

QString L3(double v)
{
    return Locale(v, "0.000");
}

// The standard message as the editor posts it: after the field's caption.
QString StandardDiCampo(int codice, const QWidget* = nullptr)
{
    QString t = Standard(codice);
    t[0] = t[0].toLower();
    return t;
}

bool FiniscePer(const QString& messaggio, const QString& coda)
{
    return messaggio.endsWith(coda);
}

class Serramento : public ::testing::Test
{
protected:
    Serramento()
    {
        XmlNode base = XmlNode::NuovoDocumento(QStringLiteral("Archivio_Materiali"));
        Materiale(base, QStringLiteral("VETRO"), QStringLiteral("VET"), QStringLiteral("Vetro"), QStringLiteral("1.0"));
        Materiale(base, QStringLiteral("MATTONE"), QStringLiteral("MUR"), QStringLiteral("Mattone"), QStringLiteral("0.7"));
        XmlNode utente = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Utente"));
        Materiale(utente, QStringLiteral("FLOAT"), QStringLiteral("VET"), QStringLiteral("Vetro float"),
                  QStringLiteral("1.2"));
        contesto.contesto->DocMateriali = base;
        contesto.contesto->DocMaterialiUtente = utente;
        s.ImpostaContesto(&*contesto);
        s.LeggiCoefficientiRS = [this](float& i, float& e) {
            i = rsi;
            e = rse;
        };
        s.RecuperaEmissivita = [this](float e) { emissivita << e; };
        s.ScriviInGriglia = [this] { ++scritture; };
        s.TabSelectedSerramenti = [this] { ++schede; };
    }

    // A double glazing with frame, spacer (a PVC frame's, low-e glass), both
    // panes and an argon gap whose width is not typed yet.
    void DoppioVetroSenzaSpessoreIntercapedine()
    {
        s.cboNumLastre->setCurrentIndex(1);
        s.txtAg->setText(Locale(1.2, "0.00"));
        s.txtAf->setText(Locale(0.3, "0.00"));
        s.txtAp->setText(QStringLiteral("0"));
        s.txtLg->setText(Locale(4.8, "0.0"));
        s.cboOrigineDatiTelaio->setCurrentIndex(1);
        s.txtKTelaio->setText(Locale(1.4, "0.0"));
        s.cbpTipoTelaioDist->setCurrentIndex(6);
        s.cboTrattamento->setCurrentIndex(1);
        EXPECT_TRUE(s.ConfermaCellaVetri(3, 3, Locale(0.04, "0.000")));
        EXPECT_TRUE(s.ConfermaCellaVetri(1, 4, QStringLiteral("4")));
        EXPECT_TRUE(s.ConfermaCellaVetri(3, 4, QStringLiteral("4")));
        EXPECT_TRUE(s.ConfermaCellaVetri(2, 5, QStringLiteral("Argon")));
    }

    static void Materiale(XmlNode& doc, const QString& id, const QString& cat, const QString& descr, const QString& k)
    {
        XmlNode m = doc.NewChild(QStringLiteral("Materiali"));
        m.AddAttribute(QStringLiteral("id"), id);
        m.NewChild(QStringLiteral("Categoria"), cat);
        m.NewChild(QStringLiteral("Descrizione"), descr);
        m.NewChild(QStringLiteral("ConduttivitaCalcolo"), k);
    }

    QStringList Errori() const
    {
        QStringList l{QString()};
        for (const RigaMessaggio& r : contesto.messaggi.Righe())
            l << r.testo;
        return l;
    }

    // A three-pane argon window in a hard-wood frame, typed as a user would.
    void TriploArgonLegno()
    {
        s.cboNumLastre->setCurrentIndex(2);
        s.txtAg->setText(Locale(1.2, "0.00"));
        s.txtAf->setText(Locale(0.3, "0.00"));
        s.txtAp->setText(QStringLiteral("0"));
        s.txtLg->setText(Locale(4.8, "0.0"));
        s.cboTipoTelaio->setCurrentIndex(0);
        s.txtCoeffD->setText(QStringLiteral("75"));
        EXPECT_FALSE(s.ValidaCampo(s.txtCoeffD));
        for (int r : {1, 3, 5})
            EXPECT_TRUE(s.ConfermaCellaVetri(r, 4, QStringLiteral("4")));
        for (int r : {2, 4}) {
            EXPECT_TRUE(s.ConfermaCellaVetri(r, 4, QStringLiteral("12")));
            EXPECT_TRUE(s.ConfermaCellaVetri(r, 5, QStringLiteral("Argon")));
        }
        s.cboTrattamento->setCurrentIndex(1);
    }

    ContestoProva contesto;
    EditorSerramento s;
    float rsi = 0.13f, rse = 0.04f;
    QList<float> emissivita;
    int scritture = 0, schede = 0;
};

TEST_F(Serramento, UwDaiValoriDigitati)
{
    s.cboNumLastre->setCurrentIndex(1);
    s.cboOrigineDatiTelaio->setCurrentIndex(1);
    s.cboOrigineDatiVetro->setCurrentIndex(1);
    s.cboOrigineDatiDistanziatore->setCurrentIndex(1);
    s.txtAg->setText(Locale(1.2, "0.0"));
    s.txtAf->setText(Locale(0.3, "0.0"));
    s.txtAp->setText(QStringLiteral("0"));
    s.txtLg->setText(Locale(4.8, "0.0"));
    s.txtKVetro->setText(Locale(1.1, "0.0"));
    s.txtKTelaio->setText(Locale(1.4, "0.0"));
    s.txtTrasmittanzaDistanziatore->setText(Locale(0.06, "0.00"));
    EXPECT_FLOAT_EQ(s.CalcoloTrasmittanzaSerramenti(), 1.352f);
    EXPECT_EQ(s.lblKw->text(), L3(1.352));
    EXPECT_FLOAT_EQ(s.ValoriGriglia()[8], 1.352f);
    const mCalcoloComponente::ValoriFinestra v = s.ValoriCalcolo();
    EXPECT_FLOAT_EQ(v.Uw, 1.352f);
    EXPECT_EQ(v.Lastre, 2);
    EXPECT_FLOAT_EQ(v.EmissivitaUltimaLastra, 0.837f);
    // The typed glazing is what a coupled window asks for.
    EXPECT_FLOAT_EQ(s.CalcoloUgAccoppiata(), 1.1f);
    // A field check refreshes Uw as a plain number.
    s.txtAf->setText(Locale(0.6, "0.0"));
    EXPECT_FALSE(s.ValidaCampo(s.txtAf));
    EXPECT_EQ(s.lblKw->text(), mGlobal::TestoNumeroLocale(1.36f));
    EXPECT_GT(scritture, 0);

    // One pane: the spacer goes, so does its term.
    s.cboNumLastre->setCurrentIndex(0);
    EXPECT_FALSE(s.TabKDistanziatore->isVisibleTo(&s));
    EXPECT_FALSE(s.txtLg->isEnabled());
    EXPECT_TRUE(s.txtLg->text().isEmpty());
    s.CalcoloTrasmittanzaSerramenti();
    EXPECT_TRUE(s.txtTrasmittanzaDistanziatore->text().isEmpty());
}

TEST_F(Serramento, UgDaUnaLastraConLeResistenzeDellOspite)
{
    s.cboNumLastre->setCurrentIndex(0);
    ASSERT_EQ(s.RigheVetri(), 1);
    EXPECT_EQ(s.Cella(1, 2), L3(1.0));
    EXPECT_EQ(s.Cella(1, 3), L3(0.837));
    EXPECT_TRUE(s.ConfermaCellaVetri(1, 4, QStringLiteral("4")));
    EXPECT_EQ(s.txtKVetro->text(), L3(5.747));
    EXPECT_FLOAT_EQ(s.CalcoloUgAccoppiata(), 5.747f);
    // Ug follows the host's resistances at each calculation.
    rsi = 0.0f;
    rse = 0.0f;
    s.CalcoloTrasmittanzaSerramenti();
    EXPECT_EQ(s.txtKVetro->text(), L3(250.0));
}

TEST_F(Serramento, TelaioEDistanziatoreDalleTabelle)
{
    s.cboNumLastre->setCurrentIndex(1);
    s.txtAf->setText(Locale(0.2, "0.0"));
    // Choosing the kind computes Uf at once and takes the spacer's kind along.
    s.cboTipoTelaio->setCurrentIndex(0);
    EXPECT_EQ(s.txtKTelaio->text(), L3(2.7));
    EXPECT_EQ(s.cbpTipoTelaioDist->currentIndex(), 0);
    EXPECT_TRUE(s.crnTelaioLegno->isVisibleTo(&s));
    EXPECT_FALSE(s.crnSpessoriTelaio->isVisibleTo(&s));
    s.txtCoeffD->setText(QStringLiteral("125"));
    EXPECT_FALSE(s.ValidaCampo(s.txtCoeffD));
    EXPECT_EQ(s.txtKTelaio->text(), L3(1.52));
    // d and the distance take three digits: 999 at most, as the check wants.
    EXPECT_EQ(s.txtCoeffD->maxLength(), 3);
    EXPECT_EQ(s.txtDistanzaMet->maxLength(), 3);

    // Metal without thermal break, 50 mm everywhere, Af 0.2.
    s.cboTipoTelaio->setCurrentIndex(3);
    EXPECT_TRUE(s.crnSpessoriTelaio->isVisibleTo(&s));
    EXPECT_FALSE(s.crnTelaioMetallo->isVisibleTo(&s));
    for (CasellaNumerica* a : {s.txtA2, s.txtA4, s.txtA7, s.txtA8})
        a->setText(QStringLiteral("50"));
    EXPECT_FALSE(s.ValidaCampo(s.txtA8));
    EXPECT_EQ(s.txtKTelaio->text(), L3(8.824));
    s.cboTipoTelaio->setCurrentIndex(2);
    s.txtDistanzaMet->setText(QStringLiteral("20"));
    EXPECT_FALSE(s.ValidaCampo(s.txtDistanzaMet));
    EXPECT_EQ(s.txtKTelaio->text(), L3(3.264));

    // psi: metal without break, low-e, improved spacer.
    s.cboTipoTelaio->setCurrentIndex(3);
    s.cboTrattamento->setCurrentIndex(1);
    s.chkefficienza->click();
    EXPECT_EQ(s.txtTrasmittanzaDistanziatore->text(), L3(0.04));
    // Wood, conventional spacer, untreated.
    s.cboTipoTelaio->setCurrentIndex(0);
    s.chkefficienza->click();
    s.cboTrattamento->setCurrentIndex(0);
    EXPECT_EQ(s.txtTrasmittanzaDistanziatore->text(), L3(0.06));
    // One pane: the box is emptied by the calculation.
    s.cboNumLastre->setCurrentIndex(0);
    s.CalcoloTrasmittanzaSerramenti();
    EXPECT_TRUE(s.txtTrasmittanzaDistanziatore->text().isEmpty());
}

// Before the spacer's frame is chosen there is no ψ: its box stays empty,
// whatever else is chosen or worked out, and shows the table's figure once
// the frame is chosen.
TEST_F(Serramento, PsiVuotoFinoAllaSceltaDelTelaioDelDistanziatore)
{
    s.cboNumLastre->setCurrentIndex(1);
    s.cboOrigineDatiDistanziatore->setCurrentIndex(0);
    s.cbpTipoTelaioDist->AzzeraSelezione();
    s.cboTrattamento->setCurrentIndex(1);
    EXPECT_EQ(s.txtTrasmittanzaDistanziatore->text(), QString());
    s.CalcoloTrasmittanzaSerramenti();
    EXPECT_EQ(s.txtTrasmittanzaDistanziatore->text(), QString());
    s.cbpTipoTelaioDist->setCurrentIndex(0);
    s.cboTrattamento->setCurrentIndex(0);
    EXPECT_EQ(s.txtTrasmittanzaDistanziatore->text(), L3(0.06));
}

TEST_F(Serramento, ControlliDeiCampi)
{
    s.cboNumLastre->setCurrentIndex(0);
    struct Caso { CasellaNumerica* campo; double valore; bool rifiutato; };
    s.txtAg->setText(QStringLiteral("999999999"));
    EXPECT_FALSE(s.ValidaCampo(s.txtAg));
    // Nine characters: 1000000000 cannot be typed.
    EXPECT_EQ(s.txtAg->maxLength(), 9);
    s.txtAg->clear();
    EXPECT_TRUE(s.ValidaCampo(s.txtAg));
    EXPECT_TRUE(FiniscePer(Errori().last(), StandardDiCampo(1, s.txtAg))) << Errori().last().toStdString();
    EXPECT_GT(schede, 0);

    // Uf typed: 7 passes, 7.01 does not; from the tables it is not checked.
    s.txtAf->setText(QStringLiteral("1"));
    s.cboOrigineDatiTelaio->setCurrentIndex(1);
    s.txtKTelaio->setText(QStringLiteral("7"));
    EXPECT_FALSE(s.ValidaCampo(s.txtKTelaio));
    s.txtKTelaio->setText(Locale(7.01, "0.00"));
    EXPECT_TRUE(s.ValidaCampo(s.txtKTelaio));
    s.cboOrigineDatiTelaio->setCurrentIndex(0);
    s.txtKTelaio->setText(QStringLiteral("8"));
    EXPECT_FALSE(s.ValidaCampo(s.txtKTelaio));

    // Up is checked only while the frame comes from the tables.
    s.txtAp->setText(QStringLiteral("1"));
    s.txtTrasmittanzaPannelli->clear();
    s.TabKPannelli->ImpostaCompressa(true);
    EXPECT_TRUE(s.ValidaCampo(s.txtTrasmittanzaPannelli));
    EXPECT_FALSE(s.TabKPannelli->Compressa());
    s.cboOrigineDatiTelaio->setCurrentIndex(1);
    EXPECT_FALSE(s.ValidaCampo(s.txtTrasmittanzaPannelli));

    // The whole form: the frame kind is asked for with a frame area.
    s.txtAg->setText(QStringLiteral("1"));
    s.txtKTelaio->setText(QStringLiteral("1"));
    s.txtTrasmittanzaPannelli->setText(QStringLiteral("1"));
    s.cboOrigineDatiTelaio->setCurrentIndex(0);
    s.cboTipoTelaio->AzzeraSelezione();
    EXPECT_TRUE(s.ValidateForm());
    EXPECT_TRUE(FiniscePer(Errori().last(), StandardDiCampo(1, s.cboTipoTelaio))) << Errori().last().toStdString();
    s.cboTipoTelaio->setCurrentIndex(6);
    s.ConfermaCellaVetri(1, 4, QStringLiteral("4"));
    EXPECT_FALSE(s.ValidateForm());
}

// A window stored with 0 in every box (as an older version wrote what was not
// known), under every origin of its lists and every pane count, with its
// areas and spacer length 0 and then known: a box shows the 0 only where its
// own check takes it, and shows empty only where its check refuses it.
TEST_F(Serramento, ZeroRifiutatoDallaRegolaMostratoVuoto)
{
    QList<QLineEdit*> caselle;
    for (VerificatoreCampi* v : s.findChildren<VerificatoreCampi*>())
        for (QWidget* w : v->CampiConRegola())
            if (auto* c = qobject_cast<QLineEdit*>(w))
                caselle << c;
    ASSERT_FALSE(caselle.isEmpty());
    FinestraMostrata zeri;
    zeri.Azzera();
    for (QString* t : {&zeri.Ag, &zeri.Af, &zeri.Ap, &zeri.Lg, &zeri.CoefficienteD, &zeri.Distanza, &zeri.A2, &zeri.A7,
                       &zeri.A4, &zeri.A8, &zeri.Uf, &zeri.Up, &zeri.Ug, &zeri.PsiG})
        *t = QStringLiteral("0");
    int vuote = 0, mostrati = 0;
    for (int dimensioni = 0; dimensioni < mElementoStruttura::ListaOriginiDimensioni().size(); ++dimensioni)
        for (int telaio = 0; telaio < mElementoStruttura::ListaOriginiTelaio().size(); ++telaio)
            for (int vetro = 0; vetro < mElementoStruttura::ListaOriginiVetro().size(); ++vetro)
                for (int distanziatore = 0; distanziatore < mElementoStruttura::ListaOriginiDistanziatore().size();
                     ++distanziatore)
                    for (int lastre = 1; lastre <= s.cboNumLastre->count(); ++lastre)
                        for (const bool aree : {false, true}) {
                            FinestraMostrata f = zeri;
                            f.OrigineDimensioni = dimensioni;
                            f.OrigineTelaio = telaio;
                            f.OrigineVetro = vetro;
                            f.OrigineDistanziatore = distanziatore;
                            f.ImpostaLastre(lastre);
                            if (aree)
                                f.Ag = f.Af = f.Ap = f.Lg = QStringLiteral("1");
                            s.MostraFinestra(f);
                            for (QLineEdit* c : caselle) {
                                SCOPED_TRACE(c->objectName().toStdString() + " dimensioni " + std::to_string(dimensioni)
                                             + " telaio " + std::to_string(telaio) + " vetro " + std::to_string(vetro)
                                             + " distanziatore " + std::to_string(distanziatore) + " lastre "
                                             + std::to_string(lastre) + (aree ? " con le aree" : " senza aree"));
                                const bool vuota = c->text().isEmpty();
                                if (!vuota && mGlobalFunctions::LeggiNumeroLocale(c->text()) != 0.0)
                                    continue;
                                (vuota ? vuote : mostrati)++;
                                EXPECT_EQ(s.ValidaCampo(c), vuota) << "\"" << c->text().toStdString() << "\"";
                            }
                            contesto.messaggi.ClearReportlist();
                        }
    EXPECT_GT(vuote, 0);
    EXPECT_GT(mostrati, 0);
}

TEST_F(Serramento, RegoleDellaGrigliaVetri)
{
    s.cboNumLastre->setCurrentIndex(1);
    ASSERT_EQ(s.RigheVetri(), 3);
    EXPECT_EQ(s.Cella(2, 0), QStringLiteral("Intercapedine 1"));
    EXPECT_EQ(s.vsVetri->item(1, 2)->background().color(), QColor(240, 240, 240));
    EXPECT_EQ(s.vsVetri->item(0, 5)->background().color(), QColor(240, 240, 240));
    EXPECT_FALSE(s.CellaModificabile(2, 1));
    EXPECT_TRUE(s.CellaModificabile(2, 5));
    EXPECT_FALSE(s.CellaModificabile(1, 5));

    // A code of the user's archive typed in lower case.
    EXPECT_TRUE(s.ConfermaCellaVetri(1, 1, QStringLiteral("float")));
    EXPECT_EQ(s.Cella(1, 1), QStringLiteral("FLOAT"));
    EXPECT_EQ(s.Cella(1, 2), L3(1.2));
    EXPECT_FALSE(s.CellaModificabile(1, 2));
    // A material that is not a glass; a code in no archive: the code stays,
    // marked, named in the message, and the results are told there is no Ug.
    const int prima = scritture;
    EXPECT_FALSE(s.ConfermaCellaVetri(3, 1, QStringLiteral("MATTONE")));
    EXPECT_EQ(Errori().last(),
              QStringLiteral("Vetro, Vetro 2, Codice materiale (facoltativo): Il materiale inserito non è un vetro!"));
    EXPECT_FALSE(s.ConfermaCellaVetri(3, 1, QStringLiteral("xyz")));
    EXPECT_TRUE(FiniscePer(Errori().last(), QStringLiteral(": Inserire un codice materiale valido!")));
    EXPECT_EQ(s.Cella(3, 1), QStringLiteral("XYZ"));
    EXPECT_TRUE(s.CellaVetriRifiutata(3, 1));
    EXPECT_TRUE(s.txtKVetro->text().isEmpty());
    EXPECT_GT(scritture, prima);
    EXPECT_TRUE(s.ConfermaCellaVetri(3, 1, QString()));
    EXPECT_FALSE(s.CellaVetriRifiutata(3, 1));
    // Thickness 0 is refused in panes and gaps alike; emissivity 0..1.
    EXPECT_FALSE(s.ConfermaCellaVetri(3, 4, QStringLiteral("0")));
    EXPECT_EQ(Errori().last(), QStringLiteral("Vetro, Vetro 2, Spessore [mm]: Inserire uno spessore maggiore di zero!"));
    EXPECT_FALSE(s.ConfermaCellaVetri(2, 4, QString()));
    EXPECT_TRUE(s.ConfermaCellaVetri(3, 3, QStringLiteral("1")));
    EXPECT_TRUE(s.ConfermaCellaVetri(3, 3, QStringLiteral("0")));
    emissivita.clear();
    EXPECT_FALSE(s.ConfermaCellaVetri(1, 3, Locale(1.01, "0.00")));
    EXPECT_EQ(Errori().last(),
              QStringLiteral("Vetro, Vetro 1, Emissività: L'emissività del vetro è un numero compreso tra 0 e 1!"));
    EXPECT_EQ(s.Cella(1, 3), Locale(1.01, "0.00"));
    // The host shows the last accepted emissivity of the outer pane again.
    ASSERT_EQ(emissivita.size(), 1);
    EXPECT_FLOAT_EQ(emissivita.last(), 0.837f);
    EXPECT_TRUE(s.ConfermaCellaVetri(1, 3, Locale(0.837, "0.000")));
    // Typing the outer emissivity is relayed at each keystroke.
    s.EmissivitaInDigitazione(Locale(0.9, "0.0"));
    EXPECT_FLOAT_EQ(emissivita.last(), 0.9f);

    // Panes of 4 mm, 16 mm of air; then argon lowers Ug at once.
    s.ConfermaCellaVetri(3, 3, Locale(0.837, "0.000"));
    EXPECT_TRUE(s.ConfermaCellaVetri(1, 4, QStringLiteral("4")));
    EXPECT_TRUE(s.ConfermaCellaVetri(3, 4, QStringLiteral("4")));
    EXPECT_TRUE(s.ConfermaCellaVetri(2, 4, QStringLiteral("16")));
    EXPECT_TRUE(s.ConfermaCellaVetri(2, 5, QStringLiteral("Aria")));
    const double aria = mGlobalFunctions::LeggiNumeroLocale(s.txtKVetro->text());
    EXPECT_TRUE(s.ConfermaCellaVetri(2, 5, QStringLiteral("Argon")));
    EXPECT_EQ(s.Cella(2, 5), QStringLiteral("Argon"));
    const double argon = mGlobalFunctions::LeggiNumeroLocale(s.txtKVetro->text());
    EXPECT_GT(aria, 2.5);
    EXPECT_LT(argon, aria);
    EXPECT_FALSE(s.ValidaVetri());
    // A gap without gas is refused at column 5.
    s.ImpostaCella(2, 5, QString());
    EXPECT_TRUE(s.ValidaVetri());
    EXPECT_EQ(s.vsVetri->currentRow(), 1);
    EXPECT_EQ(s.vsVetri->currentColumn(), 5);
    EXPECT_EQ(Errori().last(), QStringLiteral("Vetro, Intercapedine 1, Gas: Inserire il gas dell'intercapedine!"));
    EXPECT_TRUE(s.CellaVetriRifiutata(2, 5));

    // Back to one pane and up to three: rows dropped and rebuilt.
    s.cboNumLastre->setCurrentIndex(0);
    EXPECT_EQ(s.RigheVetri(), 1);
    EXPECT_EQ(s.Cella(1, 1), QStringLiteral("FLOAT"));
    EXPECT_EQ(s.Cella(1, 2), L3(1.0));
    s.cboNumLastre->setCurrentIndex(2);
    EXPECT_EQ(s.RigheVetri(), 5);
    EXPECT_TRUE(s.Cella(4, 4).isEmpty());
    EXPECT_EQ(s.Cella(5, 3), L3(0.837));
}

// While a gap has no width yet, the glass shows no Ug (and the window no
// Uw): a low-e gap of 0 mm would give several m²K/W and a Ug near 0.2.
TEST_F(Serramento, IntercapedineSenzaSpessoreNessunUg)
{
    DoppioVetroSenzaSpessoreIntercapedine();
    EXPECT_TRUE(s.txtKVetro->text().isEmpty()) << s.txtKVetro->text().toStdString();
    EXPECT_FLOAT_EQ(s.CalcoloTrasmittanzaSerramenti(), 0.0f);
    EXPECT_TRUE(s.lblKw->text().isEmpty()) << s.lblKw->text().toStdString();
    // The width given: a low-e argon double glazing.
    EXPECT_TRUE(s.ConfermaCellaVetri(2, 4, QStringLiteral("16")));
    const double ug = mGlobalFunctions::LeggiNumeroLocale(s.txtKVetro->text());
    EXPECT_GT(ug, 0.9);
    EXPECT_LT(ug, 1.4);
    EXPECT_GT(s.CalcoloTrasmittanzaSerramenti(), 0.9f);
    EXPECT_FALSE(s.lblKw->text().isEmpty());
}

// Typing into the glass grid refreshes the results table; the bold Uw line
// shows the same figure at once (no Applica), and none while the panes give no Ug.
TEST_F(Serramento, UwSegueLaTabellaMentreSiDigitaNeiVetri)
{
    DoppioVetroSenzaSpessoreIntercapedine();
    std::optional<float> uwTabella;
    s.ScriviInGriglia = [this, &uwTabella] {
        ++scritture;
        uwTabella = s.ValoriGriglia()[8];
    };
    s.resize(900, 1200);
    MostraAttiva(s);

    const auto digita = [this](int riga, int colonna, const QString& testo) {
        s.vsVetri->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        s.vsVetri->setCurrentCell(riga - 1, colonna);
        QApplication::processEvents();
        for (const QChar ch : testo) {
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
            QTest::qWait(20);
        }
        ASSERT_NE(QApplication::focusWidget(), s.vsVetri) << "no cell editor opened";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(20);
    };
    struct Caso {
        int riga, colonna;
        QString testo;
        bool conUw; // false: the gap still has no width, so no Ug
    };
    const Caso casi[] = {
        {1, 4, QStringLiteral("6"), false},
        {2, 4, QStringLiteral("16"), true},
        {2, 4, QStringLiteral("8"), true},
        {1, 3, Locale(0.1, "0.0"), true},
        {3, 4, QStringLiteral("10"), true},
    };
    QString precedente;
    for (const Caso& k : casi) {
        const std::string nome = QStringLiteral("%1,%2 %3").arg(k.riga).arg(k.colonna).arg(k.testo).toStdString();
        uwTabella.reset();
        digita(k.riga, k.colonna, k.testo);
        ASSERT_TRUE(uwTabella.has_value()) << nome << ": the table was not refreshed";
        if (!k.conUw) {
            EXPECT_TRUE(s.lblKw->text().isEmpty()) << nome << ": " << s.lblKw->text().toStdString();
            continue;
        }
        ASSERT_FALSE(s.lblKw->text().isEmpty()) << nome;
        EXPECT_NEAR(mGlobalFunctions::LeggiNumeroLocale(s.lblKw->text()), *uwTabella, 5e-4) << nome;
        EXPECT_NE(s.lblKw->text(), precedente) << nome << ": the figure did not follow the grid";
        precedente = s.lblKw->text();
    }
    s.hide();
}

// The gas cell of a gap, holding each gas in turn: letters typed into it
// (its list opens on the first key) pick the gas they spell whole, else the
// first from the top that starts with them, never the held gas's neighbour
// ("Ar" from "Aria" is "Aria", not "Argon"); Tab writes it into the cell.
TEST_F(Serramento, GasDigitatoNellaCella)
{
    DoppioVetroSenzaSpessoreIntercapedine();
    s.resize(900, 1200);
    MostraAttiva(s);
    const std::pair<const char*, const char*> parole[] = {
        {"Ar", "Aria"}, {"Arg", "Argon"}, {"argon", "Argon"}, {"sf6", "SF6"}, {"C", "Cripto"}, {"Xeno", "Xeno"},
    };
    for (const QString& partenza : {QStringLiteral("Aria"), QStringLiteral("Argon"), QStringLiteral("SF6"),
                                   QStringLiteral("Cripto"), QStringLiteral("Xeno")}) {
        for (const auto& [parola, attesa] : parole) {
            SCOPED_TRACE(partenza.toStdString() + ", \"" + parola + "\" typed");
            ASSERT_TRUE(s.ConfermaCellaVetri(2, 5, partenza));
            s.vsVetri->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            s.vsVetri->setCurrentCell(1, 5);
            QApplication::processEvents();
            // One word: a pause before its first letter, the others at once.
            const int intervallo = QApplication::keyboardInputInterval();
            QApplication::setKeyboardInputInterval(0);
            QTest::qWait(5);
            QTest::keyClicks(s.vsVetri, QString::fromLatin1(parola).left(1));
            QApplication::setKeyboardInputInterval(60000);
            auto* lista = qobject_cast<QComboBox*>(QApplication::focusWidget());
            if (lista)
                QTest::keyClicks(lista, QString::fromLatin1(parola).mid(1));
            QApplication::setKeyboardInputInterval(intervallo);
            ASSERT_NE(lista, nullptr) << "no list opened in the cell";
            EXPECT_NE(qobject_cast<ComboScelta*>(lista), nullptr) << "the cell's list is not the program's";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(s.Cella(2, 5), QString::fromLatin1(attesa));
        }
    }
    s.hide();
}

TEST_F(Serramento, OriginiEVetroSolo)
{
    s.cboNumLastre->setCurrentIndex(1);
    emissivita.clear();
    s.cboOrigineDatiVetro->setCurrentIndex(1);
    ASSERT_FALSE(emissivita.isEmpty());
    EXPECT_FLOAT_EQ(emissivita.last(), -1.0f);
    EXPECT_FALSE(s.vsVetri->isVisibleTo(&s));
    EXPECT_TRUE(s.txtKVetro->isEnabled());
    s.cboOrigineDatiVetro->setCurrentIndex(0);
    EXPECT_FLOAT_EQ(emissivita.last(), 0.837f);
    EXPECT_FALSE(s.txtKVetro->isEnabled());
    // The areas come from the composition dialog.
    EXPECT_FALSE(s.PBAuto->isEnabled());
    s.cboorigineDatiDimensioni->setCurrentIndex(1);
    EXPECT_TRUE(s.PBAuto->isEnabled());
    EXPECT_FALSE(s.txtAg->isEnabled());
    s.cboorigineDatiDimensioni->setCurrentIndex(0);
    EXPECT_TRUE(s.txtAg->isEnabled());
    EXPECT_TRUE(s.txtLg->isEnabled());

    s.txtAf->setText(QStringLiteral("1"));
    s.DoppiaFinestra(false);
    EXPECT_TRUE(s.txtAf->text().isEmpty());
    EXPECT_FALSE(s.TabKTelaio->isVisibleTo(&s));
    EXPECT_FALSE(s.TabKDistanziatore->isVisibleTo(&s));
    s.cboNumLastre->setCurrentIndex(2);
    EXPECT_FALSE(s.TabKDistanziatore->isVisibleTo(&s));
    EXPECT_FALSE(s.txtLg->isEnabled());
    s.DoppiaFinestra(true);
    EXPECT_TRUE(s.TabKTelaio->isVisibleTo(&s));
    EXPECT_TRUE(s.TabKDistanziatore->isVisibleTo(&s));
}

TEST_F(Serramento, ElementoScrittoERiletto)
{
    TriploArgonLegno();
    const float uw = s.CalcoloTrasmittanzaSerramenti();
    EXPECT_EQ(s.txtKTelaio->text(), L3(2.055));
    EXPECT_EQ(s.txtTrasmittanzaDistanziatore->text(), L3(0.08));
    EXPECT_GT(uw, 0.5f);

    XmlNode dati = XmlNode::NuovoDocumento(QStringLiteral("Dati_Componente"));
    s.CreaXML(dati, 1);
    const XmlNode el = dati.GetChildWithTag(QStringLiteral("Serramento"));
    ASSERT_TRUE(el);
    EXPECT_EQ(el.GetChildContent(QStringLiteral("Ag")), QStringLiteral("1.20"));
    EXPECT_EQ(el.GetChildWithTag(QStringLiteral("Vetro")).GetChildWithTag(QStringLiteral("Intercapedine_2"))
                  .GetChildContent(QStringLiteral("Tipo_Gas")),
              QStringLiteral("Argon"));

    EditorSerramento altro;
    altro.ImpostaContesto(&*contesto);
    altro.LeggiCoefficientiRS = s.LeggiCoefficientiRS;
    altro.LeggiXML(dati, 1);
    const FinestraMostrata a = s.LeggiFinestra();
    const FinestraMostrata b = altro.LeggiFinestra();
    // Numbers come back as numbers ("1,20" typed shows "1,2").
    const auto n = [](const QString& t) { return mGlobalFunctions::LeggiNumeroLocale(t); };
    EXPECT_EQ(b.Ag, Locale(1.2, "0.0"));
    EXPECT_EQ(n(b.Lg), n(a.Lg));
    EXPECT_EQ(b.TipoTelaio, 0);
    EXPECT_EQ(b.CoefficienteD, QStringLiteral("75"));
    EXPECT_EQ(n(b.Uf), n(a.Uf));
    EXPECT_EQ(n(b.Ug), n(a.Ug));
    EXPECT_EQ(n(b.PsiG), n(a.PsiG));
    EXPECT_EQ(b.Trattamento, 1);
    ASSERT_EQ(b.Vetri.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(b.Vetri[i].Spessore, a.Vetri[i].Spessore) << i;
        EXPECT_EQ(b.Vetri[i].TipoGas, a.Vetri[i].TipoGas) << i;
        EXPECT_EQ(n(b.Vetri[i].Emissivita), n(a.Vetri[i].Emissivita)) << i;
    }
    EXPECT_EQ(altro.lblKw->text(), s.lblKw->text());
    EXPECT_FLOAT_EQ(altro.CalcoloTrasmittanzaSerramenti(), uw);
}

TEST_F(Serramento, InvioComeTabEControlloAllUscita)
{
    s.cboNumLastre->setCurrentIndex(1);
    s.cboOrigineDatiVetro->setCurrentIndex(1);
    s.resize(900, 800);
    MostraAttiva(s);
    s.txtAf->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.txtAf, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.txtAp);
    s.cboNumLastre->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.cboNumLastre, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), s.cboNumLastre);

    // A typed Ug above 7 is refused and marked when the user leaves it; the
    // focus goes on.
    s.txtAg->setText(QStringLiteral("1"));
    s.txtKVetro->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(s.txtKVetro, QStringLiteral("8"));
    QTest::keyClick(s.txtKVetro, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), s.txtKVetro);
    EXPECT_TRUE(VerificatoreCampi::NonValido(s.txtKVetro));
    EXPECT_TRUE(FiniscePer(Errori().last(), StandardDiCampo(2))) << Errori().last().toStdString();
    // The user is on that tab already: no tab change takes the focus away.
    EXPECT_EQ(schede, 0);
}

// The components editor with its two window editors: what is typed is stored
// with the component and shown again when it is loaded.
TEST_F(Serramento, NelComponente)
{
    ContestoProva ctx{true};
    ctx.contesto->DocMateriali = contesto.contesto->DocMateriali;
    ctx.contesto->DocMaterialiUtente = contesto.contesto->DocMaterialiUtente;
    frmStrutture f(*ctx, true);
    auto* e = qobject_cast<EditorSerramento*>(f.frmSerramenti1);
    ASSERT_NE(e, nullptr) << f.frmSerramenti1->metaObject()->className();
    f.cboComponente->setCurrentIndex(TipoStruttura::Trasparente);
    f.cboTipoSerramento->setCurrentIndex(0);
    f.txtCodice->setText(QStringLiteral("F01"));
    f.Componente().Codice = QStringLiteral("F01");
    f.txtRsi->setText(Locale(0.13, "0.00"));
    f.txtRse->setText(Locale(0.04, "0.00"));
    f.Componente().Rsi = f.txtRsi->text();
    f.Componente().Rse = f.txtRse->text();

    e->cboNumLastre->setCurrentIndex(1);
    e->txtAg->setText(Locale(1.2, "0.00"));
    e->txtAf->setText(Locale(0.3, "0.00"));
    e->txtLg->setText(Locale(4.8, "0.0"));
    e->cboTipoTelaio->setCurrentIndex(6);
    e->ConfermaCellaVetri(1, 4, QStringLiteral("4"));
    e->ConfermaCellaVetri(3, 4, QStringLiteral("4"));
    e->ConfermaCellaVetri(2, 4, QStringLiteral("16"));
    e->ConfermaCellaVetri(2, 5, QStringLiteral("Argon"));
    e->cboTrattamento->setCurrentIndex(0);
    const float uw = e->CalcoloTrasmittanzaSerramenti();
    const QString ug = e->txtKVetro->text();
    // The stored record follows the screen, its results row too.
    EXPECT_EQ(f.Elemento().Finestre[0].Ug, ug);
    ASSERT_EQ(f.Elemento().RigheSerramento.size(), 1);
    EXPECT_EQ(f.Elemento().RigheSerramento[0].value(8), L3(uw));
    EXPECT_EQ(f.Elemento().RigheSerramento[0].value(0), L3(1.2));
    EXPECT_EQ(f.Elemento().Finestre[0].TipoTelaio, 6);

    XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    const XmlNode s1 = mElementoStruttura::Salvaxml(doc, f.Componente(), f.Elemento(), true, 1, QString(), -1);
    ASSERT_TRUE(s1);

    f.AzzeraVideata();
    EXPECT_TRUE(e->txtAg->text().isEmpty());
    f.CaricaComponente(s1);
    EXPECT_EQ(e->txtAg->text(), Locale(1.2, "0.0"));
    EXPECT_EQ(e->cboTipoTelaio->currentIndex(), 6);
    EXPECT_EQ(e->Cella(2, 5), QStringLiteral("Argon"));
    EXPECT_EQ(mGlobalFunctions::LeggiNumeroLocale(e->txtKVetro->text()), mGlobalFunctions::LeggiNumeroLocale(ug));
    EXPECT_EQ(e->lblKw->text(), L3(uw));
    EXPECT_FLOAT_EQ(e->CalcoloTrasmittanzaSerramenti(), uw);

    // A gap of 0 mm refused in the grid: the results row shows no Ug and no
    // Uw worked out from it (empty, not 0), and the window's check refuses it
    // at that cell.
    EXPECT_FALSE(e->ConfermaCellaVetri(2, 4, QStringLiteral("0")));
    EXPECT_EQ(e->Cella(2, 4), QStringLiteral("0"));
    // The message names the window's tab too.
    EXPECT_EQ(ctx.messaggi.Testi(TipoMessaggio::Errore).last(),
              QStringLiteral("Dati serramento, Vetro, Intercapedine 1, Spessore [mm]: Inserire uno spessore maggiore di zero!"));
    EXPECT_TRUE(e->lblKw->text().isEmpty());
    ASSERT_EQ(f.Elemento().RigheSerramento.size(), 1);
    EXPECT_EQ(f.Elemento().RigheSerramento[0].value(8), QString());
    EXPECT_EQ(f.Elemento().RigheSerramento[0].value(4), QString());
    EXPECT_FALSE(f.ValidateForm());
    EXPECT_TRUE(e->ValidateForm());   // the window's own part of the host's check
    EXPECT_EQ(e->vsVetri->currentIndex(), e->vsVetri->model()->index(1, 4)) << ctx.messaggi.Testi().join(u'|').toStdString();
    // Mended: the figures of 16 mm again.
    EXPECT_TRUE(e->ConfermaCellaVetri(2, 4, QStringLiteral("16")));
    EXPECT_EQ(f.Elemento().RigheSerramento[0].value(8), L3(uw));
    EXPECT_EQ(e->lblKw->text(), L3(uw));
}

} // namespace

// A picture of the components editor with a three-pane argon window in a
// hard-wood frame, for a look under a real display server:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1400x900x24"
//       test_input --gtest_filter='SchermateSerramento.*'
TEST(SchermateSerramento, FinestraTriplaArgonInLegno)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    ContestoProva ctx{true};
    frmStrutture f(*ctx, true);
    auto* e = qobject_cast<EditorSerramento*>(f.frmSerramenti1);
    ASSERT_NE(e, nullptr);
    f.resize(1400, 900);
    f.cboComponente->setCurrentIndex(TipoStruttura::Trasparente);
    f.cboTipoSerramento->setCurrentIndex(0);
    f.txtCodice->setText(QStringLiteral("F01"));
    f.txtDescrizione->setText(QStringLiteral("Finestra in legno, triplo vetro con argon"));
    f.txtRsi->setText(Locale(0.13, "0.00"));
    f.txtRse->setText(Locale(0.04, "0.00"));
    e->cboNumLastre->setCurrentIndex(2);
    e->txtAg->setText(Locale(1.2, "0.00"));
    e->txtAf->setText(Locale(0.3, "0.00"));
    e->txtAp->setText(QStringLiteral("0"));
    e->txtLg->setText(Locale(4.8, "0.00"));
    e->cboTipoTelaio->setCurrentIndex(0);
    e->txtCoeffD->setText(QStringLiteral("75"));
    for (int r : {1, 3, 5})
        e->ConfermaCellaVetri(r, 4, QStringLiteral("4"));
    e->ConfermaCellaVetri(1, 3, Locale(0.837, "0.000"));
    e->ConfermaCellaVetri(3, 3, Locale(0.1, "0.0"));
    e->ConfermaCellaVetri(5, 3, Locale(0.1, "0.0"));
    for (int r : {2, 4}) {
        e->ConfermaCellaVetri(r, 4, QStringLiteral("12"));
        e->ConfermaCellaVetri(r, 5, QStringLiteral("Argon"));
    }
    e->cboTrattamento->setCurrentIndex(1);
    e->CalcoloTrasmittanzaSerramenti();
    MostraAttiva(f);
    f.TabSerramenti->setFocus();
    e->txtCoeffD->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/componente_finestra.png")));
    EXPECT_TRUE(e->grab().save(cartella + QStringLiteral("/editor_serramento.png")));
}

// A gap thickness of 0 typed into its cell as a person types it (the cell
// made current in a freshly focused grid, the keys, Tab; no double-click):
// refused with its message, the 0 left in the cell, marked, and neither Ug
// nor Uw shows a figure worked out from a gap that does not exist, also when
// the gap had a width before.
TEST_F(Serramento, IntercapedineZeroDigitataNellaCella)
{
    DoppioVetroSenzaSpessoreIntercapedine();
    s.resize(900, 1200);
    MostraAttiva(s);

    const auto digita = [this](int riga, int colonna, const QString& testo) {
        s.vsVetri->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        s.vsVetri->setCurrentCell(riga - 1, colonna);
        QApplication::processEvents();
        for (const QChar ch : testo) {
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
            QTest::qWait(20);
        }
        ASSERT_NE(QApplication::focusWidget(), s.vsVetri) << "no cell editor opened";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(20);
        s.CalcoloTrasmittanzaSerramenti();
    };
    const QString messaggio = QStringLiteral("Vetro, Intercapedine 1, Spessore [mm]: Inserire uno spessore maggiore di zero!");

    // A gap that never had a width.
    contesto.messaggi.ClearReportlist();
    digita(2, 4, QStringLiteral("0"));
    EXPECT_TRUE(contesto.messaggi.Testi().contains(messaggio)) << contesto.messaggi.Testi().join(u'|').toStdString();
    EXPECT_TRUE(s.txtKVetro->text().isEmpty()) << s.txtKVetro->text().toStdString();
    EXPECT_TRUE(s.lblKw->text().isEmpty()) << s.lblKw->text().toStdString();
    EXPECT_EQ(s.Cella(2, 4), QStringLiteral("0"));
    EXPECT_TRUE(s.CellaVetriRifiutata(2, 4));

    // The width typed: Ug and Uw of a low-e argon double glazing.
    contesto.messaggi.ClearReportlist();
    digita(2, 4, QStringLiteral("16"));
    EXPECT_EQ(mGlobalFunctions::LeggiNumeroLocale(s.Cella(2, 4)), 16.0) << s.Cella(2, 4).toStdString();
    const QString ug = s.txtKVetro->text();
    const QString uw = s.lblKw->text();
    EXPECT_GT(mGlobalFunctions::LeggiNumeroLocale(ug), 0.9);
    EXPECT_LT(mGlobalFunctions::LeggiNumeroLocale(ug), 1.4);
    EXPECT_FALSE(uw.isEmpty());
    EXPECT_TRUE(contesto.messaggi.Testi(TipoMessaggio::Errore).isEmpty())
        << contesto.messaggi.Testi().join(u'|').toStdString();

    // Zero over it: refused, left in the cell; no Ug nor Uw until mended.
    contesto.messaggi.ClearReportlist();
    digita(2, 4, QStringLiteral("0"));
    EXPECT_TRUE(contesto.messaggi.Testi().contains(messaggio)) << contesto.messaggi.Testi().join(u'|').toStdString();
    EXPECT_EQ(s.Cella(2, 4), QStringLiteral("0"));
    EXPECT_TRUE(s.txtKVetro->text().isEmpty()) << s.txtKVetro->text().toStdString();
    EXPECT_TRUE(s.lblKw->text().isEmpty()) << s.lblKw->text().toStdString();
    digita(2, 4, QStringLiteral("16"));
    EXPECT_EQ(s.txtKVetro->text(), ug);
    EXPECT_EQ(s.lblKw->text(), uw);
    s.hide();
}

namespace {

// A double glazing typed into the components editor with the keys: its code,
// two panes, the glass and frame areas, the glazing's perimeter and a frame
// transmittance typed by hand. Null when the editor is not a window's.
EditorSerramento* DoppioVetroDigitato(frmStrutture& f, const QString& codice, double ag, double af, double lg, double uf)
{
    f.resize(1400, 1400);
    MostraAttiva(f);
    AggiungiSeVuoto(f);
    auto* e = qobject_cast<EditorSerramento*>(f.frmSerramenti1);
    if (!e)
        return nullptr;
    tastiera::Scegli(f.cboComponente, TipoStruttura::Trasparente);
    tastiera::Digita(f.txtCodice, codice);
    tastiera::ScegliDallElenco(e->cboNumLastre, 1);
    tastiera::Digita(e->txtAg, Locale(ag, "0.0"));
    tastiera::Digita(e->txtAf, Locale(af, "0.0"));
    tastiera::Digita(e->txtLg, Locale(lg, "0.0"));
    tastiera::ScegliDallElenco(e->cboOrigineDatiTelaio, 1);
    tastiera::Digita(e->txtKTelaio, Locale(uf, "0.0"));
    return e;
}

} // namespace

// A double glazing in the components editor, filled with the keyboard as a
// user fills it, its spacer's psi from the table: while the glass's coating
// is not chosen there is no psi nor Uw (empty, not the uncoated figures) and
// the window's check names the list; each choice then shows the table's psi
// and the Uw they give, and no choice asks about values nobody typed (the
// figures it works out again, the defaults of a pane it adds).
TEST_F(Serramento, RivestimentoNonSceltoNessunaCifra)
{
    ContestoProva ctx{true};
    frmStrutture f(*ctx, true);
    const double ag = 1.2, af = 0.3, lg = 4.8, ug = 1.1, uf = 1.4;
    EditorSerramento* e = DoppioVetroDigitato(f, QStringLiteral("F01"), ag, af, lg, uf);
    ASSERT_NE(e, nullptr);
    const auto senzaDomande = [&ctx](const char* passo) {
        QStringList domande;
        for (const RichiestaDialogo& r : ctx.dialoghi.Richieste)
            domande << r.testo;
        EXPECT_EQ(ctx.dialoghi.Domande, 0) << passo << ": " << domande.join(u'|').toStdString();
        ctx.dialoghi.Domande = 0;
        ctx.dialoghi.Richieste.clear();
    };
    senzaDomande("two panes, areas, frame");
    // The second pane's defaults are the page's: hiding the grid asks nothing.
    tastiera::ScegliDallElenco(e->cboOrigineDatiVetro, 1);
    senzaDomande("glass typed");
    tastiera::Digita(e->txtKVetro, Locale(ug, "0.0"));
    ASSERT_EQ(e->cboOrigineDatiDistanziatore->currentIndex(), 0);
    tastiera::ScegliDallElenco(e->cbpTipoTelaioDist, 0);   // wood: the table's first row
    senzaDomande("spacer's frame");
    ASSERT_EQ(e->cboTrattamento->currentIndex(), -1);

    // The psi of a wooden frame's spacer, by coating and spacer kind.
    struct Caso
    {
        const char* nome;
        int rivestimento;   // -1: not chosen
        bool efficiente;
        double psi;         // 0: none
    };
    const Caso casi[] = {
        {"coating not chosen", -1, false, 0.0},
        {"coating not chosen, improved spacer", -1, true, 0.0},
        {"low-e, improved spacer", 1, true, 0.06},
        {"uncoated, improved spacer", 0, true, 0.05},
        {"uncoated", 0, false, 0.06},
        {"low-e", 1, false, 0.08},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.efficiente != e->chkefficienza->isChecked())
            tastiera::Clicca(e->chkefficienza);
        if (c.rivestimento >= 0 && c.rivestimento != e->cboTrattamento->currentIndex())
            tastiera::ScegliDallElenco(e->cboTrattamento, c.rivestimento);
        senzaDomande(c.nome);
        ASSERT_EQ(e->cboTrattamento->currentIndex(), c.rivestimento);
        ASSERT_EQ(e->chkefficienza->isChecked(), c.efficiente);
        // Uw = (Ag Ug + Af Uf + Lg psi) / (Ag + Af), to three decimals.
        const double uw = std::round((ag * ug + af * uf + lg * c.psi) / (ag + af) * 1000.0) / 1000.0;
        const QString psi = c.psi > 0.0 ? L3(c.psi) : QString();
        const QString atteso = c.psi > 0.0 ? L3(uw) : QString();
        EXPECT_EQ(e->txtTrasmittanzaDistanziatore->text(), psi);
        // The bold line shows a plain number after some gestures ("1,32").
        EXPECT_EQ(e->lblKw->text().isEmpty(), atteso.isEmpty()) << e->lblKw->text().toStdString();
        EXPECT_NEAR(mGlobalFunctions::LeggiNumeroLocale(e->lblKw->text()), c.psi > 0.0 ? uw : 0.0, 1e-9);
        ASSERT_EQ(f.Elemento().RigheSerramento.size(), 1);
        EXPECT_EQ(f.Elemento().RigheSerramento[0].value(7), psi);
        EXPECT_EQ(f.Elemento().RigheSerramento[0].value(8), atteso);
        EXPECT_FLOAT_EQ(e->CalcoloTrasmittanzaSerramenti(), static_cast<float>(c.psi > 0.0 ? uw : 0.0));
        EXPECT_EQ(e->txtTrasmittanzaDistanziatore->text(), psi);
        // Without a coating the window's check stops at the list, by name.
        ctx.messaggi.ClearReportlist();
        EXPECT_EQ(e->ValidateForm(), c.rivestimento < 0);
        if (c.rivestimento < 0) {
            ASSERT_FALSE(ctx.messaggi.Testi(TipoMessaggio::Errore).isEmpty());
            const QString messaggio = ctx.messaggi.Testi(TipoMessaggio::Errore).last();
            EXPECT_TRUE(messaggio.contains(QStringLiteral("Trattamento"))) << messaggio.toStdString();
            EXPECT_TRUE(FiniscePer(messaggio, StandardDiCampo(1))) << messaggio.toStdString();
        }
    }
    f.hide();
}

// Ug and psi typed by hand, then a box emptied or given 0 with the keys:
// the box is refused, naming it; the window shows no Uw (never one worked
// out with 0 for the figure) and its grid keeps the last accepted one, until
// the figure is typed again.
TEST_F(Serramento, CifraManualeSvuotataNessunUw)
{
    ContestoProva ctx{true};
    frmStrutture f(*ctx, true);
    const double ag = 1.2, af = 0.3, lg = 4.8, ug = 1.1, uf = 1.4, psi = 0.07;
    EditorSerramento* e = DoppioVetroDigitato(f, QStringLiteral("F02"), ag, af, lg, uf);
    ASSERT_NE(e, nullptr);
    tastiera::ScegliDallElenco(e->cboOrigineDatiVetro, 1);
    tastiera::Digita(e->txtKVetro, Locale(ug, "0.0"));
    tastiera::ScegliDallElenco(e->cboOrigineDatiDistanziatore, 1);
    tastiera::Digita(e->txtTrasmittanzaDistanziatore, Locale(psi, "0.00"));

    // Uw = (Ag Ug + Af Uf + Lg psi) / (Ag + Af), to three decimals.
    const double uw = std::round((ag * ug + af * uf + lg * psi) / (ag + af) * 1000.0) / 1000.0;
    struct Caso
    {
        const char* nome;
        QLineEdit* casella;
        QString testo;
        bool rifiutato;
    };
    const Caso casi[] = {
        {"both typed", e->txtKVetro, Locale(ug, "0.0"), false},
        {"psi emptied", e->txtTrasmittanzaDistanziatore, QString(), true},
        {"psi typed again", e->txtTrasmittanzaDistanziatore, Locale(psi, "0.00"), false},
        {"psi typed as 0", e->txtTrasmittanzaDistanziatore, QStringLiteral("0"), true},
        {"psi typed after the 0", e->txtTrasmittanzaDistanziatore, Locale(psi, "0.00"), false},
        {"Ug emptied", e->txtKVetro, QString(), true},
        {"Ug typed again", e->txtKVetro, Locale(ug, "0.0"), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ctx.messaggi.ClearReportlist();
        tastiera::Digita(c.casella, c.testo);
        ASSERT_EQ(f.Elemento().RigheSerramento.size(), 1);
        EXPECT_EQ(f.Elemento().RigheSerramento[0].value(8), L3(uw));
        if (c.rifiutato) {
            EXPECT_TRUE(e->lblKw->text().isEmpty()) << e->lblKw->text().toStdString();
            EXPECT_EQ(e->CalcoloTrasmittanzaSerramenti(), 0.0f);
            // The window's check is true when it stops on a box.
            EXPECT_TRUE(e->ValidateForm());
            ASSERT_FALSE(ctx.messaggi.Testi(TipoMessaggio::Errore).isEmpty());
            EXPECT_TRUE(FiniscePer(ctx.messaggi.Testi(TipoMessaggio::Errore).last(), StandardDiCampo(1)))
                << ctx.messaggi.Testi(TipoMessaggio::Errore).last().toStdString();
        } else {
            EXPECT_NEAR(mGlobalFunctions::LeggiNumeroLocale(e->lblKw->text()), uw, 1e-9) << e->lblKw->text().toStdString();
            EXPECT_FLOAT_EQ(e->CalcoloTrasmittanzaSerramenti(), static_cast<float>(uw));
            EXPECT_FALSE(e->ValidateForm()) << ctx.messaggi.Testi().join(u'|').toStdString();
        }
    }
    f.hide();
}
