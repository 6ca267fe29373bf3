#pragma once

// The program's guide: HTML pages compiled into a Qt Help collection at
// build time, read through one QHelpEngine for the whole program. The Help
// pane and the guide window (contents, index, full-text search) show the
// same pages.

#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QHelpEngine;
class QTabWidget;
class QLineEdit;

namespace mGuida {

// File name of the collection beside the data ("Guida/brx4700.qhc").
QString FileCollezione(const QString& cartellaDati);

// The engine of the guide, opened on first use from a private copy of the
// collection (its full-text index is written beside it). Null when no
// collection is installed.
QHelpEngine* Motore(const QString& cartellaDati);

// The address of a page by its file name, matched without regard to case
// (the commands ask for "schedafabbisogno.html" and "SchedaFabbisogno.html"
// alike); empty when the guide has no such page.
QUrl UrlPagina(const QString& cartellaDati, const QString& pagina);

// File names of every page in the compiled guide.
QStringList Pagine(const QString& cartellaDati);

} // namespace mGuida

// A text browser that reads its pages, images and style sheet from the guide.
class BrowserGuida : public QTextBrowser
{
    Q_OBJECT
public:
    explicit BrowserGuida(QString cartellaDati, QWidget* parent = nullptr);
    QVariant loadResource(int tipo, const QUrl& nome) override;

private:
    QString cartellaDati_;
};

// The guide window: contents, index and search beside the page.
class frmGuida : public QWidget
{
    Q_OBJECT
public:
    explicit frmGuida(const QString& cartellaDati, QWidget* parent = nullptr);

    void MostraContenuti();
    void MostraRicerca(const QString& testo = QString());
    // Shows a page by its file name; false when the guide lacks it.
    bool MostraPagina(const QString& pagina);

    BrowserGuida* Browser() const { return browser_; }
    QTabWidget* Schede() const { return schede_; }

private:
    QString cartellaDati_;
    QHelpEngine* motore_ = nullptr;
    QTabWidget* schede_ = nullptr;
    BrowserGuida* browser_ = nullptr;
    QLineEdit* filtroIndice_ = nullptr;
};

namespace mGuida {
// The program's one guide window, created on first use as a window of its
// own owned by the main window (it goes with it).
frmGuida* Finestra(const QString& cartellaDati, QWidget* proprietario = nullptr);
} // namespace mGuida
