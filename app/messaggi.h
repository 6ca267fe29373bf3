#pragma once
// Messages to the user, headless side.
//
// Every subsystem posts errors, warnings and notes to one message sink; the
// main window's "Messaggi" pane implements it, tests record what is posted.
// Questions that need an answer go through InterfacciaDialoghi, which the
// main window implements with its modal task dialog and tests fake.

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <map>

// Message types: the values of the message-box icon flags.
namespace TipoMessaggio {
constexpr qint16 Errore = 16;
constexpr qint16 Avviso = 48;
constexpr qint16 Informazione = 64;
} // namespace TipoMessaggio

// Icon of a message row: 0 error (type 16), 1 warning (48), 2 information
// (any other type).
int IconaMessaggio(qint16 tipo);
// Types below 48 beep (so errors beep, and so does an odd type such as 32,
// which still shows the information icon).
bool MessaggioConSegnale(qint16 tipo);

class SinkMessaggi
{
public:
    virtual ~SinkMessaggi() = default;
    // Adds a row: the newest message stands first and is the one in view.
    virtual void Messaggio(const QString& testo, qint16 tipo) = 0;
    // Removes every row.
    virtual void ClearReportlist() = 0;
    // A row whose cause the user can mend (a refused field): returns an id to
    // take it back with, 0 when this sink keeps every row.
    virtual qint64 MessaggioRitirabile(const QString& testo, qint16 tipo)
    {
        Messaggio(testo, tipo);
        return 0;
    }
    // The cause is mended: the row of that id goes, if still shown.
    virtual void Ritira(qint64 /*id*/) {}

    // A row about one cause the user can mend, named by a key (the page and
    // the element it is about). Posted again for the same key it takes the
    // place of the row still shown, so the cause stands in the pane once.
    void MessaggioConChiave(const QString& chiave, const QString& testo, qint16 tipo);
    // The cause of that key is mended: its row goes, if still shown.
    void RitiraChiave(const QString& chiave);
    // Every row whose key begins with the prefix (all of a page's).
    void RitiraChiavi(const QString& prefisso);
    // The key a row of that id was posted with; empty when none.
    QString ChiaveDi(qint64 id) const;

protected:
    // The rows are gone: no key names one any more.
    void DimenticaChiavi() { chiavi_.clear(); }

private:
    std::map<QString, qint64> chiavi_;
};

struct RigaMessaggio
{
    QString testo;
    qint16 tipo = TipoMessaggio::Informazione;
    bool operator==(const RigaMessaggio&) const = default;
};

// Keeps the rows in posting order. Used by tests, and by the application
// context until the message pane exists (its rows are then handed over).
// Tests keep every row; the context's, `ritirabili`, lets a row whose cause
// was mended before the pane existed go, as the pane does, and tells the
// key of the others so that the pane can take them back later.
class RegistroMessaggi : public SinkMessaggi
{
public:
    explicit RegistroMessaggi(bool ritirabili = false) : ritirabili_(ritirabili) {}
    void Messaggio(const QString& testo, qint16 tipo) override;
    void ClearReportlist() override;
    qint64 MessaggioRitirabile(const QString& testo, qint16 tipo) override;
    void Ritira(qint64 id) override;
    // The id a row was posted with (0 for a row that cannot be taken back).
    qint64 IdRiga(qsizetype riga) const { return ids_.value(riga); }

    const QList<RigaMessaggio>& Righe() const { return righe_; }
    qsizetype Numero() const { return righe_.size(); }
    // Rows of one type, in posting order.
    QList<QString> Testi(qint16 tipo) const;
    QList<QString> Testi() const;
    // True when some row of that type contains the text.
    bool Contiene(const QString& parte, qint16 tipo) const;

private:
    bool ritirabili_ = false;
    qint64 ultimo_ = 0;
    QList<RigaMessaggio> righe_;
    QList<qint64> ids_; // beside righe_
};

// A modal question: the title, the text (which may hold the dialog's inline
// markup such as "<LineBreak/>" and "<Bold>"), the same text wrapped in the
// dialog's text block, the caller's OK button id, whether an "Annulla" button
// (id IdAnnulla) is added, and the caller's icon number (the input pages pass 1).
struct RichiestaDialogo
{
    QString titolo;
    QString testo;
    QString markup;
    qint16 idOk = 0;
    bool conAnnulla = false;
    qint32 icona = 0;
    // Caption of the OK button; empty gives "OK".
    QString testoOk;
    // A question with buttons of its own (id, caption), in this order; when
    // given they replace the OK and "Annulla" buttons.
    QList<QPair<qint16, QString>> pulsanti;
};

class InterfacciaDialoghi
{
public:
    virtual ~InterfacciaDialoghi() = default;
    // Shows the question modally and returns the id of the pressed button; a
    // dialog closed without a button returns anything but the OK id.
    virtual qint16 MostraDialogo(const RichiestaDialogo& richiesta) = 0;
};

class ContestoApplicazione;

namespace ModuloC {

constexpr qint16 IdAnnulla = 13;

// The text wrapped in the dialog's text block.
QString MarkupDialogo(const QString& testo);

// Asks the question on the main window's dialog (title "BRX 4700") and
// returns the id of the pressed button. Callers compare it with the OK id they
// passed: anything else means no. Without a dialog (headless) the answer is no.
qint16 MostraMessaggio(ContestoApplicazione& contesto, const QString& testo, qint16 idOk,
                       bool conAnnulla, qint32 icona, const QString& testoOk = {});

// What the user chose about unsaved edits before leaving them.
enum class SceltaModifiche { Salva, NonSalvare, Annulla };
// Asks "Salva / Non salvare / Annulla" about the edits the text describes;
// without a dialog (headless) the answer is Annulla, so nothing is lost.
SceltaModifiche ChiediSalvataggioModifiche(ContestoApplicazione& contesto, const QString& testo);

// Asks "Sì / No"; true for "Sì". Without a dialog (headless) the answer is
// "No", so nothing typed is dropped.
bool ChiediSiNo(ContestoApplicazione& contesto, const QString& testo);

} // namespace ModuloC

namespace ModuloB {

// The same question (title "BRX4700") on the given dialog, or on the main
// window's when none is given.
qint16 MostraDialogoConferma(ContestoApplicazione& contesto, const QString& testo, qint16 idOk,
                             bool conAnnulla, qint32 icona, InterfacciaDialoghi* dialogo = nullptr);

} // namespace ModuloB

namespace mGlobalFunctions {

// The standard message of a code (1 to 13) with "%1" to "%4" replaced,
// everywhere they occur, by the values in that position; code 5 and any
// unknown code give an empty text.
QString TestoMessaggioStandard(qint32 codice, const QList<QString>& valori = {});

// Posts the standard message of the code as an error.
void MostraMessaggioStandard(SinkMessaggi& sink, qint32 codice, const QString& valore1 = {},
                             const QString& valore2 = {}, const QString& valore3 = {},
                             const QString& valore4 = {});
void MostraMessaggioStandard(ContestoApplicazione& contesto, qint32 codice,
                             const QString& valore1 = {}, const QString& valore2 = {},
                             const QString& valore3 = {}, const QString& valore4 = {});

} // namespace mGlobalFunctions
