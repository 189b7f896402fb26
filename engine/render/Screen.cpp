/*
 * Forwards screen size and DPI queries to Window, keeping no copy here.
 */
#include "engine/render/Screen.h"

#include "engine/core/Window.h"

namespace dw {

int Screen::width() { return Window::Size().width; }
int Screen::height() { return Window::Size().height; }
float Screen::dpi() { return Window::Dpi(); }

}  // namespace dw
