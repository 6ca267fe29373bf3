// Turning a filled zone of a two-zone project in the program: a south wall
// entered on the opaque page and a south window in the zone's data, the
// zone turned a quarter clockwise from the ribbon, the project saved and
// opened again, the pages showing the new exposures, the other zone
// untouched and the calculation still running.

#include "aiuti_shell.h"
#include "aiuti_pagine.h"

#include "app/testi_numerici.h"
#include "engine/driver/controllo_calcolo.h"
#include "document/pagine/pagina_involucro_trasparente.h"
#include "document/zone.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/zone/frm_orientamento_zona.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

constexpr int kSud = 6;
constexpr int kOvest = 8;

QString L(double v, const char* formato) { return mGlobal::FormattaNumeroLocale(v, QAnyStringView(formato)); }

class OrientamentoProgramma : public shell_test::AmbienteShell
{
protected:
    frmInvolucroOpaco* Opaco(frmMain& f)
    {
        return qobject_cast<frmInvolucroOpaco*>(f.Form(QStringLiteral("frmInvolucroOpaco")));
    }

    // One element typed by hand on the opaque page, then saved.
    static void InserisciOpaco(frmInvolucroOpaco& p, const QString& descrizione, int esposizione, double area, double u,
                      double assorbimento)
    {
        // An empty list opens its panel with "Aggiungi", as the user does.
        shell_test::AggiungiSeVuoto(p);
        p.cmbOrigineTrasmittanza->setCurrentIndex(1);
        p.txtDescrizione->setText(descrizione);
        p.cmbEsposizione->setCurrentIndex(esposizione);
        p.txtSuperficie->setText(L(area, "0.00"));
        p.txtTrasmittanza->setText(L(u, "0.000"));
        p.txtFattoreAssorbimentoSolare->setText(L(assorbimento, "0.00"));
        ASSERT_TRUE(p.btnSalva_Click());
    }

    // The exposure codes stored for one zone in a saved project.
    static QList<int> CodiciEsposizione(const XmlNode& progetto, const QString& zona, const QString& sezione,
                                        const QString& tag)
    {
        QList<int> codici;
        for (XmlNode z = progetto.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); z; z = z.NextSibling()) {
            if (z.GetAttrValue(QStringLiteral("id")) != zona)
                continue;
            const XmlNode elenco = z.GetChildWithTag(QStringLiteral("Involucro")).GetChildWithTag(sezione);
            for (XmlNode e = elenco.FirstChild(); e; e = e.NextSibling())
                if (e.TagEquals(tag))
                    codici << e.GetChildWithTag(QStringLiteral("Esposizione"))
                                  .GetChildContent(QStringLiteral("Codice"))
                                  .toInt();
        }
        return codici;
    }
};

} // namespace

TEST_F(OrientamentoProgramma, ZonaGirataSalvataERiaperta)
{
    const QString percorso = Documenti() + QStringLiteral("/Ruotata.xml");
    QString primaZona;
    QString secondaZona;
    {
        frmMain& f = Avvia();
        Progetto& p = f.ProgettoAperto();
        primaZona = p.ZonaCorrente;
        ASSERT_FALSE(primaZona.isEmpty());

        shell_test::CompilaGeneraleEClima(f, QStringLiteral("Villetta ruotata"));
        if (HasFatalFailure())
            return;

        frmInvolucroOpaco* opaco = Opaco(f);
        ASSERT_NE(opaco, nullptr);
        InserisciOpaco(*opaco, QStringLiteral("Parete sud"), kSud, 30, 0.5, 0.6);
        if (HasFatalFailure())
            return;
        opaco->btnGrid->Clic(PannelloAttivita::Aggiungi);
        InserisciOpaco(*opaco, QStringLiteral("Copertura"), 0, 40, 0.3, 0.3);

        // A south window of the same zone, as its page keeps it, with every
        // box the page requires of a vertical window typed by hand.
        // A new zone's page holds one blank row: the window takes it.
        PaginaInvolucroTrasparente& finestre = p.Zona.InvolucroTrasparente;
        ASSERT_EQ(finestre.Elementi.size(), 1u);
        ASSERT_TRUE(finestre.Elementi[0].Descrizione.isEmpty());
        DatiTrasparente& finestra = finestre.Elementi[0];
        finestra.Descrizione = QStringLiteral("Finestra sud");
        finestra.Numero_Serramenti = 2;
        finestra.Superficie_Serramento = 1.8f;
        finestra.Superficie_Vetro = 1.4f;
        finestra.Fr = 0.5f;
        finestra.Esposizione = kSud;
        finestra.Origine_Dei_Dati = 1; // typed by hand
        finestra.Trasmittanza_Termica = 1.6f;

        // The second zone, with a south wall of its own that must not turn.
        f.EseguiComando(150);
        secondaZona = p.ZonaCorrente;
        ASSERT_NE(secondaZona, primaZona);
        opaco = Opaco(f);
        InserisciOpaco(*opaco, QStringLiteral("Parete sud vicina"), kSud, 12, 0.5, 0.6);

        // Back to the first zone, turned 90 degrees clockwise through the dialog.
        mZone::CambiaZona(p, primaZona, false);
        ASSERT_EQ(p.ZonaCorrente, primaZona);
        p.ProgettoModificato = false;
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmOrientamentoZona*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            visto = true;
            d->optRotazione[2]->click();
            d->btnOk->click();
        });
        f.EseguiComando(166);
        ASSERT_TRUE(visto);
        EXPECT_TRUE(p.ProgettoModificato);
        // The page shows the turned wall at once.
        opaco = Opaco(f);
        ASSERT_EQ(opaco->rptInvolucroOpaco->NumeroRighe(), 2);
        opaco->rptInvolucroOpaco->FocalizzaRiga(0);
        EXPECT_EQ(opaco->cmbEsposizione->currentIndex(), kOvest);
        opaco->rptInvolucroOpaco->FocalizzaRiga(1);
        EXPECT_EQ(opaco->cmbEsposizione->currentIndex(), 0);
        ASSERT_EQ(p.Zona.InvolucroTrasparente.Elementi.size(), 1u);
        EXPECT_EQ(p.Zona.InvolucroTrasparente.Elementi[0].Esposizione, kOvest);

        FileScelto = Documenti() + QStringLiteral("/Ruotata");
        f.EseguiComando(50004);
        ASSERT_TRUE(QFileInfo::exists(percorso));
        EXPECT_FALSE(p.ProgettoModificato);
    }
    {
        // In the file: codes are one above the list index; the roof and the other zone unchanged.
        const XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(percorso));
        EXPECT_EQ(CodiciEsposizione(progetto, primaZona, QStringLiteral("Opachi"), QStringLiteral("Opaco")), (QList<int>{kOvest + 1, 1}));
        EXPECT_EQ(CodiciEsposizione(progetto, primaZona, QStringLiteral("Trasparenti"), QStringLiteral("Trasparente")), QList<int>{kOvest + 1});
        EXPECT_EQ(CodiciEsposizione(progetto, secondaZona, QStringLiteral("Opachi"), QStringLiteral("Opaco")), QList<int>{kSud + 1});
        shell_test::CompilaZone(progetto);
        ASSERT_TRUE(progetto.SaveXml(percorso));
    }
    {
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        Progetto& p = f.ProgettoAperto();
        mZone::CambiaZona(p, primaZona, false);
        frmInvolucroOpaco* opaco = Opaco(f);
        ASSERT_NE(opaco, nullptr);
        ASSERT_EQ(opaco->rptInvolucroOpaco->NumeroRighe(), 2);
        opaco->rptInvolucroOpaco->FocalizzaRiga(0);
        EXPECT_EQ(opaco->cmbEsposizione->currentIndex(), kOvest);
        EXPECT_EQ(opaco->txtDescrizione->text(), QStringLiteral("Parete sud"));
        ASSERT_EQ(p.Zona.InvolucroTrasparente.Elementi.size(), 1u);
        EXPECT_EQ(p.Zona.InvolucroTrasparente.Elementi[0].Esposizione, kOvest);
        EXPECT_EQ(p.Zona.InvolucroTrasparente.Elementi[0].Numero_Serramenti, 2);

        ASSERT_NO_FATAL_FAILURE(shell_test::CalcolaSoloEdificio(f));
    }
}
