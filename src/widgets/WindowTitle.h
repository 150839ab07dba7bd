// A window whose title bar shows no text.
#pragma once

class QWidget;

// the window keeps an empty title bar: under X11 Qt names a window without a
// title after the program, so its name is emptied again whenever Qt writes it
void NoCaption(QWidget* window);
