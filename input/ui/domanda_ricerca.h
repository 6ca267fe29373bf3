#pragma once
// A list page's search box and the unsaved edits of the element it shows: the
// question comes when the user enters the box from another field of the
// window, before any key, so that no key is lost to it. When the user does
// not go on ("Annulla", or a refused save, which focuses the field to mend)
// the focus goes back where it was, the box untouched.

#include <functional>

class QLineEdit;

namespace mDomandaRicerca {

// `conferma`: asks about the edits (saving, discarding or cancelling); true
// to go on into the box. `daChiedere` (when given): false when there is
// nothing to ask. Connected for as long as the box lives.
void ChiediEntrando(QLineEdit* cerca, std::function<bool()> conferma, std::function<bool()> daChiedere = {});

} // namespace mDomandaRicerca
