#pragma once
// A small formatting bar bound to a rich-text editor: font, size, bold,
// italic, underline and the four paragraph alignments, applied to the
// selection of the addressed part and kept in step with the caret.

#include <QToolBar>

class QComboBox;
class QFontComboBox;

namespace brx::report {

class DocumentoTestoRicco;

class BarraFormato : public QToolBar
{
    Q_OBJECT
public:
    explicit BarraFormato(DocumentoTestoRicco& documento, QWidget* genitore = nullptr);
    // Shows the caret's formats.
    void Aggiorna();
    QAction* Azione(const QString& nome) const;

private:
    DocumentoTestoRicco& documento_;
    QFontComboBox* font_ = nullptr;
    QComboBox* punti_ = nullptr;
    bool aggiornando_ = false;
};

} // namespace brx::report
