#pragma once
// A choice list: the user picks an entry and cannot type. The list's reaction
// runs whenever its selection changes, whether the user or the program changed
// it (by index, by name, by refilling), never when it stays the same.

#include <QComboBox>

#include <functional>

class ComboScelta : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboScelta(QWidget* parent = nullptr);

    // The reaction to a change of selection (index, -1 for none).
    void ImpostaReazione(std::function<void(int)> reazione);

    // Empties the list and fills it, nothing selected; the reaction runs once
    // when an entry was selected before (not at all with `notifica` false).
    void Riempi(const QStringList& voci);
    // The same with item data.
    void Riempi(const QStringList& voci, const QList<QVariant>& dati, bool notifica = true);
    // Empties the list (the reaction runs when something was selected).
    void Svuota();

    // Selects the entry of that name, letter case ignored; none when no entry
    // has it. Returns the new index.
    int ImpostaTesto(const QString& testo);
    // Selects the entry whose item data is the number; unchanged when none is
    // (ModuloA.SelezionaItemData).
    bool SelezionaItemData(int dato);
    // No selection (mCommonForm.AzzeraSelezione).
    void AzzeraSelezione() { setCurrentIndex(-1); }
    // The item data of the selected entry as a number; `altrimenti` when none.
    int ItemDataCorrente(int altrimenti = 0) const;
    // The text of the selected entry ("" for none).
    QString TestoCorrente() const;

    // The Delete key clears the selection (on by default).
    void ImpostaCancellaConCanc(bool attivo) { cancellaConCanc_ = attivo; }
    // Called instead of clearing the selection when set (pages whose Delete
    // clears several lists).
    std::function<void()> AlTastoCanc;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Notifica(int indice);
    std::function<void(int)> reazione_;
    int ultimo_ = -1;  // the selection last announced
    bool cancellaConCanc_ = true;
};
