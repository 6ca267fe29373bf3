#include "input/ui/strutture/sotto_editori.h"

#include "input/ui/strutture/editor_serramento.h"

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

void frmSerramenti::AzzeraVideata() {}

bool frmSerramenti::ValidateForm()
{
    return false;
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

void frmStruPavimenti::AzzeraVideata() {}

bool frmStruPavimenti::ValidateForm()
{
    return false;
}

namespace mSottoEditoriStrutture {

std::function<frmSerramenti*(QWidget*)> CreaSerramenti;
std::function<frmStruPavimenti*(QWidget*)> CreaStruPavimenti;

frmSerramenti* NuovoSerramenti(QWidget* parent)
{
    return CreaSerramenti ? CreaSerramenti(parent) : new EditorSerramento(parent);
}

frmStruPavimenti* NuovoStruPavimenti(QWidget* parent)
{
    return CreaStruPavimenti ? CreaStruPavimenti(parent) : new frmStruPavimenti(parent);
}

} // namespace mSottoEditoriStrutture
