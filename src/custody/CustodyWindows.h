#pragma once

// puts the custody and facility windows (keys, dormitories, work plans,
// canteen purchases, seals, inspections) into the window table
void RegisterCustodyWindows();
