#pragma once
// Inner access to the handles, for the files of the XML layer only.

#include "xml/xml_elemento.h"
#include "xml/xml_node.h"

struct XmlAccesso
{
    // A handle to `e` (none for null).
    static XmlNode crea(brx::xml::XmlElemento* e)
    {
        brx::xml::acquisisci(e);
        return XmlNode(e);
    }
    static XmlNode crea(brx::xml::Rif e) { return XmlNode(e.lascia()); }
    static brx::xml::XmlElemento* elemento(const XmlNode& nodo) { return nodo.m_e; }
};
