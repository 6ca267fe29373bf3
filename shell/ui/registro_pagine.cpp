#include "shell/ui/registro_pagine.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaObject>
#include <QWidget>

namespace mRegistroPagine {

namespace {

QHash<QString, FabbricaPagina>& Registro()
{
    static QHash<QString, FabbricaPagina> registro;
    return registro;
}

bool HaMetodo(const QWidget* finestra, const char* firma)
{
    return finestra && finestra->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(firma)) >= 0;
}

} // namespace

void Registra(const QString& nomeForm, FabbricaPagina fabbrica)
{
    Registro().insert(nomeForm, std::move(fabbrica));
}

FabbricaPagina Fabbrica(const QString& nomeForm)
{
    return Registro().value(nomeForm);
}

void Rimuovi(const QString& nomeForm)
{
    Registro().remove(nomeForm);
}

bool Invoca(QWidget* finestra, const char* metodo)
{
    if (!HaMetodo(finestra, QByteArray(QByteArray(metodo) + "()").constData()))
        return false;
    return QMetaObject::invokeMethod(finestra, metodo, Qt::DirectConnection);
}

bool Invoca(QWidget* finestra, const char* metodo, int argomento)
{
    if (!HaMetodo(finestra, QByteArray(QByteArray(metodo) + "(int)").constData()))
        return false;
    return QMetaObject::invokeMethod(finestra, metodo, Qt::DirectConnection, Q_ARG(int, argomento));
}

} // namespace mRegistroPagine
