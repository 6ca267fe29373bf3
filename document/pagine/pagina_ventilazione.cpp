#include "document/pagine/pagina_ventilazione.h"

#include "document/pagine/elenco_elementi.h"

namespace {
bool Vuoto(const DatiZonaVentilazione& d)
{
    return ElencoElementi::Segnaposto(d, &DatiZonaVentilazione::Descrizione, PaginaVentilazione::AzzeraRecord);
}
} // namespace

void PaginaVentilazione::AzzeraRecord(DatiZonaVentilazione& d)
{
    d.Descrizione.clear();
    d.DestinazioneUso = -1;
    d.OrigineTassoRicambio = -1;
    d.Ambiente = -1;
    d.TipoVentilazione = -1;
    d.OrigineK = -1;
    d.SistemaVentilazione = -1;
    d.Volume = 0.0f;
    d.Area = 0.0f;
    d.TassoRicambioAria = 0.0f;
    d.CoefficienteK = 0.0f;
    d.RendimentoRecuperatore = 0.0f;
    d.TassoRicambioNotturno = 0.0f;
    d.Qve = 0.0f;
    d.Qop = QStringLiteral("0");
    d.Qos = QStringLiteral("0");
    d.Ns = QStringLiteral("0");
    d.Bve = 1.0f;
    d.Riscaldamento = true;
    d.Raffrescamento = true;
}

void PaginaVentilazione::ResetForm()
{
    ElencoElementi::Svuota(Elementi, AzzeraRecord);
    PortataProgetto = 0.0f;
}

void PaginaVentilazione::AzzeraZonaVentilazione(int riga)
{
    if (ElencoElementi::AssicuraRiga(Elementi, riga))
        AzzeraRecord(Elementi[static_cast<std::size_t>(riga)]);
}

bool PaginaVentilazione::CompattaZone()
{
    ElencoElementi::Compatta(Elementi, Vuoto, AzzeraRecord);
    return true;
}

int PaginaVentilazione::AggiungiRiga() { return ElencoElementi::Aggiungi(Elementi, AzzeraRecord); }
void PaginaVentilazione::EliminaRigaGriglia(int riga) { ElencoElementi::Rimuovi(Elementi, riga, AzzeraRecord); }
void PaginaVentilazione::ScambiaElementi(int a, int b) { ElencoElementi::Scambia(Elementi, a, b); }
int PaginaVentilazione::DuplicaElemento(int riga) { return ElencoElementi::Duplica(Elementi, riga); }

void PaginaVentilazione::CalcolaPortate(DatiZonaVentilazione& d, float portataProgetto)
{
    const double fd = d.VentilazioneNotturna ? 0.67 : 1.0;
    const double fe = d.VentilazioneNotturna ? 0.33 : 1.0;
    d.QveDes = static_cast<float>(static_cast<double>(portataProgetto) / 3600.0 * fd);
    d.QveExtra = static_cast<float>(static_cast<double>(d.Volume) * static_cast<double>(d.TassoRicambioNotturno)
                                    / 3600.0 * fe);
    d.Qve = d.QveExtra + d.QveDes;
    d.Hveadj = static_cast<float>(static_cast<double>(d.Bve) * 1200.0 * static_cast<double>(d.Qve));
}
