// 资产采购登记: a further purchase of an asset item already in the catalogue.
#pragma once
#include "MovementWindow.h"

class frmProcure : public MovementWindow {
    Q_OBJECT
public:
    explicit frmProcure(QWidget* parent = nullptr);
};
