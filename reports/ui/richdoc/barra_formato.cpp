/*
 * Builds a toolbar that writes formats into the addressed part of a rich-text document and shows
 * the formats at its caret. The combo boxes and buttons call the document's setters. The
 * document's two caret signals, and each button press, lead to Aggiorna, which reads the formats
 * back into the controls. Filling the combo boxes fires the same signals as a choice of the user,
 * so a flag raised during the refresh keeps it from being applied to the text. Edits go through
 * only while the document's edit mode is 0.
 */
#include "reports/ui/richdoc/barra_formato.h"

#include "reports/ui/richdoc/documento_testo_ricco.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>

namespace brx::report {

// The document is held by reference and must outlive the bar.
BarraFormato::BarraFormato(DocumentoTestoRicco& documento, QWidget* genitore)
    : QToolBar(genitore), documento_(documento)
{
    setObjectName(QStringLiteral("ButtonBar"));
    setIconSize(QSize(16, 16));
    font_ = new QFontComboBox(this);
    font_->setMaximumWidth(180);
    addWidget(font_);
    punti_ = new QComboBox(this);
    punti_->setEditable(true);
    for (int p : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72})
        punti_->addItem(QString::number(p));
    punti_->setMaximumWidth(60);
    addWidget(punti_);
    addSeparator();

    const auto voce = [this](const QString& nome, const QString& testo, const QString& suggerimento,
                             const std::function<void()>& azione) {
        QAction* a = addAction(testo);
        a->setObjectName(nome);
        a->setToolTip(suggerimento);
        // Aggiorna runs even when the edit is refused: a checkable button toggles itself on the
        // click, and the refresh puts it back to what the text says.
        connect(a, &QAction::triggered, this, [this, azione] {
            if (!aggiornando_ && documento_.EditMode() == 0)
                azione();
            Aggiorna();
        });
        return a;
    };
    QAction* g = voce(QStringLiteral("grassetto"), QStringLiteral("G"), QStringLiteral("Grassetto"),
                      [this] { documento_.SetSelectionBold(!documento_.SelectionBold()); });
    QFont f = font();
    f.setBold(true);
    g->setFont(f);
    QAction* c = voce(QStringLiteral("corsivo"), QStringLiteral("C"), QStringLiteral("Corsivo"),
                      [this] { documento_.SetSelectionItalic(!documento_.SelectionItalic()); });
    f = font();
    f.setItalic(true);
    c->setFont(f);
    QAction* s = voce(QStringLiteral("sottolineato"), QStringLiteral("S"), QStringLiteral("Sottolineato"),
                      [this] { documento_.SetSelectionUnderline(!documento_.SelectionUnderline()); });
    f = font();
    f.setUnderline(true);
    s->setFont(f);
    for (QAction* a : {g, c, s})
        a->setCheckable(true);
    addSeparator();
    // The last value is the code SetParagraphAlignment takes (1 is right, 2 is centre), so the
    // order of the buttons is not the order of the codes.
    const struct { const char* nome; const char* testo; const char* suggerimento; int allineamento; } allinea[] = {
        {"sinistra", "\u2190", "Allinea a sinistra", 0},
        {"centro", "\u2194", "Centra", 2},
        {"destra", "\u2192", "Allinea a destra", 1},
        {"giustifica", "\u2261", "Giustifica", 3},
    };
    for (const auto& a : allinea) {
        const int valore = a.allineamento;
        QAction* azione = voce(QString::fromLatin1(a.nome), QString::fromUtf8(a.testo), QString::fromUtf8(a.suggerimento),
                               [this, valore] { documento_.SetParagraphAlignment(valore); });
        azione->setCheckable(true);
    }

    connect(font_, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        if (!aggiornando_ && documento_.EditMode() == 0)
            documento_.SetSelectionFontName(f.family());
    });
    // An editable box reports each keystroke: typing 12 applies 1 and then 12. Text that is not a
    // whole number from 1 to 200 changes nothing.
    connect(punti_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        bool ok = false;
        const int p = t.toInt(&ok);
        if (!aggiornando_ && ok && p > 0 && p <= 200 && documento_.EditMode() == 0)
            documento_.SetSelectionFontSize(p);
    });
    connect(&documento_, &DocumentoTestoRicco::CursoreSpostato, this, &BarraFormato::Aggiorna);
    connect(&documento_, &DocumentoTestoRicco::CursoreImpostato, this, &BarraFormato::Aggiorna);
    Aggiorna();
}

// Null for an unknown name. Aggiorna uses the result directly, so the names there must be those
// the constructor gives.
QAction* BarraFormato::Azione(const QString& nome) const
{
    for (QAction* a : actions())
        if (a->objectName() == nome)
            return a;
    return nullptr;
}

void BarraFormato::Aggiorna()
{
    // Without the flag, a caret move onto a selection of mixed fonts would give all of it the one
    // font shown.
    aggiornando_ = true;
    font_->setCurrentFont(QFont(documento_.SelectionFontName()));
    punti_->setCurrentText(QString::number(documento_.SelectionFontSize()));
    Azione(QStringLiteral("grassetto"))->setChecked(documento_.SelectionBold());
    Azione(QStringLiteral("corsivo"))->setChecked(documento_.SelectionItalic());
    Azione(QStringLiteral("sottolineato"))->setChecked(documento_.SelectionUnderline());
    const int a = documento_.ParagraphAlignment();
    Azione(QStringLiteral("sinistra"))->setChecked(a == 0);
    Azione(QStringLiteral("destra"))->setChecked(a == 1);
    Azione(QStringLiteral("centro"))->setChecked(a == 2);
    Azione(QStringLiteral("giustifica"))->setChecked(a == 3);
    aggiornando_ = false;
}

} // namespace brx::report
