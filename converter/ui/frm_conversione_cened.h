#pragma once
// The converter's window: takes a project (from the command line or an open
// dialog), converts it at once, lists the warnings, and writes the CENED+
// document where the user chooses.

#include "converter/conversione.h"

#include <QListWidget>
#include <QMainWindow>

#include <functional>

class QCoreApplication;
class QLabel;
class QPushButton;

// Installs Qt's Italian texts (qtbase_it from Qt's translations folder), so
// the file dialogs and the system's reasons read as the main program's do;
// false when they are not installed. Once per application.
bool CaricaTraduzioniQtConvertitore(QCoreApplication& applicazione);

// The warnings list; shows a placeholder text while it has no rows.
class ListaAvvisi : public QListWidget
{
public:
    explicit ListaAvvisi(QWidget* parent = nullptr);
    QString TestoSegnaposto() const { return QStringLiteral("Nessun avviso da visualizzare."); }

protected:
    void paintEvent(QPaintEvent* evento) override;
};

class frmConversioneCened : public QMainWindow
{
    Q_OBJECT
public:
    // `argomento`: the command line's project path, double quotes anywhere
    // in it are dropped; empty when the user is to choose the project. A
    // given project is converted before the window is shown.
    explicit frmConversioneCened(const QString& argomento = QString(), QWidget* parent = nullptr);

    // The dialogs, replaceable by tests. Each gives the chosen path, or an
    // empty text when the user cancelled.
    std::function<QString()> ChiediProgetto;
    std::function<QString(const QString& proposto)> ChiediFileCened;
    // Asks whether the existing file may be replaced; true for yes.
    std::function<bool(const QString& percorso)> ConfermaSostituzione;
    // Shows an error the user must read.
    std::function<void(const QString& testo)> MostraErrore;
    // Opens the guide; false when it could not be opened.
    std::function<bool(const QString& percorso)> ApriDocumento;

    // The save name proposed for the current project: its name + "_cened".
    QString NomeProposto() const;
    // The guide's path: db/Conversione_CENED.pdf beside the program, else in
    // the installed data folder; empty when neither exists.
    static QString PercorsoGuida();
    // Where the Guida button looks for the guide; unset: PercorsoGuida.
    std::function<QString()> CercaGuida;
    // Places the window in the middle of its screen.
    void CentraSulloSchermo();

    QString PercorsoFile;
    QString NomeFile;
    // The project the document on hand was converted from: never written over.
    QString ProgettoConvertito;
    mConversione::Conversione Stato;

    QLabel* lblDescrizione = nullptr;
    QPushButton* btnApri = nullptr;
    QPushButton* btnSalva = nullptr;
    QPushButton* btnGuida = nullptr;
    ListaAvvisi* ReportControl = nullptr;

public:
    void btnApri_Click();
    void btnImporta_Click();
    void btnSalva_Click();
    void btnGuida_Click();

private:
    void MostraAvvisi(const QStringList& avvisi);
};
