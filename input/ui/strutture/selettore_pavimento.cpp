#include "input/ui/strutture/selettore_pavimento.h"

#include "input/ui/selettore_componenti.h"
#include "input/ui/strutture/frm_stru_pavimenti.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

namespace mSelettorePavimento {

namespace {

const QString kNome = QStringLiteral("ucReportPavimento");

ucReport* Crea(QWidget& pagina, ContestoApplicazione& contesto, frmStruPavimentiEditor& editor)
{
    auto* picker = new ucReport(contesto, &pagina);
    picker->setObjectName(kNome);
    QPointer<frmStruPavimentiEditor> ed(&editor);
    QObject::connect(picker, &ucReport::UcRitornaValore, picker,
                     [picker, ed](QObject* destinazione, const QString& codice, const QString&) {
                         auto* casella = qobject_cast<QLineEdit*>(destinazione);
                         if (!picker->isVisible() || !casella || !ed)
                             return;
                         casella->setText(codice);
                         ed->ValidateField(casella);
                     });
    QObject::connect(picker, &ucReport::UcClick, picker, [picker](QObject* destinazione) {
        picker->hide();
        auto* casella = qobject_cast<QLineEdit*>(destinazione);
        if (casella && casella->isVisible() && casella->isEnabled())
            casella->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(picker, &ucReport::UcRidimensiona, picker, [picker](int larghezza) { picker->setFixedWidth(larghezza); });
    // The focus gone elsewhere than the box and the list closes the picker.
    QObject::connect(qApp, &QApplication::focusChanged, picker, [picker](QWidget*, QWidget* adesso) {
        if (!picker->isVisible() || !adesso || picker->isAncestorOf(adesso) || adesso == picker)
            return;
        if (adesso != picker->DestinazioneValore.data())
            picker->hide();
    });
    return picker;
}

} // namespace

ucReport* Selettore(const QWidget& pagina)
{
    return pagina.findChild<ucReport*>(kNome, Qt::FindDirectChildrenOnly);
}

void ApriChiudi(QWidget& pagina, ContestoApplicazione& contesto, frmStruPavimentiEditor& editor, QLineEdit* casella,
                const QStringList& esclusi)
{
    if (!casella)
        return;
    ucReport* picker = Selettore(pagina);
    if (!picker)
        picker = Crea(pagina, contesto, editor);
    if (picker->isVisible()) {
        picker->hide();
        return;
    }
    using C = CampoPavimento;
    const QString opaco = QStringLiteral("Opaco");
    picker->DestinazioneValore = casella;
    picker->CodiciEsclusi = esclusi;
    if (casella == editor.Casella(C::CodIsoOR) || casella == editor.Casella(C::CodIsoVE))
        picker->VisualizzaMateriali(1);
    else if (casella == editor.Casella(C::CodicePT))
        picker->VisualizzaComponenti(1, QStringLiteral("Ponte termico"));
    else if (casella == editor.Casella(C::CodicePavimento) || casella == editor.Casella(C::CodicePavimentoTerr))
        picker->VisualizzaComponenti(1, opaco, QString(), QString(), QString(), QString(), 3);
    else if (casella == editor.Casella(C::CodiceMuroVe))
        picker->VisualizzaComponenti(1, opaco, QString(), QString(), QString(), QString(), 4);
    else
        return;
    picker->SelezionaComponente(casella->text());
    picker->PosizionaSotto(casella);
    picker->Mostra();
}

void Filtra(QWidget& pagina, QLineEdit* casella)
{
    ucReport* picker = Selettore(pagina);
    if (picker && casella && picker->isVisible() && picker->DestinazioneValore.data() == casella && casella->hasFocus())
        picker->FiltraComponenti(casella->text(), false);
}

} // namespace mSelettorePavimento
