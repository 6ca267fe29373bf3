#pragma once
// What the user typed on a page is not lost to a choice made below it without
// a word. A choice in one of the page's lists whose reaction empties or
// replaces a value the user typed asks first ("Sì" / "No"); on "No" the list
// goes back to its previous entry and every field, list and tick of the page
// to what it held before the choice. A choice the program makes (a page
// filling its fields, a reset) is not asked about.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ComboScelta;
class ContestoApplicazione;
class QLineEdit;
class QWidget;

class GuardiaScelte : public QObject
{
    Q_OBJECT
public:
    // `didascalia` names a field in the question (the page's caption look-up).
    GuardiaScelte(ContestoApplicazione& contesto, QWidget* pagina,
                  std::function<QString(const QWidget*)> didascalia);

    // Watches the page's text boxes and lists as they are now (call once the
    // page is built; a page that builds more later calls it again).
    void Sorveglia();

    // True when the box holds what the user typed in it (the same number, for
    // a number box the page wrote again in its own format).
    bool Digitato(const QLineEdit* casella) const;

    // The question asked before a choice drops typed values: the list's
    // caption, the chosen entry and the fields with the values they hold.
    static QString Domanda(const QString& lista, const QString& scelta, const QStringList& campi);

private:
    void Scelta(ComboScelta* lista, int nuovo, int vecchio, const std::function<void()>& reazione);
    // The typed value as written, or the number for a number box.
    static bool StessoValore(const QLineEdit* casella, const QString& prima, const QString& ora);

    ContestoApplicazione& contesto_;
    QWidget* pagina_;
    std::function<QString(const QWidget*)> didascalia_;
    QHash<const QLineEdit*, QString> digitati_;
    QHash<const QObject*, bool> osservati_;
    bool occupata_ = false;
};
