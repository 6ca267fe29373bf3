#pragma once
// The update check: the version file is read from the update server
// without blocking the window, with a time-out; the result is shown when
// the read ends or fails.

#include "shell/verifica_aggiornamenti.h"

#include <QDialog>
#include <QUrl>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;
class QTimer;

class frmCheckVersion : public QDialog
{
    Q_OBJECT
public:
    frmCheckVersion(const QUrl& indirizzo, QWidget* parent = nullptr, int tempoMassimoMs = 10000);
    ~frmCheckVersion() override;

    // Starts the read (the window runs it when it is shown).
    void VerificaAggiornamenti();
    bool InCorso() const { return risposta_ != nullptr; }
    QString VersioneDisponibile() const;
    QString Risultato() const { return risultato_; }
    QTextBrowser* Browser() const { return wb; }

signals:
    void VerificaConclusa();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Concludi(const mAggiornamenti::FileVersione& file);

    QUrl indirizzo_;
    int tempoMassimoMs_;
    QNetworkAccessManager* rete_ = nullptr;
    QNetworkReply* risposta_ = nullptr;
    QTimer* timer_ = nullptr;
    bool avviata_ = false;
    QString risultato_;
    QLabel* lblVersioneInstallata = nullptr;
    QLabel* lblVersioneDisponibile = nullptr;
    QTextBrowser* wb = nullptr;
};
