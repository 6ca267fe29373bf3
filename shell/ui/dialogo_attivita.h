#pragma once
// The main window's task dialog: questions and notices with the dialog's
// markup, the caller's buttons and icon; it implements the questions of the
// core (InterfacciaDialoghi). Tests answer in place of the user through
// ImpostaRisponditore.

#include "app/messaggi.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QWidget;

// One question as shown: title, markup, icon number, buttons (id, caption).
struct DomandaDialogo {
    QString titolo;
    QString markup;
    qint32 icona = 0;
    QList<QPair<qint16, QString>> pulsanti;
};

class DialogoAttivita : public InterfacciaDialoghi
{
public:
    // Ids of the save prompt's buttons.
    static constexpr qint16 IdSi = 6;
    static constexpr qint16 IdNo = 7;
    static constexpr qint16 IdAnnulla = 2;
    // Returned when the dialog is closed without a button.
    static constexpr qint16 IdChiuso = -1;

    explicit DialogoAttivita(QWidget* finestra = nullptr) : finestra_(finestra) {}

    qint16 MostraDialogo(const RichiestaDialogo& richiesta) override;
    // Any question: the id of the pressed button, IdChiuso when closed.
    qint16 Chiedi(const DomandaDialogo& domanda);
    // A notice with the single button "OK".
    void Avvisa(const QString& titolo, const QString& testo, qint32 icona);

    // The id of the button last pressed.
    qint16 RispostaTaskDialog() const { return risposta_; }
    // Replaces the user: the function answers every question (tests).
    void ImpostaRisponditore(std::function<qint16(const DomandaDialogo&)> risponditore)
    {
        risponditore_ = std::move(risponditore);
    }
    // Called after each dialog, to give the keyboard back to the workspace.
    std::function<void()> DopoDialogo;

private:
    QWidget* finestra_;
    qint16 risposta_ = 0;
    std::function<qint16(const DomandaDialogo&)> risponditore_;
};
