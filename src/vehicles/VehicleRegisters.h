// The vehicle register (table Car, 车辆登记, with three pictures per vehicle)
// and the four records kept per vehicle, each naming its vehicle by the
// plate: costs (CarFee, 车辆费用), trips (CarUse, 出车记录), insurance
// policies (CarInsurance, 投保记录) and repairs (CarMaintain, 维修记录).
// The record lists show the plates of Car on the left and hand the chosen
// plate to a new record.
#pragma once
#include "common/Register.h"

#include "dialogs/RegisterListWindow.h"

const Register::Description& CarRegister();
const Register::Description& CarFeeRegister();
const Register::Description& CarUseRegister();
const Register::Description& CarInsuranceRegister();
const Register::Description& CarMaintainRegister();

// 车辆登记: the vehicles in a short list, and 删除车辆所有信息, which deletes
// the vehicle with the cost, trip, insurance and repair records of its plate
class frmCar : public RegisterListWindow {
    Q_OBJECT
public:
    explicit frmCar(QWidget* parent = nullptr);

    // the vehicle of the current row with every record of its plate
    void cmdDel1_Click();
};

// the list of one of the four vehicle records, its edit window named apart
class VehicleRecordList : public RegisterListWindow {
    Q_OBJECT
public:
    VehicleRecordList(const Register::Description& d, const QString& name, const QString& editName,
                      QWidget* parent = nullptr);
};

// puts the five vehicle lists into the main window's window table
void RegisterVehicleRegisterWindows();
