// 资产报废登记: the scrapping of part of an asset item's stock.
#pragma once
#include "MovementWindow.h"

class frmBad : public MovementWindow {
    Q_OBJECT
public:
    explicit frmBad(QWidget* parent = nullptr);
};
