#pragma once
// Standard-table pickers: a table of a technical standard shown in a small
// window; the user clicks a value, the window closes and the value goes back
// to the page that opened it. Tables are rich-text files (the HTML subset
// that Qt renders) in the "Prospetti" folder of the installed data.
//
// Picker-file format:
//  - value tables (frmMarkup, usually ".txt"): an HTML fragment whose
//    clickable values are links <a href="valore:TEXT">; TEXT (percent-encoded
//    where a URL needs it) is returned unchanged, so it may hold several
//    fields separated by "?vlx?": the first is the value for the target field,
//    the others are read by the page (an entry of a related list, say);
//  - numbered tables (frmProspettoHTML, ".htm"): an HTML page whose
//    clickable cells are links <a href="clic:N">, N a whole number; the page's
//    <title> becomes the window caption;
//  - "file://name" references (pictures) resolve in the tables folder;
//  - a picture of a value table may carry an image map (<img usemap="#m">
//    with <map name="m"><area shape="rect" coords="x1,y1,x2,y2"
//    href="valore:TEXT"></map>, coordinates in the picture's shown pixels):
//    a click inside an area returns its value, as its link would.
// Files are UTF-8.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>

class ContestoApplicazione;
class QTextBrowser;

// The value text carried by a "valore:" link; nothing for any other link.
std::optional<QString> ValoreCollegamento(const QUrl& url);
// The number carried by a "clic:" link; nothing for any other link or a
// number that is not a 16-bit whole number.
std::optional<int> NumeroCollegamento(const QUrl& url);

// Closes without a result on Esc or when another window takes over.
class FinestraProspetto : public QWidget
{
    Q_OBJECT
public:
    explicit FinestraProspetto(QWidget* parent = nullptr);
    QTextBrowser* Browser() const { return browser_; }
    // Shown modeless; with an owner the window stays over it.
    void Mostra(QWidget* proprietario = nullptr);
    // The window fitted to its table.
    void AdattaAlContenuto();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool event(QEvent* evento) override;

    QTextBrowser* browser_ = nullptr;
    bool staChiudendo_ = false;
};

// Value tables (frmMarkup).
class frmMarkup : public FinestraProspetto
{
    Q_OBJECT
public:
    explicit frmMarkup(QWidget* parent = nullptr);

    // The field that receives the value; handed back with the result.
    QPointer<QObject> NomeRis;
    void setNomeRisultato(QObject* destinazione) { NomeRis = destinazione; }

    void setTestoMarkup(const QString& testo);
    QString TestoMarkup() const;
    void setCaptionForm(const QString& caption);

    // A value link was clicked: the result goes back once and the window closes.
    void HyperClick(const QString& valore);
    // The value of the image-map area under a point of the browser's
    // viewport; nothing outside every area.
    std::optional<QString> ValoreInPunto(const QPoint& punto) const;

    QString risultato;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    struct Area
    {
        QRect rettangolo;
        QString valore;
    };
    // The areas of each picture that has a map, by the picture's name.
    QHash<QString, QList<Area>> aree_;

signals:
    void RitornaRisultato(QObject* NomeRisultato, const QString& risultato);
};

// Numbered tables (frmProspettoHTML).
class frmProspettoHTML : public FinestraProspetto
{
    Q_OBJECT
public:
    explicit frmProspettoHTML(QWidget* parent = nullptr);

    // Full path of the page; an empty or missing file shows an empty window.
    QString filename;
    // Loads `filename` (caption from its title) and shows the window.
    void Carica();

    // A numbered link was clicked: OnClick once, then the window closes.
    void ClickAction(int valore);

signals:
    void OnClick(int valore);
};

namespace mGlobalFunctions {

// Loads the value table `nome` of the tables folder into the picker and shows
// it modeless (modal with the second form). A missing file posts the note
// "Impossibile visualizzare prospetto mancante!" and shows nothing (false).
bool MostraProspetto(ContestoApplicazione& contesto, frmMarkup& prospetto, const QString& nome,
                     const QString& caption);

// The numbered table `nome` of the tables folder in the picker, modeless over
// the owner.
void MostraProspettoHTML(ContestoApplicazione& contesto, frmProspettoHTML& prospetto, const QString& nome,
                         QWidget* proprietario);

} // namespace mGlobalFunctions
