#pragma once
// The ribbon of the main window on plain Qt: a File menu button, the
// quick-access copies, a tab row with the Help menu at its right end, and
// under it one page of groups per tab. Every control of the command table
// has one QAction (text = caption, data = id, properties "gruppo" and
// "tipo"); buttons, menu entries and quick-access copies show that action,
// combos, check boxes and the gallery are tied to it. Running any control
// emits Comando(id, parameter).

#include "shell/comandi_ribbon.h"

#include <QHash>
#include <QIcon>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QAction;
class QComboBox;
class QCheckBox;
class QListWidget;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

// One item of the certificates gallery: a mark item (caption "×" or "",
// not selectable) or a subject item ("Edificio" or a zone name).
struct ElementoGalleria {
    QString didascalia;
    bool selezionabile = true;
};

class BarraMultifunzione : public QWidget
{
    Q_OBJECT
public:
    explicit BarraMultifunzione(QWidget* parent = nullptr);
    // A ribbon built from another table (the model editor's).
    explicit BarraMultifunzione(const TabellaRibbon& tabella, QWidget* parent = nullptr);

    // --- Look-ups by id ---------------------------------------------------------
    // The control's action; null when no control has the id.
    QAction* Azione(int id) const;
    // The same, only for a control of that kind (null otherwise: 603, 750).
    QAction* TrovaControllo(TipoControllo tipo, int id) const;
    QComboBox* Combo(int id) const;
    QCheckBox* Casella(int id) const;
    QListWidget* Galleria(int id) const;
    // The widget showing a control in its tab (null for menu entries).
    QWidget* WidgetControllo(int id) const;
    // A group of a tab (its visibility hides the whole group).
    QWidget* Gruppo(int scheda, int gruppo) const;
    // The page of a tab, for the parts that fill a tab of their own ("Stampe").
    QWidget* PaginaScheda(int scheda) const;
    QMenu* MenuFile() const { return menuFile_; }
    // The popup of the table button 806 and its sub-menu of that id (0, 1, 821).
    QMenu* MenuTabella() const { return menuTabella_; }
    QAction* AzioneSottomenu(int id) const;
    QMenu* MenuHelp() const { return menuHelp_; }
    QTabBar* BarraSchede() const { return schede_; }

    // --- State --------------------------------------------------------------------
    int SchedaSelezionata() const;
    // Selects a tab; Comando(9604) follows as for the user's click unless silenziosa.
    void SelezionaScheda(int scheda, bool silenziosa = false);
    void ImpostaFileRecenti(const QStringList& percorsi);
    QStringList FileRecenti() const { return recenti_; }
    // Removes the first entry equal to the path; false when there is none.
    bool RimuoviFileRecente(const QString& percorso);
    // The gallery's items and its checked item (an item id = position + 1).
    void ImpostaElementiGalleria(const QList<ElementoGalleria>& elementi);
    QList<ElementoGalleria> ElementiGalleria() const;
    int ElementoSelezionatoGalleria() const;
    void SelezionaElementoGalleria(int idElemento);
    // Pages collapsed to the tab row.
    bool Minimizzata() const { return minimizzata_; }
    void ImpostaMinimizzata(bool minimizzata);
    // The quick-access copies shown (by position).
    bool CopiaVisibile(int posizione) const;
    void MostraCopia(int posizione, bool visibile);
    // "CommandBar" text of the settings: collapsed flag and quick-access copies.
    QString Layout() const;
    void ApplicaLayout(const QString& layout);

    // Runs a control as the user would (check boxes are toggled first).
    void Esegui(int id, const QVariant& parametro = QVariant());

signals:
    void Comando(int id, const QVariant& parametro);

private:
    void CostruisciMenuFile(QToolButton* file);
    void CostruisciMenuHelp(QToolButton* help);
    void CostruisciScheda(int scheda);
    QWidget* CreaControllo(const DefinizioneComando& d, QWidget* parent, bool compatto);
    QAction* CreaAzione(const DefinizioneComando& d);
    void AggiornaMenuRecenti();
    QMenu* CreaMenuTabella(QWidget* parent);

    QString didascaliaGruppo(int scheda, int gruppo) const;

    TabellaRibbon tabella_;
    QHash<int, QAction*> azioni_;
    QHash<int, QWidget*> widget_;
    QHash<quint64, QWidget*> gruppi_;
    QList<QWidget*> pagine_;
    QList<QToolButton*> copie_;
    QTabBar* schede_ = nullptr;
    QStackedWidget* pila_ = nullptr;
    QMenu* menuFile_ = nullptr;
    QMenu* menuHelp_ = nullptr;
    QMenu* menuRecenti_ = nullptr;
    QMenu* menuTabella_ = nullptr;
    QStringList recenti_;
    QList<ElementoGalleria> elementiGalleria_;
    bool minimizzata_ = false;
};
