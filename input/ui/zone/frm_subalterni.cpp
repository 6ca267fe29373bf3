#include "input/ui/zone/frm_subalterni.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "document/progetto.h"
#include "xml/percorsi_xml.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/elenco_pagina.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/verificatore_campi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The sub-units' grid: code and description; the code is the key.
DescrizioneElenco<DatiSubalterno> Descrizione()
{
    using D = DatiSubalterno;
    return {.Nome = QStringLiteral("rptSubalterni"),
            .Colonne = {{QStringLiteral("Codice"), 200, Cella::Testo(&D::Codice)},
                        {QStringLiteral("Descrizione"), 400, Cella::Testo(&D::Descrizione)}},
            .Chiave = Cella::Testo(&D::Codice),
            .Azzera = [](D& d) { d = D{}; },
            .TestoVuoto = QStringLiteral("Nessun elemento disponibile in questo impianto!")};
}

} // namespace

frmSubalterni::frmSubalterni(Progetto& progetto, QWidget* parent)
    : PaginaInput(progetto.Contesto(), parent), progetto_(progetto), elenco_(Stato().Elementi, Descrizione())
{
    setObjectName(mPagine::Subalterni);
    SchedaRibbon = 0;
    GruppoSpazioLavoro = 0;
    IndicePagina = 3;

    // The list area above the detail panel.
    GBoxGriglia = new QGroupBox(this);
    GBoxGriglia->setObjectName(QStringLiteral("GBoxGriglia"));
    rptSubalterni = elenco_.CostruisciGrigliaInCima(*this, GBoxGriglia, {8, 8, 8, 8});
    btnGrid = elenco_.Attivita();
    btnGrid->ImpostaVisibile(PannelloAttivita::Duplica, false);
    btnGrid->ImpostaVisibile(PannelloAttivita::Azzera, false);

    // The detail panel.
    GBoxSubalterni = new QGroupBox(Corpo());
    GBoxSubalterni->setObjectName(QStringLiteral("GBoxSubalterni"));
    auto* ld = new QGridLayout(GBoxSubalterni);
    ld->setContentsMargins(8, 8, 8, 8);
    ld->setColumnMinimumWidth(0, 120);
    txtCodice = new QLineEdit(GBoxSubalterni);
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    txtCodice->setMaxLength(12);
    txtCodice->setMaximumWidth(160);
    txtDescrizione = new QLineEdit(GBoxSubalterni);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    txtDescrizione->setMaxLength(64);
    ld->addWidget(new QLabel(QStringLiteral("Codice"), GBoxSubalterni), 0, 0);
    ld->addWidget(txtCodice, 0, 1, Qt::AlignLeft);
    ld->addWidget(new QLabel(QStringLiteral("Descrizione"), GBoxSubalterni), 1, 0);
    ld->addWidget(txtDescrizione, 1, 1);
    ld->setColumnStretch(1, 1);
    AggiungiAlCorpo(GBoxSubalterni);

    // The page runs the task items itself, to mark the project modified.
    gestore_ = elenco_.Collega(
        *this, {.Pannello = GBoxSubalterni, .PrimoCampo = txtCodice,
                .Carica =
                    [this](int r) {
                        const DatiSubalterno& d = Stato().Elementi[std::size_t(r)];
                        txtCodice->setEnabled(d.Codice.isEmpty());
                        txtCodice->setText(d.Codice);
                        txtDescrizione->setText(d.Descrizione);
                    },
                .Azzera =
                    [this] {
                        txtCodice->clear();
                        txtDescrizione->clear();
                        // Only a record without a code comes here: its code is still open.
                        txtCodice->setEnabled(true);
                    },
                .Memorizza =
                    [this](int r) {
                        DatiSubalterno& d = Stato().Elementi[std::size_t(r)];
                        d.Codice = txtCodice->text();
                        d.Descrizione = txtDescrizione->text();
                    },
                .Applica = [this] { return VerificaCampi(); },
                .TestoElimina = QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina il subalterno "
                                               "selezionato. Continuare?"),
                .AttivitaDallaPagina = true, .Salva = [this] { PBSalva_Click(); },
                .Ripristina = [this] { PBRipristina_Click(); }});
    gestore_->ConsentiEliminazione = [this](int r) { return ConsentiEliminazione(r); };
    connect(btnGrid, &PannelloAttivita::Attivato, this, &frmSubalterni::EseguiAttivita);

    VerificatoreCampi& v = Verificatore();
    v.Regola(txtCodice, [this] {
        if (txtCodice->text().trimmed().isEmpty())
            return EsitoCampo::Standard(1);
        if (txtCodice->text().contains(QLatin1Char('-')))
            return EsitoCampo::Proprio(
                QStringLiteral("Carattere non valido. Il campo codice non può contenere il carattere \"-\"."));
        return EsitoCampo::Ok();
    });
    v.Regola(txtDescrizione, [this] {
        return txtDescrizione->text().trimmed().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    CompletaCostruzione();
    VisualizzaGriglia();
}

frmSubalterni::~frmSubalterni() = default;

PaginaSubalterni& frmSubalterni::Stato() const
{
    return progetto_.Subalterni;
}

void frmSubalterni::AzzeraSubalterni(int riga)
{
    Stato().AzzeraSubalterni(riga);
}

void frmSubalterni::VisualizzaGriglia()
{
    if (Stato().Elementi.empty())
        Stato().ResetForm();
    gestore_->VisualizzaGriglia();
    if (rptSubalterni->NumeroRighe() > 0 && rptSubalterni->RigaFocalizzata() < 0)
        rptSubalterni->FocalizzaRiga(0);
}

void frmSubalterni::ResetForm()
{
    txtCodice->clear();
    txtDescrizione->clear();
    gestore_->AzzeraElenco();
}

bool frmSubalterni::CompattaSubalterni()
{
    QString messaggio;
    int riga = -1;
    if (!Stato().CompattaSubalterni(&messaggio, &riga)) {
        mGlobalFunctions::MostraMessaggioStandard(Contesto(), 6);
        rptSubalterni->Vista()->setFocus(Qt::OtherFocusReason);
        rptSubalterni->FocalizzaRiga(rptSubalterni->RigaDiRecord(riga));
        return false;
    }
    return gestore_->CompattaZone();
}

bool frmSubalterni::VerificaCampi()
{
    if (!Verificatore().Verifica({txtCodice, txtDescrizione}))
        return false;
    // The code is unique in the list, letter case ignored.
    const int f = rptSubalterni->RigaFocalizzata();
    const int destinazione = f < 0 ? 0 : rptSubalterni->RecordDiRiga(f);
    const QString codice = txtCodice->text().toUpper();
    const auto& elenco = Stato().Elementi;
    for (int i = 0; i < int(elenco.size()); ++i) {
        if (i != destinazione && elenco[std::size_t(i)].Codice.toUpper() == codice) {
            mGlobalFunctions::MostraMessaggioStandard(Contesto(), 6);
            if (txtCodice->isVisible() && txtCodice->isEnabled())
                txtCodice->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool frmSubalterni::PBSalva_Click()
{
    if (!gestore_->Salva())
        return false;
    if (SegnalaModifica)
        SegnalaModifica();
    return true;
}

void frmSubalterni::PBRipristina_Click()
{
    gestore_->Ripristina();
}

QString frmSubalterni::ZonaCheUsa(const QString& codice) const
{
    if (codice.isEmpty())
        return {};
    const XmlNode& zone = Contesto().DocZone;
    for (XmlNode z = zone.GetChildWithTag(QStringLiteral("Zona")); !z.isNull(); z = z.NextSibling()) {
        if (!z.TagEquals(QStringLiteral("Zona")))
            continue;
        const QString id = z.GetAttrValue(QStringLiteral("id"));
        // The current zone as its page holds it: a link made since the last
        // store counts too.
        const QString usato =
            id == progetto_.ZonaCorrente
                ? progetto_.Zona.ZoneGenerale.Dati.CodiceSubalterno
                : mCalcolo::LeggiContenuto(z, QStringLiteral("Dati_Generali"), QStringLiteral("Subalterno"),
                                           QStringLiteral("Codice"));
        if (usato == codice)
            return id;
    }
    return {};
}

bool frmSubalterni::ConsentiEliminazione(int)
{
    // A row never saved has no code: no zone can use it.
    const QString zona = ZonaCheUsa(txtCodice->text());
    if (zona.isEmpty())
        return true;
    ModuloC::MostraMessaggio(Contesto(),
                             QStringLiteral("Impossibile eliminare! <LineBreak/>Questo subalterno è utilizzato nel "
                                            "progetto all'interno della zona ")
                                 + ModuloA::CodificaEntitaXml(zona) + QStringLiteral("!"),
                             ModuloC::IdAnnulla, false, 1);
    return false;
}

void frmSubalterni::EseguiAttivita(int numero)
{
    const std::vector<DatiSubalterno> prima = Stato().Elementi;
    gestore_->EseguiAttivita(numero);
    if (Stato().Elementi != prima && SegnalaModifica)
        SegnalaModifica();
    // After a refused delete too, the code is where the user goes on.
    if (numero == PannelloAttivita::Elimina && txtCodice->isVisible() && txtCodice->isEnabled())
        txtCodice->setFocus(Qt::OtherFocusReason);
}

void CollegaSubalterni(Progetto& progetto, frmSubalterni& pagina)
{
    QPointer<frmSubalterni> p(&pagina);
    VoceSezione voce = progetto.Sezioni.Voce(SezioneProgetto::Subalterni);
    VoceSezione nuova = voce;
    nuova.Leggi = [p, prima = voce.Leggi](const XmlNode& radice, QString* messaggio) {
        const bool ok = prima ? prima(radice, messaggio) : true;
        if (p)
            p->VisualizzaGriglia();
        return ok;
    };
    nuova.Azzera = [p, prima = voce.Azzera] {
        if (prima)
            prima();
        if (p)
            p->ResetForm();
    };
    progetto.Sezioni.Registra(SezioneProgetto::Subalterni, nuova);
    Progetto* pr = &progetto;
    pagina.SegnalaModifica = [pr] { pr->ProgettoModificato = true; };
}
