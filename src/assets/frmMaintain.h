// 资产维修登记: a repair of an asset item, only recorded.
#pragma once
#include "MovementWindow.h"

class frmMaintain : public MovementWindow {
    Q_OBJECT
public:
    explicit frmMaintain(QWidget* parent = nullptr);
};
