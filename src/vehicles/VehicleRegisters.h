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

// 删除车辆所有信息 of the vehicle list: the vehicle of the current row with
// the cost, trip, insurance and repair records of its plate
RegisterCommand DeleteVehicleCommand();
// its hook before the vehicle row goes, in the delete's transaction on
// row.db: the vehicle row locked (the lock a record's save takes), then the
// cost, insurance, repair and trip rows of its plate deleted
bool DeleteRecordsOfPlate(const Register::DeletedRow& row);
