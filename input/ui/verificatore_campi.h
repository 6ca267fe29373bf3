#pragma once
// The field checker of an input page. Each field has one rule; the checker
// runs it when the focus leaves the field, and a page's Apply walks its
// fields in a fixed order, stopping at the first invalid one, so that one
// Apply posts one message.
//
// When the focus leaves a field, its rule runs only when the user leaves it for
// another field of the page (with the mouse, Tab, Shift+Tab or a shortcut):
// never while a popup, a completer or a menu is open, when a dialog or another
// window takes the focus, when the program moves the focus, or when a click
// takes the focus outside the page. Tab and Shift+Tab leave a field wherever
// they lead, also out of a page's or a panel's last field. Only fields the user worked in are checked that way:
// entered with the keyboard (Tab, Shift+Tab, a shortcut) or changed by the
// user; a field the program focused and the user left untouched is not
// (Apply checks it). A field that passes is no longer counted as worked in.
//
// Rules:
//  - a disabled field is valid, whatever it holds, and no rule runs;
//  - a field without a rule is valid;
//  - an invalid field posts its message as an error and is marked (its
//    background turns ColoreNonValido) until it passes or its content
//    changes. Left by the user, it lets the focus go where the user sent it:
//    the keys typed next land there. Apply (and a check the page asks for)
//    also brings the page forward and focuses the field when it is visible,
//    so OK and the calculation take the user to it. A standard message is preceded
//    by the field's caption ("Regione: dato obbligatorio. Non è possibile
//    proseguire."); the page's own texts are posted as written. Once the
//    field passes its check, its messages are taken out of the pane.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ContestoApplicazione;
class QFocusEvent;
class QWidget;

// What a rule decided.
struct EsitoCampo
{
    bool Valido = true;
    qint32 Codice = 0;          // standard message (1, 2, 3, ...); 0: own text or none
    QStringList Valori;         // "%1", "%2"... of the standard message
    QString Testo;              // the page's own message, when Codice is 0
    bool PortaAvanti = true;    // bring the page forward and focus the field
    QWidget* Fuoco = nullptr;   // the widget to focus instead of the field

    static EsitoCampo Ok() { return {}; }
    static EsitoCampo Standard(qint32 codice, QStringList valori = {})
    {
        EsitoCampo e;
        e.Valido = false;
        e.Codice = codice;
        e.Valori = std::move(valori);
        return e;
    }
    static EsitoCampo Proprio(QString testo, bool portaAvanti = true)
    {
        EsitoCampo e;
        e.Valido = false;
        e.Testo = std::move(testo);
        e.PortaAvanti = portaAvanti;
        return e;
    }
};

using RegolaCampo = std::function<EsitoCampo()>;

class VerificatoreCampi : public QObject
{
    Q_OBJECT
public:
    VerificatoreCampi(ContestoApplicazione& contesto, QObject* parent = nullptr);
    ~VerificatoreCampi() override;

    // The field's rule. With `allaUscita` the rule runs when the focus leaves
    // the field (an invalid one is marked); `dopoUscita` runs after
    // that check whatever its result (a box formatted again, for instance).
    void Regola(QWidget* campo, RegolaCampo regola, bool allaUscita = true,
                std::function<void()> dopoUscita = {});

    // The caption that names the field in messages. Without one, the text of
    // the label whose buddy is the field, else its accessible name, else the
    // label laid out just before it on its line (grid row or row of widgets);
    // "" when none is found.
    void Didascalia(QWidget* campo, const QString& testo);
    QString DidascaliaDi(const QWidget* campo) const;
    // Posts the standard message of the code as an error, named after the
    // field (for the checks a page makes outside a rule).
    void Segnala(const QWidget* campo, qint32 codice, const QStringList& valori = {});
    // The standard message of a code preceded by the caption (none: as is).
    static QString TestoConDidascalia(const QString& didascalia, qint32 codice, const QStringList& valori = {});

    // The page brought forward (SetCurrentTabitem).
    std::function<void()> PortaAvanti;

    // True when the field is invalid (the message is posted, the page brought
    // forward and the field focused when visible). `ancheDisabilitato` checks
    // a disabled field too (the climate page after an import).
    bool ValidateField(QWidget* campo, bool ancheDisabilitato = false);
    // The Apply walk: True when every enabled field of the list is valid;
    // stops at the first invalid one.
    bool Verifica(const QList<QWidget*>& ordine);

    // Every message of the checker's fields taken out of the pane and every
    // mark cleared: the fields no longer count (their method or page was left).
    void RitiraTutti();
    // The same for one field: what its message said no longer holds (the
    // value it was about has been replaced by the program).
    void Ritira(QWidget* campo);

    // The fields refused since the record was shown and not passed since,
    // checked again in the order they were refused: false at the first one
    // still refused (its message posted again, the page brought forward and
    // the caret on it). A field that now passes, or is no longer enabled,
    // stops counting. With `salvo`, the fields under that part are left
    // out (a list's panel, which its own check takes).
    bool RicontrollaRifiutati(const QWidget* salvo = nullptr);
    // True when some living checker holds a refusal: without one, nothing is
    // to be checked again, and a command need not look for the checkers of
    // every page made (thousands of widgets with all the pages visited).
    static bool QualcunoRifiutato();
    // Every checker alive, in the order made: a page finds its panels'
    // among them without walking its widgets.
    static const std::vector<VerificatoreCampi*>& Vivi();
    // The field the last refusal took the caret to (null: none).
    QWidget* UltimoRifiutato() const { return ultimoFuoco_; }
    // A record shown anew: no refusal of the one before stands. With
    // `parte`, only the record's part shown anew: the fields under it.
    void DimenticaRifiutati(const QWidget* parte = nullptr);
    // The fields that have a rule, in no particular order.
    QList<QWidget*> CampiConRegola() const;

    // Rules are not run at focus changes while set (the page fills its
    // fields, a dialog is shown...).
    void Sospendi(bool sospeso) { sospeso_ = sospeso; }

    // True when the field was refused and has not changed since.
    static bool NonValido(const QWidget* campo);
    // The background of a refused field.
    static inline const QColor ColoreNonValido{255, 205, 205};

    // Widgets that do not cause validation when they take the focus (the
    // Save and Restore buttons, which run their own walk or discard edits).
    static void SenzaConvalida(QWidget* widget);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    struct Voce
    {
        RegolaCampo regola;
        bool allaUscita = true;
        std::function<void()> dopoUscita;
    };
    bool Controlla(QWidget* campo, bool daUscita, bool ancheDisabilitato = false);
    // True when the focus, leaving the field, went to another field of the page.
    bool UscitaVersoLaPagina(QWidget* campo, const QFocusEvent& evento) const;
    void SegnaToccato(const QObject* campo) { toccati_.insert(campo); }
    // Marks the field refused, or clears the mark (its own palette back).
    void Segna(QWidget* campo, bool nonValido);
    // Takes the field's standing message out of the pane.
    void RitiraMessaggio(const QObject* campo);
    QWidget* ultimoFuoco_ = nullptr;

    ContestoApplicazione& contesto_;
    std::unordered_map<const QObject*, Voce> regole_;
    std::unordered_map<const QObject*, QString> didascalie_;
    std::unordered_set<const QObject*> toccati_;
    std::unordered_map<const QObject*, std::optional<QPalette>> palette_;
    std::unordered_set<const QObject*> osservati_;
    // The pane's rows of each refused field's messages, taken back once the
    // field passes its check.
    std::unordered_map<const QObject*, std::vector<qint64>> messaggi_;
    // The fields refused and not passed since, in the order refused.
    std::vector<const QObject*> rifiutati_;
    bool sospeso_ = false;
};
