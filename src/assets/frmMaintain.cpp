/*
 * Fixes the shared movement window to the Repair kind of movement.
 */
#include "frmMaintain.h"

frmMaintain::frmMaintain(QWidget* parent) : MovementWindow(Movement::Repair(), parent) {}
