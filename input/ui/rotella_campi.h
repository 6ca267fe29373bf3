#pragma once
// The mouse wheel over a list or number box scrolls what holds it (the page)
// and never changes the box: a user scrolling down a page passes the pointer
// over many of them, and a box that kept the focus from an earlier choice
// arrives under the pointer as the page scrolls. A list changes from the wheel
// only while its list is open (the wheel then scrolls the open list); a
// number box only when the user clicked into it and the pointer has stayed on
// it since, and not while a wheel gesture that scrolled the page goes on.
// Once installed, it holds for every window of the program, the boxes of
// pages made later included.

class QWidget;

namespace mRotella {

// Installs the filter on the application, once; later calls do nothing.
void SoloAlFuoco();

// True when the wheel over that widget (a box or a part of one) would be
// passed on to what holds it.
bool PassaOltre(const QWidget* widget);

} // namespace mRotella
