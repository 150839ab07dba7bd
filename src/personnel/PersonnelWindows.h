// The personnel module's windows in the window table.
#pragma once

void RegisterPersonnelWindows();
