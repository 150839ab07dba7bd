// The keys of every date and time box of the program, one rule for all of
// them whatever window holds them: the left and right arrows step from one
// part of the box to the next (year, month, day; hours, minutes, seconds),
// selecting it so that what is typed replaces it, and stay at the first and
// last part; up and down change the part as always; Tab leaves the box for
// the window's next control, and Shift+Tab for the one before, as they leave
// any other box. F4 and Alt with the down arrow open the box's calendar where
// it has one, and Alt with the down arrow never changes a date; Escape closes
// an open calendar and leaves the box at the date it held when the calendar
// opened, while a day chosen in it (Enter, a click, or Alt with the up arrow,
// which closes it) is the box's date. Alt with the up arrow changes no date.
//
//   InstallDateBoxKeys(app);   // once, when the application starts
#pragma once

class QCoreApplication;

void InstallDateBoxKeys(QCoreApplication* app);
