#include "input/ui/generale/frm_dati_climatici.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/mesi.h"
#include "app/liste_generali.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/pagina_dati_climatici.h"
#include "document/sezioni/sezione_edificio.h"
#include "engine/climate/parametri_climatici.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/icone_stile.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/guardia_scelte.h"
#include "input/ui/verificatore_campi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

const QString kNome = QStringLiteral("nome");

QLabel* Etichetta(const QString& testo, QWidget* parent)
{
    auto* l = new QLabel(testo, parent);
    l->setWordWrap(true);
    return l;
}

QGridLayout* Griglia(QWidget* contenitore)
{
    auto* g = new QGridLayout(contenitore);
    g->setContentsMargins(8, 6, 8, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    g->setColumnMinimumWidth(0, 200);
    g->setColumnStretch(1, 1);
    return g;
}

CasellaNumerica* Casella(QWidget* parent, bool negativi, bool decimali, int lunghezza)
{
    auto* c = new CasellaNumerica(parent);
    c->Init(negativi, decimali, false, false, true);
    c->setMaxLength(lunghezza);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setMaximumWidth(120);
    return c;
}

QToolButton* PulsanteProspetto(QWidget* parent, const QString& suggerimento)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    b->setToolTip(suggerimento);
    b->setIcon(mIconeStile::Standard(b->style(), QStyle::SP_FileDialogDetailedView));
    return b;
}

// A stored whole number (an id), 0 when missing.
int Intero(const QString& testo)
{
    return mGlobal::ArrotondaIntero(mGlobal::ConvertiNumeroLocale(QStringView(testo)));
}

QString Codificato(const QString& nome)
{
    return ModuloA::CodificaEntitaXml(nome, true);
}

XmlNode PrimoConNome(const XmlNode& elenco, const QString& nome)
{
    const QString cercato = Codificato(nome);
    for (XmlNode n = elenco.FirstChild(); n; n = n.NextSibling())
        if (n.GetAttrValue(kNome) == cercato)
            return n;
    return {};
}

// The names of the children with the given id attribute, decoded.
QStringList NomiFigli(const XmlNode& elenco, const QString& attributo = {}, int id = 0)
{
    QStringList nomi;
    for (XmlNode n = elenco.FirstChild(); n; n = n.NextSibling())
        if (attributo.isEmpty() || Intero(n.GetAttrValue(attributo)) == id)
            nomi << XmlNode::DecodeEntities(n.GetAttrValue(kNome));
    return nomi;
}

} // namespace

float FattoreZonaVento(const QString& zonaRiferimento, const QString& zonaSito)
{
    static const float fattori[4][4] = {
        {1.0f, 1.78f, 2.78f, 4.0f},
        {0.562f, 1.0f, 1.56f, 2.25f},
        {0.36f, 0.64f, 1.0f, 1.44f},
        {0.25f, 0.445f, 0.694f, 1.0f},
    };
    const auto indice = [](const QString& z) {
        const QString t = z.trimmed();
        if (t.size() != 1 || t[0] < u'1' || t[0] > u'4')
            return -1;
        return t[0].unicode() - u'1';
    };
    const int r = indice(zonaRiferimento);
    const int c = indice(zonaSito);
    if (r < 0 || c < 0)
        return 1.0f;
    return fattori[r][c];
}

frmDatiClimatici::frmDatiClimatici(ContestoApplicazione& contesto, PaginaDatiClimatici& stato, QWidget* parent)
    : PaginaInput(contesto, parent), stato_(stato)
{
    setObjectName(mPagine::DatiClimatici);
    SchedaRibbon = 0;
    GruppoSpazioLavoro = 0;
    IndicePagina = 1;
    CodiceProcedura = [&contesto] { return contesto.CodiceProcedura.toInt(); };
    Prospetto = new frmProspettoHTML(this);
    Prospetto2 = new frmMarkup(this);
    connect(Prospetto, &frmProspettoHTML::OnClick, this, &frmDatiClimatici::Prospetto_OnClick);
    connect(Prospetto2, &frmMarkup::RitornaRisultato, this, &frmDatiClimatici::Prospetto2_RitornaRisultato);
    CostruisciCampi();
    ImpostaRegole();
    connect(crnPulsanti(), &BarraPulsanti::Salva, this, [this] {
        if (btnSalva_Click())
            RecordConfermato();
    });
    connect(crnPulsanti(), &BarraPulsanti::Ripristina, this, &frmDatiClimatici::btnRipristina_Click);
    CompletaCostruzione();
    // The ground group starts with the value box alone.
    crnProspettoCategoriaTerreno->hide();
    ResetForm();
    TieniConfermato(stato_);
}

frmDatiClimatici::~frmDatiClimatici() = default;

void frmDatiClimatici::CostruisciCampi()
{
    // Località effettiva di progetto.
    SezioneComprimibile* s = AggiungiSezione(QStringLiteral("Località effettiva di progetto"));
    QWidget* c = s->Contenuto();
    QGridLayout* g = Griglia(c);
    cboRegione = new ComboScelta(c);
    cboProvincia = new ComboScelta(c);
    cboComune = new ComboScelta(c);
    txtLatitudine = Casella(c, false, true, 9);
    txtZonaClimatica = new QLineEdit(c);
    txtZonaClimatica->setEnabled(false);
    txtZonaClimatica->setMaximumWidth(120);
    txtZonaClimatica->setAlignment(Qt::AlignCenter);
    g->addWidget(Etichetta(QStringLiteral("Regione"), c), 0, 0);
    g->addWidget(cboRegione, 0, 1);
    g->addWidget(Etichetta(QStringLiteral("Provincia"), c), 1, 0);
    g->addWidget(cboProvincia, 1, 1);
    g->addWidget(Etichetta(QStringLiteral("Comune"), c), 2, 0);
    g->addWidget(cboComune, 2, 1);
    g->addWidget(Etichetta(QStringLiteral("Latitudine Nord"), c), 3, 0);
    g->addWidget(txtLatitudine, 3, 1, Qt::AlignLeft);
    g->addWidget(Etichetta(QStringLiteral("Zona climatica"), c), 4, 0);
    g->addWidget(txtZonaClimatica, 4, 1, Qt::AlignLeft);

    // Gradi giorno.
    s = AggiungiSezione(QStringLiteral("Gradi giorno"));
    c = s->Contenuto();
    g = Griglia(c);
    cmbOrigineGradiGiorno = new ComboScelta(c);
    txtGradiGiorno = Casella(c, false, false, 9);
    g->addWidget(Etichetta(QStringLiteral("Origine del dato"), c), 0, 0);
    g->addWidget(cmbOrigineGradiGiorno, 0, 1);
    g->addWidget(Etichetta(QStringLiteral("Valore"), c), 1, 0);
    g->addWidget(txtGradiGiorno, 1, 1, Qt::AlignLeft);

    // Altezza sul livello del mare.
    s = AggiungiSezione(QStringLiteral("Altezza sul livello del mare"));
    c = s->Contenuto();
    g = Griglia(c);
    cmbOrigineAltezzaLivelloMare = new ComboScelta(c);
    txtHslm = Casella(c, true, false, 9);
    g->addWidget(Etichetta(QStringLiteral("Origine del dato"), c), 0, 0);
    g->addWidget(cmbOrigineAltezzaLivelloMare, 0, 1);
    g->addWidget(Etichetta(QStringLiteral("Valore [m]"), c), 1, 0);
    g->addWidget(txtHslm, 1, 1, Qt::AlignLeft);

    // Irradiazione.
    s = AggiungiSezione(QStringLiteral("Irradiazione solare giornaliera media mensile"));
    c = s->Contenuto();
    g = Griglia(c);
    cboLrif1 = new ComboScelta(c);
    cboLrif2 = new ComboScelta(c);
    g->addWidget(Etichetta(QStringLiteral("Località di riferimento 1."), c), 0, 0);
    g->addWidget(cboLrif1, 0, 1);
    g->addWidget(Etichetta(QStringLiteral("Località di riferimento 2."), c), 1, 0);
    g->addWidget(cboLrif2, 1, 1);

    // Temperatura.
    s = AggiungiSezione(QStringLiteral("Temperatura media giornaliera dell'aria esterna"));
    c = s->Contenuto();
    g = Griglia(c);
    cboLrif = new ComboScelta(c);
    cboZonaGeografica = new ComboScelta(c);
    btnProspettoII_10349 = PulsanteProspetto(c, QStringLiteral("UNI 10349: zone geografiche"));
    auto* rigaZona = new QHBoxLayout;
    rigaZona->addWidget(cboZonaGeografica, 1);
    rigaZona->addWidget(btnProspettoII_10349);
    g->addWidget(Etichetta(QStringLiteral("Località di riferimento"), c), 0, 0);
    g->addWidget(cboLrif, 0, 1);
    g->addWidget(Etichetta(QStringLiteral("Zona geografica"), c), 1, 0);
    g->addLayout(rigaZona, 1, 1);
    // The site's vapour pressure, month by month, where the locality's data lack it.
    crnPressioneVapore = new QWidget(c);
    crnPressioneVapore->setObjectName(QStringLiteral("crnPressioneVapore"));
    auto* gp = new QGridLayout(crnPressioneVapore);
    gp->setContentsMargins(0, 6, 0, 0);
    gp->setHorizontalSpacing(4);
    gp->setVerticalSpacing(2);
    lblPressioneVapore = Etichetta(QString(), crnPressioneVapore);
    lblPressioneVapore->setObjectName(QStringLiteral("lblPressioneVapore"));
    lblPressioneVapore->setTextFormat(Qt::PlainText);
    gp->addWidget(lblPressioneVapore, 0, 0, 1, 12);
    const QStringList mesi = ModuloA::NomiMesiBrevi();
    for (int m = 0; m < 12; ++m) {
        auto* mese = new QLabel(mGlobal::MaiuscolaIniziale(mesi.value(m)), crnPressioneVapore);
        mese->setAlignment(Qt::AlignCenter);
        gp->addWidget(mese, 1, m);
        CasellaNumerica* casella = Casella(crnPressioneVapore, false, false, 4);
        casella->setMaximumWidth(60);
        casella->setObjectName(QStringLiteral("txtPressioneVapore%1").arg(m + 1));
        txtPressioneVapore[std::size_t(m)] = casella;
        gp->addWidget(casella, 2, m);
    }
    gp->setColumnStretch(12, 1);
    g->addWidget(crnPressioneVapore, 2, 0, 1, 2);
    crnPressioneVapore->hide();

    // Conduttività termica del terreno.
    s = AggiungiSezione(QStringLiteral("Conduttività termica del terreno"));
    c = s->Contenuto();
    g = Griglia(c);
    cmbOrigineConduttivitaTerreno = new ComboScelta(c);
    crnProspettoCategoriaTerreno = new QWidget(c);
    auto* lc = new QGridLayout(crnProspettoCategoriaTerreno);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setHorizontalSpacing(8);
    lc->setColumnMinimumWidth(0, 200);
    lc->setColumnStretch(1, 1);
    cmbCategoriaTerreno = new ComboScelta(crnProspettoCategoriaTerreno);
    btnProspettoCategoriaTerreno =
        PulsanteProspetto(crnProspettoCategoriaTerreno, QStringLiteral("EN ISO 13370: categorie di terreno"));
    lc->addWidget(Etichetta(QStringLiteral("Categoria terreno"), crnProspettoCategoriaTerreno), 0, 0);
    auto* rigaCategoria = new QHBoxLayout;
    rigaCategoria->addWidget(cmbCategoriaTerreno, 1);
    rigaCategoria->addWidget(btnProspettoCategoriaTerreno);
    lc->addLayout(rigaCategoria, 0, 1);
    crnValoreConduttivita = new QWidget(c);
    auto* lv = new QGridLayout(crnValoreConduttivita);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setHorizontalSpacing(8);
    lv->setColumnMinimumWidth(0, 200);
    lv->setColumnStretch(1, 1);
    txtConduttivitaTerreno = Casella(crnValoreConduttivita, false, true, 9);
    lv->addWidget(Etichetta(QStringLiteral("Valore [W/(m·K)]"), crnValoreConduttivita), 0, 0);
    lv->addWidget(txtConduttivitaTerreno, 0, 1, Qt::AlignLeft);
    g->addWidget(Etichetta(QStringLiteral("Origine del dato"), c), 0, 0);
    g->addWidget(cmbOrigineConduttivitaTerreno, 0, 1);
    g->addWidget(crnProspettoCategoriaTerreno, 1, 0, 1, 2);
    g->addWidget(crnValoreConduttivita, 2, 0, 1, 2);

    // Vento.
    s = AggiungiSezione(QStringLiteral("Velocità del vento media giornaliera"));
    c = s->Contenuto();
    g = Griglia(c);
    cboWindSpeed = new ComboScelta(c);
    txtZonaVento = Casella(c, false, true, 1);
    txtZonaVento->setMaximumWidth(40);
    udZonaVento = new QSpinBox(c);
    udZonaVento->setRange(0, 4);
    udZonaVento->setSpecialValueText(QStringLiteral(" "));
    udZonaVento->setFixedWidth(22);
    udZonaVento->setToolTip(QStringLiteral("Zona di vento"));
    btnZoneVento = PulsanteProspetto(c, QStringLiteral("UNI 10349: zone di vento"));
    auto* rigaVento = new QHBoxLayout;
    rigaVento->addWidget(txtZonaVento);
    rigaVento->addWidget(udZonaVento);
    rigaVento->addWidget(btnZoneVento);
    rigaVento->addStretch(1);
    cboDirezionePrevalenteVento = new ComboScelta(c);
    txtVelocitaVento = Casella(c, false, true, 5);
    const QString spiegazioneZona =
        QStringLiteral("Zona di vento della località di progetto, da 1 a 4: la velocità del vento della località di "
                       "riferimento è moltiplicata per il rapporto fra la sua zona e quella scelta (la zona 4 ha "
                       "una velocità 4 volte quella della zona 1).");
    txtZonaVento->setToolTip(spiegazioneZona);
    udZonaVento->setToolTip(spiegazioneZona);
    lblZonaVento = Etichetta(QStringLiteral("Zona di vento"), c);
    lblDirezioneVento = Etichetta(QStringLiteral("Direzione prevalente"), c);
    lblVelocitaVento = Etichetta(QStringLiteral("Valore [m/s]"), c);
    lblDatiVentoMancanti = Etichetta(QString(), c);
    lblDatiVentoMancanti->setObjectName(QStringLiteral("lblDatiVentoMancanti"));
    lblDatiVentoMancanti->setTextFormat(Qt::PlainText);
    lblDatiVentoMancanti->setStyleSheet(QStringLiteral("color: #a04000;"));
    lblDatiVentoMancanti->hide();
    auto* legenda = Etichetta(QStringLiteral("* dato obbligatorio"), c);
    legenda->setStyleSheet(QStringLiteral("color: gray;"));
    g->addWidget(Etichetta(QStringLiteral("Origine del dato"), c), 0, 0);
    g->addWidget(cboWindSpeed, 0, 1);
    g->addWidget(lblZonaVento, 1, 0);
    g->addLayout(rigaVento, 1, 1);
    g->addWidget(lblDirezioneVento, 2, 0);
    g->addWidget(cboDirezionePrevalenteVento, 2, 1);
    g->addWidget(lblVelocitaVento, 3, 0);
    g->addWidget(txtVelocitaVento, 3, 1, Qt::AlignLeft);
    g->addWidget(lblDatiVentoMancanti, 4, 0, 1, 2);
    g->addWidget(legenda, 5, 0, 1, 2);

    // The monthly table.
    rpt = new GrigliaModificabile(Corpo());
    rpt->setObjectName(QStringLiteral("rpt"));
    rpt->ImpostaDimensioni(10, 14);
    QStringList intestazioni{QString(), QString()};
    for (const QString& m : ModuloA::NomiMesiBrevi())
        intestazioni << mGlobal::MaiuscolaIniziale(m);
    rpt->ImpostaIntestazioni(intestazioni);
    rpt->ImpostaLarghezzaColonna(0, 330);
    rpt->ImpostaLarghezzaColonna(1, 70);
    for (int col = 2; col < 14; ++col)
        rpt->ImpostaLarghezzaColonna(col, 56);
    const QString mj = QStringLiteral("[MJ/m<sup>2</sup>]");
    const std::pair<QString, QString> righe[10] = {
        {QStringLiteral("Temperatura media giornaliera dell'aria esterna"), QStringLiteral("[°C]")},
        {QStringLiteral("Irradiazione solare diffusa, H<sub>dh</sub>"), mj},
        {QStringLiteral("Irradiazione solare diretta, H<sub>bh</sub>"), mj},
        {QStringLiteral("Irradiazione solare su superficie orizzontale"), mj},
        {QStringLiteral("Irradiazione solare su superficie verticale, S"), mj},
        {QStringLiteral("Irradiazione solare su superficie verticale, SO-SE"), mj},
        {QStringLiteral("Irradiazione solare su superficie verticale, E-O"), mj},
        {QStringLiteral("Irradiazione solare su superficie verticale, NO-NE"), mj},
        {QStringLiteral("Irradiazione solare su superficie verticale, N"), mj},
        {QStringLiteral("Pressione parziale del vapore d'acqua nell'aria esterna"), QStringLiteral("[Pa]")},
    };
    for (int r = 0; r < 10; ++r) {
        rpt->ImpostaTestoRicco(r, 0, righe[r].first, Qt::AlignLeft | Qt::AlignTop);
        rpt->ImpostaTestoRicco(r, 1, righe[r].second, Qt::AlignHCenter | Qt::AlignTop);
        for (int col = 2; col < 14; ++col)
            rpt->ImpostaAllineamento(r, col, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Wide and tall enough for every cell: the table never scrolls.
    rpt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rpt->AdattaAltezza();
    rpt->setMinimumWidth(330 + 70 + 12 * 56 + 2 * rpt->frameWidth());
    AggiungiAlCorpo(rpt);

    const std::pair<QWidget*, const char*> nomi[] = {
        {cboRegione, "cboRegione"},
        {cboProvincia, "cboProvincia"},
        {cboComune, "cboComune"},
        {txtLatitudine, "txtLatitudine"},
        {txtZonaClimatica, "txtZonaClimatica"},
        {cmbOrigineGradiGiorno, "cmbOrigineGradiGiorno"},
        {txtGradiGiorno, "txtGradiGiorno"},
        {cmbOrigineAltezzaLivelloMare, "cmbOrigineAltezzaLivelloMare"},
        {txtHslm, "txtHslm"},
        {cboLrif1, "cboLrif1"},
        {cboLrif2, "cboLrif2"},
        {cboLrif, "cboLrif"},
        {cboZonaGeografica, "cboZonaGeografica"},
        {cmbOrigineConduttivitaTerreno, "cmbOrigineConduttivitaTerreno"},
        {cmbCategoriaTerreno, "cmbCategoriaTerreno"},
        {txtConduttivitaTerreno, "txtConduttivitaTerreno"},
        {cboWindSpeed, "cboWindSpeed"},
        {txtZonaVento, "txtZonaVento"},
        {cboDirezionePrevalenteVento, "cboDirezionePrevalenteVento"},
        {txtVelocitaVento, "txtVelocitaVento"},
    };
    for (const auto& [w, nome] : nomi)
        w->setObjectName(QString::fromLatin1(nome));
}

// --- Lists ------------------------------------------------------------------------

void frmDatiClimatici::CaricaRegioni()
{
    cboRegione->Riempi(NomiFigli(Contesto().DocTabelle().GetChildWithTag(QStringLiteral("regioni"))));
}

void frmDatiClimatici::CaricaProvince(const QString& regione)
{
    const XmlNode tab = Contesto().DocTabelle;
    const XmlNode r = PrimoConNome(tab.GetChildWithTag(QStringLiteral("regioni")), regione);
    const int id = r ? Intero(r.GetAttrValue(QStringLiteral("id_reg"))) : 0;
    const QStringList nomi =
        id > 0 ? NomiFigli(tab.GetChildWithTag(QStringLiteral("province")), QStringLiteral("id_reg"), id)
               : QStringList();
    cboProvincia->Riempi(nomi, {}, false);
}

XmlNode frmDatiClimatici::TrovaProvincia(const QString& nome) const
{
    return PrimoConNome(Contesto().DocTabelle().GetChildWithTag(QStringLiteral("province")), nome);
}

void frmDatiClimatici::CaricaComuni(const QString& provincia)
{
    const XmlNode p = TrovaProvincia(provincia);
    const int id = p ? Intero(p.GetAttrValue(QStringLiteral("id_prov"))) : 0;
    const QStringList nomi =
        id > 0 ? NomiFigli(Contesto().DocTabelle().GetChildWithTag(QStringLiteral("comuni")), QStringLiteral("id_prov"),
                           id)
               : QStringList();
    cboComune->Riempi(nomi, {}, false);
}

void frmDatiClimatici::CaricaLocalitaRiferimento()
{
    const QStringList nomi = NomiFigli(Contesto().DocTabelle().GetChildWithTag(QStringLiteral("localitariferimento")));
    for (ComboScelta* c : {cboLrif, cboLrif1, cboLrif2})
        c->Riempi(nomi);
}

// --- Location cascade -------------------------------------------------------------------

void frmDatiClimatici::RegioneCambiata()
{
    CaricaProvince(cboRegione->TestoCorrente());
    cboProvincia->setEnabled(cboProvincia->count() > 0);
    ProvinciaCambiata();
}

void frmDatiClimatici::LocalitaCambiata(bool sito)
{
    if (ripristino_)
        return;
    // The project's climate values go with the locality they were worked out
    // for; a choice being asked about takes them only once let stand ("No"
    // leaves the page and the file as they were).
    const auto azzera = [this] {
        ContestoApplicazione& c = Contesto();
        if (c.DocValoriClimatici)
            mParametriClimatici::AzzeraParametriClimatici(c.DocValoriClimatici);
        SetReportRisultati();
    };
    if (GuardiaScelte::SceltaInCorso())
        GuardiaScelte::DopoLaScelta([pagina = QPointer(this), azzera](bool accettata) {
            if (accettata && pagina)
                azzera();
        });
    else
        azzera();
    AzzeraDatiVentoMancanti();
    if (!sito)
        return;
    ZonaVentoRiferimento.clear();
    VelocitaVentoRiferimento.clear();
    txtZonaVento->clear();
    // Typed by the user with the manual origin: those stay.
    if (cboWindSpeed->currentIndex() != 0) {
        cboDirezionePrevalenteVento->AzzeraSelezione();
        txtVelocitaVento->clear();
    }
}

void frmDatiClimatici::ProvinciaCambiata()
{
    LocalitaCambiata(true);
    CaricaComuni(cboProvincia->TestoCorrente());
    cboComune->setEnabled(cboComune->count() > 0);
    txtHslm->clear();
    txtLatitudine->clear();
    for (ComboScelta* c : {cboLrif, cboLrif1, cboLrif2})
        c->AzzeraSelezione();
}

void frmDatiClimatici::MostraDatiComune()
{
    if (cboComune->currentIndex() < 0)
        return;
    const XmlNode provincia = TrovaProvincia(cboProvincia->TestoCorrente());
    const int idProv = provincia ? Intero(provincia.GetAttrValue(QStringLiteral("id_prov"))) : 0;
    if (idProv <= 0)
        return;
    const QString cercato = Codificato(cboComune->TestoCorrente());
    for (XmlNode n = Contesto().DocTabelle().GetChildWithTag(QStringLiteral("comuni")).FirstChild(); n; n = n.NextSibling()) {
        if (n.GetAttrValue(kNome) != cercato || Intero(n.GetAttrValue(QStringLiteral("id_prov"))) != idProv)
            continue;
        const QString h = n.GetAttrValue(QStringLiteral("hslm_com")).trimmed();
        if (cmbOrigineAltezzaLivelloMare->currentIndex() == 1 && !h.isEmpty())
            txtHslm->setText(mGlobal::TestoNumeroLocale(mGlobal::ConvertiNumeroLocale(QStringView(h))));
        const QString lat = n.GetAttrValue(QStringLiteral("latitudine")).trimmed();
        if (!lat.isEmpty())
            txtLatitudine->setText(mGlobal::TestoNumeroLocale(mGlobal::ConvertiNumeroLocale(QStringView(lat))));
        const QString gg = n.GetAttrValue(QStringLiteral("gradi_giorno")).trimmed();
        if (cmbOrigineGradiGiorno->currentIndex() == 1 && !gg.isEmpty())
            txtGradiGiorno->setText(mGlobal::TestoNumeroLocale(mGlobal::ConvertiNumeroLocale(QStringView(gg))));
        if (!txtGradiGiorno->text().trimmed().isEmpty())
            txtZonaClimatica->setText(ZonaClimaticaDaGradiGiorno());
        return;
    }
}

void frmDatiClimatici::ComuneCambiato()
{
    LocalitaCambiata(true);
    if (!ripristino_) {
        // What the check said of the previous municipality no longer holds;
        // the manual entry it chose gives way to this one's legal values.
        Verificatore().Ritira(cboComune);
        const QScopedValueRollback automatico(cambioOrigineComune_, true);
        if (altezzaManualeAutomatica_ && cmbOrigineAltezzaLivelloMare->currentIndex() == 0) {
            txtHslm->clear();
            cmbOrigineAltezzaLivelloMare->setCurrentIndex(1);
        }
        if (gradiGiornoManualiAutomatici_ && cmbOrigineGradiGiorno->currentIndex() == 0) {
            txtGradiGiorno->clear();
            cmbOrigineGradiGiorno->setCurrentIndex(1);
        }
        altezzaManualeAutomatica_ = false;
        gradiGiornoManualiAutomatici_ = false;
        Verificatore().Ritira(txtHslm);
        Verificatore().Ritira(txtGradiGiorno);
        MostraDatiComune();
    }
    const QString comune = cboComune->TestoCorrente();
    const bool localita =
        cboComune->currentIndex() >= 0 && comune == cboProvincia->TestoCorrente() && cboLrif->currentIndex() >= 0;
    if (localita) {
        // The site is itself a reference locality: its own data, no altitude correction.
        for (ComboScelta* c : {cboLrif, cboLrif1, cboLrif2})
            c->ImpostaTesto(comune);
        cboZonaGeografica->AzzeraSelezione();
        if (cboLrif->currentIndex() >= 0)
            DatiVentoRiferimento();
    }
    for (QWidget* w : {static_cast<QWidget*>(cboLrif), static_cast<QWidget*>(cboLrif1),
                       static_cast<QWidget*>(cboLrif2), static_cast<QWidget*>(cboZonaGeografica)})
        w->setEnabled(!localita);
}

QString frmDatiClimatici::ZonaClimaticaDaGradiGiorno() const
{
    const double gg = txtGradiGiorno->RealNumber();
    // No degree days, no zone (an empty box is not zone "A").
    if (!(gg > 0.0))
        return {};
    return ModuloA::CalcolaZonaClimatica(mGlobal::ArrotondaIntero16(gg));
}

// --- Ground and wind ------------------------------------------------------------------

void frmDatiClimatici::OrigineConduttivitaCambiata(int indice)
{
    if (indice == 0) {
        crnProspettoCategoriaTerreno->show();
        txtConduttivitaTerreno->setEnabled(false);
        txtConduttivitaTerreno->clear();
        return;
    }
    cmbCategoriaTerreno->AzzeraSelezione();
    crnProspettoCategoriaTerreno->hide();
    txtConduttivitaTerreno->setEnabled(true);
}

void frmDatiClimatici::CategoriaCambiata(int indice)
{
    // No category: no conductivity from the table, an empty box to type it in.
    if (indice < 0) {
        txtConduttivitaTerreno->clear();
        return;
    }
    txtConduttivitaTerreno->ImpostaValore(ConduttivitaCategoriaTerreno(indice), "0.00");
}

void frmDatiClimatici::OrigineVentoCambiata(int indice)
{
    if (indice < 0)
        return;
    const bool uni = indice == 1;
    if (!uni && VerificatoreCampi::NonValido(txtZonaVento)) {
        // The box no longer takes a zone: the refused one must not stay in it
        // and reach the file. It shows the locality's, as a manual origin does.
        txtZonaVento->setText(ZonaVentoRiferimento);
        Verificatore().Ritira(txtZonaVento);
    }
    txtZonaVento->setEnabled(uni);
    udZonaVento->setEnabled(uni);
    btnZoneVento->setEnabled(uni);
    cboDirezionePrevalenteVento->setEnabled(!uni);
    txtVelocitaVento->setEnabled(!uni);
    SegnaCampiVentoObbligatori();
}

void frmDatiClimatici::SegnaCampiVentoObbligatori()
{
    const int origine = cboWindSpeed->currentIndex();
    const auto segna = [](QLabel* etichetta, const QString& testo, bool obbligatorio) {
        etichetta->setText(obbligatorio ? testo + QStringLiteral(" *") : testo);
    };
    segna(lblZonaVento, QStringLiteral("Zona di vento"), origine == 1);
    segna(lblVelocitaVento, QStringLiteral("Valore [m/s]"), VelocitaDaDigitare());
}

bool frmDatiClimatici::VelocitaDaDigitare() const
{
    return cboWindSpeed->currentIndex() == 0;
}

void frmDatiClimatici::AzzeraDatiVentoMancanti()
{
    ventoMancante_.clear();
    localitaVentoMancante_.clear();
    lblDatiVentoMancanti->clear();
    lblDatiVentoMancanti->hide();
    SegnaCampiVentoObbligatori();
}

void frmDatiClimatici::VerificaDatiVento(const QString& localita, const QStringList& campi)
{
    const auto vuoto = [&campi](int i) { return campi.value(i).trimmed().isEmpty(); };
    QStringList mancanti;
    if (vuoto(6))
        mancanti << QStringLiteral("la zona di vento");
    if (vuoto(7))
        mancanti << QStringLiteral("la velocità del vento");
    if (vuoto(8))
        mancanti << QStringLiteral("la direzione prevalente del vento");
    bool pressione = false;
    for (int campo = 60; campo <= 71; ++campo)
        pressione = pressione || vuoto(campo);
    ventoMancante_ = mancanti;
    if (pressione)
        ventoMancante_ << QStringLiteral("la pressione parziale del vapore d'acqua");
    localitaVentoMancante_ = localita;
    if (mancanti.isEmpty() || (!vuoto(6) && !vuoto(7))) {
        if (ventoManualeAutomatico_ && cboWindSpeed->currentIndex() == 0
            && txtVelocitaVento->text().trimmed().isEmpty()) {
            const QScopedValueRollback automatico(cambioOrigineVento_, true);
            cboWindSpeed->setCurrentIndex(1);
            ventoManualeAutomatico_ = false;
        }
    }
    if (ventoMancante_.isEmpty()) {
        AzzeraDatiVentoMancanti();
        return;
    }
    const auto elenco = [](const QStringList& voci) -> QString {
        if (voci.size() < 2)
            return voci.join(QString());
        return voci.mid(0, voci.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + voci.last();
    };
    // Without the zone or the speed of the locality the table gives no speed
    // for the site: the user types it.
    const bool velocitaDaInserire = vuoto(6) || vuoto(7);
    QStringList richieste;
    if (velocitaDaInserire)
        richieste << QStringLiteral("la velocità del vento (origine del dato \"Inserimento manuale\")");
    if (vuoto(8))
        richieste << QStringLiteral("la direzione prevalente, se nota");
    QString nota = QStringLiteral("I dati UNI 10349 installati per la località di riferimento %1 non contengono %2.")
                       .arg(localita, elenco(ventoMancante_));
    if (!richieste.isEmpty())
        nota += QStringLiteral(" Inserire %1.").arg(elenco(richieste));
    if (pressione)
        nota += QStringLiteral(" Inserire la pressione parziale del vapore del sito, mese per mese, nel gruppo "
                               "\"Temperatura media giornaliera dell'aria esterna\".");
    lblDatiVentoMancanti->setText(nota);
    lblDatiVentoMancanti->show();
    SegnaCampiVentoObbligatori();
    if (velocitaDaInserire && cboWindSpeed->currentIndex() != 0) {
        {
            const QScopedValueRollback automatico(cambioOrigineVento_, true);
            cboWindSpeed->setCurrentIndex(0);
        }
        ventoManualeAutomatico_ = !ripristino_;
        SegnaCampiVentoObbligatori();
        if (!ripristino_)
            Contesto().Messaggi().Messaggio(nota, TipoMessaggio::Informazione);
    }
}

void frmDatiClimatici::CalcolaVelocitaVento()
{
    const QString zonaSito = txtZonaVento->text().trimmed();
    if (VelocitaVentoRiferimento.trimmed().isEmpty() || ZonaVentoRiferimento.trimmed().isEmpty() || zonaSito.isEmpty())
        return;
    const float velocita = static_cast<float>(mGlobal::ValoreIniziale(VelocitaVentoRiferimento))
        * FattoreZonaVento(ZonaVentoRiferimento, zonaSito);
    txtVelocitaVento->setText(mGlobal::FormattaNumeroLocale(velocita, "0.00"));
}

void frmDatiClimatici::AggiornaPressioneVapore()
{
    const QString localita = cboLrif->TestoCorrente().trimmed();
    const bool richiesta = cboLrif->currentIndex() >= 0
        && mParametriClimatici::PressioneVaporeMancante(Contesto().DocTabelle, localita);
    if (richiesta)
        lblPressioneVapore->setText(
            QStringLiteral("Pressione parziale del vapore d'acqua nell'aria esterna del sito [Pa]: i dati UNI 10349 "
                           "installati per la località di riferimento %1 non la contengono. Inserire i valori medi "
                           "mensili del sito, tutti e dodici: servono alle verifiche igrometriche dei componenti, "
                           "che senza di essi non sono eseguite.")
                .arg(localita));
    pressioneRichiesta_ = richiesta;
    crnPressioneVapore->setVisible(richiesta);
    for (CasellaNumerica* casella : txtPressioneVapore)
        casella->setEnabled(richiesta);
}

EsitoCampo frmDatiClimatici::VerificaPressioneVapore(int mese) const
{
    const CasellaNumerica* casella = txtPressioneVapore[std::size_t(mese)];
    if (casella->text().trimmed().isEmpty()) {
        // Only the hygrothermal checks of the components use the series: it
        // may be left out whole (they are then not run, and say so), never in part.
        const bool nessuno = std::all_of(txtPressioneVapore.begin(), txtPressioneVapore.end(),
                                         [](const CasellaNumerica* c) { return c->text().trimmed().isEmpty(); });
        return nessuno ? EsitoCampo::Ok() : EsitoCampo::Standard(1);
    }
    const double p = casella->RealNumber();
    if (!(p > 0.0 && p <= 9999.0))
        return EsitoCampo::Standard(2);
    // More vapour than saturated air holds at the month's mean temperature is
    // a typing slip (a relative humidity above 100%).
    ContestoApplicazione& c = Contesto();
    const XmlNode prova = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    RegistroMessaggi nessuno;
    mParametriClimatici::Mensile temperature{};
    if (!mParametriClimatici::CalcolaTemperatureEsterne(
            c.DocTabelle, cboLrif->TestoCorrente().trimmed(), static_cast<float>(txtHslm->RealNumber()),
            static_cast<std::int16_t>(cboZonaGeografica->currentIndex() + 1), prova, nessuno, &temperature))
        return EsitoCampo::Ok();
    const float t = temperature[std::size_t(mese + 1)];
    const float saturazione = mParametriClimatici::CalcolaPressioneSaturazione(t);
    if (p <= saturazione)
        return EsitoCampo::Ok();
    return EsitoCampo::Proprio(
        QStringLiteral("%1: %2 Pa supera la pressione di saturazione del vapore alla temperatura media del mese "
                       "(%3 °C, %4 Pa): l'umidità relativa sarebbe oltre il 100%. Correggere il valore.")
            .arg(Verificatore().DidascaliaDi(casella), mGlobal::TestoNumeroLocale(p),
                 mGlobal::FormattaNumeroLocale(t, "0.00"), mGlobal::FormattaNumeroLocale(saturazione, "0")));
}

void frmDatiClimatici::DatiVentoRiferimento()
{
    const QString dati = mCalcolo::LeggiDatiUNI10349(Contesto().DocTabelle, cboLrif->TestoCorrente().toUpper());
    if (dati.isEmpty())
        return;
    const QStringList campi = dati.split(u',');
    ZonaVentoRiferimento = campi.value(6).trimmed();
    VelocitaVentoRiferimento = campi.value(7).trimmed();
    VerificaDatiVento(cboLrif->TestoCorrente().toUpper(), campi);
    if (cboWindSpeed->currentIndex() != 0) {
        cboDirezionePrevalenteVento->ImpostaTesto(campi.value(8).trimmed());
        CalcolaVelocitaVento();
    } else {
        txtZonaVento->setText(ZonaVentoRiferimento);
    }
}

// --- Rules ---------------------------------------------------------------------------

bool frmDatiClimatici::ValidaComune()
{
    return !Verificatore().ValidateField(cboComune);
}

void frmDatiClimatici::ImpostaRegole()
{
    cboZonaGeografica->Riempi(ModuloA::ListaZoneGeografiche());
    cmbOrigineGradiGiorno->Riempi(ModuloA::ListaOriginiDato());
    cmbOrigineAltezzaLivelloMare->Riempi(ModuloA::ListaOriginiDato());
    cmbOrigineConduttivitaTerreno->Riempi(ModuloA::ListaOriginiConduttivitaTerreno());
    cmbCategoriaTerreno->Riempi(ModuloA::ListaCategorieTerreno());
    cboWindSpeed->Riempi(ModuloA::ListaOriginiGradiGiorno());
    cboDirezionePrevalenteVento->Riempi(DirezioniVento());

    cboRegione->ImpostaReazione([this](int) { RegioneCambiata(); });
    cboProvincia->ImpostaReazione([this](int) { ProvinciaCambiata(); });
    cboComune->ImpostaReazione([this](int) { ComuneCambiato(); });
    for (ComboScelta* riferimento : {cboLrif1, cboLrif2})
        riferimento->ImpostaReazione([this](int) { LocalitaCambiata(false); });
    cboLrif->ImpostaReazione([this](int) {
        LocalitaCambiata(false);
        AggiornaPressioneVapore();
    });
    cmbOrigineAltezzaLivelloMare->ImpostaReazione([this](int i) {
        if (!cambioOrigineComune_)
            altezzaManualeAutomatica_ = false;
        if (i == 0) {
            txtHslm->setEnabled(true);
        } else if (i == 1) {
            txtHslm->setEnabled(false);
            // Another municipality fills its own values as it is shown.
            if (!cambioOrigineComune_)
                ValidaComune();
        }
    });
    cmbOrigineGradiGiorno->ImpostaReazione([this](int i) {
        if (!cambioOrigineComune_)
            gradiGiornoManualiAutomatici_ = false;
        if (i == 0) {
            txtGradiGiorno->setEnabled(true);
        } else if (i == 1) {
            txtGradiGiorno->setEnabled(false);
            // Another municipality fills its own values as it is shown.
            if (!cambioOrigineComune_)
                ValidaComune();
        }
    });
    // Typed degree days keep the climatic zone in step.
    connect(txtGradiGiorno, &QLineEdit::textChanged, this, [this] {
        if (txtGradiGiorno->isEnabled())
            txtZonaClimatica->setText(ZonaClimaticaDaGradiGiorno());
    });
    cmbOrigineConduttivitaTerreno->ImpostaReazione([this](int i) { OrigineConduttivitaCambiata(i); });
    cmbCategoriaTerreno->ImpostaReazione([this](int i) { CategoriaCambiata(i); });
    cboWindSpeed->ImpostaReazione([this](int i) {
        OrigineVentoCambiata(i);
        if (!cambioOrigineVento_)
            ventoManualeAutomatico_ = false;
    });
    connect(udZonaVento, &QSpinBox::valueChanged, this, [this](int v) {
        if (v >= 1)
            txtZonaVento->setText(QString::number(v));
    });
    connect(txtZonaVento, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QSignalBlocker b(udZonaVento);
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        udZonaVento->setValue(ok && v >= 1 && v <= 4 ? v : 0);
    });

    // Delete clears the choices below a list too.
    cboRegione->AlTastoCanc = [this] {
        cboRegione->AzzeraSelezione();
        cboProvincia->AzzeraSelezione();
        cboComune->AzzeraSelezione();
    };
    cboProvincia->AlTastoCanc = [this] {
        cboProvincia->AzzeraSelezione();
        cboComune->AzzeraSelezione();
    };

    connect(btnProspettoII_10349, &QToolButton::clicked, this, &frmDatiClimatici::btnProspettoII_10349_Click);
    connect(btnZoneVento, &QToolButton::clicked, this, &frmDatiClimatici::btnZoneVento_Click);
    connect(btnProspettoCategoriaTerreno, &QToolButton::clicked, this,
            &frmDatiClimatici::btnProspettoCategoriaTerreno_Click);

    // --- Field checker ---
    VerificatoreCampi& v = Verificatore();
    const auto scelta = [](ComboScelta* c) {
        return [c] { return c->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); };
    };
    // The names the messages give the fields: the label, with its group's
    // title where the label alone ("Valore", "Origine del dato") says too little.
    const std::pair<QWidget*, const char*> didascalie[] = {
        {cboRegione, "Regione"},
        {cboProvincia, "Provincia"},
        {cboComune, "Comune"},
        {txtLatitudine, "Latitudine Nord"},
        {txtGradiGiorno, "Gradi giorno"},
        {txtHslm, "Altezza sul livello del mare"},
        {cboLrif1, "Località di riferimento 1 (irradiazione solare)"},
        {cboLrif2, "Località di riferimento 2 (irradiazione solare)"},
        {cboLrif, "Località di riferimento (temperatura dell'aria esterna)"},
        {cboZonaGeografica, "Zona geografica"},
        {cmbOrigineConduttivitaTerreno, "Origine della conduttività termica del terreno"},
        {cmbCategoriaTerreno, "Categoria terreno"},
        {txtConduttivitaTerreno, "Conduttività termica del terreno"},
        {cboWindSpeed, "Origine della velocità del vento"},
        {txtZonaVento, "Zona di vento"},
        {txtVelocitaVento, "Velocità del vento"},
    };
    for (const auto& [campo, testo] : didascalie)
        v.Didascalia(campo, QString::fromUtf8(testo));
    v.Regola(cboRegione, scelta(cboRegione));
    v.Regola(cboProvincia, [this] {
        if (cboRegione->currentIndex() < 0)
            return EsitoCampo::Ok();
        if (cboProvincia->currentIndex() < 0)
            return EsitoCampo::Standard(1);
        // The reference localities default to the one named like the province.
        for (ComboScelta* c : {cboLrif1, cboLrif2, cboLrif})
            if (c->currentIndex() < 0)
                c->ImpostaTesto(cboProvincia->TestoCorrente().toUpper());
        return EsitoCampo::Ok();
    });
    v.Regola(cboComune, [this] {
        if (cboProvincia->currentIndex() < 0)
            return EsitoCampo::Ok();
        if (cboComune->currentIndex() < 0)
            return EsitoCampo::Standard(1);
        const XmlNode tab = Contesto().DocTabelle;
        const XmlNode provincia = TrovaProvincia(cboProvincia->TestoCorrente());
        const int idProv = provincia ? Intero(provincia.GetAttrValue(QStringLiteral("id_prov"))) : 0;
        if (idProv <= 0)
            return EsitoCampo::Ok();
        // The municipality of this province: namesakes elsewhere are passed over.
        const QString cercato = Codificato(cboComune->TestoCorrente());
        XmlNode comune;
        for (XmlNode n = tab.GetChildWithTag(QStringLiteral("comuni")).FirstChild(); n; n = n.NextSibling())
            if (n.GetAttrValue(kNome) == cercato && Intero(n.GetAttrValue(QStringLiteral("id_prov"))) == idProv) {
                comune = n;
                break;
            }
        if (!comune)
            return EsitoCampo::Ok();
        // A value the law does not give is asked of the user, never taken as 0.
        QStringList mancanti;
        QWidget* daCompilare = nullptr;
        if (cmbOrigineAltezzaLivelloMare->currentIndex() == 1) {
            const QString h = comune.GetAttrValue(QStringLiteral("hslm_com")).trimmed();
            if (h.isEmpty()) {
                mancanti << QStringLiteral("l'altezza sul livello del mare");
                {
                    const QScopedValueRollback automatico(cambioOrigineComune_, true);
                    cmbOrigineAltezzaLivelloMare->setCurrentIndex(0);
                }
                altezzaManualeAutomatica_ = true;
                txtHslm->clear();
                daCompilare = txtHslm;
            } else {
                txtHslm->setText(mGlobal::TestoNumeroLocale(mGlobal::ConvertiNumeroLocale(QStringView(h))));
            }
        }
        const QString lat = comune.GetAttrValue(QStringLiteral("latitudine"));
        if (!lat.trimmed().isEmpty())
            txtLatitudine->setText(mGlobal::TestoNumeroLocale(mGlobal::ConvertiNumeroLocale(QStringView(lat))));
        if (cmbOrigineGradiGiorno->currentIndex() == 1) {
            const QString gg = comune.GetAttrValue(QStringLiteral("gradi_giorno")).trimmed();
            if (gg.isEmpty()) {
                mancanti << QStringLiteral("i gradi giorno");
                {
                    const QScopedValueRollback automatico(cambioOrigineComune_, true);
                    cmbOrigineGradiGiorno->setCurrentIndex(0);
                }
                gradiGiornoManualiAutomatici_ = true;
                txtGradiGiorno->clear();
                if (!daCompilare)
                    daCompilare = txtGradiGiorno;
            } else {
                txtGradiGiorno->setText(mGlobal::TestoNumeroLocale(mGlobal::ConvertiNumeroLocale(QStringView(gg))));
            }
        }
        txtZonaClimatica->setText(ZonaClimaticaDaGradiGiorno());
        const QString dati =
            mCalcolo::LeggiDatiUNI10349(tab, cboProvincia->TestoCorrente().toUpper());
        if (!dati.isEmpty()) {
            ZonaVentoRiferimento = dati.split(u',').value(6).trimmed();
            VerificaDatiVento(cboProvincia->TestoCorrente().toUpper(), dati.split(u','));
            if (cboWindSpeed->currentIndex() != 0 && txtZonaVento->text().isEmpty())
                txtZonaVento->setText(ZonaVentoRiferimento);
        }
        if (!mancanti.isEmpty()) {
            EsitoCampo e = EsitoCampo::Proprio(
                QStringLiteral("Il comune di %1 non ha un valore di legge per %2: inserire il valore.")
                    .arg(cboComune->TestoCorrente(), mancanti.join(QStringLiteral(" e "))));
            e.Fuoco = daCompilare;
            return e;
        }
        return EsitoCampo::Ok();
    });
    v.Regola(txtGradiGiorno, [this] {
        // Degree days as the law tabulates them (Italian values lie between
        // about 500 and 5200): 0 would give zone "A", more than 32767 cannot
        // be taken as the zone rule takes them.
        const double gg = txtGradiGiorno->RealNumber();
        return gg >= 300.0 && gg <= 9999.0 ? EsitoCampo::Ok() : EsitoCampo::Standard(2);
    });
    v.Regola(txtHslm, [this] {
        // The municipality has no legal altitude: an empty box is a missing
        // altitude, never 0 m.
        if (txtHslm->text().trimmed().isEmpty())
            return altezzaManualeAutomatica_ ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
        const double h = txtHslm->RealNumber();
        if (!(h > -10.0 && h <= 9999.0))
            return EsitoCampo::Standard(2);
        txtHslm->setText(mGlobal::TestoNumeroLocale(h));
        return EsitoCampo::Ok();
    });
    v.Regola(txtLatitudine, [this] {
        const double l = txtLatitudine->RealNumber();
        return l > 0.0 && l <= 90.0 ? EsitoCampo::Ok() : EsitoCampo::Standard(2);
    });
    // An empty reference locality where the province's name, which fills
    // it, is no reference locality of the installed data: that name is told,
    // so the user knows why and chooses one.
    const auto riferimento = [this](ComboScelta* c) -> EsitoCampo {
        if (c->currentIndex() >= 0)
            return EsitoCampo::Ok();
        const QString provincia = cboProvincia->TestoCorrente();
        if (provincia.isEmpty() || c->findText(provincia, Qt::MatchFixedString) >= 0)
            return EsitoCampo::Standard(1);
        return EsitoCampo::Proprio(
            QStringLiteral("%1: dato obbligatorio. %2 non è tra le località di riferimento dei dati UNI 10349 "
                           "installati: scegliere la località di riferimento più vicina al comune e simile per "
                           "clima.")
                .arg(Verificatore().DidascaliaDi(c), provincia));
    };
    v.Regola(cboLrif1, [=] { return riferimento(cboLrif1); });
    v.Regola(cboLrif2, [=] { return riferimento(cboLrif2); });
    v.Regola(cboLrif, [=, this] {
        if (cboLrif->currentIndex() < 0)
            return riferimento(cboLrif);
        DatiVentoRiferimento();
        return EsitoCampo::Ok();
    });
    v.Regola(cboZonaGeografica, [this] {
        if (cboZonaGeografica->currentIndex() >= 0)
            return EsitoCampo::Ok();
        // A site that is its own reference locality needs no altitude correction.
        if (cboComune->TestoCorrente().toLower() == cboLrif->TestoCorrente().toLower())
            return EsitoCampo::Ok();
        return EsitoCampo::Standard(1);
    });
    const QStringList mesi = ModuloA::NomiMesiBrevi();
    for (int m = 0; m < 12; ++m) {
        v.Didascalia(txtPressioneVapore[std::size_t(m)],
                     QStringLiteral("Pressione parziale del vapore d'acqua del sito, %1")
                         .arg(mGlobalFunctions::NomeMese(m + 1).toLower()));
        v.Regola(txtPressioneVapore[std::size_t(m)], [this, m] { return VerificaPressioneVapore(m); });
    }
    v.Regola(cmbOrigineConduttivitaTerreno, scelta(cmbOrigineConduttivitaTerreno));
    v.Regola(cmbCategoriaTerreno, [this] {
        return cmbCategoriaTerreno->currentIndex() < 0 && cmbOrigineConduttivitaTerreno->currentIndex() == 0
            ? EsitoCampo::Standard(1)
            : EsitoCampo::Ok();
    });
    v.Regola(
        txtConduttivitaTerreno,
        [this] {
            const double k = txtConduttivitaTerreno->RealNumber();
            return k >= 0.0 && k <= 999.0 ? EsitoCampo::Ok() : EsitoCampo::Standard(2);
        },
        true, [this] { txtConduttivitaTerreno->ImpostaValore(txtConduttivitaTerreno->RealNumber(), "0.00"); });
    v.Regola(cboWindSpeed, scelta(cboWindSpeed));
    v.Regola(txtZonaVento, [this] {
        // An empty box is a missing value, not a wrong one.
        if (txtZonaVento->text().trimmed().isEmpty())
            return EsitoCampo::Standard(1);
        const double z = txtZonaVento->RealNumber();
        if (!(z >= 1.0 && z <= 4.0))
            return EsitoCampo::Standard(2);
        if (VelocitaVentoRiferimento.trimmed().isEmpty() || ZonaVentoRiferimento.trimmed().isEmpty()) {
            // The zone alone gives no speed: the locality's own is missing.
            const QString localita = localitaVentoMancante_.isEmpty() ? cboLrif->TestoCorrente().toUpper()
                                                                      : localitaVentoMancante_;
            EsitoCampo e = EsitoCampo::Proprio(
                QStringLiteral("Zona di vento: i dati UNI 10349 installati per la località di riferimento %1 non "
                               "contengono la zona e la velocità del vento, da cui si ricava la velocità del sito. "
                               "Scegliere \"Inserimento manuale\" come origine del dato e inserire la velocità del "
                               "vento.")
                    .arg(localita));
            e.Fuoco = cboWindSpeed;
            return e;
        }
        CalcolaVelocitaVento();
        return EsitoCampo::Ok();
    });
    v.Regola(
        txtVelocitaVento,
        [this] {
            // A speed typed by hand is never taken as 0 from an empty box.
            if (txtVelocitaVento->text().trimmed().isEmpty() && VelocitaDaDigitare())
                return EsitoCampo::Standard(1);
            // Judged as the box shows it and the file keeps it, two decimals:
            // 9.996 would be stored as 10. A typed speed of 0 would come back
            // as an empty box: no mean daily wind is calm.
            const double v = mGlobalFunctions::LeggiNumeroLocale(
                mGlobal::FormattaNumeroLocale(txtVelocitaVento->RealNumber(), "0.00"));
            if (VelocitaDaDigitare() && !(v > 0.0))
                return EsitoCampo::Standard(2);
            return v < 10.0 ? EsitoCampo::Ok() : EsitoCampo::Standard(2);
        },
        true,
        [this] {
            // An empty box stays empty: it is a missing speed, not 0.
            if (!txtVelocitaVento->text().trimmed().isEmpty())
                txtVelocitaVento->ImpostaValore(txtVelocitaVento->RealNumber(), "0.00");
        });
}

bool frmDatiClimatici::ValidateField(QWidget* campo)
{
    return Verificatore().ValidateField(campo);
}

bool frmDatiClimatici::RegioneCongruente()
{
    const XmlNode r =
        PrimoConNome(Contesto().DocTabelle().GetChildWithTag(QStringLiteral("regioni")), cboRegione->TestoCorrente());
    const int idReg = r ? Intero(r.GetAttrValue(QStringLiteral("id_reg"))) : 0;
    const int procedura = CodiceProcedura ? CodiceProcedura() : 0;
    int richiesta = 0;
    switch (procedura) {
    case 2: richiesta = 3; break;  // Lombardia
    case 3: richiesta = 8; break;  // Emilia-Romagna
    case 4: richiesta = 1; break;  // Piemonte
    default: return true;
    }
    if (idReg == richiesta)
        return true;
    mGlobalFunctions::MostraMessaggioStandard(Contesto(), 12);
    return false;
}

bool frmDatiClimatici::ValidateForm()
{
    QList<QWidget*> ordine{cboRegione,
                                cboProvincia,
                                cboComune,
                                txtGradiGiorno,
                                txtLatitudine,
                                txtHslm,
                                cboLrif1,
                                cboLrif2,
                                cboLrif,
                                cboZonaGeografica,
                                cmbOrigineConduttivitaTerreno,
                                cmbCategoriaTerreno,
                                txtConduttivitaTerreno,
                                txtZonaVento,
                                cboDirezionePrevalenteVento,
                                txtVelocitaVento};
    // The vapour pressure typed for the site, after the temperature group.
    const int dopoTemperatura = int(ordine.indexOf(cboZonaGeografica)) + 1;
    for (int m = 11; m >= 0; --m)
        ordine.insert(dopoTemperatura, txtPressioneVapore[std::size_t(m)]);
    if (!Verificatore().Verifica(ordine))
        return false;
    return RegioneCongruente();
}

// --- Computation -------------------------------------------------------------------------

bool frmDatiClimatici::CalcolaValoriClimatici()
{
    ContestoApplicazione& c = Contesto();
    if (!c.DocValoriClimatici)
        c.DocValoriClimatici = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    mParametriClimatici::DatiSito sito;
    sito.Localita1 = cboLrif1->TestoCorrente().trimmed();
    sito.Localita2 = cboLrif2->TestoCorrente().trimmed();
    sito.Latitudine = static_cast<float>(txtLatitudine->RealNumber());
    sito.LocalitaTemperature = cboLrif->TestoCorrente().trimmed();
    sito.Altitudine = static_cast<float>(txtHslm->RealNumber());
    sito.ZonaGeografica = static_cast<std::int16_t>(cboZonaGeografica->currentIndex() + 1);
    sito.ZonaClimatica = txtZonaClimatica->text();
    const bool pressioneDigitata = std::any_of(txtPressioneVapore.begin(), txtPressioneVapore.end(),
                                               [](const CasellaNumerica* c) { return !c->text().trimmed().isEmpty(); });
    if (pressioneRichiesta_ && pressioneDigitata) {
        mParametriClimatici::Mensile digitata{};
        for (int m = 0; m < 12; ++m)
            digitata[std::size_t(m + 1)] = static_cast<float>(txtPressioneVapore[std::size_t(m)]->RealNumber());
        sito.PressioneVaporeDigitata = digitata;
    }
    RegistroMessaggi registro;
    const bool ok = mParametriClimatici::RicostruisciValoriClimatici(c.DocTabelle, sito, c.DocValoriClimatici, registro);
    if (ok) {
        for (const RigaMessaggio& r : registro.Righe())
            c.Messaggi().Messaggio(r.testo, r.tipo);
        return true;
    }
    // One message: the standard one, with what the computation missed.
    const QString standard = mGlobalFunctions::TestoMessaggioStandard(11);
    QString dettaglio;
    const QList<QString> errori = registro.Testi(TipoMessaggio::Errore);
    if (!errori.isEmpty())
        dettaglio = errori.first();
    else if (registro.Numero() > 0)
        dettaglio = registro.Righe().first().testo;
    if (dettaglio.startsWith(standard))
        dettaglio = dettaglio.mid(standard.size()).trimmed();
    c.Messaggi().Messaggio(dettaglio.isEmpty() ? standard : standard + u' ' + dettaglio, TipoMessaggio::Errore);
    return false;
}

bool frmDatiClimatici::Apply()
{
    if (!ValidateForm())
        return false;
    const bool ok = CalcolaValoriClimatici();
    SetReportRisultati();
    if (!ok) {
        SetCurrentTabitem();
        return false;
    }
    ScriviStato();
    return true;
}

bool frmDatiClimatici::Apply2()
{
    ContestoApplicazione& c = Contesto();
    if (!c.DocValoriClimatici)
        c.DocValoriClimatici = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    mParametriClimatici::AzzeraParametriClimatici(c.DocValoriClimatici);
    {
        // The import has filled the page: its wind data stay.
        const QScopedValueRollback ripristino(ripristino_, true);
        ComuneCambiato();
    }
    if (cboComune->currentIndex() < 0)
        return false;
    if (Verificatore().ValidateField(cboComune, true) || Verificatore().ValidateField(cboLrif, true))
        return false;
    if (txtZonaVento->isEnabled() && txtZonaVento->RealNumber() != 0.0 && Verificatore().ValidateField(txtZonaVento))
        return false;
    const bool ok = CalcolaValoriClimatici();
    SetReportRisultati();
    if (ok)
        ScriviStato();
    return ok;
}

void frmDatiClimatici::AzzeraTabella()
{
    const QString zero = mGlobal::FormattaNumeroLocale(0.0, "0.00");
    for (int r = 0; r < 10; ++r)
        for (int m = 0; m < 12; ++m)
            rpt->ImpostaTesto(r, m + 2, r == 9 ? QStringLiteral("0") : zero);
}

void frmDatiClimatici::SetReportRisultati()
{
    const XmlNode radice = Contesto().DocValoriClimatici;
    const auto riga = [this](int r, const XmlNode& serie, bool formatta) {
        for (int m = 0; m < 12; ++m) {
            const QString v = serie.GetAttributeValue(m);
            rpt->ImpostaTesto(r, m + 2,
                              formatta ? mGlobal::FormattaNumeroLocale(mGlobal::ValoreIniziale(v), "0.00") : v);
        }
    };
    // A series the locality lacks shows empty cells, never the previous
    // locality's values.
    const auto vuota = [this](int r) {
        for (int m = 0; m < 12; ++m)
            rpt->ImpostaTesto(r, m + 2, QString());
    };
    if (const XmlNode t = radice.GetChildWithTag(QStringLiteral("Tmae")))
        riga(0, t, true);
    else
        vuota(0);
    for (int r = 1; r <= 8; ++r) {
        if (const XmlNode s = radice.GetChild(r - 1))
            riga(r, s, true);
        else
            vuota(r);
    }
    if (const XmlNode p = radice.GetChildWithTag(QStringLiteral("Pvapmae")))
        riga(9, p, false);
    else
        vuota(9);
    rpt->viewport()->update();
}

// --- Pickers -------------------------------------------------------------------------

void frmDatiClimatici::btnProspettoII_10349_Click()
{
    ChiaveProspetto = QStringLiteral("1");
    mGlobalFunctions::MostraProspettoHTML(Contesto(), *Prospetto, QStringLiteral("10349_Prospetto_II.htm"), this);
}

void frmDatiClimatici::btnZoneVento_Click()
{
    ChiaveProspetto = QStringLiteral("2");
    mGlobalFunctions::MostraProspettoHTML(Contesto(), *Prospetto, QStringLiteral("10349_Prospetto_III.htm"), this);
}

void frmDatiClimatici::btnProspettoCategoriaTerreno_Click()
{
    Prospetto2->setNomeRisultato(txtConduttivitaTerreno);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto2, QStringLiteral("13370_Tabella1.txt"),
                                      QStringLiteral("13370:2007 tabella 1: Proprietà termofisiche del terreno"));
}

void frmDatiClimatici::Prospetto_OnClick(int valore)
{
    if (ChiaveProspetto == QLatin1String("1")) {
        if (valore >= 1 && valore <= 5)
            cboZonaGeografica->setCurrentIndex(valore - 1);
    } else if (ChiaveProspetto == QLatin1String("2")) {
        if (valore >= 1 && valore <= 4)
            txtZonaVento->setText(QString::number(valore));
    }
}

void frmDatiClimatici::Prospetto2_RitornaRisultato(QObject* NomeRisultato, const QString& risultato)
{
    const QStringList parti = risultato.split(QStringLiteral("?vlx?"));
    const double valore =
        mGlobal::ValoreIniziale(mGlobalFunctions::ConvertiVirgolaInPunto(parti.value(0)));
    if (auto* campo = qobject_cast<QLineEdit*>(NomeRisultato))
        campo->setText(mGlobal::FormattaNumeroLocale(valore, "0.00"));
    if (parti.size() > 1) {
        bool ok = false;
        const int indice = parti.at(1).trimmed().toInt(&ok);
        if (ok && indice >= 0 && indice < cmbCategoriaTerreno->count())
            cmbCategoriaTerreno->setCurrentIndex(indice);
    }
}

// --- Reset, restore, state ------------------------------------------------------------------

void frmDatiClimatici::ResetForm()
{
    const QScopedValueRollback ripristino(ripristino_, true);
    altezzaManualeAutomatica_ = false;
    gradiGiornoManualiAutomatici_ = false;
    Verificatore().Sospendi(true);
    CaricaRegioni();
    cboProvincia->AzzeraSelezione();
    cboComune->AzzeraSelezione();
    cboProvincia->setEnabled(false);
    cboComune->setEnabled(false);
    for (ComboScelta* c : {cboLrif1, cboLrif2, cboLrif})
        c->AzzeraSelezione();
    CaricaLocalitaRiferimento();
    cboZonaGeografica->AzzeraSelezione();
    cmbOrigineGradiGiorno->setCurrentIndex(1);
    txtGradiGiorno->setEnabled(false);
    txtGradiGiorno->clear();
    txtZonaClimatica->clear();
    cmbOrigineAltezzaLivelloMare->setCurrentIndex(1);
    txtHslm->setEnabled(false);
    cmbOrigineConduttivitaTerreno->setCurrentIndex(0);
    OrigineConduttivitaCambiata(0);
    cmbCategoriaTerreno->AzzeraSelezione();
    txtConduttivitaTerreno->clear();
    cboWindSpeed->setCurrentIndex(1);
    OrigineVentoCambiata(1);
    txtVelocitaVento->clear();
    txtZonaVento->clear();
    AzzeraDatiVentoMancanti();
    for (CasellaNumerica* casella : txtPressioneVapore)
        casella->clear();
    AggiornaPressioneVapore();
    AzzeraTabella();
    ScorriInCima();
    Verificatore().Sospendi(false);
    ScriviStato();
}

void frmDatiClimatici::btnRipristina_Click()
{
    RimettiConfermato();
    const PaginaDatiClimatici confermato = stato_;
    ResetForm();
    stato_ = confermato;
    LeggiStato();
    SetReportRisultati();
    cboRegione->setFocus(Qt::OtherFocusReason);
}

void frmDatiClimatici::ScriviStato()
{
    PaginaDatiClimatici& s = stato_;
    s.Regione = cboRegione->TestoCorrente();
    s.Provincia = cboProvincia->TestoCorrente();
    s.Comune = cboComune->TestoCorrente();
    s.OrigineAltezzaLivelloMare = cmbOrigineAltezzaLivelloMare->currentIndex();
    s.Hslm = CampiNumerici::DaTestoUtente(txtHslm->text());
    s.Latitudine = txtLatitudine->RealNumber();
    s.Lrif1 = cboLrif1->TestoCorrente();
    s.Lrif2 = cboLrif2->TestoCorrente();
    s.Lrif = cboLrif->TestoCorrente();
    s.OrigineGradiGiorno = cmbOrigineGradiGiorno->currentIndex();
    s.GradiGiorno = txtGradiGiorno->RealNumber();
    s.ZonaClimatica = txtZonaClimatica->text();
    s.ZonaGeografica = cboZonaGeografica->currentIndex();
    s.OrigineConduttivitaTerreno = cmbOrigineConduttivitaTerreno->currentIndex();
    s.CategoriaTerreno = cmbCategoriaTerreno->currentIndex();
    s.ConduttivitaTerreno = txtConduttivitaTerreno->RealNumber();
    s.OrigineVelocitaVento = cboWindSpeed->currentIndex();
    // A manual origin greys the zone box out with what it held: a zone its
    // rule refused (no zone from 1 to 4) is none, never written; the
    // locality's takes its place, as the manual origin shows it.
    if (!txtZonaVento->isEnabled() && !txtZonaVento->text().trimmed().isEmpty()) {
        const double z = txtZonaVento->RealNumber();
        if (!(z >= 1.0 && z <= 4.0))
            txtZonaVento->setText(ZonaVentoRiferimento);
    }
    s.ZonaVento = txtZonaVento->text();
    s.DirezionePrevalenteVento = cboDirezionePrevalenteVento->currentIndex();
    s.VelocitaVento = txtVelocitaVento->RealNumber();
    s.ZonaVentoRiferimento = ZonaVentoRiferimento;
    s.VelocitaVentoRiferimento = VelocitaVentoRiferimento;
    // Typed values count only while the locality's data lack them.
    for (int m = 0; m < 12; ++m)
        s.PressioneVaporeSito[std::size_t(m)] =
            pressioneRichiesta_ ? static_cast<float>(txtPressioneVapore[std::size_t(m)]->RealNumber()) : 0.0f;
    s.PressioneVaporeRichiesta = pressioneRichiesta_;
}

void frmDatiClimatici::LeggiStato()
{
    const PaginaDatiClimatici s = stato_;
    const auto indice = [](ComboScelta* c, int i) { c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1); };
    const QScopedValueRollback ripristino(ripristino_, true);
    altezzaManualeAutomatica_ = false;
    gradiGiornoManualiAutomatici_ = false;
    Verificatore().Sospendi(true);
    AzzeraDatiVentoMancanti();
    // In the order of the stored element: the change rules of each list run
    // before the next value is set (the municipality fills its values first,
    // then the stored ones take their place).
    cboRegione->ImpostaTesto(s.Regione);
    cboProvincia->ImpostaTesto(s.Provincia);
    cboComune->ImpostaTesto(s.Comune);
    indice(cmbOrigineAltezzaLivelloMare, s.OrigineAltezzaLivelloMare);
    txtHslm->setText(s.Hslm ? mGlobal::TestoNumeroLocale(*s.Hslm) : QString());
    txtLatitudine->setText(s.Latitudine == 0.0 ? QString() : mGlobal::TestoNumeroLocale(s.Latitudine));
    cboLrif1->ImpostaTesto(s.Lrif1);
    cboLrif2->ImpostaTesto(s.Lrif2);
    cboLrif->ImpostaTesto(s.Lrif);
    indice(cmbOrigineGradiGiorno, s.OrigineGradiGiorno);
    txtGradiGiorno->setText(s.GradiGiorno == 0.0 ? QString() : mGlobal::TestoNumeroLocale(s.GradiGiorno));
    txtZonaClimatica->setText(s.ZonaClimatica);
    indice(cmbOrigineConduttivitaTerreno, s.OrigineConduttivitaTerreno);
    indice(cmbCategoriaTerreno, s.CategoriaTerreno);
    // A conductivity of 0 is none (the file holds it empty): shown empty.
    if ((s.OrigineConduttivitaTerreno != 0 || s.CategoriaTerreno >= 0) && s.ConduttivitaTerreno != 0.0)
        txtConduttivitaTerreno->ImpostaValore(s.ConduttivitaTerreno, "0.00");
    else if (s.ConduttivitaTerreno == 0.0)
        txtConduttivitaTerreno->clear();
    indice(cboZonaGeografica, s.ZonaGeografica);
    indice(cboWindSpeed, s.OrigineVelocitaVento);
    txtZonaVento->setText(s.ZonaVento);
    indice(cboDirezionePrevalenteVento, s.DirezionePrevalenteVento);
    txtVelocitaVento->setText(s.VelocitaVento == 0.0 ? QString()
                                                     : mGlobal::FormattaNumeroLocale(s.VelocitaVento, "0.00"));
    ZonaVentoRiferimento = s.ZonaVentoRiferimento;
    VelocitaVentoRiferimento = s.VelocitaVentoRiferimento;
    // The site's typed vapour pressure: the page's own values, else the series
    // an opened project keeps (where the locality's data lack it, that series
    // can only have come from the user).
    AggiornaPressioneVapore();
    std::array<float, 12> pressione = s.PressioneVaporeSito;
    if (std::all_of(pressione.begin(), pressione.end(), [](float v) { return v == 0.0f; })) {
        const XmlNode serie = Contesto().DocValoriClimatici
            ? Contesto().DocValoriClimatici.GetChildWithTag(QStringLiteral("Pvapmae"))
            : XmlNode();
        for (int m = 0; serie && m < 12 && m < serie.NumAttributes(); ++m) {
            const QString testo = serie.GetAttributeValue(m).trimmed();
            pressione[std::size_t(m)] =
                testo.isEmpty() ? 0.0f : static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(testo)));
        }
    }
    for (int m = 0; m < 12; ++m) {
        const float v = pressioneRichiesta_ ? pressione[std::size_t(m)] : 0.0f;
        txtPressioneVapore[std::size_t(m)]->setText(v > 0.0f ? mGlobal::TestoNumeroLocale(v) : QString());
    }
    Verificatore().Sospendi(false);
}
