// The floors page through its controls: the A.6/A.7 block, the picks, the
// four origins of U, the component code, the limits of the fields, Save with
// btr,g and Hg, and the project marked modified by every change of the floors.

#include "supporto_input.h"
#include "tests/tastiera.h"

#include "document/pagine/pagina_pavimenti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/pavimenti/frm_pavimenti.h"
#include "input/ui/prospetti.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"
#include "xml/xml_node.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace input_test;

namespace {

const char* const kStrutture = R"(<Strutture>
  <Struttura id="PAV30">
    <Descrizione>Platea su terreno</Descrizione>
    <Tipo_Di_Componente><Codice>4</Codice><Descrizione>Speciale</Descrizione></Tipo_Di_Componente>
    <Tipo_Speciale><Codice>1</Codice><Descrizione>Pavimento</Descrizione></Tipo_Speciale>
    <Dati_Componente><Giacitura><Codice>8</Codice></Giacitura>
      <Output><Trasmittanza_Termica>0.5</Trasmittanza_Termica><Superficie_Disperdente>60.00</Superficie_Disperdente>
        <Hg>30.000</Hg></Output></Dati_Componente>
  </Struttura>
  <Struttura id="PAVU">
    <Descrizione>Pavimento isolato male</Descrizione>
    <Tipo_Di_Componente><Codice>4</Codice><Descrizione>Speciale</Descrizione></Tipo_Di_Componente>
    <Tipo_Speciale><Codice>1</Codice><Descrizione>Pavimento</Descrizione></Tipo_Speciale>
    <Dati_Componente><Output><Trasmittanza_Termica>8.2</Trasmittanza_Termica><Superficie_Disperdente>10</Superficie_Disperdente>
        <Hg>82</Hg></Output></Dati_Componente>
  </Struttura>
  <Struttura id="CAS1">
    <Descrizione>Cassonetto isolato</Descrizione>
    <Tipo_Di_Componente><Codice>4</Codice><Descrizione>Speciale</Descrizione></Tipo_Di_Componente>
    <Tipo_Speciale><Codice>2</Codice><Descrizione>Cassonetto</Descrizione></Tipo_Speciale>
    <Dati_Componente><Trasmittanza_Termica><Valore>1.2</Valore></Trasmittanza_Termica>
      <Output><Trasmittanza_Termica>6</Trasmittanza_Termica><Superficie_Disperdente>1</Superficie_Disperdente></Output></Dati_Componente>
  </Struttura>
  <Struttura id="MUR1">
    <Descrizione>Muratura esterna</Descrizione>
    <Tipo_Di_Componente><Codice>1</Codice><Descrizione>Opaco</Descrizione></Tipo_Di_Componente>
    <Dati_Componente><Output><Trasmittanza_Termica>0.35</Trasmittanza_Termica></Output></Dati_Componente>
  </Struttura>
</Strutture>)";

struct Pagina
{
    Pagina()
    {
        c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
        EXPECT_TRUE(c.contesto->DocStruttureProgetto.LoadXml(QString::fromUtf8(kStrutture)));
        p = new frmPavimenti(*c, stato);
        p->SegnalaModifica = [this] { ++modifiche; };
        p->resize(1100, 900);
        // Its first element, opened as the user does.
        AggiungiSeVuoto(*p);
    }
    ~Pagina() { delete p; }

    QString U() const { return p->txtTrasmittanza->text(); }
    QString UltimoMessaggio() const
    {
        return c.messaggi.Righe().isEmpty() ? QString() : c.messaggi.Righe().last().testo;
    }
    static void Scegli(ComboScelta* combo, const char* testo)
    {
        const int i = combo->findText(QString::fromUtf8(testo));
        ASSERT_GE(i, 0) << testo;
        combo->setCurrentIndex(i);
    }
    void Codice(const QString& codice)
    {
        p->txtCodiceStruttura->setText(codice);
        p->Verificatore().ValidateField(p->txtCodiceStruttura);
    }
    // A typed floor that passes every check.
    void Manuale(int origine, const QString& descrizione, double area, double u, int ambiente)
    {
        p->cmbOrigineTrasmittanza->setCurrentIndex(origine);
        p->txtDescrizione->setText(descrizione);
        p->txtSuperficie->setText(Locale(area, "0.00"));
        p->txtTrasmittanza->setText(Locale(u, "0.000"));
        p->cmbAmbienteConfinante->setCurrentIndex(ambiente);
    }
    const DatiPavimento& Elemento(int i) const { return stato.Elementi.at(std::size_t(i)); }

    ContestoProva c;
    PaginaPavimenti stato;
    frmPavimenti* p;
    int modifiche = 0;
};

} // namespace

TEST(Pavimenti, ProspettiA6EA7)
{
    Pagina t;
    // A new page: one blank floor, the panel cleared on "Da progetto".
    EXPECT_EQ(t.p->cmbOrigineTrasmittanza->currentIndex(), 3);
    EXPECT_FALSE(t.p->crnProspetto->isEnabled());
    t.p->txtTrasmittanza->setText(QStringLiteral("9"));
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(1);
    EXPECT_TRUE(t.p->crnProspetto->isEnabled());
    EXPECT_TRUE(t.p->btnProspettoA6A7->isEnabled());
    EXPECT_FALSE(t.p->txtTrasmittanza->isEnabled());
    EXPECT_TRUE(t.U().isEmpty());
    EXPECT_TRUE(t.p->cmbAmbienteConfinante->isEnabled());
    EXPECT_EQ(t.p->lblTrasmittanza->text(), QStringLiteral("Trasmittanza termica [W/(m²·K)]"));

    // A.6: a thickness without the floor type leaves U as it is.
    t.p->cmbProspetto->setCurrentIndex(0);
    EXPECT_TRUE(t.p->crnTipoSolaio->isEnabled());
    EXPECT_FALSE(t.p->crnZonaClimatica->isEnabled());
    Pagina::Scegli(t.p->cmbSpessore, "0,25");
    EXPECT_TRUE(t.U().isEmpty());
    Pagina::Scegli(t.p->cmbTipoSolaio, "Basamento in calcestruzzo su terreno");
    EXPECT_EQ(t.U(), Locale(1.8, "0.000"));
    // A.7: the floor type is cleared, U keeps the A.6 value until a period is chosen.
    t.p->cmbProspetto->setCurrentIndex(1);
    EXPECT_EQ(t.p->cmbTipoSolaio->currentIndex(), -1);
    EXPECT_FALSE(t.p->crnTipoSolaio->isEnabled());
    EXPECT_TRUE(t.p->crnZonaClimatica->isEnabled());
    EXPECT_EQ(t.U(), Locale(1.8, "0.000"));
    Pagina::Scegli(t.p->cmbSpessore, "0,35");
    Pagina::Scegli(t.p->cmbZonaClimatica, "E o F");
    EXPECT_EQ(t.U(), Locale(1.8, "0.000"));
    Pagina::Scegli(t.p->cmbAnnoCostruzione, "1986-1991");
    EXPECT_EQ(t.U(), Locale(0.86, "0.000"));
    Pagina::Scegli(t.p->cmbSpessore, "0,20");
    Pagina::Scegli(t.p->cmbZonaClimatica, "C o D");
    Pagina::Scegli(t.p->cmbAnnoCostruzione, "1976-1985");
    EXPECT_EQ(t.U(), Locale(2.0, "0.000"));
    // A period without the zone group: no figure, an empty box.
    t.p->cmbZonaClimatica->AzzeraSelezione();
    EXPECT_EQ(t.U(), QString());
    // A.6 with the floor type and no thickness: empty.
    t.p->cmbProspetto->setCurrentIndex(0);
    t.p->cmbSpessore->AzzeraSelezione();
    Pagina::Scegli(t.p->cmbTipoSolaio, "Soletta in laterocemento su vespaio o pilotis");
    EXPECT_EQ(t.U(), QString());

    // Another origin empties the table and hides it.
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(2);
    EXPECT_EQ(t.p->cmbProspetto->currentIndex(), -1);
    EXPECT_EQ(t.p->cmbTipoSolaio->currentIndex(), -1);
    EXPECT_FALSE(t.p->crnProspetto->isEnabled());
    EXPECT_TRUE(t.p->txtTrasmittanza->isEnabled());
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(0);
    EXPECT_EQ(t.p->lblTrasmittanza->text(),
              QStringLiteral("Trasmittanza termica stazionaria (UNI EN ISO 13370) [W/(m²·K)]"));
    EXPECT_FALSE(t.p->cmbAmbienteConfinante->isEnabled());
    EXPECT_TRUE(t.p->txtDescrizione->isEnabled());
}

TEST(Pavimenti, SceltaDalProspetto)
{
    Pagina t;
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(1);
    t.p->Prospetto_RitornaRisultato(t.p->txtTrasmittanza, QStringLiteral("0,86?vlx?1?vlx?3?vlx?1?vlx?1"));
    EXPECT_EQ(t.p->cmbProspetto->currentIndex(), 1);
    EXPECT_EQ(t.p->cmbSpessore->currentText(), QStringLiteral("0,35"));
    EXPECT_EQ(t.p->cmbZonaClimatica->currentText(), QStringLiteral("E o F"));
    EXPECT_EQ(t.p->cmbAnnoCostruzione->currentText(), QStringLiteral("1986-1991"));
    EXPECT_EQ(t.U(), Locale(0.86, "0.000"));
    t.p->Prospetto_RitornaRisultato(t.p->txtTrasmittanza, QStringLiteral("1,8?vlx?0?vlx?1?vlx?1"));
    EXPECT_EQ(t.p->cmbProspetto->currentIndex(), 0);
    EXPECT_EQ(t.p->cmbTipoSolaio->currentText(), QStringLiteral("Basamento in calcestruzzo su terreno"));
    EXPECT_EQ(t.p->cmbZonaClimatica->currentIndex(), -1);
    EXPECT_EQ(t.U(), Locale(1.8, "0.000"));
    // Picks that do not name a whole cell leave the panel as it is.
    for (const char* testo : {"2", "2?vlx?1?vlx?0?vlx?0", "1,33?vlx?1?vlx?0", "1?vlx?0?vlx?1", "1?vlx?7?vlx?1?vlx?1",
                              "1?vlx?0?vlx?9?vlx?1", "1?vlx?1?vlx?0?vlx?x?vlx?1", ""}) {
        t.p->Prospetto_RitornaRisultato(t.p->txtTrasmittanza, QString::fromLatin1(testo));
        EXPECT_EQ(t.p->cmbProspetto->currentIndex(), 0) << testo;
        EXPECT_EQ(t.p->cmbSpessore->currentIndex(), 1) << testo;
        EXPECT_EQ(t.p->cmbTipoSolaio->currentIndex(), 1) << testo;
        EXPECT_EQ(t.U(), Locale(1.8, "0.000")) << testo;
    }
}

TEST(Pavimenti, FileDelProspettoInstallato)
{
    Pagina t;
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(1);
    t.p->btnProspettoA6A7_Click();
    EXPECT_TRUE(t.p->Prospetto->isVisible());
    EXPECT_TRUE(t.p->Prospetto->TestoMarkup().contains(QStringLiteral("Prospetto A.6")));
    EXPECT_TRUE(t.c.messaggi.Righe().isEmpty());
    // A click on "0,95" of A.7 ("0,25", "E o F", "1986-1991").
    t.p->Prospetto->HyperClick(QStringLiteral("0,95?vlx?1?vlx?1?vlx?1?vlx?1"));
    EXPECT_EQ(t.p->cmbProspetto->currentIndex(), 1);
    EXPECT_EQ(t.p->cmbSpessore->currentText(), QStringLiteral("0,25"));
    EXPECT_EQ(t.p->cmbZonaClimatica->currentText(), QStringLiteral("E o F"));
    EXPECT_EQ(t.p->cmbAnnoCostruzione->currentText(), QStringLiteral("1986-1991"));
    EXPECT_EQ(t.U(), Locale(0.95, "0.000"));
}

TEST(Pavimenti, SalvaBtrgEHg)
{
    Pagina t;
    // Origin 2 over a crawl space: 12.5 x 0.8 x 0.8.
    t.Manuale(2, QStringLiteral("Pavimento cantina"), 12.5, 0.8, 2);
    ASSERT_TRUE(t.p->btnSalva_Click()) << t.UltimoMessaggio().toStdString();
    EXPECT_FLOAT_EQ(t.Elemento(0).Btrg, 0.8f);
    EXPECT_NEAR(t.Elemento(0).Hg, 8.0, 1e-5);
    EXPECT_EQ(t.p->rptPavimenti->Testo(0, 8), Locale(0.8, "0.00"));
    EXPECT_EQ(t.p->rptPavimenti->Testo(0, 3),
              QStringLiteral("Assenza dati attendibili (inserimento manuale)"));
    EXPECT_EQ(t.modifiche, 1);

    // Origin 1 from the tables over a crawl space: A 50, U 1.65 → Hg 66.
    t.p->btnGrid->Clic(PannelloAttivita::Aggiungi);
    EXPECT_EQ(t.modifiche, 2);
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(1);
    t.p->cmbProspetto->setCurrentIndex(0);
    Pagina::Scegli(t.p->cmbSpessore, "0,25");
    Pagina::Scegli(t.p->cmbTipoSolaio, "Soletta in laterocemento su vespaio o pilotis");
    t.p->txtDescrizione->setText(QStringLiteral("Piano terra"));
    t.p->txtSuperficie->setText(Locale(50, "0.00"));
    Pagina::Scegli(t.p->cmbAmbienteConfinante, "Pavimento su vespaio aerato");
    ASSERT_TRUE(t.p->btnSalva_Click()) << t.UltimoMessaggio().toStdString();
    EXPECT_FLOAT_EQ(t.Elemento(1).Trasmittanza, 1.65f);
    EXPECT_NEAR(t.Elemento(1).Hg, 66.0, 1e-4);
    EXPECT_EQ(t.Elemento(1).ProspettoSelezionato, 0);
    EXPECT_EQ(t.Elemento(1).SpessoreSolaio, 1);
    EXPECT_EQ(t.Elemento(1).TipoSolaio, 0);
    EXPECT_EQ(t.Elemento(1).ZonaClimatica, -1);
    // Reloaded: the stored U wins over whatever the table lists wrote.
    t.stato.Elementi[1].Trasmittanza = 1.7f;
    t.p->rptPavimenti->FocalizzaRiga(0);
    t.p->rptPavimenti->FocalizzaRiga(1);
    EXPECT_EQ(t.p->cmbTipoSolaio->currentIndex(), 0);
    EXPECT_EQ(t.U(), Locale(1.7, "0.000"));
    t.stato.Elementi[1].Trasmittanza = 1.65f;

    // Origin 0: no environment, btr,g 1 shown as "-".
    t.p->btnGrid->Clic(PannelloAttivita::Aggiungi);
    t.Manuale(0, QStringLiteral("Platea"), 50, 0.5, -1);
    ASSERT_TRUE(t.p->btnSalva_Click()) << t.UltimoMessaggio().toStdString();
    EXPECT_EQ(t.Elemento(2).AmbienteConfinante, -1);
    EXPECT_FLOAT_EQ(t.Elemento(2).Btrg, 1.0f);
    EXPECT_FLOAT_EQ(t.Elemento(2).Hg, 25.0f);
    EXPECT_EQ(t.p->rptPavimenti->Testo(2, 8), QStringLiteral("-"));

    // From a component: its Hg whatever the area typed; description and U its own.
    t.p->btnGrid->Clic(PannelloAttivita::Aggiungi);
    EXPECT_EQ(t.p->cmbOrigineTrasmittanza->currentIndex(), 3);
    t.Codice(QStringLiteral("PAV30"));
    EXPECT_EQ(t.p->txtSuperficie->text(), Locale(60, "0.00"));
    t.p->txtSuperficie->setText(Locale(75, "0.00"));
    ASSERT_TRUE(t.p->btnSalva_Click()) << t.UltimoMessaggio().toStdString();
    EXPECT_FLOAT_EQ(t.Elemento(3).Hg, 30.0f);
    EXPECT_FLOAT_EQ(t.Elemento(3).Superficie, 75.0f);
    EXPECT_FLOAT_EQ(t.Elemento(3).Trasmittanza, 0.5f);
    EXPECT_FLOAT_EQ(t.Elemento(3).Btrg, 1.0f);
    EXPECT_EQ(t.Elemento(3).Descrizione, QStringLiteral("Platea su terreno"));
    EXPECT_EQ(t.Elemento(3).CodiceStruttura, QStringLiteral("PAV30"));
    EXPECT_EQ(t.p->rptPavimenti->Testo(3, 4), QStringLiteral("PAV30"));
    // A component whose U exceeds what a user may type is taken: only 0 is refused there.
    t.p->btnGrid->Clic(PannelloAttivita::Aggiungi);
    t.Codice(QStringLiteral("PAVU"));
    ASSERT_TRUE(t.p->btnSalva_Click()) << t.UltimoMessaggio().toStdString();
    EXPECT_FLOAT_EQ(t.Elemento(4).Hg, 82.0f);
}

TEST(Pavimenti, CodiciDeiComponenti)
{
    Pagina t;
    // Lower case shown and found upper case; the area follows the component.
    t.p->txtSuperficie->setText(Locale(12, "0.00"));
    t.Codice(QStringLiteral("pav30"));
    EXPECT_EQ(t.p->txtCodiceStruttura->text(), QStringLiteral("PAV30"));
    EXPECT_TRUE(t.UltimoMessaggio().isEmpty()) << t.UltimoMessaggio().toStdString();
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Platea su terreno"));
    EXPECT_EQ(t.U(), Locale(0.5, "0.000"));
    EXPECT_EQ(t.p->txtSuperficie->text(), Locale(60, "0.00"));
    EXPECT_FLOAT_EQ(t.p->HgComponente(), 30.0f);
    EXPECT_FALSE(t.p->txtDescrizione->isEnabled());
    EXPECT_FALSE(t.p->txtTrasmittanza->isEnabled());
    // A roller-shutter box, a wall: the page says it takes a floor; an
    // unknown code: message 8; nothing loaded.
    for (const char* codice : {"CAS1", "MUR1", "NONCE"}) {
        t.c.messaggi.ClearReportlist();
        t.Codice(QString::fromLatin1(codice));
        if (QByteArray(codice) == "NONCE")
            EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtCodiceStruttura, 8));
        else
            EXPECT_TRUE(t.UltimoMessaggio().contains(QString::fromLatin1(codice)
                                                     + QStringLiteral(" del progetto non è un componente \"Pavimento\"")))
                << t.UltimoMessaggio().toStdString();
        EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Platea su terreno")) << codice;
        EXPECT_FLOAT_EQ(t.p->HgComponente(), 30.0f) << codice;
    }
    float u = -1, area = -1, hg = -1;
    QString descrizione;
    EXPECT_FALSE(t.p->CaricaDatiStruttura(QStringLiteral("cas1"), u, area, hg, descrizione));
    EXPECT_EQ(u, -1.0f);
    // Save with the box code: message 8 and nothing stored.
    t.c.messaggi.ClearReportlist();
    EXPECT_FALSE(t.p->btnSalva_Click());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtCodiceStruttura, 8));
    EXPECT_TRUE(t.Elemento(0).Descrizione.isEmpty());
    EXPECT_EQ(t.modifiche, 0);
    // Rows of the project's floors dropped from the browser; base rows and other kinds ignored.
    EXPECT_FALSE(t.p->CampoCodice->RilasciaTesto(QStringLiteral("Pavimento\tPAV30\tPlatea\t0.500\tStrutture\tBase")));
    EXPECT_FALSE(t.p->CampoCodice->RilasciaTesto(QStringLiteral("Cassonetto\tCAS1\tCassonetto\t1.200\tStrutture\tUtente")));
    EXPECT_EQ(t.p->txtCodiceStruttura->text(), QStringLiteral("NONCE"));
    t.p->txtSuperficie->setText(Locale(12, "0.00"));
    EXPECT_TRUE(t.p->CampoCodice->RilasciaTesto(QStringLiteral("Pavimento\tPAV30\tPlatea dal browser\t0.500\tStrutture\tUtente")));
    EXPECT_EQ(t.p->txtCodiceStruttura->text(), QStringLiteral("PAV30"));
    EXPECT_EQ(t.p->txtSuperficie->text(), Locale(60, "0.00"));
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Platea dal browser"));
}

TEST(Pavimenti, LimitiDeiCampi)
{
    Pagina t;
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(0);
    struct Caso
    {
        const char* nome;
        CasellaNumerica* campo;
        QString testo;
        bool valido;
    };
    const Caso casi[] = {
        {"U 7", t.p->txtTrasmittanza, Locale(7, "0.000"), true},
        {"U 0", t.p->txtTrasmittanza, QStringLiteral("0"), false},
        {"U oltre 7", t.p->txtTrasmittanza, Locale(7.001, "0.000"), false},
        {"U 8", t.p->txtTrasmittanza, QStringLiteral("8"), false},
        {"area 9999999", t.p->txtSuperficie, QStringLiteral("9999999"), true},
        {"area 0", t.p->txtSuperficie, QStringLiteral("0"), false},
        {"area 10000000", t.p->txtSuperficie, QStringLiteral("10000000"), false},
    };
    for (const Caso& c : casi) {
        t.c.messaggi.ClearReportlist();
        c.campo->setText(c.testo);
        EXPECT_EQ(t.p->Verificatore().ValidateField(c.campo), !c.valido) << c.nome;
        if (!c.valido)
            EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, c.campo, 2)) << c.nome;
    }
}

TEST(Pavimenti, ProspettoIncompletoEUMancante)
{
    Pagina t;
    MostraAttiva(*t.p);
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(1);
    t.p->txtDescrizione->setText(QStringLiteral("Piano terra"));
    t.p->txtSuperficie->setText(Locale(50, "0.00"));
    t.p->cmbAmbienteConfinante->setCurrentIndex(0);
    // No table chosen: message 1 on the table list.
    EXPECT_FALSE(t.p->btnSalva_Click());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->cmbProspetto, 1));
    EXPECT_EQ(QApplication::focusWidget(), t.p->cmbProspetto);
    // A.7 without the period: message 1 on it.
    t.p->cmbProspetto->setCurrentIndex(1);
    t.p->cmbSpessore->setCurrentIndex(0);
    t.p->cmbZonaClimatica->setCurrentIndex(0);
    EXPECT_FALSE(t.p->btnSalva_Click());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->cmbAnnoCostruzione, 1));
    // Complete choices but no U: message 7, the focus on the origin.
    t.p->cmbAnnoCostruzione->setCurrentIndex(0);
    t.p->txtTrasmittanza->clear();
    t.p->txtDescrizione->setFocus();
    EXPECT_FALSE(t.p->btnSalva_Click());
    EXPECT_EQ(t.UltimoMessaggio(), Standard(7));
    EXPECT_EQ(QApplication::focusWidget(), t.p->cmbOrigineTrasmittanza);
    EXPECT_TRUE(t.Elemento(0).Descrizione.isEmpty());
    // A U of 0 left by the table: message 2.
    t.p->txtTrasmittanza->setText(Locale(0, "0.000"));
    EXPECT_FALSE(t.p->btnSalva_Click());
    EXPECT_EQ(t.UltimoMessaggio(), Standard(2));
    // With its value, the floor is stored; the environment must be chosen.
    t.p->cmbAnnoCostruzione->setCurrentIndex(1);
    t.p->cmbAmbienteConfinante->AzzeraSelezione();
    EXPECT_FALSE(t.p->btnSalva_Click());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->cmbAmbienteConfinante, 1));
    t.p->cmbAmbienteConfinante->setCurrentIndex(0);
    ASSERT_TRUE(t.p->btnSalva_Click()) << t.UltimoMessaggio().toStdString();
    EXPECT_FLOAT_EQ(t.Elemento(0).Trasmittanza, 1.33f);
    EXPECT_FLOAT_EQ(t.Elemento(0).Btrg, 0.45f);
    EXPECT_EQ(t.p->rptPavimenti->Testo(0, 8), Locale(0.45, "0.00"));
}

TEST(Pavimenti, ModificheDelProgetto)
{
    Pagina t;
    t.Manuale(2, QStringLiteral("Cantina"), 20, 1, 0);
    ASSERT_TRUE(t.p->btnSalva_Click());
    EXPECT_EQ(t.modifiche, 1);
    // A season box: the flags at once, the project modified.
    t.p->rptPavimenti->Vista()->model()->setData(t.p->rptPavimenti->Vista()->model()->index(0, 2), Qt::Unchecked,
                                                 Qt::CheckStateRole);
    EXPECT_FALSE(t.Elemento(0).Raffrescamento);
    EXPECT_EQ(t.p->rptPavimenti->Testo(0, 0), QStringLiteral("<i>"));
    EXPECT_EQ(t.modifiche, 2);
    // The last season cannot go.
    t.p->rptPavimenti->Vista()->model()->setData(t.p->rptPavimenti->Vista()->model()->index(0, 1), Qt::Unchecked,
                                                 Qt::CheckStateRole);
    EXPECT_TRUE(t.Elemento(0).Riscaldamento);
    EXPECT_EQ(t.modifiche, 2);
    // Duplicate, move, delete.
    t.p->btnGrid->Clic(PannelloAttivita::Duplica);
    EXPECT_EQ(t.stato.Elementi.size(), 2u);
    EXPECT_EQ(t.modifiche, 3);
    t.p->btnGrid->Clic(PannelloAttivita::SpostaGiu);  // the last row: nothing
    EXPECT_EQ(t.modifiche, 3);
    t.p->btnGrid->Clic(PannelloAttivita::Elimina);
    EXPECT_EQ(t.stato.Elementi.size(), 1u);
    EXPECT_EQ(t.modifiche, 4);
    // The season filter: "<e>" hides the heating-only floor, the panel is disabled.
    t.p->FiltroElementi = [] { return QStringLiteral("<e>"); };
    t.p->Action(0);
    EXPECT_EQ(t.p->rptPavimenti->NumeroRighe(), 0);
    EXPECT_FALSE(t.p->frameDatiElemento->isEnabled());
    t.p->FiltroElementi = [] { return QStringLiteral("<i> <e>"); };
    t.p->Action(0);
    EXPECT_EQ(t.p->rptPavimenti->NumeroRighe(), 1);
    EXPECT_TRUE(t.p->frameDatiElemento->isEnabled());
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Cantina"));
    // Restore drops the edits; a reset leaves one blank floor.
    t.p->txtDescrizione->setText(QStringLiteral("Altro"));
    t.p->btnRipristina_Click();
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Cantina"));
    t.p->ResetForm();
    ASSERT_EQ(t.stato.Elementi.size(), 1u);
    EXPECT_TRUE(t.Elemento(0).Descrizione.isEmpty());
    EXPECT_EQ(t.p->cmbOrigineTrasmittanza->currentIndex(), 3);
}

// Only the project's own floor components can be used here. With none, the
// picker's empty list says where they are made and opens that page; a floor
// that exists only in the components archive is refused with a message that
// says so, instead of a bare "code not valid".
TEST(Pavimenti, ElencoVuotoDiceDoveSiCreanoIPavimenti)
{
    ContestoProva c;
    c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    c.contesto->DocArchivioStrutture = XmlNode::NuovoDocumento();
    ASSERT_TRUE(c.contesto->DocArchivioStrutture.LoadXml(QString::fromUtf8(kStrutture)));
    PaginaPavimenti stato;
    frmPavimenti p(*c, stato);
    int aperture = 0;
    p.ApriStruttureProgetto = [&aperture] { ++aperture; };
    p.resize(1100, 900);
    MostraAttiva(p);
    AggiungiSeVuoto(p);
    p.cmbOrigineTrasmittanza->setCurrentIndex(3);
    ASSERT_TRUE(p.txtCodiceStruttura->isVisible());

    // The picker button of the code field.
    p.CampoCodice->btnUC()->trigger();
    QCoreApplication::processEvents();
    ucReport* picker = p.ucReport1;
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->NumeroRigheVisibili(), 0);
    EXPECT_TRUE(picker->TestoListaVuota().startsWith(ucReport::TestoVuoto()));
    EXPECT_TRUE(picker->TestoListaVuota().contains(QStringLiteral("Strutture progetto")));
    QPushButton* apri = picker->PulsanteListaVuota();
    ASSERT_TRUE(apri->isVisible());
    QTest::mouseClick(apri, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(aperture, 1);
    EXPECT_FALSE(picker->isVisible());

    // The archive's floor typed into the code field and left with Tab.
    c.messaggi.ClearReportlist();
    p.txtCodiceStruttura->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(p.txtCodiceStruttura, QStringLiteral("PAV30"));
    QTest::keyClick(p.txtCodiceStruttura, Qt::Key_Tab);
    QCoreApplication::processEvents();
    const QList<QString> errori = c.messaggi.Testi(TipoMessaggio::Errore);
    ASSERT_EQ(errori.size(), 1);
    EXPECT_TRUE(errori.first().contains(QStringLiteral("PAV30")));
    EXPECT_TRUE(errori.first().contains(QStringLiteral("archivio dei componenti")));
    EXPECT_TRUE(errori.first().contains(QStringLiteral("Strutture progetto")));
    EXPECT_TRUE(p.txtDescrizione->text().isEmpty());

    // With a floor in the project the list shows it, and no button.
    c.contesto->DocStruttureProgetto = c.contesto->DocArchivioStrutture;
    p.CampoCodice->btnUC()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(picker->NumeroRigheVisibili(), 2);
    EXPECT_FALSE(apri->isVisible());

    // A component of the project that is not a floor (here also in the
    // archive): the message says what the page takes, not where it lies.
    picker->hide();
    c.messaggi.ClearReportlist();
    p.txtCodiceStruttura->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(p.txtCodiceStruttura, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(p.txtCodiceStruttura, QStringLiteral("CAS1"));
    QTest::keyClick(p.txtCodiceStruttura, Qt::Key_Tab);
    QCoreApplication::processEvents();
    const QList<QString> altri = c.messaggi.Testi(TipoMessaggio::Errore);
    ASSERT_EQ(altri.size(), 1);
    EXPECT_TRUE(altri.first().contains(QStringLiteral("CAS1 del progetto non è un componente \"Pavimento\"")));
    EXPECT_FALSE(altri.first().contains(QStringLiteral("archivio dei componenti")));
}

// A floor component saved again with another U (the components editor's
// save): the zone's rows built on it show the new U at once, not after F9;
// an edit open in the panel stays as typed, and the panel's U, which is the
// component's, follows it (saving the row must not bring the old U back).
TEST(Pavimenti, ComponenteRisalvatoAggiornaLeRighe)
{
    for (const bool inModifica : {false, true}) {
        SCOPED_TRACE(inModifica);
        Pagina t;
        MostraAttiva(*t.p);
        t.p->cmbOrigineTrasmittanza->setCurrentIndex(3);
        t.Codice(QStringLiteral("PAV30"));
        ASSERT_TRUE(t.p->btnSalva_Click()) << t.UltimoMessaggio().toStdString();
        ASSERT_EQ(t.p->rptPavimenti->Testo(0, 7), Locale(0.5, "0.000"));
        if (inModifica)
            tastiera::Digita(t.p->txtSuperficie, Locale(80, "0.00"));
        const XmlNode s = t.c.contesto->DocStruttureProgetto.SearchForAttribute(
            XmlNode(), QStringLiteral("Struttura"), QStringLiteral("id"), QStringLiteral("PAV30"));
        ASSERT_TRUE(s);
        s.GetChildWithTag(QStringLiteral("Dati_Componente"))
            .GetChildWithTag(QStringLiteral("Output"))
            .UpdateChildContent(QStringLiteral("Trasmittanza_Termica"), QStringLiteral("0.35"));
        t.p->AggiornaComponenti({QStringLiteral("pav30")});
        EXPECT_FLOAT_EQ(t.Elemento(0).Trasmittanza, 0.35f);
        EXPECT_EQ(t.p->rptPavimenti->Testo(0, 7), Locale(0.35, "0.000"));
        EXPECT_EQ(t.p->txtSuperficie->text(), inModifica ? Locale(80, "0.00") : Locale(60, "0.00"));
        EXPECT_EQ(t.U(), Locale(0.35, "0.000"));
        ASSERT_TRUE(t.p->btnSalva_Click()) << t.UltimoMessaggio().toStdString();
        EXPECT_FLOAT_EQ(t.Elemento(0).Trasmittanza, 0.35f);
        EXPECT_EQ(t.p->txtSuperficie->text(), inModifica ? Locale(80, "0.00") : Locale(60, "0.00"));
    }
}
