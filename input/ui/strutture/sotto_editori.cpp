#include "input/ui/strutture/sotto_editori.h"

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
    return CreaSerramenti ? CreaSerramenti(parent) : new frmSerramenti(parent);
}

frmStruPavimenti* NuovoStruPavimenti(QWidget* parent)
{
    return CreaStruPavimenti ? CreaStruPavimenti(parent) : new frmStruPavimenti(parent);
}

} // namespace mSottoEditoriStrutture
