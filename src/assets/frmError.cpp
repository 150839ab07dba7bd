/*
 * Fixes the shared movement window to the Correction kind of movement.
 */
#include "frmError.h"

frmError::frmError(QWidget* parent) : MovementWindow(Movement::Correction(), parent) {}
