#pragma once

// puts the vehicle module's windows into the main window's window table
void RegisterVehicleWindows();
