#include "input/ui/strutture/sotto_editori.h"

#include "input/ui/pagina_input.h"
#include "input/ui/strutture/frm_stru_pavimenti.h"
#include "input/ui/strutture/editor_serramento.h"

#include <QEvent>

CostruzioneDifferita::CostruzioneDifferita(QWidget* editore, std::function<void()> prepara,
                                           std::function<std::function<void()>(std::function<void()>)> trattieni)
    : QObject(editore), prepara_(std::move(prepara)), trattieni_(std::move(trattieni))
{
    editore->installEventFilter(this);
}

bool CostruzioneDifferita::Inizia()
{
    if (pronta_)
        return false;
    pronta_ = true;
    return true;
}

void CostruzioneDifferita::EseguiAttesi()
{
    const std::vector<std::function<void()>> attesi = std::move(inAttesa_);
    inAttesa_.clear();
    for (const std::function<void()>& comando : attesi)
        comando();
}

bool CostruzioneDifferita::Differisci(std::function<void()> comando)
{
    if (pronta_)
        return false;
    if (inAttesa_.size() >= Massimo) {
        prepara_();
        return false;
    }
    inAttesa_.push_back(trattieni_ ? trattieni_(std::move(comando)) : std::move(comando));
    return true;
}

void CostruzioneDifferita::QuandoFatto(std::function<void()> azione)
{
    if (!pronta_ && !Differisci(azione))
        azione();
}

bool CostruzioneDifferita::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Shown: made before it paints.
    if (evento->type() == QEvent::Show && oggetto == parent())
        prepara_();
    return QObject::eventFilter(oggetto, evento);
}

frmSerramenti::frmSerramenti(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSerramenti"));
}

void frmSerramenti::DoppiaFinestra(bool visibili)
{
    finestraIntera_ = visibili;
    ResizeAltezza();
}

void frmSerramenti::ResizeAltezza()
{
    if (ridimensiona)
        ridimensiona(sizeHint().height());
}

void frmSerramenti::AzzeraVideata()
{
    dati_.Azzera();
}

void frmSerramenti::MostraFinestra(const FinestraMostrata& finestra)
{
    dati_ = finestra;
}

FinestraMostrata frmSerramenti::LeggiFinestra() const
{
    return dati_;
}

bool frmSerramenti::ValidateForm()
{
    return false;
}

float frmSerramenti::CalcoloTrasmittanzaSerramenti()
{
    return ValoriCalcolo().Uw;
}

float frmSerramenti::CalcoloUgAccoppiata()
{
    return ValoriCalcolo().UgAccoppiata;
}

mCalcoloComponente::ValoriFinestra frmSerramenti::ValoriCalcolo() const
{
    return {};
}

void frmSerramenti::CreaXML(const XmlNode&, int) {}

void frmSerramenti::LeggiXML(const XmlNode&, int) {}

frmStruPavimenti::frmStruPavimenti(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmStruPavimenti"));
}

int frmStruPavimenti::TipoPavimento()
{
    int tipo = -1;
    if (RecuperaTipoPavimento)
        RecuperaTipoPavimento(tipo);
    tipo_ = tipo;
    return tipo_;
}

void frmStruPavimenti::SistemaVideata() {}

void frmStruPavimenti::AzzeraVideata()
{
    ingressi_ = XmlNode();
    area_.clear();
    perimetro_.clear();
}

void frmStruPavimenti::LeggiXML(const XmlNode& ingressi, const QString& area, const QString& perimetro)
{
    ingressi_ = ingressi ? ingressi.Clone() : XmlNode();
    area_ = area;
    perimetro_ = perimetro;
}

void frmStruPavimenti::Salvaxml(XmlNode& ingressi, QString& area, QString& perimetro) const
{
    ingressi = ingressi_ ? ingressi_.Clone() : XmlNode();
    area = area_;
    perimetro = perimetro_;
}

bool frmStruPavimenti::ValidateForm()
{
    return false;
}

void frmStruPavimenti::CalcoloPavimenti()
{
    if (ScriviInGriglia)
        ScriviInGriglia();
}

namespace mSottoEditoriStrutture {

std::function<frmSerramenti*(QWidget*)> CreaSerramenti;
std::function<frmStruPavimenti*(QWidget*)> CreaStruPavimenti;

frmSerramenti* NuovoSerramenti(QWidget* parent)
{
    // The full editor makes its controls when the host first needs them.
    return CreaSerramenti ? CreaSerramenti(parent) : new EditorSerramento(parent, true);
}

frmStruPavimenti* NuovoStruPavimenti(QWidget* parent)
{
    if (CreaStruPavimenti)
        return CreaStruPavimenti(parent);
    // Inside a page the full editor, with the page's documents.
    if (auto* pagina = dynamic_cast<PaginaInput*>(parent))
        return new frmStruPavimentiEditor(pagina->Contesto(), parent, true);
    return new frmStruPavimenti(parent);
}

} // namespace mSottoEditoriStrutture
