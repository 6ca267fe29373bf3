#pragma once
// What the user typed on a page is not lost to a choice made below it without
// a word. A choice in one of the page's lists, or a tick set or taken away
// (check box, radio button, frame with a check), whose reaction empties or
// replaces a value the user typed asks first ("Sì" / "No"); on "No" the list
// or tick goes back to what it was and every field, list and tick of the page
// to what it held before the choice. A choice the program makes (a page
// filling its fields, a reset) is not asked about; a tick that only hides or
// disables fields whose values stay is not either.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ComboScelta;
class ContestoApplicazione;
class QEvent;
class QLineEdit;
class QWidget;

class GuardiaScelte : public QObject
{
    Q_OBJECT
public:
    // `didascalia` names a field in the question (the page's caption look-up).
    GuardiaScelte(ContestoApplicazione& contesto, QWidget* pagina,
                  std::function<QString(const QWidget*)> didascalia);

    // Watches the page's text boxes, lists and ticks as they are now (call once the
    // page is built; a page that builds more later calls it again).
    void Sorveglia();

    // True when the box holds what the user typed in it (the same number, for
    // a number box the page wrote again in its own format).
    bool Digitato(const QLineEdit* casella) const;

    // The question asked before a choice drops typed values: the list's
    // caption, the chosen entry and the fields with the values they hold.
    static QString Domanda(const QString& lista, const QString& scelta, const QStringList& campi);

protected:
    // A click or key on a tick is delivered inside the guard, which compares
    // the page before and after it.
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // Every field, list and tick of the page as it is.
    struct Fotografia;
    Fotografia Scatta() const;
    // Puts back `primo` first (its reaction arranges the page again), then
    // every list, tick and text.
    static void Ripristina(const Fotografia& f, const QObject* primo);
    // The boxes that hold a value the user typed.
    QList<QLineEdit*> Digitate() const;
    // The typed boxes that no longer hold their value, named for the question.
    QStringList Persi(const QList<QLineEdit*>& digitate, QList<const QLineEdit*>& cambiate) const;
    // Asks about the values lost; true when the user lets them go.
    bool Conferma(const QString& nome, const QString& scelta, const QStringList& persi,
                  const QList<const QLineEdit*>& cambiate);
    void Spunta(QWidget* spunta, QEvent* evento, const QList<QLineEdit*>& digitate);
    void Scelta(ComboScelta* lista, int nuovo, int vecchio, const std::function<void()>& reazione);
    // The typed value as written, or the number for a number box.
    static bool StessoValore(const QLineEdit* casella, const QString& prima, const QString& ora);

    ContestoApplicazione& contesto_;
    QWidget* pagina_;
    std::function<QString(const QWidget*)> didascalia_;
    QHash<const QLineEdit*, QString> digitati_;
    QHash<const QObject*, bool> osservati_;
    bool occupata_ = false;
    const QObject* inoltro_ = nullptr;  // the tick whose event the guard is delivering
};
