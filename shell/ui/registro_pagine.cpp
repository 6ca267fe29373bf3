#include "shell/ui/registro_pagine.h"

#include "app/pagina_ospitata.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QWidget>

namespace mRegistroPagine {

namespace {

QHash<QString, FabbricaPagina>& Registro()
{
    static QHash<QString, FabbricaPagina> registro;
    return registro;
}

QHash<QString, MostraStatoPagina>& RegistroMostra()
{
    static QHash<QString, MostraStatoPagina> registro;
    return registro;
}

// In registration order: the steps run in the order the pages registered them.
QList<QPair<QString, AvvioPagina>>& RegistroAvvii()
{
    static QList<QPair<QString, AvvioPagina>> registro;
    return registro;
}

QList<QStringList>& RegistroInsiemi()
{
    static QList<QStringList> registro;
    return registro;
}

} // namespace

void Registra(const QString& nomeForm, FabbricaPagina fabbrica, MostraStatoPagina mostra)
{
    Registro().insert(nomeForm, std::move(fabbrica));
    if (mostra)
        RegistroMostra().insert(nomeForm, std::move(mostra));
    else
        RegistroMostra().remove(nomeForm);
}

FabbricaPagina Fabbrica(const QString& nomeForm)
{
    return Registro().value(nomeForm);
}

MostraStatoPagina MostraStato(const QString& nomeForm)
{
    return RegistroMostra().value(nomeForm);
}

void RegistraAvvio(const QString& nomeForm, AvvioPagina avvio)
{
    auto& avvii = RegistroAvvii();
    for (auto& voce : avvii)
        if (voce.first == nomeForm) {
            voce.second = std::move(avvio);
            return;
        }
    avvii.append({nomeForm, std::move(avvio)});
}

QList<AvvioPagina> Avvii()
{
    QList<AvvioPagina> elenco;
    for (const auto& voce : std::as_const(RegistroAvvii()))
        elenco.append(voce.second);
    return elenco;
}

void RegistraInsieme(const QStringList& nomiForm)
{
    auto& insiemi = RegistroInsiemi();
    for (const QString& nome : nomiForm)
        for (QStringList& insieme : insiemi)
            insieme.removeAll(nome);
    insiemi.removeIf([](const QStringList& i) { return i.size() < 2; });
    insiemi.append(nomiForm);
}

QStringList Insieme(const QString& nomeForm)
{
    for (const QStringList& insieme : std::as_const(RegistroInsiemi()))
        if (insieme.contains(nomeForm))
            return insieme;
    return {nomeForm};
}

QStringList Nomi()
{
    QStringList nomi = Registro().keys();
    for (const auto& voce : std::as_const(RegistroAvvii()))
        if (!nomi.contains(voce.first))
            nomi.append(voce.first);
    return nomi;
}

void Rimuovi(const QString& nomeForm)
{
    Registro().remove(nomeForm);
    RegistroMostra().remove(nomeForm);
    RegistroAvvii().removeIf([&nomeForm](const QPair<QString, AvvioPagina>& v) { return v.first == nomeForm; });
    for (QStringList& insieme : RegistroInsiemi())
        insieme.removeAll(nomeForm);
    RegistroInsiemi().removeIf([](const QStringList& i) { return i.size() < 2; });
}

PaginaOspitata& Ospitata(QWidget* finestra)
{
    static PaginaOspitata nessuna;
    auto* pagina = dynamic_cast<PaginaOspitata*>(finestra);
    return pagina ? *pagina : nessuna;
}

} // namespace mRegistroPagine
