/*
 * Fixes the shared movement window to the Purchase kind of movement.
 */
#include "frmProcure.h"

frmProcure::frmProcure(QWidget* parent) : MovementWindow(Movement::Purchase(), parent) {}
