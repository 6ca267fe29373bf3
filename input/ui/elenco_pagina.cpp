#include "input/ui/elenco_pagina.h"

#include "input/ui/barra_pulsanti.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace mElencoPagina {

void ImpostaColonne(GrigliaElementi* griglia, bool stagioni, int larghezzaStagioni,
                    const std::vector<ColonnaGriglia>& colonne, const QString& testoVuoto, int righeVisibili)
{
    const int speciali = stagioni ? 3 : 0;
    griglia->InizializzaGriglia(1, speciali + int(colonne.size()), stagioni);
    if (stagioni) {
        // The tag is hidden: the season filter reads it.
        griglia->AggiungiColonna(0, QString(), 0, false);
        griglia->AggiungiColonna(1, QString(), larghezzaStagioni, false, QStringLiteral("Riscaldamento"));
        griglia->AggiungiColonna(2, QString(), larghezzaStagioni, false, QStringLiteral("Raffrescamento"));
    }
    for (std::size_t i = 0; i < colonne.size(); ++i) {
        const ColonnaGriglia& c = colonne[i];
        griglia->AggiungiColonna(speciali + int(i), c.Didascalia, c.Larghezza, c.Ridimensionabile, c.Suggerimento);
    }
    if (!testoVuoto.isEmpty())
        griglia->ImpostaTestoVuoto(testoVuoto);
    griglia->ImpostaRigheVisibili(righeVisibili);
}

std::pair<GrigliaElementi*, PannelloAttivita*> GrigliaConAttivita(QWidget* contenitore, const QMargins& margini,
                                                                   const QString& nome)
{
    auto* l = new QHBoxLayout(contenitore);
    l->setContentsMargins(margini);
    auto* griglia = new GrigliaElementi(contenitore);
    griglia->setObjectName(nome);
    l->addWidget(griglia, 1);
    auto* attivita = new PannelloAttivita(contenitore);
    attivita->setObjectName(QStringLiteral("btnGrid"));
    l->addWidget(attivita, 0, Qt::AlignTop);
    return {griglia, attivita};
}

void InCima(PaginaInput& pagina, QWidget* riquadro)
{
    if (auto* l = qobject_cast<QVBoxLayout*>(pagina.layout()))
        l->insertWidget(0, riquadro);
}

void Ricarica(GestoreElenco& gestore, bool daCapo)
{
    gestore.Ricarica(daCapo);
}

GestoreElenco* Collega(PaginaInput& pagina, InterfacciaElenco& elenco, GrigliaElementi* griglia,
                       PannelloAttivita* attivita, bool stagioni, const DettaglioElenco& dettaglio)
{
    auto* gestore = new GestoreElenco(pagina.Contesto(), elenco, griglia, attivita, dettaglio.Pannello, stagioni, &pagina);
    // The page runs the items itself; the kit still greys those on an
    // element, and closes the panel, while no element shows.
    if (dettaglio.AttivitaDallaPagina && attivita)
        QObject::disconnect(attivita, &PannelloAttivita::Attivato, gestore, nullptr);
    gestore->PrimoCampo = dettaglio.PrimoCampo;
    PaginaInput::PulsantiFuoriDalTab(dettaglio.Pannello);
    gestore->CaricaElemento = dettaglio.Carica;
    gestore->AzzeraDettaglio = dettaglio.Azzera;
    gestore->MemorizzaElemento = dettaglio.Memorizza;
    // The page's OK (and a command that stores the element through it) is
    // refused while a field of the page beside the list refused and not
    // passed since stands: the page shows a value it refused, and what it
    // stores then would not be what the user confirmed. The panel's own
    // fields are the page's check's.
    gestore->Applica = [p = QPointer<PaginaInput>(&pagina), pannello = QPointer<QWidget>(dettaglio.Pannello),
                        applica = dettaglio.Applica] {
        if (p && !p->RicontrollaRifiutati(pannello))
            return false;
        return !applica || applica();
    };
    if (!dettaglio.TestoElimina.isEmpty())
        gestore->TestoElimina = dettaglio.TestoElimina;
    if (!dettaglio.TestoAzzera.isEmpty())
        gestore->TestoAzzera = dettaglio.TestoAzzera;
    gestore->SalvaPagina = dettaglio.Salva;
    if (dettaglio.Salva)
        QObject::connect(pagina.crnPulsanti(), &BarraPulsanti::Salva, &pagina, dettaglio.Salva);
    if (dettaglio.Ripristina)
        QObject::connect(pagina.crnPulsanti(), &BarraPulsanti::Ripristina, &pagina, dettaglio.Ripristina);
    // The panel's values are the element's when it shows one of the list,
    // the page's own for a blank record.
    pagina.ParteDelRecord(dettaglio.Pannello, [gestore] { return gestore->ElementoNelPannello(); });
    gestore->RecordCaricato = [p = QPointer<PaginaInput>(&pagina), pannello = dettaglio.Pannello](bool elemento) {
        if (p)
            p->ParteMostrata(pannello, elemento);
    };
    // An edit of the element is an edit of the project (a grid's cell
    // included, which no key of the page's may have told).
    QObject::connect(gestore, &GestoreElenco::ElementoModificato, &pagina, &PaginaInput::Modificato);
    // The page's record is the element its panel shows.
    pagina.RecordModificato = [gestore] { return gestore->ModificheDettaglio(); };
    pagina.ConfermaRecord = [gestore] { return gestore->ConfermaUscitaElemento(); };
    return gestore;
}

} // namespace mElencoPagina
