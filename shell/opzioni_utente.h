#pragma once
// The user's options document "Opzioni.xml": the default technician and
// certifier, and whether the component alignment runs before a calculation.

#include "document/pagine/pagina_dati_progettista.h"

class XmlNode;

namespace mOpzioni {

// True when the calculation skips the component alignment with these options
// (mAllineamentoStrutture::AllineamentoAttivo false): the box "do not align"
// is shown ticked. A document without Calcolo aligns; one with Calcolo
// aligns only for an Esegui_Allineamento of exactly "True".
bool NonEseguireAllineamento(const XmlNode& docOpzioni);

// The designer defaults of the document (the first Dati_Progettista
// anywhere in it); empty fields and no category when there is none.
PaginaDatiProgettista LeggiDatiProgettista(const XmlNode& docOpzioni);

// The options dialog's OK on the document: the previous Dati_Progettista
// and Calcolo children of the root go, the new ones are appended as the
// last two children, in this order; other children stay ahead of them.
// fileEsistente false: the root is named "Opzioni" first.
void ApplicaOpzioni(const XmlNode& docOpzioni, const PaginaDatiProgettista& dati, bool nonAllineare,
                    bool fileEsistente);

} // namespace mOpzioni
