#include "input/ui/zone/frm_dati_progettista.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/liste_ponti_termici_impianti.h"
#include "app/nomi_pagine.h"
#include "document/pagine/pagina_dati_progettista.h"
#include "document/progetto.h"
#include "input/ui/sezione_pagina.h"
#include "document/sezioni/sezione_edificio.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

QGridLayout* Griglia(QWidget* contenitore)
{
    auto* g = new QGridLayout(contenitore);
    g->setContentsMargins(8, 6, 8, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    g->setColumnMinimumWidth(0, 200);
    g->setColumnStretch(1, 1);
    return g;
}

} // namespace

frmDatiProgettista::frmDatiProgettista(Progetto& progetto, QWidget* parent)
    : PaginaInput(progetto.Contesto(), parent), progetto_(progetto)
{
    setObjectName(mPagine::DatiProgettista);
    SchedaRibbon = 0;
    GruppoSpazioLavoro = 0;
    IndicePagina = 2;

    const auto campo = [](QGridLayout* g, QWidget* c, int riga, const QString& etichetta, const char* nome,
                          int altezza = 0) {
        auto* t = new QLineEdit(c);
        t->setObjectName(QString::fromLatin1(nome));
        if (altezza > 0)
            t->setMinimumHeight(altezza);
        g->addWidget(new QLabel(etichetta, c), riga, 0);
        g->addWidget(t, riga, 1);
        return t;
    };

    FrameTecnico = AggiungiSezione(QStringLiteral("Tecnico abilitato (Attestato Qualificazione Energetica)"));
    FrameTecnico->setObjectName(QStringLiteral("FrameTecnico"));
    QWidget* c = FrameTecnico->Contenuto();
    QGridLayout* g = Griglia(c);
    txtAQENome = campo(g, c, 0, QStringLiteral("Nome e Cognome/Denominazione"), "txtAQENome");
    TxtAQEIndirizzo = campo(g, c, 1, QStringLiteral("Indirizzo"), "TxtAQEIndirizzo");
    txtAQETelefono = campo(g, c, 2, QStringLiteral("Telefono/e-mail"), "txtAQETelefono");
    txtAQETitolo = campo(g, c, 3, QStringLiteral("Titolo"), "txtAQETitolo");
    txtAQEOrdine = campo(g, c, 4, QStringLiteral("Ordine/Iscrizione"), "txtAQEOrdine");
    txtAQERuolo = campo(g, c, 5, QStringLiteral("Ruolo rispetto all'edificio"), "txtAQERuolo");

    FrameSoggetto = AggiungiSezione(QStringLiteral("Soggetto certificatore (Attestato Certificazione Energetica)"));
    FrameSoggetto->setObjectName(QStringLiteral("FrameSoggetto"));
    c = FrameSoggetto->Contenuto();
    g = Griglia(c);
    cboACECertificatore = new ComboScelta(c);
    cboACECertificatore->setObjectName(QStringLiteral("cboACECertificatore"));
    cboACECertificatore->Riempi(mArrayCombo1::ListaTipiSoggettoCertificatore());
    g->addWidget(new QLabel(QStringLiteral("Soggetto certificatore"), c), 0, 0);
    g->addWidget(cboACECertificatore, 0, 1);
    txtACENOme = campo(g, c, 1, QStringLiteral("Nome e Cognome/Denominazione"), "txtACENOme");
    txtACEIndirizzo = campo(g, c, 2, QStringLiteral("Indirizzo"), "txtACEIndirizzo");
    txtACETelefono = campo(g, c, 3, QStringLiteral("Telefono/e-mail"), "txtACETelefono");
    txtACETitolo = campo(g, c, 4, QStringLiteral("Titolo"), "txtACETitolo");
    txtACEOrdine = campo(g, c, 5, QStringLiteral("Ordine/Iscrizione"), "txtACEOrdine");
    // The two longer texts get taller boxes.
    txtACEDichiarazione = campo(g, c, 6, QStringLiteral("Dichiarazione di indipendenza"), "txtACEDichiarazione", 34);
    txtACEInfo = campo(g, c, 7, QStringLiteral("Informazioni aggiuntive"), "txtACEInfo", 34);

    btnImporta = new QPushButton(QStringLiteral("Predefiniti"), crnPulsanti());
    btnImporta->setObjectName(QStringLiteral("btnImporta"));
    btnImporta->setAutoDefault(false);
    if (auto* l = qobject_cast<QHBoxLayout*>(crnPulsanti()->layout()))
        l->insertWidget(0, btnImporta);
    connect(btnImporta, &QPushButton::clicked, this, &frmDatiProgettista::btnImporta_Click);
    connect(crnPulsanti(), &BarraPulsanti::Salva, this, &frmDatiProgettista::btnSalva_Click);
    connect(crnPulsanti(), &BarraPulsanti::Ripristina, this, &frmDatiProgettista::btnRipristina_Click);
    CompletaCostruzione();
    LeggiStato();
    TieniConfermato(Stato());
}

frmDatiProgettista::~frmDatiProgettista() = default;

PaginaDatiProgettista& frmDatiProgettista::Stato() const
{
    return progetto_.DatiProgettista;
}

void frmDatiProgettista::ResetForm()
{
    for (QLineEdit* t : findChildren<QLineEdit*>())
        t->clear();
    cboACECertificatore->AzzeraSelezione();
}

void frmDatiProgettista::btnImporta_Click()
{
    const ContestoApplicazione& c = Contesto();
    // The defaults held in memory, but only while the options file exists.
    if (!mGlobalFunctions::EsisteFile(QDir(c.CartellaTabelleUtente).filePath(QStringLiteral("Opzioni.xml"))))
        return;
    ScriviStato();
    const PaginaDatiProgettista prima = Stato();
    ModuloB::LeggiDatiProgettista(c.DocOpzioni, Stato());
    LeggiStato();
    if (Stato() != prima && SegnalaModifica)
        SegnalaModifica();
}

void frmDatiProgettista::btnSalva_Click()
{
    ScriviStato();
    RecordConfermato();
}

void frmDatiProgettista::btnRipristina_Click()
{
    ResetForm();
    RimettiConfermato();
    LeggiStato();
}

void frmDatiProgettista::LeggiStato()
{
    const PaginaDatiProgettista& s = Stato();
    cboACECertificatore->setCurrentIndex(s.ACECertificatore < cboACECertificatore->count() ? s.ACECertificatore
                                                                                           : -1);
    txtACENOme->setText(s.ACENome);
    txtACEIndirizzo->setText(s.ACEIndirizzo);
    txtACETelefono->setText(s.ACETelefono);
    txtACETitolo->setText(s.ACETitolo);
    txtACEOrdine->setText(s.ACEOrdine);
    txtACEDichiarazione->setText(s.ACEDichiarazione);
    txtACEInfo->setText(s.ACEInfo);
    txtAQENome->setText(s.AQENome);
    TxtAQEIndirizzo->setText(s.AQEIndirizzo);
    txtAQETelefono->setText(s.AQETelefono);
    txtAQETitolo->setText(s.AQETitolo);
    txtAQEOrdine->setText(s.AQEOrdine);
    txtAQERuolo->setText(s.AQERuolo);
}

void frmDatiProgettista::ScriviStato()
{
    PaginaDatiProgettista& s = Stato();
    s.ACECertificatore = cboACECertificatore->currentIndex();
    s.ACENome = txtACENOme->text();
    s.ACEIndirizzo = txtACEIndirizzo->text();
    s.ACETelefono = txtACETelefono->text();
    s.ACETitolo = txtACETitolo->text();
    s.ACEOrdine = txtACEOrdine->text();
    s.ACEDichiarazione = txtACEDichiarazione->text();
    s.ACEInfo = txtACEInfo->text();
    s.AQENome = txtAQENome->text();
    s.AQEIndirizzo = TxtAQEIndirizzo->text();
    s.AQETelefono = txtAQETelefono->text();
    s.AQETitolo = txtAQETitolo->text();
    s.AQEOrdine = txtAQEOrdine->text();
    s.AQERuolo = txtAQERuolo->text();
}

void CollegaDatiProgettista(Progetto& progetto, frmDatiProgettista& pagina)
{
    VoceSezione voce = progetto.Sezioni.Voce(SezioneProgetto::DatiProgettista);
    mSezionePagina::PrimaDiScrivere(voce, pagina, &frmDatiProgettista::ScriviStato);
    mSezionePagina::DopoLaLettura(voce, pagina, &frmDatiProgettista::LeggiStato);
    mSezionePagina::DopoAzzeramento(voce, pagina, [](frmDatiProgettista& p) {
        p.ResetForm();
        p.ScriviStato();
    });
    progetto.Sezioni.Registra(SezioneProgetto::DatiProgettista, voce);
    Progetto* pr = &progetto;
    pagina.SegnalaModifica = [pr] { pr->ProgettoModificato = true; };
}
