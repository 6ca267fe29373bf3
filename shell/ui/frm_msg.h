#pragma once
// The "Messaggi" pane: the rows of every error, warning and note that the
// program posts, the newest first and in view; errors beep.

#include "app/messaggi.h"

#include <QWidget>

class QTreeWidget;
class QMenu;

class frmMSG : public QWidget, public SinkMessaggi
{
    Q_OBJECT
public:
    explicit frmMSG(QWidget* parent = nullptr);

    void Messaggio(const QString& testo, qint16 tipo) override;
    void ClearReportlist() override;
    qint64 MessaggioRitirabile(const QString& testo, qint16 tipo) override;
    void Ritira(qint64 id) override;

    // Rows shown, the newest first.
    int NumeroRighe() const;
    QString TestoRiga(int riga) const;
    // 0 error, 1 warning, 2 information.
    int IconaRiga(int riga) const;
    // Beeps sounded since the pane was made (errors and odd types below 48).
    int NumeroSegnali() const { return segnali_; }
    // The rows with their types, the oldest first; put back without a beep
    // (the start-up's notes outlive the reset of the first new project).
    QList<RigaMessaggio> Righe() const;
    void Ripristina(const QList<RigaMessaggio>& righe);
    // The pane's context menu, with "Elimina messaggi" (command 401).
    QMenu* MenuContestuale() const { return menu_; }

signals:
    // "Elimina messaggi" was chosen: the dispatcher runs command 401.
    void EliminaMessaggiRichiesto();

private:
    void AggiungiRiga(const QString& testo, qint16 tipo);

    QTreeWidget* elenco_ = nullptr;
    QMenu* menu_ = nullptr;
    int progressivo_ = 0;
    // Ids of rows that can be taken back; never reset, so that an id kept
    // across "Elimina messaggi" cannot take a newer row.
    qint64 ritirabili_ = 0;
    int segnali_ = 0;
};
