// 资产冲正登记: a correction that takes quantity and money off an asset item's purchases.
#pragma once
#include "MovementWindow.h"

class frmError : public MovementWindow {
    Q_OBJECT
public:
    explicit frmError(QWidget* parent = nullptr);
};
