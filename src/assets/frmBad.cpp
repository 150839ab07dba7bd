/*
 * Fixes the shared movement window to the Scrapping kind of movement.
 */
#include "frmBad.h"

frmBad::frmBad(QWidget* parent) : MovementWindow(Movement::Scrapping(), parent) {}
