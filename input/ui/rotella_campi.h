#pragma once
// The mouse wheel over a list or number box that does not have the focus
// scrolls what holds it (the page), never changes the box: a user scrolling
// down a page passes the pointer over many of them. Once installed, it holds
// for every window of the program, the boxes of pages made later included; a
// focused box (clicked or reached with Tab) still takes the wheel.

class QWidget;

namespace mRotella {

// Installs the filter on the application, once; later calls do nothing.
void SoloAlFuoco();

// True when the wheel over that widget (a box or a part of one) would be
// passed on to what holds it.
bool PassaOltre(const QWidget* widget);

} // namespace mRotella
