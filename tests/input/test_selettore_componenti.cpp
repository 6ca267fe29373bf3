// The component picker on a small components fixture: which components each
// host's fill lists, the position classes, the filter on the code, the widths,
// the materials and the sub-units, and the keys as a host sees them.

#include "supporto_input.h"

#include "document/pagine/pagina_subalterni.h"
#include "input/ui/selettore_componenti.h"
#include "xml/xml_node.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace input_test;

namespace {

XmlNode Carica(const char* nome)
{
    XmlNode d = XmlNode::NuovoDocumento();
    EXPECT_TRUE(d.LoadXmlFile(Fixture(nome))) << nome;
    return d;
}

struct Selettore
{
    Selettore()
    {
        c.contesto->DocStruttureProgetto = Carica("strutture_progetto.xml");
        c.contesto->DocArchivioStrutture = Carica("archivio_strutture.xml");
        c.contesto->DocMateriali = Carica("materiali_selettore.xml");
        c.contesto->DocMaterialiUtente = Carica("materiali_utente_selettore.xml");
        finestra.resize(700, 500);
        auto* l = new QVBoxLayout(&finestra);
        campo = new QLineEdit(&finestra);
        l->addWidget(campo);
        l->addStretch(1);
        picker = new ucReport(*c, &finestra);
    }
    ContestoProva c;
    QWidget finestra;
    QLineEdit* campo;
    ucReport* picker;
};

} // namespace

TEST(SelettoreComponenti, IlRiempimentoSceglieTipiEGiacitureComeLOspiteChiede)
{
    Selettore s;
    QSignalSpy larghezze(s.picker, &ucReport::UcRidimensiona);

    // The opaque page: opaque components and roller-shutter boxes, class 2.
    s.picker->VisualizzaComponenti(1, "Opaco", "Cassonetto", "", "", "", 2);
    // PAR3 (position 4) and INT5 (position 5) are internal; ab2 has no position.
    EXPECT_EQ(s.picker->CodiciVisibili(), (QStringList{"XAB1", "ab2", "CAS1"}));
    EXPECT_EQ(s.picker->Valore(0), Locale(0.35, "0.000"));
    // The box's U is its own, not the Output one of the other kinds.
    EXPECT_EQ(s.picker->Descrizione(2), QStringLiteral("Cassonetto isolato"));
    EXPECT_EQ(s.picker->Valore(2), Locale(1.2, "0.000"));
    EXPECT_EQ(s.picker->DidascaliaValore(), QStringLiteral("Trasmittanza [W/(m²·K)]"));
    EXPECT_EQ(s.picker->VoceFocalizzata(), 0);
    ASSERT_EQ(larghezze.size(), 1);
    EXPECT_EQ(larghezze.at(0).at(0).toInt(), 425);
    EXPECT_EQ(s.picker->width(), 425);

    // Class 1 keeps the internal positions, drops the external one.
    s.picker->VisualizzaComponenti(1, "Opaco", "Cassonetto", "", "", "", 1);
    EXPECT_EQ(s.picker->CodiciVisibili(), (QStringList{"ab2", "PAR3", "CAS1", "INT5"}));
    EXPECT_EQ(larghezze.last().at(0).toInt(), 445);

    // The capacity page: opaque and floor components, every position; the
    // floor's U is its Output value.
    s.picker->VisualizzaComponenti(1, "Opaco", "Pavimento");
    EXPECT_EQ(s.picker->CodiciVisibili(), (QStringList{"XAB1", "ab2", "PAR3", "INT5", "PAV1"}));
    EXPECT_EQ(s.picker->Valore(4), Locale(0.5, "0.000"));

    // Thermal bridges read Dati_Componente/Trasmittanza_Termica.
    s.picker->VisualizzaComponenti(1, "Ponte termico");
    EXPECT_EQ(s.picker->CodiciVisibili(), (QStringList{"PT1"}));
    EXPECT_EQ(s.picker->Valore(0), Locale(0.1, "0.000"));

    // The user's archive: positions come from the project's component of the
    // same code (PAR3 is internal there); a code the project lacks has none.
    s.picker->VisualizzaComponenti(0, "Opaco", "", "", "", "", 2);
    EXPECT_EQ(s.picker->CodiciVisibili(), (QStringList{"USR9"}));

    // An archive value outside 0 and 1 lists nothing but still resizes.
    const int prima = larghezze.size();
    s.picker->VisualizzaComponenti(7, "Opaco");
    EXPECT_EQ(s.picker->NumeroVoci(), 0);
    EXPECT_EQ(larghezze.size(), prima + 1);
    EXPECT_EQ(s.picker->VoceFocalizzata(), -1);
}

TEST(SelettoreComponenti, IlFiltroGuardaSoloIlCodiceSenzaMaiuscole)
{
    Selettore s;
    s.picker->VisualizzaComponenti(1, "Opaco");
    s.picker->FiltraComponenti(QStringLiteral("ab"), false);
    // PAR3's description holds "ab", its code does not.
    EXPECT_EQ(s.picker->CodiciVisibili(), (QStringList{"XAB1", "ab2"}));
    EXPECT_EQ(s.picker->Codice(s.picker->VoceFocalizzata()), QStringLiteral("XAB1"));

    // With RitornaValori the focused row goes back at once.
    QSignalSpy ritorni(s.picker, &ucReport::UcRitornaValore);
    s.picker->DestinazioneValore = s.campo;
    s.picker->FiltraComponenti(QStringLiteral("AB2"), true);
    ASSERT_EQ(ritorni.size(), 1);
    EXPECT_EQ(ritorni.at(0).at(0).value<QObject*>(), s.campo);
    EXPECT_EQ(ritorni.at(0).at(1).toString(), QStringLiteral("ab2"));
    EXPECT_EQ(ritorni.at(0).at(2).toString(), QStringLiteral("Tramezzo senza giacitura"));

    // Nothing passes: nothing to return; the empty text shows all again.
    s.picker->FiltraComponenti(QStringLiteral("zz"), true);
    EXPECT_EQ(ritorni.size(), 1);
    EXPECT_EQ(s.picker->NumeroRigheVisibili(), 0);
    s.picker->FiltraComponenti(QString(), false);
    EXPECT_EQ(s.picker->NumeroRigheVisibili(), 4);

    // A code not in the list keeps the focused row; an exact code moves it.
    s.picker->SelezionaComponente(QStringLiteral("NONCE"));
    EXPECT_EQ(s.picker->VoceFocalizzata(), 0);
    s.picker->SelezionaComponente(QStringLiteral("INT5"));
    EXPECT_EQ(s.picker->Codice(s.picker->VoceFocalizzata()), QStringLiteral("INT5"));
}

TEST(SelettoreComponenti, MaterialiESubalterni)
{
    Selettore s;
    QSignalSpy larghezze(s.picker, &ucReport::UcRidimensiona);
    s.picker->VisualizzaMateriali(0);
    // The user's materials first, then the base archive; always 445 px.
    EXPECT_EQ(s.picker->CodiciVisibili(), (QStringList{"UTE1", "MAT1", "ISO1"}));
    EXPECT_EQ(s.picker->Valore(2), Locale(0.035, "0.000"));
    EXPECT_EQ(s.picker->DidascaliaValore(), QStringLiteral("Conduttività [W/(m·K)]"));
    ASSERT_EQ(larghezze.size(), 1);
    EXPECT_EQ(larghezze.at(0).at(0).toInt(), 445);
    s.picker->VisualizzaMateriali(1);
    EXPECT_EQ(s.picker->CodiciVisibili(), (QStringList{"UTE1", "ISO1"}));

    // No sub-units: an empty list, no resize, value column hidden.
    std::vector<DatiSubalterno> subalterni(1);
    s.picker->Subalterni = [&subalterni] { return &subalterni; };
    s.picker->VisualizzaSubalterni();
    EXPECT_EQ(s.picker->NumeroVoci(), 0);
    EXPECT_FALSE(s.picker->ColonnaValoreVisibile());
    EXPECT_EQ(larghezze.size(), 2);
    subalterni = {{"SUB1", "Appartamento"}, {"SUB2", "Negozio"}};
    s.picker->VisualizzaSubalterni();
    EXPECT_EQ(s.picker->CodiciVisibili(), (QStringList{"SUB1", "SUB2"}));
    EXPECT_EQ(larghezze.size(), 3);
    EXPECT_EQ(larghezze.last().at(0).toInt(), 425);
    // A components fill shows the value column again.
    s.picker->VisualizzaComponenti(1, "Opaco");
    EXPECT_TRUE(s.picker->ColonnaValoreVisibile());
}

TEST(SelettoreComponenti, InvioRestituisceEscChiudeSenzaToccareIlCampo)
{
    Selettore s;
    CampoCodiceComponente campo(
        s.picker, s.campo, nullptr, [&s] { s.picker->VisualizzaComponenti(1, "Opaco", "Pavimento"); },
        {QStringLiteral("Opaco"), QStringLiteral("Pavimento")});
    QStringList scelte;
    campo.AllaScelta = [&scelte](const QString& codice, const QString&) { scelte << codice; };
    MostraAttiva(s.finestra);
    s.campo->setText(QStringLiteral("INT5"));

    // The button opens the picker under the field on the code typed.
    campo.ApriChiudi();
    ASSERT_TRUE(s.picker->isVisible());
    EXPECT_EQ(s.picker->Codice(s.picker->VoceFocalizzata()), QStringLiteral("INT5"));
    EXPECT_GE(s.picker->y(), s.campo->geometry().bottom());

    // Esc: closed, the field keeps its text, nothing returned.
    QTest::keyClick(s.picker->Lista(), Qt::Key_Down);
    QTest::keyClick(s.picker->Lista(), Qt::Key_Escape);
    EXPECT_FALSE(s.picker->isVisible());
    EXPECT_EQ(s.campo->text(), QStringLiteral("INT5"));
    EXPECT_TRUE(scelte.isEmpty());

    // Enter returns the focused row into the field.
    campo.ApriChiudi();
    QTest::keyClick(s.picker->Lista(), Qt::Key_Down);
    QTest::keyClick(s.picker->Lista(), Qt::Key_Return);
    EXPECT_FALSE(s.picker->isVisible());
    EXPECT_EQ(s.campo->text(), QStringLiteral("PAV1"));
    EXPECT_EQ(scelte, QStringList{"PAV1"});

    // The button of an open picker closes it.
    campo.ApriChiudi();
    campo.ApriChiudi();
    EXPECT_FALSE(s.picker->isVisible());

    // Typing in the field narrows the list; a return while hidden is ignored.
    campo.ApriChiudi();
    s.campo->setFocus();
    QCoreApplication::processEvents();
    s.campo->clear();
    QTest::keyClicks(s.campo, QStringLiteral("xa"));
    EXPECT_EQ(s.picker->CodiciVisibili(), (QStringList{"XAB1"}));
    s.picker->hide();
    s.picker->FiltraComponenti(QStringLiteral("x"), true);
    EXPECT_EQ(s.campo->text(), QStringLiteral("xa"));
}

TEST(SelettoreComponenti, ListaVuotaInvioChiudeSoltanto)
{
    Selettore s;
    QSignalSpy ritorni(s.picker, &ucReport::UcRitornaValore);
    QSignalSpy clic(s.picker, &ucReport::UcClick);
    s.picker->VisualizzaComponenti(1, "Inesistente");
    s.picker->show();
    QTest::keyClick(s.picker->Lista(), Qt::Key_Return);
    EXPECT_EQ(ritorni.size(), 0);
    EXPECT_EQ(clic.size(), 1);
}

TEST(SelettoreComponenti, RigheDelBrowserAccettate)
{
    const QStringList tipi{QStringLiteral("Opaco"), QStringLiteral("Pavimento")};
    struct Caso
    {
        const char* testo;
        bool accettata;
    };
    const Caso casi[] = {
        {"Opaco\tXAB1\tMuratura\t0,350\tStrutture\tUtente", true},
        {"Pavimento\tPAV1\tPavimento\t0,500\tStrutture\tUtente", true},
        {"Trasparente\tFIN1\tFinestra\t1,800\tStrutture\tUtente", false},  // kind not accepted
        {"Opaco\tXAB1\tMuratura\t0,350\tStrutture\tBase", false},         // the user's archive tab
        {"Opaco\tXAB1\tMuratura", false},                                  // not a browser row
        {"XAB1", false},
    };
    for (const Caso& c : casi) {
        const QStringList campi = CampoCodiceComponente::CampiRigaBrowser(QString::fromUtf8(c.testo), tipi);
        EXPECT_EQ(!campi.isEmpty(), c.accettata) << c.testo;
    }
}

TEST(SelettoreComponenti, ClassiDiGiacitura)
{
    // Codes 1..8 accepted by classes 1..4 (internal, external, not vertical, vertical).
    const char* attese[] = {"00011100", "11100000", "01101101", "10010010"};
    for (int classe = 1; classe <= 4; ++classe)
        for (int g = 1; g <= 8; ++g)
            EXPECT_EQ(ucReport::VerificaGiacitura(classe, g), attese[classe - 1][g - 1] == '1')
                << classe << " " << g;
    EXPECT_FALSE(ucReport::VerificaGiacitura(5, 1));
    // Codes beyond 1..8: only the "not vertical" class takes them; no class
    // outside 1..4 takes any code.
    EXPECT_TRUE(ucReport::VerificaGiacitura(3, 0));
    EXPECT_TRUE(ucReport::VerificaGiacitura(3, 9));
    EXPECT_FALSE(ucReport::VerificaGiacitura(1, 9));
    EXPECT_FALSE(ucReport::VerificaGiacitura(0, 5));
    EXPECT_FALSE(ucReport::VerificaGiacitura(-1, 5));
}

TEST(SelettoreComponenti, LOspiteLoNascondeQuandoIlFuocoEsceOIlPannelloScorre)
{
    Selettore s;
    auto* pannello = new QScrollArea(&s.finestra);
    auto* corpo = new QWidget;
    corpo->setMinimumHeight(2000);
    auto* altro = new QLineEdit(corpo);
    pannello->setWidget(corpo);
    s.finestra.layout()->addWidget(pannello);
    CampoCodiceComponente campo(
        s.picker, s.campo, pannello, [&s] { s.picker->VisualizzaComponenti(1, "Opaco"); }, {QStringLiteral("Opaco")});
    MostraAttiva(s.finestra);

    campo.ApriChiudi();
    ASSERT_TRUE(s.picker->isVisible());
    // Back to the code field: still open; another field: closed.
    s.campo->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.picker->isVisible());
    altro->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(s.picker->isVisible());

    campo.ApriChiudi();
    ASSERT_TRUE(s.picker->isVisible());
    pannello->verticalScrollBar()->setValue(200);
    EXPECT_FALSE(s.picker->isVisible());

    // Leaving the field upper-cases its code.
    s.campo->setFocus();
    QCoreApplication::processEvents();
    s.campo->setText(QStringLiteral("xab1"));
    altro->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(s.campo->text(), QStringLiteral("XAB1"));
}
