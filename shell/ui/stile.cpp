#include "shell/ui/stile.h"

#include "input/ui/icone_stile.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QWidget>

namespace mStile {

namespace {

QString& CartellaIcone()
{
    static QString cartella;
    return cartella;
}

QHash<int, QIcon>& CacheIcone()
{
    static QHash<int, QIcon> cache;
    return cache;
}

void SvuotaCacheIcone()
{
    CacheIcone().clear();
}

} // namespace

QString ScegliFontInterfaccia()
{
    const QStringList famiglie = QFontDatabase::families();
    auto installato = [&](const char* nome) {
        return famiglie.contains(QString::fromLatin1(nome), Qt::CaseInsensitive);
    };
    if (installato("Segoe UI"))
        return QStringLiteral("Segoe UI");
    if (installato("Verdana"))
        return QStringLiteral("Verdana");
    return QApplication::font().family();
}

QString FoglioStile()
{
    return QStringLiteral(R"(
QMainWindow { background: #dfe8f1; }
QMainWindow::separator { background: #c5d3e2; width: 4px; height: 4px; }
QDockWidget::title { background: #d5e1ee; padding: 3px 6px; border-bottom: 1px solid #a8bdd3; }
QStatusBar { background: #d5e1ee; border-top: 1px solid #a8bdd3; }
QStatusBar QLabel#indicatore { color: #7a8a9a; padding: 0 6px; border-left: 1px solid #a8bdd3; }

#ribbon { background: #dfe8f1; border-bottom: 1px solid #8fa7c1; }
#ribbon QTabBar::tab { background: transparent; padding: 4px 12px; margin-top: 2px; border: 1px solid transparent;
    border-top-left-radius: 3px; border-top-right-radius: 3px; color: #15428b; }
#ribbon QTabBar::tab:selected { background: #f5f8fb; border: 1px solid #8fa7c1; border-bottom-color: #f5f8fb; }
#ribbon QTabBar::tab:hover:!selected { background: #eaf1f8; }
#ribbonPagine { background: #f5f8fb; border-top: 1px solid #8fa7c1; }
QScrollArea#areaSchedaRibbon, QScrollArea#areaSchedaRibbon > QWidget#qt_scrollarea_viewport { background: transparent; }
#ribbon QToolButton#pulsanteFile { background: #2a5a9c; color: white; font-weight: bold; padding: 4px 14px; border: 1px solid #1d4277;
    border-radius: 3px; }
#ribbon QToolButton#pulsanteFile:hover { background: #3a6db3; }
#ribbon QToolButton#pulsanteFile::menu-indicator { image: none; }
#gruppoRibbon { border-right: 1px solid #c5d3e2; }
#didascaliaGruppo { color: #3e6aaa; padding: 1px 2px; }
#separatoreRibbon { color: #c5d3e2; }
#ribbon QToolButton { border: 1px solid transparent; border-radius: 2px; padding: 1px 0px; }
#ribbon QToolButton:hover { background: #fff3c6; border-color: #e8c873; }
#ribbon QToolButton:pressed, #ribbon QToolButton:checked { background: #ffd98b; border-color: #c29b3d; }
#ribbon QToolButton:disabled { color: #9aa5b1; }
#galleria { background: white; border: 1px solid #a8bdd3; }
#galleria::item:selected { background: #ffd98b; color: black; }

#titoloAreaLavoro { background: #d5e1ee; color: #15428b; font-weight: bold; padding: 3px 8px;
    border-bottom: 1px solid #a8bdd3; }
QTabWidget#gruppoSchede::pane { border: 1px solid #a8bdd3; background: white; top: -1px; }
QTabWidget#gruppoSchede QTabBar::tab { background: #e4ecf4; border: 1px solid #a8bdd3; padding: 3px 10px;
    margin-right: 1px; color: #243b55; }
QTabWidget#gruppoSchede QTabBar::tab:selected { background: white; border-bottom-color: white; }

QTreeWidget#elencoMessaggi { border: none; background: white; }
QTreeWidget#elencoMessaggi::item:selected { background: rgb(204, 216, 227); color: black; }

QLabel#intestazioneGruppo { background: #ececec; color: #666666; padding: 3px 5px; }
QLabel#bandaGruppo, QFrame#paginaOpzioni QLabel#bandaGruppo { background: #dde7ee; color: #15428b; font-weight: bold; padding: 4px 5px 3px 5px; }
QListWidget#tp { background: #f5f8fb; border: 1px solid #a8bdd3; }
QListWidget#tp::item { padding: 9px 6px; color: #15428b; }
QListWidget#tp::item:selected { background: #ffd98b; color: black; }
QFrame#paginaOpzioni { background: white; }
)");
}

void ApplicaStileApplicazione(QApplication& app, const QString& fontInterfaccia)
{
    if (!fontInterfaccia.isEmpty()) {
        QFont font(fontInterfaccia);
        font.setPointSize(9);
        app.setFont(font);
    }
    app.setStyleSheet(FoglioStile());
}

void ImpostaIntestazioneGruppo(QWidget* etichetta)
{
    if (etichetta)
        etichetta->setObjectName(QStringLiteral("intestazioneGruppo"));
}

void ImpostaCartellaIcone(const QString& cartella)
{
    // Every start of the window names the same folder: its pictures, already
    // read, stay.
    if (cartella == CartellaIcone())
        return;
    CartellaIcone() = cartella;
    CacheIcone().clear();
}

QIcon IconaComando(int id)
{
    if (id <= 0)
        return QIcon();
    auto& cache = CacheIcone();
    const auto it = cache.constFind(id);
    if (it != cache.constEnd())
        return *it;
    QIcon icona;
    const QString percorso = CartellaIcone() + QStringLiteral("/") + QString::number(id) + QStringLiteral(".png");
    if (!CartellaIcone().isEmpty() && QFile::exists(percorso))
        icona = QIcon(percorso);
    // The pictures read stay from one start of the window to the next, not
    // past the application object.
    if (qApp)
        mIconeStile::SvuotaAllaFine(SvuotaCacheIcone);
    cache.insert(id, icona);
    return icona;
}

} // namespace mStile
