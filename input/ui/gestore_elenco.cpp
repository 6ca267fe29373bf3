#include "input/ui/gestore_elenco.h"

#include "input/ui/guardia_scelte.h"

#include "app/avanzamento.h"
#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <utility>

QString TagStagione(bool riscaldamento, bool raffrescamento)
{
    if (riscaldamento && raffrescamento)
        return QStringLiteral("<i> <e>");
    if (riscaldamento)
        return QStringLiteral("<i>");
    if (raffrescamento)
        return QStringLiteral("<e>");
    return {};
}

namespace {
// Operations load the panel themselves once they are done.
class Operazione
{
public:
    explicit Operazione(bool& flag) : flag_(flag), prima_(flag) { flag_ = true; }
    ~Operazione() { flag_ = prima_; }

private:
    bool& flag_;
    bool prima_;
};
} // namespace

GestoreElenco::GestoreElenco(ContestoApplicazione& contesto, InterfacciaElenco& elenco, GrigliaElementi* griglia,
                             PannelloAttivita* pannello, QWidget* dettaglio, bool stagioni, QObject* parent)
    : QObject(parent), contesto_(contesto), elenco_(elenco), griglia_(griglia), pannello_(pannello),
      dettaglio_(dettaglio), stagioni_(stagioni), celleSpeciali_(stagioni ? 3 : 0)
{
    griglia_->ImpostaRecordMostrato([this](int r) { return Mostrato(r); });
    connect(griglia_, &GrigliaElementi::FocusCambiato, this, &GestoreElenco::FocusCambiato);
    connect(griglia_, &GrigliaElementi::SpuntaRichiesta, this, &GestoreElenco::SpuntaRichiesta);
    if (pannello_) {
        connect(pannello_, &PannelloAttivita::Attivato, this, &GestoreElenco::EseguiAttivita);
        pannello_->ImpostaDettaglio(dettaglio_);
    }
    // The panel's field the caret was last in: a click on a task hands the
    // focus to the page around it before the task runs.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* adesso) {
        if (adesso && dettaglio_ && dettaglio_->isAncestorOf(adesso)) {
            ultimoCampo_ = adesso;
            if (!griglia_ || !griglia_->isAncestorOf(adesso))
                for (QWidget* p = adesso->parentWidget(); p && p != dettaglio_; p = p->parentWidget())
                    if (qobject_cast<QAbstractItemView*>(p)) {
                        CellaInModifica(adesso);
                        break;
                    }
        }
        else if (adesso && griglia_ && (adesso == griglia_->Vista() || griglia_->isAncestorOf(adesso)))
            ultimoCampo_ = nullptr;
    });
}

bool GestoreElenco::Mostrato(int r) const
{
    // While the grid's records are made one by one the rows do not matter:
    // the last repopulation decides them (a long list is not read again at
    // every record).
    return riscrivendo_ || r == nuovo_ || !elenco_.Segnaposto(r);
}

void GestoreElenco::NessunaRiga()
{
    if (AzzeraDettaglio) {
        const QScopedValueRollback<bool> carica(caricando_, true);
        AzzeraDettaglio();
    }
    // An empty list, or rows hidden by the season filter: nothing to edit,
    // the panel takes no keys until "Aggiungi" (or a row shown) gives it an
    // element; the commands on one are greyed.
    AbilitaDettaglio(false);
    if (pannello_)
        pannello_->ImpostaSenzaElemento(true);
    recordCaricato_ = -1;
    modificato_ = false;
    senzaRighe_ = true;
    if (RecordCaricato)
        RecordCaricato(false);
}

bool GestoreElenco::ElementoNelPannello() const
{
    return recordCaricato_ >= 0 && recordCaricato_ < elenco_.Numero()
           && !ElencoElementi::TestoVuoto(elenco_.Chiave(recordCaricato_));
}

void GestoreElenco::Ricarica(bool daCapo)
{
    nuovo_ = -1;
    // The same zone read again keeps the element in view: the caret in its
    // panel must not end up in another element's field.
    const bool fermo = ElementoMostratoFermo::Attivo();
    const int mostrato = fermo ? griglia_->RecordPrimaDelFermo() : -1;
    const int rigaMostrata = fermo ? griglia_->RigaPrimaDelFermo() : -1;
    {
        Operazione op(inOperazione_);
        if (daCapo)
            griglia_->RimuoviTuttiRecord();
        RiscriviGriglia();
        if (griglia_->NumeroRighe() > 0) {
            int riga = rigaMostrata < griglia_->NumeroRighe() ? rigaMostrata : -1;
            if (riga < 0 && mostrato >= 0 && mostrato < elenco_.Numero())
                riga = griglia_->RigaDiRecord(mostrato);
            griglia_->FocalizzaRiga(riga >= 0 ? riga : 0);
            AbilitaDettaglio(true);
        }
    }
    if (griglia_->NumeroRighe() > 0)
        CaricaFocalizzato();
    else
        NessunaRiga();
}

void GestoreElenco::SegnaModifica()
{
    // The signal a refused choice sends once it is taken back is no edit.
    if (GuardiaScelte::SceltaRespinta())
        return;
    if (inOperazione_ || inConferma_ || caricando_)
        return;
    // Told once per edit of the element, not at each key.
    if (!std::exchange(modificato_, true))
        emit ElementoModificato();
}

void GestoreElenco::CellaInModifica(QWidget* editor)
{
    // A cell editor is made when the cell opens, after the panel was bound:
    // its keys are the user's edit of the element, as a box's are (what the
    // page writes into a cell is not).
    if (auto* testo = qobject_cast<QLineEdit*>(editor))
        connect(testo, &QLineEdit::textEdited, this, &GestoreElenco::SegnaModifica, Qt::UniqueConnection);
}

void GestoreElenco::CollegaModifiche()
{
    // The panel's fields the user edits; the list and its task panel are not
    // part of the element. Fields made since (rows of a sub-grid) count too.
    if (!dettaglio_)
        return;
    const auto fuori = [this](const QWidget* w) {
        return (griglia_ && (w == griglia_ || griglia_->isAncestorOf(w)))
               || (pannello_ && (w == pannello_ || pannello_->isAncestorOf(w)));
    };
    QList<QLineEdit*> caselle = dettaglio_->findChildren<QLineEdit*>();
    if (auto* sola = qobject_cast<QLineEdit*>(dettaglio_))
        caselle << sola;
    for (QLineEdit* e : caselle)
        if (!fuori(e))
            connect(e, &QLineEdit::textEdited, this, &GestoreElenco::SegnaModifica, Qt::UniqueConnection);
    for (QComboBox* c : dettaglio_->findChildren<QComboBox*>())
        if (!fuori(c))
            connect(c, &QComboBox::activated, this, &GestoreElenco::SegnaModifica, Qt::UniqueConnection);
    for (QAbstractButton* b : dettaglio_->findChildren<QAbstractButton*>())
        if (b->isCheckable() && !fuori(b))
            connect(b, &QAbstractButton::clicked, this, &GestoreElenco::SegnaModifica, Qt::UniqueConnection);
    for (QGroupBox* g : dettaglio_->findChildren<QGroupBox*>())
        if (g->isCheckable() && !fuori(g))
            connect(g, &QGroupBox::clicked, this, &GestoreElenco::SegnaModifica, Qt::UniqueConnection);
    // A grid's cells, however the user changes them: through the delegate's
    // commit, or by the divider grid itself (a pick, a drop, Delete). What
    // the page writes into a cell (a record shown, a derived value) is none.
    for (QAbstractItemView* v : dettaglio_->findChildren<QAbstractItemView*>()) {
        if (fuori(v))
            continue;
        if (v->itemDelegate())
            connect(v->itemDelegate(), &QAbstractItemDelegate::commitData, this, &GestoreElenco::SegnaModifica,
                    Qt::UniqueConnection);
        if (auto* divisori = qobject_cast<GrigliaDivisori*>(v))
            connect(divisori, &GrigliaDivisori::Modificata, this, &GestoreElenco::SegnaModifica, Qt::UniqueConnection);
    }
}

bool GestoreElenco::ConfermaUscitaElemento()
{
    if (inConferma_ || PaginaInput::RegolaSospesa)
        return true;
    // A cell being typed into is part of the element (a click on a task
    // takes no focus, so its editor is still open).
    PaginaInput::ChiudiCellaAperta(dettaglio_);
    if (!modificato_)
        return true;
    // The edits are confirmed through the page's own Save, with its checks,
    // never asked about: keys typed on at once would answer the question.
    // A refusal keeps the element shown, the refused field named and focused.
    // The page's Save hands the focus to the list; a confirmation the user
    // did not ask for leaves the caret in the field it was in, so that the
    // keys typed on (after Duplica, F9) never go to the list.
    const QPointer<QWidget> fuoco = QApplication::focusWidget();
    inConferma_ = true;
    if (SalvaPagina)
        SalvaPagina();
    else
        Salva();
    inConferma_ = false;
    if (!modificato_ && fuoco && fuoco != QApplication::focusWidget() && dettaglio_ && dettaglio_->isAncestorOf(fuoco)
        && fuoco->isVisible() && fuoco->isEnabled())
        PaginaInput::RidaiFuoco(fuoco);
    return !modificato_;
}

void GestoreElenco::FocusCambiato(int record)
{
    if (inOperazione_)
        return;
    if (modificato_ && !inConferma_ && recordCaricato_ >= 0 && record != recordCaricato_
        && recordCaricato_ < elenco_.Numero()) {
        // The edited element is focused again while the user answers and
        // while it is saved, so that it is stored in its own record.
        const int vecchia = griglia_->RigaDiRecord(recordCaricato_);
        if (vecchia >= 0) {
            {
                Operazione op(inOperazione_);
                griglia_->FocalizzaRiga(vecchia);
            }
            if (!ConfermaUscitaElemento())
                return;
            {
                Operazione op(inOperazione_);
                const int nuova = griglia_->RigaDiRecord(record);
                if (nuova >= 0)
                    griglia_->FocalizzaRiga(nuova);
            }
        }
    }
    CaricaFocalizzato();
    if (nuovo_ >= 0 && nuovo_ != griglia_->RecordFocalizzato() && nuovo_ < elenco_.Numero()
        && elenco_.Segnaposto(nuovo_)) {
        // The row added was left blank for another: it was no element, and
        // goes once the click that moved the focus is over.
        const int lasciato = nuovo_;
        nuovo_ = -1;
        QMetaObject::invokeMethod(this, [this, lasciato] { TogliLasciato(lasciato); }, Qt::QueuedConnection);
    }
}

void GestoreElenco::TogliLasciato(int r)
{
    if (r < 0 || r >= elenco_.Numero() || r == nuovo_ || !elenco_.Segnaposto(r)
        || r == griglia_->RecordFocalizzato())
        return;
    int focalizzato = griglia_->RecordFocalizzato();
    {
        Operazione op(inOperazione_);
        const int numero = elenco_.Numero();
        elenco_.Rimuovi(r);
        if (elenco_.Numero() < numero) {
            if (nuovo_ > r)
                --nuovo_;
            if (focalizzato > r)
                --focalizzato;
            griglia_->RimuoviRecord(r);
        }
        RiscriviGriglia();
        const int riga = griglia_->RigaDiRecord(focalizzato);
        if (riga >= 0)
            griglia_->FocalizzaRiga(riga);
    }
    // The panel shows the same element: only its place in the list moved.
    recordCaricato_ = griglia_->RecordFocalizzato();
}

void GestoreElenco::EseguiAttivita(int numero)
{
    // Adding, moving and duplicating leave the element shown: its edits are
    // stored first, through the page's Save.
    if ((numero == PannelloAttivita::Aggiungi || numero == PannelloAttivita::SpostaSu
         || numero == PannelloAttivita::SpostaGiu || numero == PannelloAttivita::Duplica)
        && !ConfermaUscitaElemento())
        return;
    switch (numero) {
    case PannelloAttivita::Aggiungi:
        AggiungiRiga();
        FocusPrimoCampo(true);
        break;
    case PannelloAttivita::Elimina:
        Elimina();
        break;
    case PannelloAttivita::SpostaSu:
        SpostaSu();
        break;
    case PannelloAttivita::SpostaGiu:
        SpostaGiu();
        break;
    case PannelloAttivita::Duplica:
        Duplica();
        // As after "Aggiungi": the keys typed on name the copy, in place of
        // the copied code (or description), wherever the caret was before;
        // the page stays still.
        FocusPrimoCampo(true, true);
        break;
    case PannelloAttivita::Azzera:
        Azzera();
        break;
    default:
        break;
    }
}

bool GestoreElenco::Conferma(const QString& testo, qint16 idOk)
{
    return ModuloC::MostraMessaggio(contesto_, testo, idOk, true, 1) == idOk;
}

void GestoreElenco::AbilitaDettaglio(bool abilitato)
{
    senzaRighe_ = false;
    if (dettaglio_)
        dettaglio_->setEnabled(abilitato);
}

QWidget* GestoreElenco::CampoDiIngresso() const
{
    // Never a list box: the keys typed at once would change a choice the
    // user did not make (a "U" picks "UNI..." as the data origin).
    const auto scrivibile = [](QWidget* w) {
        if (!w || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)
            || qobject_cast<QComboBox*>(w))
            return false;
        const auto* e = qobject_cast<QLineEdit*>(w);
        return !e || !e->isReadOnly();
    };
    if (scrivibile(PrimoCampo))
        return PrimoCampo;
    if (!dettaglio_)
        return nullptr;
    // The page's field is hidden or locked for this element (another data
    // origin): the panel's first text box the user can type into.
    QWidget* w = dettaglio_;
    for (int passi = 0; passi < 10000; ++passi) {
        w = w->nextInFocusChain();
        if (!w || w == dettaglio_)
            break;
        if (qobject_cast<QLineEdit*>(w) && dettaglio_->isAncestorOf(w) && scrivibile(w)
            && !(griglia_ && griglia_->isAncestorOf(w)))
            return w;
    }
    return nullptr;
}

void GestoreElenco::FocusPrimoCampo(bool nuovo, bool senzaScorrere)
{
    QWidget* campo = CampoDiIngresso();
    if (!campo)
        return;
    if (!nuovo)
        PaginaInput::RidaiFuoco(campo);  // no box selects its text for it
    else if (senzaScorrere)
        PaginaInput::FuocoSenzaScorrere(campo);
    else
        campo->setFocus(Qt::OtherFocusReason);
    // A new element's (an added one, a copy): its text selected, what is
    // typed names it in place of the copied text. An element already there
    // (the one shown after a delete) keeps its text, the caret at its end.
    if (auto* testo = qobject_cast<QLineEdit*>(campo)) {
        if (nuovo)
            testo->selectAll();
        else
            testo->end(false);
    }
}

void GestoreElenco::AggiornaDuplica(int r)
{
    if (!pannello_ || !stagioni_ || r < 0)
        return;
    const QString chiave = elenco_.Chiave(r);
    if (chiave.isEmpty() || chiave.size() >= 64)
        pannello_->ImpostaAbilitato(PannelloAttivita::Duplica, false);
    else if (contesto_.CodiceProcedura != QLatin1String("2"))
        pannello_->ImpostaAbilitato(PannelloAttivita::Duplica, true);
}

void GestoreElenco::CaricaFocalizzato()
{
    const int r = griglia_->RecordFocalizzato();
    if (r < 0 || r >= elenco_.Numero())
        return;
    CollegaModifiche();
    modificato_ = false;
    recordCaricato_ = r;
    // A row shown: the commands on its element.
    if (pannello_)
        pannello_->ImpostaSenzaElemento(false);
    {
        const QScopedValueRollback<bool> carica(caricando_, true);
        if (elenco_.Segnaposto(r)) {
            if (AzzeraDettaglio)
                AzzeraDettaglio();
        } else if (CaricaElemento) {
            CaricaElemento(r);
        }
    }
    AggiornaDuplica(r);
    if (RecordCaricato)
        RecordCaricato(ElementoNelPannello());
}

void GestoreElenco::RiscriviRecordGriglia(int r)
{
    if (stagioni_) {
        const bool risc = elenco_.Riscaldamento(r);
        const bool raff = elenco_.Raffrescamento(r);
        const QString tag = TagStagione(risc, raff);
        // A record with neither season (only a file can hold one) keeps its tag.
        if (!tag.isEmpty())
            griglia_->ImpostaTesto(r, 0, tag);
        griglia_->ImpostaSpunta(r, 1, risc);
        griglia_->ImpostaSpunta(r, 2, raff);
    }
    const bool vuoto = elenco_.Segnaposto(r);
    const QStringList celle = vuoto ? QStringList() : elenco_.Celle(r);
    for (int c = celleSpeciali_; c < griglia_->NumeroCelle(); ++c)
        griglia_->ImpostaTesto(r, c, celle.value(c - celleSpeciali_));
}

void GestoreElenco::VisualizzaGriglia()
{
    // Called from outside (a reader filled the records): the panel shows the
    // focused record as it now stands.
    const bool esterno = !inOperazione_;
    // Records filled from outside: the row added is pending only while the
    // user is on it.
    if (esterno && (nuovo_ >= elenco_.Numero() || griglia_->RecordFocalizzato() != nuovo_))
        nuovo_ = -1;
    {
        Operazione op(inOperazione_);
        RiscriviGriglia();
    }
    if (!esterno)
        return;
    if (griglia_->NumeroRighe() > 0) {
        if (senzaRighe_)
            AbilitaDettaglio(true);
        CaricaFocalizzato();
    } else {
        NessunaRiga();
    }
}

void GestoreElenco::RiscriviRighe()
{
    Operazione op(inOperazione_);
    RiscriviGriglia();
}

void GestoreElenco::RiscriviGriglia()
{
    // A long list (a zone of a thousand walls) tells how far it is filled,
    // after the pages filled before it; a short one takes no time.
    const int numero = elenco_.Numero();
    constexpr int kLunga = 100, kPasso = 50;
    std::optional<mAvanzamento::TrattoAvanzamento> tratto;
    const int passi = numero;
    if (std::max(numero, griglia_->NumeroRecord()) >= kLunga)
        tratto.emplace(mAvanzamento::TrattoAvanzamento::DelResto{700});
    int fatti = 0;
    const auto passo = [&] {
        if (tratto && ++fatti % kPasso == 0)
            mAvanzamento::Avanzamento(fatti, passi);
    };
    // The records made or dropped at once: one at a time, each laid the
    // grid out again, and emptying a list of a thousand (a large project
    // closed) took a good part of a second.
    riscrivendo_ = true;
    griglia_->ImpostaNumeroRecord(numero);
    riscrivendo_ = false;
    for (int r = 0; r < numero; ++r) {
        RiscriviRecordGriglia(r);
        passo();
    }
    griglia_->Ripopola();
}

bool GestoreElenco::SpazioPerUnAltro()
{
    if (elenco_.Numero() < ElencoElementi::MassimoElementi)
        return true;
    contesto_.Messaggi().Messaggio(
        QStringLiteral("Impossibile aggiungere l'elemento: l'elenco contiene già %1 elementi, il massimo che un "
                       "elenco del progetto può contenere.")
            .arg(ElencoElementi::MassimoElementi),
        TipoMessaggio::Errore);
    return false;
}

void GestoreElenco::AggiungiRiga()
{
    // The blank record a list ends with (a new list's place holder, or the
    // row added before and still blank) becomes the element added, so that
    // the file holds no empty element before it and no blank rows pile up.
    const int ultimo = elenco_.Numero() - 1;
    const bool riusa = ultimo >= 0 && elenco_.Segnaposto(ultimo);
    if (!riusa && !SpazioPerUnAltro())
        return;
    {
        Operazione op(inOperazione_);
        if (riusa) {
            elenco_.AzzeraRecord(ultimo);
        } else {
            elenco_.Aggiungi();
            griglia_->AggiungiRecord();
        }
        nuovo_ = elenco_.Numero() - 1;
        RiscriviRecordGriglia(nuovo_);
        griglia_->Ripopola();
        if (griglia_->NumeroRighe() > 0) {
            griglia_->FocalizzaRiga(griglia_->NumeroRighe() - 1);
            AbilitaDettaglio(true);
        }
    }
    CaricaFocalizzato();
}

void GestoreElenco::EliminaRigaGriglia(int r, int f)
{
    if (r < 0 || r >= elenco_.Numero())
        return;
    {
        Operazione op(inOperazione_);
        const int numero = elenco_.Numero();
        elenco_.Rimuovi(r);
        if (nuovo_ == r)
            nuovo_ = -1;
        else if (nuovo_ > r && elenco_.Numero() < numero)
            --nuovo_;
        if (griglia_->NumeroRecord() > 1)
            griglia_->RimuoviRecord(r);
        VisualizzaGriglia();
        if (griglia_->NumeroRighe() == 0) {
            NessunaRiga();
            return;
        }
        griglia_->FocalizzaRiga(std::clamp(f - 1, 0, griglia_->NumeroRighe() - 1));
    }
    CaricaFocalizzato();
}

void GestoreElenco::Elimina()
{
    const int f = griglia_->RigaFocalizzata();
    if (f < 0)
        return;
    // The question names the element it deletes: the one the panel and the
    // highlighted row show.
    const int r = griglia_->RecordDiRiga(f);
    if (!Conferma(DomandaSullElemento(TestoElimina, elenco_.Chiave(r)), 11))
        return;
    if (ConsentiEliminazione && !ConsentiEliminazione(r))
        return;
    EliminaRigaGriglia(r, f);
    FocusPrimoCampo(false);
}

void GestoreElenco::SpostaSu()
{
    const int f = griglia_->RigaFocalizzata();
    if (f <= 0 || elenco_.Numero() == 1)
        return;
    {
        Operazione op(inOperazione_);
        const int r = griglia_->RecordDiRiga(f);
        // The neighbouring shown element: hidden ones in between are skipped.
        const int altro = griglia_->RecordDiRiga(f - 1);
        elenco_.Scambia(r, altro);
        if (nuovo_ == r || nuovo_ == altro)
            nuovo_ = nuovo_ == r ? altro : r;
        VisualizzaGriglia();
        griglia_->FocalizzaRiga(f - 1);
    }
    CaricaFocalizzato();
}

void GestoreElenco::SpostaGiu()
{
    const int f = griglia_->RigaFocalizzata();
    if (f < 0 || f >= griglia_->NumeroRighe() - 1)
        return;
    {
        Operazione op(inOperazione_);
        const int r = griglia_->RecordDiRiga(f);
        const int altro = griglia_->RecordDiRiga(f + 1);
        elenco_.Scambia(r, altro);
        if (nuovo_ == r || nuovo_ == altro)
            nuovo_ = nuovo_ == r ? altro : r;
        VisualizzaGriglia();
        griglia_->FocalizzaRiga(f + 1);
    }
    CaricaFocalizzato();
}

void GestoreElenco::Duplica()
{
    const int f = griglia_->RigaFocalizzata();
    if (f < 0)
        return;
    if (!SpazioPerUnAltro())
        return;
    {
        Operazione op(inOperazione_);
        const int r = griglia_->RecordDiRiga(f);
        const int copia = elenco_.Duplica(r);
        if (copia < 0)
            return;
        // A copy of the row just added, still blank, is the row shown now.
        if (r == nuovo_)
            nuovo_ = copia;
        VisualizzaGriglia();
        if (griglia_->NumeroRighe() > 0) {
            griglia_->FocalizzaRiga(griglia_->NumeroRighe() - 1);
            AbilitaDettaglio(true);
        }
    }
    CaricaFocalizzato();
}

void GestoreElenco::Azzera()
{
    if (!Conferma(TestoAzzera, 12))
        return;
    AzzeraElenco();
}

void GestoreElenco::AzzeraElenco()
{
    nuovo_ = -1;
    {
        Operazione op(inOperazione_);
        griglia_->RimuoviTuttiRecord();
        griglia_->AggiungiRecord();
        elenco_.Svuota();
        RiscriviRecordGriglia(0);
        griglia_->Ripopola();
        if (griglia_->NumeroRighe() > 0) {
            griglia_->FocalizzaRiga(0);
            AbilitaDettaglio(true);
        }
    }
    if (griglia_->NumeroRighe() > 0)
        CaricaFocalizzato();
    else
        NessunaRiga();
}

void GestoreElenco::Action(int id, const std::function<QString()>& filtroElementi)
{
    if (id != 0)
        return;
    Action(id, filtroElementi ? filtroElementi() : QStringLiteral("<i> <e>"));
}

void GestoreElenco::Action(int id, const QString& filtroElementi)
{
    if (id != 0)
        return;
    {
        Operazione op(inOperazione_);
        griglia_->ImpostaFiltro(filtroElementi == QLatin1String("<i> <e>") ? QString() : filtroElementi);
        griglia_->Ripopola();
    }
    if (griglia_->NumeroRighe() == 0) {
        NessunaRiga();
        return;
    }
    CaricaFocalizzato();
    AbilitaDettaglio(true);
}

bool GestoreElenco::CompattaZone()
{
    nuovo_ = -1;
    // Nothing dropped (every save and F9 compacts): the grid shows the list
    // already and the row in view stays where the user left it.
    bool vuoti = false;
    for (int r = 0; r < elenco_.Numero() && !vuoti; ++r)
        vuoti = elenco_.Segnaposto(r);
    if (!vuoti && elenco_.Numero() > 0 && griglia_->NumeroRecord() == elenco_.Numero())
        return true;
    {
        Operazione op(inOperazione_);
        elenco_.Compatta();
        griglia_->RimuoviTuttiRecord();
        VisualizzaGriglia();
        if (griglia_->NumeroRighe() > 0)
            griglia_->FocalizzaRiga(0);
    }
    if (griglia_->NumeroRighe() > 0)
        CaricaFocalizzato();
    else
        NessunaRiga();
    return true;
}

bool GestoreElenco::Salva()
{
    const int f = griglia_->RigaFocalizzata();
    // No row (an empty list, or the season filter hides them all): the
    // panel shows no element and holds nothing to store.
    if (f < 0)
        return true;
    if (Applica && !Applica())
        return false;
    const int r = griglia_->RecordDiRiga(f);
    if (!elenco_.Assicura(r))
        return false;
    if (MemorizzaElemento)
        MemorizzaElemento(r);
    if (r == nuovo_ && !elenco_.Segnaposto(r))
        nuovo_ = -1;  // an element now
    {
        Operazione op(inOperazione_);
        VisualizzaGriglia();
        if (griglia_->NumeroRighe() == 0) {
            NessunaRiga();
            return true;
        }
        griglia_->FocalizzaRiga(std::clamp(f, 0, griglia_->NumeroRighe() - 1));
    }
    CaricaFocalizzato();
    // The user's OK hands the caret to the list; a confirmation a command
    // asked for leaves it in the field it is in.
    if (griglia_->Vista()->isVisible() && !inConferma_)
        PaginaInput::FuocoSenzaScorrere(griglia_->Vista());
    return true;
}

void GestoreElenco::Ripristina()
{
    if (griglia_->RigaFocalizzata() < 0) {
        // No element shown: the panel blank and closed again.
        if (griglia_->NumeroRighe() == 0)
            NessunaRiga();
        return;
    }
    CaricaFocalizzato();
    if (griglia_->Vista()->isVisible())
        PaginaInput::FuocoSenzaScorrere(griglia_->Vista());
}

void GestoreElenco::SpuntaRichiesta(int record, int cella, bool spuntata)
{
    if (!stagioni_ || record < 0 || record >= elenco_.Numero() || (cella != 1 && cella != 2))
        return;
    // The panel is shown again once the season is set: what the user typed
    // into it is stored first, as leaving the element stores it; a refusal
    // leaves the tick as it was and the caret on the refused field.
    if (!ConfermaUscitaElemento() || record >= elenco_.Numero())
        return;
    bool risc = griglia_->Spunta(record, 1);
    bool raff = griglia_->Spunta(record, 2);
    (cella == 1 ? risc : raff) = spuntata;
    if (!risc && !raff) {
        // An element counts for at least one season: the box ticks again.
        griglia_->ImpostaSpunta(record, cella, true);
        return;
    }
    {
        Operazione op(inOperazione_);
        griglia_->ImpostaSpunta(record, 1, risc);
        griglia_->ImpostaSpunta(record, 2, raff);
        elenco_.ImpostaStagioni(record, risc, raff);
        griglia_->ImpostaTesto(record, 0, TagStagione(risc, raff));
        const int focalizzato = griglia_->RecordFocalizzato();
        if (focalizzato >= 0 && !elenco_.Segnaposto(focalizzato))
            griglia_->Ripopola();
    }
    if (griglia_->NumeroRighe() == 0) {
        if (AzzeraDettaglio)
            AzzeraDettaglio();
        AbilitaDettaglio(false);
        if (pannello_)
            pannello_->ImpostaSenzaElemento(true);
        return;
    }
    CaricaFocalizzato();
    AbilitaDettaglio(true);
}

bool ConfermaElementoPrimaDelSalvataggio(PaginaInput& pagina, GestoreElenco& gestore)
{
    if (!gestore.ModificheDettaglio())
        return true;
    if (gestore.ConfermaUscitaElemento())
        return true;
    pagina.SetCurrentTabitem();
    return false;
}
